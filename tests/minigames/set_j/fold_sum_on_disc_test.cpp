// The number discs summed on a ring (81) on the harness: the sectors a turned disc's numbers fall
// into (wrapped by the count of signs, counted only inside it); signs lit or put out; a ring naming
// only missing signs; a disc of no steps; the linked disc; the 300 ms gate; the state text of every
// angle and a restore that recomputes the flag; the lit sign drawn.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/MiniGameRecords.h"
#include "engine/gfx/Sprite.h"
#include "game/FindObject.h"
#include "game/minigames/MiniGameFramework.h"
#include "game/minigames/TemplateMiniGame.h"
#include "minigames/set_j/FoldSumOnDisc.h"
#include "minigames/set_j/MiniGamesSetJ.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/StateTexts.h"
#include "tests/minigames/harness/fixtures/FoldSumOnDiscFixture.h"

namespace {

using FoldLayout = fold_sum_fixture::Layout;
constexpr int kFoldType = 81;
constexpr float kFoldQuarter = 1.5707964f;

class FoldSumOnDiscTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterFindObjectGame();
        RegisterMiniGameFramework();
        RegisterTemplateMiniGames();
        RegisterMiniGamesSetJ();
    }
    CFoldSumOnDisc* Make(const FoldLayout& layout = {}, int frames = 25) {
        game = nullptr;
        harness.reset();
        harness = std::make_unique<MiniGameHarness>();
        if (!harness->make(kFoldType, fold_sum_fixture::Fixture(layout))) return nullptr;
        game = dynamic_cast<CFoldSumOnDisc*>(harness->game());
        harness->move(100, 700);
        if (frames > 0) harness->frames(frames);
        return game;
    }
    TSpriteStates& Sprite(size_t i) { return game->words.Sprites_Desc_States.at(i); }
    void Play(const MiniGameFixture::Step& drag) { harness->drag(drag.at, drag.to, drag.frames); }
    void Settle() {
        for (int i = 0; i < 200 && harness->game() == game && game->m_nState != CFoldSumOnDisc::kWaiting; ++i)
            harness->frame();
    }
    bool Completed() { return harness->game() != game || game->completeFlag; }

    std::unique_ptr<MiniGameHarness> harness;
    CFoldSumOnDisc* game = nullptr;
};

TEST_F(FoldSumOnDiscTest, ADiscStepsOnPutsItsNumbersIntoTheSectorsBehindWrappedAndOnlyInsideTheSigns) {
    struct Case {
        const char* what;
        std::vector<std::string> numbers;
        int firstAngle;
        int signCount;             // the ring names signs 11 to 10 + count
        std::vector<int> wanted;   // per sign
        bool solved;
    };
    const std::vector<Case> cases = {
        // Eight sectors, three steps on: the numbers 0 to 2 go into sectors 5 to 7.
        {"three on", {"5", "6", "7"}, 3, 8, {0, 0, 0, 0, 0, 5, 6, 7}, true},
        {"three on, one sum off", {"5", "6", "7"}, 3, 8, {0, 0, 0, 0, 0, 5, 6, 8}, false},
        // Four signs on eight sectors: number 0 (index -3 + 4 = 1) counts, number 1 (index 2) too,
        // number 2 (3), number 3 (0); numbers 4 to 7 (1 to 4) are beyond the signs but 4 -> 1.
        {"fewer signs than sectors", {"1", "2", "4", "8", "16", "32", "64", "128"}, 3, 4, {8, 1 + 16, 2 + 32, 4 + 64}, true},
        // At step 0 a number past the last sign is not counted.
        {"past the signs", {"1", "2", "3"}, 0, 2, {1, 2}, true},
    };
    for (const Case& c : cases) {
        FoldLayout layout;
        layout.sectors = 8;
        layout.discs = {fold_sum_fixture::Disc{c.numbers, 8, c.firstAngle}};
        layout.signNames.clear();
        for (int k = 0; k < c.signCount; ++k) layout.signNames.push_back(std::to_string(11 + k));
        layout.wanted = c.wanted;
        ASSERT_TRUE(Make(layout)) << c.what;
        EXPECT_EQ(game->CheckSums(), c.solved) << c.what;
    }
}

TEST_F(FoldSumOnDiscTest, SignsLightOrGoOutAndARingNamingOnlyMissingSignsIsSolvedAtOnce) {
    ASSERT_TRUE(Make());
    // A step on: sector 0 holds 2 (wants 1), sector 3 holds 1 (wants 4).
    EXPECT_FALSE(game->CheckSums());
    EXPECT_EQ(Sprite(1).m_nImage, CFoldSumOnDisc::kImageNormal);
    Play(fold_sum_fixture::QuarterBack());
    Settle();
    EXPECT_TRUE(Completed());

    // The first check comes with the restore of the start (the empty state text): solved there.
    FoldLayout missing;
    missing.signNames = {"71", "72"};
    ASSERT_TRUE(Make(missing, 0));
    EXPECT_TRUE(Completed());

    // Without sectors nothing is solved.
    FoldLayout flat;
    flat.sectors = 0;
    ASSERT_TRUE(Make(flat));
    EXPECT_FALSE(game->CheckSums());
}

TEST_F(FoldSumOnDiscTest, ADiscOfNoStepsStartsAtZeroAndTheLinkedDiscTurnsTheOtherWay) {
    FoldLayout layout;
    // Disc 2 (on top, grabbed) names disc 1, which has no steps.
    layout.discs = {fold_sum_fixture::Disc{{"0"}, 0, 3}, fold_sum_fixture::Disc{{"1"}, 4, 1, 1, false}};
    ASSERT_TRUE(Make(layout));
    EXPECT_EQ(Sprite(0).m_fAngle, 0.0f);
    EXPECT_FLOAT_EQ(Sprite(1).m_fAngle, kFoldQuarter);
    Play(fold_sum_fixture::QuarterOn());
    EXPECT_NEAR(Sprite(1).m_fAngle, 2 * kFoldQuarter, 0.011f);
    EXPECT_NEAR(Sprite(0).m_fAngle, -kFoldQuarter, 1e-3f) << "the other way";
    EXPECT_EQ(CountSound(*harness, "fold_grab"), 1);
}

TEST_F(FoldSumOnDiscTest, ADiscNamingItselfTurnsTwiceTheSameWayAndStaysTheOtherWay) {
    FoldLayout layout;
    layout.discs = {fold_sum_fixture::Disc{{"1", "2", "3", "4"}, 4, 1, 1, true}};
    ASSERT_TRUE(Make(layout));
    Play(fold_sum_fixture::QuarterOn());
    EXPECT_NEAR(Sprite(0).m_fAngle, 3 * kFoldQuarter, 0.011f) << "a quarter by the drag, one by the link";
    Settle();
    EXPECT_EQ(game->m_nState, CFoldSumOnDisc::kWaiting);
    layout.discs = {fold_sum_fixture::Disc{{"1", "2", "3", "4"}, 4, 1, 1, false}};
    layout.settleSpeed = 0.01f;
    ASSERT_TRUE(Make(layout));
    Play(fold_sum_fixture::QuarterOn());
    EXPECT_NEAR(Sprite(0).m_fAngle, kFoldQuarter, 0.011f) << "the link undoes the drag";
    Settle();
    EXPECT_EQ(game->m_nState, CFoldSumOnDisc::kWaiting) << "and the settle ends";
}

TEST_F(FoldSumOnDiscTest, AGrabInTheFirst300MsDoesNothing) {
    ASSERT_TRUE(Make({}, 1));
    Play(fold_sum_fixture::QuarterBack());
    EXPECT_EQ(game->m_nState, CFoldSumOnDisc::kWaiting);
    EXPECT_FLOAT_EQ(Sprite(0).m_fAngle, kFoldQuarter);
}

TEST_F(FoldSumOnDiscTest, TheStateTextHoldsEveryAngleAndARestoreRecomputesTheFlag) {
    ASSERT_TRUE(Make());
    Play(fold_sum_fixture::QuarterOn());
    Settle();
    const std::optional<std::string> text = game->SaveState();
    ASSERT_TRUE(text);
    EXPECT_EQ(RawStateText(*text), "<Serialize><float_array size=\"6\"><param>3.14</param><param>0</param>"
                                   "<param>0</param><param>0</param><param>0</param><param>0</param>"
                                   "</float_array></Serialize>");
    game = dynamic_cast<CFoldSumOnDisc*>(harness->restore(harness->save()));
    ASSERT_TRUE(game);
    EXPECT_FLOAT_EQ(Sprite(0).m_fAngle, 3.14f);
    // A text of the home angle solves; one that does not parse answers false and still recomputes.
    EXPECT_TRUE(game->LoadState("<Serialize><float_array size=\"1\"><param>0</param></float_array></Serialize>"));
    EXPECT_TRUE(game->completeFlag);
    Sprite(0).m_fAngle = kFoldQuarter;
    EXPECT_FALSE(game->LoadState("<Serialize><float_"));
    EXPECT_FALSE(game->completeFlag);
}

TEST_F(FoldSumOnDiscTest, AMatchedSignIsDrawnLit) {
    FoldLayout layout;
    layout.wanted = {2, 0, 0, 0};  // sector 0 holds 2 at the start: sign 11 lit at the first settle
    ASSERT_TRUE(Make(layout));
    class Sprite* lit = Sprite(1).m_vImages[TSpriteStates::kStatesList].at(3);
    ASSERT_TRUE(lit);
    harness->frame();
    EXPECT_TRUE(SpriteQuadExtents(*harness, lit).empty());
    game->CheckSums();
    harness->frame();
    EXPECT_FALSE(SpriteQuadExtents(*harness, lit).empty());
    EXPECT_EQ(Sprite(1).m_nImage, CFoldSumOnDisc::kImageLit);
    EXPECT_EQ(Sprite(2).m_nImage, CFoldSumOnDisc::kImageNormal) << "sign 12 wants 0, holds 3";
}

}  // namespace
