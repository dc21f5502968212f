// The bonus chapter's twin on real profiles in a scratch data folder: made on the first menu visit
// after a chapter item opened, prepared for the chapter, with its restart record, from which the
// profile code rebuilds it, also from the chapter button's restart question, with nothing of the
// earlier run left in its folder; a second visit, an empty first location and a twin's own menu
// visit make nothing; a restart record that cannot be written is logged and the twin's game stays
// whole.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/EventManager.h"
#include "data/GameParamsGlobal.h"
#include "gui/XDialog.h"
#include "meta/extras/ExtraGameplayButton.h"
#include "player/SaveGameFile.h"
#include "tests/meta/ExtrasFixture.h"

namespace {

struct BonusChapterTest : ExtrasFixture {
    void Start(const std::string& firstLocation, const std::string& extraLayout = "") {
        WriteGroups({"<Group type=\"ET_EXTRA_GAMEPLAY\" enabled=\"1\"><element id=\"1\" location=\"" + firstLocation +
                     "\"/><element id=\"2\" location=\"attic\"/></Group>"});
        StartExtras(extraLayout);
        GameParams().pages_notebook_first = {3};
        GameParams().save_gui_objects = {"ButtonMenu"};
        anna = Player(L"Anna");
        TSaveLocation& state = anna->m_SaveLocation;
        state.m_srLevel = "garden";
        state.m_bGameFinished = true;
        state.m_mapIdLists[0] = {1, 3, 4};
        state.m_mapGames[2].m_nGame = 2;
        state.GetLocationState(0).items.push_back(Item{"key"});
        state.AddCounters("garden_star:2", false);
        state.GuiStateEntry("ButtonMenu").visible = false;
        state.m_setFinalStateObjects.insert("winch");
        anna->m_Options.m_nMusicVolume = 33;
    }
    void TearDown() override {
        GameParams().pages_notebook_first.clear();
        GameParams().save_gui_objects.clear();
        ExtrasFixture::TearDown();
    }
    void OpenMenu() {
        GetEventManager().PushMessageParam("1");
        GetEventManager().SendMessage(1, 27, 0);
    }
    void OpenChapter() { GetExtrasManager().UnlockElement(ET_EXTRA_GAMEPLAY, 1); }
    Profile* Twin() { return GetProfileManager().FindProfile(L"Anna.extra"); }
    std::filesystem::path Record() { return GetProfileManager().GetProfileFolder(L"Anna.extra") + "data.record"; }

    Profile* anna = nullptr;
};

TEST_F(BonusChapterTest, TheFirstMenuVisitAfterTheChapterOpenedMakesThePreparedTwin) {
    Start("chapter2");
    OpenMenu();
    EXPECT_EQ(Twin(), nullptr) << "no chapter item is open yet";
    OpenChapter();
    OpenMenu();
    Profile* twin = Twin();
    ASSERT_NE(twin, nullptr);
    EXPECT_EQ(twin->m_srRank, "Recruit");
    EXPECT_EQ(twin->m_Options.m_nMusicVolume, 33);
    const TSaveLocation& state = twin->m_SaveLocation;
    EXPECT_EQ(state.m_srLevel, "chapter2");
    EXPECT_FALSE(state.m_bGameFinished);
    EXPECT_EQ(state.m_mapIdLists.at(0), (std::vector<int>{1, 4})) << "the notebook's first pages go";
    EXPECT_TRUE(state.m_mapGames.empty());
    EXPECT_TRUE(state.m_mapLocations.at(0).items.empty());
    EXPECT_TRUE(state.m_mapCounters.empty());
    EXPECT_TRUE(state.m_setFinalStateObjects.empty());
    EXPECT_TRUE(state.m_mapGuiStates.at("ButtonMenu").visible) << "back to a new entry";
    EXPECT_EQ(state.m_vecExtras, anna->m_SaveLocation.m_vecExtras) << "the twin starts with the main profile's extras";
    EXPECT_EQ(anna->m_SaveLocation.m_srLevel, "garden") << "the main profile is left as it was";
    EXPECT_TRUE(anna->m_SaveLocation.m_bGameFinished);

    ASSERT_TRUE(std::filesystem::exists(Record()));
    TSaveLocation restart;
    SaveFileStatus status = SaveFileStatus::kFailed;
    ASSERT_TRUE(SaveLoadTSaveLocation(Record().string(), restart, true, status));
    EXPECT_EQ(restart.m_srLevel, "chapter2");
    EXPECT_TRUE(restart.m_mapCounters.empty());

    // The player finishes the chapter; the profile code rebuilds the twin from its record.
    twin->m_SaveLocation.m_bGameFinished = true;
    twin->m_SaveLocation.AddCounters("coin:4", false);
    GetProfileManager().ResetExtraProfile(anna);
    EXPECT_FALSE(Twin()->m_SaveLocation.m_bGameFinished);
    EXPECT_TRUE(Twin()->m_SaveLocation.m_mapCounters.empty());
}

// The chapter button of a finished chapter asks first; its confirmation starts the chapter anew on
// a twin whose folder held nothing of the run before: no kept rooms, no screen, no actions.
TEST_F(BonusChapterTest, ARestartConfirmedAtTheChapterButtonLeavesNothingOfTheEarlierRun) {
    Start("chapter2", Ctrl("restart_question", "<type>Dialog</type><visible>0</visible>", "TestDialog") +
                          Ctrl("chapter_button", "<type>Button</type><extraGameplay_restart_dialog>restart_question"
                                                 "</extraGameplay_restart_dialog>",
                               "CExtraGameplayButton"));
    OpenChapter();
    OpenMenu();
    ASSERT_NE(Twin(), nullptr);
    const std::filesystem::path folder = GetProfileManager().GetProfileFolder(L"Anna.extra");
    // The first run of the chapter: a room left, the screen captured, the trace written.
    for (const char* file : {"level_chapter2.kept", "screen", "Anna.extra.actions"}) std::ofstream(folder / file) << "run 1";
    Twin()->m_SaveLocation.m_bGameFinished = true;
    Twin()->m_SaveLocation.AddCounters("coin:4", false);

    auto* button = dynamic_cast<CExtraGameplayButton*>(Top(2, "chapter_button"));
    auto* question = dynamic_cast<CXDialog*>(Top(2, "restart_question"));
    ASSERT_TRUE(button && question);
    button->OnClick();
    ASSERT_TRUE(question->IsVisible()) << "a finished chapter asks before it starts again";
    question->Close(1);

    ASSERT_NE(Twin(), nullptr);
    EXPECT_FALSE(Twin()->m_SaveLocation.m_bGameFinished);
    EXPECT_TRUE(Twin()->m_SaveLocation.m_mapCounters.empty());
    for (const char* file : {"level_chapter2.kept", "screen", "Anna.extra.actions"})
        EXPECT_FALSE(std::filesystem::exists(folder / file)) << file;
    EXPECT_TRUE(std::filesystem::exists(Record())) << "the restart record is there for the next restart";
    TSaveLocation saved;
    SaveFileStatus status = SaveFileStatus::kFailed;
    ASSERT_TRUE(SaveLoadTSaveLocation(Twin()->SaveFilePath(), saved, true, status));
    EXPECT_EQ(saved.m_srLevel, "chapter2");
    EXPECT_FALSE(saved.m_bGameFinished);
}

TEST_F(BonusChapterTest, ASecondMenuVisitChangesNothing) {
    Start("chapter2");
    OpenChapter();
    OpenMenu();
    ASSERT_NE(Twin(), nullptr);
    const auto written = std::filesystem::last_write_time(Record());
    anna->m_SaveLocation.m_srLevel = "attic";
    anna->m_SaveLocation.AddCounters("garden_star:5", false);
    OpenMenu();
    EXPECT_EQ(Twin()->m_SaveLocation.m_srLevel, "chapter2");
    EXPECT_TRUE(Twin()->m_SaveLocation.m_mapCounters.empty());
    EXPECT_EQ(std::filesystem::last_write_time(Record()), written);
}

TEST_F(BonusChapterTest, AnEmptyFirstLocationOrATwinAsCurrentMakesNoTwin) {
    Start("");
    GetExtrasManager().UnlockElement(ET_EXTRA_GAMEPLAY, 2);
    OpenChapter();
    OpenMenu();
    EXPECT_EQ(Twin(), nullptr) << "the first open item names no location, though a later one does";

    Player(L"Bea.extra");
    ExtraElement& first = GetExtrasManager().GetGroup(ET_EXTRA_GAMEPLAY, false)->elements[0];
    first.enabled = true;
    first.params["location"] = "chapter2";
    OpenMenu();
    EXPECT_EQ(GetProfileManager().FindProfile(L"Bea.extra.extra"), nullptr) << "no twin of a twin";
    GetProfileManager().SelectProfile(L"");
    RecordMainGameEnd();
    EXPECT_EQ(GetProfileManager().CountProfiles(), 1) << "no current profile, nothing made";
}

TEST_F(BonusChapterTest, ARestartRecordThatCannotBeWrittenIsLoggedAndTheTwinsGameStaysWhole) {
    Start("chapter2");
    OpenChapter();
    std::filesystem::create_directories(Record());  // a folder where the record would go
    TakeGameLog();
    OpenMenu();
    ASSERT_NE(Twin(), nullptr);
    bool logged = false;
    for (const std::string& line : TakeGameLog()) logged = logged || line.find("data.record") != std::string::npos;
    EXPECT_TRUE(logged);
    TSaveLocation saved;
    SaveFileStatus status = SaveFileStatus::kFailed;
    ASSERT_TRUE(SaveLoadTSaveLocation(Twin()->SaveFilePath(), saved, true, status));
    EXPECT_EQ(saved.m_srLevel, "chapter2");
}

}  // namespace
