// The questions the location play keeps asking about its games: which record has a number, what
// progress state a game has reached (-1 never recorded, 0 not started, 1 running, 2 done; a stored
// value may grow beyond 2), whether a game's field or a phase picture is shown, whether hints go
// through the hint dialog, which game is active, whether a morphing-objects game runs. They read
// the loaded location, the control centre's class-wide values, the running games and the current
// profile's saved game, and answer their neutral value when any of these is missing.
#pragma once
#include <functional>
#include <string>
#include <vector>

class CBaseGame;
struct TGame;
struct TLocation;
struct TSubGameDesc;

// The location record being played (owned by the location scene); null outside location play.
extern TLocation* g_pLoadedLocation;
// The index of the current sub-location in the loaded location (the key of the scene-item
// lookups); -1 without a loaded location or current sub-location.
int CurrentSubLocationIndex();

// What the queries ask of the game families built above the game base: whether a running game is
// a first-family puzzle or a template mini-game, and whether a first-family puzzle's conditions
// are met. The mini-game framework installs its answers; until then no game is of either family.
struct GameFamilyTests {
    std::function<bool(CBaseGame*)> isFirstFamilyPuzzle;
    std::function<bool(CBaseGame*)> isTemplateMiniGame;
    std::function<bool(CBaseGame*)> puzzleConditionsMet;
    // A first-family puzzle's own progress state, its stored scene text and a fresh store of it.
    std::function<int(CBaseGame*)> puzzleProgressState;
    std::function<std::string(CBaseGame*)> puzzleSceneText;
    std::function<void(CBaseGame*)> storePuzzleSceneText;
    // The exit-area test: a first-family puzzle's condition phase (0 while a condition object is
    // below its range, 2 while one is above, else 1; the last condition decides). Unset until the
    // framework installs it; the test then reads the puzzle's progress state.
    std::function<int(CBaseGame*)> puzzleConditionPhase;
    // A first-family game that is not running, judged by its saved scenes against the conditions
    // of its behaviour file (false without a "path_behavior").
    std::function<bool(const TGame&)> savedBehaviorMet;
};
GameFamilyTests& GetGameFamilyTests();
void ResetGameFamilyTests();

// Game number 999: the location's resident game; 1000: the morphing-objects game type.
constexpr int kResidentGameNumber = 999;
constexpr int kMorphObjectGameType = 1000;
constexpr int kMatch3GameType = 14;

// The game with number n in the current sub-location (-1 read as 0); null when absent.
TGame* FindCurrentSubLocationGame(int n);
// A hidden-object game's description: not a "Location" game, and of "game_type" 0, 3, 4, 6, 8, 43,
// 157 or 2000, or flagged "sub_game". False for null.
bool IsHiddenObjectGameDesc(const TGame* game);
// Whether a game counts as a solved puzzle: never a hidden-object game; always a template
// mini-game; a first-family puzzle when its end conditions hold; no other game.
bool IsSolvedPuzzle(CBaseGame* game);
// The "subgames" of game n in the current sub-location; null when the game is absent.
std::vector<TSubGameDesc>* GetCurrentSubGames(int n);
int GetGameState(int n);
// Adds 1 to the stored state of game n (and, unless single, of its easy and hard variants).
void IncrementGameState(int n, bool single);
bool IsGameFieldShown(CBaseGame* game);
bool UsesHintDialog(CBaseGame* game);
// The top additional game's number, else the main game's; -1 without a main game.
int GetActiveGameNumber();
bool HasMorphObjectGame();
// The "game_type" of the game being played (the main game's record); false when none is played.
bool GetPlayedGameType(int* gameType);
