/*
 * Draws horizontal bars of varying width from a left end, a repeated middle piece and a right end,
 * and captions that sit on such a bar. Two image sets are fetched through the world host on first
 * use and kept in file-level variables until ForgetHudBarImages; DrawThreePartBar takes its images
 * from the caller instead. Widths are met with whole middle pieces, so a bar may come out narrower
 * than asked, and DrawTextBack returns the width it reached.
 */
#include "game/HudBars.h"

#include "framework/Graphics.h"
#include "game/FontDrawing.h"
#include "game/GameUtil.h"
#include "game/WorldHost.h"
#include "media/EmberImage.h"

#include <string>

namespace Ember {

namespace {

struct BarImages {
    EmberImage* left = nullptr;
    EmberImage* middle = nullptr;
    EmberImage* right = nullptr;
};

struct LoadedBar {
    BarImages images;
    // Kept apart from the pointers because a null image is allowed; the flag stops a new lookup on
    // each draw even when a piece is null.
    bool loaded = false;
};

LoadedBar gTextBack;
LoadedBar gLine;

const BarImages& BarOf(LoadedBar& bar, const char* prefix) {
    if (!bar.loaded) {
        WorldHost& host = GetWorldHost();
        const std::string base = prefix;
        bar.images.left = host.GetImage(base + "_left", true, false);
        bar.images.middle = host.GetImage(base + "_middle", true, false);
        bar.images.right = host.GetImage(base + "_right", true, false);
        bar.loaded = true;
    }
    return bar.images;
}

const BarImages& TextBackImages() {
    return BarOf(gTextBack, "images/interface/hud/text_back");
}

int WidthOf(const EmberImage* image) {
    return image != nullptr ? image->GetWidth() : 0;
}

void DrawPieces(Graphics& g, float x, float y, float width, const BarImages& images) {
    const int left = WidthOf(images.left);
    const int middle = WidthOf(images.middle);
    const int right = WidthOf(images.right);
    // With ends of 20 and a middle of 30, a width of 200 leaves 160 and gives 5 whole pieces; the
    // 10 left over are dropped and the bar is 190 wide. A middle of 0 gives no pieces, which
    // avoids a division by zero.
    const int pieces = middle > 0
                           ? TruncateToPixel((width - static_cast<float>(left) - static_cast<float>(right)) /
                                             static_cast<float>(middle))
                           : 0;
    const int top = TruncateToPixel(y);
    int at = TruncateToPixel(x);
    if (images.left != nullptr) g.DrawImage(images.left, at, top);
    at += left;
    // Pieces past the clip's right edge never show, so a wild width stops there rather than
    // drawing millions of them.
    const Rect& clip = g.GetClipRect();
    // The clip is in untranslated coordinates and `at` is not, so the translation is taken off. If
    // the loop stops early, `at` is at or past the edge and the right end is out of sight as well.
    const float clipRight = static_cast<float>(clip.x + clip.width) - g.GetTranslateX();
    for (int k = 0; k < pieces && static_cast<float>(at) < clipRight; ++k, at += middle)
        if (images.middle != nullptr) g.DrawImage(images.middle, at, top);
    if (images.right != nullptr) g.DrawImage(images.right, at, top);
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

int DrawCaption(Graphics& g, Font* font, float x, float y, const std::u16string& text, int alpha,
                int previousBackWidth) {
    const Color colour{255, 255, 255, alpha};
    g.SetDrawMode(DRAWMODE_NORMAL);
    g.SetColorizeImages(true);
    g.SetColor(colour);
    const int width = font != nullptr ? font->StringWidth(text) : 0;
    // The back's width is known only after this call, so it is centred by the width the caller
    // passes from an earlier one; 0 puts its left edge at x. The text is centred by its own width.
    const int backWidth =
        DrawTextBack(g, static_cast<float>(static_cast<int>(x - static_cast<float>(previousBackWidth / 2))),
                     static_cast<float>(static_cast<int>(y)), static_cast<float>(width + 50), false);
    g.SetColorizeImages(false);
    g.SetColor(colour);
    DrawFontString(g, font, static_cast<int>(x - static_cast<float>(width) * 0.5f), static_cast<int>(y + 22.0f),
                   text);
    return backWidth;
}

void DrawThreePartBar(Graphics& g, float x, float y, float width, EmberImage* left, EmberImage* middle,
                      EmberImage* right) {
    g.SetImageFiltering(false);
    g.SetDrawMode(0);
    g.SetColorizeImages(false);
    DrawPieces(g, x, y, width, BarImages{left, middle, right});
}

void DrawHudLine(Graphics& g, float x, float y, float width) {
    // Unlike DrawThreePartBar, this sets no drawing state, so filtering, draw mode and colorizing
    // stay as the caller left them.
    DrawPieces(g, x, y, width, BarOf(gLine, "images/interface/hud/line"));
}

void ForgetHudBarImages() {
    // Drops the pointers without freeing the images; the next draw fetches them again. This has to
    // run whenever those images are freed, as the cache does not check its pointers.
    gTextBack = LoadedBar{};
    gLine = LoadedBar{};
}

} // namespace Ember
