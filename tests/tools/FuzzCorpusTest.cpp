// The fuzz targets' seed inputs in fuzz/corpus/: every target has seeds, and the ones named
// "valid-" are read without error by the parser their target feeds, so the fuzzer starts from
// inputs that reach past the first checks.
#include "game/GameTexts.h"
#include "game/XmlNode.h"
#include "kit/KImageDecoder.h"
#include "kit/KSoundDecoder.h"
#include "kit/KWindow.h"
#include "media/Buffer.h"
#include "media/EmberImage.h"
#include "media/EmberProperties.h"
#include "media/EmberPropertiesParser.h"
#include "media/FontData.h"
#include "media/ImageCache.h"
#include "media/ResourceManager.h"
#include "media/XMLParser.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace fuzz_corpus_test {

namespace fs = std::filesystem;

// Built from the source folder set at compile time, so the seeds are found whatever folder the
// tests are started in.
const fs::path kCorpus = fs::path(KALDORAN_SOURCE_DIR) / "fuzz" / "corpus";

// Opened in binary so that no byte is translated. A file that cannot be opened gives an empty
// string, not an error.
std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// rfind with position 0 can match only at the start, so this is a prefix test. The order is
// whatever the file system gives, and a missing folder throws.
std::vector<fs::path> ValidSeeds(const std::string& target) {
    std::vector<fs::path> seeds;
    for (const auto& entry : fs::directory_iterator(kCorpus / target))
        if (entry.path().filename().string().rfind("valid-", 0) == 0) seeds.push_back(entry.path());
    return seeds;
}

Ember::Buffer BufferOf(const std::string& bytes) {
    Ember::Buffer buffer;
    buffer.SetData(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    return buffer;
}

// Answers any layer image name with the same opaque white 32 by 16 picture, so a font descriptor
// can be read without its picture files.
class SolidFontData : public Ember::FontData {
protected:
    Ember::EmberImage* LoadLayerImage(const std::string&) override {
        std::vector<uint32_t> pixels(32 * 16, 0xFFFFFFFFu);
        auto* image = new Ember::EmberImage;
        image->SetPixels(pixels.data(), 32, 16);
        return image;
    }
};

// Whether the parser behind the target takes one valid seed.
const std::map<std::string, std::function<bool(const std::string&)>> kReaders = {
    {"FuzzSoundDecode",
     [](const std::string& bytes) {
         KPcmData pcm;
         std::string error;
         return kit::DecodeSound(bytes, pcm, error) && pcm.frames() > 0;
     }},
    {"fuzz_image_decoder",
     [](const std::string& bytes) {
         // The first byte of a seed picks the format and the rest is the picture: a first byte of
         // 4 gives 4 % 3 = 1, so the remaining bytes are decoded as f.jpg. The empty check must
         // come first, because data[0] is read right after it.
         static const char* const kNames[] = {"f.png", "f.jpg", "f.bmp"};
         KPicture picture;
         const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
         return !bytes.empty() &&
                kit::DecodeImage(kNames[data[0] % 3], data + 1, bytes.size() - 1, picture) &&
                !picture.empty();
     }},
    {"GameTextsFuzz",
     [](const std::string& bytes) {
         Ember::CGameTexts texts;
         texts.LoadFromBytes(bytes);
         // A valid seed has to hold a text under id 1 or id 5; other ids do not count.
         return !texts.Get(1).empty() || !texts.Get(5).empty();
     }},
    {"XmlNodeFuzz",
     [](const std::string& bytes) {
         auto root = Ember::CXmlNode::Parse(bytes);
         return root && root->GetChildCount() > 0;
     }},
    {"binary_properties_fuzz",
     [](const std::string& bytes) {
         Ember::EmberProperties store;
         Ember::Buffer buffer = BufferOf(bytes);
         return Ember::EmberPropertiesParser(&store).ParseBinaryProperties(buffer, u"seed.bin");
     }},
    {"font_descriptor_fuzz",
     [](const std::string& bytes) {
         auto* font = new SolidFontData;
         // The font is reference counted, so it is made with new and let go with DeRef. The result
         // is read before that, as the font may be gone afterwards.
         font->Ref();
         font->LoadFromBytes(nullptr, "fonts/seed.txt", bytes);
         bool loaded = font->IsLoaded();
         font->DeRef();
         return loaded;
     }},
    {"resource_xml_fuzz",
     [](const std::string& bytes) {
         Ember::Buffer buffer = BufferOf(bytes);
         Ember::XMLParser parser;
         if (!parser.OpenBuffer(buffer, u"seed.xml")) return false;
         // Declared before the manager that uses it, so it is destroyed after it.
         Ember::ImageCache images;
         Ember::ResourceServices services;
         services.images = &images;
         Ember::ResourceManager manager(services);
         return manager.ReadResources(parser);
     }},
    {"xml_parser_fuzz",
     [](const std::string& bytes) {
         Ember::Buffer buffer = BufferOf(bytes);
         Ember::XMLParser parser;
         Ember::XMLElement element;
         if (!parser.OpenBuffer(buffer, u"seed.xml")) return false;
         int elements = 0;
         while (parser.NextElement(&element))
             ++elements;
         // NextElement returns false at the end of the input and on an error alike; only HasFailed
         // tells them apart.
         return !parser.HasFailed() && elements > 0;
     }},
};

TEST(FuzzCorpus, EveryTargetHasValidAndDamagedSeeds) {
    // Goes by the .cpp files in fuzz/, whose names without extension are the corpus folder names,
    // so a new target fails here until it has seeds.
    for (const auto& entry : fs::directory_iterator(fs::path(KALDORAN_SOURCE_DIR) / "fuzz")) {
        if (entry.path().extension() != ".cpp") continue;
        const std::string target = entry.path().stem().string();
        ASSERT_TRUE(fs::is_directory(kCorpus / target)) << target;
        int valid = 0, damaged = 0;
        for (const auto& seed : fs::directory_iterator(kCorpus / target)) {
            const std::string name = seed.path().filename().string();
            // The comparison adds 1 for a match and 0 otherwise.
            valid += name.rfind("valid-", 0) == 0;
            damaged += name.rfind("damaged-", 0) == 0;
            // Keeps each seed, of whatever kind, to 8 KiB at most.
            EXPECT_LE(fs::file_size(seed.path()), 8192u) << target << "/" << name;
        }
        EXPECT_GE(valid, 1) << target;
        EXPECT_GE(damaged, 1) << target;
    }
}

TEST(FuzzCorpus, ValidSeedsAreRead) {
    // Stays alive until the last reader has run.
    KWindow window;
    ASSERT_TRUE(window.createOffscreen(32, 32));
    // Goes by the table above, so a new target needs an entry there for its valid seeds to be
    // read.
    for (const auto& [target, read] : kReaders) {
        const std::vector<fs::path> seeds = ValidSeeds(target);
        EXPECT_FALSE(seeds.empty()) << target;
        for (const fs::path& seed : seeds) {
            // A new capture for each seed, so a failure prints only the lines logged while reading
            // that one.
            testsupport::LogCapture log;
            bool ok = read(ReadAll(seed));
            std::string lines;
            for (const std::string& line : log.lines())
                lines += "\n  " + line;
            EXPECT_TRUE(ok) << target << "/" << seed.filename().string() << lines;
        }
    }
}

} // namespace fuzz_corpus_test
