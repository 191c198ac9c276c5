#!/usr/bin/env bash
# Builds the libFuzzer targets in the sanitizer tree (clang, ASan + UBSan, build-asan/, see
# tools/sanitize-build.sh) and runs them from their seed inputs; fails when any run finds a crash,
# a leak, undefined behaviour or a hang.
#   tools/fuzz.sh                      every target, 10 minutes each
#   tools/fuzz.sh <target> [seconds]   one target
#   tools/fuzz.sh all <seconds>        every target
# KALDORAN_FUZZ_JOBS (default 1) runs that many targets at once, one core each; KALDORAN_BUILD_JOBS
# (default: every core) bounds the build. What a run adds to the corpus stays in
# build-asan/fuzz-runs/<target>/corpus/ and is used again by the next run; findings go to
# build-asan/fuzz-runs/<target>/findings/. fuzz/README.md tells how to add a target.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"

which=${1:-all}
seconds=${2:-600}
parallel=${KALDORAN_FUZZ_JOBS:-1}
build_jobs=${KALDORAN_BUILD_JOBS:-$(nproc)}
build=build-asan
started=$SECONDS

bash tools/sanitize-build.sh

mapfile -t all < "$build/fuzz/targets.txt"
if [ "$which" = all ]; then
    targets=("${all[@]}")
    cmake --build "$build" -j "$build_jobs" --target kaldoran_fuzz
else
    if ! printf '%s\n' "${all[@]}" | grep -qx -- "$which"; then
        echo "fuzz: no target $which; the targets are: ${all[*]}"
        exit 1
    fi
    targets=("$which")
    cmake --build "$build" -j "$build_jobs" --target "$which"
fi

export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-dummy} SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
# Undefined behaviour counts as a finding only when it stops the program.
export UBSAN_OPTIONS="${UBSAN_OPTIONS:+$UBSAN_OPTIONS:}halt_on_error=1:print_stacktrace=1"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"

# One campaign; its output goes to the run folder's log, its exit status to the status file.
campaign() {
    local target=$1 runs="$build/fuzz-runs/$1"
    local seeds="fuzz/corpus/$target" dict=() status=0
    [ -f "fuzz/$target.dict" ] && dict=("-dict=fuzz/$target.dict")
    # A unit that runs for a minute counts as a hang. Pictures up to the kit's size limit may be
    # made from a few bytes of header; filling one takes seconds under the sanitizers.
    "$build/fuzz/$target" -max_total_time="$seconds" -timeout=60 -print_final_stats=1 \
        -artifact_prefix="$runs/findings/" "${dict[@]}" "$runs/corpus" "$seeds" >"$runs/log" 2>&1 || status=$?
    echo "$status" >"$runs/status.new"
    mv "$runs/status.new" "$runs/status"
}

passed=0
failed=0
report() {
    local target=$1 status=$2 runs="$build/fuzz-runs/$1"
    local units
    units=$(sed -nE 's/^stat::number_of_executed_units: *([0-9]+).*/\1/p' "$runs/log" | tail -n 1)
    if [ "$status" -eq 0 ]; then
        passed=$((passed + 1))
        echo "fuzz: $target ran ${units:-?} inputs in ${seconds} s, no finding"
    else
        failed=$((failed + 1))
        echo "fuzz: $target FAILED (exit $status); from $runs/log:"
        # The report's head and its summary; the whole report stays in the log.
        awk '/ERROR:|runtime error:|ALARM:|out-of-memory/ { shown = 1 } shown && n < 24 { print; n++ }' \
            "$runs/log" | sed 's/^/    /'
        grep -E '^SUMMARY:' "$runs/log" | sed 's/^/    /' || true
        for f in "$runs"/findings/*; do
            [ -e "$f" ] && echo "    finding: $f (reproduce: $build/fuzz/$target $f)"
        done
    fi
}

missing=()
for t in "${targets[@]}"; do
    if [ -z "$(ls -A "fuzz/corpus/$t" 2>/dev/null)" ]; then missing+=("$t"); fi
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "fuzz: no seed inputs in fuzz/corpus/<target>/ for: ${missing[*]} (see fuzz/README.md)"
    exit 1
fi

echo "fuzz: ${#targets[@]} targets, $seconds s each, $parallel at a time"
running=()
# Reports the campaigns that have ended and keeps the others in `running`.
collect() {
    local still=() t
    for t in "${running[@]}"; do
        if [ -f "$build/fuzz-runs/$t/status" ]; then
            report "$t" "$(cat "$build/fuzz-runs/$t/status")"
        else
            still+=("$t")
        fi
    done
    running=("${still[@]}")
}
for t in "${targets[@]}"; do
    while [ ${#running[@]} -ge "$parallel" ]; do
        wait -n || true
        collect
    done
    rm -rf "$build/fuzz-runs/$t/findings" "$build/fuzz-runs/$t/status"
    mkdir -p "$build/fuzz-runs/$t/corpus" "$build/fuzz-runs/$t/findings"
    campaign "$t" &
    running+=("$t")
done
wait
collect

echo "fuzz: done in $((SECONDS - started)) s"
echo "fuzz: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
