// What the movie players ask of the game around them (the control centre, the interface, the
// profile, the tutorial), and the globals the players share with the frame and the scenes. The
// program installs its host at start-up (a test program its do-nothing host).
#pragma once
#include <string>

class CMoviePlayer;
class ISpriteSource;

class IMovieHost {
public:
    virtual ~IMovieHost() = default;
    // The location's control centre exists.
    virtual bool HasControlCentre() = 0;
    // The mini window interface of the location shown or hidden.
    virtual void ShowMiniWindowInterface(bool on) = 0;
    // The control centre's current movie is a player other than `self` that hid the interface.
    virtual bool OtherMovieHidesInterface(const CMoviePlayer* self) = 0;
    // Closes the inventory panel at once (close with the immediate flag, then one update by dt).
    virtual void CloseInventoryPanel(float dt) = 0;
    // The location's back alpha and frame restored (the control centre's messages 75 and 74).
    virtual void RestoreLocationFrame() = 0;
    // The open hint dialogs closed with this result.
    virtual void SetHintDialogsState(int result) = 0;
    virtual void OpenHintDialogByName(const std::string& name) = 0;
    // The world-object registry's trigger of that kind.
    virtual void FireTrigger(int kind, const std::string& name, const std::string& text) = 0;
    // The tutorial's record of the last stopped movie (the event board's movie end).
    virtual void SetLastStoppedMovie(const std::string& name) = 0;
    // Profile sounds by entry name (control centre present): the control centre's looping sounds
    // of the saved game.
    virtual void StartProfileSound(const std::string& entry) = 0;
    virtual void StopProfileSound(const std::string& entry) = 0;
    // The current profile's music and sound volumes; false without a profile.
    virtual bool ProfileMusicVolume(int* volume) = 0;
    virtual bool ProfileSoundVolume(int* volume) = 0;
    // "menu_dialog" or "setting_dialog" is visible (the mouse-idle tracker waits then).
    virtual bool MenuDialogVisible() = 0;
    // The current location is replayed from the extras.
    virtual bool LocationReplay() = 0;
    // The game cursor by index (also stored as the current main game's cursor).
    virtual void SetGameCursor(int index) = 0;
    // Where the named sprites of buttons and answer icons come from.
    virtual ISpriteSource* Sprites() = 0;
    // The left mouse button was released in this frame.
    virtual bool LeftButtonReleased() = 0;
    // Shows or hides the cursor for this frame (mouse idle during a cut scene).
    virtual void ShowCursor(bool on) = 0;
};

// The installed host; asked for before any was installed, it says so and stops the program.
IMovieHost& GetMovieHost();
void SetMovieHost(IMovieHost* host);  // null puts the start-up host back
// The host the program (or a test program) installs once at start-up.
void SetStartupMovieHost(IMovieHost* host);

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
