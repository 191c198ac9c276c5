/*
 * Lets a test fill a data folder of its own and read back what the game did to the world around
 * it. Calls on the board, the close-ups, the story and the shell become text lines or paths in
 * plain vectors, which a test compares with expected values. GameDataTest ties this together: it
 * points the kit and the process-wide game state at its own folder, host and story, and its
 * destructor detaches them again. A test hangs its own recording board or close-up on the host's
 * pointers. Because the state is shared by the whole process, two such fixtures must not live at
 * once.
 */
#pragma once
// Fixtures of the game data layer's tests: a data root and a per-user folder of their own, and
// recording stand-ins for the board, the close-ups and the story.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "framework/PathUtil.h"
#include "framework/StrFormat.h"
#include "framework/StringUtil.h"
#include "game/GameGlobals.h"
#include "game/StartupData.h"
#include "game/StoryEvents.h"
#include "game/SystemShell.h"
#include "game/WorldBoard.h"
#include "game/WorldCloseUp.h"
#include "game/WorldHost.h"
#include "kit/KFile.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

namespace gametest {

using Calls = std::vector<std::string>;

// Writes a file at a full path, making its folders. While a hold lives the kit trusts that nothing
// but itself writes below the data root; a fixture tells it.
inline void WriteFile(const std::string& path, const std::string& bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the cache is dropped. Binary mode keeps line ends and UTF-16 bytes as given.
    std::ofstream(path, std::ios::binary) << bytes;
    kit::InvalidateDirectoryCache();
}

// No failure is reported: the caller gets whatever the read left in the string, which starts out
// empty.
inline std::string ReadFile(const std::string& path) {
    std::string bytes;
    kit::ReadWholeFile(path, bytes);
    return bytes;
}

// With %g a whole number loses its decimals, so 1.0f gives "1" and 0.25f gives "0.25". Flags
// passed as bool convert to float and come out as "1" or "0".
inline std::string Num(float v) {
    return Ember::StrFormat("%g", v);
}

// Records each call as its words joined by blanks.
struct Recorder {
    void Record(std::initializer_list<std::string> words) {
        std::string line;
        for (const std::string& w : words)
            line += (line.empty() ? "" : " ") + w;
        // A blank goes in only once the line holds something. An empty word in the middle
        // therefore shows as two blanks: "show", "", "1" becomes "show  1".
        calls.push_back(line);
    }
    Calls calls;
};

// Level path and type are read from public fields at each call, so a test can change them midway.
// The other overrides do nothing but log, for example "show lamp 0.5 0".
class RecordingBoard : public Ember::WorldBoard, public Recorder {
public:
    RecordingBoard(std::string level, int type = 1) : level(std::move(level)), type(type) {}
    std::string GetLevelPath() const override { return level; }
    int GetBoardType() const override { return type; }
    void ShowObjectsByName(const std::string& name, float step, float delay) override {
        Record({"show", name, Num(step), Num(delay)});
    }
    void SetObjectFadeOutStep(const std::string& name, float step) override {
        Record({"fadeout", name, Num(step)});
    }
    // Only the level and image of the record reach the log, so a test cannot see its other fields
    // here.
    void HideObjectsOfRecord(const Ember::DisabledObject& r, bool fade, float time) override {
        Record({"hide", r.level, r.image, Num(fade), Num(time)});
    }
    void AddObjectFromRecord(const Ember::AddedObject& r, bool fade, float time) override {
        Record({"add", r.level, r.imageFile, Num(fade), Num(time)});
    }
    void EnableZoneInLevel(const Ember::ObjectRef& z, float delay) override {
        Record({"enable-zone", z.level, z.name, Num(delay)});
    }
    void DisableZoneInLevel(const Ember::ObjectRef& z) override { Record({"disable-zone", z.level, z.name}); }
    void PlaceObjectInLevel(const std::string& l, const std::string& n, float x, float y, bool animate,
                            float speed, float delay) override {
        Record({"place", l, n, Num(x), Num(y), Num(animate), Num(speed), Num(delay)});
    }
    void AddOnGroundItem(const Ember::ObjectRef& i) override { Record({"ground", i.level, i.name}); }
    void ForgetItem(const std::string& name) override { Record({"forget", name}); }

    std::string level;
    int type;
};

// Keeps a call list separate from the board's, so a test can tell which of the two the game
// addressed.
class RecordingCloseUp : public Ember::WorldCloseUp, public Recorder {
public:
    explicit RecordingCloseUp(std::string level) : level(std::move(level)) {}
    std::string GetLevelXml() const override { return level; }
    void ShowObjectsByName(const std::string& name, float step, float delay) override {
        Record({"show", name, Num(step), Num(delay)});
    }
    void DisableObject(const Ember::ObjectRef& o, bool fade, float time) override {
        Record({"disable", o.level, o.name, Num(fade), Num(time)});
    }
    void EnableZone(const Ember::ObjectRef& z, float delay) override {
        Record({"enable-zone", z.level, z.name, Num(delay)});
    }
    void DisableZone(const Ember::ObjectRef& z) override { Record({"disable-zone", z.level, z.name}); }
    void AddOnGroundItem(const Ember::ObjectRef& i) override { Record({"ground", i.level, i.name}); }
    void MoveObject(const std::string& l, const std::string& n, float x, float y, bool animate, float speed,
                    float delay) override {
        // Animate, speed and delay are left out of the line, unlike in the board's "place" entry,
        // so expected strings end after the coordinates.
        Record({"move", l, n, Num(x), Num(y)});
    }

    std::string level;
};

class RecordingStory : public Ember::StoryEvents, public Recorder {
public:
    // The board may be null. The entry reads "taken key on " plus the level path, or "taken key
    // nowhere" without a board.
    void QuestItemTaken(const std::string& name, Ember::WorldBoard* board) override {
        calls.push_back("taken " + name + (board ? " on " + board->GetLevelPath() : std::string(" nowhere")));
    }
};

// Hands out whatever the test has put into its pointers. It does not own them, so the objects must
// outlive their use, and null stands for no board or close-up.
class RecordingHost : public Ember::WorldHost {
public:
    Ember::WorldBoard* GetCurrentBoard() override { return board; }
    Ember::WorldCloseUp* GetCloseUp() override { return closeUp; }
    Ember::WorldCloseUp* GetChestCloseUp() override { return chest; }
    // The text is built from the id, so id 7 gives "text 7" and tests need no text table.
    std::u16string GetText(int id) override {
        return u"text " + Ember::NarrowToWide(Ember::StrFormat("%i", id));
    }
    void UnloadImage(const std::string& key) override { unloaded.push_back(key); }
    void PreloadAnimation(const std::string& path) override { preloaded.push_back(path); }

    Ember::WorldBoard* board = nullptr;
    Ember::WorldCloseUp* closeUp = nullptr;
    Ember::WorldCloseUp* chest = nullptr;
    Calls unloaded;
    Calls preloaded;
};

// A data root and a per-user folder under a fresh temporary folder, the recording host and
// story installed, and the process-wide game values back at their start.
class GameDataTest : public ::testing::Test {
protected:
    // The environment variable is set in the initialiser list, so it already holds when the body
    // below resets the folder caches.
    GameDataTest() : dataHome("XDG_DATA_HOME", dir.file("home")) {
        kit::SetDataRoot(dir.file("root"));
        // Comes after both the environment and the data root have changed, so that folders cached
        // for an earlier test do not carry over.
        Ember::ResetFolderCachesForTesting();
        Ember::ResetStartupData();
        // Registers the addresses of members, which is why the destructor has to take them out
        // again.
        Ember::SetWorldHost(&host);
        Ember::SetStoryEvents(&story);
        Ember::gCurrentEpisode.clear();
        Ember::gCheatMode = Ember::gShuttingDown = Ember::gLevelChangeInProgress = false;
        Ember::gWrongClickCount = Ember::gToolbarScroll = 0;
    }
    // The body runs before the members are destroyed, so the globals let go of host and story
    // while both still exist. The cheat, click and episode values are not touched here; the next
    // fixture's constructor resets them.
    ~GameDataTest() override {
        Ember::SetWorldHost(nullptr);
        Ember::SetStoryEvents(nullptr);
        Ember::ResetStartupData();
        Ember::ResetFolderCachesForTesting();
        kit::SetDataRoot("");
    }

    // Writes a file under the data root.
    std::string WriteData(const std::string& name, const std::string& bytes) {
        // The "root/" prefix must match the folder given to SetDataRoot in the constructor, or the
        // game would look elsewhere.
        return dir.write("root/" + name, bytes);
    }
    std::string UserFolder() { return Ember::WideToNarrow(Ember::GetAppDataFolder()); }

    // Must stay declared before dataHome, whose initialiser asks it for a path: members are built
    // in declaration order and destroyed in reverse.
    testsupport::TempDir dir;
    testsupport::ScopedEnv dataHome;
    RecordingHost host;
    RecordingStory story;
};

// Records the pages the game asks to open instead of starting a browser.
class RecordingSystemShell : public Ember::SystemShell {
public:
    // Reports success to the caller each time. GameDataTest does not install this shell, so a test
    // that wants it has to do so itself.
    bool OpenUrl(const std::string& url) override {
        opened.push_back(url);
        return true;
    }
    std::vector<std::string> opened;
};

} // namespace gametest
