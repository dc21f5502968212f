// What the movie players ask of the game around them (the control centre, the interface, the
// profile, the tutorial), and the globals the players share with the frame and the scenes. The
// defaults reach the interface host and the play host; the program may install a fuller host.
#pragma once
#include <string>

class CMoviePlayer;
class ISpriteSource;

class IMovieHost {
public:
    virtual ~IMovieHost() = default;
    // The location's control centre exists.
    virtual bool HasControlCentre();
    // The mini window interface of the location shown or hidden.
    virtual void ShowMiniWindowInterface(bool on);
    // The control centre's current movie is a player other than `self` that hid the interface.
    virtual bool OtherMovieHidesInterface(const CMoviePlayer* self) { return false; }
    // Closes the inventory panel at once (close with the immediate flag, then one update by dt).
    virtual void CloseInventoryPanel(float dt) {}
    // The game-start flag is set and the current location is not a replay.
    virtual bool GameStartOutsideReplay() { return false; }
    // The location's back alpha and frame restored (the control centre's messages 75 and 74).
    virtual void RestoreLocationFrame();
    // The open hint dialogs closed with this result.
    virtual void SetHintDialogsState(int result) {}
    virtual void OpenHintDialogByName(const std::string& name);
    // The world-object registry's trigger of that kind.
    virtual void FireTrigger(int kind, const std::string& name, const std::string& text);
    // The tutorial's record of the last stopped movie (the event board's movie end).
    virtual void SetLastStoppedMovie(const std::string& name);
    // Profile sounds by entry name (control centre present): the control centre's looping sounds
    // of the saved game by default.
    virtual void StartProfileSound(const std::string& entry);
    virtual void StopProfileSound(const std::string& entry);
    // The current profile's music and sound volumes; false without a profile.
    virtual bool ProfileMusicVolume(int* volume);
    virtual bool ProfileSoundVolume(int* volume);
    // "menu_dialog" or "setting_dialog" is visible (the mouse-idle tracker waits then).
    virtual bool MenuDialogVisible() { return false; }
    // The game cursor by index (also stored as the current main game's cursor).
    virtual void SetGameCursor(int index);
    // Where the named sprites of buttons and answer icons come from (none by default).
    virtual ISpriteSource* Sprites() { return nullptr; }
    // The left mouse button was released in this frame (the engine's input by default).
    virtual bool LeftButtonReleased();
    // Hides or shows the system cursor (mouse idle during a cut scene).
    virtual void ShowCursor(bool on) {}
};

IMovieHost& GetMovieHost();
void SetMovieHost(IMovieHost* host);  // null restores the default host

// Shared with the frame callback, the scenes and the controls.
struct MovieGlobals {
    CMoviePlayer* topVideo = nullptr;  // the player drawn and advanced alone
    bool hideCloseButton = false;
    bool cutScene = false;  // a cut scene, top video or interface-hiding movie plays
    // The click of this frame was taken by a movie; the shell points it at its own flag, which
    // the frame clears at its start.
    bool* clickConsumed = nullptr;
    bool sceneClick = false;  // a scene object took this frame's click
    bool ClickConsumed() const { return clickConsumed && *clickConsumed; }
    void SetClickConsumed() {
        if (clickConsumed) *clickConsumed = true;
    }
};
MovieGlobals& GetMovieGlobals();
