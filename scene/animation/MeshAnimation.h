#pragma once
// A key-framed 2D animation read from an ".anm" file of the game's data. Each keyframe gives a
// position offset, a scale, an angle and an alpha for the thing it animates, and may give the
// corners of a textured triangle mesh; the animation plays through its keyframes at its own
// keyframes per second, one update step (0.01 s) at a time, forwards or backwards, looped or a
// set number of passes. Scene objects move, scale, turn and fade their image by it or draw their
// image as the deformed mesh; boards move their camera by it; minigames turn its mesh about a
// point. The file's data is loaded once per process through CAnimationCache.
//
// An animation whose file is missing or gives no keyframes is empty: neutral values, Advance does
// nothing, and it counts as finished at once.
#include "framework/Color.h"
#include "framework/Graphics.h"
#include "scene/animation/AnimationData.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Ember {

class GraphicsImage;

class CMeshAnimation {
public:
    explicit CMeshAnimation(const std::string& path);
    ~CMeshAnimation();
    CMeshAnimation(const CMeshAnimation&) = delete;
    CMeshAnimation& operator=(const CMeshAnimation&) = delete;

    // One update step of playback.
    void Advance();
    // Not looped and at its end (frame K - 1 forwards, 0 or less backwards); always for an
    // animation without keyframes.
    bool IsFinished() const;

    // Interpolated keyframe values: position in screen fractions, scale, alpha factor, degrees.
    std::pair<float, float> GetPosition() const;
    std::pair<float, float> GetScale() const;
    float GetAlpha() const;
    float GetAngle() const;

    // The screen position the mesh is built at, and an extra offset added to it.
    void SetAnchor(float x, float y);
    void SetOffset(float x, float y);
    // The colour written into every vertex.
    void SetColor(const Color& color);

    void SetFrame(float frame);
    void JumpToEnd();
    void SetLoopFrame(int frame);
    void SetPlayCount(int count);
    void SetSpeed(float speed);
    void ReverseDirection();
    int GetDirection() const { return direction; }
    void SetLooped(bool on) { looped = on; }
    bool IsLooped() const { return looped; }
    void SetRemoveWhenDone(bool on) { removeWhenDone = on; }
    bool RemovesWhenDone() const { return removeWhenDone; }

    float GetFrame() const { return frame; }
    float GetPreviousFrame() const { return previousFrame; }
    int GetFrameCount() const { return static_cast<int>(keyframes.size()); }
    float GetFps() const { return fps; }
    bool HasMesh() const { return vertices != nullptr; }
    int GetTriangleCount() const { return triangleCount; }
    std::string GetPath() const { return path; }
    std::string GetName() const { return title; }

    void StopSound();
    // No mesh, and every keyframe at position (0, 0), scale (1, 1) and angle 0.
    bool IsStill() const;

    // Position of built vertex i; (0, 0) outside 0 .. 3 × triangles - 1.
    std::pair<float, float> GetVertexPosition(int index) const;
    // Rebuilds the vertices turned by the angle (degrees) about a screen point, without the
    // camera zoom and the extra offset.
    void BuildRotatedVertices(float centreX, float centreY, float angle);

    // The built vertices, three per triangle; null without a mesh.
    const TriVertex (*GetVertices() const)[3];
    // Draws the image as the current mesh (nothing without a mesh).
    void Draw(Graphics& graphics, GraphicsImage* image) const;

private:
    // Which keyframes the current frame lies between: the value shown is that of `from` moved
    // toward `to` by `t`; `from` == `to` shows one keyframe unchanged.
    struct Blend {
        int from = 0;
        int to = 0;
        float t = 0.0f;
    };
    Blend BlendAt(bool forwards) const;
    Blend ValueBlend() const;
    Blend MeshBlend() const;
    int WholeFrame() const;
    AnimationPoint MeshPoint(const Blend& blend, int corner) const;
    void Wrap();
    void PlayLoopSound();
    void FillTextureCoordinates();
    void BuildVertices();

    std::unique_ptr<TriVertex[]> vertices;
    std::string path;
    std::string title;
    float frame = 0.0f;
    float previousFrame = 0.0f;
    int loopFrame = 0;
    float fps = 15.0f;
    float speed = 1.0f;
    int direction = 1;
    int playCount = 1;
    std::vector<AnimationKeyframe> keyframes;
    std::vector<AnimationPoint> uvs;
    int triangleCount = 0;
    Color color{255, 255, 255, 255};
    bool firstPass = true;
    bool looped = true;
    bool removeWhenDone = false;
    float anchorX = 0.0f, anchorY = 0.0f;
    float offsetX = 0.0f, offsetY = 0.0f;
    std::string loopSound;
    int loopSoundChannel = -1;
};

} // namespace Ember
