#pragma once
// A scene object: a picture placed by its centre on the 1024 x 768 logical screen, drawn in one
// render layer of its board, hit by the mouse and updated once per update step of 0.01 s. It can
// be shown, hidden, faded, moved, scaled, turned, animated by a mesh animation or by the cells of
// its image, opened and closed with a cross-fade and sounds, highlighted under the mouse, blinked,
// made to glow, scrolled as a repeating texture, or stand for a particle emitter. Boards own
// lists of them and draw, update and pick them; the story and the scenes change them by name
// through the board.
//
// Images, hit masks and the emitter belong to the game application's caches and pool; the
// object owns only its two animations and its pending image change.
#include "framework/Color.h"
#include "framework/Rect.h"
#include "game/Vector2.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class MP_Emitter;

namespace Ember {

class CMeshAnimation;
class CXmlNode;
class EmberImage;
class Graphics;
class Transform;
struct BackgroundObjectRecord;
struct HitMask;

struct QueuedAnimation {
    bool looped = true;
    std::string path;
};

// An image change that waits for a delay or for the end of the cell run.
struct PendingImageChange {
    bool waitForCellsEnd = false;
    bool crossFade = false;
    float delay = 0.0f;
    // A file title in the folder of the current image.
    std::string imageName;
};

class CDrawableObject {
public:
    // Loads the image of the path from the game's image cache, falling back to the placeholder; a
    // path naming an ".emt" file makes a particle object. An empty path loads nothing (the list
    // loaders fill such an object). The top-left corner starts at (0, 0). Companion images are
    // looked up by the loaders, not here.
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

    // Loading.
    void LoadFromRecord(const BackgroundObjectRecord& record);
    void LoadFromXml(const CXmlNode& element);
    // Switches to the image of that file title in the current image's folder, after `delay`
    // seconds when above 0, cross-faded from the old one when asked.
    void ChangeImage(const std::string& imageName, float delay, bool crossFade);
    // The change waits for the end of the cell run (or 1000 s, whichever comes first).
    void QueueImageAfterCells(const std::string& imageName);
    void RemoveOpenedState();

    // Visibility, timing and fades.
    // Hides it after `delay` seconds, at once when the delay is 0 or less.
    void Hide(float delay);
    void Show() { hidden = false; }
    bool IsVisible() const { return !hidden; }
    void HideWhenAnimationEnds() { hideWhenAnimationEnds = true; }
    void SetAppearDelay(float seconds) { appearDelay = seconds; }
    void SetUpdateDelay(float seconds) { updateDelay = seconds; }
    void SetDrawnByOwner(bool on) { drawnByOwner = on; }
    bool IsDrawnByOwner() const { return drawnByOwner; }
    void FadeIn(float step, float delay, bool cancelFadeOut);
    // Shown again, drawn by its board, fading in by `step` per update after `delay` seconds.
    void ShowFadingIn(float step, float delay);
    void FadeOut(float step, float delay, bool cancelFadeIn);
    void SetFadeOutStep(float step) { fadeOutStep = step; }
    void SetFadeInStep(float step) { fadeInStep = step; }
    void SetFadeDelays(float outDelay, float inDelay) {
        fadeOutDelay = outDelay;
        fadeInDelay = inDelay;
    }
    void SetFadeOutAfterFadeIn(bool on, float delay) {
        fadeOutAfterFadeIn = on;
        fadeOutAfterFadeInDelay = delay;
    }
    void SetFadeInAfterFadeOut(bool on, float delay) {
        fadeInAfterFadeOut = on;
        fadeInAfterFadeOutDelay = delay;
    }
    bool IsFadingIn() const { return fadingIn; }
    float GetAlpha() const { return alpha; }
    void SetAlpha(float a);
    void SetColor(const Color& c) { color = c; }
    void Blink(EmberImage* overlay, int count);
    void SetGlow(float g);
    // Glows in full for that long, then lets the glow fade back out.
    void GlowFor(float seconds);
    void SetDrawHook(bool on) { drawHook = on; }
    void SetTransformedDraw(bool on) { forceFiltering = on; }
    void SetRenderQueue(int layer) { renderQueue = layer; }
    int GetRenderQueue() const { return renderQueue; }
    void SetHitTestable(bool on) { colladable = on; }
    bool IsHitTestable() const { return colladable; }

    // Position, scale and rotation.
    void SetPosition(float x, float y) {
        centreX = x;
        centreY = y;
    }
    void Offset(float dx, float dy) {
        centreX += dx;
        centreY += dy;
    }
    // The top-left corner of one cell of the main image goes to the point.
    void SetTopLeft(float x, float y);
    void SetTopLeftPoint(const CVector2& point) { SetTopLeft(point.x, point.y); }
    void MoveTo(float x, float y, float speed, float delay);
    // Puts the object at the point at once, or glides it there at the speed after `delay`
    // seconds when they are above 0.
    void Place(float x, float y, bool animate, float speed, float delay);
    bool IsMoving() const { return moveTargetX != 0.0f || moveTargetY != 0.0f; }
    CVector2 GetMoveTarget() const { return {moveTargetX, moveTargetY}; }
    void SetScale(float s) { scaleX = scaleY = s; }
    void ScaleTo(float sx, float sy, float speed, float delay);
    void SetAngle(float a) { angle = targetAngle = a; }
    void RotateTo(float a) { targetAngle = a; }
    bool IsRotating() const { return angle != targetAngle; }
    float GetAngle() const { return angle; }
    void NormalizeAngle();
    // The centre moved by the animation.
    CVector2 GetPosition() const;
    // Where it is drawn: the centre, the camera offset (unless it is a HUD object), the
    // animation's offset when asked, and always the overlay animation's.
    CVector2 GetDrawPosition(bool withAnimation) const;
    CVector2 GetScale() const;
    float GetTotalAngle() const;
    // Cells: the image's row count is the number of cells across, its column count the number down.
    int GetCellWidth() const;
    int GetCellHeight() const;

    // Image, cells and opened state.
    EmberImage* GetCurrentImage() const { return opened ? openedImage : image; }
    bool HasOpenedImage() const { return openedImage != nullptr; }
    std::string GetImageFolder() const;
    // The explicit name, else the lower-case file title of the image.
    const std::string& GetName() const { return name.empty() ? shortName : name; }
    void SetCellLoop(bool on) { cellLoop = on; }
    void SetCellStartDelay(float seconds) { cellStartDelay = seconds; }
    void SetAnimationSpeed(float s);
    void SetLooped(bool on);
    void SetFrame(float frame, bool loop);
    int GetCellIndex() const { return static_cast<int>(cellIndex); }
    int ReverseCellDirection();
    int GetCellDirection() const { return cellDirection; }
    // The mesh animation has finished, else a one-shot cell run of a multi-cell image has ended.
    bool IsAnimationFinished() const;
    void SetCrossFadeStep(float step) { crossFadeStep = step; }
    bool IsCrossFading() const { return previousImage != nullptr; }
    void ToggleOpened();
    void ToggleOpenedInstantly();
    bool IsOpened() const;
    bool IsOpenedByAnimation() const;
    bool HasOpenedAnimation() const { return !openedAnimationPath.empty(); }
    bool HasClickAnimation() const { return !clickAnimationPath.empty(); }

    // Animations and emitter.
    void SetAnimation(const std::string& path, bool loop, bool transforms);
    void PlayAnimation(const std::string& path, bool loop, bool transforms, bool resumeCurrent);
    void QueueAnimation(const std::string& path, bool loop) { animationQueue.push_back({loop, path}); }
    void SetNextAnimation(const std::string& path, bool loop) {
        nextAnimationPath = path;
        nextAnimationLooped = loop;
    }
    void PlayClickAnimation();
    void ToggleOpenAnimation(bool withSound);
    // True when the new overlay has a mesh.
    bool PlayOverlayAnimation(const std::string& path, bool loop);
    void RemoveAnimation();
    // Drops the animation and keeps the pose it gave.
    void FreezeAnimationPose();
    CMeshAnimation* GetAnimation() const { return animation.get(); }
    bool HasAnimation() const { return animation != nullptr; }
    MP_Emitter* GetEmitter() const { return emitter; }
    // The pool has taken the emitter back; the object no longer touches it.
    void ForgetEmitter() { emitter = nullptr; }
    void SetEmitterAutoState(bool on) { emitterFollowsVisibility = on; }

    // Drawing geometry and hit tests.
    CVector2 GetTopLeft() const;
    // Whole parts of the top-left corner, and the cell size.
    Rect GetBounds() const;
    bool HitTestBounds(int x, int y) const;
    // Pixel-exact by the hit mask of the current state; objects drawn by their owner only when
    // asked to include them.
    bool HitTest(int x, int y, bool includeDrawnByOwner) const;
    // Whether the two objects share a solid pixel, sampled every `step` pixels.
    bool Overlaps(const CDrawableObject& other, int step) const;

    // The hit mask stored for the image of a path, or null.
    static const HitMask* FindHitMask(const std::string& path);

    // The board camera's zoom and offset move the object; HUD objects clear both.
    bool cameraZoomApplies = true;
    bool cameraOffsetApplies = true;
    // Hit tests use the bounding rectangle instead of the pixel mask.
    bool boundsHitTest = false;
    // The mesh animation moves, turns or scales the object, so it is never snapped to whole pixels.
    bool animationTransforms = true;
    std::string name;
    // Objects the board shows or hides when this object's animation or one-shot cell run ends.
    std::vector<std::string> showOnAnimationEnd;
    std::vector<std::string> hideOnAnimationEnd;
    // Seconds a hidden object waits before it shows itself again; 0 or less never.
    float reappearInterval = -1.0f;
    float cellSpeed = 1.0f;
    std::string imagePath;
    std::string shortName;
    EmberImage* image = nullptr;
    EmberImage* openedImage = nullptr;
    EmberImage* overImage = nullptr;
    EmberImage* openedOverImage = nullptr;
    bool hidden = false;
    bool drawnByOwner = false;
    float overAlpha = 0.0f;
    float openedOverAlpha = 0.0f;
    bool colladable = true;
    std::vector<QueuedAnimation> animationQueue;
    float centreX = 0.0f;
    float centreY = 0.0f;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    float targetScaleX = -1.0f;
    float targetScaleY = -1.0f;
    float scaleSpeed = 1.0f;
    float scaleDelay = 0.0f;
    float angle = 0.0f;
    float targetAngle = 0.0f;
    bool fadingOut = false;
    float fadeOutStep = 3.0f;
    float fadeOutDelay = 0.0f;
    bool fadingIn = false;
    float fadeInDelay = 0.0f;
    float fadeInStep = 3.0f;
    int renderQueue = 1;
    // Its alpha is the effective alpha of drawing, recomputed every update.
    Color color{255, 255, 255, 255};
    float alpha = 255.0f;
    float openedAlpha = 0.0f;
    std::unique_ptr<CMeshAnimation> animation;
    std::unique_ptr<CMeshAnimation> overlayAnimation;
    const HitMask* hitMask = nullptr;
    const HitMask* openedHitMask = nullptr;
    bool opened = false;
    // Set by every opened/closed toggle; cleared once the closing cross-fade has ended.
    bool openToggled = false;
    float scrollX = 0.0f;
    float scrollY = 0.0f;
    float scrollSpeedX = 0.0f;
    float scrollSpeedY = 0.0f;
    // From the game's emitter pool, not owned; set exactly for particle objects.
    MP_Emitter* emitter = nullptr;
    float cellIndex = 0.0f;
    int cellDirection = 1;
    float cellTime = 0.0f;
    float cellStartDelay = 0.0f;
    float cellStartTimer = 0.0f;
    bool looped = true;
    bool cellLoop = true;
    bool cellsFinished = false;
    // 0 normal alpha blending, 1 additive.
    int blendMode = 0;
    bool blinkRising = false;
    bool blinkFalling = false;
    float blinkHold = 0.0f;
    float blinkPause = 0.0f;
    float blinkLevel = 0.0f;
    int blinkCount = 0;
    float blinkMax = 100.0f;
    EmberImage* blinkImage = nullptr;
    bool drawHook = false;
    bool forceFiltering = false;
    std::string openedAnimationPath;
    std::string openSound;
    std::string closeSound;
    float hideDelay = 0.0f;
    float appearDelay = -1.0f;
    float updateDelay = 0.0f;
    std::unique_ptr<PendingImageChange> pendingImageChange;
    EmberImage* previousImage = nullptr;
    std::string previousName;
    float crossFadeStep = 6.0f;
    float previousAlpha = 0.0f;
    bool hideWhenAnimationEnds = false;
    bool emitterFollowsVisibility = true;
    bool fadeInAfterFadeOut = false;
    float fadeInAfterFadeOutDelay = 0.0f;
    bool fadeOutAfterFadeIn = false;
    float fadeOutAfterFadeInDelay = 0.0f;
    float moveTargetX = 0.0f;
    float moveTargetY = 0.0f;
    float moveSpeed = 1.0f;
    float moveDelay = 0.0f;
    std::string clickAnimationPath;
    std::string nextAnimationPath;
    bool nextAnimationLooped = true;
    float hiddenTime = 0.0f;
    float glow = 0.0f;
    float glowTarget = 0.0f;
    // Seconds left before a glow started by GlowFor fades; 0 when none runs.
    float glowTimeLeft = 0.0f;

protected:
    // Runs when the cell animation reaches a new whole cell.
    virtual void OnCellChanged(int cell);

private:
    void MakeParticleObject(const std::string& path);
    void LoadCompanions();
    void LoadPicture(std::optional<bool> looped);
    void LoadAnimation(const std::string& path, std::optional<bool> looped, std::optional<int> loopFrame);
    void FindOpenCloseSounds();
    void PlaceTopLeft(float x, float y);
    void NewAnimation(const std::string& path);
    // A new animation anchored where the object is drawn.
    void StartAnimation(const std::string& path, bool loop, bool transforms);
    // The steps of an update, in their order.
    void UpdateWhileHidden();
    bool WaitsForDelays();
    void UpdateMove();
    void UpdateBlink();
    void UpdateScale();
    void UpdateAnimations();
    void UpdateFades();
    void UpdateScroll();
    void UpdateCells();
    void CellRunEnded(int total);
    void AnimationEnded();
    void DrawScrolled(Graphics& g, float drawAlpha);
    void DrawMesh(Graphics& g, float drawAlpha, float dx, float dy);
    void DrawCells(Graphics& g, Transform& transform, float drawAlpha);
    // Where the camera zoom moves the object on screen; (0, 0) without zoom.
    CVector2 ZoomOffset() const;
    // Cell `index` of an image laid out the scene objects' way.
    static Rect CellRect(EmberImage* picture, int index);
};

} // namespace Ember
