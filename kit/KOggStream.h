#pragma once
// An Ogg Vorbis decoder over bytes held in memory, so that music can come from a ZIP archive as
// well as from a plain file. Decodes piece by piece to 16-bit interleaved frames and can start
// over from the beginning, which is how streams loop.
#include <cstdint>
#include <memory>
#include <string>

class KOggStream {
public:
    KOggStream();
    ~KOggStream();
    KOggStream(const KOggStream&) = delete;
    KOggStream& operator=(const KOggStream&) = delete;

    // Takes the file's bytes; false (with the reason) when they are not a Vorbis stream of one
    // or two channels.
    bool open(std::string bytes, std::string& error);
    bool isOpen() const;
    int channels() const;
    int rate() const;

    // Decodes up to `frames` frames into out (room for frames * channels() samples). Returns the
    // frames written, 0 at the end of the data, -1 on data that cannot be decoded.
    long read(int16_t* out, long frames);
    // Back to the first frame; false when the data cannot be sought.
    bool rewind();

private:
    struct Impl;
    std::unique_ptr<Impl> mImpl;
};
