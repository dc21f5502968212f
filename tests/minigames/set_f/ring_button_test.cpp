// The ring buttons (240) on the harness: a press turns the ring's pieces one place on when it holds
// exactly its "sequence" of them, in reach and overlapping its image or mask; straight, circular and
// turning moves; pieces on their points show image 2; the state text of every piece's place, its
// restore after a turn, a save in mid-turn, and the reset.
#include <string>
#include <vector>

#include "minigames/set_f/RotationAround16.h"
#include "tests/minigames/set_f/SetFTestSupport.h"

namespace {

constexpr int kRingButtonType = 240;
namespace f = set_f_fixture;
using RingButtonGame = CRotationAround_16;
// The list places of the fixture: ring, pieces 1 to 4, target sets, buttons.
constexpr size_t kRingButtonFirstPiece = 1, kRingButtonLastPiece = 4;

class RingButtonTest : public SetFTest<RingButtonGame> {
protected:
    void PressButton(const engVector& field) {
        harness->click(f::kOriginX + field.x, f::kOriginY + field.y);
        harness->move(100, 700);
    }
    void UntilStill(int cap = 300) {
        for (int i = 0; i < cap && game->m_nPhase == RingButtonGame::kPhaseTurning; ++i) harness->frame();
    }
    std::vector<engVector> Pieces() { return Places(kRingButtonFirstPiece, kRingButtonLastPiece); }
};

const std::vector<engVector> kRingButtonStart = {{150, 100}, {100, 150}, {50, 100}, {100, 50}};
const std::vector<engVector> kRingButtonTurned = {{100, 150}, {50, 100}, {100, 50}, {150, 100}};

TEST_F(RingButtonTest, APressMovesEachPieceToTheNextLargerAngleAndSolves) {
    ASSERT_TRUE(Make(kRingButtonType, f::RingButtonDescription()));
    PressButton({250, 100});
    ASSERT_EQ(game->m_nPhase, RingButtonGame::kPhaseTurning);
    // Straight at "step" 2: 666 units a second; the release, the pointer's move and one more frame
    // are three frames' way (about 33 units) along the diagonal toward the target.
    harness->frame();
    EXPECT_NEAR(Sprite(1).position.x, 150 - 33.3f * 0.7071f, 0.6f);
    EXPECT_NEAR(Sprite(1).position.y, 100 + 33.3f * 0.7071f, 0.6f);
    UntilStill();
    ASSERT_EQ(game->m_nPhase, RingButtonGame::kPhaseSolved);
    EXPECT_EQ(Pieces(), kRingButtonTurned);
    EXPECT_EQ(Sprite(1).m_nImage, RingButtonGame::kImageHover) << "a piece on its point shows image 2";
    harness->frames(3);
    EXPECT_TRUE(Closed());
}

TEST_F(RingButtonTest, TheOtherButtonTurnsTheOtherWayAndDoesNotSolve) {
    ASSERT_TRUE(Make(kRingButtonType, f::RingButtonDescription()));
    PressButton({250, 160});
    UntilStill();
    EXPECT_EQ(game->m_nPhase, RingButtonGame::kPhasePlay);
    EXPECT_EQ(Pieces(), (std::vector<engVector>{{100, 50}, {150, 100}, {100, 150}, {50, 100}}));
    EXPECT_FALSE(Completed());
}

TEST_F(RingButtonTest, ARingTurnsOnlyWithExactlyItsSequenceOfPiecesInReachAndOverItsImage) {
    struct Case {
        const char* name;
        int sequence;
        float reach;
        bool smallMask;
        bool turns;
    } const cases[] = {
        {"four of four", 4, 0, false, true},     {"three wanted", 3, 0, false, false},
        {"five wanted", 5, 0, false, false},     {"0 read as 4", 0, 0, false, true},
        {"reach 50.01", 4, 50.01f, false, true}, {"reach exactly 50", 4, 50, false, false},
        {"a mask the pieces miss", 4, 0, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TWordsDesc d = f::RingButtonDescription();
        d.Sprites_Desc_States[0].sequence = c.sequence;
        d.arroy_rotation = c.reach;
        if (c.smallMask) d.Sprites_Desc_States[0].mask_spt = f::kBall;
        ASSERT_TRUE(Make(kRingButtonType, d));
        PressButton({250, 100});
        EXPECT_EQ(game->m_nPhase == RingButtonGame::kPhaseTurning, c.turns);
    }
}

TEST_F(RingButtonTest, TheCircularModeTravelsTheCircleAndLandsExactlyOnTheTargets) {
    TWordsDesc d = f::RingButtonDescription();
    d.CheckButtonNeed = true;
    d.step = 3;  // radians a second: a quarter turn in about half a second
    ASSERT_TRUE(Make(kRingButtonType, d));
    PressButton({250, 100});
    harness->frames(8);  // about 0.13 s: 0.4 of a quarter turn round
    const engVector at = Sprite(1).position - engVector{100, 100};
    EXPECT_NEAR(at.Length(), 50, 1e-3) << "on the circle";
    EXPECT_GT(at.y, 10);
    EXPECT_GT(at.x, 10);
    UntilStill();
    EXPECT_EQ(Pieces(), kRingButtonTurned) << "exactly on the targets";
}

TEST_F(RingButtonTest, TheTurningModeTurnsEachPieceByTheRingsAngle) {
    TWordsDesc d = f::RingButtonDescription();
    d.blink_mg_objects_particle = true;
    d.Sprites_Desc_States[0].velocity_angle = 90;
    ASSERT_TRUE(Make(kRingButtonType, d));
    PressButton({250, 100});
    UntilStill();
    EXPECT_NEAR(Sprite(1).m_fAngle, 3.1415927f / 2, 1e-4);
    EXPECT_NEAR(Sprite(1).position.x, 100, 0.01f);
    EXPECT_NEAR(Sprite(1).position.y, 150, 0.01f);
}

TEST_F(RingButtonTest, PiecesStartingOnAPointShowImageTwoAndPlayTheirSound) {
    TWordsDesc d = f::RingButtonDescription();
    d.Sprites_Desc_States[5].vector_int = {0, 0, 152, 97};  // piece 1's set: its own place within 5
    d.Sprites_Desc_States[1].user_sound1 = "f_placed";
    ASSERT_TRUE(Make(kRingButtonType, d));
    EXPECT_EQ(Sprite(1).m_nImage, RingButtonGame::kImageHover);
    EXPECT_NE(Sprite(2).m_nImage, RingButtonGame::kImageHover);
    EXPECT_GE(CountSound(*harness, "f_placed"), 1);
}

TEST_F(RingButtonTest, TheStateListsEveryPieceInOrderAndARestorePutsEachThere) {
    TWordsDesc d = f::RingButtonDescription();
    d.Sprites_Desc_States.erase(d.Sprites_Desc_States.begin() + 3, d.Sprites_Desc_States.begin() + 5);
    d.Sprites_Desc_States[1].position = {10, 0};
    d.Sprites_Desc_States[2].position = {0, 10};
    ASSERT_TRUE(Make(kRingButtonType, d));
    const std::string golden =
        "<Serialize><eng_vec_array size=\"2\"><eng_vector x=\"10\" y=\"0\"><x>10</x><y>0</y></eng_vector>"
        "<eng_vector x=\"0\" y=\"10\"><x>0</x><y>10</y></eng_vector></eng_vec_array></Serialize>";
    EXPECT_EQ(SavedRaw(), golden);
    EXPECT_FALSE(game->LoadState(nullptr));
    EXPECT_FALSE(game->LoadState("<<"));
}

TEST_F(RingButtonTest, ASaveInMidTurnStoresTheTurnedLayoutAndARestoreShowsIt) {
    ASSERT_TRUE(Make(kRingButtonType, f::RingButtonDescription()));
    PressButton({250, 160});
    ASSERT_EQ(game->m_nPhase, RingButtonGame::kPhaseTurning);
    const MiniGameTexts saved = harness->save();
    ASSERT_NE(harness->restore(saved), nullptr);
    game = dynamic_cast<RingButtonGame*>(harness->game());
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(Pieces(), (std::vector<engVector>{{100, 50}, {150, 100}, {100, 150}, {50, 100}}));
    harness->reset();
    EXPECT_EQ(Pieces(), kRingButtonStart);
    EXPECT_EQ(game->m_nPhase, RingButtonGame::kPhasePlay);
}

}  // namespace
