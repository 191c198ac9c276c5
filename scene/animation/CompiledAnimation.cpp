/*
 * Turns animation data into one flat byte string tied to its source file, and reads such a string
 * back. Both directions handle the same fields in the same order, so a change on one side needs
 * the same change on the other. Decoding first compares the tag, version and source identity, then
 * checks the counts against the limits and the bytes left, and only then sizes the vectors and
 * fills them. Any mismatch leaves the entry emptied and answers false.
 */
#include "scene/animation/CompiledAnimation.h"

#include <cmath>
#include <cstring>

namespace Ember {

namespace {

// There is no terminating zero, so sizeof gives exactly the 4 bytes that are written and compared.
constexpr char kTag[4] = {'K', 'A', 'N', 'M'};
// Has to change whenever the layout does: decoding accepts this one value and refuses old bytes by
// it.
constexpr uint32_t kVersion = 1;
constexpr uint32_t kMaxPathLength = 4096;

class Writer {
public:
    void U32(uint32_t v) {
        // Shifting makes the byte order independent of the machine: 0x01020304 is written as 04 03
        // 02 01.
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    }
    void U64(uint64_t v) {
        for (int i = 0; i < 8; ++i)
            bytes.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    }
    void F32(float f) {
        uint32_t v;
        std::memcpy(&v, &f, 4);
        U32(v);
    }
    void Pair(const AnimationPoint& p) {
        F32(p.x);
        F32(p.y);
    }
    std::string bytes;
};

class Reader {
public:
    explicit Reader(std::string_view bytes) : mBytes(bytes) {}
    size_t Left() const { return mBytes.size() - mPos; }
    bool U32(uint32_t& v) {
        if (Left() < 4) return false;
        v = 0;
        // The cast through unsigned char matters: where char is signed, a byte 0xFF would widen to
        // 0xFFFFFFFF and overwrite the higher bytes.
        for (int i = 0; i < 4; ++i)
            v |= static_cast<uint32_t>(static_cast<unsigned char>(mBytes[mPos + i])) << (8 * i);
        mPos += 4;
        return true;
    }
    bool U64(uint64_t& v) {
        uint32_t lo, hi;
        if (!U32(lo) || !U32(hi)) return false;
        v = (static_cast<uint64_t>(hi) << 32) | lo;
        return true;
    }
    // The bits are taken as they are, so 0xFFFFFFFF reads as -1; counts therefore need a check for
    // below zero.
    bool I32(int32_t& v) {
        uint32_t u;
        if (!U32(u)) return false;
        v = static_cast<int32_t>(u);
        return true;
    }
    // Only finite values: anything else was not written by us.
    bool F32(float& f) {
        uint32_t v;
        if (!U32(v)) return false;
        std::memcpy(&f, &v, 4);
        return std::isfinite(f);
    }
    bool Pair(AnimationPoint& p) { return F32(p.x) && F32(p.y); }
    // The view points into the caller's buffer and is valid no longer than that buffer.
    bool Bytes(size_t n, std::string_view& out) {
        if (Left() < n) return false;
        out = mBytes.substr(mPos, n);
        mPos += n;
        return true;
    }

private:
    std::string_view mBytes;
    size_t mPos = 0;
};

// Empties everything but the path and returns false, so that a failing check can end with a single
// return.
bool Fail(AnimationCacheEntry& out) {
    out.keyframes.clear();
    out.uvs.clear();
    out.triangleCount = 0;
    out.fps = 15.0f;
    return false;
}

} // namespace

std::string EncodeCompiledAnimation(const CompiledAnimationSource& source, const AnimationCacheEntry& data) {
    Writer w;
    w.bytes.append(kTag, sizeof kTag);
    w.U32(kVersion);
    w.U64(source.size);
    w.U64(static_cast<uint64_t>(source.modifiedNs));
    w.U32(static_cast<uint32_t>(source.path.size()));
    w.bytes += source.path;
    w.F32(data.fps);
    w.U32(static_cast<uint32_t>(data.triangleCount));
    w.U32(static_cast<uint32_t>(data.keyframes.size()));
    for (const AnimationKeyframe& k : data.keyframes) {
        for (float f : {k.x, k.y, k.scaleX, k.scaleY, k.angle, k.alpha})
            w.F32(f);
        w.U32(static_cast<uint32_t>(k.points.size()));
        for (const AnimationPoint& p : k.points)
            w.Pair(p);
    }
    w.U32(static_cast<uint32_t>(data.uvs.size()));
    for (const AnimationPoint& p : data.uvs)
        w.Pair(p);
    // A member of a local object is not moved out implicitly; without std::move the string would
    // be copied.
    return std::move(w.bytes);
}

bool DecodeCompiledAnimation(std::string_view bytes, const CompiledAnimationSource& source,
                             AnimationCacheEntry& out) {
    // Emptying first lets the header checks below return a plain false; once filling has begun,
    // failures go through Fail again.
    Fail(out);
    Reader r(bytes);
    std::string_view tag, path;
    uint32_t version, pathLength;
    uint64_t size, modified;
    if (!r.Bytes(sizeof kTag, tag) || tag != std::string_view(kTag, sizeof kTag)) return false;
    if (!r.U32(version) || version != kVersion) return false;
    if (!r.U64(size) || size != source.size) return false;
    if (!r.U64(modified) || static_cast<int64_t>(modified) != source.modifiedNs) return false;
    if (!r.U32(pathLength) || pathLength > kMaxPathLength || !r.Bytes(pathLength, path) ||
        path != source.path)
        return false;

    float fps;
    int32_t triangles, keyframes;
    if (!r.F32(fps) || !r.I32(triangles) || !r.I32(keyframes)) return Fail(out);
    if (triangles < 0 || static_cast<int64_t>(triangles) * 3 > kMaxAnimationPoints) return Fail(out);
    if (keyframes < 0 || keyframes > kMaxAnimationKeyframes) return Fail(out);
    const size_t corners = static_cast<size_t>(triangles) * 3;
    // The counts fix the length exactly.
    const size_t keyframeBytes = 6 * 4 + 4 + corners * 8;
    // Checked before any resize, so damaged counts cannot ask for more memory than the bytes
    // justify. With 2 triangles and 3 keyframes, corners is 6, a keyframe takes 28 + 48 = 76
    // bytes, and 3 × 76 + 4 + 48 = 280 bytes must be left.
    if (r.Left() != static_cast<size_t>(keyframes) * keyframeBytes + 4 + corners * 8) return Fail(out);

    out.fps = fps;
    out.triangleCount = triangles;
    out.keyframes.resize(static_cast<size_t>(keyframes));
    for (AnimationKeyframe& k : out.keyframes) {
        int32_t count;
        if (!r.F32(k.x) || !r.F32(k.y) || !r.F32(k.scaleX) || !r.F32(k.scaleY) || !r.F32(k.angle) ||
            !r.F32(k.alpha) || !r.I32(count) || count != static_cast<int32_t>(corners))
            return Fail(out);
        k.points.resize(corners);
        for (AnimationPoint& p : k.points)
            if (!r.Pair(p)) return Fail(out);
    }
    int32_t uvCount;
    if (!r.I32(uvCount) || uvCount != static_cast<int32_t>(corners)) return Fail(out);
    out.uvs.resize(corners);
    for (AnimationPoint& p : out.uvs)
        if (!r.Pair(p)) return Fail(out);
    return r.Left() == 0 || Fail(out);
}

} // namespace Ember
