// A bitmap font for the engine rendered from a TrueType font: a glyph atlas PNG, the "[ENGFONT]" glyph
// file that resource scripts' fonts read, and the XML description that the font list names. The demo's
// generator and the font tool (corvane_make_font) both make their fonts here.
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace font {

// The characters of a font: ASCII alone, or ASCII, Latin-1 and the Cyrillic alphabet.
std::vector<int> AsciiCodes();
std::vector<int> WideCodes();

// Renders the TrueType font in `ttf` (the whole file) at `pixels` line height into
// GAME_DIR/Data/Fonts/STEM_atlas.png, STEM.fnt and STEM.xml, the atlas named from the description as
// "Data/Fonts/STEM_atlas.png". False, with the reason in `error`, when the font cannot be read, the
// glyphs do not fit the 512 x 512 atlas or a file cannot be written. The glyphs are drawn in `ink`
// (0xRRGGBB; white takes the colour a text control gives it, any other colour tints it).
bool MakeBitmapFont(const std::vector<unsigned char>& ttf, const std::filesystem::path& gameDir, const std::string& stem,
                    float pixels, const std::vector<int>& codes, std::string& error, uint32_t ink = 0xFFFFFF);

}  // namespace font
