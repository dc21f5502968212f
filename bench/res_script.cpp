// Parsing a resource script of 10,000 declarations into a ResourceManager, against only
// tokenising the same bytes with the script lexer (the floor the grammar and descriptors add to).
// Both sides get the script the same way: through the engine's file callback, copied into a
// zero-terminated string and the loaded buffer freed. The parse side then files a descriptor per
// declaration (and frees them all with the manager); the baseline only runs the lexer to the end.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

#include "engine/resources/ResourceManager.h"
#include "engine/resources/ScriptLexer.h"
#include "engine/system/Engine.h"

namespace {

std::string& Script() {
    static std::string text = [] {
        std::string s;
        for (int i = 0; i < 10000; ++i) {
            std::string n = std::to_string(i);
            switch (i % 4) {
                case 0: s += "Texture tex" + n + " { filename = \"Textures/t" + n + ".png\" resgroup = 1 }\n"; break;
                case 1:
                    s += "Sprite spr" + n + " { texture = tex" + std::to_string(i - 1) +
                         " rect = 0, 0, 64, 32 hotspot = 32, 16 color = FFFFFFFF blendmode = COLORMUL, ALPHABLEND }\n";
                    break;
                case 2:
                    s += "Animation anim" + n + " : spr" + std::to_string(i - 1) +
                         " { frames = 8 fps = 12 mode = FORWARD, LOOP }\n";
                    break;
                default: s += "Font fnt" + n + " { filename = \"Fonts/f" + n + ".fnt\" scale = 1.5 tracking = 1 }\n";
            }
        }
        return s;
    }();
    return text;
}

void* Load(const char* name, uint32_t* size) {
    if (!name || std::strcmp(name, "bench.res") != 0) return nullptr;
    const std::string& s = Script();
    char* copy = new char[s.size() + 1];
    std::memcpy(copy, s.data(), s.size());
    if (size) *size = uint32_t(s.size());
    return copy;
}
void Free(void* buffer) { delete[] static_cast<char*>(buffer); }

Engine* BenchEngine() {
    static Engine* e = [] {
        Engine* engine = CreateEngine(ENGINE_VERSION);
        engine->System_SetStateLoadFunc(Load);
        engine->System_SetStateFreeFunc(Free);
        return engine;
    }();
    return e;
}

void BM_ParseScript(benchmark::State& state) {
    BenchEngine();
    for (auto _ : state) {
        ResourceManager rm("bench.res");
        benchmark::DoNotOptimize(rm.GetKindMap(RES_SPRITE)->size());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(Script().size()));
}
BENCHMARK(BM_ParseScript)->Unit(benchmark::kMillisecond);

void BM_TokeniseBaseline(benchmark::State& state) {
    Engine* engine = BenchEngine();
    for (auto _ : state) {
        uint32_t size = 0;
        void* data = engine->Resource_Load("bench.res", &size);
        std::string text(static_cast<const char*>(data), size);
        engine->Resource_Free(data);
        ScriptLexer lx("bench.res", text.c_str());
        int tokens = 0;
        while (lx.Next() != TTEND) ++tokens;
        benchmark::DoNotOptimize(tokens);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(Script().size()));
}
BENCHMARK(BM_TokeniseBaseline)->Unit(benchmark::kMillisecond);

// The lexer alone over the script already in memory: the floor without reading the file, for
// comparison with figures taken before the baseline read it.
void BM_TokeniseInMemory(benchmark::State& state) {
    BenchEngine();
    for (auto _ : state) {
        ScriptLexer lx("bench.res", Script().c_str());
        int tokens = 0;
        while (lx.Next() != TTEND) ++tokens;
        benchmark::DoNotOptimize(tokens);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(Script().size()));
}
BENCHMARK(BM_TokeniseInMemory)->Unit(benchmark::kMillisecond);

}  // namespace
