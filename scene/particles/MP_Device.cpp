/*
 * Keeps the latest constructed device as the current one, hands the manager new MP_Atlas_WRAP
 * objects, and has a lost device reset before the manager recreates its atlases.
 */
#include "scene/particles/MP_Device.h"

#include "scene/particles/MP_Atlas_WRAP.h"
#include "scene/particles/MP_Manager.h"

namespace {
MP_Device* gCurrentDevice = nullptr;
}

MP_Device::MP_Device(int width, int height) : width(width), height(height) {
    gCurrentDevice = this;
}

MP_Device::~MP_Device() {
    // A newer device may have become current, and destroying an older one must not unset it.
    if (gCurrentDevice == this) gCurrentDevice = nullptr;
}

MP_Device* MP_Device::Current() {
    return gCurrentDevice;
}

void MP_Device::DestroyAtlases() {
    MP_Manager* manager = MP_Manager::Current();
    if (!manager) return;
    for (int i = 0; i < manager->GetAtlasCount(); ++i)
        if (MP_Atlas* atlas = manager->GetAtlas(i)) atlas->DestroyTexture();
}

void MP_Device::RestoreDevice() {
    if (!IsDeviceLost()) return;
    ResetDevice();
    if (MP_Manager* manager = MP_Manager::Current()) manager->RecreateAtlases();
}

MP_Atlas* MP_Device::NewAtlas(int width, int height, const char* file) {
    return new MP_Atlas_WRAP(width, height, file);
}
