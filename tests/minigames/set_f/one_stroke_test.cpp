// The figure drawn in one stroke (269) on the harness: strokes along segments not yet drawn, a
// doubled link taking two strokes, restarts on a wrong click or a dead end, levels, the visiting
// mode's crossings and end, the auto-play of Skip with an id that names nothing, the drawn look,
// the empty state text and the reset.
#include <string>
#include <vector>

#include "data/Vocabulary.h"
#include "minigames/set_f/OneTouchDraw.h"
#include "tests/minigames/set_f/SetFTestSupport.h"

namespace {

// Builds small figures of nodes and segments, plays them by clicking field points, and compares
// the current node, phase, level and sprite images with what the stroke should have led to. Make
// comes before the first stroke of a test, since the helpers read the running game through the
// game pointer. Sprites are addressed by list place while links and segments name node ids, so in
// the fixture place 0 is node 1 and place 3 is segment 11. Two builders copy fixture sprites to
// extend or replace the figure before Make takes the description.
constexpr int kOneStrokeType = 269;
namespace f = set_f_fixture;
using OneStrokeGame = COneTouchDraw;
// The list places of the fixture: nodes 1 to 3, then segments 11 and 12.
constexpr size_t kOneStrokeNode2 = 1, kOneStrokeNode3 = 2, kOneStrokeFirstSegment = 3, kOneStrokeSecondSegment = 4;
const engVector kOneStrokeAt1{0, 0}, kOneStrokeAt2{100, 0}, kOneStrokeAt3{100, 100};

class OneStrokeTest : public SetFTest<OneStrokeGame> {
protected:
    // A click and the two frames the game takes to judge it (the target, then the drawing).
    void Stroke(const engVector& field) {
        Click(field);
        harness->frames(2);
    }
    // Nodes use the visited image too, the start node from the first moment, so the mutex test
    // keeps them out of the count.
    int DrawnSegments() {
        int drawn = 0;
        for (const TSpriteStates& sprite : game->words.Sprites_Desc_States)
            if (sprite.mutex == OneStrokeGame::kSegmentMutex && sprite.m_nImage == OneStrokeGame::kImageVisited) ++drawn;
        return drawn;
    }
    // This reads a state, not an event: a game in which nothing was drawn yet passes as well.
    // Strokes made before it, or the lose sound, are what show that a restart took place.
    bool Restarted() {
        return game->m_nLevel == 0 && DrawnSegments() == 0 && game->m_pCurrentNode == &Sprite(0) &&
               game->m_nPhase == OneStrokeGame::kPhasePlay;
    }
};

// Node `id` at the field point with its links.
TSpriteStates OneStrokeNode(const TWordsDesc& base, int id, const engVector& at, const char* links) {
    // The copy brings along the looks of the first sprite, which is the start node in the fixture.
    // Both marks are therefore cleared, and a test that replaces node 1 has to set first_state
    // again.
    TSpriteStates node = base.Sprites_Desc_States[0];
    node.id = id;
    node.position = at;
    node.neighbors = links;
    node.first_state = node.need_state = 0;
    return node;
}

// What is not set here comes from list place 3 of the base. The two joined node ids travel as the
// x and y of need_position2, and their order does not matter: a segment stored as 2, 1 is also
// drawn by a stroke from 1 to 2.
TSpriteStates OneStrokeSegment(const TWordsDesc& base, int id, const engVector& at, int a, int b) {
    TSpriteStates segment = base.Sprites_Desc_States[kOneStrokeFirstSegment];
    segment.id = id;
    segment.position = at;
    segment.need_position2 = {static_cast<float>(a), static_cast<float>(b)};
    return segment;
}

TEST_F(OneStrokeTest, TheStrokeAlongTheSegmentsDrawsEachAndWinsAfterThePause) {
    ASSERT_TRUE(Make(kOneStrokeType, f::OneStrokeDescription()));
    EXPECT_EQ(game->m_pCurrentNode, &Sprite(0));
    EXPECT_EQ(Sprite(0).m_nImage, OneStrokeGame::kImageVisited) << "the start node shows visited";
    Stroke(kOneStrokeAt2);
    EXPECT_EQ(Sprite(kOneStrokeFirstSegment).m_nImage, OneStrokeGame::kImageVisited);
    EXPECT_NE(Sprite(kOneStrokeSecondSegment).m_nImage, OneStrokeGame::kImageVisited);
    EXPECT_EQ(game->m_pCurrentNode, &Sprite(kOneStrokeNode2));
    EXPECT_GE(CountSound(*harness, "f_draw"), 1);
    // The segment's drawn look (image 4) at its place.
    harness->frame();
    EXPECT_TRUE(DrawnAt(Sprite(kOneStrokeFirstSegment), 0, {50, 0}));
    // The check above asks for image 0, so this one is needed to show that entry 0 now holds the
    // visited look of entry 4 and not the normal one.
    EXPECT_EQ(Sprite(kOneStrokeFirstSegment).m_vImages[TSpriteStates::kStatesList][0],
              Sprite(kOneStrokeFirstSegment).m_vImages[TSpriteStates::kStatesList][4]);
    Stroke(kOneStrokeAt3);
    ASSERT_EQ(game->m_nPhase, OneStrokeGame::kPhaseSolved);
    EXPECT_FALSE(game->completeFlag) << "the completion waits \"pause_time\"";
    harness->frames(3);
    EXPECT_FALSE(game->completeFlag) << "0.05 s of 0.1";
    // Nine frames since the solving stroke make 0.15 s, past the 0.1 s pause.
    harness->frames(6);
    EXPECT_TRUE(Completed());
}

TEST_F(OneStrokeTest, AClickThatNoUndrawnSegmentJustifiesRestartsAndNeverWins) {
    ASSERT_TRUE(Make(kOneStrokeType, f::OneStrokeDescription()));
    Stroke(kOneStrokeAt3);  // not joined to node 1
    EXPECT_TRUE(Restarted());
    EXPECT_GE(CountSound(*harness, "f_lose"), 1);
    Stroke(kOneStrokeAt2);
    // Segment 11 was drawn by the stroke before, so nothing undrawn joins 2 to 1 and the click
    // counts as wrong although the nodes are linked.
    Stroke(kOneStrokeAt1);  // back along the drawn segment
    EXPECT_TRUE(Restarted());
    // 20 frames are a third of a second, longer than the pause before a completion, so a win
    // wrongly started would show by now.
    harness->frames(20);
    EXPECT_FALSE(Completed());
}

TEST_F(OneStrokeTest, AClickOnTheCurrentNodeDoesNothing) {
    ASSERT_TRUE(Make(kOneStrokeType, f::OneStrokeDescription()));
    Stroke(kOneStrokeAt2);
    // Node 2 is current by now. Judged as a stroke, this click would find no segment and restart,
    // leaving 0 drawn segments where 1 is expected.
    Stroke(kOneStrokeAt2);
    EXPECT_EQ(game->m_pCurrentNode, &Sprite(kOneStrokeNode2));
    EXPECT_EQ(game->m_nPhase, OneStrokeGame::kPhasePlay);
    EXPECT_EQ(DrawnSegments(), 1);
}

TEST_F(OneStrokeTest, ADoubledLinkTakesTwoStrokes) {
    TWordsDesc d = f::OneStrokeDescription();
    // The doubled link is written twice over: each node lists the other's id two times, and two
    // segments join the pair. The whole list is built from the fixture's sprites before the
    // assignment replaces them.
    d.Sprites_Desc_States = {OneStrokeNode(d, 1, kOneStrokeAt1, "2|2"), OneStrokeNode(d, 2, kOneStrokeAt2, "1|1"),
                             OneStrokeSegment(d, 11, {50, 0}, 1, 2), OneStrokeSegment(d, 12, {50, 50}, 2, 1)};
    d.Sprites_Desc_States[0].first_state = 1;
    ASSERT_TRUE(Make(kOneStrokeType, d));
    Stroke(kOneStrokeAt2);
    EXPECT_EQ(game->m_nPhase, OneStrokeGame::kPhasePlay) << "one link of the two is left";
    // The way back is allowed here because the second segment of the pair is still undrawn. It
    // closes the figure on its start node.
    Stroke(kOneStrokeAt1);
    EXPECT_EQ(game->m_nPhase, OneStrokeGame::kPhaseSolved);
    EXPECT_EQ(game->m_pCurrentNode, &Sprite(0));
}

TEST_F(OneStrokeTest, LevelsRunFromZeroToMaxCount) {
    // Level 1 is nodes 4 and 5 joined by segment 13, node 4 its start.
    struct Case {
        int maxCount;
        // max_count is the number of the last level, so 0 ends after level 0 and 1 plays one more.
        // With -1 level 0 is already beyond the limit and still solves, which a plain test for
        // equality would miss.
        bool solvedAfterLevel0;
    } const cases[] = {{0, true}, {1, false}, {-1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.maxCount);
        TWordsDesc d = f::OneStrokeDescription();
        d.max_count = c.maxCount;
        TSpriteStates four = OneStrokeNode(d, 4, {0, 200}, "5"), five = OneStrokeNode(d, 5, {100, 200}, "4");
        TSpriteStates segment = OneStrokeSegment(d, 13, {50, 200}, 4, 5);
        // sequence holds the level a sprite belongs to, for nodes and segments alike.
        four.sequence = five.sequence = segment.sequence = 1;
        four.first_state = 1;
        // Adding at the end keeps the fixture's places valid; node 4 lands at place 5, after the
        // five fixture sprites.
        d.Sprites_Desc_States.insert(d.Sprites_Desc_States.end(), {four, five, segment});
        ASSERT_TRUE(Make(kOneStrokeType, d));
        Stroke(kOneStrokeAt2);
        Stroke(kOneStrokeAt3);
        EXPECT_EQ(game->m_nPhase == OneStrokeGame::kPhaseSolved, c.solvedAfterLevel0);
        if (c.solvedAfterLevel0) continue;
        EXPECT_EQ(game->m_nLevel, 1);
        EXPECT_EQ(game->m_pCurrentNode, &Sprite(5)) << "the next level's start";
        Stroke(kOneStrokeAt3);  // a node of level 0 no longer reacts
        EXPECT_EQ(game->m_nLevel, 1);
        Stroke({100, 200});
        EXPECT_EQ(game->m_nPhase, OneStrokeGame::kPhaseSolved);
    }
}

TEST_F(OneStrokeTest, ADeadEndRestartsOnlyOnANodeThatIsNoAllowedEnd) {
    // Node 2 links to nodes 1, 3 and 4: the stroke 1, 2, 3 stands at a dead end with 2-4 undrawn.
    struct Case {
        int needState;
        bool restarts;
    } const cases[] = {{1, false}, {0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.needState);
        TWordsDesc d = f::OneStrokeDescription();
        d.Sprites_Desc_States[kOneStrokeNode2].neighbors = "1|3|4";
        // need_state 1 marks a node on which the stroke may end. With it the dead end is left
        // standing, with 0 the game restarts at once.
        d.Sprites_Desc_States[kOneStrokeNode3].need_state = c.needState;
        d.Sprites_Desc_States.push_back(OneStrokeNode(d, 4, {200, 0}, "2"));
        d.Sprites_Desc_States.push_back(OneStrokeSegment(d, 13, {150, 0}, 2, 4));
        ASSERT_TRUE(Make(kOneStrokeType, d));
        Stroke(kOneStrokeAt2);
        Stroke(kOneStrokeAt3);
        EXPECT_EQ(Restarted(), c.restarts);
        if (c.restarts) continue;
        EXPECT_EQ(game->m_pCurrentNode, &Sprite(kOneStrokeNode3));
        // Node 4 is linked to node 2 alone, so from node 3 this click has no segment to follow.
        Stroke({200, 0});  // a later wrong click restarts
        EXPECT_TRUE(Restarted());
    }
}

TEST_F(OneStrokeTest, ThePointedModeLetsOnlyReachableNodesReact) {
    TWordsDesc d = f::OneStrokeDescription();
    // With this switch an unreachable node is not a target at all. The same click on node 3
    // restarts the game when the fixture is left as it is.
    d.back_translate_4 = "on";
    ASSERT_TRUE(Make(kOneStrokeType, d));
    Stroke(kOneStrokeAt3);
    EXPECT_EQ(DrawnSegments(), 0);
    EXPECT_EQ(game->m_nPhase, OneStrokeGame::kPhasePlay) << "no restart: the click counts as none";
    harness->move(f::OnScreen(kOneStrokeAt3).x, f::OnScreen(kOneStrokeAt3).y);
    harness->frame();
    EXPECT_EQ(Sprite(kOneStrokeNode3).m_nImage, OneStrokeGame::kImageNormal) << "no hover look";
    harness->move(f::OnScreen(kOneStrokeAt2).x, f::OnScreen(kOneStrokeAt2).y);
    harness->frame();
    EXPECT_EQ(Sprite(kOneStrokeNode2).m_nImage, OneStrokeGame::kImageHover);
    Stroke(kOneStrokeAt2);
    EXPECT_EQ(DrawnSegments(), 1);
}

// The visiting mode on a square: nodes 1 (0, 0), 2 (100, 0), 3 (0, 100), 4 (100, 100); sides 1-2,
// 2-4, 3-4 and the diagonals 1-4 and 2-3, whose masks meet in the middle; node 3 the allowed end.
TWordsDesc OneStrokeSquare() {
    TWordsDesc d = f::OneStrokeDescription();
    // This flag selects the visiting mode, where the nodes have to be visited and segments may
    // stay undrawn: the winning round of the square leaves both diagonals out.
    d.type_no_demo = true;
    d.Sprites_Desc_States = {OneStrokeNode(d, 1, {0, 0}, "2|4"), OneStrokeNode(d, 2, {100, 0}, "1|4|3"),
                             OneStrokeNode(d, 3, {0, 100}, "2|4"), OneStrokeNode(d, 4, {100, 100}, "1|2|3"),
                             OneStrokeSegment(d, 11, {50, 0}, 1, 2), OneStrokeSegment(d, 12, {100, 50}, 2, 4),
                             OneStrokeSegment(d, 13, {50, 100}, 3, 4), OneStrokeSegment(d, 14, {45, 45}, 1, 4),
                             OneStrokeSegment(d, 15, {55, 55}, 2, 3)};
    // The node builder cleared both marks, so the start (node 1) and the allowed end (node 3) are
    // set here by list place.
    d.Sprites_Desc_States[0].first_state = 1;
    d.Sprites_Desc_States[2].need_state = 1;
    return d;
}

// The second case visits every node and ends on node 3, but its last stroke 2-3 crosses 1-4. The
// third, 1-2, 2-3, 3-4, crosses nothing and fails only because node 4 is no allowed end.
TEST_F(OneStrokeTest, TheVisitingModeWinsOnEveryNodeWithoutCrossingsEndingOnAnAllowedNode) {
    struct Case {
        const char* name;
        std::vector<engVector> stroke;
        bool wins;
    } const cases[] = {
        {"round the sides to 3", {{100, 0}, {100, 100}, {0, 100}}, true},
        {"across the diagonals", {{100, 100}, {100, 0}, {0, 100}}, false},
        {"every node, ending on 4", {{100, 0}, {0, 100}, {100, 100}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Make(kOneStrokeType, OneStrokeSquare()));
        for (const engVector& at : c.stroke) Stroke(at);
        EXPECT_EQ(game->m_nPhase == OneStrokeGame::kPhaseSolved, c.wins);
        if (!c.wins) EXPECT_TRUE(Restarted());
    }
}

TEST_F(OneStrokeTest, TheVisitingModeRestartsAtACrossingBeforeEveryNodeIsVisited) {
    // Node 5 at (200, 100), joined to node 4 alone, is left unvisited.
    TWordsDesc d = OneStrokeSquare();
    d.Sprites_Desc_States[3].neighbors = "1|2|3|5";
    d.Sprites_Desc_States.push_back(OneStrokeNode(d, 5, {200, 100}, "4"));
    d.Sprites_Desc_States.push_back(OneStrokeSegment(d, 16, {150, 100}, 4, 5));
    ASSERT_TRUE(Make(kOneStrokeType, d));
    Stroke({100, 100});  // 1-4
    Stroke({100, 0});    // 4-2
    // The strokes 1-4 and 4-2 meet at their common node 4, and that does not count as a crossing.
    EXPECT_FALSE(Restarted());
    Stroke({0, 100});  // 2-3 crosses 1-4
    EXPECT_TRUE(Restarted());
}

TEST_F(OneStrokeTest, APairWithoutASegmentSpriteMovesOn) {
    TWordsDesc d = f::OneStrokeDescription();
    // Nodes 1 and 2 stay linked through their neighbors while segment 11 is gone. The nodes stand
    // before it in the list, so their places do not shift, and drawing segment 12 alone is enough
    // to solve.
    d.Sprites_Desc_States.erase(d.Sprites_Desc_States.begin() + kOneStrokeFirstSegment);
    ASSERT_TRUE(Make(kOneStrokeType, d));
    Stroke(kOneStrokeAt2);
    EXPECT_EQ(game->m_nPhase, OneStrokeGame::kPhasePlay);
    EXPECT_EQ(game->m_pCurrentNode, &Sprite(kOneStrokeNode2));
    Stroke(kOneStrokeAt3);
    EXPECT_EQ(game->m_nPhase, OneStrokeGame::kPhaseSolved);
}

TEST_F(OneStrokeTest, SkipPlaysTheStrokeOnePauseAStepPassingOverAnIdThatNamesNothing) {
    TWordsDesc d = f::OneStrokeDescription();
    // The ids are the nodes to visit in turn after the start; 99 belongs to no sprite and must not
    // stop the play.
    d.ints = {2, 99, 3};
    ASSERT_TRUE(Make(kOneStrokeType, d));
    // One segment is drawn first, as otherwise the count of 0 after Skip could not show a reset.
    Stroke(kOneStrokeAt2);
    // False means that the game plays the solution itself and is not finished yet.
    EXPECT_FALSE(game->Skip());
    EXPECT_EQ(DrawnSegments(), 0) << "the skip starts from the reset";
    EXPECT_TRUE(game->m_bAutoPlay);
    harness->frames(3);  // 2 is the target, drawn, then the pause
    EXPECT_EQ(DrawnSegments(), 1);
    EXPECT_EQ(game->m_nPhase, OneStrokeGame::kPhaseAutoPause);
    // The limit of 40 frames keeps the loop from running forever if the play stalls; the assertion
    // after it then fails.
    for (int i = 0; i < 40 && game->m_nPhase != OneStrokeGame::kPhaseSolved; ++i) harness->frame();
    ASSERT_EQ(game->m_nPhase, OneStrokeGame::kPhaseSolved);
    EXPECT_EQ(DrawnSegments(), 2);
    for (int i = 0; i < 20 && !Completed(); ++i) harness->frame();
    EXPECT_TRUE(Completed());
}

TEST_F(OneStrokeTest, SkipWithoutShowSkipIsTheCallersAndEndsWithinTheCap) {
    TWordsDesc d = f::OneStrokeDescription();
    d.show_skip = false;
    ASSERT_TRUE(Make(kOneStrokeType, d));
    // True leaves the skip to the caller. The fixture's own description gives false, as the
    // auto-play test shows.
    EXPECT_TRUE(game->Skip());
    ASSERT_TRUE(Make(kOneStrokeType, f::OneStrokeDescription()));
    EXPECT_GE(harness->skip(), 0);
}

TEST_F(OneStrokeTest, TheStateTextIsTheEmptyListAndTheResetStartsAgain) {
    ASSERT_TRUE(Make(kOneStrokeType, f::OneStrokeDescription()));
    Stroke(kOneStrokeAt2);
    // The drawn segment leaves no trace in the text: progress is not saved, and loading an empty
    // list reports false.
    EXPECT_EQ(SavedRaw(), kSetFNoStateText);
    EXPECT_FALSE(game->LoadState(kSetFEmptyVectors));
    const MiniGameTexts saved = harness->save();
    ASSERT_NE(harness->restore(saved), nullptr);
    EXPECT_EQ(harness->save(), saved);
    // The pointer is fetched again because the restore may have put another game object into the
    // harness.
    game = dynamic_cast<OneStrokeGame*>(harness->game());
    ASSERT_NE(game, nullptr);
    Stroke(kOneStrokeAt2);
    harness->reset();
    EXPECT_TRUE(Restarted());
    EXPECT_EQ(Sprite(kOneStrokeNode2).m_nImage, OneStrokeGame::kImageNormal);
}

TEST_F(OneStrokeTest, OnlyAReachableNodeUnderThePointerGivesTheCursor) {
    TWordsDesc d = f::OneStrokeDescription();
    d.Sprites_Desc_States[kOneStrokeFirstSegment].cursor = "spt_cursor_hand-finger";
    d.Sprites_Desc_States[kOneStrokeNode2].cursor = "spt_cursor_hand-finger";
    ASSERT_TRUE(Make(kOneStrokeType, d));
    const int hand = FindGameCursorIndex("spt_cursor_hand-finger");
    // 0 stands for no cursor in the checks below, so a hand index of 0 would make them
    // meaningless.
    ASSERT_NE(hand, 0);
    game->m_nCursorKind = 0;
    const engVector segment = f::OnScreen(Sprite(kOneStrokeFirstSegment).position);
    harness->move(segment.x, segment.y);
    // Without proof that the pointer is over the segment, the unchanged cursor kind would also
    // pass on a plain miss.
    ASSERT_EQ(game->m_pHoverSprite, &Sprite(kOneStrokeFirstSegment));
    EXPECT_EQ(game->m_nCursorKind, 0) << "a segment is no node";
    const engVector node = f::OnScreen(kOneStrokeAt2);
    harness->move(node.x, node.y);
    EXPECT_EQ(game->m_nCursorKind, hand);
}

}  // namespace
