// Feeds arbitrary bytes to the resource manager as a resource file, then loads every group it
// defined. Images named with a leading '!' come from the image cache without a file, so the
// image modifiers and scale texts run on them; other files are looked for under a folder that
// does not exist.
#include "kit/KFile.h"
#include "media/Buffer.h"
#include "media/ImageCache.h"
#include "media/ResourceManager.h"
#include "media/XMLParser.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool rooted = (kit::SetDataRoot("/nonexistent-kaldoran-fuzz-root"), true);
    (void)rooted;

    Ember::Buffer buffer;
    buffer.SetData(data, size);
    Ember::XMLParser parser;
    parser.OpenBuffer(buffer, u"fuzz.xml");

    Ember::ImageCache images;
    Ember::ResourceServices services;
    services.images = &images;
    Ember::ResourceManager manager(services);
    manager.SetAllowAlreadyDefinedResources(size % 2 == 1);
    manager.SetAllowMissingProgramImages(true);
    bool read = manager.ReadResources(parser);
    // A failure always leaves a text; success never does.
    if (read != manager.GetErrorText().empty()) std::abort();

    std::vector<std::u16string> groups;
    for (const auto* map : {&manager.GetImageMap(), &manager.GetSoundMap(), &manager.GetMusicMap(),
                            &manager.GetFontMap(), &manager.GetMovieMap()})
        for (const auto& [id, res] : *map)
            groups.push_back(res->mResGroup);
    for (const auto& group : groups) {
        manager.LoadGroup(group);
        for (const auto& [id, res] : manager.GetImageMap()) {
            try {
                manager.GetImage(id).Release();
            } catch (const Ember::ResourceManagerException& e) {
                if (e.text.empty()) std::abort();
            }
        }
        manager.UnloadGroup(group);
    }
    return 0;
}
