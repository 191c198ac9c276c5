// Feeds arbitrary bytes to the object list reader as a whole file, then builds scene objects from
// every record and from every element, runs them through update steps, image changes and hit
// tests. Their images come from a host whose cell grid, frame delay and hit-mask size are taken
// from the input, so bad grids, bad delays and masks of the wrong size are all reached. Nothing
// read may crash, hang or read out of bounds.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/HitMask.h"
#include "game/WorldHost.h"
#include "game/XmlNode.h"
#include "kit/KFile.h"
#include "media/EmberImage.h"
#include "scene/board/DrawableObject.h"
#include "scene/board/ObjectList.h"

namespace {

class FuzzHost : public Ember::WorldHost {
public:
    Ember::EmberImage* GetImage(const std::string& path, bool fallback, bool hitMask) override {
        // Companion images exist for every other name, so both branches of each lookup run.
        if (!fallback && (path.size() % 2) == 1) return nullptr;
        return &image;
    }
    const Ember::HitMask* GetHitMask(const std::string& key) override {
        return key.empty() ? nullptr : &mask;
    }

    Ember::EmberImage image;
    Ember::HitMask mask;
};

FuzzHost& Host() {
    static FuzzHost* host = [] {
        auto* made = new FuzzHost;
        Ember::SetWorldHost(made);
        // No data tree: every file the input names is missing.
        kit::SetDataRoot("/nonexistent-kaldoran-fuzz-root");
        const std::vector<uint32_t> pixels(24 * 16, 0xFF808080u);
        made->image.SetPixels(pixels.data(), 24, 16);
        return made;
    }();
    return *host;
}

int CellCount(uint8_t byte) {
    const int v = static_cast<int8_t>(byte);
    return (byte & 0x40) != 0 ? v * v * v * 1000 : v % 8;
}

void Exercise(Ember::CDrawableObject& object, uint8_t seed) {
    for (int i = 0; i < 40; ++i)
        object.Update((i & seed & 1) != 0);
    if ((seed & 2) != 0) object.ChangeImage("other", 0.0f, (seed & 4) != 0);
    object.SetCellLoop((seed & 8) != 0);
    for (int i = 0; i < 40; ++i)
        object.Update(false);
    for (int y = -2; y < 20; y += 3)
        for (int x = -2; x < 30; x += 3)
            object.HitTest(x, y, true);
    object.GetBounds();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzHost& host = Host();
    if (size < 4) return 0;
    // The first bytes shape the image and its mask; the rest is the list file. Grids run from a
    // few cells to far more than the picture's pixels (near the int range), delays from a tenth of
    // a second down to 1e-38 and below zero.
    host.image.SetRows(CellCount(data[0]));
    host.image.SetCols(CellCount(data[1]));
    Ember::AnimInfo info;
    info.frameDelay = std::ldexp(static_cast<float>(static_cast<int8_t>(data[2])), -(data[2] % 134));
    host.image.SetAnimInfo(info);
    host.mask.width = data[3] % 32;
    host.mask.height = data[3] / 8;
    host.mask.bytes.assign(static_cast<size_t>(host.mask.width) * host.mask.height, 1);
    const uint8_t seed = data[3];

    const std::unique_ptr<Ember::CXmlNode> root =
        Ember::CXmlNode::Parse(std::string_view(reinterpret_cast<const char*>(data + 4), size - 4));
    if (!root) return 0;
    const Ember::ObjectRecords records = Ember::ReadObjectRecords(*root);
    for (const Ember::BackgroundObjectRecord& record : records) {
        Ember::CDrawableObject object("");
        object.LoadFromRecord(record);
        Exercise(object, seed);
    }
    for (unsigned i = 0; i < root->GetChildCount(); ++i) {
        Ember::CDrawableObject object("");
        object.LoadFromXml(*root->ChildAt(static_cast<int>(i)));
        Exercise(object, seed);
    }
    return 0;
}
