#pragma once
// Turning a thing about its centre by dragging the pointer round it: the turn between the last
// accepted pointer direction and the new one, counter-clockwise on the screen raising the angle,
// wrapped into 0..360, and the moments a sound of the turning is due. The door rings and the
// fountain's pieces turn this way.
#include "game/Vector2.h"

namespace Ember {

class AngleDrag {
public:
    struct Step {
        // False when the pointer direction changed too little to count; nothing else changed then.
        bool moved = false;
        float angle = 0.0f;
        // The angle has gone more than kSoundEvery degrees past the last sound.
        bool soundDue = false;
    };

    // A drag begins with the pointer at `pointer` on a thing at `centre` turned to `angle`.
    void Begin(const CVector2& centre, const CVector2& pointer, float angle);
    // As Begin, keeping the angle of the last sound from the drags before.
    void Aim(const CVector2& centre, const CVector2& pointer);
    // The pointer moved to `pointer` while the thing stands at `angle`.
    Step Move(const CVector2& centre, const CVector2& pointer, float angle);

    // The signed turn in degrees from one unit direction to another, 0 to 180 either way.
    static float Turn(const CVector2& from, const CVector2& to);
    // Brought into 0..360 by whole turns (360 itself stays).
    static float Wrap(float angle);
    // The unit direction from the centre to the point; the zero vector on the centre itself.
    static CVector2 Direction(const CVector2& centre, const CVector2& point);

    const CVector2& GetDirection() const { return mDirection; }

    // A random turn of 50 to 310 degrees, so that nothing starts close to upright.
    static float StartAngle();
    // Whether a thing let go at `angle` clicks upright: strictly within `tolerance` of 0 or 360.
    static bool ClicksUpright(float angle, float tolerance);

    static constexpr float kLeastStep = 0.01f;
    static constexpr float kSoundEvery = 5.0f;

private:
    CVector2 mDirection;
    float mLastSoundAngle = 0.0f;
};

} // namespace Ember
