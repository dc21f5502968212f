// The ball steered through a maze of path nodes (139) on the harness: the node texts and the graph
// they make, the directions between nodes, the turn of a placed piece, dragging and dropping pieces
// on junctions (the reach's boundary, the tie, the fixed piece's straight drag), the straight-on
// rule at its angle, a dead end, every hazard touched in a frame, the held piece a reset keeps, the
// finish in plain, strict and visit-all modes, the skip's glide and its second call, the indicator
// drawn on a visited node, the state with its golden text, and reset.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/Motion.h"
#include "flow/GuiLookup.h"
#include "gui/XDialog.h"
#include "minigames/set_i/SteeredBallMaze.h"
#include "tests/minigames/harness/StateTexts.h"
#include "tests/minigames/harness/fixtures/SetIPathFixtures.h"
#include "tests/minigames/set_i/SetITestSupport.h"

namespace {

using MazeLayout = set_i_fixture::steered_maze::Layout;
using set_i_fixture::steered_maze::OnField;
constexpr int kMazeType = 139;
const engVector kMazeOrigin{300, 200};

class SteeredBallMazeTest : public ::testing::Test {
protected:
    void SetUp() override { set_i_test::RegisterSetI(); }
    CControlledMaze* Make(const MazeLayout& layout = {}) {
        return play.Make(kMazeType, set_i_fixture::steered_maze::Fixture(layout));
    }
    // The game alone stepped once with the left button going down or up at the design point.
    void Down(const engVector& at) { Step(at, true); }
    void Up(const engVector& at) { Step(at, false); }
    void Step(const engVector& at, bool down) {
        HarnessInput& input = play.harness->input();
        input.MoveTo(at.x, at.y);
        input.Hold(set_i_test::kLeft, !down);
        input.NextFrame();
        input.Hold(set_i_test::kLeft, down);
        play.game->Update(MiniGameHarness::kFrame);
    }
    // The game alone stepped once with the pointer moved to the design point, the button unchanged.
    void Move(const engVector& at) {
        HarnessInput& input = play.harness->input();
        input.MoveTo(at.x, at.y);
        input.NextFrame();
        play.game->Update(MiniGameHarness::kFrame);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) play.game->Update(MiniGameHarness::kFrame);
    }
    // The free piece dragged from its home onto the design point and dropped there.
    void DropFreePiece(const engVector& at) {
        Down(set_i_fixture::OnScreen({0, 200}));
        Move(at);
        Up(at);
        Down(at);
        Up(at);
    }
    void Start() {
        Down(set_i_fixture::OnScreen({0, 300}));
        Up(set_i_fixture::OnScreen({0, 300}));
    }
    TMazeNode& Node(int id) { return *play.game->NodeById(id); }
    TSpriteStates& Ball() { return play.Sprite(0); }
    TSpriteStates& FreePiece() { return play.Sprite(1); }
    CXDialog* WrongDialog() { return dynamic_cast<CXDialog*>(FindGuiObject("WrongDialog")); }
    set_i_test::SetIGame<CControlledMaze> play;
};

TEST_F(SteeredBallMazeTest, ANodeTextIsReadItemByItemWhateverItHolds) {
    struct Case {
        const char* text;
        MazeNodeText node;
    };
    const Case cases[] = {
        {"id=4|x=10|y=-20|type=3|near_id=1,2|forced_dir=1,2;3,4", {4, 10, -20, 3, {1, 2}, {{1, 2}, {3, 4}}}},
        {" id = 7 | x=12.9 |y=+5", {7, 12, 5, 0, {}, {}}},
        {"x=abc|y=|type=3x", {-1, 0, 0, 3, {}, {}}},
        {"id=99999999999|x=-99999999999", {2147483647, -2147483647 - 1, 0, 0, {}, {}}},
        {"near_id=,,5,|forced_dir=1;2,3,4;5,6;;7,", {-1, 0, 0, 0, {5}, {{5, 6}, {7, 0}}}},
        {"|||near=3|ID=4|idx=5", {-1, 0, 0, 0, {}, {}}},
        {"", MazeNodeText{}},
    };
    for (const Case& c : cases) EXPECT_EQ(ReadMazeNodeText(c.text), c.node) << c.text;
}

TEST_F(SteeredBallMazeTest, TheGraphLinksOneWayAddsTheOriginAndALaterIdReplaces) {
    MazeLayout layout;
    layout.nodes = {"id=1|x=0|y=0|type=1|near_id=2,9,3", "id=2|x=5|y=5|type=3", "id=3|x=1|y=1|near_id=1",
                    "id=2|x=50|y=60|type=5|near_id=1"};
    ASSERT_TRUE(Make(layout));
    ASSERT_EQ(play.game->m_Nodes.size(), 3u);
    EXPECT_EQ(Node(2).pos, (engVector{350, 260}));
    EXPECT_EQ(Node(2).type, 5);
    ASSERT_EQ(Node(1).neighbours.size(), 2u) << "the unknown id 9 is skipped";
    EXPECT_EQ(Node(1).neighbours[0], &Node(2));
    EXPECT_EQ(Node(1).neighbours[1], &Node(3));
    ASSERT_EQ(Node(2).neighbours.size(), 1u) << "the later node's own links";
    EXPECT_EQ(Node(2).neighbours[0], &Node(1));
    EXPECT_EQ(Ball().position, (engVector{300, 200})) << "the ball on the start, in design coordinates";
    EXPECT_EQ(play.game->m_pTargetNode, &Node(2));
}

TEST_F(SteeredBallMazeTest, TheDirectionBetweenTwoNodesByItsAngleFromStraightDown) {
    struct Case {
        engVector to;
        int direction;
    };
    const Case cases[] = {
        {{0, 10}, 3},   {{0, -10}, 1},   {{10, 10}, 2},  {{-10, 10}, 4}, {{10, -10}, 1},
        {{-10, -10}, 1}, {{10, 0}, 2},    {{-10, 0}, 4},  {{10, 11}, 3},  {{0, 0}, 4},
    };
    TMazeNode a, b;
    for (const Case& c : cases) {
        b.pos = c.to;
        EXPECT_EQ(CControlledMaze::GetDirection(&a, &b), c.direction) << c.to.x << ", " << c.to.y;
    }
    EXPECT_EQ(CControlledMaze::GetDirection(&a, nullptr), 0);
    EXPECT_EQ(CControlledMaze::GetDirection(nullptr, &b), 0);
}

TEST_F(SteeredBallMazeTest, AClickTurnsAPlacedPieceToTheNextDirectionWithANeighbour) {
    MazeLayout layout;
    // Junction 3 with neighbours up (5) and left (6); junction 7 with one neighbour right.
    layout.nodes = {"id=1|x=0|y=0|type=1|near_id=3",          "id=3|x=100|y=100|type=3|near_id=5,6",
                    "id=5|x=100|y=0",                        "id=6|x=0|y=100",
                    "id=7|x=300|y=100|type=3|near_id=8",     "id=8|x=400|y=100"};
    ASSERT_TRUE(Make(layout));
    const engVector onThree = OnField({100, 100});
    DropFreePiece(onThree);
    ASSERT_EQ(play.game->m_PiecePlaces.at(&FreePiece()), &Node(3));
    EXPECT_EQ(Node(3).direction, 1) << "toward the first neighbour";
    EXPECT_EQ(FreePiece().paint, 1);
    EXPECT_EQ(CountSound(*play.harness, "maze_put"), 1);
    const engVector onPiece = onThree + engVector{16, 16};
    for (const int expected : {4, 1, 4}) {
        Down(onPiece);
        Up(onPiece);
        EXPECT_EQ(Node(3).direction, expected);
        EXPECT_EQ(FreePiece().paint, expected) << "the piece shows the direction's group";
        EXPECT_EQ(play.game->m_nGameState, CControlledMaze::kEditing);
    }
    // Moved to junction 7 (one neighbour): node 3 loses its direction, clicks change nothing.
    Down(onPiece);
    Move(OnField({300, 100}));
    Up(OnField({300, 100}));
    EXPECT_EQ(play.game->m_nGameState, CControlledMaze::kDragging);
    Down(OnField({300, 100}));
    EXPECT_EQ(Node(3).direction, 0);
    EXPECT_EQ(Node(7).direction, 2);
    const engVector onSeven = OnField({300, 100}) + engVector{16, 16};
    Down(onSeven);
    Up(onSeven);
    EXPECT_EQ(Node(7).direction, 2);
}

TEST_F(SteeredBallMazeTest, ADropFindsTheNearestJunctionStrictlyWithin25AndTheLowerIdOnATie) {
    MazeLayout layout;
    layout.nodes = {"id=1|x=0|y=0|type=1|near_id=3", "id=3|x=100|y=0|type=6|near_id=2", "id=2|x=100|y=100|type=2",
                    "id=5|x=200|y=0|type=3|near_id=2", "id=4|x=160|y=0|type=3|near_id=2"};
    struct Case {
        const char* what;
        engVector drop;
        int node;  // 0: none, the piece home
    };
    const Case cases[] = {
        {"on the node", {100, 0}, 3},
        {"24 away", {124, 0}, 3},
        {"exactly 25 away", {125, 0}, 0},
        {"a tie of nodes 4 and 5 takes 4", {180, 0}, 4},
        {"the finish is no junction", {100, 100}, 0},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(Make(layout)) << c.what;
        DropFreePiece(OnField(c.drop));
        TMazeNode* place = play.game->m_PiecePlaces.at(&FreePiece());
        if (c.node == 0) {
            EXPECT_EQ(place, nullptr) << c.what;
            EXPECT_EQ(FreePiece().position, (engVector{0, 200})) << c.what;
        } else {
            ASSERT_NE(place, nullptr) << c.what;
            EXPECT_EQ(place->id, c.node) << c.what;
            EXPECT_EQ(FreePiece().position + kMazeOrigin, place->pos) << c.what;
        }
        EXPECT_EQ(play.game->m_nGameState, CControlledMaze::kEditing) << c.what;
    }

    // A release after the drag does not drop; a fixed piece goes into dragging at once, the press
    // point staying the free piece's (0, 0) before any press on one.
    layout.records.back() = {15, {300, 200}, 2, {100, 0}};
    ASSERT_TRUE(Make(layout));
    Down(set_i_fixture::OnScreen({300, 200}));
    EXPECT_EQ(play.game->m_nGameState, CControlledMaze::kDragging);
    Up(OnField({100, 0}));
    EXPECT_EQ(play.game->m_nGameState, CControlledMaze::kDragging);
    EXPECT_EQ(play.game->m_pDragSpt, &play.Sprite(5));
    Down(OnField({100, 0}));
    EXPECT_EQ(play.game->m_nGameState, CControlledMaze::kEditing);
    EXPECT_EQ(Node(3).direction, 2) << "the fixed piece's \"brush\"";
}

TEST_F(SteeredBallMazeTest, TheBallGoesStraightOnToTheLastNeighbourWithin49Point999Degrees) {
    struct Case {
        const char* what;
        std::string near;
        int target;  // 0: a dead end
    };
    // The ball comes from 1 (0, 0) into plain node 3 (100, 0); its neighbours lie at the angles below.
    const Case cases[] = {
        {"49.96 degrees", "5", 5},
        {"50.19 degrees is a dead end", "6", 0},
        {"the later of two candidates", "5,7", 7},
        {"the later candidate, not the later neighbour", "7,6", 7},
    };
    for (const Case& c : cases) {
        MazeLayout layout;
        layout.nodes = {"id=1|x=0|y=0|type=1|near_id=3", "id=3|x=100|y=0|near_id=" + c.near,
                        "id=5|x=200|y=119", "id=6|x=200|y=120", "id=7|x=200|y=0"};
        ASSERT_TRUE(Make(layout)) << c.what;
        Start();
        Frames(25);
        if (c.target != 0) {
            EXPECT_EQ(play.game->m_nGameState, CControlledMaze::kRunning) << c.what;
            ASSERT_NE(play.game->m_pTargetNode, nullptr) << c.what;
            EXPECT_EQ(play.game->m_pTargetNode->id, c.target) << c.what;
        } else {
            EXPECT_EQ(play.game->m_nGameState, CControlledMaze::kFailed) << c.what;
            EXPECT_EQ(CountSound(*play.harness, "maze_lose"), 1) << c.what;
            ASSERT_NE(WrongDialog(), nullptr);
            EXPECT_TRUE(WrongDialog()->IsVisible()) << c.what;
        }
    }
}

TEST_F(SteeredBallMazeTest, APlacedPieceSteersTheBallToTheFinishAndWithoutItTheRunFails) {
    ASSERT_TRUE(Make());
    Start();
    EXPECT_EQ(play.game->m_nGameState, CControlledMaze::kRunning);
    EXPECT_TRUE(play.Sprite(3).visible) << "the stop button shows while running";
    Frames(1);
    EXPECT_FALSE(play.Sprite(2).visible);
    EXPECT_EQ(CountSound(*play.harness, "maze_run"), 1);
    // 333 units a second of the engine's frame time (a frame of 16 or 17 ms): four frames after the
    // press that started the run (which moved nothing) the ball is four frames' way on.
    const float perFrame = 333.0f * FrameTime();
    EXPECT_GE(perFrame, 333.0f * 0.016f - 0.01f);
    EXPECT_LE(perFrame, 333.0f * 0.017f + 0.01f);
    Frames(2);
    EXPECT_NEAR(Ball().position.x, 300 + 4 * perFrame, 0.01f);
    Frames(60);
    ASSERT_EQ(play.game->m_nGameState, CControlledMaze::kFailed) << "straight on into the dead end";
    EXPECT_TRUE(Node(3).visited);
    EXPECT_FALSE(play.game->GetIsComplete());
    WrongDialog()->Close(0);
    Frames(2);
    EXPECT_EQ(play.game->m_nGameState, CControlledMaze::kEditing);
    EXPECT_EQ(Ball().position, (engVector{300, 200}));

    DropFreePiece(OnField({100, 0}));
    EXPECT_EQ(Node(3).direction, 3);
    Start();
    Frames(80);
    EXPECT_EQ(play.game->m_nGameState, CControlledMaze::kSolved);
    EXPECT_TRUE(play.game->GetIsComplete());
    EXPECT_EQ(CountSound(*play.harness, "maze_win"), 1);
    EXPECT_EQ(CountSound(*play.harness, "maze_pass"), 1) << "the piece the ball passed";
    // The indicator shows its visited look on junction 3.
    EXPECT_EQ(play.DrawsOf("maze_dot_on"), 1);
    EXPECT_EQ(play.DrawsOf("maze_dot_off"), 1) << "only the indicator in its own place";

    // The stop button puts the ball back.
    ASSERT_TRUE(Make());
    Start();
    Frames(5);
    Down(set_i_fixture::OnScreen({100, 300}));
    EXPECT_EQ(play.game->m_nGameState, CControlledMaze::kEditing);
    EXPECT_EQ(Ball().position, (engVector{300, 200}));
}

TEST_F(SteeredBallMazeTest, AHazardTheBallTouchesFailsTheRunAndWithoutTheDialogTheBallGoesHome) {
    MazeLayout layout;
    layout.records.push_back({20, {60, 0}});
    layout.wrongDialog = false;
    ASSERT_TRUE(Make(layout));
    Start();
    Frames(8);
    EXPECT_EQ(play.game->m_nGameState, CControlledMaze::kEditing);
    EXPECT_EQ(CountSound(*play.harness, "maze_lose"), 1);
    EXPECT_EQ(Ball().position, (engVector{300, 200}));
}

TEST_F(SteeredBallMazeTest, EveryHazardTouchedFailsTheRunAndTheFrameGoesOnAfterThem) {
    // Two hazards on one spot of the way: each fails the run, the lose sound twice, the dialog open.
    MazeLayout two;
    two.records.push_back({20, {60, 0}});
    two.records.push_back({20, {60, 0}});
    ASSERT_TRUE(Make(two));
    Start();
    Frames(8);
    EXPECT_EQ(play.game->m_nGameState, CControlledMaze::kFailed);
    EXPECT_EQ(CountSound(*play.harness, "maze_lose"), 2);
    EXPECT_TRUE(WrongDialog()->IsVisible());

    // Visit-all mode without a type-6 node and a hazard on the start: the run fails in its first
    // frame, and the frame going on finds every indicator junction passed: solved.
    MazeLayout visitAll;
    visitAll.visitAll = true;
    visitAll.nodes[1] = "id=3|x=100|y=0|type=3|near_id=2,4";
    visitAll.records.push_back({20, {0, 0}});
    ASSERT_TRUE(Make(visitAll));
    Start();
    EXPECT_EQ(CountSound(*play.harness, "maze_lose"), 1);
    EXPECT_EQ(play.game->m_nGameState, CControlledMaze::kSolved);
}

TEST_F(SteeredBallMazeTest, AResetKeepsTheHeldPieceHeld) {
    // The free piece held and dragged away, then the skip resets the board: the piece goes home and
    // is still held, drawn once more on top of the board.
    ASSERT_TRUE(Make());
    const engVector away = set_i_fixture::OnScreen({300, 300});
    Down(set_i_fixture::OnScreen({0, 200}));
    Move(away);
    ASSERT_EQ(play.game->m_nGameState, CControlledMaze::kDragging);
    EXPECT_FALSE(play.game->Skip());
    Move(away);
    EXPECT_EQ(FreePiece().position, (engVector{0, 200}));
    EXPECT_EQ(play.game->m_pDragSpt, &FreePiece());
    EXPECT_EQ(play.DrawsOf("maze_arrow_0"), 2);

    // Reset while dragging: the board is edited again with the piece still held, so a press on the
    // start button does not start the run, the held piece goes on following the pointer.
    ASSERT_TRUE(Make());
    Down(set_i_fixture::OnScreen({0, 200}));
    Move(away);
    ASSERT_EQ(play.game->m_nGameState, CControlledMaze::kDragging);
    play.game->Reset();
    EXPECT_EQ(play.game->m_nGameState, CControlledMaze::kEditing);
    Down(set_i_fixture::OnScreen({0, 300}));
    EXPECT_EQ(play.game->m_nGameState, CControlledMaze::kDragging);
    Move(away);
    EXPECT_EQ(FreePiece().position, away - kMazeOrigin);
}

TEST_F(SteeredBallMazeTest, TheDevelopersMaskViewDrawsAHazardsMaskInCheatModeOnly) {
    MazeLayout layout;
    layout.records.push_back({20, {300, 100}});
    ASSERT_TRUE(Make(layout));
    auto& gui = static_cast<HarnessGuiHost&>(GetGuiHost());
    struct Case {
        bool cheat, masks;
        int hazard, mask;
    };
    for (const Case& c : {Case{false, false, 1, 0}, Case{false, true, 1, 0}, Case{true, false, 1, 0}, Case{true, true, 0, 1}}) {
        gui.cheat = c.cheat;
        gui.hitMasks = c.masks;
        EXPECT_EQ(play.DrawsOf("maze_hazard"), c.hazard) << c.cheat << c.masks;
        EXPECT_EQ(play.DrawsOf("maze_hazard_mask"), c.mask) << c.cheat << c.masks;
    }
    gui.cheat = gui.hitMasks = false;
}

TEST_F(SteeredBallMazeTest, StrictAndVisitAllModesDecideTheFinish) {
    // Strict: the checkpoint 5 off the way is unvisited at the finish: the dialog opens silently and
    // its close rebuilds the board with the piece home.
    MazeLayout strict;
    strict.strict = true;
    strict.nodes.push_back("id=5|x=300|y=300|type=5");
    ASSERT_TRUE(Make(strict));
    DropFreePiece(OnField({100, 0}));
    Start();
    Frames(80);
    ASSERT_EQ(play.game->m_nGameState, CControlledMaze::kFailedStrict);
    EXPECT_EQ(CountSound(*play.harness, "maze_lose"), 0);
    EXPECT_TRUE(WrongDialog()->IsVisible());
    EXPECT_FALSE(play.game->GetIsComplete());
    WrongDialog()->Close(0);
    Frames(2);
    EXPECT_EQ(play.game->m_nGameState, CControlledMaze::kEditing);
    EXPECT_EQ(play.game->m_PiecePlaces.at(&FreePiece()), nullptr);
    EXPECT_EQ(FreePiece().position, (engVector{0, 200}));
    EXPECT_EQ(Node(3).direction, 0);

    // Visit-all without any type-6 node: solved in the first frame of the run.
    MazeLayout visitAll;
    visitAll.visitAll = true;
    visitAll.nodes[1] = "id=3|x=100|y=0|type=3|near_id=2,4";
    ASSERT_TRUE(Make(visitAll));
    Start();
    Frames(1);
    EXPECT_EQ(play.game->m_nGameState, CControlledMaze::kSolved);
}

TEST_F(SteeredBallMazeTest, TheFirstSkipGlidesTheFixedPieceAndRunsTheBallTheSecondCompletes) {
    MazeLayout layout;
    layout.step = 1;
    ASSERT_TRUE(Make(layout));
    EXPECT_FALSE(play.game->Skip());
    EXPECT_EQ(play.game->m_nGameState, CControlledMaze::kSkipping);
    // "step" 1 is 333 units a second along the diagonal of its glide: three frames' way after three.
    Frames(3);
    TSpriteStates& fixed = play.Sprite(5);
    EXPECT_NEAR(fixed.position.x, 3 * 333.0f * FrameTime() / 1.41421f, 0.05f);
    EXPECT_EQ(play.game->m_nGameState, CControlledMaze::kSkipping);
    Frames(40);
    EXPECT_EQ(play.game->m_PiecePlaces.at(&fixed), &Node(3));
    EXPECT_EQ(Node(3).direction, 3);
    Frames(80);
    EXPECT_TRUE(play.game->GetIsComplete()) << "the ball ran to the finish";

    ASSERT_TRUE(Make(layout));
    EXPECT_FALSE(play.game->Skip());
    EXPECT_TRUE(play.game->Skip());
    EXPECT_TRUE(play.game->GetIsComplete());
    // Without a "step" the glide ends at once (one log line).
    layout.step = 0;
    ASSERT_TRUE(Make(layout));
    EXPECT_FALSE(play.game->Skip());
    Frames(1);
    EXPECT_EQ(play.Sprite(5).position, (engVector{100, 0}));
    EXPECT_GE(play.harness->skip(), 0);
}

TEST_F(SteeredBallMazeTest, TheStateIsEachFreePiecesPositionThenItsGroupAndNode) {
    ASSERT_TRUE(Make());
    DropFreePiece(OnField({100, 0}));
    const engVector onPiece = OnField({100, 0}) + engVector{16, 16};
    Down(onPiece);
    Up(onPiece);
    ASSERT_EQ(Node(3).direction, 2) << "turned right";
    const std::optional<std::string> text = play.game->SaveState();
    ASSERT_TRUE(text);
    EXPECT_EQ(RawStateText(*text), set_i_test::VectorsText({{100, 0}, {2, 3}}));

    ASSERT_TRUE(Make());
    ASSERT_TRUE(play.game->LoadState(text->c_str()));
    EXPECT_EQ(play.game->m_PiecePlaces.at(&FreePiece()), &Node(3));
    EXPECT_EQ(Node(3).direction, 2);
    EXPECT_EQ(FreePiece().paint, 2);
    EXPECT_EQ(play.game->SaveState(), text);
    // A piece off every node goes home; an unknown node places nothing.
    ASSERT_TRUE(play.game->LoadState(set_i_test::VectorsText({{50, 50}, {3, -1}}).c_str()));
    EXPECT_EQ(FreePiece().position, (engVector{0, 200}));
    EXPECT_EQ(FreePiece().paint, 0);
    ASSERT_TRUE(play.game->LoadState(set_i_test::VectorsText({{50, 50}, {3, 42}}).c_str()));
    EXPECT_EQ(play.game->m_PiecePlaces.at(&FreePiece()), nullptr);
    EXPECT_FALSE(play.game->LoadState("<Serialize><eng"));
    EXPECT_FALSE(play.game->LoadState(nullptr));

    ASSERT_TRUE(play.game->LoadState(text->c_str()));
    play.game->Reset();
    EXPECT_EQ(FreePiece().position, (engVector{0, 200}));
    EXPECT_EQ(FreePiece().paint, 0);
    EXPECT_EQ(Node(3).direction, 0);
    EXPECT_EQ(play.game->m_nGameState, CControlledMaze::kEditing);
}

}  // namespace
