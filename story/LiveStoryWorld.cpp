/*
 * Carries out the story's questions and commands on the running game. They go to one of three
 * places, each looked up again on every call: the current player's profile, the scene board behind
 * the WorldBoard pointer, or the close-up view that is open. When the place or the object is not
 * there, a command does nothing and a question gets a neutral answer, so story code need not test
 * first. Profile calls name a level by path and do not depend on which board is shown, while board
 * calls act on the objects in front of the player. PerformObjectStep is the widest entry: it finds
 * one object and offers the step to the animation steps, then the board steps, then its own list.
 */
#include "story/LiveStoryWorld.h"

#include "framework/TwisterRandom.h"
#include "game/BoardShell.h"
#include "game/UserProfile.h"
#include "game/WorldHost.h"
#include "scene/animation/MeshAnimation.h"
#include "scene/board/BaseBoard.h"
#include "scene/board/BoardStory.h"
#include "scene/board/DrawableObject.h"
#include "scene/board/TransfertZone.h"
#include "scenes/IncreaseDialog.h"
#include "story/StoryRules.h"

namespace Ember {

namespace {

// Gives null both for a null pointer and for a board that is not a CBaseBoard, so the callers'
// single test covers the two cases.
CBaseBoard* SceneBoard(WorldBoard* board) {
    return dynamic_cast<CBaseBoard*>(board);
}

// A null result may mean no scene board or no such object; callers treat the two alike.
CDrawableObject* FindOn(WorldBoard* board, const std::string& object) {
    CBaseBoard* scene = SceneBoard(board);
    return scene ? scene->FindObject(object) : nullptr;
}

} // namespace

// Asked for on every call and not stored, because the current player can change or be absent.
// Without one, the questions below answer false or empty and the writes are dropped.
CUserProfile* LiveStoryWorld::Profile() {
    return GetBoardShell().GetCurrentUser();
}

// The test of the pointer comes first and cuts the expression short, so "no player" reads the same
// as "not found". The other yes-or-no questions to the profile follow this pattern.
bool LiveStoryWorld::WasItemFound(const std::string& name) {
    CUserProfile* p = Profile();
    return p && p->WasItemFound(name);
}

bool LiveStoryWorld::HasItem(const std::string& name) {
    CUserProfile* p = Profile();
    return p && p->HasItem(name);
}

bool LiveStoryWorld::IsItemComplete(const std::string& name) {
    CUserProfile* p = Profile();
    return p && p->IsItemComplete(name);
}

// Without a player the answer is an empty string, so a comparison with "yes" fails just as it does
// for a flag that was not set.
std::string LiveStoryWorld::GetFlag(const std::string& name) {
    CUserProfile* p = Profile();
    return p ? p->GetFlag(name) : std::string();
}

bool LiveStoryWorld::IsTaskActive(int task) {
    CUserProfile* p = Profile();
    return p && p->IsTaskActive(task);
}

bool LiveStoryWorld::WasTaskAdded(int task) {
    CUserProfile* p = Profile();
    return p && p->WasTaskAdded(task);
}

bool LiveStoryWorld::IsObjectDisabled(const std::string& level, const std::string& name) {
    CUserProfile* p = Profile();
    return p && p->IsObjectDisabled(level, name);
}

// The profile takes the level and the zone as one ObjectRef here, level first, while its disabled
// counterpart takes them as two arguments.
bool LiveStoryWorld::WasZoneEnabled(const std::string& level, const std::string& zone) {
    CUserProfile* p = Profile();
    return p && p->WasZoneEnabled(ObjectRef{level, zone});
}

// Not the opposite of WasZoneEnabled: the two are separate questions to the profile, and without a
// player both are false.
bool LiveStoryWorld::WasZoneDisabled(const std::string& level, const std::string& zone) {
    CUserProfile* p = Profile();
    return p && p->WasZoneDisabled(level, zone);
}

bool LiveStoryWorld::HasErasedHint(const std::string& hint) {
    CUserProfile* p = Profile();
    return p && p->HasErasedHint(hint);
}

// Looks at the visible switch alone, so an object shown at alpha 0 still counts. IsObjectShowing
// is the one that also looks at the alpha.
bool LiveStoryWorld::IsObjectVisible(WorldBoard* board, const std::string& object) {
    CDrawableObject* found = FindOn(board, object);
    return found && found->IsVisible();
}

// The object is named by level path, with no board involved, so a level other than the one on
// screen can be changed.
void LiveStoryWorld::EnableObject(const std::string& level, const std::string& name, bool fade, bool now,
                                  float delay, float fadeStep) {
    if (CUserProfile* p = Profile()) p->EnableObject(level, name, fade, now, delay, fadeStep);
}

// The order of arguments differs from EnableObject: there `now` comes before the delay, here
// `shadow` has that place and `now` follows the delay. Bools and floats convert into each other
// silently, so the compiler accepts a swapped pair.
void LiveStoryWorld::DisableObject(const std::string& level, const std::string& name, bool fade, bool shadow,
                                   float delay, bool now, float fadeOutStep) {
    if (CUserProfile* p = Profile()) p->DisableObject(level, name, fade, shadow, delay, now, fadeOutStep);
}

// The last two arguments of the profile's call are fixed here, and the story cannot choose them.
void LiveStoryWorld::AddObject(const std::string& level, const std::string& image, float x, float y,
                               int renderQueue) {
    if (CUserProfile* p = Profile()) p->AddObject(level, image, x, y, renderQueue, false, 0.0f);
}

void LiveStoryWorld::MoveObject(const std::string& level, const std::string& name, float x, float y, bool now,
                                bool animate, float speed, float delay) {
    if (CUserProfile* p = Profile()) p->MoveObject(level, name, x, y, now, animate, speed, delay);
}

void LiveStoryWorld::EnableZone(const std::string& level, const std::string& zone, float seconds) {
    if (CUserProfile* p = Profile()) p->EnableZone(level, zone, seconds);
}

void LiveStoryWorld::DisableZone(const std::string& level, const std::string& zone) {
    if (CUserProfile* p = Profile()) p->DisableZone(level, zone);
}

void LiveStoryWorld::AddOnGroundItem(const std::string& level, const std::string& item) {
    if (CUserProfile* p = Profile()) p->AddOnGroundItem(level, item);
}

// The board is handed on as it came, without a cast or a test, so it may be null or something
// other than a scene board.
void LiveStoryWorld::TakeItem(const std::string& item, WorldBoard* board) {
    if (CUserProfile* p = Profile()) p->TakeItem(item, board);
}

void LiveStoryWorld::RemoveItem(const std::string& item) {
    if (CUserProfile* p = Profile()) p->RemoveItem(item);
}

void LiveStoryWorld::SetFlag(const std::string& name, const std::string& value) {
    if (CUserProfile* p = Profile()) p->SetFlag(name, value);
}

void LiveStoryWorld::IncrementFlag(const std::string& name) {
    if (CUserProfile* p = Profile()) p->IncrementFlag(name);
}

void LiveStoryWorld::AddTask(int task, int before) {
    if (CUserProfile* p = Profile()) p->AddTask(task, before);
}

void LiveStoryWorld::CompleteTask(int task) {
    if (CUserProfile* p = Profile()) p->CompleteTask(task);
}

// Goes to the board story and not to the profile, although HasErasedHint puts its question to the
// profile. It is therefore not held back when there is no player.
void LiveStoryWorld::EraseHint(const std::string& hint, bool persist) {
    GetBoardStory().EraseHint(hint, persist);
}

void LiveStoryWorld::CloseCloseUps(float delay) {
    // The host's own call, not the story action of the same name.
    Ember::CloseCloseUpDialogs(delay);
}

// Needs no board, unlike PlaySoundDelayed and StartLevelSound, which do nothing without a scene
// board.
void LiveStoryWorld::PlaySound(const std::string& path, bool looped, int volume, bool secondCopy) {
    GetWorldHost().PlaySound(path, looped, volume, secondCopy);
}

void LiveStoryWorld::GoToNextLevel(WorldBoard* board) {
    if (CBaseBoard* scene = SceneBoard(board)) scene->GoToNextLevel();
}

void LiveStoryWorld::ChangeLevel(WorldBoard* board, const std::string& level, float delay) {
    if (CBaseBoard* scene = SceneBoard(board)) scene->ChangeLevel(level, delay);
}

// Passes the number on and leaves finding the text to the board; ShowHelpText below fetches the
// text from the host and passes the words.
void LiveStoryWorld::ShowHelpTextById(WorldBoard* board, int textId, float delay) {
    if (CBaseBoard* scene = SceneBoard(board)) scene->ShowHelpTextById(textId, delay);
}

void LiveStoryWorld::ShowHelpText(WorldBoard* board, int textId, float delay) {
    if (CBaseBoard* scene = SceneBoard(board)) scene->ShowHelpText(GetWorldHost().GetText(textId), delay);
}

void LiveStoryWorld::ShowFoundItemDialog(WorldBoard* board, const std::string& item, int textId) {
    if (CBaseBoard* scene = SceneBoard(board)) scene->ShowFoundItemDialog(item, textId, false);
}

void LiveStoryWorld::PlaySoundDelayed(WorldBoard* board, const std::string& path, float delay) {
    if (CBaseBoard* scene = SceneBoard(board)) scene->PlaySoundDelayed(path, delay);
}

void LiveStoryWorld::StartLevelSound(WorldBoard* board, const std::string& path, float delay) {
    // A second looped copy would play on after StopLevelSound has stopped the first.
    CBaseBoard* scene = SceneBoard(board);
    // A repeated request for a sound the level already has is dropped whole, together with its new
    // delay.
    if (scene && !scene->HasLevelSound(path)) scene->StartLevelSound(path, delay);
}

void LiveStoryWorld::StopLevelSound(WorldBoard* board, const std::string& path) {
    if (CBaseBoard* scene = SceneBoard(board)) scene->StopLevelSound(path);
}

void LiveStoryWorld::BlockInput(WorldBoard* board, float seconds) {
    if (CBaseBoard* scene = SceneBoard(board)) scene->BlockInput(seconds);
}

// An object can only be found on a scene board, so the second cast cannot give null once the
// search has succeeded.
void LiveStoryWorld::ObjectFound(WorldBoard* board, const std::string& object) {
    if (CDrawableObject* found = FindOn(board, object)) SceneBoard(board)->ObjectFound(found);
}

// Shorthand for ShowObject with `once` off and full alpha on.
void LiveStoryWorld::RevealObject(WorldBoard* board, const std::string& object) {
    ShowObject(board, object, false, true);
}

void LiveStoryWorld::ShowObject(WorldBoard* board, const std::string& object, bool once, bool fullAlpha) {
    if (CBaseBoard* scene = SceneBoard(board)) scene->ShowObject(object, once, fullAlpha);
}

void LiveStoryWorld::ShowObjects(WorldBoard* board, const std::string& object, bool once, bool fullAlpha,
                                 float appearDelay) {
    if (CBaseBoard* scene = SceneBoard(board)) scene->ShowObjects(object, once, fullAlpha, appearDelay);
}

void LiveStoryWorld::HideObjects(WorldBoard* board, const std::string& object, bool fade, float seconds) {
    if (CBaseBoard* scene = SceneBoard(board)) scene->HideObjects(object, fade, seconds);
}

void LiveStoryWorld::PlayObjectCellsOnce(WorldBoard* board, const std::string& object, bool loop) {
    if (CBaseBoard* scene = SceneBoard(board)) scene->PlayObjectCellsOnce(object, loop);
}

void LiveStoryWorld::DropHeldItem(WorldBoard* board, bool backToToolbar) {
    if (CBaseBoard* scene = SceneBoard(board)) scene->DropHeldItem(backToToolbar);
}

void LiveStoryWorld::TakeItemInHand(WorldBoard* board, const std::string& item) {
    if (CBaseBoard* scene = SceneBoard(board)) scene->TakeItemInHand(item);
}

// The image is fetched from the host by name only when there is a scene board to fly it, since the
// lookup is made inside the condition.
void LiveStoryWorld::FlyImageToToolbar(WorldBoard* board, const std::string& image, float x, float y,
                                       float seconds, bool disableObject, bool takeItem) {
    if (CBaseBoard* scene = SceneBoard(board))
        scene->FlyImageToToolbar(GetWorldHost().GetImage(image, true, false), x, y, seconds, disableObject,
                                 takeItem);
}

void LiveStoryWorld::StartCameraAnimation(WorldBoard* board, const std::string& path) {
    if (CBaseBoard* scene = SceneBoard(board)) scene->StartCameraAnimation(path);
}

void LiveStoryWorld::StartParticles(WorldBoard* board, float x, float y, const std::string& emitter,
                                    bool drawnByOwner) {
    if (CBaseBoard* scene = SceneBoard(board)) scene->StartParticles(x, y, emitter, drawnByOwner);
}

void LiveStoryWorld::OpenCloseUpDialog(WorldBoard* board, const std::string& level, bool flag) {
    if (CBaseBoard* scene = SceneBoard(board)) scene->OpenCloseUpDialog(level, flag);
}

// The board's name for this delay is the feather; CircePalace sets the same value directly on its
// board.
void LiveStoryWorld::SetTaskNoticeDelay(WorldBoard* board, float seconds) {
    if (CBaseBoard* scene = SceneBoard(board)) scene->SetFeatherDelay(seconds);
}

// Both a missing board and a missing zone end in a null `found`, and then no delay is set.
void LiveStoryWorld::SetZoneEnableDelay(WorldBoard* board, const std::string& zone, float seconds) {
    CBaseBoard* scene = SceneBoard(board);
    if (CTransfertZone* found = scene ? scene->FindZone(zone) : nullptr) found->SetEnableDelay(seconds);
}

// Puts the result of a combination where the replaced object stands: with the old one at (320,
// 210), the result moves to (320, 210). If the old one is not on the board, the result keeps its
// own place. The old object is only read, so hiding it is up to the caller. ObjectFound comes
// last, when the result is visible and in position.
void LiveStoryWorld::PlaceResult(WorldBoard* board, const std::string& object, const std::string& replaced) {
    CDrawableObject* result = FindOn(board, object);
    if (!result) return;
    result->Show();
    result->SetAlpha(255.0f);
    if (CDrawableObject* old = FindOn(board, replaced)) {
        const CVector2 where = old->GetPosition();
        result->SetPosition(where.x, where.y);
    }
    SceneBoard(board)->ObjectFound(result);
}

// The last argument, which SetAnimation takes as `transformed`, is always true on this path. A
// step that needs it off goes through PerformObjectStep.
void LiveStoryWorld::SetObjectAnimation(WorldBoard* board, const std::string& object, const std::string& path,
                                        bool loop) {
    if (CDrawableObject* found = FindOn(board, object)) found->SetAnimation(path, loop, true);
}

// Works on the object itself, while PlayObjectCellsOnce leaves the work to the board.
void LiveStoryWorld::ShowObjectCellsOnce(WorldBoard* board, const std::string& object) {
    if (CDrawableObject* found = FindOn(board, object)) {
        found->Show();
        found->SetCellLoop(false);
    }
}

void LiveStoryWorld::FadeInObject(WorldBoard* board, const std::string& object, float step, float delay) {
    if (CDrawableObject* found = FindOn(board, object)) found->FadeIn(step, delay, true);
}

// Lets the current movement play out: it is marked to be removed at its end, and the standing
// animation is queued behind it as a loop. An object with no animation just gets the queued one.
void LiveStoryWorld::SetStandingPose(WorldBoard* board, const std::string& object, const std::string& path) {
    CDrawableObject* found = FindOn(board, object);
    if (!found) return;
    if (CMeshAnimation* current = found->GetAnimation()) current->SetRemoveWhenDone(true);
    found->SetNextAnimation(path, true);
}

// Null when no close-up is open and also when the one open is of another type. IsCloseUpOpen and
// the CloseUp commands rest on this, so they treat such a view as not open.
CIncreaseDialog* LiveStoryWorld::OpenCloseUpView() {
    return dynamic_cast<CIncreaseDialog*>(GetWorldHost().GetCloseUp());
}

bool LiveStoryWorld::HasObject(WorldBoard* board, bool inCloseUp, const std::string& object) {
    return FindObject(board, inCloseUp, object) != nullptr;
}

// `inCloseUp` chooses one place to search, and there is no falling back to the other. For a
// close-up the board is not used at all, so it may be null.
CDrawableObject* LiveStoryWorld::FindObject(WorldBoard* board, bool inCloseUp, const std::string& object) {
    if (!inCloseUp) return FindOn(board, object);
    CIncreaseDialog* closeUp = OpenCloseUpView();
    return closeUp ? closeUp->FindObject(object) : nullptr;
}

namespace {

// The steps that play or set the object's animations and picture cells; false for any other step.
bool PerformAnimationStep(CDrawableObject& it, const ObjectStep& step) {
    using Kind = ObjectStep::Kind;
    // True means that the step belongs here, not that it had an effect. A step that needs an
    // animation returns true even when the object has none; otherwise it would be offered to the
    // later stages as unknown.
    switch (step.kind) {
    case Kind::PlayAnimation:
        it.PlayAnimation(step.path, step.looped, step.transformed, step.resume);
        return true;
    case Kind::SetAnimation:
        it.SetAnimation(step.path, step.looped, step.transformed);
        return true;
    case Kind::SetNextAnimation:
        it.SetNextAnimation(step.path, step.looped);
        return true;
    // kLastFrame is a marker and must not reach SetFrame as a number. Frames count from 0, so an
    // animation of 40 frames gives 39. The marker needs an animation to count, and without one
    // nothing happens; an ordinary frame number is passed to the object either way.
    case Kind::SetFrame:
        if (step.frame != ObjectStep::kLastFrame)
            it.SetFrame(step.frame, step.looped);
        else if (const CMeshAnimation* animation = it.GetAnimation())
            it.SetFrame(static_cast<float>(animation->GetFrameCount() - 1), step.looped);
        return true;
    case Kind::RemoveAnimation:
        it.RemoveAnimation();
        return true;
    // Sets the frame on the animation and not on the object, so here an ordinary frame number also
    // needs an animation to be present.
    case Kind::AnimationFrame:
        if (CMeshAnimation* animation = it.GetAnimation()) {
            const float last = static_cast<float>(animation->GetFrameCount() - 1);
            animation->SetFrame(step.frame == ObjectStep::kLastFrame ? last : step.frame);
        }
        return true;
    case Kind::FreezeAnimationPose:
        it.FreezeAnimationPose();
        return true;
    case Kind::JumpToEnd:
        if (CMeshAnimation* animation = it.GetAnimation()) animation->JumpToEnd();
        return true;
    case Kind::HideWhenAnimationEnds:
        it.HideWhenAnimationEnds();
        return true;
    case Kind::SetCellLoop:
        it.SetCellLoop(step.looped);
        return true;
    case Kind::QueueImageAfterCells:
        it.QueueImageAfterCells(step.path);
        return true;
    case Kind::SetCellStartDelay:
        it.SetCellStartDelay(step.delay);
        return true;
    // Added to the list, not assigned, so earlier entries stay, and performing the same step twice
    // leaves two entries.
    case Kind::HideOnCellsEnd:
        it.hideOnAnimationEnd.push_back(step.path);
        return true;
    case Kind::SetLooped:
        it.SetLooped(step.looped);
        return true;
    // Tells PerformObjectStep to offer the step to the next stage.
    default:
        return false;
    }
}

// The steps that the object's board carries out (flights, particles, blocked input); false for any
// other step. Without a scene board they do nothing.
bool PerformBoardStep(CBaseBoard* scene, CDrawableObject* it, CVector2 onScreen, const ObjectStep& step) {
    using Kind = ObjectStep::Kind;
    // As with the animation steps, true is returned for a kind that belongs here even if there is
    // no board; the step must not go on to the last list.
    switch (step.kind) {
    case Kind::FlyToToolbar:
        if (scene) scene->FlyObjectToToolbar(it, step.delay, step.disableObject, step.takeItem);
        return true;
    case Kind::FlyImage:
        if (scene) {
            // The start counts as not given only when both coordinates are -1. With (-1, -1) the
            // flight begins at the object's place on screen, but (-1, 50) is taken literally.
            const bool fromItself = step.fromX == -1.0f && step.fromY == -1.0f;
            scene->FlyObjectImage(it, step.toX, step.toY, step.delay, fromItself ? onScreen.x : step.fromX,
                                  fromItself ? onScreen.y : step.fromY);
        }
        return true;
    // Flies the picture the object shows at this moment, starting from its place on screen.
    case Kind::FlyImageToToolbar:
        if (scene)
            scene->FlyImageToToolbar(it->GetCurrentImage(), onScreen.x, onScreen.y, step.delay,
                                     step.disableObject, step.takeItem);
        return true;
    case Kind::StartParticles:
        if (scene) {
            // Uses the object's position in its own frame, not the screen position the flights
            // use. `step.on` goes in as `drawnByOwner`.
            const CVector2 at = it->GetPosition();
            scene->StartParticles(at.x, at.y, step.path, step.on);
        }
        return true;
    case Kind::BlockBoardInput:
        // The delay field serves as the length of the block, in seconds.
        if (scene) scene->BlockInput(step.delay);
        return true;
    default:
        return false;
    }
}

} // namespace

// Finds the object, works out its place on screen and offers the step to each stage in turn until
// one claims it. A new ObjectStep kind has to be added to exactly one of the three lists: a kind
// claimed by an earlier stage never reaches a later one, and a kind in none of them is silently
// ignored.
void LiveStoryWorld::PerformObjectStep(WorldBoard* board, bool inCloseUp, const std::string& object,
                                       const ObjectStep& step) {
    CDrawableObject* it = FindObject(board, inCloseUp, object);
    // Holds for the board's steps too: even a block of input, which makes no use of the object, is
    // dropped when the object is not found.
    if (!it) return;
    // The close-up's objects stand in its own frame; a flight starts where they are on screen.
    CVector2 onScreen = it->GetPosition();
    // An object at (120, 80) in a close-up that stands at (200, 150) is on screen at (320, 230).
    // For an object on the board, its own position is used unchanged.
    if (CIncreaseDialog* closeUp = inCloseUp ? OpenCloseUpView() : nullptr) {
        onScreen.x += static_cast<float>(closeUp->X());
        onScreen.y += static_cast<float>(closeUp->Y());
    }
    // The board stage is asked only after the animation stage has said false, so a step is not
    // carried out twice.
    if (PerformAnimationStep(*it, step) || PerformBoardStep(SceneBoard(board), it, onScreen, step)) return;
    using Kind = ObjectStep::Kind;
    // The step's fields are shared between kinds and change meaning with them: `count` is the
    // number of blinks for Blink but the queue for SetRenderQueue.
    switch (step.kind) {
    case Kind::Show:
        it->Show();
        break;
    case Kind::SetAlpha:
        it->SetAlpha(step.alpha);
        break;
    case Kind::FadeIn:
        it->FadeIn(step.step, step.delay, step.cancel);
        break;
    case Kind::FadeOut:
        it->FadeOut(step.step, step.delay, step.cancel);
        break;
    case Kind::SetFadeOutAfterFadeIn:
        it->SetFadeOutAfterFadeIn(step.on, step.delay);
        break;
    case Kind::SetAppearDelay:
        it->SetAppearDelay(step.delay);
        break;
    case Kind::SetUpdateDelay:
        it->SetUpdateDelay(step.delay);
        break;
    case Kind::SetScale:
        it->SetScale(step.scale);
        break;
    case Kind::Blink:
        it->Blink(nullptr, step.count);
        break;
    case Kind::ChangeImage:
        it->ChangeImage(step.path, step.delay, step.on);
        break;
    case Kind::SetRenderQueue:
        it->SetRenderQueue(step.count);
        break;
    case Kind::Hide:
        it->Hide(step.delay);
        break;
    // The interval is a fixed part plus a random one: a delay of 4, a spread of 6 and a draw of
    // 2.5 give 6.5, and the result lies between 4 and 10. It is drawn when the step is performed
    // and then stored. A random source that has been set is used in place of the game's.
    case Kind::SetReappearInterval:
        it->reappearInterval = step.delay + (mRandom ? mRandom(step.spread) : RandomFloat(step.spread));
        break;
    case Kind::SetFadeInAfterFadeOut:
        it->SetFadeInAfterFadeOut(step.on, step.delay);
        break;
    // Here `toX` and `toY` are the scales to reach, while for FlyImage they are the point to fly
    // to.
    case Kind::ScaleTo:
        it->ScaleTo(step.toX, step.toY, step.step, step.delay);
        break;
    default:
        break;
    }
}

bool LiveStoryWorld::IsCloseUpOpen() {
    return OpenCloseUpView() != nullptr;
}

// Like the CloseUp commands that follow, it takes no board and does nothing when no such view is
// open.
void LiveStoryWorld::CloseUpPlayUseObject(const std::string& object) {
    if (CIncreaseDialog* closeUp = OpenCloseUpView()) closeUp->PlayUseObject(object);
}

void LiveStoryWorld::CloseUpSetObjectAnimation(const std::string& object, const std::string& path,
                                               bool looped, bool hideWhenDone) {
    if (CIncreaseDialog* closeUp = OpenCloseUpView())
        closeUp->SetObjectAnimation(object, path, looped, hideWhenDone);
}

void LiveStoryWorld::CloseUpShowObject(const std::string& object, bool fade) {
    if (CIncreaseDialog* closeUp = OpenCloseUpView()) closeUp->ShowObject(object, fade);
}

void LiveStoryWorld::CloseUpStartSkipCountdown() {
    if (CIncreaseDialog* closeUp = OpenCloseUpView()) closeUp->StartSkipCountdown();
}

void LiveStoryWorld::CloseUpClearMoveRect() {
    if (CIncreaseDialog* closeUp = OpenCloseUpView()) closeUp->ClearMoveRect();
}

// Closes the view through its own method, whereas CloseCloseUps makes the host's general call and
// does not look for a view first.
void LiveStoryWorld::CloseUpClose(float delay) {
    if (CIncreaseDialog* closeUp = OpenCloseUpView()) closeUp->Close(delay);
}

// A missing object gives -1, which lies outside the alpha range of 0 to 255, so it can be told
// from an object that is there but fully transparent.
float LiveStoryWorld::ObjectAlpha(WorldBoard* board, const std::string& object) {
    const CDrawableObject* it = FindOn(board, object);
    return it ? it->GetAlpha() : -1.0f;
}

// An empty string stands for a missing object as well as for an object without an animation.
std::string LiveStoryWorld::ObjectAnimationPath(WorldBoard* board, const std::string& object) {
    const CDrawableObject* it = FindOn(board, object);
    return it && it->GetAnimation() ? it->GetAnimation()->GetPath() : std::string();
}

// The namespace in front is needed: a plain RandomInt would find this method again and call itself
// without end.
int LiveStoryWorld::RandomInt(int n) {
    return mRandomInt ? mRandomInt(n) : Ember::RandomInt(n);
}

// Gives the animation's name where ObjectAnimationPath gives its path; the two are not
// interchangeable in a comparison.
std::string LiveStoryWorld::ObjectAnimationName(WorldBoard* board, const std::string& object) {
    const CDrawableObject* found = FindOn(board, object);
    const CMeshAnimation* animation = found ? found->GetAnimation() : nullptr;
    return animation ? animation->GetName() : std::string();
}

// Only an alpha of exactly 0 counts as unseen, so an object that has just begun to fade in, or has
// nearly faded out, is still showing.
bool LiveStoryWorld::IsObjectShowing(WorldBoard* board, const std::string& object) {
    const CDrawableObject* found = FindOn(board, object);
    return found && found->IsVisible() && found->GetAlpha() != 0.0f;
}

} // namespace Ember
