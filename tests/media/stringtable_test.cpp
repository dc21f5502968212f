// "[ENGSTRINGTABLE]" files: escapes, joined lines, later names winning, format errors.
#include <gtest/gtest.h>

#include "engine/resources/StringTable.h"
#include "tests/media/res_test_fixture.h"

namespace {

struct StringTables : ResFixture {};

TEST_F(StringTables, ReadsNamesValuesAndEscapes) {
    Write("t.txt",
          "[ENGSTRINGTABLE]\n"
          "; a comment line = \"not an entry\"\n"
          "plain = \"Hello\"\n"
          "lines=\"first\n"
          "        second\"\n"
          "escapes   =   \"a\\nb \\\"q\\\" back\\\\slash \\x\"\n"
          "plain = \"Later\"\n"
          "spaced =\n \"kept; too\"\n" +
              std::string("long") + std::string(70, 'x') + " = \"cut name\"\n");
    // Drops what was logged so far, so that the next TakeLog holds only what loading the table
    // wrote.
    TakeLog();
    StringTable t("t.txt");
    EXPECT_EQ(TakeLog(), std::vector<std::string>{});
    struct Case {
        const char* name;
        const char* value;
    };
    // The name in the file has 4 + 70 = 74 characters and is kept to its first 64: "long" and 60
    // x. The string is a named local because the case table below keeps its c_str() pointer.
    const std::string cut = "long" + std::string(60, 'x');
    // What each row pins: the second "plain" replaces the first; a line break with the spaces
    // after it joins as one space; an unknown escape such as \x gives the bare character; a
    // semicolon inside quotes starts no comment. A null value means that the name must not be
    // found, and ";" shows that the comment line made no entry.
    const Case cases[] = {
        {"plain", "Later"},
        {"lines", "first second"},
        {"escapes", "a\nb \"q\" back\\slash x"},
        {"spaced", "kept; too"},
        {cut.c_str(), "cut name"},
        {"missing", nullptr},
        {";", nullptr},
    };
    for (const Case& c : cases) {
        const char* got = t.GetString(c.name);
        if (!c.value) {
            EXPECT_EQ(got, nullptr) << c.name;
            continue;
        }
        ASSERT_NE(got, nullptr) << c.name;
        EXPECT_STREQ(got, c.value) << c.name;
    }
    EXPECT_EQ(t.GetString(nullptr), nullptr);
}

TEST_F(StringTables, FormatErrorsKeepWhatWasRead) {
    struct Case {
        const char* file;
        size_t entries;
        std::vector<std::string> log;
    };
    // Reading stops at the first malformed entry: in the first row c has no equals sign, so a and
    // b stay, d is never reached and the size is 2. A value still open at the end of the file
    // counts as an entry and logs nothing. An empty file lacks the header, so it is a format
    // error.
    const Case cases[] = {
        {"[ENGSTRINGTABLE]\na = \"1\"\nb = \"2\"\nc \"3\"\nd = \"4\"\n", 2, {"String table t.txt has incorrect format."}},
        {"[ENGSTRINGTABLE]\na = 1\n", 0, {"String table t.txt has incorrect format."}},
        {"STRINGS\na = \"1\"\n", 0, {"String table t.txt has incorrect format."}},
        {"[ENGSTRINGTABLE]\na = \"unterminated", 1, {}},
        {"", 0, {"String table t.txt has incorrect format."}},
    };
    for (const Case& c : cases) {
        Write("t.txt", c.file);
        TakeLog();
        StringTable t("t.txt");
        EXPECT_EQ(t.Size(), c.entries) << c.file;
        EXPECT_EQ(TakeLog(), c.log) << c.file;
    }
    // A file that does not exist gives an empty table.
    StringTable missing("none.txt");
    EXPECT_EQ(missing.Size(), 0u);
}

// A value keeps 8191 bytes: one of exactly that length is whole, a longer one is cut there and the
// rest of its text, escapes included, is skipped up to its closing quote.
TEST_F(StringTables, AValueIsCutAtItsLimitAndTheNextEntryStillReads) {
    const std::string whole(8191, 'a');
    // The tail past the limit holds an escaped quote. If the skipping took it for the closing one,
    // reading would resume at d and the entry "after" would be lost.
    const std::string longer = std::string(8191, 'b') + "c\\\"d";
    Write("t.txt", "[ENGSTRINGTABLE]\nwhole = \"" + whole + "\"\nlonger = \"" + longer + "\"\nafter = \"yes\"\n");
    TakeLog();
    StringTable t("t.txt");
    EXPECT_EQ(TakeLog(), std::vector<std::string>{});
    ASSERT_NE(t.GetString("whole"), nullptr);
    EXPECT_EQ(std::string(t.GetString("whole")), whole);
    ASSERT_NE(t.GetString("longer"), nullptr);
    EXPECT_EQ(std::string(t.GetString("longer")), std::string(8191, 'b'));
    ASSERT_NE(t.GetString("after"), nullptr);
    EXPECT_STREQ(t.GetString("after"), "yes");
    EXPECT_EQ(t.Size(), 3u);
}

}  // namespace
