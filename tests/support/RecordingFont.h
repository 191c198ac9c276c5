#pragma once
// A font for tests of text layout: every unit is 10 pixels wide, the ascent 15, the height 20
// (so lines are 20 apart by default), and every string it is asked to draw is recorded with its
// position and the colour it was drawn in.
#include "framework/Color.h"
#include "framework/Rect.h"
#include "media/Font.h"

#include <string>
#include <vector>

namespace testsupport {

struct DrawnText {
    float x = 0.0f;
    float y = 0.0f;
    std::u16string text;
    Ember::Color color;
};

class RecordingFont : public Ember::Font {
public:
    static constexpr int kUnitWidth = 10;

    RecordingFont(int ascent = 15, int height = 20, int ascentPadding = 0) {
        mAscent = ascent;
        mHeight = height;
        mAscentPadding = ascentPadding;
    }
    int StringWidth(const std::u16string& text) override {
        return kUnitWidth * static_cast<int>(text.size());
    }
    void DrawStringFloat(Ember::Graphics& g, float x, float y, const std::u16string& text,
                         const Ember::Color& color, const Ember::Rect& clip) override {
        drawn.push_back(DrawnText{x, y, text, color});
    }
    Ember::Font* Duplicate() override { return new RecordingFont(*this); }

    // The texts drawn, in order.
    std::vector<std::u16string> Texts() const {
        std::vector<std::u16string> texts;
        for (const DrawnText& d : drawn)
            texts.push_back(d.text);
        return texts;
    }

    std::vector<DrawnText> drawn;
};

} // namespace testsupport
