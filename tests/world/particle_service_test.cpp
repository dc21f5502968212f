/*
 * Drives the particle service over a real manager fed from in-memory files, then the program's
 * services that install it. The first test works through one emitter's life: create, start,
 * update, move, scale, stop, destroy. It reads positions through ForEachLiveParticle and sizes
 * from the vertices a recording device keeps. The later tests go through process-wide objects such
 * as the media services, the snow sweep and the scene manager. The hooks, creators and pointers
 * they install there are taken out again, because those places outlive a test's locals.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/MediaServices.h"
#include "engine/particles/SnowSweep.h"
#include "app/AppGlobals.h"
#include "engine/video/AVIObject.h"
#include "app/GameServices.h"
#include "scenes/BaseScene.h"
#include "flow/SceneManager.h"
#include "app/Application.h"
#include "app/AppServices.h"
#include "world/ParticleManager.h"
#include "world/ParticleManagerService.h"
#include "tests/support/EngineFileMap.h"
#include "tests/support/RecordingEngine.h"
#include "engine/gfx/RecordingDevice.h"
#include "engine/util/engVector.h"

namespace {

// The x of the emitter's first live particle, read through the service.
float ParticleServiceFirstX(IParticleService& service, int h) {
    std::vector<float> xs;
    service.ForEachLiveParticle(h, 0, [&](engVector& at) { xs.push_back(at.x); });
    // ASSERT macros need a void function, so an empty emitter is reported here and 0 is returned
    // rather than xs[0] being read.
    EXPECT_FALSE(xs.empty());
    return xs.empty() ? 0 : xs[0];
}

// The widths of the particle quads one drawing of the emitter through the service sends.
std::vector<float> ParticleServiceQuadWidths(RecordingEngine& drawing, IParticleService& service, int h) {
    // Earlier draws are dropped so that the widths come from this one drawing alone.
    drawing.device->draws.clear();
    EXPECT_TRUE(drawing.engine->Gfx_BeginScene());
    service.RenderEmitter(h);
    drawing.engine->Gfx_EndScene();
    std::vector<float> widths;
    // Each quad takes four vertices, and its width is the x distance between the first two. A draw
    // of 8 vertices is read at i = 0 and i = 4 and gives two widths.
    for (const RecordedDraw& d : drawing.device->draws)
        for (size_t i = 0; i + 1 < d.vertices.size(); i += 4) widths.push_back(d.vertices[i + 1].x - d.vertices[i].x);
    return widths;
}

// The manager reads the list and the particle's file through the engine's loader.
void ForwardingWithFiles(RecordingEngine& drawing) {
    Engine* engine = drawing.engine;
    EngineFileMap files(engine);
    files.Files()[CParticleManager::kListPath] =
        "<magic_particles><array><particle><name>p</name><dir>p.xml</dir></particle></array></magic_particles>";
    // With speed, spread and gravity at 0 the particles stay where they are born, so a change of x
    // further down can only come from moving the emitter.
    files.Files()["p.xml"] = "<emitters><emitter name=\"e\" loop=\"1\" duration=\"0.5\"><type name=\"t\" rate=\"60\" life=\"2\" "
                             "speed=\"0\" spread=\"0\" gravity=\"0\"/></emitter></emitters>";
    CParticleManager manager;
    manager.Init(engine, 800, 600);
    ParticleManagerService service(manager);
    EXPECT_EQ(service.CreateEmitter("unknown"), -1);
    int h = service.CreateEmitter("p");
    ASSERT_NE(h, -1);
    service.StartEmitter(h);
    // Overrides the loop="1" of the file. Were the emitter still looping, the count compared below
    // would go on growing after the first half second.
    service.SetEmitterLoopMode(h, 0);
    service.UpdateEmitter(h, 0.2f);
    ASSERT_GT(service.LiveParticleCount(h), 0);
    const float x = ParticleServiceFirstX(service, h);
    // Without the extra argument a move carries the live particles along, so the first one shifts
    // by the full 40.
    service.SetEmitterPosition(h, 40, 0);
    EXPECT_EQ(ParticleServiceFirstX(service, h), x + 40);
    IParticleService& seam = service;
    seam.SetEmitterPosition(h, 100, 0, false);  // a move with tail: the particles out stay put
    EXPECT_EQ(ParticleServiceFirstX(service, h), x + 40);
    // Loop mode 0: the file's half-second run ends and emits no more (each particle lives 2 s).
    service.UpdateEmitter(h, 0.4f);
    const int emitted = service.LiveParticleCount(h);
    // The updates now total 0.2 + 0.4 + 0.5 = 1.1 s. That is past the 0.5 s run but short of the 2
    // s life, so no particle has died and an equal count means none was born.
    service.UpdateEmitter(h, 0.5f);
    EXPECT_EQ(service.LiveParticleCount(h), emitted) << "the run did not end";
    // The scale sizes the particles born after it: 16 pixels wide each, 32 at scale 2.
    for (float width : ParticleServiceQuadWidths(drawing, service, h)) EXPECT_FLOAT_EQ(width, 16);
    seam.SetEmitterScale(h, 2);
    // Passing true also drops the particles already out. A 16-wide one left from the first run
    // would fail the check for 32 below.
    service.StopEmitter(h, true);
    service.StartEmitter(h);
    service.UpdateEmitter(h, 0.1f);
    const std::vector<float> scaled = ParticleServiceQuadWidths(drawing, service, h);
    // An empty list would let the loop below pass without checking anything.
    EXPECT_FALSE(scaled.empty());
    for (float width : scaled) EXPECT_FLOAT_EQ(width, 32);
    // A null image is refused and the emitter goes on working.
    EXPECT_FALSE(seam.ChangeEmitterImage(h, nullptr));
    EXPECT_TRUE(service.IsWorking(h));
    service.StopEmitter(h, true);
    EXPECT_FALSE(service.IsWorking(h));
    // The handle is taken by reference and set to -1, the same value a failed CreateEmitter
    // returns, so a destroyed handle can be told from a live one.
    service.DestroyEmitter(h);
    EXPECT_EQ(h, -1);
    manager.Shutdown();
}

TEST(ParticleService, ForwardsToTheManagerAndDecorPositionsCarryTheParticles) {
    RecordingEngine drawing;
    ASSERT_TRUE(drawing.Open());
    // A failed ASSERT in the helper returns from the helper only, so the engine is still released
    // below.
    ForwardingWithFiles(drawing);
    drawing.engine->Release();
}

TEST(ParticleService, TheProgramServicesInstallAndRemoveIt) {
    GameServices services;
    services.LoadParticles();
    ASSERT_NE(GetMediaServices().particles, nullptr);
    EXPECT_EQ(services.CreateEmitter("nothing listed"), -1);
    services.DeleteParticleResources();
    EXPECT_EQ(GetMediaServices().particles, nullptr);
}

TEST(ParticleService, TheSnowSweepRunsOnlyWhileEffectsRun) {
    GameServices services;
    services.RegisterSweptParticles();
    // A reference to the installed hook, not a copy. The hook reads the flag at each call, so
    // flipping the flag changes the answer without registering again.
    auto& running = GetSnowSweep().GetHooks().effectsRunning;
    ASSERT_TRUE(running);
    g_bEffectsRunning = false;
    EXPECT_FALSE(running());
    g_bEffectsRunning = true;
    EXPECT_TRUE(running());
    // The sweep is shared by the whole process, so its hooks are emptied here. The reference above
    // names one of them and must not be called after this.
    GetSnowSweep().GetHooks() = {};
}

// The program's device callbacks: at a device reset the opened video sprites let go of their
// textures before the scene hears of it; afterwards they make them again before the scene is told.
TEST(ProgramDeviceCallbacks, VideoSpritesDropAndRebuildTheirTexturesBeforeTheSceneHears) {
    std::vector<std::string> order;
    struct CountingVideo : CAVIObject {
        explicit CountingVideo(std::vector<std::string>& o) : order(o) {}
        void OnDeviceLost() override { order.push_back("video lost"); }
        void OnDeviceRestored() override { order.push_back("video restored"); }
        std::vector<std::string>& order;
    } video(order);
    // The scene manager owns the scene it creates, so the scene writes to the test's list through
    // a reference and must be released while that list exists.
    struct CountingScene : CBaseScene {
        explicit CountingScene(std::vector<std::string>& o) : order(o) {}
        bool Create(const char*) override { return true; }
        void OnDeviceLost() override { order.push_back("scene lost"); }
        void OnDeviceRestored() override { order.push_back("scene restored"); }
        std::vector<std::string>& order;
    };
    // The list is given the address of a local, so the video has to be removed again before the
    // test returns.
    VideoObjects().Add(&video);
    constexpr int kSplashKind = 4;
    GetSceneManager().SetCreator(kSplashKind, [&] { return std::make_unique<CountingScene>(order); });
    ASSERT_NE(GetSceneManager().RequestScene(kSplashKind, true), nullptr);
    GameServices services;
    SetAppServices(&services);
    EXPECT_TRUE(GfxLostFunc());
    // Comparing whole vectors checks the order and also that each callback came exactly once.
    EXPECT_EQ(order, (std::vector<std::string>{"video lost", "scene lost"}));
    order.clear();
    EXPECT_TRUE(GfxRestoreFunc());
    EXPECT_EQ(order, (std::vector<std::string>{"video restored", "scene restored"}));
    SetAppServices(nullptr);
    GetSceneManager().ReleaseScene();
    GetSceneManager().SetCreator(kSplashKind, nullptr);
    VideoObjects().Remove(&video);
}

}  // namespace
