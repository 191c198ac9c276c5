#pragma once
// Turns resource descriptions written in XML into typed records (images, sounds, music streams,
// fonts, movies) kept by id and collected in named groups, loads a group's records through the
// shared caches and the sound and music managers, and hands out what was loaded by id. Errors are
// recorded once (the first one stands) and make the failing operation return false; only the
// getters by id throw, a ResourceManagerException with the recorded text.
#include "framework/Color.h"
#include "media/AnimInfo.h"
#include "media/FontCache.h"
#include "media/ImageCache.h"
#include "media/ResourceManagerException.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Ember {

class EmberImage;
class EmberMovie;
class MusicManager;
class SoundManager;
class XMLParser;
struct XMLElement;

// Orders wide strings by their code units with only the letters A to Z folded to lower case.
struct NoCaseLess {
    bool operator()(const std::u16string& a, const std::u16string& b) const;
};

// What the manager loads through; the application object fills it in. A service that is not
// there makes loads of its kind fail with the kind's usual error.
struct ResourceServices {
    ImageCache* images = nullptr;
    FontCache* fonts = nullptr;
    SoundManager* sounds = nullptr;
    MusicManager* music = nullptr;
};

class ResourceManager {
public:
    enum ResType : int32_t {
        ResType_Image = 0,
        ResType_Sound = 1,
        ResType_Music = 2,
        ResType_Font = 3,
        ResType_Movie = 4
    };

    // The common record. The services are the manager's, for releasing what was loaded.
    class BaseRes {
    public:
        explicit BaseRes(ResType kind, const ResourceServices* services) : mType(kind), mServices(services) {}
        virtual ~BaseRes() = default;
        BaseRes(const BaseRes&) = delete;
        BaseRes& operator=(const BaseRes&) = delete;

        // Releases what was loaded; the record stays defined.
        virtual void DeleteResource() {}

        ResType mType;
        std::u16string mId;
        std::u16string mResGroup;
        std::u16string mPath;
        std::map<std::u16string, std::u16string> mXMLAttributes;
        bool mFromProgram = false;

    protected:
        const ResourceServices* mServices;
    };

    class ImageRes : public BaseRes {
    public:
        explicit ImageRes(const ResourceServices* services) : BaseRes(ResType_Image, services) {}
        void DeleteResource() override;

        ImageRef mImage;
        std::u16string mAlphaImage;
        std::u16string mAlphaGridImage;
        std::u16string mVariant;
        bool mAutoFindAlpha = true;
        bool mPurgeBits = true;
        bool mNoFilter = true;
        int32_t mWrapMode = 0;
        int32_t mRows = 1;
        int32_t mCols = 1;
        int32_t mTotalFrames = 1;
        AnimInfo mAnimInfo;
        Color mColorize{-1, -1, -1, -1};
        int32_t mRotation = 0;
        bool mMirrorX = false;
        bool mMirrorY = false;
        int32_t mHue = 0;
        std::u16string mScaleX;
        std::u16string mScaleY;
    };

    class SoundRes : public BaseRes {
    public:
        explicit SoundRes(const ResourceServices* services) : BaseRes(ResType_Sound, services) {}
        void DeleteResource() override;

        int32_t mSoundId = -1;
        int32_t mVolume = 100;
    };

    class MusicRes : public BaseRes {
    public:
        explicit MusicRes(const ResourceServices* services) : BaseRes(ResType_Music, services) {}
        void DeleteResource() override;

        int32_t mStreamId = -1;
        int32_t mVolume = 100;
        bool mForceLoad = false;
    };

    class FontRes : public BaseRes {
    public:
        explicit FontRes(const ResourceServices* services) : BaseRes(ResType_Font, services) {}
        void DeleteResource() override;

        FontRef mFont;
        std::u16string mVariant;
        bool mTrueType = false;
        int32_t mSize = 0;
    };

    class MovieRes : public BaseRes {
    public:
        explicit MovieRes(const ResourceServices* services);
        ~MovieRes() override;
        void DeleteResource() override;

        std::unique_ptr<EmberMovie> mMovie;
        bool mPreload = false;
    };

    using ResMap = std::map<std::u16string, std::unique_ptr<BaseRes>>;
    using ResList = std::vector<BaseRes*>;

    explicit ResourceManager(ResourceServices services = {});
    virtual ~ResourceManager();
    ResourceManager(const ResourceManager&) = delete;
    ResourceManager& operator=(const ResourceManager&) = delete;

    virtual void ParseNumberList(std::u16string_view text, std::vector<int32_t>& out);
    // Defines the record from the element's common attributes and, on success, moves it into the
    // map and appends it to the current group; on failure `record` still owns it.
    virtual bool ParseCommonResource(const XMLElement& element, std::unique_ptr<BaseRes>& record,
                                     ResMap& map);
    virtual bool ParseImageResource(const XMLElement& element);
    virtual bool ParseSoundResource(const XMLElement& element);
    virtual bool ParseMusicResource(const XMLElement& element);
    virtual bool ParseFontResource(const XMLElement& element);
    virtual bool ParseMovieResource(const XMLElement& element);
    virtual bool ParseSetDefaults(const XMLElement& element);
    virtual bool CheckModifiers(const XMLElement& element);
    // Reads the resource elements of the current group from the held XML reader, which stands
    // just inside the group's element, up to that element's end tag.
    virtual bool ParseResourcesFile();

    virtual bool LoadImageRes(ImageRes* res);
    virtual bool LoadSoundRes(SoundRes* res);
    virtual bool LoadMusicRes(MusicRes* res);
    virtual bool LoadFontRes(FontRes* res);
    virtual bool LoadMovieRes(MovieRes* res);
    virtual void UnloadGroup(const std::u16string& group);
    virtual void DeleteResources(ResMap& map, const std::u16string& group);
    virtual bool LoadGroup(const std::u16string& group);
    virtual void StartLoadGroup(const std::u16string& group);
    virtual bool LoadNextResource();
    virtual void ResourceLoaded(BaseRes* res);

    // A new counted reference; the caller releases it.
    virtual ImageRef GetImage(const std::u16string& id);
    virtual int32_t GetSound(const std::u16string& id);
    virtual int32_t GetMusic(const std::u16string& id);
    // A new counted reference; the caller releases it.
    virtual FontRef GetFont(const std::u16string& id);
    // Still owned by its record.
    virtual EmberMovie* GetMovie(const std::u16string& id);

    // Reads a whole resource file into records and groups (the file's form is described at the
    // reader). False on the first error, which GetErrorText then tells.
    bool ReadResourcesFile(std::u16string_view path);
    // The same from a reader opened by the caller.
    bool ReadResources(XMLParser& parser);

    // Records the text unless an error is already recorded; always false.
    bool Fail(const std::u16string& text);
    std::u16string GetErrorText() const { return mError; }
    bool HadError() const { return mHasFailed; }

    // The reader ParseResourcesFile reads from; the manager does not own it.
    void SetXMLParser(XMLParser* parser) { mXMLParser = parser; }
    void SetAllowMissingProgramImages(bool allow) { mAllowMissingProgramResources = allow; }
    void SetAllowAlreadyDefinedResources(bool allow) { mAllowAlreadyDefinedResources = allow; }

    bool IsGroupLoaded(const std::u16string& group) const { return mLoadedGroups.count(group) != 0; }
    const ResMap& GetImageMap() const { return mImageMap; }
    const ResMap& GetSoundMap() const { return mSoundMap; }
    const ResMap& GetMusicMap() const { return mMusicMap; }
    const ResMap& GetFontMap() const { return mFontMap; }
    const ResMap& GetMovieMap() const { return mMovieMap; }
    // The group's records in definition order; null for a group never named.
    const ResList* GetGroupList(const std::u16string& group) const;
    const std::u16string& GetDefaultPath() const { return mDefaultPath; }
    const std::u16string& GetDefaultIdPrefix() const { return mDefaultIdPrefix; }

protected:
    bool ApplyAlphaImage(ImageRes* res, EmberImage* image);
    bool ApplyAlphaGrid(ImageRes* res, EmberImage* image);
    void DeleteAllResources();

    std::set<std::u16string, NoCaseLess> mLoadedGroups;
    ResMap mImageMap;
    ResMap mSoundMap;
    ResMap mMusicMap;
    ResMap mFontMap;
    ResMap mMovieMap;
    std::map<std::u16string, ResList, NoCaseLess> mResGroupMap;
    std::u16string mCurResGroup;
    ResList* mCurResGroupList = nullptr;
    size_t mCurResGroupListItr = 0;
    XMLParser* mXMLParser = nullptr;
    std::u16string mError;
    bool mHasFailed = false;
    std::u16string mDefaultPath;
    std::u16string mDefaultIdPrefix;
    bool mAllowMissingProgramResources = false;
    bool mAllowAlreadyDefinedResources = false;
    bool mHadAlreadyDefinedError = false;

private:
    bool ReadManifest(XMLParser& parser);
    // Makes the group current and puts the loading cursor at its start.
    void SelectGroup(const std::u16string& group);
    // A new record of the kind run through the common parse; with redefinition allowed, a taken
    // id gives the stored record with the new path and attributes. Null on failure.
    template <class Res> Res* DefineRecord(const XMLElement& element, ResMap& map);
    // The record of the id when it is loaded; null when a program-made record may be missing;
    // otherwise records the kind's not-found text and throws.
    template <class Res, class Loaded>
    Res* FindForGetter(ResMap& map, const std::u16string& id, const char16_t* notFound, Loaded isLoaded);
    // The factor of a scale text, or false when the text gives none.
    bool ScaleFactor(const std::u16string& text, int32_t size, bool percentRangeChecked, float& factor);

    ResourceServices mServices;
};

} // namespace Ember
