// The path memory walk (type 356), played over several levels. At the start of a level the cells
// of a hidden path light up one by one in their order, then the other cells change one by one so
// that the path no longer shows. The player walks it from the start cell: a click on a cell in the
// player's row or column walks there cell by cell, and each cell entered must be the path's next.
// A wrong cell loses (the lose dialog, whose close walks the level again unshown); a whole path
// resets the board cell by cell and the next level begins; after the last level the game is won.
// The level reached is the game's state text; while the player's turn waits, the walk so far (the
// path's next number, the player's cell, every cell's look) follows it, so that a restored walk goes
// on where it was left.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "data/ParamRecords.h"
#include "minigames/shared/SetMiniGame.h"

class CBaseGui;

struct RepeatPathCell {
    CWorldObject* cell = nullptr;
    int state = 1;  // 1 normal, 2 shown or hidden
    int number = 0;  // the place on the path from 1; below 1 off the path
    float row = 0, column = 0;
};

class CRepeatPath : public SetMiniGame {
public:
    static constexpr int kTurn = 0, kResetting = 2, kHiding = 3, kHidePause = 4, kResetPause = 6, kWalking = 7,
                         kLost = 8, kShowing = 9, kWon = 10, kShowPause = 11;

    void InitGame() override;
    void UpdateGame(float dt) override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const std::string& text) override;
    bool RestoreState(const std::string& text) override;

    void BuildLevel();

    TParam addParams;
    TParam soundParams;
    TParam playerParams;
    TParam fieldParams;
    int level = 1;
    std::vector<RepeatPathCell> cells;  // in row order, whole rows only
    CWorldObject* player = nullptr;
    CWorldObject* indicator = nullptr;
    float playerRow = 0, playerColumn = 0;
    float timer = 0.0f;
    int next = 1;  // the path number to show or enter next
    std::vector<size_t> walk;  // the cells still to enter, the next one last
    CBaseGui* dialog = nullptr;

private:
    void Clear();
    void PlaySoundNamed(const std::string& name, const char* label);
    bool Pause(float dt, const std::string& seconds, int then);
    void ShowStep();
    void HideStep();
    void ResetStep();
    void Click(CWorldObject* clicked);
    void WalkStep();
    void Lose();
    void AimAt(size_t index);
    long CellIndexOf(const CWorldObject* object) const;
};
