#pragma once
// The rules of the temple doors: four stages ask for rows of 5, 7, 7 and 8 distinct symbols drawn
// from the 24 carved on the doors; each click on a door symbol either finds one of the row (in any
// order) or is wrong, and a cleared row starts the next stage 0.7 s later. After the fourth stage
// the puzzle is solved. Which door symbol a click means is decided among those whose bounds hold
// the click, by the nearest centre.
#include "framework/Rect.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Ember {

class SymbolStages {
public:
    // n -> a number in [0, n).
    using Random = std::function<int32_t(int32_t)>;

    static constexpr int kStageCount = 4;
    static constexpr int kSymbolCount = 24;
    static constexpr float kStageDelay = 0.7f;

    // The symbols asked for in a stage (1 to 4); 0 for any other.
    static int StageSize(int stage);
    // "symbol_sub_07": a door symbol still to find.
    static std::string SymbolName(int number);
    // The same name without "_sub": the lit symbol.
    static std::string LitName(const std::string& symbol);
    // "symbol_over_07" for the number in the last two characters: the flash of a found symbol.
    static std::string FlashName(const std::string& symbol);

    // A door symbol a click may mean: its bounds and its centre.
    struct Candidate {
        Rect bounds;
        float x, y;
    };
    // The index of the candidate whose bounds hold the point and whose centre is nearest, a later
    // one winning only when strictly nearer; -1 when none holds it (or all lie 1000 or farther).
    static int Nearest(const std::vector<Candidate>& candidates, int x, int y);

    enum class Outcome {
        // No door symbol under the click.
        Missed,
        // A door symbol the row does not (or no longer) ask for.
        Wrong,
        Found,
    };
    struct Click {
        Outcome outcome;
        // A single left click that missed or was wrong: it counts towards the wrong-click penalty.
        bool countsAsWrong;
        // The found symbol cleared the row: the next stage starts after the delay.
        bool rowCleared;
    };

    explicit SymbolStages(Random random);

    // The next stage with its row of new names; none once the fourth is over, and then the puzzle
    // is solved.
    const std::vector<std::string>& StartStage();
    // A click on the door symbol of that name (empty: on none) with the press's click count.
    Click ClickSymbol(const std::string& symbol, int clickCount);
    // One step of the stage delay; true when the next stage is to start now.
    bool Step(float dt);

    int GetStage() const { return mStage; }
    const std::vector<std::string>& GetRow() const { return mRow; }
    const std::vector<std::string>& GetWanted() const { return mWanted; }
    float GetStageDelay() const { return mStageDelay; }
    bool IsSolved() const { return mStage > kStageCount; }

private:
    Random mRandom;
    int mStage = 0;
    // The names of the current stage in row order, and those not yet found.
    std::vector<std::string> mRow;
    std::vector<std::string> mWanted;
    // -1 while no stage start is pending.
    float mStageDelay = -1.0f;
};

} // namespace Ember
