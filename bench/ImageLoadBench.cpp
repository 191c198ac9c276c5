// Loading a 1024 × 768 image through LoadEmberImage (file read, extension handling, decode into
// the kit picture) against the bare library decoding the same bytes into ARGB words.
#include "BenchDecode.h"
#include "BenchImages.h"

#include "kit/KFile.h"
#include "kit/KImageEncoder.h"
#include "media/EmberImage.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

// Encodes one picture as PNG and as JPEG, then times turning each back into pixels by two routes.
// TheFiles builds the set once and shares it, so both routes decode the same bytes: the engine
// route reads them from the bench directory by name, the raw route takes them straight from
// memory. Each benchmark asks for the set before its loop, which keeps encoding and writing out of
// the timing.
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
    // Built on the first call, whichever benchmark makes it, so a run narrowed to one benchmark
    // still has its files.
    static Files files;
    return files;
}

void LoadThroughEngine(benchmark::State& state, const char* path) {
    // The data root is process-wide and other benchmarks point it elsewhere.
    kit::SetDataRoot(TheFiles().dir.path.string());
    for (auto _ : state) {
        // The image is owned by the loop body, so freeing it is timed along with the load.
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

void ImageLoadPng_Raw(benchmark::State& state) {
    const std::string& bytes = TheFiles().png;
    for (auto _ : state) {
        std::vector<uint32_t> pixels = bench::DecodePngRaw(bytes);
        benchmark::DoNotOptimize(pixels.data());
    }
}

void ImageLoadJpeg_Raw(benchmark::State& state) {
    const std::string& bytes = TheFiles().jpeg;
    for (auto _ : state) {
        std::vector<uint32_t> pixels = bench::DecodeJpegRaw(bytes);
        benchmark::DoNotOptimize(pixels.data());
    }
}

} // namespace

BENCHMARK(ImageLoadPng_Engine)->Unit(benchmark::kMillisecond);
BENCHMARK(ImageLoadPng_Raw)->Unit(benchmark::kMillisecond);
BENCHMARK(ImageLoadJpeg_Engine)->Unit(benchmark::kMillisecond);
BENCHMARK(ImageLoadJpeg_Raw)->Unit(benchmark::kMillisecond);
