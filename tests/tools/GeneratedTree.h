#pragma once
// The content tree the build generated (<build>/content), listed once per test program, and a
// world host that serves its images and texts as the game application does.
#include "game/GameTexts.h"
#include "game/WorldHost.h"
#include "media/EmberImage.h"

#include <memory>
#include <string>
#include <vector>

namespace contenttest {

struct GeneratedTree {
    std::string root;
    std::vector<std::string> files; // relative to the root, sorted
    bool ok = false;
    std::string error; // why there is no tree

    std::string Full(const std::string& path) const { return root + "/" + path; }
};

// Listed on first use.
const GeneratedTree& Tree();

// A whole file's bytes; empty when it cannot be read.
std::string Read(const std::string& path);

class TreeHost : public Ember::WorldHost {
public:
    explicit TreeHost(const std::string& textsPath) { texts.LoadFromFile(textsPath); }
    Ember::EmberImage* GetImage(const std::string& path, bool, bool) override {
        images.emplace_back(Ember::LoadEmberImage(path, true));
        if (!images.back()) ++missing;
        return images.back().get();
    }
    std::u16string GetText(int id) override { return texts.Get(id); }

    Ember::CGameTexts texts;
    std::vector<std::unique_ptr<Ember::EmberImage>> images;
    int missing = 0; // images asked for that the tree lacks
};

} // namespace contenttest
