#pragma once
// A scene object: a picture placed by its centre on the 1024 x 768 logical screen, drawn in one
// render layer of its board, hit by the mouse and updated once per update step. Boards own lists
// of them and draw, update and pick them; the story and the scenes change them by name through
// the board.
#include "framework/Rect.h"

#include <string>

class MP_Emitter;

namespace Ember {

class EmberImage;
class Graphics;

class CDrawableObject {
public:
    // Loads the image of the path (without extension) from the game's image cache, falling back
    // to the placeholder; an empty path loads nothing. The object's top-left corner starts at
    // (0, 0).
    explicit CDrawableObject(const std::string& imagePath);
    virtual ~CDrawableObject();
    CDrawableObject(const CDrawableObject&) = delete;
    CDrawableObject& operator=(const CDrawableObject&) = delete;

    // Draws the object when `layer` is its render layer; `alpha` is the caller's extra factor.
    virtual void Draw(Graphics& g, int layer, float alpha);
    // Draws it now in its own layer, also while it is drawn by its owner.
    virtual void DrawNow(Graphics& g);
    // One update step of 0.01 s; `highlighted` while the mouse is over it or a hovered zone marks it.
    virtual void Update(bool highlighted);

    // The explicit name, else the lower-case file title of the image.
    const std::string& GetName() const { return name.empty() ? shortName : name; }
    int GetRenderQueue() const { return renderQueue; }
    void SetRenderQueue(int layer) { renderQueue = layer; }
    bool IsVisible() const { return !hidden; }
    void Show() { hidden = false; }
    // Hides it after `delay` seconds, at once when the delay is 0 or less.
    void Hide(float delay);
    bool IsHitTestable() const { return colladable; }
    void SetHitTestable(bool on) { colladable = on; }
    bool IsDrawnByOwner() const { return drawnByOwner; }
    void SetDrawnByOwner(bool on) { drawnByOwner = on; }
    void SetPosition(float x, float y) {
        centreX = x;
        centreY = y;
    }
    // A one-shot cell run of a multi-cell image has ended.
    bool IsAnimationFinished() const;

    // Cells: the image's row count is the number of cells across, its column count the number down.
    int GetCellWidth() const;
    int GetCellHeight() const;
    // Whole parts of the top-left corner, and the cell size.
    Rect GetBounds() const;
    // Whether the point (screen pixels) hits the object; objects drawn by their owner only when
    // asked to include them.
    bool HitTest(int x, int y, bool includeDrawnByOwner) const;

    // The board camera's zoom and offset move the object; HUD objects clear both.
    bool cameraZoomApplies = true;
    bool cameraOffsetApplies = true;
    // Hit tests use the bounding rectangle instead of the pixel mask.
    bool boundsHitTest = false;
    std::string name;
    std::string imagePath;
    std::string shortName;
    EmberImage* image = nullptr;
    bool hidden = false;
    bool drawnByOwner = false;
    bool colladable = true;
    float centreX = 0.0f;
    float centreY = 0.0f;
    bool fadingIn = false;
    int renderQueue = 1;
    float alpha = 255.0f;
    MP_Emitter* emitter = nullptr;
    bool cellsFinished = false;
    float hideDelay = 0.0f;
    float appearDelay = -1.0f;
};

} // namespace Ember
