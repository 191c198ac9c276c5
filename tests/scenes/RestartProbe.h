#pragma once
// A new sitting started at a step of a walkthrough, in the same process and cheaply: the player
// leaves for the main menu (the scene's board is gone, as it is when the program quits), the
// players file is written and read back by the profile manager emptied of its players, and the
// level the saved game stands at is entered as the menu's play button enters it. Once the scene
// has settled it must look as it did before: the same things in sight, each with the same picture,
// place, opened state and strength; the same ways open; the same frame, but for what moves by
// itself (looping animations, cells, particles, creatures on their way); the same bag and tasks.
// The level is then entered once more from the menu, without a restart, and must look the same
// again. A step whose world the profile holds as it held at the last check on that level is passed
// over: what the scene is built from has not changed since.
#include "framework/Rect.h"
#include "game/GameGlobals.h"
#include "game/ProfileManager.h"
#include "game/Vector2.h"
#include "kit/KPicture.h"
#include "media/EmberImage.h"
#include "scene/animation/MeshAnimation.h"
#include "scene/board/BaseBoard.h"
#include "scene/board/DrawableObject.h"
#include "scene/board/TransfertZone.h"
#include "scene/hints/HintHud.h"
#include "scene/particles/MP_Emitter.h"
#include "scenes/WalkBoard.h"
#include "tests/scenes/Walkthrough.h"
#include "tests/support/ImageFixtures.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace scenetest::restart {

// One thing of the scene as a player sees it.
struct ThingSeen {
    std::string name;
    bool shown = false;
    int alpha = 0;
    int x = 0, y = 0;
    const void* picture = nullptr;
    int cell = 0;
    bool opened = false;
    // It moves by itself: its looks and place are no fault of the restart.
    bool moving = false;
    // It comes and goes by itself: nor is whether it shows.
    bool blinking = false;
    // Its box; for a thing that moves or comes and goes, all it draws over as it is drawn now.
    Ember::Rect bounds;
};

struct WaySeen {
    std::string name;
    bool enabled = false;
    Ember::Rect rect;
    bool emitter = false;
};

// The scene, the bag and the tasks at one moment.
struct SceneSeen {
    std::string level;
    std::vector<ThingSeen> things;
    std::vector<WaySeen> ways;
    std::vector<std::string> bag;
    std::vector<int> tasks;
    std::vector<int> completed;
    bool words = false;
    KPicture frame;
};

// What differed, and where.
struct Fault {
    size_t step = 0;
    std::string stepName;
    std::string level;
    // "restart" or "re-entry".
    std::string when;
    // "object", "zone", "bag", "tasks", "frame", "level".
    std::string kind;
    // The object or zone; empty for the bag, tasks and frame.
    std::string name;
    std::string what;
};

inline std::string Describe(const Fault& f) {
    return "step " + std::to_string(f.step) + " (" + f.stepName + "), " + f.level + ", after the " + f.when +
           ": " + f.kind + (f.name.empty() ? std::string() : " " + f.name) + ": " + f.what;
}

inline bool OwnCells(const Ember::CDrawableObject& o) {
    return o.image != nullptr &&
           (o.GetCellWidth() != o.image->GetWidth() || o.GetCellHeight() != o.image->GetHeight());
}

// Where the thing's picture lands as drawn now: its cell scaled and turned about its centre as its
// own motion has it (a pulse draws past its box, a swing past its corners), with the corners of its
// mesh when it draws one, and a pixel more all round for a filtered edge.
inline Ember::Rect DrawnArea(const Ember::CDrawableObject& o) {
    const Ember::CVector2 centre = o.GetDrawPosition(true);
    const Ember::CVector2 scale = o.GetScale();
    const double turn = o.GetTotalAngle() * 3.14159265358979323846 / 180.0;
    const double c = std::fabs(std::cos(turn)), s = std::fabs(std::sin(turn));
    const double w = std::fabs(scale.x) * o.GetCellWidth(), h = std::fabs(scale.y) * o.GetCellHeight();
    double x0 = centre.x - (w * c + h * s) / 2, x1 = centre.x + (w * c + h * s) / 2;
    double y0 = centre.y - (w * s + h * c) / 2, y1 = centre.y + (w * s + h * c) / 2;
    const Ember::Rect box = o.GetBounds();
    x0 = std::min<double>(x0, box.x);
    y0 = std::min<double>(y0, box.y);
    x1 = std::max<double>(x1, box.x + box.width);
    y1 = std::max<double>(y1, box.y + box.height);
    if (const Ember::CMeshAnimation* motion = o.GetAnimation(); motion != nullptr && motion->HasMesh())
        for (int i = 0; i < 3 * motion->GetTriangleCount(); ++i) {
            const auto [vx, vy] = motion->GetVertexPosition(i);
            x0 = std::min<double>(x0, vx);
            y0 = std::min<double>(y0, vy);
            x1 = std::max<double>(x1, vx);
            y1 = std::max<double>(y1, vy);
        }
    const int left = static_cast<int>(std::floor(x0)) - 1, top = static_cast<int>(std::floor(y0)) - 1;
    return Ember::Rect(left, top, static_cast<int>(std::ceil(x1)) + 1 - left,
                       static_cast<int>(std::ceil(y1)) + 1 - top);
}

inline ThingSeen Look(const Ember::CDrawableObject& o) {
    ThingSeen t;
    t.name = o.GetName();
    // An opened picture draws at the strength of its opened look.
    t.alpha = static_cast<int>(std::lround(o.opened ? o.openedAlpha : o.GetAlpha()));
    t.shown = o.IsVisible() && !o.IsDrawnByOwner() && t.alpha >= 8;
    const Ember::CVector2 at = o.GetPosition();
    t.x = static_cast<int>(std::lround(at.x));
    t.y = static_cast<int>(std::lround(at.y));
    t.picture = o.GetCurrentImage();
    t.cell = o.GetCellIndex();
    t.opened = o.IsOpened();
    const Ember::CMeshAnimation* motion = o.GetAnimation();
    t.moving = o.GetEmitter() != nullptr || o.IsMoving() || o.IsRotating() || o.IsCrossFading() ||
               (motion != nullptr && motion->IsLooped() && !motion->IsStill()) ||
               (OwnCells(o) && o.cellLoop && o.looped);
    t.blinking = o.reappearInterval > 0.0f;
    // What moves by itself is left out of the frames wherever it draws, beyond its box too.
    t.bounds = t.moving || t.blinking ? DrawnArea(o) : o.GetBounds();
    return t;
}

inline SceneSeen LookAt(ScriptedGame& g, bool withFrame) {
    SceneSeen seen;
    Ember::CBaseBoard* board = walk::BoardOf(g);
    if (board == nullptr) return seen;
    seen.level = board->GetLevelPath();
    seen.words = !board->GetHelpLineText().empty();
    for (const auto& object : board->GetObjects())
        seen.things.push_back(Look(*object));
    for (const auto& zone : board->GetZones())
        seen.ways.push_back(
            {zone->GetName(), zone->IsEnabled(), zone->GetRect(), zone->GetEmitter() != nullptr});
    if (const Ember::CUserProfile* user = g.GetCurrentUser()) {
        for (const Ember::InventoryItem& item : user->GetItems()) {
            std::string entry = item.name;
            for (const std::string& part : item.haveParts)
                entry += "+" + part;
            seen.bag.push_back(entry);
        }
        seen.tasks = user->GetTasks();
        seen.completed = user->GetTasksCompleted();
    }
    if (withFrame) g.DrawAgain(seen.frame);
    return seen;
}

// Everything the profile holds that a level is built from, as one text.
inline std::string WorldKey(const std::string& level, const Ember::CUserProfile& user) {
    std::ostringstream key;
    key << level << '\n';
    for (const auto& [name, value] : user.GetFlags())
        key << name << '=' << value << ';';
    key << '\n';
    for (const Ember::InventoryItem& item : user.GetItems()) {
        key << item.name;
        for (const std::string& part : item.haveParts)
            key << '+' << part;
        key << ';';
    }
    key << '\n';
    for (int task : user.GetTasks())
        key << task << ';';
    for (int task : user.GetTasksCompleted())
        key << '-' << task << ';';
    key << '\n';
    for (const Ember::DisabledObject& r : user.GetDisabledObjects())
        key << r.level << ':' << r.image << (r.skipFromDraw ? "!" : "") << ';';
    for (const Ember::AddedObject& r : user.GetAddedObjects())
        key << r.level << ':' << r.imageFile << '@' << r.x << ',' << r.y << ';';
    for (const Ember::MovedObject& r : user.GetMovedObjects())
        key << r.level << ':' << r.name << '@' << r.x << ',' << r.y << ';';
    for (const auto* list : {&user.GetOpenedObjects(), &user.GetDisabledZones(), &user.GetEnabledZones(),
                             &user.GetOnGroundItems()}) {
        key << '\n';
        for (const Ember::ObjectRef& r : *list)
            key << r.level << ':' << r.name << ';';
    }
    return key.str();
}

// The pixels of two frames that differ clearly, outside the areas left out.
struct FrameDiff {
    int count = 0;
    Ember::Rect box;
};

inline FrameDiff DiffFrames(const KPicture& a, const KPicture& b, const std::vector<Ember::Rect>& leftOut,
                            int bottom) {
    FrameDiff diff;
    if (a.empty() || b.empty() || a.width != b.width || a.height != b.height) return diff;
    int x0 = a.width, y0 = a.height, x1 = -1, y1 = -1;
    const int height = std::min(bottom, a.height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < a.width; ++x) {
            const uint32_t p = a.pixels[static_cast<size_t>(y) * a.width + x];
            const uint32_t q = b.pixels[static_cast<size_t>(y) * b.width + x];
            if (p == q) continue;
            int most = 0;
            for (int shift : {0, 8, 16})
                most = std::max(most, std::abs(static_cast<int>((p >> shift) & 0xFF) -
                                               static_cast<int>((q >> shift) & 0xFF)));
            if (most < 48) continue;
            if (std::any_of(leftOut.begin(), leftOut.end(),
                            [x, y](const Ember::Rect& r) { return r.Contains(x, y); }))
                continue;
            ++diff.count;
            x0 = std::min(x0, x);
            y0 = std::min(y0, y);
            x1 = std::max(x1, x);
            y1 = std::max(y1, y);
        }
    if (diff.count > 0) diff.box = Ember::Rect(x0, y0, x1 - x0 + 1, y1 - y0 + 1);
    return diff;
}

class RestartProbe {
public:
    // Frames of the scene's own: below them lies the HUD, which follows the mouse.
    static constexpr int kSceneBottom = 640;
    // Pixels that may differ outside what moves by itself (a particle stray, an edge rounded).
    static constexpr int kFramePixelsAllowed = 300;
    // The longest a scene is given to come to rest (ten seconds of updates, a talk with its faces
    // cross-fading); one that never does is looked at as it stands then.
    static constexpr int kMostCalmingFrames = 1000;
    static constexpr int kLeastCalmingFrames = 90;
    // The help line's strip at the top of the screen.
    static constexpr int kHelpLineBottom = 48;

    RestartProbe(std::filesystem::path out, int sample) : mOut(std::move(out)), mSample(sample) {}

    // The walkthrough's hook: true once the step may act.
    bool AtRest(ScriptedGame& g, bool rest) {
        switch (mPhase) {
        case Phase::kIdle:
            if (!rest) {
                mFrames = 0;
                return false;
            }
            // What the last verb set going (a fade, a move, a line of words) plays out first.
            // Sparks of a take or a use play out in about a second and a half.
            if (++mFrames < kLeastCalmingFrames || (mFrames < kMostCalmingFrames && !Still(g))) return false;
            mFrames = 0;
            return !Begin(g);
        case Phase::kToMenu:
        case Phase::kReentryMenu:
            if (g.Menu() == nullptr || ++mFrames < 3) return false;
            mFrames = 0;
            if (mPhase == Phase::kToMenu) {
                Reload(g);
                mPhase = Phase::kEntering;
            } else {
                mPhase = Phase::kReentering;
            }
            g.ChangeLevel(mBefore.level);
            return false;
        case Phase::kEntering:
        case Phase::kReentering:
            if (!Calm(g)) return false;
            Finish(g);
            return false;
        }
        return false;
    }

    std::vector<Fault> faults;
    int restarts = 0;
    int passedOver = 0;
    double seconds = 0.0;

private:
    enum class Phase { kIdle, kToMenu, kEntering, kReentryMenu, kReentering };

    // Starts a restart when the scene is a walk at rest whose world was not checked yet.
    bool Begin(ScriptedGame& g) {
        auto* walk = g.Board<Ember::CWalkBoard>();
        const Ember::CUserProfile* user = g.GetCurrentUser();
        if (walk == nullptr || user == nullptr || walk::CloseUpOf(g) != nullptr || !g.NoDialog())
            return false;
        const std::string key = WorldKey(walk->GetLevelPath(), *user);
        if (!mChecked.insert(key).second) {
            ++passedOver;
            return false;
        }
        // Under the sanitizers one world in `sample` is checked.
        if (mCandidates++ % mSample != 0) return false;
        mStarted = std::chrono::steady_clock::now();
        mStep = g.StepNumber();
        mStepName = g.StepName();
        mBefore = LookAt(g, true);
        ++restarts;
        mPhase = Phase::kToMenu;
        mFrames = 0;
        g.ChangeLevel(Ember::CGameApp::kMainMenuLevel);
        return true;
    }

    // The players file as the program writes it when it quits, read back as a new start reads it.
    void Reload(ScriptedGame& g) {
        Ember::CProfileManager* players = g.GetProfileManager();
        const std::u16string name = players->GetCurrentUserName();
        // A new start shows the toolbar from its first place; the route would then scroll to the
        // items it uses, which is no part of the world kept.
        const int scroll = Ember::gToolbarScroll;
        players->Save(false);
        players->DeleteAllUsers();
        players->Load();
        Ember::gToolbarScroll = scroll;
        if (players->GetCurrentUserName() != name)
            Note("level", "", "the saved players file loses the player");
        const Ember::CUserProfile* user = g.GetCurrentUser();
        if (user != nullptr && !Ember::PathsEqual(user->GetActiveLevel(), mBefore.level))
            Note("level", "", "play goes on at " + user->GetActiveLevel());
    }

    // The entered scene has come to rest: what fades, moves or plays once has done so.
    bool Calm(ScriptedGame& g) {
        ++mFrames;
        if (!g.OnLevel(mBefore.level.c_str()) || !walk::Settled(g)) return mFrames > 1200;
        if (mFrames < 60) return false;
        return mFrames > kMostCalmingFrames || Still(g);
    }

    // Nothing of the scene is on its way: no fade, cross-fade, move, scaling or animation played
    // once, no hint trail flying or leaving its last particles, no way's name fading in or out under
    // the mouse (a board that takes no input takes no hover either), and no words on the help line.
    static bool Still(ScriptedGame& g) {
        Ember::CBaseBoard* board = walk::BoardOf(g);
        if (board == nullptr || !board->GetHelpLineText().empty() || board->IsInputBlocked()) return false;
        for (const auto& zone : board->GetZones()) {
            const auto fading = [](float alpha) { return alpha > 0.0f && alpha < 1.0f; };
            if (fading(zone->textAlpha) || fading(zone->backAlpha)) return false;
        }
        if (const auto* walkBoard = dynamic_cast<const Ember::CWalkBoard*>(board)) {
            if (walkBoard->GetHintController(1) != nullptr || walkBoard->GetHintController(2) != nullptr)
                return false;
            for (int trail : {1, 2}) {
                const MP_Emitter* emitter = walkBoard->GetHintHud().GetTrailEmitter(trail);
                if (emitter != nullptr && emitter->GetState() == 2) return false;
            }
        }
        for (const auto& object : board->GetObjects()) {
            const Ember::CMeshAnimation* motion = object->GetAnimation();
            if (object->IsFadingIn() || object->fadingOut || object->IsCrossFading() ||
                object->pendingImageChange != nullptr ||
                (object->IsMoving() && object->GetEmitter() == nullptr) || object->targetScaleX != -1.0f ||
                object->targetScaleY != -1.0f ||
                (motion != nullptr && !motion->IsLooped() && !motion->IsFinished()))
                return false;
        }
        return true;
    }

    void Finish(ScriptedGame& g) {
        SceneSeen now = LookAt(g, true);
        if (mPhase == Phase::kEntering) {
            Compare(mBefore, now, "restart", g);
            mAfter = std::move(now);
            mPhase = Phase::kReentryMenu;
            mFrames = 0;
            g.ChangeLevel(Ember::CGameApp::kMainMenuLevel);
            return;
        }
        Compare(mAfter, now, "re-entry", g);
        mPhase = Phase::kIdle;
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - mStarted).count();
    }

    void Note(const std::string& kind, const std::string& name, const std::string& what) {
        faults.push_back({mStep, mStepName, mBefore.level, mWhen, kind, name, what});
    }

    static std::string Where(int x, int y) {
        return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
    }

    void Compare(const SceneSeen& a, const SceneSeen& b, const std::string& when, ScriptedGame& g) {
        mWhen = when;
        // Things are matched by name, in list order among those of one name.
        std::map<std::string, std::vector<const ThingSeen*>> before, after;
        for (const ThingSeen& t : a.things)
            before[t.name].push_back(&t);
        for (const ThingSeen& t : b.things)
            after[t.name].push_back(&t);
        std::vector<Ember::Rect> leftOut;
        for (const auto& [name, list] : before) {
            const std::vector<const ThingSeen*>& other = after[name];
            for (size_t i = 0; i < std::max(list.size(), other.size()); ++i) {
                const ThingSeen* p = i < list.size() ? list[i] : nullptr;
                const ThingSeen* q = i < other.size() ? other[i] : nullptr;
                if ((p != nullptr && (p->moving || p->blinking)) ||
                    (q != nullptr && (q->moving || q->blinking))) {
                    if (p != nullptr) leftOut.push_back(p->bounds);
                    if (q != nullptr) leftOut.push_back(q->bounds);
                }
                const bool shownBefore = p != nullptr && p->shown, shownAfter = q != nullptr && q->shown;
                if ((p != nullptr && p->blinking) || (q != nullptr && q->blinking)) continue;
                if (shownBefore != shownAfter) {
                    Note("object", name,
                         shownBefore ? "shown before, not after" : "not shown before, shown after");
                    continue;
                }
                if (!shownBefore) continue;
                if (p->opened != q->opened)
                    Note("object", name,
                         p->opened ? "opened before, shut after" : "shut before, opened after");
                if (p->picture != q->picture) Note("object", name, "another picture");
                if (std::abs(p->alpha - q->alpha) > 24)
                    Note("object", name,
                         "alpha " + std::to_string(p->alpha) + " before, " + std::to_string(q->alpha) +
                             " after");
                if (p->moving || q->moving) continue;
                if (std::abs(p->x - q->x) > 2 || std::abs(p->y - q->y) > 2)
                    Note("object", name,
                         "at " + Where(p->x, p->y) + " before, " + Where(q->x, q->y) + " after");
                else if (p->cell != q->cell)
                    Note("object", name,
                         "cell " + std::to_string(p->cell) + " before, " + std::to_string(q->cell) +
                             " after");
            }
        }
        for (const auto& [name, list] : after)
            if (before.count(name) == 0)
                for (const ThingSeen* q : list)
                    if (q->shown) Note("object", name, "new after");
        std::map<std::string, const WaySeen*> ways;
        for (const WaySeen& w : a.ways)
            ways[w.name] = &w;
        for (const WaySeen& w : b.ways) {
            if (w.emitter && w.enabled) leftOut.push_back(w.rect);
            const auto found = ways.find(w.name);
            if (found == ways.end()) continue;
            if (found->second->emitter && found->second->enabled) leftOut.push_back(found->second->rect);
            if (found->second->enabled != w.enabled)
                Note("zone", w.name,
                     found->second->enabled ? "enabled before, disabled after"
                                            : "disabled before, enabled after");
            else if (w.enabled && !(found->second->rect == w.rect))
                Note("zone", w.name, "its area moved");
        }
        if (a.bag != b.bag)
            Note("bag", "", "the bag holds " + Joined(a.bag) + " before, " + Joined(b.bag) + " after");
        if (a.tasks != b.tasks || a.completed != b.completed)
            Note("tasks", "",
                 "the tasks differ: " + Joined(a.tasks) + " before, " + Joined(b.tasks) + " after");
        // Words still on the help line after the longest wait are left out with their strip.
        if (a.words || b.words) leftOut.push_back(Ember::Rect(0, 0, 1024, kHelpLineBottom));
        const FrameDiff diff = DiffFrames(a.frame, b.frame, leftOut, kSceneBottom);
        if (diff.count > kFramePixelsAllowed) {
            std::string under;
            for (const ThingSeen& t : b.things)
                if (t.shown && Overlaps(t.bounds, diff.box)) under += " " + t.name;
            Note("frame", "",
                 std::to_string(diff.count) + " pixels differ in " + Where(diff.box.x, diff.box.y) + "+" +
                     std::to_string(diff.box.width) + "x" + std::to_string(diff.box.height) +
                     (under.empty() ? std::string() : ", over" + under));
        }
        (void)g;
        if (!faults.empty() && faults.back().step == mStep && faults.back().when == when) Keep(a, b, when);
    }

    static bool Overlaps(const Ember::Rect& r, const Ember::Rect& s) {
        return r.x < s.x + s.width && s.x < r.x + r.width && r.y < s.y + s.height && s.y < r.y + r.height;
    }

    // Both frames of a step that differed, for a person to look at.
    void Keep(const SceneSeen& a, const SceneSeen& b, const std::string& when) {
        char number[16];
        std::snprintf(number, sizeof number, "%03zu", mStep);
        const std::string stem = std::string(number) + "-" + when + "-";
        if (!a.frame.empty())
            std::ofstream(mOut / (stem + "before.png"), std::ios::binary)
                << testsupport::PngBytes(a.frame, false, kit::PngEncoding::kFast);
        if (!b.frame.empty())
            std::ofstream(mOut / (stem + "after.png"), std::ios::binary)
                << testsupport::PngBytes(b.frame, false, kit::PngEncoding::kFast);
    }

    template <class T> static std::string Joined(const std::vector<T>& list) {
        std::ostringstream text;
        text << '[';
        for (size_t i = 0; i < list.size(); ++i)
            text << (i ? " " : "") << list[i];
        text << ']';
        return text.str();
    }

    std::filesystem::path mOut;
    int mSample = 1;
    int mCandidates = 0;
    Phase mPhase = Phase::kIdle;
    int mFrames = 0;
    size_t mStep = 0;
    std::string mStepName;
    std::string mWhen;
    SceneSeen mBefore, mAfter;
    std::set<std::string> mChecked;
    std::chrono::steady_clock::time_point mStarted;
};

} // namespace scenetest::restart
