// The key pins (291) on the harness: the strict in-place test, the allowed heights (the lowest
// reached, the highest never), per-frame moves of the pin and its companions (subtracted at a speed
// of 0), the selection wrapping both ways, the check display and its end, the key tried by "play",
// the reset putting the pins back and the empty list of points as the state text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/FindObject.h"
#include "game/minigames/MiniGameFramework.h"
#include "minigames/set_d/MakeTheKey2.h"
#include "minigames/set_d/MiniGamesSetD.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/fixtures/KeyPinsFixture.h"
#include "world/WorldObject.h"

namespace {

namespace kp = key_pins_fixture;
constexpr int kKeyPinsType = 291;

class KeyPinsTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterFindObjectGame();
        RegisterMiniGameFramework();
        RegisterMiniGamesSetD();
    }
    // Uses the same harness again but drops the saved game, so every layout starts from its data.
    // The result is not stored: a test must assign it to `game` before calling Object or Y, which
    // read through that member.
    CMakeTheKey_2* Make(const kp::Layout& layout = {}) {
        harness.forgetSavedGame();
        if (!harness.make(kKeyPinsType, kp::Fixture(layout))) return nullptr;
        harness.frames(2);
        return dynamic_cast<CMakeTheKey_2*>(harness.game());
    }
    CWorldObject* Object(const char* name) { return game->FindObject(name); }
    // The object must exist, as neither the lookup nor its position is checked for null.
    float Y(const char* name) { return Object(name)->GetPosition()->y; }
    // The button held for `frames` frames after its press frame, then released.
    void Hold(engVector at, int frames) {
        harness.input().MoveTo(at.x, at.y);
        harness.input().Hold(1, true);
        // The extra frame is the press itself, so the pin moves for `frames` frames.
        harness.frames(1 + frames);
        harness.input().Hold(1, false);
        // The release needs a frame of its own for the game to see it and stop the pin.
        harness.frame();
    }
    MiniGameHarness harness;
    CMakeTheKey_2* game = nullptr;
};

TEST_F(KeyPinsTest, RaisingThePinIntoPlaceAndPlayingSolvesAndPlayingTooEarlyDoesNot) {
    game = Make();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(Object("mk_pin1")->GetStateIndex(), 2) << "the first pin selected";
    EXPECT_EQ(Object("mk_pin2")->GetStateIndex(), 1);
    harness.click(kp::kPlay.x, kp::kPlay.y);
    harness.frame();
    EXPECT_FALSE(game->solved) << "pin 1 stands 50 off";
    // Up lowers y: 300 - 8 * 5 = 260, which is 10 from the target at 250 and inside the tolerance
    // of 15. The companion goes from 300 to 300 - 8 * 2 = 284.
    Hold(kp::kUp, 8);
    EXPECT_EQ(Y("mk_pin1"), 260.0f) << "5 a frame for eight frames";
    EXPECT_EQ(Y("mk_gear"), 284.0f) << "the companion 2 a frame the same way";
    EXPECT_EQ(game->phase, CMakeTheKey_2::kIdle);
    harness.click(kp::kPlay.x, kp::kPlay.y);
    harness.frame();
    EXPECT_TRUE(game->solved);
    EXPECT_GE(FramesUntilClosed(harness), 0);
}

TEST_F(KeyPinsTest, APinExactlyAtTheToleranceIsOutOfPlaceAndOneWithoutATargetToo) {
    game = Make();
    ASSERT_NE(game, nullptr);
    struct Case {
        float y;
        bool in;
    };
    // The target is 250 and the test is strict: 265 and 235 are exactly 15 away and count as out,
    // while 264.9 and 235.1 are in.
    for (const Case& c : std::vector<Case>{{250, true}, {264.9f, true}, {265, false}, {235, false}, {235.1f, true}}) {
        Object("mk_pin1")->SetPosition(300, c.y);
        EXPECT_EQ(game->IsPinInPlace(0), c.in) << c.y;
    }
    kp::Layout layout;
    // One target for two pins leaves index 1 without any.
    layout.targets = {"300|250"};
    game = Make(layout);
    EXPECT_TRUE(game->IsPinInPlace(1) == false) << "no target";
    harness.click(kp::kPlay.x, kp::kPlay.y);
    harness.frame();
    EXPECT_FALSE(game->solved);
}

TEST_F(KeyPinsTest, TheLowestHeightIsReachedAndTheHighestNever) {
    struct Case {
        std::string speed;
        engVector heights;
        float y;
    };
    // From 300 at 50 a frame: down to 100 exactly (allowed), up towards 400 (never reached).
    for (const Case& c : std::vector<Case>{{"-50", {100, 400}, 100}, {"50", {100, 400}, 350}, {"50", {100, 401}, 400}}) {
        kp::Layout layout;
        layout.speed = c.speed;
        layout.heights = c.heights;
        game = Make(layout);
        ASSERT_NE(game, nullptr);
        // Ten frames are more than any case needs, so it is the limit that stops the pin and not
        // the release.
        Hold(kp::kUp, 10);
        EXPECT_EQ(Y("mk_pin1"), c.y) << c.speed << " " << c.heights.y;
    }
}

TEST_F(KeyPinsTest, ASpeedOfZeroLeavesThePinAndSubtractsTheCompanionsAmounts) {
    kp::Layout layout;
    layout.speed = "0";
    game = Make(layout);
    ASSERT_NE(game, nullptr);
    Hold(kp::kUp, 5);
    EXPECT_EQ(Y("mk_pin1"), 300.0f);
    // Five frames at 2 each, taken from 300: with a speed of 0 the companion still moves towards
    // smaller y while the pin stays.
    EXPECT_EQ(Y("mk_gear"), 290.0f);
    EXPECT_TRUE(game->companions.empty()) << "released: the companions are forgotten";
}

TEST_F(KeyPinsTest, SwitchWrapsPastTheEndToTheFirstAndBelowTheFirstToTheLast) {
    struct Case {
        std::string step;
        long first, second;  // the selection after one press and after two
    };
    // With two pins, an index past the end becomes 0 and one below zero becomes 1, whatever the
    // distance. It is no modulo: 0 + 5 gives 0, where a remainder would give 1. A step of -7 leads
    // to 1 from either pin.
    for (const Case& c : std::vector<Case>{{"1", 1, 0}, {"-1", 1, 0}, {"5", 0, 0}, {"-7", 1, 1}}) {
        kp::Layout layout;
        layout.step = c.step;
        game = Make(layout);
        ASSERT_NE(game, nullptr);
        harness.click(kp::kNext.x, kp::kNext.y);
        harness.frame();
        EXPECT_EQ(game->selectedIndex, c.first) << c.step;
        // State 2 marks the selected pin and state 1 the other.
        EXPECT_EQ(Object("mk_pin2")->GetStateIndex(), c.first == 1 ? 2 : 1) << c.step;
        harness.click(kp::kNext.x, kp::kNext.y);
        harness.frame();
        EXPECT_EQ(game->selectedIndex, c.second) << c.step << " twice";
        EXPECT_EQ(Object("mk_pin1")->GetStateIndex(), c.second == 0 ? 2 : 1);
    }
}

TEST_F(KeyPinsTest, TheCheckShowsEachPinForItsSecondsAndTheResetPutsThePinsBack) {
    game = Make();
    ASSERT_NE(game, nullptr);
    harness.click(kp::kCheck.x, kp::kCheck.y);
    harness.frame();
    EXPECT_EQ(game->phase, CMakeTheKey_2::kChecking);
    // During the check, states 3 and 4 replace the selection look; the selected pin gets its state
    // 2 back when the check ends.
    EXPECT_EQ(Object("mk_pin1")->GetStateIndex(), 4) << "out of place";
    EXPECT_EQ(Object("mk_pin2")->GetStateIndex(), 3) << "in place";
    // The check lasts one second, 60 frames. These 55 stay inside it, and the next 10 pass its
    // end.
    harness.frames(55);
    EXPECT_EQ(game->phase, CMakeTheKey_2::kChecking) << "still within the second";
    harness.frames(10);
    EXPECT_EQ(game->phase, CMakeTheKey_2::kIdle);
    EXPECT_EQ(Object("mk_pin1")->GetStateIndex(), 2);
    // The list of points is empty even after play, so the state text carries no pin heights.
    EXPECT_EQ(game->SaveState(), "<?xml version=\"1.0\"?>\n<Serialize>\n\t<eng_vec_array size=\"0\" />\n</Serialize>\n");
    // Four frames at 5 bring the pin from 300 to 280, so the reset has something to undo.
    Hold(kp::kUp, 4);
    ASSERT_EQ(Y("mk_pin1"), 280.0f);
    harness.reset();
    harness.frames(2);
    // The game is fetched again after the reset instead of relying on the earlier pointer.
    game = dynamic_cast<CMakeTheKey_2*>(harness.game());
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(Y("mk_pin1"), 300.0f);
}

}  // namespace
