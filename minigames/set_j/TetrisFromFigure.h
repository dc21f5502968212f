// Falling figures on sliding pallets (type 87). Figures ("mutex" 100 and above) wait in a queue; a
// press on the lever ("mutex" 50) drops the first, which falls at "step" units a second (0: one unit
// a frame) until it lands on a pallet or a figure, or falls past its own "min_length" (the attempt
// fails). Two pallets ("mutex" 2 and 3) slide sideways between their "min_height" and "max_height"
// under the pointer and snap to a grid of "min_length" cells when let go; a landed figure takes the
// look of the pallet it is over and enters that pallet's grid, row by height and column by place.
// Each pallet's "Animations" give its wanted layout, a row a text of "|"-separated "mutex" values
// from the lowest row up. A figure in a cell where another is wanted ends the attempt (its sound,
// the "words" dialog, a restart); once the queue is empty and every pallet holds its layout, the
// pallets glide to their "need_position" and the game is solved, else it starts again. The state
// text is every sprite's position and angle; a restored game starts from its first arrangement.
// Data keys of CTetrisFromFigure:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//     "step": number, pixels a second; default 0 (one pixel a frame). The fall.
//     "coeff_swap": number, "MoveTowards" speed (1 = 333 units a second); default 0 (read as 1). The
//     pallets' final move.
//     "words": dialog name; default none. Shown when an attempt fails.
//   every sprite record:
//     "mutex": whole number; default 0. 2 and 3 pallets, 50 the lever, 100 and above figures queued in list order,
//     1 to 99 take the hover image.
//     "States": sprite names; required: image 1 normal, 2 under the pointer.
//     "user_sound2": sound name; default none. While a pallet slides over it.
//   each pallet:
//     "Animations": list of texts "a|b|c" of "mutex" values; required: its wanted layout, a text a row
//     from the lowest up, a value a column.
//     "min_height", "max_height": numbers, pixels; default 0. The range of its x; the grid starts at the
//     least.
//     "min_length": number, pixels; required: its cell size.
//     "need_position": x,y point; default 0,0. Where it glides once the game is solved.
//     "user_sound1": sound name; default none. Taken. "user_sound3": a figure lands in a wrong cell.
//   the lever ("mutex" 50):
//     "need_position": x,y point; default 0,0. Where the next figure is brought to fall.
//     "user_sound1": sound name; default none. Pulled.
//   each figure:
//     "min_length": number, pixels; default 0. The lowest y it may fall to before the attempt fails.
//     "States": sprite names; required: image 2 landed over pallet 2, 3 over pallet 3.
//     "user_sound1": sound name; default none. It lands or falls too far.
//   Worked example: tests/minigames/harness/fixtures/SetJFixtures.cpp
#pragma once
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/MiniGameRecords.h"
#include "engine/util/engVector.h"
#include "minigames/shared/SetTemplateGame.h"

class CBaseGui;

// A pallet and the figures it carries, row by row from the lowest.
struct TFigurePallet {
    // mend: a grid walk stops after this many cells, far above any grid a screen holds (cells of one
    // unit across 65536): a cell too small to move the walk's number would walk for ever.
    static constexpr int kMostCells = 65536;

    TSpriteStates* pallet = nullptr;
    bool snap = false;  // the pallet is to snap to its grid
    std::map<int, std::vector<TSpriteStates*>> placed;  // null: an empty cell
    std::map<int, std::vector<int>> wanted;            // the "mutex" wanted per column

    bool Owns(const TSpriteStates* sprite) const { return pallet && pallet == sprite; }
    // Both pallets' shown images overlap, each placed at its position less its hot spot.
    bool Overlaps(const TFigurePallet& other) const;
    // With the snap flag set, the pallet moves to the nearer grid line and the flag clears (a pallet
    // beyond its grid keeps it); then every placed figure keeps its place on the pallet.
    void Follow();
    // 0 when the figure is not over the pallet (or the pallet cannot take figures), 1 when it is
    // taken, -1 when it lies in a cell where the layout wants another figure.
    int PlaceFigure(TSpriteStates* figure);
    // Every row holds exactly the wanted figures.
    bool IsComplete() const;
    void SetWanted(int row, int column, int value);
    // A cell of 0 or below takes no figure and never snaps (a mend: the column walk and the snap
    // would step by nothing for ever).
    bool HasCells() const { return pallet && pallet->min_length > 0.0f; }
};

class CTetrisFromFigure : public SetTemplateGame {
public:
    static constexpr int kWaiting = 0, kSliding = 1, kFalling = 5, kQueueMoving = 7, kRestart = 9, kSolved = 10;
    static constexpr int kPalletA = 2, kPalletB = 3, kLeverMutex = 50, kFirstFigureMutex = 100;
    static constexpr int kImageNormal = 1, kImageHover = 2, kImageLit = 3;
    // The queue moves up at 50 units a frame's worth of speed.
    static constexpr float kQueueSpeed = 50.0f;

    CTetrisFromFigure();
    ~CTetrisFromFigure() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    bool InitFromDescription(const std::string& fileName) override;
    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;

    // The first figure of the queue falls next; the queue moves up toward the lever's drop point.
    void AdvanceQueue();
    // From the last sprite to the first: "mutex" 1 to 99 under the point.
    TSpriteStates* FindHoverSprite(const engVector& point);
    // From the last sprite to the first: one with a "mutex" and an image overlapping the figure's.
    TSpriteStates* FindLandingSprite(TSpriteStates* figure);
    TFigurePallet* PalletOf(const TSpriteStates* sprite);

    TSpriteStates* m_pDragPallet = nullptr;
    TSpriteStates* m_pOverSpt = nullptr;
    engVector m_vGrabOffset;
    std::deque<TSpriteStates*> m_FigureQueue;
    TSpriteStates* m_pFallingFigure = nullptr;
    std::vector<std::unique_ptr<TFigurePallet>> m_Pallets;
    engVector m_vLastMouse;

    // Frees the pallet records; nothing is dragged; the game waits.
    void ReleasePallets();

private:
    void BuildLists();
    void StepHover(TSpriteStates* hit);
    void StepPress(TSpriteStates* hit, const engVector& pointer);
    void StepSlide(TSpriteStates* hit, const engVector& pointer, bool letGo);
    // False when the frame ends with the figure.
    bool StepFall(float fall);
    bool LandFigure(TSpriteStates& figure, const TSpriteStates& on);
    void StepQueue(float dt);
    void StepFinalMove(float dt);
    void FailAttempt();

    CBaseGui* m_pWrongDialog = nullptr;
};
