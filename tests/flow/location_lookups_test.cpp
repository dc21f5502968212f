// What the location asks of the live movie players (plays, flagged plays, shown), the control
// centre's movie zoom memory, and the end of every live player with the control centre.
#include <gtest/gtest.h>

#include "data/MovieRecords.h"
#include "flow/FlowGlobals.h"
#include "flow/GameControlCenter.h"
#include "flow/LocationLookupsMovies.h"
#include "world/MovieManager.h"
#include "world/MoviePlayer.h"

namespace {

struct LocationMoviesTest : ::testing::Test {
    void SetUp() override {
        TTarvexMovie plain, top, zoom;
        top.top_video = true;
        zoom.is_zoom_scene = true;
        GetMovieManager().DeclareMovie("plain", plain);
        GetMovieManager().DeclareMovie("top", top);
        GetMovieManager().DeclareMovie("zoom", zoom);
    }
    void TearDown() override { GetMovieManager().DestroyAllMovies(); }
};

TEST_F(LocationMoviesTest, QueriesCountOnlyLivePlayingPlayers) {
    EXPECT_FALSE(IsAnyMoviePlaying());
    CMoviePlayer* plain = GetMovieManager().Create("plain");
    ASSERT_NE(plain, nullptr);
    EXPECT_TRUE(IsAnyMoviePlaying());
    EXPECT_FALSE(IsFlaggedMoviePlaying()) << "only a movie with the first flag counts";
    EXPECT_TRUE(HasShownMoviePlayer(false));

    plain->playerAlpha = 0;  // hidden: plays but is not shown, except for the developer overlay
    EXPECT_FALSE(HasShownMoviePlayer(false));
    EXPECT_TRUE(HasShownMoviePlayer(true));

    CMoviePlayer* top = GetMovieManager().Create("top");
    EXPECT_TRUE(IsFlaggedMoviePlaying());
    top->finished = true;  // an ended player is not live
    plain->playing = false;
    EXPECT_FALSE(IsFlaggedMoviePlaying());
    EXPECT_FALSE(IsAnyMoviePlaying());
}

TEST_F(LocationMoviesTest, MovieZoomRemembersTheZoomingPlayerUntilNoneIsLive) {
    ResetFlowGlobals();
    {
        CGameControlCenter centre;
        centre.UpdateMovieZoom();
        EXPECT_EQ(centre.m_pZoomMoviePlayer, nullptr);
        GetMovieManager().Create("plain");
        CMoviePlayer* zoom = GetMovieManager().Create("zoom");
        centre.UpdateMovieZoom();
        EXPECT_EQ(centre.m_pZoomMoviePlayer, zoom);
        zoom->finished = true;
        centre.UpdateMovieZoom();
        EXPECT_EQ(centre.m_pZoomMoviePlayer, nullptr);
    }
    EXPECT_EQ(GetMovieManager().LiveCount(), 0u) << "the control centre's end destroys every live player";
}

}  // namespace
