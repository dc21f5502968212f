// The template base's drawing on the recording device: which sprites each pass draws and in what
// order, the cross-fade's two alphas, the game's alpha as a cap, and the fall-back of a short look.
#include "tests/minigames/template/TemplateTesting.h"

namespace {

using namespace template_testing;

SpriteLine Square(int id, const char* picture, float minLength, bool visible, float needX = 0) {
    SpriteLine line;
    line.id = id;
    line.x = static_cast<float>(id) * 40;
    line.states = {picture};
    line.minLength = minLength;
    line.visible = visible;
    line.needX = needX == 0 ? line.x : needX;
    return line;
}

TEST(TemplateRender, AtMinLengthZeroEverySpriteIsFarAndHiddenOnesAreNotDrawn) {
    TemplateBed bed(Description({Square(0, "spt_sq_a", 0, true), Square(1, "spt_sq_b", 0, false),
                               Square(2, "spt_sq_c", 0, true)}));
    ASSERT_TRUE(bed.read);
    const std::vector<RecordedDraw> draws = bed.Draw();
    EXPECT_EQ(AlphasOf(draws, bed.Picture("spt_sq_a")), std::vector<int>{255});
    EXPECT_TRUE(AlphasOf(draws, bed.Picture("spt_sq_b")).empty()) << "a hidden sprite was drawn";
    EXPECT_EQ(AlphasOf(draws, bed.Picture("spt_sq_c")), std::vector<int>{255});
}

TEST(TemplateRender, ASpriteRestingOnItsPlaceIsDrawnFirstEvenWhenHidden) {
    // Sprite 0 stands away from its place (far pass); sprite 1 rests on it (near pass, hidden).
    TemplateBed bed(Description({Square(0, "spt_sq_a", 5, true, 300), Square(1, "spt_sq_b", 5, false)}));
    const std::vector<RecordedDraw> draws = bed.Draw();
    EXPECT_EQ(DrawOrder(draws, {bed.Picture("spt_sq_a"), bed.Picture("spt_sq_b")}), (std::vector<int>{1, 0}));
}

TEST(TemplateRender, HalfwayThroughAFadeBothLooksDrawAt127AndTheGameAlphaCapsThem) {
    struct Case {
        float gameAlpha;
        std::vector<int> over, normal;
    };
    const Case cases[] = {{255, {127}, {127}}, {40, {40}, {40}}};
    for (const Case& c : cases) {
        SpriteLine line = Square(0, "spt_sq_a", 0, true);
        line.over = {"spt_sq_b"};
        TemplateBed bed(Description({line}));
        bed.game->alpha = c.gameAlpha;
        TSpriteStates& sprite = bed.Sprite(0);
        sprite.m_nLook = CTemplateMiniGame::kLookOver;
        sprite.m_nFromLook = CTemplateMiniGame::kLookNormal;
        sprite.m_fBlend = 127.5f;
        const std::vector<RecordedDraw> draws = bed.Draw();
        EXPECT_EQ(AlphasOf(draws, bed.Picture("spt_sq_b")), c.over) << "game alpha " << c.gameAlpha;
        EXPECT_EQ(AlphasOf(draws, bed.Picture("spt_sq_a")), c.normal) << "game alpha " << c.gameAlpha;
    }
}

TEST(TemplateRender, AShortOverListFallsBackToTheStatesImage) {
    SpriteLine line = Square(0, "spt_sq_a", 0, true);
    line.states = {"spt_sq_a", "spt_sq_c"};
    line.over = {"spt_sq_b"};
    TemplateBed bed(Description({line}));
    TSpriteStates& sprite = bed.Sprite(0);
    sprite.m_nLook = sprite.m_nFromLook = CTemplateMiniGame::kLookOver;
    sprite.m_nStateIndex = 1;
    const std::vector<RecordedDraw> draws = bed.Draw();
    EXPECT_EQ(AlphasOf(draws, bed.Picture("spt_sq_c")), std::vector<int>{255});
    EXPECT_TRUE(AlphasOf(draws, bed.Picture("spt_sq_b")).empty());
    // An index beyond "States" is set back to 0 by the drawing.
    sprite.m_nStateIndex = 7;
    const std::vector<RecordedDraw> again = bed.Draw();
    EXPECT_EQ(sprite.m_nStateIndex, 0);
    EXPECT_EQ(AlphasOf(again, bed.Picture("spt_sq_b")), std::vector<int>{255});
}

}  // namespace
