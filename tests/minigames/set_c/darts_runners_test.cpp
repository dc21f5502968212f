// The gun aimed by two sliding runners (334) on the harness: the solving script and an early shot
// that misses and starts afresh; a runner past a band end stops there and turns, one at exactly 0
// counts as at home; the gun travels "vec_val4" x over the whole band; a press on the field's edge
// counts and one just outside does not; in the target-list variant a hit target hit again is a miss,
// and with one shot a hit on a target that is not the last starts afresh; the skip without its
// "value" changes nothing; a skip glides the gun onto the target; the gun is drawn clipped to the
// field.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/DebugDraw.h"
#include "data/GameParamsGlobal.h"
#include "game/FindObject.h"
#include "game/minigames/MiniGameFramework.h"
#include "minigames/set_c/DartsRunners.h"
#include "minigames/set_c/MiniGamesSetC.h"
#include "tests/minigames/harness/ContractFixtures.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "world/WorldObject.h"

namespace {

constexpr int kRunnersTestType = 334;

class DartsRunnersTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterFindObjectGame();
        RegisterMiniGameFramework();
        RegisterMiniGamesSetC();
        savedHint = GameParams().pos_anim_hint;
    }
    void TearDown() override { GameParams().pos_anim_hint = savedHint; }
    CDarts_2* Make(const std::vector<std::pair<std::string, std::string>>& changes = {}) {
        MiniGameFixture fixture = *FindContractFixture(kRunnersTestType);
        for (const auto& [given, kept] : changes) EXPECT_TRUE(LeaveOutOfBehavior(fixture, given, kept)) << given;
        if (!harness.make(kRunnersTestType, fixture)) return nullptr;
        harness.frames(2);
        auto* game = dynamic_cast<CDarts_2*>(harness.game());
        for (int i = 0; i < 60 && game && !game->InputGateOpen(); ++i) harness.frame();
        return game;
    }
    // The target-list variant: "dr_target" and "dr_ghost", a name of no puzzle object.
    CDarts_2* MakeTargetList(const std::string& shots) {
        return Make({{"<param><name>plain</name><value>dr_target</value></param>",
                      "<param><name>target</name><actions size=\"2\"><action>dr_target</action><action>dr_ghost</action>"
                      "</actions></param>"},
                     {"<name>Display</name><value>3</value>", "<name>Display</name><value>" + shots + "</value>"}});
    }
    engVector savedHint;
    MiniGameHarness harness;
};

TEST_F(DartsRunnersTest, TheSolvingScriptWinsAndAnEarlyShotMissesAndStartsAfresh) {
    CDarts_2* game = Make();
    ASSERT_NE(game, nullptr);
    ASSERT_NE(game->phase, CDarts_2::kInert);
    harness.play({MiniGameFixture::Wait(58), MiniGameFixture::Click(262, 134), MiniGameFixture::Wait(60),
                  MiniGameFixture::Click(262, 134), MiniGameFixture::Wait(5)});
    EXPECT_TRUE(game->solved);
    EXPECT_GE(FramesUntilClosed(harness), 0);

    game = Make();
    ASSERT_NE(game, nullptr);
    harness.click(262, 134);
    EXPECT_EQ(game->phase, CDarts_2::kVertical);
    harness.click(262, 134);  // the gun still near (300, 200): off the target
    EXPECT_EQ(game->phase, CDarts_2::kMissMovie);
    harness.frames(16);
    EXPECT_EQ(game->phase, CDarts_2::kHorizontal) << "no lose dialog: a fresh start";
    EXPECT_FALSE(game->solved);
    EXPECT_EQ(game->gun->GetX(), 300.0f);
}

// Runner steps at the band's ends: a step past x 700 stops there and turns left, one onto 700 does
// not turn; likewise at 300; a runner standing at exactly 0 steps from its home. The gun follows by travel /
// length (400 / 400).
TEST_F(DartsRunnersTest, ARunnerStopsAtABandEndAndTurnsAndZeroMeansHome) {
    CDarts_2* game = Make();
    ASSERT_NE(game, nullptr);
    CWorldObject* runner = game->horizontal->object;
    struct Case {
        float x;
        std::string direction;
        float expected;
        std::string turned;
    };
    // Exactly on an end the runner goes on; only a step past it stops and turns.
    const std::vector<Case> cases = {{690, "right", 700, "right"}, {695, "right", 700, "left"},
                                     {310, "left", 300, "left"},   {305, "left", 300, "right"},
                                     {500, "right", 510, "right"}, {0, "right", 310, "right"}};
    for (const Case& c : cases) {
        runner->SetPosition(c.x, 580);
        game->horizontal->direction = c.direction;
        const engVector d = game->StepRunners(0.05f);
        EXPECT_EQ(runner->GetX(), c.expected) << c.x;
        EXPECT_EQ(game->horizontal->direction, c.turned) << c.x;
        EXPECT_FLOAT_EQ(d.x, c.direction == "left" ? -10.0f : 10.0f);
    }
    runner->SetPosition(300, 580);
    game->horizontal->direction = "right";
    game->gun->SetPosition(300, 200);
    harness.frames(60);
    EXPECT_NEAR(game->gun->GetX() - 300.0f, runner->GetX() - 300.0f, 0.01f) << "one gun unit per runner unit";
}

// The field is the window's corner and the size of "pos_anim_hint", edges included.
TEST_F(DartsRunnersTest, APressOnTheFieldsEdgeCounts) {
    GameParams().pos_anim_hint = {480, 480};
    struct Case {
        float x, y;
        bool in;
    };
    const std::vector<Case> cases = {{262, 134, true}, {742, 614, true}, {261, 300, false}, {743, 300, false},
                                     {500, 133, false}, {500, 615, false}, {500, 400, true}};
    CDarts_2* game = Make();
    ASSERT_NE(game, nullptr);
    for (const Case& c : cases) EXPECT_EQ(game->InField({c.x, c.y}), c.in) << c.x << "," << c.y;
    GameParams().pos_anim_hint = {100, 100};
    harness.click(400, 300);  // in the window, beyond the field
    EXPECT_EQ(game->phase, CDarts_2::kHorizontal);
    harness.click(362, 234);  // the field's bottom right corner
    EXPECT_EQ(game->phase, CDarts_2::kVertical);
}

// Target list: a hit moves the target to state 2 and out of the list; the same target again is a
// miss. With one shot a hit on a target that is not the last starts afresh without a dialog.
TEST_F(DartsRunnersTest, AHitTargetHitAgainIsAMissAndTheLastShotStartsAfresh) {
    CDarts_2* game = MakeTargetList("3");
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(game->targetList);
    ASSERT_EQ(game->remaining.size(), 2u);
    CWorldObject* target = game->FindObject("dr_target");
    game->phase = CDarts_2::kVertical;
    game->gun->SetPosition(500, 400);
    game->JudgeShot();
    EXPECT_EQ(target->GetStateIndex(), 2);
    EXPECT_EQ(game->remaining.size(), 1u);
    EXPECT_EQ(game->phase, CDarts_2::kHorizontal);
    EXPECT_EQ(game->shotsLeft, 2);
    game->phase = CDarts_2::kVertical;
    game->gun->SetPosition(500, 400);
    game->JudgeShot();
    EXPECT_EQ(game->phase, CDarts_2::kMissMovie) << "already hit";
    EXPECT_EQ(game->remaining.size(), 1u);

    game = MakeTargetList("1");
    ASSERT_NE(game, nullptr);
    game->phase = CDarts_2::kVertical;
    game->gun->SetPosition(500, 400);
    game->JudgeShot();
    EXPECT_EQ(game->phase, CDarts_2::kHorizontal);
    EXPECT_EQ(game->remaining.size(), 2u) << "started afresh";
    EXPECT_EQ(game->shotsLeft, 1);
}

// The skip glides the gun onto the target and passes over "dr_ghost", which names no object (it would
// hold the skip for good), and wins; without "Skip" "value" the skip answers true and changes nothing.
TEST_F(DartsRunnersTest, TheSkipGlidesOntoTheTargetsAndWithoutItsValueChangesNothing) {
    CDarts_2* game = MakeTargetList("3");
    ASSERT_NE(game, nullptr);
    EXPECT_FALSE(game->Skip());
    EXPECT_EQ(game->phase, CDarts_2::kSkipNext);
    for (int i = 0; i < 300 && harness.game() && !game->solved; ++i) harness.frame();
    ASSERT_NE(harness.game(), nullptr);
    ASSERT_TRUE(game->solved);
    EXPECT_EQ(game->FindObject("dr_target")->GetStateIndex(), 2);
    EXPECT_EQ(*game->gun->GetPosition(), *game->FindObject("dr_target")->GetBasePosition());
    EXPECT_TRUE(game->remaining.empty());

    game = Make({{"<name>Skip</name><value>1</value>", "<name>Skip</name>"}});
    ASSERT_NE(game, nullptr);
    const int before = game->phase;
    EXPECT_TRUE(game->Skip());
    harness.frames(10);
    EXPECT_FALSE(game->solved);
    EXPECT_EQ(game->phase, before) << "the runner runs on";
}

// The gun is drawn clipped to the field: the window's corner and the size of "pos_anim_hint".
TEST_F(DartsRunnersTest, TheGunIsDrawnClippedToTheField) {
    GameParams().pos_anim_hint = {100, 120};
    CDarts_2* game = Make();
    ASSERT_NE(game, nullptr);
    Sprite* gun = game->gun->GetCurrentSprite(nullptr);
    ASSERT_NE(gun, nullptr);
    const bool hadProfile = GetClipSettings().hasProfile;
    GetClipSettings().hasProfile = true;
    const std::vector<RecordedDraw> draws = harness.drawn([game] { game->RenderInterface(); });
    GetClipSettings().hasProfile = hadProfile;
    int gunDraws = 0;
    for (const RecordedDraw& draw : draws) {
        if (draw.call.handle != gun->GetTexture()) continue;
        ++gunDraws;
        // (262, 134) and 100 x 120 on the harness's 800 x 600 surface (design 1024 x 768).
        EXPECT_NEAR(draw.call.clip.x, 205, 1);
        EXPECT_NEAR(draw.call.clip.y, 105, 1);
        EXPECT_NEAR(draw.call.clip.w, 78, 1);
        EXPECT_NEAR(draw.call.clip.h, 94, 1);
    }
    EXPECT_GT(gunDraws, 0) << "the gun is drawn";
    EXPECT_FALSE(game->gun->IsVisible()) << "hidden again for the world's drawing";
}

}  // namespace
