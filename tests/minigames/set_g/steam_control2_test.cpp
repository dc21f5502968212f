// The steam valves (205) on the harness: one turn a stage brings steam to the three targets and
// solves after the last pause; the positions cycle and route (five with two closed); an unfilled
// valve turns only itself and its partner, a filled partner routes; valves of another stage (and
// 1200) wait; after a reset the first source flows again, and a target the data fills counts a
// stage at the reset; the state keeps every "brush" with five positions and nothing else; the turned
// valve's row drawn.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "minigames/set_g/SteamControl2.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/fixtures/SetGFixtures.h"
#include "tests/minigames/set_g/SetGGameTest.h"
#include "tests/minigames/set_g/SetGTexts.h"

namespace {

namespace valves_fixture = steam_control2_fixture;
// The tests press valves through the harness and follow the steam by which sprites are filled. In
// stage n the source is pipe n01, the valve 1n01, outlet A n02 and outlet B, the target, n03.
// Turning the valve from position 1 to 2 moves the steam from A to B, raises the stage and starts
// a pause, and the next source flows after it. Tests therefore run the pause out before they press
// in the following stage.
constexpr int kValvesType = 205;

class SteamControl2Test : public SetGGameTest<CSteamControl_2> {
protected:
    CSteamControl_2* Make(const valves_fixture::Layout& layout = {}) { return MakeGame(kValvesType, valves_fixture::Fixture(layout)); }
    // A sprite's accept_good_state is what tells whether steam has reached it.
    bool Filled(int id) { return Sprite(id).accept_good_state; }
    void Turn(int stage) { PressOn(valves_fixture::ValveAt(stage)); }
    // Stops as soon as the phase changes, so a solved game can still be read before further frames
    // close it. The cap keeps a pause that never ends from hanging the test; the caller's next
    // check of the phase then fails.
    int FramesWhilePaused(int cap = 60) {
        int frames = 0;
        for (; frames < cap && game->m_nPhase == CSteamControl_2::kPause; ++frames) harness->frame();
        return frames;
    }
};

TEST_F(SteamControl2Test, OneTurnAStageBringsSteamToEachTargetAndTheThirdSolvesAfterItsPause) {
    ASSERT_TRUE(Make());
    EXPECT_TRUE(Filled(101) && Filled(1101) && Filled(102)) << "the first source flows to outlet A";
    EXPECT_FALSE(Filled(103));
    EXPECT_FALSE(Sprite(401).visible);
    EXPECT_EQ(CountSound(*harness, "steam_hiss"), 1);
    for (int stage = 1; stage <= 3; ++stage) {
        Turn(stage);
        EXPECT_EQ(game->m_nPhase, CSteamControl_2::kPause) << stage;
        EXPECT_TRUE(Filled(stage * 100 + 3)) << stage;
        EXPECT_FALSE(Filled(stage * 100 + 2)) << "outlet A drained";
        // The stage number goes up at the press itself, while the pause is still running.
        EXPECT_EQ(game->m_nStage, stage + 1);
        if (stage == 1) EXPECT_TRUE(Sprite(401).visible) << "the pair of pipe 103";
        // The third stage has no next source to look for; its pause is measured after the loop.
        if (stage < 3) {
            FramesWhilePaused();
            EXPECT_EQ(game->m_nPhase, CSteamControl_2::kPlaying);
            EXPECT_EQ(Sprite(999).m_nImage, stage + 1);
            EXPECT_TRUE(Filled(stage * 100 + 101)) << "the next source flows";
        }
    }
    // 0.2 s after the press: the frame of the move away and eleven more are still inside it.
    harness->frames(10);
    EXPECT_EQ(game->m_nPhase, CSteamControl_2::kPause);
    // At 16 or 17 ms a frame, the move away and the ten frames above come to about 183 ms; these
    // two bring it to about 217 ms, past the 0.2 s.
    harness->frames(2);
    EXPECT_EQ(game->m_nPhase, CSteamControl_2::kSolved);
    EXPECT_EQ(CountSound(*harness, "steam_valve_turns"), 3);
    EXPECT_GE(FramesUntilClosed(*harness), 0);
}

TEST_F(SteamControl2Test, PositionsCycleAndRouteTheirOutlet) {
    const struct {
        bool five;
        int position;
        bool a, b;
    } cases[] = {{false, 1, true, false}, {false, 2, false, true}, {false, 3, false, false}, {false, 7, true, false},
                 {true, 1, false, false}, {true, 2, false, true},  {true, 3, false, false}, {true, 4, false, false},
                 {true, 5, true, false}};
    for (const auto& c : cases) {
        valves_fixture::Layout layout;
        layout.fivePositions = c.five;
        ASSERT_TRUE(Make(layout));
        // The reference is taken anew in each pass, because Make has built another game.
        TSpriteStates& valve = Sprite(1101);
        valve.brush = c.position;
        // Position and routing are set directly, since a press would first move the valve on. Both
        // outlets are checked because a route must also drain: at position 3 of three, outlet A
        // loses the steam it had from the start. Position 7, outside the three, still opens A.
        game->RouteValve(valve);
        EXPECT_EQ(Filled(102), c.a) << c.five << " at " << c.position;
        EXPECT_EQ(Filled(103), c.b) << c.five << " at " << c.position;
    }

    valves_fixture::Layout partner;
    partner.partnerOf1101 = 1102;
    ASSERT_TRUE(Make(partner));
    std::vector<int> seen;
    for (int click = 0; click < 4; ++click) {
        // Presses valve 1102, which has no steam: it routes nothing, so no target fills and no
        // pause gets between the four presses. It starts at 1 and wraps from 3 back to 1.
        PressOn({50, 200});
        seen.push_back(Sprite(1102).brush);
    }
    EXPECT_EQ(seen, (std::vector<int>{2, 3, 1, 2})) << "\"paint\" 3";
}

TEST_F(SteamControl2Test, AnUnfilledValveTurnsOnlyItselfAndItsPartnerAndAFilledPartnerRoutes) {
    valves_fixture::Layout layout;
    layout.partnerOf1101 = 1102;
    layout.strayValves = true;
    ASSERT_TRUE(Make(layout));
    // need_state holds the id of the partner valve that turns along with this one.
    Sprite(1102).need_state = 1250;
    PressOn({50, 200});
    EXPECT_EQ(Sprite(1102).brush, 2);
    EXPECT_EQ(Sprite(1250).brush, 2) << "its partner turns, whatever its stage";
    EXPECT_EQ(Sprite(1250).m_nImage, 2);
    // The steam stays as it was: turning a valve that has none does not route it.
    EXPECT_TRUE(Filled(102));
    EXPECT_FALSE(Filled(103));
    EXPECT_EQ(game->m_nPhase, CSteamControl_2::kPlaying);

    // Now the partner is the filled valve 1101. Pressing 1102 takes 1101 from position 1 to 2,
    // which sends the steam to target 103 and starts the pause just as a press on 1101 would.
    Sprite(1102).need_state = 1101;
    PressOn({50, 200});
    EXPECT_EQ(Sprite(1101).brush, 2);
    EXPECT_TRUE(Filled(103)) << "the filled partner is routed";
    EXPECT_EQ(game->m_nPhase, CSteamControl_2::kPause);
}

TEST_F(SteamControl2Test, ValvesOfAnotherStageWaitAndValve1200NeverTurns) {
    valves_fixture::Layout layout;
    layout.strayValves = true;
    ASSERT_TRUE(Make(layout));
    PressOn({200, 200});
    PressOn({250, 200});
    EXPECT_EQ(Sprite(1250).brush, 1) << "stage 1";
    EXPECT_EQ(Sprite(1200).brush, 1);
    // Pressing the second stage's own valve during stage 1 has no effect either.
    Turn(2);
    EXPECT_EQ(Sprite(1201).brush, 1);
    Turn(1);
    // Play has to resume before the same two places are pressed again, this time in stage 2.
    FramesWhilePaused();
    ASSERT_EQ(game->m_nStage, 2);
    PressOn({200, 200});
    PressOn({250, 200});
    EXPECT_EQ(Sprite(1250).brush, 2) << "stage 2";
    EXPECT_EQ(Sprite(1200).brush, 1) << "no stage";
    PressOn(valves_fixture::ValveAt(1));
    EXPECT_EQ(Sprite(1101).brush, 2) << "stage 1 is over";
}

TEST_F(SteamControl2Test, FivePositionsKeepEverySpritesBrushAndThreeKeepNothing) {
    valves_fixture::Layout five;
    five.fivePositions = true;
    ASSERT_TRUE(Make(five));
    PressOn({50, 60});  // stage 2's valve waits: nothing changes
    Turn(1);
    const MiniGameTexts saved = harness->save();
    // The expected text is built from the game's own sprites, in their order: 2 for the turned
    // valve 1101, 1 for the other sprites with mutex 1000, and 0 for the rest.
    std::string expected = "<Serialize><int_array size=\"" + std::to_string(game->words.Sprites_Desc_States.size()) + "\">";
    for (const TSpriteStates& sprite : game->words.Sprites_Desc_States)
        expected += "<param>" + std::to_string(sprite.id == 1101 ? 2 : sprite.mutex == 1000 ? 1 : 0) + "</param>";
    EXPECT_EQ(RawStateText(saved.texts[0]), expected + "</int_array></Serialize>");
    ASSERT_TRUE(harness->restore(saved));
    // The pointer is taken again because the harness may hold a different game object after the
    // restore.
    game = dynamic_cast<CSteamControl_2*>(harness->game());
    ASSERT_TRUE(game);
    EXPECT_EQ(Sprite(1101).brush, 2);
    EXPECT_EQ(harness->save().texts[0], saved.texts[0]);

    ASSERT_TRUE(Make());
    Turn(1);
    EXPECT_EQ(RawStateText(harness->save().texts[0]), "<Serialize><int_array size=\"0\"/></Serialize>");
    // With three positions the game refuses even a valid text saved by the five-position game.
    EXPECT_FALSE(game->LoadState(saved.texts[0].c_str()));
    harness->reset();
    EXPECT_EQ(Sprite(1101).brush, 1);
    EXPECT_EQ(game->m_nStage, 1);
    EXPECT_FALSE(Filled(103));
}

TEST_F(SteamControl2Test, AfterAResetTheFirstSourceFlowsAgainAndTheGameCanBeSolved) {
    ASSERT_TRUE(Make());
    Turn(1);
    FramesWhilePaused();
    ASSERT_EQ(game->m_nStage, 2);
    harness->reset();
    // One frame is run after the reset before the steam is checked.
    harness->frame();
    EXPECT_EQ(game->m_nStage, 1);
    EXPECT_TRUE(Filled(101) && Filled(1101) && Filled(102)) << "the first source flows to outlet A again";
    EXPECT_FALSE(Filled(201));
    // The whole game is played again, which shows that nothing from the stage reached before the
    // reset blocks the win.
    for (int stage = 1; stage <= 3; ++stage) {
        Turn(stage);
        EXPECT_EQ(game->m_nPhase, CSteamControl_2::kPause) << stage;
        FramesWhilePaused();
    }
    EXPECT_EQ(game->m_nPhase, CSteamControl_2::kSolved);
}

TEST_F(SteamControl2Test, AResetCountsAStageForATargetTheDataFillsAtTheStart) {
    valves_fixture::Layout layout;
    // Pipe 303 is the third stage's target, yet finding it filled counts a single stage, from 1 to
    // 2.
    layout.startFilledPipe = 303;
    ASSERT_TRUE(Make(layout));
    EXPECT_EQ(game->m_nStage, 1) << "the start counts only the steam that flows";
    // Called on the game directly with no frame after it, so the values read are what the reset
    // alone leaves.
    game->Reset();
    EXPECT_EQ(game->m_nStage, 2) << "the reset's puff update finds the target filled";
    EXPECT_EQ(Sprite(999).m_nImage, 1) << "the counter was shown before";
}

TEST_F(SteamControl2Test, TheWinSoundPlaysWhenTheFourthSpriteOfBrushThreeFills) {
    ASSERT_TRUE(Make());
    game->words.sound_win = "steam_win";
    // 101 counts although it was filled before it got this brush. The turn fills 103 as the
    // second, and after the pause 201 and 202 follow as the third and fourth.
    for (const int id : {101, 103, 201, 202}) Sprite(id).brush = 3;  // 101 is filled already
    Turn(1);
    EXPECT_TRUE(Filled(103));
    EXPECT_EQ(CountSound(*harness, "steam_win"), 0) << "two filled";
    FramesWhilePaused();
    EXPECT_TRUE(Filled(201) && Filled(202)) << "the second source flows on to outlet A";
    EXPECT_EQ(CountSound(*harness, "steam_win"), 1) << "once, at the fourth (not at the third)";
}

TEST_F(SteamControl2Test, TheTurnedValveShowsItsPositionsRow) {
    ASSERT_TRUE(Make());
    Turn(1);
    harness->frame();
    // The leading :: names the global picture class; plain Sprite is the fixture's lookup by id.
    const std::vector<::Sprite*>& images = Sprite(1101).m_vImages[TSpriteStates::kStatesList];
    ASSERT_GT(images.size(), 4u);
    const auto drawnWith = [&](::Sprite* picture) {
        int draws = 0;
        // Adds 1 for each draw of the last frame whose texture is this picture's.
        for (const RecordedDraw& draw : harness->lastFrameDraws()) draws += draw.call.handle == picture->GetTexture();
        return draws;
    };
    EXPECT_GT(drawnWith(images[3]), 0) << "image 1 of row 2 once the pointer left";
    // m_nImage counts within the row, and the valve's position picks the row: after the turn to
    // position 2, image 1 is drawn from images[3].
    EXPECT_EQ(Sprite(1101).m_nImage, 1);
}

}  // namespace
