// The demo's bitmap fonts hold a glyph for every letter of the texts the demo shows: its
// localisation table and the scene editor's own messages (which a letter without a glyph would
// show as punctuation). The heart is the text boxes' forced line break, no letter.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "gui/RichText.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace {

std::filesystem::path Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::filesystem::path(value) : std::filesystem::path();
}

// The code points of a UTF-8 text (bytes that start no sequence are skipped).
std::set<char32_t> CodePoints(const std::string& text) {
    std::set<char32_t> codes;
    for (size_t i = 0; i < text.size();) {
        const unsigned char b = static_cast<unsigned char>(text[i]);
        const int length = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
        if (length == 0 || i + length > text.size()) {
            ++i;
            continue;
        }
        char32_t code = length == 1 ? b : b & (0x7F >> length);
        for (int k = 1; k < length; ++k) code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        codes.insert(code);
        i += length;
    }
    return codes;
}

std::string FileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The texts between double quotes of a source file (the editor's message constants).
std::string QuotedTexts(const std::string& source) {
    std::string texts;
    for (size_t at = source.find('"'); at != std::string::npos;) {
        const size_t end = source.find('"', at + 1);
        if (end == std::string::npos) break;
        texts += source.substr(at + 1, end - at - 1);
        at = source.find('"', end + 1);
    }
    return texts;
}

TEST(DemoFontGlyphs, EveryLetterTheDemoShowsHasAGlyphInEachFont) {
    const std::filesystem::path game = Env("CORVANE_BINARY_DIR") / "demo/game";
    const std::filesystem::path source = Env("CORVANE_SOURCE_DIR");
    pugi::xml_document table;
    ASSERT_TRUE(table.load_file((game / "Data/Scripts/System/Localization.xml").c_str()));
    std::string shown;
    for (pugi::xpath_node text : table.select_nodes("//Text")) shown += text.node().text().as_string();
    const std::string editor = FileText(source / "game/editor/EditorTables.h");
    ASSERT_FALSE(editor.empty());
    shown += QuotedTexts(editor);
    const std::set<char32_t> letters = CodePoints(shown);
    ASSERT_TRUE(letters.count(U'я')) << "the editor's messages are read";

    for (const char* font : {"main", "system"}) {
        pugi::xml_document description;
        ASSERT_TRUE(description.load_file((game / "Data/Fonts" / (std::string(font) + ".xml")).c_str())) << font;
        std::set<char32_t> glyphs;
        for (pugi::xml_node glyph : description.child("font").child("chars").children("char"))
            glyphs.insert(static_cast<char32_t>(glyph.attribute("id").as_uint()));
        for (char32_t letter : letters)
            if (letter >= 0x20 && letter != static_cast<char32_t>(kRichTextLineBreak)) EXPECT_TRUE(glyphs.count(letter)) << font << ": no glyph for U+" << std::hex << static_cast<uint32_t>(letter);
    }
}

}  // namespace
