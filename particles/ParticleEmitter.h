#pragma once
// One emitter of the particle library: its template, where it stands, its modes and the particles
// it has made. Time runs in milliseconds in sub-steps of at most 1/30 s; emissions are counted
// from the time spent in the emission window, so that rate × time particles come out however the
// time is cut up. The same seed and the same calls give the same particles.
#include "particles/EmitterTemplate.h"
#include "particles/ParticleRandom.h"
#include "particles/Particles.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

namespace particles {

struct Particle {
    float x, y;      // pixels
    float vx, vy;    // pixels per second
    float angle;     // radians
    float spin;      // radians per second
    float age, life; // seconds
};

// Where an emitter's texture lies in its atlas, in the 0 to 1 coordinates of the atlas.
struct AtlasUv {
    float u0, v0, u1, v1;
};

// What drawing an emitter's particles needs besides the particles, gathered once per list so
// that each quad is made from values at hand.
struct QuadStyle {
    AtlasUv uv;
    float sizeStart;
    float sizeDelta;
    float colorStart[4]; // red, green, blue, alpha
    float colorDelta[4];
    bool turnWithMotion;
};

// The particle's square: size and colour taken at its age, turned by its angle (and, in
// direction mode 1, the way it moves), corners in cyclic order.
inline void MakeQuad(const Particle& p, const QuadStyle& style, ParticlesQuad& quad) {
    const float f = std::min(p.age / p.life, 1.0f);
    const float half = 0.5f * (style.sizeStart + style.sizeDelta * f);
    float turn = p.angle;
    if (style.turnWithMotion && (p.vx != 0 || p.vy != 0)) turn += std::atan2(p.vy, p.vx);
    const float hc = half * std::cos(turn);
    const float hs = half * std::sin(turn);
    const AtlasUv& uv = style.uv;
    quad.corners[0] = {p.x - hc + hs, p.y - hs - hc, uv.u0, uv.v0};
    quad.corners[1] = {p.x + hc + hs, p.y + hs - hc, uv.u1, uv.v0};
    quad.corners[2] = {p.x + hc - hs, p.y + hs + hc, uv.u1, uv.v1};
    quad.corners[3] = {p.x - hc - hs, p.y - hs + hc, uv.u0, uv.v1};
    uint32_t channel[4];
    for (int i = 0; i < 4; ++i)
        channel[i] = static_cast<uint32_t>(style.colorStart[i] + style.colorDelta[i] * f + 0.5f);
    quad.color = channel[3] << 24 | channel[0] << 16 | channel[1] << 8 | channel[2];
}

class ParticleEmitter {
public:
    static constexpr double kUpdateTimeMs = 1000.0 / 30.0;
    static constexpr double kMaxSubStepMs = 1000.0 / 30.0;
    // One update covers at most this much time, so that no call runs away with the clock.
    static constexpr double kMaxUpdateMs = 10000.0;

    // What a restart sets back and what a kept start holds.
    struct Run {
        double time = 0; // ms since the start
        double cycleStart = 0;
        int64_t emittedInCycle = 0;
        bool started = false; // the delay is over
        bool emissionOver = false;
        bool finished = false;
        ParticleRandom random;
        std::vector<Particle> particles;
    };

    ParticleEmitter(std::shared_ptr<const EmitterTemplate> t, int key, int texture);

    const EmitterTemplate& Template() const { return *mTemplate; }
    int Key() const { return mKey; }
    int Texture() const { return mTexture; }

    float X() const { return mX; }
    float Y() const { return mY; }
    void SetPosition(float x, float y);

    int LoopMode() const { return mLoopMode; }
    void SetLoopMode(int mode);
    int PositionMode() const { return mPositionMode; }
    void SetPositionMode(int mode);
    int DirectionMode() const { return mDirectionMode; }
    void SetDirectionMode(int mode);
    bool Interpolation() const { return mInterpolation; }
    void SetInterpolation(bool on) { mInterpolation = on; }
    bool Interrupt() const { return mInterrupt; }
    void SetInterrupt(bool on) { mInterrupt = on; }

    // Back to the start, prewarm included; position, modes and the interrupt flag stay.
    void Restart();
    // False once the emitter has finished.
    bool Update(double ms);
    void Stop();
    bool InInterval() const;

    const Run& GetRun() const { return mRun; }
    // Takes a run kept when the emitter stood at (fromX, fromY); its particles move along to
    // where this emitter stands.
    void SetRun(const Run& run, float fromX, float fromY);

    const std::vector<Particle>& Particles() const { return mRun.particles; }
    QuadStyle Style(const AtlasUv& uv) const;

private:
    void Advance(double ms);
    void Step(double ms);
    void Integrate(float dt);
    void EmitDue();
    void Emit(int64_t count);
    void CheckEnd();
    void MoveParticles(float dx, float dy);

    std::shared_ptr<const EmitterTemplate> mTemplate;
    int mKey;
    int mTexture;
    float mX;
    float mY;
    int mLoopMode = 0;
    int mPositionMode;
    int mDirectionMode;
    bool mInterpolation = false;
    bool mInterrupt = false;
    Run mRun;
};

} // namespace particles
