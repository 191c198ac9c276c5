// Saving a player's world state of about 2,000 entries to profiles.xml: through the profile
// manager and the XML tree, against TinyXML building and printing an equal document that is
// written the same atomic way (backup copy, temporary file, sync, rename).
#include <benchmark/benchmark.h>
#include <tinyxml.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "BenchImages.h"
#include "framework/PathUtil.h"
#include "framework/StringUtil.h"
#include "game/ProfileManager.h"
#include "game/StartupData.h"
#include "kit/KFile.h"

using namespace Ember;

namespace {

// A per-user folder of the benchmark's own, removed at the end.
struct BenchFolder {
    // The variable has to be set before the caches are reset, so that the next folder lookup works
    // from the new value. The dir member already exists when this body runs.
    BenchFolder() {
        ::setenv("XDG_DATA_HOME", dir.path.c_str(), 1);
        ResetFolderCachesForTesting();
    }
    // Members are destroyed after this body, so the cached paths are dropped while dir still
    // exists.
    ~BenchFolder() { ResetFolderCachesForTesting(); }
    bench::BenchDir dir;
};

// Fills each kind of record that BuildRaw writes, with names numbered by the loop index so that
// entries of one kind stay distinct.
void FillWorld(CUserProfile& u) {
    u.SetDifficulty("casual");
    u.SetActiveLevel("data/levels/ep_3/temple/temple.xml");
    for (int i = 0; i < 40; ++i) {
        InventoryItem item;
        item.name = "item_" + std::to_string(i);
        // Each item needs two parts and the loop takes just the first. The catalogue is global, so
        // these entries outlive the profile until BenchWorld clears them.
        item.needParts = {"part_a_" + std::to_string(i), "part_b_" + std::to_string(i)};
        gItemCatalogue[item.name] = item;
        u.TakeItem("part_a_" + std::to_string(i), nullptr);
    }
    for (int i = 0; i < 250; ++i)
        u.AddTask(1000 + i);
    // Completes the first half, tasks 1000 to 1124, so that both the task list and the completed
    // list have content.
    for (int i = 0; i < 125; ++i)
        u.CompleteTask(1000 + i);
    for (int i = 0; i < 250; ++i)
        u.SetFlag("flag_" + std::to_string(i), "value_" + std::to_string(i));
    for (int i = 0; i < 100; ++i)
        u.AddErasedHint("take_thing_" + std::to_string(i) + "_ep3");
    for (int i = 0; i < 100; ++i) {
        // The remainder spreads the 100 entries over ten levels, ten to each: entries 3, 13 and 23
        // all belong to room_3.
        std::string level = "data/levels/ep_3/room_" + std::to_string(i % 10) + "/room.xml";
        u.AddOpenedObject(level, "box_" + std::to_string(i));
        u.AddOnGroundItem(level, "coin_" + std::to_string(i));
        u.DisableObject(level, "door_" + std::to_string(i), false, false, 0, false, 0);
        // The fractions give the coordinates something to print: entry 3 lies at 31.5, 9.75.
        u.MoveObject(level, "cart_" + std::to_string(i), 10.5f * i, 3.25f * i, false, false, 0, 0);
        u.AddObject(level, "images/ep_3/statue_" + std::to_string(i) + ".png", 1.0f * i, 2.0f * i, i % 5,
                    false, 0);
        u.EnableZone(level, "gate_" + std::to_string(i), 0);
        u.DisableZone(level, "wall_" + std::to_string(i));
    }
    for (int i = 0; i < 20; ++i) {
        // Each board has its own level path, because the states are read back in BuildRaw as pairs
        // of level and state.
        HOBoardState state{"data/levels/ep_3/ho_" + std::to_string(i) + ".xml", {}, {}};
        for (int k = 0; k < 8; ++k)
            state.collectedObjects.push_back("thing_" + std::to_string(k));
        state.openedObjects = {"drawer", "lid"};
        u.StoreHOBoardState(state);
    }
}

// Formats through a fixed buffer; snprintf cuts off longer text instead of overrunning it. With
// "%f", 10.5 becomes "10.500000".
std::string Num(const char* format, double value) {
    char buf[64];
    std::snprintf(buf, sizeof buf, format, value);
    return buf;
}

std::string Int(int value) {
    return std::to_string(value);
}

// LinkEndChild hands the new element to its parent, which deletes it with the tree. Callers use
// the returned pointer to add attributes and must not delete it.
TiXmlElement* Add(TiXmlNode* parent, const char* name) {
    auto* e = new TiXmlElement(name);
    parent->LinkEndChild(e);
    return e;
}

// Puts the space before each word except the first, so there is none at the end, and an empty list
// gives an empty string.
std::string Join(const std::vector<std::string>& words) {
    std::string out;
    for (size_t i = 0; i < words.size(); ++i)
        out += (i ? " " : "") + words[i];
    return out;
}

// Writes each UTF-16 unit as a decimal number followed by a space, the last one included: "Bench"
// becomes "66 101 110 99 104 ". Dropping the final space would break the byte comparison in
// ProfileSave_Raw.
std::string Units(const std::u16string& name) {
    std::string out;
    for (char16_t c : name)
        out += Int(c) + " ";
    return out;
}

// The same document as the profile manager writes, built with TinyXML alone.
void BuildRaw(TiXmlDocument& doc, const CProfileManager& manager) {
    // Parsing this text leaves the document holding just the declaration, and the root is then
    // linked after it. Legacy encoding keeps TinyXML from treating the text as UTF-8.
    doc.Parse("<?xml version=\"1.0\" encoding=\"windows-1251\" standalone='no'?>", nullptr,
              TIXML_ENCODING_LEGACY);
    TiXmlElement* root = Add(&doc, "root");
    root->SetAttribute("active_user_name", Units(manager.GetCurrentUserName()));
    root->SetAttribute("custom_cursor_enabled", Int(manager.IsCustomCursorEnabled()));
    const CUserProfile& u = *manager.GetCurrentUser();
    TiXmlElement* user = Add(root, "user");
    // TinyXML prints attributes in the order they were first set and elements in the order they
    // were linked. ProfileSave_Raw compares the text byte for byte, so the order of the calls in
    // this function is part of the format.
    user->SetAttribute("active_level", u.GetActiveLevel());
    user->SetAttribute("difficulty", u.GetDifficulty());
    user->SetAttribute("toolbar_locked", Int(u.IsToolbarLocked()));
    user->SetAttribute("cut_scene_summary", Int(u.GetCutSceneSummary()));
    user->SetAttribute("name", Units(u.GetName()));
    TiXmlElement* items = Add(user, "items");
    for (const InventoryItem& item : u.GetItems()) {
        // The item's name becomes the element's tag, so it has to be a valid XML name, such as
        // item_0.
        TiXmlElement* e = Add(items, item.name.c_str());
        e->SetAttribute("icon_file", item.iconFile);
        e->SetAttribute("need_parts", Join(item.needParts));
        e->SetAttribute("have_parts", Join(item.haveParts));
    }
    // Stores a whole list as numbered attributes of one element, task_0, task_1 and so on. The
    // number is needed because setting an existing name again would replace its value. An empty
    // list still writes its element.
    auto ints = [&](const char* name, const std::vector<int>& list) {
        TiXmlElement* e = Add(user, name);
        for (size_t i = 0; i < list.size(); ++i)
            e->SetAttribute("task_" + Int(static_cast<int>(i)), Int(list[i]));
    };
    ints("tasks", u.GetTasks());
    ints("was_added_tasks", u.GetTasksEverAdded());
    ints("was_deleted_tasks", u.GetTasksCompleted());
    TiXmlElement* found = Add(user, "items_names_was_found");
    int n = 0;
    for (const std::string& name : u.GetFoundNames())
        found->SetAttribute("item_name_" + Int(n++), name);
    // Writes one child for each reference. The flag picks which attribute comes first: the name
    // for opened and ground objects, the level for the zone lists.
    auto refs = [&](const char* list, const char* child, const char* nameAttr,
                    const std::vector<ObjectRef>& v, bool nameFirst) {
        TiXmlElement* e = Add(user, list);
        for (const ObjectRef& r : v) {
            TiXmlElement* c = Add(e, child);
            if (nameFirst) c->SetAttribute(nameAttr, r.name);
            c->SetAttribute("level_xml", r.level);
            if (!nameFirst) c->SetAttribute(nameAttr, r.name);
        }
    };
    refs("opened_objects", "item", "image", u.GetOpenedObjects(), true);
    // Element names are part of the compared output, so their spelling has to stay exactly as it
    // is.
    refs("on_ground_tems", "item", "image", u.GetOnGroundItems(), true);
    TiXmlElement* moved = Add(user, "moved_objects");
    for (const MovedObject& m : u.GetMovedObjects()) {
        TiXmlElement* c = Add(moved, "moved_object");
        c->SetAttribute("name", m.name);
        c->SetAttribute("level", m.level);
        c->SetAttribute("pos_x", Num("%f", m.x));
        c->SetAttribute("pos_y", Num("%f", m.y));
    }
    TiXmlElement* flags = Add(user, "flags");
    for (const auto& [name, value] : u.GetFlags()) {
        TiXmlElement* c = Add(flags, "flag");
        c->SetAttribute("name", name);
        c->SetAttribute("value", value);
    }
    TiXmlElement* hints = Add(user, "erased_hints");
    for (const std::string& name : u.GetErasedHints())
        Add(hints, "erased_hint")->SetAttribute("name", name);
    TiXmlElement* disabled = Add(user, "disabled_objects");
    for (const DisabledObject& d : u.GetDisabledObjects()) {
        TiXmlElement* c = Add(disabled, "disabled_object");
        c->SetAttribute("level_xml", d.level);
        c->SetAttribute("image", d.image);
        c->SetAttribute("skip_from_draw", d.skipFromDraw ? "1" : "0");
    }
    TiXmlElement* states = Add(user, "ho_board_states");
    for (const auto& [level, state] : u.GetHOBoardStates()) {
        TiXmlElement* c = Add(states, "board_state");
        c->SetAttribute("level_xml", level);
        // Both pairs deduce to the same type, a character pointer and a list pointer, which the
        // braced list requires. Using pointers also avoids copying the lists.
        for (auto [name, list] : {std::pair{"collected_objects", &state.collectedObjects},
                                  std::pair{"opened_objects", &state.openedObjects}}) {
            TiXmlElement* l = Add(c, name);
            for (size_t i = 0; i < list->size(); ++i)
                l->SetAttribute("object_" + Int(static_cast<int>(i)), (*list)[i]);
        }
    }
    refs("disabled_transfert_zones", "disabled_zone", "name", u.GetDisabledZones(), false);
    refs("was_disabled_transfert_zones", "was_disabled_zone", "name", u.GetZonesEverDisabled(), false);
    refs("enabled_transfert_zones", "enabled_zone", "name", u.GetEnabledZones(), false);
    refs("was_enabled_transfert_zones", "was_enabled_zone", "name", u.GetZonesEverEnabled(), false);
    TiXmlElement* added = Add(user, "added_objects");
    for (const AddedObject& a : u.GetAddedObjects()) {
        TiXmlElement* c = Add(added, "added_object");
        c->SetAttribute("level_xml", a.level);
        c->SetAttribute("image_file", a.imageFile);
        c->SetAttribute("pos_x", Num("%f", a.x));
        c->SetAttribute("pos_y", Num("%f", a.y));
        c->SetAttribute("render_queue", Int(a.renderQueue));
    }
}

// One player with the whole world state, in a per-user folder of its own.
struct BenchWorld {
    BenchWorld() {
        // The user has to be created and selected first, because the lines below dereference the
        // current user.
        manager.CreateUser(u"Bench");
        manager.SelectUser(u"Bench");
        FillWorld(*manager.GetCurrentUser());
        // The engine writes the hint time as a flag; the raw side writes the flags as they are.
        manager.GetCurrentUser()->SetFlag("time_from_use_hint", "0.000000");
    }
    // The catalogue is global and would otherwise carry this world's items into the next
    // benchmark.
    ~BenchWorld() { gItemCatalogue.clear(); }

    // Must stay the first member: members are built in order of declaration, so the per-user
    // folder is redirected before the manager exists and before the profile path is worked out. It
    // is also the last to be destroyed.
    BenchFolder folder;
    CProfileManager manager;
    std::string path = WideToNarrow(CProfileManager::GetProfilesPath());
};

// Builds and prints a fresh document on each call, so the raw timing covers the tree as well as
// the text. The result is copied out because the printer's buffer ends with this function.
std::string PrintRaw(const CProfileManager& manager) {
    TiXmlDocument doc;
    BuildRaw(doc, manager);
    TiXmlPrinter printer;
    doc.Accept(&printer);
    return std::string(printer.CStr(), printer.Size());
}

// The world is built before the loop, so filling it is not timed.
void ProfileSave_Engine(benchmark::State& state) {
    BenchWorld world;
    for (auto _ : state) {
        // Each save holds something new, as a save after play does: the game does not write a file
        // again that already holds the same bytes.
        world.manager.SetCustomCursorEnabled(!world.manager.IsCustomCursorEnabled());
        if (!world.manager.Save(false)) state.SkipWithError("save failed");
    }
}

void ProfileSave_Raw(benchmark::State& state) {
    // Builds its own world in the same way as the engine side, so both start from equal content.
    BenchWorld world;
    // Both sides must write the same bytes.
    world.manager.Save(false);
    std::string engine;
    kit::ReadWholeFile(world.path, engine);
    // A mismatch marks the run as failed, and the loop below then does no passes, so no timing is
    // reported for unequal work.
    if (engine != PrintRaw(world.manager)) state.SkipWithError("the raw document differs from the engine's");
    for (auto _ : state) {
        // The same toggle as on the engine side, so the attribute custom_cursor_enabled differs
        // from one pass to the next.
        world.manager.SetCustomCursorEnabled(!world.manager.IsCustomCursorEnabled());
        std::string text = PrintRaw(world.manager);
        // The save before the loop has normally created the file, so the backup copy is part of
        // each timed pass.
        if (kit::FileExists(world.path)) kit::CopyFile(world.path, world.path + ".bak");
        if (!kit::WriteFileAtomic(world.path, text)) state.SkipWithError("write failed");
    }
}

} // namespace

// Both results are reported in milliseconds so that they can be read side by side.
BENCHMARK(ProfileSave_Engine)->Unit(benchmark::kMillisecond);
BENCHMARK(ProfileSave_Raw)->Unit(benchmark::kMillisecond);
