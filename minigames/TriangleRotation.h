#pragma once
// The rules of the triangles puzzle, without drawing: ten places in a triangle of four rows, each
// holding a numbered circle, and nine small triangles between them; turning a triangle moves the
// circles of its three places one step around it. Six places accept two circles each; the puzzle is
// solved in the first update that finds all six holding one they accept. Places keep their numbers
// when a circle is missing: its place stays empty, a triangle touching it does not turn, and it
// never counts.
#include <array>
#include <cstddef>

namespace Ember {

class TriangleRotation {
public:
    static constexpr int kPlaces = 10;
    static constexpr int kTriangles = 9;
    static constexpr int kCorrectToWin = 6;
    // Glows and highlights fade by this much per second.
    static constexpr float kFadeRate = 3.0f;

    struct Place {
        // The number of the circle standing here (1 to 10), 0 when empty.
        int circle = 0;
        float glow = 0.0f;
    };
    struct Triangle {
        // Places 1 to 10, in turning order: the circle of the first goes to the second, and so on.
        std::array<int, 3> places;
        // 1 for "arrow1", 2 for "arrow2".
        int arrow;
        float highlight = 0.0f;
    };

    // Circle N starts on place N when `present`[N − 1].
    explicit TriangleRotation(const std::array<bool, kPlaces>& present);

    // Turns triangle 1 to 9; false (and nothing moves) when one of its places is empty.
    bool Turn(int triangle);
    // Whether the place (1 to 10) accepts the circle (1 to 10).
    static bool Accepts(int place, int circle);

    // One update step of `seconds`: highlights follow the hovered triangle (0 for none) until the
    // puzzle is solved; each place's glow falls while its circle glides (`moving`[place − 1]) and
    // rises while it holds a circle it accepts. The number of such places.
    int Step(const std::array<bool, kPlaces>& moving, int hoveredTriangle, bool solved, float seconds);

    // Every circle on the place the solution gives it; only when every place holds a circle.
    bool LayOutSolution();

    const Place& GetPlace(int place) const { return mPlaces[static_cast<size_t>(place - 1)]; }
    const Triangle& GetTriangle(int triangle) const { return mTriangles[static_cast<size_t>(triangle - 1)]; }

private:
    std::array<Place, kPlaces> mPlaces;
    std::array<Triangle, kTriangles> mTriangles;
};

} // namespace Ember
