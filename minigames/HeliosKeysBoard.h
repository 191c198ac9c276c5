#pragma once
// The sun-and-moon keys of episode 3: eight key buttons under eight plates; a right press raises
// its plate and locks its key, a wrong press lowers every plate and frees every key. Only the
// frame's buttons make the hover sound.
#include "minigames/KeySequence.h"
#include "minigames/MinigameBoard.h"

#include <memory>
#include <vector>

namespace Ember {

class CDrawableObject;

class CHeliosKeysMinigames : public CMinigameBoard {
public:
    static constexpr int kBoardType = 26;
    static constexpr int kFirstKeyId = 5;

    explicit CHeliosKeysMinigames(const std::string& levelPath);
    ~CHeliosKeysMinigames() override;

    void AddedToManager(WidgetManager* manager) override;
    void RemovedFromManager(WidgetManager* manager) override;
    void ButtonDepress(int id) override;
    void ButtonMouseEnter(int id) override;

    const KeySequence& GetSequence() const { return mSequence; }
    const std::vector<CDrawableObject*>& GetPlates() const { return mPlates; }
    CMyButton* GetKeyButton(int index) const;

protected:
    void RaisePlate(int index);
    void LowerPlates();

    std::vector<std::unique_ptr<CMyButton>> mKeyButtons;
    KeySequence mSequence;
    std::vector<CDrawableObject*> mPlates;
    float mPlateBaseY = 0.0f;
};

} // namespace Ember
