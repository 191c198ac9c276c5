#pragma once
// Brackets a stretch of drawing with Graphics::PushState and Graphics::PopState, so that the
// state is restored also when a drawing operation throws.
#include "framework/Graphics.h"

namespace Ember {

class GraphicsStateGuard {
public:
    explicit GraphicsStateGuard(Graphics& g) : mGraphics(g) { mGraphics.PushState(); }
    ~GraphicsStateGuard() { mGraphics.PopState(); }
    GraphicsStateGuard(const GraphicsStateGuard&) = delete;
    GraphicsStateGuard& operator=(const GraphicsStateGuard&) = delete;

private:
    Graphics& mGraphics;
};

} // namespace Ember
