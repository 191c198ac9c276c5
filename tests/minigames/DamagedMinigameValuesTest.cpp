// The keys board's and the distillery's level files damaged one value at a time: a keyhole number
// out of its range (held at its end) or no finite number (read as missing), an attribute a pipe
// needs left out, a level that names itself as the next. Each damaged file is named once in the
// log, naming the element and the attribute, no other file is named, and the boards are built and
// play on.
#include "minigames/DistilleryBoard.h"
#include "minigames/KeysBoard.h"

#include "tests/minigames/MinigameTestSupport.h"
#include "tests/scenes/DamagedLevelTest.h"

#include <map>
#include <string>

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

using damagedlevel::Damage;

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

class DamagedMinigameValuesTest : public damagedlevel::DamagedLevelTest<minigametest::MinigameBoardTest> {
protected:
    DamagedMinigameValuesTest() {
        for (const char* name : {"key_1", "tube_3"})
            hudHost.images[std::string("images/mini/") + name] = scenetest::SolidImage(20, 20);
    }

    std::map<std::string, std::string> TidyFiles(const std::string& folder) override {
        return TidyLevels(folder);
    }

    // Both boards, each played for a second of updates.
    void Play(const std::string& folder, const Damage*) override {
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
};

TEST_F(DamagedMinigameValuesTest, TidyLevelsNameNoneOfTheirFiles) {
    ExpectTidyNamesNothing();
}

TEST_F(DamagedMinigameValuesTest, ANumberOutOfRangeOrNotFiniteNamesItsFileOnceAndTheBoardPlaysOn) {
    for (const char* value : kValues)
        ExpectEachNamedOnce(kNumbers, value);
}

TEST_F(DamagedMinigameValuesTest,
       AMissingAttributeOrALevelLeadingToItselfNamesItsFileOnceAndTheBoardPlaysOn) {
    ExpectEachNamedOnce(kLosses);
}

} // namespace damaged_minigame_values_test
