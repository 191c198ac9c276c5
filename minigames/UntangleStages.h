#pragma once
// The rules of the untangling puzzle: each stage joins named points by lines, and the player moves
// the points until no two lines cross. A line that crosses another turns red, a free one green,
// each in a third of a second; a released point with no crossing left clears the stage, which
// fades out in a second while the next one fades in. With no stage left the puzzle is solved.
#include "game/Vector2.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Ember {

class UntangleStages {
public:
    // A line between two points the board numbers.
    struct Line {
        int first;
        int second;
        bool crossing = false;
        // Strength of the red and green glow, 0 to 1.
        float red = 1.0f;
        float green = 1.0f;
    };
    using PositionOf = std::function<CVector2(int point)>;

    // The stage descriptions in playing order: words taken two by two.
    explicit UntangleStages(std::vector<std::string> stages = {});

    // The word pairs of a description; a trailing unpaired word is dropped.
    static std::vector<std::pair<std::string, std::string>> ReadPairs(const std::string& stage);
    // Whether the segments cross strictly inside both: a meeting at an end, parallel and
    // collinear segments do not cross.
    static bool Cross(const CVector2& p1, const CVector2& p2, const CVector2& q1, const CVector2& q2);

    // Drops the lines and takes the next stage's pairs; none when no stage is left.
    std::optional<std::vector<std::pair<std::string, std::string>>> NextStage();
    void AddLine(int first, int second);
    // Flags every line that crosses another.
    void ComputeCrossings(const PositionOf& positionOf);
    bool AnyCrossing() const;
    // A point was let go: the stage is cleared when no line crosses any more.
    void Release(const PositionOf& positionOf);

    // One update of the fade: down while the cleared stage goes, else up; true when the faded
    // stage is over and the next one is to start (the cleared state is then dropped).
    bool StepFade(float dt);
    // The fade held within [0, 1], after the points have taken it.
    void LimitFade();
    // One update of the lines' glow.
    void StepGlow(float dt);

    const std::vector<Line>& GetLines() const { return mLines; }
    size_t StagesLeft() const { return mStages.size(); }
    bool IsCleared() const { return mCleared; }
    float GetFade() const { return mFade; }

    static constexpr float kGlowSpeed = 3.0f;

private:
    std::vector<std::string> mStages;
    std::vector<Line> mLines;
    bool mCleared = false;
    float mFade = 1.0f;
};

} // namespace Ember
