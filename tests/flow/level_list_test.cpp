// The level list read from its file, and its next, previous and collecting rules.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/files/GameLog.h"
#include "flow/LevelList.h"

namespace {

// Feeds LevelList from real XML files in a scratch folder, since ReadLevels takes a path, and
// checks lookup, the next and previous names and collecting. Of builds a document from bare names
// and passes it to Read, which writes the file and returns the parsed list. The game log goes to a
// file in the same folder for the length of a test, so that a test can read back what the parse
// reported.
struct LevelListTest : ::testing::Test {
    void SetUp() override {
        dir = std::filesystem::path(::testing::TempDir()) / "level_list_test";
        std::filesystem::create_directories(dir);
        GetGameLog().SetPath((dir / "log.txt").string());
    }
    void TearDown() override { GetGameLog().SetPath({}); }
    // A list of the given names, read from a file.
    LevelList Read(const std::string& body) {
        const std::string path = (dir / "maps.xml").string();
        // The stream is a temporary, closed at the end of this statement, so the text is on disk
        // before ReadLevels opens it. Each call overwrites the same file.
        std::ofstream(path) << body;
        LevelList list;
        list.ReadLevels(path);
        return list;
    }
    LevelList Of(std::initializer_list<const char*> names) {
        std::string body = "<Levels>";
        for (const char* name : names) body += std::string("<Level><name>") + name + "</name></Level>";
        return Read(body + "</Levels>");
    }
    std::filesystem::path dir;
};

TEST_F(LevelListTest, ReadsNamedLevelsWithTheirMiniGameFlag) {
    LevelList list = Read(
        "<Levels><Level><name></name></Level><Level><name>B</name><mini_game>0</mini_game></Level>"
        "<Level><name>C</name><mini_game>2</mini_game></Level><Level><name>D</name></Level></Levels>");
    ASSERT_EQ(list.Levels().size(), 3u) << "the level with an empty name is left out";
    EXPECT_EQ(list.First()->name, "B");
    // The flag is read as zero or not: 0 and a missing element give false, 2 gives true.
    EXPECT_FALSE(list.FindLevel("B")->miniGame);
    EXPECT_TRUE(list.FindLevel("C")->miniGame);
    EXPECT_FALSE(list.FindLevel("D")->miniGame);
    // Names are matched with their case, so "b" does not find "B".
    EXPECT_EQ(list.FindLevel("b"), nullptr);

    LevelList other;
    EXPECT_FALSE(other.ReadLevels((dir / "missing.xml").string()));
    std::ofstream((dir / "wrong.xml").string()) << "<Maps><Level><name>A</name></Level></Maps>";
    EXPECT_FALSE(other.ReadLevels((dir / "wrong.xml").string()));
    EXPECT_EQ(other.First(), nullptr);
}

TEST_F(LevelListTest, NextAndPreviousRules) {
    // The table below holds references to these lists, so they must be named locals that outlive
    // it.
    const LevelList abc = Of({"A", "B", "C"}), one = Of({"A"}), none = Of({});
    const struct {
        const LevelList& list;
        const char* name;
        const char* next;
        const char* previous;
    } cases[] = {
        {abc, "A", "B", ""},  {abc, "B", "C", "A"}, {abc, "C", "", "B"},   {abc, "", "A", ""},
        {abc, "X", "", ""},   {one, "A", "", ""},   {one, "", "A", ""},    {none, "", "", ""},
        {none, "A", "", ""},
    };
    // The empty name stands before the first level: its next is "A", its previous is empty. An
    // unknown name gives empty both ways.
    for (const auto& c : cases) {
        EXPECT_EQ(c.list.GetNextLevelName(c.name), c.next) << c.name;
        EXPECT_EQ(c.list.GetPreviousLevelName(c.name), c.previous) << c.name;
    }
}

// A name listed again later is named once with the list's file and left out: the list plays the
// first entry, and the walks by the next and the previous name end (they went between the two
// entries for ever).
TEST_F(LevelListTest, ANameListedTwiceIsNamedOnceWithTheFileAndTheWalksEnd) {
    const LevelList dup = Of({"A", "B", "A", "C", "B"});
    ASSERT_EQ(dup.Levels().size(), 3u);
    EXPECT_EQ(dup.Levels()[1].name, "B");
    EXPECT_EQ(dup.Levels()[2].name, "C");
    int steps = 0;
    // The walk goes A, B, C and then empty, three steps. The limit of 10 turns an endless walk
    // into a wrong count instead of a hang.
    for (std::string level = dup.First()->name; !level.empty() && steps < 10; level = dup.GetNextLevelName(level)) ++steps;
    EXPECT_EQ(steps, 3);
    steps = 0;
    for (std::string level = "C"; !level.empty() && steps < 10; level = dup.GetPreviousLevelName(level)) ++steps;
    EXPECT_EQ(steps, 3);

    std::ifstream in(dir / "log.txt");
    const std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string file = (dir / "maps.xml").string();
    for (const char* name : {"\"A\"", "\"B\""}) {
        const size_t at = log.find(std::string("Level ") + name + " named in " + file + " is listed more than once");
        ASSERT_NE(at, std::string::npos) << name << "\n" << log;
        EXPECT_EQ(log.find(std::string("Level ") + name, at + 1), std::string::npos) << "named once\n" << log;
    }
}

TEST_F(LevelListTest, CollectUpToAddsTheLevelsUpToTheNameOrOnlyTheFirst) {
    const LevelList abc = Of({"A", "B", "C"});
    std::set<std::string> set{"Z"};
    EXPECT_TRUE(abc.CollectUpTo("B", set));
    EXPECT_EQ(set, (std::set<std::string>{"A", "B", "Z"}));
    // An unknown name does not add to the set but replaces it: A, B and Z become A alone. An empty
    // list has no first level to give and leaves the set as it was.
    EXPECT_FALSE(abc.CollectUpTo("X", set));
    EXPECT_EQ(set, (std::set<std::string>{"A"}));
    std::set<std::string> kept{"Q"};
    EXPECT_FALSE(Of({}).CollectUpTo("A", kept));
    EXPECT_EQ(kept, (std::set<std::string>{"Q"}));
}

}  // namespace
