// What a level keeps while the player is elsewhere: the file beside the profile's saved game, which
// never takes the place of a profile's own file, and only levels of the level list with plain names.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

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

// What may stand where a level's kept state belongs when the player comes back: a damaged file, a
// file of another level, a folder, a link. Coming back names it once, as the kept state it is, and
// starts the level anew; leaving it again writes the state in its place (the folder goes), and the
// next way back gives that state back without a line.
TEST_F(LevelKeepTest, WhateverStandsInAKeptFilesPlaceIsNamedOnceAndReplacedByTheNextLeave) {
    Player(L"Anna");
    const fs::path kept = Folder("Anna") / "level_cellar.kept";
    struct Case {
        const char* what;
        std::function<void()> make;
        std::string line;
    };
    const std::string base = "Kept level state {base}/Profiles/Anna/level_cellar.kept: ";
    const std::vector<Case> cases = {
        {"damaged",
         [&] {
             TSaveLocation cellar;
             cellar.m_srLevel = "cellar";
             ASSERT_TRUE(KeepLevelRecord(cellar));
             std::string bytes = Read(kept);
             bytes.back() ^= 1;
             Write(kept, bytes);
         },
         base + "checksum mismatch"},
        {"another level's",
         [&] {
             TSaveLocation vault;
             vault.m_srLevel = "vault";
             ASSERT_TRUE(KeepLevelRecord(vault));
             fs::rename(Folder("Anna") / "level_vault.kept", kept);
         },
         base + "it holds the level \"vault\"; the level starts anew"},
        {"a folder",
         [&] {
             fs::create_directories(kept / "inside");
             Write(kept / "inside" / "file", "x");
         },
         base + "not a file; the level starts anew"},
        {"a link", [&] { fs::create_symlink(Folder("Anna") / "elsewhere", kept); },
         base + "not a file; the level starts anew"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(kept);
        c.make();
        ClearGameLog();
        TSaveLocation back;
        back.m_srLevel = "vault";
        EXPECT_FALSE(RestoreLevelRecord("cellar", back));
        EXPECT_EQ(back.m_srLevel, "vault") << "the record stays as it was";
        EXPECT_EQ(GameLogLines(), std::vector<std::string>{c.line});

        TSaveLocation cellar;
        cellar.m_srLevel = "cellar";
        cellar.m_nGame = 7;
        ClearGameLog();
        EXPECT_TRUE(KeepLevelRecord(cellar));
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(kept)));
        ASSERT_TRUE(RestoreLevelRecord("cellar", back));
        EXPECT_EQ(back.m_nGame, 7);
        ClearGameLog();
        ASSERT_TRUE(KeepLevelRecord(cellar));
        EXPECT_TRUE(RestoreLevelRecord("cellar", back));
        EXPECT_TRUE(GameLogLines().empty()) << "the next leave and way back say nothing";
    }
    EXPECT_FALSE(fs::exists(Folder("Anna") / "elsewhere")) << "the link's target was never made";
}
