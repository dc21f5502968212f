// Particles: 10,000 live particles of one emitter advanced by a frame and drawn through the engine
// adapter, against the same quads put into the engine's batch directly. Both draw onto the
// recording device, so the ratio is the particle layer's own cost per frame. And a frame of a
// damaged emitter file asking for a million particles a second, held at the cap on live particles,
// beside the demo's own emitters.
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/gfx/RecordingDevice.h"
#include "engine/gfx/Renderer.h"
#include "engine/particles/MP_Device_WRAP.h"
#include "engine/particles/MP_Manager.h"
#include "engine/system/Engine_Impl.h"

namespace {

constexpr int kLive = 10000;

struct ParticleBench {
    ParticleBench() {
        engine = CreateEngine(ENGINE_VERSION);
        Renderer* renderer = static_cast<Engine_Impl*>(engine)->GfxRenderer();
        renderer->Init(1024, 768);
        device = dynamic_cast<RecordingDevice*>(&renderer->Device());
        wrap = std::make_unique<MP_Device_WRAP>(1024, 768, engine);
        manager.SetDevice(wrap.get());
        manager.SetSeed(5);
        manager.SetParticleLimit(0);  // the layer's own cost at 10,000, above the program's cap
        // Particles live 2 s and 5,000 are born a second: the cap of 10,000 is always full.
        const std::string file =
            "<emitters><emitter name=\"bench\" shape=\"rectangle\" width=\"900\" height=\"600\">"
            "<type rate=\"5000\" life=\"2\" max=\"" + std::to_string(kLive) +
            "\" speed=\"10 40\" spread=\"360\" gravity=\"5\"><size keys=\"0:4 1:10\"/><alpha keys=\"0:255 1:0\"/>"
            "<spin keys=\"0:90\"/></type></emitter></emitters>";
        int master = manager.LoadEmittersFromMemory("bench.xml", file.data(), file.size());
        handle = manager.DuplicateEmitter(master);
        emitter = manager.GetEmitter(handle);
        emitter->SetPosition(512, 384);
        emitter->SetState(MP_STARTED);
        for (int i = 0; i < 200; ++i) emitter->Update(1000.0 / 60);
    }
    ~ParticleBench() {
        holder.reset();  // its atlases free their textures through the engine
        wrap.reset();
        engine->Release();
    }
    void Frame(const std::function<void()>& draw) {
        engine->Gfx_BeginScene();
        draw();
        engine->Gfx_EndScene();
        device->draws.clear();
    }

    Engine* engine = nullptr;
    RecordingDevice* device = nullptr;
    std::unique_ptr<MP_Device_WRAP> wrap;
    std::unique_ptr<MP_Manager> holder = std::make_unique<MP_Manager>();
    MP_Manager& manager = *holder;
    int handle = -1;
    MP_Emitter* emitter = nullptr;
};

void BM_ParticlesUpdateAndDraw(benchmark::State& state) {
    ParticleBench b;
    for (auto _ : state) {
        b.emitter->Update(1000.0 / 60);
        b.Frame([&] { b.manager.RenderEmitter(b.handle, nullptr); });
    }
    state.counters["live"] = b.emitter->ParticleCount();
}
BENCHMARK(BM_ParticlesUpdateAndDraw)->Unit(benchmark::kMicrosecond);

// The floor: the quads of the same particles, made once, put into the batch every frame.
void BM_SameQuadsIntoTheBatch(benchmark::State& state) {
    ParticleBench b;
    std::vector<Quad> quads;
    const auto& slots = b.manager.Frames(b.emitter->Def().types[0].get());
    const int live = int(b.emitter->Particles(0).size());
    std::vector<MP_Quad> made(static_cast<size_t>(live));
    std::vector<int> atlases(size_t(live), -1);
    b.emitter->BuildQuads(0, slots, 0, live, made.data(), atlases.data());
    for (const MP_Quad& mq : made) {
        Quad q;
        q.blend = BLEND_ALPHABLEND;
        for (int i = 0; i < 4; ++i) q.v[i] = {mq.c[i].x, mq.c[i].y, 0.5f, mq.colour, mq.c[i].u, mq.c[i].v};
        quads.push_back(q);
    }
    for (auto _ : state)
        b.Frame([&] {
            for (const Quad& q : quads) b.engine->Gfx_RenderQuad(&q);
        });
    state.counters["live"] = double(quads.size());
}
BENCHMARK(BM_SameQuadsIntoTheBatch)->Unit(benchmark::kMicrosecond);

// The two halves of the first benchmark apart.
void BM_ParticlesUpdateOnly(benchmark::State& state) {
    ParticleBench b;
    for (auto _ : state) b.emitter->Update(1000.0 / 60);
}
BENCHMARK(BM_ParticlesUpdateOnly)->Unit(benchmark::kMicrosecond);

void BM_ParticlesDrawOnly(benchmark::State& state) {
    ParticleBench b;
    for (auto _ : state) b.Frame([&] { b.manager.RenderEmitter(b.handle, nullptr); });
}
BENCHMARK(BM_ParticlesDrawOnly)->Unit(benchmark::kMicrosecond);

// The demo's emitters as a menu frame runs them (snow and two sparkles), alone and beside a
// damaged emitter file asking for a million particles a second: the cap on live particles bounds
// what the damaged one adds to a frame.
struct DemoParticleFrame {
    explicit DemoParticleFrame(bool damaged) {
        engine = CreateEngine(ENGINE_VERSION);
        static_cast<Engine_Impl*>(engine)->GfxRenderer()->Init(1024, 768);
        wrap = std::make_unique<MP_Device_WRAP>(1024, 768, engine);
        manager->SetDevice(wrap.get());
        manager->SetSeed(5);
        Start("<emitter name=\"snow\" direction=\"90\" shape=\"line\" width=\"1100\"><type rate=\"22\" "
              "life=\"9 14\" speed=\"40 75\" spread=\"24\" gravity=\"2\" max=\"500\"><size keys=\"0:5 1:9\"/>"
              "</type></emitter>");
        for (int i = 0; i < 2; ++i)
            Start("<emitter name=\"sparkle\" duration=\"2\" loop=\"1\" shape=\"circle\" width=\"30\"><type "
                  "rate=\"14\" life=\"0.5 1.1\" speed=\"4 18\" spread=\"360\" max=\"200\"><size keys=\"0:4 "
                  "0.3:22 1:6\"/></type></emitter>");
        if (damaged)
            Start("<emitter name=\"sparkle\" duration=\"2\" loop=\"1\" shape=\"circle\" width=\"30\"><type "
                  "rate=\"1000000\" life=\"0.5 1.1\" speed=\"4 18\" spread=\"360\" max=\"20000\"><size "
                  "keys=\"0:4 0.3:22 1:6\"/></type></emitter>");
        for (int i = 0; i < 600; ++i) Frame();  // ten seconds: every emitter at its steady count
    }
    ~DemoParticleFrame() {
        manager.reset();
        wrap.reset();
        engine->Release();
    }
    void Start(const std::string& emitter) {
        const std::string file = "<emitters>" + emitter + "</emitters>";
        const int h = manager->DuplicateEmitter(manager->LoadEmittersFromMemory("demo.xml", file.data(), file.size()));
        manager->GetEmitter(h)->SetPosition(512, 300);
        manager->GetEmitter(h)->SetState(MP_STARTED);
        handles.push_back(h);
    }
    void Frame() {
        engine->Gfx_BeginScene();
        for (int h : handles) {
            manager->GetEmitter(h)->Update(1000.0 / 60);
            manager->RenderEmitter(h, nullptr);
        }
        engine->Gfx_EndScene();
        dynamic_cast<RecordingDevice&>(static_cast<Engine_Impl*>(engine)->GfxRenderer()->Device()).draws.clear();
    }

    Engine* engine = nullptr;
    std::unique_ptr<MP_Device_WRAP> wrap;
    std::unique_ptr<MP_Manager> manager = std::make_unique<MP_Manager>();
    std::vector<int> handles;
};

void BM_DemoParticlesFrame(benchmark::State& state) {
    DemoParticleFrame frame(false);
    for (auto _ : state) frame.Frame();
    state.counters["live"] = frame.manager->LiveParticles();
}
BENCHMARK(BM_DemoParticlesFrame)->Unit(benchmark::kMicrosecond);

void BM_DemoParticlesFrameWithADamagedEmitterAtTheCap(benchmark::State& state) {
    DemoParticleFrame frame(true);
    for (auto _ : state) frame.Frame();
    state.counters["live"] = frame.manager->LiveParticles();
}
BENCHMARK(BM_DemoParticlesFrameWithADamagedEmitterAtTheCap)->Unit(benchmark::kMicrosecond);

}  // namespace
