// The combinations (224) on the harness: a click matching two combinations finds only the first and
// the second at a later click; its flyer flies at "steam_time" / 10 and the last arrival solves;
// buttons wrap within 1 to "height" both ways; the sequence mode's order, a wrong click sending the
// 300 flyers back and the order starting again; a flyer at speed 0 lands at once; no flyer at all
// still solves; no state; the reset.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "minigames/set_g/SetCombinations.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/fixtures/SetGFixtures.h"
#include "tests/minigames/set_g/SetGGameTest.h"

namespace {

// Presses buttons until their states match combinations, and follows the flyer that each find
// sends off. Sprites 1 and 2 are the buttons, 11 and 12 the combinations, 201 and 202 the flyers
// for finds, 301 and 302 those for the ordered clicks. A find moves the game from kSetting to
// kFlying, and the tests wait for the landing before they go on. In the sequence mode, finding
// both leads to kSequence, where the combinations themselves are clicked. The checks read brush,
// image, position and phase straight from the game.
constexpr int kCombinationsType = 224;
const engVector* const kCombinationsButtonAt = set_combinations_fixture::kButtonAt;
const engVector* const kCombinationAt = set_combinations_fixture::kCombinationAt;

class SetCombinationsTest : public SetGGameTest<CSetCombinations> {
protected:
    CSetCombinations* Make(const set_combinations_fixture::Layout& layout = {}) {
        return MakeGame(kCombinationsType, set_combinations_fixture::Fixture(layout));
    }
    // Waits out flights in both directions, since kSequenceFailed lasts while the flyers return.
    // The 40 frames are ample for a path of 40 units at about 5.5 a frame, and they keep a stuck
    // flyer from hanging the run.
    void Settle() {
        for (int frames = 0; frames < 40 && (game->m_nPhase == CSetCombinations::kFlying ||
                                             game->m_nPhase == CSetCombinations::kSequenceFailed);
             ++frames)
            harness->frame();
    }
};

TEST_F(SetCombinationsTest, AClickMatchingTwoFindsOnlyTheFirstAndTheLastArrivalSolves) {
    ASSERT_TRUE(Make());
    // The image tells a combination's stage: 3 before it is found, 1 once found, 4 after its right
    // click in the sequence.
    EXPECT_EQ(Sprite(11).m_nImage, 3);
    PressOn(kCombinationsButtonAt[0]);
    EXPECT_EQ(Sprite(1).brush, 2);
    EXPECT_EQ(Sprite(2).brush, 2) << "linked one state on";
    EXPECT_EQ(Sprite(11).m_nImage, 1) << "found";
    EXPECT_EQ(Sprite(12).m_nImage, 3) << "matches too, but only the first is found";
    EXPECT_EQ(game->m_sHintText, "comb_text1");
    // The counter starts at 1, so 2 means one combination found.
    EXPECT_EQ(game->m_nFound, 2);
    EXPECT_EQ(game->m_pFlyer, &Sprite(201));
    EXPECT_EQ(CountSound(*harness, "comb_found"), 1);
    EXPECT_EQ(CountSound(*harness, "comb_found_chime"), 1);
    // The flyer at "steam_time" 10, MoveTowards' speed 10 / 10 = 1 (333 units a second): 40 units
    // take 7 or 8 frames.
    const float from = Sprite(201).position.y;
    // The two frames measured next cover about 11.1 units. From above -20 they end above -31.1, so
    // the stop at -40 cannot shorten the measured distance.
    ASSERT_GT(from, -20.0f);
    harness->frames(2);
    EXPECT_NEAR(from - Sprite(201).position.y, 2 * 333.0f / 60, 0.05f) << "two frames of 1/60 s";
    Settle();
    EXPECT_EQ(Sprite(201).position.y, -40);
    EXPECT_EQ(game->m_nPhase, CSetCombinations::kSetting);
    PressOn(kCombinationsButtonAt[1]);
    EXPECT_EQ(Sprite(2).brush, 1) << "2 steps on to 1";
    // 12 also matched after the first click, when button 2 stood at 2. It is found now with button
    // 2 at 1, so a later click can still find it after that button has moved on.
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
    // With two states, on from 2 and back from 1 are the wraps, and the other two rows are plain
    // steps. The brush is set by hand before each call, so the rows do not depend on one another.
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
    PressOn(kCombinationsButtonAt[0]);
    Settle();
    PressOn(kCombinationsButtonAt[1]);
    // There is no Settle before this check: the second find starts the order within the press
    // itself, sooner than a flight of 7 or 8 frames could end.
    EXPECT_EQ(game->m_nPhase, CSetCombinations::kSequence) << "both found: the order starts";
    PressOn(kCombinationAt[1]);  // 12: right
    EXPECT_EQ(Sprite(12).m_nImage, 4);
    EXPECT_EQ(game->m_pFlyer, &Sprite(301));
    Settle();
    EXPECT_EQ(Sprite(301).position.y, -40);
    EXPECT_EQ(game->m_nPhase, CSetCombinations::kSequence);
    PressOn(kCombinationAt[1]);  // 12 again: already clicked, passed over
    // The step stays at 1: a repeated click neither advances the order nor counts as a wrong one.
    EXPECT_EQ(game->m_nSequenceStep, 1);
    PressOn(kCombinationAt[0]);
    EXPECT_EQ(game->m_pFlyer, &Sprite(302));
    for (int frames = 0; frames < 40 && game->m_nPhase == CSetCombinations::kFlying; ++frames) harness->frame();
    EXPECT_EQ(game->m_nPhase, CSetCombinations::kSolved);
}

TEST_F(SetCombinationsTest, AWrongSequenceClickSendsTheFlyersBackAndTheOrderStartsAgain) {
    set_combinations_fixture::Layout layout;
    layout.sequenceMode = true;
    // The usual order is 12, then 11, which would make the second click below right. Since 12 is
    // passed over once clicked, asking for 12 twice makes 11 a wrong click.
    layout.order = {12, 12};
    ASSERT_TRUE(Make(layout));
    PressOn(kCombinationsButtonAt[0]);
    Settle();
    PressOn(kCombinationsButtonAt[1]);
    PressOn(kCombinationAt[1]);
    Settle();
    ASSERT_EQ(Sprite(301).position.y, -40);
    PressOn(kCombinationAt[0]);  // 11 where 12 is wanted
    EXPECT_EQ(game->m_nPhase, CSetCombinations::kSequenceFailed);
    // Three frames cover about 17 of the 40 units, so the flyer is caught between its two ends.
    harness->frames(3);
    EXPECT_GT(Sprite(301).position.y, -40) << "on its way back";
    EXPECT_LT(Sprite(301).position.y, 0);
    Settle();
    EXPECT_EQ(Sprite(301).position.y, 0) << "back at its start";
    EXPECT_EQ(game->m_nSequenceStep, 0);
    // The failure takes back the sequence click, 4 to 1, but not the find, which would be 3. The
    // player starts the order again without setting the buttons anew.
    EXPECT_EQ(Sprite(12).m_nImage, 1);
    EXPECT_EQ(Sprite(11).m_nImage, 1);
    EXPECT_EQ(game->m_nPhase, CSetCombinations::kSequence);
}

TEST_F(SetCombinationsTest, FlyersWithoutSpeedLandAtOnceAndWithoutFlyersTheGameStillEnds) {
    set_combinations_fixture::Layout still;
    // A time of 0 gives a speed of 0, with which a flyer would never arrive by moving; it has to
    // be put at its end within a frame.
    still.steamTime = 0;
    ASSERT_TRUE(Make(still));
    PressOn(kCombinationsButtonAt[0]);
    harness->frame();
    EXPECT_EQ(Sprite(201).position.y, -40);
    EXPECT_EQ(game->m_nPhase, CSetCombinations::kSetting);

    set_combinations_fixture::Layout bare;
    bare.withFlyers = false;
    ASSERT_TRUE(Make(bare));
    PressOn(kCombinationsButtonAt[0]);
    harness->frame();
    PressOn(kCombinationsButtonAt[1]);
    harness->frame();
    EXPECT_EQ(game->m_nPhase, CSetCombinations::kSolved);
}

TEST_F(SetCombinationsTest, NoStateIsKeptAndTheResetSetsTheButtonsBack) {
    ASSERT_TRUE(Make());
    PressOn(kCombinationsButtonAt[0]);
    Settle();
    // The text is well formed but still refused, so false here does not mean a parsing error.
    EXPECT_FALSE(game->LoadState("<Serialize><eng_vec_array size=\"0\"/></Serialize>"));
    harness->reset();
    EXPECT_EQ(Sprite(1).brush, 1);
    EXPECT_EQ(Sprite(2).brush, 1);
    EXPECT_EQ(Sprite(11).m_nImage, 3);
    EXPECT_EQ(Sprite(201).position.y, 0);
    // Back at 1, the counter's start, and not at 0.
    EXPECT_EQ(game->m_nFound, 1);
    EXPECT_TRUE(game->m_sHintText.empty());
}

}  // namespace
