#pragma once
// One press of a hint and where it points, read as a player reads it: on a walk, the hint the first
// trail shows (its controller goes when the trail arrives, so the hint is kept as a copy); in a
// hidden-object scene or a minigame, the target of the scene's own first hint flight. And the
// matcher of the walkthroughs that press the hint at every step: what a press points at must be
// something their route still goes through, uses, takes or clicks.
#include "game/PassLevelBaseHint.h"
#include "game/PassLevelMoveHint.h"
#include "game/PassLevelTakeHint.h"
#include "game/PassLevelUseHint.h"
#include "scene/animation/MeshAnimation.h"
#include "scene/board/DrawableObject.h"
#include "scene/board/TransfertZone.h"
#include "scene/hints/HintFlight.h"
#include "scene/hints/PassLevelHintController.h"
#include "scenes/HOBoard.h"
#include "scenes/WalkBoard.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace scenetest::hints {

// A copy of the hint of its own kind.
inline std::unique_ptr<Ember::CPassLevelBaseHint> CopyOf(const Ember::CPassLevelBaseHint& hint) {
    if (auto* use = dynamic_cast<const Ember::CPassLevelUseHint*>(&hint))
        return std::make_unique<Ember::CPassLevelUseHint>(*use);
    if (auto* take = dynamic_cast<const Ember::CPassLevelTakeHint*>(&hint))
        return std::make_unique<Ember::CPassLevelTakeHint>(*take);
    if (auto* move = dynamic_cast<const Ember::CPassLevelMoveHint*>(&hint))
        return std::make_unique<Ember::CPassLevelMoveHint>(*move);
    return nullptr;
}

enum class Reading { kPending, kShown, kNothing };

// The walking scene's hint after a press `framesSincePress` frames ago: pending until the press has
// reached the board (a frame after its events went in), then the first trail's hint copied into
// `shown`, or nothing.
inline Reading ReadWalkHint(const Ember::CWalkBoard& board, int framesSincePress,
                            std::unique_ptr<Ember::CPassLevelBaseHint>& shown) {
    Ember::CPassLevelHintController* controller = board.GetHintController(1);
    if (controller == nullptr && framesSincePress < 10) return Reading::kPending;
    const Ember::CPassLevelBaseHint* hint = controller != nullptr ? controller->GetCurrentHint() : nullptr;
    if (hint == nullptr) return Reading::kNothing;
    shown = CopyOf(*hint);
    return shown != nullptr ? Reading::kShown : Reading::kNothing;
}

// The target of a scene's own hint after a press: pending until its first flight sets off.
inline Reading ReadSceneHint(const std::vector<Ember::HintFlight>& flights, int framesSincePress,
                             Ember::HintTarget& target) {
    if (flights.empty()) return framesSincePress < 10 ? Reading::kPending : Reading::kNothing;
    target = flights.front().hint;
    return Reading::kShown;
}

// The names a walk hint points at: the zone to go through or to use an item on, or the things to
// take and the cover over them. Empty for a walk hint that found no way.
inline std::vector<std::string> TargetsOf(const Ember::CPassLevelBaseHint& hint) {
    std::vector<std::string> names;
    if (auto* move = dynamic_cast<const Ember::CPassLevelMoveHint*>(&hint)) {
        if (!move->transfert_zone_name.empty()) names.push_back(move->transfert_zone_name);
    } else if (auto* use = dynamic_cast<const Ember::CPassLevelUseHint*>(&hint)) {
        if (!use->transfert_zone_name.empty()) names.push_back(use->transfert_zone_name);
    } else if (auto* take = dynamic_cast<const Ember::CPassLevelTakeHint*>(&hint)) {
        names = take->object_name;
        if (!take->object_over_name.empty()) names.push_back(take->object_over_name);
    }
    return names;
}

// The names of what a scene's hint points at: its objects and its zone.
inline std::vector<std::string> TargetsOf(const Ember::HintTarget& target) {
    std::vector<std::string> names;
    if (target.firstObject != nullptr) names.push_back(target.firstObject->GetName());
    if (target.secondObject != nullptr) names.push_back(target.secondObject->GetName());
    if (target.zone != nullptr) names.push_back(target.zone->GetName());
    return names;
}

// A scene's hint target as a person reads it in a message.
inline std::string Describe(const Ember::HintTarget& target) {
    return "\"" + (target.firstObject != nullptr ? target.firstObject->GetName() : std::string()) + "\" \"" +
           (target.secondObject != nullptr ? target.secondObject->GetName() : std::string()) + "\" zone \"" +
           (target.zone != nullptr ? target.zone->GetName() : std::string()) + "\"";
}

inline std::string Quoted(const std::vector<std::string>& names) {
    std::string all;
    for (const std::string& name : names)
        all += (all.empty() ? "\"" : " \"") + name + "\"";
    return all.empty() ? std::string("nothing") : all;
}

// One verb of a walkthrough's route and the names it acts on: the zone it goes by, clicks or uses an
// item on, the thing it takes, the close-up it opens, the openers of a hidden-object list.
struct RouteStep {
    std::string verb;
    std::vector<std::string> names;
};

// The first step from `from` on that acts on one of `targets`; -1 when none does (also for no
// targets at all).
inline int FindOnRoute(const std::vector<RouteStep>& route, size_t from,
                       const std::vector<std::string>& targets) {
    for (size_t i = from; i < route.size(); ++i)
        for (const std::string& name : route[i].names)
            if (!name.empty() && std::find(targets.begin(), targets.end(), name) != targets.end())
                return static_cast<int>(i);
    return -1;
}

// Whether a press that points at `targets` points on the route still ahead of step `from`: at
// something a step to come acts on, or at `openedBy`, the zone that opened the close-up the route
// is in (empty when none is open): a close-up's hint stays on the zone that opens it until the
// route is done there.
inline bool OnRemainingRoute(const std::vector<RouteStep>& route, size_t from,
                             const std::vector<std::string>& targets, const std::string& openedBy) {
    if (!openedBy.empty() && std::find(targets.begin(), targets.end(), openedBy) != targets.end())
        return true;
    return FindOnRoute(route, from, targets) >= 0;
}

// What of a hidden-object list is still to do: the parts not found of the open lines, the zones
// that make them, the covers over them, the objects put together for them and the tools their
// zones take.
inline std::vector<std::string> StillOnList(const Ember::CHOBoard& ho) {
    std::vector<std::string> names;
    for (const Ember::WantedObject& line : ho.GetWantedObjects()) {
        if (line.completed) continue;
        for (const std::string& part : line.neededParts)
            if (line.foundParts.count(part) == 0) names.push_back(part);
        if (!line.zoneName.empty()) {
            names.push_back(line.zoneName);
            if (Ember::CTransfertZone* zone = ho.FindZone(line.zoneName))
                names.push_back(zone->GetFirstUsableItem());
        }
        if (!line.overObjectName.empty()) names.push_back(line.overObjectName);
        names.insert(names.end(), line.useObjects.begin(), line.useObjects.end());
    }
    return names;
}

} // namespace scenetest::hints
