// One frame of the demo's hidden-object scene (the storeroom of the game's content) drawn into a
// 1024 × 768 software target: its background and 80 scene objects, the list panel with its lines
// (one struck through) in the game's bitmap font, the helmet, the hint indicator and a hint trail
// in mid-flight; through the board's Draw and DrawOverlay, against the same textures and glyphs
// copied with SDL directly at places worked out once beforehand and the trail's particle quads
// handed to SDL_RenderGeometry. The scene stands still: the frame is drawn, not updated.
#include "BenchData.h"
#include "BenchFrameRuns.h"
#include "BenchMemory.h"
#include "BenchRawFrame.h"
#include "framework/Graphics.h"
#include "framework/StringUtil.h"
#include "game/BoardShell.h"
#include "game/GameImageCache.h"
#include "game/GameUtil.h"
#include "game/WorldHost.h"
#include "kit/KFile.h"
#include "kit/KGraphic.h"
#include "kit/KProgramFolder.h"
#include "kit/KWindow.h"
#include "media/ActiveFontLayer.h"
#include "media/EmberImage.h"
#include "media/FontLayer.h"
#include "media/ImageFont.h"
#include "particles/Particles.h"
#include "scene/board/DrawableObject.h"
#include "scenes/shell/GameSceneServices.h"
#include "scene/particles/MP_Atlas_WRAP.h"
#include "scene/particles/MP_Device_WRAP.h"
#include "scene/particles/MP_Emitter.h"
#include "scene/particles/MP_Manager.h"
#include "scene/particles/MP_Platform_LINUX.h"
#include "scenes/HOBoard.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

const char* const kLevel = "data/levels/demo/storeroom/storeroom.xml";
constexpr int kObjects = 80;
// Must hold eight names, since the fill loop picks them with i % 8.
const char* const kPictures[] = {"barrel",    "crate",    "sacks",  "jug",
                                 "horseshoe", "candle_1", "dagger", "coin"};

// Stands in for the game as the board's source of images, hit masks and names, with an image cache
// of its own.
class BenchHost : public Ember::WorldHost {
public:
    // The caller's fallback wish is dropped and the cache is asked with false.
    Ember::EmberImage* GetImage(const std::string& path, bool fallback, bool hitMask) override {
        return cache.GetImage(path, false, hitMask);
    }
    const Ember::HitMask* GetHitMask(const std::string& key) override { return cache.GetHitMask(key); }
    // Names for five text ids; an unknown id gives an empty string.
    std::u16string GetText(int id) override {
        static const std::map<int, std::u16string> names = {
            {340, u"Jug"}, {341, u"Horseshoe"}, {342, u"Candle"}, {343, u"Dagger"}, {344, u"Coin"}};
        auto it = names.find(id);
        return it != names.end() ? it->second : std::u16string();
    }
    Ember::CGameImageCache cache;
};

using bench::BenchShell;

// Opens mObjects to the scene, which counts it while filling the board and walks it when planning
// the raw frame.
class BenchHOBoard : public Ember::CHOBoard {
public:
    using CBaseBoard::mObjects;
    using CHOBoard::CHOBoard;
};

// Builds the board, brings it to the frame to be measured and plans the raw copy of that frame. An
// early return or a failed plan leaves ok false.
struct HOScene {
    HOScene() {
        window.createOffscreen(1024, 768);
        Ember::Graphics::SetScreenSize(1024, 768);
        if (!bench::TheGameData().found()) return;
        kit::SetDataRoot(bench::TheGameData().root);
        // The host and shell are members of this scene registered by address, which is why the
        // destructor takes them out again.
        Ember::SetWorldHost(&host);
        Ember::SetBoardShell(&shell);
        Ember::InstallGameSceneServices();
        device = std::make_unique<MP_Device_WRAP>(1024, 768, nullptr);
        MP_Manager& m = MP_Manager::Instance();
        // Clears what an earlier scene left in the process-wide manager before it is configured
        // anew.
        m.Destroy();
        m.Configure(new MP_Platform_LINUX(kit::GetDataRoot() + "/particles/"), 1, 0, 2, 1024, 1024, 1, 1.0f,
                    0.1f, true);
        m.LoadAllParticleFiles(1024, 768);

        board = std::make_unique<BenchHOBoard>(kLevel);
        board->Resize(0, 0, 1024, 768);
        // Objects that the level brought itself count towards the 81, so this tops the board up.
        // The index is the current size: i = 10 gives "sacks" at (70, 90) in queue 1.
        while (board->mObjects.size() < kObjects + 1) {
            const int i = static_cast<int>(board->mObjects.size());
            auto object = std::make_unique<Ember::CDrawableObject>(std::string("images/demo/storeroom/") +
                                                                   kPictures[i % 8] + ".png");
            object->SetTopLeft(static_cast<float>((i * 97) % 900), static_cast<float>((i * 61) % 520));
            // Neighbours alternate between queues 1 and 2, so the drawing order differs from the
            // order in mObjects.
            object->SetRenderQueue(1 + i % 2);
            // The board owns the object from here on.
            board->AddObject(object.release());
        }
        // The jug is found and its line struck; the trail is sent off and caught half way.
        board->ObjectFound(board->FindObject("jug"));
        // Runs until the found jug has finished its flight; the limit of 3000 updates keeps a
        // flight that never ends from hanging the benchmark.
        for (int i = 0; i < 3000 && board->CountFlyingItems() > 0; ++i)
            board->Update();
        for (int i = 0; i < 200; ++i)
            board->Update();
        board->UseHint();
        // Few enough updates to leave the trail under way; the check of GetHintFlights below fails
        // the scene if it has already ended.
        for (int i = 0; i < 20; ++i)
            board->Update();

        // One complete frame is drawn and flushed before planning, so work done on first use falls
        // into the construction.
        Ember::Graphics g;
        board->Draw(g);
        board->DrawOverlay(g);
        SDL_RenderFlush(window.renderer());
        // Evaluated left to right: the raw frame is planned only when a hint is in flight and the
        // shell holds two trail entries.
        ok = !board->GetHintFlights().empty() && shell.trail.size() == 2 && PlanRawFrame();
    }
    // The manager is process-wide: its emitters and atlases go before the device and the window.
    ~HOScene() {
        // The board goes first, while the host and shell it was built with are still registered.
        // After an early return it is null and the reset does nothing.
        board.reset();
        MP_Manager::Instance().Destroy();
        Ember::SetWorldHost(nullptr);
        Ember::SetBoardShell(nullptr);
    }

    void Add(Ember::EmberImage* image, SDL_Rect src, SDL_Rect dst, SDL_Color mod = {255, 255, 255, 255},
             SDL_BlendMode blend = SDL_BLENDMODE_BLEND) {
        raw.Add(image, src, dst, mod, blend);
    }
    void AddWhole(Ember::EmberImage* image, int x, int y, SDL_Color mod = {255, 255, 255, 255},
                  SDL_BlendMode blend = SDL_BLENDMODE_BLEND) {
        raw.AddWhole(image, x, y, mod, blend);
    }
    // Paths may come without an extension, and no hit mask is asked for. Callers check for null.
    Ember::EmberImage* Image(const std::string& path) { return host.GetImage(path, false, false); }

    // What the board draws this frame, in its order.
    bool PlanRawFrame() {
        std::vector<Ember::CDrawableObject*> objects;
        for (const auto& o : board->mObjects)
            if (o->IsVisible() && o->image != nullptr) objects.push_back(o.get());
        // The sort must be stable: objects in the same queue keep their order in mObjects, and
        // where they overlap a swap would change the picture.
        std::stable_sort(objects.begin(), objects.end(),
                         [](auto* a, auto* b) { return a->GetRenderQueue() < b->GetRenderQueue(); });
        for (Ember::CDrawableObject* o : objects) {
            const Ember::Rect b = o->GetBounds();
            // Source and destination have the same size, so the picture is copied unscaled.
            Add(o->image, {0, 0, b.width, b.height}, {b.x, b.y, b.width, b.height});
        }
        Ember::EmberImage* panel = Image("images/interface/hud/hud_back_hiddenobjscenes_panel");
        Ember::EmberImage* hud = Image("images/interface/hud/hud_back");
        Ember::EmberImage* scroll = Image("images/interface/hud/scroll");
        if (panel == nullptr || hud == nullptr || scroll == nullptr) return false;
        // The extra 1 pushes the panel one row past the bottom edge: a height of 150 gives y = 619
        // and a last row of 768, while the screen ends at 767. The scroll below sits flush,
        // without it.
        AddWhole(panel, 0, 768 - panel->GetHeight() + 1);
        AddWhole(hud, 0, 768 - hud->GetHeight() + 1);
        AddWhole(scroll, 0, 768 - scroll->GetHeight());
        // Planned here so that the lines lie over the panel and scroll but under the helmet.
        if (!PlanList()) return false;
        Ember::EmberImage* reloading = Image("images/interface/hud/hint_reloading");
        Ember::EmberImage* helmet = Image("images/interface/hud/helmet");
        if (reloading == nullptr || helmet == nullptr) return false;
        AddWhole(reloading, 875, 619);
        AddWhole(helmet, 1024 - helmet->GetWidth(), 768 - helmet->GetHeight());
        // The cast gives null for a missing atlas or one of another type, and the plan then fails.
        // The texture is borrowed from the atlas, which the manager's Destroy takes away.
        auto* atlas = dynamic_cast<MP_Atlas_WRAP*>(MP_Manager::Instance().GetAtlas(0));
        particleTexture = atlas != nullptr ? atlas->GetImage()->GetTexture()->texture() : nullptr;
        return particleTexture != nullptr;
    }

    // The lines in three columns in the list font, its shadow layer under each glyph, and the
    // struck line's three pieces.
    bool PlanList() {
        auto* font = dynamic_cast<Ember::ImageFont*>(shell.GetFont("fonts/honamesFont.txt"));
        if (font == nullptr) return false;
        const auto& layers = font->GetActiveLayers();
        Ember::Graphics g;
        for (size_t line = 0; line < board->GetWantedObjects().size(); ++line) {
            const Ember::WantedObject& wanted = board->GetWantedObjects()[line];
            std::u16string text = wanted.text;
            // The number shown is the total needed, not what is left: 5 needed and 1 found gives "
            // ( 5 )". With one part left, as with 3 needed and 2 found, the suffix disappears.
            if (wanted.neededParts.size() - wanted.foundParts.size() > 1)
                text += u" ( " + Ember::NarrowToWide(std::to_string(wanted.neededParts.size())) + u" )";
            const Ember::CVector2 at = board->GetLinePosition(static_cast<int>(line));
            // Measured with the suffix included, because the line is centred on at.x: a width of
            // 80 at x = 200 starts at 160.
            const int width = font->StringWidth(text);
            std::vector<Ember::Rect> rects;
            // Called for the rectangles it collects, so the raw side uses the font's own glyph
            // places.
            font->RenderString(g, Ember::TruncateToPixel(at.x - width / 2.0f), Ember::TruncateToPixel(at.y),
                               text, Ember::Color{255, 255, 255, 255}, Ember::Rect{}, &rects);
            // A completed line is darkened in its colours but not its alpha: a red of 200 becomes
            // 200 * 150 / 255 = 117.
            const int grey = wanted.completed ? 150 : 255;
            // From the last layer to the first, so layer 0 ends up on top. The test decrements l
            // before the body uses it, which suits an unsigned index and also copes with no
            // layers.
            for (size_t l = layers.size(); l-- > 0;) {
                const Ember::Color mult = layers[l]->GetBaseLayer()->mColorMult;
                const SDL_Color mod{
                    static_cast<Uint8>(mult.red * grey / 255), static_cast<Uint8>(mult.green * grey / 255),
                    static_cast<Uint8>(mult.blue * grey / 255), static_cast<Uint8>(mult.alpha)};
                for (size_t c = 0; c < text.size(); ++c) {
                    // The rectangles are grouped by character, then by layer: with two layers,
                    // character 3 on layer 1 is entry 7.
                    const size_t r = c * layers.size() + l;
                    const Ember::Rect* source = layers[l]->GetGlyphRect(text[c]);
                    if (r >= rects.size() || source == nullptr) continue;
                    Add(layers[l]->GetImage(), {source->x, source->y, source->width, source->height},
                        {rects[r].x, rects[r].y, rects[r].width, rects[r].height}, mod);
                }
            }
            if (!wanted.completed) continue;
            Ember::EmberImage* left = Image("images/interface/hud/line_left");
            Ember::EmberImage* middle = Image("images/interface/hud/line_middle");
            Ember::EmberImage* right = Image("images/interface/hud/line_right");
            if (left == nullptr || middle == nullptr || right == nullptr) return false;
            // The strike begins 10 pixels left of the text and may reach 20 past its right end:
            // text from 160 to 240 gives x = 150 and end = 260.
            int x = Ember::TruncateToPixel(at.x - width / 2.0f - 10.0f);
            const int y = Ember::TruncateToPixel(at.y - 8.0f);
            const int end = x + width + 30;
            AddWhole(left, x, y);
            // Whole middle pieces are laid while the right piece still fits before the end. With x
            // = 150, end = 260 and pieces 10, 20 and 10 wide, middles go at 160, 180, 200 and 220
            // and the right piece at 240, so the strike can stop short of the end.
            for (x += left->GetWidth(); x + middle->GetWidth() <= end - right->GetWidth();
                 x += middle->GetWidth())
                AddWhole(middle, x, y);
            AddWhole(right, x, y);
        }
        return true;
    }

    // Declared first and so destroyed last, after the device, the host's image cache and the other
    // members.
    KWindow window;
    BenchHost host;
    BenchShell shell;
    std::unique_ptr<MP_Device_WRAP> device;
    std::unique_ptr<BenchHOBoard> board;
    bench::RawFrame raw;
    SDL_Texture* particleTexture = nullptr;
    bool ok = false;
};

void HOFrame_Engine(benchmark::State& state) {
    bench::RunEngineFrame<HOScene>(state, "the storeroom did not load");
}

// Uses the same scene type as the engine run, so the list lines, object places and trail come from
// an identical setup.
void HOFrame_Raw(benchmark::State& state) {
    bench::RunRawFrame<HOScene>(state, "the storeroom did not load");
}

} // namespace

BENCHMARK(HOFrame_Engine)->Unit(benchmark::kMicrosecond);
BENCHMARK(HOFrame_Raw)->Unit(benchmark::kMicrosecond);
