#pragma once
// The rules of the wooden horse: its parts are built in stages. The outlines of the current stage
// show (fading in, and only then hit by the pixel tests); a part is picked up by a press, follows
// the mouse and is put down by the next press: over its own outline it locks in and the outline
// turns into the placed part, elsewhere it jumps back to where it was picked up. Once a stage is
// filled the next one shows; after the last the horse is built. Key parts swap the progress
// silhouette, an outline glows while the held part lies over it, and after 15 s without a
// placement the part of the first open outline blinks. The board draws; this class draws nothing.
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace Ember {

class CDrawableObject;
class CXmlNode;
class EmberImage;

// The glow over one outline.
struct ContourGlow {
    EmberImage* mOverImage = nullptr;
    // Whether the glow should be shown.
    bool mOn = false;
    // The glow's strength, 0 to 1.
    float mLevel = 0.0f;
    // Multiplies the speed the glow rises at.
    int mRate = 1;
};

class HorseStages {
public:
    using ObjectFinder = std::function<CDrawableObject*(const std::string&)>;
    using Stage = std::vector<std::string>;

    static constexpr const char* kContourWord = "_contour";
    static constexpr const char* kPartWord = "_to_take";
    static constexpr const char* kTakeWord = "to_take";
    static constexpr const char* kGlowFolder = "images/ep_1/build_horse/";
    static constexpr const char* kRightSound = "sounds/game_sounds/build_horse_click_right";
    static constexpr const char* kWrongSound = "sounds/game_sounds/build_horse_click_wrong";
    static constexpr const char* kClickSound = "sounds/game_sounds/game_click";
    static constexpr float kHintTime = 15.0f;
    static constexpr float kGlowInterval = 0.1f;
    static constexpr float kGlowSpeed = 3.0f;
    static constexpr float kOutlineFadeIn = 2.0f;
    static constexpr float kSilhouetteFade = 4.0f;
    static constexpr float kSilhouetteFadeOut = 3.0f;
    static constexpr float kShadowFade = 10.0f;
    static constexpr float kPartFadeOut = 3.0f;
    static constexpr int kNoLayer = -1;

    // `scene`: the board's objects in scene order.
    HorseStages(std::vector<CDrawableObject*> scene, ObjectFinder findObject);

    // The stages of a "contours" element: each child one stage, each attribute one outline ("name"
    // or "name layer"); values of no word or more than two are passed over. Null reads none.
    void ReadStages(const CXmlNode* contours);
    // The outlines hidden with their glows made, the silhouettes hidden, the first stage shown.
    void Start();

    // Makes the next stage current and shows its outlines; false when none is left.
    bool NextStage();
    // A left press at (x, y) over `under`, the top object there or null: the held part is put
    // down, or else a loose part is picked up with a click.
    void Press(CDrawableObject* under, int x, int y);
    // The mouse moved (also while the button is held): the held part follows it.
    void MouseMoved(int x, int y);
    // The part goes into the hand; the mouse stood at (x, y).
    void PickUp(CDrawableObject* part, int x, int y);
    // The held part is put down with the mouse at (x, y); true when it locked into its outline.
    bool Drop(int x, int y);
    // The outline turns into its placed part; the next stage or the end follows an emptied stage.
    void PlacePart(const std::string& outline);
    // Every remaining outline placed and the loose parts faded away; the horse is built even
    // without a stage or with a stage without outlines.
    void SolveAll();
    // The part of the first open outline blinks twice.
    void ShowHint();
    // One update: the hint timer, then the glows.
    void Update(float frameTime);
    void UpdateGlowTargets(float frameTime);
    void UpdateGlowLevels(float frameTime);

    // The outline a part belongs to, or null.
    CDrawableObject* ContourOf(const CDrawableObject& part) const;
    // Whether the part touches its outline or the mouse point lies on that outline.
    bool IsOverContour(const CDrawableObject& part, int x, int y) const;

    bool IsSolved() const { return mSolved; }
    CDrawableObject* GetHeld() const { return mHeld; }
    const Stage& GetStage() const { return mStage; }
    const std::vector<Stage>& GetStagesToCome() const { return mStages; }
    const std::map<std::string, ContourGlow>& GetGlows() const { return mContourGlow; }
    const std::map<std::string, int>& GetContourLayers() const { return mContourLayers; }
    float GetIdleTimer() const { return mIdleTimer; }
    bool IsMouseMoved() const { return mMouseMoved; }
    void SetMouseMoved() { mMouseMoved = true; }

    // The time since the glows were last worked out; one for every board, never reset by one.
    static float& GlowTimer();

private:
    CDrawableObject* Find(const std::string& name) const;
    void HideSilhouettes(bool fade);
    void ShowSilhouette(const char* name);
    bool InStage(const std::string& outline) const;

    std::vector<CDrawableObject*> mScene;
    ObjectFinder mFind;
    std::vector<Stage> mStages;
    Stage mStage;
    std::map<std::string, int> mContourLayers;
    std::map<std::string, ContourGlow> mContourGlow;
    CDrawableObject* mHeld = nullptr;
    int mLastX = 0;
    int mLastY = 0;
    float mPickUpX = 0.0f;
    float mPickUpY = 0.0f;
    float mIdleTimer = 0.0f;
    bool mMouseMoved = false;
    bool mSolved = false;
};

} // namespace Ember
