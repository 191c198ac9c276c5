/*
 * Joins the icon rules to scene objects, transfer zones and the HUD. A press picks up an icon,
 * Update moves it with the pointer, and the next press drops it, either into a zone that takes it
 * or back to its slot. Icons, objects and captions share one index, fixed in the constructor, and
 * mHeld names the carried one or is −1. The rules decide, while this class turns their answers
 * into fades, sounds and the solved state.
 */
#include "minigames/TiresiusRoomBoard.h"

#include "framework/Graphics.h"
#include "framework/Log.h"
#include "game/BoardShell.h"
#include "game/GameGlobals.h"
#include "game/HudBars.h"
#include "game/WorldHost.h"
#include "game/XmlNode.h"
#include "scene/board/BoardHelpers.h"
#include "scene/board/DrawableObject.h"
#include "scene/board/TransfertZone.h"

#include <algorithm>

namespace Ember {

namespace {

const char* const kCaptionFont = "fonts/itemsTextFont.txt";

HintHudOptions TiresiusHud() {
    HintHudOptions options;
    options.clickOnHint = true;
    options.spendWithoutTarget = true;
    options.secondLegToPoint = true;
    options.dimUnderHud = true;
    options.featherUnderHelmet = true;
    options.showTaskChanges = true;
    return options;
}

bool HoldsPoint(const Rect& r, int x, int y) {
    // Left and top edges belong to the rectangle, right and bottom do not: x = 100 with width 50
    // holds 100 to 149.
    return r.x <= x && x < r.x + r.width && r.y <= y && y < r.y + r.height;
}

} // namespace

CTiresiusRoomBoard::CTiresiusRoomBoard(const std::string& levelPath)
    : CMinigameHudBoard(levelPath, *FindMinigameKind(kBoardType), TiresiusHud()) {
    mTaskChangeDisplayOn = true;
    LoadLevel();
    const std::vector<TiresiusIconRow>& rows = TiresiusIcons::Rows();
    std::string missing;
    for (size_t row = 0; row < rows.size(); ++row) {
        CDrawableObject* object = FindObject(rows[row].name);
        if (object == nullptr) {
            missing += std::string(missing.empty() ? "" : ", ") + rows[row].name;
            continue;
        }
        // Rule icon, object and caption are added together and only for a found object, which
        // keeps their indexes equal despite skipped rows.
        mIcons.Add(static_cast<int>(row));
        const TiresiusIcons::Icon& icon = mIcons.GetIcons().back();
        object->SetPosition(icon.slot.x, icon.slot.y);
        // The HUD draws the icons over itself.
        object->SetDrawnByOwner(true);
        if (!icon.shown) object->Hide(0.0f);
        mIconObjects.push_back(object);
        mCaptions.push_back({0.0f, GetWorldHost().GetText(rows[row].captionText), 0});
    }
    // The puzzle then ends once the icons that are there are placed.
    if (!missing.empty()) LogLine("Tiresius room: no icon " + missing + " in " + mLevelPath);
    // The finished pictures stay out of sight until IconPlaced fades them in.
    for (const auto& object : mObjects)
        if (object->GetName().find("_complete") != std::string::npos) object->Hide(0.0f);
    // True only when group one has nothing to place; the group-two objects hidden above must then
    // be shown here, as no placement will do it.
    if (mIcons.Start())
        for (size_t i = 0; i < mIconObjects.size(); ++i)
            mIconObjects[i]->Show();
    // With no icon found at all the rules already count as solved, so the board finishes at once.
    if (mIcons.IsSolved()) mFrame.Solve();
}

void CTiresiusRoomBoard::LoadLevel() {
    const std::unique_ptr<CXmlNode> level = LoadMinigameLevelTree();
    if (!level) return;
    if (const CXmlAttribute* zones = level->FindAttribute("transfert_zones")) LoadZones(zones->value);
}

// Translates the scene's zones for the rules, in the same order, so an index from ZoneFor also
// fits mZones.
std::vector<TiresiusIcons::Zone> CTiresiusRoomBoard::RulesZones() const {
    std::vector<TiresiusIcons::Zone> zones;
    for (const auto& zone : mZones) {
        TiresiusIcons::Zone rules{zone->GetRect(), {}, zone->GetHelpPoint()};
        // Has to go in first, because the hint matches only the front item. The loop below then
        // leaves it out to avoid a duplicate.
        const std::string first = zone->GetFirstUsableItem();
        if (!first.empty()) rules.items.push_back(first);
        for (const TiresiusIconRow& row : TiresiusIcons::Rows())
            if (row.name != first && zone->AcceptsItem(row.name)) rules.items.push_back(row.name);
        zones.push_back(std::move(rules));
    }
    return zones;
}

int CTiresiusRoomBoard::IconAt(int x, int y) const {
    for (int group : {1, 2})
        for (size_t i = 0; i < mIconObjects.size(); ++i) {
            const int icon = static_cast<int>(i);
            if (mIcons.RowOf(icon).group != group || !mIcons.InPlay(icon)) continue;
            if (mIconObjects[i]->IsVisible() && HoldsPoint(mIconObjects[i]->GetBounds(), x, y)) return icon;
        }
    return -1;
}

void CTiresiusRoomBoard::MouseDown(int x, int y, int clickCount) {
    if (mFrame.mSolved) return;
    // A press that closes the task list is used up by that and neither drops nor takes an icon.
    if (mHintHud.CloseTaskListOnMouseDown()) return;
    if (mHeld >= 0) {
        Drop();
        return;
    }
    const int icon = IconAt(x, y);
    // An icon still flying back cannot be taken; otherwise a point in mid-flight would be stored
    // as its home.
    if (icon < 0 || mIconObjects[static_cast<size_t>(icon)]->IsMoving()) return;
    mHeld = icon;
    mHeldHome = mIconObjects[static_cast<size_t>(icon)]->GetPosition();
    mGrabOffset = mHeldHome - CVector2(static_cast<float>(x), static_cast<float>(y));
    PlayOnce("sounds/game_sounds/take_tool_from_toolbar");
}

void CTiresiusRoomBoard::Drop() {
    CDrawableObject* object = mIconObjects[static_cast<size_t>(mHeld)];
    const std::vector<TiresiusIcons::Zone> zones = RulesZones();
    // The icon's own rectangle decides, not the pointer, so it can be placed while the pointer is
    // outside the zone.
    const int zone = mIcons.ZoneFor(mHeld, object->GetBounds(), zones);
    if (zone >= 0) {
        CTransfertZone& place = *mZones[static_cast<size_t>(zone)];
        // Updates the rules first, which takes the icon out of play before its picture has faded.
        IconPlaced(mHeld);
        place.PlayUseSound(mIcons.RowOf(mHeld).name);
        StartParticles(place.GetHelpPoint().x, place.GetHelpPoint().y, "tiresius_minigame", false);
        object->FadeOut(4.5f, 0.0f, true);
    } else {
        PlayOnce("sounds/game_sounds/ho_click_wrong");
        object->PlayAnimation("data/animations/wrong_use.anm", false, true, false);
        // A refused icon changes nothing in the rules; it only travels back to where it was picked
        // up and can then be taken again.
        object->MoveTo(mHeldHome.x, mHeldHome.y, 4.5f, 1.2f);
    }
    // Cleared last, since both branches still need the index or the home that goes with it.
    mHeld = -1;
}

// Records the placement, then swaps the room's pictures: the finished one fades in and the one it
// replaces, if there is one, fades out. A picture the scene lacks is skipped without affecting the
// rules.
void CTiresiusRoomBoard::IconPlaced(int icon) {
    const TiresiusIcons::Placement placement = mIcons.Place(icon);
    const TiresiusIconRow& row = mIcons.RowOf(icon);
    if (CDrawableObject* finished = FindObject(row.finished)) {
        finished->Show();
        finished->FadeIn(2.5f, 0.0f, true);
    }
    if (CDrawableObject* lay = *row.lay != '\0' ? FindObject(row.lay) : nullptr) {
        lay->Show();
        lay->FadeOut(2.5f, 0.0f, true);
    }
    if (placement.groupTwoShows)
        for (size_t i = 0; i < mIconObjects.size(); ++i)
            if (mIcons.RowOf(static_cast<int>(i)).group == 2) {
                // These objects were hidden in the constructor, so they are shown before the fade
                // begins.
                mIconObjects[i]->Show();
                mIconObjects[i]->FadeIn(4.5f, 0.0f, true);
            }
    if (placement.solved) mFrame.Solve();
}

HintTarget CTiresiusRoomBoard::ChooseHintTarget() {
    HintTarget target;
    const int icon = mIcons.HintIcon();
    if (icon < 0) return target;
    const CVector2 point = TiresiusIcons::HintTarget(mIcons.RowOf(icon).name, RulesZones());
    // (0, 0) is how the rules say that no zone lists this icon first; the hint then stays without
    // a target.
    if (point == CVector2()) return target;
    target.firstObject = mIconObjects[static_cast<size_t>(icon)];
    target.pointX = point.x;
    target.pointY = point.y;
    return target;
}

// While the base update lets the frame run, moves the HUD, captions and help on and tests for
// completion. The held icon is placed last, from the current pointer plus the grab offset.
void CTiresiusRoomBoard::Update() {
    if (!UpdateFrameBase()) return;
    mHintHud.Update();
    UpdateCaptions();
    UpdateHelp();
    // The frame that sets the done flag goes on: the held icon still follows the pointer.
    UpdateCompletion();
    if (mHeld >= 0)
        mIconObjects[static_cast<size_t>(mHeld)]->SetPosition(static_cast<float>(gLastMouseX) + mGrabOffset.x,
                                                              static_cast<float>(gLastMouseY) + mGrabOffset.y);
}

void CTiresiusRoomBoard::UpdateCaptions() {
    // With an icon in hand nothing counts as hovered, so all captions fade out during a carry.
    int hovered = mHeld >= 0 ? -1 : IconAt(gLastMouseX, gLastMouseY);
    if (hovered >= 0 && mIconObjects[static_cast<size_t>(hovered)]->IsMoving()) hovered = -1;
    for (size_t i = 0; i < mCaptions.size(); ++i) {
        float& alpha = mCaptions[i].alpha;
        // A caption needs 34 updates to appear fully, at 0.03 each. The clamp brings a fading one
        // to exactly 0, which DrawCaptions relies on to skip it.
        alpha = std::clamp(alpha + (static_cast<int>(i) == hovered ? 0.03f : -0.03f), 0.0f, 1.0f);
    }
}

void CTiresiusRoomBoard::Draw(Graphics& g) {
    CBaseBoard::Draw(g);
    mHintHud.DrawUnderHud(g);
    mHintHud.DrawHudBack(g);
}

// Order sets the layers: the icons cover the HUD, captions cover the icons, and the help particles
// lie over both.
void CTiresiusRoomBoard::DrawOverlay(Graphics& g) {
    mHintHud.DrawOverlayHud(g);
    DrawIcons(g);
    DrawCaptions(g);
    mHintHud.DrawHelpParticles(g);
    DrawOverlayEnd(g);
}

void CTiresiusRoomBoard::DrawIcons(Graphics& g) {
    for (int group : {1, 2})
        for (size_t i = 0; i < mIconObjects.size(); ++i)
            if (mIcons.RowOf(static_cast<int>(i)).group == group && static_cast<int>(i) != mHeld &&
                mIconObjects[i]->IsVisible())
                mIconObjects[i]->DrawNow(g);
    if (mHeld >= 0) mIconObjects[static_cast<size_t>(mHeld)]->DrawNow(g);
}

void CTiresiusRoomBoard::DrawCaptions(Graphics& g) {
    Font* font = GetBoardShell().GetFont(kCaptionFont);
    for (size_t i = 0; i < mCaptions.size(); ++i) {
        Caption& caption = mCaptions[i];
        if (caption.alpha == 0.0f) continue;
        // Follows the object's present position; for an icon in its slot at y = 712 the caption is
        // drawn at 639.
        const CVector2 p = mIconObjects[i]->GetPosition();
        // The returned width is kept and passed back in on the next draw, starting from 0.
        caption.backWidth =
            DrawCaption(g, font, p.x, p.y - 73.0f, caption.text, static_cast<int>(caption.alpha * 255.0f),
                        caption.backWidth);
    }
}

} // namespace Ember
