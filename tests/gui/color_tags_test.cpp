// The text control's colour tags: ranges by index after the tags are removed, hearts not
// counted, tags at the end dropped, a star before any colour kept as a character.
#include <gtest/gtest.h>

#include "gui/ColorTags.h"

namespace {

TEST(ColorTags, Table) {
    struct Case {
        const wchar_t* text;
        const wchar_t* shown;
        std::vector<ColorRange> ranges;
    };
    const Case cases[] = {
        {L"#FFFF0000*hello* world", L"hello world", {{0xFFFF0000, 0, 4}}},
        {L"plain #FF00FF00", L"plain ", {}},  // a tag with nothing after it: dropped
        {L"plain #FF00FF00a", L"plain a", {}},  // one character after the tag: read
        {L"a*b", L"a*b", {}},                 // no colour yet: an ordinary star
        {L"#FF0000FF*open end", L"open end", {{0xFF0000FF, 0, 7}}},
        {L"ab\u2665#FFFF0000*cd*", L"ab\u2665cd", {{0xFFFF0000, 2, 3}}},
        {L"x#FF00FF00*y*#FF0000FF*z* #12", L"xyz ", {{0xFF00FF00, 1, 1}, {0xFF0000FF, 2, 2}}},
        {L"#FFFF0000*ab#12*", L"ab", {{0xFFFF0000, 0, 1}}},  // the short tag closes the range
        {L"#GG000000*a*", L"a", {{0, 0, 0}}},                 // reading stops at a non-digit
        {L"#", L"", {}},
        {L"", L"", {}},
    };
    for (const Case& c : cases) {
        std::vector<ColorRange> ranges{{1, 2, 3}};
        EXPECT_EQ(ParseColorTags(c.text, ranges), c.shown);
        ASSERT_EQ(ranges.size(), c.ranges.size()) << std::wstring(c.text).size();
        for (size_t i = 0; i < ranges.size(); ++i) {
            EXPECT_EQ(ranges[i].colour, c.ranges[i].colour);
            EXPECT_EQ(ranges[i].first, c.ranges[i].first);
            EXPECT_EQ(ranges[i].last, c.ranges[i].last);
        }
    }
}

}  // namespace
