// Reads arbitrary field-game files as the field games read them: a picture puzzle's "Puzzle"
// description (deal and layout), a word search's "TWordsDesc" (deal and letter polygons), and a
// letter-swap game's "TReadWordsDesc" with its "Letters_Desc" (letters and rows). The input's first
// line names the kind ("puzzle", "words" or "letters"); the files follow, each after a line "----".
// The files are written into the game folder of one harness that lives for the whole run, whose
// location's resources name the fixture's sprites. Nothing may crash, hang or leak.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/GameClassSets.h"
#include "fuzz/FuzzTarget.h"
#include "game/minigames/FindWords.h"
#include "game/minigames/PuzzleGame.h"
#include "game/minigames/ReadWords.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/fixtures/FieldGameFixtures.h"

namespace {

const char* const kFirstFile = "data/Maps/harness/Subs/fuzz_a.xml";
const char* const kSecondFile = "data/Maps/harness/Subs/fuzz_b.xml";

MiniGameHarness* g_fieldHarness = nullptr;

// Made on first use; taken down at the program's end before the records its set-up first used (a
// handler registered after the set-up runs before their destructors).
MiniGameHarness& FieldHarness() {
    if (!g_fieldHarness) {
        RegisterGameClassSets();
        g_fieldHarness = new MiniGameHarness;
        g_fieldHarness->make(12, field_fixture::LetterSwap({"ab"}, {"find_count:1"}));
        std::atexit([] {
            delete g_fieldHarness;
            g_fieldHarness = nullptr;
        });
    }
    return *g_fieldHarness;
}

std::vector<std::string> FilesOf(const std::string& rest) {
    const std::string separator = "----\n";
    std::vector<std::string> files;
    size_t at = rest.compare(0, separator.size(), separator) == 0 ? separator.size() : 0;
    while (files.size() < 2 && at <= rest.size()) {
        const size_t end = rest.find("\n" + separator, at);
        files.push_back(rest.substr(at, end == std::string::npos ? std::string::npos : end - at));
        at = end == std::string::npos ? rest.size() + 1 : end + 1 + separator.size();
    }
    files.resize(2);
    return files;
}

void WriteGameFile(const char* path, const std::string& text) {
    std::ofstream out(FieldHarness().gameFolder() / path, std::ios::binary | std::ios::trunc);
    out << text;
}

}  // namespace

CORVANE_FUZZ_TARGET(field_descriptions) {
    MiniGameHarness& harness = FieldHarness();
    const std::string input(reinterpret_cast<const char*>(data), size);
    const size_t lineEnd = input.find('\n');
    const std::string kind = input.substr(0, lineEnd);
    const std::vector<std::string> files =
        FilesOf(lineEnd == std::string::npos ? std::string() : input.substr(lineEnd + 1));
    WriteGameFile(kFirstFile, files[0]);
    WriteGameFile(kSecondFile, files[1]);
    if (kind == "puzzle") {
        CTag game;  // the picture puzzle's reading and deal, with the sliding tiles' mend on top
        game.InitFromDescription(kFirstFile);
        game.NewPuzzle();
        game.LayoutWords();
        game.IsComplete();
        game.CountPiecesInPlace();
    } else if (kind == "words") {
        CFindWords game;
        game.InitFromDescription(kFirstFile);
        game.NewPuzzle();
        game.LayoutWords();
        game.IsWordDirection(0.5f);
        for (int id = -1; id < 8; ++id) game.LetterOf(id);
    } else {
        CReadWords game;
        if (game.ReadDescription(kFirstFile)) {
            game.m_Description.Letters = kSecondFile;
            if (game.LoadLetters()) game.BuildRows();
            int column = 0;
            game.HitTestLetter(game.m_Description.position.x + 1, game.m_Description.position.y + 1, &column);
            game.GetProgressText();
        }
    }
    (void)harness;
    return 0;
}
