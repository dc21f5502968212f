// A match-3 board: the grid read from a game's description (cells, layers that hold their piece or
// wear away, collector cells, hidden bonuses, geometry and quarter turns), the pieces on it, the
// hits its cells take and the looks of its pieces, and the player's moves (swap, group, chain,
// dragged line, the gun's shot) with the match test and its resolution. Both match-3 game classes
// hold one; falls, refills, goals, hints and the drawing of the board come in through the hooks at
// the end of the class.
#pragma once
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/RefCounter.h"
#include "data/MiniGameRecords.h"
#include "engine/util/engVector.h"
#include "minigames/match3/Match3Layout.h"
#include "world/SpriteEffect.h"

class CBaseGame;
class CWorldObject;
class CMatch3WorldObject;
class Sprite;

using Match3PieceRef = intrusive_ptr<CMatch3WorldObject>;

// The game modes (the game's "game_type").
enum Match3Mode { kModeClassic = 0, kModeGroup = 1, kModeSpend = 2, kModeStretch = 3, kModeGun = 4 };

// The board state (BoardState): 3 and 4 are the refill state's fall planning and falling.
enum BoardState { kBoardIdle = 0, kBoardSwapping = 1, kBoardSwappingBack = 2, kBoardPlanning = 3, kBoardFalling = 4,
                  kBoardWaitRelease = 5 };

// One entry of a match line: a piece's colour and its cell; colour -1 separates runs.
struct Match3MatchEntry {
    int colour = -1;
    int cell = -1;
    bool operator==(const Match3MatchEntry&) const = default;
};

// The player's input of one frame, in design coordinates (the scene scroll not yet added).
struct Match3Input {
    engVector mouse;
    bool leftDown = false;
};

// What a saved state gives back to a board rebuilt from its description, in cell index order.
struct Match3SavedBoard {
    std::vector<int> hitsTaken;
    std::vector<int> bonusStates;
    std::vector<int> colours;  // -1 no piece
};

class CMatch3Board {
public:
    // The most cells a board may have: as many as a layout can describe.
    static constexpr int kMaxCells = static_cast<int>(CellLayout::kMaxLayoutChars);

    explicit CMatch3Board(CBaseGame* game = nullptr);
    virtual ~CMatch3Board();
    CMatch3Board(const CMatch3Board&) = delete;
    CMatch3Board& operator=(const CMatch3Board&) = delete;

    // ---- Description and set-up ----
    // Reads the element "TWordsDesc" of the description file and applies it; false (the board as it
    // was) when the file cannot be read.
    bool InitFromDescription(const char* path);
    // Applies a description already read (the nine steps of the set-up). A width, height or cell
    // size below 1, or more than kMaxCells cells, gives no board (one line in the game log).
    void InitFromWords(const TWordsDesc& words, const char* source = "");
    // A fresh board from the description (the restore flag cleared).
    bool LoadSceneFile(const char* path);
    // A board rebuilt from the description with the saved hits, bonus states and colours; true when
    // the saved state exists, the description was read and the saved lists fit the layout.
    bool ApplyDescriptionFields(const Match3SavedBoard* saved, const char* path);
    // The board's part of the saved state: hits taken, bonus states and colours, in cell order.
    void SetDescriptionFields(Match3SavedBoard& out) const;
    void ParseLayout(const std::string& words, const std::string& iterations, const std::string& bonus,
                     const std::string& alpha, const std::string& special, const std::string& fill);
    bool HasBoard() const { return hasBoard; }

    // ---- Cells and their kinds ----
    int Width() const { return width; }
    int Height() const { return height; }
    int CellCount() const { return width * height; }
    bool IsValidIndex(int i) const { return i >= 0 && i < CellCount(); }
    // The index of (c, r); -1 outside the board.
    int IndexOf(int c, int r) const;
    int StoredKind(int i) const;
    int GetCellKind(int i) const;
    int GetCellKindAt(int c, int r) const { return GetCellKind(IndexOf(c, r)); }
    int GetRemainingHits(int i) const;
    bool IsCellKind2(int i) const { return StoredKind(i) == kCellCover && GetRemainingHits(i) > 0; }
    bool IsCellKind3(int i) const { return StoredKind(i) == kCellCoverSpawn && GetRemainingHits(i) > 0; }
    bool IsCellKind5(int i) const { return StoredKind(i) == kCellStone && GetRemainingHits(i) > 0; }
    bool IsCoveringLayer(int i) const { return IsCellKind2(i) || IsCellKind3(i); }
    bool IsStoneCell(int i) const { return IsCellKind5(i) || IsCoveringLayer(i); }
    bool HasRemainingLayer(int i) const;
    int GetHitsLeftAfterHit(int i) const;
    // 0 outside; 50 for a hole, kind 3 and kind 5; else the hits taken.
    int GetCellHitsAt(int c, int r) const;
    int GetMinNeighbourHits(int i) const;
    // Kind 8 with hits left: the cell collects artefacts, and matches do not hit it.
    bool IsCollectorCell(int i) const { return StoredKind(i) == kCellCollector && GetRemainingHits(i) > 0; }
    int HitsTaken(int i) const;
    int CellAlpha(int i) const;
    int BonusId(int i) const;
    int BonusState(int i) const;
    const CellLayout& Layout() const { return layout; }
    // One more hit on the cell.
    void HitCell(int i);

    // ---- Geometry ----
    bool CellToPosition(int i, engVector& out, bool unchecked = false) const;
    engVector CellCentre(int i) const;
    bool PointToCell(float x, float y, int& c, int& r, bool unchecked = false);
    // The down neighbour and the two side neighbours of (c, r) in the gravity of the orientation.
    void GravityNeighbours(int c, int r, int& downC, int& downR, int side[2][2]) const;
    bool FindLandingOffset(const engVector& point, engVector& out, const engVector& motion, int dc, int dr);
    void WrapPosition(engVector& out, const engVector& position, const engVector& delta);
    bool IsPairOnScreen(int c1, int r1, int c2, int r2) const;
    bool IsPointOverBorder(const engVector& point) const;
    bool IsMouseOverBorder() const { return IsPointOverBorder(mouse); }
    bool GetScrollSnap(const engVector& offset, const engVector& speed, engVector& out) const;
    bool IsBoardIdle() const { return state == kBoardIdle; }
    bool IsTurning() const { return angle != targetAngle; }
    // The screen direction of one cell along the board's columns (+c) or rows (+r).
    engVector ColumnDirection() const;
    engVector RowDirection() const;

    // ---- Hidden bonuses ----
    bool CollectCellBonus(int i);
    void RevealCellBonus(int i);
    bool IsBonusShown(int i) const;

    // ---- Pieces ----
    // A piece of the named type made by the registry in the game's entry (a global object of kind 2),
    // coloured by the type's place in "random_objects", at the cell's centre and in its look; null
    // when the type has no description or the cell is no board cell.
    CMatch3WorldObject* PlacePiece(const std::string& type, int cell);
    CMatch3WorldObject* GetPieceAt(int i) const;
    int GetCellOfPiece(const CMatch3WorldObject* piece) const;
    bool GetPieceCell(const CMatch3WorldObject* piece, int& c, int& r) const;
    CMatch3WorldObject* GetPieceAtScreenPoint(float x, float y, int& cell);
    void SetPieceAt(int i, CMatch3WorldObject* piece);
    void ClearCell(int i) { SetPieceAt(i, nullptr); }
    bool IsPieceLive(CMatch3WorldObject* piece) const;
    bool IsPieceMoving(CMatch3WorldObject* piece) const;
    // A piece with the falls-out or special-collect flag or a special kind: it never matches.
    static bool IsSpecialPiece(CMatch3WorldObject* piece);
    void WriteColourMatrix(std::vector<int>& out) const;
    bool GetSpecialCounterType(int i, std::string& name) const;
    bool GetSpecialObjectName(int i, std::string& name) const;
    // The position of a type in "random_objects"; -1 when absent.
    int ColourOfType(const std::string& type) const;

    // ---- Cell hits and looks ----
    void RemoveCell(int i, bool force);
    void SetPieceLook(int i, CMatch3WorldObject* piece, int look, int hitsLeft);
    void HighlightPiece(CMatch3WorldObject* piece);
    // The look of the cell's kind: base (0), blocked (1, kinds 2 and 5) or without image (2, kind 3).
    void ResetPieceLook(int i, CMatch3WorldObject* piece);
    void CollectArtefacts();
    void ErodeLayers();
    void PlayLayerAnimation(int i);
    void CountFoundPiece(const std::string& type);
    // The pieces (by cell) of the square of 2 x radius + 1 cells around the cell under the point, and
    // its empty cells that still have a layer; true when it found any.
    bool CollectPiecesAround(const engVector& point, int radius, std::map<int, CMatch3WorldObject*>& pieces,
                             std::set<int>& layerCells);
    void ReportUncoveredObjects();
    void ReportPiecesOverObjects();
    void PlayBonusUseEffects(CWorldObject* object, const engVector& screenPoint);

    // ---- Moves and matches ----
    // The shortest run that matches: 3 + the current profile's difficulty.
    int MinRun() const;
    void SetInput(const Match3Input& input);
    // The board's share of the game's frame: the continuous match test, the state machine, then the
    // button is remembered for the next frame.
    void RunFrame(float dt, const Match3Input& input);
    void RunContinuousMatchTest();
    void StepBoardState(float dt);
    void RememberButton() { buttonWasDown = buttonDown; }
    void UpdateBoardInput(bool settle);
    bool CanSwapCells(int c1, int c2, int r1, int r2) const;
    bool CanSwapIndices(int i1, int i2) const;
    bool CanSwapPieces(const CMatch3WorldObject* a, const CMatch3WorldObject* b) const;
    void StartSwap(CMatch3WorldObject* a, CMatch3WorldObject* b);
    void UpdateSwap(float dt);
    void SwapCellEntries(CMatch3WorldObject* a, CMatch3WorldObject* b);
    bool FindMatches();
    static void KeepFirstRun(std::vector<Match3MatchEntry>& line, int length);
    void ResolveMatches();
    void CollectColourGroup(CMatch3WorldObject* piece, std::vector<CMatch3WorldObject*>& out, bool restrictKinds);
    // The gun's landed shot in the cell: its colour group of 3 or more is resolved as one match.
    void ResolveShot(int cell);
    bool CanDragLine(int axis, int c, int r) const;
    void DragPiece(int c, int r, std::vector<CMatch3WorldObject*>& set, engVector& delta, const engVector* point);
    void SyncShadowPieces();
    void ReRegisterPieces(const std::vector<CMatch3WorldObject*>& set);

    // ---- Read from the description ----
    TWordsDesc desc;
    std::string sourcePath;
    Sprite* fieldSprite = nullptr;         // "over_back_image"
    Sprite* backCounterSprite = nullptr;   // "back_counter_spt"
    Sprite* promptCellSprite = nullptr;    // "spt_prompt_cell"
    Sprite* wallSprite = nullptr;          // "wall_spt"
    Sprite* checkSprites[5] = {};          // "back_counter_check_spt1" to 5
    std::vector<TSpecialCounter> fixedCounters;  // "special_counters_pos" at fixed cells
    CWinkingEffect hintWink;               // on "spt_prompt_cell"
    int hintAnimation = -1, dividerAnimation = -1, gunAnimation = -1, trapAnimation = -1;
    float cellWidthF = 0;
    // Set by the game: the border sprite's opaque pixels take no input.
    Sprite* borderSprite = nullptr;

    // ---- Geometry ----
    int width = 0, height = 0;
    int cellWidth = 0, cellHeight = 0;
    engVector origin;
    float angle = 0, targetAngle = 0, turnSpan = 0, boardScale = 1.0f;
    int orientation = 0;
    engVector localPoint;    // the last point PointToCell took, in the unturned board
    engVector scroll;        // the scene scroll, added to the mouse (screen = board point - scroll)

    // ---- Cells ----
    CellLayout layout;
    bool restoreFlag = false;   // a saved state is applied: hits taken and bonus states are kept
    bool restoredFlag = false;
    std::vector<int> savedColours;
    struct BonusSlot {
        int animation = -1;
        bool showing = false;
    };
    std::vector<BonusSlot> bonusSlots;
    std::vector<Match3PieceRef> cells;           // the cell map
    std::map<int, Match3PieceRef> shadowPieces;  // mode 3: the wrapped copy standing in a cell
    std::map<CMatch3WorldObject*, Match3PieceRef> shadowLinks;  // a piece -> the copy that left the map
    std::map<int, int> layerAnimations;          // cell -> its layer animation
    struct PointAnimation {
        int animation = -1;
        engVector position;
    };
    std::vector<PointAnimation> pointAnimations;  // the bonus-use effects
    std::vector<int> runningEmitters;

    // ---- Falls and the cascade (planned by the board in motion) ----
    std::map<int, int> moving;  // the moving map: cell -> target cell
    std::set<int> claimedTargets;
    int refillState = kBoardIdle;
    int refillPasses = 0;
    float spawnCountdown = 1000.0f;
    bool settling = false;  // the last settle still moved a piece

    // ---- Timers drawn at set-up (hints and the divider run them) ----
    float dividerWait = 0, hintWait = 0;
    float dividerAlpha = 0;  // the divider's alpha (0-255) as the view sets it
    float pieceAlpha = 255;  // the board's piece alpha; a dragged line dims the rest to 128

    // ---- Moves ----
    int mode = kModeClassic;
    int state = kBoardIdle;
    float frameTime = 0;
    engVector mouse;
    bool buttonDown = false, buttonWasDown = false;
    Match3PieceRef hovered, selected;
    std::vector<Match3PieceRef> group;  // mode 1, and the runs of a dragged line in mode 3
    std::vector<Match3PieceRef> chain;  // mode 2, in order of selection
    bool chainClosed = false;           // a wrong piece ended the chain until the release
    Match3PieceRef swapA, swapB;
    engVector swapTargetA, swapTargetB;
    float swapSpeed = 0.7f;
    float speedMultiplier = 1.0f;
    float acceleration = 1.0f;
    int moves = 0;
    int clickLimit = 0;          // below 1: no limit, a swap without a match goes back
    bool movedIntoEmpty = false;
    bool playerActed = false;    // a piece was selected or a group formed: scoring starts at rest
    // Mode 3's dragged line: 0 none, 1 dragging, 2 settling, 3 sliding back.
    int lineState = 0, lineIndex = -1, lineAxis = 0;
    engVector dragOffset, dragPress;

    // ---- Matches and scores ----
    std::vector<std::vector<Match3MatchEntry>> matchLines;
    std::set<std::pair<int, int>> resolved;  // (colour, cell) entries already resolved
    bool scoring = false;
    int onePieceScore = 50;     // "one_counter_score"
    int bonusScoreCoeff = 5;    // "bonus_score_coeff"
    int score = 0;
    int removedPieces = 0;
    struct FindCounter {
        int found = 0;
        int needed = 0;
    };
    std::map<std::string, FindCounter> findCounters;
    std::set<std::string> awardedCollections;

    CBaseGame* game = nullptr;

protected:
    // ---- Hooks the board in motion fills (falls, refills, goals, hints); here they do nothing. ----
    // Moves every piece toward its cell's centre; true while one still moves.
    virtual bool SettlePieces() { return false; }
    // Fills the first usable empty cell of each line against gravity.
    virtual void Refill() {}
    // Plans every fall into the moving map; true when one is planned.
    virtual bool PlanFalls() { return false; }
    // The refill state's cascade step (fall planning, falling, commits and refills).
    virtual void UpdateCascade(float dt) {}
    // Sets or clears the game's completion flag by its goal.
    virtual void CheckGoal() {}
    // Hides the hint and draws a new wait.
    virtual void ResetHint() {}
    // A new piece in the cell, of the type or of a random one when the type is empty.
    virtual CMatch3WorldObject* SpawnPiece(int cell, const std::string& type) { return nullptr; }

    // ---- What the board asks of its game ----
    // A hidden bonus of type 1 flies into the inventory from the point.
    virtual void GiveInventoryObject(const std::string& name, const engVector& from);
    // A removed piece flagged as a collection item awards its item; true when awarded.
    virtual bool AwardCollectionItem(CMatch3WorldObject* piece) { return false; }

private:
    void ReleaseBoardAnimations();
    void CheckGeometry(const char* source);
    void RebuildBonusSlots();
    void AddScore(int points);
    bool HasPlayer() const;
    float RandomFloat(float low, float high) const;
    int HitLookOfKind(int kind) const;
    bool IsPieceHeld(CMatch3WorldObject* piece) const;
    void TryCollectionAward(CMatch3WorldObject* piece);
    void HitHeldPiece(int i, CMatch3WorldObject* piece);
    void UpdateHovered();
    void UpdateClassicInput();
    void UpdateGroupInput();
    void UpdateChainInput();
    void UpdateStretchInput();
    void ResolveGroupAsMatch(const std::vector<Match3PieceRef>& pieces);
    void DragLine();
    void ClearSwap();
    bool HandleSwapArrival();
    void AppendScanEntry(std::vector<Match3MatchEntry>& line, int i) const;
    bool KeepLongestRun(std::vector<Match3MatchEntry>& line, int minRun) const;

    bool hasBoard = false;
};
