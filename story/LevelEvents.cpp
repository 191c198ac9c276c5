/*
 * Plays the timed events of particular levels, at most one handler per update, picked by the
 * level's path. A handler first tests its guard, which is a profile flag, the screen fader or an
 * object's animation, and returns at once when it is not met. Past the guard it works in two ways:
 * steps built in the story's vocabulary go through Perform to the engine, while fades, animations
 * and delayed sounds are set straight on the board's objects. Where a flag is the guard, it is
 * changed before the object work, so the next update stops at the guard. KeysOf repeats the names
 * used here and has to change together with the handlers.
 */
#include "story/LevelEvents.h"

#include "framework/TwisterRandom.h"
#include "game/BoardShell.h"
#include "game/GameUtil.h"
#include "game/WorldHost.h"
#include "scene/board/BaseBoard.h"
#include "scene/board/BoardHelpers.h"
#include "scene/board/DrawableObject.h"
#include "scene/animation/MeshAnimation.h"
#include "scene/board/TransfertZone.h"
#include "story/EpisodeScripts.h"
#include "story/StoryEngine.h"
#include "story/StoryWorld.h"

namespace Ember {

namespace {

// Shared by the Update table, the handler of another level and KeysOf, so one edit here keeps the
// three in step. CircePalace uses it to address objects of the forest while the palace is on
// screen.
const char* const kForest = "data/levels/ep_4/forest/forest.xml";
const char* const kAthenaLevel = "data/levels/ep_1/dialog_with_athena/dialog_with_athena.xml";
const char* const kAthenaScroll = "athena_scroll";
// Read by both the handler and KeysOf, so a name added here is revealed and also listed.
const char* const kAthenaDust[] = {"dialog_with_atena_dust_01", "dialog_with_atena_dust_02"};
// The objects the wind of Athena's scroll blows, with their animations.
const std::pair<const char*, const char*> kWind[] = {
    {"bung_1", "data/animations/ep_1/greeks_camp/bung_1_wind.anm"},
    {"parus_2", "data/animations/ep_1/greeks_camp/parus_2_wind.anm"},
    {"parus_3", "data/animations/ep_1/greeks_camp/parus_3_wind.anm"},
    {"parus_4", "data/animations/ep_1/greeks_camp/parus_4_wind.anm"},
    {"parus_5", "data/animations/ep_1/greeks_camp/parus_5_wind.anm"},
    {"parus_f", "data/animations/ep_1/greeks_camp/parus_big_wind.anm"},
    {"snast_1", "data/animations/ep_1/greeks_camp/snast_1_wind.anm"},
};

// Gate for the events that must wait until the screen has settled. A false answer costs nothing:
// the caller returns with its flag untouched and asks again at the next update.
bool FaderIdle() {
    return GetBoardShell().IsScreenFaderIdle();
}

} // namespace

// The three references are kept, not copied, so the world, the engine and the scripts have to
// outlive this object.
LevelEvents::LevelEvents(StoryWorld& world, StoryEngine& engine, EpisodeScripts& scripts,
                         std::function<float(float)> random)
    : mWorld(world), mEngine(engine), mScripts(scripts), mRandom(std::move(random)) {
    // The default argument is an empty function, and calling an empty std::function throws.
    // Filling it here lets EntranceToCave draw a number without a test.
    if (!mRandom) mRandom = [](float x) { return RandomFloat(x); };
}

// The event is built anew for each action. The shown board is asked for each time because it need
// not be `board`, and the handlers that use it themselves allow for there being none.
void LevelEvents::Perform(const StoryAction& action, CBaseBoard& board) {
    CBaseBoard* shown = CurrentBoard();
    mEngine.Perform(action, StoryEvent{board.GetLevelPath(), StoryMatch::Path, &board, &board, shown, {}});
}

// Searches the table in order and runs the first handler whose path matches; a level that is not
// in the table falls through with nothing done. A new event needs its handler, a row here and its
// names in KeysOf.
void LevelEvents::Update(CBaseBoard& board) {
    using Event = void (LevelEvents::*)(CBaseBoard&);
    // Built once, at the first call. The rows hold pointers to string constants and to member
    // functions, so they carry no state of a particular LevelEvents object.
    static const std::pair<const char*, Event> kLevels[] = {
        {kAthenaLevel, &LevelEvents::DialogWithAthena},
        {"data/levels/ep_2/dialog_with_drunk_cyclop/dialog_with_drunk_cyclop.xml",
         &LevelEvents::DialogWithCyclops},
        {"data/levels/ep_3/enter_to_temple/enter_to_temple.xml", &LevelEvents::EnterTemple},
        {"data/levels/ep_2/entrance_to_cave/entrance_to_cave.xml", &LevelEvents::EntranceToCave},
        {"data/levels/ep_5/aids_altar_after_minigame/aids_altar_after_minigame.xml",
         &LevelEvents::AltarAfterMinigame},
        {kForest, &LevelEvents::Forest},
        {"data/levels/ep_4/circ_palace/circ_palace.xml", &LevelEvents::CircePalace},
        {"data/levels/ep_4/palace_inside/palace_inside.xml", &LevelEvents::PalaceInside},
    };
    const std::string level = board.GetLevelPath();
    for (const auto& [path, event] : kLevels) {
        if (!PathsEqual(level, path)) continue;
        (this->*event)(board);
        return;
    }
}

// Fires on the one update that crosses frame 75, whatever the size of the step. Going from 74.2 to
// 75.1 starts the wind, and so does a jump from 60 to 90; the update after has a previous frame of
// 75.1 and returns. An equality test would miss the frame whenever a step jumped over it.
void LevelEvents::DialogWithAthena(CBaseBoard& board) {
    CDrawableObject* scroll = board.FindObject(kAthenaScroll);
    const CMeshAnimation* unrolling = scroll ? scroll->GetAnimation() : nullptr;
    // Only the step that carries the scroll past frame 75 starts the wind.
    if (!unrolling || unrolling->GetFrame() < 75.0f || unrolling->GetPreviousFrame() >= 75.0f) return;
    // Each animation is started unlooped. A name that is not on the board is passed over, and the
    // rest still play.
    for (const auto& [name, path] : kWind)
        if (CDrawableObject* blown = board.FindObject(name)) blown->PlayAnimation(path, false, true, true);
    for (const char* dust : kAthenaDust)
        Perform(story::Reveal(dust), board);
}

// The legs alone decide the moment. When their animation has finished, all five parts are given
// their standing animation in the same update, whatever the other four are doing, so the figure
// changes pose as a whole. The legs are among the five, and their new animation is what stops the
// guard from passing again.
void LevelEvents::DialogWithCyclops(CBaseBoard& board) {
    CDrawableObject* legs = board.FindObject("polyphem_legs");
    if (!legs || !legs->IsAnimationFinished()) return;
    const std::string folder = "data/animations/ep_2/cyclops_cave/";
    mScripts.StartObjectAnimation("polyphem_legs", folder + "stay_polyphem_legs.anm", true);
    mScripts.StartObjectAnimation("polyphem_head_open_mouth", folder + "stay_polyphem_head.anm", true);
    mScripts.StartObjectAnimation("polyphem_hand", folder + "stay_polyphem_right_hand.anm", true);
    mScripts.StartObjectAnimation("polyphem_body_without_hands", folder + "stay_polyphem_body.anm", true);
    mScripts.StartObjectAnimation("polyphem_left_hand", folder + "stay_polyphem_left_hand.anm", true);
}

void LevelEvents::EnterTemple(CBaseBoard& board) {
    // Without a player the flag reads as unset, so the doors stay closed.
    if (!FaderIdle() || mWorld.GetFlag("need_open_doors_to_helios") != "yes") return;
    using namespace story;
    // The flag is lowered by the first step, so the guard fails from the next update on and the
    // doors change over only once.
    for (const StoryAction& step :
         {SetFlag("need_open_doors_to_helios", "no"), FadeOut("door_puzle_right_1"),
          FadeOut("door_puzle_right_2"), FadeOut("doors_closed"), FadeIn("doors_opened", {}, 0.0f)})
        Perform(step, board);
}

// Two moving crows hand over to a sitting one: when crow_fly has ended, crow_come is set going
// after a random wait, and when that has ended, crow_stay is shown. The visible tests keep each
// hand-over to one run, since a crow hidden by its branch no longer passes them.
void LevelEvents::EntranceToCave(CBaseBoard& board) {
    CDrawableObject* flying = board.FindObject("crow_fly");
    // The whole event hangs on crow_fly. On a board without it the zone at the end is left alone
    // too.
    if (!flying) return;
    CDrawableObject* coming = board.FindObject("crow_come");
    if (flying->IsVisible() && flying->IsAnimationFinished()) {
        flying->Hide(0.0f);
        if (coming) {
            // The wait lies between 5 and 15: a draw of 3.2 gives 8.2. It is drawn once and used
            // for both the crow and its sound, so the two begin together.
            const float wait = mRandom(10.0f) + 5.0f;
            coming->SetUpdateDelay(wait);
            board.PlaySoundDelayed("sounds/ep_2/entrance_to_cave/crow2", wait);
            coming->Show();
            // The frame goes back to the start before the test below, which runs in this same
            // update and asks whether the crow coming in has finished.
            coming->SetFrame(0.0f, false);
            coming->SetCellLoop(true);
        }
    }
    // Not an else of the branch above: the two crows are tested independently. The zone is set
    // after both, so a crow that sits down in this update has its zone enabled in this update as
    // well.
    if (coming && coming->IsVisible() && coming->IsAnimationFinished()) {
        coming->Hide(0.0f);
        if (CDrawableObject* staying = board.FindObject("crow_stay")) staying->Show();
    }
    // The crow's zone goes with the crow: while it is off on the wing nothing sits there to click or
    // to light, and it is back when the crow is.
    if (CTransfertZone* perch = board.FindZone("to_bird")) {
        // Looked up after the branches above, so it reads the state they have just set. A missing
        // crow_stay counts as an absent crow and disables the zone.
        const CDrawableObject* staying = board.FindObject("crow_stay");
        if (staying != nullptr && staying->IsVisible())
            perch->Enable();
        else
            perch->Disable();
    }
}

// Waits for its flag only, not for the screen fader. Any value other than exactly "yes", an unset
// flag included, leaves the altar as it is.
void LevelEvents::AltarAfterMinigame(CBaseBoard& board) {
    if (mWorld.GetFlag("need_enable_tiresiy") != "yes") return;
    using namespace story;
    // Lowering the flag comes first; the remaining steps are then not repeated at the next update.
    for (const StoryAction& step :
         {SetFlag("need_enable_tiresiy", "no"), FadeOut("aids_altar_before_light", {}, 5.0f),
          FadeOut("altar_before_light", {}, 5.0f), Show("signs_glow_on_altar")})
        Perform(step, board);
    // The debris and the shake belong to the board on screen. With none shown they are left out,
    // while the steps before and the sound after are still performed.
    if (CBaseBoard* shown = CurrentBoard()) {
        // The shake is over in a few seconds: the rocks and dust are gone and the signs' light
        // has sunk into the altar, whose glow the profile keeps.
        for (const char* name : {"signs_glow", "falling_rock_1", "falling_rock_2", "falling_rock_3",
                                 "dust_from_top", "dust_from_top_1"})
            for (CDrawableObject* object : shown->FindObjectsByName(name)) {
                // Several objects may share a name, and each of them is treated. They are shown
                // first because a fade can only be seen on a visible object; the fade then waits
                // 3.0 and goes by steps of 4.0.
                object->Show();
                object->FadeOut(4.0f, 3.0f, true);
            }
        shown->StartCameraAnimation("data/animations/ep_5/aids_altar/altar_shake.anm");
    }
    Perform(Sound("sounds/ep_5/aids_altar_after_minigame"), board);
}

// The flag is tested before the fader, and it stays "yes" while the fader is busy, so the scene is
// put off rather than lost.
void LevelEvents::Forest(CBaseBoard& board) {
    if (mWorld.GetFlag("monkey_must_throw_bone") != "yes" || !FaderIdle()) return;
    using namespace story;
    // Clicks are held off before anything starts to move, so the player cannot act on objects in
    // the middle of the scene.
    Perform(BlockInput(4.0f), board);
    // Goes straight to the board, without the HasLevelSound test that LiveStoryWorld makes. The
    // flag lowered below is what keeps later updates from starting the sound again.
    board.StartLevelSound("sounds/ep_4/forest/creek", 1.5f);
    // The bone for hits is only recorded as gone: it stays on screen for its drop below.
    for (const StoryAction& step :
         {SetFlag("monkey_must_throw_bone", "no"), SetFlag("need_work_fountain_sound_ep4", "yes"),
          FadeIn("bone_ep4", {}, 3.0f), OnGround("bone_ep4"), Hide("monkey_1_hit_bone"),
          Forget("bone_for_hits")})
        Perform(step, board);
    // The monkey comes down to drink and is off again, as it is on any later visit.
    if (CDrawableObject* drinking = board.FindObject("monkey_1_drink_water")) {
        // Alpha 0 matters because the fade in waits 3.0; without it the monkey could be seen
        // during that wait. The fade out, its step and its own wait of 3.0 are arranged before the
        // fade in starts, so the second fade follows the first with no further call.
        drinking->Show();
        drinking->SetAlpha(0.0f);
        drinking->SetFadeOutStep(5.5f);
        drinking->SetFadeOutAfterFadeIn(true, 3.0f);
        drinking->FadeIn(5.5f, 3.0f, true);
    }
    Perform(FadeIn("water", {}, 2.5f), board);
    // The delay is written into the finished action, which makes the looping water appear slightly
    // after the opening splash has begun.
    StoryAction loop = Show("fontan_water_loop");
    loop.delay = 0.3f;
    Perform(loop, board);
    // Must run unlooped, as a looping picture has no end at which it could be hidden.
    if (CDrawableObject* start = board.FindObject("fontan_water_start")) {
        start->Show();
        start->SetAlpha(255.0f);
        start->SetCellLoop(false);
        start->HideWhenAnimationEnds();
    }
    // Plays its cells once and stays for 2.2 before it begins to fade.
    if (CDrawableObject* drop = board.FindObject("monkey_1_drop_bone")) {
        drop->Show();
        drop->SetCellLoop(false);
        drop->FadeOut(2.5f, 2.2f, true);
    }
    // Forget above touched only the record, so the object is still here to be animated. It is
    // played unlooped, and its end hides it.
    if (CDrawableObject* bone = board.FindObject("bone_for_hits")) {
        bone->PlayAnimation("data/animations/ep_4/forest/bone_droping.anm", false, true, false);
        bone->HideWhenAnimationEnds();
    }
}

// The guard works the other way round here: the event runs until the flag is "yes", so a first
// arrival needs no earlier reaction to prepare it.
void LevelEvents::CircePalace(CBaseBoard& board) {
    if (mWorld.GetFlag("monkey_stole_bone") == "yes") return;
    using namespace story;
    // The way to the palace is found on arriving: its task is crossed out once the monkey has
    // gone with the bone (the feather waits for it).
    board.SetFeatherDelay(3.5f);
    // CompleteTask has to follow SetFeatherDelay above, so that the delay is already set when the
    // task is crossed out.
    for (const StoryAction& step :
         {Sound("sounds/ep_4/circ_palace/monkey_steals_bone"), SetFlag("monkey_stole_bone", "yes"),
          BlockInput(4.0f), CompleteTask(3743)})
        Perform(step, board);
    if (CBaseBoard* shown = CurrentBoard()) {
        // The monkey runs off with the bone: neither is there on a later visit.
        for (const char* name : {"bone", "monkey_steals_the_bone"})
            if (CDrawableObject* object = shown->FindObject(name)) {
                // Both are put on view first, stay for 3.0 while the theft plays, and then fade.
                object->Show();
                object->FadeOut(4.0f, 3.0f, true);
            }
    }
    board.PlaySoundDelayed("sounds/ep_4/circ_palace/lion", 2.5f);
    if (CBaseBoard* shown = CurrentBoard()) {
        CDrawableObject* lion = shown->FindObject("lion_head");
        // Only a fully opaque lion is faded. One that is already part of the way through a fade
        // keeps the alpha and the course it has.
        if (lion && lion->GetAlpha() == 255.0f) {
            lion->FadeOut(4.5f, 2.0f, true);
            lion->SetFadeInAfterFadeOut(true, 1.5f);
        }
    }
    // These steps name the forest explicitly, because by default they would concern the palace.
    // They set out the monkey and the bone that the Forest event later puts away.
    for (const StoryAction& step : {Show("monkey_1_hit_bone", kForest), Show("bone_for_hits", kForest),
                                    ZoneOn("to_monkeys", kForest), EraseHint("move_to_circ_palace_ep4")})
        Perform(step, board);
}

// Draws the eye to the way on, once. The zone and the doors are looked up separately, so either
// one blinks even if the other is not on the board.
void LevelEvents::PalaceInside(CBaseBoard& board) {
    if (mWorld.GetFlag("need_blink_to_circ_wall_zone_ep4") != "yes") return;
    // The empty value erases the flag.
    Perform(story::SetFlag("need_blink_to_circ_wall_zone_ep4", ""), board);
    if (CTransfertZone* zone = board.FindZone("to_circ_wall")) zone->StartBlink(6.5f);
    if (CDrawableObject* doors = board.FindObject("circe_doors")) doors->Blink(nullptr, 7);
}

// Episodes 1, 4 and 5 have lists, and any other number gives an empty one. The lists for 4 and 5
// are written out by hand, so a name changed in a handler has to be changed here too. A level is
// given only for items, zones and objects, which are looked up within one.
std::vector<StoryKey> LevelEvents::KeysOf(int episode) {
    using K = StoryKey::Kind;
    const std::string palace = "data/levels/ep_4/circ_palace/circ_palace.xml";
    const std::string inside = "data/levels/ep_4/palace_inside/palace_inside.xml";
    const std::string altar = "data/levels/ep_5/aids_altar_after_minigame/aids_altar_after_minigame.xml";
    // Built from the same arrays the handler walks, so the two cannot drift apart. With one
    // scroll, two dusts and seven wind rows of two keys each it gives 17 keys.
    if (episode == 1) {
        std::vector<StoryKey> keys = {{K::Object, kAthenaScroll, kAthenaLevel}};
        for (const char* dust : kAthenaDust)
            keys.push_back({K::Object, dust, kAthenaLevel});
        for (const auto& [object, animation] : kWind) {
            keys.push_back({K::Object, object, kAthenaLevel});
            keys.push_back({K::Animation, animation});
        }
        return keys;
    }
    // bone_ep4 is listed as an item and as an object because Forest uses it as both: it fades the
    // object in and records the item as lying on the ground. The task number is written as text
    // here and has to match the one CircePalace completes.
    if (episode == 4)
        return {{K::Flag, "monkey_must_throw_bone"},
                {K::Flag, "need_work_fountain_sound_ep4"},
                {K::Flag, "monkey_stole_bone"},
                {K::Flag, "need_blink_to_circ_wall_zone_ep4"},
                {K::Task, "3743"},
                {K::Sound, "sounds/ep_4/forest/creek"},
                {K::Sound, "sounds/ep_4/circ_palace/monkey_steals_bone"},
                {K::Sound, "sounds/ep_4/circ_palace/lion"},
                {K::Animation, "data/animations/ep_4/forest/bone_droping.anm"},
                {K::Item, "bone_ep4", kForest},
                {K::Hint, "move_to_circ_palace_ep4"},
                {K::Zone, "to_monkeys", kForest},
                {K::Zone, "to_circ_wall", inside},
                {K::Object, "bone_ep4", kForest},
                {K::Object, "monkey_1_hit_bone", kForest},
                {K::Object, "bone_for_hits", kForest},
                {K::Object, "monkey_1_drink_water", kForest},
                {K::Object, "water", kForest},
                {K::Object, "fontan_water_loop", kForest},
                {K::Object, "fontan_water_start", kForest},
                {K::Object, "monkey_1_drop_bone", kForest},
                {K::Object, "bone", palace},
                {K::Object, "monkey_steals_the_bone", palace},
                {K::Object, "lion_head", palace},
                {K::Object, "circe_doors", inside}};
    if (episode == 5) {
        std::vector<StoryKey> keys = {{K::Flag, "need_enable_tiresiy"},
                                      {K::Sound, "sounds/ep_5/aids_altar_after_minigame"},
                                      {K::Animation, "data/animations/ep_5/aids_altar/altar_shake.anm"}};
        // The objects the handler looks up on the shown board are listed under the altar's level
        // like the others.
        for (const char* object : {"aids_altar_before_light", "altar_before_light", "signs_glow_on_altar",
                                   "signs_glow", "falling_rock_1", "falling_rock_2", "falling_rock_3",
                                   "dust_from_top", "dust_from_top_1"})
            keys.push_back({K::Object, object, altar});
        return keys;
    }
    return {};
}

} // namespace Ember
