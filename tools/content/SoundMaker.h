#pragma once
// The demo sounds: short interface samples written as 16-bit PCM WAV files, and a music track
// synthesised note by note and encoded as Ogg Vorbis through libvorbisenc. Every sample is
// computed from the note tables alone and the Ogg stream has a fixed serial number, so the bytes
// are the same on every run.
#include <cstdint>
#include <string>
#include <vector>

namespace contentgen {

// Samples in -1..1 at the given rate; with two channels they alternate left, right.
struct SoundBuffer {
    int rate = 22050;
    int channels = 1;
    std::vector<float> samples;
};

// A RIFF/WAVE file of 16-bit PCM.
std::string EncodeWav(const SoundBuffer& sound);
// An Ogg Vorbis file at a variable bit rate of the given quality (-0.1..1), with the title in its
// comment header when one is given; empty on failure.
std::string EncodeOggVorbis(const SoundBuffer& sound, float quality, const std::string& title = {});

// A short wooden click for button presses.
SoundBuffer MakeClickSound();
// A soft, higher blip for the mouse entering a button.
SoundBuffer MakeHoverSound();
// A calm lyre-like tune in A minor, about twenty seconds, that loops without a seam.
SoundBuffer MakeMenuMusic();
// A lighter walking tune in D, about sixteen seconds, for a level's random music.
SoundBuffer MakeStrollMusic();

// A short run of plucked notes (MIDI numbers), one after the other; `buzz` makes them harsh.
SoundBuffer MakeNotes(const std::vector<int>& notes, double noteSeconds, bool buzz = false);
// A soft paper swish.
SoundBuffer MakeSwish();
// Ambient loops of a few seconds whose end runs into their start.
SoundBuffer MakeWindLoop();
SoundBuffer MakeFireLoop();
// Ambient one-shot sounds.
SoundBuffer MakeBirdCall();
SoundBuffer MakeBell();
SoundBuffer MakeLockClick();
// A blade drawn over a whetstone: three rasping strokes, each with the blade's ring.
SoundBuffer MakeWhetting();

} // namespace contentgen
