// Episode 1's ways out, as a player looking for them finds them: with the toolbar pinned, the
// pointer rests on the middle of every zone of a walking place that leads to another place; there
// the cursor is the way's own arrow and the picture shows something other than the bare backdrop
// (the way drawn where it leads). A screenshot of each is kept for a person to look at.
#include "kit/KImageDecoder.h"
#include "story/Episode1Levels.h"
#include "tests/scenes/Walkthrough.h"

#include <regex>

namespace episode1_exits_test {

using scenetest::Walkthrough;
using Game = scenetest::ScriptedGame;
namespace ep1 = Ember::ep1;

// A pixel of the screen counts as changed when its channels differ from the backdrop's by this
// much together (the backdrop is a JPEG).
constexpr int kChanged = 48;
// The share of a way's zone that must show more than the backdrop.
constexpr double kLeastDrawn = 0.25;
// Rows above and below the pointer that its cursor and mouse-over text may cover.
constexpr int kPointerRows = 28;
// Frames the pointer rests before the screenshot: the board picks the zone under it again every
// 0.3 s, and the mouse-over text fades in.
constexpr int kRestFrames = 60;

struct Way {
    std::string level;
    std::string zone;
};

std::map<std::string, std::string> AttributesOf(const std::string& element) {
    std::map<std::string, std::string> attributes;
    static const std::regex attribute(R"re(([A-Za-z_0-9]+)="([^"]*)")re");
    for (auto it = std::sregex_iterator(element.begin(), element.end(), attribute);
         it != std::sregex_iterator(); ++it)
        attributes[(*it)[1]] = (*it)[2];
    return attributes;
}

// The first element of that name in the file's text, its attributes.
std::map<std::string, std::string> FirstElement(const std::string& text, const std::string& name) {
    const std::regex element("<" + name + R"(\s[^>]*>)");
    std::smatch found;
    if (!std::regex_search(text, found, element)) return {};
    return AttributesOf(found.str());
}

class Episode1Exits : public scenetest::WalkthroughTest {
protected:
    Episode1Exits() : WalkthroughTest("kaldoran-exits-ep1") {}

    // The zones of the walking level that lead to other places: to a walking level, or pointing
    // the way with a move cursor.
    std::vector<Way> WaysOf(const std::string& level) {
        std::vector<Way> ways;
        const std::string zones =
            content->Read(FirstElement(content->Read(level), "level")["transfert_zones"]);
        static const std::regex element(R"(<rect_zone\s[^>]*>)");
        for (auto it = std::sregex_iterator(zones.begin(), zones.end(), element);
             it != std::sregex_iterator(); ++it) {
            auto attributes = AttributesOf(it->str());
            const std::string target = attributes["transfert_to"];
            if (target.empty()) continue;
            const bool walking = FirstElement(content->Read(target), "level")["level_type"] == "walking";
            if (walking || attributes["cursor_type"].rfind("move_", 0) == 0)
                ways.push_back({level, attributes["name"]});
        }
        return ways;
    }

    // The level's backdrop as its file holds it.
    KPicture BackdropOf(const std::string& level) {
        const std::string list = content->Read(FirstElement(content->Read(level), "level")["background"]);
        const std::string image = FirstElement(list, "Object")["image"];
        const std::string bytes = content->Read(image);
        KPicture picture;
        EXPECT_TRUE(
            kit::DecodeImage(image, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), picture))
            << image;
        return picture;
    }
};

// The pointer on the way's middle gives the way's cursor, and the screen there is not the bare
// backdrop.
void ExpectWayAt(Game& g, const Way& way, const KPicture& backdrop, std::vector<std::string>& failures) {
    Ember::CBaseBoard* board = scenetest::walk::BoardOf(g);
    Ember::CTransfertZone* zone = board != nullptr ? board->FindZone(way.zone) : nullptr;
    if (zone == nullptr) {
        failures.push_back(way.level + ": no zone " + way.zone);
        return;
    }
    const int kind = zone->GetCursorKind();
    if (kind < Ember::CTransfertZone::kCursorMoveUp || kind > Ember::CTransfertZone::kCursorMoveRightDown)
        failures.push_back(way.zone + ": its cursor " + std::to_string(kind) + " points no way");
    if (g.GetCursorKind() != kind)
        failures.push_back(way.zone + ": the cursor on its middle is " + std::to_string(g.GetCursorKind()) +
                           ", not its own " + std::to_string(kind));
    testsupport::ReadBack frame(*g.GetWindow());
    const Ember::Rect& r = zone->GetRect();
    // The rows of the pointer and its mouse-over text are left out: they change the screen there
    // whatever the picture shows.
    const int middle = r.y + r.height / 2;
    int changed = 0, counted = 0;
    for (int y = r.y; y < r.y + r.height; ++y)
        for (int x = r.x; x < r.x + r.width; ++x) {
            if (x < 0 || y < 0 || x >= backdrop.width || y >= backdrop.height ||
                std::abs(y - middle) < kPointerRows)
                continue;
            ++counted;
            const uint32_t p = frame.At(x, y),
                           q = backdrop.pixels[static_cast<size_t>(y) * backdrop.width + x];
            int d = 0;
            for (int shift : {0, 8, 16})
                d += std::abs(static_cast<int>((p >> shift) & 0xFF) - static_cast<int>((q >> shift) & 0xFF));
            changed += d > kChanged;
        }
    const double share = counted > 0 ? static_cast<double>(changed) / counted : 0.0;
    if (share < kLeastDrawn)
        failures.push_back(way.zone + " on " + way.level + ": only " + std::to_string(share) +
                           " of the zone shows more than the backdrop");
}

TEST_F(Episode1Exits, EveryWayShowsWhereItLeadsAndGivesItsCursorWithTheToolbarPinned) {
    const std::vector<std::string> places = {ep1::greeks_camp,    ep1::ship,
                                             ep1::troy_day,       ep1::building_yard,
                                             ep1::agamemnon_ship, ep1::agamemnon_ship_inside};
    std::vector<std::string> failures;
    Walkthrough walk;
    walk.NewPlayerAt("Wanderer", places.front());
    // The player pins the toolbar: it stays up over the bottom of every place.
    walk.Then({"pin-toolbar",
               [](Game& g) { return scenetest::walk::Settled(g); },
               {},
               [](Game& g) {
                   if (!g.GetCurrentUser()->IsToolbarLocked()) g.GetCurrentUser()->ToggleToolbarLock();
               }});
    size_t count = 0;
    for (const std::string& place : places) {
        if (place != places.front()) walk.ToMenu().ResumeAt(place);
        const KPicture backdrop = BackdropOf(place);
        const std::vector<Way> ways = WaysOf(place);
        EXPECT_FALSE(ways.empty()) << place;
        for (const Way& way : ways) {
            ++count;
            walk.Then({"point-at-" + way.zone,
                       [place](Game& g) {
                           auto* board = g.Board<Ember::CWalkBoard>();
                           return g.OnLevel(place.c_str()) && scenetest::walk::Settled(g) &&
                                  board != nullptr && board->GetHudOffset() == 0.0f;
                       },
                       {},
                       [way](Game& g) {
                           const Ember::CTransfertZone* zone =
                               scenetest::walk::BoardOf(g)->FindZone(way.zone);
                           if (zone == nullptr) return;
                           const Ember::Rect& r = zone->GetRect();
                           g.MoveTo(r.x + r.width / 2, r.y + r.height / 2);
                       }});
            const std::string file = place.substr(place.rfind('/') + 1);
            walk.Then({"way-" + file.substr(0, file.rfind('.')) + "-" + way.zone,
                       [](Game& g) { return g.FramesInStep() >= kRestFrames; },
                       {},
                       [way, backdrop, &failures](Game& g) { ExpectWayAt(g, way, backdrop, failures); }});
        }
    }
    walk.Finish({});
    Play(walk);
    EXPECT_GE(count, 10u);
    for (const std::string& failure : failures)
        ADD_FAILURE() << failure;
    std::printf("screenshots: %s\n", out.string().c_str());
}

} // namespace episode1_exits_test
