#pragma once
// The demo content tree: everything the game reads from start-up through the main menu, the
// shell's dialogs and two demo levels (texts, tuning values, item catalogue, image lists, hint
// files, the twelve image fonts, the fallback image, cursors, dialog frames and buttons, HUD
// images, level files with their object lists, zones and sounds, mesh animations, particle
// effects, game and ambient sounds and two music tracks), generated from our own drawings and
// synthesised sounds.
#include "tools/content/ContentWriter.h"
#include "tools/content/EpisodeDescription.h"
#include "tools/content/EpisodeWriter.h"

#include <string>
#include <utility>
#include <vector>

namespace contentgen {

using AskedText = episodes::AskedText;

// The episodes a tree is made with.
using EpisodeList = std::vector<const episodes::Episode*>;

// Writes the whole tree below `root` with the given episodes (those described, unless a test
// gives its own); false when a file could not be made or a description is refused (listed in
// `error`).
bool GenerateContentTree(const std::string& root, std::vector<std::string>* written = nullptr,
                         std::string* error = nullptr, const EpisodeList& episodes = episodes::Episodes());

// The sections of the tree.
void WriteGameData(ContentWriter& out, const EpisodeList& episodes);
void WriteInterfaceImages(ContentWriter& out);
void WriteImageFonts(ContentWriter& out);
void WriteSounds(ContentWriter& out);
void WriteSceneImages(ContentWriter& out);
// The interface section's pictures that a search's HUD draws over its scene: the menu tab's shape
// (without its word, which lies inside it) and the hint button's charge.
Canvas HudMenuTabOutline();
Canvas HintChargePicture();
// What the hidden-object scenes' HUD draws over the scene besides its panel (the corner plinths, the
// task scroll, the menu tab, the helmet, the hint button and its charge), on a clear screen-sized
// canvas, each piece where the board draws it.
Canvas SearchHudPieces();
void WriteLevels(ContentWriter& out, const EpisodeList& episodes);
// New game's level until the first episode's own opening is written: one line, then the menu.
void WriteNewGameStandIn(ContentWriter& out);
struct NewGameStandInText {
    int id; // 0: a heading line
    const char* text;
};
const std::vector<NewGameStandInText>& NewGameStandInTexts();

// The game text of that id as the texts file holds it; empty when there is none.
std::string GameText(int id);

// The first line of every XML file of the tree.
std::string XmlDeclaration();
// "data/game_settings.xml" as shipped; the more-games entry of the main menu is off there, and a
// test that wants it switches it on with the same file.
std::string GameSettingsXml(bool haveMoreGames = false, const EpisodeList& episodes = episodes::Episodes());

// The demo's rows of the item catalogue.
const std::vector<episodes::Item>& DemoItems();

// The game-text ids that the shell, its dialogs and the board base show.
const std::vector<int>& ShellTextIds();
// Every game-text id the program's own code asks for (the shell's and the boards'), with who asks.
const std::vector<AskedText>& ProgramTextIds();
// One message per asked id that none of the texts has, naming the id and who asks for it.
std::vector<std::string> MissingTexts(const std::vector<episodes::TextSource>& texts,
                                      const std::vector<AskedText>& asked);
// A picture, sound or animation the program's own code names by a literal path.
struct AskedAsset {
    AskedAsset(std::string path, std::string who, std::vector<std::string> pieces = {})
        : path(std::move(path)), who(std::move(who)), pieces(std::move(pieces)) {}
    std::string path;                // as the code spells it; a folder the code adds names to ends in "/"
    std::string who;                 // the source file that names it
    std::vector<std::string> pieces; // the endings the code puts after it; none: the path alone
};
// Every asset path the program's code names as a literal, with the file that names it.
const std::vector<AskedAsset>& ProgramAssetPaths();
// The asked assets a tree of these episodes must hold: an episode's own are asked only when that
// episode is generated as described.
std::vector<AskedAsset> AskedAssetsOf(const EpisodeList& episodes);
// One message per asked asset that none of the written paths (relative to the root) is, in any of
// the names the engine tries for it, naming the path and the file that asks for it.
std::vector<std::string> MissingAssets(const std::vector<std::string>& written,
                                       const std::vector<AskedAsset>& asked);
// The image paths (without extension) that start-up, the menus, the dialogs and the board base
// ask for.
const std::vector<std::string>& ShellImagePaths();
// The sound and music paths the shell plays (without extension).
const std::vector<std::string>& ShellSoundPaths();
// The level files of the shell's boards at their fixed paths, the new-game cut scene included.
const std::vector<std::string>& ShellLevelPaths();
// The two walking levels of the demo, the first one first.
const std::vector<std::string>& DemoLevelPaths();
// The demo's opening cut scene, which leads to its first walking level. New game opens the first
// episode, never the demo: the demo's tests write this scene at new game's path in a copy of the
// tree.
const std::string& DemoOpeningLevelPath();
// The demo's hints, beside its levels; its tests put them in the first episode's hint file.
const std::string& DemoHintsPath();
// Demo-only game texts have ids of their own, which no episode uses.
constexpr int kDemoTextFirst = 8000, kDemoTextLast = 8999;
// The demo's hidden-object scene, behind the gatehouse.
const std::string& DemoHOLevelPath();
// The animations that boards and flights open by fixed names.
const std::vector<std::string>& BoardAnimationPaths();
// The particle emitters that the scenes look up by name.
const std::vector<std::string>& ParticleEmitterNames();

} // namespace contentgen
