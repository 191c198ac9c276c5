/*
 * Builds the values reaction tables are made of: rows, conditions, actions and the steps an action
 * runs on one object. Nothing here acts on the game or keeps state; a call fills in a value that
 * StoryEngine reads when an event arrives. Many short builders and their longer forms give the
 * same kind of action, one calling the other, but with object and level in opposite order. Kinds
 * share fields such as name, path, number and delay, so a field's meaning depends on the kind, and
 * a new use of one must agree with the code that performs it.
 */
#include "story/StoryRules.h"

#include <utility>

namespace Ember {

// The folder serves twice, as directory and as file name: "ep_1" and "hall" give
// data/levels/ep_1/hall/hall.xml. Whether such a file exists is not checked.
std::string EpisodeLevel(const std::string& episode, const std::string& folder) {
    return "data/levels/" + episode + "/" + folder + "/" + folder + ".xml";
}

namespace story {

namespace {

// The fields are filled by position, so kind, names, level, value, number must stay the order of
// StoryCondition's members. The number is 0 until a caller overwrites it.
StoryCondition Named(StoryCondition::Kind kind, std::vector<std::string> names, std::string level = {},
                     std::string value = {}) {
    return StoryCondition{kind, std::move(names), std::move(level), std::move(value), 0};
}

// Leaves names, level and value empty and sets the number alone; DrawAbove uses it too, for its n.
StoryCondition Task(StoryCondition::Kind kind, int task) {
    return StoryCondition{kind, {}, {}, {}, task};
}

// Fields a builder does not set afterwards keep StoryAction's own defaults. Some builders put a
// level path into name, so look at the kind before reading either string.
StoryAction Step(StoryAction::Kind kind, std::string name = {}, std::string level = {}) {
    StoryAction a;
    a.kind = kind;
    a.name = std::move(name);
    a.level = std::move(level);
    return a;
}

} // namespace

// The false puts the row in its block's chain. Of two chain rows on the same trigger in one block,
// the second is not reached even when the first one's conditions fail, so variants of a reaction
// belong in guarded steps of one row or in independent rows.
StoryRow Row(std::vector<std::string> triggers, std::vector<StoryCondition> conditions,
             std::vector<StoryAction> actions) {
    return StoryRow{std::move(triggers), std::move(conditions), std::move(actions), false};
}

// Without conditions nothing can fail, so a matching trigger is enough to run the actions.
StoryRow Row(std::vector<std::string> triggers, std::vector<StoryAction> actions) {
    return Row(std::move(triggers), {}, std::move(actions));
}

// The true takes the row out of the chain: it runs before the chain wherever it stands in the
// block, and it does not keep other rows on the same trigger from running.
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
// The empty level must stay: level and value are both strings, so without it the flag's value
// would be stored as a level and still compile.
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
StoryCondition HintNotErased(const std::string& hint) {
    return Named(StoryCondition::Kind::HintNotErased, {hint});
}
StoryCondition SubjectIs(std::vector<std::string> names) {
    return Named(StoryCondition::Kind::SubjectIs, std::move(names));
}
StoryCondition ObjectVisible(const std::string& object) {
    return Named(StoryCondition::Kind::ObjectVisible, {object});
}
StoryCondition HeldItemIs(std::vector<std::string> items) {
    return Named(StoryCondition::Kind::HeldItemIs, std::move(items));
}
// The names stay empty; the kind alone says what to test.
StoryCondition NoItemHeld() {
    return Named(StoryCondition::Kind::NoItemHeld, {});
}
StoryCondition ObjectExists(const std::string& object) {
    return Named(StoryCondition::Kind::ObjectExists, {object});
}
StoryCondition ObjectHidden(const std::string& object) {
    return Named(StoryCondition::Kind::ObjectHidden, {object});
}
// Named leaves the number at 0, so the alpha is written afterwards. It is a whole number: a
// caller's 0.5 would be cut to 0.
StoryCondition ObjectAlphaIs(const std::string& object, int alpha) {
    StoryCondition c = Named(StoryCondition::Kind::ObjectAlphaIs, {object});
    c.number = alpha;
    return c;
}
StoryCondition ObjectHasAnimation(const std::string& object) {
    return Named(StoryCondition::Kind::ObjectHasAnimation, {object});
}
// The path travels in value, the field that holds a flag's value in FlagIs; ObjectAnimationIs puts
// its animationName there too.
StoryCondition ObjectAnimationIsNot(const std::string& object, const std::string& path) {
    return Named(StoryCondition::Kind::ObjectAnimationIsNot, {object}, {}, path);
}
// DrawAbove(10, 4) gives number 10 and limit 4; swapped arguments would compile as well.
StoryCondition DrawAbove(int n, int limit) {
    StoryCondition c = Task(StoryCondition::Kind::DrawAbove, n);
    c.limit = limit;
    return c;
}
StoryCondition ObjectAnimationIs(const std::string& object, const std::string& animationName) {
    return Named(StoryCondition::Kind::ObjectAnimationIs, {object}, {}, animationName);
}
StoryCondition ObjectShowing(const std::string& object) {
    return Named(StoryCondition::Kind::ObjectShowing, {object});
}

// Object comes first and level second here, the reverse of DisableObject. Both are strings, so a
// swap compiles and names the wrong thing. Hide("key", "a.xml", 0.5f) becomes a DisableObject step
// with name "key", level "a.xml", delay 0.5, now set and fade off.
StoryAction Hide(const std::string& object, const std::string& level, float after) {
    return DisableObject(level, object, false, false, after, true, 0.0f);
}
// The name stays empty, and nameIsSubject marks that the event's subject stands in for it, so one
// row can serve several triggers.
StoryAction HideSubject(const std::string& level) {
    StoryAction a = Hide({}, level);
    a.nameIsSubject = true;
    return a;
}
// Differs from Hide in the fade flag alone; the fade step is 0 in both.
StoryAction FadeOut(const std::string& object, const std::string& level, float after) {
    return DisableObject(level, object, true, false, after, true, 0.0f);
}
// Differs from Hide in passing now as false, and it takes no delay.
StoryAction Forget(const std::string& object, const std::string& level) {
    return DisableObject(level, object, false, false, 0.0f, false, 0.0f);
}
// Show and FadeIn build the same kind with the same fade step of 3; the fade flag and the delay
// tell them apart.
StoryAction Show(const std::string& object, const std::string& level) {
    return EnableObject(level, object, false, true, 0.0f, 3.0f);
}
StoryAction FadeIn(const std::string& object, const std::string& level, float after) {
    return EnableObject(level, object, true, true, after, 3.0f);
}
// The image goes into path and the name stays empty. The render queue uses number, which holds a
// task or text id in other kinds.
StoryAction AddImage(const std::string& image, float x, float y, int renderQueue, const std::string& level) {
    StoryAction a = Step(StoryAction::Kind::AddImage, {}, level);
    a.path = image;
    a.x = x;
    a.y = y;
    a.number = renderQueue;
    return a;
}
// Leaves now at its default; MoveObject starts from this step and sets it.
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
// The same step as EnableZone with 0 seconds, with zone and level in the other order.
StoryAction ZoneOn(const std::string& zone, const std::string& level) {
    return EnableZone(level, zone, 0.0f);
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
// AddTask(12, 7) gives number 12 and before 7; both are plain ints, so the compiler will not
// notice a swap.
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
// CloseCloseUpDialogs starts from this step and replaces the delay, so changing the 1 here affects
// the short form alone.
StoryAction CloseCloseUps() {
    StoryAction a = Step(StoryAction::Kind::CloseCloseUps);
    a.delay = 1.0f;
    return a;
}
StoryAction NextLevel() {
    return Step(StoryAction::Kind::NextLevel);
}
// The target goes into name, while level stays empty; OpenCloseUpDialog does the same.
StoryAction GoTo(const std::string& level, float after) {
    StoryAction a = Step(StoryAction::Kind::GoTo, level);
    a.delay = after;
    return a;
}
// ShowHelpTextById gives this kind with a delay added. ShowHelpText, despite its name, gives a
// different one, HelpTextOfGame.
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
// The length of the block travels in delay. The field called seconds is filled by EnableZone and
// SetZoneEnableDelay.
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
// The fade's step is kept in speed, not in fadeStep, which EnableObject and DisableObject fill.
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
// Since then holds whole actions, guarded steps can nest. A guard that fails skips these steps
// alone, and the action after this one still runs.
StoryAction When(std::vector<StoryCondition> guard, std::vector<StoryAction> then) {
    StoryAction a = Step(StoryAction::Kind::When);
    a.guard = std::move(guard);
    a.then = std::move(then);
    return a;
}

// The alternatives sit in then, the field When uses for its steps, so the kind is what tells a
// choice from a sequence. Their order is kept.
StoryAction FirstOf(std::vector<StoryAction> alternatives) {
    StoryAction a = Step(StoryAction::Kind::FirstOf);
    a.then = std::move(alternatives);
    return a;
}
// An empty guard has no condition that could fail. Steps below builds the very same value, so the
// engine cannot tell the two apart.
StoryAction Otherwise(std::vector<StoryAction> then) {
    return When({}, std::move(then));
}
// Makes one action out of several, for a place that takes a single one, such as an alternative of
// FirstOf. A close-up step that finds no view open ends this group, and the steps after the group
// still run.
StoryAction Steps(std::vector<StoryAction> steps) {
    return When({}, std::move(steps));
}
// The name is looked up when the step runs, so a misspelt one compiles and calls nothing. The
// routine receives the whole action and finds the argument in number.
StoryAction Call(const std::string& routine, int argument) {
    StoryAction a = Step(StoryAction::Kind::Call, routine);
    a.number = argument;
    return a;
}

// The long forms take level before object, while Step wants the object first, so the two change
// places on the way.
StoryAction EnableObject(const std::string& level, const std::string& object, bool fade, bool now, float delay,
                         float fadeStep) {
    StoryAction a = Step(StoryAction::Kind::EnableObject, object, level);
    a.fade = fade;
    a.now = now;
    a.delay = delay;
    a.fadeStep = fadeStep;
    return a;
}
// Bools and floats convert into each other silently, so a misplaced argument still compiles; check
// the order fade, shadow, delay, now, fadeOutStep. The last lands in fadeStep, which EnableObject
// uses for fading in.
StoryAction DisableObject(const std::string& level, const std::string& object, bool fade, bool shadow,
                          float delay, bool now, float fadeOutStep) {
    StoryAction a = Step(StoryAction::Kind::DisableObject, object, level);
    a.fade = fade;
    a.shadow = shadow;
    a.delay = delay;
    a.now = now;
    a.fadeStep = fadeOutStep;
    return a;
}
StoryAction EnableZone(const std::string& level, const std::string& zone, float seconds) {
    StoryAction a = Step(StoryAction::Kind::EnableZone, zone, level);
    a.seconds = seconds;
    return a;
}
StoryAction DisableZone(const std::string& level, const std::string& zone) {
    return ZoneOff(zone, level);
}
StoryAction AddOnGroundItem(const std::string& level, const std::string& object) {
    return OnGround(object, level);
}
// Move fills the shared fields and takes the level last, so the arguments are reordered here
// before now is added.
StoryAction MoveObject(const std::string& level, const std::string& object, float x, float y, bool now,
                       bool animate, float speed, float delay) {
    StoryAction a = Move(object, x, y, animate, speed, delay, level);
    a.now = now;
    return a;
}
StoryAction IncrementFlag(const std::string& flag) {
    return Count(flag);
}
StoryAction RemoveItem(const std::string& item) {
    return Remove(item);
}
// Carries no name, since the item held is known only when the event runs.
StoryAction RemoveHeldItem() {
    return Step(StoryAction::Kind::RemoveHeldItem);
}
StoryAction TakeItem(const std::string& item) {
    return Step(StoryAction::Kind::TakeItem, item);
}
// The inner call picks the one-argument overload, so this does not call itself. That overload
// leaves persist at its default.
StoryAction EraseHint(const std::string& hint, bool persist) {
    StoryAction a = EraseHint(hint);
    a.persist = persist;
    return a;
}
StoryAction ShowHelpTextById(int textId, float delay) {
    StoryAction a = HelpText(textId);
    a.delay = delay;
    return a;
}
StoryAction ShowHelpText(int textId, float delay) {
    StoryAction a = Step(StoryAction::Kind::HelpTextOfGame);
    a.number = textId;
    a.delay = delay;
    return a;
}
// Sound keeps the path in name, whereas StartLevelSound and StopLevelSound keep theirs in path.
StoryAction PlaySound(const std::string& path, bool looped, int volume, bool secondCopy) {
    StoryAction a = Sound(path);
    a.loop = looped;
    a.volume = volume;
    a.secondCopy = secondCopy;
    return a;
}
StoryAction PlaySoundDelayed(const std::string& path, float delay) {
    return SoundAfter(path, delay);
}
StoryAction StartLevelSound(const std::string& path, float delay) {
    StoryAction a = Step(StoryAction::Kind::LevelSound);
    a.path = path;
    a.delay = delay;
    return a;
}
StoryAction StopLevelSound(const std::string& path) {
    StoryAction a = Step(StoryAction::Kind::StopLevelSound);
    a.path = path;
    return a;
}
StoryAction ShowObject(const std::string& object, bool once, bool fullAlpha) {
    StoryAction a = Step(StoryAction::Kind::ShowObject, object);
    a.once = once;
    a.fullAlpha = fullAlpha;
    return a;
}
// Takes over all that ShowObject sets and then replaces the kind, so a field added there reaches
// this step too.
StoryAction ShowObjects(const std::string& object, bool once, bool fullAlpha, float appearDelay) {
    StoryAction a = ShowObject(object, once, fullAlpha);
    a.kind = StoryAction::Kind::ShowObjects;
    a.delay = appearDelay;
    return a;
}
StoryAction HideObjects(const std::string& object, bool fade, float seconds) {
    StoryAction a = Step(StoryAction::Kind::HideObjects, object);
    a.fade = fade;
    a.delay = seconds;
    return a;
}
// Not the same kind as ObjectCellsOnce, which has no loop setting to offer.
StoryAction PlayObjectCellsOnce(const std::string& object, bool loop) {
    StoryAction a = Step(StoryAction::Kind::PlayCellsOnce, object);
    a.loop = loop;
    return a;
}
StoryAction ChangeLevel(const std::string& level, float delay) {
    return GoTo(level, delay);
}
StoryAction DropHeldItem(bool backToToolbar) {
    StoryAction a = Step(StoryAction::Kind::DropHeldItem);
    a.toToolbar = backToToolbar;
    return a;
}
StoryAction TakeItemInHand(const std::string& item) {
    return Step(StoryAction::Kind::TakeItemInHand, item);
}
// Has no action kind of its own: it wraps one object step in an Object action. To put the flight
// among other steps on the same object, use obj::FlyObjectToToolbar in that object's list.
StoryAction FlyObjectToToolbar(const std::string& object, float seconds, bool disableObject, bool takeItem) {
    return Object(object, {obj::FlyObjectToToolbar(seconds, disableObject, takeItem)});
}
StoryAction FlyImageToToolbar(const std::string& image, float x, float y, float seconds, bool disableObject,
                              bool takeItem) {
    StoryAction a = Step(StoryAction::Kind::FlyImageToToolbar);
    a.path = image;
    a.x = x;
    a.y = y;
    a.delay = seconds;
    a.disableObject = disableObject;
    a.takeItem = takeItem;
    return a;
}
// The target comes before the start: 100, 50, 1, 20, 30 gives toX 100, toY 50, a delay of 1, fromX
// 20 and fromY 30.
StoryAction FlyObjectImage(const std::string& object, float toX, float toY, float seconds, float fromX,
                           float fromY) {
    return Object(object, {obj::FlyObjectImage(toX, toY, seconds, fromX, fromY)});
}
StoryAction StartCameraAnimation(const std::string& path) {
    StoryAction a = Step(StoryAction::Kind::CameraAnimation);
    a.path = path;
    return a;
}
// The emitter goes into name here, but into path in obj::StartParticles.
StoryAction StartParticles(float x, float y, const std::string& emitter, bool drawnByOwner) {
    StoryAction a = Step(StoryAction::Kind::Particles, emitter);
    a.x = x;
    a.y = y;
    a.drawnByOwner = drawnByOwner;
    return a;
}
StoryAction OpenCloseUpDialog(const std::string& level, bool flag) {
    StoryAction a = Step(StoryAction::Kind::OpenCloseUp, level);
    a.flag = flag;
    return a;
}
StoryAction TaskNoticeDelay(float seconds) {
    StoryAction a = Step(StoryAction::Kind::TaskNoticeDelay);
    a.delay = seconds;
    return a;
}
StoryAction SetZoneEnableDelay(const std::string& zone, float seconds) {
    StoryAction a = Step(StoryAction::Kind::ZoneEnableDelay, zone);
    a.seconds = seconds;
    return a;
}
StoryAction CloseCloseUpDialogs(float delay) {
    StoryAction a = CloseCloseUps();
    a.delay = delay;
    return a;
}
// The object is looked for on the event's row board; closeup::Object is the counterpart for the
// open close-up.
StoryAction Object(const std::string& object, std::vector<ObjectStep> steps) {
    StoryAction a = Step(StoryAction::Kind::Object, object);
    a.objectSteps = std::move(steps);
    return a;
}

// The zeros merely fill x and y; fromMouse tells this step from one that really names the point 0,
// 0.
StoryAction FlyImageToToolbarFromMouse(const std::string& image, float seconds, bool disableObject, bool takeItem) {
    StoryAction a = FlyImageToToolbar(image, 0.0f, 0.0f, seconds, disableObject, takeItem);
    a.fromMouse = true;
    return a;
}

namespace closeup {

// Like the other close-up steps, it ends its list when no close-up is open, so steps that must run
// either way belong before it or outside that list.
StoryAction PlayUseObject(const std::string& object) {
    return Step(StoryAction::Kind::CloseUpUseObject, object);
}
// hideWhenDone travels in flag, the field OpenCloseUpDialog uses for its own argument.
StoryAction SetObjectAnimation(const std::string& object, const std::string& path, bool looped,
                               bool hideWhenDone) {
    StoryAction a = Step(StoryAction::Kind::CloseUpAnimation, object);
    a.path = path;
    a.loop = looped;
    a.flag = hideWhenDone;
    return a;
}
// Inside this namespace the name hides story::ShowObject, which takes once and fullAlpha and
// leaves fade unset.
StoryAction ShowObject(const std::string& object, bool fade) {
    StoryAction a = Step(StoryAction::Kind::CloseUpShowObject, object);
    a.fade = fade;
    return a;
}
StoryAction StartSkipCountdown() {
    return Step(StoryAction::Kind::CloseUpSkipCountdown);
}
StoryAction ClearMoveRect() {
    return Step(StoryAction::Kind::CloseUpClearMoveRect);
}
StoryAction Close(float delay) {
    StoryAction a = Step(StoryAction::Kind::CloseUpClose);
    a.delay = delay;
    return a;
}
// The story:: prefix reaches the row board's version; the plain name would find this function
// first. Only the kind then differs.
StoryAction Object(const std::string& object, std::vector<ObjectStep> steps) {
    StoryAction a = story::Object(object, std::move(steps));
    a.kind = StoryAction::Kind::CloseUpObject;
    return a;
}

} // namespace closeup

namespace obj {

namespace {

// Does for object steps what Step does for actions: all but the kind keeps its default.
ObjectStep Op(ObjectStep::Kind kind) {
    ObjectStep s;
    s.kind = kind;
    return s;
}

// Serves steps that are not fades as well, with a step of 0 and cancel false. Step and delay are
// neighbouring floats: obj::FadeIn(2, 0.5f, true) gives step 2 and delay 0.5.
ObjectStep Timed(ObjectStep::Kind kind, float step, float delay, bool cancel) {
    ObjectStep s = Op(kind);
    s.step = step;
    s.delay = delay;
    s.cancel = cancel;
    return s;
}

ObjectStep Animated(ObjectStep::Kind kind, const std::string& path, bool looped, bool transformed) {
    ObjectStep s = Op(kind);
    s.path = path;
    s.looped = looped;
    s.transformed = transformed;
    return s;
}

} // namespace

ObjectStep Show() {
    return Op(ObjectStep::Kind::Show);
}
ObjectStep SetAlpha(float alpha) {
    ObjectStep s = Op(ObjectStep::Kind::SetAlpha);
    s.alpha = alpha;
    return s;
}
// The shared cancel field refers to the opposite fade: the fade-out for this step, the fade-in for
// FadeOut.
ObjectStep FadeIn(float step, float delay, bool cancelFadeOut) {
    return Timed(ObjectStep::Kind::FadeIn, step, delay, cancelFadeOut);
}
ObjectStep FadeOut(float step, float delay, bool cancelFadeIn) {
    return Timed(ObjectStep::Kind::FadeOut, step, delay, cancelFadeIn);
}
ObjectStep SetFadeOutAfterFadeIn(bool on, float delay) {
    ObjectStep s = Op(ObjectStep::Kind::SetFadeOutAfterFadeIn);
    s.on = on;
    s.delay = delay;
    return s;
}
ObjectStep SetLooped(bool looped) {
    ObjectStep s = Op(ObjectStep::Kind::SetLooped);
    s.looped = looped;
    return s;
}
// Shares the looped field with SetLooped, so the kind decides which loop is meant.
ObjectStep SetCellLoop(bool loop) {
    ObjectStep s = Op(ObjectStep::Kind::SetCellLoop);
    s.looped = loop;
    return s;
}
ObjectStep SetAppearDelay(float seconds) {
    return Timed(ObjectStep::Kind::SetAppearDelay, 0.0f, seconds, false);
}
ObjectStep SetUpdateDelay(float seconds) {
    return Timed(ObjectStep::Kind::SetUpdateDelay, 0.0f, seconds, false);
}
ObjectStep HideWhenAnimationEnds() {
    return Op(ObjectStep::Kind::HideWhenAnimationEnds);
}
// Sets resume, which SetAnimation and SetNextAnimation leave at its default.
ObjectStep PlayAnimation(const std::string& path, bool looped, bool transformed, bool resume) {
    ObjectStep s = Animated(ObjectStep::Kind::PlayAnimation, path, looped, transformed);
    s.resume = resume;
    return s;
}
ObjectStep SetAnimation(const std::string& path, bool looped, bool transformed) {
    return Animated(ObjectStep::Kind::SetAnimation, path, looped, transformed);
}
ObjectStep SetNextAnimation(const std::string& path, bool looped) {
    return Animated(ObjectStep::Kind::SetNextAnimation, path, looped, false);
}
// AnimationFrame is a separate kind that carries the frame without a loop setting.
ObjectStep SetFrame(float frame, bool looped) {
    ObjectStep s = Op(ObjectStep::Kind::SetFrame);
    s.frame = frame;
    s.looped = looped;
    return s;
}
ObjectStep RemoveAnimation() {
    return Op(ObjectStep::Kind::RemoveAnimation);
}
ObjectStep SetScale(float scale) {
    ObjectStep s = Op(ObjectStep::Kind::SetScale);
    s.scale = scale;
    return s;
}
// Blink(3, 2) and Blink(0, 2) give the same step, with count 2.
ObjectStep Blink(int flag, int count) {
    // The story never blinks with an overlay of its own.
    (void)flag;
    ObjectStep s = Op(ObjectStep::Kind::Blink);
    s.count = count;
    return s;
}
// The kind is FlyToToolbar, and that of FlyObjectImage is FlyImage, so search for those names to
// find where the steps are performed. The flight time is in delay.
ObjectStep FlyObjectToToolbar(float seconds, bool disableObject, bool takeItem) {
    ObjectStep s = Op(ObjectStep::Kind::FlyToToolbar);
    s.delay = seconds;
    s.disableObject = disableObject;
    s.takeItem = takeItem;
    return s;
}
ObjectStep FlyObjectImage(float toX, float toY, float seconds, float fromX, float fromY) {
    ObjectStep s = Op(ObjectStep::Kind::FlyImage);
    s.toX = toX;
    s.toY = toY;
    s.delay = seconds;
    s.fromX = fromX;
    s.fromY = fromY;
    return s;
}
// Starts from the object flight, so both keep the same fields; replacing the kind is what makes it
// an image flight.
ObjectStep FlyImageToToolbar(float seconds, bool disableObject, bool takeItem) {
    ObjectStep s = FlyObjectToToolbar(seconds, disableObject, takeItem);
    s.kind = ObjectStep::Kind::FlyImageToToolbar;
    return s;
}
ObjectStep AnimationFrame(float frame) {
    ObjectStep s = Op(ObjectStep::Kind::AnimationFrame);
    s.frame = frame;
    return s;
}
// The image name goes into path and crossFade into on.
ObjectStep ChangeImage(const std::string& imageName, float delay, bool crossFade) {
    ObjectStep s = Op(ObjectStep::Kind::ChangeImage);
    s.path = imageName;
    s.delay = delay;
    s.on = crossFade;
    return s;
}
ObjectStep QueueImageAfterCells(const std::string& imageName) {
    ObjectStep s = Op(ObjectStep::Kind::QueueImageAfterCells);
    s.path = imageName;
    return s;
}
// The layer is kept in count, the field Blink uses for its repetitions.
ObjectStep SetRenderQueue(int layer) {
    ObjectStep s = Op(ObjectStep::Kind::SetRenderQueue);
    s.count = layer;
    return s;
}
ObjectStep Hide(float delay) {
    return Timed(ObjectStep::Kind::Hide, 0.0f, delay, false);
}
ObjectStep FreezeAnimationPose() {
    return Op(ObjectStep::Kind::FreezeAnimationPose);
}
ObjectStep SetReappearInterval(float seconds, float spread) {
    ObjectStep s = Timed(ObjectStep::Kind::SetReappearInterval, 0.0f, seconds, false);
    s.spread = spread;
    return s;
}
ObjectStep SetFadeInAfterFadeOut(bool on, float delay) {
    ObjectStep s = Op(ObjectStep::Kind::SetFadeInAfterFadeOut);
    s.on = on;
    s.delay = delay;
    return s;
}
// Reuses the flight's target fields and keeps the speed in step: ScaleTo(2, 1, 0.5f, 0) gives toX
// 2, toY 1, step 0.5 and delay 0.
ObjectStep ScaleTo(float scaleX, float scaleY, float speed, float delay) {
    ObjectStep s = Timed(ObjectStep::Kind::ScaleTo, speed, delay, false);
    s.toX = scaleX;
    s.toY = scaleY;
    return s;
}
ObjectStep SetCellStartDelay(float seconds) {
    return Timed(ObjectStep::Kind::SetCellStartDelay, 0.0f, seconds, false);
}
ObjectStep JumpToEnd() {
    return Op(ObjectStep::Kind::JumpToEnd);
}
// Here path holds the name of an object.
ObjectStep HideOnCellsEnd(const std::string& object) {
    ObjectStep s = Op(ObjectStep::Kind::HideOnCellsEnd);
    s.path = object;
    return s;
}
// drawnByOwner travels in on. Unlike the action of the same name, it takes no position.
ObjectStep StartParticles(const std::string& emitter, bool drawnByOwner) {
    ObjectStep s = Op(ObjectStep::Kind::StartParticles);
    s.path = emitter;
    s.on = drawnByOwner;
    return s;
}
// The seconds go into delay, as in BlockInput, but this is an object step and needs an Object
// action around it.
ObjectStep BlockBoardInput(float seconds) {
    return Timed(ObjectStep::Kind::BlockBoardInput, 0.0f, seconds, false);
}

} // namespace obj

} // namespace story

} // namespace Ember
