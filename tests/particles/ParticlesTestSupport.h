#pragma once
// A fixture for the particle library's tests: particle files written to a temporary folder, the
// emitters a test makes unloaded after it (so every test starts from an empty library), and the
// library's log lines collected.
#include "particles/ParticleLog.h"
#include "particles/Particles.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace particlestest {

constexpr const char* kHeader = "kaldoran-particles 1\n";

class ParticlesTest : public ::testing::Test {
protected:
    ParticlesTest() {
        particles::SetLogSink([this](const std::string& line) { log.push_back(line); });
    }
    ~ParticlesTest() override {
        for (int id : mEmitters)
            Particles_UnloadEmitter(id);
        Particles_CloseAllFiles();
        ParticlesAtlasChange change;
        while (Particles_GetNextAtlasChange(&change) == -1) {
        }
        Particles_SetCleverModeForAtlas(0);
        Particles_SetStartingScaleForAtlas(1.0f);
        particles::SetLogSink({});
    }

    // Writes the text (header included by the caller) and opens it.
    int OpenText(const std::string& text, const std::string& name = "test.ptc") {
        return Particles_OpenFile(mDir.write(name, text).c_str());
    }

    // A file of one 16 × 16 texture "dot.png" and one emitter "e" with the given keys.
    int OpenEmitter(const std::string& keys) {
        return OpenText(std::string(kHeader) + "texture dot.png 16 16\nemitter e\ntexture dot.png\n" + keys +
                        "\nend\n");
    }

    int Load(int file, const std::string& name) { return Track(Particles_LoadEmitter(file, name.c_str())); }

    // Loads "e" from a file made by OpenEmitter.
    int LoadEmitter(const std::string& keys) {
        const int file = OpenEmitter(keys);
        EXPECT_NE(file, 0);
        const int id = Load(file, "e");
        EXPECT_NE(id, 0);
        return id;
    }

    int Duplicate(int id) { return Track(Particles_DuplicateEmitter(id)); }

    int Track(int id) {
        if (id) mEmitters.push_back(id);
        return id;
    }

    // The emitter's quads as the drawing side reads them.
    static std::vector<ParticlesQuad> Quads(int id, ParticlesRenderedList* first = nullptr) {
        ParticlesRenderedList list;
        Particles_CreateFirstRenderedParticlesList(id, &list);
        if (first) *first = list;
        std::vector<ParticlesQuad> quads;
        while (list.count > 0) {
            for (int i = 0; i < list.count; ++i) {
                ParticlesQuad q;
                EXPECT_TRUE(Particles_GetNextParticleVertexes(&q));
                quads.push_back(q);
            }
            Particles_CreateNextRenderedParticlesList(&list);
        }
        return quads;
    }

    // Places the textures of every loaded emitter and collects the changes.
    static std::vector<ParticlesAtlasChange> BuildAtlases(int width = 256, int height = 256, int step = 1) {
        Particles_CreateAtlases(width, height, step, 0.1f);
        return DrainChanges();
    }

    static std::vector<ParticlesAtlasChange> DrainChanges() {
        std::vector<ParticlesAtlasChange> changes;
        ParticlesAtlasChange change;
        while (Particles_GetNextAtlasChange(&change) == -1)
            changes.push_back(change);
        return changes;
    }

    bool Logged(const std::string& text) const {
        for (const auto& line : log)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }

    std::string Path(const std::string& name) const { return mDir.file(name); }

    std::vector<std::string> log;

private:
    testsupport::TempDir mDir;
    std::vector<int> mEmitters;
};

} // namespace particlestest
