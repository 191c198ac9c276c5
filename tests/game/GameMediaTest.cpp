// The game shell's media helpers: the pixel operations, the game's image cache with its hit masks
// and description files, the hint recharge frames, the screen fader's steps, the emitter pool and
// the checks on outside input of the survey link and the level picker.
#include "framework/Graphics.h"
#include "game/EmitterPool.h"
#include "game/GameGlobals.h"
#include "game/GameImageCache.h"
#include "game/ImagePixels.h"
#include "game/SceneServices.h"
#include "game/ScreenFader.h"
#include "game/SystemShell.h"
#include "kit/KFile.h"
#include "kit/KTextEncoding.h"
#include "kit/KWindow.h"
#include "media/EmberImage.h"
#include "tests/game/GameTestSupport.h"
#include "tests/support/ImageFixtures.h"
#include "tests/support/ReadBack.h"

#include <gmock/gmock.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>

using gametest::WriteFile;
using ::testing::ElementsAre;

namespace game_media_test {

std::unique_ptr<Ember::EmberImage> Image(int width, int height, uint32_t argb) {
    auto image = std::make_unique<Ember::EmberImage>();
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * height, argb);
    image->SetPixels(pixels.data(), width, height);
    return image;
}

uint32_t Pixel(Ember::EmberImage& image, int x, int y) {
    return image.GetPixels()[static_cast<size_t>(y) * image.GetWidth() + x];
}

TEST(ImagePixelsTest, PixelAlphaChangesOnlyInsideTheImage) {
    auto image = Image(3, 2, 0x80112233u);
    Ember::SetPixelAlpha(image.get(), 2, 1, 0x1FF);
    Ember::SetPixelAlpha(image.get(), 3, 0, 0);
    Ember::SetPixelAlpha(image.get(), -1, 0, 0);
    Ember::SetPixelAlpha(nullptr, 0, 0, 0);
    EXPECT_EQ(Pixel(*image, 2, 1), 0xFF112233u);
    EXPECT_EQ(Pixel(*image, 0, 0), 0x80112233u);
    EXPECT_TRUE(image->ArePixelsChanged());
}

TEST(ImagePixelsTest, FillMakesEveryPixelTheColourAlsoOfABlankImage) {
    Ember::EmberImage blank;
    blank.SetSize(2, 2);
    Ember::FillImage(&blank, 255, 1, 2, 3);
    ASSERT_NE(blank.GetPixels(), nullptr);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(blank.GetPixels()[i], 0xFF010203u);
}

TEST(ImagePixelsTest, GreyOfTheSourceBecomesTheAlphaOnlyForTheSameSize) {
    auto target = Image(2, 1, 0xFF445566u);
    auto source = Image(2, 1, 0x00102030u); // (16 + 32 + 48) / 3 = 32
    auto other = Image(1, 1, 0xFFFFFFFFu);
    Ember::CopyGreyToAlpha(target.get(), source.get());
    EXPECT_EQ(Pixel(*target, 1, 0), 0x20445566u);
    Ember::CopyGreyToAlpha(target.get(), other.get());
    EXPECT_EQ(Pixel(*target, 1, 0), 0x20445566u);
}

TEST(ImagePixelsTest, TheSectorCutKeepsThePieAroundTheCentre) {
    // Seen from the centre (2, 2), rotated by 90: up is 180, right 270, down 0/360, left 90.
    struct Case {
        int x, y;
        bool kept;
    };
    auto image = Image(5, 5, 0xFFFFFFFFu);
    Ember::CutImageToSector(image.get(), 0.0f, 180.0f, 90.0f);
    for (const Case& c : {Case{2, 0, true}, Case{0, 2, true}, Case{4, 2, false}, Case{3, 4, false}}) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        EXPECT_EQ(Pixel(*image, c.x, c.y) >> 24, c.kept ? 0xFFu : 0u);
        EXPECT_EQ(Pixel(*image, c.x, c.y) & 0xFFFFFFu, 0xFFFFFFu) << "colours stay";
    }
}

TEST(ImagePixelsTest, TheHitMaskTakesPixelsAboveTheThreshold) {
    auto image = Image(4, 1, 0x00000000u);
    image->GetPixels()[1] = 0x0F000000u;
    image->GetPixels()[2] = 0x10000000u;
    image->GetPixels()[3] = 0x64FFFFFFu; // alpha 100
    Ember::HitMask mask;
    Ember::gHitMaskThreshold = 0x0F000000u;
    Ember::BuildHitMask(image.get(), mask);
    EXPECT_THAT(mask.bytes, ElementsAre(0, 0, 1, 1));
    Ember::gHitMaskThreshold = 0x9F000000u;
    Ember::BuildHitMask(image.get(), mask);
    EXPECT_THAT(mask.bytes, ElementsAre(0, 0, 0, 0));
    Ember::gHitMaskThreshold = 0x0F000000u;
    EXPECT_EQ(mask.width, 4);
    EXPECT_FALSE(image->ArePixelsChanged() && image->GetPixels() == nullptr);
}

class GameImageCacheTest : public ::testing::Test {
protected:
    GameImageCacheTest() { kit::SetDataRoot(root.path()); }
    ~GameImageCacheTest() override { kit::SetDataRoot(savedRoot); }
    void Png(const std::string& path, const KPicture& picture) {
        WriteFile(root.path() + "/" + path, testsupport::PngBytes(picture));
    }

    testsupport::TempDir root;
    std::string savedRoot = kit::GetDataRoot();
    Ember::CGameImageCache cache;
};

TEST_F(GameImageCacheTest, KeysIgnoreTheExtensionAndTheSeparator) {
    EXPECT_EQ(Ember::CGameImageCache::MakeKey("images/a/b.png"), "images\\a\\b");
    Png("images/a/b.png", testsupport::SolidPicture(2, 2, 0xFFFF0000u));
    Ember::EmberImage* first = cache.GetImage("images/a/b.png", false, true);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(cache.GetImage("images/a/b", false, true), first);
    EXPECT_EQ(cache.GetImage("images\\a\\b", false, true), first);
    EXPECT_EQ(cache.GetCount(), 1u);
}

TEST_F(GameImageCacheTest, AMissingImageIsTriedAgainAndTheFallbackIsNeverCached) {
    Png("images/no_image.png", testsupport::SolidPicture(1, 1, 0xFF00FF00u));
    // The folder made long ago, as a shipped one is.
    std::filesystem::last_write_time(root.file("images"),
                                     std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
    cache.LoadFallbackImage();
    EXPECT_EQ(cache.GetImage("images/late", false, false), nullptr);
    EXPECT_EQ(cache.GetImage("images/late", true, false), cache.GetFallbackImage());
    EXPECT_EQ(cache.GetHitMask("images\\late"), nullptr);
    // Put in place by another program while the game runs, then asked for again.
    std::ofstream(root.file("images/late.png"), std::ios::binary)
        << testsupport::PngBytes(testsupport::SolidPicture(1, 1, 0xFF0000FFu));
    Ember::EmberImage* late = cache.GetImage("images/late", false, false);
    ASSERT_NE(late, nullptr);
    EXPECT_NE(late, cache.GetFallbackImage());
    EXPECT_NE(cache.GetHitMask("images\\late"), nullptr);
    // A path that climbs out of the data tree is refused.
    EXPECT_EQ(cache.GetImage("../outside", false, false), nullptr);
}

TEST_F(GameImageCacheTest, PicturesDecodedAheadAreTheOnesTheCacheLoadsAndNothingElse) {
    Png("images/a.png", testsupport::SolidPicture(3, 2, 0xFFFF0000u));
    Png("images/b.png", testsupport::SolidPicture(4, 5, 0xFF00FF00u));
    WriteFile(root.path() + "/outside.png",
              testsupport::PngBytes(testsupport::SolidPicture(1, 1, 0xFFFFFFFFu)));
    ASSERT_NE(cache.GetImage("images/a", false, false), nullptr);
    {
        // Cached, missing and refused paths are not read.
        const kit::DecodeAheadHold hold =
            cache.DecodeAhead({"images/a", "images/b.png", "images/missing", root.path() + "/outside"});
        EXPECT_LE(kit::DecodedAheadWaiting(), 1u);
        Ember::EmberImage* b = cache.GetImage("images\\b", false, false);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->GetWidth(), 4);
        EXPECT_EQ(b->GetHeight(), 5);
        EXPECT_EQ(kit::DecodedAheadWaiting(), 0u);
    }
}

TEST_F(GameImageCacheTest, AMissIsRememberedOnlyWhileADecodeAheadHoldLasts) {
    Png("images/a.png", testsupport::SolidPicture(3, 2, 0xFFFF0000u));
    const std::string late = testsupport::PngBytes(testsupport::SolidPicture(1, 1, 0xFF0000FFu));
    {
        const kit::DecodeAheadHold hold = cache.DecodeAhead({"images/a", "images/late"});
        ASSERT_NE(cache.GetImage("images/a", false, false), nullptr);
        EXPECT_EQ(cache.GetImage("images/late", false, false), nullptr);
        std::ofstream(root.file("images/late.png"), std::ios::binary) << late;
        EXPECT_EQ(cache.GetImage("images/late", false, false), nullptr) << "the hold trusts its misses";
    }
    EXPECT_NE(cache.GetImage("images/late", false, false), nullptr);
}

TEST_F(GameImageCacheTest, MasksFollowTheAlphaOfPngAndAreSolidForJpegAndWithoutTheSwitch) {
    // A 3 × 3 picture whose border is transparent and whose centre has alpha 100.
    const KPicture bordered = testsupport::MakePicture(
        3, 3, [](int x, int y) { return x == 1 && y == 1 ? 0x64FFFFFFu : 0x00FFFFFFu; });
    Png("images/bordered.png", bordered);
    Png("images/chest/chest_lid_closed.png", bordered);
    Png("images/unmasked.png", bordered);
    WriteFile(root.path() + "/images/photo.jpg",
              testsupport::JpegBytes(testsupport::SolidPicture(3, 3, 0xFF808080u)));
    cache.GetImage("images/bordered", false, true);
    cache.GetImage("images/chest/chest_lid_closed", false, true);
    cache.GetImage("images/unmasked", false, false);
    cache.GetImage("images/photo", false, true);

    // What a click hits, row by row, one step past each edge included.
    auto hits = [&](const char* key) {
        std::string out;
        const Ember::HitMask* mask = cache.GetHitMask(key);
        for (int y = -1; y <= 3; ++y)
            for (int x = -1; x <= 3; ++x)
                out += mask != nullptr && mask->Hits(x, y) ? '#' : '.';
        return out;
    };
    const std::string centreOnly = "....."
                                   "....."
                                   "..#.."
                                   "....."
                                   ".....";
    const std::string whole = "....."
                              ".###."
                              ".###."
                              ".###."
                              ".....";
    EXPECT_EQ(hits("images\\bordered"), centreOnly);
    EXPECT_EQ(hits("images\\chest\\chest_lid_closed"), std::string(25, '.'));
    EXPECT_EQ(hits("images\\unmasked"), whole);
    EXPECT_EQ(hits("images\\photo"), whole);
    // A picture solid everywhere holds no byte per pixel: a full-screen one would hold most of a
    // megabyte of ones.
    EXPECT_TRUE(cache.GetHitMask("images\\photo")->bytes.empty());
}

TEST_F(GameImageCacheTest, TheDescriptionFileGivesCellsDelayAndAlphaFromAnotherImage) {
    Png("images/sheet.png", testsupport::SolidPicture(2, 2, 0xFF112233u));
    Png("images/sheet_alpha.png", testsupport::SolidPicture(2, 2, 0xFF303030u));
    WriteFile(root.path() + "/images/sheet.xml",
              R"(<image cols="4" rows="2x" frame_delay="0.125" alpha_from="images/sheet_alpha"/>)");
    Png("images/broken.png", testsupport::SolidPicture(1, 1, 0xFFFFFFFFu));
    WriteFile(root.path() + "/images/broken.xml", "<image cols=");

    Ember::EmberImage* sheet = cache.GetImage("images/sheet.png", false, true);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->GetCols(), 4);
    EXPECT_EQ(sheet->GetRows(), 2);
    EXPECT_FLOAT_EQ(sheet->GetAnimInfo().frameDelay, 0.125f);
    EXPECT_EQ(sheet->GetPixels()[0], 0x30112233u);
    // The alpha image was fetched through the cache, with a mask.
    EXPECT_NE(cache.GetHitMask("images\\sheet_alpha"), nullptr);
    Ember::EmberImage* broken = cache.GetImage("images/broken", false, false);
    ASSERT_NE(broken, nullptr);
    EXPECT_EQ(broken->GetCols(), 1);
}

struct DamagedDescriptionCase {
    const char* what;
    std::string attributes;
    // What the one log line says after naming the file.
    std::string fault;
    int cols;
    int rows;
    float frameDelay;
};

// Each damaged value is named once, with its file, element and attribute, and the image keeps what
// it loaded with where the value reads as missing: one cell, a second a frame.
TEST_F(GameImageCacheTest, ADamagedValueOfADescriptionFileIsNamedOnceWithItsFileElementAndAttribute) {
    const DamagedDescriptionCase cases[] = {
        {"rows beyond float", R"(rows="1e39" cols="2" frame_delay="0.08")",
         R"(attribute "rows": the value "1e39" is no finite number; taken as missing)", 2, 1, 0.08f},
        {"cols beyond float", R"(rows="6" cols="1e39" frame_delay="0.08")",
         R"(attribute "cols": the value "1e39" is no finite number; taken as missing)", 1, 6, 0.08f},
        {"a frame delay beyond float", R"(rows="6" cols="1" frame_delay="1e39")",
         R"(attribute "frame_delay": the value "1e39" is no finite number; taken as missing)", 1, 6, 1.0f},
        {"a frame delay that is no number", R"(rows="4" frame_delay="nan")",
         R"(attribute "frame_delay": the value "nan" is no finite number; taken as missing)", 1, 4, 1.0f},
        {"cols that are no number", R"(cols="two" rows="4")",
         R"(attribute "cols": the value "two" is no number; held at 1)", 1, 4, 1.0f},
        {"rows of none", R"(rows="0" cols="3")",
         R"(attribute "rows": the value "0" is out of range; held at 1)", 3, 1, 1.0f},
        {"cols below none", R"(cols="-4")", R"(attribute "cols": the value "-4" is out of range; held at 1)",
         1, 1, 1.0f},
        {"a frame delay of 0", R"(rows="4" frame_delay="0")",
         R"(attribute "frame_delay": the value "0" is not above 0; taken as missing)", 1, 4, 1.0f},
        {"a frame delay that is a word", R"(rows="4" frame_delay="slow")",
         R"(attribute "frame_delay": the value "slow" is no number; taken as missing)", 1, 4, 1.0f},
        {"two damaged values: the first is named", R"(cols="0" rows="4" frame_delay="-1")",
         R"(attribute "cols": the value "0" is out of range; held at 1)", 1, 4, 1.0f},
        {"bytes that are no UTF-8", "rows=\"\xC3\x28\x7F\"",
         R"(attribute "rows": the value "\xC3(\x7F" is no number; held at 1)", 1, 1, 1.0f},
    };
    int n = 0;
    for (const DamagedDescriptionCase& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string name = "images/ep_1/camp/spark_" + std::to_string(++n);
        Png(name + ".png", testsupport::SolidPicture(8, 8, 0xFFFFFFFFu));
        WriteFile(root.path() + "/" + name + ".xml",
                  "<?xml version=\"1.0\"?>\n<image " + c.attributes + " />\n");
        testsupport::LogCapture log;

        Ember::EmberImage* image = cache.GetImage(name, false, false);
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->GetCols(), c.cols);
        EXPECT_EQ(image->GetRows(), c.rows);
        EXPECT_FLOAT_EQ(image->GetAnimInfo().frameDelay, c.frameDelay);
        EXPECT_THAT(log.lines(), ElementsAre("WARNING : " + name + ".xml: element \"image\", " + c.fault));
        for (const std::string& line : log.lines())
            EXPECT_EQ(kit::Utf16ToUtf8(kit::Utf8ToUtf16(line)), line) << "the log line is valid UTF-8";
    }
}

TEST_F(GameImageCacheTest, OnlyImagesOfAnEpisodePreloadCanBeUnloaded) {
    Png("images/hud.png", testsupport::SolidPicture(1, 1, 0xFFFFFFFFu));
    Png("images/ep_1/tree.png", testsupport::SolidPicture(1, 1, 0xFFFFFFFFu));
    cache.GetImage("images/hud", false, true);
    cache.BeginEpisodePreload();
    cache.GetImage("images/ep_1/tree", false, true);
    cache.EndEpisodePreload();

    cache.Unload("images\\hud");
    cache.Unload("images\\ep_1\\tree");

    EXPECT_NE(cache.GetHitMask("images\\hud"), nullptr);
    EXPECT_EQ(cache.GetHitMask("images\\ep_1\\tree"), nullptr);
    EXPECT_EQ(cache.GetCount(), 1u);
}

TEST_F(GameImageCacheTest, TheHintFramesAreFiftyPiesBuiltOnce) {
    Png("images/interface/hud/hint_reloading.png", testsupport::SolidPicture(8, 8, 0xFFFFFFFFu));
    cache.PrepareHintReloadFrames();
    ASSERT_EQ(Ember::gHintReloadFrames.size(), 50u);
    Ember::EmberImage* first = Ember::gHintReloadFrames.front().get();
    cache.PrepareHintReloadFrames();
    EXPECT_EQ(Ember::gHintReloadFrames.size(), 50u);
    EXPECT_EQ(Ember::gHintReloadFrames.front().get(), first);
    auto opaque = [](Ember::EmberImage& image) {
        int n = 0;
        for (int i = 0; i < 64; ++i)
            n += (image.GetPixels()[i] >> 24) != 0;
        return n;
    };
    EXPECT_LT(opaque(*first), opaque(*Ember::gHintReloadFrames[25]));
    EXPECT_LT(opaque(*Ember::gHintReloadFrames[25]), opaque(*Ember::gHintReloadFrames[49]));
    EXPECT_LT(opaque(*Ember::gHintReloadFrames[49]), 64);
    cache.Clear();
    EXPECT_TRUE(Ember::gHintReloadFrames.empty());
}

class ScreenFaderTest : public ::testing::Test {
protected:
    ~ScreenFaderTest() override {
        Ember::CScreenFader::DestroyInstance();
        Ember::gFadeSpeedMultiplier = 1.0f;
    }
    // Updates until the alpha reaches the value; the number of steps it took.
    int StepsUntil(float alpha) {
        int steps = 0;
        while (fader.GetAlpha() != alpha && steps < 1000) {
            fader.Update();
            ++steps;
        }
        return steps;
    }
    Ember::CScreenFader& fader = Ember::CScreenFader::Instance();
};

TEST_F(ScreenFaderTest, AFadeOutWaitsForItsDelayThenCoversTheScreenIn32Steps) {
    fader.FadeIn();
    for (int i = 0; i < 128; ++i)
        fader.Update();
    ASSERT_EQ(fader.GetAlpha(), 0.0f);
    fader.FadeOut(0.5f);
    int waited = 0;
    while (fader.GetAlpha() == 0.0f && waited < 1000) {
        fader.Update();
        ++waited;
    }
    EXPECT_NEAR(waited, 51, 1);
    EXPECT_EQ(StepsUntil(255.0f), 31); // the first step after the wait already counted
    EXPECT_FALSE(fader.IsIdle()) << "until the next draw";
}

TEST_F(ScreenFaderTest, TheSpeedFactorOfTheLevelStretchesTheFadeIn) {
    // 255 alpha at 2 per step, or at 1 per step; the fade then ends at the next draw.
    for (float factor : {1.0f, 0.5f}) {
        Ember::gFadeSpeedMultiplier = factor;
        fader.FadeIn();
        EXPECT_EQ(StepsUntil(0.0f), factor == 1.0f ? 128 : 255);
        EXPECT_FALSE(fader.IsIdle());
    }
}

class NamedEmitters : public Ember::SceneServices {
public:
    MP_Emitter* DuplicateEmitter(const std::string& name) override {
        if (name != "fire" && name != "smoke") return nullptr;
        copies.push_back(std::make_unique<char>());
        MP_Emitter* copy = reinterpret_cast<MP_Emitter*>(copies.back().get());
        names[copy] = name;
        return copy;
    }
    std::string GetEmitterName(MP_Emitter* emitter) override { return names[emitter]; }
    void StopEmitter(MP_Emitter* emitter) override { stopped.push_back(names[emitter]); }

    std::vector<std::unique_ptr<char>> copies;
    std::map<MP_Emitter*, std::string> names;
    std::vector<std::string> stopped;
};

TEST(EmitterPoolTest, ReleasedCopiesAreReusedByNameAndAllAreStoppedAtALevelChange) {
    NamedEmitters library;
    Ember::SceneServices* previous = Ember::SetSceneServices(&library);
    Ember::CEmitterPool pool;

    MP_Emitter* fire = pool.Acquire("fire");
    MP_Emitter* smoke = pool.Acquire("smoke");
    EXPECT_EQ(pool.Acquire("rain"), nullptr);
    EXPECT_EQ(pool.Acquire("FIRE"), nullptr);
    ASSERT_NE(fire, nullptr);
    pool.ReleaseAll();
    EXPECT_THAT(library.stopped, ElementsAre("fire", "smoke"));
    EXPECT_TRUE(pool.GetActive().empty());

    EXPECT_EQ(pool.Acquire("smoke"), smoke);
    EXPECT_EQ(pool.Acquire("fire"), fire);
    EXPECT_NE(pool.Acquire("fire"), fire) << "a second fire is a new copy";
    pool.Release(fire);
    pool.Release(fire);
    EXPECT_EQ(pool.GetReleased().size(), 1u);
    EXPECT_EQ(library.copies.size(), 3u);
    Ember::SetSceneServices(previous);
}

TEST(SystemShellTest, OnlyHttpAddressesOfTheShortcutAreOpened) {
    struct Case {
        std::string text;
        std::string url;
    };
    for (const Case& c :
         {Case{"[InternetShortcut]\r\nURL=https://example.org/survey?a=1\r\n",
               "https://example.org/survey?a=1"},
          Case{"URL=HTTP://example.org", "HTTP://example.org"}, Case{"URL=file:///etc/passwd", ""},
          Case{"URL=javascript:alert(1)", ""}, Case{"URL=https://example.org/a b", ""},
          Case{std::string("URL=https://example.org/\x01"), ""}, Case{"url=https://example.org", ""},
          Case{"[InternetShortcut]\nIconFile=x", ""}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Ember::ReadShortcutUrl(c.text), c.url);
    }
}

TEST(SystemShellTest, TheSurveyLinkOpensThroughTheShellOnlyWhenTheFileNamesAPage) {
    testsupport::TempDir root;
    const std::string savedRoot = kit::GetDataRoot();
    kit::SetDataRoot(root.path());
    gametest::RecordingSystemShell shell;
    Ember::SystemShell* previous = Ember::SetSystemShell(&shell);

    Ember::OpenSurveyLink();
    WriteFile(root.path() + "/end_survey.url", "URL=ftp://example.org\n");
    Ember::OpenSurveyLink();
    WriteFile(root.path() + "/end_survey.url", "[InternetShortcut]\nURL=https://example.org/s\n");
    Ember::OpenSurveyLink();

    EXPECT_THAT(shell.opened, ElementsAre("https://example.org/s"));
    Ember::SetSystemShell(previous);
    kit::SetDataRoot(savedRoot);
}

TEST(SystemShellTest, ANamedLinkOpensOnlyForANameOfLowerCaseLettersDigitsAndUnderscores) {
    testsupport::TempDir root;
    const std::string savedRoot = kit::GetDataRoot();
    kit::SetDataRoot(root.path());
    gametest::RecordingSystemShell shell;
    Ember::SystemShell* previous = Ember::SetSystemShell(&shell);
    WriteFile(root.path() + "/sub/x.url", "URL=https://example.org/sub\n");
    struct Case {
        std::string name;
        bool opens;
    };
    for (const Case& c :
         {Case{"ok_1", true}, Case{"", false}, Case{"Ok_1", false}, Case{"sub/x", false},
          Case{"../ok_1", false}, Case{"ok.1", false}, Case{"ok 1", false}, Case{"ok-1", false}}) {
        SCOPED_TRACE(c.name);
        // Every name has its file, so that only the name decides.
        if (!c.name.empty() && c.name.find('/') == std::string::npos)
            WriteFile(root.path() + "/" + c.name + ".url",
                      "URL=https://example.org/" + std::to_string(c.opens) + "\n");
        shell.opened.clear();
        EXPECT_EQ(Ember::OpenNamedLink(c.name), c.opens);
        EXPECT_EQ(shell.opened.size(), c.opens ? 1u : 0u);
    }
    Ember::SetSystemShell(previous);
    kit::SetDataRoot(savedRoot);
}

TEST(SystemShellTest, PickedFilesCountOnlyInsideTheGamesFolder) {
    testsupport::TempDir root;
    WriteFile(root.path() + "/data/levels/a.xml", "<level/>");
    EXPECT_EQ(Ember::PathInsideFolder(root.path(), root.path() + "/data/levels/a.xml"), "data/levels/a.xml");
    EXPECT_EQ(Ember::PathInsideFolder(root.path(), root.path() + "/data/../data/levels/a.xml"),
              "data/levels/a.xml");
    EXPECT_EQ(Ember::PathInsideFolder(root.path() + "/data", root.path() + "/other.xml"), "");
    EXPECT_EQ(Ember::PathInsideFolder(root.path(), "/etc/passwd"), "");
    EXPECT_EQ(Ember::PathInsideFolder(root.path(), root.path()), "");
}

} // namespace game_media_test

namespace game_media_test {

// The fader's overlay drawn on a software target of the logical screen's size.
class ScreenFaderDrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(window.createOffscreen(1024, 768)) << window.getLastError();
        window.clearTarget(1, 1, 1, 1);
    }
    ~ScreenFaderDrawTest() override { Ember::CScreenFader::DestroyInstance(); }
    uint32_t At(int x, int y) {
        frame.Refresh();
        return frame.At(x, y);
    }

    KWindow window;
    testsupport::ReadBack frame{window, 0xFFFFFFFFu};
    Ember::Graphics g;
    Ember::CScreenFader& fader = Ember::CScreenFader::Instance();
};

TEST_F(ScreenFaderDrawTest, TheOverlayCoversTheWholeScreenAtItsAlphaWhateverTheTranslation) {
    struct Case {
        float alpha;
        uint32_t seen;
    };
    g.TranslateF(100.0f, 50.0f);
    for (const Case& c : {Case{300.0f, 0xFF000000u}, Case{-5.0f, 0xFFFFFFFFu}, Case{0.0f, 0xFFFFFFFFu}}) {
        SCOPED_TRACE(c.alpha);
        window.clearTarget(1, 1, 1, 1);
        fader.DrawWithAlpha(g, c.alpha);
        EXPECT_EQ(At(0, 0), c.seen);
        EXPECT_EQ(At(1023, 767), c.seen);
    }
    window.clearTarget(1, 1, 1, 1);
    fader.DrawWithAlpha(g, 128.0f);
    const uint32_t half = At(512, 384);
    EXPECT_NEAR(static_cast<int>(half & 0xFF), 127, 2);
    EXPECT_EQ(g.GetTranslateX(), 100.0f) << "the translation is put back";
    testsupport::SaveScreenshot(window, "fader_half.png");
}

TEST_F(ScreenFaderDrawTest, AFadeEndsAtTheFirstDrawAfterItsEndValue) {
    fader.FadeIn();
    for (int i = 0; i < 128; ++i)
        fader.Update();
    EXPECT_FALSE(fader.IsIdle());
    fader.Draw(g);
    EXPECT_TRUE(fader.IsIdle());
    EXPECT_EQ(At(10, 10), 0xFFFFFFFFu) << "nothing drawn at alpha 0";

    fader.FadeOut(0.0f);
    for (int i = 0; i < 31; ++i)
        fader.Update();
    fader.Draw(g);
    EXPECT_FALSE(fader.IsIdle()) << "248 is not the end";
    fader.Update();
    fader.Draw(g);
    EXPECT_TRUE(fader.IsIdle());
    EXPECT_EQ(At(10, 10), 0xFF000000u);
}

} // namespace game_media_test
