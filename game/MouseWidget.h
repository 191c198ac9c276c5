#pragma once
// The image cursor: a widget that the mouse never hits and that draws the cursor images over
// everything, as the last overlay of the frame. Each cursor kind has its own alpha, so the kind
// in use fades in while the others fade out; in cut scenes and the idle main menu the cursor
// fades out slowly while the player leaves the mouse alone.
#include "framework/Widget.h"

#include <map>

class CMouseWidget : public Ember::Widget {
public:
    static constexpr int kKindCount = 19;
    static constexpr int kOverlayPriority = 8;

    CMouseWidget();
    ~CMouseWidget() override;

    void Update() override;
    void Draw(Ember::Graphics& g) override;
    void DrawOverlay(Ember::Graphics& g) override;

    std::map<int, float> cursorAlpha;
};
