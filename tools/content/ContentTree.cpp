/*
 * Builds the whole content tree by running one section writer after another over a single
 * ContentWriter. That writer gathers the paths made and the failures, and both the final asset
 * check and the result are read from it. No section stops the run when something fails, so one
 * call reports everything that went wrong. The order matters at the end: episodes come after the
 * other levels, and the check for missing assets needs the full list of written paths.
 */
#include "tools/content/ContentTree.h"

#include "tools/content/EpisodeWriter.h"
#include "tools/content/ImageFontMaker.h"
#include "tools/content/MinigameContent.h"
#include "tools/content/MinigamesEp12.h"
#include "tools/content/MinigamesEp34.h"
#include "tools/content/MinigamesEp5.h"
#include "tools/content/MinigamesEp67.h"
#include "tools/content/MinigamesHud.h"
#include "tools/content/PuzzleCloseUps.h"
#include "tools/content/SoundMaker.h"

namespace contentgen {

// A style that cannot be made does not count as a failure: it gets an empty descriptor and the
// loop goes on.
void WriteImageFonts(ContentWriter& out) {
    for (const ImageFontStyle& style : GameFontStyles()) {
        MadeImageFont font;
        if (!ImageFontMaker::Make(style, font)) {
            out.Write(style.descriptor, ""); // an empty descriptor is still a file the game can open
            continue;
        }
        out.Write(style.descriptor, font.descriptorText);
        // The descriptor's path is used as it stands, while the image name gets the "fonts/"
        // folder put before it. A style may leave its image unwritten.
        if (style.writesImage) out.WritePng("fonts/" + style.image, font.image);
    }
}

// Sounds are synthesised, encoded and written one at a time. The file name's ending has to agree
// with the encoder used beside it, as nothing checks the two against each other. ShellSoundPaths
// repeats three of these paths without their endings, so a rename has to be made in both places.
void WriteSounds(ContentWriter& out) {
    out.Write("sounds/game_sounds/button_click.wav", EncodeWav(MakeClickSound()));
    out.Write("sounds/game_sounds/button_enter.wav", EncodeWav(MakeHoverSound()));
    out.Write("music/main_theme.ogg", EncodeOggVorbis(MakeMenuMusic(), 0.1f, "Kaldoran main theme"));
    out.Write("music/demo_stroll.ogg", EncodeOggVorbis(MakeStrollMusic(), 0.0f, "Kaldoran stroll"));

    // The sounds that boards, flights, hints and the toolbar play.
    const std::string game = "sounds/game_sounds/";
    out.Write(game + "game_click.wav", EncodeWav(MakeNotes({74}, 0.05)));
    out.Write(game + "ho_click_right.wav", EncodeWav(MakeNotes({79, 84}, 0.07)));
    out.Write(game + "ho_click_wrong.wav", EncodeWav(MakeNotes({45, 44}, 0.09, true)));
    out.Write(game + "penalty_click.wav", EncodeWav(MakeNotes({40, 39, 38}, 0.08, true)));
    out.Write(game + "xo_end_fly.wav", EncodeWav(MakeNotes({72, 76, 79, 84}, 0.07)));
    out.Write(game + "hint_recharged.wav", EncodeWav(MakeNotes({84, 88, 91, 96}, 0.05)));
    out.Write(game + "take_tool_from_toolbar.wav", EncodeWav(MakeNotes({67}, 0.05)));
    out.Write(game + "scroll.wav", EncodeWav(MakeSwish()));

    // The demo levels' own sounds.
    out.Write("sounds/demo/courtyard/wind.ogg", EncodeOggVorbis(MakeWindLoop(), 0.0f));
    out.Write("sounds/demo/courtyard/bird.ogg", EncodeOggVorbis(MakeBirdCall(), 0.0f));
    out.Write("sounds/demo/courtyard/bell.ogg", EncodeOggVorbis(MakeBell(), 0.0f));
    out.Write("sounds/demo/courtyard/unlock.ogg", EncodeOggVorbis(MakeLockClick(), 0.0f));
    out.Write("sounds/demo/gatehouse/fire.ogg", EncodeOggVorbis(MakeFireLoop(), 0.0f));
    // The close-up plays these by fixed paths whatever the level: digging away a cover, and
    // pushing a thing aside.
    out.Write("sounds/ep_4/coast/digg_sand.ogg", EncodeOggVorbis(MakeSwish(), 0.0f));
    out.Write("sounds/ep_4/coast/digg_sand_1.ogg", EncodeOggVorbis(MakeNotes({40, 43}, 0.06, true), 0.0f));
    out.Write("sounds/ep_1/greeks_camp/move_objects_1.ogg",
              EncodeOggVorbis(MakeNotes({48}, 0.08, true), 0.0f));
    out.Write("sounds/ep_1/greeks_camp/move_objects_2.ogg",
              EncodeOggVorbis(MakeNotes({45}, 0.08, true), 0.0f));
    out.Write("sounds/demo/storeroom/pour.ogg", EncodeOggVorbis(MakeSwish(), 0.0f));
    out.Write("sounds/demo/storeroom/sewing_box_open.ogg", EncodeOggVorbis(MakeLockClick(), 0.0f));
    out.Write("sounds/demo/storeroom/sewing_box_close.ogg", EncodeOggVorbis(MakeNotes({50}, 0.06), 0.0f));
}

// The list is built on the first call and lives until the program ends, so the returned reference
// stays good.
const std::vector<std::string>& ShellSoundPaths() {
    static const std::vector<std::string> paths = {"sounds/game_sounds/button_click",
                                                   "sounds/game_sounds/button_enter", "music/main_theme"};
    return paths;
}

bool GenerateContentTree(const std::string& root, std::vector<std::string>* written, std::string* error,
                         const EpisodeList& episodes) {
    ContentWriter out(root);
    WriteGameData(out, episodes);
    WriteImageFonts(out);
    WriteInterfaceImages(out);
    WriteSounds(out);
    WriteSceneImages(out);
    WriteLevels(out, episodes);
    if (episodes::FindEpisode(episodes, 1) == nullptr) WriteNewGameStandIn(out);
    WritePuzzleCloseUps(out);
    WriteMinigameFrameImages(out);
    WriteMinigamesEp12(out);
    WriteMinigamesEp34(out);
    WriteMinigamesEp67(out);
    WriteMinigamesHud(out);
    WriteMinigamesEp5(out);
    // Last: the episodes' zones may lead into any level the other writers made.
    std::vector<std::string> demoItems;
    for (const episodes::Item& item : DemoItems())
        demoItems.push_back(item.name);
    episodes::WriteEpisodes(out, episodes, demoItems);
    // Runs after the last writer, because an asset counts as missing when its path is not among
    // those written so far. Each message is filed as a failure, which makes the result false.
    for (const std::string& missing : MissingAssets(out.written(), AskedAssetsOf(episodes)))
        out.Refuse(missing);
    // Filled on failure as well, so a caller can see what a broken run left on disk.
    if (written) *written = out.written();
    // Cleared first, so success leaves an empty string; two failures "a" and "b" read "a, b".
    if (error) {
        error->clear();
        for (const std::string& path : out.failures())
            *error += (error->empty() ? "" : ", ") + path;
    }
    return out.ok();
}

} // namespace contentgen
