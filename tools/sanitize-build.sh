#!/usr/bin/env bash
# Configures the sanitizer tree, build-asan/: clang with AddressSanitizer and
# UndefinedBehaviorSanitizer, which builds the tests and the fuzz targets from one set of layers.
#   tools/sanitize-build.sh
# tools/test.sh runs its tests and tools/fuzz.sh its fuzz targets; both configure it through here,
# so that neither undoes the other's configuration.
# The layers compile at -O1 with libFuzzer's coverage instrumentation: that runs as many fuzz
# inputs a second as -O2 (the inlining -O2 adds is mostly undone by the instrumentation), and the
# tests about as fast as an unoptimised build without the instrumentation. The tests' own code
# compiles at -O0. Line tables only (-g1): every report and backtrace names the file and line.
# Assertions stay on. Unity batches, as in the normal build (tools/test.sh).
# KALDORAN_CONTENT_BUILD=<build folder> in the environment: the tree plays on that build's
# generated data instead of generating its own (the choice stays until given again).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
for tool in clang clang++; do
    if ! command -v "$tool" >/dev/null; then
        echo "sanitize-build: $tool is missing (tools/install-deps.sh installs it)"
        exit 1
    fi
done
cmake -S . -B build-asan -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1" \
    -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g1" -DKALDORAN_SANITIZE=ON -DKALDORAN_FUZZ=ON \
    -DKALDORAN_BENCH=OFF -DCMAKE_UNITY_BUILD=ON \
    ${KALDORAN_CONTENT_BUILD:+-DKALDORAN_CONTENT_BUILD="$KALDORAN_CONTENT_BUILD"} >/dev/null
