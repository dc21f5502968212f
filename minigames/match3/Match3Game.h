// The match-3 game (game type 14): the shell around a match-3 board, played in the mini window or as
// a location's main game. It reads the game's parameters, offers the five game types through their
// check boxes and remembers the chosen one in the player's location entry, populates the board,
// keeps the board's state text, and runs the frame: the intro, the change of board, the level's end
// with its artefact, the interface and then the board's own steps.
// Data keys of CMatch3:
//   the keys of CPuzzleGame (game/minigames/PuzzleGame.h), and in the game record's "game_params":
//     "game_accept": goal name; default none (the level is never won). One of: scores, clear_cells,
//     clear_cells_casual, find_objects, accepted_cells_cnt, fallen_cells, pair_cells, find_bonus,
//     solve_all_problems.
//     "game_accept_param": whole number; default 0. The threshold of the goals scores and accepted_cells_cnt.
//     "game_type": whole number; default 0. The first game type: 0 classic (swap), 1 group (click), 2 spend
//     (drag a chain), 3 stretch (slide a line), 4 gun; the type the player chose is remembered instead.
//     "skip_types": text; default none. Each of the words classic, group, spend, stretch in it offers no
//     button for that type.
//     "click_limit": whole number; default 0 (no limit). The moves, shown in the control "clicks_text".
//     "no_spawn": whole number; default 0. Not 0: no rotation buttons, and the board's no-spawn rule.
//     "disable_rotate": whole number; default 0. Not 0: the rotation buttons show disabled.
//     "bonus_artefact": object name; default none. Given into the inventory at the level's end.
//     "one_counter_score": whole number; default 50 (also for 0). Points a removed piece.
//     "bonus_score_coeff": whole number; default 5 (also for 0). Points a piece beyond the shortest run.
//     "retry_score_coeff": whole number; default 15. Kept; no rule uses it.
//     "finds": list "type#count|type#count"; default none. The pieces to collect (goal find_objects).
//   the description ("path"), element "TWordsDesc":
//     "width", "height": whole numbers; required: the columns and rows.
//     "width_segment", "height_segment": whole numbers, pixels; required: a cell's size.
//     "Puzzle": its "field_data" "position" (x,y); default 0,0. The top left of cell 0.
//     "words": text of digits separated by blanks, one a cell, row by row; required: the cell kinds. 0 hole,
//     1 plain, 2 and 3 covering layers (3 makes a new piece), 4 a layer under a free piece, 5 stone, 6 gap,
//     7 to 9 plain (8 with hits: a collector of artefact pieces), 10 and above act as plain.
//     "iterations_matrix": text laid out as "words"; default none. The hits each layer takes.
//     "bonus_matrix": text laid out as "words"; default none. The "index" of each cell's hidden bonus.
//     "alpha_matrix": text laid out as "words"; default none. Not 0: the cell is kept out of matches.
//     "spec_obj_matrix": text laid out as "words"; default none. Each cell's special object code.
//     "matrix_fill": text laid out as "words"; default none. 0: the cell gets no piece at the start.
//     "random_objects": list of object description names; required: the piece types, colour 0 upward. A
//     type flagged blocked, hard_blocked, wall, fallen_down or artefact fills the cells of its kind.
//     "bonuses_desc_array", "special_counters_pos", "special_objects_up": lists (below); default none.
//     "find_counters_interface_pos", "bonus_special_array": lists (below); default none.
//     "back_counter_spt", "wall_spt": sprite names; default none. The counter's back, the wall.
//     "back_counter_check_spt1" ... "back_counter_check_spt5": sprite names; default none. The counter checks.
//     "border_spt", "dynamic_border_spt": sprite names; default none. Drawn over the board at the x,y points
//     of "border_local_position" and "dynamic_border_local_position".
//     "back_translate_1", "back_translate_2", "back_translate_3": animation names; default none. A layer hit
//     with 0, 1, or 2 to 4 hits left.
//     "hint_anim", "gun_anim", "trap_anim": animation names; default none. The hint, the gun, the trap.
//     "divide_anim_arroy": animation name; default none. The divider, at "arroy_pos" (x,y), turned by
//     the radians of "arroy_rotation".
//     "divide_min_lim", "divide_max_lim": numbers, seconds; default 0. The divider's random wait.
//     "divide_life_Time": number, seconds; default 0. How long the divider shows.
//     "prompt_time_min_limit", "prompt_time_max_limit": numbers, seconds; default 0. The hint's random wait.
//     "prompt_life_time": number, seconds; default 3. How long the hint shows.
//     "min_time_limit", "max_time_limit": numbers, seconds; default 0. A piece's random idle wait.
//     "time_spawn_period": number, seconds; default 0. The timed spawns of the gun type.
//     "time_gun_spawn": number, seconds; default 0. The gun's reload.
//     "gun_default_strings": whole number; default 0. The refill passes plus one.
//     "gun_delta_pos", "gun_delta_pos_kernel": x,y offsets; default 0,0. The gun below the board, its shot.
//     "back_fx", "back_fx_up": particle names; default none. Background effects, shown at the x,y points
//     of "back_fx_pos" and "back_fx_up_pos" every "back_fx_time_on" and "back_fx_up_time_on" seconds.
//     "accept_particle": particle name; default none. On every new piece.
//     "start_origin": x,y offset of the board; default 0,0.
//     "cursor": cursor name; default none. Shown over the board.
//   each "promt" item of "bonuses_desc_array" (a hidden bonus):
//     "index": whole number; required: the id "bonus_matrix" names.
//     "type": whole number; required: 0 points ("param1", a whole number), 1 an inventory object.
//     "object_name": object name; default none. The inventory object of type 1.
//     "animation": animation name; default none. Shown on its cell.
//   each "special_counter" item of "special_counters_pos":
//     "type_name": a type of "random_objects"; required: the piece a counter cell holds.
//     "x", "y": whole numbers; default -1. The cell.
//     "random": flag 0/1; default 0. Set: placed at random rather than at its cell.
//   each "object" item of "special_objects_up":
//     "name": object name; required: placed on the cells of the code "index" (whole number, default -1).
//   each "counter" item of "find_counters_interface_pos":
//     "position": x,y point; default 0,0. "counter_type" (sprite name) and "index" (default -1) of a find
//     counter on screen.
//   each "object" item of "bonus_special_array" (a special bonus piece):
//     "type_bonus", "type_init": texts; default empty. Its kind and how it first appears.
//     "percent": number; default 0. "max" (whole number, default 0) limits how many.
//     "min_limit_start", "max_limit_start": numbers; default 0. The start's random range.
//     "special_bonus_cell_fx": particle name; default none. At "special_bonus_cell_fx_delta" (x,y).
//     "no_active_cell_spt": sprite name; default none. "no_active_cell_index" (default 0) and
//     "no_active_collect" (flag, default 0) of an inactive cell.
//   the location's sounds:
//     "level_start": sound name; default none. Played when the board is set up.
//   Worked example: demo/generator/table_match3_game.cpp; tests/minigames/harness/fixtures/Match3Fixtures.cpp
#pragma once
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "data/StateRecords.h"
#include "game/minigames/PuzzleGame.h"
#include "minigames/match3/Match3Board.h"

class CBaseGui;
class CMultiElement;
struct THidingObjectDesc;
class SaveLocationOwner;
struct LocationState;

// What a shell stage of the game does (ShellStage).
enum Match3ShellStage { kShellPlay = 0, kShellFlyOff = 1, kShellCrossFade = 2, kShellSettle = 3, kShellIntro = 4 };

class CMatch3 : public CPuzzleGame {
public:
    CMatch3();
    ~CMatch3() override;

    // ---- the game's slots ----
    bool Init() override;
    void Update(float dt) override;
    void Render() override;
    bool IsComplete() override { return board->complete; }
    bool IsFinished() override { return board->complete; }
    bool IsMatch3Board() override { return true; }
    // Played as the main game, the board shows its inventory as a dialog of the game screen.
    bool UsesInventoryDialog() override { return true; }
    // A carried inventory object stays at the pointer: it may be a bonus for the board.
    bool ReturnsCarriedObject() const override { return false; }
    std::string GetProgressText() override;
    void Reset() override;
    void NewPuzzle() override {}
    bool InitFromDescription(const std::string& fileName) override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;
    void RefreshFindList() override;
    // The scene scroll's snap to the board's cells, and whether the player holds the board still
    // (a scroll arrow or the right button held); the leaner game answers neither.
    bool GetScrollSnap(engVector& point) override;
    bool TakesInventoryInput() override { return board->IsInputHeld(); }
    // The rotation buttons' quarter turn: 1 counter-clockwise, 0 clockwise.
    void RotateField(int direction) override { board->RotateField(direction != 0); }

    // ---- game types ----
    // Switches to the type of the sending button; no sender, or the current type, changes nothing.
    virtual void ChangeGameType(CBaseGui* sender);
    static void OnTypeButtonClicked(uintptr_t sender, uintptr_t data);
    static void OnReplayClicked(uintptr_t sender, uintptr_t data);
    // ChangeGameType with no sender: nothing here, the board anew in its type in the mini variant.
    void RefreshGameType() { ChangeGameType(nullptr); }
    bool IsOutOfMoves() const { return outOfMoves; }
    static const char* TypeButtonName(int type);

    // ---- population ----
    void PopulateBoard();
    void PlanCellTypes(std::vector<int>& colours, std::vector<int>& kinds, bool firstPass);
    bool CollectKindCandidates(std::vector<std::string>& names, int kind) const;

    // ---- the frame ----
    // One step of the field's appearing animation (the scale bounces 1.0, 0.8, 1.1, 0.95, 1.0 while
    // the alpha fades in); true while it runs, and the rest of the frame then waits.
    bool UpdateFieldIntro(float dt);
    void ShowObjectTutorialHint();
    void RemoveMutexPairs();

    std::unique_ptr<CMatch3Board> board;
    TMatch3Serialize saved;

    // The parameters.
    int gameType = kModeClassic;
    int goalParam = 0;
    int clickLimit = -1;
    bool noSpawn = false;
    bool disableRotate = false;
    std::string bonusArtefact;
    bool artefactGiven = false;
    int retryScoreCoeff = 15;

    bool outOfMoves = false;
    int shellStage = kShellIntro;
    float startDelay = 1.8f;
    float artefactCountdown = 1.5f;
    float endWait = 1.2f;
    float zoomWait = 0.5f;
    // The field's appearing animation, and the scale and alpha the field is drawn at while it or
    // the closing shrink-and-fade runs.
    bool m_bFieldIntro = true;
    int m_nFieldIntroPhase = 0;
    float m_fFieldIntroDelay = 0.0f;  // seconds; never raised, so the animation starts at once
    float m_fFieldScale = 1.0f;
    float m_fFieldAlpha = 0.0f;
    float ctrlAlpha = 255.0f;
    bool levelEndBefore = false;
    bool closingZoom = false;  // the level's end zooms the board away
    std::vector<engVector> startPositions;
    CBaseGui* typeButtons[5] = {};
    int arrowSpend = -1;                      // the "arrow_spend" animation
    std::vector<Sprite*> noActiveCellSprites;  // by "bonus_special_array" item
    engVector boardOffset;                    // ("start_origin" x, -y): the bonus preview's offset
    bool deletesPieces = true;  // the board's deletion flag
    bool typeOffered[5] = {true, true, true, true, true};  // not named by "skip_types"
    // Cells an inventory bonus removes (with the name of the piece it saw there) and layered cells
    // it hits; the next frame works them off.
    std::vector<std::pair<int, std::string>> removalQueue;
    std::vector<int> layerHitQueue;

    // ---- inventory bonuses ----
    // One frame of the object carried over the board: its preview while it is carried, its use
    // when it is dropped; true while an object is carried (matching then waits).
    bool ApplyInventoryBonus();
    // Whether the description is an artefact or falls out of the board; false for none.
    static bool IsArtefactOrFallenDown(const THidingObjectDesc* desc);
    // One unit of the carried object's "type" leaves the current location's item list (a reserved
    // unit first; the entry only with its last unit) and the inventory is rebuilt; nothing without
    // a carried object or an inventory.
    virtual void RemoveTakenObjectFromInventory();
    void ConsumeHeldBonus() { RemoveTakenObjectFromInventory(); }

    const THidingObjectDesc* m_pTakenObjectDesc = nullptr;  // the carried object's, not owned
    std::map<int, Match3PieceRef> bonusPreview;  // cell -> the piece the bonus would take
    std::set<int> bonusLayers;                   // empty cells whose layer it would hit
    bool shuffling = false;                      // "color_destroy"'s pieces move to their new cells
    bool shuffleStarted = false;                 // ... since this frame

protected:
    // The inventory the bonuses are taken from: the control "inventory" of the game screen (its
    // dialog in the inventory-dialog mode, else the toolbar's strip).
    virtual CBaseGui* BonusInventory() const;
    // The dropped bonus takes its cells; true when it took any.
    virtual bool UseBonus(Match3Bonus kind, const engVector& mouse);
    // After a use: the inventory rebuilt, its selection kept inside the list, the unit taken.
    virtual void TakeUsedBonus();
    // The panel rebuilt from the item list, its selected element held inside the list.
    static void RefreshKeepingSelection(CMultiElement* panel);
    // The leaner game's bonuses: no layers hit, "tri" on plain cells and layers under a piece only,
    // the shuffle also while pieces settle or fall.
    bool leanBonuses = false;
    // The control centre's level-end phase (tests set it through their own game class).
    virtual bool LevelEndPhase() const;
    // The engine's random numbers.
    virtual int RandomInt(int low, int high) const;
    virtual float RandomFloat(float low, float high) const;
    // The location entry of the current player in the active saved game; null without a profile.
    LocationState* CurrentLocationState() const;
    // The active saved game's owner; null without a profile.
    static SaveLocationOwner* Player();

protected:
    // The frame's first steps beside the base update: back effects, bonus-use effects, objects on
    // uncovered cells, the hint button hidden.
    virtual void UpdateBoardEffects(bool levelEnd, float dt);
    // A bonus held over the idle board (or a piece moved into an empty cell) found no run: the
    // falls start.
    virtual void StartFallsAfterBonus(float dt);
    // The end of a frame that reached the board's state machine.
    virtual void AfterBoardSteps() {}
    // The board of a change of game type is rebuilt (as a type button's click asks).
    void RebuildForType(int type);
    // Where the first board's pieces start: a random point of the circle about the screen's centre.
    virtual void PlaceStartPieces();
    // Whether the destructor shows "ButtonHint" again.
    bool restoresHintButton = true;

    void ReadParameters();
    // The scene scroll's arrows the board draws and tests (the "edge_field_mask" of the game parameters).
    void TakeScrollArrows();
    void SetUpTypeButtons();
    void ApplySkipTypes();
    void ApplyAvailability();
    void StoreGameType();
    // The start of a new board: the restore flag, the no-move flag and the moves used cleared.
    void ClearBoardStart();
    void RebuildBoard();
    void RaiseGoalTutorials();
    void UpdateInterface(float dt);
    void GiveEndArtefact(float dt);
    // The shell stage's step; true when the frame ends there.
    bool UpdateShellStage(float dt);
    // The closing zoom of the level's end; true when the frame ends there.
    bool UpdateEndAnimation(float dt, bool levelEnd);
    void UpdateCtrlAlpha(float dt);
    void RunRemovalQueues();
    // The piece looks of the previous preview that the new one leaves go back to their cell's.
    void ReplaceBonusPreview(std::map<int, Match3PieceRef>& pieces, std::set<int>& layers);
    // Nothing carried and the button up: the preview is emptied and the description forgotten (a
    // press on the board keeps them for the drop at the release).
    void ForgetBonusUnlessHeld(bool held);
    Match3Input ReadInput() const;
    // The name of the inventory's selected element; empty without one.
    virtual std::string SelectedInventoryName() const;
};

// Types 14 and 51 of the game factory.
void RegisterMatch3Games();
// The board's deletion flag of a match-3 game (true for any other game): while it is off, the
// board deletes its accepted pieces itself.
bool Match3GameDeletesPieces(CBaseGame* game);
// A piece of a match-3 game's board is being destroyed (the board's counted references mean it
// holds none of it by then).
void Match3GameForgetPiece(CBaseGame* game, CWorldObject* piece);
