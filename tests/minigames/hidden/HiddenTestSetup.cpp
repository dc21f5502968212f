// The program's game classes are made by type in every test of this program: the location's own
// (the crucible's tests play on it) and the searches.
#include <gtest/gtest.h>

#include "game/FindObject.h"
#include "game/hidden/HiddenObject.h"

namespace {

class HiddenGamesEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        RegisterFindObjectGame();
        RegisterHiddenObjectGames();
    }
};

const ::testing::Environment* const kHiddenGames = ::testing::AddGlobalTestEnvironment(new HiddenGamesEnvironment);

}  // namespace
