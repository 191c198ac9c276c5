/*
 * Decodes a whole compressed picture held in a string into one uint32_t per pixel, rows from the
 * top with no padding between them. The PNG path has libpng pull its input through a callback that
 * walks the string, while the JPEG path hands libjpeg the whole buffer at once. Both ask the
 * library for the bytes B, G, R, A, which a little-endian machine reads back as 0xAARRGGBB.
 */
#pragma once
// The bare libraries' decoding of PNG and JPEG bytes into ARGB words, as the raw side of the
// benchmarks does it.
#include <png.h>
// jpeglib.h needs FILE and size_t declared first.
#include <cstdio>
#include <jpeglib.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace bench {

struct PngSource {
    const std::string* bytes;
    size_t offset;
};

// The offset lives in the PngSource, so each call carries on where the last one stopped.
inline void ReadPngBytes(png_structp png, png_bytep out, png_size_t n) {
    auto* src = static_cast<PngSource*>(png_get_io_ptr(png));
    std::memcpy(out, src->bytes->data() + src->offset, n);
    src->offset += n;
}

// Of well-formed 8-bit RGB or RGBA bytes.
inline std::vector<uint32_t> DecodePngRaw(const std::string& bytes) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    PngSource src{&bytes, 0};
    png_set_read_fn(png, &src, ReadPngBytes);
    png_read_info(png, info);
    png_uint_32 w = png_get_image_width(png, info), h = png_get_image_height(png, info);
    // Palette and low-bit grey pictures grow to 8-bit channels here, and the filler gives pictures
    // without alpha an opaque fourth byte. Each pixel then takes four bytes, as the uint32_t rows
    // need.
    png_set_expand(png);
    png_set_bgr(png);
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_read_update_info(png, info);
    std::vector<uint32_t> pixels(static_cast<size_t>(w) * h);
    std::vector<png_bytep> rows(h);
    for (png_uint_32 y = 0; y < h; ++y)
        rows[y] = reinterpret_cast<png_bytep>(pixels.data() + y * w);
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return pixels;
}

inline std::vector<uint32_t> DecodeJpegRaw(const std::string& bytes) {
    jpeg_decompress_struct cinfo;
    jpeg_error_mgr err;
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char*>(bytes.data()),
                 static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&cinfo, TRUE);
    // Set after the header, since reading it resets the output colour space to a default, and
    // before the start, which fixes the output format.
    cinfo.out_color_space = JCS_EXT_BGRA;
    jpeg_start_decompress(&cinfo);
    std::vector<uint32_t> pixels(static_cast<size_t>(cinfo.output_width) * cinfo.output_height);
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = reinterpret_cast<JSAMPROW>(pixels.data() + cinfo.output_scanline * cinfo.output_width);
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return pixels;
}

} // namespace bench
