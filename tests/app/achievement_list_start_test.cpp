// The achievement list at start-up: a first start makes the default player before the list is
// read, and the list is read once, so a broken list is named once; a profile made afterwards reads
// it again.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/GameServices.h"
#include "data/GameParamsGlobal.h"
#include "player/ProfileManager.h"
#include "tests/meta/ExtrasFixture.h"

namespace {

struct AchievementListStartTest : ExtrasFixture {
    void TearDown() override {
        GameParams().default_player_name.clear();
        ExtrasFixture::TearDown();
    }
    long Named(const std::vector<std::string>& log) {
        return std::count_if(log.begin(), log.end(),
                             [](const std::string& line) { return line.find("Achievement list") != std::string::npos; });
    }
    GameServices services;
};

TEST_F(AchievementListStartTest, ABrokenListIsNamedOnceAtAFirstStart) {
    Write("Data/Scripts/Game/Achievements/main.xml", "<Achievements></Achievements>");
    GameParams().default_player_name = "Anna";
    services.InstallAchievements();
    TakeGameLog();
    services.LoadProfiles();  // the first start makes the default player
    ASSERT_NE(GetProfileManager().FindProfile(L"Anna"), nullptr);
    services.LoadAchievements();
    EXPECT_EQ(Named(TakeGameLog()), 1);

    GetProfileManager().AddProfile(L"Bea", "Recruit");
    EXPECT_EQ(Named(TakeGameLog()), 1) << "a profile made later reads the list again";
}

}  // namespace
