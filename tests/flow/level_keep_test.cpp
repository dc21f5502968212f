// What a level keeps while the player is elsewhere: the file beside the profile's saved game, which
// never takes the place of a profile's own file, and only levels of the level list with plain names.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "flow/LevelKeep.h"
#include "flow/LevelList.h"
#include "player/Profile.h"
#include "player/SaveLocation.h"
#include "tests/player/ProfileFixture.h"

namespace {

struct LevelKeepTest : ProfileFixture {
    void SetUp() override {
        ProfileFixture::SetUp();
        const fs::path levels = Base() / "levels.xml";
        Write(levels, "<Levels><Level><name>cellar</name></Level><Level><name>vault</name></Level></Levels>");
        ASSERT_TRUE(g_LevelList.ReadLevels(levels.string()));
    }
    void TearDown() override {
        g_LevelList = LevelList();
        ProfileFixture::TearDown();
    }
    // A player of this name, chosen, with a saved game in the vault.
    void Player(const std::wstring& name) {
        Profile* p = M().AddProfile(name, "Recruit");
        ASSERT_NE(p, nullptr);
        M().SelectProfile(name);
        p->GetActiveSaveLocation().m_srLevel = "vault";
        p->SaveGame();
    }
};

TEST_F(LevelKeepTest, APlayerNamedLikeAKeptLevelKeepsTheirSavedGame) {
    for (const std::string name : {"Anna", "level_cellar", "level_cellar.kept"}) {
        SCOPED_TRACE(name);
        Player(ToWideName(name));
        const std::string saved = Read(Save(name));
        ASSERT_FALSE(saved.empty());

        TSaveLocation cellar;
        cellar.m_srLevel = "cellar";
        cellar.m_nGame = 12;
        ASSERT_TRUE(KeepLevelRecord(cellar));
        EXPECT_EQ(Read(Save(name)), saved) << "keeping the cellar left the player's saved game alone";

        TSaveLocation back;
        back.m_srLevel = "vault";
        ASSERT_TRUE(RestoreLevelRecord("cellar", back));
        EXPECT_EQ(back.m_srLevel, "cellar");
        EXPECT_EQ(back.m_nGame, 12);

        ForgetKeptLevels();
        EXPECT_EQ(Read(Save(name)), saved) << "a new game's forgetting left the player's saved game alone";
        TSaveLocation none;
        EXPECT_FALSE(RestoreLevelRecord("cellar", none));
    }
}

TEST_F(LevelKeepTest, OnlyLevelsOfTheListWithPlainNamesAreKept) {
    Player(L"Anna");
    for (const char* level : {"", "attic", "../cellar", "cellar/../vault", "Cellar"}) {
        SCOPED_TRACE(level);
        TSaveLocation record;
        record.m_srLevel = level;
        EXPECT_FALSE(KeepLevelRecord(record));
    }
    size_t files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(Base())) files += entry.path().extension() == ".kept";
    EXPECT_EQ(files, 0u);
}

}  // namespace
