#pragma once
// Keeps up to 256 sound samples (short effects) under ids 0 to 255, each a kit sound object,
// and plays them: at once, a number of update steps later, after another sample has ended, or
// not again before a number of steps has passed. Every kit call on a sample is made under the
// manager's own lock, always taken before the kit's sound lock.
#include "kit/KLock.h"
#include "media/MusicSoundBase.h"

#include <map>
#include <string>
#include <vector>

namespace Ember {

class SoundManager : public MusicSoundBase {
public:
    SoundManager();
    ~SoundManager() override;

    virtual void Update() override;
    virtual int LoadSample(const std::u16string& name, int volume);
    virtual bool LoadSampleToId(int id, const std::u16string& name, int volume);
    virtual void ReleaseAllSamples();
    virtual void ReleaseSample(int id);
    virtual void PlaySampleThrottled(int id, int minimumSteps);
    virtual void PlaySample(int id);
    virtual void PlaySampleDelayed(int id, int steps);
    virtual void SetSampleVolume(int id, int volume);
    virtual void AdjustSampleVolume(int id, int delta);
    virtual int GetSampleBaseVolume(int id);
    virtual int GetSampleVolume(int id);
    virtual void PlaySampleThen(int firstId, int secondId, int steps);
    virtual void StopSample(int id);
    virtual void StopAllSamples();
    virtual int GetFreeSampleId();
    virtual bool IsSampleIdFree(int id);
    virtual void PauseSample(int id, bool pause);
    virtual bool IsSamplePlaying(int id);
    virtual void SetSampleLooping(int id, float unused);
    virtual void RemoveLoopingSample(int id);
    virtual bool IsLoopingSample(int id);
    virtual void MuteLoopingSamples(bool mute);
    virtual void FadeOutLoopingSample(int id, float speed);

    std::string GetSampleName(int id);

    // Puts a loaded sample in the looping samples: Update restarts it whenever it has ended, and
    // it can be muted and faded out with the others. False for a bad or free id.
    bool AddLoopingSample(int id);

private:
    struct DelayedPlay {
        int id;
        int steps;
    };
    struct ChainedPlay {
        int firstId;
        int secondId;
        int steps;
        KSound* firstSound;
    };
    struct LoopingSample {
        KSound* sound;
        float fadeSpeed;
    };

    // True for a loaded id; otherwise logs the text that fits and gives false.
    bool CheckSample(int id, const char* invalidText, const char* freeText) const;
    // The checks of a play that comes due, then the play; the lock is held.
    void PlayDue(int id);
    void PlayAndRecord(int id);

    Slots mSamples;
    std::map<int, int> mLastPlays;
    std::vector<DelayedPlay> mDelayedPlays;
    std::vector<ChainedPlay> mChainedPlays;
    std::map<int, LoopingSample> mLoopingSamples;
    int mMuteCount = 0;
    int mStepCounter = 0;
    KLock mLock;
};

} // namespace Ember
