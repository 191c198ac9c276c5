#pragma once
// A picture of a dialog rendered into an image of the dialog's size, so that the whole dialog
// can grow out of its centre and shrink back while it fades.
#include <memory>

namespace Ember {

class EmberImage;
class Graphics;

class DialogSnapshot {
public:
    DialogSnapshot();
    ~DialogSnapshot();

    // Drops the old picture and makes an empty one of that size; nothing for an empty size.
    void Remake(int width, int height);
    // Clears the picture; the Graphics that draws into it at translation (0, 0), null when there
    // is no picture.
    Graphics* Begin();
    // Ends drawing into the picture.
    void End();
    // Draws the picture scaled by `scale` about the centre of a dialog of the picture's size, in
    // white at `alpha` (0..255).
    void DrawScaled(Graphics& g, float scale, int alpha);
    // Draws the picture as far grown and faded in as `fadeTime` of `fadeLength` says, or as far
    // shrunk and faded out while closing.
    void DrawFading(Graphics& g, float fadeTime, float fadeLength, bool closing);

    EmberImage* GetImage() const { return mImage.get(); }

private:
    std::unique_ptr<EmberImage> mImage;
    std::unique_ptr<Graphics> mGraphics;
};

} // namespace Ember
