// The game's start-up and level switch on the demo content, headless.
//
// StartUp: the application's construction and start-up (start-up data, fonts, cursor images,
// profiles), the particle library and the first level up to its first drawn frame; against the
// bare libraries reading the same files: TinyXML for the XML files, libpng for the PNG images
// (every image of the fonts, cursors, HUD, item icons and particle textures, so a few more than
// the game reads) and libjpeg for the splash screens' logos, one after the other. The game decodes
// the item icons side by side on the machine's other cores: its figure is the time a player waits.
//
// LevelSwitch: from the main menu to a demo level and back, each built, updated once and drawn
// once; against TinyXML reading each level file as often as the switch does (its type, its
// sounds, the board's own read), a look on disk for each of the companion images that the game
// looks for beside an object's image, and SDL drawing the same frame: the objects' images where
// they lie, the menu button and the cursor, and the black overlay the level fades in from; and,
// as every level change saves the players, the same save of a players file printed by TinyXML:
// nothing written when the file already holds those bytes, as after the first switch; otherwise
// the old file kept as a backup, the new one written beside it, synced and renamed over.
#include "BenchData.h"
#include "BenchDecode.h"
#include "BenchImages.h"
#include "BenchMemory.h"

#include "framework/DataRoot.h"
#include "framework/PathUtil.h"
#include "framework/StringUtil.h"
#include "game/GameApp.h"
#include "game/StartupData.h"
#include "kit/KFile.h"
#include "kit/KGraphic.h"
#include "kit/KProgramFolder.h"
#include "kit/KWindow.h"
#include "media/AppMediaServices.h"
#include "media/EmberImage.h"
#include "scene/GameEntry.h"
#include "scenes/shell/GameSceneServices.h"
#include "scene/particles/MP_Device_WRAP.h"

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <tinyxml.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct DemoObject {
    const char* image;
    int x, y;
};

const DemoObject kMenuObjects[] = {{"logos/logo_1.jpg", 0, 0},
                                   {"images/interface/main_menu/button.png", 380, 300},
                                   {"images/interface/main_menu/button.png", 380, 380},
                                   {"images/interface/main_menu/button.png", 380, 460}};
const DemoObject kDemoObjects[] = {{"logos/logo_2.jpg", 0, 0},
                                   {"images/interface/items_icons/amphora.png", 200, 400},
                                   {"images/interface/items_icons/key.png", 500, 420},
                                   {"images/interface/items_icons/rope.png", 700, 380},
                                   {"images/interface/hud/hud_back_walk_board_items_panel.png", 0, 660}};
const char* const kMenuLevel = "data/levels/bench_menu/mainmenu.xml";
const char* const kDemoLevel = "data/levels/bench_demo/demo.xml";

std::string ObjectList(const DemoObject* objects, size_t count) {
    std::string xml = "<objects>";
    for (size_t i = 0; i < count; ++i)
        xml += std::string("<Object image=\"") + objects[i].image + "\" pos=\"" +
               std::to_string(objects[i].x) + " " + std::to_string(objects[i].y) + "\"/>";
    return xml + "</objects>";
}

void Write(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// Links every entry of `from` into `to` except `keepReal`, which becomes a real folder.
void LinkEntries(const fs::path& from, const fs::path& to, const std::string& keepReal) {
    fs::create_directories(to);
    for (const auto& entry : fs::directory_iterator(from))
        if (entry.path().filename() != keepReal)
            fs::create_symlink(entry.path(), to / entry.path().filename());
}

// The demo content as the program finds it, with a main menu and one demo level of background
// objects added, and per-user folders of its own.
struct DemoTree {
    DemoTree() {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        if (!bench::TheGameData().found()) {
            problem = bench::TheGameData().problem;
            return;
        }
        const fs::path content = bench::TheGameData().root;
        // Real folders down to the levels folder, links below, so that the bench's own level files
        // never land in the checked-in content through a link. A tree that cannot be laid out is
        // reported by the benchmarks, not thrown out of them.
        try {
            LinkEntries(content, root.path, "data");
            LinkEntries(content / "data", root.path / "data", "levels");
            LinkEntries(content / "data/levels", root.path / "data/levels", "");
        } catch (const fs::filesystem_error& e) {
            problem = std::string("the demo tree could not be laid out: ") + e.what();
            return;
        }
        Write(root.path / kMenuLevel,
              "<level level_type=\"main_menu\" background=\"data/levels/bench_menu/objects.xml\"/>");
        Write(root.path / "data/levels/bench_menu/objects.xml",
              ObjectList(kMenuObjects, std::size(kMenuObjects)));
        Write(root.path / kDemoLevel,
              "<level level_type=\"walking\" background=\"data/levels/bench_demo/objects.xml\"/>");
        Write(root.path / "data/levels/bench_demo/objects.xml",
              ObjectList(kDemoObjects, std::size(kDemoObjects)));
    }
    // The tree stays for the whole run; the data root, the user's folders and the installed
    // services are process-wide and other benchmarks set their own, so each run of a benchmark
    // sets them again. False (and the benchmark skipped, told why) when the tree could not be made.
    bool Use(benchmark::State& state) const {
        if (!problem.empty()) {
            state.SkipWithError(problem.c_str());
            return false;
        }
        setenv("XDG_DATA_HOME", (user.path / "data").c_str(), 1);
        setenv("XDG_CACHE_HOME", (user.path / "cache").c_str(), 1);
        setenv("XDG_RUNTIME_DIR", user.path.c_str(), 1);
        Ember::ResetFolderCachesForTesting();
        Ember::InstallAppMedia();
        Ember::InstallGameSceneServices();
        kit::SetDataRoot(root.path.string());
        return true;
    }

    std::string problem;

    bench::BenchDir root;
    bench::BenchDir user;
};

DemoTree& TheTree() {
    static DemoTree tree;
    return tree;
}

// A started game: start-up, particles and its first level.
struct StartedGame {
    explicit StartedGame(const char* firstLevel) {
        Ember::ResetStartupData();
        app = std::make_unique<Ember::CGameApp>();
        ok = app->Init();
        device = std::make_unique<MP_Device_WRAP>(app->GetWidth(), app->GetHeight(), app.get());
        if (!ok) return;
        Ember::StartParticles(app->GetWidth(), app->GetHeight());
        app->ChangeLevel(firstLevel);
        Frame();
    }
    ~StartedGame() {
        if (ok) app->ReleaseGameResources();
        app.reset();
        device.reset();
    }
    void Frame() {
        app->UpdateApp();
        app->DrawApp(*app->GetGraphics());
        SDL_RenderFlush(app->GetWindow()->renderer());
        app->DeleteQueuedWidgets();
    }

    std::unique_ptr<Ember::CGameApp> app;
    std::unique_ptr<MP_Device_WRAP> device;
    bool ok = false;
};

void StartUp_Engine(benchmark::State& state) {
    if (!TheTree().Use(state)) return;
    for (auto _ : state) {
        auto game = std::make_unique<StartedGame>(Ember::GetFirstLevel());
        if (!game->ok) {
            state.SkipWithError("start-up failed");
            break;
        }
        state.PauseTiming();
        game.reset();
        // Each start begins as a new process does: nothing known of the data tree's folders.
        kit::InvalidateDirectoryCache();
        state.ResumeTiming();
    }
}

std::vector<fs::path> FilesIn(const fs::path& folder, const std::string& extension) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().extension() == extension) files.push_back(entry.path());
    return files;
}

void StartUp_Raw(benchmark::State& state) {
    if (!TheTree().Use(state)) return;
    const fs::path root = TheTree().root.path;
    std::vector<fs::path> xml = {root / "data/game_settings.xml", root / "data/items_descs.xml"};
    for (int episode = 1; episode <= 7; ++episode)
        xml.push_back(root / ("images/ep_" + std::to_string(episode) + "/images_list.xml"));
    std::vector<fs::path> texts = FilesIn(root / "fonts", ".txt");
    texts.push_back(root / "data/gametexts.txt");
    std::vector<fs::path> images = FilesIn(root / "fonts", ".png");
    for (const char* folder :
         {"images/interface/cursors", "images/interface/hud", "images/interface/items_icons"})
        for (const fs::path& png : FilesIn(root / folder, ".png"))
            images.push_back(png);
    images.push_back(root / "images/no_image.png");
    // The splash screens board, the first board, reads its logos; the particle library its
    // textures.
    for (const fs::path& png : FilesIn(root / "particles/textures", ".png"))
        images.push_back(png);
    std::vector<fs::path> jpegs = FilesIn(root / "logos", ".jpg");

    for (auto _ : state) {
        for (const fs::path& path : xml) {
            TiXmlDocument document;
            benchmark::DoNotOptimize(document.LoadFile(path.c_str()));
        }
        for (const fs::path& path : texts) {
            std::string bytes;
            kit::ReadWholeFile(path.string(), bytes);
            benchmark::DoNotOptimize(bytes.data());
        }
        for (const fs::path& path : images) {
            std::string bytes;
            kit::ReadWholeFile(path.string(), bytes);
            std::vector<uint32_t> pixels = bench::DecodePngRaw(bytes);
            benchmark::DoNotOptimize(pixels.data());
        }
        for (const fs::path& path : jpegs) {
            std::string bytes;
            kit::ReadWholeFile(path.string(), bytes);
            std::vector<uint32_t> pixels = bench::DecodeJpegRaw(bytes);
            benchmark::DoNotOptimize(pixels.data());
        }
    }
}

// Ten levels of the demo tree, shell boards and scenes, for the memory counters of a chain of
// level switches.
const char* const kChain[] = {"data/levels/main_menu/mainmenu.xml",
                              "data/levels/demo/courtyard/courtyard.xml",
                              "data/levels/demo/gatehouse/gatehouse.xml",
                              "data/levels/demo/storeroom/storeroom.xml",
                              "data/levels/ep_1/start_cut_scene/start_cut_scene.xml",
                              "data/levels/load_screen/load_screen.xml",
                              "data/levels/episode_load_screen/episode_load_screen.xml",
                              "data/levels/splash_screens/splash_screens.xml",
                              kMenuLevel,
                              kDemoLevel};

// The chain walked twice, a few frames on each level: the peak resident memory over both passes,
// the pixel bytes the textures hold at the end, and how much more is resident after the second
// pass than after the first (a leak, or a cache that never lets go, shows there).
void ReportChainMemory(benchmark::State& state, StartedGame& game) {
    bench::ResetPeakResident();
    size_t afterFirstPass = 0;
    for (int pass = 0; pass < 2; ++pass) {
        for (const char* level : kChain) {
            game.app->ChangeLevel(level);
            for (int frame = 0; frame < 5; ++frame)
                game.Frame();
        }
        if (pass == 0) afterFirstPass = bench::ResidentBytes();
    }
    const size_t afterSecondPass = bench::ResidentBytes();
    bench::ReportMemory(state, bench::PeakResidentBytes(), game.app->GetWindow()->textureBytes());
    state.counters["chain_growth_MB"] =
        bench::Megabytes(afterSecondPass) - bench::Megabytes(afterFirstPass);
    game.app->ChangeLevel(kMenuLevel);
    game.Frame();
}

void LevelSwitch_Engine(benchmark::State& state) {
    if (!TheTree().Use(state)) return;
    StartedGame game(kMenuLevel);
    if (!game.ok) {
        state.SkipWithError("start-up failed");
        return;
    }
    ReportChainMemory(state, game);
    for (auto _ : state) {
        game.app->ChangeLevel(kDemoLevel);
        game.Frame();
        game.app->ChangeLevel(kMenuLevel);
        game.Frame();
    }
}

struct RawLevel {
    fs::path file;
    std::vector<std::pair<SDL_Texture*, SDL_Rect>> copies;
    std::vector<std::string> companions;
};

// The images the game looks for beside each object's image, under the names it tries.
std::vector<std::string> CompanionFiles(const fs::path& root, const DemoObject* objects, size_t count) {
    std::vector<std::string> files;
    for (size_t i = 0; i < count; ++i) {
        const fs::path image(objects[i].image);
        const fs::path base = root / image.parent_path() / image.stem();
        for (const char* suffix : {"_opened", "_over", "_colide"})
            for (const char* extension : {".jpg", ".png", ".tga", ".bmp", ".jpf", ".jp2", ".j2k"})
                files.push_back(base.string() + suffix + extension);
    }
    return files;
}

// Written to a temporary file, synced, renamed over the file, and the folder synced.
void DurableWrite(const std::string& path, const std::string& bytes) {
    const std::string temporary = path + ".new";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return;
    benchmark::DoNotOptimize(::write(fd, bytes.data(), bytes.size()));
    ::fsync(fd);
    ::close(fd);
    ::rename(temporary.c_str(), path.c_str());
    const int folder = ::open(fs::path(path).parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
}

void SavePlayersRaw(const std::string& path) {
    TiXmlDocument document;
    auto* root = new TiXmlElement("root");
    root->SetAttribute("custom_cursor_enabled", 1);
    document.LinkEndChild(root);
    TiXmlPrinter printer;
    document.Accept(&printer);
    std::string old;
    const bool there = kit::ReadWholeFile(path, old);
    // A file that already holds these bytes is left as it is, as the game does.
    if (there && old == printer.CStr()) return;
    if (there) DurableWrite(path + ".bak", old);
    DurableWrite(path, printer.CStr());
}

void LevelSwitch_Raw(benchmark::State& state) {
    if (!TheTree().Use(state)) return;
    // The same window and the same textures as the engine's; made before timing starts.
    StartedGame game(kMenuLevel);
    if (!game.ok) {
        state.SkipWithError("start-up failed");
        return;
    }
    SDL_Renderer* renderer = game.app->GetWindow()->renderer();
    auto level = [&](const char* file, const DemoObject* objects, size_t count) {
        RawLevel raw{TheTree().root.path / file, {}, CompanionFiles(TheTree().root.path, objects, count)};
        for (size_t i = 0; i < count; ++i) {
            Ember::EmberImage* image = game.app->GetImage(objects[i].image, false, true);
            if (image == nullptr) continue;
            raw.copies.push_back(
                {image->GetTexture()->texture(),
                 SDL_Rect{objects[i].x, objects[i].y, image->GetWidth(), image->GetHeight()}});
        }
        for (const auto& [path, x, y] : {std::tuple{"images/interface/hud/button_to_menu", 0, 595},
                                         std::tuple{"images/interface/cursors/pointer", 0, 0}}) {
            Ember::EmberImage* image = game.app->GetImage(path, false, false);
            if (image != nullptr)
                raw.copies.push_back(
                    {image->GetTexture()->texture(), SDL_Rect{x, y, image->GetWidth(), image->GetHeight()}});
        }
        return raw;
    };
    const RawLevel levels[] = {level(kDemoLevel, kDemoObjects, std::size(kDemoObjects)),
                               level(kMenuLevel, kMenuObjects, std::size(kMenuObjects))};
    const std::string players = (TheTree().user.path / "raw-players.xml").string();
    for (auto _ : state) {
        for (const RawLevel& raw : levels) {
            for (int read = 0; read < 3; ++read) {
                TiXmlDocument document;
                benchmark::DoNotOptimize(document.LoadFile(raw.file.c_str()));
            }
            for (const std::string& companion : raw.companions) {
                struct stat info;
                benchmark::DoNotOptimize(stat(companion.c_str(), &info));
            }
            SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
            SDL_RenderClear(renderer);
            for (const auto& [texture, rect] : raw.copies) {
                SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
                SDL_RenderCopy(renderer, texture, nullptr, &rect);
            }
            SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(renderer, 0, 0, 0, 253);
            SDL_RenderFillRect(renderer, nullptr);
            SDL_RenderFlush(renderer);
            SavePlayersRaw(players);
        }
    }
}

} // namespace

BENCHMARK(StartUp_Engine)->Unit(benchmark::kMillisecond);
BENCHMARK(StartUp_Raw)->Unit(benchmark::kMillisecond);
BENCHMARK(LevelSwitch_Engine)->Unit(benchmark::kMillisecond);
BENCHMARK(LevelSwitch_Raw)->Unit(benchmark::kMillisecond);
