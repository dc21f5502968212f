// Elements sent along a net of cells (53) on the harness: the first free neighbouring cell in list
// order, a 778 element blocks and counts, a 1000 one does not block; no free cell only selects; no
// elements solves after the gate; the progress sound only on a rise; the curve's control points are
// the same both ways; a move without a speed ends at once; the chain step; the demonstration and its
// stall; the state text of positions and its restore; the reset; the drawing of the placed looks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/ParamRecords.h"
#include "gui/TextBox.h"
#include "minigames/set_k/MotionElement.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/StateTexts.h"
#include "tests/minigames/set_k/SetKTestSupport.h"

namespace {

using set_k_fixture::kMotionIndicator;
using set_k_fixture::kMotionLamp;
using set_k_fixture::kMotionMoveFrames;
using set_k_fixture::kMotionX;
using set_k_fixture::kMotionY;
using set_k_fixture::MotionCellAt;
constexpr int kMotionType = 53;

class MotionElementTest : public SetKGameTest<CMotionElement> {
protected:
    CMotionElement* MakeNet(const set_k_fixture::Edit& edit = {}) {
        return Make(kMotionType, set_k_fixture::MotionElementFixture(edit));
    }
    void ClickCell(int id) {
        Click(MotionCellAt(id));
        harness->move(700, 700);
    }
    bool Completed() { return harness->game() != game || game->completeFlag; }
};

TEST_F(MotionElementTest, AClickSendsTheElementToTheFirstFreeNeighbourAndTheSecondSolves) {
    ASSERT_TRUE(MakeNet());
    EXPECT_EQ(Sprite(kMotionX).first_state, 1);
    ClickCell(1);
    EXPECT_EQ(game->m_nState, CMotionElement::kMoving);
    EXPECT_EQ(Sprite(kMotionX).first_state, 2) << "cell 4 next to it is taken by the 778 element";
    EXPECT_EQ(CountSound(*harness, "me_go"), 1);
    harness->frames(kMotionMoveFrames);
    EXPECT_EQ(Sprite(kMotionX).position, MotionCellAt(2));
    EXPECT_EQ(CountSound(*harness, "me_lose"), 1) << "cell 2 is not its cell";
    EXPECT_EQ(game->m_nCorrectCount, 2) << "the 778 element and the lamp count";
    ClickCell(2);
    EXPECT_EQ(Sprite(kMotionX).first_state, 3) << "cell 3 comes before cell 1 in the list";
    harness->frames(2);
    EXPECT_FALSE(Completed());
    harness->frames(kMotionMoveFrames);
    EXPECT_TRUE(Completed());
    EXPECT_GE(CountSound(*harness, "me_win"), 1);
}

TEST_F(MotionElementTest, EmptyPiecesOfTheCellListsNameNoCell) {
    // Cell 1 names "|4|": its one neighbour is cell 4 (taken), though a free cell of id 0 exists.
    ASSERT_TRUE(MakeNet([](TWordsDesc& d) {
        d.Sprites_Desc_States[1].first_state = 0;
        d.Sprites_Desc_States[2].neighbors = "|4|";
    }));
    ClickCell(1);
    EXPECT_EQ(game->m_nState, CMotionElement::kIdle) << "no free neighbour: X stays selected";
    EXPECT_EQ(Sprite(kMotionX).position, MotionCellAt(1));
    // X on a cell of id 0 wanting "|3": its cells are 3 alone, so it is not placed.
    ASSERT_TRUE(MakeNet([](TWordsDesc& d) {
        d.Sprites_Desc_States[2].first_state = 0;
        d.Sprites_Desc_States[kMotionX].need_states = "|3";
    }));
    EXPECT_EQ(Sprite(kMotionX).first_state, 0);
    EXPECT_EQ(game->m_nCorrectCount, 2) << "the 778 element and the lamp";
    EXPECT_EQ(Sprite(kMotionX).m_nImage, CMotionElement::kImageNormal);
}

TEST_F(MotionElementTest, BlockingCountingAndTheProgressSound) {
    // Cell 1 next to cell 4 alone: the 778 element there leaves no free cell, X is selected and stays.
    ASSERT_TRUE(MakeNet([](TWordsDesc& d) { d.Sprites_Desc_States[2].neighbors = "4"; }));
    ClickCell(1);
    EXPECT_EQ(game->m_nState, CMotionElement::kIdle);
    EXPECT_EQ(Sprite(kMotionX).m_nImage, CMotionElement::kImageMoving);
    EXPECT_EQ(Sprite(kMotionX).position, MotionCellAt(1));
    // A 1000 element there does not block it.
    ASSERT_TRUE(MakeNet([](TWordsDesc& d) {
        d.Sprites_Desc_States[2].neighbors = "4";
        d.Sprites_Desc_States[kMotionY].mutex = 1000;
    }));
    ClickCell(1);
    EXPECT_EQ(Sprite(kMotionX).first_state, 4) << "a 1000 element does not block";

    // The progress sound plays only when the count rises.
    ASSERT_TRUE(MakeNet([](TWordsDesc& d) { d.Sprites_Desc_States[kMotionX].need_state = 2; }));
    const int before = CountSound(*harness, "me_more");
    ClickCell(1);
    harness->frames(kMotionMoveFrames);
    EXPECT_EQ(CountSound(*harness, "me_more"), before + 1) << "X on its cell: the count rises to 2";
    EXPECT_TRUE(Completed());

    // Without elements the puzzle is solved on the first frame past the gate.
    ASSERT_TRUE(MakeNet([](TWordsDesc& d) {
        d.Sprites_Desc_States.erase(d.Sprites_Desc_States.begin() + kMotionX, d.Sprites_Desc_States.begin() + kMotionY + 1);
    }));
    EXPECT_TRUE(Completed());
}

TEST_F(MotionElementTest, TheCurveTakesTheGroupsPointsBothWaysAndNoSpeedEndsAMoveAtOnce) {
    auto curved = [](TWordsDesc& d) {
        d.back_translate_5 = "curve";
        TParam group;
        group.name = "From1to2";
        group.points = {{10, -40}, {50, -40}};
        d.params.push_back(group);
    };
    ASSERT_TRUE(MakeNet(curved));
    ClickCell(1);
    EXPECT_EQ(game->m_vCurvePoints,
              (std::vector<engVector>{MotionCellAt(1), {10, -40}, {50, -40}, MotionCellAt(2)}));
    harness->frames(3);
    EXPECT_LT(Sprite(kMotionX).position.y, 0.0f) << "along the curve, above the straight way";
    harness->frames(40);
    ASSERT_EQ(Sprite(kMotionX).position, MotionCellAt(2));
    // Back from cell 2 to cell 1 (cell 3 taken): the same points in the same order.
    ASSERT_TRUE(MakeNet([&](TWordsDesc& d) {
        curved(d);
        d.Sprites_Desc_States[kMotionX].position = MotionCellAt(2);
        d.Sprites_Desc_States[kMotionY].position = MotionCellAt(3);
    }));
    ClickCell(2);
    EXPECT_EQ(game->m_vCurvePoints,
              (std::vector<engVector>{MotionCellAt(2), {10, -40}, {50, -40}, MotionCellAt(1)}));

    // No speed: straight or along the curve, the move ends at once.
    for (const bool curve : {false, true}) {
        ASSERT_TRUE(MakeNet([&](TWordsDesc& d) {
            if (curve) curved(d);
            d.Sprites_Desc_States[kMotionX].speed = 0;
        }));
        ClickCell(1);
        harness->frames(2);
        EXPECT_EQ(Sprite(kMotionX).position, MotionCellAt(2)) << (curve ? "curve" : "straight");
        EXPECT_EQ(game->m_nState, CMotionElement::kIdle);
    }
}

TEST_F(MotionElementTest, TheChainStepsEveryElementOnItOneCellOn) {
    // Chain 1 -> 4 -> 2: after X's move to cell 2, X (on 2) wraps to cell 1 and Y (on 4) goes to 2.
    ASSERT_TRUE(MakeNet([](TWordsDesc& d) { d.points = {{1, 0}, {4, 0}, {2, 0}}; }));
    ClickCell(1);
    harness->frames(kMotionMoveFrames);
    EXPECT_EQ(game->m_nState, CMotionElement::kIdle);
    EXPECT_EQ(Sprite(kMotionY).position, MotionCellAt(2));
    EXPECT_EQ(Sprite(kMotionY).first_state, 2);
    EXPECT_EQ(Sprite(kMotionX).position, MotionCellAt(1));
    EXPECT_EQ(Sprite(kMotionX).first_state, 1);
}

TEST_F(MotionElementTest, TheDemonstrationPlaysItsMovesAndAStalledOneEndsSolved) {
    ASSERT_TRUE(MakeNet([](TWordsDesc& d) {
        d.show_skip = true;
        d.ints = {5, 5};
    }));
    EXPECT_GE(harness->skip(), 0);
    EXPECT_GE(CountSound(*harness, "me_go"), 2) << "both moves played";

    for (const std::vector<int>& ints : {std::vector<int>{42}, std::vector<int>{778}, std::vector<int>{}}) {
        ASSERT_TRUE(MakeNet([&](TWordsDesc& d) {
            d.show_skip = true;
            d.ints = ints;
        }));
        EXPECT_GE(harness->skip(), 0) << "the skip ends";
        EXPECT_TRUE(Completed());
    }
}

TEST_F(MotionElementTest, TheStateTextOfPositionsRestoresCellsAndTheResetPutsElementsBack) {
    ASSERT_TRUE(MakeNet());
    ClickCell(1);
    const std::string saved = State();
    EXPECT_EQ(Sprite(kMotionX).position, MotionCellAt(2)) << "the save ends the running move";
    EXPECT_NE(saved.find(PointXml("60", "0")), std::string::npos);
    ExpectRestoredStateSavesAlike();
    EXPECT_EQ(Sprite(kMotionX).first_state, 2) << "taken from the cell under it";
    EXPECT_FALSE(game->LoadState("not xml"));
    harness->frames(5);
    harness->reset();
    harness->frame();
    EXPECT_EQ(Sprite(kMotionX).position, MotionCellAt(1));
    EXPECT_EQ(Sprite(kMotionX).first_state, 1);
}

// The idle step's solution test does not end the step: a click in the same update still sends the
// element on (here on a board restored solved, the element on its cell 3).
TEST_F(MotionElementTest, AClickInTheUpdateThatFindsTheBoardSolvedStillMovesTheElement) {
    ASSERT_TRUE(MakeNet());
    Sprite(kMotionX).position = MotionCellAt(3);
    const std::string solved = game->SaveState().value_or("");
    ASSERT_TRUE(game->LoadState(solved.c_str()));
    ASSERT_EQ(Sprite(kMotionX).first_state, 3);
    const engVector on = set_k_fixture::OnScreen(MotionCellAt(3));
    harness->input().MoveTo(on.x, on.y);
    harness->input().Hold(1, true);
    harness->frame();
    EXPECT_EQ(game->m_nState, CMotionElement::kMoving);
    EXPECT_EQ(Sprite(kMotionX).first_state, 2) << "to its free neighbour";
}

TEST_F(MotionElementTest, PlacedElementsLightTheirLampCellAndIndicator) {
    ASSERT_TRUE(MakeNet());
    class Sprite* one = Sprite(kMotionIndicator).m_vImages[TSpriteStates::kStatesList].at(5);
    class Sprite* lampOn = Sprite(kMotionLamp).m_vImages[TSpriteStates::kStatesList].at(4);
    harness->frame();
    EXPECT_FALSE(SpriteQuadExtents(*harness, one).empty()) << "two counted placed: entry 2 + 3";
    EXPECT_TRUE(SpriteQuadExtents(*harness, lampOn).empty());
    EXPECT_NE(Sprite(3).m_nImage, CMotionElement::kImagePlaced) << "a 778 element lights no cell";
    ClickCell(1);
    harness->frames(kMotionMoveFrames);
    ClickCell(2);
    harness->frame();  // the pointer has left X, which the highlighting passes over while it hovers
    // On its way to cell 3, X already names it: its lamp and its cell light.
    EXPECT_EQ(Sprite(kMotionLamp).m_nImage, CMotionElement::kImagePlaced) << "X placed lights its lamp";
    EXPECT_EQ(Sprite(0).m_nImage, CMotionElement::kImagePlaced) << "cell 3";
    EXPECT_FALSE(SpriteQuadExtents(*harness, lampOn).empty());
}

TEST_F(MotionElementTest, ALabelIsMadeForALabelledElementFromItsKeys) {
    ASSERT_TRUE(MakeNet([](TWordsDesc& d) {
        d.gun_anim = "fnt_me";
        d.iterations_matrix = "me_style";
        TSpriteStates& x = d.Sprites_Desc_States[kMotionX];
        x.drop_spt = "me_label_token";
        x.icon_position = {0, 40};
        x.particle_fx_delta = {40.7f, 16.2f};
        x.min_height = 90;
    }));
    ASSERT_EQ(game->m_vLabels.size(), 1u) << "only the element with a \"drop_spt\"";
    CTextBox& label = *game->m_vLabels[0].first;
    EXPECT_EQ(game->m_vLabels[0].second, &Sprite(kMotionX));
    EXPECT_EQ(label.GetText(), L"me_label_token") << "an unknown token reads as itself";
    EXPECT_EQ(label.bounds.right, 40);
    EXPECT_EQ(label.bounds.bottom, 16);
    EXPECT_EQ(label.position, (engVector{set_k_fixture::kOriginX, set_k_fixture::kOriginY + 40}));
    EXPECT_NEAR(label.rotation, 1.5707964f, 1e-5f);
    EXPECT_EQ(label.scale, (engVector{1, 1})) << "\"max_height\" 0 reads as 1";
}

}  // namespace
