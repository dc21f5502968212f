// Pieces stepped along their tracks with their linked pieces (type 341). A click steps the piece one
// position on (back from the last position) and every piece it links one position on its own
// track; the game is won when every piece stands on its target index (state 2 there, 1 elsewhere).
// The skip slides every piece to its target. The state text lists the pieces' positions, read back
// as nothing.
// Data keys of CClickAndMove_2:
//   the keys of PuzzleBase (game/minigames/PuzzleBase.h), and in the behaviour's "params", one group a piece:
//     "value3": object name (in "puzzle_objects"); required: the piece. States: 2 on its target, 1 elsewhere.
//     "points": x,y points; required: its track.
//     "value": whole number; default 0. Its start position on the track.
//     "value2": whole number; default 0. Its target position; every piece on its target wins.
//     "actions": list of piece names (in "puzzle_objects"); default none. The pieces a click on it steps
//     one position on their own tracks.
//   the behaviour file, "params2", group "MainParam":
//     "value": number, ms; default 1000. Every move.
//   Worked example: tests/minigames/harness/fixtures/SetCFixtures.cpp
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/ParamRecords.h"
#include "minigames/shared/SetMiniGame.h"

class CClickAndMove_2 : public SetMiniGame {
public:
    static constexpr int kWaiting = 0, kMoving = 3, kSkipping = 9, kWon = 4;
    static constexpr uint32_t kGateMs = 500;
    static constexpr int kOnTarget = 2, kOffTarget = 1;

    struct SteppingMover {
        std::vector<engVector> track;
        int index = 0;
        int target = 0;
        CWorldObject* piece = nullptr;
        std::vector<CWorldObject*> linked;
    };

    CClickAndMove_2();
    void InitGame() override;
    void UpdateGame(float dt) override;
    bool Skip() override;
    std::optional<std::string> SaveState() override;
    // Keeps nothing of the positions: a restored game starts from the indices of the data.
    bool LoadState(const std::string& text) override;

    // One step on the mover's track; a track of one position keeps the piece where it is.
    void Step(SteppingMover& mover);
    // State 2 on target, 1 elsewhere; true when every piece is on its target.
    bool ApplyMoverStates();

    uint32_t constructedAt = 0;
    CWorldObject* clicked = nullptr;
    std::vector<SteppingMover> movers;
    TParam mainParam;

private:
    int MoveMs() const;
    SteppingMover* LastMoverOf(const std::string& name);
    bool AllArrived() const;
    void Won();
    void Click(const PointerFrame& pointer);
};
