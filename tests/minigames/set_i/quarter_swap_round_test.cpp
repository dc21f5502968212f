// The quarter pieces swapped round a centre (114) on the harness: the turns facing the centre or
// away, a piece twice deselecting, a failed corner deselecting both, pieces on one position
// swapping without the test, the orbit in opposite directions with the turns traded and the exact
// end, the win on the targets, reset and the state text of positions and turns.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "minigames/set_i/QuarterSwapRound.h"
#include "tests/minigames/harness/StateTexts.h"
#include "tests/minigames/harness/fixtures/SetICentreFixtures.h"
#include "tests/minigames/set_i/SetITestSupport.h"

namespace {

using QuarterLayout = set_i_fixture::quarter_swap::Layout;
constexpr int kQuarterType = 114;
constexpr float kQuarterPiValue = 3.1415927f;
// The four places lie 50 from the point (200, 200), and y grows downward, so south has the larger
// y. A direction's angle therefore runs from east (0) through south (a quarter turn) to west (a
// half turn).
const engVector kQuarterEast{250, 200}, kQuarterSouth{200, 250}, kQuarterWest{150, 200}, kQuarterNorth{200, 150};

class QuarterSwapRoundTest : public ::testing::Test {
protected:
    void SetUp() override { set_i_test::RegisterSetI(); }
    // The 50 frames let the gate pass, so a release right after this call already counts.
    CHalfSwap* Make(const QuarterLayout& layout = {}) {
        return play.Make(kQuarterType, set_i_fixture::quarter_swap::Fixture(layout), 50);
    }
    // A release over the middle of the piece standing on the field place, its picture turned.
    void Release(const engVector& field) {
        // The click point depends on how the picture is turned, so the turn is looked up first.
        // The match is exact: a piece still orbiting is not found and the turn stays 0, and of two
        // pieces on one place the later one counts.
        float turn = 0.0f;
        for (const TSpriteStates& sprite : play.game->words.Sprites_Desc_States)
            if (sprite.position == field) turn = sprite.m_fAngle;
        // The fixture gives a screen point while StepWithButton takes a field point, so the screen
        // position of the field's origin is taken off.
        const engVector at = set_i_fixture::quarter_swap::PieceScreenPoint(field, turn) - set_i_fixture::OnScreen({0, 0});
        play.StepWithButton(at, true);
        play.StepWithButton(at, false);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) play.harness->frame();
    }
    set_i_test::SetIGame<CHalfSwap> play;
};

TEST_F(QuarterSwapRoundTest, PiecesFaceTheirDirectionOrAwayAndAPieceTwiceDeselects) {
    ASSERT_TRUE(Make());
    EXPECT_EQ(play.Sprite(0).m_fAngle, 0.0f);
    // South lies at a quarter turn from the centre; facing away adds a half turn, which makes
    // three quarters.
    EXPECT_NEAR(play.Sprite(1).m_fAngle, 3 * kQuarterPiValue / 2, 1e-5f) << "south, facing away";
    EXPECT_NEAR(play.Sprite(2).m_fAngle, kQuarterPiValue, 1e-5f);
    Release(kQuarterEast);
    EXPECT_EQ(play.game->m_pSwapSprite1, &play.Sprite(0));
    EXPECT_EQ(play.Sprite(0).m_nImage, CHalfSwap::kLookChosen);
    Release(kQuarterEast);
    EXPECT_EQ(play.game->m_pSwapSprite1, nullptr);
    EXPECT_EQ(play.Sprite(0).m_nImage, CHalfSwap::kLookNormal);
    // The deselecting release sounds as well as the choosing one.
    EXPECT_EQ(CountSound(*play.harness, "quarter_press"), 2);
}

TEST_F(QuarterSwapRoundTest, AFailedCornerDeselectsBothAndOnePositionSwapsWithoutTheTest) {
    ASSERT_TRUE(Make());
    // East and west: opposite directions, no corner.
    Release(kQuarterEast);
    Release(kQuarterWest);
    EXPECT_EQ(play.game->m_nGameState, CHalfSwap::kWaiting);
    EXPECT_EQ(play.game->m_pSwapSprite1, nullptr);
    EXPECT_EQ(play.Sprite(2).m_nImage, CHalfSwap::kLookNormal);
    // East and north: at right angles, but their edges lie 100 apart.
    Release(kQuarterEast);
    Release(kQuarterNorth);
    EXPECT_EQ(play.game->m_nGameState, CHalfSwap::kWaiting);

    QuarterLayout stacked;
    stacked.pieces = {{{250, 200}, {250, 200}}, {{250, 200}, {250, 200}, true}};
    ASSERT_TRUE(Make(stacked));
    EXPECT_TRUE(play.game->FormCorner(play.Sprite(0), play.Sprite(1)));
    // At 4.9 apart the two no longer count as standing on one position, so the corner test applies
    // and they fail it.
    play.Sprite(1).position = {250, 204.9f};
    EXPECT_FALSE(play.game->FormCorner(play.Sprite(0), play.Sprite(1)));
}

TEST_F(QuarterSwapRoundTest, ACornerOrbitsInOppositeDirectionsTradesTurnsAndEndsExactlyOnTheTargets) {
    ASSERT_TRUE(Make());
    Release(kQuarterEast);
    Release(kQuarterSouth);
    ASSERT_EQ(play.game->m_nGameState, CHalfSwap::kSwapping);
    EXPECT_EQ(play.game->m_fOrbitRadius, 50.0f);
    // The quarter circle (1.57 rad) takes about five frames, so after two both pieces are still
    // under way: east is near (239, 231) and south near (231, 239).
    Frames(2);  // 20 rad/s: about 0.67 rad round
    const TSpriteStates& east = play.Sprite(0);
    const TSpriteStates& south = play.Sprite(1);
    EXPECT_NEAR((east.position - set_i_fixture::quarter_swap::kQuarterCentre).Length(), 50.0f, 0.01f);
    EXPECT_GT(east.position.y, 200.0f) << "east goes round toward the south";
    EXPECT_GT(south.position.x, 200.0f) << "south goes round toward the east";
    EXPECT_GT(CountSound(*play.harness, "quarter_move"), 0);
    Frames(20);
    // Compared without tolerance, as the orbit must end on the places themselves and not near
    // them; Release also finds a piece only by its exact position. The turns below are allowed a
    // small error.
    EXPECT_EQ(east.position, kQuarterSouth);
    EXPECT_EQ(south.position, kQuarterEast);
    EXPECT_NEAR(east.m_fAngle, 3 * kQuarterPiValue / 2, 0.011f);
    EXPECT_NEAR(south.m_fAngle, 0.0f, 0.011f);
    EXPECT_EQ(play.game->m_nGameState, CHalfSwap::kWaiting) << "west and north still off";
    Release(kQuarterWest);
    Release(kQuarterNorth);
    Frames(20);
    EXPECT_TRUE(play.Completed());
}

TEST_F(QuarterSwapRoundTest, AWrongSwapDoesNotWin) {
    QuarterLayout layout;
    // The first piece now needs the place it starts on, so a valid swap with south carries it off
    // its target.
    layout.pieces[0].need = {250, 200};
    ASSERT_TRUE(Make(layout));
    Release(kQuarterEast);
    Release(kQuarterSouth);
    Frames(20);
    EXPECT_EQ(play.Sprite(0).position, kQuarterSouth);
    EXPECT_EQ(play.game->m_nGameState, CHalfSwap::kWaiting);
    EXPECT_FALSE(play.game->GetIsComplete());
}

TEST_F(QuarterSwapRoundTest, TheStateIsPositionsWithZeroAndTheTurnAndResetLaysOutAgain) {
    ASSERT_TRUE(Make());
    const std::string text = RawStateText(*play.game->SaveState());
    // The third piece, west, writes two vectors: its position, then 0 with its turn, here a half
    // turn as a float prints it.
    EXPECT_NE(text.find("<x>150</x><y>200</y></eng_vector><eng_vector x=\"0\" y=\"3.14159274\"><x>0</x><y>3.14159274</y>"),
              std::string::npos)
        << text;
    Release(kQuarterEast);
    Release(kQuarterSouth);
    Frames(20);
    // A turn that the layout never gives, so finding it after the restore proves that it came from
    // the saved text.
    play.Sprite(2).m_fAngle = 1.0f;
    const MiniGameTexts saved = play.harness->save();
    auto* restored = dynamic_cast<CHalfSwap*>(play.harness->restore(saved));
    ASSERT_NE(restored, nullptr);
    // The helpers reach the sprites through play.game, so it must point at the restored game
    // before they are used again.
    play.game = restored;
    EXPECT_EQ(play.Sprite(2).m_fAngle, 1.0f);
    EXPECT_EQ(play.Sprite(0).position, kQuarterSouth);
    EXPECT_EQ(play.harness->save(), saved);
    EXPECT_FALSE(restored->LoadState("garbage"));
    Frames(50);  // past the restored game's gate
    // A place outside the layout, so only Reset can bring the piece back to its start in the east,
    // not to the south where the save had it.
    play.Sprite(0).position = {1, 1};
    restored->Reset();
    EXPECT_EQ(play.Sprite(0).position, kQuarterEast);
    EXPECT_NEAR(play.Sprite(2).m_fAngle, kQuarterPiValue, 1e-5f);
    Release(kQuarterEast);
    EXPECT_EQ(play.game->m_pSwapSprite1, &play.Sprite(0)) << "the gate passed before the reset stays open";
}

}  // namespace
