// The shared text and list helpers: comparisons, joins, numbers, splitting, game parameters and
// the list-file reader with its game-folder check.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/files/GameLog.h"
#include "flow/TextUtils.h"
#include "tests/gui/GuiTestSupport.h"

namespace {

// The comparison, join and number cases sit at the edges: equal strings, a length difference, a
// single changed letter, a prefix as long as the text or longer.
TEST(TextUtils, ComparisonsJoinsAndNumbers) {
    EXPECT_FALSE(StringsDiffer("abc", "abc"));
    EXPECT_TRUE(StringsDiffer("abc", "abcd"));
    EXPECT_TRUE(StringsDiffer("abc", "abd"));
    EXPECT_TRUE(StringStartsWith("abc", ""));
    EXPECT_TRUE(StringStartsWith("abc", "ab"));
    EXPECT_TRUE(StringStartsWith("abc", "abc"));
    EXPECT_FALSE(StringStartsWith("abc", "abd"));
    EXPECT_FALSE(StringStartsWith("ab", "abc"));
    EXPECT_EQ(JoinStrings({"one"}, ", "), "one");
    // Joining no pieces yields empty text, and joining one yields it without a separator, so
    // separators go between pieces and not after them.
    EXPECT_EQ(JoinStrings({}, ", "), "");
    EXPECT_EQ(JoinStrings({"a", "b", "c"}, "|"), "a|b|c");
    EXPECT_EQ(IntToString(0), "0");
    EXPECT_EQ(IntToString(-42), "-42");
    EXPECT_EQ(SubString("garden", 2, 3), "rde");
    // A count past the end is cut to what remains: from index 4 of "garden" two letters are left,
    // so 99 gives "en". A start past the end gives empty text, where std::string::substr would
    // throw.
    EXPECT_EQ(SubString("garden", 4, 99), "en");
    EXPECT_EQ(SubString("garden", 10, 1), "");

    const std::vector<std::string> names = {"a", "b", "b"};
    // "b" stands at 1 and 2; index 1 shows that the first match wins.
    EXPECT_EQ(FindString(names.begin(), names.end(), "b") - names.begin(), 1);
    // A null C string is accepted and answered with the end iterator, like a name that is not in
    // the list.
    EXPECT_EQ(FindCString(names.begin(), names.end(), nullptr), names.end());
    EXPECT_TRUE(IntListContains({3, 5}, 5));
    EXPECT_FALSE(IntListContains({}, 0));
    const std::vector<CParams> params = {{"x", "1"}, {"y", "2"}, {"y", "3"}};
    ASSERT_NE(FindNamedRecord(params, "y"), nullptr);
    // With two records named "y" the first one, value "2", is returned.
    EXPECT_EQ(FindNamedRecord(params, "y")->value, "2");
    EXPECT_EQ(FindNamedRecord(params, "z"), nullptr);
}

TEST(TextUtils, SplittingAndGameParameters) {
    struct Case {
        const char* text;
        std::vector<std::string> pieces;
    };
    // An empty piece between or before separators is dropped, but the piece after the last
    // separator is kept even when empty: "a|b||c|" loses the gap between b and c and still ends
    // with an empty piece.
    for (const Case& c : std::vector<Case>{{"a|b||c|", {"a", "b", "c", ""}}, {"", {""}}, {"|a", {"a"}}}) {
        // The list starts with an entry to show that splitting appends and does not clear the
        // output.
        std::vector<std::string> out = {"kept"};
        SplitString(out, c.text, "|");
        std::vector<std::string> expected = {"kept"};
        expected.insert(expected.end(), c.pieces.begin(), c.pieces.end());
        EXPECT_EQ(out, expected) << c.text;
    }
    std::vector<std::string> trimmed;
    SplitAndTrimString(trimmed, "  a | b  ", "|", true);
    // Only the blanks at the two ends of the whole text go; those beside the separator stay in "a
    // " and " b".
    EXPECT_EQ(trimmed, (std::vector<std::string>{"a ", " b"}));

    TGame game;
    game.game_params = {"Disable_Back_Sound", "time", "level:7:extra", "level:8", "empty:", "empty:5"};
    EXPECT_EQ(game.GetGameParam("level"), "7");  // the first match; pieces after the value ignored
    EXPECT_EQ(game.GetGameParam("time"), "");    // no ":" never matches
    EXPECT_EQ(game.GetGameParam("Disable_Back_Sound"), "");
    EXPECT_EQ(game.GetGameParam("empty"), "") << "\"empty:\" has two pieces, the second empty: the later entry is not read";
    EXPECT_EQ(game.GetGameParam("none"), "");
}

TEST(TextUtils, ScenesFromElementsAndTextsAndEmptiedPrompts) {
    const char* text =
        "<?xml version='1.0'?><Scene><fields><field><index>2</index><objects>"
        "<object><name>lamp</name></object><object><name>key</name></object></objects></field></fields></Scene>";
    THOScene scene;
    ASSERT_TRUE(LoadHOSceneFromXmlString(scene, text, "Scene"));
    // The sizes are asserted, not just expected, because the indexing below would be undefined on
    // a shorter vector.
    ASSERT_EQ(scene.fields.size(), 1u);
    EXPECT_EQ(scene.fields[0].index, 2);
    ASSERT_EQ(scene.fields[0].objects.size(), 2u);
    EXPECT_EQ(scene.fields[0].objects[1].name, "key");
    THOScene none;
    EXPECT_FALSE(LoadHOSceneFromXmlString(none, text, "Level")) << "no element of that name";
    EXPECT_FALSE(LoadHOSceneFromXmlString(none, nullptr, "Scene"));
    EXPECT_FALSE(LoadHOSceneFromXmlString(none, "<Scene><fields>", "Scene")) << "does not parse";

    // The same text is read through a node this time; pugixml nodes are handles into the document,
    // so doc has to stay alive while the record is read.
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(text));
    THOScene fromNode;
    ASSERT_TRUE(ReadHOSceneRecord(doc.child("Scene"), fromNode));
    EXPECT_EQ(fromNode.fields.at(0).objects.at(0).name, "lamp");
    // A default-constructed node refers to no element and is refused.
    EXPECT_FALSE(ReadHOSceneRecord(pugi::xml_node(), fromNode));

    TPromt prompt{"tok", "Caption", "Text", {10, 20}};
    ClearRecordStrings(prompt);
    EXPECT_TRUE(prompt.token.empty() && prompt.caption.empty() && prompt.text.empty());
    EXPECT_EQ(prompt.position, (engVector{10, 20})) << "only the strings";

    std::ostringstream stream;
    stream << "n=" << 7;
    EXPECT_EQ(StringStreamToString(stream), "n=7");
}

struct ListFileTest : GuiFixture {};

TEST_F(ListFileTest, ReadsTheRootItemsAndRefusesNamesOutsideTheGameFolder) {
    Write("gui_states.xml",
          "<games size='2'><game><n>3</n><ctrls size='1'><ctrl><name>b</name></ctrl></ctrls></game>"
          "<game><n>4</n></game></games>");
    std::vector<CVisibleGameGui> list;
    // With a null element name the root's children are read whatever the root is called; the calls
    // below pass "games" instead.
    ASSERT_TRUE(LoadStringListFile(list, "gui_states.xml", nullptr));
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].ctrls.at(0).name, "b");

    // Drops the lines logged so far, so that each refusal below can be counted alone.
    TakeGameLog();
    for (const char* bad : {"../outside.xml", "/etc/passwd", "", "missing.xml"}) {
        EXPECT_FALSE(LoadStringListFile(list, bad, "games")) << bad;
        // A failed read must leave the two records loaded above in place.
        EXPECT_EQ(list.size(), 2u) << "unchanged";
        // Taking the log also empties it for the next name; each failure is expected to log
        // exactly one line.
        const auto lines = TakeGameLog();
        ASSERT_EQ(lines.size(), 1u) << bad;
    }
}

}  // namespace
