/*
 * Runs the small playable scene inside a close-up: zones and items come from the level's files,
 * the profile's saved changes are laid over them, and drawing, hovering and clicks work on the
 * result. Derived views supply ObjectAt and ZoneAtMouse; their answers are kept as the hovered
 * object and zone for the per-frame update, while a click asks ZoneAtMouse afresh. Objects have to
 * be loaded before the zones, because highlights and object zones are bound to objects by name.
 * Zone clicks go through the story, which may replace the board or close this view, so the current
 * board is looked up again after it.
 */
#include "scenes/SceneCloseUp.h"

#include "framework/EmberAppBase.h"
#include "framework/Graphics.h"
#include "framework/Log.h"
#include "framework/WidgetManager.h"
#include "game/BoardShell.h"
#include "game/DataValues.h"
#include "game/GameGlobals.h"
#include "game/GameUtil.h"
#include "game/LevelTypes.h"
#include "game/MyButton.h"
#include "game/TextLines.h"
#include "game/UserProfile.h"
#include "game/WorldHost.h"
#include "game/XmlNode.h"
#include "media/EmberImage.h"
#include "scene/board/BaseBoard.h"
#include "scene/board/BoardHelpers.h"
#include "scene/board/BoardStory.h"
#include "scene/board/DrawableObject.h"
#include "scene/board/ObjectZone.h"
#include "scene/board/TransfertZone.h"
#include "scene/hints/HintHud.h"
#include "scene/particles/MP_Emitter.h"
#include "scenes/HOBoard.h"
#include "scenes/WalkBoard.h"

namespace Ember {

namespace {

// The age at which a marker is checked, not a hard limit: one whose emitter still runs gets
// another full round.
constexpr float kHelperLifetime = 1.0f;
constexpr const char* kHelperEmitter = "casual_mode_helper";

} // namespace

CSceneCloseUp::CSceneCloseUp(int dialogId, const std::string& levelXml)
    : CCloseUpDialog(dialogId, levelXml) {}

CSceneCloseUp::~CSceneCloseUp() {
    // The hovered pointers refer to objects and zones owned elsewhere in the dialog, so they are
    // dropped before the zones are destroyed. Helper emitters belong to the application's pool and
    // have to be handed back here.
    mHoveredObject = nullptr;
    mHoveredZone = nullptr;
    mZones.clear();
    for (const CloseUpHelper& helper : mHelpers)
        GetBoardShell().ReleaseEmitter(helper.emitter);
}

void CSceneCloseUp::ForgetEmitters() {
    CCloseUpDialog::ForgetEmitters();
    for (const auto& zone : mZones)
        zone->ForgetEmitter();
    // The list is emptied without releasing anything, so neither the destructor nor UpdateHelpers
    // can later hand back an emitter that was given up here.
    mHelpers.clear();
}

// ---- Widget operations

void CSceneCloseUp::AddedToManager(WidgetManager* manager) {
    CCloseUpDialog::AddedToManager(manager);
    manager->AddWidget(mSkipButton.get());
    manager->AddWidget(mCloseButton.get());
}

void CSceneCloseUp::RemovedFromManager(WidgetManager* manager) {
    CCloseUpDialog::RemovedFromManager(manager);
    manager->RemoveWidget(mSkipButton.get());
    manager->RemoveWidget(mCloseButton.get());
}

void CSceneCloseUp::Resize(int x, int y, int width, int height) {
    CCloseUpDialog::Resize(x, y, width, height);
    PlaceButtons();
    TakeSnapshot();
}

void CSceneCloseUp::DrawOverlay(Graphics& g) {
    DrawSkipButtonOverlay(g);
    DrawBoardBelow(g);
}

void CSceneCloseUp::MouseMove(int x, int y) {
    // A real mouse move has just picked afresh, so the wait for the next pick under a resting
    // mouse starts over.
    mRepickTime = 0.0f;
    mHoveredObject = ObjectAt(x, y);
    mHoveredZone = ZoneAtMouse();
}

bool CSceneCloseUp::IsInputBlockedByBoard() const {
    CBaseBoard* board = CurrentBoard();
    return board != nullptr && board->IsInputBlocked();
}

bool CSceneCloseUp::IsOptionsOpen() const {
    // Without a manager the dialog is not on screen yet, and the options then count as closed.
    return mManager != nullptr && mManager->GetDialog(CBaseBoard::kOptionsDialog) != nullptr;
}

// ---- The scene file and the profile

void CSceneCloseUp::LoadOnGroundItems(const std::string& path) {
    const std::unique_ptr<CXmlNode> root = LoadLevelFile(path);
    // An unreadable file leaves the set as it was, and an entry without a name is skipped while
    // the others still load.
    if (!root) return;
    for (unsigned i = 0; i < root->GetChildCount(); ++i)
        if (const CXmlAttribute* name = RequireDataAttribute(*root->ChildAt(static_cast<int>(i)), "name"))
            mOnGroundItems.insert(name->value);
}

void CSceneCloseUp::LoadZones(const std::string& path) {
    ReadZoneFile(path, nullptr, mZones);
    // A hint lights a zone of the close-up as it does one of the board: over the close-up's own
    // picture.
    for (const auto& zone : mZones)
        if (!zone->GetHighlightName().empty()) zone->SetHighlightObject(FindObject(zone->GetHighlightName()));
}

// Enabled zones come after disabled ones, so a zone found in both lists gets the enabling call
// last. The profile's lists cover all levels; the zone and item calls compare the level path and
// ignore entries of other levels. Without a profile the scene stays as its files describe it.
void CSceneCloseUp::RestoreZonesObjectsAndItems() {
    CUserProfile* profile = Profile();
    if (profile == nullptr) return;
    for (const ObjectRef& zone : profile->GetDisabledZones())
        DisableZone(zone);
    for (const ObjectRef& zone : profile->GetEnabledZones())
        EnableZone(zone, 0.0f);
    for (const DisabledObject& object : profile->GetDisabledObjects())
        DisableObject({object.level, object.image}, false, 0.0f);
    for (const ObjectRef& item : profile->GetOnGroundItems())
        AddOnGroundItem(item);
}

void CSceneCloseUp::GiveObjectZonesTheirObjects() {
    for (const auto& zone : mZones) {
        auto* objectZone = dynamic_cast<CObjectZone*>(zone.get());
        if (objectZone == nullptr) continue;
        std::vector<std::string> names;
        SplitBySpaces(objectZone->GetObjectNames(), names);
        // A set, so an object reached through a repeated name is given to the zone once.
        std::set<CDrawableObject*> objects;
        for (const std::string& name : names)
            for (CDrawableObject* object : FindObjectsByName(name))
                objects.insert(object);
        objectZone->SetObjects(objects);
    }
}

CTransfertZone* CSceneCloseUp::FindZone(const std::string& name) const {
    for (const auto& zone : mZones)
        if (zone->GetName() == name) return zone.get();
    return nullptr;
}

bool CSceneCloseUp::IsOnGroundItem(const CDrawableObject* object) const {
    return object != nullptr && mOnGroundItems.count(object->GetName()) != 0;
}

// Leaving the set only affects this opening, since LoadOnGroundItems fills it from the level file
// each time. The disabled object written to the profile is what lasts: RestoreZonesObjectsAndItems
// applies it at the next opening.
void CSceneCloseUp::RemoveOnGroundItem(CDrawableObject* object) {
    mOnGroundItems.erase(object->GetName());
    if (CUserProfile* profile = Profile())
        profile->DisableObject(mLevelXml, object->GetName(), false, false, 0.0f, true, 0.0f);
}

void CSceneCloseUp::EnableZone(const ObjectRef& ref, float delay) {
    if (!PathsEqual(ref.level, mLevelXml)) return;
    if (CTransfertZone* zone = FindZone(ref.name)) zone->EnableAfter(delay);
}

void CSceneCloseUp::DisableZone(const ObjectRef& ref) {
    if (!PathsEqual(ref.level, mLevelXml)) return;
    if (CTransfertZone* zone = FindZone(ref.name)) zone->Disable();
}

void CSceneCloseUp::AddOnGroundItem(const ObjectRef& item) {
    if (PathsEqual(item.level, mLevelXml)) mOnGroundItems.insert(item.name);
}

void CSceneCloseUp::ShowObjectsByName(const std::string& name, float fadeStep, float delay) {
    for (CDrawableObject* object : FindObjectsByName(name))
        object->ShowFadingIn(fadeStep, delay);
}

// ---- Hover, helpers and drawing

void CSceneCloseUp::UpdateZoneHover() {
    for (const auto& zone : mZones)
        zone->Update(zone.get() == mHoveredZone);
    if (mHoveredZone == nullptr) return;
    GetBoardShell().SetCursorKind(mHoveredZone->GetCursorKind());
    // The zone under the mouse may have been disabled by its own update or by the story, so a new
    // pick is made at once instead of waiting for the mouse to move.
    if (!mHoveredZone->IsEnabled()) Repick();
}

void CSceneCloseUp::Repick() {
    // The last mouse position is in screen coordinates while ObjectAt expects dialog ones: with
    // the dialog at x 200, a mouse at 250 is asked about as 50.
    mHoveredObject = ObjectAt(gLastMouseX - mX, gLastMouseY - mY);
    mHoveredZone = ZoneAtMouse();
}

void CSceneCloseUp::UpdateHelpers() {
    for (size_t i = 0; i < mHelpers.size();) {
        CloseUpHelper& helper = mHelpers[i];
        helper.age += gFrameTime;
        if (helper.age <= kHelperLifetime) {
            ++i;
            continue;
        }
        // State 0 means the emitter has finished. Only then does it go back to the pool, and the
        // index stays put because erasing moves the next helper into this place. A marker still
        // running starts a new round of one second.
        if (helper.emitter->GetState() == 0) {
            GetBoardShell().ReleaseEmitter(helper.emitter);
            mHelpers.erase(mHelpers.begin() + static_cast<long>(i));
            continue;
        }
        helper.age = 0.0f;
        ++i;
    }
}

void CSceneCloseUp::DrawHelpers() {
    for (const CloseUpHelper& helper : mHelpers)
        helper.emitter->Render(1.0f);
}

void CSceneCloseUp::DrawOpenScene(Graphics& g) {
    // The layers go from lowest to highest over objects and zones together, so a zone covers the
    // objects of its own layer but lies under those of the next.
    for (int layer = CBaseBoard::kLowestLayer; layer <= CBaseBoard::kHighestLayer; ++layer) {
        for (const auto& object : mObjects)
            object->Draw(g, layer, 1.0f);
        for (const auto& zone : mZones)
            zone->Draw(g, layer, 1.0f, true);
    }
    for (const auto& zone : mZones)
        zone->DrawBlinkHighlight(g, 1.0f);
    // The frame is drawn with plain settings, whatever mode or tint the layers before it left
    // behind.
    g.SetDrawMode(DRAWMODE_NORMAL);
    g.SetColorizeImages(false);
    if (mFrameImage != nullptr) g.DrawImage(mFrameImage, 0, 0);
    if (mSkipButton->IsVisible()) DrawSkipBack(g, true);
    DrawHelpers();
}

void CSceneCloseUp::ShowCasualHelper() {
    // The turn advances before the lookup. Past the last candidate it falls back to -1 and nothing
    // is shown this time, so the following call begins again at 0.
    ++mHelperTurn;
    CVector2 point;
    if (!GetCasualHelperPoint(mHelperTurn, point)) {
        mHelperTurn = -1;
        return;
    }
    AddHelper(point.x, point.y);
}

bool CSceneCloseUp::GetCasualHelperPoint(int index, CVector2& point) const {
    // An item whose object is missing still takes its turn, showing nothing.
    return FindCasualHelperPoint(
        mZones, mOnGroundItems, [this](const std::string& name) { return FindObject(name); }, index, true,
        point);
}

void CSceneCloseUp::AddHelper(float x, float y) {
    // The emitter is on loan from the pool and stays in the helper list until UpdateHelpers or the
    // destructor releases it. An exhausted pool costs only the marker.
    MP_Emitter* emitter = GetBoardShell().AcquireEmitter(kHelperEmitter);
    if (emitter == nullptr) {
        LogLine("Close-up: no emitter \"casual_mode_helper\"");
        return;
    }
    emitter->SetPosition(MP_POSITION{x, y, 0.0f});
    emitter->SetState(1);
    emitter->SetLoopMode(0);
    mHelpers.push_back({emitter, 0.0f});
}

// ---- Clicks

int CSceneCloseUp::TakeOnGroundItem(CDrawableObject* object, bool intoHand) {
    // The item is recorded as taken first, so the profile has it whatever board lies below. From
    // then on the object is marked as drawn by its owner. Its position is relative to the dialog,
    // so the dialog's corner is added for the flight over the board.
    RemoveOnGroundItem(object);
    object->SetDrawnByOwner(true);
    PlayOnce("sounds/game_sounds/ho_click_right");
    CBaseBoard* board = CurrentBoard();
    const int boardType = board != nullptr ? board->GetBoardType() : -1;
    if (boardType == kBoardTypeWalking) {
        const CVector2 position = object->GetPosition();
        const std::string name = object->GetName();
        board->FlyImageToToolbar(object->GetCurrentImage(), static_cast<float>(mX) + position.x,
                                 static_cast<float>(mY) + position.y, 0.0f, false, true);
        if (intoHand && IsItemTakenIntoHand(name)) {
            // The flight is completed before the item goes into the hand, so it is not still on
            // its way to the toolbar while being held.
            board->CompleteItemFlight(name);
            board->PutItemInHand(name);
        }
    } else if (boardType == kBoardTypeHiddenObject) {
        if (auto* hoBoard = dynamic_cast<CHOBoard*>(board))
            hoBoard->FlyFoundObjectFromCloseUp(object, static_cast<float>(mX), static_cast<float>(mY));
    }
    return boardType;
}

bool CSceneCloseUp::ClickOutsideOrOnZone(int x, int y) {
    // The right and bottom edges count as inside: in a dialog 600 wide, x 600 is in and 601 is
    // out. A press outside is used up even when the dialog is already closing, so it starts no
    // second close.
    if (x < 0 || y < 0 || x > mWidth || y > mHeight) {
        // Both interfaces name Close; the dialog's own override answers either.
        if (!mClosing) static_cast<WorldCloseUp*>(this)->Close(0.0f);
        return true;
    }
    if (CTransfertZone* zone = ZoneAtMouse()) {
        UseItemOnZone(zone);
        return true;
    }
    return false;
}

void CSceneCloseUp::UseItemOnZone(CTransfertZone* zone) {
    if (zone == nullptr) return;
    CBaseBoard* board = CurrentBoard();
    // The held name is copied and the help text fetched before the story runs, since its answer
    // may change the hand, the zone or the board.
    std::string held = board != nullptr ? board->GetHeldItemName() : std::string();
    float delay = 0.0f;
    bool itemSpecific = false;
    std::u16string text = zone->GetHelpTextForItem(held, &delay, &itemSpecific);
    BoardStory& story = GetBoardStory();
    // The story may change level or close the close-up, so texts and the held item go to
    // whichever board is on screen by then.
    auto showText = [&]() {
        if (CBaseBoard* current = CurrentBoard(); current != nullptr && !text.empty())
            current->ShowHelpText(text, delay);
    };
    auto dropHeld = [&]() {
        if (CBaseBoard* current = CurrentBoard()) current->DropHeldItem(true);
    };

    if (!zone->HasUsableItems()) {
        zone->PlayUseSound(CTransfertZone::kAnyItem);
        if (mPlainItemUse)
            story.QuestClickZone(*zone, held);
        else
            ClickZoneThatTakesNoItems(*zone, held, text);
        zone->EnableLinkedZones();
        showText();
        dropHeld();
        const std::string target = zone->GetTargetLevel();
        // Changing level comes last, after the text and the hand are dealt with. Zones that open a
        // close-up, chest or circ table keep the player here even when they name a target.
        if (!target.empty() && !zone->OpensCloseUp() && !zone->OpensChest() && !zone->OpensCircTable())
            if (CBaseBoard* current = CurrentBoard()) current->ChangeLevel(target, 0.0f);
        return;
    }
    if (zone->AcceptsItem(held)) {
        // Linked zones are enabled before the story hears of the item, so they already count while
        // it reacts. This branch leaves the held item alone; the other two drop it.
        zone->EnableLinkedZones();
        if (!mPlainItemUse) zone->PlayUseSound(held);
        story.QuestUseItemOnZone(*zone, held);
    } else {
        const bool mayRefuse = !mPlainItemUse && !held.empty() && !itemSpecific;
        // A general text is held back for a refused item, and the random remark takes its place.
        // With a text specific to the item, an empty hand or plain item use, the zone's own text
        // stays.
        if (mayRefuse) text.clear();
        const int changes = CountWorldChanges();
        story.QuestClickZone(*zone, held);
        // A click whose answer changed the world worked: the item is not refused then.
        if (mayRefuse && CountWorldChanges() == changes)
            if (CBaseBoard* current = CurrentBoard()) current->ShowRandomRemark();
        dropHeld();
    }
    showText();
}

} // namespace Ember
