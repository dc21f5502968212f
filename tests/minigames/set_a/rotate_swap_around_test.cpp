// Tokens swapped and carried round a centre (523) on the harness: facing the centre, the target test
// with its states, the swap through the midpoint and its swing, the control turn along the chord
// that takes no click until every move has ended, solving and a wrong order, tokens on target at
// the set-up, FinishTweens and its bound, the two-step skip, and the debug drawing.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/Tween.h"
#include "game/FindObject.h"
#include "game/minigames/EmptyState.h"
#include "game/minigames/MiniGameFramework.h"
#include "minigames/set_a/MiniGamesSetA.h"
#include "minigames/set_a/RotateSwapAround.h"
#include "minigames/shared/MiniGameMath.h"
#include "minigames/shared/MiniGameTweens.h"
#include "tests/minigames/harness/ContractFixtures.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/fixtures/SetFixtureParts.h"
#include "world/WorldObject.h"

namespace {

constexpr int kSwapType = 523;
// 750 ms at 1/60 s a frame, enough to get past the input gate, which holds back clicks and the
// final solving.
constexpr int kSwapPastGate = 45;
// A quarter turn, the angle between two neighbouring places round the centre.
constexpr float kSwapHalfPi = 3.1415927f / 2.0f;
const engVector kSwapCentre{500, 370}, kSwapButton{320, 580}, kSwapClockwise{620, 580};
// The four places lie 100 from the centre, with y growing downwards. Tokens 1 to 4 start at them
// in this order, which is clockwise, so one clockwise turn takes each token to the next place in
// the list and token 4 to the top.
const engVector kSwapUp{500, 270}, kSwapRight{600, 370}, kSwapDown{500, 470}, kSwapLeft{400, 370};

CRotateSwapAround* SwapGame(MiniGameHarness& harness) {
    return dynamic_cast<CRotateSwapAround*>(harness.game());
}

// Returns the game with its input open. A test that looks at the time before the gate has to call
// make itself.
CRotateSwapAround* MakeSwap(MiniGameHarness& harness, const MiniGameFixture& fixture) {
    if (!harness.make(kSwapType, fixture)) return nullptr;
    harness.frames(kSwapPastGate);
    return SwapGame(harness);
}

const MiniGameFixture& SwapFixture() { return *FindContractFixture(kSwapType); }

// Works on a copy and replaces the first match; without a match the contract fixture comes back
// unchanged.
MiniGameFixture SwapFixtureWith(const std::string& from, const std::string& to) {
    MiniGameFixture f = SwapFixture();
    std::string& text = f.files[set_fixtures::kBehaviorPath];
    const size_t at = text.find(from);
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return f;
}

// The names count from 1 while the game's own lists count from 0: swap_t2 is the token that
// CheckObject(1) looks at.
CWorldObject* SwapToken(CRotateSwapAround* game, int n) { return game->FindObject("swap_t" + std::to_string(n)); }

engVector SwapAt(CWorldObject* token) { return *token->GetPosition(); }

// The tolerance holds for each axis separately, so the allowed area is a square and not a circle.
bool SwapNear(const engVector& a, const engVector& b, float tolerance = 0.6f) {
    return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance;
}

void SwapClick(MiniGameHarness& harness, engVector at) { harness.click(at.x, at.y); }

class RotateSwapAroundTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterFindObjectGame();
        RegisterMiniGameFramework();
        RegisterMiniGamesSetA();
    }
};

TEST_F(RotateSwapAroundTest, TokensFaceTheCentreAndATokenRightOfItIsOnTargetAt90WithinFive) {
    MiniGameHarness harness;
    CRotateSwapAround* game = MakeSwap(harness, SwapFixture());
    ASSERT_NE(game, nullptr);
    const struct {
        int token;
        float rotation;
    } facing[] = {{1, 0.0f}, {2, kSwapHalfPi}, {3, 2 * kSwapHalfPi}, {4, 3 * kSwapHalfPi}};
    // The angle is 0 at the top and grows clockwise: 90 degrees on the right, 180 at the bottom,
    // 270 on the left.
    for (const auto& f : facing) {
        SCOPED_TRACE(f.token);
        EXPECT_NEAR(SwapToken(game, f.token)->GetRotation(), f.rotation, 1e-4f);
    }
    EXPECT_EQ(SwapToken(game, 2)->GetStateIndex(), 1) << "on target";
    EXPECT_EQ(SwapToken(game, 1)->GetStateIndex(), 0) << "off target";
    // Token 2 stands at 90 degrees. 94 and 86 are 4 away and match, 96 and 84 are 6 away and do
    // not, and 450 is 90 after a whole turn is taken off.
    const struct {
        const char* target;
        bool on;
    } targets[] = {{"90", true}, {"94", true}, {"96", false}, {"86", true}, {"84", false}, {"450", true}};
    for (const auto& t : targets) {
        SCOPED_TRACE(t.target);
        game->swapObjects.actions2[1] = t.target;
        // CheckObject answers true for a token that is off its target, hence the negation. The
        // same call also sets the token's state, which the next line reads.
        EXPECT_EQ(game->CheckObject(1), !t.on);
        EXPECT_EQ(SwapToken(game, 2)->GetStateIndex(), t.on ? 1 : 0);
    }
    // Each pair gives the state off target and then the state on it, in the order of the tokens.
    // Two pairs for four tokens leave the third without one.
    game->swapObjects.actions3 = {"0|1", "3|2"};
    game->swapObjects.actions2[1] = "90";
    EXPECT_FALSE(game->CheckObject(1));
    EXPECT_EQ(SwapToken(game, 2)->GetStateIndex(), 2) << "the second state of the pair";
    EXPECT_TRUE(game->CheckObject(2));
    EXPECT_EQ(SwapToken(game, 3)->GetStateIndex(), 0) << "a missing pair reads 0|1";
    EXPECT_EQ(game->SaveState(), SaveEmptyState()) << "no state text of its own";
}

TEST_F(RotateSwapAroundTest, ASwapPassesBesideTheMidpointAlongItsOwnDirectionAndWithSwing0ThroughIt) {
    for (const float swing : {20.0f, 0.0f}) {
        SCOPED_TRACE(swing);
        MiniGameHarness harness;
        CRotateSwapAround* game = MakeSwap(harness, SwapFixture());
        ASSERT_NE(game, nullptr);
        engVector first, second;
        // The points come back through the two references; the checks that follow mean nothing if
        // the call fails, so it is asserted.
        ASSERT_TRUE(game->SwapPoints(0, first, second));
        EXPECT_TRUE(SwapNear(first, kSwapUp)) << "the window's corner is added";
        EXPECT_TRUE(SwapNear(second, kSwapRight));
        // Called directly so that the swing can be chosen here and no button or fixture decides
        // it.
        game->SwapNearest(first, second, swing);
        const engVector middle{550, 320};
        // The offset points along the midpoint taken as a vector from the origin. (550, 320) is
        // about 636 long, so a swing of 20 gives about (17.3, 10.1): token 1 passes near (567,
        // 330) and token 2 near (533, 310). With swing 0 both go through the midpoint itself.
        const engVector o = Vector2Normalize(middle) * swing;
        // The first leg takes 60 ms at an even speed, so after 30 ms the token is halfway between
        // its place and the offset midpoint.
        harness.frames(1, 0.03f);
        EXPECT_TRUE(SwapNear(SwapAt(SwapToken(game, 1)), (kSwapUp + middle + o) * 0.5f));
        harness.frames(1, 0.03f);
        EXPECT_TRUE(SwapNear(SwapAt(SwapToken(game, 1)), middle + o));
        EXPECT_TRUE(SwapNear(SwapAt(SwapToken(game, 2)), middle - o));
        harness.frames(1, 0.07f);
        EXPECT_TRUE(SwapNear(SwapAt(SwapToken(game, 1)), kSwapRight));
        EXPECT_TRUE(SwapNear(SwapAt(SwapToken(game, 2)), kSwapUp));
        // Token 3 stood at neither swap point and must not have moved.
        EXPECT_TRUE(SwapNear(SwapAt(SwapToken(game, 3)), kSwapDown));
    }
}

TEST_F(RotateSwapAroundTest, AControlTurnMovesAlongTheChordAndTakesNoClickUntilTheLastTweenEnds) {
    MiniGameHarness harness;
    CRotateSwapAround* game = MakeSwap(harness, SwapFixture());
    ASSERT_NE(game, nullptr);
    CWorldObject* wheel = game->FindObject("swap_wheel");
    SwapClick(harness, kSwapClockwise);
    const engVector moving = SwapAt(SwapToken(game, 1));
    // Both ends of the chord have x - y = 230, as 500 - 270 and 600 - 370 show, so every point on
    // it has.
    EXPECT_NEAR(moving.x - moving.y, 230.0f, 0.6f) << "on the straight line to the right place";
    // A token on the arc would stay 100 from the centre; the middle of the chord is about 71 from
    // it.
    EXPECT_LT((moving - kSwapCentre).Length(), 99.0f) << "inside the circle: not along the arc";
    EXPECT_GT(moving.x, kSwapUp.x);
    const float facing = SwapToken(game, 1)->GetRotation();
    EXPECT_GT(facing, 0.1f) << "the token turns to face the centre as it moves";
    // About 167 ms: the tokens have arrived, while the wheel is still turning.
    harness.frames(10);
    EXPECT_TRUE(SwapNear(SwapAt(SwapToken(game, 1)), kSwapRight));
    EXPECT_TRUE(SwapNear(SwapAt(SwapToken(game, 2)), kSwapDown));
    ASSERT_TRUE(wheel->GetFirstTween()) << "the wheel turns for a second";
    // Token 2 now stands at the bottom, off its target of 90, yet keeps the state it had before
    // the turn.
    EXPECT_EQ(SwapToken(game, 2)->GetStateIndex(), 1) << "no state changes while anything moves";
    SwapClick(harness, kSwapButton);
    // Token 1 stands on the right, one of the two swap points, so a swap that had been taken would
    // have given it a tween.
    EXPECT_FALSE(SwapToken(game, 1)->GetFirstTween()) << "the click was not taken";
    // With the ten frames before, 65 frames or about 1.08 s have passed, just over the wheel's
    // second.
    harness.frames(55);
    EXPECT_FALSE(wheel->GetFirstTween());
    EXPECT_NEAR(wheel->GetRotation(), kSwapHalfPi, 1e-3f);
    EXPECT_EQ(SwapToken(game, 2)->GetStateIndex(), 0);
    SwapClick(harness, kSwapButton);
    EXPECT_TRUE(SwapToken(game, 4)->GetFirstTween()) << "now the swap runs: the top token is t4";
}

TEST_F(RotateSwapAroundTest, ASwapThenATurnSolvesAndTheOtherOrderDoesNot) {
    {
        MiniGameHarness harness;
        CRotateSwapAround* game = MakeSwap(harness, SwapFixture());
        ASSERT_NE(game, nullptr);
        SwapClick(harness, kSwapButton);
        harness.frames(10);
        // After the swap alone t1 is on the right, t2 at the top, t3 at the bottom and t4 on the
        // left, and none is on target. The clockwise turn then takes each of them one place on,
        // which is where it belongs.
        EXPECT_EQ(game->CountMisplaced(), 4);
        SwapClick(harness, kSwapClockwise);
        // The wait has to cover the wheel's full second, since nothing is judged while a tween
        // runs.
        harness.frames(65);
        EXPECT_EQ(game->phase, CRotateSwapAround::kSolved);
        EXPECT_TRUE(game->solved);
        EXPECT_TRUE(game->finalMoved);
        EXPECT_GE(FramesUntilClosed(harness), 0);
    }
    MiniGameHarness harness;
    CRotateSwapAround* game = MakeSwap(harness, SwapFixture());
    ASSERT_NE(game, nullptr);
    SwapClick(harness, kSwapClockwise);
    harness.frames(65);
    SwapClick(harness, kSwapButton);
    harness.frames(10);
    // The turn brought t4 to the top and t1 to the right, and the swap then exchanged those two,
    // so the same two clicks end in another arrangement.
    EXPECT_TRUE(SwapNear(SwapAt(SwapToken(game, 4)), kSwapRight));
    EXPECT_TRUE(SwapNear(SwapAt(SwapToken(game, 1)), kSwapUp));
    EXPECT_EQ(game->phase, CRotateSwapAround::kPlaying);
    EXPECT_FALSE(game->solved);
    EXPECT_GT(game->CountMisplaced(), 0);
}

TEST_F(RotateSwapAroundTest, TokensOnTargetAtTheSetUpSolveIt) {
    // Before the first step no token has been turned to the centre: all stand at 0.
    MiniGameHarness harness;
    // MakeSwap is not used here, because its 45 frames would run past the gate and hide the state
    // before it.
    ASSERT_TRUE(harness.make(kSwapType, SwapFixtureWith("<action>180</action><action>90</action><action>270</action>",
                                                        "<action>0</action><action>0</action><action>0</action>")));
    CRotateSwapAround* game = SwapGame(harness);
    ASSERT_NE(game, nullptr);
    harness.frames(2);
    // The phase already says solved after two frames, while the solved flag and the final object
    // wait for the gate.
    EXPECT_EQ(game->phase, CRotateSwapAround::kSolved);
    EXPECT_FALSE(game->solved) << "the input gate holds the rest back";
    harness.frames(45);
    EXPECT_TRUE(game->solved);
    EXPECT_TRUE(game->finalMoved);
}

TEST_F(RotateSwapAroundTest, FinishTweensPlaysTheMovesToTheirEndAndGivesUpOnAnEndlessOne) {
    MiniGameHarness harness;
    CRotateSwapAround* game = MakeSwap(harness, SwapFixture());
    ASSERT_NE(game, nullptr);
    SwapClick(harness, kSwapClockwise);
    // Ends the running moves within the call: no frame is run between the click and the checks.
    game->OnLocationRelease();
    EXPECT_FALSE(game->AnyTweenRunning());
    EXPECT_TRUE(SwapNear(SwapAt(SwapToken(game, 1)), kSwapRight));
    EXPECT_NEAR(game->FindObject("swap_wheel")->GetRotation(), kSwapHalfPi, 1e-3f);
    // A move of half a minute is played to its end as well.
    StartMoveToTween(SwapToken(game, 3), 510, 470, 30000, 1, false, 0, CRotateSwapAround::kLinear);
    game->FinishTweens();
    EXPECT_FALSE(game->AnyTweenRunning());
    EXPECT_TRUE(SwapNear(SwapAt(SwapToken(game, 3)), {510, 470}));
    // A tween of no end (repeat 0) never stops: the loop stops after its passes.
    StartMoveToTween(SwapToken(game, 3), 510, 470, 100, 0, true, 0, CRotateSwapAround::kLinear);
    game->FinishTweens();
    // The call has returned with the tween still in place, so code that follows FinishTweens
    // cannot take for granted that everything stands still.
    EXPECT_TRUE(game->AnyTweenRunning());
}

TEST_F(RotateSwapAroundTest, TheFirstOnSkipStopsTheGameAndASecondSolvesIt) {
    MiniGameHarness harness;
    CRotateSwapAround* game = MakeSwap(harness, SwapFixture());
    ASSERT_NE(game, nullptr);
    const size_t logged = harness.log().size();
    // The first call holds the game and leaves the phase at playing; the second one below brings
    // it to solved.
    game->OnSkip();
    EXPECT_TRUE(game->skipHeld);
    EXPECT_EQ(game->phase, CRotateSwapAround::kPlaying);
    EXPECT_EQ(harness.log().size(), logged) << "the final object stands in its final state";
    SwapClick(harness, kSwapClockwise);
    EXPECT_FALSE(SwapToken(game, 1)->GetFirstTween()) << "the stopped game takes no click";
    game->OnSkip();
    EXPECT_EQ(game->phase, CRotateSwapAround::kSolved);
}

TEST_F(RotateSwapAroundTest, TheFlowsSkipIsAnsweredAtOnceAndMovesTheFinalObject) {
    MiniGameHarness harness;
    CRotateSwapAround* game = MakeSwap(harness, SwapFixture());
    ASSERT_NE(game, nullptr);
    CWorldObject* gate = game->finalObject;
    ASSERT_NE(gate, nullptr);
    EXPECT_EQ(harness.skip(), 0);
    EXPECT_TRUE(game->skipHeld);
    EXPECT_EQ(gate->GetStateIndex(), 1);
    // Exactly one sound: the final object is moved once and not again by the framework's part of
    // the skip.
    EXPECT_EQ(CountSound(harness, "finish_mini"), 1);
}

TEST_F(RotateSwapAroundTest, ASkipWhoseFinalObjectStandsElsewhereEndsSolvedWithOneLogLine) {
    MiniGameHarness harness;
    CRotateSwapAround* game = MakeSwap(harness, SwapFixture());
    ASSERT_NE(game, nullptr);
    // The framework's skip would not move a final object outside its final state.
    game->behavior.final_object.state = 5;
    const size_t logged = harness.log().size();
    game->OnSkip();
    EXPECT_TRUE(game->solved);
    // One call is enough here, whereas the ordinary case needs a second OnSkip to get from playing
    // to solved.
    EXPECT_EQ(game->phase, CRotateSwapAround::kSolved);
    EXPECT_EQ(game->finalObject->GetStateIndex(), 1) << "moved on once";
    EXPECT_EQ(harness.log().size(), logged + 1);
}

TEST_F(RotateSwapAroundTest, TheDebugDrawingMarksTheSwapPointsAndLinksTheCentreToEveryToken) {
    // Each fixture gets a harness of its own, and the recorded draws are returned by value because
    // that harness ends with the call. If the game cannot be made the list is empty.
    auto drawnWith = [](const MiniGameFixture& fixture) {
        MiniGameHarness harness;
        CRotateSwapAround* game = MakeSwap(harness, fixture);
        std::vector<RecordedDraw> draws;
        if (game) draws = harness.drawn([game] { game->RenderInterface(); });
        return draws;
    };
    // Looks for a corner of the wanted colour within 0.6 of the point, whichever draw it belongs
    // to, so the order of drawing does not matter.
    auto vertexNear = [](const std::vector<RecordedDraw>& draws, engVector at, uint32_t colour) {
        for (const RecordedDraw& draw : draws)
            for (const Vertex& v : draw.vertices)
                if (v.col == colour && std::fabs(v.x - at.x) < 0.6f && std::fabs(v.y - at.y) < 0.6f) return true;
        return false;
    };
    const std::vector<RecordedDraw> plain = drawnWith(SwapFixture());
    // The same point is looked for without the debug word first, so that a find below can be put
    // down to the debug drawing.
    EXPECT_FALSE(vertexNear(plain, {505, 270}, 0xFFFFFFFF));
    const std::vector<RecordedDraw> debug =
        drawnWith(SwapFixtureWith("<name>Circle</name>", "<name>Circle</name><value7>debug</value7>"));
    EXPECT_TRUE(vertexNear(debug, {505, 270}, 0xFFFFFFFF)) << "the first point's circle, radius 5";
    // The second swap point (600, 370) is marked in the same way, 5 to the right of its middle.
    EXPECT_TRUE(vertexNear(debug, {605, 370}, 0xFFFFFFFF));
    for (const engVector& token : {kSwapUp, kSwapRight, kSwapDown, kSwapLeft}) {
        SCOPED_TRACE(testing::Message() << token.x << ", " << token.y);
        EXPECT_TRUE(vertexNear(debug, token, 0xFF00FF00)) << "a line from the centre";
    }
}

}  // namespace
