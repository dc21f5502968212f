// The switch grid that opens pictures, with dials to align (176) on the harness: the grid's
// neighbours (both modes, a switch outside the grid), the opening of pictures and its repeat, the
// dial's alignment boundary, grab and snap, the release sound of the first dial, the new stage with
// and without its movie, the restored stage without a movie, the golden text, restore, reset, skip
// and the drawn look of an opened picture.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/gfx/RecordingDevice.h"
#include "minigames/set_h/SwitchPicture.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/StateTexts.h"
#include "tests/minigames/harness/fixtures/SetHBeamFixtures.h"
#include "tests/minigames/set_h/SetHGameTest.h"

namespace {

constexpr int kSwitchPictureType = 176;
// Dial angles are kept in radians, while the descriptions give degrees; this is 90 degrees, the
// target of the standard dial.
constexpr float kSwitchPictureQuarter = 3.1415927f / 2.0f;

// The standard description holds two switches (sprites 0 and 1), a picture (2) and a dial (3).
// Tests change a copy of it before Make, because the game is built from the description passed in.
class SwitchPictureTest : public SetHGameTest<CSwitchPicture, kSwitchPictureType> {
protected:
    CSwitchPicture* Make(const TWordsDesc& description = switch_picture_fixture::Description()) {
        return MakeGame(switch_picture_fixture::Fixture(description));
    }
    void ClickAt(const engVector& at) {
        // One more frame follows the press helper, so the click has taken effect by the time a
        // test reads the values.
        PressFrame(*harness, at.x, at.y);
        harness->frame();
    }
    // Press on the dial, move the pointer to `to`, release.
    void TurnDial(const engVector& dial, const engVector& to) {
        // The three steps need a frame each: the game must see the press on the dial before the
        // pointer moves, and the new direction before the release. The pointer's direction from
        // the dial's centre sets the angle: right of it is 90 degrees, straight below it 180.
        harness->input().MoveTo(dial.x, dial.y);
        harness->input().Hold(1, true);
        harness->frame();
        harness->input().MoveTo(to.x, to.y);
        harness->frame();
        harness->input().Hold(1, false);
        harness->frame();
    }
    std::vector<int> Brushes() {
        std::vector<int> brushes;
        // For a switch the brush is its current value, for a picture whether it is open; a dial
        // keeps 0.
        for (const TSpriteStates& sprite : game->words.Sprites_Desc_States) brushes.push_back(sprite.brush);
        return brushes;
    }
};

// Builds the expected saved text by hand. The values are passed as strings so that the way a
// number is written is compared too, \"0\" and not \"0.0\".
std::string SwitchPictureText(const std::vector<std::pair<std::string, std::string>>& values) {
    std::string text = "<Serialize><eng_vec_array size=\"" + std::to_string(values.size()) + "\">";
    for (const auto& [x, y] : values) text += PointXml(x, y);
    return text + "</eng_vec_array></Serialize>";
}

TEST_F(SwitchPictureTest, AClickStepsTheSwitchAndItsNeighboursInEitherMode) {
    TWordsDesc grid = switch_picture_fixture::Description();
    // Each string is one row of switch ids, three by three. Switch 10, added below, is in no row.
    grid.random_objects = {"1|2|3", "4|5|6", "7|8|9"};
    grid.Sprites_Desc_States.clear();
    // Sprite index = id - 1 and x = 280 + 40 x id, so switch 5 is Sprite(4) at x 480 and switch 10
    // is Sprite(9) at x 680.
    for (int id = 1; id <= 10; ++id)
        grid.Sprites_Desc_States.push_back(switch_picture_fixture::Switch(id, {280.0f + 40.0f * static_cast<float>(id), 450}));
    ASSERT_TRUE(Make(grid));
    // Called directly, this steps only the neighbours; switch 5 itself keeps 1. Stepping the
    // clicked switch is left to the click.
    game->ToggleNeighbours(Sprite(4));
    EXPECT_EQ(Brushes(), (std::vector<int>{1, 2, 1, 2, 1, 2, 1, 2, 1, 1})) << "above, below, left and right of 5";
    game->ToggleNeighbours(Sprite(9));
    EXPECT_EQ(Brushes(), (std::vector<int>{1, 2, 1, 2, 1, 2, 1, 2, 1, 1})) << "10 is outside the grid";
    ClickAt({680, 450});
    EXPECT_EQ(Sprite(9).brush, 2) << "a click on 10 changes only itself";
    EXPECT_EQ(Brushes(), (std::vector<int>{1, 2, 1, 2, 1, 2, 1, 2, 1, 2}));
    // Indexes run from 0 to 2 both ways, so 3 is the first one outside and gives -1 instead of an
    // id.
    EXPECT_EQ(game->GetGridId(3, 0), -1);
    EXPECT_EQ(game->GetGridId(0, 3), -1);
    // The pair is column first, then row: 8 stands in the second column of the third row.
    EXPECT_EQ(game->FindInGrid(8), (std::pair<int, int>{1, 2}));

    // This flag selects the other mode, in which the switches below and to the right are left
    // alone.
    grid.blink_mg_objects_particle = true;
    ASSERT_TRUE(Make(grid));
    ClickAt({480, 450});
    EXPECT_EQ(Brushes(), (std::vector<int>{1, 2, 1, 2, 2, 1, 1, 1, 1, 1})) << "5, the one above and the one left";
}

TEST_F(SwitchPictureTest, OneClickOpensThePictureOfTheValueAllShowAndADialAlignedSolves) {
    ASSERT_TRUE(Make());
    const std::vector<class Sprite*>& images = Sprite(2).m_vImages[TSpriteStates::kStatesList];
    // The click steps switch 1 and its neighbour from 1 to 2. All switches then show the same
    // value, which opens the picture and hands the game over to the dials.
    ClickAt({300, 200});
    EXPECT_EQ(Sprite(0).brush, 2);
    EXPECT_EQ(Sprite(1).brush, 2);
    EXPECT_EQ(Sprite(2).brush, CSwitchPicture::kOpenBrush);
    EXPECT_EQ(images[0], images[3]) << "the open image of value 2's block";
    EXPECT_EQ(game->m_iState, CSwitchPicture::kDialPhase);
    EXPECT_EQ(game->m_iOpenedValue, 2);
    EXPECT_EQ(CountSound(*harness, "sp_open"), 1);
    EXPECT_EQ(CountSound(*harness, "sp_win"), 1);
    EXPECT_EQ(CountSound(*harness, "sp_click"), 1);
    EXPECT_TRUE(DrawnQuadAt(harness->drawn([&] { game->Render(); }), 280, 280, 320, 320));

    // The pointer ends right of the dial, which is 90 degrees and the dial's target, so the
    // release solves the game. Completion follows one update later.
    TurnDial({500, 200}, {560, 200});
    EXPECT_NEAR(Sprite(3).m_fAngle, kSwitchPictureQuarter, 1e-5);
    EXPECT_EQ(game->m_iState, CSwitchPicture::kSolved);
    EXPECT_EQ(CountSound(*harness, "sp_grab"), 1);
    EXPECT_EQ(CountSound(*harness, "sp_release"), 1);
    harness->frames(1);
    EXPECT_TRUE(Completed());
    EXPECT_GE(FramesUntilClosed(*harness), 0);
}

TEST_F(SwitchPictureTest, PicturesOfTheValueOpenedBeforeChangeNoStateAndCanSolveAtOnce) {
    ASSERT_TRUE(Make());
    ClickAt({300, 200});
    ASSERT_EQ(game->m_iOpenedValue, 2);
    // As a restore could leave it: the switches back at 1, the picture closed, the switch phase.
    Sprite(0).brush = Sprite(1).brush = Sprite(2).brush = 1;
    // m_iOpenedValue is left at 2 on purpose. The next click brings the switches to 2 again, and
    // because that value counts as opened already, only the picture changes; the one win sound is
    // from the first opening.
    game->m_iState = CSwitchPicture::kSwitchPhase;
    ClickAt({300, 200});
    EXPECT_EQ(Sprite(2).brush, CSwitchPicture::kOpenBrush) << "the picture opens again";
    EXPECT_EQ(game->m_iState, CSwitchPicture::kSwitchPhase) << "but the state stays";
    EXPECT_EQ(CountSound(*harness, "sp_win"), 1);

    switch_picture_fixture::Layout layout;
    // With this set no dial has to be turned: opening the picture completes the game within the
    // click.
    layout.picturesSolve = true;
    ASSERT_TRUE(Make(switch_picture_fixture::Description(layout)));
    ClickAt({300, 200});
    EXPECT_TRUE(Completed()) << "\"CheckButtonNeed\": the pictures solve";
}

TEST_F(SwitchPictureTest, ADialWithinItsToleranceCannotBeGrabbedAndSnapsAtTheNextRelease) {
    struct Case {
        int first;
        bool aligned;
    };
    // The target is 90 degrees and the tolerance 0.26 radians, about 14.9 degrees. 76 and 104 are
    // 14 off and count as aligned, 75 and 105 are 15 off and do not.
    for (const Case c : {Case{76, true}, Case{75, false}, Case{104, true}, Case{105, false}}) {
        SCOPED_TRACE(c.first);
        TWordsDesc description = switch_picture_fixture::Description();
        description.Sprites_Desc_States[3].first_angle = c.first;
        // A second dial with its target at 180 keeps the game unsolved while the first is aligned,
        // and provides the later release that makes the first one snap.
        description.Sprites_Desc_States.push_back(switch_picture_fixture::Dial(31, {500, 400}, 1, 2, 180));
        ASSERT_TRUE(Make(description));
        ClickAt({300, 200});
        EXPECT_EQ(CSwitchPicture::DialAligned(Sprite(3)), c.aligned) << "0.26 is 14.9 degrees";
        harness->input().MoveTo(500, 200);
        harness->input().Hold(1, true);
        harness->frame();
        EXPECT_EQ(game->m_iState, c.aligned ? CSwitchPicture::kDialPhase : CSwitchPicture::kTurningDial);
        harness->input().Hold(1, false);
        harness->frame();
        if (!c.aligned) continue;
        // Turning the second dial straight down aligns it, and its release also moves the first
        // dial from 76 to exactly 90 degrees. That is why the angle is compared for equality here
        // and not within a margin.
        TurnDial({500, 400}, {500, 460});
        EXPECT_EQ(Sprite(3).m_fAngle, kSwitchPictureQuarter) << "snapped onto its target";
        EXPECT_EQ(game->m_iState, CSwitchPicture::kSolved);
    }
}

TEST_F(SwitchPictureTest, OnlyTheFirstDialInListOrderPlaysTheReleaseSound) {
    TWordsDesc description = switch_picture_fixture::Description();
    // A name of its own for the first dial's sound tells which dial's sound is played when the
    // second is turned.
    description.Sprites_Desc_States[3].user_sound1 = "sp_release_first";
    description.Sprites_Desc_States.push_back(switch_picture_fixture::Dial(31, {500, 400}, 1, 2, 180));
    ASSERT_TRUE(Make(description));
    ClickAt({300, 200});
    TurnDial({500, 400}, {500, 460});
    EXPECT_EQ(CountSound(*harness, "sp_release_first"), 1) << "the first dial's, whichever was turned";
    EXPECT_EQ(CountSound(*harness, "sp_release"), 0);
    EXPECT_EQ(game->m_iState, CSwitchPicture::kDialPhase) << "the first dial is still off";
    TurnDial({500, 200}, {560, 200});
    EXPECT_EQ(CountSound(*harness, "sp_release_first"), 2) << "each release after a grab: the first dial's again";
}

TEST_F(SwitchPictureTest, ANewStageGivesTheStageValuesAndPlaysItsMovieOrStartsAtOnce) {
    for (const bool stageSprite : {true, false}) {
        SCOPED_TRACE(stageSprite);
        switch_picture_fixture::Layout layout;
        // One value per switch for the next stage. After the click both switches show 2; aligning
        // the dial sets them to 1 and 2.
        layout.stageValues = "1|2";
        TWordsDesc description = switch_picture_fixture::Description(layout);
        // A dial of switch 2 off its target: the stage does not end the game.
        description.Sprites_Desc_States.push_back(switch_picture_fixture::Dial(31, {500, 400}, 2, 1, 180));
        if (stageSprite) {
            // The stage's movie and its offset come from a sprite marked by its mutex. With no
            // such sprite there is nothing to wait for and the switch phase starts in the same
            // update.
            TSpriteStates stage = switch_picture_fixture::Switch(40, {700, 600});
            stage.mutex = CSwitchPicture::kStageMutex;
            stage.movie = "sp_stage";
            stage.particle_fx_highlight_delta = {10, 20};
            description.Sprites_Desc_States.push_back(stage);
        }
        ASSERT_TRUE(Make(description));
        ClickAt({300, 200});
        TurnDial({500, 200}, {560, 200});
        EXPECT_EQ(Sprite(0).brush, 1);
        EXPECT_EQ(Sprite(1).brush, 2);
        EXPECT_EQ(game->m_iState, stageSprite ? CSwitchPicture::kStageMovie : CSwitchPicture::kSwitchPhase);
        if (!stageSprite) continue;
        EXPECT_EQ(game->m_vStageMovieOffset.x, 10.0f);
        // The stage lasts until its movie has ended; the game then lets go of the movie pointer
        // and returns to the switches.
        ASSERT_TRUE(RunWhileState(CSwitchPicture::kStageMovie, 30));
        EXPECT_EQ(game->m_iState, CSwitchPicture::kSwitchPhase);
        EXPECT_EQ(game->m_pStageMovie, nullptr);
    }
}

TEST_F(SwitchPictureTest, TheStateIsTheStateThenEachValueAndAngle) {
    ASSERT_TRUE(Make());
    // The first point holds the game's state in x. Each later point is one sprite in list order,
    // with its value in x and its angle in y.
    EXPECT_EQ(RawStateText(*game->SaveState()),
              SwitchPictureText({{"0", "0"}, {"1", "0"}, {"1", "0"}, {"1", "0"}, {"0", "0"}}));
    ClickAt({300, 200});
    harness->input().MoveTo(500, 200);
    harness->input().Hold(1, true);
    harness->frame();
    ASSERT_EQ(game->m_iState, CSwitchPicture::kTurningDial);
    EXPECT_EQ(RawStateText(*game->SaveState()),
              SwitchPictureText({{"5", "0"}, {"2", "0"}, {"2", "0"}, {"2", "0"}, {"0", "0"}}))
        << "a turn in hand is written as the dial phase";
    harness->input().Hold(1, false);
    harness->frame();

    // State 8 is the stage movie. The text has points for two sprites only, yet it loads, and the
    // second gets value 1 and angle 0.5.
    ASSERT_TRUE(game->LoadState(SwitchPictureText({{"8", "0"}, {"2", "0"}, {"1", "0.5"}}).c_str()));
    EXPECT_EQ(game->m_iState, CSwitchPicture::kStageMovie);
    EXPECT_EQ(Sprite(1).brush, 1);
    EXPECT_EQ(Sprite(1).m_fAngle, 0.5f);
    harness->frame();
    EXPECT_EQ(game->m_iState, CSwitchPicture::kSwitchPhase) << "a stage restored without its movie goes on";
    // A null pointer, an empty text and a text that is no saved state are each refused with false.
    for (const char* bad : {static_cast<const char*>(nullptr), "", "garbage"}) EXPECT_FALSE(game->LoadState(bad));

    // Reset must also clear the opened value. If it stayed at 2, the click below would open the
    // picture without leaving the switch phase.
    game->Reset();
    EXPECT_EQ(Brushes(), (std::vector<int>{1, 1, 1, 0}));
    EXPECT_EQ(Sprite(1).m_fAngle, 0.0f);
    EXPECT_EQ(game->m_iOpenedValue, 0);
    ClickAt({300, 200});
    const MiniGameTexts saved = harness->save();
    // The restore returns the game to go on with, so the member is set to it before the next
    // check. Saving again after two frames must give the same text, so nothing drifts while the
    // game waits.
    game = dynamic_cast<CSwitchPicture*>(harness->restore(saved));
    ASSERT_TRUE(game);
    harness->frames(2);
    EXPECT_EQ(harness->save(), saved);
    EXPECT_GE(harness->skip(), 0);
}

}  // namespace
