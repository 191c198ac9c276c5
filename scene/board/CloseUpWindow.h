#pragma once
// What a board needs of an open close-up of any kind (the close-up view, the chest, the round
// table) to close it on a click outside it: whether it already closes, whether it has finished
// opening, and the close itself. The close-ups implement it; the scene layer knows none of them.
namespace Ember {

class CloseUpWindow {
public:
    virtual ~CloseUpWindow() = default;

    virtual bool IsClosing() const = 0;
    virtual bool IsFullyOpen() const = 0;
    // Starts closing after `delaySeconds` (0: now); a close-up without delayed closes closes now.
    virtual void Close(float delaySeconds) = 0;
};

} // namespace Ember
