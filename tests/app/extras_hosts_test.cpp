// The program's extras seams: the profile hooks fill a new profile with the data's groups and
// rebuild them when a profile is selected; an entry of a world object's "extra_content_open", the
// location logic's unlock and counts reach the manager; the developer's U opens every chapter
// item and then makes the chapter's twin.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/GameServices.h"
#include "app/ShellPlayHost.h"
#include "tests/meta/ExtrasFixture.h"

namespace {

struct ExtrasHostsTest : ExtrasFixture {
    void SetUp() override {
        ExtrasFixture::SetUp();
        ResetPlayerHost();
        services.InstallExtras();
        WriteGroups({"<Group type=\"ET_WALLPAPERS\" enabled=\"1\"><element id=\"1\" enabled=\"1\"/><element id=\"2\"/></Group>",
                     "<Group type=\"ET_OBJECTS\" enabled=\"1\"><element id=\"3\" name=\"Silver Key\"/><element id=\"4\"/></Group>",
                     "<Group type=\"ET_EXTRA_GAMEPLAY\" enabled=\"1\"><element id=\"1\" location=\"chapter2\"/>"
                     "<element id=\"2\"/></Group>"});
        services.LoadExtras();
        StartExtras();
    }
    GameServices services;
    ShellPlayHost host;
};

TEST_F(ExtrasHostsTest, ProfilesWorldObjectsAndTheDeveloperKeyReachTheManager) {
    EXPECT_TRUE(GetExtrasManager().IsLoaded());
    Profile* anna = Player(L"Anna");
    ASSERT_NE(anna, nullptr);
    EXPECT_EQ(anna->m_SaveLocation.m_vecExtras.size(), 3u) << "a new profile stores the data's groups";
    EXPECT_EQ(host.ExtraCount(ET_WALLPAPERS), 2);
    EXPECT_EQ(host.UnlockedExtraCount(ET_WALLPAPERS), 1);
    EXPECT_EQ(host.ExtraCount(ET_OBJECTS), 2);
    EXPECT_EQ(host.ExtraElementParam(ET_OBJECTS, 3, "name"), std::optional<std::string>("Silver Key"));
    EXPECT_EQ(host.ExtraElementParam(ET_OBJECTS, 4, "name"), std::nullopt) << "an element without a name";
    EXPECT_EQ(host.ExtraElementParam(ET_OBJECTS, 9, "name"), std::nullopt) << "no such element";

    host.OpenExtraContent("ET_WALLPAPERS", 2);
    EXPECT_EQ(host.UnlockedExtraCount(ET_WALLPAPERS), 2);
    host.UnlockExtra(ET_EXTRA_GAMEPLAY, 2);
    EXPECT_EQ(host.UnlockedExtraCount(ET_EXTRA_GAMEPLAY), 1);

    // Another profile selected: its own groups; back to Anna: hers, as stored.
    Player(L"Bea");
    EXPECT_EQ(host.UnlockedExtraCount(ET_WALLPAPERS), 1);
    GetProfileManager().SelectProfile(L"Anna");
    EXPECT_EQ(host.UnlockedExtraCount(ET_WALLPAPERS), 2);

    host.DeveloperOpenExtras();
    EXPECT_EQ(host.UnlockedExtraCount(ET_EXTRA_GAMEPLAY), 2);
    Profile* twin = GetProfileManager().FindProfile(L"Anna.extra");
    ASSERT_NE(twin, nullptr) << "then the chapter's twin is made";
    EXPECT_EQ(twin->m_SaveLocation.m_srLevel, "chapter2");
}

}  // namespace
