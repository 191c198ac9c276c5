#include "framework/Graphics.h"

namespace Ember {

namespace {
constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;
} // namespace

Graphics::Graphics() {
    mState.clipRect = WholeDestination();
}

Graphics::~Graphics() = default;

Rect Graphics::WholeDestination() const {
    return Rect{0, 0, kScreenWidth, kScreenHeight};
}

void Graphics::PushState() {
    mSavedStates.push_back(mState);
}

void Graphics::PopState() {
    if (mSavedStates.empty()) return;
    mState = mSavedStates.back();
    mSavedStates.pop_back();
}

void Graphics::SetImageFiltering(bool on) {
    mState.imageFiltering = on;
}

bool Graphics::GetImageFiltering() const {
    return mState.imageFiltering;
}

void Graphics::Translate(int x, int y) {
    mState.transX += static_cast<float>(x);
    mState.transY += static_cast<float>(y);
}

void Graphics::TranslateF(float x, float y) {
    mState.transX += x;
    mState.transY += y;
}

void Graphics::ClearClipRect() {
    mState.clipRect = WholeDestination();
}

void Graphics::SetClipRect(const Rect& rect) {
    SetClipRect(rect.x, rect.y, rect.width, rect.height);
}

void Graphics::SetClipRect(int x, int y, int width, int height) {
    Rect r{x + static_cast<int>(mState.transX), y + static_cast<int>(mState.transY), width, height};
    mState.clipRect = r.Intersection(WholeDestination());
}

void Graphics::ClipRect(const Rect& rect) {
    ClipRect(rect.x, rect.y, rect.width, rect.height);
}

void Graphics::ClipRect(int x, int y, int width, int height) {
    Rect r{x + static_cast<int>(mState.transX), y + static_cast<int>(mState.transY), width, height};
    mState.clipRect = mState.clipRect.Intersection(r);
}

} // namespace Ember
