/*
 * Plays keyframes by moving one fractional frame number, and turns that number into blended values
 * and, when there are triangles, into screen vertices. The constructor copies its data from the
 * cache or from a fresh load. Each update step moves the frame, wraps it or holds it at an end,
 * then rebuilds the vertices, while the value getters blend on demand. Drawing uses the vertices
 * as last built, so a changed frame, anchor or offset shows only after a rebuild.
 */
#include "scene/animation/MeshAnimation.h"

#include "framework/EmberAppBase.h"
#include "framework/PathUtil.h"
#include "framework/Transform.h"
#include "game/GameUtil.h"
#include "game/WorldHost.h"
#include "scene/animation/AnimationCache.h"
#include "scene/animation/AnimationFile.h"
#include "scene/board/SceneGlobals.h"

#include <algorithm>
#include <cmath>

namespace Ember {

namespace {

// Mesh points are fractions of the screen; these factors turn them into pixels.
constexpr float kScreenWidth = 1024.0f;
constexpr float kScreenHeight = 768.0f;

// The file's first corner of a triangle is its third vertex, and the other way round.
int CornerOfVertex(int vertex) {
    // Swaps the outer two of each three and keeps the middle: 0, 1, 2 give 2, 1, 0 and 3, 4, 5
    // give 5, 4, 3. Positions and texture coordinates must both go through this, or the image
    // would be mapped to the wrong corners.
    return vertex - vertex % 3 + (2 - vertex % 3);
}

} // namespace

CMeshAnimation::CMeshAnimation(const std::string& givenPath) {
    path = givenPath;
    std::replace(path.begin(), path.end(), '/', '\\');
    title = GetFileName(path, true);
    // For other files loopSound stays empty, and Advance and Wrap then play nothing.
    if (PathsEqual(givenPath, "data/animations/ep_1/building_yard/carpenters_hand.anm"))
        loopSound = "sounds/ep_1/building_yard/knife_sharpening_1";

    CAnimationCache* cache = CAnimationCache::Instance();
    // Cache and loader get the path as given, not the form with backslashes kept in the member.
    const AnimationCacheEntry* entry = cache->Find(givenPath);
    AnimationCacheEntry loaded;
    if (!entry) {
        loaded.path = givenPath;
        // Nothing is kept for a missing file, so that it is looked for again next time.
        if (LoadAnimationFile(givenPath, loaded)) cache->Store(loaded);
        entry = &loaded;
    }
    // Copies are taken because entry may point at the local object, which ends with the
    // constructor.
    fps = entry->fps;
    keyframes = entry->keyframes;
    uvs = entry->uvs;
    triangleCount = entry->triangleCount;

    if (triangleCount > 0) {
        vertices = std::make_unique<TriVertex[]>(static_cast<size_t>(triangleCount) * 3);
        FillTextureCoordinates();
        BuildVertices();
    }
}

CMeshAnimation::~CMeshAnimation() {
    StopSound();
}

// Needed once only, since later rebuilds write just x and y. The white put in here matches the
// initial value of color, which lets SetColor skip an equal colour.
void CMeshAnimation::FillTextureCoordinates() {
    const int count = triangleCount * 3;
    for (int i = 0; i < count; ++i) {
        const size_t corner = static_cast<size_t>(CornerOfVertex(i));
        const AnimationPoint uv = corner < uvs.size() ? uvs[corner] : AnimationPoint{};
        vertices[i].u = uv.x;
        vertices[i].v = uv.y;
        vertices[i].color = 0xFFFFFFFFu;
    }
}

void CMeshAnimation::PlayLoopSound() {
    loopSoundChannel = GetWorldHost().PlaySound(loopSound, false, 100, false);
}

void CMeshAnimation::Advance() {
    if (keyframes.empty()) return;
    if (frame == 0.0f && !loopSound.empty()) PlayLoopSound();
    previousFrame = frame;
    // At speed 1, 15 keyframes per second and a step of 0.01 s, the frame moves by 0.15.
    frame += speed * fps * static_cast<float>(direction) * gFrameTime;
    const float count = static_cast<float>(keyframes.size());
    if (looped) {
        Wrap();
    } else {
        // Crossing an end uses up one pass. With 10 keyframes and a play count of 2, the first
        // arrival at 10 leaves 1 and wraps; the second leaves 0 and the frame is held at 9.
        if ((direction > 0 && frame >= count) || (direction < 0 && frame < 0.0f)) --playCount;
        if (playCount > 0) {
            Wrap();
        } else if (direction > 0) {
            if (frame > count - 1.0f) frame = count - 1.0f;
        } else if (frame < 0.0f) {
            frame = 0.0f;
        }
    }
    BuildVertices();
}

void CMeshAnimation::Wrap() {
    const int count = static_cast<int>(keyframes.size());
    if (frame >= static_cast<float>(count)) {
        if (!loopSound.empty()) PlayLoopSound();
        // Forwards, playback resumes exactly at the loop frame and the overshoot is dropped. The
        // clamp keeps that frame inside the keyframes.
        loopFrame = std::clamp(loopFrame, 0, count - 1);
        firstPass = false;
        frame = static_cast<float>(loopFrame);
    }
    if (frame < 0.0f) {
        firstPass = false;
        // One remainder instead of adding the count again and again: a huge step cannot hang.
        frame = std::fmod(frame, static_cast<float>(count));
        // The remainder keeps the sign of the frame: with 10 keyframes, -23.5 becomes -3.5 and
        // then 6.5. The loop frame plays no part backwards.
        if (frame < 0.0f) frame += static_cast<float>(count);
    }
}

bool CMeshAnimation::IsFinished() const {
    if (keyframes.empty()) return true;
    if (looped) return false;
    // The exact comparison works because Advance, SetFrame and JumpToEnd assign this very value
    // when they hold the frame at the end.
    if (direction > 0) return frame == static_cast<float>(keyframes.size()) - 1.0f;
    return frame <= 0.0f;
}

int CMeshAnimation::WholeFrame() const {
    // The frame stays within the keyframes; the clamp only keeps a damaged value from indexing
    // past them.
    const int last = static_cast<int>(keyframes.size()) - 1;
    // Written as a negation so that NaN, which fails every comparison, also gives 0.
    if (!(frame >= 0.0f)) return 0;
    if (frame >= static_cast<float>(last)) return last;
    return static_cast<int>(frame);
}

CMeshAnimation::Blend CMeshAnimation::BlendAt(bool forwards) const {
    const int count = static_cast<int>(keyframes.size());
    const int a = WholeFrame();
    float t = frame - static_cast<float>(a);
    if (!std::isfinite(t)) t = 0.0f;
    // Forwards, frame a + t shows keyframe a - 1 moving toward keyframe a; backwards, keyframe
    // a + 1 moving toward it. Before the first wrap there is nothing on the far side of the ends.
    int b = forwards ? a - 1 : a + 1;
    if (b < 0 || b >= count) {
        if (firstPass) return {a, a, 0.0f};
        b = forwards ? count - 1 : 0;
    }
    // At frame 3.25, forwards gives keyframe 2 moved 0.25 of the way to 3; backwards gives
    // keyframe 4 moved 0.75 of the way to 3.
    return {b, a, forwards ? t : 1.0f - t};
}

CMeshAnimation::Blend CMeshAnimation::ValueBlend() const {
    return BlendAt(direction > 0);
}

// The mesh always blends the forward way, whatever the direction.
CMeshAnimation::Blend CMeshAnimation::MeshBlend() const {
    return BlendAt(true);
}

std::pair<float, float> CMeshAnimation::GetPosition() const {
    if (keyframes.empty()) return {0.0f, 0.0f};
    const Blend k = ValueBlend();
    const AnimationKeyframe &from = keyframes[k.from], &to = keyframes[k.to];
    return {from.x + (to.x - from.x) * k.t, from.y + (to.y - from.y) * k.t};
}

std::pair<float, float> CMeshAnimation::GetScale() const {
    if (keyframes.empty()) return {1.0f, 1.0f};
    const Blend k = ValueBlend();
    const AnimationKeyframe &from = keyframes[k.from], &to = keyframes[k.to];
    return {from.scaleX + (to.scaleX - from.scaleX) * k.t, from.scaleY + (to.scaleY - from.scaleY) * k.t};
}

float CMeshAnimation::GetAlpha() const {
    if (keyframes.empty()) return 1.0f;
    const Blend k = ValueBlend();
    return keyframes[k.from].alpha + (keyframes[k.to].alpha - keyframes[k.from].alpha) * k.t;
}

float CMeshAnimation::GetAngle() const {
    if (keyframes.empty()) return 0.0f;
    const Blend k = ValueBlend();
    const float from = keyframes[k.from].angle;
    // Plain subtraction would be wrong across the full turn: 350 and 10 degrees lie 20 apart, not
    // 340.
    return from + ShortestAngleDifference(from, keyframes[k.to].angle) * k.t;
}

// Corner is not checked here: each keyframe must hold three points per triangle. The test for no
// keyframes covers a mesh built without any, where the blend holds no valid index.
AnimationPoint CMeshAnimation::MeshPoint(const Blend& blend, int corner) const {
    if (keyframes.empty()) return {};
    const AnimationPoint from = keyframes[blend.from].points[corner], to = keyframes[blend.to].points[corner];
    return {from.x + (to.x - from.x) * blend.t, from.y + (to.y - from.y) * blend.t};
}

void CMeshAnimation::BuildVertices() {
    if (!vertices) return;
    const Blend blend = MeshBlend();
    // The camera scale is read at build time, so a later zoom shows at the next build. It scales
    // the mesh but not the anchor: a point at 0.5 with scale 2 and anchor 100 lands at 1024 + 100
    // = 1124.
    const float zoomX = kScreenWidth * gCameraScale.x, zoomY = kScreenHeight * gCameraScale.y;
    const float shiftX = anchorX + offsetX, shiftY = anchorY + offsetY;
    const int count = triangleCount * 3;
    for (int i = 0; i < count; ++i) {
        const AnimationPoint p = MeshPoint(blend, CornerOfVertex(i));
        vertices[i].x = p.x * zoomX + shiftX;
        vertices[i].y = p.y * zoomY + shiftY;
    }
}

void CMeshAnimation::BuildRotatedVertices(float centreX, float centreY, float angle) {
    if (!vertices) return;
    Transform turn;
    turn.RotateDeg(angle);
    const Matrix3& m = turn.GetMatrix();
    const Blend blend = MeshBlend();
    const int count = triangleCount * 3;
    for (int i = 0; i < count; ++i) {
        const AnimationPoint p = MeshPoint(blend, CornerOfVertex(i));
        float x, y;
        // The matrix turns about the origin, so the centre is subtracted before and added back
        // after. The result lasts until the next ordinary build, such as the one in Advance,
        // overwrites it.
        m.TransformPoint(p.x * kScreenWidth + anchorX - centreX, p.y * kScreenHeight + anchorY - centreY, x,
                         y);
        vertices[i].x = x + centreX;
        vertices[i].y = y + centreY;
    }
}

void CMeshAnimation::SetAnchor(float x, float y) {
    anchorX = x;
    anchorY = y;
    BuildVertices();
}

void CMeshAnimation::SetOffset(float x, float y) {
    offsetX = x;
    offsetY = y;
    BuildVertices();
}

void CMeshAnimation::SetColor(const Color& newColor) {
    if (newColor == color) return;
    color = newColor;
    if (!vertices) return;
    const uint32_t packed = color.ToPacked();
    const int count = triangleCount * 3;
    for (int i = 0; i < count; ++i)
        vertices[i].color = packed;
}

void CMeshAnimation::SetFrame(float f) {
    const float count = static_cast<float>(keyframes.size());
    // NaN and negative values go to 0. With 10 keyframes, 12 becomes 9, while 9.5 is kept.
    if (!(f >= 0.0f))
        frame = 0.0f;
    else if (f >= count)
        frame = count - 1.0f;
    else
        frame = f;
    previousFrame = frame;
    BuildVertices();
}

void CMeshAnimation::JumpToEnd() {
    // Moves the frame alone; the vertices and previousFrame keep their values until a later call
    // updates them.
    frame = static_cast<float>(keyframes.size()) - 1.0f;
}

void CMeshAnimation::SetLoopFrame(int n) {
    // The lower bound is applied last, so an animation without keyframes gets 0 rather than -1.
    loopFrame = std::max(0, std::min(n, static_cast<int>(keyframes.size()) - 1));
}

void CMeshAnimation::SetPlayCount(int count) {
    // Counts the passes left, which Advance takes down; it has no effect while looped.
    playCount = count;
}

void CMeshAnimation::SetSpeed(float s) {
    speed = s;
}

void CMeshAnimation::ReverseDirection() {
    direction = -direction;
}

void CMeshAnimation::StopSound() {
    // The initial -1 means that no sound has been started.
    if (loopSoundChannel == -1) return;
    // A sound that has ended gives its channel up: the channel may be free or hold another sound by
    // now, and neither is this animation's to stop.
    WorldHost& host = GetWorldHost();
    if (PathsEqual(host.GetSoundName(loopSoundChannel), loopSound)) host.StopSound(loopSoundChannel);
}

bool CMeshAnimation::IsStill() const {
    if (HasMesh()) return false;
    // Alpha is not compared, so keyframes that only fade still count as still, as does an empty
    // list.
    return std::all_of(keyframes.begin(), keyframes.end(), [](const AnimationKeyframe& k) {
        return k.x == 0.0f && k.y == 0.0f && k.scaleX == 1.0f && k.scaleY == 1.0f && k.angle == 0.0f;
    });
}

std::pair<float, float> CMeshAnimation::GetVertexPosition(int index) const {
    if (!vertices || index < 0 || index >= triangleCount * 3) return {0.0f, 0.0f};
    return {vertices[index].x, vertices[index].y};
}

const TriVertex (*CMeshAnimation::GetVertices() const)[3] {
    // Views the flat array as rows of three: vertex i is at row i / 3, column i % 3.
    return reinterpret_cast<const TriVertex(*)[3]>(vertices.get());
}

void CMeshAnimation::Draw(Graphics& graphics, GraphicsImage* image) const {
    if (!vertices) return;
    graphics.DrawTrianglesTex(image, GetVertices(), triangleCount);
}

} // namespace Ember
