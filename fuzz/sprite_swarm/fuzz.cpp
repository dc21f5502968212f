// Sprite-swarm parameter files: the input is read as a parameter file, and the system is fired,
// moved, run for a few frames with and without bounding-box tracking, and drawn.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/gfx/Sprite.h"
#include "engine/particles/SpriteSwarm.h"
#include "fuzz/FuzzTarget.h"
#include "fuzz/MemoryFileEngine.h"

CORVANE_FUZZ_TARGET(sprite_swarm) {
    Engine* engine = fuzzing::MemoryFileEngine();
    fuzzing::Input().assign(reinterpret_cast<const char*>(data), size);
    engine->Random_Seed(3);
    static Sprite sprite(nullptr, 0, 0, 4, 4);
    CSpriteSwarm swarm("fuzz.psi", &sprite);
    swarm.TrackBoundingBox(size % 2 == 0);
    swarm.FireAt(100, 100);
    const float steps[] = {0.016f, 0.5f, 2.0f, 0.0f, 10.0f};
    for (float dt : steps) {
        swarm.Update(dt);
        swarm.MoveTo(120 + dt, 90, dt > 1);
        swarm.Render();
    }
    const int alpha = 128;
    swarm.Render(&alpha);
    swarm.GetBoundingBox();
    CSpriteSwarm copy(swarm);
    copy.Stop(true);
    copy.Update(0.1f);
    return 0;
}
