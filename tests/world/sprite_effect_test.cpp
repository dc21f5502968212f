// Sprite effects: the found effect's phases (swell, pulse, hold, fade in place), a scale factor of
// 1 without a hold, a sprite of no size in the final shrink, the emitter's life, the plain scale
// effect and the blinking one.
#include <gtest/gtest.h>

#include <set>

#include "engine/gfx/Sprite.h"
#include "tests/support/FakeMedia.h"
#include "world/SpriteEffect.h"

namespace {

// Advances the effect up to `steps` times (until it finishes); the phases in the order seen.
std::vector<int> RunEffect(CScaleFadeEffect& effect, float dt, int steps) {
    std::vector<int> phases;
    for (int i = 0; i < steps && !effect.IsFinished(); ++i) {
        effect.Update(dt);
        if (phases.empty() || phases.back() != effect.phase) phases.push_back(effect.phase);
    }
    return phases;
}

CScaleFadeEffect FoundEffect(Sprite* sprite, float factor) {
    return CScaleFadeEffect(sprite, factor, 350, 50, "", nullptr, nullptr, 10, 255, 0, 0, 1000000, 3, false);
}

TEST(ScaleFadeEffect, SwellsPulsesForItsHoldThenFliesOrFadesInPlace) {
    Sprite sprite(nullptr, 0, 0, 40, 20);
    CScaleFadeEffect pulsing = FoundEffect(&sprite, 1.2f);
    const std::vector<int> phases0 = RunEffect(pulsing, 0.01f, 150);
    EXPECT_EQ(std::vector<int>(phases0.begin(), phases0.begin() + 4), (std::vector<int>{0, 3, 4, 3}));
    CScaleFadeEffect found = FoundEffect(&sprite, 1.2f);
    float t = 0;
    std::set<int> seen;
    while (found.phase != 1 && t < 5) {
        found.Update(0.01f);
        seen.insert(found.phase);
        t += 0.01f;
    }
    EXPECT_EQ(found.phase, 1);
    EXPECT_NEAR(t, 0.17f + 1.7f, 0.05f);  // the swell, then the hold of 1.7 s
    EXPECT_EQ(seen, (std::set<int>{0, 3, 4, 1}));

    CScaleFadeEffect killed = FoundEffect(&sprite, 1.2f);
    killed.alphaKill = true;
    std::set<int> phases;
    for (int i = 0; i < 1000 && !killed.IsFinished(); ++i) {
        killed.Update(0.01f);
        phases.insert(killed.phase);
    }
    EXPECT_TRUE(killed.IsFinished());
    EXPECT_EQ(killed.alpha, 0);
    EXPECT_EQ(phases.count(1) + phases.count(2) + phases.count(6), 0u) << "a killed effect never flies";
    EXPECT_TRUE(phases.count(7));
}

TEST(ScaleFadeEffect, ScaleFactorOneHasNoHold) {
    Sprite sprite(nullptr, 0, 0, 40, 20);
    CScaleFadeEffect effect = FoundEffect(&sprite, 1.0f);
    effect.Update(0.01f);
    EXPECT_EQ(effect.phase, 3);
    EXPECT_EQ(effect.hold, 0);
    effect.Update(0.01f);
    EXPECT_EQ(effect.phase, 1);  // leaves the pulse at once
}

TEST(ScaleFadeEffect, FinalShrinkKeepsTheSizeLimitAndIgnoresItForAnEmptySprite) {
    Sprite big(nullptr, 0, 0, 400, 100), empty(nullptr, 0, 0, 0, 0);
    for (Sprite* sprite : {&big, &empty}) {
        CScaleFadeEffect effect(sprite, 1.2f, 350, 50, "", nullptr, nullptr, 10, 255, 0, 0, 200, 3, true);
        effect.phase = 2;
        for (int i = 0; i < 500; ++i) effect.Update(0.01f);
        EXPECT_FLOAT_EQ(effect.currentScale, sprite == &big ? 50.0f : 100.0f);
        EXPECT_FLOAT_EQ(effect.spin, 1.83f);
    }
    CScaleFadeEffect none(nullptr, 1.2f, 350, 50, "", nullptr, nullptr, 10, 255, 0, 0, 200, 3, false);
    none.Update(0.01f);
    EXPECT_TRUE(none.IsFinished());
}

TEST(ScaleFadeEffect, EmitterRunsWithTheEffectAndLingersAfterItsEnd) {
    FakeParticles particles;
    particles.known = {"stars"};
    Sprite sprite(nullptr, 0, 0, 40, 20);
    int owner = 0;
    CScaleFadeEffect effect(&sprite, 1.2f, 350, 50, "stars", &owner, nullptr, 10, 255, 0, 0, 1000000, 3, false);
    ASSERT_NE(effect.emitter, -1);
    EXPECT_TRUE(particles.IsWorking(effect.emitter));
    CScaleFadeEffect unowned(&sprite, 1.2f, 350, 50, "stars", nullptr, nullptr, 10, 255, 0, 0, 1000000, 3, false);
    EXPECT_EQ(unowned.emitter, -1);
    effect.phase = 9;
    effect.linger = CScaleFadeEffect::kLingerSeconds;
    effect.Update(2.9f);
    EXPECT_NE(effect.emitter, -1);
    effect.Update(0.2f);
    EXPECT_EQ(effect.emitter, -1);
    effect.Stop();
}

TEST(SpriteEffects, ScaleEffectEndsAtItsFirstUpdateAndWinkingNeverEnds) {
    Sprite sprite(nullptr, 0, 0, 40, 20);
    CScaleEffect scale(&sprite, 1, 2);
    EXPECT_FALSE(scale.IsFinished());
    SpriteEffectDraw out;
    scale.Render(100, 50, 0, &out, 1, 255, true);
    EXPECT_FLOAT_EQ(out.x, 120);  // at 0 %: the centre of its rectangle
    EXPECT_FLOAT_EQ(out.y, 60);
    scale.Update(0.01f);
    EXPECT_TRUE(scale.IsFinished());

    CWinkingEffect wink;
    wink.sprite = &sprite;
    wink.lowAlpha = 55, wink.highAlpha = 255, wink.currentAlpha = 255, wink.speed = 400;
    std::set<uint32_t> alphas;
    for (int i = 0; i < 200; ++i) {
        wink.Update(0.01f);
        alphas.insert(sprite.GetColor() >> 24);
    }
    EXPECT_TRUE(alphas.count(55));
    EXPECT_TRUE(alphas.count(255));
    EXPECT_TRUE(wink.IsFinished());  // the base answer: owners never wait for it
}

}  // namespace
