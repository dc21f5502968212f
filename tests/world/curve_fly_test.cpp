// The curve flight: the loop's direction by the target's side, the straight run accelerating to
// 2.5 times its speed and ending on the target, flights that end at once (no distance, no size),
// and the fade into an inventory slot, at once on a match-3 board.
#include <gtest/gtest.h>

#include <cmath>

#include "data/GameParamsGlobal.h"
#include "engine/gfx/Sprite.h"
#include "flow/FlowGlobals.h"
#include "player/ProfileManager.h"
#include "tests/support/FakeGame.h"
#include "tests/support/FakeMedia.h"
#include "world/CurveFly.h"

namespace {

// The hooks are shared by the whole program, and one test installs lambdas that capture its locals
// by reference; putting the saved set back keeps later tests from calling into dead variables.
struct CurveFlyTest : ::testing::Test {
    void SetUp() override { savedHooks = GetCurveFlyHooks(); }
    void TearDown() override { GetCurveFlyHooks() = savedHooks; }
    Sprite sprite{nullptr, 0, 0, 40, 20};
    CurveFlyHooks savedHooks;
};

// The loop's centre lies 100 from the start on the target's side. From x = 100 towards 600 that is
// x = 200, so the start is on the loop's left, at angle pi; the mirrored flight has its centre at
// 500 and starts at angle 0.
TEST_F(CurveFlyTest, LoopTurnsAwayFromTheTargetSide) {
    CSpriteEffectCurveFly right(&sprite, {100, 300}, {600, 100}, 100, "");
    EXPECT_FALSE(right.clockwise);
    EXPECT_FLOAT_EQ(right.angle, 3.14159265f);
    EXPECT_FLOAT_EQ(right.loopCentre.x, 200);
    CSpriteEffectCurveFly left(&sprite, {600, 300}, {100, 100}, 100, "");
    EXPECT_TRUE(left.clockwise);
    EXPECT_FLOAT_EQ(left.angle, 0);
    EXPECT_FLOAT_EQ(left.loopCentre.x, 500);
    EXPECT_EQ(left.phase, CSpriteEffectCurveFly::kLoop);
}

// With the end angle already passed, only the direction of the step differs: from (550, 300) it
// runs along x alone and the loop goes on, from (550, 250) it moves along both axes and the
// straight run begins.
TEST_F(CurveFlyTest, OnlyAStepAlongBothAxesCanEndTheLoop) {
    for (bool diagonal : {false, true}) {
        CSpriteEffectCurveFly flight(&sprite, {600, 300}, {100, 100}, 100, "");
        flight.endAngle = -1;  // any heading has passed it
        flight.current = {550, diagonal ? 250.0f : 300.0f};  // the next loop point is (600, 300)
        flight.Update(0.001f);
        EXPECT_EQ(flight.phase, diagonal ? CSpriteEffectCurveFly::kStraight : CSpriteEffectCurveFly::kLoop);
    }
}

TEST_F(CurveFlyTest, StraightRunAcceleratesToTwoAndAHalfTimesAndEndsOnTheTarget) {
    FakeParticles particles;
    particles.known = {"trail"};
    CSpriteEffectCurveFly flight(&sprite, {100, 300}, {700, 100}, 100, "trail");
    ASSERT_NE(flight.emitter, -1);
    const float dt = 0.001f;
    float firstStep = -1, fastest = 0;
    // The cap of 20000 updates, 20 seconds of flight, makes a flight that never ends fail the test
    // instead of hanging it.
    for (int i = 0; i < 20000 && !flight.IsFinished(); ++i) {
        const int before = flight.phase;
        const engVector from = flight.current;
        flight.Update(dt);
        // Measures only updates that begin in the straight run and do not finish it: the one
        // leaving the loop is no straight step, and the last one lands on the target, so its
        // length says nothing about the speed.
        if (before != CSpriteEffectCurveFly::kStraight || flight.IsFinished()) continue;
        const float step = (flight.current - from).Length() / dt;
        if (firstStep < 0) firstStep = step;
        fastest = std::fmax(fastest, step);
    }
    ASSERT_TRUE(flight.IsFinished());
    EXPECT_FLOAT_EQ(flight.current.x, 700);
    EXPECT_FLOAT_EQ(flight.current.y, 100);
    EXPECT_NEAR(firstStep, flight.speed, flight.speed * 0.02f);
    EXPECT_NEAR(fastest / flight.speed, 2.5f, 0.05f);
    EXPECT_EQ(flight.emitter, -1);  // the trail ends with the run
}

// SetPhase enters the run directly, without the loop. Both flights must finish there with no
// Update, and the zero width must not leave an infinite or NaN scale.
TEST_F(CurveFlyTest, NoDistanceOrNoSizeEndsTheFlightAtOnce) {
    CSpriteEffectCurveFly still(&sprite, {300, 300}, {300, 300}, 100, "");
    still.SetPhase(CSpriteEffectCurveFly::kStraight);
    EXPECT_TRUE(still.IsFinished());
    Sprite empty(nullptr, 0, 0, 0, 20);
    CSpriteEffectCurveFly flat(&empty, {100, 300}, {700, 100}, 100, "");
    flat.SetPhase(CSpriteEffectCurveFly::kStraight);
    EXPECT_TRUE(flat.IsFinished());
    EXPECT_TRUE(std::isfinite(flat.currentScale));
}

TEST_F(CurveFlyTest, SlotFadeFadesOutOrVanishesOnAMatchThreeBoard) {
    Sprite slotPicture(nullptr, 0, 0, 32, 32);
    bool match3 = false;
    CurveFlyHooks& hooks = GetCurveFlyHooks();
    hooks.isMatch3Board = [&] { return match3; };
    hooks.inventoryPanel = [](engVector* size, float* alpha) {
        *size = {80, 80};
        *alpha = 255;
        return true;
    };
    hooks.slotPosition = [](int slot, engVector* p) {
        *p = {100.0f * float(slot), 650};
        return true;
    };
    hooks.slotSprite = [&](const std::string& type) { return type == "key" ? &slotPicture : nullptr; };
    for (bool board : {false, true}) {
        match3 = board;
        CSpriteEffectCurveFly flight(&sprite, {100, 300}, {700, 100}, 100, "");
        flight.sourceType = "key";
        flight.SetInventorySlot(2, false);
        int updates = 0;
        while (flight.phase != CSpriteEffectCurveFly::kSlotFade && updates++ < 20000) flight.Update(0.001f);
        ASSERT_EQ(flight.phase, CSpriteEffectCurveFly::kSlotFade);
        EXPECT_NEAR(flight.endScale, board ? 0.3f : 2.0f, 1e-5f);
        EXPECT_FLOAT_EQ(flight.current.x, 200 + 40 - 20);  // the slot's centre less the sprite's half
        flight.Update(0.1f);
        if (board) {
            EXPECT_TRUE(flight.IsFinished());
        } else {
            // The alpha falls by 45 in 0.1 s; at that rate 255 is gone after about 0.57 s, so the
            // next update, reaching 0.6 s, ends the flight.
            EXPECT_NEAR(flight.alpha, 210, 0.5f);
            flight.Update(0.5f);
            EXPECT_TRUE(flight.IsFinished());
        }
    }
    // No slot picture for the type: the flight ends with its run.
    CSpriteEffectCurveFly unknown(&sprite, {100, 300}, {700, 100}, 100, "");
    // The slotSprite hook answers null for every type but "key", and this flight is given no
    // sourceType.
    unknown.SetInventorySlot(1, false);
    for (int i = 0; i < 20000 && !unknown.IsFinished(); ++i) unknown.Update(0.001f);
    EXPECT_TRUE(unknown.IsFinished());
}

// noInventory is expected only while the parameter is on and the profile's first item is still to
// come. Each case sets both before it makes its flight, because the flag is checked straight after
// construction.
TEST_F(CurveFlyTest, FirstInventoryKillHoldsUntilTheProfilesFirstItem) {
    const bool kill = GameParams().first_inventory_kill;
    ProfileManager& profiles = GetProfileManager();
    profiles.m_mapProfiles[L"ann"] = Profile();
    profiles.m_wsCurrentName = L"ann";
    ASSERT_NE(profiles.GetCurrentProfile(), nullptr);
    struct Case {
        bool parameter, firstDone, noInventory;
    };
    for (const Case c : {Case{false, false, false}, Case{true, false, true}, Case{true, true, false}}) {
        GameParams().first_inventory_kill = c.parameter;
        profiles.GetCurrentProfile()->m_Options.m_bFirstInventoryDone = c.firstDone;
        CSpriteEffectCurveFly flight(&sprite, {100, 300}, {600, 100}, 100, "");
        EXPECT_EQ(flight.noInventory, c.noInventory) << c.parameter << c.firstDone;
    }
    // The fixture restores only the hooks, so the shared profiles and the parameter are put back
    // by hand.
    profiles.m_mapProfiles.clear();
    profiles.m_wsCurrentName.clear();
    GameParams().first_inventory_kill = kill;
}

TEST_F(CurveFlyTest, TheTrailJumpsToItsFirstPlaceThenMovesWithATailAtTheFlightsAlpha) {
    FakeParticles particles;
    particles.known = {"trail"};
    CSpriteEffectCurveFly flight(&sprite, {100, 300}, {600, 100}, 100, "trail");
    ASSERT_NE(flight.emitter, -1);
    const int emitter = flight.emitter;
    // The particles get a whole number as their cap: 100.4 arrives as 100.
    flight.alpha = 100.4f;
    flight.Render();
    EXPECT_TRUE(particles.carried[emitter]) << "the first placement takes the particles along";
    EXPECT_EQ(particles.caps[emitter], 100);
    flight.Update(0.01f);
    flight.Render();
    EXPECT_FALSE(particles.carried[emitter]) << "later ones leave a trail";
}

struct Match3FakeGame : FakeGame {
    bool IsMatch3Board() override { return true; }
};

// Uses the hook already in place, not a stub. Once the mini window's plain game is set, the answer
// turns false although the main game is still the board.
TEST_F(CurveFlyTest, TheBoardTestAsksTheMiniWindowsGameBeforeTheMainGame) {
    const auto isBoard = GetCurveFlyHooks().isMatch3Board;
    ASSERT_TRUE(isBoard);
    EXPECT_FALSE(isBoard()) << "no game";
    Match3FakeGame board;
    FakeGame plain;
    g_pMainGame = &board;
    EXPECT_TRUE(isBoard());
    g_pAdditionalGame = &plain;
    EXPECT_FALSE(isBoard()) << "the mini window's game is the current one";
    // Both games are locals of this test, so the global pointers must not outlive it.
    g_pAdditionalGame = g_pMainGame = nullptr;
}

}  // namespace
