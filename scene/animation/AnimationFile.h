#pragma once
// Reading a mesh animation from the game's data tree. The text file is never written to: its
// compiled form is kept in the per-user cache folder ("<cache home>/Morvale/Kaldoran/anim/", made
// private to the user), one file per source named by a hash of the source's path on disk, and
// used only while it matches the source's path, size and modification time. A compiled file that
// does not match or cannot be read is deleted and the text parsed again; one that cannot be
// written is simply not kept.
#include "scene/animation/AnimationData.h"

#include <string>

namespace Ember {

// Fills everything of `out` but the path. False when the source file is not there (logged once
// per path) or the path is refused; the data is then empty.
bool LoadAnimationFile(const std::string& path, AnimationCacheEntry& out);

// Whether the source file of an animation path is there.
bool AnimationSourceExists(const std::string& path);

// The cache folder, ending in "/"; empty when the system names no home folder.
std::string CompiledAnimationFolder();
// Where the compiled form of a source (its path on disk) is kept; empty without a cache folder.
std::string CompiledAnimationPath(const std::string& sourceOnDisk);

} // namespace Ember
