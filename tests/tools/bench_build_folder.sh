#!/usr/bin/env bash
# tools/bench.sh on a stand-in build folder, named once by an absolute path and once by a path
# relative to the clone: both must run the folder's benchmark program and print its pair. The
# stand-in program writes a two-line report; a stand-in cmake on the PATH takes the build step, so
# nothing is configured, built or measured.
set -uo pipefail
source_dir=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/kaldoran-bench-folder-XXXXXX")
trap 'rm -rf "$work"' EXIT

stub="$work/stub build"
mkdir -p "$stub/bench" "$stub/content/data" "$work/bin"
echo "CMAKE_BUILD_TYPE:STRING=Release" >"$stub/CMakeCache.txt"
cat >"$stub/bench/kaldoran_bench" <<'EOF'
#!/usr/bin/env bash
for arg in "$@"; do
    case "$arg" in --benchmark_out=*) out=${arg#--benchmark_out=} ;; esac
done
printf 'Pair_Engine_median 10.0 ns 10.0 ns 9\nPair_Raw_median 20.0 ns 20.0 ns 9\n' >"$out"
EOF
chmod +x "$stub/bench/kaldoran_bench"
cat >"$work/bin/cmake" <<'EOF'
#!/usr/bin/env bash
[ "$1" = --build ] && [ -f "$2/CMakeCache.txt" ]
EOF
chmod +x "$work/bin/cmake"
export PATH="$work/bin:$PATH"

relative=$(realpath --relative-to="$source_dir" "$stub")
status=0
for build in "$stub" "$relative"; do
    if ! output=$(bash "$source_dir/tools/bench.sh" --build "$build" --repetitions 1 2>&1); then
        echo "bench.sh --build $build failed:"
        echo "$output"
        status=1
    elif ! grep -Eq '^Pair +10\.000 ns +20\.000 ns +0\.50' <<<"$output"; then
        echo "bench.sh --build $build printed no pair:"
        echo "$output"
        status=1
    fi
done
exit $status
