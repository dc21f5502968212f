// What the game screen's handlers of the control centre ask of neighbours inside the play tier
// that keep their own state: the tutorial's current step, the hint button's animation and state
// machine, a game's hint particle, the hand-over of an object into the main game's inventory, the
// video player and the location scene's scroll. The owners install their answers at start-up;
// until then each hook is empty and the handlers take the neutral answer.
#pragma once
#include <functional>
#include <string>

class CBaseGame;
class CParticleHint;
class Sprite;

struct ScreenHandlerHooks {
    // The tutorial's current step exists and does not allow hints.
    std::function<bool()> tutorialStepForbidsHint;
    // The tutorial is told that the hard level was chosen.
    std::function<void()> tutorialHardLevel;
    // The last hint press asks for the hint button's animation to start again (it showed no
    // arrow); answered once per press.
    std::function<bool()> hintAnimationFlag;
    // The hint button's state machine exists; puts it into a state with a transition in seconds.
    std::function<bool()> hintStateMachine;
    std::function<void(int state, float transition)> setHintState;
    // A hint particle is active.
    std::function<bool(CParticleHint* hint)> particleHintActive;
    // The object of that global name goes into the game's inventory with a flight from the point,
    // drawn with the picture (an object handed out by a dialog: no sound override, counted once).
    std::function<void(CBaseGame* game, const std::string& name, float x, float y, Sprite* picture)>
        addToInventory;
    // Every object still flying to the inventory in the game lands at once.
    std::function<void(CBaseGame* game)> landFlyingObjects;
    // A video plays.
    std::function<bool()> videoPlaying;
    // The text that replaces a game's information text (the state entry "game_text" of its world
    // object "game_info_text_changer"); false when the game has none.
    std::function<bool(CBaseGame* game, std::string* text)> gameInfoTextOverride;
    // Every world object of the game's scene goes back to its description.
    std::function<void(CBaseGame* game)> resetSceneObjects;
    // The location scene's scroll position; false without a location scene.
    std::function<bool(float* x, float* y)> sceneScroll;
};

ScreenHandlerHooks& GetScreenHandlerHooks();
void ResetScreenHandlerHooks();

// Developer switches of the game screen, shared by the in-game menu's developer buttons, the
// developer keys and their readers: the developer game list, the active-area display, the request
// that finishes the running mini-game, and the one that keeps emitters from being made.
bool& DebugGameListShown();
bool& DebugActiveAreasShown();
bool& DebugFinishMiniGame();
bool& DebugNoEmitters();

// Handler state kept beyond the control centre's own members.
// The program-wide pause request of "ButtonPause" (read by the per-frame update).
bool& PauseRequested();
// A conversation was followed directly by the next scene: the next phase starts without a fade.
bool& NoFadeAfterConversation();
// The conversation after a game was started.
bool& AfterGameConversationStarted();
// "comics_dialog" was opened by the global map (its close does not advance the phase).
bool& ComicsOpenedByGlobalMap();
// The second switch flag of a player switch (read by the game-message handler and the location).
bool& PlayerSwitchRequested();
// The scroll position the per-frame update restores after a player switch.
float& SwitchScrollX();
float& SwitchScrollY();
// Every value above back to its start value (tests).
void ResetScreenHandlerState();
