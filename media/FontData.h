#pragma once
// The contents of one font descriptor: runs its commands and keeps what they build (the layers
// with their character data, the images they use, the defines, a 256-entry character map and
// the default point size). Shared by an image font and its copies through a reference count.
// Errors are shown to the player in a message box captioned "Message" when an application is
// given, and always go to the log.
#include "media/DescParserW.h"
#include "media/FontLayer.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Ember {

class EmberAppBase;
class EmberImage;

class FontData : public DescParserW {
public:
    FontData();
    ~FontData() override;

    bool ReportError(const std::u16string& message) override;
    bool HandleCommand(ListDataElement* command) override;

    // False and nothing done when already loaded; otherwise reads the descriptor and returns true
    // (whether it loaded is IsLoaded()).
    bool Load(EmberAppBase* application, std::string_view descriptorPath);
    // The same over descriptor bytes already in memory, named by the path (images are found
    // beside it).
    bool LoadFromBytes(EmberAppBase* application, std::string_view descriptorPath, std::string_view bytes);
    void Ref() { ++mRefCount; }
    // Deletes the object when the last reference goes.
    void DeRef();
    // The layer named by the value; reports "Undefined Layer" for an unknown name.
    FontLayer* FindLayer(const DataElement* value);

    bool IsLoaded() const { return mLoaded; }
    int GetRefCount() const { return mRefCount; }
    int GetDefaultPointSize() const { return mDefaultPointSize; }
    uint8_t MapChar(uint8_t c) const { return mCharMap[c]; }
    const std::vector<std::unique_ptr<FontLayer>>& GetLayers() const { return mLayers; }
    const std::string& GetDescriptorPath() const { return mDescriptorPath; }

protected:
    // Loads the image of "LayerSetImage"; null when it cannot be read.
    virtual EmberImage* LoadLayerImage(const std::string& path);

private:
    friend struct FontCommands;

    void Begin(EmberAppBase* application, std::string_view descriptorPath);
    // Appends a new layer, or a copy of the source; a taken name reports "Layer Already Exists".
    void CreateLayer(const std::u16string& name, const FontLayer* source);
    bool SetLayerImage(FontLayer* layer, const std::u16string& file);

    bool mLoaded = false;
    int mRefCount = 0;
    EmberAppBase* mApplication = nullptr;
    int32_t mDefaultPointSize = 0;
    std::array<uint8_t, 256> mCharMap;
    std::map<std::string, std::unique_ptr<EmberImage>> mImages;
    std::vector<std::unique_ptr<FontLayer>> mLayers;
    std::map<std::u16string, FontLayer*> mLayerMap;
    std::string mDescriptorPath;
    std::string mErrorHeader;
};

} // namespace Ember
