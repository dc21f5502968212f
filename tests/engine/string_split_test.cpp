// Cutting texts at delimiter characters, with and without trimming.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/util/StringSplit.h"

namespace {

using Pieces = std::vector<std::string>;

TEST(StringSplit, PiecesAtAnyDelimiter) {
    struct Case {
        const char* text;
        const char* delimiters;
        Pieces pieces;
    } cases[] = {
        {"a|b|c", "|", {"a", "b", "c"}},
        {"|a||b", "|", {"a", "b"}},     // leading and repeated delimiters give no piece
        {"a|", "|", {"a", ""}},         // a trailing one gives an empty last piece
        {"", "|", {""}},                // an empty text gives one empty piece
        {"|", "|", {""}},
        {"x:1,2", ":,", {"x", "1", "2"}},
        {"a b", "|", {"a b"}},
        {"abc", "", {"abc"}},
    };
    for (const Case& c : cases) {
        Pieces out;
        SplitString(out, c.text, c.delimiters);
        EXPECT_EQ(out, c.pieces) << c.text;
    }
}

TEST(StringSplit, AppendsWithoutClearing) {
    Pieces out{"kept"};
    SplitString(out, "a|b", "|");
    EXPECT_EQ(out, (Pieces{"kept", "a", "b"}));
}

TEST(StringSplit, TrimOnlyTheWholeText) {
    Pieces trimmed, untouched, blank;
    SplitAndTrimString(trimmed, "  a | b \t\n", "|", true);
    SplitAndTrimString(untouched, " a|b ", "|", false);
    SplitAndTrimString(blank, "   ", "|", true);
    EXPECT_EQ(trimmed, (Pieces{"a ", " b"}));
    EXPECT_EQ(untouched, (Pieces{" a", "b "}));
    EXPECT_EQ(blank, (Pieces{""}));
}

}  // namespace
