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
const std::string kBlockStart = "// Data keys of ";

// The comment text of a header line ("//" and one space taken off); false for a line that is not a
// comment or is an empty one, which ends a block.
bool BlockLine(const std::string& line, std::string& text) {
    if (line.rfind("//", 0) != 0) return false;
    text = line.substr(2);
    if (!text.empty() && text[0] == ' ') text.erase(0, 1);
    return text.find_first_not_of(" \t\r") != std::string::npos;
}

// The key blocks of one header, and for each the comment lines right above it (what the player
// does): those after the last line that is not a comment, an empty "//" or the end of a block.
void ReadBlocks(const fs::path& file, std::map<std::string, std::vector<std::string>>& blocks,
                std::map<std::string, std::vector<std::string>>* about) {
    std::ifstream in(file);
    std::string line;
    std::vector<std::string>* block = nullptr;
    std::vector<std::string> above;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.rfind(kBlockStart, 0) == 0 && line.size() > kBlockStart.size() + 1 && line.back() == ':') {
            const std::string name = line.substr(kBlockStart.size(), line.size() - kBlockStart.size() - 1);
            block = &blocks[name];
            block->clear();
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
        block = nullptr;
        if (comment) above.push_back(text);
        else above.clear();
    }
}

// The classes of the registered types by class name, each with its type numbers in order.
std::vector<std::pair<std::string, std::vector<int>>> RegisteredClasses() {
    RegisterGameClassSets();
    const std::vector<int> registered = RegisteredGameTypes();
    std::vector<std::pair<std::string, std::vector<int>>> classes;
    for (const GameTypeRow& row : GameTypeTable()) {
        if (std::find(registered.begin(), registered.end(), row.type) == registered.end()) continue;
        auto it = std::find_if(classes.begin(), classes.end(), [&](const auto& c) { return c.first == row.className; });
        if (it == classes.end()) classes.push_back({row.className, {row.type}});
        else it->second.push_back(row.type);
    }
    return classes;
}

void BlockText(std::ostream& out, const std::vector<std::string>& block) {
    out << "```text\n";
    for (const std::string& line : block) out << line << '\n';
    out << "```\n\n";
}

// What the header says above the block, as one paragraph.
void AboutText(std::ostream& out, const std::map<std::string, std::vector<std::string>>& about,
               const std::string& name) {
    auto lines = about.find(name);
    if (lines == about.end() || lines->second.empty()) return;
    std::string text;
    for (const std::string& line : lines->second) text += (text.empty() ? "" : " ") + line;
    out << text << "\n\n";
}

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

std::map<std::string, std::vector<std::string>> GameKeyBlocksAbout(const fs::path& sourceDir) {
    std::map<std::string, std::vector<std::string>> blocks, about;
    for (const fs::path& file : GameHeaderFiles(sourceDir)) ReadBlocks(file, blocks, &about);
    return about;
}

std::vector<std::string> GameKeyBlockFaults(const std::string& className, const std::vector<std::string>& block) {
    std::vector<std::string> faults;
    for (const std::string& line : block) {
        if (line.rfind("    \"", 0) != 0) continue;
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
        if (block == blocks.end() || block->second.empty()) {
            faults.push_back(name + " (type " + TypesText(types) + "): its header has no \"" + kBlockStart + name +
                             ":\" block");
            continue;
        }
        for (std::string& fault : GameKeyBlockFaults(name, block->second)) faults.push_back(std::move(fault));
    }
    return faults;
}

std::string GameKeysMarkdown(const fs::path& sourceDir) {
    const auto classes = RegisteredClasses();
    const auto blocks = GameKeyBlocks(sourceDir);
    const auto about = GameKeyBlocksAbout(sourceDir);
    const auto headers = GameClassHeaders(sourceDir);

    std::ostringstream out;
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
           "on this page too.\n\n";
    for (const auto& [name, types] : classes) {
        out << "<a id=\"" << name << "\"></a>\n\n## `" << name << "` (type" << (types.size() > 1 ? "s " : " ")
            << TypesText(types) << ")\n\n";
        auto header = headers.find(name);
        if (header != headers.end()) out << "Header: `" << header->second << "`\n\n";
        AboutText(out, about, name);
        auto block = blocks.find(name);
        if (block == blocks.end() || block->second.empty()) {
            out << "No key block yet.\n\n";
            continue;
        }
        BlockText(out, block->second);
    }
    // Bases named by "the keys of ..." lines that are no type of their own.
    bool first = true;
    for (const auto& entry : blocks) {
        const std::string& name = entry.first;
        const std::vector<std::string>& block = entry.second;
        if (std::any_of(classes.begin(), classes.end(), [&](const auto& c) { return c.first == name; })) continue;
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
