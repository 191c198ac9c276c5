#pragma once
// Whether the world a player sees follows what was just done, looked at after every step of an
// episode's walkthrough as it settles: a thing taken is no longer drawn where it lay, nor in the
// other view of the same spot (the close-up a scene's zone opens, or the scene behind a close-up);
// a thing drawn in the scene and in its close-up is drawn, or not, in both alike, and never open in
// one while shut in the other; a zone that is on lies over something drawn.
//
// What counts as the same thing comes from the episode's description, which the generated levels
// are written from: the object of the same name, or of the same label (the words its picture is
// drawn for, "AXE" in the scene and in the chest's close-up), lying in the spot the close-up's zone
// covers. What is on screen is read from the board and the open close-up; a level not on screen is
// read from the saved world (what the profile holds disabled), as the board builds it on entry.
#include "framework/Rect.h"
#include "game/GameGlobals.h"
#include "game/GameUtil.h"
#include "game/UserProfile.h"
#include "game/WorldRecords.h"
#include "scene/board/BaseBoard.h"
#include "scene/board/DrawableObject.h"
#include "scene/board/ObjectZone.h"
#include "scene/board/TransfertZone.h"
#include "scenes/CloseUpDialog.h"
#include "scenes/HOBoard.h"
#include "scenes/SceneCloseUp.h"
#include "scenes/WalkBoard.h"
#include "tests/scenes/ScriptedGame.h"
#include "tools/content/EpisodeDescription.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace scenetest::state {

namespace desc = contentgen::episodes;

// What a step found wrong, named so that the same fault seen at many steps is one fault.
struct Fault {
    std::string kind;    // "taken-still-drawn", "views-differ", "states-differ", "zone-over-nothing"
    std::string level;   // the level (or close-up) it is seen on, short
    std::string subject; // the object or zone
    std::string detail;
    size_t firstStep = 0;
    std::string firstStepName;
    int steps = 0; // at how many steps it was seen
    std::string Key() const { return kind + " " + level + " " + subject; }
};

// A level path shortened to what tells it apart: "ep_1/troy_day" or "ep_1/troy_day/increase_dialog".
inline std::string Short(const std::string& path) {
    std::string s = path;
    if (s.rfind("data/levels/", 0) == 0) s = s.substr(12);
    const size_t slash = s.rfind('/');
    return slash != std::string::npos ? s.substr(0, slash) : s;
}

inline std::vector<std::string> Words(const std::string& label) {
    std::vector<std::string> words;
    std::string word;
    for (char c : label + " ") {
        if (std::isalnum(static_cast<unsigned char>(c)) || c == '\'') {
            word += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        } else if (!word.empty()) {
            words.push_back(word);
            word.clear();
        }
    }
    return words;
}

// The words a label gives a thing's state with, in sets of contraries: a thing drawn "OPEN" in one
// view and "LOCKED" in the other, or "BROKEN" and "MENDED".
inline const std::vector<std::pair<std::set<std::string>, std::set<std::string>>>& Contraries() {
    static const std::vector<std::pair<std::set<std::string>, std::set<std::string>>> contraries = {
        {{"OPEN", "OPENED"}, {"LOCKED", "SHUT", "CLOSED"}},
        {{"BROKEN", "CRACKED", "HOLED", "TORN"}, {"MENDED", "WHOLE", "REPAIRED", "FIXED"}},
        {{"EMPTY"}, {"FULL", "FILLED"}},
        {{"BURNING", "LIT"}, {"COLD", "UNLIT", "DRY"}},
        {{"STANDING"}, {"CUT", "FELLED"}},
    };
    return contraries;
}

// The words of a label that name what it is, not how it stands.
inline std::set<std::string> Nouns(const std::string& label) {
    static const std::set<std::string> small = {"A",  "AN",   "THE", "OF", "IN",
                                                "ON", "WITH", "AND", "TO", "FOR"};
    std::set<std::string> nouns;
    for (const std::string& w : Words(label)) {
        bool state = small.count(w) != 0 || std::isdigit(static_cast<unsigned char>(w[0])) != 0;
        for (const auto& [one, other] : Contraries())
            state |= one.count(w) != 0 || other.count(w) != 0;
        if (!state) nouns.insert(w);
    }
    return nouns;
}
inline bool ShareANoun(const std::string& a, const std::string& b) {
    const std::set<std::string> na = Nouns(a), nb = Nouns(b);
    return std::any_of(na.begin(), na.end(), [&](const std::string& w) { return nb.count(w) != 0; });
}

// The two labels give contrary states: open against shut whatever the parts are called (a chest
// drawn open, its lid drawn locked), the others of a thing both name.
inline bool Contrary(const std::string& a, const std::string& b) {
    const std::vector<std::string> wa = Words(a), wb = Words(b);
    auto has = [](const std::vector<std::string>& words, const std::set<std::string>& set) {
        return std::any_of(words.begin(), words.end(),
                           [&](const std::string& w) { return set.count(w) != 0; });
    };
    for (size_t i = 0; i < Contraries().size(); ++i) {
        const auto& [one, other] = Contraries()[i];
        if (!((has(wa, one) && has(wb, other)) || (has(wa, other) && has(wb, one)))) continue;
        if (i == 0 || ShareANoun(a, b)) return true;
    }
    return false;
}

inline int Area(const Ember::Rect& r) {
    return std::max(0, r.width) * std::max(0, r.height);
}
inline int Overlap(const Ember::Rect& a, const Ember::Rect& b) {
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return x1 > x0 && y1 > y0 ? (x1 - x0) * (y1 - y0) : 0;
}
// The two lie on each other: a quarter of the smaller at least.
inline bool OnEachOther(const Ember::Rect& a, const Ember::Rect& b) {
    const int least = std::min(Area(a), Area(b));
    return least > 0 && Overlap(a, b) * 4 >= least;
}
inline Ember::Rect RectOf(const desc::Box& b) {
    return Ember::Rect(b.x, b.y, b.w, b.h);
}

// One spot seen twice: a scene's zone and the close-up it opens, with the things of the one that
// are the things of the other.
struct Spot {
    const desc::Level* scene = nullptr;
    const desc::Zone* opener = nullptr;
    const desc::Level* closeUp = nullptr;
    // The scene's things lying in the zone's area, and the close-up's things.
    std::vector<const desc::Object*> sceneThings, closeThings;
    std::vector<std::pair<const desc::Object*, const desc::Object*>> pairs;
};

// What the description tells of an episode.
struct Model {
    std::vector<Spot> spots;
    std::map<std::string, const desc::Level*> levels; // by path
    // The episode's own items (their names and their parts): what a take can give.
    std::set<std::string> items;

    static bool Transient(const desc::Object& o) { return o.start == desc::Start::HiddenAtStart; }

    explicit Model(const desc::Episode& e) {
        for (const desc::Level& l : e.levels)
            levels[l.path] = &l;
        for (const desc::Item& item : e.items) {
            items.insert(item.name);
            items.insert(item.parts.begin(), item.parts.end());
        }
        for (const desc::Level& scene : e.levels) {
            if (scene.kind != desc::LevelKind::Walking && scene.kind != desc::LevelKind::HiddenObject)
                continue;
            for (const desc::Zone& zone : scene.zones) {
                const auto target = levels.find(zone.target);
                if (target == levels.end()) continue;
                const desc::Level& closeUp = *target->second;
                if (closeUp.kind != desc::LevelKind::CloseUp && closeUp.kind != desc::LevelKind::Chest)
                    continue;
                Spot spot{&scene, &zone, &closeUp, {}, {}, {}};
                for (const desc::Object& o : scene.objects)
                    if (!Transient(o) && OnEachOther(RectOf(o.box), RectOf(zone.box)) &&
                        Overlap(RectOf(o.box), RectOf(zone.box)) * 2 >= Area(RectOf(o.box)))
                        spot.sceneThings.push_back(&o);
                for (const desc::Object& o : closeUp.objects)
                    if (!Transient(o)) spot.closeThings.push_back(&o);
                for (const desc::Object* s : spot.sceneThings)
                    for (const desc::Object* c : spot.closeThings) {
                        const bool sameName = s->name == c->name;
                        const bool sameLabel = !s->label.empty() && Words(s->label) == Words(c->label);
                        if (sameName || sameLabel) spot.pairs.emplace_back(s, c);
                    }
                spots.push_back(std::move(spot));
            }
        }
    }
};

inline const Model& ModelOf(int episode) {
    static std::map<int, std::unique_ptr<Model>> models;
    auto& model = models[episode];
    if (!model)
        for (const desc::Episode* e : desc::Episodes())
            if (e->number == episode) model = std::make_unique<Model>(*e);
    if (!model) model = std::make_unique<Model>(desc::Episode{});
    return *model;
}

// How a thing stands now: drawn, not drawn, or on its way from one to the other (not judged).
enum class Drawn { kYes, kNo, kUnsure };

// Looks at the world after each step of one episode's walkthrough and gathers what disagrees.
class StateWatch {
public:
    explicit StateWatch(int episode) : mModel(ModelOf(episode)) {}

    // The step just arrived; the scene is read only when it rests.
    void AtStep(ScriptedGame& g, const std::string& stepName) {
        const auto started = std::chrono::steady_clock::now();
        Look(g, g.StepNumber() - 1, stepName);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    }

    const std::vector<Fault>& Faults() const { return mFaults; }
    int stepsLooked = 0;
    double seconds = 0;

private:
    struct Here {
        Ember::CBaseBoard* board = nullptr;
        Ember::CCloseUpDialog* closeUp = nullptr;
        std::string level, closeUpLevel;
        Ember::CUserProfile* user = nullptr;
    };

    static bool Resting(ScriptedGame& g, Here& here) {
        auto* board = g.Board<Ember::CBaseBoard>();
        if (board == nullptr || (dynamic_cast<Ember::CWalkBoard*>(board) == nullptr &&
                                 dynamic_cast<Ember::CHOBoard*>(board) == nullptr))
            return false;
        if (!g.IsScreenFaderIdle() || board->IsLevelChangePending() || board->IsInputBlocked() ||
            board->CountFlyingItems() != 0 || g.GetCurrentUser() == nullptr)
            return false;
        Ember::CCloseUpDialog* closeUp = nullptr;
        for (int id : {Ember::CBaseBoard::kCloseUpDialog, Ember::CBaseBoard::kChestDialog,
                       Ember::CBaseBoard::kRoundTableDialog})
            if (closeUp == nullptr) closeUp = g.Open<Ember::CCloseUpDialog>(id);
        if (closeUp != nullptr && (!closeUp->IsFullyOpen() || closeUp->IsClosing())) return false;
        if (auto* scene = dynamic_cast<Ember::CSceneCloseUp*>(closeUp);
            scene != nullptr && scene->IsPuzzleActive())
            return false;
        if (g.GetWidgetManager()->GetDialogCount() != (closeUp != nullptr ? 1 : 0)) return false;
        here.board = board;
        here.closeUp = closeUp;
        here.level = board->GetLevelPath();
        here.closeUpLevel = closeUp != nullptr ? closeUp->GetLevelXml() : std::string();
        here.user = g.GetCurrentUser();
        return true;
    }

    static Drawn Live(const Ember::CDrawableObject* o) {
        if (o == nullptr) return Drawn::kUnsure;
        if (o->IsFadingIn() || o->fadingOut || o->IsMoving() || o->IsCrossFading()) return Drawn::kUnsure;
        return o->IsVisible() && o->GetAlpha() > 0.0f ? Drawn::kYes : Drawn::kNo;
    }

    // The live object when its level is on screen, else null with `onScreen` false.
    static const Ember::CDrawableObject* LiveObject(const Here& here, const std::string& level,
                                                    const std::string& name, bool& onScreen) {
        onScreen = false;
        if (here.closeUp != nullptr && Ember::PathsEqual(here.closeUpLevel, level)) {
            onScreen = true;
            return here.closeUp->FindObject(name);
        }
        if (Ember::PathsEqual(here.level, level)) {
            onScreen = true;
            return here.board->FindObject(name);
        }
        return nullptr;
    }

    static Drawn StateOf(const Here& here, const desc::Level& level, const desc::Object& o, bool& onScreen) {
        const Ember::CDrawableObject* live = LiveObject(here, level.path, o.name, onScreen);
        if (onScreen) return Live(live);
        if (Model::Transient(o)) return Drawn::kNo;
        return here.user->IsObjectDisabled(level.path, o.name) ? Drawn::kNo : Drawn::kYes;
    }

    void Note(std::string kind, std::string level, std::string subject, std::string detail, size_t step,
              const std::string& stepName) {
        Fault fault;
        fault.kind = std::move(kind);
        fault.level = std::move(level);
        fault.subject = std::move(subject);
        fault.detail = std::move(detail);
        const std::string key = fault.Key();
        if (mSeenThisStep.count(key) != 0) return;
        mSeenThisStep.insert(key);
        const auto known = mIndex.find(key);
        if (known != mIndex.end()) {
            ++mFaults[known->second].steps;
            return;
        }
        fault.firstStep = step;
        fault.firstStepName = stepName;
        fault.steps = 1;
        mIndex[key] = mFaults.size();
        mFaults.push_back(std::move(fault));
    }

    static const char* Word(Drawn d) { return d == Drawn::kYes ? "drawn" : "not drawn"; }

    void Look(ScriptedGame& g, size_t step, const std::string& stepName) {
        Here here;
        if (!Resting(g, here)) return;
        ++stepsLooked;
        mSeenThisStep.clear();
        LookAtTakenThings(here, step, stepName);
        LookAtSpots(here, step, stepName);
        LookAtZones(here, step, stepName);
        LookAtOneView(here, here.level, step, stepName);
        if (here.closeUp != nullptr) LookAtOneView(here, here.closeUpLevel, step, stepName);
    }

    // The one is drawn over the whole of the other (a burning torch over the dry one it was).
    static bool Hides(const desc::Object& top, const desc::Object& under) {
        const Ember::Rect t = RectOf(top.box), u = RectOf(under.box);
        return top.layer > under.layer && Overlap(t, u) == Area(u);
    }

    // Two things drawn on each other in one view never give it contrary states (a shut hatch drawn
    // under the open hold).
    void LookAtOneView(const Here& here, const std::string& path, size_t step, const std::string& stepName) {
        const auto found = mModel.levels.find(path);
        if (found == mModel.levels.end()) return;
        const desc::Level& level = *found->second;
        std::vector<const desc::Object*> drawn;
        for (const desc::Object& o : level.objects) {
            bool live = false;
            if (!Model::Transient(o) && !o.label.empty() && StateOf(here, level, o, live) == Drawn::kYes)
                drawn.push_back(&o);
        }
        for (size_t i = 0; i < drawn.size(); ++i)
            for (size_t j = i + 1; j < drawn.size(); ++j)
                if (OnEachOther(RectOf(drawn[i]->box), RectOf(drawn[j]->box)) &&
                    Contrary(drawn[i]->label, drawn[j]->label) && !Hides(*drawn[i], *drawn[j]) &&
                    !Hides(*drawn[j], *drawn[i]))
                    Note("states-differ", Short(path), drawn[i]->name + " / " + drawn[j]->name,
                         "draws \"" + drawn[i]->label + "\" and \"" + drawn[j]->label + "\" on each other",
                         step, stepName);
    }

    // Every thing the player has taken is drawn nowhere it lay (unless the story laid it down again
    // and it is not in the bag), nor is a thing of its label lying on it, nor its counterpart in the
    // other view of its spot.
    void LookAtTakenThings(const Here& here, size_t step, const std::string& stepName) {
        const Ember::CUserProfile& user = *here.user;
        for (const auto& entry : mModel.levels) {
            const std::string& path = entry.first;
            const auto& level = entry.second;
            if (level->kind == desc::LevelKind::HiddenObject || level->kind == desc::LevelKind::CutScene)
                continue;
            for (const desc::Object& taken : level->objects) {
                if (!taken.item || !user.WasItemFound(taken.name)) continue;
                const bool laidAgain =
                    std::any_of(user.GetOnGroundItems().begin(), user.GetOnGroundItems().end(),
                                [&](const Ember::ObjectRef& r) {
                                    return r.name == taken.name && Ember::PathsEqual(r.level, path);
                                });
                const bool held = Held(user, taken.name);
                if (laidAgain && !held) continue;
                bool onScreen = false;
                const Drawn drawn = StateOf(here, *level, taken, onScreen);
                if (onScreen && drawn == Drawn::kYes)
                    Note("taken-still-drawn", Short(path), taken.name,
                         held ? "in the bag and still drawn where it lay"
                              : "taken and still drawn where it lay",
                         step, stepName);
                // What else of its label lies where it lay.
                for (const desc::Object& other : level->objects) {
                    if (&other == &taken || other.item || Model::Transient(other) || other.label.empty() ||
                        !ShareANoun(other.label, taken.label) ||
                        !OnEachOther(RectOf(other.box), RectOf(taken.box)))
                        continue;
                    bool live = false;
                    if (StateOf(here, *level, other, live) == Drawn::kYes && live)
                        Note("taken-still-drawn", Short(path), other.name,
                             "draws the taken " + taken.name + " (\"" + taken.label + "\") where it lay",
                             step, stepName);
                }
                // Its counterpart in the other view.
                for (const Spot& spot : mModel.spots)
                    for (const auto& [s, c] : spot.pairs) {
                        const bool fromCloseUp = c == &taken && spot.closeUp == level;
                        const bool fromScene = s == &taken && spot.scene == level;
                        if (!fromCloseUp && !fromScene) continue;
                        const desc::Level& otherLevel = fromCloseUp ? *spot.scene : *spot.closeUp;
                        const desc::Object& counterpart = fromCloseUp ? *s : *c;
                        if (counterpart.item && !user.WasItemFound(counterpart.name)) continue;
                        bool live = false;
                        if (StateOf(here, otherLevel, counterpart, live) == Drawn::kYes && live)
                            Note("taken-still-drawn", Short(otherLevel.path), counterpart.name,
                                 "draws " + taken.name + ", taken in " + Short(path), step, stepName);
                    }
            }
        }
    }

    static bool Held(const Ember::CUserProfile& user, const std::string& name) {
        for (const Ember::InventoryItem& item : user.GetItems())
            if (item.name == name ||
                std::find(item.haveParts.begin(), item.haveParts.end(), name) != item.haveParts.end())
                return true;
        return false;
    }

    // A scene's spot and its close-up, where either is on screen: each pair drawn alike, and nothing
    // drawn open in one while the other draws it shut.
    void LookAtSpots(const Here& here, size_t step, const std::string& stepName) {
        for (const Spot& spot : mModel.spots) {
            const bool sceneOn = Ember::PathsEqual(here.level, spot.scene->path);
            const bool closeOn =
                here.closeUp != nullptr && Ember::PathsEqual(here.closeUpLevel, spot.closeUp->path);
            if (!sceneOn && !closeOn) continue;
            // A close-up its zone no longer opens is never seen again: what it keeps does not count.
            if (!closeOn) {
                const Ember::CTransfertZone* opener = here.board->FindZone(spot.opener->name);
                if (opener == nullptr || !opener->IsEnabled()) continue;
            }
            for (const auto& [s, c] : spot.pairs) {
                bool a = false, b = false;
                const Drawn inScene = StateOf(here, *spot.scene, *s, a);
                const Drawn inClose = StateOf(here, *spot.closeUp, *c, b);
                if (inScene == Drawn::kUnsure || inClose == Drawn::kUnsure || inScene == inClose) continue;
                // A thing still lying to be taken in one view that the other never showed as such is
                // judged by the taken-thing look above.
                Note("views-differ", Short(spot.scene->path), s->name + " / " + c->name,
                     std::string("the scene's ") + s->name + " is " + Word(inScene) + ", the close-up " +
                         Short(spot.closeUp->path) + "'s " + c->name + " is " + Word(inClose),
                     step, stepName);
            }
            for (const desc::Object* s : spot.sceneThings) {
                bool a = false;
                if (StateOf(here, *spot.scene, *s, a) != Drawn::kYes) continue;
                for (const desc::Object* c : spot.closeThings) {
                    if (!Contrary(s->label, c->label)) continue;
                    bool b = false;
                    if (StateOf(here, *spot.closeUp, *c, b) != Drawn::kYes) continue;
                    Note("states-differ", Short(spot.scene->path), s->name + " / " + c->name,
                         "the scene draws \"" + s->label + "\", the close-up " + Short(spot.closeUp->path) +
                             " draws \"" + c->label + "\"",
                         step, stepName);
                }
            }
        }
    }

    // The zones on screen that are on: an object zone's objects drawn; a zone over things the
    // description lays under it still lies over something drawn.
    void LookAtZones(const Here& here, size_t step, const std::string& stepName) {
        LookAtZonesOf(here.level, here.board->GetZones(), here.board->GetObjects(), step, stepName);
        if (auto* scene = dynamic_cast<Ember::CSceneCloseUp*>(here.closeUp))
            LookAtZonesOf(here.closeUpLevel, scene->GetZones(), scene->GetObjects(), step, stepName);
    }

    void LookAtZonesOf(const std::string& path,
                       const std::vector<std::unique_ptr<Ember::CTransfertZone>>& zones,
                       const std::vector<std::unique_ptr<Ember::CDrawableObject>>& objects, size_t step,
                       const std::string& stepName) {
        const auto found = mModel.levels.find(path);
        const desc::Level* level = found != mModel.levels.end() ? found->second : nullptr;
        std::set<const Ember::CDrawableObject*> lights;
        for (const auto& zone : zones)
            if (zone->hiliteObject != nullptr) lights.insert(zone->hiliteObject);
        for (const auto& zone : zones) {
            if (!zone->IsEnabled()) continue;
            if (auto* objectZone = dynamic_cast<const Ember::CObjectZone*>(zone.get())) {
                const auto& its = objectZone->GetObjects();
                if (its.empty()) continue;
                bool unsure = false, drawn = false;
                for (const Ember::CDrawableObject* o : its) {
                    const Drawn d = Live(o);
                    unsure |= d == Drawn::kUnsure;
                    drawn |= d == Drawn::kYes;
                }
                if (!drawn && !unsure)
                    Note("zone-over-nothing", Short(path), zone->GetName(),
                         "is on, and none of its objects is drawn", step, stepName);
                continue;
            }
            if (level == nullptr) continue;
            const desc::Zone* described = nullptr;
            for (const desc::Zone& z : level->zones)
                if (z.name == zone->GetName()) described = &z;
            if (described == nullptr) continue;
            // The things the description lays under the zone; a zone over bare ground has none.
            // The things the description lays under the zone that were drawn while it was on: its
            // things. A zone switched on after its place changed (a stub left where a key broke
            // off) has the new picture for its thing, and is judged by that.
            std::set<std::string>& its = mZoneThings[path + " " + zone->GetName()];
            for (const desc::Object& o : level->objects) {
                if (Model::Transient(o) || !OnEachOther(RectOf(o.box), zone->GetRect()) ||
                    Area(RectOf(o.box)) > 4 * Area(zone->GetRect()))
                    continue;
                const Ember::CDrawableObject* object = nullptr;
                for (const auto& candidate : objects)
                    if (candidate->GetName() == o.name) object = candidate.get();
                if (Live(object) == Drawn::kYes) its.insert(o.name);
            }
            if (its.empty()) continue;
            // What lies there: a thing of about the zone's size, not the wall or tree behind it.
            bool covered = false, unsure = false;
            for (const auto& o : objects) {
                if (lights.count(o.get()) != 0 || Area(o->GetBounds()) > 4 * Area(zone->GetRect())) continue;
                const Drawn d = Live(o.get());
                if (d == Drawn::kUnsure && OnEachOther(o->GetBounds(), zone->GetRect())) unsure = true;
                if (d == Drawn::kYes && OnEachOther(o->GetBounds(), zone->GetRect())) covered = true;
            }
            if (covered || unsure) continue;
            std::string names;
            for (const std::string& n : its)
                names += (names.empty() ? "" : ", ") + n;
            Note("zone-over-nothing", Short(path), zone->GetName(),
                 "is still on where nothing is drawn now (it lay over " + names + ")", step, stepName);
        }
    }

    // Per zone ("level zone"), the things seen drawn under it while it was on.
    std::map<std::string, std::set<std::string>> mZoneThings;
    const Model& mModel;
    std::vector<Fault> mFaults;
    std::map<std::string, size_t> mIndex;
    std::set<std::string> mSeenThisStep;
};

// What each episode's walkthrough saw, kept for the test that judges it (in the same program run).
struct Report {
    std::vector<Fault> faults;
    int stepsLooked = 0;
    double seconds = 0;
};
inline std::map<int, Report>& Reports() {
    static std::map<int, Report> reports;
    return reports;
}
inline bool Played(int episode) {
    return Reports().count(episode) != 0;
}

// ==== KNOWN FAULTS of today's content, each still to be mended; its entry goes when its mend lands. A fault matches an entry of its episode and kind whose level
// it is seen on and whose subject its own subject contains.
struct KnownFault {
    int episode;
    const char* kind;
    const char* level;
    const char* subject;
    const char* what;
};
inline const std::vector<KnownFault>& KnownFaults() {
    static const std::vector<KnownFault> known = {};
    return known;
}
// ==== END OF KNOWN FAULTS

inline bool IsKnown(int episode, const Fault& fault) {
    return std::any_of(KnownFaults().begin(), KnownFaults().end(), [&](const KnownFault& k) {
        return k.episode == episode && fault.kind == k.kind && fault.level == k.level &&
               fault.subject.find(k.subject) != std::string::npos;
    });
}

// The faults the episode's walkthrough saw, listed; each one not known fails.
inline void ExpectFollows(int episode) {
    const auto found = Reports().find(episode);
    ASSERT_NE(found, Reports().end()) << "the walkthrough of episode " << episode << " did not play";
    const Report& report = found->second;
    std::printf("state follows action, episode %d: %d resting steps looked at in %.2f s, %zu faults\n",
                episode, report.stepsLooked, report.seconds, report.faults.size());
    // KALDORAN_STATE_TRACE=1 lists the spots seen twice and the things paired in them.
    if (std::getenv("KALDORAN_STATE_TRACE") != nullptr)
        for (const Spot& spot : ModelOf(episode).spots) {
            std::printf("  spot %s %s -> %s:", Short(spot.scene->path).c_str(), spot.opener->name.c_str(),
                        Short(spot.closeUp->path).c_str());
            for (const auto& [s, c] : spot.pairs)
                std::printf(" %s=%s", s->name.c_str(), c->name.c_str());
            std::printf("\n");
        }
    std::map<std::string, int> byKind;
    std::set<const KnownFault*> matched;
    for (const Fault& f : report.faults) {
        ++byKind[f.kind];
        const bool known = IsKnown(episode, f);
        for (const KnownFault& k : KnownFaults())
            if (k.episode == episode && f.kind == k.kind && f.level == k.level &&
                f.subject.find(k.subject) != std::string::npos)
                matched.insert(&k);
        std::printf("  %s step %zu (%s), %s: %s %s (%d steps)\n", known ? "known  " : "FAULT  ", f.firstStep,
                    f.firstStepName.c_str(), f.kind.c_str(), f.level.c_str(),
                    (f.subject + ": " + f.detail).c_str(), f.steps);
        if (!known)
            ADD_FAILURE() << "episode " << episode << ", step " << f.firstStep << " (" << f.firstStepName
                          << "), " << f.kind << ", " << f.level << ": " << f.subject << " " << f.detail
                          << " (seen at " << f.steps << " steps)";
    }
    for (const auto& [kind, count] : byKind)
        std::printf("  %s: %d\n", kind.c_str(), count);
    for (const KnownFault& k : KnownFaults())
        if (k.episode == episode && matched.count(&k) == 0)
            std::printf("  no longer seen, to be taken off the known faults: %s %s %s\n", k.kind, k.level,
                        k.subject);
}

} // namespace scenetest::state
