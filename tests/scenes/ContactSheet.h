#pragma once
// What the scenes show beside what they say, gathered while a walkthrough plays: every zone that
// shows a name under the mouse and every thing lying in a scene to be taken, cut out of the frame
// as the game draws it (without the hover light, the hint light, the mouse text or the cursor),
// once for each look the story gives it. The cut-outs go on contact sheets with their words
// beside them, and a spread of them on numbered tiles without words, for a person who names
// what each tile shows before seeing the words (the key to the numbers kept apart).
#include "game/GameApp.h"
#include "game/GameGlobals.h"
#include "game/MouseWidget.h"
#include "game/StartupData.h"
#include "kit/KMiscTools.h"
#include "kit/KPicture.h"
#include "kit/KTextEncoding.h"
#include "scene/board/BaseBoard.h"
#include "scene/board/DrawableObject.h"
#include "scene/board/ObjectZone.h"
#include "scene/board/TransfertZone.h"
#include "scene/particles/MP_Emitter.h"
#include "scenes/CloseUpDialog.h"
#include "scenes/HOBoard.h"
#include "scenes/SceneCloseUp.h"
#include "scenes/WalkBoard.h"
#include "tests/scenes/ScriptedGame.h"
#include "tests/support/ImageFixtures.h"
#include "tests/support/TestSupport.h"
#include "tools/content/Canvas.h"
#include "tools/content/GlyphRenderer.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace scenetest::sheets {

// One look of a named zone or of a thing lying in a scene.
struct CutOut {
    // The level it was seen on (the close-up's own, when it lies in one), and the zone or item.
    std::string level;
    std::string name;
    bool item = false;
    // The words: the mouse text (an item's caption) and the help line a click gives; UTF-8.
    std::string tooltip;
    std::string help;
    // The route's step at which this look was first seen, and the look's number for the thing.
    size_t step = 0;
    std::string stepName;
    int look = 1;
    KPicture picture;
    // Cut with the help line over its top (no other frame showed it): kept off the blind set.
    bool underHelpLine = false;
    // When it was cut (the game's clock), and whether another look of the thing followed within
    // moments: a zone switched on a little before its thing fades in shows bare ground meanwhile.
    uint64_t cutAt = 0;
    bool passing = false;
};

class ContactSheet {
public:
    // The looks of one thing that are kept at most: a thing that keeps changing (a bird crossing
    // it) would fill the sheet otherwise.
    static constexpr int kLooksPerThing = 6;
    // Tiles of the blind set an episode gives at most; the sheets hold every cut-out.
    static constexpr size_t kBlindTilesPerEpisode = 40;
    static constexpr int kMargin = 8;
    // A look replaced by the next look of its thing sooner than this was only passing.
    static constexpr uint64_t kPassingMs = 8000;

    // Looks at the frame just drawn (ScriptedGame::afterDraw).
    void Watch(ScriptedGame& g) {
        auto* board = g.Board<Ember::CBaseBoard>();
        auto* walkBoard = dynamic_cast<Ember::CWalkBoard*>(board);
        auto* ho = dynamic_cast<Ember::CHOBoard*>(board);
        if ((walkBoard == nullptr && ho == nullptr) || board->IsLevelChangePending()) return;
        Ember::CCloseUpDialog* closeUp = nullptr;
        for (int id : {Ember::CBaseBoard::kCloseUpDialog, Ember::CBaseBoard::kChestDialog,
                       Ember::CBaseBoard::kRoundTableDialog})
            if (closeUp == nullptr) closeUp = g.Open<Ember::CCloseUpDialog>(id);
        auto* scene = dynamic_cast<Ember::CSceneCloseUp*>(closeUp);
        if (closeUp != nullptr &&
            (scene == nullptr || !closeUp->IsFullyOpen() || closeUp->IsClosing() || scene->IsPuzzleActive()))
            return;
        if (g.GetWidgetManager()->GetDialogCount() != (closeUp != nullptr ? 1 : 0)) return;

        Scene here;
        here.level = Short(closeUp != nullptr ? closeUp->GetLevelXml() : board->GetLevelPath());
        here.offsetX = closeUp != nullptr ? closeUp->X() : 0;
        here.offsetY = closeUp != nullptr ? closeUp->Y() : 0;
        here.area = closeUp != nullptr ? Ember::Rect(0, 0, closeUp->Width(), closeUp->Height())
                                       : Ember::Rect(0, 0, board->Width(), board->Height());
        const auto& objects = closeUp != nullptr ? closeUp->GetObjects() : board->GetObjects();
        const auto& zones = scene != nullptr ? scene->GetZones() : board->GetZones();
        for (const auto& zone : zones)
            if (zone->hiliteObject != nullptr) here.lights.insert(zone->hiliteObject);
        for (const auto& object : objects)
            if (here.lights.count(object.get()) == 0) here.objects.push_back(object.get());
        // The hidden-object scene's list has been named already.
        std::set<std::string> listed;
        if (ho != nullptr)
            for (const Ember::WantedObject& line : ho->GetWantedObjects())
                listed.insert(line.neededParts.begin(), line.neededParts.end());

        std::vector<Candidate> candidates;
        for (const auto& zone : zones) {
            if (!zone->IsEnabled() || zone->GetMouseText().empty()) continue;
            Candidate c;
            c.box = ZoneBox(*zone, here);
            // A zone without area on the screen shows its name nowhere.
            if (c.box.width <= 0 || c.box.height <= 0) continue;
            mSeen.insert(here.level + " " + zone->GetName());
            c.name = zone->GetName();
            c.tooltip = kit::Utf16ToUtf8(zone->GetMouseText());
            c.help = kit::Utf16ToUtf8(zone->GetHelpTextForItem("", nullptr, nullptr));
            candidates.push_back(std::move(c));
        }
        const std::set<std::string>& lying = scene != nullptr       ? scene->GetOnGroundItems()
                                             : walkBoard != nullptr ? walkBoard->GetOnGroundItems()
                                                                    : std::set<std::string>();
        for (const std::string& name : lying) {
            if (listed.count(name) != 0) continue;
            const Ember::CDrawableObject* object =
                closeUp != nullptr ? closeUp->FindObject(name) : board->FindObject(name);
            if (object == nullptr || !object->IsVisible() || object->GetAlpha() <= 0.0f) continue;
            // Under a shut lid or a tent's canvas the thing is not seen until it is opened.
            if (Covered(*object, objects, here)) continue;
            Candidate c;
            c.name = name;
            c.item = true;
            const auto entry = Ember::gItemCatalogue.find(name);
            c.tooltip = entry != Ember::gItemCatalogue.end() ? kit::Utf16ToUtf8(entry->second.caption) : "";
            c.box = Clip(Grow(object->GetBounds(), kMargin), here.area);
            candidates.push_back(std::move(c));
        }

        // What keeps the whole frame from showing the scene as it rests.
        if (!g.IsScreenFaderIdle() || board->IsInputBlocked() || board->CountFlyingItems() != 0) return;
        if (walkBoard != nullptr &&
            (walkBoard->IsTaskListOpen() || walkBoard->IsTutorialShowing() ||
             walkBoard->GetTutorialAlpha() > 0 || walkBoard->GetHintController(1) != nullptr))
            return;
        if (ho != nullptr && !ho->GetHintFlights().empty()) return;
        const bool helpLineShown = !board->GetHelpLineText().empty();
        // An item in hand is drawn at the mouse.
        const bool held = !board->GetHeldItemName().empty();
        const Ember::CDrawableObject* carried = ho != nullptr ? ho->GetDraggedObject() : nullptr;

        std::vector<Candidate> fresh;
        for (Candidate& c : candidates) {
            if (c.box.width <= 0 || c.box.height <= 0) continue;
            if (held && Grow(c.box, kHeldItemReach)
                            .Contains(Ember::gLastMouseX - here.offsetX, Ember::gLastMouseY - here.offsetY))
                continue;
            // So is an object of a hidden-object scene picked up to be dropped on its zone: it hides
            // what it is carried over until it is dropped.
            if (carried != nullptr && Overlap(carried->GetBounds(), c.box)) continue;
            // The help line slides over the top of the screen.
            c.underHelpLine = helpLineShown && c.box.y + here.offsetY < kHelpLineBottom;
            std::string look = here.level + "\n" + c.name + "\n" + Describe(c.box);
            // A thing lying to be taken has one look: one that walks about (a crab) would
            // otherwise give a new look at every step it takes.
            std::string lookOfItem = here.level + "\n" + c.name;
            bool resting = true;
            for (const Ember::CDrawableObject* object : here.objects) {
                if (!object->IsVisible() || object->GetAlpha() <= 0.0f ||
                    !Overlap(object->GetBounds(), c.box))
                    continue;
                if (object->IsFadingIn() || object->fadingOut || object->IsMoving() ||
                    object->IsCrossFading())
                    resting = false;
                look += "\n" + object->GetName() + " " +
                        std::to_string(reinterpret_cast<uintptr_t>(object->GetCurrentImage())) +
                        (object->IsOpened() ? " opened" : "");
            }
            if (c.item) look = std::move(lookOfItem);
            if (!resting) continue;
            const std::string thing = here.level + " " + c.name;
            const auto known = mLooks.find(look);
            // A look cut under the help line is cut again once the line has gone.
            if (known != mLooks.end() && (c.underHelpLine || !mCutOuts[known->second].underHelpLine))
                continue;
            if (known == mLooks.end() && mLookCount[thing] >= kLooksPerThing) continue;
            c.look = look;
            fresh.push_back(std::move(c));
        }
        if (fresh.empty()) return;

        KPicture frame;
        if (!DrawResting(g, board, closeUp, scene, frame)) return;
        for (Candidate& c : fresh) {
            KPicture picture =
                Crop(frame, c.box.x + here.offsetX, c.box.y + here.offsetY, c.box.width, c.box.height);
            if (const auto known = mLooks.find(c.look); known != mLooks.end()) {
                mCutOuts[known->second].picture = std::move(picture);
                mCutOuts[known->second].underHelpLine = false;
                continue;
            }
            const std::string thing = here.level + " " + c.name;
            const uint64_t now = kit::GetMilliseconds();
            if (const auto last = mLastLook.find(thing);
                last != mLastLook.end() && now - mCutOuts[last->second].cutAt < kPassingMs)
                mCutOuts[last->second].passing = true;
            mLastLook[thing] = mCutOuts.size();
            mLooks[c.look] = mCutOuts.size();
            CutOut cut;
            cut.cutAt = now;
            cut.level = here.level;
            cut.name = c.name;
            cut.item = c.item;
            cut.tooltip = c.tooltip;
            cut.help = c.help;
            cut.step = g.StepNumber();
            cut.stepName = g.StepName();
            cut.look = ++mLookCount[thing];
            cut.picture = std::move(picture);
            cut.underHelpLine = c.underHelpLine;
            mCaught.insert(here.level + " " + c.name);
            mCutOuts.push_back(std::move(cut));
        }
    }

    const std::vector<CutOut>& cutOuts() const { return mCutOuts; }

    // The named zones seen enabled that no cut-out shows.
    std::vector<std::string> Missing() const {
        std::vector<std::string> missing;
        for (const std::string& zone : mSeen)
            if (mCaught.count(zone) == 0) missing.push_back(zone);
        return missing;
    }

    // The cut-outs of one flat colour or fully transparent.
    std::vector<std::string> Blank() const {
        std::vector<std::string> blank;
        for (const CutOut& cut : mCutOuts) {
            const auto& pixels = cut.picture.pixels;
            const bool flat = std::all_of(pixels.begin(), pixels.end(), [&](uint32_t p) {
                return (p & 0xFFFFFF) == (pixels[0] & 0xFFFFFF);
            });
            const bool clear =
                std::all_of(pixels.begin(), pixels.end(), [](uint32_t p) { return (p >> 24) == 0; });
            if (pixels.empty() || flat || clear)
                blank.push_back(cut.level + " " + cut.name + " (look " + std::to_string(cut.look) + ")");
        }
        return blank;
    }

    // The folder the sheets go to: KALDORAN_CONTACT_SHEETS, else one in the run's output.
    static std::filesystem::path Folder() {
        if (const char* named = std::getenv("KALDORAN_CONTACT_SHEETS"); named != nullptr && *named != '\0')
            return named;
        return testsupport::RunOutputPath("kaldoran-contact-sheets");
    }

    // The episode's sheets into <folder>/ep<N>/, its tiles into <folder>/blind/ (numbered from
    // 100 × N + 1) and their key into <folder>/blind-key/ep<N>.tsv. The number of pages written.
    int Write(const std::filesystem::path& folder, int episode) const {
        namespace fs = std::filesystem;
        const fs::path sheets = folder / ("ep" + std::to_string(episode));
        fs::remove_all(sheets);
        fs::create_directories(sheets);
        fs::create_directories(folder / "blind");
        fs::create_directories(folder / "blind-key");
        const contentgen::GlyphRenderer bold(contentgen::SansBoldFont(), 17);
        const contentgen::GlyphRenderer plain(contentgen::SansFont(), 14);
        int pages = 0;
        constexpr int kPerPage = 12, kCellW = 760, kCellH = 250, kPicW = 320, kPicH = 230;
        for (size_t first = 0; first < mCutOuts.size(); first += kPerPage) {
            const size_t count = std::min<size_t>(kPerPage, mCutOuts.size() - first);
            const int rows = static_cast<int>((count + 1) / 2);
            contentgen::Canvas page(2 * kCellW, 40 + rows * kCellH, kPaper);
            char title[96];
            std::snprintf(title, sizeof title, "Episode %d, sheet %d of %zu", episode, pages + 1,
                          (mCutOuts.size() + kPerPage - 1) / kPerPage);
            bold.DrawText(page, 12, 28, title, kInk);
            for (size_t i = 0; i < count; ++i) {
                const CutOut& cut = mCutOuts[first + i];
                const int x = static_cast<int>(i % 2) * kCellW + 10,
                          y = 40 + static_cast<int>(i / 2) * kCellH;
                PlaceFitted(page, cut.picture, x, y + 5, kPicW, kPicH);
                const int textX = x + kPicW + 14, textW = kCellW - kPicW - 40;
                int line = y + 22;
                for (const std::string& text : contentgen::WrapWords(
                         bold, cut.tooltip.empty() ? "(no words)" : "\"" + cut.tooltip + "\"", textW))
                    line = NextLine(bold, page, textX, line, text, kInk, 21);
                int helpLines = 0;
                if (!cut.help.empty())
                    for (const std::string& text : contentgen::WrapWords(plain, "click: " + cut.help, textW))
                        if (helpLines++ < 5) line = NextLine(plain, page, textX, line, text, kHelpInk, 18);
                line += 4;
                line =
                    NextLine(plain, page, textX, line, (cut.item ? "item " : "zone ") + cut.name, kGrey, 18);
                line = NextLine(plain, page, textX, line, cut.level, kGrey, 18);
                NextLine(plain, page, textX, line,
                         "step " + std::to_string(cut.step) + " " + cut.stepName + ", look " +
                             std::to_string(cut.look) + (cut.underHelpLine ? ", under the help line" : "") +
                             (cut.passing ? ", passing" : ""),
                         kGrey, 18);
            }
            char name[32];
            std::snprintf(name, sizeof name, "sheet-%02d.png", ++pages);
            Save(page, sheets / name);
        }
        WriteBlind(folder, episode, bold);
        return pages;
    }

private:
    struct Scene {
        std::string level;
        int offsetX = 0, offsetY = 0;
        Ember::Rect area;
        std::vector<const Ember::CDrawableObject*> objects;
        std::set<const Ember::CDrawableObject*> lights;
    };
    struct Candidate {
        std::string name;
        bool item = false;
        std::string tooltip, help;
        Ember::Rect box;
        std::string look;
        bool underHelpLine = false;
    };

    static constexpr int kHelpLineBottom = 130;
    static constexpr int kHeldItemReach = 80;
    static constexpr uint32_t kPaper = contentgen::Rgb(246, 243, 234);
    static constexpr uint32_t kInk = contentgen::Rgb(20, 20, 20);
    static constexpr uint32_t kHelpInk = contentgen::Rgb(30, 50, 110);
    static constexpr uint32_t kGrey = contentgen::Rgb(90, 90, 90);

    static std::string Short(std::string level) {
        const std::string prefix = "data/levels/";
        if (level.rfind(prefix, 0) == 0) level.erase(0, prefix.size());
        if (level.size() > 4 && level.compare(level.size() - 4, 4, ".xml") == 0)
            level.resize(level.size() - 4);
        return level;
    }
    static long Area(const Ember::Rect& r) { return static_cast<long>(r.width) * r.height; }
    static Ember::Rect Intersect(const Ember::Rect& a, const Ember::Rect& b) {
        const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
        const int x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
        return x1 > x0 && y1 > y0 ? Ember::Rect(x0, y0, x1 - x0, y1 - y0) : Ember::Rect();
    }
    static bool Overlap(const Ember::Rect& a, const Ember::Rect& b) { return Area(Intersect(a, b)) > 0; }
    static Ember::Rect Union(const Ember::Rect& a, const Ember::Rect& b) {
        if (Area(a) <= 0) return b;
        if (Area(b) <= 0) return a;
        const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
        const int x1 = std::max(a.x + a.width, b.x + b.width), y1 = std::max(a.y + a.height, b.y + b.height);
        return {x0, y0, x1 - x0, y1 - y0};
    }
    static Ember::Rect Grow(const Ember::Rect& r, int by) {
        return {r.x - by, r.y - by, r.width + 2 * by, r.height + 2 * by};
    }
    static Ember::Rect Clip(const Ember::Rect& r, const Ember::Rect& area) { return Intersect(r, area); }
    static std::string Describe(const Ember::Rect& r) {
        return std::to_string(r.x / 4) + "," + std::to_string(r.y / 4) + "," + std::to_string(r.width / 4) +
               "," + std::to_string(r.height / 4);
    }

    // Whether something drawn over the thing hides most of it: not a light, nor a picture laid
    // over much of the scene (a frame, a haze), which the thing shows through.
    static bool Covered(const Ember::CDrawableObject& thing,
                        const std::vector<std::unique_ptr<Ember::CDrawableObject>>& objects,
                        const Scene& here) {
        const Ember::Rect own = thing.GetBounds();
        bool after = false;
        for (const auto& other : objects) {
            if (other.get() == &thing) {
                after = true;
                continue;
            }
            const bool above = other->GetRenderQueue() > thing.GetRenderQueue() ||
                               (after && other->GetRenderQueue() == thing.GetRenderQueue());
            if (!above || !other->IsVisible() || other->GetAlpha() < 0.5f ||
                other->GetCurrentImage() == nullptr || here.lights.count(other.get()) != 0 ||
                Area(other->GetBounds()) * 3 > Area(here.area))
                continue;
            if (Area(Intersect(own, other->GetBounds())) * 2 >= Area(own)) return true;
        }
        return false;
    }

    // The zone's box grown to the things it lies on: its own objects, the objects it lights, and
    // a scene object the zone lies mostly on or mostly covers (not the backdrop), with a margin.
    static Ember::Rect ZoneBox(Ember::CTransfertZone& zone, const Scene& here) {
        Ember::Rect box = zone.GetRect();
        auto shown = [](const Ember::CDrawableObject* o) {
            return o != nullptr && o->IsVisible() && o->GetAlpha() > 0.0f && o->GetCurrentImage() != nullptr;
        };
        if (auto* objectZone = dynamic_cast<Ember::CObjectZone*>(&zone))
            for (const Ember::CDrawableObject* object : objectZone->GetObjects())
                if (shown(object)) box = Union(box, object->GetBounds());
        for (const Ember::CDrawableObject* object : zone.GetOverObjects())
            if (shown(object)) box = Union(box, object->GetBounds());
        const Ember::Rect own = box;
        if (Area(own) <= 0) return {};
        for (const Ember::CDrawableObject* object : here.objects) {
            if (!shown(object) || object->GetRenderQueue() == Ember::CBaseBoard::kLowestLayer) continue;
            const Ember::Rect bounds = object->GetBounds();
            if (Area(bounds) * 3 > Area(here.area)) continue;
            const long common = Area(Intersect(own, bounds));
            if (common * 10 >= Area(bounds) * 6 ||
                (common * 10 >= Area(own) * 6 && Area(bounds) <= 4 * Area(own)))
                box = Union(box, bounds);
        }
        return Clip(Grow(box, kMargin), here.area);
    }

    // The frame drawn again at rest: no light of the hover or the hint on any object or zone, no
    // mouse text, no blink, no cursor, and of the particle effects only those of the scene's own
    // objects and zones (the smoke, the fire), not the hint's trail or the helper's sparkles.
    // Everything is put back after.
    static bool DrawResting(ScriptedGame& g, Ember::CBaseBoard* board, Ember::CCloseUpDialog* closeUp,
                            Ember::CSceneCloseUp* scene, KPicture& frame) {
        struct ObjectLight {
            Ember::CDrawableObject* object;
            float over, openedOver, blink, glow;
        };
        struct ZoneLight {
            Ember::CTransfertZone* zone;
            float text, back, light;
            bool blinking;
        };
        std::vector<ObjectLight> objects;
        std::vector<ZoneLight> zones;
        auto dim = [&](const std::vector<std::unique_ptr<Ember::CDrawableObject>>& list) {
            for (const auto& o : list) {
                objects.push_back({o.get(), o->overAlpha, o->openedOverAlpha, o->blinkLevel, o->glow});
                o->overAlpha = o->openedOverAlpha = o->blinkLevel = o->glow = 0.0f;
            }
        };
        auto quiet = [&](const std::vector<std::unique_ptr<Ember::CTransfertZone>>& list) {
            for (const auto& z : list) {
                zones.push_back({z.get(), z->textAlpha, z->backAlpha,
                                 z->hiliteObject != nullptr ? z->hiliteObject->GetAlpha() : 0.0f,
                                 z->blinking});
                z->textAlpha = z->backAlpha = 0.0f;
                z->blinking = false;
                if (z->hiliteObject != nullptr) z->hiliteObject->SetAlpha(0.0f);
            }
        };
        dim(board->GetObjects());
        quiet(board->GetZones());
        if (closeUp != nullptr) dim(closeUp->GetObjects());
        if (scene != nullptr) quiet(scene->GetZones());
        std::set<const MP_Emitter*> own;
        for (const ObjectLight& o : objects)
            own.insert(o.object->GetEmitter());
        for (const ZoneLight& z : zones)
            own.insert(z.zone->GetEmitter());
        std::vector<std::pair<MP_Emitter*, int>> stopped;
        for (MP_Emitter* emitter : g.GetEmitterPool().GetActive())
            if (emitter != nullptr && own.count(emitter) == 0 && emitter->state != 0) {
                stopped.emplace_back(emitter, emitter->state);
                emitter->state = 0;
            }
        CMouseWidget* cursor = g.GetCursorWidget();
        const bool cursorShown = cursor != nullptr && cursor->IsVisible();
        if (cursorShown) cursor->SetVisible(false);
        const bool drawn = g.DrawAgain(frame);
        if (cursorShown) cursor->SetVisible(true);
        for (const auto& [emitter, state] : stopped)
            emitter->state = state;
        for (const ObjectLight& o : objects) {
            o.object->overAlpha = o.over;
            o.object->openedOverAlpha = o.openedOver;
            o.object->blinkLevel = o.blink;
            o.object->glow = o.glow;
        }
        for (const ZoneLight& z : zones) {
            z.zone->textAlpha = z.text;
            z.zone->backAlpha = z.back;
            z.zone->blinking = z.blinking;
            if (z.zone->hiliteObject != nullptr) z.zone->hiliteObject->SetAlpha(z.light);
        }
        return drawn;
    }

    static KPicture Crop(const KPicture& frame, int x, int y, int w, int h) {
        KPicture out;
        const int x0 = std::max(0, x), y0 = std::max(0, y);
        const int x1 = std::min(frame.width, x + w), y1 = std::min(frame.height, y + h);
        if (x1 <= x0 || y1 <= y0) return out;
        out.width = x1 - x0;
        out.height = y1 - y0;
        out.pixels.resize(static_cast<size_t>(out.width) * out.height);
        for (int row = 0; row < out.height; ++row)
            std::copy_n(&frame.pixels[static_cast<size_t>(y0 + row) * frame.width + x0], out.width,
                        &out.pixels[static_cast<size_t>(row) * out.width]);
        return out;
    }

    // The picture scaled to fit the box (never above twice its size), centred in it on a frame.
    static void PlaceFitted(contentgen::Canvas& page, const KPicture& picture, int x, int y, int w, int h) {
        page.FillRect(x, y, w, h, contentgen::Rgb(210, 206, 196));
        if (picture.empty()) return;
        const double scale =
            std::min({2.0, static_cast<double>(w) / picture.width, static_cast<double>(h) / picture.height});
        const int dw = std::max(1, static_cast<int>(picture.width * scale)),
                  dh = std::max(1, static_cast<int>(picture.height * scale));
        std::vector<uint32_t> scaled;
        if (!kit::ResamplePicture(picture.pixels.data(), picture.width, picture.height, dw, dh, scaled))
            return;
        const int left = x + (w - dw) / 2, top = y + (h - dh) / 2;
        for (int row = 0; row < dh; ++row)
            for (int col = 0; col < dw; ++col)
                page.set(left + col, top + row, 0xFF000000u | scaled[static_cast<size_t>(row) * dw + col]);
    }

    static int NextLine(const contentgen::GlyphRenderer& face, contentgen::Canvas& page, int x, int baseline,
                        const std::string& text, uint32_t color, int height) {
        face.DrawText(page, x, baseline, text, color);
        return baseline + height;
    }

    static void Save(const contentgen::Canvas& page, const std::filesystem::path& path) {
        std::ofstream(path, std::ios::binary) << testsupport::PngBytes(page.ToPicture(), false);
    }

    // A spread of the cut-outs, the first look of every thing before the later ones, on pages of
    // 4 × 4 numbered tiles; the key beside them in its own folder.
    void WriteBlind(const std::filesystem::path& folder, int episode,
                    const contentgen::GlyphRenderer& face) const {
        std::vector<const CutOut*> order;
        for (const CutOut& cut : mCutOuts)
            if (cut.look == 1 && !cut.underHelpLine && !cut.passing) order.push_back(&cut);
        for (const CutOut& cut : mCutOuts)
            if (cut.look != 1 && !cut.underHelpLine && !cut.passing) order.push_back(&cut);
        // Later rounds (KALDORAN_BLIND_ROUND=1 to 7) take the cut-outs halfway between the first's,
        // then a quarter and three quarters of the way on, then at the eighths between those, so
        // that each new namer meets tiles the pictures were not mended for.
        const char* roundText = std::getenv("KALDORAN_BLIND_ROUND");
        constexpr size_t kEighthsOn[] = {0, 4, 2, 6, 1, 5, 3, 7};
        const size_t round =
            roundText != nullptr && *roundText >= '1' && *roundText <= '7' ? kEighthsOn[*roundText - '0'] : 0;
        std::vector<const CutOut*> chosen;
        const size_t n = order.size(), take = std::min(n, kBlindTilesPerEpisode);
        for (size_t i = 0; i < take; ++i)
            chosen.push_back(order[(i * n + round * n / 8) / take % n]);
        std::ofstream key(folder / "blind-key" / ("ep" + std::to_string(episode) + ".tsv"));
        key << "number\tepisode\tlevel\tkind\tname\tmouse text\tclick text\tstep\tlook\n";
        constexpr int kTile = 300, kPerPage = 16;
        for (size_t first = 0; first < chosen.size(); first += kPerPage) {
            const size_t count = std::min<size_t>(kPerPage, chosen.size() - first);
            contentgen::Canvas page(4 * kTile, static_cast<int>((count + 3) / 4) * kTile, kPaper);
            for (size_t i = 0; i < count; ++i) {
                const CutOut& cut = *chosen[first + i];
                const int number = episode * 100 + static_cast<int>(first + i) + 1;
                const int x = static_cast<int>(i % 4) * kTile, y = static_cast<int>(i / 4) * kTile;
                PlaceFitted(page, cut.picture, x + 10, y + 8, kTile - 20, kTile - 44);
                face.DrawText(page, x + kTile / 2 - 18, y + kTile - 12, std::to_string(number), kInk);
                key << number << '\t' << episode << '\t' << cut.level << '\t' << (cut.item ? "item" : "zone")
                    << '\t' << cut.name << '\t' << cut.tooltip << '\t' << cut.help << '\t' << cut.step << ' '
                    << cut.stepName << '\t' << cut.look << '\n';
            }
            const int from = episode * 100 + static_cast<int>(first) + 1;
            Save(page, folder / "blind" /
                           ("tiles-" + std::to_string(from) + "-" +
                            std::to_string(from + static_cast<int>(count) - 1) + ".png"));
        }
    }

    std::vector<CutOut> mCutOuts;
    // Each look's cut-out.
    std::map<std::string, size_t> mLooks;
    std::map<std::string, int> mLookCount;
    // Each thing's latest cut-out.
    std::map<std::string, size_t> mLastLook;
    // "level zone" of every named zone seen enabled, and of those cut out.
    std::set<std::string> mSeen;
    std::set<std::string> mCaught;
};

} // namespace scenetest::sheets
