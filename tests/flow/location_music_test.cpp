// The location's back-music choice over its "MusicArray", with the declared sounds of a real sound
// manager and the engine's random numbers; and the demo garden's choice for its own game.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "data/GameParamsGlobal.h"
#include "data/LocationRecords.h"
#include "engine/media/SoundManager.h"
#include "flow/FlowGlobals.h"
#include "flow/GameControlCenter.h"
#include "flow/GameStateQueries.h"
#include "flow/LocationLoading.h"
#include "flow/LocationMusic.h"
#include "tests/gui/GuiTestSupport.h"
#include "tests/support/ForgetSoundList.h"
#include "world/ObjectLoading.h"
#include "world/WorldObjectRegistry.h"

namespace {

// The sound manager knows the sounds of a settings text while it lives.
struct DeclaredSounds {
    // The host has to be set before ReadSettings, since the list is read through it. loadFile
    // ignores the path it is given and hands back the held text, so "settings.xml" is just a name
    // and no file is needed. The lambda captures this, so the object must stay in place while the
    // manager may load through it.
    explicit DeclaredSounds(std::string settings) : text(std::move(settings)) {
        SoundHost host;
        host.loadFile = [this](const std::string&, std::string& bytes) {
            bytes = text;
            return true;
        };
        GetSoundManager().SetHost(host);
        GetSoundManager().ReadSettings("settings.xml");
    }
    // Sounds declared here must not reach the next user of the shared manager; the alternation
    // test relies on this when it swaps a list of two sounds for a list of one.
    ~DeclaredSounds() { ForgetSoundList(); }
    // Builds the smallest settings text that declares the names: "a" becomes an Item with Name "a"
    // and Value "Sounds/a.wav". Names go in unescaped, so they must not hold characters that are
    // special in XML.
    static std::string Of(const std::vector<std::string>& names) {
        std::string s = "<Settings>";
        for (const std::string& n : names)
            s += "<Item><Name>" + n + "</Name><Value>Sounds/" + n + ".wav</Value></Item>";
        return s + "</Settings>";
    }
    std::string text;
};

// The fixture's engine gives the random numbers.
struct LocationMusicTest : GuiFixture {
    // The globals are reset first and then pointed at the fixture's own records, so a test changes
    // what the choice sees by editing location and game directly.
    void SetUp() override {
        GuiFixture::SetUp();
        ResetFlowGlobals();
        ResetLocationMusicChoice();
        g_pLoadedLocation = &location;
        g_pMainGameDesc = &game;
        // GameParams is shared by the whole program, so the old pause is kept for TearDown. The
        // 2.5 set next is the value a successful choice must hand back.
        savedPause = GameParams().pause_between_sound;
        GameParams().pause_between_sound = 2.5f;
    }
    // The global pointers lead into this fixture, so they are dropped before its members are
    // destroyed.
    void TearDown() override {
        GameParams().pause_between_sound = savedPause;
        g_pLoadedLocation = nullptr;
        ResetFlowGlobals();
        ResetLocationMusicChoice();
        GuiFixture::TearDown();
    }
    float savedPause = 0;
    TLocation location;
    TGame game;
};

TEST_F(LocationMusicTest, EntriesApplyByGameNumber) {
    DeclaredSounds sounds(DeclaredSounds::Of({"a", "b", "c"}));
    // One row of the table. A music entry is a track name, optionally followed by game numbers,
    // with "|" between the parts.
    struct Case {
        std::vector<std::string> music;
        int game;
        const char* chosen;  // null: nothing chosen
    };
    // In the first row "a|5" is limited to game 5, while "b" has no numbers and fits any game, so
    // game 6 gets "b". In the row with "a||5" the parts are "a", an empty one and "5"; the empty
    // one counts for nothing and game 5 still matches. No row leaves two applicable tracks, so the
    // random numbers cannot change a result.
    const Case cases[] = {
        {{"a|5", "b"}, 6, "b"},         // an entry of game 5 only is not for game 6 ...
        {{"a|5"}, 6, "a"},              // ... unless it is the only entry
        {{"a|5", "b|6"}, 5, "a"},
        {{"a||5", "b|6"}, 5, "a"},      // empty numbers are skipped
        {{"a|4|5|", "b|6"}, 5, "a"},
        {{"a|5", "b|6"}, 7, nullptr},   // nothing applies
        {{}, 5, nullptr},               // no entries
    };
    for (const Case& c : cases) {
        location.MusicArray = c.music;
        game.n = c.game;
        // The choice remembers its last track, and several rows in a row expect "a", so the memory
        // is wiped to keep the rows independent of each other.
        ResetLocationMusicChoice();
        // Both start with values that no row yields: "playing" must survive a refused choice, and
        // -1 would show a pause that was not filled in.
        std::string track = "playing";
        float pause = -1;
        const bool chosen = ChooseLocationMusic(track, pause);
        EXPECT_EQ(chosen, c.chosen != nullptr) << ::testing::PrintToString(c.music) << " game " << c.game;
        if (c.chosen) {
            EXPECT_EQ(track, c.chosen);
            EXPECT_FLOAT_EQ(pause, 2.5f);
        } else {
            EXPECT_EQ(track, "playing");
        }
    }
    // A lone entry is taken whatever the game number, so the refusal below can come just from the
    // missing main game.
    location.MusicArray = {"a"};
    g_pMainGameDesc = nullptr;
    std::string track;
    float pause = 0;
    EXPECT_FALSE(ChooseLocationMusic(track, pause)) << "no main game";
}

// Neither entry has game numbers, so both apply to the game. Eight rounds make it very unlikely
// that plain random picks would pass by luck.
TEST_F(LocationMusicTest, TwoApplicableTracksAlternateWhileBothAreDeclared) {
    location.MusicArray = {"a", "b"};
    {
        // The inner block ends the life of this list before the list with "a" alone is declared.
        DeclaredSounds sounds(DeclaredSounds::Of({"a", "b"}));
        std::string previous;
        for (int i = 0; i < 8; ++i) {
            std::string track;
            float pause = 0;
            ASSERT_TRUE(ChooseLocationMusic(track, pause));
            // The first round compares with an empty name and passes with either track; from then
            // on the picks have to go a, b, a, b or the other way round.
            EXPECT_NE(track, previous);
            previous = track;
        }
    }
    DeclaredSounds onlyA(DeclaredSounds::Of({"a"}));
    // Without this the pick would also depend on which of the two tracks happened to end the loop
    // above.
    ResetLocationMusicChoice();
    std::string track;
    float pause = 0;
    ASSERT_TRUE(ChooseLocationMusic(track, pause));
    EXPECT_EQ(track, "a") << "the undeclared track is not picked while a declared one is new";
}

struct DemoMusicTest : GuiFixture {
    // Needs CORVANE_BINARY_DIR in the environment. When it is not set, the fatal assertion leaves
    // SetUp and the test body is not run, though TearDown still is. The working directory is moved
    // because the tests name the demo's files by relative paths.
    void SetUp() override {
        GuiFixture::SetUp();
        const char* binaryDir = std::getenv("CORVANE_BINARY_DIR");
        ASSERT_NE(binaryDir, nullptr);
        std::filesystem::current_path(std::filesystem::path(binaryDir) / "demo/game");
        ResetLocationMusicChoice();
    }
    // The tests keep their garden record in a local variable, which is gone by now, so the two
    // pointers are cleared before any release code runs. The hooks, resources and registry are
    // shared with other tests and have to be emptied too.
    void TearDown() override {
        g_pLoadedLocation = nullptr;
        g_pMainGameDesc = nullptr;
        ResetLocationMusicChoice();
        GetLocationLoadHooks() = {};
        ReleaseSubLocationResources();
        GetWorldObjectRegistry().ReleaseLocationData();
        GetWorldObjectRegistry().globalObjects.clear();
        GetWorldObjectRegistry().tweenPools.clear();
        GuiFixture::TearDown();
    }
};

TEST_F(DemoMusicTest, TheGardenPlaysItsOwnTrackForGameZero) {
    // If the file cannot be opened the text stays empty, and the two HasSound checks below report
    // it.
    std::ifstream file("Data/Scripts/Sounds/SettingsSounds.xml");
    std::stringstream settings;
    settings << file.rdbuf();
    DeclaredSounds sounds(settings.str());
    EXPECT_TRUE(GetSoundManager().HasSound("system_sound_xo_object_found"));
    EXPECT_TRUE(GetSoundManager().HasSound("system_sound_xo_finished"));

    TLocation garden;
    ASSERT_TRUE(LoadLocation(kLocationLoadPlay, "garden", "-1", 0, &garden));
    // Two entries are present, yet the loop at the end wants the same track three times running.
    // Two applicable declared tracks would alternate, as the test further up shows, so game 0 must
    // be left with one.
    ASSERT_EQ(garden.MusicArray.size(), 2u);
    g_pLoadedLocation = &garden;
    // The description is taken from garden, so garden has to outlive its use by the choice.
    g_pMainGameDesc = garden.Location[0].FindGame(0);
    ASSERT_NE(g_pMainGameDesc, nullptr);
    EXPECT_EQ(g_pMainGameDesc->game_behavior, (std::vector<std::string>{"game"}));
    for (int i = 0; i < 3; ++i) {
        std::string track;
        float pause = 0;
        ASSERT_TRUE(ChooseLocationMusic(track, pause));
        EXPECT_EQ(track, "garden_day_mus");
    }
}

}  // namespace

namespace {

TEST_F(DemoMusicTest, LoadCurrentLocationReadsTheRecordAndMakesItsResources) {
    CGameControlCenter centre;
    TLocation garden;
    // LoadCurrentLocation fills the record this pointer names, as the TechName check shows, so it
    // has to be set before the call.
    g_pLoadedLocation = &garden;
    ASSERT_TRUE(centre.LoadCurrentLocation("garden"));
    EXPECT_EQ(garden.TechName, "garden");
    ASSERT_NE(g_pLocationResources, nullptr);
    // A failed load is not neutral: it returns false and the resources of the earlier location are
    // gone as well.
    EXPECT_FALSE(centre.LoadCurrentLocation("no_such_level"));
    EXPECT_EQ(g_pLocationResources, nullptr) << "the old resources go first";
    // The centre is a local, so the global must not name it once the test has ended.
    g_pGameControlCenter = nullptr;
}

}  // namespace

namespace {

// Set-up finds the location's back-music channels empty and takes them from "MusicArray": one per
// entry with a track, in file order, each with the pause of its own place.
TEST_F(LocationMusicTest, BackMusicChannelsComeFromTheMusicArray) {
    DeclaredSounds sounds(DeclaredSounds::Of({"garden_theme", "other_theme"}));
    // The middle entry has a number but no track and makes no channel. Pauses still go by place in
    // the file: place 0 gives 1.5, place 1 gives 4.0 to the skipped entry, and place 2 has no
    // pause and gets 0. Counting just the channels made would wrongly give "other_theme" 4.0.
    location.MusicArray = {"garden_theme|0", "|3", "other_theme|2||3"};
    location.PauseMusicArray = {1.5f, 4.0f};
    CGameControlCenter centre;
    centre.StartLocationBackMusic();
    ASSERT_EQ(centre.m_BackMusic.size(), 2u);
    EXPECT_EQ(centre.m_BackMusic[0].name, "garden_theme");
    EXPECT_EQ(centre.m_BackMusic[0].pause, 1.5f);
    EXPECT_EQ(centre.m_BackMusic[1].name, "other_theme");
    EXPECT_EQ(centre.m_BackMusic[1].pause, 0.0f);
    EXPECT_NE(centre.m_BackMusic[0].handle, nullptr) << "the first one plays";
    EXPECT_EQ(centre.m_BackMusic[1].handle, nullptr);

    location.MusicArray.clear();
    // A fresh centre is used because the first one already holds its two channels.
    CGameControlCenter silent;
    silent.StartLocationBackMusic();
    EXPECT_TRUE(silent.m_BackMusic.empty());
}

// The location's back-music channels: the first is made the current back music (its channel made
// once and kept), unless an overriding channel is present (then only that one pauses). Without a
// sound device the channels stay silent, so the test reads the entry's channel.
TEST(LocationBackMusicTest, TheFirstChannelBecomesTheBackMusicUnlessAnOverrideIsPresent) {
    DeclaredSounds sounds(DeclaredSounds::Of({"garden_theme", "other_theme"}));
    SoundManager& manager = GetSoundManager();
    CGameControlCenter centre;
    centre.StartLocationBackMusic();  // no channels: nothing

    // The entries are put in by hand and without a channel, so a handle seen later was made by
    // StartLocationBackMusic.
    centre.m_BackMusic.push_back({"garden_theme", {}});
    centre.m_BackMusic.push_back({"other_theme", {}});
    centre.m_pBackMusicOverride = manager.CreateChannel("other_theme", true, 0, true, "");
    centre.StartLocationBackMusic();
    // With the override in place the call must leave the first entry without a channel.
    EXPECT_EQ(centre.m_BackMusic.front().handle, nullptr);

    centre.m_pBackMusicOverride = nullptr;
    centre.StartLocationBackMusic();
    ASSERT_NE(centre.m_BackMusic.front().handle, nullptr);
    // Kept to compare identity: the next call has to find this channel and reuse it instead of
    // making a second one.
    const auto* first = centre.m_BackMusic.front().handle.get();
    centre.StartLocationBackMusic();
    EXPECT_EQ(centre.m_BackMusic.front().handle.get(), first) << "the channel is made once";
    EXPECT_EQ(centre.m_BackMusic.back().handle, nullptr);
}

}  // namespace
