#pragma once
// The particle device over the game's drawing: particles of every atlas are drawn into the
// drawing context that the routine drawing them has put in place with a GraphicsScope, so that no
// pointer to a drawing context outlives the draw that set it.
#include "scene/particles/MP_Device.h"

namespace Ember {
class EmberAppBase;
class Graphics;
} // namespace Ember

class MP_Device_WRAP : public MP_Device {
public:
    MP_Device_WRAP(int width, int height, Ember::EmberAppBase* app);

    bool ResetDevice() override { return true; }
    void DestroyAtlases() override {}
    void RestoreDevice() override;
    void BeginFrame() override {}
    bool IsDeviceLost() override { return false; }

    // The drawing context of the current draw, or null outside one.
    Ember::Graphics* GetGraphics() const { return graphics; }

    // Makes a drawing context the current device's for its lifetime, then puts back the one
    // before.
    class GraphicsScope {
    public:
        explicit GraphicsScope(Ember::Graphics& g);
        ~GraphicsScope();
        GraphicsScope(const GraphicsScope&) = delete;
        GraphicsScope& operator=(const GraphicsScope&) = delete;

    private:
        MP_Device_WRAP* device;
        Ember::Graphics* previous;
    };

private:
    // The device belongs to this application; nothing draws through it (drawing goes through the
    // current Graphics), so it is only kept.
    [[maybe_unused]] Ember::EmberAppBase* app;
    Ember::Graphics* graphics = nullptr;
};
