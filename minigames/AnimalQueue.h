#pragma once
// The rules of the animal identification, without drawing: the animals are wanted one after the
// other, each shown by its icon; a click on the wanted one moves on to the next, and after the
// last the puzzle is solved. A wanted animal that the scene lacks is passed over at once. Other
// clicks count as wrong only as single left clicks in the advanced difficulty.
#include <string>
#include <vector>

namespace Ember {

class AnimalQueue {
public:
    static constexpr int kAnimalCount = 8;

    // What moving on brings about: the icon to fade out (or -1), the icon to show (or -1), the
    // animals passed over because the scene lacks them, and whether the puzzle is solved.
    struct Step {
        int fadeOut = -1;
        int show = -1;
        std::vector<int> passedOver;
        bool solved = false;
    };

    // The animal of an index; empty outside 0 to 7.
    static std::string AnimalName(int index);
    static bool IsWrongClick(int clickCount, bool advanced) { return clickCount == 1 && advanced; }

    // `iconCount` icons were found; `present` tells, by index, whether the scene has the animal.
    AnimalQueue(int iconCount, std::vector<bool> present);

    // Moves on to the next animal.
    Step ShowNext();
    int GetCurrentIndex() const { return mCurrentIndex; }
    int GetIconCount() const { return mIconCount; }
    bool IsSolved() const { return mCurrentIndex >= mIconCount; }
    std::string GetWantedAnimalName() const { return AnimalName(mCurrentIndex); }
    bool IsWanted(const std::string& name) const { return !name.empty() && name == GetWantedAnimalName(); }

private:
    bool Present(int index) const;

    int mIconCount;
    std::vector<bool> mPresent;
    int mCurrentIndex = -1;
};

} // namespace Ember
