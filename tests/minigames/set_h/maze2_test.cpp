// The path maze (191) on the harness: a path walked from a terminal through a cell to a terminal of
// its group, the automatic start terminal, the other group's terminal never enterable, the path's
// completion by "drop_spt", the dead end with and without "mask_boiler", the traveller's glide and
// turn (also of no speed), the next group after a traveller's group, the reveal, the automatic play
// of the skip, the golden state text, the save during a turn, the restore of the traveller from the
// extra item, the reset and the drawing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/MediaServices.h"
#include "minigames/set_h/Maze2.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/StateTexts.h"
#include "tests/minigames/harness/fixtures/SetHPathFixtures.h"
#include "tests/minigames/set_h/SetHGameTest.h"
#include "tests/support/FakeMedia.h"

namespace {

constexpr int kMaze2Type = 191;
using Maze2Layout = maze2_fixture::Layout;

// The tests name nodes and links by sprite id and not by list place, so nodes can be added to a
// layout without renumbering the checks. In the default layout link 10 joins terminal 1 to cell 2,
// and link 11 joins cell 2 to terminal 3.
class Maze2Test : public SetHGameTest<CMaze_2, kMaze2Type> {
protected:
    CMaze_2* Make(const Maze2Layout& layout = {}) {
        lay = layout;
        return MakeGame(maze2_fixture::Fixture(layout));
    }
    // Looks in the game of the moment, so after a new Make or a restore it finds the new game's
    // sprite. A pointer kept from before does not follow.
    TSpriteStates* Node(int id) { return game->GetSpriteById(id); }
    // Clicks where the node started, then runs one more frame so that the result of the press can
    // be checked straight away. A failed assertion in here ends only this helper, and the test
    // calling it goes on.
    void ClickNode(int id) {
        const TSpriteStates* node = Node(id);
        ASSERT_TRUE(node);
        const engVector at = maze2_fixture::OnScreen(node->m_vStartPosition);
        PressFrame(*harness, at.x, at.y);
        harness->frames(1);
    }
    Maze2Layout lay;
};

// Each coordinate is written twice, as an attribute and as an element, with the number after them.
// The coordinates are passed as strings so that the comparison is with the exact text saved.
std::string Maze2Item(int number, const std::string& x, const std::string& y) {
    return "<intAndEngVector><coord x=\"" + x + "\" y=\"" + y + "\"><x>" + x + "</x><y>" + y + "</y></coord><int>" +
           std::to_string(number) + "</int></intAndEngVector>";
}

TEST_F(Maze2Test, ThreeClicksWalkThePathAndTheDelaySolves) {
    ASSERT_TRUE(Make());
    EXPECT_EQ(game->m_iState, CMaze_2::kChoosing);
    EXPECT_FALSE(Node(10)->visible) << "links start hidden (\"first_state\" 1)";
    ClickNode(2);
    EXPECT_EQ(game->m_iState, CMaze_2::kChoosing) << "a cell starts no path";
    ClickNode(1);
    ASSERT_EQ(game->m_iState, CMaze_2::kDrawing);
    EXPECT_EQ(game->m_pStartSpt, Node(1));
    EXPECT_EQ(Node(1)->brush, 1);
    EXPECT_EQ(Node(2)->m_nImage, CMaze_2::kImageReachable);
    EXPECT_EQ(Node(3)->m_nImage, CMaze_2::kImageNormal) << "terminal 3 is no neighbour of 1";
    // Terminal 3 belongs to the same group but has no link to terminal 1, where the path now
    // stands. It becomes enterable only from cell 2.
    ClickNode(3);
    EXPECT_EQ(Node(3)->paint, 0) << "a terminal of the group is entered only through a link";
    ClickNode(2);
    EXPECT_TRUE(Node(10)->visible);
    EXPECT_FALSE(Node(11)->visible);
    EXPECT_EQ(game->m_pSelectedSpt1, Node(2));
    // Going back to the start is tried while it is still a linked neighbour, so only its having
    // been visited can refuse the click.
    ClickNode(1);
    EXPECT_EQ(game->m_pSelectedSpt1, Node(2)) << "a visited node is never entered again";
    ClickNode(3);
    EXPECT_TRUE(Node(11)->visible);
    EXPECT_EQ(game->m_iState, CMaze_2::kSolved);
    EXPECT_EQ(game->m_pSelectedSpt1, nullptr);
    EXPECT_EQ(Node(1)->brush, 0);
    EXPECT_GE(CountSound(*harness, "mz2_win"), 1);
    EXPECT_FALSE(game->completeFlag) << "the flag waits for \"max_time_limit\"";
    harness->frames(6);
    EXPECT_FALSE(game->completeFlag) << "0.1 s of the 0.2";
    // Together with the 6 frames before, this makes 16 frames or about 0.27 s, past the delay of
    // 0.2 s.
    harness->frames(10);
    EXPECT_TRUE(Completed());
}

TEST_F(Maze2Test, TheAutomaticStartTerminalStartsWithoutAClickAndOnlyOnce) {
    Maze2Layout layout;
    layout.nodes[0].mutex = 130;
    ASSERT_TRUE(Make(layout));
    EXPECT_EQ(game->m_iState, CMaze_2::kDrawing) << "taken at the first update after the gate";
    EXPECT_EQ(game->m_pSelectedSpt1, Node(1));
    ClickNode(2);
    ClickNode(3);
    EXPECT_EQ(game->m_iState, CMaze_2::kSolved) << "both terminals of mutex 100 (only 3) visited";
    // The state is put back by hand while node 1 stays visited. This separates the two conditions:
    // the state would allow a start, and only the visit prevents it.
    game->m_iState = CMaze_2::kChoosing;
    harness->frames(2);
    EXPECT_EQ(game->m_iState, CMaze_2::kChoosing) << "a visited automatic start starts nothing";
}

TEST_F(Maze2Test, ATerminalOfAnotherGroupIsNeverEnterable) {
    Maze2Layout layout;
    // Terminal 4 is of group 2 but is linked to cell 2, so it is a true neighbour of the path. Its
    // group is then the only thing that can keep the path of group 1 out.
    layout.nodes.push_back({4, 100, 2, {60, 80}});
    layout.links.push_back({12, 2, 4, {64, 40}});
    ASSERT_TRUE(Make(layout));
    ClickNode(1);
    ClickNode(2);
    EXPECT_EQ(Node(4)->m_nImage, CMaze_2::kImageNormal) << "not lit as reachable";
    ClickNode(4);
    EXPECT_EQ(Node(4)->paint, 0);
    EXPECT_FALSE(Node(12)->visible);
    EXPECT_EQ(game->m_pSelectedSpt1, Node(2));
    ClickNode(3);
    EXPECT_EQ(game->m_iState, CMaze_2::kChoosing) << "terminal 4 is still unvisited";
    ClickNode(4);
    EXPECT_EQ(game->m_iState, CMaze_2::kDrawing) << "its own path may start there";
}

TEST_F(Maze2Test, APathIsCompleteWhenEveryDropIdIsVisitedAnEmptyListIncluded) {
    struct Case {
        const char* what;
        std::string drop;
        bool complete;
    };
    // The list is the one of terminal 3, where the path ends, with its ids separated by "|". An id
    // that matches no sprite counts as unvisited, and one unvisited id is enough to leave the path
    // incomplete, as in "1|5", where 1 has been visited.
    for (const Case& c : std::vector<Case>{{"an empty list", "", true},
                                           {"the cell visited", "2", true},
                                           {"an id of no sprite", "77", false},
                                           {"a node off the path", "1|5", false}}) {
        SCOPED_TRACE(c.what);
        Maze2Layout layout;
        layout.groups = true;
        layout.nodes[2].drop = c.drop;
        // Node 5 has no link at all, so no path can visit it. As it is a cell and not a terminal,
        // it does not hold up the solve.
        layout.nodes.push_back({5, 200, 0, {200, 80}});
        ASSERT_TRUE(Make(layout));
        ClickNode(1);
        ClickNode(2);
        ClickNode(3);
        EXPECT_EQ(Node(3)->active_factor, c.complete);
        EXPECT_EQ(Node(3)->particleFxEmitter >= 0, c.complete) << "the completion emitter";
        EXPECT_EQ(game->m_iState, CMaze_2::kSolved) << "every terminal is visited either way";
    }
}

TEST_F(Maze2Test, GroupColoursPickTheLinkAndCellImagesByGroup) {
    Maze2Layout layout;
    layout.groups = true;
    layout.showPath = true;
    layout.links[0].sequence = 1;
    // Both terminals move to group 2 because in group 1 the link's formula would give (1 - 1) x 1
    // + 1 = 1, which would not show that the group has any effect.
    layout.nodes[0].group = 2;
    layout.nodes[2].group = 2;
    ASSERT_TRUE(Make(layout));
    ClickNode(1);
    ClickNode(2);
    EXPECT_EQ(Node(10)->need_angle, 2) << "(group 2 - 1) x sequence 1 + 1";
    EXPECT_EQ(Node(2)->need_angle, 4) << "the current cell: group + 2";
    EXPECT_EQ(Node(2)->m_nImage, CMaze_2::kImageCurrent);
    EXPECT_EQ(Node(1)->m_nImage, CMaze_2::kImageLeft) << "\"type_no_demo\": the node left behind";
}

TEST_F(Maze2Test, ADeadEndStaysWithoutMaskBoilerAndResetsWithIt) {
    Maze2Layout layout;
    // Cell 6 is linked to terminal 1 alone. Once the path has come from there, its only neighbour
    // is already visited and nothing is left to enter.
    layout.nodes.push_back({6, 200, 0, {60, 80}});
    layout.links.push_back({12, 1, 6, {20, 50}});
    ASSERT_TRUE(Make(layout));
    ClickNode(1);
    ClickNode(6);
    EXPECT_EQ(game->m_iState, CMaze_2::kDrawing);
    EXPECT_TRUE(game->m_Reachable.empty()) << "nothing enterable from the dead end";
    EXPECT_EQ(CountSound(*harness, "mz2_lose"), 0);

    // The same two clicks are repeated on a new game, so the setting alone accounts for the loss
    // and the reset.
    layout.maskBoiler = "on";
    ASSERT_TRUE(Make(layout));
    ClickNode(1);
    ClickNode(6);
    EXPECT_EQ(CountSound(*harness, "mz2_lose"), 1);
    EXPECT_EQ(game->m_iState, CMaze_2::kChoosing) << "the loss resets the game";
    EXPECT_EQ(Node(1)->paint, 0);
    EXPECT_FALSE(Node(12)->visible);
}

TEST_F(Maze2Test, TheTravellerGlidesToEachNodeTurnsOnceAndTheLastTurnSolves) {
    Maze2Layout layout;
    layout.traveller = true;
    // With this setting a dead end loses the game, yet the end of a path has nowhere to go on to
    // either. Reaching kSolved below shows that a finished path is not taken for a dead end.
    layout.maskBoiler = "on";
    ASSERT_TRUE(Make(layout));
    TSpriteStates* walker = Node(50);
    ClickNode(1);
    ClickNode(2);
    ASSERT_EQ(game->m_iState, CMaze_2::kTravelling);
    // Taken after the click's own frames, when the traveller may already have moved. The distance
    // is therefore measured between two moments of the glide and not from the start node.
    const engVector from = walker->position;
    harness->frames(3);
    EXPECT_GT(walker->position.x, from.x);
    EXPECT_LT(walker->position.y, from.y) << "on its way toward cell 2";
    // Its "speed" 2: MoveTowards' 666 units a second, 33.3 in three frames of 1/60 s.
    EXPECT_NEAR((walker->position - from).Length(), 3 * 2 * 333.0f / 60, 0.05f);
    EXPECT_NE(walker->position, Node(2)->position);
    // Gliding and turning share one state, so this waits for both. The angle can be checked for 0
    // only after the turn has ended.
    ASSERT_TRUE(RunWhileState(CMaze_2::kTravelling));
    EXPECT_EQ(walker->position, Node(2)->position);
    EXPECT_EQ(walker->m_fAngle, 0.0f) << "a whole turn ends at 0";
    EXPECT_GE(CountSound(*harness, "mz2_loop"), 1) << "the loop while it turns";
    EXPECT_EQ(game->m_iState, CMaze_2::kDrawing);
    ClickNode(3);
    EXPECT_EQ(game->m_iState, CMaze_2::kTravelling) << "the path's end still travels";
    ASSERT_TRUE(RunWhileState(CMaze_2::kTravelling));
    EXPECT_EQ(game->m_iState, CMaze_2::kSolved);
}

// A group ended with a traveller leaves nothing to enter from its end: the game waits for the next
// group's start terminal (the way on from a finished path; staying on its end would lock the game).
TEST_F(Maze2Test, AfterTheTravellersLastTurnOfAGroupTheNextGroupStartsFromItsTerminal) {
    Maze2Layout layout;
    layout.traveller = true;
    layout.maskBoiler = "on";
    // Group 2 repeats the shape of group 1, terminal, cell, terminal, with no link between the two
    // groups. The traveller can get there only by a new start.
    layout.nodes.push_back({4, 100, 2, {0, 100}});
    layout.nodes.push_back({5, 200, 0, {60, 100}});
    layout.nodes.push_back({6, 100, 2, {120, 100}});
    layout.links.push_back({12, 4, 5, {34, 112}});
    layout.links.push_back({13, 5, 6, {94, 112}});
    ASSERT_TRUE(Make(layout));
    for (const int id : {1, 2, 3}) {
        ClickNode(id);
        // The start terminal is just chosen and needs no travelling. Each later node is given the
        // time to be reached before the next click.
        if (id != 1) ASSERT_TRUE(RunWhileState(CMaze_2::kTravelling)) << id;
    }
    EXPECT_EQ(game->m_iState, CMaze_2::kChoosing) << "group 1 is done";
    EXPECT_EQ(game->m_pSelectedSpt1, nullptr);
    for (const int id : {4, 5, 6}) {
        ClickNode(id);
        if (id != 4) ASSERT_TRUE(RunWhileState(CMaze_2::kTravelling)) << id;
        EXPECT_EQ(Node(id)->paint, 1) << id;
    }
    // The solve needs every terminal visited, those of group 1 included. Reaching it shows that
    // ending the first group did not reset the game.
    EXPECT_EQ(game->m_iState, CMaze_2::kSolved);
}

// The loop of a turn plays on through a reset in mid-turn; the end of the next turn stops it.
TEST_F(Maze2Test, AResetInMidTurnLeavesTheLoopToTheEndOfTheNextTurn) {
    Maze2Layout layout;
    layout.traveller = true;
    layout.maskBoiler = "on";
    ASSERT_TRUE(Make(layout));
    // The fake service tells how many sounds of a name are playing now, while CountSound tells how
    // often one was started. The test needs both to tell a loop carried over from one started
    // anew.
    auto& sounds = dynamic_cast<FakeSoundService&>(*GetMediaServices().sound);
    ClickNode(1);
    ClickNode(2);
    // The glide comes before the turn, so the frames run until the loop's sound exists. The cap of
    // 100 keeps a traveller that never turns from hanging the test, and the assertions after it
    // then fail.
    for (int i = 0; i < 100 && !game->m_MoveSound; ++i) harness->frames(1);
    ASSERT_EQ(game->m_iState, CMaze_2::kTravelling);
    ASSERT_EQ(sounds.Playing("mz2_loop"), 1) << "the traveller turns";
    harness->reset();
    EXPECT_EQ(game->m_iState, CMaze_2::kChoosing);
    EXPECT_EQ(sounds.Playing("mz2_loop"), 1) << "the loop goes on";
    ClickNode(1);
    ClickNode(2);
    ASSERT_TRUE(RunWhileState(CMaze_2::kTravelling));
    EXPECT_EQ(sounds.Playing("mz2_loop"), 0) << "stopped at the end of the next turn";
    EXPECT_EQ(CountSound(*harness, "mz2_loop"), 1) << "the next turn started no second loop";
}

TEST_F(Maze2Test, ATravellerOfNoSpeedOrNoTurnEndsItsStepAtOnce) {
    for (const bool noSpeed : {true, false}) {
        SCOPED_TRACE(noSpeed ? "speed 0" : "velocity_angle 0");
        Maze2Layout layout;
        layout.traveller = true;
        layout.maskBoiler = "on";
        (noSpeed ? layout.travellerSpeed : layout.travellerTurn) = 0.0f;
        ASSERT_TRUE(Make(layout));
        ClickNode(1);
        ClickNode(2);
        // Without speed the arrival has to be immediate, so 20 frames must do for the step.
        // Without a turn the traveller still glides, hence the wider cap of 200.
        ASSERT_TRUE(RunWhileState(CMaze_2::kTravelling, noSpeed ? 20 : 200));
        EXPECT_EQ(game->m_iState, CMaze_2::kDrawing);
        EXPECT_EQ(Node(50)->position, Node(2)->position);
    }
}

TEST_F(Maze2Test, ACompletedPathRevealsItsSpritesOneATenthOfASecondApart) {
    Maze2Layout layout;
    layout.nodes[2].reveal = "7|8";
    // Sprites 7 and 8 start hidden and have no links, so only the reveal can make them visible.
    layout.nodes.push_back({7, 5, 0, {0, 120}, "", "", 1});
    layout.nodes.push_back({8, 5, 0, {40, 120}, "", "", 1});
    ASSERT_TRUE(Make(layout));
    EXPECT_FALSE(Node(7)->visible);
    ClickNode(1);
    ClickNode(2);
    ClickNode(3);
    // All terminals are visited by now, but the solved state has to wait until the reveal is over.
    ASSERT_EQ(game->m_iState, CMaze_2::kRevealing);
    ASSERT_TRUE(RunWhileState(CMaze_2::kRevealing));
    EXPECT_TRUE(Node(7)->visible);
    EXPECT_TRUE(Node(8)->visible);
    EXPECT_EQ(game->m_iState, CMaze_2::kSolved);
}

TEST_F(Maze2Test, TheSkipPlaysOnePointAnUpdateAndEndsInTen) {
    Maze2Layout layout;
    layout.showSkip = true;
    // The points are screen places, here those of terminal 1, cell 2 and terminal 3 in walking
    // order. The automatic play uses them up one by one as if they were clicked.
    for (const int i : {0, 1, 2}) layout.points.push_back(maze2_fixture::OnScreen(layout.nodes[static_cast<size_t>(i)].at));
    ASSERT_TRUE(Make(layout));
    // A path is begun by hand first, so that the skip has something to clear. If node 1 stayed
    // visited, the first point could not start the path again.
    ClickNode(1);
    EXPECT_FALSE(game->Skip()) << "the automatic play runs";
    EXPECT_EQ(Node(1)->paint, 0) << "after a reset";
    harness->frames(1);
    EXPECT_EQ(game->m_iAutoPoint, 1);
    EXPECT_EQ(Node(1)->paint, 1);
    harness->frames(1);
    EXPECT_EQ(Node(2)->paint, 1);
    harness->frames(1);
    EXPECT_EQ(game->m_iState, CMaze_2::kSolved);

    // One point starts the path and never finishes it, which shows that the end of the list closes
    // the game and not the walk itself. Two frames are given: one for the point and one beyond it.
    layout.points.resize(1);
    ASSERT_TRUE(Make(layout));
    harness->frames(1);
    EXPECT_FALSE(game->Skip());
    harness->frames(2);
    EXPECT_EQ(game->m_iState, CMaze_2::kSolved) << "the points used up end in 10, solved or not";
    EXPECT_EQ(Node(3)->paint, 0);
    ASSERT_TRUE(Make(layout));
    EXPECT_GE(harness->skip(), 0) << "within the cap";
    // Without the automatic play there is nothing to wait for, and Skip answers true at once
    // instead of false.
    layout.showSkip = false;
    ASSERT_TRUE(Make(layout));
    EXPECT_TRUE(game->Skip());
}

TEST_F(Maze2Test, TheStateTextHoldsBrushPaintAndTheCurrentNodePerSprite) {
    maze2_fixture::Layout layout;
    // Terminal 1, cell 2 and the link between them are left, so the text stays short and the path
    // cannot finish after two clicks.
    layout.nodes.resize(2);
    layout.links.resize(1);
    ASSERT_TRUE(Make(layout));
    ClickNode(1);
    ClickNode(2);
    const MiniGameTexts saved = harness->save();
    // The link comes first with 1 for being shown. Terminal 1 follows with its brush 1 and x = 1
    // for visited, then the cell with brush 0, x = 1 for visited and y = 1 for being the current
    // node.
    EXPECT_EQ(RawStateText(saved.texts[0]), "<Serialize size=\"3\">" + Maze2Item(1, "0", "0") +
                                                  Maze2Item(1, "1", "0") + Maze2Item(0, "1", "1") + "</Serialize>")
        << "the link shown, the start terminal's brush, the cell current";
    game = dynamic_cast<CMaze_2*>(harness->restore(saved));
    ASSERT_TRUE(game);
    EXPECT_EQ(game->m_iState, CMaze_2::kDrawing);
    EXPECT_EQ(game->m_pSelectedSpt1, Node(2));
    EXPECT_EQ(game->m_pStartSpt, Node(1));
    EXPECT_TRUE(Node(10)->visible);
    // An update is let through before the second save, to show that running the restored game does
    // not alter its state.
    harness->frame();
    EXPECT_EQ(harness->save(), saved);
    EXPECT_FALSE(game->LoadState("<Serialize><broken"));
    EXPECT_FALSE(game->LoadState(nullptr));
    // The count is taken after the broken and the null text, so whatever those two logged does not
    // enter the comparison.
    const size_t logged = harness->log().size();
    EXPECT_FALSE(game->LoadState(""));
    EXPECT_EQ(harness->log().size(), logged) << "an empty text is no state, and no fault";
    harness->reset();
    EXPECT_EQ(game->m_iState, CMaze_2::kChoosing);
    EXPECT_EQ(Node(2)->paint, 0);
    EXPECT_FALSE(Node(10)->visible);
}

TEST_F(Maze2Test, ASaveDuringATurnStoresTheFinishedTurnAndTheExtraItemPlacesTheTraveller) {
    Maze2Layout layout;
    layout.traveller = true;
    layout.maskBoiler = "on";
    ASSERT_TRUE(Make(layout));
    ClickNode(1);
    ClickNode(2);
    ASSERT_EQ(game->m_iState, CMaze_2::kTravelling);
    // Saving acts on the running game: it finishes the glide and the turn first, so the text never
    // holds a traveller between two nodes.
    const MiniGameTexts saved = harness->save();
    EXPECT_EQ(game->m_iState, CMaze_2::kDrawing) << "the turn played to its end";
    EXPECT_EQ(Node(50)->position, Node(2)->position);
    const std::string raw = RawStateText(saved.texts[0]);
    EXPECT_NE(raw.find("<Serialize size=\"7\">"), std::string::npos) << "six sprites and the traveller's item";
    // The extra item comes last and holds the traveller's place in the game's own coordinates:
    // (60, 0) is cell 2, which the screen shows at (360, 200).
    EXPECT_NE(raw.find(Maze2Item(0, "60", "0") + "</Serialize>"), std::string::npos) << raw;

    ASSERT_TRUE(Make(layout));
    std::string text = "<Serialize size=\"7\">";
    // The traveller's item is recognised by coming after one item for each sprite, so all six have
    // to be there even though they are blank.
    for (int i = 0; i < 6; ++i) text += Maze2Item(0, "0", "0");
    text += Maze2Item(0, "30", "40") + "</Serialize>";
    ASSERT_TRUE(game->LoadState(text.c_str()));
    EXPECT_EQ(Node(50)->position, (engVector{30, 40}));
}

TEST_F(Maze2Test, VisibleSpritesAreDrawnAtTheirPlacesHiddenLinksNot) {
    ASSERT_TRUE(Make());
    harness->frame();
    // This refers to the draws of the last frame run, so it is used before the clicks. After them
    // the draws are asked for again.
    const auto& draws = harness->lastFrameDraws();
    EXPECT_TRUE(DrawnQuadAt(draws, 300, 200, 332, 232)) << "terminal 1";
    EXPECT_TRUE(DrawnQuadAt(draws, 360, 200, 392, 232)) << "the cell";
    // Links are smaller than nodes, 24 by 8 against 32 by 32, and this one lies in the gap between
    // x = 332 and x = 360. No node's quad can be mistaken for it.
    EXPECT_FALSE(DrawnQuadAt(draws, 334, 212, 358, 220)) << "a hidden link";
    ClickNode(1);
    ClickNode(2);
    EXPECT_TRUE(DrawnQuadAt(harness->lastFrameDraws(), 334, 212, 358, 220)) << "the link used";
}

}  // namespace
