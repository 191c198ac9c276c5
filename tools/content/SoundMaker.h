#pragma once
// The demo sounds: short interface samples written as 16-bit PCM WAV files, and a music track
// synthesised note by note and encoded as Ogg Vorbis through libvorbisenc. Every sample is
// computed from the note tables alone and the Ogg stream has a fixed serial number, so the bytes
// are the same on every run.
#include <cstdint>
#include <string>
#include <vector>

namespace contentgen {

// Mono samples in -1..1 at the given rate.
struct SoundBuffer {
    int rate = 22050;
    std::vector<float> samples;
};

// A RIFF/WAVE file of 16-bit mono PCM.
std::string EncodeWav(const SoundBuffer& sound);
// An Ogg Vorbis file (mono, variable bit rate at the given quality -0.1..1); empty on failure.
std::string EncodeOggVorbis(const SoundBuffer& sound, float quality);

// A short wooden click for button presses.
SoundBuffer MakeClickSound();
// A soft, higher blip for the mouse entering a button.
SoundBuffer MakeHoverSound();
// A calm lyre-like tune in A minor, about twenty seconds, that loops without a seam.
SoundBuffer MakeMenuMusic();

} // namespace contentgen
