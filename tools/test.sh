#!/usr/bin/env bash
# Installs what is missing, checks the layers' includes and that every source compiles on its own
# (tools/check-layers.sh, tools/check-includes.sh), then builds and runs every test twice: a normal
# build with the default compiler, GCC (and every benchmark once), and an AddressSanitizer +
# UndefinedBehaviorSanitizer build with clang that stops at the first error
# (tools/sanitize-build.sh). Then runs each fuzz target, built in that same tree, for 20 seconds
# from its seed inputs (tools/fuzz.sh).
# Runs headless; the per-user folders point into a fresh temporary folder.
#   tools/test.sh            both builds and the fuzz targets
#   tools/test.sh --quick    the normal build only
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"

bash tools/install-deps.sh
bash tools/check-layers.sh
# Every source compiles on its own, not only inside its unity batch: each compiler reads all the
# headers of its file again, some 50 CPU-minutes (about 7 minutes on 8 idle cores).
echo "== every source on its own"
bash tools/check-includes.sh

jobs=$(nproc)
home=$(mktemp -d "${TMPDIR:-/tmp}/kaldoran-home-XXXXXX")
trap 'rm -rf "$home"' EXIT
mkdir -p "$home/data" "$home/cache" "$home/run"
chmod 700 "$home/run"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export HOME="$home" XDG_DATA_HOME="$home/data" XDG_CACHE_HOME="$home/cache" XDG_RUNTIME_DIR="$home/run"
export ASAN_OPTIONS=halt_on_error=1:abort_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1

build_and_test() {
    cmake --build "$1" -j "$jobs"
    ctest --test-dir "$1" -j "$jobs" --output-on-failure
}

# Line tables only (-g1): every report and backtrace still names the file and line, while the test
# programs' big tables of cases compile in about 70% of the CPU time full debug information takes
# at -O2. Unity batches: the compiler reads the test framework's and the layers' headers once for
# a batch of files instead of once a file: the build takes about 40% of the CPU time. (build/ keeps
# these settings; configure it again with the build type's own flags and
# -DCMAKE_UNITY_BUILD=OFF to debug in it.)
echo "== normal build"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_UNITY_BUILD=ON \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" \
    >/dev/null
build_and_test build
if [ -x build/bench/kaldoran_bench ]; then
    # Every benchmark once, in a random order, so that one that breaks (or that depends on what
    # another left behind) fails here; its figures are not checked.
    echo "== benchmarks, once each"
    bench_out=$(build/bench/kaldoran_bench --benchmark_min_time=0.01 --benchmark_repetitions=1 \
        --benchmark_enable_random_interleaving=true 2>&1) || { echo "$bench_out"; exit 1; }
    if grep -q "ERROR OCCURRED" <<<"$bench_out"; then
        echo "$bench_out"
        exit 1
    fi
fi
if [ "${1:-}" != "--quick" ]; then
    # clang, so that both compilers see every file; one tree builds the tests and the fuzz targets.
    # It plays on the data tree the normal build generated: the generator writes the same bytes
    # whichever compiler built it, which the sanitizer tree's own run of it in the tests checks.
    echo "== sanitizer build (clang, ASan + UBSan) with the fuzz targets"
    KALDORAN_CONTENT_BUILD="$root/build" bash tools/sanitize-build.sh
    build_and_test build-asan
    echo "== fuzz targets, 20 seconds each"
    KALDORAN_FUZZ_JOBS=$jobs bash tools/fuzz.sh all 20
fi
