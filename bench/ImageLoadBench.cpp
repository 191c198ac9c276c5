// Loading a 1024 × 768 image through LoadEmberImage (file read, extension handling, decode into
// the kit picture) against the bare library decoding the same bytes into ARGB words.
#include "BenchImages.h"

#include "kit/KFile.h"
#include "kit/KImageEncoder.h"
#include "media/EmberImage.h"

#include <benchmark/benchmark.h>
#include <png.h>
// jpeglib.h needs FILE and size_t declared first.
#include <cstdio>
#include <jpeglib.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

struct Files {
    Files() {
        KPicture picture = bench::MakeBackground(1024, 768);
        kit::EncodePng(picture, false, png);
        kit::EncodeJpeg(picture, 90, jpeg);
        dir.write("scene.png", png);
        dir.write("scene.jpg", jpeg);
    }
    bench::BenchDir dir;
    std::string png, jpeg;
};

Files& TheFiles() {
    static Files files;
    return files;
}

void LoadThroughEngine(benchmark::State& state, const char* path) {
    // The data root is process-wide and other benchmarks point it elsewhere.
    kit::SetDataRoot(TheFiles().dir.path.string());
    for (auto _ : state) {
        std::unique_ptr<Ember::EmberImage> image(Ember::LoadEmberImage(path, false));
        if (!image) state.SkipWithError("load failed");
        benchmark::DoNotOptimize(image.get());
    }
}

void ImageLoadPng_Engine(benchmark::State& state) {
    LoadThroughEngine(state, "scene.png");
}
void ImageLoadJpeg_Engine(benchmark::State& state) {
    LoadThroughEngine(state, "scene.jpg");
}

struct PngSource {
    const std::string* bytes;
    size_t offset;
};

void ReadPngBytes(png_structp png, png_bytep out, png_size_t n) {
    auto* src = static_cast<PngSource*>(png_get_io_ptr(png));
    std::memcpy(out, src->bytes->data() + src->offset, n);
    src->offset += n;
}

void ImageLoadPng_Raw(benchmark::State& state) {
    const std::string& bytes = TheFiles().png;
    for (auto _ : state) {
        png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
        png_infop info = png_create_info_struct(png);
        PngSource src{&bytes, 0};
        png_set_read_fn(png, &src, ReadPngBytes);
        png_read_info(png, info);
        png_uint_32 w = png_get_image_width(png, info), h = png_get_image_height(png, info);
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
        benchmark::DoNotOptimize(pixels.data());
    }
}

void ImageLoadJpeg_Raw(benchmark::State& state) {
    const std::string& bytes = TheFiles().jpeg;
    for (auto _ : state) {
        jpeg_decompress_struct cinfo;
        jpeg_error_mgr err;
        cinfo.err = jpeg_std_error(&err);
        jpeg_create_decompress(&cinfo);
        jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char*>(bytes.data()),
                     static_cast<unsigned long>(bytes.size()));
        jpeg_read_header(&cinfo, TRUE);
        cinfo.out_color_space = JCS_EXT_BGRA;
        jpeg_start_decompress(&cinfo);
        std::vector<uint32_t> pixels(static_cast<size_t>(cinfo.output_width) * cinfo.output_height);
        while (cinfo.output_scanline < cinfo.output_height) {
            JSAMPROW row =
                reinterpret_cast<JSAMPROW>(pixels.data() + cinfo.output_scanline * cinfo.output_width);
            jpeg_read_scanlines(&cinfo, &row, 1);
        }
        jpeg_finish_decompress(&cinfo);
        jpeg_destroy_decompress(&cinfo);
        benchmark::DoNotOptimize(pixels.data());
    }
}

} // namespace

BENCHMARK(ImageLoadPng_Engine)->Unit(benchmark::kMillisecond);
BENCHMARK(ImageLoadPng_Raw)->Unit(benchmark::kMillisecond);
BENCHMARK(ImageLoadJpeg_Engine)->Unit(benchmark::kMillisecond);
BENCHMARK(ImageLoadJpeg_Raw)->Unit(benchmark::kMillisecond);
