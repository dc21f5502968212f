// The figure drawn by lighting its points (73) on the harness: one click closes several gaps, lit
// points are linked by any later click, an opening link waits for linked ends and lights its point,
// a wrong click shows the wrong look at once for 0.75 s, a click under an open modal dialog makes
// nothing; the state text of (id, image) pairs and its restore, the reset that starts over, and the
// drawing of links.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/gfx/Sprite.h"
#include "minigames/set_k/LinkPointFigureGame.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/StateTexts.h"
#include "tests/minigames/set_k/SetKTestSupport.h"

namespace {

using set_k_fixture::FigurePointAt;
constexpr int kFigureType = 73;
// List places: the points of ids 1 to 6 at 0 to 5, the links "1|2", "2|3", the opening "2|3" and
// "4|5" at 6 to 9.
constexpr int kLinkAt = 6;

class LinkPointFigureTest : public SetKGameTest<CLinkPointFigureGame> {
protected:
    CLinkPointFigureGame* MakeFigure(const set_k_fixture::Edit& edit = {}) {
        return Make(kFigureType, set_k_fixture::LinkFigureFixture(edit), 2);
    }
    void ClickPoint(int id) { Click(FigurePointAt(id)); }
    int Image(int id) { return Sprite(id - 1).m_nImage; }
    std::vector<bool> Shown() {
        std::vector<bool> shown;
        for (int i = 0; i < 4; ++i) shown.push_back(Sprite(kLinkAt + i).visible);
        return shown;
    }
    bool Completed() { return harness->game() != game || game->completeFlag; }
};

std::string FigurePairs(const std::vector<std::pair<int, int>>& pairs) {
    std::string text = "<Serialize><eng_vec_array size=\"" + std::to_string(pairs.size()) + "\">";
    for (const auto& [id, image] : pairs) text += PointXml(std::to_string(id), std::to_string(image));
    return text + "</eng_vec_array></Serialize>";
}

TEST_F(LinkPointFigureTest, ClicksLinkLitEndsAndTheOpeningLinkWaitsForLinkedEnds) {
    ASSERT_TRUE(MakeFigure());
    EXPECT_EQ(Image(1), CLinkPointFigureGame::kImageLit) << "the start point";
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, false, false}));
    ClickPoint(2);
    EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false, false}));
    EXPECT_EQ(Image(1), CLinkPointFigureGame::kImageLinked);
    EXPECT_EQ(Image(2), CLinkPointFigureGame::kImageLinked);
    EXPECT_EQ(State(), FigurePairs({{1, 5}, {2, 5}, {3, 1}, {4, 1}, {5, 1}, {6, 1}}));
    EXPECT_EQ(CountSound(*harness, "fig_linked_sound"), 1);
    ClickPoint(3);
    EXPECT_EQ(Shown(), (std::vector<bool>{true, true, true, false})) << "the opening link follows the plain one";
    EXPECT_EQ(Image(4), CLinkPointFigureGame::kImageLit) << "opened";
    EXPECT_FALSE(Completed());
    PressFrame(*harness, set_k_fixture::OnScreen(FigurePointAt(5)).x, set_k_fixture::OnScreen(FigurePointAt(5)).y);
    EXPECT_EQ(Shown(), (std::vector<bool>{true, true, true, true}));
    EXPECT_TRUE(Completed());
}

TEST_F(LinkPointFigureTest, OneClickClosesSeveralGapsAndLitPointsLinkOnAnyLaterClick) {
    // Points 1 and 3 both start lit: a click on 2 closes "1|2" and "2|3" at once.
    ASSERT_TRUE(MakeFigure([](TWordsDesc& d) { d.Sprites_Desc_States[2].neighbors = "id=3|start_point"; }));
    ClickPoint(2);
    EXPECT_EQ(Shown(), (std::vector<bool>{true, true, true, false}));
    EXPECT_EQ(CountSound(*harness, "fig_linked_sound"), 2);

    // Points 4 and 5 both lit: the hidden "4|5" shows on a click on the unrelated point 6.
    ASSERT_TRUE(MakeFigure([](TWordsDesc& d) {
        d.Sprites_Desc_States[3].neighbors = "id=4|start_point";
        d.Sprites_Desc_States[4].neighbors = "id=5|start_point";
    }));
    ClickPoint(6);
    EXPECT_TRUE(Sprite(kLinkAt + 3).visible);
    EXPECT_EQ(Image(6), CLinkPointFigureGame::kImageLit) << "a click that made a link is no wrong click";

    // An opening link between two lit ends never shows from them.
    ASSERT_TRUE(MakeFigure([](TWordsDesc& d) {
        d.Sprites_Desc_States[1].neighbors = "id=2|start_point";
        d.Sprites_Desc_States[2].neighbors = "id=3|start_point";
        d.Sprites_Desc_States[kLinkAt + 1].neighbors = "9|10";
    }));
    ClickPoint(6);
    EXPECT_FALSE(Sprite(kLinkAt + 2).visible);
}

TEST_F(LinkPointFigureTest, AClickUnderAnOpenModalDialogMakesNoLink) {
    ASSERT_TRUE(MakeFigure());
    harness->showModal();
    ClickPoint(2);
    EXPECT_EQ(Image(2), CLinkPointFigureGame::kImageNormal) << "the point beneath the dialog stays as it was";
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, false, false}));
    harness->closeModal();
    ClickPoint(2);
    EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false, false}));
}

TEST_F(LinkPointFigureTest, AWrongClickShowsTheWrongLookAtOnceForThreeQuartersOfASecond) {
    ASSERT_TRUE(MakeFigure());
    const std::vector<class Sprite*>& images = Sprite(0).m_vImages[TSpriteStates::kStatesList];
    class Sprite* lit = images.at(CLinkPointFigureGame::kImageLit);
    class Sprite* wrong = images.at(CLinkPointFigureGame::kImageWrong);
    ClickPoint(6);
    EXPECT_EQ(Image(6), CLinkPointFigureGame::kImageWrong);
    EXPECT_EQ(CountSound(*harness, "fig_wrong_sound"), 1);
    EXPECT_FALSE(SpriteQuadExtents(*harness, wrong).empty());
    EXPECT_EQ(SpriteQuadExtents(*harness, lit).size(), SpriteQuadExtents(*harness, wrong).size())
        << "the lit look is drawn for the start point alone, never for the clicked one";
    harness->move(700, 700);
    harness->frames(42);  // 0.72 s with the click's up frame
    EXPECT_EQ(Image(6), CLinkPointFigureGame::kImageWrong);
    harness->frames(3);
    EXPECT_EQ(Image(6), CLinkPointFigureGame::kImageNormal);

}

TEST_F(LinkPointFigureTest, TheStateTextRestoresLooksAndLinksAndTheResetStartsOver) {
    ASSERT_TRUE(MakeFigure());
    ClickPoint(2);
    ClickPoint(3);
    harness->move(700, 700);
    harness->frame();
    const std::string played = State();
    EXPECT_EQ(played, FigurePairs({{1, 5}, {2, 5}, {3, 5}, {4, 3}, {5, 1}, {6, 1}}));
    ExpectRestoredStateSavesAlike();
    EXPECT_EQ(Shown(), (std::vector<bool>{true, true, true, false})) << "links whose ends allow it";
    EXPECT_FALSE(game->LoadState("not xml"));
    EXPECT_FALSE(game->LoadState(nullptr));
    // Ids and images out of range are passed over.
    ASSERT_TRUE(game->LoadState(FigurePairs({{77, 5}, {5, 9}, {6, -1}}).c_str()));
    EXPECT_EQ(State(), played);

    harness->reset();
    harness->frame();
    EXPECT_EQ(State(), FigurePairs({{1, 3}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}}));
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, false, false}));
}

TEST_F(LinkPointFigureTest, OnlyShownLinksAreDrawn) {
    ASSERT_TRUE(MakeFigure());
    auto linkDrawn = [&](int i) {
        const engVector at = set_k_fixture::FigureLinkAt(i);
        const float left = set_k_fixture::kOriginX + at.x, top = set_k_fixture::kOriginY + at.y;
        return DrawnQuadAt(harness->lastFrameDraws(), left, top, left + 32, top + 32);
    };
    harness->frame();
    EXPECT_FALSE(linkDrawn(0));
    ClickPoint(2);
    harness->frame();
    EXPECT_TRUE(linkDrawn(0));
    EXPECT_FALSE(linkDrawn(1));
}

}  // namespace
