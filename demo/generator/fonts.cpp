// The demo's bitmap fonts, rendered from the system's sans-serif TrueType font: a glyph atlas PNG
// per size, the "[ENGFONT]" file that the resource scripts' fonts read, the XML description the
// font list names, and the font list itself. ASCII, Latin-1 and the Cyrillic alphabet.
#include <stb_image_write.h>
#include <stb_truetype.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "DemoStep.h"

namespace {

constexpr int kAtlasW = 512, kAtlasH = 512;
constexpr int kPad = 2;  // texels between cells, so filtering never mixes neighbours

std::vector<int> Codes() {
    std::vector<int> codes;
    for (int c = 32; c <= 126; ++c) codes.push_back(c);
    for (int c = 160; c <= 255; ++c) codes.push_back(c);
    // The Cyrillic alphabet, both cases, for the scene editor's own messages.
    codes.push_back(0x401);                                   // Ё
    for (int c = 0x410; c <= 0x44F; ++c) codes.push_back(c);  // А to я
    codes.push_back(0x451);                                   // ё
    return codes;
}

// The hexadecimal "Char" code: the code itself up to FF, else its UTF-8 bytes.
std::string CharCode(int c) {
    char buf[16];
    if (c <= 0xFF) {
        std::snprintf(buf, sizeof buf, "%02X", c);
    } else {
        std::snprintf(buf, sizeof buf, "%02X%02X", 0xC0 | (c >> 6), 0x80 | (c & 0x3F));
    }
    return buf;
}

struct Cell {
    int code = 0, x = 0, y = 0, w = 0, h = 0;
    int pre = 0, post = 0, advance = 0;
};

bool MakeFont(const std::filesystem::path& root, const stbtt_fontinfo& info, const std::string& stem, float pixels) {
    float scale = stbtt_ScaleForPixelHeight(&info, pixels);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    int baseline = int(std::lround(ascent * scale));
    int lineH = baseline + int(std::lround(-descent * scale));
    std::vector<unsigned char> alpha(size_t(kAtlasW) * kAtlasH, 0);
    std::vector<Cell> cells;
    int penX = kPad, penY = kPad;
    for (int code : Codes()) {
        int adv = 0, lsb = 0, x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        stbtt_GetCodepointHMetrics(&info, code, &adv, &lsb);
        stbtt_GetCodepointBitmapBox(&info, code, scale, scale, &x0, &y0, &x1, &y1);
        Cell cell;
        cell.code = code;
        cell.w = std::max(x1 - x0, 0);
        cell.h = lineH;
        cell.advance = int(std::lround(adv * scale));
        cell.pre = cell.w ? x0 : 0;
        cell.post = cell.advance - cell.pre - cell.w;
        if (penX + cell.w + kPad > kAtlasW) penX = kPad, penY += lineH + kPad;
        if (penY + lineH + kPad > kAtlasH) return false;
        cell.x = penX, cell.y = penY;
        if (cell.w > 0) {
            int top = baseline + y0;
            int gh = y1 - y0;
            if (top >= 0 && top + gh <= lineH)
                stbtt_MakeCodepointBitmap(&info, &alpha[size_t(penY + top) * kAtlasW + size_t(penX)], cell.w, gh,
                                          kAtlasW, scale, scale, code);
        }
        penX += cell.w + kPad;
        cells.push_back(cell);
    }
    std::vector<unsigned char> rgba(alpha.size() * 4);
    for (size_t i = 0; i < alpha.size(); ++i) rgba[i * 4] = rgba[i * 4 + 1] = rgba[i * 4 + 2] = 255, rgba[i * 4 + 3] = alpha[i];
    std::filesystem::path dir = root / "Data" / "Fonts";
    std::filesystem::create_directories(dir);
    std::string png = stem + "_atlas.png";
    if (!stbi_write_png((dir / png).string().c_str(), kAtlasW, kAtlasH, 4, rgba.data(), kAtlasW * 4)) return false;

    std::string fnt = "[ENGFONT]\n; " + stem + ": rendered at " + std::to_string(int(pixels)) + " pixels\nBitmap = " + png + "\n";
    std::string xml = "<font>\n  <common lineHeight=\"" + std::to_string(lineH) + "\" base=\"" + std::to_string(baseline) +
                      "\"/>\n  <pages>\n    <page id=\"0\" file=\"Data/Fonts/" + png + "\"/>\n  </pages>\n  <chars>\n";
    for (const Cell& c : cells) {
        char line[160];
        std::snprintf(line, sizeof line, "Char = %s, %d, %d, %d, %d, %d, %d\n", CharCode(c.code).c_str(), c.x, c.y, c.w, c.h,
                      c.pre, c.post);
        fnt += line;
        std::snprintf(line, sizeof line,
                      "    <char id=\"%d\" x=\"%d\" y=\"%d\" width=\"%d\" height=\"%d\" xoffset=\"%d\" yoffset=\"0\" "
                      "xadvance=\"%d\" page=\"0\"/>\n",
                      c.code, c.x, c.y, c.w, c.h, c.pre, c.advance);
        xml += line;
    }
    xml += "  </chars>\n  <kernings>\n";
    for (int a = 'A'; a <= 'Z'; ++a)
        for (int b = 'A'; b <= 'z'; ++b) {
            int k = int(std::lround(stbtt_GetCodepointKernAdvance(&info, a, b) * scale));
            if (k == 0) continue;
            xml += "    <kerning first=\"" + std::to_string(a) + "\" second=\"" + std::to_string(b) + "\" amount=\"" +
                   std::to_string(k) + "\"/>\n";
        }
    xml += "  </kernings>\n</font>\n";
    return demo::WriteText(dir / (stem + ".fnt"), fnt) && demo::WriteText(dir / (stem + ".xml"), xml);
}

}  // namespace

DEMO_STEP(fonts) {
    std::ifstream in(DEMO_FONT_PATH, std::ios::binary);
    std::vector<unsigned char> ttf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    stbtt_fontinfo info;
    if (ttf.empty() || !stbtt_InitFont(&info, ttf.data(), stbtt_GetFontOffsetForIndex(ttf.data(), 0))) {
        std::fprintf(stderr, "corvane_demo_gen: cannot read the font %s\n", DEMO_FONT_PATH);
        return false;
    }
    if (!MakeFont(root, info, "main", 32) || !MakeFont(root, info, "system", 16)) return false;
    return demo::WriteText(root / "Data/Scripts/fonts/fonts.xml",
                           "<fonts>\n"
                           "  <font name=\"main\" path=\"Data/Fonts/main.xml\"/>\n"
                           "  <font name=\"system\" path=\"Data/Fonts/system.xml\"/>\n"
                           "</fonts>\n");
}
