// What episode 3 says about the sun key agrees with the place that takes it: the hollow of the sun
// sign on the temple terrace, not the great doors with the god's sun over them. The doors' line and
// the answers of the locked doors to the sun key send a player to the terrace's sun sign, and the
// sign is not drawn as the sun over the doors is.
#include "tests/tools/EpisodeLookup.h"
#include "tools/content/EpisodeArt.h"

#include <gtest/gtest.h>

#include <string>

namespace key_place_words_test {

using namespace contentgen::episodes;
using namespace episodelookup;

const std::string kTerrace = "data/levels/ep_3/before_fontain/before_fontain.xml";
const std::string kSunSign = "data/levels/ep_3/before_fontain/increase_dialog/increase_dialog.xml";
const std::string kAltar = "data/levels/ep_3/altar/altar.xml";
const std::string kGreatDoors = "data/levels/ep_3/altar_doors/altar_doors.xml";
const std::string kSunKey = "sun_key_ep3";

// The line a zone answers the item with when it does not take it; empty when it has none.
std::string AnswerTo(const Episode& episode, const Zone& zone, const std::string& item) {
    for (const Accept& accept : zone.accepts)
        if (accept.item == item && !accept.taken) return TextOf(episode, accept.helpText);
    return {};
}

bool Has(const std::string& line, const std::string& words) {
    return line.find(words) != std::string::npos;
}

TEST(KeyPlaceWords, TheSunKeysPlaceIsTheHollowOfTheTerracesSunSign) {
    const Episode& e = EpisodeNumber(3);
    const Level* terrace = LevelAt(e, kTerrace);
    const Level* sign = LevelAt(e, kSunSign);
    ASSERT_NE(terrace, nullptr);
    ASSERT_NE(sign, nullptr);
    const Zone* hollow = ZoneOf(*sign, "to_use_sun_key_ep3");
    ASSERT_NE(hollow, nullptr);
    ASSERT_EQ(hollow->accepts.size(), 1u);
    EXPECT_EQ(hollow->accepts[0].item, kSunKey);
    EXPECT_TRUE(Has(TextOf(e, hollow->mouseText), "hollow")) << TextOf(e, hollow->mouseText);
    EXPECT_TRUE(Has(TextOf(e, terrace->title), "terrace")) << TextOf(e, terrace->title);
    EXPECT_TRUE(Has(TextOf(e, sign->title), "sun sign")) << TextOf(e, sign->title);
}

TEST(KeyPlaceWords, TheGreatDoorsSendTheSunKeyToTheTerracesSunSign) {
    const Episode& e = EpisodeNumber(3);
    const Level* doors = LevelAt(e, kGreatDoors);
    ASSERT_NE(doors, nullptr);
    const Zone* look = ZoneOf(*doors, "altar_doors_text");
    ASSERT_NE(look, nullptr);
    const std::string line = TextOf(e, look->helpText);
    EXPECT_TRUE(Has(line, "no lock")) << line;
    EXPECT_TRUE(Has(line, "terrace") && Has(line, "sun sign")) << line;
    EXPECT_TRUE(Has(line, "sun key")) << "the mystery of where the key lies stays: " << line;
    const std::string answer = AnswerTo(e, *look, kSunKey);
    EXPECT_TRUE(Has(answer, "terrace") && Has(answer, "sun sign")) << answer;
}

TEST(KeyPlaceWords, TheLockedDoorsOfTheAltarSendTheSunKeyToTheTerracesSunSign) {
    const Episode& e = EpisodeNumber(3);
    const Level* altar = LevelAt(e, kAltar);
    ASSERT_NE(altar, nullptr);
    const Zone* doors = ZoneOf(*altar, "to_use_key_ep3");
    ASSERT_NE(doors, nullptr);
    const std::string answer = AnswerTo(e, *doors, kSunKey);
    EXPECT_TRUE(Has(answer, "terrace") && Has(answer, "sun sign")) << answer;
}

TEST(KeyPlaceWords, TheTerracesSunSignIsNotDrawnAsTheSunOverTheGreatDoors) {
    const Episode& e = EpisodeNumber(3);
    const Level* terrace = LevelAt(e, kTerrace);
    const Level* doors = LevelAt(e, kGreatDoors);
    ASSERT_NE(terrace, nullptr);
    ASSERT_NE(doors, nullptr);
    const Object* sign = ObjectOf(*terrace, "sun_disc_place");
    const Object* godsSun = ObjectOf(*doors, "sun_sign");
    ASSERT_NE(sign, nullptr);
    ASSERT_NE(godsSun, nullptr);
    const Picture a = PictureOf(sign->look, sign->name, sign->label);
    const Picture b = PictureOf(godsSun->look, godsSun->name, godsSun->label);
    EXPECT_FALSE(a.look == b.look && a.library == b.library) << "the sign and the god's sun look alike";
    const Level* closeUp = LevelAt(e, kSunSign);
    ASSERT_NE(closeUp, nullptr);
    const Object* slot = ObjectOf(*closeUp, "sun_slot");
    ASSERT_NE(slot, nullptr);
    const Picture c = PictureOf(slot->look, slot->name, slot->label);
    EXPECT_TRUE(a.look == c.look && a.library == c.library) << "the sign shows the hollow its close-up shows";
}

} // namespace key_place_words_test
