#pragma once
// The flute of the second episode: the frame around a FluteSequencer read from the level's
// "notes", four note buttons over the flute's holes, and the shown notes that float away from the
// flute with their sounds. While a melody is shown the holes are plain but for the hole of the
// note being shown, lit in its colour for the note's time, so the tune is seen without its sound.
#include "minigames/FluteSequencer.h"
#include "minigames/MinigameBoard.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace Ember {

class ButtonWidget;
class EmberImage;

class CFluteMiniGameBoard : public CMinigameBoard {
public:
    static constexpr int kBoardType = 9;
    static constexpr const char* kStoryFlag = "cyclops_cave_lock_enabled";
    static constexpr const char* kNoteAnimation = "data/animations/ep_2/flute_mini_game/note_0.anm";
    static constexpr const char* kWrongSound = "sounds/ep_2/flute_mini_game/flute_mini_game_5";

    explicit CFluteMiniGameBoard(const std::string& levelPath);
    ~CFluteMiniGameBoard() override;

    void AddedToManager(WidgetManager* manager) override;
    void RemovedFromManager(WidgetManager* manager) override;
    void Update() override;
    void ButtonDepress(int id) override;

    const FluteSequencer& GetSequencer() const { return *mSequencer; }
    ButtonWidget* GetNoteButton(int index) const { return mNoteButtons[index].get(); }
    // The sound of a note's colour; empty for a name outside the four colours.
    static std::string NoteSound(const std::string& colour);

private:
    void LoadLevel();
    void ApplyStoryState();
    void ShowNote(const std::string& colour, float speed);
    void SyncButtons();

    std::unique_ptr<FluteSequencer> mSequencer;
    std::array<std::unique_ptr<ButtonWidget>, 4> mNoteButtons;
    std::array<EmberImage*, 4> mLitHoles{};
    EmberImage* mPlainHole = nullptr;
    std::vector<CDrawableObject*> mNoteObjects;
};

} // namespace Ember
