// The drag-and-turn pieces (80) on the harness: the input gate, background records never picked,
// eighth turns, the first angle, a turned right drop gliding home, the state texts and the drawing.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "data/MiniGameRecords.h"
#include "minigames/set_k/StrangePuzzleGame2.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/set_k/SetKTestSupport.h"

namespace {

using set_k_fixture::kStrangePuzzle2A;
using set_k_fixture::kStrangePuzzle2B;
using set_k_fixture::StrangePuzzle2Target;
constexpr int kStrangePuzzle2Type = 80;
// Record 0 is the background plate, so the pieces start at 1.
constexpr size_t kStrangePuzzle2PieceA = 1, kStrangePuzzle2PieceB = 2;

class StrangePuzzle2Test : public SetKGameTest<CStrangePuzzleGame_2> {
protected:
    // The default of 45 frames is 0.75 s at 60 frames a second, which takes the game past its 700
    // ms input gate. A test of the gate itself passes a smaller number.
    CStrangePuzzleGame_2* MakePieces(const set_k_fixture::Edit& edit = {}, int frames = 45) {
        return Make(kStrangePuzzle2Type, set_k_fixture::StrangePuzzle2Fixture(edit), frames);
    }
    TSpriteStates& PieceA() { return Sprite(kStrangePuzzle2PieceA); }
    // A click on the middle of piece A's picture as it lies turned about its "position".
    void ClickPieceA() {
        // The middle (16, 16) of the 32 wide picture turns with the piece. At 90 degrees c is 0
        // and s is 1, which puts it at (-16, 16) from the position, so a click at the unturned
        // middle would miss the picture.
        const TSpriteStates& piece = PieceA();
        const float c = std::cos(piece.m_fAngle), s = std::sin(piece.m_fAngle);
        harness->click(set_k_fixture::kOriginX + piece.position.x + 16.0f * c - 16.0f * s,
                       set_k_fixture::kOriginY + piece.position.y + 16.0f * s + 16.0f * c);
    }
};

TEST_F(StrangePuzzle2Test, PressesInTheFirst700MsAndOnTheBackgroundPickNothing) {
    ASSERT_TRUE(MakePieces({}, 2));
    Click(kStrangePuzzle2A);
    EXPECT_EQ(game->m_nState, CStrangePuzzleGame_2::kIdle) << "before the gate";
    // Together with the 2 frames already run this passes the gate, so the plate is refused for
    // being background and not for the time.
    harness->frames(45);
    Click({150.0f, 100.0f});
    EXPECT_EQ(game->m_pDragSprite, nullptr) << "the plate is no piece";
    Click(kStrangePuzzle2A);
    EXPECT_EQ(game->m_pDragSprite, &PieceA());
    EXPECT_EQ(PieceA().m_nImage, CStrangePuzzleGame_2::kImageDragged);
}

TEST_F(StrangePuzzle2Test, PlacingBothPiecesSolvesAndOneDoesNot) {
    ASSERT_TRUE(MakePieces());
    // A click on a resting piece picks it up and the next click drops it, so moving a piece takes
    // a pair of clicks.
    Click(kStrangePuzzle2A);
    Click(StrangePuzzle2Target(kStrangePuzzle2A));
    EXPECT_EQ(PieceA().position, PieceA().need_position);
    EXPECT_EQ(PieceA().m_nImage, CStrangePuzzleGame_2::kImagePlaced);
    EXPECT_FALSE(game->GetIsComplete());
    // A drop 21 units off stays where it was put.
    Click(kStrangePuzzle2B);
    Click({StrangePuzzle2Target(kStrangePuzzle2B).x - 21.0f, kStrangePuzzle2B.y});
    // The exact comparison shows that the piece was not pulled towards its target.
    EXPECT_EQ(Sprite(kStrangePuzzle2PieceB).position.x, StrangePuzzle2Target(kStrangePuzzle2B).x - 21.0f);
    EXPECT_EQ(game->m_nState, CStrangePuzzleGame_2::kIdle);
    // The piece is picked up again from where the wrong drop left it.
    Click({StrangePuzzle2Target(kStrangePuzzle2B).x - 21.0f, kStrangePuzzle2B.y});
    Click(StrangePuzzle2Target(kStrangePuzzle2B));
    EXPECT_EQ(game->m_nState, CStrangePuzzleGame_2::kSolved);
    EXPECT_TRUE(game->GetIsComplete());
}

// An eighth is 45 degrees, so a start at 45 needs 7 more to make 45 + 7 * 45 = 360.
TEST_F(StrangePuzzle2Test, EightTurnsComeBackToZeroAndAFirstAngleOf45NeedsSeven) {
    struct Case {
        int firstAngle;
        int turnsToZero;
    };
    for (const Case& c : {Case{0, 8}, Case{45, 7}}) {
        ASSERT_TRUE(MakePieces([&](TWordsDesc& d) { d.Sprites_Desc_States[kStrangePuzzle2PieceA].first_angle = c.firstAngle; }));
        int turns = 0;
        // The body runs before the test because the first case already starts at angle 0. The
        // comparison is exact, so a full turn must end on 0 itself and not on a rounding
        // remainder. The limit of 20 ends the loop if it never does.
        do {
            ClickPieceA();  // grab
            ClickPieceA();  // no move: an eighth, put down where it was
            ++turns;
        } while (PieceA().m_fAngle != 0.0f && turns < 20);
        EXPECT_EQ(turns, c.turnsToZero) << "first angle " << c.firstAngle;
        EXPECT_EQ(PieceA().m_fAngle, 0.0f);
    }
    // "angles" 0 never turns.
    ASSERT_TRUE(MakePieces([](TWordsDesc& d) { d.Sprites_Desc_States[kStrangePuzzle2PieceA].angles = 0; }));
    Click(kStrangePuzzle2A);
    Click(kStrangePuzzle2A);
    EXPECT_EQ(PieceA().m_fAngle, 0.0f);
}

// The wrong drops here glide home, where the placing test above, without these edits, leaves the
// piece lying.
TEST_F(StrangePuzzle2Test, ATurnedRightDropGlidesBackToTheDescriptionStart) {
    ASSERT_TRUE(MakePieces([](TWordsDesc& d) {
        d.Sprites_Desc_States[kStrangePuzzle2PieceA].first_angle = 90;
        d.Sprites_Desc_States[kStrangePuzzle2PieceA].accept_good_state = true;
        d.step = 0;  // reads 100
    }));
    // Grab, put down 30 to the right (wrong: glides home), then carry it over the target turned.
    ClickPieceA();
    Click({30.0f, 0.0f});
    EXPECT_EQ(game->m_nState, CStrangePuzzleGame_2::kGlidingBack);
    // The glide has to finish first, because the next click looks for the piece at its start.
    harness->frames(60);
    EXPECT_EQ(game->m_nState, CStrangePuzzleGame_2::kIdle);
    EXPECT_EQ(PieceA().position, kStrangePuzzle2A) << "home is the description's start";
    ClickPieceA();
    Click(StrangePuzzle2Target(kStrangePuzzle2A));
    // The drop is over the right place, but the piece still stands at 90 degrees, so place alone
    // does not count as a correct drop.
    EXPECT_EQ(game->m_nState, CStrangePuzzleGame_2::kGlidingBack) << "right place, turned: wrong";
}

TEST_F(StrangePuzzle2Test, TheStateTextIsPositionsThenAnglesAndAShortTextRestoresItsRecords) {
    ASSERT_TRUE(MakePieces());
    Click(kStrangePuzzle2A);
    Click(StrangePuzzle2Target(kStrangePuzzle2A));
    // A number appears twice in each vector, as attribute and as element, so the loops below
    // replace until no mark is left. They end because the numbers put in contain no mark
    // themselves.
    const std::string vec = "<eng_vector x=\"%X\" y=\"%Y\"><x>%X</x><y>%Y</y></eng_vector>";
    auto v = [&](const std::string& x, const std::string& y) {
        std::string s = vec;
        for (size_t at; (at = s.find("%X")) != std::string::npos;) s.replace(at, 2, x);
        for (size_t at; (at = s.find("%Y")) != std::string::npos;) s.replace(at, 2, y);
        return s;
    };
    // Three sprites with a position and an angle each make 6 vectors, in record order: the plate,
    // piece A on its target at (120, 0), and piece B still at (0, 60).
    EXPECT_EQ(State(), "<Serialize><eng_vec_array size=\"6\">" + v("0", "0") + v("0", "0") + v("120", "0") + v("0", "0") +
                           v("0", "60") + v("0", "0") + "</eng_vec_array></Serialize>");
    // Two whole pairs only, the plate and piece A, and B's position without its angle: B keeps its
    // place; A shows its placed picture.
    ASSERT_TRUE(MakePieces());
    // Five vectors make two pairs and one left over, so the (7, 9) meant for B must be ignored and
    // not half applied.
    ASSERT_TRUE(game->LoadState(("<Serialize><eng_vec_array size=\"5\">" + v("0", "0") + v("0", "0") + v("120", "0") +
                                 v("0", "0") + v("7", "9") + "</eng_vec_array></Serialize>")
                                    .c_str()));
    // The text holds no image number, so the placed picture has to follow from the restored
    // position and angle.
    EXPECT_EQ(PieceA().m_nImage, CStrangePuzzleGame_2::kImagePlaced);
    EXPECT_EQ(Sprite(kStrangePuzzle2PieceB).position, kStrangePuzzle2B);
    EXPECT_FALSE(game->GetIsComplete()) << "a restore completes nothing by itself";
    EXPECT_FALSE(game->LoadState("garbage"));
}

TEST_F(StrangePuzzle2Test, APieceTurnedByAnEighthIsDrawnTurnedOnTopOfTheOthers) {
    ASSERT_TRUE(MakePieces());
    Click(kStrangePuzzle2A);
    Click(kStrangePuzzle2A);
    // The first two clicks grab the piece and put it down an eighth further. This third one grabs
    // it again, so the frame below draws it turned and dragged at once.
    Click(kStrangePuzzle2A);
    harness->frame();
    // The word class is needed because the fixture's Sprite() function hides the type of the same
    // name in this scope.
    class Sprite* dragged = PieceA().m_vImages[TSpriteStates::kStatesList].at(0);
    const auto quads = SpriteQuadExtents(*harness, dragged);
    ASSERT_GE(quads.size(), 2u) << "drawn with the others and once more on top";
    // One eighth turn is pi / 4, about 0.7853982 radians.
    EXPECT_NEAR(PieceA().m_fAngle, 0.7853982f, 1e-6f);
}

}  // namespace
