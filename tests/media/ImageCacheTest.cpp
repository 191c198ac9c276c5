#include "media/ImageCache.h"

#include "kit/KFile.h"
#include "kit/KThread.h"
#include "tests/support/ImageFixtures.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Ember {
namespace image_cache_test {

class ImageCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        kit::SetDataRoot(tmp.path());
        tmp.write("images/a.png", testsupport::PngBytes(testsupport::SolidPicture(3, 2, 0xFFFF0000u)));
        tmp.write("images/b.png", testsupport::PngBytes(testsupport::SolidPicture(1, 1, 0xFF00FF00u)));
    }
    void TearDown() override { kit::SetDataRoot(""); }
    testsupport::TempDir tmp;
    ImageCache cache;
};

TEST_F(ImageCacheTest, KeysIgnoreCaseButNotVariants) {
    ImageRef a, upper, variant;
    bool isNew = false;
    cache.GetImage(a, u"images/a", u"", false, &isNew);
    EXPECT_TRUE(isNew);
    cache.GetImage(upper, u"IMAGES/A", u"", false, &isNew);
    EXPECT_FALSE(isNew);
    cache.GetImage(variant, u"images/a", u"red", false, &isNew);
    EXPECT_TRUE(isNew);
    ASSERT_NE(a.Get(), nullptr);
    EXPECT_EQ(a.Get(), upper.Get());
    EXPECT_NE(a.Get(), variant.Get());
    EXPECT_EQ(a.GetEntry()->count, 2);
    EXPECT_EQ(cache.GetEntryCount(), 2u);
    for (ImageRef* r : {&a, &upper, &variant})
        r->Release();
}

TEST_F(ImageCacheTest, BangPathsAndFailedLoads) {
    ImageRef empty, missing, blank;
    cache.GetImage(empty, u"!scratch", u"", true);
    ASSERT_NE(empty.Get(), nullptr);
    EXPECT_EQ(empty.Get()->GetWidth(), 0);
    EXPECT_TRUE(empty.Get()->GetColorFileName().empty());

    cache.GetImage(missing, u"images/none", u"", false);
    EXPECT_EQ(missing.Get(), nullptr);
    cache.GetImage(blank, u"", u"", false);
    EXPECT_EQ(blank.Get(), nullptr);

    // A failed entry is not retried until a purge drops it, even when the file appears.
    tmp.write("images/none.png", testsupport::PngBytes(testsupport::SolidPicture(1, 1, 0xFF000000u)));
    ImageRef again;
    cache.GetImage(again, u"images/none", u"", false);
    EXPECT_EQ(again.Get(), nullptr);
    for (ImageRef* r : {&empty, &missing, &blank, &again})
        r->Release();
    cache.Purge(false);
    cache.GetImage(again, u"images/none", u"", false);
    EXPECT_NE(again.Get(), nullptr);
    again.Release();
}

TEST_F(ImageCacheTest, PurgeDropsOnlyUnreferencedEntries) {
    ImageRef a, b;
    cache.GetImage(a, u"images/a", u"", false);
    cache.GetImage(b, u"images/b", u"", false);
    EmberImage* first = a.Get();
    a.Release();
    EXPECT_EQ(a.Get(), nullptr);

    // Released within the frame: still there until the purge.
    bool isNew = true;
    cache.GetImage(a, u"images/a", u"", false, &isNew);
    EXPECT_FALSE(isNew);
    EXPECT_EQ(a.Get(), first);
    a.Release();
    cache.Purge(false);
    EXPECT_EQ(cache.GetEntryCount(), 1u);
    EXPECT_NE(b.Get(), nullptr);
    cache.GetImage(a, u"images/a", u"", false, &isNew);
    EXPECT_TRUE(isNew);

    a.Release();
    b.Release();
    cache.Purge(true);
    EXPECT_EQ(cache.GetEntryCount(), 0u);
}

TEST_F(ImageCacheTest, ReferenceOperationsCountAndOwn) {
    ImageRef a;
    cache.GetImage(a, u"images/a", u"", false);
    CacheEntry<EmberImage>* entry = a.GetEntry();
    {
        ImageRef copy(a);
        EXPECT_EQ(entry->count, 2);
        ImageRef assigned;
        assigned.Assign(copy);
        EXPECT_EQ(entry->count, 3);
        ImageRef& self = assigned; // the same object under another name: assigning it to itself
        assigned = self;
        EXPECT_EQ(entry->count, 3);
        ImageRef fromEntry(entry);
        EXPECT_EQ(entry->count, 4);
        fromEntry.AssignEntry(nullptr);
        copy.Release();
        assigned.Release();
        EXPECT_EQ(entry->count, 1);
    }
    // Getting into a reference that holds something gives the old entry back first.
    cache.GetImage(a, u"images/b", u"", false);
    EXPECT_EQ(entry->count, 0);

    // A direct, owned image is destroyed by Release; the ownership stays for the next direct
    // image, which the next Release destroys as well (a leak would show under the sanitizer).
    ImageRef direct;
    direct.AssignDirect(new EmberImage());
    direct.SetOwns(true);
    ImageRef copy(direct);
    EXPECT_EQ(copy.Get(), direct.Get());
    EXPECT_FALSE(copy.Owns());
    copy.Release();
    direct.Release();
    EXPECT_TRUE(direct.Owns());
    EXPECT_EQ(direct.Get(), nullptr);
    direct.AssignDirect(new EmberImage());
    EXPECT_TRUE(direct.Owns());
    direct.Release();
    EXPECT_EQ(direct.Get(), nullptr);
    direct.Release();
    a.Release();
}

// Threads take and give back references to the same few keys while another purges: the counts
// must end at zero and nothing may be freed while held (the sanitizer build checks the latter).
TEST_F(ImageCacheTest, ConcurrentGetReleaseAndPurge) {
    const std::u16string paths[] = {u"images/a", u"images/b", u"!one", u"!two"};
    std::vector<std::unique_ptr<KThread>> threads;
    for (int t = 0; t < 4; ++t) {
        threads.push_back(std::make_unique<KThread>());
        threads.back()->start([&, t] {
            for (int i = 0; i < 300; ++i) {
                ImageRef r;
                cache.GetImage(r, paths[(i + t) % 4], u"", false);
                ImageRef copy(r);
                if (EmberImage* image = copy.Get()) (void)image->GetWidth();
                copy.Release();
                r.Release();
                if (t == 0 && i % 10 == 0) cache.Purge(false);
            }
        });
    }
    for (auto& t : threads)
        t->wait();
    ImageRef r;
    cache.GetImage(r, u"images/a", u"", false);
    EXPECT_EQ(r.GetEntry()->count, 1);
    r.Release();
    cache.Purge(false);
    EXPECT_EQ(cache.GetEntryCount(), 0u);
}

} // namespace image_cache_test
} // namespace Ember
