// The text controls' corner of the main menu: the translucent panel under the paragraph and the
// name field, the field's frame, and the resource script naming them that the menu's script
// includes. The controls themselves sit in the menu's layout; their words in the localisation.
#include <stb_image_write.h>

#include <vector>

#include "DemoStep.h"

namespace {

// A w x h RGBA rectangle: fill inside, a rim of `rim` pixels in another colour.
bool WriteTextDemoBox(const std::filesystem::path& path, int w, int h, int rim, const unsigned char fill[4],
                      const unsigned char edge[4]) {
    std::vector<unsigned char> px(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const bool onRim = x < rim || y < rim || x >= w - rim || y >= h - rim;
            const unsigned char* c = onRim ? edge : fill;
            unsigned char* p = &px[(static_cast<size_t>(y) * w + x) * 4];
            for (int k = 0; k < 4; ++k) p[k] = c[k];
        }
    std::filesystem::create_directories(path.parent_path());
    return stbi_write_png(path.string().c_str(), w, h, 4, px.data(), w * 4) != 0;
}

}  // namespace

DEMO_STEP(text_demo) {
    const char* resources =
        "; The text controls' pictures in the main menu.\n"
        "Texture tex_text_panel\n"
        "{\n"
        "  filename = \"Data/Gui/Authorize/text_panel.png\"\n"
        "}\n"
        "\n"
        "Sprite spt_text_panel\n"
        "{\n"
        "  texture = tex_text_panel\n"
        "  rect = 0, 0, 280, 136\n"
        "}\n"
        "\n"
        "Texture tex_name_field\n"
        "{\n"
        "  filename = \"Data/Gui/Authorize/name_field.png\"\n"
        "}\n"
        "\n"
        "Sprite spt_name_field\n"
        "{\n"
        "  texture = tex_name_field\n"
        "  rect = 0, 0, 256, 32\n"
        "}\n";

    const unsigned char panelFill[4] = {16, 22, 44, 210}, panelRim[4] = {110, 140, 200, 255};
    const unsigned char fieldFill[4] = {4, 8, 20, 235}, fieldRim[4] = {150, 170, 220, 255};
    return WriteTextDemoBox(root / "Data/Gui/Authorize/text_panel.png", 280, 136, 2, panelFill, panelRim) &&
           WriteTextDemoBox(root / "Data/Gui/Authorize/name_field.png", 256, 32, 1, fieldFill, fieldRim) &&
           demo::WriteText(root / "Data/Gui/Authorize/TextDemo.res", resources);
}
