// Set B's games that keep nothing of their play: each saves the empty list of points (the path
// memory walk its level alone) and a game restored from what it saved starts from its beginning.
#include <gtest/gtest.h>

#include "game/FindObject.h"
#include "game/minigames/MiniGameFramework.h"
#include "minigames/set_b/MiniGamesSetB.h"
#include "tests/minigames/harness/ContractFixtures.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/StateTexts.h"

namespace {

TEST(SetBKeptNothing, ARestoreStartsTheGameFromItsBeginning) {
    RegisterFindObjectGame();
    RegisterMiniGameFramework();
    RegisterMiniGamesSetB();
    const KeptNothingGame games[] = {
        {525, "carry and unlock", kEmptyPointsText},     {517, "scrolling run", kEmptyPointsText},
        {515, "good guy", kEmptyPointsText},             {513, "dial with sliders", kEmptyPointsText},
        {361, "dragged snakes", kEmptyPointsText},       {510, "calculator path", kEmptyPointsText},
        {358, "spores", kEmptyPointsText},               {508, "wandering king", kEmptyPointsText},
        {509, "pile sorting", kEmptyPointsText},         {352, "walk in order", kEmptyPointsText},
        {356, "path memory walk", IntArrayText({1})},
    };
    for (const KeptNothingGame& game : games) ExpectARestoreToStartOver(game);
}

// The carry-and-unlock jars and the calculator left half-played are finished, once restored, by the
// play that finishes a fresh game: a restored game starts from its beginning and can be won.
TEST(SetBKeptNothing, ARestoredGameIsFinishedByThePlayOfAFreshOne) {
    RegisterFindObjectGame();
    RegisterMiniGameFramework();
    RegisterMiniGamesSetB();
    for (const int type : {525, 510}) {
        SCOPED_TRACE(type);
        const MiniGameFixture* fixture = FindContractFixture(type);
        ASSERT_NE(fixture, nullptr);
        ASSERT_FALSE(fixture->solve.empty());
        MiniGameHarness harness;
        ASSERT_NE(harness.make(type, *fixture), nullptr);
        harness.frames(45);
        harness.play(fixture->ChangeScript());
        harness.frames(30);
        ASSERT_NE(harness.game(), nullptr);
        ASSERT_NE(harness.restore(harness.save()), nullptr);
        harness.frames(45);
        harness.play(fixture->solve);
        EXPECT_GE(FramesUntilClosed(harness), 0) << "the restored game is won and its window closes";
    }
}

}  // namespace
