// The ini reader and writer: number conversions, defaults, matching and rewriting in place.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/files/IniFile.h"

namespace fs = std::filesystem;

namespace {

// Each test works on game.ini in a temporary directory of its own. The file does not exist until
// the test writes it.
class IniTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A writable array, because mkdtemp replaces the X characters in place with the name it
        // made.
        char pattern[] = "/tmp/corvane-ini-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root_ = pattern;
        ini_.SetPath((root_ / "game.ini").string());
    }
    void TearDown() override { fs::remove_all(root_); }
    // Binary mode keeps \r\n as given. The temporary stream closes at the end of the statement, so
    // the text is on disk before the next read.
    void WriteFile(const std::string& text) { std::ofstream(root_ / "game.ini", std::ios::binary) << text; }
    std::string ReadFile() {
        std::ifstream in(root_ / "game.ini", std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    fs::path root_;
    IniFile ini_;
};

TEST_F(IniTest, ReadsNumbersAndTextsWithTheirDefaults) {
    WriteFile(
        "; settings\n"
        "[Video]\n"
        "width = 12abc\n"
        "Height=-7\n"
        "empty=\n"
        "word=abc\n"
        "gamma=1.25x\n"
        "title=\"Quoted name\"\n"
        "[video]\n"
        "later=1\n"
        "[Sound]\r\n"
        "WIDTH=99\r\n");
    // The default is 5 in every row, which tells the cases apart: "word" holds text without a
    // number and gives 0, while an empty or missing value gives 5.
    const struct {
        const char* section;
        const char* key;
        int expected;
    } ints[] = {
        {"Video", "width", 12}, {"VIDEO", "HEIGHT", -7}, {"Video", "empty", 5},
        {"Video", "word", 0},   {"Video", "missing", 5}, {"Sound", "width", 99},
        {"Nowhere", "width", 5},
        {"video", "later", 5},  // only the first section of a name is read
    };
    for (const auto& c : ints) EXPECT_EQ(ini_.GetInt(c.section, c.key, 5), c.expected) << c.section << "/" << c.key;
    EXPECT_FLOAT_EQ(ini_.GetFloat("Video", "gamma", 0.5f), 1.25f);
    EXPECT_FLOAT_EQ(ini_.GetFloat("Video", "missing", 0.5f), 0.5f);
    EXPECT_EQ(ini_.GetString("Video", "title", "d"), "Quoted name");
    EXPECT_EQ(ini_.GetString("Video", "missing", "d"), "d");
    // A key present with no value is an empty string here, not the default, unlike in GetInt.
    EXPECT_EQ(ini_.GetString("Video", "empty", "d"), "");
}

TEST_F(IniTest, WithoutAPathEverythingIsDefaultAndNothingIsWritten) {
    IniFile none;
    EXPECT_EQ(none.GetString("a", "b", "def"), "def");
    EXPECT_EQ(none.GetInt("a", "b", 3), 3);
    EXPECT_FLOAT_EQ(none.GetFloat("a", "b", 2.5f), 2.5f);
    EXPECT_FALSE(none.SetInt("a", "b", 1));
    // A path to a file that does not exist reads as empty.
    EXPECT_EQ(ini_.GetInt("a", "b", 4), 4);
    // Reading alone must not create the file.
    EXPECT_FALSE(fs::exists(root_ / "game.ini"));
}

TEST_F(IniTest, WritesReplaceKeysInPlaceAndAddWhatIsMissing) {
    WriteFile("[Video]\nwidth=800\n\n[Sound]\nvolume=50\n");
    ASSERT_TRUE(ini_.SetInt("video", "WIDTH", 1024));
    ASSERT_TRUE(ini_.SetFloat("Video", "gamma", 1.5f));
    ASSERT_TRUE(ini_.SetString("Player", "name", "Ann"));
    // The replaced key takes the caller's spelling, while the section header keeps its own. The
    // new key goes after the section's last key, before the blank line, and a new section goes to
    // the end of the file. Floats are written with six decimals.
    EXPECT_EQ(ReadFile(), "[Video]\nWIDTH=1024\ngamma=1.500000\n\n[Sound]\nvolume=50\n[Player]\nname=Ann\n");
    EXPECT_EQ(ini_.GetInt("Video", "width", 0), 1024);
    EXPECT_EQ(ini_.GetString("player", "NAME", ""), "Ann");
    // No temporary file may stay behind after a write.
    EXPECT_FALSE(fs::exists(root_ / "game.ini.tmp"));
}

TEST_F(IniTest, CreatesTheFileKeepsLineEndsAndLimitsValues) {
    ASSERT_TRUE(ini_.SetString("A", "k", "v"));
    EXPECT_EQ(ReadFile(), "[A]\nk=v\n");
    // With \r\n in the file, the added line must end the same way.
    WriteFile("[A]\r\nk=v\r\n");
    ASSERT_TRUE(ini_.SetString("A", "j", "w"));
    EXPECT_EQ(ReadFile(), "[A]\r\nk=v\r\nj=w\r\n");
    // 300 characters go in and kMaxValue come back.
    ASSERT_TRUE(ini_.SetString("A", "long", std::string(300, 'z')));
    EXPECT_EQ(ini_.GetString("A", "long", ""), std::string(IniFile::kMaxValue, 'z'));
}

}  // namespace
