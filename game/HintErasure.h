#pragma once
// Erasing pass-level hints once the story's step is done: the name goes into the player's
// profile, so the hint stays erased after a restart, and the record leaves the hint list, so the
// next hint becomes the next step. The click, take and use erasures are the story's automatic
// ones: a clicked zone, a taken item or a used item erases the hint that pointed at it.
#include <string>

namespace Ember {

// With `persist` the current player's profile records the name (whether or not a record of it
// is loaded); the first record of that name, if any, leaves the hint list.
void EraseHint(const std::string& name, bool persist);
// Whether the current player's profile lists the name as erased; false without a player.
bool IsHintErased(const std::string& name);

// The hint of a clicked zone, whatever the episode.
void EraseClickHint(const std::string& zoneName);
// The name EraseClickHint erases for the zone; empty when it erases none.
std::string GetClickHintName(const std::string& zoneName);
// The hint of an item taken or used in the current episode; an item the episode does not list
// erases nothing.
void EraseTakeHint(const std::string& itemName);
void EraseUseHint(const std::string& itemName);

// The hints the boards erase themselves rather than through the story's rows: the chest
// close-up's code, code helper and lid, and the hidden-object board's round table.
inline constexpr const char* kChestCodeHint = "click_on_chest_code_ep1";
inline constexpr const char* kCodeHelperHint = "look_at_code_ep_1";
inline constexpr const char* kChestLidHint = "click_on_chest_lid_ep1";
inline constexpr const char* kRoundTableHint = "move_to_circ_table_ep4";
inline constexpr const char* kBoardErasedHints[] = {kChestCodeHint, kCodeHelperHint, kChestLidHint,
                                                    kRoundTableHint};

// The name EraseTakeHint (or, with `use`, EraseUseHint) erases for the item in the episode;
// empty when it erases none.
std::string GetItemHintName(const std::string& episode, const std::string& itemName, bool use);

} // namespace Ember
