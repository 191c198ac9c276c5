// Loading resource groups through the image and font caches and the sound and music managers;
// image modifiers; getters; releasing groups.
#include "media/ResourceManager.h"

#include "framework/PathUtil.h"
#include "framework/StringUtil.h"
#include "kit/KFile.h"
#include "media/EmberFont.h"
#include "media/EmberImage.h"
#include "media/EmberMovie.h"
#include "media/ImageOps.h"
#include "media/MusicManager.h"
#include "media/SoundManager.h"
#include "tests/support/ImageFixtures.h"
#include "tests/support/SoundFixtures.h"
#include "tests/support/TestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Ember {
namespace resource_loading_test {

using testsupport::MakePicture;
using testsupport::PngBytes;
using testsupport::SolidPicture;

// Builds small picture, sound, music and font files in a temporary data root, describes them in a
// resource XML, and loads them through a ResourceManager wired to real caches and sound managers.
// Tests follow one path: Define writes and reads the XML, LoadGroup or LoadNextResource loads the
// records, getters hand out the results, and UnloadGroup releases them. The manager subclass notes
// the id of every resource reported as loaded, so tests can check order and skipping. Image tests
// compare against pixels made by calling the image operations directly. The caches are shared by
// the managers a test creates, unless it brings its own.
class RecordingManager : public ResourceManager {
public:
    using ResourceManager::ResourceManager;
    // The base manager calls this after a resource has loaded. Program-made records, records that
    // were already loaded and failed loads do not arrive here, so the list shows which loads
    // really took place and in what order.
    void ResourceLoaded(BaseRes* res) override { loaded.push_back(WideToNarrow(res->mId)); }
    // Ids in load order. It grows over the manager's life, so a test that checks a second load
    // clears it first.
    std::vector<std::string> loaded;
};

// Copies the pixels row by row into a vector, so they can still be compared after the image is
// released. An image without pixels gives an empty vector. The width is widened before the
// multiplication so that the count is computed in size_t.
std::vector<uint32_t> PixelsOf(EmberImage* image) {
    const uint32_t* p = image->GetPixels();
    if (!p) return {};
    return std::vector<uint32_t>(p, p + static_cast<size_t>(image->GetWidth()) * image->GetHeight());
}

// Gives each pixel of the small test picture its own colour, so a wrong mirror or rotation changes
// the result. Red comes from the column and green from the row: x=2, y=1 gives red 100 and green
// 70, which is 0xFF644630. Larger pictures would overflow the red byte from x=6 on.
uint32_t Distinct(int32_t x, int32_t y) {
    return 0xFF000000u | static_cast<uint32_t>(x * 40 + 20) << 16 | static_cast<uint32_t>(y * 60 + 10) << 8 |
           0x30u;
}

class ResourceLoadingTest : public ::testing::Test {
protected:
    // Relative paths in the resource XML resolve against the temporary folder, so the data root
    // must be set before a test reads or loads anything. The sound hooks are emptied so that none
    // set by an earlier test stay active.
    void SetUp() override {
        kit::SetDataRoot(tmp.path());
        SetAppImageCache(&images);
        MusicSoundBase::SetAppHooks({});
        tmp.write("images/src.png", PngBytes(MakePicture(3, 2, Distinct)));
        // The width of 400 makes scale factors easy to read from the result: 50% and 200px both
        // give 200.
        tmp.write("images/wide.png", PngBytes(SolidPicture(400, 2, 0xFF102030u)));
        tmp.write("sounds/click.wav", testsupport::MakeWavTone({}));
        tmp.write("music/theme.ogg", testsupport::MakeOggTone({}));
        tmp.write("fonts/glyphs.xml",
                  "<KitFont height=\"3\"><FontTable><Char code=\"A\"/></FontTable></KitFont>");
        manager = std::make_unique<RecordingManager>(Services(&images));
    }
    // Takes the image cache as a parameter because one test needs an empty cache for each case,
    // while the fonts, sounds and music can stay shared.
    ResourceServices Services(ImageCache* imageCache) {
        ResourceServices services;
        services.images = imageCache;
        services.fonts = &fonts;
        services.sounds = &sounds;
        services.music = &music;
        return services;
    }
    // The manager goes first, while the image cache is still installed, because its loaded records
    // hold counted references to cache entries. The two global settings are then put back so that
    // the next test starts without them.
    void TearDown() override {
        manager.reset();
        SetAppImageCache(nullptr);
        kit::SetDataRoot("");
    }

    // Defines the groups (name, body) from a resource file written here.
    bool Define(const std::vector<std::pair<std::string, std::string>>& groups) {
        // Group names and bodies go into the XML unescaped, so they must already be valid markup.
        // Each call overwrites the same res.xml, but the records stay in the manager, so defining
        // an id again needs a new manager or a different id.
        std::string xml = "<ResourceManifest>";
        for (const auto& [group, body] : groups)
            xml += "<Resources id=\"" + group + "\">" + body + "</Resources>";
        tmp.write("res.xml", xml + "</ResourceManifest>");
        return manager->ReadResourcesFile(u"res.xml");
    }
    bool Define(const std::string& body) { return Define({{"Main", body}}); }
    std::string Error() const { return WideToNarrow(manager->GetErrorText()); }

    // Gets a loaded image, copies its pixels and size, and gives the reference back at once, so
    // use counts are the same afterwards. The image must be loaded: GetImage throws for a missing
    // one, and the size is read through the reference without a null check. Either size pointer
    // may be null.
    std::vector<uint32_t> ImagePixels(const std::u16string& id, int32_t* width = nullptr,
                                      int32_t* height = nullptr) {
        ImageRef ref = manager->GetImage(id);
        std::vector<uint32_t> pixels = PixelsOf(ref.Get());
        if (width) *width = ref.Get()->GetWidth();
        if (height) *height = ref.Get()->GetHeight();
        ref.Release();
        return pixels;
    }

    testsupport::ManualMixing mixing;
    testsupport::TempDir tmp;
    // Members are destroyed in reverse order, so the caches and sound managers declared here
    // outlive the manager below, which uses them through plain pointers.
    ImageCache images;
    SoundManager sounds;
    MusicManager music;
    FontCache fonts;
    std::unique_ptr<RecordingManager> manager;
};

// Walks one group with each resource kind through definition, loading, the getters, release and a
// second load.
TEST_F(ResourceLoadingTest, LoadsEveryKindAndUnloadsIt) {
    // The font path is absolute, while the XML joins each path to the default one. An empty
    // default adds a slash, so substr(1) drops the leading slash here and the join puts it back.
    // The later GetPath check compares with the whole path.
    const std::string systemFont = WideToNarrow(GetFontsFolder() + u"arial.ttf");
    ASSERT_TRUE(Define(R"(
        <SetDefaults path="images"/><Image id="hero" path="src.png" rows="2" cols="3" wrapmode="repeat"/>
        <Image id="made" path="!program"/>
        <SetDefaults path="."/>
        <Sound id="click" path="sounds/click.wav" volume="40"/>
        <Music id="theme" path="music/theme.ogg" volume="30"/>
        <Font id="glyphs" path="fonts/glyphs.xml"/>
        <Movie id="intro" path="movies/intro.avi"/>
        <!-- an empty default path is the root folder, so the system font's absolute path follows it -->
        <SetDefaults path=""/><Font id="label" path=")" +
                       systemFont.substr(1) + R"(" size="14" variant="v"/>)"))
        << Error();
    // The group is defined as "Main", loaded as "main" and asked for as "MAIN", because group
    // lookups ignore ASCII case.
    ASSERT_TRUE(manager->LoadGroup(u"main")) << Error();
    EXPECT_TRUE(manager->IsGroupLoaded(u"MAIN"));
    // The order is that of the XML, across all kinds. "made" is missing because a "!program"
    // record is left for the program to fill and is skipped by loading.
    EXPECT_EQ(manager->loaded,
              (std::vector<std::string>{"hero", "click", "theme", "glyphs", "intro", "label"}));

    ImageRef hero = manager->GetImage(u"hero");
    ASSERT_NE(hero.Get(), nullptr);
    EXPECT_EQ(hero.Get()->GetWidth(), 3);
    EXPECT_EQ(hero.Get()->GetRows(), 2);
    EXPECT_EQ(hero.Get()->GetCols(), 3);
    EXPECT_EQ(hero.Get()->GetWrapMode(), 1);
    EXPECT_TRUE(hero.Get()->GetNoFilter());
    EXPECT_EQ(hero.GetEntry()->count, 2); // the record's and ours

    int32_t click = manager->GetSound(u"click");
    ASSERT_GE(click, 0);
    EXPECT_EQ(sounds.GetSampleBaseVolume(click), 40);
    int32_t theme = manager->GetMusic(u"theme");
    ASSERT_GE(theme, 0);
    EXPECT_EQ(music.GetStreamVolume(theme), 30);

    // This reference is held across the unload below, so the cache entry survives and its count
    // can be read afterwards.
    FontRef label = manager->GetFont(u"label");
    ASSERT_NE(label.Get(), nullptr);
    EXPECT_EQ(label.Get()->GetPath(), NarrowToWide(systemFont));
    EXPECT_EQ(label.Get()->GetPointSize(), 14);
    EXPECT_EQ(label.GetEntry()->count, 2);
    FontRef glyphs = manager->GetFont(u"glyphs");
    ASSERT_NE(glyphs.Get(), nullptr);
    EXPECT_TRUE(glyphs.Get()->IsBitmapFace());
    EXPECT_EQ(glyphs.Get()->GetHeight(), 3);
    glyphs.Release();

    EmberMovie* intro = manager->GetMovie(u"intro");
    ASSERT_NE(intro, nullptr);
    EXPECT_FALSE(intro->IsPlaying());

    // Unloading gives up the references held by the records. For the image and the font the count
    // falls from 2 to 1, the remaining one being the test's own.
    manager->UnloadGroup(u"Main");
    EXPECT_FALSE(manager->IsGroupLoaded(u"Main"));
    EXPECT_EQ(hero.GetEntry()->count, 1);
    // The sample and the stream have no counted reference here, so their ids are freed with the
    // group, and the movie getter throws as it does for an unknown id.
    EXPECT_TRUE(sounds.IsSampleIdFree(click));
    EXPECT_EQ(music.GetStream(theme), nullptr);
    EXPECT_EQ(label.GetEntry()->count, 1);
    EXPECT_THROW(manager->GetMovie(u"intro"), ResourceManagerException);
    hero.Release();
    label.Release();

    // The records stay defined and load again.
    EXPECT_TRUE(manager->LoadGroup(u"Main")) << Error();
    EXPECT_GE(manager->GetSound(u"click"), 0);
}

TEST_F(ResourceLoadingTest, GroupOrderSkippingAndFailures) {
    ASSERT_TRUE(Define({{"A", R"(<Image path="images/src.png"/><Image id="prog" path="!program"/>
                                  <Image id="blank" path="!scratch"/><Sound path="sounds/click.wav"/>)"},
                        {"B", R"(<Image id="w" path="images/wide.png"/><Image path="images/missing.png"/>
                                  <Image id="after" path="images/src.png" variant="x"/>)"}}))
        << Error();

    // Loading an undefined group succeeds with nothing to do, and the name is still marked as
    // loaded.
    EXPECT_TRUE(manager->LoadGroup(u"Never"));
    EXPECT_TRUE(manager->IsGroupLoaded(u"never"));

    // Group A has four records but takes three successful steps: src, then blank with prog passed
    // over, then click. The fourth call returns false because nothing is left.
    manager->StartLoadGroup(u"a");
    EXPECT_TRUE(manager->LoadNextResource());
    EXPECT_EQ(manager->loaded, (std::vector<std::string>{"src"}));
    EXPECT_TRUE(manager->LoadNextResource()); // skips the program-made record
    EXPECT_EQ(manager->loaded.back(), "blank");
    EXPECT_TRUE(manager->LoadNextResource());
    EXPECT_FALSE(manager->LoadNextResource());
    EXPECT_EQ(manager->loaded, (std::vector<std::string>{"src", "blank", "click"}));
    // Stepping through the records by hand loads them but does not mark the group. The mark
    // appears after LoadGroup below, even though that call finds nothing left to load.
    EXPECT_FALSE(manager->IsGroupLoaded(u"A"));

    // A second load finds everything loaded and succeeds.
    manager->loaded.clear();
    EXPECT_TRUE(manager->LoadGroup(u"A"));
    EXPECT_TRUE(manager->loaded.empty());
    EXPECT_TRUE(manager->IsGroupLoaded(u"A"));

    // Loading stops at the missing second image. The first record has loaded and stays reported,
    // the third is never reached, and the group is not marked as loaded.
    EXPECT_FALSE(manager->LoadGroup(u"B"));
    EXPECT_EQ(Error(), "Failed to load image: images/missing.png");
    EXPECT_EQ(manager->loaded, (std::vector<std::string>{"w"}));
    EXPECT_FALSE(manager->IsGroupLoaded(u"B"));
    EXPECT_FALSE(manager->LoadNextResource()); // the error stops loading
    EXPECT_THROW(manager->GetImage(u"after"), ResourceManagerException);
}

TEST_F(ResourceLoadingTest, GettersAndTheirErrors) {
    ASSERT_TRUE(Define(R"(<Image path="images/src.png"/><Image id="made" path="!program"/>
                          <Sound id="made" path="!program"/><Music id="made" path="!program"/>
                          <Font id="made" path="!program"/><Movie id="made" path="!program"/>
                          <Sound path="sounds/click.wav"/>)"));
    // Pairs a getter call with the exact text expected both in the exception and in the manager's
    // recorded error.
    struct Case {
        std::function<void()> get;
        const char* error;
    };
    // Three situations give the same "not found" text: an id with no record, a program-made record
    // that nobody filled, and "src", which is defined but not yet loaded because StartLoadGroup
    // loads nothing by itself.
    const Case cases[] = {
        {[&] { manager->GetImage(u"nope").Release(); }, "ERROR : Image resource not found: nope"},
        {[&] { manager->GetSound(u"nope"); }, "ERROR : Sound resource not found: nope"},
        {[&] { manager->GetMusic(u"nope"); }, "ERROR : Music resource not found: nope"},
        {[&] { manager->GetFont(u"nope"); }, "ERROR : Font resource not found: nope"},
        {[&] { manager->GetMovie(u"nope"); }, "ERROR : Movie resource not found: nope"},
        {[&] { manager->GetImage(u"made").Release(); }, "ERROR : Image resource not found: made"},
        {[&] { manager->GetMovie(u"made"); }, "ERROR : Movie resource not found: made"},
        {[&] { manager->GetImage(u"src").Release(); }, "ERROR : Image resource not found: src"}, // not loaded
    };
    // Each case must start without a recorded error. Otherwise the second getter would throw with
    // the text of the first, which is the behaviour checked after this loop.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        manager->StartLoadGroup(u"Main"); // clears the recorded error
        try {
            c.get();
            ADD_FAILURE() << "no exception";
        } catch (const ResourceManagerException& e) {
            EXPECT_EQ(WideToNarrow(e.text), c.error);
        }
        EXPECT_EQ(Error(), c.error);
    }

    // An earlier error is the text every later getter throws with.
    manager->StartLoadGroup(u"Main");
    // With an error already recorded, the failing getter below throws with that text and not with
    // one about "nope".
    manager->Fail(u"ERROR : earlier");
    try {
        manager->GetSound(u"nope");
        ADD_FAILURE() << "no exception";
    } catch (const ResourceManagerException& e) {
        EXPECT_EQ(e.text, u"ERROR : earlier");
    }

    // After a getter has thrown, loading stops until the group is started again.
    manager->StartLoadGroup(u"Main");
    EXPECT_THROW(manager->GetSound(u"nope"), ResourceManagerException);
    EXPECT_FALSE(manager->LoadNextResource());
    manager->StartLoadGroup(u"Main");
    EXPECT_TRUE(manager->LoadNextResource());

    // Despite its name, the setting covers program-made records of each kind: images, fonts and
    // movies come back null, sounds and music as -1. An id without a record still throws, as the
    // last line shows.
    manager->SetAllowMissingProgramImages(true);
    ImageRef none = manager->GetImage(u"made");
    EXPECT_EQ(none.Get(), nullptr);
    EXPECT_EQ(manager->GetSound(u"made"), -1);
    EXPECT_EQ(manager->GetMusic(u"made"), -1);
    EXPECT_EQ(manager->GetFont(u"made").Get(), nullptr);
    EXPECT_EQ(manager->GetMovie(u"made"), nullptr);
    EXPECT_THROW(manager->GetImage(u"nope"), ResourceManagerException);
}

// Applies the same operations by hand, in the order the manager must use, and compares every
// pixel. "200%" is the factor 2.0 and "1.5" is used as it stands.
TEST_F(ResourceLoadingTest, ModifiersRunInTheirFixedOrder) {
    ASSERT_TRUE(
        Define(R"(<Image id="m" path="images/src.png" colorize="200,100,50,255" rotation="90" mirrorx=""
                                 mirrory="" hue="40" scalex="200%" scaley="1.5"/>)"));
    ASSERT_TRUE(manager->LoadGroup(u"Main")) << Error();

    // A separate copy of the picture, owned by the test, so changing it does not touch the image
    // loaded by the manager.
    std::unique_ptr<EmberImage> expected(LoadEmberImageWide(u"images/src.png", true));
    ASSERT_NE(expected, nullptr);
    ColorizeImage(expected.get(), Color{200, 100, 50, 255});
    RotateImage(expected.get(), 90);
    MirrorImageX(expected.get());
    MirrorImageY(expected.get());
    RotateImageHue(expected.get(), 40);
    ScaleImage(expected.get(), 2.0f, 1.5f);

    int32_t width = 0, height = 0;
    EXPECT_EQ(ImagePixels(u"m", &width, &height), PixelsOf(expected.get()));
    // The size shows that rotation comes before scaling. The 3x2 picture turned by 90 degrees is
    // 2x3, then 2*2.0 gives 4 and 3*1.5 = 4.5 is cut to 4. Scaling first would give 6x3, turned to
    // 3x6.
    EXPECT_EQ(width, 4);
    EXPECT_EQ(height, 4);
}

TEST_F(ResourceLoadingTest, ScaleTexts) {
    // An empty scale text means no scaling in that direction. Width and height are the expected
    // final size of the 400x2 picture and are not looked at when an error text is given.
    struct Case {
        const char* scaleX;
        const char* scaleY;
        int32_t width, height;
        const char* error;
    };
    // A percent is divided by 100, a px value by the picture's own size, and a bare number is the
    // factor itself. So "200px" is 200/400 = 0.5, and " 0.5e1" is 5, giving 2000. Zero, words and
    // oversized px or percent values are errors, while a negative percent or a huge bare factor
    // leaves the picture alone.
    const Case cases[] = {
        {"50%", "", 200, 2, nullptr},
        {"200px", "", 200, 2, nullptr},
        {"1.5", "", 600, 2, nullptr},
        {" 0.5e1", "", 2000, 2, nullptr},
        {"", "1px", 400, 1, nullptr},
        {"", "100%", 400, 2, nullptr},
        // Factors that no picture can take leave the image as it is.
        {"1e30", "", 400, 2, nullptr},
        {"inf", "nan", 400, 2, nullptr},
        {"-50%", "", 400, 2, nullptr},
        {"0%", "", 0, 0, "ERROR : Scale X out of range: s"},
        {"abc", "", 0, 0, "ERROR : Scale X out of range: s"},
        {"0px", "", 0, 0, "ERROR : Scale X out of range: s"},
        {"99999999999px", "", 0, 0, "ERROR : Scale X out of range: s"},
        {"", "abc", 0, 0, "ERROR : Scale Y out of range: s"},
        {"", "99999999999%", 0, 0, "ERROR : Scale Y out of range: s"},
    };
    int variant = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scaleX) + " / " + c.scaleY);
        // A variant of its own gives each case a fresh image in the cache.
        manager = std::make_unique<RecordingManager>(Services(&images));
        // The new manager is needed as well as the variant: the id "s" would otherwise be refused
        // as already defined. The image cache stays the same for all cases, which is why the
        // variant must change.
        ASSERT_TRUE(Define("<Image id=\"s\" path=\"images/wide.png\" variant=\"" + std::to_string(variant++) +
                           "\" scalex=\"" + c.scaleX + "\" scaley=\"" + c.scaleY + "\"/>"));
        bool loaded = manager->LoadGroup(u"Main");
        if (c.error) {
            EXPECT_FALSE(loaded);
            EXPECT_EQ(Error(), c.error);
            continue;
        }
        ASSERT_TRUE(loaded) << Error();
        int32_t width = 0, height = 0;
        ImagePixels(u"s", &width, &height);
        EXPECT_EQ(width, c.width);
        EXPECT_EQ(height, c.height);
    }
}

TEST_F(ResourceLoadingTest, AlphaImageAndAlphaGrid) {
    tmp.write("images/grid.png", PngBytes(SolidPicture(4, 2, 0xFF808080u)));
    // The mask carries its value in the lowest byte, the blue one, with red and green at zero. The
    // pixel at x=3, y=1 holds 31, so the result there must be 0x1F808080: the mask's blue as alpha
    // over the unchanged grey.
    tmp.write("masks/alpha.png", PngBytes(MakePicture(4, 2, [](int32_t x, int32_t y) {
                  return 0xFF000000u | static_cast<uint32_t>(x * 10 + y);
              })));
    // One grid cell of two pixels, 0x11 on the left and 0x77 on the right.
    tmp.write("masks/cell.png", PngBytes(MakePicture(2, 1, [](int32_t x, int32_t) {
                  return 0xFF000000u | static_cast<uint32_t>(x ? 0x77 : 0x11);
              })));
    tmp.write("masks/small.png", PngBytes(SolidPicture(1, 1, 0xFF000000u)));
    // Both records use the same file. The variant on the second gives it an image of its own, so
    // the two alpha changes do not land on the same pixels.
    ASSERT_TRUE(Define(R"(<Image id="a" path="images/grid.png" alphaimage="masks/alpha.png"/>
                          <Image id="g" path="images/grid.png" variant="g" rows="2" cols="2" alphagrid="masks/cell.png"/>)"));
    ASSERT_TRUE(manager->LoadGroup(u"Main")) << Error();

    std::vector<uint32_t> a = ImagePixels(u"a");
    ASSERT_EQ(a.size(), 8u);
    for (int32_t y = 0; y < 2; ++y)
        for (int32_t x = 0; x < 4; ++x)
            EXPECT_EQ(a[y * 4 + x], static_cast<uint32_t>(x * 10 + y) << 24 | 0x808080u);

    std::vector<uint32_t> g = ImagePixels(u"g");
    ASSERT_EQ(g.size(), 8u);
    // With 2 rows and 2 columns the 4x2 picture has cells of 2x1, the size of the mask, which is
    // laid over all four. The row width is even, so the odd or even index alone tells the column
    // inside the cell.
    for (int32_t i = 0; i < 8; ++i)
        EXPECT_EQ(g[i] >> 24, (i % 2) ? 0x77u : 0x11u) << i;
}

TEST_F(ResourceLoadingTest, BadAlphaAndScaleInputsGiveTheirErrors) {
    tmp.write("masks/cell.png", PngBytes(SolidPicture(2, 1, 0xFF000000u)));
    struct Case {
        const char* element;
        const char* error;
    };
    // The picture is 3x2 and the mask 2x1, so it fits neither as a whole nor as a cell. Zero or
    // negative rows and columns give no usable cell size and end in the same mismatch text. A px
    // scale works for a picture file, but for "!blank" it is refused as out of range.
    const Case cases[] = {
        {R"(<Image id="i" path="images/src.png" alphaimage="masks/none.png"/>)",
         "Failed to load alpha image: masks/none.png"},
        {R"(<Image id="i" path="images/src.png" alphaimage="masks/cell.png"/>)",
         "ERROR : AlphaImage size mismatch between images/src.png and masks/cell.png"},
        {R"(<Image id="i" path="images/src.png" alphagrid="masks/none.png"/>)",
         "Failed to load AlphaGridImage: masks/none.png"},
        {R"(<Image id="i" path="images/src.png" rows="0" alphagrid="masks/cell.png"/>)",
         "ERROR : AlphaGridImage size mismatch between images/src.png and masks/cell.png"},
        {R"(<Image id="i" path="images/src.png" cols="0" alphagrid="masks/cell.png"/>)",
         "ERROR : AlphaGridImage size mismatch between images/src.png and masks/cell.png"},
        {R"(<Image id="i" path="images/src.png" rows="-1" cols="-3" alphagrid="masks/cell.png"/>)",
         "ERROR : AlphaGridImage size mismatch between images/src.png and masks/cell.png"},
        {R"(<Image id="i" path="!blank" scalex="10px"/>)", "ERROR : Scale X out of range: i"},
        {R"(<Image id="i" path="!blank" scaley="10px"/>)", "ERROR : Scale Y out of range: i"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.element);
        // A new cache keeps the shared picture free of changes made by an earlier case. It is
        // declared before the manager so that it is destroyed after it.
        ImageCache fresh;
        RecordingManager local(Services(&fresh));
        tmp.write("one.xml", std::string("<ResourceManifest><Resources id=\"g\">") + c.element +
                                 "</Resources></ResourceManifest>");
        ASSERT_TRUE(local.ReadResourcesFile(u"one.xml"));
        EXPECT_FALSE(local.LoadGroup(u"g"));
        EXPECT_EQ(WideToNarrow(local.GetErrorText()), c.error);
    }
}

// Two records with different ids and differently cased paths share one cached image. Modifiers
// change that image in place, so they add up with every load instead of starting again from the
// file.
TEST_F(ResourceLoadingTest, ModifiersRunOnEveryLoadOfTheSharedImage) {
    ASSERT_TRUE(Define(
        {{"First", R"(<Image id="tinted" path="images/src.png" colorize="128,128,128,255" mirrorx=""/>)"},
         {"Second", R"(<Image id="plain" path="IMAGES/SRC.png" hue="90"/>)"},
         {"Bad", R"(<Image id="bad" path="images/src.png" scalex="abc"/>)"}}));
    // Receives each modifier in the same order as the shared image, so it carries the running
    // result through the whole test.
    std::unique_ptr<EmberImage> expected(LoadEmberImageWide(u"images/src.png", true));
    ASSERT_NE(expected, nullptr);
    ASSERT_TRUE(manager->LoadGroup(u"First"));
    ColorizeImage(expected.get(), Color{128, 128, 128, 255});
    MirrorImageX(expected.get());
    EXPECT_EQ(ImagePixels(u"tinted"), PixelsOf(expected.get()));

    // A second record of the same image applies its own modifiers to the shared image.
    ASSERT_TRUE(manager->LoadGroup(u"Second"));
    RotateImageHue(expected.get(), 90);
    EXPECT_EQ(ImagePixels(u"plain"), PixelsOf(expected.get()));
    // The first record sees the hue change too, since both ids lead to the same pixels.
    EXPECT_EQ(ImagePixels(u"tinted"), PixelsOf(expected.get()));

    // Released while the cache still holds the image, then loaded again: applied a second time.
    manager->UnloadGroup(u"First");
    EXPECT_THROW(manager->GetImage(u"tinted"), ResourceManagerException);
    ASSERT_TRUE(manager->LoadGroup(u"First")) << Error();
    // The colour is multiplied in a second time, and the second mirroring undoes the first.
    ColorizeImage(expected.get(), Color{128, 128, 128, 255});
    MirrorImageX(expected.get());
    EXPECT_EQ(ImagePixels(u"tinted"), PixelsOf(expected.get()));

    // A bad scale text is refused also when the cache already held the image.
    EXPECT_FALSE(manager->LoadGroup(u"Bad"));
    EXPECT_EQ(Error(), "ERROR : Scale X out of range: bad");
}

TEST_F(ResourceLoadingTest, UnloadComparesRecordGroupsExactly) {
    ASSERT_TRUE(Define({{"Menu", R"(<Sound path="sounds/click.wav"/>)"}}));
    ASSERT_TRUE(manager->LoadGroup(u"Menu"));
    int32_t id = manager->GetSound(u"click");
    // The loaded mark is cleared without regard to case, but records are released only when their
    // stored group name matches exactly. After "MENU" the group counts as unloaded while its sound
    // is still there and keeps its id.
    manager->UnloadGroup(u"MENU");
    EXPECT_FALSE(manager->IsGroupLoaded(u"Menu"));
    EXPECT_FALSE(sounds.IsSampleIdFree(id));
    EXPECT_EQ(manager->GetSound(u"click"), id);
    manager->UnloadGroup(u"Menu");
    EXPECT_TRUE(sounds.IsSampleIdFree(id));
}

// Two records of one path share a stream id. Writing forceload, even with an empty value, gives
// the third record an id of its own.
TEST_F(ResourceLoadingTest, ForceLoadGivesAFreshStream) {
    ASSERT_TRUE(Define(R"(<Music id="a" path="music/theme.ogg"/><Music id="b" path="music/theme.ogg"/>
                          <Music id="c" path="music/theme.ogg" forceload=""/>)"));
    ASSERT_TRUE(manager->LoadGroup(u"Main")) << Error();
    EXPECT_EQ(manager->GetMusic(u"a"), manager->GetMusic(u"b"));
    EXPECT_NE(manager->GetMusic(u"a"), manager->GetMusic(u"c"));
}

TEST_F(ResourceLoadingTest, LoaderFailureTexts) {
    struct Case {
        const char* element;
        const char* error;
    };
    // Image failures say "image" and sound failures "sound", but music failures say "stream". The
    // path in the text is the record's own, without the data root.
    const Case cases[] = {
        {R"(<Sound path="sounds/none.wav"/>)", "Failed to load sound: sounds/none.wav"},
        {R"(<Music path="music/none.ogg"/>)", "Failed to load stream: music/none.ogg"},
        {R"(<Image path="images/none.png"/>)", "Failed to load image: images/none.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.element);
        // A new manager drops the error and the records of the case before.
        manager = std::make_unique<RecordingManager>(Services(&images));
        ASSERT_TRUE(Define(c.element));
        EXPECT_FALSE(manager->LoadGroup(u"Main"));
        EXPECT_EQ(Error(), c.error);
    }
    // Without the services every kind fails the same way.
    RecordingManager bare;
    // The font does not end in .ttf, so reading it asks for no size and the failure comes from the
    // load step.
    tmp.write("all.xml", "<ResourceManifest><Resources id=\"g\"><Font path=\"fonts/serif.txt\"/></Resources>"
                         "</ResourceManifest>");
    ASSERT_TRUE(bare.ReadResourcesFile(u"all.xml"));
    EXPECT_FALSE(bare.LoadGroup(u"g"));
    EXPECT_EQ(bare.GetErrorText(), u"Failed to load font: fonts/serif.txt");
}

} // namespace resource_loading_test
} // namespace Ember
