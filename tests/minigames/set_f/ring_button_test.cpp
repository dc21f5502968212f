// The ring buttons (240) on the harness: a press turns the ring's pieces one place on when it holds
// exactly its "sequence" of them, in reach and overlapping its image or mask; straight, circular and
// turning moves; pieces on their points show image 2; the state text of the pieces off their starts
// at their places before their last turn, read back only into pieces already moved, and the reset.
#include <optional>
#include <string>
#include <vector>

#include "data/StateRecords.h"
#include "game/minigames/SavedStateText.h"
#include "minigames/set_f/RotationAround16.h"
#include "tests/minigames/set_f/SetFTestSupport.h"
#include "xml/XmlFiles.h"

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

TEST_F(RingButtonTest, ATurnOfAWholeCircleOrMoreIsCutByOneCircleAtItsFirstStep) {
    // 450 degrees at twice "step" (4 radians a second): the first step lands one circle on, and the
    // pieces end where a quarter turn puts them, in well under a second.
    TWordsDesc d = f::RingButtonDescription();
    d.blink_mg_objects_particle = true;
    d.Sprites_Desc_States[0].velocity_angle = 450;
    ASSERT_TRUE(Make(kRingButtonType, d));
    const float start = Sprite(1).m_fAngle;
    PressButton({250, 100});
    ASSERT_EQ(game->m_nPhase, RingButtonGame::kPhaseTurning);
    EXPECT_GT(Sprite(1).m_fAngle - start, 6.2831855f);
    int frames = 0;
    for (; frames < 300 && game->m_nPhase == RingButtonGame::kPhaseTurning; ++frames) harness->frame();
    EXPECT_LT(frames, 40) << "a quarter turn left at 4 radians a second";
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

// The state text's points, in order.
std::vector<engVector> RingButtonStatePoints(const std::optional<std::string>& text) {
    TSerializeEngVectorArray state;
    if (!text || !ReadSavedState(state, text->c_str())) return {{-1, -1}};
    return state.eng_vec_array;
}

// A state text of points as a saved game holds it.
std::string RingButtonStateText(const std::vector<engVector>& points) {
    TSerializeEngVectorArray state;
    state.eng_vec_array = points;
    return SaveObjectToXmlString(state, "Serialize");
}

// The fixture with a fifth piece far from the ring (list place 11), which no turn takes.
TWordsDesc RingButtonWithAPieceAside() {
    TWordsDesc d = f::RingButtonDescription();
    TSpriteStates aside = d.Sprites_Desc_States[1];
    aside.position = {400, 300};
    d.Sprites_Desc_States.push_back(aside);
    return d;
}

const std::vector<engVector> kRingButtonTurnedBack = {{100, 50}, {150, 100}, {100, 150}, {50, 100}};

TEST_F(RingButtonTest, TheStateListsThePiecesOffTheirStartsAtTheirPlacesBeforeTheirLastTurn) {
    ASSERT_TRUE(Make(kRingButtonType, RingButtonWithAPieceAside()));
    EXPECT_EQ(SavedRaw(), kSetFEmptyVectors) << "no piece has left its start";
    PressButton({250, 160});
    harness->frames(2);
    ASSERT_EQ(game->m_nPhase, RingButtonGame::kPhaseTurning);
    ASSERT_NE(Sprite(1).position, kRingButtonStart[0]);
    // Saved between the steps of the turn: the places the pieces left, the turn not finished.
    EXPECT_EQ(RingButtonStatePoints(game->SaveState()), kRingButtonStart);
    EXPECT_EQ(game->m_nPhase, RingButtonGame::kPhaseTurning) << "the save leaves the turn running";
    UntilStill();
    ASSERT_EQ(Pieces(), kRingButtonTurnedBack);
    EXPECT_EQ(RingButtonStatePoints(game->SaveState()), kRingButtonStart) << "the places before the last turn";
    PressButton({250, 160});
    UntilStill();
    EXPECT_EQ(RingButtonStatePoints(game->SaveState()), kRingButtonTurnedBack);
    EXPECT_EQ(Sprite(11).position, (engVector{400, 300})) << "the piece aside stays, unlisted";
}

TEST_F(RingButtonTest, ARestoredGameShowsItsDescriptionsLayoutAndPlaysOn) {
    ASSERT_TRUE(Make(kRingButtonType, f::RingButtonDescription()));
    PressButton({250, 160});
    harness->frames(2);
    const MiniGameTexts midTurn = harness->save();
    UntilStill();
    const MiniGameTexts afterTurn = harness->save();
    for (const MiniGameTexts* saved : {&midTurn, &afterTurn}) {
        ASSERT_NE(harness->restore(*saved), nullptr);
        game = dynamic_cast<RingButtonGame*>(harness->game());
        ASSERT_NE(game, nullptr);
        harness->frame();
        EXPECT_EQ(Pieces(), kRingButtonStart);
        EXPECT_EQ(game->m_nPhase, RingButtonGame::kPhasePlay);
        EXPECT_EQ(SavedRaw(), kSetFEmptyVectors);
    }
    harness->frames(50);
    PressButton({250, 100});
    UntilStill();
    EXPECT_EQ(game->m_nPhase, RingButtonGame::kPhaseSolved) << "the one turn from its start wins";
    harness->frames(3);
    EXPECT_TRUE(Completed());
}

TEST_F(RingButtonTest, AResetInMidTurnPutsEveryPieceBackAtItsStart) {
    ASSERT_TRUE(Make(kRingButtonType, f::RingButtonDescription()));
    PressButton({250, 160});
    ASSERT_EQ(game->m_nPhase, RingButtonGame::kPhaseTurning);
    harness->reset();
    EXPECT_EQ(Pieces(), kRingButtonStart);
    EXPECT_EQ(game->m_nPhase, RingButtonGame::kPhasePlay);
    EXPECT_EQ(SavedRaw(), kSetFEmptyVectors);
}

TEST_F(RingButtonTest, ALoadGivesItemIToSpriteIOnlyWhenThatIsAPieceOffItsStart) {
    ASSERT_TRUE(Make(kRingButtonType, RingButtonWithAPieceAside()));
    PressButton({250, 160});
    UntilStill();
    ASSERT_EQ(Pieces(), kRingButtonTurnedBack);
    std::vector<engVector> items;
    for (int i = 0; i < 12; ++i) items.push_back({1000.0f + static_cast<float>(i), 7});
    const engVector ring = Sprite(0).position, button = Sprite(9).position;
    ASSERT_TRUE(game->LoadState(RingButtonStateText(items).c_str()));
    for (size_t i = kRingButtonFirstPiece; i <= kRingButtonLastPiece; ++i) {
        EXPECT_EQ(Sprite(i).position, items[i]) << "piece " << i;
        EXPECT_EQ(Sprite(i).m_vTargetPosition, items[i]) << "piece " << i;
    }
    EXPECT_EQ(Sprite(0).position, ring) << "the ring is no piece";
    EXPECT_EQ(Sprite(9).position, button) << "the button is no piece";
    EXPECT_EQ(Sprite(11).position, (engVector{400, 300})) << "a piece on its start takes nothing";
    // Fewer items reach fewer sprites.
    ASSERT_TRUE(game->LoadState(RingButtonStateText({{1, 1}, {2, 2}}).c_str()));
    EXPECT_EQ(Sprite(1).position, (engVector{2, 2}));
    EXPECT_EQ(Sprite(2).position, items[2]);
    EXPECT_FALSE(game->LoadState(nullptr));
    EXPECT_FALSE(game->LoadState("<<"));
}

}  // namespace
