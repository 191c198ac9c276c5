// The episode writer on descriptions made here: the faults it refuses (naming them, writing
// nothing), the ids it finds used twice, the level kinds it writes as the game reads them, and the
// same bytes on every run.
#include "tests/tools/GeneratedTree.h"
#include "tests/tools/SmallEpisode.h"

#include "game/XmlNode.h"
#include "kit/KFile.h"
#include "scene/board/WaypointWalker.h"
#include "tests/support/TestSupport.h"
#include "tools/content/EpisodeWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>

namespace episode_writer_test {

using namespace contentgen::episodes;
using contenttest::kSmallShed;
using contenttest::kSmallYard;

// Puts a line break and two spaces before each entry, so a list reads as an indented block after a
// failure message and an empty list gives an empty string. Tests also search the joined text for a
// single message.
std::string Lines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += "\n  " + line;
    return text;
}

// Returns a reference into e.levels, so adding a level afterwards can leave it dangling; the tests
// look a level up again after a push_back. An unknown path throws, which ends the test with the
// path in its message, so callers need no null check.
Level& LevelAt(Episode& e, const std::string& path) {
    for (Level& level : e.levels)
        if (level.path == path) return level;
    throw std::runtime_error("no level " + path);
}

TEST(EpisodeWriter, ASoundDescriptionPassesTheChecks) {
    const Episode e = contenttest::SmallEpisode();
    // The second call only builds the failure text: gtest evaluates what is streamed into an
    // assertion only when that assertion fails.
    EXPECT_TRUE(CheckEpisodes({&e}, {}).empty()) << Lines(CheckEpisodes({&e}, {}));
}

TEST(EpisodeWriter, RefusesFaultsNamingThem) {
    // One way to spoil a sound episode: `what` labels the case in failures, `spoil` changes a
    // fresh copy, and `message` must occur somewhere in the joined errors.
    struct Case {
        const char* what;
        std::function<void(Episode&)> spoil;
        std::string message;
    };
    // Held as a std::string so that it can be joined with the literals on either side of it in the
    // messages below.
    const std::string yard = kSmallYard;
    const Case cases[] = {
        {"duplicate object",
         [](Episode& e) { LevelAt(e, kSmallYard).objects.push_back(LevelAt(e, kSmallYard).objects[0]); },
         "object \"gate\" named twice in " + yard},
        {"object named like the backdrop",
         [](Episode& e) { LevelAt(e, kSmallShed).objects[0].name = "background"; },
         "object \"background\" named twice in " + std::string(kSmallShed)},
        {"duplicate zone",
         [](Episode& e) { LevelAt(e, kSmallYard).zones.push_back(LevelAt(e, kSmallYard).zones[1]); },
         "zone \"lock\" named twice in " + yard},
        {"zone to nowhere",
         [](Episode& e) { LevelAt(e, kSmallYard).zones[0].target = "data/levels/ep_7/barn/barn.xml"; },
         "zone \"to_shed\" in " + yard +
             " leads to data/levels/ep_7/barn/barn.xml, which no description or writer makes"},
        {"next level nowhere",
         [](Episode& e) { LevelAt(e, kSmallShed).next = "data/levels/ep_7/barn/barn.xml"; },
         std::string(kSmallShed) + " goes on to data/levels/ep_7/barn/barn.xml"},
        {"zone takes unknown item",
         [](Episode& e) { LevelAt(e, kSmallYard).zones[1].accepts[0].item = "rake_ep7"; },
         "zone \"lock\" in " + yard + " takes item \"rake_ep7\", which no catalogue row has"},
        {"hint uses unknown item", [](Episode& e) { e.hints[1].item = "rake_ep7"; },
         "hint \"use_key_ep7\" uses item \"rake_ep7\", which no catalogue row has"},
        {"object zone on a missing object",
         [](Episode& e) { LevelAt(e, kSmallYard).zones[1].object = "gate door"; },
         "zone \"lock\" in " + yard + " stands on object \"door\", which the level lacks"},
        {"level made twice", [](Episode& e) { e.levels.push_back(e.levels[1]); },
         "level " + std::string(kSmallShed) + " is made twice"},
        {"object of no size", [](Episode& e) { LevelAt(e, kSmallYard).objects[0].box.w = 0; },
         "object \"gate\" has no size in " + yard},
        {"walker of a missing object",
         [](Episode& e) {
             // The walker has a file and one default waypoint, so the object name "crab" is the
             // only thing wrong with it.
             LevelAt(e, kSmallYard).walkers.push_back({"crab", "data/levels/ep_7/yard/crab.xml", "", {{}}});
         },
         "walker \"crab\" in " + yard + " walks an object the level lacks"},
        {"walker without waypoints",
         [](Episode& e) {
             // The reverse of the case before: "gate" is an object of the yard and the file is
             // named, but the list of waypoints is empty. The message covers a missing file name
             // as well.
             LevelAt(e, kSmallYard).walkers.push_back({"gate", "data/levels/ep_7/yard/gate.xml", "", {}});
         },
         "walker \"gate\" in " + yard + " has no waypoint file or no waypoints"},
        {"credits outside a cut scene", [](Episode& e) { LevelAt(e, kSmallYard).credits = {7}; },
         "credits in " + yard + ", which only a cut scene rolls"},
        {"credit lines out of order",
         [](Episode& e) {
             LevelAt(e, kSmallYard).credits = {7, 9};
         },
         "credit line 9 in " + yard + " does not follow line 7"},
    };
    for (const Case& c : cases) {
        // A new episode for each case keeps one case's damage out of the next.
        Episode e = contenttest::SmallEpisode();
        c.spoil(e);
        const std::vector<std::string> errors = CheckEpisodes({&e}, {});
        // Looks for the message within the joined errors instead of comparing whole lists, because
        // one change may raise more than one fault.
        EXPECT_NE(Lines(errors).find(c.message), std::string::npos) << c.what << ":" << Lines(errors);

        // Generation fails on it and writes nothing of the episode.
        testsupport::TempDir folder;
        // The folder and the writer are new for each case, so an empty written() shows that this
        // call wrote nothing at all, not even the levels the fault does not touch.
        contentgen::ContentWriter out(folder.path());
        WriteEpisodes(out, {&e}, {});
        EXPECT_FALSE(out.ok()) << c.what;
        EXPECT_TRUE(out.written().empty()) << c.what;
    }
}

TEST(EpisodeWriter, ALevelOrItemOfTheRestOfTheTreeIsKnown) {
    // Points the yard at a level and an item that the episode does not make. With nothing else
    // known this must fail; with both names passed in as known it must pass.
    Episode e = contenttest::SmallEpisode();
    LevelAt(e, kSmallYard).zones[0].target = "data/levels/main_menu/mainmenu.xml";
    LevelAt(e, kSmallYard).zones[1].accepts[0].item = "rope";
    EXPECT_FALSE(CheckEpisodes({&e}, {}).empty());
    // The second argument holds the known level paths first and the known item names after them.
    EXPECT_TRUE(CheckEpisodes({&e}, {{"data/levels/main_menu/mainmenu.xml"}, {"rope"}}).empty());
    // The writer knows the levels the tree's other writers made before it.
    testsupport::TempDir folder;
    contentgen::ContentWriter out(folder.path());
    // Has to come before WriteEpisodes: the level is not handed over as an argument there, only
    // the item is, so it can be known only from what this writer has already made.
    out.Write("data/levels/main_menu/mainmenu.xml", "<level />");
    WriteEpisodes(out, {&e}, {"rope"});
    EXPECT_TRUE(out.ok()) << Lines(out.failures());
}

// A closing scene goes on to the next episode's first level once that episode is generated too,
// and to its stand-in until then.
TEST(EpisodeWriter, AClosingSceneLeadsOnOnlyWhenTheNextEpisodeIsThere) {
    const std::string cut = "data/levels/ep_7/talk/talk.xml", next = "data/levels/ep_8/dock/dock.xml";
    Episode e = contenttest::SmallEpisode();
    // The scene names two ways on: `next` is in episode 8, and `nextUntilListed` is the yard of
    // this same episode, which can be reached in both cases below.
    e.levels.push_back(
        {.path = cut, .kind = LevelKind::CutScene, .next = next, .nextUntilListed = kSmallYard});
    e.levels.back().objects = {{.name = "elder", .box = {600, 300, 200, 400}, .look = Look::Person}};
    Episode following{.number = 8};
    following.levels.push_back({.path = next, .kind = LevelKind::Walking});
    following.levels.back().objects = {{.name = "crane", .box = {100, 100, 80, 200}, .look = Look::Tool}};
    struct Case {
        std::vector<const Episode*> listed;
        std::string leadsTo;
    };
    // The episode itself stays the same and only the list changes. Listed alone, the scene's
    // next_level becomes the small yard; listed together with episode 8, it becomes the dock.
    for (const Case& c : {Case{{&e}, kSmallYard}, Case{{&e, &following}, next}}) {
        EXPECT_TRUE(CheckEpisodes(c.listed, {}).empty()) << Lines(CheckEpisodes(c.listed, {}));
        testsupport::TempDir folder;
        contentgen::ContentWriter out(folder.path());
        WriteEpisodes(out, c.listed, {});
        ASSERT_TRUE(out.ok()) << Lines(out.failures());
        // Reads the cut scene back from disk, so the check is on the attribute the game would load
        // and not on the description.
        const auto root = Ember::CXmlNode::Load(folder.file(cut));
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(root->GetAttribute("next_level"), c.leadsTo);
    }
    // Without a stand-in the missing level stays a fault.
    e.levels.back().nextUntilListed.clear();
    EXPECT_NE(Lines(CheckEpisodes({&e}, {})).find(cut + " goes on to " + next), std::string::npos);
}

// The small yard's zone file as the writer makes it for the episode; null, with the writer's
// failures or the missing file reported, when it cannot be read.
std::unique_ptr<Ember::CXmlNode> WrittenYardZones(const Episode& e) {
    testsupport::TempDir folder;
    contentgen::ContentWriter out(folder.path());
    WriteEpisodes(out, {&e}, {});
    // EXPECT and not ASSERT, since gtest's ASSERT macros return without a value and so compile
    // only in functions returning void. For the same reason the null level is handled by hand
    // below.
    EXPECT_TRUE(out.ok()) << Lines(out.failures());
    const auto level = Ember::CXmlNode::Load(folder.file(kSmallYard));
    EXPECT_NE(level, nullptr);
    if (level == nullptr) return nullptr;
    // Follows the path in the level's own transfert_zones attribute instead of a fixed name, so a
    // level that names the wrong file fails here too. Callers use the returned nodes after
    // `folder` has gone out of scope.
    return Ember::CXmlNode::Load(folder.file(level->GetAttribute("transfert_zones")));
}

// A zone's line for an item it does not take goes into its help texts only, so the item stays
// refused there and the click with it held gets that line.
TEST(EpisodeWriter, AZoneAnswersAnItemItDoesNotTakeWithItsOwnLine) {
    Episode e = contenttest::SmallEpisode();
    // zones[1] is the zone "lock", which takes key_ep7 already. The coin is added as a second
    // entry, and its closing false is what makes it an item that is answered but not taken.
    LevelAt(e, kSmallYard).zones[1].accepts.push_back({"coin_ep7", "sounds/ep_7/yard/unlock", 27020, false});
    ASSERT_TRUE(CheckEpisodes({&e}, {}).empty()) << Lines(CheckEpisodes({&e}, {}));
    const auto zones = WrittenYardZones(e);
    ASSERT_NE(zones, nullptr);
    // Zones are written in the order of the description, so child 1 is zones[1].
    const Ember::CXmlNode* lock = zones->ChildAt(1);
    // The attribute must still read exactly "key_ep7": had the coin been joined to it, the zone
    // would accept the coin.
    EXPECT_EQ(lock->GetAttribute("item_name_to_use"), "key_ep7");
    // The sound given with the coin must not turn into a second use sound either.
    EXPECT_EQ(lock->FindAttribute("use_sound_1"), nullptr);
    std::map<std::string, std::string> lines;
    const Ember::CXmlNode* texts = lock->FindChild("help_texts");
    ASSERT_NE(texts, nullptr);
    // Collects the help texts by item name, so the check does not depend on their order or on how
    // many other items have a line. The count is unsigned and ChildAt gets an int, hence the
    // casts.
    for (unsigned i = 0; i < texts->GetChildCount(); ++i)
        lines[texts->ChildAt(static_cast<int>(i))->GetAttribute("item")] =
            texts->ChildAt(static_cast<int>(i))->GetAttribute("help_text");
    // A missing coin line makes the map return an empty string, so the test reports a plain
    // mismatch.
    EXPECT_EQ(lines["coin_ep7"], "27020");
}

// A zone's mouse-over text opens toward the screen's middle where the board's own placement for
// its cursor would carry it past an edge from some point of the zone; elsewhere it is left alone.
TEST(EpisodeWriter, AMouseOverTextNearAnEdgeOpensTowardTheMiddle) {
    // Each case puts one box and cursor on the same zone; `side` is the direction expected, empty
    // where the placement is left alone. The cursor counts as much as the position: a hand over x
    // 900 to 1000 needs "left", while a right arrow over x 950 to 1010 needs nothing, and the same
    // arrow over x 0 to 60 needs "right".
    const struct {
        const char* name;
        Box box;
        const char* cursor;
        const char* side;
    } cases[] = {
        {"hand in the middle", {400, 300, 100, 100}, "hand", ""},
        {"hand at the right edge", {900, 300, 100, 100}, "hand", "left"},
        {"right arrow at the right edge", {950, 300, 60, 200}, "move_right", ""},
        {"right arrow at the left edge", {0, 300, 60, 200}, "move_right", "right"},
        {"up arrow at the left edge", {0, 40, 100, 100}, "move_up", "right"},
        {"up arrow at the right edge", {900, 40, 124, 100}, "move_up", "left"},
        // Wider than half the screen: no one side suits every point of it.
        {"down arrow across the bottom", {0, 560, 1024, 60}, "move_down", ""},
    };
    for (const auto& c : cases) {
        Episode e = contenttest::SmallEpisode();
        Zone& zone = LevelAt(e, kSmallYard).zones[0];
        // The zone must not stand on an object here, so that the box set next is the one that
        // decides.
        zone.object.clear();
        zone.box = c.box;
        zone.cursor = c.cursor;
        // A direction matters only for a zone with a mouse-over text. Borrowing the episode's
        // first text id gives it one that the episode is sure to have.
        if (zone.mouseText == 0) zone.mouseText = e.texts.front().id;
        const auto zones = WrittenYardZones(e);
        ASSERT_NE(zones, nullptr);
        EXPECT_EQ(zones->ChildAt(0)->GetAttribute("on_mouse_text_dir"), c.side) << c.name;
    }
}

// An item an earlier episode hands over has its row in this one only while that episode is not
// listed; listed together, the earlier episode's row is the only one.
TEST(EpisodeWriter, AHandedOverItemKeepsItsRowOnlyUntilItsOwnEpisodeIsListed) {
    Episode later = contenttest::SmallEpisode();
    Item shell = {"shell_ep6", Look::Coin, "SHELL", 27030, {}};
    // Must match the number of the episode below that owns the item; this link is what lets the
    // later row give way.
    shell.handedOverBy = 6;
    later.items.push_back(shell);
    Episode earlier{.number = 6};
    // Same item name, picture and label, but a different caption id, so the caption in the row
    // tells which episode it came from.
    earlier.items = {{"shell_ep6", Look::Coin, "SHELL", 26030, {}}};
    struct Case {
        std::vector<const Episode*> listed;
        std::string caption;
    };
    // Episode 7 alone must give the row with 27030. With episode 6 listed too, the row with 26030
    // is the one left, and the checks must not report the shared name as a fault.
    for (const Case& c : {Case{{&later}, "27030"}, Case{{&earlier, &later}, "26030"}}) {
        EXPECT_TRUE(CheckEpisodes(c.listed, {}).empty()) << Lines(CheckEpisodes(c.listed, {}));
        testsupport::TempDir folder;
        contentgen::ContentWriter out(folder.path());
        WriteEpisodes(out, c.listed, {});
        // Also covers the icon: a path made twice is a failure of the writer, so both episodes
        // drawing shell_ep6 would show here.
        ASSERT_TRUE(out.ok()) << Lines(out.failures());
        EXPECT_TRUE(std::filesystem::exists(folder.file("images/interface/items_icons/shell_ep6.png")));
        const std::string rows = CatalogueRows(c.listed);
        EXPECT_NE(
            rows.find("<shell_ep6 icon_file=\"images/interface/items_icons/shell_ep6\" on_mouse_text=\"" +
                      c.caption + "\""),
            std::string::npos)
            << rows;
        // The first and the last match are the same position only when there is a single row.
        // Finding none would pass this line as well, which is why the caption is looked for first.
        // A closing tag would not match, as it starts with a slash.
        EXPECT_EQ(rows.find("<shell_ep6"), rows.rfind("<shell_ep6")) << rows;
    }
}

TEST(EpisodeWriter, RefusesAFileAnotherWriterMakes) {
    const Episode e = contenttest::SmallEpisode();
    testsupport::TempDir folder;
    contentgen::ContentWriter out(folder.path());
    // Stands for another writer that has already made one of the episode's sound files.
    out.Write("sounds/ep_7/yard/wind.ogg", "not ours");
    WriteEpisodes(out, {&e}, {});
    // Compares the whole list, so the clash has to be the only failure and be reported once.
    ASSERT_EQ(out.failures(), std::vector<std::string>{"sounds/ep_7/yard/wind.ogg is made twice"});
    // The one path left is the foreign file: a single clash holds back all the other files of the
    // episode as well.
    EXPECT_EQ(out.written().size(), 1u);
}

// Two scenes of one folder share their pictures' folder: a thing both show alike is drawn once, a
// thing of one name drawn otherwise is refused.
TEST(EpisodeWriter, TwoScenesOfAFolderShareAThingDrawnAlike) {
    Episode e = contenttest::SmallEpisode();
    Level night;
    night.path = "data/levels/ep_7/yard/yard_night.xml";
    night.kind = LevelKind::CutScene;
    night.backdrop = {Scenery::Dark, {}};
    night.next = kSmallYard;
    // Copies the yard's gate unchanged, so both scenes ask for images/ep_7/yard/gate.png with the
    // same look, size and label. The copy is taken before the new level is added.
    night.objects = {LevelAt(e, kSmallYard).objects[0]};
    e.levels.push_back(night);
    {
        testsupport::TempDir folder;
        contentgen::ContentWriter out(folder.path());
        WriteEpisodes(out, {&e}, {});
        EXPECT_TRUE(out.ok()) << Lines(out.failures());
        // Success alone is not enough: the path must also stand once, not twice, among the written
        // files.
        EXPECT_EQ(std::count(out.written().begin(), out.written().end(), "images/ep_7/yard/gate.png"), 1);
    }
    // Changes only the label. The picture now differs while its name and folder stay the same, so
    // neither scene's version could serve both.
    e.levels.back().objects[0].label = "NIGHT GATE";
    testsupport::TempDir folder;
    contentgen::ContentWriter out(folder.path());
    WriteEpisodes(out, {&e}, {});
    EXPECT_EQ(out.failures(), std::vector<std::string>{"images/ep_7/yard/gate.png is made twice"});
}

// A search that ends on a part gets the part an icon of its own for the found-item dialog; parts
// only taken by a click need none.
TEST(EpisodeWriter, APartASearchEndsOnHasAnIcon) {
    Episode e = contenttest::SmallEpisode();
    // The lantern is put together from two parts that have no catalogue entry of their own here,
    // which leaves their icons to the writer.
    e.items.push_back({"lantern_ep7", Look::Torch, "LANTERN", 27040, {"wick_ep7", "glass_ep7"}});
    // The search ends on "wick_ep7", a part and not an item, so the description has to pass the
    // checks even though no item has that name.
    Level loft{.path = "data/levels/ep_7/loft/loft.xml",
               .kind = LevelKind::HiddenObject,
               .next = kSmallYard,
               .foundItem = "wick_ep7"};
    loft.objects = {{.name = "cup", .box = {300, 300, 50, 50}, .look = Look::Cup}};
    loft.lines = {{.text = 27020, .parts = {"cup"}}};
    e.levels.push_back(loft);
    testsupport::TempDir folder;
    contentgen::ContentWriter out(folder.path());
    WriteEpisodes(out, {&e}, {});
    ASSERT_TRUE(out.ok()) << Lines(out.failures());
    const auto& written = out.written();
    // Only the wick is handed over by a search. The glass belongs to the same lantern but no scene
    // ends on it, so it must get no icon.
    EXPECT_EQ(std::count(written.begin(), written.end(), ItemIconPath("wick_ep7") + ".png"), 1);
    EXPECT_EQ(std::count(written.begin(), written.end(), ItemIconPath("glass_ep7") + ".png"), 0);
}

TEST(EpisodeWriter, AWalkerIsWrittenAsTheWalkerReadsIt) {
    Episode e = contenttest::SmallEpisode();
    // The reference stays good to the end of the test because no level is added to the episode
    // after it is taken.
    Level& yard = LevelAt(e, kSmallYard);
    const std::string path = "data/levels/ep_7/yard/gate_walk.xml";
    // The first waypoint gives all eight values in the order base x, y, delta x, y, slowest and
    // fastest speed, shortest and longest stay. The second gives only its base, to show what is
    // left to the reader.
    yard.walkers.push_back({"gate", path, "gate_rests", {{100, 200, 30, 10, 20, 40, 1, 3}, {300, 250}}});
    testsupport::TempDir folder;
    contentgen::ContentWriter out(folder.path());
    WriteEpisodes(out, {&e}, {});
    ASSERT_TRUE(out.ok()) << Lines(out.failures());

    // The walker opens its file by a path relative to the data root, so the root points at the
    // folder while it is built and is put back straight after, before any assertion can leave the
    // test. The waypoints are read in the constructor, so they can be checked once the root is
    // reset.
    kit::SetDataRoot(folder.path());
    const Ember::CWaypointWalker walker(nullptr, path);
    kit::SetDataRoot("");
    // ASSERT, because both entries are indexed below.
    ASSERT_EQ(walker.GetWaypoints().size(), 2u);
    const Ember::Waypoint& first = walker.GetWaypoints()[0];
    EXPECT_EQ(first.baseX, 100.0f);
    EXPECT_EQ(first.baseY, 200.0f);
    EXPECT_EQ(first.deltaX, 30.0f);
    EXPECT_EQ(first.deltaY, 10.0f);
    EXPECT_EQ(first.speedMin, 20.0f);
    EXPECT_EQ(first.speedMax, 40.0f);
    EXPECT_EQ(first.stayTimeMin, 1.0f);
    EXPECT_EQ(first.stayTimeMax, 3.0f);
    // A waypoint described without speeds or stays has the reader's defaults.
    const Ember::Waypoint& second = walker.GetWaypoints()[1];
    EXPECT_EQ(second.baseX, 300.0f);
    EXPECT_EQ(second.deltaX, 0.0f);
    // Compared with a default-made Waypoint and not with a number, so the test holds if the
    // reader's defaults change.
    EXPECT_EQ(second.speedMax, Ember::Waypoint{}.speedMax);
    EXPECT_EQ(second.stayTimeMin, Ember::Waypoint{}.stayTimeMin);
    // The picture it rests with stands beside the object's.
    EXPECT_TRUE(std::filesystem::exists(folder.path() + "/" + PictureFolder(e, yard) + "gate_rests.png"));
}

TEST(EpisodeWriter, TextIdsUsedTwiceAreNamedWithTheirSources) {
    // Only 311 occurs twice. "shell" gives two different ids, which is no clash, so the result has
    // one line, naming the sources in the order they were passed in.
    const std::vector<std::string> clashes =
        TextIdClashes({{1, "shell"}, {311, "demo"}, {27001, "episode 7"}, {311, "episode 1"}, {2, "shell"}});
    ASSERT_EQ(clashes.size(), 1u);
    EXPECT_EQ(clashes[0], "text id 311 is used twice (demo, episode 1)");
    EXPECT_TRUE(TextIdClashes({{1, "shell"}, {2, "demo"}}).empty());
}

TEST(EpisodeWriter, TwoRunsWriteTheSameBytes) {
    const Episode e = contenttest::SmallEpisode();
    testsupport::TempDir first, second;
    contentgen::ContentWriter a(first.path()), b(second.path());
    WriteEpisodes(a, {&e}, {});
    WriteEpisodes(b, {&e}, {});
    ASSERT_TRUE(a.ok() && b.ok());
    // The lists must agree in order as well as in content before the files are compared one by
    // one.
    ASSERT_EQ(a.written(), b.written());
    // Compares inside EXPECT_TRUE so that a difference prints the path and not the bytes of two
    // pictures or sounds.
    for (const std::string& path : a.written())
        EXPECT_TRUE(contenttest::Read(first.file(path)) == contenttest::Read(second.file(path))) << path;
}

// A scene that gives nothing says so, so that its board leads straight on to the next level.
TEST(EpisodeWriter, AHiddenObjectSceneWithoutAFoundItemAddsNone) {
    Episode e = contenttest::SmallEpisode();
    const std::string ho = "data/levels/ep_7/loft/loft.xml";
    // Leaves foundItem unset, which is the whole point of this scene; the rest is what a search
    // needs to pass the checks.
    Level loft{.path = ho, .kind = LevelKind::HiddenObject, .title = 27001, .next = kSmallYard};
    loft.objects = {{.name = "cup", .box = {300, 300, 50, 50}, .look = Look::Cup}};
    loft.lines = {{.text = 27020, .parts = {"cup"}}};
    e.levels.push_back(loft);

    testsupport::TempDir folder;
    contentgen::ContentWriter out(folder.path());
    WriteEpisodes(out, {&e}, {});
    ASSERT_TRUE(out.ok()) << Lines(out.failures());
    const auto root = Ember::CXmlNode::Load(folder.file(ho));
    ASSERT_NE(root, nullptr);
    // FindAttribute tells a missing attribute from an empty one; the name must not be written at
    // all, while add_found_item must be there and say 0.
    EXPECT_EQ(root->FindAttribute("found_item_name"), nullptr);
    EXPECT_EQ(root->GetAttribute("add_found_item"), "0");
    EXPECT_EQ(root->GetAttribute("next_level"), kSmallYard);
}

// A hidden-object scene, a cut scene and a chest, written and read back as their boards read them.
TEST(EpisodeWriter, EachLevelKindIsWrittenAsItsBoardReadsIt) {
    Episode e = contenttest::SmallEpisode();
    const std::string ho = "data/levels/ep_7/loft/loft.xml", cut = "data/levels/ep_7/talk/talk.xml",
                      chest = "data/levels/ep_7/yard/chest_increase_dialog/chest_increase_dialog.xml";
    Level loft{.path = ho,
               .kind = LevelKind::HiddenObject,
               .title = 27001,
               .next = kSmallYard,
               .foundItem = "coin_ep7",
               .foundItemText = 27011};
    // The bead covers x 110 to 130 and y 120 to 140, inside the jar's box of x 100 to 160 and y
    // 100 to 180, and lies on a higher layer.
    loft.objects = {{.name = "jar", .box = {100, 100, 60, 80}, .look = Look::Jar},
                    {.name = "bead", .box = {110, 120, 20, 20}, .look = Look::Gem, .layer = 3},
                    {.name = "cup", .box = {300, 300, 50, 50}, .look = Look::Cup}};
    // Shares the jar's box, and its name is what the bead's line below gives as its container.
    loft.zones = {{.name = "open_jar", .box = {100, 100, 60, 80}}};
    loft.lines = {{.text = 27020, .parts = {"cup"}},
                  {.text = 27021, .parts = {"bead"}, .containerZone = "open_jar"}};
    Level talk{.path = cut, .kind = LevelKind::CutScene, .music = "music/ep_7/yard_theme.ogg", .next = ho};
    talk.objects = {
        {.name = "elder", .box = {600, 300, 200, 400}, .look = Look::Person},
        {.name = "elder_jaw", .box = {660, 420, 60, 30}, .look = Look::Head, .layer = 2},
        {.name = "boat", .box = {100, 400, 200, 120}, .look = Look::Boat, .start = Start::HiddenAtStart}};
    // The first phrase moves the elder's jaw while it is spoken; the second brings in the boat,
    // which is hidden at the start. Between them they cover both kinds of phrase checked further
    // down.
    talk.phrases = {{.text = 27030,
                     .talkingHead = "elder_jaw",
                     .talkingHeadAnimation = "data/animations/ep_7/yard/lamp_swing.anm"},
                    {.text = 27031, .show = {"boat"}}};
    Level box{.path = chest, .kind = LevelKind::Chest, .code = "sign_1_3 sign_2_2 sign_3_1"};
    box.objects = {{.name = "sign_1_1", .box = {100, 100, 40, 40}, .look = Look::Plain}};
    e.levels.push_back(loft);
    e.levels.push_back(talk);
    e.levels.push_back(box);
    // Looked up only now, after the three push_backs, which may have moved the levels. It closes a
    // ring: the yard leads to the talk, the talk to the loft and the loft back to the yard.
    LevelAt(e, kSmallYard).zones[0].target = cut;

    testsupport::TempDir folder;
    contentgen::ContentWriter out(folder.path());
    WriteEpisodes(out, {&e}, {});
    ASSERT_TRUE(out.ok()) << Lines(out.failures());
    auto load = [&](const std::string& path) { return Ember::CXmlNode::Load(folder.file(path)); };

    auto hoRoot = load(ho);
    ASSERT_NE(hoRoot, nullptr);
    EXPECT_EQ(hoRoot->GetAttribute("level_type"), "ho");
    EXPECT_EQ(hoRoot->GetAttribute("next_level"), kSmallYard);
    EXPECT_EQ(hoRoot->GetAttribute("found_item_name"), "coin_ep7");
    EXPECT_EQ(hoRoot->GetAttribute("add_found_item"), "1");
    // Reads the list through the path the level itself gives, as the board has to.
    auto lines = load(hoRoot->GetAttribute("ho_objects"));
    ASSERT_NE(lines, nullptr);
    ASSERT_EQ(lines->GetChildCount(), 2u);
    EXPECT_EQ(lines->ChildAt(0)->GetName(), "object");
    // The containerZone of the second line is what turns its element from object into
    // object_in_container.
    EXPECT_EQ(lines->ChildAt(1)->GetName(), "object_in_container");
    EXPECT_EQ(lines->ChildAt(1)->GetAttribute("zone_name"), "open_jar");

    auto cutRoot = load(cut);
    ASSERT_NE(cutRoot, nullptr);
    EXPECT_EQ(cutRoot->GetAttribute("level_type"), "cut_scene");
    // The boat has to appear twice over: here, so that it is hidden when the scene opens, and in
    // the second phrase's objects_to_enable, so that it is shown later.
    EXPECT_EQ(cutRoot->GetAttribute("objects_to_disable"), "boat");
    const Ember::CXmlNode* phrases = cutRoot->FindChild("phrases");
    ASSERT_NE(phrases, nullptr);
    ASSERT_EQ(phrases->GetChildCount(), 2u);
    EXPECT_EQ(phrases->ChildAt(0)->GetAttribute("talking_head"), "elder_jaw");
    const Ember::CXmlNode* shown = phrases->ChildAt(1)->FindChild("objects_to_enable");
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->ChildAt(0)->GetAttribute("name"), "boat");

    auto chestRoot = load(chest);
    ASSERT_NE(chestRoot, nullptr);
    EXPECT_EQ(chestRoot->GetAttribute("level_type"), "chest_minigame");
    EXPECT_EQ(chestRoot->GetAttribute("code"), "sign_1_3 sign_2_2 sign_3_1");

    // Every file a root names is there.
    for (const std::string& level : {ho, cut, chest}) {
        const auto root = load(level);
        for (const char* attribute :
             {"background", "transfert_zones", "on_ground_items", "ho_objects", "sounds"})
            if (const Ember::CXmlAttribute* a = root->FindAttribute(attribute)) {
                // Kinds differ in which of these attributes their root carries, so one that is
                // absent is skipped and one that is present must name an existing file.
                EXPECT_TRUE(std::filesystem::exists(folder.file(a->value))) << level << " " << attribute;
            }
    }
}

TEST(EpisodeWriter, SharedRowsAndListsNameTheEpisodesThings) {
    const Episode e = contenttest::SmallEpisode();
    // The key is not put together from other items, and its row then names the key itself as
    // collect_part_1.
    EXPECT_EQ(ItemRows({e.items[0]}),
              "    <key_ep7 icon_file=\"images/interface/items_icons/key_ep7\" on_mouse_text=\"27010\" "
              "collect_part_1=\"key_ep7\" />\n");
    // Compared as whole text, indentation included, so crate_open must be the only object of the
    // episode listed as disabled by default.
    EXPECT_EQ(DisabledObjectEntries(e),
              "        <entry level_xml=\"data/levels/ep_7/yard/yard.xml\" image=\"crate_open\" />\n");
    const std::string list = ImageListXml(e);
    // The image list uses backslashes and no file extension, unlike the paths the writer reports.
    // For the coin below, the attribute's number is left out because its place in the list does
    // not matter.
    EXPECT_NE(list.find("image_1=\"images\\ep_7\\yard\\background\""), std::string::npos) << list;
    EXPECT_NE(list.find("\"images\\ep_7\\yard\\shed_increase_dialog\\coin_ep7\""), std::string::npos) << list;
}

} // namespace episode_writer_test
