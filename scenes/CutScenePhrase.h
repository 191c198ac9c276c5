#pragma once
// One phrase of a cut scene: a caption typed out under the picture with an optional icon, a
// talking head whose animation runs while the caption is being typed, scene objects shown or
// hidden (faded) when the phrase first comes up, and a camera animation it starts. The cut-scene
// board updates every phrase each step and tells it whether it is the current one.
#include <string>
#include <vector>

namespace Ember {

// The font of the cut scenes' captions and of the credits.
inline constexpr const char* kCutSceneFont = "fonts/cutScenesFont.txt";

class CCutSceneBoard;
class CDrawableObject;
class EmberImage;
class Graphics;

// A scene object shown or hidden by a phrase.
struct PhraseObjectChange {
    std::string name;
    bool smooth = true;
    // Alpha per update of the fade.
    float speed = 3.0f;
    float delay = 0.0f;
};

class CutScenePhrase {
public:
    // One step; true once the phrase has been up for its show and hold times.
    bool Update(bool isCurrent);
    // A click: the first one while the text is typing shows it whole, the next ends the phrase.
    void Skip();
    // Holds the caption long enough after it is typed whole to be read: a second and a half and
    // 60 ms a character at least.
    void KeepReadable();
    void StartTalking();
    void StopTalking();
    void Draw(Graphics& g);
    void DrawIcon(Graphics& g);

    EmberImage* icon = nullptr; // the image cache's
    float alpha = 0.0f;
    float elapsed = 0.0f;
    float showTime = 0.0f;
    float textDuration = 5.0f;
    bool skipByMouse = true;
    std::u16string text;
    // Share of the text shown; below 0 before the phrase is first current.
    float typewriterProgress = -10.0f;
    CCutSceneBoard* board = nullptr;
    bool skippedOnce = false;
    std::string cameraAnimation;
    float holdTime = 1.0f;
    std::string talkingHead;
    std::string talkingHeadAnimation;
    bool talking = false;
    bool talkAnimationStarted = false;
    bool started = false;
    std::vector<PhraseObjectChange> objectsToEnable;
    std::vector<CDrawableObject*> fadingIn; // the board's
    std::vector<PhraseObjectChange> objectsToDisable;
    std::vector<CDrawableObject*> fadingOut; // the board's

private:
    void ApplyObjectChanges();
    // The scroll of the goddess is handed over: the girl's pieces play their taking animations.
    void TakeScroll();
};

} // namespace Ember
