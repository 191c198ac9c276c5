#include "scene/particles/MP_Copy.h"

#include "kit/KFile.h"
#include "particles/Particles.h"
#include "scene/particles/MP_Emitter.h"
#include "scene/particles/MP_Manager.h"
#include "scene/particles/MP_Platform.h"

#include <random>
#include <string>

namespace {

// Grows by a random digit when a name is taken by a file that cannot be removed.
MP_String gCopyPrefix("mp");
int gCopyCounter = 0;

std::string TempFolder() {
    MP_Manager* manager = MP_Manager::Current();
    return manager && manager->GetPlatform() ? manager->GetPlatform()->GetTempFolder() : std::string();
}

bool KeepsCopies() {
    MP_Manager* manager = MP_Manager::Current();
    return manager && manager->KeepsCopies();
}

} // namespace

MP_Copy::MP_Copy(MP_Emitter* emitter) : key(Particles_GetEmitterID(emitter->GetId())) {
    SaveEmitterState(emitter);
}

MP_Copy::~MP_Copy() {
    DeleteFile();
}

void MP_Copy::SaveEmitterState(MP_Emitter* emitter) {
    if (referenceCount != 0) {
        if (!KeepsCopies()) ++referenceCount;
        return;
    }
    // The library keeps the start in memory under this name; the folder only decides whether a
    // stale file of an earlier run is cleared. Without a cache folder nothing is touched on disk.
    const std::string folder = TempFolder();
    MP_Manager* manager = MP_Manager::Current();
    std::minstd_rand random(
        static_cast<unsigned>(manager && manager->GetPlatform() ? manager->GetPlatform()->GetTick() : 0));
    for (;;) {
        const std::string name = std::string(gCopyPrefix.GetData()) + std::to_string(gCopyCounter);
        if (folder.empty()) {
            fileName.Assign(name.c_str());
            break;
        }
        const std::string path = folder + name;
        if (!kit::FileExists(path) || kit::RemoveFile(path)) {
            fileName.Assign(path.c_str());
            break;
        }
        gCopyPrefix.AppendChar(static_cast<char>('0' + random() % 10));
    }
    ++gCopyCounter;
    RestoreEmitter(emitter);
    ++referenceCount;
}

void MP_Copy::RestoreEmitter(MP_Emitter* emitter) {
    Particles_EmitterToInterval1(emitter->GetId(), fileName.IsEmpty() ? nullptr : fileName.GetData());
}

void MP_Copy::Release() {
    if (KeepsCopies()) return;
    if (--referenceCount <= 0) {
        if (MP_Manager* manager = MP_Manager::Current()) manager->RemoveCopy(this);
    }
}

void MP_Copy::DeleteFile() {
    // Only a name inside the cache folder is a file of ours; a bare name never touched the disk.
    if (fileName.GetLength() > 0 && fileName.CharAt(0) == '/') kit::RemoveFile(fileName.GetData());
    fileName.Assign("");
    referenceCount = 0;
}
