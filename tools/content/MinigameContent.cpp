#include "tools/content/MinigameContent.h"

#include "tools/content/EpisodeDescription.h"

#include <algorithm>

namespace contentgen {

namespace {

// The looks of a frame button. The game writes white labels over the plates, so every look keeps
// its bronze dark: the pointer lights the trim more than the face, and a press darkens the face.
struct Face {
    uint32_t top, bottom, trim;
    double trimWidth;
};
const Face kRest = {Rgb(84, 52, 22), Rgb(50, 28, 10), kGold, 1.5};
const Face kLit = {Rgb(98, 62, 26), Rgb(60, 36, 14), kGoldLight, 2};
const Face kPressed = {Rgb(44, 24, 8), Rgb(78, 48, 18), Rgb(128, 90, 36), 1.5};
const uint32_t kSlot = Argb(210, 8, 12, 24);
const char kHud[] = "images/interface/hud/";
const char kMainMenu[] = "data/levels/main_menu/mainmenu.xml";

// The skip button and its back share one size; the countdown bar fills 115 pixels at (8, 8).
constexpr int kSkipW = 131, kSkipH = 44;

// A bronze plate with gold trim; the label is drawn over it by the game.
Canvas Plate(int w, int h, const Face& face) {
    Canvas c(w, h, kClear);
    c.FillRoundRect(0, 0, w, h, 10, kInk);
    c.FillRoundRectGradient(1.5, 1.5, w - 3, h - 3, 9, face.top, face.bottom);
    c.StrokeRoundRect(1.5, 1.5, w - 3, h - 3, 9, face.trimWidth, face.trim);
    return c;
}

// Two chevrons pointing on at the right end: the way past the puzzle.
Canvas SkipButton(const Face& face) {
    Canvas c = Plate(kSkipW, kSkipH, face);
    for (double x : {kSkipW - 30.0, kSkipW - 20.0})
        c.FillPolygon({{x, 13}, {x + 8, 22}, {x, 31}, {x + 3, 22}}, kGoldLight);
    return c;
}

// The dark slot the countdown bar fills, with the chevrons dimmed.
Canvas SkipBack() {
    Canvas c(kSkipW, kSkipH, kClear);
    c.FillRoundRect(0, 0, kSkipW, kSkipH, 10, kInk);
    c.FillRoundRect(2, 2, kSkipW - 4, kSkipH - 4, 9, kSlot);
    c.StrokeRoundRect(2, 2, kSkipW - 4, kSkipH - 4, 9, 1.5, WithAlpha(kGold, 0.6));
    return c;
}

// A question mark in a ring at the left end: how the puzzle is played.
Canvas HowToPlay(const Face& face) {
    Canvas c = Plate(160, 44, face);
    c.StrokeCircle(20, 22, 11, 2, kGoldLight);
    c.DrawLine({16, 18}, {19, 14}, 2, kGoldLight);
    c.DrawLine({19, 14}, {24, 16}, 2, kGoldLight);
    c.DrawLine({24, 16}, {20, 22}, 2, kGoldLight);
    c.DrawLine({20, 22}, {20, 25}, 2, kGoldLight);
    c.FillCircle(20, 29, 1.6, kGoldLight);
    return c;
}

// A tab hanging from the top edge of the screen with a small house-like arrow back to the menu.
Canvas MenuTab(const Face& face) {
    const int w = 130, h = 44;
    Canvas c(w, h, kClear);
    c.FillRoundRect(0, -12, w, h + 12, 14, kInk);
    c.FillRoundRectGradient(2, -10, w - 4, h + 8, 12, face.top, face.bottom);
    c.StrokeRoundRect(2, -10, w - 4, h + 8, 12, 2, face.trim);
    c.FillPolygon({{14, 22}, {22, 14}, {30, 22}}, kGoldLight);
    c.FillRect(17, 22, 10, 8, kGoldLight);
    return c;
}

// The countdown bar, cut into its left cap, middle piece and right cap: a dark bronze core between
// two gold rails. The game writes the white skip label over the bar as it fills, so the rails keep
// to the rows above and below the label and the core under it stays dark. The middle piece is as
// narrow as an image can be drawn without a shift (two pixels), so that the bar grows with the
// countdown and reaches its full length only in the countdown's last pixel: wider pieces drew it at
// full length seconds before the skip button could be pressed, and a player's click on that full
// bar was lost.
void SkipBar(ContentWriter& out) {
    const int capW = 6, midW = 2, h = 28;
    const int topRail = 6, bottomRail = 5;
    // The pieces are cut from a pill; the middle one from its flat middle, between the caps' rounding.
    const int stretch = 4;
    Canvas whole(2 * capW + stretch, h, kClear);
    whole.FillRoundRectGradient(0, 0, whole.width(), h, 8, kGoldLight, Rgb(128, 90, 36));
    whole.FillRect(0, topRail, whole.width(), h - topRail - bottomRail, kClear);
    Canvas core(whole.width(), h, kClear);
    core.FillRoundRectGradient(0, 0, whole.width(), h, 8, Rgb(78, 48, 20), Rgb(54, 32, 12));
    for (int y = topRail; y < h - bottomRail; ++y)
        for (int x = 0; x < whole.width(); ++x)
            whole.set(x, y, core.at(x, y));
    whole.StrokeRoundRect(0, 0, whole.width(), h, 8, 1.5, kInk);
    auto cut = [&](int x, int w) {
        Canvas piece(w, h, kClear);
        for (int y = 0; y < h; ++y)
            for (int i = 0; i < w; ++i)
                piece.set(i, y, whole.at(x + i, y));
        return piece;
    };
    const std::string hud = kHud;
    out.WritePng(hud + "button_skip_left.png", cut(0, capW));
    out.WritePng(hud + "button_skip_center.png", cut(capW + (stretch - midW) / 2, midW));
    out.WritePng(hud + "button_skip_right.png", cut(capW + stretch, capW));
}

std::string FolderOf(const std::string& path) {
    return path.substr(0, path.find_last_of('/') + 1);
}

std::string TitleOf(const std::string& path) {
    const size_t slash = path.find_last_of('/') + 1;
    return path.substr(slash, path.find_last_of('.') - slash);
}

} // namespace

const std::vector<std::string>& PreloadedMinigameLists() {
    static const std::vector<std::string> lists = {
        "data/levels/ep_1/build_horse/build_horse.xml",
        "data/levels/ep_1/cards_minigame/cards_minigame.xml",
        "data/levels/ep_1/athena_roll_puzzle/athena_roll_puzzle.xml",
        "data/levels/ep_2/fishing_mini_game/fishing_mini_game_background.xml",
        "data/levels/ep_2/flute_mini_game/flute_mini_game_background.xml",
        "data/levels/ep_2/repair_bridge/repair_bridge_background.xml",
    };
    return lists;
}

std::string MinigameBackgroundPath(const std::string& levelPath) {
    const std::string folder = FolderOf(levelPath);
    for (const std::string& list : PreloadedMinigameLists())
        if (FolderOf(list) == folder) return list;
    return folder + TitleOf(levelPath) + "_background.xml";
}

namespace {

// A minigame's next level that an episode's description makes needs no stand-in.
bool AnEpisodeMakes(const std::string& path) {
    for (const episodes::Episode* episode : episodes::Episodes())
        for (const episodes::Level& level : episode->levels)
            if (level.path == path) return true;
    return false;
}

} // namespace

std::string MinigameNextLevelStandIn() {
    return Root("level", {{"level_type", "episode_starter"}, {"level", kMainMenu}});
}

void WriteMinigameLevel(ContentWriter& out, const MinigameLevel& level) {
    const std::string background = MinigameBackgroundPath(level.path);
    std::vector<Attr> attrs = {{"level_type", level.word}, {"background", background}};
    if (!level.nextLevel.empty()) attrs.push_back({"next_level", level.nextLevel});
    attrs.insert(attrs.end(), level.extra.begin(), level.extra.end());
    if (background == level.path) {
        // The object list is the level file itself: its objects stand beside the board's elements.
        const std::string list = ObjectList(level.objects);
        const size_t open = list.find("<objects>");
        const size_t close = list.rfind("</objects>");
        std::string objects;
        if (open != std::string::npos && close != std::string::npos)
            objects = list.substr(open + 10, close - open - 10);
        out.Write(level.path, Root("level", attrs, objects + level.children));
    } else {
        out.Write(level.path, Root("level", attrs, level.children));
        out.Write(background, ObjectList(level.objects));
    }
    if (level.nextLevel.empty() || AnEpisodeMakes(level.nextLevel)) return;
    const std::vector<std::string>& written = out.written();
    if (std::find(written.begin(), written.end(), level.nextLevel) == written.end())
        out.Write(level.nextLevel, MinigameNextLevelStandIn());
}

void WriteMinigameFrameImages(ContentWriter& out) {
    const std::string hud = kHud;
    out.WritePng(hud + "button_skip.png", SkipButton(kRest));
    out.WritePng(hud + "button_skip_over.png", SkipButton(kLit));
    out.WritePng(hud + "button_skip_down.png", SkipButton(kPressed));
    out.WritePng(hud + "button_skip_back.png", SkipBack());
    SkipBar(out);
    out.WritePng(hud + "button_how_play.png", HowToPlay(kRest));
    out.WritePng(hud + "button_how_play_over.png", HowToPlay(kLit));
    out.WritePng(hud + "button_to_menu_minigame.png", MenuTab(kRest));
    out.WritePng(hud + "button_to_menu_minigame_over.png", MenuTab(kLit));
}

const std::vector<std::string>& MinigameFrameImagePaths() {
    static const std::vector<std::string> paths = [] {
        std::vector<std::string> p;
        for (const char* name : {"button_skip", "button_skip_over", "button_skip_down", "button_skip_back",
                                 "button_skip_left", "button_skip_right", "button_skip_center",
                                 "button_how_play", "button_how_play_over", "button_to_menu_minigame",
                                 "button_to_menu_minigame_over"})
            p.push_back(kHud + std::string(name));
        return p;
    }();
    return paths;
}

const std::vector<MinigameText>& MinigameHelpTexts() {
    static const std::vector<MinigameText> texts = {
        {501,
         "Click the middle of a torn piece to turn it. Drag a piece by its edge to move it, or click its "
         "edge to pick it up and click again to put it down. Lay every piece upright on its place until "
         "the roll is whole again."},
        {510, "Click a part of the horse to pick it up, then click on its outline to set it there; put down "
              "anywhere else, it goes back. Fill every outline to build the horse stage by stage."},
        {1000, "Click a plank to pick it up, then click on the bridge where it fills a gap to lay it there. "
               "Fill every gap of each section of the bridge."},
        {1200,
         "Watch and listen while the flute plays a tune, then click its four holes in the same order to "
         "play it back. A wrong note starts the tune again."},
        {1600, "Drag each ring of the door round until its red arrow points up at the gold notch: there it "
               "clicks into place and the lamp over it lights. Light all three lamps."},
        {2150, "Click a mirror to turn it: its arrow points to the mirror it sends the light to. Lead the "
               "beam from mirror 1 through all eight mirrors to light the star."},
        {2200,
         "Click on the doors every symbol shown in the top row, in any order. Four rows open the doors."},
        {2400, "Drag a stone towards a free place beside it to move it there; the niches let stones pass "
               "each other. Set stones 2 to 12 clockwise with the bottom place free."},
        {2870,
         "Click a thing at the bottom of the screen to pick it up, then click the place in the room that "
         "lacks it. Read what each place shows and work out what belongs there."},
        {2900, "Click a plank to pick it up: it hangs from the point where you picked it up. Click again to "
               "set it down by that point. The seven planks fill the dark holes of the hull in one way only: "
               "find it and fill every hole."},
        {3000,
         "Hold a piece and move it onto its neighbour to swap them, until the picture on the door is whole."},
        {3250, "Click two pieces to swap them. Drag a piece or a disc round until its red arrow points up: "
               "on its own place it clicks in."},
        {3400,
         "The picture at the bottom shows the animal wanted now: click that animal in the scene, then the "
         "next one."},
        {3650, "Drag the knots until no two ropes cross: a rope that crosses another glows red, a free one "
               "green."},
        {1210, "Click when the float dips to hook the fish. Then hold the button to reel it in and let go "
               "whenever the strain gauge on the left rises high, or the line snaps."},
        {4150,
         "Click a pipe to pick it up, then click a place of its shape outlined in gold to lay it there, "
         "joining the furnace, the vat, the coil and the still. It stays only where one of its ends "
         "meets an open gold flange or pipe end."},
        {4450, "Click a small triangle to turn its three circles one place round it. Six places are marked "
               "with two numbers: bring one of those two circles to each marked place and it glows. Make "
               "all six glow at once."},
        {4300, "Click a top card, then another top card with the same picture, and both leave. Clear every "
               "pile: the small pictures above the top cards show the cards below, so choose each pair "
               "with care."},
        {5100, "The plate under the keyhole shows the teeth of the key that opens the lock. Click the key "
               "whose teeth match to take it, then click the keyhole to try it; a right click puts it back."},
        {1490, "Under each key lies a piece of the sky at some hour. Press the keys in the order of the "
               "sky's course on the tablet, from dawn to night; a wrong key drops every plate."},
        {5010,
         "Hold the mouse button down to draw the bow while the sight wanders, and let go to shoot when it "
         "is on the beehive. Three hits bring the hive down."},
    };
    return texts;
}

} // namespace contentgen
