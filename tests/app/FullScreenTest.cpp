// The real program on a virtual X server with no window manager. In full screen on a screen that
// is not 1024 x 768, the whole picture is scaled to fit, centred between black bars, and the
// pointer lands where the player sees it; windowed, the picture stays 1024 x 768. A player's very
// first click counts. Screenshots go to the temporary folder as
// kaldoran-x-<case>-<step>-<run mark>.png (testsupport::RunOutputPath).
#include "kit/KFile.h"
#include "kit/KImageDecoder.h"
#include "kit/KPicture.h"
#include "tests/app/ProgramRun.h"
#include "tests/app/VirtualScreen.h"
#include "tests/support/ImageFixtures.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace full_screen_test {

// On a real X display SDL loads the system's D-Bus library, which keeps a block past the program's
// end that the leak checker reports. The program's own leaks are still checked by every headless
// run of it; here only the sanitizers' other checks stay on.
std::string LeakCheckOff() {
    const char* inherited = std::getenv("ASAN_OPTIONS");
    return std::string("ASAN_OPTIONS=") + (inherited ? std::string(inherited) + ":" : "") + "detect_leaks=0";
}

using apptest::Deadline;
using apptest::ProgramRun;
using apptest::VirtualScreen;

constexpr int kGameWidth = 1024;
constexpr int kGameHeight = 768;
// The main menu's Play button: its place on the logical screen (the picture gives its size).
constexpr int kPlayX = 25;
constexpr int kPlayY = 443;
const char* const kMenuLine =
    "Start level start ( CBaseBoard constructor )data/levels/main_menu/mainmenu.xml";
const char* const kStoryLine = "data/levels/ep_1/start_cut_scene/start_cut_scene.xml";

std::string ContentFolder() {
    return testsupport::ContentRoot();
}

KPicture ContentPicture(const std::string& name) {
    KPicture picture;
    std::string bytes;
    if (kit::ReadWholeFile(ContentFolder() + "/" + name, bytes))
        kit::DecodeImage(name, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), picture,
                         nullptr);
    return picture;
}

void SavePng(const KPicture& picture, const std::string& name) {
    std::ofstream(testsupport::RunOutputPath(name), std::ios::binary)
        << testsupport::PngBytes(picture, false);
}

// Where the logical screen lies on the real one.
struct Placement {
    double scale;
    int x, y, width, height;

    int ScreenX(double gameX) const { return x + static_cast<int>(std::lround(gameX * scale)); }
    int ScreenY(double gameY) const { return y + static_cast<int>(std::lround(gameY * scale)); }
};

Placement FullScreen(int width, int height) {
    const double scale = std::min(double(width) / kGameWidth, double(height) / kGameHeight);
    const int w = static_cast<int>(kGameWidth * scale), h = static_cast<int>(kGameHeight * scale);
    return {scale, (width - w) / 2, (height - h) / 2, w, h};
}

Placement Windowed(int width, int height) {
    return {1.0, (width - kGameWidth) / 2, (height - kGameHeight) / 2, kGameWidth, kGameHeight};
}

bool Near(uint32_t a, uint32_t b, int tolerance) {
    for (int shift : {0, 8, 16})
        if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > tolerance) return false;
    return true;
}

// How much of the menu's background picture shows where the placement puts it: sample points
// over the whole picture and over its outer ring (what a crop or a shift loses first). The
// panel, the title and the buttons cover the rest.
struct Match {
    double whole = 0, ring = 0;
};

Match BackgroundMatch(const KPicture& shot, const KPicture& background, const Placement& at) {
    int all = 0, hits = 0, ringAll = 0, ringHits = 0;
    constexpr int kStep = 32;
    for (int gy = kStep / 2; gy < kGameHeight; gy += kStep) {
        for (int gx = kStep / 2; gx < kGameWidth; gx += kStep) {
            const int sx = at.ScreenX(gx), sy = at.ScreenY(gy);
            if (sx < 0 || sy < 0 || sx >= shot.width || sy >= shot.height) continue;
            const bool hit = Near(shot.pixels[size_t(sy) * shot.width + sx],
                                  background.pixels[size_t(gy) * background.width + gx], 40);
            ++all;
            hits += hit;
            if (gx < kStep || gy < kStep || gx > kGameWidth - kStep || gy > kGameHeight - kStep) {
                ++ringAll;
                ringHits += hit;
            }
        }
    }
    return {all ? double(hits) / all : 0, ringAll ? double(ringHits) / ringAll : 0};
}

// Pixels outside the picture (two pixels clear of its edge) that are not black.
int LitOutside(const KPicture& shot, const Placement& at) {
    int lit = 0;
    for (int y = 0; y < shot.height; ++y)
        for (int x = 0; x < shot.width; ++x) {
            const bool inside =
                x >= at.x - 2 && x < at.x + at.width + 2 && y >= at.y - 2 && y < at.y + at.height + 2;
            if (!inside && (shot.pixels[size_t(y) * shot.width + x] & 0xFFFFFFu) != 0) ++lit;
        }
    return lit;
}

// A rectangle of the logical screen, sampled every other screen pixel.
struct Region {
    int x, y, width, height;
};

template <typename Visit> void ForEachSample(const Placement& at, const Region& r, Visit visit) {
    for (int y = at.ScreenY(r.y); y < at.ScreenY(r.y + r.height); y += 2)
        for (int x = at.ScreenX(r.x); x < at.ScreenX(r.x + r.width); x += 2)
            visit(x, y);
}

// The mean difference of two shots over a region, per colour channel.
double Difference(const KPicture& a, const KPicture& b, const Placement& at, const Region& r) {
    double sum = 0;
    int n = 0;
    ForEachSample(at, r, [&](int x, int y) {
        const uint32_t p = a.pixels[size_t(y) * a.width + x], q = b.pixels[size_t(y) * b.width + x];
        for (int shift : {0, 8, 16})
            sum += std::abs(int((p >> shift) & 0xFF) - int((q >> shift) & 0xFF));
        n += 3;
    });
    return n ? sum / n : 0;
}

// The share of a region's samples far from the background picture in some channel: text and
// frames drawn over it, not the picture's own shades.
double Covered(const KPicture& shot, const KPicture& background, const Placement& at, const Region& r) {
    int n = 0, far = 0;
    ForEachSample(at, r, [&](int x, int y) {
        const int gx = std::clamp(static_cast<int>((x - at.x) / at.scale), 0, kGameWidth - 1);
        const int gy = std::clamp(static_cast<int>((y - at.y) / at.scale), 0, kGameHeight - 1);
        far += !Near(shot.pixels[size_t(y) * shot.width + x], background.pixels[size_t(gy) * kGameWidth + gx],
                     100);
        ++n;
    });
    return n ? double(far) / n : 0;
}

// How much of the menu's background shows once it has come in: nearly all of it (the panel, the
// title and the buttons cover the rest), and of its outer ring, which a crop or a shift loses
// first, more still.
constexpr double kShownWhole = 0.8;
constexpr double kShownRing = 0.9;

// The menu's button panel, and the middle of the screen where the new-player prompt stands.
constexpr Region kPanel{0, 240, 400, 528};
constexpr Region kMiddle{420, 440, 180, 120};
// Where clicks cut the splash logos short: the hills right of the menu's panel, where a click that
// reaches the menu finds nothing to press.
constexpr int kHillsX = 800;
constexpr int kHillsY = 650;

struct Case {
    const char* name;
    int width, height;
    bool windowed;
};

class RealProgram : public ::testing::TestWithParam<Case> {
protected:
    // Starts the game on the screen in a fresh home; `players` is written as its profiles.xml.
    // Mesa's software renderer draws on the game's own thread: the game draws as many frames as
    // it can, and drawing threads of their own would take the cores of the tests beside it.
    std::unique_ptr<ProgramRun> Start(VirtualScreen& screen, const std::string& players) {
        std::filesystem::remove_all(home.path() + "/data");
        if (!players.empty()) home.write("data/Morvale/Kaldoran/profiles.xml", players);
        if (GetParam().windowed) home.write("data/Morvale/Kaldoran/settings.xml", "<root IsWindowed=\"1\"/>");
        return std::make_unique<ProgramRun>(
            std::vector<std::string>{KALDORAN_PROGRAM},
            apptest::ProgramEnvironment(
                {"DISPLAY=" + screen.Name(), "SDL_AUDIODRIVER=dummy", "KALDORAN_LOG=all", LeakCheckOff(),
                 "LP_NUM_THREADS=0", "HOME=" + home.path(), "XDG_DATA_HOME=" + home.path() + "/data",
                 "XDG_CACHE_HOME=" + home.path() + "/cache", "XDG_RUNTIME_DIR=" + home.path()}));
    }

    // Clicks through the splash logos as a player would, each click cutting a logo's hold short,
    // until the main menu comes up: the whole run is seconds shorter.
    bool PastTheLogos(VirtualScreen& screen, ProgramRun& game) {
        const Placement at = At();
        while (!game.HasLine(kMenuLine) && !deadline.Passed() && game.ReadFor(200, deadline))
            screen.Click(at.ScreenX(kHillsX), at.ScreenY(kHillsY));
        return game.WaitForLine(kMenuLine, deadline);
    }

    // Takes shots until one satisfies `done` (given it and the shot before), the game's output
    // ends or the deadline passes; the last shot is saved under `step` in any case.
    template <typename Done>
    bool ShotUntil(VirtualScreen& screen, ProgramRun& game, const char* step, KPicture& shot, Done done) {
        KPicture previous;
        bool reached = false;
        while (!reached && !deadline.Passed() && !game.OutputEnded()) {
            game.ReadFor(150, deadline);
            if (!screen.Grab(shot)) break;
            reached = !previous.pixels.empty() && done(shot, previous);
            previous = shot;
        }
        if (!shot.pixels.empty()) SavePng(shot, ShotName(step));
        return reached;
    }

    // The menu as a player sees it once it has come in: the background faded in where it belongs
    // (`wholeShown` of it; a dialog over the menu dims all but its edges), its edges on screen,
    // and the buttons lit and still from one shot to the next. The title and the embers never
    // stop moving, so the background is not asked to stand still; and a loaded machine may show
    // one frame for seconds, so two equal shots do not tell that a fade is over.
    bool MenuSettled(VirtualScreen& screen, ProgramRun& game, const KPicture& background, KPicture& shot,
                     const char* step = "menu", double wholeShown = kShownWhole) {
        const Placement at = At();
        return ShotUntil(screen, game, step, shot, [&](const KPicture& now, const KPicture& before) {
            const Match match = BackgroundMatch(now, background, at);
            return match.whole > wholeShown && match.ring > kShownRing &&
                   Difference(now, before, at, kPanel) < 0.5 && Difference(now, Black(), at, kPanel) > 10;
        });
    }

    const KPicture& Black() {
        if (black.pixels.empty()) {
            black.width = GetParam().width;
            black.height = GetParam().height;
            black.pixels.assign(size_t(black.width) * black.height, 0xFF000000u);
        }
        return black;
    }

    Placement At() const {
        return GetParam().windowed ? Windowed(GetParam().width, GetParam().height)
                                   : FullScreen(GetParam().width, GetParam().height);
    }

    std::string ShotName(const char* step) const {
        return std::string("kaldoran-x-") + GetParam().name + "-" + step + ".png";
    }

    testsupport::TempDir home;
    KPicture black;
    Deadline deadline{std::chrono::seconds(testsupport::kSanitized ? 240 : 120)};
};

// A player who has chosen a difficulty: Play leads straight into the story, so a click that
// lands on Play shows in the log. Near the button's left edge, so that a pointer mapped a few
// pixels off misses it.
TEST_P(RealProgram, TheWholeMenuShowsScaledAndCentredAndAClickOnPlayLandsOnIt) {
    VirtualScreen screen(GetParam().width, GetParam().height);
    if (!screen.Ready()) GTEST_SKIP() << screen.Problem();
    const KPicture background = ContentPicture("images/main_menu/background.jpg");
    const KPicture button = ContentPicture("images/interface/main_menu/button.png");
    ASSERT_EQ(background.width, kGameWidth);
    ASSERT_GT(button.height, 20);

    auto game = Start(screen, "<root active_user_name=\"65 110 110 \" custom_cursor_enabled=\"1\">"
                              "<user active_level=\"\" difficulty=\"casual\" name=\"65 110 110 \"/></root>");
    ASSERT_TRUE(game->Started());
    ASSERT_TRUE(PastTheLogos(screen, *game)) << game->Output();
    const Placement at = At();
    KPicture shot;
    const bool settled = MenuSettled(screen, *game, background, shot);
    const Match match = BackgroundMatch(shot, background, at);
    std::printf("background shown: %.3f of the picture, %.3f of its edges; middle covered %.3f\n",
                match.whole, match.ring, Covered(shot, background, at, kMiddle));
    EXPECT_GT(match.whole, kShownWhole) << "the background shows where the whole picture should be";
    EXPECT_GT(match.ring, kShownRing) << "the picture's edges are on screen, none cut off";
    ASSERT_TRUE(settled) << "the menu never came in whole, its buttons lit and still";

    EXPECT_EQ(LitOutside(shot, at), 0) << "black bars around the picture";
    EXPECT_LT(Covered(shot, background, at, kMiddle), 0.01) << "no dialog over the menu";

    screen.Click(at.ScreenX(kPlayX + 10), at.ScreenY(kPlayY + button.height / 2.0));
    EXPECT_TRUE(game->WaitForLine(kStoryLine, deadline)) << "Play was not hit\n" << game->Output();
    game->Signal(SIGTERM);
    ASSERT_TRUE(game->WaitForExit(deadline));
    EXPECT_EQ(game->ExitStatus(), 0) << game->Output();
}

// A player who lets the logos run out and then clicks Play once: that very first click of the
// game's life starts the story. Before it the pointer rests on Play until the button lights up, so
// the game has seen the pointer arrive, as a player sees it before clicking.
TEST_P(RealProgram, TheFirstClickOfTheGameOnPlayCounts) {
    VirtualScreen screen(GetParam().width, GetParam().height);
    if (!screen.Ready()) GTEST_SKIP() << screen.Problem();
    const KPicture background = ContentPicture("images/main_menu/background.jpg");
    const KPicture button = ContentPicture("images/interface/main_menu/button.png");
    ASSERT_GT(button.height, 20);
    const Placement at = At();
    auto game = Start(screen, "<root active_user_name=\"65 110 110 \" custom_cursor_enabled=\"1\">"
                              "<user active_level=\"\" difficulty=\"casual\" name=\"65 110 110 \"/></root>");
    ASSERT_TRUE(game->Started());
    ASSERT_TRUE(game->WaitForLine(kMenuLine, deadline)) << game->Output();
    KPicture unlit;
    ASSERT_TRUE(MenuSettled(screen, *game, background, unlit, "menu-untouched"));

    const Region play{kPlayX, kPlayY, button.width, button.height};
    const int x = at.ScreenX(kPlayX + 10), y = at.ScreenY(kPlayY + button.height / 2.0);
    screen.MoveTo(x, y);
    KPicture lit;
    ASSERT_TRUE(ShotUntil(screen, *game, "play-lit", lit, [&](const KPicture& now, const KPicture& before) {
        return Difference(now, unlit, at, play) > 1 && Difference(now, before, at, play) < 0.5;
    })) << "Play did not light up under the pointer";
    screen.Click(x, y);
    EXPECT_TRUE(game->WaitForLine(kStoryLine, deadline)) << "the first click on Play was lost\n"
                                                         << game->Output();
    game->Signal(SIGTERM);
    ASSERT_TRUE(game->WaitForExit(deadline));
    EXPECT_EQ(game->ExitStatus(), 0) << game->Output();
}

// A first start (no player yet): after a click on Play's place the new-player prompt is up, and
// the name typed into it becomes the saved player.
TEST_P(RealProgram, AClickOnPlaysPlaceOpensTheNewPlayerPromptWhichTakesTheName) {
    VirtualScreen screen(GetParam().width, GetParam().height);
    if (!screen.Ready()) GTEST_SKIP() << screen.Problem();
    const KPicture button = ContentPicture("images/interface/main_menu/button.png");
    const Placement at = At();
    const KPicture background = ContentPicture("images/main_menu/background.jpg");
    auto game = Start(screen, "");
    ASSERT_TRUE(game->Started());
    ASSERT_TRUE(PastTheLogos(screen, *game)) << game->Output();
    KPicture shot;
    // Without a player the prompt may open by itself as the menu comes in.
    ASSERT_TRUE(MenuSettled(screen, *game, background, shot, "menu", 0.0));
    screen.Click(at.ScreenX(kPlayX + 10), at.ScreenY(kPlayY + button.height / 2.0));

    // The prompt stands in the middle of the menu, faded in and still, the menu's edges around it.
    ASSERT_TRUE(ShotUntil(screen, *game, "prompt", shot, [&](const KPicture& now, const KPicture& before) {
        return Covered(now, background, at, kMiddle) > 0.03 && Difference(now, before, at, kMiddle) < 0.5 &&
               BackgroundMatch(now, background, at).ring > kShownRing;
    }));
    EXPECT_EQ(LitOutside(shot, at), 0);
    EXPECT_GT(BackgroundMatch(shot, background, at).ring, kShownRing);
    std::printf("middle covered by the prompt: %.3f\n", Covered(shot, background, at, kMiddle));

    // The name typed replaces the one offered; the player is saved as soon as the prompt closes.
    for (const char* key : {"z", "e", "d", "Return"})
        screen.Key(key);
    const std::string players = home.path() + "/data/Morvale/Kaldoran/profiles.xml";
    const std::string zed = "name=\"122 101 100 \"";
    std::string saved;
    while (saved.find(zed) == std::string::npos && !deadline.Passed() && game->ReadFor(150, deadline))
        kit::ReadWholeFile(players, saved);
    EXPECT_NE(saved.find(zed), std::string::npos) << saved;
    game->Signal(SIGTERM);
    ASSERT_TRUE(game->WaitForExit(deadline));
    EXPECT_EQ(game->ExitStatus(), 0) << game->Output();
}

INSTANTIATE_TEST_SUITE_P(Screens, RealProgram,
                         ::testing::Values(Case{"fullscreen-1280x1024", 1280, 1024, false},
                                           Case{"fullscreen-1920x1080", 1920, 1080, false},
                                           Case{"windowed-1280x1024", 1280, 1024, true}),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             std::string name = info.param.name;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

} // namespace full_screen_test
