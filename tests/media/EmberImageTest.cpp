/*
 * Checks how images are found, loaded, merged with an alpha file, turned into textures and copied,
 * and how sprite cells and animation frames are worked out. The file tests write small pictures
 * into a temporary data root and load them by path, while the cell and animation tests need no
 * files. Loading reads the files, but the texture is made only when it is first asked for and a
 * window exists; after that the image drops data it can get back from the file. The tests
 * therefore depend on the order in which texture, pixels and window are touched.
 */
#include "media/EmberImage.h"
#include "media/EmberMovie.h"

#include "framework/StringUtil.h"
#include "kit/KFile.h"
#include "kit/KGraphic.h"
#include "kit/KResource.h"
#include "kit/KWindow.h"
#include "tests/support/ImageFixtures.h"
#include "tests/support/Jpeg2000Fixture.h"
#include "tests/support/TestSupport.h"
#include "tests/support/TgaFixture.h"
#include "tests/support/ZipFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace Ember {
namespace ember_image_test {

using testsupport::JpegBytes;
using testsupport::PngBytes;
using testsupport::SolidPicture;

// Pixels are 32-bit values with alpha in the top byte, then red, green and blue.
constexpr uint32_t kRed = 0xFFFF0000u;

// Image files in a temporary data root; archives are dropped afterwards.
class EmberImageFiles : public ::testing::Test {
protected:
    void SetUp() override { kit::SetDataRoot(tmp.path()); }
    // Archives and the data root belong to the whole process, not to the fixture, so leaving them
    // set would change what later tests find.
    void TearDown() override {
        KResource::removeAllArchives();
        kit::SetDataRoot("");
    }
    // The loader hands over a raw pointer that the caller must delete; it is null when the load
    // fails.
    std::unique_ptr<EmberImage> Load(const char* path, bool alpha = false) {
        return std::unique_ptr<EmberImage>(LoadEmberImage(path, alpha));
    }
    testsupport::TempDir tmp;
};

TEST_F(EmberImageFiles, ExtensionSearchFindsTheFirstFileThatReads) {
    tmp.write("images/a.png", PngBytes(SolidPicture(5, 3, kRed)));
    tmp.write("images/b.bmp", "not even a bitmap");
    tmp.write("images/b.png", PngBytes(SolidPicture(2, 2, kRed)));
    // A path that names its extension is not searched any further: "images/b.bmp" fails although a
    // readable "images/b.png" lies beside it.
    struct Case {
        const char* path;
        const char* found; // null: the load fails
    } cases[] = {
        {"images/a", "images/a.png"},
        {"images/a.png", "images/a.png"},
        {"IMAGES\\A", "IMAGES\\A.png"}, // the file layer finds it whatever the case and separator
        {"images/missing", nullptr},
        // ".png" comes before ".bmp", so the good file wins.
        {"images/b", "images/b.png"},
        {"images/b.bmp", nullptr},
    };
    for (const Case& c : cases) {
        auto image = Load(c.path);
        if (!c.found) {
            EXPECT_EQ(image, nullptr) << c.path;
            continue;
        }
        ASSERT_NE(image, nullptr) << c.path;
        // The recorded name is the path as the caller wrote it plus the extension found, so case
        // and backslashes are not normalised.
        EXPECT_EQ(image->GetColorFileName(), NarrowToWide(c.found));
    }
    auto a = Load("images/a");
    EXPECT_EQ(a->GetWidth(), 5);
    EXPECT_EQ(a->GetHeight(), 3);
    // Loading alone leaves the texture out of date, as no pixels have been put into it yet.
    EXPECT_TRUE(a->IsTextureFromFile());
    EXPECT_FALSE(a->IsTextureCurrent());
    EXPECT_TRUE(a->GetTexture()->getTextureQuality());
}

// TGA and JPEG 2000 files are found by the extension search, as colour and as alpha files, and
// give their pixels.
TEST_F(EmberImageFiles, TgaAndJpeg2000FilesLoadWithTheirPixels) {
    // Red grows with x and green with y, so a flipped picture or swapped channels would show. The
    // corner (5, 2) is 0xFFC8A030, from 5 * 40 = 0xC8 and 2 * 80 = 0xA0.
    const KPicture colour = testsupport::MakePicture(6, 3, [](int32_t x, int32_t y) {
        return 0xFF000000u | (static_cast<uint32_t>(x * 40) << 16) | (static_cast<uint32_t>(y * 80) << 8) |
               0x30u;
    });
    // All 18 greys differ, since a row spans 0 to 50 and rows lie 60 apart. The multiplication
    // copies the level into red, green and blue: at (5, 2) it is 170, giving 0xFFAAAAAA.
    const KPicture grey = testsupport::MakePicture(6, 3, [](int32_t x, int32_t y) {
        return 0xFF000000u | static_cast<uint32_t>(x * 10 + y * 60) * 0x010101u;
    });
    testsupport::TgaLayout rle;
    rle.bits = 24;
    rle.rle = true;
    testsupport::TgaLayout greyTga;
    greyTga.kind = testsupport::TgaLayout::Grey;
    greyTga.bits = 8;
    tmp.write("a/rle.tga", testsupport::TgaBytes(colour, rle));
    tmp.write("a/photo.jp2", testsupport::Jpeg2000Bytes(colour, 3));
    tmp.write("a/scan.j2k", testsupport::Jpeg2000Bytes(colour, 3, true));
    tmp.write("a/wide.jpf", testsupport::Jpeg2000Bytes(colour, 3));
    // The two alpha pairs cover both naming forms, an underscore before the name and one after it,
    // and each mixes two file formats.
    tmp.write("a/masked.png", PngBytes(colour));
    tmp.write("a/_masked.tga", testsupport::TgaBytes(grey, greyTga));
    tmp.write("a/veiled.tga", testsupport::TgaBytes(colour, rle));
    tmp.write("a/veiled_.j2k", testsupport::Jpeg2000Bytes(grey, 1, true));
    struct Case {
        const char* path;
        const char* found;
        bool alpha;
    } cases[] = {
        {"a/rle", "a/rle.tga", false},          {"a/photo", "a/photo.jp2", false},
        {"a/scan", "a/scan.j2k", false},        {"a/wide", "a/wide.jpf", false},
        {"a/masked.png", "a/masked.png", true}, {"a/veiled", "a/veiled.tga", true},
    };
    for (const Case& c : cases) {
        auto image = Load(c.path, c.alpha);
        ASSERT_NE(image, nullptr) << c.path;
        EXPECT_EQ(image->GetColorFileName(), NarrowToWide(c.found));
        ASSERT_EQ(image->GetWidth(), 6) << c.path;
        ASSERT_EQ(image->GetHeight(), 3) << c.path;
        const uint32_t* pixels = image->GetPixels();
        ASSERT_NE(pixels, nullptr) << c.path;
        for (size_t i = 0; i < colour.pixels.size(); ++i) {
            // With an alpha file its grey level replaces the colour file's alpha. At (5, 2) grey
            // 0xAA over 0xC8A030 gives 0xAAC8A030. The comparison is exact, so the fixtures must
            // encode without loss.
            const uint32_t alpha = c.alpha ? (grey.pixels[i] & 0xFF) << 24 : 0xFF000000u;
            ASSERT_EQ(pixels[i], alpha | (colour.pixels[i] & 0xFFFFFFu)) << c.path << " pixel " << i;
        }
    }
}

TEST_F(EmberImageFiles, ArchiveComesBeforeTheFolders) {
    // The two pictures differ in size and colour, so a width of 6 proves that the archive's one
    // was used.
    tmp.write("images/pic.png", PngBytes(SolidPicture(4, 4, kRed)));
    testsupport::MakeZip(tmp.file("main.pak"),
                         {{"images/pic.png", PngBytes(SolidPicture(6, 2, 0xFF00FF00u))},
                          {"images/_pic.png", PngBytes(SolidPicture(6, 2, 0xFF808080u))}});
    ASSERT_TRUE(KResource::addArchive(tmp.file("main.pak")));
    auto image = Load("images/pic", true);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->GetWidth(), 6);
    EXPECT_EQ(image->GetAlphaFileName(), u"images/_pic.png");
    uint32_t* pixels = image->GetPixels();
    ASSERT_NE(pixels, nullptr);
    // The alpha file's grey of 0x80 becomes the alpha over the archive's green.
    EXPECT_EQ(pixels[0], 0x8000FF00u);
}

TEST_F(EmberImageFiles, AlphaFileRuleAndMerging) {
    // The colour file is a JPEG, the alpha file a PNG: extensions need not match.
    tmp.write("dir/door.jpg", JpegBytes(SolidPicture(8, 4, 0xFF3060F0u), 100));
    // Both alpha names exist for the door. The leading underscore wins, which the alpha of 0x40
    // confirms; the other file would give 0xFF.
    tmp.write("dir/_door.png", PngBytes(SolidPicture(8, 4, 0xFF404040u)));
    tmp.write("dir/door_.png", PngBytes(SolidPicture(8, 4, 0xFFFFFFFFu)));
    tmp.write("dir/gate.png", PngBytes(SolidPicture(3, 3, kRed)));
    tmp.write("dir/gate_.jpg", JpegBytes(SolidPicture(3, 3, 0xFFC0C0C0u), 100));
    tmp.write("dir/odd.png", PngBytes(SolidPicture(3, 3, kRed)));
    tmp.write("dir/_odd.png", PngBytes(SolidPicture(4, 3, kRed)));

    auto door = Load("dir/door", true);
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(door->GetAlphaFileName(), u"dir/_door.png");
    uint32_t* p = door->GetPixels();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p[0] >> 24, 0x40u);
    // JPEG is lossy, so the colours may be off by a little, while the alpha from the PNG must
    // match exactly. For the gate below it is the other way round.
    EXPECT_NEAR(static_cast<int>((p[0] >> 16) & 0xFF), 0x30, 3);
    EXPECT_NEAR(static_cast<int>(p[0] & 0xFF), 0xF0, 3);

    auto gate = Load("dir/gate", true);
    ASSERT_NE(gate, nullptr);
    EXPECT_EQ(gate->GetAlphaFileName(), u"dir/gate_.jpg");
    EXPECT_NEAR(static_cast<int>(gate->GetPixels()[4] >> 24), 0xC0, 3);
    EXPECT_EQ(gate->GetPixels()[4] & 0xFFFFFFu, 0xFF0000u);

    // No alpha wanted: none is read.
    auto plain = Load("dir/door", false);
    EXPECT_TRUE(plain->GetAlphaFileName().empty());
    EXPECT_EQ(plain->GetPixels()[0] >> 24, 0xFFu);

    // Colour and alpha of different sizes: the texture cannot be made and no pixels come.
    auto odd = std::make_unique<EmberImage>();
    EXPECT_FALSE(odd->LoadImageFile(u"dir/odd", true));
    // The name of the alpha file stays recorded even though the load failed.
    EXPECT_EQ(odd->GetAlphaFileName(), u"dir/_odd.png");
    EXPECT_EQ(odd->GetPixels(), nullptr);
}

TEST_F(EmberImageFiles, CorruptFilesFailCleanly) {
    // Half of a file keeps a valid start, so the fault shows only while the picture is being
    // decoded.
    std::string png = PngBytes(SolidPicture(30, 20, kRed));
    std::string jpg = JpegBytes(SolidPicture(30, 20, kRed));
    tmp.write("bad/cut.png", png.substr(0, png.size() / 2));
    tmp.write("bad/cut.jpg", jpg.substr(0, jpg.size() / 2));
    tmp.write("bad/empty.png", "");
    tmp.write("bad/photo.jp2", "\x00\x00\x00\x0CjP  ");
    // Has to exist before the loads, whose messages it collects.
    testsupport::LogCapture log;
    // For "bad/cut" without an extension the search comes upon two broken files and must still end
    // in null.
    for (const char* path : {"bad/cut.png", "bad/cut.jpg", "bad/cut", "bad/empty.png", "bad/photo"})
        EXPECT_EQ(LoadEmberImage(path, true), nullptr) << path;
    EXPECT_TRUE(log.contains("bad/cut.png"));
    EXPECT_TRUE(log.contains("bad/cut.jpg"));
}

TEST_F(EmberImageFiles, TextureIsMadeOnFirstUseAndFileBytesArePurged) {
    tmp.write("t.png", PngBytes(SolidPicture(4, 4, kRed)));
    auto image = Load("t");
    ASSERT_NE(image, nullptr);
    // The encoded file is kept in memory until the texture has been made from it.
    EXPECT_TRUE(image->HasColorBytes());
    EXPECT_FALSE(image->GetTexture()->isOnDevice()); // no window yet: tried again next time
    EXPECT_FALSE(image->IsTextureCurrent());

    KWindow window;
    ASSERT_TRUE(window.createOffscreen(16, 16));
    // Asking again with a window present makes the texture, and that success releases the file's
    // bytes.
    KGraphic* texture = image->GetTexture();
    EXPECT_TRUE(texture->isOnDevice());
    EXPECT_TRUE(image->IsTextureCurrent());
    EXPECT_FALSE(image->HasColorBytes());
    // The bytes are gone, so the pixels come from reading the file again.
    ASSERT_NE(image->GetPixels(), nullptr);
    EXPECT_EQ(image->GetPixels()[15], kRed);

    // Changed pixels rebuild the texture; pixels that were asked for survive the rebuild.
    auto drawn = std::make_unique<EmberImage>();
    // An image without a file: the size and the clearing give it four pixels of value 0, which
    // count as changed until a texture is made from them.
    drawn->SetSize(2, 2);
    drawn->ClearPixels();
    EXPECT_TRUE(drawn->ArePixelsChanged());
    drawn->GetPixels()[3] = kRed;
    // Asking for the pixels switches purging off, because the caller may go on using the pointer
    // after the next texture is built.
    EXPECT_FALSE(drawn->GetPurgePixels());
    // The image cannot see a write through a raw pointer, so it has to be told before the texture
    // is rebuilt.
    drawn->MarkPixelsChanged();
    ASSERT_TRUE(drawn->GetTexture()->isOnDevice());
    EXPECT_FALSE(drawn->ArePixelsChanged());
    ASSERT_TRUE(drawn->HasPixels());

    window.clearTarget(0, 0, 0, 1);
    drawn->GetTexture()->blitRect(0, 0, 2, 2, 0, 0);
    KPicture back;
    ASSERT_TRUE(window.readBackBuffer(back));
    // The window is 16 pixels wide, so index 16 + 1 is column 1 of row 1, where the image's pixel
    // 3 lands.
    EXPECT_EQ(back.pixels[16 + 1], kRed);
    EXPECT_EQ(back.pixels[0], 0xFF000000u);

    // With purging on, pixels set from outside go once the texture has them.
    auto purged = std::make_unique<EmberImage>();
    const uint32_t four[4] = {kRed, kRed, kRed, kRed};
    purged->SetPixels(four, 2, 2);
    EXPECT_TRUE(purged->GetTexture()->isOnDevice());
    // GetPixels was not called on this image, so purging stayed on and the pixels went.
    EXPECT_FALSE(purged->HasPixels());
}

TEST_F(EmberImageFiles, LoadingAgainReplacesEarlierPixels) {
    tmp.write("first.png", PngBytes(SolidPicture(2, 2, kRed)));
    tmp.write("second.png", PngBytes(SolidPicture(3, 1, 0xFF0000FFu)));
    auto image = Load("first");
    // Asking for the pixels makes them stay in memory; the second load must drop them all the
    // same, or the old picture would be served under the new name.
    ASSERT_NE(image->GetPixels(), nullptr);
    ASSERT_TRUE(image->LoadImageFile(u"second", false));
    EXPECT_FALSE(image->HasPixels());
    EXPECT_EQ(image->GetWidth(), 3);
    ASSERT_NE(image->GetPixels(), nullptr);
    EXPECT_EQ(image->GetPixels()[2], 0xFF0000FFu);
}

TEST_F(EmberImageFiles, DuplicateCopiesEverythingButTheTexture) {
    tmp.write("d.png", PngBytes(SolidPicture(4, 2, kRed)));
    auto image = Load("d");
    image->SetRows(2);
    image->SetCols(2);
    image->SetWrapMode(1);
    image->SetNoFilter(true);
    // Four frames at the default delay take 4 units in total, the value checked on the copy.
    AnimInfo anim;
    anim.kind = AnimInfo::Loop;
    anim.Compute(4, 0, 0);
    image->SetAnimInfo(anim);
    std::unique_ptr<EmberImage> copy(DuplicateEmberImage(image.get()));
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy->GetTexture(), image->GetTexture());
    EXPECT_EQ(copy->GetColorFileName(), u"d.png");
    EXPECT_EQ(copy->GetWidth(), 4);
    EXPECT_EQ(copy->GetRows(), 2);
    EXPECT_EQ(copy->GetWrapMode(), 1);
    // The wrap mode must reach the copy's own texture as well, not only the image's field.
    EXPECT_EQ(copy->GetTexture()->getAddressMode(), 1);
    EXPECT_TRUE(copy->GetNoFilter());
    EXPECT_EQ(copy->GetAnimInfo().totalTime, 4);
    EXPECT_TRUE(copy->IsTextureFromFile());
    // Independent pixels.
    copy->GetPixels()[0] = 0;
    // Writing into the copy must not show in the source image.
    EXPECT_EQ(image->GetPixels()[0], kRed);
    EXPECT_EQ(DuplicateEmberImage(nullptr), nullptr);

    // A copy of an image that exists only as pixels.
    auto drawn = std::make_unique<EmberImage>();
    // There is no file to read again here, so the copy has to take over the pixels themselves.
    drawn->SetSize(3, 3);
    drawn->ClearPixels();
    std::unique_ptr<EmberImage> drawnCopy(DuplicateEmberImage(drawn.get()));
    ASSERT_TRUE(drawnCopy->HasPixels());
    EXPECT_EQ(drawnCopy->GetPixels()[8], 0u);
}

TEST(EmberImageCells, CellRectangles) {
    EmberImage image;
    // The cell arithmetic uses only the size, rows and columns, so no pixels are needed: 60 / 3
    // and 40 / 2 give cells of 20 by 20.
    image.SetSize(60, 40);
    image.SetRows(2);
    image.SetCols(3);
    // Cells are numbered along the rows. Index 4 is column 4 % 3 = 1 in row 4 / 3 = 1, so (20,
    // 20). Index 7 would be in row 2 of two rows and wraps to row 0, giving (20, 0).
    struct Case {
        int index;
        Rect expected;
    } cases[] = {{0, {0, 0, 20, 20}}, {2, {40, 0, 20, 20}}, {4, {20, 20, 20, 20}}, {7, {20, 0, 20, 20}}};
    for (const Case& c : cases) {
        Rect r;
        image.GetCellRectByIndex(r, c.index);
        EXPECT_EQ(r, c.expected) << c.index;
    }
    // Without columns there is no cell: the rectangle is reset to empty instead of keeping its old
    // values, and nothing is divided by zero.
    image.SetCols(0);
    Rect r{1, 2, 3, 4};
    image.GetCellRectByIndex(r, 3);
    EXPECT_EQ(r, Rect{});
    EXPECT_EQ(image.GetCellWidth(), 0);

    // Animation cells: vertical strip with fewer than two columns, horizontal otherwise.
    AnimInfo anim;
    anim.kind = AnimInfo::Loop;
    anim.frameDelay = 10;
    anim.Compute(2, 0, 0);
    image.SetAnimInfo(anim);
    image.SetCols(1);
    // Time 15 at 10 per frame is frame 1. With one column the frames lie below each other, so it
    // starts at y = 20 and spans the full width.
    image.GetAnimCellRect(r, 15);
    EXPECT_EQ(r, (Rect{0, 20, 60, 20}));
    image.SetCols(3);
    // With three columns the same frame lies at x = 20 and is the full 40 high, although two rows
    // are still set.
    image.GetAnimCellRect(r, 15);
    EXPECT_EQ(r, (Rect{20, 0, 20, 40}));
}

TEST(EmberImageAnim, ComputeBuildsMapsAndTimes) {
    AnimInfo pingPong;
    pingPong.kind = AnimInfo::PingPong;
    pingPong.frameDelay = 5;
    pingPong.Compute(4, 0, 0);
    // The way back leaves out both end frames so that neither is shown twice in a row: 4 frames
    // make 6 steps, and 6 * 5 gives a total of 30.
    EXPECT_EQ(pingPong.frameMap, (std::vector<int32_t>{0, 1, 2, 3, 2, 1}));
    EXPECT_EQ(pingPong.frameCount, 6);
    EXPECT_EQ(pingPong.totalTime, 30);

    AnimInfo delays;
    delays.kind = AnimInfo::Loop;
    delays.frameDelay = 0; // becomes 1
    // The second and third arguments are the delays of the first and last frame; the middle one
    // gets the general delay, so the total is 7 + 1 + 9 = 17.
    delays.Compute(3, 7, 9);
    EXPECT_EQ(delays.frameDelay, 1.0f);
    EXPECT_EQ(delays.perFrameDelays, (std::vector<int32_t>{7, 1, 9}));
    EXPECT_EQ(delays.totalTime, 17);

    AnimInfo none;
    // No frames at all is treated as one frame, which keeps the count and the total time above
    // zero.
    none.Compute(0, 0, 0);
    EXPECT_EQ(none.frameCount, 1);
    EXPECT_EQ(none.totalTime, 1);
}

TEST(EmberImageAnim, FrameAtTime) {
    AnimInfo loop;
    loop.kind = AnimInfo::Loop;
    loop.frameDelay = 10;
    loop.Compute(4, 0, 0);
    // Copied after Compute, so the frame map and times come along and only the behaviour at the
    // end differs.
    AnimInfo once = loop;
    once.kind = AnimInfo::Once;
    AnimInfo delays;
    delays.kind = AnimInfo::Loop;
    // Delays given per frame survive Compute when its two delay arguments are 0. The frames then
    // end at 5, 25 and 30.
    delays.perFrameDelays = {5, 20, 5};
    delays.Compute(3, 0, 0);
    AnimInfo pingPong;
    pingPong.kind = AnimInfo::PingPong;
    pingPong.frameDelay = 10;
    pingPong.Compute(3, 0, 0); // map 0 1 2 1
    // Compute was not called, so the lookup must give frame 0 without dividing by the total.
    AnimInfo never;            // total time 0

    // The loop lasts 40, so time 45 is 5 into the next round and gives frame 0, and -5 counts back
    // from the end to 35, frame 3. Playing once stays on the last frame instead. Ping-pong at 35
    // is step 3 of its map, which is frame 1.
    struct Case {
        const char* name;
        const AnimInfo* anim;
        int32_t time;
        int32_t frame;
    } cases[] = {
        {"loop start", &loop, 0, 0},        {"loop mid", &loop, 25, 2},
        {"loop wraps", &loop, 45, 0},       {"loop negative", &loop, -5, 3},
        {"once before end", &once, 39, 3},  {"once past end", &once, 500, 3},
        {"delays first", &delays, 4, 0},    {"delays long one", &delays, 24, 1},
        {"delays last", &delays, 26, 2},    {"ping-pong back", &pingPong, 35, 1},
        {"never computed", &never, 123, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.anim->GetFrameAt(c.time), c.frame) << c.name;
}

TEST(EmberMovieTest, PlaysNothing) {
    // Held through the base type to show that the calls below reach the movie's own versions.
    std::unique_ptr<EmberImage> image = std::make_unique<EmberMovie>();
    auto* movie = static_cast<EmberMovie*>(image.get());
    // Reports success although no such file was set up, and afterwards there is neither a texture
    // nor pixels, so callers must be ready for null from both.
    EXPECT_TRUE(image->LoadImageFile(u"movies/intro", true));
    EXPECT_EQ(image->GetTexture(), nullptr);
    EXPECT_EQ(image->GetPixels(), nullptr);
    image->SetRows(4);
    // The row count just set is ignored, and a movie remains a single cell.
    EXPECT_EQ(image->GetRows(), 1);
    EXPECT_FALSE(movie->IsPlaying());
    movie->Play();
    // The playing state follows Play and Stop even though there is nothing to show.
    EXPECT_TRUE(movie->IsPlaying());
    movie->Stop();
    EXPECT_FALSE(movie->IsPlaying());
    // Destroyed through the base class.
}

} // namespace ember_image_test
} // namespace Ember
