// Operations that the story and the zones ask of the board by name: objects, particles,
// close-ups and the zones of other levels.
#include "scene/board/BaseBoard.h"

#include "framework/Dialog.h"
#include "framework/EmberAppBase.h"
#include "framework/Graphics.h"
#include "framework/WidgetManager.h"
#include "game/BoardShell.h"
#include "game/GameGlobals.h"
#include "game/GameUtil.h"
#include "game/HudBars.h"
#include "game/StartupData.h"
#include "game/TextLayout.h"
#include "game/UserProfile.h"
#include "game/WorldCloseUp.h"
#include "game/WorldHost.h"
#include "game/XmlNode.h"
#include "media/EmberImage.h"
#include "scene/board/BoardStory.h"
#include "scene/board/DrawableObject.h"
#include "scene/board/ItemFlight.h"
#include "scene/particles/MP_Device_WRAP.h"
#include "scene/particles/MP_Emitter.h"
#include "scene/particles/MP_Manager.h"
#include "scene/animation/MeshAnimation.h"
#include "scene/board/SceneDialogs.h"
#include "scene/board/TransfertZone.h"
#include "scene/board/WaypointWalker.h"

namespace Ember {

namespace {

// Shows an object; `once` plays its animation a single time and hides it at the end.
void Reveal(CDrawableObject& object, bool once, bool fullAlpha) {
    object.Show();
    if (once) {
        object.SetLooped(false);
        object.HideWhenAnimationEnds();
    }
    if (fullAlpha) object.SetAlpha(255.0f);
}

} // namespace

// The outer loop runs over the board's objects, so the result follows their order in mObjects and
// not the order of the names. A name listed twice returns its objects twice. The pointers are
// borrowed: the board keeps ownership through mObjects.
std::vector<CDrawableObject*> CBaseBoard::FindObjectsByNames(const std::vector<std::string>& names) const {
    std::vector<CDrawableObject*> found;
    for (const auto& object : mObjects) {
        for (const std::string& name : names)
            if (object->GetName() == name) found.push_back(object.get());
    }
    return found;
}

// Acts on the single object that FindObject returns; ShowObjects is the variant for every object
// sharing the name. An unknown name is ignored.
void CBaseBoard::ShowObject(const std::string& name, bool once, bool fullAlpha) {
    if (CDrawableObject* object = FindObject(name)) Reveal(*object, once, fullAlpha);
}

// The appear delay is set after Reveal on each object, so objects sharing a name all wait the same
// time.
void CBaseBoard::ShowObjects(const std::string& name, bool once, bool fullAlpha, float appearDelay) {
    for (CDrawableObject* object : FindObjectsByName(name)) {
        Reveal(*object, once, fullAlpha);
        object->SetAppearDelay(appearDelay);
    }
}

// Unlike Reveal with `once`, this does not ask for the object to be hidden when its animation
// ends. The object is also entered in mBusyObjects, which holds plain pointers and does not own
// it.
void CBaseBoard::PlayObjectCellsOnce(const std::string& name, bool cellLoop) {
    CDrawableObject* object = FindObject(name);
    if (object == nullptr) return;
    object->Show();
    object->SetLooped(false);
    object->SetCellLoop(cellLoop);
    mBusyObjects.insert(object);
}

// A request for another level is dropped here, so callers such as RestoreMovedObjects can pass
// every record without sorting them by level first.
void CBaseBoard::PlaceObjectInLevel(const std::string& level, const std::string& name, float x, float y,
                                    bool animate, float speed, float delay) {
    if (!PathsEqual(level, mLevelPath)) return;
    if (CDrawableObject* object = FindObject(name)) object->Place(x, y, animate, speed, delay);
}

// The object is built from the record alone and appended to the end of mObjects. `time` serves
// both branches: with a fade it is passed to FadeIn, without one it becomes the appear delay.
void CBaseBoard::AddObjectFromRecord(const AddedObject& record, bool fade, float time) {
    if (!PathsEqual(record.level, mLevelPath)) return;
    auto object = std::make_unique<CDrawableObject>(record.imageFile);
    object->SetTopLeftPoint(CVector2(record.x, record.y));
    object->SetRenderQueue(record.renderQueue);
    if (fade)
        object->FadeIn(5.0f, time, true);
    else
        object->SetAppearDelay(time);
    mObjects.push_back(std::move(object));
}

// The record's image text is matched against object names, and every match is treated. A fade
// takes precedence over skipFromDraw; a record with skipFromDraw and no fade only hands the
// drawing to the owner, and `time` plays no part in it.
void CBaseBoard::HideObjectsOfRecord(const DisabledObject& record, bool fade, float time) {
    if (PathsEqual(record.level, mLevelPath)) {
        for (CDrawableObject* object : FindObjectsByName(record.image)) {
            if (fade)
                object->FadeOut(5.0f, time, true);
            else if (record.skipFromDraw)
                object->SetDrawnByOwner(true);
            else
                object->Hide(time);
        }
    }
    // The object under the mouse may just have been hidden, so the hover is looked up again from
    // the last mouse position. This happens even when the record belongs to another level.
    mHoveredObject = ObjectAt(gLastMouseX, gLastMouseY, false);
}

void CBaseBoard::ShowObjectsByName(const std::string& name, float fadeStep, float delay) {
    for (CDrawableObject* object : FindObjectsByName(name))
        object->ShowFadingIn(fadeStep, delay);
}

void CBaseBoard::SetObjectFadeOutStep(const std::string& name, float step) {
    if (CDrawableObject* object = FindObject(name)) object->SetFadeOutStep(step);
}

// The emitter is borrowed from the shell's pool, and null comes back when the shell has none to
// give. UpdateBoardParticles returns it to the pool once it has stopped, so a caller must not go
// on using the pointer after that.
MP_Emitter* CBaseBoard::StartParticles(float x, float y, const std::string& emitterName, bool drawnByOwner) {
    MP_Emitter* emitter = GetBoardShell().AcquireEmitter(emitterName);
    if (emitter == nullptr) return nullptr;
    emitter->SetPosition(MP_POSITION{x, y, 0.0f});
    emitter->SetState(1);
    emitter->SetLoopMode(0);
    // Only emitters on this list are drawn by DrawParticles and handed back by
    // UpdateBoardParticles. The check timer starts at zero, so the first look at the state comes
    // after more than a second.
    mBoardParticles.push_back(BoardParticle{emitter, 0.0f, drawnByOwner});
    return emitter;
}

// Switches who draws an emitter that is already running. An emitter no longer on the list, because
// it stopped and was released, is ignored.
void CBaseBoard::SetParticlesDrawnByOwner(MP_Emitter* emitter, bool drawnByOwner) {
    for (BoardParticle& particle : mBoardParticles) {
        if (particle.emitter == emitter) {
            particle.drawnByOwner = drawnByOwner;
            return;
        }
    }
}

void CBaseBoard::UpdateBoardParticles() {
    BoardShell& shell = GetBoardShell();
    // An emitter is looked at once a second; a stopped one goes back to the pool.
    for (size_t i = 0; i < mBoardParticles.size();) {
        BoardParticle& particle = mBoardParticles[i];
        particle.checkTimer += gFrameTime;
        if (particle.checkTimer > 1.0f) {
            if (particle.emitter->GetState() == 0) {
                // `particle` refers into the vector and is not valid for this entry after the
                // erase, so the emitter is copied out first.
                MP_Emitter* emitter = particle.emitter;
                mBoardParticles.erase(mBoardParticles.begin() + static_cast<std::ptrdiff_t>(i));
                shell.ReleaseEmitter(emitter);
                // The erase moved the next entry to index i, so i must stay as it is or that entry
                // would miss this update.
                continue;
            }
            // Reached only while the emitter still runs. With frames of 0.4 s the timer goes 0.4,
            // 0.8, 1.2, is checked at 1.2 and starts again from zero.
            particle.checkTimer = 0.0f;
        }
        ++i;
    }
}

// Emitters marked drawnByOwner are left out here; drawing them is up to whoever asked for the
// mark, or they would appear twice.
void CBaseBoard::DrawParticles(Graphics& g) {
    for (const BoardParticle& particle : mBoardParticles)
        if (!particle.drawnByOwner) particle.emitter->Render(1.0f);
}

namespace {

// Sizes a close-up view to its frame image, centres it, registers it under its id and gives it
// the keyboard focus; the widget manager owns it from then on.
void ShowCloseUp(WidgetManager* manager, EmberImage* frame, Dialog* made, int id) {
    // Ownership is taken before any check, so the early return below deletes the dialog instead of
    // leaking it.
    std::unique_ptr<Dialog> dialog(made);
    if (!dialog || manager == nullptr) return;
    // Without a frame image the size is zero by zero and the dialog sits at the centre point
    // itself.
    const int width = frame != nullptr ? frame->GetWidth() : 0;
    const int height = frame != nullptr ? frame->GetHeight() : 0;
    // The centre is at 512, 378. A frame of 600 by 400 gives the left edge 512 - 300 = 212 and the
    // top edge 378 - 200 = 178.
    dialog->Resize(512 - width / 2, 378 - height / 2, width, height);
    // The pointer is released before the manager gets it, otherwise both would delete the dialog.
    Dialog* shown = dialog.release();
    manager->AddDialog(id, shown);
    manager->SetFocus(shown);
}

// All three kinds of close-up take their size from this one image. A null result is allowed, since
// ShowCloseUp checks for it.
EmberImage* CloseUpFrame() {
    return GetWorldHost().GetImage("images/interface/dialogs/increase/over", true, false);
}

} // namespace

// This and the two openers below differ only in the factory method and the id under which the
// manager registers the dialog. The dialog is made even when there is no manager; ShowCloseUp then
// destroys it.
void CBaseBoard::OpenCloseUpDialog(const std::string& levelPath, bool flag) {
    EmberImage* frame = CloseUpFrame();
    ShowCloseUp(mManager, frame, GetSceneDialogs().MakeCloseUpDialog(levelPath, flag), kCloseUpDialog);
}

void CBaseBoard::OpenChestDialog(const std::string& levelPath) {
    EmberImage* frame = CloseUpFrame();
    ShowCloseUp(mManager, frame, GetSceneDialogs().MakeChestDialog(levelPath), kChestDialog);
}

void CBaseBoard::OpenCircTableDialog(const std::string& levelPath) {
    EmberImage* frame = CloseUpFrame();
    ShowCloseUp(mManager, frame, GetSceneDialogs().MakeCircTableDialog(levelPath), kRoundTableDialog);
}

// Works only on zones of the level now on the board. It does not write to the profile, so a change
// that must outlast this board has to be recorded there separately.
void CBaseBoard::EnableZoneInLevel(const ObjectRef& zone, float delaySeconds) {
    if (!PathsEqual(zone.level, mLevelPath)) return;
    if (CTransfertZone* found = FindZone(zone.name)) found->EnableAfter(delaySeconds);
}

// The counterpart of EnableZoneInLevel, with the same level check; an unknown zone name is
// ignored.
void CBaseBoard::DisableZoneInLevel(const ObjectRef& zone) {
    if (!PathsEqual(zone.level, mLevelPath)) return;
    if (CTransfertZone* found = FindZone(zone.name)) found->Disable();
}

// The Restore methods replay the profile's records onto this board, and without a user they do
// nothing. PlaceObjectInLevel and HideObjectsOfRecord find only objects already in mObjects, so an
// added object has to be restored before it can be moved or hidden.
void CBaseBoard::RestoreAddedObjects() {
    if (CUserProfile* profile = GetBoardShell().GetCurrentUser())
        for (const AddedObject& record : profile->GetAddedObjects())
            AddObjectFromRecord(record, false, 0.0f);
}

// No fade and a time of zero, so that objects taken away earlier do not visibly fade out again
// when the board is set up.
void CBaseBoard::RestoreDisabledObjects() {
    if (CUserProfile* profile = GetBoardShell().GetCurrentUser())
        for (const DisabledObject& record : profile->GetDisabledObjects())
            HideObjectsOfRecord(record, false, 0.0f);
}

// Passes `animate` as false: the object is to be put at its recorded place, not moved there.
void CBaseBoard::RestoreMovedObjects() {
    if (CUserProfile* profile = GetBoardShell().GetCurrentUser())
        for (const MovedObject& record : profile->GetMovedObjects())
            PlaceObjectInLevel(record.level, record.name, record.x, record.y, false, 1.0f, 0.0f);
}

void CBaseBoard::RestoreDisabledZones() {
    if (CUserProfile* profile = GetBoardShell().GetCurrentUser())
        for (const ObjectRef& zone : profile->GetDisabledZones())
            DisableZoneInLevel(zone);
}

void CBaseBoard::RestoreEnabledZones() {
    if (CUserProfile* profile = GetBoardShell().GetCurrentUser())
        for (const ObjectRef& zone : profile->GetEnabledZones())
            EnableZoneInLevel(zone, 0.0f);
}

} // namespace Ember
