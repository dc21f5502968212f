#include <gtest/gtest.h>

#include "core/AnimObject.h"
#include "core/HandleRecords.h"
#include "engine/gfx/Sprite.h"

namespace {

struct Sprites : ISpriteSource {
    Sprite* GetSprite(const std::string& name) override {
        auto it = byName.find(name);
        return it == byName.end() ? nullptr : it->second.get();
    }
    std::map<std::string, std::unique_ptr<Sprite>> byName;
};

TEST(AnimObject, StatesFramesAndBoundsCrop) {
    Sprites sprites;
    sprites.byName["door"] = std::make_unique<Sprite>(nullptr, 0, 0, 64, 64);
    intrusive_ptr<CAnimObject> node(new CAnimObject(&sprites));
    EXPECT_EQ(node->GetCurrentFrameSprite(), nullptr);
    EXPECT_EQ(node->AddStateByName("missing"), -1);
    EXPECT_TRUE(node->states.empty());
    EXPECT_EQ(node->AddStateByName("door"), 1);
    EXPECT_EQ(node->size, (engVector{64, 64}));
    node->frameIndex = 0;
    node->SetState(0);  // the current state: frame index unchanged
    EXPECT_EQ(node->frameIndex, 0);
    node->bounds = {0, 0, 50, 20};
    node->Update(0);
    Sprite* frame = node->GetCurrentFrameSprite();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->width, 50);
    EXPECT_EQ(frame->height, 20);
    node->ClearStates();
    EXPECT_EQ(node->stateIndex, 0);
    EXPECT_EQ(node->GetCurrentFrameSprite(), nullptr);
}

struct FakeSound : ISoundService {
    SoundChannelHandle Play(const std::string& name, bool loop, const char*) override {
        calls.push_back("play " + name + (loop ? " loop" : ""));
        return SoundChannelHandle(new ref_counter);
    }
    void SetChannelVolume(ref_counter*, int v) override { calls.push_back("volume " + std::to_string(v)); }
    void Stop(ref_counter*) override { calls.push_back("stop"); }
    void FadeOutAndStop(ref_counter*) override { calls.push_back("fade"); }
    bool IsPlaying(ref_counter*) override { return true; }
    bool IsPaused(ref_counter*) override { return false; }
    void Pause(ref_counter*) override { calls.push_back("pause"); }
    void Resume(ref_counter*) override {}
    std::vector<std::string> calls;
};

struct FakeParticles : IParticleService {
    int CreateEmitter(const std::string&) override { ++creates; return 3; }
    void StartEmitter(int) override { ++starts; working = true; }
    void SetEmitterLoopMode(int, int) override {}
    void StopEmitter(int, bool) override { working = false; }
    void DestroyEmitter(int& e) override { e = -1; }
    bool IsWorking(int) override { return working; }
    int creates = 0, starts = 0;
    bool working = false;
};

struct Records : ::testing::Test {
    void SetUp() override {
        GetMediaServices().sound = &sound;
        GetMediaServices().particles = &particles;
    }
    void TearDown() override { GetMediaServices() = MediaServices{}; }
    FakeSound sound;
    FakeParticles particles;
};

TEST_F(Records, SoundStopModes) {
    struct Case {
        int mode;
        bool fadeFlag;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {0, false, {"volume 0", "stop"}},
        {1, false, {"fade"}},
        {2, false, {}},  // only let go: the sound plays on
        {2, true, {"fade"}},
    };
    for (const Case& c : cases) {
        sound.calls.clear();
        CSoundRef ref;
        ref.channel = SoundChannelHandle(new ref_counter);
        ref.flags[1] = c.fadeFlag;
        ref.Stop(c.mode);
        EXPECT_EQ(sound.calls, c.calls) << c.mode << " " << c.fadeFlag;
        EXPECT_FALSE(ref.channel);
    }
}

TEST_F(Records, LoopingStartMakesOneChannel) {
    CSoundRef ref;
    ref.soundName = "rain";
    ref.loop = true;
    ref.Start();
    ref.Start();
    EXPECT_EQ(sound.calls, (std::vector<std::string>{"play rain loop"}));
    EXPECT_TRUE(ref.started);
}

TEST_F(Records, ParticleStartTwiceFiresOnce) {
    CParticleRef p;
    p.emitterName = "smoke";
    p.Start();
    p.Start();
    EXPECT_EQ(particles.creates, 1);
    EXPECT_EQ(particles.starts, 1);
    EXPECT_TRUE(p.IsPlaying());
    p.Release();
    EXPECT_EQ(p.emitter, -1);
    EXPECT_FALSE(p.IsPlaying());
}

TEST_F(Records, MovieRefWithoutPlayerDoesNothing) {
    CMovieRef ref{std::string()};
    EXPECT_EQ(ref.player, nullptr);
    EXPECT_FALSE(ref.IsPlaying());
    ref.Update(1);
    ref.Render(nullptr, false);
    EXPECT_EQ(ref.Detach(), nullptr);
}

}  // namespace
