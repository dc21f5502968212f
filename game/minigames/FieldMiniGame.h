// The base of the second mini-game family: a game shown inside the location in its progress states
// 0 and 2 and in the mini window otherwise. In the window it offers the close and skip buttons and
// the "place_desc" text, flies pieces from cell to cell with a particle each, and once the puzzle is
// complete runs the object phase until its world objects are done. It also owns the grid of pieces
// of the picture puzzles (the piece map), its swap and its "Serialize" text.
// Data keys of CFieldMiniGame:
//   the location's game record (`<game>` in the location's main.xml):
//     "path": file name of the game's description; required. What it holds is listed by each game class.
//     "path_top": file name of a scene file (root "Scene"); default none. The world objects shown in the
//     location before the game is played (progress state 0).
//     "path_inside": file name of a scene file; default none. The world objects of the mini window while
//     the game is played (progress state 1); once the puzzle is complete they must reach their last
//     states (as in type 18) before the window closes.
//     "game_desc_local": localisation key; default none. The text of the window's "place_desc" control.
//   the game record's "game_params" (entries "key:value"):
//     "particle": particle name; default none. The particle that follows a flying piece.
//     "effect_coeff": number, the flight speed (1 = 333 pixels a second); default 500.
//     "effect_dx", "effect_dy": numbers, pixels; default 0. The particle's offset from its piece.
#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/MiniGameRecords.h"
#include "game/minigames/ObjectActionGame.h"

class Sprite;

// One flight: a piece's picture moving from its old cell to its new one with a particle.
struct TFieldEffect {
    Sprite* sprite = nullptr;  // not owned
    int tag = -1;              // the id of the other piece of a swap, or -1
    engVector start;
    engVector position;
    engVector target;
    int emitter = -1;
};

// The geometry of a field's grids. The swap and the drawing use the cell edge e of the field's
// area shared by its segments; the hit test and the cutting use n cells per side. Zero sizes give
// an empty grid (no cells), never a division by zero.
struct FieldGrid {
    explicit FieldGrid(const TMiniGameField& field);
    int edge = 0;     // e = floor(sqrt(floor(width * height / segments)))
    int columns = 0;  // floor(width / e)
    int rows = 0;     // floor(height / e)
    int side = 0;     // n = floor(sqrt(segments))
    int cellWidth = 0;   // floor(width / n)
    int cellHeight = 0;  // floor(height / n)
    engVector origin;
    // The drawing place of a cell: (column * e, row * e) + position.
    engVector CellOrigin(int column, int row) const;
    // Both grids are the same n x n square of every segment: the pieces can all be home.
    bool IsWinnable(int segments) const;
};

using FieldCell = std::pair<int, int>;  // (column, row), ordered by column, then row

// One cell of the piece map: the piece it holds and that piece's sprites by layer (owned).
struct FieldPiece {
    int id = -1;
    std::map<int, std::unique_ptr<Sprite>> layers;
};

class CFieldMiniGame : public CObjectActionGame {
public:
    CFieldMiniGame();
    ~CFieldMiniGame() override;

    bool Init() override;
    bool Reinit() override;
    void Update(float dt) override;
    // The parallel step (progress states 0 and 2).
    void UpdateMiniWindow(float dt) override;
    void Render() override;
    void RenderWindow() override;
    bool IsComplete() override { return GetIsComplete(); }
    bool IsFinished() override { return doneFlag; }
    bool LoadSceneFile(TGame* record) override;
    // The scene of "path_inside" (state 1) and of "path_top" (state 0).
    bool LoadDescriptionMode1(TGame* record) override;
    bool LoadDescriptionMode0(TGame* record) override;
    bool IsDone() override;
    bool SaveIfAllowed(GameStateRecord& record) override;
    bool LoadIfAllowed(GameStateRecord& record, bool flag) override;
    void SetComplete(bool value) override { completeFlag = value; }
    void SetClosed(bool value) override { closedFlag = value; }
    bool IsMiniGame() override { return true; }
    bool IsOpen() override { return !closedFlag; }
    void Close() override { closedFlag = true; }
    bool IsPuzzleActive() override { return true; }

    // ---- the family's own operations ----
    virtual void NewPuzzle() {}
    // Swaps the pieces of ids a and b with two flights; how many of the two cells now hold their
    // own piece (0 when either id is in no cell, or the field has no cells).
    virtual int PlayOperation(int a, int b, const TMiniGameField& field);
    virtual std::optional<std::string> SaveState();
    virtual bool LoadState(const char* text);
    virtual void StopEffects();
    virtual bool IsShuffled() { return true; }
    virtual std::string GetExtraText() { return {}; }
    virtual void OnEffectsArrived() {}
    virtual bool MayRestore() { return true; }
    // Whether an object carried from the inventory goes back to its slot each frame of play (a game
    // that uses carried objects on its field keeps it).
    virtual bool ReturnsCarriedObject() const { return true; }

    bool GetIsComplete() const { return completeFlag; }
    bool IsObjectPhaseComplete() { return CObjectActionGame::IsComplete(); }
    void RenderEffects();
    void ApplyPreObjectLists();
    void ClearPieces();
    // Fills the piece map from an arrangement (cell index -> piece id, in key order): the i-th
    // entry goes to cell (i / n, i mod n) with a sprite cut from `source` for its id on `layer`.
    void BuildPieces(const TMiniGameField& field, const std::map<FieldCell, int>& arrangement, int layer,
                     Sprite* source);
    // The cell of the n x n hit grid under the point; (-1, -1) off the grid.
    static FieldCell GridCellAtPoint(const engVector& point, const TMiniGameField& field);
    // The piece's home: the cell of its id counted row by row over the swap grid.
    static bool IsPieceHome(const FieldCell& cell, int id, const FieldGrid& grid);
    // The flight progress of `effect` in percent (100 when it starts at its target).
    static float FlightProgress(const TFieldEffect& effect);
    // One flight's sprite, from its start to its target, with an emitter of the effect particle.
    TFieldEffect MakeFlight(Sprite* sprite, int tag, const engVector& from, const engVector& to, int emitter);
    int CreateEffectEmitter();

    // Where developer tools raise the solve request (the shell points it at its switch).
    static void SetDeveloperSolveSwitch(bool* flag);

    bool completeFlag = false;
    bool closedFlag = true;
    bool effectsArrived = false;
    float effectSpeed = 500.0f;
    float flightProgress = 0.0f;
    std::string effectParticle;
    engVector effectOffset;
    std::vector<TFieldEffect> effects;
    std::map<FieldCell, FieldPiece> pieces;
    std::map<FieldCell, int> savedCells;

protected:
    // What the family's games share: the left mouse button, the game screen's interface layout,
    // the hint button's looks, the state texts' root and the swap sound.
    static constexpr int kLeftButton = 1;
    static constexpr int kInterfaceLayout = 2;
    static constexpr int kHintButtonReady = 0;
    static constexpr int kHintButtonDisabled = 4;
    static constexpr const char* kStateRoot = "Serialize";
    static constexpr const char* kOperationSound = "mini_games_operations";

    // The game's progress state (GetGameState of its number).
    int ProgressState() const;
    // The control of that name in the game's interface ("right_menu"), else anywhere; null when none.
    CBaseGui* InterfaceControl(const char* name) const;
    void ShowPlaceText();
    static void PlaySoundNamed(const std::string& name);
    // The body of the family's SetDescriptionFields: the game's saved state becomes the record's
    // state text (its third); false, so that the control centre adds no scene of its own.
    bool WriteStateIntoRecord(GameStateRecord& record);
    // The game's localised description ("game_desc_local").
    std::wstring LocalDescription() const;

private:
    void ObjectPhase(float dt, CBaseGui* closeButton, CBaseGui* skipButton);
    void OfferSkip(CBaseGui* skipButton);
    void StepFlights(float dt);
    void SolveForDeveloper();
    bool LoadPhaseScene(TGame* record, const std::string& path);
};

// Types 5, 10, 11 and 12 of the game factory.
void RegisterFieldMiniGames();
