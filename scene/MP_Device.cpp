/*
 * Remembers the latest constructed device as the current one and supplies default device
 * operations.
 */
#include "scene/MP_Device.h"

#include "scene/MP_Atlas_WRAP.h"

namespace {
MP_Device* gCurrentDevice = nullptr;
}

MP_Device::MP_Device(int width, int height) : width(width), height(height) {
    gCurrentDevice = this;
}

MP_Device::~MP_Device() {
    // An older device destroyed after a newer one was made must not clear the newer one's
    // registration.
    if (gCurrentDevice == this) gCurrentDevice = nullptr;
}

MP_Device* MP_Device::Current() {
    return gCurrentDevice;
}

void MP_Device::DestroyAtlases() {}

void MP_Device::RestoreDevice() {
    if (IsDeviceLost()) ResetDevice();
}

MP_Atlas* MP_Device::NewAtlas(int width, int height, const char* file) {
    return new MP_Atlas_WRAP(width, height, file);
}
