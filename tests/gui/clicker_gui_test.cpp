// The clicker: go and idle movies stepped by clicks with their wraps, clicks ignored while a go
// movie plays, the idle movie hidden meanwhile, the shooting cursor and the release.
#include <gtest/gtest.h>

#include "gui/ClickerGui.h"
#include "tests/gui/GuiTestSupport.h"
#include "tests/support/FakeGameScreenHost.h"

namespace {

struct ClickerFixture : GuiFixture {
    void SetUp() override {
        GuiFixture::SetUp();
        for (const char* n : {"g0", "g1", "g2", "i0", "i1", "i2", "own"}) movies.known[n] = 0;
    }
    // A clicker at (30, 40) with one movie reference and the given lists.
    void Make(CClickerGui& c, const std::string& idle, const std::string& go) {
        c.position = {30, 40};
        c.additionalParams = {{"idle_movies", idle}, {"go_movies", go}, {"idle_movies", "ignored"}};
        c.ownMovies.push_back(std::make_unique<GuiMovieEntry>());
        c.ownMovies.front()->ref.SetPlayer(movies.CreateMovie("own"));
        c.LoadParams();
        movies.created.clear();
    }
    // A click, then the go movie runs to its end and the next update drops it.
    void ClickAndFinish(CClickerGui& c) {
        c.OnClick();
        if (c.goPlayer) static_cast<ScriptedPlayer*>(c.goPlayer)->finished = true;
        c.Update(0.01f);
    }
    FakeGameScreenHost screen;
    ScriptedMovies movies;
};

TEST_F(ClickerFixture, ClicksStepThroughGoAndIdleMovies) {
    const struct {
        const char* idle;
        const char* go;
        std::vector<std::string> created;  // in order, over four clicks
    } cases[] = {
        {"i0|i1|i2", "g0|g1|g2", {"g0", "i1", "g1", "i2", "g2", "i0", "g0", "i1"}},
        {" i0|i1 ", "g0|g1|g2", {"g0", "i1", "g1", "i0", "g0", "i1", "g1", "i0"}},  // go 2 never plays
        {"", "g0|g1|g2", {"g0", "g0", "g0", "g0"}},                                  // no idle: always the first
        {"i0|i1|i2", "g0|g1", {"g0", "i1", "g1", "i2"}},                             // then clicks do nothing
        {"i0|i1", "", {}},                                                           // no go movies
    };
    for (const auto& c : cases) {
        CClickerGui clicker;
        Make(clicker, c.idle, c.go);
        for (int click = 0; click < 4; ++click) ClickAndFinish(clicker);
        EXPECT_EQ(movies.created, c.created) << c.idle << " / " << c.go;
        clicker.Release();
    }
}

TEST_F(ClickerFixture, AClickWhilePlayingChangesNothingAndTheIdleMovieHides) {
    CClickerGui c;
    Make(c, "i0|i1|i2", "g0|g1|g2");
    c.OnClick();
    ScriptedPlayer* go = movies.Last("g0");
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(go->resets, 1);
    EXPECT_EQ(go->updates, 1);  // advanced by 0 at once
    c.OnClick();
    EXPECT_EQ(c.step, 1);
    EXPECT_EQ(movies.created, (std::vector<std::string>{"g0", "i1"}));
    EXPECT_EQ(c.ownMovies.front()->ref.player, c.idlePlayer);

    c.Render();
    auto* idle = static_cast<ScriptedPlayer*>(c.idlePlayer);
    EXPECT_EQ(idle->alpha, 0);
    EXPECT_EQ(go->drawn, 1);
    EXPECT_EQ(go->drawnAt, (engVector{30, 40}));  // the control's position at the click
    go->finished = true;
    c.Update(0.01f);
    EXPECT_EQ(c.goPlayer, nullptr);
    EXPECT_EQ(movies.destroyed.back(), go);
    c.Render();
    EXPECT_EQ(idle->alpha, 255);
    EXPECT_EQ(c.cursor, "spt_cursor_shot");
}

TEST_F(ClickerFixture, ReleaseGivesBackEveryPlayerOnce) {
    CClickerGui c;
    Make(c, "i0|i1", "g0|g1");
    c.OnClick();
    IMoviePlayer* go = c.goPlayer;
    IMoviePlayer* idle = c.idlePlayer;
    c.Release();
    EXPECT_TRUE(c.ownMovies.empty());
    EXPECT_TRUE(c.idleMovies.empty());
    EXPECT_TRUE(c.goMovies.empty());
    EXPECT_EQ(std::count(movies.destroyed.begin(), movies.destroyed.end(), idle), 1);
    EXPECT_EQ(std::count(movies.destroyed.begin(), movies.destroyed.end(), go), 1);
}

}  // namespace
