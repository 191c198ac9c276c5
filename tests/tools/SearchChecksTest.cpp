// What the generator refuses so that a search can be played and no dialog stands empty: a listed
// thing hidden under other things or under the HUD panel at the scene's start (unless the story
// hides it on purpose), and a game text that the program or the data asks for and no line has.
// And a search holds more than its list: decoys of the library in a room of its own kind. Checked
// on a small search made here and over every level and text of the tree.
#include "tools/content/ContentTree.h"
#include "tools/content/EpisodeArt.h"
#include "tools/content/EpisodeScenes.h"
#include "tools/content/EpisodeWriter.h"

#include "game/GameTexts.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace search_checks_test {

using namespace contentgen::episodes;

Object Put(const std::string& name, Box box, Look look, const std::string& label, int layer = 2) {
    Object o;
    o.name = name;
    o.box = box;
    o.look = look;
    o.label = label;
    o.layer = layer;
    return o;
}

HOLine Line(int text, const std::string& part) {
    HOLine line;
    line.text = text;
    line.parts = {part};
    return line;
}

// A room with a bell in plain sight, a key a chest is drawn over, a coin on the floor under the
// HUD panel and a ring on top of the chest.
Episode SearchEpisode() {
    Episode e;
    e.number = 7;
    Level l;
    l.path = "data/levels/ep_7/search/search.xml";
    l.kind = LevelKind::HiddenObject;
    l.backdrop = {Scenery::Room, {}};
    l.objects = {Put("bell", {100, 100, 80, 80}, Look::Cup, "BELL"),
                 Put("key", {300, 110, 80, 40}, Look::Key, "KEY"),
                 Put("chest", {270, 70, 150, 120}, Look::Chest, "CHEST"),
                 Put("ring", {320, 90, 50, 50}, Look::Ring, "RING", 3),
                 Put("coin", {500, 700, 50, 50}, Look::Coin, "COIN")};
    l.lines = {Line(1, "bell"), Line(2, "key"), Line(3, "coin"), Line(4, "ring")};
    e.levels.push_back(l);
    return e;
}

bool Names(const std::vector<std::string>& errors, const std::string& level, const std::string& object,
           const std::string& what) {
    return std::any_of(errors.begin(), errors.end(), [&](const std::string& e) {
        return e.find(level) != std::string::npos && e.find("\"" + object + "\"") != std::string::npos &&
               e.find(what) != std::string::npos;
    });
}

TEST(SearchChecks, WhatAScenesObjectsAndTheHudLeaveInSight) {
    const Level level = SearchEpisode().levels[0];
    EXPECT_DOUBLE_EQ(VisibleShare(level, "bell"), 1.0);
    EXPECT_DOUBLE_EQ(VisibleShare(level, "ring"), 1.0) << "drawn over the chest";
    EXPECT_LT(VisibleShare(level, "key"), 0.1) << "the chest is drawn over it";
    EXPECT_LT(VisibleShare(level, "coin"), 0.7);
    EXPECT_TRUE(UnderSearchHud(level, "coin"));
    EXPECT_FALSE(UnderSearchHud(level, "bell"));
    EXPECT_EQ(VisibleShare(level, "nothing"), 0.0);
}

TEST(SearchChecks, AListedThingOutOfSightIsRefusedNamingTheLevelAndTheThing) {
    const Episode e = SearchEpisode();
    const std::string path = e.levels[0].path;
    const std::vector<std::string> errors = CheckEpisodes({&e}, {});
    EXPECT_TRUE(Names(errors, path, "key", "in sight"));
    EXPECT_TRUE(Names(errors, path, "coin", "under the HUD"));
    for (const char* seen : {"bell", "ring"})
        EXPECT_FALSE(Names(errors, path, seen, "")) << seen;
}

// Over the panel's corner stand the hint button's frame and charge, higher than the panel's edge:
// a thing there is under the HUD as well. The columns where they rise are read off the measure, so
// the test follows the button's art.
TEST(SearchChecks, TheHintButtonInTheCornerCountsAsHud) {
    auto panelEdge = [](int x) {
        const double across = (x - 512) / 512.0;
        return 768 - 170 + 1 + static_cast<int>(std::floor(30 + 20 * across * across));
    };
    for (int x : {100, 512, 800})
        EXPECT_EQ(SearchHudTop(x), panelEdge(x)) << "only the panel at x " << x;
    int highest = 860;
    for (int x = 860; x < 1024; ++x)
        if (SearchHudTop(x) - panelEdge(x) < SearchHudTop(highest) - panelEdge(highest)) highest = x;
    ASSERT_LT(SearchHudTop(highest), panelEdge(highest) - 5) << "the corner rises over the panel";
    Episode e = SearchEpisode();
    Level& level = e.levels[0];
    // Wholly above the panel's edge, its foot over the button's frame.
    const int foot = panelEdge(highest) - 2;
    level.objects.push_back(Put("casket", {highest - 30, foot - 60, 60, 60}, Look::Chest, "CHEST"));
    level.lines.push_back(Line(5, "casket"));
    EXPECT_TRUE(UnderSearchHud(level, "casket"));
    EXPECT_TRUE(Names(CheckEpisodes({&e}, {}), level.path, "casket", "under the HUD"));
}

// The two things a line puts together are looked for like the listed ones.
TEST(SearchChecks, AThingALinePutsTogetherIsRefusedUnderTheHud) {
    Episode e = SearchEpisode();
    Level& level = e.levels[0];
    level.lines.erase(level.lines.begin() + 2); // the coin's own line
    level.objects.push_back(Put("mug", {600, 300, 80, 80}, Look::Cup, "MUG"));
    HOLine both;
    both.text = 6;
    both.parts = {"mug"};
    both.containerZone = "to_use_coin_on_mug";
    both.useObjects = {"coin", "mug"};
    level.lines.push_back(both);
    EXPECT_TRUE(Names(CheckEpisodes({&e}, {}), level.path, "coin", "under the HUD"));
}

TEST(SearchChecks, AThingTheStoryHidesOnPurposeOrShowsLaterMayBeOutOfSight) {
    Episode e = SearchEpisode();
    Level& level = e.levels[0];
    level.lines[1].cover = "chest";                // the key lies under the chest's lid
    level.objects[4].start = Start::HiddenAtStart; // the coin shows later
    const std::vector<std::string> errors = CheckEpisodes({&e}, {});
    for (const char* name : {"key", "coin"})
        EXPECT_FALSE(Names(errors, level.path, name, "")) << name;
    // A scene that is no search is not checked.
    Episode walk = SearchEpisode();
    walk.levels[0].kind = LevelKind::Walking;
    walk.levels[0].lines.clear();
    EXPECT_FALSE(Names(CheckEpisodes({&walk}, {}), level.path, "key", ""));
}

TEST(SearchChecks, AnAskedTextNoLineHasIsNamedWithWhoAsks) {
    const std::vector<TextSource> texts = {{10, "shell"}, {4030, "shell"}, {21001, "episode 1"}};
    EXPECT_TRUE(contentgen::MissingTexts(texts, {{10, "the shell"}, {4030, "the board"}}).empty());
    const std::vector<std::string> missing =
        contentgen::MissingTexts(texts, {{10, "the shell"}, {640, "the board's penalty"}, {21002, "a zone"}});
    ASSERT_EQ(missing.size(), 2u);
    EXPECT_NE(missing[0].find("640"), std::string::npos);
    EXPECT_NE(missing[0].find("the board's penalty"), std::string::npos);
    EXPECT_NE(missing[1].find("21002"), std::string::npos);
}

TEST(SearchChecks, AnEpisodeAsksForTheTextsOfItsTitlesZonesListsPhrasesAndItems) {
    Episode e = SearchEpisode();
    Level& level = e.levels[0];
    level.title = 21100;
    level.foundItemText = 21101;
    Zone zone;
    zone.name = "to_yard";
    zone.mouseText = 21102;
    zone.helpText = 21103;
    zone.accepts.push_back({"rope", {}, 21104});
    level.zones.push_back(zone);
    Phrase phrase;
    phrase.text = 21105;
    level.phrases.push_back(phrase);
    e.items.push_back({"rope", Look::Rope, "", 21106, {}});
    std::vector<int> ids;
    for (const contentgen::AskedText& asked : AskedTextIds(e))
        ids.push_back(asked.id);
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<int>{1, 2, 3, 4, 21100, 21101, 21102, 21103, 21104, 21105, 21106}));
}

TEST(SearchChecks, ASearchHoldsTwiceAsManyDecoysAsItsListNoneShowingAListedThing) {
    const Level level = SearchEpisode().levels[0];
    const std::vector<Object> decoys = SearchDecoys(level);
    EXPECT_EQ(decoys.size(), 8u);
    std::vector<char32_t> listed;
    for (const Object& o : level.objects)
        listed.push_back(PictureOf(o.look, o.name, o.label).library);
    for (const Object& decoy : decoys) {
        SCOPED_TRACE(decoy.name);
        const Picture picture = PictureOf(decoy.look, decoy.name, decoy.label);
        EXPECT_NE(picture.library, 0u);
        EXPECT_EQ(std::count(listed.begin(), listed.end(), picture.library), 0);
        EXPECT_LT(decoy.layer, 1) << "drawn under the scene's own things";
        EXPECT_LT(decoy.box.y + decoy.box.h, SearchHudTop(decoy.box.x));
        for (const Object& o : level.objects)
            EXPECT_FALSE(decoy.box.x < o.box.x + o.box.w && o.box.x < decoy.box.x + decoy.box.w &&
                         decoy.box.y < o.box.y + o.box.h && o.box.y < decoy.box.y + decoy.box.h)
                << "over " << o.name;
    }
    EXPECT_EQ(SearchDecoys(level).size(), decoys.size());
    EXPECT_EQ(SearchDecoys(level)[3].box.x, decoys[3].box.x) << "the same placing on every run";
    Level walk = level;
    walk.kind = LevelKind::Walking;
    EXPECT_TRUE(SearchDecoys(walk).empty());
}

// Every search of the game: at least twice as many other things of the library as it lists, in
// rooms of at least five kinds over the game.
TEST(SearchChecks, EverySearchOfTheGameIsASearchInARoomOfItsOwnKind) {
    std::set<int> rooms;
    for (const Episode* episode : Episodes())
        for (const Level& level : episode->levels) {
            if (level.kind != LevelKind::HiddenObject) continue;
            rooms.insert(static_cast<int>(level.backdrop.scenery));
            std::set<std::string> listed;
            std::set<char32_t> listedPictures;
            for (const HOLine& line : level.lines)
                for (const std::string& part : line.parts)
                    listed.insert(part);
            for (const Object& o : level.objects)
                if (listed.count(o.name)) listedPictures.insert(PictureOf(o.look, o.name, o.label).library);
            size_t decoys = 0;
            for (const Object& o : level.objects) {
                if (listed.count(o.name) || o.start != Start::Shown) continue;
                const Picture picture = PictureOf(o.look, o.name, o.label);
                if (picture.library == 0 || listedPictures.count(picture.library)) continue;
                ++decoys;
            }
            EXPECT_GE(decoys, 2 * listed.size()) << level.path;
        }
    EXPECT_GE(rooms.size(), 5u);
}

// Over the whole tree: every text the program's code asks for has its line (the help dialog of
// Circe's table, the wrong-click penalty), and every search of every episode passes.
TEST(SearchChecks, TheTreeHasEveryAskedTextAndEverySearchLeavesItsThingsInSight) {
    Ember::CGameTexts texts;
    texts.LoadFromFile(testsupport::ContentRoot() + "/data/gametexts.txt");
    for (const contentgen::AskedText& asked : contentgen::ProgramTextIds())
        EXPECT_FALSE(texts.Get(asked.id).empty()) << asked.id << ", asked by " << asked.who;
    for (const Episode* episode : Episodes()) {
        for (const contentgen::AskedText& asked : AskedTextIds(*episode))
            EXPECT_TRUE(asked.mayBeEmpty ? texts.Has(asked.id) : !texts.Get(asked.id).empty())
                << asked.id << ", asked by " << asked.who;
        const std::vector<std::string> errors = CheckEpisodes({episode}, {});
        for (const Level& level : episode->levels)
            for (const std::string& error : errors)
                EXPECT_EQ(error.find(level.path + ": listed object"), std::string::npos) << error;
    }
}

} // namespace search_checks_test
