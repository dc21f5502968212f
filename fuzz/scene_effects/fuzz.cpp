// The scene-effect list: the input is read as the list; then every effect read is activated, run,
// drawn in each layer and deactivated, with the pointer, drawing and clipping kept inside the test.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/FuzzTarget.h"
#include "world/SceneEffectManager.h"

CORVANE_FUZZ_TARGET(scene_effects) {
    CSceneEffectManager effects;
    SceneEffectHooks& hooks = effects.GetHooks();
    hooks.mousePosition = [] { return engVector{300, 200}; };
    hooks.modalDialogOpen = [] { return false; };
    hooks.clearGameCursors = [] {};
    hooks.additionalGameType = [] { return 0; };
    hooks.drawSprite = [](Sprite*, float, float) {};
    hooks.shadeQuad = [](float, float, float, float, uint8_t) {};
    hooks.setClip = [](int, int, int, int) {};
    hooks.resetClip = [] {};
    hooks.particles = nullptr;
    if (!effects.LoadFromText(std::string(reinterpret_cast<const char*>(data), size))) return 0;
    const char* names[] = {"lamp", "a", "torch", ""};
    for (const char* name : names) effects.ActivateEffect(name);
    for (int frame = 0; frame < 3; ++frame) {
        effects.Update(0.1f);
        for (int layer = 0; layer <= 3; ++layer) effects.RenderLayer(layer);
    }
    for (const char* name : names) effects.DeactivateEffect(name);
    effects.Update(0.1f);
    effects.StopAll();
    effects.Clear();
    return 0;
}
