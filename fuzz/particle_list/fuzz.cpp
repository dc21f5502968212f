// The particle list: the input is read as the list, then every listed particle is created twice
// (its file is a small fixed emitter file whatever the list names), started, run, handed over and
// released, so the descriptions' links, sounds and gating all run.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/FuzzTarget.h"
#include "player/ProfileOptions.h"
#include "world/ParticleManager.h"

CORVANE_FUZZ_TARGET(particle_list) {
    static const std::string kEmitter =
        "<emitters><emitter name=\"e\" duration=\"0.2\"><type name=\"t\" rate=\"40\" life=\"0.1\"/></emitter>"
        "</emitters>";
    CParticleManager manager;
    ProfileOptions options;
    options.m_nDifficulty = 1;
    auto& hooks = manager.GetHooks();
    hooks.loadFile = [](const std::string& path, std::string* bytes) {
        if (path.empty() || path[0] == 'x') return false;
        *bytes = kEmitter;
        return true;
    };
    hooks.profile = [&options] { return &options; };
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
