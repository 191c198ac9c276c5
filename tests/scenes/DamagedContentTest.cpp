// The demo courtyard on a copy of the content in which one file at a time is damaged. Numbers a
// level cannot mean (a frame delay of 1e-30, more cells than pixels, keyframes of 3e38) leave the
// board playing and drawing; a picture, sound, animation or particle file that is missing or cannot
// be read is named once in the log while the game plays on.
#include "game/GameApp.h"

#include "framework/PathUtil.h"
#include "game/GameImageCache.h"
#include "game/GameUtil.h"
#include "game/WorldBoard.h"
#include "kit/KWindow.h"
#include "media/EmberImage.h"
#include "scene/GameEntry.h"
#include "scene/animation/AnimationCache.h"
#include "scene/board/DrawableObject.h"
#include "scenes/WalkBoard.h"
#include "tests/scene/DemoGameSupport.h"
#include "tests/scenes/DemoContentSupport.h"
#include "tests/support/ReadBack.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace damaged_content_test {

namespace fs = std::filesystem;

const char* const kCourtyard = "data/levels/demo/courtyard/courtyard.xml";

fs::path SourceContent() {
    return fs::path(testsupport::ContentRoot()).lexically_normal();
}

std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Bytes that are no file format at all, the same on every run.
std::string Noise(size_t size) {
    std::string bytes(size, '\0');
    uint32_t x = 2463534242u;
    for (char& c : bytes) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        c = static_cast<char>(x & 0xFF);
    }
    return bytes;
}

// How many lines name the file; the game writes data paths with "\" or "/".
int LinesNaming(const std::vector<std::string>& lines, const std::string& file) {
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](std::string line) {
        std::replace(line.begin(), line.end(), '\\', '/');
        return line.find(file) != std::string::npos;
    }));
}

// ---- numbers a level cannot mean

class DamagedNumbersTest : public scenetest::DemoContentTest {
protected:
    DamagedNumbersTest() {
        fs::copy(SourceContent(), dir.path(),
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        kit::SetDataRoot(dir.path());
    }
    ~DamagedNumbersTest() override { Ember::CAnimationCache::DestroyInstance(); }
};

struct NumbersCase {
    const char* what;
    const char* file;
    std::string bytes;
    // The object the damage is in.
    const char* object;
};

TEST_F(DamagedNumbersTest, TheCourtyardPlaysAndDrawsWhateverTheNumbersOfAPictureOrAnAnimation) {
    const auto flag = [](const std::string& attributes) {
        return "<?xml version=\"1.0\"?>\n<image " + attributes + " />\n";
    };
    const NumbersCase cases[] = {
        {"a frame delay far below the update step", "images/demo/courtyard/flag.xml",
         flag("rows=\"4\" cols=\"1\" frame_delay=\"1e-30\""), "flag"},
        {"a row count beyond the int range", "images/demo/courtyard/flag.xml",
         flag("rows=\"99999999999999999999\" cols=\"1\" frame_delay=\"0.01\""), "flag"},
        {"a grid of 65536 by 65536 cells", "images/demo/courtyard/flag.xml",
         flag("rows=\"65536\" cols=\"65536\" frame_delay=\"1e-30\""), "flag"},
        {"keyframes of 3e38", "data/animations/demo/courtyard/lantern_swing.anm",
         "1\n8\n3e38 -3e38 3e38 3e38 3e38 -3e38\n-3e38 3e38 -3e38 -3e38 -3e38 3e38\n", "lantern"},
    };
    int shot = 0;
    for (const NumbersCase& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path file = fs::path(dir.path()) / c.file;
        const std::string original = ReadBytes(file);
        WriteBytes(file, c.bytes);
        content.cache.Clear();
        Ember::CAnimationCache::DestroyInstance();

        Enter(kCourtyard);
        Ember::CDrawableObject* object = board->FindObject(c.object);
        ASSERT_NE(object, nullptr);
        // A hundred updates, however small the delay: each goes at most once round the cells.
        Frames(100);
        Screenshot("kaldoran-damaged-numbers-" + std::to_string(++shot) + ".png");

        EXPECT_GE(object->GetCellWidth(), 1);
        EXPECT_GE(object->GetCellHeight(), 1);
        EXPECT_GE(object->GetCellIndex(), 0);
        Ember::EmberImage* picture = object->GetCurrentImage();
        ASSERT_NE(picture, nullptr);
        EXPECT_LT(object->GetCellIndex(), (picture->GetWidth() / object->GetCellWidth()) *
                                              (picture->GetHeight() / object->GetCellHeight()));
        // The other objects still draw: the courtyard's ground is not black.
        EXPECT_NE(frame.At(60, 300) & 0x00FFFFFFu, 0u);

        manager.RemoveWidget(board.get());
        board.reset();
        WriteBytes(file, original);
    }
}

// ---- files that are missing or cannot be read, in the running game

enum class Harm { CutShort, Noise, Missing };

struct FileCase {
    const char* what;
    std::vector<const char*> files;
    Harm harm;
};

struct CourtyardRun {
    int framesInCourtyard = 0;
    std::string lastLevel;
};

// The game as the program runs it, sent into the courtyard from its first board and played there
// long enough for the random one-shot sounds and the music to be asked for again.
class CourtyardGame : public Ember::CGameApp {
public:
    CourtyardGame(CourtyardRun& run, testsupport::FakeClock& clock, std::string shot)
        : run(run), clock(clock), shot(std::move(shot)) {}

    static constexpr int kFrames = 900;

protected:
    void FlipScreen() override {
        clock.advance(10);
        Ember::WorldBoard* current = GetCurrentBoard();
        if (++flips == kMostFlips) KWindow::postQuitRequest();
        if (current != nullptr && !entered) {
            entered = true;
            ChangeLevel(kCourtyard);
        } else if (current != nullptr) {
            run.lastLevel = current->GetLevelPath();
            if (Ember::PathsEqual(run.lastLevel, kCourtyard) && ++run.framesInCourtyard == kFrames) {
                if (!shot.empty()) testsupport::SaveScreenshot(*GetWindow(), shot);
                KWindow::postQuitRequest();
            }
        }
        Ember::CGameApp::FlipScreen();
    }

private:
    // Where the run ends even if the courtyard never came.
    static constexpr int kMostFlips = 3000;
    CourtyardRun& run;
    testsupport::FakeClock& clock;
    std::string shot;
    bool entered = false;
    int flips = 0;
};

TEST(DamagedFilesTest, EachMissingOrUnreadableFileOfTheCourtyardIsNamedOnceAndTheGamePlaysOn) {
    const FileCase cases[] = {
        {"a picture cut short", {"images/demo/courtyard/well.png"}, Harm::CutShort},
        {"a missing picture", {"images/demo/courtyard/well.png"}, Harm::Missing},
        {"a sound of noise", {"sounds/demo/courtyard/wind.ogg"}, Harm::Noise},
        {"a missing sound", {"sounds/demo/courtyard/wind.ogg"}, Harm::Missing},
        {"music of noise", {"music/main_theme.ogg", "music/demo_stroll.ogg"}, Harm::Noise},
        {"missing music", {"music/main_theme.ogg", "music/demo_stroll.ogg"}, Harm::Missing},
        {"an animation of noise", {"data/animations/demo/courtyard/lantern_swing.anm"}, Harm::Noise},
        {"the particle file cut short", {"particles/demo.ptc"}, Harm::CutShort},
    };
    int shot = 0;
    for (const FileCase& c : cases) {
        SCOPED_TRACE(c.what);
        scenetest::DemoGameRun game;
        // The courtyard as the program plays it, not the stand-in board.
        Ember::RegisterWalkBoard();
        testsupport::TempDir copy;
        fs::copy(SourceContent(), copy.path(), fs::copy_options::recursive);
        for (const char* name : c.files) {
            const fs::path file = fs::path(copy.path()) / name;
            const std::string bytes = ReadBytes(file);
            if (c.harm == Harm::Missing) fs::remove(file);
            if (c.harm == Harm::CutShort) WriteBytes(file, bytes.substr(0, bytes.size() / 2));
            if (c.harm == Harm::Noise) WriteBytes(file, Noise(bytes.size() / 4));
        }
        kit::SetDataRoot(copy.path());

        CourtyardRun run;
        testsupport::LogCapture lines;
        const std::string picture = "kaldoran-damaged-file-" + std::to_string(++shot) + ".png";
        EXPECT_EQ(Ember::RunGame(std::make_unique<CourtyardGame>(run, game.clock, picture)), 0);

        EXPECT_EQ(run.framesInCourtyard, CourtyardGame::kFrames) << "the game played on";
        EXPECT_TRUE(Ember::PathsEqual(run.lastLevel, kCourtyard));
        for (const char* name : c.files) {
            // A picture or a sound is asked for without its extension.
            std::string named = name;
            if (c.harm == Harm::Missing || named.rfind("images/", 0) == 0 || named.rfind("sounds/", 0) == 0)
                named = named.substr(0, named.rfind('.'));
            EXPECT_EQ(LinesNaming(lines.lines(), named), 1) << named;
        }
        // A track that cannot be played is not asked of the sound device again and again.
        EXPECT_EQ(LinesNaming(lines.lines(), "No sound instance"), 0);
    }
}

} // namespace damaged_content_test
