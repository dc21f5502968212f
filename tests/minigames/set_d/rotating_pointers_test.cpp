// The dial buttons with pointer rays (547) on the harness: the gate, rays touching fewer than two
// pieces, three rays moving three pieces one place round at a known time and the button's turn
// after them, a piece on two rays taking part twice, all home ending the game by the finished flag,
// the skip gliding every piece home, and the empty vector list as the state text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/FindObject.h"
#include "game/minigames/EmptyState.h"
#include "game/minigames/MiniGameFramework.h"
#include "minigames/set_d/MiniGamesSetD.h"
#include "minigames/set_d/RotatingPointers.h"
#include "tests/minigames/harness/ContractFixtures.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/fixtures/RotatingPointersFixture.h"
#include "world/WorldObject.h"

namespace {

namespace rb = rotating_pointers_fixture;
constexpr int kRotatingPointersType = 547;
// At roughly 16 ms a frame this is a little over 700 ms, so a press after these frames falls
// outside the gate that ignores early ones.
constexpr int kPointersGateFrames = 45;

// GoogleTest builds a new fixture object for each test, so every test owns its harness, and SetUp
// registers the game types before a test body asks for type 547.
class RotatingPointersTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterFindObjectGame();
        RegisterMiniGameFramework();
        RegisterMiniGamesSetD();
    }
    // Drops the saved game first, so a test that calls it in a loop starts each round from the
    // fixture's own layout. Null means the game was not made or is of another class, so callers
    // assert before using the pointer.
    CRotateButtonMini* Make(const rb::Layout& layout = {}) {
        harness.forgetSavedGame();
        if (!harness.make(kRotatingPointersType, rb::Fixture(layout))) return nullptr;
        harness.frames(kPointersGateFrames);
        return dynamic_cast<CRotateButtonMini*>(harness.game());
    }
    void PressButton() { harness.click(rb::kButtonAt.x, rb::kButtonAt.y); }
    // Returns a copy of the position, so an earlier reading does not change as the piece glides. A
    // missing game or object gives (-1, -1) instead of following a null pointer.
    engVector At(const char* name) {
        auto* game = dynamic_cast<CRotateButtonMini*>(harness.game());
        CWorldObject* object = game ? game->FindObject(name) : nullptr;
        return object ? *object->GetPosition() : engVector{-1, -1};
    }
    MiniGameHarness harness;
};

// Exact comparison is deliberate: a finished glide must put the piece on the place itself, not
// near it. Use it for pieces at rest; a piece under way is measured with FractionAlong.
bool PointersSame(engVector a, engVector b) { return a.x == b.x && a.y == b.y; }

TEST_F(RotatingPointersTest, ThreeRaysMoveThreePiecesOnePlaceRoundThenTheButtonTurnsAndAllHomeEnds) {
    rb::Layout layout;
    layout.homes = {rb::kPlace0, rb::kPlace1, rb::kPlace2};  // home where they start: never all home after a move
    CRotateButtonMini* game = Make(layout);
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(game->pieces.size(), 3u);
    ASSERT_NE(game->probe, nullptr);
    std::vector<CWorldObject*> taken;
    // The order matters as well as the count, because it sets the direction: each piece takes the
    // place of the one before it in the list, and the first takes the last one's. So p1 goes to
    // place 0, p2 to place 1 and p0 to place 2.
    game->CollectPieces(game->buttons[0], taken);
    ASSERT_EQ(taken.size(), 3u);
    EXPECT_EQ(taken[0]->GetName(), "rb_p0");
    EXPECT_EQ(taken[1]->GetName(), "rb_p1");
    EXPECT_EQ(taken[2]->GetName(), "rb_p2");
    PressButton();
    EXPECT_EQ(game->phase, CRotateButtonMini::kPiecesMoving);
    // 100 ms linear: p1 glides from its place toward p0's, a known share after the press frames.
    harness.frames(2);
    const float share = FractionAlong(rb::kPlace1, rb::kPlace0, At("rb_p1"));
    EXPECT_GT(share, 0.25f);
    EXPECT_LT(share, 0.75f);
    harness.frames(6);
    EXPECT_TRUE(PointersSame(At("rb_p1"), rb::kPlace0));
    EXPECT_TRUE(PointersSame(At("rb_p2"), rb::kPlace1));
    EXPECT_TRUE(PointersSame(At("rb_p0"), rb::kPlace2));
    EXPECT_EQ(game->phase, CRotateButtonMini::kButtonTurning);
    harness.frames(10);
    EXPECT_EQ(game->phase, CRotateButtonMini::kWaiting);
    // The rotation is held in radians: 120 degrees is about 2.094, a third of a turn, which fits
    // three pieces moving one place round.
    EXPECT_NEAR(game->buttons[0].object->GetRotation(), 120 * CRotateButtonMini::kPi / 180, 1e-4);
    EXPECT_FALSE(game->IsFinished()) << "a wrong move does not win";
    // Two more presses bring every piece back to its start, its home.
    PressButton();
    // The second move and its turn must both be over before the third press. Over the three
    // presses p0 goes from place 0 to 2, then 1, then 0, and the others close the same cycle.
    harness.frames(20);
    PressButton();
    harness.frames(10);
    EXPECT_EQ(game->phase, CRotateButtonMini::kFinished);
    EXPECT_FALSE(game->solved) << "the solved byte stays clear";
    EXPECT_EQ(game->FindObject("gate")->GetStateIndex(), 1);
    EXPECT_GE(FramesUntilClosed(harness), 0);
}

// The buttons are the game's world objects of their names, listed among its puzzle objects or not.
TEST_F(RotatingPointersTest, AButtonNotListedAsAPuzzleObjectStillTurnsThePieces) {
    MiniGameFixture fixture = rb::Fixture();
    ASSERT_TRUE(LeaveOutOfBehavior(fixture, "<name>rb_button</name>", ""));
    harness.forgetSavedGame();
    ASSERT_TRUE(harness.make(kRotatingPointersType, fixture));
    harness.frames(kPointersGateFrames);
    auto* game = dynamic_cast<CRotateButtonMini*>(harness.game());
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(game->buttons.size(), 1u);
    PressButton();
    EXPECT_EQ(game->phase, CRotateButtonMini::kPiecesMoving);
}

TEST_F(RotatingPointersTest, RaysTouchingFewerThanTwoPiecesDoNothing) {
    struct Case {
        const char* rays;
        const char* raySprite;
    };
    // The cases are a single ray, no ray at all, two rays at angles that do not reach two pieces,
    // and three well-aimed rays whose sprite name does not resolve.
    for (const Case& c : std::vector<Case>{{"0", "spt_rb_ray"}, {"", "spt_rb_ray"}, {"60|180", "spt_rb_ray"},
                                           {"0|120|240", "spt_rb_missing"}}) {
        const std::string rays = std::string(c.rays) + " with " + c.raySprite;
        rb::Layout layout;
        layout.rays = c.rays;
        layout.raySprite = c.raySprite;
        CRotateButtonMini* game = Make(layout);
        ASSERT_NE(game, nullptr) << rays;
        PressButton();
        harness.frames(20);
        // The phase alone proves little, since a whole move and turn could have ended within 20
        // frames and be waiting again. The piece's place and the button's rotation show that
        // nothing ran.
        EXPECT_EQ(game->phase, CRotateButtonMini::kWaiting) << rays;
        EXPECT_TRUE(PointersSame(At("rb_p0"), rb::kPlace0)) << rays;
        EXPECT_EQ(game->buttons[0].object->GetRotation(), 0.0f) << "no turn: " << rays;
    }
}

TEST_F(RotatingPointersTest, APieceOnTwoRaysTakesPartTwice) {
    rb::Layout layout;
    // Two rays at 0 both find p0 and the ray at 120 finds p1, so the list is p0, p0, p1 with no
    // duplicate removed. The last entry heads for the place of the one before it, place 0.
    layout.rays = "0|0|120";
    CRotateButtonMini* game = Make(layout);
    ASSERT_NE(game, nullptr);
    PressButton();
    ASSERT_EQ(game->moving.size(), 3u);
    EXPECT_EQ(game->moving[0], game->moving[1]);
    EXPECT_EQ(game->moving[0]->GetName(), "rb_p0");
    EXPECT_EQ(game->moving[2]->GetName(), "rb_p1");
    // The base position is already the target right after the press, while the drawn position is
    // still gliding there.
    EXPECT_TRUE(PointersSame(*game->moving[2]->GetBasePosition(), rb::kPlace0));
}

TEST_F(RotatingPointersTest, OneClickSendsEveryPieceHomeAndTheGateHoldsTheFirstPress) {
    harness.forgetSavedGame();
    ASSERT_NE(harness.make(kRotatingPointersType, rb::Fixture()), nullptr);
    // Make is not used here because it waits the gate out; two frames leave the first press inside
    // it.
    harness.frames(2);
    auto* game = dynamic_cast<CRotateButtonMini*>(harness.game());
    ASSERT_NE(game, nullptr);
    PressButton();
    EXPECT_EQ(game->phase, CRotateButtonMini::kWaiting) << "inside the 700 ms gate";
    harness.frames(kPointersGateFrames);
    PressButton();
    // The default homes lie one move away from the starts, so a single accepted press finishes the
    // game.
    harness.frames(10);
    EXPECT_EQ(game->phase, CRotateButtonMini::kFinished);
    EXPECT_GE(FramesUntilClosed(harness), 0);
}

TEST_F(RotatingPointersTest, TheSkipGlidesEveryPieceHomeAndTheStateIsTheEmptyVectorList) {
    CRotateButtonMini* game = Make();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->SaveState(),
              "<?xml version=\"1.0\"?>\n<Serialize>\n\t<eng_vec_array size=\"0\" />\n</Serialize>\n");
    EXPECT_TRUE(game->LoadState(SaveEmptyState()));
    // Text that breaks off before its list is closed is refused, while the complete empty list
    // above is accepted.
    EXPECT_FALSE(game->LoadState("<Serialize><eng_vec_array size=\"1\">"));
    // False means the game is not over yet: the skip has just started the glide, and the finished
    // phase comes when the pieces arrive.
    EXPECT_FALSE(game->Skip());
    EXPECT_EQ(game->moving.size(), 3u);
    EXPECT_EQ(game->phase, CRotateButtonMini::kPiecesMoving);
    harness.frames(kPointersGateFrames + 10);
    EXPECT_TRUE(PointersSame(At("rb_p0"), rb::kPlace2));
    EXPECT_EQ(game->phase, CRotateButtonMini::kFinished);
}

}  // namespace
