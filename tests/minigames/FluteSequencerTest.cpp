// The flute's rules: when the notes of a melody are shown, counted in update steps of 0.01 s; how
// long each shown note's hole is lit, alone and with a gap before the next; the player's turn once the shown
// notes have finished; right and wrong notes; the frame's buttons that are no notes; melodies without notes
// and a level without melodies.
#include "minigames/FluteSequencer.h"

#include <gmock/gmock.h>

#include <ostream>
#include <string>
#include <vector>

namespace flute_sequencer_test {

using Ember::FluteMelody;
using Ember::FluteSequencer;
using Press = FluteSequencer::Press;
using testing::ElementsAre;

constexpr int kBlue = 3, kRed = 4, kYellow = 5, kGreen = 6;

FluteMelody Melody(std::vector<std::string> notes, float between = 1.0f, float speed = 1.0f) {
    FluteMelody m;
    m.mNotes = std::move(notes);
    m.mTimeBetweenNotes = between;
    m.mAnimSpeed = speed;
    return m;
}

// A run of update steps (from 1) in which one note's hole stays lit.
struct Lit {
    std::string note;
    int from = 0, to = 0;
    bool operator==(const Lit& o) const { return note == o.note && from == o.from && to == o.to; }
};

std::ostream& operator<<(std::ostream& os, const Lit& lit) {
    return os << lit.note << " " << lit.from << ".." << lit.to;
}

// The lit holes of a melody shown over that many steps, run by run.
std::vector<Lit> LitRuns(FluteSequencer& flute, int steps) {
    std::vector<Lit> runs;
    std::string before;
    for (int i = 1; i <= steps; ++i) {
        flute.Step(false);
        const std::string& lit = flute.GetLitNote();
        if (!lit.empty() && lit == before)
            runs.back().to = i;
        else if (!lit.empty())
            runs.push_back({lit, i, i});
        before = lit;
    }
    return runs;
}

// The update steps (from 1) on which notes are shown, up to `steps`.
std::vector<int> ShownAt(FluteSequencer& flute, int steps) {
    std::vector<int> at;
    for (int i = 1; i <= steps; ++i)
        if (!flute.Step(false).empty()) at.push_back(i);
    return at;
}

// Steps until the player's turn.
void ToPlayersTurn(FluteSequencer& flute) {
    for (int i = 0; i < 2000 && flute.GetPhase() != 2; ++i)
        flute.Step(false);
}

TEST(FluteSequencerTest, NotesAreShownAfterTheDelayAndEveryTimeBetweenNotes) {
    struct Case {
        float between;
        std::vector<int> shownAt;
    };
    // One second of delay, then a note every `between` seconds, in steps of 0.01 s. Single-precision
    // sums of 0.01 fall just short of 0.5 and 1, so those waits take one step more.
    const Case cases[] = {{1.0f, {202, 303, 404}}, {0.5f, {152, 203, 254}}, {0.25f, {126, 151, 176}}};
    for (const Case& c : cases) {
        FluteSequencer flute({Melody({"blue", "red", "green"}, c.between)});
        EXPECT_EQ(ShownAt(flute, 500), c.shownAt) << c.between;
        EXPECT_EQ(flute.GetPhase(), 2);
    }
}

TEST(FluteSequencerTest, EachShownNoteLightsItsHoleAloneForItsTimeAtTheMelodysSpeed) {
    struct Case {
        const char* what;
        float between, speed, noteSeconds;
        std::vector<Lit> lit;
    };
    // Notes are shown at the steps 202, 303 and 404 for one second between them (152, 203 and 254
    // for a half). A hole is lit from the step its note shows for the note's time at the melody's
    // speed, at most three quarters of the time between notes; the rest of that time no hole is.
    // Single-precision sums of 0.01 fall just short of the lit time, so a hole stays one step more.
    const Case cases[] = {
        {"the note's own time",
         1.0f,
         1.0f,
         0.72f,
         {{"blue", 202, 274}, {"red", 303, 375}, {"green", 404, 476}}},
        {"a faster melody", 1.0f, 1.2f, 0.72f, {{"blue", 202, 262}, {"red", 303, 363}, {"green", 404, 464}}},
        {"a note longer than its share",
         0.5f,
         1.0f,
         2.0f,
         {{"blue", 152, 189}, {"red", 203, 240}, {"green", 254, 291}}},
        {"no known time", 1.0f, 1.0f, 0.0f, {{"blue", 202, 277}, {"red", 303, 378}, {"green", 404, 479}}},
    };
    for (const Case& c : cases) {
        FluteSequencer flute({Melody({"blue", "red", "green"}, c.between, c.speed)});
        flute.SetNoteSeconds(c.noteSeconds);
        EXPECT_EQ(LitRuns(flute, 600), c.lit) << c.what;
        EXPECT_EQ(flute.GetPhase(), 2) << c.what;
    }
}

TEST(FluteSequencerTest, NoHoleIsLitOnceAWrongNoteStartsTheMelodyAgainOrThePlayerPlays) {
    FluteSequencer flute({Melody({"blue", "red"}, 1.0f)});
    flute.SetNoteSeconds(5.0f);
    for (int i = 0; i < 210; ++i)
        flute.Step(true);
    EXPECT_EQ(flute.GetLitNote(), "blue");
    flute.StartMelody();
    EXPECT_EQ(flute.GetLitNote(), "");
    ToPlayersTurn(flute);
    EXPECT_EQ(flute.GetLitNote(), "");
    EXPECT_EQ(flute.PressButton(kRed), Press::Wrong);
    EXPECT_EQ(flute.GetLitNote(), "");
}

TEST(FluteSequencerTest, ThePlayersTurnWaitsForTheShownNotes) {
    FluteSequencer flute({Melody({"blue"}, 0.1f)});
    for (int i = 0; i < 300; ++i)
        flute.Step(true);
    EXPECT_EQ(flute.GetPhase(), 1);
    EXPECT_FALSE(flute.AreButtonsEnabled());
    flute.Step(false);
    EXPECT_EQ(flute.GetPhase(), 2);
    EXPECT_TRUE(flute.AreButtonsEnabled());
    EXPECT_THAT(flute.GetNoteQueue(), ElementsAre("blue"));
}

TEST(FluteSequencerTest, RightNotesCompleteAMelodyAndTheNextComesAfterAPause) {
    FluteSequencer flute({Melody({"blue", "yellow"}), Melody({"green", "red"})});
    ToPlayersTurn(flute);
    EXPECT_EQ(flute.PressButton(kBlue), Press::Right);
    EXPECT_EQ(flute.PressButton(kYellow), Press::MelodyDone);
    EXPECT_EQ(flute.GetPhase(), 1);
    EXPECT_FLOAT_EQ(flute.GetShowDelay(), 1.5f);
    EXPECT_EQ(flute.GetMelodies().size(), 1u);
    ToPlayersTurn(flute);
    EXPECT_EQ(flute.PressButton(kGreen), Press::Right);
    EXPECT_EQ(flute.PressButton(kRed), Press::AllDone);
    EXPECT_EQ(flute.GetPhase(), 3);
    EXPECT_EQ(flute.PressButton(kRed), Press::Ignored);
}

TEST(FluteSequencerTest, AWrongNoteShowsTheCurrentMelodyAgainWithoutADelay) {
    FluteSequencer flute({Melody({"red"}), Melody({"blue", "green", "red"})});
    ToPlayersTurn(flute);
    EXPECT_EQ(flute.PressButton(kRed), Press::MelodyDone);
    ToPlayersTurn(flute);
    EXPECT_EQ(flute.PressButton(kBlue), Press::Right);
    EXPECT_EQ(flute.PressButton(kRed), Press::Wrong);
    EXPECT_EQ(flute.GetPhase(), 1);
    EXPECT_EQ(flute.GetMelodies().size(), 1u);
    EXPECT_THAT(flute.GetNoteQueue(), ElementsAre("blue", "green", "red"));
    EXPECT_EQ(ShownAt(flute, 150), std::vector<int>({101}));
}

TEST(FluteSequencerTest, OnlyTheFourNoteButtonsPlayNotes) {
    struct Case {
        int id;
        Press press;
    };
    // The menu, skip and how-to-play buttons and unknown ids are no notes.
    const Case cases[] = {{0, Press::Ignored},  {1, Press::Ignored},  {2, Press::Ignored},
                          {7, Press::Ignored},  {-1, Press::Ignored}, {kRed, Press::Wrong},
                          {kBlue, Press::Right}};
    for (const Case& c : cases) {
        FluteSequencer flute({Melody({"blue", "red"})});
        EXPECT_EQ(flute.PressButton(c.id), Press::Ignored) << "before the player's turn";
        ToPlayersTurn(flute);
        EXPECT_EQ(flute.PressButton(c.id), c.press) << c.id;
    }
    EXPECT_EQ(FluteSequencer::ColourOfButton(kYellow), "yellow");
    EXPECT_EQ(FluteSequencer::ColourOfButton(kGreen), "green");
}

TEST(FluteSequencerTest, AMelodyWithoutNotesIsCompleteAtOnce) {
    FluteSequencer flute({Melody({}), Melody({"green"})});
    ToPlayersTurn(flute);
    // The empty one was done the moment its turn began; the next is being shown.
    EXPECT_EQ(flute.GetMelodies().size(), 1u);
    ToPlayersTurn(flute);
    EXPECT_EQ(flute.PressButton(kGreen), Press::AllDone);

    FluteSequencer last({Melody({})});
    ToPlayersTurn(last);
    for (int i = 0; i < 300 && last.GetPhase() != 3; ++i)
        last.Step(false);
    EXPECT_EQ(last.GetPhase(), 3);
}

TEST(FluteSequencerTest, NoMelodyIsEmpty) {
    FluteSequencer flute({});
    EXPECT_TRUE(flute.IsEmpty());
    for (int i = 0; i < 300; ++i)
        EXPECT_TRUE(flute.Step(false).empty());
    EXPECT_EQ(flute.PressButton(kBlue), Press::Ignored);
}

} // namespace flute_sequencer_test
