#!/usr/bin/env bash
# Fails when a source file includes a header of a higher layer, or includes SDL or another
# platform header outside kit/ and particles/. Layer order, lowest first:
#   kit particles < framework < media < game < scene < scenes < story, minigames
set -euo pipefail
cd "$(dirname "$0")/.."

# Every include line of the layers' sources, read in one pass ("file:line").
git ls-files -co --exclude-standard -- 'kit/*' 'particles/*' 'framework/*' 'media/*' 'game/*' \
    'scene/*' 'scenes/*' 'story/*' 'minigames/*' | grep -E '\.(h|hpp|cpp|cc)$' |
    tr '\n' '\0' | xargs -0 grep -HE '^[[:space:]]*#[[:space:]]*include' |
    awk '
    BEGIN {
        rank["kit"] = 0; rank["particles"] = 0; rank["framework"] = 1; rank["media"] = 2
        rank["game"] = 3; rank["scene"] = 4; rank["scenes"] = 5; rank["story"] = 6; rank["minigames"] = 6
        # Headers that belong to the platform: only kit/ and particles/ may include them. The game
        # layer may include TinyXML, which its XML tree is built on.
        platform = "^(SDL|SDL2/|png\\.h|pngconf|jpeglib|jerror|ft2build|freetype/|vorbis/|ogg/|minizip/|unzip\\.h|zip\\.h|zlib\\.h|unistd\\.h|fcntl\\.h|dirent\\.h|pthread\\.h|dlfcn\\.h|windows\\.h|sys/|GL/)"
        fail = 0
    }
    {
        colon = index($0, ":")
        file = substr($0, 1, colon - 1)
        line = substr($0, colon + 1)
        if (!match(line, /[<"][^>"]+[>"]/)) next
        inc = substr(line, RSTART + 1, RLENGTH - 2)
        layer = file; sub(/\/.*/, "", layer)
        own = rank[layer]
        target = inc; sub(/\/.*/, "", target)
        if (inc != target && (target in rank) && rank[target] > own) {
            print "layer check: " file " includes " inc " (a higher layer)"
            fail = 1
        }
        if (layer != "kit" && layer != "particles" && inc ~ platform) {
            print "layer check: " file " includes the platform header " inc " (only kit/ and particles/ may)"
            fail = 1
        }
        if (inc ~ /^tinyxml/ && own < 3) {
            print "layer check: " file " includes " inc " (TinyXML is for the game layer and above)"
            fail = 1
        }
    }
    END {
        if (!fail) print "layer check: passed"
        exit fail
    }'
