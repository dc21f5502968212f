/*
 * Renders a TrueType font into three files that must agree: the atlas picture, the glyph list and
 * the XML description. The glyphs are packed left to right in rows of equal height, and each one's
 * place and spacing is kept as a cell. Both text files are then printed from those same cells, so
 * their coordinates match the picture. The whole packing is done in memory first, so a font that
 * cannot be read or does not fit leaves nothing on disk.
 */
#include "demo/font/BitmapFont.h"

#include <stb_image_write.h>
#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>

namespace font {
namespace {


constexpr int kAtlasW = 512, kAtlasH = 512;
constexpr int kPad = 2;  // texels between cells, so filtering never mixes neighbours

// The hexadecimal "Char" code: the code itself up to FF, else its UTF-8 bytes.
std::string CharCode(int c) {
    // For 0x410 the lead byte is 0xC0 | 0x10 = D0 and the second 0x80 | 0x10 = 90, giving "D090".
    // Two bytes reach only to 0x7FF, so higher codes would need another branch.
    char buf[16];
    if (c <= 0xFF) {
        std::snprintf(buf, sizeof buf, "%02X", c);
    } else {
        std::snprintf(buf, sizeof buf, "%02X%02X", 0xC0 | (c >> 6), 0x80 | (c & 0x3F));
    }
    return buf;
}

// One glyph's box in the atlas and its spacing, in texels. The spacing always satisfies pre + w +
// post = advance.
struct Cell {
    int code = 0, x = 0, y = 0, w = 0, h = 0;
    int pre = 0, post = 0, advance = 0;
};

bool WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out);
}

}  // namespace

std::vector<int> AsciiCodes() {
    std::vector<int> codes;
    for (int c = 32; c <= 126; ++c) codes.push_back(c);
    return codes;
}

// Leaves out 127 to 159, which are control codes. Ё and ё lie outside the run from А to я, so they
// are added singly.
std::vector<int> WideCodes() {
    std::vector<int> codes = AsciiCodes();
    for (int c = 160; c <= 255; ++c) codes.push_back(c);
    // The Cyrillic alphabet, both cases, for the scene editor's own messages.
    codes.push_back(0x401);                                   // Ё
    for (int c = 0x410; c <= 0x44F; ++c) codes.push_back(c);  // А to я
    codes.push_back(0x451);                                   // ё
    return codes;
}

bool MakeBitmapFont(const std::vector<unsigned char>& ttf, const std::filesystem::path& gameDir, const std::string& stem,
                    float pixels, const std::vector<int>& codes, std::string& error, uint32_t ink) {
    stbtt_fontinfo info;
    // An empty buffer has no header to look at, so it takes the same error path as a bad font.
    const int offset = ttf.empty() ? -1 : stbtt_GetFontOffsetForIndex(ttf.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&info, ttf.data(), offset)) {
        error = "not a TrueType font";
        return false;
    }
    float scale = stbtt_ScaleForPixelHeight(&info, pixels);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    int baseline = int(std::lround(ascent * scale));
    // The descent is negative below the baseline, hence the minus. The two parts are rounded
    // separately, so the line may differ from `pixels` by one: 13.5 and 3.5 make 14 + 4 = 18, not
    // 17.
    int lineH = baseline + int(std::lround(-descent * scale));
    std::vector<unsigned char> alpha(size_t(kAtlasW) * kAtlasH, 0);
    std::vector<Cell> cells;
    int penX = kPad, penY = kPad;
    for (int code : codes) {
        int adv = 0, lsb = 0, x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        stbtt_GetCodepointHMetrics(&info, code, &adv, &lsb);
        stbtt_GetCodepointBitmapBox(&info, code, scale, scale, &x0, &y0, &x1, &y1);
        Cell cell;
        cell.code = code;
        cell.w = std::max(x1 - x0, 0);
        cell.h = lineH;
        cell.advance = int(std::lround(adv * scale));
        // A blank glyph such as the space has no box, so its whole advance ends up in `post`. With
        // advance 10, x0 = 1 and width 7, pre is 1 and post is 2.
        cell.pre = cell.w ? x0 : 0;
        cell.post = cell.advance - cell.pre - cell.w;
        if (penX + cell.w + kPad > kAtlasW) penX = kPad, penY += lineH + kPad;
        // Tested after the wrap, against the full row height. With lineH 20 the rows are 22 apart
        // and 23 of them fit.
        if (penY + lineH + kPad > kAtlasH) {
            error = "the glyphs do not fit a " + std::to_string(kAtlasW) + " x " + std::to_string(kAtlasH) + " atlas";
            return false;
        }
        cell.x = penX, cell.y = penY;
        if (cell.w > 0) {
            int top = baseline + y0;
            int gh = y1 - y0;
            // The glyph is drawn straight into the shared atlas, so one reaching above or below
            // its row is not drawn; its cell and spacing are still recorded.
            if (top >= 0 && top + gh <= lineH)
                stbtt_MakeCodepointBitmap(&info, &alpha[size_t(penY + top) * kAtlasW + size_t(penX)], cell.w, gh,
                                          kAtlasW, scale, scale, code);
        }
        penX += cell.w + kPad;
        cells.push_back(cell);
    }
    std::vector<unsigned char> rgba(alpha.size() * 4);
    for (size_t i = 0; i < alpha.size(); ++i) {
        // Clear texels get the ink colour too, so filtering at a glyph's edge blends only the
        // alpha and brings in no dark fringe.
        rgba[i * 4] = static_cast<unsigned char>(ink >> 16);
        rgba[i * 4 + 1] = static_cast<unsigned char>(ink >> 8);
        rgba[i * 4 + 2] = static_cast<unsigned char>(ink);
        rgba[i * 4 + 3] = alpha[i];
    }
    std::filesystem::path dir = gameDir / "Data" / "Fonts";
    std::filesystem::create_directories(dir);
    std::string png = stem + "_atlas.png";
    if (!stbi_write_png((dir / png).string().c_str(), kAtlasW, kAtlasH, 4, rgba.data(), kAtlasW * 4)) {
        error = "cannot write " + (dir / png).string();
        return false;
    }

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
            // The kerning is scaled and rounded like the advances: -75 units at scale 0.02 give
            // -2, while -20 give 0 and are left out.
            int k = int(std::lround(stbtt_GetCodepointKernAdvance(&info, a, b) * scale));
            if (k == 0) continue;
            xml += "    <kerning first=\"" + std::to_string(a) + "\" second=\"" + std::to_string(b) + "\" amount=\"" +
                   std::to_string(k) + "\"/>\n";
        }
    xml += "  </kernings>\n</font>\n";
    if (WriteFile(dir / (stem + ".fnt"), fnt) && WriteFile(dir / (stem + ".xml"), xml)) return true;
    error = "cannot write " + (dir / stem).string() + ".fnt or .xml";
    return false;
}

}  // namespace font
