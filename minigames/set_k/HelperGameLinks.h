// What the helper games of a hidden-object scene share: the scene they work for, the help dialog of
// the helper games, and the switch buttons of the "right_menu" panel put back when a helper game goes.
#pragma once
#include <string>

class CBaseGame;
class CFindObject;
class CBaseGui;

// The current main game when it is a search whose "helper_game_number" names `gameNumber`; null
// otherwise (the helper game then plays alone and links nothing).
CFindObject* LinkedHelperScene(int gameNumber);
// The current main game when it is a search (any CFindObject), whatever it names as its helper game;
// null otherwise.
CFindObject* CurrentSearchScene();
// The finds the scene has made so far.
int HelperSceneFindsMade(CBaseGame& scene);
// Shows "HelperGame_Help_Dialog" of the game screen; its "MainImage" shows the dialog's own sprite
// `pictureName` centred on its "MainBackGround" when all three exist. Nothing without the dialog.
void OpenHelperGameHelp(const std::string& pictureName);
// Whether "HelperGame_Help_Dialog" exists and is visible.
bool HelperGameHelpShown();
// The switch buttons after a helper game: `helperButton` shown ("ButtonSwitchToHelperMatch3" or
// "ButtonSwitchToHelperGame"), "ButtonSwitchToHiddenGame" hidden.
void RestoreHelperSwitchButtons(const char* helperButton);
// The toolbar panel: the game screen's dialog "toolbar_panel", else the control of that name in
// "right_menu"; null when neither exists.
CBaseGui* HelperToolbarPanel();
// The inventory panel of the scene's toolbar: the dialog "inventory", else the control "inventory"
// in the toolbar panel; null when none.
CBaseGui* HelperInventoryPanel();
