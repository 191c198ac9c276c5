// Episode 5, a click on a zone without an item it takes: the guard dog, the sail, the crossing,
// the way to the altar behind the web, and the twelve letters on the altar; and the set-up of the
// temple, the altar and Tiresias's second dialog when they are entered. Rows in the order they
// are tested; the letter reaction beside them.
#include "framework/StrFormat.h"
#include "game/GameUtil.h"
#include "scene/board/BaseBoard.h"
#include "scene/board/DrawableObject.h"
#include "story/Episode5Levels.h"
#include "story/EpisodeTables.h"
#include "story/StoryEngine.h"
#include "story/StoryWorld.h"

namespace Ember {

using namespace story;
using namespace ep5;

namespace {

const char* const kLetterCounter = "aids_altar_taked_letters_count";
const char* const kAngryDog = "data/animations/ep_5/aids_temple/cerberus_angry.anm";
const int kLetters = 12;

// "to_take_letter_01" to "to_take_letter_12".
std::string LetterZone(int n) {
    return StrFormat("to_take_letter_%02i", n);
}

// The dog barks once and goes back to its looped stay; a dog already barking is left alone.
StoryAction DogAnger() {
    return When({ObjectHasAnimation("cerberus"), ObjectAnimationIsNot("cerberus", kAngryDog)},
                {Object("cerberus", {obj::PlayAnimation(kAngryDog, false, true, false), obj::SetFrame(0, false),
                                     obj::SetNextAnimation("data/animations/ep_5/aids_temple/cerberus_stay.anm",
                                                           true)})});
}

// The web shows at full alpha from its first frame, hides when its animation ends, and the
// camera looks at it.
StoryAction WebWarning() {
    return When({ObjectHidden("web")},
                {Object("web", {obj::Show(), obj::SetAlpha(255), obj::AnimationFrame(0), obj::HideWhenAnimationEnds()}),
                 StartCameraAnimation("data/animations/ep_5/path_to_altar/camera.anm")});
}

// With every letter in its place the tomb moves aside and the altar's puzzle follows.
std::vector<StoryAction> TombMoves() {
    return {EnableObject(aids_altar, "tumba_left", false, true, 0, 3),
            EnableObject(aids_altar, "tumba_right", false, true, 0, 3),
            EnableObject(aids_altar, "tumba_back", false, true, 0, 3),
            DisableObject(aids_altar, "tumba_left_plase", false, false, 0, true, 0),
            DisableObject(aids_altar, "tumba_right_plase", false, false, 0, true, 0),
            PlaySound("sounds/ep_5/aids_altar/tumba_move", false, 100, false),
            DisableZone(aids_altar, "to_aids_altar_broken"),
            ChangeLevel(aids_altar_minigame, 3.5f)};
}

} // namespace

void LetterReaction(StoryEngine& engine, StoryWorld& world, const StoryEvent& event) {
    const std::string& zone = event.subject;
    // "to_take_letter_01" gives the letter "letter_01".
    const std::string letter = zone.size() > 8 ? zone.substr(8) : zone;
    const std::string place = letter + "_right";
    engine.RunSteps({DisableZone(aids_altar, zone), EraseHint(zone + "_ep5", true),
                     DisableObject(aids_altar, letter, true, false, 0, true, 0),
                     EnableObject(aids_altar, place, true, true, 1, 3)},
                    event);
    auto* board = dynamic_cast<CBaseBoard*>(event.currentBoard);
    const CDrawableObject* target = board && board->FindObject(letter) ? board->FindObject(place) : nullptr;
    if (target) {
        const CVector2 to = target->GetPosition();
        engine.Perform(FlyObjectImage(letter, to.x, to.y, 1, -1, -1), event);
    }
    // Counted as a number, so any letter once the count is 12 or more moves the tomb again.
    const int count = static_cast<int>(static_cast<unsigned>(TextToInt(world.GetFlag(kLetterCounter))) + 1u);
    engine.Perform(SetFlag(kLetterCounter, StrFormat("%i", count)), event);
    if (count >= kLetters) engine.RunSteps(TombMoves(), event);
}

std::vector<StoryKey> LetterReactionKeys() {
    using K = StoryKey::Kind;
    using S = StoryKey::Start;
    std::vector<StoryKey> keys = {{K::Flag, kLetterCounter},
                                  {K::Object, "tumba_left", aids_altar, S::DisabledByDefault},
                                  {K::Object, "tumba_right", aids_altar, S::DisabledByDefault},
                                  {K::Object, "tumba_back", aids_altar, S::DisabledByDefault},
                                  {K::Object, "tumba_left_plase", aids_altar, S::Shown},
                                  {K::Object, "tumba_right_plase", aids_altar, S::Shown},
                                  {K::Sound, "sounds/ep_5/aids_altar/tumba_move"},
                                  {K::Zone, "to_aids_altar_broken", aids_altar, S::ZoneOn},
                                  {K::Level, aids_altar_minigame}};
    for (int n = 1; n <= kLetters; ++n) {
        const std::string zone = LetterZone(n);
        const std::string letter = zone.substr(8);
        keys.push_back({K::Zone, zone, aids_altar, S::ZoneOn});
        keys.push_back({K::Hint, zone + "_ep5"});
        keys.push_back({K::Object, letter, aids_altar, S::Shown});
        keys.push_back({K::Object, letter + "_right", aids_altar, S::DisabledByDefault});
    }
    return keys;
}

StoryBlock Episode5ClickBlock() {
    std::vector<std::string> letters;
    for (int n = 1; n <= kLetters; ++n)
        letters.push_back(LetterZone(n));
    return {
        "ep_5",
        {
            Row({"to_cerberus"},
                {DogAnger(),
                 FirstOf({When({FlagIs("himera_was_shown_ep5", "yes")}, {ShowHelpTextById(2043, 0)}),
                          Otherwise({ShowHelpTextById(2048, 0)})}),
                 When({TaskNeverAdded(3751)}, {AddTask(3751, -1)})}),
            Row({"to_sail"},
                {EnableObject(boat, "sail_on_boat", true, true, 0, 3), EnableZone(boat, "to_use_scissors", 0),
                 EnableZone(boat, "to_use_scissors_on_rope", 0), DisableZone(boat, "to_sail"),
                 DisableObject(boat, "sail", false, false, 0, true, 0), EraseHint("click_on_sail_ep5", true)}),
            Row({"to_stiks_cutscene"},
                {RemoveItem("coin"), RemoveItem("shroud"), CompleteTask(3751), TaskNoticeDelay(5)}),
            // The first click opens the potion's zone; every click warns of the web while it is hidden.
            Row({"to_aids_altar_dummy"},
                {When({FlagIsNot("disable_ghosts_zone_enabled", "yes")},
                      {EraseHint("click_to_aids_portal_dummy_ep5", true), SetFlag("disable_ghosts_zone_enabled", "yes"),
                       EnableZone(path_to_altar, "to_use_circe_potion", 0)}),
                 When({TaskNeverAdded(3754)}, {AddTask(3754, -1)}), WebWarning()}),
            Row(letters, {Call("LetterReaction")}),
        }};
}

StoryBlock Episode5EntryBlock() {
    // The ram, the potion and the episode's first task come with its first scene, the boat; a
    // player who reached the temple without them gets them there.
    const StoryAction startingOut =
        When({FlagIsNot("items_was_added_ep5", "yes")},
             {SetFlag("items_was_added_ep5", "yes"), TakeItem("ram"),
              When({NotHolds("circe_potion")}, {TakeItem("circe_potion")}), AddTask(3750, -1)});
    return {"ep_5",
            {
                Row({boat}, {startingOut}),
                Row({aids_temple}, {startingOut, When({TaskActive(3747)}, {CompleteTask(3747)})}),
                Row({aids_altar},
                    {When({TaskActive(3754)}, {CompleteTask(3754)}), When({TaskNeverAdded(3755)}, {AddTask(3755, -1)}),
                     When({HintNotErased("move_to_aids_altar_ep5")}, {EraseHint("move_to_aids_altar_ep5", true)})}),
                Row({dialog_with_tiresiy_after_minigame},
                    {PlaySoundDelayed("sounds/ep_5/dialog_with_tiresiy_after_minigame", 0.02f)}),
            }};
}

} // namespace Ember
