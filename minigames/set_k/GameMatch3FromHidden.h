// The match-3 board played instead of a hidden-object search (type 65). Pieces swap with a
// neighbour; runs of three or more alike clear; a marked cell matched often enough loses a layer,
// each layer lights a lamp, and every "max_count" cleared marks the scene finds one object. Special
// pieces ("mutex" 2) must reach the bottom row. Long matches and cascades make bonus pieces; bonus
// buttons spend the player's counters. The state text is (background, kind) per cell. The board
// works for the search it is played over (the current main game), unless its game record sets
// "free_play_game": its marks follow that search's progress and its end finishes that search.
// Data keys of CGameMatch3FromHidden:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//     "width", "height": whole numbers, the board's columns and rows; required (0: no cells).
//     "width_segment", "height_segment": whole numbers, units, a cell's width and height; required.
//     "border_local_position", "dynamic_border_local_position": x,y offsets; default 0,0. Added together, the board's
//     place from the field origin; the second is also where the border picture is drawn.
//     "dynamic_border_spt": sprite name of the location drawn behind the board; default none.
//     "words": text; default empty (class 1). Each cell's starting piece class, one digit at character 2 x i for cell
//     i (e.g. "1,1,2,1").
//     "matrix_fill": text, each cell's starting background (marked layers), read the same way; default 0.
//     "iterations_matrix": text, the matches that take a layer off each cell, read the same way; default 0.
//     "special_counters_pos": list of items "special_counter"; default none. Fixed pieces: "type_name" (a piece
//     record's "mutex" as text), "x" column and "y" row (whole numbers).
//     "step": number, the speed factor of moving pieces; default 0 (the speed stays as it was).
//     "min_time_limit": number, seconds without a move before a hint; default 0 (taken as 5).
//     "max_time_limit": number, plays of the hint animation; default 0 (taken as 5).
//     "hint_anim": animation name over the two cells of a hinted move; default none (the pieces pulse).
//     "max_count": whole number, cleared marked cells for each object found; default 0 (taken as 4).
//     "gun_default_strings": whole number, the scene's objects; default 0 (counted).
//     "type_no_demo": flag 0/1; default 0. Set: long matches and cascades make bonus pieces.
//     "fire_anim": particle name of a match; default none.
//     "fire_position": x,y offset of the match particle; default 0,0.
//     "back_fx": font name of the bonus counters; default none.
//     "user_sound1": sound name; default none. A swap in progress.
//     "points": list of x,y points; the first places the help button "ButtonHelperGameHelp"; default empty.
//   each sprite:
//     "mutex": whole number, its role; default 0. 1, 2, 3 the piece kinds (2 the special pieces that must reach the
//     bottom row), 200 the cell backgrounds, 300 the lamps, 500 the bonus buttons, 2050, 2100, 2200, 2300 the bomb,
//     row, column and cross bonus pieces.
//     "cursor": cursor name; default none.
//     "error_dialog": name of a popup shown when the pointer is over the sprite; default none.
//     "icon_position": x,y point, where that popup is shown; default 0,0.
//   each piece kind ("mutex" 1 to 3):
//     "States": sprite names; required: the first is the piece's picture.
//     "Animations": list of animation names: 0 idle, 1 destroy, 2 landing, 3 selected; default empty.
//     "press_sound", "move_sound", "user_sound1", "user_sound2", "user_sound_rotate": sound names; default none. In
//     turn the selection, the fall, the swap, the clearing and the hover.
//   the cell backgrounds ("mutex" 200, the last such record):
//     "States": sprite names; required, one a background state.
//     "dialog": animation name played when a marked cell loses a layer; default none.
//     "user_sound1": sound name; default none. A marked cell loses a layer.
//   each bonus piece look ("mutex" 2050 to 2300):
//     "particle_fx": particle name, the bonus piece's emitter; default none.
//   each lamp ("mutex" 300, lit one by one as layers come off):
//     "States": sprite names, at least four; required: looks 1 dark, 3 lit.
//     "particle_fx", "particle_fx_delta": particle name and x,y offset running while lit; default none, 0,0.
//   each bonus button ("mutex" 500):
//     "need_states": name of a counter of the player's saved game; required (without it the button is never
//     available). One use takes 1 from it.
//     "neighbors": text, the effect: "bonus_effect_3x3", "bonus_effect_full_3x3" or "bonus_effect_full_line"; default
//     empty.
//     "particle_fx": particle name of the effect; default none.
//     "particle_fx_highlight_delta": x,y offset of the effect's particle from a cell; default 0,0.
//     "particle_fx_delta": x,y offset of the button's counter text; default 0,0.
//     "id": whole number; default 0 (the button takes no clicks). Not 0: it takes clicks.
//     "visible": flag 0/1; default 1.
//     "press_sound": sound name; default none. The button selected.
//     "user_sound_place": sound name; default none. The button used on a cell.
//     "States": sprite names; required: looks 1 normal, 2 hovered, 3 selected, 4 not available.
//   Worked example: demo/generator/boathouse_match3.cpp; tests/minigames/harness/fixtures/SetKFixtures.cpp
#pragma once
#include <array>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/util/engVector.h"
#include "minigames/shared/SetTemplateGame.h"

class BitmapFont;
class CBaseGui;
class CBitmapFontText;
class CFindObject;
class CBaseGame;
class CMultiElement;
class CWorldObject;
struct TStateHidingObjDesc;
class Sprite;

// The part of a cell that moves with its piece; a swap exchanges two of them whole.
struct TMatch3Piece {
    std::array<int, 4> m_nAnim{-1, -1, -1, -1};  // idle, destroy, landing, selected
    TSpriteStates* m_pSprite = nullptr;
    bool m_bMoving = false;
    int m_nKind = -1;
    engVector m_vPos;
    engVector m_vTarget;
    float m_fIdleInterval = 30.0f;
    float m_fIdleTime = 0.0f;
    int m_nBonus = 0;
    int m_hBonusParticle = -1;

    // Empty: no sprite, instances and emitter -1, a new idle interval.
    void Clear();
    // Moves on toward its target, counts its idle time and carries its bonus emitter.
    void Step(float dt, float speed);
    // The bonus of that kind with a new emitter of its look; 0 clears. False for a missing look or
    // an unknown kind.
    bool SetBonus(int kind, class CGameMatch3FromHidden& game);
};

struct TMatch3Cell {
    engVector m_vHome;
    int m_nBack = -1;
    TMatch3Piece m_Piece;
    int m_nHits = 0;
    int m_nHitsNeeded = 0;
    int m_nSavedBack = -1;
    int m_nClearAnim = -1;
    bool m_bNewBonus = false;
};

class CGameMatch3FromHidden : public SetTemplateGame {
public:
    static constexpr int kIdle = 0, kResolving = 4, kFalling = 5, kSwapping = 7, kSolved = 10;
    static constexpr int kBonusNone = 0, kBonusBomb = 1, kBonusRow = 2, kBonusColumn = 4, kBonusCross = 5;
    static constexpr int kCellBackMutex = 200, kLampMutex = 300, kBonusButtonMutex = 500;
    static constexpr int kSpecialPieceMutex = 2;

    // The lamps: the first dark one lights per cleared mark; the whole panel goes dark 0.5 s after
    // its last lamp lit.
    class CLightPanel {
    public:
        virtual ~CLightPanel();
        void Reset();
        void LightNext();
        // LightNext `times` times, with the same lamps lit as a light one by one would leave.
        void LightNextTimes(uint32_t times);
        void Update(float dt);
        void Render(const engVector& origin, uint32_t colour);
        void DestroyEmitters();

        std::vector<TSpriteStates*> m_vLamps;
        float m_fResetDelay = 0.0f;
        bool m_bAllLit = false;
    };

    CGameMatch3FromHidden();
    ~CGameMatch3FromHidden() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    bool InitFromDescription(const std::string& fileName) override;
    void Update(float dt) override;
    void Render() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;
    void SetCursorFromSprite(TSpriteStates* sprite) override;
    // The location logic's set-up leaves the board's find list alone.
    bool UsesFindList() override { return false; }

    // ---- cells ----
    TMatch3Cell* CellAtPoint(const engVector& point);
    TMatch3Cell* CellAt(int column, int row);
    // (column, row); (9999, 9999) for no cell or one not on the board.
    engVector CellCoords(const TMatch3Cell* cell) const;
    int IndexOf(const TMatch3Cell* cell) const;
    engVector BoardOrigin() const;
    bool AssignRandomPiece(TMatch3Cell* cell, int pieceClass);
    int CreatePieceAnimation(int kind, size_t entry) const;
    void ResetCell(TMatch3Cell* cell);
    void PlayCellAnimation(TMatch3Cell* cell, size_t slot);
    static Sprite* GetPieceImage(const TMatch3Cell* cell);
    int CountMarkedCells();
    void RestoreBackgrounds();
    bool IsCellSettled(const TMatch3Cell* cell) const;
    bool AllCellsSettled() const;

    // ---- play ----
    bool FindMatches();
    void DestroyCell(TMatch3Cell* cell);
    void DestroyCellAt(int column, int row) { DestroyCell(CellAt(column, row)); }
    void SpawnMatchParticle(const engVector& point, bool vertical);
    int CountRowRun(TMatch3Cell* cell);
    int CountColumnRun(TMatch3Cell* cell);
    void MakeBonusFromRuns(TMatch3Cell* a, TMatch3Cell* b);
    bool DropAndRefill();
    bool FindPossibleMove(TMatch3Cell*& first, TMatch3Cell*& second);
    void ClearHint();
    // The look record of a bonus kind (2050, 2100, 2200, 2300); null when none.
    TSpriteStates* BonusLook(int kind);

    // ---- lamps, buttons, finds ----
    void RefreshBonusButtons();
    void RenderOverlays(const engVector& origin, uint32_t colour);
    // The scene finds its next object (plain route), or the board hands it an object of the
    // inventory (scenes of types 43 and 157); true when the inventory route found one.
    bool AwardFoundObject();
    // The inventory's object the board finds next; null when none.
    CWorldObject* ChooseObjectToFind();

    // ---- data ----
    int Columns() const { return columns; }
    int Rows() const { return rows; }
    float CellWidth() const { return cellWidth; }
    float CellHeight() const { return cellHeight; }

    int m_nState = kIdle;
    std::vector<std::unique_ptr<TMatch3Cell>> m_vCells;
    std::vector<TSpriteStates*> m_vPieceKinds;
    std::vector<TSpriteStates*> m_vBonusButtons;
    TSpriteStates* m_pSelectedBonusButton = nullptr;
    TSpriteStates* m_pBackGroundCellSprite = nullptr;
    TMatch3Cell* m_pFirstCell = nullptr;
    TMatch3Cell* m_pSecondCell = nullptr;
    // Cells by board index: set order is board order.
    std::set<int> m_setMatched;
    int m_nCascade = 0;
    Sprite* m_pDynamicBorderSprite = nullptr;
    TMatch3Cell* m_pHintCell1 = nullptr;
    TMatch3Cell* m_pHintCell2 = nullptr;
    bool m_bHintShown = false;
    int m_nHintPlays = 0;
    int m_nHintMaxPlays = 5;
    int m_nHintAnim = -1;
    float m_fHintDelay = 5.0f;
    float m_fIdleTime = 0.0f;
    CLightPanel m_LightPanel;
    int m_nMarkedCells = 0;
    std::set<int> m_setLanded;
    engVector m_vPressPos;
    CBaseGui* m_pHelpButton = nullptr;
    CFindObject* m_pLinkedGame = nullptr;
    bool m_bSoundsOn = false;
    std::vector<int> m_lstMatchParticles;
    int m_hBonusButtonParticle = -1;
    std::vector<engVector> m_vBonusParticlePoints;
    TMatch3Cell* m_pPressedCell = nullptr;
    bool m_bWasHeld = false;
    bool m_bReleaseDeselects = false;
    struct TMatch3CounterText {
        std::unique_ptr<CBitmapFontText> m_pText;
        engVector m_vPoint;
    };
    std::vector<TMatch3CounterText> m_vCounterTexts;
    BitmapFont* m_pCounterFont = nullptr;
    int m_nMaxCount = 4;

    // Class-wide, as the board's rules keep them over every board of the run.
    static float s_fPieceSpeed;
    static int s_nLastHoverCell;  // board index of the cell last under the pointer, -1 none
    static bool s_bSwapBack;

private:
    // Made once; a later call (the description read again) points the pieces at the new records.
    void BuildBoard();
    void SortRecords();
    void RelinkMarks();
    // The scene of a solved board is finished: its objects played to their ends and its find list
    // and list box emptied (when it shows one), the inventory emptied for an inventory scene.
    void FinishLinkedScene();
    bool AwardThroughInventory();
    // The objects the found object's state links to: each plays its own links, its movie ends and
    // it moves on when it waits or acts by itself.
    void FollowLinkedObjects(const TStateHidingObjDesc& state, CBaseGame* main);
    // The first object of the running games whose state takes the item: it acts and moves on, the
    // objects its entry names are to be iterated, and the scene settles three times. False when no
    // object takes it.
    bool GiveToAcceptingObject(const std::string& item, CBaseGame* main);
    // The scene's objects in automatic states move on until none changes (bounded).
    void AdvanceAutomaticObjects();
    // Settles the automatic objects (when `settle`), refreshes the panel, finishes the flights.
    void CloseInventoryAward(CMultiElement* panel, CBaseGame* main, bool settle);
    void RemoveReadyMatches();
    // The popup of the picture under the pointer ("error_dialog" at its "icon_position").
    void ShowHoverPopup(const engVector& pointer);
    void StepCells(float dt);
    // False when the rest of the update is skipped (a bonus button used without a player).
    bool StepIdle(float dt, TMatch3Cell* hovered, bool went, bool wentUp, bool held, const engVector& pointer);
    void StartSwap(TMatch3Cell* second);
    void StepSwapping();
    void StepResolving(float dt);
    void StepFalling();
    void StepHint(float dt);
    void ClearLayer(TMatch3Cell* cell);
    bool BonusButtonPress(bool press);
    void ShowBonusPreview(TMatch3Cell* hovered);
    // False without a player: the button stays selected and the rest of the update is skipped.
    bool UseBonusButton(TMatch3Cell* cell);
    void StartIdleMatchEmitters();
    void PlayPieceSound(const std::string& name, const char* label);
    void PlayUnlessPlaying(const std::string& name, const char* label);
    void RenderCells(TMatch3Cell* hovered, uint32_t colour);
    void DestroyEverything();
    int RandomInt(int low, int high) const;
    // A cell drawn at random, its row first; null on a board without cells.
    TMatch3Cell* RandomCell();
    bool Advance(int& animation, float dt) const;
    void SelectCell(TMatch3Cell* cell);
    void ReplaceAnimation(int& slot, int fresh) const;
    bool UpdateStep(float dt);

    int columns = 0;
    int rows = 0;
    float cellWidth = 0.0f;
    float cellHeight = 0.0f;
};
