#pragma once
// What a board asks of the game application besides the images, texts and sounds of the world
// host: the current player, music, the cursor kind, the window focus, the pool of particle
// emitters, the screen fader, the level switch, the application's bitmap fonts and the statistics
// overlay. The game application installs itself with SetBoardShell; until then a shell answers
// that has no music, fonts or emitters, whose fader does nothing, whose level switch does
// nothing, and whose focus is the application object's (on without one).
#include <string>

class MP_Emitter;

namespace Ember {

class CUserProfile;
class Font;
class Graphics;

class BoardShell {
public:
    virtual ~BoardShell() = default;

    // The current player's profile, null before a player is chosen.
    virtual CUserProfile* GetCurrentUser() { return nullptr; }
    // The music id of the track, -1 when music cannot play.
    virtual int PlayMusic(const std::string& path, bool looped) { return -1; }
    // Whether the music of that id still plays.
    virtual bool IsMusicStreamPlaying(int id) { return false; }
    virtual void SetCursorKind(int kind) {}
    virtual bool HasFocus();
    virtual bool IsStatsOverlayShown() { return false; }
    // One of the application's bitmap fonts by its descriptor path ("fonts/simplefont.txt").
    virtual Font* GetFont(const std::string& descriptorPath) { return nullptr; }

    // An emitter of that name from the application's pool, or null; it stays the application's.
    virtual MP_Emitter* AcquireEmitter(const std::string& name) { return nullptr; }
    // Puts an emitter back into the pool.
    virtual void ReleaseEmitter(MP_Emitter* emitter) {}

    // Switches to the level of that file (the board on screen is deleted after the frame).
    virtual void ChangeLevel(const std::string& path) {}

    // The process-wide screen fader.
    virtual void FadeInScreen() {}
    virtual void UpdateScreenFader() {}
    virtual void DrawScreenFader(Graphics& g) {}
    // Whether no fade is running.
    virtual bool IsScreenFaderIdle() { return true; }
    // The fader's black overlay over the whole screen at that alpha (0..255), whatever the fader
    // is doing; nothing at 0.
    virtual void DrawScreenFaderWithAlpha(Graphics& g, float alpha) {}

    // The screen starts to darken after `delaySeconds`.
    virtual void FadeOutScreen(float delaySeconds) {}
    // The fader holds its next step, whatever it is doing, for that long.
    virtual void DelayScreenFader(float seconds) {}

    // Opens the options dialog (dialog 8); over a board it offers the way back to the main menu.
    virtual void ShowOptionsDialog(bool overBoard) {}

    // How many players the profiles hold.
    virtual int GetPlayerCount() { return 0; }
    // Ends the main loop.
    virtual void Shutdown() {}
    // How many images the game's image cache holds.
    virtual int CountCachedImages() { return 0; }
};

BoardShell& GetBoardShell();
// Installs a shell (null for none); returns the one it replaces.
BoardShell* SetBoardShell(BoardShell* shell);

} // namespace Ember
