// The rules of the animal identification alone: the wanted animal moves on one icon at a time,
// wrong clicks count by click count and difficulty, and an animal the scene lacks is passed over.
#include "minigames/AnimalQueue.h"

#include <gmock/gmock.h>

namespace animal_queue_test {

using Ember::AnimalQueue;

TEST(AnimalQueue, TheAnimalsAreWantedInTheirOrderOneIconAfterTheOther) {
    AnimalQueue queue(8, std::vector<bool>(8, true));
    // Before the first ShowNext no icon is current, so the index is -1 and that first step has
    // nothing to fade out.
    EXPECT_EQ(queue.GetCurrentIndex(), -1);
    AnimalQueue::Step step = queue.ShowNext();
    EXPECT_EQ(step.fadeOut, -1);
    EXPECT_EQ(step.show, 0);
    EXPECT_TRUE(queue.IsWanted("animal_monkey_with_bandana"));
    EXPECT_FALSE(queue.IsWanted("animal_baboon")) << "only the wanted animal";
    EXPECT_FALSE(queue.IsWanted(""));
    // The list starts at index 1, since the monkey at index 0 is already showing: pass i fades
    // icon i, shows i + 1 and wants order[i].
    const char* const order[] = {"animal_baboon", "monkey6", "animal_elephant",         "wolf2",
                                 "animal_lynx",   "bison",   "animal_parrot_on_giraffe"};
    for (int i = 0; i < 7; ++i) {
        step = queue.ShowNext();
        EXPECT_EQ(step.fadeOut, i);
        EXPECT_EQ(step.show, i + 1);
        EXPECT_FALSE(step.solved);
        EXPECT_EQ(queue.GetWantedAnimalName(), order[i]);
    }
    // The eighth icon fades on a step of its own, and only that step reports solved.
    step = queue.ShowNext();
    EXPECT_EQ(step.fadeOut, 7);
    EXPECT_EQ(step.show, -1);
    EXPECT_TRUE(step.solved);
    EXPECT_EQ(queue.GetWantedAnimalName(), "");
    // Indexes just outside 0 to 7 give an empty name.
    EXPECT_EQ(AnimalQueue::AnimalName(-1), "");
    EXPECT_EQ(AnimalQueue::AnimalName(8), "");
}

TEST(AnimalQueue, OnlySingleLeftClicksInTheAdvancedDifficultyAreWrong) {
    // The counts -1, 2 and 3 pin the rule to exactly one click, not to a threshold.
    const struct {
        int clickCount;
        bool advanced;
        bool wrong;
    } cases[] = {{1, true, true}, {1, false, false}, {2, true, false}, {-1, true, false}, {3, true, false}};
    for (const auto& c : cases)
        EXPECT_EQ(AnimalQueue::IsWrongClick(c.clickCount, c.advanced), c.wrong)
            << c.clickCount << (c.advanced ? " advanced" : " casual");
}

TEST(AnimalQueue, AnAnimalTheSceneLacksIsPassedOverAtOnce) {
    std::vector<bool> present(8, true);
    present[1] = present[2] = false;
    present[7] = false;
    AnimalQueue queue(8, present);
    queue.ShowNext();
    // Icon 0 fades, 1 and 2 are skipped within the same call, and 3 shows.
    const AnimalQueue::Step step = queue.ShowNext();
    EXPECT_EQ(step.fadeOut, 0);
    EXPECT_THAT(step.passedOver, testing::ElementsAre(1, 2));
    EXPECT_EQ(step.show, 3);
    // Three calls bring up icons 4, 5 and 6.
    for (int i = 3; i < 6; ++i)
        queue.ShowNext();
    // With 7 absent nothing is left to show, so passing it over also solves the puzzle.
    const AnimalQueue::Step last = queue.ShowNext();
    EXPECT_THAT(last.passedOver, testing::ElementsAre(7));
    EXPECT_TRUE(last.solved);
}

TEST(AnimalQueue, FewerIconsShortenTheListAndNoneSolvesAtOnce) {
    AnimalQueue five(5, std::vector<bool>(5, true));
    // Five calls show icons 0 to 4; the sixth solves.
    for (int i = 0; i < 5; ++i)
        EXPECT_FALSE(five.ShowNext().solved) << i;
    EXPECT_TRUE(five.ShowNext().solved);
    AnimalQueue none(0, {});
    const AnimalQueue::Step step = none.ShowNext();
    EXPECT_TRUE(step.solved);
    EXPECT_EQ(step.show, -1);
}

} // namespace animal_queue_test
