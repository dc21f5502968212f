// Symbols pushed onto a path (type 328). Each holder carries a symbol; a click on a holder whose
// symbol is at home sends it into the path's first slot and moves every symbol already on the path
// one slot on. An undo button takes the last step back: the first slot's symbol goes home and the
// others move one slot back. Solved when every slot holds the symbol named as the slot. No input
// gate; the state text keeps which symbol stands in each slot, so that a restored path stands as it
// was left.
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
    bool RestoreState(const std::string& text) override;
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
