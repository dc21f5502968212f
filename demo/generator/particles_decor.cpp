// The main menu's particle decor: snow falling over the whole picture (the middle layer, drawn over
// the menu's background control) and a looping sparkle in the upper layer. Named to run after the scenes step, whose empty decor file of
// the main menu it replaces.
#include <fstream>
#include <sstream>

#include "DemoStep.h"

DEMO_STEP(scenes_particles) {
    const char* decor =
        "<ParticlesScene>\n"
        "  <lower_layer/>\n"
        "  <middle_layer>\n"
        "    <instance><name>001-snow</name><loop>1</loop><position x=\"512\" y=\"-20\"/></instance>\n"
        "  </middle_layer>\n"
        "  <upper_layer>\n"
        "    <instance><name>sparkle</name><loop>1</loop><position x=\"880\" y=\"140\"/></instance>\n"
        "  </upper_layer>\n"
        "</ParticlesScene>\n";
    // The swarm script is looked up as "data/Scripts/Particles/main.res", and the game folder has a
    // "data" folder of its own, where that name finds it.
    std::ifstream in(root / "Data/Scripts/Particles/main.res", std::ios::binary);
    std::stringstream swarms;
    swarms << in.rdbuf();
    return demo::WriteText(root / "Data/Scripts/Scenes/AuthorizeParticles.xml", decor) && in &&
           demo::WriteText(root / "data/Scripts/Particles/main.res", swarms.str());
}

// The scene effects: one flashlight over the fx glow texture with a trail of hint sparkles; the
// locations that switch it on come later.
DEMO_STEP(scene_effects) {
    const char* list =
        "<SceneEffects>\n"
        "  <resources>Data/Scripts/Game/SceneEffects.res</resources>\n"
        "  <scene_effect>\n"
        "    <name>flashlight</name>\n"
        "    <type>FLASHLIGHT</type>\n"
        "    <render_layer>RENDER_BEFORE_SCENE_OBJECTS</render_layer>\n"
        "    <cursor_active>1</cursor_active>\n"
        "    <params>\n"
        "      <spt_name>spt_flashlight</spt_name>\n"
        "      <particle>Get_Hint</particle>\n"
        "      <pos x=\"0\" y=\"0\"/>\n"
        "      <quad_alpha>200</quad_alpha>\n"
        "    </params>\n"
        "  </scene_effect>\n"
        "</SceneEffects>\n";
    const char* res =
        "; The scene effects' sprites.\n"
        "Texture tex_flashlight\n{\n  filename = \"Data/Sprites/fx_textures/glow.png\"\n}\n"
        "Sprite spt_flashlight\n{\n  texture = tex_flashlight\n  rect = 0, 0, 32, 32\n  hotspot = 16, 16\n}\n";
    return demo::WriteText(root / "Data/Scripts/Game/SceneEffects.xml", list) &&
           demo::WriteText(root / "Data/Scripts/Game/SceneEffects.res", res);
}
