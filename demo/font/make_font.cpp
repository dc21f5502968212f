// Makes a bitmap font for a game folder from a TrueType font:
//   corvane_make_font [--wide] FONT.ttf PIXELS NAME GAME_DIR
// writes GAME_DIR/Data/Fonts/NAME_atlas.png, NAME.fnt and NAME.xml, a line height of PIXELS, ASCII
// alone (with --wide also Latin-1 and the Cyrillic alphabet). The font list names NAME.xml.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "demo/font/BitmapFont.h"

int main(int argc, char** argv) {
    int first = 1;
    const bool wide = argc > 1 && std::string(argv[1]) == "--wide";
    if (wide) ++first;
    if (argc - first != 4) {
        std::fprintf(stderr, "usage: %s [--wide] FONT.ttf PIXELS NAME GAME_DIR\n", argv[0]);
        return 2;
    }
    const char* fontFile = argv[first];
    const int pixels = std::atoi(argv[first + 1]);
    if (pixels < 6 || pixels > 128) {
        std::fprintf(stderr, "%s: PIXELS must be between 6 and 128\n", argv[0]);
        return 2;
    }
    std::ifstream in(fontFile, std::ios::binary);
    const std::vector<unsigned char> ttf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    if (!font::MakeBitmapFont(ttf, argv[first + 3], argv[first + 2], static_cast<float>(pixels),
                              wide ? font::WideCodes() : font::AsciiCodes(), error)) {
        std::fprintf(stderr, "%s: %s: %s\n", argv[0], fontFile, error.c_str());
        return 1;
    }
    std::printf("wrote %s/Data/Fonts/%s.xml, %s.fnt and %s_atlas.png\n", argv[first + 3], argv[first + 2],
                argv[first + 2], argv[first + 2]);
    return 0;
}
