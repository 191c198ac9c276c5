/*
 * Runs story code against fakes and turns what it does into lines of text that a test compares in
 * order. StoryTest installs its shell, host and story as the globals the game code looks up, and
 * takes them out again at the end. A test acts inside Steps, which empties the log, runs the
 * action and returns the lines. The action reaches the story, which calls RecordingWorld; that
 * writes the line and, for steps later conditions may depend on, passes the call on to
 * LiveStoryWorld. World and story write into the same log, so hint erasures and steps keep their
 * relative order.
 */
#pragma once
// Fixtures of the story tests: a player profile of the test's own behind a board shell, a world
// host with a board and close-ups to point at, and a story world that writes every step into a
// log (levels of the form "data/levels/ep_N/F/F.xml" as F) while the profile steps still change
// the profile, so that conditions and "give" behave as in the game.
#include "framework/StrFormat.h"
#include "game/BoardShell.h"
#include "game/GameGlobals.h"
#include "game/StartupData.h"
#include "game/UserProfile.h"
#include "game/WorldBoard.h"
#include "game/WorldCloseUp.h"
#include "game/WorldHost.h"
#include "scene/board/BoardStory.h"
#include "scene/board/TransfertZone.h"
#include "story/LiveStoryWorld.h"
#include "story/StoryEngine.h"
#include "story/StoryReactions.h"
#include "story/StoryRules.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>
#include <vector>

namespace storytest {

using Log = std::vector<std::string>;

// "%g" drops trailing zeros and keeps six significant digits, so 3.0f reads "3" and 0.1f reads
// "0.1" instead of the longer digits of the widened float.
inline std::string Num(float v) {
    return Ember::StrFormat("%g", v);
}

// "data/levels/ep_1/ship/ship.xml" becomes "ship". A path whose folder and file names differ, or
// whose episode has two digits, does not fit and is returned whole. The episode number is lost, so
// levels of the same name in two episodes read alike in the log.
inline std::string Short(const std::string& level) {
    static const std::regex standard(R"(data/levels/ep_\d/([^/]+)/([^/]+)\.xml)");
    std::smatch m;
    if (std::regex_match(level, m, standard) && m[1] == m[2]) return m[1];
    return level;
}

// A board of a level with the names of the scene objects it has (object steps run on those).
class Board : public Ember::WorldBoard {
public:
    // With the default empty set, RecordingWorld::HasObject answers no for any name on this board,
    // so a test must list the objects its rows need.
    explicit Board(std::string level, std::set<std::string> objects = {})
        : level(std::move(level)), objects(std::move(objects)) {}
    std::string GetLevelPath() const override { return level; }
    int GetBoardType() const override { return 1; }
    std::string level;
    std::set<std::string> objects;
};

// An open close-up view with the names of its scene objects.
class CloseUp : public Ember::WorldCloseUp {
public:
    explicit CloseUp(Log& log, std::set<std::string> objects = {}) : log(log), objects(std::move(objects)) {}
    std::string GetLevelXml() const override { return "closeup.xml"; }
    // Worded differently from the "close-up close" of RecordingWorld::CloseUpClose, so the request
    // and its arrival at the view can be told apart. Nothing is really closed here: the host goes
    // on returning the view.
    void Close(float delay) override { log.push_back("close-up closes after " + Num(delay)); }
    Log& log;
    std::set<std::string> objects;
};

// A zone with nothing but its name, for the entries that take a zone.
class Zone : public Ember::CTransfertZone {
public:
    explicit Zone(const std::string& zoneName) { name = zoneName; }
};

// Hands out whatever the two pointers hold and owns neither. The fixture sets only the board; a
// test that needs a close-up assigns closeUp itself and keeps the object alive while it is used.
class Host : public Ember::WorldHost {
public:
    Ember::WorldBoard* GetCurrentBoard() override { return board; }
    Ember::WorldCloseUp* GetCloseUp() override { return closeUp; }
    Ember::WorldBoard* board = nullptr;
    Ember::WorldCloseUp* closeUp = nullptr;
};

class Shell : public Ember::BoardShell {
public:
    Ember::CUserProfile* GetCurrentUser() override { return user; }
    // Null stands for having no player, which a test may set in the middle of its run.
    Ember::CUserProfile* user = nullptr;
};

// An override that passes its call on writes its line first, so lines caused by the live call come
// after it. Those that do not call LiveStoryWorld end at the log: sounds, level changes, help
// texts and dialogs among them have no further effect. Arguments at their usual value are mostly
// left out of the line, so a changed default here alters what tests expect.
class RecordingWorld : public Ember::LiveStoryWorld {
public:
    explicit RecordingWorld(Log& log) : log(log) {}

    void EnableObject(const std::string& level, const std::string& name, bool fade, bool now, float delay,
                      float fadeStep) override {
        // A delay of 2, a step of 1.5 and now = false give "fade in glow in altar after 2 by 1.5
        // later". The step is written only for a fade and only when it is not 3, so a plain "show"
        // hides whatever step was passed.
        Add((fade ? "fade in " : "show ") + name + " in " + Short(level) + After(delay) +
            (fade && fadeStep != 3.0f ? " by " + Num(fadeStep) : "") + (now ? "" : " later"));
        LiveStoryWorld::EnableObject(level, name, fade, now, delay, fadeStep);
    }
    void DisableObject(const std::string& level, const std::string& name, bool fade, bool shadow, float delay,
                       bool now, float fadeOutStep) override {
        // now = false wins over fade: the line says "forget" in both cases, and whether a fade was
        // asked for cannot be read from it.
        std::string verb = !now ? "forget " : fade ? "fade out " : "hide ";
        Add(verb + name + (shadow ? " with shadow" : "") + " in " + Short(level) + After(delay) +
            (fadeOutStep != 0.0f ? " by " + Num(fadeOutStep) : ""));
        LiveStoryWorld::DisableObject(level, name, fade, shadow, delay, now, fadeOutStep);
    }
    void AddObject(const std::string& level, const std::string& image, float x, float y, int queue) override {
        Add("add " + image + " in " + Short(level) + " at " + Num(x) + " " + Num(y) + " layer " +
            std::to_string(queue));
        LiveStoryWorld::AddObject(level, image, x, y, queue);
    }
    void MoveObject(const std::string& level, const std::string& name, float x, float y, bool now, bool animate,
                    float speed, float delay) override {
        // The speed is written even without animation, as in "move door in ship to 10 20 0"; a
        // lone last number is therefore the speed and not a delay, which would follow "after".
        Add("move " + name + " in " + Short(level) + " to " + Num(x) + " " + Num(y) +
            (animate ? " animated " : " ") + Num(speed) + After(delay) + (now ? "" : " later"));
        LiveStoryWorld::MoveObject(level, name, x, y, now, animate, speed, delay);
    }
    void EnableZone(const std::string& level, const std::string& zone, float seconds) override {
        Add("zone on " + zone + " in " + Short(level) + (seconds != 0.0f ? " unusable for " + Num(seconds) : ""));
        LiveStoryWorld::EnableZone(level, zone, seconds);
    }
    void DisableZone(const std::string& level, const std::string& zone) override {
        Add("zone off " + zone + " in " + Short(level));
        LiveStoryWorld::DisableZone(level, zone);
    }
    void AddOnGroundItem(const std::string& level, const std::string& item) override {
        Add("on ground " + item + " in " + Short(level));
        LiveStoryWorld::AddOnGroundItem(level, item);
    }
    void TakeItem(const std::string& item, Ember::WorldBoard* board) override {
        // The board decides the verb: "take sickle on ship" with one, "give sickle" without. The
        // live call then changes the profile, so conditions checked later see the item.
        Add(board ? "take " + item + On(board) : "give " + item);
        LiveStoryWorld::TakeItem(item, board);
    }
    void RemoveItem(const std::string& item) override {
        Add("remove " + item);
        LiveStoryWorld::RemoveItem(item);
    }
    void SetFlag(const std::string& name, const std::string& value) override {
        Add("set " + name + " = " + value);
        LiveStoryWorld::SetFlag(name, value);
    }
    void IncrementFlag(const std::string& name) override {
        Add("count " + name);
        LiveStoryWorld::IncrementFlag(name);
    }
    void AddTask(int task, int before) override {
        // A negative value means no position was given; 0 would still be written as a task number.
        Add("add task " + std::to_string(task) + (before >= 0 ? " before " + std::to_string(before) : ""));
        LiveStoryWorld::AddTask(task, before);
    }
    void CompleteTask(int task) override {
        Add("complete task " + std::to_string(task));
        LiveStoryWorld::CompleteTask(task);
    }
    // Not passed on, so the hint list and the profile stay as they were and only the line tells of
    // the erasure. "for now" marks one that is not to be remembered.
    void EraseHint(const std::string& hint, bool persist) override {
        Add("erase hint " + hint + (persist ? "" : " for now"));
    }
    void CloseCloseUps(float delay) override { Add("close close-ups after " + Num(delay)); }
    // The volume shows only when it differs from 100: "sound a.ogg looped at 50" against plain
    // "sound a.ogg".
    void PlaySound(const std::string& path, bool looped, int volume, bool secondCopy) override {
        Add("sound " + path + (looped ? " looped" : "") + (volume != 100 ? " at " + std::to_string(volume) : "") +
            (secondCopy ? " with second copy" : ""));
    }

    // Only written, like ChangeLevel below: the host keeps returning the same board, so steps
    // after a level change still run against the old one.
    void GoToNextLevel(Ember::WorldBoard* board) override { Add("next level" + On(board)); }
    void ChangeLevel(Ember::WorldBoard* board, const std::string& level, float delay) override {
        Add("go to " + Short(level) + After(delay) + On(board));
    }
    void ShowHelpTextById(Ember::WorldBoard* board, int id, float delay) override {
        Add("help text " + std::to_string(id) + After(delay) + On(board));
    }
    // Takes the same arguments as ShowHelpTextById, so the wording is what separates the two calls
    // in a log.
    void ShowHelpText(Ember::WorldBoard* board, int id, float delay) override {
        Add("help line game text " + std::to_string(id) + After(delay) + On(board));
    }
    void StartLevelSound(Ember::WorldBoard* board, const std::string& path, float delay) override {
        Add("level sound " + path + After(delay) + On(board));
        LiveStoryWorld::StartLevelSound(board, path, delay);
    }
    void StopLevelSound(Ember::WorldBoard* board, const std::string& path) override {
        Add("stop level sound " + path + On(board));
    }
    void ShowObject(Ember::WorldBoard* board, const std::string& object, bool once, bool fullAlpha) override {
        Add("show object " + object + (once ? " once" : "") + (fullAlpha ? " at full alpha" : "") + On(board));
    }
    void ShowObjects(Ember::WorldBoard* board, const std::string& object, bool once, bool fullAlpha,
                     float appearDelay) override {
        Add("show objects " + object + (once ? " once" : "") + (fullAlpha ? " at full alpha" : "") +
            After(appearDelay) + On(board));
    }
    void HideObjects(Ember::WorldBoard* board, const std::string& object, bool fade, float seconds) override {
        // The seconds are written through After, so a value of 2 reads "hide objects glow after 2
        // on ship" and 0 leaves no trace.
        Add((fade ? "fade out objects " : "hide objects ") + object + After(seconds) + On(board));
    }
    void PlayObjectCellsOnce(Ember::WorldBoard* board, const std::string& object, bool loop) override {
        Add("play cells " + object + (loop ? " looping" : "") + On(board));
    }
    void DropHeldItem(Ember::WorldBoard* board, bool backToToolbar) override {
        // The std::string is needed: a literal and the result of the conditional are both
        // character pointers, which cannot be added.
        Add(std::string("drop held item") + (backToToolbar ? " to toolbar" : "") + On(board));
    }
    void TakeItemInHand(Ember::WorldBoard* board, const std::string& item) override {
        Add("take in hand " + item + On(board));
    }
    void FlyImageToToolbar(Ember::WorldBoard* board, const std::string& image, float x, float y, float seconds,
                           bool disableObject, bool takeItem) override {
        Add("fly image " + image + " from " + Num(x) + " " + Num(y) + " to toolbar" + After(seconds) +
            Flight(disableObject, takeItem) + On(board));
    }
    void StartCameraAnimation(Ember::WorldBoard* board, const std::string& path) override {
        Add("camera " + path + On(board));
    }
    void StartParticles(Ember::WorldBoard* board, float x, float y, const std::string& emitter,
                        bool drawnByOwner) override {
        Add("particles " + emitter + " at " + Num(x) + " " + Num(y) + (drawnByOwner ? " drawn by owner" : "") +
            On(board));
    }
    void OpenCloseUpDialog(Ember::WorldBoard* board, const std::string& level, bool flag) override {
        Add("open close-up " + Short(level) + (flag ? " flagged" : "") + On(board));
    }
    void SetTaskNoticeDelay(Ember::WorldBoard* board, float seconds) override {
        Add("task notice delay " + Num(seconds) + On(board));
    }
    void SetZoneEnableDelay(Ember::WorldBoard* board, const std::string& zone, float seconds) override {
        // Reads "zone to_altar unusable for 2 on ship", while EnableZone with a time reads "zone
        // on to_altar in ship unusable for 2".
        Add("zone " + zone + " unusable for " + Num(seconds) + On(board));
        LiveStoryWorld::SetZoneEnableDelay(board, zone, seconds);
    }
    void ShowFoundItemDialog(Ember::WorldBoard* board, const std::string& item, int id) override {
        Add("found-item dialog " + item + " " + std::to_string(id) + On(board));
    }
    void PlaySoundDelayed(Ember::WorldBoard* board, const std::string& path, float delay) override {
        // With a delay of 0 only the board at the end distinguishes this line from that of
        // PlaySound.
        Add("sound " + path + After(delay) + On(board));
    }
    void BlockInput(Ember::WorldBoard* board, float seconds) override {
        Add("block input " + Num(seconds) + On(board));
    }
    void ObjectFound(Ember::WorldBoard* board, const std::string& object) override {
        Add("count as found " + object + On(board));
    }
    void RevealObject(Ember::WorldBoard* board, const std::string& object) override {
        Add("reveal " + object + On(board));
    }
    void PlaceResult(Ember::WorldBoard* board, const std::string& object,
                     const std::string& replaced) override {
        Add("place " + object + " at " + replaced + On(board));
    }
    void SetObjectAnimation(Ember::WorldBoard* board, const std::string& object, const std::string& path,
                            bool loop) override {
        Add("animate " + object + " " + path + (loop ? " looped" : " once") + On(board));
    }
    void ShowObjectCellsOnce(Ember::WorldBoard* board, const std::string& object) override {
        Add("cells once " + object + On(board));
    }
    void FadeInObject(Ember::WorldBoard* board, const std::string& object, float step, float delay) override {
        Add("object fade in " + object + " by " + Num(step) + After(delay) + On(board));
    }
    void SetStandingPose(Ember::WorldBoard* board, const std::string& object,
                         const std::string& path) override {
        Add("stand " + object + " " + path + On(board));
    }

    // The fakes say which objects they have; a real board or close-up answers for itself.
    bool HasObject(Ember::WorldBoard* board, bool inCloseUp, const std::string& object) override {
        // For a close-up the board argument plays no part; the view comes from the host. A cast of
        // null, or of a view or board that is not one of the fakes, gives null and falls through
        // to the live answer at the end.
        if (inCloseUp) {
            if (auto* fake = dynamic_cast<CloseUp*>(Ember::GetWorldHost().GetCloseUp()))
                return fake->objects.count(object) != 0;
        } else if (auto* fake = dynamic_cast<Board*>(board)) {
            return fake->objects.count(object) != 0;
        }
        return LiveStoryWorld::HasObject(board, inCloseUp, object);
    }
    void PerformObjectStep(Ember::WorldBoard* board, bool inCloseUp, const std::string& object,
                           const Ember::ObjectStep& step) override {
        // The board is named only for its own objects: "glow: Show on ship", but "close-up glow:
        // Show". The line is written before the step runs on the object.
        Add((inCloseUp ? "close-up " : "") + object + ": " + Describe(step) + (inCloseUp ? "" : On(board)));
        LiveStoryWorld::PerformObjectStep(board, inCloseUp, object, step);
    }
    bool IsCloseUpOpen() override {
        // A fake view counts as open for as long as the host points at it. Its Close only logs, so
        // a test that wants it shut must reset Host::closeUp.
        return dynamic_cast<CloseUp*>(Ember::GetWorldHost().GetCloseUp()) || LiveStoryWorld::IsCloseUpOpen();
    }
    void CloseUpPlayUseObject(const std::string& object) override {
        Add("close-up use object " + object);
        LiveStoryWorld::CloseUpPlayUseObject(object);
    }
    void CloseUpSetObjectAnimation(const std::string& object, const std::string& path, bool looped,
                                   bool hideWhenDone) override {
        Add("close-up animate " + object + " " + path + (looped ? " looped" : " once") +
            (hideWhenDone ? " then hide" : ""));
        LiveStoryWorld::CloseUpSetObjectAnimation(object, path, looped, hideWhenDone);
    }
    void CloseUpShowObject(const std::string& object, bool fade) override {
        Add("close-up show " + object + (fade ? " fading in" : ""));
        LiveStoryWorld::CloseUpShowObject(object, fade);
    }
    void CloseUpStartSkipCountdown() override {
        Add("close-up skip countdown");
        LiveStoryWorld::CloseUpStartSkipCountdown();
    }
    void CloseUpClearMoveRect() override {
        Add("close-up clear move rect");
        LiveStoryWorld::CloseUpClearMoveRect();
    }
    void CloseUpClose(float delay) override {
        Add("close-up close" + After(delay));
        LiveStoryWorld::CloseUpClose(delay);
    }
    void RunRoutine(const std::string& name, const std::function<void()>& routine) override {
        // The routine runs at once and in place, so the steps it takes follow its name in the log.
        Add("routine " + name);
        routine();
    }

    // A reference to the owner's log, which must outlive this world.
    Log& log;

private:
    void Add(const std::string& line) { log.push_back(line); }
    static std::string Flight(bool disableObject, bool takeItem) {
        return std::string(disableObject ? " disabling it" : "") + (takeItem ? " taking it" : "");
    }
    static std::string Bool(bool on) { return on ? "true" : "false"; }
    // The operation as the tables write it.
    static std::string Describe(const Ember::ObjectStep& s) {
        using Kind = Ember::ObjectStep::Kind;
        // The kinds share the fields of a step, so a field's meaning depends on the kind: count is
        // the number of blinks for Blink but the queue for SetRenderQueue, and delay is the base
        // interval for SetReappearInterval. Only the fields written in a case can be checked by a
        // test.
        switch (s.kind) {
        case Kind::Show:
            return "Show";
        case Kind::SetAlpha:
            return "SetAlpha(" + Num(s.alpha) + ")";
        case Kind::FadeIn:
            // The order is step, delay, cancel: a step of 0.5 after 2 seconds without cancel reads
            // "FadeIn(0.5, 2, false)".
            return "FadeIn(" + Num(s.step) + ", " + Num(s.delay) + ", " + Bool(s.cancel) + ")";
        case Kind::FadeOut:
            return "FadeOut(" + Num(s.step) + ", " + Num(s.delay) + ", " + Bool(s.cancel) + ")";
        case Kind::SetFadeOutAfterFadeIn:
            return "SetFadeOutAfterFadeIn(" + Bool(s.on) + ", " + Num(s.delay) + ")";
        case Kind::SetLooped:
            return "SetLooped(" + Bool(s.looped) + ")";
        case Kind::SetCellLoop:
            return "SetCellLoop(" + Bool(s.looped) + ")";
        case Kind::SetAppearDelay:
            return "SetAppearDelay(" + Num(s.delay) + ")";
        case Kind::SetUpdateDelay:
            return "SetUpdateDelay(" + Num(s.delay) + ")";
        case Kind::HideWhenAnimationEnds:
            return "HideWhenAnimationEnds";
        case Kind::PlayAnimation:
            return "PlayAnimation(" + s.path + ", " + Bool(s.looped) + ", " + Bool(s.transformed) + ", " +
                   Bool(s.resume) + ")";
        case Kind::SetAnimation:
            // Unlike PlayAnimation this leaves out resume, so a step that sets it looks the same
            // in the log.
            return "SetAnimation(" + s.path + ", " + Bool(s.looped) + ", " + Bool(s.transformed) + ")";
        case Kind::SetNextAnimation:
            return "SetNextAnimation(" + s.path + ", " + Bool(s.looped) + ")";
        case Kind::SetFrame:
            // The marker for the last frame is written as a word, so expected lines do not depend
            // on its numeric value.
            return "SetFrame(" +
                   (s.frame == Ember::ObjectStep::kLastFrame ? std::string("last") : Num(s.frame)) + ", " +
                   Bool(s.looped) + ")";
        case Kind::RemoveAnimation:
            return "RemoveAnimation";
        case Kind::SetScale:
            return "SetScale(" + Num(s.scale) + ")";
        case Kind::Blink:
            return "Blink(" + std::to_string(s.count) + ")";
        case Kind::FlyToToolbar:
            // The word in the log differs from the kind's name here and for FlyImage below;
            // expected lines need the longer form.
            return "FlyObjectToToolbar(" + Num(s.delay) + ", " + Bool(s.disableObject) + ", " +
                   Bool(s.takeItem) + ")";
        case Kind::FlyImage:
            // The target comes first, then the delay, then the starting point: flying from 1, 2 to
            // 30, 40 after 0.5 reads "FlyObjectImage(30, 40, 0.5, 1, 2)".
            return "FlyObjectImage(" + Num(s.toX) + ", " + Num(s.toY) + ", " + Num(s.delay) + ", " + Num(s.fromX) +
                   ", " + Num(s.fromY) + ")";
        case Kind::FlyImageToToolbar:
            return "FlyImageToToolbar(" + Num(s.delay) + ", " + Bool(s.disableObject) + ", " + Bool(s.takeItem) +
                   ")";
        case Kind::AnimationFrame:
            return s.frame == Ember::ObjectStep::kLastFrame ? "AnimationFrame(last)"
                                                            : "AnimationFrame(" + Num(s.frame) + ")";
        case Kind::ChangeImage:
            return "ChangeImage(" + s.path + ", " + Num(s.delay) + ", " + Bool(s.on) + ")";
        case Kind::QueueImageAfterCells:
            return "QueueImageAfterCells(" + s.path + ")";
        case Kind::SetRenderQueue:
            return "SetRenderQueue(" + std::to_string(s.count) + ")";
        case Kind::Hide:
            return "Hide(" + Num(s.delay) + ")";
        case Kind::FreezeAnimationPose:
            return "FreezeAnimationPose";
        case Kind::SetReappearInterval:
            // The two parts stay apart, "5 + random 3", and no number is drawn, so the line is the
            // same on each run.
            return "SetReappearInterval(" + Num(s.delay) + " + random " + Num(s.spread) + ")";
        case Kind::SetFadeInAfterFadeOut:
            return "SetFadeInAfterFadeOut(" + Bool(s.on) + ", " + Num(s.delay) + ")";
        case Kind::ScaleTo:
            return "ScaleTo(" + Num(s.toX) + ", " + Num(s.toY) + ", " + Num(s.step) + ", " + Num(s.delay) + ")";
        case Kind::SetCellStartDelay:
            return "SetCellStartDelay(" + Num(s.delay) + ")";
        case Kind::JumpToEnd:
            return "JumpToEnd";
        case Kind::HideOnCellsEnd:
            return "HideOnCellsEnd(" + s.path + ")";
        case Kind::StartParticles:
            return "StartParticles(" + s.path + ", " + Bool(s.on) + ")";
        case Kind::BlockBoardInput:
            return "BlockBoardInput(" + Num(s.delay) + ")";
        }
        // Reached by a kind with no case above. The step keeps its place in the log as "?", so a
        // new kind needs a case before tests can tell what it did.
        return "?";
    }
    // Zero adds nothing, so "after 0" does not appear in lines built with this; CloseCloseUps and
    // the fake close-up write their delay without it.
    static std::string After(float delay) { return delay != 0.0f ? " after " + Num(delay) : ""; }
    // A missing board is spelled out as "on none", so a call that lost its board differs from one
    // that never takes any.
    static std::string On(Ember::WorldBoard* board) {
        return board ? " on " + Short(board->GetLevelPath()) : " on none";
    }
};

// The story with the prologues' hint erasures written into the same log.
class RecordingStory : public Ember::StoryReactions {
public:
    RecordingStory(Log& log, Ember::StoryWorld* world) : StoryReactions(world), log(log) {}
    Log& log;

protected:
    // None of the three calls the base class, so the profile and the hint list are untouched. The
    // line holds the item or zone as given, not the name of the hint it would lead to.
    void EraseTakeHint(const std::string& item) override { log.push_back("take hint " + item); }
    void EraseUseHint(const std::string& item) override { log.push_back("use hint " + item); }
    void EraseClickHint(const std::string& zone) override { log.push_back("click hint " + zone); }
};

// A player, a board on screen, the recording world and the story installed; no episode.
class StoryTest : public ::testing::Test {
protected:
    StoryTest()
        : profile(nullptr, u"player"), world(log), story(log, &world),
          screen("data/levels/ep_1/ship/ship.xml") {
        // The startup data and the current episode are globals shared by the tests of one process,
        // so they are reset here and again in the destructor.
        Ember::ResetStartupData();
        shell.user = &profile;
        host.board = &screen;
        Ember::SetBoardShell(&shell);
        Ember::SetWorldHost(&host);
        Ember::SetBoardStory(&story);
        Ember::gCurrentEpisode.clear();
        Ember::gWrongClickCount = 0;
    }
    ~StoryTest() override {
        // The globals point at members of this fixture; the destructor body runs before those
        // members are destroyed, so they are cleared in time.
        Ember::SetBoardStory(nullptr);
        Ember::SetWorldHost(nullptr);
        Ember::SetBoardShell(nullptr);
        Ember::gCurrentEpisode.clear();
        Ember::ResetStartupData();
    }

    // Records the items as found (and held, where the catalogue makes an item of them) without
    // the story reacting.
    void AlreadyFound(const std::vector<std::string>& items) {
        // With no story installed, taking an item only changes the profile. The story must be put
        // back, or the actions tested afterwards would go unseen.
        Ember::SetBoardStory(nullptr);
        for (const std::string& item : items)
            shell.user->TakeItem(item, nullptr);
        Ember::SetBoardStory(&story);
    }
    // An item of the catalogue made of those parts.
    static void Catalogue(const std::string& item, std::vector<std::string> parts) {
        // Replaces an entry of the same name and leaves the other fields at their defaults. Call
        // it before taking the item or its parts, since the catalogue is consulted when they are
        // taken.
        Ember::InventoryItem entry;
        entry.name = item;
        entry.needParts = std::move(parts);
        Ember::gItemCatalogue[item] = entry;
    }
    // The steps the story takes while `what` runs.
    template <class F> Log Steps(F what) {
        // Clearing first drops lines left by the preparation. The log is returned as a copy, so a
        // later Steps does not alter an earlier result.
        log.clear();
        what();
        return log;
    }
    // The steps a table takes for the name, with `board` as the row's board and the one going
    // on to its next level.
    Log Run(const Ember::StoryTable& table, const std::string& subject, Ember::StoryMatch match,
            Ember::WorldBoard* board) {
        // The engine works on the recording world directly and bypasses the story, so no prologue
        // runs and no "take hint" line can come from one.
        Ember::StoryEngine engine(world);
        return Steps([&] { engine.Run(table, Ember::StoryEvent{subject, match, board, board, &screen, {}}); });
    }
    // The steps of taking the item in the episode, without the prologue's hint erasure.
    Log Take(const std::string& episode, const std::string& item, Ember::WorldBoard* on) {
        Ember::gCurrentEpisode = episode;
        // Goes through the player's own TakeItem, so the item enters the profile and the story
        // hears of it the way it does in the game. The episode set above stays current afterwards.
        Log steps = Steps([&] { shell.user->TakeItem(item, on); });
        // rfind with position 0 is a test for the beginning of the line only: "take hint sickle"
        // goes, while "take sickle on ship" and "erase hint ..." stay.
        std::erase_if(steps, [](const std::string& line) { return line.rfind("take hint ", 0) == 0; });
        return steps;
    }

    // Members are built in the order of declaration: the log comes before the world and the story
    // that refer to it, and the world before the story that receives its address. They are
    // destroyed in reverse, so no reference outlives its target.
    Log log;
    Ember::CUserProfile profile;
    RecordingWorld world;
    RecordingStory story;
    Board screen;
    Shell shell;
    Host host;
};

} // namespace storytest
