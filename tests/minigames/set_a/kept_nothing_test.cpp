// Set A's games that keep nothing of their play: each saves the empty list of points and a game
// restored from what it saved starts from its beginning.
#include <gtest/gtest.h>

#include "game/FindObject.h"
#include "game/minigames/MiniGameFramework.h"
#include "minigames/set_a/MiniGamesSetA.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/StateTexts.h"

namespace {

TEST(SetAKeptNothing, ARestoreStartsTheGameFromItsBeginning) {
    RegisterFindObjectGame();
    RegisterMiniGameFramework();
    RegisterMiniGamesSetA();
    const KeptNothingGame games[] = {
        {544, "tile pairs in rows", kEmptyPointsText},       {542, "coloured-ends stack", kEmptyPointsText},
        {538, "pawns on changing cells", kEmptyPointsText},  {529, "grid chase", kEmptyPointsText},
        {522, "railway switches", kEmptyPointsText},         {520, "swapped piece angles", kEmptyPointsText},
        {355, "guarded crossing", kEmptyPointsText},         {353, "bear hop", kEmptyPointsText},
        {539, "one-stroke walk", kEmptyPointsText},          {530, "fire chains", kEmptyPointsText},
    };
    for (const KeptNothingGame& game : games) ExpectARestoreToStartOver(game);
}

}  // namespace
