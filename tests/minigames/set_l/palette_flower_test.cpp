// The palette colouring (44) on the harness: a part of another colour than the palette's choice
// takes no click, a part clicked out of order stays coloured and restarts its stage without it, the
// stages in turn to the last, and the saved coloured parts restored.
#include <gtest/gtest.h>

#include <string>

#include "gui/GuiManager.h"
#include "gui/XPalette.h"
#include "minigames/set_l/PaletteFlower.h"
#include "tests/minigames/harness/StateTexts.h"
#include "tests/minigames/set_l/SetLTestSupport.h"

namespace {
// A test's part number is the index into kPartAt and into the game's sprite list alike, so the two
// orders must stay the same.
constexpr int kPaletteFlowerType = 44;
const engVector kPartAt[] = {{100, 40}, {200, 40}, {300, 40}};
const engVector kPaletteAway{500, 300};
}  // namespace

// The palette reads brush and paint through pointers into this fixture. A test therefore changes
// the chosen colour by writing to brush.type or paint.type, with no call to the palette.
class PaletteFlowerTest : public SetLGameTest<CPaletteFlower> {
protected:
    // Every part of colour (brush 1, paint 2) but part 1 of (1, 3); the palette holds (1, 2).
    CPaletteFlower* MakeColoured(bool choose = true) {
        TWordsDesc description = set_l_fixture::PaletteDescription();
        for (TSpriteStates& part : description.Sprites_Desc_States) {
            // The part's needed colour is the pair sequence and brush, here 1 and 2, to be met by
            // the palette's brush.type 1 and paint.type 2.
            part.sequence = 1;
            part.brush = 2;
        }
        MiniGameFixture fixture = set_l_fixture::Fixture(description);
        fixture.screenControls = set_l_fixture::kPaletteControl;
        if (!MakeFrom(kPaletteFlowerType, fixture)) return nullptr;
        // The cast gives null when no dialog of that name and type is found, so palette is tested
        // before each use below.
        palette = dynamic_cast<CXPalette*>(GuiManagerIfAlive()->GetDialog(2, CPaletteFlower::kPaletteName));
        brush.type = 1;
        paint.type = 2;
        // With choose false the types are still filled in, and a test can make the choice later by
        // setting the two pointers.
        if (palette && choose) {
            palette->brush = &brush;
            palette->paint = &paint;
        }
        return game;
    }
    // Moving off the parts first gives every call the same start, wherever the last one left the
    // pointer; the first click brings the pointer onto the part and the second one colours it.
    void Colour(int part) {
        Press(kPaletteAway, false);
        Click(kPartAt[part]);
        Click(kPartAt[part]);
    }
    std::vector<int> Looks() {
        std::vector<int> looks;
        for (const TSpriteStates& part : game->words.Sprites_Desc_States) looks.push_back(part.m_nLook);
        return looks;
    }
    void TearDown() override {
        // The palette must not keep the addresses of brush and paint, which end with the fixture.
        if (palette) palette->brush = palette->paint = nullptr;
    }
    CXPalette* palette = nullptr;
    TPaletteElementXML brush, paint;
};

TEST_F(PaletteFlowerTest, OnlyThePalettesColourTakesAClick) {
    ASSERT_TRUE(MakeColoured(false));
    ASSERT_NE(palette, nullptr);
    Colour(0);
    EXPECT_TRUE(game->m_vInput.empty()) << "nothing chosen: (-1, -1) is not (1, 2)";
    EXPECT_EQ(Count("setl_colour"), 0);
    palette->brush = &brush;
    palette->paint = &paint;
    // The palette already points at paint, so this alone turns its choice into (1, 3), one number
    // away from the needed (1, 2).
    paint.type = 3;
    Colour(0);
    EXPECT_TRUE(game->m_vInput.empty()) << "(1, 3)";
    EXPECT_EQ(Piece(0).m_nLook, CTemplateMiniGame::kLookNormal);
    paint.type = 2;
    Colour(0);
    // Part 0 is the first of the stage's order 0, 1, so it stays in the input while part 1 is
    // awaited.
    EXPECT_EQ(game->m_vInput, std::vector<int>{0});
    EXPECT_EQ(Piece(0).m_nLook, CTemplateMiniGame::kLookFinished) << "coloured";
    EXPECT_EQ(Count("setl_colour"), 1);
}

TEST_F(PaletteFlowerTest, APartOutOfOrderStaysColouredAndItsStageStartsAgainWithoutIt) {
    ASSERT_TRUE(MakeColoured());
    // Parts 0 and 1 form stage 0 and look normal; part 2 belongs to stage 1 and shows the pressed
    // look, 2, until its stage comes.
    EXPECT_EQ(Looks(), (std::vector<int>{0, 0, 2}));
    EXPECT_EQ(game->m_vSequence, (std::vector<int>{0, 1}));
    EXPECT_EQ(Piece(2).m_nLook, CTemplateMiniGame::kLookPressed) << "a later stage's part";
    harness->frames(30);
    EXPECT_EQ(Piece(2).m_nLook, CTemplateMiniGame::kLookPressed) << "it keeps that look";
    EXPECT_TRUE(game->m_vInput.empty()) << "and is never taken for a press";
    // The order is 0, 1, so part 1 is wrong as the first press: it leaves the order and the input
    // is emptied, yet its colour stays.
    Colour(1);
    EXPECT_EQ(Piece(1).m_nLook, CTemplateMiniGame::kLookFinished) << "the second part first stays coloured";
    EXPECT_EQ(Piece(0).m_nLook, CTemplateMiniGame::kLookNormal);
    EXPECT_EQ(game->m_vSequence, std::vector<int>{0}) << "the stage without it";
    EXPECT_TRUE(game->m_vInput.empty());
    // The order has shrunk to part 0 alone, so this one part ends the stage.
    Colour(0);
    EXPECT_EQ(game->m_nStage, 1) << "stage 0 done";
    EXPECT_EQ(game->m_vSequence, std::vector<int>{2});
    EXPECT_EQ(Piece(0).m_nLook, CTemplateMiniGame::kLookFinished);
    EXPECT_EQ(Piece(1).m_nLook, CTemplateMiniGame::kLookFinished);
    EXPECT_EQ(Piece(2).m_nLook, CTemplateMiniGame::kLookNormal);
    EXPECT_FALSE(game->completeFlag) << "a stage with parts is left";
    Press(kPaletteAway, false);
    Click(kPartAt[2]);
    Press(kPartAt[2], true);
    Press(kPartAt[2], false);
    EXPECT_TRUE(game->completeFlag) << "the stage after the last has no parts";
    EXPECT_EQ(game->m_nStage, 2);
    EXPECT_GE(FramesUntilClosed(*harness), 0);
}

TEST_F(PaletteFlowerTest, TheSavedStateKeepsTheColouredPartsOfTheStage) {
    ASSERT_TRUE(MakeColoured());
    Colour(0);
    // Saved in the middle of stage 0: the text holds the stage as "current" and the coloured part
    // 0 under "disabled".
    const MiniGameTexts saved = harness->save();
    EXPECT_EQ(RawStateText(saved.texts[0]),
              "<Serialize><current>0</current><disabled><int_array size=\"1\"><param>0</param></int_array></disabled></Serialize>")
        << saved.texts[0];
    harness->reset();
    EXPECT_EQ(Piece(0).m_nLook, CTemplateMiniGame::kLookFinished) << "the button game's reset keeps the colours";
    EXPECT_EQ(game->m_nStage, 0);
    EXPECT_TRUE(game->m_vInput.empty());
    // Loading rebuilds the stage's order from the start, with part 0 in it although that part is
    // already coloured.
    ASSERT_TRUE(game->LoadState(RawStateText(saved.texts[0]).c_str()));
    EXPECT_EQ(Piece(0).m_nLook, CTemplateMiniGame::kLookFinished) << "restored coloured";
    EXPECT_EQ(game->m_vSequence, (std::vector<int>{0, 1})) << "the stage's full order";
    // The order expects part 0 first, so part 1 counts as out of order. Part 0 loses its restored
    // colour and has to be coloured again.
    Colour(1);
    EXPECT_EQ(game->m_vSequence, std::vector<int>{0}) << "part 1 was not next: the stage again without it";
    EXPECT_EQ(Piece(0).m_nLook, CTemplateMiniGame::kLookNormal);
    Colour(0);
    EXPECT_EQ(game->m_nStage, 1);
    // A later stage with a part out of the list passed over.
    EXPECT_TRUE(game->LoadState("<Serialize><disabled><int_array size=\"2\"><param>2</param><param>9</param></int_array>"
                                "</disabled><current>1</current></Serialize>"));
    EXPECT_EQ(game->m_nStage, 1);
    EXPECT_EQ(Piece(2).m_nLook, CTemplateMiniGame::kLookFinished);
    // Part 0 is not in the saved list; it is shown coloured because its stage 0 lies before the
    // current stage 1.
    EXPECT_EQ(Piece(0).m_nLook, CTemplateMiniGame::kLookFinished) << "an earlier stage's part";
    EXPECT_FALSE(game->LoadState("garbage"));
}
