// The profile's total score that the level end and the level panel add to: kept as the profile's
// global points, in its active saved state (written with the saved game) and in the current
// profile's copy, so the screens that show those points show the score.
#include <gtest/gtest.h>

#include <climits>

#include "app/ShellPlayHost.h"
#include "player/Profile.h"
#include "player/ProfileManager.h"
#include "tests/meta/ExtrasFixture.h"

namespace {

struct ProfileScoreHostTest : ExtrasFixture {
    ShellPlayHost host;
};

TEST_F(ProfileScoreHostTest, PointsAddToTheGlobalPointsOfTheCurrentProfile) {
    EXPECT_EQ(host.ProfileTotalScore(), 0) << "no profile";
    host.AddProfileTotalScore(100);  // nothing to add to
    Profile* anna = Player(L"Anna");
    ASSERT_NE(anna, nullptr);
    EXPECT_EQ(host.ProfileTotalScore(), 0);
    host.AddProfileTotalScore(250);
    host.AddProfileTotalScore(50);
    EXPECT_EQ(host.ProfileTotalScore(), 300);
    EXPECT_EQ(anna->GetActiveSaveLocation().m_nGlobalObjectPoints, 300) << "kept with the saved game";
    EXPECT_EQ(anna->m_nGlobalObjectPoints, 300);
    host.AddProfileTotalScore(INT_MAX);
    EXPECT_EQ(host.ProfileTotalScore(), INT_MAX) << "the sum stops at the largest score";
}

}  // namespace
