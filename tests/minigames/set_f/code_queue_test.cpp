// The queue of numbered pieces fed into code panels (257) on the harness: a press on a panel puts
// the front piece in and the queue glides up; panels with empty codes solve once the gate opens;
// numbers of several digits, a 0 ending the digit display and a 9 shown by its own sprite; a wrong
// digit under "type_no_demo" without its dialog starting the game over; "step" above ten moving ten
// places; no slot, no play; the queue's front the lowest unused piece, "max_count" at most; the empty
// state text and the reset.
#include <string>
#include <vector>

#include "minigames/set_f/PutSpriteInOrder.h"
#include "tests/minigames/set_f/SetFTestSupport.h"

namespace {

constexpr int kCodeQueueType = 257;
using CodeQueueTest = SetFTest<CPutSpriteInOrder>;

// Sprites: slot 0, pieces 1 to 3, panels 4 and 5, displays 1100, 1101, 1109, 1200, 2100, 2200 at
// 6 to 11.
TEST_F(CodeQueueTest, APanelTakesTheFrontPieceTheQueueGlidesUpAndTheCodesSolve) {
    ASSERT_TRUE(Make(kCodeQueueType, set_f_fixture::CodeQueueDescription()));
    EXPECT_EQ(game->m_pActiveSprite, &Sprite(1));
    EXPECT_EQ(Sprite(1).m_nImage, CPutSpriteInOrder::kImagePressed);
    EXPECT_EQ(game->m_nPhase, CPutSpriteInOrder::kPhaseWaiting);
    Press({0, 100});
    EXPECT_FALSE(Sprite(1).visible);
    EXPECT_TRUE(Sprite(1).accept_good_state);
    EXPECT_EQ(Sprite(4).need_states, "1");
    EXPECT_EQ(game->m_nPhase, CPutSpriteInOrder::kPhaseMoving);
    EXPECT_EQ(game->m_nQueueLast, 1) << "\"step\" 2: the used piece and the next";
    EXPECT_EQ(CountSound(*harness, "f_put"), 1);
    harness->frames(10);
    EXPECT_EQ(Sprite(2).position, (engVector{0, 0}));
    EXPECT_EQ(Sprite(3).position, (engVector{80, 0})) << "beyond the two places: stays";
    EXPECT_EQ(game->m_pActiveSprite, &Sprite(2));
    EXPECT_EQ(Sprite(2).m_nImage, CPutSpriteInOrder::kImagePressed);
    EXPECT_EQ(Sprite(6).m_nImage, 2) << "digit 1 at place 0: image 1 + 1";
    Click({0, 100});
    harness->frames(10);
    EXPECT_EQ(Sprite(4).need_states, "12");
    EXPECT_EQ(Sprite(7).m_nImage, 3) << "digit 2 at place 1";
    EXPECT_EQ(Sprite(9).m_nImage, 3) << "the length sprite: 2 + 1";
    EXPECT_FALSE(Completed());
    Click({40, 100});
    harness->frames(10);
    EXPECT_TRUE(Completed());
}

TEST_F(CodeQueueTest, PanelsWithEmptyCodesSolveOnceTheGateOpens) {
    TWordsDesc description = set_f_fixture::CodeQueueDescription();
    description.Sprites_Desc_States[4].neighbors.clear();
    description.Sprites_Desc_States[5].neighbors.clear();
    ASSERT_TRUE(Make(kCodeQueueType, description, 0));
    harness->frames(38);  // about 650 ms
    EXPECT_FALSE(Completed());
    harness->frames(8);
    EXPECT_TRUE(Completed());
}

TEST_F(CodeQueueTest, ANumberAddsEachDigitAZeroEndsTheDisplayANineShowsItsOwnSprite) {
    struct Case {
        int number;
        std::string entered;
        int first, second, nine;  // images of displays 1100, 1101, 1109 (0: untouched)
        bool nineVisible;
    };
    for (const Case& c : {Case{12, "12", 2, 3, 0, true}, Case{105, "105", 2, 0, 0, true}, Case{90, "90", 0, 0, 2, true},
                          Case{3, "3", 4, 0, 0, true}}) {
        TWordsDesc description = set_f_fixture::CodeQueueDescription();
        description.Sprites_Desc_States[1].paint = c.number;
        description.Sprites_Desc_States[8].visible = c.number != 90;
        ASSERT_TRUE(Make(kCodeQueueType, description));
        for (size_t i : {6u, 7u, 8u}) Sprite(i).m_nImage = 0;
        Press({0, 100});
        EXPECT_EQ(Sprite(4).need_states, c.entered) << c.number;
        EXPECT_EQ(Sprite(6).m_nImage, c.first) << c.number;
        EXPECT_EQ(Sprite(7).m_nImage, c.second) << c.number;
        EXPECT_EQ(Sprite(8).m_nImage, c.nine) << c.number;
        EXPECT_EQ(Sprite(8).visible, c.nineVisible) << c.number;
        EXPECT_EQ(Sprite(9).m_nImage, static_cast<int>(c.entered.size()) + 1) << c.number;
    }
}

TEST_F(CodeQueueTest, AWrongDigitUnderTypeNoDemoWithoutItsDialogStartsOver) {
    TWordsDesc description = set_f_fixture::CodeQueueDescription();
    description.type_no_demo = true;
    ASSERT_TRUE(Make(kCodeQueueType, description));
    Press({0, 100});  // "1" of "12": right
    harness->frames(10);
    EXPECT_EQ(Sprite(4).need_states, "1");
    ASSERT_EQ(game->m_pActiveSprite, &Sprite(2));
    Press({40, 100});  // "2" where "3" is wanted: the game starts over
    EXPECT_TRUE(Sprite(4).need_states.empty());
    EXPECT_TRUE(Sprite(5).need_states.empty());
    EXPECT_TRUE(Sprite(1).visible && Sprite(2).visible);
    EXPECT_FALSE(Sprite(1).accept_good_state);
    EXPECT_EQ(Sprite(1).position, (engVector{0, 0}));
    EXPECT_EQ(game->m_pActiveSprite, &Sprite(1));
    EXPECT_EQ(game->m_nPhase, CPutSpriteInOrder::kPhaseWaiting);
    // A surplus digit does the same: "12" and then a third.
    harness->frame();
    for (int i = 0; i < 2; ++i) {
        Press({0, 100});
        harness->frames(12);
    }
    EXPECT_EQ(Sprite(4).need_states, "12");
    Press({0, 100});
    EXPECT_TRUE(Sprite(4).need_states.empty());
    EXPECT_TRUE(Sprite(3).visible);
}

TEST_F(CodeQueueTest, AStepAboveTenMovesTenPlacesAndNoSlotMeansNoPlay) {
    TWordsDesc description = set_f_fixture::CodeQueueDescription();
    for (int id = 4; id <= 14; ++id) {
        TSpriteStates piece = description.Sprites_Desc_States[3];
        piece.id = id;
        piece.position = {40.0f * static_cast<float>(id - 1), 0};
        description.Sprites_Desc_States.push_back(piece);
    }
    description.max_count = 14;
    description.step = 15;
    ASSERT_TRUE(Make(kCodeQueueType, description));
    EXPECT_EQ(game->CollectQueue(1, 15), 9) << "ten entries";
    EXPECT_EQ(game->CollectQueue(1, 3), 2);
    EXPECT_EQ(game->CollectQueue(13, 5), 1) << "up to the first missing id";
    EXPECT_EQ(game->CollectQueue(99, 5), -1);
    Press({0, 100});
    EXPECT_EQ(game->m_nQueueLast, 9);
    description = set_f_fixture::CodeQueueDescription();
    description.Sprites_Desc_States[0].mutex = 0;
    ASSERT_TRUE(Make(kCodeQueueType, description));
    EXPECT_EQ(game->m_pActiveSprite, nullptr);
    Press({0, 100});
    EXPECT_TRUE(Sprite(4).need_states.empty());
}

TEST_F(CodeQueueTest, TheQueueStartsAtTheLowestUnusedPieceOrAtMaxCountWhenThatIsLower) {
    // Four pieces, "max_count" 2, three places a move: once pieces 1 to 3 are used the queue still
    // starts at id 2, so piece 4 follows piece 3 onto the slot.
    TWordsDesc description = set_f_fixture::CodeQueueDescription();
    TSpriteStates fourth = description.Sprites_Desc_States[3];
    fourth.id = 4;
    fourth.paint = 4;
    fourth.position = {120, 0};
    description.Sprites_Desc_States.insert(description.Sprites_Desc_States.begin() + 4, fourth);
    description.max_count = 2;
    description.step = 3;
    description.Sprites_Desc_States[5].neighbors = "1234";  // the first panel takes them all
    ASSERT_TRUE(Make(kCodeQueueType, description));
    TSpriteStates& piece4 = Sprite(4);
    for (int used = 1; used <= 3; ++used) {
        SCOPED_TRACE(used);
        ASSERT_EQ(game->m_pActiveSprite, &Sprite(static_cast<size_t>(used)));
        Press({0, 100});
        EXPECT_EQ(game->m_aQueue[0]->id, used < 3 ? used : 2) << "the queue's first entry";
        harness->frames(12);
    }
    EXPECT_EQ(piece4.position, (engVector{0, 0})) << "on the slot";
    EXPECT_EQ(game->m_pActiveSprite, &piece4);
    Press({0, 100});
    harness->frames(12);
    EXPECT_EQ(Sprite(5).need_states, "1234");
}

TEST_F(CodeQueueTest, SavesTheEmptyListRefusesRestoresAndTheResetStartsOver) {
    ASSERT_TRUE(Make(kCodeQueueType, set_f_fixture::CodeQueueDescription()));
    Press({0, 100});
    harness->frames(10);
    EXPECT_EQ(SavedRaw(), kSetFNoStateText);
    EXPECT_FALSE(game->LoadState(kSetFEmptyVectors));
    game->Reset();
    EXPECT_TRUE(Sprite(4).need_states.empty());
    EXPECT_EQ(Sprite(2).position, (engVector{40, 0}));
    EXPECT_TRUE(Sprite(1).visible);
    EXPECT_EQ(Sprite(4).m_nImage, CPutSpriteInOrder::kImageNormal);
    EXPECT_EQ(game->m_pActiveSprite, &Sprite(1));
}

}  // namespace
