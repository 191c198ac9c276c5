#include "game/ScreenFader.h"

#include "framework/EmberAppBase.h"
#include "framework/Graphics.h"
#include "game/GameGlobals.h"
#include "game/GameUtil.h"

namespace Ember {

namespace {
CScreenFader* gFader = nullptr;
} // namespace

CScreenFader& CScreenFader::Instance() {
    if (gFader == nullptr) gFader = new CScreenFader();
    return *gFader;
}

void CScreenFader::DestroyInstance() {
    delete gFader;
    gFader = nullptr;
}

CScreenFader::CScreenFader() = default;

CScreenFader::~CScreenFader() = default;

void CScreenFader::FadeIn() {
    mState = kStateFadingIn;
    mAlpha = 255.0f;
}

void CScreenFader::FadeOut(float delay) {
    mState = kStateFadingOut;
    mDelay = delay;
}

void CScreenFader::Update() {
    if (mDelay > 0.0f) {
        mDelay -= gFrameTime;
        return;
    }
    if (mState == kStateFadingIn)
        mAlpha = Clamp(mAlpha - gFadeSpeedMultiplier * mFadeInSpeed, 0.0f, 255.0f);
    else if (mState == kStateFadingOut)
        mAlpha = Clamp(mAlpha + mFadeOutSpeed * gFadeSpeedMultiplier, 0.0f, 255.0f);
}

void CScreenFader::Draw(Graphics& g) {
    if ((mState == kStateFadingOut && mAlpha == 255.0f) || (mState == kStateFadingIn && mAlpha == 0.0f))
        mState = kStateIdle;
    if (mAlpha == 0.0f) return;
    DrawOverlay(g, mAlpha);
}

void CScreenFader::DrawWithAlpha(Graphics& g, float alpha) {
    alpha = Clamp(alpha, 0.0f, 255.0f);
    if (alpha == 0.0f) return;
    DrawOverlay(g, alpha);
}

void CScreenFader::DrawOverlay(Graphics& g, float alpha) {
    g.SetImageFiltering(false);
    g.SetColorizeImages(true);
    g.SetDrawMode(0);
    // The overlay covers the screen whatever the board's translation.
    const float x = g.GetTranslateX();
    const float y = g.GetTranslateY();
    g.TranslateF(-x, -y);
    // A black rectangle at the alpha: the same pixels as a black image stretched over the screen
    // and tinted, which the software renderer draws many times slower.
    g.SetColor(Color(0, 0, 0, static_cast<int32_t>(alpha)));
    g.FillRect(0, 0, 1024, 768);
    g.TranslateF(x, y);
    g.SetColorizeImages(false);
}

} // namespace Ember
