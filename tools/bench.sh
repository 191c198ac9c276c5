#!/usr/bin/env bash
# Runs the benchmark program the way the README's Benchmarks section says and prints, for every
# pair, the median of each side and their ratio (engine / raw; below 1 the engine is faster).
#
#   tools/bench.sh [options] [-- benchmark options]
#     --build DIR         the build to run (default build-release: configured as a Release build
#                         without tests when it is not there yet, then its benchmark program built)
#     --filter REGEX      only the benchmarks whose names match (default: all)
#     --repetitions N     repetitions of each benchmark (default 9)
#     --cpus LIST         run pinned to these cores (taskset's list, e.g. 2,3), on a busy machine
#     --keep FILE         also keep the benchmark program's report there
#
# Every run starts from nothing the runs before it left: the per-user folders (data, cache,
# runtime; the compiled animations and the particle states go there) point into a fresh
# temporary folder, removed afterwards, and the program reads the data tree of the build it was
# built in (<build>/content), which the build regenerates when the generator changed. Within one
# run the repetitions share that per-user folder and the operating system's file cache, as a
# player's second start does; the first repetition starts cold.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"

build=build-release
filter=""
repetitions=9
cpus=""
keep=""
while [ $# -gt 0 ]; do
    case "$1" in
    --build) build="$2"; shift 2 ;;
    --filter) filter="$2"; shift 2 ;;
    --repetitions) repetitions="$2"; shift 2 ;;
    --cpus) cpus="$2"; shift 2 ;;
    --keep) keep="$2"; shift 2 ;;
    --) shift; break ;;
    *) echo "bench: unknown option $1 (see the head of $0)" >&2; exit 2 ;;
    esac
done

if [ ! -f "$build/CMakeCache.txt" ]; then
    if [ "$build" != build-release ]; then
        echo "bench: $build is not a configured build" >&2
        exit 2
    fi
    launcher=()
    if command -v ccache >/dev/null; then
        launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
    fi
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKALDORAN_TESTS=OFF "${launcher[@]}" >/dev/null
fi
cmake --build "$build" --target kaldoran_bench -j "${KALDORAN_BUILD_JOBS:-$(nproc)}" >/dev/null
program="$build/bench/kaldoran_bench"
# The program runs from the temporary home: a build folder named relative to the clone is found
# from there through the clone's root.
case "$program" in
/*) ;;
*) program="$root/$program" ;;
esac
if [ ! -x "$program" ]; then
    echo "bench: $program was not built (is libbenchmark-dev installed?)" >&2
    exit 1
fi
if [ ! -d "$build/content/data" ]; then
    echo "bench: $build/content holds no data tree" >&2
    exit 1
fi

home=$(mktemp -d "${TMPDIR:-/tmp}/kaldoran-bench-home-XXXXXX")
trap 'rm -rf "$home"' EXIT
mkdir -p "$home/data" "$home/cache" "$home/run"
chmod 700 "$home/run"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export HOME="$home" XDG_DATA_HOME="$home/data" XDG_CACHE_HOME="$home/cache" XDG_RUNTIME_DIR="$home/run"

pin=()
if [ -n "$cpus" ]; then pin=(taskset -c "$cpus"); fi
report="$home/report.txt"
# The plain console report, without colours (the CSV one refuses benchmarks whose counters differ).
args=(--benchmark_repetitions="$repetitions" --benchmark_enable_random_interleaving=true
    --benchmark_report_aggregates_only=true --benchmark_out="$report" --benchmark_out_format=console)
if [ -n "$filter" ]; then args+=(--benchmark_filter="$filter"); fi

echo "build: $build ($(sed -n 's/^CMAKE_BUILD_TYPE:STRING=//p' "$build/CMakeCache.txt")), data tree: $build/content"
echo "cores: $(nproc)${cpus:+, pinned to $cpus}; load average: $(cut -d' ' -f1-3 /proc/loadavg)"
(cd "$home" && "${pin[@]}" "$program" "${args[@]}" "$@") >"$home/console.txt" 2>&1 || {
    cat "$home/console.txt"
    exit 1
}
if grep -q "ERROR OCCURRED" "$home/console.txt"; then grep "ERROR OCCURRED" "$home/console.txt"; fi
if [ -n "$keep" ]; then cp "$report" "$keep"; fi

# The rows of the medians: Name_Engine_median <wall> <unit> <cpu> <unit> <iterations> [counters]
awk '
    $1 ~ /_(Engine|Raw)_median$/ {
        name = $1; sub(/_median$/, "", name)
        side = name; sub(/^.*_/, "", side); pair = name; sub(/_[^_]*$/, "", pair)
        real[pair, side] = $2; cpu[pair, side] = $4; unit[pair] = $3
        if (!(pair in seen)) { seen[pair] = 1; order[++n] = pair }
    }
    END {
        printf "%-20s %14s %14s %8s %10s\n", "pair (median)", "engine", "raw", "ratio", "cpu ratio"
        for (i = 1; i <= n; ++i) {
            p = order[i]
            if (!((p, "Engine") in real) || !((p, "Raw") in real)) continue
            printf "%-20s %11.3f %-2s %11.3f %-2s %8.2f %10.2f\n", p, real[p, "Engine"], unit[p],
                real[p, "Raw"], unit[p], real[p, "Engine"] / real[p, "Raw"], cpu[p, "Engine"] / cpu[p, "Raw"]
        }
    }' "$report" | { read -r header; echo "$header"; sort; }
