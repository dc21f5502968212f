// Reversi against the computer (type 214) on a board of cells listed in "strings" (rows of "x,y"
// pieces joined by "|"), set up from "random_objects" (the first text the player's pieces, the later
// ones the computer's). The player's legal cells show the "mutex" 2 indicator; a released click on
// one places a piece and turns every computer piece it brackets; a second later the computer plays
// the legal cell that comes last on the board. When the side to move has none the game ends: won
// when the player is not behind (1.5 s later), else the lose sound and the dialog "fire_anim" (its
// close starts anew). Counters in the fonts "gun_anim" and "trap_anim". With "show_skip" the skip
// plays the game out. The state: the turn flag, then 1, 10 or 0 per cell.
// Data keys of CReversy:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//     "strings": list of texts; required: the board, a row a text, its cells "x,y|x,y|..." (places from
//     the origin; white space is ignored; at most 1024 cells). A cell's column is its place in the text.
//     "random_objects": list of texts; required: the start, each text "column,row|column,row|...": the
//     first text's cells get the player's pieces, every later text's the computer's.
//     "divide_min_lim": number, pixels; default 0. A cell is picked within this of its place less
//     "gun_delta_pos_kernel" (x,y, default 0,0).
//     "back_translate_1", "back_translate_2", "back_translate_3", "back_translate_4": sound names; default
//     none. A player's move, a computer's move, a click on a cell with no move, a loss.
//     "fire_anim": dialog name of the game screen's layout; default none (a loss starts again at once). The
//     lose dialog; its close starts a new game.
//     "gun_anim": font name; default none (no counter). The player's counter, at "arroy_pos" (x,y), its box
//     "fire_position" (width,height; default 0,0).
//     "trap_anim": font name; default none (no counter). The computer's counter, at "gun_delta_pos" (x,y),
//     its box "steam_position" (width,height; default 0,0).
//     "show_skip": flag 0/1; default 0 (a skip wins at once). Set: a skip plays the game out.
//   the sprite records "mutex" 1, 2, 10 and 11 (the first of each):
//     "States": sprite names; required: the look of a player's piece (1), a player's move (2: image 0, and
//     image 2 under the pointer), a computer's piece (10) and a computer's move (11).
//   each sprite record "mutex" 100:
//     "States": sprite names; default none. The board and the counters are drawn in its turn.
//   Worked example: tests/minigames/harness/fixtures/SetGFixtures.cpp
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "minigames/shared/SetTemplateGame.h"

class CBaseGui;
class CTextBox;

struct ReversyCell {
    int column = 0;
    int row = 0;
    float x = 0.0f, y = 0.0f;
    int state = 0;
    int hover = 0;
};

class CReversy : public SetTemplateGame {
public:
    static constexpr int kEmpty = 0, kPlayer = 1, kPlayerMove = 2, kComputer = 10, kComputerMove = 11;
    static constexpr int kPlayerTurn = 0, kSelfComputer = 3, kSelfPlayer = 4, kComputerReply = 5, kLoseDialog = 9,
                         kWon = 10;
    static constexpr int kLayerMutex = 100;
    // A bound against absurd data: a board of 32 x 32, sixteen times the usual board.
    static constexpr size_t kMostCells = 1024;
    static constexpr int kHandCursor = 8;

    CReversy();
    ~CReversy() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    void Update(float dt) override;
    void Render() override;
    bool Skip() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;
    bool InitFromDescription(const std::string& fileName) override;

    void PlaceStartPieces();
    void CountPieces();
    void ClearMoveIndicators();
    // The last cell in board order within "divide_min_lim" of the point (the pick centre shifted by
    // "gun_delta_pos_kernel"); -1 when none.
    int FindCellAtPoint(const engVector& point) const;
    void CollectMoves(int side);
    void ScanFromPiece(int origin);
    void ShowLegalMoves(int side);
    void BeginPlayerTurn();
    void CheckGameEnd();
    // The move a side makes: the last entry of the move table with a set of at least one and fewer
    // than `most` cells; -1 when none.
    int ChooseMove(size_t most) const;
    void MakeMove(int cell, int side);

    std::vector<ReversyCell> m_Cells;
    std::map<int, std::set<int>> m_Moves;
    float m_fTimer = 0.0f;
    int m_nPlayerCount = 0;
    int m_nComputerCount = 0;
    float m_fEndDelay = 1.5f;
    // Set by the skip: the self-played game ends solved however it ends.
    bool m_bSelfPlay = false;
    // True while Reset runs: a start position that is itself lost does not reset again.
    bool m_bInReset = false;
    TSpriteStates* m_pSptPlayer = nullptr;
    TSpriteStates* m_pSptPlayerMove = nullptr;
    TSpriteStates* m_pSptComputer = nullptr;
    TSpriteStates* m_pSptComputerMove = nullptr;
    CBaseGui* m_pLoseDialog = nullptr;
    std::unique_ptr<CTextBox> m_pPlayerCounter;
    std::unique_ptr<CTextBox> m_pComputerCounter;

private:
    void BuildCells();
    int CellAt(int column, int row) const;
    void StepPlayerTurn(bool released, const engVector& pointer);
    void StepComputerReply(float dt);
    void StepSelfPlayer(float dt);
    void StepSelfComputer(float dt);
    void DrawBoard();
    std::unique_ptr<CTextBox> MakeCounter(const std::string& font, const engVector& size, const engVector& at);

    std::map<std::pair<int, int>, int> m_CellIndex;
};
