// Feeds arbitrary bytes to the glyph-table font reader as the content of a font file, then makes
// the bitmap face from what was read and measures text with it. A page image "page.png" lies
// beside the file, so planes that name it load.
#include "kit/KFile.h"
#include "kit/KImageEncoder.h"
#include "kit/KPicture.h"
#include "media/EmberFont.h"
#include "media/ImageCache.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace {

struct Folder {
    Folder() {
        path = (std::filesystem::temp_directory_path() / ("kaldoran-fuzz-font-" + std::to_string(::getpid())))
                   .string();
        std::filesystem::create_directories(path);
        KPicture page;
        page.width = page.height = 16;
        page.pixels.assign(256, 0xFFFFFFFFu);
        std::string png;
        kit::EncodePng(page, true, png);
        kit::WriteFileAtomic(path + "/page.png", png);
        Ember::SetAppImageCache(&cache);
    }
    ~Folder() {
        Ember::SetAppImageCache(nullptr);
        cache.Purge(true);
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::string path;
    Ember::ImageCache cache;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Folder folder;
    const std::string file = folder.path + "/font.xml";
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    {
        Ember::EmberFont font;
        font.LoadFontNarrow(file);
        // Records keep whatever page the file names; measuring below must cope with pages that do
        // not exist, which the sanitizers watch.
        std::u16string text;
        for (char16_t c = 0x20; c < 0x80; ++c)
            text += c;
        for (const KGlyphRecord& r : font.GetGlyphRecords())
            text += static_cast<char16_t>(r.code);
        const int width = font.StringWidth(text);
        if (font.GetFace() == nullptr && width != -1) std::abort();
        for (char16_t c : text)
            font.CharWidth(c);
        font.GetLineHeight();
    }
    // Pages nothing holds any more are dropped, so the cache stays small across runs.
    folder.cache.Purge(false);
    return 0;
}
