// Tiresius' room: a stone room with twelve framed places, each with a line on what it lacks; the
// things wait as round labelled icons, and each place has a finished picture that shows the
// thing set in it (three places show a broken thing first: the bust, the casket and
// the skull). The animal identification: a crowded savannah with the eight wanted animals among
// others, each drawn as its kind, and eight icons that show them (the player finds an animal by its
// looks, never by reading its name).
#include "tools/content/MinigamesHud.h"

#include "tools/content/GlyphRenderer.h"
#include "tools/content/LevelXml.h"
#include "tools/content/PictureLibrary.h"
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
            const std::string whole = pictures.lay == std::string("socrat_lay")   ? "BUST WITH ITS NOSE"
                                      : pictures.lay == std::string("casket_lay") ? "CASKET WITH ITS RING"
                                                                                  : "SKULL WITH ITS JAW";
            label = whole;
            const std::string broken = pictures.lay == std::string("socrat_lay")   ? "BUST, NO NOSE"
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
        zones += Element("rect_zone", {{"name", "place_" + thing},
                                       {"rect", std::to_string(place.x) + " " + std::to_string(place.y) +
                                                    " " + std::to_string(place.x + kTiresiusPlaceW) + " " +
                                                    std::to_string(place.y + kTiresiusPlaceH)},
                                       {"item_name_to_use", icon},
                                       {"use_sound", icon + " sounds/ep_4/tiresius_room_minigame/put 0"},
                                       {"help_pos", std::to_string(place.x + kTiresiusPlaceW / 2) + " " +
                                                        std::to_string(place.y + kTiresiusPlaceH / 2)}});
    }
    const std::string zoneFile = folder + "tiresius_room_minigame_zones.xml";
    out.Write(zoneFile, Root("zones", {}, zones));
    WriteMinigameLevel(
        out, {kTiresiusRoomLevel,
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

} // namespace

// The wanted eight first, in their order, then the others of the crowd. Each is the library's
// picture of its kind (the parrot rides on the giraffe's head); the library has no baboon or lynx,
// so the nearest kinds that differ from every other animal here stand for them.
const std::vector<IdentificationAnimal>& IdentificationAnimals() {
    static const std::vector<IdentificationAnimal> animals = {
        {"animal_monkey_with_bandana", 0x1F412, 0, 60, 120, 200, 130},
        {"animal_baboon", 0x1F9A7, 0, 560, 420, 140, 120},
        {"monkey6", 0x1F435, 0, 820, 110, 130, 110},
        {"animal_elephant", 0x1F418, 0, 300, 300, 220, 170},
        {"wolf2", 0x1F43A, 0, 760, 300, 160, 110},
        {"animal_lynx", 0x1F406, 0, 80, 420, 150, 110},
        {"bison", 0x1F9AC, 0, 600, 120, 170, 130},
        {"animal_parrot_on_giraffe", 0x1F992, 0x1F99C, 330, 80, 170, 190},
        {"animal_zebra", 0x1F993, 0, 260, 480, 150, 110},
        {"animal_goat", 0x1F410, 0, 800, 440, 130, 100},
        {"animal_lion", 0x1F981, 0, 60, 260, 150, 110},
    };
    return animals;
}

namespace {

// The picture as large as fits the box inside `inset`, upright (an animal is never turned on its
// side to fill a tall box), standing on the box's bottom and centred across.
Placement Upright(const Canvas& picture, double x, double y, double w, double h, double inset) {
    Placement place;
    place.scale = std::min((w - 2 * inset) / picture.width(), (h - 2 * inset) / picture.height());
    place.cx = x + w / 2;
    place.cy = y + h - inset - picture.height() * place.scale / 2;
    return place;
}

// The animal's picture in a w x h box; a rider, a third of the box high, stands on the body's
// highest point.
Canvas AnimalPicture(const IdentificationAnimal& a, int w, int h, double inset) {
    Canvas c(w, h, kClearPixel);
    const Canvas& body = LibraryPicture(a.body);
    if (a.rider == 0) {
        DrawPlaced(c, body, Upright(body, 0, 0, w, h, inset));
        return c;
    }
    const Canvas& rider = LibraryPicture(a.rider);
    const double riderH = (h - 2 * inset) / 3;
    const Placement place = Upright(body, 0, riderH * 0.6, w, h - riderH * 0.6, inset);
    DrawPlaced(c, body, place);
    // The body's top row, found in its own picture: the rider stands on its highest opaque pixel.
    int topX = 0;
    for (int y = 0, found = 0; y < body.height() && !found; ++y)
        for (int x = 0; x < body.width() && !found; ++x)
            if ((body.at(x, y) >> 24) > 128) {
                topX = x;
                found = 1;
            }
    const double bodyLeft = place.cx - body.width() * place.scale / 2;
    const double bodyTop = place.cy - body.height() * place.scale / 2;
    const double standX =
        std::clamp(bodyLeft + topX * place.scale, inset + riderH / 2, w - inset - riderH / 2);
    const Placement seat =
        Upright(rider, standX - riderH / 2, bodyTop - riderH + riderH * 0.15, riderH, riderH, 0);
    DrawPlaced(c, rider, seat);
    return c;
}

// The HUD's icon of a wanted animal: its picture on a bronze plate, no word that names it.
Canvas WantedIcon(const IdentificationAnimal& a) {
    Canvas c(kIdentificationIconW, kIdentificationIconH, kClearPixel);
    c.FillRoundRect(0, 0, kIdentificationIconW, kIdentificationIconH, 14, kInk);
    c.FillRoundRectGradient(3, 3, kIdentificationIconW - 6, kIdentificationIconH - 6, 12, Rgb(240, 220, 160),
                            Rgb(200, 160, 90));
    c.StrokeRoundRect(6, 6, kIdentificationIconW - 12, kIdentificationIconH - 12, 10, 2, kGold);
    Canvas picture = AnimalPicture(a, kIdentificationIconW - 16, kIdentificationIconH - 16, 2);
    c.Draw(picture, 8, 8);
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

} // namespace

void WriteIdentification(ContentWriter& out) {
    const std::string images = "images/ep_4/identification_minigame/";
    out.WriteJpeg(images + "savannah.jpg", Savannah());
    std::vector<Object> objects = {{images + "savannah.jpg", 0, 0, -255}};
    int index = 0;
    for (const IdentificationAnimal& a : IdentificationAnimals()) {
        out.WritePng(images + a.name + ".png", AnimalPicture(a, a.w, a.h, 3));
        objects.push_back({images + a.name + ".png", a.x, a.y, 1 + index % 3});
        if (index < 8) {
            const std::string icon = "icon_" + std::to_string(index + 1);
            out.WritePng(images + icon + ".png", WantedIcon(a));
            objects.push_back({images + icon + ".png", 0, 0, 4});
        }
        ++index;
    }
    WriteMinigameLevel(out, {kIdentificationLevel, "identification_minigame", objects,
                             "data/levels/ep_4/dialog_with_circ_after_identification/"
                             "dialog_with_circ_after_identification.xml"});
}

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
                 std::to_string(place.y) + " " + std::to_string(place.x + 160) + " " +
                 std::to_string(place.y + 120) + "\" item_name_to_use=\"" + place.icon + "\" help_pos=\"" +
                 std::to_string(place.x + 80) + " " + std::to_string(place.y + 60) + "\"/>";
        ++k;
    }
    icons += object("socrat_lay", 300, 80) + object("skull_lay", 780, 250);
    for (int i = 0; i < 8; ++i)
        animals += object("icon_" + std::to_string(i + 1), 0, 0);
    for (const IdentificationAnimal& a : IdentificationAnimals())
        animals += object(a.name, a.x, a.y);
    const std::string self = "data/levels/fuzz/level.xml";
    return {{"valid-tiresius-room-with-zones",
             std::string(1, tiresius) + "<level level_type=\"tiresius_room_minigame\" background=\"" + self +
                 "\" transfert_zones=\"data/levels/fuzz/second.xml\" "
                 "next_level=\"data/levels/main_menu/mainmenu.xml\">" +
                 icons + "</level>\n--8<--\n<zones>" + zones + "</zones>"},
            {"valid-identification",
             std::string(1, identification) +
                 "<level level_type=\"identification_minigame\" "
                 "background=\"data/levels/fuzz/second.xml\" "
                 "next_level=\"data/levels/main_menu/mainmenu.xml\"/>\n--8<--\n<objects>" +
                 animals + "</objects>"}};
}

void WriteMinigamesHud(ContentWriter& out) {
    WriteTiresiusRoom(out);
    WriteIdentification(out);
}

} // namespace contentgen
