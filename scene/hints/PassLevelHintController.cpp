/*
 * Turns the first enabled pass-level hint into a copied record, a short list of screen points and,
 * on request, a highlighted target. PrepareHint works in a fixed order: it fills a slot or falls
 * back to a walk hint, lets the distillery rule replace that choice, then lays the path for
 * whatever currentHint points at. After the copy, a hint's kind is told by comparing currentHint
 * with the addresses of the three slots. BuildPath and ShowTarget each look up the board and
 * dialogs anew, so no object found on screen is held between the two calls.
 */
#include "scene/hints/PassLevelHintController.h"

#include "framework/Dialog.h"
#include "framework/WidgetManager.h"
#include "game/BoardShell.h"
#include "game/GameGlobals.h"
#include "game/GameUtil.h"
#include "game/StartupData.h"
#include "game/UserProfile.h"
#include "game/WorldCloseUp.h"
#include "game/WorldHost.h"
#include "scene/board/BaseBoard.h"
#include "scene/board/BoardHelpers.h"
#include "scene/board/CloseUpScene.h"
#include "scene/board/DrawableObject.h"
#include "scene/board/TransfertZone.h"
#include "scene/hints/WalkHintRoutes.h"

namespace Ember {

namespace {

// Doubles as a mark: AdjustDistilleryHint and ShowTarget recognise a generated walk hint by this
// name alone, so a move record from the lists must not carry it.
constexpr const char* kWalkHintName = "generated_walk_hint";
constexpr const char* kDistilleryLevel = "data/levels/ep_6/distillery/distillery.xml";
constexpr const char* kLevelPassAnimation = "data/animations/level_pass_hint.anm";
// A thing to take lights up while it swells and rocks, so that the eye finds it however small or
// plain it is; the light fades as the motion settles.
constexpr float kTakeHintGlowSeconds = 1.1f;

// A dialog registered over the board under one id: whether there is one at all, the close-up
// it is (null for a dialog of another kind), what can be found in it and where it lies.
struct OpenDialog {
    // Kept apart from closeUp because a dialog of another kind still occupies the id: callers that
    // test this flag then do not go on to the chest.
    bool registered = false;
    WorldCloseUp* closeUp = nullptr;
    CloseUpScene* scene = nullptr;
    CVector2 offset;

    // False for an absent dialog and for one that is not a WorldCloseUp, so callers need no test
    // of their own.
    bool HasLevel(const std::string& path) const {
        return closeUp != nullptr && PathsEqual(closeUp->GetLevelXml(), path);
    }
};

// Where a hint's target is looked for: the board, or a close-up whose points are dialog-local and
// move by its screen position.
struct TargetScene {
    // At most one of the two pointers is set by the code here. With both null every lookup below
    // finds nothing, which is how a missing dialog passes through without a special case.
    CBaseBoard* board = nullptr;
    CloseUpScene* closeUp = nullptr;
    CVector2 offset;

    CTransfertZone* FindZone(const std::string& name) const {
        if (board != nullptr) return board->FindZone(name);
        return closeUp != nullptr ? closeUp->FindZone(name) : nullptr;
    }
    CDrawableObject* FindObject(const std::string& name) const {
        if (board != nullptr) return board->FindObject(name);
        return closeUp != nullptr ? closeUp->FindObject(name) : nullptr;
    }
    std::vector<CDrawableObject*> FindObjectsByNames(const std::vector<std::string>& names) const {
        if (board != nullptr) return board->FindObjectsByNames(names);
        return closeUp != nullptr ? closeUp->FindObjectsByNames(names) : std::vector<CDrawableObject*>();
    }
};

bool BoardLevelIs(const CBaseBoard* board, const std::string& path) {
    return board != nullptr && PathsEqual(board->GetLevelPath(), path);
}

// Accepts a null board and then returns the default, unregistered state.
OpenDialog GetOpenDialog(const CBaseBoard* board, int id) {
    OpenDialog open;
    WidgetManager* manager = board != nullptr ? board->GetManager() : nullptr;
    Dialog* dialog = manager != nullptr ? manager->GetDialog(id) : nullptr;
    if (dialog == nullptr) return open;
    open.registered = true;
    open.closeUp = dynamic_cast<WorldCloseUp*>(dialog);
    if (open.closeUp == nullptr) return open;
    // Asked separately from the cast above: if this one fails, the dialog still has a level to
    // compare, but lookups through InDialog find nothing in it.
    open.scene = dynamic_cast<CloseUpScene*>(dialog);
    open.offset = CVector2(static_cast<float>(dialog->X()), static_cast<float>(dialog->Y()));
    return open;
}

TargetScene InDialog(const OpenDialog& dialog) {
    return {nullptr, dialog.scene, dialog.offset};
}

// Where a take hint's objects are looked for: the board when the hint is of its level, else the
// open close-up view, else (with no dialog 2 at all) the open chest; the dialogs' levels are not
// compared.
TargetScene TakeHintScene(CBaseBoard* board, const std::string& levelXml) {
    if (BoardLevelIs(board, levelXml)) return {board, nullptr, {}};
    const OpenDialog closeUp = GetOpenDialog(board, CBaseBoard::kCloseUpDialog);
    if (closeUp.registered) return InDialog(closeUp);
    return InDialog(GetOpenDialog(board, CBaseBoard::kChestDialog));
}

CUserProfile* CurrentUser() {
    return GetBoardShell().GetCurrentUser();
}

} // namespace

// All three points start on the same spot. The step is read from the settings once, and BuildPath
// divides by it, so it must not be zero.
CPassLevelHintController::CPassLevelHintController(float x, float y)
    : guidePoint(x, y), trailPoint(x, y), previousTrailPoint(x, y), step(gGameSettings.fly_hint_speed) {}

CPassLevelHintController::~CPassLevelHintController() = default;

bool CPassLevelHintController::PrepareHint() {
    const CPassLevelBaseHint* hint = FindFirstEnabledHint();
    if (hint == nullptr) return false;
    CBaseBoard* board = CurrentBoard();
    bool onScreen = false;
    if (BoardLevelIs(board, hint->level_xml)) {
        onScreen = true;
    } else {
        // An open close-up view decides alone, even when it is of another level and a chest is
        // open too.
        const OpenDialog closeUp = GetOpenDialog(board, CBaseBoard::kCloseUpDialog);
        if (closeUp.registered)
            onScreen = closeUp.HasLevel(hint->level_xml);
        else
            onScreen = GetOpenDialog(board, CBaseBoard::kChestDialog).HasLevel(hint->level_xml);
    }
    bool walkHint = false;
    if (onScreen) {
        // The slot of the record's class; a bare base record fills none.
        if (const auto* use = dynamic_cast<const CPassLevelUseHint*>(hint)) {
            useSlot = *use;
            currentHint = &useSlot;
        } else if (const auto* take = dynamic_cast<const CPassLevelTakeHint*>(hint)) {
            takeSlot = *take;
            currentHint = &takeSlot;
        } else if (const auto* move = dynamic_cast<const CPassLevelMoveHint*>(hint)) {
            moveSlot = *move;
            currentHint = &moveSlot;
        }
    } else {
        MakeWalkHint(hint->level_xml);
        walkHint = true;
    }
    // The adjustment must come before the path, because it may switch currentHint to the move
    // slot. The result does not follow that switch: a walk hint redirected to the barrel still
    // returns true, a redirected use hint false.
    AdjustDistilleryHint();
    BuildPath();
    return walkHint;
}

void CPassLevelHintController::MakeWalkHint(const std::string& targetLevel) {
    // Only the name and the zone are written; level_xml is left as it was, so code that handles a
    // walk hint must not compare its level.
    moveSlot.name = kWalkHintName;
    const CBaseBoard* board = CurrentBoard();
    const std::string zone = FindWalkHintZone(gCurrentEpisode, targetLevel,
                                              board != nullptr ? board->GetLevelPath() : std::string());
    // Without a route the slot keeps the zone name it already had.
    if (!zone.empty()) moveSlot.transfert_zone_name = zone;
    currentHint = &moveSlot;
}

void CPassLevelHintController::AdjustDistilleryHint() {
    if (gCurrentEpisode != "ep_6" || !BoardLevelIs(CurrentBoard(), kDistilleryLevel)) return;
    const CUserProfile* user = CurrentUser();
    // Without a user, or with any flag value but "yes", the barrel counts as not moved.
    const bool barrelMoved = user != nullptr && user->GetFlag("barrel_ep6_moved") == "yes";
    // This zone is the distillery row's entry toward distillery_inside, so walks to other levels,
    // such as those through to_vineyard, are left alone.
    const bool walkInside = currentHint == &moveSlot && moveSlot.name == kWalkHintName &&
                            moveSlot.transfert_zone_name == "to_distillery_inside";
    const bool grassOnBarrel = currentHint == &useSlot && useSlot.name == "use_pack_of_dry_grass_ep6";
    if ((walkInside && barrelMoved) || (grassOnBarrel && !barrelMoved)) {
        // The new name ends the slot's life as a generated walk hint, so ShowTarget will compare
        // its level again; that is why level_xml has to be set here too.
        moveSlot.name = "click_on_barrel_ep6";
        moveSlot.transfert_zone_name = "barrel_ep6_zone";
        moveSlot.level_xml = kDistilleryLevel;
        currentHint = &moveSlot;
    }
}

// Meant to run once per controller: a second call would leave the earlier points in front and aim
// at the first of them again.
void CPassLevelHintController::BuildPath() {
    CBaseBoard* board = CurrentBoard();
    if (currentHint == &useSlot) {
        const CUserProfile* user = CurrentUser();
        if (useSlot.chosenItem.empty() && user != nullptr) {
            // The order of item_name decides: of several items held, the first listed wins,
            // wherever it sits in the toolbar.
            for (const std::string& item : useSlot.item_name) {
                if (user->HasItem(item)) {
                    useSlot.chosenItem = item;
                    break;
                }
            }
        }
        const int index = user != nullptr ? FindItemIndex(user->GetItems(), useSlot.chosenItem) : -1;
        // The chest is not searched for a use hint's zone.
        TargetScene scene;
        if (BoardLevelIs(board, useSlot.level_xml))
            scene = {board, nullptr, {}};
        else
            scene = InDialog(GetOpenDialog(board, CBaseBoard::kCloseUpDialog));
        // An item the player does not hold has no slot to start from: the trail goes to the
        // zone at once.
        if (index != -1) pathPoints.push_back(GetToolbarSlotPosition(gToolbarScroll + index, 0.0f));
        // Pushed after the toolbar slot, so the trail visits the item first and the zone second.
        // Help points in a close-up are local to it: (40, 30) in a dialog at (200, 100) becomes
        // (240, 130).
        if (const CTransfertZone* zone = scene.FindZone(useSlot.transfert_zone_name))
            pathPoints.push_back(zone->GetHelpPoint() + scene.offset);
    } else if (currentHint == &moveSlot) {
        TargetScene scene{board, nullptr, {}};
        // The board is tried by zone name alone, since a walk hint's level is not filled in. A
        // board zone therefore wins over a zone of the same name in a dialog.
        CTransfertZone* zone = board != nullptr ? board->FindZone(moveSlot.transfert_zone_name) : nullptr;
        if (zone == nullptr) {
            const OpenDialog closeUp = GetOpenDialog(board, CBaseBoard::kCloseUpDialog);
            scene = InDialog(closeUp.registered ? closeUp : GetOpenDialog(board, CBaseBoard::kChestDialog));
            zone = scene.FindZone(moveSlot.transfert_zone_name);
        }
        if (zone != nullptr) pathPoints.push_back(zone->GetHelpPoint() + scene.offset);
    } else if (currentHint == &takeSlot) {
        const TargetScene scene = TakeHintScene(board, takeSlot.level_xml);
        const std::vector<CDrawableObject*> objects = scene.FindObjectsByNames(takeSlot.object_name);
        // The trail can end at one place only, so the first object found gives the point, while
        // ShowTarget lights all of them.
        if (!objects.empty()) pathPoints.push_back(objects.front()->GetPosition() + scene.offset);
    }
    // With nothing to reach, direction and segmentDuration keep their initial values.
    if (pathPoints.empty()) return;
    const CVector2 toFirst = pathPoints.front() - guidePoint;
    // From (100, 100) to (400, 500) the length is 500; with a step of 2 the duration is 500 / 200
    // = 2.5 and the direction (0.6, 0.8).
    segmentDuration = toFirst.GetLength() / (step * 100.0f);
    direction = toFirst.GetNormalized();
}

void CPassLevelHintController::ShowTarget() {
    CBaseBoard* board = CurrentBoard();
    if (currentHint == &takeSlot) {
        const TargetScene scene = TakeHintScene(board, takeSlot.level_xml);
        if (!takeSlot.object_over_name.empty()) {
            CDrawableObject* over = scene.FindObject(takeSlot.object_over_name);
            // While the covering object is closed, it is highlighted in place of what it hides.
            // Once it is open, or if it is not found, the objects themselves are lit.
            if (over != nullptr && !over->IsOpened()) {
                over->Blink(nullptr, 1);
                over->GlowFor(kTakeHintGlowSeconds);
                return;
            }
        }
        for (CDrawableObject* object : scene.FindObjectsByNames(takeSlot.object_name)) {
            if (object->GetAnimation() != nullptr) object->FreezeAnimationPose();
            object->PlayAnimation(kLevelPassAnimation, false, false, false);
            object->SetTransformedDraw(true);
            object->GlowFor(kTakeHintGlowSeconds);
        }
        return;
    }
    if (currentHint == nullptr) return;
    // The take slot and null have been dealt with above, so a hint that is not the use slot must
    // be the move slot.
    const std::string& zoneName =
        currentHint == &useSlot ? useSlot.transfert_zone_name : moveSlot.transfert_zone_name;
    TargetScene scene;
    // A generated walk hint points at a zone of the current board, so it skips the level
    // comparison that its unset level_xml could fail.
    if ((currentHint == &moveSlot && moveSlot.name == kWalkHintName) ||
        BoardLevelIs(board, currentHint->level_xml)) {
        scene = {board, nullptr, {}};
    } else {
        const OpenDialog closeUp = GetOpenDialog(board, CBaseBoard::kCloseUpDialog);
        // The use slot enters this branch even without a dialog, which keeps it from the chest, as
        // in BuildPath. Unlike there, a dialog's level must match here; otherwise the scene stays
        // empty and nothing is lit.
        if (closeUp.registered || currentHint == &useSlot) {
            if (closeUp.HasLevel(currentHint->level_xml)) scene = InDialog(closeUp);
        } else {
            const OpenDialog chest = GetOpenDialog(board, CBaseBoard::kChestDialog);
            if (chest.HasLevel(currentHint->level_xml)) scene = InDialog(chest);
        }
    }
    if (CTransfertZone* zone = scene.FindZone(zoneName)) zone->ShowHint();
}

int CPassLevelHintController::GetTakeHintText() const {
    return currentHint == &takeSlot ? takeSlot.on_level_only_text : -1;
}

} // namespace Ember
