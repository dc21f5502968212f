// The demo's bitmap fonts, rendered from the system's sans-serif TrueType font: a glyph atlas PNG
// per size, the "[ENGFONT]" file that the resource scripts' fonts read, the XML description the
// font list names, and the font list itself. ASCII, Latin-1 and the Cyrillic alphabet. "system_gold"
// is the small font with golden glyphs: a list's chosen row (its second font) stands out in it.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "DemoStep.h"
#include "demo/font/BitmapFont.h"

DEMO_STEP(fonts) {
    std::ifstream in(DEMO_FONT_PATH, std::ios::binary);
    const std::vector<unsigned char> ttf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    if (!font::MakeBitmapFont(ttf, root, "main", 32, font::WideCodes(), error) ||
        !font::MakeBitmapFont(ttf, root, "system", 16, font::WideCodes(), error) ||
        !font::MakeBitmapFont(ttf, root, "system_gold", 16, font::WideCodes(), error, 0xFFE070)) {
        std::fprintf(stderr, "corvane_demo_gen: the font %s: %s\n", DEMO_FONT_PATH, error.c_str());
        return false;
    }
    return demo::WriteText(root / "Data/Scripts/fonts/fonts.xml",
                           "<fonts>\n"
                           "  <font name=\"main\" path=\"Data/Fonts/main.xml\"/>\n"
                           "  <font name=\"system\" path=\"Data/Fonts/system.xml\"/>\n"
                           "  <font name=\"system_gold\" path=\"Data/Fonts/system_gold.xml\"/>\n"
                           "</fonts>\n");
}
