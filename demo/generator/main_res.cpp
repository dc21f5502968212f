// The demo's main resource script "Data/main.res" (the background texture, the two fonts and the
// letter-box sprite, with its small texture) and the render-target list.
#include <stb_image_write.h>

#include <vector>

#include "DemoStep.h"

// Draws the small bar texture, then writes the main resource script and the render-target list,
// stopping at the first failure. The script is written afresh, so this step must come before
// "main_res_menu_back", which reads the file back and appends to it; the name order gives that.
DEMO_STEP(main_res) {
    // The letter-box bars: opaque near-black, slightly lighter towards the picture.
    constexpr int kSide = 16;
    std::vector<unsigned char> px(kSide * kSide * 4);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            unsigned char* p = &px[size_t(y * kSide + x) * 4];
            // Brightness depends on the column alone: 8 at the left edge, 23 at the right, the
            // same in every row.
            p[0] = p[1] = p[2] = static_cast<unsigned char>(8 + x);
            p[3] = 255;
        }
    std::filesystem::path wide = root / "Data/Textures/wide_scr.png";
    // The PNG writer makes no folders, so the path must exist first. This overload throws on an
    // error and doesn't return false.
    std::filesystem::create_directories(wide.parent_path());
    if (!stbi_write_png(wide.string().c_str(), kSide, kSide, 4, px.data(), kSide * 4)) return false;

    // The rectangle of "spt_wide_scr" repeats kSide as plain numbers, so a new side length has to
    // be changed in both places.
    const char* script =
        "; The demo's resources, made on first use.\n"
        "Texture demo_background\n"
        "{\n"
        "  filename = \"Data/Textures/demo_background.png\"\n"
        "}\n"
        "\n"
        "Font fnt_main\n"
        "{\n"
        "  filename = \"Data/Fonts/main.fnt\"\n"
        "  color = FFFFFFFF\n"
        "}\n"
        "\n"
        "Font fnt_system : fnt_main\n"
        "{\n"
        "  filename = \"Data/Fonts/system.fnt\"\n"
        "  color = FFE0E0E0\n"
        "}\n"
        "\n"
        "Texture tex_wide_scr\n"
        "{\n"
        "  filename = \"Data/Textures/wide_scr.png\"\n"
        "}\n"
        "\n"
        "Sprite spt_wide_scr\n"
        "{\n"
        "  texture = tex_wide_scr\n"
        "  rect = 0, 0, 16, 16\n"
        "  zorder = 0.1\n"
        "}\n";
    const char* targets =
        "<Targets>\n"
        "  <Item name=\"LevelBlur\" Width=\"1024\" Height=\"1024\" Original=\"0\"/>\n"
        "  <Item name=\"screen_save_rt\" Width=\"1024\" Height=\"768\" Original=\"1\"/>\n"
        "</Targets>\n";
    return demo::WriteText(root / "Data/main.res", script) &&
           demo::WriteText(root / "Data/Scripts/System/RenderTargets/RTList.xml", targets);
}
