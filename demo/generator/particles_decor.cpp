// The main menu's particle decor: snow falling over the whole picture behind everything and a
// looping sparkle in the upper layer. Named to run after the scenes step, whose empty decor file of
// the main menu it replaces.
#include "DemoStep.h"

DEMO_STEP(scenes_particles) {
    const char* decor =
        "<ParticlesScene>\n"
        "  <lower_layer>\n"
        "    <instance><name>001-snow</name><loop>1</loop><position x=\"512\" y=\"-20\"/></instance>\n"
        "  </lower_layer>\n"
        "  <middle_layer/>\n"
        "  <upper_layer>\n"
        "    <instance><name>sparkle</name><loop>1</loop><position x=\"880\" y=\"140\"/></instance>\n"
        "  </upper_layer>\n"
        "</ParticlesScene>\n";
    return demo::WriteText(root / "Data/Scripts/Scenes/AuthorizeParticles.xml", decor);
}
