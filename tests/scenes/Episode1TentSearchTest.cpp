// Episode 1's first search of Kaldoran's tent, played with the mouse moved a step at a time as a
// hand moves it: the things the list asks to be made (the whole sun, the target hit) are out of
// the scene until a piece is put on them, so no click on an edge peeking from under the sun or
// the target finds them; a piece carried to the middle of its thing and dropped there makes it
// and is gone from the scene; the hint pressed with a piece in hand leaves it in hand and shows
// where a piece goes. A screenshot of every step is kept for a person to look at.
#include "tests/scenes/Walkthrough.h"

namespace episode1_tent_search_test {

using scenetest::Walkthrough;
using Game = scenetest::ScriptedGame;

const std::string kTent = "data/levels/ep_1/kaldoras_tent/kaldoras_tent.xml";
// Frames a step of the hand takes, and the steps from where a piece is taken to where it goes.
constexpr int kFramesPerMove = 3;
constexpr int kMoves = 12;

class Episode1TentSearch : public scenetest::WalkthroughTest {
protected:
    Episode1TentSearch() : WalkthroughTest("kaldoran-tent-search-ep1") {}
};

Ember::CHOBoard* Scene(Game& g) {
    return g.Board<Ember::CHOBoard>();
}

bool Shown(Game& g, const std::string& name) {
    const Ember::CDrawableObject* object = Scene(g) != nullptr ? Scene(g)->FindObject(name) : nullptr;
    return object != nullptr && object->IsVisible();
}

std::string Held(Game& g) {
    const Ember::CDrawableObject* held = Scene(g) != nullptr ? Scene(g)->GetDraggedObject() : nullptr;
    return held != nullptr ? held->GetName() : std::string();
}

bool LineDone(Game& g, const std::string& part) {
    if (Scene(g) == nullptr) return false;
    for (const Ember::WantedObject& line : Scene(g)->GetWantedObjects())
        if (line.neededParts.count(part) != 0) return line.completed;
    return false;
}

// The middle of the named object on the screen.
scenetest::ScreenPoint Middle(Game& g, const std::string& name) {
    const Ember::CDrawableObject* object = Scene(g)->FindObject(name);
    const Ember::CVector2 at = object->GetPosition();
    return {static_cast<int>(at.x), static_cast<int>(at.y)};
}

// The piece taken by a click on it, carried a step at a time to `to` (a point the test gives
// once the piece is in hand) and, after a rest, dropped there by a click.
void CarryAndDrop(Walkthrough& walk, const std::string& piece,
                  std::function<scenetest::ScreenPoint(Game&)> to, const std::string& tag,
                  std::vector<std::string>& failures) {
    auto from = std::make_shared<scenetest::ScreenPoint>();
    walk.Then({"take-" + tag,
               [](Game& g) { return scenetest::walk::Settled(g) && g.FramesInStep() >= 30; },
               {},
               [piece, from](Game& g) {
                   const auto [x, y] = scenetest::SolidPoint(*Scene(g)->FindObject(piece));
                   *from = {x, y};
                   g.Click(from->x, from->y);
               }});
    for (int i = 1; i <= kMoves; ++i)
        walk.Then({"carry-" + tag + "-" + std::to_string(i),
                   [](Game& g) { return g.FramesInStep() >= kFramesPerMove; },
                   {},
                   [i, from, to](Game& g) {
                       const scenetest::ScreenPoint end = to(g);
                       g.MoveTo(from->x + (end.x - from->x) * i / kMoves,
                                from->y + (end.y - from->y) * i / kMoves);
                   }});
    walk.Then({"drop-" + tag,
               [](Game& g) { return g.FramesInStep() >= 20; },
               {},
               [piece, to, tag, &failures](Game& g) {
                   if (Held(g) != piece)
                       failures.push_back(tag + ": " + piece + " is not in hand before the drop");
                   const scenetest::ScreenPoint end = to(g);
                   g.Click(end.x, end.y);
               }});
}

// After the piece was dropped on the thing: the piece is gone from the scene, what they make
// shows in the thing's place, and a click finds it.
void ExpectMade(Walkthrough& walk, const std::string& piece, const std::string& thing,
                const std::string& made, std::vector<std::string>& failures) {
    walk.Then({made + "-shown",
               [](Game& g) { return g.FramesInStep() >= 60; },
               {},
               [piece, thing, made, &failures](Game& g) {
                   if (!Held(g).empty() || Shown(g, piece))
                       failures.push_back(piece + " is still drawn after it was put on " + thing);
                   if (!Shown(g, made) || Shown(g, thing))
                       failures.push_back(piece + " put on the middle of " + thing + " made no " + made);
                   const scenetest::ScreenPoint at = Middle(g, made);
                   g.Click(at.x, at.y);
               }});
}

TEST_F(Episode1TentSearch, PiecesCarriedToTheMiddleOfTheirThingsMakeThemAndAreGone) {
    std::vector<std::string> failures;
    auto fail = [&failures](bool ok, const std::string& what) {
        if (!ok) failures.push_back(what);
    };
    Walkthrough walk;
    walk.NewPlayerAt("Wanderer", kTent);
    walk.Then(
        {"start",
         [](Game& g) { return Scene(g) != nullptr && scenetest::walk::Settled(g) && g.FramesInStep() >= 60; },
         {},
         [fail](Game& g) {
             fail(!Shown(g, "sun_completed"), "the whole sun is in the scene before the ray is put on it");
             fail(!Shown(g, "target_completed"), "the hit target is in the scene before the arrow is in it");
             fail(Shown(g, "sun") && Shown(g, "sun_part") && Shown(g, "target") && Shown(g, "arrows"),
                  "the things to put together are not all in sight");
             // Where an edge of the whole sun peeked from under the sun: nothing to find there.
             g.Click(455, 190);
         }});
    walk.Then({"edge-clicked",
               [](Game& g) { return g.FramesInStep() >= 120; },
               {},
               [fail](Game& g) {
                   fail(!LineDone(g, "sun_completed"), "a click beside the sun made the whole sun");
               }});

    // The hint pressed with the ray in hand: the ray stays in hand and a trail shows a place.
    CarryAndDrop(
        walk, "sun_part",
        [](Game& g) {
            const Ember::WidgetContainer* button = Scene(g)->GetHintButton();
            return scenetest::ScreenPoint{button->X() + button->Width() / 2,
                                          button->Y() + button->Height() / 2};
        },
        "hint", failures);
    // The trails are looked at as soon as the press is through: the hint may point at the thing
    // nearest the button (the sandal), whose trails arrive some 25 updates after the press, so a
    // fixed wait would pass or fail by which thing the hint chose and by the updates a frame took.
    walk.Then({"hint-trail",
               [](Game& g) { return !Scene(g)->GetHintFlights().empty() || g.FramesInStep() >= 20; },
               {},
               [fail](Game& g) {
                   fail(Held(g) == "sun_part", "the hint took the ray out of the hand");
                   fail(!Scene(g)->GetHintFlights().empty(),
                        "the hint pressed with the ray in hand shows nothing");
               }});
    walk.Then({"hint-shown", [](Game& g) { return g.FramesInStep() >= 150; }, {}, {}});

    // The ray, still in hand, carried from the hint button to the sun's middle.
    for (int i = 1; i <= kMoves; ++i)
        walk.Then({"carry-ray-" + std::to_string(i),
                   [](Game& g) { return g.FramesInStep() >= kFramesPerMove; },
                   {},
                   [i](Game& g) {
                       const Ember::WidgetContainer* button = Scene(g)->GetHintButton();
                       const int fromX = button->X() + button->Width() / 2,
                                 fromY = button->Y() + button->Height() / 2;
                       const scenetest::ScreenPoint end = Middle(g, "sun");
                       g.MoveTo(fromX + (end.x - fromX) * i / kMoves, fromY + (end.y - fromY) * i / kMoves);
                   }});
    walk.Then({"drop-ray",
               [](Game& g) { return g.FramesInStep() >= 20; },
               {},
               [fail](Game& g) {
                   fail(Held(g) == "sun_part", "the ray is not in hand over the sun");
                   const scenetest::ScreenPoint end = Middle(g, "sun");
                   g.Click(end.x, end.y);
               }});
    ExpectMade(walk, "sun_part", "sun", "sun_completed", failures);

    CarryAndDrop(
        walk, "arrows", [](Game& g) { return Middle(g, "target"); }, "arrow", failures);
    ExpectMade(walk, "arrows", "target", "target_completed", failures);
    walk.Then({"lines-struck",
               [](Game& g) { return g.FramesInStep() >= 200; },
               {},
               [fail](Game& g) {
                   fail(LineDone(g, "sun_completed"), "the whole sun was not found");
                   fail(LineDone(g, "target_completed"), "the hit target was not found");
               }});
    walk.Finish({});
    Play(walk);
    for (const std::string& failure : failures)
        ADD_FAILURE() << failure;
    std::printf("screenshots: %s\n", out.string().c_str());
}

} // namespace episode1_tent_search_test
