// A control offering one mini-game once the player holds enough of one game resource (the amount
// is only compared, never spent): locked and unlocked controls, a counter of the amount held, a
// play button that replays the game from the main menu or starts it inside a location, and a
// random congratulation after a won replay. Its data come from the layout's "data_file".
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "gui/BaseGui.h"
#include "xml/Binding.h"

struct TExtraUnlockableMinigame_Resource {
    std::string name;  // the resource counter
    int count = 0;     // the amount needed
};

struct TExtraUnlockableMinigame {
    std::string location;
    int sublocation = 0;
    int game = -1;         // the game's "n"
    int parent_game = -1;  // the game that hosts it
    TExtraUnlockableMinigame_Resource unlock_resource;
};

struct TExtraUnlockableMinigameParams {
    TExtraUnlockableMinigame minigame;
    std::string minigame_button_name;
    std::string resource_counter_name;
    std::vector<std::string> locked_controls;
    std::vector<std::string> unlocked_controls;
    std::vector<std::string> return_to_dialogs;
    std::vector<std::string> win_minigame_random_dialogs;
};

CORVANE_XML_RECORD(TExtraUnlockableMinigame_Resource, nullptr);
CORVANE_XML_RECORD(TExtraUnlockableMinigame, nullptr);
CORVANE_XML_RECORD(TExtraUnlockableMinigameParams, nullptr);

// Binds the document's first element, whatever its name, into `params`; false (params untouched)
// for a text that is not XML or has no element, the reason in *reason.
bool ParseUnlockableMinigameParams(std::string_view text, TExtraUnlockableMinigameParams& params, std::string* reason);

class CExtraUnlockableMinigameCtrl : public CBaseGui {
public:
    ~CExtraUnlockableMinigameCtrl() override;
    CBaseGui* Clone() override;
    bool LoadParams() override;
    void OnDialogShown(CBaseGui* dialog) override { RefreshLockState(dialog); }

    // False (the params kept, one log line) for a name leaving the game folder, a missing file or
    // one that does not parse.
    bool LoadParamsFile(const std::string& path);
    void RefreshLockState(CBaseGui* dialog);
    void PlayMinigame();
    // Game event 20: the closed game's number is the event's first parameter.
    void OnGameClosed(const char* gameNumber);

    TExtraUnlockableMinigameParams params;
    CBaseGui* gameButton = nullptr;
    CBaseGui* counterText = nullptr;

private:
    void ShowNamed(const std::vector<std::string>& names, bool visible);
    void ShowWinDialog();
    // Closes the open dialogs topmost first, each at most once, stopping at one that stays on top.
    static void CloseOpenDialogs();
};
