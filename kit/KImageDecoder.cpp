/*
 * Turns encoded image bytes in memory into 32-bit ARGB pixels in a KPicture. DecodeImage first
 * looks in a table of pictures decoded ahead, then falls back to the decoder that the file name's
 * ending selects. PNG and JPEG run their library calls in a body function under a small function
 * that holds setjmp, so a library error jumps back there and the public function can free the
 * library's structures and clear the output. BMP goes through SDL after its header is checked
 * here. DecodeAhead fills the table from several threads, and the hold it returns removes what is
 * left; gAheadMutex guards the table.
 */
#include "kit/KImageDecoder.h"

#include <SDL.h>
#include <malloc.h>
#include <png.h>
// jpeglib.h needs FILE and size_t declared first.
#include <cstdio>
#include <jpeglib.h>
// jerror.h after jpeglib.h: it names the message codes.
#include <jerror.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <csetjmp>
#include <cstring>
#include <mutex>
#include <system_error>
#include <thread>
#include <unordered_map>
#include <unordered_set>

namespace kit {

namespace {

void SetError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

// Only s is folded to lower case, and only its ASCII letters, so suffix must be given in lower
// case: "A.PNG" matches ".png", but no name matches ".PNG".
bool EndsWithNoCase(std::string_view s, std::string_view suffix) {
    if (s.size() < suffix.size()) return false;
    for (size_t i = 0; i < suffix.size(); ++i) {
        char c = s[s.size() - suffix.size() + i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != suffix[i]) return false;
    }
    return true;
}

// ---- PNG ----------------------------------------------------------------------------------------

// Everything the PNG decode touches after setjmp lives here, outside the frame that longjmp
// returns to, so no local's value is left indeterminate by the jump.
struct PngContext {
    const uint8_t* data = nullptr;
    size_t size = 0;
    // Bytes already handed to libpng. It stays at or below size, so the subtraction in PngRead
    // cannot wrap.
    size_t offset = 0;
    KPicture* out = nullptr;
    std::string* error = nullptr;
    // Kept here because a longjmp out of PngDecodeBody would skip the destructor of a local
    // vector.
    std::vector<png_bytep> rows;
    jmp_buf jump;
};

void PngRead(png_structp png, png_bytep dst, png_size_t count) {
    auto* ctx = static_cast<PngContext*>(png_get_io_ptr(png));
    // Compares with what is left, since offset + count could overflow. With size 100 and offset
    // 90, a request for 20 fails; png_error does not return, so nothing is copied.
    if (count > ctx->size - ctx->offset) png_error(png, "unexpected end of file");
    std::memcpy(dst, ctx->data + ctx->offset, count);
    ctx->offset += count;
}

// libpng requires that its error handler not return. The temporary strings are destroyed before
// longjmp, so the jump skips no destructor.
void PngError(png_structp png, png_const_charp message) {
    auto* ctx = static_cast<PngContext*>(png_get_error_ptr(png));
    SetError(ctx->error, std::string("PNG: ") + (message ? message : "error"));
    std::longjmp(ctx->jump, 1);
}

void PngWarning(png_structp, png_const_charp) {}

// Runs between setjmp and any longjmp; keeps no automatic objects with destructors.
void PngDecodeBody(png_structp png, png_infop info, PngContext* ctx) {
    png_set_read_fn(png, ctx, PngRead);
    // Set before png_read_info so that an oversized header is refused while it is read, before any
    // pixel memory is allocated.
    png_set_user_limits(png, kMaxPictureSide, kMaxPictureSide);
    png_read_info(png, info);

    png_uint_32 width = 0, height = 0;
    int depth = 0, colorType = 0;
    png_get_IHDR(png, info, &width, &height, &depth, &colorType, nullptr, nullptr, nullptr);
    // The pixels' starting values do not matter: a complete read overwrites them all, and
    // DecodePng clears the picture after a failure.
    if (!AllocatePictureUncleared(*ctx->out, width, height, nullptr)) png_error(png, "image too large");

    // These transforms bring each colour type to 8-bit colour channels. A 1-bit grey pixel of
    // value 1 expands to 255, then to 255, 255, 255, and the filler below adds alpha 255.
    if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colorType == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
    // Transparency given as a tRNS chunk becomes a real alpha channel; the filler then adds
    // nothing, as it applies only to pixels without alpha.
    if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
    if (depth == 16) png_set_strip_16(png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    // Bytes B, G, R, A make the ARGB word on a little-endian machine; A, R, G, B on a big one.
    if constexpr (std::endian::native == std::endian::little) {
        // Red 0x11, green 0x22, blue 0x33 without alpha is stored as bytes 33 22 11 FF, which read
        // back as the word 0xFF112233.
        png_set_bgr(png);
        png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    } else {
        png_set_filler(png, 0xFF, PNG_FILLER_BEFORE);
        png_set_swap_alpha(png);
    }
    // Must precede png_read_update_info, which fixes the transforms; png_read_image then merges
    // the passes of an interlaced file into whole rows.
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    // The row pointers below are width words apart, so a longer row would run into the next one or
    // past the buffer. A width of 10 must give exactly 40 bytes.
    if (png_get_rowbytes(png, info) != static_cast<size_t>(width) * 4)
        png_error(png, "unexpected row layout");

    ctx->rows.resize(height);
    for (png_uint_32 y = 0; y < height; ++y)
        ctx->rows[y] = reinterpret_cast<png_bytep>(ctx->out->pixels.data() + static_cast<size_t>(y) * width);
    png_read_image(png, ctx->rows.data());
    // Reads the chunks after the pixels up to the end chunk, so a file cut off there fails too.
    png_read_end(png, nullptr);
}

// The setjmp frame must still be active when PngError jumps, so the body runs as a call from here.
// Nothing local changes between setjmp and the jump.
bool RunPngDecode(png_structp png, png_infop info, PngContext* ctx) {
    if (setjmp(ctx->jump)) return false;
    PngDecodeBody(png, info, ctx);
    return true;
}

// ---- JPEG ---------------------------------------------------------------------------------------

struct JpegError {
    // Must stay the first member: JpegFail casts the jpeg_error_mgr pointer in cinfo->err back to
    // JpegError.
    jpeg_error_mgr mgr;
    std::string* error = nullptr;
    jmp_buf jump;
};

// Serves as libjpeg's error_exit and is also called directly. The text is built from msg_code and
// msg_parm, so a direct caller sets those first.
void JpegFail(j_common_ptr cinfo) {
    auto* err = reinterpret_cast<JpegError*>(cinfo->err);
    char text[JMSG_LENGTH_MAX];
    (*cinfo->err->format_message)(cinfo, text);
    SetError(err->error, std::string("JPEG: ") + text);
    std::longjmp(err->jump, 1);
}

// libjpeg only warns about damaged data and carries on with grey or garbage; a damaged picture
// is a failed load here, so those warnings end the decode. Harmless ones (stray bytes between
// markers, unknown JFIF versions) are ignored.
void JpegMessage(j_common_ptr cinfo, int level) {
    // Level -1 marks a warning about corrupt data; levels from 0 up are trace messages.
    if (level != -1) return;
    switch (cinfo->err->msg_code) {
    case JWRN_JPEG_EOF:
    case JWRN_HUFF_BAD_CODE:
    case JWRN_HIT_MARKER:
    case JWRN_MUST_RESYNC:
    case JWRN_ARITH_BAD_CODE:
        JpegFail(cinfo);
        break;
    default:
        break;
    }
}

void JpegDecodeBody(jpeg_decompress_struct* cinfo, const uint8_t* data, size_t size, KPicture* out) {
    // libjpeg reads straight from data, without a copy. Running off its end raises JWRN_JPEG_EOF,
    // which JpegMessage turns into a failure.
    jpeg_mem_src(cinfo, data, static_cast<unsigned long>(size));
    jpeg_read_header(cinfo, TRUE);
    // Checked before jpeg_start_decompress, which allocates working memory according to the image
    // size.
    if (!IsPictureSizeAllowed(cinfo->image_width, cinfo->image_height)) {
        cinfo->err->msg_code = JERR_IMAGE_TOO_BIG;
        cinfo->err->msg_parm.i[0] = static_cast<int>(kMaxPictureSide);
        JpegFail(reinterpret_cast<j_common_ptr>(cinfo));
    }
    // Has to come after jpeg_read_header, which sets the default output format, and before
    // jpeg_start_decompress, which uses it. The extended formats give four bytes per pixel with
    // alpha 0xFF. CMYK files have no conversion to them and fail in jpeg_start_decompress.
    cinfo->out_color_space = std::endian::native == std::endian::little ? JCS_EXT_BGRA : JCS_EXT_ARGB;
    jpeg_start_decompress(cinfo);
    if (!AllocatePictureUncleared(*out, cinfo->output_width, cinfo->output_height, nullptr) ||
        cinfo->output_components != 4) {
        cinfo->err->msg_code = JERR_IMAGE_TOO_BIG;
        cinfo->err->msg_parm.i[0] = static_cast<int>(kMaxPictureSide);
        JpegFail(reinterpret_cast<j_common_ptr>(cinfo));
    }
    // jpeg_read_scanlines advances output_scanline, so the row pointer is worked out anew on each
    // turn.
    while (cinfo->output_scanline < cinfo->output_height) {
        JSAMPROW row = reinterpret_cast<JSAMPROW>(out->pixels.data() +
                                                  static_cast<size_t>(cinfo->output_scanline) * out->width);
        jpeg_read_scanlines(cinfo, &row, 1);
    }
    // Reads on to the end marker, so a file that lacks it fails here at the latest, even with all
    // its rows decoded.
    jpeg_finish_decompress(cinfo);
}

bool RunJpegDecode(jpeg_decompress_struct* cinfo, JpegError* err, const uint8_t* data, size_t size,
                   KPicture* out) {
    if (setjmp(err->jump)) return false;
    JpegDecodeBody(cinfo, data, size, out);
    return true;
}

// ---- BMP ----------------------------------------------------------------------------------------

uint32_t ReadLittle(const uint8_t* p, int bytes) {
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | p[i];
    return v;
}

// The picture size named by a BMP header, read the way SDL reads it: the old 12-byte header holds
// unsigned 16-bit sizes, later ones signed 32-bit sizes. A negative height (a top-down file)
// counts by its magnitude.
bool BmpHeaderSize(const uint8_t* data, size_t size, int64_t& width, int64_t& height) {
    // 26 bytes cover the 14-byte file header and the 12-byte old header, and also the 4-byte
    // height read at offset 22.
    if (size < 26 || data[0] != 'B' || data[1] != 'M') return false;
    // Read as signed, so a size of 2^31 or more turns negative and is refused by the check against
    // 16 below.
    const int32_t headerSize = static_cast<int32_t>(ReadLittle(data + 14, 4));
    if (headerSize == 12) {
        width = ReadLittle(data + 18, 2);
        height = ReadLittle(data + 20, 2);
    } else {
        if (headerSize < 16) return false;
        width = static_cast<int32_t>(ReadLittle(data + 18, 4));
        height = static_cast<int32_t>(ReadLittle(data + 22, 4));
    }
    // Negated in 64 bits: the height -2147483648 has no positive counterpart in 32.
    if (height < 0) height = -height;
    return true;
}

// False when an uncompressed file (no compression, or bit-field masks) ends before the rows its
// header names: SDL would hand back a picture of that size with rows it never read.
bool BmpHoldsItsRows(const uint8_t* data, size_t size, int64_t width, int64_t height) {
    const int32_t headerSize = static_cast<int32_t>(ReadLittle(data + 14, 4));
    const size_t bitsAt = headerSize == 12 ? 24 : 28;
    if (size < bitsAt + 2) return false;
    const int64_t bitsPerPixel = ReadLittle(data + bitsAt, 2);
    if (headerSize != 12) {
        if (size < 34) return false;
        const uint32_t compression = ReadLittle(data + 30, 4);
        // Row sizes of other compressions do not follow from the header, so those files pass and
        // are left to SDL.
        if (compression != 0 && compression != 3 && compression != 6) return true;
    }
    // Rows are padded to a multiple of 4 bytes. Width 10 at 24 bits is 240 bits, and (240 + 31) /
    // 32 * 4 gives 32 bytes. Five such rows starting at offset 54 need a file of at least 214
    // bytes.
    const int64_t rowBytes = (width * bitsPerPixel + 31) / 32 * 4;
    return static_cast<int64_t>(size) >= int64_t{ReadLittle(data + 10, 4)} + rowBytes * height;
}

} // namespace

ImageFormat ImageFormatFromName(std::string_view fileName) {
    if (EndsWithNoCase(fileName, ".png")) return ImageFormat::Png;
    if (EndsWithNoCase(fileName, ".jpg") || EndsWithNoCase(fileName, ".jpeg")) return ImageFormat::Jpeg;
    if (EndsWithNoCase(fileName, ".bmp")) return ImageFormat::Bmp;
    if (EndsWithNoCase(fileName, ".tga")) return ImageFormat::Tga;
    if (EndsWithNoCase(fileName, ".jpf") || EndsWithNoCase(fileName, ".jp2") ||
        EndsWithNoCase(fileName, ".j2k"))
        return ImageFormat::Jpeg2000;
    return ImageFormat::Unknown;
}

namespace {

struct DecodedPicture {
    // Id of the DecodeAhead call that stored the entry; the hold's destructor erases entries by
    // it.
    uint64_t hold = 0;
    // The encoded bytes, kept for comparison so that a file whose content has changed under the
    // same name is not given the old picture.
    std::string bytes;
    KPicture picture;
};

std::mutex gAheadMutex;
std::unordered_map<std::string, DecodedPicture> gAhead;
// Read without the lock, so that a decode with nothing waiting costs nothing more.
std::atomic<size_t> gAheadWaiting{0};
// Changed only under gAheadMutex. The first id handed out is 1, which leaves 0 to mean a hold that
// owns no pictures.
uint64_t gLastHold = 0;

// Moves the picture out and erases its entry, so a second request for the same file decodes
// normally.
bool TakeDecodedAhead(std::string_view fileName, const uint8_t* data, size_t size, KPicture& out) {
    if (gAheadWaiting.load(std::memory_order_acquire) == 0) return false;
    std::lock_guard<std::mutex> lock(gAheadMutex);
    auto found = gAhead.find(std::string(fileName));
    // The size test also keeps memcmp from being called for empty input, where data may be null.
    if (found == gAhead.end() || found->second.bytes.size() != size ||
        (size != 0 && std::memcmp(found->second.bytes.data(), data, size) != 0))
        return false;
    out = std::move(found->second.picture);
    gAhead.erase(found);
    gAheadWaiting.store(gAhead.size(), std::memory_order_release);
    return true;
}

bool DecodeByFormat(std::string_view fileName, const uint8_t* data, size_t size, KPicture& out,
                    std::string* error);

} // namespace

DecodeAheadHold& DecodeAheadHold::operator=(DecodeAheadHold&& other) noexcept {
    if (this != &other) {
        // Takes over the old id and lookups and releases them at the end of this block. Without
        // the self-assignment test above, the object would drop its own pictures.
        DecodeAheadHold dropped(std::move(*this));
        mId = other.mId;
        mLookups = std::move(other.mLookups);
        // Otherwise other's destructor would erase the entries that now belong to this hold.
        other.mId = 0;
        other.mLookups.reset();
    }
    return *this;
}

DecodeAheadHold::~DecodeAheadHold() {
    if (mId == 0) return;
    std::lock_guard<std::mutex> lock(gAheadMutex);
    std::erase_if(gAhead, [this](const auto& entry) { return entry.second.hold == mId; });
    gAheadWaiting.store(gAhead.size(), std::memory_order_release);
}

DecodeAheadHold DecodeAhead(std::vector<EncodedImage> images) {
    const unsigned cores = std::thread::hardware_concurrency();
    // hardware_concurrency returns 0 when the count is unknown, which ends here too. The hold
    // returned has no pictures but still carries a LookupHold.
    if (cores < 2) return DecodeAheadHold(0, LookupHold());
    // A name given twice is decoded once.
    std::unordered_set<std::string> seen;
    std::erase_if(images, [&seen](const EncodedImage& image) { return !seen.insert(image.name).second; });
    if (images.empty()) return DecodeAheadHold(0, LookupHold());

    std::vector<KPicture> pictures(images.size());
    // char rather than bool: vector<bool> packs its flags into shared words, and threads writing
    // neighbouring ones would race.
    std::vector<char> decoded(images.size(), 0);
    std::atomic<size_t> next{0};
    auto work = [&] {
        // fetch_add gives each index to one thread, so no two threads write the same slot and the
        // results need no lock.
        for (size_t i; (i = next.fetch_add(1)) < images.size();) {
            const auto* bytes = reinterpret_cast<const uint8_t*>(images[i].bytes.data());
            decoded[i] = DecodeByFormat(images[i].name, bytes, images[i].bytes.size(), pictures[i], nullptr);
        }
    };
    // Helper threads allocate from the arenas that already exist instead of each making its own:
    // what a helper allocated and the game later frees would otherwise stay resident in that
    // arena for the rest of the run (megabytes after a start-up).
    static std::once_flag shareArenas;
    // Must come before the helpers start. The setting is process-wide and outlasts the hold.
    std::call_once(shareArenas, [] { mallopt(M_ARENA_MAX, 1); });
    std::vector<std::thread> helpers;
    // One less because the calling thread works as well: 16 cores and 100 images give 7 helpers, a
    // single image gives none.
    const size_t wanted = std::min<size_t>({cores, 8, images.size()}) - 1;
    for (size_t t = 0; t < wanted; ++t) {
        try {
            helpers.emplace_back(work);
        } catch (const std::system_error&) {
            break; // fewer helpers; this thread decodes the rest
        }
    }
    work();
    // The helpers use this function's locals by reference, and joining makes their results visible
    // here, so nothing is read before this.
    for (std::thread& helper : helpers)
        helper.join();

    std::lock_guard<std::mutex> lock(gAheadMutex);
    const uint64_t hold = ++gLastHold;
    // Failed pictures are left out. An entry of the same name from an earlier hold is replaced and
    // then belongs to this one.
    for (size_t i = 0; i < images.size(); ++i)
        if (decoded[i]) gAhead[images[i].name] = {hold, std::move(images[i].bytes), std::move(pictures[i])};
    gAheadWaiting.store(gAhead.size(), std::memory_order_release);
    return DecodeAheadHold(hold, LookupHold());
}

size_t DecodedAheadWaiting() {
    return gAheadWaiting.load(std::memory_order_acquire);
}

// When a picture decoded ahead is handed over, error is left untouched.
bool DecodeImage(std::string_view fileName, const uint8_t* data, size_t size, KPicture& out,
                 std::string* error) {
    if (TakeDecodedAhead(fileName, data, size, out)) return true;
    return DecodeByFormat(fileName, data, size, out, error);
}

namespace {

bool DecodeByFormat(std::string_view fileName, const uint8_t* data, size_t size, KPicture& out,
                    std::string* error) {
    switch (ImageFormatFromName(fileName)) {
    case ImageFormat::Png:
        return DecodePng(data, size, out, error);
    case ImageFormat::Jpeg:
        return DecodeJpeg(data, size, out, error);
    case ImageFormat::Bmp:
        return DecodeBmp(data, size, out, error);
    case ImageFormat::Tga:
        return DecodeTga(data, size, out, error);
    case ImageFormat::Jpeg2000:
        return DecodeJpeg2000(data, size, out, error);
    case ImageFormat::Unknown:
        break;
    }
    SetError(error, "unknown image type: " + std::string(fileName));
    return false;
}

} // namespace

bool DecodePng(const uint8_t* data, size_t size, KPicture& out, std::string* error) {
    out.clear();
    // The size test comes first because png_sig_cmp reads 8 bytes.
    if (!data || size < 8 || png_sig_cmp(data, 0, 8) != 0) {
        SetError(error, "PNG: not a PNG file");
        return false;
    }
    PngContext ctx;
    ctx.data = data;
    ctx.size = size;
    ctx.out = &out;
    ctx.error = error;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &ctx, PngError, PngWarning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    bool ok = info && RunPngDecode(png, info, &ctx);
    // Reached after success and after a jump alike, so both structures are freed either way.
    png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    if (!ok) out.clear();
    return ok;
}

bool DecodeJpeg(const uint8_t* data, size_t size, KPicture& out, std::string* error) {
    out.clear();
    if (!data || size < 4) {
        SetError(error, "JPEG: not a JPEG file");
        return false;
    }
    jpeg_decompress_struct cinfo;
    JpegError err;
    err.error = error;
    // Fills in the default handlers, two of which are then replaced; the default error_exit would
    // end the process.
    cinfo.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = JpegFail;
    err.mgr.emit_message = JpegMessage;
    jpeg_create_decompress(&cinfo);
    bool ok = RunJpegDecode(&cinfo, &err, data, size, &out);
    jpeg_destroy_decompress(&cinfo);
    if (!ok) out.clear();
    return ok;
}

bool DecodeBmp(const uint8_t* data, size_t size, KPicture& out, std::string* error) {
    out.clear();
    // The upper limit is there because SDL_RWFromConstMem takes the size as an int.
    if (!data || size == 0 || size > static_cast<size_t>(INT32_MAX)) {
        SetError(error, "BMP: no data");
        return false;
    }
    // SDL allocates the surface from the header's size before reading a pixel, so the size is
    // checked here first.
    int64_t width = 0, height = 0;
    if (!BmpHeaderSize(data, size, width, height) || !IsPictureSizeAllowed(width, height)) {
        SetError(error,
                 "BMP: bad header or image size " + std::to_string(width) + "x" + std::to_string(height));
        return false;
    }
    if (!BmpHoldsItsRows(data, size, width, height)) {
        SetError(error, "BMP: the file ends before its " + std::to_string(width) + "x" +
                            std::to_string(height) + " picture does");
        return false;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
    // The argument 1 makes SDL close rw whether or not loading succeeds, so it is not closed here.
    SDL_Surface* loaded = rw ? SDL_LoadBMP_RW(rw, 1) : nullptr;
    if (!loaded) {
        SetError(error, std::string("BMP: ") + SDL_GetError());
        return false;
    }
    // Converting the surface (not the raw pixels) also covers paletted files.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    bool ok = false;
    if (!argb) {
        SetError(error, std::string("BMP: ") + SDL_GetError());
    } else if (AllocatePicture(out, argb->w, argb->h, error)) {
        SDL_LockSurface(argb);
        // Copied row by row because a surface's pitch may be larger than width * 4.
        for (int y = 0; y < argb->h; ++y)
            std::memcpy(out.pixels.data() + static_cast<size_t>(y) * out.width,
                        static_cast<const uint8_t*>(argb->pixels) + static_cast<size_t>(y) * argb->pitch,
                        static_cast<size_t>(out.width) * 4);
        SDL_UnlockSurface(argb);
        ok = true;
    }
    if (argb) SDL_FreeSurface(argb);
    SDL_FreeSurface(loaded);
    if (!ok) out.clear();
    return ok;
}

} // namespace kit
