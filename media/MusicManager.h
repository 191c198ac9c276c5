#pragma once
// Keeps up to 256 music streams (Ogg Vorbis played by the kit from disk or archive) under ids 0
// to 255 and fades them in and out over update steps. Ids can be reserved so that the free-id
// search never hands them out. Every kit call on a stream is made under the manager's own
// re-entrant lock, always taken before the kit's sound lock.
#include "kit/KLock.h"
#include "media/MusicSoundBase.h"

#include <map>
#include <set>
#include <string>

namespace Ember {

class MusicManager : public MusicSoundBase {
public:
    MusicManager();
    ~MusicManager() override;

    virtual void Update() override;
    virtual void SetStreamVolume(int id, int volume);
    virtual void AdjustStreamVolume(int id, int delta);
    virtual int GetStreamVolume(int id);
    virtual void StopStream(int id);
    virtual void PauseStream(int id, bool pause);
    virtual bool IsStreamPlaying(int id);
    virtual void FadeOutStream(int id, float speed);
    virtual void FadeInStream(int id, int unused, double speed, bool noLoop);
    virtual void FadeOutAllStreams(double speed);
    virtual int GetFreeStreamId();
    virtual KSound* GetStream(int id);
    virtual void ReserveStreamId(int id);
    virtual void UnreserveStreamId(int id);

    bool LoadStreamToId(int id, const std::u16string& name);
    int LoadStream(const std::u16string& name, bool forceNew);
    void ReleaseStream(int id);
    void ReleaseAllStreams();
    void StartStream(int id, bool loop, float speed);
    void PlayStream(int id);

private:
    struct Fade {
        KSound* stream;
        float speed;
    };

    // True for a loaded id; otherwise logs the text that fits and gives false.
    bool CheckStream(int id, const char* freeText) const;

    Slots mStreams;
    std::map<int, Fade> mFades;
    std::set<int> mReservedIds;
    KLock mLock;
};

} // namespace Ember
