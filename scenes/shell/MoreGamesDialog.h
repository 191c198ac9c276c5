#pragma once
// The more-games screen (dialog 10): pictures of other products, read as scene objects, that
// light up under the mouse and open the web page of their link file when clicked; a back button
// closes it. It grows out of its centre while it fades in and shrinks back when it closes. It is
// not modal: the main menu below keeps the mouse and closes it on a press outside.
#include "framework/Dialog.h"
#include "game/DialogSnapshot.h"

#include <memory>
#include <string>
#include <vector>

namespace Ember {

class CDrawableObject;
class CMyButton;

class CMoreGamesDialog : public Dialog {
public:
    static constexpr int kDialogId = 10;
    static constexpr int kBackButtonId = 2;
    static constexpr const char* kDescriptionPath = "data/levels/more_games/more_games.xml";

    // The second number is not used.
    CMoreGamesDialog(const std::string& descriptionPath, int unused);
    ~CMoreGamesDialog() override;

    void AddedToManager(WidgetManager* manager) override;
    void RemovedFromManager(WidgetManager* manager) override;
    void Update() override;
    void Draw(Graphics& g) override;
    void Resize(int x, int y, int width, int height) override;
    void KeyDown(int keyCode) override {}
    void MouseMove(int x, int y) override;
    void MouseDown(int x, int y, int clickCount) override;
    void MouseDrag(int x, int y) override { MouseMove(x, y); }
    virtual bool IsActive() { return !mClosing; }
    // Closes after `delay` seconds, or at once for 0; nothing while closing.
    void Close(float delay);

    void ButtonDepress(int id) override;
    void ButtonMouseEnter(int id) override;

    // The topmost object at the point in the dialog's coordinates, or null.
    CDrawableObject* ObjectAt(int x, int y);
    const std::vector<std::unique_ptr<CDrawableObject>>& GetObjects() const { return mObjects; }
    CDrawableObject* GetHoveredObject() const { return mHoveredObject; }
    CMyButton* GetBackButton() const { return mBackButton.get(); }
    float GetFadeTime() const { return mFadeTime; }

private:
    void ReadObjects();
    void DrawObjects(Graphics& g);
    void RenderSnapshot();
    // The board's input is blocked or the options dialog lies over the screen.
    bool IsScreenBusy();

    std::string mDescriptionPath;
    float mFadeTime = 0.0f;
    DialogSnapshot mSnapshot;
    bool mClosing = false;
    std::vector<std::unique_ptr<CDrawableObject>> mObjects;
    CDrawableObject* mHoveredObject = nullptr;
    float mCloseDelay = 0.0f;
    float mHoverRecheckTime = 0.0f;
    std::unique_ptr<CMyButton> mBackButton;
};

} // namespace Ember
