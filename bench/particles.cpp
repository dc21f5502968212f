// Particles: 10,000 live particles of one emitter advanced by a frame and drawn through the engine
// adapter, against the same quads put into the engine's batch directly. Both draw onto the
// recording device, so the ratio is the particle layer's own cost per frame.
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
    for (const MP_Particle& p : b.emitter->Particles(0)) {
        MP_Quad mq;
        int atlas = -1;
        b.emitter->BuildQuad(0, p, slots, mq, atlas);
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

}  // namespace
