// Writes the list of game types for data authors: game_types_doc SOURCE_DIR DEMO_DIR OUTPUT.
// scripts/game-types-doc.sh builds it and writes docs/game-types.md.
#include <cstdio>
#include <fstream>

#include "app/GameTypesDoc.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s SOURCE_DIR DEMO_DIR OUTPUT\n", argv[0]);
        return 2;
    }
    const std::string text = GameTypesMarkdown(argv[1], argv[2]);
    std::ofstream out(argv[3], std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (!out) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[3]);
        return 1;
    }
    return 0;
}
