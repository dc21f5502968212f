/*
 * Registers three game classes by name and fills the shared table of family tests with callbacks.
 * The callbacks that take a running game narrow it to PuzzleBase first and give a neutral answer
 * (false, 0, an empty text or no action) when the cast fails. The saved-behaviour test works from
 * the game's record alone, so it needs no running game.
 */
#include "game/minigames/MiniGameFramework.h"

#include "flow/GameFactory.h"
#include "flow/GameStateQueries.h"
#include "game/minigames/CheckYourStep.h"
#include "game/minigames/ObjectActionGame.h"
#include "game/minigames/PuzzleBase.h"

namespace {
// Gives null for a null game as well as for one of another class, so callers need just one test.
PuzzleBase* AsPuzzle(CBaseGame* game) { return dynamic_cast<PuzzleBase*>(game); }
}  // namespace

void RegisterMiniGameFramework() {
    RegisterGameClassOf<CObjectActionGame>("CObjectActionGame");
    RegisterGameClassOf<PuzzleBase>("PuzzleBase");
    RegisterGameClassOf<CCheckYourStep>("CCheckYourStep");

    GameFamilyTests& families = GetGameFamilyTests();
    families.isFirstFamilyPuzzle = [](CBaseGame* game) { return AsPuzzle(game) != nullptr; };
    families.puzzleConditionsMet = [](CBaseGame* game) {
        PuzzleBase* puzzle = AsPuzzle(game);
        return puzzle && puzzle->AreConditionsMet();
    };
    // The flow's progress state of a first-family game and the exit areas' condition phase are the
    // same reading of its conditions.
    families.puzzleProgressState = [](CBaseGame* game) {
        PuzzleBase* puzzle = AsPuzzle(game);
        return puzzle ? puzzle->GetProgressState() : 0;
    };
    // Copies the callback set just above, so it has to come after that assignment.
    families.puzzleConditionPhase = families.puzzleProgressState;
    families.puzzleSceneText = [](CBaseGame* game) {
        PuzzleBase* puzzle = AsPuzzle(game);
        return puzzle ? puzzle->GetSceneText() : std::string();
    };
    families.storePuzzleSceneText = [](CBaseGame* game) {
        if (PuzzleBase* puzzle = AsPuzzle(game)) puzzle->TakeStartSnapshot();
    };
    families.savedBehaviorMet = [](const TGame& game) { return AreSavedBehaviorConditionsMet(&game); };
}
