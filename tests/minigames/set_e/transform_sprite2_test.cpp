// Sprite transform matching (287) on the harness: the slider drags the target's offset into its
// solution, the effect plays and the next target follows with the angles back at 0; the last wins;
// a release without a solution; a dial kept in its range and cut to 0.01 rad; a slider of equal
// bounds; the push control per frame time with a component leaving its range dropped; alternative
// solutions; rotations across 360; the step saved and restored; the target drawn scaled; the
// proximity sprites measured from the target's place through its parents.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/MediaServices.h"
#include "minigames/set_e/TransformSprite2.h"
#include "tests/minigames/harness/HarnessHosts.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/StateTexts.h"
#include "tests/minigames/harness/fixtures/TransformSprite2Fixture.h"
#include "tests/minigames/set_e/SetETestSupport.h"

namespace {

namespace shapes = transform_sprite2_fixture;
constexpr int kShapesType = 287;

// Sliders and targets are reached through the game's description, and the transform being solved
// through the active target. All helpers go through the game pointer, which must be set again
// after a restore or reset before they are used.
class TransformSprite2Test : public SetEGameTest<CTransformSprite_2> {
protected:
    // The edit changes the description before the game is built from it, so sprites added or
    // altered there go through the normal set-up. Gives null when the game cannot be built.
    CTransformSprite_2* Make(const std::function<void(TWordsDesc&)>& edit = {}) {
        if (!MakeGame(kShapesType, shapes::Fixture(edit))) return nullptr;
        UntilGateOpen();
        harness->frames(2);
        return game;
    }
    // Takes a place in the description's list, not a sprite id; a place outside the list throws.
    TSpriteStates& At(int index) { return game->words.Sprites_Desc_States.at(index); }
    // Follows the active target, so after a solved step the same call gives the next target's
    // transform.
    CTransformSprite_2::Transform& Current() { return *game->TransformOf(game->m_pActiveObject); }
    // Both values are distances from the slider's described place, not from where the knob stands
    // now. A second drag must therefore start where the first one ended, as in DragKnob(100, 140)
    // after DragKnob(0, 100).
    void DragKnob(float fromY, float toY) {
        const engVector knob = shapes::OnScreen(shapes::kSliderAt);
        harness->drag({knob.x, knob.y + fromY}, {knob.x, knob.y + toY}, 8);
    }
};

TEST_F(TransformSprite2Test, AProximitySpriteMeasuresFromTheTargetsPlaceThroughEveryParent) {
    // Target 1 hangs from sprite 50, which hangs from sprite 51: its place is its own plus both.
    const engVector placed = shapes::kTargetAt + engVector{100, 60};
    ASSERT_TRUE(Make([&](TWordsDesc& d) {
        d.Sprites_Desc_States[0].parent = 50;
        TSpriteStates link;
        link.id = 50;
        link.parent = 51;
        link.position = {100, 0};
        // A copy goes into the list, so the same variable can be altered and added again as sprite
        // 51.
        d.Sprites_Desc_States.push_back(link);
        link.id = 51;
        // No sprite has this id, so the chain of parents ends here and the place is the target's
        // own plus (100, 0) plus (0, 60).
        link.parent = 2147483647;
        link.position = {0, 60};
        d.Sprites_Desc_States.push_back(link);
        TSpriteStates near;
        near.mutex = 20;
        near.id = 60;
        near.States = {"tr_knob", "tr_knob", "tr_knob", "tr_knob"};
        // The point is 3 off on each axis, about 4.24 from the target's full place, which is
        // inside the reach of 7.07.
        near.Points = {placed + engVector{3, 3}};
        d.Sprites_Desc_States.push_back(near);
        near.id = 61;
        near.Points = {shapes::kTargetAt + engVector{100, 0}};
        d.Sprites_Desc_States.push_back(near);
    }));
    harness->frame();
    EXPECT_EQ(game->GetSpriteById(60)->m_nImage, 3) << "within the reach of point 7 (about 7.07)";
    EXPECT_EQ(game->GetSpriteById(61)->m_nImage, 1) << "the first parent's place alone is 60 away";
}

TEST_F(TransformSprite2Test, TheSliderSolvesEachTargetInTurnAndTheLastOneWins) {
    ASSERT_TRUE(Make());
    ASSERT_EQ(game->m_pActiveObject, &At(shapes::kTarget1));
    EXPECT_EQ(Current().x, 0.0f) << "the slider at its top: 0 % of (0, 200)";
    // The knob goes from 100 to 200 in a range of 100 to 300. That is 50 % of (0, 200), so the
    // offset is 100, which is target 1's solution; it is judged when the knob is let go.
    DragKnob(0, 100);
    EXPECT_EQ(At(shapes::kSlider).position.y, 200.0f);
    EXPECT_NEAR(Current().x, 100.0f, 1e-3f);
    EXPECT_EQ(game->m_nState, CTransformSprite_2::kSolvedEffect);
    EXPECT_EQ(CountSound(*harness, "tr_press"), 1);
    EXPECT_EQ(CountSound(*harness, "tr_solved"), 1);
    EXPECT_EQ(CountSound(*harness, "tr_unsolved"), 0);
    EXPECT_EQ(At(shapes::kTarget1).m_nImage, CTransformSprite_2::kImageSolved);
    EXPECT_GE(At(shapes::kTarget1).particleFxEmitter, 0) << "the effect made and started";
    At(shapes::kSlider).m_fAngle = 0.3f;  // as a dial would stand
    // The step ends within these frames. Angles go back to 0, but the slider keeps its position,
    // so target 2 starts from the 50 % at which target 1 was solved.
    harness->frames(8);
    EXPECT_EQ(At(shapes::kSlider).m_fAngle, 0.0f) << "every drawn angle back to 0 for the next target";
    EXPECT_EQ(game->m_nStep, 2);
    EXPECT_EQ(game->m_pActiveObject, &At(shapes::kTarget2));
    EXPECT_NEAR(Current().x, 0.0f, 1e-3f) << "the slider at 200: 50 % of (-100, 100)";
    EXPECT_EQ(CountSound(*harness, "tr_win"), 1);
    EXPECT_FALSE(game->completeFlag);
    // The knob goes to 240, or 70 %: -100 + 0.7 x 200 = 40, the last target's solution.
    DragKnob(100, 140);
    EXPECT_NEAR(Current().x, 40.0f, 1e-3f);
    harness->frames(10);
    EXPECT_TRUE(Completed());
    EXPECT_GE(FramesUntilClosed(*harness, 120), 0);
}

TEST_F(TransformSprite2Test, AReleaseWithoutASolutionPlaysTheSecondSoundAndWaitsAgain) {
    ASSERT_TRUE(Make());
    // The knob stops at 30 %, an offset of 60, which solves nothing. The step does not advance,
    // and one frame later the game waits for input again.
    DragKnob(0, 60);
    EXPECT_EQ(CountSound(*harness, "tr_unsolved"), 1);
    EXPECT_EQ(game->m_nStep, 1);
    harness->frame();
    EXPECT_EQ(game->m_nState, CTransformSprite_2::kWaiting);
    EXPECT_EQ(At(shapes::kTarget1).m_nImage, CTransformSprite_2::kImageWorking);
    // The drag asks for 400, but the range ends at 300, so the offset stops at 100 % of (0, 200).
    DragKnob(60, 300);  // past the slider's bottom
    EXPECT_EQ(At(shapes::kSlider).position.y, 300.0f) << "kept within its range";
    EXPECT_NEAR(Current().x, 200.0f, 1e-3f);
}

TEST_F(TransformSprite2Test, AResetDuringADragLeavesTheMoveSoundLoopingUntilTheNextRelease) {
    ASSERT_TRUE(Make());
    const engVector knob = shapes::OnScreen(shapes::kSliderAt);
    HarnessInput& input = harness->input();
    input.MoveTo(knob.x, knob.y);
    // The button goes down on the knob in one frame and the pointer moves in the next, so the
    // reset below falls in the middle of a real drag.
    input.Hold(1, true);
    harness->frame();
    input.MoveTo(knob.x, knob.y + 20);
    harness->frame();
    ASSERT_EQ(game->m_nState, CTransformSprite_2::kSliding);
    ISoundService* sounds = GetMediaServices().sound;
    ASSERT_TRUE(sounds->IsPlayingName("tr_move"));
    harness->reset();
    // The button is let go only after the reset. The new round has no drag in progress, so this
    // release does not count as the end of one and the sound goes on.
    input.Hold(1, false);
    harness->frames(3);
    EXPECT_TRUE(sounds->IsPlayingName("tr_move")) << "the reset stops no sound";
    DragKnob(0, 40);
    EXPECT_FALSE(sounds->IsPlayingName("tr_move")) << "the next release stops it";
    EXPECT_EQ(CountSound(*harness, "tr_move"), 1) << "held all along: not started again";
}

TEST_F(TransformSprite2Test, ADialStaysInItsRangeAndIsCutToAHundredthOfARadianOnRelease) {
    ASSERT_TRUE(Make([](TWordsDesc& d) {
        TSpriteStates& dial = d.Sprites_Desc_States[shapes::kSlider];
        // Turns the slider into a dial: the same two bounds are then read as degrees, here from 1
        // to 30.
        dial.dialog = "dial";
        dial.min_height = 1;
        dial.max_height = 30;  // degrees
    }));
    const engVector centre = shapes::OnScreen(shapes::kSliderAt);
    // Pressed on the knob above its centre and swept a quarter turn clockwise: kept to 30 degrees.
    harness->drag({centre.x, centre.y - 10}, {centre.x + 10, centre.y}, 8);
    EXPECT_NEAR(At(shapes::kSlider).m_fAngle, 0.52f, 1e-5f) << "30 degrees (0.5236) cut to 0.52 on release";
    EXPECT_NEAR(Current().x, 200.0f, 1e-3f) << "set while the dial stood at its 30 degrees";
}

TEST_F(TransformSprite2Test, ASliderOfEqualBoundsChangesNothing) {
    ASSERT_TRUE(Make([](TWordsDesc& d) {
        // Bounds without any width leave no percentage to compute: dividing by 150 - 150 would
        // give an infinite value or no number at all, so the transform has to stay as it is.
        d.Sprites_Desc_States[shapes::kSlider].min_height = 150;
        d.Sprites_Desc_States[shapes::kSlider].max_height = 150;
    }));
    const float before = Current().x;
    DragKnob(0, 50);
    EXPECT_EQ(Current().x, before);
    EXPECT_TRUE(std::isfinite(Current().x));
}

TEST_F(TransformSprite2Test, ThePushControlChangesTheTransformPerFrameTimeAndDropsAComponentLeavingItsRange) {
    ASSERT_TRUE(Make([](TWordsDesc& d) {
        TSpriteStates push;
        push.id = 17;
        push.mutex = 17;
        push.position = {350, 250};
        // Rates per second, multiplied by the frame time: 0.1 s gives 6 in x, 60 in y and 0.3 in
        // scale. Each component is checked against its own range, so one that is dropped does not
        // hold back the others.
        push.icon_position = {60, 600};  // offsets a second
        push.max_height = 3;             // scale a second
        push.States = {"tr_knob", "tr_knob"};
        d.Sprites_Desc_States.push_back(push);
        // On the screen (the origin at (300, 200)) offset x stays within (0, 1000), offset y within
        // (-1000, 210).
        d.Sprites_Desc_States[0].Points[0] = {0, 1000};
        d.Sprites_Desc_States[0].Points[10] = {-1000, 210};
    }));
    // Stays valid because nothing is added to the list after the set-up.
    TSpriteStates& push = game->words.Sprites_Desc_States.back();
    game->ApplyPushControl(push, 0.1f);
    EXPECT_NEAR(Current().scaleX, 1.3f, 1e-4f);
    EXPECT_NEAR(Current().x, 6.0f, 1e-4f);
    EXPECT_EQ(Current().y, 0.0f) << "200 + 60 leaves (-1000, 210): dropped";
    game->ApplyPushControl(push, 0.25f);
    EXPECT_NEAR(Current().scaleX, 1.3f, 1e-4f) << "1.3 + 0.75 leaves (0.5, 2): dropped";
    EXPECT_NEAR(Current().x, 21.0f, 1e-4f) << "the offset still taken";
    // Held on the harness: per frame time.
    const engVector at = shapes::OnScreen({350, 250});
    harness->input().MoveTo(at.x, at.y);
    harness->input().Hold(1, true);
    harness->frames(7);
    // Read after the hold has settled, so only the six full frames in between are measured and the
    // frame in which the press began does not matter.
    const float x = Current().x;
    harness->frames(6);
    EXPECT_NEAR(Current().x - x, 60.0f * 6.0f / 60.0f, 0.5f) << "six frames at 60 a second";
    harness->input().Hold(1, false);
    harness->frame();
    EXPECT_EQ(game->m_nState, CTransformSprite_2::kChoose);
}

TEST_F(TransformSprite2Test, AnyAlternativeSolvesAndRotationsCompareAcross360) {
    ASSERT_TRUE(Make([](TWordsDesc& d) {
        // Each text is one full alternative of offset, rotation and scale, with or without spaces
        // around the signs. The offset is a screen place, so (300, 200) is the target at rest. The
        // first alternative fails as its place and scale are far off.
        d.Sprites_Desc_States[0].strings = {"0x0 | 0x0 | 9x9", "300 x 200|0 x 10|1 x 1"};
    }));
    EXPECT_FALSE(game->IsTargetSolved(At(shapes::kTarget1))) << "the second alternative wants 10 degrees";
    Current().rotation = 10;
    EXPECT_TRUE(game->IsTargetSolved(At(shapes::kTarget1))) << "the second alternative";
    Current().rotation = 370;
    EXPECT_TRUE(game->IsTargetSolved(At(shapes::kTarget1))) << "370 as 10";
    Current().rotation = 16;
    EXPECT_FALSE(game->IsTargetSolved(At(shapes::kTarget1))) << "6 degrees off, tolerance 5";
    struct Turn {
        float solution, rotation;
        bool matches;
    };
    // A full turn more or less is allowed for, as with 370 for 10 or 350 for -10. The pair 0 and
    // 360 does not match, though, so a solution of 0 accepts no whole turn.
    for (const Turn& t : {Turn{10, 370, true}, Turn{-10, 350, true}, Turn{10, 350, false}, Turn{-10, -370, true},
                          Turn{0, 360, false}, Turn{360, 360, true}}) {
        SCOPED_TRACE(std::to_string(t.solution) + " / " + std::to_string(t.rotation));
        EXPECT_EQ(CTransformSprite_2::RotationMatches(t.solution, t.rotation, 1.0f), t.matches);
    }
}

TEST_F(TransformSprite2Test, TheStepIsSavedAndARestoreSetsTheTargetFromTheSliders) {
    ASSERT_TRUE(Make());
    std::optional<std::string> text = game->SaveState();
    ASSERT_TRUE(text);
    EXPECT_EQ(RawStateText(*text), "<Serialize><int_array size=\"1\"><param>1</param></int_array></Serialize>");
    // Solves target 1 so that the saved step becomes 2. The slider's position is not part of the
    // text.
    DragKnob(0, 100);
    harness->frames(8);
    text = game->SaveState();
    EXPECT_EQ(RawStateText(*text), "<Serialize><int_array size=\"1\"><param>2</param></int_array></Serialize>");
    const MiniGameTexts saved = harness->save();
    // A restore may replace the game, so the pointer is fetched again before a helper uses it.
    ASSERT_NE(harness->restore(saved), nullptr);
    game = dynamic_cast<CTransformSprite_2*>(harness->game());
    ASSERT_TRUE(game);
    EXPECT_EQ(game->m_nStep, 2);
    EXPECT_EQ(game->m_pActiveObject, &At(shapes::kTarget2));
    // The knob is back at 0 % of (-100, 100), although it stood at 50 % when the text was saved.
    EXPECT_NEAR(Current().x, -100.0f, 1e-3f) << "from the slider at its described top";
    EXPECT_EQ(harness->save(), saved);
    EXPECT_FALSE(game->LoadState("garbage"));
    harness->reset();
    game = dynamic_cast<CTransformSprite_2*>(harness->game());
    ASSERT_TRUE(game);
    EXPECT_EQ(game->m_nStep, 1);
}

TEST_F(TransformSprite2Test, OnlyTheCurrentTargetIsDrawnWithItsOffsetAndScales) {
    // The speed field serves as the target's starting scale here: a picture of 48 becomes 72,
    // which reaches 36 to each side of its centre.
    ASSERT_TRUE(Make([](TWordsDesc& d) { d.Sprites_Desc_States[0].speed = 1.5f; }));
    Current().x = 20;
    const std::vector<RecordedDraw> drawn = harness->drawn([this] { game->Render(); });
    const engVector at = shapes::OnScreen(shapes::kTargetAt) + engVector{20, 0};
    EXPECT_TRUE(HasQuadBox(DrawnQuadBoxes(drawn), at.x - 36, at.y - 36, at.x + 36, at.y + 36)) << "48 x 1.5";
    // Both targets' pictures are counted together and must give a single quad: the current one is
    // drawn once and the other not at all.
    EXPECT_EQ(QuadsOfPicture(drawn, At(shapes::kTarget2).m_vImages[TSpriteStates::kStatesList][0]) +
                  QuadsOfPicture(drawn, At(shapes::kTarget1).m_vImages[TSpriteStates::kStatesList][0]),
              1)
        << "target 2 waits for its step";
}

}  // namespace
