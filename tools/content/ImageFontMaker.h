#pragma once
// Cuts a layered image font from a TrueType face: every printable ASCII character is rendered,
// packed into one glyph image and described in a font descriptor (the text format the game's
// image fonts read), with widths, offsets and kerning pairs. Optional layers: a drop shadow and
// an outline, each drawn under the main glyphs.
#include "tools/content/Canvas.h"

#include <memory>
#include <string>
#include <vector>

namespace contentgen {

struct ImageFontStyle {
    std::string descriptor; // "fonts/userListFont.txt"
    std::string image;      // the glyph image beside it, "userlistfont.png"
    std::string purpose;    // one line for the descriptor's heading
    std::vector<std::string> faces;
    int pixelSize = 16;
    uint32_t topColor = Rgb(255, 255, 255); // glyph colour at the top of the line
    uint32_t bottomColor = Rgb(255, 255, 255);
    int shadowX = 0; // no shadow layer while both are 0
    int shadowY = 0;
    double shadowAlpha = 0.6;
    int outline = 0; // outline radius in pixels; 0 for none
    double outlineMult[4] = {0, 0, 0, 1};
    double mainMult[4] = {1, 1, 1, 1}; // the main layer's colour multiplier
    bool writesImage = true;           // false: the image is another font's, laid out alike
};

struct MadeImageFont {
    std::string descriptorText;
    Canvas image{1, 1};
    std::string faceFile; // the TrueType file the glyphs came from
};

// The characters every image font carries: space to tilde.
std::u16string ImageFontCharacters();

class ImageFontMaker {
public:
    // False when no face of the style could be opened.
    static bool Make(const ImageFontStyle& style, MadeImageFont& out);
};

// The twelve fonts of the game.
std::vector<ImageFontStyle> GameFontStyles();

} // namespace contentgen
