#!/usr/bin/env bash
# Starts the program under SDL's dummy drivers in a fresh home, waits until its window is up
# (SDL has taken over SIGTERM, which it turns into a quit event), stops it with that quit event and
# expects a clean end: status 0 and the settings written on the way out. A second start while the
# first runs must end at once without a window. Every wait is for the event itself, however long
# a busy machine takes; only the test's own time limit bounds the run.
set -uo pipefail
program=$1
home=$(mktemp -d "${TMPDIR:-/tmp}/kaldoran-run-XXXXXX")
trap 'kill -KILL "$pid" 2>/dev/null; rm -rf "$home"' EXIT
mkdir -p "$home/run" && chmod 700 "$home/run"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy HOME="$home" XDG_DATA_HOME="$home/data" \
    XDG_CACHE_HOME="$home/cache" XDG_RUNTIME_DIR="$home/run"

# From a folder that has nothing to do with the game: the program finds its data by itself.
cd "$home"
"$program" &
pid=$!
caught_sigterm() {
    local mask
    mask=$(awk '/^SigCgt:/ {print $2}' "/proc/$pid/status" 2>/dev/null) || return 1
    [ -n "$mask" ] && (( (16#$mask >> 14) & 1 ))
}
until caught_sigterm; do
    kill -0 "$pid" 2>/dev/null || { echo "the program ended before its window opened"; exit 1; }
    sleep 0.05
done

if ! "$program"; then echo "the second start did not end cleanly"; exit 1; fi
kill -0 "$pid" 2>/dev/null || { echo "the second start stopped the first"; exit 1; }

kill -TERM "$pid"
wait "$pid"
status=$?
[ "$status" -eq 0 ] || { echo "the program ended with status $status"; exit 1; }
[ -f "$home/data/Morvale/Kaldoran/settings.xml" ] || { echo "no settings.xml written at the end"; exit 1; }
echo "ok"
