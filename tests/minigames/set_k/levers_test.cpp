// Levers that step indicators (62) on the harness: the cyclic steps, the pull's animation with the
// lever hidden and the indicators cross-fading over its second half, a lever without an animation,
// the solution, the state text and the reset.
#include <gtest/gtest.h>

#include <vector>

#include "engine/gfx/Animation.h"
#include "engine/gfx/Sprite.h"
#include "minigames/set_k/GameLevers.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/set_k/SetKTestSupport.h"
#include "world/AnimationManager.h"

namespace {

using set_k_fixture::kLever1;
using set_k_fixture::kLever2;
constexpr int kLeversType = 62;
// Positions in the game's sprite list. Lever 2 sits at 1, which the tests write as a literal, and
// the saved state lists the picture indices in this same order.
constexpr int kLever1Index = 0, kIndicatorAIndex = 2, kIndicatorBIndex = 3;
constexpr int kPullFrames = 70;  // 20 animation frames at 20 a second, and a little more

// Each test builds its own board through MakeLevers, then drives it with clicks and frames. The
// helpers read results from two sides: the game's fields, and the draws recorded for the last
// frame, so a frame must have run before AlphasOf means anything.
class GameLeversTest : public SetKGameTest<CGameLevers> {
protected:
    CGameLevers* MakeLevers(const set_k_fixture::Edit& edit = {}) {
        return Make(kLeversType, set_k_fixture::LeversFixture(edit));
    }
    // Runs enough frames for the pull to finish, so callers can read the stepped picture straight
    // away. The pointer is not moved off the lever afterwards.
    void Pull(const engVector& lever) {
        Click(lever);
        harness->frames(kPullFrames);
    }
    // The alpha bytes of the quads drawn with the indicator's picture `picture` in the last frame.
    std::vector<int> AlphasOf(int sprite, int picture) {
        // Draws are matched by texture handle, so this tells two pictures apart only while they
        // use different textures. An empty result means the picture was not drawn.
        class Sprite* image = Sprite(sprite).m_vImages[TSpriteStates::kStatesList].at(static_cast<size_t>(picture));
        std::vector<int> alphas;
        for (const RecordedDraw& draw : harness->lastFrameDraws())
            if (draw.call.handle == image->GetTexture() && !draw.vertices.empty())
                alphas.push_back(static_cast<int>(draw.vertices[0].col >> 24));
        return alphas;
    }
    int AnimationFrame() {
        // The lookup goes by the id the game holds for the running pull; -1 stands for no
        // animation found.
        Animation* frames = GetAnimationManager().GetCurrentFrameAnimation(game->m_nAnimation);
        return frames ? frames->GetFrame() : -1;
    }
};

TEST_F(GameLeversTest, AnIndicatorStepsCyclicallyAndTheCountedOnesAtTheirLastPictureSolve) {
    ASSERT_TRUE(MakeLevers());
    std::vector<int> steps;
    for (int i = 0; i < 3; ++i) {
        Pull(kLever1);
        steps.push_back(Sprite(kIndicatorAIndex).m_nImage);
    }
    // Indicator A has three pictures, so the third pull wraps from 2 to 0.
    EXPECT_EQ(steps, (std::vector<int>{1, 2, 0}));
    EXPECT_EQ(Sprite(kIndicatorBIndex).m_nImage, 0) << "lever 1 drives indicator A alone";
    Pull(kLever2);
    // -1 means the window stayed open for all 60 frames. Two more pulls of lever 1 then take A
    // from 0 to 2, its last picture, and the board closes.
    EXPECT_EQ(FramesUntilClosed(*harness, 60), -1) << "A back on 0: a wrong move";
    Pull(kLever1);
    Pull(kLever1);
    EXPECT_GE(FramesUntilClosed(*harness, 240), 0);
}

TEST_F(GameLeversTest, DuringTheAnimationTheLeverHidesAndTheIndicatorsFadeOverItsSecondHalf) {
    ASSERT_TRUE(MakeLevers());
    Click(kLever1);
    ASSERT_EQ(game->m_nMode, CGameLevers::kAnimating);
    EXPECT_EQ(CountSound(*harness, "lever_sound"), 1);
    bool held = false, faded = false;
    for (int i = 0; i < kPullFrames && game->m_nMode == CGameLevers::kAnimating; ++i) {
        harness->frame();
        // The frame that ends the animation also makes the switch and shows the lever again, so
        // the checks below would fail on it.
        if (game->m_nMode != CGameLevers::kAnimating) break;
        EXPECT_FALSE(Sprite(kLever1Index).visible) << "frame " << i;
        const int frame = AnimationFrame();
        const std::vector<int> shown = AlphasOf(kIndicatorAIndex, 0), next = AlphasOf(kIndicatorAIndex, 1);
        ASSERT_FALSE(shown.empty());
        if (frame < 10) {
            held = true;
            EXPECT_EQ(shown.front(), 255) << "frame " << frame;
            EXPECT_TRUE(next.empty()) << "frame " << frame;
        } else {
            faded = true;
            // The incoming picture's alpha rises from 0 at frame 10. At frame 15 it is 5 / 10 *
            // 255 = 127.5, rounded to 128, which leaves 127 for the outgoing one. At frame 10 the
            // incoming picture must already be drawn, though at alpha 0.
            const int alpha = static_cast<int>(std::lround((frame - 10) / 10.0 * 255.0));
            ASSERT_FALSE(next.empty()) << "frame " << frame;
            EXPECT_EQ(next.front(), alpha) << "frame " << frame;
            EXPECT_EQ(shown.front(), 255 - alpha) << "frame " << frame;
        }
    }
    // Without this the test could pass having seen only one half of the animation, or none of it.
    EXPECT_TRUE(held && faded);
    EXPECT_EQ(game->m_nMode, CGameLevers::kIdle) << "the switch in the update the animation stopped";
    EXPECT_EQ(Sprite(kIndicatorAIndex).m_nImage, 1);
    EXPECT_TRUE(Sprite(kLever1Index).visible);
}

TEST_F(GameLeversTest, ALeverUnderThePointerShowsImage2AndImage1OnceThePointerLeaves) {
    ASSERT_TRUE(MakeLevers());
    harness->move(set_k_fixture::OnScreen(kLever2).x, set_k_fixture::OnScreen(kLever2).y);
    harness->frame();
    EXPECT_EQ(Sprite(1).m_nImage, 2);
    harness->move(set_k_fixture::OnScreen(set_k_fixture::kIndicatorB).x, set_k_fixture::OnScreen(set_k_fixture::kIndicatorB).y);
    harness->frame();
    // A lever once hovered rests on picture 1, not on the 0 it started with.
    EXPECT_EQ(Sprite(1).m_nImage, 1);
    EXPECT_EQ(Sprite(kIndicatorBIndex).m_nImage, 0) << "an indicator takes no hover";
    harness->move(0, 0);
    harness->frame();
    EXPECT_EQ(game->m_pHoverSprite, nullptr);
}

TEST_F(GameLeversTest, ALeverWithoutAnAnimationSwitchesAtOnceWithoutASound) {
    ASSERT_TRUE(MakeLevers([](TWordsDesc& d) { d.Sprites_Desc_States[kLever1Index].dialog = "no_such_animation"; }));
    PressFrame(*harness, set_k_fixture::OnScreen(kLever1).x, set_k_fixture::OnScreen(kLever1).y);
    // The press only sets the mode; the indicator steps in the next update, which the following
    // frame runs.
    EXPECT_EQ(game->m_nMode, CGameLevers::kSwitch);
    harness->frame();
    EXPECT_EQ(Sprite(kIndicatorAIndex).m_nImage, 1) << "the update after the press";
    EXPECT_EQ(CountSound(*harness, "lever_sound"), 0);
}

TEST_F(GameLeversTest, AnIndicatorStartingOnItsLastPictureCountsAsSolved) {
    ASSERT_TRUE(MakeLevers([](TWordsDesc& d) {
        d.Sprites_Desc_States[kIndicatorAIndex].first_state = 2;
        d.Sprites_Desc_States[kIndicatorBIndex].first_state = 0;
    }));
    EXPECT_EQ(Sprite(kIndicatorAIndex).m_nImage, 2);
    // A already stands on its last picture, so it is B on 0 that holds the solution back. One pull
    // of lever 2 completes it.
    EXPECT_FALSE(game->CheckSolution());
    Pull(kLever2);
    EXPECT_GE(FramesUntilClosed(*harness, 240), 0);
}

TEST_F(GameLeversTest, TheStateIsEveryImageIndexAndTheResetEndsAPull) {
    ASSERT_TRUE(MakeLevers());
    Pull(kLever1);
    // Moving the pointer away first lets lever 1 drop from its hover picture 2 to 1, the value
    // expected in the text below.
    harness->move(0, 0);
    harness->frame();
    // In sprite order: lever 1 on 1 after its hover, lever 2 untouched on 0, A stepped to 1, B on
    // 0.
    EXPECT_EQ(State(), "<Serialize><int_array size=\"4\"><param>1</param><param>0</param><param>1</param>"
                       "<param>0</param></int_array></Serialize>");
    ExpectRestoredStateSavesAlike();
    EXPECT_EQ(Sprite(kIndicatorAIndex).m_nImage, 1);
    harness->frames(45);
    Click(kLever1);
    // Five frames end well inside the animation, so the reset meets a pull in progress with the
    // lever hidden and the indicator not yet stepped.
    harness->frames(5);
    ASSERT_EQ(game->m_nMode, CGameLevers::kAnimating);
    game->Reset();
    EXPECT_EQ(game->m_nMode, CGameLevers::kIdle);
    EXPECT_EQ(game->m_nAnimation, -1);
    EXPECT_TRUE(Sprite(kLever1Index).visible) << "the hidden lever shows again";
    EXPECT_EQ(Sprite(kIndicatorAIndex).m_nImage, 0);
    EXPECT_EQ(Sprite(kLever1Index).m_nImage, 0) << "every sprite back on its first_state";
}

}  // namespace
