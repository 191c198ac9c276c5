#pragma once
// The player manager (dialog 3): the players' names in a sorted list with the current one
// selected, and buttons to select a player, make a new one or delete the selected one.
#include "framework/Dialog.h"
#include "framework/ListListener.h"
#include "framework/ScrollListener.h"
#include "game/DialogFade.h"

#include <memory>

namespace Ember {

class CMyButton;
class CMyListWidget;
class CScrollbarWidget;
class EmberImage;

class CUserManagerDialog : public Dialog, public ListListener, public ScrollListener {
public:
    static constexpr int kDialogId = 3;
    static constexpr int kSelectButtonId = 1;
    static constexpr int kNewPlayerButtonId = 2;
    static constexpr int kDeleteButtonId = 3;

    explicit CUserManagerDialog(EmberImage* frame);
    ~CUserManagerDialog() override;

    void AddedToManager(WidgetManager* manager) override;
    void RemovedFromManager(WidgetManager* manager) override;
    void Update() override;
    void Draw(Graphics& g) override;
    void Resize(int x, int y, int width, int height) override;
    // The player dialogs stay where they are.
    void MouseDownWithButton(int x, int y, int button, int clickCount) override {}
    void MouseDrag(int x, int y) override {}

    // Fills the list again from the players, selecting the current one.
    void RefreshList();

    void ListClicked(int id, int line, int clickCount) override;
    void ScrollPositionChanged(int id, double value) override;
    void ButtonDepress(int id) override;
    void ButtonMouseEnter(int id) override;

    CMyButton* GetButton(int id) const;
    CMyListWidget* GetList() const { return mList.get(); }
    CScrollbarWidget* GetScrollbar() const { return mScrollbar.get(); }
    const DialogFade& GetFade() const { return mFade; }

private:
    void FillList();

    std::unique_ptr<CMyButton> mSelectButton;
    std::unique_ptr<CMyButton> mNewPlayerButton;
    std::unique_ptr<CMyButton> mDeleteButton;
    std::unique_ptr<CMyListWidget> mList;
    std::unique_ptr<CScrollbarWidget> mScrollbar;
    DialogFade mFade;
};

} // namespace Ember
