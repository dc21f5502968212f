// The bodies many games of the sets share as their slots, each once: completion and finish
// tests, forwarding to the family base, the skip to the conditions' end, the empty state texts, the
// result-dialog restarts, the release of a range of counted objects and the answers that do nothing.
#pragma once
#include <cstdint>
#include <string>

#include "core/RefCounter.h"
#include "game/minigames/EmptyState.h"

class CFieldMiniGame;
class CObjectActionGame;
class CTemplateMiniGame;
class PuzzleBase;
struct GameStateRecord;

// The game's own solved flag and the object actions' completion test.
bool IsSolvedAndComplete(CObjectActionGame& game, bool solved);
// The same body under the second name some games give it.
inline bool IsSolvedAndCompleteAlt(CObjectActionGame& game, bool solved) { return IsSolvedAndComplete(game, solved); }
inline bool IsSolvedAndCompleteSecondByte(CObjectActionGame& game, bool solved) {
    return IsSolvedAndComplete(game, solved);
}
// The object-action game's finish test (the finished flag of the location).
bool ForwardIsFinished(CObjectActionGame& game);
// The game's own InitGame (the re-initialisation of most games).
void CallInitGame(PuzzleBase& game);
// The game's own ResolveObjects (its override when it has one), as the last step of a reset.
void CallResolveObjects(PuzzleBase& game);
// The skip's first step: every condition object below its "max_state" is set there at once; objects
// at or above it stay.
void SkipToConditionStates(PuzzleBase& game);
// A state text of an empty integer list, and its reader that keeps nothing (true when it parses).
std::string SaveEmptyIntState();
bool LoadEmptyIntState(const std::string& text);

// The template games' Init (the word game's set-up; true), their solved test (the completion
// flag) and their restore (the base's: the description again, the state text, the flag).
bool TemplateGameInit(CTemplateMiniGame& game);
bool GetIsComplete(CTemplateMiniGame& game);
bool ForwardApplyDescriptionFields(CTemplateMiniGame& game, GameStateRecord& record, bool flag);
// The Init of template games that set themselves up as a field game does: the field game's own Init
// by name, never through the table (where this body sits, it would call itself), then true.
bool ReinitFieldGame(CFieldMiniGame& game);

// Result-dialog listeners (GUI message 9 of the game's dialog; data: the game). The first two take
// a SetMiniGame and put it back to phase 0 after InitGameAgain or Reset; the third runs its
// InitGameAgain alone, leaving the phase as that leaves it; the last runs Reset of any first-family
// game.
void RestartAfterLoseDialog(uintptr_t sender, uintptr_t game);
void ResetAndIdle(uintptr_t sender, uintptr_t game);
void AfterResetOnLoseDialog(uintptr_t sender, uintptr_t game);
void ResetOnDialogEvent(uintptr_t sender, uintptr_t game);
// Shows the game's lose dialog when it keeps one, else re-initialises the game at once.
void ShowResultDialogOrReinit(PuzzleBase& game);

// Lets go of one counted reference per entry of a range of counted object pointers: null entries and
// objects exempt from counting are passed over, an object whose count reaches 0 is deleted (an
// object held twice goes with its second entry). The pointers stay in the range; the caller empties
// its container afterwards.
template <class It>
void ReleaseObjectRange(It first, It last) {
    for (; first != last; ++first)
        if (ref_counter* object = *first) intrusive_ptr_release(object);
}

template <class T>
bool ReturnFalseOneArg(T) {
    return false;
}
