// The flowers and petals (348) on the harness: two one-petal flowers brought within reach point at
// each other, the next level follows and the last one solves; "value7" 3 plays three Behaviors and a
// restore resumes its level; a game without flowers is solved at once; a drop on a flower or off the
// spots goes home; a flower left without a partner sends the game back to play; a second skip
// changes nothing.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/PlaneGeometry.h"
#include "game/FindObject.h"
#include "game/minigames/MiniGameFramework.h"
#include "minigames/set_c/FPtConnect.h"
#include "minigames/set_c/MiniGamesSetC.h"
#include "tests/minigames/harness/ContractFixtures.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "world/WorldObject.h"

namespace {

constexpr int kFPtConnectTestType = 348;
using Flowers = CFPtConnect;

std::string& BehaviorFile(MiniGameFixture& fixture) { return fixture.files[fixture.game.path_behavior]; }

// Every `given` of the text written as `kept`.
void ReplaceAll(std::string& text, const std::string& given, const std::string& kept) {
    for (size_t at = text.find(given); at != std::string::npos; at = text.find(given, at + kept.size()))
        text.replace(at, given.size(), kept);
}

class FPtConnectTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterFindObjectGame();
        RegisterMiniGameFramework();
        RegisterMiniGamesSetC();
    }
    static MiniGameFixture Fixture() { return *FindContractFixture(kFPtConnectTestType); }
    Flowers* Make(const MiniGameFixture& fixture) {
        if (!harness.make(kFPtConnectTestType, fixture)) return nullptr;
        return Opened();
    }
    // The game once its 700 ms input gate is open (again after a level's reset).
    Flowers* Opened() {
        harness.frames(2);
        Flowers* game = dynamic_cast<Flowers*>(harness.game());
        for (int i = 0; i < 60 && game && !game->InputGateOpen(); ++i) harness.frame();
        return game;
    }
    static engVector At(CWorldObject* object) { return *object->GetPosition(); }
    CWorldObject* FlowerB(Flowers* game) { return game->flowers[1]->object; }
    MiniGameHarness harness;
};

TEST_F(FPtConnectTest, TwoFlowersInReachPointAtEachOtherAndTheLevelsFollow) {
    Flowers* game = Make(Fixture());
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(game->flowers.size(), 2u);
    ASSERT_EQ(game->petals.size(), 2u);
    ASSERT_EQ(game->spots.size(), 4u);
    EXPECT_EQ(game->level, 1);
    EXPECT_EQ(game->levelCount, 2);
    EXPECT_FALSE(game->flowers[0]->complete) << "out of reach: the petals sway";
    harness.drag({600, 450}, {440, 300}, 10);
    EXPECT_EQ(At(FlowerB(game)), (engVector{440, 300})) << "dropped on spot b";
    harness.frame();
    ASSERT_TRUE(game->petals[0]->attached);
    ASSERT_TRUE(game->petals[1]->attached);
    EXPECT_EQ(game->petals[0]->target, 2);
    EXPECT_EQ(game->petals[1]->target, 1);
    // Each points at the other: a's petal straight to the right (pi / 2), b's to the left (3 pi / 2).
    EXPECT_NEAR(game->petals[0]->angle, 1.5707964f, 1e-5f);
    EXPECT_NEAR(game->petals[1]->angle, 4.712389f, 1e-5f);
    EXPECT_EQ(game->phase, Flowers::kAllComplete);
    for (int i = 0; i < 30 && game->level == 1; ++i) harness.frame();
    ASSERT_EQ(game->level, 2) << "the petals came to rest: the next level";
    EXPECT_EQ(*game->SaveState(), std::string("<?xml version=\"1.0\"?>\n<Serialize>\n\t<int_array size=\"1\">\n"
                                              "\t\t<param>2</param>\n\t</int_array>\n</Serialize>\n"));
    EXPECT_EQ(game->startStateText, Flowers::SaveNumbers({2}));
    EXPECT_FALSE(game->solved);
    game = Opened();
    EXPECT_EQ(At(FlowerB(game)), (engVector{440, 300})) << "Behavior2 places b in reach";
    for (int i = 0; i < 30 && !game->solved; ++i) harness.frame();
    EXPECT_TRUE(game->solved) << "the last level done";
    EXPECT_GT(FramesUntilClosed(harness), 0);
}

TEST_F(FPtConnectTest, ThreeLevelsPlayTheirBehaviorsAndARestoreResumesTheLevel) {
    MiniGameFixture fixture = Fixture();
    std::string& file = BehaviorFile(fixture);
    // Behavior2 asks for the drag as the first level does, Behavior3 is complete at once.
    const std::string first = file.substr(0, file.find("<Behavior2>"));
    std::string third = file.substr(file.find("<Behavior2>"));
    ReplaceAll(third, "Behavior2", "Behavior3");
    std::string second = first;
    ReplaceAll(second, "Behavior>", "Behavior2>");
    file = first + second + third;
    ReplaceAll(file, "<value7>2</value7>", "<value7>3</value7>");
    Flowers* game = Make(fixture);
    ASSERT_NE(game, nullptr);
    harness.drag({600, 450}, {440, 300}, 10);
    for (int i = 0; i < 30 && game->level == 1; ++i) harness.frame();
    ASSERT_EQ(game->level, 2);
    game = Opened();
    EXPECT_EQ(At(FlowerB(game)), (engVector{600, 450})) << "Behavior2 starts b out of reach";
    harness.frames(5);
    EXPECT_EQ(game->level, 2);
    EXPECT_EQ(game->phase, Flowers::kFree);
    // The mini window's reset starts the level reached again.
    harness.drag({600, 450}, {600, 350}, 10);
    ASSERT_EQ(At(FlowerB(game)), (engVector{600, 350}));
    harness.reset();
    game = Opened();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->level, 2);
    EXPECT_EQ(At(FlowerB(game)), (engVector{600, 450}));

    const MiniGameTexts saved = harness.save();
    game = dynamic_cast<Flowers*>(harness.restore(saved));
    ASSERT_NE(game, nullptr);
    game = Opened();
    EXPECT_EQ(game->level, 2) << "restored in the level it was saved in";
    EXPECT_EQ(game->levelCount, 3);
    EXPECT_EQ(At(FlowerB(game)), (engVector{600, 450}));
    harness.drag({600, 450}, {440, 300}, 10);
    for (int i = 0; i < 30 && game->level == 2; ++i) harness.frame();
    ASSERT_EQ(game->level, 3);
    game = Opened();
    for (int i = 0; i < 30 && !game->solved; ++i) harness.frame();
    EXPECT_TRUE(game->solved);
}

TEST_F(FPtConnectTest, AGameWithoutFlowersIsSolvedAtOnce) {
    MiniGameFixture fixture = Fixture();
    std::string& file = BehaviorFile(fixture);
    ReplaceAll(file, "<actions size=\"2\"><action>fp_flower_a</action><action>fp_flower_b</action></actions>", "");
    ReplaceAll(file, "<value7>2</value7>", "");
    Flowers* game = Make(fixture);
    ASSERT_NE(game, nullptr);
    EXPECT_TRUE(game->flowers.empty());
    harness.frames(3);
    EXPECT_TRUE(game->solved) << "no flowers: complete; no level count: one level";
    EXPECT_EQ(game->level, 1);
}

TEST_F(FPtConnectTest, ADropGoesToAFreeSpotUnderItElseHome) {
    struct Case {
        engVector to;
        engVector lands;
        const char* why;
    };
    for (const Case& c : {Case{{600, 350}, {600, 350}, "spot d, free"},
                          Case{{610, 360}, {600, 350}, "anywhere over spot d's picture: on its place"},
                          Case{{370, 300}, {600, 450}, "over flower a (and spot a): home"},
                          Case{{520, 520}, {600, 450}, "off the spots: home"}}) {
        SCOPED_TRACE(c.why);
        Flowers* game = Make(Fixture());
        ASSERT_NE(game, nullptr);
        const int picks = CountSound(harness, "fp_pick"), releases = CountSound(harness, "fp_release");
        harness.drag({600, 450}, c.to, 10);
        EXPECT_EQ(At(FlowerB(game)), c.lands);
        EXPECT_EQ(game->held, nullptr);
        EXPECT_EQ(game->phase, Flowers::kFree);
        EXPECT_EQ(CountSound(harness, "fp_pick"), picks + 1);
        EXPECT_EQ(CountSound(harness, "fp_release"), releases + 1);
    }
}

TEST_F(FPtConnectTest, SpotsShowTheirStatesAndTheTargetSounds) {
    Flowers* game = Make(Fixture());
    ASSERT_NE(game, nullptr);
    // Free play: every spot in state s1 (1).
    for (const auto& spot : game->spots) EXPECT_EQ(spot->object->GetStateIndex(), 1);
    harness.input().MoveTo(600, 450);
    harness.input().Hold(1, true);
    harness.frame();
    ASSERT_EQ(game->phase, Flowers::kDragging);
    harness.input().MoveTo(600, 350);
    harness.frame();
    harness.frame();
    // Dragging: spot a under flower a occupied (s2, 2), spot d under the held flower the target
    // (2), the others free (s3, 3).
    EXPECT_EQ(game->spots[0]->object->GetStateIndex(), 2);
    EXPECT_EQ(game->spots[1]->object->GetStateIndex(), 3);
    EXPECT_EQ(game->spots[3]->object->GetStateIndex(), 2);
    EXPECT_EQ(game->targetSpot, game->spots[3].get());
    EXPECT_GE(CountSound(harness, "fp_spot"), 1);
    harness.input().Hold(1, false);
    harness.frame();
}

TEST_F(FPtConnectTest, AFlowerLeftWithoutAPartnerSendsTheGameBackToPlay) {
    // Three in a row within reach of the middle only: on the first frame each petal finds a partner,
    // on the next the first flower's partner points at the third and it sways again.
    MiniGameFixture fixture = Fixture();
    std::string& file = BehaviorFile(fixture);
    ReplaceAll(file, "<actions size=\"2\"><action>1</action><action>2</action></actions>",
               "<actions size=\"3\"><action>1</action><action>2</action><action>3</action></actions>");
    ReplaceAll(file, "<action>fp_flower_b</action></actions>",
               "<action>fp_flower_b</action><action>fp_flower_c</action></actions>");
    ReplaceAll(file, "<points size=\"2\"><point><x>360</x><y>300</y></point><point><x>600</x><y>450</y></point>",
               "<points size=\"3\"><point><x>360</x><y>300</y></point><point><x>440</x><y>300</y></point>"
               "<point><x>520</x><y>300</y></point>");
    ReplaceAll(file, "<name>fp_flower_b</name>", "<name>fp_flower_b</name><name>fp_flower_c</name>");
    fixture.objects["fp_flower_c"] = fixture.objects["fp_flower_b"];
    ReplaceAll(fixture.objects["fp_flower_c"], "fp_flower_b", "fp_flower_c");
    fixture.files[fixture.game.path] = MiniGameFixture::Scene(
        {{"fp_spot_a", 700, 200}, {"fp_spot_b", 700, 200}, {"fp_spot_c", 700, 200}, {"fp_spot_d", 700, 200},
         {"fp_flower_a", 700, 200}, {"fp_flower_b", 700, 200}, {"fp_flower_c", 700, 200}, {"fp_petal", 700, 200},
         {"fp_petal", 700, 200}, {"fp_petal", 700, 200}, {"gate", 280, 150}});
    ReplaceAll(file, "<value7>2</value7>", "");
    Flowers* game = Make(fixture);
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(game->flowers.size(), 3u);
    ASSERT_EQ(game->petals.size(), 3u);
    bool backToPlay = false;
    for (int i = 0; i < 20 && !backToPlay; ++i) {
        const bool wasComplete = game->phase == Flowers::kAllComplete;
        harness.frame();
        backToPlay = wasComplete && game->phase == Flowers::kFree;
    }
    EXPECT_TRUE(backToPlay);
    EXPECT_FALSE(game->solved);
}

TEST_F(FPtConnectTest, TheSkipGlidesOnceAndASecondSkipChangesNothing) {
    Flowers* game = Make(Fixture());
    ASSERT_NE(game, nullptr);
    EXPECT_TRUE(game->Skip());
    EXPECT_EQ(game->phase, Flowers::kSkipGlide);
    harness.frame();
    // Speed 3: 1000 units a second, 16.65 in a frame of 1/60 s, straight at spot b.
    const engVector from{600, 450}, to{440, 300};
    const engVector after = At(FlowerB(game));
    EXPECT_NEAR(PointDistance(from, after), 16.65f, 0.5f);
    EXPECT_NEAR(FractionAlong(from, to, after), 16.65f / PointDistance(from, to), 0.01f);
    EXPECT_TRUE(game->Skip());
    EXPECT_EQ(game->phase, Flowers::kSkipGlide);
    EXPECT_EQ(At(FlowerB(game)), after) << "the second skip moves nothing";
    for (int i = 0; i < 30 && game->phase == Flowers::kSkipGlide; ++i) harness.frame();
    EXPECT_EQ(At(FlowerB(game)), to);
    harness.frame();
    EXPECT_TRUE(game->solved);
    EXPECT_GT(FramesUntilClosed(harness), 0);
}

}  // namespace
