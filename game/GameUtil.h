#pragma once
// Small helpers the game layer shares: number conversion of game files (always in the C locale,
// with the forgiving rules of the C library's atoi and atof), level-path comparison, clamping
// and the angle and motion steps of boards and minigames.
#include <string>
#include <string_view>

#include "game/Vector2.h"

namespace Ember {

// Optional blanks, an optional sign, decimal digits; stops at the first other character; no
// digits gives 0. Values past the int range are held at its ends.
int TextToInt(std::string_view text);
int TextToInt(std::u16string_view text);
// Like atof in the C locale: the longest number at the front ("12.5abc" is 12.5), 0 when none.
double TextToDouble(std::string_view text);

// Equal after both are lower-cased and every "/" is taken as "\".
bool PathsEqual(std::string_view a, std::string_view b);

float Clamp(float value, float min, float max);
// Screen coordinates that data gives are held within this far from the origin, so that sums of a
// position and a size stay within int.
constexpr int kMaxPixelCoordinate = 1 << 29;
// The float truncated towards zero and held within kMaxPixelCoordinate; NaN gives 0.
int TruncateToPixel(float value);
float Min(float a, float b);
float Max(float a, float b);

// Angles are degrees; a direction angle is measured from the left, clockwise on screen
// (left 0, up 90, right 180, down 270).
float NormalizeAngle(float angle);
float AngleDifference(float a, float b);
float ComplementAngleDifference(float a, float b);
// The signed turn from a to b of at most 180 degrees either way.
float ShortestAngleDifference(float a, float b);

// Each steps a value toward its target; true once the target is reached (the value is then
// exactly the target).
bool MoveTowards(float* value, float target, float step);
bool MovePointTowards(CVector2* point, float targetX, float targetY, float step);
bool RotateTowards(float* angle, float target, float step);

// The inventory toolbar's slot positions on the 1024 x 768 screen.
CVector2 GetToolbarSlotPosition(int slot, float yOffset);
// Whether the direction from the centre to the point, turned by the rotation, lies within
// min..max degrees.
bool IsPointInSector(float x, float y, float centreX, float centreY, float minAngle, float maxAngle,
                     float rotation);

} // namespace Ember
