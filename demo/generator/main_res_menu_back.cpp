// The main menu's screen background, which the menu asks of "Data/main.res" by name: the sprite
// "spt_default_back" on the texture "tex_back_default" (the demo's evening landscape).
#include <string>

#include "DemoStep.h"

DEMO_STEP(main_res_menu_back) {
    std::string script;
    if (!demo::ReadText(root / "Data/main.res", script)) return false;
    script +=
        "\n; The main menu's screen background.\n"
        "Texture tex_back_default\n"
        "{\n"
        "  filename = \"Data/Textures/demo_background.png\"\n"
        "}\n"
        "\n"
        "Sprite spt_default_back\n"
        "{\n"
        "  texture = tex_back_default\n"
        "  rect = 0, 0, 1024, 768\n"
        "}\n";
    return demo::WriteText(root / "Data/main.res", script);
}
