// The counter-turning wheels (185) on the harness: the turns of a click on either wheel at a known
// frame and their end, the window's edges and the later piece in it, the match and the miss, four
// shown pieces solve and five do not, a half turn of no frames and a missing wheel, the golden text
// and restores, the reset and the skip.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "engine/gfx/RecordingDevice.h"
#include "engine/gfx/Sprite.h"
#include "minigames/set_h/RotationAroud10.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/StateTexts.h"
#include "tests/minigames/harness/fixtures/SetHTurningFixtures.h"
#include "tests/minigames/set_h/SetHGameTest.h"

namespace {

using WheelsLayout = rotation_aroud10_fixture::Layout;
constexpr int kWheelsType = 185;
constexpr float kWheelsPi = 3.1415927f;

class RotationAroud10Test : public SetHGameTest<CRotationAroud_10, kWheelsType> {
protected:
    CRotationAroud_10* Make(const WheelsLayout& layout = {}) { return MakeGame(rotation_aroud10_fixture::Fixture(layout)); }
    TSpriteStates& Of(int id) { return *game->GetSpriteById(id); }
    void ClickWheel(int id) {
        const engVector at = rotation_aroud10_fixture::WheelOnScreen(id);
        harness->click(at.x, at.y);
    }
    void ClickCheck() {
        const engVector at = rotation_aroud10_fixture::CheckOnScreen();
        harness->click(at.x, at.y);
    }
};

std::string ShownText(const std::vector<int>& ids) {
    std::string text = "<Serialize><int_array size=\"" + std::to_string(ids.size()) + "\">";
    for (int id : ids) text += "<param>" + std::to_string(id) + "</param>";
    return text + "</int_array></Serialize>";
}

TEST_F(RotationAroud10Test, AClickTurnsBothWheelsInOppositeSensesAtAHalfTurnPerCount) {
    ASSERT_TRUE(Make());
    ClickWheel(1000);
    EXPECT_EQ(game->m_iState, CRotationAroud_10::kTurning);
    EXPECT_NEAR(Of(1000).m_fTargetAngle, -kWheelsPi / 2, 1e-5) << "A a quarter back";
    EXPECT_NEAR(Of(2000).m_fTargetAngle, kWheelsPi, 1e-5) << "B a half on";
    // The release frame and one more: two steps of pi / 6.
    harness->frames(1);
    EXPECT_NEAR(Of(2000).m_fAngle, 2 * kWheelsPi / 6, 1e-4);
    EXPECT_NEAR(Of(1000).m_fAngle, -2 * kWheelsPi / 6, 1e-4);
    EXPECT_NEAR(Of(1).m_fAngle, Of(2000).m_fAngle + kWheelsPi, 1e-4) << "a piece follows its wheel";
    ASSERT_TRUE(RunWhileState(CRotationAroud_10::kTurning));
    EXPECT_NEAR(Of(1000).m_fAngle, 3 * kWheelsPi / 2, 1e-4) << "brought into [0, 2 pi)";
    EXPECT_NEAR(Of(2000).m_fAngle, kWheelsPi, 1e-4);
    EXPECT_EQ(CountSound(*harness, "ra10_turn"), 1);

    ClickWheel(2000);
    EXPECT_NEAR(Of(2000).m_fTargetAngle, 3 * kWheelsPi / 2, 1e-4) << "B a quarter on";
    EXPECT_NEAR(Of(1000).m_fTargetAngle, kWheelsPi, 1e-4) << "A a quarter back";
    ASSERT_TRUE(RunWhileState(CRotationAroud_10::kTurning));
    EXPECT_NEAR(Of(1000).m_fAngle, kWheelsPi, 1e-4);

    // Below one frame a half turn ends at once; without wheel B wheel A still turns.
    WheelsLayout quick;
    quick.halfTurnFrames = 0;
    quick.wheelB = false;
    ASSERT_TRUE(Make(quick));
    ClickWheel(1000);
    EXPECT_EQ(game->m_iState, CRotationAroud_10::kWaiting) << "ended on the click's release frame";
    EXPECT_NEAR(Of(1000).m_fAngle, 3 * kWheelsPi / 2, 1e-4);
}

TEST_F(RotationAroud10Test, TheWindowSpansPiLessAndMoreAHundredthAndTheLaterPieceCounts) {
    struct Case {
        float angle;
        bool inside;
    };
    for (const Case& c : {Case{3.11f, false}, Case{3.12f, true}, Case{3.17f, true}, Case{3.18f, false},
                          Case{3.14f + 2 * kWheelsPi, true}, Case{-3.14f, true}, Case{0.0f, false}})
        EXPECT_EQ(CRotationAroud_10::InCheckWindow(c.angle), c.inside) << c.angle;

    // Pieces 11 and 12 both in the window: 12, later in the list, is compared with 1 and misses.
    WheelsLayout two;
    two.ofA = {{11, 180}, {12, 180}};
    ASSERT_TRUE(Make(two));
    ClickCheck();
    EXPECT_EQ(CountSound(*harness, "ra10_miss"), 1);
    EXPECT_FALSE(Of(11).visible);
    EXPECT_TRUE(Of(1).visible);

    // A side of the window with no piece counts as 0: piece 10 of A alone in the window matches
    // (0 + 10); nothing on either side compares 0 with 10 and misses.
    struct Empty {
        const char* what;
        int idOfA;
        bool matches;
    };
    for (const Empty& c : {Empty{"piece 10 against no piece", 10, true}, Empty{"no piece on either side", 0, false}}) {
        SCOPED_TRACE(c.what);
        WheelsLayout lone;
        lone.ofA = {{c.idOfA == 0 ? 11 : c.idOfA, c.idOfA == 0 ? 90 : 180}};
        lone.ofB = {{1, 90}};
        ASSERT_TRUE(Make(lone));
        ClickCheck();
        EXPECT_EQ(game->m_iState, c.matches ? CRotationAroud_10::kCheckShown : CRotationAroud_10::kWaiting);
        EXPECT_EQ(CountSound(*harness, "ra10_match"), c.matches ? 1 : 0);
        EXPECT_EQ(Of(lone.ofA[0].id).visible, c.matches);
        EXPECT_TRUE(Of(1).visible) << "B's piece out of the window stays";
    }
}

TEST_F(RotationAroud10Test, FourMatchedChecksSolveAndFiveShownPiecesDoNot) {
    ASSERT_TRUE(Make());
    ClickCheck();
    EXPECT_EQ(game->m_iState, CRotationAroud_10::kCheckShown);
    EXPECT_TRUE(Of(11).visible);
    EXPECT_FALSE(Of(1).visible);
    EXPECT_EQ(Of(200).m_nImage, CRotationAroud_10::kImageMatched);
    EXPECT_EQ(CountSound(*harness, "ra10_match"), 1);
    // Shown 0.1 s: still after 4 frames, over after 8.
    harness->frames(4);
    EXPECT_EQ(game->m_iState, CRotationAroud_10::kCheckShown);
    harness->frames(4);
    EXPECT_EQ(game->m_iState, CRotationAroud_10::kWaiting);
    EXPECT_EQ(Of(200).m_nImage, CRotationAroud_10::kImageHover) << "image 1 again, then the pointer's image 2";
    harness->play(rotation_aroud10_fixture::Fixture().solve);
    EXPECT_TRUE(Completed()) << "four shown";

    // A fifth piece of A shown from a restore: the fourth match makes five, which does not solve.
    WheelsLayout five;
    five.ofA.push_back({15, 45});
    ASSERT_TRUE(Make(five));
    ASSERT_TRUE(game->LoadState(ShownText({15, 12, 13, 14}).c_str()));
    EXPECT_FALSE(Of(2).visible) << "the restore hides the matched partners";
    EXPECT_TRUE(Of(1).visible);
    ClickCheck();
    harness->frames(10);
    EXPECT_EQ(game->m_iState, CRotationAroud_10::kWaiting);
    EXPECT_FALSE(game->completeFlag);
}

TEST_F(RotationAroud10Test, TheStateTextIsTheShownPiecesAndTheResetHidesThem) {
    ASSERT_TRUE(Make());
    EXPECT_EQ(RawStateText(*game->SaveState()), "<Serialize><int_array size=\"0\"/></Serialize>");
    ASSERT_TRUE(game->LoadState(ShownText({13, 14, 99}).c_str()));
    EXPECT_EQ(RawStateText(*game->SaveState()), ShownText({13, 14})) << "an id of no sprite is passed over";
    EXPECT_FALSE(Of(3).visible);
    EXPECT_EQ(game->m_iState, CRotationAroud_10::kWaiting) << "solved only after a check";
    for (const char* bad : {static_cast<const char*>(nullptr), "", "garbage"})
        EXPECT_FALSE(game->LoadState(bad)) << (bad ? bad : "null");

    ASSERT_TRUE(Make());
    ClickCheck();
    harness->frames(10);
    const MiniGameTexts saved = harness->save();
    game = dynamic_cast<CRotationAroud_10*>(harness->restore(saved));
    ASSERT_TRUE(game);
    harness->frames(2);
    EXPECT_TRUE(Of(11).visible);
    EXPECT_FALSE(Of(1).visible);
    EXPECT_EQ(harness->save(), saved);

    // The sprite whose id is 10 below a shown piece of A is hidden, whatever it is: here the check
    // button (200) below a piece 210.
    WheelsLayout odd;
    odd.ofA.push_back({210, 0});
    ASSERT_TRUE(Make(odd));
    ASSERT_TRUE(game->LoadState(ShownText({210}).c_str()));
    EXPECT_TRUE(Of(210).visible);
    EXPECT_FALSE(Of(200).visible);

    ASSERT_TRUE(Make());
    ClickCheck();
    harness->frames(10);
    game->Reset();
    EXPECT_FALSE(Of(11).visible);
    EXPECT_TRUE(Of(1).visible);
    // Drawn: the wheels and the button upright at the field origin + their places; the hidden pieces
    // of A not at all (one piece picture: B's four pieces are its only draws).
    const std::vector<RecordedDraw> draws = harness->drawn([&] { game->Render(); });
    EXPECT_TRUE(DrawnQuadAt(draws, 300, 200, 380, 280)) << "wheel A";
    EXPECT_TRUE(DrawnQuadAt(draws, 400, 200, 480, 280)) << "wheel B";
    EXPECT_TRUE(DrawnQuadAt(draws, 500, 200, 530, 230)) << "the check button";
    ::Sprite* piece = game->GetResourceSprite("ra10_piece");
    size_t pieceQuads = 0;
    for (const RecordedDraw& draw : draws)
        if (piece && draw.call.handle == piece->GetTexture()) pieceQuads += draw.vertices.size() / 4;
    EXPECT_EQ(pieceQuads, 4u) << "the pieces of B; those of A are hidden";
    EXPECT_GE(harness->skip(), 0);
    EXPECT_GE(FramesUntilClosed(*harness), 0);
}

}  // namespace
