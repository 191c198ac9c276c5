#pragma once
// A found object on its way to its line of the hidden-object list: it first plays the collect
// animation where it was found, then flies, shrinking, with a particle trail, and fades out on
// the line. The board counts the part once the flight reports that it is done.
#include <string>

class MP_Emitter;

namespace Ember {

class CBaseBoard;
class CDrawableObject;
class EmberImage;
class Graphics;

class FoundObjectFlight {
public:
    // The scene object itself flies; the board keeps owning it.
    FoundObjectFlight(CBaseBoard& board, CDrawableObject* object, float targetX, float targetY);
    // A new object made from a close-up's picture at (x, y), handed to the board.
    FoundObjectFlight(CBaseBoard& board, const std::string& imagePath, EmberImage* image, float x, float y,
                      float targetX, float targetY);

    // One update; true once the object has faded out on its line.
    bool Update();
    void Draw(Graphics& g);

    CDrawableObject* GetObject() const { return mObject; }
    // The pool has taken the trail's emitter back; the flight goes on without it.
    void ForgetEmitter() { mEmitter = nullptr; }
    int GetState() const { return mState; }

private:
    void Start(int width, int height);

    CBaseBoard& mBoard;
    float mX = 0.0f;
    float mY = 0.0f;
    float mStartX = 0.0f;
    float mStartY = 0.0f;
    float mTargetX = 0.0f;
    float mTargetY = 0.0f;
    CDrawableObject* mObject = nullptr; // owned by the board
    float mEndScale = 1.0f;
    float mScale = 1.0f;
    MP_Emitter* mEmitter = nullptr; // a board particle entry, null when the pool had none
    // 0: waiting for the collect animation, 1: flying, 2: fading on the line.
    int mState = 0;
    float mSpeed = 0.0f;
    float mDistance = 0.0f;
    float mAlpha = 1.0f;
};

} // namespace Ember
