#pragma once
// Tiresius' room in episode 4, played like a hidden-object scene: twelve things wait as icons in
// the HUD, six at a time; one click picks an icon up, the next puts it down. Over the place in the
// room that takes it the icon fades away and the finished picture of the place fades in; anywhere
// else it shakes and glides back. A caption names the icon under the pointer. The hint flies to
// the first icon and on to its place. The help opens on every entry.
#include "minigames/MinigameHudBoard.h"
#include "minigames/TiresiusIcons.h"

#include <string>
#include <vector>

namespace Ember {

class CDrawableObject;

class CTiresiusRoomBoard : public CMinigameHudBoard {
public:
    static constexpr int kBoardType = 15;

    explicit CTiresiusRoomBoard(const std::string& levelPath);

    void Update() override;
    void Draw(Graphics& g) override;
    void DrawOverlay(Graphics& g) override;
    void MouseDown(int x, int y, int clickCount) override;

    const TiresiusIcons& GetIcons() const { return mIcons; }
    CDrawableObject* GetIconObject(int icon) const { return mIconObjects[static_cast<size_t>(icon)]; }
    // The icon carried, or -1.
    int GetHeldIcon() const { return mHeld; }
    // The icon in play whose bounds hold the point, or -1.
    int IconAt(int x, int y) const;
    float GetCaptionAlpha(int icon) const { return mCaptions[static_cast<size_t>(icon)].alpha; }

protected:
    HintTarget ChooseHintTarget() override;

private:
    struct Caption {
        float alpha = 0.0f;
        std::u16string text;
        int backWidth = 0;
    };

    void LoadLevel();
    // The room's zones as the rules see them.
    std::vector<TiresiusIcons::Zone> RulesZones() const;
    void Drop();
    void IconPlaced(int icon);
    void UpdateCaptions();
    void DrawIcons(Graphics& g);
    void DrawCaptions(Graphics& g);

    TiresiusIcons mIcons;
    std::vector<CDrawableObject*> mIconObjects;
    std::vector<Caption> mCaptions;
    int mHeld = -1;
    CVector2 mHeldHome;
    CVector2 mGrabOffset;
};

} // namespace Ember
