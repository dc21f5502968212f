// The program's tutorial host: the answers it takes from the current profile's options, and the
// defaults it keeps before a profile exists.
#include <gtest/gtest.h>

#include "../player/ProfileFixture.h"
#include "app/GameServices.h"
#include "data/WorldObjectRecords.h"
#include "game/TutorialHost.h"
#include "world/WorldObjectRegistry.h"

namespace {

// Tests the tutorial host that a GameServices object provides, reached the way game code reaches
// it, through GetTutorialHost(). The fixture installs its own services object as the host after
// the profile setup and takes it out again before the profile teardown. Each test then changes the
// state behind the host (profile options, game parameters or the registry of object descriptions)
// and asks again, so the answers have to be read live and not cached.
class GameTutorialHostTest : public ProfileFixture {
protected:
    void SetUp() override {
        ProfileFixture::SetUp();
        InstallGameTutorialHost(&services);
    }
    void TearDown() override {
        // The global host points at the fixture's member, so it is cleared here, before that
        // member is destroyed.
        InstallGameTutorialHost(nullptr);
        ProfileFixture::TearDown();
    }
    ITutorialHost& Host() { return GetTutorialHost(); }
    GameServices services;
};

TEST_F(GameTutorialHostTest, DifficultySwitchesComeFromTheCurrentProfile) {
    ASSERT_EQ(M().GetCurrentProfile(), nullptr);
    EXPECT_EQ(Host().Difficulty(), 0) << "no profile: the default answers stand";
    EXPECT_TRUE(Host().HiddenObjectSparkles());
    EXPECT_FALSE(Host().RelaxMode());

    M().AddProfile(L"Anna", "Recruit");
    ProfileOptions& options = M().GetCurrentProfile()->m_Options;
    struct Case {
        int difficulty;
        bool sparkles, relax;
    };
    // One profile goes through three combinations without being selected again. The switches
    // differ from each other in the first two cases and are both off in the third, so an answer
    // taken from the wrong option fails.
    for (const Case& c : {Case{2, false, true}, Case{3, true, false}, Case{1, false, false}}) {
        options.m_nDifficulty = c.difficulty;
        options.m_bSparklesOnHiddenObjects = c.sparkles;
        options.m_bRelaxMode = c.relax;
        EXPECT_EQ(Host().Difficulty(), c.difficulty);
        EXPECT_EQ(Host().HiddenObjectSparkles(), c.sparkles);
        EXPECT_EQ(Host().RelaxMode(), c.relax);
    }
}

TEST_F(GameTutorialHostTest, NewTutorialSettingsIsTheGameParameter) {
    for (bool on : {true, false}) {
        GameParams().new_tutorial_settings = on;
        EXPECT_EQ(Host().NewTutorialSettings(), on);
    }
}

TEST_F(GameTutorialHostTest, GlobalObjectRequiredCountIsTheDescriptionsNeedByType) {
    CWorldObjectRegistry& registry = GetWorldObjectRegistry();
    auto entry = std::make_shared<WorldObjectDescEntry>();
    entry->description = std::make_unique<THidingObjectDesc>();
    entry->description->name = "amulet_part";
    entry->description->type = "amulet";
    entry->description->inventory_need_cnt = 3;
    // The registry is global and outlives the test. The returned iterator lets the last line erase
    // exactly this entry.
    const auto added = registry.descriptionsByType.emplace("amulet", entry);
    EXPECT_EQ(Host().GlobalObjectRequiredCount("amulet"), 3);
    EXPECT_EQ(Host().GlobalObjectRequiredCount("part_name"), -1) << "no description of that type";
    EXPECT_EQ(Host().GlobalObjectRequiredCount(""), -1);
    registry.descriptionsByType.erase(added);
}

}  // namespace
