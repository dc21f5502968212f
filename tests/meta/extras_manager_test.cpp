// The extras manager: notices queued for another scene and shown there (and stored as shown in
// the main profile and its twin), one item opened twice, a notice replacing an open one, the bonus
// chapter's end-of-game dialogs, the items that finished games and stopped movies open, the order
// of opened items, and a manager whose data could not be read.
#include <gtest/gtest.h>

#include "core/EventManager.h"
#include "data/LocationRecords.h"
#include "flow/FlowGlobals.h"
#include "tests/meta/ExtrasFixture.h"
#include "tests/support/FakeGame.h"

namespace {

// Item 2 is the one that must wait for the menu. Items 3 and 4 name no scene and are announced
// where the player is, and item 1 has no notice.
const char* const kExtrasWallpapers =
    "<Group type=\"ET_WALLPAPERS\" enabled=\"1\"><element id=\"1\" enabled=\"1\"/>"
    "<element id=\"2\" enable_dialog=\"1\" on_enable_dialog_text=\"wall2\"><open_dialog_params>"
    "<open_in_scene>escAuthorizeScene</open_in_scene></open_dialog_params></element>"
    "<element id=\"3\" enable_dialog=\"1\" on_enable_dialog_text=\"here3\"/>"
    "<element id=\"4\" enable_dialog=\"1\" on_enable_dialog_text=\"here4\"/></Group>";
// For a player at "garden" only items 1 and 2 qualify: item 3 differs in case and item 4 names no
// dialog. The dialog "nope" is in no layout, which tests dropping an entry that cannot be shown.
const char* const kExtrasChapter =
    "<Group type=\"ET_EXTRA_GAMEPLAY\" enabled=\"1\">"
    "<element id=\"1\" location=\"garden\" game_end_dlg=\"end_dlg\" game_end_dlg_in_scene=\"escAuthorizeScene\"/>"
    "<element id=\"2\" location=\"garden\" game_end_dlg=\"nope\" game_end_dlg_in_scene=\"escAuthorizeScene\"/>"
    "<element id=\"3\" location=\"Garden\" game_end_dlg=\"end_dlg\"/><element id=\"4\" location=\"garden\"/></Group>";
// Both items belong to game 4, but item 6 is also tied to a location, so one finished game can
// open item 7 alone.
const char* const kExtrasGames =
    "<Group type=\"ET_PUZZLES\" enabled=\"1\"><element id=\"6\" game_n=\"4\" location=\"attic\"/>"
    "<element id=\"7\" game_n=\"4\"/></Group>";
const char* const kExtrasScenes =
    "<Group type=\"ET_FREE_SEARCH\" enabled=\"1\"><element id=\"1\" game_n=\"0\" location=\"ATTIC\"/>"
    "<element id=\"2\" game_n=\"0\" location=\"GARDEN\"/></Group>";
// The two names differ only in case.
const char* const kExtrasCutscenes =
    "<Group type=\"ET_CUTSCENES\" enabled=\"1\"><element id=\"3\" movie_name=\"Intro\"/><element id=\"4\" movie_name=\"intro\"/></Group>";

struct ExtrasManagerTest : ExtrasFixture {
    void SetUp() override {
        ExtrasFixture::SetUp();
        WriteGroups({kExtrasWallpapers, kExtrasChapter, kExtrasGames, kExtrasScenes, kExtrasCutscenes});
        StartExtras(Ctrl("end_dlg", "<type>Dialog</type><visible>0</visible>", "TestDialog"));
    }
    void TearDown() override {
        // The tests point these globals at games on their own stack, which are gone by the time
        // TearDown runs, so they are cleared before anything else is taken down.
        g_pMainGame = nullptr;
        g_pAdditionalGame = nullptr;
        ExtrasFixture::TearDown();
    }
    ExtrasManager& extras = GetExtrasManager();
    // Looks in the player's current groups, not in the loaded data, and gives null for an unknown
    // category or id. The tests use the result unchecked, so they may ask only for items in the
    // texts above.
    const ExtraElement* Element(int category, int id) {
        const ExtraGroup* group = extras.GetGroup(category, false);
        return group ? group->FindElement(id) : nullptr;
    }
    void SendGameEvent(int id, const char* param = nullptr) {
        // The parameter must be pushed before the message is sent, because the handler runs during
        // the send.
        if (param) GetEventManager().PushMessageParam(param);
        GetEventManager().SendMessage(1, id, 0);
    }
};

TEST_F(ExtrasManagerTest, AMenuNoticeOpenedInALocationWaitsForTheMenuAndIsStoredAsShownInTheTwinToo) {
    Profile* anna = Player(L"Anna");
    Profile* twin = GetProfileManager().AddProfile(L"Anna.extra", "Recruit");
    ASSERT_TRUE(anna && twin);
    // Makes the main profile current again and fetches its pointer anew, so nothing below rests on
    // a pointer from before the twin was added.
    GetProfileManager().SelectProfile(L"Anna");
    anna = GetProfileManager().GetCurrentProfile();
    extras.UnlockElement(ET_WALLPAPERS, 2);
    EXPECT_TRUE(Element(ET_WALLPAPERS, 2)->enabled) << "opened at once";
    EXPECT_EQ(extras.pendingNotices[ET_WALLPAPERS], (std::vector<int>{2}));
    EXPECT_TRUE(ListsPending(*anna)) << "the pending notice is stored in the profile";
    // Gives the twin the same stored groups, pending notice included. Without this the later check
    // on the twin would have nothing to clear.
    GetProfileManager().FindProfile(L"Anna.extra")->m_SaveLocation.m_vecExtras = anna->m_SaveLocation.m_vecExtras;

    extras.Update();
    EXPECT_EQ(Notice()->dialogState, CXDialog::Closed) << "a location is not the menu";
    SetSceneKind(kMenuSceneKind);
    extras.Update();
    EXPECT_NE(Notice()->dialogState, CXDialog::Closed);
    EXPECT_EQ(NoticeText(), L"A new wallpaper");
    // Empty means that the category's entry itself is gone, not only the ids in it.
    EXPECT_TRUE(extras.pendingNotices.empty());
    EXPECT_FALSE(ListsPending(*anna));
    EXPECT_FALSE(ListsPending(*GetProfileManager().FindProfile(L"Anna.extra"))) << "not shown again in the twin";
    EXPECT_TRUE(Element(ET_WALLPAPERS, 2)->enabled) << "the main profile's groups are current again";

    // The stored state reaches the saved game: a restart finds the notice shown.
    Profile again;
    // A new object reads the state from the files, so nothing still in memory can make the check
    // pass.
    ASSERT_TRUE(again.Load(anna->ProfileFilePath()));
    ASSERT_TRUE(again.LoadGame());
    EXPECT_FALSE(ListsPending(again));
}

TEST_F(ExtrasManagerTest, OneItemOpenedTwiceIsAnnouncedTwiceInOneFrame) {
    Player(L"Anna");
    extras.UnlockElement(ET_WALLPAPERS, 2);
    extras.UnlockElement(ET_WALLPAPERS, 2);
    EXPECT_EQ(extras.pendingNotices[ET_WALLPAPERS], (std::vector<int>{2, 2}));
    SetSceneKind(kMenuSceneKind);
    extras.Update();
    EXPECT_TRUE(extras.pendingNotices.empty()) << "both are taken in the same frame";
    EXPECT_NE(Notice()->dialogState, CXDialog::Closed);
}

TEST_F(ExtrasManagerTest, ANoticeInItsOwnSceneShowsAtOnceAndReplacesAnOpenOne) {
    Player(L"Anna");
    extras.UnlockElement(ET_WALLPAPERS, 3);
    ASSERT_NE(Notice()->dialogState, CXDialog::Closed);
    EXPECT_EQ(NoticeText(), L"here3") << "a token without a text shows itself";
    extras.UnlockElement(ET_WALLPAPERS, 4);
    EXPECT_NE(Notice()->dialogState, CXDialog::Closed);
    EXPECT_EQ(NoticeText(), L"here4");
    EXPECT_TRUE(extras.pendingNotices.empty());
}

TEST_F(ExtrasManagerTest, UnlockingStoresTheGroupsEvenForAnUnknownIdAndNeedsAGroup) {
    Profile* anna = Player(L"Anna");
    // Cleared by hand, so that whatever is in the list afterwards was written by the next call.
    anna->m_SaveLocation.m_vecExtras.clear();
    extras.UnlockElement(ET_WALLPAPERS, 99);
    // One entry for each of the five groups set up, although the id 99 matched no item.
    EXPECT_EQ(anna->m_SaveLocation.m_vecExtras.size(), 5u);
    anna->m_SaveLocation.m_vecExtras.clear();
    extras.UnlockElement(ET_OBJECTS, 1);
    extras.UnlockElementByTypeName("ET_NOTHING", 1);
    EXPECT_TRUE(anna->m_SaveLocation.m_vecExtras.empty()) << "no group of that category: nothing happens";
    extras.UnlockElementByTypeName("ET_PUZZLES", 7);
    EXPECT_TRUE(Element(ET_PUZZLES, 7)->enabled);
    EXPECT_EQ(extras.GetElementParam(ET_PUZZLES, 7, "game_n"), "4");
    // A parameter the item does not carry comes back as no value, which is different from an empty
    // one.
    EXPECT_FALSE(extras.GetElementParam(ET_PUZZLES, 7, "movie_name").has_value());
}

TEST_F(ExtrasManagerTest, EndOfGameDialogsAreQueuedForTheTwinAndShownInTheirScene) {
    Player(L"Anna");
    extras.QueueGameEndDialog(nullptr);
    EXPECT_TRUE(extras.pendingGameEndDialogs.empty()) << "only a twin plays the chapter";
    Profile* twin = Player(L"Anna.extra");
    // The items are matched against the location stored in the profile, so it is set before the
    // event.
    twin->m_SaveLocation.m_srLevel = "garden";
    SendGameEvent(28);
    // The event has already queued both dialogs. This direct call finds the same two and must not
    // add them again.
    extras.QueueGameEndDialog(nullptr);
    EXPECT_EQ(extras.pendingGameEndDialogs, (std::vector<int>{1, 2})) << "exact location, a dialog named, no repeats";

    extras.Update();
    EXPECT_EQ(extras.pendingGameEndDialogs, (std::vector<int>{1, 2})) << "they wait for the menu";
    EXPECT_FALSE(Top(2, "end_dlg")->IsVisible());
    SetSceneKind(kMenuSceneKind);
    extras.Update();
    EXPECT_TRUE(extras.pendingGameEndDialogs.empty()) << "one naming no dialog is dropped too";
    EXPECT_TRUE(Top(2, "end_dlg")->IsVisible());
}

TEST_F(ExtrasManagerTest, FinishedGamesOpenTheirItems) {
    Player(L"Anna");
    TGame miniDesc;
    miniDesc.n = 4;
    miniDesc.show_reset_info = false;
    FakeGame mini(&miniDesc, true);
    g_pAdditionalGame = &mini;
    SendGameEvent(18);
    EXPECT_FALSE(Element(ET_PUZZLES, 7)->enabled) << "a game without \"show_reset_info\" opens nothing";
    // The game holds a pointer to its description, so the change takes effect without making a new
    // game.
    miniDesc.show_reset_info = true;
    SendGameEvent(18);
    EXPECT_FALSE(Element(ET_PUZZLES, 6)->enabled) << "another location";
    EXPECT_TRUE(Element(ET_PUZZLES, 7)->enabled);

    TGame mainDesc;
    mainDesc.n = 0;
    FakeGame main(&mainDesc);
    // The global for the main game is still null here. The same event opens the item once the
    // global is set.
    SendGameEvent(12);
    EXPECT_FALSE(Element(ET_FREE_SEARCH, 2)->enabled) << "only while a main game runs";
    g_pMainGame = &main;
    SendGameEvent(12);
    EXPECT_FALSE(Element(ET_FREE_SEARCH, 1)->enabled);
    EXPECT_TRUE(Element(ET_FREE_SEARCH, 2)->enabled) << "\"GARDEN\" names the garden";

    SendGameEvent(40, "intro");
    EXPECT_FALSE(Element(ET_CUTSCENES, 3)->enabled) << "movie names are exact";
    EXPECT_TRUE(Element(ET_CUTSCENES, 4)->enabled);
}

TEST_F(ExtrasManagerTest, OpenedItemsComeFirstByIdInTheCurrentGroupOnly) {
    Player(L"Anna");
    ExtraGroup* walls = extras.GetGroup(ET_WALLPAPERS, false);
    // The items 1 to 4 stand at indexes 0 to 3. Closing 1 and opening 3 and 4 leaves the open ones
    // at the end, so the reordering has to move them to the front and put 1 and 2 behind.
    walls->elements[0].enabled = false;
    walls->elements[3].enabled = true;
    walls->elements[2].enabled = true;
    extras.PutEnabledFirst(ET_WALLPAPERS);
    std::vector<int> order;
    for (const ExtraElement& e : walls->elements) order.push_back(e.id);
    EXPECT_EQ(order, (std::vector<int>{3, 4, 1, 2})) << "the closed ones keep their order";
    EXPECT_EQ(extras.GetGroup(ET_WALLPAPERS, true)->elements[0].id, 1) << "the data is not touched";
}

TEST_F(ExtrasManagerTest, WithoutItsDataTheManagerDoesNothing) {
    extras.Reset();
    // The list now names a group file that does not exist. Reset comes first, so that the groups
    // loaded in SetUp cannot stay in use when Init fails.
    Write("Data/Scripts/Extra/main.xml", "<ExtraGroups><Group path=\"Data/none.xml\"/></ExtraGroups>");
    extras.Init();
    EXPECT_FALSE(extras.IsLoaded());
    Profile* anna = Player(L"Anna");
    EXPECT_TRUE(anna->m_SaveLocation.m_vecExtras.empty()) << "a new profile gets no texts";
    extras.UnlockElement(ET_WALLPAPERS, 2);
    // Planted by hand, because UnlockElement queues nothing without a group. Update must leave it
    // unshown.
    extras.pendingNotices[ET_WALLPAPERS] = {3};
    SetSceneKind(kLocationSceneKind);
    extras.Update();
    EXPECT_EQ(Notice()->dialogState, CXDialog::Closed);
    EXPECT_TRUE(anna->m_SaveLocation.m_vecExtras.empty());
}

}  // namespace
