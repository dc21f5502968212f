// The flower painting (46) on the harness: a group painted round its circle from any petal, a wrong
// petal clearing the run and its wrong look ending after 500 ms, a press over no petal, the second
// group winning, painting only with a painted brush, the petal's hint without one, nothing painted
// over a running parallel game's exit area, a petal short of its pictures stopping the painting, the
// petals drawn without the field origin and a save in mid-run restoring the run in order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/LocationRecords.h"
#include "flow/HintButton.h"
#include "gui/Button.h"
#include "gui/GuiManager.h"
#include "gui/XDialog.h"
#include "gui/XPalette.h"
#include "minigames/set_l/Flower.h"
#include "tests/minigames/set_l/SetLTestSupport.h"

namespace {
constexpr int kFlowerType = 46;
// Group 0's petals in list order stand at x 350, 430, 510, 590 (y 300) with "sequence" 2, 0, 3, 1.
engVector PetalAt(int i) { return {350.0f + 80.0f * static_cast<float>(i % 4), i < 4 ? 300.0f : 400.0f}; }
}  // namespace

class FlowerTest : public SetLGameTest<CFlower> {
protected:
    // The game with the palette holding a brush (the 40 x 40 picture of the drawn sprite) dipped in
    // a paint, or with `hand` otherwise; with `hints` the game screen's text dialog for the hints.
    CFlower* MakeFlower(int hand = CXPalette::Painted, bool hints = false, int frames = kGateFrames,
                        const TWordsDesc& description = set_l_fixture::FlowerDescription()) {
        MiniGameFixture fixture = set_l_fixture::Fixture(description);
        fixture.screenControls = set_l_fixture::kPaletteControl;
        if (hints)
            fixture.screenControls += "<ctrl><type>Dialog</type><name>BBTDialog</name><pos x=\"0\" y=\"0\"/>"
                                      "<size x=\"200\" y=\"100\"/><visible>0</visible><blackout>0</blackout></ctrl>";
        if (!MakeFrom(kFlowerType, fixture, frames)) return nullptr;
        palette = game->FindPalette();
        if (!palette) return nullptr;
        brush.big_sprite_mask = "setl_test_brush";
        palette->sprites[brush.big_sprite_mask] = Image(Piece(6), TSpriteStates::kStatesList);
        palette->handState = hand;
        palette->brush = &brush;
        palette->paint = hand == CXPalette::Painted ? &paint : nullptr;
        palette->pickOffset = {0, 0};
        return game;
    }
    void TearDown() override {
        if (harness->game() && palette) palette->brush = palette->paint = nullptr;
    }
    // A press of the brush at a screen point (the petals' own places).
    void Paint(const engVector& at) {
        for (const bool down : {true, false}) {
            harness->input().MoveTo(at.x, at.y);
            harness->input().Hold(1, down);
            harness->frame();
        }
    }
    void PaintPetals(const std::vector<int>& petals) {
        for (int i : petals) Paint(PetalAt(i));
    }
    int Look(int i) { return Piece(i).m_nImage; }

    CXPalette* palette = nullptr;
    TPaletteElementXML brush, paint;
};

TEST_F(FlowerTest, AGroupIsPaintedRoundItsCircleFromAnyPetalAndAWrongOneClearsTheRun) {
    struct Run {
        std::vector<int> petals;  // list places of group 0
        bool done;
    };
    // By "sequence" the circle is 430, 590, 350, 510 (places 1, 3, 0, 2).
    for (const Run& run : {Run{{0, 2, 1, 3}, true}, Run{{3, 0, 2, 1}, true}, Run{{0, 1}, false}}) {
        ASSERT_TRUE(MakeFlower());
        PaintPetals(run.petals);
        EXPECT_EQ(game->m_nGroup, run.done ? 1 : 0);
        if (run.done) {
            for (int i = 0; i < 4; ++i) EXPECT_EQ(Look(i), CFlower::kLookFinished) << "petal " << i;
            EXPECT_EQ(Look(4), CFlower::kLookNormal) << "group 1 waits";
            continue;
        }
        EXPECT_TRUE(game->m_vTouched.empty()) << "a wrong petal clears the run";
        EXPECT_EQ(Look(1), CFlower::kLookWrong);
        EXPECT_EQ(Look(0), CFlower::kLookNormal);
        EXPECT_NE(game->m_dwWrongTime, 0u);
        harness->input().MoveTo(470, 250);  // the brush off the petals
        harness->frames(24);
        EXPECT_EQ(Look(1), CFlower::kLookWrong) << "within 500 ms";
        harness->frames(12);
        EXPECT_EQ(Look(1), CFlower::kLookNormal);
        EXPECT_EQ(game->m_dwWrongTime, 0u);
    }
}

TEST_F(FlowerTest, APetalIsPaintedATenthOfASecondAfterTheWindowOpensAndADialogLeavesTheHintButtonAlone) {
    ASSERT_TRUE(MakeFlower(CXPalette::Painted, false, 6));
    Paint(PetalAt(0));
    EXPECT_EQ(Look(0), CFlower::kLookTouched) << "no input gate";

    auto* button = dynamic_cast<CButton*>(GetHintButton());
    ASSERT_NE(button, nullptr);
    button->SetButtonState(2);
    game->Update(MiniGameHarness::kFrame);
    EXPECT_EQ(button->GetButtonState(), 4) << "the update sets it while unsolved";
    harness->showModal();
    button->SetButtonState(2);
    game->Update(MiniGameHarness::kFrame);
    EXPECT_EQ(button->GetButtonState(), 2) << "under a dialog the update returns at once";
}

TEST_F(FlowerTest, ThePressOverNoPetalChangesNothingAndTheSecondGroupWins) {
    ASSERT_TRUE(MakeFlower());
    PaintPetals({0, 2});
    Paint({470, 250});  // between and above the petals
    Paint(PetalAt(4));  // a petal of group 1 while group 0 is painted
    ASSERT_EQ(game->m_vTouched.size(), 2u);
    EXPECT_NE(Look(4), CFlower::kLookTouched) << "group 1 takes no touch yet";
    // The brush over a petal shows it under the brush; a touched one keeps its look.
    harness->input().MoveTo(PetalAt(1).x, PetalAt(1).y);
    harness->frame();
    EXPECT_EQ(Look(1), CFlower::kLookUnderBrush);
    harness->input().MoveTo(PetalAt(0).x, PetalAt(0).y);
    harness->frame();
    EXPECT_EQ(Look(0), CFlower::kLookTouched);
    EXPECT_EQ(Look(1), CFlower::kLookNormal) << "back once the brush left";
    PaintPetals({1, 3});
    ASSERT_EQ(game->m_nGroup, 1);
    EXPECT_FALSE(game->completeFlag);
    PaintPetals({5});
    Paint(PetalAt(4));
    EXPECT_TRUE(SolvedWithin(2));
    EXPECT_GE(FramesUntilClosed(*harness), 0);
}

TEST_F(FlowerTest, OnlyABrushWithPaintPaintsAndWithoutOneAClickAsksForThePetalsHint) {
    for (const int hand : {CXPalette::Brush, CXPalette::Empty, CXPalette::PutDown}) {
        ASSERT_TRUE(MakeFlower(hand, true));
        PaintPetals({0});
        EXPECT_TRUE(game->m_vTouched.empty()) << "hand " << hand;
        auto* hint = dynamic_cast<CXDialog*>(GuiManagerIfAlive()->GetDialog(2, "BBTDialog"));
        ASSERT_NE(hint, nullptr);
        // The petal's hit test for its hint takes the field origin.
        harness->input().MoveTo(set_l_fixture::OnScreen(PetalAt(0)).x, set_l_fixture::OnScreen(PetalAt(0)).y);
        harness->frame();
        EXPECT_FALSE(hint->IsVisible());
        Click(PetalAt(0));
        EXPECT_EQ(hint->IsVisible(), hand != CXPalette::Brush) << "hand " << hand << ": the petal's \"dialog\"";
    }
}

// A petal short of its six pictures stops the painting step where the walk over the list meets it:
// the petals of the group before it still take their normal look, nothing is painted, and the
// hint button is left alone.
TEST_F(FlowerTest, APetalShortOfItsPicturesStopsThePaintingWhereTheWalkMeetsIt) {
    TWordsDesc description = set_l_fixture::FlowerDescription();
    description.Sprites_Desc_States[4].States.pop_back();  // group 1's first petal: five pictures
    ASSERT_TRUE(MakeFlower(CXPalette::Painted, false, kGateFrames, description));
    harness->input().MoveTo(470, 250);
    harness->frame();
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Look(i), CFlower::kLookNormal) << "petal " << i << " comes before it";
    Paint(PetalAt(1));
    EXPECT_NE(Look(1), CFlower::kLookTouched) << "nothing is painted";
    EXPECT_TRUE(game->m_vTouched.empty());
    auto* button = dynamic_cast<CButton*>(GetHintButton());
    ASSERT_NE(button, nullptr);
    button->SetButtonState(2);
    game->Update(MiniGameHarness::kFrame);
    EXPECT_EQ(button->GetButtonState(), 2) << "the step ends before the hint button";
}

TEST_F(FlowerTest, ThePetalsAreDrawnWithoutTheFieldOrigin) {
    ASSERT_TRUE(MakeFlower());
    PaintPetals({0});
    harness->frame();
    Sprite* touched = Image(Piece(0), TSpriteStates::kStatesList);
    bool atOwnPlace = false, shifted = false;
    for (const engVector& at : DrawnAt(touched)) {
        atOwnPlace = atOwnPlace || at == PetalAt(0);
        shifted = shifted || at == set_l_fixture::OnScreen(PetalAt(0));
    }
    EXPECT_TRUE(atOwnPlace);
    EXPECT_FALSE(shifted);
    EXPECT_EQ(touched, Piece(0).m_vImages[TSpriteStates::kStatesList].at(3)) << "its touched picture";
}

TEST_F(FlowerTest, ASaveInMidRunRestoresTheRunInOrder) {
    ASSERT_TRUE(MakeFlower());
    PaintPetals({3, 0});  // sequence 1 then 2
    ASSERT_EQ(game->m_vTouched.size(), 2u);
    const std::string saved = *game->SaveState();
    EXPECT_EQ(saved.rfind("<?xml version=\"1.0\"?>\n<Serialize size=\"6\">\n", 0), 0u) << saved;
    EXPECT_NE(saved.find("\t<level_sprite>\n\t\t<activflower>0</activflower>\n\t\t<angle>0</angle>\n"
                         "\t\t<coord x=\"350\" y=\"300\">\n\t\t\t<x>350</x>\n\t\t\t<y>300</y>\n\t\t</coord>\n"
                         "\t\t<coormove>3</coormove>\n\t\t<spt_name>spt_setl_finished</spt_name>\n"
                         "\t\t<spt_number>3</spt_number>\n\t</level_sprite>\n"),
              std::string::npos)
        << saved;
    const MiniGameTexts texts = harness->save();
    ASSERT_NE(harness->restore(texts), nullptr);
    game = dynamic_cast<CFlower*>(harness->game());
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(game->m_vTouched.size(), 2u);
    EXPECT_EQ(game->m_vTouched[0], &Piece(3));
    EXPECT_EQ(game->m_vTouched[1], &Piece(0));
    EXPECT_EQ(harness->save(), texts);
    EXPECT_FALSE(game->LoadState("garbage"));
    // The run goes on where it stopped: places 2 and 1 close the circle.
    ASSERT_TRUE(MakeFlower());
    ASSERT_TRUE(game->LoadState(saved.c_str()));
    palette->brush = &brush;
    palette->paint = &paint;
    palette->handState = CXPalette::Painted;
    PaintPetals({2, 1});
    EXPECT_EQ(game->m_nGroup, 1);
    harness->reset();
    harness->frame();
    EXPECT_EQ(game->m_nGroup, 0);
    EXPECT_EQ(Look(0), CFlower::kLookNormal);
}

TEST_F(FlowerTest, OverTheExitAreaOfARunningParallelGameThePaletteIsNotUsedAndNothingIsPainted) {
    ASSERT_TRUE(MakeFlower());
    // The flower runs as the location's parallel game: its own exit area over petal 0 (a click there
    // leaves the game, so the brush is only moved).
    TGame* running = game->GetDescription();
    ASSERT_NE(running, nullptr);
    running->mask_exit = "spt_setl_other";  // 40 x 40 from (330, 280)
    running->mask_exit_pos = {330, 280};
    auto moveTo = [&](const engVector& at) {
        harness->input().MoveTo(at.x, at.y);
        harness->frame();
    };
    moveTo(PetalAt(1));
    EXPECT_TRUE(palette->useAllowed);
    EXPECT_EQ(Look(1), CFlower::kLookUnderBrush);
    moveTo(PetalAt(0));
    EXPECT_FALSE(palette->useAllowed);
    EXPECT_EQ(Look(0), CFlower::kLookNormal) << "no painting step over the exit area";
    EXPECT_EQ(Look(1), CFlower::kLookUnderBrush) << "nor the looks' return";
    // A brush put down keeps the flag as it was.
    palette->handState = CXPalette::PutDown;
    moveTo(PetalAt(1));
    EXPECT_FALSE(palette->useAllowed);
    running->mask_exit.clear();
}
