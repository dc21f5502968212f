// Symbols pushed onto a path (type 328). Each holder carries a symbol; a click on a holder whose
// symbol is at home sends it into the path's first slot and moves every symbol already on the path
// one slot on. An undo button takes the last step back: the first slot's symbol goes home and the
// others move one slot back. Solved when every slot holds the symbol named as the slot. No input
// gate; the state text is an empty integer list.
// Data keys of CSymbolsOnPath:
//   the keys of PuzzleBase (game/minigames/PuzzleBase.h), and in the behaviour file, "params", group "Elements":
//     "actions": list of object names (in "puzzle_objects"); required: the holders, clicked to push their
//     symbol onto the path. Their states: 1 with the symbol at home, 0 without.
//     "actions2": list of object names (in "puzzle_objects"), one a holder; required: its symbol.
//     "points": x,y points, one a holder; default 0,0. Its symbol's home.
//   the behaviour file, "params", group "Points":
//     "actions": list of symbol names; required: the path's slots in order, each named as the symbol that
//     belongs there; every slot holding its symbol wins.
//     "points": x,y points, one a slot; default 0,0. Its place.
//   the behaviour file, "params", each group "Undo":
//     "value": object name; required: an undo button, clicked to take the last step back.
//   the behaviour file, "params", group "AddParams":
//     "value": number, ms; default 1000. Every symbol's move.
//   the behaviour file, "params", group "sound":
//     "value": sound name; default none. A push.
//     "value2": sound name; default none. An undo.
//   Worked example: demo/generator/workshop_symbols.cpp; tests/minigames/harness/fixtures/SetCFixtures.cpp
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "data/ParamRecords.h"
#include "minigames/shared/SetMiniGame.h"

class CSymbolsOnPath : public SetMiniGame {
public:
    static constexpr int kWaiting = 0, kMoving = 3, kNoParameters = 9;
    static constexpr float kDefaultMoveMs = 1000.0f;

    // One slot of the path: its name (the symbol that belongs there), the symbol in it, its place.
    struct PathSlot {
        std::string name;
        CWorldObject* symbol = nullptr;
        engVector at;
    };

    void InitGame() override;
    void UpdateGame(float dt) override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const std::string& text) override;
    void InitGameAgain() override {}

    void PushSymbol(CWorldObject* symbol);
    void UndoStep();
    void MoveSymbolTo(CWorldObject* symbol, PathSlot& slot);
    bool CheckPathSolved() const;

    bool pushMoving = false;
    bool undoMoving = false;
    CWorldObject* clicked = nullptr;
    std::vector<TParam> paramList;
    TParam elements;
    TParam soundParams;
    TParam addParams;
    std::vector<PathSlot> path;

private:
    int MoveMs() const;
    void Click(CWorldObject* object);
    bool IsUndoButton(const std::string& name) const;
    void KeepSoundPlaying(bool moving, const std::string& name, const char* label);
    void AfterMoves();
};
