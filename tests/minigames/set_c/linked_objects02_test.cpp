// Linked rotating objects (367) on the harness: the solving script and a drag that misses the grid
// point; the snap to the 20-degree grid through the winning angle (0 without one) and the strict
// tolerance a snapped object meets only on its winning angle; the dependent turned the other way
// while held; a wheel with an "anchor" turned about its pivot on the screen; a press that slides
// onto a rotatable object grabs it; the click object's cycle; a "parent" loop refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/FindObject.h"
#include "game/minigames/MiniGameFramework.h"
#include "minigames/set_c/LinkedObjects02.h"
#include "minigames/set_c/MiniGamesSetC.h"
#include "tests/minigames/harness/ContractFixtures.h"
#include "tests/minigames/harness/HarnessHosts.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "world/WorldObject.h"

namespace {

constexpr int kLinkedTestType = 367;
constexpr float kLinkedQuarter = 1.5707964f;

class LinkedObjects02Test : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterFindObjectGame();
        RegisterMiniGameFramework();
        RegisterMiniGamesSetC();
    }
    CLinkedObjects_02* Make(const std::vector<std::pair<std::string, std::string>>& changes = {}) {
        MiniGameFixture fixture = *FindContractFixture(kLinkedTestType);
        for (const auto& [given, kept] : changes) EXPECT_TRUE(LeaveOutOfBehavior(fixture, given, kept)) << given;
        return MakeFrom(fixture);
    }
    CLinkedObjects_02* MakeFrom(const MiniGameFixture& fixture) {
        if (!harness.make(kLinkedTestType, fixture)) return nullptr;
        harness.frames(2);
        return dynamic_cast<CLinkedObjects_02*>(harness.game());
    }
    // Holds the button from `from` to `to` in `steps` frames, without letting go.
    void HoldAlong(engVector from, engVector to, int steps) {
        for (int i = 0; i <= steps; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(steps);
            harness.input().MoveTo(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t);
            harness.input().Hold(1, true);
            harness.frame();
        }
    }
    void Release() {
        harness.input().Hold(1, false);
        harness.frame();
    }
    MiniGameHarness harness;
};

TEST_F(LinkedObjects02Test, TheSolvingScriptWinsAndAnOffGridTurnDoesNot) {
    CLinkedObjects_02* game = Make();
    ASSERT_NE(game, nullptr);
    harness.play(FindContractFixture(kLinkedTestType)->solve);
    EXPECT_TRUE(game->solved);
    EXPECT_GE(FramesUntilClosed(harness), 0);

    game = Make();
    ASSERT_NE(game, nullptr);
    // A turn of 135 degrees snaps to 130 or 150 on the wheel's grid, 40 or more from 90.
    HoldAlong({500, 260}, {528, 328}, 8);
    Release();
    PressFrame(harness, 350, 450);
    harness.frame();
    PressFrame(harness, 350, 450);
    harness.frames(5);
    EXPECT_FALSE(game->solved);
    EXPECT_NE(harness.game(), nullptr);
}

// The wheel drawn as a data author draws a turnable picture: 100 x 100 from its top-left corner,
// with its state's "anchor" at the middle (50, 50), placed at (500, 300). The pointer's angle is
// measured about that point on the screen, which stays where it is while the wheel turns: halfway
// along a quarter of the way round the wheel stands at 45 degrees, at the end at 90, its winning
// angle.
TEST_F(LinkedObjects02Test, AWheelWithAnAnchorTurnsAboutItsPivotOnTheScreen) {
    MiniGameFixture fixture = *FindContractFixture(kLinkedTestType);
    fixture.Sprite("spt_lo_wheel", 100, 100, 0xFF806040);
    const std::string wheelState =
        MiniGameFixture::State("spt_lo_wheel", "Wait", "<anchor><x>50</x><y>50</y></anchor>");
    fixture.Object("lo_wheel", wheelState + wheelState, 1100, "<decorate>1</decorate>");
    CLinkedObjects_02* game = MakeFrom(fixture);
    ASSERT_NE(game, nullptr);
    CWorldObject* wheel = game->FindObject("lo_wheel");
    ASSERT_NE(wheel, nullptr);
    HoldAlong({500, 260}, {520, 280}, 2);
    ASSERT_EQ(game->phase, CLinkedObjects_02::kTurning);
    EXPECT_NEAR(wheel->GetRotation(), kLinkedQuarter / 2, 1e-3f) << "halfway: 45 degrees";
    HoldAlong({520, 280}, {540, 300}, 2);
    EXPECT_NEAR(wheel->GetRotation(), kLinkedQuarter, 1e-3f) << "a quarter turn of the pointer";
    Release();
    EXPECT_NEAR(wheel->GetRotation(), kLinkedQuarter, 1e-4f);
    game->FindObject("lo_knob")->SetState(2, true);
    game->FindObject("lo_gear")->SetRotation(4.712389f);
    EXPECT_TRUE(game->CheckLinkedSolved());
}

// The grid of 20 degrees through the winning angle: the nearer grid point, the higher on a tie; 0
// without a winning angle. Snapped one grid step off, the object is not placed (0.349 > 0.34).
TEST_F(LinkedObjects02Test, ReleasedObjectsSnapToTheGridThroughTheirWinningAngle) {
    CLinkedObjects_02* game = Make();
    ASSERT_NE(game, nullptr);
    CWorldObject* wheel = game->FindObject("lo_wheel");
    CWorldObject* cap = game->FindObject("lo_cap");
    ASSERT_NE(wheel, nullptr);
    ASSERT_NE(cap, nullptr);
    const float u = CLinkedObjects_02::kGridStep, w = kLinkedQuarter;
    struct Case {
        float rotation, snapped;
    };
    const std::vector<Case> cases = {{w, w},           {w + 0.1f, w},         {w + 0.2f, w + u},
                                     {w - 0.17f, w},   {w - 0.18f, w - u},    {w - 3 * u - 0.01f, w - 3 * u},
                                     {w + 5 * u, w + 5 * u}, {0.0f, w - 4 * u}};
    for (const Case& c : cases) {
        wheel->SetRotation(c.rotation);
        EXPECT_NEAR(game->SnapToWinAngle(wheel), c.snapped, 1e-4f) << c.rotation;
    }
    cap->SetRotation(2.0f);
    EXPECT_FLOAT_EQ(game->SnapToWinAngle(cap), 0.0f) << "no winning angle";
    game->FindObject("lo_knob")->SetState(2, true);
    game->FindObject("lo_gear")->SetRotation(4.712389f);
    wheel->SetRotation(w + u);
    EXPECT_FALSE(game->CheckLinkedSolved());
    wheel->SetRotation(w - 0.339f);
    EXPECT_TRUE(game->CheckLinkedSolved()) << "strictly inside the tolerance";
    wheel->SetRotation(w);
    EXPECT_TRUE(game->CheckLinkedSolved());
}

// Turned +45 degrees while held, the wheel's dependent stands at -45 (315); on release each snaps to
// its own grid: the wheel to 50 degrees (the grid through 90), the gear to 310 (through 270).
TEST_F(LinkedObjects02Test, TheDependentTurnsTheOtherWayWhileHeld) {
    CLinkedObjects_02* game = Make();
    ASSERT_NE(game, nullptr);
    CWorldObject* wheel = game->FindObject("lo_wheel");
    CWorldObject* gear = game->FindObject("lo_gear");
    const float turn = 45.0f * 3.1415927f / 180.0f;
    const float u = CLinkedObjects_02::kGridStep;
    // From straight up at 40 units to 45 degrees clockwise.
    HoldAlong({500, 260}, {500 + 40 * std::sin(turn), 300 - 40 * std::cos(turn)}, 6);
    EXPECT_EQ(game->phase, CLinkedObjects_02::kTurning);
    EXPECT_EQ(wheel->GetStateIndex(), 1) << "held: one state on";
    EXPECT_NEAR(wheel->GetRotation(), turn, 1e-3f);
    EXPECT_NEAR(gear->GetRotation(), 2 * 3.1415927f - turn, 1e-3f);
    Release();
    EXPECT_EQ(wheel->GetStateIndex(), 0);
    EXPECT_NEAR(wheel->GetRotation(), kLinkedQuarter - 2 * u, 1e-4f);
    EXPECT_NEAR(gear->GetRotation(), 4.712389f + 2 * u, 1e-4f);
}

// A press on the gear (not rotatable) that slides onto the wheel while held grabs the wheel.
TEST_F(LinkedObjects02Test, APressDraggedOntoARotatableObjectGrabsIt) {
    CLinkedObjects_02* game = Make();
    ASSERT_NE(game, nullptr);
    HoldAlong({700, 300}, {700, 300}, 2);
    EXPECT_EQ(game->phase, CLinkedObjects_02::kIdle);
    HoldAlong({700, 300}, {520, 300}, 6);
    EXPECT_EQ(game->phase, CLinkedObjects_02::kTurning);
    EXPECT_EQ(game->turned, game->FindObject("lo_wheel"));
    Release();
}

// The knob steps 0, 1, 2 and from its last state back to the first; a knob outside its range stays.
TEST_F(LinkedObjects02Test, AClickObjectCyclesThroughItsRange) {
    CLinkedObjects_02* game = Make({{"<vec_val1><x>0</x><y>2</y></vec_val1>", "<vec_val1><x>1</x><y>2</y></vec_val1>"}});
    ASSERT_NE(game, nullptr);
    CWorldObject* knob = game->FindObject("lo_knob");
    PressFrame(harness, 350, 450);
    harness.frame();
    EXPECT_EQ(knob->GetStateIndex(), 0) << "state 0 lies outside the range 1 to 2";
    knob->SetState(1, true);
    for (int expected : {2, 1, 2}) {
        PressFrame(harness, 350, 450);
        harness.frame();
        EXPECT_EQ(knob->GetStateIndex(), expected);
    }
}

// A "parent" group that would hang the wheel under its own child is refused with a log line.
TEST_F(LinkedObjects02Test, AParentLoopIsRefused) {
    CLinkedObjects_02* game = Make();
    ASSERT_NE(game, nullptr);
    CWorldObject* wheel = game->FindObject("lo_wheel");
    CWorldObject* cap = game->FindObject("lo_cap");
    ASSERT_EQ(cap->GetParent(), wheel);
    BaseObject* wheelParent = wheel->GetParent();
    EXPECT_FALSE(game->LinkParent(cap, wheel, {0, 0}));
    EXPECT_FALSE(game->LinkParent(wheel, wheel, {0, 0}));
    EXPECT_EQ(wheel->GetParent(), wheelParent);
    EXPECT_EQ(cap->GetParent(), wheel);
    const std::vector<std::string> log = harness.log();
    EXPECT_TRUE(std::any_of(log.begin(), log.end(),
                            [](const std::string& line) { return line.find("own ancestor") != std::string::npos; }));
}

}  // namespace
