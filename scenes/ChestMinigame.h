#pragma once
// The chest close-up: a close-up over the board with a chest whose lid is closed, half closed or
// opened, and a code lock of three symbol wheels. Once the story allows it, the player turns the
// wheels by clicking them; the right combination unlocks the lid, a click on the unlocked lid
// opens it and leaves an item to take. A skip button with its countdown solves the lock at once.
// The wheels' symbols and the remaining skip time outlive the dialog in the player's flags.
#include "game/WorldHost.h"
#include "scenes/SceneCloseUp.h"

#include <array>
#include <string>

namespace Ember {

class CChestMinigame : public CSceneCloseUp {
public:
    static constexpr int kDialogId = kChestDialogId;
    // The level that the lid and lock records of the chest's reactions name.
    static constexpr const char* kChestLevel =
        "data/levels/ep_1/troy_day/increase_dialog/increase_dialog.xml";
    // The scene the chest stands in, which draws it shut until its lid is lifted.
    static constexpr const char* kRoadLevel = "data/levels/ep_1/troy_day/troy_day.xml";
    // The code when the chest's scene file names none.
    static constexpr const char* kDefaultCode = "sign_1_1 sign_2_2 sign_3_3";

    explicit CChestMinigame(const std::string& levelXml);
    ~CChestMinigame() override;

    // Widget operations.
    void Update() override;
    void Draw(Graphics& g) override;
    void MouseDown(int x, int y, int clickCount) override;
    void ButtonDepress(int id) override;

    // The topmost object under the dialog point; null while the board blocks input or the options
    // are open, and over the skip button while the lock is playable.
    CDrawableObject* ObjectAt(int x, int y) const override;
    // The topmost object whose rectangle holds the point, with no other condition.
    CDrawableObject* ObjectAtBounds(int x, int y) const;
    CTransfertZone* ZoneAtMouse() const override;

    // What the profile shows in the open chest.
    void DisableObject(const ObjectRef& object, bool fade, float delay) override;
    // The chest closes now, whatever the delay asked.
    void Close(float delaySeconds) override;

    // When every wheel shows its image of the code, the lock is solved: the skip button fades
    // away, and the first time the way to the chest closes and the player's flag records it.
    void CheckCode();
    // The wheels turn to the code, the lid unlocks, the task and the hints of the lock are done.
    void OpenChest();
    // A click on a wheel turns it to its next symbol; false when no wheel could turn there.
    bool ClickSign(int x, int y);

    // State, for the boards and the tests.
    bool IsChestOpened() const { return mChestOpened; }
    CDrawableObject* GetSign(int index) const { return mSigns[static_cast<size_t>(index)]; }
    const std::array<std::string, 3>& GetCode() const { return mCode; }

protected:
    void RenderSnapshot(Graphics& g) override;

private:
    void LoadScene();
    void ReadCode(const std::string& text);
    void SetUpSigns();
    void ApplyHoverCursor();
    void TakeItem(CDrawableObject* object);
    // The closed lid's line on the board's help line: what the lock wants now.
    void ShowLidText();
    // The unlocked lid opens and leaves the incense.
    void OpenLid();
    bool IsSign(const CDrawableObject* object) const;

    bool mChestOpened = false;
    // The help line has told, once the chest opened, what its lock wants.
    bool mToldWhatItWants = false;
    std::array<CDrawableObject*, 3> mSigns{};
    std::array<std::string, 3> mCode;
};

} // namespace Ember
