// A match-3 board: the grid read from a game's description (cells, layers that hold their piece or
// wear away, collector cells, hidden bonuses, geometry and quarter turns), the pieces on it, the
// hits its cells take and the looks of its pieces, and the player's moves (swap, group, chain,
// dragged line, the gun's shot) with the match test and its resolution; the falls, refills and
// cascades that follow, the gun under the board, the turns, the goal test, the move hint with its
// splashes, and the drawing of the board. Both match-3 game classes hold one; their frame calls the
// board's steps.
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
class CXDialog;
struct THidingObjectDesc;

using Match3PieceRef = intrusive_ptr<CMatch3WorldObject>;

// The game modes (the game's "game_type").
enum Match3Mode { kModeClassic = 0, kModeGroup = 1, kModeSpend = 2, kModeStretch = 3, kModeGun = 4 };

// The board state (BoardState): 3 and 4 are the refill state's fall planning and falling.
enum BoardState { kBoardIdle = 0, kBoardSwapping = 1, kBoardSwappingBack = 2, kBoardPlanning = 3, kBoardFalling = 4,
                  kBoardWaitRelease = 5 };

// The bonuses an inventory object's description names.
enum Match3Bonus { kBonusNone, kBonusBomb, kBonusRocket, kBonusTri, kBonusDestroyer, kBonusShuffle };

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
    bool rightDown = false;
    bool ctrlDown = false;
};

// The goals of a level (the game's "game_accept"), by value; -1 is no goal, never met.
enum Match3Goal {
    kGoalNone = -1, kGoalScores = 0, kGoalClearCells = 1, kGoalClearCellsCasual = 2, kGoalFindObjects = 3,
    kGoalAcceptedCells = 4, kGoalFallenCells = 5, kGoalPairCells = 6, kGoalFindBonus = 7, kGoalSolveAll = 8,
};
// The goal of a "game_accept" name; -1 for a name not in the list.
int Match3GoalFromName(const std::string& name);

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
    // Whether the point hits an opaque pixel (threshold 0.5) of the sprite drawn at the position.
    static bool IsPointOverSprite(Sprite* sprite, const engVector& position, const engVector& point);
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
    // The piece of the cell under a design point (the scene scroll added); cell -1 off the board.
    CMatch3WorldObject* GetPieceAtScreenPoint(float x, float y, int& cell);
    int GetCellOfPiece(const CMatch3WorldObject* piece) const;
    bool GetPieceCell(const CMatch3WorldObject* piece, int& c, int& r) const;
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
    // The effects of a used bonus object (its description): its "accepted" animation and first
    // particle, at the screen point turned into design coordinates.
    void PlayBonusUseEffects(const THidingObjectDesc* object, const engVector& screenPoint);

    // ---- Inventory bonuses ----
    // Whether the description is an artefact or falls out of the board; false for none.
    static bool IsArtefactOrFallenDown(const THidingObjectDesc* desc);
    // Whether a piece counts for a blast: described, no artefact or fallen piece, no "mutex".
    static bool CountsForBlast(CMatch3WorldObject* piece);
    // The bonus of a description's "type" (any other type with a radius is a bomb).
    static Match3Bonus BonusOf(const THidingObjectDesc& desc);
    // The pieces the bonus takes at the point (board coordinates) and the empty cells whose layer
    // it hits, the joining pieces lit up. The leaner game's bonuses hit no layer, take "tri" on
    // plain cells and layers under a piece only, and shuffle also while pieces settle or fall.
    void CollectBonusCells(Match3Bonus kind, int radius, const engVector& point, bool leanBonus,
                           std::map<int, Match3PieceRef>& pieces, std::set<int>& layers);
    // The destroyer: floor(0.7 n) of the n cells leave the set, each drawn at random; every piece
    // of the board takes the look of its cell again.
    void KeepRandomPart(std::map<int, Match3PieceRef>& cells);
    // The pieces of the cells exchange cells in random pairs (one of an odd count stays); true when
    // a piece moved.
    bool ShuffleCells(const std::map<int, Match3PieceRef>& cells);

    // ---- Moves and matches ----
    // The shortest run that matches: 3 + the current profile's difficulty.
    int MinRun() const;
    void SetInput(const Match3Input& input);
    void RunContinuousMatchTest();
    // The frame's middle steps: the hint's blink and timing, the board's animations and the
    // divider, the continuous match test, then every piece takes the board's scale.
    void RunHintAnimationAndMatchSteps(float dt);
    virtual void StepBoardState(float dt);
    void RememberButton() { buttonWasDown = buttonDown; }
    void UpdateBoardInput(bool settle);
    bool CanSwapCells(int c1, int c2, int r1, int r2) const;
    bool CanSwapIndices(int i1, int i2) const;
    // CanSwapIndices of the two pieces' cells.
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

    // ---- Falls, refills and spawns ----
    // Plans every fall of one pass into the moving map; true when one is planned.
    bool PlanFalls();
    void PlanCellFall(int c, int r);
    // Claims the target for the piece of `from` when a piece may move there in this pass.
    virtual bool TryMovePiece(int from, int to);
    // Moves the planned pieces toward their targets; true while one still moves.
    virtual bool MoveFallingPieces(float dt);
    // Registers the arrived pieces at their targets, in the look of their new cells.
    void CommitFalls();
    // The refill state's step (planning, falling, the commit and refill after each pass).
    virtual void UpdateCascade(float dt);
    // One step of a falling pass: the idle step without settling (not while a line is dragged),
    // the falls moved, and once nothing moves their commit, a refill and one pass less; true then.
    bool StepFallingPass(float dt);
    // Fills the first usable cell of each line against gravity when it is empty.
    void Refill();
    // A new piece in the cell, of the type or of a random candidate when the type is empty; null
    // when none was made.
    virtual CMatch3WorldObject* SpawnPiece(int cell, const std::string& type);
    // The "random_objects" types a new piece is drawn from, in list order.
    virtual std::vector<std::string> SpawnCandidates() const;
    // Whether fewer than two of the cells one and two steps above and below, and fewer than two of
    // those left and right, hold the value in `values` (by cell index).
    bool HasNoStartRun(const std::vector<int>& values, int index, int value) const;
    // The "max" of the "bonus_special_array" item the piece's type names (0 with "no_active_collect",
    // 10000 with a "no_active_cell_spt"); false when no item names it.
    virtual bool GetSpecialBonusLimit(CMatch3WorldObject* piece, int& limit) const;
    // Moves every piece toward its cell's centre; true while one still moves.
    virtual bool SettlePieces();
    // The timed spawns: every "time_spawn_period" seconds one refill pass more.
    void UpdateTimedSpawns(float dt);
    // Pieces that fell out of the board move down off the screen and are reported found.
    void UpdateLeavingPieces(float dt);
    // Mode 4: each piece under an empty plain cell moves up one cell.
    void RaisePieces();
    // Cell entries whose piece is no longer a registered world object are cleared.
    void DropDeadPieces();

    // ---- The gun (mode 4) ----
    void UpdateGun(float dt);
    void LoadShot();
    void UpdateShot(float dt);
    // Whether the bottom-row cell under the shot is free (or no cell lies there).
    bool IsBottomCellFree() const;
    // Places the gun under the bottom row by the mouse, and a loaded shot on it.
    void PlaceGun();
    // Whether a visible interface control lies under the mouse; the gun does not fire over one.
    virtual bool IsMouseOverInterface() const;

    // ---- Turns, goals and hints ----
    // One quarter turn: counter-clockwise with the flag, clockwise without.
    void RotateField(bool counterClockwise);
    void UpdateTurn(float dt);
    // Sets or clears `complete` by the goal.
    void CheckGoal();
    bool IsGoalMet(int goalType) const;
    // The hint's countdown, search and showing time.
    void UpdateHint(float dt);
    virtual void FindHint();
    // Mode 0's search for a swap that makes a run.
    virtual void FindPairHint();
    virtual void FindGroupHint();
    // Hides the hint, forgets its cells and draws a new wait.
    void ResetHint();
    void UpdateRestartSplash();
    virtual void ShowTutorialSplash();
    void UpdateDivider(float dt);
    // The board's looping animations (bonuses, trap, divider, hint) advance.
    void AdvanceBoardAnimations(float dt);
    void UpdatePointAnimations(float dt);
    // The "back_fx" and "back_fx_up" emitters, placed at their positions.
    void CreateBackEffects();
    void UpdateBackEffects(float dt);

    // ---- Drawing ----
    // Everything of the board in its order: "back_fx", cell backs, pieces, frame, "back_fx_up".
    virtual void Render();
    void RenderCellBacks();
    void RenderBoard();
    virtual void RenderBoardFrame();
    // The interface pass: the find counters and the running bonus-use emitters.
    virtual void RenderInterface();
    void RenderFindCounters();
    void RenderScrollArrows();
    virtual bool IsMouseOverScrollArrow() const;
    // Whether the player holds the board still: the left button over a scroll arrow or the right
    // button anywhere (which shows the "cursor").
    virtual bool IsInputHeld();
    // Whether the scene can scroll toward the side (0 left, 1 up, 2 right, 3 down).
    virtual bool CanScrollToward(int side) const;

    // ---- Board change animations ----
    // The pieces of the current board (or the old one) fly toward (512, 1000), optionally fading;
    // true once every one is within the distance.
    virtual bool FlyPiecesOff(float distance, bool old, bool fade);
    // Where a piece standing at the point flies off to.
    virtual engVector FlyOffTarget(const engVector& at) const;
    bool FadeBoards();
    bool FlyPiecesIn();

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
    Sprite* dynamicBorderSprite = nullptr;
    // Set by the game: the scene scroll's four arrows (left, up, right, down).
    struct ScrollArrow {
        Sprite* normal = nullptr;
        Sprite* hovered = nullptr;
        engVector position;
    };
    ScrollArrow scrollArrows[4];
    // Set by the game: the back and fill sprites of each "find_counters_interface_pos" item.
    struct FindCounterView {
        Sprite* back = nullptr;
        Sprite* fill = nullptr;
    };
    std::vector<FindCounterView> findCounterViews;
    // Set by the game: its "no_spawn", goal ("game_accept") and goal threshold.
    bool noSpawn = false;
    int goal = kGoalNone;
    int goalParam = 0;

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

    // ---- Falls and the cascade ----
    std::map<int, int> moving;  // the moving map: cell -> target cell
    std::set<int> claimedTargets;
    std::vector<Match3PieceRef> leaving;  // pieces falling out of the board
    int refillState = kBoardIdle;
    int refillPasses = 0;
    float spawnCountdown = 1000.0f;
    bool settling = false;  // the last settle still moved a piece
    bool rising = false;    // mode 4: the rising step moved a piece this frame
    float settleSpeed = 1.0f;
    bool fastSettle = false;  // settles at the settle speed, not twice it
    bool snapSettle = false;  // the next settle puts every piece on its centre at once

    // ---- The gun (mode 4) ----
    Match3PieceRef shot;  // the loaded piece, not in the cell map until it sticks
    bool shotFlying = false, gunReady = false, loadTrigger = false;
    float reloadClock = 0;
    engVector gunPosition;

    // ---- Goal, hint, splashes, divider, back effects ----
    bool complete = false;
    int hintPair[2] = {-1, -1};  // cells of the hint pair (mode 0)
    std::vector<int> hintList;   // cells of the hint group (modes 1 and 2)
    bool hintShowing = false;
    float hintLife = 0;
    bool noMove = false;            // the last search found no move
    float restartCountdown = 0;     // "restart_splash" shows again once it is at or below 0
    float dividerWait = 0, hintWait = 0;
    bool dividerOn = false;
    float dividerLife = 0;
    float dividerAlpha = 0;  // the divider's alpha (0-255); gaps may be swapped across while it shows
    float pieceAlpha = 255;  // the board's piece alpha; a dragged line dims the rest to 128
    int backFx = -1, backFxUp = -1;
    float backFxClock = 0, backFxUpClock = 0;

    // ---- Board change animations ----
    std::map<int, Match3PieceRef> oldBoard;  // the replaced board's pieces by cell

    // ---- Moves ----
    int mode = kModeClassic;
    int state = kBoardIdle;
    float frameTime = 0;
    engVector mouse;
    bool buttonDown = false, buttonWasDown = false;
    bool rightDown = false, ctrlDown = false;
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

    CBaseGame* game = nullptr;
    // The leaner game's switches: falls run in the board state (3 plans, 4 moves), the idle step
    // tests no border pixels, drags any line and swaps with a moving piece, the resolution's extra
    // points start above three pieces, and the speed multiplier goes back to 1 at the first idle
    // step that plans no fall.
    bool lean = false;

protected:
    // The engine's random numbers (tests give their own).
    virtual float RandomFloat(float low, float high) const;
    virtual int RandomInt(int low, int high) const;
    // Shows "tutorial_splash" on the page of the mode.
    virtual void ShowTutorialPage(CXDialog& dialog, int modeNumber);

    // ---- What the board asks of its game ----
    // A hidden bonus of type 1 flies into the inventory from the point.
    virtual void GiveInventoryObject(const std::string& name, const engVector& from);

private:
    void ReleaseBoardAnimations();
    void CheckGeometry(const char* source);
    void RebuildBonusSlots();
    void AddScore(int points);
    bool HasPlayer() const;
    int HitLookOfKind(int kind) const;
    bool IsPieceHeld(CMatch3WorldObject* piece) const;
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
    // Whether `length` of the cells form a path, each a swap neighbour of the one before.
    bool HasChainPath(const std::vector<int>& cells, int length) const;
    // Draws one piece at its alpha under the board's piece alpha; a piece of a dragged line that
    // crosses the board's edge is drawn on both sides, each part cut at the edge.
    void DrawPiece(CMatch3WorldObject* piece, int cell);

    bool hasBoard = false;
};
