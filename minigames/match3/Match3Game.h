// The match-3 game (game type 14): the shell around a match-3 board, played in the mini window or as
// a location's main game. It reads the game's parameters, offers the five game types through their
// check boxes and remembers the chosen one in the player's location entry, populates the board,
// keeps the board's state text, and runs the frame: the intro, the change of board, the level's end
// with its artefact, the interface and then the board's own steps.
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
    bool IsInputCaptured() override { return board->IsInputHeld(); }
    // The rotation buttons' quarter turn: 1 counter-clockwise, 0 clockwise.
    void RotateField(int direction) override { board->RotateField(direction != 0); }

    // ---- game types ----
    // Switches to the type of the sending button; no sender, or the current type, changes nothing.
    virtual void ChangeGameType(CBaseGui* sender);
    static void OnTypeButtonClicked(uintptr_t sender, uintptr_t data);
    static void OnReplayClicked(uintptr_t sender, uintptr_t data);
    void RefreshGameType() { ChangeGameType(nullptr); }
    bool IsOutOfMoves() const { return outOfMoves; }
    // The type of a type button's name; -1 for any other name.
    static int TypeOfButton(const std::string& name);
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
    bool replayRequested = false;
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
    void SetUpTypeButtons();
    void ApplySkipTypes();
    void ApplyAvailability();
    void StoreGameType();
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
