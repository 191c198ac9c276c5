#pragma once
// The bridge of the second episode: the frame around BridgeSections read from the level's three
// groups of pieces. The wide background pans one screen on for each finished section with the
// water tied to it; the finished section slides away, the next slides in, and the held piece is
// drawn over everything.
#include "minigames/BridgeSections.h"
#include "minigames/MinigameBoard.h"

#include <map>
#include <memory>
#include <string>

namespace Ember {

class CRepairBridgeBoard : public CMinigameBoard {
public:
    static constexpr int kBoardType = 8;
    static constexpr const char* kStoryFlag = "bridge_enabled";
    static constexpr const char* kBackground = "reapir_bridge_back";
    // Pixels per second of the panning and of the sliding sections.
    static constexpr float kPanSpeed = 350.0f;

    explicit CRepairBridgeBoard(const std::string& levelPath);
    ~CRepairBridgeBoard() override;

    void Update() override;
    void Draw(Graphics& g) override;
    void MouseMove(int x, int y) override;
    void MouseDrag(int x, int y) override;
    void MouseDown(int x, int y, int clickCount) override;

    const BridgeSections& GetSections() const { return *mSections; }

private:
    void ApplyStoryState();
    void AttachToBack(const char* name);
    void PanScene();

    std::unique_ptr<BridgeSections> mSections;
    // Scenery that follows the background, with its x offset from it.
    std::map<CDrawableObject*, float> mAttached;
};

} // namespace Ember
