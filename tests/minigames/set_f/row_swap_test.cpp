// The row swap (255) on the harness: a click on the middle piece swaps its neighbours home and
// solves, one on an end piece swaps it with its one neighbour; the move-to-end rule on the last piece
// passes the glide unchanged; the glide at a known time and without a step; clicks outside the row
// or on a short row move nothing; the home look drawn after the win; the skip's glide home; the
// empty state text; the reset; the input gate.
#include <string>
#include <vector>

#include "minigames/set_f/SwapSprites4.h"
#include "tests/minigames/set_f/SetFTestSupport.h"

namespace {

constexpr int kRowSwapType = 255;
using RowSwapTest = SetFTest<CSwapSprites_4>;

// The pieces 1, 2, 3 are sprites 1, 2, 3 of the list; the indicator is sprite 4.
TEST_F(RowSwapTest, TheMiddlePieceSwapsItsNeighboursHomeAndSolvesWithTheHomeLookDrawn) {
    ASSERT_TRUE(Make(kRowSwapType, set_f_fixture::RowSwapDescription()));
    harness->frame();
    EXPECT_TRUE(DrawnAt(Sprite(1), 1, {0, 0})) << "piece 1 away from home: image 1";
    EXPECT_FALSE(DrawnAt(Sprite(1), 4, {0, 0}));
    EXPECT_EQ(Sprite(4).m_nImage, 1) << "piece 1's indicator while it is away";
    EXPECT_EQ(Sprite(2).m_nImage, 4) << "the middle piece stands home from the start";
    Press({40, 0});
    EXPECT_EQ(game->m_nPhase, CSwapSprites_4::kPhaseGliding);
    EXPECT_EQ(CountSound(*harness, "f_press"), 1);
    EXPECT_EQ(game->m_vRow[0], &Sprite(3));
    EXPECT_EQ(game->m_vRow[2], &Sprite(1));
    // "step" 2: 666 units a second; the 80 units take about 7 frames.
    const float startX = Sprite(1).position.x;
    harness->frames(2);
    EXPECT_GT(Sprite(1).position.x, startX + 10.0f);
    EXPECT_LT(Sprite(1).position.x, 80.0f) << "still gliding after three frames";
    EXPECT_FALSE(Completed());
    harness->frames(8);
    EXPECT_TRUE(Completed());
    if (!Closed()) {
        EXPECT_EQ(Places(1, 3), (std::vector<engVector>{{80, 0}, {40, 0}, {0, 0}}));
        EXPECT_EQ(Sprite(4).m_nImage, CSwapSprites_4::kIndicatorHome);
        harness->frame();
        if (!Closed()) {
            EXPECT_TRUE(DrawnAt(Sprite(1), 4, {80, 0})) << "piece 1 home: image 4";
            EXPECT_TRUE(DrawnAt(Sprite(3), 4, {0, 0}));
        }
    }
    EXPECT_GE(FramesUntilClosed(*harness), 0);
}

TEST_F(RowSwapTest, AnEndPieceSwapsWithItsOneNeighbourAndDoesNotSolve) {
    ASSERT_TRUE(Make(kRowSwapType, set_f_fixture::RowSwapDescription()));
    Click({0, 0});
    harness->frames(15);
    EXPECT_EQ(Places(1, 3), (std::vector<engVector>{{40, 0}, {0, 0}, {80, 0}}));
    EXPECT_EQ(game->m_nPhase, CSwapSprites_4::kPhasePlay);
    EXPECT_FALSE(Completed());
    Click({80, 0});  // the last piece swaps with piece 1, now beside it
    harness->frames(15);
    EXPECT_EQ(Places(1, 3), (std::vector<engVector>{{80, 0}, {0, 0}, {40, 0}}));
    EXPECT_FALSE(Completed());
}

TEST_F(RowSwapTest, MoveToEndOnTheLastPiecePassesTheGlideUnchanged) {
    TWordsDesc description = set_f_fixture::RowSwapDescription();
    description.type_no_demo = true;
    ASSERT_TRUE(Make(kRowSwapType, description));
    Press({80, 0});
    EXPECT_EQ(game->m_nPhase, CSwapSprites_4::kPhaseGliding) << "the last piece still starts a glide";
    harness->frame();
    EXPECT_EQ(game->m_nPhase, CSwapSprites_4::kPhasePlay) << "nothing had to move";
    EXPECT_EQ(Places(1, 3), (std::vector<engVector>{{0, 0}, {40, 0}, {80, 0}}));
    // The first piece goes to the end and the two behind it move up.
    Click({0, 0});
    harness->frames(15);
    EXPECT_EQ(Places(1, 3), (std::vector<engVector>{{80, 0}, {0, 0}, {40, 0}}));
    EXPECT_FALSE(Completed());
}

TEST_F(RowSwapTest, ClicksOutsideTheRowOrOnAShortRowMoveNothingAndNoStepGlidesAtOnce) {
    TWordsDesc description = set_f_fixture::RowSwapDescription();
    description.Sprites_Desc_States[0].vector_int = {1, 2};  // piece 3 stands outside the row
    ASSERT_TRUE(Make(kRowSwapType, description));
    Click({80, 0});
    harness->frames(5);
    EXPECT_EQ(Places(1, 3), (std::vector<engVector>{{0, 0}, {40, 0}, {80, 0}}));
    EXPECT_EQ(game->m_nPhase, CSwapSprites_4::kPhasePlay);

    for (const std::vector<int>& row : {std::vector<int>{1}, std::vector<int>{}, std::vector<int>{7, 1}}) {
        description.Sprites_Desc_States[0].vector_int = row;
        ASSERT_TRUE(Make(kRowSwapType, description));
        EXPECT_LE(game->m_vRow.size(), 1u);
        Click({0, 0});
        harness->frames(3);
        EXPECT_EQ(Sprite(1).position, (engVector{0, 0})) << row.size();
        EXPECT_EQ(game->m_nPhase, CSwapSprites_4::kPhasePlay);
    }

    for (float step : {0.0f, -3.0f}) {
        description = set_f_fixture::RowSwapDescription();
        description.step = step;
        ASSERT_TRUE(Make(kRowSwapType, description));
        Click({0, 0});
        EXPECT_EQ(Sprite(1).position, (engVector{40, 0})) << "no speed: the glide ends at once, step " << step;
        harness->frame();
        EXPECT_EQ(game->m_nPhase, CSwapSprites_4::kPhasePlay);
    }
}

TEST_F(RowSwapTest, BlinkLightsWhatAClickWouldMoveAndAPieceThatAcceptsIgnoresThePointer) {
    TWordsDesc description = set_f_fixture::RowSwapDescription();
    description.blink_mg_objects_particle = true;
    ASSERT_TRUE(Make(kRowSwapType, description));
    const engVector first = set_f_fixture::OnScreen({0, 0});
    harness->move(first.x, first.y);
    harness->frame();
    EXPECT_EQ(Sprite(1).m_nImage, CSwapSprites_4::kImageHover);
    EXPECT_EQ(Sprite(2).m_nImage, CSwapSprites_4::kImageHover) << "the neighbour an end click moves";
    EXPECT_EQ(Sprite(3).m_nImage, CSwapSprites_4::kImageNormal);

    description.Sprites_Desc_States[1].accept_good_state = true;
    ASSERT_TRUE(Make(kRowSwapType, description));
    harness->move(first.x, first.y);
    harness->frame();
    EXPECT_EQ(Sprite(1).m_nImage, CSwapSprites_4::kImageNormal) << "a piece with accept_good_state does not light";
    EXPECT_EQ(Sprite(2).m_nImage, 4);
}

TEST_F(RowSwapTest, SkipGlidesEveryPieceHomeThenSolvesAndWithoutShowSkipClosesAtOnce) {
    ASSERT_TRUE(Make(kRowSwapType, set_f_fixture::RowSwapDescription()));
    EXPECT_FALSE(game->Skip());
    EXPECT_EQ(game->m_nPhase, CSwapSprites_4::kPhaseShowSolution);
    harness->frames(3);
    EXPECT_GT(Sprite(1).position.x, 0.0f);
    EXPECT_LT(Sprite(1).position.x, 80.0f);
    harness->frames(10);
    EXPECT_TRUE(Completed());

    // Without a step the pieces land home at once and the self-play ends.
    TWordsDesc description = set_f_fixture::RowSwapDescription();
    description.step = 0;
    ASSERT_TRUE(Make(kRowSwapType, description));
    EXPECT_FALSE(game->Skip());
    harness->frame();
    EXPECT_EQ(Places(1, 3), (std::vector<engVector>{{80, 0}, {40, 0}, {0, 0}}));
    harness->frame();
    EXPECT_TRUE(Completed());

    description = set_f_fixture::RowSwapDescription();
    description.show_skip = false;
    ASSERT_TRUE(Make(kRowSwapType, description));
    EXPECT_TRUE(game->Skip());
    EXPECT_EQ(game->m_nPhase, CSwapSprites_4::kPhasePlay);
    ASSERT_TRUE(Make(kRowSwapType, set_f_fixture::RowSwapDescription()));
    EXPECT_GE(harness->skip(), 0);
}

TEST_F(RowSwapTest, SavesTheEmptyListRefusesEveryRestoreAndResetsToTheStart) {
    ASSERT_TRUE(Make(kRowSwapType, set_f_fixture::RowSwapDescription()));
    Click({0, 0});
    harness->frames(15);
    EXPECT_EQ(SavedRaw(), kSetFNoStateText);
    const MiniGameTexts saved = harness->save();
    ASSERT_NE(harness->restore(saved), nullptr);
    game = dynamic_cast<CSwapSprites_4*>(harness->game());
    ASSERT_NE(game, nullptr);
    harness->frame();
    EXPECT_EQ(harness->save(), saved);
    EXPECT_EQ(Places(1, 3), (std::vector<engVector>{{0, 0}, {40, 0}, {80, 0}})) << "starts again";
    EXPECT_FALSE(game->LoadState(kSetFEmptyVectors));
    Click({0, 0});
    harness->frames(15);
    game->Reset();
    EXPECT_EQ(Places(1, 3), (std::vector<engVector>{{0, 0}, {40, 0}, {80, 0}}));
    EXPECT_EQ(game->m_vRow[0], &Sprite(1));
    EXPECT_EQ(Sprite(1).m_nImage, 1);
    EXPECT_EQ(Sprite(2).m_nImage, 4);
}


TEST_F(RowSwapTest, AResetLeavesThePointedSpriteRememberedSoItsLookGoesBackWhenThePointerLeaves) {
    TWordsDesc description = set_f_fixture::RowSwapDescription();
    TSpriteStates lamp = description.Sprites_Desc_States[1];  // another sprite that lights: a copy of piece 1
    lamp.id = 20;
    lamp.mutex = 7;
    lamp.position = lamp.need_position = {0, 120};
    description.Sprites_Desc_States.push_back(lamp);
    ASSERT_TRUE(Make(kRowSwapType, description));
    EXPECT_EQ(LookAfterResetAndLeave(5, {0, 120}), CSwapSprites_4::kImageNormal);
}

TEST_F(RowSwapTest, InputWaits700MillisecondsFromTheSetUp) {
    ASSERT_TRUE(Make(kRowSwapType, set_f_fixture::RowSwapDescription()));
    const engVector at = set_f_fixture::OnScreen({40, 0});
    harness->input().MoveTo(at.x, at.y);
    struct Case {
        uint32_t since;
        bool takes;
    };
    // Updated here, without the clock moving: the game's time since its set-up is exact.
    for (const Case& c : {Case{0, false}, Case{699, false}, Case{700, true}}) {
        game->Reset();
        game->gateStart = harness->milliseconds() - c.since;
        harness->input().Hold(1, true);
        game->Update(MiniGameHarness::kFrame);
        harness->input().Hold(1, false);
        harness->input().NextFrame();
        EXPECT_EQ(game->m_nPhase == CSwapSprites_4::kPhaseGliding, c.takes) << c.since << " ms";
    }
}

}  // namespace
