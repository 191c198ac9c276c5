#pragma once
// One sound of a board's place: an ambient loop, a one-shot sound that comes back after random
// pauses, or a sound that starts a moment after the board opens. The board owns its entries and
// updates them every step; deleting an entry does not stop its channel (the level change stops
// the sounds first).
#include <string>

namespace Ember {

class CXmlNode;

class CLevelSound {
public:
    CLevelSound();
    virtual ~CLevelSound();
    CLevelSound(const CLevelSound&) = delete;
    CLevelSound& operator=(const CLevelSound&) = delete;

    // Reads one entry of a level's sounds file and starts it when it is due at once.
    void LoadFromXml(const CXmlNode& element);
    // One update step of 0.01 s.
    virtual void Update();
    void Play();
    // Stops the entry's channel while that channel still holds the entry's sound.
    void Stop();
    // It loops on a channel that still holds its sound, or it waits for its delay to start.
    bool IsPlayingOrDue() const;
    // The playing volume, 0 to 100: the entry's share of the ambient volume.
    int GetPlayVolume() const;

    std::string path;
    bool looped = false;
    float volume = 1.0f;
    float waited = 0.0f;
    float minimumWait = 12.0f;
    float maximumWait = 15.0f;
    float nextWait = 13.0f;
    bool playOnStart = false;
    float startDelay = 0.0f;
    // The channel last given by the shell for this entry; -1 when none.
    int channel = -1;
    // Stop has run since the entry last started its sound.
    bool stopped = false;

private:
    // Plays the entry's sound now; the channel the shell gives, -1 when the entry has no sound.
    int StartSound(bool loop) const;
    // The pause before the next play of a random one-shot entry.
    void DrawNextWait();
};

} // namespace Ember
