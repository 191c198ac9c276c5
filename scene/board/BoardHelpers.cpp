#include "scene/board/BoardHelpers.h"

#include "scene/board/BaseBoard.h"
#include "game/GameUtil.h"
#include "game/DataPath.h"
#include "game/WorldHost.h"

namespace Ember {

CBaseBoard* CurrentBoard() {
    return dynamic_cast<CBaseBoard*>(GetWorldHost().GetCurrentBoard());
}

void PlayOnce(const std::string& sound) {
    if (!sound.empty()) GetWorldHost().PlaySound(sound, false, 100, false);
}

Color White(float alpha) {
    return Color{255, 255, 255, static_cast<int>(Clamp(alpha, 0.0f, 255.0f))};
}

std::string DataSoundPath(const std::string& path) {
    return ResolveDataPath(path).empty() ? std::string() : path;
}

} // namespace Ember
