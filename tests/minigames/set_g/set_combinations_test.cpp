// The combinations (224) on the harness: a click matching two combinations finds only the first and
// the second at a later click; its flyer flies at "steam_time" / 10 and the last arrival solves;
// buttons wrap within 1 to "height" both ways; the sequence mode's order, a wrong click sending the
// 300 flyers back and the order starting again; a flyer at speed 0 lands at once; no flyer at all
// still solves; no state; the reset.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/FindObject.h"
#include "game/minigames/MiniGameFramework.h"
#include "game/minigames/TemplateMiniGame.h"
#include "minigames/set_g/MiniGamesSetG.h"
#include "minigames/set_g/SetCombinations.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/fixtures/SetGFixtures.h"

namespace {

constexpr int kCombinationsType = 224;
const engVector* const kCombinationsButtonAt = set_combinations_fixture::kButtonAt;
const engVector* const kCombinationAt = set_combinations_fixture::kCombinationAt;

class SetCombinationsTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterFindObjectGame();
        RegisterMiniGameFramework();
        RegisterTemplateMiniGames();
        RegisterMiniGamesSetG();
    }
    CSetCombinations* Make(const set_combinations_fixture::Layout& layout = {}) {
        game = nullptr;
        harness.reset();
        harness = std::make_unique<MiniGameHarness>();
        if (!harness->make(kCombinationsType, set_combinations_fixture::Fixture(layout))) return nullptr;
        game = dynamic_cast<CSetCombinations*>(harness->game());
        harness->move(100, 700);
        harness->frames(50);
        return game;
    }
    TSpriteStates& Sprite(int id) { return *game->GetSpriteById(id); }
    void Press(const engVector& field) {
        const engVector at = set_g_fixture::OnScreen(field);
        PressFrame(*harness, at.x, at.y);
        harness->move(100, 700);
    }
    void Settle() {
        for (int frames = 0; frames < 40 && (game->m_nPhase == CSetCombinations::kFlying ||
                                             game->m_nPhase == CSetCombinations::kSequenceFailed);
             ++frames)
            harness->frame();
    }

    std::unique_ptr<MiniGameHarness> harness = std::make_unique<MiniGameHarness>();
    CSetCombinations* game = nullptr;
};

TEST_F(SetCombinationsTest, AClickMatchingTwoFindsOnlyTheFirstAndTheLastArrivalSolves) {
    ASSERT_TRUE(Make());
    EXPECT_EQ(Sprite(11).m_nImage, 3);
    Press(kCombinationsButtonAt[0]);
    EXPECT_EQ(Sprite(1).brush, 2);
    EXPECT_EQ(Sprite(2).brush, 2) << "linked one state on";
    EXPECT_EQ(Sprite(11).m_nImage, 1) << "found";
    EXPECT_EQ(Sprite(12).m_nImage, 3) << "matches too, but only the first is found";
    EXPECT_EQ(game->m_sHintText, "comb_text1");
    EXPECT_EQ(game->m_nFound, 2);
    EXPECT_EQ(game->m_pFlyer, &Sprite(201));
    EXPECT_EQ(CountSound(*harness, "comb_found"), 1);
    EXPECT_EQ(CountSound(*harness, "comb_found_chime"), 1);
    // The flyer at speed 1 (333 units a second): 40 units take 7 or 8 frames; one frame has passed.
    harness->frames(3);
    EXPECT_LT(Sprite(201).position.y, -15);
    EXPECT_GT(Sprite(201).position.y, -30);
    Settle();
    EXPECT_EQ(Sprite(201).position.y, -40);
    EXPECT_EQ(game->m_nPhase, CSetCombinations::kSetting);
    Press(kCombinationsButtonAt[1]);
    EXPECT_EQ(Sprite(2).brush, 1) << "2 steps on to 1";
    EXPECT_EQ(Sprite(12).m_nImage, 1);
    EXPECT_EQ(game->m_pFlyer, &Sprite(202));
    for (int frames = 0; frames < 40 && game->m_nPhase == CSetCombinations::kFlying; ++frames) harness->frame();
    EXPECT_EQ(game->m_nPhase, CSetCombinations::kSolved);
    EXPECT_GE(FramesUntilClosed(*harness), 0);
}

TEST_F(SetCombinationsTest, ButtonsWrapWithinTheirStatesBothWays) {
    ASSERT_TRUE(Make());
    TSpriteStates& button = Sprite(1);
    struct Case {
        int from;
        bool forward;
        int to;
    };
    for (const Case& c : {Case{2, true, 1}, Case{1, true, 2}, Case{1, false, 2}, Case{2, false, 1}}) {
        button.brush = c.from;
        game->StepButton(button, c.forward);
        EXPECT_EQ(button.brush, c.to) << c.from << (c.forward ? " on" : " back");
    }
}

TEST_F(SetCombinationsTest, TheSequenceModeSolvesOnceTheFoundCombinationsAreClickedInOrder) {
    set_combinations_fixture::Layout layout;
    layout.sequenceMode = true;
    ASSERT_TRUE(Make(layout));
    Press(kCombinationsButtonAt[0]);
    Settle();
    Press(kCombinationsButtonAt[1]);
    EXPECT_EQ(game->m_nPhase, CSetCombinations::kSequence) << "both found: the order starts";
    Press(kCombinationAt[1]);  // 12: right
    EXPECT_EQ(Sprite(12).m_nImage, 4);
    EXPECT_EQ(game->m_pFlyer, &Sprite(301));
    Settle();
    EXPECT_EQ(Sprite(301).position.y, -40);
    EXPECT_EQ(game->m_nPhase, CSetCombinations::kSequence);
    Press(kCombinationAt[1]);  // 12 again: already clicked, passed over
    EXPECT_EQ(game->m_nSequenceStep, 1);
    Press(kCombinationAt[0]);
    EXPECT_EQ(game->m_pFlyer, &Sprite(302));
    for (int frames = 0; frames < 40 && game->m_nPhase == CSetCombinations::kFlying; ++frames) harness->frame();
    EXPECT_EQ(game->m_nPhase, CSetCombinations::kSolved);
}

TEST_F(SetCombinationsTest, AWrongSequenceClickSendsTheFlyersBackAndTheOrderStartsAgain) {
    set_combinations_fixture::Layout layout;
    layout.sequenceMode = true;
    layout.order = {12, 12};
    ASSERT_TRUE(Make(layout));
    Press(kCombinationsButtonAt[0]);
    Settle();
    Press(kCombinationsButtonAt[1]);
    Press(kCombinationAt[1]);
    Settle();
    ASSERT_EQ(Sprite(301).position.y, -40);
    Press(kCombinationAt[0]);  // 11 where 12 is wanted
    EXPECT_EQ(game->m_nPhase, CSetCombinations::kSequenceFailed);
    harness->frames(3);
    EXPECT_GT(Sprite(301).position.y, -40) << "on its way back";
    EXPECT_LT(Sprite(301).position.y, 0);
    Settle();
    EXPECT_EQ(Sprite(301).position.y, 0) << "back at its start";
    EXPECT_EQ(game->m_nSequenceStep, 0);
    EXPECT_EQ(Sprite(12).m_nImage, 1);
    EXPECT_EQ(Sprite(11).m_nImage, 1);
    EXPECT_EQ(game->m_nPhase, CSetCombinations::kSequence);
}

TEST_F(SetCombinationsTest, FlyersWithoutSpeedLandAtOnceAndWithoutFlyersTheGameStillEnds) {
    set_combinations_fixture::Layout still;
    still.steamTime = 0;
    ASSERT_TRUE(Make(still));
    Press(kCombinationsButtonAt[0]);
    harness->frame();
    EXPECT_EQ(Sprite(201).position.y, -40);
    EXPECT_EQ(game->m_nPhase, CSetCombinations::kSetting);

    set_combinations_fixture::Layout bare;
    bare.withFlyers = false;
    ASSERT_TRUE(Make(bare));
    Press(kCombinationsButtonAt[0]);
    harness->frame();
    Press(kCombinationsButtonAt[1]);
    harness->frame();
    EXPECT_EQ(game->m_nPhase, CSetCombinations::kSolved);
}

TEST_F(SetCombinationsTest, NoStateIsKeptAndTheResetSetsTheButtonsBack) {
    ASSERT_TRUE(Make());
    Press(kCombinationsButtonAt[0]);
    Settle();
    EXPECT_FALSE(game->LoadState("<Serialize><eng_vec_array size=\"0\"/></Serialize>"));
    harness->reset();
    EXPECT_EQ(Sprite(1).brush, 1);
    EXPECT_EQ(Sprite(2).brush, 1);
    EXPECT_EQ(Sprite(11).m_nImage, 3);
    EXPECT_EQ(Sprite(201).position.y, 0);
    EXPECT_EQ(game->m_nFound, 1);
    EXPECT_TRUE(game->m_sHintText.empty());
}

}  // namespace
