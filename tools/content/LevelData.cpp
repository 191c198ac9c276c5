// The level data of the tree: the shell's boards (splash screens, load screens, main menu,
// more-games dialog), the demo (its opening cut scene, two walking levels with their object lists,
// zone files and sounds files, the storeroom's hidden-object scene and its hints), the mesh
// animations, the particle file and the episodes' hint files.
#include "tools/content/AnimationText.h"
#include "tools/content/ContentTree.h"
#include "tools/content/EpisodeWriter.h"
#include "tools/content/LevelXml.h"
#include "tools/content/PuzzleCloseUps.h"

#include <algorithm>

namespace contentgen {

namespace {

using Key = AnimationKey;

// A key holds, in this order, a sideways offset, a vertical offset, an angle, two scales and an
// alpha, as the braced keys below show. Still leaves the offsets and the angle to StillKey and
// gives only size and opacity, so Still() with its defaults is the natural first and last key of a
// movement that must return to rest.
Key Still(double scale = 1, double alpha = 1) {
    return StillKey(scale, alpha);
}

// The rate comes first and applies to the whole file, one key to a step, so the length of an
// animation follows from its key count: 13 keys at 12 a second last about one second. Adding keys
// without raising the rate makes the movement slower, not smoother.
std::string Animation(double fps, const std::vector<Key>& keys) {
    return AnimationText(fps, keys);
}

std::vector<Key> Swing(double a, int steps) {
    return SwingKeys(a, steps);
}

// A swell to 1.5 times the size in a sixth of a second, `beats` beats of a third of a second each
// in which the thing rocks (and hops, where `hop`), and a settle back: however plain or small the
// thing, most of its place changes while it moves.
std::vector<Key> SwellKeys(int beats, bool hop) {
    // The timings in the comment above hold only at 12 keys a second, which both callers pass to
    // Animation; this function never sees the rate. With 3 beats it returns 2 + 12 + 3 = 17 keys,
    // some 1.4 seconds.
    std::vector<Key> keys = {Still(), Still(1.5)};
    for (int i = 0; i < beats * 4; ++i) {
        // The tilt flips on every key, from -16 to 16 degrees and back, so each beat of four keys
        // holds two full rocks. Moving 32 degrees between neighbouring keys is what makes even a
        // round or tiny thing visibly change.
        const double angle = i % 2 == 0 ? -16.0 : 16.0;
        // Once a beat, on its second key, the size peaks at 1.6. That key is an odd one, so the
        // extra swell falls while the thing leans to 16 and is down from its hop, never on top of
        // the hop.
        const double scale = i % 4 == 1 ? 1.6 : 1.5;
        // A negative vertical offset lifts the thing, as in the rising feather and the rising item
        // further down. The hop comes on the even keys and returns to 0 on the odd ones; without
        // hop the offset stays 0 and the thing keeps its place.
        keys.push_back({0, hop && i % 2 == 0 ? -0.02 : 0.0, angle, scale, scale, 1});
    }
    // The first of these keys keeps the size of 1.5 but drops the tilt, so the thing straightens
    // before it shrinks. The last is a plain Still(), equal to the opening key, so the picture
    // does not jump when the animation ends.
    for (double scale : {1.5, 1.25, 1.0})
        keys.push_back(Still(scale));
    return keys;
}

// The paths written here are repeated as plain strings in the level files below and, for the eight
// files directly under the base folder, in BoardAnimationPaths. Nothing ties them together at
// compile time, so a renamed file must be renamed in those places too.
void WriteAnimations(ContentWriter& out) {
    const std::string base = "data/animations/";
    // A found object swells and settles before it flies to the toolbar.
    out.Write(base + "collect.anm", Animation(15, {Still(), Still(1.15), Still(1.3), Still(1.35), Still(1.25),
                                                   Still(1.1), Still()}));
    // The hinted object swells well beyond its size and rocks there, so that it stands out from
    // everything around it however small it is, then settles back. A hidden-object scene's thing
    // hops as well (the player there waits for it to come to rest); a walking scene's thing to take
    // stays where a click finds it, as it may walk on.
    out.Write(base + "hint.anm", Animation(12, SwellKeys(3, true)));
    out.Write(base + "level_pass_hint.anm", Animation(12, SwellKeys(3, false)));
    // A refused item shakes its head.
    std::vector<Key> shake;
    // The offsets change sides and shrink from 0.006 to 0.003, starting and ending at 0 so that
    // the item stops where it began. Eight keys at 20 a second make a shake of 0.4 seconds.
    for (double x : {0.0, 0.006, -0.006, 0.005, -0.005, 0.003, -0.003, 0.0})
        shake.push_back({x, 0, 0, 1, 1, 1});
    out.Write(base + "wrong_use.anm", Animation(20, shake));
    // The penalty cursor shivers and fades away.
    std::vector<Key> penalty;
    // Tilt and opacity both fall with the factor 1 - i / 12.0: key 0 has -12 degrees and alpha 1,
    // key 1 has 11 degrees, key 6 has -6 degrees and alpha 0.5, and key 12 has no tilt and alpha
    // 0. The divisor must stay a floating-point number, or the factor would be 1 until the last
    // key.
    for (int i = 0; i <= 12; ++i)
        penalty.push_back({0, 0, (i % 2 ? 12.0 : -12.0) * (1 - i / 12.0), 1, 1, 1 - i / 12.0});
    out.Write(base + "bad_clicks.anm", Animation(12, penalty));
    // The task feather rises with a new task and turns once for a finished one.
    out.Write(base + "task_added.anm", Animation(12, {{0, 0, 0, 1, 1, 1},
                                                      {0, -0.01, -8, 1.15, 1.15, 1},
                                                      {0, -0.02, 8, 1.3, 1.3, 1},
                                                      {0, -0.02, -8, 1.3, 1.3, 1},
                                                      {0, -0.01, 4, 1.15, 1.15, 1},
                                                      {0, 0, 0, 1, 1, 1}}));
    std::vector<Key> turn;
    // Thirteen keys, both ends included, are needed for twelve steps of 30 degrees, which add up
    // to a full 360, so the last key looks like the first.
    for (int i = 0; i <= 12; ++i) {
        // The distance to the nearer end gives a swell that is even on both sides: i = 0 gives 1,
        // i = 3 gives 1.15, i = 6 gives the peak of 1.3, and i = 12 is back at 1.
        double s = 1 + 0.3 * std::min(i, 12 - i) / 6.0;
        turn.push_back({0, 0, 30.0 * i, s, s, 1});
    }
    out.Write(base + "task_complited.anm", Animation(12, turn));
    // The item that opens the way grows, rises and fades.
    std::vector<Key> pass;
    // Size and height change evenly over all eleven keys, up to 1.5 times the size and an offset
    // of -0.06, but the fade waits for the second half. The two branches of the alpha meet without
    // a step: key 5 is still 1, key 6 is 0.8 and key 10 is 0.
    for (int i = 0; i <= 10; ++i)
        pass.push_back({0, -0.006 * i, 0, 1 + 0.05 * i, 1 + 0.05 * i, i < 6 ? 1.0 : 1 - (i - 5) / 5.0});
    out.Write(base + "level_pass_item.anm", Animation(10, pass));

    // Scene animations.
    std::vector<Key> drift;
    for (int i = 0; i <= 8; ++i) {
        // The nested choice spells a coarse wave, 0, 1, 0, -1, repeated every four keys. Nine keys
        // therefore hold two whole waves and end on 0, where they began, so a repeat joins without
        // a jerk. The largest offset is 0.004 either way.
        double s = (i % 4 == 0) ? 0 : (i % 4 == 2 ? 0 : (i % 4 == 1 ? 1 : -1));
        drift.push_back({0, 0.004 * s, 0, 1, 1, 1});
    }
    out.Write(base + "main_menu/title_float.anm", Animation(2, drift));
    out.Write(base + "demo/courtyard/lantern_swing.anm", Animation(8, Swing(9, 4)));
    std::vector<Key> approach;
    // The scale grows by 0.035 a key, from 1 to 1.21, and does not return. The courtyard's
    // to_gatehouse zone names this file as its transfert_anim and gives 520 360, a point within
    // the zone's rectangle, as the point to scale about.
    for (int i = 0; i <= 6; ++i)
        approach.push_back({0, 0, 0, 1 + 0.035 * i, 1 + 0.035 * i, 1});
    out.Write(base + "demo/courtyard/walk_to_gate.anm", Animation(10, approach));
    std::vector<Key> sail;
    // Each key carries the ship 0.03 further, to 0.3 at the last, while i % 2 bobs it by 0.002.
    // The end lies far from the start, so a repeat would throw the ship back; the opening's object
    // list gives it animation_looped 0 for that reason.
    for (int i = 0; i <= 10; ++i)
        sail.push_back({0.03 * i, 0.002 * (i % 2), 0, 1, 1, 1});
    out.Write(base + "demo/opening/ship_sail.anm", Animation(1, sail));
    // The captain's jaw rests, and drops and closes while he talks.
    out.Write(base + "demo/opening/captain_jaw_rest.anm", Animation(2, {Still(), Still()}));
    // The lookout's jaw, and the camera drawing near the island while he calls it.
    out.Write(base + "demo/opening/lookout_jaw_talk.anm", Animation(14, {{0, 0, 0, 1, 1, 1},
                                                                                 {0, 0.006, 0, 1, 1, 1},
                                                                                 {0, 0.002, 0, 1, 1, 1},
                                                                                 {0, 0.008, 0, 1, 1, 1},
                                                                                 {0, 0, 0, 1, 1, 1}}));
    std::vector<Key> toIsland;
    for (int i = 0; i <= 12; ++i) {
        // The smoothstep curve starts and stops gently: t = 0.25 gives 0.156, t = 0.5 gives 0.5
        // and t = 1 gives 1. Offsets and scale all use the same ease, so they stay in step and
        // arrive together at 0.07, 0.012 and 1.15. t must be declared before ease, which reads it.
        const double t = i / 12.0, ease = t * t * (3 - 2 * t);
        toIsland.push_back({0.07 * ease, 0.012 * ease, 0, 1 + 0.15 * ease, 1 + 0.15 * ease, 1});
    }
    // Thirteen keys at 4 a second give a move of about three seconds. The opening's last phrase,
    // text 8324, names this file as its camera_anim, and the final key stays zoomed in instead of
    // returning to the start.
    out.Write(base + "demo/opening/camera_to_island.anm", Animation(4, toIsland));
    // The jaw opens twice, to 0.009 and then to 0.007, so that the talk does not look mechanical
    // when repeated. It begins and ends shut at offset 0, which lets one round run into the next.
    // Two phrases of the opening use it.
    out.Write(base + "demo/opening/captain_jaw_talk.anm", Animation(12, {{0, 0, 0, 1, 1, 1},
                                                                                 {0, 0.005, 0, 1, 1, 1},
                                                                                 {0, 0.009, 0, 1, 1, 1},
                                                                                 {0, 0.004, 0, 1, 1, 1},
                                                                                 {0, 0, 0, 1, 1, 1},
                                                                                 {0, 0.007, 0, 1, 1, 1},
                                                                                 {0, 0, 0, 1, 1, 1}}));
}

// --- XML files.

void WriteShellLevels(ContentWriter& out) {
    // The folder ends in a slash, and the paths below are built by plain joining, so the slash
    // must stay.
    const std::string levels = "data/levels/";
    out.Write(levels + "splash_screens/splash_screens.xml",
              Root("level", {{"level_type", "splash_screens_board"}}));

    // A level file holds settings and names its object list by full path. That list is written by
    // the next call, and the path is spelled out in both places; the two must agree.
    out.Write(levels + "main_menu/mainmenu.xml",
              Root("level", {{"level_type", "main_menu"},
                             {"background", "data/levels/main_menu/mainmenu_background.xml"},
                             {"music", "music/main_theme.ogg"}}));
    // An object gives its picture, its position, a layer and its extra attributes. Higher layers
    // cover lower ones, so the background takes 0. An .emt entry is no picture: its stem, here
    // menu_embers, is the name of an emitter that WriteParticles puts in the particle file.
    out.Write(levels + "main_menu/mainmenu_background.xml",
              ObjectList({{"images/main_menu/background.jpg", 0, 0, 0, {kStill}},
                          {"images/main_menu/title.png",
                           400,
                           70,
                           2,
                           {{"animation", "data/animations/main_menu/title_float.anm"}, kStill}},
                          {"images/main_menu/menu_embers.emt", 640, 600, 3}}));

    // Both load screens show the same picture.
    for (const char* screen : {"load_screen", "episode_load_screen"}) {
        // The one name serves as folder, file stem and level_type alike, so load_screen becomes
        // data/levels/load_screen/load_screen.xml with the type load_screen. Renaming a folder
        // here would therefore change the level's type as well.
        const std::string folder = levels + screen + "/";
        out.Write(folder + screen + ".xml",
                  Root("level", {{"level_type", screen},
                                 {"background",
                                  "data/levels/" + std::string(screen) + "/" + screen + "_background.xml"}}));
        // The picture's path is fixed and does not depend on the loop, while each screen still
        // gets its own object list, so the two can be given different pictures later without
        // touching the level files.
        out.Write(folder + screen + "_background.xml",
                  ObjectList({{"images/load_screen/background.jpg", 0, 0, 0, {kStill}}}));
    }

    // The more-games dialog's objects, in the dialog's own coordinates.
    out.Write(levels + "more_games/more_games.xml",
              Root("level", {{"background", "data/levels/more_games/more_games_objects.xml"}}));
    // The two game pictures share the height 110 and stand 320 apart, on layer 1 over the dialog's
    // own background. These positions do not move with the place where the dialog is shown.
    out.Write(levels + "more_games/more_games_objects.xml",
              ObjectList({{"images/interface/more_games/background.png", 0, 0, 0, {kStill}},
                          {"images/interface/more_games/game_1.png", 60, 110, 1},
                          {"images/interface/more_games/game_2.png", 380, 110, 1}}));
}

// These are plain character arrays, so they need no code run at start-up and are ready whenever
// the path functions at the end first use them. Two of them cannot be joined with +, which is why
// the code wraps one in std::string first. The folders all end in a slash.
const char kCourtyard[] = "data/levels/demo/courtyard/";
const char kGatehouse[] = "data/levels/demo/gatehouse/";
const char kStoreroom[] = "data/levels/demo/storeroom/";
const char kOpening[] = "data/levels/demo/opening/";
const char kBasketFolder[] = "data/levels/demo/courtyard/basket_increase_dialog/";
// This repeats kBasketFolder in full. It is both the file WriteBasketCloseUp writes and the target
// of the courtyard's basket zone and of a demo hint, so a moved folder must be changed in both
// constants.
const char kBasketCloseUp[] = "data/levels/demo/courtyard/basket_increase_dialog/basket_increase_dialog.xml";

// The close-up of the basket by the courtyard wall: a silver coin lies under the straw, and an
// apple can be pushed about. Positions are the close-up's own. Once the coin is taken the basket
// has nothing more to show.
void WriteBasketCloseUp(ContentWriter& out) {
    const std::string folder = kBasketFolder, images = "images/demo/courtyard/basket_close_up/";
    // The zone to disable is found by level path and zone name, so "basket" has to match the
    // rect_zone in courtyard_zones.xml. The number passed last to Element is the element's depth
    // under the root: children of the root leave it out, their children pass 2, and so on down.
    out.Write(
        kBasketCloseUp,
        Root("level",
             {{"level_type", "increase_dialog"},
              {"background", folder + "basket_objects.xml"},
              {"on_ground_items", folder + "basket_on_ground_items.xml"},
              {"over_ground_items", folder + "basket_over_ground_items.xml"},
              {"move_in_rect", "80 80 520 380"}},
             Element("zones_to_disable", {},
                     Element("zone",
                             {{"level_xml", std::string(kCourtyard) + "courtyard.xml"}, {"name", "basket"}},
                             {}, 2))));
    // Other files refer to an object by the stem of its picture: silver_coin.png is the item
    // silver_coin, and straw.png is the cover straw. The straw's layer 3 over the coin's layer 2
    // is what hides the coin; equal layers would leave that to chance.
    out.Write(folder + "basket_objects.xml", ObjectList({{images + "background.jpg", 0, 0, 0, {kStill}},
                                                         {images + "apple_move.png", 130, 170, 2},
                                                         {images + "silver_coin.png", 290, 250, 2},
                                                         {images + "straw.png", 230, 210, 3}}));
    out.Write(folder + "basket_on_ground_items.xml",
              Root("items", {}, Element("item", {{"name", "silver_coin"}})));
    // Here the element's own name is the item and cover_1 names the object lying on it. Both must
    // match entries in the object list above, and the item must also stand in the on-ground list.
    out.Write(folder + "basket_over_ground_items.xml",
              Root("items", {}, Element("silver_coin", {{"cover_1", "straw"}})));
}

// A walking level's file beside its object list, zones, on-ground items and sounds, named after it.
std::string WalkingLevel(const std::string& folder, const std::string& name, int drawName,
                         const std::vector<Attr>& randomMusic) {
    // This only returns the text of the level file; the caller writes it and must also write the
    // four files it names. For the courtyard these are courtyard_background.xml,
    // courtyard_zones.xml, courtyard_on_ground_items.xml and courtyard_sounds.xml in the same
    // folder. The folder must come with its closing slash, and drawName is a text number such as
    // 8300.
    return Root("level",
                {{"level_type", "walking"},
                 {"background", folder + name + "_background.xml"},
                 {"transfert_zones", folder + name + "_zones.xml"},
                 {"on_ground_items", folder + name + "_on_ground_items.xml"},
                 {"sounds", folder + name + "_sounds.xml"},
                 {"level_draw_name", std::to_string(drawName)}},
                Element("RandomMusic", randomMusic));
}

// The hidden-object scene behind the gatehouse door: six things to find (two candles on one line)
// among the clutter; the rope it gives leads back to the gatehouse.
void WriteStoreroom(ContentWriter& out) {
    const std::string store = kStoreroom, images = "images/demo/storeroom/";
    // Both next_level and the to_gatehouse zone lead to the gatehouse, one for the finished scene
    // and one for a player who walks out. The found item, rope, is also known to the courtyard's
    // iron chest, which has a help text of its own for it.
    out.Write(store + "storeroom.xml", Root("level",
                                            {{"level_type", "ho"},
                                             {"background", store + "storeroom_background.xml"},
                                             {"transfert_zones", store + "storeroom_zones.xml"},
                                             {"ho_objects", store + "storeroom_objects.xml"},
                                             {"next_level", std::string(kGatehouse) + "gatehouse.xml"},
                                             {"found_item_name", "rope"},
                                             {"found_item_text_id", "8345"},
                                             {"add_found_item", "1"},
                                             {"level_draw_name", "8311"}},
                                            Element("RandomMusic", {{"track_1", "music/demo_stroll.ogg"},
                                                                    {"min_wait_time", "3"},
                                                                    {"max_wait_time", "8"}})));
    // Every name used in need_parts, use_objects and over_object_name below must appear here as a
    // picture's stem. The closed and the open jar share the position 700 112 so that one can
    // replace the other without a jump. The sewing box on layer 3 covers the thimble on layer 2,
    // and the bead on layer 3 shows over the jar.
    out.Write(store + "storeroom_background.xml", ObjectList({{images + "background.jpg", 0, 0, 0, {kStill}},
                                                              {images + "barrel.png", 240, 400, 1},
                                                              {images + "sacks.png", 400, 470, 1},
                                                              {images + "crate.png", 700, 460, 1},
                                                              {images + "jug.png", 560, 120, 2},
                                                              {images + "horseshoe.png", 330, 300, 2},
                                                              {images + "candle_1.png", 760, 290, 2},
                                                              {images + "candle_2.png", 880, 130, 2},
                                                              {images + "dagger.png", 600, 590, 2},
                                                              {images + "coin.png", 300, 600, 2},
                                                              {images + "thimble.png", 641, 300, 2},
                                                              {images + "sewing_box.png", 600, 282, 3},
                                                              {images + "saffron_jar.png", 700, 112, 2},
                                                              {images + "saffron_jar_open.png", 700, 112, 2},
                                                              {images + "amber_bead.png", 722, 150, 3},
                                                              {images + "oil_flask.png", 600, 500, 2},
                                                              {images + "dry_lamp.png", 880, 530, 2},
                                                              {images + "lit_lamp.png", 880, 500, 2}}));
    // Each child is one line of the list to find, eight in all, and draw_name is the number of its
    // text. Where need_parts holds several names they are split by spaces, as with the two
    // candles. The numbers skip 8345, which is the text of the found rope. A zone_name here must
    // match a zone in storeroom_zones.xml.
    out.Write(store + "storeroom_objects.xml",
              Root("objects", {},
                   Element("object", {{"draw_name", "8340"}, {"need_parts", "jug"}}) +
                       Element("object", {{"draw_name", "8341"}, {"need_parts", "horseshoe"}}) +
                       Element("object", {{"draw_name", "8342"}, {"need_parts", "candle_1 candle_2"}}) +
                       Element("object", {{"draw_name", "8343"}, {"need_parts", "dagger"}}) +
                       Element("object", {{"draw_name", "8344"}, {"need_parts", "coin"}}) +
                       // Under the sewing box's lid.
                       Element("object", {{"draw_name", "8346"},
                                          {"need_parts", "thimble"},
                                          {"over_object_name", "sewing_box"}}) +
                       // In the sealed jar, which opens at a click on it.
                       Element("object_in_container", {{"draw_name", "8347"},
                                                       {"need_parts", "amber_bead"},
                                                       {"zone_name", "open_saffron_jar"}}) +
                       // The dry lamp lights once the oil is poured into it.
                       Element("object_in_container", {{"draw_name", "8348"},
                                                       {"need_parts", "lit_lamp"},
                                                       {"use_objects", "oil_flask dry_lamp"},
                                                       {"zone_name", "fill_dry_lamp"}})));
    // A rect is left, top, right, bottom: the jar stands at 700 112 and its zone runs from there
    // to 770 202. Moving a picture in the object list therefore means moving its zone by hand. The
    // lamp's zone names the oil flask twice, as the item to use and as the first word of
    // use_sound, before the sound's path.
    out.Write(store + "storeroom_zones.xml",
              Root("zones", {},
                   Element("rect_zone", {{"name", "to_gatehouse"},
                                         {"rect", "44 166 156 520"},
                                         {"cursor_type", "move_left"},
                                         {"on_mouse_text", "8313"},
                                         {"transfert_to", std::string(kGatehouse) + "gatehouse.xml"},
                                         {"help_pos", "100 340"}}) +
                       Element("rect_zone", {{"name", "open_saffron_jar"},
                                             {"rect", "700 112 770 202"},
                                             {"cursor_type", "hand"},
                                             {"on_mouse_text", "8349"}}) +
                       Element("rect_zone", {{"name", "fill_dry_lamp"},
                                             {"rect", "870 520 990 600"},
                                             {"on_mouse_text", "8350"},
                                             {"item_name_to_use", "oil_flask"},
                                             {"use_sound", "oil_flask sounds/demo/storeroom/pour 0"},
                                             {"help_text", "8351"}})));
}

void WriteDemoLevels(ContentWriter& out) {
    // The three level folders are copied into strings because the zones of each level name the
    // files of its neighbours, and a character array could not be joined to a literal with +.
    const std::string court = kCourtyard, gate = kGatehouse, store = kStoreroom;
    const std::string courtImages = "images/demo/courtyard/", gateImages = "images/demo/gatehouse/";

    // The music attributes go into the RandomMusic element: the courtyard has two numbered tracks
    // and a shortest and a longest wait. The gatehouse passes one track by the same means, so the
    // number of tracks is open.
    out.Write(court + "courtyard.xml", WalkingLevel(court, "courtyard", 8300,
                                                    {{"track_1", "music/main_theme.ogg"},
                                                     {"track_2", "music/demo_stroll.ogg"},
                                                     {"min_wait_time", "2"},
                                                     {"max_wait_time", "6"}}));
    // The glow is placed 10 pixels up and left of the gate and one layer above it, so that it
    // shows around the gate's edge; the two must be moved together. The key and the shard share
    // layer 5, in front of the well, chest and basket on layer 3.
    out.Write(court + "courtyard_background.xml",
              ObjectList({{courtImages + "background.jpg", 0, 0, 0, {kStill}},
                          {courtImages + "gate.png", 432, 226, 1},
                          {courtImages + "gate_glow.png", 422, 216, 2, {kStill}},
                          {courtImages + "well.png", 130, 420, 3},
                          {courtImages + "chest.png", 700, 520, 3},
                          {courtImages + "flag.png", 300, 120, 2, {kStill}},
                          {courtImages + "lantern.png",
                           640,
                           250,
                           4,
                           {{"animation", "data/animations/demo/courtyard/lantern_swing.anm"}, kStill}},
                          {courtImages + "key.png", 300, 585, 5},
                          {courtImages + "amphora_shard_2.png", 880, 470, 5},
                          {courtImages + "basket.png", 20, 540, 3},
                          {courtImages + "demo_fireflies.emt", 250, 330, 6}}));
    // A rect_zone carries its own rectangle, while an object_zone such as old_well takes its place
    // from the object it names. The names matter beyond this file: the demo hints refer to
    // iron_chest and to_gatehouse, and the basket close-up disables basket. The chest takes the
    // key, and its nested help_texts entry gives another answer when the rope is tried.
    out.Write(
        court + "courtyard_zones.xml",
        Root("zones", {},
             Element("rect_zone", {{"name", "to_gatehouse"},
                                   {"rect", "440 240 600 470"},
                                   {"cursor_type", "move_up"},
                                   {"on_mouse_text", "8302"},
                                   {"transfert_to", gate + "gatehouse.xml"},
                                   {"transfert_anim", "data/animations/demo/courtyard/walk_to_gate.anm"},
                                   {"transfert_anim_scale_point", "520 360"},
                                   {"mark_object_as_over", "gate"},
                                   {"hilite_name", "gate_glow"},
                                   {"help_pos", "520 380"}}) +
                 Element("object_zone", {{"name", "old_well"},
                                         {"object", "well"},
                                         {"cursor_type", "eye"},
                                         {"on_mouse_text", "8304"},
                                         {"help_text", "8305"}}) +
                 Element("rect_zone",
                         {{"name", "iron_chest"},
                          {"rect", "700 520 830 615"},
                          {"cursor_type", "use"},
                          {"on_mouse_text", "8306"},
                          {"on_mouse_text_dir", "left"},
                          {"item_name_to_use", "key"},
                          {"use_sound", "key sounds/demo/courtyard/unlock 0"},
                          {"help_text", "8307"},
                          {"particle_system", "demo_glint"},
                          {"particle_system_pos", "765 560"},
                          {"render_queue", "20"}},
                         Element("help_texts", {},
                                 Element("entry", {{"item", "rope"}, {"help_text", "8308 0.5"}}, {}, 3), 2)) +
                 Element("rect_zone", {{"name", "basket"},
                                       {"rect", "20 540 150 640"},
                                       {"cursor_type", "magnifier"},
                                       {"on_mouse_text", "8330"},
                                       {"transfert_to", kBasketCloseUp},
                                       {"help_pos", "85 590"}})));
    // Being in the object list only draws a thing; these entries make the key and the shard items
    // that lie on the ground. Each name must equal a picture's stem in courtyard_background.xml.
    out.Write(court + "courtyard_on_ground_items.xml",
              Root("items", {},
                   Element("item", {{"name", "key"}}) + Element("item", {{"name", "amphora_shard_2"}})));
    // The three sounds show the three ways to play one: the wind loops, the bird returns after a
    // wait between min_wait and max_wait, and the bell plays on entering, after a delay. The
    // element names are only labels here; the path says which sound is meant.
    out.Write(
        court + "courtyard_sounds.xml",
        Root("sounds", {{"volume", "80"}},
             Element("wind", {{"path", "sounds/demo/courtyard/wind"}, {"looped", "1"}}) +
                 Element("bird",
                         {{"path", "sounds/demo/courtyard/bird"}, {"min_wait", "5"}, {"max_wait", "10"}}) +
                 Element("bell", {{"path", "sounds/demo/courtyard/bell"},
                                  {"play_on_start", "1"},
                                  {"delay_before_play_on_start", "1.5"}})));

    // The close-up is a level of its own in a folder under the courtyard's. It is written here
    // because the basket zone above leads to it, and the zone would point at nothing otherwise.
    WriteBasketCloseUp(out);

    out.Write(
        gate + "gatehouse.xml",
        WalkingLevel(gate, "gatehouse", 8301,
                     {{"track_1", "music/demo_stroll.ogg"}, {"min_wait_time", "3"}, {"max_wait_time", "8"}}));
    // The last two objects come from the puzzle code, as do the zones that PuzzleGatehouseZones
    // adds to the next file. Objects and zones must be added or removed together, or a puzzle
    // would be seen but not entered, or the other way round.
    out.Write(gate + "gatehouse_background.xml",
              ObjectList({{gateImages + "background.jpg", 0, 0, 0, {kStill}},
                          {gateImages + "brazier.png", 620, 380, 2},
                          {gateImages + "storeroom_door.png", 836, 290, 1},
                          {gateImages + "amphora_shard_1.png", 300, 560, 3},
                          {gateImages + "brazier_sparks.emt", 672, 360, 4},
                          PuzzleChestObject(),
                          PuzzleTableObject()}));
    // The zones form the way back to the courtyard, the way on to the storeroom and the brazier.
    // The storeroom's help_pos, 924 420, is close to the middle of its rectangle, 842 296 to 1006
    // 540. The zones sea_chest and round_table, which the demo hints name, are not among these
    // three, so check the hints when changing what PuzzleGatehouseZones returns.
    out.Write(gate + "gatehouse_zones.xml",
              Root("zones", {},
                   Element("rect_zone", {{"name", "to_courtyard"},
                                         {"rect", "380 560 660 660"},
                                         {"cursor_type", "move_down"},
                                         {"on_mouse_text", "8303"},
                                         {"transfert_to", court + "courtyard.xml"}}) +
                       Element("rect_zone", {{"name", "to_storeroom"},
                                             {"rect", "842 296 1006 540"},
                                             {"cursor_type", "move_right"},
                                             {"on_mouse_text", "8312"},
                                             {"transfert_to", store + "storeroom.xml"},
                                             {"mark_object_as_over", "storeroom_door"},
                                             {"help_pos", "924 420"}}) +
                       Element("object_zone", {{"name", "warm_brazier"},
                                               {"object", "brazier"},
                                               {"cursor_type", "magnifier"},
                                               {"on_mouse_text", "8309"},
                                               {"help_text", "8310 0.3"}}) +
                       PuzzleGatehouseZones()));
    // This is the other half of the pair of shards; shard 2 lies in the courtyard. Separate names
    // keep the two apart once both have been taken.
    out.Write(gate + "gatehouse_on_ground_items.xml",
              Root("items", {}, Element("item", {{"name", "amphora_shard_1"}})));
    // The wind is the courtyard's own sound file, used again under a volume of 60 instead of 80,
    // so replacing that file changes both levels.
    out.Write(gate + "gatehouse_sounds.xml",
              Root("sounds", {{"volume", "60"}},
                   Element("wind", {{"path", "sounds/demo/courtyard/wind"}, {"looped", "1"}}) +
                       Element("fire", {{"path", "sounds/demo/gatehouse/fire"}, {"looped", "1"}})));

    WriteStoreroom(out);

    // The demo's opening: the narrator, then the captain talks, then the island comes up.
    const std::string cut = kOpening;
    const std::string cutAnims = "data/animations/demo/opening/", cutImages = "images/demo/opening/";
    // The island is drawn in the object list but disabled by the root, and the third phrase
    // enables it with a speed of 2; without the first setting it would be in view from the start.
    // The phrases stand in the order 8320, 8322, 8321, 8323, 8324, so the text numbers say nothing
    // about the order. A talking_head names a jaw object from the list below.
    out.Write(
        DemoOpeningLevelPath(),
        Root("level",
             {{"level_type", "cut_scene"},
              {"background", cut + "opening_background.xml"},
              {"next_level", court + "courtyard.xml"},
              {"music", "music/main_theme.ogg"},
              {"show_skip_button", "1"},
              {"wait_before_black_lines", "0.5"},
              {"wait_before_phrases", "0.5"},
              {"objects_to_disable", "island"}},
             Element("phrases", {},
                     Element("phrase",
                             {{"text", "8320"}, {"icon", "compass"}, {"talking_head", "captain_jaw"}}, {}, 2) +
                         Element("phrase",
                                 {{"text", "8322"},
                                  {"talking_head", "captain_jaw"},
                                  {"talking_head_anim", cutAnims + "captain_jaw_talk.anm"}},
                                 {}, 2) +
                         Element("phrase", {{"text", "8321"}},
                                 Element("objects_to_enable", {},
                                         Element("island", {{"name", "island"}, {"speed", "2"}}, {}, 4), 3),
                                 2) +
                         Element("phrase",
                                 {{"text", "8323"},
                                  {"talking_head", "lookout_jaw"},
                                  {"talking_head_anim", cutAnims + "lookout_jaw_talk.anm"}},
                                 {}, 2) +
                         Element("phrase",
                                 {{"text", "8324"},
                                  {"camera_anim", cutAnims + "camera_to_island.anm"},
                                  {"talking_head", "captain_jaw"},
                                  {"talking_head_anim", cutAnims + "captain_jaw_talk.anm"}},
                                 {}, 2))));
    // Each jaw is a picture of its own on layer 4, over its head on layer 3, so it can move while
    // the head stands still. Both jaws sit 52 right of and 128 below their heads: 830 440 gives
    // 882 568, and 20 440 gives 72 568. Move a head and its jaw by the same amount.
    out.Write(cut + "opening_background.xml",
              ObjectList({{cutImages + "sea.jpg", 0, 0, 0, {kStill}},
                          {cutImages + "island.png", 560, 372, 1, {kStill}},
                          {cutImages + "ship.png",
                           120,
                           330,
                           2,
                           {{"animation", cutAnims + "ship_sail.anm"}, {"animation_looped", "0"}, kStill}},
                          {cutImages + "captain.png", 830, 440, 3, {kStill}},
                          {cutImages + "captain_jaw.png",
                           882,
                           568,
                           4,
                           {{"animation", cutAnims + "captain_jaw_rest.anm"}, kStill}},
                          {cutImages + "lookout.png", 20, 440, 3, {kStill}},
                          {cutImages + "lookout_jaw.png", 72, 568, 4, {kStill}}}));
}

// --- particles.

void WriteParticles(ContentWriter& out) {
    // The text opens with the format's name and number, then declares the textures with their
    // sizes. An emitter's texture line must name one of these four files, so a new picture has to
    // be declared here before it is used.
    std::string p = "kaldoran-particles 1\n"
                    "# The demo's particle effects: hint trails, found-object bursts and scene effects.\n"
                    "texture spark.png 32 32\n"
                    "texture glow.png 64 64\n"
                    "texture ring.png 64 64\n"
                    "texture comet.png 32 32\n"
                    "\n";
    // The lambda holds p by reference and appends to it, so the blocks stand in the file in the
    // order of the calls, and each call must come before the final Write. The lines are joined as
    // given, with no check of their words or numbers; a misspelt setting goes straight into the
    // file.
    auto emitter = [&](const std::string& name, const std::vector<std::string>& lines) {
        p += "emitter " + name + "\n";
        for (const std::string& line : lines)
            p += "  " + line + "\n";
        p += "end\n\n";
    };
    // The hint's comet: drawn over the picture, not added to it, so its white-hot head and the
    // violet body it cools to stand out on pale sand and sky as on a dark cave. The trail lays its
    // particles a pixel at a time, each pixel a step of the emitter's clock, so a life of some eight
    // seconds of that clock is a tail of some two hundred pixels, which fades within two or three
    // seconds once the comet has arrived.
    emitter("help_particles",
            {"texture comet.png", "blend normal", "duration 1", "rate 36", "max_particles 1200", "life 6 9",
             "speed 0 4", "spawn_radius 5", "size 34 10", "start_color 255 250 228 255",
             "end_color 196 40 200 0", "seed 11"});
    // With a rate of 0 the two particles of the burst are all there is. Each grows from 20 to 110
    // while its alpha runs to 0, which reads as a ring spreading out. It ends in the same violet
    // as the comet, 196 40 200, so change both together.
    emitter("help_particles_ring",
            {"texture ring.png", "blend normal", "duration 0.2", "rate 0", "burst 2", "life 3", "speed 0",
             "size 20 110", "start_color 255 240 255 255", "end_color 196 40 200 0", "seed 12"});
    // The burst of 30 gives the flash and the rate of 20 adds a few late sparks during the short
    // duration. As with the other emitters, the end colour has alpha 0, so particles fade out and
    // do not vanish at once.
    emitter("hint_recharged", {"texture spark.png", "blend additive", "duration 0.3", "rate 20", "burst 30",
                               "life 0.5 1", "speed 40 120", "gravity 40", "size 10 3",
                               "start_color 255 250 210 255", "end_color 255 170 40 0", "seed 13"});
    // All 24 sparks start together, as the rate is 0. The drag slows their quick start, which
    // keeps the burst near the object that was found, and a spin range on both sides of zero turns
    // some one way and some the other.
    emitter("ho_particles", {"texture spark.png", "blend additive", "duration 0.2", "rate 0", "burst 24",
                             "life 0.4 0.9", "speed 60 160", "drag 2", "size 14 4", "spin -180 180",
                             "start_color 255 244 200 255", "end_color 255 200 80 0", "seed 14"});
    // The casual helper's sparkle is the hint's own light, a burst that swirls out and fades over
    // a second or two (the emitter's clock runs some three times as fast as the game's).
    emitter("casual_mode_helper",
            {"texture comet.png", "blend normal", "duration 3", "rate 14", "burst 16", "life 3 5",
             "speed 6 20", "drag 0.3", "spawn_radius 30", "size 30 8", "start_color 255 250 228 255",
             "end_color 196 40 200 0", "seed 15"});
    // The prewarm lets the effect start as if it had already been running, so a scene does not
    // open with an empty patch that slowly fills. It is set for the three emitters that stand as
    // objects in scenes: these fireflies, the brazier's sparks and the menu's embers.
    emitter("demo_fireflies",
            {"texture glow.png", "blend additive", "duration 2", "rate 5", "life 3 5", "speed 5 20",
             "spawn_radius 70", "gravity -2", "size 10 6", "start_color 210 255 120 230",
             "end_color 160 255 90 0", "prewarm 4", "seed 16"});
    // The courtyard's iron_chest zone names this emitter as its particle_system and gives the
    // point 765 560, inside the chest's rectangle. The sparks have no speed set and grow from 4 to
    // 16 as they fade, so they twinkle over the lid area instead of flying off.
    emitter("demo_glint", {"texture spark.png", "blend additive", "duration 1.5", "rate 3", "life 0.5 0.9",
                           "spawn_radius 40", "size 4 16", "spin -120 120", "start_color 255 255 230 255",
                           "end_color 255 230 160 0", "seed 17"});
    // The name comes from the episodes' code as a shared constant, so this block and its users
    // cannot drift apart in spelling. It is a stronger form of demo_glint, with three times the
    // rate, 9 against 3, and larger sparks that live longer.
    emitter(episodes::kWokenPlaceGlint,
            {"texture spark.png", "blend additive", "duration 1.5", "rate 9", "life 0.8 1.4",
             "spawn_radius 32", "size 14 34", "spin -120 120", "start_color 255 252 225 255",
             "end_color 255 220 140 0", "seed 21"});
    // The angles 70 to 110 make a narrow fan about 90, and the negative gravity pulls the other
    // way from that of hint_recharged. The gatehouse's object list places the effect at 672 360,
    // just above the brazier's top edge at 380.
    emitter("brazier_sparks",
            {"texture spark.png", "blend additive", "duration 1", "rate 25", "life 0.6 1.4", "speed 30 70",
             "angle 70 110", "spawn_radius 18", "gravity -30", "size 7 2", "start_color 255 210 120 255",
             "end_color 255 80 20 0", "prewarm 2", "seed 18"});
    // The fan is wider than the brazier's, 60 to 120, and the spawn radius of 120 spreads the
    // embers over a broad strip around 640 600 in the main menu instead of a single source.
    emitter("menu_embers", {"texture spark.png", "blend additive", "duration 2", "rate 10", "life 2 4",
                            "speed 15 45", "angle 60 120", "spawn_radius 120", "size 6 2",
                            "start_color 255 200 110 220", "end_color 255 100 30 0", "prewarm 4", "seed 19"});
    // A symbol of episode 6's hiding place set in its place: a ring of blue-white sparks.
    emitter("hiden_place_activete",
            {"texture spark.png", "blend additive", "duration 0.3", "rate 0", "burst 40", "life 0.6 1.2",
             "speed 50 140", "drag 1.5", "spawn_radius 20", "size 12 3", "spin -180 180",
             "start_color 200 240 255 255", "end_color 90 170 255 0", "seed 20"});
    // All emitters go out as one file, since p has gathered every block by now. Each has a seed of
    // its own, 11 to 21; give a new one the next free number so that no two effects run alike.
    out.Write("particles/demo.ptc", p);
}

// --- hints: the demo's hints lie beside its levels, where the game never looks for hints: the
// hints of the current episode's file are the ones offered, and a level outside the episodes
// counts every episode file's, so the demo's could share none of them. Its tests put them in the
// first episode's file of a copy of the tree.

void WriteDemoHints(ContentWriter& out) {
    const std::string level = std::string(kCourtyard) + "courtyard.xml";
    const std::string gate = std::string(kGatehouse) + "gatehouse.xml";
    // The element says what the player is to do, and the attributes name the target: take needs an
    // object, move a zone, and use both an item and a zone. These names must match the level files
    // above. The use hint, for example, pairs key with iron_chest, the same pair as that zone's
    // item_name_to_use.
    out.Write(
        DemoHintsPath(),
        Root("hints", {},
             Element("take", {{"level_xml", level}, {"name", "demo_take_key"}, {"object_name", "key"}}) +
                 Element("take", {{"level_xml", kBasketCloseUp},
                                  {"name", "demo_take_coin"},
                                  {"object_name", "silver_coin"}}) +
                 Element("use", {{"level_xml", level},
                                 {"name", "demo_open_chest"},
                                 {"item_name", "key"},
                                 {"transfert_zone_name", "iron_chest"}}) +
                 Element("move", {{"level_xml", level},
                                  {"name", "demo_go_to_gatehouse"},
                                  {"transfert_zone_name", "to_gatehouse"}}) +
                 Element(
                     "take",
                     {{"level_xml", gate}, {"name", "demo_take_shard"}, {"object_name", "amphora_shard_1"}}) +
                 Element("move", {{"level_xml", gate},
                                  {"name", "demo_open_sea_chest"},
                                  {"transfert_zone_name", "sea_chest"}}) +
                 Element("move", {{"level_xml", gate},
                                  {"name", "demo_turn_round_table"},
                                  {"transfert_zone_name", "round_table"}}) +
                 Element("move", {{"level_xml", gate},
                                  {"name", "demo_go_to_storeroom"},
                                  {"transfert_zone_name", "to_storeroom"}})));
}

// An episode with content writes its own hint file; the others stay empty.
void WriteHints(ContentWriter& out, const EpisodeList& episodes) {
    WriteDemoHints(out);
    // A null result means the list has no episode of that number, and only then is an empty hints
    // file written, so a real one is never overwritten from here. With episodes 1 and 2 in the
    // list, this writes the files for 3 to 7. An eighth episode would need the bound raised.
    for (int episode = 1; episode <= 7; ++episode)
        if (episodes::FindEpisode(episodes, episode) == nullptr)
            out.Write("data/hints_ep" + std::to_string(episode) + ".xml", Root("hints", {}));
}

} // namespace

// The declared encoding is a promise about the bytes that follow: any letter beyond ASCII must be
// written in windows-1251, or a reader will show the wrong one. The level files here hold ASCII
// only, as they refer to texts by number. XML allows both kinds of quotes, and the text ends its
// own line.
std::string XmlDeclaration() {
    return "<?xml version=\"1.0\" encoding=\"windows-1251\" standalone='no'?>\n";
}

// The steps share nothing but the writer, and none reads back what another wrote; they are tied
// only by the paths and names inside the files. The episode list matters to the hints alone, where
// it decides which hint files are left for the episodes to write.
void WriteLevels(ContentWriter& out, const EpisodeList& episodes) {
    WriteShellLevels(out);
    WriteDemoLevels(out);
    WriteAnimations(out);
    WriteParticles(out);
    WriteHints(out, episodes);
}

// The list is built at the first call and lives as long as the program, so callers may keep the
// reference. It is kept by hand: the first four paths are written by WriteShellLevels, while the
// last belongs to episode 1, so its file must come from elsewhere in the tree's making.
const std::vector<std::string>& ShellLevelPaths() {
    static const std::vector<std::string> paths = {
        "data/levels/splash_screens/splash_screens.xml", "data/levels/main_menu/mainmenu.xml",
        "data/levels/load_screen/load_screen.xml", "data/levels/episode_load_screen/episode_load_screen.xml",
        "data/levels/ep_1/start_cut_scene/start_cut_scene.xml"};
    return paths;
}

// Only the two walking levels are listed. The storeroom and the opening are of other types and
// have functions of their own below, so code that goes through this list may expect zones,
// on-ground items and sounds beside each file.
const std::vector<std::string>& DemoLevelPaths() {
    static const std::vector<std::string> paths = {std::string(kCourtyard) + "courtyard.xml",
                                                   std::string(kGatehouse) + "gatehouse.xml"};
    return paths;
}

// WriteDemoLevels writes the opening to this very path, so the file and those who ask for it
// cannot disagree.
const std::string& DemoOpeningLevelPath() {
    static const std::string path = std::string(kOpening) + "opening.xml";
    return path;
}

// The file lies in the demo's own folder, not beside the data/hints_ep files that WriteHints
// makes, and it is used as the write path in WriteDemoHints.
const std::string& DemoHintsPath() {
    static const std::string path = "data/levels/demo/hints_demo.xml";
    return path;
}

// WriteStoreroom joins the same folder and file name by itself and does not call this function, so
// a change of the file name has to be made in both.
const std::string& DemoHOLevelPath() {
    static const std::string path = std::string(kStoreroom) + "storeroom.xml";
    return path;
}

// These are the files WriteAnimations puts directly under data/animations/; those in its main_menu
// and demo folders belong to single scenes and are left out. An animation added for the boards
// must be entered here as well as written there.
const std::vector<std::string>& BoardAnimationPaths() {
    static const std::vector<std::string> paths = {
        "data/animations/collect.anm",         "data/animations/hint.anm",
        "data/animations/wrong_use.anm",       "data/animations/bad_clicks.anm",
        "data/animations/task_added.anm",      "data/animations/task_complited.anm",
        "data/animations/level_pass_item.anm", "data/animations/level_pass_hint.anm"};
    return paths;
}

// Five of the emitters in demo.ptc are listed; those tied to the demo's scenes, the menu or the
// episodes are not. Each name must match its emitter call in WriteParticles letter for letter,
// since both are plain strings.
const std::vector<std::string>& ParticleEmitterNames() {
    static const std::vector<std::string> names = {"help_particles", "help_particles_ring", "hint_recharged",
                                                   "ho_particles", "casual_mode_helper"};
    return names;
}

} // namespace contentgen
