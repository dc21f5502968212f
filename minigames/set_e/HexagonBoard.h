// The boards of cells joined by numbered directions that the hexagon games of set E play (339, 337):
// the slides along a direction, the locking of placed pieces, the restart, the Skip body that plays
// the stored solution, and the game both moving puzzles share. A cell ("mutex" 100) lists in
// "vector_int" the id of its neighbour per direction number (-1 none) and is blocked while its
// "paint" is 1; a piece ("mutex" 50) stands on the cell of id "brush", starts on "first_state" and
// wants "need_state"; an arrow ("mutex" 500, id 500 + direction) points the way a move can go.
// Slides stop at a cell already on their path, so neighbours that lead round in a circle end them.
#pragma once
#include <climits>
#include <map>
#include <string>
#include <vector>

#include "core/MediaServices.h"
#include "data/MiniGameRecords.h"
#include "minigames/shared/SetTemplateGame.h"

class BitmapFont;
class CBaseGui;

// The neighbour of the cell in direction d (a direction beyond its list, -1 or an id no sprite has:
// null).
TSpriteStates* HexagonNeighbour(CTemplateMiniGame& game, const TSpriteStates& cell, int d);
// From the cell on in direction d while the next cell exists, is free and is not on the path yet,
// each cell passed appended to the path; the last free cell reached (the cell itself when none).
// No cell: null.
TSpriteStates* SlideInDirection(CTemplateMiniGame& game, TSpriteStates* cell, int d,
                                std::vector<TSpriteStates*>& path);
// The slide of a stored solution step: on in direction d while the next cell is free, not the stop
// cell and not on the path; a free stop cell ends it there. Stopped short of the stop cell (a blocked
// cell, the edge, a circle) the slide ends on the last free cell it passed; none: null.
TSpriteStates* SlideToCell(CTemplateMiniGame& game, TSpriteStates* cell, int d, int stopId,
                           std::vector<TSpriteStates*>& path);
// Every piece that stands on its target gets "accept_good_state".
void LockPlacedPieces(CTemplateMiniGame& game);
// The shared Skip body: with "show_skip" the game is reset and goes to state 9, where it plays its
// stored solution and completes by itself (false); otherwise true, the flow closes it.
bool HexagonSkip(SetTemplateGame& game);
// "id: n" and the neighbour ids of every cell in "fnt_system" (the developer's view of the board),
// at the cell's position with the field origin or without.
void DrawHexagonCellIds(const CTemplateMiniGame& game, bool withOrigin);

// One piece of a trail: the trail sprite cut to `length`, drawn from the start turned by `angle`.
struct HexagonTrailSegment {
    TSpriteStates* piece = nullptr;
    int fromCell = -1;
    float x = 9999.0f, y = 9999.0f;
    float angle = 0.0f;
    float length = 0.0f;
};

// The moving puzzle of pieces on such a board (339 and, without its extras, 337). What a class
// keeps beyond the plain game it turns on in ReadFeatures.
class HexagonBoardGame : public SetTemplateGame {
public:
    static constexpr int kPiece = 50, kCell = 100, kArrow = 500, kCursorOnly = 600, kBackground = 800;
    static constexpr int kReady = 0, kMoving = 3, kSolved = 7, kTurning = 8, kChoosingStep = 9, kComplete = 10,
                         kSolutionMove = 11;
    static constexpr int kImageNormal = 1, kImageHover = 2, kImageSelected = 3, kImageVisited = 4,
                         kImageHoverSelected = 5;
    static constexpr int kShowTargets = 3, kClearTargets = 1;
    // The "last removed" history id of a piece that never stepped back.
    static constexpr int kNoCell = INT_MIN;

    struct Features {
        bool history = false;        // "rememberance" pieces may step back
        bool singleUse = false;      // "blink_mg_objects_particle"
        bool trails = false;         // "icon_spt" trails
        bool movies = false;         // "movie" on target
        bool singlePiece = false;    // "back_counter_check_spt5"
        bool faceCell = false;       // "back_translate_3"
        bool covering = false;       // "type_no_demo"
        bool earlyLockRestart = false;  // "back_counter_check_spt3"
        bool hoverSelected = false;  // "back_counter_check_spt2"
        bool startAngles = false;    // pieces start and reset at "first_angle"
        bool pieceLockSound = false;  // a lock plays the piece's "user_sound2" (else the description's)
        bool stuckBySelectedCell = false;  // the stuck test looks at the selected piece's cell only
        // A click on a blocked neighbour plays "user_sound2", one on a visited cell no "user_sound1".
        bool blockedClickSound = false;
        bool arrowCursor = false;     // the arrows give the cursor too
        bool arrowClicks = false;     // a click on an arrow goes to the cell it points at
        bool hoverSound = false;      // a sprite lit under the pointer plays its "user_sound_place"
        // A piece reaching its target plays "sound_win"; a solution step starts its "move_sound".
        bool moveSounds = false;
    };

    ~HexagonBoardGame() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    bool InitFromDescription(const std::string& fileName) override;
    void Update(float dt) override;
    bool Skip() override { return HexagonSkip(*this); }
    void Reset() override;

    // Shows image n (with a visited cell's trail image of the selected piece's direction).
    void SetSpriteState(TSpriteStates* sprite, int n);
    void ShowMoveTargets(int mode);
    bool IsEdgeUsed(const TSpriteStates* a, const TSpriteStates* b) const;
    bool AreAllEdgesUsed(const TSpriteStates* cell) const;
    // No piece can move: every neighbour of every piece's cell is blocked.
    bool IsBlocked();
    // The selected piece's cell has no neighbour showing image 3.
    bool HasNoReachableCell();
    bool IsPuzzleSolved();
    // The restart (rule H): the game resets whether or not the control's listener answers.
    void RestartByControl();
    bool IsLocked(const TSpriteStates* sprite) const;
    TSpriteStates* CellOf(const TSpriteStates& piece) { return GetSpriteById(piece.brush); }
    // One frame's state step without input (what a save runs to finish a move).
    void StepState(float dt, bool clicked, TSpriteStates* under);

    TSpriteStates* m_pHexagon = nullptr;
    TSpriteStates* m_pCurrentCell = nullptr;
    TSpriteStates* m_pPrevCell = nullptr;
    TSpriteStates* m_pHovered = nullptr;
    std::vector<TSpriteStates*> m_Path;
    std::map<TSpriteStates*, std::vector<HexagonTrailSegment>> m_Trails;
    std::vector<engVector> m_UsedEdges;
    SoundChannelHandle m_MoveChannel;
    float m_fWinTimer = 0.0f;
    int m_nMovesLeft = 0;
    BitmapFont* m_pCounterFont = nullptr;
    CBaseGui* m_pResetControl = nullptr;
    // Solution steps played since the skip began, and the most the pieces' "Points" allow.
    int m_nSkipSteps = 0;
    Features m_Features;

    // Drawing: one sprite with its image, angle and scale at the field origin.
    void DrawSprite(const TSpriteStates& sprite, float scale) const;
    // The moves left at "gun_delta_pos_kernel", centred by the width of "0" a character or not.
    void DrawCounter(bool centred) const;
    // "id: n" and the neighbour ids of every cell, in "fnt_system", with the field origin or without.
    void DrawCellIds(bool withOrigin) const;
    void DrawTrails() const;
    // Every piece on its start cell, unlocked; in single-piece mode selected.
    void PlacePiecesOnStart();

protected:
    virtual void ReadFeatures() {}

private:
    void StepHover(TSpriteStates* under);
    void StepLock();
    void ClickInReady(TSpriteStates* under);
    void StartMove(TSpriteStates& piece, TSpriteStates& cell, int d, TSpriteStates& to, bool back);
    void StepTurning();
    // Moves the selected piece along the path; on reaching its next cell the trail grows, the piece
    // stands on the cell and the cell leaves the path (the reached cell is answered). No piece or
    // path: state `whenNoPath`.
    TSpriteStates* StepAlongPath(float dt, bool testBacktrack, int whenNoPath);
    void StepMoving(float dt);
    void StepChoosingStep();
    void StepSolutionMove(float dt);
    // Moves the selected piece toward its target; true once there.
    bool MovePiece(float dt);
    void AddTrailSegment(TSpriteStates& piece, TSpriteStates& to, bool testBacktrack);
    void Deselect();
    void Select(TSpriteStates& piece);
    void ShowArrowsLeadingTo(const TSpriteStates& cell, int image);
    void StopMoveChannel();
    void PlayUnlessPlaying(const std::string& name, const char* label);
    int SkipStepCap() const;
    static void OnResetControl(uintptr_t sender, uintptr_t data);
};
