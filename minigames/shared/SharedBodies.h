// The bodies many games of the sets share as their slots, each once: completion and finish
// tests, forwarding to the family base, the empty state texts, the result-dialog restarts and the
// answers that do nothing.
#pragma once
#include <cstdint>
#include <string>

#include "game/minigames/EmptyState.h"

class CObjectActionGame;
class CTemplateMiniGame;
class PuzzleBase;
struct GameStateRecord;

// The game's own solved flag and the object actions' completion test.
bool IsSolvedAndComplete(CObjectActionGame& game, bool solved);
// The same body under the second name some games give it.
inline bool IsSolvedAndCompleteAlt(CObjectActionGame& game, bool solved) { return IsSolvedAndComplete(game, solved); }
// The object-action game's finish test (the finished flag of the location).
bool ForwardIsFinished(CObjectActionGame& game);
// The family base's object resolution.
void ForwardResolveObjects(PuzzleBase& game);
// The game's own InitGame (the re-initialisation of most games).
void CallInitGame(PuzzleBase& game);
// A state text of an empty integer list, and its reader that keeps nothing (true when it parses).
std::string SaveEmptyIntState();
bool LoadEmptyIntState(const std::string& text);

// The template games' Init (the word game's set-up; true), their solved test (the completion
// flag) and their restore (the base's: the description again, the state text, the flag).
bool TemplateGameInit(CTemplateMiniGame& game);
bool GetIsComplete(CTemplateMiniGame& game);
bool ForwardApplyDescriptionFields(CTemplateMiniGame& game, GameStateRecord& record, bool flag);

// Result-dialog listeners (GUI message 9 of the game's dialog; data: the game). The first two take
// a SetMiniGame and put it back to phase 0 after InitGameAgain or Reset; the last runs Reset of
// any first-family game.
void RestartAfterLoseDialog(uintptr_t sender, uintptr_t game);
void ResetAndIdle(uintptr_t sender, uintptr_t game);
void ResetOnDialogEvent(uintptr_t sender, uintptr_t game);
// Shows the game's lose dialog when it keeps one, else re-initialises the game at once.
void ShowResultDialogOrReinit(PuzzleBase& game);

// Slots a game leaves without behaviour.
inline void DoNothing() {}
inline bool ReturnFalse() { return false; }
template <class T>
bool ReturnFalseOneArg(T) {
    return false;
}
inline const char* ReturnNull() { return nullptr; }
inline bool ReturnTrue() { return true; }
