#include "story/StoryEngine.h"

#include "framework/StringUtil.h"
#include "game/GameGlobals.h"
#include "game/GameUtil.h"
#include "game/WorldBoard.h"
#include "story/StoryWorld.h"

namespace Ember {

void StoryEngine::Run(const StoryTable& table, const StoryEvent& event) {
    for (const StoryBlock& block : table) {
        if (!block.episode.empty() && block.episode != gCurrentEpisode) continue;
        for (const StoryRow& row : block.rows)
            if (row.independent && MatchesAny(row.triggers, event)) RunRow(row, event);
        for (const StoryRow& row : block.rows) {
            if (row.independent || !MatchesAny(row.triggers, event)) continue;
            RunRow(row, event);
            break;
        }
    }
}

bool StoryEngine::Matches(const std::string& trigger, const StoryEvent& event) const {
    switch (event.match) {
    case StoryMatch::Item:
        return ToLowerNarrowCopy(event.subject) == trigger;
    case StoryMatch::Zone:
        return event.subject == trigger;
    case StoryMatch::Path:
        return PathsEqual(event.subject, trigger);
    }
    return false;
}

bool StoryEngine::MatchesAny(const std::vector<std::string>& triggers, const StoryEvent& event) const {
    for (const std::string& trigger : triggers)
        if (Matches(trigger, event)) return true;
    return false;
}

bool StoryEngine::AllHold(const std::vector<StoryCondition>& conditions, const StoryEvent& event) {
    for (const StoryCondition& condition : conditions)
        if (!Holds(condition, event)) return false;
    return true;
}

void StoryEngine::RunRow(const StoryRow& row, const StoryEvent& event) {
    if (!AllHold(row.conditions, event)) return;
    for (const StoryAction& action : row.actions)
        Perform(action, event);
}

bool StoryEngine::Holds(const StoryCondition& c, const StoryEvent& event) {
    using Kind = StoryCondition::Kind;
    const std::string& name = c.names.empty() ? c.value : c.names.front();
    switch (c.kind) {
    case Kind::Found:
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
    case Kind::SubjectIs:
        return MatchesAny(c.names, event);
    case Kind::ObjectVisible:
        return mWorld.IsObjectVisible(event.rowBoard, name);
    }
    return false;
}

std::string StoryEngine::LevelOf(const StoryAction& action, const StoryEvent& event) const {
    if (!action.level.empty()) return action.level;
    // Asked of the board for every step, so that each step names the level the board shows.
    return event.rowBoard ? event.rowBoard->GetLevelPath() : std::string();
}

void StoryEngine::Perform(const StoryAction& a, const StoryEvent& event) {
    using Kind = StoryAction::Kind;
    switch (a.kind) {
    case Kind::Hide:
        mWorld.DisableObject(LevelOf(a, event), a.nameIsSubject ? event.subject : a.name, a.fade, a.delay,
                             true);
        break;
    case Kind::Forget:
        mWorld.DisableObject(LevelOf(a, event), a.name, false, 0.0f, false);
        break;
    case Kind::Show:
        mWorld.EnableObject(LevelOf(a, event), a.name, a.fade, a.delay);
        break;
    case Kind::AddImage:
        mWorld.AddObject(LevelOf(a, event), a.path, a.x, a.y, a.number);
        break;
    case Kind::Move:
        mWorld.MoveObject(LevelOf(a, event), a.name, a.x, a.y, a.animate, a.speed, a.delay);
        break;
    case Kind::ZoneOn:
        mWorld.EnableZone(LevelOf(a, event), a.name);
        break;
    case Kind::ZoneOff:
        mWorld.DisableZone(LevelOf(a, event), a.name);
        break;
    case Kind::OnGround:
        mWorld.AddOnGroundItem(LevelOf(a, event), a.name);
        break;
    case Kind::Give:
        mWorld.TakeItem(a.name);
        break;
    case Kind::Remove:
        mWorld.RemoveItem(a.name);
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
        mWorld.EraseHint(a.name);
        break;
    case Kind::CloseCloseUps:
        mWorld.CloseCloseUps(a.delay);
        break;
    case Kind::NextLevel:
        mWorld.GoToNextLevel(event.nextLevelBoard);
        break;
    case Kind::GoTo:
        mWorld.ChangeLevel(event.currentBoard, a.name, a.delay);
        break;
    case Kind::HelpText:
        mWorld.ShowHelpTextById(event.currentBoard, a.number);
        break;
    case Kind::FoundItemDialog:
        mWorld.ShowFoundItemDialog(event.currentBoard, a.name, a.number);
        break;
    case Kind::Sound:
        mWorld.PlaySound(a.name);
        break;
    case Kind::SoundAfter:
        mWorld.PlaySoundDelayed(event.currentBoard, a.name, a.delay);
        break;
    case Kind::BlockInput:
        mWorld.BlockInput(event.currentBoard, a.delay);
        break;
    case Kind::CountAsFound:
        mWorld.ObjectFound(event.rowBoard, a.name);
        break;
    case Kind::Reveal:
        mWorld.RevealObject(event.rowBoard, a.name);
        break;
    case Kind::PlaceResult:
        mWorld.PlaceResult(event.rowBoard, a.name, a.replaced);
        break;
    case Kind::ObjectAnimation:
        mWorld.SetObjectAnimation(event.rowBoard, a.name, a.path, a.loop);
        break;
    case Kind::ObjectCellsOnce:
        mWorld.ShowObjectCellsOnce(event.rowBoard, a.name);
        break;
    case Kind::ObjectFadeIn:
        mWorld.FadeInObject(event.rowBoard, a.name, a.speed, a.delay);
        break;
    case Kind::StandingPose:
        mWorld.SetStandingPose(event.rowBoard, a.name, a.path);
        break;
    case Kind::When:
        if (!AllHold(a.guard, event)) break;
        for (const StoryAction& step : a.then)
            Perform(step, event);
        break;
    }
}

} // namespace Ember
