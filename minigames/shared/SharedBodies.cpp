/*
 * Gives minigames one plain function for each body they share. Calls that name the class, as in
 * game.CFieldMiniGame::Init(), run exactly that class's body even when the game overrides it; the
 * others go through the object and reach its override where it has one. The dialog listeners
 * receive the game as an integer and turn it back into a pointer before they restart it.
 */
#include "minigames/shared/SharedBodies.h"

#include "data/StateRecords.h"
#include "game/minigames/FieldMiniGame.h"
#include "game/minigames/PuzzleBase.h"
#include "game/minigames/SavedStateText.h"
#include "game/minigames/TemplateMiniGame.h"
#include "minigames/shared/SetMiniGame.h"
#include "xml/XmlFiles.h"

namespace {
const char* const kStateRoot = "Serialize";
}  // namespace

bool IsSolvedAndComplete(CObjectActionGame& game, bool solved) { return solved && game.CObjectActionGame::IsComplete(); }

bool ForwardIsFinished(CObjectActionGame& game) { return game.CObjectActionGame::IsFinished(); }

void CallInitGame(PuzzleBase& game) { game.InitGame(); }

void CallResolveObjects(PuzzleBase& game) { game.ResolveObjects(); }

void SkipToConditionStates(PuzzleBase& game) { game.AdvanceConditionStates(true, true); }

bool TemplateGameInit(CTemplateMiniGame& game) {
    game.CFindWords::Init();
    return true;
}

bool GetIsComplete(CTemplateMiniGame& game) { return game.GetIsComplete(); }

bool ForwardApplyDescriptionFields(CTemplateMiniGame& game, GameStateRecord& record, bool flag) {
    return game.CTemplateMiniGame::ApplyDescriptionFields(record, flag);
}

bool ReinitFieldGame(CFieldMiniGame& game) {
    game.CFieldMiniGame::Init();
    return true;
}

std::string SaveEmptyIntState() { return SaveObjectToXmlString(TSerializeIntArray{}, kStateRoot); }

bool LoadEmptyIntState(const std::string& text) {
    // A game that never stored a state has an empty text: nothing to read, nothing to report.
    TSerializeIntArray discarded;
    return ReadSavedState(discarded, text.c_str());
}

void RestartAfterLoseDialog(uintptr_t, uintptr_t game) {
    // The integer must have been made from a SetMiniGame pointer: the cast adjusts nothing, so the
    // address of another base of the same object would be misread.
    auto* self = reinterpret_cast<SetMiniGame*>(game);
    self->InitGameAgain();
    // Set last, so it replaces any phase InitGameAgain leaves.
    self->phase = 0;
}

void ResetAndIdle(uintptr_t, uintptr_t game) {
    auto* self = reinterpret_cast<SetMiniGame*>(game);
    self->Reset();
    self->phase = 0;
}

void AfterResetOnLoseDialog(uintptr_t, uintptr_t game) { reinterpret_cast<SetMiniGame*>(game)->InitGameAgain(); }

void ResetOnDialogEvent(uintptr_t, uintptr_t game) { reinterpret_cast<PuzzleBase*>(game)->Reset(); }

void ShowResultDialogOrReinit(PuzzleBase& game) { game.ShowLoseDialogOrRestart(); }
