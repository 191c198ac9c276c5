#include "story/LiveStoryWorld.h"

#include "game/BoardShell.h"
#include "game/UserProfile.h"
#include "game/WorldHost.h"
#include "scene/BaseBoard.h"
#include "scene/BoardStory.h"
#include "scene/DrawableObject.h"
#include "scene/MeshAnimation.h"

namespace Ember {

namespace {

CBaseBoard* SceneBoard(WorldBoard* board) {
    return dynamic_cast<CBaseBoard*>(board);
}

CDrawableObject* FindOn(WorldBoard* board, const std::string& object) {
    CBaseBoard* scene = SceneBoard(board);
    return scene ? scene->FindObject(object) : nullptr;
}

} // namespace

CUserProfile* LiveStoryWorld::Profile() {
    return GetBoardShell().GetCurrentUser();
}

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

bool LiveStoryWorld::WasZoneEnabled(const std::string& level, const std::string& zone) {
    CUserProfile* p = Profile();
    return p && p->WasZoneEnabled(ObjectRef{level, zone});
}

bool LiveStoryWorld::WasZoneDisabled(const std::string& level, const std::string& zone) {
    CUserProfile* p = Profile();
    return p && p->WasZoneDisabled(level, zone);
}

bool LiveStoryWorld::HasErasedHint(const std::string& hint) {
    CUserProfile* p = Profile();
    return p && p->HasErasedHint(hint);
}

bool LiveStoryWorld::IsObjectVisible(WorldBoard* board, const std::string& object) {
    CDrawableObject* found = FindOn(board, object);
    return found && found->IsVisible();
}

void LiveStoryWorld::DisableObject(const std::string& level, const std::string& name, bool fade, float delay,
                                   bool applyOnScreen) {
    if (CUserProfile* p = Profile()) p->DisableObject(level, name, fade, false, delay, applyOnScreen, 0.0f);
}

void LiveStoryWorld::EnableObject(const std::string& level, const std::string& name, bool fade, float delay) {
    if (CUserProfile* p = Profile()) p->EnableObject(level, name, fade, true, delay, 3.0f);
}

void LiveStoryWorld::AddObject(const std::string& level, const std::string& image, float x, float y,
                               int renderQueue) {
    if (CUserProfile* p = Profile()) p->AddObject(level, image, x, y, renderQueue, false, 0.0f);
}

void LiveStoryWorld::MoveObject(const std::string& level, const std::string& name, float x, float y,
                                bool animate, float speed, float delay) {
    if (CUserProfile* p = Profile()) p->MoveObject(level, name, x, y, true, animate, speed, delay);
}

void LiveStoryWorld::EnableZone(const std::string& level, const std::string& zone) {
    if (CUserProfile* p = Profile()) p->EnableZone(level, zone, 0.0f);
}

void LiveStoryWorld::DisableZone(const std::string& level, const std::string& zone) {
    if (CUserProfile* p = Profile()) p->DisableZone(level, zone);
}

void LiveStoryWorld::AddOnGroundItem(const std::string& level, const std::string& item) {
    if (CUserProfile* p = Profile()) p->AddOnGroundItem(level, item);
}

void LiveStoryWorld::TakeItem(const std::string& item) {
    if (CUserProfile* p = Profile()) p->TakeItem(item, nullptr);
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

void LiveStoryWorld::EraseHint(const std::string& hint) {
    GetBoardStory().EraseHint(hint, true);
}

void LiveStoryWorld::CloseCloseUps(float delay) {
    CloseCloseUpDialogs(delay);
}

void LiveStoryWorld::PlaySound(const std::string& path) {
    GetWorldHost().PlaySound(path, false, 100, false);
}

void LiveStoryWorld::GoToNextLevel(WorldBoard* board) {
    if (CBaseBoard* scene = SceneBoard(board)) scene->GoToNextLevel();
}

void LiveStoryWorld::ChangeLevel(WorldBoard* board, const std::string& level, float delay) {
    if (CBaseBoard* scene = SceneBoard(board)) scene->ChangeLevel(level, delay);
}

void LiveStoryWorld::ShowHelpTextById(WorldBoard* board, int textId) {
    if (CBaseBoard* scene = SceneBoard(board)) scene->ShowHelpTextById(textId, 0.0f);
}

void LiveStoryWorld::ShowFoundItemDialog(WorldBoard* board, const std::string& item, int textId) {
    if (CBaseBoard* scene = SceneBoard(board)) scene->ShowFoundItemDialog(item, textId, false);
}

void LiveStoryWorld::PlaySoundDelayed(WorldBoard* board, const std::string& path, float delay) {
    if (CBaseBoard* scene = SceneBoard(board)) scene->PlaySoundDelayed(path, delay);
}

void LiveStoryWorld::BlockInput(WorldBoard* board, float seconds) {
    if (CBaseBoard* scene = SceneBoard(board)) scene->BlockInput(seconds);
}

void LiveStoryWorld::ObjectFound(WorldBoard* board, const std::string& object) {
    if (CDrawableObject* found = FindOn(board, object)) SceneBoard(board)->ObjectFound(found);
}

void LiveStoryWorld::RevealObject(WorldBoard* board, const std::string& object) {
    if (CBaseBoard* scene = SceneBoard(board)) scene->ShowObject(object, false, true);
}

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

void LiveStoryWorld::SetObjectAnimation(WorldBoard* board, const std::string& object, const std::string& path,
                                        bool loop) {
    if (CDrawableObject* found = FindOn(board, object)) found->SetAnimation(path, loop, true);
}

void LiveStoryWorld::ShowObjectCellsOnce(WorldBoard* board, const std::string& object) {
    if (CDrawableObject* found = FindOn(board, object)) {
        found->Show();
        found->SetCellLoop(false);
    }
}

void LiveStoryWorld::FadeInObject(WorldBoard* board, const std::string& object, float step, float delay) {
    if (CDrawableObject* found = FindOn(board, object)) found->FadeIn(step, delay, true);
}

void LiveStoryWorld::SetStandingPose(WorldBoard* board, const std::string& object, const std::string& path) {
    CDrawableObject* found = FindOn(board, object);
    if (!found) return;
    if (CMeshAnimation* current = found->GetAnimation()) current->SetRemoveWhenDone(true);
    found->SetNextAnimation(path, true);
}

} // namespace Ember
