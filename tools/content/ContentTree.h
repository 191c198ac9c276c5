#pragma once
// The demo content tree: everything the game reads from start-up through the main menu and the
// shell's dialogs (texts, tuning values, item catalogue, image lists, the twelve image fonts,
// the fallback image, cursors, dialog frames and buttons, HUD images, button sounds and one music
// track), generated from our own drawings and synthesised sounds.
#include "tools/content/ContentWriter.h"

#include <string>
#include <vector>

namespace contentgen {

// Writes the whole tree below `root`; false when a file could not be made (listed in `error`).
bool GenerateContentTree(const std::string& root, std::vector<std::string>* written = nullptr,
                         std::string* error = nullptr);

// The sections of the tree.
void WriteGameData(ContentWriter& out);
void WriteInterfaceImages(ContentWriter& out);
void WriteImageFonts(ContentWriter& out);
void WriteSounds(ContentWriter& out);

// The game-text ids that the shell, its dialogs and the board base show.
const std::vector<int>& ShellTextIds();
// The image paths (without extension) that start-up, the menus, the dialogs and the board base
// ask for.
const std::vector<std::string>& ShellImagePaths();
// The sound and music paths the shell plays (without extension).
const std::vector<std::string>& ShellSoundPaths();

} // namespace contentgen
