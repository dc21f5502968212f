// The list of game types for data authors: the committed docs/game-types.md is what the generator
// writes now, and the generator reads the demo's locations and the class headers as they stand.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "app/GameTypesDoc.h"

namespace fs = std::filesystem;

namespace {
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
    ASSERT_NE(fresh.find("| 300 | `PuzzleBase` | `game/minigames/PuzzleBase.h` |"), std::string::npos) << fresh;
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
    const auto places = GameTypePlaces(dir);
    ASSERT_EQ(places.size(), 2u);
    ASSERT_EQ(places.at(0).size(), 2u);
    EXPECT_EQ(places.at(0)[0].location, "yard");
    EXPECT_EQ(places.at(0)[1].location, "loft");
    ASSERT_EQ(places.at(300).size(), 2u);
    EXPECT_EQ(places.at(300)[0].game, 4);
    EXPECT_EQ(places.at(300)[0].object, "box");
    EXPECT_EQ(places.at(300)[1].game, 7);
    EXPECT_EQ(places.at(300)[1].object, "");
    EXPECT_TRUE(GameTypePlaces(dir / "missing").empty());
    fs::remove_all(dir);
}

TEST(GameTypesDoc, HeadersAreFoundByTheClassesTheyDefine) {
    const fs::path dir = TypesDocScratch("game-types-headers");
    TypesDocWrite(dir / "game/Base.h", "class CBaseGame;\nclass CDerived : public CBase {\n};\nclass CPlain {\n};\n");
    TypesDocWrite(dir / "minigames/set_x/Game.h", "class CLater;\n// class CInComment : public X\nclass CLater final : public CDerived {};\n");
    TypesDocWrite(dir / "engine/Other.h", "class COutside : public X {};\n");
    const auto headers = GameClassHeaders(dir);
    const std::map<std::string, std::string> expected = {
        {"CDerived", "game/Base.h"}, {"CPlain", "game/Base.h"}, {"CLater", "minigames/set_x/Game.h"}};
    EXPECT_EQ(headers, expected);
    fs::remove_all(dir);
}
