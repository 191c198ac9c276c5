/*
 * Keeps text lines and their colours in two parallel vectors and draws the rows in view. Adding,
 * removing, sorting, colouring, selecting and hiliting run through ForEachColumn from ChainHead,
 * so linked columns stay in step by index; SetLine touches its own column only. Draw turns a line
 * index into a y from RowHeight and mPosition, and MouseMove reverses that sum to find the line
 * under the mouse. The hilite it stores is what a later click reports. The line count goes out to
 * the scroll bar, and positions come back through ScrollPositionChanged.
 */
#include "framework/ListWidget.h"

#include "framework/Graphics.h"
#include "framework/GraphicsStateGuard.h"
#include "framework/ScrollbarWidget.h"
#include "framework/WidgetManager.h"

#include <algorithm>
#include <numeric>

namespace Ember {

namespace {
// The rows follow the kColor indices of the header, from kColorBackground to kColorSelectText, so
// the two orders must change together.
const int kListColors[6][3] = {{255, 255, 255}, {255, 255, 255}, {0, 0, 0},
                               {0, 192, 0},     {0, 0, 128},     {255, 255, 255}};
} // namespace

// mItemHeight is declared before mFont and so initialised first; it has to read the parameter, not
// the member.
ListWidget::ListWidget(int id, GraphicsFont* font, ListListener* listener)
    : mItemHeight(font != nullptr ? font->GetHeight() : -1), mId(id), mFont(font), mListener(listener) {
    SetColorsRGB(kListColors, 6);
}

// In a ring the walk stops at the column whose mPrev is this one, so the head depends on the
// caller, but ForEachColumn still gets round the whole ring.
ListWidget* ListWidget::ChainHead() {
    ListWidget* head = this;
    // A chain is a handful of columns; the bound keeps a mislinked ring from looping for ever.
    for (int guard = 0; head->mPrev != nullptr && head->mPrev != this && guard < 1000; ++guard)
        head = head->mPrev;
    return head;
}

template <class Visit> static void ForEachColumn(ListWidget* head, Visit visit) {
    int guard = 0;
    for (ListWidget* list = head; list != nullptr && guard < 1000; list = list->mNext, ++guard) {
        visit(list);
        // Tested after the visit, so a ring is covered once and a column linked to itself is still
        // visited. mNext is read after the visit too, so a visitor must leave the links alone.
        if (list->mNext == head) break;
    }
}

int ListWidget::GetLineHeight() {
    return mFont != nullptr ? mFont->GetHeight() : 0;
}

int ListWidget::RowHeight() {
    // The result can be 0, so callers that divide by it check first.
    return std::max(0, mItemHeight != -1 ? mItemHeight : GetLineHeight());
}

Color ListWidget::AlphaColor(const Color& color) const {
    Color c = color;
    // The cast cuts the fraction off: alpha 255 at a multiplier of 0.5 gives 127.
    c.alpha = static_cast<int>(c.alpha * mAlphaMultiplier);
    return c;
}

std::u16string ListWidget::GetLine(int index) {
    if (index < 0 || index >= static_cast<int>(mLines.size())) return std::u16string();
    return mLines[static_cast<size_t>(index)];
}

void ListWidget::SetLine(int index, const std::u16string& text) {
    if (index < 0 || index >= static_cast<int>(mLines.size())) return;
    mLines[static_cast<size_t>(index)] = text;
    MarkDirty();
}

int ListWidget::GetLineCount() {
    return static_cast<int>(mLines.size());
}

int ListWidget::FindLine(const std::u16string& text) {
    auto it = std::find(mLines.begin(), mLines.end(), text);
    return it == mLines.end() ? -1 : static_cast<int>(it - mLines.begin());
}

// Inserts at one index in each column and returns that index. With sorted set, the text goes after
// lines equal to it, since only a strictly greater line stops the scan: adding b to a, b, c gives
// index 2.
int ListWidget::AddLine(const std::u16string& text, bool sorted) {
    int index = static_cast<int>(mLines.size());
    if (sorted) {
        // A linear scan, not a binary search: the lines need not be in order (a descending sort,
        // lines added unsorted), and the insertion point is the first greater line wherever it is.
        auto it = std::find_if(mLines.begin(), mLines.end(),
                               [&](const std::u16string& line) { return text < line; });
        if (it != mLines.end()) index = static_cast<int>(it - mLines.begin());
    }
    const Color color = GetColor(kColorText);
    ForEachColumn(ChainHead(), [&](ListWidget* list) {
        // A column with fewer lines than this one takes the new line at its end instead of past
        // it.
        const size_t at = std::min(static_cast<size_t>(index), list->mLines.size());
        list->mLines.insert(list->mLines.begin() + static_cast<std::ptrdiff_t>(at),
                            list == this ? text : u"-");
        const size_t colorAt = std::min(at, list->mLineColors.size());
        list->mLineColors.insert(list->mLineColors.begin() + static_cast<std::ptrdiff_t>(colorAt), color);
        list->MarkDirty();
    });
    // Only the scroll bar of the column called on learns the new count.
    if (mScrollbar != nullptr) mScrollbar->SetMaxValue(static_cast<double>(mLines.size()));
    return index;
}

void ListWidget::RemoveLine(int index) {
    // -1 is FindLine's answer for no match, so its result can be passed straight in.
    if (index != -1) {
        ForEachColumn(ChainHead(), [&](ListWidget* list) {
            if (index >= 0 && index < static_cast<int>(list->mLines.size()))
                list->mLines.erase(list->mLines.begin() + index);
            if (index >= 0 && index < static_cast<int>(list->mLineColors.size()))
                list->mLineColors.erase(list->mLineColors.begin() + index);
            // Kept past the end, a selection or hilite would later index a line that is gone.
            const int count = static_cast<int>(list->mLines.size());
            if (list->mHiliteIdx >= count) list->mHiliteIdx = -1;
            if (list->mSelectIdx >= count) list->mSelectIdx = -1;
            list->MarkDirty();
        });
    }
    if (mScrollbar != nullptr) mScrollbar->SetMaxValue(static_cast<double>(mLines.size()));
}

void ListWidget::RemoveAll() {
    ForEachColumn(ChainHead(), [](ListWidget* list) {
        list->mLines.clear();
        list->mLineColors.clear();
        list->mHiliteIdx = -1;
        list->mSelectIdx = -1;
        list->MarkDirty();
    });
    if (mScrollbar != nullptr) mScrollbar->SetMaxValue(0);
}

void ListWidget::SetLineColor(int index, const Color& color) {
    if (index < 0 || index >= static_cast<int>(mLines.size())) return;
    ForEachColumn(ChainHead(), [&](ListWidget* list) {
        if (index < static_cast<int>(list->mLineColors.size()))
            list->mLineColors[static_cast<size_t>(index)] = color;
        list->MarkDirty();
    });
}

void ListWidget::SetLineColorByText(const std::u16string& text, const Color& color) {
    const int index = FindLine(text);
    if (index != -1) SetLineColor(index, color);
}

// The index is not checked: it is only compared with row numbers when drawing, so -1 or one past
// the end simply shows no selection.
void ListWidget::SetSelect(int index) {
    ForEachColumn(ChainHead(), [&](ListWidget* list) {
        list->mSelectIdx = index;
        list->MarkDirty();
    });
}

// Pads with zeros on the left so that numbers compare correctly as text: with mMaxNumericPlaces at
// 3, 7 becomes 007 and sorts before 012. The keys of the columns after this one are joined on,
// behind this key or, with mSortFromChild, ahead of it; the recursion ends where mNext is null.
std::u16string ListWidget::GetSortKey(int index) {
    std::u16string key = GetLine(index);
    if (static_cast<int>(key.size()) < mMaxNumericPlaces)
        key.insert(0, static_cast<size_t>(mMaxNumericPlaces) - key.size(), u'0');
    if (mNext == nullptr) return key;
    return mSortFromChild ? mNext->GetSortKey(index) + key : key + mNext->GetSortKey(index);
}

void ListWidget::SortLines(bool ascending) {
    const int count = static_cast<int>(mLines.size());
    std::vector<std::u16string> keys;
    // Keys are built once per line, before any column is reordered, because GetSortKey reads the
    // lines by their current index.
    keys.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        keys.push_back(GetSortKey(i));
    std::vector<int> order(static_cast<size_t>(count));
    std::iota(order.begin(), order.end(), 0);
    // A bubble sort of indices, not of lines. Only strictly misplaced neighbours swap, so equal
    // keys keep their order in both directions. Keys c, a, b sorted ascending turn order 0, 1, 2
    // into 1, 2, 0.
    for (int pass = count - 1; pass >= 1; --pass) {
        for (int i = 0; i < pass; ++i) {
            const std::u16string& a = keys[static_cast<size_t>(order[static_cast<size_t>(i)])];
            const std::u16string& b = keys[static_cast<size_t>(order[static_cast<size_t>(i) + 1])];
            if (ascending ? b < a : a < b)
                std::swap(order[static_cast<size_t>(i)], order[static_cast<size_t>(i) + 1]);
        }
    }
    // The same order is applied to each column, which keeps rows together; indices that a shorter
    // column lacks are skipped.
    ForEachColumn(ChainHead(), [&](ListWidget* list) {
        std::vector<std::u16string> lines;
        std::vector<Color> colors;
        for (int index : order) {
            if (index < static_cast<int>(list->mLines.size()))
                lines.push_back(list->mLines[static_cast<size_t>(index)]);
            if (index < static_cast<int>(list->mLineColors.size()))
                colors.push_back(list->mLineColors[static_cast<size_t>(index)]);
        }
        list->mLines = std::move(lines);
        list->mLineColors = std::move(colors);
        list->MarkDirty();
    });
}

int ListWidget::GetOptimalWidth() {
    int widest = 0;
    if (mFont != nullptr)
        for (const std::u16string& line : mLines)
            widest = std::max(widest, mFont->StringWidth(line));
    return widest + 16;
}

int ListWidget::GetOptimalHeight() {
    // The 8 is the 4-pixel margin that Draw leaves above and below the rows.
    return RowHeight() * static_cast<int>(mLines.size()) + 8;
}

void ListWidget::Resize(int x, int y, int width, int height) {
    Widget::Resize(x, y, width, height);
    const int h = RowHeight();
    // Counted in rows, fractions included: height 98 with rows of 20 gives 90 / 20 = 4.5. The test
    // also keeps a row height of 0 out of the division.
    mPageSize = (h > 0 && h + 8 < height) ? static_cast<double>(height - 8) / h : 1.0;
    if (mScrollbar != nullptr) mScrollbar->SetPageSize(mPageSize);
}

void ListWidget::ScrollPositionChanged(int id, double value) {
    // Passed on towards mNext only, so columns before this one do not scroll with it.
    if (mNext != nullptr) mNext->ScrollPositionChanged(id, value);
    mPosition = value;
    MarkDirty();
}

void ListWidget::MouseWheel(int notches) {
    if (mScrollbar == nullptr || notches == 0) return;
    // The step is 5 lines whatever the number of notches; only the sign counts. mPosition is left
    // to ScrollPositionChanged.
    mScrollbar->SetValue(mScrollbar->GetValue() + (notches > 0 ? -5 : 5));
}

void ListWidget::SetHiliteInChain(int line) {
    ForEachColumn(ChainHead(), [&](ListWidget* list) {
        const int old = list->mHiliteIdx;
        // Stored before the listener is called, so GetHilite already gives the new line there,
        // while columns later in the walk still hold the old one.
        list->mHiliteIdx = line;
        if (old != line && list->mListener != nullptr)
            list->mListener->ListHiliteChanged(list->mId, old, line);
        list->MarkDirty();
    });
}

void ListWidget::MouseMove(int x, int y) {
    const int h = RowHeight();
    int line = -1;
    if (h > 0) {
        line = static_cast<int>(static_cast<double>(y - 4) / h + mPosition);
        if (line < 0 || line >= static_cast<int>(mLines.size())) line = -1;
    }
    if (line != mHiliteIdx) SetHiliteInChain(line);
    SetCursorKind(mHiliteIdx != -1 && mDoFingerWhenHilited ? kCursorHand : kCursorArrow);
}

void ListWidget::MouseLeave() {
    if (mHiliteIdx != -1) SetHiliteInChain(-1);
    SetCursorKind(kCursorArrow);
}

void ListWidget::MouseDownWithButton(int x, int y, int button, int clickCount) {
    // The line comes from the last hilite, not from y, and any button counts. Selecting is left to
    // the listener, through SetSelect.
    if (mHiliteIdx != -1 && mListener != nullptr) mListener->ListClicked(mId, mHiliteIdx, clickCount);
}

void ListWidget::RemovedFromManager(WidgetManager* manager) {
    Widget::RemovedFromManager(manager);
    if (mListener != nullptr) mListener->ListClosed(mId);
}

void ListWidget::OrderInManagerChanged() {
    if (mManager == nullptr) return;
    // Siblings are moved only when they sit in the same manager as this list.
    if (mNext != nullptr && mNext->GetParent() == mManager) mManager->PlaceInFront(mNext, this);
    if (mScrollbar != nullptr && mScrollbar->GetParent() == mManager)
        mManager->PlaceInFront(mScrollbar, this);
}

void ListWidget::SetColor(int index, const Color& color) {
    Widget::SetColor(index, color);
}

// The hilite wins over the selection, and both win over the line's own colour.
Color ListWidget::LineTextColor(int index) {
    if (index == mHiliteIdx) return GetColor(kColorHilite);
    if (index == mSelectIdx && GetColorCount() > kColorSelectText) return GetColor(kColorSelectText);
    if (index >= 0 && index < static_cast<int>(mLineColors.size()))
        return mLineColors[static_cast<size_t>(index)];
    return GetColor(kColorText);
}

// For width 100 and text 30 wide, mJustify 0 gives 4, 1 gives 35 and other values give 66.
int ListWidget::LineTextX(int textWidth) const {
    if (mJustify == 0) return 4;
    if (mJustify == 1) return (mWidth - textWidth) / 2;
    return mWidth - textWidth - 4;
}

void ListWidget::Draw(Graphics& g) {
    g.SetColor(AlphaColor(GetColor(kColorBackground)));
    g.FillRect(0, 0, mWidth, mHeight);
    const int h = RowHeight();
    // Centres the font in a fixed item height: 24 with a font of 16 moves the text down by 4.
    const int textOffset =
        (mItemHeight != -1 && mFont != nullptr) ? (mItemHeight - mFont->GetHeight()) / 2 : 0;
    const int first = static_cast<int>(mPosition);
    // The extra row covers a view that starts inside a line: position 2.7 with page size 4.5
    // reaches 7.2, so rows 2 to 7 are needed.
    const int last = std::min(static_cast<int>(mLines.size()) - 1, first + static_cast<int>(mPageSize) + 1);
    g.SetFont(mFont);
    for (int i = std::max(first, 0); i <= last; ++i) {
        // Negative for a row partly scrolled off the top; the clip below cuts it.
        const int y = static_cast<int>((i - mPosition) * h) + 4;
        const bool selected = i == mSelectIdx || (i == mHiliteIdx && mDrawSelectWhenHilited);
        if (selected) {
            // This guard ends with the block, so the bar's wider clip is undone before the text
            // sets its own.
            GraphicsStateGuard guard(g);
            g.ClipRect(0, 4, mWidth, mHeight - 8);
            g.SetColor(AlphaColor(GetColor(kColorSelect)));
            g.FillRect(0, y, mWidth, h);
        }
        const std::u16string& line = mLines[static_cast<size_t>(i)];
        GraphicsStateGuard guard(g);
        g.ClipRect(4, 4, mWidth - 8, mHeight - 8);
        g.SetColor(AlphaColor(LineTextColor(i)));
        g.DrawStringClipped(line, LineTextX(mFont != nullptr ? mFont->StringWidth(line) : 0), y + textOffset);
    }
    if (mDrawOutline) {
        g.SetColor(AlphaColor(GetColor(kColorOutline)));
        // DrawRect covers one pixel more than its width and height, hence the - 1. Drawn last, the
        // outline stays on top of the selection bar.
        g.DrawRect(0, 0, mWidth - 1, mHeight - 1);
    }
}

} // namespace Ember
