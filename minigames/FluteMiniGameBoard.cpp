/*
 * Connects a FluteSequencer to the screen, the sounds and the player's profile. The constructor
 * reads the melodies from the level and builds the sequencer, which the other methods then rely
 * on. Each Update steps the sequencer, turns the note it returns into a moving object with a
 * sound, and removes objects whose animation is over; their number tells the sequencer whether
 * notes still move. Button presses go to the sequencer, and its answer picks the sound.
 * SyncButtons then copies its state to the four buttons.
 */
#include "minigames/FluteMiniGameBoard.h"

#include "framework/ButtonWidget.h"
#include "framework/WidgetManager.h"
#include "game/BoardShell.h"
#include "game/DataValues.h"
#include "game/GameUtil.h"
#include "game/UserProfile.h"
#include "game/WorldHost.h"
#include "game/XmlNode.h"
#include "media/EmberImage.h"
#include "scene/animation/MeshAnimation.h"
#include "scene/board/BoardHelpers.h"
#include "scene/board/DrawableObject.h"

#include <algorithm>

namespace Ember {

namespace {

const char kCave[] = "data/levels/ep_2/cyclops_cave/cyclops_cave.xml";
const char kFluteImages[] = "images/ep_2/flute_mini_game/";
// The index of a colour here is also the index of its hole, button and lit picture, and its button
// id less kFirstNoteButton. FluteSequencer::ColourOfButton keeps its own list, which must stay in
// the same order.
const char* const kColours[4] = {"blue", "red", "yellow", "green"};
const float kHoleX[4] = {409, 560, 720, 870};
constexpr float kHoleY = 480;

float AttributeFloat(const CXmlNode& node, const char* name, float fallback) {
    return ReadDataFloat(node, name).value_or(fallback);
}

} // namespace

CFluteMiniGameBoard::CFluteMiniGameBoard(const std::string& levelPath)
    : CMinigameBoard(levelPath, *FindMinigameKind(kBoardType)) {
    // This creates mSequencer, so it has to run before the lines below use it.
    LoadLevel();
    // A shown note lasts as long as its animation plays: its hole stays lit that long.
    const CMeshAnimation note(kNoteAnimation);
    // The length is counted in intervals between frames: 31 frames at 30 per second last 1 s. With
    // a single frame or no speed the sequencer keeps its note length of 0, meaning unknown.
    if (note.GetFrameCount() > 1 && note.GetFps() > 0.0f)
        mSequencer->SetNoteSeconds(static_cast<float>(note.GetFrameCount() - 1) / note.GetFps());
    ApplyStoryState();
    // Without a melody there is nothing to play back.
    if (mSequencer->IsEmpty()) mFrame.Solve();
}

CFluteMiniGameBoard::~CFluteMiniGameBoard() = default;

// A level that cannot be loaded or has no "notes" still gives a sequencer, only without melodies.
// Within a melody, missing times fall back to 1 and a child without a "name" is skipped, so a
// melody may end up with no notes; FluteSequencer::Step handles that case.
void CFluteMiniGameBoard::LoadLevel() {
    std::vector<FluteMelody> melodies;
    if (std::unique_ptr<CXmlNode> level = LoadMinigameLevelTree()) {
        if (const CXmlAttribute* zones = level->FindAttribute("transfert_zones")) LoadZones(zones->value);
        if (const CXmlNode* notes = level->FindChild("notes")) {
            for (unsigned i = 0; i < notes->GetChildCount(); ++i) {
                const CXmlNode* element = notes->ChildAt(static_cast<int>(i));
                FluteMelody melody;
                melody.mAnimSpeed = AttributeFloat(*element, "anim_speed", 1.0f);
                melody.mTimeBetweenNotes = AttributeFloat(*element, "time_between_notes", 1.0f);
                for (unsigned n = 0; n < element->GetChildCount(); ++n)
                    if (const CXmlAttribute* name =
                            element->ChildAt(static_cast<int>(n))->FindAttribute("name"))
                        melody.mNotes.push_back(name->value);
                melodies.push_back(std::move(melody));
            }
        }
    }
    mSequencer = std::make_unique<FluteSequencer>(std::move(melodies));
}

void CFluteMiniGameBoard::ApplyStoryState() {
    CUserProfile* profile = GetBoardShell().GetCurrentUser();
    // The flag makes the change happen once per profile: a later board finds "yes" and leaves the
    // cave as it is.
    if (profile == nullptr || profile->GetFlag(kStoryFlag) == "yes") return;
    profile->SetFlag(kStoryFlag, "yes");
    profile->EnableZone(kCave, "to_use_key", 0.0f);
    profile->DisableZone(kCave, "to_use_key_fake");
    for (const char* name : {"polyphem_head_open_mouth", "polyphem_body_without_hands", "polyphem_hand",
                             "polyphem_legs", "polyphem_left_hand"})
        profile->DisableObject(kCave, name, false, false, 0.0f, true, 0.0f);
    for (const char* name :
         {"polyphem_sleeping_body", "polyphem_sleeping_head", "polyphem_sleeping_left_hand",
          "polyphem_sleeping_legs", "polyphem_sleeping_right_hand"})
        profile->EnableObject(kCave, name, false, true, 0.0f, 3.0f);
    // The words on the cyclops follow him to the floor.
    profile->DisableZone(kCave, "cyclops_text");
    profile->EnableZone(kCave, "sleeping_cyclops_text", 0.0f);
    profile->EnableZone(kCave, "to_table_key", 0.0f);
    profile->SetFlag("need_cyclop_snoring_ep2", "yes");
}

std::string CFluteMiniGameBoard::NoteSound(const std::string& colour) {
    // These follow the order of kColours, not that of the numbers: "blue" plays flute_mini_game_2
    // and "green" flute_mini_game_1.
    const char* const sounds[4] = {"2", "3", "4", "1"};
    for (int i = 0; i < 4; ++i)
        if (colour == kColours[i])
            return std::string("sounds/ep_2/flute_mini_game/flute_mini_game_") + sounds[i];
    return {};
}

void CFluteMiniGameBoard::AddedToManager(WidgetManager* manager) {
    CMinigameBoard::AddedToManager(manager);
    const std::string images = kFluteImages;
    EmberImage* normal = HudImage(images + "flute_btn");
    mPlainHole = normal;
    const int w = normal != nullptr ? normal->GetWidth() : 0, h = normal != nullptr ? normal->GetHeight() : 0;
    for (int i = 0; i < 4; ++i) {
        auto button = std::make_unique<ButtonWidget>(FluteSequencer::kFirstNoteButton + i, this);
        button->mButtonImage = normal;
        button->mOverImage = HudImage(images + "flute_btn_over");
        button->mDownImage = HudImage(images + "flute_btn_down");
        mLitHoles[i] = HudImage(images + kColours[i] + "_btn_colored");
        // While a melody is shown the buttons are disabled, so this is the picture the player
        // sees; SyncButtons swaps it to light a hole.
        button->mDisabledImage = normal;
        // kHoleX and kHoleY are centres: a picture 100 wide at 409 starts at 359. Without a
        // picture the button gets size 0.
        button->Resize(static_cast<int>(kHoleX[i]) - w / 2, static_cast<int>(kHoleY) - h / 2, w, h);
        button->SetDisabled(true);
        // The manager gets a plain pointer while mNoteButtons keeps the ownership, so
        // RemovedFromManager has to take the button out again.
        manager->AddWidget(button.get());
        mNoteButtons[i] = std::move(button);
    }
}

void CFluteMiniGameBoard::RemovedFromManager(WidgetManager* manager) {
    CMinigameBoard::RemovedFromManager(manager);
    for (const std::unique_ptr<ButtonWidget>& button : mNoteButtons)
        if (manager != nullptr && button && manager->HasWidget(button.get()))
            manager->RemoveWidget(button.get());
}

void CFluteMiniGameBoard::SyncButtons() {
    const std::string& lit = mSequencer->GetLitNote();
    for (int i = 0; i < 4; ++i) {
        ButtonWidget* button = mNoteButtons[i].get();
        // The buttons do not exist until AddedToManager has run.
        if (button == nullptr) continue;
        // Disabled equal to enabled means that the button is out of step with the sequencer;
        // otherwise it is left alone.
        if (button->IsDisabled() == mSequencer->AreButtonsEnabled())
            button->SetDisabled(!mSequencer->AreButtonsEnabled());
        // A hole without its coloured picture stays plain rather than vanish.
        EmberImage* shown = lit == kColours[i] && mLitHoles[i] != nullptr ? mLitHoles[i] : mPlainHole;
        if (button->mDisabledImage != shown) {
            button->mDisabledImage = shown;
            button->MarkDirty();
        }
    }
}

void CFluteMiniGameBoard::ShowNote(const std::string& colour, float speed) {
    auto note = std::make_unique<CDrawableObject>(kFluteImages + std::string("note_") + colour);
    note->SetAnimation(kNoteAnimation, false, true);
    note->SetAnimationSpeed(speed);
    note->SetRenderQueue(25);
    note->SetTopLeftPoint({0.0f, 250.0f});
    note->SetAlpha(0.0f);
    note->FadeIn(4.5f, 0.0f, true);
    // The object is handed over to AddObject below; this list keeps only a plain pointer, to
    // notice when the animation ends. Update must drop the pointer whenever it removes the object.
    mNoteObjects.push_back(note.get());
    AddObject(note.release());
    const std::string sound = NoteSound(colour);
    if (!sound.empty()) GetWorldHost().PlaySound(sound, false, 100, true);
}

void CFluteMiniGameBoard::Update() {
    if (!UpdateFrameBase()) return;
    UpdateSkipCountdown();
    // The automatic help sends the melody back to its start, to be shown once the help is closed.
    if (mFrame.StepHelp()) {
        OpenHelp();
        mSequencer->StartMelody();
    }
    // Finished notes are removed after this call, so the sequencer sees the list empty, and can
    // start the player's turn, one update later at the earliest.
    const std::string note = mSequencer->Step(!mNoteObjects.empty());
    if (!note.empty()) ShowNote(note, mSequencer->GetAnimSpeed());
    for (auto it = mNoteObjects.begin(); it != mNoteObjects.end();) {
        if ((*it)->IsAnimationFinished()) {
            RemoveObject(*it);
            it = mNoteObjects.erase(it);
        } else {
            ++it;
        }
    }
    // A last melody without notes ends inside Step, with no button press to report it, so the
    // phase is checked here too.
    if (mSequencer->GetPhase() == 3) mFrame.Solve();
    SyncButtons();
    UpdateCompletion();
}

void CFluteMiniGameBoard::ButtonDepress(int id) {
    CMinigameBoard::ButtonDepress(id);
    const std::string colour = FluteSequencer::ColourOfButton(id);
    switch (mSequencer->PressButton(id)) {
    case FluteSequencer::Press::Ignored:
        break;
    case FluteSequencer::Press::Wrong:
        PlayOnce(kWrongSound);
        break;
    // The last note solves the board and then falls through, so that it sounds like any other
    // right note.
    case FluteSequencer::Press::AllDone:
        mFrame.Solve();
        [[fallthrough]];
    case FluteSequencer::Press::Right:
    case FluteSequencer::Press::MelodyDone:
        GetWorldHost().PlaySound(NoteSound(colour), false, 100, true);
        break;
    }
    // A wrong note or a completed melody starts a new showing, and this locks the buttons at once
    // instead of at the next update.
    SyncButtons();
}

} // namespace Ember
