/*
 * Reads manifests of images, sounds, music, fonts and movies into one map of records per type,
 * then loads and unloads the resources behind them by group. Parsing only fills in records:
 * SelectGroup picks the list, the type's map owns each new record, and the group's list holds a
 * plain pointer to it. LoadGroup, or StartLoadGroup followed by LoadNextResource calls, then loads
 * them through the supplied services, and the getters hand them out by id. Errors go through Fail,
 * which keeps the first one until a new read, a group load or an accepted redefinition clears it.
 */
#include "media/ResourceManager.h"

#include "framework/Log.h"
#include "framework/PathUtil.h"
#include "framework/StringUtil.h"
#include "media/EmberFont.h"
#include "media/EmberImage.h"
#include "media/EmberMovie.h"
#include "media/ImageOps.h"
#include "media/MusicManager.h"
#include "media/SoundManager.h"
#include "media/XMLParser.h"

#include <charconv>
#include <climits>

namespace Ember {

namespace {

using AttributeSet = std::set<std::u16string>;

// The attribute names each element may carry, with the message for any other.
struct ModifierRule {
    std::u16string_view element;
    std::u16string_view message;
    AttributeSet allowed;
};

// An attribute that a parser below reads must be listed here too, or CheckModifiers refuses the
// element before that parser runs. Names are matched exactly, including case.
const std::vector<ModifierRule>& ModifierRules() {
    static const std::vector<ModifierRule> rules = {
        {u"SetDefaults", u"ERROR : Unknown SetDefaults modifier: '", {u"path", u"idprefix"}},
        {u"Image",
         u"ERROR : Unknown image modifier: '",
         {u"id",        u"path",       u"nopurge",    u"noalpha",  u"alphaimage",    u"variant",
          u"alphagrid", u"noblend",    u"wrapmode",   u"rows",     u"cols",          u"total",
          u"anim",      u"framedelay", u"begindelay", u"enddelay", u"perframedelay", u"framemap",
          u"colorize",  u"rotation",   u"mirrorx",    u"mirrory",  u"hue",           u"scalex",
          u"scaley",    u"alias"}},
        {u"Font", u"ERROR : Unknown font modifier: '", {u"id", u"path", u"variant", u"size", u"alias"}},
        {u"Sound", u"ERROR : Unknown sound modifier: '", {u"id", u"path", u"volume", u"alias"}},
        {u"Music", u"ERROR : Unknown music modifier: '", {u"id", u"path", u"volume", u"forceload", u"alias"}},
        {u"Movie", u"ERROR : Unknown movie modifier: '", {u"id", u"path", u"preload", u"alias"}},
    };
    return rules;
}

// Built before the program's entry runs, as the other constant registries are.
[[maybe_unused]] const auto& gModifierRules = ModifierRules();

// Highest frame count an animated image may have, 65536 itself included; still images are not
// checked against it.
constexpr int32_t kMaxAnimFrames = 1 << 16;

// The range covers tab, line feed, vertical tab, form feed and carriage return; other Unicode
// spaces do not count as blanks.
bool IsBlank(char16_t c) {
    return c == u' ' || (c >= u'\t' && c <= u'\r');
}

// The decimal integer at the start of the text, after blanks and an optional sign; 0 when there
// is none. A value outside the 32-bit range is clamped and reported through outOfRange.
int32_t IntegerValue(std::u16string_view text, bool* outOfRange = nullptr) {
    size_t i = 0;
    while (i < text.size() && IsBlank(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) negative = text[i++] == u'-';
    int64_t value = 0;
    bool clamped = false;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        // Capping after each digit keeps value at or below 2147483648, so the next step cannot
        // overflow 64 bits however many digits follow. The cap is one above INT32_MAX because
        // -2147483648 is a valid result and must not count as clamped.
        value = value * 10 + (text[i] - u'0');
        if (value > int64_t{INT32_MAX} + 1) {
            value = int64_t{INT32_MAX} + 1;
            clamped = true;
        }
    }
    if (negative) value = -value;
    // Only a positive 2147483648 meets this test and becomes 2147483647; "-2147483648" passes
    // unchanged. Text after the digits is ignored, so "12px" gives 12.
    if (value > INT32_MAX) {
        value = INT32_MAX;
        clamped = true;
    }
    if (outOfRange) *outOfRange = clamped;
    return static_cast<int32_t>(value);
}

// A decimal floating number at the start of the text (blanks and a sign allowed), in the C locale.
bool FloatValue(std::u16string_view text, float& out) {
    std::string narrow;
    size_t i = 0;
    while (i < text.size() && IsBlank(text[i]))
        ++i;
    // std::from_chars accepts a leading minus but no plus, so a plus is skipped by hand.
    if (i < text.size() && text[i] == u'+') ++i;
    // Characters from 0x80 up cannot belong to a number, so the copy to narrow text ends at the
    // first one.
    for (; i < text.size() && text[i] < 0x80; ++i)
        narrow += static_cast<char>(text[i]);
    auto [end, ec] = std::from_chars(narrow.data(), narrow.data() + narrow.size(), out);
    // Success needs at least one character used and a value in range; text after the number is
    // ignored, so "1.5x" gives 1.5.
    return end != narrow.data() && ec == std::errc();
}

// Null means absent, which differs from present but empty. The pointer leads into the element, so
// it must not be used after the parser refills that element.
const std::u16string* FindAttribute(const XMLElement& element, std::u16string_view name) {
    auto it = element.attributes.find(std::u16string(name));
    return it == element.attributes.end() ? nullptr : &it->second;
}

std::u16string AttributeOr(const XMLElement& element, std::u16string_view name,
                           std::u16string_view fallback = {}) {
    const std::u16string* value = FindAttribute(element, name);
    return value ? *value : std::u16string(fallback);
}

bool Has(const XMLElement& element, std::u16string_view name) {
    return FindAttribute(element, name) != nullptr;
}

// The "volume" attribute, 100 when absent; false when it lies outside 0..100.
bool ReadVolume(const XMLElement& element, int32_t& volume) {
    // Text without digits reads as 0, which is a valid volume. Huge numbers are clamped by
    // IntegerValue but still land outside 0..100 and are refused.
    volume = Has(element, u"volume") ? IntegerValue(AttributeOr(element, u"volume")) : 100;
    return volume >= 0 && volume <= 100;
}

std::u16string FormatInt(int64_t n) {
    return NarrowToWide(std::to_string(n));
}

// Gives every pixel of `target` (stride targetWidth, from its top-left) the alpha of the first
// byte of the matching pixel of a width × height source.
void CopyAlpha(uint32_t* target, int32_t targetWidth, const uint32_t* source, int32_t width, int32_t height) {
    for (int32_t y = 0; y < height; ++y) {
        // The offset is computed as size_t so that large images do not overflow a 32-bit product.
        uint32_t* row = target + static_cast<size_t>(y) * targetWidth;
        const uint32_t* from = source + static_cast<size_t>(y) * width;
        // The low byte of the source moves to the top byte of the target, and the colour stays:
        // source 0x00112233 turns 0xFF102030 into 0x33102030.
        for (int32_t x = 0; x < width; ++x)
            row[x] = (row[x] & 0x00FFFFFFu) | (from[x] << 24);
    }
}

} // namespace

// Folds only A to Z, by adding 32, so the order does not depend on a locale. Names that differ
// only in ASCII case are neither less nor greater, so a map with this order treats them as one
// key.
bool NoCaseLess::operator()(const std::u16string& a, const std::u16string& b) const {
    auto fold = [](char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; };
    const size_t n = a.size() < b.size() ? a.size() : b.size();
    for (size_t i = 0; i < n; ++i) {
        char16_t x = fold(a[i]), y = fold(b[i]);
        if (x != y) return x < y;
    }
    // When the common part is equal the shorter name comes first, "menu" before "menu2", and equal
    // names are not less, as a strict order requires.
    return a.size() < b.size();
}

// ---- records

void ResourceManager::ImageRes::DeleteResource() {
    mImage.Release();
}

// The id is reset even without a sound manager, so a second call releases nothing and
// LoadNextResource sees the record as not loaded.
void ResourceManager::SoundRes::DeleteResource() {
    if (mSoundId >= 0 && mServices->sounds) mServices->sounds->ReleaseSample(mSoundId);
    mSoundId = -1;
}

// Follows the same rule as sounds: -1 tells the loader and GetMusic that there is no stream.
void ResourceManager::MusicRes::DeleteResource() {
    if (mStreamId >= 0 && mServices->music) mServices->music->ReleaseStream(mStreamId);
    mStreamId = -1;
}

void ResourceManager::FontRes::DeleteResource() {
    mFont.Release();
}

ResourceManager::MovieRes::MovieRes(const ResourceServices* services) : BaseRes(ResType_Movie, services) {}
// Destroying the record deletes the EmberMovie it owns, which needs that class's full definition.
ResourceManager::MovieRes::~MovieRes() = default;

void ResourceManager::MovieRes::DeleteResource() {
    mMovie.reset();
}

// ---- the manager

ResourceManager::ResourceManager(ResourceServices services) : mServices(std::move(services)) {}

// Records hold a pointer to mServices and release samples and streams through it. This body runs
// before members are destroyed, so the pointer still holds, but the sound and music managers must
// be usable at this point too.
ResourceManager::~ResourceManager() {
    DeleteAllResources();
}

void ResourceManager::DeleteAllResources() {
    for (ResMap* map : {&mImageMap, &mSoundMap, &mMusicMap, &mFontMap, &mMovieMap}) {
        for (auto& [id, res] : *map)
            res->DeleteResource();
        map->clear();
    }
    // The lists point to the records just destroyed, and mCurResGroupList points into this map, so
    // both must go. With the list null, LoadNextResource returns false until a group is selected
    // again.
    mResGroupMap.clear();
    mCurResGroupList = nullptr;
}

// Gives false in every case, so callers can return its result directly. While mHasFailed is set,
// further errors are dropped; code that recovers must clear both the flag and the text, as
// DefineRecord does.
bool ResourceManager::Fail(const std::u16string& text) {
    if (mHasFailed) return false;
    mHasFailed = true;
    mError = text;
    if (mXMLParser) {
        if (mXMLParser->GetCurrentLineNum() > 0)
            mError += u" On Line " + FormatInt(mXMLParser->GetCurrentLineNum());
        if (!mXMLParser->GetFileName().empty())
            mError += u" in File '" + NarrowToWide(mXMLParser->GetFileName()) + u"'.";
    }
    // Only texts that contain "ResourceManager" are logged here; others are just kept in mError.
    if (mError.find(u"ResourceManager") != std::u16string::npos) LogError(WideToNarrow(mError));
    return false;
}

// Gives one number for each part between commas, 0 for a part without digits: "10,,20" gives 10,
// 0, 20. The result is never empty, since an empty text yields a single 0. Passing the whole rest
// of the text works because IntegerValue stops at the comma.
void ResourceManager::ParseNumberList(std::u16string_view text, std::vector<int32_t>& out) {
    out.clear();
    size_t start = 0;
    out.push_back(IntegerValue(text));
    for (size_t comma; (comma = text.find(u',', start)) != std::u16string_view::npos;) {
        start = comma + 1;
        out.push_back(IntegerValue(text.substr(start)));
    }
}

// An element without a rule passes here, and ParseResourcesFile reports it as an invalid section.
bool ResourceManager::CheckModifiers(const XMLElement& element) {
    for (const ModifierRule& rule : ModifierRules()) {
        if (element.value != rule.element) continue;
        for (const auto& [name, value] : element.attributes)
            if (!rule.allowed.count(name)) return Fail(std::u16string(rule.message) + name + u"'.");
        return true;
    }
    return true;
}

// The defaults affect only the elements after this one. Neither a new group nor a new file resets
// them, and an attribute left out keeps its former default. The path gets a slash at its end so
// that ParseCommonResource can simply join the two.
bool ResourceManager::ParseSetDefaults(const XMLElement& element) {
    if (const std::u16string* path = FindAttribute(element, u"path"))
        mDefaultPath = NarrowToWide(RemoveTrailingSlash(WideToNarrow(*path)) + '/');
    if (const std::u16string* prefix = FindAttribute(element, u"idprefix"))
        mDefaultIdPrefix = NarrowToWide(RemoveTrailingSlash(WideToNarrow(*prefix)));
    return true;
}

bool ResourceManager::ParseCommonResource(const XMLElement& element, std::unique_ptr<BaseRes>& record,
                                          ResMap& map) {
    // Cleared first, because DefineRecord reads it after a failure to tell a duplicate id from a
    // missing path.
    mHadAlreadyDefinedError = false;
    std::u16string path = AttributeOr(element, u"path");
    if (path.empty()) return Fail(u"ERROR : No path specified.");

    BaseRes& res = *record;
    res.mXMLAttributes = element.attributes;
    res.mFromProgram = false;
    // A path starting with '!' is kept without the default folder. Only the exact text "!program"
    // sets mFromProgram, which makes LoadNextResource skip the record and lets the getters
    // tolerate its absence.
    if (path[0] == u'!') {
        res.mPath = path;
        res.mFromProgram = path == u"!program";
    } else {
        res.mPath = mDefaultPath + path;
    }

    const std::u16string* id = FindAttribute(element, u"id");
    // The prefix also goes before an explicit id: with prefix "IMG_", id "Logo" is stored as
    // "IMG_Logo". Without an id, GetFileNameW derives the name from the joined path.
    res.mId = mDefaultIdPrefix + (id ? *id : GetFileNameW(res.mPath, true));
    res.mResGroup = mCurResGroup;

    // An empty entry is made first and filled only when the id is new. On a duplicate the record
    // stays with the caller, which still has to copy from it.
    auto [it, inserted] = map.try_emplace(res.mId);
    if (!inserted) {
        mHadAlreadyDefinedError = true;
        return Fail(u"ERROR : Resource already defined.");
    }
    it->second = std::move(record);
    // Moving the unique_ptr did not move the record itself, so this pointer stays valid until the
    // maps are cleared.
    if (mCurResGroupList) mCurResGroupList->push_back(it->second.get());
    return true;
}

// Returns the record to fill in: the new one, or the stored one if redefinition is allowed; null
// means the error stands. Callers must assign their fields even for absent attributes, because a
// stored record still has the values of its earlier definition.
template <class Res> Res* ResourceManager::DefineRecord(const XMLElement& element, ResMap& map) {
    std::unique_ptr<BaseRes> fresh = std::make_unique<Res>(&mServices);
    Res* res = static_cast<Res*>(fresh.get());
    if (ParseCommonResource(element, fresh, map)) return res;
    if (!mHadAlreadyDefinedError || !mAllowAlreadyDefinedResources) return nullptr;

    // The duplicate was reported through Fail, and leaving it there would hide any later error.
    mError.clear();
    mHasFailed = false;
    // The stored record keeps its id, its group, its place in that group's list and any resource
    // already loaded. The cast holds because each map contains a single record type.
    Res* stored = static_cast<Res*>(map[res->mId].get());
    stored->mPath = res->mPath;
    stored->mXMLAttributes = res->mXMLAttributes;
    // The flag belongs to the path: a redefined "!program" record must follow its new path.
    stored->mFromProgram = res->mFromProgram;
    return stored;
}

bool ResourceManager::ParseImageResource(const XMLElement& element) {
    ImageRes* res = DefineRecord<ImageRes>(element, mImageMap);
    if (!res) return false;

    res->mPurgeBits = !Has(element, u"nopurge");
    res->mAutoFindAlpha = !Has(element, u"noalpha");
    res->mNoFilter = !Has(element, u"noblend");

    // Set before the lookup so that a redefined record does not keep its old mode. Case is
    // ignored: "Mirror" gives 2 and "REPEAT" gives 1.
    res->mWrapMode = 0;
    if (const std::u16string* mode = FindAttribute(element, u"wrapmode")) {
        std::u16string lower = ToLower(*mode);
        if (lower == u"mirror")
            res->mWrapMode = 2;
        else if (lower == u"repeat")
            res->mWrapMode = 1;
        else
            return Fail(u"ERROR : Invalid wrap mode: '" + *mode + u"'");
    }

    res->mVariant = AttributeOr(element, u"variant");
    res->mAlphaImage = AttributeOr(element, u"alphaimage");
    // Naming an alpha file turns mAutoFindAlpha off even without "noalpha", so this must follow
    // the assignment above.
    if (Has(element, u"alphaimage")) res->mAutoFindAlpha = false;
    res->mAlphaGridImage = AttributeOr(element, u"alphagrid");
    if (Has(element, u"alphagrid")) res->mAutoFindAlpha = false;

    // Without these attributes the image is a single cell. With 4 rows, 8 columns and no "total"
    // it has 32 frames.
    res->mRows = Has(element, u"rows") ? IntegerValue(AttributeOr(element, u"rows")) : 1;
    res->mCols = Has(element, u"cols") ? IntegerValue(AttributeOr(element, u"cols")) : 1;
    // Wraps like the 32-bit product it is, rather than overflowing.
    res->mTotalFrames =
        Has(element, u"total")
            ? IntegerValue(AttributeOr(element, u"total"))
            : static_cast<int32_t>(static_cast<uint32_t>(res->mRows) * static_cast<uint32_t>(res->mCols));

    res->mAnimInfo.Reset();
    if (const std::u16string* anim = FindAttribute(element, u"anim")) {
        std::u16string lower = ToLower(*anim);
        if (lower == u"none")
            res->mAnimInfo.kind = AnimInfo::None;
        else if (lower == u"once")
            res->mAnimInfo.kind = AnimInfo::Once;
        else if (lower == u"pingpong")
            res->mAnimInfo.kind = AnimInfo::PingPong;
        else if (lower == u"loop")
            res->mAnimInfo.kind = AnimInfo::Loop;
        else
            return Fail(u"ERROR : Invalid animation type: '" + *anim + u"'");
    }
    // The delay and map attributes count only for an animated image; otherwise they are accepted
    // but not read.
    if (res->mAnimInfo.kind != AnimInfo::None) {
        // The animation keeps a delay (and for ping-pong two map entries) per frame, so a frame
        // count from a few bytes of text must not become gigabytes.
        if (res->mTotalFrames > kMaxAnimFrames) return Fail(u"ERROR : Animation frame count out of range.");
        if (Has(element, u"framedelay"))
            res->mAnimInfo.frameDelay = static_cast<float>(IntegerValue(AttributeOr(element, u"framedelay")));
        // An absent delay becomes 0, since IntegerValue gives 0 for an empty text.
        int32_t beginDelay = IntegerValue(AttributeOr(element, u"begindelay"));
        int32_t endDelay = IntegerValue(AttributeOr(element, u"enddelay"));
        if (Has(element, u"perframedelay"))
            ParseNumberList(AttributeOr(element, u"perframedelay"), res->mAnimInfo.perFrameDelays);
        if (Has(element, u"framemap"))
            ParseNumberList(AttributeOr(element, u"framemap"), res->mAnimInfo.frameMap);
        // Comes last, when the delays and the frame map have been read.
        res->mAnimInfo.Compute(res->mTotalFrames, beginDelay, endDelay);
    }

    // A red of -1 means no colouring and is what LoadImageRes tests. Parsed parts are 0 to 255, so
    // they cannot be mistaken for it.
    res->mColorize = Color{-1, -1, -1, -1};
    if (const std::u16string* colorize = FindAttribute(element, u"colorize")) {
        std::vector<int32_t> rgba;
        ParseNumberList(*colorize, rgba);
        // Exactly four numbers are needed: "255,128,0,255" is accepted, "255,128,0" is refused.
        if (rgba.size() != 4) return Fail(u"ERROR : Colorize color out of range.");
        for (int32_t c : rgba)
            if (c < 0 || c > 255) return Fail(u"ERROR : Colorize color out of range.");
        res->mColorize = Color{rgba[0], rgba[1], rgba[2], rgba[3]};
    }

    res->mRotation = 0;
    if (const std::u16string* rotation = FindAttribute(element, u"rotation")) {
        int32_t degrees = IntegerValue(*rotation);
        // The record uses 0 for no rotation, but as an attribute 0 is refused, like 45 or 360.
        if (degrees != 90 && degrees != 180 && degrees != 270)
            return Fail(u"ERROR : Invalid rotation value.");
        res->mRotation = degrees;
    }

    // Presence alone turns mirroring on; the value is not looked at, so a mirrorx of "0" mirrors
    // as well.
    res->mMirrorX = Has(element, u"mirrorx");
    res->mMirrorY = Has(element, u"mirrory");
    res->mHue = IntegerValue(AttributeOr(element, u"hue"));
    // Kept as text, because a size in pixels becomes a factor only once the loaded image's size is
    // known.
    res->mScaleX = AttributeOr(element, u"scalex");
    res->mScaleY = AttributeOr(element, u"scaley");
    return true;
}

bool ResourceManager::ParseSoundResource(const XMLElement& element) {
    SoundRes* res = DefineRecord<SoundRes>(element, mSoundMap);
    if (!res) return false;
    // DefineRecord has already stored the record, so a refused volume fails the read without
    // removing it.
    if (!ReadVolume(element, res->mVolume))
        return Fail(u"ERROR : Failed to load sound: " + res->mPath +
                    u", modifier volume must be in range [MIN_VOLUME..MAX_VOLUME].");
    return true;
}

bool ResourceManager::ParseMusicResource(const XMLElement& element) {
    MusicRes* res = DefineRecord<MusicRes>(element, mMusicMap);
    if (!res) return false;
    if (!ReadVolume(element, res->mVolume))
        return Fail(u"ERROR : Failed to load stream: " + res->mPath +
                    u", modifier volume must be in range [MIN_VOLUME..MAX_VOLUME]");
    // Handed to LoadStream as its forceNew argument when the stream is loaded.
    res->mForceLoad = Has(element, u"forceload");
    return true;
}

bool ResourceManager::ParseFontResource(const XMLElement& element) {
    FontRes* res = DefineRecord<FontRes>(element, mFontMap);
    if (!res) return false;
    res->mVariant = AttributeOr(element, u"variant");

    // A path without a '.' has no extension and is not TrueType.
    size_t dot = res->mPath.rfind(u'.');
    // Case is ignored, so "Main.TTF" counts as TrueType. Other fonts return here without a look at
    // "size", and LoadFontRes uses mSize only when mTrueType is set.
    if (dot == std::u16string::npos || ToLower(std::u16string_view(res->mPath).substr(dot)) != u".ttf") {
        res->mTrueType = false;
        return true;
    }
    const std::u16string* size = FindAttribute(element, u"size");
    if (!size) return Fail(u"ERROR : FreeType Font needs modifier 'size'.");
    int32_t points = IntegerValue(*size);
    // A size without digits reads as 0 and is refused here as well.
    if (points < 1) return Fail(u"ERROR : Free Type Font modifier 'size' out of range.");
    res->mTrueType = true;
    res->mSize = points;
    return true;
}

bool ResourceManager::ParseMovieResource(const XMLElement& element) {
    MovieRes* res = DefineRecord<MovieRes>(element, mMovieMap);
    if (!res) return false;
    res->mPreload = Has(element, u"preload");
    return true;
}

// Reads the content of one "Resources" element, its end tag included, into the group chosen by
// SelectGroup. False means either an error recorded by Fail or a reader that gave no further
// element; ReadManifest tells them apart by mHasFailed.
bool ResourceManager::ParseResourcesFile() {
    if (!mXMLParser) return false;
    XMLElement element;
    for (;;) {
        if (!mXMLParser->NextElement(&element)) return false;
        switch (element.kind) {
        case XMLElement::KIND_START: {
            if (!CheckModifiers(element)) return false;
            bool parsed;
            if (element.value == u"Image")
                parsed = ParseImageResource(element);
            else if (element.value == u"Sound")
                parsed = ParseSoundResource(element);
            else if (element.value == u"Font")
                parsed = ParseFontResource(element);
            else if (element.value == u"SetDefaults")
                parsed = ParseSetDefaults(element);
            else if (element.value == u"Music")
                parsed = ParseMusicResource(element);
            else if (element.value == u"Movie")
                parsed = ParseMovieResource(element);
            else
                return Fail(u"ERROR : Invalid Section '" + element.value + u"'.");
            if (!parsed) return false;
            // A resource element must be empty, so its end has to follow at once. It is consumed
            // here, or the loop would take it for the end of the group.
            if (!mXMLParser->NextElement(&element) || element.kind != XMLElement::KIND_END)
                return Fail(u"ERROR : Unexpected element found '" + element.value + u"'.");
            break;
        }
        case XMLElement::KIND_TEXT:
            return Fail(u"ERROR : Element Not Expected '" + element.value + u"'.");
        // The ends of resource elements were consumed above, so this one closes the group.
        case XMLElement::KIND_END:
            return true;
        default:
            break;
        }
    }
}

bool ResourceManager::ReadResourcesFile(std::u16string_view path) {
    XMLParser parser;
    // A file that cannot be opened leaves the reader failed, which the reading reports.
    parser.OpenFile(path);
    return ReadResources(parser);
}

bool ResourceManager::ReadResources(XMLParser& parser) {
    // Fail takes line and file from mXMLParser. The former pointer is put back afterwards because
    // this parser may be the local one of ReadResourcesFile, which is gone once that returns.
    XMLParser* held = mXMLParser;
    mXMLParser = &parser;
    mError.clear();
    mHasFailed = false;
    bool ok = ReadManifest(parser);
    mXMLParser = held;
    return ok;
}

// The form of a resource file: a root element named "ResourceManifest" holding "Resources"
// elements, each naming its group by its "id" attribute and holding that group's resource
// elements:
//   <ResourceManifest>
//     <Resources id="Menu">
//       <SetDefaults path="images" idprefix="IMG_"/>
//       <Image path="title.png"/>
//     </Resources>
//   </ResourceManifest>
// Comments and processing instructions may stand anywhere between elements. A group may appear
// more than once; its later elements append to its list.
bool ResourceManager::ReadManifest(XMLParser& parser) {
    // Uses the reader's own text if it failed; otherwise the input ended while an element was
    // still open.
    auto readerFailed = [&] {
        return Fail(parser.HasFailed() ? u"ERROR : " + parser.GetErrorText()
                                       : u"ERROR : Unexpected end of file.");
    };
    XMLElement element;
    bool inRoot = false;
    for (;;) {
        // Running out of elements is a success only outside the root and without a reader failure.
        if (!parser.NextElement(&element)) return !inRoot && !parser.HasFailed() ? true : readerFailed();
        if (element.kind == XMLElement::KIND_TEXT)
            return Fail(u"ERROR : Element Not Expected '" + element.value + u"'.");
        // ParseResourcesFile consumes the end of each group, so an end seen here belongs to the
        // root.
        if (element.kind == XMLElement::KIND_END) {
            inRoot = false;
            continue;
        }
        if (element.kind != XMLElement::KIND_START) continue;
        if (!inRoot) {
            if (element.value != u"ResourceManifest")
                return Fail(u"ERROR : Invalid Section '" + element.value + u"'.");
            inRoot = true;
            continue;
        }
        if (element.value != u"Resources") return Fail(u"ERROR : Invalid Section '" + element.value + u"'.");
        const std::u16string* group = FindAttribute(element, u"id");
        if (!group) return Fail(u"ERROR : No id specified.");
        // Must come before the parsing, which stamps the group name on each new record and appends
        // it to the selected list.
        SelectGroup(*group);
        if (!ParseResourcesFile()) return mHasFailed ? false : readerFailed();
    }
}

// ---- loading

void ResourceManager::SelectGroup(const std::u16string& group) {
    mCurResGroup = group;
    // An unknown group gets an empty list here, so loading it succeeds with nothing to do.
    mCurResGroupList = &mResGroupMap[group];
    mCurResGroupListItr = 0;
}

// Does not create the group, unlike SelectGroup, so an unknown name gives null.
const ResourceManager::ResList* ResourceManager::GetGroupList(const std::u16string& group) const {
    auto it = mResGroupMap.find(group);
    return it == mResGroupMap.end() ? nullptr : &it->second;
}

// Begins loading in steps: each LoadNextResource call then loads at most one resource, so the
// caller can do other work in between.
void ResourceManager::StartLoadGroup(const std::u16string& group) {
    mError.clear();
    mHasFailed = false;
    SelectGroup(group);
}

bool ResourceManager::LoadGroup(const std::u16string& group) {
    mError.clear();
    mHasFailed = false;
    StartLoadGroup(group);
    // The loop ends on a failure as well as at the end of the list, so mHasFailed decides the
    // result. Resources loaded before a failure stay loaded, but the group is not entered in
    // mLoadedGroups.
    while (LoadNextResource()) {
    }
    if (mHasFailed) return false;
    mLoadedGroups.insert(group);
    return true;
}

// Returns true after loading one resource. False means that nothing is left to load or that
// something failed, and mHasFailed tells which.
bool ResourceManager::LoadNextResource() {
    if (mHasFailed || !mCurResGroupList) return false;
    while (mCurResGroupListItr < mCurResGroupList->size()) {
        // The position moves on before the load, so a resource that fails is not tried again until
        // the group is selected anew.
        BaseRes* res = (*mCurResGroupList)[mCurResGroupListItr++];
        if (res->mFromProgram) continue;
        switch (res->mType) {
        case ResType_Image: {
            auto* image = static_cast<ImageRes*>(res);
            // Here continue applies to the while loop, not the switch, and so passes over
            // resources that are already loaded.
            if (image->mImage.Get()) continue;
            return LoadImageRes(image);
        }
        case ResType_Sound: {
            auto* sound = static_cast<SoundRes*>(res);
            if (sound->mSoundId != -1) continue;
            return LoadSoundRes(sound);
        }
        case ResType_Music: {
            auto* music = static_cast<MusicRes*>(res);
            if (music->mStreamId != -1) continue;
            return LoadMusicRes(music);
        }
        case ResType_Font: {
            auto* font = static_cast<FontRes*>(res);
            if (font->mFont.Get()) continue;
            return LoadFontRes(font);
        }
        case ResType_Movie: {
            auto* movie = static_cast<MovieRes*>(res);
            if (movie->mMovie) continue;
            return LoadMovieRes(movie);
        }
        }
    }
    return false;
}

// The loaders call this once their resource is ready; the body is empty.
void ResourceManager::ResourceLoaded(BaseRes*) {}

bool ResourceManager::ScaleFactor(const std::u16string& text, int32_t size, bool percentRangeChecked,
                                  float& factor) {
    // Three forms are read: "150%" gives 1.5, "64px" with a size of 128 gives 0.5, and "0.75" is
    // the factor itself. An empty text leaves the factor at 1.
    factor = 1.0f;
    if (text.empty()) return true;
    bool outOfRange = false;
    if (size_t percent = text.find(u'%'); percent != std::u16string::npos) {
        int32_t n = IntegerValue(std::u16string_view(text).substr(0, percent), &outOfRange);
        // A 0, which also comes from text without digits, would scale the image to nothing. A
        // percentage beyond 32 bits is refused only with percentRangeChecked; otherwise its
        // clamped value is used.
        if (n == 0 || (percentRangeChecked && outOfRange)) return false;
        factor = static_cast<float>(n) / 100.0f;
        return true;
    }
    if (size_t px = text.find(u"px"); px != std::u16string::npos) {
        int32_t n = IntegerValue(std::u16string_view(text).substr(0, px), &outOfRange);
        // An image without width or height has nothing to scale to a pixel size.
        if (n == 0 || outOfRange || size == 0) return false;
        factor = static_cast<float>(n) / static_cast<float>(size);
        return true;
    }
    return FloatValue(text, factor);
}

bool ResourceManager::LoadImageRes(ImageRes* res) {
    bool isNew = false;
    ImageRef ref;
    // Without an image service the reference stays empty, and the load fails below just as for an
    // image that cannot be read.
    if (mServices.images)
        mServices.images->GetImage(ref, res->mPath, res->mVariant, res->mAutoFindAlpha, &isNew);
    EmberImage* image = ref.Get();
    if (!image) {
        ref.Release();
        return Fail(u"Failed to load image: " + res->mPath);
    }

    // The alpha files are applied only when GetImage reports a new image; one that the cache
    // already held skips this step.
    if (isNew) {
        if ((!res->mAlphaImage.empty() && !ApplyAlphaImage(res, image)) ||
            (!res->mAlphaGridImage.empty() && !ApplyAlphaGrid(res, image))) {
            ref.Release();
            return false;
        }
    }

    image->MarkPixelsChanged();
    res->mImage.Release();
    res->mImage = ref;
    ref.Release();

    image->SetPurgePixels(res->mPurgeBits);
    if (res->mAnimInfo.kind != AnimInfo::None) image->SetAnimInfo(res->mAnimInfo);
    image->SetRows(res->mRows);
    image->SetCols(res->mCols);
    if (res->mNoFilter) image->SetNoFilter(true);
    if (res->mWrapMode != 0) image->SetWrapMode(res->mWrapMode);

    // The pixel modifiers run on every load, also on an image the cache already held: they change
    // the shared image in place, so records naming the same path and variant share the result.
    if (res->mColorize.red != -1) ColorizeImage(image, res->mColorize);
    if (res->mRotation != 0) RotateImage(image, res->mRotation);
    if (res->mMirrorX) MirrorImageX(image);
    if (res->mMirrorY) MirrorImageY(image);
    if (res->mHue != 0) RotateImageHue(image, res->mHue);

    // Sizes are read after the rotation and before ScaleImage, so "px" values refer to the image
    // as the steps above left it, and scaling the width cannot disturb the factor for the height.
    float sx = 1.0f, sy = 1.0f;
    if (!ScaleFactor(res->mScaleX, image->GetWidth(), false, sx))
        return Fail(u"ERROR : Scale X out of range: " + res->mId);
    if (!ScaleFactor(res->mScaleY, image->GetHeight(), true, sy))
        return Fail(u"ERROR : Scale Y out of range: " + res->mId);
    if (sx != 1.0f || sy != 1.0f) ScaleImage(image, sx, sy);

    ResourceLoaded(res);
    return true;
}

bool ResourceManager::ApplyAlphaImage(ImageRes* res, EmberImage* image) {
    std::unique_ptr<EmberImage> alpha(LoadEmberImageWide(res->mAlphaImage, true));
    if (!alpha) return Fail(u"Failed to load alpha image: " + res->mAlphaImage);
    // CopyAlpha gets the image's width and height for both buffers, so a smaller alpha image would
    // be read past its end.
    if (alpha->GetWidth() != image->GetWidth() || alpha->GetHeight() != image->GetHeight())
        return Fail(u"ERROR : AlphaImage size mismatch between " + res->mPath + u" and " + res->mAlphaImage);
    uint32_t* pixels = image->GetPixels();
    const uint32_t* alphaPixels = alpha->GetPixels();
    if (pixels && alphaPixels)
        CopyAlpha(pixels, image->GetWidth(), alphaPixels, image->GetWidth(), image->GetHeight());
    image->MarkPixelsChanged();
    return true;
}

bool ResourceManager::ApplyAlphaGrid(ImageRes* res, EmberImage* image) {
    std::unique_ptr<EmberImage> grid(LoadEmberImageWide(res->mAlphaGridImage, true));
    if (!grid) return Fail(u"Failed to load AlphaGridImage: " + res->mAlphaGridImage);
    // Without rows and columns there is no cell the grid could match.
    const bool hasCells = res->mRows > 0 && res->mCols > 0;
    // One grid covers one cell and is repeated over all of them: a 256 × 128 image with 2 rows and
    // 4 columns needs a 64 × 64 grid. The division drops remainders, so pixels beyond the last
    // full cell keep their alpha.
    const int32_t cellWidth = hasCells ? image->GetWidth() / res->mCols : 0;
    const int32_t cellHeight = hasCells ? image->GetHeight() / res->mRows : 0;
    if (!hasCells || grid->GetWidth() != cellWidth || grid->GetHeight() != cellHeight)
        return Fail(u"ERROR : AlphaGridImage size mismatch between " + res->mPath + u" and " +
                    res->mAlphaGridImage);
    uint32_t* pixels = image->GetPixels();
    const uint32_t* gridPixels = grid->GetPixels();
    if (pixels && gridPixels) {
        const int32_t width = image->GetWidth();
        // Each cell is found by its first pixel: in the 256 × 128 example, row 1 and column 2
        // start at 64 * 256 + 2 * 64 = 16512.
        for (int32_t row = 0; row < res->mRows; ++row)
            for (int32_t col = 0; col < res->mCols; ++col)
                CopyAlpha(pixels + static_cast<size_t>(row) * cellHeight * width +
                              static_cast<size_t>(col) * cellWidth,
                          width, gridPixels, cellWidth, cellHeight);
    }
    image->MarkPixelsChanged();
    return true;
}

bool ResourceManager::LoadSoundRes(SoundRes* res) {
    // The id is -1 for a missing sound manager as well as for a failed load. The volume goes in
    // with the load, while music gets its volume afterwards.
    int32_t id = mServices.sounds ? mServices.sounds->LoadSample(res->mPath, res->mVolume) : -1;
    if (id == -1) return Fail(u"Failed to load sound: " + res->mPath);
    res->mSoundId = id;
    ResourceLoaded(res);
    return true;
}

bool ResourceManager::LoadMusicRes(MusicRes* res) {
    int32_t id = mServices.music ? mServices.music->LoadStream(res->mPath, res->mForceLoad) : -1;
    if (id == -1) return Fail(u"Failed to load stream: " + res->mPath);
    // An id other than -1 proves that the music manager exists, so it is not tested again.
    mServices.music->SetStreamVolume(id, res->mVolume);
    res->mStreamId = id;
    ResourceLoaded(res);
    return true;
}

bool ResourceManager::LoadFontRes(FontRes* res) {
    if (mServices.fonts) mServices.fonts->GetFont(res->mFont, res->mPath, res->mVariant);
    EmberFont* font = res->mFont.Get();
    if (!font) {
        res->mFont.Release();
        return Fail(u"Failed to load font: " + res->mPath);
    }
    // GetFont takes no size, so a TrueType font gets its height in this separate step.
    if (res->mTrueType) font->SetTrueTypeHeight(res->mSize);
    ResourceLoaded(res);
    return true;
}

bool ResourceManager::LoadMovieRes(MovieRes* res) {
    res->mMovie = std::make_unique<EmberMovie>();
    if (!res->mMovie->LoadImageFile(res->mPath, res->mPreload)) {
        // An empty pointer marks the movie as not loaded. If the failed object stayed,
        // LoadNextResource would skip the record and GetMovie would hand it out.
        res->mMovie.reset();
        return Fail(u"ERROR : Failed to load Movie: " + res->mPath);
    }
    ResourceLoaded(res);
    return true;
}

void ResourceManager::DeleteResources(ResMap& map, const std::u16string& group) {
    // An empty group name matches every record. The records stay in the map and in their lists, so
    // a group can be loaded again without reading its manifest anew.
    for (auto& [id, res] : map)
        if (group.empty() || res->mResGroup == group) res->DeleteResource();
}

void ResourceManager::UnloadGroup(const std::u16string& group) {
    DeleteResources(mImageMap, group);
    DeleteResources(mSoundMap, group);
    DeleteResources(mMusicMap, group);
    DeleteResources(mFontMap, group);
    DeleteResources(mMovieMap, group);
    mLoadedGroups.erase(group);
}

// ---- getters

template <class Res, class Loaded>
Res* ResourceManager::FindForGetter(ResMap& map, const std::u16string& id, const char16_t* notFound,
                                    Loaded isLoaded) {
    // Only a loaded record is returned. One from "!program" that is not loaded gives null if
    // mAllowMissingProgramResources is set; an unknown id or any other unloaded record ends in the
    // exception.
    auto it = map.find(id);
    if (it != map.end()) {
        Res* res = static_cast<Res*>(it->second.get());
        if (isLoaded(*res)) return res;
        if (res->mFromProgram && mAllowMissingProgramResources) return nullptr;
    }
    // If an earlier error is still held, Fail keeps that one and drops this text.
    Fail(notFound + id);
    throw ResourceManagerException(GetErrorText());
}

ImageRef ResourceManager::GetImage(const std::u16string& id) {
    ImageRes* res = FindForGetter<ImageRes>(mImageMap, id, u"ERROR : Image resource not found: ",
                                            [](ImageRes& r) { return r.mImage.Get() != nullptr; });
    // The empty reference is returned only for a program image whose absence is allowed.
    return res ? ImageRef(res->mImage) : ImageRef();
}

int32_t ResourceManager::GetSound(const std::u16string& id) {
    SoundRes* res = FindForGetter<SoundRes>(mSoundMap, id, u"ERROR : Sound resource not found: ",
                                            [](SoundRes& r) { return r.mSoundId != -1; });
    return res ? res->mSoundId : -1;
}

int32_t ResourceManager::GetMusic(const std::u16string& id) {
    MusicRes* res = FindForGetter<MusicRes>(mMusicMap, id, u"ERROR : Music resource not found: ",
                                            [](MusicRes& r) { return r.mStreamId != -1; });
    return res ? res->mStreamId : -1;
}

FontRef ResourceManager::GetFont(const std::u16string& id) {
    FontRes* res = FindForGetter<FontRes>(mFontMap, id, u"ERROR : Font resource not found: ",
                                          [](FontRes& r) { return r.mFont.Get() != nullptr; });
    return res ? FontRef(res->mFont) : FontRef();
}

EmberMovie* ResourceManager::GetMovie(const std::u16string& id) {
    MovieRes* res = FindForGetter<MovieRes>(mMovieMap, id, u"ERROR : Movie resource not found: ",
                                            [](MovieRes& r) { return r.mMovie != nullptr; });
    // The record keeps ownership, so the pointer is good only until the movie is unloaded or its
    // record destroyed.
    return res ? res->mMovie.get() : nullptr;
}

} // namespace Ember
