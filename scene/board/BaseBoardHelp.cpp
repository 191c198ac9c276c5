// The board's help line with its queued texts and help dialogs, and the task list with its feather.
#include "scene/board/BaseBoard.h"

#include "framework/Dialog.h"
#include "framework/EmberAppBase.h"
#include "framework/Graphics.h"
#include "framework/StrFormat.h"
#include "framework/TwisterRandom.h"
#include "framework/WidgetManager.h"
#include "game/BoardShell.h"
#include "game/FontDrawing.h"
#include "game/GameUtil.h"
#include "game/HudBars.h"
#include "game/MyButton.h"
#include "game/StartupData.h"
#include "game/TextLayout.h"
#include "game/UserProfile.h"
#include "game/WorldHost.h"
#include "media/EmberImage.h"
#include "scene/board/BoardHelpers.h"
#include "scene/board/BoardStory.h"
#include "scene/board/DrawableObject.h"
#include "scene/board/ItemFlight.h"
#include "scene/board/LevelSound.h"
#include "scene/particles/MP_Device_WRAP.h"
#include "scene/particles/MP_Emitter.h"
#include "scene/animation/MeshAnimation.h"
#include "scene/board/ObjectZone.h"
#include "scene/board/SceneDialogs.h"
#include "scene/board/SceneGlobals.h"
#include "scene/board/TransfertZone.h"
#include "scene/board/WaypointWalker.h"

namespace Ember {

namespace {

// DrawHelpLine uses this font both to measure and to draw, so the height limits below hold only
// for its line height and the spacing of 28.
const char* const kHelpLineFont = "fonts/upHelpFont.txt";
constexpr int kHelpLineSpacing = 28;
// Text heights above which the help line needs its taller backs.
constexpr int kBigTextHeight = 42;
// Both limits are exclusive: a text 56 high still takes the big back, and one 57 high takes the
// super big one.
constexpr int kSuperBigTextHeight = 56;
constexpr float kPreviousTextFadeRate = 4.0f;
constexpr int kFirstRemark = 4650;
constexpr int kRemarkCount = 4;

// Centres a dialog of the frame's size on (512, centreY) moved by the shifts, registers it under
// the id and gives it the focus.
Dialog* PlaceDialog(WidgetManager* manager, Dialog* dialog, int id, EmberImage* frame, int centreY,
                    float xShift, float yShift) {
    // Without a frame the size is 0 by 0 and the dialog sits on the centre point itself. With a
    // 400 by 300 frame, centreY 384 and no shifts, the top left corner is at (312, 234).
    const int width = frame != nullptr ? frame->GetWidth() : 0;
    const int height = frame != nullptr ? frame->GetHeight() : 0;
    dialog->Resize(static_cast<int>(static_cast<float>(512 - width / 2) + xShift),
                   static_cast<int>(static_cast<float>(centreY - height / 2) + yShift), width, height);
    manager->AddDialog(id, dialog);
    manager->SetFocus(dialog);
    return dialog;
}

} // namespace

void CBaseBoard::ShowHelpText(const std::u16string& text, float delay) {
    // Calls are counted, not texts on screen: a delayed text counts here when it is queued and
    // again when UpdateDelayedHelpTexts hands it back.
    ++mWordsGiven;
    if (delay > 0) {
        mDelayedHelpTexts.push_back(DelayedHelpText{text, delay});
        return;
    }
    if (mHelpLine) {
        // The strip stays where it is and keeps its size; the old text fades out under the new.
        mHelpLine->previousAlpha = 1.0f;
        mHelpLine->previousText = mHelpLine->text;
        mHelpLine->shownTime = 0.0f;
        // DrawHelpLine must measure again, since the new text may need a taller back. The zeroed
        // shownTime gives the text a full showing and brings back a strip that was already sliding
        // away.
        mHelpLine->measured = false;
        mHelpLine->text = text;
        mHelpLine->delay = 0.0f;
        return;
    }
    mHelpLine = std::make_unique<HelpLine>();
    mHelpLine->text = text;
    mHelpLine->delay = delay;
}

void CBaseBoard::ShowHelpTextById(int textId, float delay) {
    ShowHelpText(GetWorldHost().GetText(textId), delay);
}

void CBaseBoard::ShowRandomRemark() {
    // The random number is added to the first id, so the remark texts must keep consecutive ids.
    ShowHelpTextById(kFirstRemark + RandomInt(kRemarkCount), 0.0f);
}

void CBaseBoard::UpdateDelayedHelpTexts() {
    for (size_t i = 0; i < mDelayedHelpTexts.size();) {
        DelayedHelpText& entry = mDelayedHelpTexts[i];
        entry.delay -= gFrameTime;
        if (entry.delay > 0) {
            ++i;
            continue;
        }
        // The text is moved out before the erase, which makes the reference to the entry invalid.
        // The index stays put because the next entry moves into this place. If two texts fall due
        // in the same update, the later one in the queue replaces the first, which fades out as
        // the previous text.
        const std::u16string text = std::move(entry.text);
        mDelayedHelpTexts.erase(mDelayedHelpTexts.begin() + static_cast<std::ptrdiff_t>(i));
        ShowHelpText(text, 0.0f);
    }
}

void CBaseBoard::UpdateHelpLine() {
    if (!mHelpLine) return;
    HelpLine& line = *mHelpLine;
    // At a rate of 4 per second the replaced text is gone after a quarter of a second.
    if (!line.previousText.empty())
        line.previousAlpha = Clamp(line.previousAlpha - kPreviousTextFadeRate * gFrameTime, 0.0f, 1.0f);
    if (line.delay > 0) {
        line.delay -= gFrameTime;
        return;
    }
    line.shownTime += gFrameTime;
    // The time spent sliding in counts towards the showing time. Afterwards the strip rises one
    // pixel per update, and at 0 it is wholly above the screen and is destroyed; the reference
    // line is dangling from then on, so nothing may use it after the reset.
    if (line.shownTime >= gHelpLineShowTime) {
        line.slide -= 1.0f;
        if (line.slide <= 0) mHelpLine.reset();
    } else if (line.slideTarget != 0) {
        // The target is the back's height, which DrawHelpLine stores. While it is 0 the strip has
        // nowhere to slide and waits for the first drawing.
        MoveTowards(&line.slide, static_cast<float>(line.slideTarget), 1.0f);
    }
}

void CBaseBoard::DrawHelpLine(Graphics& g) {
    if (!mHelpLine) return;
    HelpLine& line = *mHelpLine;
    Font* font = GetBoardShell().GetFont(kHelpLineFont);
    g.SetDrawMode(DRAWMODE_NORMAL);
    // Measuring happens once per text, the outgoing one included, because both are drawn on the
    // same back.
    if (!line.measured) {
        // Laid out above the screen, where nothing of it shows, only to learn the heights.
        const Rect measureBox{30, -300, 964, 768};
        const int height = DrawTextWrapped(font, g, measureBox, line.text, kHelpLineSpacing, JUSTIFY_CENTRE);
        const int previousHeight =
            line.previousText.empty()
                ? 0
                : DrawTextWrapped(font, g, measureBox, line.previousText, kHelpLineSpacing, JUSTIFY_CENTRE);
        // The strip only ever grows while it is shown.
        if (height > kSuperBigTextHeight || previousHeight > kSuperBigTextHeight)
            line.superBig = true;
        else if (height > kBigTextHeight || previousHeight > kBigTextHeight)
            line.big = true;
        line.measured = true;
    }
    // Super big is tested first because both flags can be set: a strip made big by one text keeps
    // that flag when a later one makes it super big.
    const char* backPath = line.superBig ? "images/interface/hud/help_line_back_super_big"
                           : line.big    ? "images/interface/hud/help_line_back_big"
                                         : "images/interface/hud/help_line_back";
    EmberImage* back = GetWorldHost().GetImage(backPath, true, false);
    const int backHeight = back != nullptr ? back->GetHeight() : 0;
    line.slideTarget = backHeight;
    g.SetColorizeImages(false);
    // Slide is the number of pixels of the back that show. With a back 60 high, a slide of 20 puts
    // its top at -40 and a slide of 60 at 0. When the back grows, the strip slides down by the
    // difference.
    const int backTop = static_cast<int>(line.slide - static_cast<float>(backHeight));
    if (back != nullptr) g.DrawImage(back, 0, backTop);
    g.SetColor(White(255));
    // The width must equal that of the measuring box, or the text would wrap differently from what
    // was measured.
    const Rect box{30, backTop + 11, 964, 768};
    DrawTextWrapped(font, g, box, line.text, kHelpLineSpacing, JUSTIFY_CENTRE);
    if (!line.previousText.empty()) {
        g.SetColor(White(static_cast<int>(line.previousAlpha * 255.0f)));
        DrawTextWrapped(font, g, box, line.previousText, kHelpLineSpacing, JUSTIFY_CENTRE);
    }
    g.SetColorizeImages(false);
}

Dialog* CBaseBoard::ShowHelpDialog(int textId, float delay, float xShift, float yShift, bool big) {
    ++mWordsGiven;
    if (delay > 0) {
        // One waiting dialog at most: the newest request wins.
        mDelayedHelpDialog =
            std::make_unique<DelayedHelpDialog>(DelayedHelpDialog{textId, big, xShift, yShift, delay});
        // A null result does not mean failure here: the dialog is made later, so a caller that
        // passes a delay gets no pointer to it.
        return nullptr;
    }
    if (mManager == nullptr) return nullptr;
    EmberImage* frame = GetWorldHost().GetImage(
        big ? "images/interface/dialogs/help/help_big" : "images/interface/dialogs/help/help", true, false);
    Dialog* dialog = GetSceneDialogs().MakeHelpDialog(textId, delay, frame, big);
    if (dialog == nullptr) return nullptr;
    // The help dialog is centred on the screen's middle, unlike the others.
    return PlaceDialog(mManager, dialog, kHelpDialog, frame, 384, xShift, yShift);
}

void CBaseBoard::UpdateDelayedHelpDialog() {
    if (!mDelayedHelpDialog) return;
    mDelayedHelpDialog->delay -= gFrameTime;
    if (mDelayedHelpDialog->delay > 0) return;
    // Taking the request out empties the member, so the dialog opens once and a new request made
    // meanwhile is not lost. The delay handed on has run down to 0 or less, which makes
    // ShowHelpDialog open it instead of queueing it again.
    const std::unique_ptr<DelayedHelpDialog> request = std::move(mDelayedHelpDialog);
    ShowHelpDialog(request->textId, request->delay, request->xShift, request->yShift, request->big);
}

Dialog* CBaseBoard::ShowFoundItemDialog(const std::string& itemName, int textId, bool flyToToolbar) {
    if (mManager == nullptr) return nullptr;
    EmberImage* frame =
        GetWorldHost().GetImage("images/interface/dialogs/found_item/found_item", true, false);
    Dialog* dialog = GetSceneDialogs().MakeFoundItemDialog(frame, itemName, textId, flyToToolbar);
    if (dialog == nullptr) return nullptr;
    // Centred at 378, six pixels above the middle of the help dialog.
    return PlaceDialog(mManager, dialog, kFoundItemDialog, frame, 378, 0.0f, 0.0f);
}

// ---- The task list, the feather and the dimmers

namespace {

const char* const kTaskHeaderFont = "fonts/cutScenesFont.txt";
const char* const kTaskStarFont = "fonts/foundItemsFont.txt";
const char* const kTaskPlainFont = "fonts/simplefont.txt";
constexpr int kTaskListHeader = 3699;
constexpr int kTaskWithCodePicture = 3705;
constexpr int kTaskLineSpacing = 28;
constexpr float kTaskListFadeRate = 2.5f;
constexpr float kTaskListMaxDarkness = 0.85f;
} // namespace

void CBaseBoard::UpdateTaskListFade() {
    // Scaled by frame time, so a full fade takes 0.4 seconds whatever the update rate.
    const float step = kTaskListFadeRate * gFrameTime;
    mTaskListAlpha = Clamp(mTaskListAlpha + (mTaskListOpen ? step : -step), 0.0f, 1.0f);
}

void CBaseBoard::DrawTaskList(Graphics& g) {
    // The exact comparison works because Clamp in UpdateTaskListFade brings the value to precisely
    // 0.
    if (mTaskListAlpha == 0.0f) return;
    BoardShell& shell = GetBoardShell();
    WorldHost& host = GetWorldHost();
    g.SetDrawMode(DRAWMODE_NORMAL);
    // The darkness follows the fade only up to 0.85, about 217 of 255, so the scene stays faintly
    // visible while the text goes on to full opacity.
    shell.DrawScreenFaderWithAlpha(g, Min(mTaskListAlpha, kTaskListMaxDarkness) * 255.0f);
    g.SetColor(White(static_cast<int>(mTaskListAlpha * 255.0f)));

    static const std::vector<int> noTasks;
    CUserProfile* profile = shell.GetCurrentUser();
    const std::vector<int>& tasks = profile != nullptr ? profile->GetTasks() : noTasks;
    // Each task is reckoned at 55 pixels, whatever its real height: three tasks give 384 - 82 =
    // 302. The list is therefore only roughly centred when texts wrap.
    int top = 384 - (static_cast<int>(tasks.size()) * 55) / 2;

    Font* headerFont = shell.GetFont(kTaskHeaderFont);
    const std::u16string header = host.GetText(kTaskListHeader);
    const int headerWidth = headerFont != nullptr ? headerFont->StringWidth(header) : 0;
    DrawFontString(g, headerFont, 512 - headerWidth / 2, top - 15, header);

    Font* starFont = shell.GetFont(kTaskStarFont);
    Font* plainFont = shell.GetFont(kTaskPlainFont);
    for (int task : tasks) {
        const std::u16string text = host.GetText(task);
        int widest = 0;
        int height = 0;
        // A leading asterisk selects the star font. It is drawn apart from the text, which starts
        // 10 pixels further right, so wrapped lines align under the text and not under the star.
        if (!text.empty() && text[0] == u'*') {
            DrawTextWrapped(starFont, g, Rect{60, top, 904, 768}, u"*", kTaskLineSpacing, JUSTIFY_LEFT);
            height = DrawTextWrapped(starFont, g, Rect{70, top, 904, 768}, text.substr(1), kTaskLineSpacing,
                                     JUSTIFY_LEFT, &widest);
        } else {
            height = DrawTextWrapped(plainFont, g, Rect{110, top, 854, 768}, text, kTaskLineSpacing,
                                     JUSTIFY_LEFT, &widest);
        }
        if (task == kTaskWithCodePicture) {
            // The code the player must remember is shown beside its task, fading with the list.
            EmberImage* picture =
                host.GetImage("images/ep_1/greeks_camp/near_tent_increase_dialog/code_to_tasks", true, false);
            if (picture != nullptr) {
                const int fontHeight = plainFont != nullptr ? plainFont->GetHeight() : 0;
                g.SetColorizeImages(true);
                // The picture is centred on the first line of the text: 60 high beside a 20 high
                // font, it starts 20 pixels above top.
                g.DrawImage(picture, widest + 72, top - (picture->GetHeight() - fontHeight) / 2);
                g.SetColorizeImages(false);
            }
        }
        // The next task starts below the measured height, so a wrapped text pushes the rest down.
        // The picture's height is not counted.
        top += height + 5;
    }
}

float CBaseBoard::GetNewTaskTextDelay() const {
    // Being above 0, this delay makes ShowHelpText queue the new task's text, so it comes after
    // the feather has started.
    return 1.0f;
}

void CBaseBoard::BlinkTaskButton() {
    // Cleared first, so that one announced task sets off the blinking once.
    mTaskAddedPending = false;
    mTaskButtonRising = true;
    mTaskButtonBlinksLeft = 4;
}

void CBaseBoard::ShowTaskChange() {
    BoardShell& shell = GetBoardShell();
    CUserProfile* profile = shell.GetCurrentUser();
    if (profile == nullptr) return;
    // The feather advances before the checks below, so it moves on even while the screen fader is
    // busy, and the end of its animation is noticed in the same update.
    mFeather->Update(false);
    if (!shell.IsScreenFaderIdle() || !mTaskChangeDisplayOn || mFeather->HasAnimation()) return;
    // The task button blinks once the feather has finished announcing the new task.
    if (mTaskAddedPending) BlinkTaskButton();
    // This delay runs down only while the fader is idle, the display is on and the feather is at
    // rest. It holds back the next announcement, not the blinking above.
    if (mFeatherDelay > 0) {
        mFeatherDelay -= gFrameTime;
        return;
    }
    // One change per feather animation, a completion before an addition.
    if (profile->IsTaskCompletedPending()) {
        // The profile's flag is cleared as the feather starts, so the change is announced once. If
        // an addition is pending too, it waits until this animation has ended.
        profile->SetTaskCompletedPending(false);
        mFeather->PlayAnimation("data/animations/task_complited.anm", false, true, false);
        PlayOnce("sounds/game_sounds/xo_end_fly");
    } else if (profile->IsTaskAddedPending()) {
        // This is the board's own flag, for the blinking that is due after the animation; the
        // profile's flag, cleared below, says that an addition has yet to be announced.
        mTaskAddedPending = true;
        const int textId = profile->GetCasualFirstNewTask();
        // An id of -1 means there is no text to show; the feather and its sound play all the same.
        if (textId != -1) ShowHelpTextById(textId, GetNewTaskTextDelay());
        profile->SetTaskAddedPending(false);
        profile->SetCasualFirstNewTask(-1);
        mFeather->PlayAnimation("data/animations/task_added.anm", false, true, false);
        PlayOnce("sounds/game_sounds/scroll");
    }
}

} // namespace Ember
