// The picture puzzle (game type 5): a picture cut into an n x n grid of pieces dealt with none at
// home; the player picks two pieces and they trade cells in two flights. Swaps score with a combo,
// the finishing time earns a bonus in three bands, and the game is complete when every piece is
// home. The sliding-tile puzzle (type 10) slides a piece next to the gap into it instead.
// Data keys of CPuzzleGame:
//   the keys of CFieldMiniGame (game/minigames/FieldMiniGame.h), and in the description ("path"), element "Puzzle":
//     "field_data": the field; required. Its "width" and "height" (whole numbers, pixels), "segments"
//     (whole number, the pieces: n x n, with n x n cells fitting the field, at most 4096; otherwise the
//     puzzle has no pieces, with one log line) and "position" (x,y point, the field's top left).
//     "active_image": sprite name; required: the picture cut into the pieces, shown on a piece at home.
//     "inactive_image": sprite name; default none. The piece's look away from home.
//     "over_image": sprite name; default none. The piece's look while hovered or chosen.
//     "back_image": sprite name; default none. Drawn under the field at "position" + "back_position".
//     "back_position": x,y offset; default 0,0.
//     "over_back_image": sprite name; default none. Drawn over the pieces at "position" + "over_back_position".
//     "over_back_position": x,y offset; default 0,0.
//     "user_sound1": sound name; default none. A swap.
//   the game record's "game_params" (entries "key:value"):
//     "click_score": whole number; default 0. Points of a swap, times the combo.
//     "double_swap_bonus": whole number; default 0. Points more for a swap that puts both pieces home.
//     "time_per_click": whole number, seconds; default 0. How long the combo lasts after a swap.
//     "best_time", "second_best_time": whole numbers, seconds; default 0. The time bands of the bonus.
//     "best_bonus", "second_best_bonus", "no_bonus": whole numbers; default 0. The bonus of each band.
//   Worked example: demo/generator/picture_puzzle_game.cpp; tests/minigames/harness/fixtures/FieldGameFixtures.cpp
//
// Data keys of CTag:
//   the keys of CPuzzleGame (game/minigames/PuzzleGame.h), and in the description, element "Puzzle":
//     "field_data": as in CPuzzleGame; required, with "segments" at least 16 (4 x 4): piece 15 is the gap,
//     and a click on a piece next to the gap slides the piece there.
//   Worked example: tests/minigames/harness/fixtures/FieldGameFixtures.cpp
#pragma once
#include <map>
#include <string>

#include "data/MiniGameRecords.h"
#include "game/minigames/FieldMiniGame.h"

class CPuzzleGame : public CFieldMiniGame {
public:
    // The most pieces a field is cut into (64 x 64): a description asking for more is refused.
    static constexpr int kMaxSegments = 4096;

    CPuzzleGame();
    ~CPuzzleGame() override;

    bool Init() override;
    void Update(float dt) override;
    void Render() override;
    bool IsComplete() override;
    bool IsFinished() override { return GetIsComplete(); }
    bool LoadSceneFile(TGame* record) override;
    bool GetFieldObject(Sprite*& sprite, engVector& position) override;
    bool SetDescriptionFields(GameStateRecord& record) override;
    bool WriteStateText(GameStateRecord& record) override { return false; }
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    std::string GetProgressText() override;
    void Reset() override;
    void NewPuzzle() override;

    // ---- the picture puzzle's own operations ----
    // Reads the "Puzzle" element of the file; false (with a log line) when it cannot be read or
    // its pieces could never all be home.
    virtual bool InitFromDescription(const std::string& fileName);
    virtual bool IsPieceMovable(int cellIndex, int pieceId) { return cellIndex != pieceId; }
    virtual bool IsOtherPiece(int pieceId) { return selectedPiece != -1 && selectedPiece != pieceId; }
    virtual bool ScoresSwaps() { return true; }
    virtual void LayoutWords() {}

    // Cells holding their own piece, leaving out the pieces of running flights.
    int CountPiecesInPlace() const;
    // The deal: cell -> piece id over the n x n cells, none at home when shuffled (random numbers
    // from the engine's generator).
    std::map<FieldCell, int> BuildArrangement(const TMiniGameField& field);
    // The piece map's three layers from an arrangement ("active_image", "inactive_image",
    // "over_image").
    void BuildPieceLayers(const std::map<FieldCell, int>& arrangement);
    // The time bonus of a finish after `seconds` of play.
    int TimeBonus(int seconds) const;

    TPuzzleDesc puzzle;
    Sprite* fieldObject = nullptr;
    CBaseGui* placeText = nullptr;
    int hoveredPiece = -1;
    int selectedPiece = -1;
    bool buttonWasDown = false;
    int doubleSwapBonus = 0;
    int bestTime = 0;
    int secondBestTime = 0;
    int bestBonus = 0;
    int secondBestBonus = 0;
    int noBonus = 0;
    int timePerClick = 0;
    float comboTimeLeft = 0.0f;
    int swapClickScore = 0;
    int swapCombo = 1;

protected:
    // The picture a layer is cut from; the location's resources here.
    virtual Sprite* PieceSource(const std::string& name);
    // Whether a description's field is played: the picture puzzles refuse one whose pieces could
    // never all be home.
    virtual bool AcceptsField(const FieldGrid& grid, int segments);
    // The pointer's cell and a finished click on a piece (step 3 of the frame).
    void HandlePointer(bool buttonDown);
    void SwapWithSelected(int pieceId);
    // The statistics achievements of a finish (kinds end and speed).
    void CheckFinishAchievements();
    bool IsFlightTag(int pieceId) const;
    // False, with a log line naming the file, for a field of more than kMaxSegments pieces, whose
    // segments then become 0 (no pieces).
    bool AdmitsPieceCount(const std::string& fileName);
    std::string descriptionFile;
};

// The sliding-tile puzzle: the piece 15 is the gap, and a click on a piece beside it slides the
// piece in. Slides earn no points. The deal is one that can be slid home.
class CTag : public CPuzzleGame {
public:
    static constexpr int kGapPiece = 15;

    int PlayOperation(int a, int b, const TMiniGameField& field) override;
    void NewPuzzle() override;
    bool IsPieceMovable(int cellIndex, int pieceId) override { return true; }
    bool IsOtherPiece(int pieceId) override { return true; }
    bool ScoresSwaps() override { return false; }

    // Whether the tiles of the arrangement can be slid home (n x n cells, the gap's home is the
    // cell of its id). Always true without a gap.
    static bool IsSolvable(const std::map<FieldCell, int>& arrangement, int side);
    // Makes an unsolvable deal solvable: two tiles other than the gap trade cells, neither landing
    // home. False when the deal was already solvable or no such pair exists.
    static bool MakeSolvable(std::map<FieldCell, int>& arrangement, int side);

protected:
    bool AcceptsField(const FieldGrid& grid, int segments) override;
};
