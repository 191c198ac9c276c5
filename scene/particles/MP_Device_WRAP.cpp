/*
 * Lends a caller's drawing context to the current device for the length of a scope, and paints the
 * device area black on a restore when such a context is set.
 */
#include "scene/particles/MP_Device_WRAP.h"

#include "framework/Graphics.h"

MP_Device_WRAP::MP_Device_WRAP(int width, int height, Ember::EmberAppBase* app)
    : MP_Device(width, height), app(app) {}

void MP_Device_WRAP::RestoreDevice() {
    MP_Device::RestoreDevice();
    if (!graphics) return;
    graphics->SetColor(Ember::Color{0, 0, 0, 255});
    graphics->FillRect(Ember::Rect{0, 0, width, height});
}

MP_Device_WRAP::GraphicsScope::GraphicsScope(Ember::Graphics& g)
    : device(dynamic_cast<MP_Device_WRAP*>(MP_Device::Current())),
      previous(device ? device->graphics : nullptr) {
    if (device) device->graphics = &g;
}

MP_Device_WRAP::GraphicsScope::~GraphicsScope() {
    // Leaves a device that is no longer current untouched.
    if (device && MP_Device::Current() == device) device->graphics = previous;
}
