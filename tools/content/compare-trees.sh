#!/usr/bin/env bash
# Compares two generated data trees file by file, byte for byte: for a change to the content
# generator that must leave every file as it was (a refactor), keep a copy of <build>/content from
# before it, build again, and run
#
#     tools/content/compare-trees.sh <copy> build/content
#
# It names every file found in one tree only and every file whose bytes differ, and ends with
# status 0 only when both trees hold the same files with the same bytes.
set -euo pipefail

if [ $# -ne 2 ] || [ ! -d "$1" ] || [ ! -d "$2" ]; then
    echo "usage: $0 <tree before> <tree after>" >&2
    exit 2
fi
before=$1
after=$2

list() { (cd "$1" && find . -type f | LC_ALL=C sort); }
only_before=$(LC_ALL=C comm -23 <(list "$before") <(list "$after"))
only_after=$(LC_ALL=C comm -13 <(list "$before") <(list "$after"))
both=$(LC_ALL=C comm -12 <(list "$before") <(list "$after"))

compared=0
differing=0
while IFS= read -r file; do
    [ -n "$file" ] || continue
    compared=$((compared + 1))
    if ! cmp -s "$before/$file" "$after/$file"; then
        echo "differs: ${file#./}"
        differing=$((differing + 1))
    fi
done <<<"$both"
[ -z "$only_before" ] || sed 's|^\./|only before: |' <<<"$only_before"
[ -z "$only_after" ] || sed 's|^\./|only after: |' <<<"$only_after"

missing=$(grep -c . <<<"$only_before" || true)
added=$(grep -c . <<<"$only_after" || true)
echo "compared $compared files: $differing differ; $missing only before, $added only after"
[ "$differing" -eq 0 ] && [ "$missing" -eq 0 ] && [ "$added" -eq 0 ]
