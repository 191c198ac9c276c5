/*
 * Runs a hidden-object scene from loading to leaving. The level files fill mWantedObjects, the
 * list that the other steps share, and the profile's saved state is then counted into it. A found
 * object becomes a flight in mFoundFlights. Update moves the flights, and a part enters its line
 * through CountFoundPart only when its flight ends. Once every line is complete and its strike has
 * been shown, Update fades the panel through mPanelAlpha and opens the found-item dialog or
 * changes the level, once per board. The destructor counts parts still in the air before it saves.
 */
#include "scenes/HOBoard.h"

#include "framework/EmberAppBase.h"
#include "framework/Graphics.h"
#include "framework/Log.h"
#include "framework/StrFormat.h"
#include "framework/Transform.h"
#include "framework/TwisterRandom.h"
#include "framework/WidgetManager.h"
#include "game/BoardShell.h"
#include "game/DataValues.h"
#include "game/FontDrawing.h"
#include "game/GameApp.h"
#include "game/GameGlobals.h"
#include "game/GameImageCache.h"
#include "game/GameUtil.h"
#include "game/HintErasure.h"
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
#include "scene/board/TransfertZone.h"
#include "scene/particles/MP_Device_WRAP.h"
#include "scene/particles/MP_Emitter.h"
#include "scenes/FoundObjectFlight.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace Ember {

namespace {

const char* const kNamesFont = "fonts/honamesFont.txt";
const char* const kHiddenNamesFont = "fonts/honamesFontHide.txt";
const char* const kHelpWasFoundFlag = "ho_help_was_found";
constexpr int kFirstVisitHelpText = 4509;
// A completed line stays visible this long before the scene reacts to a full list.
constexpr float kStrikeShownTime = 0.25f;
// Matches the value a WantedObject starts with, so an open line already stands at the cap and its
// timer has nothing to do until CountFoundPart sets it to 0.
constexpr float kStrikeTimeMax = 60.0f;
// Applied per update, not per second: going from 1 to 0 takes about 100 updates whatever the frame
// time, unlike the strike timers, which add gFrameTime.
constexpr float kPanelFadeStep = 0.01f;

// Splits on any run of whitespace, so "cup  spoon" gives two names and an empty text gives none.
// No name can be empty or contain a space, which CountFoundPart relies on when it is given an
// empty name.
std::vector<std::string> SplitNames(const std::string& text) {
    std::vector<std::string> names;
    std::istringstream in(text);
    std::string name;
    while (in >> name)
        names.push_back(name);
    return names;
}

// A picture that did not load measures 0, so position arithmetic can use the result without a null
// check of its own.
int ImageWidth(const GraphicsImage* image) {
    return image != nullptr ? image->GetWidth() : 0;
}

int ImageHeight(const GraphicsImage* image) {
    return image != nullptr ? image->GetHeight() : 0;
}

// Enabling and disabling after an opened object was clicked go through the profile, so that
// the change is saved and shown at once.
void EnableThroughProfile(const std::string& level, const std::string& name, float fadeInStep) {
    // Without a current user nothing changes on the board either, because the profile is the one
    // that carries out the change.
    if (CUserProfile* profile = GetBoardShell().GetCurrentUser())
        profile->EnableObject(level, name, true, true, 0.0f, fadeInStep);
}

void DisableThroughProfile(const std::string& level, const std::string& name, float fadeOutStep) {
    if (CUserProfile* profile = GetBoardShell().GetCurrentUser())
        profile->DisableObject(level, name, true, false, 0.0f, true, fadeOutStep);
}

} // namespace

// LoadLevel has to come first: RestoreSavedState counts parts into the lines that it creates and
// looks scene objects up by name. The zones are restored before the loop below asks which of them
// are enabled.
CHOBoard::CHOBoard(const std::string& levelPath) : CBaseBoard(levelPath) {
    mCasualHelperTimer = gGameSettings.time_from_active_zones_blink;
    LoadLevel();
    RestoreDisabledObjects();
    RestoreDisabledZones();
    RestoreEnabledZones();
    RestoreAddedObjects();
    CUserProfile* profile = GetBoardShell().GetCurrentUser();
    if (profile != nullptr) profile->SetActiveLevel(mLevelPath);

    mHud = std::make_unique<HintHud>(*this, HintHudOptions{});
    // The hint is ready on entry.
    mHud->SetRechargeTime(gCurrentHintTime);

    mHudBackImage = HudImage("images/interface/hud/hud_back");
    mPanelImage = HudImage("images/interface/hud/hud_back_hiddenobjscenes_panel");
    mHelmetImage = HudImage("images/interface/hud/helmet");
    mScrollImage = HudImage("images/interface/hud/scroll");

    RestoreSavedState();
    if (gGameApp != nullptr) gGameApp->PrepareHintReloadFrames();

    // The flag lives in the profile under one name for all levels, so the help appears in the
    // first hidden-object scene a player enters and not once per scene. Without a profile it is
    // not shown.
    if (profile != nullptr && profile->GetFlag(kHelpWasFoundFlag) != "yes") {
        profile->SetFlag(kHelpWasFoundFlag, "yes");
        ShowHelpDialog(kFirstVisitHelpText, 1.0f, 0.0f, 0.0f, false);
    }

    // Objects become draggable tools only through a zone that is enabled at this moment, which is
    // why the saved zone states are applied earlier. Each zone adds at most one name, and the set
    // absorbs a tool shared by two zones.
    for (const auto& zone : mZones) {
        if (!zone->IsEnabled()) continue;
        const std::string item = zone->GetFirstUsableItem();
        if (!item.empty()) mUsableObjects.insert(item);
    }
    mCasual = profile != nullptr && profile->GetDifficulty() == "casual";

    // Two levels carry story steps of their own. The help text is only noted here, since Update
    // shows it once the screen fader is idle. The task and the hint are each checked first, so a
    // second visit does not complete or erase them again.
    if (PathsEqual(mLevelPath, "data/levels/ep_4/circ_table/circ_table.xml")) {
        mPendingHelpText = 4030;
        if (profile != nullptr) {
            if (profile->IsTaskActive(3745)) profile->CompleteTask(3745);
            if (!profile->HasErasedHint(kRoundTableHint)) GetBoardStory().EraseHint(kRoundTableHint, true);
        }
    } else if (PathsEqual(mLevelPath, "data/levels/ep_5/tiresius_room/tiresius_room.xml")) {
        mTaskChangeDisplayOn = true;
    }
}

CHOBoard::~CHOBoard() {
    // A flight that is cut short still counts, otherwise leaving the scene right after a find
    // would lose the part. The names are read through the flights, so this must run before they
    // are cleared, and SaveState must come last to store the result.
    for (const auto& flight : mFoundFlights)
        if (flight->GetObject() != nullptr) CountFoundPart(flight->GetObject()->GetName(), false);
    mFoundFlights.clear();
    mHud.reset();
    SaveState();
}

void CHOBoard::ForgetEmitters() {
    CBaseBoard::ForgetEmitters();
    for (const auto& flight : mFoundFlights)
        flight->ForgetEmitter();
    // mHud is null until the constructor has loaded the level, and again once the destructor has
    // reset it, so a call at either time has to pass it by.
    if (mHud) mHud->ForgetTrails();
}

// Each setting is optional to the code: an absent attribute leaves the member at its default,
// which is why the reads below fall back on the member's own value. A file that does not load
// leaves the whole board at its defaults.
void CHOBoard::LoadLevel() {
    const std::unique_ptr<CXmlNode> root = LoadLevelFile(mLevelPath);
    if (!root) return;
    if (const CXmlAttribute* a = RequireDataAttribute(*root, "background")) LoadBackground(a->value);
    if (const CXmlAttribute* a = root->FindAttribute("transfert_zones")) LoadZones(a->value);
    if (const CXmlAttribute* a = root->FindAttribute("ho_objects")) LoadHiddenObjects(a->value);
    if (const CXmlNode* music = root->FindChild("RandomMusic")) LoadRandomMusic(*music);
    if (const CXmlAttribute* a = RequireNextLevel(*root)) mNextLevelPath = a->value;
    if (const CXmlAttribute* a = root->FindAttribute("found_item_name")) mFoundItemName = a->value;
    mFoundItemTextId = ReadDataInt(*root, "found_item_text_id").value_or(mFoundItemTextId);
    mAddFoundItem = ReadDataFlag(*root, "add_found_item").value_or(mAddFoundItem);
    // A non-empty text here replaces the whole list: DrawNameList then draws this one text with
    // the number of open lines, and GetLinePosition sends every flight to it.
    if (root->FindAttribute("ho_text") != nullptr)
        mListText = GetWorldHost().GetText(ReadDataInt(*root, "ho_text").value_or(0));
    // These names are looked up among the board's objects, so this has to follow the loading
    // above. A name without an object is skipped.
    if (const CXmlAttribute* a = root->FindAttribute("objects_to_disable")) {
        for (const std::string& name : SplitNames(a->value))
            if (CDrawableObject* object = FindObject(name)) object->Hide(0);
    }
    if (const CXmlAttribute* a = root->FindAttribute("objects_to_disable_opened_anim")) {
        for (const std::string& name : SplitNames(a->value))
            if (CDrawableObject* object = FindObject(name)) object->RemoveOpenedState();
    }
}

void CHOBoard::LoadHiddenObjects(const std::string& path) {
    const std::unique_ptr<CXmlNode> root = LoadLevelFile(path);
    if (!root) return;
    for (unsigned i = 0; i < root->GetChildCount(); ++i) {
        const CXmlNode* element = root->ChildAt(static_cast<int>(i));
        WantedObject line;
        // A line without its text shows nothing to look for, and one without its parts never
        // completes, nor does the scene.
        RequireDataAttribute(*element, "draw_name");
        RequireDataAttribute(*element, "need_parts");
        const int textId = ReadDataInt(*element, "draw_name").value_or(-1);
        if (textId != -1) line.text = GetWorldHost().GetText(textId);
        // The parts form a set, so a name written twice counts once: "cup cup spoon" needs two
        // finds. An empty list never matches a found name, which leaves the line open for good.
        for (const std::string& name : SplitNames(element->GetAttribute("need_parts")))
            line.neededParts.insert(name);
        line.overObjectName = element->GetAttribute("over_object_name");
        line.useObjects = SplitNames(element->GetAttribute("use_objects"));
        const bool inContainer = element->GetName() == "object_in_container";
        if (inContainer) line.zoneName = element->GetAttribute("zone_name");
        // The key is the first name in the set's sorted order, not the first one written: "key
        // box" would enter box. ChooseHintTarget uses this map to send the hint to the zone that
        // holds the part.
        if (inContainer && !line.neededParts.empty() && element->FindAttribute("zone_name") != nullptr)
            mContainerMap[*line.neededParts.begin()] = line.zoneName;
        mWantedObjects.push_back(std::move(line));
    }
}

// Replays the saved finds through CountFoundPart, so the lines complete by the same rule as in
// play. Their strike timers start at 0 as well, so the strikes grow again on entry, and a list
// saved as complete triggers its ending again after the short delay.
void CHOBoard::RestoreSavedState() {
    CUserProfile* profile = GetBoardShell().GetCurrentUser();
    if (profile == nullptr) return;
    const HOBoardState* state = profile->GetHOBoardState(mLevelPath);
    if (state == nullptr) return;
    for (const std::string& name : state->collectedObjects) {
        CountFoundPart(name, false);
        // A part out of a container counts for its line, but its scene object is not hidden here.
        if (mContainerMap.count(name) != 0) continue;
        if (CDrawableObject* object = FindObject(name)) object->Hide(0);
    }
    for (const std::string& name : state->openedObjects)
        if (CDrawableObject* object = FindObject(name)) object->ToggleOpenedInstantly();
}

void CHOBoard::SaveState() {
    CUserProfile* profile = GetBoardShell().GetCurrentUser();
    if (profile == nullptr) return;
    // Owning the scene's item means that the scene has been finished. Its stored progress is
    // erased, so a later visit starts with a full list.
    if (profile->HasItem(mFoundItemName)) {
        profile->EraseHOBoardState(mLevelPath);
        return;
    }
    HOBoardState state;
    state.level = mLevelPath;
    // Parts of unfinished lines are stored too: a line with one of its three parts found comes
    // back with that one part counted.
    for (const WantedObject& line : mWantedObjects)
        state.collectedObjects.insert(state.collectedObjects.end(), line.foundParts.begin(),
                                      line.foundParts.end());
    for (const auto& object : mObjects)
        if ((object->HasOpenedImage() || object->HasOpenedAnimation()) && object->IsOpened())
            state.openedObjects.push_back(object->GetName());
    profile->StoreHOBoardState(state);
}

void CHOBoard::AddedToManager(WidgetManager* manager) {
    CBaseBoard::AddedToManager(manager);
    // The hint button in the corner under the helmet, the task-list scroll in the other.
    mHud->AddButtons(manager, this, kHintButtonId, kTaskButtonId, mHintButton, mTaskButton);
    mHud->MoveMenuButtonToHud();
}

void CHOBoard::RemovedFromManager(WidgetManager* manager) {
    CBaseBoard::RemovedFromManager(manager);
    mHud->RemoveButtons(manager);
}

void CHOBoard::ButtonDepress(int id) {
    CBaseBoard::ButtonDepress(id);
    // The click sounds even when there is nothing to hint at, because UseHint decides that
    // afterwards.
    if (id == kHintButtonId) {
        PlayOnce("sounds/game_sounds/button_click");
        UseHint();
    } else if (id == kTaskButtonId && mHud->CanOpenTaskList()) {
        mHud->OpenTaskList();
    }
}

// ---- The list and found objects

void CHOBoard::CountFoundPart(const std::string& name, bool live) {
    // The first open line that needs the name takes it and the search ends, so one find never
    // counts for two lines. With cup and spoon needed, cup alone leaves the sets unequal, and
    // spoon makes them equal and starts the strike timer. A repeated name changes nothing in the
    // set, and a name that no open line needs is ignored.
    for (WantedObject& line : mWantedObjects) {
        if (line.completed || line.neededParts.count(name) == 0) continue;
        line.foundParts.insert(name);
        if (line.foundParts == line.neededParts) {
            line.completed = true;
            line.strikeTime = 0.0f;
        }
        return;
    }
}

// Looks at whole lines, not single parts: a part that has already been counted still gives true
// while its line waits for another one.
bool CHOBoard::IsWantedPart(const CDrawableObject* object) const {
    for (const WantedObject& line : mWantedObjects)
        if (!line.completed && line.neededParts.count(object->GetName()) != 0) return true;
    return false;
}

bool CHOBoard::IsUsableObject(const CDrawableObject* object) const {
    return mUsableObjects.count(object->GetName()) != 0;
}

bool CHOBoard::IsListDone() const {
    // With no lines at all the result is true, so a board with an empty list is done from its
    // first update. Otherwise the last strike holds it back: at 0.1 seconds per update a line
    // completed at 0 passes the 0.25 limit at its third step.
    return std::all_of(mWantedObjects.begin(), mWantedObjects.end(), [](const WantedObject& line) {
        return line.completed && line.strikeTime >= kStrikeShownTime;
    });
}

int CHOBoard::CountOpenLines() const {
    return static_cast<int>(std::count_if(mWantedObjects.begin(), mWantedObjects.end(),
                                          [](const WantedObject& line) { return !line.completed; }));
}

CVector2 CHOBoard::GetLinePosition(int line) const {
    // Must agree with where DrawNameList draws the single text, since flights end here.
    if (!mListText.empty()) return CVector2(512.0f, 710.0f);
    return CVector2(static_cast<float>((line % 3) * 212 + 304),
                    static_cast<float>((line / 3) * gGameSettings.ho_names_draw_y_step +
                                       gGameSettings.ho_names_start_draw_y));
}

// Searches in the same order as CountFoundPart, so the object normally lands on the line that will
// count it. A name that no open line needs goes to the first line's place.
CVector2 CHOBoard::GetFlightTarget(const std::string& name) const {
    for (size_t i = 0; i < mWantedObjects.size(); ++i)
        if (!mWantedObjects[i].completed && mWantedObjects[i].neededParts.count(name) != 0)
            return GetLinePosition(static_cast<int>(i));
    return GetLinePosition(0);
}

// Only starts the flight; the line does not change until the flight ends. For an object named
// "cup" the picture "cup_shadow" is turned off at once, so that no shadow stays behind without its
// object. The lookup keeps names that the level does not have out of the profile.
void CHOBoard::ObjectFound(CDrawableObject* object) {
    if (object == nullptr) return;
    const CVector2 target = GetFlightTarget(object->GetName());
    mFoundFlights.push_back(std::make_unique<FoundObjectFlight>(*this, object, target.x, target.y));
    const std::string shadow = object->GetName() + "_shadow";
    if (FindObject(shadow) != nullptr) DisableThroughProfile(mLevelPath, shadow, 0.0f);
}

// Starts from screen coordinates: an object at (100, 50) in a close-up placed at (200, 120) sets
// off from (300, 170). The flight gets a board object of its own, so the one inside the close-up
// is not moved by it.
void CHOBoard::FlyFoundObjectFromCloseUp(CDrawableObject* object, float offsetX, float offsetY) {
    if (object == nullptr) return;
    EmberImage* image = object->GetCurrentImage();
    const CVector2 position = object->GetPosition();
    const CVector2 target = GetFlightTarget(object->GetName());
    auto flight = std::make_unique<FoundObjectFlight>(*this, object->imagePath, image, position.x + offsetX,
                                                      position.y + offsetY, target.x, target.y);
    // The copy counts for the part it stands for.
    flight->GetObject()->name = object->GetName();
    mFoundFlights.push_back(std::move(flight));
}

void CHOBoard::UpdateFoundFlights() {
    // The index moves on only when the flight stays. After an erase the next flight has slid into
    // the same place and is updated in the same pass; advancing as well would skip it.
    for (size_t i = 0; i < mFoundFlights.size();) {
        if (!mFoundFlights[i]->Update()) {
            ++i;
            continue;
        }
        PlayOnce("sounds/game_sounds/xo_end_fly");
        // Copied before the erase, which destroys the flight that leads to the object. If there is
        // no object the name is empty and CountFoundPart finds no line for it.
        const std::string name =
            mFoundFlights[i]->GetObject() != nullptr ? mFoundFlights[i]->GetObject()->GetName() : "";
        mFoundFlights.erase(mFoundFlights.begin() + static_cast<std::ptrdiff_t>(i));
        CountFoundPart(name, true);
    }
}

// Only completed lines age. The timer drives the grey tone, the growing strike and the delay in
// IsListDone, all of which have settled long before it stops at the cap.
void CHOBoard::AdvanceStrikeTimers() {
    for (WantedObject& line : mWantedObjects)
        if (line.completed && line.strikeTime < kStrikeTimeMax) line.strikeTime += gFrameTime;
}

void CHOBoard::UpdateReturningObjects() {
    // erase returns the following element, so only the other branch advances the iterator. The
    // flag and the set change together, because DrawReturningObjects draws whatever is still in
    // the set.
    for (auto it = mReturningObjects.begin(); it != mReturningObjects.end();) {
        if ((*it)->IsMoving()) {
            ++it;
            continue;
        }
        (*it)->SetDrawnByOwner(false);
        it = mReturningObjects.erase(it);
    }
}

// ---- Update

void CHOBoard::Update() {
    CBaseBoard::Update();
    BoardShell& shell = GetBoardShell();
    if (!shell.HasFocus() || !mPendingLevelPath.empty()) return;
    // Stands before the dialog check on purpose of effect: the panel goes on fading while the
    // found-item dialog is open, whereas the flights, timers and zones below stand still.
    if (IsListDone()) mPanelAlpha = Clamp(mPanelAlpha - kPanelFadeStep, 0.0f, 1.0f);
    if (IsDialogOpen(kFoundItemDialog) || IsDialogOpen(kOptionsDialog) || IsDialogOpen(kHelpDialog)) return;

    UpdateZones();
    // Flights come before the strike timers and the completion check, so a line completed by a
    // landing starts its strike in the same update.
    UpdateFoundFlights();
    UpdateHintRecharge();
    ShowTaskChange();
    UpdateHintFlight(1);
    UpdateHintFlight(2);
    AdvanceStrikeTimers();
    UpdateReturningObjects();

    if (!mCompletionHandled && IsListDone()) {
        // Asked once: a refused change (no "next_level") would otherwise be asked, and logged,
        // on every update.
        mCompletionHandled = true;
        if (mAddFoundItem)
            ShowFoundItemDialog(mFoundItemName, mFoundItemTextId, true);
        else
            ChangeLevel(mNextLevelPath, 0.0f);
    }

    // Comes after the dialog check, so the text also waits for an open dialog to close. Setting it
    // back to -1 makes it appear once.
    if (mPendingHelpText != -1 && shell.IsScreenFaderIdle()) {
        ShowHelpDialog(mPendingHelpText, 0.0f, 0.0f, 0.0f, false);
        mPendingHelpText = -1;
    }

    // During a penalty no object counts as hovered. This follows UpdateZones, so the hand for an
    // object replaces the cursor that a hovered zone has just set.
    if (mPenaltyRunning) mHoveredObject = nullptr;
    if (mHoveredObject != nullptr && (mHoveredObject->HasOpenedImage() ||
                                      mHoveredObject->HasOpenedAnimation() || IsUsableObject(mHoveredObject)))
        shell.SetCursorKind(CTransfertZone::kCursorHand);

    FollowMouse();

    // The early returns above also pause this countdown, so time spent in a dialog does not bring
    // the next helper closer.
    if (mCasual) {
        mCasualHelperTimer -= gFrameTime;
        if (mCasualHelperTimer <= 0) {
            mCasualHelperTimer = gGameSettings.time_from_active_zones_blink;
            ShowCasualHelper();
        }
    }
}

void CHOBoard::UpdateZones() {
    for (const auto& zone : mZones) {
        const bool hovered = zone.get() == mHoveredZone;
        zone->Update(hovered);
        if (hovered) GetBoardShell().SetCursorKind(zone->GetCursorKind());
    }
}

// ---- Hover and clicks

void CHOBoard::OpenedObjectReaction(CDrawableObject* object) {
    struct Partner {
        const char* level;
        const char* clicked;
        const char* other;
    };
    // Opening one object of a pair also toggles its partner. Each pair is listed in both
    // directions, because a row matches only the object that was clicked.
    static const Partner kPartners[] = {
        {"data/levels/ep_6/distillery_hiden/distillery_hiden_refrigerant.xml", "bunch1", "bunch2"},
        {"data/levels/ep_6/distillery_hiden/distillery_hiden_refrigerant.xml", "bunch2", "bunch1"},
        {"data/levels/ep_6/vineyard_hidden/vineyard_hidden_sickle.xml", "grape_left", "grape_right"},
        {"data/levels/ep_6/vineyard_hidden/vineyard_hidden_sickle.xml", "grape_right", "grape_left"},
    };
    struct Reveal {
        const char* level;
        const char* clicked; // null: any object
        const char* revealed;
        float fadeInStep;
        float fadeOutStep;
    };
    // Objects that come into view when another one is opened and go away when it is closed. The
    // first matching row decides, so a row with a null name would hide later rows of the same
    // level.
    static const Reveal kReveals[] = {
        {"data/levels/ep_1/kaldoras_tent/kaldoras_tent.xml", "chest_lid", "bracelet", 3.0f, 0.0f},
        {"data/levels/ep_2/cyclops_table/cyclops_table_key.xml", nullptr, "pearl", 3.0f, 0.0f},
        {"data/levels/ep_5/aid_temple_hidden/aids_temple_hidden_coin.xml", "basket", "apple", 3.0f, 0.0f},
        {"data/levels/ep_5/aid_temple_hidden/aids_temple_hidden_ruby.xml", "box", "ruby", 6.0f, 6.0f},
        {"data/levels/ep_7/kitchen_hidden/kitchen_hidden_feathers.xml", "goblet", "ear_ring", 3.0f, 0.0f},
    };
    const std::string& name = object->GetName();
    for (const Partner& row : kPartners) {
        if (!PathsEqual(mLevelPath, row.level) || name != row.clicked) continue;
        if (CDrawableObject* other = FindObject(row.other)) other->ToggleOpenAnimation(true);
        return;
    }
    for (const Reveal& row : kReveals) {
        if (!PathsEqual(mLevelPath, row.level) || (row.clicked != nullptr && name != row.clicked)) continue;
        // Reads the state after the click, so the clicked object must already have been toggled
        // when this is called.
        if (object->IsOpened())
            EnableThroughProfile(mLevelPath, row.revealed, row.fadeInStep);
        else
            DisableThroughProfile(mLevelPath, row.revealed, row.fadeOutStep);
        return;
    }
}

// ---- Drawing

namespace {

// While the done list's panel fades out, the list goes first and the toolbar comes in only after
// it has gone, so that the list is never drawn over the toolbar's items.
float ListAlphaOverToolbar(float panelAlpha) {
    // Uses the upper half of the fade: a panel at 1 gives 1, at 0.75 gives 0.5, and from 0.5 down
    // the list is gone.
    return Clamp(2.0f * panelAlpha - 1.0f, 0.0f, 1.0f);
}

// Uses the lower half: nothing down to 0.5, then 0.5 at a panel value of 0.25 and full at 0.
float ToolbarAlphaUnderPanel(float panelAlpha) {
    return Clamp(1.0f - 2.0f * panelAlpha, 0.0f, 1.0f);
}

} // namespace

// The dimmer covers the scene and the help line but not the HUD, and the object in hand is drawn
// last so that it stays visible over the list.
void CHOBoard::Draw(Graphics& g) {
    CBaseBoard::Draw(g);
    DrawHelpLine(g);
    GetBoardShell().DrawScreenFaderWithAlpha(g, mCloseUpDimmerLevel);
    DrawHud(g);
    DrawReturningObjects(g);
}

void CHOBoard::DrawHud(Graphics& g) {
    g.SetDrawMode(DRAWMODE_NORMAL);
    g.SetImageFiltering(false);
    g.SetColorizeImages(false);
    // The toolbar is drawn first, so the fading panel lies over it. At full panel alpha it would
    // be covered, and is left out. The colour applies to the panel alone, as colorizing is
    // switched off again before the HUD back.
    if (mPanelAlpha != 1.0f) {
        DrawToolbar(g, 0.0f, nullptr, nullptr, ToolbarAlphaUnderPanel(mPanelAlpha));
        g.SetColorizeImages(true);
        g.SetColor(Color{255, 255, 255, static_cast<int>(mPanelAlpha * 255.0f)});
    }
    if (mPanelImage != nullptr)
        g.DrawImageStretched(mPanelImage, 0, mHeight - ImageHeight(mPanelImage) + 1, ImageWidth(mPanelImage),
                             ImageHeight(mPanelImage));
    g.SetColorizeImages(false);
    if (mHudBackImage != nullptr)
        g.DrawImageStretched(mHudBackImage, 0, mHeight - ImageHeight(mHudBackImage) + 1,
                             ImageWidth(mHudBackImage), ImageHeight(mHudBackImage));
    if (mScrollImage != nullptr) g.DrawImage(mScrollImage, 0, 768 - ImageHeight(mScrollImage));
    DrawNameList(g);
}

void CHOBoard::DrawNameList(Graphics& g) {
    BoardShell& shell = GetBoardShell();
    const float listAlpha = ListAlphaOverToolbar(mPanelAlpha);
    const int panelAlpha = static_cast<int>(listAlpha * 255.0f);
    if (!mListText.empty()) {
        Font* font = shell.GetFont(kNamesFont);
        const std::u16string text = mListText + StrFormatW(u"( %i )", CountOpenLines());
        const int width = font != nullptr ? font->StringWidth(text) : 0;
        g.SetColor(Color{255, 255, 255, panelAlpha});
        DrawFontString(g, font, 512 - width / 2, 710, text);
        return;
    }
    for (size_t i = 0; i < mWantedObjects.size(); ++i) {
        const WantedObject& line = mWantedObjects[i];
        // A line that needs a step before its object can be taken (a zone, a cover or objects to
        // combine) uses the other font.
        const bool hidden =
            !line.zoneName.empty() || !line.overObjectName.empty() || !line.useObjects.empty();
        Font* font = shell.GetFont(hidden ? kHiddenNamesFont : kNamesFont);
        const CVector2 at = GetLinePosition(static_cast<int>(i));
        if (line.completed) {
            // Darkens by 100 per second from 255 and stops at 150: 205 after half a second, 150
            // from 1.05 seconds on.
            const int grey = std::max(150, static_cast<int>(255.0f - line.strikeTime * 100.0f));
            g.SetColor(Color{grey, grey, grey, panelAlpha});
        } else {
            g.SetColor(Color{255, 255, 255, panelAlpha});
        }
        std::u16string text = line.text;
        // The min keeps the unsigned subtraction from wrapping round. With three parts needed and
        // one found the line shows "( 2 )"; a single part left shows no number.
        const size_t missing =
            line.neededParts.size() - std::min(line.neededParts.size(), line.foundParts.size());
        if (missing > 1) text += StrFormatW(u" ( %i )", static_cast<int>(missing));
        const int width = font != nullptr ? font->StringWidth(text) : 0;
        DrawFontString(g, font, TruncateToPixel(at.x - width / 2.0f), TruncateToPixel(at.y), text);
        if (!line.completed) continue;
        // The strike reaches full length in half a second. For a text 100 wide it starts 10 to the
        // left and grows to 130, so at 0.25 seconds it is 65 long and half opaque.
        const float a = Clamp(line.strikeTime * 2.0f, 0.0f, 1.0f);
        g.SetColorizeImages(true);
        g.SetColor(Color{255, 255, 255, static_cast<int>(a * 255.0f * listAlpha)});
        DrawHudLine(g, at.x - width / 2.0f - 10.0f, at.y - 8.0f, (static_cast<float>(width) + 30.0f) * a);
        g.SetColorizeImages(false);
    }
}

void CHOBoard::DrawReturningObjects(Graphics& g) {
    for (CDrawableObject* object : mReturningObjects)
        object->DrawNow(g);
    if (mDraggedObject != nullptr) mDraggedObject->DrawNow(g);
}

// The flights' particles draw into `g` whoever calls: the board's overlay or a close-up above it.
void CHOBoard::DrawFoundFlights(Graphics& g) {
    MP_Device_WRAP::GraphicsScope particleGraphics(g);
    for (const auto& flight : mFoundFlights)
        flight->Draw(g);
}

void CHOBoard::DrawOverlay(Graphics& g) {
    // Cancels the translation in force, so everything below uses screen coordinates.
    g.Translate(-g.GetTranslateX(), -g.GetTranslateY());
    g.SetDrawMode(DRAWMODE_NORMAL);
    g.SetImageFiltering(false);
    g.SetColorizeImages(false);
    mHud->DrawIndicator(g, gCurrentHintTime, mPlayTime);
    mHud->DrawTaskFeather(g);
    DrawTaskButtonHighlight(g, mTaskButton.get());
    g.SetColorizeImages(false);
    g.SetImageFiltering(false);
    // Drawn after the hint indicator and so over it, flush with the bottom right corner: a 200 by
    // 150 picture lands at (824, 618).
    if (mHelmetImage != nullptr)
        g.DrawImage(mHelmetImage, 1024 - ImageWidth(mHelmetImage), 768 - ImageHeight(mHelmetImage));
    // An open close-up or chest draws the flights, trails, dimmer and task list above itself.
    const bool viewOpen = IsDialogOpen(kCloseUpDialog) || IsDialogOpen(kChestDialog);
    if (!viewOpen) {
        DrawFoundFlights(g);
        DrawHintFlights(g);
    }
    CBaseBoard::DrawOverlay(g);
    if (!viewOpen) {
        DrawDimmer(g);
        DrawTaskList(g);
    }
    DrawPenaltyCursor(g);
    DrawDebugCounters(g);
}

void RegisterHOBoard() {
    // Creates nothing yet; a board is made each time the registered function is called. The one
    // new object fills both fields of the result.
    RegisterBoardKind(kBoardTypeHiddenObject, [](const std::string& levelPath) {
        auto* board = new CHOBoard(levelPath);
        return MadeBoard{board, board};
    });
}

} // namespace Ember
