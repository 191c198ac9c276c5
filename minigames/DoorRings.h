#pragma once
// The rules of the door's rings, without drawing: where a ring starts, when a ring let go clicks
// upright, how the light over the first ring follows it and how the rings sink in once the door
// opens.
namespace Ember {

namespace DoorRings {

constexpr float kDefaultDeviation = 3.5f;
constexpr float kPressedScale = 0.96f;
// Seconds after the solve before the rings start sinking in.
constexpr float kPressAfter = 1.5f;
// The grinding of the stone while it turns; the fountain's stones grind the same way.
constexpr const char* kGrind1 = "sounds/ep_3/open_doors_minigame/rock1";
constexpr const char* kGrind2 = "sounds/ep_3/open_doors_minigame/rock2";

// A random turn of 50 to 310 degrees, so that no ring starts close to upright.
float StartAngle();
// Whether a ring let go at `angle` clicks upright: strictly within `deviation` of 0 or 360.
bool Snaps(float angle, float deviation);
// The light's alpha (0..1) one update on: it is on within a frame while the ring stands upright
// and is not held, and off otherwise.
float StepLight(float alpha, bool upright, bool held);
// The rings' scale one update on, once they sink in.
float StepPress(float scale);

} // namespace DoorRings

} // namespace Ember
