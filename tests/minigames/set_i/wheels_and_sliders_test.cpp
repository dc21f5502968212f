// Wheels that move sliders along their tracks (149) on the harness: a held wheel turns and moves its
// sliders at their rates (also under a pane of scenery), a release with every slider on target solves
// and the flag follows a frame later; a step past the track's end is undone; the link text's reading
// (a later link replaces); two wheels of opposite rates; the win test on a release over empty field;
// nothing before 700 ms; the state (position, angle per sprite) with its golden text, the sound
// stopped by the save; the reset of the sliders alone; the drawing turned by the angle.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "minigames/set_i/WheelsAndSliders.h"
#include "tests/minigames/harness/StateTexts.h"
#include "tests/minigames/harness/fixtures/SetITurningFixtures.h"
#include "tests/minigames/set_i/SetITestSupport.h"

namespace {

using SliderLayout = set_i_fixture::wheels_sliders::Layout;
constexpr int kSliderType = 149;

class WheelsAndSlidersTest : public ::testing::Test {
protected:
    void SetUp() override { set_i_test::RegisterSetI(); }
    CMoveInPath_2* Make(const SliderLayout& layout = {}, int frames = 50) {
        return play.Make(kSliderType, set_i_fixture::wheels_sliders::Fixture(layout), frames);
    }
    // The left button held over the field point for `frames` updates of the game alone, then, with
    // `release`, let go there.
    void HoldAt(const engVector& field, int frames, bool release = true) {
        const engVector at = set_i_fixture::OnScreen(field);
        HarnessInput& input = play.harness->input();
        input.MoveTo(at.x, at.y);
        input.Hold(set_i_test::kLeft, true);
        for (int i = 0; i < frames; ++i) {
            play.game->Update(MiniGameHarness::kFrame);
            input.NextFrame();
        }
        if (!release) return;
        input.Hold(set_i_test::kLeft, false);
        play.game->Update(MiniGameHarness::kFrame);
        input.NextFrame();
    }
    TSpriteStates& Slider(size_t i = 0) { return play.Sprite(play.game->words.Sprites_Desc_States.size() - 1 - i); }
    set_i_test::SetIGame<CMoveInPath_2> play;
};

TEST_F(WheelsAndSlidersTest, AHeldWheelMovesItsSliderOntoItsTargetAndTheReleaseSolves) {
    ASSERT_TRUE(Make());
    EXPECT_EQ(Slider().position, (engVector{60, 0})) << "placed at \"brush\" 0 %";
    HoldAt({0, 0}, 30, false);
    EXPECT_NEAR(Slider().position.x, 60 + 30 * 50.0f / 60, 1e-3);
    EXPECT_NEAR(play.Sprite(0).m_fAngle, 30 * 1.5f / 60, 1e-4);
    EXPECT_EQ(play.Sprite(0).m_nImage, CMoveInPath_2::kLookTurning);
    EXPECT_EQ(Slider().m_nImage, CMoveInPath_2::kLookNormal);
    EXPECT_EQ(CountSound(*play.harness, "wheel_turn"), 1) << "kept while it plays";
    HoldAt({0, 0}, 30, false);
    EXPECT_NEAR(Slider().position.x, 110, 1e-3);
    EXPECT_EQ(Slider().m_nImage, CMoveInPath_2::kLookOnTarget);
    EXPECT_EQ(play.game->m_nGameState, CMoveInPath_2::kPlaying) << "not before the release";
    play.harness->input().Hold(set_i_test::kLeft, false);
    play.game->Update(MiniGameHarness::kFrame);
    EXPECT_EQ(play.game->m_nGameState, CMoveInPath_2::kSolved);
    EXPECT_FALSE(play.game->GetIsComplete());
    EXPECT_EQ(play.game->m_pActiveWheel, nullptr);
    EXPECT_EQ(play.Sprite(0).m_nImage, CMoveInPath_2::kLookNormal);
    play.game->Update(MiniGameHarness::kFrame);
    EXPECT_TRUE(play.game->GetIsComplete());
}

TEST_F(WheelsAndSlidersTest, AWheelUnderAPaneOfSceneryIsStillTurned) {
    // Scenery ("mutex" 0) is passed over by the pick: the wheel below the glass takes the press.
    SliderLayout layout;
    layout.glass = true;
    ASSERT_TRUE(Make(layout));
    HoldAt({0, 0}, 30, false);
    EXPECT_EQ(play.game->m_pActiveWheel, &play.Sprite(0));
    EXPECT_NEAR(Slider().position.x, 60 + 30 * 50.0f / 60, 1e-3);
}

TEST_F(WheelsAndSlidersTest, AStepPastTheTrackIsUndone) {
    struct Case {
        const char* what;
        int brush;
        std::string links;
        float after;  // x after a second
    };
    for (const Case& c : {Case{"at B, a positive rate stays", 100, "1,50", 160},
                          Case{"at B, a negative rate goes back", 100, "1,-50", 110},
                          Case{"at A, a negative rate stays", 0, "1,-50", 60},
                          Case{"from 90 %, it stops within a step of B", 90, "1,50", 160}}) {
        SCOPED_TRACE(c.what);
        SliderLayout layout;
        layout.sliders[0].brush = c.brush;
        layout.sliders[0].links = c.links;
        ASSERT_TRUE(Make(layout));
        HoldAt({0, 0}, 60, false);
        EXPECT_NEAR(Slider().position.x, c.after, 1.0f);
        EXPECT_GE(Slider().position.x, 60.0f);
        EXPECT_LE(Slider().position.x, 160.0f);
    }
}

TEST_F(WheelsAndSlidersTest, TheLinkTextIsCutAtWhiteSpaceAndALaterLinkReplaces) {
    using Links = std::map<int, float>;
    struct Case {
        const char* text;
        Links links;
    };
    const Case cases[] = {
        {"3,1.5|3,-2", {{3, -2.0f}}},
        {"1,2||2,,3|4|5,1,9", {{1, 2.0f}, {2, 3.0f}, {5, 1.0f}}},
        {"1,2 2,3", {{1, 2.0f}}},
        {" 1,2", {}},
        {"x,2|7,y", {{0, 2.0f}, {7, 0.0f}}},
    };
    for (const Case& c : cases) EXPECT_EQ(CMoveInPath_2::ParseWheelLinks(c.text), c.links) << c.text;
    // Played: wheel 3 moves the slider at -2 a second.
    SliderLayout layout;
    layout.wheels = {{{0, 0}, 3}};
    layout.sliders[0] = {{60, 0}, {160, 0}, "3,1.5|3,-2", 50, {0, 0}};
    ASSERT_TRUE(Make(layout));
    HoldAt({0, 0}, 30, false);
    EXPECT_NEAR(Slider().position.x, 110 - 1.0f, 1e-3);
}

TEST_F(WheelsAndSlidersTest, TwoWheelsOfOppositeRatesMoveASliderBackAndForth) {
    SliderLayout layout;
    layout.wheels = {{{0, 0}, 1}, {{0, 60}, 2}};
    layout.sliders[0] = {{60, 0}, {160, 0}, "1,50|2,-25", 50, {0, 0}};
    ASSERT_TRUE(Make(layout));
    HoldAt({0, 0}, 30);
    EXPECT_NEAR(Slider().position.x, 135, 1e-3);
    HoldAt({0, 60}, 60);
    EXPECT_NEAR(Slider().position.x, 110, 1e-3);
    EXPECT_NE(play.Sprite(0).m_fAngle, 0.0f);
    EXPECT_NE(play.Sprite(1).m_fAngle, 0.0f);
}

TEST_F(WheelsAndSlidersTest, TheWinTestRunsOnEveryReleaseAlsoOverEmptyField) {
    SliderLayout layout;
    layout.sliders[0].brush = 50;  // on its target from the start
    ASSERT_TRUE(Make(layout));
    HoldAt({0, 200}, 1);
    EXPECT_EQ(play.game->m_nGameState, CMoveInPath_2::kSolved);
    // A slider just outside its tolerance does not solve.
    layout.sliders[0].need = {115.1f, 0};
    ASSERT_TRUE(Make(layout));
    HoldAt({0, 200}, 1);
    EXPECT_EQ(play.game->m_nGameState, CMoveInPath_2::kPlaying);
    layout.sliders[0].need = {115, 0};
    ASSERT_TRUE(Make(layout));
    HoldAt({0, 200}, 1);
    EXPECT_EQ(play.game->m_nGameState, CMoveInPath_2::kSolved) << "exactly \"min_length\" away";
}

TEST_F(WheelsAndSlidersTest, NothingReactsInTheFirst700Milliseconds) {
    ASSERT_TRUE(Make({}, 0));
    struct Case {
        uint32_t since;
        bool turns;
    };
    for (const Case& c : {Case{699, false}, Case{700, true}}) {
        play.game->gateStart = play.harness->milliseconds() - c.since;
        const float before = play.Sprite(0).m_fAngle;
        HoldAt({0, 0}, 1, false);
        EXPECT_EQ(play.Sprite(0).m_fAngle != before, c.turns) << c.since;
    }
}

TEST_F(WheelsAndSlidersTest, TheStateIsPositionAndAnglePerSpriteAndTheSaveStopsTheSound) {
    SliderLayout layout;
    layout.wheels = {{{300, 300}, 1}};
    layout.sliders.clear();
    ASSERT_TRUE(Make(layout));
    play.Sprite(0).m_fAngle = 1.5f;
    EXPECT_EQ(RawStateText(*play.game->SaveState()),
              "<Serialize><float_array size=\"3\"><param>300</param><param>300</param><param>1.5</param>"
              "</float_array></Serialize>");

    ASSERT_TRUE(Make());
    HoldAt({0, 0}, 30, false);
    ASSERT_TRUE(play.game->m_pTurnSound);
    play.game->SaveState();
    EXPECT_FALSE(play.game->m_pTurnSound) << "the save stops the wheel's sound";
    play.harness->input().Hold(set_i_test::kLeft, false);
    play.game->Update(MiniGameHarness::kFrame);
    const MiniGameTexts saved = play.harness->save();
    auto* restored = dynamic_cast<CMoveInPath_2*>(play.harness->restore(saved));
    ASSERT_NE(restored, nullptr);
    play.game = restored;
    EXPECT_NEAR(Slider().position.x, 85, 1e-3);
    EXPECT_NEAR(play.Sprite(0).m_fAngle, 0.75f, 1e-4);
    EXPECT_EQ(play.harness->save(), saved);
    EXPECT_FALSE(restored->LoadState("garbage"));
    // A triple without its angle is passed over.
    EXPECT_TRUE(restored->LoadState("<Serialize><float_array size=\"5\"><param>1</param><param>2</param><param>3</param>"
                                    "<param>4</param><param>5</param></float_array></Serialize>"));
    EXPECT_EQ(play.Sprite(0).position, (engVector{1, 2}));
    EXPECT_NEAR(Slider().position.x, 85, 1e-3);
    // The reset puts the sliders back on their start and leaves the wheels' angles.
    restored->Reset();
    EXPECT_EQ(Slider().position, (engVector{60, 0}));
    EXPECT_EQ(play.Sprite(0).m_fAngle, 3.0f);
}

TEST_F(WheelsAndSlidersTest, AWheelIsDrawnTurnedByItsAngle) {
    ASSERT_TRUE(Make());
    play.Sprite(0).m_fAngle = static_cast<float>(M_PI) / 2;
    play.Sprite(0).visible = false;
    const std::vector<RecordedDraw> drawn = play.Drawn();
    const float x = set_i_fixture::kOriginX, y = set_i_fixture::kOriginY;
    EXPECT_TRUE(DrawnQuadAt(drawn, x - 32, y, x, y + 32)) << "a quarter turn about its corner, \"visible\" not asked";
    EXPECT_EQ(play.DrawsOf("slider_off"), 1);
}

}  // namespace
