// Tiresius' room: a stone room with twelve framed places, each with a line on what it lacks; the
// things wait as round labelled icons, and each place has a finished picture that shows the
// thing set in it (three places show a broken thing first: the bust, the casket and
// the skull). The animal identification: a crowded savannah with the eight wanted animals among
// others, each a labelled figure, and eight icons naming them.
#include "tools/content/MinigamesHud.h"

#include "tools/content/GlyphRenderer.h"
#include "tools/content/LevelXml.h"
#include "tools/content/SoundMaker.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

namespace contentgen {

const char kTiresiusRoomLevel[] = "data/levels/ep_4/tiresius_room_minigame/tiresius_room_minigame.xml";
const char kIdentificationLevel[] = "data/levels/ep_4/identification_minigame/identification_minigame.xml";

namespace {

const uint32_t kClearPixel = Argb(0, 0, 0, 0);

std::string Upper(std::string text) {
    for (char& c : text)
        c = c == '_' ? ' ' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// "knife_icon" -> "knife".
std::string BaseOf(const std::string& icon) {
    return icon.substr(0, icon.size() - 5);
}

// "knife_icon" -> "KNIFE".
std::string ThingOf(const std::string& icon) {
    return Upper(BaseOf(icon));
}

// A round bronze medallion with the thing's name: an icon of the HUD.
Canvas Medallion(const std::string& label, uint32_t face) {
    Canvas c(90, 90, kClearPixel);
    c.FillCircle(45, 45, 44, kInk);
    c.FillCircle(45, 45, 41, face);
    c.StrokeCircle(45, 45, 38, 3, kGold);
    // The square inside the gold ring.
    DrawTextInBox(c, SansBoldFont(), 14, 20, 24, 50, 42, label, kInk);
    return c;
}

// A place's finished picture: the thing set in its frame, in gold, with its name.
Canvas Finished(const std::string& label) {
    Canvas c(kTiresiusPlaceW, kTiresiusPlaceH, kClearPixel);
    c.FillRoundRect(0, 0, kTiresiusPlaceW, kTiresiusPlaceH, 12, Argb(230, 60, 44, 24));
    c.FillRoundRectGradient(6, 6, kTiresiusPlaceW - 12, kTiresiusPlaceH - 12, 10, Rgb(250, 220, 140),
                            Rgb(200, 150, 60));
    c.StrokeRoundRect(6, 6, kTiresiusPlaceW - 12, kTiresiusPlaceH - 12, 10, 3, kInk);
    DrawTextInBox(c, SerifBoldFont(), 18, 16, 14, kTiresiusPlaceW - 32, 58, label, kInk);
    DrawTextInBox(c, SansBoldFont(), 13, 16, 74, kTiresiusPlaceW - 32, 20, "IN ITS PLACE", kInk);
    return c;
}

// What stands in a place before its thing comes: a broken thing, greyed.
Canvas Broken(const std::string& label) {
    Canvas c(kTiresiusPlaceW, kTiresiusPlaceH, kClearPixel);
    c.FillRoundRect(8, 8, kTiresiusPlaceW - 16, kTiresiusPlaceH - 16, 10, Rgb(120, 116, 108));
    c.DrawLine({20, 20}, {kTiresiusPlaceW - 20.0, kTiresiusPlaceH - 20.0}, 3, Rgb(60, 56, 50));
    c.FillRoundRect(18, 40, kTiresiusPlaceW - 36, 40, 6, Rgb(44, 40, 36));
    DrawTextInBox(c, SansBoldFont(), 15, 22, 42, kTiresiusPlaceW - 44, 36, label, Rgb(240, 236, 226));
    return c;
}

Canvas Room() {
    Canvas c(1024, 768, Rgb(60, 50, 40));
    c.Shade([](double x, double y) {
        const double v = 0.5 + 0.25 * std::sin(x / 41.0 + std::sin(y / 19.0)) + 0.25 * std::sin(y / 13.0);
        return MixColor(Rgb(70, 58, 44), Rgb(112, 96, 74), v);
    });
    c.FillRect(0, 0, 1024, 52, Argb(200, 20, 14, 8));
    GlyphRenderer title(SerifBoldFont(), 28);
    title.DrawTextCentered(c, 512, 34, "THE ROOM OF TIRESIUS", kGoldLight);
    for (const TiresiusPlace& place : TiresiusPlaces()) {
        c.FillRoundRect(place.x, place.y, kTiresiusPlaceW, kTiresiusPlaceH, 12, Argb(150, 20, 14, 8));
        c.StrokeRoundRect(place.x, place.y, kTiresiusPlaceW, kTiresiusPlaceH, 12, 2, kGold);
        DrawTextInBox(c, SansBoldFont(), 16, place.x + 12, place.y + 16, kTiresiusPlaceW - 24,
                      kTiresiusPlaceH - 32, place.clue, kGoldLight);
    }
    return c;
}

// The finished picture and the broken thing of each place that has one.
struct PlacePictures {
    const char* finished;
    const char* lay;
};
PlacePictures PicturesOf(const std::string& icon) {
    if (icon == "nose_icon") return {"socrat_complete", "socrat_lay"};
    if (icon == "ring_icon") return {"casket_complete", "casket_lay"};
    if (icon == "jaw_icon") return {"skull_complete", "skull_lay"};
    return {nullptr, nullptr};
}

void WriteTiresiusRoom(ContentWriter& out) {
    const std::string images = "images/ep_4/tiresius_room_minigame/";
    const std::string folder = "data/levels/ep_4/tiresius_room_minigame/";
    out.WriteJpeg(images + "room.jpg", Room());
    std::vector<Object> objects = {{images + "room.jpg", 0, 0, -255}};
    std::string zones;
    int n = 0;
    for (const TiresiusPlace& place : TiresiusPlaces()) {
        const std::string icon = place.icon;
        const std::string thing = BaseOf(icon);
        const PlacePictures pictures = PicturesOf(icon);
        const std::string finished = pictures.finished ? pictures.finished : thing + "_complete";
        std::string label = ThingOf(icon);
        if (pictures.lay != nullptr) {
            const std::string whole = pictures.lay == std::string("socrat_lay")    ? "BUST WITH ITS NOSE"
                                      : pictures.lay == std::string("casket_lay") ? "CASKET WITH ITS RING"
                                                                                   : "SKULL WITH ITS JAW";
            label = whole;
            const std::string broken = pictures.lay == std::string("socrat_lay")    ? "BUST, NO NOSE"
                                       : pictures.lay == std::string("casket_lay") ? "CASKET, NO RING"
                                                                                    : "SKULL, NO JAW";
            out.WritePng(images + pictures.lay + ".png", Broken(broken));
            objects.push_back({images + pictures.lay + ".png", place.x, place.y, 1, {kStill}});
        }
        out.WritePng(images + finished + ".png", Finished(label));
        objects.push_back({images + finished + ".png", place.x, place.y, 2, {kStill}});
        const uint32_t face = MixColor(Rgb(240, 206, 150), Rgb(196, 224, 238), (n++ % 6) / 5.0);
        out.WritePng(images + icon + ".png", Medallion(ThingOf(icon), face));
        objects.push_back({images + icon + ".png", 0, 0, 3});
        zones += Element("rect_zone",
                         {{"name", "place_" + thing},
                          {"rect", std::to_string(place.x) + " " + std::to_string(place.y) + " " +
                                       std::to_string(place.x + kTiresiusPlaceW) + " " +
                                       std::to_string(place.y + kTiresiusPlaceH)},
                          {"item_name_to_use", icon},
                          {"use_sound", icon + " sounds/ep_4/tiresius_room_minigame/put 0"},
                          {"help_pos", std::to_string(place.x + kTiresiusPlaceW / 2) + " " +
                                           std::to_string(place.y + kTiresiusPlaceH / 2)}});
    }
    const std::string zoneFile = folder + "tiresius_room_minigame_zones.xml";
    out.Write(zoneFile, Root("zones", {}, zones));
    WriteMinigameLevel(out, {kTiresiusRoomLevel,
                             "tiresius_room_minigame",
                             objects,
                             "data/levels/ep_5/dialog_with_tiresiy_after_minigame/dialog_with_tiresiy_after_minigame.xml",
                             {{"transfert_zones", zoneFile}}});
    out.Write("sounds/ep_4/tiresius_room_minigame/put.wav", EncodeWav(MakeNotes({67, 72, 79}, 0.07)));
    out.Write("particles/tiresius_minigame.ptc",
              "kaldoran-particles 1\n"
              "# A thing set in its place in Tiresius' room: a burst of gold.\n"
              "texture spark.png 32 32\n\n"
              "emitter tiresius_minigame\n"
              "  texture spark.png\n  blend additive\n  duration 0.3\n  rate 0\n  burst 40\n"
              "  life 0.5 1.1\n  speed 40 140\n  drag 1.5\n  size 12 3\n  spin -180 180\n"
              "  start_color 255 240 170 255\n  end_color 255 170 50 0\n  seed 41\nend\n");
}

// --- the animal identification.

struct Animal {
    const char* name;
    const char* label;
    int x, y, w, h;
    uint32_t colour;
};

// The wanted eight first, in their order, then the others of the crowd.
const std::vector<Animal>& Animals() {
    static const std::vector<Animal> animals = {
        {"animal_monkey_with_bandana", "MONKEY WITH BANDANA", 60, 120, 200, 130, Rgb(150, 100, 60)},
        {"animal_baboon", "BABOON", 560, 420, 140, 120, Rgb(170, 120, 90)},
        {"monkey6", "SMALL MONKEY", 820, 110, 130, 110, Rgb(120, 80, 50)},
        {"animal_elephant", "ELEPHANT", 300, 300, 220, 170, Rgb(140, 140, 150)},
        {"wolf2", "WOLF", 760, 300, 160, 110, Rgb(110, 110, 120)},
        {"animal_lynx", "LYNX", 80, 420, 150, 110, Rgb(200, 160, 90)},
        {"bison", "BISON", 600, 120, 170, 130, Rgb(100, 70, 40)},
        {"animal_parrot_on_giraffe", "PARROT ON GIRAFFE", 330, 80, 170, 190, Rgb(220, 180, 70)},
        {"animal_zebra", "ZEBRA", 260, 480, 150, 110, Rgb(230, 230, 230)},
        {"animal_goat", "GOAT", 800, 440, 130, 100, Rgb(200, 190, 170)},
        {"animal_lion", "LION", 60, 260, 150, 110, Rgb(210, 160, 60)},
    };
    return animals;
}

// A labelled animal: a body, a head and legs in its colour, its name on a plate.
Canvas AnimalFigure(const Animal& a) {
    Canvas c(a.w, a.h, kClearPixel);
    const double bodyY = a.h * 0.45;
    c.FillEllipse(a.w * 0.45, bodyY, a.w * 0.33, a.h * 0.22, a.colour);
    c.FillCircle(a.w * 0.8, a.h * 0.25, a.h * 0.15, a.colour);
    for (double x : {0.25, 0.4, 0.55, 0.65})
        c.DrawLine({a.w * x, bodyY}, {a.w * x, a.h * 0.78}, 6, a.colour);
    c.FillCircle(a.w * 0.84, a.h * 0.22, 3, kInk);
    c.FillRoundRect(2, a.h - 24, a.w - 4, 22, 6, Argb(220, 20, 14, 8));
    DrawTextInBox(c, SansBoldFont(), 12, 6, a.h - 24, a.w - 12, 22, a.label, kGoldLight);
    return c;
}

// The HUD's icon of a wanted animal: a plate with its name.
Canvas WantedPlate(const std::string& label) {
    Canvas c(240, 64, kClearPixel);
    c.FillRoundRect(0, 0, 240, 64, 12, kInk);
    c.FillRoundRectGradient(3, 3, 234, 58, 10, Rgb(240, 220, 160), Rgb(200, 160, 90));
    GlyphRenderer small(SansBoldFont(), 12);
    small.DrawTextCentered(c, 120, 22, "FIND THE", kInk);
    DrawTextInBox(c, SansBoldFont(), 15, 10, 30, 220, 24, label, kInk);
    return c;
}

Canvas Savannah() {
    Canvas c(1024, 768, kInk);
    c.Shade([](double x, double y) {
        if (y < 200) return MixColor(Rgb(150, 200, 240), Rgb(240, 220, 170), y / 200.0);
        return MixColor(Rgb(200, 180, 100), Rgb(150, 130, 60), (y - 200) / 568.0 + 0.05 * std::sin(x / 17.0));
    });
    c.FillRect(0, 0, 1024, 52, Argb(200, 20, 14, 8));
    GlyphRenderer title(SerifBoldFont(), 26);
    title.DrawTextCentered(c, 512, 34, "FIND THE ANIMAL SHOWN BELOW", kGoldLight);
    return c;
}

void WriteIdentification(ContentWriter& out) {
    const std::string images = "images/ep_4/identification_minigame/";
    out.WriteJpeg(images + "savannah.jpg", Savannah());
    std::vector<Object> objects = {{images + "savannah.jpg", 0, 0, -255}};
    int index = 0;
    for (const Animal& a : Animals()) {
        out.WritePng(images + a.name + ".png", AnimalFigure(a));
        objects.push_back({images + a.name + ".png", a.x, a.y, 1 + index % 3});
        if (index < 8) {
            const std::string icon = "icon_" + std::to_string(index + 1);
            out.WritePng(images + icon + ".png", WantedPlate(a.label));
            objects.push_back({images + icon + ".png", 0, 0, 4});
        }
        ++index;
    }
    WriteMinigameLevel(out, {kIdentificationLevel, "identification_minigame", objects,
                             "data/levels/ep_4/dialog_with_circ_after_identification/"
                             "dialog_with_circ_after_identification.xml"});
}

} // namespace

const std::vector<TiresiusPlace>& TiresiusPlaces() {
    static const std::vector<TiresiusPlace> places = {
        {"knife_icon", 60, 80, "A LOAF NOT YET CUT"},
        {"nose_icon", 300, 80, "A BUST THAT LOST A PIECE"},
        {"ring_icon", 540, 80, "AN EMPTY JEWEL BOX"},
        {"scales_icon", 780, 80, "WEIGHTS WITH NOTHING TO WEIGH ON"},
        {"stick_icon", 60, 250, "A BLIND MAN'S EMPTY HAND"},
        {"strings_icon", 300, 250, "A LYRE THAT CANNOT SOUND"},
        {"bird_icon", 540, 250, "AN OPEN, EMPTY CAGE"},
        {"jaw_icon", 780, 250, "A SKULL THAT CANNOT BITE"},
        {"calf_icon", 60, 420, "A COW LOWING FOR HER YOUNG"},
        {"candle_icon", 300, 420, "A CANDLESTICK IN THE DARK"},
        {"cork_stopper_icon", 540, 420, "AN OPEN JAR OF WINE"},
        {"feather_icon", 780, 420, "INK WITH NOTHING TO WRITE"},
    };
    return places;
}

const std::vector<MinigameText>& MinigamesHudTexts() {
    static const std::vector<MinigameText> texts = {
        {2851, "Feather"}, {2852, "Candle"}, {2853, "Walking stick"}, {2854, "Cork stopper"},
        {2855, "Ring"},    {2856, "Calf"},   {2857, "Knife"},         {2858, "Bird"},
        {2859, "Scales"},  {2860, "Nose"},   {2861, "Lyre strings"},  {2862, "Jaw"},
    };
    return texts;
}

std::vector<std::pair<std::string, std::string>> MinigamesHudFuzzSeeds() {
    // The kinds' places in the table of minigame kinds: the fuzz target's first byte.
    const char tiresius = 9, identification = 12;
    auto object = [](const std::string& name, int x, int y) {
        return "<Object image=\"images/fuzz/" + name + ".png\" pos=\"" + std::to_string(x) + " " +
               std::to_string(y) + "\"/>";
    };
    std::string icons, zones, animals;
    int k = 0;
    for (const TiresiusPlace& place : TiresiusPlaces()) {
        icons += object(place.icon, 20 * k, 700) + object(BaseOf(place.icon) + "_complete", place.x, place.y);
        zones += "<rect_zone name=\"z" + std::to_string(k) + "\" rect=\"" + std::to_string(place.x) + " " +
                 std::to_string(place.y) + " " + std::to_string(place.x + 160) + " " + std::to_string(place.y + 120) +
                 "\" item_name_to_use=\"" + place.icon + "\" help_pos=\"" + std::to_string(place.x + 80) + " " +
                 std::to_string(place.y + 60) + "\"/>";
        ++k;
    }
    icons += object("socrat_lay", 300, 80) + object("skull_lay", 780, 250);
    for (int i = 0; i < 8; ++i)
        animals += object("icon_" + std::to_string(i + 1), 0, 0);
    for (const Animal& a : Animals())
        animals += object(a.name, a.x, a.y);
    const std::string self = "data/levels/fuzz/level.xml";
    return {{"valid-tiresius-room-with-zones",
             std::string(1, tiresius) + "<level level_type=\"tiresius_room_minigame\" background=\"" + self +
                 "\" transfert_zones=\"data/levels/fuzz/second.xml\" "
                 "next_level=\"data/levels/main_menu/mainmenu.xml\">" +
                 icons + "</level>\n--8<--\n<zones>" + zones + "</zones>"},
            {"valid-identification",
             std::string(1, identification) + "<level level_type=\"identification_minigame\" "
                                              "background=\"data/levels/fuzz/second.xml\" "
                                              "next_level=\"data/levels/main_menu/mainmenu.xml\"/>\n--8<--\n<objects>" +
                 animals + "</objects>"}};
}

void WriteMinigamesHud(ContentWriter& out) {
    WriteTiresiusRoom(out);
    WriteIdentification(out);
}

} // namespace contentgen
