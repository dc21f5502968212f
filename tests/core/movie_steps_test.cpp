/*
 * Steps a three-layer movie player through its timed layers, and a layer's tweens through a first
 * run and a rebuild. The fixture registers recording hooks before filling the player, so the
 * sounds stopped and texts set by a step can be compared afterwards. Its timeline has layer 0
 * waiting from 2 to 7, layer 1 starting at 7, layer 2 starting at 1 and the movie ending at 30.
 * The tween test needs no fixture and moves time on by calling Update itself.
 */
#include <gtest/gtest.h>

#include "core/MovieSteps.h"
#include "core/TweenTransform.h"
#include "core/BaseObject.h"

namespace {

struct Hooks : IMovieStepHooks {
    bool HasLocationController() override { return true; }
    void StopProfileSound(const std::string& e) override { stopped.push_back(e); }
    void SetLayerText(MovieLayerRoles& l, const std::string& key) override { texts.push_back(key); }
    std::vector<std::string> stopped, texts;
};

struct MovieSteps : ::testing::Test {
    void SetUp() override {
        SetMovieStepHooks(&hooks);
        // Static, because the layers keep this address after SetUp returns.
        static int waitTarget;
        // Sized before the references below are bound, since a later resize could move the layers
        // and leave them dangling.
        player.layers.resize(3);
        auto& running = player.layers[0];
        running.timed = true;
        running.trigger = &waitTarget;
        running.startTime = 2;
        running.duration = 5;
        running.counted = true;
        running.profileSound = "voice";
        auto& next = player.layers[1];
        next.startTime = 7;
        next.showsText = true;
        next.hasTextControl = true;
        next.trigger = &waitTarget;
        player.layers[2].timed = true;
        player.layers[2].startTime = 1;
        player.countedLayers = 1;
        player.endTime = 30;
    }
    // The hooks are a member of the fixture, so they are unregistered before it is destroyed.
    void TearDown() override { SetMovieStepHooks(nullptr); }
    Hooks hooks;
    MoviePlayerRoles player;
};

TEST_F(MovieSteps, SkipJumpsToTheEndOfTheWaitingLayer) {
    player.skipping = true;
    // The waiting layer ends at 2 + 5 = 7, which becomes the play time. Each offset is that time
    // less the layer's own start: 7 - 2 = 5 here, 7 - 1 = 6 for layer 2.
    EXPECT_TRUE(StartNextTimedLayer(player, "skip_text"));
    MovieLayerRoles& running = player.layers[0];
    EXPECT_EQ(player.currentLayer, &running);
    EXPECT_TRUE(running.ended);
    EXPECT_FLOAT_EQ(player.playTime, 7);
    EXPECT_FLOAT_EQ(running.offsetTime, 5);
    EXPECT_FLOAT_EQ(player.layers[2].offsetTime, 6);  // timed layers follow the jump
    EXPECT_FLOAT_EQ(player.layers[1].elapsed, 7);     // waiting layers too
    EXPECT_EQ(player.countedLayers, 0);
    EXPECT_EQ(hooks.stopped, (std::vector<std::string>{"voice"}));
    EXPECT_EQ(hooks.texts, (std::vector<std::string>{"skip_text"}));  // starts exactly at the new time
    EXPECT_FALSE(player.skipping);

    running.ended = false;  // still the current layer and still waiting: only the flag clears
    player.skipping = true;
    EXPECT_FALSE(StartNextTimedLayer(player, nullptr));
    EXPECT_FALSE(player.skipping);
}

TEST_F(MovieSteps, NothingWaitingRunsToTheEnd) {
    player.layers[0].trigger = nullptr;
    player.layers[1].trigger = nullptr;
    EXPECT_FALSE(StartNextTimedLayer(player, nullptr));
    EXPECT_FLOAT_EQ(player.playTime, 30);
}

TEST_F(MovieSteps, FlagsAndCycling) {
    EXPECT_EQ(SetFlagBits(player, 1), 1u);
    EXPECT_TRUE(AnyLayerTimed(player));
    SetLayersFlag(player, true);
    for (auto& l : player.layers) EXPECT_TRUE(l.pauseFlag);
    std::vector<int> list{10, 20, 30};
    int index = 0;
    // Stepping back from 0 wraps to index 2; the index is kept, so the next step forward wraps to
    // 0.
    EXPECT_EQ(*CycleMovieIndex(list, index, -1), 30);
    EXPECT_EQ(*CycleMovieIndex(list, index, 1), 10);
    std::vector<int> empty;
    EXPECT_EQ(CycleMovieIndex(empty, index, 1), nullptr);
}

TEST(LayerTweens, OnceQueuesThenEndlessRebuild) {
    intrusive_ptr<BaseObject> layer(new BaseObject);
    TweenTransform step;
    step.type = "alpha";
    step.param1 = "0";
    step.duration = 100;
    std::vector<TweenTransformList> lists{{step}};
    BuildTweenQueues(layer.get(), lists);
    auto first = layer->GetFirstTween();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->repeat, 1);
    RestartTweens(layer.get(), lists);  // a tween still runs: nothing rebuilt
    EXPECT_EQ(layer->GetFirstTween().get(), first.get());
    // The count bounds the loop, so a tween that never finishes fails the next check instead of
    // hanging the test.
    for (int i = 0; i < 10 && layer->GetFirstTween(); ++i) layer->Update(0.05f);
    EXPECT_FALSE(layer->GetFirstTween());
    RestartTweens(layer.get(), lists);
    ASSERT_TRUE(layer->GetFirstTween());
    EXPECT_EQ(layer->GetFirstTween()->repeat, -1);
}

}  // namespace
