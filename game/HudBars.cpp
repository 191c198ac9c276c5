#include "game/HudBars.h"

#include "framework/Graphics.h"
#include "game/WorldHost.h"
#include "media/EmberImage.h"

namespace Ember {

namespace {

struct BarImages {
    EmberImage* left = nullptr;
    EmberImage* middle = nullptr;
    EmberImage* right = nullptr;
};

BarImages gTextBack;
bool gTextBackLoaded = false;

const BarImages& TextBackImages() {
    if (!gTextBackLoaded) {
        WorldHost& host = GetWorldHost();
        gTextBack.left = host.GetImage("images/interface/hud/text_back_left", true, false);
        gTextBack.middle = host.GetImage("images/interface/hud/text_back_middle", true, false);
        gTextBack.right = host.GetImage("images/interface/hud/text_back_right", true, false);
        gTextBackLoaded = true;
    }
    return gTextBack;
}

int WidthOf(const EmberImage* image) {
    return image != nullptr ? image->GetWidth() : 0;
}

} // namespace

int DrawTextBack(Graphics& g, float x, float y, float width, bool measureOnly) {
    const BarImages& images = TextBackImages();
    const int left = WidthOf(images.left);
    const int middle = WidthOf(images.middle);
    const int right = WidthOf(images.right);
    const int pieces =
        middle > 0 ? static_cast<int>(width - static_cast<float>(left) - static_cast<float>(right)) / middle
                   : 0;
    if (!measureOnly) {
        const int top = static_cast<int>(y);
        // The middle run starts one pixel inside the left end, so no seam shows between them.
        int at = static_cast<int>(x);
        g.SetImageFiltering(false);
        if (images.left != nullptr) g.DrawImage(images.left, at, top);
        at += left - 1;
        for (int k = 0; k < pieces; ++k, at += middle)
            if (images.middle != nullptr) g.DrawImage(images.middle, at, top);
        if (images.right != nullptr) g.DrawImage(images.right, at, top);
    }
    return left + pieces * middle + right;
}

void ForgetHudBarImages() {
    gTextBack = BarImages{};
    gTextBackLoaded = false;
}

} // namespace Ember
