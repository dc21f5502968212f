// The particle list: the input is read as the list, then every listed particle is created twice
// (its file is a small fixed emitter file whatever the list names), started, run, handed over and
// released, so the descriptions' links and sounds run (no profile: no gating).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz/FuzzTarget.h"
#include "fuzz/MemoryFileEngine.h"
#include "world/ParticleManager.h"

namespace {

// Every particle file, whatever the list names (a name starting with "x" is missing), is the same
// small emitter file.
void* LoadParticleFuzzFile(const char* name, uint32_t* size) {
    static const std::string kEmitter =
        "<emitters><emitter name=\"e\" duration=\"0.2\"><type name=\"t\" rate=\"40\" life=\"0.1\"/></emitter>"
        "</emitters>";
    if (!name || !*name || name[0] == 'x') return nullptr;
    char* copy = new char[kEmitter.size() + 1];
    std::memcpy(copy, kEmitter.c_str(), kEmitter.size() + 1);
    if (size) *size = static_cast<uint32_t>(kEmitter.size());
    return copy;
}

void FreeParticleFuzzFile(void* buffer) { delete[] static_cast<char*>(buffer); }

}  // namespace

CORVANE_FUZZ_TARGET(particle_list) {
    static Engine* engine = [] {
        Engine* made = fuzzing::MemoryFileEngine();
        made->System_SetStateLoadFunc(LoadParticleFuzzFile);
        made->System_SetStateFreeFunc(FreeParticleFuzzFile);
        return made;
    }();
    CParticleManager manager;
    manager.Init(engine, 800, 600);
    auto& hooks = manager.GetHooks();
    hooks.statusCheck = [](const std::string&, int, const std::vector<std::string>&, bool) {};
    if (!manager.LoadDescriptionsFromText(std::string(reinterpret_cast<const char*>(data), size))) return 0;
    // Names are taken back out of the list by trying the common ones and a few made from the input.
    const std::string names[] = {"a", "b", "001-snow", "sparkle", std::string(reinterpret_cast<const char*>(data),
                                                                                std::min<size_t>(size, 8))};
    for (const std::string& name : names) {
        manager.GetNeedLevel(name);
        int first = manager.CreateEmitter(name, false);
        int second = manager.CreateEmitter(name, true);
        manager.StartEmitter(first);
        manager.UpdateEmitter(0.05f, &first);
        manager.ReleaseWhenFinished(second, 1);
        manager.SetDiagramFactor(first, 1, 0.5f);
        manager.DestroyEmitter(&first);
        manager.DestroyEmitter(&first);
    }
    for (int i = 0; i < 4; ++i) manager.Update(0.1f);
    return 0;
}
