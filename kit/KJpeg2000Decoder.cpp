/*
 * Turns JPEG 2000 bytes held in memory into ARGB words by driving the OpenJPEG library through
 * callbacks. The signature picks the codec, the three stream callbacks share one MemoryStream and
 * its read offset, and the first library error is kept for the caller. CheckImage vets the picture
 * after the header and again after decoding, because SampleAt and ToArgb index and divide by the
 * library's values without checks of their own. A failed decode leaves the output picture empty.
 */
#include "kit/KJpeg2000Decoder.h"

#include <openjpeg.h>

#include <algorithm>
#include <cstring>

namespace kit {

namespace {

// Borrows the caller's bytes and never frees them. The callbacks keep offset between 0 and size,
// so size - offset cannot wrap.
struct MemoryStream {
    const uint8_t* data = nullptr;
    size_t size = 0;
    size_t offset = 0;
};

OPJ_SIZE_T StreamRead(void* buffer, OPJ_SIZE_T count, void* user) {
    auto* s = static_cast<MemoryStream*>(user);
    const size_t left = s->size - s->offset;
    // OpenJPEG takes -1, not 0, as the end of the stream.
    if (left == 0) return static_cast<OPJ_SIZE_T>(-1);
    const size_t n = std::min<size_t>(count, left);
    std::memcpy(buffer, s->data + s->offset, n);
    s->offset += n;
    return n;
}

// Moves as far as the bytes allow and returns the signed distance really moved: from offset 10, a
// skip of -25 stops at 0 and returns -10.
OPJ_OFF_T StreamSkip(OPJ_OFF_T count, void* user) {
    auto* s = static_cast<MemoryStream*>(user);
    if (count < 0) {
        const size_t back = std::min<size_t>(static_cast<size_t>(-count), s->offset);
        s->offset -= back;
        return -static_cast<OPJ_OFF_T>(back);
    }
    const size_t ahead = std::min<size_t>(static_cast<size_t>(count), s->size - s->offset);
    s->offset += ahead;
    return static_cast<OPJ_OFF_T>(ahead);
}

OPJ_BOOL StreamSeek(OPJ_OFF_T position, void* user) {
    auto* s = static_cast<MemoryStream*>(user);
    // A position equal to size is accepted and leaves nothing to read; a refused one leaves the
    // offset where it was.
    if (position < 0 || static_cast<uint64_t>(position) > s->size) return OPJ_FALSE;
    s->offset = static_cast<size_t>(position);
    return OPJ_TRUE;
}

void KeepFirstError(const char* message, void* user) {
    auto* error = static_cast<std::string*>(user);
    if (!error->empty() || !message) return;
    *error = message;
    // Library messages end in a line break, which would otherwise land in the caller's error text.
    while (!error->empty() && (error->back() == '\n' || error->back() == '\r'))
        error->pop_back();
}

void IgnoreMessage(const char*, void*) {}

// The codec the signature names, or none.
bool CodecFor(const uint8_t* data, size_t size, OPJ_CODEC_FORMAT& codec) {
    static const uint8_t kJp2[12] = {0, 0, 0, 0x0C, 'j', 'P', ' ', ' ', 0x0D, 0x0A, 0x87, 0x0A};
    static const uint8_t kCodestream[4] = {0xFF, 0x4F, 0xFF, 0x51};
    // The length is tested first so that a short input is not read past its end. When neither
    // signature matches, codec keeps its old value.
    if (size >= sizeof kJp2 && std::memcmp(data, kJp2, sizeof kJp2) == 0) {
        codec = OPJ_CODEC_JP2;
        return true;
    }
    if (size >= sizeof kCodestream && std::memcmp(data, kCodestream, sizeof kCodestream) == 0) {
        codec = OPJ_CODEC_J2K;
        return true;
    }
    return false;
}

// Why the library's picture cannot become ARGB words, or empty when it can.
std::string CheckImage(const opj_image_t& image) {
    if (image.x1 <= image.x0 || image.y1 <= image.y0) return "empty picture";
    // The bounds are unsigned, so the test above has to come first: only then are these
    // differences real sizes and not wrapped ones.
    if (!IsPictureSizeAllowed(int64_t(image.x1) - image.x0, int64_t(image.y1) - image.y0))
        return "image size " + std::to_string(image.x1 - image.x0) + "x" +
               std::to_string(image.y1 - image.y0) + " refused";
    // ToArgb takes the layout from the count: 1 is grey, 2 grey with alpha, 3 RGB, 4 RGBA.
    if (image.numcomps < 1 || image.numcomps > 4) return "unsupported component count";
    // A picture that does not state its space passes and is read as grey or RGB by its component
    // count. Other spaces would need a conversion that ToArgb does not do.
    switch (image.color_space) {
    case OPJ_CLRSPC_UNKNOWN:
    case OPJ_CLRSPC_UNSPECIFIED:
    case OPJ_CLRSPC_SRGB:
    case OPJ_CLRSPC_GRAY:
        break;
    default:
        return "unsupported colour space";
    }
    int64_t samples = 0;
    for (OPJ_UINT32 c = 0; c < image.numcomps; ++c) {
        const opj_image_comp_t& comp = image.comps[c];
        if (comp.prec < 1 || comp.prec > 16) return "unsupported sample precision";
        // SampleAt divides by dx and dy, and clamps to w - 1 and h - 1, so none of them may be
        // zero.
        if (comp.dx < 1 || comp.dy < 1 || comp.w < 1 || comp.h < 1) return "bad component size";
        samples += int64_t(comp.w) * comp.h;
    }
    // Subsampled components count with their own, smaller size. Four full components of 4096 x
    // 4096 make 67108864 samples, exactly the limit, and still pass.
    if (samples > kMaxJpeg2000Samples) return "picture too large to decode";
    return {};
}

// Sample of a component at picture pixel (x, y), scaled to 0..255.
uint32_t SampleAt(const opj_image_t& image, const opj_image_comp_t& comp, uint32_t x, uint32_t y) {
    // Goes from the picture to the library's reference grid, then to the component's own samples.
    // With dx 2 and both origins 0, pixel 5 reads sample 2. With image.x0 1 and comp.x0 1, pixel 0
    // gives 0 - 1 = -1, which the clamp below brings back to 0.
    int64_t cx = int64_t((image.x0 + x) / comp.dx) - comp.x0;
    int64_t cy = int64_t((image.y0 + y) / comp.dy) - comp.y0;
    cx = std::clamp<int64_t>(cx, 0, comp.w - 1);
    cy = std::clamp<int64_t>(cy, 0, comp.h - 1);
    int64_t v = comp.data[cy * comp.w + cx];
    // Signed samples are centred on zero; at 8 bits, -128..127 becomes 0..255.
    if (comp.sgnd) v += int64_t(1) << (comp.prec - 1);
    const int64_t top = (int64_t(1) << comp.prec) - 1;
    v = std::clamp<int64_t>(v, 0, top);
    // Adding top / 2 rounds to the nearest value: at 12 bits, 2048 gives (522240 + 2047) / 4095 =
    // 128, and 4095 gives 255.
    return static_cast<uint32_t>((v * 255 + top / 2) / top);
}

// Needs out already allocated at the picture's size and every component's data present. Grey is
// repeated in all three colours, and alpha is the last component when the count is even.
void ToArgb(const opj_image_t& image, KPicture& out) {
    const opj_image_comp_t* comps = image.comps;
    const bool colour = image.numcomps >= 3;
    const bool alpha = image.numcomps == 2 || image.numcomps == 4;
    for (int32_t y = 0; y < out.height; ++y)
        for (int32_t x = 0; x < out.width; ++x) {
            const uint32_t r = SampleAt(image, comps[0], x, y);
            const uint32_t g = colour ? SampleAt(image, comps[1], x, y) : r;
            const uint32_t b = colour ? SampleAt(image, comps[2], x, y) : r;
            const uint32_t a = alpha ? SampleAt(image, comps[image.numcomps - 1], x, y) : 0xFFu;
            out.pixels[size_t(y) * out.width + x] = (a << 24) | (r << 16) | (g << 8) | b;
        }
}

} // namespace

bool DecodeJpeg2000(const uint8_t* data, size_t size, KPicture& out, std::string* error) {
    out.clear();
    std::string reason;
    OPJ_CODEC_FORMAT format = OPJ_CODEC_UNKNOWN;
    if (!data || !CodecFor(data, size, format)) {
        if (error) *error = "JPEG 2000: not a JPEG 2000 file";
        return false;
    }
    // The stream keeps a pointer to this object, so it must outlive the stream. The null free
    // function below leaves the bytes with the caller.
    MemoryStream memory{data, size, 0};
    opj_stream_t* stream = opj_stream_create(OPJ_J2K_STREAM_CHUNK_SIZE, OPJ_TRUE);
    opj_codec_t* codec = opj_create_decompress(format);
    opj_image_t* image = nullptr;
    bool ok = false;
    if (stream && codec) {
        opj_stream_set_user_data(stream, &memory, nullptr);
        // A stream built on callbacks has no file to measure, so the total length has to be given
        // here.
        opj_stream_set_user_data_length(stream, size);
        opj_stream_set_read_function(stream, StreamRead);
        opj_stream_set_skip_function(stream, StreamSkip);
        opj_stream_set_seek_function(stream, StreamSeek);
        opj_set_error_handler(codec, KeepFirstError, &reason);
        opj_set_warning_handler(codec, IgnoreMessage, nullptr);
        opj_set_info_handler(codec, IgnoreMessage, nullptr);
        opj_dparameters_t parameters;
        opj_set_default_decoder_parameters(&parameters);
        // Strict: a file cut short is a failed load, not a picture with grey where data is missing.
        if (opj_setup_decoder(codec, &parameters) && opj_decoder_set_strict_mode(codec, OPJ_TRUE) &&
            opj_read_header(stream, codec, &image) && image) {
            // The size is checked before the library allocates the components.
            std::string refused = CheckImage(*image);
            if (!refused.empty()) {
                reason = refused;
            } else if (opj_decode(codec, stream, image) && opj_end_decompress(codec, stream)) {
                ok = true;
                // A successful decode is not taken as proof that each component has samples;
                // ToArgb would read through a null pointer.
                for (OPJ_UINT32 c = 0; c < image->numcomps; ++c)
                    if (!image->comps[c].data) ok = false;
                // Decoding may settle the components' sizes differently from the header.
                refused = CheckImage(*image);
                if (ok && refused.empty() &&
                    AllocatePicture(out, int64_t(image->x1) - image->x0, int64_t(image->y1) - image->y0,
                                    &reason))
                    ToArgb(*image, out);
                else
                    ok = false;
                if (!refused.empty()) reason = refused;
            }
        }
    }
    // One exit path frees whatever was created, including an image left by a header that was
    // refused.
    if (image) opj_image_destroy(image);
    if (codec) opj_destroy_codec(codec);
    if (stream) opj_stream_destroy(stream);
    if (!ok) {
        out.clear();
        // The reason is still empty when the stream or codec could not be created, or when the
        // library failed without a message.
        if (error) *error = "JPEG 2000: " + (reason.empty() ? std::string("cannot decode") : reason);
    }
    return ok;
}

} // namespace kit
