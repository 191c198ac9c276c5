/*
 * Fades a separate alpha for each cursor kind and draws the cursor images centred on the mouse.
 * Update moves the alphas by the frame time, depending on the kind the cursor shell reports and on
 * the current board. Draw paints nothing itself; it asks for an overlay pass, and DrawOverlay then
 * uses the alphas that Update left.
 */
#include "game/MouseWidget.h"

#include "framework/EmberAppBase.h"
#include "framework/Graphics.h"
#include "framework/WidgetManager.h"
#include "game/CursorShell.h"
#include "game/WorldBoard.h"
#include "game/WorldHost.h"

#include <algorithm>

namespace {
// Board types that may want the cursor gone.
constexpr int kCutSceneBoard = 4;
constexpr int kMainMenuBoard = 5;
} // namespace

// Every alpha starts at 0, so the first cursor fades in too.
CMouseWidget::CMouseWidget() {
    mMouseVisible = false;
    for (int kind = 0; kind < kKindCount; ++kind)
        cursorAlpha[kind] = 0;
}

CMouseWidget::~CMouseWidget() = default;

void CMouseWidget::Update() {
    Widget::Update();
    MarkDirty();
    Ember::CursorShell& shell = Ember::GetCursorShell();
    const int current = shell.GetCursorKind();
    const bool imageCursors = shell.IsCustomCursorOn();
    Ember::WorldBoard* board = Ember::GetWorldHost().GetCurrentBoard();
    for (int kind = 0; kind < kKindCount; ++kind) {
        float& alpha = cursorAlpha[kind];
        if (kind == current && imageCursors) {
            bool wanted = true;
            if (board != nullptr && board->GetBoardType() == kCutSceneBoard)
                wanted = shell.IsCutSceneCursorWanted();
            else if (board != nullptr && board->GetBoardType() == kMainMenuBoard)
                wanted = shell.IsMainMenuUserActive();
            // With a frame time of 0.02, a wanted cursor gains 0.06 per update and is full after
            // 17, while an unwanted one loses 0.02 and takes about 50.
            alpha += wanted ? 3 * Ember::gFrameTime : -Ember::gFrameTime;
        } else {
            alpha -= 3 * Ember::gFrameTime;
        }
        alpha = std::clamp(alpha, 0.0f, 1.0f);
    }
}

void CMouseWidget::Draw(Ember::Graphics& g) {
    DeferOverlay(kOverlayPriority);
}

void CMouseWidget::DrawOverlay(Ember::Graphics& g) {
    Ember::CursorShell& shell = Ember::GetCursorShell();
    int mouseX = mManager != nullptr ? mManager->GetLastMouseX() : 0;
    int mouseY = mManager != nullptr ? mManager->GetLastMouseY() : 0;
    shell.GetBoardMouse(mouseX, mouseY);
    g.SetColorizeImages(true);
    for (int kind = 0; kind < kKindCount; ++kind) {
        // Old and new kinds are drawn together during a change, which gives the cross-fade. An
        // alpha of 0.5 becomes 127.
        g.SetColor(Ember::Color{255, 255, 255, static_cast<int>(cursorAlpha[kind] * 255)});
        Ember::GraphicsImage* image = shell.GetCursorImage(kind);
        if (image != nullptr)
            g.DrawImage(image, mouseX - image->GetWidth() / 2, mouseY - image->GetHeight() / 2);
    }
    g.SetColorizeImages(false);
}
