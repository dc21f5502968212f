// Tokens sent over a graph of cells (type 148). Records of "mutex" 1-99 are cells: "Points" the
// positions of the cells each one leads to (one way), "brush" its colour. Records above 100 are
// tokens standing on the cell at their "position"; 101-199 must reach their "need_position" for the
// win, 200 and above move without counting. A release on a token lights every free cell of its
// cell's colour reachable through free cells; a release on a lit cell walks the token there cell by
// cell at "speed" (x 333 units a second) with its "move_sound"; anything else drops the choice. Input
// waits 500 ms. The state text is every record's position (a walking token at its path's end).
// Data keys of CControlledMaze_2:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//     "sound_win": sound name; default none. The game solved.
//   each cell ("mutex" 1 to 99):
//     "position": x,y point, its place; default 0,0.
//     "Points": list of x,y points, the places of the cells it leads to (one way); default empty.
//     "brush": whole number, its colour; default 0. A chosen token lights the free cells of its cell's colour.
//   each token ("mutex" above 100; 101 to 199 count for the win, 200 and above do not):
//     "position": x,y point, the place of the cell it stands on; required.
//     "need_position": x,y point, where a counted token must end; required for 101 to 199.
//     "speed": number, its walk (1 = 333 units a second); default 1.
//     "move_sound": sound name; default none. Played while it walks.
//   every record:
//     "press_sound": sound name; default none. The token or cell clicked.
//     "States": sprite names; required: looks 1 normal, 2 hovered, 3 chosen token and lit cells.
//   Worked example: tests/minigames/harness/fixtures/SetIPathFixtures.cpp
#pragma once
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/MiniGameRecords.h"
#include "minigames/shared/SetTemplateGame.h"

class CControlledMaze_2 : public SetTemplateGame {
public:
    static constexpr int kIdle = 0, kWalking = 5, kChoosing = 9, kSolved = 10;
    static constexpr int kImageNormal = 1, kImageChosen = 3;
    // Input waits until more than 500 ms have passed.
    static constexpr uint32_t kGateMs = 501;

    CControlledMaze_2();
    ~CControlledMaze_2() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;
    bool InitFromDescription(const std::string& fileName) override;

    static bool IsCell(const TSpriteStates& sprite) { return sprite.mutex >= 1 && sprite.mutex <= 99; }
    static bool IsToken(const TSpriteStates& sprite) { return sprite.mutex > 100; }
    // No token stands exactly at the point.
    bool IsFreeCell(const engVector& point) const;
    // Every token of 101-199 at its "need_position".
    bool AllAtTargets() const;
    // The free cells of the token's cell's colour it can reach through free cells, into m_Targets;
    // true when there is one.
    bool FindTargets(TSpriteStates* token);
    // A route through free cells from the cell to the target point, into m_Path (from the cell's own
    // position on); a cell left without reaching the target is not tried again in the same search.
    bool FindPath(const engVector& target, TSpriteStates* cell);

    int m_nGameState = kIdle;
    TSpriteStates* m_pOverSprite = nullptr;
    TSpriteStates* m_pMoveObject = nullptr;
    std::deque<engVector> m_Path;
    std::vector<TSpriteStates*> m_Targets;

private:
    // The index of the first cell in list order at exactly the point; -1 none.
    int CellIndexAt(const engVector& point) const;
    // Enters every cell reachable from the start through free cells once, depth first; `enter` gets
    // the cell and the route to it and ends the walk by answering true (the walk's answer).
    bool WalkFreeCells(int start, const std::function<bool(int, const std::vector<int>&)>& enter);
    void OnRelease(TSpriteStates* hit);
    void StepWalk(float dt);
};
