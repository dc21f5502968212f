// Writes the demo game's folder: every data file, picture, sound and font the demo needs is made here
// by the steps the other sources register, in name order so the output never depends on link order.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>

#include "DemoStep.h"

namespace demo {

// Builds the demo folder by running the registered steps one after another on the directory given
// on the command line, and lends the steps helpers for files, markup and sound. Steps work
// together through the files they leave: a later one can read and extend what an earlier one
// wrote, so a step's name also fixes its place in the chain. The list is a function-local static,
// built on the first call, so a registration during static initialisation finds it ready whatever
// the link order.
std::vector<Step>& Steps() {
    static std::vector<Step> steps;
    return steps;
}

// An error in making the folders is not reported by itself: the stream then fails to open, and the
// one check after the write catches that too. An existing file is replaced, not extended.
bool WriteBytes(const std::filesystem::path& path, const void* data, size_t size) {
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!out) std::fprintf(stderr, "corvane_demo_gen: cannot write %s\n", path.c_str());
    return static_cast<bool>(out);
}

// The texture takes the sprite's name behind "tex_", so "spt_a" uses "tex_spt_a". The rectangle
// covers the picture from its corner, so w and h must be the picture's own size.
std::string SpriteScript(const std::string& name, const std::string& file, int w, int h) {
    return "Texture tex_" + name + "\n{\n  filename = \"" + file + "\"\n}\n\nSprite " + name + "\n{\n  texture = tex_" +
           name + "\n  rect = 0, 0, " + std::to_string(w) + ", " + std::to_string(h) + "\n}\n\n";
}

std::string WideOkButtonCtrl(int x, int y) {
    return "    <ctrl>\n      <class_name>CButton</class_name>\n      <type>Button</type>\n      <name>button_ok</name>\n"
           "      <id>1</id>\n      <pos x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) +
           "\"/>\n      <size x=\"200\" y=\"44\"/>\n"
           "      <sprites><spt>spt_wide_btn</spt><spt>spt_wide_btn_over</spt><spt>spt_wide_btn_press</spt>"
           "<spt>spt_wide_btn_over</spt><spt>spt_wide_btn</spt></sprites>\n"
           "      <btn_text token=\"HintButtonOk\">\n        <font type=\"normal\" color=\"FFF2EAD2\">system</font>\n"
           "        <font type=\"hover\" color=\"FFFFE070\">system</font>\n"
           "        <align>TS_ALIGNHCENTER|TS_ALIGNVCENTER</align>\n      </btn_text>\n    </ctrl>\n";
}

// Going through the binary writer keeps line ends and UTF-8 bytes exactly as they are in the
// string on every platform.
bool WriteText(const std::filesystem::path& path, const std::string& text) {
    return WriteBytes(path, text.data(), text.size());
}

// If the file can't be opened, text keeps its old value. An empty file counts as success and gives
// an empty string.
bool ReadText(const std::filesystem::path& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream all;
    all << in.rdbuf();
    text = all.str();
    return true;
}

// Works on the first such tag, with size as its first attribute: for "subgames", size="9" becomes
// size="10". The value must start with a number, since std::stoi throws otherwise.
bool CountOneMore(std::string& text, const std::string& tag) {
    const std::string open = "<" + tag + " size=\"";
    const size_t at = text.find(open);
    if (at == std::string::npos) return false;
    const size_t digits = at + open.size(), end = text.find('"', digits);
    if (end == std::string::npos) return false;
    text.replace(digits, end - digits, std::to_string(std::stoi(text.substr(digits, end - digits)) + 1));
    return true;
}

// The new entry reuses the first <sub_game_block> of the same text as its window, so the text must
// already hold one, opened before it is closed.
bool AddMiniWindowEntry(std::string& mainXml, const std::string& clickObject, int game) {
    const size_t block = mainXml.find("<sub_game_block>"), blockEnd = mainXml.find("</sub_game_block>");
    const size_t listEnd = mainXml.find("</subgames>");
    if (block == std::string::npos || blockEnd == std::string::npos || listEnd == std::string::npos) return false;
    // 17 is the length of "</sub_game_block>", so the copy includes its closing tag. It is taken
    // before the insertion, while the offsets found above still hold.
    std::string window = mainXml.substr(block, blockEnd + 17 - block);
    const std::string frame = "<expanding_sprite>spt_mini_frame</expanding_sprite>";
    if (const size_t at = window.find(frame); at != std::string::npos) window.erase(at, frame.size());
    mainXml.insert(listEnd, "<subgame><clk_object>" + clickObject + "</clk_object><game>" + std::to_string(game) +
                                "</game><mini_window>1</mini_window>" + window + "</subgame>");
    // The entry is already in the string here, so on false the caller should drop the string and
    // not write it.
    return CountOneMore(mainXml, "subgames");
}

// Both states show the same sprite, so the swap changes the state and not the look. The name
// serves as the type too.
std::string WindowGameOpener(const std::string& name, const std::string& sprite) {
    return "<Object>\n\t<name>" + name + "</name>\n\t<type>" + name + "</type>\n\t<layer>12</layer>\n\t<states>\n"
           "\t\t<states><sprite>" + sprite + "</sprite><sprite_second_state>" + sprite +
           "</sprite_second_state><mode>SwapSpriteStates</mode></states>\n"
           "\t\t<states><sprite>" + sprite + "</sprite><mode>Wait</mode></states>\n\t</states>\n</Object>\n";
}

std::string IterateAtGameEnd(const std::string& type) {
    return "\t\t\t\t\t<iterated_objects size=\"1\"><object><type>" + type +
           "</type><game_n>0</game_n></object></iterated_objects>\n";
}

// The marker stays behind the new text, so repeated calls add up in call order: A, then B, gives A
// B marker. A missing marker returns false and leaves the file untouched.
bool InsertBeforeLast(const std::filesystem::path& path, const std::string& marker, const std::string& text) {
    std::string content;
    if (!ReadText(path, content)) return false;
    const size_t at = content.rfind(marker);
    if (at == std::string::npos) return false;
    content.insert(at, text);
    return WriteText(path, content);
}

// A text that isn't found is a failure, not a silent skip, so a changed source file shows up at
// once.
bool ReplaceFirst(const std::filesystem::path& path, const std::string& from, const std::string& to) {
    std::string content;
    if (!ReadText(path, content)) return false;
    const size_t at = content.find(from);
    if (at == std::string::npos) return false;
    content.replace(at, from.size(), to);
    return WriteText(path, content);
}

// Repeated calls with one anchor come out in reverse: A, then B, gives anchor B A.
bool InsertAfterFirst(const std::filesystem::path& path, const std::string& anchor, const std::string& text) {
    std::string content;
    if (!ReadText(path, content)) return false;
    const size_t at = content.find(anchor);
    if (at == std::string::npos) return false;
    content.insert(at + anchor.size(), text);
    return WriteText(path, content);
}

// Two samples give 4 data bytes, a RIFF size of 40 and 48 bytes in all: the RIFF size leaves out
// its own first 8 bytes.
std::vector<uint8_t> MonoWav(const std::vector<float>& samples, int rate) {
    const uint32_t data = static_cast<uint32_t>(samples.size() * 2);
    std::vector<uint8_t> b;
    b.reserve(44 + data);
    auto put = [&](uint32_t v, int bytes) {
        // Lowest byte first, as WAV needs: 300 in two bytes becomes 44, 1.
        for (int i = 0; i < bytes; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    // Copies exactly four characters, which is why "fmt " carries its trailing space.
    auto text = [&](const char* s) { b.insert(b.end(), s, s + 4); };
    text("RIFF"), put(36 + data, 4), text("WAVE"), text("fmt "), put(16, 4), put(1, 2), put(1, 2);
    put(static_cast<uint32_t>(rate), 4), put(static_cast<uint32_t>(rate) * 2, 4), put(2, 2), put(16, 2);
    text("data"), put(data, 4);
    for (float s : samples) {
        // Without the clamp, a loud sample would overflow 16 bits and wrap to the opposite sign.
        const float c = s > 1.0f ? 1.0f : (s < -1.0f ? -1.0f : s);
        put(static_cast<uint16_t>(static_cast<int16_t>(std::lround(c * 32767.0f))), 2);
    }
    return b;
}

}  // namespace demo

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: corvane_demo_gen OUTPUT_DIR\n");
        return 2;
    }
    const std::filesystem::path root = argv[1];
    // A copy, so sorting leaves the registered list as it was.
    auto steps = demo::Steps();
    std::sort(steps.begin(), steps.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    for (const auto& step : steps) {
        // Files written before a failing step stay in the folder.
        if (!step.run(root)) {
            std::fprintf(stderr, "corvane_demo_gen: step %s failed\n", step.name.c_str());
            return 1;
        }
    }
    return 0;
}
