// Emitter files: the input is read as an emitter file, every emitter is copied, started, moved,
// masked, walked and run for a few frames, with no drawing device.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/particles/MP_Manager.h"
#include "fuzz/FuzzTarget.h"

CORVANE_FUZZ_TARGET(particle_file) {
    MP_Manager manager;
    manager.SetSeed(7);
    std::vector<int> handles;
    manager.LoadEmittersFromMemory("fuzz.xml", data, size, &handles);
    const uint8_t mask[12] = {0, 255, 0, 1, 0, 0, 0, 0, 9, 0, 0, 255};
    // The first few emitters run; the others are only read and copied.
    for (size_t i = 0; i < handles.size(); ++i) {
        const int h = handles[i];
        if (i >= 3) {
            manager.DeleteEmitter(manager.DuplicateEmitter(h));
            continue;
        }
        int copy = manager.DuplicateEmitter(h);
        MP_Emitter* e = manager.GetEmitter(copy);
        if (!e) continue;
        e->SetState(MP_STARTED);
        e->SetPositionWithTail(50, 60);
        for (int k = 0; k < 4; ++k) e->Update(100);
        e->ChangeImage(-1, 4, 3, mask);
        e->SetDiagramFactor(0, MP_DIAGRAM_NUMBER, 3);
        e->SetDirection(45);
        e->Move(10, 10);
        e->SetState(MP_INTERRUPTED);
        for (int k = 0; k < 2; ++k) e->Update(400);
        for (int t = 0; t < e->GetParticlesTypeCount(); ++t) {
            if (!e->LockParticlesType(t)) continue;
            while (MP_Particle* p = e->GetNextParticle()) e->MoveParticle(p, 1, 1);
            e->UnlockParticlesType();
        }
        if (manager.LiveParticles() > MP_Manager::kMaxLiveParticles) __builtin_trap();  // the cap holds
        manager.DeleteEmitter(copy);
        if (manager.LiveParticles() != 0) __builtin_trap();  // every particle counted out with its emitter
    }
    return 0;
}
