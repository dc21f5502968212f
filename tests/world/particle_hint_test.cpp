// The hint particle with a fake owner game, fake emitters and sounds and a hint button made in the
// test: the phases from the delay through the travel (curve or scanners) to the arrival and game
// event 2, the curve's points, fades (StartFade and game event 9), and a target object freed while
// the hint flies.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "core/CoreEngine.h"
#include "core/EventManager.h"
#include "engine/util/engVector.h"
#include "flow/SceneScroll.h"
#include "gui/BaseGui.h"
#include "gui/Interface.h"
#include "tests/media/res_test_fixture.h"
#include "tests/support/FakeGame.h"
#include "tests/support/FakeMedia.h"
#include "world/ParticleHint.h"
#include "world/ParticleManager.h"
#include "world/ParticleManagerService.h"
#include "world/WorldObject.h"

namespace {

// A control that records the messages it is sent.
struct MessageRecordingGui : CBaseGui {
    bool OnMessage(const Msg& message) override {
        messages.push_back(message.code == 36 ? "play " + message.str1 : std::to_string(message.code));
        return true;
    }
    std::vector<std::string> messages;
};

struct ParticleHintTest : ResFixture {
    void SetUp() override {
        ResFixture::SetUp();
        SetCoreEngine(engine);
        particles.known = {"Get_Hint", "fly", "second", "hor", "ver", "boom"};
        CParticleHint::HintButtonSource() = [this] { return withButton ? &button : nullptr; };
        GetEventManager().AddListener(1, 2, kAnySender, reinterpret_cast<uintptr_t>(&ended), &ParticleHintTest::OnEnded);
    }
    void TearDown() override {
        GetEventManager().RemoveListenersOf(reinterpret_cast<uintptr_t>(&ended));
        CParticleHint::HintButtonSource() = [] { return nullptr; };
        SetCoreEngine(nullptr);
        ResFixture::TearDown();
    }
    static void OnEnded(EventSender sender, uintptr_t data) {
        reinterpret_cast<std::vector<EventSender>*>(data)->push_back(sender);
    }
    void FlyingButton(const char* speed = "2", const char* deviation = "0") {
        button.SetParamValue("move_particle_name", "fly");
        button.SetParamValue("move_particle_speed", speed);
        button.SetParamValue("move_particle_first_target_pos", "100x50");
        button.SetParamValue("move_particle_first_target_pos_deviation", deviation);
    }
    void ScannerButton() {
        button.additionalParams = {{"scanner_fx_hor", "hor"},     {"scanner_fx_ver", "ver"},
                                   {"scanner_fx_explode", "boom"}, {"scanner_speed", "3"},
                                   {"scanner_hor_deltax", "7"},    {"scanner_ver_deltay", "9"}};
    }
    std::unique_ptr<CParticleHint> MakeHint(CBaseGame* game) {
        auto hint = std::make_unique<CParticleHint>(game, nullptr);
        hint->Init();
        return hint;
    }
    // Updates until the hint is idle (at most `frames` updates); answers the updates it took.
    int RunOut(CParticleHint& hint, float dt, int frames = 200) {
        for (int i = 0; i < frames; ++i) {
            if (hint.GetPhase() == CParticleHint::PhaseIdle) return i;
            hint.Update(dt);
        }
        return frames;
    }
    size_t EndedBy(const CParticleHint& hint) const {
        return std::count(ended.begin(), ended.end(), reinterpret_cast<EventSender>(&hint));
    }

    FakeParticles particles;
    FakeSoundService sound;
    FakeGame game;
    CBaseGui button;
    bool withButton = true;
    std::vector<EventSender> ended;
};

TEST_F(ParticleHintTest, WithoutAMovieControlTheTravelStartsOnTheSameCallAndEndsWithEvent2Once) {
    FlyingButton();
    auto hint = MakeHint(&game);
    ASSERT_NE(hint->MoveEmitter(), -1);
    const engVector start{10, 700};
    hint->SetPoints({400, 300}, &start);
    hint->SetPhase(CParticleHint::PhaseDelay);
    EXPECT_EQ(hint->GetPhase(), CParticleHint::PhaseTravel);
    EXPECT_TRUE(particles.IsWorking(hint->MoveEmitter()));

    hint->Update(0.25f);
    const engVector& mid = particles.positions[hint->MoveEmitter()];
    EXPECT_NE(mid.x, start.x);  // placed along the curve
    hint->Update(0.25f);
    hint->Update(0.25f);  // past the end: the arrival emitters start, the travel winds down
    EXPECT_EQ(hint->GetPhase(), CParticleHint::PhaseFinishing);
    EXPECT_TRUE(particles.IsWorking(particles.Named("Get_Hint")));
    EXPECT_FALSE(particles.IsWorking(hint->MoveEmitter()));
    EXPECT_TRUE(ended.empty());
    hint->Update(0.25f);
    EXPECT_EQ(hint->GetPhase(), CParticleHint::PhaseFinishing);  // the arrival still works
    particles.Finish(particles.Named("Get_Hint"));
    hint->Update(0.25f);
    EXPECT_EQ(hint->GetPhase(), CParticleHint::PhaseIdle);
    for (int i = 0; i < 5; ++i) hint->Update(0.25f);
    EXPECT_EQ(EndedBy(*hint), 1u);
    EXPECT_EQ(ended.size(), 1u);
}

TEST_F(ParticleHintTest, TheCurveRunsThroughTheFirstTargetAndIsTheSameEveryTimeWithoutDeviation) {
    FlyingButton();
    auto hint = MakeHint(&game);
    const engVector start{10, 700}, target{400, 300};
    // The curve's five points: the start, three quarters of the way to the first target's half,
    // the first target, five quarters of the first target and the target's half, the target.
    const engVector points[5] = {start, {0.75f * 55, 0.75f * 375}, {100, 50}, {1.25f * 250, 1.25f * 175}, target};
    // Where the travelling emitter stands at a share t of the way along the curve of those points.
    auto along = [&](float t, const engVector* p) {
        const float u = 1 - t, w[5] = {u * u * u * u, 4 * t * u * u * u, 6 * t * t * u * u, 4 * t * t * t * u,
                                       t * t * t * t};
        engVector at{0, 0};
        for (int k = 0; k < 5; ++k) at.x += w[k] * p[k].x, at.y += w[k] * p[k].y;
        return at;
    };
    // The emitter's places after 0.125 s, 0.25 s and 0.375 s at a speed of 2 (a quarter of the way each).
    auto travel = [&](CParticleHint& h) {
        h.SetPoints(target, &start);
        h.SetPhase(CParticleHint::PhaseDelay);
        std::vector<engVector> out;
        for (int i = 0; i < 3; ++i) {
            h.Update(0.125f);
            out.push_back(particles.positions[h.MoveEmitter()]);
        }
        return out;
    };
    hint->SetPoints(target, &start);
    EXPECT_EQ(particles.positions[hint->MoveEmitter()], start);
    const std::vector<engVector> first = travel(*hint);
    for (int i = 0; i < 3; ++i) {
        const engVector expected = along(0.25f * float(i + 1), points);
        EXPECT_NEAR(first[size_t(i)].x, expected.x, 1e-3) << i;
        EXPECT_NEAR(first[size_t(i)].y, expected.y, 1e-3) << i;
    }
    hint->SetPoints(target, &start);  // a new curve starts at the start again
    EXPECT_EQ(particles.positions[hint->MoveEmitter()], start);
    EXPECT_EQ(travel(*hint), first) << "the same way every time";

    // With a deviation the first target moves by at most 30 on each axis: halfway along, where it
    // weighs 10/16, the emitter stands at most 30 * 10/16 from where it would be.
    button.SetParamValue("move_particle_first_target_pos_deviation", "30");
    auto wobbly = MakeHint(&game);
    bool differs = false;
    for (int i = 0; i < 5; ++i) {
        const engVector half = travel(*wobbly)[1];
        EXPECT_LE(std::fabs(half.x - first[1].x), 30.0f * 10 / 16 + 1e-3f);
        EXPECT_LE(std::fabs(half.y - first[1].y), 30.0f * 10 / 16 + 1e-3f);
        differs |= std::fabs(half.x - first[1].x) > 1e-3f || std::fabs(half.y - first[1].y) > 1e-3f;
    }
    EXPECT_TRUE(differs);

    // A given start point is taken with the scene's scroll added; none keeps the last one.
    GetSceneScroll().offset = {5, 7};
    hint->SetPoints(target, &start);
    EXPECT_EQ(particles.positions[hint->MoveEmitter()], (engVector{15, 707}));
    hint->SetPoints({1, 2}, nullptr);
    EXPECT_EQ(particles.positions[hint->MoveEmitter()], (engVector{15, 707}));
    ResetSceneScroll();
}

// The travelling emitter is placed along the curve with the plain placement, so its own file
// decides: without "position_mode" the particles stay where they were born and draw a trail; with
// it they travel with the emitter. Real particle manager, still particles.
TEST_F(ParticleHintTest, AlongTheCurveTheEmitterFileDecidesWhetherTheParticlesGoAlong) {
    for (const char* mode : {"0", "1"})
        Write(std::string(*mode == '1' ? "carry" : "trail") + ".xml",
              std::string("<emitters><emitter name=\"e\" loop=\"1\" position_mode=\"") + mode +
                  "\"><type name=\"t\" rate=\"120\" life=\"10\" speed=\"0\"/></emitter></emitters>");
    Write(CParticleManager::kListPath,
          "<magic_particles><array><particle><name>trail</name><dir>trail.xml</dir></particle>"
          "<particle><name>carry</name><dir>carry.xml</dir></particle></array></magic_particles>");
    CParticleManager manager;
    manager.Init(engine, 800, 600);
    ParticleManagerService service(manager);
    GetMediaServices().particles = &service;
    // The farthest a live particle of the travelling emitter lies from the emitter.
    auto spread = [&](const std::string& name) {
        FlyingButton("0.5");
        button.SetParamValue("move_particle_name", name.c_str());
        auto hint = MakeHint(&game);
        const engVector start{10, 700};
        hint->SetPoints({400, 300}, &start);
        hint->SetPhase(CParticleHint::PhaseDelay);
        for (int i = 0; i < 10; ++i) hint->Update(0.1f);
        const int emitter = hint->MoveEmitter();
        engVector at;
        float farthest = 0;
        EXPECT_TRUE(manager.GetEmitterPosition(emitter, &at));
        EXPECT_GT(manager.LiveParticleCount(emitter), 50);
        manager.ForEachLiveParticle(emitter, 0, [&](engVector& p) {
            farthest = std::max(farthest, std::hypot(p.x - at.x, p.y - at.y));
        });
        hint->Release();
        return farthest;
    };
    EXPECT_GT(spread("trail"), 100.0f) << "a trail along the way";
    EXPECT_LT(spread("carry"), 1.0f) << "every particle with the emitter";
    GetMediaServices().particles = &particles;
    manager.Shutdown();
}

TEST_F(ParticleHintTest, AZeroSecondFadeEndsTheHintsLightWithinOneFrameAndFadesWaitForARunningHint) {
    FlyingButton();
    auto hint = MakeHint(&game);
    hint->StartFade(0);  // idle: nothing to fade
    EXPECT_FALSE(hint->IsFading());
    hint->SetPoints({400, 300}, nullptr);
    hint->SetPhase(CParticleHint::PhaseDelay);
    hint->StartFade(0);
    hint->StartFade(100);  // a running fade keeps its rate
    hint->Update(0.1f);
    EXPECT_EQ(hint->Alpha(), 0);
    EXPECT_FALSE(particles.IsWorking(hint->MoveEmitter()));
    particles.caps.clear();
    hint->Render();
    for (const auto& [emitter, cap] : particles.caps) EXPECT_EQ(cap, 0) << emitter;  // drawn invisible
    EXPECT_LT(RunOut(*hint, 0.1f), 5);
    EXPECT_EQ(EndedBy(*hint), 1u);
}

TEST_F(ParticleHintTest, Event9DuringTheHintMovieDelayFadesItAndItStillEndsByItsPhases) {
    FlyingButton("1");
    MessageRecordingGui movieControl;
    movieControl.name = "hint_movie_ctrl";
    CInterface children;
    children.controls.push_back(&movieControl);
    button.childInterfaceId = 1;
    button.childInterface = &children;
    button.SetParamValue("on_hint_movie", "hint_mv");
    button.SetParamValue("on_hint_movie_ctrl", "hint_movie_ctrl");
    button.SetParamValue("on_hint_particle_delay_timer", "0.5");
    auto hint = MakeHint(&game);
    hint->SetPoints({400, 300}, nullptr);
    hint->SetPhase(CParticleHint::PhaseDelay);
    EXPECT_EQ(hint->GetPhase(), CParticleHint::PhaseDelay);
    EXPECT_EQ(movieControl.messages, (std::vector<std::string>{"play hint_mv"}));
    {
        // Without a fade the hint waits the button's 0.5 s, then travels.
        auto waiting = MakeHint(&game);
        waiting->SetPoints({400, 300}, nullptr);
        waiting->SetPhase(CParticleHint::PhaseDelay);
        waiting->Update(0.45f);
        EXPECT_EQ(waiting->GetPhase(), CParticleHint::PhaseDelay);
        waiting->Update(0.1f);
        EXPECT_EQ(waiting->GetPhase(), CParticleHint::PhaseTravel);
    }

    GetEventManager().SendMessage(1, 9, 12345);
    EXPECT_TRUE(hint->IsFading());
    hint->Update(0.25f);
    EXPECT_EQ(hint->GetPhase(), CParticleHint::PhaseDelay);
    EXPECT_NEAR(hint->Alpha(), 255 - 255 * 0.25f, 1e-3);
    EXPECT_LT(RunOut(*hint, 0.25f), 20);
    EXPECT_EQ(EndedBy(*hint), 1u);
    button.childInterfaceId = -1;
    button.childInterface = nullptr;

    hint->Release();  // no longer listening
    GetEventManager().SendMessage(1, 9, 12345);
    EXPECT_FALSE(hint->IsFading());
}

TEST_F(ParticleHintTest, ScannerLinesCloseInOnTheTargetThenTheArrivalPlaysWithItsSound) {
    ScannerButton();
    auto hint = MakeHint(&game);
    ASSERT_EQ(hint->MoveEmitter(), -1);
    hint->SetPoints({40, 30}, nullptr);
    hint->SetPhase(CParticleHint::PhaseDelay);
    ASSERT_EQ(hint->GetPhase(), CParticleHint::PhaseTravel);
    EXPECT_EQ(sound.Playing("ad_hint_hover"), 1);
    hint->Update(0.01f);
    particles.positions.clear();
    hint->Render();
    ASSERT_EQ(particles.positions.size(), 2u);
    // The horizontal line is drawn at its delta x and the scanner's y, the vertical one at the
    // scanner's x and its delta y; the scanner point moves from (0, 0) towards the target and
    // never past it.
    const int horizontal = particles.Named("hor"), vertical = particles.Named("ver"), burst = particles.Named("boom");
    engVector scanner{particles.positions[vertical].x, particles.positions[horizontal].y};
    EXPECT_GT(scanner.x, 0);
    EXPECT_FLOAT_EQ(particles.positions[horizontal].x, 7);
    EXPECT_FLOAT_EQ(particles.positions[vertical].y, 9);
    int frames = 0;
    while (hint->GetPhase() == CParticleHint::PhaseTravel && frames++ < 100) {
        hint->Render();
        const engVector now{particles.positions[vertical].x, particles.positions[horizontal].y};
        EXPECT_TRUE(now.x >= scanner.x && now.x <= 40 && now.y >= scanner.y && now.y <= 30) << now.x << "," << now.y;
        scanner = now;
        hint->Update(0.05f);
    }
    ASSERT_EQ(hint->GetPhase(), CParticleHint::PhaseAtTarget);
    EXPECT_EQ(sound.Playing("ad_hint_hover"), 0);
    EXPECT_EQ(sound.Playing("ad_hint"), 1);
    EXPECT_TRUE(particles.IsWorking(particles.Named("Get_Hint")));
    hint->Update(0.05f);
    EXPECT_EQ(particles.positions[burst], (engVector{40, 30})) << "the burst at the target";
    ASSERT_EQ(hint->GetPhase(), CParticleHint::PhaseAtTarget);
    particles.Finish(particles.Named("Get_Hint"));
    hint->Update(0.05f);
    EXPECT_EQ(hint->GetPhase(), CParticleHint::PhaseIdle);
    EXPECT_EQ(sound.Playing("ad_hint"), 0);
    EXPECT_EQ(EndedBy(*hint), 1u);
}

TEST_F(ParticleHintTest, WithNothingToTravelWithTheHintArrivesAtOnceAndWithoutOwnerItStops) {
    withButton = false;
    auto hint = MakeHint(&game);
    hint->SetPhase(CParticleHint::PhaseDelay);
    EXPECT_EQ(hint->GetPhase(), CParticleHint::PhaseAtTarget);
    hint->SetSecondParticle("second");
    hint->SetUseSecondParticle(true);
    particles.StartEmitter(particles.Named("second"));
    particles.Finish(particles.Named("Get_Hint"));
    hint->Update(0.1f);
    EXPECT_EQ(hint->GetPhase(), CParticleHint::PhaseAtTarget);  // the second emitter is the arrival now
    particles.Finish(particles.Named("second"));
    hint->Update(0.1f);
    EXPECT_EQ(hint->GetPhase(), CParticleHint::PhaseIdle);

    CParticleHint orphan(nullptr, "second");
    orphan.Init();
    orphan.SetPhase(CParticleHint::PhaseDelay);
    orphan.Update(0.1f);
    EXPECT_EQ(orphan.GetPhase(), CParticleHint::PhaseIdle);
    EXPECT_EQ(EndedBy(orphan), 0u);
}

TEST_F(ParticleHintTest, ATargetObjectFreedMidFlightIsForgottenAndTheHintFliesOnToItsPoint) {
    FlyingButton("1");
    auto hint = MakeHint(&game);
    intrusive_ptr<CWorldObject> target(new CWorldObject(&game));
    target->SetPosition(320, 240);
    const engVector start{0, 0};
    hint->SetTargetObject(target.get(), &start);
    EXPECT_EQ(hint->GetTargetObject(), target.get());
    EXPECT_EQ(hint->GetTargetPoint(), (engVector{320, 240}));
    hint->SetPhase(CParticleHint::PhaseDelay);
    hint->Update(0.25f);
    target.reset();  // deleted while the hint flies
    EXPECT_EQ(hint->GetTargetObject(), nullptr);
    EXPECT_LT(RunOut(*hint, 0.25f, 8), 8 + 1);
    particles.Finish(particles.Named("Get_Hint"));
    RunOut(*hint, 0.25f);
    EXPECT_EQ(hint->GetPhase(), CParticleHint::PhaseIdle);
    EXPECT_EQ(hint->GetTargetPoint(), (engVector{320, 240})) << "the point stays where the object was";
    EXPECT_EQ(EndedBy(*hint), 1u);
}

}  // namespace
