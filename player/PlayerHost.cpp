/*
 * Builds a full set of hooks with neutral answers and keeps one set for the whole program. Each
 * member gets a callable because calling an empty std::function throws, so a hook added to the
 * struct needs its default here too. A reset assigns over the shared object in place, so
 * references to it stay valid.
 */
#include "player/PlayerHost.h"

PlayerHost DefaultPlayerHost() {
    PlayerHost h;
    h.fireTriggerInt = [](int, const std::string&, int) {};
    h.openNotepadNotes = [] {};
    h.currentPlayerNumber = [] { return 0; };
    h.currentSubLocationId = [] { return -1; };
    h.currentSubLocation = []() -> TSubLocation* { return nullptr; };
    h.locationGame = []() -> TGame* { return nullptr; };
    h.gameCompleted = [] { return false; };
    h.elapsedTime = [] { return 0.0f; };
    h.hintTimer = [] { return 0.0f; };
    h.scoreCounter = [] { return 0; };
    h.previousLevelName = [](const std::string&) { return std::string(); };
    h.runningGame = [](const TGame&) -> IRunningGame* { return nullptr; };
    h.gameFloatValue = [](const TGame&) { return 1000.0f; };
    h.gameNumberSet = [](const TGame&) { return std::set<int>(); };
    h.subLocationFlags = [](const TSubLocation&) { return std::pair<bool, bool>(false, false); };
    h.continuingGame = [] { return false; };
    h.switchingGame = [] { return false; };
    h.profileLog = [](const std::string&) {};
    h.checkCheatProfileName = [](const std::string&) {};
    h.loadExtrasProfileState = [](Profile&) {};
    h.storeExtrasProfileState = [](Profile&) {};
    h.loadAchievements = [] {};
    h.setGameCursor = [](int) {};
    h.menuResumePending = [] { return false; };
    h.clearMenuResumePending = [] {};
    // Together with the next default this makes PlaySoundRef resume a paused channel that follows
    // mini-games.
    h.windowActive = [] { return true; };
    h.additionalGameInMiniWindow = [] { return false; };
    return h;
}

PlayerHost& GetPlayerHost() {
    // Built on the first call, so it can be used during other static initialisation.
    static PlayerHost host = DefaultPlayerHost();
    return host;
}

void ResetPlayerHost() { GetPlayerHost() = DefaultPlayerHost(); }
