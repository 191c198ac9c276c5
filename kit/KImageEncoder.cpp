/*
 * Encodes the ARGB words of a KPicture as a PNG or JPEG file held in a string. The public
 * functions refuse a picture with a bad size or pixel count, set up the library and call a
 * function that holds setjmp, which runs a body feeding the library one row at a time. A library
 * error jumps back to that function, so the row buffers live in context structs owned by the
 * public functions, where they are still freed. A failed call leaves the output string empty.
 */
#include "kit/KImageEncoder.h"

#include <png.h>
// jpeglib.h needs FILE and size_t declared first.
#include <cstdio>
#include <jpeglib.h>

#include <csetjmp>
#include <cstdlib>
#include <vector>

namespace kit {

namespace {

struct PngWriteContext {
    const KPicture* picture = nullptr;
    bool alpha = false;
    bool fast = false;
    std::string* out = nullptr;
    std::vector<uint8_t> row;
    jmp_buf jump;
};

// libpng hands over the file in pieces, in order, so each is appended.
void PngWrite(png_structp png, png_bytep data, png_size_t size) {
    auto* ctx = static_cast<PngWriteContext*>(png_get_io_ptr(png));
    ctx->out->append(reinterpret_cast<const char*>(data), size);
}

// Does nothing, but must be passed: without it libpng would use its default flush, which treats
// the io pointer as a FILE.
void PngFlush(png_structp) {}

void PngWriteError(png_structp png, png_const_charp) {
    std::longjmp(static_cast<PngWriteContext*>(png_get_error_ptr(png))->jump, 1);
}

void PngWriteWarning(png_structp, png_const_charp) {}

void PngEncodeBody(png_structp png, png_infop info, PngWriteContext* ctx) {
    const KPicture& p = *ctx->picture;
    const int channels = ctx->alpha ? 4 : 3;
    png_set_write_fn(png, ctx, PngWrite, PngFlush);
    png_set_IHDR(png, info, p.width, p.height, 8, ctx->alpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // These settings have to be made before the first row is written. The SUB filter stores each
    // byte as its difference from the pixel to the left.
    if (ctx->fast) {
        png_set_compression_level(png, 1);
        png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    }
    png_write_info(png, info);
    ctx->row.resize(static_cast<size_t>(p.width) * channels);
    for (int32_t y = 0; y < p.height; ++y) {
        const uint32_t* src = p.pixels.data() + static_cast<size_t>(y) * p.width;
        uint8_t* dst = ctx->row.data();
        // Shifting makes the output independent of byte order: 0x80FF4020 is written as FF 40 20,
        // followed by 80 when alpha is kept.
        for (int32_t x = 0; x < p.width; ++x) {
            *dst++ = static_cast<uint8_t>(src[x] >> 16);
            *dst++ = static_cast<uint8_t>(src[x] >> 8);
            *dst++ = static_cast<uint8_t>(src[x]);
            if (ctx->alpha) *dst++ = static_cast<uint8_t>(src[x] >> 24);
        }
        png_write_row(png, ctx->row.data());
    }
    png_write_end(png, nullptr);
}

bool RunPngEncode(png_structp png, png_infop info, PngWriteContext* ctx) {
    if (setjmp(ctx->jump)) return false;
    PngEncodeBody(png, info, ctx);
    return true;
}

struct JpegWriteError {
    // Must stay first, as JpegWriteFail casts the pointer to it back to JpegWriteError.
    jpeg_error_mgr mgr;
    jmp_buf jump;
};

void JpegWriteFail(j_common_ptr cinfo) {
    std::longjmp(reinterpret_cast<JpegWriteError*>(cinfo->err)->jump, 1);
}

struct JpegWriteContext {
    const KPicture* picture = nullptr;
    std::vector<uint8_t> row;
    // Null with size 0 tells jpeg_mem_dest to allocate the buffer itself and enlarge it as needed.
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
};

void JpegEncodeBody(jpeg_compress_struct* cinfo, int quality, JpegWriteContext* ctx) {
    const KPicture& p = *ctx->picture;
    jpeg_mem_dest(cinfo, &ctx->buffer, &ctx->size);
    cinfo->image_width = static_cast<JDIMENSION>(p.width);
    cinfo->image_height = static_cast<JDIMENSION>(p.height);
    cinfo->input_components = 3;
    cinfo->in_color_space = JCS_RGB;
    // Picks its defaults from in_color_space, so that is set before; it also sets a default
    // quality, so jpeg_set_quality comes after.
    jpeg_set_defaults(cinfo);
    jpeg_set_quality(cinfo, quality, TRUE);
    jpeg_start_compress(cinfo, TRUE);
    ctx->row.resize(static_cast<size_t>(p.width) * 3);
    // jpeg_write_scanlines advances next_scanline, which ends the loop.
    while (cinfo->next_scanline < cinfo->image_height) {
        const uint32_t* src = p.pixels.data() + static_cast<size_t>(cinfo->next_scanline) * p.width;
        for (int32_t x = 0; x < p.width; ++x) {
            ctx->row[3 * x] = static_cast<uint8_t>(src[x] >> 16);
            ctx->row[3 * x + 1] = static_cast<uint8_t>(src[x] >> 8);
            ctx->row[3 * x + 2] = static_cast<uint8_t>(src[x]);
        }
        JSAMPROW row = ctx->row.data();
        jpeg_write_scanlines(cinfo, &row, 1);
    }
    jpeg_finish_compress(cinfo);
}

bool RunJpegEncode(jpeg_compress_struct* cinfo, JpegWriteError* err, int quality, JpegWriteContext* ctx) {
    if (setjmp(err->jump)) return false;
    JpegEncodeBody(cinfo, quality, ctx);
    return true;
}

// The row loops index pixels by width and height alone, so the count must match exactly: a 4x3
// picture needs 12 words.
bool Encodable(const KPicture& p) {
    return IsPictureSizeAllowed(p.width, p.height) &&
           p.pixels.size() == static_cast<size_t>(p.width) * static_cast<size_t>(p.height);
}

} // namespace

bool EncodePng(const KPicture& picture, bool alpha, std::string& out, PngEncoding encoding) {
    out.clear();
    if (!Encodable(picture)) return false;
    PngWriteContext ctx;
    ctx.picture = &picture;
    ctx.alpha = alpha;
    ctx.fast = encoding == PngEncoding::kFast;
    ctx.out = &out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &ctx, PngWriteError, PngWriteWarning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    bool ok = info && RunPngEncode(png, info, &ctx);
    png_destroy_write_struct(&png, info ? &info : nullptr);
    // A failure midway leaves the pieces written so far in out.
    if (!ok) out.clear();
    return ok;
}

bool EncodeJpeg(const KPicture& picture, int quality, std::string& out) {
    out.clear();
    if (!Encodable(picture)) return false;
    jpeg_compress_struct cinfo;
    JpegWriteError err;
    cinfo.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = JpegWriteFail;
    jpeg_create_compress(&cinfo);
    JpegWriteContext ctx;
    ctx.picture = &picture;
    // Quality is clamped to 1..100: 0 becomes 1 and 150 becomes 100.
    bool ok = RunJpegEncode(&cinfo, &err, quality < 1 ? 1 : quality > 100 ? 100 : quality, &ctx);
    jpeg_destroy_compress(&cinfo);
    // The buffer and size are final only once jpeg_finish_compress has run, so they are copied
    // only on success.
    if (ok && ctx.buffer) out.assign(reinterpret_cast<const char*>(ctx.buffer), ctx.size);
    std::free(ctx.buffer);
    return ok;
}

} // namespace kit
