/*
 * Converts text to numbers, compares paths and steps values, points and angles. The parsers scan
 * by hand or with std::from_chars, so the process locale has no effect on them. The angle helpers
 * build on NormalizeAngle, which brings its input into 0 to 360. The stepping functions share one
 * pattern: they move by the step while it is shorter than the distance left, otherwise they land
 * exactly on the target and return true.
 */
#include "game/GameUtil.h"

#include <charconv>
#include <climits>
#include <cmath>

namespace Ember {

namespace {

bool IsCSpace(unsigned c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

template <class CharT> int ParseInt(std::basic_string_view<CharT> text) {
    size_t i = 0;
    while (i < text.size() && IsCSpace(static_cast<unsigned>(text[i])))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        // Capping at INT_MAX + 1 in each round keeps long digit strings from overflowing, and the
        // extra one lets "-2147483648" come out as INT_MIN; a positive value is cut to INT_MAX
        // below.
        if (value > static_cast<long long>(INT_MAX) + 1) value = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative) value = -value;
    if (value > INT_MAX) value = INT_MAX;
    return static_cast<int>(value);
}

} // namespace

int TextToInt(std::string_view text) {
    return ParseInt(text);
}
int TextToInt(std::u16string_view text) {
    return ParseInt(text);
}

double TextToDouble(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && IsCSpace(static_cast<unsigned char>(text[i])))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    const char* first = text.data() + i;
    const char* last = text.data() + text.size();
    auto format = std::chars_format::general;
    // std::from_chars does not take a "0x" prefix, so it is stripped here. A bare "0x" has no
    // digits to follow and is parsed as the decimal 0.
    if (last - first > 2 && first[0] == '0' && (first[1] == 'x' || first[1] == 'X')) {
        first += 2;
        format = std::chars_format::hex;
    }
    double value = 0.0;
    // One sign has been consumed already, and std::from_chars would accept a minus of its own, so
    // "--5" is turned away here and gives 0.
    if (first < last && (*first == '-' || *first == '+')) return 0.0;
    auto result = std::from_chars(first, last, value, format);
    if (result.ec == std::errc::result_out_of_range) {
        // Too large overflows to infinity; too small (a negative exponent) underflows to 0.
        std::string_view parsed(first, static_cast<size_t>(result.ptr - first));
        size_t exponent = parsed.find_first_of(format == std::chars_format::hex ? "pP" : "eE");
        bool tiny =
            exponent != std::string_view::npos && exponent + 1 < parsed.size() && parsed[exponent + 1] == '-';
        value = tiny ? 0.0 : HUGE_VAL;
    } else if (result.ec != std::errc()) {
        return 0.0;
    }
    return negative ? -value : value;
}

bool PathsEqual(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    auto fold = [](char c) {
        if (c >= 'A' && c <= 'Z') return static_cast<char>(c - 'A' + 'a');
        return c == '/' ? '\\' : c;
    };
    for (size_t i = 0; i < a.size(); ++i)
        if (fold(a[i]) != fold(b[i])) return false;
    return true;
}

float Clamp(float value, float min, float max) {
    // NaN fails both comparisons and comes back unchanged, which is why TruncateToPixel tests for
    // it before the cast to int.
    if (max < value) return max;
    if (value < min) return min;
    return value;
}

int TruncateToPixel(float value) {
    if (std::isnan(value)) return 0;
    return static_cast<int>(
        Clamp(value, -static_cast<float>(kMaxPixelCoordinate), static_cast<float>(kMaxPixelCoordinate)));
}

float Min(float a, float b) {
    return a < b ? a : b;
}
float Max(float a, float b) {
    return a > b ? a : b;
}

float NormalizeAngle(float angle) {
    if (!std::isfinite(angle)) return 0.0f;
    // Far-off values are brought near first so that the loops below stay short.
    if (angle < -3600.0f || angle > 3600.0f) angle = std::fmod(angle, 360.0f);
    // -90 becomes 270 and 370 becomes 10, but exactly 360 stays 360, so both ends of the range can
    // come back.
    while (angle < 0.0f)
        angle += 360.0f;
    while (angle > 360.0f)
        angle -= 360.0f;
    return angle;
}

float AngleDifference(float a, float b) {
    return NormalizeAngle(b - a);
}

float ComplementAngleDifference(float a, float b) {
    return 360.0f - AngleDifference(a, b);
}

float ShortestAngleDifference(float a, float b) {
    float c = AngleDifference(a, b);
    // From 350 to 10, c is 20 and d is 340, so the turn is +20; from 10 to 350 they swap and the
    // turn is -20. An exact half turn gives +180.
    float d = 360.0f - c;
    return d < c ? -d : c;
}

bool MoveTowards(float* value, float target, float step) {
    float distance = std::fabs(target - *value);
    if (step < distance) {
        *value += target > *value ? step : -step;
        return false;
    }
    *value = target;
    return true;
}

bool MovePointTowards(CVector2* point, float targetX, float targetY, float step) {
    CVector2 delta = CVector2(targetX, targetY) - *point;
    float distance = std::sqrt(delta.x * delta.x + delta.y * delta.y);
    if (step < distance) {
        CVector2 dir = delta.GetNormalized();
        point->x += dir.x * step;
        point->y += dir.y * step;
        return false;
    }
    *point = CVector2(targetX, targetY);
    return true;
}

bool RotateTowards(float* angle, float target, float step) {
    float d = ShortestAngleDifference(NormalizeAngle(*angle), NormalizeAngle(target));
    if (step < std::fabs(d)) {
        *angle += d > 0.0f ? step : -step;
        return false;
    }
    *angle = target;
    return true;
}

CVector2 GetToolbarSlotPosition(int slot, float yOffset) {
    return {static_cast<float>(slot) * 102.5f + 255.0f, yOffset + 726.0f};
}

bool IsPointInSector(float x, float y, float centreX, float centreY, float minAngle, float maxAngle,
                     float rotation) {
    CVector2 dir = CVector2(x - centreX, y - centreY).GetNormalized();
    // Rounding may leave a unit vector's component a hair past 1, for which acos gives NaN.
    // Negating x puts angle 0 at the left. acos covers just half the circle, so points below the
    // centre are mirrored: straight down gives 90, then 270.
    float cosine = Clamp(-dir.x, -1.0f, 1.0f);
    float angle = std::acos(cosine) * 180.0f / 3.1415927f;
    if (dir.y > 0.0f) angle = 360.0f - angle;
    angle = NormalizeAngle(angle + rotation);
    // Both ends count as inside. A range with minAngle above maxAngle holds nothing, so a sector
    // across the 0 line cannot be written as 350 to 10.
    return minAngle <= angle && angle <= maxAngle;
}

} // namespace Ember
