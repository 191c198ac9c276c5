/*
 * Holds one player's progress, converts it to and from the XML of the save, and shows changes on
 * the board and close-ups that are open. A typical change looks for an existing record, alters the
 * lists, tells the open screens through the world host and ends in RequestSave. Next to the
 * current lists of tasks and zones stand history lists, which nothing here shortens; they answer
 * whether something has ever happened. Read appends to the lists, so it expects a fresh profile,
 * and its element and attribute names must match those in Write.
 */
#include "game/UserProfile.h"

#include <algorithm>

#include "framework/PathUtil.h"
#include "framework/StrFormat.h"
#include "framework/StringUtil.h"
#include "framework/TwisterRandom.h"
#include "game/GameUtil.h"
#include "game/ProfileManager.h"
#include "game/StartupData.h"
#include "game/StoryEvents.h"
#include "game/TextLines.h"
#include "game/WorldBoard.h"
#include "game/WorldCloseUp.h"
#include "game/WorldHost.h"
#include "game/XmlNode.h"

namespace Ember {

namespace {

// The recharge time has no attribute of its own: it travels in the save as a flag of this name.
const char* const kHintTimeFlag = "time_from_use_hint";

bool Contains(const std::vector<int>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

bool Contains(const std::vector<std::string>& list, const std::string& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// Zone lists hold lower-case texts and compare both parts as paths.
bool SameZone(const ObjectRef& ref, const std::string& level, const std::string& zone) {
    return PathsEqual(ref.level, level) && PathsEqual(ref.name, zone);
}

bool HasZone(const std::vector<ObjectRef>& list, const std::string& level, const std::string& zone) {
    return std::any_of(list.begin(), list.end(),
                       [&](const ObjectRef& r) { return SameZone(r, level, zone); });
}

bool BoardShows(WorldBoard* board, const std::string& level) {
    // A null board counts as showing nothing, so callers can pass on what the host returns without
    // a test.
    return board && PathsEqual(board->GetLevelPath(), level);
}

bool CloseUpShows(WorldCloseUp* closeUp, const std::string& level) {
    return closeUp && PathsEqual(closeUp->GetLevelXml(), level);
}

void WriteIntList(CXmlNode& parent, const char* element, const std::vector<int>& list) {
    CXmlNode* node = parent.AddChild(element);
    // The list {5, 9} becomes task_0="5" and task_1="9". The numbers just keep the attribute names
    // apart; ReadIntList goes by position.
    for (size_t i = 0; i < list.size(); ++i)
        node->AddAttribute(StrFormat("task_%i", i), StrFormat("%i", list[i]));
}

void ReadIntList(const CXmlNode& parent, const char* element, std::vector<int>& list) {
    const CXmlNode* node = parent.FindChild(element);
    // A missing element is no error and leaves the list as it was.
    if (!node) return;
    for (unsigned i = 0; i < node->GetAttributeCount(); ++i)
        list.push_back(TextToInt(node->AttributeAt(i)->value));
}

using Attributes = std::initializer_list<std::pair<const char*, std::string>>;

CXmlNode* AddRecord(CXmlNode* list, const std::string& child, Attributes attributes) {
    CXmlNode* node = list->AddChild(child);
    // The attributes are added in the order the caller lists them.
    for (const auto& [name, value] : attributes)
        node->AddAttribute(name, value);
    return node;
}

std::string Decimal(float value) {
    return StrFormat("%f", value);
}

// Opened objects and ground items write the name first, the zone lists the level first.
void WriteRefList(CXmlNode& parent, const char* element, const char* child, const char* nameAttribute,
                  const std::vector<ObjectRef>& list, bool nameFirst) {
    CXmlNode* node = parent.AddChild(element);
    for (const ObjectRef& ref : list) {
        if (nameFirst)
            AddRecord(node, child, {{nameAttribute, ref.name}, {"level_xml", ref.level}});
        else
            AddRecord(node, child, {{"level_xml", ref.level}, {nameAttribute, ref.name}});
    }
}

void ReadRefList(const CXmlNode& parent, const char* element, const char* nameAttribute,
                 std::vector<ObjectRef>& list) {
    const CXmlNode* node = parent.FindChild(element);
    if (!node) return;
    for (unsigned i = 0; i < node->GetChildCount(); ++i) {
        const CXmlNode* c = node->ChildAt(static_cast<int>(i));
        // Both parts are fetched by attribute name, so the order that WriteRefList chose has no
        // effect here.
        list.push_back({c->GetAttribute("level_xml"), c->GetAttribute(nameAttribute)});
    }
}

void WriteNameList(CXmlNode& parent, const char* attributeFormatPrefix,
                   const std::vector<std::string>& names) {
    for (size_t i = 0; i < names.size(); ++i)
        parent.AddAttribute(attributeFormatPrefix + StrFormat("%i", i), names[i]);
}

void ReadNameList(const CXmlNode* node, std::vector<std::string>& names) {
    if (!node) return;
    for (unsigned i = 0; i < node->GetAttributeCount(); ++i) {
        const CXmlAttribute* a = node->AttributeAt(i);
        // Any attribute other than the level is taken as a name, whatever it is called.
        if (a->name != "level_xml") names.push_back(a->value);
    }
}

std::vector<std::string> SplitWords(const std::string& text) {
    std::vector<std::string> words;
    SplitBySpaces(text, words);
    return words;
}

} // namespace

std::string EncodeProfileName(std::u16string_view name) {
    std::string text;
    // Writes each UTF-16 unit as a decimal number and a blank, "Al" as "65 108 ". The attribute
    // thus holds plain digits in whatever alphabet the name is written.
    for (char16_t unit : name)
        text += StrFormat("%i ", static_cast<int>(unit));
    return text;
}

std::u16string DecodeProfileName(std::string_view text) {
    std::u16string name;
    // The blank after the last number yields no extra word. The mask keeps the low 16 bits, so
    // 65601 would come out as 65, the letter "A".
    for (const std::string& word : SplitWords(std::string(text)))
        name.push_back(static_cast<char16_t>(static_cast<unsigned>(TextToInt(word)) & 0xFFFFu));
    return name;
}

int FindItemIndex(const std::vector<InventoryItem>& items, const std::string& name) {
    // The comparison is exact, with upper and lower case kept apart; the first match wins.
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].name == name) return static_cast<int>(i);
    return -1;
}

CUserProfile::CUserProfile(CProfileManager* manager, std::u16string name)
    : mName(std::move(name)), mManager(manager) {}

void CUserProfile::RequestSave() {
    // Counted even without a manager; in that case nothing is written. A method that makes two
    // changes may come through here twice.
    ++mChanges;
    if (mManager) mManager->Save(true);
}

// ---- persistence

void CUserProfile::Read(const CXmlNode& user) {
    // An attribute that is absent leaves the member at the value it already has.
    if (const CXmlAttribute* a = user.FindAttribute("active_level")) mActiveLevel = a->value;
    if (const CXmlAttribute* a = user.FindAttribute("difficulty")) mDifficulty = a->value;
    if (const CXmlAttribute* a = user.FindAttribute("toolbar_locked"))
        mToolbarLocked = TextToInt(a->value) != 0;
    if (const CXmlAttribute* a = user.FindAttribute("cut_scene_summary"))
        mCutSceneSummary = TextToInt(a->value);
    if (const CXmlAttribute* a = user.FindAttribute("name")) mName = DecodeProfileName(a->value);

    if (const CXmlNode* items = user.FindChild("items")) {
        for (unsigned i = 0; i < items->GetChildCount(); ++i) {
            const CXmlNode* c = items->ChildAt(static_cast<int>(i));
            InventoryItem item;
            // The element's own name is the item's name; Write creates the element the same way.
            item.name = c->GetName();
            item.iconFile = c->GetAttribute("icon_file");
            item.needParts = SplitWords(c->GetAttribute("need_parts"));
            item.haveParts = SplitWords(c->GetAttribute("have_parts"));
            // The caption is not part of the save and comes from the catalogue. An item the
            // catalogue does not know is kept, but gets no caption here.
            auto entry = gItemCatalogue.find(item.name);
            if (entry != gItemCatalogue.end()) item.caption = entry->second.caption;
            item.icon = GetWorldHost().GetImage(item.iconFile, true, false);
            item.captionFade = 255.0f;
            mItems.push_back(std::move(item));
        }
    }
    ReadIntList(user, "tasks", mTasks);
    ReadIntList(user, "was_added_tasks", mTasksEverAdded);
    ReadIntList(user, "was_deleted_tasks", mTasksCompleted);
    if (const CXmlNode* found = user.FindChild("items_names_was_found"))
        for (unsigned i = 0; i < found->GetAttributeCount(); ++i)
            mFoundNames.insert(found->AttributeAt(i)->value);
    ReadRefList(user, "opened_objects", "image", mOpenedObjects);
    ReadRefList(user, "on_ground_tems", "image", mOnGroundItems);
    if (const CXmlNode* moved = user.FindChild("moved_objects")) {
        for (unsigned i = 0; i < moved->GetChildCount(); ++i) {
            const CXmlNode* c = moved->ChildAt(static_cast<int>(i));
            // The values are placed by position: level, name, x, y. A change in the order of
            // MovedObject's fields has to be followed here and in MoveObject.
            mMovedObjects.push_back({c->GetAttribute("level"), c->GetAttribute("name"),
                                     static_cast<float>(TextToDouble(c->GetAttribute("pos_x"))),
                                     static_cast<float>(TextToDouble(c->GetAttribute("pos_y")))});
        }
    }
    if (const CXmlNode* flags = user.FindChild("flags")) {
        for (unsigned i = 0; i < flags->GetChildCount(); ++i) {
            const CXmlNode* c = flags->ChildAt(static_cast<int>(i));
            // If a flag's name occurs twice, the later value wins.
            mFlags[c->GetAttribute("name")] = c->GetAttribute("value");
        }
    }
    if (const CXmlNode* hints = user.FindChild("erased_hints")) {
        for (unsigned i = 0; i < hints->GetChildCount(); ++i)
            if (const CXmlAttribute* a = hints->ChildAt(static_cast<int>(i))->FindAttribute("name"))
                mErasedHints.insert(a->value);
    }
    if (const CXmlNode* disabled = user.FindChild("disabled_objects")) {
        for (unsigned i = 0; i < disabled->GetChildCount(); ++i) {
            const CXmlNode* c = disabled->ChildAt(static_cast<int>(i));
            mDisabledObjects.push_back({c->GetAttribute("level_xml"), c->GetAttribute("image"),
                                        TextToInt(c->GetAttribute("skip_from_draw")) != 0});
        }
    }
    if (const CXmlNode* states = user.FindChild("ho_board_states")) {
        for (unsigned i = 0; i < states->GetChildCount(); ++i) {
            const CXmlNode* c = states->ChildAt(static_cast<int>(i));
            HOBoardState state;
            state.level = c->GetAttribute("level_xml");
            ReadNameList(c->FindChild("collected_objects"), state.collectedObjects);
            ReadNameList(c->FindChild("opened_objects"), state.openedObjects);
            // The move is merely a cast until the assignment runs, so the level is still intact
            // when it serves as the key.
            mHOBoardStates[state.level] = std::move(state);
        }
    }
    ReadRefList(user, "disabled_transfert_zones", "name", mDisabledZones);
    ReadRefList(user, "was_disabled_transfert_zones", "name", mZonesEverDisabled);
    ReadRefList(user, "enabled_transfert_zones", "name", mEnabledZones);
    ReadRefList(user, "was_enabled_transfert_zones", "name", mZonesEverEnabled);
    if (const CXmlNode* added = user.FindChild("added_objects")) {
        for (unsigned i = 0; i < added->GetChildCount(); ++i) {
            const CXmlNode* c = added->ChildAt(static_cast<int>(i));
            mAddedObjects.push_back({c->GetAttribute("level_xml"), c->GetAttribute("image_file"),
                                     static_cast<float>(TextToDouble(c->GetAttribute("pos_x"))),
                                     static_cast<float>(TextToDouble(c->GetAttribute("pos_y"))),
                                     TextToInt(c->GetAttribute("render_queue"))});
        }
    }
    // Has to come after the flags are read, since the value is taken from one of them.
    mHintRechargeTime = static_cast<float>(TextToDouble(GetFlag(kHintTimeFlag)));
}

void CUserProfile::Write(CXmlNode& user) {
    // Stored before the flags are written below, or the save would carry the old time. It goes
    // straight into the map because SetFlag would request another save.
    mFlags[kHintTimeFlag] = StrFormat("%f", mHintRechargeTime);

    user.AddAttribute("active_level", mActiveLevel);
    user.AddAttribute("difficulty", mDifficulty);
    user.AddAttribute("toolbar_locked", StrFormat("%i", mToolbarLocked ? 1 : 0));
    user.AddAttribute("cut_scene_summary", StrFormat("%i", mCutSceneSummary));
    user.AddAttribute("name", EncodeProfileName(mName));

    CXmlNode* items = user.AddChild("items");
    // The item's name becomes the element name, which Read takes back with GetName. Part lists are
    // joined with blanks, so a part name holding a blank would come back as two.
    for (const InventoryItem& item : mItems)
        AddRecord(items, item.name,
                  {{"icon_file", item.iconFile},
                   {"need_parts", JoinWithSpaces(item.needParts)},
                   {"have_parts", JoinWithSpaces(item.haveParts)}});
    WriteIntList(user, "tasks", mTasks);
    WriteIntList(user, "was_added_tasks", mTasksEverAdded);
    WriteIntList(user, "was_deleted_tasks", mTasksCompleted);
    CXmlNode* found = user.AddChild("items_names_was_found");
    // The set is copied into a list for the shared writer, so the names come out in sorted order.
    WriteNameList(*found, "item_name_", std::vector<std::string>(mFoundNames.begin(), mFoundNames.end()));
    WriteRefList(user, "opened_objects", "item", "image", mOpenedObjects, true);
    // The element name has to stay letter for letter the one in Read, or saved records would not
    // be found on loading.
    WriteRefList(user, "on_ground_tems", "item", "image", mOnGroundItems, true);
    CXmlNode* moved = user.AddChild("moved_objects");
    for (const MovedObject& m : mMovedObjects)
        AddRecord(moved, "moved_object",
                  {{"name", m.name}, {"level", m.level}, {"pos_x", Decimal(m.x)}, {"pos_y", Decimal(m.y)}});
    CXmlNode* flags = user.AddChild("flags");
    // Includes the recharge time that was put into the map at the top of this method.
    for (const auto& [name, value] : mFlags)
        AddRecord(flags, "flag", {{"name", name}, {"value", value}});
    CXmlNode* hints = user.AddChild("erased_hints");
    for (const std::string& name : mErasedHints)
        AddRecord(hints, "erased_hint", {{"name", name}});
    CXmlNode* disabled = user.AddChild("disabled_objects");
    for (const DisabledObject& d : mDisabledObjects)
        AddRecord(
            disabled, "disabled_object",
            {{"level_xml", d.level}, {"image", d.image}, {"skip_from_draw", d.skipFromDraw ? "1" : "0"}});
    CXmlNode* states = user.AddChild("ho_board_states");
    for (const auto& [level, state] : mHOBoardStates) {
        // The level stands on the state's own element and the two name lists in child elements
        // below it, where Read looks for them.
        CXmlNode* c = AddRecord(states, "board_state", {{"level_xml", level}});
        WriteNameList(*c->AddChild("collected_objects"), "object_", state.collectedObjects);
        WriteNameList(*c->AddChild("opened_objects"), "object_", state.openedObjects);
    }
    WriteRefList(user, "disabled_transfert_zones", "disabled_zone", "name", mDisabledZones, false);
    // The history is saved apart from the current list, because a zone may be enabled now and
    // still have been disabled once.
    WriteRefList(user, "was_disabled_transfert_zones", "was_disabled_zone", "name", mZonesEverDisabled,
                 false);
    WriteRefList(user, "enabled_transfert_zones", "enabled_zone", "name", mEnabledZones, false);
    WriteRefList(user, "was_enabled_transfert_zones", "was_enabled_zone", "name", mZonesEverEnabled, false);
    CXmlNode* added = user.AddChild("added_objects");
    for (const AddedObject& a : mAddedObjects)
        AddRecord(added, "added_object",
                  {{"level_xml", a.level},
                   {"image_file", a.imageFile},
                   {"pos_x", Decimal(a.x)},
                   {"pos_y", Decimal(a.y)},
                   {"render_queue", StrFormat("%i", a.renderQueue)}});
}

// ---- queries

int CUserProfile::GetRandomTask() const {
    // -1 stands for no task; the test also keeps RandomInt from being asked to choose among zero.
    if (mTasks.empty()) return -1;
    return mTasks[static_cast<size_t>(RandomInt(static_cast<int32_t>(mTasks.size())))];
}

bool CUserProfile::WasZoneEnabled(const ObjectRef& zone) const {
    // Asks the history, so the answer stays true after the zone has been disabled again.
    return HasZone(mZonesEverEnabled, zone.level, zone.name);
}

bool CUserProfile::WasZoneDisabled(const std::string& level, const std::string& zone) const {
    return HasZone(mZonesEverDisabled, level, zone);
}

bool CUserProfile::WasTaskAdded(int task) const {
    return Contains(mTasksEverAdded, task);
}

bool CUserProfile::IsTaskActive(int task) const {
    return Contains(mTasks, task);
}

bool CUserProfile::IsObjectDisabled(const std::string& level, const std::string& name) const {
    return std::any_of(mDisabledObjects.begin(), mDisabledObjects.end(), [&](const DisabledObject& d) {
        // The level is compared as a path, the object's name exactly.
        return d.image == name && PathsEqual(d.level, level);
    });
}

bool CUserProfile::HasItem(const std::string& name) const {
    return FindItemIndex(mItems, name) >= 0;
}

bool CUserProfile::IsItemComplete(const std::string& name) const {
    int i = FindItemIndex(mItems, name);
    // Compares counts, not names, which works because TakeItem adds a part just once. With three
    // parts needed and two held the item is incomplete; a held item that needs no parts is
    // complete.
    return i >= 0 &&
           mItems[static_cast<size_t>(i)].haveParts.size() >= mItems[static_cast<size_t>(i)].needParts.size();
}

const HOBoardState* CUserProfile::GetHOBoardState(const std::string& level) const {
    auto it = mHOBoardStates.find(level);
    // The pointer leads into the map: it ends with EraseHOBoardState for that level, and
    // StoreHOBoardState changes what it points to. The key must match exactly, without the path
    // comparison used elsewhere.
    return it == mHOBoardStates.end() ? nullptr : &it->second;
}

bool CUserProfile::HasErasedHint(const std::string& name) const {
    return mErasedHints.count(name) != 0;
}

bool CUserProfile::WasItemFound(const std::string& name) const {
    return mFoundNames.count(name) != 0;
}

std::string CUserProfile::GetFlag(const std::string& name) const {
    auto it = mFlags.find(name);
    // An unset flag reads as empty, which fits SetFlag, where setting an empty value removes the
    // flag.
    return it == mFlags.end() ? std::string() : it->second;
}

// ---- simple changes

void CUserProfile::SetDifficulty(const std::string& difficulty) {
    // Any text other than "advanced" becomes "casual", so the check in AddTask meets one of two
    // known values after this call.
    mDifficulty = difficulty == "advanced" ? "advanced" : "casual";
    RequestSave();
    // Applied to the manager's current user, who need not be this profile.
    if (mManager) ApplyDifficulty(mManager->GetCurrentUser());
}

void CUserProfile::SetCutSceneSummary(int textId) {
    mCutSceneSummary = textId;
    RequestSave();
}

void CUserProfile::SetActiveLevel(const std::string& level) {
    mActiveLevel = level;
    RequestSave();
}

void CUserProfile::ToggleToolbarLock() {
    mToolbarLocked = !mToolbarLocked;
    RequestSave();
}

void CUserProfile::SetFlag(const std::string& name, const std::string& value) {
    // Unset and empty are the same to GetFlag, so an empty value is not kept.
    if (value.empty())
        mFlags.erase(name);
    else
        mFlags[name] = value;
    RequestSave();
}

void CUserProfile::IncrementFlag(const std::string& name) {
    auto it = mFlags.find(name);
    if (it == mFlags.end()) {
        mFlags[name] = "1";
    } else {
        // Added as unsigned, because a signed overflow would be undefined: "7" becomes "8", and
        // 2147483647 wraps to -2147483648.
        unsigned next = static_cast<unsigned>(TextToInt(it->second)) + 1u;
        it->second = StrFormat("%i", static_cast<int>(next));
    }
    RequestSave();
}

void CUserProfile::AddErasedHint(const std::string& name) {
    mErasedHints.insert(name);
    RequestSave();
}

void CUserProfile::AddOpenedObject(const std::string& level, const std::string& name) {
    for (const ObjectRef& r : mOpenedObjects)
        if (r.name == name && PathsEqual(r.level, level)) return;
    mOpenedObjects.push_back({level, name});
    RequestSave();
}

void CUserProfile::ClearOpenedObjects(const std::string& level) {
    std::erase_if(mOpenedObjects, [&](const ObjectRef& r) { return PathsEqual(r.level, level); });
    RequestSave();
}

void CUserProfile::StoreHOBoardState(const HOBoardState& state) {
    // A state already kept for the level is replaced as a whole, not merged.
    mHOBoardStates[state.level] = state;
    RequestSave();
}

void CUserProfile::EraseHOBoardState(const std::string& level) {
    // Saves just when there was something to erase.
    if (mHOBoardStates.erase(level)) RequestSave();
}

void CUserProfile::CopyDefaultDisabledObjects() {
    // Appends the defaults without looking for duplicates and without requesting a save, so a
    // second call would double the records.
    mDisabledObjects.insert(mDisabledObjects.end(), gDefaultDisabledObjects.begin(),
                            gDefaultDisabledObjects.end());
}

void CUserProfile::EnableZoneRef(const ObjectRef& zone) {
    EnableZone(zone.level, zone.name, 0.0f);
}

void CUserProfile::DisableZoneRef(const ObjectRef& zone) {
    DisableZone(zone.level, zone.name);
}

// ---- world changes

void CUserProfile::AddTask(int task, int insertBefore) {
    bool completed = Contains(mTasksCompleted, task);
    // A task can be added once in a profile's life. This also holds back a task that was completed
    // and would otherwise return to the list.
    if (Contains(mTasksEverAdded, task)) return;
    mTasksEverAdded.push_back(task);
    RequestSave();
    // A task completed before it was ever added is noted in the history but does not become
    // active.
    if (completed) return;
    // With tasks {4, 7}, adding 9 before 7 gives {4, 9, 7}. If the task to insert before is not in
    // the list, the search returns the end and the new one is appended.
    auto before = insertBefore == -1 ? mTasks.end() : std::find(mTasks.begin(), mTasks.end(), insertBefore);
    mTasks.insert(before, task);
    mTaskAddedPending = true;
    // Keeps the first task added in casual mode; later ones leave it alone as long as it is not
    // -1.
    if (mCasualFirstNewTask == -1 && mDifficulty == "casual") mCasualFirstNewTask = task;
    RequestSave();
}

void CUserProfile::CompleteTask(int task) {
    // Completion is recorded even for a task that is not active, which is what AddTask checks when
    // the task turns up later.
    if (!Contains(mTasksCompleted, task)) {
        mTasksCompleted.push_back(task);
        RequestSave();
    }
    auto it = std::find(mTasks.begin(), mTasks.end(), task);
    if (it == mTasks.end()) return;
    mTasks.erase(it);
    mTaskCompletedPending = true;
    RequestSave();
}

void CUserProfile::CompleteAllTasks() {
    // Takes the front again and again, since CompleteTask erases it from the list; an iterator
    // would not survive that.
    while (!mTasks.empty())
        CompleteTask(mTasks.front());
    // CompleteTask has set this with every task; it is cleared so that finishing them all together
    // leaves nothing pending.
    mTaskCompletedPending = false;
}

void CUserProfile::EnableObject(const std::string& level, const std::string& name, bool fade,
                                bool applyToScreen, float delay, float fadeStep) {
    auto it = std::find_if(mDisabledObjects.begin(), mDisabledObjects.end(), [&](const DisabledObject& d) {
        return d.image == name && PathsEqual(d.level, level);
    });
    // Undoes a DisableObject: without a disabled record nothing is shown and nothing saved.
    if (it == mDisabledObjects.end()) return;
    mDisabledObjects.erase(it);
    if (applyToScreen) {
        WorldHost& host = GetWorldHost();
        // The large step stands for showing the object without a visible fade.
        float step = fade ? fadeStep : 10000.0f;
        // The level is checked here because ShowObjectsByName gets just the name, which an object
        // in another level might share.
        if (WorldBoard* board = host.GetCurrentBoard(); BoardShows(board, level))
            board->ShowObjectsByName(name, step, delay);
        if (WorldCloseUp* closeUp = host.GetCloseUp(); CloseUpShows(closeUp, level))
            closeUp->ShowObjectsByName(name, step, delay);
        // The chest close-up uses a fixed step of 3 when fading and ignores `fadeStep`.
        if (WorldCloseUp* chest = host.GetChestCloseUp(); CloseUpShows(chest, level))
            chest->ShowObjectsByName(name, fade ? 3.0f : 10000.0f, delay);
    }
    RequestSave();
}

void CUserProfile::DisableObject(const std::string& level, const std::string& name, bool fade,
                                 bool withShadow, float time, bool applyToScreen, float fadeOutStep) {
    // For "door" this first disables "door_shadow". The inner call has the shadow switched off, so
    // it goes one level deep, and it reaches the screen whatever `applyToScreen` says.
    if (withShadow) DisableObject(level, name + "_shadow", fade, false, time, true, 0.0f);

    WorldHost& host = GetWorldHost();
    // The level is passed along with the name instead of being checked here, unlike in
    // EnableObject.
    auto showDisabled = [&](const DisabledObject& record) {
        if (WorldBoard* board = host.GetCurrentBoard()) board->HideObjectsOfRecord(record, fade, time);
        if (WorldCloseUp* closeUp = host.GetCloseUp()) closeUp->DisableObject({level, name}, fade, time);
        if (WorldCloseUp* chest = host.GetChestCloseUp()) chest->DisableObject({level, name}, fade, time);
    };

    auto added = std::find_if(mAddedObjects.begin(), mAddedObjects.end(), [&](const AddedObject& a) {
        // Added objects are stored by image file, so the name is derived with the same GetFileName
        // call as in AddObject.
        return PathsEqual(a.level, level) && GetFileName(a.imageFile, true) == name;
    });
    if (added != mAddedObjects.end()) {
        // An object the story added is gone for good: its record goes and no disabled record is made.
        mAddedObjects.erase(added);
        if (applyToScreen) {
            // Built from the parameters, since the erased record can no longer be read.
            showDisabled({level, name, false});
            WorldBoard* board = host.GetCurrentBoard();
            // A step of 0 leaves the board's fade-out as it is.
            if (fadeOutStep != 0.0f && BoardShows(board, level))
                board->SetObjectFadeOutStep(name, fadeOutStep);
        }
        RequestSave();
        return;
    }
    // An object disabled before is left alone: no second record, no new fade and no save.
    if (IsObjectDisabled(level, name)) return;
    DisabledObject record{level, name, false};
    if (applyToScreen) showDisabled(record);
    mDisabledObjects.push_back(record);
    RequestSave();
}

void CUserProfile::AddObject(const std::string& level, const std::string& imageFile, float x, float y,
                             int renderQueue, bool fade, float time) {
    std::string name = GetFileName(imageFile, true);
    // Any disabled record under this name goes first, or IsObjectDisabled would still report the
    // object that is now being added.
    std::erase_if(mDisabledObjects,
                  [&](const DisabledObject& d) { return d.image == name && PathsEqual(d.level, level); });
    AddedObject record{level, imageFile, x, y, renderQueue};
    // There is no check for an equal record, so adding the same image twice keeps two.
    mAddedObjects.push_back(record);
    if (WorldBoard* board = GetWorldHost().GetCurrentBoard()) board->AddObjectFromRecord(record, fade, time);
    RequestSave();
}

void CUserProfile::EnableZone(const std::string& level, const std::string& zone, float delaySeconds) {
    std::string l = ToLowerNarrowCopy(level), z = ToLowerNarrowCopy(zone);
    // Leaving the disabled list before entering the enabled one keeps a zone out of both at once;
    // DisableZone does the reverse.
    std::erase_if(mDisabledZones, [&](const ObjectRef& r) { return SameZone(r, l, z); });
    // The history is brought up to date before the early return, so it is complete even for a zone
    // that is already enabled.
    if (!HasZone(mZonesEverEnabled, l, z)) mZonesEverEnabled.push_back({l, z});
    // The screens are told just when the zone's state really changes.
    if (HasZone(mEnabledZones, l, z)) return;
    mEnabledZones.push_back({l, z});
    WorldHost& host = GetWorldHost();
    if (WorldBoard* board = host.GetCurrentBoard()) board->EnableZoneInLevel({l, z}, delaySeconds);
    if (WorldCloseUp* closeUp = host.GetCloseUp()) closeUp->EnableZone({l, z}, delaySeconds);
    RequestSave();
}

void CUserProfile::DisableZone(const std::string& level, const std::string& zone) {
    std::string l = ToLowerNarrowCopy(level), z = ToLowerNarrowCopy(zone);
    // The mirror image of EnableZone: out of the enabled list, once into the history, and on to
    // the screens if the zone was not already disabled.
    std::erase_if(mEnabledZones, [&](const ObjectRef& r) { return SameZone(r, l, z); });
    if (!HasZone(mZonesEverDisabled, l, z)) mZonesEverDisabled.push_back({l, z});
    if (HasZone(mDisabledZones, l, z)) return;
    mDisabledZones.push_back({l, z});
    WorldHost& host = GetWorldHost();
    if (WorldBoard* board = host.GetCurrentBoard()) board->DisableZoneInLevel({l, z});
    if (WorldCloseUp* closeUp = host.GetCloseUp()) closeUp->DisableZone({l, z});
    if (WorldCloseUp* chest = host.GetChestCloseUp()) chest->DisableZone({l, z});
    RequestSave();
}

void CUserProfile::AddOnGroundItem(const std::string& level, const std::string& name) {
    for (const ObjectRef& r : mOnGroundItems)
        if (r.name == name && PathsEqual(r.level, level)) return;
    mOnGroundItems.push_back({level, name});
    WorldHost& host = GetWorldHost();
    if (WorldBoard* board = host.GetCurrentBoard()) board->AddOnGroundItem({level, name});
    if (WorldCloseUp* closeUp = host.GetCloseUp()) closeUp->AddOnGroundItem({level, name});
    RequestSave();
}

void CUserProfile::MoveObject(const std::string& level, const std::string& name, float x, float y,
                              bool applyToScreen, bool animate, float speed, float delay) {
    // Names are stored in lower case, so "Door" and "door" share one record. The level keeps its
    // spelling and is compared as a path.
    std::string lower = ToLowerNarrowCopy(name);
    auto it = std::find_if(mMovedObjects.begin(), mMovedObjects.end(), [&](const MovedObject& m) {
        return m.name == lower && PathsEqual(m.level, level);
    });
    if (it != mMovedObjects.end()) {
        // An object has one record; a later move overwrites the position instead of adding to it.
        it->x = x;
        it->y = y;
    } else {
        mMovedObjects.push_back({level, lower, x, y});
    }
    // The position is kept even when the screen is not to change, so it is part of the save either
    // way.
    RequestSave();
    if (!applyToScreen) return;
    WorldHost& host = GetWorldHost();
    if (WorldBoard* board = host.GetCurrentBoard())
        board->PlaceObjectInLevel(level, lower, x, y, animate, speed, delay);
    if (WorldCloseUp* closeUp = host.GetCloseUp())
        closeUp->MoveObject(level, lower, x, y, animate, speed, delay);
}

void CUserProfile::RemoveItem(const std::string& name) {
    // The board is told first and in any case, even when the profile does not hold the item.
    if (WorldBoard* board = GetWorldHost().GetCurrentBoard()) board->ForgetItem(name);
    int i = FindItemIndex(mItems, name);
    if (i < 0) return;
    mItems.erase(mItems.begin() + i);
    RequestSave();
}

void CUserProfile::TakeItem(const std::string& name, WorldBoard* board) {
    // Without a board the level is unknown, so no record of an item on the ground is removed.
    if (board) {
        std::string level = board->GetLevelPath();
        auto it = std::find_if(mOnGroundItems.begin(), mOnGroundItems.end(), [&](const ObjectRef& r) {
            return r.name == name && PathsEqual(r.level, level);
        });
        if (it != mOnGroundItems.end()) mOnGroundItems.erase(it);
    }
    mFoundNames.insert(name);

    // `name` is a part, not an inventory item: it goes to the first held item that needs it.
    auto held = std::find_if(mItems.begin(), mItems.end(),
                             [&](const InventoryItem& item) { return Contains(item.needParts, name); });
    if (held != mItems.end()) {
        // A part taken twice is stored once, because IsItemComplete relies on the number of parts.
        if (!Contains(held->haveParts, name)) held->haveParts.push_back(name);
        RequestSave();
    } else {
        for (const auto& [key, entry] : gItemCatalogue) {
            // No held item needs the part, so the first catalogue entry that does is copied and
            // started with it. If an entry needs "blade" and "handle", taking "blade" creates the
            // item with one of two parts, and "handle" later completes it.
            if (!Contains(entry.needParts, name)) continue;
            InventoryItem item = entry;
            item.haveParts.push_back(name);
            mItems.push_back(std::move(item));
            RequestSave();
            // One part starts one item, even if further entries need it too.
            break;
        }
    }
    // Told last, so that the story finds the inventory already changed; it is told even when the
    // part belonged to no item.
    GetStoryEvents().QuestItemTaken(name, board);
}

} // namespace Ember
