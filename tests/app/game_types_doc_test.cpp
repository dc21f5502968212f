// The list of game types and the reference of their keys for data authors: the committed
// docs/game-types.md and docs/game-keys.md are what the generator writes now, and the generator
// reads the demo's locations and the class headers as they stand.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "app/GameKeysDoc.h"
#include "app/GameTypesDoc.h"

namespace fs = std::filesystem;

namespace {
// Checks the two generated Markdown references and the scanners that feed them. The tests of
// committed files build the text again from the source tree and compare it with the file under
// docs, while the scanner tests write a small tree into a scratch folder, scan it, compare the
// whole result and delete the folder. The helpers read and write in binary mode, so line endings
// reach the comparisons unchanged. The source and demo folders come from environment variables,
// which have to be set before the tests run.
std::string TypesDocText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void TypesDocWrite(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// The process id keeps test processes that run at the same time apart. A folder left under the
// same name is emptied first, so a scan sees just the files its own test wrote.
fs::path TypesDocScratch(const char* name) {
    const fs::path dir = fs::temp_directory_path() / (std::string(name) + "-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}
}  // namespace

TEST(GameTypesDoc, CommittedListIsWhatTheGeneratorWritesNow) {
    const fs::path source = std::getenv("CORVANE_SOURCE_DIR");
    const std::string fresh = GameTypesMarkdown(source, std::getenv("CORVANE_DEMO_DIR"));
    // One known row is looked for first. If the generator found no types, this stops the test with
    // the generated text, before the comparison could blame a stale file.
    ASSERT_NE(fresh.find("| 300 | [`PuzzleBase`](game-keys.md#PuzzleBase) | `game/minigames/PuzzleBase.h` |"),
              std::string::npos)
        << fresh;
    // The comparison sits inside EXPECT_TRUE so that a failure prints the command to run and not
    // two whole documents.
    EXPECT_TRUE(fresh == TypesDocText(source / "docs/game-types.md"))
        << "docs/game-types.md is stale: run `bash scripts/game-types-doc.sh` (or with the build folder, "
           "`bash scripts/game-types-doc.sh build-asan`) and commit the file";
}

TEST(GameTypesDoc, PlacesFollowTheLevelListAndNameTheOpeningObject) {
    const fs::path dir = TypesDocScratch("game-types-places");
    // Names in other cases than the program asks for, as data may spell them.
    TypesDocWrite(dir / "DATA/scripts/game/maps.xml",
              "<Levels><Level><name>yard</name></Level><Level><name>gone</name></Level>"
              "<Level><name>loft</name></Level></Levels>");
    // Game 0 links the object "box" to game 4 through its subgame entry. Game 5 has no type and
    // must not be listed, and game 7 has a type but no object that opens it.
    TypesDocWrite(dir / "data/maps/yard/MAIN.XML",
              "<Location_Desc><Location><SubLocation><Games>"
              "<Game><n>0</n><game_type>0</game_type><subgames>"
              "<subgame><clk_object>box</clk_object><game>4</game></subgame></subgames></Game>"
              "<Game><n>4</n><game_type>300</game_type></Game>"
              "<Game><n>5</n></Game>"
              "<Game><n>7</n><game_type>300</game_type></Game>"
              "</Games></SubLocation></Location></Location_Desc>");
    TypesDocWrite(dir / "data/maps/loft/main.xml",
              "<Location_Desc><Location><SubLocation><Games><Game><n>0</n><game_type>0</game_type></Game>"
              "</Games></SubLocation></Location></Location_Desc>");
    // The result maps a type to its places. Type 0 is found in yard and loft, type 300 twice in
    // yard (games 4 and 7), and the level "gone", which has no folder, adds nothing.
    const auto places = GameTypePlaces(dir);
    ASSERT_EQ(places.size(), 2u);
    ASSERT_EQ(places.at(0).size(), 2u);
    // The order is that of maps.xml: yard comes before loft, which sorting by name would turn
    // round.
    EXPECT_EQ(places.at(0)[0].location, "yard");
    EXPECT_EQ(places.at(0)[1].location, "loft");
    ASSERT_EQ(places.at(300).size(), 2u);
    EXPECT_EQ(places.at(300)[0].game, 4);
    EXPECT_EQ(places.at(300)[0].object, "box");
    EXPECT_EQ(places.at(300)[1].game, 7);
    // A game that no subgame entry opens is still listed, with an empty object name.
    EXPECT_EQ(places.at(300)[1].object, "");
    EXPECT_TRUE(GameTypePlaces(dir / "missing").empty());
    fs::remove_all(dir);
}

TEST(GameTypesDoc, HeadersAreFoundByTheClassesTheyDefine) {
    const fs::path dir = TypesDocScratch("game-types-headers");
    // CBaseGame is only declared here, so it must stay out of the result. CPlain is defined
    // without a base and still counts.
    TypesDocWrite(dir / "game/Base.h", "class CBaseGame;\nclass CDerived : public CBase {\n};\nclass CPlain {\n};\n");
    // CLater appears as a declaration, then as a definition with "final". The commented class
    // between them must not be taken for code.
    TypesDocWrite(dir / "minigames/set_x/Game.h", "class CLater;\n// class CInComment : public X\nclass CLater final : public CDerived {};\n");
    // The result leaves out the engine folder, although this class is defined just like the
    // others.
    TypesDocWrite(dir / "engine/Other.h", "class COutside : public X {};\n");
    const auto headers = GameClassHeaders(dir);
    const std::map<std::string, std::string> expected = {
        {"CDerived", "game/Base.h"}, {"CPlain", "game/Base.h"}, {"CLater", "minigames/set_x/Game.h"}};
    EXPECT_EQ(headers, expected);
    fs::remove_all(dir);
}

TEST(GameTypesDoc, CommittedKeyReferenceIsWhatTheGeneratorWritesNow) {
    const fs::path source = std::getenv("CORVANE_SOURCE_DIR");
    const std::string fresh = GameKeysMarkdown(source);
    // A type's section carries its header's block word for word, and a base no type names stands too.
    const std::string safe = "## `COpenSafeGame` (type 17)\n\nHeader: `minigames/set_l/OpenSafeGame.h`\n\n"
                             "The safe of dials (type 17): every sprite is a part with one state per \"States\" image.";
    const std::string safeKeys = "the door of slots.\n\n```text\n  the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h)";
    // Only the first 4000 characters are printed on failure, since the whole reference is long.
    EXPECT_NE(fresh.find(safe), std::string::npos) << fresh.substr(0, 4000);
    EXPECT_NE(fresh.find(safeKeys), std::string::npos);
    EXPECT_NE(fresh.find("<a id=\"CTemplateMiniGame\"></a>"), std::string::npos);
    EXPECT_TRUE(fresh == TypesDocText(source / "docs/game-keys.md"))
        << "docs/game-keys.md is stale: run `bash scripts/game-types-doc.sh` (or with the build folder, "
           "`bash scripts/game-types-doc.sh build-asan`) and commit the file";
}

TEST(GameTypesDoc, KeyBlocksRunFromTheirFirstLineToTheFirstLineThatIsNoComment) {
    const fs::path dir = TypesDocScratch("game-keys-blocks");
    TypesDocWrite(dir / "game/Pair.h",
                  "// The pair game.\n"
                  "// Data keys of CFirst:\n"
                  "//   the behaviour file, group \"field\":\n"
                  "//     \"speed\": number, units a second; default 1.\n"
                  "//     A free line that goes on without a default.\n"
                  "//\n"
                  "// Not part of the block.\n"
                  "// Data keys of CSecond:\n"
                  "//     \"need_state\": whole number; required.\n"
                  "//     \"sound_win\": sound name.\n"
                  "#pragma once\n"
                  "//     \"after\": not in any block.\n");
    // This header has Windows line endings. The expected line has no carriage return, so the
    // scanner has to strip it.
    TypesDocWrite(dir / "minigames/set_x/Crlf.h", "// Data keys of CThird:\r\n//   the keys of CFirst (game/Pair.h), no others.\r\n");
    const auto blocks = GameKeyBlocks(dir);
    // The comment signs and one space after them are removed, and deeper indentation is kept: "//
    // the behaviour file" becomes a line with two leading spaces.
    const std::map<std::string, std::vector<std::string>> expected = {
        {"CFirst",
         {"  the behaviour file, group \"field\":", "    \"speed\": number, units a second; default 1.",
          "    A free line that goes on without a default."}},
        {"CSecond", {"    \"need_state\": whole number; required.", "    \"sound_win\": sound name."}},
        {"CThird", {"  the keys of CFirst (game/Pair.h), no others."}}};
    EXPECT_EQ(blocks, expected);
    EXPECT_TRUE(GameKeyBlockFaults("CFirst", blocks.at("CFirst")).empty());
    // A key line has to say either "default" or "required". "need_state" is required and passes,
    // "sound_win" says neither and gives the one fault. In CFirst, the group line and the free
    // line are not held to this, since they do not start with a key.
    const std::vector<std::string> faults = GameKeyBlockFaults("CSecond", blocks.at("CSecond"));
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_NE(faults[0].find("CSecond"), std::string::npos);
    EXPECT_NE(faults[0].find("\"sound_win\""), std::string::npos);
    // What the player does: the comment lines right above each block, after the last other line.
    const std::map<std::string, std::vector<std::string>> about = {{"CFirst", {"The pair game."}},
                                                                   {"CSecond", {"Not part of the block."}},
                                                                   {"CThird", {}}};
    EXPECT_EQ(GameKeyBlocksAbout(dir), about);
    EXPECT_TRUE(GameKeyBlocks(dir / "missing").empty());
    fs::remove_all(dir);
}

TEST(GameTypesDoc, EveryRegisteredClassHasAKeyBlockAndEveryKeyLineGivesItsDefault) {
    // The faults are joined into one message, so a single failing run names every class and key to
    // mend.
    const std::vector<std::string> faults = GameKeyReferenceFaults(std::getenv("CORVANE_SOURCE_DIR"));
    std::string text;
    for (const std::string& fault : faults) text += fault + "\n";
    EXPECT_TRUE(faults.empty()) << text;
}
