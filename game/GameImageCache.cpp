#include "game/GameImageCache.h"

#include "framework/LogOnce.h"
#include "framework/PathUtil.h"
#include "framework/StringUtil.h"
#include "game/DataPath.h"
#include "game/DataValues.h"
#include "game/ImagePixels.h"
#include "game/XmlNode.h"
#include "media/AnimInfo.h"
#include "media/EmberImage.h"

#include <algorithm>
#include <optional>

namespace Ember {

std::vector<std::unique_ptr<EmberImage>> gHintReloadFrames;

namespace {

constexpr uint32_t kOrdinaryThreshold = 0x0F000000u;
// The closed chest lid lies over clickable things: only its nearly solid pixels take the click.
constexpr uint32_t kChestLidThreshold = 0x9F000000u;

} // namespace

CGameImageCache::CGameImageCache() = default;

CGameImageCache::~CGameImageCache() {
    Clear();
}

std::string CGameImageCache::MakeKey(std::string_view path) {
    std::string key = GetFileDir(path, true) + GetFileName(path, true);
    std::replace(key.begin(), key.end(), '/', '\\');
    return key;
}

EmberImage* CGameImageCache::GetImage(const std::string& path, bool fallback, bool hitMask) {
    const std::string key = MakeKey(path);
    auto found = mImages.find(key);
    if (found != mImages.end()) return found->second.get();

    // A path that leaves the data tree is refused (and logged) by the resolver.
    const bool refused = ResolveDataPath(key).empty();
    EmberImage* image = refused ? nullptr : LoadEmberImage(key, true);
    if (image == nullptr) {
        // A picture asked for with a fallback is one the level shows; companions (the over and
        // opened states, hit masks) are asked for without and are often absent. A file that is
        // there but does not decode was named by the decoder.
        if (fallback && !refused && !ImageFileExists(key))
            LogLineOnce("ERROR : picture " + key + " is missing; the fallback picture is drawn");
        return fallback ? mFallback.get() : nullptr;
    }
    mImages[key].reset(image);
    if (mPreloadDepth == 0) mPinned.insert(key);

    ReadDescriptionFile(path, *image);
    BuildMask(key, *image, hitMask);
    return image;
}

kit::DecodeAheadHold CGameImageCache::DecodeAhead(const std::vector<std::string>& paths) const {
    // The misses of the reading are the loads' misses again; the hold DecodeAhead makes keeps them.
    const kit::LookupHold reading;
    std::vector<kit::EncodedImage> files;
    ReadAhead(paths, files);
    return kit::DecodeAhead(std::move(files));
}

void CGameImageCache::ReadAhead(const std::vector<std::string>& paths,
                                std::vector<kit::EncodedImage>& files) const {
    for (const std::string& path : paths) {
        const std::string key = MakeKey(path);
        kit::EncodedImage file;
        if (!mImages.contains(key) && IsDataPath(key) && ReadImageFile(key, file))
            files.push_back(std::move(file));
    }
}

void CGameImageCache::ReadDescriptionFile(const std::string& path, EmberImage& image) {
    const std::string descPath = GetFileDir(path, true) + GetFileName(path, true) + ".xml";
    const std::string disk = ResolveDataPath(descPath);
    if (disk.empty()) return;
    std::unique_ptr<CXmlNode> root = CXmlNode::Load(disk);
    if (!root) return;
    // A damaged value is named under the file as the data names it, as a level file's are; a
    // value read as missing leaves the image as it loaded.
    root->SetSourceName(descPath);
    if (const std::optional<int> cols = ReadDataInt(*root, "cols", kDataCountRange)) image.SetCols(*cols);
    if (const std::optional<int> rows = ReadDataInt(*root, "rows", kDataCountRange)) image.SetRows(*rows);
    if (const std::optional<float> delay = ReadDataDelay(*root, "frame_delay")) {
        AnimInfo info = image.GetAnimInfo();
        info.frameDelay = *delay;
        image.SetAnimInfo(info);
    }
    if (const CXmlAttribute* alphaFrom = root->FindAttribute("alpha_from"))
        CopyGreyToAlpha(&image, GetImage(alphaFrom->value, true, true));
}

void CGameImageCache::BuildMask(const std::string& key, EmberImage& image, bool hitMask) {
    const bool hasAlpha =
        ToLowerNarrowCopy(WideToNarrow(image.GetColorFileName())).find(".png") != std::string::npos ||
        !image.GetAlphaFileName().empty();
    gHitMaskThreshold =
        key.find("chest_lid_closed") != std::string::npos ? kChestLidThreshold : kOrdinaryThreshold;
    HitMask& mask = mHitMasks[key];
    if (hasAlpha && hitMask) {
        BuildHitMask(&image, mask);
    } else {
        mask.width = image.GetWidth();
        mask.height = image.GetHeight();
        mask.bytes.clear();
        mask.bytes.shrink_to_fit();
        mask.solid = true;
    }
}

const HitMask* CGameImageCache::GetHitMask(const std::string& key) const {
    auto found = mHitMasks.find(key);
    return found != mHitMasks.end() ? &found->second : nullptr;
}

void CGameImageCache::Unload(const std::string& key) {
    if (IsPinned(key)) return;
    mImages.erase(key);
    mHitMasks.erase(key);
}

void CGameImageCache::LoadFallbackImage() {
    mFallback.reset(LoadEmberImage("images/no_image", true));
}

void CGameImageCache::PrepareHintReloadFrames() {
    if (!gHintReloadFrames.empty()) return;
    EmberImage* base = GetImage("images/interface/hud/hint_reloading", true, false);
    if (base == nullptr) return;
    for (int i = 0; i < kHintReloadFrameCount; ++i) {
        std::unique_ptr<EmberImage> frame(DuplicateEmberImage(base));
        const double maxAngle = static_cast<double>(i) * 270.0 / kHintReloadFrameCount;
        CutImageToSector(frame.get(), 0.0f, static_cast<float>(maxAngle), 90.0f);
        gHintReloadFrames.push_back(std::move(frame));
    }
}

void CGameImageCache::Clear() {
    mHitMasks.clear();
    mImages.clear();
    mPinned.clear();
    gHintReloadFrames.clear();
    mFallback.reset();
}

} // namespace Ember
