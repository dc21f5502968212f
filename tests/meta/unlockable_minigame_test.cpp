// The unlockable mini-game control: its data file (any root name, refused names and bad bytes),
// the lock state at the resource's boundary, the counter text, the congratulation drawn once per
// won replay, the replay from the main menu, and inside a location the dialogs closed (even one
// that will not close), the game started and the dialogs its record opens when it closes.
#include <gtest/gtest.h>

#include "core/EventManager.h"
#include "data/LocationRecords.h"
#include "flow/ExtrasPlayRequest.h"
#include "flow/FlowGlobals.h"
#include "flow/GameStateQueries.h"
#include "flow/SceneManager.h"
#include "game/BaseGame.h"
#include "meta/extras/ExtraUnlockableMinigameCtrl.h"
#include "player/SaveLocation.h"
#include "scenes/AuthorizeScene.h"
#include "tests/meta/ExtrasFixture.h"

namespace {

// Every list uses different item names (a, b, item, x, d), and "missing" names a control that the
// layout does not have, so the tests cover both. The game unlocks at two garden_star.
const char* const kUnlockableData =
    "<anything><minigame><location>garden</location><sublocation>1</sublocation><game>14</game>"
    "<parent_game>3</parent_game><unlock_resource name=\"garden_star\" count=\"2\"/></minigame>"
    "<minigame_button_name>play</minigame_button_name><resource_counter_name>count</resource_counter_name>"
    "<locked_controls><a>lock_pic</a><b>missing</b></locked_controls>"
    "<unlocked_controls><item>open_pic</item></unlocked_controls>"
    "<return_to_dialogs><x>extra_dialog</x></return_to_dialogs>"
    "<win_minigame_random_dialogs><d>win_a</d><d>win_b</d></win_minigame_random_dialogs></anything>";

// A game that records what it is asked to start.
struct UnlockableMainGame : CBaseGame {
    bool IsComplete() override { return false; }
    bool IsFinished() override { return false; }
    bool GetBoardFlag() override { return false; }
    bool LoadSceneFile(TGame*) override { return false; }
    bool SetDescriptionFields(GameStateRecord&) override { return true; }
    bool ApplyDescriptionFields(GameStateRecord&, bool) override { return true; }
    // Reports success and keeps the number, so a test sees which game was started and how many
    // times.
    bool StartGameByNumber(int number) override {
        started.push_back(number);
        return true;
    }
    std::vector<int> started;
};

// A dialog that stays on top whatever it is told.
struct UnlockableStubbornDialog : guitest::TestDialog {
    bool IsModeless() override { return true; }
    // Only counts. The base Close is not called, so the dialog stays in the modal list, and a loop
    // that closes dialogs until none is left would never end with it.
    void Close(int) override { ++closes; }
    int closes = 0;
};

struct UnlockableMinigameTest : ExtrasFixture {
    // The texts, the data file and the nested layouts are in place before StartExtras, because the
    // holder's layout leads to holder_kids.xml, which leads to offer_kids.xml and Data/unlock.xml.
    void SetUp() override {
        ExtrasFixture::SetUp();
        // One text has the %CURRENT_NUM% mark and one does not, for the two forms of the counter
        // text.
        const std::string texts = "<Localization><Element><Token>stars</Token><Text>Stars: %CURRENT_NUM% of 2</Text></Element>"
                                  "<Element><Token>plain</Token><Text>Collect stars</Text></Element></Localization>";
        GetLocalization().LoadFromMemory(texts.data(), texts.size(), "texts.xml");
        Write("Data/unlock.xml", kUnlockableData);
        // The names here must match those in kUnlockableData. That is how the button, the counter
        // and the lock pictures are found.
        WriteLayout("offer_kids.xml", Ctrl("play", "<type>Button</type><id>1</id>") +
                                          Ctrl("count", "<type>Text</type><id>2</id><default_text>stars</default_text>") +
                                          Ctrl("lock_pic", "<type>BackGround</type><id>3</id>") +
                                          Ctrl("open_pic", "<type>BackGround</type><id>4</id>"));
        WriteLayout("holder_kids.xml", Ctrl("offer", "<type>BackGround</type><id>1</id><ext_path>offer_kids.xml</ext_path>"
                                                     "<data_file>Data/unlock.xml</data_file>",
                                            "CExtraUnlockableMinigameCtrl"));
        std::string dialogs;
        // These dialogs start hidden, so a visible one later can only have been opened by the code
        // under test.
        for (const char* name : {"win_a", "win_b", "after_a", "after_b"})
            dialogs += Ctrl(name, "<type>Dialog</type><visible>0</visible>", "TestDialog");
        StartExtras(Ctrl("holder", "<type>Dialog</type><visible>0</visible><ext_path>holder_kids.xml</ext_path>", "TestDialog") +
                    dialogs);
        holder = dynamic_cast<CXDialog*>(Top(2, "holder"));
        ASSERT_NE(holder, nullptr);
        offer = dynamic_cast<CExtraUnlockableMinigameCtrl*>(holder->GetControl("offer"));
        ASSERT_NE(offer, nullptr);
        offer->LoadParams();
        // The request and the flag are globals that outlive a test, so each test starts from empty
        // ones.
        GetExtrasPlayRequest() = ExtrasPlayRequest{};
        LastGameFinishedFlag() = false;
    }
    // The scene, location, main game and stubborn dialog are locals of the test bodies and are
    // destroyed before this runs. The globals that still point at them are cleared before the base
    // fixture tears down.
    void TearDown() override {
        GetSceneManager().AdoptCreatingScene(nullptr, 0);
        GetExtrasPlayRequest() = ExtrasPlayRequest{};
        LastGameFinishedFlag() = false;
        ReplayMode = false;
        g_bReplayMode = false;
        g_pMainGame = nullptr;
        g_pLoadedLocation = nullptr;
        GetGuiManager().modal.clear();
        ExtrasFixture::TearDown();
    }
    CBaseGui* Kid(const char* name) { return offer->GetControl(name); }
    // The name must belong to an existing top-level dialog, since the result of Top is used
    // without a check.
    bool Shown(const char* name) { return Top(2, name)->IsVisible(); }
    // Erases the counter first, so the profile ends with exactly this many stars whatever an
    // earlier case left. With 0 there is no counter entry at all, which is how owning none is
    // tested.
    void Own(Profile* profile, int stars) {
        profile->GetActiveSaveLocation().m_mapCounters.erase("garden_star");
        if (stars > 0) profile->GetActiveSaveLocation().AddCounters("garden_star:" + std::to_string(stars), true);
    }

    CXDialog* holder = nullptr;
    CExtraUnlockableMinigameCtrl* offer = nullptr;
};

TEST_F(UnlockableMinigameTest, TheDataFileIsReadFromItsFirstElementAndBadFilesKeepTheDefaults) {
    const TExtraUnlockableMinigameParams& p = offer->params;
    EXPECT_EQ(p.minigame.location, "garden");
    EXPECT_EQ(p.minigame.sublocation, 1);
    EXPECT_EQ(p.minigame.game, 14);
    EXPECT_EQ(p.minigame.parent_game, 3);
    EXPECT_EQ(p.minigame.unlock_resource.name, "garden_star");
    EXPECT_EQ(p.minigame.unlock_resource.count, 2);
    EXPECT_EQ(p.locked_controls, (std::vector<std::string>{"lock_pic", "missing"})) << "item names are not looked at";
    EXPECT_EQ(p.win_minigame_random_dialogs.size(), 2u);
    // Both pointers are looked up by the names in the data file, "play" and "count".
    EXPECT_EQ(offer->gameButton, Kid("play"));
    EXPECT_EQ(offer->counterText, Kid("count"));

    Write("Data/broken.xml", "<a><minigame>");
    // The content is the valid one, so this case can only be refused because of its path.
    Write("outside.xml", kUnlockableData);
    const struct {
        const char* path;
        const char* logged;
    } cases[] = {{"Data/broken.xml", "is not used"}, {"Data/none.xml", "is missing"}, {"../outside.xml", "leaves the game folder"}};
    for (const auto& c : cases) {
        // A fresh control for each case, so that its values are the defaults and not those of the
        // file read in SetUp: -1 for the game, 0 for the count.
        CExtraUnlockableMinigameCtrl fresh;
        // Taking the log empties it, so the single line expected below comes from this load alone.
        TakeGameLog();
        EXPECT_FALSE(fresh.LoadParamsFile(c.path)) << c.path;
        EXPECT_EQ(fresh.params.minigame.game, -1) << c.path;
        EXPECT_EQ(fresh.params.minigame.unlock_resource.count, 0);
        const std::vector<std::string> lines = TakeGameLog();
        ASSERT_EQ(lines.size(), 1u) << c.path;
        EXPECT_NE(lines[0].find(c.path), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find(c.logged), std::string::npos) << lines[0];
    }
}

// The count is 2, so 1 and 2 are the cases on either side of the limit. The text shows the amount
// owned without a cap: five stars read "5 of 2".
TEST_F(UnlockableMinigameTest, TheGameUnlocksAtExactlyTheCountAndTheCounterShowsTheAmount) {
    Profile* anna = Player(L"Anna");
    const struct {
        int owned;
        bool unlocked;
        const wchar_t* text;
    } cases[] = {{0, false, L"Stars: 0 of 2"}, {1, false, L"Stars: 1 of 2"}, {2, true, L"Stars: 2 of 2"}, {5, true, L"Stars: 5 of 2"}};
    for (const auto& c : cases) {
        Own(anna, c.owned);
        // The lock state is worked out when the holder is shown. Each case therefore changes the
        // stars first, then opens the holder, and closes it at the end so the next Show is a new
        // opening.
        holder->Show();
        EXPECT_EQ(Kid("play")->IsEnabled(), c.unlocked) << c.owned;
        EXPECT_EQ(Kid("open_pic")->IsVisible(), c.unlocked) << c.owned;
        EXPECT_EQ(Kid("lock_pic")->IsVisible(), !c.unlocked) << c.owned;
        EXPECT_EQ(Kid("count")->GetText(), c.text);
        holder->Close(0);
    }
    // default_text holds a text token and not the text itself: "plain" is looked up in the
    // localization as "Collect stars".
    Kid("count")->SetParamValue("default_text", "plain");
    holder->Show();
    EXPECT_EQ(Kid("count")->GetText(), L"Collect stars") << "a text without the mark is shown as it is";
}

// No player is made here, so there is no profile to read stars from, yet the congratulation must
// still appear.
TEST_F(UnlockableMinigameTest, AWonReplayShowsOneCongratulationOnceEvenWithoutAProfile) {
    Kid("count")->SetText(L"before");
    LastGameFinishedFlag() = true;
    holder->Show();
    EXPECT_EQ(Kid("count")->GetText(), L"before") << "no profile: the lock state is left alone";
    // Two bools differ only when one is true and the other false. The draw is random, so the test
    // does not say which dialog opens.
    EXPECT_NE(Shown("win_a"), Shown("win_b")) << "exactly one of the two";
    EXPECT_FALSE(LastGameFinishedFlag());
    // Closes both because the drawn one is unknown. Left open, it would look like a second
    // congratulation in the next check.
    for (const char* name : {"win_a", "win_b"}) dynamic_cast<CXDialog*>(Top(2, name))->Close(0);
    holder->Close(0);
    holder->Show();
    EXPECT_FALSE(Shown("win_a") || Shown("win_b")) << "drawn once per won replay";

    offer->params.win_minigame_random_dialogs.clear();
    // Set while the holder is still open. The flag is used up by the next Show, not at the moment
    // it is set.
    LastGameFinishedFlag() = true;
    holder->Close(0);
    holder->Show();
    EXPECT_FALSE(LastGameFinishedFlag()) << "cleared with an empty list too";
}

TEST_F(UnlockableMinigameTest, FromTheMainMenuTheGameIsReplayedWithItsReturnDialogs) {
    CAuthorizeScene menu;
    GetSceneManager().AdoptCreatingScene(&menu, kMainMenuSceneKind);
    ExtrasPlayRequest& request = GetExtrasPlayRequest();
    // An old entry, so that a list that was added to would differ from one that was replaced.
    request.returnDialogs = {"old"};
    // Sends the play button's click as a message with the button as sender, so the control's own
    // message handling is tested too. Further down PlayMinigame is called directly.
    GetEventManager().SendMessage(0, 1, reinterpret_cast<EventSender>(Kid("play")));
    EXPECT_EQ(request.state, ExtrasPlayRequest::kMiniGameRequested);
    EXPECT_EQ(request.location, "garden");
    EXPECT_EQ(request.subLocation, 1);
    EXPECT_EQ(request.game, 14);
    EXPECT_EQ(request.parentGame, 3);
    EXPECT_EQ(request.returnDialogs, (std::vector<std::string>{"extra_dialog"}));
    EXPECT_TRUE(ReplayMode);

    offer->params.return_to_dialogs.clear();
    offer->PlayMinigame();
    EXPECT_TRUE(request.returnDialogs.empty()) << "an empty list empties the request's";
}

TEST_F(UnlockableMinigameTest, InALocationTheDialogsCloseTheGameStartsAndItsCloseOpensItsDialogs) {
    // Only the kind of the scene matters here, so no scene object is given.
    GetSceneManager().AdoptCreatingScene(nullptr, kHidingObjectsSceneKind);
    TLocation location;
    location.Location.emplace_back();
    location.Location[0].n = 0;
    location.Location[0].Games.emplace_back();
    location.Location[0].Games[0].n = 14;
    // The record's parameter names two dialogs, separated by "||". Both must open when game 14
    // closes.
    location.Location[0].Games[0].game_params = {"open_dialogs_on_close:after_a||after_b"};
    g_pLoadedLocation = &location;
    UnlockableMainGame game;

    // Without a main game the dialogs still close and nothing starts.
    holder->Show();
    offer->PlayMinigame();
    EXPECT_FALSE(holder->IsVisible());
    EXPECT_EQ(GetGuiManager().GetTopmostDialog(), nullptr);

    // From here on there is a main game, so the next PlayMinigame can start one.
    g_pMainGame = &game;
    UnlockableStubbornDialog stubborn;
    stubborn.name = "stubborn";
    holder->Show();
    GetEventManager().Update(0);  // the frames between the opening and the click
    // The list now holds the stubborn dialog, the holder and the stubborn dialog again. The first
    // Close leaves it on top, so the loop must notice that nothing changed and stop. One call and
    // one log line are expected, and the game starts all the same.
    GetGuiManager().modal.push_front(&stubborn);
    GetGuiManager().modal.push_back(&stubborn);  // on top, and once more below
    TakeGameLog();
    offer->PlayMinigame();
    EXPECT_EQ(stubborn.closes, 1) << "closed once, then the loop ends";
    EXPECT_EQ(TakeGameLog().size(), 1u);
    // One entry only: the earlier call without a main game started nothing and left nothing
    // waiting.
    EXPECT_EQ(game.started, std::vector<int>{14});
    // The stubborn dialog never leaves by itself, so the list is emptied by hand before the return
    // dialogs open.
    GetGuiManager().modal.clear();

    // The number of the closed game travels as a message parameter and is pushed before the
    // message that needs it. Game 15 is not the one started, so nothing opens, and the wait for
    // game 14 goes on.
    GetEventManager().PushMessageParam("15");
    GetEventManager().SendMessage(1, 20, kAnySender);
    EXPECT_FALSE(Shown("after_a")) << "another game closed";
    GetEventManager().PushMessageParam("14");
    GetEventManager().SendMessage(1, 20, kAnySender);
    EXPECT_TRUE(Shown("after_a"));
    EXPECT_TRUE(Shown("after_b"));
}

}  // namespace
