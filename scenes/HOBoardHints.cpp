// The hidden-object board's hints: the target chosen, its flights and the casual helper.
#include "scenes/HOBoard.h"

#include "framework/EmberAppBase.h"
#include "framework/Graphics.h"
#include "framework/Log.h"
#include "framework/StrFormat.h"
#include "framework/Transform.h"
#include "framework/TwisterRandom.h"
#include "framework/WidgetManager.h"
#include "game/BoardShell.h"
#include "game/FontDrawing.h"
#include "game/GameApp.h"
#include "game/GameGlobals.h"
#include "game/GameImageCache.h"
#include "game/GameUtil.h"
#include "game/HudBars.h"
#include "game/LevelTypes.h"
#include "game/MyButton.h"
#include "game/StartupData.h"
#include "game/UserProfile.h"
#include "game/WorldCloseUp.h"
#include "game/WorldHost.h"
#include "game/XmlNode.h"
#include "media/EmberImage.h"
#include "scene/board/BoardHelpers.h"
#include "scene/board/BoardStory.h"
#include "scene/board/DrawableObject.h"
#include "scene/particles/MP_Emitter.h"
#include "scene/board/TransfertZone.h"
#include "scenes/FoundObjectFlight.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace Ember {

namespace {

constexpr float kGlowStep = 0.02f;

} // namespace

// Compares addresses, not names: the copy that flies out of a close-up does not match the scene
// object whose name it carries.
bool CHOBoard::IsFlyingFoundObject(const CDrawableObject* object) const {
    return std::any_of(mFoundFlights.begin(), mFoundFlights.end(),
                       [&](const auto& flight) { return flight->GetObject() == object; });
}

// Collects one candidate for each part still to be found that can be pointed at, then picks one at
// random. A line with three such parts therefore has three chances against one for a line with a
// single part. An open close-up takes precedence over the whole list.
HintTarget CHOBoard::ChooseHintTarget() const {
    HintTarget none;
    if (IsDialogOpen(kCloseUpDialog)) {
        // Inside an open close-up the hint points at the first item lying in it.
        HintTarget inCloseUp;
        if (const WorldCloseUp* closeUp = GetWorldHost().GetCloseUp()) {
            const CVector2 point = closeUp->GetOnGroundItemPosition();
            inCloseUp.pointX = point.x;
            inCloseUp.pointY = point.y;
        }
        return inCloseUp;
    }
    std::vector<HintTarget> candidates;
    for (const WantedObject& line : mWantedObjects) {
        if (line.completed) continue;
        for (const std::string& part : line.neededParts) {
            if (line.foundParts.count(part) != 0) continue;
            HintTarget candidate;
            if (auto container = mContainerMap.find(part); container != mContainerMap.end()) {
                // A zone that takes an object of the scene leads on only while that object is in
                // sight; once it has been used the part lies in sight instead.
                // A zone gone or turned off has done its part as well.
                CTransfertZone* zone = FindZone(container->second);
                const std::string tool = zone != nullptr ? zone->GetFirstUsableItem() : std::string();
                const CDrawableObject* toolObject = tool.empty() ? nullptr : FindObject(tool);
                const CDrawableObject* made = FindObject(part);
                const bool shown = made != nullptr && made->IsVisible();
                // Takes both conditions: the zone has done its work and the part is in sight. If
                // the zone takes "hammer", the hint goes to the zone while the hammer is visible;
                // once it is gone and the part shows, the code falls through and points at the
                // part.
                const bool used = (zone == nullptr || !zone->IsEnabled() ||
                                   (!tool.empty() && (toolObject == nullptr || !toolObject->IsVisible()))) &&
                                  shown;
                // Without the zone on the board, the objects to put together are pointed at.
                if (!used && zone != nullptr) {
                    candidate.zone = zone;
                    candidates.push_back(candidate);
                    continue;
                }
            }
            CDrawableObject* object = FindObject(part);
            // An object already on its way to the list needs no hint, although its part is not
            // counted until it lands.
            if (object == nullptr || IsFlyingFoundObject(object)) continue;
            // A combined object is pointed at directly once it is visible. Until then the hint
            // goes to its one or two ingredients, and a line with three or more gives no
            // candidate.
            if (!line.useObjects.empty()) {
                if (object->IsVisible()) {
                    candidate.firstObject = object;
                } else if (line.useObjects.size() == 2) {
                    candidate.firstObject = FindObject(line.useObjects[0]);
                    candidate.secondObject = FindObject(line.useObjects[1]);
                } else if (line.useObjects.size() == 1) {
                    candidate.firstObject = FindObject(line.useObjects[0]);
                } else {
                    continue;
                }
            } else if (!line.overObjectName.empty()) {
                CDrawableObject* cover = FindObject(line.overObjectName);
                // With the cover open or not on the board, the object itself is the target. A
                // closed cover is the target instead and is marked to blink, which
                // UpdateHintFlight acts on when the trail arrives.
                if (cover == nullptr || cover->IsOpened()) {
                    candidate.firstObject = object;
                } else {
                    candidate.firstObject = cover;
                    candidate.blink = true;
                }
            } else {
                candidate.firstObject = object;
            }
            candidates.push_back(candidate);
        }
    }
    if (candidates.empty()) return none;
    if (candidates.size() == 1) return candidates.front();
    // A single candidate has already been returned, so the argument here is at least 1.
    return candidates[static_cast<size_t>(RandomInt(static_cast<int32_t>(candidates.size() - 1)))];
}

void CHOBoard::UseHint() {
    const HintTarget target = ChooseHintTarget();
    // With nothing to point at, the function leaves before it touches the HUD, so no trails start.
    if (target.IsEmpty()) return;
    mHud->StartFlights(target);
}

void CHOBoard::UpdateHintFlight(int index) {
    HintTarget hint;
    // UpdateFlight stands first in the condition so that both trails keep moving. Only the first
    // trail's arrival causes a reaction, otherwise two trails on one target would set it off
    // twice. An object picked up while the trail was under way gets none.
    if (!mHud->UpdateFlight(index, hint) || index != 1 || IsFlyingFoundObject(hint.firstObject)) return;
    if (hint.secondObject != nullptr) {
        HintHud::PlayHintAnimation(hint.secondObject);
    } else if (hint.firstObject != nullptr) {
        if (hint.blink)
            hint.firstObject->Blink(nullptr, 2);
        else
            HintHud::PlayHintAnimation(hint.firstObject);
    } else if (hint.zone != nullptr) {
        // A zone is reached only when the target names no object, matching how ChooseHintTarget
        // fills in one kind of target at a time.
        hint.zone->ShowHint();
    } else if ((hint.pointX != 0.0f || hint.pointY != 0.0f) && IsDialogOpen(kCloseUpDialog)) {
        // The point (0, 0) stands for no point. The close-up may have been closed while the trail
        // was flying, so both the dialog and the pointer are checked again on arrival.
        if (WorldCloseUp* closeUp = GetWorldHost().GetCloseUp()) closeUp->PlayOnGroundItemHint();
    }
}

void CHOBoard::UpdateHintRecharge() {
    mHud->UpdateRecharge(gCurrentHintTime, kGlowStep);
}

void CHOBoard::DrawHintFlights(Graphics& g) {
    if (mHud->GetFlights().empty()) return;
    mHud->RenderTrails(g);
}

void CHOBoard::ShowCasualHelper() {
    // The counter selects a different point on each call. When no point is found it becomes -1, so
    // this increment makes it 0 next time and the round starts again; that call itself shows
    // nothing.
    ++mCasualHelperCounter;
    CVector2 at;
    std::string name;
    if (!FindCasualHelperPoint(
            mZones, mUsableObjects, [this](const std::string& n) { return FindObject(n); },
            mCasualHelperCounter, false, at, &name)) {
        mCasualHelperCounter = -1;
        return;
    }
    // In this one level the helper for "arrows" appears at a fixed place instead of the point that
    // was found.
    if (PathsEqual(mLevelPath, "data/levels/ep_1/canopy_hidden/canopy_hidden.xml") && name == "arrows")
        at = CVector2(245.0f, 370.0f);
    if (StartParticles(at.x, at.y, "casual_mode_helper", false) == nullptr)
        LogLine("ERROR : no emitter \"casual_mode_helper\" for the casual helper");
}

} // namespace Ember
