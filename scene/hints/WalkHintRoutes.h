#pragma once
// The way from one level of an episode toward another: the zone of the current level that leads
// toward a target level or close-up. The hint controller's walk hint points at it when the next
// hint's target is not on screen.
#include <string>

namespace Ember {

// The zone of `currentLevel` that leads toward `targetLevel` (level or close-up paths, compared
// with PathsEqual) in the episode ("ep_1" to "ep_7", exact); empty when the routes give none,
// also when the current level is the target.
std::string FindWalkHintZone(const std::string& episode, const std::string& targetLevel,
                             const std::string& currentLevel);

} // namespace Ember
