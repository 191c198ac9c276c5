/*
 * Builds a clickable zone from its XML element, then animates, draws and answers for it. The
 * constructor turns attributes into plain fields, after which Update, called with the hover state,
 * moves every timer and fade level that Draw, DrawMouseText and DrawBlinkHighlight later read.
 * Drawing changes no level, so without Update nothing fades, blinks or plays late. Whether the
 * zone is enabled gates most of this: a disabled zone fails the hit test and lets its levels sink.
 * Scene objects and the emitter are borrowed pointers, so their owners must call ForgetObject or
 * ForgetEmitter before taking them away.
 */
#include "scene/board/TransfertZone.h"

#include "framework/EmberAppBase.h"
#include "framework/Graphics.h"
#include "framework/StringUtil.h"
#include "framework/Transform.h"
#include "game/BoardShell.h"
#include "game/DataPath.h"
#include "game/DataValues.h"
#include "game/FontDrawing.h"
#include "game/GameGlobals.h"
#include "game/GameUtil.h"
#include "game/HudBars.h"
#include "game/LevelTypes.h"
#include "game/TextLines.h"
#include "game/UserProfile.h"
#include "game/WorldHost.h"
#include "game/XmlNode.h"
#include "media/EmberImage.h"
#include "media/Font.h"
#include "scene/board/BaseBoard.h"
#include "scene/board/BoardHelpers.h"
#include "scene/board/DrawableObject.h"
#include "scene/board/ObjectList.h"
#include "scene/board/SceneGlobals.h"
#include "scene/particles/MP_Emitter.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

namespace Ember {

namespace {

// Also the default emitter layer; there Draw renders the emitter first, so the text lies above the
// particles.
constexpr int kTextLayer = 254;
// The two highlight steps are added once per update and not scaled by the frame time, unlike the
// other fades: from 0 to 255 takes 26 updates at 10 and 17 at 15.
constexpr float kHighlightStep = 10.0f;
constexpr float kHighlightFadeStep = 15.0f;
constexpr float kPulseHold = 0.7f;
constexpr float kHighlightAfterEnabled = 0.75f;
constexpr float kHintBlinkSeconds = 4.0f;
const char* const kItemsTextFont = "fonts/itemsTextFont.txt";

// Matched against the lower-cased "cursor_type"; a name not listed here leaves the zone with the
// pointer.
const std::pair<const char*, int> kCursorNames[] = {
    {"pointer", CTransfertZone::kCursorPointer},
    {"move_up", CTransfertZone::kCursorMoveUp},
    {"move_down", CTransfertZone::kCursorMoveDown},
    {"move_left", CTransfertZone::kCursorMoveLeft},
    {"move_left_down", CTransfertZone::kCursorMoveLeftDown},
    {"move_right", CTransfertZone::kCursorMoveRight},
    {"move_right_down", CTransfertZone::kCursorMoveRightDown},
    {"hand", CTransfertZone::kCursorHand},
    {"use", CTransfertZone::kCursorUse},
    {"magnifier", CTransfertZone::kCursorMagnifier},
    {"eye", CTransfertZone::kCursorEye},
    {"query", CTransfertZone::kCursorQuery},
};

std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    SplitBySpaces(text, words);
    return words;
}

// A point written as two numbers; any other number of words, or a damaged number, leaves
// `point` alone.
void ReadPoint(const CXmlNode& element, std::string_view name, CVector2* point) {
    float x = 0.0f, y = 0.0f;
    if (ReadDataPair(element, name, x, y, kDataPixelRange)) *point = CVector2(x, y);
}

// A text id optionally followed by a delay in seconds, from the element's attribute `name`.
ZoneHelpText ReadHelpText(const CXmlNode& element, std::string_view name, const std::string& value) {
    const std::vector<std::string> words = Words(value);
    ZoneHelpText help;
    // A missing or unreadable id falls back to text 0, while an unreadable delay keeps the
    // struct's default of 0 seconds.
    const int id = ReadDataIntWord(element, name, words.empty() ? std::string() : words[0]).value_or(0);
    help.text = GetWorldHost().GetText(id);
    if (words.size() >= 2) help.delay = ReadDataWord(element, name, words[1]).value_or(help.delay);
    return help;
}

// A rectangle zone is clicked within its rectangle; an object zone is clicked on its objects and
// may go without one.
const CXmlAttribute* RequireRect(const CXmlNode& element) {
    return element.GetName() == "rect_zone" ? RequireDataAttribute(element, "rect")
                                            : element.FindAttribute("rect");
}

// The root "level_type" of a level file; empty when the file does not load.
std::string LevelTypeOf(const std::string& levelPath) {
    // Loads the whole level file to read one root attribute, so each call costs a full load.
    const std::unique_ptr<CXmlNode> root = LoadLevelFile(levelPath);
    return root ? root->GetAttribute("level_type") : std::string();
}

} // namespace

CTransfertZone::CTransfertZone() = default;

// The reading order matters in places: the rectangle sets the default emitter and help points,
// which "particle_system_pos" and "help_pos" may then replace, and the check for needed attributes
// comes last because it looks at the fields already filled.
CTransfertZone::CTransfertZone(const CXmlNode& element, CBaseBoard* owner) {
    if (const CXmlNode* links = element.FindChild("zones_to_enable")) {
        for (unsigned i = 0; i < links->GetChildCount(); ++i) {
            const CXmlNode* link = links->ChildAt(static_cast<int>(i));
            zonesToEnable.push_back(ObjectRef{link->GetAttribute("level_xml"), link->GetAttribute("name")});
        }
    }
    if (element.FindAttribute("on_mouse_text") != nullptr)
        mouseText = GetWorldHost().GetText(ReadDataInt(element, "on_mouse_text").value_or(0));
    if (const CXmlAttribute* anim = element.FindAttribute("transfert_anim")) transferAnimation = anim->value;
    ReadPoint(element, "transfert_anim_scale_point", &transferAnimScalePoint);
    ReadUseSounds(element);
    if (const CXmlAttribute* side = element.FindAttribute("on_mouse_text_dir")) mouseTextSide = side->value;
    if (const CXmlAttribute* area = RequireRect(element)) {
        const std::vector<std::string> words = Words(area->value);
        // The file gives two corners, the fields hold a corner and a size: "100 50 300 250"
        // becomes x 100, y 50, width 200, height 200, with its centre at (200, 150). With any
        // other number of words the rectangle stays at its default and the help point at (-1, -1).
        if (words.size() == 4) {
            int corners[4];
            // Held within the screen's reach, so that the rectangle's sums stay within int.
            for (int i = 0; i < 4; ++i)
                corners[i] = ReadDataIntWord(element, "rect", words[i], kDataPixelRange).value_or(0);
            rect = Rect{corners[0], corners[1], corners[2] - corners[0], corners[3] - corners[1]};
            emitterPosition = RectCentre();
            helpPoint = RectCentre();
        }
    }
    if (const CXmlAttribute* marked = element.FindAttribute("mark_object_as_over"))
        SplitBySpaces(marked->value, overObjectNames);
    if (element.FindAttribute("help_pos") != nullptr) {
        // Set as soon as the attribute exists, even if its value cannot be read and the help point
        // therefore stays at the rectangle's centre.
        helpPointGiven = true;
        ReadPoint(element, "help_pos", &helpPoint);
    }
    ReadEmitter(element);
    if (const CXmlAttribute* hilite = element.FindAttribute("hilite_name")) {
        hiliteName = hilite->value;
        // Without an owner only the name is kept, and the highlight waits for a later
        // SetHighlightObject call.
        if (owner != nullptr) SetHighlightObject(owner->FindObject(hiliteName));
    }
    if (const CXmlAttribute* zoneName = element.FindAttribute("name")) name = zoneName->value;
    // Lower-cased before splitting, so AcceptsItem matches only when its caller passes a
    // lower-case name.
    if (const CXmlAttribute* items = element.FindAttribute("item_name_to_use"))
        SplitBySpacesToSet(ToLowerNarrowCopy(items->value), usableItems);
    ReadHelpTexts(element);
    if (const CXmlAttribute* target = element.FindAttribute("transfert_to")) ReadTarget(target->value);
    if (const CXmlAttribute* cursor = element.FindAttribute("cursor_type")) {
        const std::string kind = ToLowerNarrowCopy(cursor->value);
        for (const auto& [cursorName, cursorNumber] : kCursorNames)
            if (kind == cursorName) cursorKind = cursorNumber;
        // Only a default for query zones: the "skip_from_help_blink" attribute is read further
        // down and has the last word.
        if (cursorKind == kCursorQuery) skipFromHelpBlink = true;
    }
    enabled = ReadDataFlag(element, "enabled").value_or(enabled);
    if (const CXmlAttribute* whose = element.FindAttribute("person")) person = whose->value;
    skipFromHelpBlink = ReadDataFlag(element, "skip_from_help_blink").value_or(skipFromHelpBlink);
    // Fetched once for the kind just read; a later change of cursorKind would not change the
    // image. Without an application it stays null and the zone's own blink draws nothing.
    if (gEmberAppBase != nullptr) cursorImage = gEmberAppBase->GetCursorImage(cursorKind);
    RequireNeededAttributes(element);
}

// What the rest of the zone's attributes cannot do without.
void CTransfertZone::RequireNeededAttributes(const CXmlNode& element) const {
    // Only by its name is a zone enabled, and reached by the story when an item is used on it or
    // when a click has nothing else to do there.
    if (!enabled || !usableItems.empty() || (targetLevel.empty() && helpTexts.empty()))
        RequireDataAttribute(element, "name");
    // A zone to look at has only its remark to show.
    if (cursorKind == kCursorEye || cursorKind == kCursorQuery) RequireDataAttribute(element, "help_text");
    // An item's use sound is played only for an item the zone takes.
    const bool itemSound = std::any_of(useSounds.begin(), useSounds.end(),
                                       [](const auto& entry) { return entry.first != kAnyItem; });
    if (itemSound) RequireDataAttribute(element, "item_name_to_use");
}

// Reads "use_sound", then "use_sound_1" to "use_sound_5", and stops at the first one absent, so a
// gap in the numbering hides all that follow. An entry with no words or more than three is passed
// over without ending the chain.
void CTransfertZone::ReadUseSounds(const CXmlNode& element) {
    for (int i = 0; i <= 5; ++i) {
        const CXmlAttribute* sound =
            element.FindAttribute(i == 0 ? std::string("use_sound") : "use_sound_" + std::to_string(i));
        if (sound == nullptr) return;
        const std::vector<std::string> words = Words(sound->value);
        if (words.empty() || words.size() > 3) continue;
        // One word is a path, two are a path and a delay, three are an item, a path and a delay.
        // The path is therefore the second word only in the three-word form. The shorter forms all
        // share the "any" key, so the last of them wins.
        const std::string& path = words[words.size() == 3 ? 1 : 0];
        const std::string_view name = sound->name;
        // A sound that would leave the game's data (logged by the resolver) is left out; the
        // chain goes on.
        if (ResolveDataPath(path).empty()) continue;
        if (words.size() == 1)
            useSounds[kAnyItem] = ZoneUseSound{path, 0.0f};
        else if (words.size() == 2)
            useSounds[kAnyItem] = ZoneUseSound{path, ReadDataWord(element, name, words[1]).value_or(0.0f)};
        else
            useSounds[words[0]] = ZoneUseSound{path, ReadDataWord(element, name, words[2]).value_or(0.0f)};
    }
}

// Must run after the rectangle is read, since the emitter starts at its centre unless a position
// is given. The pool may return null, which the rest of the class checks for before each use.
void CTransfertZone::ReadEmitter(const CXmlNode& element) {
    const CXmlAttribute* system = element.FindAttribute("particle_system");
    if (system == nullptr) return;
    emitter = GetBoardShell().AcquireEmitter(ToLowerNarrowCopy(system->value));
    ReadPoint(element, "particle_system_pos", &emitterPosition);
    emitterLayer = ReadDataInt(element, "render_queue").value_or(emitterLayer);
    if (emitter != nullptr) emitter->Move(MP_POSITION{emitterPosition.x, emitterPosition.y, 0.0f}, false);
}

void CTransfertZone::ReadHelpTexts(const CXmlNode& element) {
    // Stored under the empty key, which can never be confused with a named item and is also what a
    // click without an item looks up.
    if (const CXmlAttribute* general = element.FindAttribute("help_text"))
        helpTexts[std::string()] = ReadHelpText(element, "help_text", general->value);
    const CXmlNode* list = element.FindChild("help_texts");
    if (list == nullptr) return;
    for (unsigned i = 0; i < list->GetChildCount(); ++i) {
        const CXmlNode* entry = list->ChildAt(static_cast<int>(i));
        if (const CXmlAttribute* text = RequireDataAttribute(*entry, "help_text"))
            helpTexts[entry->GetAttribute("item")] = ReadHelpText(*entry, "help_text", text->value);
    }
}

// The target file is loaded once here and its type kept as three flags, so later queries need no
// file access. An unreadable file leaves all three false but the target path set.
void CTransfertZone::ReadTarget(const std::string& path) {
    targetLevel = path;
    const std::string type = LevelTypeOf(path);
    opensCloseUp = type == "increase_dialog";
    opensChest = type == "chest_minigame";
    opensCircTable = type == "circ_table_minigame";
}

// This and the next two serve callers that have only a path; each call loads the file again, so
// they do not belong in per-frame code.
bool CTransfertZone::TargetIsCloseUp(const std::string& levelPath) {
    return LevelTypeOf(levelPath) == "increase_dialog";
}

bool CTransfertZone::TargetIsChest(const std::string& levelPath) {
    return LevelTypeOf(levelPath) == "chest_minigame";
}

bool CTransfertZone::TargetIsCircTable(const std::string& levelPath) {
    return LevelTypeOf(levelPath) == "circ_table_minigame";
}

CVector2 CTransfertZone::RectCentre() const {
    // Integer halves drop the odd pixel: x 10 with width 5 gives 12, not 12.5.
    return CVector2(static_cast<float>(rect.x + rect.width / 2),
                    static_cast<float>(rect.y + rect.height / 2));
}

CTransfertZone::~CTransfertZone() {
    // The emitter goes back to state 0 but is not deleted, as the pool owns it. If the pool took
    // it back earlier, ForgetEmitter must have been called, or this would touch a stale pointer.
    if (emitter != nullptr) emitter->SetState(0);
}

bool CTransfertZone::HitTest(int x, int y, CDrawableObject* hoveredObject) {
    return enabled && rect.Contains(x, y);
}

void CTransfertZone::DrawDebugRect(Graphics& g) {
    g.SetColor(enabled ? Color{0, 255, 0, 100} : Color{255, 0, 0, 100});
    g.FillRect(rect);
}

CDrawableObject* CTransfertZone::GetFirstObject() {
    return nullptr;
}

// Clears both places where the zone may hold the pointer, because Update and ShowHint dereference
// them without any further check. An object the zone does not know is simply ignored.
void CTransfertZone::ForgetObject(CDrawableObject* object) {
    if (hiliteObject == object) hiliteObject = nullptr;
    overObjects.erase(object);
}

std::string CTransfertZone::GetFirstUsableItem() const {
    return usableItems.empty() ? std::string() : *usableItems.begin();
}

void CTransfertZone::Draw(Graphics& g, int layer, float alpha, bool drawText) {
    if (!enabled) return;
    if (emitter != nullptr && layer == emitterLayer) emitter->Render(1.0f);
    if (layer == kTextLayer && drawText) DrawMouseText(g, alpha);
}

void CTransfertZone::DrawMouseText(Graphics& g, float alpha) {
    if ((textAlpha <= 0.0f && backAlpha <= 0.0f) || mouseText.empty()) return;
    const float savedX = g.GetTranslateX();
    const float savedY = g.GetTranslateY();
    // The plate follows the mouse in screen coordinates, so the current translation is cancelled
    // here and put back at the end. The early return above comes before any change to the graphics
    // state and needs no restoring.
    g.TranslateF(-savedX, -savedY);
    g.SetDrawMode(DRAWMODE_NORMAL);

    Font* font = GetBoardShell().GetFont(kItemsTextFont);
    const int w = font != nullptr ? font->StringWidth(mouseText) : 0;
    int x = gLastMouseX;
    int y = gLastMouseY;
    bool textOnLeft = false;
    // A side given in the file overrides the cursor kind. Otherwise the plate goes below an up
    // arrow, above a down arrow and to the left of a right arrow, and any kind not handled here
    // starts it at the mouse itself.
    if (!mouseTextSide.empty()) {
        if (mouseTextSide == "left") {
            x -= w + 50;
            y -= 15;
            textOnLeft = true;
        } else if (mouseTextSide == "right") {
            x += 10;
            y -= 15;
        }
    } else if (cursorKind == kCursorMoveUp) {
        x -= w / 2 + 20;
        y += 60;
    } else if (cursorKind == kCursorMoveDown) {
        x -= w / 2 + 20;
        y -= 95;
    } else if (cursorKind == kCursorMoveLeft || cursorKind == kCursorMoveLeftDown) {
        y -= 15;
    } else if (cursorKind == kCursorMoveRight || cursorKind == kCursorMoveRightDown) {
        x -= w + 40;
        y -= 15;
        textOnLeft = true;
    }

    g.SetColorizeImages(true);
    g.SetColor(White(alpha * 255.0f * backAlpha));
    // The full plate is the text width plus 50, scaled by the growth factor and never under 30:
    // for a text of 100 pixels, 150 when full, 75 at half and 30 at a tenth.
    const int plateWidth = std::max(static_cast<int>((w + 50) * backWidthFactor), 30);
    // The plate's right end stays near the cursor while it grows.
    if (textOnLeft) x += w - DrawTextBack(g, x, y, plateWidth, true) + 40;
    const int drawn = DrawTextBack(g, x, y, plateWidth, false);
    if (textAlpha > 0.0f) {
        g.SetColor(White(textAlpha * alpha * 255.0f));
        // Centred on the width actually drawn, not on the one asked for.
        DrawFontString(g, font, x + drawn / 2 - w / 2, y + 22, mouseText);
    }
    // Colourising must not stay on for whatever draws next, text or not.
    g.SetColorizeImages(false);
    g.TranslateF(savedX, savedY);
}

int CTransfertZone::GetBlinkAlpha(float alpha) const {
    // The sine has a period of about 1.57 seconds, and its negative half is clamped away. A 4
    // second blink therefore shows three flashes, each about 0.8 seconds long with an equal pause
    // between them.
    return static_cast<int>(Clamp(alpha * 255.0f * blinkLevel * std::sin(4.0f * blinkElapsed), 0.0f, 255.0f));
}

void CTransfertZone::DrawBlinkHighlight(Graphics& g, float alpha) {
    if (blinkLevel <= 0.0f || cursorImage == nullptr) return;
    g.SetDrawMode(DRAWMODE_NORMAL);
    g.SetColorizeImages(true);
    g.SetColor(Color{255, 255, 255, GetBlinkAlpha(alpha)});
    g.SetImageFiltering(false);
    Transform identity;
    g.DrawImageTransform(cursorImage, identity, helpPoint.x, helpPoint.y);
    g.SetColorizeImages(false);
}

// Restarting the time puts the sine back at zero, and clearing the level repeats the fade-in, so a
// call during a running blink starts it afresh without a bright first frame.
void CTransfertZone::StartBlink(float seconds) {
    blinking = true;
    blinkElapsed = 0.0f;
    blinkLevel = 0.0f;
    blinkDuration = seconds;
}

void CTransfertZone::UpdateBlink() {
    if (blinking) {
        blinkElapsed += gFrameTime;
        blinkLevel += 2.0f * gFrameTime;
        // From here the elapsed time stands still, so the sine is frozen and only the level falls,
        // reaching 0 within half a second. After 4 seconds the sine is negative, so that fade-out
        // is not seen.
        if (blinkElapsed > blinkDuration) blinking = false;
    } else {
        blinkLevel -= 2.0f * gFrameTime;
    }
    blinkLevel = Clamp(blinkLevel, 0.0f, 1.0f);
}

void CTransfertZone::SetHighlightObject(CDrawableObject* object) {
    hiliteObject = object;
    if (hiliteObject == nullptr) return;
    // From now on the object's alpha belongs to the zone: Update overwrites it with the highlight
    // level every step. A previously set object is left hidden and untouchable by clicks, since
    // nothing is restored on it.
    hiliteObject->SetAlpha(0.0f);
    hiliteObject->SetHitTestable(false);
}

void CTransfertZone::ShowHint() {
    // Set even without a highlight object; the level then pulses with nothing to show it.
    pulseRising = true;
    // A pulse that starts while an earlier one falls must rise, or it would never end.
    pulseFalling = false;
    pulseHoldTime = 0.0f;
    if (hiliteObject != nullptr) return;
    // The marked objects are looked up during Update, so a hint given before the first update
    // finds none of them and falls through to the zone's own blink.
    for (CDrawableObject* object : overObjects)
        object->Blink(nullptr, 1);
    if (overObjects.empty()) StartBlink(kHintBlinkSeconds);
}

void CTransfertZone::Update(bool hovered) {
    // While the delay runs, the zone is disabled again on each step, so a call to Enable does not
    // cut it short.
    if (enableDelay > 0.0f) {
        enabled = false;
        enableDelay -= gFrameTime;
        if (enableDelay <= 0.0f) enabled = true;
    }
    if (enabled) {
        timeEnabled += gFrameTime;
    } else {
        timeEnabled = 0.0f;
        // The plate folds up in the reverse of its opening: text first, then width, then the plate
        // itself. The blink level sinks too, but its flag and elapsed time stay, so an unfinished
        // blink resumes when the zone is enabled again.
        textAlpha -= 3.0f * gFrameTime;
        if (textAlpha <= 0.0f) backWidthFactor -= 3.0f * gFrameTime;
        if (backWidthFactor <= 0.0f) backAlpha -= 5.0f * gFrameTime;
        blinkLevel = Clamp(blinkLevel - gFrameTime, 0.0f, 1.0f);
    }
    if (emitter != nullptr) {
        // Only state 0 is started and only state 1 is moved on to 2. A zone enabled again while
        // its emitter is in state 2 waits until the emitter reports 0 before starting it.
        if (enabled && emitter->GetState() == 0) emitter->SetState(1);
        if (!enabled && emitter->GetState() == 1) emitter->SetState(2);
    }
    if (!overObjectNames.empty()) {
        if (CBaseBoard* board = CurrentBoard()) {
            for (const std::string& objectName : overObjectNames)
                if (CDrawableObject* object = board->FindObject(objectName)) overObjects.insert(object);
        }
        // One attempt only: names not found on the board, or all of them when there is no current
        // board, are dropped for good.
        overObjectNames.clear();
    }
    if (enabled) {
        UpdateFades(hovered);
        UpdateBlink();
    }
    UpdateHighlight(hovered);
    // The fades may overshoot during a step. Clamping here keeps them exactly at 0 or 1, which the
    // stage tests in UpdateFades rely on, and must come before the values are drawn with.
    textAlpha = Clamp(textAlpha, 0.0f, 1.0f);
    backAlpha = Clamp(backAlpha, 0.0f, 1.0f);
    backWidthFactor = Clamp(backWidthFactor, 0.0f, 1.0f);
    if (hiliteObject != nullptr) hiliteObject->SetAlpha(hiliteLevel);
    UpdatePendingSounds();
}

// Each stage waits for the one before it. Opening takes about a third of a second for the plate's
// alpha, another third for its width and a fifth for the text; closing runs the same stages
// backwards.
void CTransfertZone::UpdateFades(bool hovered) {
    if (hovered) {
        backAlpha += 3.0f * gFrameTime;
        if (backAlpha >= 1.0f) backWidthFactor += 3.0f * gFrameTime;
        if (backWidthFactor >= 1.0f) textAlpha += 5.0f * gFrameTime;
    } else {
        textAlpha -= 5.0f * gFrameTime;
        if (textAlpha <= 0.0f) backWidthFactor -= 3.0f * gFrameTime;
        if (backWidthFactor <= 0.0f) backAlpha -= 3.0f * gFrameTime;
    }
}

// The first matching case wins: disabled, then a running pulse, then hovering. A pulse therefore
// ignores the mouse, and one interrupted by disabling keeps its flags and continues once the zone
// is enabled.
void CTransfertZone::UpdateHighlight(bool hovered) {
    if (!enabled) {
        hiliteLevel -= kHighlightFadeStep;
    } else if (pulseRising || pulseFalling) {
        if (pulseRising) hiliteLevel += kHighlightStep;
        if (pulseFalling) hiliteLevel -= kHighlightStep;
        // The rising flag stays set during the hold, and the clamp at the end brings each
        // overshoot back to 255, so this test stays true until more than 0.7 seconds have
        // gathered. The fall then takes 26 updates, the last one ending the pulse.
        if (hiliteLevel >= 255.0f) {
            pulseHoldTime += gFrameTime;
            if (pulseHoldTime > kPulseHold) {
                pulseRising = false;
                pulseFalling = true;
            }
        }
        if (hiliteLevel <= 0.0f) pulseFalling = false;
    } else if (!hovered) {
        hiliteLevel -= kHighlightFadeStep;
    } else if (timeEnabled > kHighlightAfterEnabled) {
        hiliteLevel += kHighlightFadeStep;
    }
    hiliteLevel = Clamp(hiliteLevel, 0.0f, 255.0f);
}

void CTransfertZone::UpdatePendingSounds() {
    for (auto it = pendingUseSounds.begin(); it != pendingUseSounds.end();) {
        it->second -= gFrameTime;
        if (it->second <= 0.0f) {
            GetWorldHost().PlaySound(it->first, false, 100, false);
            // The path is passed on before the entry is erased, as erasing destroys it; the
            // returned iterator continues with the next sound.
            it = pendingUseSounds.erase(it);
        } else {
            ++it;
        }
    }
}

std::u16string CTransfertZone::GetHelpTextForItem(const std::string& item, float* delay,
                                                  bool* itemSpecific) const {
    float ownDelay = 0.0f;
    bool ownSpecific = false;
    std::u16string text;
    // An empty item finds the general text right here, so it is reported as item-specific. For a
    // zone that accepts "key" and has only a general text, "key" yields an empty string and "rope"
    // the general text, not item-specific.
    if (auto it = helpTexts.find(item); it != helpTexts.end()) {
        text = it->second.text;
        ownDelay = it->second.delay;
        ownSpecific = true;
    } else if (!AcceptsItem(item)) {
        if (auto general = helpTexts.find(std::string()); general != helpTexts.end()) {
            text = general->second.text;
            ownDelay = general->second.delay;
        }
    }
    if (delay != nullptr) *delay = ownDelay;
    if (itemSpecific != nullptr) *itemSpecific = ownSpecific;
    return text;
}

void CTransfertZone::PlayUseSound(const std::string& item) {
    auto it = useSounds.find(item);
    if (it == useSounds.end()) it = useSounds.find(kAnyItem);
    if (it == useSounds.end()) return;
    if (it->second.delay <= 0.0f)
        GetWorldHost().PlaySound(it->second.path, false, 100, false);
    else
        pendingUseSounds[it->second.path] = it->second.delay;
}

int CTransfertZone::EnableLinkedZones() {
    CUserProfile* profile = GetBoardShell().GetCurrentUser();
    // A zone that was enabled once is left alone, so one that has since been disabled does not
    // come back. Without a profile nothing is enabled, yet the number of links is still returned.
    for (const ObjectRef& zone : zonesToEnable)
        if (profile != nullptr && !profile->WasZoneEnabled(zone)) profile->EnableZoneRef(zone);
    return static_cast<int>(zonesToEnable.size());
}

bool CTransfertZone::PlayTransferAnimation() {
    if (transferAnimation.empty()) return false;
    CBaseBoard* board = CurrentBoard();
    if (board == nullptr) return false;
    // The zoom centre is shared by the whole scene and keeps this value afterwards. It is written
    // only once a board is known, so a false result leaves the camera as it was.
    gCameraScaleCentre = transferAnimScalePoint;
    board->StartCameraAnimation(transferAnimation);
    return true;
}

} // namespace Ember
