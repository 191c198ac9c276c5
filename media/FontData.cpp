/*
 * Runs the commands of a font descriptor and builds layers, images and defines from them. Load and
 * LoadFromBytes first call Begin to set the path and error header, then parse. HandleCommand looks
 * a command's name up in kCommands and runs its handler on the whole element list. Handlers note
 * bad parameters in Flags, which HandleCommand turns into a message afterwards, and return false
 * for failures that end the command at once. Layers are owned by mLayers and images by mImages;
 * mLayerMap and FontLayer::mImage only point to them.
 */
#include "media/FontData.h"

#include "framework/EmberAppBase.h"
#include "framework/Log.h"
#include "framework/PathUtil.h"
#include "framework/StrFormat.h"
#include "framework/StringUtil.h"
#include "kit/KTextEncoding.h"
#include "media/EmberImage.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace Ember {

// The commands' way to what they build.
struct FontCommands {
    static void RemoveDefine(FontData& d, const std::u16string& key) { d.RemoveDefine(key); }
    static void SetDefine(FontData& d, const std::u16string& key, std::unique_ptr<DataElement> v) {
        d.SetDefine(key, std::move(v));
    }
    static void SetDefaultPointSize(FontData& d, int32_t v) { d.mDefaultPointSize = v; }
    static void SetCharMapEntry(FontData& d, uint8_t from, uint8_t to) { d.mCharMap[from] = to; }
    static void CreateLayer(FontData& d, const std::u16string& name, const FontLayer* source) {
        d.CreateLayer(name, source);
    }
    static bool SetLayerImage(FontData& d, FontLayer* layer, const std::u16string& file) {
        return d.SetLayerImage(layer, file);
    }
};

namespace {

// What one command run has found wrong with its parameters.
struct Flags {
    // A mark lets a handler go on with the other entries of a list and still fail the command at
    // the end. When both are set, HandleCommand reports only the type error.
    bool invalidType = false;
    bool sizeMismatch = false;
};

// The cast is unchecked, so callers must have made sure that mIsList is false.
const std::u16string& TextOf(const DataElement* value) {
    return static_cast<const SingleDataElementW*>(value)->mText;
}

// Single numbers are read straight from the token: neither dereferenced nor unquoted.
bool ReadInt(const DataElement* value, int32_t& out) {
    int v = 0;
    if (value->mIsList || !StringToInt(TextOf(value), v)) return false;
    out = v;
    return true;
}

// Takes exactly one UTF-16 unit, so an empty string is refused and so is a character outside the
// BMP, which needs two.
bool ReadChar(const std::u16string& text, char16_t& out) {
    if (text.size() != 1) return false;
    out = text[0];
    return true;
}

// value × 255 cut toward zero, saturated at the int range instead of overflowing.
int32_t ColorComponent(double value) {
    // 0.5 gives 127.5 and so 127, while 2.0 gives 510: nothing is held to 0..255 here.
    double v = std::trunc(value * 255.0);
    // Only NaN differs from itself; it becomes 0, since casting it to an integer is undefined.
    if (!(v == v)) return 0;
    if (v >= static_cast<double>(INT32_MAX)) return INT32_MAX;
    if (v <= static_cast<double>(INT32_MIN)) return INT32_MIN;
    return static_cast<int32_t>(v);
}

// Narrow text for the message box; a unit that has no UTF-8 form becomes U+FFFD.
std::string Narrow(const std::u16string& text) {
    return kit::Utf16ToUtf8(text);
}

using Command = bool (*)(FontData&, ListDataElement&, Flags&);

// The layer of element 1; an unknown one has been reported already.
FontLayer* LayerParam(FontData& data, ListDataElement& cmd, Flags& flags) {
    // FindLayer stays silent when given a list, so the mark is what reports that case. Callers
    // must test for null before they write to the layer.
    FontLayer* layer = data.FindLayer(cmd.mElements[1].get());
    if (!layer) flags.invalidType = true;
    return layer;
}

// The member pointer given in kCommands picks the field. The number is checked even without a
// layer.
template <int32_t FontLayer::*field> bool SetLayerInt(FontData& data, ListDataElement& cmd, Flags& flags) {
    FontLayer* layer = LayerParam(data, cmd, flags);
    int32_t v = 0;
    if (!ReadInt(cmd.mElements[2].get(), v))
        flags.invalidType = true;
    else if (layer)
        layer->*field = v;
    return true;
}

template <Color FontLayer::*field> bool SetLayerColor(FontData& data, ListDataElement& cmd, Flags& flags) {
    FontLayer* layer = LayerParam(data, cmd, flags);
    std::vector<double> v;
    if (!data.GetDoubleList(cmd.mElements[2].get(), v) || v.size() != 4)
        flags.invalidType = true;
    else if (layer)
        layer->*field =
            Color{ColorComponent(v[0]), ColorComponent(v[1]), ColorComponent(v[2]), ColorComponent(v[3])};
    return true;
}

// Tags are added to those already present, so repeating the command extends the list.
template <std::vector<std::u16string> FontLayer::*field>
bool AddLayerTags(FontData& data, ListDataElement& cmd, Flags& flags) {
    FontLayer* layer = LayerParam(data, cmd, flags);
    std::vector<std::u16string> tags;
    if (!data.GetStringList(cmd.mElements[2].get(), tags))
        flags.invalidType = true;
    else if (layer)
        for (const auto& t : tags)
            (layer->*field).push_back(ToUpper(t));
    return true;
}

// Characters and an int per character: sets the field of each character.
template <int32_t CharData::*field> bool SetCharInts(FontData& data, ListDataElement& cmd, Flags& flags) {
    FontLayer* layer = LayerParam(data, cmd, flags);
    std::vector<std::u16string> chars;
    std::vector<int> values;
    bool haveChars = data.GetStringList(cmd.mElements[2].get(), chars);
    bool haveValues = data.GetIntList(cmd.mElements[3].get(), values);
    if (!haveChars || !haveValues) {
        flags.invalidType = true;
        return true;
    }
    // Values pair with characters by position, so unequal lengths are refused before anything is
    // written.
    if (chars.size() != values.size()) {
        flags.sizeMismatch = true;
        return true;
    }
    for (size_t i = 0; i < chars.size(); ++i) {
        char16_t c;
        // A bad entry is skipped and the rest are still written: for "A", "BC", "D" the fields of
        // A and D are set, then the command fails with the type error.
        if (!ReadChar(chars[i], c)) {
            flags.invalidType = true;
            continue;
        }
        if (layer) layer->WriteCharData(c).*field = values[i];
    }
    return true;
}

bool CmdDefine(FontData& data, ListDataElement& cmd, Flags& flags) {
    const DataElement* name = cmd.mElements[1].get();
    const DataElement* value = cmd.mElements[2].get();
    if (name->mIsList || DescParserW::IsLiteral(ToUpper(TextOf(name)))) {
        flags.invalidType = true;
        return true;
    }
    const std::u16string key = ToUpper(TextOf(name));
    // The old define goes before the value is resolved, so a value that uses the same name does
    // not see the earlier meaning. If a list cannot be resolved, the name is left without a
    // define.
    FontCommands::RemoveDefine(data, key);
    std::unique_ptr<DataElement> stored;
    if (value->mIsList) {
        auto resolved = data.ResolveList(static_cast<const ListDataElement*>(value));
        if (!resolved) return false;
        stored = std::move(resolved);
    } else if (const DataElement* define = data.Dereference(TextOf(value))) {
        stored.reset(define->Duplicate());
    } else {
        stored.reset(value->Duplicate());
    }
    FontCommands::SetDefine(data, key, std::move(stored));
    return true;
}

// Cuts a row of rectangles that share y and height and lie side by side. From (10, 5, 0, 20) and
// widths (8, 6, 7) come (10, 5, 8, 20), (18, 5, 6, 20) and (24, 5, 7, 20); the third number of the
// given rectangle must be there but is not used.
bool CmdCreateHorzSpanRectList(FontData& data, ListDataElement& cmd, Flags& flags) {
    const DataElement* name = cmd.mElements[1].get();
    std::vector<int> rect, widths;
    if (name->mIsList || !data.GetIntList(cmd.mElements[2].get(), rect) || rect.size() != 4 ||
        !data.GetIntList(cmd.mElements[3].get(), widths)) {
        flags.invalidType = true;
        return true;
    }
    auto list = std::make_unique<ListDataElement>();
    // Sums wrap like the numbers they are read as.
    uint32_t x = static_cast<uint32_t>(rect[0]);
    for (int w : widths) {
        auto r = std::make_unique<ListDataElement>();
        for (int32_t v : {static_cast<int32_t>(x), rect[1], w, rect[3]})
            r->mElements.push_back(std::make_unique<SingleDataElementW>(NarrowToWide(std::to_string(v))));
        list->mElements.push_back(std::move(r));
        x += static_cast<uint32_t>(w);
    }
    FontCommands::SetDefine(data, ToUpper(TextOf(name)), std::move(list));
    return true;
}

bool CmdSetDefaultPointSize(FontData& data, ListDataElement& cmd, Flags& flags) {
    int32_t v = 0;
    if (!ReadInt(cmd.mElements[1].get(), v))
        flags.invalidType = true;
    else
        FontCommands::SetDefaultPointSize(data, v);
    return true;
}

bool CmdSetCharMap(FontData& data, ListDataElement& cmd, Flags& flags) {
    std::vector<std::u16string> from, to;
    bool a = data.GetStringList(cmd.mElements[1].get(), from);
    bool b = data.GetStringList(cmd.mElements[2].get(), to);
    if (!a || !b) {
        flags.invalidType = true;
        return true;
    }
    if (from.size() != to.size()) {
        flags.sizeMismatch = true;
        return true;
    }
    for (size_t i = 0; i < from.size(); ++i) {
        char16_t f, t;
        if (!ReadChar(from[i], f) || !ReadChar(to[i], t)) {
            flags.invalidType = true;
            continue;
        }
        // The map has 256 one-byte entries, so only the low byte of each character counts: U+0141
        // sets the entry for 0x41.
        FontCommands::SetCharMapEntry(data, static_cast<uint8_t>(f & 0xFF), static_cast<uint8_t>(t & 0xFF));
    }
    return true;
}

bool CmdCreateLayer(FontData& data, ListDataElement& cmd, Flags& flags) {
    const DataElement* name = cmd.mElements[1].get();
    if (name->mIsList) {
        flags.invalidType = true;
        return true;
    }
    FontCommands::CreateLayer(data, TextOf(name), nullptr);
    return true;
}

bool CmdCreateLayerFrom(FontData& data, ListDataElement& cmd, Flags& flags) {
    const DataElement* name = cmd.mElements[1].get();
    FontLayer* source = data.FindLayer(cmd.mElements[2].get());
    if (name->mIsList || !source) {
        flags.invalidType = true;
        return true;
    }
    FontCommands::CreateLayer(data, TextOf(name), source);
    return true;
}

bool CmdLayerPointRange(FontData& data, ListDataElement& cmd, Flags& flags) {
    FontLayer* layer = LayerParam(data, cmd, flags);
    int32_t lo = 0, hi = 0;
    // Both limits must be readable before either is stored, so a bad second number leaves the old
    // range whole.
    if (!ReadInt(cmd.mElements[2].get(), lo) || !ReadInt(cmd.mElements[3].get(), hi)) {
        flags.invalidType = true;
    } else if (layer) {
        layer->mMinPointSize = lo;
        layer->mMaxPointSize = hi;
    }
    return true;
}

bool CmdLayerSetImage(FontData& data, ListDataElement& cmd, Flags& flags) {
    FontLayer* layer = LayerParam(data, cmd, flags);
    std::u16string file;
    if (!data.GetStringValue(cmd.mElements[2].get(), file)) {
        flags.invalidType = true;
        return true;
    }
    if (!layer) return true;
    return FontCommands::SetLayerImage(data, layer, file);
}

bool CmdLayerSetDrawMode(FontData& data, ListDataElement& cmd, Flags& flags) {
    FontLayer* layer = LayerParam(data, cmd, flags);
    int32_t v = 0;
    // The layer's initial -1 cannot be asked for here; only 0 and 1 pass.
    if (!ReadInt(cmd.mElements[2].get(), v) || (v != 0 && v != 1))
        flags.invalidType = true;
    else if (layer)
        layer->mDrawMode = v;
    return true;
}

bool CmdLayerSetOffset(FontData& data, ListDataElement& cmd, Flags& flags) {
    FontLayer* layer = LayerParam(data, cmd, flags);
    std::vector<int> v;
    if (!data.GetIntList(cmd.mElements[2].get(), v) || v.size() != 2) {
        flags.invalidType = true;
    } else if (layer) {
        layer->mOffsetX = v[0];
        layer->mOffsetY = v[1];
    }
    return true;
}

bool CmdLayerSetImageMap(FontData& data, ListDataElement& cmd, Flags& flags) {
    FontLayer* layer = LayerParam(data, cmd, flags);
    std::vector<std::u16string> chars;
    bool haveChars = data.GetStringList(cmd.mElements[2].get(), chars);
    std::unique_ptr<ListDataElement> rects = data.GetListValue(cmd.mElements[3].get());
    // A missing layer ends the command here, unlike in the simpler setters, because the checks
    // below need its image.
    if (!layer || !haveChars || !rects) {
        flags.invalidType = true;
        return true;
    }
    if (chars.size() != rects->mElements.size()) {
        flags.sizeMismatch = true;
        return true;
    }
    // LayerSetImage must come before this command, as the rectangles are checked against the image
    // size.
    if (!layer->mImage) return data.ReportError(u"Layer image not set");
    const int64_t imageW = layer->mImage->GetWidth(), imageH = layer->mImage->GetHeight();
    for (size_t i = 0; i < chars.size(); ++i) {
        std::vector<int> r;
        char16_t c;
        if (!data.GetIntList(rects->mElements[i].get(), r) || r.size() != 4 || !ReadChar(chars[i], c)) {
            flags.invalidType = true;
            continue;
        }
        // The sums are made in 64 bits so that large values cannot overflow past the test. In an
        // image 256 wide, x 250 with width 6 ends at 256 and passes, while width 7 is refused.
        // Rectangles stored before the bad one stay.
        if (r[0] < 0 || r[1] < 0 || int64_t{r[0]} + r[2] > imageW || int64_t{r[1]} + r[3] > imageH)
            return data.ReportError(u"Image rectangle out of bounds");
        CharData& cd = layer->WriteCharData(c);
        cd.mImageX = r[0];
        cd.mImageY = r[1];
        cd.mImageWidth = r[2];
        cd.mImageHeight = r[3];
    }
    // The default height is the largest height plus y offset in the layer's existing blocks, where
    // unset characters count as 0: 12 high at offset 3 and 14 high at offset 0 give 15. Offsets
    // count as they stand now; CmdLayerSetCharOffsets does not compute the height again.
    bool any = false;
    int64_t tallest = 0;
    layer->ForEachChar([&](char16_t, const CharData& cd) {
        const int64_t h = int64_t{cd.mImageHeight} + cd.mOffsetY;
        tallest = any ? std::max(tallest, h) : h;
        any = true;
    });
    layer->mDefaultHeight = static_cast<int32_t>(std::clamp<int64_t>(tallest, INT32_MIN, INT32_MAX));
    return true;
}

bool CmdLayerSetCharOffsets(FontData& data, ListDataElement& cmd, Flags& flags) {
    FontLayer* layer = LayerParam(data, cmd, flags);
    std::vector<std::u16string> chars;
    bool haveChars = data.GetStringList(cmd.mElements[2].get(), chars);
    std::unique_ptr<ListDataElement> offsets = data.GetListValue(cmd.mElements[3].get());
    if (!haveChars || !offsets) {
        flags.invalidType = true;
        return true;
    }
    if (chars.size() != offsets->mElements.size()) {
        flags.sizeMismatch = true;
        return true;
    }
    for (size_t i = 0; i < chars.size(); ++i) {
        std::vector<int> v;
        char16_t c;
        if (!data.GetIntList(offsets->mElements[i].get(), v) || v.size() != 2 || !ReadChar(chars[i], c)) {
            flags.invalidType = true;
            continue;
        }
        if (!layer) continue;
        // Makes the character's block when it is missing, so offsets may be set before the image
        // map.
        CharData& cd = layer->WriteCharData(c);
        cd.mOffsetX = v[0];
        cd.mOffsetY = v[1];
    }
    return true;
}

bool CmdLayerSetKerningPairs(FontData& data, ListDataElement& cmd, Flags& flags) {
    FontLayer* layer = LayerParam(data, cmd, flags);
    std::vector<std::u16string> pairs;
    std::vector<int> offsets;
    bool a = data.GetStringList(cmd.mElements[2].get(), pairs);
    bool b = data.GetIntList(cmd.mElements[3].get(), offsets);
    if (!layer || !a || !b) {
        flags.invalidType = true;
        return true;
    }
    if (pairs.size() != offsets.size()) {
        flags.sizeMismatch = true;
        return true;
    }
    for (size_t i = 0; i < pairs.size(); ++i) {
        if (pairs[i].size() != 2) {
            flags.invalidType = true;
            continue;
        }
        // GetCharData does not make blocks, so a first character whose block of 256 was never
        // written gives null.
        CharData* first = layer->GetCharData(pairs[i][0]);
        // Fonts written for this reader may rely on the rest of such a list being ignored.
        if (!first) {
            // Clearing the marks makes the command succeed even when an earlier pair was
            // malformed; pairs already set stay.
            flags = Flags{};
            return true;
        }
        // Kerning is kept in a signed byte: -3 stays -3, while 200 (0xC8) becomes -56.
        first->SetKerning(pairs[i][1], static_cast<int8_t>(static_cast<uint8_t>(offsets[i] & 0xFF)));
    }
    return true;
}

struct CommandEntry {
    const char16_t* name;
    // Counts the command name too: DEFINE takes 3, the name and two parameters. Handlers index
    // mElements without a size test and rely on this count.
    size_t elements;
    Command run;
};

// Names must be in upper case, because HandleCommand compares them with the upper-cased name.
const CommandEntry kCommands[] = {
    {u"DEFINE", 3, CmdDefine},
    {u"CREATEHORZSPANRECTLIST", 4, CmdCreateHorzSpanRectList},
    {u"SETDEFAULTPOINTSIZE", 2, CmdSetDefaultPointSize},
    {u"SETCHARMAP", 3, CmdSetCharMap},
    {u"CREATELAYER", 2, CmdCreateLayer},
    {u"CREATELAYERFROM", 3, CmdCreateLayerFrom},
    {u"LAYERREQUIRETAGS", 3, AddLayerTags<&FontLayer::mRequiredTags>},
    {u"LAYEREXCLUDETAGS", 3, AddLayerTags<&FontLayer::mExcludedTags>},
    {u"LAYERPOINTRANGE", 4, CmdLayerPointRange},
    {u"LAYERSETPOINTSIZE", 3, SetLayerInt<&FontLayer::mPointSize>},
    {u"LAYERSETIMAGE", 3, CmdLayerSetImage},
    {u"LAYERSETDRAWMODE", 3, CmdLayerSetDrawMode},
    {u"LAYERSETCOLORMULT", 3, SetLayerColor<&FontLayer::mColorMult>},
    {u"LAYERSETCOLORADD", 3, SetLayerColor<&FontLayer::mColorAdd>},
    {u"LAYERSETASCENT", 3, SetLayerInt<&FontLayer::mAscent>},
    {u"LAYERSETASCENTPADDING", 3, SetLayerInt<&FontLayer::mAscentPadding>},
    {u"LAYERSETLINESPACINGOFFSET", 3, SetLayerInt<&FontLayer::mLineSpacingOffset>},
    {u"LAYERSETOFFSET", 3, CmdLayerSetOffset},
    {u"LAYERSETCHARWIDTHS", 4, SetCharInts<&CharData::mWidth>},
    {u"LAYERSETSPACING", 3, SetLayerInt<&FontLayer::mSpacing>},
    {u"LAYERSETIMAGEMAP", 4, CmdLayerSetImageMap},
    {u"LAYERSETCHAROFFSETS", 4, CmdLayerSetCharOffsets},
    {u"LAYERSETKERNINGPAIRS", 4, CmdLayerSetKerningPairs},
    {u"LAYERSETBASEORDER", 3, SetLayerInt<&FontLayer::mBaseOrder>},
    {u"LAYERSETCHARORDERS", 4, SetCharInts<&CharData::mOrder>},
};

} // namespace

FontData::FontData() {
    // Starts as the identity, so characters that SetCharMap leaves alone map to themselves.
    for (int i = 0; i < 256; ++i)
        mCharMap[i] = static_cast<uint8_t>(i);
}

// Defined here because mImages deletes its images through unique_ptr, which needs the full
// EmberImage type that the header only declares.
FontData::~FontData() = default;

void FontData::Begin(EmberAppBase* application, std::string_view descriptorPath) {
    mApplication = application;
    // An empty command keeps ReportError from adding a line number to errors raised before the
    // first command.
    mCurrentCommand.clear();
    mErrorHeader = "Font Descriptor Error in " + std::string(descriptorPath) + "\r\n";
    mDescriptorPath = std::string(descriptorPath);
}

bool FontData::Load(EmberAppBase* application, std::string_view descriptorPath) {
    if (mLoaded) return false;
    Begin(application, descriptorPath);
    // A failed load leaves mLoaded false, so the call still returns true and a later Load is not
    // turned away.
    mLoaded = LoadDescriptor(descriptorPath);
    return true;
}

bool FontData::LoadFromBytes(EmberAppBase* application, std::string_view descriptorPath,
                             std::string_view bytes) {
    if (mLoaded) return false;
    Begin(application, descriptorPath);
    mLoaded = LoadDescriptorBytes(bytes);
    return true;
}

void FontData::DeRef() {
    // Tests the count before the decrement: 1 means this was the last reference. The count starts
    // at 0, so an owner must call Ref first, and must not touch the object after its DeRef.
    if (mRefCount-- == 1) delete this;
}

bool FontData::ReportError(const std::u16string& message) {
    std::string text = mErrorHeader + Narrow(message);
    if (!mCurrentCommand.empty())
        text += " on Line " + StrFormat("%d:\r\n\r\n", mCurrentLine) + Narrow(mCurrentCommand);
    LogLine(text);
    if (mApplication) mApplication->ShowMessageBox(u"Message", NarrowToWide(text));
    return false;
}

FontLayer* FontData::FindLayer(const DataElement* value) {
    if (!value || value->mIsList) return nullptr;
    auto it = mLayerMap.find(ToUpper(TextOf(value)));
    if (it == mLayerMap.end()) {
        ReportError(u"Undefined Layer");
        return nullptr;
    }
    return it->second;
}

void FontData::CreateLayer(const std::u16string& name, const FontLayer* source) {
    auto layer = source ? std::make_unique<FontLayer>(*source) : std::make_unique<FontLayer>(this);
    // The pointer is taken before the move; the map can keep it because growing mLayers moves the
    // unique_ptrs, not the layers.
    FontLayer* added = layer.get();
    mLayers.push_back(std::move(layer));
    const std::u16string key = ToUpper(name);
    // The layer stays in the list even when its name is taken; it just cannot be found by name.
    if (!mLayerMap.emplace(key, added).second) ReportError(u"Layer Already Exists");
}

bool FontData::SetLayerImage(FontLayer* layer, const std::u16string& file) {
    // The file is resolved against the descriptor's folder, and the full path is the key: layers
    // that name the same file share one image.
    const std::string path = GetFullPath(WideToNarrow(file), GetFileDir(mDescriptorPath, false));
    auto it = mImages.find(path);
    if (it != mImages.end()) {
        layer->mImage = it->second.get();
        return true;
    }
    EmberImage* image = LoadLayerImage(path);
    // The layer keeps its earlier image when loading fails.
    if (!image) return ReportError(u"Failed to Load Image");
    mImages.emplace(path, std::unique_ptr<EmberImage>(image));
    layer->mImage = image;
    return true;
}

// Virtual, so a subclass can supply images another way; the returned object passes to mImages,
// which deletes it.
EmberImage* FontData::LoadLayerImage(const std::string& path) {
    return LoadEmberImage(path, true);
}

bool FontData::HandleCommand(ListDataElement* command) {
    const std::u16string name = ToUpper(TextOf(command->mElements[0].get()));
    for (const CommandEntry& entry : kCommands) {
        if (name != entry.name) continue;
        if (command->mElements.size() != entry.elements) return ReportError(u"Invalid Number of Parameters");
        Flags flags;
        if (!entry.run(*this, *command, flags)) return false;
        if (flags.invalidType) return ReportError(u"Invalid Paramater Type");
        if (flags.sizeMismatch) return ReportError(u"List Size Mismatch");
        return true;
    }
    return ReportError(u"Unknown Command");
}

} // namespace Ember
