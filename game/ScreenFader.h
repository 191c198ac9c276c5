#pragma once
// The black overlay over the whole logical screen that fades in and out between levels and over
// the splash logos. One process-wide instance, made on first use; boards update it once per
// update step and draw it last in their overlay, and run a pending level change only while it
// is idle.
namespace Ember {

class Graphics;

class CScreenFader {
public:
    static constexpr int kStateIdle = 0;
    static constexpr int kStateFadingIn = 1;
    static constexpr int kStateFadingOut = 2;

    static CScreenFader& Instance();
    static void DestroyInstance();

    // The overlay goes away: the scene comes up out of black.
    void FadeIn();
    // After the delay the overlay grows from its current opacity until it covers the scene.
    void FadeOut(float delay);
    void SetDelay(float seconds) { mDelay = seconds; }
    bool IsIdle() const { return mState == kStateIdle; }
    void Update();
    // Ends a fade that has reached its end value, then draws the overlay at its alpha.
    void Draw(Graphics& g);
    // Draws the overlay at any alpha (limited to 0..255) without touching the fade.
    void DrawWithAlpha(Graphics& g, float alpha);

    float GetAlpha() const { return mAlpha; }
    int GetState() const { return mState; }
    float GetDelay() const { return mDelay; }

private:
    CScreenFader();
    ~CScreenFader();
    void DrawOverlay(Graphics& g, float alpha);

    float mAlpha = 255.0f;
    int mState = kStateIdle;
    float mFadeInSpeed = 2.0f;
    float mFadeOutSpeed = 8.0f;
    float mDelay = 0.0f;
};

} // namespace Ember
