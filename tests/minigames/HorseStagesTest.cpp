// The wooden horse's rules on scene objects made by the test: the stages read from "contours",
// placing parts stage by stage with the silhouettes that follow, drops that lock in or jump back
// (another part's outline, an outline still fading in), SolveAll also without a stage, the glow
// with its one timer for every board, and the hint blink every 15 s.
#include "minigames/HorseStages.h"

#include "game/XmlNode.h"
#include "tests/scene/DrawableObjectTestSupport.h"

#include <gmock/gmock.h>

#include <map>

namespace horse_stages_test {

using Ember::CDrawableObject;
using Ember::HorseStages;
using testing::ElementsAre;

// Side in pixels of the square pictures used here. The overlap cases rely on it: a shift of 20
// leaves half the outline covered, a shift of 40 leaves the two squares merely edge to edge.
constexpr int kSize = 40;

class HorseStagesTest : public objecttest::ObjectFixture {
protected:
    HorseStagesTest() { Build(); }
    // Three parts with their outlines 100 px apart, their shadows and the four silhouettes.
    void Build() {
        // The map owns the objects and the scene list holds plain pointers to them, so both have
        // to be emptied together. Tests with several cases call Build again for each case, because
        // placing a part changes the scene.
        objects.clear();
        scene.clear();
        int i = 0;
        for (const char* part : {"part_11", "part_13", "part_16"}) {
            Add(std::string(part) + "_contour", 100.0f + 100 * i, 100);
            Add(std::string(part) + "_to_take_shadow", 106.0f + 100 * i, 508);
            Add(std::string(part) + "_to_take", 100.0f + 100 * i, 500);
            // Registers just the picture of the placed part, without an object. The object has to
            // come from HorseStages when the outline is filled, and the tests recognise a placed
            // part by its appearance in the scene list.
            const std::string placed = std::string("images/horse/") + part + "_on_right_place.png";
            if (!host.images.count(objecttest::Key(placed)))
                host.Add(placed, objecttest::Solid(kSize, kSize));
            ++i;
        }
        for (int n = 1; n <= 4; ++n)
            Add("horse_compl_shadow_0" + std::to_string(n), 700, 100);
        // The glow timer is shared by the boards and outlives a test, so it is set to a known
        // value here. At 1.0 it is well past the 0.1 s interval, and the next glow step is due at
        // once.
        HorseStages::GlowTimer() = 1.0f;
    }
    CDrawableObject* Add(const std::string& name, float x, float y) {
        const std::string path = "images/horse/" + name + ".png";
        if (!host.images.count(objecttest::Key(path))) host.Add(path, objecttest::Solid(kSize, kSize));
        auto object = std::make_unique<CDrawableObject>(path);
        object->SetTopLeft(x, y);
        scene.push_back(object.get());
        // Names must be unique within one Build: storing a second object under the same name would
        // destroy the first while the scene list still points to it.
        objects[name] = std::move(object);
        return scene.back();
    }
    CDrawableObject* Get(const std::string& name) {
        // Searches the scene list and not the map, since the objects that HorseStages adds for
        // placed parts are in the list alone. An unknown name gives null, which is also the answer
        // the stages get for an outline the scene lacks.
        for (CDrawableObject* object : scene)
            if (object->GetName() == name) return object;
        return nullptr;
    }
    std::unique_ptr<HorseStages> Make(const std::string& contours) {
        auto stages =
            std::make_unique<HorseStages>(scene, [this](const std::string& name) { return Get(name); });
        // The parsed tree lives until Make returns, while the stages go on being used, so
        // ReadStages has to copy what it needs. ReadStages comes before Start, which opens the
        // first stage from what was read.
        std::unique_ptr<Ember::CXmlNode> xml = Ember::CXmlNode::Parse(contours);
        stages->ReadStages(xml.get());
        stages->Start();
        return stages;
    }
    // Two stages: parts 11 (layer 7) and 13, then part 16.
    std::unique_ptr<HorseStages> TwoStages() {
        return Make(
            R"(<contours><a x="part_11_contour 7" y="part_13_contour"/><b z="part_16_contour"/></contours>)");
    }
    // Runs the objects' own updates, long enough for a fade to finish. The stages themselves are
    // not updated, so neither the hint's idle time nor the glow timer moves on.
    void Settle(int updates = 130) {
        for (CDrawableObject* object : scene)
            Steps(*object, updates);
    }
    // Picks the part up at its centre and carries it by (dx, dy); false when nothing locked in.
    bool Carry(HorseStages& stages, const std::string& part, float dx, float dy) {
        CDrawableObject* object = Get(part + "_to_take");
        // The centre is copied before the press because the object moves with the mouse
        // afterwards. Part 11 starts at (100, 500), so its centre is (120, 520), and the casts to
        // int lose nothing.
        const Ember::CVector2 c = object->GetPosition();
        stages.Press(object, static_cast<int>(c.x), static_cast<int>(c.y));
        stages.MouseMoved(static_cast<int>(c.x + dx), static_cast<int>(c.y + dy));
        return stages.Drop(static_cast<int>(c.x + dx), static_cast<int>(c.y + dy));
    }
    // The carry that lays the part exactly on its own outline.
    bool Place(HorseStages& stages, const std::string& part) {
        const Ember::CVector2 from = Get(part + "_to_take")->GetTopLeft();
        const Ember::CVector2 to = Get(part + "_contour")->GetTopLeft();
        // For part 11 the way from (100, 500) to its outline at (100, 100) is (0, -400). Using the
        // difference of the top left corners makes the two squares coincide.
        return Carry(stages, part, to.x - from.x, to.y - from.y);
    }

    std::map<std::string, std::unique_ptr<CDrawableObject>> objects;
    std::vector<CDrawableObject*> scene;
};

TEST_F(HorseStagesTest, StagesComeOneAfterAnotherAndTheSilhouettesFollowTheKeyParts) {
    auto stages = TwoStages();
    EXPECT_THAT(stages->GetStage(), ElementsAre("part_11_contour", "part_13_contour"));
    EXPECT_TRUE(Get("part_11_contour")->IsVisible());
    EXPECT_TRUE(Get("part_11_contour")->IsDrawnByOwner());
    EXPECT_FALSE(Get("part_16_contour")->IsVisible());
    // With two stages only one is still to come after the start, so none of the silhouettes shows
    // yet. They appear below as parts are placed.
    for (int i = 1; i <= 4; ++i)
        EXPECT_FALSE(Get("horse_compl_shadow_0" + std::to_string(i))->IsVisible());
    Settle();

    struct Case {
        const char* part;
        const char* silhouette;
        std::vector<std::string> stageAfter;
        bool solved;
    };
    const Case cases[] = {
        {"part_11", "horse_compl_shadow_02", {"part_13_contour"}, false},
        {"part_13", "horse_compl_shadow_04", {"part_16_contour"}, false},
        {"part_16", "horse_compl_shadow_03", {}, true},
    };
    for (const Case& c : cases) {
        // Needed in each round: placing part 13 opens the second stage, whose outline starts to
        // fade in, and an outline still fading in would turn part 16 away.
        Settle();
        EXPECT_TRUE(Place(*stages, c.part)) << c.part;
        EXPECT_FALSE(Get(std::string(c.part) + "_to_take")->IsVisible()) << c.part;
        EXPECT_EQ(stages->GetStage(), c.stageAfter) << c.part;
        EXPECT_EQ(stages->IsSolved(), c.solved) << c.part;
        CDrawableObject* silhouette = Get(c.silhouette);
        EXPECT_TRUE(silhouette->IsVisible() && silhouette->IsFadingIn()) << c.part;
    }
    // A placed outline shows its part in the layer given with it, or keeps its own.
    CDrawableObject* placed = Get("part_11_on_right_place");
    ASSERT_NE(placed, nullptr);
    EXPECT_FALSE(placed->IsDrawnByOwner());
    EXPECT_EQ(placed->GetRenderQueue(), 7);
    EXPECT_EQ(Get("part_13_on_right_place")->GetRenderQueue(), 1);
    EXPECT_THAT(host.sounds, testing::Contains(HorseStages::kRightSound));
}

TEST_F(HorseStagesTest, FourStagesShowTheFirstSilhouetteOnceThreeAreLeft) {
    // Stages without outlines still count. The first element becomes the current stage and the
    // other three are still to come, which is enough for the first silhouette to show right at the
    // start.
    auto stages = Make(R"(<contours><a x="part_11_contour"/><b/><c/><d/></contours>)");
    EXPECT_EQ(stages->GetStagesToCome().size(), 3u);
    EXPECT_TRUE(Get("horse_compl_shadow_01")->IsVisible());
    EXPECT_TRUE(Get("horse_compl_shadow_01")->IsFadingIn());
}

TEST_F(HorseStagesTest, APartLocksInOnlyOnItsOwnOutlineOnceItHasFadedIn) {
    struct Case {
        const char* name;
        bool settle;
        // Where the part is carried to, from its place over its own outline.
        float dx, dy;
        bool placed;
    };
    // The shifts are measured from a perfect fit. A shift of 100 lays part 11 exactly on part 13's
    // outline, which is open in the same stage, so the refusal there comes from the outline
    // belonging to another part. The last case fits perfectly, leaving the unfinished fade as its
    // sole reason to fail.
    const Case cases[] = {
        {"on its own outline", true, 0, 0, true},
        {"half over its outline", true, kSize / 2, 0, true},
        {"just beside its outline", true, kSize, 0, false},
        {"on the other part's outline", true, 100, 0, false},
        {"while its outline fades in", false, 0, 0, false},
    };
    for (const Case& c : cases) {
        // A fresh scene for each case, since a part placed in one case is hidden and could not be
        // carried in the next.
        Build();
        auto stages = TwoStages();
        if (c.settle) Settle();
        const Ember::CVector2 start = Get("part_11_to_take")->GetPosition();
        host.sounds.clear();
        const Ember::CVector2 to = Get("part_11_contour")->GetTopLeft();
        const Ember::CVector2 from = Get("part_11_to_take")->GetTopLeft();
        EXPECT_EQ(Carry(*stages, "part_11", to.x - from.x + c.dx, to.y - from.y + c.dy), c.placed) << c.name;
        EXPECT_EQ(stages->GetHeld(), nullptr) << c.name;
        EXPECT_THAT(host.sounds, ElementsAre(HorseStages::kClickSound,
                                             c.placed ? HorseStages::kRightSound : HorseStages::kWrongSound))
            << c.name;
        if (!c.placed) {
            // No update runs between the drop and this check, so the part must be back at once; a
            // glide would still be on its way.
            EXPECT_EQ(Get("part_11_to_take")->GetPosition().x, start.x) << c.name;
            EXPECT_EQ(Get("part_11_to_take")->GetPosition().y, start.y) << c.name;
            EXPECT_TRUE(Get("part_11_to_take_shadow")->IsFadingIn()) << c.name;
            EXPECT_THAT(stages->GetStage(), ElementsAre("part_11_contour", "part_13_contour")) << c.name;
        }
    }
}

TEST_F(HorseStagesTest, APartOfALaterStageIsNeverPlacedBeforeItsStage) {
    auto stages = TwoStages();
    Settle();
    // Part 16 is laid exactly on its outline, but that outline belongs to the second stage and is
    // still hidden. Position alone must not be enough.
    EXPECT_FALSE(Place(*stages, "part_16"));
    EXPECT_FALSE(Get("part_16_contour")->IsVisible());
}

TEST_F(HorseStagesTest, APressWithNothingHeldAndNoPartUnderTheMouseOnlyClicks) {
    auto stages = TwoStages();
    stages->Press(nullptr, 10, 10);
    // A silhouette is a scene object but not a part that can be taken, so the press has the same
    // result as one on nothing.
    stages->Press(Get("horse_compl_shadow_01"), 700, 100);
    EXPECT_EQ(stages->GetHeld(), nullptr);
    EXPECT_THAT(host.sounds, ElementsAre(HorseStages::kClickSound, HorseStages::kClickSound));
}

TEST_F(HorseStagesTest, SolveAllBuildsTheHorseWhateverTheStages) {
    struct Case {
        const char* contours;
        int placed;
    };
    // The cases cover a full build, an empty list, an empty text, a first stage without outlines,
    // and an outline the scene lacks. In the last one "missing_contour" is passed over and part 13
    // is still placed, hence 1.
    const Case cases[] = {
        {R"(<contours><a x="part_11_contour 7" y="part_13_contour"/><b z="part_16_contour"/></contours>)", 3},
        {"<contours/>", 0},
        {"", 0},
        {R"(<contours><a/><b z="part_16_contour"/></contours>)", 1},
        {R"(<contours><a x="missing_contour" y="part_13_contour"/></contours>)", 1},
    };
    for (const Case& c : cases) {
        Build();
        auto stages = Make(c.contours);
        stages->SolveAll();
        EXPECT_TRUE(stages->IsSolved()) << c.contours;
        EXPECT_TRUE(stages->GetStage().empty()) << c.contours;
        int placed = 0;
        // Each comparison adds 0 or 1, so this counts the objects that SolveAll added to the
        // scene.
        for (CDrawableObject* object : scene)
            placed += object->GetName().find("_on_right_place") != std::string::npos;
        EXPECT_EQ(placed, c.placed) << c.contours;
        // The loose part and its shadow must go even when its outline was never listed, as in the
        // two cases without stages.
        EXPECT_TRUE(Get("part_11_to_take")->fadingOut) << c.contours;
        EXPECT_TRUE(Get("part_11_to_take_shadow")->fadingOut) << c.contours;
    }
}

TEST_F(HorseStagesTest, StageValuesOfOneOrTwoWordsNameOutlines) {
    auto stages =
        Make(R"(<contours><a p="one" q="two 5" r="three 4 x" s="" t="four   -1"/><empty/></contours>)");
    // "three 4 x" has three words and the empty value has none, so both are dropped. "four   -1"
    // shows that repeated spaces separate like one and that a layer may be negative.
    EXPECT_THAT(stages->GetStage(), ElementsAre("one", "two", "four"));
    EXPECT_EQ(stages->GetStagesToCome().size(), 1u);
    EXPECT_EQ(stages->GetContourLayers().at("two"), 5);
    EXPECT_EQ(stages->GetContourLayers().at("four"), -1);
    // A name without a number gets no entry at all, so its part can keep its own layer. Count is
    // used because at() would throw for the absent name.
    EXPECT_EQ(stages->GetContourLayers().count("one"), 0u);
}

TEST_F(HorseStagesTest, TheGlowFollowsTheHeldPartAfterAMoveOnOneTimerForEveryBoard) {
    auto stages = TwoStages();
    auto other = TwoStages();
    Settle();
    CDrawableObject* part = Get("part_11_to_take");
    const Ember::CVector2 c = part->GetPosition();
    stages->Press(part, static_cast<int>(c.x), static_cast<int>(c.y));
    stages->MouseMoved(static_cast<int>(c.x), static_cast<int>(c.y - 400));
    // The other board's step takes the timer's turn: this board waits for the next 0.1 s.
    other->SetMouseMoved();
    // The timer stands at 1.0 from Build, so this update makes a glow step for the other board and
    // sets the shared timer to 0. Nine updates of 0.01 then bring it to about 0.09, still short of
    // 0.1.
    other->Update(0.01f);
    EXPECT_EQ(HorseStages::GlowTimer(), 0.0f);
    for (int i = 0; i < 9; ++i)
        stages->Update(0.01f);
    EXPECT_EQ(stages->GetGlows().at("part_11_contour").mLevel, 0.0f);
    // Slightly more than 0.01, so that the sum is clearly past 0.1 and does not hang on float
    // rounding. The step switches part 11's outline on; mLevel then climbs over the following
    // updates.
    stages->Update(0.011f);
    EXPECT_TRUE(stages->GetGlows().at("part_11_contour").mOn);
    EXPECT_FALSE(stages->GetGlows().at("part_13_contour").mOn);
    for (int i = 0; i < 40; ++i)
        stages->Update(0.01f);
    EXPECT_FLOAT_EQ(stages->GetGlows().at("part_11_contour").mLevel, 1.0f);
    // A held part that does not move keeps the glow; once moved away it fades.
    stages->MouseMoved(static_cast<int>(c.x), static_cast<int>(c.y));
    // Half a second is enough for the next 0.1 s step to notice that the part has left the outline
    // and for the level to fall back to 0.
    for (int i = 0; i < 50; ++i)
        stages->Update(0.01f);
    EXPECT_FALSE(stages->GetGlows().at("part_11_contour").mOn);
    EXPECT_EQ(stages->GetGlows().at("part_11_contour").mLevel, 0.0f);
}

TEST_F(HorseStagesTest, AfterFifteenIdleSecondsThePartOfTheFirstOpenOutlineBlinksAndAgain) {
    auto stages = TwoStages();
    CDrawableObject* part = Get("part_11_to_take");
    // The second round starts straight after the first blink, so it also checks that the idle time
    // starts again from zero.
    for (int round = 0; round < 2; ++round) {
        part->blinkCount = 0;
        int updates = 0;
        // The limit of 2000 updates, 20 s, ends the loop if no blink comes. At 0.01 s per update
        // 15 s are 1500 updates, and one more or less is allowed for float rounding.
        while (part->blinkCount == 0 && updates < 2000) {
            stages->Update(0.01f);
            ++updates;
        }
        EXPECT_NEAR(updates, 1500, 1) << round;
        EXPECT_EQ(part->blinkCount, 2) << round;
    }
    // Nothing blinks while a part is held.
    stages->Press(Get("part_13_to_take"), 0, 0);
    part->blinkCount = 0;
    // These 1600 updates make 16 s, past the point where the hint would otherwise blink.
    for (int i = 0; i < 1600; ++i)
        stages->Update(0.01f);
    EXPECT_EQ(part->blinkCount, 0);
}

} // namespace horse_stages_test
