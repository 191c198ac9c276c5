/*
 * Steps through a fixed list of animal names and reports what the board should show at each step.
 * The index starts at -1, so ShowNext has to run once before any animal is wanted.
 */
#include "minigames/AnimalQueue.h"

#include <utility>

namespace Ember {

std::string AnimalQueue::AnimalName(int index) {
    static const char* const names[kAnimalCount] = {
        "animal_monkey_with_bandana", "animal_baboon", "monkey6", "animal_elephant",
        "wolf2",                      "animal_lynx",   "bison",   "animal_parrot_on_giraffe"};
    return index >= 0 && index < kAnimalCount ? names[index] : "";
}

AnimalQueue::AnimalQueue(int iconCount, std::vector<bool> present)
    : mIconCount(iconCount), mPresent(std::move(present)) {}

bool AnimalQueue::Present(int index) const {
    return index >= 0 && static_cast<size_t>(index) < mPresent.size() && mPresent[static_cast<size_t>(index)];
}

// With three icons and animal 1 absent, the call after animal 0 fades out 0, passes over 1 and
// shows 2. Reaching the icon count means solved, with nothing to show.
AnimalQueue::Step AnimalQueue::ShowNext() {
    Step step;
    if (mCurrentIndex >= 0 && mCurrentIndex < mIconCount) step.fadeOut = mCurrentIndex;
    ++mCurrentIndex;
    // No click could ever reach an animal the scene lacks: its turn passes at once.
    while (mCurrentIndex < mIconCount && !Present(mCurrentIndex))
        step.passedOver.push_back(mCurrentIndex++);
    if (mCurrentIndex < mIconCount)
        step.show = mCurrentIndex;
    else
        step.solved = true;
    return step;
}

} // namespace Ember
