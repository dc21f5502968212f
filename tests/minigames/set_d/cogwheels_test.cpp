// The cogwheel labyrinth (312) on the harness: the dragged object follows the pointer beyond 10
// units only, slides along the walls, is pushed back by an obstacle's turned picture; rails are found
// in list order, entered at their centre or their end, turn their wheels with the run and snap them
// to an eighth of a half turn (ties up) as the object leaves; one target a frame advances, and the
// targets all in state 2 solve the game 3 s later; a half-length of 0 reads as 30; no state text.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/Angles.h"
#include "game/FindObject.h"
#include "game/minigames/MiniGameFramework.h"
#include "minigames/set_d/LabirintAndCogwheels.h"
#include "minigames/set_d/MiniGamesSetD.h"
#include "minigames/shared/MiniGameMath.h"
#include "tests/minigames/harness/HarnessHosts.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/fixtures/CogwheelsFixture.h"
#include "world/WorldObject.h"
#include "world/WorldObjectRegistry.h"

namespace {

namespace cog = cogwheels_fixture;
constexpr int kCogwheelsType = 312;
constexpr float kCogEighth = 0.39269909262657166f;

class CogwheelsTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterFindObjectGame();
        RegisterMiniGameFramework();
        RegisterMiniGamesSetD();
    }
    CLabirintAndCogwheels* Make(const cog::Layout& layout = {}) {
        harness.forgetSavedGame();
        if (!harness.make(kCogwheelsType, cog::Fixture(layout))) return nullptr;
        harness.frames(2);
        return dynamic_cast<CLabirintAndCogwheels*>(harness.game());
    }
    // The button goes down over the main object (the grab), then the pointer goes to `to` held.
    void Grab(engVector to) {
        harness.input().MoveTo(cog::kMainX, cog::kMainY);
        harness.input().Hold(1, true);
        harness.frame();
        harness.input().MoveTo(to.x, to.y);
    }
    void Release() {
        harness.input().Hold(1, false);
        harness.frame();
    }
    engVector Main(CLabirintAndCogwheels* game) { return *game->FindWorldObjectByName("cog_main")->GetPosition(); }
    MiniGameHarness harness;
};

TEST_F(CogwheelsTest, TheObjectFollowsOnlyAPointerMoreThanTenUnitsAwayAndATargetUnderItWaitsMeanwhile) {
    cog::Layout layout;
    layout.targets = {{340, cog::kMainY}};
    CLabirintAndCogwheels* game = Make(layout);
    ASSERT_NE(game, nullptr);
    CWorldObject* target = game->FindWorldObjectByName("cog_target");
    Grab({cog::kMainX + 10.0f, cog::kMainY});
    EXPECT_EQ(game->phase, CLabirintAndCogwheels::kDragging);
    harness.frames(5);
    EXPECT_EQ(Main(game).x, cog::kMainX);
    harness.input().MoveTo(cog::kMainX + 10.5f, cog::kMainY);
    harness.frame();
    // 400 units a second: a frame of 16 or 17 ms steps 6.4 to 6.8 units, however near the pointer;
    // the step ends on the target (325 to 355).
    EXPECT_NEAR(Main(game).x - cog::kMainX, 6.6f, 0.25f);
    EXPECT_EQ(target->GetStateIndex(), 1);
    // The pointer resting 10 units away moves nothing, nor does the target under the object advance.
    harness.input().MoveTo(Main(game).x + 10.0f, cog::kMainY);
    const float x = Main(game).x;
    harness.frames(5);
    EXPECT_EQ(Main(game).x, x);
    EXPECT_EQ(target->GetStateIndex(), 1);
    Release();
    EXPECT_EQ(game->phase, CLabirintAndCogwheels::kIdle);
    EXPECT_EQ(game->dragged, nullptr);
}

TEST_F(CogwheelsTest, APointerBeyondTheWallMakesTheObjectSlideAlongIt) {
    CLabirintAndCogwheels* game = Make();
    ASSERT_NE(game, nullptr);
    // Down and to the right, out of the corridor (y 300 to 340).
    Grab({cog::kMainX + 200.0f, cog::kMainY + 300.0f});
    float lastX = cog::kMainX;
    for (int i = 0; i < 20; ++i) {
        harness.frame();
        const engVector at = Main(game);
        EXPECT_LT(at.y, 340.0f) << i;
        EXPECT_GE(at.x, lastX) << i;
        lastX = at.x;
    }
    EXPECT_GT(lastX, cog::kMainX + 20.0f) << "stopped at the wall instead of sliding";
    Release();
}

TEST_F(CogwheelsTest, AnObstacleBlocksByItsTurnedPicture) {
    struct Case {
        const char* what;
        float rotation;
        bool blocked;
    };
    // The 60 x 8 bar lies beside the corridor; turned a quarter it stands across it at x 476 to 484.
    for (const Case& c : {Case{"unturned", 0.0f, false}, Case{"turned a quarter", 1.5707964f, true}}) {
        CLabirintAndCogwheels* game = Make();
        ASSERT_NE(game, nullptr);
        game->FindWorldObjectByName("cog_block")->SetRotation(c.rotation);
        Grab({cog::kCorridorRight, cog::kMainY});
        harness.frames(40);
        if (c.blocked) {
            EXPECT_LT(Main(game).x, 476.0f) << c.what;
            EXPECT_GT(Main(game).x, 466.0f) << c.what;
        } else {
            EXPECT_GT(Main(game).x, 484.0f) << c.what;
        }
        Release();
    }
}

TEST_F(CogwheelsTest, RailsAreFoundInListOrderSixUnitsAcross) {
    CLabirintAndCogwheels* game = Make();
    ASSERT_NE(game, nullptr);
    game->rails.assign(2, TRail{});
    game->rails[0] = {100, 100, true, 30, {}};
    game->rails[1] = {100, 100, false, 30, {}};
    struct Case {
        engVector at;
        int rail;
    };
    const Case cases[] = {{{100, 100}, 0}, {{130, 106}, 0}, {{130.5f, 100}, -1}, {{106, 130}, 1},
                          {{106.5f, 100}, 0}, {{100, 106.5f}, 1}, {{106.5f, 130.5f}, -1}, {{131, 107}, -1}};
    for (const Case& c : cases) {
        const TRail* found = game->FindRailAt(c.at.x, c.at.y);
        const int index = found ? static_cast<int>(found - game->rails.data()) : -1;
        EXPECT_EQ(index, c.rail) << c.at.x << "," << c.at.y;
    }
}

TEST_F(CogwheelsTest, EnteringARailNearItsCentreTakesTheCentreElseTheEndOnTheObjectsSide) {
    CLabirintAndCogwheels* game = Make();
    ASSERT_NE(game, nullptr);
    TRail horizontal{420, 320, true, 30, {{"cog_wheel", 1.0f}}};
    TRail vertical{420, 320, false, 30, {}};
    struct Case {
        TRail* rail;
        engVector at;
        float referenceX, referenceY;
    };
    const Case cases[] = {{&horizontal, {424, 320}, 420, 320}, {&horizontal, {426, 322}, 420, 320},
                          {&horizontal, {426.5f, 320}, 450, 320}, {&horizontal, {440, 320}, 450, 320},
                          {&horizontal, {400, 320}, 390, 320},    {&vertical, {421, 340}, 420, 350},
                          {&vertical, {420, 314}, 420, 320},      {&vertical, {420, 300}, 420, 290}};
    for (const Case& c : cases) {
        game->EnterRail(c.rail, c.at, CLabirintAndCogwheels::kRailWidth);
        EXPECT_EQ(game->currentRail, c.rail);
        EXPECT_EQ(game->referenceX, c.referenceX) << c.at.x << "," << c.at.y;
        EXPECT_EQ(game->referenceY, c.referenceY) << c.at.x << "," << c.at.y;
    }
    // Entered 20 right of the centre, the first turn is computed from -10: a twelfth of an eighth back.
    CWorldObject* wheel = game->FindWorldObjectByName("cog_wheel");
    wheel->SetRotation(0.0f);
    game->EnterRail(&horizontal, {440, 320}, CLabirintAndCogwheels::kRailWidth);
    game->TurnRailWheels({440, 320});
    EXPECT_NEAR(AngularDistance(wheel->GetRotation(), -10.0f / 30.0f * kCogEighth), 0.0f, 1e-5f);
    EXPECT_EQ(game->referenceX, 440.0f);
    game->currentRail = nullptr;
}

TEST_F(CogwheelsTest, WheelsSnapToTheNearestEighthWithTiesUp) {
    struct Case {
        float angle, snapped;
    };
    const float tie = 3.0f * 3.14159265358979f / 16.0f;
    const Case cases[] = {{tie, 2 * kCogEighth},           {tie - 0.001f, kCogEighth}, {tie + 0.001f, 2 * kCogEighth},
                          {0.05f, 0.0f},                {kCogEighth, kCogEighth},      {-0.05f, 0.0f},
                          {-0.3f, -kCogEighth},            {15.6f * kCogEighth, 16 * kCogEighth}};
    for (const Case& c : cases)
        EXPECT_NEAR(CLabirintAndCogwheels::SnapToEighth(c.angle), c.snapped, 1e-6f) << c.angle;
}

TEST_F(CogwheelsTest, ARunAlongARailTurnsItsWheelOnTheWayAndSnapsItAsTheObjectLeaves) {
    CLabirintAndCogwheels* game = Make();
    ASSERT_NE(game, nullptr);
    CWorldObject* wheel = game->FindWorldObjectByName("cog_wheel");
    Grab({cog::kCorridorRight, cog::kMainY});
    bool checkedOnTheWay = false;
    for (int i = 0; i < 40 && Main(game).x < 460.0f; ++i) {
        harness.frame();
        const float x = Main(game).x;
        // The rail runs from 390 to 450; entered at its left end, the turn follows the run.
        if (x > 400.0f && x < 445.0f && game->currentRail) {
            EXPECT_NEAR(AngularDistance(wheel->GetRotation(), (x - 390.0f) / 30.0f * kCogEighth), 0.0f, 1e-4f) << x;
            checkedOnTheWay = true;
        }
    }
    EXPECT_TRUE(checkedOnTheWay);
    EXPECT_EQ(game->currentRail, nullptr);
    // A whole pass, twice the half-length, turns a wheel of factor 1 by a quarter of a half turn.
    EXPECT_NEAR(wheel->GetRotation(), 2 * kCogEighth, 1e-6f);
    Release();
    // Drawn turned: the 40 x 40 wheel's corners stand above and below its centre.
    harness.frame();
    const float half = 20.0f * std::sqrt(2.0f);
    EXPECT_TRUE(DrawnQuadAt(harness.lastFrameDraws(), 420, 240 - half, 420, 240 + half, 0.6f));
    EXPECT_FALSE(DrawnQuadAt(harness.lastFrameDraws(), 400, 220, 440, 260));
}

TEST_F(CogwheelsTest, AHalfLengthOfZeroOrNoneReadsAsThirtyAndWheelsTakeTheirFactors) {
    struct Case {
        const char* halfLength;
        float read;
    };
    for (const Case& c : {Case{"0", 30}, Case{"", 30}, Case{"12", 12}, Case{"abc", 30}, Case{"-5", -5}}) {
        cog::Layout layout;
        layout.rails[0].halfLength = c.halfLength;
        layout.rails[0].wheels = {"cog_wheel", "a:2", "::", "b:0.5:9", ":c:3"};
        CLabirintAndCogwheels* game = Make(layout);
        ASSERT_NE(game, nullptr);
        ASSERT_EQ(game->rails.size(), 1u);
        EXPECT_EQ(game->rails[0].halfLength, c.read) << c.halfLength;
        const std::vector<TRailWheel>& wheels = game->rails[0].wheels;
        ASSERT_EQ(wheels.size(), 4u);
        EXPECT_EQ(wheels[0].name, "cog_wheel");
        EXPECT_EQ(wheels[0].factor, 1.0f);
        EXPECT_EQ(wheels[1].factor, 2.0f);
        EXPECT_EQ(wheels[2].name, "b");
        EXPECT_EQ(wheels[2].factor, 0.5f);
        EXPECT_EQ(wheels[3].name, "c");
        EXPECT_EQ(wheels[3].factor, 3.0f);
    }
    // A rail of half-length 0 turns its wheel as one of 30 does, without dividing by 0.
    cog::Layout layout;
    layout.rails[0].halfLength = "0";
    CLabirintAndCogwheels* game = Make(layout);
    ASSERT_NE(game, nullptr);
    Grab({cog::kCorridorRight, cog::kMainY});
    harness.frames(30);
    EXPECT_NEAR(game->FindWorldObjectByName("cog_wheel")->GetRotation(), 2 * kCogEighth, 1e-6f);
    Release();
}

TEST_F(CogwheelsTest, OnlyTheFirstOfTwoTargetsUnderTheObjectAdvances) {
    cog::Layout layout;
    layout.targets = {{400, 320}, {400, 320}};
    CLabirintAndCogwheels* game = Make(layout);
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(game->targets.size(), 2u);
    Grab({cog::kCorridorRight, cog::kMainY});
    harness.frames(14);
    EXPECT_GE(game->targets[0]->GetStateIndex(), 1);
    EXPECT_EQ(game->targets[1]->GetStateIndex(), 0);
    EXPECT_EQ(game->phase, CLabirintAndCogwheels::kDragging);
    Release();
}

TEST_F(CogwheelsTest, TheLastTargetReachedStartsThreeSecondsAfterWhichTheGameIsSolved) {
    cog::Layout layout;
    layout.targets = {{560, 200}, {400, 320}};
    CLabirintAndCogwheels* game = Make(layout);
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(game->targets.size(), 2u);
    game->targets[0]->SetState(2, false);
    game->targets[1]->SetState(1, false);
    Grab({cog::kCorridorRight, cog::kMainY});
    int frames = 0;
    while (game->phase != CLabirintAndCogwheels::kWinDelay && frames < 30) {
        harness.frame();
        ++frames;
    }
    ASSERT_EQ(game->phase, CLabirintAndCogwheels::kWinDelay);
    EXPECT_EQ(game->targets[1]->GetStateIndex(), 2);
    const float stoppedAt = Main(game).x;
    Release();
    // 2.9 s: still waiting, whatever the button does; 3.1 s: solved.
    harness.frames(173);
    EXPECT_FALSE(game->solved);
    EXPECT_EQ(Main(game).x, stoppedAt);
    harness.frames(15);
    EXPECT_TRUE(game->solved);
    EXPECT_GE(FramesUntilClosed(harness), 0);
}

TEST_F(CogwheelsTest, ADragThatStopsShortOfTheTargetDoesNotWin) {
    CLabirintAndCogwheels* game = Make();
    ASSERT_NE(game, nullptr);
    harness.play({MiniGameFixture::Drag({cog::kMainX, cog::kMainY}, {500, cog::kMainY}, 40), MiniGameFixture::Wait(240)});
    ASSERT_EQ(harness.game(), game);
    EXPECT_FALSE(game->solved);
    EXPECT_EQ(game->targets[0]->GetStateIndex(), 0);
    EXPECT_LT(Main(game).x, 530.0f);
}

TEST_F(CogwheelsTest, TheSolvingDragWinsOnceAndKeepsNoStateText) {
    CLabirintAndCogwheels* game = Make();
    ASSERT_NE(game, nullptr);
    CWorldObject* gate = game->finalObject;
    ASSERT_NE(gate, nullptr);
    harness.play({MiniGameFixture::Drag({cog::kMainX, cog::kMainY}, {cog::kCorridorRight, cog::kMainY}, 40),
                  MiniGameFixture::Wait(186)});
    if (harness.game() == game) {
        EXPECT_TRUE(game->solved);
        // Phase 10 repeats every frame; the final object went on once.
        EXPECT_EQ(gate->GetStateIndex(), 1);
    }
    EXPECT_GE(FramesUntilClosed(harness), 0);
    // The saved game keeps the state text it had: none.
    harness.forgetSavedGame();
    ASSERT_NE(Make(), nullptr);
    Grab({400, cog::kMainY});
    harness.frames(5);
    MiniGameTexts saved = harness.save();
    EXPECT_EQ(saved.texts[2], "");
    Release();
    // A state text in the saved game is not the game's: refused, the game plays on from its scene.
    saved.texts[2] = SetMiniGame::SaveNumbers({7});
    ASSERT_NE(harness.restoreRaw(saved), nullptr);
    harness.frames(3);
    auto* restored = dynamic_cast<CLabirintAndCogwheels*>(harness.game());
    ASSERT_NE(restored, nullptr);
    EXPECT_FALSE(restored->LoadState(saved.texts[2]));
    EXPECT_GT(Main(restored).x, cog::kMainX);
    EXPECT_EQ(harness.save().texts[2], "");
}

}  // namespace
