// The pieces trading states (210) on the harness: two pieces traded solve after the pause with the
// win sound, lamps and the group indicator following; the accepted list of states; the active piece
// clicked again; a partner the "floats" rule refuses; the linked sprites; the automatic solution at
// its pace, without a partner and trading back and forth; the skip without "show_skip"; the picture
// of a state's row and its mask; the empty integer list as the state and the reset.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "minigames/set_g/SwapStates2.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/StateTexts.h"
#include "tests/minigames/harness/fixtures/SetGFixtures.h"
#include "tests/minigames/set_g/SetGGameTest.h"

namespace {

constexpr int kTradeType = 210;
const auto TradeAt = swap_states2_fixture::PieceAt;

class SwapStates2Test : public SetGGameTest<CSwapStates_2> {
protected:
    CSwapStates_2* Make(const swap_states2_fixture::Layout& layout = {}) {
        return MakeGame(kTradeType, swap_states2_fixture::Fixture(layout));
    }
    // The picture at `entry` of the sprite's "States" is the one drawn.
    bool Shows(int id, size_t entry) {
        const std::vector<class Sprite*>& images = Sprite(id).m_vImages[TSpriteStates::kStatesList];
        return entry < images.size() && images[0] == images[entry];
    }
    // Frames until the game has ended its play (state 10), at most 60.
    int UntilSolved() {
        int frames = 0;
        for (; frames < 60 && game->m_nState != CSwapStates_2::kSolved; ++frames) harness->frame();
        return frames;
    }
};

TEST_F(SwapStates2Test, TwoTradedPiecesSolveAfterThePauseWithLampsAndGroup) {
    ASSERT_TRUE(Make());
    EXPECT_EQ(Sprite(3).m_nImage, CSwapStates_2::kImageRight) << "right from the start";
    EXPECT_EQ(Sprite(13).m_nImage, CSwapStates_2::kLampLit);
    EXPECT_EQ(Sprite(11).m_nImage, CSwapStates_2::kLampDark);
    EXPECT_EQ(Sprite(21).m_nImage, CSwapStates_2::kGroupIncomplete);
    ClickAt(TradeAt(1));
    EXPECT_EQ(game->m_pActiveSprite, &Sprite(1));
    EXPECT_EQ(Sprite(1).m_nImage, CSwapStates_2::kImageSelected);
    EXPECT_EQ(CountSound(*harness, "trade_press"), 1);
    ClickAt(TradeAt(2));
    EXPECT_EQ(Sprite(1).brush, 1);
    EXPECT_EQ(Sprite(2).brush, 2);
    EXPECT_EQ(game->m_pActiveSprite, nullptr);
    EXPECT_EQ(CountSound(*harness, "trade_move"), 1);
    EXPECT_EQ(CountSound(*harness, "trade_place"), 1);
    EXPECT_EQ(Sprite(11).m_nImage, CSwapStates_2::kLampLit);
    EXPECT_EQ(Sprite(12).m_nImage, CSwapStates_2::kLampLit);
    EXPECT_EQ(Sprite(21).m_nImage, CSwapStates_2::kGroupComplete);
    EXPECT_TRUE(Shows(1, 4)) << "state 1, image 4: right";
    EXPECT_EQ(game->m_nState, CSwapStates_2::kSolved);
    // Two frames of the 0.2 s pause have passed with the click; the rest takes 10 to 11 more.
    int frames = 0;
    for (; frames < 30 && !game->GetIsComplete(); ++frames) harness->frame();
    EXPECT_GE(frames, 9);
    EXPECT_LE(frames, 12);
    EXPECT_EQ(CountSound(*harness, "trade_win"), 1);
    EXPECT_GE(FramesUntilClosed(*harness), 0);
    EXPECT_EQ(CountSound(*harness, "trade_win"), 2) << "every update past the pause plays it, until the flow closes the game";
}

TEST_F(SwapStates2Test, AnAcceptedListReplacesTheTarget) {
    struct Case {
        int state;
        std::string accepted;
        bool right;
    } cases[] = {{2, "2|3", true}, {3, "2|3", true}, {1, "2|3", false}, {4, "2|3", false}, {1, "", true}};
    for (const Case& c : cases) {
        TSpriteStates piece;
        piece.brush = c.state;
        piece.need_state = 1;
        piece.need_states = c.accepted;
        EXPECT_EQ(CSwapStates_2::IsPieceRight(piece), c.right) << c.state << " " << c.accepted;
    }
    swap_states2_fixture::Layout layout;
    layout.pieces[0].needStates = "2|3";  // piece 1 stands in state 2
    ASSERT_TRUE(Make(layout));
    EXPECT_EQ(Sprite(11).m_nImage, CSwapStates_2::kLampLit);
    EXPECT_EQ(Sprite(1).m_nImage, CSwapStates_2::kImageRight);
    EXPECT_EQ(Sprite(21).m_nImage, CSwapStates_2::kGroupIncomplete) << "the group asks for \"need_state\" itself";
}

TEST_F(SwapStates2Test, TheActivePieceClickedAgainIsDeselectedAndARightOneKeepsItsLook) {
    ASSERT_TRUE(Make());
    ClickAt(TradeAt(3));
    EXPECT_EQ(Sprite(3).m_nImage, CSwapStates_2::kImageSelected);
    ClickAt(TradeAt(3));
    EXPECT_EQ(game->m_pActiveSprite, nullptr);
    EXPECT_EQ(Sprite(3).m_nImage, CSwapStates_2::kImageRight);
    EXPECT_EQ(Sprite(3).brush, 3);
    EXPECT_EQ(CountSound(*harness, "trade_press"), 2);
    ClickAt(TradeAt(1));
    ClickAt(TradeAt(1));
    EXPECT_EQ(Sprite(1).m_nImage, CSwapStates_2::kImageNormal);
}

TEST_F(SwapStates2Test, ThePartnerRuleRefusesAtNoCostAndLinkedSpritesTrade) {
    swap_states2_fixture::Layout layout;
    layout.partnersOnly = true;
    layout.pieces[0].floats = {13};
    ASSERT_TRUE(Make(layout));
    ClickAt(TradeAt(1));
    ClickAt(TradeAt(2));
    EXPECT_EQ(Sprite(1).brush, 2) << "refused";
    EXPECT_EQ(game->m_pActiveSprite, nullptr);
    EXPECT_EQ(Sprite(1).m_nImage, CSwapStates_2::kImageNormal);
    EXPECT_EQ(CountSound(*harness, "trade_move"), 0);
    ClickAt(TradeAt(1));
    ClickAt(TradeAt(3));  // named by its "paint" 13
    EXPECT_EQ(Sprite(1).brush, 3);
    EXPECT_EQ(Sprite(3).brush, 2);

    swap_states2_fixture::Layout linked;
    linked.linked = true;
    ASSERT_TRUE(Make(linked));
    ClickAt(TradeAt(1));
    ClickAt(TradeAt(2));
    EXPECT_EQ(Sprite(31).brush, 2);
    EXPECT_EQ(Sprite(32).brush, 1);
}

TEST_F(SwapStates2Test, TheAutomaticSolutionTradesOneAPauseAndEndsWithoutAPartnerOrAfterTradingBack) {
    ASSERT_TRUE(Make());
    EXPECT_FALSE(game->Skip());
    EXPECT_TRUE(game->m_bAutoPlay);
    harness->frames(11);  // at most 0.19 s
    EXPECT_EQ(Sprite(1).brush, 2);
    harness->frames(2);  // at least 0.21 s
    EXPECT_EQ(Sprite(1).brush, 1) << "piece 1 took state 1 from the piece its \"floats\" names";
    EXPECT_EQ(game->m_nState, CSwapStates_2::kSolved);
    EXPECT_GE(FramesUntilClosed(*harness), 0);

    swap_states2_fixture::Layout lonely;
    lonely.pieces[0].floats.clear();
    ASSERT_TRUE(Make(lonely));
    EXPECT_FALSE(game->Skip());
    UntilSolved();
    EXPECT_EQ(Sprite(1).brush, 2) << "no partner: nothing traded";
    EXPECT_EQ(game->m_nState, CSwapStates_2::kSolved) << "and the solution has ended";

    // Pieces 1 and 2 both want state 1; piece 3 wants 4, which no piece has: the solution trades
    // state 1 between the first two until the bound, nine exchanges for three pieces.
    swap_states2_fixture::Layout pingPong;
    pingPong.pauseTime = 0;
    pingPong.pieces = {{1, 1, "", {12}}, {2, 1, "", {11}}, {3, 4, "", {}}};
    ASSERT_TRUE(Make(pingPong));
    EXPECT_FALSE(game->Skip());
    EXPECT_EQ(UntilSolved(), 10) << "a round a frame";
    EXPECT_EQ(game->m_nAutoExchanges, 9);
    EXPECT_EQ(game->m_nState, CSwapStates_2::kSolved);
    EXPECT_EQ(LogLinesWith("back and forth"), 1);

    swap_states2_fixture::Layout noSkip;
    noSkip.showSkip = false;
    ASSERT_TRUE(Make(noSkip));
    EXPECT_TRUE(game->Skip()) << "without \"show_skip\" the skip ends at once";
}

TEST_F(SwapStates2Test, AStatesRowAndItsMaskFollowTheStateAndTheStateTextIsTheEmptyList) {
    swap_states2_fixture::Layout plain;
    plain.words = "x";  // right pieces keep image 1
    ASSERT_TRUE(Make(plain));
    EXPECT_TRUE(Shows(3, 9)) << "\"sequence\" 4, state 3, image 1: entry 9";
    EXPECT_EQ(Sprite(3).mask_spt, "trade_3_1");
    EXPECT_FALSE(SpriteQuadExtents(*harness, Sprite(3).m_vImages[TSpriteStates::kStatesList][9]).empty());
    EXPECT_TRUE(DrawnQuadAt(harness->lastFrameDraws(), 420, 200, 452, 232));
    ClickAt(TradeAt(1));
    ClickAt(TradeAt(3));
    EXPECT_TRUE(Shows(1, 9));
    EXPECT_EQ(Sprite(1).mask_spt, "trade_3_1");
    EXPECT_TRUE(Shows(3, 5)) << "state 2, image 1";

    const MiniGameTexts saved = harness->save();
    EXPECT_EQ(RawStateText(saved.texts[0]), "<Serialize><int_array size=\"0\"/></Serialize>");
    EXPECT_FALSE(game->LoadState(saved.texts[0].c_str()));
    harness->reset();
    EXPECT_EQ(Sprite(1).brush, 2);
    EXPECT_EQ(Sprite(3).brush, 3);
    EXPECT_TRUE(Shows(3, 9));
}

}  // namespace
