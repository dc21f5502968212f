// The movie manager: the declared list and its scene files, live players by name, destruction
// now and later, stopping all, and the names of played movies.
#include <gtest/gtest.h>

#include "core/TutorialEvents.h"
#include "tests/world/movie_fixture.h"

namespace {

using MovieManagerTest = MovieFixture;

TEST_F(MovieManagerTest, TheListDeclaresEachReadableSceneAndALaterItemOfANameWins) {
    Write("scenes/a.xml", "<Scene><life_time>1</life_time></Scene>");
    Write("scenes/b.xml", "<Scene><life_time>2</life_time></Scene>");
    Write("scenes/noroot.xml", "<Other><life_time>3</life_time></Other>");
    Write("../outside.xml", "<Scene><life_time>4</life_time></Scene>");
    Write("list.xml",
          "<Movies><Movies_array>"
          "<Movie><Name>intro</Name><Dir>scenes/a.xml</Dir></Movie>"
          "<Movie><Name>intro</Name><Dir>scenes/b.xml</Dir></Movie>"
          "<Movie><Name>missing</Name><Dir>scenes/none.xml</Dir></Movie>"
          "<Movie><Name>noroot</Name><Dir>scenes/noroot.xml</Dir></Movie>"
          "<Movie><Name>escape</Name><Dir>../outside.xml</Dir></Movie>"
          "</Movies_array></Movies>");
    ASSERT_TRUE(manager.LoadMovieList("list.xml"));
    ASSERT_NE(manager.FindMovieRecord("intro"), nullptr);
    EXPECT_FLOAT_EQ(manager.FindMovieRecord("intro")->life_time, 2);
    for (const char* undeclared : {"missing", "noroot", "escape"}) {
        EXPECT_EQ(manager.FindMovieRecord(undeclared), nullptr) << undeclared;
        EXPECT_EQ(manager.Create(undeclared), nullptr) << undeclared;
    }
    EXPECT_EQ(manager.Create(""), nullptr);

    // A list outside the game folder is not read, even when it is there.
    Write("../list.xml", "<Movies><Movies_array><Movie><Name>outer</Name><Dir>scenes/a.xml</Dir></Movie>"
                         "</Movies_array></Movies>");
    CMovieManager other;
    EXPECT_FALSE(other.LoadMovieList("nolist.xml"));
    EXPECT_FALSE(other.LoadMovieList("../list.xml"));
    EXPECT_EQ(other.FindMovieRecord("outer"), nullptr);
    EXPECT_EQ(other.FindMovieRecord("intro"), nullptr);
}

TEST_F(MovieManagerTest, TheLooseListOnDiskWinsOverThePackedOne) {
    Write("scenes/a.xml", "<Scene><life_time>1</life_time></Scene>");
    Write(CMovieManager::kListPath, "<Movies><Movies_array><Movie><Name>packed</Name><Dir>scenes/a.xml</Dir></Movie>"
                                    "</Movies_array></Movies>");
    manager.LoadDeclaredMovies();
    EXPECT_NE(manager.FindMovieRecord("packed"), nullptr);
    Write(CMovieManager::kLooseListPath, "<Movies><Movies_array><Movie><Name>loose</Name><Dir>scenes/a.xml</Dir>"
                                         "</Movie></Movies_array></Movies>");
    CMovieManager other;
    other.LoadDeclaredMovies();
    EXPECT_NE(other.FindMovieRecord("loose"), nullptr);
    EXPECT_EQ(other.FindMovieRecord("packed"), nullptr);
}

TEST_F(MovieManagerTest, PlayersOfOneNameAreIndependentAndTheFirstIsFound) {
    Declare("m", "<life_time>5</life_time>");
    CMoviePlayer* first = manager.Create("m");
    CMoviePlayer* second = manager.Create("m");
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->record, second->record);
    EXPECT_EQ(manager.Find("m"), first);
    EXPECT_EQ(manager.FindMovie("m"), first);
    manager.Destroy(second);
    EXPECT_EQ(manager.Find("m"), first);
    EXPECT_EQ(manager.LiveNames().size(), 1u);
    int notLive = 0;
    manager.DestroyMovie(reinterpret_cast<IMoviePlayer*>(&notLive));  // never dereferenced
    manager.Destroy(nullptr);
    manager.DestroyMovieByName("m");
    EXPECT_EQ(manager.Find("m"), nullptr);
    EXPECT_TRUE(events.events.empty());  // never started: nothing to announce
}

TEST_F(MovieManagerTest, ANameIsPlayedOnlyAfterASecondReset) {
    Declare("m", "<life_time>5</life_time>");
    CMoviePlayer* p = manager.Create("m");
    EXPECT_FALSE(IsMoviePlayed("m"));
    p->Reset(false);
    EXPECT_TRUE(IsMoviePlayed("m"));
}

TEST_F(MovieManagerTest, APlayerScheduledTwiceIsDestroyedOnce) {
    Declare("m", "<life_time>5</life_time>");
    CMoviePlayer* p = manager.Create("m");
    CMoviePlayer* keep = manager.Create("m");
    manager.ScheduleDestroy(p);
    manager.ReleaseLater(p);
    manager.ScheduleDestroy(nullptr);
    manager.Update(0.1f);
    EXPECT_EQ(manager.LiveNames().size(), 1u);
    EXPECT_EQ(manager.Find("m"), keep);
    manager.DestroyQueuedMovies();  // nothing left queued
    EXPECT_EQ(manager.LiveNames().size(), 1u);
}

TEST_F(MovieManagerTest, StopAllThenResetStartsAgainWithoutASecondStopNotice) {
    Declare("m", "<life_time>5</life_time><cut_scene>1</cut_scene>");
    GetTutorialEvents().movieEnd.clear();
    CMoviePlayer* p = manager.Create("m");
    p->Update(0.1f);
    EXPECT_EQ(events.Ids(), (std::vector<int>{24}));
    EXPECT_TRUE(manager.StopAllMovies());
    EXPECT_EQ(events.Ids(), (std::vector<int>{24, 25, 40}));
    EXPECT_FALSE(manager.StopAllMovies());  // not started any more
    p->Reset(false);
    p->Update(0.1f);
    EXPECT_FALSE(manager.StopAllMovies());  // started again, but its stop was told once already
    p->DoStop();
    EXPECT_EQ(events.Ids(), (std::vector<int>{24, 25, 40, 24}));
    EXPECT_EQ(host.triggers, (std::vector<std::string>{"0:m", "1:m", "0:m"}));
    EXPECT_EQ(events.events[0].params, (std::vector<std::string>{"m"}));
    EXPECT_EQ(GetTutorialEvents().movieEnd, "m");
}

TEST_F(MovieManagerTest, DestroyAllSendsNothingWhileDestroyStops) {
    Declare("m", "<life_time>5</life_time>");
    manager.Create("m")->Update(0.1f);
    manager.Create("m")->Update(0.1f);
    events.events.clear();
    manager.DestroyAllMovies();
    EXPECT_TRUE(events.events.empty());
    EXPECT_EQ(manager.LiveNames().size(), 0u);
    manager.Create("m")->Update(0.1f);
    events.events.clear();
    manager.DestroyMovieByName("m");
    EXPECT_EQ(events.Ids(), (std::vector<int>{25}));
}

}  // namespace
