#pragma once
// Fixtures of the mesh-animation tests: a data root and a per-user cache folder of their own, an
// empty process-wide animation cache, animation texts built from keyframe rows, and a world host
// that records the sounds it is asked to play and stop.
#include "game/WorldHost.h"
#include "kit/KFile.h"
#include "scene/animation/AnimationCache.h"
#include "scene/board/SceneGlobals.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace animtest {

class AnimationFixture : public ::testing::Test {
protected:
    void SetUp() override {
        kit::SetDataRoot(dir.file("root"));
        Ember::CAnimationCache::DestroyInstance();
        Ember::gCameraScale = {1.0f, 1.0f};
    }
    void TearDown() override {
        Ember::CAnimationCache::DestroyInstance();
        kit::SetDataRoot("");
        Ember::gCameraScale = {1.0f, 1.0f};
    }
    // Writes a file below the data root and returns its data path.
    std::string Data(const std::string& path, const std::string& bytes) {
        dir.write("root/" + path, bytes);
        return path;
    }
    std::string CacheFolder() const { return dir.file("cache/Morvale/Kaldoran/anim/"); }

    testsupport::TempDir dir;
    testsupport::ScopedEnv cacheHome{"XDG_CACHE_HOME", dir.file("cache")};
    testsupport::LogCapture log;
};

// "last index, fps, one row per keyframe" and, with triangles, the mesh part.
inline std::string AnimText(float fps, const std::vector<std::string>& rows, int triangles = 0,
                            const std::vector<std::string>& uvRows = {},
                            const std::vector<std::string>& cornerRows = {}) {
    std::string t = std::to_string(static_cast<int>(rows.size()) - 1) + "\n" + std::to_string(fps) + "\n";
    for (const std::string& r : rows)
        t += r + "\n";
    if (triangles > 0) {
        t += std::to_string(triangles) + "\n";
        for (const std::string& r : uvRows)
            t += r + "\n";
        for (const std::string& r : cornerRows)
            t += r + "\n";
    }
    return t;
}

class RecordingHost : public Ember::WorldHost {
public:
    RecordingHost() { mOld = Ember::SetWorldHost(this); }
    ~RecordingHost() override { Ember::SetWorldHost(mOld); }
    int PlaySound(const std::string& path, bool looped, int volume, bool secondCopy) override {
        calls.push_back("play " + path + (looped ? " looped " : " once ") + std::to_string(volume));
        channelSound = path;
        return 7;
    }
    void StopSound(int channel) override { calls.push_back("stop " + std::to_string(channel)); }
    std::string GetSoundName(int channel) override { return channel == 7 ? channelSound : std::string(); }
    std::vector<std::string> calls;
    // What channel 7 holds: the last sound played, until a test gives the channel to another.
    std::string channelSound;

private:
    Ember::WorldHost* mOld;
};

} // namespace animtest
