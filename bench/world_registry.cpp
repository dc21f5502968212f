// The world-object registry's frame update over 5,000 objects in 20 game entries, against a plain
// loop calling the same objects' Update; and a trigger firing through 1,000 declared triggers with
// one match, against a loop comparing the same condition pairs.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "world/WorldObject.h"
#include "world/WorldObjectRegistry.h"

namespace {

constexpr int kRegistryEntries = 20;
constexpr int kObjectsPerEntry = 250;
constexpr int kTriggers = 1000;

// A world object whose update does a little work of its own; moved on by a trigger, it waits for
// the same button again (a state that loops), declaring its trigger anew as a real object does.
class BenchObject : public CWorldObject {
public:
    void Update(float dt) override { elapsed += dt; }
    void IterateState(int, bool) override {
        ++moves;
        GetWorldObjectRegistry().DeclareTrigger("CLICK_BUTTON", button, false, this);
    }
    float elapsed = 0;
    int moves = 0;
    std::string button;  // the conditions text it waits on
};

struct Registered {
    Registered() {
        CWorldObjectRegistry& registry = GetWorldObjectRegistry();
        for (int e = 0; e < kRegistryEntries; ++e) {
            GameEntry* entry = registry.RegisterGame(0, 0, 1024, 768, nullptr);
            for (int i = 0; i < kObjectsPerEntry; ++i) {
                auto* object = new BenchObject;
                entry->objects.push_back(WorldObjectRef(object));
                objects.push_back(object);
            }
        }
    }
    ~Registered() {
        GetWorldObjectRegistry().ReleaseAll();
        GetWorldObjectRegistry().ReleaseLocationData();
    }
    std::vector<BenchObject*> objects;
};

void BM_RegistryUpdateObjects(benchmark::State& state) {
    Registered scene;
    CWorldObjectRegistry& registry = GetWorldObjectRegistry();
    for (auto _ : state) registry.UpdateObjects(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(scene.objects.size()));
}
BENCHMARK(BM_RegistryUpdateObjects)->Unit(benchmark::kMicrosecond);

void BM_PlainObjectUpdateLoop(benchmark::State& state) {
    Registered scene;
    std::vector<CWorldObject*> objects(scene.objects.begin(), scene.objects.end());
    for (auto _ : state) {
        for (CWorldObject* object : objects) object->Update(1.0f / 60.0f);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(objects.size()));
}
BENCHMARK(BM_PlainObjectUpdateLoop)->Unit(benchmark::kMicrosecond);

// 1,000 objects each waiting for its own button; the firing meets the one in the middle, whose
// object declares the same trigger again (so every firing finds a list of 1,000); the firing's
// time includes that declaration.
struct Waiting {
    Waiting() {
        GameEntry* entry = GetWorldObjectRegistry().RegisterGame(0, 0, 1024, 768, nullptr);
        for (int i = 0; i < kTriggers; ++i) {
            auto* object = new BenchObject;
            entry->objects.push_back(WorldObjectRef(object));
            objects.push_back(object);
            Declare(i);
        }
    }
    ~Waiting() {
        GetWorldObjectRegistry().ReleaseLocationData();
        GetWorldObjectRegistry().ReleaseAll();
    }
    static std::string Button(int i) { return "button_" + std::to_string(i); }
    void Declare(int i) {
        objects[i]->button = Button(i) + "|";
        GetWorldObjectRegistry().DeclareTrigger("CLICK_BUTTON", objects[i]->button, false, objects[i]);
    }
    std::vector<BenchObject*> objects;
};

void BM_FireTriggerOneMatch(benchmark::State& state) {
    Waiting scene;
    CWorldObjectRegistry& registry = GetWorldObjectRegistry();
    const int match = kTriggers / 2;
    const std::string name = Waiting::Button(match);
    for (auto _ : state) registry.FireTrigger(TriggerClickButton, name, "");
    if (scene.objects[match]->moves != static_cast<int>(state.iterations())) state.SkipWithError("no match");
    state.SetItemsProcessed(state.iterations() * kTriggers);
}
BENCHMARK(BM_FireTriggerOneMatch)->Unit(benchmark::kMicrosecond);

// The same condition pairs in a flat array, compared with the fired texts.
void BM_PlainConditionCompare(benchmark::State& state) {
    std::vector<std::pair<std::string, std::string>> conditions;
    for (int i = 0; i < kTriggers; ++i) conditions.emplace_back(Waiting::Button(i), "");
    const std::string name = Waiting::Button(kTriggers / 2), value;
    for (auto _ : state) {
        int matches = 0;
        for (const auto& condition : conditions) matches += condition.first == name && condition.second == value;
        benchmark::DoNotOptimize(matches);
    }
    state.SetItemsProcessed(state.iterations() * kTriggers);
}
BENCHMARK(BM_PlainConditionCompare)->Unit(benchmark::kMicrosecond);

}  // namespace
