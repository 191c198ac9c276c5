/*
 * Decodes Ogg Vorbis from a byte string by giving vorbisfile callbacks that act like a file. Impl
 * owns the bytes, the read position and the decoder state, and its address is what the callbacks
 * receive. open() must succeed before read() yields frames or rewind() works, and each open()
 * starts with a new Impl, which closes the previous stream.
 */
#include "kit/KOggStream.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>

struct KOggStream::Impl {
    std::string bytes;
    size_t position = 0;
    OggVorbis_File file{};
    bool open = false;
    int channels = 0;
    int rate = 0;
    int link = -1;

    // The flag guards ov_clear, so a stream that was never opened, or failed to open, is not
    // cleared here.
    ~Impl() {
        if (open) ov_clear(&file);
    }

    static size_t Read(void* dst, size_t size, size_t count, void* source) {
        auto* self = static_cast<Impl*>(source);
        if (size == 0 || count == 0) return 0;
        size_t left = self->bytes.size() - self->position;
        // Like fread, only whole items are copied and counted: 10 bytes left with a size of 4
        // gives 2 items and moves the position by 8.
        size_t items = std::min(count, left / size);
        std::memcpy(dst, self->bytes.data() + self->position, items * size);
        self->position += items * size;
        return items;
    }

    static int Seek(void* source, ogg_int64_t offset, int whence) {
        auto* self = static_cast<Impl*>(source);
        ogg_int64_t base = 0;
        switch (whence) {
        case SEEK_SET:
            base = 0;
            break;
        case SEEK_CUR:
            base = static_cast<ogg_int64_t>(self->position);
            break;
        case SEEK_END:
            base = static_cast<ogg_int64_t>(self->bytes.size());
            break;
        default:
            return -1;
        }
        ogg_int64_t target = base + offset;
        // The end itself is a valid target, which vorbisfile needs to find the length. A refused
        // seek leaves the position unchanged.
        if (target < 0 || target > static_cast<ogg_int64_t>(self->bytes.size())) return -1;
        self->position = static_cast<size_t>(target);
        return 0;
    }

    static long Tell(void* source) { return static_cast<long>(static_cast<Impl*>(source)->position); }
};

KOggStream::KOggStream() : mImpl(std::make_unique<Impl>()) {}
KOggStream::~KOggStream() = default;

bool KOggStream::open(std::string bytes, std::string& error) {
    mImpl = std::make_unique<Impl>();
    // The bytes must be in place before the open call below, which already reads and seeks through
    // the callbacks.
    mImpl->bytes = std::move(bytes);
    // The close callback is null because the bytes belong to Impl and go with it.
    ov_callbacks callbacks{&Impl::Read, &Impl::Seek, nullptr, &Impl::Tell};
    // On failure vorbisfile clears the file itself.
    if (ov_open_callbacks(mImpl.get(), &mImpl->file, nullptr, 0, callbacks) != 0) {
        error = "not an Ogg Vorbis stream";
        return false;
    }
    mImpl->open = true;
    vorbis_info* info = ov_info(&mImpl->file, -1);
    if (!info || info->channels < 1 || info->channels > 2 || info->rate < 1 || info->rate > 384000) {
        error = "unsupported channel count or rate";
        // Replacing Impl runs ov_clear on the stream just opened and leaves this object closed,
        // with 0 channels and rate 0.
        mImpl = std::make_unique<Impl>();
        return false;
    }
    mImpl->channels = info->channels;
    mImpl->rate = static_cast<int>(info->rate);
    return true;
}

bool KOggStream::isOpen() const {
    return mImpl->open;
}
int KOggStream::channels() const {
    return mImpl->channels;
}
int KOggStream::rate() const {
    return mImpl->rate;
}

long KOggStream::read(int16_t* out, long frames) {
    if (!mImpl->open || frames <= 0) return 0;
    const int bigEndian = std::endian::native == std::endian::big ? 1 : 0;
    const long frameBytes = 2L * mImpl->channels;
    char* dst = reinterpret_cast<char*>(out);
    long want = frames * frameBytes;
    long got = 0;
    // ov_read usually returns less than asked, so it is called until the buffer is full or the
    // data ends. For stereo, 1000 frames are 4000 bytes.
    while (got < want) {
        int link = 0;
        long n = ov_read(&mImpl->file, dst + got, static_cast<int>(std::min(want - got, 1L << 20)), bigEndian,
                         2, 1, &link);
        // A hole is a gap in the data, after which decoding can go on, so it is skipped and not
        // reported.
        if (n == OV_HOLE) continue;
        // Frames already decoded are handed out first; -1 is returned only when this call has
        // none.
        if (n < 0) return got > 0 ? got / frameBytes : -1;
        if (n == 0) break;
        // The stored link starts at -1, so the first block is checked too. On a mismatch it is not
        // updated, so the next call checks again, and the block just decoded is left out of the
        // count.
        if (link != mImpl->link) {
            // A chained file may change its layout between links; the frames we hand out must
            // keep the layout the caller was told.
            vorbis_info* info = ov_info(&mImpl->file, link);
            if (!info || info->channels != mImpl->channels || info->rate != mImpl->rate)
                return got > 0 ? got / frameBytes : -1;
            mImpl->link = link;
        }
        got += n;
    }
    return got / frameBytes;
}

bool KOggStream::rewind() {
    // The stored link may be a later one after this; read() then simply checks the first link
    // again.
    return mImpl->open && ov_pcm_seek(&mImpl->file, 0) == 0;
}
