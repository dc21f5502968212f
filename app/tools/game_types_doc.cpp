// Writes the list of game types and the reference of their data keys for data authors:
// game_types_doc SOURCE_DIR DEMO_DIR TYPES_OUTPUT KEYS_OUTPUT.
// scripts/game-types-doc.sh builds it and writes docs/game-types.md and docs/game-keys.md.
#include <cstdio>
#include <fstream>
#include <string>

#include "app/GameKeysDoc.h"
#include "app/GameServices.h"
#include "app/GameTypesDoc.h"
#include "app/ShellPlayHost.h"
#include "gui/GuiHost.h"

namespace {
bool WriteText(const char* program, const char* file, const std::string& text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (out) return true;
    std::fprintf(stderr, "%s: cannot write %s\n", program, file);
    return false;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: %s SOURCE_DIR DEMO_DIR TYPES_OUTPUT KEYS_OUTPUT\n", argv[0]);
        return 2;
    }
    // Some game classes ask the play host and the interface host when they are made, as in the
    // program.
    InstallShellPlayHost();
    GameServices services;
    SetGuiHost(&services);
    const std::string types = GameTypesMarkdown(argv[1], argv[2]);
    const std::string keys = GameKeysMarkdown(argv[1]);
    SetGuiHost(nullptr);
    if (!WriteText(argv[0], argv[3], types)) return 1;
    if (!WriteText(argv[0], argv[4], keys)) return 1;
    return 0;
}
