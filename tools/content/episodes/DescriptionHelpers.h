#pragma once
// Short builders for the episode descriptions, so that a level reads as a table: an object with its
// start state in one call, a zone by what it does (leads somewhere, takes items, answers a click),
// and our own texts written where they are used and numbered from the episode's own range.
#include "tools/content/EpisodeDescription.h"

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace contentgen::episodes::describe {

// Our own lines, numbered from the episode's own range in the order they are written.
// A compiler evaluates the arguments of one call in whatever order it likes, so a call that would
// take two lines names them in locals first; otherwise two compilers would give them swapped ids.
class TextBook {
public:
    TextBook(Episode& episode, int firstId) : mEpisode(episode), mNext(firstId) {}
    // A line of ours at the next free id of the range.
    int operator()(const char* line) {
        mEpisode.texts.push_back({mNext, line});
        return mNext++;
    }
    // Lines at ids one after another, in their order (a cut scene's credits).
    std::vector<int> Run(std::initializer_list<const char*> lines) {
        std::vector<int> ids;
        for (const char* line : lines)
            ids.push_back((*this)(line));
        return ids;
    }
    // A line at an id the story's rows show.
    int At(int id, const char* line) {
        mEpisode.texts.push_back({id, line});
        return id;
    }

private:
    Episode& mEpisode;
    int mNext;
};

// A place the story wakes while the player is elsewhere, where nothing drawn of it changes: a light
// glints at (x, y), over the things there, for as long as the zone is on.
inline Zone GlintsWhileOn(Zone zone, int x, int y) {
    zone.extra.push_back({"particle_system", kWokenPlaceGlint});
    zone.extra.push_back({"particle_system_pos", std::to_string(x) + " " + std::to_string(y)});
    zone.extra.push_back({"render_queue", "7"});
    return zone;
}

inline Object Thing(std::string name, Box box, Look look, std::string label = {}, int layer = 2) {
    Object o;
    o.name = std::move(name);
    o.box = box;
    o.look = look;
    o.label = std::move(label);
    o.layer = layer;
    return o;
}

// The story shows it later; until then the profile keeps it disabled.
inline Object Off(Object o) {
    o.start = Start::DisabledByDefault;
    return o;
}

// Hidden whenever the level starts; the story shows it for a moment (a one-shot animation).
inline Object Hidden(Object o) {
    o.start = Start::HiddenAtStart;
    return o;
}

// Lies on the ground as an item a click takes.
inline Object Ground(Object o) {
    o.item = true;
    return o;
}

inline Object Covered(Object o, std::string cover) {
    o.coveredBy = std::move(cover);
    return o;
}

inline Object Cells(Object o, int cells) {
    o.cells = cells;
    return o;
}

inline Object Animated(Object o, std::string path, bool looped = true) {
    o.animation = std::move(path);
    o.animationLooped = looped;
    return o;
}

// What a row plays once while the pointer waits: its cells go round for as long as they run, and the
// looped animation, which the row makes play to its end, tells the board when it is over.
inline Object OnceOver(Object o, std::string animation) {
    return Hidden(Cells(Animated(std::move(o), std::move(animation)), 4));
}

// Scenery the mouse passes through.
inline Object Still(Object o) {
    o.still = true;
    return o;
}

// What shows a way out in the picture: scenery under the place's things, which the way's zone takes
// the clicks through.
inline Object WayOut(std::string name, Box box, Look look) {
    Object o = Thing(std::move(name), box, look, {}, 1);
    o.still = true;
    return o;
}

// A way to another level or into a close-up.
inline Zone Way(std::string name, Box box, std::string target, std::string cursor, int mouseText) {
    Zone z;
    z.name = std::move(name);
    z.box = box;
    z.target = std::move(target);
    z.cursor = std::move(cursor);
    z.mouseText = mouseText;
    z.helpPointGiven = true;
    z.helpX = box.x + box.w / 2;
    z.helpY = box.y + box.h / 2;
    return z;
}

// A place that takes items; each taken item plays the sound.
inline Zone Takes(std::string name, Box box, std::initializer_list<const char*> items, int mouseText,
                  int helpText, std::string sound = {}) {
    Zone z;
    z.name = std::move(name);
    z.box = box;
    z.cursor = "use";
    z.mouseText = mouseText;
    z.helpText = helpText;
    for (const char* item : items)
        z.accepts.push_back({item, sound, 0});
    z.helpPointGiven = true;
    z.helpX = box.x + box.w / 2;
    z.helpY = box.y + box.h / 2;
    return z;
}

// A place that answers a click (the story's click rows, or a line of help).
inline Zone Click(std::string name, Box box, int mouseText, int helpText = 0, std::string cursor = "hand") {
    Zone z;
    z.name = std::move(name);
    z.box = box;
    z.cursor = std::move(cursor);
    z.mouseText = mouseText;
    z.helpText = helpText;
    z.helpPointGiven = true;
    z.helpX = box.x + box.w / 2;
    z.helpY = box.y + box.h / 2;
    return z;
}

// A zone's own line for an item it does not take: a click with that item held gets this line and
// goes to the story as a click, in the place of a random remark.
inline Zone Answers(Zone z, const char* item, int text) {
    z.accepts.push_back({item, {}, text, false});
    return z;
}

// The level's zones with the named ways, which never close, moved to the end in their order. The
// casual-mode helper counts the zones from the last, and its round begins at the second of them: the
// last is pointed at only a round later. A place the story wakes then has its sparkle in the first
// round, and the way, always there, waits. The ways must lie clear of the other zones, which would
// otherwise take their clicks first.
inline std::vector<Zone> WaysLast(std::vector<Zone> zones, std::initializer_list<const char*> ways) {
    std::vector<Zone> last;
    for (const char* way : ways)
        for (auto it = zones.begin(); it != zones.end(); ++it)
            if (it->name == way) {
                last.push_back(*it);
                zones.erase(it);
                break;
            }
    zones.insert(zones.end(), last.begin(), last.end());
    return zones;
}

// The zone lies on an object's picture instead of a rectangle.
inline Zone OnObject(Zone z, std::string object) {
    z.object = std::move(object);
    return z;
}

// The story enables it later.
inline Zone Closed(Zone z) {
    z.on = false;
    return z;
}

inline std::string LevelPath(int episode, const std::string& folder) {
    return "data/levels/ep_" + std::to_string(episode) + "/" + folder + "/" + folder + ".xml";
}

// A close-up or a second scene inside a level's folder.
inline std::string InnerPath(int episode, const std::string& folder, const std::string& name) {
    return "data/levels/ep_" + std::to_string(episode) + "/" + folder + "/" + name + "/" + name + ".xml";
}

// What every level has: its file, its kind, its backdrop and its title.
inline Level Basic(std::string path, LevelKind kind, Backdrop backdrop, int title = 0) {
    Level l;
    l.path = std::move(path);
    l.kind = kind;
    l.backdrop = backdrop;
    l.title = title;
    return l;
}

inline Level Walking(std::string path, Backdrop backdrop, int title, std::string music = {}) {
    Level l = Basic(std::move(path), LevelKind::Walking, backdrop, title);
    l.music = std::move(music);
    return l;
}

// A close-up, 600 x 460, whose window may be dragged inside the given rectangle.
inline Level CloseUp(std::string path, Backdrop backdrop, int title) {
    Level l = Basic(std::move(path), LevelKind::CloseUp, backdrop, title);
    l.moveRect = {80, 80, 440, 300};
    return l;
}

// A hidden-object scene that gives one item and goes on to `next`.
inline Level HiddenObjects(std::string path, Backdrop backdrop, int title, std::string foundItem,
                           int foundItemText, std::string next) {
    Level l = Basic(std::move(path), LevelKind::HiddenObject, backdrop, title);
    l.foundItem = std::move(foundItem);
    l.foundItemText = foundItemText;
    l.next = std::move(next);
    return l;
}

inline Level CutScene(std::string path, Backdrop backdrop, std::string next) {
    Level l = Basic(std::move(path), LevelKind::CutScene, backdrop);
    l.next = std::move(next);
    return l;
}

// A line of a hidden-object list: one thing to find.
inline HOLine Find(int text, std::initializer_list<const char*> parts) {
    HOLine line;
    line.text = text;
    for (const char* part : parts)
        line.parts.push_back(part);
    return line;
}

// A line found by putting one object on another: the zone takes `tool`'s object and the result shows.
inline HOLine Combine(int text, const char* result, const char* zone, const char* tool, const char* target) {
    HOLine line;
    line.text = text;
    line.parts = {result};
    line.containerZone = zone;
    line.useObjects = {tool, target};
    return line;
}

inline Phrase Says(int text, std::string head, std::vector<std::string> show = {},
                   std::vector<std::string> hide = {}) {
    Phrase p;
    p.text = text;
    p.talkingHead = std::move(head);
    p.show = std::move(show);
    p.hide = std::move(hide);
    return p;
}

inline Hint TakeHint(std::string name, std::string level, std::string object) {
    return {"take", std::move(name), std::move(level), std::move(object), {}, {}};
}

inline Hint UseHint(std::string name, std::string level, std::string item, std::string zone) {
    return {"use", std::move(name), std::move(level), {}, std::move(item), std::move(zone)};
}

inline Hint MoveHint(std::string name, std::string level, std::string zone) {
    return {"move", std::move(name), std::move(level), {}, {}, std::move(zone)};
}

} // namespace contentgen::episodes::describe
