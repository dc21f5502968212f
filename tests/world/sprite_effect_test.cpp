// Sprite effects: the found effect's phases (swell, pulse, hold, fade in place), a scale factor of
// 1 without a hold, a sprite of no size in the final shrink, the emitter's life, the plain scale
// effect and the blinking one.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

#include "core/CoreEngine.h"
#include "core/HandleRecords.h"
#include "core/ScreenTransform.h"
#include "engine/gfx/Sprite.h"
#include "tests/support/FakeMedia.h"
#include "tests/support/RecordingEngine.h"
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

TEST(SpriteEffects, ScaleEffectEndsAtItsFirstUpdate) {
    Sprite sprite(nullptr, 0, 0, 40, 20);
    CScaleEffect scale(&sprite, 1, 2);
    EXPECT_FALSE(scale.IsFinished());
    SpriteEffectDraw out;
    scale.Render(100, 50, 0, &out, 1, 255, true);
    EXPECT_FLOAT_EQ(out.x, 120);  // at 0 %: the centre of its rectangle
    EXPECT_FLOAT_EQ(out.y, 60);
    scale.Update(0.01f);
    EXPECT_TRUE(scale.IsFinished());
}

// An engine whose frame lasts `dt`: the flights move by the frame time.
struct SpriteEffectFrames {
    explicit SpriteEffectFrames(float dt) {
        EXPECT_TRUE(rec.Open(1024, 768));
        rec.engine->Timer_SetDelta(dt, 0);
        SetCoreEngine(rec.engine);
        view = GetScreenTransform();
        GetScreenTransform() = CScreenTransform{};
        GetScreenTransform().Init(1024, 768);
    }
    ~SpriteEffectFrames() {
        GetScreenTransform() = view;
        SetCoreEngine(nullptr);
        rec.engine->Release();
    }
    RecordingEngine rec;
    CScreenTransform view;
};

// The hint cell's blink as the match-3 games set it up: 0 to 255 at 300 a second, from 0 toward 0.
CWinkingEffect HintWink(Sprite* sprite) {
    CWinkingEffect wink;
    wink.sprite = sprite;
    wink.lowAlpha = 0, wink.highAlpha = 255, wink.currentAlpha = 0, wink.speed = 300, wink.direction = 0;
    return wink;
}

TEST(WinkingEffect, SwingsWithTheEngineFrameTimeAndTurnsOnTheCallAfterABound) {
    SpriteEffectFrames frames(1.0f / 60.0f);
    Sprite sprite(nullptr, 0, 0, 40, 20);
    sprite.SetColor(0xFF336699);
    sprite.SetColor(0x80112233, 2);  // only the first corner's colour counts
    CWinkingEffect wink = HintWink(&sprite);
    // The first call finds the low bound met and turns; the value has not moved.
    wink.Update(99.0f);  // the argument is not used
    EXPECT_EQ(wink.direction, 1);
    EXPECT_EQ(sprite.GetColor(), 0x00336699u);
    for (int corner = 0; corner < 4; ++corner) EXPECT_EQ(sprite.GetColor(corner), 0x00336699u) << corner;
    // A full blink 0 -> 255 -> 0 runs until the next turn toward the high bound: 255 / 300 s and a
    // frame each way.
    int calls = 0;
    std::set<uint32_t> alphas;
    const auto until = [&](int direction) {
        while (wink.direction != direction && calls < 1000) {
            wink.Update(0);
            alphas.insert(sprite.GetColor() >> 24);
            ++calls;
        }
    };
    until(0);
    EXPECT_EQ(calls, 52);  // 51 steps of 5 up to 255, then the turn
    until(1);
    EXPECT_EQ(calls, 104);
    EXPECT_NEAR(calls / 60.0f, 1.73f, 0.01f);
    EXPECT_TRUE(alphas.count(0) && alphas.count(255));
    EXPECT_TRUE(wink.IsFinished());  // the base answer: owners never wait for it
}

TEST(WinkingEffect, AnOvershootSnapsToTheBoundAndTurnsOnlyOnTheNextCall) {
    SpriteEffectFrames frames(2.0f);
    Sprite sprite(nullptr, 0, 0, 40, 20);
    CWinkingEffect wink = HintWink(&sprite);
    wink.direction = 1;
    wink.Update(0);
    EXPECT_FLOAT_EQ(wink.currentAlpha, 255);
    EXPECT_EQ(wink.direction, 1);
    EXPECT_EQ(sprite.GetColor() >> 24, 255u);
    wink.Update(0);
    EXPECT_EQ(wink.direction, 0);
    EXPECT_FLOAT_EQ(wink.currentAlpha, 255);
}

TEST(WinkingEffect, WritesTheTruncatedValueAndDoesNothingWithoutASprite) {
    SpriteEffectFrames frames(0.0f);
    Sprite sprite(nullptr, 0, 0, 40, 20);
    sprite.SetColor(0xFFABCDEF);
    CWinkingEffect wink = HintWink(&sprite);
    wink.currentAlpha = 254.9f;
    wink.Update(0);
    EXPECT_EQ(sprite.GetColor(), 0xFEABCDEFu);

    CWinkingEffect bare = HintWink(nullptr);
    bare.currentAlpha = 100;
    SpriteEffectFrames moving(0.5f);
    bare.Update(0);
    bare.Update(0);
    EXPECT_FLOAT_EQ(bare.currentAlpha, 100);
    EXPECT_EQ(bare.direction, 0);
}

TEST(ScaleFadeEffect, AFlightFadesOutToAlphaZeroExactlyAtItsTarget) {
    SpriteEffectFrames frames(0.01f);
    FakeParticles particles;
    particles.known = {"trail"};
    Sprite sprite(nullptr, 0, 0, 40, 20);
    int owner = 0;
    const engVector target{300, 200};
    CScaleFadeEffect effect(&sprite, 1.2f, 350, 50, "trail", &owner, &target, 10, 255, 0, 0, 1000000, 3, false);
    EXPECT_EQ(particles.starts, (std::map<int, int>{{1, 1}})) << "the trail's emitter is made and started";
    effect.Render(700, 500, 0, nullptr, 1, 255, false);  // follows its owner until it flies
    effect.phase = 1;
    SpriteEffectDraw out;
    float lastAlpha = 255;
    for (int i = 0; i < 1000 && effect.phase != 9; ++i) {
        lastAlpha = effect.alpha;
        effect.Render(0, 0, 0, &out, 1, 255, false);
        EXPECT_LE(effect.alpha, lastAlpha + 0.001f) << "the alpha only falls on the way";
    }
    ASSERT_EQ(effect.phase, 9);
    EXPECT_FLOAT_EQ(effect.position.x, target.x);
    EXPECT_FLOAT_EQ(effect.position.y, target.y);
    EXPECT_FLOAT_EQ(effect.alpha, 0);
    EXPECT_FALSE(particles.IsWorking(effect.emitter)) << "the emitter stops at the target and lingers";
    EXPECT_EQ(particles.caps[effect.emitter], 0) << "the emitter is drawn with the effect's alpha";
    effect.Stop();
}

TEST(ScaleFadeEffect, CircleFlightGoesToTheScreenCentreTurnsOnceOnItsCircleThenShrinks) {
    Sprite sprite(nullptr, 0, 0, 40, 20);
    CScaleFadeEffect effect = FoundEffect(&sprite, 1.2f);
    effect.position = effect.lastPosition = {100, 600};
    effect.currentFlightSpeed = 3;
    effect.phase = 5;
    int steps = 0;
    for (; steps < 2000 && !effect.curveStarted; ++steps) effect.Update(0.01f);
    ASSERT_TRUE(effect.curveStarted);
    EXPECT_NEAR(effect.position.x, 512 - 20, 0.01f);
    EXPECT_NEAR(effect.position.y, 384 - 10, 0.01f);
    const float start = effect.curveAngle;
    float largest = 0;
    for (steps = 0; steps < 5000 && effect.phase == 5; ++steps) {
        effect.Update(0.01f);
        EXPECT_NEAR((effect.position - effect.curveBase).Length(), 100, 0.05f);
        largest = std::fmax(largest, effect.angularSpeed);
    }
    EXPECT_EQ(effect.phase, 2);
    EXPECT_NEAR(start - effect.curveAngle, 6.2831853f, 1e-3f) << "one whole turn";
    EXPECT_GT(largest, 400) << "it speeds up while much of the turn remains";
    EXPECT_NEAR(effect.position.x, 512 - 20, 0.05f) << "and ends where it began the turn";
}

// Records what a text is drawn with.
struct SpriteEffectFont : ITextFont {
    void Render(float x, float y, const std::wstring&) override { draws.push_back({x, y, scale, rotation, colour}); }
    uint32_t GetColor() override { return colour; }
    void SetColor(uint32_t c) override { colour = c; }
    float GetScale() override { return scale; }
    void SetScale(float s) override { scale = s; }
    float GetRotation() override { return rotation; }
    void SetRotation(float r) override { rotation = r; }
    struct Draw {
        float x, y, scale, rotation;
        uint32_t colour;
    };
    std::vector<Draw> draws;
    uint32_t colour = 0xFFFFFFFF;
    float scale = 1, rotation = 0;
};

TEST(ScaleFadeEffect, TextsAndTheSecondEmitterAreDrawnWithTheSpriteAtItsScale) {
    SpriteEffectFrames frames(0.01f);
    FakeParticles particles;
    particles.known = {"glow"};
    Sprite sprite(nullptr, 0, 0, 40, 20);
    CScaleFadeEffect effect = FoundEffect(&sprite, 1.2f);
    effect.currentScale = 50;
    effect.spin = 0.5f;
    SpriteEffectFont font;
    CTextBlock label;
    label.font = &font;
    label.text = L"ring";
    label.scale = 3;
    effect.AddTexts({&label, nullptr});
    ASSERT_EQ(effect.texts.size(), 1u);
    effect.secondEmitter = particles.CreateEmitter("glow");
    effect.secondOffset = {10, -4};
    SpriteEffectDraw out;
    effect.Render(100, 100, 0.25f, &out, 1, 255, false);
    // At 50 % the draw point is a quarter of the size in; the sprite turns about its centre.
    EXPECT_FLOAT_EQ(out.x, 110);
    EXPECT_FLOAT_EQ(out.y, 105);
    ASSERT_EQ(font.draws.size(), 1u);
    EXPECT_FLOAT_EQ(font.draws[0].scale, 0.5f);
    EXPECT_FLOAT_EQ(font.draws[0].rotation, 0.75f);
    // The centre hot spot times the scale is taken off again, (-10, -5) from the sprite's centre at
    // (120, 110), and that corner turns with the sprite by 0.75 (clockwise on the screen).
    EXPECT_NEAR(font.draws[0].x, 120 - 10 * std::cos(0.75f) + 5 * std::sin(0.75f), 1e-3f);
    EXPECT_NEAR(font.draws[0].y, 110 - 10 * std::sin(0.75f) - 5 * std::cos(0.75f), 1e-3f);
    EXPECT_EQ(label.scale, 3) << "the text keeps its own scale";
    EXPECT_FLOAT_EQ(particles.positions[effect.secondEmitter].x, 110 + 10 + 5);
    EXPECT_FLOAT_EQ(particles.positions[effect.secondEmitter].y, 105 + 5 - 2);
    EXPECT_TRUE(particles.carried[effect.secondEmitter]);
    EXPECT_FLOAT_EQ(particles.scales[effect.secondEmitter], 0.5f);
}

TEST(ParticleEffect, RunsOnTheSpritesPictureAndEndsWithItsEmitter) {
    FakeParticles particles;
    particles.known = {"dust"};
    Sprite sprite(nullptr, 0, 0, 40, 20);
    CParticleEffect effect(&sprite, "dust", {3, 4});
    ASSERT_NE(effect.emitter, -1);
    const int emitter = effect.emitter;
    EXPECT_EQ(particles.imageOf[emitter], &sprite);
    EXPECT_TRUE(particles.IsWorking(emitter));
    EXPECT_EQ(effect.phase, 8);
    EXPECT_FLOAT_EQ(effect.emitterOffset.x, 23);
    EXPECT_FLOAT_EQ(effect.emitterOffset.y, 14);
    effect.SetMoving(true);
    effect.Render(100, 50, 0, nullptr, 1, 128, true);
    EXPECT_FLOAT_EQ(particles.positions[emitter].x, 123);
    EXPECT_FLOAT_EQ(particles.positions[emitter].y, 64);
    EXPECT_TRUE(particles.carried[emitter]);
    EXPECT_EQ(particles.caps[emitter], 128);
    effect.Update(0.01f);
    EXPECT_FALSE(effect.IsFinished());
    particles.Finish(emitter);
    effect.Update(0.01f);
    EXPECT_TRUE(effect.IsFinished());
    EXPECT_EQ(effect.sprite, nullptr) << "a finished particle effect draws nothing more";

    CParticleEffect unknown(&sprite, "no-such", {0, 0});
    unknown.Update(0.01f);
    EXPECT_TRUE(unknown.IsFinished());
    {
        CParticleEffect owned(&sprite, "dust", {0, 0});
        ASSERT_TRUE(particles.working.count(owned.emitter));
    }
    EXPECT_EQ(particles.working.size(), 1u) << "the destructor destroys its emitter";
}

}  // namespace
