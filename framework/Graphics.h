#pragma once
// The drawing context that every widget's Draw receives: a translation, a clip rectangle and the
// image-filtering switch over a destination, saved and restored as a whole by PushState and
// PopState. This version holds only that state; the drawing operations come with the renderer.
#include "framework/Rect.h"

#include <vector>

namespace Ember {

class Graphics {
public:
    // The destination is the logical screen.
    Graphics();
    virtual ~Graphics();

    virtual void PushState();
    // Does nothing when nothing was pushed.
    virtual void PopState();

    virtual void SetImageFiltering(bool on);
    virtual bool GetImageFiltering() const;

    virtual void Translate(int x, int y);
    virtual void TranslateF(float x, float y);

    // Clip rectangles are kept in destination pixels; the integer translation (cut toward zero)
    // is added to the rectangles given here.
    virtual void ClearClipRect();
    virtual void SetClipRect(const Rect& rect);
    virtual void SetClipRect(int x, int y, int width, int height);
    virtual void ClipRect(const Rect& rect);
    virtual void ClipRect(int x, int y, int width, int height);

    float GetTranslateX() const { return mState.transX; }
    float GetTranslateY() const { return mState.transY; }
    const Rect& GetClipRect() const { return mState.clipRect; }

private:
    struct State {
        float transX = 0.0f;
        float transY = 0.0f;
        Rect clipRect;
        bool imageFiltering = true;
    };

    Rect WholeDestination() const;

    State mState;
    std::vector<State> mSavedStates;
};

} // namespace Ember
