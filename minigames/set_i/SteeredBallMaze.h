// A ball rolled through a graph of path nodes and steered by arrow pieces (type 139). While the ball
// stands still the player drags pieces ("mutex" 10 free, 15 fixed) onto junction nodes and clicks a
// placed free piece to turn it; the start button (200) sets the ball (1) rolling: straight on
// where nothing steers it, into a piece's direction on a junction, along the fixed turns of a
// forced junction. A hazard (20) or a dead end fails the run ("WrongDialog"); the finish solves the
// game (in strict mode only with every checkpoint passed; in visit-all mode once every indicator
// junction is passed). The graph comes from the description's "random_objects", one node text each.
// Data keys of CControlledMaze:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//     "random_objects": list of texts, the graph's nodes, one each; required. A node's text is items joined by "|"
//     (white space removed): "id=" its id, "x=", "y=" its place (whole numbers, the field origin added), "type=" its
//     type, "near_id=" its neighbours' ids joined by ",", "forced_dir=" pairs "from,to" joined by ";". Types: 1
//     start, 2 finish, 3 junction, 4 forced junction, 5 checkpoint, 6 indicator junction, 7 indicator forced
//     junction, others plain path.
//     "step": number, the speed of the skip's move of the fixed pieces; default 0.
//     "CheckButtonNeed": flag 0/1; default 0. Set: the strict mode (every checkpoint before the finish; every failure
//     rebuilds the board).
//     "blink_mg_objects_particle": flag 0/1; default 0. Set: the visit-all mode (solved once every indicator junction
//     is passed).
//     "debug_info": flag 0/1; default 0. Set: debug dots on the nodes.
//     "user_sound1": sound name; default none. Looping while the ball runs.
//     "sound_lose": sound name; default none. A failed run (then the dialog "WrongDialog" of the game screen's
//     layout).
//     "sound_win": sound name; default none. The game solved.
//   each sprite:
//     "mutex": whole number, its role; default 0 (scenery). 1 the ball, 10 a free piece, 15 a fixed piece, 20 a
//     hazard, 200 the start button, 201 the stop button, 666 the node indicator, 777 the background.
//     "position": x,y point; default 0,0. The ball's is a screen place (the field origin not added).
//     "visible": flag 0/1; default 1.
//     "user_sound_place": sound name; default none. The pointer comes onto the sprite.
//     "user_sound1": sound name; default none. A piece picked up, or the start button pressed.
//   each hazard ("mutex" 20):
//     "mask_spt": sprite name of its collision picture; default none (its current picture).
//   the ball ("mutex" 1):
//     "move_sound": sound name; default none. Played while it rolls.
//   each piece ("mutex" 10 or 15):
//     "brush": whole number, a fixed piece's direction on a node (1 up, 2 right, 3 down, 4 left); default 0.
//     "need_position2": x,y point, where the skip moves a fixed piece; default 0,0.
//     "user_sound2": sound name; default none. The piece dropped.
//     "user_sound3": sound name; default none. The ball arrives at the piece's node.
//     "sequence": whole number, images a direction group; default 0. Group k (the direction, 0 none) follows the
//     first working images.
//   the node indicator ("mutex" 666):
//     "paint": whole number; default 0. With "blink_mg_objects_particle": the indicator of the k-th indicated node
//     (in id order) is the one of "paint" k; without it the first indicator serves every node.
//     "States": sprite names, at least three; required: image 0 on an unvisited node, image 2 on a visited one.
//   Worked example: tests/minigames/harness/fixtures/SetIPathFixtures.cpp
#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/MediaServices.h"
#include "data/MiniGameRecords.h"
#include "engine/util/engVector.h"
#include "minigames/shared/SetTemplateGame.h"

class CBaseGui;

// One node of the maze graph.
struct TMazeNode {
    int id = -1;
    engVector pos;                      // design coordinates: the text's numbers plus the field origin
    std::vector<TMazeNode*> neighbours;  // the nodes "near_id=" names, in that order
    bool visited = false;
    int type = 0;
    int direction = 0;                           // 0 none, 1 up, 2 right, 3 down, 4 left
    std::vector<std::pair<int, int>> forcedTurns;  // (id the ball comes from, id it must go to)
};

// What one node text says, before the ids are linked.
struct MazeNodeText {
    int id = -1;
    int x = 0, y = 0;
    int type = 0;
    std::vector<int> nearIds;
    std::vector<std::pair<int, int>> forcedTurns;

    bool operator==(const MazeNodeText&) const = default;
};

// White space removed, "|" items by prefix ("id=", "x=", "y=", "type=", "near_id=" ids at ",",
// "forced_dir=" pairs at ";" of two ids at ","); numbers are decimal whole numbers with an optional
// sign read from the start of their text (none: 0), held to the int range; at most 4096 ids and
// pairs. Safe on any text.
MazeNodeText ReadMazeNodeText(const std::string& text);

class CControlledMaze : public SetTemplateGame {
public:
    static constexpr int kEditing = 0, kDragging = 1, kRunning = 5, kSkipping = 6, kFailed = 9, kSolved = 10,
                         kFailedStrict = 11;
    static constexpr int kBallMutex = 1, kFreePieceMutex = 10, kFixedPieceMutex = 15, kHazardMutex = 20,
                         kStartMutex = 200, kStopMutex = 201, kIndicatorMutex = 666, kBackgroundMutex = 777;
    static constexpr int kStart = 1, kFinish = 2, kJunction = 3, kForced = 4, kCheckpoint = 5,
                         kIndicatorJunction = 6, kIndicatorForced = 7;
    static constexpr float kDragThreshold = 10.0f, kDropReach = 25.0f, kStraightOnDegrees = 49.999f;

    ~CControlledMaze() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    bool InitFromDescription(const std::string& fileName) override;
    void Update(float dt) override;
    void Render() override;
    bool Skip() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;

    // Builds the graph from "random_objects" anew.
    void ParseNodes();
    // 3 down below 45 degrees from straight down, 2 right or 4 left up to 135, 1 up from there; 0
    // for a missing node.
    static int GetDirection(const TMazeNode* a, const TMazeNode* b);
    static bool HasNeighbourInDirection(const TMazeNode& node, int direction);
    TMazeNode* FindNodeOfType(int type) const;
    TMazeNode* NodeById(int id) const;
    // The node's direction; with applyImage the first piece standing on it shows that image group.
    void SetNodeDirection(TMazeNode* node, int direction, bool applyImage);
    // The node of type 3 or 6 nearest the point strictly within 25 units (the lowest id on a tie).
    TMazeNode* NearestJunction(const engVector& point) const;
    void ResetBall();
    void StepBall();

    int m_nGameState = kEditing;
    TSpriteStates* m_pOverSprite = nullptr;
    bool m_bSkipped = false;
    TSpriteStates* m_pStartSpt = nullptr;
    TSpriteStates* m_pStopSpt = nullptr;
    TSpriteStates* m_pDragSpt = nullptr;
    engVector m_vPressPos;
    std::map<int, TSpriteStates*> m_IndicatorSprites;
    std::map<TSpriteStates*, TMazeNode*> m_PiecePlaces;  // a null node: the piece stands on none
    std::map<int, std::unique_ptr<TMazeNode>> m_Nodes;
    SoundChannelHandle m_RunSound;
    TSpriteStates* m_pBallSpt = nullptr;
    TMazeNode* m_pPrevNode = nullptr;
    TMazeNode* m_pTargetNode = nullptr;
    CBaseGui* m_pWrongDialog = nullptr;

private:
    void StepEditing(TSpriteStates* over, bool down, bool up, const engVector& mouse);
    void StepDragging(bool down, const engVector& mouse);
    bool StepSkipping();
    void StepRunning(TSpriteStates* over, bool down);
    void StepFailedDialog(bool strict);
    void TurnPlacedPiece(TSpriteStates& piece);
    void Fail(bool withSound);
    void ArriveAt(TMazeNode& target);
    void HeadFor(TMazeNode& from, TMazeNode* next);
    bool NoIndicatorJunctionLeft() const;
    void StopRunSound();
    void ShowButtons(bool editing);
    TMazeNode* PlaceOf(TSpriteStates* piece) const;
    void DrawSprite(const TSpriteStates& sprite, const engVector& at, Sprite* image, uint32_t colour) const;
    void DrawDebugDots() const;
};
