// Feeds arbitrary bytes to a minigame board: the first byte picks one of the minigame kinds (its
// board when it is built, else the shared board with the kind's row), the rest is its level file.
// A line "--8<--" splits off a second file, "data/levels/fuzz/second.xml", for the boards that read
// one (the level may name it as its background). The board is built on a headless host without a
// player, added to a widget manager, gets 300 updates with presses, drags, releases and F1 in the
// cheat mode, one draw, and is deleted. Nothing read may crash, hang or read out of bounds.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/Graphics.h"
#include "framework/WidgetHost.h"
#include "framework/WidgetManager.h"
#include "game/BoardShell.h"
#include "game/GameGlobals.h"
#include "game/LevelTypes.h"
#include "game/WorldHost.h"
#include "kit/KFile.h"
#include "kit/KInputEvent.h"
#include "kit/KWindow.h"
#include "media/EmberImage.h"
#include "minigames/MinigameBoard.h"
#include "minigames/MinigameKinds.h"

namespace {

const char kLevel[] = "data/levels/fuzz/level.xml";
const char kSecond[] = "data/levels/fuzz/second.xml";
const std::string_view kMarker = "\n--8<--\n";

class FuzzHost : public Ember::WorldHost {
public:
    Ember::EmberImage* GetImage(const std::string& path, bool fallback, bool hitMask) override { return &image; }
    Ember::EmberImage image;
};

class FuzzWidgetHost : public Ember::WidgetHost {
public:
    void SetCursorKind(int) override {}
    void DeferredDelete(Ember::Widget* widget) override {}
};

struct Headless {
    std::string root;
    FuzzHost host;
    Ember::BoardShell shell;
    FuzzWidgetHost widgetHost;
    KWindow window;
};

Headless& Setup() {
    static Headless* made = [] {
        auto* h = new Headless;
        char pattern[] = "/tmp/kaldoran-minigame-fuzz-XXXXXX";
        const char* dir = mkdtemp(pattern);
        if (dir == nullptr) std::abort();
        h->root = dir;
        kit::SetDataRoot(h->root);
        std::filesystem::create_directories(h->root + "/data/levels/fuzz");
        const std::vector<uint32_t> pixels(40 * 24, 0xFF808080u);
        h->host.image.SetPixels(pixels.data(), 40, 24);
        Ember::SetWorldHost(&h->host);
        Ember::SetBoardShell(&h->shell);
        if (!h->window.createOffscreen(1024, 768)) std::abort();
        Ember::gCheatMode = true;
        return h;
    }();
    return *made;
}

void WriteFile(const std::string& path, std::string_view bytes) {
    if (FILE* out = std::fopen(path.c_str(), "wb")) {
        std::fwrite(bytes.data(), 1, bytes.size(), out);
        std::fclose(out);
    }
}

// The kind's board as the level change builds it.
std::unique_ptr<Ember::Widget> MakeMinigame(const Ember::MinigameKind& kind) {
    if (kind.factory) {
        Ember::MadeBoard made = kind.factory(kLevel);
        return std::unique_ptr<Ember::Widget>(made.widget);
    }
    return std::make_unique<Ember::CMinigameBoard>(kLevel, kind);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Headless& h = Setup();
    if (size < 1) return 0;
    const std::vector<Ember::MinigameKind>& kinds = Ember::GetMinigameKinds();
    const Ember::MinigameKind& kind = kinds[data[0] % kinds.size()];
    std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    std::string_view second;
    if (const size_t at = rest.find(kMarker); at != std::string_view::npos) {
        second = rest.substr(at + kMarker.size());
        rest = rest.substr(0, at);
    }
    WriteFile(h.root + "/" + kLevel, rest);
    WriteFile(h.root + "/" + kSecond, second);

    Ember::WidgetManager manager(&h.widgetHost);
    manager.SetRects(Ember::Rect{0, 0, 1024, 768}, Ember::Rect{0, 0, 1024, 768});
    std::unique_ptr<Ember::Widget> board = MakeMinigame(kind);
    board->Resize(0, 0, 1024, 768);
    manager.AddWidget(board.get());
    manager.SetFocus(board.get());
    for (int i = 0; i < 300; ++i) {
        const uint8_t b = data[i % size];
        const int x = (b * 37 + i * 11) % 1024, y = (b * 53 + i * 7) % 768;
        switch ((b + i) % 6) {
        case 0:
            manager.OnMouseDown(x, y, 1);
            break;
        case 1:
            manager.OnMouseDrag(x, y);
            break;
        case 2:
            manager.OnMouseUp(x, y, 1);
            break;
        case 3:
            manager.OnMouseMove(x, y);
            break;
        case 4:
            if (i % 97 == 4) manager.OnKeyDown(K_VK_F1);
            break;
        default:
            break;
        }
        board->Update();
    }
    Ember::Graphics g;
    board->Draw(g);
    manager.RemoveWidget(board.get());
    board.reset();
    return 0;
}
