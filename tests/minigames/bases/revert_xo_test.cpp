// The give-back location (43) as the main game: its find list handed out as items, the finds an item
// leaving the list counts and the events it sends, the objects it lets the player find, the flags a
// second after the panel is empty, the panel emptied when the finds complete at once, and the panel's
// title the game sets while it runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "flow/GameScreenLookups.h"
#include "flow/PlayHost.h"
#include "tests/support/NullPlayHost.h"
#include "gui/BaseGui.h"
#include "game/FindObject.h"
#include "game/minigames/MiniGameFramework.h"
#include "minigames/bases/MiniGameBases.h"
#include "minigames/bases/RevertXO.h"
#include "player/ItemList.h"
#include "player/ProfileQueries.h"
#include "tests/minigames/harness/ContractFixtures.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "world/WorldObject.h"
#include "world/WorldObjectRegistry.h"

namespace {

constexpr int kRevertType = 43;

// An inventory panel of a given number of elements, installed while it lives.
class RevertPanelHost : public NullPlayHost {
public:
    // The member initializer reads the current host before the body installs this one. Taken the
    // other way round, before_ would point at this object and the destructor would put back a host
    // that is being destroyed.
    RevertPanelHost() : before_(&GetPlayHost()) { SetPlayHost(this); }
    // Restoring in the destructor means hosts must go in the reverse order of their installing. A
    // panel local to a test body goes before the fixture's harness does, so the harness ends under
    // the earlier host.
    ~RevertPanelHost() override { SetPlayHost(before_); }
    bool InventoryPanelExists() override { return true; }
    int InventoryElementCount() override { return elements; }
    void ClearInventoryElements() override { ++clears; }
    // Starts above 0, so that the panel counts as filled until a test empties it by setting 0.
    int elements = 2;
    // Counts the calls from the panel's construction on, those made while the game is being built
    // included.
    int clears = 0;

private:
    PlayHost* before_;
};

// Holds one harness for a test. The game pointers that Make returns belong to that harness and
// must not be used after a release, a restore or another make.
class RevertXOTest : public ::testing::Test {
protected:
    // The kinds of game are registered first, because every test then asks the harness for a game
    // by its type number.
    void SetUp() override {
        RegisterFindObjectGame();
        RegisterMiniGameFramework();
        RegisterMiniGameBases();
    }
    // Returns null both when the harness cannot make the game and when the made game is of another
    // class, so callers assert on the result. Two frames have run by then, and the items are in
    // the location's list when the tests look.
    CRevertXO* Make(const std::vector<std::string>& params) {
        if (!harness.make(kRevertType, RevertXOFixture(params))) return nullptr;
        harness.frames(2);
        return dynamic_cast<CRevertXO*>(harness.game());
    }
    // Uses the fixture's own parameters, whose find list holds the pebble twice and the shell
    // once.
    CRevertXO* Make() {
        if (!harness.make(kRevertType, RevertXOFixture())) return nullptr;
        harness.frames(2);
        return dynamic_cast<CRevertXO*>(harness.game());
    }
    // Counts over everything the harness has recorded, so a caller takes the number before an
    // action and compares it with the number after.
    int Events(int id) const {
        const std::vector<int> ids = harness.gameEvents();
        return static_cast<int>(std::count(ids.begin(), ids.end(), id));
    }
    // The pebble's two units leave the item list one by one: the second counts one find.
    void ExpectFindsOfLeavingItems(const std::vector<std::string>& params, int foundSounds) {
        CRevertXO* game = Make(params);
        ASSERT_TRUE(game);
        ItemList* items = CRevertXO::LocationItems();
        ASSERT_TRUE(items);
        const int finds = game->findCountThisGame;
        // Event 14 goes with a counted find and 15 with its sound. Both are read now because
        // earlier frames may have sent some already.
        const int found = Events(14), sounds = Events(15);
        // The entry goes from two units to one and stays in the list, so neither the count nor the
        // events may move.
        RemoveItemUnit(*items, "pebble", false);
        harness.frames(1);
        EXPECT_EQ(game->findCountThisGame, finds) << "one unit of two left: the entry stays";
        EXPECT_EQ(Events(14), found);
        // This takes the last unit and with it the entry. Two removals therefore make one find:
        // finds + 1, not finds + 2.
        RemoveItemUnit(*items, "pebble", false);
        harness.frames(1);
        EXPECT_EQ(game->findCountThisGame, finds + 1);
        EXPECT_EQ(Events(14), found + 1);
        EXPECT_EQ(Events(15), sounds + foundSounds);
    }
    MiniGameHarness harness;
};

TEST_F(RevertXOTest, TheFindListBecomesItemsOfKindTwoAndOnlyTheyAreFound) {
    CRevertXO* game = Make();
    ASSERT_TRUE(game);
    ItemList* items = CRevertXO::LocationItems();
    ASSERT_TRUE(items);
    const Item* pebble = FindItem(*items, "pebble");
    ASSERT_TRUE(pebble);
    EXPECT_EQ(pebble->count, 2) << "a name listed twice: one entry of two units";
    // Kind and game number together mark an entry as handed out by this game; the same name under
    // another kind is turned down further below.
    EXPECT_EQ(pebble->originKind, CRevertXO::kItemKind);
    EXPECT_EQ(pebble->originGame, game->GetGameNumber());
    ASSERT_TRUE(FindItem(*items, "shell"));
    EXPECT_EQ(FindItem(*items, "shell")->count, 1);

    CWorldObject* shell = GetWorldObjectRegistry().FindObjectInGame("shell", game);
    ASSERT_TRUE(shell && shell->GetDescription());
    EXPECT_TRUE(game->IsOnFindList(shell->GetDescription()));
    // No frame runs between this removal and the next check, so IsOnFindList has to answer from
    // the list as it stands now and not from something gathered in an update.
    RemoveItemUnit(*items, "shell", false);
    EXPECT_FALSE(game->IsOnFindList(shell->GetDescription())) << "given back: no longer to find";
    // The name is in the list again, but put there by hand and not by the game. A match by name
    // alone would wrongly let the shell be found.
    AddItem(*items, "shell", -1, 1, 0, -1, 1, "");
    EXPECT_FALSE(game->IsOnFindList(shell->GetDescription())) << "an item of another kind";
    // A null description is a permitted question, and the answer is no.
    EXPECT_FALSE(game->IsOnFindList(nullptr));
}

TEST_F(RevertXOTest, AnItemLeavingTheListCountsOnceAndSendsTheFoundEvents) {
    ExpectFindsOfLeavingItems({"finds:pebble#1|pebble#1|shell#1"}, 1);
}

TEST_F(RevertXOTest, WithoutCollectSoundsAFindStillCountsAndSendsItsEvent) {
    // The extra parameter takes away event 15 alone: the expected growth is 0 for it, while the
    // find count and event 14 still grow by one.
    ExpectFindsOfLeavingItems({"finds:pebble#1|pebble#1|shell#1", "no_collect_sound:1"}, 0);
}

TEST_F(RevertXOTest, TheFlagsComeJustOverASecondAfterThePanelIsFirstEmpty) {
    // Installed before the game is made, so that its first frames already see two elements and do
    // not take the panel for empty.
    RevertPanelHost panel;
    CRevertXO* game = Make();
    ASSERT_TRUE(game);
    // With two elements in the panel the game stays in its running state, however many frames go
    // by.
    harness.frames(5);
    EXPECT_EQ(game->m_nFinishState, CRevertXO::kRunning);
    EXPECT_FALSE(game->complete);
    panel.elements = 0;
    harness.frames(1);
    ASSERT_EQ(game->m_nFinishState, CRevertXO::kEmptied);
    // The moment is copied, so the wait below is measured from the first empty frame even if the
    // game were to write the member again.
    const uint32_t emptied = game->m_dwEmptySince;
    panel.elements = 1;  // an item coming back does not stop the end
    // The flags must still be down at exactly kEndDelayMs, hence <= and not <. The loop ends with
    // the first frame that passes the delay, and that same frame must have raised them.
    while (harness.milliseconds() - emptied <= CRevertXO::kEndDelayMs) {
        ASSERT_FALSE(game->complete || game->finishedFlag) << harness.milliseconds() - emptied << " ms";
        harness.frames(1);
    }
    // The harness is asked again because it may have let the finished game go in that last frame;
    // the old pointer could then be stale, and there is nothing left to check.
    if (auto* still = dynamic_cast<CRevertXO*>(harness.game())) {
        EXPECT_TRUE(still->complete);
        EXPECT_TRUE(still->finishedFlag);
    }
}

TEST_F(RevertXOTest, CompletingTheFindsAtOnceEmptiesThePanel) {
    RevertPanelHost panel;
    CRevertXO* game = Make();
    ASSERT_TRUE(game);
    game->CompleteFindList();
    // No frame runs after CompleteFindList, so the clearing happens inside the call. Exactly 1
    // also shows that making the game and its first two frames cleared nothing.
    EXPECT_EQ(panel.clears, 1);
}

}  // namespace

namespace {

// The subclass of type 157 keeps this class's find test, which then also asks that an object named in
// "finds_last_state" stand two states before its end.
TEST_F(RevertXOTest, TypeOneFiftySevenAsksListedObjectsToStandTwoStatesBeforeTheirEnd) {
    CRevertXO* game = Make({"finds:pebble#1|shell#1", "finds_last_state:shell"});
    ASSERT_TRUE(game && game->description);
    CWorldObject* shell = GetWorldObjectRegistry().FindObjectInGame("shell", game);
    CWorldObject* pebble = GetWorldObjectRegistry().FindObjectInGame("pebble", game);
    ASSERT_TRUE(shell && shell->GetDescription() && pebble && pebble->GetDescription());
    // The case table relies on this: with the shell in state 0, "two before the end" is true just
    // when there are two states.
    ASSERT_EQ(shell->GetStateIndex(), 0);
    struct Case {
        int gameType;
        size_t states;  // of the shell; it stands in state 0
        bool shellFound;
    };
    // The place asked for is states - 2. Three states give 1, which is not 0, so the shell is
    // refused; two give 0 and it is found; one gives no such place and it is refused again. Type
    // 43 ignores the parameter, so its three states do not matter.
    for (const Case& c : {Case{43, 3, true}, Case{157, 3, false}, Case{157, 2, true}, Case{157, 1, false}}) {
        // The type is changed in the description of the running game, which works because
        // IsOnFindList looks at it on each call. The object itself stays a CRevertXO.
        game->description->game_type = c.gameType;
        // No case goes below one state, so state 0, in which the shell stands, exists throughout.
        shell->GetDescription()->states.resize(c.states);
        EXPECT_EQ(game->IsOnFindList(shell->GetDescription()), c.shellFound) << c.gameType << " " << c.states;
        EXPECT_TRUE(game->IsOnFindList(pebble->GetDescription())) << "not listed: an item is enough";
    }
    // Puts the type back before the harness ends the game, so that the closing runs under the type
    // the game was made with.
    game->description->game_type = 43;
    shell->GetDescription()->states.resize(1);
}

}  // namespace

namespace {

// Replay mode over the harness's answers: the same profile.
class RevertReplayQueries : public ProfileQueries {
public:
    // As with the panel host, the earlier answers are remembered before this object takes their
    // place.
    RevertReplayQueries() : before_(&GetProfileQueries()) { SetProfileQueries(this); }
    ~RevertReplayQueries() override { SetProfileQueries(before_); }
    // Passed on to the earlier object, so that replay mode is the one thing that differs from
    // ordinary play.
    SaveLocationOwner* CurrentProfile() override { return before_->CurrentProfile(); }
    bool ReplayMode() override { return true; }

private:
    ProfileQueries* before_;
};

// A stray item is in the list when the game goes, in replay mode or in play.
void ExpectItemsLeftByTheGoingGame(MiniGameHarness& harness, bool replay) {
    ASSERT_TRUE(harness.make(kRevertType, RevertXOFixture()));
    harness.frames(2);
    ItemList* items = CRevertXO::LocationItems();
    ASSERT_TRUE(items);
    // The coin is not on the find list, so its going or staying tells what happens to the whole
    // list and not just to the game's own items.
    AddItem(*items, "coin", -1, 1, 0, -1, 1, "");
    // The optional leaves play mode untouched when replay is false. It is filled only after the
    // game has been made and run, so replay mode is in force for the leaving alone.
    std::optional<RevertReplayQueries> queries;
    if (replay) queries.emplace();
    harness.release();
    // Asked for again after the release and not read through the earlier pointer.
    ItemList* after = CRevertXO::LocationItems();
    ASSERT_TRUE(after);
    // In play it is enough that something is left, and the next line names the coin; whether the
    // pebble and the shell are still there is not checked.
    EXPECT_EQ(after->empty(), replay);
    EXPECT_EQ(FindItem(*after, "coin") != nullptr, !replay);
}

TEST_F(RevertXOTest, LeavingAReplayEmptiesTheItemList) { ExpectItemsLeftByTheGoingGame(harness, true); }

TEST_F(RevertXOTest, LeavingAPlayKeepsTheItemList) { ExpectItemsLeftByTheGoingGame(harness, false); }

TEST_F(RevertXOTest, ARestoreHandsTheFindListOutNoMoreThanItWas) {
    CRevertXO* game = Make();
    ASSERT_TRUE(game);
    ItemList* items = CRevertXO::LocationItems();
    ASSERT_TRUE(items);
    // Brings the pebble from two units to one before the save, so a restore that handed the list
    // out afresh would show as a larger count.
    RemoveItemUnit(*items, "pebble", false);
    harness.frames(1);
    const MiniGameTexts saved = harness.save();
    ASSERT_TRUE(harness.restore(saved));
    harness.frames(2);
    // The list is fetched anew, since the restore may have replaced what the earlier pointer led
    // to.
    items = CRevertXO::LocationItems();
    ASSERT_TRUE(items);
    const Item* pebble = FindItem(*items, "pebble");
    ASSERT_TRUE(pebble);
    EXPECT_EQ(pebble->count, 1) << "the unit given back stays given back";
    ASSERT_TRUE(FindItem(*items, "shell"));
    EXPECT_EQ(FindItem(*items, "shell")->count, 1);
}

// The toolbar of the harness with an inventory panel whose "title" reads the layout's token (the
// panel and its title found by their ids).
MiniGameFixture RevertTitleFixture(const std::vector<std::string>& params, const std::string& layoutTitle) {
    // Keeps everything of the usual fixture and gives the toolbar and inventory layouts their own
    // text.
    MiniGameFixture f = RevertXOFixture(params);
    const std::string folder = "Data/Gui/Harness/";
    auto layout = [&](const std::string& controls) {
        return "<gui name=\"harness\"><Resources>" + folder + "screen.res</Resources><pos x=\"0\" y=\"0\"/><ctrls>" +
               controls + "</ctrls></gui>";
    };
    // An empty token leaves the default_text element out altogether, which is how the case without
    // a layout title is made.
    const std::string text = layoutTitle.empty() ? "" : "<default_text>" + layoutTitle + "</default_text>";
    f.File(folder + "inventory.xml",
           layout("<ctrl><type>Text</type><name>title</name><id>31</id><pos x=\"0\" y=\"0\"/><size x=\"200\" y=\"24\"/>" +
                  text + "</ctrl>"));
    f.File(folder + "toolbar.xml",
           layout("<ctrl><class_name>CBaseListBox</class_name><name>list_game</name><pos x=\"0\" y=\"0\"/>"
                  "<size x=\"600\" y=\"66\"/><text_id>1</text_id><height_step>22</height_step>"
                  "<max_in_column>3</max_in_column><width_step>180</width_step><ext_path>" +
                  folder + "find_item.xml</ext_path></ctrl>" +
                  "<ctrl><type>BackGround</type><name>desc_panel</name><pos x=\"0\" y=\"-30\"/>"
                  "<size x=\"200\" y=\"24\"/><ext_path>" + folder + "desc_panel.xml</ext_path></ctrl>" +
                  "<ctrl><type>BackGround</type><name>inventory</name><id>30</id><pos x=\"0\" y=\"-60\"/>"
                  "<size x=\"200\" y=\"24\"/><ext_path>" + folder + "inventory.xml</ext_path></ctrl>"));
    return f;
}

// Gives a marker text when the panel or its title is missing. No case expects that text, so the
// comparison fails with a readable message and no null pointer is followed.
std::wstring RevertInventoryTitle() {
    CBaseGui* panel = GetInventoryPanel();
    CBaseGui* title = panel ? panel->GetControl("title") : nullptr;
    return title ? title->GetText() : L"(no title control)";
}

TEST_F(RevertXOTest, TheInventoryTitleIsTheGamesWhileItRunsAndTheLayoutsAfter) {
    const std::vector<std::string> untitled = {"find_count:3", "finds:pebble#1|pebble#1|shell#1"};
    std::vector<std::string> params = untitled;
    params.push_back("inventory_title:give_back_title");
    struct Case {
        std::vector<std::string> params;
        std::string layoutTitle;
        std::wstring running, after;
    };
    // An unknown token reads as itself. An empty title of the layout is not put back: the game's
    // stays.
    const Case cases[] = {{params, "things_title", L"give_back_title", L"things_title"},
                          {params, "", L"give_back_title", L"give_back_title"},
                          {untitled, "things_title", L"things_title", L"things_title"}};
    for (const Case& c : cases) {
        // The same harness serves all three cases; each game is released at the end of its round
        // before the next is made.
        ASSERT_TRUE(harness.make(kRevertType, RevertTitleFixture(c.params, c.layoutTitle)));
        harness.frames(2);
        EXPECT_EQ(RevertInventoryTitle(), c.running) << c.layoutTitle;
        harness.release();
        // The panel is part of the toolbar and is still there once the game has gone, which is why
        // a title left behind can be seen here.
        EXPECT_EQ(RevertInventoryTitle(), c.after) << "the game gone: " << c.layoutTitle;
    }
}

}  // namespace
