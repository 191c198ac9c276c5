/*
 * Keeps one table of minigame kinds and answers lookups by board type from it. The table is built
 * on first use and shared by all the functions here, so a factory replaced through
 * SetMinigameFactory is seen by each later lookup. RegisterMinigameBoards walks the table and
 * passes on the kinds that have a factory. A replacement meant to be registered therefore has to
 * be set before that call.
 */
#include "minigames/MinigameKinds.h"

#include "minigames/AidsAltarBoard.h"
#include "minigames/AidsTempleDoorsBoard.h"
#include "minigames/BowMiniGameBoard.h"
#include "minigames/BuildHorseBoard.h"
#include "minigames/CardsBoard.h"
#include "minigames/CirceDoorsBoard.h"
#include "minigames/DistilleryBoard.h"
#include "minigames/FishingBoard.h"
#include "minigames/FluteMiniGameBoard.h"
#include "minigames/HeliosKeysBoard.h"
#include "minigames/IdentificationBoard.h"
#include "minigames/KeysBoard.h"
#include "minigames/MirrorsBoard.h"
#include "minigames/OpenDoorsBoard.h"
#include "minigames/PuzzleBoard.h"
#include "minigames/RepairBridgeBoard.h"
#include "minigames/RepairFountainBoard.h"
#include "minigames/RepairShipBoard.h"
#include "minigames/TiresiusRoomBoard.h"
#include "minigames/TrianglesMinigameBoard.h"
#include "minigames/UntangleBoard.h"

namespace Ember {

namespace {

using Rule = MinigameFrame::SkipRule;
// Short names that keep the table's rows narrow. The rule matters for a countdown that starts at
// 0: with kBoth the button shows at once, with kFirstOnly it never does.
constexpr Rule kBoth = Rule::CountdownAndAfter;
constexpr Rule kFirstOnly = Rule::CountdownOnly;

// A function-local static is built at the first call, whichever function comes first. Rows are
// filled by position, so their values must keep the order of MinigameKind's fields; swapping two
// neighbours of the same type, such as the two flags or skipX and skipY, would still compile. As
// an example, the row of type 11 puts the skip button at 447, 700, waits 3 seconds after the
// solve, uses the shared reader and shows the button under kBoth. Nothing here adds or removes
// rows, so pointers into the table stay valid.
std::vector<MinigameKind>& Kinds() {
    // clang-format off
    static std::vector<MinigameKind> kinds = {
        {6,  "puzzle",                     501,  "puzzle_help_was_shown_ep1",            true,  true,  447, 700, 1.5f, false, kFirstOnly, MakeMinigameBoard<CPuzzleBoard>},
        {7,  "build_horse",                510,  "buildhorse_help_was_shown_ep1",        true,  true,  447, 700, 1.5f, false, kFirstOnly, MakeMinigameBoard<CBuildHorseBoard>},
        {8,  "repair_bridge",              1000, "repair_bridge_help_was_shown_ep2",     true,  true,  447, 700, 1.5f, false, kBoth, MakeMinigameBoard<CRepairBridgeBoard>},
        {9,  "flute_mini_game",            1200, "flute_help_was_shown_ep2",             true,  true,  447, 700, 1.5f, false, kBoth, MakeMinigameBoard<CFluteMiniGameBoard>},
        {10, "open_doors_minigame",        1600, "open_doors_help_was_shown_ep3",        true,  true,  447, 700, 4.5f, false, kBoth, MakeMinigameBoard<COpenDoorsBoard>},
        {11, "mirrors_minigame",           2150, "mirrors_help_was_shown_ep3",           true,  true,  447, 700, 3.0f, true,  kBoth, MakeMinigameBoard<CMirrorsBoard>},
        {12, "aids_temple_doors_minigame", 2200, "aids_temple_doors_help_was_shown_ep5", true,  true,  447, 720, 1.5f, true,  kBoth, MakeMinigameBoard<CAidsTempleDoorsBoard>},
        {13, "aids_altar_minigame",        2400, "aids_altar_help_was_shown_ep5",        true,  true,  447, 700, 1.5f, true,  kBoth, MakeMinigameBoard<CAidsAltarBoard>},
        {14, "repair_ship_minigame",       2900, "repair_ship_help_was_shown_ep4",       true,  true,  447, 10,  4.5f, false, kBoth, MakeMinigameBoard<CRepairShipBoard>},
        {15, "tiresius_room_minigame",     2870, "",                                     true,  false, 0,   0,   1.5f, false, kBoth, MakeMinigameBoard<CTiresiusRoomBoard>},
        {16, "circe_doors_minigame",       3000, "circ_doors_help_was_shown_ep4",        false, true,  827, 700, 1.5f, true,  kBoth, MakeMinigameBoard<CCirceDoorsBoard>},
        {18, "repair_fountain_minigame",   3250, "repair_fontain_help_was_shown_ep4",    true,  true,  850, 700, 1.5f, true,  kBoth, MakeMinigameBoard<CRepairFountainBoard>},
        {19, "identification_minigame",    3400, "",                                     false, false, 0,   0,   1.5f, true,  kBoth, MakeMinigameBoard<CIdentificationBoard>},
        {20, "untangle_minigame",          3650, "untangle_help_was_shown_ep5",          true,  true,  447, 700, 1.5f, false, kBoth, MakeMinigameBoard<CUntangleBoard>},
        {21, "fishing_minigame",           1210, "fishing_help_was_shown_ep2",           true,  true,  447, 10,  1.5f, true,  kBoth, MakeMinigameBoard<CFishingBoard>},
        {22, "distillery_mini_game",       4150, "distellery_help_was_shown_ep6",        true,  true,  447, 700, 1.5f, false, kBoth, MakeMinigameBoard<CDistilleryBoard>},
        {23, "triangles_mini_game",        4450, "triangles_help_was_shown_ep6",         true,  true,  447, 700, 1.5f, true,  kBoth, MakeMinigameBoard<CTrianglesMinigameBoard>},
        {24, "cards_mini_game",            4300, "cards_help_was_shown_ep1",             true,  true,  447, 700, 1.5f, true,  kBoth, MakeMinigameBoard<CCardsBoard>},
        {25, "keys_mini_game",             5100, "keys_help_was_shown_ep7",              true,  true,  850, 700, 1.5f, false, kBoth, MakeMinigameBoard<CKeysBoard>},
        {26, "helios_keys_mini_game",      1490, "heliops_keys_help_was_shown_ep3",      true,  true,  447, 700, 1.5f, true,  kBoth, MakeMinigameBoard<CHeliosKeysMinigames>},
        {27, "bow_minigame",               5010, "",                                     true,  true,  447, 700, 1.5f, false, kBoth, MakeMinigameBoard<CBowMiniGameBoard>},
    };
    // clang-format on
    return kinds;
}

// A linear search by the type field, not by index: types start at 6 and skip 17, so a type cannot
// serve as a position. Type 17 gives null.
MinigameKind* Find(int type) {
    for (MinigameKind& kind : Kinds())
        if (kind.type == type) return &kind;
    return nullptr;
}

} // namespace

const std::vector<MinigameKind>& GetMinigameKinds() {
    return Kinds();
}

// The mirrors and open-doors boards dereference this result in their constructors without a check,
// so the rows of their types, 11 and 10, must stay in the table.
const MinigameKind* FindMinigameKind(int type) {
    return Find(type);
}

// An unknown type changes nothing and gives back an empty factory. For a known one the caller can
// keep the result and pass it in again later to restore the kind.
BoardFactory SetMinigameFactory(int type, BoardFactory factory) {
    MinigameKind* kind = Find(type);
    if (kind == nullptr) return {};
    // The old factory is moved out before the new one is moved in, as the assignment would
    // otherwise destroy it.
    BoardFactory old = std::move(kind->factory);
    kind->factory = std::move(factory);
    return old;
}

// An empty factory is passed over, so clearing one with SetMinigameFactory before this call keeps
// its kind out of the registration.
void RegisterMinigameBoards() {
    for (const MinigameKind& kind : Kinds())
        if (kind.factory) RegisterBoardKind(kind.type, kind.factory);
}

} // namespace Ember
