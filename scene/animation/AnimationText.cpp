#include "scene/animation/AnimationText.h"

#include "game/GameUtil.h"
#include "game/TextLines.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <vector>

namespace Ember {

namespace {

// A leading decimal number; 0 when there is none or when it is no finite float (so that no
// infinity or NaN reaches playback).
float ReadFloat(const std::string& word) {
    double v = TextToDouble(word);
    if (!std::isfinite(v) || std::fabs(v) > FLT_MAX) return 0.0f;
    return static_cast<float>(v);
}

class LineSource {
public:
    explicit LineSource(std::string_view text) : mText(text) {}
    // The words of the next line; none once the text is used up.
    std::vector<std::string> NextWords() {
        std::vector<std::string> words;
        SplitBySpaces(ReadTextLine(mText, mPos), words);
        return words;
    }
    std::string NextLine() { return ReadTextLine(mText, mPos); }
    // Bytes not yet read: every announced line needs at least one.
    int64_t BytesLeft() const { return static_cast<int64_t>(mText.size() - mPos); }

private:
    std::string_view mText;
    size_t mPos = 0;
};

AnimationPoint ReadPair(LineSource& lines) {
    std::vector<std::string> w = lines.NextWords();
    if (w.size() != 2) return {};
    return {ReadFloat(w[0]), ReadFloat(w[1])};
}

bool Refuse(AnimationCacheEntry& out, std::string& error, const std::string& why) {
    out.keyframes.clear();
    out.uvs.clear();
    out.triangleCount = 0;
    error = why;
    return false;
}

} // namespace

bool ParseAnimationText(std::string_view text, AnimationCacheEntry& out, std::string& error) {
    out.fps = 15.0f;
    out.keyframes.clear();
    out.uvs.clear();
    out.triangleCount = 0;
    error.clear();
    LineSource lines(text);

    std::string frameLine = lines.NextLine();
    if (!frameLine.empty() && frameLine[0] == 'b') frameLine.erase(0, 1);
    const int64_t keyframeCount = std::max<int64_t>(0, static_cast<int64_t>(TextToInt(frameLine)) + 1);
    std::vector<std::string> fpsWords = lines.NextWords();
    out.fps = fpsWords.empty() ? 0.0f : ReadFloat(fpsWords[0]);

    if (keyframeCount > kMaxAnimationKeyframes)
        return Refuse(out, error, "too many keyframes (" + std::to_string(keyframeCount) + ")");
    if (keyframeCount > lines.BytesLeft())
        return Refuse(out, error, std::to_string(keyframeCount) + " keyframes announced in a shorter text");
    out.keyframes.resize(static_cast<size_t>(keyframeCount));
    for (AnimationKeyframe& key : out.keyframes) {
        std::vector<std::string> w = lines.NextWords();
        float angle = 0.0f;
        if (w.size() >= 2) {
            key.x = ReadFloat(w[0]);
            key.y = ReadFloat(w[1]);
        }
        if (w.size() >= 3) angle = ReadFloat(w[2]);
        if (w.size() >= 5) {
            key.scaleX = ReadFloat(w[3]);
            key.scaleY = ReadFloat(w[4]);
        }
        if (w.size() >= 6) key.alpha = ReadFloat(w[5]);
        // The file turns the other way round from the screen.
        key.angle = NormalizeAngle(-angle);
    }

    // Empty lines never come out: an empty one means the text ended, and with it the mesh.
    std::string triangleLine = lines.NextLine();
    if (triangleLine.empty()) return true;
    const int64_t triangles = std::max(0, TextToInt(triangleLine));
    const int64_t corners = triangles * 3;
    if (corners > kMaxAnimationPoints)
        return Refuse(out, error, "too many triangles (" + std::to_string(triangles) + ")");
    if (corners > lines.BytesLeft())
        return Refuse(out, error, std::to_string(triangles) + " triangles announced in a shorter text");
    out.triangleCount = static_cast<int>(triangles);
    out.uvs.reserve(static_cast<size_t>(corners));
    for (int64_t i = 0; i < corners; ++i)
        out.uvs.push_back(ReadPair(lines));
    if (corners * keyframeCount > lines.BytesLeft())
        return Refuse(out, error, "mesh corners announced in a shorter text");
    for (AnimationKeyframe& key : out.keyframes) {
        key.points.reserve(static_cast<size_t>(corners));
        for (int64_t i = 0; i < corners; ++i)
            key.points.push_back(ReadPair(lines));
    }
    return true;
}

} // namespace Ember
