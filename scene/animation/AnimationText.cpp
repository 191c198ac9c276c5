#include "scene/animation/AnimationText.h"

#include "game/DataValues.h"
#include "game/GameUtil.h"
#include "game/TextLines.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

namespace Ember {

namespace {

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

// Whether the word starts (after blanks and a sign) with something a number is read from; the
// readers take any other word as 0. An empty word is a missing value, not a wrong one.
bool HoldsNumber(std::string_view word) {
    size_t i = 0;
    while (i < word.size() && (word[i] == ' ' || word[i] == '\t'))
        ++i;
    if (i < word.size() && (word[i] == '-' || word[i] == '+')) ++i;
    const auto digit = [&](size_t at) { return at < word.size() && word[at] >= '0' && word[at] <= '9'; };
    if (i == word.size() || digit(i) || (word[i] == '.' && digit(i + 1))) return true;
    std::string rest(word.substr(std::min(i, word.size()), 3));
    for (char& c : rest)
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return rest == "inf" || rest == "nan";
}

// Reads the numbers and keeps the first fault found.
class FaultNote {
public:
    explicit FaultNote(AnimationTextFault* fault) : mFault(fault) {
        if (mFault != nullptr) *mFault = AnimationTextFault{};
    }
    // A leading decimal number, 0 when the word holds none; `fallback` when it is not finite (so
    // that no infinity or NaN reaches playback), held within int's range when it lies beyond.
    float Number(const std::string& word, float fallback, const std::string& element, const char* attribute) {
        bool damaged = false;
        const std::optional<double> v = CheckDataNumber(word, kDataNumberRange, &damaged);
        if (damaged) Note(element, attribute, word, false, v);
        if (!HoldsNumber(word)) NoteNoNumber(element, attribute, word);
        return v ? static_cast<float>(*v) : fallback;
    }
    // A value that is not there; `cutShort` when the text ended before it.
    void Missing(const std::string& element, const char* attribute, bool cutShort) {
        Note(element, attribute, {}, cutShort);
    }
    // An integer count, read as TextToInt reads it; its fault is noted.
    void Count(const std::string& line, const std::string& element, const char* attribute) {
        bool damaged = false;
        const std::optional<int> count = CheckDataInt(line, kDataNumberRange, &damaged);
        if (damaged)
            Note(element, attribute, line, false, count ? std::optional<double>(*count) : std::nullopt);
        if (!HoldsNumber(line)) NoteNoNumber(element, attribute, line);
    }

private:
    void Note(const std::string& element, const char* attribute, const std::string& value, bool cutShort,
              std::optional<double> heldAt = std::nullopt) {
        if (mFault == nullptr || !mFault->element.empty()) return;
        *mFault = AnimationTextFault{element, attribute, value, cutShort, false, heldAt};
    }
    void NoteNoNumber(const std::string& element, const char* attribute, const std::string& value) {
        if (mFault == nullptr || !mFault->element.empty()) return;
        *mFault = AnimationTextFault{element, attribute, value, false, true, std::nullopt};
    }
    AnimationTextFault* mFault;
};

// A pair line of the mesh: exactly two words, otherwise (0, 0).
AnimationPoint ReadPair(LineSource& lines, FaultNote& note, const std::string& element) {
    const bool texture = element.rfind("texture", 0) == 0;
    const char* first = texture ? "u" : "x";
    const char* second = texture ? "v" : "y";
    std::vector<std::string> w = lines.NextWords();
    if (w.size() < 2 && lines.BytesLeft() == 0) note.Missing(element, w.empty() ? first : second, true);
    if (w.size() != 2) return {};
    return {note.Number(w[0], 0.0f, element, first), note.Number(w[1], 0.0f, element, second)};
}

bool Refuse(AnimationCacheEntry& out, std::string& error, const std::string& why) {
    out.keyframes.clear();
    out.uvs.clear();
    out.triangleCount = 0;
    error = why;
    return false;
}

} // namespace

bool ParseAnimationText(std::string_view text, AnimationCacheEntry& out, std::string& error,
                        AnimationTextFault* fault) {
    FaultNote note(fault);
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
    note.Count(frameLine, "frame line", "last keyframe");
    if (fpsWords.empty()) note.Missing("fps line", "fps", true);
    out.fps = fpsWords.empty() ? 0.0f : note.Number(fpsWords[0], 0.0f, "fps line", "fps");

    if (keyframeCount > kMaxAnimationKeyframes)
        return Refuse(out, error, "too many keyframes (" + std::to_string(keyframeCount) + ")");
    if (keyframeCount > lines.BytesLeft())
        return Refuse(out, error, std::to_string(keyframeCount) + " keyframes announced in a shorter text");
    out.keyframes.resize(static_cast<size_t>(keyframeCount));
    for (size_t k = 0; k < out.keyframes.size(); ++k) {
        AnimationKeyframe& key = out.keyframes[k];
        const std::string element = "keyframe " + std::to_string(k);
        std::vector<std::string> w = lines.NextWords();
        if (w.size() < 2) note.Missing(element, w.empty() ? "x" : "y", lines.BytesLeft() == 0);
        float angle = 0.0f;
        if (w.size() >= 2) {
            key.x = note.Number(w[0], 0.0f, element, "x");
            key.y = note.Number(w[1], 0.0f, element, "y");
        }
        if (w.size() >= 3) angle = note.Number(w[2], 0.0f, element, "angle");
        if (w.size() >= 5) {
            key.scaleX = note.Number(w[3], 1.0f, element, "scale x");
            key.scaleY = note.Number(w[4], 1.0f, element, "scale y");
        }
        if (w.size() >= 6) key.alpha = note.Number(w[5], 1.0f, element, "alpha");
        // The file turns the other way round from the screen.
        key.angle = NormalizeAngle(-angle);
    }

    // Empty lines never come out: an empty one means the text ended, and with it the mesh.
    std::string triangleLine = lines.NextLine();
    if (triangleLine.empty()) return true;
    note.Count(triangleLine, "triangle line", "triangle count");
    const int64_t triangles = std::max(0, TextToInt(triangleLine));
    const int64_t corners = triangles * 3;
    if (corners > kMaxAnimationPoints)
        return Refuse(out, error, "too many triangles (" + std::to_string(triangles) + ")");
    if (corners > lines.BytesLeft())
        return Refuse(out, error, std::to_string(triangles) + " triangles announced in a shorter text");
    out.triangleCount = static_cast<int>(triangles);
    out.uvs.reserve(static_cast<size_t>(corners));
    for (int64_t i = 0; i < corners; ++i)
        out.uvs.push_back(ReadPair(lines, note, "texture corner " + std::to_string(i)));
    if (corners * keyframeCount > lines.BytesLeft())
        return Refuse(out, error, "mesh corners announced in a shorter text");
    for (size_t k = 0; k < out.keyframes.size(); ++k) {
        AnimationKeyframe& key = out.keyframes[k];
        key.points.reserve(static_cast<size_t>(corners));
        for (int64_t i = 0; i < corners; ++i)
            key.points.push_back(
                ReadPair(lines, note, "keyframe " + std::to_string(k) + " corner " + std::to_string(i)));
    }
    return true;
}

} // namespace Ember
