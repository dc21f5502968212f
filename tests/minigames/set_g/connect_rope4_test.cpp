// The ropes untangled by dragging their nodes (223) on the harness: a drag that leaves no crossing
// solves a second later, one that keeps it does not; ropes sharing a node and a rope given from both
// ends never cross; a taken place is refused for the next one in reach, and with none the node goes
// back and the drag ends; leaving the play area drops the node back; a description untangled from
// the start solves only after a drop; the state is every sprite's position (the dragged node put
// back first); the crossed nodes' look and the stretched rope quads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/MiniGameRecords.h"
#include "minigames/set_g/ConnectRope4.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/fixtures/SetGFixtures.h"
#include "tests/minigames/set_g/SetGGameTest.h"
#include "tests/minigames/set_g/SetGTexts.h"
#include "xml/XmlFiles.h"

namespace {

using connect_rope_fixture::kNodeAt;

class ConnectRope4Test : public SetGGameTest<CConnectRope_4> {
protected:
    CConnectRope_4* Make(const connect_rope_fixture::Layout& layout = {}) {
        return MakeGame(223, connect_rope_fixture::Fixture(layout));
    }
    void RopeDrag(const engVector& from, const engVector& to) {
        harness->play({connect_rope_fixture::DragNode(from, to)});
        harness->move(100, 700);
    }
    TSpriteStates& Node(int id) { return Sprite(id); }
};

TEST_F(ConnectRope4Test, ADropLeavingNoCrossingSolvesASecondLater) {
    ASSERT_TRUE(Make());
    EXPECT_EQ(Node(1).m_nImage, CConnectRope_4::kImageCrossed) << "the four ends of the crossing ropes";
    EXPECT_EQ(Node(4).m_nImage, CConnectRope_4::kImageCrossed);
    RopeDrag(kNodeAt[3], connect_rope_fixture::kSolvingPlace);
    EXPECT_EQ(Node(4).position, connect_rope_fixture::kSolvingPlace);
    EXPECT_EQ(game->m_nPhase, CConnectRope_4::kSolved);
    EXPECT_EQ(Node(1).m_nImage, CConnectRope_4::kImageNormal);
    EXPECT_EQ(CountSound(*harness, "rope_grab"), 1);
    EXPECT_EQ(CountSound(*harness, "rope_drop"), 1);
    EXPECT_EQ(CountSound(*harness, "rope_win"), 1);
    harness->frames(50);
    EXPECT_FALSE(game->completeFlag) << "not before a second";
    EXPECT_GE(FramesUntilClosed(*harness), 0);
}

TEST_F(ConnectRope4Test, ADropKeepingTheCrossingDoesNotSolve) {
    ASSERT_TRUE(Make());
    RopeDrag(kNodeAt[2], connect_rope_fixture::kCrossingPlace);
    EXPECT_EQ(Node(3).position, connect_rope_fixture::kCrossingPlace);
    EXPECT_EQ(game->m_nPhase, CConnectRope_4::kIdle);
    EXPECT_EQ(game->m_pDragSprite, nullptr);
    ASSERT_EQ(game->m_vRopes.size(), 2u);
    EXPECT_TRUE(game->m_vRopes[0].crossed && game->m_vRopes[1].crossed);
}

TEST_F(ConnectRope4Test, RopesSharingANodeOrGivenFromBothEndsNeverCross) {
    // Node 3 ties back to 1 (the same rope from its other end) and to 2: three ties, two ropes
    // besides the crossing one after the duplicate is dropped.
    ASSERT_TRUE(Make({.tiesOf3 = {1, 2}}));
    EXPECT_EQ(game->m_vRopes.size(), 3u) << "1-3 and 3-1 make one rope";
    RopeDrag(kNodeAt[3], connect_rope_fixture::kSolvingPlace);
    EXPECT_EQ(game->m_nPhase, CConnectRope_4::kSolved) << "3-1 against 1-3, 3-2 against 2-4: all share ends";
}

TEST_F(ConnectRope4Test, ATakenPlaceIsRefusedAndWithNoneInReachTheNodeGoesBack) {
    ASSERT_TRUE(Make());
    // Node 4 dropped onto node 3's place: taken; nothing else in reach: back home, the drag ended.
    RopeDrag(kNodeAt[3], kNodeAt[2] + engVector{5, 0});
    EXPECT_EQ(Node(4).position, kNodeAt[3]);
    EXPECT_EQ(game->m_nPhase, CConnectRope_4::kIdle);
    EXPECT_EQ(game->m_pDragSprite, nullptr);
    // A place taken exactly is passed over for the next in reach: (200, 0) beside node 2's (100, 0)
    // is out of reach, but node 2's own place, dropped next to, stays its own.
    RopeDrag(kNodeAt[1], kNodeAt[1] + engVector{6, 6});
    EXPECT_EQ(Node(2).position, kNodeAt[1]) << "its own place is free for it";
    // Without the places every drop goes back.
    ASSERT_TRUE(Make({.withPlaces = false}));
    RopeDrag(kNodeAt[3], connect_rope_fixture::kSolvingPlace);
    EXPECT_EQ(Node(4).position, kNodeAt[3]);
    EXPECT_EQ(game->m_nPhase, CConnectRope_4::kIdle);
}

TEST_F(ConnectRope4Test, LeavingThePlayAreaDropsTheNodeBack) {
    ASSERT_TRUE(Make({.freeMode = true}));
    // The area ends at field x 350 (strictly inside): the drag ends once the pointer is past it.
    RopeDrag(kNodeAt[3], {400, 100});
    EXPECT_EQ(Node(4).position, kNodeAt[3]);
    EXPECT_NE(game->m_nPhase, CConnectRope_4::kDragging);
    // Free mode: a drop anywhere inside stays.
    RopeDrag(kNodeAt[3], {250, 150});
    EXPECT_EQ(Node(4).position, (engVector{250, 150}));
    EXPECT_EQ(game->m_nPhase, CConnectRope_4::kSolved);
}

TEST_F(ConnectRope4Test, AnUntangledStartSolvesOnlyAfterADrop) {
    ASSERT_TRUE(Make());
    Node(4).m_vStartPosition = connect_rope_fixture::kSolvingPlace;
    harness->reset();
    harness->frames(30);
    EXPECT_EQ(game->m_nPhase, CConnectRope_4::kIdle);
    EXPECT_FALSE(game->completeFlag);
    RopeDrag(kNodeAt[0], kNodeAt[0]);
    EXPECT_EQ(game->m_nPhase, CConnectRope_4::kSolved);
}

TEST_F(ConnectRope4Test, TheStateIsEverySpritesPositionWithTheDraggedNodeHome) {
    ASSERT_TRUE(Make());
    RopeDrag(kNodeAt[2], connect_rope_fixture::kCrossingPlace);
    const std::vector<engVector> after = {{0, 300}, kNodeAt[0], kNodeAt[1], connect_rope_fixture::kCrossingPlace, kNodeAt[3]};
    EXPECT_EQ(RawStateText(*game->SaveState()), "<Serialize>" + SetGPoints("eng_vec_array", after) + "</Serialize>");
    // Mid-drag the dragged node is saved at its place of the grab.
    const engVector at = set_g_fixture::OnScreen(kNodeAt[0]);
    harness->input().MoveTo(at.x, at.y);
    harness->input().Hold(1, true);
    harness->frame();
    harness->input().MoveTo(at.x + 30, at.y + 20);
    harness->frames(2);
    ASSERT_EQ(game->m_pDragSprite, &Node(1));
    const std::string saved = *game->SaveState();
    EXPECT_EQ(RawStateText(saved), "<Serialize>" + SetGPoints("eng_vec_array", after) + "</Serialize>");
    harness->input().Hold(1, false);
    harness->frame();
    // A restore puts the nodes back and rebuilds the ropes.
    Make();
    ASSERT_TRUE(game->LoadState(saved.c_str()));
    EXPECT_EQ(Node(3).position, connect_rope_fixture::kCrossingPlace);
    EXPECT_FALSE(game->LoadState("<Serialize"));
}

TEST_F(ConnectRope4Test, RopesAreDrawnStretchedToTheirLength) {
    ASSERT_TRUE(Make());
    RopeDrag(kNodeAt[3], connect_rope_fixture::kSolvingPlace);
    ::Sprite* plain = game->GetResourceSprite("spt_rope_plain");
    ASSERT_NE(plain, nullptr);
    harness->frame();
    // Rope 2-4 from (100, 0) to (200, 100): about 141 long.
    bool stretched = false;
    for (const engVector& quad : SpriteQuadExtents(*harness, plain))
        stretched = stretched || (quad.x > 100.0f && quad.x < 120.0f);  // turned 45 degrees: 141 x 8 spans ~105
    EXPECT_TRUE(stretched);
    EXPECT_FLOAT_EQ(plain->width, 16.0f) << "the picture's own rectangle back after the draw";
}

// The rope pictures are named by objects of the game: a picture name that no object of the field
// shows draws no rope.
TEST_F(ConnectRope4Test, ARopeNamedByAPictureAloneIsNotDrawn) {
    MiniGameFixture fixture = connect_rope_fixture::Fixture();
    TWordsDesc description = connect_rope_fixture::Description({});
    description.border_spt = "spt_rope_plain";
    description.dynamic_border_spt = "spt_rope_crossed";
    fixture.File(fixture.game.path, SaveObjectToXmlString(description, "TWordsDesc"));
    ASSERT_TRUE(MakeGame(223, fixture));
    RopeDrag(kNodeAt[3], connect_rope_fixture::kSolvingPlace);
    harness->frame();
    ::Sprite* plain = game->GetResourceSprite("spt_rope_plain");
    ASSERT_NE(plain, nullptr);
    EXPECT_TRUE(SpriteQuadExtents(*harness, plain).empty());
}

}  // namespace
