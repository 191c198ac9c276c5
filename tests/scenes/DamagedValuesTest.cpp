// A walking level whose files (the level file, its object list, zones, items on the ground, sounds
// list and an animation), a hidden-object level beside it with its list of things to find, and a
// close-up, are damaged one value at a time: a number out of its range (held at its end) or no
// finite number (read as missing), an attribute the reader needs left out, an animation cut short
// or of bytes that are no animation, a level that names itself as the next. Each damaged file is
// named once in the log, naming the element and the attribute, no other file is named, and the
// boards are built and play on. So does a minigame level that lost its type, picture and exit.
#include "scenes/WalkBoard.h"

#include "scenes/IncreaseDialog.h"

#include "framework/Log.h"
#include "game/LevelTypes.h"
#include "game/XmlNode.h"
#include "scene/animation/AnimationCache.h"
#include "scene/board/ObjectList.h"
#include "tests/scenes/DamagedLevelTest.h"
#include "tests/scenes/HOBoardTestSupport.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace damaged_values_test {

class WalkBoard : public Ember::CWalkBoard {
public:
    using CBaseBoard::mLevelSounds;
    using CBaseBoard::mObjects;
    using CBaseBoard::mZones;
    using CWalkBoard::CWalkBoard;
};

// The files of one level, by short name; every value in them is sound.
std::map<std::string, std::string> TidyLevel(const std::string& folder) {
    return {
        {"level.xml", "<level level_type=\"walking\" background=\"" + folder +
                          "objects.xml\" transfert_zones=\"" + folder + "zones.xml\" on_ground_items=\"" +
                          folder + "ground.xml\" sounds=\"" + folder +
                          "sounds.xml\" fade_speed_mult=\"2\" level_draw_name=\"300\">"
                          "<RandomMusic track_1=\"music/stroll\" min_wait_time=\"1\" max_wait_time=\"5\"/>"
                          "</level>"},
        {"objects.xml",
         "<objects>"
         "<Object image=\"images/walk/amphora.png\" pos=\"300 400\" angle=\"10\" render_queue=\"2\" "
         "scale=\"1 1\" scroll_x_speed=\"0\" loop_frame=\"0\" animation=\"" +
             folder +
             "swing.anm\"/>"
             "<Object image=\"images/walk/barrel.png\" pos=\"500 400\" render_queue=\"2\"/>"
             "</objects>"},
        {"zones.xml",
         "<zones>"
         "<rect_zone name=\"gate\" rect=\"0 0 100 100\" help_pos=\"50 50\" on_mouse_text=\"301\" "
         "enabled=\"1\" help_text=\"305 1.5\"/>"
         "<object_zone name=\"cask\" object=\"barrel\"/>"
         "<rect_zone name=\"well\" rect=\"200 0 300 100\" cursor_type=\"use\" item_name_to_use=\"rope\" "
         "use_sound=\"rope sounds/gong 0\"><help_texts><entry item=\"amphora\" help_text=\"306\"/>"
         "</help_texts></rect_zone>"
         "<rect_zone name=\"view\" rect=\"400 0 500 100\" cursor_type=\"eye\" help_text=\"307\"/>"
         "</zones>"},
        {"ground.xml", "<items><item name=\"amphora\"/></items>"},
        {"sounds.xml", "<sounds volume=\"50\">"
                       "<wind path=\"sounds/wind\" looped=\"1\"/>"
                       "<gong path=\"sounds/gong\" play_on_start=\"1\" delay_before_play_on_start=\"0.5\"/>"
                       "<bird path=\"sounds/bird\" min_wait=\"1\" max_wait=\"2\"/>"
                       "</sounds>"},
        {"swing.anm", "3\n15\n0 0 0 1 1 1\n0.01 0 10 1 1 1\n0.02 0 20 1 1 1\n0.01 0 10 1 1 1\n"},
        {"ho.xml", "<level level_type=\"ho\" background=\"" + folder + "objects.xml\" ho_objects=\"" +
                       folder + "wanted.xml\" next_level=\"" + folder + "level.xml\"/>"},
        {"wanted.xml", "<list><object draw_name=\"310\" need_parts=\"amphora\"/>"
                       "<object draw_name=\"311\" need_parts=\"barrel\"/></list>"},
        {"closeup.xml",
         "<level level_type=\"increase_dialog\" background=\"" + folder + "closeup_objects.xml\"/>"},
        {"closeup_objects.xml",
         "<objects><Object image=\"images/walk/amphora.png\" pos=\"10 10\"/></objects>"},
    };
}

using damagedlevel::Damage;
using damagedlevel::LinesNaming;

// Numbers where each reader reads one: each is damaged with every value below.
const Damage kNumbers[] = {
    {"level.xml", "fade_speed_mult=\"2\"", "fade_speed_mult=\"@\"", "level", "fade_speed_mult"},
    {"level.xml", "level_draw_name=\"300\"", "level_draw_name=\"@\"", "level", "level_draw_name"},
    {"level.xml", "min_wait_time=\"1\"", "min_wait_time=\"@\"", "RandomMusic", "min_wait_time"},
    {"objects.xml", "pos=\"300 400\"", "pos=\"300 @\"", "Object", "pos"},
    {"objects.xml", "angle=\"10\"", "angle=\"@\"", "Object", "angle"},
    {"objects.xml", "render_queue=\"2\" scale", "render_queue=\"@\" scale", "Object", "render_queue"},
    {"objects.xml", "scale=\"1 1\"", "scale=\"@ 1\"", "Object", "scale"},
    {"objects.xml", "scroll_x_speed=\"0\"", "scroll_x_speed=\"@\"", "Object", "scroll_x_speed"},
    {"objects.xml", "loop_frame=\"0\"", "loop_frame=\"@\"", "Object", "loop_frame"},
    {"zones.xml", "rect=\"0 0 100 100\"", "rect=\"0 @ 100 100\"", "rect_zone", "rect"},
    {"zones.xml", "help_pos=\"50 50\"", "help_pos=\"@ 50\"", "rect_zone", "help_pos"},
    {"zones.xml", "on_mouse_text=\"301\"", "on_mouse_text=\"@\"", "rect_zone", "on_mouse_text"},
    {"zones.xml", "enabled=\"1\"", "enabled=\"@\"", "rect_zone", "enabled"},
    {"zones.xml", "help_text=\"305 1.5\"", "help_text=\"305 @\"", "rect_zone", "help_text"},
    {"sounds.xml", "volume=\"50\"", "volume=\"@\"", "sounds", "volume"},
    {"sounds.xml", "looped=\"1\"", "looped=\"@\"", "wind", "looped"},
    {"sounds.xml", "delay_before_play_on_start=\"0.5\"", "delay_before_play_on_start=\"@\"", "gong",
     "delay_before_play_on_start"},
    {"sounds.xml", "min_wait=\"1\"", "min_wait=\"@\"", "bird", "min_wait"},
    {"swing.anm", "\n15\n", "\n@\n", "fps line", "fps"},
    {"swing.anm", "0.02 0 20", "@ 0 20", "keyframe 2", "x"},
    {"swing.anm", "0.02 0 20 1 1", "0.02 0 20 @ 1", "keyframe 2", "scale x"},
    {"swing.anm", "0.02 0 20 1 1 1", "0.02 0 20 1 1 @", "keyframe 2", "alpha"},
};

const char* const kValues[] = {"99999999999999999999", "-2147483649", "1e39", "nan"};

// Attributes a reader needs, left out, animations cut short inside a keyframe or of bytes that are
// no animation at all (they read as one keyframe of zeros), a level that leads to itself.
const Damage kLosses[] = {
    {"level.xml", " background=\"", " lost=\"", "level", "background", 0},
    {"objects.xml", "image=\"images/walk/barrel.png\"", "", "Object", "image"},
    {"zones.xml", "rect=\"0 0 100 100\"", "", "rect_zone", "rect"},
    {"zones.xml", "object=\"barrel\"", "", "object_zone", "object"},
    // The well takes an item, which the story reaches by the zone's name; its sound for the rope
    // is played only for an item it takes.
    {"zones.xml", "name=\"well\" ", "", "rect_zone", "name"},
    {"zones.xml", "item_name_to_use=\"rope\" ", "", "rect_zone", "item_name_to_use"},
    {"zones.xml", "entry item=\"amphora\" help_text=\"306\"", "entry item=\"amphora\"", "entry", "help_text"},
    // A zone to look at shows its remark.
    {"zones.xml", " help_text=\"307\"", "", "rect_zone", "help_text"},
    {"ground.xml", "name=\"amphora\"", "", "item", "name"},
    {"sounds.xml", "path=\"sounds/bird\"", "", "bird", "path"},
    {"swing.anm", "0.02 0 20 1 1 1\n0.01 0 10 1 1 1\n", "0.02 0 2", "keyframe 3", "x"},
    {"swing.anm", "0.02 0 20 1 1 1\n0.01 0 10 1 1 1\n", "0.02 0 20 1 1 1\n0.0", "keyframe 3", "y"},
    {"swing.anm", "3\n15\n0 0 0 1 1 1\n0.01 0 10 1 1 1\n0.02 0 20 1 1 1\n0.01 0 10 1 1 1\n",
     "\x93\xc1Z\xfe\x04\x7f\xb2 \xe0\x11\x88\n\xc4\x9d\x07 k\xaa\n\xf1\x02 \xbb\x9e\x13\n\x8a\xd0\x15\n",
     "frame line", "last keyframe"},
    {"ho.xml", "next_level=\"", "next_level=\"%ho.xml\" was=\"", "level", "next_level"},
    {"wanted.xml", " need_parts=\"barrel\"", "", "object", "need_parts"},
    {"wanted.xml", "draw_name=\"311\" ", "", "object", "draw_name"},
    {"closeup_objects.xml", "image=\"images/walk/amphora.png\" ", "", "Object", "image"},
};

class DamagedValuesTest : public damagedlevel::DamagedLevelTest<hotest::HOBoardTest> {
protected:
    DamagedValuesTest() {
        profile.SetFlag("tutorial_was_shown", "yes");
        for (const char* name : {"amphora", "barrel"})
            hudHost.images[std::string("images/walk/") + name] = scenetest::SolidImage(20, 20);
    }

    std::map<std::string, std::string> TidyFiles(const std::string& folder) override {
        return TidyLevel(folder);
    }

    // The walking board, played for a few seconds of updates with its close-up open for a while,
    // then the hidden-object board beside it.
    void Play(const std::string& folder, const Damage* damage) override {
        {
            WalkBoard board(folder + "level.xml");
            board.Resize(0, 0, 1024, 768);
            manager.AddWidget(&board);
            hudHost.board = &board;
            EXPECT_EQ(board.mObjects.size(), damage != nullptr ? damage->objects : 2u);
            EXPECT_EQ(board.mZones.size(), 4u);
            EXPECT_EQ(board.mLevelSounds.size(), 3u);
            {
                Ember::CIncreaseDialog closeUp(folder + "closeup.xml", false);
                EXPECT_EQ(closeUp.GetObjects().size(), 1u);
                for (int i = 0; i < 50; ++i)
                    closeUp.Update();
            }
            for (int i = 0; i < 300; ++i)
                board.Update();
            manager.RemoveWidget(&board);
            hudHost.board = nullptr;
        }
        levelPath = folder + "ho.xml";
        auto board = Enter();
        for (int i = 0; i < 100; ++i)
            board->Update();
        manager.RemoveWidget(board.get());
        hudHost.board = nullptr;
    }
};

TEST_F(DamagedValuesTest, ATidyLevelNamesNoneOfItsFiles) {
    ExpectTidyNamesNothing();
}

TEST_F(DamagedValuesTest, ANumberOutOfRangeOrNotFiniteNamesItsFileOnceAndTheLevelPlaysOn) {
    for (const char* value : kValues)
        ExpectEachNamedOnce(kNumbers, value);
}

TEST_F(DamagedValuesTest,
       AMissingAttributeADamagedAnimationOrALevelLeadingToItselfIsNamedOnceAndTheLevelsPlayOn) {
    ExpectEachNamedOnce(kLosses);
}

// Without its type the level opens as a hidden-object board, which without its picture and exit
// has nothing to find: the file is named once, for the first attribute missed.
TEST_F(DamagedValuesTest, AMinigameLevelWithoutItsTypePictureAndExitIsNamedOnce) {
    testsupport::LogCapture lines;
    levelPath = WriteData("data/levels/mini/bridge.xml", "<level music=\"music/stroll\"/>");
    EXPECT_EQ(Ember::GetLevelType(levelPath), Ember::kBoardTypeHiddenObject);
    {
        auto board = Enter();
        for (int i = 0; i < 100; ++i)
            board->Update();
        manager.RemoveWidget(board.get());
        hudHost.board = nullptr;
    }
    EXPECT_EQ(LinesNaming(lines.lines(), levelPath), 1);
    EXPECT_TRUE(
        lines.contains("WARNING : " + levelPath + ": element \"level\", attribute \"level_type\": missing"));
}

// A number that is not finite reads as if it were missing, and one beyond its range as its range's
// end: the records of an object list are those of the same element without the value, or with
// the end written.
TEST(DamagedObjectListTest, ADamagedValueReadsAsMissingOrAsTheEndOfItsRange) {
    struct Case {
        const char* attribute;
        // As 99999999999999999999 and -2147483649 read.
        const char* high;
        const char* low;
    } cases[] = {
        {"pos=\"@ 4\"", "536870912", "-536870912"},
        {"angle=\"@\"", "2147483647", "-2147483648"},
        {"render_queue=\"@\"", "2147483647", "-2147483648"},
        {"scale=\"2 @\"", "2147483647", "-2147483648"},
        {"scroll_x_speed=\"@\"", "2147483647", "-2147483648"},
        {"scroll_y_speed=\"@\"", "2147483647", "-2147483648"},
        {"loop_frame=\"@\"", "2147483647", "-2147483648"},
        {"colladable=\"@\"", "1", "1"},
        {"animation_looped=\"@\"", "1", "1"},
    };
    const auto record = [](std::string attribute, const std::string& value) {
        if (const size_t mark = attribute.find('@'); mark != std::string::npos)
            attribute.replace(mark, 1, value);
        auto root =
            Ember::CXmlNode::Parse("<objects><Object image=\"images/a.png\" " + attribute + "/></objects>");
        return Ember::ReadObjectRecords(*root).at(0);
    };
    const auto expectSame = [](const Ember::BackgroundObjectRecord& r,
                               const Ember::BackgroundObjectRecord& e) {
        EXPECT_EQ(r.x, e.x);
        EXPECT_EQ(r.y, e.y);
        EXPECT_EQ(r.angle, e.angle);
        EXPECT_EQ(r.renderQueue, e.renderQueue);
        EXPECT_EQ(r.scaleX, e.scaleX);
        EXPECT_EQ(r.scaleY, e.scaleY);
        EXPECT_EQ(r.scrollSpeedX, e.scrollSpeedX);
        EXPECT_EQ(r.scrollSpeedY, e.scrollSpeedY);
        EXPECT_EQ(r.loopFrame, e.loopFrame);
        EXPECT_EQ(r.colladable, e.colladable);
        EXPECT_EQ(r.animationLooped, e.animationLooped);
    };
    const Ember::BackgroundObjectRecord plain = record("", "");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attribute);
        for (const char* missing : {"1e39", "nan", "-inf"}) {
            SCOPED_TRACE(missing);
            expectSame(record(c.attribute, missing), plain);
        }
        expectSame(record(c.attribute, "99999999999999999999"), record(c.attribute, c.high));
        expectSame(record(c.attribute, "-2147483649"), record(c.attribute, c.low));
    }
}

} // namespace damaged_values_test
