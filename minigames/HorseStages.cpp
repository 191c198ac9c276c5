/*
 * Runs the building of the horse on scene objects found by name. ReadStages fills the queue
 * mStages, Start hides all outlines and calls NextStage, and from then on mStage holds the
 * outlines still open. Press leads to PickUp or Drop; a successful Drop goes to PlacePart, which
 * shortens mStage and brings in the next stage or sets mSolved. Update runs beside this, driving
 * the hint and the glows from mHeld, mStage and the mouse flag. ReadStages must come before Start,
 * or there is no stage to show.
 */
#include "minigames/HorseStages.h"

#include "game/DataValues.h"
#include "game/GameUtil.h"
#include "game/TextLines.h"
#include "game/WorldHost.h"
#include "game/XmlNode.h"
#include "scene/board/BoardHelpers.h"
#include "scene/board/DrawableObject.h"

#include <algorithm>

namespace Ember {

namespace {

const char* const kSilhouettes[] = {"horse_compl_shadow_01", "horse_compl_shadow_02", "horse_compl_shadow_03",
                                    "horse_compl_shadow_04"};

bool Contains(const std::string& text, const char* word) {
    return text.find(word) != std::string::npos;
}

// Gives the part of the name before the word: "part_11_contour" with "_contour" gives "part_11". A
// name without the word comes back whole.
std::string Cut(const std::string& name, const char* word) {
    return name.substr(0, name.find(word));
}

// The pixel tests pass over objects their owner draws; a current outline is one, so both are let
// through for the time of the test.
template <class Test> bool SeenByPixelTests(CDrawableObject& a, CDrawableObject& b, Test test) {
    const bool aOwned = a.IsDrawnByOwner(), bOwned = b.IsDrawnByOwner();
    a.SetDrawnByOwner(false);
    b.SetDrawnByOwner(false);
    // The result is kept until both flags are back, so the test leaves no trace on how the objects
    // are drawn.
    const bool result = test();
    a.SetDrawnByOwner(aOwned);
    b.SetDrawnByOwner(bOwned);
    return result;
}

} // namespace

HorseStages::HorseStages(std::vector<CDrawableObject*> scene, ObjectFinder findObject)
    : mScene(std::move(scene)), mFind(std::move(findObject)) {}

float& HorseStages::GlowTimer() {
    // The first board works its glows out at once.
    static float timer = 1.0f;
    return timer;
}

CDrawableObject* HorseStages::Find(const std::string& name) const {
    return mFind ? mFind(name) : nullptr;
}

// "part_11_contour 7" adds the outline to the stage and records layer 7. With the name alone no
// layer is recorded, and PlacePart then leaves the render queue as it is; a second word that gives
// no number counts as layer 0. A child without usable attributes still makes a stage, an empty
// one.
void HorseStages::ReadStages(const CXmlNode* contours) {
    if (contours == nullptr) return;
    for (unsigned s = 0; s < contours->GetChildCount(); ++s) {
        const CXmlNode* element = contours->ChildAt(static_cast<int>(s));
        Stage stage;
        for (unsigned a = 0; a < element->GetAttributeCount(); ++a) {
            const CXmlAttribute* attribute = element->AttributeAt(a);
            std::vector<std::string> words;
            SplitBySpaces(attribute->value, words);
            if (words.empty() || words.size() > 2) continue;
            stage.push_back(words[0]);
            if (words.size() == 2)
                mContourLayers[words[0]] = ReadDataIntWord(*element, attribute->name, words[1]).value_or(0);
        }
        mStages.push_back(std::move(stage));
    }
}

void HorseStages::Start() {
    for (CDrawableObject* object : mScene) {
        const std::string& name = object->GetName();
        if (!Contains(name, kContourWord)) continue;
        ContourGlow glow;
        glow.mOverImage = GetWorldHost().GetImage(kGlowFolder + name + "_over", true, false);
        mContourGlow[name] = glow;
        object->Hide(0.0f);
        object->SetDrawHook(true);
    }
    // Has to come before NextStage, which may show the first silhouette; the other way round it
    // would be hidden again.
    HideSilhouettes(false);
    NextStage();
}

void HorseStages::HideSilhouettes(bool fade) {
    for (const char* name : kSilhouettes)
        if (CDrawableObject* silhouette = Find(name)) {
            if (fade)
                silhouette->FadeOut(kSilhouetteFadeOut, 0.0f, true);
            else
                silhouette->Hide(0.0f);
        }
}

void HorseStages::ShowSilhouette(const char* name) {
    // All four are told to fade out first, so the wanted one gets its fade in last.
    HideSilhouettes(true);
    if (CDrawableObject* silhouette = Find(name)) {
        silhouette->Show();
        silhouette->FadeIn(kSilhouetteFade, 0.0f, true);
    }
}

// Returns false without touching mStage when the queue is empty. Names without an object are not
// shown but stay in mStage.
bool HorseStages::NextStage() {
    if (mStages.empty()) return false;
    for (const std::string& name : mStages.front())
        if (CDrawableObject* outline = Find(name)) {
            outline->Show();
            outline->FadeIn(kOutlineFadeIn, 0.0f, true);
            // Drawn by the board over the scene until its part is placed.
            outline->SetDrawnByOwner(true);
        }
    mStage = mStages.front();
    mStages.erase(mStages.begin());
    // Counts the stages still to come: with four stages this happens on the first call, with five
    // on the second, and with three or fewer not at all.
    if (mStages.size() == 3) ShowSilhouette(kSilhouettes[0]);
    return true;
}

void HorseStages::Press(CDrawableObject* under, int x, int y) {
    if (mHeld != nullptr) {
        Drop(x, y);
    } else {
        // The click sounds even when the press takes nothing; a drop has its own sounds instead.
        if (under != nullptr && Contains(under->GetName(), kTakeWord)) PickUp(under, x, y);
        PlayOnce(kClickSound);
    }
    // What is held may have changed without a mouse movement, so the glows have to be worked out
    // again.
    mMouseMoved = true;
}

void HorseStages::MouseMoved(int x, int y) {
    mMouseMoved = true;
    if (mHeld != nullptr) mHeld->Offset(static_cast<float>(x - mLastX), static_cast<float>(y - mLastY));
    mLastX = x;
    mLastY = y;
}

void HorseStages::PickUp(CDrawableObject* part, int x, int y) {
    mHeld = part;
    // Remembered so that a failed drop can put the part back.
    const CVector2 at = part->GetDrawPosition(true);
    mPickUpX = at.x;
    mPickUpY = at.y;
    mLastX = x;
    mLastY = y;
    if (CDrawableObject* shadow = Find(part->GetName() + "_shadow")) shadow->FadeOut(kShadowFade, 0.0f, true);
}

// Swaps the ending of the name: "part_11_to_take" leads to "part_11_contour". Press accepts any
// name with "to_take", but a part without "_to_take" has no outline and always jumps back.
CDrawableObject* HorseStages::ContourOf(const CDrawableObject& part) const {
    const std::string& name = part.GetName();
    if (!Contains(name, kPartWord)) return nullptr;
    return Find(Cut(name, kPartWord) + kContourWord);
}

bool HorseStages::IsOverContour(const CDrawableObject& part, int x, int y) const {
    CDrawableObject* outline = ContourOf(part);
    if (outline == nullptr) return false;
    // The cast is needed to change the drawing flag during the test; SeenByPixelTests puts it
    // back.
    CDrawableObject& held = const_cast<CDrawableObject&>(part);
    return SeenByPixelTests(held, *outline,
                            [&] { return outline->HitTest(x, y, false) || outline->Overlaps(held, 1); });
}

// The hand is emptied before anything else, so both outcomes leave nothing held.
bool HorseStages::Drop(int x, int y) {
    CDrawableObject* part = mHeld;
    mHeld = nullptr;
    if (part == nullptr) return false;
    if (IsOverContour(*part, x, y)) {
        PlayOnce(kRightSound);
        part->Hide(0.0f);
        // ContourOf cannot be null here, because IsOverContour is false for a part without an
        // outline.
        PlacePart(ContourOf(*part)->GetName());
        // Only a right placement restarts the wait for the hint; a wrong one lets it run on.
        mIdleTimer = 0.0f;
        return true;
    }
    PlayOnce(kWrongSound);
    part->SetPosition(mPickUpX, mPickUpY);
    if (CDrawableObject* shadow = Find(part->GetName() + "_shadow")) {
        shadow->Show();
        shadow->FadeIn(kShadowFade, 0.0f, true);
    }
    return false;
}

// Three named outlines bring in the next silhouette, whatever stage is current.
void HorseStages::PlacePart(const std::string& outline) {
    if (outline == "part_11_contour")
        ShowSilhouette(kSilhouettes[1]);
    else if (outline == "part_16_contour")
        ShowSilhouette(kSilhouettes[2]);
    else if (outline == "part_13_contour")
        ShowSilhouette(kSilhouettes[3]);
    const auto at = std::find(mStage.begin(), mStage.end(), outline);
    if (at != mStage.end()) mStage.erase(at);
    const auto layer = mContourLayers.find(outline);
    const int renderLayer = layer != mContourLayers.end() ? layer->second : kNoLayer;
    if (!Contains(outline, kContourWord)) return;
    if (CDrawableObject* object = Find(outline)) {
        // The outline object itself becomes the placed part: "part_11_contour" takes the image
        // "part_11_on_right_place" and returns to the scene's own drawing.
        object->ChangeImage(Cut(outline, kContourWord) + "_on_right_place", 0.0f, false);
        object->SetDrawnByOwner(false);
        if (renderLayer != kNoLayer) object->SetRenderQueue(renderLayer);
    }
    // NextStage is called only once the stage is empty, and its false answer means that the queue
    // has run out too.
    if (mStage.empty() && !NextStage()) mSolved = true;
}

void HorseStages::SolveAll() {
    for (CDrawableObject* object : mScene)
        if (object->IsVisible() && Contains(object->GetName(), kTakeWord)) {
            object->FadeOut(kPartFadeOut, 0.0f, true);
            if (CDrawableObject* shadow = Find(object->GetName() + "_shadow"))
                shadow->FadeOut(kPartFadeOut, 0.0f, true);
        }
    mHeld = nullptr;
    // PlacePart may load the next stage itself when it empties mStage, so the inner loop can run
    // through several stages. The outer call is for stages whose last name was merely erased,
    // where PlacePart had no chance to go on.
    do {
        while (!mStage.empty()) {
            // Must be a copy: PlacePart erases this entry from mStage and still uses the name
            // afterwards.
            const std::string name = mStage.front();
            if (Find(name) != nullptr && Contains(name, kContourWord))
                PlacePart(name);
            else
                mStage.erase(mStage.begin());
        }
    } while (NextStage());
    // Also with no stage at all, or a stage without outlines: skip and cheat always finish.
    mSolved = true;
}

// The timer restarts even if nothing can blink, so the next attempt comes a full wait later.
void HorseStages::ShowHint() {
    mIdleTimer = 0.0f;
    if (mStage.empty() || !Contains(mStage.front(), kContourWord)) return;
    if (CDrawableObject* part = Find(Cut(mStage.front(), kContourWord) + kPartWord)) part->Blink(nullptr, 2);
}

bool HorseStages::InStage(const std::string& outline) const {
    return std::find(mStage.begin(), mStage.end(), outline) != mStage.end();
}

void HorseStages::Update(float frameTime) {
    mIdleTimer += frameTime;
    // The timer also runs while a part is held; after a long carry and a wrong drop the hint can
    // come at once.
    if (mIdleTimer > kHintTime && mHeld == nullptr) ShowHint();
    if (mMouseMoved) UpdateGlowTargets(frameTime);
    UpdateGlowLevels(frameTime);
}

void HorseStages::UpdateGlowTargets(float frameTime) {
    float& timer = GlowTimer();
    timer += frameTime;
    // The mouse flag is still set on this early return, so a movement within the 0.1 s interval is
    // not lost but handled by a later update. The timer only grows in updates where the flag is
    // set.
    if (timer < kGlowInterval) return;
    mMouseMoved = false;
    timer = 0.0f;
    for (auto& [name, glow] : mContourGlow) {
        // With an empty hand every glow is switched off, and so are those of outlines already
        // placed or still to come.
        if (mHeld == nullptr || !InStage(name)) {
            glow.mOn = false;
            continue;
        }
        CDrawableObject* outline = Find(name);
        if (outline == nullptr) continue;
        CDrawableObject& held = *mHeld;
        glow.mOn = SeenByPixelTests(held, *outline, [&held, outline] { return held.Overlaps(*outline, 10); });
    }
}

// Runs on every update, also with the mouse at rest, so that fades finish. With a frame time of
// 0.02 s and a rate of 1 the level changes by 0.06, about 17 updates from 0 to 1; mRate affects
// only the rise.
void HorseStages::UpdateGlowLevels(float frameTime) {
    for (auto& entry : mContourGlow) {
        ContourGlow& glow = entry.second;
        if (glow.mOn)
            glow.mLevel += static_cast<float>(glow.mRate) * kGlowSpeed * frameTime;
        else
            glow.mLevel -= kGlowSpeed * frameTime;
        glow.mLevel = Clamp(glow.mLevel, 0.0f, 1.0f);
    }
}

} // namespace Ember
