#include "tools/content/ContentTree.h"

#include "tools/content/ImageFontMaker.h"
#include "tools/content/SoundMaker.h"

namespace contentgen {

void WriteImageFonts(ContentWriter& out) {
    for (const ImageFontStyle& style : GameFontStyles()) {
        MadeImageFont font;
        if (!ImageFontMaker::Make(style, font)) {
            out.Write(style.descriptor, ""); // an empty descriptor is still a file the game can open
            continue;
        }
        out.Write(style.descriptor, font.descriptorText);
        if (style.writesImage) out.WritePng("fonts/" + style.image, font.image);
    }
}

void WriteSounds(ContentWriter& out) {
    out.Write("sounds/game_sounds/button_click.wav", EncodeWav(MakeClickSound()));
    out.Write("sounds/game_sounds/button_enter.wav", EncodeWav(MakeHoverSound()));
    out.Write("music/main_theme.ogg", EncodeOggVorbis(MakeMenuMusic(), 0.1f, "Kaldoran main theme"));
}

const std::vector<std::string>& ShellSoundPaths() {
    static const std::vector<std::string> paths = {"sounds/game_sounds/button_click",
                                                   "sounds/game_sounds/button_enter", "music/main_theme"};
    return paths;
}

bool GenerateContentTree(const std::string& root, std::vector<std::string>* written, std::string* error) {
    ContentWriter out(root);
    WriteGameData(out);
    WriteImageFonts(out);
    WriteInterfaceImages(out);
    WriteSounds(out);
    if (written) *written = out.written();
    if (error) {
        error->clear();
        for (const std::string& path : out.failures())
            *error += (error->empty() ? "" : ", ") + path;
    }
    return out.ok();
}

} // namespace contentgen
