// The pieces fitted to the places of one solution (151) on the harness: the solving drags and a
// drop of the other solution; a click that turns and then searches; the first drop fixing the
// solution until every piece is home; the place sound twice; touching and covering pieces, a
// contact point turning with its piece; the fly-back at a known time and at speed 0; the 500 ms
// gate from the first frame; the held piece drawn on top; the state, its golden text and its
// restore; reset.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "minigames/set_i/FitToSolution.h"
#include "tests/minigames/harness/StateTexts.h"
#include "tests/minigames/harness/fixtures/SetIPlacingFixtures.h"
#include "tests/minigames/set_i/SetITestSupport.h"

namespace {

using FitLayout = set_i_fixture::fit::Layout;
constexpr int kFitType = 151;
// Piece 2's body lies left of its corner (turned a quarter): it is taken 32 left of its place.
const engVector kFitGrabTwo{-32, 0};

class FitToSolutionTest : public ::testing::Test {
protected:
    void SetUp() override { set_i_test::RegisterSetI(); }
    CStrangePuzzleGame_3* Make(const FitLayout& layout = {}, int frames = 50) {
        return play.Make(kFitType, set_i_fixture::fit::Fixture(layout), frames);
    }
    // A drag of the piece whose corner is at `from` (its body `grab` off it) to put its corner at `to`.
    void Drag(const engVector& from, const engVector& to, const engVector& grab = {}) {
        play.harness->drag(set_i_fixture::OnScreen(from + grab), set_i_fixture::OnScreen(to + grab), 8);
    }
    void Settle() {
        for (int i = 0; i < 600 && play.game->m_nGameState == CStrangePuzzleGame_3::kFlyingBack; ++i)
            play.game->Update(MiniGameHarness::kFrame);
    }
    set_i_test::SetIGame<CStrangePuzzleGame_3> play;
};

TEST_F(FitToSolutionTest, PiecesOnThePlacesOfOneSolutionWinAndAnotherSolutionsPlaceIsRefused) {
    ASSERT_TRUE(Make());
    Drag({0, 0}, {200, 0});
    EXPECT_EQ(play.Sprite(0).position, (engVector{200, 0}));
    EXPECT_EQ(play.game->m_srSolution, "A");
    EXPECT_EQ(play.game->m_nGameState, CStrangePuzzleGame_3::kIdle);
    Drag({100, 0}, {300, 0}, kFitGrabTwo);
    EXPECT_EQ(play.Sprite(1).position, (engVector{300, 0}));
    play.harness->frames(2);
    EXPECT_TRUE(play.Completed());
    EXPECT_EQ(CountSound(*play.harness, "fit_win"), 1);

    // Piece 1 on a place of "B" fixes "B": piece 2's place of "A" is refused and it flies home.
    ASSERT_TRUE(Make());
    Drag({0, 0}, {200, 100});
    EXPECT_EQ(play.game->m_srSolution, "B");
    Drag({100, 0}, {300, 0}, kFitGrabTwo);
    EXPECT_EQ(play.game->m_nGameState, CStrangePuzzleGame_3::kFlyingBack);
    Settle();
    EXPECT_EQ(play.Sprite(1).position, (engVector{100, 0}));
    EXPECT_EQ(play.game->m_srSolution, "B") << "piece 1 is still away";
    // Piece 1 dropped nowhere flies home too: every piece is home and the solution is free again.
    Drag({200, 100}, {150, 200});
    Settle();
    EXPECT_EQ(play.Sprite(0).position, (engVector{0, 0}));
    EXPECT_EQ(play.game->m_srSolution, "");
    Drag({100, 0}, {300, 0}, kFitGrabTwo);
    EXPECT_EQ(play.Sprite(1).position, (engVector{300, 0}));
    EXPECT_EQ(play.game->m_srSolution, "A");
}

TEST_F(FitToSolutionTest, AClickWithoutAMoveTurnsThePieceAndThenSearchesAtItsPlace) {
    ASSERT_TRUE(Make());
    Drag({0, 0}, {200, 0});
    ASSERT_EQ(play.Sprite(0).position, (engVector{200, 0}));
    const int places = CountSound(*play.harness, "fit_place");
    play.ClickOn({200, 0});
    EXPECT_NEAR(play.Sprite(0).m_fAngle, 1.5707964f, 1e-6f);
    EXPECT_EQ(CountSound(*play.harness, "fit_turn"), 1);
    EXPECT_EQ(play.game->m_nGameState, CStrangePuzzleGame_3::kFlyingBack) << "(200, 0) of \"A\" wants 0";
    Settle();
    EXPECT_EQ(play.Sprite(0).position, (engVector{0, 0}));
    EXPECT_EQ(CountSound(*play.harness, "fit_place"), places + 2) << "once at the drop, once landed";

    // An accepted drop sounds the place twice.
    ASSERT_TRUE(Make());
    const int before = CountSound(*play.harness, "fit_place");
    Drag({0, 0}, {200, 0});
    EXPECT_EQ(CountSound(*play.harness, "fit_place"), before + 2);
    // "angles" 0: a click does not turn.
    FitLayout still;
    still.pieces[0].angles = 0;
    ASSERT_TRUE(Make(still));
    play.ClickOn({0, 0});
    EXPECT_EQ(play.Sprite(0).m_fAngle, 0.0f);
}

TEST_F(FitToSolutionTest, APieceTouchingOrCoveringAnotherAtThePlaceFliesBack) {
    struct Case {
        const char* what;
        engVector otherAt;
        float touch;
        bool refused;
    };
    // Piece 3 (straight, never moved) with a contact at its left middle (0, 16); piece 1's contact
    // at its right middle (32, 16), touch distance `touch`.
    const Case cases[] = {
        {"contacts 1 apart, touch 1", {233, 0}, 1, true},
        {"contacts 1 apart, touch 0.9", {233, 0}, 0.9f, false},
        {"a piece 1.9 from the place", {201.9f, 0}, 0, true},
        {"a piece 2 from the place", {202, 0}, 0, false},
    };
    for (const Case& c : cases) {
        FitLayout layout;
        layout.pieces[0].contacts = {{32, 16}};
        layout.pieces[0].touch = c.touch;
        layout.pieces.push_back({3, c.otherAt, 0, 0, {{0, 16}}});
        ASSERT_TRUE(Make(layout)) << c.what;
        Drag({0, 0}, {200, 0});
        EXPECT_EQ(play.game->m_nGameState == CStrangePuzzleGame_3::kFlyingBack, c.refused) << c.what;
    }
}

TEST_F(FitToSolutionTest, AContactPointTurnsWithItsPiece) {
    struct Case {
        const char* what;
        engVector otherContact;  // piece 3's, from its corner at (300, 50)
        bool refused;
    };
    // Piece 2 (a quarter turned, its body left of and below its corner) dropped on (300, 0) with a
    // contact at its picture's top middle (16, 0): turned with the piece it stands at (300, 16).
    const Case cases[] = {
        {"piece 3's contact at (300, 17), 1 from it", {0, -33}, true},
        {"piece 3's contact at (300, -15), where the unturned contact would be", {0, -65}, false},
    };
    for (const Case& c : cases) {
        FitLayout layout;
        layout.pieces[1].contacts = {{16, 0}};
        layout.pieces[1].touch = 1;
        layout.pieces.push_back({3, {300, 50}, 0, 0, {c.otherContact}});
        ASSERT_TRUE(Make(layout)) << c.what;
        Drag({100, 0}, {300, 0}, kFitGrabTwo);
        EXPECT_EQ(play.game->m_nGameState == CStrangePuzzleGame_3::kFlyingBack, c.refused) << c.what;
    }
}

TEST_F(FitToSolutionTest, ARefusedPieceFliesBackAtItsSpeedAndWithoutOneLandsAtOnce) {
    ASSERT_TRUE(Make());
    Drag({0, 0}, {150, 0});
    ASSERT_EQ(play.game->m_nGameState, CStrangePuzzleGame_3::kFlyingBack);
    EXPECT_EQ(play.Sprite(0).position, (engVector{150, 0})) << "it leaves from where it was dropped";
    play.game->Update(MiniGameHarness::kFrame);
    EXPECT_NEAR(play.Sprite(0).position.x, 150 - 999.0f / 60.0f, 1e-3f);
    FitLayout layout;
    layout.speed = 0;
    ASSERT_TRUE(Make(layout));
    Drag({0, 0}, {150, 0});
    play.game->Update(MiniGameHarness::kFrame);
    EXPECT_EQ(play.Sprite(0).position, (engVector{0, 0}));
    EXPECT_EQ(play.game->m_nGameState, CStrangePuzzleGame_3::kIdle);
    EXPECT_EQ(set_i_test::LogLinesWith(*play.harness, "no speed", "a piece's way back"), 1);
}

TEST_F(FitToSolutionTest, InputWaitsMoreThan500MillisecondsFromTheFirstFrame) {
    ASSERT_TRUE(Make({}, 1));
    EXPECT_TRUE(play.game->m_bClockStarted);
    play.ExpectTakenOnlyAfter500Ms({0, 0}, [&] { return play.game->m_nGameState; }, CStrangePuzzleGame_3::kIdle,
                                   CStrangePuzzleGame_3::kDragging);
}

TEST_F(FitToSolutionTest, TheGamesCursorKindIsHiddenWhileAPieceIsDragged) {
    ASSERT_TRUE(Make());
    const engVector at = set_i_fixture::OnScreen({0, 0});
    play.harness->input().MoveTo(at.x, at.y);
    play.harness->input().Hold(1, true);
    play.harness->frames(2);
    ASSERT_EQ(play.game->m_nGameState, CStrangePuzzleGame_3::kDragging);
    EXPECT_EQ(play.game->m_nCursorKind, -1);
    play.harness->input().Hold(1, false);
}

TEST_F(FitToSolutionTest, TheHeldPieceIsDrawnOnTopOfTheOthers) {
    ASSERT_TRUE(Make());
    EXPECT_EQ(play.DrawsOf("fit_plain"), 2);
    HarnessInput& input = play.harness->input();
    const engVector at = set_i_fixture::OnScreen({0, 0});
    input.MoveTo(at.x, at.y);
    input.Hold(1, true);
    play.harness->frame();
    ASSERT_EQ(play.game->m_nGameState, CStrangePuzzleGame_3::kDragging);
    EXPECT_EQ(play.DrawsOf("fit_held"), 2) << "in its turn and once more last";
    input.Hold(1, false);
    play.harness->frame();
}

TEST_F(FitToSolutionTest, TheStateIsThePositionThenTheAngleAndARestoreFindsTheSolution) {
    FitLayout one;
    one.pieces = {{1, {200, 100}, 90}};
    ASSERT_TRUE(Make(one));
    const std::optional<std::string> text = play.game->SaveState();
    ASSERT_TRUE(text);
    EXPECT_EQ(RawStateText(*text), "<Serialize><eng_vec_array size=\"2\">" + PointXml("200", "100") +
                                       PointXml("1.57079637", "0") + "</eng_vec_array></Serialize>")
        << "a quarter, 1.5707964, written to nine digits";

    ASSERT_TRUE(Make());
    const std::string placed = set_i_test::VectorsText({{200, 100}, {0, 0}, {100, 0}});
    ASSERT_TRUE(play.game->LoadState(placed.c_str()));
    EXPECT_EQ(play.Sprite(0).position, (engVector{200, 100}));
    EXPECT_EQ(play.game->m_srSolution, "B") << "piece 1 away, on a place of \"B\"";
    EXPECT_NEAR(play.Sprite(1).m_fAngle, 1.5707964f, 1e-6f) << "without its angle vector piece 2 keeps its own";
    EXPECT_EQ(play.game->SaveState(), play.game->SaveState());
    EXPECT_FALSE(play.game->LoadState("<Serialize>"));
    EXPECT_FALSE(play.game->LoadState(nullptr));
    // Image 4 for a record at its "need_position" with angle 0.
    ASSERT_TRUE(Make());
    play.Sprite(0).need_position = {200, 0};
    ASSERT_TRUE(play.game->LoadState(set_i_test::VectorsText({{200, 0}, {0, 0}}).c_str()));
    EXPECT_EQ(play.Sprite(0).m_nImage, CStrangePuzzleGame_3::kImageHome);

    play.game->Reset();
    EXPECT_EQ(play.Sprite(0).position, (engVector{0, 0}));
    EXPECT_NEAR(play.Sprite(1).m_fAngle, 1.5707964f, 1e-6f);
    EXPECT_EQ(play.Sprite(0).m_nImage, CStrangePuzzleGame_3::kImageNormal);
    EXPECT_EQ(play.game->m_srSolution, "");
    EXPECT_EQ(play.game->m_nGameState, CStrangePuzzleGame_3::kIdle);
}

}  // namespace
