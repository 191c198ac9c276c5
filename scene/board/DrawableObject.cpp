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
#include "game/GameUtil.h"
#include "game/HitMask.h"
#include "game/WorldHost.h"
#include "game/XmlNode.h"
#include "kit/KFile.h"
#include "media/EmberImage.h"
#include "scene/animation/AnimationCache.h"
#include "scene/board/BaseBoard.h"
#include "scene/particles/MP_Emitter.h"
#include "scene/animation/MeshAnimation.h"
#include "scene/board/ObjectList.h"
#include "scene/board/SceneGlobals.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace Ember {

namespace {

constexpr float kScreenWidth = 1024.0f;
constexpr float kScreenHeight = 768.0f;

std::string BackslashPath(std::string path) {
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

EmberImage* CacheImage(const std::string& path, bool fallback) {
    return GetWorldHost().GetImage(path, fallback, true);
}

CBaseBoard* CurrentBoard() {
    return dynamic_cast<CBaseBoard*>(GetWorldHost().GetCurrentBoard());
}

void PlayOnce(const std::string& sound) {
    if (!sound.empty()) GetWorldHost().PlaySound(sound, false, 100, false);
}

// Level data may give an image a grid of zero or negative cells, or more cells than it has pixels;
// such a count is held between 1 and the picture's size, so that no cell size divides by zero and
// no cell count overflows, and the fault is logged once per image.
void WarnOnce(const EmberImage* picture, const std::string& what) {
    LogLineOnce("WARNING : image " + WideToNarrow(picture->GetColorFileName()) + ": " + what);
}

// `count` cells along a side of `pixels`: from 1 to one cell a pixel.
int CellsAlong(const EmberImage* picture, int count, int pixels, const std::string& side) {
    if (count < 1) {
        WarnOnce(picture, side + " below 1 taken as 1");
        return 1;
    }
    const int most = std::max(1, pixels);
    if (count <= most) return count;
    WarnOnce(picture, "more " + side + " than pixels along that side taken as " + std::to_string(most));
    return most;
}

int CellsAcross(const EmberImage* picture) {
    return CellsAlong(picture, picture->GetRows(), picture->GetWidth(), "rows");
}

int CellsDown(const EmberImage* picture) {
    return CellsAlong(picture, picture->GetCols(), picture->GetHeight(), "cols");
}

int CellCount(const EmberImage* picture) {
    if (picture == nullptr) return 1;
    const int64_t cells = int64_t{CellsAcross(picture)} * CellsDown(picture);
    return static_cast<int>(std::min<int64_t>(cells, std::numeric_limits<int>::max()));
}

// A frame delay of 0 or less would turn the cell loop endless; it counts as one second.
float FrameDelay(const EmberImage* picture) {
    const float delay = picture->GetAnimInfo().frameDelay;
    if (delay > 0) return delay;
    WarnOnce(picture, "frame delay of 0 or less taken as 1 second");
    return 1.0f;
}

// A one-shot run holds its last index even when the image then changes to one of fewer cells; such
// an index shows the image's last cell rather than a place beyond the picture.
int CellOf(const EmberImage* picture, int index) {
    return std::clamp(index, 0, CellCount(picture) - 1);
}

int CellWidthOf(const EmberImage* picture) {
    return picture != nullptr ? picture->GetWidth() / CellsAcross(picture) : 0;
}

int CellHeightOf(const EmberImage* picture) {
    return picture != nullptr ? picture->GetHeight() / CellsDown(picture) : 0;
}

void CheckMaskSize(const HitMask* mask, const EmberImage* picture, const std::string& key) {
    if (mask == nullptr || picture == nullptr) return;
    if (mask->width != picture->GetWidth() || mask->height != picture->GetHeight())
        LogLineOnce("WARNING : hit mask " + key + " is " + std::to_string(mask->width) + "x" +
                    std::to_string(mask->height) + ", its image " + std::to_string(picture->GetWidth()) +
                    "x" + std::to_string(picture->GetHeight()) + "; points outside the mask miss");
}

bool IsOpaqueWhite(const Color& c) {
    return c.red == 255 && c.green == 255 && c.blue == 255 && c.alpha == 255;
}

// The folder of an image path without its leading "images" part, for the parallel trees of
// animations and sounds.
std::string FolderBelowImages(const std::string& imagePath) {
    const std::string folder = GetFileDir(imagePath, true);
    return folder.size() > 6 ? folder.substr(6) : std::string();
}

// A value far outside the int range (bad data: a position beyond any screen, an animation's alpha
// of 1e38) ends at the nearest int, not in an undefined conversion.
int SaturatedInt(float v) {
    if (std::isnan(v)) return 0;
    if (v >= 2147483520.0f) return std::numeric_limits<int>::max();
    if (v <= -2147483648.0f) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

} // namespace

CDrawableObject::CDrawableObject(const std::string& path) {
    imagePath = BackslashPath(ToLowerNarrowCopy(path));
    if (imagePath.empty()) return;
    if (imagePath.find(".emt") != std::string::npos)
        MakeParticleObject(imagePath);
    else
        image = CacheImage(imagePath, true);
    centreX = static_cast<float>(CellWidthOf(image) / 2);
    centreY = static_cast<float>(CellHeightOf(image) / 2);
    hitMask = FindHitMask(imagePath);
    shortName = ToLowerNarrowCopy(GetFileName(imagePath, true));
}

CDrawableObject::~CDrawableObject() {
    if (emitter != nullptr) emitter->SetState(0);
}

void CDrawableObject::MakeParticleObject(const std::string& path) {
    image = CacheImage("images/ps", true);
    emitter = GetBoardShell().AcquireEmitter(GetFileName(path, true));
}

const HitMask* CDrawableObject::FindHitMask(const std::string& path) {
    return GetWorldHost().GetHitMask(BackslashPath(GetFileDir(path, true) + GetFileName(path, true)));
}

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
    const std::string animationFolder = "data\\animations" + FolderBelowImages(imagePath);
    openedAnimationPath = animationFolder + title + "_opened.anm";
    clickAnimationPath = animationFolder + title + "_on_click.anm";
    CAnimationCache* animations = CAnimationCache::Instance();
    if (!animations->Exists(clickAnimationPath)) clickAnimationPath.clear();
    if (animations->Exists(openedAnimationPath))
        FindOpenCloseSounds();
    else
        openedAnimationPath.clear();
    if (CacheImage(base + "_colide", false) != nullptr) {
        hitMask = FindHitMask(base + "_colide");
        CheckMaskSize(hitMask, image, base + "_colide");
    } else if (emitter == nullptr) {
        hitMask = FindHitMask(imagePath);
    }
    if (openedImage != nullptr) {
        const std::string openedMask = CacheImage(base + "_opened_colide", false) != nullptr
                                           ? base + "_opened_colide"
                                           : base + "_opened";
        openedHitMask = FindHitMask(openedMask);
        CheckMaskSize(openedHitMask, openedImage, openedMask);
    }
}

void CDrawableObject::FindOpenCloseSounds() {
    const std::string soundFolder = "sounds" + FolderBelowImages(imagePath);
    openSound = soundFolder + shortName + "_open";
    closeSound = soundFolder + shortName + "_close";
    for (std::string* sound : {&openSound, &closeSound})
        if (!kit::FileExists(ResolveDataPath(*sound + ".ogg"))) sound->clear();
}

void CDrawableObject::NewAnimation(const std::string& path) {
    animation = std::make_unique<CMeshAnimation>(path);
}

void CDrawableObject::PlaceTopLeft(float x, float y) {
    centreX = x + static_cast<float>(CellWidthOf(image) / 2);
    centreY = y + static_cast<float>(CellHeightOf(image) / 2);
    if (animation) animation->SetAnchor(centreX, centreY);
    if (emitter != nullptr) emitter->Move(MP_POSITION{centreX, centreY, 0.0f}, false);
}

void CDrawableObject::LoadFromRecord(const BackgroundObjectRecord& record) {
    imagePath = record.image;
    shortName = record.name;
    if (imagePath.find(".emt") != std::string::npos) {
        MakeParticleObject(imagePath);
        if (emitter != nullptr) {
            emitter->Restart();
            emitter->SetLoopMode(record.animationLooped ? 1 : 2);
        }
    } else {
        image = CacheImage(imagePath, true);
    }
    LoadCompanions();
    if (!record.animation.empty()) {
        NewAnimation(record.animation);
        animationTransforms = !animation->IsStill();
        animation->SetLooped(record.animationLooped);
        animation->SetLoopFrame(record.loopFrame);
        color.alpha = SaturatedInt(animation->GetAlpha() * alpha);
    }
    scrollSpeedX = record.scrollSpeedX;
    scrollSpeedY = record.scrollSpeedY;
    if (record.blendMode == "normal") blendMode = 0;
    if (record.blendMode == "additive") blendMode = 1;
    colladable = record.colladable && emitter == nullptr;
    PlaceTopLeft(record.x, record.y);
    angle = targetAngle = record.angle;
    renderQueue = record.renderQueue;
    scaleX = record.scaleX;
    scaleY = record.scaleY;
}

void CDrawableObject::LoadFromXml(const CXmlNode& element) {
    const CXmlAttribute* looping = element.FindAttribute("animation_looped");
    if (const CXmlAttribute* a = element.FindAttribute("image")) {
        imagePath = a->value;
        shortName = ToLowerNarrowCopy(GetFileName(imagePath, true));
        if (imagePath.find(".emt") != std::string::npos) {
            MakeParticleObject(imagePath);
            if (emitter != nullptr) {
                emitter->Restart();
                if (looping != nullptr) emitter->SetLoopMode(looping->value == "0" ? 2 : 1);
            }
        } else {
            image = CacheImage(imagePath, true);
        }
        LoadCompanions();
    }
    if (const CXmlAttribute* a = element.FindAttribute("animation"); a != nullptr && !a->value.empty()) {
        NewAnimation(a->value);
        animationTransforms = !animation->IsStill();
        if (looping != nullptr) animation->SetLooped(looping->value != "0");
        if (const CXmlAttribute* f = element.FindAttribute("loop_frame"))
            animation->SetLoopFrame(TextToInt(f->value));
        color.alpha = SaturatedInt(animation->GetAlpha() * alpha);
    }
    if (const CXmlAttribute* a = element.FindAttribute("scroll_x_speed"))
        scrollSpeedX = static_cast<float>(TextToDouble(a->value));
    if (const CXmlAttribute* a = element.FindAttribute("blend_mode")) {
        if (a->value == "normal") blendMode = 0;
        if (a->value == "additive") blendMode = 1;
    }
    if (const CXmlAttribute* a = element.FindAttribute("scroll_y_speed"))
        scrollSpeedY = static_cast<float>(TextToDouble(a->value));
    if (const CXmlAttribute* a = element.FindAttribute("colladable")) colladable = TextToInt(a->value) != 0;
    float x = 0.0f, y = 0.0f;
    // A position is a top-left corner of one cell, which needs the image; an element without
    // one has no place to put it, so its "pos" is ignored.
    if (image != nullptr && ReadTwoNumbers(element.GetAttribute("pos"), x, y)) PlaceTopLeft(x, y);
    if (const CXmlAttribute* a = element.FindAttribute("angle"))
        angle = targetAngle = static_cast<float>(TextToDouble(a->value));
    if (const CXmlAttribute* a = element.FindAttribute("render_queue")) renderQueue = TextToInt(a->value);
    float sx = 1.0f, sy = 1.0f;
    if (ReadTwoNumbers(element.GetAttribute("scale"), sx, sy)) {
        scaleX = sx;
        scaleY = sy;
    }
}

void CDrawableObject::ChangeImage(const std::string& imageName, float delay, bool crossFade) {
    if (PathsEqual(imageName, shortName)) return;
    pendingImageChange.reset();
    if (delay > 0) {
        pendingImageChange =
            std::make_unique<PendingImageChange>(PendingImageChange{false, crossFade, delay, imageName});
        return;
    }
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
    const std::string base = folder + GetFileName(imagePath, true);
    openedImage = CacheImage(base + "_opened", false);
    if (openedImage != nullptr) FindOpenCloseSounds();
    if (colladable) hitMask = FindHitMask(imagePath);
    if (openedImage != nullptr) {
        const std::string openedMask = CacheImage(base + "_opened_colide", false) != nullptr
                                           ? base + "_opened_colide"
                                           : base + "_opened";
        openedHitMask = FindHitMask(openedMask);
    }
    shortName = ToLowerNarrowCopy(GetFileName(imagePath, true));
    overImage = CacheImage(folder + shortName + "_over", false);
}

void CDrawableObject::QueueImageAfterCells(const std::string& imageName) {
    pendingImageChange =
        std::make_unique<PendingImageChange>(PendingImageChange{true, false, 1000.0f, imageName});
}

void CDrawableObject::RemoveOpenedState() {
    openedAnimationPath.clear();
    openedImage = nullptr;
}

void CDrawableObject::Place(float x, float y, bool animate, float speed, float delay) {
    if (!animate) {
        SetPosition(x, y);
        return;
    }
    MoveTo(x, y, speed, 0.0f);
    if (delay > 0) SetUpdateDelay(delay);
}

void CDrawableObject::ShowFadingIn(float step, float delay) {
    Show();
    SetDrawnByOwner(false);
    FadeIn(step, delay, true);
}

void CDrawableObject::Hide(float delay) {
    hideDelay = delay;
    if (delay > 0) return;
    hidden = true;
    if (animation) animation->StopSound();
}

void CDrawableObject::FadeIn(float step, float delay, bool cancelFadeOut) {
    alpha = 0.0f;
    color.alpha = 0;
    fadeInStep = step;
    fadeInDelay = delay;
    fadingIn = true;
    if (cancelFadeOut) fadingOut = false;
    if (animation) animation->SetColor(Color{255, 255, 255, 0});
}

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
}

void CDrawableObject::SetTopLeft(float x, float y) {
    centreX = x + CellWidthOf(image) * 0.5f;
    centreY = y + CellHeightOf(image) * 0.5f;
}

void CDrawableObject::MoveTo(float x, float y, float speed, float delay) {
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
    cellIndex = frame;
    looped = loop;
    cellsFinished = false;
    if (animation) {
        animation->SetLooped(loop);
        animation->SetFrame(frame);
    }
}

int CDrawableObject::ReverseCellDirection() {
    cellDirection = -cellDirection;
    cellsFinished = false;
    return cellDirection;
}

bool CDrawableObject::IsAnimationFinished() const {
    if (animation) return animation->IsFinished();
    return CellCount(image) > 1 && cellsFinished;
}

void CDrawableObject::ToggleOpened() {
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
    color.alpha = SaturatedInt(opened ? openedAlpha : alpha);
}

void CDrawableObject::ToggleOpenedInstantly() {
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
    return animation && animation->IsFinished() && animation->GetDirection() > 0;
}

bool CDrawableObject::IsOpenedByAnimation() const {
    return !openedAnimationPath.empty() && animation && animation->GetDirection() > 0;
}

void CDrawableObject::StartAnimation(const std::string& path, bool loop, bool transforms) {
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
    if (path == "data/animations/ep_2/riverside/fishing_rod_catch.anm")
        PlayOnce("sounds/ep_2/fishing_minigame/rod_catch");
}

void CDrawableObject::PlayAnimation(const std::string& path, bool loop, bool transforms, bool resumeCurrent) {
    if (resumeCurrent && animation) {
        nextAnimationPath = animation->GetPath();
        nextAnimationLooped = animation->IsLooped();
    }
    StartAnimation(path, loop, transforms);
    animation->SetRemoveWhenDone(true);
}

void CDrawableObject::PlayClickAnimation() {
    if (clickAnimationPath.empty()) return;
    if (animation && PathsEqual(animation->GetPath(), clickAnimationPath)) return;
    if (animation) {
        nextAnimationPath = animation->GetPath();
        nextAnimationLooped = true;
    }
    PlayAnimation(clickAnimationPath, false, animationTransforms, false);
}

void CDrawableObject::ToggleOpenAnimation(bool withSound) {
    // The animation keeps its path in its own spelling; the opened path is built from the image's.
    if (animation && PathsEqual(animation->GetPath(), openedAnimationPath)) {
        if (!animation->IsFinished()) return;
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

// ---- Drawing and hit tests ----

Rect CDrawableObject::CellRect(EmberImage* picture, int index) {
    index = CellOf(picture, index);
    const int across = CellsAcross(picture);
    const int w = CellWidthOf(picture), h = CellHeightOf(picture);
    const int column = index % across, row = index / across;
    Rect r;
    r.x = column * w;
    r.y = row * h;
    r.width = w;
    r.height = h;
    return r;
}

CVector2 CDrawableObject::ZoomOffset() const {
    if (!cameraZoomApplies || (gCameraScale.x == 1.0f && gCameraScale.y == 1.0f)) return {0.0f, 0.0f};
    const auto [px, py] = GetPosition();
    return {(px - gCameraScaleCentre.x) * (gCameraScale.x - 1.0f),
            (py - gCameraScaleCentre.y) * (gCameraScale.y - 1.0f)};
}

CVector2 CDrawableObject::GetTopLeft() const {
    const auto [x, y] = GetDrawPosition(true);
    return {x - GetCellWidth() * 0.5f, y - GetCellHeight() * 0.5f};
}

Rect CDrawableObject::GetBounds() const {
    const auto [x, y] = GetTopLeft();
    Rect r;
    r.x = SaturatedInt(x);
    r.y = SaturatedInt(y);
    r.width = GetCellWidth();
    r.height = GetCellHeight();
    return r;
}

void CDrawableObject::Draw(Graphics& g, int layer, float drawAlpha) {
    if (hidden) {
        if (emitter != nullptr && layer == renderQueue) {
            const auto [x, y] = GetDrawPosition(true);
            emitter->Move(MP_POSITION{x, y, 0.0f}, false);
            emitter->Render(alpha / 255.0f);
        }
        return;
    }
    if (appearDelay > 0 || layer != renderQueue || drawnByOwner) return;
    EmberImage* current = GetCurrentImage();
    if (current == nullptr && emitter == nullptr) return;
    g.SetDrawMode(blendMode);
    gDrawnArea += GetCellWidth() * GetCellHeight();

    if (scrollX != 0.0f || scrollY != 0.0f) {
        DrawScrolled(g, drawAlpha);
    } else {
        Transform transform;
        auto [sx, sy] = GetScale();
        if (cameraZoomApplies) {
            sx *= gCameraScale.x;
            sy *= gCameraScale.y;
        }
        transform.Scale(sx, sy);
        const float totalAngle = GetTotalAngle();
        if (totalAngle != 0.0f) transform.RotateDeg(totalAngle);

        auto [px, py] = GetDrawPosition(true);
        const auto [dx, dy] = ZoomOffset();
        px += dx;
        py += dy;
        bool filtered;
        if (cameraZoomApplies && (gCameraScale.x != 1.0f || gCameraScale.y != 1.0f ||
                                  gCameraOffset.x != 0.0f || gCameraOffset.y != 0.0f))
            filtered = true;
        else if (animation)
            filtered = animationTransforms || forceFiltering;
        else
            filtered = forceFiltering || totalAngle != 0.0f || scaleX != 1.0f || scaleY != 1.0f;
        if (!filtered) {
            px = std::trunc(px);
            py = std::trunc(py);
        }
        g.SetImageFiltering(filtered);
        transform.Translate(px, py);

        if (animation && animation->HasMesh()) {
            DrawMesh(g, drawAlpha, dx, dy);
        } else if (emitter != nullptr) {
            emitter->Move(MP_POSITION{px, py, 0.0f}, false);
            emitter->Render(alpha * drawAlpha / 255.0f);
        } else {
            DrawCells(g, transform, drawAlpha);
        }
    }
    if (drawHook) {
        if (CBaseBoard* board = CurrentBoard()) board->DrawObjectOverlay(g, this);
    }
}

void CDrawableObject::DrawMesh(Graphics& g, float drawAlpha, float dx, float dy) {
    EmberImage* current = GetCurrentImage();
    const auto drawTriangles = [&](EmberImage* picture, int c) {
        const Color vertexColor{255, 255, 255, c};
        animation->SetColor(vertexColor);
        g.SetColorizeImages(true);
        g.SetColor(vertexColor);
        g.DrawTrianglesTex(picture, animation->GetVertices(), animation->GetTriangleCount());
        g.SetColorizeImages(false);
    };
    const float tx = g.GetTranslateX() + dx, ty = g.GetTranslateY() + dy;
    const bool shifted = tx != 0.0f || ty != 0.0f;
    if (shifted) animation->SetOffset(tx, ty);
    drawTriangles(current, SaturatedInt(drawAlpha * alpha * animation->GetAlpha()));
    if (overImage != nullptr && overAlpha > 0)
        drawTriangles(overImage, SaturatedInt(overAlpha * drawAlpha * alpha / 255.0f));
    if (openedOverImage != nullptr && openedOverAlpha > 0)
        drawTriangles(openedOverImage, SaturatedInt(openedOverAlpha * drawAlpha));
    if (shifted) animation->SetOffset(0.0f, 0.0f);
}

void CDrawableObject::DrawCells(Graphics& g, Transform& transform, float drawAlpha) {
    EmberImage* current = GetCurrentImage();
    const int index = static_cast<int>(cellIndex);
    const Rect src = CellRect(current, index);
    const auto withAlpha = [this](float a) {
        return Color{color.red, color.green, color.blue, SaturatedInt(a)};
    };
    const float f = previousImage != nullptr ? Clamp((255.0f - previousAlpha) / 255.0f, 0.0f, 1.0f) : 1.0f;
    g.SetColorizeImages(true);
    g.SetColor(withAlpha(color.alpha * drawAlpha * f));
    const auto overlay = [&](float level) {
        g.SetDrawMode(DRAWMODE_ADDITIVE);
        g.SetColorizeImages(true);
        g.SetColor(Color{255, 255, 255, SaturatedInt(level)});
        if (blinkImage != nullptr)
            g.DrawImageTransform(blinkImage, transform, 0.0f, 0.0f);
        else
            g.DrawImageTransformPart(current, transform, src, 0.0f, 0.0f);
        g.SetDrawMode(DRAWMODE_NORMAL);
        g.SetColorizeImages(false);
    };
    const bool mainOnly = animation != nullptr;
    if (!mainOnly && openToggled && !opened && openedImage != nullptr) {
        g.SetColor(withAlpha(openedAlpha * drawAlpha));
        g.DrawImageTransformPart(openedImage, transform, CellRect(openedImage, index), 0.0f, 0.0f);
        g.SetColor(color);
    }
    g.DrawImageTransformPart(current, transform, src, 0.0f, 0.0f);
    if (!mainOnly && opened && alpha != 0.0f && image != nullptr) {
        g.SetColor(withAlpha(drawAlpha * alpha));
        g.DrawImageTransformPart(image, transform, CellRect(image, index), 0.0f, 0.0f);
    }
    if (blinkLevel != 0.0f) overlay(blinkLevel * drawAlpha);
    if (glow != 0.0f) overlay(drawAlpha * 255.0f * glow);
    if (!mainOnly && previousImage != nullptr) {
        const bool colorized = g.GetColorizeImages();
        const int previousIndex = std::min(index, CellCount(previousImage) - 1);
        g.SetColorizeImages(true);
        g.SetColor(withAlpha(previousAlpha * drawAlpha));
        g.DrawImageTransformPart(previousImage, transform, CellRect(previousImage, previousIndex), 0.0f,
                                 0.0f);
        g.SetColorizeImages(colorized);
    }
    const auto highlight = [&](EmberImage* picture, float a) {
        g.SetColorizeImages(true);
        g.SetColor(withAlpha(a));
        g.DrawImageTransformPart(picture, transform, CellRect(picture, index), 0.0f, 0.0f);
        g.SetColorizeImages(false);
    };
    if (overImage != nullptr && overAlpha > 0) highlight(overImage, overAlpha * drawAlpha * alpha / 255.0f);
    if (openedOverImage != nullptr && openedOverAlpha > 0)
        highlight(openedOverImage, openedOverAlpha * drawAlpha);
    if (!IsOpaqueWhite(color) || drawAlpha != 1.0f) g.SetColorizeImages(false);
}

void CDrawableObject::DrawScrolled(Graphics& g, float drawAlpha) {
    EmberImage* current = GetCurrentImage();
    if (current == nullptr) return;
    const Color tint{color.red, color.green, color.blue, SaturatedInt(color.alpha * drawAlpha)};
    g.SetColor(tint);
    if (!IsOpaqueWhite(tint)) g.SetColorizeImages(true);
    g.SetImageFiltering(true);
    const float zx = cameraZoomApplies ? gCameraScale.x : 1.0f;
    const float zy = cameraZoomApplies ? gCameraScale.y : 1.0f;
    const float w = static_cast<float>(current->GetWidth()), h = static_cast<float>(current->GetHeight());
    const float u = scrollX, v = scrollY;
    auto [px, py] = GetDrawPosition(true);
    const auto [dx, dy] = ZoomOffset();
    const float x = px + dx - w * zx * 0.5f, y = py + dy - h * zy * 0.5f;
    const auto dw = [zx](float width) { return std::trunc(width * zx); };
    const auto dh = [zy](float height) { return std::trunc(height * zy); };
    const float splitX = x + zx * w * (1 - u) - 1, splitY = y + zy * h * (1 - v) - 1;
    const FRect pieces[4][2] = {
        {{u * w, v * h, (1 - u) * w, (1 - v) * h}, {x, y, dw((1 - u) * w), dh((1 - v) * h)}},
        {{0, 0, u * w, v * h}, {splitX, splitY, dw(u * w), dh(v * h)}},
        {{u * w, 0, (1 - u) * w, v * h}, {x, splitY, dw((1 - u) * w), dh(v * h)}},
        {{0, v * h, u * w, (1 - v) * h}, {splitX, y, dw(u * w), dh((1 - v) * h)}},
    };
    for (const auto& piece : pieces)
        g.DrawImageStretchedPartF(current, piece[1], piece[0]);
    if (!IsOpaqueWhite(color) || drawAlpha != 1.0f) g.SetColorizeImages(false);
}

void CDrawableObject::DrawNow(Graphics& g) {
    const bool wasDrawnByOwner = drawnByOwner;
    drawnByOwner = false;
    Draw(g, renderQueue, 1.0f);
    drawnByOwner = wasDrawnByOwner;
}

bool CDrawableObject::HitTestBounds(int x, int y) const {
    if (hidden || !colladable || (!opened && alpha == 0.0f) || drawnByOwner || fadingIn) return false;
    return GetBounds().Contains(x, y);
}

bool CDrawableObject::HitTest(int x, int y, bool includeDrawnByOwner) const {
    if (emitter != nullptr || hidden || !colladable || (!opened && alpha == 0.0f) || fadingIn) return false;
    if (drawnByOwner && !includeDrawnByOwner) return false;
    if (boundsHitTest) return GetBounds().Contains(x, y);
    const auto [sx, sy] = GetScale();
    // A zero scale draws nothing, so nothing is there to hit.
    if (sx == 0.0f || sy == 0.0f) return false;
    Transform inverse;
    inverse.Scale(1.0f / sx, 1.0f / sy);
    inverse.RotateDeg(-GetTotalAngle());
    EmberImage* stateImage = opened ? openedImage : image;
    const HitMask* mask = opened ? openedHitMask : hitMask;
    if (stateImage == nullptr || mask == nullptr) return false;
    const auto [dx, dy] = GetDrawPosition(true);
    float qx = 0.0f, qy = 0.0f;
    inverse.GetMatrix().TransformPoint(static_cast<float>(x) - dx, static_cast<float>(y) - dy, qx, qy);
    const int across = CellsAcross(stateImage);
    const int w = CellWidthOf(stateImage), h = CellHeightOf(stateImage);
    const int index = CellOf(stateImage, static_cast<int>(cellIndex));
    const int row = index / across, column = index - across * row;
    qx += static_cast<float>(column * w + w / 2);
    qy += static_cast<float>(row * h + h / 2);
    if (!(column * w < qx && qx < (column + 1) * w && row * h < qy && qy < (row + 1) * h)) return false;
    return mask->Hits(static_cast<int>(qx), static_cast<int>(qy));
}

bool CDrawableObject::Overlaps(const CDrawableObject& other, int step) const {
    const Rect a = GetBounds(), b = other.GetBounds();
    if (!(a.x + a.width > b.x && b.x + b.width > a.x && a.y + a.height > b.y && b.y + b.height > a.y))
        return false;
    const Rect area = a.Intersection(b);
    const int stride = std::max(1, step);
    for (int x = area.x; x < area.x + area.width; x += stride)
        for (int y = area.y; y < area.y + area.height; y += stride)
            if (HitTest(x, y, false) && other.HitTest(x, y, false)) return true;
    return false;
}

// ---- Update ----

void CDrawableObject::Update(bool highlighted) {
    if (hidden) {
        if (emitter != nullptr && alpha > 0) {
            alpha = std::max(alpha - 3.0f, 0.0f);
            color.alpha = SaturatedInt(alpha);
        }
        if (emitter != nullptr && emitterFollowsVisibility) emitter->SetState(0);
        hiddenTime += gFrameTime;
        if (reappearInterval > 0 && reappearInterval <= hiddenTime) {
            hiddenTime = 0.0f;
            reappearInterval = 10.0f + RandomFloat(10.0f);
            Show();
            SetAlpha(255.0f);
            cellLoop = false;
            cellIndex = 0.0f;
            hideWhenAnimationEnds = true;
            const float x = 510.0f + RandomFloat(450.0f);
            const float y = 250.0f + RandomFloat(120.0f);
            centreX = x;
            centreY = y;
        }
        return;
    }
    if (appearDelay > 0) {
        appearDelay -= gFrameTime;
        return;
    }
    if (updateDelay > 0) {
        updateDelay -= gFrameTime;
        return;
    }
    if (hideDelay > 0) {
        hideDelay -= gFrameTime;
        if (hideDelay <= 0) {
            hidden = true;
            return;
        }
    }
    if (IsMoving()) {
        if (moveDelay > 0) {
            moveDelay -= gFrameTime;
        } else {
            const auto [px, py] = GetPosition();
            CVector2 p{px, py};
            if (MovePointTowards(&p, moveTargetX, moveTargetY, moveSpeed)) moveTargetX = moveTargetY = 0.0f;
            centreX = p.x;
            centreY = p.y;
        }
    }
    MoveTowards(&glow, glowTarget, 0.03f);
    previousAlpha -= crossFadeStep;
    if (previousAlpha < 0) {
        previousImage = nullptr;
        previousName.clear();
    }
    previousAlpha = Clamp(previousAlpha, 0.0f, 255.0f);
    if (angle != targetAngle) RotateTowards(&angle, targetAngle, 6.28f);
    if (!openedAnimationPath.empty() && animation && animation->IsFinished() && animation->GetDirection() < 0)
        animation.reset();

    if (blinkRising) {
        blinkLevel += 3.0f;
        if (blinkLevel >= blinkMax) blinkHold += gFrameTime;
        if (blinkHold > 0.15f) {
            blinkRising = false;
            blinkFalling = true;
        }
    }
    if (blinkFalling && !blinkRising) blinkLevel -= 3.0f;
    if (blinkFalling && blinkLevel <= 0) {
        blinkPause += gFrameTime;
        if (blinkPause >= 0.25f) {
            --blinkCount;
            blinkFalling = false;
            if (blinkCount > 0) {
                blinkPause = 0.0f;
                blinkHold = 0.0f;
                blinkRising = true;
            }
        }
    }
    if (blinkRising || blinkFalling || blinkLevel != 0.0f) blinkLevel = Clamp(blinkLevel, 0.0f, blinkMax);

    if (pendingImageChange) {
        pendingImageChange->delay -= gFrameTime;
        if (pendingImageChange->delay <= 0) {
            const std::unique_ptr<PendingImageChange> change = std::move(pendingImageChange);
            ChangeImage(change->imageName, 0.0f, change->crossFade);
        }
    }

    overAlpha += (highlighted && !opened && !fadingOut && !fadingIn) ? 10.0f : -10.0f;
    openedOverAlpha += (highlighted && opened && !fadingOut) ? 10.0f : -10.0f;
    overAlpha = Clamp(overAlpha, 0.0f, 255.0f);
    openedOverAlpha = Clamp(openedOverAlpha, 0.0f, 255.0f);

    if (targetScaleX != -1.0f && targetScaleY != -1.0f) {
        if (scaleDelay > 0) {
            scaleDelay -= gFrameTime;
        } else {
            CVector2 s{scaleX, scaleY};
            const bool arrived = MovePointTowards(&s, targetScaleX, targetScaleY, scaleSpeed);
            scaleX = s.x;
            scaleY = s.y;
            if (arrived) targetScaleX = targetScaleY = -1.0f;
        }
    }

    if (animation) {
        animation->Advance();
        const auto [x, y] = GetDrawPosition(false);
        animation->SetAnchor(x, y);
        if (animation->IsFinished() && hideWhenAnimationEnds) {
            Hide(0.0f);
            hideWhenAnimationEnds = false;
        }
        if (animation->RemovesWhenDone() && animation->IsFinished()) {
            animation.reset();
            if (!nextAnimationPath.empty()) {
                const std::string next = std::move(nextAnimationPath);
                nextAnimationPath.clear();
                SetAnimation(next, nextAnimationLooped, animationTransforms);
            } else if (!animationQueue.empty()) {
                const QueuedAnimation front = animationQueue.front();
                animationQueue.erase(animationQueue.begin());
                PlayAnimation(front.path, front.looped, true, false);
            }
            AnimationEnded();
        }
    } else if (!animationQueue.empty()) {
        const QueuedAnimation front = animationQueue.front();
        animationQueue.erase(animationQueue.begin());
        PlayAnimation(front.path, front.looped, true, false);
    }
    if (overlayAnimation) {
        overlayAnimation->Advance();
        if (overlayAnimation->RemovesWhenDone() && overlayAnimation->IsFinished()) overlayAnimation.reset();
    }

    if (fadingOut) {
        if (fadeOutDelay > 0) {
            fadeOutDelay -= gFrameTime;
        } else {
            alpha = std::max(alpha - fadeOutStep, 0.0f);
            if (alpha <= 0) {
                if (fadeInAfterFadeOut) {
                    FadeIn(fadeInStep, fadeInAfterFadeOutDelay, true);
                    fadeInAfterFadeOut = false;
                } else {
                    Hide(0.0f);
                }
            }
        }
    }
    if (fadingIn) {
        if (fadeInDelay > 0) {
            fadeInDelay -= gFrameTime;
        } else {
            alpha = std::min(alpha + fadeInStep, 255.0f);
            if (alpha >= 255) {
                fadingIn = false;
                if (fadeOutAfterFadeIn) {
                    fadeOutAfterFadeIn = false;
                    FadeOut(fadeOutStep, fadeOutAfterFadeInDelay, true);
                }
            }
        }
    } else if (opened) {
        alpha = std::max(alpha - 6.0f, 0.0f);
        openedAlpha = std::min(openedAlpha + 6.0f, 255.0f);
    } else if (openToggled) {
        alpha = std::min(alpha + 6.0f, 255.0f);
        openedAlpha = std::max(openedAlpha - 6.0f, 0.0f);
        if (openedAlpha <= 0) openToggled = false;
    }

    if (animation)
        color.alpha = SaturatedInt(animation->GetAlpha() * alpha);
    else
        color.alpha = SaturatedInt(opened ? openedAlpha : alpha);

    if (emitter != nullptr && emitterFollowsVisibility && emitter->GetState() == 0) emitter->SetState(1);

    if (scrollSpeedX != 0.0f || scrollSpeedY != 0.0f) {
        for (auto [offset, speed] : {std::pair{&scrollX, scrollSpeedX}, std::pair{&scrollY, scrollSpeedY}}) {
            *offset += speed;
            while (*offset > 1.0f)
                *offset -= 1.0f;
            while (*offset < 0.0f)
                *offset += 1.0f;
        }
    }

    if (CellCount(image) > 1) UpdateCells();
}

void CDrawableObject::AnimationEnded() {
    CBaseBoard* board = CurrentBoard();
    if (board != nullptr) {
        for (const std::string& shown : showOnAnimationEnd)
            board->ShowObject(shown, false, true);
        for (const std::string& gone : hideOnAnimationEnd)
            board->HideObjects(gone, false, 0.0f);
    }
    showOnAnimationEnd.clear();
    hideOnAnimationEnd.clear();
}

void CDrawableObject::UpdateCells() {
    const int total = CellCount(image);
    forceFiltering = true;
    if (static_cast<int>(cellIndex) != 0) {
        cellTime += cellSpeed * gFrameTime;
        cellStartTimer = 0.0f;
    } else if (cellStartTimer < cellStartDelay) {
        cellStartTimer += gFrameTime;
    } else {
        cellTime += cellSpeed * gFrameTime;
    }
    const float delay = FrameDelay(image);
    // A delay far below the update step (or a huge speed) would take countless steps: one update
    // goes at most once round the cells and drops the rest of the time.
    for (int steps = 0; cellTime >= delay; ++steps) {
        if (steps == total) {
            cellTime = std::isfinite(cellTime) ? std::fmod(cellTime, delay) : 0.0f;
            break;
        }
        cellTime -= delay;
        const int before = static_cast<int>(cellIndex);
        cellIndex += static_cast<float>(cellDirection);
        if (static_cast<int>(cellIndex) != before) OnCellChanged(static_cast<int>(cellIndex));
        if (cellIndex >= static_cast<float>(total) || cellIndex < 0) {
            if (cellLoop) {
                cellIndex += cellDirection == 1 ? -static_cast<float>(total) : static_cast<float>(total);
            } else {
                CellRunEnded(total);
            }
        }
    }
}

void CDrawableObject::CellRunEnded(int total) {
    if (pendingImageChange && pendingImageChange->waitForCellsEnd) {
        const std::unique_ptr<PendingImageChange> change = std::move(pendingImageChange);
        ChangeImage(change->imageName, 0.0f, false);
        cellLoop = true;
    }
    if (hideWhenAnimationEnds) {
        Hide(0.0f);
        hideWhenAnimationEnds = false;
    }
    CBaseBoard* board = CurrentBoard();
    if (board != nullptr) {
        for (const std::string& shown : showOnAnimationEnd)
            board->ShowObject(shown, false, true);
        for (const std::string& gone : hideOnAnimationEnd) {
            if (gone == "lever_pressing" || gone == "vint_pressing") {
                if (CDrawableObject* lever = board->FindObject(gone)) lever->SetCellLoop(false);
            } else {
                board->HideObjects(gone, false, 0.0f);
            }
        }
    }
    showOnAnimationEnd.clear();
    hideOnAnimationEnd.clear();
    cellIndex = cellDirection == 1 ? static_cast<float>(total - 1) : 0.0f;
    cellsFinished = true;
}

void CDrawableObject::OnCellChanged(int cell) {
    if (GetName() != "fish_jump_from_water_1" && GetName() != "fish_jump_from_water_2") return;
    if (cell == 1)
        PlayOnce(RandomInt(100) <= 50 ? "sounds/ep_2/riverside/fish_jump_start_2"
                                      : "sounds/ep_2/riverside/fish_jump_start_1");
    else if (cell == 14)
        PlayOnce(RandomInt(100) <= 50 ? "sounds/ep_2/riverside/fish_jump_end_2"
                                      : "sounds/ep_2/riverside/fish_jump_end_1");
}

} // namespace Ember
