// Feeds arbitrary bytes to the zone file reader as a whole file: every "rect_zone" and
// "object_zone" element becomes a zone, which is then updated hovered and not, hit-tested, asked
// for help texts and use sounds, blinked, pulsed and given objects. The same bytes, read as a
// waypoint file, drive a walker over a scene object. Nothing read may crash, hang or read out of
// bounds.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "game/BoardShell.h"
#include "game/GameGlobals.h"
#include "game/XmlNode.h"
#include "kit/KFile.h"
#include "scene/board/DrawableObject.h"
#include "scene/particles/MP_Emitter.h"
#include "scene/board/ObjectZone.h"
#include "scene/board/TransfertZone.h"
#include "scene/board/WaypointWalker.h"

namespace {

// An emitter that only keeps its state, for zones that name a particle system.
class QuietEmitter : public MP_Emitter {
public:
    void Move(const MP_POSITION& position, bool restart) override {}
    void SetState(int newState) override { state = newState; }
    int Render(float alpha) override { return 0; }
};

class FuzzShell : public Ember::BoardShell {
public:
    MP_Emitter* AcquireEmitter(const std::string& name) override {
        return (name.size() % 2) == 0 ? &emitter : nullptr;
    }
    QuietEmitter emitter;
};

// A data root of its own holding the waypoint file that each input rewrites.
const std::string& DataRoot() {
    static const std::string root = [] {
        char pattern[] = "/tmp/kaldoran-zone-fuzz-XXXXXX";
        const char* made = mkdtemp(pattern);
        if (made == nullptr) std::abort();
        static FuzzShell shell;
        Ember::SetBoardShell(&shell);
        kit::SetDataRoot(made);
        return std::string(made);
    }();
    return root;
}

void Exercise(Ember::CTransfertZone& zone, Ember::CDrawableObject& object) {
    zone.StartBlink(0.05f);
    for (int i = 0; i < 30; ++i) {
        zone.Update((i & 1) != 0);
        zone.GetBlinkAlpha(1.0f);
        zone.HitTest(i * 7 - 20, i * 5 - 10, (i & 2) != 0 ? &object : nullptr);
    }
    for (const std::string& item : {std::string(), std::string("any"), zone.GetFirstUsableItem()}) {
        float delay = 0.0f;
        bool specific = false;
        zone.GetHelpTextForItem(item, &delay, &specific);
        zone.PlayUseSound(item);
    }
    zone.ShowHint();
    zone.SetEnableDelay(0.03f);
    for (int i = 0; i < 10; ++i)
        zone.Update(true);
    zone.EnableLinkedZones();
    zone.GetFirstObject();
    if (auto* objectZone = dynamic_cast<Ember::CObjectZone*>(&zone)) {
        objectZone->SetObjects({&object});
        objectZone->Update(false);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& root = DataRoot();
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::unique_ptr<Ember::CXmlNode> file = Ember::CXmlNode::Parse(bytes);
    if (!file) return 0;

    Ember::CDrawableObject object("");
    object.name = "crab_1";
    for (unsigned i = 0; i < file->GetChildCount(); ++i) {
        const Ember::CXmlNode& element = *file->ChildAt(static_cast<int>(i));
        std::unique_ptr<Ember::CTransfertZone> zone;
        if (element.GetName() == "rect_zone")
            zone = std::make_unique<Ember::CTransfertZone>(element, nullptr);
        else if (element.GetName() == "object_zone")
            zone = std::make_unique<Ember::CObjectZone>(element, nullptr);
        if (zone) Exercise(*zone, object);
    }

    if (FILE* out = std::fopen((root + "/walk.xml").c_str(), "wb")) {
        std::fwrite(data, 1, size, out);
        std::fclose(out);
    }
    Ember::CWaypointWalker walker(&object, "walk.xml");
    for (int i = 0; i < 200; ++i) {
        Ember::gLastMouseX = (i * 37) % 1024;
        Ember::gLastMouseY = (i * 53) % 768;
        walker.Update();
    }
    return 0;
}
