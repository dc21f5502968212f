// The ring and column swap (254) on the harness: a free piece swaps with the ring piece of exactly
// its x and takes its place in the ring; the buttons turn the ring at once either way; a piece off
// every column stays; an empty ring turns nothing; the completion test after each click; the free
// piece's effect runs and shows only under the pointer; the home look drawn after the win; the empty
// state text; the reset, which leaves the pointed piece remembered.
#include <algorithm>
#include <string>
#include <vector>

#include "core/MediaServices.h"
#include "minigames/set_f/SwapSprites3.h"
#include "tests/minigames/set_f/SetFTestSupport.h"
#include "tests/support/FakeMedia.h"

namespace {

constexpr int kRingSwapType = 254;
using RingSwapTest = SetFTest<CSwapSprites_3>;

// Pieces 1, 2, 3 are sprites 1, 2, 3; buttons 201 and 202 sprites 4 and 5.
TEST_F(RingSwapTest, AFreePieceSwapsByExactXAndAButtonTurnsTheRingAtOnceToTheWin) {
    ASSERT_TRUE(Make(kRingSwapType, set_f_fixture::RingSwapDescription()));
    EXPECT_TRUE(Sprite(1).accept_good_state);
    EXPECT_FALSE(Sprite(3).accept_good_state);
    Click({0, 80});
    EXPECT_EQ(Places(1, 3), (std::vector<engVector>{{0, 80}, {40, 0}, {0, 0}}));
    EXPECT_EQ(game->m_vRing, (std::vector<TSpriteStates*>{&Sprite(3), &Sprite(2)}));
    EXPECT_FALSE(Sprite(1).accept_good_state);
    EXPECT_TRUE(Sprite(3).accept_good_state);
    EXPECT_EQ(CountSound(*harness, "f_press"), 1);
    EXPECT_FALSE(Completed());
    Press({40, 160});  // 202: each ring piece to the place of the one after it, in one frame
    EXPECT_EQ(Places(1, 3), (std::vector<engVector>{{0, 80}, {0, 0}, {40, 0}}));
    EXPECT_EQ(game->m_nPhase, CSwapSprites_3::kPhaseSolved) << "the test runs in the click's frame";
    EXPECT_TRUE(DrawnAt(Sprite(3), 0, {40, 0}));
    EXPECT_GE(FramesUntilClosed(*harness), 0);
}

TEST_F(RingSwapTest, TheOtherButtonTurnsBackAndAPieceOffEveryColumnStays) {
    ASSERT_TRUE(Make(kRingSwapType, set_f_fixture::RingSwapDescription()));
    Click({0, 160});  // 201: each ring piece to the place of the one before it
    EXPECT_EQ(Places(1, 3), (std::vector<engVector>{{40, 0}, {0, 0}, {0, 80}}));
    EXPECT_FALSE(Completed());
    for (float x : {0.5f, -0.001f, 40.01f}) {
        TWordsDesc description = set_f_fixture::RingSwapDescription();
        description.Sprites_Desc_States[3].position = {x, 80};
        ASSERT_TRUE(Make(kRingSwapType, description));
        Click({x, 80});
        EXPECT_EQ(Places(1, 3), (std::vector<engVector>{{0, 0}, {40, 0}, {x, 80}})) << x;
        EXPECT_FALSE(Sprite(3).accept_good_state);
    }
}

TEST_F(RingSwapTest, AnEmptyRingTurnsNothingAndTheClickStillRunsTheTest) {
    TWordsDesc description = set_f_fixture::RingSwapDescription();
    description.Sprites_Desc_States[0].vector_int = {8, 9};
    ASSERT_TRUE(Make(kRingSwapType, description));
    EXPECT_TRUE(game->m_vRing.empty());
    Click({0, 160});
    Click({40, 160});
    Click({0, 80});
    EXPECT_EQ(Places(1, 3), (std::vector<engVector>{{0, 0}, {40, 0}, {0, 80}}));
    // Every piece on its home from the start: any click solves.
    for (TSpriteStates& sprite : description.Sprites_Desc_States) sprite.need_position = sprite.position;
    ASSERT_TRUE(Make(kRingSwapType, description));
    EXPECT_FALSE(Completed());
    Press({0, 160});
    EXPECT_EQ(game->m_nPhase, CSwapSprites_3::kPhaseSolved);
}

TEST_F(RingSwapTest, AFreePiecesEffectRunsAndShowsOnlyUnderThePointer) {
    ASSERT_TRUE(Make(kRingSwapType, set_f_fixture::RingSwapDescription()));
    const int emitter = Sprite(3).particleFxEmitter;
    ASSERT_GE(emitter, 0);
    EXPECT_FALSE(Sprite(3).m_bEmitterShown);
    const engVector over = set_f_fixture::OnScreen({0, 80});
    harness->move(over.x, over.y);
    harness->frame();
    EXPECT_TRUE(Sprite(3).m_bEmitterShown);
    EXPECT_EQ(Sprite(3).m_nImage, CSwapSprites_3::kImageHover);
    auto* particles = dynamic_cast<FakeParticles*>(GetMediaServices().particles);
    ASSERT_NE(particles, nullptr);
    auto drawn = [&] { return std::count(particles->rendered.begin(), particles->rendered.end(), emitter); };
    EXPECT_GT(drawn(), 0);
    // An effect that has stopped working is not drawn, the pointer on the piece or not.
    particles->Finish(emitter);
    particles->rendered.clear();
    harness->frame();
    EXPECT_TRUE(Sprite(3).m_bEmitterShown);
    EXPECT_EQ(drawn(), 0);
    harness->move(100, 700);
    harness->frame();
    EXPECT_FALSE(Sprite(3).m_bEmitterShown) << "hidden once the pointer left";
    EXPECT_EQ(Sprite(3).m_nImage, CSwapSprites_3::kImageNormal);
    // A ring piece (accept_good_state) does not light.
    const engVector ring = set_f_fixture::OnScreen({0, 0});
    harness->move(ring.x, ring.y);
    harness->frame();
    EXPECT_NE(Sprite(1).m_nImage, CSwapSprites_3::kImageHover);
}

TEST_F(RingSwapTest, SavesTheEmptyListAndResetsTheRing) {
    ASSERT_TRUE(Make(kRingSwapType, set_f_fixture::RingSwapDescription()));
    Click({0, 80});
    EXPECT_EQ(SavedRaw(), kSetFNoStateText);
    EXPECT_FALSE(game->LoadState(kSetFEmptyVectors));
    game->Reset();
    EXPECT_EQ(Places(1, 3), (std::vector<engVector>{{0, 0}, {40, 0}, {0, 80}}));
    EXPECT_EQ(game->m_vRing, (std::vector<TSpriteStates*>{&Sprite(1), &Sprite(2)}));
    EXPECT_TRUE(Sprite(1).accept_good_state);
    EXPECT_FALSE(Sprite(3).accept_good_state);
    EXPECT_GE(harness->skip(), 0);
}

TEST_F(RingSwapTest, AResetLeavesThePointedPieceRememberedSoItsLookGoesBackWhenThePointerLeaves) {
    ASSERT_TRUE(Make(kRingSwapType, set_f_fixture::RingSwapDescription()));
    EXPECT_EQ(LookAfterResetAndLeave(3, {0, 80}), CSwapSprites_3::kImageNormal);
}

}  // namespace
