/*
 * Runs one emitter's particles through time. Update limits the time it is given, Advance cuts it
 * into equal sub-steps, and each Step moves the particles, emits the new ones and checks for the
 * end. All that changes with time sits in mRun, which Restart resets and SetRun replaces as a
 * whole. The template is shared and read only, while position and modes belong to the emitter and
 * outlast a restart.
 */
#include "particles/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

namespace particles {

namespace {
constexpr float kRadiansPerDegree = 3.14159265358979f / 180.0f;
constexpr float kTwoPi = 6.28318530717959f;
} // namespace

ParticleEmitter::ParticleEmitter(std::shared_ptr<const EmitterTemplate> t, int key, int texture)
    : mTemplate(std::move(t)), mKey(key), mTexture(texture), mX(mTemplate->x), mY(mTemplate->y),
      mPositionMode(mTemplate->positionMode), mDirectionMode(mTemplate->directionMode) {
    Restart();
}

void ParticleEmitter::SetPosition(float x, float y) {
    if (!std::isfinite(x) || !std::isfinite(y)) return;
    if (mPositionMode == 1) MoveParticles(x - mX, y - mY);
    mX = x;
    mY = y;
}

void ParticleEmitter::SetLoopMode(int mode) {
    if (mode >= 0 && mode <= 2) mLoopMode = mode;
}

void ParticleEmitter::SetPositionMode(int mode) {
    if (mode == 0 || mode == 1) mPositionMode = mode;
}

void ParticleEmitter::SetDirectionMode(int mode) {
    if (mode == 0 || mode == 1) mDirectionMode = mode;
}

void ParticleEmitter::Restart() {
    // The flag is lowered for the restart, since EmitDue emits nothing while it is up and the
    // prewarm would end the run at once in CheckEnd.
    const bool interrupt = mInterrupt;
    mInterrupt = false;
    mRun.time = 0;
    mRun.cycleStart = 0;
    mRun.emittedInCycle = 0;
    mRun.started = false;
    mRun.emissionOver = false;
    mRun.finished = false;
    mRun.random.Seed(mTemplate->seed);
    mRun.particles.clear();
    EmitDue();
    if (mTemplate->prewarm > 0) Advance(mTemplate->prewarm * 1000.0);
    mInterrupt = interrupt;
}

bool ParticleEmitter::Update(double ms) {
    if (mRun.finished) return false;
    // Written this way round so that NaN counts as 0 as well as a negative time.
    if (!(ms >= 0)) ms = 0;
    Advance(std::min(ms, kMaxUpdateMs));
    return !mRun.finished;
}

void ParticleEmitter::Advance(double ms) {
    // 50 ms become two steps of 25 ms. A time of 0 still makes one step, so that emission and the
    // end are checked.
    const int steps = std::max(1, static_cast<int>(std::ceil(ms / kMaxSubStepMs)));
    const double step = ms / steps;
    for (int i = 0; i < steps && !mRun.finished; ++i)
        Step(step);
}

void ParticleEmitter::Step(double ms) {
    // Moving comes before emitting, so a new particle is first seen at its spawn point with age 0.
    Integrate(static_cast<float>(ms / 1000.0));
    mRun.time += ms;
    EmitDue();
    CheckEnd();
}

void ParticleEmitter::Integrate(float dt) {
    const float gravity = mTemplate->gravity * dt;
    const float damp = mTemplate->drag > 0 ? std::exp(-mTemplate->drag * dt) : 1.0f;
    std::vector<Particle>& ps = mRun.particles;
    size_t i = 0;
    while (i < ps.size()) {
        Particle& p = ps[i];
        p.age += dt;
        if (p.age >= p.life) {
            // The last particle fills the gap, so i stays put to let that one be aged too; the
            // order of particles is not kept.
            p = ps.back();
            ps.pop_back();
            continue;
        }
        p.vy += gravity;
        p.vx *= damp;
        p.vy *= damp;
        p.x += p.vx * dt;
        p.y += p.vy * dt;
        p.angle += p.spin * dt;
        ++i;
    }
}

// Emits what the time spent in the current emission window has made due, cycle after cycle.
void ParticleEmitter::EmitDue() {
    if (mInterrupt || mRun.emissionOver) return;
    const EmitterTemplate& t = *mTemplate;
    const double delayMs = t.delay * 1000.0;
    const double windowMs = t.duration * 1000.0;
    for (;;) {
        if (!mRun.started) {
            if (mRun.time < delayMs) return;
            mRun.started = true;
            // The cycle starts when the delay ended, not at the current time, so a sub-step that
            // runs past the delay loses no emission.
            mRun.cycleStart = delayMs;
            mRun.emittedInCycle = 0;
            Emit(t.burst);
        }
        const double windowEnd = mRun.cycleStart + windowMs;
        // At rate 10, 250 ms into the window 2 particles are due and at 300 ms 3, so one more is
        // emitted then.
        const double inWindow = std::min(mRun.time, windowEnd) - mRun.cycleStart;
        // The small allowance keeps a count that is whole on paper from falling just short.
        const auto due = static_cast<int64_t>(std::floor(t.rate * inWindow / 1000.0 + 1e-9));
        if (due > mRun.emittedInCycle) {
            Emit(due - mRun.emittedInCycle);
            mRun.emittedInCycle = due;
        }
        if (mRun.time < windowEnd) return;
        if (mLoopMode != 1) {
            mRun.emissionOver = true;
            return;
        }
        // The loop goes on with the time left over from the old cycle. It ends only because each
        // window has a length above zero.
        mRun.cycleStart = windowEnd;
        mRun.emittedInCycle = 0;
        Emit(t.burst);
    }
}

void ParticleEmitter::Emit(int64_t count) {
    const EmitterTemplate& t = *mTemplate;
    std::vector<Particle>& ps = mRun.particles;
    const auto room = static_cast<int64_t>(t.maxParticles) - static_cast<int64_t>(ps.size());
    // Particles beyond the limit are dropped for good, as EmitDue counts them as emitted. A
    // negative room emits nothing.
    count = std::min(count, room);
    // The order of the draws below decides what a seed produces; moving or adding one changes
    // every later particle.
    ParticleRandom& random = mRun.random;
    for (int64_t i = 0; i < count; ++i) {
        Particle p;
        const float r = t.spawnRadius * std::sqrt(random.Unit());
        const float around = kTwoPi * random.Unit();
        p.x = mX + r * std::cos(around);
        p.y = mY + r * std::sin(around);
        const float direction = random.Between(t.angleMin, t.angleMax) * kRadiansPerDegree;
        const float speed = random.Between(t.speedMin, t.speedMax);
        p.vx = speed * std::cos(direction);
        p.vy = -speed * std::sin(direction); // 90 degrees is up the screen
        p.life = random.Between(t.lifeMin, t.lifeMax);
        p.spin = random.Between(t.spinMin, t.spinMax) * kRadiansPerDegree;
        p.angle = 0;
        p.age = 0;
        ps.push_back(p);
    }
}

void ParticleEmitter::CheckEnd() {
    if (!mRun.particles.empty()) return;
    // Loop mode 2 keeps the emitter unfinished after its last particle; an interrupt ends it in
    // any mode.
    if (mInterrupt || (mRun.emissionOver && mLoopMode != 2)) mRun.finished = true;
}

void ParticleEmitter::Stop() {
    mRun.particles.clear();
    mRun.finished = true;
}

bool ParticleEmitter::InInterval() const {
    return mRun.started && !mRun.finished && !(mRun.emissionOver && mRun.particles.empty());
}

void ParticleEmitter::SetRun(const Run& run, float fromX, float fromY) {
    mRun = run;
    // A run kept at x = 100 and taken by an emitter at x = 130 has its particles moved 30 to the
    // right.
    MoveParticles(mX - fromX, mY - fromY);
}

void ParticleEmitter::MoveParticles(float dx, float dy) {
    for (Particle& p : mRun.particles) {
        p.x += dx;
        p.y += dy;
    }
}

QuadStyle ParticleEmitter::Style(const AtlasUv& uv) const {
    const EmitterTemplate& t = *mTemplate;
    QuadStyle style;
    style.uv = uv;
    style.sizeStart = t.sizeStart;
    style.sizeDelta = t.sizeEnd - t.sizeStart;
    for (int i = 0; i < 4; ++i) {
        style.colorStart[i] = t.startColor[i];
        style.colorDelta[i] = t.endColor[i] - t.startColor[i];
    }
    style.turnWithMotion = mDirectionMode == 1;
    return style;
}

} // namespace particles
