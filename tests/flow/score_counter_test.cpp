// The score counter: points count only while a main game runs with time left, unless forced.
#include <gtest/gtest.h>

#include "flow/FlowGlobals.h"
#include "flow/ScoreCounter.h"
#include "tests/support/FakeGame.h"

namespace {

TEST(ScoreCounterTest, PointsNeedAMainGameWithTimeLeftUnlessForced) {
    struct Case {
        bool withGame;
        float elapsed;  // of a 60 second limit
        bool force;
        int added;
    } cases[] = {
        {false, 0.0f, false, 0},   // no main game: refused
        {false, 0.0f, true, 5},    // forced: counted without a game
        {true, 0.0f, false, 5},    // the whole minute left
        {true, 59.0f, false, 5},   // exactly one second left
        {true, 60.0f, false, 0},   // exactly no time left: refused
        {true, 61.0f, false, 0},   // past the limit: refused
        {true, 60.0f, true, 5},    // forced past the limit
    };
    FakeGame game;
    game.timeLimit = 60;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "game " << c.withGame << " elapsed " << c.elapsed << " force " << c.force);
        game.elapsed = c.elapsed;
        g_pMainGame = c.withGame ? &game : nullptr;
        ScoreCounter counter;
        counter.score = 10;
        counter.Add(5, c.force);
        EXPECT_EQ(counter.score, 10 + c.added);
    }
    g_pMainGame = nullptr;
}

}  // namespace
