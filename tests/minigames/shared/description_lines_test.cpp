// The fuzz lines that rewrite a template game's description ("d|key|text") and one of its sprites
// ("s<i>|key|text") reach what the game reads: plain values, points, rectangles and lists, a
// sprite beyond the list and keys that are no element names passed over.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/minigames/harness/DescriptionLines.h"
#include "tests/minigames/shared/TemplateProbe.h"

namespace {

using template_probe::DescriptionOf;
using template_probe::SpriteOf;
using template_probe::TemplateProbeGame;
using DescriptionLinesTest = template_probe::TemplateProbeTest;

TEST(DescriptionLines, OnlyDescriptionAndSpriteLinesAreTaken) {
    struct Case {
        const char* line;
        bool taken;
    } cases[] = {
        {"d|show_skip|1", true}, {"s0|mutex|4", true},   {"s12|rect|1,2,3,4", true}, {"d|key", true},
        {"0|value|3", false},    {"*0|value|3", false},  {"s|mutex|4", false},        {"sx|mutex|4", false},
        {"d||x", false},         {"d|a b|x", false},     {"d|1st|x", false},          {"e|mutex|1", false},
        {"", false},             {"d", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsDescriptionLine(c.line), c.taken) << c.line;
    EXPECT_EQ(ApplyDescriptionLines("<not xml", {"d|show_skip|1"}), "<not xml");
}

TEST_F(DescriptionLinesTest, LinesReachTheTemplateGamesReader) {
    TWordsDesc description = DescriptionOf({SpriteOf(1, 1, {0, 0}), SpriteOf(2, 2, {40, 0})});
    MiniGameFixture fixture = template_fixture::Describe(description);
    fixture.Sprite("spt_b", 8, 8).Sprite("spt_c", 8, 8);
    const std::string text = fixture.files[template_fixture::kDescribedPath];
    fixture.File(template_fixture::kDescribedPath,
                 ApplyDescriptionLines(text, {"d|show_skip|1", "d|arroy_pos|12.5,-3", "s0|mutex|42",
                                              "s0|States|spt_b;spt_c", "s1|position|5,6", "s1|rect|1,2,3,4",
                                              "s1|Points|1,2;3,4;5", "s2|mutex|9", "d|not_a_member|x",
                                              "0|value|ignored", "s1|cursor|a|b"}));
    MiniGameHarness harness;
    TemplateProbeGame* game = Make(harness, fixture);
    ASSERT_NE(game, nullptr);
    const TWordsDesc& read = game->words;
    EXPECT_TRUE(read.show_skip);
    EXPECT_EQ(read.arroy_pos, (engVector{12.5f, -3}));
    ASSERT_EQ(read.Sprites_Desc_States.size(), 2u);
    const TSpriteStates& first = read.Sprites_Desc_States[0];
    const TSpriteStates& second = read.Sprites_Desc_States[1];
    EXPECT_EQ(first.mutex, 42);
    EXPECT_EQ(first.States, (std::vector<std::string>{"spt_b", "spt_c"}));
    EXPECT_EQ(first.m_vImages[TSpriteStates::kStatesList].size(), 2u);  // the pictures resolve
    EXPECT_EQ(second.mutex, 2);
    EXPECT_EQ(second.position, (engVector{5, 6}));
    EXPECT_EQ(second.rect.x1, 1);
    EXPECT_EQ(second.rect.y2, 4);
    // An item without a comma is a text, which reads as no point.
    EXPECT_EQ(second.Points, (std::vector<engVector>{{1, 2}, {3, 4}, {0, 0}}));
    EXPECT_EQ(second.cursor, "a|b");  // the text runs to the line's end
}

}  // namespace
