// The state the game screen's handlers of the control centre keep beyond its own members: the
// developer switches shared with the in-game menu and the developer keys, and the handler flags
// that other handlers and the per-frame update read.
#pragma once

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
