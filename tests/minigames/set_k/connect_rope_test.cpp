// Ropes untangled on a curve (72) on the harness: horizontal drag along the curve, its ends, the
// crossing rule (reversed ropes, a shared peg, the midpoint slack), the solve on release, the state
// text and the rope stretched between its pegs.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "core/CoreEngine.h"
#include "engine/system/Engine.h"
#include "flow/GameCursor.h"
#include "game/LocationHost.h"
#include "game/PlayLocationHost.h"
#include "minigames/set_k/GameConnectRope.h"
#include "tests/minigames/harness/HarnessHosts.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/set_k/SetKTestSupport.h"

namespace {

constexpr int kRopeType = 72;
constexpr int kPeg1Index = 0, kPeg2Index = 1;

class ConnectRopeTest : public SetKGameTest<CGameConnectRope> {
protected:
    CGameConnectRope* MakeRopes(const set_k_fixture::Edit& edit = {}) {
        return Make(kRopeType, set_k_fixture::ConnectRopeFixture(edit));
    }
    engVector PegOnScreen(int index) { return set_k_fixture::OnScreen(game->CurvePoint(Sprite(index).min_height)); }
    void DragPeg(int index, const engVector& by) {
        const engVector from = PegOnScreen(index);
        harness->drag(from, from + by, 10);
        harness->frames(2);
    }
};

TEST_F(ConnectRopeTest, HorizontalDragMovesAPegAlongTheCurveAndStopsAtItsEnds) {
    struct Case {
        engVector by;
        float t;
    };
    // Ropes 1000 and 1001 both join pegs 1 and 3, the second reversed: they always cross, so no
    // release closes the window.
    for (const Case& c : {Case{{250, 0}, 0.6f}, Case{{0, 150}, 0.1f}, Case{{-100, 0}, 0.0f}, Case{{500, 0}, 1.0f}}) {
        ASSERT_TRUE(MakeRopes([](TWordsDesc& d) {
            d.Sprites_Desc_States[6].first_state = 3;
            d.Sprites_Desc_States[6].need_state = 1;
        }));
        DragPeg(kPeg1Index, c.by);
        EXPECT_NEAR(Sprite(kPeg1Index).min_height, c.t, 1e-4f) << c.by.x << ", " << c.by.y;
        EXPECT_EQ(game->m_nState, CGameConnectRope::kIdle);
        EXPECT_FALSE(game->completeFlag) << "reversed ropes on the same pegs cross";
    }
    EXPECT_EQ(game->CurvePoint(1.0f), (engVector{300, 0})) << "the curve's end";
    game->words.points.pop_back();
    EXPECT_EQ(game->CurvePoint(0.5f), (engVector{0, 0})) << "without four points";
}

// The play tier's own pointer answers with the harness's pointer and keys: its MovePointer puts the
// engine's pointer there (at a scale of 1, as the program's does through the screen layout).
class RopeProgramPointer : public PanelFreeLocationHost {
public:
    explicit RopeProgramPointer(HarnessInput& input) : input_(input) { SetLocationHost(this); }
    ~RopeProgramPointer() override { SetLocationHost(&input_); }
    void PointerPosition(float* x, float* y) override { input_.PointerPosition(x, y); }
    bool KeyHeld(int key) override { return input_.KeyHeld(key); }
    bool KeyWentDown(int key) override { return input_.KeyWentDown(key); }
    bool KeyWentUp(int key) override { return input_.KeyWentUp(key); }

private:
    HarnessInput& input_;
};

TEST_F(ConnectRopeTest, ThePointerIsHiddenWhileAPegSlidesAndTheReleasePutsItOnThePeg) {
    for (const bool program : {false, true}) {
        ASSERT_TRUE(MakeRopes());
        HarnessInput& input = harness->input();
        std::unique_ptr<RopeProgramPointer> host;
        if (program) host = std::make_unique<RopeProgramPointer>(input);
        const engVector from = PegOnScreen(kPeg2Index);
        harness->move(from.x, from.y);
        SetGameCursor(0);
        input.Hold(1, true);
        harness->frame();
        ASSERT_EQ(game->m_nState, CGameConnectRope::kDragging);
        // 50 to the right (t 0.3 to 0.4) and 40 down, which the peg does not follow.
        harness->move(from.x + 50, from.y + 40);
        EXPECT_EQ(g_GameCursor.CurrentKind(), -1) << "hidden while the peg slides";
        EXPECT_EQ(game->m_nCursorKind, -1);
        input.Hold(1, false);
        harness->frame();
        EXPECT_EQ(game->m_nState, CGameConnectRope::kIdle);
        const engVector peg = game->CurvePoint(0.4f) + game->m_vFieldOrigin;
        engVector pointer;
        if (program) GetCoreEngine()->Input_GetMousePos(&pointer.x, &pointer.y);
        else pointer = {input.X(), input.Y()};
        EXPECT_NEAR(pointer.x, peg.x, 1e-3f) << "on the peg's point of the curve, program " << program;
        EXPECT_NEAR(pointer.y, peg.y, 1e-3f) << "program " << program;
    }
}

TEST_F(ConnectRopeTest, TheCrossingRule) {
    struct Case {
        engVector a1, b1, a2, b2;
        bool cross;
        const char* what;
    };
    for (const Case& c : {Case{{0, 0}, {10, 10}, {10, 10}, {0, 0}, true, "the same pegs reversed (parallel)"},
                          Case{{0, 0}, {10, 0}, {10, 0}, {10, 10}, false, "meeting in one peg"},
                          Case{{0, 0}, {10, 10}, {0, 10}, {10, 0}, false, "crossing at both midpoints"},
                          Case{{0, 0}, {20, 0}, {4, -5}, {4, 15}, true, "crossing off the midpoints"},
                          Case{{0, 0}, {10, 0}, {20, -5}, {20, 5}, false, "apart"}})
        EXPECT_EQ(CGameConnectRope::SegmentsCross(c.a1, c.b1, c.a2, c.b2), c.cross) << c.what;
}

TEST_F(ConnectRopeTest, TheReleaseTestsTheRopesAndUntangledOnesSolveIt) {
    ASSERT_TRUE(MakeRopes());
    EXPECT_FALSE(game->AreRopesUntangled());
    const engVector from = PegOnScreen(kPeg2Index);
    harness->drag(from, from + engVector{50, 0}, 10);
    ASSERT_TRUE(harness->game());
    EXPECT_NEAR(Sprite(kPeg2Index).min_height, 0.4f, 1e-4f);
    EXPECT_FALSE(game->completeFlag);
    EXPECT_EQ(FramesUntilClosed(*harness, 30), -1) << "still crossing";
    // On to t 0.7: pegs 1, 3, 2, 4 along the curve, the ropes apart; the window closes.
    DragPeg(kPeg2Index, {150, 0});
    EXPECT_TRUE(!harness->game() || game->completeFlag);
    EXPECT_GE(FramesUntilClosed(*harness, 60), 0);
}

TEST_F(ConnectRopeTest, TheStateIsOneZeroPerSpriteAndTheResetPutsThePegsBack) {
    ASSERT_TRUE(MakeRopes());
    DragPeg(kPeg2Index, {50, 0});
    EXPECT_EQ(State(), "<Serialize><int_array size=\"7\"><param>0</param><param>0</param><param>0</param><param>0</param>"
                       "<param>0</param><param>0</param><param>0</param></int_array></Serialize>");
    ExpectRestoredStateSavesAlike();
    EXPECT_NEAR(Sprite(kPeg2Index).min_height, 0.3f, 1e-4f) << "a restored game starts from the description";
    DragPeg(kPeg2Index, {50, 0});
    game->Reset();
    EXPECT_NEAR(Sprite(kPeg2Index).min_height, 0.3f, 1e-4f);
}

TEST_F(ConnectRopeTest, ARopeIsStretchedFromPegToPeg) {
    // Pegs 1 and 4 at t 0.1 and 0.9 stand level: the rope between them lies flat.
    ASSERT_TRUE(MakeRopes([](TWordsDesc& d) {
        d.Sprites_Desc_States[5].need_state = 4;
        d.Sprites_Desc_States[6].first_state = 0;
    }));
    harness->frame();
    const float length = game->CurvePoint(0.9f).x - game->CurvePoint(0.1f).x;
    const auto quads = SpriteQuadExtents(*harness, Sprite(4).m_vImages[TSpriteStates::kStatesList].at(0));
    ASSERT_FALSE(quads.empty());
    EXPECT_NEAR(quads.front().x, length, 0.5f) << "64 wide, scaled to the rope's length";
    EXPECT_NEAR(quads.front().y, 4.0f, 0.5f);
}

}  // namespace
