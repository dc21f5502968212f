// The knight coverage board (127) on the harness: a piece put on the right square lights every
// square and wins, another square does not; pick-up and drop on the release; the 200 ms gate; a drop
// beyond "step" or on another piece goes to the start square; the covering follows the carried
// piece; the away effect; reset's return at a known time, twice as fast after a second reset, and
// at speed 0; the state with a carried piece at its start square and its restore; a lit square
// drawn with image 3.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "minigames/set_i/KnightCoverage.h"
#include "tests/minigames/harness/StateTexts.h"
#include "tests/minigames/harness/fixtures/SetIPlacingFixtures.h"
#include "tests/minigames/set_i/SetITestSupport.h"

namespace {

using KnightsLayout = set_i_fixture::knights::Layout;
constexpr int kKnightsType = 127;
const engVector kKnightStart{0, 100}, kSquareOne{0, 0}, kSquareTwo{40, 0}, kSquareThree{80, 0};

class KnightCoverageTest : public ::testing::Test {
protected:
    void SetUp() override { set_i_test::RegisterSetI(); }
    CKnightsMove_2* Make(const KnightsLayout& layout = {}, int frames = 50) {
        return play.Make(kKnightsType, set_i_fixture::knights::Fixture(layout), frames);
    }
    void Release(const engVector& at) { play.StepWithButton(at, false); }
    std::vector<int> Lit() {
        std::vector<int> lit;
        for (size_t i = 0; i < 3; ++i) lit.push_back(play.Sprite(i).m_nImage == CKnightsMove_2::kImageLit ? 1 : 0);
        return lit;
    }
    TSpriteStates& Piece() { return play.Sprite(3); }
    set_i_test::SetIGame<CKnightsMove_2> play;
};

TEST_F(KnightCoverageTest, APieceOnTheMiddleSquareLightsEverySquareAndWinsOneAtTheEndDoesNot) {
    ASSERT_TRUE(Make());
    play.StepWithButton(kKnightStart, true);
    EXPECT_EQ(play.game->m_nGameState, CKnightsMove_2::kIdle) << "a press alone takes nothing";
    Release(kKnightStart);
    ASSERT_EQ(play.game->m_nGameState, CKnightsMove_2::kCarrying);
    EXPECT_TRUE(Piece().active_factor);
    EXPECT_EQ(CountSound(*play.harness, "knight_press"), 1);
    Release(kSquareOne);
    EXPECT_EQ(Piece().position, kSquareOne);
    EXPECT_EQ(Lit(), (std::vector<int>{1, 1, 0}));
    EXPECT_EQ(play.game->m_nGameState, CKnightsMove_2::kIdle);
    EXPECT_FALSE(Piece().active_factor);
    EXPECT_EQ(CountSound(*play.harness, "knight_put"), 1);
    play.harness->move(100, 700);
    EXPECT_EQ(play.DrawsOf("knight_lit"), 2) << "the covered squares show image 3";
    Release(kSquareOne);
    Release(kSquareTwo);
    EXPECT_EQ(Lit(), (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(play.game->m_nGameState, CKnightsMove_2::kSolved);
    play.game->Update(MiniGameHarness::kFrame);
    EXPECT_TRUE(play.game->GetIsComplete());
}

TEST_F(KnightCoverageTest, ADropBeyondStepOrOnAnotherPieceGoesToTheStartSquare) {
    struct Case {
        const char* what;
        engVector to;
        engVector lands;
    };
    const Case cases[] = {
        {"exactly step from square 2", {60, 0}, kSquareTwo},
        {"one past step from every square", {60.1f, 30}, kKnightStart},
        {"on the square of piece 102", kSquareThree, kKnightStart},
    };
    for (const Case& c : cases) {
        KnightsLayout layout;
        layout.records.push_back({102, {80, 0}});
        ASSERT_TRUE(Make(layout)) << c.what;
        // Taken from square 1, where it was put first: a failed drop still goes to the start square.
        Release(kKnightStart);
        Release(kSquareOne);
        Release(kSquareOne);
        Release(c.to);
        EXPECT_EQ(Piece().position, c.lands) << c.what;
        EXPECT_NE(play.game->m_nGameState, CKnightsMove_2::kCarrying) << c.what;
    }
}

TEST_F(KnightCoverageTest, TheCoveringFollowsTheCarriedPieceAndOverNoSquareItCoversNothing) {
    ASSERT_TRUE(Make());
    Release(kKnightStart);
    HarnessInput& input = play.harness->input();
    const auto moveTo = [&](const engVector& field) {
        const engVector at = set_i_fixture::OnScreen(field);
        input.MoveTo(at.x, at.y);
        input.NextFrame();
        play.game->Update(MiniGameHarness::kFrame);
    };
    moveTo({45, 10});
    EXPECT_EQ(Lit(), (std::vector<int>{1, 1, 1})) << "over square 2 (11.2 away)";
    moveTo({95, 0});
    EXPECT_EQ(Lit(), (std::vector<int>{0, 1, 1})) << "over square 3";
    moveTo({150, 0});
    EXPECT_EQ(Lit(), (std::vector<int>{0, 0, 0})) << "over no square";
}

TEST_F(KnightCoverageTest, InputWaitsMoreThan200Milliseconds) {
    for (const uint32_t since : {200u, 201u}) {
        ASSERT_TRUE(Make({}, 0));
        play.game->gateStart = play.harness->milliseconds() - since;
        Release(kKnightStart);
        EXPECT_EQ(play.game->m_nGameState == CKnightsMove_2::kCarrying, since > 200) << since << " ms";
    }
}

TEST_F(KnightCoverageTest, ResetSendsThePiecesHomeAtTheirSpeedAndWithoutOneAtOnce) {
    ASSERT_TRUE(Make());
    Release(kKnightStart);
    Release(kSquareTwo);
    ASSERT_EQ(Piece().position, kSquareTwo);
    play.game->Reset();
    EXPECT_EQ(play.game->m_nGameState, CKnightsMove_2::kReturning);
    EXPECT_EQ(Lit(), (std::vector<int>{0, 0, 0})) << "every record of a \"mutex\" gets image 1";
    play.game->Update(MiniGameHarness::kFrame);
    const engVector way = kKnightStart - kSquareTwo;
    EXPECT_NEAR((Piece().position - kSquareTwo).Length(), 999.0f / 60.0f, 1e-3f);
    EXPECT_NEAR((Piece().position - kSquareTwo).Dot(way) / way.Length(), 999.0f / 60.0f, 1e-3f);
    for (int i = 0; i < 60 && play.game->m_nGameState == CKnightsMove_2::kReturning; ++i)
        play.game->Update(MiniGameHarness::kFrame);
    EXPECT_EQ(Piece().position, kKnightStart);
    EXPECT_EQ(play.game->m_nGameState, CKnightsMove_2::kIdle);

    // A second reset while the piece returns lists it again: each entry moves it, twice as fast.
    Release(kKnightStart);
    Release(kSquareTwo);
    ASSERT_EQ(Piece().position, kSquareTwo);
    play.game->Reset();
    play.game->Reset();
    EXPECT_EQ(play.game->m_vReturning.size(), 2u);
    play.game->Update(MiniGameHarness::kFrame);
    EXPECT_NEAR((Piece().position - kSquareTwo).Length(), 2 * 999.0f / 60.0f, 1e-3f);

    KnightsLayout layout;
    layout.speed = 0;
    ASSERT_TRUE(Make(layout));
    Release(kKnightStart);
    Release(kSquareTwo);
    play.game->Reset();
    play.game->Update(MiniGameHarness::kFrame);
    EXPECT_EQ(Piece().position, kKnightStart);
    EXPECT_EQ(play.game->m_nGameState, CKnightsMove_2::kIdle);
    EXPECT_EQ(set_i_test::LogLinesWith(*play.harness, "no speed", "a piece's way home"), 1);
}

TEST_F(KnightCoverageTest, TheStateIsEveryPositionWithTheCarriedPieceOnItsStartSquare) {
    ASSERT_TRUE(Make());
    Release(kKnightStart);
    Release(kSquareOne);
    Release(kSquareOne);
    ASSERT_EQ(play.game->m_nGameState, CKnightsMove_2::kCarrying);
    const std::optional<std::string> text = play.game->SaveState();
    ASSERT_TRUE(text);
    EXPECT_EQ(RawStateText(*text), set_i_test::VectorsText({{0, 0}, {40, 0}, {80, 0}, {0, 100}}));
    // The carried piece was put there, and is carried on from the pointer in the next frame.
    EXPECT_EQ(Piece().position, (engVector{0, 100}));
    EXPECT_EQ(play.game->m_pDragObject, &Piece());
    play.game->Update(MiniGameHarness::kFrame);
    EXPECT_NE(Piece().position, (engVector{0, 100}));

    // Restored on square 2 the squares light at once; the state is not changed.
    ASSERT_TRUE(Make());
    ASSERT_TRUE(play.game->LoadState(set_i_test::VectorsText({{0, 0}, {40, 0}, {80, 0}, {40, 0}}).c_str()));
    EXPECT_EQ(Piece().position, kSquareTwo);
    EXPECT_EQ(Lit(), (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(play.game->m_nGameState, CKnightsMove_2::kIdle);
    EXPECT_FALSE(play.game->LoadState("<Serialize"));
    EXPECT_FALSE(play.game->LoadState(nullptr));
    EXPECT_EQ(Piece().position, kSquareTwo);
}

}  // namespace
