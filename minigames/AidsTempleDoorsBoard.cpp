/*
 * Runs a search in stages: a row of wanted symbols appears, and the player clicks the matching
 * symbols on the doors. mStages decides what is wanted and what a click means; the board turns its
 * answers into objects and sounds. A found symbol moves from mWantedRow to mLitRow. StartStage
 * fades the lit row out and builds the next one, and Update calls it when mStages.Step returns
 * true. Both rows hold plain pointers to objects that were handed to AddObject.
 */
#include "minigames/AidsTempleDoorsBoard.h"

#include "framework/EmberAppBase.h"
#include "framework/TwisterRandom.h"
#include "game/BoardShell.h"
#include "game/UserProfile.h"
#include "scene/board/BoardHelpers.h"
#include "scene/board/DrawableObject.h"
#include "scene/particles/MP_Emitter.h"

#include <algorithm>

namespace Ember {

namespace {

const char kTempleDoorsImages[] = "images/ep_5/aids_temple_doors_minigame/";
const char kTempleDoorsSounds[] = "sounds/ep_5/aids_temple_doors_minigame/";
const char kFlashAnimation[] = "data/animations/ep_5/aids_temple_doors_minigame/sybol_scale.anm";
const char kFireObject[] = "aids_altar_minigame";
const char kDoorSymbol[] = "symbol_sub_";
// The letter before the "k" is the Cyrillic small es (UTF-8 D1 81): the sound file is named so.
const char kRightClick[] = "right_cli\xD1\x81k";

constexpr float kRowFade = 3.5f;
constexpr float kRowDelay = 1.2f;
constexpr float kRowY = 124.0f;
constexpr float kRowSpacing = 108.0f;
constexpr float kLitDelay = 0.2f;
constexpr float kLitCrossFade = 2.5f;
constexpr int kRowLayer = 10;
constexpr int kFlashLayer = 11;

void PlayTempleDoorsSound(const std::string& name) {
    PlayOnce(kTempleDoorsSounds + name);
}

} // namespace

CAidsTempleDoorsBoard::CAidsTempleDoorsBoard(const std::string& levelPath)
    : CMinigameBoard(levelPath, *FindMinigameKind(kBoardType)), mStages(RandomInt) {
    StartStage();
    if (CDrawableObject* fire = FindObject(kFireObject)) {
        mFireEmitter = fire->GetEmitter();
        fire->SetEmitterAutoState(false);
    }
    if (mFireEmitter != nullptr) {
        // The fire starts out in state 0; StartStage sets it to state 1 from stage 2 on.
        mFireEmitter->SetState(0);
        mFireEmitter->SetLoopMode(2);
    }
    if (CUserProfile* profile = GetBoardShell().GetCurrentUser()) {
        // The flag is tested first, so the zone is not enabled again for a profile that already
        // has it.
        if (profile->GetFlag("to_click_on_sail_enabled_ep5") != "yes") {
            profile->SetFlag("to_click_on_sail_enabled_ep5", "yes");
            profile->EnableZone("data/levels/ep_5/boat/boat.xml", "to_sail", 0.0f);
        }
        if (!profile->WasTaskAdded(3753)) profile->AddTask(3753, 3751);
    }
}

void CAidsTempleDoorsBoard::StartStage() {
    for (CDrawableObject* lit : mLitRow)
        lit->FadeOut(kRowFade, kRowDelay, true);
    // Only the pointers are forgotten here; the objects stay on the board for their fade.
    mLitRow.clear();
    const std::vector<std::string>& row = mStages.StartStage();
    // Asked only after mStages has started its next stage. Once all is solved no new row is built.
    if (mStages.IsSolved()) {
        mFrame.Solve();
        return;
    }
    if (mStages.GetStage() >= 2 && mFireEmitter != nullptr) {
        mFireEmitter->SetState(1);
        mFireEmitter->Restart();
        PlayTempleDoorsSound("doors_mini_game_fire");
    }
    // The row's width follows from the count: with 4 symbols the first stands at 566 - 216 = 350
    // and the last at 350 + 324 = 674, and the middle of the two is 512.
    const float count = static_cast<float>(row.size());
    // Later rows wait as long as the old row waits before fading, so both fades run together. The
    // first stage has no old row to wait for.
    const float delay = mStages.GetStage() == 1 ? 0.0f : kRowDelay;
    for (size_t i = 0; i < row.size(); ++i) {
        auto symbol = std::make_unique<CDrawableObject>(kTempleDoorsImages + row[i]);
        symbol->SetRenderQueue(kRowLayer);
        // DoorSymbolAt passes over objects that are not hit-testable, so the row cannot be taken
        // for symbols on the doors.
        symbol->SetHitTestable(false);
        // The row is centred on x = 512.
        symbol->SetPosition(566.0f - 54.0f * count + kRowSpacing * static_cast<float>(i), kRowY);
        symbol->SetAlpha(0.0f);
        symbol->FadeIn(kRowFade, delay, true);
        mWantedRow.push_back(symbol.get());
        AddObject(symbol.release());
    }
}

CDrawableObject* CAidsTempleDoorsBoard::DoorSymbolAt(int x, int y) const {
    std::vector<SymbolStages::Candidate> candidates;
    // Filled in step with the candidates, so the index that Nearest returns fits both lists.
    std::vector<CDrawableObject*> objects;
    for (const std::unique_ptr<CDrawableObject>& object : mObjects) {
        if (!object->IsHitTestable() || object->GetName().find(kDoorSymbol) == std::string::npos) continue;
        const CVector2 centre = object->GetPosition();
        candidates.push_back({object->GetBounds(), centre.x, centre.y});
        objects.push_back(object.get());
    }
    const int index = SymbolStages::Nearest(candidates, x, y);
    return index >= 0 ? objects[static_cast<size_t>(index)] : nullptr;
}

void CAidsTempleDoorsBoard::MouseDown(int x, int y, int clickCount) {
    if (mFrame.mSolved || mPenaltyRunning) return;
    CDrawableObject* door = DoorSymbolAt(x, y);
    // A click that meets no door symbol is passed on as an empty name, so mStages judges it too.
    const std::string symbol = door != nullptr ? door->GetName() : std::string();
    const SymbolStages::Click click = mStages.ClickSymbol(symbol, clickCount);
    switch (click.outcome) {
    case SymbolStages::Outcome::Missed:
        break;
    case SymbolStages::Outcome::Wrong:
        PlayTempleDoorsSound("wrong_click");
        break;
    case SymbolStages::Outcome::Found:
        Found(symbol);
        if (door != nullptr) {
            auto flash =
                std::make_unique<CDrawableObject>(kTempleDoorsImages + SymbolStages::FlashName(symbol));
            // The flash lies right on the door symbol and must not be picked by DoorSymbolAt in
            // its place.
            flash->SetHitTestable(false);
            const CVector2 at = door->GetPosition();
            flash->SetPosition(at.x, at.y);
            flash->SetAnimation(kFlashAnimation, false, true);
            flash->SetRenderQueue(kFlashLayer);
            flash->HideWhenAnimationEnds();
            AddObject(flash.release());
        }
        PlayTempleDoorsSound(kRightClick);
        return;
    }
    // Reached after Missed and Wrong, as Found has returned already. Each click that counts as
    // wrong adds an entry of age 0.
    if (click.countsAsWrong) mWrongClickAges.push_back(0.0f);
}

void CAidsTempleDoorsBoard::Found(const std::string& symbol) {
    auto it = std::find_if(mWantedRow.begin(), mWantedRow.end(),
                           [&](const CDrawableObject* object) { return object->GetName() == symbol; });
    if (it == mWantedRow.end()) return;
    // Taken out before erase makes the iterator invalid. One entry leaves the row per call, even
    // if the name should stand in it twice.
    CDrawableObject* lit = *it;
    lit->ChangeImage(SymbolStages::LitName(symbol), kLitDelay, false);
    lit->SetCrossFadeStep(kLitCrossFade);
    mWantedRow.erase(it);
    mLitRow.push_back(lit);
}

void CAidsTempleDoorsBoard::Update() {
    if (!UpdateFrameBase()) return;
    UpdateSkipCountdown();
    UpdateHelp();
    if (mStages.Step(gFrameTime)) StartStage();
    // The doors' closing words open before the board leaves, however it was solved.
    if (!UpdateCompletion()) ShowHelpDialog(kSolvedHelpText, 0.0f, 0.0f, 0.0f, false);
}

void CAidsTempleDoorsBoard::DrawOverlay(Graphics& g) {
    // The base overlay is drawn first, so the penalty cursor comes out on top of it.
    CMinigameBoard::DrawOverlay(g);
    DrawPenaltyCursor(g);
}

} // namespace Ember
