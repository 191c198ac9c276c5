#pragma once
// A stand-in for the kit's sound object that records what the managers ask of it, loads only the
// names a test lists, and plays or stops when the test says so. A scope installs it as the kit's
// sound factory together with a log capture.
#include "kit/KSound.h"
#include "media/MusicSoundBase.h"
#include "tests/support/TestSupport.h"

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace testsupport {

class RecordingSound;

struct RecordingKit {
    std::set<std::string> files;
    // Every call, as "op args" lines.
    std::vector<std::string> calls;
    std::vector<RecordingSound*> live;
    int created = 0;

    RecordingSound* newest() const { return live.empty() ? nullptr : live.back(); }
    size_t count(const std::string& call) const {
        return size_t(std::count(calls.begin(), calls.end(), call));
    }
};

class RecordingSound : public KSound {
public:
    explicit RecordingSound(RecordingKit& kit) : KSound(Standalone{}), mKit(kit) {
        ++kit.created;
        kit.live.push_back(this);
    }
    ~RecordingSound() override {
        mKit.calls.push_back("delete");
        mKit.live.erase(std::find(mKit.live.begin(), mKit.live.end(), this));
    }

    bool loadSample(const char* path, int volume, bool loop, int instances) override {
        mKit.calls.push_back("loadSample " + std::string(path) + " " + std::to_string(volume) + " " +
                             std::to_string(loop) + " " + std::to_string(instances));
        return load(path);
    }
    bool loadStream(const char* path) override {
        mKit.calls.push_back("loadStream " + std::string(path));
        return load(path);
    }
    void freeSound() override { mKit.calls.push_back("free"); }
    void setVolume(int v) override {
        volume = v;
        ++volumeCalls;
        mKit.calls.push_back("setVolume " + std::to_string(v));
    }
    void setLoop(bool on) override {
        loop = on;
        mKit.calls.push_back("setLoop " + std::to_string(on));
    }
    void playSample() override {
        playing = true;
        ++plays;
        mKit.calls.push_back("playSample");
    }
    void stopSample() override {
        playing = false;
        mKit.calls.push_back("stopSample");
    }
    void pauseSample(bool p) override { mKit.calls.push_back("pauseSample " + std::to_string(p)); }
    void playStream(bool l) override {
        playing = true;
        ++plays;
        mKit.calls.push_back("playStream " + std::to_string(l));
    }
    void stopStream() override {
        playing = false;
        mKit.calls.push_back("stopStream");
    }
    void pauseStream(bool p) override { mKit.calls.push_back("pauseStream " + std::to_string(p)); }
    bool isPlaying() override { return playing; }

    std::string loadedAs;
    bool playing = false;
    bool loop = false;
    int volume = -1;
    int volumeCalls = 0;
    int plays = 0;

private:
    bool load(const char* path) {
        // The real kit refuses loads while suspended; the managers resume it around a load.
        if (KSound::isSuspended() || !mKit.files.count(path)) return false;
        loadedAs = path;
        return true;
    }

    RecordingKit& mKit;
};

// Installs the recording kit and a log capture; restores the real kit, the focus and the
// volumes after.
class RecordingKitScope {
public:
    RecordingKitScope() {
        mOldFactory = KSound::setFactoryForTesting([this] { return std::make_unique<RecordingSound>(kit); });
        Ember::MusicSoundBase::SetAppHooks({});
        KSound::resumeAll();
    }
    ~RecordingKitScope() {
        KSound::setFactoryForTesting(mOldFactory);
        Ember::MusicSoundBase::SetAppHooks({});
        KSound::resumeAll();
    }

    RecordingKit kit;
    LogCapture log;

private:
    KSound::Factory mOldFactory;
};

} // namespace testsupport
