/*
 * Runs the story tables: an event selects blocks by episode and rows by trigger, a row's
 * conditions decide whether it acts, and its steps are then performed in order. Questions and
 * steps go to the game through mWorld, so the logic here stays apart from how a board or profile
 * carries them out. Steps may nest further guarded steps or call a named routine, which must have
 * been added beforehand to have an effect. A step list ends early when a close-up step finds no
 * close-up open.
 */
#include "story/StoryEngine.h"

#include "framework/StringUtil.h"
#include "game/GameGlobals.h"
#include "game/GameUtil.h"
#include "game/WorldBoard.h"
#include "story/StoryWorld.h"

namespace Ember {

// Goes through each block that fits the episode in two passes: first every matching independent
// row, then the first matching ordinary row. Blocks don't exclude each other, so one event can run
// an ordinary row in the every-episode block and another in the current episode's block.
void StoryEngine::Run(const StoryTable& table, const StoryEvent& event) {
    for (const StoryBlock& block : table) {
        if (block.episode != kEveryEpisode && block.episode != gCurrentEpisode) continue;
        // This pass comes first, so whatever these rows change is already in place when the
        // ordinary row's conditions are tested.
        for (const StoryRow& row : block.rows)
            if (row.independent && MatchesAny(row.triggers, event)) RunRow(row, event);
        // The trigger alone claims the event. If two ordinary rows both name "lamp" and the first
        // one's conditions fail, the second is still not tried, so alternatives for one trigger
        // belong inside a single row, for instance under FirstOf.
        for (const StoryRow& row : block.rows) {
            if (row.independent || !MatchesAny(row.triggers, event)) continue;
            RunRow(row, event);
            break;
        }
    }
}

// The event, not the table, decides how names are compared, so the same trigger text can match
// under one kind of event and not under another.
bool StoryEngine::Matches(const std::string& trigger, const StoryEvent& event) const {
    switch (event.match) {
    case StoryMatch::Item:
        // Only the subject is lowered, so item triggers must be written in lower case: the subject
        // "Lamp" matches the trigger "lamp", but a trigger "Lamp" matches nothing.
        return ToLowerNarrowCopy(event.subject) == trigger;
    case StoryMatch::Zone:
        return event.subject == trigger;
    case StoryMatch::Path:
        return PathsEqual(event.subject, trigger);
    }
    return false;
}

// One match is enough, and an empty list matches nothing, so a row without triggers never runs.
// The SubjectIs condition uses this too.
bool StoryEngine::MatchesAny(const std::vector<std::string>& triggers, const StoryEvent& event) const {
    for (const std::string& trigger : triggers)
        if (Matches(trigger, event)) return true;
    return false;
}

// An empty list holds, which lets a row or alternative go without conditions. Testing stops at the
// first failure, so a random draw listed after a failed condition is not made; reordering
// conditions can change the sequence of draws.
bool StoryEngine::AllHold(const std::vector<StoryCondition>& conditions, const StoryEvent& event) {
    for (const StoryCondition& condition : conditions)
        if (!Holds(condition, event)) return false;
    return true;
}

// The conditions are tested once, before the first step. A step that later makes one of them false
// does not stop the row.
void StoryEngine::RunRow(const StoryRow& row, const StoryEvent& event) {
    if (!AllHold(row.conditions, event)) return;
    RunSteps(row.actions, event);
}

// Stops at the first step that returns false and drops the rest of this list; lists that enclose
// it carry on.
void StoryEngine::RunSteps(const std::vector<StoryAction>& steps, const StoryEvent& event) {
    for (const StoryAction& step : steps)
        if (!Perform(step, event)) return;
}

// Adding a second routine under the same name replaces the first.
void StoryEngine::AddRoutine(const std::string& name, Routine routine) {
    mRoutines[name] = std::move(routine);
}

bool StoryEngine::Holds(const StoryCondition& c, const StoryEvent& event) {
    using Kind = StoryCondition::Kind;
    // Most conditions look at the first name alone, so further names are ignored outside the kinds
    // that pass over the whole list. Without names, the value stands in as the name.
    const std::string& name = c.names.empty() ? c.value : c.names.front();
    switch (c.kind) {
    case Kind::Found:
        // All the names must have been found; an empty list therefore holds.
        for (const std::string& n : c.names)
            if (!mWorld.WasItemFound(n)) return false;
        return true;
    case Kind::Holds:
        return mWorld.HasItem(name);
    case Kind::NotHolds:
        return !mWorld.HasItem(name);
    case Kind::Complete:
        return mWorld.IsItemComplete(name);
    case Kind::FlagIs:
        return mWorld.GetFlag(name) == c.value;
    case Kind::FlagIsNot:
        return mWorld.GetFlag(name) != c.value;
    case Kind::TaskActive:
        return mWorld.IsTaskActive(c.number);
    case Kind::TaskNotActive:
        return !mWorld.IsTaskActive(c.number);
    case Kind::TaskAdded:
        return mWorld.WasTaskAdded(c.number);
    case Kind::TaskNeverAdded:
        return !mWorld.WasTaskAdded(c.number);
    case Kind::ObjectDisabled:
        return mWorld.IsObjectDisabled(c.level, name);
    case Kind::ZoneWasEnabled:
        return mWorld.WasZoneEnabled(c.level, name);
    case Kind::ZoneWasDisabled:
        return mWorld.WasZoneDisabled(c.level, name);
    case Kind::HintErased:
        return mWorld.HasErasedHint(name);
    case Kind::HintNotErased:
        return !mWorld.HasErasedHint(name);
    case Kind::SubjectIs:
        // Compares by the event's own matching rule, so item names here must be in lower case as
        // well.
        return MatchesAny(c.names, event);
    case Kind::ObjectVisible:
        return mWorld.IsObjectVisible(event.rowBoard, name);
    case Kind::ObjectExists:
        return mWorld.HasObject(event.rowBoard, false, name);
    case Kind::HeldItemIs:
        // Any one of the names will do, unlike Found. The comparison is exact, with no lowering of
        // case.
        for (const std::string& item : c.names)
            if (event.heldItem == item) return true;
        return false;
    case Kind::NoItemHeld:
        return event.heldItem.empty();
    case Kind::ObjectHidden:
        // The existence check keeps a missing object, which is not visible either, from counting
        // as hidden.
        return mWorld.HasObject(event.rowBoard, false, name) && !mWorld.IsObjectVisible(event.rowBoard, name);
    case Kind::ObjectAlphaIs:
        // An exact comparison with a whole number: with number 1, an alpha of 1.0 holds and 0.99
        // does not. A missing object never holds, whatever alpha would be reported for it.
        return mWorld.HasObject(event.rowBoard, false, name) &&
               mWorld.ObjectAlpha(event.rowBoard, name) == static_cast<float>(c.number);
    case Kind::ObjectHasAnimation:
        return !mWorld.ObjectAnimationPath(event.rowBoard, name).empty();
    case Kind::ObjectAnimationIsNot:
        // The path to compare is in value, so the object must be given in names; otherwise the
        // path would also be taken as the object's name.
        return !PathsEqual(mWorld.ObjectAnimationPath(event.rowBoard, name), c.value);
    case Kind::DrawAbove:
        // The limit itself fails. With number 4 and limit 2 the draws are 0 to 3 and only 3
        // passes, one chance in four.
        return mWorld.RandomInt(c.number) > c.limit;
    case Kind::ObjectAnimationIs:
        return mWorld.ObjectAnimationName(event.rowBoard, name) == c.value;
    case Kind::ObjectShowing:
        return mWorld.IsObjectShowing(event.rowBoard, name);
    }
    return false;
}

// A level written in the step wins. Otherwise it is the row's board, not the shown board, that
// counts, which matters when the row belongs to a close-up's scene. With neither, the result is an
// empty string.
std::string StoryEngine::LevelOf(const StoryAction& action, const StoryEvent& event) const {
    if (!action.level.empty()) return action.level;
    // Asked of the board for every step, so that each step names the level the board shows.
    return event.rowBoard ? event.rowBoard->GetLevelPath() : std::string();
}

// Here false means that no close-up is open and the step list must end. In the three functions
// below it means that the kind of step is not theirs.
bool StoryEngine::PerformOnCloseUp(const StoryAction& a, WorldBoard* board) {
    using Kind = StoryAction::Kind;
    if (!mWorld.IsCloseUpOpen()) return false;
    switch (a.kind) {
    case Kind::CloseUpUseObject:
        mWorld.CloseUpPlayUseObject(a.name);
        break;
    case Kind::CloseUpAnimation:
        // The step's general flag serves as hideWhenDone here.
        mWorld.CloseUpSetObjectAnimation(a.name, a.path, a.loop, a.flag);
        break;
    case Kind::CloseUpShowObject:
        mWorld.CloseUpShowObject(a.name, a.fade);
        break;
    case Kind::CloseUpSkipCountdown:
        mWorld.CloseUpStartSkipCountdown();
        break;
    case Kind::CloseUpClearMoveRect:
        mWorld.CloseUpClearMoveRect();
        break;
    case Kind::CloseUpClose:
        mWorld.CloseUpClose(a.delay);
        break;
    case Kind::CloseUpObject:
        // A missing object skips its steps but still returns true, so the steps after this one go
        // on.
        if (!mWorld.HasObject(board, true, a.name)) break;
        for (const ObjectStep& step : a.objectSteps)
            mWorld.PerformObjectStep(board, true, a.name, step);
        break;
    default:
        break;
    }
    return true;
}

// Steps on the profile and on levels by path, whichever board is shown.
bool StoryEngine::PerformOnWorld(const StoryAction& a, const StoryEvent& event) {
    using Kind = StoryAction::Kind;
    // Used by TakeItem alone; steps that need a level take it from LevelOf, which looks at the
    // row's board.
    WorldBoard* board = event.currentBoard;
    switch (a.kind) {
    case Kind::EnableObject:
        mWorld.EnableObject(LevelOf(a, event), a.name, a.fade, a.now, a.delay, a.fadeStep);
        break;
    case Kind::DisableObject:
        // With nameIsSubject set, the object disabled is the one the event is about, so one row
        // with several triggers can serve them all.
        mWorld.DisableObject(LevelOf(a, event), a.nameIsSubject ? event.subject : a.name, a.fade, a.shadow,
                             a.delay, a.now, a.fadeStep);
        break;
    case Kind::AddImage:
        mWorld.AddObject(LevelOf(a, event), a.path, a.x, a.y, a.number);
        break;
    case Kind::Move:
        mWorld.MoveObject(LevelOf(a, event), a.name, a.x, a.y, a.now, a.animate, a.speed, a.delay);
        break;
    case Kind::EnableZone:
        mWorld.EnableZone(LevelOf(a, event), a.name, a.seconds);
        break;
    case Kind::ZoneOff:
        mWorld.DisableZone(LevelOf(a, event), a.name);
        break;
    case Kind::OnGround:
        mWorld.AddOnGroundItem(LevelOf(a, event), a.name);
        break;
    case Kind::Give:
        // Differs from TakeItem below in passing no board.
        mWorld.TakeItem(a.name, nullptr);
        break;
    case Kind::TakeItem:
        mWorld.TakeItem(a.name, board);
        break;
    case Kind::Remove:
        mWorld.RemoveItem(a.name);
        break;
    case Kind::RemoveHeldItem:
        // The name comes from the event, not from a fresh look at the hand, so it is still the
        // item held when the event was made even if an earlier step dropped it.
        mWorld.RemoveItem(event.heldItem);
        break;
    case Kind::SetFlag:
        mWorld.SetFlag(a.name, a.value);
        break;
    case Kind::Count:
        mWorld.IncrementFlag(a.name);
        break;
    case Kind::AddTask:
        mWorld.AddTask(a.number, a.before);
        break;
    case Kind::CompleteTask:
        mWorld.CompleteTask(a.number);
        break;
    case Kind::EraseHint:
        mWorld.EraseHint(a.name, a.persist);
        break;
    case Kind::CloseCloseUps:
        mWorld.CloseCloseUps(a.delay);
        break;
    case Kind::NextLevel:
        mWorld.GoToNextLevel(event.nextLevelBoard);
        break;
    default:
        // Tells Perform to offer the step to the next group; nothing has been done yet.
        return false;
    }
    return true;
}

// Steps on the board shown when the row runs.
bool StoryEngine::PerformOnBoard(const StoryAction& a, WorldBoard* board) {
    using Kind = StoryAction::Kind;
    switch (a.kind) {
    case Kind::GoTo:
        mWorld.ChangeLevel(board, a.name, a.delay);
        break;
    case Kind::HelpText:
        mWorld.ShowHelpTextById(board, a.number, a.delay);
        break;
    case Kind::HelpTextOfGame:
        mWorld.ShowHelpText(board, a.number, a.delay);
        break;
    case Kind::FoundItemDialog:
        mWorld.ShowFoundItemDialog(board, a.name, a.number);
        break;
    case Kind::Sound:
        // Goes to the world without a board, unlike the delayed and level sounds below.
        mWorld.PlaySound(a.name, a.loop, a.volume, a.secondCopy);
        break;
    case Kind::SoundAfter:
        mWorld.PlaySoundDelayed(board, a.name, a.delay);
        break;
    case Kind::LevelSound:
        mWorld.StartLevelSound(board, a.path, a.delay);
        break;
    case Kind::StopLevelSound:
        mWorld.StopLevelSound(board, a.path);
        break;
    case Kind::BlockInput:
        // The step's delay is the length of the block here, not a wait before it; HideObjects and
        // FlyImageToToolbar below also pass it as their seconds.
        mWorld.BlockInput(board, a.delay);
        break;
    case Kind::ShowObject:
        mWorld.ShowObject(board, a.name, a.once, a.fullAlpha);
        break;
    case Kind::ShowObjects:
        mWorld.ShowObjects(board, a.name, a.once, a.fullAlpha, a.delay);
        break;
    case Kind::HideObjects:
        mWorld.HideObjects(board, a.name, a.fade, a.delay);
        break;
    case Kind::PlayCellsOnce:
        mWorld.PlayObjectCellsOnce(board, a.name, a.loop);
        break;
    case Kind::DropHeldItem:
        mWorld.DropHeldItem(board, a.toToolbar);
        break;
    case Kind::TakeItemInHand:
        mWorld.TakeItemInHand(board, a.name);
        break;
    case Kind::FlyImageToToolbar:
        // The mouse position is read when the step runs, not when the event was made, and the
        // step's own x and y are then ignored.
        if (a.fromMouse)
            mWorld.FlyImageToToolbar(board, a.path, static_cast<float>(gLastMouseX), static_cast<float>(gLastMouseY),
                                     a.delay, a.disableObject, a.takeItem);
        else
            mWorld.FlyImageToToolbar(board, a.path, a.x, a.y, a.delay, a.disableObject, a.takeItem);
        break;
    case Kind::CameraAnimation:
        mWorld.StartCameraAnimation(board, a.path);
        break;
    case Kind::Particles:
        mWorld.StartParticles(board, a.x, a.y, a.name, a.drawnByOwner);
        break;
    case Kind::OpenCloseUp:
        mWorld.OpenCloseUpDialog(board, a.name, a.flag);
        break;
    case Kind::TaskNoticeDelay:
        mWorld.SetTaskNoticeDelay(board, a.delay);
        break;
    case Kind::ZoneEnableDelay:
        mWorld.SetZoneEnableDelay(board, a.name, a.seconds);
        break;
    case Kind::Object:
        // Looks on the board itself, not in the close-up. The check is made once, before the first
        // object step, and not repeated between them.
        if (!mWorld.HasObject(board, false, a.name)) break;
        for (const ObjectStep& step : a.objectSteps)
            mWorld.PerformObjectStep(board, false, a.name, step);
        break;
    default:
        return false;
    }
    return true;
}

// Steps on the board whose row runs, which may be a close-up's scene under the shown board.
bool StoryEngine::PerformOnRowBoard(const StoryAction& a, WorldBoard* rowBoard) {
    using Kind = StoryAction::Kind;
    // A new kind of step belongs in the group whose board it needs: placed among the board steps,
    // it would act on the shown board even when its row belongs to a close-up.
    switch (a.kind) {
    case Kind::CountAsFound:
        mWorld.ObjectFound(rowBoard, a.name);
        break;
    case Kind::Reveal:
        mWorld.RevealObject(rowBoard, a.name);
        break;
    case Kind::PlaceResult:
        mWorld.PlaceResult(rowBoard, a.name, a.replaced);
        break;
    case Kind::ObjectAnimation:
        mWorld.SetObjectAnimation(rowBoard, a.name, a.path, a.loop);
        break;
    case Kind::ObjectCellsOnce:
        mWorld.ShowObjectCellsOnce(rowBoard, a.name);
        break;
    case Kind::ObjectFadeIn:
        mWorld.FadeInObject(rowBoard, a.name, a.speed, a.delay);
        break;
    case Kind::StandingPose:
        mWorld.SetStandingPose(rowBoard, a.name, a.path);
        break;
    default:
        return false;
    }
    return true;
}

// Returns whether the list may go on, not whether the step had an effect: a skipped step returns
// true as well.
bool StoryEngine::Perform(const StoryAction& a, const StoryEvent& event) {
    using Kind = StoryAction::Kind;
    // The groups are tried in turn and the first that knows the kind ends the search, so a kind
    // handled in two of them would run in the earlier one only.
    if (PerformOnWorld(a, event) || PerformOnBoard(a, event.currentBoard) || PerformOnRowBoard(a, event.rowBoard))
        return true;
    WorldBoard* board = event.currentBoard;
    switch (a.kind) {
    case Kind::When:
        // The guard is tested when the step is reached, so it sees what earlier steps of the row
        // changed. If the inner list ends early, the outer one still continues.
        if (AllHold(a.guard, event)) RunSteps(a.then, event);
        break;
    case Kind::FirstOf:
        // Each alternative is used for its guard and its steps; its own kind is not looked at. An
        // alternative with an empty guard always holds, so placed last it acts as the "otherwise"
        // case, and placed earlier it hides those after it.
        for (const StoryAction& alternative : a.then) {
            if (!AllHold(alternative.guard, event)) continue;
            RunSteps(alternative.then, event);
            break;
        }
        break;
    case Kind::Call:
        // An unknown name is passed over silently, so a misspelt routine shows up only as a
        // missing effect. The lambda captures by reference and must be called before RunRoutine
        // returns, not stored for later.
        if (auto routine = mRoutines.find(a.name); routine != mRoutines.end())
            mWorld.RunRoutine(a.name, [&] { routine->second(a, event); });
        break;
    case Kind::CloseUpUseObject:
    case Kind::CloseUpAnimation:
    case Kind::CloseUpShowObject:
    case Kind::CloseUpSkipCountdown:
    case Kind::CloseUpClearMoveRect:
    case Kind::CloseUpClose:
    case Kind::CloseUpObject:
        // The one place where Perform can return false. For example, in a list of close-up
        // animation, sound and flag, a closed close-up means that neither the sound nor the flag
        // follows.
        return PerformOnCloseUp(a, board);
    default:
        break;
    }
    return true;
}

} // namespace Ember
