#pragma once
// The story of episode 1 as the player meets it: items used on zones, zone clicks and levels
// entered, each through the story's entries with the recording world, from a player's world
// that the case sets up.
#include "scene/board/TransfertZone.h"
#include "story/Episode1Levels.h"
#include "tests/story/StoryTestSupport.h"

#include <gmock/gmock.h>

#include <map>

namespace storytest {

class NamedZone : public Ember::CTransfertZone {
public:
    explicit NamedZone(const std::string& zoneName) { name = zoneName; }
};

// One act of the player: an item used on a zone, a click on a zone (with the held item, if
// any), or a level entered.
struct Act {
    enum Kind { Use, Click, Enter } kind;
    std::string name;
    std::string held;
};

inline Act Use(const std::string& zone, const std::string& item) {
    return {Act::Use, zone, item};
}
inline Act Click(const std::string& zone, const std::string& held = {}) {
    return {Act::Click, zone, held};
}
inline Act Enter(const std::string& level) {
    return {Act::Enter, level, {}};
}

// The steps of `first`, then those of `second`.
inline Log Then(Log first, const Log& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// A player's world before the act: flags, items held, hints erased, what the screen has, and
// the episode.
struct World {
    World(std::map<std::string, std::string> flags = {}, std::vector<std::string> items = {},
          std::vector<std::string> erasedHints = {}, std::set<std::string> boardObjects = {},
          bool closeUpOpen = false, std::set<std::string> closeUpObjects = {}, std::string episode = "ep_1")
        : flags(std::move(flags)), items(std::move(items)), erasedHints(std::move(erasedHints)),
          boardObjects(std::move(boardObjects)), closeUpOpen(closeUpOpen),
          closeUpObjects(std::move(closeUpObjects)), episode(std::move(episode)) {}
    std::map<std::string, std::string> flags;
    std::vector<std::string> items;
    std::vector<std::string> erasedHints;
    std::set<std::string> boardObjects;
    bool closeUpOpen;
    std::set<std::string> closeUpObjects;
    std::string episode;
};

// The steps of `steps`, then those of `more`: a reaction's shared steps with the ending of one case.
inline Log With(Log steps, const Log& more) {
    steps.insert(steps.end(), more.begin(), more.end());
    return steps;
}

// One row of an episode's table test: the world before, what the player does, and what the last
// of those acts does.
struct StoryCase {
    const char* what;
    World world;
    std::vector<Act> acts;
    ::testing::Matcher<Log> lastSteps;
};

class Episode1Test : public StoryTest {
protected:
    // A fresh player with that world, and the screen showing `level`.
    void Given(const World& w, const std::string& level = Ember::ep1::ship) {
        player = std::make_unique<Ember::CUserProfile>(nullptr, u"p");
        shell.user = player.get();
        Ember::gCurrentEpisode = w.episode;
        for (const auto& [flag, value] : w.flags)
            player->SetFlag(flag, value);
        for (const std::string& hint : w.erasedHints)
            player->AddErasedHint(hint);
        for (const std::string& item : w.items)
            Catalogue(item, {item});
        AlreadyFound(w.items);
        shown = std::make_unique<Board>(level, w.boardObjects);
        host.board = shown.get();
        closeUp = std::make_unique<CloseUp>(log, w.closeUpObjects);
        host.closeUp = w.closeUpOpen ? closeUp.get() : nullptr;
    }
    // The steps of the act, without the prologues' hint erasures.
    Log Do(const Act& act) {
        Log steps = Steps([&] {
            NamedZone zone(act.name);
            std::string held = act.held;
            switch (act.kind) {
            case Act::Use:
                story.QuestUseItemOnZone(zone, held);
                break;
            case Act::Click:
                story.QuestClickZone(zone, held);
                break;
            case Act::Enter: {
                Board entered(act.name, shown->objects);
                story.QuestEnterLevel(&entered);
                break;
            }
            }
        });
        std::erase_if(steps, [](const std::string& line) {
            return line.rfind("use hint ", 0) == 0 || line.rfind("click hint ", 0) == 0;
        });
        return steps;
    }
    // The steps of the last of the acts, the earlier ones done first.
    Log DoAll(const std::vector<Act>& acts) {
        Log last;
        for (const Act& act : acts)
            last = Do(act);
        return last;
    }
    // Each case on a fresh player.
    void Check(const std::vector<StoryCase>& cases) {
        for (const StoryCase& c : cases) {
            Given(c.world);
            EXPECT_THAT(DoAll(c.acts), c.lastSteps) << c.what;
        }
    }

    std::unique_ptr<Ember::CUserProfile> player;
    std::unique_ptr<Board> shown;
    std::unique_ptr<CloseUp> closeUp;
};

} // namespace storytest
