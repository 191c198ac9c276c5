// Rectangle zones: the zone file and its defaults, hit tests, help texts, use sounds, fades,
// enable delays, highlight pulses, blinking, linked zones, the emitter and the transfer animation.
#include "scene/board/TransfertZone.h"

#include "game/GameUtil.h"
#include "game/UserProfile.h"
#include "scene/animation/MeshAnimation.h"
#include "tests/scene/ZoneTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace transfert_zone_test {

using Ember::CTransfertZone;
using Ember::CVector2;
using Ember::Rect;
using scenetest::FakeObject;
using zonetest::ZoneTest;

// Checks zones through a board that reads a whole zone file, or through one zone built from a
// short piece of XML. BoardWithZones writes the target levels and the zone file into the test
// data, puts the highlight object on a new board and then loads the zones. Tests about time push
// the zone forward with Update or Steps, 0.01 s an update, and read its public state. The fakes
// write what is done to them into the shared log, so a test clears the log just before the action
// whose entries it compares.
class TransfertZoneTest : public ZoneTest {
protected:
    // Writes the zone file and the level files its targets name; loads it into a new board.
    std::unique_ptr<zonetest::ZoneBoard> BoardWithZones(const std::string& zones) {
        // The level_type in these small files is what the OpensCloseUp, OpensChest and
        // OpensCircTable answers rest on. No missing.xml is written here, which is what the zone
        // named broken relies on.
        WriteData("data/levels/test/closeup.xml", R"(<level level_type="increase_dialog"/>)");
        WriteData("data/levels/test/chest.xml", R"(<level level_type="chest_minigame"/>)");
        WriteData("data/levels/test/table.xml", R"(<level level_type="circ_table_minigame"/>)");
        WriteData("data/levels/test/walk.xml", R"(<level level_type="walk_board"/>)");
        WriteData("data/levels/test/zones.xml", zones);
        auto board = MakeZoneBoard();
        // The object has to be on the board before LoadZones runs, because hilite_name is turned
        // into an object pointer during loading. Added later, it would leave gate.hiliteObject
        // null.
        glow = board->Add(std::make_unique<FakeObject>(log, "gate_glow", 5, Rect{0, 0, 10, 10}));
        board->LoadZones("data/levels/test/zones.xml");
        return board;
    }
    // Points into the board that BoardWithZones returned, which took over the object, so it may be
    // used only while that board lives. It is null until BoardWithZones has run.
    FakeObject* glow = nullptr;
};

// One zone per theme: a full one, an empty one, one with malformed values, an object zone and one
// for the chain of use sounds. The test reaches them by index, and light_zone takes no slot, so
// broken is number 2. Adding or moving a zone here shifts those indices.
const char* const kZoneFile = R"(<zones>
  <rect_zone name="gate" rect="100 200 300 260" on_mouse_text="42" transfert_anim="data/animations/cam.anm"
      transfert_anim_scale_point="300 250" use_sound="sounds/creak" use_sound_1="key sounds/unlock 0.5"
      on_mouse_text_dir="left" mark_object_as_over="door door_frame" help_pos="210 230"
      particle_system="Fire" particle_system_pos="150 220" render_queue="7" hilite_name="gate_glow"
      item_name_to_use="Key Rope" help_text="12 1.5" transfert_to="data/levels/test/closeup.xml"
      cursor_type="Move_Up" enabled="0" skip_from_help_blink="1">
    <zones_to_enable><z level_xml="data/levels/a.xml" name="north"/><z name="south"/></zones_to_enable>
    <help_texts><t item="Key" help_text="13 2"/><t item="rope"/></help_texts>
  </rect_zone>
  <rect_zone/>
  <light_zone name="skipped" rect="0 0 10 10"/>
  <rect_zone name="broken" rect="1 2 3" help_pos="5" transfert_anim_scale_point="1 2 3" particle_system="none"
      particle_system_pos="9" cursor_type="pointer_disabled" use_sound_1="sounds/x" enabled="abc"
      transfert_to="data/levels/test/missing.xml" hilite_name="nothing_of_that_name"/>
  <object_zone name="statue" object="statue statue_head" rect="10 10 20 20" cursor_type="QUERY"
      skip_from_help_blink="0" transfert_to="data/levels/test/chest.xml"/>
  <rect_zone name="chain" use_sound="a b c d" use_sound_1="key sounds/s1 0" use_sound_2="sounds/s2 0.25"
      use_sound_4="sounds/never" transfert_to="data/levels/test/table.xml">
    <help_texts><t help_text="77"/></help_texts>
  </rect_zone>
</zones>)";

// Loads kZoneFile once and goes through its zones in file order. The values are read straight
// after loading, with no Update between, so they show what parsing alone leaves behind.
TEST_F(TransfertZoneTest, TheZoneFileGivesEveryAttributeItsMeaning) {
    // The emitter is registered before loading, since the zone looks it up while it is being read.
    // The file says "Fire" and the registered name is "fire".
    zoneShell.AddEmitter("fire");
    auto board = BoardWithZones(kZoneFile);
    // An ASSERT, because the lines below index up to mZones[4] and must not run on a shorter list.
    ASSERT_EQ(board->mZones.size(), 5u) << "rect_zone and object_zone only, in file order";

    const CTransfertZone& gate = *board->mZones[0];
    EXPECT_FALSE(gate.IsObjectZone());
    EXPECT_EQ(gate.GetName(), "gate");
    // The file gives two corners, the zone keeps a corner and a size: 100 200 300 260 becomes x
    // 100, y 200, width 300 - 100 = 200 and height 260 - 200 = 60.
    EXPECT_EQ(gate.GetRect(), (Rect{100, 200, 200, 60}));
    EXPECT_EQ(gate.GetHelpPoint(), CVector2(210, 230));
    EXPECT_TRUE(gate.IsHelpPointGiven());
    EXPECT_EQ(gate.GetMouseText(), u"text 42");
    EXPECT_EQ(gate.mouseTextSide, "left");
    EXPECT_EQ(gate.transferAnimation, "data/animations/cam.anm");
    EXPECT_EQ(gate.transferAnimScalePoint, CVector2(300, 250));
    // The number of words decides how a use sound is read. One word is a path with delay 0, two
    // are path and delay, three are item, path and delay. Without an item the sound is kept under
    // "any".
    ASSERT_EQ(gate.useSounds.size(), 2u);
    EXPECT_EQ(gate.useSounds.at("any").path, "sounds/creak");
    EXPECT_EQ(gate.useSounds.at("any").delay, 0.0f);
    EXPECT_EQ(gate.useSounds.at("key").path, "sounds/unlock");
    EXPECT_EQ(gate.useSounds.at("key").delay, 0.5f);
    EXPECT_EQ(gate.overObjectNames, (std::vector<std::string>{"door", "door_frame"}));
    EXPECT_EQ(gate.GetEmitter(), zoneShell.emitters["fire"].get()) << "the name is lower-cased";
    EXPECT_EQ(gate.emitterPosition, CVector2(150, 220));
    EXPECT_EQ(gate.emitterLayer, 7);
    EXPECT_NE(std::find(log.begin(), log.end(), "emitter fire move 150 220"), log.end())
        << "moved there without a restart";
    EXPECT_EQ(gate.hiliteObject, glow);
    // Loading hides the highlight object and takes it out of hit testing, so it neither shows nor
    // catches the mouse before the zone raises its alpha.
    EXPECT_EQ(glow->GetAlpha(), 0.0f);
    EXPECT_FALSE(glow->IsHitTestable());
    // The item list is split at spaces and lower-cased on loading, but AcceptsItem compares the
    // name as passed. A caller has to hand in lower case: "key" is accepted, "Key" is not.
    EXPECT_EQ(gate.usableItems, (std::set<std::string>{"key", "rope"}));
    EXPECT_TRUE(gate.AcceptsItem("key"));
    EXPECT_FALSE(gate.AcceptsItem("Key"));
    EXPECT_EQ(gate.GetFirstUsableItem(), "key");
    ASSERT_EQ(gate.helpTexts.size(), 2u) << "a child without help_text adds nothing";
    // "12 1.5" is a text number followed by a delay in seconds. The zone's own help_text is stored
    // under the empty item name, which makes it the general text.
    EXPECT_EQ(gate.helpTexts.at("").text, u"text 12");
    EXPECT_EQ(gate.helpTexts.at("").delay, 1.5f);
    EXPECT_EQ(gate.helpTexts.at("Key").text, u"text 13") << "kept under the item as written";
    EXPECT_EQ(gate.GetTargetLevel(), "data/levels/test/closeup.xml");
    EXPECT_TRUE(gate.OpensCloseUp());
    EXPECT_FALSE(gate.OpensChest());
    EXPECT_FALSE(gate.OpensCircTable());
    EXPECT_EQ(gate.GetCursorKind(), CTransfertZone::kCursorMoveUp);
    EXPECT_FALSE(gate.IsEnabled());
    EXPECT_TRUE(gate.IsSkippedFromHelpBlink());
    ASSERT_EQ(gate.GetZonesToEnable().size(), 2u);
    EXPECT_EQ(gate.GetZonesToEnable()[0].level, "data/levels/a.xml");
    EXPECT_EQ(gate.GetZonesToEnable()[0].name, "north");
    EXPECT_EQ(gate.GetZonesToEnable()[1].level, "");
    EXPECT_EQ(gate.GetZonesToEnable()[1].name, "south");

    const CTransfertZone& plain = *board->mZones[1];
    EXPECT_EQ(plain.GetName(), "");
    EXPECT_EQ(plain.GetRect(), (Rect{0, 0, 0, 0}));
    // (-1, -1) marks a help point that was not set. IsHelpPointGiven is a separate flag and can be
    // true while the point still holds this value, as the broken zone shows.
    EXPECT_EQ(plain.GetHelpPoint(), CVector2(-1, -1));
    EXPECT_FALSE(plain.IsHelpPointGiven());
    EXPECT_TRUE(plain.GetMouseText().empty());
    EXPECT_EQ(plain.transferAnimScalePoint, CVector2(512, 384));
    EXPECT_TRUE(plain.useSounds.empty());
    EXPECT_EQ(plain.GetEmitter(), nullptr);
    EXPECT_EQ(plain.emitterLayer, 254);
    EXPECT_EQ(plain.hiliteObject, nullptr);
    EXPECT_FALSE(plain.HasUsableItems());
    EXPECT_EQ(plain.GetFirstUsableItem(), "");
    EXPECT_TRUE(plain.helpTexts.empty());
    EXPECT_EQ(plain.GetTargetLevel(), "");
    EXPECT_EQ(plain.GetCursorKind(), 0);
    EXPECT_TRUE(plain.IsEnabled());
    EXPECT_FALSE(plain.IsSkippedFromHelpBlink());
    EXPECT_EQ(plain.blinkDuration, 4.0f);

    // Malformed entries keep their defaults; the emitter's settings are still read.
    const CTransfertZone& broken = *board->mZones[2];
    EXPECT_EQ(broken.GetName(), "broken");
    // "1 2 3" has three of the four numbers a rectangle needs, so none of them is taken over. The
    // one-number help_pos and the three-number scale point are dropped as a whole in the same way.
    EXPECT_EQ(broken.GetRect(), (Rect{0, 0, 0, 0}));
    EXPECT_TRUE(broken.IsHelpPointGiven()) << "its presence alone flags the point";
    EXPECT_EQ(broken.GetHelpPoint(), CVector2(-1, -1));
    EXPECT_EQ(broken.transferAnimScalePoint, CVector2(512, 384));
    EXPECT_EQ(broken.GetEmitter(), nullptr);
    EXPECT_EQ(broken.GetCursorKind(), 0) << "kinds 1 and 2 are not accepted";
    EXPECT_TRUE(broken.useSounds.empty()) << "the chain stops at the absent use_sound";
    EXPECT_FALSE(broken.IsEnabled()) << "non-numeric reads as 0";
    EXPECT_EQ(broken.GetTargetLevel(), "data/levels/test/missing.xml");
    EXPECT_FALSE(broken.OpensCloseUp() || broken.OpensChest() || broken.OpensCircTable());
    EXPECT_EQ(broken.hiliteObject, nullptr);

    const CTransfertZone& statue = *board->mZones[3];
    // Guards the static_cast on the next line, which checks nothing itself: on a zone of another
    // type it would be undefined behaviour.
    ASSERT_TRUE(statue.IsObjectZone());
    EXPECT_EQ(static_cast<const Ember::CObjectZone&>(statue).GetObjectNames(), "statue statue_head");
    EXPECT_EQ(statue.GetRect(), (Rect{10, 10, 10, 10})) << "the base reads the rectangle too";
    EXPECT_EQ(statue.GetCursorKind(), CTransfertZone::kCursorQuery);
    // The query cursor sets the skip flag by itself, as CursorTypesAreReadInAnyCase shows, so this
    // false can only come from the explicit attribute.
    EXPECT_FALSE(statue.IsSkippedFromHelpBlink()) << "skip_from_help_blink 0 overrides the query kind";
    EXPECT_TRUE(statue.OpensChest());

    const CTransfertZone& chain = *board->mZones[4];
    // The use_sound with four words is unusable but present, so reading goes on to _1 and _2.
    // There is no use_sound_3, so use_sound_4 is not reached. The sound under "any" therefore
    // comes from use_sound_2, not from the first entry.
    ASSERT_EQ(chain.useSounds.size(), 2u) << "four words add nothing; the chain stops before 3";
    EXPECT_EQ(chain.useSounds.at("any").path, "sounds/s2");
    EXPECT_EQ(chain.useSounds.at("any").delay, 0.25f);
    EXPECT_EQ(chain.useSounds.at("key").path, "sounds/s1");
    EXPECT_EQ(chain.helpTexts.at("").text, u"text 77") << "a child without item is the general text";
    EXPECT_TRUE(chain.OpensCircTable());
}

// Covers a cut-off document, a file that does not exist and a path leading out of the data folder.
// In all three cases LoadZones returns normally and the board keeps an empty list, so one board
// can take several failed loads.
TEST_F(TransfertZoneTest, AZoneFileThatDoesNotLoadAddsNoZones) {
    auto board = BoardWithZones("<zones><rect_zone");
    EXPECT_TRUE(board->mZones.empty());
    board->LoadZones("data/levels/test/absent.xml");
    board->LoadZones("../outside.xml");
    EXPECT_TRUE(board->mZones.empty());
}

// Fixes the number behind each accepted name, 3 for move_up to 13 for query. Unknown and empty
// names, and pointer_hide, fall back to 0 like the plain pointer. Only query turns on the skip
// flag.
TEST_F(TransfertZoneTest, CursorTypesAreReadInAnyCase) {
    const struct {
        const char* name;
        int kind;
        bool skipped;
    } cases[] = {
        {"pointer", 0, false},         {"move_up", 3, false},        {"MOVE_DOWN", 4, false},
        {"move_left", 5, false},       {"move_left_down", 6, false}, {"move_right", 7, false},
        {"move_right_down", 8, false}, {"hand", 9, false},           {"Use", 10, false},
        {"magnifier", 11, false},      {"eye", 12, false},           {"QUERY", 13, true},
        {"pointer_hide", 0, false},    {"sword", 0, false},          {"", 0, false},
    };
    for (const auto& c : cases) {
        auto zone = ZoneFrom(std::string(R"(<rect_zone cursor_type=")") + c.name + R"("/>)");
        EXPECT_EQ(zone->GetCursorKind(), c.kind) << c.name;
        EXPECT_EQ(zone->IsSkippedFromHelpBlink(), c.skipped) << c.name;
    }
}

// The hit range is half open: with corners (10, 20) and (30, 25), x runs from 10 to 29 and y from
// 20 to 24. Zones that share an edge therefore do not both claim its pixels.
TEST_F(TransfertZoneTest, RectangleHitsIncludeTheTopLeftEdgesOnly) {
    auto zone = ZoneFrom(R"(<rect_zone rect="10 20 30 25"/>)");
    const struct {
        int x, y;
        bool hit;
    } cases[] = {
        {10, 20, true},  {29, 24, true},  {9, 20, false}, {10, 19, false},
        {30, 20, false}, {29, 25, false}, {20, 22, true}, {30, 25, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(zone->HitTest(c.x, c.y, nullptr), c.hit) << c.x << "," << c.y;
    // (20, 22) was a hit in the table above, so the miss here comes from the disabled state alone.
    zone->Disable();
    EXPECT_FALSE(zone->HitTest(20, 22, nullptr));
    EXPECT_FALSE(ZoneFrom("<rect_zone/>")->HitTest(0, 0, nullptr)) << "no rectangle never hits";
    // Corners past any screen are held so that the rectangle's sums cannot overflow.
    auto huge = ZoneFrom(R"(<rect_zone rect="-2147483648 0 2147483647 10"/>)");
    // Unclamped, the width would be 2147483647 + 2147483648 = 4294967295, more than a 32-bit int
    // holds. With both corners held at kMaxPixelCoordinate, the width is twice that value and x
    // plus width comes back to the limit, which is itself outside the half-open range.
    EXPECT_EQ(huge->GetRect(), (Rect{-Ember::kMaxPixelCoordinate, 0, 2 * Ember::kMaxPixelCoordinate, 10}));
    EXPECT_TRUE(huge->HitTest(0, 5, nullptr));
    EXPECT_FALSE(huge->HitTest(Ember::kMaxPixelCoordinate, 5, nullptr));
}

// Fixes the order of the choice: a text stored under exactly this item wins, then an accepted item
// without one gives an empty text, and any other item gets the general text. The middle step keeps
// a general hint from showing for an item that does belong here.
TEST_F(TransfertZoneTest, HelpTextChoice) {
    // "Rope" is written with a capital on purpose. Help texts are kept under the item as written,
    // so a request for "rope" does not find text 15, yet the zone accepts rope, and the result is
    // empty.
    auto zone = ZoneFrom(R"(<rect_zone item_name_to_use="key rope" help_text="12 1.5">
        <help_texts><t item="key" help_text="13 2"/><t item="lamp" help_text="14"/>
                    <t item="Rope" help_text="15"/></help_texts></rect_zone>)");
    auto bare = ZoneFrom(R"(<rect_zone item_name_to_use="key"/>)");
    const struct {
        CTransfertZone* zone;
        const char* item;
        std::u16string text;
        float delay;
        bool specific;
    } cases[] = {
        {zone.get(), "", u"text 12", 1.5f, true},       // no item: the general text, as its own entry
        {zone.get(), "key", u"text 13", 2.0f, true},    // an accepted item with its own text
        {zone.get(), "lamp", u"text 14", 0.0f, true},   // a text for an item the zone does not take
        {zone.get(), "rope", u"", 0.0f, false},         // accepted, no text of its own: nothing
        {zone.get(), "stick", u"text 12", 1.5f, false}, // anything else: the general text
        {bare.get(), "stick", u"", 0.0f, false},        {bare.get(), "", u"", 0.0f, false},
    };
    for (const auto& c : cases) {
        // Both outputs start with a value that differs from the expected one, so a path that
        // forgets to write them fails instead of passing by luck.
        float delay = -1.0f;
        bool specific = !c.specific;
        EXPECT_EQ(c.zone->GetHelpTextForItem(c.item, &delay, &specific), c.text) << c.item;
        EXPECT_EQ(delay, c.delay) << c.item;
        EXPECT_EQ(specific, c.specific) << c.item;
    }
    // Both output pointers are optional; a caller that wants the text alone passes null.
    EXPECT_EQ(zone->GetHelpTextForItem("key", nullptr, nullptr), u"text 13");
}

TEST_F(TransfertZoneTest, UseSoundsPlayAtOnceOrAfterTheirDelay) {
    auto zone = ZoneFrom(R"(<rect_zone use_sound="sounds/creak 0.5" use_sound_1="key sounds/unlock 0"/>)");
    log.clear();
    // A delay of 0 plays inside the call itself; no Update has run before the log is compared.
    zone->PlayUseSound("key");
    EXPECT_EQ(log, (scenetest::Log{"sound sounds/unlock once 100"}));
    log.clear();
    // No sound is stored for rope, so the one under "any" is used, with its delay of 0.5 s. After
    // 49 updates 0.49 s have passed and it must still be silent.
    zone->PlayUseSound("rope");
    Steps(*zone, 49);
    EXPECT_TRUE(log.empty());
    // 0.5 s in steps of 0.01 s, give or take the rounding of the sum.
    Steps(*zone, 2);
    EXPECT_EQ(log, (scenetest::Log{"sound sounds/creak once 100"}));
    Steps(*zone, 100);
    EXPECT_EQ(log.size(), 1u) << "played once";

    log.clear();
    // With use_sound absent, use_sound_1 is not read, so the zone has no sounds at all and
    // PlayUseSound does nothing.
    ZoneFrom(R"(<rect_zone use_sound_1="sounds/x"/>)")->PlayUseSound("key");
    EXPECT_TRUE(log.empty());
}

TEST_F(TransfertZoneTest, UseSoundsOutsideTheDataAreLeftOutAndTheRestStay) {
    // The capture has to exist before the zone is built, because the refusal is logged while the
    // XML is read, not when the sound is played.
    testsupport::LogCapture lines;
    auto zone = ZoneFrom(R"(<rect_zone use_sound="../../elsewhere/creak" use_sound_1="key /etc/unlock 0"
        use_sound_2="rope sounds/ok 0" use_sound_3="lamp sounds/../../../up 0"/>)");
    // The three refused paths climb out at once, are absolute, or start in sounds and climb out
    // later. A refused entry still counts as present, so the chain runs on to use_sound_2 and
    // use_sound_3.
    EXPECT_EQ(zone->useSounds.size(), 1u);
    EXPECT_EQ(zone->useSounds.count("rope"), 1u);
    log.clear();
    // None of these items finds a sound: the entries for key and lamp were refused, and the
    // refused use_sound leaves no "any" to fall back on.
    for (const char* item : {"key", "lamp", "stick"})
        zone->PlayUseSound(item);
    Steps(*zone, 10);
    EXPECT_TRUE(log.empty());
    zone->PlayUseSound("rope");
    EXPECT_EQ(log, (scenetest::Log{"sound sounds/ok once 100"}));
    EXPECT_TRUE(lines.contains(
        "ERROR : data path refused (absolute or outside the data folder): ../../elsewhere/creak"))
        << ::testing::PrintToString(lines.lines());
}

TEST_F(TransfertZoneTest, AnEnableDelayHoldsTheZoneDisabledThenTheHighlightWaits) {
    auto board = MakeZoneBoard();
    FakeObject* glowObject = board->Add(std::make_unique<FakeObject>(log, "glow", 5, Rect{0, 0, 10, 10}));
    auto zone =
        ZoneFrom(R"(<rect_zone rect="0 0 100 100" on_mouse_text="5" hilite_name="glow"/>)", board.get());
    ASSERT_EQ(zone->hiliteObject, glowObject);
    zone->Enable();
    // Setting the delay on an enabled zone takes it back to disabled until the time has run out,
    // so Enable comes first here.
    zone->SetEnableDelay(2.0f);
    int disabledSteps = 0;
    // The update that enables the zone leaves the loop before it is counted: 2 s are about 200
    // updates, of which 199 end disabled. The mouse is over the zone all the time, yet neither the
    // hit test nor the plate may react. The ASSERT bounds the loop if the zone stays disabled.
    while (true) {
        zone->Update(true);
        if (zone->IsEnabled()) break;
        ++disabledSteps;
        EXPECT_FALSE(zone->HitTest(50, 50, nullptr));
        EXPECT_EQ(zone->backAlpha, 0.0f);
        ASSERT_LT(disabledSteps, 1000);
    }
    EXPECT_NEAR(disabledSteps, 199, 1) << "2 s of steps";
    EXPECT_TRUE(zone->HitTest(50, 50, nullptr));
    // Hovered from now on: the highlight waits until the zone has been enabled for 0.75 s.
    int steps = 1;
    // The count starts at 1 because the update that enabled the zone was already hovered. 0.75 s
    // are 75 updates, so the level first leaves 0 at about the 76th, and its first step of 15 goes
    // to the object as alpha.
    while (zone->hiliteLevel == 0.0f && steps < 1000) {
        zone->Update(true);
        ++steps;
    }
    EXPECT_NEAR(steps, 76, 1);
    EXPECT_EQ(glowObject->GetAlpha(), 15.0f);
    // From 15 it takes 16 more updates of 15 to reach 255; the other four show that the level
    // stops there. Five updates without the mouse then give 255 - 5 × 15 = 180.
    Steps(*zone, 20, true);
    EXPECT_EQ(zone->hiliteLevel, 255.0f);
    Steps(*zone, 5, false);
    EXPECT_EQ(zone->hiliteLevel, 180.0f) << "15 per update down";
}

TEST_F(TransfertZoneTest, TheMouseTextPlateGrowsThenTheTextFadesIn) {
    auto zone = ZoneFrom(R"(<rect_zone rect="0 0 10 10" on_mouse_text="5"/>)");
    // Back alpha first (3 per second), then the plate's width (3 per second), then the text (5).
    Steps(*zone, 34, true);
    // 3 per second is 0.03 an update, so 34 updates add up to 1.02. The exact comparison with 1
    // holds because the value is capped. The text alpha of 0 shows that the stages run one after
    // another.
    EXPECT_EQ(zone->backAlpha, 1.0f);
    EXPECT_EQ(zone->textAlpha, 0.0f);
    Steps(*zone, 34, true);
    EXPECT_EQ(zone->backWidthFactor, 1.0f);
    Steps(*zone, 20, true);
    EXPECT_EQ(zone->textAlpha, 1.0f);
    // Leaving: the text goes first, then the width, then the back.
    Steps(*zone, 20, false);
    EXPECT_EQ(zone->textAlpha, 0.0f);
    EXPECT_EQ(zone->backAlpha, 1.0f);
    // Width and back need up to 34 updates each at 0.03, 68 together, so 70 cover both stages.
    Steps(*zone, 70, false);
    EXPECT_EQ(zone->backWidthFactor, 0.0f);
    EXPECT_EQ(zone->backAlpha, 0.0f);
}

// The pulse runs without the mouse: Update gets false throughout, and the two flags pulseRising
// and pulseFalling alone tell whether it is still going.
TEST_F(TransfertZoneTest, AHintPulseRisesHoldsAndFalls) {
    auto board = MakeZoneBoard();
    board->Add(std::make_unique<FakeObject>(log, "glow", 5, Rect{0, 0, 10, 10}));
    auto zone = ZoneFrom(R"(<rect_zone rect="0 0 10 10" hilite_name="glow"/>)", board.get());
    zone->ShowHint();
    EXPECT_FALSE(zone->blinking) << "a zone with a highlight object does not blink";
    std::vector<float> levels;
    // Both flags false means the pulse is over. The limit of 200 updates stops the loop if that
    // does not happen, and the ASSERT below reports it.
    for (int i = 0; i < 200 && (zone->pulseRising || zone->pulseFalling); ++i) {
        zone->Update(false);
        levels.push_back(zone->hiliteLevel);
    }
    ASSERT_FALSE(zone->pulseRising || zone->pulseFalling) << "the pulse ends";
    // The pulse rises by 10 an update, faster than nothing but slower than the hover's 15: the
    // 26th update would make 260 and is capped at 255. The hold of 0.7 s adds about 70 updates to
    // the one that reached the top, hence about 71 values of 255.
    EXPECT_EQ(levels[0], 10.0f);
    EXPECT_EQ(levels[25], 255.0f);
    const long held = std::count(levels.begin(), levels.end(), 255.0f);
    EXPECT_NEAR(held, 71, 2) << "held for 0.7 s";
    EXPECT_EQ(levels.back(), 0.0f);

    // A new hint while the last one falls rises again.
    zone->ShowHint();
    // 26 updates to rise and about 70 to hold put update 100 a few steps into the fall, which is
    // where the second hint has to arrive.
    Steps(*zone, 100);
    zone->ShowHint();
    Steps(*zone, 300);
    EXPECT_FALSE(zone->pulseRising || zone->pulseFalling);
}

TEST_F(TransfertZoneTest, AHintBlinksTheMarkedObjectsOrElseTheZone) {
    auto board = MakeZoneBoard();
    FakeObject* door = board->Add(std::make_unique<FakeObject>(log, "door", 5, Rect{0, 0, 10, 10}));
    auto marked = ZoneFrom(R"(<rect_zone mark_object_as_over="door missing"/>)", board.get());
    // Marked names become object pointers in Update, not on loading, so an update has to come
    // before the objects are read. The name missing matches nothing on the board and is dropped
    // without an error.
    marked->Update(false);
    EXPECT_EQ(marked->GetOverObjects(), (std::set<Ember::CDrawableObject*>{door}));
    EXPECT_TRUE(marked->overObjectNames.empty()) << "names are looked up once";
    marked->ShowHint();
    EXPECT_EQ(door->blinkCount, 1);
    EXPECT_FALSE(marked->blinking);

    auto lone = ZoneFrom(R"(<rect_zone/>)", board.get());
    // This zone has neither a highlight object nor marked objects, so the hint falls through to
    // the zone's own blink with the default duration of 4 s.
    lone->ShowHint();
    EXPECT_TRUE(lone->blinking);
    EXPECT_EQ(lone->blinkDuration, 4.0f);
}

TEST_F(TransfertZoneTest, TheBlinkAlphaFollowsTheSineAndNeverGoesNegative) {
    auto zone = ZoneFrom(R"(<rect_zone help_pos="20 20"/>)");
    // The blink lasts 3 s, about 300 of the 400 updates, which leaves a full second for the level
    // to fade back to 0.
    zone->StartBlink(3.0f);
    int positive = 0, zero = 0;
    float highest = 0.0f;
    for (int i = 0; i < 400; ++i) {
        zone->Update(false);
        const int alpha = zone->GetBlinkAlpha(1.0f);
        ASSERT_GE(alpha, 0) << "step " << i;
        ASSERT_LE(alpha, 255) << "step " << i;
        // Recomputes the alpha from the zone's own level and time after the same update. sin(4t)
        // repeats every 6.28 / 4 = 1.57 s, about 157 updates, so the run passes through positive
        // and negative halves. At t = 0.39 the sine is close to 1 and the alpha close to 255 times
        // the level.
        const float expected = 255.0f * zone->blinkLevel * std::sin(4.0f * zone->blinkElapsed);
        if (expected > 0.0f)
            EXPECT_EQ(alpha, static_cast<int>(expected));
        else
            EXPECT_EQ(alpha, 0);
        (alpha > 0 ? positive : zero)++;
        highest = std::max(highest, zone->blinkLevel);
    }
    EXPECT_GT(positive, 50);
    EXPECT_GT(zero, 50) << "the negative half-periods draw nothing";
    EXPECT_EQ(highest, 1.0f);
    EXPECT_FALSE(zone->blinking) << "it ends after its duration";
    EXPECT_EQ(zone->blinkLevel, 0.0f) << "and fades back to 0";
}

TEST_F(TransfertZoneTest, LinkedZonesAreEnabledOnceThroughTheProfile) {
    Ember::CUserProfile player(nullptr, u"p");
    // The shell keeps a plain pointer to this local player, so it is set back to null before the
    // test ends.
    zoneShell.user = &player;
    WriteData("data/levels/test/zones.xml", R"(<zones>
        <rect_zone name="lever" rect="0 0 10 10">
          <zones_to_enable><z level_xml="data/levels/test/test.xml" name="north"/>
                           <z level_xml="data/levels/test/test.xml" name="south"/></zones_to_enable>
        </rect_zone>
        <rect_zone name="north" rect="0 0 10 10" enabled="0"/>
        <rect_zone name="south" rect="0 0 10 10" enabled="0"/>
      </zones>)");
    auto board = MakeZoneBoard();
    board->LoadZones("data/levels/test/zones.xml");
    CTransfertZone* lever = board->FindZone("lever");
    CTransfertZone* north = board->FindZone("north");
    CTransfertZone* south = board->FindZone("south");

    // The result counts the links handled, not the zones that changed: the second call also gives
    // 2 although north stays disabled.
    EXPECT_EQ(lever->EnableLinkedZones(), 2);
    EXPECT_TRUE(north->IsEnabled());
    EXPECT_TRUE(south->IsEnabled());
    EXPECT_TRUE(player.WasZoneEnabled({"data/levels/test/test.xml", "north"}));

    // Once enabled, a link never enables its zone again after the story disabled it.
    player.DisableZoneRef({"data/levels/test/test.xml", "north"});
    // Disabling through the profile reaches the live zone on the board as well, not just the
    // stored record.
    EXPECT_FALSE(north->IsEnabled());
    EXPECT_EQ(lever->EnableLinkedZones(), 2);
    EXPECT_FALSE(north->IsEnabled());
    EXPECT_TRUE(south->IsEnabled());

    zoneShell.user = nullptr;
    EXPECT_EQ(lever->EnableLinkedZones(), 2) << "without a player nothing changes";
}

TEST_F(TransfertZoneTest, TheEmitterRunsWhileTheZoneIsEnabledAndDrawsInItsLayer) {
    zonetest::FakeEmitter* fire = zoneShell.AddEmitter("fire");
    auto zone = ZoneFrom(R"(<rect_zone rect="0 0 10 10" particle_system="fire" render_queue="3"/>)");
    log.clear();
    zone->Update(false);
    // The zone drives the emitter from Update: state 1 while enabled, 2 once disabled. The log
    // comparison below also shows that building and running the zone sets each state once.
    EXPECT_EQ(fire->GetState(), 1);
    zone->Disable();
    zone->Update(false);
    EXPECT_EQ(fire->GetState(), 2);
    EXPECT_EQ(log, (scenetest::Log{"emitter fire state 1", "emitter fire state 2"}));

    Ember::Graphics g;
    log.clear();
    for (int layer = -255; layer <= 254; ++layer)
        zone->Draw(g, layer, 0.5f, false);
    EXPECT_TRUE(log.empty()) << "a disabled zone draws nothing";
    zone->Enable();
    for (int layer = -255; layer <= 254; ++layer)
        zone->Draw(g, layer, 0.5f, false);
    // The loop offers the zone all layers from -255 to 254, and a single entry shows that it draws
    // its emitter in one of them. Enable without an Update adds no state entry, so the log holds
    // the render alone.
    EXPECT_EQ(log, (scenetest::Log{"emitter fire render 1"}));
    log.clear();
    // The emitter belongs to the shell and outlives the zone, so without the stop in the zone's
    // destructor it would keep its last state.
    zone.reset();
    EXPECT_EQ(log, (scenetest::Log{"emitter fire state 0"})) << "the zone stops its emitter";
}

TEST_F(TransfertZoneTest, TheTransferAnimationStartsTheBoardCamera) {
    auto board = MakeZoneBoard();
    EXPECT_FALSE(ZoneFrom("<rect_zone/>")->PlayTransferAnimation());
    auto zone = ZoneFrom(
        R"(<rect_zone transfert_anim="data/animations/cam.anm" transfert_anim_scale_point="100 50"/>)");
    EXPECT_TRUE(zone->PlayTransferAnimation());
    EXPECT_NE(board->mCameraAnimation, nullptr);
    // The scale point goes into a global, which outlives this test. The line below puts back (512,
    // 384), and since the checks are EXPECTs, a failed one does not skip that.
    EXPECT_EQ(Ember::gCameraScaleCentre, CVector2(100, 50));
    Ember::gCameraScaleCentre = CVector2(512, 384);
}

TEST_F(TransfertZoneTest, TargetLevelTypes) {
    WriteData("data/levels/test/closeup.xml", R"(<level level_type="increase_dialog"/>)");
    WriteData("data/levels/test/chest.xml", R"(<level level_type="chest_minigame"/>)");
    WriteData("data/levels/test/table.xml", R"(<level level_type="circ_table_minigame"/>)");
    // Backslashes and capitals still find the file written above in lower case with forward
    // slashes. The three questions are static and take just a path, so no board or zone is needed.
    EXPECT_TRUE(CTransfertZone::TargetIsCloseUp("data\\LEVELS\\test\\closeup.xml"));
    EXPECT_FALSE(CTransfertZone::TargetIsCloseUp("data/levels/test/chest.xml"));
    EXPECT_TRUE(CTransfertZone::TargetIsChest("data/levels/test/chest.xml"));
    EXPECT_TRUE(CTransfertZone::TargetIsCircTable("data/levels/test/table.xml"));
    // A level that does not exist, or a path outside the data folder, answers false rather than
    // raising an error.
    EXPECT_FALSE(CTransfertZone::TargetIsCircTable("data/levels/test/none.xml"));
    EXPECT_FALSE(CTransfertZone::TargetIsCloseUp("/etc/passwd"));
}

} // namespace transfert_zone_test
