#pragma once
// One particle file read into memory: the textures it declares and the emitters it defines, in
// the text format of particles/FORMAT.md. Reading never fails for a bad emitter or texture:
// that one is skipped with a logged line and the rest of the file stands. Only a missing or
// unknown header, or a file over 1 MiB, makes the whole file unreadable.
#include "particles/EmitterTemplate.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace particles {

class ParticleFile {
public:
    static constexpr std::size_t kMaxFileSize = 1024 * 1024;
    static constexpr std::size_t kMaxEmitters = 1024;
    static constexpr std::size_t kMaxTextures = 1024;
    static constexpr std::size_t kMaxNameLength = 63;
    static constexpr std::size_t kMaxTextureNameLength = 255;

    // Reads the file at the path as given (no folder is made current); null when it cannot be
    // read, is larger than 1 MiB or does not start with the header.
    static std::unique_ptr<ParticleFile> Open(const std::string& path);
    // The same for bytes already in memory; `name` is the file's name in log lines.
    static std::unique_ptr<ParticleFile> Parse(const std::string& name, std::string_view text);

    const std::string& Name() const { return mName; }
    // In file order; each has a texture that the file declares.
    const std::vector<std::shared_ptr<const EmitterTemplate>>& Emitters() const { return mEmitters; }
    std::shared_ptr<const EmitterTemplate> FindEmitter(std::string_view name) const;

private:
    explicit ParticleFile(std::string name) : mName(std::move(name)) {}

    std::string mName;
    std::vector<std::shared_ptr<const EmitterTemplate>> mEmitters;
};

} // namespace particles
