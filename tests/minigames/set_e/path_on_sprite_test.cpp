// The pen traced along a track (350) on the harness: the pen in place of the cursor, a trace begun
// on a checkpoint (which counts), equal checkpoints once, the effect points that run their emitter
// and are never needed, a single frame off the track or a release failing the attempt, the one
// restart after the wait, a game without pen or track doing nothing, and the developer's view of the
// hit masks.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/MediaServices.h"
#include "engine/gfx/RecordingDevice.h"
#include "minigames/set_e/PathOnSprite.h"
#include "tests/minigames/harness/HarnessHosts.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/fixtures/PathOnSpriteFixture.h"
#include "tests/minigames/set_e/SetETestSupport.h"

namespace {

using PathLayout = path_on_sprite_fixture::Layout;
using path_on_sprite_fixture::kTrackCorner;
constexpr int kPathType = 350;

class PathOnSpriteTest : public SetEGameTest<CPathOnSprite> {
protected:
    CPathOnSprite* Make(const PathLayout& layout = {}) {
        if (!MakeGame(kPathType, path_on_sprite_fixture::Fixture(layout))) return nullptr;
        UntilGateOpen();
        return game;
    }
    void Hover(float x, float y) {
        harness->input().MoveTo(x, y);
        harness->frame();
    }
    void Down(float x, float y) {
        harness->input().MoveTo(x, y);
        harness->input().Hold(1, true);
        harness->frame();
    }
    // With the button held, the pen moves right along the track to x in steps of 5.
    void TraceTo(float fromX, float toX) {
        for (float x = fromX; x <= toX; x += 5) Hover(x, kTrackCorner.y);
    }
    int TrackImage() { return game->m_pTrack->m_nImage; }
};

TEST_F(PathOnSpriteTest, ATraceBegunOnACheckpointAndHeldOverTheRestSolvesTheGame) {
    ASSERT_TRUE(Make());
    EXPECT_EQ(game->m_Checkpoints.size(), 3u) << "the start point given twice counts once";
    EXPECT_EQ(game->m_EffectPoints.size(), 1u) << "a point without a particle is left out";
    // On the track but on no checkpoint: the track stays idle and a press starts nothing.
    Hover(350, 300);
    EXPECT_EQ(game->m_pPenSprite->position, (engVector{350, 300})) << "the pen follows the pointer";
    EXPECT_EQ(game->m_nCursorKind, -1);
    EXPECT_EQ(TrackImage(), CPathOnSprite::kImageIdle);
    PressFrame(*harness, 350, 300);
    EXPECT_EQ(game->m_nState, CPathOnSprite::kWaiting);
    Hover(kTrackCorner.x, kTrackCorner.y);
    EXPECT_EQ(TrackImage(), CPathOnSprite::kImageOnCheckpoint);
    Down(kTrackCorner.x, kTrackCorner.y);
    EXPECT_EQ(game->m_nState, CPathOnSprite::kTracing);
    EXPECT_EQ(TrackImage(), CPathOnSprite::kImageTracing);
    EXPECT_TRUE(game->m_Checkpoints.front().touched) << "the start checkpoint counts";
    EXPECT_EQ(CountSound(*harness, "pt_press"), 1);
    TraceTo(305, 500);
    EXPECT_TRUE(game->m_EffectPoints.front().touched);
    ASSERT_GE(game->m_EffectPoints.front().emitter, 0);
    EXPECT_TRUE(GetMediaServices().particles->IsWorking(game->m_EffectPoints.front().emitter));
    EXPECT_FALSE(Completed());
    TraceTo(505, 590);
    EXPECT_TRUE(Completed());
    harness->input().Hold(1, false);
    EXPECT_GE(FramesUntilClosed(*harness, 60), 0);
}

TEST_F(PathOnSpriteTest, OneFrameOffTheTrackOrAReleaseFailsAndTheGameRestartsOnceAfterTheWait) {
    struct Case {
        const char* name;
        bool release;
        std::string control;
    };
    for (const Case& c : {Case{"off the track", false, ""}, Case{"released", true, ""},
                          Case{"with a restart control", false, "harness_modal"}}) {
        SCOPED_TRACE(c.name);
        PathLayout layout;
        layout.restartControl = c.control;
        ASSERT_TRUE(Make(layout));
        Down(kTrackCorner.x, kTrackCorner.y);
        TraceTo(305, 400);
        ASSERT_EQ(game->m_nState, CPathOnSprite::kTracing);
        ASSERT_TRUE(game->m_EffectPoints.front().touched);
        if (c.release) {
            harness->input().Hold(1, false);
            harness->frame();
        } else {
            Hover(400, 360);
        }
        EXPECT_EQ(game->m_nState, CPathOnSprite::kFailed);
        EXPECT_EQ(TrackImage(), CPathOnSprite::kImageFailed);
        for (const TPathCheckpoint& checkpoint : game->m_Checkpoints) EXPECT_FALSE(checkpoint.touched);
        EXPECT_FALSE(game->m_EffectPoints.front().touched) << "its emitter is no longer moved on";
        // Back on the track and held: the failed attempt stays failed until the restart.
        Hover(450, 300);
        harness->input().Hold(1, false);
        harness->frames(25);
        EXPECT_EQ(game->m_nState, CPathOnSprite::kFailed);
        harness->frames(8);
        EXPECT_EQ(game->m_nState, CPathOnSprite::kWaiting);
        EXPECT_EQ(game->m_fFailTimer, 0.0f);
        harness->move(100, 700);
        harness->frame();
        EXPECT_EQ(TrackImage(), CPathOnSprite::kImageIdle);
        // A new attempt plays through.
        Down(kTrackCorner.x, kTrackCorner.y);
        TraceTo(305, 590);
        EXPECT_TRUE(Completed());
    }
}

TEST_F(PathOnSpriteTest, WithoutPenOrTrackTheGameDoesNothing) {
    for (bool pen : {false, true}) {
        SCOPED_TRACE(pen);
        PathLayout layout;
        layout.pen = pen;
        layout.track = false;
        ASSERT_TRUE(Make(layout));
        Down(kTrackCorner.x, kTrackCorner.y);
        TraceTo(305, 590);
        harness->frames(30);
        EXPECT_FALSE(Completed());
        EXPECT_EQ(CountSound(*harness, "pt_press"), 0);
        EXPECT_TRUE(game->Skip());
    }
}

TEST_F(PathOnSpriteTest, TheDeveloperViewDrawsTheHitMasksInCheatModeWithTheMaskSwitchOn) {
    PathLayout layout;
    layout.trackMask = "pt_track_mask";
    layout.debugInfo = true;
    struct Case {
        bool debugInfo, cheat, masks;
        bool maskDrawn;
    };
    for (const Case& c : {Case{true, true, true, true}, Case{true, true, false, false}, Case{true, false, true, false},
                          Case{false, true, true, false}}) {
        SCOPED_TRACE(::testing::Message() << c.debugInfo << c.cheat << c.masks);
        layout.debugInfo = c.debugInfo;
        ASSERT_TRUE(Make(layout));
        auto& gui = static_cast<HarnessGuiHost&>(GetGuiHost());
        gui.cheat = c.cheat;
        gui.hitMasks = c.masks;
        const std::vector<RecordedDraw> draws = harness->drawn([&] { game->Render(); });
        gui.cheat = gui.hitMasks = false;
        EXPECT_EQ(QuadsOfPicture(draws, game->GetResourceSprite("pt_track_mask")), c.maskDrawn ? 1 : 0);
        EXPECT_EQ(QuadsOfPicture(draws, game->GetResourceSprite("pt_track")), c.maskDrawn ? 0 : 1);
        EXPECT_EQ(QuadsOfPicture(draws, game->GetResourceSprite("pt_pen")), 1) << "the pen has no mask: its picture";
    }
}

}  // namespace
