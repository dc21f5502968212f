// The shield bars (49) on the harness: the click that moves a bar "pause_time" in steps of 2, a
// "pause_time" below 0 stepping a held handle's bar the other way, the handle movie's settle, the
// drag that follows the pointer up to the window's ends, barriers, pushed bars (the other way, and
// a cycle of links moving each bar once), the stepping variant and its stops, the lamps, the skip
// glide and its pause, the clip groups, the reset and the saved positions.
#include <gtest/gtest.h>

#include <string>

#include "core/DebugDraw.h"
#include "core/MediaServices.h"
#include "minigames/set_l/Shield.h"
#include "tests/minigames/harness/MiniGameFixture.h"
#include "tests/minigames/harness/StateTexts.h"
#include "tests/minigames/set_l/SetLTestSupport.h"
#include "tests/support/FakeMedia.h"

namespace {
constexpr int kShieldType = 49;
// The sprites stand in the order bar, forward handle, back handle, as pieces 0, 1 and 2.
// kShieldOnBar lies 80 to the right of the bar's start at x 40, where a press takes the bar itself
// and not a handle.
const engVector kShieldForward{300, 40}, kShieldBack{300, 120}, kShieldOnBar{120, 40};

// The fixture without "MouseClick": the bars follow drags and held handles.
TWordsDesc ShieldFreeDescription() {
    TWordsDesc description = set_l_fixture::ShieldDescription();
    // This drops every parameter, so a test that needs one has to set it after this call.
    description.params.clear();
    return description;
}

// A second bar ("mutex" 2) below the first, pushed by it.
TWordsDesc ShieldLinkedDescription() {
    TWordsDesc description = ShieldFreeDescription();
    // Copied before the link is set, so the second bar has no neighbours and the push goes one
    // way.
    TSpriteStates second = description.Sprites_Desc_States[0];
    second.mutex = 2;
    // Its needed place is its start, so the second bar counts as in place until it is pushed.
    second.position = second.need_position = {40, 100};
    // Links name a bar by its "mutex" and not by its index; the second bar becomes piece 3, behind
    // the two handles.
    description.Sprites_Desc_States[0].neighbors = "2";
    description.Sprites_Desc_States.push_back(second);
    return description;
}

TParam ShieldParam(const char* name) {
    TParam param;
    param.name = name;
    param.value = "1";
    return param;
}
}  // namespace

class ShieldTest : public SetLGameTest<CShield> {
protected:
    // Frames until the completion flag is set (the window may close in the same frame).
    int ShieldFramesToCompletion(int cap = 60) {
        for (int frames = 1; frames <= cap; ++frames) {
            harness->frame();
            // The harness is asked first, because game must not be read once the window has closed
            // and the harness has no game.
            if (!harness->game() || game->completeFlag) return frames;
        }
        return cap + 1;
    }
};

TEST_F(ShieldTest, OneClickOnTheHandleMovesTheBarPauseTimeInStepsOfTwoAndSolves) {
    ASSERT_TRUE(Make(kShieldType, set_l_fixture::ShieldDescription()));
    // "pause_time" is 20 here, so the click takes the bar from 40 to its needed x of 60 in ten
    // frames.
    Click(kShieldForward);
    EXPECT_EQ(game->m_nState, CShield::kAutoMove);
    EXPECT_FLOAT_EQ(Piece(0).position.x, 40.0f) << "the move starts in the next frame";
    harness->frame();
    EXPECT_FLOAT_EQ(Piece(0).position.x, 42.0f);
    harness->frames(4);
    EXPECT_FLOAT_EQ(Piece(0).position.x, 50.0f) << "five frames: five steps of 2";
    harness->frames(5);
    EXPECT_FLOAT_EQ(Piece(0).position.x, 60.0f);
    // The tenth step only reaches the distance; the bar is released, and the win checked, in the
    // frame after it.
    harness->frame();
    EXPECT_EQ(game->m_nState, CShield::kSolved) << "the released bar is in place";
    EXPECT_EQ(Piece(0).m_nImage, CShield::kLookInPlace);
    EXPECT_FALSE(game->completeFlag);
    harness->frames(8);
    EXPECT_FALSE(game->completeFlag) << "0.13 s of 0.2";
    // 0.2 s are 12 frames and 8 have run, so a few more must be enough.
    EXPECT_LE(ShieldFramesToCompletion(), 6) << "complete past 0.2 s";
    EXPECT_EQ(Count("setl_win"), 1);
    EXPECT_GE(FramesUntilClosed(*harness), 0);
}

TEST_F(ShieldTest, AClickWithNoPauseTimeMovesNothingAndTheBackHandleMovesBack) {
    TWordsDesc description = set_l_fixture::ShieldDescription();
    description.pause_time = 0.0f;
    ASSERT_TRUE(Make(kShieldType, description));
    Click(kShieldForward);
    harness->frames(3);
    EXPECT_FLOAT_EQ(Piece(0).position.x, 40.0f) << "no distance: released at once";
    EXPECT_EQ(game->m_nState, CShield::kIdle);

    ASSERT_TRUE(Make(kShieldType, set_l_fixture::ShieldDescription()));
    Click(kShieldBack);
    // The way back to 20 takes ten steps; the frames beyond them show that the bar stops there.
    harness->frames(15);
    EXPECT_FLOAT_EQ(Piece(0).position.x, 20.0f);
    EXPECT_EQ(game->m_nState, CShield::kIdle);
    EXPECT_FALSE(game->completeFlag);
}

// "pause_time" is the handles' step, 2 only when 0: one below 0 steps the bar the other way, the
// back handle taking it forward.
TEST_F(ShieldTest, APauseTimeBelowZeroStepsTheHeldHandlesBarTheOtherWay) {
    TWordsDesc description = ShieldFreeDescription();
    // The back handle's direction and the negative step cancel out, so the bar goes forward by 3 a
    // frame. The size of the step is kept and not replaced by the usual 2.
    description.pause_time = -3.0f;
    ASSERT_TRUE(Make(kShieldType, description));
    for (int frame = 0; frame < 4; ++frame) Press(kShieldBack, true);
    EXPECT_FLOAT_EQ(Piece(0).position.x, 49.0f) << "four frames held: the press, then three steps of 3 forward";
    Press(kShieldBack, false);
    EXPECT_FLOAT_EQ(Piece(0).position.x, 49.0f);
}

// The handle-movie variant: once the bar's movie has played "timer" seconds the bar settles
// "pause_time" along at its "speed", and a bar of no "speed" lands there at once; either way the
// move ends and the shield takes presses again.
TEST_F(ShieldTest, AHandleMovieSettlesTheBarAndASettleOfNoSpeedLandsAtOnce) {
    // Both speeds must end at the same place and in the same state; 0 must not leave the bar
    // settling forever.
    for (const float speed : {1.0f, 0.0f}) {
        SCOPED_TRACE(speed);
        TWordsDesc description = ShieldFreeDescription();
        description.type_no_demo = true;
        description.Puzzle.field_data.width = 400;  // the settled bar inside the field
        TSpriteStates& bar = description.Sprites_Desc_States[0];
        // The needed place is moved off to x 100, so the bar settling at 60 does not solve the
        // game and the state can return to idle.
        bar.need_position = {100, 40};
        bar.movie = "mov_setl_fire";
        bar.timer = 0.1f;
        bar.speed = speed;
        MiniGameFixture fixture = set_l_fixture::Fixture(description);
        // The movie is longer than the bar's "timer" of 0.1 s, so the settle is started by the
        // timer and not by the movie's end.
        fixture.movies["mov_setl_fire"] = 0.5f;
        ASSERT_TRUE(MakeFrom(kShieldType, fixture));
        Press(kShieldForward, true);
        Press(kShieldForward, false);
        EXPECT_EQ(game->m_nState, CShield::kHandleMovie);
        // Four frames are 0.067 s, still short of the timer.
        harness->frames(4);
        EXPECT_FLOAT_EQ(Piece(0).position.x, 40.0f) << "0.1 s of movie first";
        // 24 frames are 0.4 s, so the bar has settled before the movie's 0.5 s are over.
        harness->frames(20);
        EXPECT_FLOAT_EQ(Piece(0).position.x, 60.0f) << "40 and \"pause_time\" 20";
        EXPECT_EQ(game->m_nState, CShield::kIdle);
    }
}

TEST_F(ShieldTest, ADraggedBarFollowsThePointerAndStopsExactlyAtTheWindowsEnds) {
    ASSERT_TRUE(Make(kShieldType, ShieldLinkedDescription()));
    // The first frame of the press picks the bar and notes the pointer; movement is measured from
    // there.
    Press(kShieldOnBar, true);
    EXPECT_EQ(game->m_pSpriteBar, &Piece(0));
    // The pointer moves by (10, 7), but a bar runs along x and ignores the 7.
    Press(kShieldOnBar + engVector{10, 7}, true);
    EXPECT_FLOAT_EQ(Piece(0).position.x, 50.0f) << "the pointer's x motion alone";
    EXPECT_FLOAT_EQ(Piece(0).position.y, 40.0f);
    EXPECT_FLOAT_EQ(Piece(3).position.x, 50.0f) << "the linked bar pushed along";
    const int steps = Count("setl_step");
    EXPECT_GE(steps, 1);
    // 50 + 50 = 100, with the next step past the window start: the stop, without sound or push.
    Press(kShieldOnBar + engVector{60, 7}, true);
    EXPECT_FLOAT_EQ(Piece(0).position.x, 100.0f);
    EXPECT_FLOAT_EQ(Piece(3).position.x, 50.0f);
    EXPECT_EQ(Count("setl_step"), steps);
    // The pointer goes back by 260, which would put the bar at -160. It is held at 0, so the 200
    // long bar still covers the window from 100 to 200; at the other end that limit was x 100.
    Press(kShieldOnBar + engVector{-200, 7}, true);
    EXPECT_FLOAT_EQ(Piece(0).position.x, 0.0f) << "its far edge (x + 200) on the window end 200";
    Press(kShieldOnBar + engVector{-200, 7}, false);
    // The bar was let go at 0 and not at its needed 60, so the game goes back to idle.
    EXPECT_EQ(game->m_nState, CShield::kIdle);
    EXPECT_EQ(Count("setl_release"), 1);
    // Reset: every sprite home.
    harness->reset();
    EXPECT_EQ(Piece(0).position, (engVector{40, 40}));
    EXPECT_EQ(Piece(3).position, (engVector{40, 100}));
}

TEST_F(ShieldTest, ABarHeldStillTakesAStepOfNothingWhoseSoundStartsAgainWhenItEnds) {
    ASSERT_TRUE(Make(kShieldType, ShieldFreeDescription()));
    Press(kShieldOnBar, true);
    ASSERT_EQ(game->m_pSpriteBar, &Piece(0));
    Press(kShieldOnBar, true);
    EXPECT_FLOAT_EQ(Piece(0).position.x, 40.0f) << "the pointer did not move";
    EXPECT_EQ(Count("setl_step"), 1) << "a step of 0 is still a step";
    Press(kShieldOnBar, true);
    EXPECT_EQ(Count("setl_step"), 1) << "not again while it plays";
    // Stands in for the sound reaching its end; the next held frame may then start it again.
    GetMediaServices().sound->StopName("setl_step");
    Press(kShieldOnBar, true);
    EXPECT_EQ(Count("setl_step"), 2);
    Press(kShieldOnBar, false);
    EXPECT_FLOAT_EQ(Piece(0).position.x, 40.0f);
}

TEST_F(ShieldTest, TheBarsEffectsAreDrawnAtTheGameAlpha) {
    TWordsDesc description = ShieldFreeDescription();
    description.Sprites_Desc_States[0].particle_fx = "fx_setl_right";
    ASSERT_TRUE(Make(kShieldType, description));
    const int emitter = Piece(0).particleFxEmitter;
    ASSERT_GE(emitter, 0);
    auto* particles = dynamic_cast<FakeParticles*>(GetMediaServices().particles);
    ASSERT_TRUE(particles);
    const float alphaWas = static_cast<float>(game->GetGameAlpha());
    // A value unlike full alpha, so the emitter's cap can only match if drawing passes the game's
    // alpha on.
    game->SetGameAlpha(96);
    game->Render();
    ASSERT_TRUE(particles->caps.count(emitter));
    EXPECT_EQ(particles->caps[emitter], 96);
    game->SetGameAlpha(alphaWas);
}

TEST_F(ShieldTest, BarriersPushesTheOtherWayAndACycleOfLinks) {
    // barrier is the x at which the first bar is blocked, otherWay reverses the push, backLink is
    // the second bar's own link, and first and second are the x values expected after one step of
    // 10 from 40.
    struct Case {
        const char* what;
        float barrier;
        bool otherWay;
        const char* backLink;
        float first, second;
    };
    // The step runs from 40 to 50: barriers at 45 and at exactly 50 stop it, one at 50.5 does not,
    // and 0 lies behind the bar. A stopped first bar still pushes the second, from 40 to 50, or to
    // 30 when the push is reversed.
    const Case cases[] = {
        {"plain push", 0.0f, false, "", 50.0f, 50.0f},
        {"a barrier at 45 undoes the step, yet pushes", 45.0f, false, "", 40.0f, 50.0f},
        {"a barrier exactly at the step's end", 50.0f, false, "", 40.0f, 50.0f},
        {"a barrier just past it", 50.5f, false, "", 50.0f, 50.0f},
        {"accept_good_state pushes back", 0.0f, true, "", 50.0f, 30.0f},
        {"a cycle moves each bar once", 0.0f, false, "1", 50.0f, 50.0f},
    };
    for (const Case& c : cases) {
        TWordsDesc description = ShieldLinkedDescription();
        description.Sprites_Desc_States[0].icon_position = {c.barrier, 0};
        description.Sprites_Desc_States[0].accept_good_state = c.otherWay;
        // Link "1" leads from the second bar back to the first, so a push that did not remember
        // the bars it had moved would go round without end.
        description.Sprites_Desc_States[3].neighbors = c.backLink;
        ASSERT_TRUE(Make(kShieldType, description));
        const int sounds = Count("setl_step");
        // The result is true even where a barrier undoes the step, since the linked bar has still
        // moved and the sound has played.
        EXPECT_TRUE(game->MoveBar(CShield::kDirForward, 10.0f, &Piece(0))) << c.what;
        EXPECT_FLOAT_EQ(Piece(0).position.x, c.first) << c.what;
        EXPECT_FLOAT_EQ(Piece(3).position.x, c.second) << c.what;
        EXPECT_GT(Count("setl_step"), sounds) << c.what;
        // No sprite may keep this mark after the move, or a later push could take it for a bar
        // already moved.
        for (const TSpriteStates& sprite : game->words.Sprites_Desc_States) EXPECT_FALSE(sprite.active_factor) << c.what;
    }
    // A direction that is neither of the two, or no bar, is refused.
    EXPECT_FALSE(game->MoveBar(5, 10.0f, &Piece(0)));
    EXPECT_FALSE(game->MoveBar(CShield::kDirForward, 10.0f, nullptr));
}

TEST_F(ShieldTest, TheSteppingVariantMovesBetweenItsStopsAndNeedsFourPoints) {
    TWordsDesc description = ShieldFreeDescription();
    // This flag selects the stepping variant, which reads its stops from the third and fourth
    // points; the plain fixture has just two.
    description.CheckButtonNeed = true;
    ASSERT_TRUE(Make(kShieldType, description));
    EXPECT_FALSE(game->MoveBar(CShield::kDirForward, 10.0f, &Piece(0))) << "two points: nothing moves";
    EXPECT_FLOAT_EQ(Piece(0).position.x, 40.0f);

    // The stops are the x of the last two points, 30 below and 55 above.
    description.points = {{100, 200}, {20, 60}, {30, 0}, {55, 0}};
    ASSERT_TRUE(Make(kShieldType, description));
    EXPECT_TRUE(game->MoveBar(CShield::kDirForward, 10.0f, &Piece(0)));
    EXPECT_TRUE(game->MoveBar(CShield::kDirForward, 10.0f, &Piece(0)));
    // A step is allowed while the bar stands below the stop, and may then carry it past: 40 to 50,
    // 50 to 60. At 60 the next one is refused.
    EXPECT_FLOAT_EQ(Piece(0).position.x, 60.0f) << "50 was below the upper stop 55";
    EXPECT_FALSE(game->MoveBar(CShield::kDirForward, 10.0f, &Piece(0)));
    EXPECT_FLOAT_EQ(Piece(0).position.x, 60.0f);
    // A held handle steps once per press.
    for (int frame = 0; frame < 5; ++frame) Press(kShieldBack, true);
    Press(kShieldBack, false);
    EXPECT_FLOAT_EQ(Piece(0).position.x, 40.0f) << "one step of \"pause_time\" 20";
}

TEST_F(ShieldTest, LampsDecideTheWinWhenAsked) {
    TWordsDesc description = ShieldFreeDescription();
    description.params = {ShieldParam("indicator_win_check")};
    // The holes are offsets from the bar's position, so they move with the bar.
    description.Sprites_Desc_States[0].Points = {{0, -5}, {0, 5}};
    TSpriteStates lamp = description.Sprites_Desc_States[1];
    lamp.mutex = CShield::kIndicator;
    lamp.position = {300, 200};
    lamp.sequence = 0;
    // For this lamp min_length is how far a hole may be from it in y, and brush is how many holes
    // it has to see.
    lamp.min_length = 1.0f;
    lamp.brush = 1;
    description.Sprites_Desc_States.push_back(lamp);
    // Hole y: 40 - 5 and 40 + 5; the lamp at y 35 sees one.
    description.Sprites_Desc_States.back().position.y = 35.5f;
    ASSERT_TRUE(Make(kShieldType, description));
    game->UpdateIndicators();
    EXPECT_EQ(Piece(3).m_nImage, CShield::kLookInPlace) << "one hole within 1";
    // The bar stands at 40 and needs 60; with "indicator_win_check" the lit lamp alone decides.
    EXPECT_TRUE(game->IsSolved()) << "the bar away from its needed place";
    // Two holes are now asked for and still one is in reach, so the lamp goes out and the win with
    // it.
    Piece(3).brush = 2;
    game->UpdateIndicators();
    EXPECT_EQ(Piece(3).m_nImage, CShield::kLookNormal);
    EXPECT_FALSE(game->IsSolved());

    // The lamp of one bar: that bar's y against its needed y.
    description.hide_hint = true;
    description.Sprites_Desc_States.back().brush = 1;
    description.Sprites_Desc_States[0].need_position = {60, 41};
    ASSERT_TRUE(Make(kShieldType, description));
    game->UpdateIndicators();
    EXPECT_EQ(Piece(3).m_nImage, CShield::kLookInPlace) << "y 40 within 1 of 41";
    // The distance grows from 1, which still counted, to 1.5, past the lamp's min_length of 1.
    Piece(0).need_position.y = 41.5f;
    game->UpdateIndicators();
    EXPECT_EQ(Piece(3).m_nImage, CShield::kLookNormal);
}

TEST_F(ShieldTest, TheSkipGlidesTheBarsHomeThenCompletesAfterThePause) {
    ASSERT_TRUE(Make(kShieldType, set_l_fixture::ShieldDescription()));
    Piece(0).speed = 0.0f;
    // A normal move changes x alone and could never reach y 41, so arriving there shows that the
    // glide takes both axes.
    Piece(0).need_position.y = 41.0f;  // off the bar's axis
    // False means the skip is not finished yet: the bars must glide first and the game completes
    // later, through its normal frames.
    EXPECT_FALSE(game->Skip());
    EXPECT_EQ(game->m_nState, CShield::kSkipGlide);
    harness->frame();
    // Speed 0 reads 1: 333 units a second.
    EXPECT_NEAR(Piece(0).position.x, 40.0f + 333.0f / 60.0f, 0.1f);
    // About 20 units at 5.55 a frame take four frames; by the fifth the bar must stand exactly on
    // its place and not beyond it.
    harness->frames(4);
    EXPECT_FLOAT_EQ(Piece(0).position.x, 60.0f);
    EXPECT_FLOAT_EQ(Piece(0).position.y, 41.0f) << "straight to its need_position";
    EXPECT_EQ(game->m_nState, CShield::kSolved);
    // The same pause as after a win by hand: 8 of its 12 frames.
    harness->frames(8);
    EXPECT_FALSE(game->completeFlag) << "the pause of 0.2 s";
    EXPECT_LE(ShieldFramesToCompletion(), 6);
    EXPECT_EQ(Count("setl_win"), 1);
}

TEST_F(ShieldTest, SpritesOfAClipGroupAreDrawnClippedToItsRectangle) {
    // Clipping depends on this shared setting, which is put back at the end of the test.
    GetClipSettings().hasProfile = true;
    TWordsDesc description = ShieldFreeDescription();
    TSpriteStates open = description.Sprites_Desc_States[1];
    open.mutex = CShield::kClipOpen;
    // The marker has no images of its own; it just carries the group's rectangle, with the size
    // 100 by 40 in need_position.
    open.States.clear();
    open.position = {100, 20};
    open.need_position = {100, 40};
    TSpriteStates close = open;
    close.mutex = CShield::kClipClose;
    auto& sprites = description.Sprites_Desc_States;
    // The opening marker goes before the bar and the closing one right after it, so the bar
    // becomes piece 1 and the first handle piece 3.
    sprites.insert(sprites.begin(), open);
    sprites.insert(sprites.begin() + 2, close);
    ASSERT_TRUE(Make(kShieldType, description));
    Sprite* bar = Image(Piece(1), TSpriteStates::kStatesList);
    Sprite* handle = Image(Piece(3), TSpriteStates::kStatesList);
    // The window's rectangle (400, 220) 100 x 40 in design units, as the screen scales it.
    GfxRect barClip{}, handleClip{};
    for (const RecordedDraw& draw : harness->lastFrameDraws()) {
        if (bar && draw.call.handle == bar->GetTexture()) barClip = draw.call.clip;
        if (handle && draw.call.handle == handle->GetTexture()) handleClip = draw.call.clip;
    }
    EXPECT_GT(barClip.w, 0);
    EXPECT_LE(barClip.w, 100);
    EXPECT_LE(barClip.h, 40);
    // The screen's scale changes both sides alike, so the ratio 100 / 40 = 2.5 can be checked
    // without knowing the scale.
    EXPECT_NEAR(static_cast<float>(barClip.w) / static_cast<float>(barClip.h), 2.5f, 0.1f);
    EXPECT_NE(handleClip.w, barClip.w) << "the handle after the group's end is not clipped";
    EXPECT_TRUE(DrawnNear(bar, {40, 40}));
    GetClipSettings().hasProfile = false;
}

TEST_F(ShieldTest, ThePositionsAreSavedAndABarRestoredOnItsPlaceShowsItsPlaceLook) {
    ASSERT_TRUE(Make(kShieldType, set_l_fixture::ShieldDescription()));
    std::string golden;
    // All three sprites are saved in list order, the handles too, though they do not move. Each
    // coordinate is written twice, as an attribute and as a child element.
    for (const auto& [x, y] : {std::pair{40, 40}, std::pair{300, 40}, std::pair{300, 120}}) {
        const std::string sx = std::to_string(x), sy = std::to_string(y);
        golden += "<eng_vector x=\"" + sx + "\" y=\"" + sy + "\"><x>" + sx + "</x><y>" + sy + "</y></eng_vector>";
    }
    EXPECT_EQ(RawStateText(harness->save().texts[0]),
              "<Serialize><eng_vec_array size=\"3\">" + golden + "</eng_vec_array></Serialize>");
    // A shorter list than the three sprites is accepted, and so is an element with attributes
    // alone.
    ASSERT_TRUE(game->LoadState("<Serialize><eng_vec_array size=\"1\"><param x=\"60\" y=\"40\"/></eng_vec_array></Serialize>"));
    EXPECT_EQ(Piece(0).position, (engVector{60, 40}));
    // The target must follow the restored position, or the bar would have somewhere else to go.
    EXPECT_EQ(Piece(0).m_vTargetPosition, (engVector{60, 40}));
    EXPECT_EQ(Piece(0).m_nImage, CShield::kLookInPlace);
    // A new game, so the in-place look given by the load above cannot carry over into the next
    // check.
    ASSERT_TRUE(Make(kShieldType, set_l_fixture::ShieldDescription()));
    ASSERT_TRUE(game->LoadState("<Serialize><eng_vec_array size=\"1\"><param x=\"59.5\" y=\"40\"/></eng_vec_array></Serialize>"));
    EXPECT_NE(Piece(0).m_nImage, CShield::kLookInPlace) << "only a bar exactly on its place";
    // Text that cannot be read and no text at all both report failure.
    EXPECT_FALSE(game->LoadState("garbage"));
    EXPECT_FALSE(game->LoadState(nullptr));
}
