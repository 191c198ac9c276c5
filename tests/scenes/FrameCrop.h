#pragma once
// A part of the frame the scripted game last drew, cut out to compare with another moment's, and
// kept as a picture for a person to look at.
#include "kit/KPicture.h"
#include "tests/scenes/ScriptedGame.h"
#include "tests/support/ImageFixtures.h"
#include "tests/support/TestSupport.h"
#include "tools/content/Canvas.h"

#include <cstddef>
#include <fstream>
#include <ios>
#include <string>

namespace scenetest {

// The frame's pixels in the box, opaque; a clear canvas of the box's size when no frame is read.
inline contentgen::Canvas CropFrame(ScriptedGame& g, int left, int top, int width, int height) {
    KPicture frame;
    contentgen::Canvas crop(width, height);
    if (!g.GetWindow()->readBackBuffer(frame)) return crop;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            crop.set(x, y, frame.pixels[static_cast<size_t>(top + y) * frame.width + left + x] | 0xFF000000u);
    return crop;
}

// Written under the run's own name (testsupport::RunOutputPath).
inline void SaveCrop(const contentgen::Canvas& crop, const std::string& name) {
    KPicture picture;
    picture.width = crop.width();
    picture.height = crop.height();
    picture.pixels.assign(crop.pixels().begin(), crop.pixels().end());
    std::ofstream(testsupport::RunOutputPath(name), std::ios::binary)
        << testsupport::PngBytes(picture, false);
}

} // namespace scenetest
