#pragma once
// The demo content tree: everything the game reads from start-up through the main menu, the
// shell's dialogs and two demo levels (texts, tuning values, item catalogue, image lists, hint
// files, the twelve image fonts, the fallback image, cursors, dialog frames and buttons, HUD
// images, level files with their object lists, zones and sounds, mesh animations, particle
// effects, game and ambient sounds and two music tracks), generated from our own drawings and
// synthesised sounds.
#include "tools/content/ContentWriter.h"
#include "tools/content/EpisodeDescription.h"

#include <string>
#include <vector>

namespace contentgen {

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
void WriteLevels(ContentWriter& out, const EpisodeList& episodes);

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
// The image paths (without extension) that start-up, the menus, the dialogs and the board base
// ask for.
const std::vector<std::string>& ShellImagePaths();
// The sound and music paths the shell plays (without extension).
const std::vector<std::string>& ShellSoundPaths();
// The level files of the shell's boards at their fixed paths, the new-game cut scene included.
const std::vector<std::string>& ShellLevelPaths();
// The two walking levels of the demo, the first one first.
const std::vector<std::string>& DemoLevelPaths();
// The demo's hidden-object scene, behind the gatehouse.
const std::string& DemoHOLevelPath();
// The animations that boards and flights open by fixed names.
const std::vector<std::string>& BoardAnimationPaths();
// The particle emitters that the scenes look up by name.
const std::vector<std::string>& ParticleEmitterNames();

} // namespace contentgen
