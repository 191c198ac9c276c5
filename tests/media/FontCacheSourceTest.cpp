// The framework controls' fonts held through the font cache: counted while held, purged after.
#include "media/FontCacheSource.h"
#include "framework/ButtonWidget.h"
#include "framework/PathUtil.h"
#include "framework/SharedFont.h"
#include "media/FontCache.h"

#include <gtest/gtest.h>

namespace font_cache_source_test {

using namespace Ember;

TEST(FontCacheSource, ControlFontsStayWhileHeldAndGoWithTheSource) {
    FontCache cache;
    auto source = std::make_unique<FontCacheSource>(cache);
    SetFontSource(source.get());
    {
        ButtonWidget first(1, nullptr);
        ButtonWidget second(2, nullptr);
        ASSERT_NE(first.GetFont(), nullptr);
        EXPECT_EQ(first.GetFont(), second.GetFont()); // one "arial.ttf" at 12, shared
        SharedFont copy;
        copy.Acquire(GetFontsFolder() + u"arial.ttf", u"12", 12);
        SharedFont again(copy);
        EXPECT_EQ(again.Get(), first.GetFont());
        cache.Purge(false);
        EXPECT_EQ(cache.GetEntryCount(), 1u);
    }
    cache.Purge(false);
    EXPECT_EQ(cache.GetEntryCount(), 0u);

    // Holds outlive a source that is taken away: they are dropped, not given back.
    auto* button = new ButtonWidget(3, nullptr);
    SetFontSource(nullptr);
    source.reset();
    delete button;
    cache.Purge(true);
    EXPECT_EQ(cache.GetEntryCount(), 0u);
}

} // namespace font_cache_source_test
