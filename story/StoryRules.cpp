#include "story/StoryRules.h"

#include <utility>

namespace Ember {

std::string EpisodeLevel(const std::string& episode, const std::string& folder) {
    return "data/levels/" + episode + "/" + folder + "/" + folder + ".xml";
}

namespace story {

namespace {

StoryCondition Named(StoryCondition::Kind kind, std::vector<std::string> names, std::string level = {},
                     std::string value = {}) {
    return StoryCondition{kind, std::move(names), std::move(level), std::move(value), 0};
}

StoryCondition Task(StoryCondition::Kind kind, int task) {
    return StoryCondition{kind, {}, {}, {}, task};
}

StoryAction Step(StoryAction::Kind kind, std::string name = {}, std::string level = {}) {
    StoryAction a;
    a.kind = kind;
    a.name = std::move(name);
    a.level = std::move(level);
    return a;
}

} // namespace

StoryRow Row(std::vector<std::string> triggers, std::vector<StoryCondition> conditions,
             std::vector<StoryAction> actions) {
    return StoryRow{std::move(triggers), std::move(conditions), std::move(actions), false};
}

StoryRow Row(std::vector<std::string> triggers, std::vector<StoryAction> actions) {
    return Row(std::move(triggers), {}, std::move(actions));
}

StoryRow IndependentRow(std::vector<std::string> triggers, std::vector<StoryCondition> conditions,
                        std::vector<StoryAction> actions) {
    return StoryRow{std::move(triggers), std::move(conditions), std::move(actions), true};
}

StoryCondition Found(std::vector<std::string> names) {
    return Named(StoryCondition::Kind::Found, std::move(names));
}
StoryCondition Holds(const std::string& item) {
    return Named(StoryCondition::Kind::Holds, {item});
}
StoryCondition NotHolds(const std::string& item) {
    return Named(StoryCondition::Kind::NotHolds, {item});
}
StoryCondition Complete(const std::string& item) {
    return Named(StoryCondition::Kind::Complete, {item});
}
StoryCondition FlagIs(const std::string& flag, const std::string& value) {
    return Named(StoryCondition::Kind::FlagIs, {flag}, {}, value);
}
StoryCondition FlagIsNot(const std::string& flag, const std::string& value) {
    return Named(StoryCondition::Kind::FlagIsNot, {flag}, {}, value);
}
StoryCondition TaskActive(int task) {
    return Task(StoryCondition::Kind::TaskActive, task);
}
StoryCondition TaskNotActive(int task) {
    return Task(StoryCondition::Kind::TaskNotActive, task);
}
StoryCondition TaskAdded(int task) {
    return Task(StoryCondition::Kind::TaskAdded, task);
}
StoryCondition TaskNeverAdded(int task) {
    return Task(StoryCondition::Kind::TaskNeverAdded, task);
}
StoryCondition ObjectDisabled(const std::string& object, const std::string& level) {
    return Named(StoryCondition::Kind::ObjectDisabled, {object}, level);
}
StoryCondition ZoneWasEnabled(const std::string& zone, const std::string& level) {
    return Named(StoryCondition::Kind::ZoneWasEnabled, {zone}, level);
}
StoryCondition ZoneWasDisabled(const std::string& zone, const std::string& level) {
    return Named(StoryCondition::Kind::ZoneWasDisabled, {zone}, level);
}
StoryCondition HintErased(const std::string& hint) {
    return Named(StoryCondition::Kind::HintErased, {hint});
}
StoryCondition SubjectIs(std::vector<std::string> names) {
    return Named(StoryCondition::Kind::SubjectIs, std::move(names));
}
StoryCondition ObjectVisible(const std::string& object) {
    return Named(StoryCondition::Kind::ObjectVisible, {object});
}

StoryAction Hide(const std::string& object, const std::string& level, float after) {
    StoryAction a = Step(StoryAction::Kind::Hide, object, level);
    a.delay = after;
    return a;
}
StoryAction HideSubject(const std::string& level) {
    StoryAction a = Hide({}, level);
    a.nameIsSubject = true;
    return a;
}
StoryAction FadeOut(const std::string& object, const std::string& level, float after) {
    StoryAction a = Hide(object, level, after);
    a.fade = true;
    return a;
}
StoryAction Forget(const std::string& object, const std::string& level) {
    return Step(StoryAction::Kind::Forget, object, level);
}
StoryAction Show(const std::string& object, const std::string& level) {
    return Step(StoryAction::Kind::Show, object, level);
}
StoryAction FadeIn(const std::string& object, const std::string& level, float after) {
    StoryAction a = Show(object, level);
    a.fade = true;
    a.delay = after;
    return a;
}
StoryAction AddImage(const std::string& image, float x, float y, int renderQueue, const std::string& level) {
    StoryAction a = Step(StoryAction::Kind::AddImage, {}, level);
    a.path = image;
    a.x = x;
    a.y = y;
    a.number = renderQueue;
    return a;
}
StoryAction Move(const std::string& object, float x, float y, bool animate, float speed, float after,
                 const std::string& level) {
    StoryAction a = Step(StoryAction::Kind::Move, object, level);
    a.x = x;
    a.y = y;
    a.animate = animate;
    a.speed = speed;
    a.delay = after;
    return a;
}
StoryAction ZoneOn(const std::string& zone, const std::string& level) {
    return Step(StoryAction::Kind::ZoneOn, zone, level);
}
StoryAction ZoneOff(const std::string& zone, const std::string& level) {
    return Step(StoryAction::Kind::ZoneOff, zone, level);
}
StoryAction OnGround(const std::string& item, const std::string& level) {
    return Step(StoryAction::Kind::OnGround, item, level);
}
StoryAction Give(const std::string& item) {
    return Step(StoryAction::Kind::Give, item);
}
StoryAction Remove(const std::string& item) {
    return Step(StoryAction::Kind::Remove, item);
}
StoryAction SetFlag(const std::string& flag, const std::string& value) {
    StoryAction a = Step(StoryAction::Kind::SetFlag, flag);
    a.value = value;
    return a;
}
StoryAction Count(const std::string& flag) {
    return Step(StoryAction::Kind::Count, flag);
}
StoryAction AddTask(int task, int before) {
    StoryAction a = Step(StoryAction::Kind::AddTask);
    a.number = task;
    a.before = before;
    return a;
}
StoryAction CompleteTask(int task) {
    StoryAction a = Step(StoryAction::Kind::CompleteTask);
    a.number = task;
    return a;
}
StoryAction EraseHint(const std::string& hint) {
    return Step(StoryAction::Kind::EraseHint, hint);
}
StoryAction CloseCloseUps() {
    StoryAction a = Step(StoryAction::Kind::CloseCloseUps);
    a.delay = 1.0f;
    return a;
}
StoryAction NextLevel() {
    return Step(StoryAction::Kind::NextLevel);
}
StoryAction GoTo(const std::string& level, float after) {
    StoryAction a = Step(StoryAction::Kind::GoTo, level);
    a.delay = after;
    return a;
}
StoryAction HelpText(int textId) {
    StoryAction a = Step(StoryAction::Kind::HelpText);
    a.number = textId;
    return a;
}
StoryAction FoundItemDialog(const std::string& item, int textId) {
    StoryAction a = Step(StoryAction::Kind::FoundItemDialog, item);
    a.number = textId;
    return a;
}
StoryAction Sound(const std::string& sound) {
    return Step(StoryAction::Kind::Sound, sound);
}
StoryAction SoundAfter(const std::string& sound, float after) {
    StoryAction a = Step(StoryAction::Kind::SoundAfter, sound);
    a.delay = after;
    return a;
}
StoryAction BlockInput(float seconds) {
    StoryAction a = Step(StoryAction::Kind::BlockInput);
    a.delay = seconds;
    return a;
}
StoryAction CountAsFound(const std::string& object) {
    return Step(StoryAction::Kind::CountAsFound, object);
}
StoryAction Reveal(const std::string& object) {
    return Step(StoryAction::Kind::Reveal, object);
}
StoryAction PlaceResult(const std::string& object, const std::string& replaced) {
    StoryAction a = Step(StoryAction::Kind::PlaceResult, object);
    a.replaced = replaced;
    return a;
}
StoryAction ObjectAnimation(const std::string& object, const std::string& path, bool loop) {
    StoryAction a = Step(StoryAction::Kind::ObjectAnimation, object);
    a.path = path;
    a.loop = loop;
    return a;
}
StoryAction ObjectCellsOnce(const std::string& object) {
    return Step(StoryAction::Kind::ObjectCellsOnce, object);
}
StoryAction ObjectFadeIn(const std::string& object, float step, float after) {
    StoryAction a = Step(StoryAction::Kind::ObjectFadeIn, object);
    a.speed = step;
    a.delay = after;
    return a;
}
StoryAction StandingPose(const std::string& object, const std::string& path) {
    StoryAction a = Step(StoryAction::Kind::StandingPose, object);
    a.path = path;
    return a;
}
StoryAction When(std::vector<StoryCondition> guard, std::vector<StoryAction> then) {
    StoryAction a = Step(StoryAction::Kind::When);
    a.guard = std::move(guard);
    a.then = std::move(then);
    return a;
}

} // namespace story

} // namespace Ember
