// One frame of Tiresius' room from the game's content drawn into a 1024 × 768 software target: the
// room with its broken things, the hidden-object HUD (panel, back, scroll, the recharge frame, the
// glowing eyes and the helmet), all twelve icons, two captions over their text backs in the item
// font, and both hint trails in mid-flight; through the board's Draw and DrawOverlay, against the
// same textures and glyphs copied with SDL directly at places worked out once beforehand and the
// trails' particle quads handed to SDL_RenderGeometry. The room stands still: the frame is drawn,
// not updated.
#include "BenchData.h"
#include "BenchFrameRuns.h"
#include "BenchMemory.h"
#include "BenchRawFrame.h"
#include "framework/Graphics.h"
#include "framework/WidgetHost.h"
#include "framework/WidgetManager.h"
#include "game/BoardShell.h"
#include "game/GameImageCache.h"
#include "game/GameUtil.h"
#include "game/StartupData.h"
#include "game/WorldHost.h"
#include "kit/KFile.h"
#include "kit/KGraphic.h"
#include "kit/KWindow.h"
#include "media/ActiveFontLayer.h"
#include "media/EmberImage.h"
#include "media/FontLayer.h"
#include "media/ImageFont.h"
#include "minigames/TiresiusRoomBoard.h"
#include "particles/Particles.h"
#include "scene/board/DrawableObject.h"
#include "scene/particles/MP_Atlas_WRAP.h"
#include "scene/particles/MP_Device_WRAP.h"
#include "scene/particles/MP_Emitter.h"
#include "scene/particles/MP_Manager.h"
#include "scene/particles/MP_Platform_LINUX.h"
#include "scenes/shell/GameSceneServices.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// Builds one frozen moment of the room and draws it by two routes. RoomScene sets up the window,
// hosts, particle manager and board, plays the board forward to a busy state, then draws it once
// and walks the same state to fill a list of plain texture copies. The engine benchmark and the
// raw one each go through RoomScene, so both start from the same steps. The scene installs
// process-wide pointers and fills a process-wide manager, so its destructor has to undo them in
// order. A scene that fails any check keeps ok false.
const char* const kLevel = "data/levels/ep_4/tiresius_room_minigame/tiresius_room_minigame.xml";
const char* const kCaptionFont = "fonts/itemsTextFont.txt";

class BenchHost : public Ember::WorldHost {
public:
    // The caller's fallback wish is dropped and false is always passed to the cache, while the hit
    // mask wish goes through unchanged.
    Ember::EmberImage* GetImage(const std::string& path, bool fallback, bool hitMask) override {
        return cache.GetImage(path, false, hitMask);
    }
    const Ember::HitMask* GetHitMask(const std::string& key) override { return cache.GetHitMask(key); }
    // Fixed words stand in for the game's text table. PlanCaptions asks with the same two ids,
    // 2857 and 2860, so the widths and glyphs it works out are those of these words.
    std::u16string GetText(int id) override { return id == 2857 ? u"Knife" : id == 2860 ? u"Nose" : u"Thing"; }
    Ember::CGameImageCache cache;
};

using bench::BenchShell;

class BenchWidgetHost : public Ember::WidgetHost {
public:
    void SetCursorKind(int) override {}
    // Deletes nothing: the board belongs to RoomScene's unique_ptr, and deleting it here as well
    // would free it twice.
    void DeferredDelete(Ember::Widget* widget) override {}
};

// The using declarations make the inherited members public here: PlanRawFrame walks mObjects, and
// the RoomScene constructor switches off the help in mFrame. The constructors are inherited as
// they are.
class BenchTiresius : public Ember::CTiresiusRoomBoard {
public:
    using CBaseBoard::mObjects;
    using CMinigameBoard::mFrame;
    using CTiresiusRoomBoard::CTiresiusRoomBoard;
};

struct RoomScene {
    RoomScene() {
        window.createOffscreen(1024, 768);
        Ember::Graphics::SetScreenSize(1024, 768);
        // Without the game's content the scene stops here with ok still false and no board, which
        // is why the destructor tests board before using it.
        if (!bench::TheGameData().found()) return;
        kit::SetDataRoot(bench::TheGameData().root);
        // Both setters take the address of a member of this scene. They are called before the
        // board is built, and the destructor sets them back to null because the members die with
        // the scene.
        Ember::SetWorldHost(&host);
        Ember::SetBoardShell(&shell);
        Ember::InstallGameSceneServices();
        // PlanRawFrame divides by this value to choose the recharge frame, so it must not be zero.
        Ember::gCurrentHintTime = 60.0f;
        Ember::gGameSettings.fly_hint_speed = 6.5f;
        host.cache.PrepareHintReloadFrames();
        device = std::make_unique<MP_Device_WRAP>(1024, 768, nullptr);
        MP_Manager& m = MP_Manager::Instance();
        // The manager outlives each scene, so whatever an earlier benchmark left in it is emptied
        // before it is configured again.
        m.Destroy();
        m.Configure(new MP_Platform_LINUX(kit::GetDataRoot() + "/particles/"), 1, 0, 2, 1024, 1024, 1, 1.0f,
                    0.1f, true);
        m.LoadAllParticleFiles(1024, 768);

        board = std::make_unique<BenchTiresius>(kLevel);
        board->Resize(0, 0, 1024, 768);
        manager.SetRects(Ember::Rect{0, 0, 1024, 768}, Ember::Rect{0, 0, 1024, 768});
        manager.AddWidget(board.get());
        // PlanRawFrame has no copies for the help, so leaving it on would make the two routes draw
        // different frames.
        board->mFrame.mShowHelp = false;
        // Both groups stand in the HUD; the pointer rests on the knife, then on the nose, so that
        // one caption fades out as the other fades in; the hint is sent off and caught early on.
        for (int i = 0; i < static_cast<int>(board->GetIcons().GetIcons().size()); ++i)
            board->GetIconObject(i)->Show();
        // The knife gets 40 updates. The nose gets 12 here and 20 more after the hint button is
        // pressed, 32 in all, and both captions must still be partly visible when the checks below
        // run.
        for (int icon : {0, 1}) {
            const Ember::CVector2 at = board->GetIconObject(icon)->GetPosition();
            manager.OnMouseMove(static_cast<int>(at.x), static_cast<int>(at.y));
            for (int i = 0; i < (icon == 0 ? 40 : 12); ++i)
                board->Update();
        }
        board->ButtonDepress(Ember::MinigameHintHud::kHintButtonId);
        for (int i = 0; i < 20; ++i)
            board->Update();

        Ember::Graphics g;
        board->Draw(g);
        board->DrawOverlay(g);
        SDL_RenderFlush(window.renderer());
        // The order matters: PlanRawFrame comes last because it reads icons 0 to 11 and both
        // captions without checking them, and the tests before it establish that there are twelve
        // icons and that both captions show.
        ok = board->GetIcons().GetIcons().size() == 12 && !board->GetHintHud().GetHud().GetFlights().empty() &&
             shell.trail.size() == 2 && board->GetCaptionAlpha(0) > 0 && board->GetCaptionAlpha(1) > 0 &&
             PlanRawFrame();
    }
    // The manager is process-wide: its emitters and atlases go before the device and the window.
    ~RoomScene() {
        // The widget manager is a member and outlives this line, so it must let go of the board
        // before the board is freed.
        if (board) manager.RemoveWidget(board.get());
        board.reset();
        MP_Manager::Instance().Destroy();
        // These frames are held in a global and would otherwise outlive the window, which goes
        // with the members after this body.
        Ember::gHintReloadFrames.clear();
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
    Ember::EmberImage* Image(const std::string& path) { return host.GetImage(path, false, false); }
    Ember::EmberImage* Hud(const char* name) { return Image(std::string("images/interface/hud/") + name); }

    // What the board draws this frame, in its order.
    bool PlanRawFrame() {
        // Only objects that the board itself draws are wanted: hidden ones, those drawn by their
        // owner and those with no image are left out.
        std::vector<Ember::CDrawableObject*> objects;
        for (const auto& o : board->mObjects)
            if (o->IsVisible() && !o->IsDrawnByOwner() && o->image != nullptr) objects.push_back(o.get());
        // A stable sort keeps objects of equal render queue in the board's list order, so
        // overlapping ones stack the same way on each run.
        std::stable_sort(objects.begin(), objects.end(),
                         [](auto* a, auto* b) { return a->GetRenderQueue() < b->GetRenderQueue(); });
        for (Ember::CDrawableObject* o : objects) {
            const Ember::Rect b = o->GetBounds();
            // The source starts at the image's corner and has the size of the bounds, so the
            // picture is copied unscaled.
            Add(o->image, {0, 0, b.width, b.height}, {b.x, b.y, b.width, b.height});
        }
        Ember::EmberImage* panel = Hud("hud_back_hiddenobjscenes_panel");
        Ember::EmberImage* back = Hud("hud_back");
        Ember::EmberImage* scroll = Hud("scroll");
        Ember::EmberImage* eyes = Hud("gorgone_ayes");
        Ember::EmberImage* helmet = Hud("helmet");
        if (panel == nullptr || back == nullptr || scroll == nullptr || eyes == nullptr || helmet == nullptr)
            return false;
        // The panel and the back sit one pixel lower than flush: a height of 100 gives y = 669, so
        // the last row falls on 768, just below the screen's last row, 767. The scroll has no such
        // shift and would start at 668.
        AddWhole(panel, 0, 768 - panel->GetHeight() + 1);
        AddWhole(back, 0, 768 - back->GetHeight() + 1);
        AddWhole(scroll, 0, 768 - scroll->GetHeight());
        const Ember::HintHud& hud = board->GetHintHud().GetHud();
        // Maps the recharge time onto 50 steps: with a hint time of 60, a recharge time of 30
        // gives 30 * 50 / 60 = 25. Step 0 draws nothing, and a step beyond the loaded frames is
        // skipped.
        const int frame = static_cast<int>(hud.GetRechargeTime() * 50 / Ember::gCurrentHintTime);
        if (frame > 0 && frame < static_cast<int>(Ember::gHintReloadFrames.size()))
            AddWhole(Ember::gHintReloadFrames[static_cast<size_t>(frame)].get(), 875, 619);
        const float pulse = hud.GetPulse() != 0 ? 1.0f - std::sin(hud.GetPlayTime() * 2.5f) * hud.GetPulse() * 0.6f : 1.0f;
        AddWhole(eyes, 897, 665, {255, 255, 255, static_cast<Uint8>(hud.GetGlow() * 255.0f * pulse)},
                 SDL_BLENDMODE_ADD);
        AddWhole(helmet, 1024 - helmet->GetWidth(), 768 - helmet->GetHeight());
        for (int i = 0; i < 12; ++i) {
            Ember::CDrawableObject* icon = board->GetIconObject(i);
            const Ember::Rect b = icon->GetBounds();
            Add(icon->image, {0, 0, b.width, b.height}, {b.x, b.y, b.width, b.height});
        }
        if (!PlanCaptions()) return false;
        // Only the atlas texture is noted here, not the trails' quads. The cast gives null for a
        // missing atlas or one of another kind, and the plan then fails.
        auto* atlas = dynamic_cast<MP_Atlas_WRAP*>(MP_Manager::Instance().GetAtlas(0));
        particleTexture = atlas != nullptr ? atlas->GetImage()->GetTexture()->texture() : nullptr;
        return particleTexture != nullptr;
    }

    // Each caption's text back in its three pieces and its text's glyphs, layer by layer.
    bool PlanCaptions() {
        auto* font = dynamic_cast<Ember::ImageFont*>(shell.GetFont(kCaptionFont));
        Ember::EmberImage* left = Hud("text_back_left");
        Ember::EmberImage* middle = Hud("text_back_middle");
        Ember::EmberImage* right = Hud("text_back_right");
        if (font == nullptr || left == nullptr || middle == nullptr || right == nullptr) return false;
        // Glyph rectangles, source images and colours are all looked up per layer, so the font
        // must be an ImageFont; with any other kind the cast above gives null and the plan fails.
        const auto& layers = font->GetActiveLayers();
        Ember::Graphics g;
        for (int i = 0; i < 2; ++i) {
            const Uint8 alpha = static_cast<Uint8>(static_cast<int>(board->GetCaptionAlpha(i) * 255.0f));
            const std::u16string text = host.GetText(i == 0 ? 2857 : 2860);
            const Ember::CVector2 p = board->GetIconObject(i)->GetPosition();
            const int width = font->StringWidth(text);
            // Whole middle pieces only, rounded down. With a text width of 100, ends of 20 each
            // and a middle of 30, (150 - 40) / 30 gives 3 pieces and a back 130 wide, which starts
            // 65 left of the icon's position.
            const int pieces = (width + 50 - left->GetWidth() - right->GetWidth()) / middle->GetWidth();
            const int backWidth = left->GetWidth() + pieces * middle->GetWidth() + right->GetWidth();
            int x = static_cast<int>(p.x - static_cast<float>(backWidth / 2));
            const int y = static_cast<int>(p.y - 73.0f);
            const SDL_Color mod{255, 255, 255, alpha};
            AddWhole(left, x, y, mod);
            // The first middle piece overlaps the left end by one pixel, and everything after it
            // moves along by the same pixel.
            x += left->GetWidth() - 1;
            for (int k = 0; k < pieces; ++k, x += middle->GetWidth())
                AddWhole(middle, x, y, mod);
            AddWhole(right, x, y, mod);
            std::vector<Ember::Rect> rects;
            // Called for the rectangles it fills in, which place each glyph for the raw copies
            // below.
            font->RenderString(g, static_cast<int>(p.x - width * 0.5f), static_cast<int>(p.y - 51.0f), text,
                               Ember::Color{255, 255, 255, alpha}, Ember::Rect{}, &rects);
            // Layers go from last to first, so layer 0 ends up on top. The index is unsigned, so
            // it is tested before it is decremented and the loop ends cleanly after 0.
            for (size_t l = layers.size(); l-- > 0;) {
                const Ember::Color mult = layers[l]->GetBaseLayer()->mColorMult;
                // The layer's own colour is kept and its alpha scaled by the caption's: 255 with a
                // caption alpha of 128 gives 128.
                const SDL_Color glyph{static_cast<Uint8>(mult.red), static_cast<Uint8>(mult.green),
                                      static_cast<Uint8>(mult.blue), static_cast<Uint8>(mult.alpha * alpha / 255)};
                for (size_t c = 0; c < text.size(); ++c) {
                    // The rectangles are stored character by character with one entry per layer:
                    // with two layers, layer 1 of character 3 is entry 7.
                    const size_t r = c * layers.size() + l;
                    const Ember::Rect* source = layers[l]->GetGlyphRect(text[c]);
                    // A character with no glyph in this layer, or with no rectangle, gets no copy.
                    if (r >= rects.size() || source == nullptr) continue;
                    Add(layers[l]->GetImage(), {source->x, source->y, source->width, source->height},
                        {rects[r].x, rects[r].y, rects[r].width, rects[r].height}, glyph);
                }
            }
        }
        return true;
    }

    // Declared first so that it is destroyed last, after the device, the board and the image
    // cache. Likewise widgetHost stands before the manager that keeps its address.
    KWindow window;
    BenchHost host;
    BenchShell shell;
    BenchWidgetHost widgetHost;
    Ember::WidgetManager manager{&widgetHost};
    std::unique_ptr<MP_Device_WRAP> device;
    std::unique_ptr<BenchTiresius> board;
    bench::RawFrame raw;
    SDL_Texture* particleTexture = nullptr;
    bool ok = false;
};

void MinigameFrame_Engine(benchmark::State& state) {
    bench::RunEngineFrame<RoomScene>(state, "Tiresius' room did not load");
}

void MinigameFrame_Raw(benchmark::State& state) {
    bench::RunRawFrame<RoomScene>(state, "Tiresius' room did not load");
}

} // namespace

BENCHMARK(MinigameFrame_Engine)->Unit(benchmark::kMicrosecond);
BENCHMARK(MinigameFrame_Raw)->Unit(benchmark::kMicrosecond);
