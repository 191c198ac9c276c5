#pragma once
// The episodes' blocks of the zone and level-entry tables, one file per episode and kind of
// event (Episode1UseTable.cpp, Episode1ClickTable.cpp, ...), rows in the order they are tested.
#include "story/StoryRules.h"

namespace Ember {

StoryBlock Episode1UseBlock();
StoryBlock Episode1ClickBlock();
StoryBlock Episode1EntryBlock();

} // namespace Ember
