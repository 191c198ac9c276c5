/*
 * Loads a scene object's picture, masks, sounds and animations, changes its state on request and
 * works out the pose in which it appears. The loaders derive companion files from the image path,
 * so path and short name have to be set before LoadPicture and the position after it. The setters
 * mostly record targets, steps and delays for the update steps to work through. Opening goes one
 * of two ways: a second picture cross-faded by the alphas, or a mesh animation run forwards and
 * backwards. The pose getters combine the object's own values with those of its animations.
 */
#include "scene/board/DrawableObject.h"

#include "framework/EmberAppBase.h"
#include "framework/Graphics.h"
#include "framework/Log.h"
#include "framework/LogOnce.h"
#include "framework/PathUtil.h"
#include "framework/StringUtil.h"
#include "framework/Transform.h"
#include "framework/TwisterRandom.h"
#include "game/BoardShell.h"
#include "game/DataPath.h"
#include "game/DataValues.h"
#include "game/GameUtil.h"
#include "game/HitMask.h"
#include "game/WorldHost.h"
#include "game/XmlNode.h"
#include "kit/KFile.h"
#include "media/EmberImage.h"
#include "scene/animation/AnimationCache.h"
#include "scene/animation/MeshAnimation.h"
#include "scene/board/BaseBoard.h"
#include "scene/board/BoardHelpers.h"
#include "scene/board/ImageCells.h"
#include "scene/board/ObjectList.h"
#include "scene/board/SceneGlobals.h"
#include "scene/particles/MP_Emitter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

namespace Ember {

namespace {

// Mesh animations give their offsets as fractions of the screen; these turn them into pixels, so
// 0.25 across is 256.
constexpr float kScreenWidth = 1024.0f;
constexpr float kScreenHeight = 768.0f;

std::string BackslashPath(std::string path) {
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

// Without the fallback a missing image comes back as null, which the loaders use to test whether a
// companion exists.
EmberImage* CacheImage(const std::string& path, bool fallback) {
    return GetWorldHost().GetImage(path, fallback, true);
}

// Only logs a mismatch; the mask stays in use. A missing mask or picture leaves nothing to
// compare.
void CheckMaskSize(const HitMask* mask, const EmberImage* picture, const std::string& key) {
    if (mask == nullptr || picture == nullptr) return;
    if (mask->width != picture->GetWidth() || mask->height != picture->GetHeight())
        LogLineOnce("WARNING : hit mask " + key + " is " + std::to_string(mask->width) + "x" +
                    std::to_string(mask->height) + ", its image " + std::to_string(picture->GetWidth()) +
                    "x" + std::to_string(picture->GetHeight()) + "; points outside the mask miss");
}

// The folder of an image path without its leading "images" part, for the parallel trees of
// animations and sounds.
std::string FolderBelowImages(const std::string& imagePath) {
    // The folder ends in its separator, and the cut keeps the one after "images": "images\cave\"
    // becomes "\cave\", ready to follow "sounds" or "data\animations". A folder of six characters
    // or fewer gives an empty string.
    const std::string folder = GetFileDir(imagePath, true);
    return folder.size() > 6 ? folder.substr(6) : std::string();
}

// The opened picture's own hit mask when it has one, the opened picture's otherwise.
std::string OpenedMaskPath(const std::string& base) {
    return CacheImage(base + "_opened_colide", false) != nullptr ? base + "_opened_colide" : base + "_opened";
}

} // namespace

CDrawableObject::CDrawableObject(const std::string& path) {
    imagePath = BackslashPath(ToLowerNarrowCopy(path));
    if (imagePath.empty()) return;
    if (imagePath.find(".emt") != std::string::npos)
        MakeParticleObject(imagePath);
    else
        image = CacheImage(imagePath, true);
    // Integer halves keep the centre on a whole pixel: a cell 65 wide gives 32, not 32.5.
    centreX = static_cast<float>(CellWidthOf(image) / 2);
    centreY = static_cast<float>(CellHeightOf(image) / 2);
    hitMask = FindHitMask(imagePath);
    shortName = ToLowerNarrowCopy(GetFileName(imagePath, true));
}

CDrawableObject::~CDrawableObject() {
    // The emitter belongs to the pool, so it is given state 0 and not deleted. Once the pool has
    // taken it back, ForgetEmitter must have run, or this would touch an emitter in other hands.
    if (emitter != nullptr) emitter->SetState(0);
}

void CDrawableObject::MakeParticleObject(const std::string& path) {
    // The particle object still gets a picture, since placing it needs a cell size. The emitter
    // may be null, as LoadPicture allows for.
    image = CacheImage("images/ps", true);
    emitter = GetBoardShell().AcquireEmitter(GetFileName(path, true));
}

const HitMask* CDrawableObject::FindHitMask(const std::string& path) {
    // Masks are looked up by path without extension and with backslashes: "images/cave/lamp.png"
    // is asked for as "images\cave\lamp".
    return GetWorldHost().GetHitMask(BackslashPath(GetFileDir(path, true) + GetFileName(path, true)));
}

// Finds what belongs to the image by suffixes on its file title. It needs imagePath and shortName
// already set, because the open and close sounds are named after shortName.
void CDrawableObject::LoadCompanions() {
    const std::string folder = GetFileDir(imagePath, true);
    const std::string title = GetFileName(imagePath, true);
    const std::string base = folder + title;
    openedImage = CacheImage(base + "_opened", false);
    if (openedImage != nullptr) {
        openedOverImage = CacheImage(base + "_opened_over", false);
        FindOpenCloseSounds();
    }
    overImage = CacheImage(base + "_over", false);
    // For "images\cave\lamp" the opened animation is "data\animations\cave\lamp_opened.anm".
    const std::string animationFolder = "data\\animations" + FolderBelowImages(imagePath);
    openedAnimationPath = animationFolder + title + "_opened.anm";
    clickAnimationPath = animationFolder + title + "_on_click.anm";
    CAnimationCache* animations = CAnimationCache::Instance();
    // An animation path is kept only when its file exists, so a path that is not empty is enough
    // to mean the object can play it.
    if (!animations->Exists(clickAnimationPath)) clickAnimationPath.clear();
    if (animations->Exists(openedAnimationPath))
        FindOpenCloseSounds();
    else
        openedAnimationPath.clear();
    // A "_colide" picture supplies the mask in place of the image's own. A particle object without
    // one gets no mask from here.
    if (CacheImage(base + "_colide", false) != nullptr) {
        hitMask = FindHitMask(base + "_colide");
        CheckMaskSize(hitMask, image, base + "_colide");
    } else if (emitter == nullptr) {
        hitMask = FindHitMask(imagePath);
    }
    if (openedImage != nullptr) {
        const std::string openedMask = OpenedMaskPath(base);
        openedHitMask = FindHitMask(openedMask);
        CheckMaskSize(openedHitMask, openedImage, openedMask);
    }
}

void CDrawableObject::FindOpenCloseSounds() {
    const std::string soundFolder = "sounds" + FolderBelowImages(imagePath);
    // The paths are kept without extension; ".ogg" is added only to test for the file. A missing
    // sound is cleared, and PlayOnce then stays silent.
    openSound = soundFolder + shortName + "_open";
    closeSound = soundFolder + shortName + "_close";
    for (std::string* sound : {&openSound, &closeSound})
        if (!kit::FileExists(ResolveDataPath(*sound + ".ogg"))) sound->clear();
}

void CDrawableObject::NewAnimation(const std::string& path) {
    animation = std::make_unique<CMeshAnimation>(path);
}

// Takes the loaded animation's anchor and the emitter along with the centre, so the loaders call
// it once those exist. SetTopLeft moves the centre alone and uses exact halves.
void CDrawableObject::PlaceTopLeft(float x, float y) {
    centreX = x + static_cast<float>(CellWidthOf(image) / 2);
    centreY = y + static_cast<float>(CellHeightOf(image) / 2);
    if (animation) animation->SetAnchor(centreX, centreY);
    if (emitter != nullptr) emitter->Move(MP_POSITION{centreX, centreY, 0.0f}, false);
}

// The picture of `imagePath`, or its particle emitter; a loop choice left out keeps the emitter's own.
void CDrawableObject::LoadPicture(std::optional<bool> looped) {
    if (imagePath.find(".emt") != std::string::npos) {
        MakeParticleObject(imagePath);
        if (emitter != nullptr) {
            emitter->Restart();
            if (looped) emitter->SetLoopMode(*looped ? 1 : 2);
        }
    } else {
        image = CacheImage(imagePath, true);
    }
    LoadCompanions();
}

// Choices left out keep the animation file's own.
void CDrawableObject::LoadAnimation(const std::string& path, std::optional<bool> looped,
                                    std::optional<int> loopFrame) {
    NewAnimation(path);
    // A still animation does not move the object, which may then go on being snapped to whole
    // pixels.
    animationTransforms = !animation->IsStill();
    if (looped) animation->SetLooped(*looped);
    if (loopFrame) animation->SetLoopFrame(*loopFrame);
    // Sets the drawing alpha now, so that a draw before the next update already has the
    // animation's share in it.
    color.alpha = SaturatedInt(animation->GetAlpha() * alpha);
}

// Name and path come first because LoadPicture builds the companion paths from them; the placing
// comes after it because it needs the cell size and moves the animation's anchor.
void CDrawableObject::LoadFromRecord(const BackgroundObjectRecord& record) {
    imagePath = record.image;
    shortName = record.name;
    LoadPicture(record.animationLooped);
    if (!record.animation.empty()) LoadAnimation(record.animation, record.animationLooped, record.loopFrame);
    scrollSpeedX = record.scrollSpeedX;
    scrollSpeedY = record.scrollSpeedY;
    // Any other text leaves the blend mode as it was.
    if (record.blendMode == "normal") blendMode = 0;
    if (record.blendMode == "additive") blendMode = 1;
    // A particle object is never hit-testable when it comes from a record, whatever the record
    // says.
    colladable = record.colladable && emitter == nullptr;
    PlaceTopLeft(record.x, record.y);
    // Both angles are set together; a difference between them would count as a rotation under way.
    angle = targetAngle = record.angle;
    renderQueue = record.renderQueue;
    scaleX = record.scaleX;
    scaleY = record.scaleY;
}

// An attribute that is left out keeps the object's present value, so an element may state only
// what differs.
void CDrawableObject::LoadFromXml(const CXmlNode& element) {
    std::optional<bool> looped;
    // Read ahead of the image because the choice goes to the emitter as well as to the mesh
    // animation.
    if (const CXmlAttribute* a = element.FindAttribute("animation_looped")) looped = a->value != "0";
    if (const CXmlAttribute* a = element.FindAttribute("image")) {
        imagePath = a->value;
        shortName = ToLowerNarrowCopy(GetFileName(imagePath, true));
        LoadPicture(looped);
    }
    if (const CXmlAttribute* a = element.FindAttribute("animation"); a != nullptr && !a->value.empty()) {
        std::optional<int> loopFrame;
        loopFrame = ReadDataInt(element, "loop_frame");
        LoadAnimation(a->value, looped, loopFrame);
    }
    scrollSpeedX = ReadDataFloat(element, "scroll_x_speed").value_or(scrollSpeedX);
    if (const CXmlAttribute* a = element.FindAttribute("blend_mode")) {
        if (a->value == "normal") blendMode = 0;
        if (a->value == "additive") blendMode = 1;
    }
    scrollSpeedY = ReadDataFloat(element, "scroll_y_speed").value_or(scrollSpeedY);
    colladable = ReadDataFlag(element, "colladable").value_or(colladable);
    float x = 0.0f, y = 0.0f;
    // A position is a top-left corner of one cell, which needs the image; an element without
    // one has no place to put it, so its "pos" is ignored.
    if (image != nullptr && ReadDataPair(element, "pos", x, y, kDataPixelRange)) PlaceTopLeft(x, y);
    if (const std::optional<float> a = ReadDataFloat(element, "angle")) angle = targetAngle = *a;
    renderQueue = ReadDataInt(element, "render_queue").value_or(renderQueue);
    float sx = 1.0f, sy = 1.0f;
    // Read into locals, so both scales change together or not at all.
    if (ReadDataPair(element, "scale", sx, sy)) {
        scaleX = sx;
        scaleY = sy;
    }
}

// Asking for the picture already shown ends the call before a waiting change is dropped. Otherwise
// the new request replaces the waiting one, as there is room for just one.
void CDrawableObject::ChangeImage(const std::string& imageName, float delay, bool crossFade) {
    if (PathsEqual(imageName, shortName)) return;
    pendingImageChange.reset();
    if (delay > 0) {
        pendingImageChange =
            std::make_unique<PendingImageChange>(PendingImageChange{false, crossFade, delay, imageName});
        return;
    }
    // A cross-fade keeps the old picture with its name and alpha, and the cell index runs on; a
    // hard change starts again at the first cell.
    if (crossFade) {
        previousImage = image;
        previousName = shortName;
        previousAlpha = alpha;
    } else {
        cellIndex = 0;
    }
    const std::string folder = GetFileDir(imagePath, true);
    imagePath = folder + imageName;
    image = CacheImage(imagePath, true);
    // The title is taken anew to drop an extension: "lamp_lit.png" has to lead to
    // "lamp_lit_opened".
    const std::string base = folder + GetFileName(imagePath, true);
    openedImage = CacheImage(base + "_opened", false);
    if (openedImage != nullptr) FindOpenCloseSounds();
    if (colladable) hitMask = FindHitMask(imagePath);
    if (openedImage != nullptr) {
        const std::string openedMask = OpenedMaskPath(base);
        openedHitMask = FindHitMask(openedMask);
    }
    shortName = ToLowerNarrowCopy(GetFileName(imagePath, true));
    overImage = CacheImage(folder + shortName + "_over", false);
}

// Takes the single pending slot, so a change that was already waiting is lost.
void CDrawableObject::QueueImageAfterCells(const std::string& imageName) {
    pendingImageChange =
        std::make_unique<PendingImageChange>(PendingImageChange{true, false, 1000.0f, imageName});
}

void CDrawableObject::RemoveOpenedState() {
    // With the path empty, IsOpened answers from the opened flag again, which stays as it is.
    openedAnimationPath.clear();
    openedImage = nullptr;
}

void CDrawableObject::Place(float x, float y, bool animate, float speed, float delay) {
    if (!animate) {
        SetPosition(x, y);
        return;
    }
    // The wait is set as the object's update delay; the move's own delay stays 0.
    MoveTo(x, y, speed, 0.0f);
    if (delay > 0) SetUpdateDelay(delay);
}

void CDrawableObject::ShowFadingIn(float step, float delay) {
    // Shown first, but FadeIn sets the alpha to 0 in the same call, so the object does not flash
    // up at full strength.
    Show();
    SetDrawnByOwner(false);
    FadeIn(step, delay, true);
}

void CDrawableObject::Hide(float delay) {
    // Stored even when it is 0, which cancels an earlier delayed hide. During a positive delay the
    // object stays visible and its animation keeps its sound.
    hideDelay = delay;
    if (delay > 0) return;
    hidden = true;
    if (animation) animation->StopSound();
}

void CDrawableObject::FadeIn(float step, float delay, bool cancelFadeOut) {
    // The alpha drops to 0 at once, so the object is invisible during the delay too. At the
    // default step of 3 per update, reaching 255 takes 85 updates, or 0.85 s.
    alpha = 0.0f;
    color.alpha = 0;
    fadeInStep = step;
    fadeInDelay = delay;
    fadingIn = true;
    if (cancelFadeOut) fadingOut = false;
    if (animation) animation->SetColor(Color{255, 255, 255, 0});
}

// Starts from the present alpha, so an object caught half faded does not jump. The animation's
// sound stops at once, even when the fade itself waits.
void CDrawableObject::FadeOut(float step, float delay, bool cancelFadeIn) {
    fadeOutDelay = delay;
    fadeOutStep = step;
    fadingOut = true;
    if (cancelFadeIn) fadingIn = false;
    if (animation) animation->StopSound();
}

void CDrawableObject::SetAlpha(float a) {
    alpha = Clamp(a, 0.0f, 255.0f);
    color.alpha = SaturatedInt(alpha);
}

void CDrawableObject::Blink(EmberImage* overlay, int count) {
    // A new blink starts over from level 0 and rising, also when it interrupts one.
    blinkCount = count;
    blinkRising = true;
    blinkFalling = false;
    blinkLevel = 0.0f;
    blinkHold = 0.0f;
    blinkPause = 0.0f;
    blinkImage = overlay;
}

void CDrawableObject::SetGlow(float g) {
    glowTarget = Clamp(g, 0.0f, 1.0f);
    // Clearing the timer keeps an earlier GlowFor from ending the glow set here.
    glowTimeLeft = 0.0f;
}

void CDrawableObject::GlowFor(float seconds) {
    glowTarget = 1.0f;
    glowTimeLeft = std::max(seconds, 0.0f);
}

void CDrawableObject::SetTopLeft(float x, float y) {
    centreX = x + CellWidthOf(image) * 0.5f;
    centreY = y + CellHeightOf(image) * 0.5f;
}

void CDrawableObject::MoveTo(float x, float y, float speed, float delay) {
    // The target (0, 0) stands for no move, since IsMoving compares against it.
    moveTargetX = x;
    moveTargetY = y;
    moveSpeed = speed;
    moveDelay = delay;
}

void CDrawableObject::ScaleTo(float sx, float sy, float speed, float delay) {
    targetScaleX = sx;
    targetScaleY = sy;
    scaleSpeed = speed;
    scaleDelay = delay;
}

// The member hides the free function of the same name, hence the full qualification below. An
// angle of exactly 360 ends as 0.
void CDrawableObject::NormalizeAngle() {
    // The shared reduction copes with an "angle" attribute of any size, infinity included; this
    // one keeps 360 itself out.
    angle = ::Ember::NormalizeAngle(angle);
    if (angle >= 360.0f) angle -= 360.0f;
}

CVector2 CDrawableObject::GetPosition() const {
    CVector2 p{centreX, centreY};
    if (animation) {
        const auto [ax, ay] = animation->GetPosition();
        p.x += ax * kScreenWidth;
        p.y += ay * kScreenHeight;
    }
    return p;
}

CVector2 CDrawableObject::GetDrawPosition(bool withAnimation) const {
    CVector2 p{centreX, centreY};
    if (cameraOffsetApplies) {
        p.x += gCameraOffset.x;
        p.y += gCameraOffset.y;
    }
    // Leaving the main animation out gives the point to anchor it at; with its own offset
    // included, that offset would count twice.
    for (const CMeshAnimation* a : {withAnimation ? animation.get() : nullptr, overlayAnimation.get()}) {
        if (a == nullptr) continue;
        const auto [ax, ay] = a->GetPosition();
        p.x += ax * kScreenWidth;
        p.y += ay * kScreenHeight;
    }
    return p;
}

CVector2 CDrawableObject::GetScale() const {
    CVector2 s{scaleX, scaleY};
    for (const CMeshAnimation* a : {animation.get(), overlayAnimation.get()}) {
        if (a == nullptr) continue;
        const auto [ax, ay] = a->GetScale();
        // Scales multiply where positions and angles add: an object at 0.5 with an animation at 2
        // is drawn at 1.
        s.x *= ax;
        s.y *= ay;
    }
    return s;
}

float CDrawableObject::GetTotalAngle() const {
    float total = angle;
    if (animation) total += animation->GetAngle();
    if (overlayAnimation) total += overlayAnimation->GetAngle();
    return total;
}

int CDrawableObject::GetCellWidth() const {
    return CellWidthOf(GetCurrentImage());
}

int CDrawableObject::GetCellHeight() const {
    return CellHeightOf(GetCurrentImage());
}

std::string CDrawableObject::GetImageFolder() const {
    return GetFileDir(imagePath, true);
}

void CDrawableObject::SetAnimationSpeed(float s) {
    cellSpeed = s;
    if (animation) animation->SetSpeed(s);
}

void CDrawableObject::SetLooped(bool on) {
    looped = on;
    if (animation) animation->SetLooped(on);
}

void CDrawableObject::SetFrame(float frame, bool loop) {
    // The frame names the mesh animation's pose as well: beyond the picture's own cells the cells
    // stay at their last, so that a single picture is never asked for a cell it does not have.
    cellIndex = std::clamp(frame, 0.0f, static_cast<float>(std::max(CellCount(image), 1) - 1));
    looped = loop;
    cellsFinished = false;
    if (animation) {
        animation->SetLooped(loop);
        animation->SetFrame(frame);
    }
}

int CDrawableObject::ReverseCellDirection() {
    cellDirection = -cellDirection;
    // A run that had ended may now go back the other way, so it no longer counts as finished.
    cellsFinished = false;
    return cellDirection;
}

bool CDrawableObject::IsAnimationFinished() const {
    if (animation) return animation->IsFinished();
    // A picture with a single cell has no run and so never reports an end.
    return CellCount(image) > 1 && cellsFinished;
}

void CDrawableObject::ToggleOpened() {
    // The flag flips before the board is told, so whatever the board does in response sees the new
    // state. Without a board the sound still plays.
    opened = !opened;
    openToggled = true;
    CBaseBoard* board = CurrentBoard();
    if (opened) {
        if (board != nullptr) board->ObjectOpened(shortName);
        PlayOnce(openSound);
    } else {
        PlayOnce(closeSound);
        if (board != nullptr) board->ObjectClosed(shortName);
    }
    // The drawing alpha switches to that of the picture now current, so it starts from the level
    // its own fade has reached.
    color.alpha = SaturatedInt(opened ? openedAlpha : alpha);
}

void CDrawableObject::ToggleOpenedInstantly() {
    // Sets the two alphas straight to the end of the cross-fade, without sounds or word to the
    // board. The second picture takes precedence over an opened animation.
    if (openedImage != nullptr) {
        opened = !opened;
        openToggled = true;
        openedAlpha = opened ? 255.0f : 0.0f;
        alpha = opened ? 0.0f : 255.0f;
    } else if (!openedAnimationPath.empty()) {
        ToggleOpenAnimation(false);
        if (animation) animation->JumpToEnd();
    }
}

bool CDrawableObject::IsOpened() const {
    if (openedAnimationPath.empty()) return opened;
    // Open means that the forward run has ended; while the animation still plays, in either
    // direction, the answer is false. IsOpenedByAnimation is already true when the opening starts.
    return animation && animation->IsFinished() && animation->GetDirection() > 0;
}

bool CDrawableObject::IsOpenedByAnimation() const {
    return !openedAnimationPath.empty() && animation && animation->GetDirection() > 0;
}

void CDrawableObject::StartAnimation(const std::string& path, bool loop, bool transforms) {
    // The old animation is destroyed before the path is read, so the path must not be a reference
    // into it.
    animation.reset();
    animationTransforms = transforms;
    NewAnimation(path);
    animation->SetLooped(loop);
    const auto [x, y] = GetDrawPosition(false);
    animation->SetAnchor(x, y);
    color.alpha = SaturatedInt(animation->GetAlpha() * alpha);
}

void CDrawableObject::SetAnimation(const std::string& path, bool loop, bool transforms) {
    StartAnimation(path, loop, transforms);
    // One animation brings its own sound; the comparison is by exact spelling, forward slashes
    // included.
    if (path == "data/animations/ep_2/riverside/fishing_rod_catch.anm")
        PlayOnce("sounds/ep_2/fishing_minigame/rod_catch");
}

void CDrawableObject::PlayAnimation(const std::string& path, bool loop, bool transforms, bool resumeCurrent) {
    // The running animation's path and loop flag are saved first, because StartAnimation destroys
    // it.
    if (resumeCurrent && animation) {
        nextAnimationPath = animation->GetPath();
        nextAnimationLooped = animation->IsLooped();
    }
    StartAnimation(path, loop, transforms);
    animation->SetRemoveWhenDone(true);
}

void CDrawableObject::PlayClickAnimation() {
    if (clickAnimationPath.empty()) return;
    // A further click while it plays is ignored; otherwise the click animation would be noted as
    // its own successor.
    if (animation && PathsEqual(animation->GetPath(), clickAnimationPath)) return;
    if (animation) {
        nextAnimationPath = animation->GetPath();
        nextAnimationLooped = true;
    }
    // The successor is already noted above as looped; asking to resume here would replace that
    // with the animation's own loop flag.
    PlayAnimation(clickAnimationPath, false, animationTransforms, false);
}

void CDrawableObject::ToggleOpenAnimation(bool withSound) {
    // The animation keeps its path in its own spelling; the opened path is built from the image's.
    if (animation && PathsEqual(animation->GetPath(), openedAnimationPath)) {
        // A toggle in mid-run is ignored, so the direction only turns at either end.
        if (!animation->IsFinished()) return;
        // The direction is read before it is reversed: forwards means the object stands open and
        // is about to close.
        if (withSound) PlayOnce(animation->GetDirection() > 0 ? closeSound : openSound);
        animation->ReverseDirection();
        return;
    }
    animation.reset();
    SetAnimation(openedAnimationPath, false, true);
    if (withSound) PlayOnce(openSound);
}

bool CDrawableObject::PlayOverlayAnimation(const std::string& path, bool loop) {
    overlayAnimation = std::make_unique<CMeshAnimation>(path);
    overlayAnimation->SetLooped(loop);
    const auto [x, y] = GetDrawPosition(false);
    overlayAnimation->SetAnchor(x, y);
    return overlayAnimation->HasMesh();
}

void CDrawableObject::RemoveAnimation() {
    animation.reset();
}

void CDrawableObject::FreezeAnimationPose() {
    // All three are read before the reset because they include the animation's part. A centre at
    // 100 with an offset of 0.25 across becomes 356.
    const auto position = GetPosition();
    const auto scale = GetScale();
    const float total = GetTotalAngle();
    animation.reset();
    centreX = position.x;
    centreY = position.y;
    scaleX = scale.x;
    scaleY = scale.y;
    angle = total;
}

} // namespace Ember
