/*
 * Plays a cut scene: black bars close in, phrases follow one another, and the scene then moves to
 * the next level or rolls credits. The constructor loads the scene file and applies the player's
 * changes; after that Update drives everything through timed stages, each of which holds back the
 * later ones. A click skips within the current phrase, while the skip button jumps past the whole
 * run of cut scenes. mNextLevelIsCutScene and the global gCutSceneChain decide who draws that
 * button, so that it can stay visible while one cut scene fades into another.
 */
#include "scenes/CutSceneBoard.h"

#include "framework/EmberAppBase.h"
#include "framework/Graphics.h"
#include "framework/WidgetManager.h"
#include "game/BoardShell.h"
#include "game/DataValues.h"
#include "game/FontDrawing.h"
#include "game/GameGlobals.h"
#include "game/GameUtil.h"
#include "game/LevelTypes.h"
#include "game/MyButton.h"
#include "game/StartupData.h"
#include "game/TextLines.h"
#include "game/UserProfile.h"
#include "game/WorldHost.h"
#include "game/XmlNode.h"
#include "media/EmberImage.h"
#include "scene/animation/MeshAnimation.h"
#include "scene/board/BoardStory.h"
#include "scene/board/DrawableObject.h"
#include "scene/board/SceneGlobals.h"
#include "scenes/SceneCursorShell.h"

#include <algorithm>
#include <set>

namespace Ember {

// Shared by successive boards. A scene that leads to another cut scene sets it, and the last one
// clears it once the screen fader is idle, or the skip button does. While it is set, DrawOverlay
// draws the skip button.
bool gCutSceneChain = true;

namespace {

constexpr float kFullBars = 100.0f;
constexpr float kCursorHiddenAtStart = 1.5f;
constexpr float kMouseRestLimit = 3.0f;
constexpr float kCaptionBackStep = 2.5f;
constexpr float kCreditsFadeMax = 0.6f;
constexpr float kCreditsSpeed = 50.0f;
constexpr int kCreditLineStep = 20;
constexpr int kSkipLabelText = 28;
const char* const kLabelFont = "fonts/simplefont.txt";
const char* const kIconFolder = "images/interface/cut_scenes/";
constexpr float kCharactersPerSecond = 20.0f;

// A missing list gives no changes, and an attribute that is absent keeps the default of
// PhraseObjectChange.
std::vector<PhraseObjectChange> ReadObjectChanges(const CXmlNode* list) {
    std::vector<PhraseObjectChange> changes;
    if (list == nullptr) return changes;
    for (unsigned i = 0; i < list->GetChildCount(); ++i) {
        const CXmlNode& element = *list->ChildAt(static_cast<int>(i));
        PhraseObjectChange change;
        change.name = element.GetAttribute("name");
        change.smooth = ReadDataFlag(element, "smooth").value_or(change.smooth);
        change.delay = ReadDataFloat(element, "delay").value_or(change.delay);
        change.speed = ReadDataFloat(element, "speed").value_or(change.speed);
        changes.push_back(std::move(change));
    }
    return changes;
}

float ReadFloat(const CXmlNode& element, const char* name, float fallback) {
    return ReadDataFloat(element, name).value_or(fallback);
}

std::vector<std::string> SplitWords(const std::string& text) {
    std::vector<std::string> words;
    SplitBySpaces(text, words);
    return words;
}

CUserProfile* Profile() {
    return GetBoardShell().GetCurrentUser();
}

} // namespace

CCutSceneBoard::CCutSceneBoard(const std::string& levelPath) : CBaseBoard(levelPath) {
    LoadScene();
    // Zones and moved objects are not the business of a cut scene.
    RestoreDisabledObjects();
    RestoreAddedObjects();
    // Has to follow LoadScene, which reads the flag, and the restoring of added objects, so that
    // those are covered as well.
    if (mLinearFiltering)
        for (const auto& object : mObjects)
            object->SetTransformedDraw(true);
    if (CUserProfile* profile = Profile()) profile->SetActiveLevel(mLevelPath);
    // The story's steps run once the scene and the player's changes to it are in place.
    GetBoardStory().SetUpCutScene(*this);
    if (GetLevelType(mNextLevelPath) == kBoardType) {
        mNextLevelIsCutScene = true;
        gCutSceneChain = true;
    }
}

CCutSceneBoard::~CCutSceneBoard() {
    mSkipButton.reset();
    mCreditLines.clear();
    mPhrases.clear();
}

void CCutSceneBoard::LoadScene() {
    const std::unique_ptr<CXmlNode> root = LoadLevelFile(mLevelPath);
    if (!root) return;
    // The picture first: phrases look up their talking heads in it.
    if (const CXmlAttribute* a = RequireDataAttribute(*root, "background")) LoadBackground(a->value);
    if (const CXmlAttribute* a = RequireNextLevel(*root)) mNextLevelPath = a->value;
    mShowSkipButton = ReadDataFlag(*root, "show_skip_button").value_or(mShowSkipButton);
    // Without the attribute the summary already stored for the player stays untouched.
    if (root->FindAttribute("summary_text") != nullptr)
        if (CUserProfile* profile = Profile())
            profile->SetCutSceneSummary(ReadDataInt(*root, "summary_text").value_or(0));
    mWaitBeforePhrases = ReadDataFloat(*root, "wait_before_phrases").value_or(mWaitBeforePhrases);
    if (const CXmlAttribute* a = root->FindAttribute("camera_anim")) {
        StartCameraAnimation(a->value);
        mCameraAnimation->SetFrame(1.0f);
        mCameraAnimation->SetLooped(false);
    }
    mWaitBeforeBars = ReadDataFloat(*root, "wait_before_black_lines").value_or(mWaitBeforeBars);
    // Any value other than "0" counts as set. Full bars let Update pass over the growing stage,
    // and the skip button is at full strength from the start.
    if (const CXmlAttribute* a = root->FindAttribute("draw_black_lines_on_start");
        a != nullptr && a->value != "0") {
        mBarHeight = kFullBars;
        mSkipButtonAlpha = 1.0f;
    }
    mWatchMode = ReadDataFlag(*root, "watch_mode").value_or(mWatchMode);
    if (const CXmlNode* phrases = root->FindChild("phrases"))
        for (unsigned i = 0; i < phrases->GetChildCount(); ++i)
            mPhrases.push_back(LoadPhrase(*phrases->ChildAt(static_cast<int>(i)), this));
    if (const CXmlAttribute* a = root->FindAttribute("objects_to_disable"))
        for (const std::string& name : SplitWords(a->value))
            if (CDrawableObject* object = FindObject(name)) object->Hide(0.0f);
    mLinearFiltering = ReadDataFlag(*root, "need_linear_filtering").value_or(mLinearFiltering);
    if (const CXmlAttribute* a = root->FindAttribute("credits")) LoadCredits(a->value);
    // Attribute names are unique within an XML element, so a scene gives several commands by
    // varying the name, such as command_1 and command_2.
    for (unsigned i = 0; i < root->GetAttributeCount(); ++i) {
        const CXmlAttribute* a = root->AttributeAt(i);
        if (a->name.find("command_") != std::string::npos) RunCommand(a->value);
    }
}

// The range is two text ids with the last one excluded: "100 103" loads 100, 101 and 102. Loading
// stops at the first id that has no text.
void CCutSceneBoard::LoadCredits(const std::string& range) {
    mCredits = true;
    const std::vector<std::string> words = SplitWords(range);
    if (words.size() != 2) return;
    const int first = TextToInt(words[0]);
    const int last = TextToInt(words[1]);
    WorldHost& host = GetWorldHost();
    for (int id = first; id < last && host.HasText(id); ++id)
        mCreditLines.push_back(host.GetText(id));
}

void CCutSceneBoard::RunCommand(const std::string& command) {
    const std::vector<std::string> words = SplitWords(command);
    // A command needs three words: the verb, an object name and an animation name. Anything else
    // is ignored.
    if (words.size() < 3 || words[0] != "start_shift_anim") return;
    if (CDrawableObject* object = FindObject(words[1])) object->PlayOverlayAnimation(words[2], false);
}

CutScenePhrase CCutSceneBoard::LoadPhrase(const CXmlNode& element, CCutSceneBoard* board) {
    CutScenePhrase phrase;
    phrase.board = board;
    phrase.showTime = ReadFloat(element, "show_time", 0.0f);
    phrase.skipByMouse = ReadDataFlag(element, "skip_by_mouse").value_or(phrase.skipByMouse);
    phrase.cameraAnimation = element.GetAttribute("camera_anim");
    phrase.talkingHeadAnimation = element.GetAttribute("talking_head_anim");
    phrase.talkingHead = element.GetAttribute("talking_head");
    // A head that does not talk in this phrase holds still until a phrase makes it talk.
    if (!phrase.talkingHead.empty() && phrase.talkingHeadAnimation.empty() && board != nullptr) {
        CDrawableObject* head = board->FindObject(phrase.talkingHead);
        if (CMeshAnimation* animation = head != nullptr ? head->GetAnimation() : nullptr) {
            animation->SetLooped(false);
            animation->SetRemoveWhenDone(false);
            animation->JumpToEnd();
        }
    }
    if (element.FindAttribute("text") != nullptr) {
        phrase.text = GetWorldHost().GetText(ReadDataInt(element, "text").value_or(0));
        // Text runs at 20 characters a second. 140 characters take 7 seconds and give a hold of 7
        // / 3.5 + 1 = 3 seconds; 70 characters would give 2, which is raised to 2.5.
        const float seconds = static_cast<float>(phrase.text.size()) / kCharactersPerSecond;
        phrase.textDuration = seconds;
        phrase.holdTime = Clamp(seconds / 3.5f + 1.0f, 2.5f, 7.0f);
    }
    // A missing show_time was read as exactly 0, so such a phrase lasts as long as its text takes.
    if (phrase.showTime == 0.0f) phrase.showTime = phrase.textDuration;
    phrase.KeepReadable();
    if (const CXmlAttribute* a = element.FindAttribute("icon"))
        phrase.icon = GetWorldHost().GetImage(kIconFolder + a->value, true, false);
    phrase.objectsToEnable = ReadObjectChanges(element.FindChild("objects_to_enable"));
    phrase.objectsToDisable = ReadObjectChanges(element.FindChild("objects_to_disable"));
    return phrase;
}

// The pointer is only compared by address and not followed, so the caller need not know whether
// the object still exists.
bool CCutSceneBoard::HasObject(const CDrawableObject* object) const {
    return std::any_of(mObjects.begin(), mObjects.end(),
                       [object](const std::unique_ptr<CDrawableObject>& o) { return o.get() == object; });
}

void CCutSceneBoard::AddedToManager(WidgetManager* manager) {
    CBaseBoard::AddedToManager(manager);
    if (mMenuButton) mMenuButton->SetVisible(false);
    mSkipButton = std::make_unique<CMyButton>(kSkipButtonId, this);
    mSkipButton->mButtonImage =
        GetWorldHost().GetImage("images/interface/cut_scenes/button_skip", true, false);
    mSkipButton->SetFont(GetBoardShell().GetFont(kLabelFont));
    mSkipButton->mLabel = GetWorldHost().GetText(kSkipLabelText);
    mSkipButton->SetColor(ButtonWidget::kColorLabel, Color::FromRGB(255, 255, 255));
    mSkipButton->SetColor(ButtonWidget::kColorLabelOver, Color::FromRGB(180, 180, 180));
    mSkipButton->additiveLabel = true;
    mSkipButton->alphaMultiplier = 0.0f;
    mSkipButton->SetMouseVisible(false);
    mSkipButton->ownerDrawn = mNextLevelIsCutScene || gCutSceneChain;
    // Overwrites the alpha and mouse setting above with those that follow from mSkipButtonAlpha,
    // so a scene that starts with full bars shows a usable button at once.
    PlaceSkipButton();
    manager->AddWidget(mSkipButton.get());
}

void CCutSceneBoard::RemovedFromManager(WidgetManager* manager) {
    CBaseBoard::RemovedFromManager(manager);
    if (mSkipButton && manager != nullptr && manager->HasWidget(mSkipButton.get()))
        manager->RemoveWidget(mSkipButton.get());
}

void CCutSceneBoard::PlaceSkipButton() {
    if (!mSkipButton) return;
    const GraphicsImage* image = mSkipButton->mButtonImage;
    const int width = image != nullptr ? image->GetWidth() : 0;
    const int height = image != nullptr ? image->GetHeight() : 0;
    // It rides down with the upper bar.
    mSkipButton->Resize(1024 - width, TruncateToPixel(mBarHeight - static_cast<float>(height)), width,
                        height);
    mSkipButton->alphaMultiplier = Clamp(mSkipButtonAlpha, 0.0f, 1.0f);
    mSkipButton->SetMouseVisible(mSkipButtonAlpha >= 1.0f);
}

// The stages run in a fixed order: wait for the bars, grow them, wait for the phrases, then play
// phrases or credits. Each returns early until it is done. Without focus, or once a level change
// is pending, none of them advances.
void CCutSceneBoard::Update() {
    CBaseBoard::Update();
    MarkDirty();
    BoardShell& shell = GetBoardShell();
    if (!shell.HasFocus()) return;
    if (mPlayTime > kCursorHiddenAtStart)
        mMouseIdleTime += gFrameTime;
    else
        mMouseIdleTime = 10.0f;
    if (IsLevelChangePending()) return;
    PlaceSkipButton();

    if (mWatchMode) {
        // In watch mode the bar delay serves as the time the scene stays on screen. Once it falls
        // below zero this test fails, so the change of level is asked for only once.
        if (mWaitBeforeBars >= 0.0f) {
            mWaitBeforeBars -= gFrameTime;
            if (mWaitBeforeBars < 0.0f) {
                GoToNextLevel();
                if (!mNextLevelIsCutScene)
                    if (CUserProfile* profile = Profile()) profile->SetCutSceneSummary(-1);
            }
        }
        return;
    }

    if (mWaitBeforeBars > 0.0f) {
        mWaitBeforeBars -= gFrameTime;
        return;
    }
    if (mBarHeight < kFullBars) {
        // The bars grow by one pixel per update, not by elapsed time, so they need 100 updates
        // from nothing.
        mBarHeight = Min(mBarHeight + 1.0f, kFullBars);
        if (mBarHeight < kFullBars) return;
    }
    const bool skipShown = mShowSkipButton && !mCredits;
    mSkipButtonAlpha = Clamp(mSkipButtonAlpha + (skipShown ? gFrameTime : -gFrameTime), 0.0f, 1.0f);
    if (mWaitBeforePhrases > 0.0f) {
        mWaitBeforePhrases -= gFrameTime;
        return;
    }
    mCaptionBackAlpha = Min(mCaptionBackAlpha + kCaptionBackStep, 255.0f);
    if (mCreditsRunning) {
        mCreditsFade = Min(mCreditsFade + gFrameTime, kCreditsFadeMax);
        // The roll stops with its last line at y 480.
        const float lowest = 500.0f - static_cast<float>(kCreditLineStep * mCreditLines.size());
        // Ten lines give a limit of 500 - 200 = 300, which puts the last of them at 300 + 9 * 20 =
        // 480.
        mCreditsPosition = Max(mCreditsPosition - gFrameTime * kCreditsSpeed, lowest);
    } else {
        UpdatePhrases();
    }
    // Waiting for the fader keeps the button above it until the fade from the previous cut scene
    // is over.
    if (shell.IsScreenFaderIdle() && !mNextLevelIsCutScene) {
        gCutSceneChain = false;
        if (mSkipButton) mSkipButton->ownerDrawn = false;
    }
}

void CCutSceneBoard::UpdatePhrases() {
    const int count = static_cast<int>(mPhrases.size());
    for (int i = 0; i < count; ++i) {
        // Every phrase is updated, told whether it is the current one. When the current one
        // finishes, the index moves on inside the loop, so the next phrase already starts as
        // current in this same step.
        const bool finished = mPhrases[static_cast<size_t>(i)].Update(i == mCurrentPhrase);
        if (i != mCurrentPhrase || !finished) continue;
        ++mCurrentPhrase;
        if (mCurrentPhrase == count) {
            // The last phrase keeps finishing, so this repeats until the level change is pending.
            mCurrentPhrase = count - 1;
            SceneEnded();
        }
    }
}

// May run on several updates in a row, so setting the credits flag again has to do no harm. The
// summary is reset only before a level that is not a cut scene, and so outlasts a chain of them.
void CCutSceneBoard::SceneEnded() {
    if (mCredits)
        mCreditsRunning = true;
    else
        GoToNextLevel();
    if (!mNextLevelIsCutScene)
        if (CUserProfile* profile = Profile()) profile->SetCutSceneSummary(-1);
}

void CCutSceneBoard::MouseMove(int x, int y) {
    mMouseIdleTime = 0.0f;
}

void CCutSceneBoard::MouseDown(int x, int y, int clickCount) {
    // The second press of a double click counts as a click of its own, so quick clicking is not
    // lost.
    if (clickCount != 1 && clickCount != 2) return;
    if (mWatchMode || IsLevelChangePending()) return;
    if (mBarHeight < kFullBars || mWaitBeforePhrases > 0.0f) return;
    // A scene without phrases has nothing that finishes by itself, so a click moves it on.
    // Otherwise the index is valid, because UpdatePhrases holds it at the last phrase.
    if (mCreditsRunning || mPhrases.empty())
        GoToNextLevel();
    else
        mPhrases[static_cast<size_t>(mCurrentPhrase)].Skip();
}

void CCutSceneBoard::ButtonDepress(int id) {
    CBaseBoard::ButtonDepress(id);
    if (id != kSkipButtonId) return;
    GetWorldHost().PlaySound("sounds/game_sounds/button_click", false, 100, false);
    const std::string target = FindSkipTarget();
    if (!IsLevelChangePending()) {
        ChangeLevel(target, 0.0f);
    } else if (CanEnterLevel(target)) {
        // A target that cannot be entered would leave the faded-out screen with nowhere to go.
        (mPendingLevelPath.empty() ? mDelayedLevelPath : mPendingLevelPath) = target;
    }
    mNextLevelIsCutScene = false;
    gCutSceneChain = false;
    if (mSkipButton) mSkipButton->ownerDrawn = false;
}

std::string CCutSceneBoard::FindSkipTarget() const {
    std::string path = mNextLevelPath;
    // A chain that leads back into itself stops where it closes.
    std::set<std::string> seen;
    // Follows next_level through cut scenes of the current episode. If A leads to B and B to a
    // playable level, skipping in A lands in that level. A cut scene of another episode ends the
    // search and is itself the target.
    while (GetLevelType(path) == kBoardType && GetEpisodeOfPath(path) == gCurrentEpisode &&
           seen.insert(path).second)
        path = ReadNextLevelOf(path);
    return path;
}

std::string CCutSceneBoard::ReadNextLevelOf(const std::string& levelPath) {
    const std::unique_ptr<CXmlNode> root = LoadLevelFile(levelPath);
    return root ? root->GetAttribute("next_level") : std::string();
}

bool CCutSceneBoard::IsCursorWanted() const {
    // The cursor shows for three seconds after the last mouse movement, but not during the opening
    // 1.5 seconds.
    return mPlayTime >= kCursorHiddenAtStart && mMouseIdleTime <= kMouseRestLimit;
}

void CCutSceneBoard::Draw(Graphics& g) {
    CBaseBoard::Draw(g);
    if (!mWatchMode) {
        if (mBarHeight > 0.0f) {
            const int h = TruncateToPixel(mBarHeight);
            g.SetColor(Color::FromRGB(0, 0, 0));
            g.FillRect(0, 0, mWidth, h);
            g.FillRect(0, mHeight - h, mWidth, h);
        }
        // The first phrase decides for the whole scene: the backing is drawn only when that phrase
        // has an icon.
        if (!mPhrases.empty() && mPhrases.front().icon != nullptr) {
            if (EmberImage* back =
                    GetWorldHost().GetImage("images/interface/cut_scenes/item_back", true, false)) {
                g.SetColorizeImages(true);
                g.SetColor(Color{255, 255, 255, static_cast<int>(mCaptionBackAlpha)});
                g.DrawImage(back, 0, TruncateToPixel(768.0f - mBarHeight));
                g.SetColorizeImages(false);
            }
        }
        // The previous icon fades out under the new one.
        if (mCurrentPhrase > 0) mPhrases[static_cast<size_t>(mCurrentPhrase - 1)].DrawIcon(g);
        if (!mPhrases.empty()) mPhrases[static_cast<size_t>(mCurrentPhrase)].Draw(g);
    }
    DrawDebugCounters(g);
}

void CCutSceneBoard::DrawCredits(Graphics& g) {
    BoardShell& shell = GetBoardShell();
    // The fade stops at 0.6, so the scene is covered with an alpha of at most 153.
    shell.DrawScreenFaderWithAlpha(g, mCreditsFade * 255.0f);
    Font* font = shell.GetFont(kCutSceneFont);
    g.SetColor(Color::FromRGB(255, 255, 255));
    for (size_t i = 0; i < mCreditLines.size(); ++i) {
        const float y = static_cast<float>(i * kCreditLineStep) + mCreditsPosition;
        // Lines that have left through the top are passed over. Positions grow with the index, so
        // the first line below 780 ends the loop.
        if (y < -20.0f) continue;
        const int width = font != nullptr ? font->StringWidth(mCreditLines[i]) : 0;
        DrawFontString(g, font, 512 - width / 2, TruncateToPixel(y), mCreditLines[i]);
        if (y > 780.0f) break;
    }
}

void CCutSceneBoard::DrawOverlay(Graphics& g) {
    // The credits come first, so the base overlay and the skip button lie on top of them.
    if (mCreditsFade > 0.0f) DrawCredits(g);
    CBaseBoard::DrawOverlay(g);
    // Above the fader, so that it stays in view while one cut scene fades into the next.
    if ((mNextLevelIsCutScene || gCutSceneChain) && mSkipButton) mSkipButton->DrawAtOwnPosition(g);
}

void RegisterCutSceneBoard() {
    RegisterBoardKind(CCutSceneBoard::kBoardType, [](const std::string& levelPath) {
        auto* board = new CCutSceneBoard(levelPath);
        // Both fields refer to the one new board, so it must be freed through only one of them.
        return MadeBoard{board, board};
    });
    InstallSceneCursorShell();
}

} // namespace Ember
