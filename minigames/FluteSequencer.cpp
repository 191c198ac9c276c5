/*
 * Shows melodies and checks the player's answer, always working on the front of mMelodies. Step
 * hands out the notes of the queue one by one and then gives the turn to the player; PressButton
 * compares each press with the queue's front. A wrong note goes back to StartMelody, while
 * CompleteMelody drops the front melody and starts the next or ends in phase 3.
 */
#include "minigames/FluteSequencer.h"

#include "framework/EmberAppBase.h"

#include <algorithm>

namespace Ember {

FluteSequencer::FluteSequencer(std::vector<FluteMelody> melodies) : mMelodies(std::move(melodies)) {}

std::string FluteSequencer::ColourOfButton(int id) {
    static const char* const colours[] = {"blue", "red", "yellow", "green"};
    if (id < kFirstNoteButton || id > kLastNoteButton) return {};
    return colours[id - kFirstNoteButton];
}

void FluteSequencer::LoadCurrent() {
    if (mMelodies.empty()) return;
    const FluteMelody& melody = mMelodies.front();
    // A copy, because both the showing and the player's turn use the queue up; Step loads it again
    // between the two.
    mNoteQueue = melody.mNotes;
    mAnimSpeed = melody.mAnimSpeed;
    mTimeBetweenNotes = melody.mTimeBetweenNotes;
    mNoteTimer = melody.mNoteTimer;
}

void FluteSequencer::StartMelody() {
    mPhase = 1;
    LoadCurrent();
    mButtonsEnabled = false;
    mLitNote.clear();
    mLitLeft = 0.0f;
}

float FluteSequencer::LitTime() const {
    const float share = kLitShare * mTimeBetweenNotes;
    if (mNoteSeconds <= 0.0f || mAnimSpeed <= 0.0f) return share;
    // With 1 s between notes the share is 0.75 s: a note of 2 s is cut to 0.75, one of 0.5 s at
    // speed 2 stays lit for 0.25.
    return std::min(mNoteSeconds / mAnimSpeed, share);
}

std::string FluteSequencer::Step(bool notesAnimating) {
    if (mPhase == 0) StartMelody();
    if (!mLitNote.empty()) {
        mLitLeft -= gFrameTime;
        if (mLitLeft <= 0.0f || mPhase != 1) mLitNote.clear();
    }
    if (mPhase != 1) return {};
    if (mShowDelay > 0.0f) {
        mShowDelay -= gFrameTime;
        return {};
    }
    if (!mNoteQueue.empty()) {
        mNoteTimer += gFrameTime;
        if (mNoteTimer < mTimeBetweenNotes) return {};
        mNoteTimer = 0.0f;
        std::string note = mNoteQueue.front();
        mNoteQueue.erase(mNoteQueue.begin());
        mLitNote = note;
        mLitLeft = LitTime();
        return note;
    }
    // The player's turn waits for the shown notes and for the last one's hole to go out.
    if (notesAnimating || !mLitNote.empty()) return {};
    LoadCurrent();
    mPhase = 2;
    mButtonsEnabled = true;
    // A melody without notes has nothing to play back: it is complete at once.
    if (mNoteQueue.empty() && !mMelodies.empty()) CompleteMelody();
    return {};
}

FluteSequencer::Press FluteSequencer::PressButton(int id) {
    const std::string colour = ColourOfButton(id);
    // Only the four note buttons play notes; the frame's buttons never count as a wrong note.
    if (mPhase != 2 || colour.empty() || mNoteQueue.empty()) return Press::Ignored;
    if (colour != mNoteQueue.front()) {
        StartMelody();
        return Press::Wrong;
    }
    mNoteQueue.erase(mNoteQueue.begin());
    if (!mNoteQueue.empty()) return Press::Right;
    return CompleteMelody();
}

FluteSequencer::Press FluteSequencer::CompleteMelody() {
    mMelodies.erase(mMelodies.begin());
    if (mMelodies.empty()) {
        mPhase = 3;
        return Press::AllDone;
    }
    // StartMelody leaves this delay alone, so it holds back the next showing; after a wrong note
    // it is already used up.
    mShowDelay = kNextMelodyDelay;
    StartMelody();
    return Press::MelodyDone;
}

} // namespace Ember
