#pragma once
// The framework's list of text lines: one coloured line per item, a hilited line under the
// mouse, one selected line, optional sorting and vertical scrolling by a scroll bar. Lists can be
// chained into parallel columns that share hilite, selection, removal and ordering; the column
// whose text is given drives the others, which get "-".
#include "framework/GraphicsFont.h"
#include "framework/ListListener.h"
#include "framework/ScrollListener.h"
#include "framework/Widget.h"

#include <string>
#include <vector>

namespace Ember {

class ScrollbarWidget;

class ListWidget : public Widget, public ScrollListener {
public:
    // Colour indices.
    static constexpr int kColorBackground = 0;
    static constexpr int kColorOutline = 1;
    static constexpr int kColorText = 2;
    static constexpr int kColorHilite = 3;
    static constexpr int kColorSelect = 4;
    static constexpr int kColorSelectText = 5;

    ListWidget(int id, GraphicsFont* font, ListListener* listener);

    void RemovedFromManager(WidgetManager* manager) override;
    void Draw(Graphics& g) override;
    void OrderInManagerChanged() override;
    void SetColor(int index, const Color& color) override;
    void Resize(int x, int y, int width, int height) override;
    void MouseLeave() override;
    void MouseMove(int x, int y) override;
    void MouseDownWithButton(int x, int y, int button, int clickCount) override;
    void MouseWheel(int notches) override;

    virtual int GetLineHeight();
    virtual std::u16string GetSortKey(int index);
    virtual void SortLines(bool ascending);
    // An empty string for an index outside the lines.
    virtual std::u16string GetLine(int index);
    virtual int AddLine(const std::u16string& text, bool sorted);
    virtual void SetLine(int index, const std::u16string& text);
    virtual int GetLineCount();
    virtual int FindLine(const std::u16string& text);
    virtual void SetLineColorByText(const std::u16string& text, const Color& color);
    virtual void SetLineColor(int index, const Color& color);
    virtual void RemoveLine(int index);
    virtual void RemoveAll();
    virtual int GetOptimalWidth();
    virtual int GetOptimalHeight();
    virtual void SetSelect(int index);

    void ScrollPositionChanged(int id, double value) override;

    int GetId() const { return mId; }
    int GetHilite() const { return mHiliteIdx; }
    int GetSelected() const { return mSelectIdx; }
    double GetPosition() const { return mPosition; }
    double GetPageSize() const { return mPageSize; }
    const Color& GetLineColor(int index) const { return mLineColors[static_cast<size_t>(index)]; }

    ScrollbarWidget* mScrollbar = nullptr;
    int mJustify = 0;
    ListWidget* mPrev = nullptr;
    ListWidget* mNext = nullptr;
    bool mSortFromChild = false;
    bool mDrawOutline = true;
    int mMaxNumericPlaces = 0;
    int mItemHeight;
    bool mDrawSelectWhenHilited = false;
    bool mDoFingerWhenHilited = true;
    float mAlphaMultiplier = 1.0f;

protected:
    ListWidget* ChainHead();
    // The item height, or the line height when it is -1; never below 0.
    int RowHeight();
    Color AlphaColor(const Color& color) const;
    // The text colour of a line: the hilite's, the selection's (with six colours) or its own.
    Color LineTextColor(int index);
    // Where a line of that width starts for the justification.
    int LineTextX(int textWidth) const;
    // Sets every column's hilite, telling each listener of the change.
    void SetHiliteInChain(int line);

    int mId;
    GraphicsFont* mFont;
    std::vector<std::u16string> mLines;
    std::vector<Color> mLineColors;
    double mPosition = 0;
    double mPageSize = 0;
    int mHiliteIdx = -1;
    int mSelectIdx = -1;
    ListListener* mListener;
};

} // namespace Ember
