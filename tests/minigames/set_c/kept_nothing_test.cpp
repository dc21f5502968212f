// Set C's games of noughts and crosses and of symbols on a path keep nothing of their play: each
// saves its empty list and a game restored from what it saved starts from its beginning.
#include <gtest/gtest.h>

#include "game/FindObject.h"
#include "game/minigames/MiniGameFramework.h"
#include "minigames/set_c/MiniGamesSetC.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/StateTexts.h"

namespace {

TEST(SetCKeptNothing, ARestoreStartsTheGameFromItsBeginning) {
    RegisterFindObjectGame();
    RegisterMiniGameFramework();
    RegisterMiniGamesSetC();
    const KeptNothingGame games[] = {
        {344, "noughts and crosses", kEmptyPointsText},
        {328, "symbols on a path", IntArrayText({})},
    };
    for (const KeptNothingGame& game : games) ExpectARestoreToStartOver(game);
}

}  // namespace
