#pragma once
// Whether every person and creature a walking scene draws answers the mouse: at a few solid points
// of its picture that nothing else covers, a zone lies that a click would reach, and it is no way
// out of the scene. Looked at after every step of an episode's walkthrough where the scene rests,
// without a click, so the route is not changed; which objects are people or creatures comes from
// the episode's description (their looks). A fault counts once it has been seen at two steps: a
// thing fading in a moment before its zone wakes is not one.
#include "framework/Rect.h"
#include "scene/board/BaseBoard.h"
#include "scene/board/DrawableObject.h"
#include "scene/board/TransfertZone.h"
#include "scenes/CloseUpDialog.h"
#include "scenes/WalkBoard.h"
#include "tests/scenes/ScriptedGame.h"
#include "tests/scenes/SolidPoint.h"
#include "tools/content/CreatureArt.h"
#include "tools/content/EpisodeDescription.h"
#include "tools/content/PeopleArt.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace scenetest::people {

// Below this the toolbar rises under the mouse.
inline constexpr int kToolbarTop = 690;

// The level file's title.
inline std::string Title(const std::string& path) {
    std::string name = path.substr(path.rfind('/') + 1);
    return name.substr(0, name.rfind('.'));
}

// Up to three solid points of the object inside its picture (not on its edge): across its middle
// at a fifth, half and four fifths of its height; in the board's coordinates.
inline std::vector<std::pair<int, int>> SolidPoints(const Ember::CDrawableObject& object) {
    std::vector<std::pair<int, int>> points;
    const Ember::HitMask* mask = object.hitMask;
    const Ember::Rect r = object.GetBounds();
    if (mask == nullptr || mask->width <= 0 || mask->height <= 0) {
        points.emplace_back(r.x + r.width / 2, r.y + r.height / 2);
        return points;
    }
    auto inside = [mask](int x, int y) {
        for (int ny = y - 2; ny <= y + 2; ++ny)
            for (int nx = x - 2; nx <= x + 2; ++nx)
                if (nx < 0 || ny < 0 || nx >= mask->width || ny >= mask->height || !mask->Hits(nx, ny))
                    return false;
        return true;
    };
    int top = -1, bottom = -1;
    for (int y = 0; y < mask->height; ++y)
        for (int x = 0; x < mask->width; ++x)
            if (inside(x, y)) {
                if (top < 0) top = y;
                bottom = y;
                break;
            }
    if (top < 0) {
        points.push_back(SolidPoint(object));
        return points;
    }
    for (int share : {20, 50, 80}) {
        const int y = top + (bottom - top) * share / 100;
        // The solid pixel of the row nearest its middle, searched a few rows up and down.
        for (int dy : {0, -3, 3, -6, 6}) {
            const int row = std::clamp(y + dy, 0, mask->height - 1);
            int best = -1;
            for (int x = 0; x < mask->width; ++x)
                if (inside(x, row) &&
                    (best < 0 || std::abs(x - mask->width / 2) < std::abs(best - mask->width / 2)))
                    best = x;
            if (best >= 0) {
                points.emplace_back(r.x + best * r.width / mask->width, r.y + row * r.height / mask->height);
                break;
            }
        }
    }
    return points;
}

// The people and creatures of each walking level of the episodes, by level path.
inline const std::map<std::string, std::set<std::string>>& PeopleOfLevels() {
    static const std::map<std::string, std::set<std::string>> people = [] {
        std::map<std::string, std::set<std::string>> found;
        for (const contentgen::episodes::Episode* episode : contentgen::episodes::Episodes())
            for (const contentgen::episodes::Level& level : episode->levels) {
                if (level.kind != contentgen::episodes::LevelKind::Walking) continue;
                for (const contentgen::episodes::Object& o : level.objects)
                    if (contentgen::episodes::IsPersonLook(o.look) ||
                        contentgen::episodes::IsCreatureLook(o.look))
                        found[level.path].insert(o.name);
            }
        return found;
    }();
    return people;
}

// The zone a click at the point reaches on the walking board, as the board picks it; null for none.
inline Ember::CTransfertZone* ZoneAt(Ember::CBaseBoard& board, int x, int y) {
    Ember::CDrawableObject* hovered = board.ObjectAt(x, y, false);
    for (const auto& zone : board.GetZones())
        if (zone->HitTest(x, y, hovered)) return zone.get();
    return nullptr;
}

// Why the point does not answer; empty when it does.
inline std::string WhyNoAnswer(Ember::CBaseBoard& board, int x, int y) {
    Ember::CTransfertZone* zone = ZoneAt(board, x, y);
    if (zone == nullptr) return "no zone";
    const std::string& target = zone->GetTargetLevel();
    if (!target.empty() && target.find("dialog") == std::string::npos)
        return "a way out (" + zone->GetName() + ") over it";
    return {};
}

class AnswerWatch {
public:
    explicit AnswerWatch(int episode) : mEpisode(episode) {}

    void AtStep(ScriptedGame& g, const std::string& step) {
        auto* board = g.Board<Ember::CWalkBoard>();
        if (board == nullptr || board->IsLevelChangePending() || board->IsInputBlocked() ||
            !g.IsScreenFaderIdle() || g.GetWidgetManager()->GetDialogCount() != 0)
            return;
        const auto& levels = PeopleOfLevels();
        std::string path = board->GetLevelPath();
        std::transform(path.begin(), path.end(), path.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        const auto found = levels.find(path);
        if (found == levels.end()) return;
        ++stepsLooked;
        for (const std::string& name : found->second) {
            const Ember::CDrawableObject* object = board->FindObject(name);
            if (object == nullptr || !object->IsVisible() || object->GetAlpha() < 1.0f) continue;
            const Ember::Rect r = object->GetBounds();
            const std::string key = Title(path) + " " + name;
            auto& points = mPoints[key + " " + std::to_string(r.x) + "," + std::to_string(r.y)];
            if (points.empty()) points = SolidPoints(*object);
            for (const auto& [x, y] : points) {
                if (y >= kToolbarTop || y < 0 || x < 0 || x >= 1024) continue;
                const Ember::CDrawableObject* top = board->ObjectAt(x, y, false);
                if (top != nullptr && top != object && found->second.count(top->GetName()) == 0) continue;
                const std::string why = WhyNoAnswer(*board, x, y);
                if (why.empty()) continue;
                Seen& seen = mSeen["ep" + std::to_string(mEpisode) + " " + key + ": " + why];
                if (seen.steps.empty()) seen.first = step;
                seen.steps.insert(stepsLooked);
            }
        }
    }

    // Each fault seen at two steps or more.
    std::vector<std::string> Faults() const {
        std::vector<std::string> faults;
        for (const auto& [fault, seen] : mSeen)
            if (seen.steps.size() >= 2) faults.push_back(fault);
        return faults;
    }
    // Where the fault was seen: the number of steps and the first step's name.
    std::string Where(const std::string& fault) const {
        const auto found = mSeen.find(fault);
        if (found == mSeen.end()) return {};
        return "at " + std::to_string(found->second.steps.size()) + " steps from \"" + found->second.first +
               "\" on";
    }
    int stepsLooked = 0;

private:
    int mEpisode;
    std::map<std::string, std::vector<std::pair<int, int>>> mPoints;
    struct Seen {
        std::set<int> steps;
        std::string first;
    };
    std::map<std::string, Seen> mSeen;
};

// "ep<N> <level file title> <object>: <why>" of the faults the walkthroughs are known to meet, to be
// mended in the episodes' content.
inline const std::set<std::string>& KnownFaults() {
    static const std::set<std::string> known = {
        "ep1 agamemnon_ship hoplite: no zone",
        "ep1 agamemnon_ship hoplite_head: no zone",
        "ep1 building_yard carpenter: no zone",
        "ep1 building_yard carpenter_head_profile: no zone",
        "ep1 building_yard carpenter_head_unface: no zone",
        "ep1 building_yard carpenter_head_unface_silent: no zone",
        "ep1 building_yard carpenters_hand: no zone",
        "ep2 cyclops_cave pers_1: no zone",
        "ep2 cyclops_cave pers_2: no zone",
        "ep2 cyclops_cave pers_3: no zone",
        "ep2 cyclops_cave polyphem_legs: no zone",
        "ep2 cyclops_cave polyphem_sleeping_body: no zone",
        "ep2 cyclops_cave polyphem_sleeping_head: no zone",
        "ep2 cyclops_cave polyphem_sleeping_left_hand: no zone",
        "ep2 cyclops_cave polyphem_sleeping_legs: no zone",
        "ep2 cyclops_cave polyphem_sleeping_right_hand: no zone",
        "ep3 enter_to_temple snake_drink: no zone",
        "ep3 fountain goat: no zone",
        "ep3 fountain goat_near: no zone",
        "ep4 circ_palace monkey_steals_the_bone: no zone",
        "ep4 forest monkey_1_drink_water: no zone",
        "ep4 palace_inside circ_face_talk: a way out (to_circ_table) over it",
        "ep4 palace_inside circ_face_talk: no zone",
        "ep4 palm_glove crab_4: no zone",
        "ep5 aids_temple himera: no zone",
        "ep5 eucalyptus_grove satir_body: no zone",
        "ep5 eucalyptus_grove satir_head_talk: no zone",
        "ep5 eucalyptus_grove satir_left_hand: no zone",
        "ep5 eucalyptus_grove satir_left_leg: no zone",
        "ep5 eucalyptus_grove satir_right_hand: no zone",
        "ep5 eucalyptus_grove satir_right_leg: no zone",
        "ep6 eucalyptus_grove satir_body: no zone",
        "ep6 eucalyptus_grove satir_head_talk: no zone",
        "ep6 eucalyptus_grove satir_left_hand: no zone",
        "ep6 eucalyptus_grove satir_left_leg: no zone",
        "ep6 eucalyptus_grove satir_right_hand: no zone",
        "ep6 eucalyptus_grove satir_right_leg: no zone",
        "ep7 penelopes_room penelopes_left_hand: no zone",
    };
    return known;
}

} // namespace scenetest::people
