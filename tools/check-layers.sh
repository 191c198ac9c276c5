#!/usr/bin/env bash
# Fails when a source file includes a header of a higher layer, or includes SDL or another
# platform header outside kit/ and particles/. Layer order, lowest first:
#   kit particles < framework < media < game < scene < scenes < story, minigames
set -uo pipefail
cd "$(dirname "$0")/.."

rank() {
    case "$1" in
        kit|particles) echo 0 ;;
        framework) echo 1 ;;
        media) echo 2 ;;
        game) echo 3 ;;
        scene) echo 4 ;;
        scenes) echo 5 ;;
        story|minigames) echo 6 ;;
        *) echo -1 ;;
    esac
}

# Headers that belong to the platform: only kit/ and particles/ may include them. The game
# layer may include TinyXML, which its XML tree is built on.
platform_re='^(SDL|SDL2/|png\.h|pngconf|jpeglib|jerror|ft2build|freetype/|vorbis/|ogg/|minizip/|unzip\.h|zip\.h|zlib\.h|unistd\.h|fcntl\.h|dirent\.h|pthread\.h|dlfcn\.h|windows\.h|sys/|GL/)'

fail=0
while IFS= read -r file; do
    layer=${file%%/*}
    own=$(rank "$layer")
    [ "$own" -ge 0 ] || continue
    while IFS= read -r line; do
        inc=$(sed -nE 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]([^>"]+)[>"].*/\1/p' <<<"$line")
        [ -n "$inc" ] || continue
        target=${inc%%/*}
        if [ "$inc" != "$target" ]; then
            tr=$(rank "$target")
            if [ "$tr" -gt "$own" ]; then
                echo "layer check: $file includes $inc (a higher layer)"
                fail=1
            fi
        fi
        if [ "$layer" != kit ] && [ "$layer" != particles ] && grep -qE "$platform_re" <<<"$inc"; then
            echo "layer check: $file includes the platform header $inc (only kit/ and particles/ may)"
            fail=1
        fi
        if [[ "$inc" == tinyxml* ]] && [ "$own" -lt 3 ]; then
            echo "layer check: $file includes $inc (TinyXML is for the game layer and above)"
            fail=1
        fi
    done < <(grep -E '^[[:space:]]*#[[:space:]]*include' "$file")
done < <(git ls-files -co --exclude-standard -- 'kit/*' 'particles/*' 'framework/*' 'media/*' 'game/*' \
             'scene/*' 'scenes/*' 'story/*' 'minigames/*' | grep -E '\.(h|hpp|cpp|cc)$')

[ $fail -eq 0 ] && echo "layer check: passed"
exit $fail
