/*
 * Loads a font from a glyph-table XML file or opens a TrueType file, then answers size and width
 * questions from the metrics it read and the kit face it wraps. LoadFont creates the face; Prepare
 * later gives a bitmap face its page textures, glyph table and spacing, and StringWidth and
 * CharWidth run it on demand. The bitmap face reads the glyph table through a plain pointer, so
 * the table has to outlive the face. Integer metrics missing from the XML keep their earlier
 * values.
 */
#include "media/EmberFont.h"

#include "framework/Log.h"
#include "framework/PathUtil.h"
#include "framework/StrFormat.h"
#include "framework/StringUtil.h"
#include "kit/KTrueText.h"
#include "media/XMLParser.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace Ember {

namespace {

// Gives text.size() when there is nothing but blanks, so callers check the bound before they
// index.
size_t SkipBlanks(std::u16string_view text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t' || text[i] == u'\n' || text[i] == u'\r'))
        ++i;
    return i;
}

// Metrics read from a file may lie anywhere in the int range; what is worked out from them stays
// in range too.
int32_t ClampedInt(int64_t value) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// Reads a leading decimal integer the way "%d" scans: blanks, a sign, digits; what follows is
// ignored. False when no digit comes. Values beyond 32 bits saturate.
bool ScanInt(std::u16string_view text, int32_t& out) {
    size_t i = SkipBlanks(text);
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) negative = text[i++] == u'-';
    int64_t value = 0;
    size_t first = i;
    // The cap of 2^32 keeps value * 10 from overflowing 64 bits however many digits follow, yet
    // lies outside the 32-bit range, so the clamp still saturates: "99999999999" stops at
    // 4294967296 and comes out as 2147483647.
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i)
        value = std::min<int64_t>(value * 10 + (text[i] - u'0'), int64_t{1} << 32);
    // The output is untouched here, so the caller's default survives text such as "-" or "abc".
    if (i == first) return false;
    if (negative) value = -value;
    out = ClampedInt(value);
    return true;
}

// Reads a leading decimal number the way "%f" scans, in the C locale.
bool ScanFloat(std::u16string_view text, float& out) {
    size_t i = SkipBlanks(text);
    std::string ascii;
    // from_chars accepts a minus sign but no plus sign, so the plus is skipped by hand.
    if (i < text.size() && text[i] == u'+') ++i;
    for (; i < text.size() && text[i] < 0x80 && ascii.size() < 64; ++i)
        ascii += static_cast<char>(text[i]);
    float value = 0;
    auto [end, ec] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
    if (end == ascii.data()) return false;
    if (ec == std::errc::result_out_of_range)
        value = ascii[0] == '-' ? -std::numeric_limits<float>::max() : std::numeric_limits<float>::max();
    out = value;
    return true;
}

// A rounded number as the 16-bit value the glyph record holds; values beyond any range (and
// not-a-number) are brought into range first instead of converting undefined.
int16_t ToInt16(double rounded) {
    // Only not-a-number differs from itself; from_chars accepts the text "nan", so a file can
    // produce one.
    if (!(rounded == rounded)) return 0;
    double clamped = std::clamp(rounded, -2147483648.0, 2147483647.0);
    // Only the low 16 bits are kept, so values beyond the 16-bit range wrap instead of saturating:
    // 40000 becomes -25536.
    return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(static_cast<int32_t>(clamped))));
}

// The result points into the element's own map, so use it before the element is passed to
// NextElement again. Null means missing, which differs from present but empty.
const std::u16string* Attribute(const XMLElement& e, std::u16string_view name) {
    auto it = e.attributes.find(std::u16string(name));
    return it == e.attributes.end() ? nullptr : &it->second;
}

// The field keeps its value when the attribute is missing or has no digits, so set the default
// first.
void ScanIntAttribute(const XMLElement& e, std::u16string_view name, int32_t& field) {
    if (const std::u16string* v = Attribute(e, name)) ScanInt(*v, field);
}

// The attribute as "%f" reads it, rounded down or up; 0 when missing or not a number.
int16_t RoundedAttribute(const XMLElement& e, std::u16string_view name, bool up) {
    float value = 0;
    const std::u16string* v = Attribute(e, name);
    if (!v || !ScanFloat(*v, value)) return 0;
    return ToInt16(up ? std::ceil(static_cast<double>(value)) : std::floor(static_cast<double>(value)));
}

} // namespace

EmberFont::EmberFont() = default;

// Inside a constructor the virtual call reaches this class's LoadFont, even when a subclass is
// being built.
EmberFont::EmberFont(std::u16string_view path) {
    LoadFont(path);
}

// A bitmap copy gets a new KText and stays unprepared, so its first Prepare builds a glyph table
// of its own. Sharing the original's table would leave the copy's face reading freed memory once
// the original is gone.
EmberFont::EmberFont(const EmberFont& other)
    : mKerning(other.mKerning), mPath(other.mPath), mName(other.mName), mStyle(other.mStyle),
      mPointSize(other.mPointSize), mAscent(other.mAscent), mDescent(other.mDescent),
      mLeading(other.mLeading), mHeight(other.mHeight), mLineSpacing(other.mLineSpacing) {
    if (other.IsBitmapFace()) {
        for (int i = 0; i < kPageCount; ++i)
            mPages[i].Assign(other.mPages[i]);
        mGlyphRecords = other.mGlyphRecords;
        mFace = std::make_unique<KText>();
        return;
    }
    LoadFont(mPath);
    // A TrueType copy draws at the original's height.
    if (auto* trueType = dynamic_cast<KTrueText*>(mFace.get())) {
        if (auto* original = dynamic_cast<KTrueText*>(other.mFace.get()))
            trueType->setHeightPix(original->getHeightPix());
    }
}

// Members are destroyed in reverse order of declaration, which would free mGlyphTable before
// mFace; hence the explicit resets.
EmberFont::~EmberFont() {
    // The face reads the glyph table, so it goes first.
    mFace.reset();
    mGlyphTable.reset();
    ReleasePages();
}

void EmberFont::ReleasePages() {
    for (ImageRef& page : mPages)
        page.Release();
}

// Glyph records, pages, path and names are kept, but the face is gone, so StringWidth and
// CharWidth return -1 until the next LoadFont.
void EmberFont::ResetMetrics() {
    mAscent = mDescent = mLeading = mHeight = mLineSpacing = mKerning = 0;
    // The face reads the table; neither may outlive the other.
    mFace.reset();
    mGlyphTable.reset();
    mPointSize = 12;
    mPrepared = false;
}

bool EmberFont::LoadFontNarrow(std::string_view path) {
    return LoadFont(NarrowToWide(path));
}

bool EmberFont::LoadFont(std::u16string_view path) {
    // Glyph records and metrics stay: a second glyph-table file adds its records to the first's.
    mFace.reset();
    ReleasePages();
    // The path may be a view of mPath itself, as in the copy constructor; the temporary string
    // copies the text before mPath is overwritten.
    mPath = std::u16string(path);
    if (ToLowerWide(GetFileExtension(mPath)) == u"xml") {
        // After a failed parse the font has no face, but keeps whatever metrics, records and pages
        // were read up to that point.
        if (!ParseFontFile(mPath)) return false;
        mFace = std::make_unique<KText>();
    } else {
        mFace = std::make_unique<KTrueText>(WideToNarrow(mPath));
    }
    // The new face has no pages or table yet, so Prepare must run again.
    mPrepared = false;
    return true;
}

bool EmberFont::LoadFontFiles(std::string_view, std::string_view) {
    return false;
}

// Results go straight into the members as elements are met. The sections for planes and characters
// are read by inner loops on the same parser and element, each running to its own end tag. False
// comes only from a file that can't be opened or a page image that can't be loaded.
bool EmberFont::ParseFontFile(std::u16string_view path) {
    XMLParser parser;
    if (!parser.OpenFile(path) || parser.HasFailed()) return false;
    XMLElement e;
    while (parser.NextElement(&e)) {
        if (e.kind != XMLElement::KIND_START) continue;
        if (e.value == u"KitFont") {
            const bool hasAscent = Attribute(e, u"ascent") != nullptr;
            ScanIntAttribute(e, u"ascent", mAscent);
            ScanIntAttribute(e, u"descent", mDescent);
            ScanIntAttribute(e, u"kerning", mKerning);
            ScanIntAttribute(e, u"size", mPointSize);
            ScanIntAttribute(e, u"height", mHeight);
            // The 2 is added only to an ascent given in this file; otherwise loading a second file
            // without one would raise the kept value again.
            if (hasAscent) mAscent = ClampedInt(int64_t{mAscent} + 2);
            if (const std::u16string* v = Attribute(e, u"style")) mStyle = *v;
            if (const std::u16string* v = Attribute(e, u"name")) mName = *v;
            // Leading is what the height leaves over: height 20, descent 4 and ascent 12 (14 after
            // the addition) give 2. The 64-bit arithmetic can't overflow before the clamp.
            mLeading = ClampedInt(int64_t{mHeight} - mDescent - mAscent);
        } else if (e.value == u"ImagePlanes") {
            const std::u16string folder = GetFileDirW(path, true);
            while (parser.NextElement(&e)) {
                if (e.kind == XMLElement::KIND_END && e.value == u"ImagePlanes") break;
                if (e.kind != XMLElement::KIND_START || e.value != u"Plane") continue;
                int32_t id = -1;
                const std::u16string* idText = Attribute(e, u"id");
                const std::u16string* planePath = Attribute(e, u"path");
                // The id indexes mPages, so a plane whose id is outside 0 to 7 is skipped, as is
                // one lacking an id or path.
                if (!idText || !planePath || !ScanInt(*idText, id) || id < 0 || id >= kPageCount) continue;
                ImageCache* cache = GetAppImageCache();
                if (!cache) continue;
                ImageRef image;
                cache->GetImage(image, *planePath, u"", true);
                // The path is tried as written first, then relative to the font file's folder.
                if (!image.Get()) cache->GetImage(image, folder + *planePath, u"", true);
                if (!image.Get()) {
                    image.Release();
                    LogLine("Font Loading Error:");
                    LogError(StrFormat("Could not load Glyph Page: %s", WideToNarrow(path)));
                    return false;
                }
                mPages[id].Release();
                mPages[id] = image;
                image.Release();
            }
        } else if (e.value == u"FontTable") {
            while (parser.NextElement(&e)) {
                if (e.kind == XMLElement::KIND_END && e.value == u"FontTable") break;
                if (e.kind != XMLElement::KIND_START || e.value != u"Char") continue;
                KGlyphRecord r;
                // Only the first UTF-16 unit counts; a missing or empty attribute leaves the
                // record's default code.
                if (const std::u16string* code = Attribute(e, u"code"); code && !code->empty())
                    r.code = (*code)[0];
                // A page outside 0..7 is kept here; the bitmap face refuses such a glyph.
                ScanIntAttribute(e, u"graphic_id", r.page);
                // The first corner rounds down and the second up, so fractional edges stay inside
                // the box: 3.2 to 9.4 becomes 3 to 10.
                r.sx1 = RoundedAttribute(e, u"sx1", false);
                r.sy1 = RoundedAttribute(e, u"sy1", false);
                r.sx2 = RoundedAttribute(e, u"sx2", true);
                r.sy2 = RoundedAttribute(e, u"sy2", true);
                r.advance = RoundedAttribute(e, u"advance", true);
                r.xOffset = RoundedAttribute(e, u"x_offset", true);
                r.yOffset = RoundedAttribute(e, u"y_offset", true);
                mGlyphRecords.push_back(r);
            }
        }
    }
    return true;
}

// mPrepared is set even when there is no face, and LoadFont clears it on success. Records or pages
// that change after this call don't reach the face by themselves.
KTextFace* EmberFont::Prepare() {
    if (mPrepared) return mFace.get();
    mPrepared = true;
    if (auto* text = dynamic_cast<KText*>(mFace.get())) {
        for (int i = 0; i < kPageCount; ++i)
            if (EmberImage* image = mPages[i].Get()) text->setPage(i, image->GetTexture());
        // setGlyphTable gets a pointer but no count; the table closes with one extra record left
        // at its default values, and with no glyphs holds just that record.
        auto table = std::make_unique<KGlyphRecord[]>(mGlyphRecords.size() + 1);
        std::copy(mGlyphRecords.begin(), mGlyphRecords.end(), table.get());
        text->setGlyphTable(table.get());
        // Moving the owner keeps the address, so the pointer the face was just given stays valid.
        mGlyphTable = std::move(table);
        for (int i = 0; i < kPageCount; ++i)
            text->setPageExtraAdvance(i, static_cast<float>(mKerning));
        text->setLineSpacing(static_cast<float>(mLineSpacing));
    }
    return mFace.get();
}

// With a bitmap face nothing changes, not even the stored point size.
void EmberFont::SetTrueTypeHeight(int32_t size) {
    if (auto* trueType = dynamic_cast<KTrueText*>(mFace.get())) {
        mPointSize = size;
        trueType->setHeightPix(size);
    }
}

int32_t EmberFont::GetAscent() {
    return mAscent;
}

int32_t EmberFont::GetLeading() {
    return mLeading;
}

int32_t EmberFont::GetDescent() {
    return mDescent;
}

int32_t EmberFont::GetHeight() {
    if (mFace) return std::max(mHeight, static_cast<int32_t>(mFace->getHeight()));
    return mHeight;
}

int32_t EmberFont::GetKerning() {
    return mKerning;
}

// Before Prepare, storing the value is enough, because Prepare passes it to the pages. Afterwards
// the pages have to be updated here. A TrueType face isn't told.
void EmberFont::SetKerning(int32_t kerning) {
    mKerning = kerning;
    if (!mPrepared) return;
    if (auto* text = dynamic_cast<KText*>(mFace.get()))
        for (int i = 0; i < kPageCount; ++i)
            text->setPageExtraAdvance(i, static_cast<float>(kerning));
}

int32_t EmberFont::GetLineSpacing() {
    // A bitmap face takes its spacing from mLineSpacing in Prepare, so only a TrueType face is
    // asked for its own.
    if (dynamic_cast<KTrueText*>(mFace.get()))
        return std::max(mLineSpacing, static_cast<int32_t>(mFace->getLineSpacing()));
    return mLineSpacing;
}

int32_t EmberFont::GetLineHeight() {
    int32_t own = GetHeight() + mLineSpacing;
    if (!mFace) return own;
    // Height and spacing are added before the fraction is dropped, so the two parts aren't
    // truncated separately.
    return std::max(own, static_cast<int32_t>(mFace->getHeight() + mFace->getLineSpacing()));
}

// -1 means there is no face. The fraction is dropped here, while CharWidth rounds the face's
// measure up: 10.4 gives 10 here and 11 there.
int32_t EmberFont::StringWidth(std::u16string_view text) {
    if (!mPrepared) Prepare();
    if (!mFace) return -1;
    return static_cast<int32_t>(mFace->getStringWidth(text));
}

int32_t EmberFont::CharWidth(char16_t c) {
    if (!mPrepared) Prepare();
    if (!mFace) return -1;
    // The first matching record wins, so a second file can't override a character's width here.
    // The advance is returned without the kerning; characters not in the table are measured by the
    // face.
    if (IsBitmapFace())
        for (const KGlyphRecord& r : mGlyphRecords)
            if (r.code == c) return r.advance;
    const char16_t one[1] = {c};
    return static_cast<int32_t>(std::ceil(mFace->getStringWidth(std::u16string_view(one, 1))));
}

int32_t EmberFont::GetCharKerning(char16_t, char16_t) {
    return mKerning;
}

std::u16string EmberFont::GetFaceName() {
    return mName;
}

std::u16string EmberFont::GetStyle() {
    return mStyle;
}

int32_t EmberFont::GetPointSize() {
    return mPointSize;
}

void EmberFont::SetPointSize(int32_t size) {
    mPointSize = size;
}

void EmberFont::DrawString(Graphics&, int32_t, int32_t, std::u16string_view, const Color&, const Rect&) {}

EmberFont* EmberFont::Duplicate() {
    return new EmberFont(*this);
}

EmberImage* EmberFont::GetPage(int page) const {
    return page >= 0 && page < kPageCount ? mPages[page].Get() : nullptr;
}

} // namespace Ember
