// What player data asks of higher tiers (world-object triggers, the notepad, the game control
// centre and the running games), as replaceable hooks: each owner sets its own at start-up, tests
// replace them. Every default works without those tiers: no sub-location is being played, there
// is no running game, no location game, and triggers and the notepad are not there.
#pragma once
#include <functional>
#include <set>
#include <string>
#include <utility>

class IRunningGame;
class Profile;
struct TGame;
struct TSubLocation;

struct PlayerHost {
    // Fires the world-object triggers of a kind with a name and a number (19: counter changed).
    std::function<void(int kind, const std::string& name, int value)> fireTriggerInt;
    // When the notepad dialog exists: opens its notes section and rebuilds it.
    std::function<void()> openNotepadNotes;

    // The control centre's current player number (0 or 1).
    std::function<int()> currentPlayerNumber;
    // The sub-location being played: its id (-1 none) and its record (null none).
    std::function<int()> currentSubLocationId;
    std::function<TSubLocation*()> currentSubLocation;

    // What StoreGameRecord reads of the control centre: the location game's description (null
    // none), the game-completed flag, the elapsed time and hint timer values, the score counter.
    std::function<TGame*()> locationGame;
    std::function<bool()> gameCompleted;
    std::function<float()> elapsedTime;
    std::function<float()> hintTimer;
    std::function<int()> scoreCounter;
    // The level before the named one in the level list; empty when none.
    std::function<std::string(const std::string& level)> previousLevelName;
    // Run-time members of the location records: the running game of a description (null while it
    // does not run), the description's float value and set of numbers, the sub-location's two flags.
    std::function<IRunningGame*(const TGame& game)> runningGame;
    std::function<float(const TGame& game)> gameFloatValue;
    std::function<std::set<int>(const TGame& game)> gameNumberSet;
    std::function<std::pair<bool, bool>(const TSubLocation& subLocation)> subLocationFlags;

    // The control centre's reload flags, read while a saved game is read: set during the Play that
    // goes on with the next game, and during the Plays that switch to the pending game or restart.
    std::function<bool()> continuingGame;
    std::function<bool()> switchingGame;

    // The profile manager's trace lines ("PROF:n"; the shell writes them to its adventure log).
    std::function<void(const std::string& line)> profileLog;
    // Cheat mode after selecting the profile of this name (UTF-8).
    std::function<void(const std::string& name)> checkCheatProfileName;
    // The extras manager's state in a profile: rebuilt from it, or stored into it.
    std::function<void(Profile& profile)> loadExtrasProfileState;
    std::function<void(Profile& profile)> storeExtrasProfileState;
    // Loads the achievement list again (a profile was added).
    std::function<void()> loadAchievements;
    // The game cursor kind: 0 the game's own cursor, 1 the system cursor.
    std::function<void(int kind)> setGameCursor;
    // The main menu's pending-resume flag for the back music, and its clearing.
    std::function<bool()> menuResumePending;
    std::function<void()> clearMenuResumePending;

    // Sound references that pause with mini-games: whether the program window is active, and
    // whether an additional game is open in the mini window.
    std::function<bool()> windowActive;
    std::function<bool()> additionalGameInMiniWindow;
};

// Hooks that answer as if nothing above player data were there.
PlayerHost DefaultPlayerHost();
// The program's hooks; owners replace single members.
PlayerHost& GetPlayerHost();
// Every hook back to its default (tests).
void ResetPlayerHost();
