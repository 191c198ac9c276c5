// The tables of the three most frequent events, one block per episode. An episode's rows live in
// its own files (EpisodeTables.h); its blocks join the tables here in the episodes' order.
#include "scene/board/DrawableObject.h"
#include "story/EpisodeTables.h"
#include "story/StoryTables.h"

namespace Ember {

const StoryTable& UseItemOnZoneTable() {
    static const StoryTable table = {Episode1UseBlock(), Episode2UseBlock(), Episode3UseBlock(),
                                     Episode4UseBlock(), Episode5UseBlock(),
                                     Episode6UseBlock(), Episode7UseBlock()};
    return table;
}

const StoryTable& ClickZoneTable() {
    static const StoryTable table = {Episode1ClickBlock(), Episode2ClickBlock(), Episode3ClickBlock(),
                                     Episode4ClickBlock(), Episode5ClickBlock(),
                                     Episode6ClickBlock(), Episode7ClickBlock()};
    return table;
}

const StoryTable& EnterLevelTable() {
    static const StoryTable table = {Episode1EntryBlock(), Episode2EntryBlock(), Episode3EntryBlock(),
                                     Episode4EntryBlock(), Episode5EntryBlock(),
                                     Episode6EntryBlock(), Episode7EntryBlock()};
    return table;
}

std::vector<StoryAction> Joined(std::vector<StoryAction> first, const std::vector<StoryAction>& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

float FlightSeconds(const CDrawableObject& from, const CDrawableObject& to) {
    return (to.GetPosition() - from.GetPosition()).GetLength() / 650.0f;
}

} // namespace Ember
