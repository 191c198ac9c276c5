// The tables of the three most frequent events, one block per episode. An episode's rows live in
// its own files (EpisodeTables.h); its blocks join the tables here in the episodes' order.
#include "story/EpisodeTables.h"
#include "story/StoryTables.h"

namespace Ember {

const StoryTable& UseItemOnZoneTable() {
    static const StoryTable table = {Episode1UseBlock()};
    return table;
}

const StoryTable& ClickZoneTable() {
    static const StoryTable table = {Episode1ClickBlock()};
    return table;
}

const StoryTable& EnterLevelTable() {
    static const StoryTable table = {Episode1EntryBlock()};
    return table;
}

} // namespace Ember
