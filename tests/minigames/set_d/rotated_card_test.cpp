// The whirling card pairs (307) on the harness: the wait, a first card that a second click keeps,
// the pair that solves in its frame, a mismatch and pair 0 turning every unmatched card to 2 and
// back to 1, the centre's circle and the cards' circle at a known time, a mismatch without circling
// that still spins, the control centre's reset keeping the orbits, and the empty integer list.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/Angles.h"
#include "flow/GameControlCenter.h"
#include "game/FindObject.h"
#include "game/minigames/MiniGameFramework.h"
#include "minigames/set_d/MiniGamesSetD.h"
#include "minigames/set_d/RotatedCard.h"
#include "minigames/shared/SharedBodies.h"
#include "tests/minigames/harness/ContractFixtures.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/fixtures/RotatedCardFixture.h"
#include "world/WorldObject.h"

namespace {

namespace rc = rotated_card_fixture;
constexpr int kRotatedCardType = 307;
// At 60 frames a second the 0.5 s wait is 30 frames, so 32 leave two to spare.
constexpr int kWaitFrames = 32;  // past the 0.5 s wait

class RotatedCardTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterFindObjectGame();
        RegisterMiniGameFramework();
        RegisterMiniGamesSetD();
    }
    // Runs a single frame, so the game is still in its opening wait when it is returned. A test
    // that picks cards has to run kWaitFrames first, and one that counts time has to add this
    // frame.
    CRotatedCard* Make(const rc::Layout& layout = {}) {
        harness.forgetSavedGame();
        if (!harness.make(kRotatedCardType, rc::Fixture(layout))) return nullptr;
        harness.frame();
        return dynamic_cast<CRotatedCard*>(harness.game());
    }
    // Takes the corner where the fixture lays the card, so it hits only while the cards stand
    // there. A test with circling cards must read the positions instead.
    void Press(engVector corner) {
        const engVector at = rc::Middle(corner);
        harness.click(at.x, at.y);
    }
    // Gives -1 when the game or the object is missing, so the comparison fails with a message
    // instead of the test crashing on null.
    int StateOf(const char* name) {
        auto* game = dynamic_cast<CRotatedCard*>(harness.game());
        CWorldObject* object = game ? game->FindObject(name) : nullptr;
        return object ? object->GetStateIndex() : -1;
    }
    MiniGameHarness harness;
};

TEST_F(RotatedCardTest, AfterTheWaitAPairSolvesInItsFrameAndTheFirstCardStaysFirst) {
    CRotatedCard* game = Make();
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(game->orbits.size(), 1u);
    EXPECT_EQ(StateOf("rc_a"), CRotatedCard::kBetweenTurns);
    Press(rc::kA);
    EXPECT_EQ(game->firstCard, nullptr) << "no pick while waiting";
    harness.frames(kWaitFrames);
    EXPECT_EQ(game->phase, CRotatedCard::kPlaying);
    EXPECT_EQ(StateOf("rc_a"), CRotatedCard::kPlayable);
    Press(rc::kA);
    // The second click on the same card neither puts it back nor pairs it with itself, although
    // its pair number is of course equal.
    Press(rc::kA);
    EXPECT_EQ(game->firstCard, game->FindObject("rc_a")) << "a card clicked twice stays first";
    EXPECT_EQ(StateOf("rc_a"), CRotatedCard::kFirst);
    Press(rc::kB);
    // Checked straight after the click with no further frame. The layout has just this one pair,
    // so matching it ends the game.
    EXPECT_EQ(game->phase, CRotatedCard::kSolved);
    EXPECT_TRUE(game->solved);
    EXPECT_EQ(StateOf("rc_a"), CRotatedCard::kMatched);
    EXPECT_EQ(StateOf("rc_b"), CRotatedCard::kMatched);
    EXPECT_EQ(CountSound(harness, "rc_pair"), 1);
    EXPECT_GE(FramesUntilClosed(harness), 0);
}

TEST_F(RotatedCardTest, AMismatchAndPairZeroTurnEveryUnmatchedCardToTwoThenOne) {
    struct Case {
        const char* what;
        std::string pairC, pairD;
        engVector first, second;
    };
    // In the first case the numbers differ. In the second they are equal, but 0 and 0 do not make
    // a pair, so equal numbers match only when they are not 0.
    const Case cases[] = {{"pairs 1 and 2", "2", "2", rc::kA, rc::kC}, {"two cards of pair 0", "0", "0", rc::kC, rc::kD}};
    for (const Case& c : cases) {
        rc::Layout layout;
        layout.fourCards = true;
        layout.pairC = c.pairC;
        layout.pairD = c.pairD;
        CRotatedCard* game = Make(layout);
        ASSERT_NE(game, nullptr) << c.what;
        harness.frames(kWaitFrames);
        Press(c.first);
        Press(c.second);
        EXPECT_EQ(game->phase, CRotatedCard::kMismatch) << c.what;
        // Both passes of the loop expect exactly 1, so this relies on the sound count starting
        // anew with each game built.
        EXPECT_EQ(CountSound(harness, "rc_miss"), 1) << c.what;
        for (const char* name : {"rc_a", "rc_b", "rc_c", "rc_d"})
            EXPECT_EQ(StateOf(name), CRotatedCard::kBetweenTurns) << c.what << " " << name;
        harness.frames(kWaitFrames);
        EXPECT_EQ(game->phase, CRotatedCard::kPlaying) << c.what;
        // "rc_b" is clicked in neither case, so this shows that the cards left alone are turned
        // back as well.
        EXPECT_EQ(StateOf("rc_b"), CRotatedCard::kPlayable) << c.what;
        EXPECT_FALSE(game->solved) << c.what;
    }
}

TEST_F(RotatedCardTest, TheCentreCirclesTheCommonPointAndCarriesItsCards) {
    rc::Layout layout;
    layout.circle = "1";
    CRotatedCard* game = Make(layout);
    ASSERT_NE(game, nullptr);
    harness.frames(29);  // 30 frames of whirl: 0.5 rad
    // 30 frames are 0.5 s, and at 1 rad a second 0.5 rad. The centre is then about 87.8 right of
    // the common point and 47.9 above it; the sine is subtracted because y grows downward. The
    // circling thus goes on during the opening wait.
    const float t = 30.0f / 60.0f;
    const engVector centre = *game->FindObject("rc_centre")->GetPosition();
    EXPECT_NEAR(centre.x, rc::kCommon.x + std::cos(t) * 100.0f, 0.05f);
    EXPECT_NEAR(centre.y, rc::kCommon.y - std::sin(t) * 100.0f, 0.05f);
    const engVector card = *game->FindObject("rc_a")->GetPosition();
    // The card keeps its starting offset from the centre: it is moved along with it, but not
    // turned around it.
    EXPECT_NEAR(card.x - centre.x, rc::kA.x - rc::kCentre.x, 0.05f) << "carried without circling";
    EXPECT_NEAR(card.y - centre.y, rc::kA.y - rc::kCentre.y, 0.05f);
}

TEST_F(RotatedCardTest, AMismatchWithoutCirclingStillSpinsTheCards) {
    rc::Layout layout;
    layout.fourCards = true;
    layout.cardCircle = "1";
    layout.cardSpin = "1";
    // The circling speed is multiplied by this during a mismatch, so 0 stops the circling there
    // while the spin is left alone.
    layout.faster = "0";
    CRotatedCard* game = Make(layout);
    ASSERT_NE(game, nullptr);
    harness.frames(kWaitFrames);
    CWorldObject* b = game->FindObject("rc_b");
    // The cards circle while the player picks: aim at where they stand.
    const engVector a = *game->FindObject("rc_a")->GetPosition();
    harness.click(a.x + 20, a.y + 20);
    // Read only after the first click, since the frames of that click have moved the card on.
    const engVector c = *game->FindObject("rc_c")->GetPosition();
    harness.click(c.x + 20, c.y + 20);
    ASSERT_EQ(game->phase, CRotatedCard::kMismatch);
    // Taken once the mismatch has begun; up to then the cards were still circling, and an earlier
    // position would not compare.
    const engVector before = *b->GetPosition();
    const float turned = b->GetRotation();
    harness.frames(10);
    EXPECT_NEAR(b->GetPosition()->x, before.x, 1e-3f) << "no circling at 0 times";
    EXPECT_NEAR(b->GetPosition()->y, before.y, 1e-3f);
    // 10 frames at 1 rad a second add about 0.167 rad. The sum is wrapped because the turn may
    // pass the full circle, where the plain sum would no longer equal the card's rotation.
    float expected = turned + 10.0f / 60.0f;
    WrapAngle(expected);
    EXPECT_NEAR(b->GetRotation(), expected, 1e-3f) << "the spin goes on";
}

TEST_F(RotatedCardTest, TheControlCentresResetKeepsTheOrbits) {
    rc::Layout layout;
    layout.circle = "1";
    CRotatedCard* game = Make(layout);
    ASSERT_NE(game, nullptr);
    harness.frames(kWaitFrames);
    Press(rc::kA);
    ASSERT_NE(harness.centre(), nullptr);
    const engVector centre = *game->FindObject("rc_centre")->GetPosition();
    // The flag tells Reset that the control centre is asking. It is set and cleared by hand here
    // because Reset is called directly.
    harness.centre()->m_bResetInProgress = true;
    game->Reset();
    harness.centre()->m_bResetInProgress = false;
    EXPECT_EQ(game->phase, CRotatedCard::kWaiting);
    EXPECT_EQ(game->firstCard, nullptr);
    EXPECT_EQ(StateOf("rc_a"), CRotatedCard::kBetweenTurns);
    EXPECT_EQ(game->orbits.size(), 1u);
    // No frame runs between the two readings, so the positions can be compared exactly; a new
    // layout of the orbit would move the centre back to its start.
    EXPECT_EQ(game->FindObject("rc_centre")->GetPosition()->x, centre.x) << "the orbit stands where it was";
    EXPECT_EQ(game->SaveState(), SaveEmptyIntState());
}

}  // namespace
