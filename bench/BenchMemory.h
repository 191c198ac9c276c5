#pragma once
// The process's resident memory as Linux counts it, for the memory counters of the benchmarks: the
// peak since the last reset, and what is resident now. Figures in bytes; 0 where the system does
// not tell.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cstddef>
#include <fstream>
#include <string>

namespace bench {

// The kernel's field of /proc/self/status (in kB), as bytes.
inline size_t StatusBytes(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string key = std::string(field) + ":";
    while (std::getline(status, line))
        if (line.compare(0, key.size(), key) == 0) return std::stoull(line.substr(key.size())) * 1024;
    return 0;
}

inline size_t ResidentBytes() {
    return StatusBytes("VmRSS");
}

inline size_t PeakResidentBytes() {
    return StatusBytes("VmHWM");
}

// Sets the peak back to what is resident now, so that a benchmark's peak is its own and not the
// largest of every benchmark the run made before it. The heap first gives back the pages that the
// benchmarks before it freed: malloc keeps them resident for reuse, and they would count here.
inline void ResetPeakResident() {
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
}

inline double Megabytes(size_t bytes) {
    return static_cast<double>(bytes) / (1024.0 * 1024.0);
}

// The memory counters: peak resident, the pixel bytes the textures hold, and the goal the peak is
// held to (1.3 times those bytes and 40 MB for the program itself).
inline void ReportMemory(benchmark::State& state, size_t peak, size_t pixelBytes) {
    state.counters["peak_resident_MB"] = Megabytes(peak);
    state.counters["pixel_MB"] = Megabytes(pixelBytes);
    state.counters["resident_goal_MB"] = Megabytes(pixelBytes) * 1.3 + 40.0;
}

} // namespace bench
