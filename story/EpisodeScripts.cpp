/*
 * Registers named routines with the story engine and plays them out as animations, fades and story
 * actions on the board. The constructor ties each name to a lambda that holds `this`, so this
 * object must outlive the engine's use of those routines. Talks and fades work on the board's
 * objects directly, while zones, flags, items and tasks go through Perform, which wraps one action
 * in an event built from the current board. The four tool routines share PlaceTool, whose counter
 * decides when SetUpBuildHorse runs. Several scripts first look at an object's animation or alpha,
 * so that a repeated click does not restart what is still running.
 */
#include "story/EpisodeScripts.h"

#include "game/GameUtil.h"
#include "game/WorldBoard.h"
#include "game/WorldHost.h"
#include "scene/board/BaseBoard.h"
#include "scene/board/BoardHelpers.h"
#include "scene/board/DrawableObject.h"
#include "scene/animation/MeshAnimation.h"
#include "story/EpisodeTables.h"
#include "story/StoryEngine.h"
#include "story/StoryWorld.h"

namespace Ember {

namespace {

const char* const kHidingPlaceLevel = "data/levels/ep_6/hidding_place/hidding_place.xml";
const char* const kBuildingYard = "data/levels/ep_1/building_yard/building_yard.xml";
// The flag that keeps the count as text: PlaceTool raises it through Count and compares what it
// reads back with "4" and "5".
const char* const kToolCounter = "tools_ep1_on_right_place";
const int kBuildHorseTask = 3709;

// The doors of the hiding place and the animation that opens each.
const std::pair<const char*, const char*> kHidingPlaceDoors[] = {
    {"door_left", "data/animations/ep_6/hidding_place/door_left.anm"},
    {"door_left_end", "data/animations/ep_6/hidding_place/door_left.anm"},
    {"door_right", "data/animations/ep_6/hidding_place/door_right.anm"},
    {"door_right_end", "data/animations/ep_6/hidding_place/door_right.anm"},
};

// Takes a null board too, so callers can pass CurrentBoard() straight in and test only the object
// that comes back.
CDrawableObject* Find(CBaseBoard* board, const std::string& name) {
    return board ? board->FindObject(name) : nullptr;
}

} // namespace

EpisodeScripts::EpisodeScripts(StoryWorld& world, StoryEngine& engine) : mWorld(world), mEngine(engine) {
    using Plain = void (EpisodeScripts::*)();
    // Scripts that need neither the call nor the event share one signature, so a name and a method
    // pointer are enough. A new script without parameters needs only a line here.
    const std::pair<const char*, Plain> plain[] = {
        {"TalkHoplite", &EpisodeScripts::TalkHoplite},
        {"TalkAgamemnon", &EpisodeScripts::TalkAgamemnon},
        {"TalkCarpenter", &EpisodeScripts::TalkCarpenter},
        {"TalkCirce", &EpisodeScripts::TalkCirce},
        {"GrowlDog", &EpisodeScripts::GrowlDog},
        {"AnimateHidingPlaceDoors", &EpisodeScripts::AnimateHidingPlaceDoors},
        {"SetUpHidingPlaceSymbols", &EpisodeScripts::SetUpHidingPlaceSymbols},
        {"SetUpBuildHorse", &EpisodeScripts::SetUpBuildHorse},
        {"PlaceToolAx", &EpisodeScripts::PlaceToolAx},
        {"PlaceToolSaw", &EpisodeScripts::PlaceToolSaw},
        {"PlaceToolPlane", &EpisodeScripts::PlaceToolPlane},
        {"PlaceToolHammer", &EpisodeScripts::PlaceToolHammer},
    };
    for (const auto& entry : plain) {
        // The lambda captures this local by value, because the array is gone once the constructor
        // returns.
        const Plain script = entry.second;
        engine.AddRoutine(entry.first, [this, script](const StoryAction&, const StoryEvent&) { (this->*script)(); });
    }
    // The god's passes and whether Penelope cries come with the call; Penelope turns on the row's board.
    engine.AddRoutine("TalkGod", [this](const StoryAction& call, const StoryEvent&) { TalkGod(call.number); });
    // A row board that is null or not a CBaseBoard casts to null, and the routine then does
    // nothing.
    engine.AddRoutine("SetUpPenelope", [this](const StoryAction&, const StoryEvent& event) {
        if (auto* board = dynamic_cast<CBaseBoard*>(event.rowBoard)) SetUpPenelope(*board);
    });
    // The story's reactions that read the board, beside their rows.
    engine.AddRoutine("StoneReaction", [this](const StoryAction&, const StoryEvent& event) {
        StoneReaction(mEngine, mWorld, event);
    });
    engine.AddRoutine("MirrorReaction", [this](const StoryAction&, const StoryEvent& event) {
        MirrorReaction(mEngine, mWorld, event);
    });
    engine.AddRoutine("LetterReaction", [this](const StoryAction&, const StoryEvent& event) {
        LetterReaction(mEngine, mWorld, event);
    });
    // The call's number serves as a yes or no: 0 is the calm talk, anything else makes her cry.
    engine.AddRoutine("TalkPenelope", [this](const StoryAction& call, const StoryEvent& event) {
        if (auto* board = dynamic_cast<CBaseBoard*>(event.rowBoard)) TalkPenelope(*board, call.number != 0);
    });
}

// The current board fills all three board places of the event, and its path is the level. Without
// a board the action is still performed, with an empty path and null boards.
void EpisodeScripts::Perform(const StoryAction& action) {
    WorldBoard* board = GetWorldHost().GetCurrentBoard();
    const std::string level = board ? board->GetLevelPath() : std::string();
    mEngine.Perform(action, StoryEvent{level, StoryMatch::Path, board, board, board, {}});
}

void EpisodeScripts::StartObjectAnimation(const std::string& object, const std::string& path, bool looped) {
    if (CDrawableObject* found = Find(CurrentBoard(), object)) found->SetAnimation(path, looped, true);
}

// Needs at least one part, since front() of an empty list is undefined. Only the first part is
// tested, so put the object that is surely there and talks throughout in front.
void EpisodeScripts::Talk(const std::vector<Part>& parts) {
    CBaseBoard* board = CurrentBoard();
    // If the first object is missing the test is skipped, and the parts that do exist still play
    // on every call.
    if (CDrawableObject* guard = Find(board, parts.front().first)) {
        const CMeshAnimation* playing = guard->GetAnimation();
        if (playing && PathsEqual(playing->GetPath(), parts.front().second)) return;
    }
    for (const Part& part : parts)
        if (CDrawableObject* speaker = Find(board, part.first))
            speaker->PlayAnimation(part.second, false, true, true);
}

void EpisodeScripts::TalkHoplite() {
    Talk({{"hoplite", "data/animations/ep_1/agamemnon_ship/hoplite_talk.anm"},
          {"hoplite_head", "data/animations/ep_1/agamemnon_ship/hoplite_head_talk.anm"}});
}

void EpisodeScripts::TalkAgamemnon() {
    Talk(
        {{"agamemnon", "data/animations/ep_1/agamemnon_ship_inside/agamemnon_talk.anm"},
         {"agamemnon_hand_right", "data/animations/ep_1/agamemnon_ship_inside/agamemnon_hand_right_talk.anm"},
         {"agamemnon_hand_left", "data/animations/ep_1/agamemnon_ship_inside/agamemnon_hand_left_talk.anm"},
         {"agamemnon_ring", "data/animations/ep_1/agamemnon_ship_inside/agamemnon_ring_talk.anm"}});
}

// The running talk is recognised by the animation's name, not by its path as in the other talks. A
// god without any animation is left alone.
void EpisodeScripts::TalkGod(int playCount) {
    CDrawableObject* god = Find(CurrentBoard(), "god");
    if (!god || !god->GetAnimation() || god->GetAnimation()->GetName() == "god_speak") return;
    god->PlayAnimation("data/animations/ep_6/waterfall/god_speak.anm", false, true, true);
    // Fetched again after PlayAnimation, so that the count goes to the talk and not to the
    // animation tested above.
    god->GetAnimation()->SetPlayCount(playCount);
}

void EpisodeScripts::TalkCirce() {
    const std::string talk = "data/animations/ep_4/dialog_with_circ_on_enter/circ_face_talk.anm";
    CDrawableObject* face = Find(CurrentBoard(), "circ_face_talk");
    if (!face) return;
    CMeshAnimation* current = face->GetAnimation();
    if (current && PathsEqual(current->GetPath(), talk)) return;
    // The path is copied before anything is queued, because it is needed to bring the old
    // animation back. With no current animation it stays empty, and the talk is queued with
    // nothing after it.
    const std::string previous = current ? current->GetPath() : std::string();
    if (current) {
        // The present pass ends, then the talk plays once and the old animation comes back.
        current->SetRemoveWhenDone(true);
        current->SetLooped(false);
    }
    face->QueueAnimation(talk, false);
    if (!previous.empty()) face->QueueAnimation(previous, true);
}

void EpisodeScripts::TalkCarpenter() {
    CBaseBoard* board = CurrentBoard();
    CDrawableObject* profile = Find(board, "carpenter_head_profile");
    // A talk already running has the profile picture partly faded.
    if (!profile || profile->GetAlpha() != 255.0f) return;
    const float step = 6.5f;
    // The way back is set before the fade-out starts, so one click runs the whole turn and return
    // without a further call.
    profile->SetFadeInStep(step);
    profile->SetFadeInAfterFadeOut(true, 7.3f);
    profile->FadeOut(step, 0.2f, true);
    // The two front pictures run opposite to the profile: each fades in and is set to fade out
    // again by itself. Either may be missing without stopping the other.
    if (CDrawableObject* unface = Find(board, "carpenter_head_unface")) {
        unface->Show();
        unface->SetFadeOutStep(step);
        unface->SetFadeOutAfterFadeIn(true, 3.5f);
        unface->FadeIn(step, 0.0f, true);
    }
    if (CDrawableObject* silent = Find(board, "carpenter_head_unface_silent")) {
        silent->Show();
        silent->SetFadeOutStep(step);
        silent->SetFadeOutAfterFadeIn(true, 4.5f);
        silent->FadeIn(step, 3.2f, true);
    }
}

void EpisodeScripts::GrowlDog() {
    CDrawableObject* head = Find(CurrentBoard(), "dog_head");
    if (!head) return;
    // Alpha 0 alone does not mean rest: a head whose fade-in has just begun is still at 0. The
    // IsFadingIn test keeps a quick second click from starting the growl and its sound again.
    const bool resting = !head->IsVisible() || (head->GetAlpha() == 0.0f && !head->IsFadingIn());
    if (!resting) return;
    head->Show();
    head->SetAlpha(0.0f);
    head->FadeIn(9.5f, 0.0f, true);
    head->FadeOut(9.5f, 1.5f, false);
    mWorld.PlaySound("sounds/ep_7/kaldoras_house/dog_growl", false, 100, false);
}

// Puts the doors into their last frame at once. SetUpHidingPlaceSymbols uses the same animations
// but lets them play.
void EpisodeScripts::AnimateHidingPlaceDoors() {
    CBaseBoard* board = CurrentBoard();
    for (const auto& [name, path] : kHidingPlaceDoors) {
        CDrawableObject* door = Find(board, name);
        if (!door) continue;
        door->SetAnimation(path, false, true);
        if (CMeshAnimation* opening = door->GetAnimation()) opening->JumpToEnd();
    }
}

void EpisodeScripts::SetUpHidingPlaceSymbols() {
    using namespace story;
    Perform(SoundAfter("sounds/ep_3/altar/open_doors", 3.0f));
    Perform(BlockInput(6.0f));
    Perform(Show("cockleshell_ep6", kHidingPlaceLevel));
    Perform(SetFlag("need_open_doors_hidden_place_ep6", "yes"));
    for (const char* symbol :
         {"symbol_feather", "symbol_fire", "symbol_fish", "symbol_flower", "symbol_shell", "symbol_water"}) {
        // For "symbol_fire" this forgets symbol_fire, hides symbol_fire_grey at once and fades out
        // symbol_fire itself.
        Perform(Forget(symbol, kHidingPlaceLevel));
        Perform(Hide(std::string(symbol) + "_grey", kHidingPlaceLevel));
        if (CDrawableObject* shown = Find(CurrentBoard(), symbol)) shown->FadeOut(3.0f, 2.0f, false);
    }
    for (const auto& [name, path] : kHidingPlaceDoors) {
        if (CDrawableObject* door = Find(CurrentBoard(), name)) {
            door->SetAnimation(path, false, true);
            // The same 3.0 as in SoundAfter above, so that the doors and their sound stay
            // together; change both or neither.
            door->SetUpdateDelay(3.0f);
        }
    }
}

void EpisodeScripts::SetUpBuildHorse() {
    using namespace story;
    Perform(BlockInput(6.0f));
    // Given the same 6.0 as the input block. The fades below still work on the building yard's
    // objects, so they count on the level not changing at this point.
    Perform(GoTo("data/levels/ep_1/build_horse/build_horse.xml", 6.0f));
    CBaseBoard* board = CurrentBoard();
    // These are other objects than the saw, hammer, ax and plane that fade out below; mind
    // tool_axe against ax.
    for (const char* name : {"tool_saw", "tool_hammer", "tool_axe", "tool_plane"}) {
        if (CDrawableObject* tool = Find(board, name)) {
            tool->Show();
            tool->FadeIn(3.0f, 0.0f, true);
        }
    }
    for (const char* name :
         {"saw", "hammer", "ax", "plane", "carpenter", "carpenters_hand", "carpenter_head_profile",
          "carpenter_head_unface", "carpenter_head_unface_silent"}) {
        if (CDrawableObject* old = Find(board, name)) old->FadeOut(3.0f, 0.0f, true);
    }
    Perform(Sound("sounds/ep_1/building_yard/build_horse_parts"));
}

// Every name is built from the tool's. For "ax" the item ax is removed, the zone use_ax_place goes
// off, the outline ax_place is hidden, and the picture images/ep_1/building_yard/ax is added.
void EpisodeScripts::PlaceTool(const std::string& tool, const std::string& hint) {
    using namespace story;
    const std::string placeholder = tool + "_place";
    Perform(Remove(tool));
    Perform(ZoneOff("use_" + tool + "_place", kBuildingYard));
    Perform(Hide(placeholder, kBuildingYard));
    Perform(Count(kToolCounter));
    if (!hint.empty()) Perform(EraseHint(hint));
    // The tool stands where its outline was; without the outline there is nowhere to put it.
    if (CDrawableObject* outline = Find(CurrentBoard(), placeholder)) {
        const CVector2 corner = outline->GetTopLeft();
        Perform(AddImage("images/ep_1/building_yard/" + tool, corner.x, corner.y, outline->GetRenderQueue(),
                         kBuildingYard));
    }
    // Four tools and the woodworker's nails make five.
    const std::string placed = mWorld.GetFlag(kToolCounter);
    if (placed == "5") {
        SetUpBuildHorse();
        if (mWorld.IsTaskActive(kBuildHorseTask)) Perform(CompleteTask(kBuildHorseTask));
    } else if (placed == "4" && mWorld.GetFlag("woodwarker_have_nails") != "yes") {
        // A count of 4 can mean four tools, or three tools and the nails. The nails flag tells
        // them apart: without the nails all the tools stand, so the task is done, but the horse
        // has to wait.
        Perform(CompleteTask(kBuildHorseTask));
    }
}

void EpisodeScripts::PlaceToolAx() {
    PlaceTool("ax", "use_ax_place_ep1");
}

void EpisodeScripts::PlaceToolSaw() {
    PlaceTool("saw", {});
}

void EpisodeScripts::PlaceToolPlane() {
    PlaceTool("plane", {});
}

void EpisodeScripts::PlaceToolHammer() {
    PlaceTool("hammer", {});
}

// Both views get the same 4.5 and 1.5, so the profile goes as the front view comes.
void EpisodeScripts::SetUpPenelope(CBaseBoard& board) {
    for (const char* name : {"penelope_profile", "penelopes_left_hand_profile"}) {
        if (CDrawableObject* side = board.FindObject(name)) {
            side->Show();
            side->FadeOut(4.5f, 1.5f, true);
        }
    }
    for (const char* name : {"penelope", "penelopes_left_hand", "penelopes_mouth"}) {
        if (CDrawableObject* front = board.FindObject(name)) {
            front->Show();
            front->SetDrawnByOwner(false);
            front->FadeIn(4.5f, 1.5f, true);
        }
    }
}

void EpisodeScripts::TalkPenelope(CBaseBoard& board, bool crying) {
    const std::string talk = "data/animations/ep_7/penelopes_room/penelope_mouth_talk.anm";
    if (CDrawableObject* mouth = board.FindObject("penelopes_mouth")) {
        const CMeshAnimation* current = mouth->GetAnimation();
        // Path and frame are read before PlayAnimation puts the talk in the old animation's place.
        // With no animation they are empty and 0, so the talk starts at its beginning and nothing
        // is queued to follow it.
        const std::string previous = current ? current->GetPath() : std::string();
        const float frame = current ? current->GetFrame() : 0.0f;
        if (!PathsEqual(previous, talk)) {
            mouth->PlayAnimation(talk, false, true, false);
            // The talk takes over at the old frame, so the mouth does not jump.
            mouth->GetAnimation()->SetFrame(frame);
            // Crying makes three passes of the talk, one played and two queued, before the old
            // animation loops again.
            if (crying) {
                mouth->QueueAnimation(talk, false);
                mouth->QueueAnimation(talk, false);
            }
            if (!previous.empty()) mouth->QueueAnimation(previous, true);
        }
    }
    // The crying below runs even when the mouth was already talking and its animation was left
    // alone.
    if (!crying) return;
    for (const char* name : {"penelope", "penelopes_left_hand", "penelopes_mouth", "medalion"}) {
        if (CDrawableObject* calm = board.FindObject(name)) {
            calm->FadeOut(4.5f, 3.0f, true);
            calm->SetFadeInAfterFadeOut(true, 3.0f);
            calm->SetFadeOutAfterFadeIn(true, 3.0f);
        }
    }
    if (CDrawableObject* tears = board.FindObject("penelope_crying")) {
        tears->Show();
        // Alpha starts from 0 so that the tears fade in fully, whatever an earlier cry left
        // behind.
        tears->SetAlpha(0.0f);
        tears->FadeIn(4.5f, 2.6f, true);
        tears->SetFadeOutAfterFadeIn(true, 3.0f);
    }
}

} // namespace Ember
