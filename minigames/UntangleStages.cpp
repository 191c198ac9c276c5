/*
 * Holds the untangling rules without any drawing: the stages still to come, the current lines, and
 * the fade and glow values. The owner takes a stage with NextStage, adds its lines by point number
 * and lends a function that gives positions. Release may mark the stage cleared; StepFade then
 * counts down and reports once when the next stage is due. LimitFade must follow each StepFade to
 * keep the fade within 0 to 1.
 */
#include "minigames/UntangleStages.h"

#include "game/TextLines.h"

#include <algorithm>

namespace Ember {

UntangleStages::UntangleStages(std::vector<std::string> stages) : mStages(std::move(stages)) {}

std::vector<std::pair<std::string, std::string>> UntangleStages::ReadPairs(const std::string& stage) {
    std::vector<std::string> words;
    SplitBySpaces(stage, words);
    std::vector<std::pair<std::string, std::string>> pairs;
    // Comparing i + 1 drops an unpaired last word and copes with an empty list: "1 2 2 3 4" gives
    // 1 2 and 2 3.
    for (size_t i = 0; i + 1 < words.size(); i += 2)
        pairs.emplace_back(words[i], words[i + 1]);
    return pairs;
}

bool UntangleStages::Cross(const CVector2& p1, const CVector2& p2, const CVector2& q1, const CVector2& q2) {
    // Solves for the meeting point, with t the fraction along p and s along q. For p (0,0)-(4,0)
    // and q (1,-2)-(1,2), den is 16, s 0.5 and t 0.25, so they cross. Parallel lines, even
    // overlapping ones, give den 0 and do not count.
    const float den = (q1.x - q2.x) * (p2.y - p1.y) - (p2.x - p1.x) * (q1.y - q2.y);
    if (den == 0.0f) return false;
    const float s = ((p2.y - p1.y) * (q1.x - p1.x) - (p2.x - p1.x) * (q1.y - p1.y)) / den;
    const float t = ((q1.x - q2.x) * (q1.y - p1.y) - (q1.y - q2.y) * (q1.x - p1.x)) / den;
    // The strict bounds let lines share an end point without crossing.
    return s > 0.0f && s < 1.0f && t > 0.0f && t < 1.0f;
}

std::optional<std::vector<std::pair<std::string, std::string>>> UntangleStages::NextStage() {
    mLines.clear();
    // No value means no stages remain; a stage without pairs still returns an empty list.
    if (mStages.empty()) return std::nullopt;
    std::vector<std::pair<std::string, std::string>> pairs = ReadPairs(mStages.front());
    mStages.erase(mStages.begin());
    return pairs;
}

void UntangleStages::AddLine(int first, int second) {
    mLines.push_back({first, second});
}

void UntangleStages::ComputeCrossings(const PositionOf& positionOf) {
    for (Line& line : mLines)
        line.crossing = false;
    // Every ordered pair: rounding may tell one order apart from the other.
    for (size_t j = 0; j < mLines.size(); ++j)
        for (size_t k = 0; k < mLines.size(); ++k) {
            Line& a = mLines[j];
            Line& b = mLines[k];
            if (j != k && Cross(positionOf(a.first), positionOf(a.second), positionOf(b.first), positionOf(b.second)))
                a.crossing = b.crossing = true;
        }
}

bool UntangleStages::AnyCrossing() const {
    return std::any_of(mLines.begin(), mLines.end(), [](const Line& line) { return line.crossing; });
}

void UntangleStages::Release(const PositionOf& positionOf) {
    ComputeCrossings(positionOf);
    // Only a release clears a stage, so passing through a free position during a drag is not
    // enough.
    if (!AnyCrossing()) mCleared = true;
}

bool UntangleStages::StepFade(float dt) {
    if (!mCleared) {
        mFade += dt;
        return false;
    }
    mFade -= dt;
    if (mFade > 0.0f) return false;
    // Resetting the flag makes the end of the fade-out report once; the next step fades in again.
    mCleared = false;
    return true;
}

void UntangleStages::LimitFade() {
    mFade = std::clamp(mFade, 0.0f, 1.0f);
}

void UntangleStages::StepGlow(float dt) {
    for (Line& line : mLines) {
        // Red and green move by equal, opposite steps: with a step of 0.1, a crossing line's red
        // goes from 0.3 to 0.4 and its green from 0.7 to 0.6.
        const float towardsRed = line.crossing ? kGlowSpeed * dt : -kGlowSpeed * dt;
        line.red = std::clamp(line.red + towardsRed, 0.0f, 1.0f);
        line.green = std::clamp(line.green - towardsRed, 0.0f, 1.0f);
    }
}

} // namespace Ember
