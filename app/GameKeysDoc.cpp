/*
 * Builds the key reference page, and the list of what is wrong with it, by joining two sources on
 * the class name: the classes registered in the game factory and the comment blocks found in the
 * headers. ReadBlocks is the single parser, and the public functions run it over every game
 * header. The fault list and the page then walk the registered classes and look each one up in the
 * parsed maps. Nothing is cached, so each call reads the headers again and sees their present
 * text.
 */
#include "app/GameKeysDoc.h"

#include <algorithm>
#include <fstream>
#include <ostream>
#include <sstream>
#include <utility>

#include "app/GameClassSets.h"
#include "app/GameTypesDoc.h"
#include "flow/GameFactory.h"

namespace fs = std::filesystem;

namespace {
// Shared by the parser and the fault message, so the message quotes exactly the line the parser
// looks for. It must stand at the very start of a line.
const std::string kBlockStart = "// Data keys of ";

// The comment text of a header line ("//" and one space taken off); false for a line that is not a
// comment or is an empty one, which ends a block.
bool BlockLine(const std::string& line, std::string& text) {
    // Looks at position 0 only: an indented comment, or one that follows code, counts as a line
    // that is not a comment.
    if (line.rfind("//", 0) != 0) return false;
    text = line.substr(2);
    // Only one space goes, because the rest of the indent carries meaning: "//" with five spaces
    // and a quoted key leaves four spaces, which is what GameKeyBlockFaults takes for a key line.
    if (!text.empty() && text[0] == ' ') text.erase(0, 1);
    // The text is already filled in when the answer is false, so a caller must test the answer
    // first.
    return text.find_first_not_of(" \t\r") != std::string::npos;
}

// The key blocks of one header, and for each the comment lines right above it (what the player
// does): those after the last line that is not a comment, an empty "//" or the end of a block.
void ReadBlocks(const fs::path& file, std::map<std::string, std::vector<std::string>>& blocks,
                std::map<std::string, std::vector<std::string>>* about) {
    // A header that cannot be opened gives no lines and so no blocks, without an error. Its
    // classes then show up as lacking a block in GameKeyReferenceFaults.
    std::ifstream in(file);
    std::string line;
    // The block being filled, or null outside one. It points into the map, which is sound because
    // std::map does not move its values when others are inserted.
    std::vector<std::string>* block = nullptr;
    std::vector<std::string> above;
    while (std::getline(in, line)) {
        // A header with Windows line ends would otherwise keep a carriage return after the ':' and
        // its block would not be recognised.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // The size test demands a name of at least one character. The prefix has 16 characters, so
        // "// Data keys of CFoo:" has 21 and gives the name from position 16 with length 21 - 16 -
        // 1 = 4; with no name the line has 17 and is refused.
        if (line.rfind(kBlockStart, 0) == 0 && line.size() > kBlockStart.size() + 1 && line.back() == ':') {
            const std::string name = line.substr(kBlockStart.size(), line.size() - kBlockStart.size() - 1);
            block = &blocks[name];
            // When two blocks name the same class the later one replaces the earlier, and so does
            // the text above it; their lines are not joined.
            block->clear();
            // A block that starts directly under another gets an empty entry, because the comment
            // lines before it went into the other block and not into this list.
            if (about) (*about)[name] = above;
            above.clear();
            continue;
        }
        std::string text;
        const bool comment = BlockLine(line, text);
        if (block && comment) {
            block->push_back(text);
            continue;
        }
        // Reached by a comment only when no block is open. The line that closes a block is
        // therefore never a comment, and it empties the collected lines as well.
        block = nullptr;
        if (comment) above.push_back(text);
        else above.clear();
    }
}

// The classes of the registered types by class name, each with its type numbers in order.
std::vector<std::pair<std::string, std::vector<int>>> RegisteredClasses() {
    // Has to come before the factory is asked for its types. Both the fault list and the page come
    // through here, so registration may run more than once in a process.
    RegisterGameClassSets();
    const std::vector<int> registered = RegisteredGameTypes();
    std::vector<std::pair<std::string, std::vector<int>>> classes;
    // The table's order decides the order of the classes and of the numbers within each. A
    // registered type without a row in the table does not appear at all.
    for (const GameTypeRow& row : GameTypeTable()) {
        if (std::find(registered.begin(), registered.end(), row.type) == registered.end()) continue;
        // Groups rows by class name: the rows 5 CFoo, 7 CBar, 9 CFoo give CFoo with 5 and 9, then
        // CBar with 7.
        auto it = std::find_if(classes.begin(), classes.end(), [&](const auto& c) { return c.first == row.className; });
        if (it == classes.end()) classes.push_back({row.className, {row.type}});
        else it->second.push_back(row.type);
    }
    return classes;
}

// The fence keeps the indent and line breaks of the header, which show what belongs under what.
void BlockText(std::ostream& out, const std::vector<std::string>& block) {
    out << "```text\n";
    for (const std::string& line : block) out << line << '\n';
    out << "```\n\n";
}

// What the header says above the block, as one paragraph.
void AboutText(std::ostream& out, const std::map<std::string, std::vector<std::string>>& about,
               const std::string& name) {
    // A class without such lines gets no paragraph, not even an empty one.
    auto lines = about.find(name);
    if (lines == about.end() || lines->second.empty()) return;
    std::string text;
    for (const std::string& line : lines->second) text += (text.empty() ? "" : " ") + line;
    out << text << "\n\n";
}

// The numbers 5 and 9 become "5, 9"; an empty list gives an empty text.
std::string TypesText(const std::vector<int>& types) {
    std::string text;
    for (int type : types) text += (text.empty() ? "" : ", ") + std::to_string(type);
    return text;
}
}  // namespace

std::map<std::string, std::vector<std::string>> GameKeyBlocks(const fs::path& sourceDir) {
    std::map<std::string, std::vector<std::string>> blocks;
    for (const fs::path& file : GameHeaderFiles(sourceDir)) ReadBlocks(file, blocks, nullptr);
    return blocks;
}

// The blocks are parsed only because ReadBlocks finds the lines above a block on the way to it;
// they are dropped, and the result has the same class names as GameKeyBlocks.
std::map<std::string, std::vector<std::string>> GameKeyBlocksAbout(const fs::path& sourceDir) {
    std::map<std::string, std::vector<std::string>> blocks, about;
    for (const fs::path& file : GameHeaderFiles(sourceDir)) ReadBlocks(file, blocks, &about);
    return about;
}

std::vector<std::string> GameKeyBlockFaults(const std::string& className, const std::vector<std::string>& block) {
    std::vector<std::string> faults;
    for (const std::string& line : block) {
        // Exactly four spaces and a quote mark a key line. Headings and keys with a deeper indent
        // are passed over and not checked.
        if (line.rfind("    \"", 0) != 0) continue;
        // A plain search that respects case: "defaults to 3" passes, while "Default 3" does not.
        if (line.find("default") == std::string::npos && line.find("required") == std::string::npos)
            faults.push_back(className + ": a key line says neither \"default\" nor \"required\": " + line);
    }
    return faults;
}

std::vector<std::string> GameKeyReferenceFaults(const fs::path& sourceDir) {
    const auto blocks = GameKeyBlocks(sourceDir);
    std::vector<std::string> faults;
    for (const auto& [name, types] : RegisteredClasses()) {
        auto block = blocks.find(name);
        // A heading line with nothing under it counts as no block. The class is then reported once
        // and its key lines are not looked at.
        if (block == blocks.end() || block->second.empty()) {
            faults.push_back(name + " (type " + TypesText(types) + "): its header has no \"" + kBlockStart + name +
                             ":\" block");
            continue;
        }
        // The returned list is a temporary that lives until the loop ends, so its texts can be
        // moved out instead of copied.
        for (std::string& fault : GameKeyBlockFaults(name, block->second)) faults.push_back(std::move(fault));
    }
    return faults;
}

std::string GameKeysMarkdown(const fs::path& sourceDir) {
    // Each of these is a separate pass, and the three maps are keyed by class name. This vector
    // alone fixes the order of the sections, since the maps would sort them by name.
    const auto classes = RegisteredClasses();
    const auto blocks = GameKeyBlocks(sourceDir);
    const auto about = GameKeyBlocksAbout(sourceDir);
    const auto headers = GameClassHeaders(sourceDir);

    std::ostringstream out;
    // Fixed text, with one worked example per family. It is part of the generated page, so any
    // edit here makes the stored page stale until the script runs again.
    out << "# The data keys of every game type\n\n"
           "Generated by `bash scripts/game-types-doc.sh` from the \"Data keys of ...\" block at the top of "
           "each game class's header; `tests/app/game_types_doc_test.cpp` fails when this file is stale, when a "
           "registered class has no block, or when a key line says neither \"default\" nor \"required\". Do not "
           "edit it by hand: edit the header.\n\n"
           "[The list of game types](game-types.md) gives each type's class, family and the demo's games of "
           "that type. Under each class below, a line ending with ':' names where the keys under it go (the "
           "location's game record, the behaviour file named by `path_behavior`, the field description, its "
           "sprite records and their states); each key line gives the key as the data writes it, its format, "
           "and its default or \"required\". A class that reads its base's keys names the base: look it up "
           "on this page too.\n\n"
           "## A short example of each family\n\n"
           "Each example is taken from the starter game (`examples/starter/`, played by "
           "`tests/app/starter_game_test.cpp` and `tests/app/starter_game_types_test.cpp`) or from the demo's "
           "generator; the test fixtures under `tests/minigames/harness/fixtures/` hold a worked example of "
           "every class, named under each class below. The family of each type is in the list of game "
           "types.\n\n"
           "The scene (`CFindObject`, type 0): the location's game record names its scene file and what the "
           "find list asks for; the scene file places the objects, whose descriptions give their states "
           "(`examples/starter/Data/Maps/hall/`).\n\n"
           "```xml\n"
           "<Game>\n"
           "  <n>0</n>\n"
           "  <game_type>0</game_type>\n"
           "  <path>Data/Maps/hall/Subs/sub0/game0.xml</path>\n"
           "  <game_params><action>find_count:3</action><action>finds:key#1|cup#1|apple#1</action></game_params>\n"
           "</Game>\n"
           "```\n\n"
           "Object actions (`CObjectActionGame`, type 18): a game of world objects alone, done when every "
           "object stands in the last state of its description; the scene file names the objects "
           "(`FrameworkFixtures.cpp`). A lever whose click moves it on to its last state:\n\n"
           "```xml\n"
           "<Game><n>3</n><game_type>18</game_type><path>Data/Maps/hall/Subs/sub0/game3.xml</path>"
           "<sub_game>1</sub_game></Game>\n"
           "<!-- game3.xml -->\n"
           "<Scene><fields><field><index>0</index><objects>\n"
           "  <object><name>lever</name><position><x>492</x><y>320</y></position><visible>1</visible></object>\n"
           "</objects></field></fields></Scene>\n"
           "<!-- the lever's description -->\n"
           "<Object><name>lever</name><type>lever</type><states>\n"
           "  <states><sprite>spt_lever</sprite><mode>Click</mode></states>\n"
           "  <states><sprite>spt_lever</sprite><mode>Wait</mode></states>\n"
           "</states></Object>\n"
           "```\n\n"
           "The first family (`PuzzleBase`): a scene file of world objects and a behaviour file "
           "(`path_behavior`) whose conditions hold while the puzzle plays: it is solved on the frame one no "
           "longer holds. The starter's box is type 300, played while the lever stands in state 0 and solved "
           "when its click moves it on (`Subs/sub0/game1_behavior.xml`):\n\n"
           "```xml\n"
           "<Game><n>1</n><game_type>300</game_type><path>Data/Maps/hall/Subs/sub0/game1.xml</path>\n"
           "  <path_behavior>Data/Maps/hall/Subs/sub0/game1_behavior.xml</path_behavior><sub_game>1</sub_game></Game>\n"
           "<!-- game1_behavior.xml -->\n"
           "<Behavior>\n"
           "  <conditions><condition><object>lever</object><min_state>0</min_state><max_state>0</max_state></condition>"
           "</conditions>\n"
           "  <puzzle_objects><name>lever</name></puzzle_objects>\n"
           "</Behavior>\n"
           "```\n\n"
           "The second family (`CFieldMiniGame`): a field description with the field's size, its place and "
           "its pictures; the demo's painting is a 3 x 3 picture puzzle, type 5 "
           "(`demo/generator/picture_puzzle_game.cpp`):\n\n"
           "```xml\n"
           "<Puzzle>\n"
           "  <field_data><width>360</width><height>360</height><segments>9</segments>"
           "<position><x>322</x><y>204</y></position></field_data>\n"
           "  <active_image>spt_quilt_home</active_image><inactive_image>spt_quilt_away</inactive_image>\n"
           "  <over_image>spt_quilt_over</over_image>\n"
           "</Puzzle>\n"
           "```\n\n"
           "The template games (`CTemplateMiniGame`): a description \"TWordsDesc\" with the field's origin and "
           "a list of sprites, each with its looks (\"States\") and the keys of its class; the starter's safe "
           "is type 17, two dials turned to their needed state (`Subs/sub0/game2.xml`):\n\n"
           "```xml\n"
           "<TWordsDesc>\n"
           "  <Puzzle><field_data><position><x>392</x><y>300</y></position></field_data></Puzzle>\n"
           "  <Sprites_Desc_States>\n"
           "    <sprite><States><action>spt_dial</action><action>spt_dial_set</action></States>"
           "<need_state>1</need_state><position><x>0</x><y>0</y></position></sprite>\n"
           "    <sprite><States><action>spt_dial</action><action>spt_dial_set</action></States>"
           "<need_state>1</need_state><position><x>120</x><y>0</y></position></sprite>\n"
           "  </Sprites_Desc_States>\n"
           "</TWordsDesc>\n"
           "```\n\n";
    for (const auto& [name, types] : classes) {
        // The anchor carries the bare class name, so a link to a class keeps working when its type
        // numbers in the heading change. Two numbers give "(types 5, 9)", one gives "(type 5)".
        out << "<a id=\"" << name << "\"></a>\n\n## `" << name << "` (type" << (types.size() > 1 ? "s " : " ")
            << TypesText(types) << ")\n\n";
        auto header = headers.find(name);
        if (header != headers.end()) out << "Header: `" << header->second << "`\n\n";
        AboutText(out, about, name);
        auto block = blocks.find(name);
        // A missing block does not stop the page: the section keeps its heading and says so, while
        // GameKeyReferenceFaults is what reports it as a fault.
        if (block == blocks.end() || block->second.empty()) {
            out << "No key block yet.\n\n";
            continue;
        }
        BlockText(out, block->second);
    }
    // Bases named by "the keys of ..." lines that are no type of their own.
    bool first = true;
    // These sections come in the map's order, sorted by name, as they have no type number to go
    // by.
    for (const auto& entry : blocks) {
        const std::string& name = entry.first;
        const std::vector<std::string>& block = entry.second;
        // Registered classes were written above; what is left are the names found only in headers.
        if (std::any_of(classes.begin(), classes.end(), [&](const auto& c) { return c.first == name; })) continue;
        // The chapter heading is written with the first base found, so a page without bases does
        // not end in an empty chapter.
        if (first) out << "# Bases\n\nThe keys of classes that other types build on and that are no type of their own.\n\n";
        first = false;
        out << "<a id=\"" << name << "\"></a>\n\n## `" << name << "`\n\n";
        auto header = headers.find(name);
        if (header != headers.end()) out << "Header: `" << header->second << "`\n\n";
        AboutText(out, about, name);
        BlockText(out, block);
    }
    return out.str();
}
