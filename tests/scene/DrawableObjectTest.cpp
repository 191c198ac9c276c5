/*
 * Checks the state of drawable objects through loading, image changes, cells, fades, animations
 * and hit tests, without looking at drawn pixels. The fixture's host supplies images and masks and
 * notes the sounds played, while Data writes the files that loading looks for, so both must be
 * filled before an object is built or loaded. Time passes only through Update, 0.01 s a call, so
 * durations are checked as numbers of updates, often with one to spare because the float sums are
 * inexact. Object lists go through a cache keyed by the path text, which several tests look into
 * directly.
 */
#include "scene/board/DrawableObject.h"

#include "game/BoardShell.h"
#include "game/GameUtil.h"
#include "game/XmlNode.h"
#include "scene/animation/MeshAnimation.h"
#include "scene/board/ObjectList.h"
#include "scene/board/SceneGlobals.h"
#include "scene/particles/MP_Emitter.h"
#include "tests/scene/DrawableObjectTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace drawable_object_test {

using Ember::CDrawableObject;
using Ember::CXmlNode;
using objecttest::ObjectFixture;
using objecttest::Solid;
using ::testing::ElementsAre;

class DrawableObjectTest : public ObjectFixture {
protected:
    // The barrel of the camp: closed and opened images with their highlights, a collision image
    // for the closed state only, an open sound, and a click animation.
    void MakeBarrel() {
        // The companions are tied to the image by suffixes on its name alone. The collision
        // picture is wholly transparent, which does no harm here because the tests using the
        // barrel compare mask addresses and do not hit it.
        host.Add("images/ep_1/camp/barrel", Solid(40, 30));
        host.Add("images/ep_1/camp/barrel_over", Solid(40, 30));
        host.Add("images/ep_1/camp/barrel_opened", Solid(40, 30));
        host.Add("images/ep_1/camp/barrel_opened_over", Solid(40, 30));
        host.Add("images/ep_1/camp/barrel_colide", Solid(40, 30, 0));
        // The content does not matter: the file is there to be found, and the host notes the name
        // of a played sound.
        Data("sounds/ep_1/camp/barrel_open.ogg", "x");
        Data("data/animations/ep_1/camp/barrel_on_click.anm", animtest::AnimText(15, {"0 0", "0 0"}));
    }
    std::unique_ptr<CDrawableObject> FromXml(const std::string& element) {
        // Built from an empty path, so that whatever the object holds afterwards comes from the
        // element. A failed parse is reported with EXPECT, as ASSERT cannot be used in a function
        // that returns a value, and the caller still gets an object it may dereference.
        auto object = std::make_unique<CDrawableObject>("");
        const auto root = CXmlNode::Parse(element);
        EXPECT_TRUE(root);
        if (root) object->LoadFromXml(*root);
        return object;
    }
};

// ---- construction and loading

TEST_F(DrawableObjectTest, ConstructionFromAPathLoadsTheImageAndPutsTheTopLeftAtTheOrigin) {
    host.Add("images/ep_1/camp/crate", Solid(41, 21));
    // Upper case, forward slashes and the extension are all there on purpose. The stored path is
    // lower case with backslashes and keeps ".png", while the key for image and mask drops it.
    CDrawableObject object("Images/EP_1/camp/Crate.png");
    EXPECT_EQ(object.imagePath, "images\\ep_1\\camp\\crate.png");
    EXPECT_EQ(object.shortName, "crate");
    EXPECT_EQ(object.GetName(), "crate");
    EXPECT_EQ(object.image, host.images["images\\ep_1\\camp\\crate"].get());
    EXPECT_EQ(object.hitMask, &host.masks["images\\ep_1\\camp\\crate"]);
    // Half of an odd size is cut to a whole number: 41 / 2 = 20 and 21 / 2 = 10.
    EXPECT_EQ(object.centreX, 20.0f);
    EXPECT_EQ(object.centreY, 10.0f);
    // The constructor looks for no companions.
    EXPECT_EQ(object.overImage, nullptr);
    EXPECT_EQ(object.GetRenderQueue(), 1);
}

TEST_F(DrawableObjectTest, BoundsOfPositionsBeyondAnyScreenStopAtTheIntRange) {
    host.Add("images/ep_1/camp/crate", Solid(40, 20));
    CDrawableObject object("images/ep_1/camp/crate.png");
    // The left edge is the centre less half the width: 120 - 20 = 100, and 50 - 10 = 40 for the
    // top. Converting a float beyond the int range is undefined in C++, so such values must be
    // limited first. NaN gives an edge of 0, not -20, while the good coordinate beside it still
    // counts: 7 - 10 = -3.
    const struct {
        float x, y;
        int left, top;
    } cases[] = {{120.0f, 50.0f, 100, 40},
                 {2.6e25f, -2.6e25f, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()},
                 {std::nanf(""), 7.0f, 0, -3}};
    for (const auto& c : cases) {
        object.SetPosition(c.x, c.y);
        const auto r = object.GetBounds();
        EXPECT_EQ(r.x, c.left) << c.x;
        EXPECT_EQ(r.y, c.top) << c.y;
        EXPECT_EQ(r.width, 40);
    }
}

TEST_F(DrawableObjectTest, ScrollOffsetsWrapIntoOneTurnWhateverTheSpeed) {
    // Both ends of 0..1 are possible results. Two steps of 0.5 stay at 1.0, and the third makes
    // 1.5, which wraps to 0.5. Going down, -0.25 becomes 0.75 and -3.75 becomes 0.25, while whole
    // negative turns end on 0.0.
    const struct {
        float speed;
        int updates;
        float offset;
    } cases[] = {
        {0.25f, 1, 0.25f},
        {-0.25f, 1, 0.75f},
        {0.5f, 2, 1.0f},
        {0.5f, 3, 0.5f},
        {-0.5f, 2, 0.0f},
        {2.25f, 1, 0.25f},
        {-3.75f, 1, 0.25f},
        // Far beyond what taking off one turn at a time could ever bring back.
        {2147483647.0f, 3, 1.0f},
        {-2147483648.0f, 3, 0.0f},
        {1e30f, 2, 1.0f},
    };
    for (const auto& c : cases) {
        CDrawableObject object("");
        object.scrollSpeedX = c.speed;
        // The y offset runs the opposite way, so each speed is also tried with its sign turned;
        // for it only the range is checked.
        object.scrollSpeedY = -c.speed;
        for (int i = 0; i < c.updates; ++i)
            object.Update(false);
        EXPECT_FLOAT_EQ(object.scrollX, c.offset) << c.speed << " x" << c.updates;
        EXPECT_GE(object.scrollY, 0.0f) << c.speed;
        EXPECT_LE(object.scrollY, 1.0f) << c.speed;
    }
}

TEST_F(DrawableObjectTest, CompanionsAreFoundByTheirNames) {
    MakeBarrel();
    auto object = FromXml(R"(<Object image="images\ep_1\camp\barrel.png"/>)");
    EXPECT_EQ(object->shortName, "barrel");
    EXPECT_NE(object->openedImage, nullptr);
    EXPECT_NE(object->openedOverImage, nullptr);
    EXPECT_NE(object->overImage, nullptr);
    // The collision image's mask serves the closed state; without an opened one, the opened
    // image's own mask serves the opened state.
    EXPECT_EQ(object->hitMask, &host.masks["images\\ep_1\\camp\\barrel_colide"]);
    EXPECT_EQ(object->openedHitMask, &host.masks["images\\ep_1\\camp\\barrel_opened"]);
    // Sounds are kept without their extension, animations with it. No close sound was written, so
    // that name stays empty.
    EXPECT_EQ(object->openSound, "sounds\\ep_1\\camp\\barrel_open");
    EXPECT_EQ(object->closeSound, "");
    EXPECT_EQ(object->clickAnimationPath, "data\\animations\\ep_1\\camp\\barrel_on_click.anm");
    EXPECT_TRUE(object->HasClickAnimation());
    EXPECT_FALSE(object->HasOpenedAnimation());
}

TEST_F(DrawableObjectTest, NormalizeAngleBringsAnyAngleIntoAWholeTurnAtOnce) {
    const float inf = std::numeric_limits<float>::infinity();
    // The result lies in 0 up to but not including 360, so 360 itself becomes 0, unlike the scroll
    // offsets, which may rest on their upper end. -90 becomes 270, and values that are not finite
    // become 0.
    const struct {
        float angle;
        float normal;
    } cases[] = {{0.0f, 0.0f},    {359.5f, 359.5f}, {360.0f, 0.0f}, {720.0f, 0.0f},       {-90.0f, 270.0f},
                 {-360.0f, 0.0f}, {inf, 0.0f},      {-inf, 0.0f},   {std::nanf(""), 0.0f}};
    CDrawableObject object("");
    for (const auto& c : cases) {
        object.SetAngle(c.angle);
        object.NormalizeAngle();
        EXPECT_EQ(object.GetAngle(), c.normal) << c.angle;
    }
    // Huge angles, which steps of 360 could never move, land inside the turn.
    for (float huge : {1.0e30f, -1.0e30f, 3.0e38f}) {
        object.SetAngle(huge);
        object.NormalizeAngle();
        EXPECT_GE(object.GetAngle(), 0.0f) << huge;
        EXPECT_LT(object.GetAngle(), 360.0f) << huge;
    }
}

TEST_F(DrawableObjectTest, ElementAttributesAndTheirDefaults) {
    auto image = Solid(160, 60);
    // The centre is worked out from the unscaled cell: 100 + 80 / 2 = 140 and 200 + 60 / 2 = 230,
    // although the element also asks for a scale of 2 by 3.
    image->SetRows(2);
    host.Add("images/ep_1/camp/gull", std::move(image));
    auto object = FromXml(R"(<Object image="images/ep_1/camp/gull" pos="100 200" angle="12.5"
        scale="2 3" blend_mode="additive" colladable="0" scroll_x_speed="0.25"/>)");
    // Two cells across of 80 x 60: the top-left of one cell goes to (100, 200).
    EXPECT_EQ(object->centreX, 140.0f);
    EXPECT_EQ(object->centreY, 230.0f);
    EXPECT_EQ(object->GetAngle(), 12.5f);
    // A starting angle turns the object once and does not set it spinning.
    EXPECT_FALSE(object->IsRotating());
    EXPECT_EQ(object->scaleX, 2.0f);
    EXPECT_EQ(object->scaleY, 3.0f);
    EXPECT_EQ(object->blendMode, 1);
    EXPECT_FALSE(object->IsHitTestable());
    EXPECT_EQ(object->scrollSpeedX, 0.25f);
    // Without "render_queue" a single element stays in layer 1.
    EXPECT_EQ(object->GetRenderQueue(), 1);

    // "pos" and "scale" of other word counts are ignored; so is "pos" without an image.
    auto loose = FromXml(R"(<Object pos="5 6" scale="1 2 3" blend_mode="other"/>)");
    // The image is missing here, so there is no size from which a centre could be worked out, and
    // the object stays at 0.
    EXPECT_EQ(loose->centreX, 0.0f);
    EXPECT_EQ(loose->scaleX, 1.0f);
    EXPECT_EQ(loose->blendMode, 0);
}

TEST_F(DrawableObjectTest, ObjectListRecordsAndObjectsBuiltFromThem) {
    const std::string list = Data("data/levels/ep_1/camp/camp_objects.xml", R"(<objects>
        <Object image="images\ep_1\camp\Barrel.PNG" render_queue="3" pos="10 20"/>
        <Object image="images/ep_1/camp/Gull.png" animation_looped="0" loop_frame="2" colladable="0"/>
        <Other image="x"/>
        <Object image="images/ep_1/camp/spray.emt" animation_looped="0"/>
        <Object image="images/ep_1/camp/rope.png" animation="data/animations/ep_1/camp/sway.anm"/>
    </objects>)");
    Data("data/animations/ep_1/camp/sway.anm", animtest::AnimText(15, {"0 0", "0.01 0", "0 0"}));
    host.Add("images/ep_1/camp/barrel", Solid(40, 30));
    host.Add("images/ep_1/camp/rope", Solid(10, 50));
    host.Add("images/ps", Solid(4, 4));
    Ember::LoadObjectList(list);
    // at() throws when the list left no entry, which fails the test here instead of going on with
    // an empty list.
    const auto& records = Ember::ObjectListCache().at(list);
    // Five elements give four records, because "Other" is passed over. The rope, fifth in the
    // text, is therefore records[3].
    ASSERT_EQ(records.size(), 4u);
    // The extension test is case-sensitive: ".PNG" keeps its text, the name is still lower case.
    EXPECT_EQ(records[0].image, "images\\ep_1\\camp\\Barrel.PNG");
    EXPECT_EQ(records[0].name, "barrel");
    // The lower case ".png" is taken off and the name made lower case, but the forward slashes
    // stay.
    EXPECT_EQ(records[1].image, "images/ep_1/camp/gull");
    EXPECT_FALSE(records[1].animationLooped);
    EXPECT_EQ(records[1].loopFrame, 2);
    EXPECT_FALSE(records[1].colladable);
    // A list object without "render_queue" is in layer 0.
    EXPECT_EQ(records[1].renderQueue, 0);

    // A record's own image path is used as it stands.
    Ember::BackgroundObjectRecord barrelRecord = records[0];
    // The recorded path still ends in ".PNG", so it is replaced by the key the host knows. The
    // position is again a top-left corner: 10 + 40 / 2 = 30 and 20 + 30 / 2 = 35.
    barrelRecord.image = "images\\ep_1\\camp\\barrel";
    CDrawableObject barrel("");
    barrel.LoadFromRecord(barrelRecord);
    EXPECT_EQ(barrel.GetRenderQueue(), 3);
    EXPECT_EQ(barrel.centreX, 30.0f);
    EXPECT_EQ(barrel.centreY, 35.0f);
    EXPECT_EQ(barrel.image, host.images["images\\ep_1\\camp\\barrel"].get());

    CDrawableObject rope("");
    // This element has no "animation_looped", so the check below also covers the default, which is
    // to loop.
    rope.LoadFromRecord(records[3]);
    ASSERT_TRUE(rope.HasAnimation());
    EXPECT_TRUE(rope.animationTransforms);
    EXPECT_TRUE(rope.GetAnimation()->IsLooped());
}

// A particle emitter that records what is asked of it.
class RecordingEmitter : public MP_Emitter {
public:
    // The overrides note the call and do not pass it on to the base class, so no particles run.
    // The notes are in call order, which lets a test check the sequence as well as the values.
    void Restart() override { calls.push_back("restart"); }
    void SetLoopMode(int mode) override { calls.push_back("loop " + std::to_string(mode)); }
    // The cast drops the fraction to keep the text short. The restart flag is not noted, so a test
    // cannot tell its two values apart.
    void Move(const MP_POSITION& position, bool restart) override {
        calls.push_back("move " + std::to_string(static_cast<int>(position.x)) + " " +
                        std::to_string(static_cast<int>(position.y)));
    }
    int Render(float alpha) override {
        calls.push_back("render " + std::to_string(alpha));
        return 0;
    }
    std::vector<std::string> calls;
};

// Hands out the address of its own emitter for every name. The shell must therefore outlive the
// objects that were loaded while it was set.
class EmitterShell : public Ember::BoardShell {
public:
    MP_Emitter* AcquireEmitter(const std::string& name) override {
        names.push_back(name);
        return &emitter;
    }
    RecordingEmitter emitter;
    std::vector<std::string> names;
};

TEST_F(DrawableObjectTest, ParticleObjectsTakeAnEmitterAndAreNeverHit) {
    EmitterShell shell;
    // The shell is a local variable, so the former one has to be put back before the test returns.
    // The checks here are EXPECTs, which do not leave the function early, so the last line is
    // reached.
    Ember::BoardShell* old = Ember::SetBoardShell(&shell);
    // The expected move to 52, 62 is the record's 50, 60 plus half of this 4 x 4 picture.
    host.Add("images/ps", Solid(4, 4));
    Ember::BackgroundObjectRecord record;
    record.image = "images/ep_1/camp/spray.emt";
    record.name = "spray";
    record.animationLooped = false;
    record.x = 50;
    record.y = 60;
    {
        // The inner block ends the object's life while the shell still exists, so that the emitter
        // can be looked at afterwards.
        CDrawableObject spray("");
        spray.LoadFromRecord(record);
        EXPECT_THAT(shell.names, ElementsAre("spray"));
        EXPECT_EQ(spray.GetEmitter(), &shell.emitter);
        EXPECT_FALSE(spray.IsHitTestable());
        EXPECT_THAT(shell.emitter.calls, ElementsAre("restart", "loop 2", "move 52 62"));
        // Hidden, it fades its particles by 3 alpha per update and stops the emitter.
        spray.Hide(0);
        // One update both takes the alpha from 255 to 252 and switches the emitter's state to 0.
        spray.Update(false);
        EXPECT_EQ(spray.GetAlpha(), 252.0f);
        EXPECT_EQ(shell.emitter.state, 0);
        spray.Show();
        // Show alone is not enough: the emitter's state goes back to 1 in the following update.
        spray.Update(false);
        EXPECT_EQ(shell.emitter.state, 1);
    }
    // Deleting the object stops its emitter.
    EXPECT_EQ(shell.emitter.state, 0);
    Ember::SetBoardShell(old);
}

TEST_F(DrawableObjectTest, AnObjectListLoadedTwiceComesFromTheCache) {
    const std::string list = Data("data/levels/ep_1/dock/dock_objects.xml",
                                  R"(<objects><Object image="images/a.png"/></objects>)");
    const Ember::ObjectRecords& first = Ember::GetObjectList(list);
    ASSERT_EQ(first.size(), 1u);
    // The second time the file is not read: its new text changes nothing.
    Data("data/levels/ep_1/dock/dock_objects.xml", "<objects/>");
    const Ember::ObjectRecords& second = Ember::GetObjectList(list);
    // The same address, not just equal content, shows that the entry was reused.
    EXPECT_EQ(&second, &first);
    EXPECT_EQ(second.size(), 1u);
    // Another spelling of the same file is another entry, read afresh.
    const std::string other = "DATA\\levels\\ep_1\\dock\\Dock_Objects.xml";
    // The cache compares the path as given, so other case or slashes miss the first entry. The
    // file by now holds an empty list, and the empty result proves that it was read again.
    EXPECT_TRUE(Ember::GetObjectList(other).empty());
    // An unreadable list gets an empty entry that later visits do not retry.
    EXPECT_TRUE(Ember::GetObjectList("data/levels/ep_1/dock/later.xml").empty());
    // The file appears only after the first failed visit. Its one element without attributes would
    // count as a record, so a retry would show up as a size of 1.
    Data("data/levels/ep_1/dock/later.xml", R"(<objects><Object/></objects>)");
    EXPECT_TRUE(Ember::GetObjectList("data/levels/ep_1/dock/later.xml").empty());
    // The load screen's preload reads again unconditionally.
    Ember::LoadObjectList("data/levels/ep_1/dock/later.xml");
    EXPECT_EQ(Ember::GetObjectList("data/levels/ep_1/dock/later.xml").size(), 1u);
}

TEST_F(DrawableObjectTest, ListPathsOutsideTheDataFolderAreRefused) {
    // This is a valid list that really exists, so a missing entry below cannot be put down to an
    // unreadable text. The paths try a parent step at the front, parent steps after "data/", and
    // the path the directory helper gives for the file.
    dir.write("secret.xml", R"(<objects><Object image="images/a.png"/></objects>)");
    for (const std::string& path :
         std::vector<std::string>{"../secret.xml", "data/../../secret.xml", dir.file("secret.xml")}) {
        Ember::LoadObjectList(path);
        EXPECT_EQ(Ember::ObjectListCache().count(path), 0u) << path;
    }
    EXPECT_TRUE(log.contains("data path refused"));
    // An unreadable list leaves no entry either.
    Ember::LoadObjectList("data/levels/none.xml");
    // This is where the two ways in differ: LoadObjectList stores nothing for a list it cannot
    // read, while GetObjectList stores an empty entry.
    EXPECT_EQ(Ember::ObjectListCache().count("data/levels/none.xml"), 0u);
}

// ---- image changes

TEST_F(DrawableObjectTest, ChangeImageSwitchesWithinTheFolder) {
    host.Add("images/ep_1/camp/torch_off", Solid(20, 20));
    host.Add("images/ep_1/camp/torch_on", Solid(20, 20));
    host.Add("images/ep_1/camp/torch_on_over", Solid(20, 20));
    CDrawableObject torch("images/ep_1/camp/torch_off");
    // Serves as a marker: a real change without cross-fade would set the cell back to 0, so a 2
    // that survives shows that the call below did nothing. The name is compared without regard to
    // case.
    torch.cellIndex = 2;

    // The same name, slashes either way, changes nothing.
    torch.ChangeImage("TORCH_OFF", 0, false);
    EXPECT_EQ(torch.cellIndex, 2.0f);

    // A delay only stores the change.
    torch.ChangeImage("torch_on", 0.5f, true);
    EXPECT_EQ(torch.shortName, "torch_off");
    ASSERT_NE(torch.pendingImageChange, nullptr);
    // 0.5 s are 50 updates. The checks are made after 49 and after 51, which leaves the exact
    // update open to rounding.
    Steps(torch, 49);
    EXPECT_EQ(torch.shortName, "torch_off");
    Steps(torch, 2);
    EXPECT_EQ(torch.shortName, "torch_on");
    EXPECT_EQ(torch.pendingImageChange, nullptr);
    // Only a bare name was given; the folder comes from the image the object had. The highlight
    // and the mask must change along with the picture.
    EXPECT_EQ(torch.image, host.images["images\\ep_1\\camp\\torch_on"].get());
    EXPECT_EQ(torch.overImage, host.images["images\\ep_1\\camp\\torch_on_over"].get());
    EXPECT_EQ(torch.hitMask, &host.masks["images\\ep_1\\camp\\torch_on"]);
    // Cross-faded: the old image fades out by 6 per update.
    EXPECT_TRUE(torch.IsCrossFading());
    EXPECT_EQ(torch.previousName, "torch_off");
    // 255 / 6 is 42.5, so the 43rd update is the one that uses up the old image.
    Steps(torch, 43);
    EXPECT_FALSE(torch.IsCrossFading());

    // Without cross-fade the cells start over.
    torch.cellIndex = 3;
    torch.ChangeImage("torch_off", 0, false);
    EXPECT_EQ(torch.cellIndex, 0.0f);
    EXPECT_FALSE(torch.IsCrossFading());
}

// ---- cells and timing

class CellTest : public DrawableObjectTest {
protected:
    // Four cells in a row of 10 x 10, 0.1 s each.
    CDrawableObject& MakeStrip(float frameDelay = 0.1f) {
        // Each call replaces the object held by the fixture and destroys the one before. A
        // reference from an earlier call must not be used after the next one, so the tests finish
        // with one strip before they make another.
        auto strip = Solid(40, 10);
        strip->SetRows(4);
        Ember::AnimInfo info;
        info.frameDelay = frameDelay;
        strip->SetAnimInfo(info);
        host.Add("images/ep_2/riverside/strip", std::move(strip));
        object = std::make_unique<CDrawableObject>("images/ep_2/riverside/strip");
        return *object;
    }
    // Updates until the whole cell changes; the number of updates it took.
    int UpdatesToNextCell(CDrawableObject& o, int limit = 1000) {
        // The end of a one-shot run also stops the count, because the last cell then stays. The
        // limit keeps a cell that is stuck from hanging the test; the -1 it gives fails the
        // callers' range checks.
        const int start = o.GetCellIndex();
        for (int n = 1; n <= limit; ++n) {
            o.Update(false);
            if (o.GetCellIndex() != start || o.cellsFinished) return n;
        }
        return -1;
    }
    std::unique_ptr<CDrawableObject> object;
};

TEST_F(CellTest, CellsMoveOnByTheFrameDelayAndLoop) {
    CDrawableObject& strip = MakeStrip();
    EXPECT_EQ(strip.GetCellWidth(), 10);
    EXPECT_EQ(strip.GetCellHeight(), 10);
    std::vector<int> seen;
    for (int i = 0; i < 5; ++i) {
        const int n = UpdatesToNextCell(strip);
        // 0.1 s at 0.01 s an update is 10 updates, give or take one for the float sums.
        EXPECT_NEAR(n, 10, 1);
        seen.push_back(strip.GetCellIndex());
    }
    EXPECT_THAT(seen, ElementsAre(1, 2, 3, 0, 1));
    EXPECT_FALSE(strip.IsAnimationFinished());
    // Multi-cell images are drawn filtered.
    EXPECT_TRUE(strip.forceFiltering);
}

TEST_F(CellTest, AOneShotRunStopsAtItsEndAndAppliesAWaitingChange) {
    CDrawableObject& once = MakeStrip();
    once.SetCellLoop(false);
    // Four cells of 10 updates end at about 40. After 45 the run is surely over, and the 30
    // updates that follow must not start it again.
    Steps(once, 45);
    EXPECT_EQ(once.GetCellIndex(), 3);
    EXPECT_TRUE(once.cellsFinished);
    EXPECT_TRUE(once.IsAnimationFinished());
    Steps(once, 30);
    EXPECT_EQ(once.GetCellIndex(), 3);

    host.Add("images/ep_2/riverside/still", Solid(10, 10));
    CDrawableObject& strip = MakeStrip();
    strip.SetCellLoop(false);
    strip.QueueImageAfterCells("still");
    // After 35 updates the last cell is still showing, so the waiting image must not have been
    // taken yet. At 45 the run has ended and the change is made, which also turns looping back on.
    Steps(strip, 35);
    EXPECT_EQ(strip.shortName, "strip");
    Steps(strip, 10);
    EXPECT_EQ(strip.shortName, "still");
    EXPECT_TRUE(strip.cellLoop);
    EXPECT_TRUE(strip.cellsFinished);

    // Backwards it stops on cell 0.
    CDrawableObject& back = MakeStrip();
    back.SetCellLoop(false);
    // Starts on the last cell, so that the reversed run has all four cells to go through: 3, 2, 1,
    // 0.
    back.SetFrame(3, false);
    back.ReverseCellDirection();
    Steps(back, 45);
    EXPECT_EQ(back.GetCellIndex(), 0);
    EXPECT_TRUE(back.cellsFinished);
}

TEST_F(CellTest, AFrameBeyondThePictureKeepsTheCellsInRange) {
    // A mesh animation's last frame set on a strip stops the cells at their last; a single picture
    // stays on its one cell.
    CDrawableObject& strip = MakeStrip();
    strip.SetFrame(11, false);
    EXPECT_EQ(strip.GetCellIndex(), 3);
    host.Add("images/single", Solid(10, 10));
    CDrawableObject single("images/single");
    single.SetFrame(11, false);
    EXPECT_EQ(single.GetCellIndex(), 0);
}

TEST_F(CellTest, CellSpeedAndStartDelayTimeTheRun) {
    CDrawableObject& strip = MakeStrip();
    strip.SetAnimationSpeed(2.0f);
    // Double speed halves the time on a cell: 0.05 s, or 5 updates.
    EXPECT_NEAR(UpdatesToNextCell(strip), 5, 1);
    CDrawableObject& waiting = MakeStrip();
    waiting.SetCellStartDelay(0.3f);
    // 0.3 s on cell 0, then 0.1 s (a step or two more for the sums of 0.01).
    EXPECT_NEAR(UpdatesToNextCell(waiting), 41, 1);
}

// Mends: a grid of no cells and a frame delay of 0 or less would divide by zero or loop forever.
TEST_F(CellTest, BadGridsAndFrameDelaysCountAsOne) {
    // Both counts are taken as 1, so the single cell is the whole picture of 30 x 20.
    auto bad = Solid(30, 20);
    bad->SetRows(0);
    bad->SetCols(-2);
    host.Add("images/bad", std::move(bad));
    CDrawableObject object("images/bad");
    EXPECT_EQ(object.GetCellWidth(), 30);
    EXPECT_EQ(object.GetCellHeight(), 20);
    Steps(object, 3);
    EXPECT_TRUE(log.contains("rows below 1 taken as 1"));

    CDrawableObject& strip = MakeStrip(0.0f);
    // One second is 100 updates, well below the helper's limit of 1000, so a strip that did not
    // move would give -1 and fail.
    EXPECT_NEAR(UpdatesToNextCell(strip), 100, 1);
    strip.Update(false);
    CDrawableObject& negative = MakeStrip(-5.0f);
    EXPECT_NEAR(UpdatesToNextCell(negative), 100, 1);
    EXPECT_TRUE(log.contains("frame delay of 0 or less taken as 1 second"));
}

// ---- timing of visibility and fades

TEST_F(DrawableObjectTest, DelaysHideAndAppearByUpdates) {
    host.Add("images/box", Solid(10, 10));
    CDrawableObject box("images/box");
    box.Hide(0.3f);
    // The delay of 0.3 s ends at about update 30, so the checks are made after 29 and 31.
    Steps(box, 29);
    EXPECT_TRUE(box.IsVisible());
    Steps(box, 2);
    EXPECT_FALSE(box.IsVisible());

    CDrawableObject late("images/box");
    late.SetAppearDelay(0.5f);
    // The appear delay holds back the movement too, although the move itself has no delay. The
    // object rests at 5, half its width, until about update 50.
    late.MoveTo(100, 5, 1, 0);
    Steps(late, 49);
    EXPECT_EQ(late.centreX, 5.0f);
    Steps(late, 3);
    EXPECT_GT(late.centreX, 5.0f);
}

TEST_F(DrawableObjectTest, FadeOutHidesOnThe85thUpdateOrFadesInAgain) {
    host.Add("images/box", Solid(10, 10));
    CDrawableObject box("images/box");
    box.FadeOut(3, 0, false);
    // The first update already takes its 3 off: 84 x 3 = 252 leaves 3, and the 85th reaches 0 and
    // hides the object.
    Steps(box, 84);
    EXPECT_TRUE(box.IsVisible());
    EXPECT_EQ(box.GetAlpha(), 3.0f);
    Steps(box, 1);
    EXPECT_FALSE(box.IsVisible());

    CDrawableObject pulse("images/box");
    pulse.SetFadeInAfterFadeOut(true, 0);
    pulse.SetFadeOutAfterFadeIn(true, 0);
    pulse.FadeOut(51, 0, false);
    // 5 x 51 = 255 brings the alpha to 0. The fade-in then adds its first 3 within that same
    // update, which is why the alpha is 3 and the object was not hidden.
    Steps(pulse, 5);
    // The fade-in starts in the same update that ends the fade-out.
    EXPECT_TRUE(pulse.IsVisible());
    EXPECT_TRUE(pulse.IsFadingIn());
    EXPECT_EQ(pulse.GetAlpha(), 3.0f);
    // 3 + 84 x 3 = 255, so by the 85th update the rise is over and the fade-out is running.
    Steps(pulse, 85);
    // At 255 the fade-in ends and the fade-out starts again.
    EXPECT_FALSE(pulse.IsFadingIn());
    EXPECT_TRUE(pulse.fadingOut);
    EXPECT_EQ(pulse.color.alpha, static_cast<int>(pulse.GetAlpha()));
}

TEST_F(DrawableObjectTest, FadeInWaitsForItsDelay) {
    host.Add("images/box", Solid(10, 10));
    CDrawableObject box("images/box");
    // The last argument clears the alpha at once, so the object is already transparent while it
    // waits for its delay.
    box.FadeIn(5, 0.1f, true);
    EXPECT_EQ(box.color.alpha, 0);
    Steps(box, 10);
    EXPECT_EQ(box.GetAlpha(), 0.0f);
    // The delay of 10 updates may end one later through rounding, so after 12 there have been one
    // or two steps of 5.
    Steps(box, 2);
    EXPECT_GE(box.GetAlpha(), 5.0f);
    EXPECT_LE(box.GetAlpha(), 10.0f);
    EXPECT_EQ(box.color.alpha, static_cast<int>(box.GetAlpha()));
}

TEST_F(DrawableObjectTest, BlinkRisesHoldsFallsPausesAndRunsAgain) {
    host.Add("images/box", Solid(10, 10));
    CDrawableObject box("images/box");
    // Two runs are asked for. The loops below each wait for one phase to end and are bounded at
    // 1000, so a phase that never ends fails its count instead of hanging.
    box.Blink(nullptr, 2);
    int n = 0;
    while (box.blinkLevel < 100 && n < 1000) {
        box.Update(false);
        ++n;
    }
    // 34 updates fit a rise of 3 each: 33 of them would reach only 99.
    EXPECT_EQ(n, 34);
    int held = 0;
    while (!box.blinkFalling && held < 1000) {
        box.Update(false);
        ++held;
    }
    EXPECT_NEAR(held, 16, 1);
    int fall = 0;
    while (box.blinkLevel > 0 && fall < 1000) {
        box.Update(false);
        ++fall;
    }
    EXPECT_NEAR(fall, 34, 1);
    int pause = 0;
    while (!box.blinkRising && pause < 1000) {
        box.Update(false);
        ++pause;
    }
    EXPECT_NEAR(pause, 25, 1);
    EXPECT_EQ(box.blinkCount, 1);
    // A run takes about 34 + 16 + 34 updates, so 200 more are ample for the second one. After it
    // the count is 0 and no new rise begins.
    Steps(box, 200);
    EXPECT_EQ(box.blinkCount, 0);
    EXPECT_FALSE(box.blinkRising);
    EXPECT_EQ(box.blinkLevel, 0.0f);
}

TEST_F(DrawableObjectTest, GlowForRisesHoldsItsTimeThenFadesAndSetGlowEndsIt) {
    host.Add("images/box", Solid(10, 10));
    CDrawableObject box("images/box");
    box.GlowFor(0.5f);
    Steps(box, 34);
    EXPECT_EQ(box.glow, 1.0f);
    // The 0.5 s count from the call, not from the moment of full glow. After 34 + 15 = 49 updates
    // the target is still 1, and after 51 it is 0, from where the glow needs another 34 to fade.
    Steps(box, 15);
    EXPECT_EQ(box.glow, 1.0f);
    EXPECT_EQ(box.glowTarget, 1.0f);
    Steps(box, 2);
    EXPECT_EQ(box.glowTarget, 0.0f);
    Steps(box, 34);
    EXPECT_EQ(box.glow, 0.0f);

    box.GlowFor(0.5f);
    // Setting a level must also cancel the running time. Otherwise the target would drop to 0
    // about 50 updates later, well within the 100 that follow.
    box.SetGlow(0.5f);
    Steps(box, 100);
    EXPECT_FLOAT_EQ(box.glow, 0.5f);
}

TEST_F(DrawableObjectTest, ToggledTwiceTheImagesCrossFadeBack) {
    MakeBarrel();
    auto barrel = FromXml(R"(<Object image="images/ep_1/camp/barrel"/>)");
    barrel->ToggleOpened();
    EXPECT_THAT(host.sounds, ElementsAre("sounds/ep_1/camp/barrel_open"));
    // The cross-fade moves 6 per update on both sides: 10 x 6 = 60 for the opened image, and 255 -
    // 60 = 195 for the closed one.
    Steps(*barrel, 10);
    EXPECT_EQ(barrel->openedAlpha, 60.0f);
    EXPECT_EQ(barrel->GetAlpha(), 195.0f);
    // Toggled in the middle of the fade, the images turn back from where they stand. Ten updates
    // out therefore need exactly ten back, and openToggled stays set until the last of them.
    barrel->ToggleOpened();
    EXPECT_FALSE(barrel->IsOpened());
    Steps(*barrel, 9);
    EXPECT_TRUE(barrel->openToggled);
    Steps(*barrel, 1);
    EXPECT_FALSE(barrel->openToggled);
    EXPECT_EQ(barrel->GetAlpha(), 255.0f);
}

// ---- hit tests

TEST_F(DrawableObjectTest, HitByMaskAtTheEdgesAndOutside) {
    // 20 x 10, solid only in its left half.
    host.Add("images/plank",
             objecttest::Picture(20, 10, [](int x, int) { return x < 10 ? 0xFFFFFFFFu : 0x00000000u; }));
    CDrawableObject plank("images/plank");
    // The bounds run from 100, 50 to 120, 60, and points on any of the four edges miss.
    plank.SetTopLeft(100, 50);
    struct Case {
        int x, y;
        bool hit;
    } cases[] = {
        {100, 55, false},                                      // the exact left edge: the bounds are strict
        {101, 55, true},                                       // one pixel inside
        {109, 55, true},                                       // last solid column
        {110, 55, false},                                      // transparent half
        {105, 50, false},                                      // top edge
        {105, 51, true},  {105, 59, true},   {105, 60, false}, // below
        {99, 55, false},  {300, 300, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(plank.HitTest(c.x, c.y, false), c.hit) << c.x << "," << c.y;
    // The bounds test leaves the mask out of account: 115 lies in the transparent half and still
    // counts, while 120 is the right edge.
    EXPECT_TRUE(plank.HitTestBounds(115, 55));
    EXPECT_FALSE(plank.HitTestBounds(120, 55));

    // Exclusions: hidden, not hittable, closed at alpha 0, fading in, drawn by its owner.
    plank.SetDrawnByOwner(true);
    EXPECT_FALSE(plank.HitTest(105, 55, false));
    // With the last argument true, an object drawn by its owner can be hit as well.
    EXPECT_TRUE(plank.HitTest(105, 55, true));
    plank.SetDrawnByOwner(false);
    plank.SetAlpha(0);
    EXPECT_FALSE(plank.HitTest(105, 55, false));
    // The alpha is put back first, so that the fade-in alone accounts for the next miss.
    plank.SetAlpha(255);
    plank.FadeIn(3, 0, false);
    EXPECT_FALSE(plank.HitTest(105, 55, false));
}

// Mend: a collision image of another size than its image gives a smaller mask; points beyond it
// miss instead of reading past it.
TEST_F(DrawableObjectTest, AMaskOfAnotherSizeIsReadWithinItself) {
    host.Add("images/door", Solid(40, 40));
    host.Add("images/door_colide", Solid(10, 10));
    auto door = FromXml(R"(<Object image="images/door" pos="0 0"/>)");
    EXPECT_TRUE(log.contains("hit mask images/door_colide is 10x10, its image 40x40"));
    // 5, 5 lies in the 10 x 10 mask. The other two points are inside the image's bounds but have
    // no mask pixel, which counts as a miss.
    EXPECT_TRUE(door->HitTest(5, 5, false));
    EXPECT_FALSE(door->HitTest(20, 20, false));
    EXPECT_FALSE(door->HitTest(39, 39, false));
}

TEST_F(DrawableObjectTest, AnOpenedObjectIsHitByItsOpenedMaskAtClosedAlphaZero) {
    host.Add("images/chest",
             objecttest::Picture(20, 20, [](int x, int) { return x < 10 ? 0xFFFFFFFFu : 0u; }));
    host.Add("images/chest_opened",
             objecttest::Picture(20, 20, [](int x, int) { return x >= 10 ? 0xFFFFFFFFu : 0u; }));
    auto chest = FromXml(R"(<Object image="images/chest" pos="0 0"/>)");
    EXPECT_TRUE(chest->HitTest(5, 5, false));
    // No updates are needed, as this switches without a cross-fade. The closed alpha is then 0,
    // which would rule out a hit on a closed object but must not do so on an opened one. The two
    // masks are solid in opposite halves, so the points 5 and 15 tell which one is in use.
    chest->ToggleOpenedInstantly();
    EXPECT_EQ(chest->GetAlpha(), 0.0f);
    EXPECT_FALSE(chest->HitTest(5, 5, false));
    EXPECT_TRUE(chest->HitTest(15, 5, false));
}

TEST_F(DrawableObjectTest, HighlightRisesWhileHoveredAndFallsAfter) {
    host.Add("images/box", Solid(10, 10));
    CDrawableObject box("images/box");
    // The highlight gains 10 for each hovered update and loses 10 for each other one: 50 after 5,
    // held at 255 after 35, then 235. It is counted even though this image has no highlight
    // picture.
    Steps(box, 5, true);
    EXPECT_EQ(box.overAlpha, 50.0f);
    Steps(box, 30, true);
    EXPECT_EQ(box.overAlpha, 255.0f);
    Steps(box, 2, false);
    EXPECT_EQ(box.overAlpha, 235.0f);
}

TEST_F(DrawableObjectTest, OverlapsSamplesSolidPixelsOfBoth) {
    host.Add("images/left",
             objecttest::Picture(20, 20, [](int x, int) { return x < 10 ? 0xFFFFFFFFu : 0u; }));
    CDrawableObject a("images/left"), b("images/left");
    a.SetTopLeft(0, 0);
    // The solid parts are columns 0..9 of a and 5..14 of b, so they share 5..9.
    b.SetTopLeft(5, 0);
    EXPECT_TRUE(a.Overlaps(b, 1));
    // Now the solid parts share just column 9, which is the left edge of b. Such a touch at the
    // edge is not an overlap.
    b.SetTopLeft(9, 0);
    // b's solid part starts at 10, where a's is transparent.
    EXPECT_FALSE(a.Overlaps(b, 1));
    b.SetTopLeft(30, 0);
    EXPECT_FALSE(a.Overlaps(b, 1));
}

} // namespace drawable_object_test

namespace drawable_object_test {

TEST_F(DrawableObjectTest, ASelfRemovingAnimationIsFollowedByTheNextThenByTheQueue) {
    host.Add("images/flag", Solid(10, 10));
    const std::string wave = Data("data/animations/wave.anm", animtest::AnimText(15, {"0 0", "0 0"}));
    const std::string rest = Data("data/animations/rest.anm", animtest::AnimText(15, {"0 0", "0 0"}));
    const std::string flap = Data("data/animations/flap.anm", animtest::AnimText(15, {"0 0", "0 0"}));
    CDrawableObject flag("images/flag");
    flag.PlayAnimation(wave, false, true, false);
    // Both followers are given while wave is still playing, so that the order in which they are
    // taken can be seen: the next animation goes before the queue.
    flag.SetNextAnimation(rest, false);
    flag.QueueAnimation(flap, false);
    Steps(flag, 30);
    // The next animation follows and stays when it ends; the queue waits.
    ASSERT_TRUE(flag.HasAnimation());
    EXPECT_TRUE(Ember::PathsEqual(flag.GetAnimation()->GetPath(), rest));
    EXPECT_TRUE(flag.IsAnimationFinished());
    EXPECT_EQ(flag.animationQueue.size(), 1u);
    // Without an animation the queue's front starts.
    flag.RemoveAnimation();
    Steps(flag, 1);
    ASSERT_TRUE(flag.HasAnimation());
    EXPECT_TRUE(Ember::PathsEqual(flag.GetAnimation()->GetPath(), flap));
    EXPECT_TRUE(flag.animationQueue.empty());
    // Hidden when it ends, when asked.
    flag.HideWhenAnimationEnds();
    Steps(flag, 30);
    EXPECT_FALSE(flag.IsVisible());
    EXPECT_FALSE(flag.HasAnimation());
}

TEST_F(DrawableObjectTest, FreezingAnAnimationKeepsItsPose) {
    host.Add("images/flag", Solid(10, 10));
    // Moved a tenth of the screen right, scaled 2, turned 30 degrees.
    const std::string lean =
        Data("data/animations/lean.anm", animtest::AnimText(15, {"0.1 0 -30 2 2 1", "0.1 0 -30 2 2 1"}));
    // Both frames are the same, so the pose does not depend on how far the animation has run.
    CDrawableObject flag("images/flag");
    flag.SetAnimation(lean, true, true);
    flag.FreezeAnimationPose();
    EXPECT_FALSE(flag.HasAnimation());
    // Freezing moves the pose into the object's own fields before the animation goes. The shift is
    // a fraction of the 1024 wide screen, 0.1 x 1024 = 102.4, added to the centre of 5. The -30 in
    // the data becomes an angle of 30.
    EXPECT_NEAR(flag.centreX, 5 + 102.4f, 0.01f);
    EXPECT_EQ(flag.scaleX, 2.0f);
    EXPECT_EQ(flag.GetAngle(), 30.0f);
}

} // namespace drawable_object_test

namespace drawable_object_test {

TEST_F(DrawableObjectTest, TheOpenedAnimationOpensForwardsAndClosesBackwards) {
    host.Add("images/ep_1/camp/lid", Solid(10, 10));
    Data("data/animations/ep_1/camp/lid_opened.anm", animtest::AnimText(15, {"0 0", "0 0", "0 0"}));
    Data("sounds/ep_1/camp/lid_open.ogg", "x");
    Data("sounds/ep_1/camp/lid_close.ogg", "x");
    auto lid = FromXml(R"(<Object image="images\ep_1\camp\lid"/>)");
    ASSERT_TRUE(lid->HasOpenedAnimation());
    EXPECT_FALSE(lid->IsOpened());
    // The two queries differ while the lid moves: IsOpenedByAnimation is true from the start,
    // IsOpened only once the animation has finished.
    lid->ToggleOpenAnimation(true);
    EXPECT_TRUE(lid->IsOpenedByAnimation());
    EXPECT_FALSE(lid->IsOpened());
    // Not finished yet: a second toggle does nothing.
    lid->ToggleOpenAnimation(true);
    Steps(*lid, 30);
    EXPECT_TRUE(lid->IsOpened());
    lid->ToggleOpenAnimation(true);
    // The ignored toggle must play no sound either, so there is one entry for each direction. The
    // names keep the backslashes of the image path in the element.
    EXPECT_THAT(host.sounds, ElementsAre("sounds\\ep_1\\camp\\lid_open", "sounds\\ep_1\\camp\\lid_close"));
    Steps(*lid, 30);
    // Played back to its start, the animation is gone and the lid closed.
    EXPECT_FALSE(lid->HasAnimation());
    EXPECT_FALSE(lid->IsOpened());
}

} // namespace drawable_object_test
