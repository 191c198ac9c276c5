#pragma once
// The rules of the flute: the melodies are shown one after the other, note by note, and the player
// plays each back on the four note buttons. A wrong note shows the current melody again from its
// start; a completed melody gives way to the next after a pause, and the last one ends the
// puzzle. Phases: 0 before the first melody, 1 while a melody is shown, 2 during the player's turn,
// 3 once every melody is played. A shown note's hole is lit for the note's time, alone: the next
// note comes only after a gap. Draws and sounds nothing; the board shows the notes it is handed.
#include "minigames/FluteMelody.h"

#include <string>
#include <vector>

namespace Ember {

class FluteSequencer {
public:
    // The note buttons' ids: blue, red, yellow, green.
    static constexpr int kFirstNoteButton = 3;
    static constexpr int kLastNoteButton = 6;
    static constexpr float kFirstShowDelay = 1.0f;
    static constexpr float kNextMelodyDelay = 1.5f;
    // The part of the time between two notes that a note's hole may stay lit: the rest is the gap
    // that tells one note from the next, even when a note's animation outlasts it.
    static constexpr float kLitShare = 0.75f;

    enum class Press {
        // Not the player's turn, not a note button, or nothing left to play.
        Ignored,
        Right,
        // The current melody is shown again.
        Wrong,
        // The last note of a melody; the next one is shown after a pause.
        MelodyDone,
        // The last note of the last melody.
        AllDone,
    };

    explicit FluteSequencer(std::vector<FluteMelody> melodies);

    // "blue" for id 3, "red" 4, "yellow" 5, "green" 6; empty for any other id.
    static std::string ColourOfButton(int id);

    // Shows the current melody from its first note (after whatever show delay is left).
    void StartMelody();
    // How long a shown note lasts at the speed 1, in seconds (its animation's length); 0 when it
    // is not known, and then the note's hole is lit for the whole share of the time between notes.
    void SetNoteSeconds(float seconds) { mNoteSeconds = seconds; }
    // How long a note shown now keeps its hole lit: the note's time at the melody's speed, cut to
    // its share of the time between notes.
    float LitTime() const;
    // One update: the note to show now, or empty. `notesAnimating`: shown notes still move.
    std::string Step(bool notesAnimating);
    Press PressButton(int id);

    // Nothing to play at all.
    bool IsEmpty() const { return mMelodies.empty(); }
    bool AreButtonsEnabled() const { return mButtonsEnabled; }
    int GetPhase() const { return mPhase; }
    float GetAnimSpeed() const { return mAnimSpeed; }
    const std::vector<std::string>& GetNoteQueue() const { return mNoteQueue; }
    const std::vector<FluteMelody>& GetMelodies() const { return mMelodies; }
    float GetShowDelay() const { return mShowDelay; }
    // The colour of the note whose hole is lit now; empty between notes and outside the showing.
    const std::string& GetLitNote() const { return mLitNote; }

private:
    void LoadCurrent();
    Press CompleteMelody();

    std::vector<FluteMelody> mMelodies;
    std::vector<std::string> mNoteQueue;
    float mAnimSpeed = 1.0f;
    float mTimeBetweenNotes = 1.0f;
    float mNoteTimer = 0.0f;
    int mPhase = 0;
    float mShowDelay = kFirstShowDelay;
    bool mButtonsEnabled = false;
    float mNoteSeconds = 0.0f;
    std::string mLitNote;
    float mLitLeft = 0.0f;
};

} // namespace Ember
