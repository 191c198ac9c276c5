// A plain stand-in for the episodes' pictures until their drawings land: a solid ellipse in a
// transparent picture, a two-tone backdrop, a round icon.
#include "tools/content/EpisodeArt.h"

namespace contentgen::episodes {

Canvas DrawObject(Look look, const std::string&, int width, int height, int cells) {
    Canvas c(width * cells, height, kClear);
    const uint32_t color = Rgb(90 + static_cast<int>(look) * 2, 120, 160);
    for (int i = 0; i < cells; ++i)
        c.FillEllipse(i * width + width / 2.0, height / 2.0, width * 0.4, height * 0.4, color);
    return c;
}

Canvas DrawBackdrop(const Backdrop& backdrop, int width, int height, const std::string&) {
    Canvas c(width, height, backdrop.palette.top);
    c.FillRect(0, height / 2.0, width, height / 2.0, backdrop.palette.bottom);
    return c;
}

Canvas DrawItemIcon(Look look, const std::string&) {
    Canvas c(64, 64, kClear);
    c.FillCircle(32, 32, 26, Rgb(90 + static_cast<int>(look) * 2, 140, 90));
    return c;
}

} // namespace contentgen::episodes
