// The keys board's and the distillery's level files damaged one value at a time: a keyhole number
// out of its range (held at its end) or no finite number (read as missing), an attribute a pipe
// needs left out, a level that names itself as the next. Each damaged file is named once in the
// log, naming the element and the attribute, no other file is named, and the boards are built and
// play on.
#include "minigames/DistilleryBoard.h"
#include "minigames/KeysBoard.h"

#include "framework/Log.h"
#include "scene/board/ObjectList.h"
#include "tests/minigames/MinigameTestSupport.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace damaged_minigame_values_test {

// The files of the two levels, by short name; every value in them is sound.
std::map<std::string, std::string> TidyLevels(const std::string& folder) {
    return {
        {"objects.xml",
         "<objects><Object image=\"images/mini/key_1.png\" pos=\"100 100\" render_queue=\"2\"/>"
         "<Object image=\"images/mini/tube_3.png\" pos=\"20 470\" render_queue=\"2\"/></objects>"},
        {"keys.xml", "<level level_type=\"keys_mini_game\" background=\"" + folder +
                         "objects.xml\" next_level=\"" + folder +
                         "next.xml\" right_key_name=\"key_1\" keyhole_rect=\"490 215 534 290\"/>"},
        {"distillery.xml", "<level level_type=\"distillery_mini_game\" background=\"" + folder +
                               "objects.xml\" next_level=\"" + folder +
                               "next.xml\"><details>"
                               "<d name=\"tube_3\" size_x=\"3\" size_y=\"1\" collisions=\"1 1 1\"/>"
                               "</details></level>"},
        {"next.xml", "<level level_type=\"walking\"/>"},
    };
}

// One damage: in the file, `find` becomes `damaged`, where "@" stands for the value and "%" for
// the levels' folder.
struct Damage {
    const char* file;
    const char* find;
    const char* damaged;
    // What the line names besides the file.
    const char* element;
    const char* attribute;
};

// Numbers where the readers read one: each is damaged with every value below.
const Damage kNumbers[] = {
    {"keys.xml", "keyhole_rect=\"490 215", "keyhole_rect=\"@ 215", "level", "keyhole_rect"},
    {"keys.xml", "534 290\"", "534 @\"", "level", "keyhole_rect"},
};

const char* const kValues[] = {"99999999999999999999", "-2147483649", "1e39", "-inf", "nan"};

// Attributes a reader needs, left out, and levels that lead to themselves.
const Damage kLosses[] = {
    {"distillery.xml", "name=\"tube_3\" ", "", "d", "name"},
    {"distillery.xml", "size_x=\"3\" ", "", "d", "size_x"},
    {"distillery.xml", "size_y=\"1\" ", "", "d", "size_y"},
    {"distillery.xml", " collisions=\"1 1 1\"", "", "d", "collisions"},
    {"distillery.xml", "next_level=\"", "next_level=\"%distillery.xml\" was=\"", "level", "next_level"},
    {"keys.xml", "next_level=\"", "next_level=\"%keys.xml\" was=\"", "level", "next_level"},
};

// Warnings and errors that hold the text; trace lines name the level as it is entered and left.
int LinesNaming(const std::vector<std::string>& lines, const std::string& text) {
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
        return Ember::LevelOfLine(line) != Ember::LogLevel::Trace && line.find(text) != std::string::npos;
    }));
}

class DamagedMinigameValuesTest : public minigametest::MinigameBoardTest {
protected:
    DamagedMinigameValuesTest() {
        // Object lists are kept by path for the whole run; each case's levels have their own.
        Ember::ObjectListCache().clear();
        for (const char* name : {"key_1", "tube_3"})
            hudHost.images[std::string("images/mini/") + name] = scenetest::SolidImage(20, 20);
    }

    // Writes fresh levels of their own with the damage, if any, in place; the folder they lie in.
    std::string WriteLevels(const Damage* damage, const std::string& value) {
        char folder[40];
        std::snprintf(folder, sizeof folder, "data/levels/mini_case_%03d/", ++cases);
        for (auto [name, bytes] : TidyLevels(folder)) {
            if (damage != nullptr && name == damage->file) {
                const size_t at = bytes.find(damage->find);
                EXPECT_NE(at, std::string::npos) << damage->find;
                std::string damaged = damage->damaged;
                if (const size_t mark = damaged.find('@'); mark != std::string::npos)
                    damaged.replace(mark, 1, value);
                if (const size_t mark = damaged.find('%'); mark != std::string::npos)
                    damaged.replace(mark, 1, folder);
                if (at != std::string::npos) bytes.replace(at, std::string(damage->find).size(), damaged);
            }
            WriteData(folder + name, bytes);
        }
        return folder;
    }

    // Both boards, each played for a second of updates.
    void Play(const std::string& folder) {
        {
            auto keys = EnterBoard<Ember::CKeysBoard>(folder + "keys.xml");
            for (int i = 0; i < 100; ++i)
                keys->Update();
            manager.RemoveWidget(keys.get());
        }
        auto distillery = EnterBoard<Ember::CDistilleryBoard>(folder + "distillery.xml");
        for (int i = 0; i < 100; ++i)
            distillery->Update();
        manager.RemoveWidget(distillery.get());
        hudHost.board = nullptr;
    }

    // Each damaged file is named once; the levels' other files are not named at all.
    void ExpectNamed(const std::vector<std::string>& lines, const std::string& folder, const Damage& damage) {
        for (const auto& [name, bytes] : TidyLevels(folder)) {
            const int expected = name == damage.file ? 1 : 0;
            EXPECT_EQ(LinesNaming(lines, folder + name), expected) << name;
        }
        EXPECT_EQ(LinesNaming(lines, std::string("element \"") + damage.element + "\", attribute \"" +
                                         damage.attribute + "\""),
                  1);
    }

    int cases = 0;
};

TEST_F(DamagedMinigameValuesTest, TidyLevelsNameNoneOfTheirFiles) {
    testsupport::LogCapture lines;
    const std::string folder = WriteLevels(nullptr, "");
    Play(folder);
    for (const auto& [name, bytes] : TidyLevels(folder))
        EXPECT_EQ(LinesNaming(lines.lines(), folder + name), 0) << name;
}

TEST_F(DamagedMinigameValuesTest, ANumberOutOfRangeOrNotFiniteNamesItsFileOnceAndTheBoardPlaysOn) {
    for (const Damage& damage : kNumbers) {
        for (const char* value : kValues) {
            SCOPED_TRACE(std::string(damage.file) + " " + damage.damaged + " with " + value);
            testsupport::LogCapture lines;
            const std::string folder = WriteLevels(&damage, value);
            Play(folder);
            // The levels are entered again: nothing more is said of them.
            Play(folder);
            ExpectNamed(lines.lines(), folder, damage);
            EXPECT_EQ(LinesNaming(lines.lines(), value), 1);
        }
    }
}

TEST_F(DamagedMinigameValuesTest,
       AMissingAttributeOrALevelLeadingToItselfNamesItsFileOnceAndTheBoardPlaysOn) {
    for (const Damage& damage : kLosses) {
        SCOPED_TRACE(std::string(damage.file) + " without " + damage.find);
        testsupport::LogCapture lines;
        const std::string folder = WriteLevels(&damage, "");
        Play(folder);
        Play(folder);
        ExpectNamed(lines.lines(), folder, damage);
    }
}

} // namespace damaged_minigame_values_test
