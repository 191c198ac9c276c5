/*
 * Checks the edge rules of rectangles and the packing of colours. Rectangles are position plus
 * size, and colours pack as alpha, red, green, blue from the top byte down. Most cases compare
 * whole values, so a wrong field shows at once.
 */
#include "framework/Color.h"
#include "framework/Rect.h"

#include <gtest/gtest.h>

using Ember::Color;
using Ember::Rect;

// Left and top edges count, right and bottom do not: x = 0 with width 10 covers 0 to 9. A zero or
// negative size contains nothing.
TEST(Rect, ContainsIsHalfOpen) {
    struct Case { Rect r; int x, y; bool in; } cases[] = {
        {{0, 0, 10, 10}, 0, 0, true},   {{0, 0, 10, 10}, 9, 9, true},  {{0, 0, 10, 10}, 10, 5, false},
        {{0, 0, 10, 10}, 5, 10, false}, {{0, 0, 10, 10}, -1, 0, false}, {{0, 0, -5, 10}, -2, 2, false},
        {{0, 0, -5, 10}, 0, 2, false},  {{3, 3, 0, 0}, 3, 3, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.r.Contains(c.x, c.y), c.in) << c.x << "," << c.y;
}

// Touching rectangles do not intersect, yet their cut keeps its place with zero width, as in {10,
// 0, 0, 5}. Rectangles fully apart give all zeros.
TEST(Rect, IntersectsAndIntersection) {
    struct Case { Rect a, b; bool hit; Rect cut; } cases[] = {
        {{0, 0, 10, 10}, {10, 0, 5, 5}, false, {10, 0, 0, 5}},
        {{0, 0, 10, 10}, {20, 20, 5, 5}, false, {0, 0, 0, 0}},
        {{0, 0, 10, 10}, {5, 5, 10, 10}, true, {5, 5, 5, 5}},
        {{0, 0, 10, 10}, {2, 2, 3, 3}, true, {2, 2, 3, 3}},
        {{0, 0, 10, 10}, {4, 4, 0, 3}, false, {4, 4, 0, 3}},
        {{-5, -5, 10, 10}, {0, 0, 10, 10}, true, {0, 0, 5, 5}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.a.Intersects(c.b), c.hit);
        EXPECT_EQ(c.b.Intersects(c.a), c.hit);
        EXPECT_EQ(c.a.Intersection(c.b), c.cut);
    }
    EXPECT_EQ(Rect{}, (Rect{0, 0, 0, 0}));
}

TEST(Color, PackingRules) {
    EXPECT_EQ(Color{}, Color::FromRGBA(0, 0, 0, 255));
    // A packed alpha of 0 is read as opaque; other alphas, such as 0x80, are kept.
    EXPECT_EQ(Color::FromPacked(0x00123456u), Color::FromRGBA(0x12, 0x34, 0x56, 255));
    EXPECT_EQ(Color::FromPacked(0x80123456u), Color::FromRGBA(0x12, 0x34, 0x56, 128));
    // The packed top byte is ignored here, and the alpha is the second argument.
    EXPECT_EQ(Color::FromPackedRGB(0xFF123456u, 7), Color::FromRGBA(0x12, 0x34, 0x56, 7));
    EXPECT_EQ(Color::FromRGBA(255, 128, 0, 255).ToPacked(), 0xFFFF8000u);
    EXPECT_EQ(Color::CopyOpaque(Color::FromRGBA(1, 2, 3, 4)), Color::FromRGB(1, 2, 3));
    EXPECT_TRUE(Color::FromRGB(1, 2, 3).NotEquals(Color::FromRGBA(1, 2, 3, 254)));
}

// Code builds both types with parentheses and with braces, with or without the alpha.
TEST(Color, ConstructionKeepsOpaqueDefaults) {
    EXPECT_EQ(Color(), (Color{0, 0, 0, 255}));
    EXPECT_EQ(Color(10, 20, 30), Color::FromRGB(10, 20, 30));
    EXPECT_EQ(Color(10, 20, 30, 40).ToPacked(), 0x280A141Eu);
    EXPECT_EQ(Rect(), (Rect{0, 0, 0, 0}));
    // Vertically the first spans -2 to 2, so the cut starts at 0 with height 2; x and width stay 1
    // and 3.
    EXPECT_EQ(Rect(1, -2, 3, 4).Intersection(Rect(0, 0, 10, 10)), (Rect{1, 0, 3, 2}));
}
