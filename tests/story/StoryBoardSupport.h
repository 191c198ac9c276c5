#pragma once
// Fixtures of the story tests that need a real board: a scene board of a named level with scene
// objects of the test's making, animation files under the test's data root, the player's profile
// behind the shell, and the story's episode scripts and level events acting through a recording
// world. Each board update runs the level events, as the game's story does.
#include "game/GameUtil.h"
#include "scene/animation/AnimationCache.h"
#include "scene/animation/MeshAnimation.h"
#include "story/EpisodeScripts.h"
#include "story/LevelEvents.h"
#include "story/StoryReactions.h"
#include "story/StoryTables.h"
#include "tests/scene/AnimationTestSupport.h"
#include "tests/scene/BoardTestSupport.h"
#include "tests/story/StoryTestSupport.h"

namespace storytest {

// A zone whose first object the test gives.
class ObjectZone : public Ember::CTransfertZone {
public:
    ObjectZone(const std::string& zoneName, Ember::CDrawableObject* first) : first(first) { name = zoneName; }
    Ember::CDrawableObject* GetFirstObject() override { return first; }
    Ember::CDrawableObject* first;
};

class StoryBoardTest : public scenetest::BoardTest {
protected:
    StoryBoardTest() : profile(nullptr, u"player"), world(steps), scripts(world, engine) {
        shell.user = &profile;
        Ember::CAnimationCache::DestroyInstance();
        Ember::SetBoardStory(&forward);
    }
    ~StoryBoardTest() override {
        if (board) manager.RemoveWidget(board.get());
        board.reset();
        Ember::CAnimationCache::DestroyInstance();
    }

    // A board of that level, shown.
    scenetest::TestBoard& Board(const std::string& level) {
        WriteData(level, "<level/>");
        if (board) manager.RemoveWidget(board.get());
        board = std::make_unique<scenetest::TestBoard>(log, level);
        board->Resize(0, 0, 1024, 768);
        manager.AddWidget(board.get());
        host.board = board.get();
        return *board;
    }
    Ember::CDrawableObject* Object(const std::string& name, bool visible = true,
                                   Ember::Rect area = {0, 0, 10, 10}) {
        auto* object = board->Add(std::make_unique<scenetest::FakeObject>(log, name, 0, area));
        if (!visible) object->Hide(0.0f);
        return object;
    }
    // An animation file of that many keyframes, by default advancing one keyframe per update step.
    std::string Animation(const std::string& path, int frames, float fps = 100.0f) {
        WriteData(path, animtest::AnimText(fps, std::vector<std::string>(frames, "0 0")));
        return path;
    }
    // The world's steps that `what` takes.
    template <class F> Log Steps(F what) {
        steps.clear();
        what();
        return steps;
    }
    // The steps of the zone and level-entry tables on the board shown, as the story's entries
    // run them; a clicked zone's first object as the test gives it.
    Log Click(const std::string& zone, Ember::CDrawableObject* first = nullptr) {
        ObjectZone clicked(zone, first);
        return Steps([&] { engine.Run(Ember::ClickZoneTable(), Ember::ZoneStoryEvent(zone, "", &clicked)); });
    }
    Log Use(const std::string& zone, const std::string& item) {
        ObjectZone used(zone, nullptr);
        return Steps([&] { engine.Run(Ember::UseItemOnZoneTable(), Ember::ZoneStoryEvent(zone, item, &used)); });
    }
    Log Enter() {
        return Steps([&] { engine.Run(Ember::EnterLevelTable(), Ember::EnterLevelStoryEvent(*board)); });
    }
    void Step(int count = 1) {
        for (int i = 0; i < count; ++i)
            board->Update();
    }
    // The path of the object's animation, with forward slashes; empty without one.
    static std::string PathOf(const Ember::CDrawableObject* object) {
        return Slashed(object && object->GetAnimation() ? object->GetAnimation()->GetPath() : std::string());
    }
    static std::string Slashed(std::string path) {
        std::replace(path.begin(), path.end(), '\\', '/');
        return path;
    }

    // The board's story: the level events of this fixture.
    class Forward : public Ember::BoardStory {
    public:
        explicit Forward(StoryBoardTest& test) : test(test) {}
        void QuestUpdateLevel(Ember::CBaseBoard& b) override { test.events.Update(b); }
        StoryBoardTest& test;
    };

    testsupport::ScopedEnv cacheHome{"XDG_CACHE_HOME", dir.file("cache")};
    Log steps;
    Ember::CUserProfile profile;
    RecordingWorld world;
    Ember::StoryEngine engine{world};
    Ember::EpisodeScripts scripts;
    float drawn = 3.0f;
    Ember::LevelEvents events{world, engine, scripts, [this](float) { return drawn; }};
    Forward forward{*this};
    std::unique_ptr<scenetest::TestBoard> board;
};

} // namespace storytest
