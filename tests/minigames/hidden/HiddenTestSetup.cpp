// The program's game classes are made by type in every test of this program.
#include <gtest/gtest.h>

#include "game/hidden/HiddenObject.h"

namespace {

class HiddenGamesEnvironment : public ::testing::Environment {
public:
    void SetUp() override { RegisterHiddenObjectGames(); }
};

const ::testing::Environment* const kHiddenGames = ::testing::AddGlobalTestEnvironment(new HiddenGamesEnvironment);

}  // namespace
