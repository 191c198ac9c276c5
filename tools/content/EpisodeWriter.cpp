#include "tools/content/EpisodeWriter.h"

#include "tools/content/AnimationText.h"
#include "tools/content/EpisodeArt.h"
#include "tools/content/EpisodeScenes.h"
#include "tools/content/HintLight.h"
#include "tools/content/LevelXml.h"
#include "tools/content/SoundMaker.h"
#include "tools/content/WayArt.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <sstream>

namespace contentgen::episodes {

namespace {

using XmlAttrs = std::vector<contentgen::Attr>;

constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;
constexpr int kCloseUpWidth = 600;
constexpr int kCloseUpHeight = 460;
// A zone reads its use sounds from "use_sound" and "use_sound_1" to "use_sound_5".
constexpr size_t kMaxUseSounds = 6;
// The backdrop is the first object of every level's list, under this name.
constexpr const char* kBackdropName = "background";

std::string Num(int v) {
    return std::to_string(v);
}

std::string Num(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
    return text;
}

// A box as the readers of zones and move rectangles take it: its two corners.
std::string Corners(const Box& box) {
    return Num(box.x) + " " + Num(box.y) + " " + Num(box.x + box.w) + " " + Num(box.y + box.h);
}

std::string Join(const std::vector<std::string>& words) {
    std::string out;
    for (const std::string& w : words)
        out += (out.empty() ? "" : " ") + w;
    return out;
}

// The description's further attributes follow the written ones; one of the same name replaces
// the written value, so a description can mend a default without a duplicate attribute.
XmlAttrs Merge(XmlAttrs attrs, const std::vector<Attr>& extra) {
    for (const Attr& e : extra) {
        auto same = std::find_if(attrs.begin(), attrs.end(),
                                 [&](const contentgen::Attr& a) { return a.name == e.name; });
        if (same != attrs.end())
            same->value = e.value;
        else
            attrs.push_back({e.name, e.value});
    }
    return attrs;
}

std::string Folder(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The level file's name without folder and extension.
std::string Stem(const std::string& path) {
    std::string name = path.substr(Folder(path).size());
    const size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

std::string SideFile(const Level& level, const std::string& suffix) {
    return Folder(level.path) + Stem(level.path) + suffix;
}

bool IsCloseUp(const Level& level) {
    return level.kind == LevelKind::CloseUp || level.kind == LevelKind::Chest;
}

int Width(const Level& level) {
    if (!IsCloseUp(level)) return kScreenWidth;
    return level.width > 0 ? level.width : kCloseUpWidth;
}

int Height(const Level& level) {
    if (!IsCloseUp(level)) return kScreenHeight;
    return level.height > 0 ? level.height : kCloseUpHeight;
}

std::string PicturePath(const Episode& episode, const Level& level, const std::string& name) {
    // Beside "salt.png", a "salt_.png" would be read as salt's alpha file: a name with an
    // underscore at either end keeps its picture in a folder of its own.
    const bool alphaLike = !name.empty() && (name.front() == '_' || name.back() == '_');
    return PictureFolder(episode, level) + (alphaLike ? "apart/" : "") + name + ".png";
}

std::string BackdropPath(const Episode& episode, const Level& level) {
    // Levels that share a folder (a chain of cut scenes, two searches of one tent) each keep their
    // own backdrop: only the level named after its folder has the plain name.
    const std::string folder = Folder(level.path);
    const std::string folderName = folder.empty() ? std::string() : Stem(folder.substr(0, folder.size() - 1));
    const std::string stem = Stem(level.path);
    return PictureFolder(episode, level) + (stem == folderName ? kBackdropName : stem + "_" + kBackdropName) +
           ".jpg";
}

// ---- Hint lights

// The zones of a walking level or a close-up each have a light over what they are, which the zone
// fades in while a hint points at it or the mouse rests on it. A zone of the description that
// names its own keeps that one.
bool HasHintLight(const Level& level, const Zone& zone) {
    if (level.kind != LevelKind::Walking && !IsCloseUp(level)) return false;
    if (std::any_of(zone.extra.begin(), zone.extra.end(),
                    [](const Attr& a) { return a.name == "hilite_name"; }))
        return false;
    return zone.object.empty() ? zone.box.w > 0 && zone.box.h > 0 : !zone.object.empty();
}

std::string HintLightName(const Level& level, const Zone& zone) {
    return "hint_light_" + Stem(level.path) + "_" + zone.name;
}

const Object* FindObject(const Level& level, const std::string& name);

// The objects an object zone covers (its names split by spaces), those the level draws.
std::vector<const Object*> ZoneObjects(const Level& level, const Zone& zone) {
    std::vector<const Object*> objects;
    size_t from = 0;
    while (from < zone.object.size()) {
        size_t end = zone.object.find(' ', from);
        if (end == std::string::npos) end = zone.object.size();
        if (const Object* o = FindObject(level, zone.object.substr(from, end - from))) objects.push_back(o);
        from = end + 1;
    }
    return objects;
}

Box Union(const Box& a, const Box& b) {
    if (a.w <= 0 || a.h <= 0) return b;
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

// Whether an object is drawn when the zone can first be lit: from the start, or for a zone the
// story turns on, by then (shown later as well).
bool DrawnWhenLit(const Object& o, const Zone& zone) {
    return o.start == Start::Shown || (!zone.on && o.start == Start::DisabledByDefault);
}

// What a rect zone's light lights: the things drawn then of which at least half lies in its box.
// A way the story opens later leads along the way drawn there, not across what stood on it until
// then (a thicket cut down), which is gone by the time the way is lit.
struct LitThings {
    std::vector<const Object*> lit;
    std::vector<const Object*> gone;
};

LitThings LitThingsOf(const Level& level, const Zone& zone) {
    std::vector<const Object*> standing, ways, across;
    for (const Object& o : level.objects) {
        if (!DrawnWhenLit(o, zone)) continue;
        const Box& b = zone.box;
        const int x0 = std::max(o.box.x, b.x), x1 = std::min(o.box.x + o.box.w, b.x + b.w);
        const int y0 = std::max(o.box.y, b.y), y1 = std::min(o.box.y + o.box.h, b.y + b.h);
        const long inside = static_cast<long>(std::max(x1 - x0, 0)) * std::max(y1 - y0, 0);
        if (2 * inside < static_cast<long>(o.box.w) * o.box.h) continue;
        standing.push_back(&o);
        (IsWayLook(o.look) ? ways : across).push_back(&o);
    }
    if (!zone.on && !zone.target.empty() && !ways.empty()) return {ways, across};
    return {standing, {}};
}

// The box the zone points at: its own, or the box round its objects; empty when it has none.
Box HintLightBox(const Level& level, const Zone& zone) {
    if (zone.object.empty()) return zone.box;
    Box box;
    for (const Object* o : ZoneObjects(level, zone))
        box = Union(box, o->box);
    return box;
}

// Where the light lies, less its margin: the zone's box and the whole of every thing it lights,
// which may go on past the box (a tent, the crown of a palm).
Box HintLightExtent(const Level& level, const Zone& zone) {
    Box extent = HintLightBox(level, zone);
    if (zone.object.empty())
        for (const Object* o : LitThingsOf(level, zone).lit)
            extent = Union(extent, o->box);
    return extent;
}

// The level's backdrop and each thing it draws (from the start or, `later`, once the story shows
// it), in the order they are drawn.
struct LevelView {
    struct Drawn {
        const Object* object;
        Canvas picture;
        bool later;
    };
    Canvas backdrop;
    std::vector<Drawn> drawn;
};

LevelView ViewOf(const Level& level) {
    LevelView view{DrawBackdrop(level.backdrop, Width(level), Height(level)), {}};
    std::vector<const Object*> drawn;
    for (const Object& o : level.objects)
        if (o.start == Start::Shown || o.start == Start::DisabledByDefault) drawn.push_back(&o);
    std::stable_sort(drawn.begin(), drawn.end(),
                     [](const Object* a, const Object* b) { return a->layer < b->layer; });
    for (const Object* o : drawn)
        view.drawn.push_back(
            {o, DrawObject(PlacedPicture(*o, level.backdrop), o->box.w, o->box.h, std::max(o->cells, 1)),
             o->start != Start::Shown});
    return view;
}

// The part of a picture under a box and `margin` pixels round it; the picture's edge repeats past it.
Canvas CropOf(const Canvas& picture, const Box& box, int margin) {
    Canvas out(box.w + 2 * margin, box.h + 2 * margin, kClear);
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x)
            out.set(x, y,
                    picture.at(std::clamp(box.x - margin + x, 0, picture.width() - 1),
                               std::clamp(box.y - margin + y, 0, picture.height() - 1)));
    return out;
}

// A zone's light with what it lies on: the place under its picture as the zone finds it when it
// can first be lit, the things it lights alone there (clear elsewhere), the bare ground, and the
// zone's box in them.
struct LightPlace {
    Box extent;
    Canvas scene;
    Canvas things;
    Canvas bare;
    LitBox box;
};

LightPlace PlaceOf(const Level& level, const Zone& zone, const LevelView& view) {
    const int m = kHintLightMargin;
    const Box box = HintLightBox(level, zone);
    const Box extent = HintLightExtent(level, zone);
    const bool onObjects = !zone.object.empty();
    const LitThings things = onObjects ? LitThings{ZoneObjects(level, zone), {}} : LitThingsOf(level, zone);
    auto among = [](const std::vector<const Object*>& list, const Object* o) {
        return std::find(list.begin(), list.end(), o) != list.end();
    };
    LightPlace place{extent,
                     CropOf(view.backdrop, extent, m),
                     Canvas(extent.w + 2 * m, extent.h + 2 * m, kClear),
                     CropOf(view.backdrop, extent, m),
                     {box.x - extent.x + m, box.y - extent.y + m, box.w, box.h}};
    auto drawAt = [&](const Object& o, const Canvas& picture) {
        place.scene.Draw(picture, o.box.x - extent.x + m, o.box.y - extent.y + m);
    };
    std::set<const Object*> drawn;
    for (const auto& [o, picture, later] : view.drawn) {
        if ((later && zone.on) || among(things.gone, o)) continue;
        drawAt(*o, picture);
        drawn.insert(o);
        const bool lit = among(things.lit, o);
        if (onObjects && !lit) continue;
        // A thing drawn over what is lit hides it: the light follows only what shows.
        for (int y = 0; y < o->box.h; ++y)
            for (int x = 0; x < o->box.w; ++x) {
                const int px = o->box.x + x - extent.x + m, py = o->box.y + y - extent.y + m;
                if (px < 0 || py < 0 || px >= place.things.width() || py >= place.things.height()) continue;
                const uint32_t c = picture.at(x, y);
                if (lit) {
                    place.things.Blend(px, py, c);
                } else if ((c >> 24) != 0) {
                    place.things.set(px, py, WithAlpha(place.things.at(px, py), 1.0 - (c >> 24) / 255.0));
                }
            }
    }
    // An object zone's objects the story shows later are lit as they will be drawn.
    for (const Object* o : things.lit)
        if (drawn.count(o) == 0) {
            const Canvas picture =
                DrawObject(PlacedPicture(*o, level.backdrop), o->box.w, o->box.h, std::max(o->cells, 1));
            drawAt(*o, picture);
            place.things.Draw(picture, o->box.x - extent.x + m, o->box.y - extent.y + m);
        }
    return place;
}

// The light's picture: what the zone lights, lit in its own shape, or the box's whole area when
// nothing much is drawn there.
Canvas DrawHintLight(const Level& level, const Zone& zone, const LevelView& view) {
    const LightPlace place = PlaceOf(level, zone, view);
    // A zone the story turns on finds its place changed by then: what the story shows may stand
    // there, or what stood there may be gone, and its light must show over either.
    const Canvas* bare = zone.on ? nullptr : &place.bare;
    if (!zone.object.empty()) return HintLitShape(place.scene, place.things, place.box, bare);
    if (std::optional<Canvas> lit = HintLitPlace(place.scene, place.things, place.box, bare))
        return *std::move(lit);
    const int m = kHintLightMargin;
    Canvas out(place.scene.width(), place.scene.height(), kClear);
    const Box box = HintLightBox(level, zone);
    Canvas under(box.w, box.h, kClear), things(box.w, box.h, kClear);
    under.Draw(place.scene, -place.box.x, -place.box.y);
    things.Draw(place.things, -place.box.x, -place.box.y);
    out.Draw(HintLitArea(under, &things), place.box.x - m, place.box.y - m);
    return out;
}

// ---- Level files

std::vector<contentgen::Object> ObjectsOf(const Episode& episode, const Level& level) {
    std::vector<contentgen::Object> objects = {{BackdropPath(episode, level), 0, 0, 0, {kStill}}};
    for (const Object& o : level.objects) {
        XmlAttrs extra;
        if (!o.animation.empty()) {
            extra.push_back({"animation", o.animation});
            if (!o.animationLooped) extra.push_back({"animation_looped", "0"});
        }
        if (o.still) extra.push_back(kStill);
        objects.push_back(
            {PicturePath(episode, level, o.name), o.box.x, o.box.y, o.layer, Merge(extra, o.extra)});
    }
    // The lights lie over everything of the level, so nothing in front hides the lit thing.
    int top = 0;
    for (const Object& o : level.objects)
        top = std::max(top, o.layer);
    for (const Zone& zone : level.zones) {
        if (!HasHintLight(level, zone)) continue;
        if (HintLightBox(level, zone).w <= 0) continue;
        const Box extent = HintLightExtent(level, zone);
        objects.push_back({PicturePath(episode, level, HintLightName(level, zone)),
                           extent.x - kHintLightMargin,
                           extent.y - kHintLightMargin,
                           top + 1,
                           {kStill}});
    }
    return objects;
}

std::string ObjectListXml(const Episode& episode, const Level& level) {
    return ObjectList(ObjectsOf(episode, level));
}

// A level that names itself as its object list (the episode load screen preloads some level
// files as lists) holds its objects inline.
bool IsItsOwnObjectList(const Level& level) {
    return ObjectListPath(level) == level.path;
}

std::string UseSoundName(size_t index) {
    return index == 0 ? std::string("use_sound") : "use_sound_" + Num(static_cast<int>(index));
}

bool HasAttr(const std::vector<Attr>& attrs, const std::string& name) {
    return std::any_of(attrs.begin(), attrs.end(), [&name](const Attr& a) { return a.name == name; });
}

std::string TextLine(const Episode& episode, int id) {
    for (const Text& text : episode.texts)
        if (text.id == id) return text.line;
    return {};
}

// The side of the cursor a zone's mouse-over text opens to: toward the screen's middle where the
// board's own placement for the zone's cursor would carry the text past a screen edge from some
// point of the zone; empty where it stays on screen everywhere.
std::string MouseTextSide(const Episode& episode, const Level& level, const Zone& zone) {
    if (zone.mouseText == 0 || HasAttr(zone.extra, "on_mouse_text_dir")) return {};
    Box box = zone.box;
    if (!zone.object.empty())
        for (const Object& o : level.objects)
            if (o.name == zone.object) box = o.box;
    // A close-up lies in the middle of the screen; its zones are in its own coordinates.
    if (IsCloseUp(level)) {
        box.x += (kScreenWidth - Width(level)) / 2;
        box.y += (kScreenHeight - Height(level)) / 2;
    }
    // The captions' face is 15 pixels high: about 9 pixels a character at most, and the plate
    // reaches 50 pixels beyond the text.
    const std::string line = TextLine(episode, zone.mouseText);
    const int w = 9 * static_cast<int>(line.empty() ? 24 : line.size());
    // The text's left and right end for a cursor at x, as the board places it.
    auto span = [&zone, w](int x) -> std::pair<int, int> {
        if (zone.cursor == "move_up" || zone.cursor == "move_down") return {x - w / 2 - 20, x + w / 2 + 30};
        if (zone.cursor == "move_right" || zone.cursor == "move_right_down") return {x - w - 40, x + 10};
        return {x, x + w + 50};
    };
    const bool leaves = span(box.x).first < 0 || span(box.x + box.w).second > kScreenWidth;
    // A zone wider than half the screen has points where either side leaves it.
    if (!leaves || box.w > kScreenWidth / 2) return {};
    return box.x + box.w / 2 >= kScreenWidth / 2 ? "left" : "right";
}

std::string ZoneXml(const Episode& episode, const Level& level, const Zone& zone) {
    const bool onObject = !zone.object.empty();
    XmlAttrs attrs = {{"name", zone.name}};
    if (onObject)
        attrs.push_back({"object", zone.object});
    else
        attrs.push_back({"rect", Corners(zone.box)});
    attrs.push_back({"cursor_type", zone.cursor});
    if (zone.mouseText != 0) attrs.push_back({"on_mouse_text", Num(zone.mouseText)});
    if (const std::string side = MouseTextSide(episode, level, zone); !side.empty())
        attrs.push_back({"on_mouse_text_dir", side});
    std::vector<std::string> items;
    size_t sounds = 0;
    std::string helpTexts;
    for (const Accept& accept : zone.accepts) {
        if (accept.taken) items.push_back(accept.item);
        if (accept.taken && !accept.sound.empty())
            attrs.push_back({UseSoundName(sounds++), accept.item + " " + accept.sound + " 0"});
        if (accept.helpText != 0)
            helpTexts +=
                Element("entry", {{"item", accept.item}, {"help_text", Num(accept.helpText)}}, {}, 3);
    }
    if (!items.empty()) attrs.push_back({"item_name_to_use", Join(items)});
    if (zone.helpText != 0) attrs.push_back({"help_text", Num(zone.helpText)});
    if (!zone.target.empty()) attrs.push_back({"transfert_to", zone.target});
    if (!zone.on) attrs.push_back({"enabled", "0"});
    if (zone.helpPointGiven) attrs.push_back({"help_pos", Num(zone.helpX) + " " + Num(zone.helpY)});
    if (HasHintLight(level, zone) && HintLightBox(level, zone).w > 0)
        attrs.push_back({"hilite_name", HintLightName(level, zone)});
    return Element(onObject ? "object_zone" : "rect_zone", Merge(attrs, zone.extra),
                   helpTexts.empty() ? std::string() : Element("help_texts", {}, helpTexts, 2));
}

std::string ZonesXml(const Episode& episode, const Level& level) {
    std::string children;
    for (const Zone& zone : level.zones)
        children += ZoneXml(episode, level, zone);
    return Root("zones", {}, children);
}

std::string OnGroundXml(const Level& level) {
    std::string children;
    for (const Object& o : level.objects)
        if (o.item) children += Element("item", {{"name", o.name}});
    return Root("items", {}, children);
}

std::string OverGroundXml(const Level& level) {
    std::string children;
    for (const Object& o : level.objects)
        if (!o.coveredBy.empty()) children += Element(o.name, {{"cover_1", o.coveredBy}});
    return Root("items", {}, children);
}

std::string HiddenObjectsXml(const Level& level) {
    std::string children;
    for (const HOLine& line : level.lines) {
        XmlAttrs attrs = {{"draw_name", Num(line.text)}, {"need_parts", Join(line.parts)}};
        if (!line.cover.empty()) attrs.push_back({"over_object_name", line.cover});
        if (!line.useObjects.empty()) attrs.push_back({"use_objects", Join(line.useObjects)});
        if (!line.containerZone.empty()) attrs.push_back({"zone_name", line.containerZone});
        children += Element(line.containerZone.empty() ? "object" : "object_in_container", attrs);
    }
    return Root("objects", {}, children);
}

std::string SoundsXml(const Level& level) {
    std::string children;
    for (const LevelSound& sound : level.sounds) {
        XmlAttrs attrs = {{"path", sound.path}};
        if (sound.looped) attrs.push_back({"looped", "1"});
        if (sound.onStart) attrs.push_back({"play_on_start", "1"});
        if (sound.maxWait > 0) {
            attrs.push_back({"min_wait", Num(sound.minWait)});
            attrs.push_back({"max_wait", Num(sound.maxWait)});
        }
        children += Element(sound.name, attrs);
    }
    return Root("sounds", {{"volume", "80"}}, children);
}

std::string ChangeList(const std::string& name, const std::vector<std::string>& objects) {
    std::string children;
    for (const std::string& object : objects)
        children += Element(object, {{"name", object}}, {}, 4);
    return children.empty() ? std::string() : Element(name, {}, children, 3);
}

std::string PhrasesXml(const Level& level) {
    std::string children;
    for (const Phrase& phrase : level.phrases) {
        XmlAttrs attrs = {{"text", Num(phrase.text)}};
        if (!phrase.talkingHead.empty()) attrs.push_back({"talking_head", phrase.talkingHead});
        if (!phrase.talkingHeadAnimation.empty())
            attrs.push_back({"talking_head_anim", phrase.talkingHeadAnimation});
        if (!phrase.camera.empty()) attrs.push_back({"camera_anim", phrase.camera});
        children += Element(
            "phrase", attrs,
            ChangeList("objects_to_enable", phrase.show) + ChangeList("objects_to_disable", phrase.hide), 2);
    }
    return Element("phrases", {}, children);
}

std::vector<std::string> HiddenAtStart(const Level& level) {
    std::vector<std::string> names;
    for (const Object& o : level.objects)
        if (o.start == Start::HiddenAtStart) names.push_back(o.name);
    return names;
}

// A walker's waypoint file: one element per waypoint, in loop order.
std::string WaypointsXml(const Walker& walker) {
    std::string children;
    for (const Waypoint& w : walker.waypoints)
        children += Element("waypoint", {{"pos", Num(w.x) + " " + Num(w.y)},
                                         {"delta_pos", Num(w.dx) + " " + Num(w.dy)},
                                         {"move_speed_max", Num(w.speedMax)},
                                         {"move_speed_min", Num(w.speedMin)},
                                         {"stay_time_max", Num(w.stayMax)},
                                         {"stay_time_min", Num(w.stayMin)}});
    return Root("waypoints", {}, children);
}

const Object* FindObject(const Level& level, const std::string& name) {
    for (const Object& o : level.objects)
        if (o.name == name) return &o;
    return nullptr;
}

bool HasCovers(const Level& level) {
    return std::any_of(level.objects.begin(), level.objects.end(),
                       [](const Object& o) { return !o.coveredBy.empty(); });
}

std::string RandomMusic(const Level& level) {
    if (level.music.empty()) return {};
    return Element("RandomMusic", {{"track_1", level.music}, {"min_wait_time", "3"}, {"max_wait_time", "8"}});
}

std::string LevelXml(const Episode& episode, const Level& level) {
    XmlAttrs attrs;
    std::string children;
    const std::string background = ObjectListPath(level);
    switch (level.kind) {
    case LevelKind::Walking:
        attrs = {{"level_type", "walking"},
                 {"background", background},
                 {"transfert_zones", SideFile(level, "_zones.xml")},
                 {"on_ground_items", SideFile(level, "_on_ground_items.xml")},
                 {"sounds", SideFile(level, "_sounds.xml")}};
        if (level.title != 0) attrs.push_back({"level_draw_name", Num(level.title)});
        children = RandomMusic(level);
        break;
    case LevelKind::CloseUp:
    case LevelKind::Chest:
        attrs = {{"level_type", level.kind == LevelKind::Chest ? "chest_minigame" : "increase_dialog"},
                 {"background", background},
                 {"on_ground_items", SideFile(level, "_on_ground_items.xml")},
                 {"transfert_zones", SideFile(level, "_zones.xml")}};
        if (HasCovers(level))
            attrs.push_back({"over_ground_items", SideFile(level, "_over_ground_items.xml")});
        if (level.moveRect.w > 0 && level.moveRect.h > 0)
            attrs.push_back({"move_in_rect", Corners(level.moveRect)});
        if (!level.code.empty()) attrs.push_back({"code", level.code});
        break;
    case LevelKind::HiddenObject:
        attrs = {{"level_type", "ho"},
                 {"background", background},
                 {"transfert_zones", SideFile(level, "_zones.xml")},
                 {"ho_objects", SideFile(level, "_objects.xml")},
                 {"sounds", SideFile(level, "_sounds.xml")}};
        if (!level.next.empty()) attrs.push_back({"next_level", level.next});
        if (!level.foundItem.empty()) {
            attrs.push_back({"found_item_name", level.foundItem});
            if (level.foundItemText != 0) attrs.push_back({"found_item_text_id", Num(level.foundItemText)});
            attrs.push_back({"add_found_item", "1"});
        } else {
            // A scene that gives nothing leads straight on: the board would otherwise show a
            // found-item dialog for no item, and wait there.
            attrs.push_back({"add_found_item", "0"});
        }
        if (level.title != 0) attrs.push_back({"level_draw_name", Num(level.title)});
        children = RandomMusic(level);
        break;
    case LevelKind::CutScene:
        attrs = {{"level_type", "cut_scene"},
                 {"background", background},
                 {"sounds", SideFile(level, "_sounds.xml")}};
        if (!level.next.empty()) attrs.push_back({"next_level", level.next});
        if (!level.music.empty()) attrs.push_back({"music", level.music});
        attrs.push_back({"show_skip_button", "1"});
        // The board reads the lines from the first id up to the one before the second.
        if (!level.credits.empty())
            attrs.push_back({"credits", Num(level.credits.front()) + " " + Num(level.credits.back() + 1)});
        children = PhrasesXml(level);
        break;
    }
    if (const std::vector<std::string> hidden = HiddenAtStart(level); !hidden.empty())
        attrs.push_back({"objects_to_disable", Join(hidden)});
    if (IsItsOwnObjectList(level)) children = ObjectElements(ObjectsOf(episode, level)) + children;
    return Root("level", Merge(attrs, level.extra), children);
}

// A file of the episodes, made only once every check has passed and its path is known to be free.
struct PlannedFile {
    std::string path;
    std::function<void(ContentWriter&, const std::string&)> write;
};
using Plan = std::vector<PlannedFile>;

void PlanText(Plan& plan, std::string path, std::function<std::string()> make) {
    plan.push_back(
        {std::move(path), [make](ContentWriter& out, const std::string& p) { out.Write(p, make()); }});
}

void PlanPng(Plan& plan, std::string path, std::function<Canvas()> draw) {
    plan.push_back(
        {std::move(path), [draw](ContentWriter& out, const std::string& p) { out.WritePng(p, draw()); }});
}

// The same thing drawn alike: two scenes of one folder may show it (a bird in both searches of a
// vineyard) and share its picture.
bool DrawnAlike(const Object& a, const Object& b) {
    return a.look == b.look && a.label == b.label && a.box.w == b.box.w && a.box.h == b.box.h &&
           a.cells == b.cells;
}

// A thing a click takes: a listed thing of a search (or one a line puts together) and an item lying
// on the ground.
bool TakenByAClick(const Level& level, const Object& o) {
    if (o.item) return true;
    if (level.kind != LevelKind::HiddenObject) return false;
    return std::any_of(level.lines.begin(), level.lines.end(), [&o](const HOLine& line) {
        return std::count(line.parts.begin(), line.parts.end(), o.name) != 0 ||
               std::count(line.useObjects.begin(), line.useObjects.end(), o.name) != 0;
    });
}

// The alpha above which the game's hit test counts a pixel.
constexpr uint32_t kHitAlpha = 15;

bool Hits(const Canvas& picture, int x, int y) {
    return (picture.at(x, y) >> 24) > kHitAlpha;
}

// The middle of what a picture draws: of the box its drawn pixels span, where a player aims.
std::pair<int, int> DrawnMiddle(const Canvas& picture) {
    int left = picture.width(), right = -1, top = picture.height(), bottom = -1;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (Hits(picture, x, y)) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    if (right < 0) return {picture.width() / 2, picture.height() / 2};
    return {(left + right) / 2, (top + bottom) / 2};
}

// The picture with what lies inside its outline filled: the convex hull of its drawn pixels, so a
// ring, a wreath or a hook answers a click in its middle.
Canvas FilledOutline(const Canvas& picture) {
    std::vector<Point> corners;
    for (int y = 0; y < picture.height(); ++y) {
        int left = -1, right = -1;
        for (int x = 0; x < picture.width(); ++x)
            if (Hits(picture, x, y)) {
                if (left < 0) left = x;
                right = x;
            }
        if (left < 0) continue;
        for (double cy : {static_cast<double>(y), y + 1.0}) {
            corners.push_back({static_cast<double>(left), cy});
            corners.push_back({right + 1.0, cy});
        }
    }
    Canvas filled(picture.width(), picture.height(), kClear);
    if (corners.size() < 3) return filled;
    std::sort(corners.begin(), corners.end(),
              [](const Point& a, const Point& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    auto cross = [](const Point& o, const Point& a, const Point& b) {
        return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
    };
    // Andrew's monotone chain: the lower hull, then the upper one.
    std::vector<Point> hull;
    for (int pass = 0; pass < 2; ++pass) {
        const size_t start = hull.size();
        for (const Point& p : corners) {
            while (hull.size() >= start + 2 && cross(hull[hull.size() - 2], hull.back(), p) <= 0)
                hull.pop_back();
            hull.push_back(p);
        }
        hull.pop_back();
        std::reverse(corners.begin(), corners.end());
    }
    filled.FillPolygon(hull, Rgb(255, 255, 255));
    filled.Draw(picture, 0, 0);
    return filled;
}

// `drawn` holds the pictures planned so far, by path.
void PlanLevel(Plan& plan, const Episode& episode, const Level& level,
               std::map<std::string, const Object*>& drawn) {
    PlanText(plan, level.path, [&episode, &level] { return LevelXml(episode, level); });
    if (!IsItsOwnObjectList(level))
        PlanText(plan, ObjectListPath(level), [&episode, &level] { return ObjectListXml(episode, level); });
    PlanText(plan, SideFile(level, "_zones.xml"), [&episode, &level] { return ZonesXml(episode, level); });
    if (level.kind != LevelKind::CutScene && level.kind != LevelKind::HiddenObject)
        PlanText(plan, SideFile(level, "_on_ground_items.xml"), [&level] { return OnGroundXml(level); });
    if (IsCloseUp(level) && HasCovers(level))
        PlanText(plan, SideFile(level, "_over_ground_items.xml"), [&level] { return OverGroundXml(level); });
    if (level.kind == LevelKind::HiddenObject)
        PlanText(plan, SideFile(level, "_objects.xml"), [&level] { return HiddenObjectsXml(level); });
    if (!IsCloseUp(level))
        PlanText(plan, SideFile(level, "_sounds.xml"), [&level] { return SoundsXml(level); });

    plan.push_back({BackdropPath(episode, level), [&level](ContentWriter& out, const std::string& p) {
                        out.WriteJpeg(p, DrawBackdrop(level.backdrop, Width(level), Height(level)), 85);
                    }});
    for (const Object& o : level.objects) {
        const int cells = std::max(o.cells, 1);
        const std::string picture = PicturePath(episode, level, o.name);
        if (auto same = drawn.find(picture); same != drawn.end() && DrawnAlike(*same->second, o)) continue;
        drawn.emplace(picture, &o);
        PlanPng(plan, picture, [&o, &level, cells] {
            return DrawObject(PlacedPicture(o, level.backdrop), o.box.w, o.box.h, cells);
        });
        // A thing to take with an empty middle gets a hit picture beside its own, filled inside.
        if (cells == 1 && o.box.w > 0 && o.box.h > 0 && TakenByAClick(level, o)) {
            const Canvas drawnThing = DrawObject(PlacedPicture(o, level.backdrop), o.box.w, o.box.h, 1);
            const auto [middleX, middleY] = DrawnMiddle(drawnThing);
            if (!Hits(drawnThing, middleX, middleY))
                PlanPng(plan, picture.substr(0, picture.size() - 4) + "_colide.png",
                        [drawnThing] { return FilledOutline(drawnThing); });
        }
        // Scene objects take the picture's rows as the cells across.
        if (cells > 1)
            PlanText(plan, PictureFolder(episode, level) + o.name + ".xml", [cells] {
                return XmlDeclaration() + "<image rows=\"" + Num(cells) +
                       "\" cols=\"1\" frame_delay=\"0.15\" />\n";
            });
    }
    // The level's picture is drawn once, for all its zones' lights, when the first needs it.
    auto view = std::make_shared<std::unique_ptr<LevelView>>();
    for (const Zone& zone : level.zones)
        if (HasHintLight(level, zone) && HintLightBox(level, zone).w > 0)
            PlanPng(plan, PicturePath(episode, level, HintLightName(level, zone)), [&level, &zone, view] {
                if (*view == nullptr) *view = std::make_unique<LevelView>(ViewOf(level));
                return DrawHintLight(level, zone, **view);
            });
    for (const Walker& walker : level.walkers) {
        PlanText(plan, walker.path, [&walker] { return WaypointsXml(walker); });
        const Object* o = FindObject(level, walker.object);
        if (o == nullptr || walker.restPicture.empty()) continue;
        PlanPng(plan, PicturePath(episode, level, walker.restPicture),
                [o] { return DrawObject(PictureOf(o->look, o->name, o->label), o->box.w, o->box.h, 1); });
    }
}

// ---- Animations and sounds

std::vector<AnimationKey> MotionKeys(Motion motion, int frames) {
    std::vector<AnimationKey> keys;
    const int count = std::max(frames, 2);
    for (int i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / (count - 1);
        const double wave = std::sin(t * 2 * kPi);
        AnimationKey k = StillKey();
        switch (motion) {
        case Motion::Still:
            break;
        case Motion::Pulse:
            k.scaleX = k.scaleY = 1 + 0.12 * std::sin(t * kPi);
            break;
        case Motion::Swing:
            k.angle = 8 * wave;
            break;
        case Motion::Rise:
            k.y = -0.06 * t;
            break;
        case Motion::Fall:
            k.y = 0.06 * t;
            break;
        case Motion::Slide:
            k.x = 0.06 * t;
            break;
        case Motion::Shake:
            k.x = (i % 2 ? 0.005 : -0.005) * (1 - t);
            break;
        case Motion::Talk:
            k.y = 0.006 * std::fabs(std::sin(t * 6 * kPi));
            break;
        case Motion::Spin:
            k.angle = 360 * t;
            break;
        case Motion::FadeIn:
            k.alpha = t;
            break;
        case Motion::FadeOut:
            k.alpha = 1 - t;
            break;
        case Motion::Lean:
            k.x = 0.012 * std::sin(t * kPi);
            k.angle = 4 * std::sin(t * kPi);
            break;
        case Motion::Reach:
            k.x = 0.05 * std::sin(t * kPi);
            k.y = -0.015 * std::sin(t * kPi);
            break;
        case Motion::Whet:
            k.x = 0.02 * std::sin(t * 4 * kPi);
            k.y = -0.008 * std::sin(t * 4 * kPi);
            k.angle = 3 * std::sin(t * 4 * kPi);
            break;
        }
        keys.push_back(k);
    }
    return keys;
}

SoundBuffer Synthesise(Synth synth) {
    switch (synth) {
    case Synth::Click:
        return MakeClickSound();
    case Synth::Knock:
        return MakeNotes({43, 43}, 0.08, true);
    case Synth::Swish:
        return MakeSwish();
    case Synth::Splash:
        return MakeNotes({72, 67, 64, 60}, 0.04);
    case Synth::Fire:
        return MakeFireLoop();
    case Synth::Wind:
        return MakeWindLoop();
    case Synth::Chime:
        return MakeBell();
    case Synth::Creak:
        return MakeNotes({47, 46, 45}, 0.1, true);
    case Synth::Thud:
        return MakeNotes({36}, 0.12, true);
    case Synth::Voice:
        return MakeNotes({60, 62, 59, 64, 61}, 0.09);
    case Synth::Clink:
        return MakeLockClick();
    case Synth::Music:
        return MakeStrollMusic();
    case Synth::Whet:
        return MakeWhetting();
    }
    return MakeClickSound();
}

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The bytes of a sound kind in a file kind, made once a run: episodes share their kinds, and
// encoding a music track is the slowest step of the tree.
const std::string& SoundBytes(Synth synth, bool wav) {
    static std::map<std::pair<int, bool>, std::string> made;
    const auto key = std::make_pair(static_cast<int>(synth), wav);
    auto it = made.find(key);
    if (it == made.end()) {
        const SoundBuffer sound = Synthesise(synth);
        it = made.emplace(key, wav ? EncodeWav(sound) : EncodeOggVorbis(sound, 0.0f)).first;
    }
    return it->second;
}

// A chest's code as the task list shows it beside its task: the signs its wheels must show, left to
// right, each drawn as its wheel draws it, on a strip of parchment. The list draws it where its
// text's width ends plus a margin smaller than the text's indent, so the strip starts well inside
// the picture's clear left margin.
Canvas CodePicture(const Level& chest) {
    constexpr int kMargin = 60, kTile = 72, kTileH = 58, kGap = 8, kPad = 7;
    std::vector<const Object*> signs;
    std::istringstream names(chest.code);
    for (std::string name; names >> name;)
        signs.push_back(FindObject(chest, name));
    const int count = static_cast<int>(signs.size());
    const int stripW = count * kTile + (count - 1) * kGap + 2 * kPad;
    Canvas c(kMargin + stripW, kTileH + 2 * kPad);
    c.FillRoundRectGradient(kMargin, 0, stripW, c.height(), 9, Argb(240, 236, 218, 172),
                            Argb(240, 206, 178, 122));
    c.StrokeRoundRect(kMargin, 0, stripW, c.height(), 9, 2, Argb(255, 120, 84, 44));
    for (int i = 0; i < count; ++i) {
        const int x = kMargin + kPad + i * (kTile + kGap);
        c.FillRoundRect(x, kPad, kTile, kTileH, 6, Argb(255, 92, 64, 36));
        if (signs[i] != nullptr)
            c.Draw(
                DrawObject(PictureOf(signs[i]->look, signs[i]->name, signs[i]->label), kTile - 6, kTileH - 6),
                x + 3, kPad + 3);
    }
    return c;
}

// The episode's files; its image list stands with the other episodes' lists in the tree's data.
void PlanEpisode(Plan& plan, const Episode& episode) {
    std::map<std::string, const Object*> drawn;
    for (const Level& level : episode.levels)
        PlanLevel(plan, episode, level, drawn);
    for (const Item& item : episode.items)
        PlanPng(plan, ItemIconPath(item.name) + ".png",
                [&item] { return DrawItemIcon(PictureOf(item.look, item.name, item.label)); });
    // A search that ends on a part of an item shows the part's own icon in its found-item dialog.
    std::set<std::string> foundParts;
    for (const Level& level : episode.levels)
        for (const Item& item : episode.items)
            if (std::find(item.parts.begin(), item.parts.end(), level.foundItem) != item.parts.end() &&
                foundParts.insert(level.foundItem).second)
                PlanPng(plan, ItemIconPath(level.foundItem) + ".png",
                        [&item] { return DrawItemIcon(PictureOf(item.look, item.name, item.label)); });
    for (const Level& level : episode.levels)
        if (!level.codePicture.empty())
            PlanPng(plan, level.codePicture, [&level] { return CodePicture(level); });
    for (const Animation& animation : episode.animations)
        PlanText(plan, animation.path,
                 [&animation] { return AnimationText(12, MotionKeys(animation.motion, animation.frames)); });
    for (const Sound& sound : episode.sounds)
        PlanText(plan, sound.path,
                 [&sound] { return SoundBytes(sound.synth, EndsWith(sound.path, ".wav")); });
    PlanText(plan, "data/hints_ep" + Num(episode.number) + ".xml", [&episode] { return HintsXml(episode); });
}

// ---- Checks

// The level a scene goes on to in a tree that makes `levels`.
const std::string& NextIn(const Level& level, const std::set<std::string>& levels) {
    return level.nextUntilListed.empty() || levels.count(level.next) != 0 ? level.next
                                                                          : level.nextUntilListed;
}

void CheckLevel(const Level& level, const std::set<std::string>& levels, const std::set<std::string>& items,
                std::vector<std::string>& errors) {
    const std::string where = " in " + level.path;
    std::set<std::string> objects = {kBackdropName};
    for (const Object& o : level.objects) {
        if (!objects.insert(o.name).second) errors.push_back("object \"" + o.name + "\" named twice" + where);
        if (o.box.w <= 0 || o.box.h <= 0) errors.push_back("object \"" + o.name + "\" has no size" + where);
    }
    if (!level.credits.empty() && level.kind != LevelKind::CutScene)
        errors.push_back("credits" + where + ", which only a cut scene rolls");
    // The file names only the first id and the end of the range: lines out of order would roll other
    // texts among them.
    for (size_t i = 1; i < level.credits.size(); ++i)
        if (level.credits[i] != level.credits[i - 1] + 1)
            errors.push_back("credit line " + std::to_string(level.credits[i]) + where +
                             " does not follow line " + std::to_string(level.credits[i - 1]));
    std::set<std::string> zones;
    for (const Zone& zone : level.zones) {
        const std::string it = "zone \"" + zone.name + "\"";
        if (!zones.insert(zone.name).second) errors.push_back(it + " named twice" + where);
        if (!zone.target.empty() && levels.count(zone.target) == 0)
            errors.push_back(it + where + " leads to " + zone.target +
                             ", which no description or writer makes");
        // A hidden-object scene's zones take objects of the scene dropped on them, not items.
        const bool takesObjects = level.kind == LevelKind::HiddenObject;
        for (const Accept& accept : zone.accepts) {
            if (takesObjects && objects.count(accept.item) == 0)
                errors.push_back(it + where + " takes object \"" + accept.item + "\", which the level lacks");
            if (!takesObjects && items.count(accept.item) == 0)
                errors.push_back(it + where + " takes item \"" + accept.item +
                                 "\", which no catalogue row has");
        }
        const size_t sounds = static_cast<size_t>(std::count_if(
            zone.accepts.begin(), zone.accepts.end(), [](const Accept& a) { return !a.sound.empty(); }));
        if (sounds > kMaxUseSounds) errors.push_back(it + where + " has more use sounds than a zone reads");
        std::string names = zone.object + " ";
        for (size_t start = 0, space; (space = names.find(' ', start)) != std::string::npos;
             start = space + 1) {
            const std::string name = names.substr(start, space - start);
            if (!name.empty() && objects.count(name) == 0)
                errors.push_back(it + where + " stands on object \"" + name + "\", which the level lacks");
        }
    }
    for (const Walker& walker : level.walkers) {
        if (objects.count(walker.object) == 0)
            errors.push_back("walker \"" + walker.object + "\"" + where + " walks an object the level lacks");
        if (walker.path.empty() || walker.waypoints.empty())
            errors.push_back("walker \"" + walker.object + "\"" + where +
                             " has no waypoint file or no waypoints");
    }
    const std::string& next = NextIn(level, levels);
    if (!next.empty() && levels.count(next) == 0)
        errors.push_back(level.path + " goes on to " + next + ", which no description or writer makes");
}

// A search is a search: every thing its list asks for, and each of the two things a line puts
// together, can be found by looking, at least 70 % of it in sight when the scene starts and none of it
// under the HUD (its panel, or the buttons and the helmet over it), unless the story hides it on
// purpose (under a cover, in a container) or shows it later.
void CheckSearch(const Level& level, std::vector<std::string>& errors) {
    if (level.kind != LevelKind::HiddenObject) return;
    constexpr double kLeastInSight = 0.7;
    std::set<std::string> checked;
    for (const HOLine& line : level.lines) {
        std::vector<std::string> seen = line.useObjects;
        if (line.cover.empty() && line.containerZone.empty())
            seen.insert(seen.end(), line.parts.begin(), line.parts.end());
        for (const std::string& part : seen) {
            const Object* o = FindObject(level, part);
            if (o == nullptr || o->start != Start::Shown || !checked.insert(part).second) continue;
            const InSight sight = SightOf(level, part);
            if (sight.share < kLeastInSight)
                errors.push_back(level.path + ": listed object \"" + part + "\" is only " +
                                 std::to_string(static_cast<int>(sight.share * 100)) +
                                 " % in sight at the start");
            if (sight.underHud)
                errors.push_back(level.path + ": listed object \"" + part + "\" lies under the HUD");
        }
    }
}

// An item handed over by a listed episode has its row there.
bool RowStandsHere(const Item& item, const std::vector<const Episode*>& episodes) {
    return item.handedOverBy == 0 || FindEpisode(episodes, item.handedOverBy) == nullptr;
}

// The episodes as this tree makes them: each closing scene going on to a level the tree holds.
std::vector<Episode> Linked(const std::vector<const Episode*>& episodes,
                            const std::set<std::string>& levels) {
    std::vector<Episode> linked;
    for (const Episode* episode : episodes) {
        linked.push_back(*episode);
        for (Level& level : linked.back().levels)
            level.next = NextIn(level, levels);
        std::erase_if(linked.back().items,
                      [&episodes](const Item& item) { return !RowStandsHere(item, episodes); });
    }
    return linked;
}

} // namespace

std::vector<std::string> CheckEpisodes(const std::vector<const Episode*>& episodes, const TreeNames& others) {
    std::vector<std::string> errors;
    std::set<std::string> levels(others.levels.begin(), others.levels.end());
    std::set<std::string> items(others.items.begin(), others.items.end());
    for (const Episode* episode : episodes) {
        for (const Level& level : episode->levels)
            if (!levels.insert(level.path).second) errors.push_back("level " + level.path + " is made twice");
        for (const Item& item : episode->items)
            if (RowStandsHere(item, episodes) && !items.insert(item.name).second)
                errors.push_back("item \"" + item.name + "\" has two catalogue rows");
    }
    for (const Episode* episode : episodes) {
        for (const Level& level : episode->levels) {
            CheckLevel(level, levels, items, errors);
            CheckSearch(level, errors);
        }
        for (const Hint& hint : episode->hints) {
            if (!hint.item.empty() && items.count(hint.item) == 0)
                errors.push_back("hint \"" + hint.name + "\" uses item \"" + hint.item +
                                 "\", which no catalogue row has");
            if (levels.count(hint.level) == 0)
                errors.push_back("hint \"" + hint.name + "\" stands in " + hint.level +
                                 ", which nothing makes");
        }
    }
    return errors;
}

void WriteEpisodes(ContentWriter& out, const std::vector<const Episode*>& described,
                   const std::vector<std::string>& otherItems) {
    TreeNames others;
    others.items = otherItems;
    for (const std::string& path : out.written())
        if (path.rfind("data/levels/", 0) == 0 && EndsWith(path, ".xml")) others.levels.push_back(path);
    std::set<std::string> treeLevels(others.levels.begin(), others.levels.end());
    for (const Episode* episode : described)
        for (const Level& level : episode->levels)
            treeLevels.insert(level.path);
    const std::vector<Episode> linked = Linked(described, treeLevels);
    std::vector<const Episode*> episodes;
    for (const Episode& episode : linked)
        episodes.push_back(&episode);
    std::vector<std::string> errors = CheckEpisodes(episodes, others);
    Plan plan;
    for (const Episode* episode : episodes)
        PlanEpisode(plan, *episode);
    // Two writers of one file would leave whichever ran last. A level file made twice is told
    // by the checks already.
    std::set<std::string> taken(out.written().begin(), out.written().end()), levels;
    for (const Episode* episode : episodes)
        for (const Level& level : episode->levels)
            levels.insert(level.path);
    for (const PlannedFile& file : plan)
        if (!taken.insert(file.path).second && levels.count(file.path) == 0)
            errors.push_back(file.path + " is made twice");
    for (const std::string& error : errors)
        out.Refuse(error);
    if (!errors.empty()) return;
    for (const PlannedFile& file : plan)
        file.write(out, file.path);
}

std::vector<AskedText> AskedTextIds(const Episode& episode) {
    std::vector<AskedText> asked;
    auto ask = [&asked](int id, const std::string& who) {
        if (id != 0) asked.push_back({id, who});
    };
    for (const Level& level : episode.levels) {
        ask(level.title, level.path + " as its title");
        ask(level.foundItemText, level.path + " for its found item");
        for (const Zone& zone : level.zones) {
            const std::string who = level.path + "'s zone \"" + zone.name + "\"";
            ask(zone.mouseText, who);
            ask(zone.helpText, who);
            for (const Accept& accept : zone.accepts)
                ask(accept.helpText, who);
        }
        for (const HOLine& line : level.lines)
            ask(line.text, level.path + "'s list");
        for (const Phrase& phrase : level.phrases)
            ask(phrase.text, level.path + " in a phrase");
        for (int line : level.credits)
            asked.push_back({line, level.path + " in its credits", true});
    }
    for (const Item& item : episode.items)
        ask(item.caption, "item \"" + item.name + "\"");
    return asked;
}

const Episode* FindEpisode(const std::vector<const Episode*>& episodes, int number) {
    for (const Episode* episode : episodes)
        if (episode->number == number) return episode;
    return nullptr;
}

std::string ItemIconPath(const std::string& item) {
    return "images/interface/items_icons/" + item;
}

std::string ItemRows(const std::vector<Item>& items) {
    std::string rows;
    for (const Item& item : items) {
        XmlAttrs attrs = {{"icon_file", ItemIconPath(item.name)}, {"on_mouse_text", Num(item.caption)}};
        const std::vector<std::string>& parts =
            item.parts.empty() ? std::vector<std::string>{item.name} : item.parts;
        for (size_t i = 0; i < parts.size(); ++i)
            attrs.push_back({"collect_part_" + Num(static_cast<int>(i) + 1), parts[i]});
        rows += Element(item.name, attrs);
    }
    return rows;
}

std::string CatalogueRows(const std::vector<const Episode*>& episodes) {
    std::string rows;
    for (const Episode* episode : episodes) {
        std::vector<Item> items;
        std::copy_if(episode->items.begin(), episode->items.end(), std::back_inserter(items),
                     [&episodes](const Item& item) { return RowStandsHere(item, episodes); });
        rows += ItemRows(items);
    }
    return rows;
}

std::string DisabledObjectEntries(const Episode& episode) {
    std::string entries;
    for (const Level& level : episode.levels) {
        std::vector<std::string> names;
        for (const Object& o : level.objects)
            if (o.start == Start::DisabledByDefault) names.push_back(o.name);
        if (!names.empty())
            entries += Element("entry", {{"level_xml", level.path}, {"image", Join(names)}}, {}, 2);
    }
    return entries;
}

std::string HintsXml(const Episode& episode) {
    std::string children;
    for (const Hint& hint : episode.hints) {
        XmlAttrs attrs = {{"level_xml", hint.level}, {"name", hint.name}};
        if (!hint.object.empty()) attrs.push_back({"object_name", hint.object});
        if (!hint.item.empty()) attrs.push_back({"item_name", hint.item});
        if (!hint.zone.empty()) attrs.push_back({"transfert_zone_name", hint.zone});
        children += Element(hint.kind, attrs);
    }
    return Root("hints", {}, children);
}

std::string ImageListXml(const Episode& episode) {
    std::vector<std::string> keys;
    std::set<std::string> seen;
    auto add = [&](std::string path) {
        path.erase(path.rfind('.'));
        std::replace(path.begin(), path.end(), '/', '\\');
        if (seen.insert(path).second) keys.push_back(path);
    };
    for (const Level& level : episode.levels) {
        add(BackdropPath(episode, level));
        for (const Object& o : level.objects)
            add(PicturePath(episode, level, o.name));
        for (const Walker& walker : level.walkers)
            if (!walker.restPicture.empty()) add(PicturePath(episode, level, walker.restPicture));
    }
    XmlAttrs attrs;
    for (size_t i = 0; i < keys.size(); ++i)
        attrs.push_back({"image_" + Num(static_cast<int>(i) + 1), keys[i]});
    return Root("images_list", attrs);
}

std::vector<std::string> TextIdClashes(const std::vector<TextSource>& texts) {
    std::map<int, std::vector<std::string>> sources;
    for (const TextSource& text : texts)
        sources[text.id].push_back(text.source);
    std::vector<std::string> clashes;
    for (const auto& [id, from] : sources) {
        if (from.size() < 2) continue;
        std::string message = "text id " + Num(id) + " is used twice (";
        for (size_t i = 0; i < from.size(); ++i)
            message += (i ? ", " : "") + from[i];
        clashes.push_back(message + ")");
    }
    return clashes;
}

std::string ObjectListPath(const Level& level) {
    return level.objectList.empty() ? SideFile(level, "_background.xml") : level.objectList;
}

std::string PictureFolder(const Episode& episode, const Level& level) {
    std::string folder = Folder(level.path);
    const std::string levels = "data/levels/", own = "ep_" + Num(episode.number) + "/";
    if (folder.rfind(levels, 0) == 0) folder.erase(0, levels.size());
    if (folder.rfind(own, 0) == 0) folder.erase(0, own.size());
    return "images/" + own + folder;
}

std::vector<ZoneLight> ZoneLights(const Level& level) {
    std::vector<ZoneLight> lights;
    std::unique_ptr<LevelView> view;
    for (const Zone& zone : level.zones) {
        if (!HasHintLight(level, zone) || HintLightBox(level, zone).w <= 0) continue;
        if (view == nullptr) view = std::make_unique<LevelView>(ViewOf(level));
        LightPlace place = PlaceOf(level, zone, *view);
        lights.push_back({zone.name, place.extent.x - kHintLightMargin, place.extent.y - kHintLightMargin,
                          DrawHintLight(level, zone, *view), std::move(place.scene), std::move(place.things),
                          place.box});
    }
    return lights;
}

} // namespace contentgen::episodes
