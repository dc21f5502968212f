// The location toolbar: opening and closing its panels (the pin, the additional game's refusal,
// the close sound), the lock's place and saved state, hover mode, the point test, the three
// messages, and the layout for a game (empty list, first-inventory step, description texts, the
// tutorial's inventory-first step, an arriving and a used-up item).
#include <gtest/gtest.h>

#include "core/EventManager.h"
#include "core/Stage.h"
#include "data/HintRecords.h"
#include "engine/text/Localization.h"
#include "flow/FlowGlobals.h"
#include "flow/GameStateQueries.h"
#include "flow/GameControlCenter.h"
#include "flow/GameScreenLookups.h"
#include "flow/GuiLookup.h"
#include "flow/TutorialPlayHooks.h"
#include "game/TutorialManager.h"
#include "gui/BackGround.h"
#include "gui/CheckBox.h"
#include "gui/ListBox.h"
#include "gui/TextBox.h"
#include "hud/toolbar/ToolbarHooks.h"
#include "hud/toolbar/ToolbarPanel.h"
#include "hud/toolbar/ToolbarQueries.h"
#include "player/ItemList.h"
#include "player/SaveLocation.h"
#include "tests/hud/HudFixture.h"
#include "tests/support/FakeGame.h"

namespace {

// The toolbar stands at the screen's origin, so its children's own places are screen places.
constexpr float kToolbarX = 0, kToolbarY = 0;

// The location's sprites as a control's sprite source.
struct ToolbarLocationSprites : ISpriteSource {
    // The sprite is looked up through the registry on every call, so the source follows whichever
    // locationResources is set at that moment. The registry must hold one before a control asks.
    Sprite* GetSprite(const std::string& name) override {
        return GetWorldObjectRegistry().locationResources->GetSprite(name.c_str());
    }
};

// Each test gets a freshly read toolbar in a running game. LoadToolbar writes the layouts and
// fetches the controls, Open puts the panels in a known place, ToolbarFrames lets game time pass,
// and Plays counts sounds. The tests mostly set control and toolbar fields directly and then call
// the one toolbar method under test.
struct ToolbarTest : HudFixture {
    void SetUp() override {
        HudFixture::SetUp();
        GetLocalization().LoadFromMemory(kToolbarStrings, std::strlen(kToolbarStrings), "strings.xml");
        // GameRunning hands out a reference to a shared flag. Its old value is kept here and put
        // back in TearDown, since one test switches the flag off halfway through.
        savedRunning = GameRunning();
        GameRunning() = true;
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use toolbar,
        // list and desc without checking them for null. TearDown still runs.
        ASSERT_TRUE(LoadToolbar());
    }
    void TearDown() override {
        GameRunning() = savedRunning;
        // A test may have pointed g_pAdditionalGame at a local object of its body, which is gone
        // by now. The pointer is cleared before the base fixture takes down the rest.
        g_pAdditionalGame = nullptr;
        g_pMainGame = nullptr;
        GetLocalization().LoadFromMemory("", 0, "none");
        GetEventManager().Clear();
        HudFixture::TearDown();
    }
    static constexpr const char* kToolbarStrings =
        "<Localization><Element><Token>a</Token><Text>First</Text></Element>"
        "<Element><Token>b</Token><Text>Second</Text></Element>"
        "<Element><Token>inside</Token><Text>Inside</Text></Element></Localization>";

    // Each panel slides 100 down when closed; the lock sits at each panel plus (500, 10).
    bool LoadToolbar() {
        // Fades end within one pass (speed 0).
        const std::string slide =
            "<delta_second x=\"0\" y=\"100\"/><lock_delta x=\"500\" y=\"10\"/><coeff_visible_speed>0</coeff_visible_speed>";
        // The layouts are nested: screen.xml names toolbar.xml, which in turn names inv_items.xml
        // and desc_items.xml. All four are written before Load reads the outermost one.
        WriteLayout("inv_items.xml", Ctrl("back_inv", "<id>1</id><size x=\"200\" y=\"50\"/>"));
        WriteLayout("desc_items.xml", Ctrl("place_desc", "<id>1</id><size x=\"200\" y=\"50\"/>", "CTextBox"));
        // The three panels share one place, x 0 to 200 and y 0 to 50 when open, and y 100 to 150
        // when closed. The buttons stand to their right, from x 210 to 320, so a point such as
        // (20, 20) can hit a panel but not a button.
        WriteLayout("toolbar.xml",
                    Ctrl("inventory", "<id>1</id><pos x=\"0\" y=\"0\"/><size x=\"200\" y=\"50\"/>" + slide +
                                          "<ext_path>inv_items.xml</ext_path><width_segment>50</width_segment>"
                                          "<height_segment>50</height_segment><horizontal>1</horizontal>"
                                          "<max_visible>4</max_visible><drugable>1</drugable>",
                         "CInventory") +
                        Ctrl("list_game", "<id>2</id><pos x=\"0\" y=\"0\"/><size x=\"200\" y=\"50\"/>" + slide,
                             "CBaseListBox") +
                        Ctrl("desc_panel", "<id>3</id><pos x=\"0\" y=\"0\"/><size x=\"200\" y=\"50\"/><visible>0</visible>" +
                                               slide + "<ext_path>desc_items.xml</ext_path>",
                             "CBackGround") +
                        Ctrl("InventoryBtn2", "<id>4</id><pos x=\"210\" y=\"0\"/><size x=\"20\" y=\"20\"/>", "CButton") +
                        Ctrl("InventoryBtn", "<id>5</id><pos x=\"240\" y=\"0\"/><size x=\"20\" y=\"20\"/>"
                                             "<subsubtype>pressed</subsubtype>",
                             "CCheckBox") +
                        Ctrl("SearchListBtn", "<id>6</id><pos x=\"270\" y=\"0\"/><size x=\"20\" y=\"20\"/>"
                                              "<subsubtype>pressed</subsubtype>",
                             "CCheckBox") +
                        Ctrl("LockBtn", "<id>7</id><pos x=\"300\" y=\"0\"/><size x=\"20\" y=\"20\"/>", "CCheckBox"));
        // The difficulty button stands beside the toolbar, not in it, and starts disabled, so a
        // test can see the toolbar enable it.
        WriteLayout("screen.xml", Ctrl("toolbar_panel", "<id>9</id><pos x=\"0\" y=\"0\"/><ext_path>toolbar.xml</ext_path>",
                                       "CToolbarPanel") +
                                      Ctrl("MiniGameDiffEasy", "<id>10</id><pos x=\"900\" y=\"0\"/><enable>0</enable>",
                                           "CButton"));
        if (!Load(2, "screen.xml")) return false;
        toolbar = CurrentToolbarPanel();
        if (!toolbar) return false;
        // The casts give null when the layout built another class, and the return at the end turns
        // that into a failed load. The panel pointer is the same control that Inventory() returns,
        // seen as a CMultiElement.
        panel = dynamic_cast<CMultiElement*>(toolbar->GetPanel(CToolbarPanel::kInventory));
        list = dynamic_cast<CBaseListBox*>(toolbar->GetPanel(CToolbarPanel::kFindList));
        desc = toolbar->GetPanel(CToolbarPanel::kDescription);
        return panel && list && desc;
    }
    // It asks the current toolbar on each call, so it stays right after a test has read the layout
    // a second time.
    CBaseGui* Inventory() { return toolbar->GetPanel(CToolbarPanel::kInventory); }
    // Every panel open (at its base), visible or not as given.
    void Open(bool inventoryShown, bool listShown, bool descShown) {
        // The first argument of SwitchPosition is true for closed, the second true for a move
        // without a slide. The cast gives the three elements of the braced list one type; without
        // it the list's type could not be deduced.
        for (CBaseGui* p : {Inventory(), static_cast<CBaseGui*>(list), desc}) p->SwitchPosition(false, true);
        // Place and visibility are separate: a panel can be open and hidden, or closed and
        // visible, and the tests rely on both combinations.
        Inventory()->SetVisible(inventoryShown);
        list->SetVisible(listShown);
        desc->SetVisible(descShown);
    }
    // Each pass handles input before the update. With the default step, 20 passes make 1 unit of
    // game time and 40 make 2, which the tests use as enough for one slide and for a swap of two
    // panels.
    void ToolbarFrames(int n, float dt = 0.05f) {
        for (int i = 0; i < n; ++i) {
            toolbar->UpdateInput(dt);
            toolbar->Update(dt);
        }
    }
    // The count covers every start of the sound, also of one stopped since: after StopName the
    // tests still expect the earlier play to be counted.
    int Plays(const std::string& name) {
        int n = 0;
        for (const auto& c : sound.channels) n += c->name == name;
        return n;
    }
    // One entry is enough. Whether the list is empty decides which panel SetGame brings up first,
    // so a test that wants the list calls this before SetGame.
    void FillList() { list->AddItem(L"coin", nullptr); }

    FakeSoundService sound;
    ToolbarLocationSprites locationSprites;
    // These pointers lead into the loaded layout and are set anew by LoadToolbar. A test that
    // resets the gui manager must call LoadToolbar again before it uses them.
    CToolbarPanel* toolbar = nullptr;
    CBaseListBox* list = nullptr;
    CBaseGui* desc = nullptr;
    bool savedRunning = false;
};

// ---- opening and closing ----

TEST_F(ToolbarTest, PinnedKeepsTheInventoryAndMovesTheOtherPanelsAtOnce) {
    Open(true, true, false);
    toolbar->m_bPinned = true;
    // The flag is set beforehand so that a close which got past the pin and touched it would be
    // noticed.
    toolbar->m_bHoldOpen = true;
    toolbar->ClosePanel(CToolbarPanel::kInventory, false);
    // switchState is 0 for a panel at rest, 1 while it slides closed and 2 while it slides open.
    EXPECT_EQ(Inventory()->switchState, 0);
    EXPECT_TRUE(toolbar->m_bHoldOpen) << "a close refused by the pin changes nothing";

    // The control is moved directly, which goes round the toolbar and its pin. This is how a
    // pinned inventory can be closed at all here.
    Inventory()->SwitchPosition(true, true);
    toolbar->OpenPanel(CToolbarPanel::kInventory, false, false);
    EXPECT_TRUE(toolbar->IsPanelClosed(CToolbarPanel::kInventory)) << "the pinned inventory does not open";

    list->SwitchPosition(true, true);
    // The second argument asks for a slide, yet no pass runs before the checks below: with the pin
    // set, the list must reach its place within the call.
    toolbar->OpenPanel(CToolbarPanel::kFindList, false, false);
    EXPECT_FALSE(toolbar->IsPanelClosed(CToolbarPanel::kFindList)) << "the list moves back at once";
    EXPECT_EQ(list->switchState, 0);

    // A search game's end opens the pinned inventory once more and keeps the pin; unpinned, the
    // same call does nothing.
    toolbar->m_bPinned = false;
    // The inventory is still closed from the direct move above, because the pinned OpenPanel was
    // refused. So a call that wrongly opened it would show.
    hud::ReopenPinnedToolbar();
    EXPECT_TRUE(toolbar->IsPanelClosed(CToolbarPanel::kInventory));
    toolbar->m_bPinned = true;
    hud::ReopenPinnedToolbar();
    EXPECT_TRUE(toolbar->m_bPinned);
    EXPECT_EQ(Inventory()->switchState, 2) << "the pinned inventory slides open";
    ToolbarFrames(20);
    EXPECT_FALSE(IsToolbarPanelClosed(CToolbarPanel::kInventory));
    // The comparison is exact: a slide from y 100 must end on the base itself, not merely near it.
    EXPECT_EQ(Inventory()->position.y, 0.0f) << "back at its base in its parent's coordinates";
}

TEST_F(ToolbarTest, TheAdditionalGamesInventoryParametersRefuseExactlyUpperCaseFalse) {
    struct Case {
        const char* param;
        bool opens;
    } cases[] = {{"inventory_visible:FALSE", false}, {"inventory_up_move:FALSE", false},
                 {"inventory_visible:false", true}, {"inventory_visible:TRUE", true}};
    FakeGame addly;
    for (const Case& c : cases) {
        // Every round starts from a closed inventory, so an open one can only come from the call
        // that follows.
        Inventory()->SwitchPosition(true, true);
        addly.parameters = {c.param};
        g_pAdditionalGame = &addly;
        // The second argument moves the panel at once, so no passes are needed. The third, false
        // here, lets the additional game's parameter count; true in the second call overrides it.
        toolbar->OpenPanel(CToolbarPanel::kInventory, true, false);
        EXPECT_EQ(!toolbar->IsPanelClosed(CToolbarPanel::kInventory), c.opens) << c.param;
        Inventory()->SwitchPosition(true, true);
        toolbar->OpenPanel(CToolbarPanel::kInventory, true, true);
        EXPECT_FALSE(toolbar->IsPanelClosed(CToolbarPanel::kInventory)) << c.param << ": ignored when asked";
    }
}

TEST_F(ToolbarTest, AnAnimatedCloseOfAVisiblePanelSoundsOnce) {
    Open(true, true, false);
    toolbar->ClosePanel(CToolbarPanel::kInventory, false);
    toolbar->ClosePanel(CToolbarPanel::kFindList, false);
    EXPECT_EQ(Plays("close_inventory"), 1) << "not again while it plays";

    // The sound must be stopped first. A repeated request is dropped while it plays, so the count
    // would stay at 1 even if the close below had asked for the sound.
    sound.StopName("close_inventory");
    Open(true, true, false);
    toolbar->ClosePanel(CToolbarPanel::kInventory, true);
    EXPECT_EQ(Plays("close_inventory"), 1) << "a close at once is silent";
    EXPECT_TRUE(toolbar->IsPanelClosed(CToolbarPanel::kInventory));

    // Nothing has started the sound since it was stopped, so the silence checked next comes from
    // the hidden panel and not from a sound still playing.
    Open(false, true, false);
    toolbar->ClosePanel(CToolbarPanel::kInventory, false);
    EXPECT_EQ(Plays("close_inventory"), 1) << "a hidden panel slides silently";
    GameRunning() = false;
    // The list is visible, open and asked to slide, which would sound in a running game. Only the
    // flag switched off above keeps it silent.
    toolbar->ClosePanel(CToolbarPanel::kFindList, false);
    EXPECT_EQ(Plays("close_inventory"), 1) << "silent while the game does not run";
}

TEST_F(ToolbarTest, TheLockFollowsTheLastVisiblePanel) {
    Open(false, false, false);
    // The lock is placed in UpdateInput, so a pass of zero length is enough and no panel moves
    // meanwhile. With no panel visible the lock is parked off the screen at (-100, -100).
    toolbar->UpdateInput(0);
    EXPECT_EQ(toolbar->m_pLockBtn->position, (engVector{-100, -100}));
    Open(true, false, false);
    // The lock follows the panel's present position, not its base: (0, 5) plus the lock_delta
    // (500, 10) gives (500, 15).
    Inventory()->SetPosition(0, 5);
    toolbar->UpdateInput(0);
    EXPECT_EQ(toolbar->m_pLockBtn->position, (engVector{500, 15}));
    Open(true, false, true);
    toolbar->UpdateInput(0);
    EXPECT_EQ(toolbar->m_pLockBtn->position, (engVector{500, 10})) << "the description panel comes last";
}

TEST_F(ToolbarTest, UntickingTheLockPinsOnceTheInventoryIsOpenAndIsSavedForTheNextLoad) {
    EXPECT_TRUE(toolbar->m_pLockBtn->GetCheck()) << "a new saved game starts unpinned";
    Inventory()->SwitchPosition(true, true);
    // The box works in reverse: ticked means unpinned, unticked means pinned. m_bFindListShown
    // saves the tick itself, so it turns false here. ApplyLock reads the box, which is why
    // SetCheck comes first.
    toolbar->m_pLockBtn->SetCheck(false);
    toolbar->ApplyLock();
    EXPECT_FALSE(toolbar->m_bPinned);
    EXPECT_TRUE(toolbar->m_bPinPending);
    EXPECT_FALSE(profile.mainRecord.m_bFindListShown);
    EXPECT_EQ(Plays("press_list_inv"), 2) << "once at the layout's load, once for the click";
    // With a closed inventory ApplyLock only notes the wish in m_bPinPending. The pin itself is
    // set during these passes.
    ToolbarFrames(20);
    EXPECT_TRUE(toolbar->m_bPinned) << "pinned once the inventory left its closed place";

    // The layout read again with that saved state: the box comes back unticked and pins.
    ResetGuiManagerForTest();
    // The profile is left alone between the two loads, so the false saved by ApplyLock is what the
    // new toolbar reads.
    ASSERT_TRUE(LoadToolbar());
    EXPECT_FALSE(toolbar->m_pLockBtn->GetCheck());
    // The pin is again set by a pass and not by the load, but here a single one is enough.
    ToolbarFrames(1);
    EXPECT_TRUE(toolbar->m_bPinned);

    // Unlike pinning, unpinning does not wait for a pass: flag and saved state change within
    // ApplyLock.
    toolbar->m_pLockBtn->SetCheck(true);
    toolbar->ApplyLock();
    EXPECT_FALSE(toolbar->m_bPinned);
    EXPECT_TRUE(profile.mainRecord.m_bFindListShown);
}

// ---- hover mode ----

TEST_F(ToolbarTest, HoverOpensAndClosesTheInventoryUnlessAnItemIsTakenOrAHintRuns) {
    // Hover mode needs "InventoryBtn" hidden. The layout shows it, so each hover test hides it
    // first.
    toolbar->m_pInventoryBtn->SetVisible(false);
    toolbar->m_pInventoryBtn2->SetVisible(true);
    Open(true, false, false);
    Inventory()->SwitchPosition(true, true);
    // The closed inventory covers y 100 to 150, so y 120 hits it; the open one ends at y 50.
    host.mouseX = kToolbarX + 50, host.mouseY = kToolbarY + 120;  // over the closed inventory
    ToolbarFrames(1);
    EXPECT_EQ(Inventory()->switchState, 2) << "the mouse over it opens it";
    EXPECT_EQ(Plays("press_inventory"), 1);
    ToolbarFrames(20);
    // At y -200 the mouse is outside the inventory in both its places, so the slide cannot bring
    // the panel back under it.
    host.mouseX = kToolbarX + 50, host.mouseY = kToolbarY - 200;
    ToolbarFrames(20);
    EXPECT_TRUE(toolbar->IsPanelClosed(CToolbarPanel::kInventory)) << "the mouse away closes it";

    // A visible "InventoryBtn" means clicks, not hover.
    Inventory()->SwitchPosition(false, true);
    toolbar->m_pInventoryBtn->SetVisible(true);
    // The mouse is still away from the inventory, the very case in which hover mode would close
    // it.
    ToolbarFrames(5);
    EXPECT_FALSE(toolbar->IsPanelClosed(CToolbarPanel::kInventory));
    toolbar->m_pInventoryBtn->SetVisible(false);

    // Held open: by the flag, and by a taken item.
    toolbar->m_bHoldOpen = true;
    ToolbarFrames(5);
    EXPECT_FALSE(toolbar->IsPanelClosed(CToolbarPanel::kInventory));
    // The flag is cleared before the take state is set, so that the taken item alone has to keep
    // the inventory open.
    toolbar->m_bHoldOpen = false;
    panel->m_nTakeState = CMultiElement::Taken;
    host.mouseX = kToolbarX + 50, host.mouseY = kToolbarY - 200;
    ToolbarFrames(5);
    EXPECT_FALSE(toolbar->IsPanelClosed(CToolbarPanel::kInventory)) << "nothing while an item is taken";
}

// While a parallel search of type 43 runs, the mouse away from the inventory does not close it;
// a closed inventory whose own button shows opens instead, wherever the mouse is.
TEST_F(ToolbarTest, ParallelSearchHoverOpensAClosedInventoryWithTheMouseAway) {
    CGameControlCenter centre;
    TGame mainDesc, searchDesc;
    searchDesc.game_type = 43;
    FakeGame search(&searchDesc);
    // A listed description counts as running through its m_pGame. The game is made from the
    // description first, and the description is then pointed back at it.
    searchDesc.m_pGame = &search;
    mainDesc.m_AddlyGames = {&searchDesc};
    g_pMainGameDesc = &mainDesc;
    toolbar->m_pControlCenter = &centre;
    toolbar->m_pInventoryBtn->SetVisible(false);
    toolbar->m_pInventoryBtn2->SetVisible(true);
    Open(true, false, false);
    Inventory()->SwitchPosition(true, true);
    // This is the mouse position that closes the inventory in the plain hover test, so the
    // difference comes from the parallel search.
    host.mouseX = kToolbarX + 50, host.mouseY = kToolbarY - 200;  // away from the inventory
    ToolbarFrames(1);
    EXPECT_EQ(Inventory()->switchState, 2) << "it opens";
    ToolbarFrames(20);
    EXPECT_FALSE(toolbar->IsPanelClosed(CToolbarPanel::kInventory)) << "and stays open with the mouse away";

    // Its own button hidden: the closed inventory stays closed.
    Inventory()->SwitchPosition(true, true);
    toolbar->m_pInventoryBtn2->SetVisible(false);
    ToolbarFrames(5);
    EXPECT_TRUE(toolbar->IsPanelClosed(CToolbarPanel::kInventory));
    // The toolbar outlives this body and its locals, so the pointers to the local centre and
    // description are taken back before they go out of scope.
    toolbar->m_pControlCenter = nullptr;
    g_pMainGameDesc = nullptr;
}

TEST_F(ToolbarTest, ARunningCombinationHintKeepsTheInventoryOpen) {
    toolbar->m_pInventoryBtn->SetVisible(false);
    Open(true, false, false);
    host.mouseX = kToolbarX + 50, host.mouseY = kToolbarY - 200;
    panel->m_fHintTime = 5;
    particles.known.insert("hint");
    // The hint is set up by hand: a hint time, a known effect name, and an emitter of that name
    // which is created and then started.
    panel->m_hHintFx1 = particles.CreateEmitter("hint");
    particles.StartEmitter(panel->m_hHintFx1);
    ToolbarFrames(3);
    EXPECT_FALSE(toolbar->IsPanelClosed(CToolbarPanel::kInventory)) << "the hint's emitter runs";
    // Only the emitter is ended. All 23 passes of the test add up to 1.15, well below the hint
    // time of 5, so the inventory closes because the effect stopped and not because the time ran
    // out.
    particles.Finish(panel->m_hHintFx1);
    ToolbarFrames(20);
    EXPECT_TRUE(toolbar->IsPanelClosed(CToolbarPanel::kInventory)) << "the hint ended";
}

TEST_F(ToolbarTest, ThePointTestCoversVisiblePanelsAndButtonsOnly) {
    Open(false, true, false);
    EXPECT_TRUE(toolbar->IsPointOverToolbar(kToolbarX + 20, kToolbarY + 20)) << "the list";
    // The hidden inventory lies at the same place as the list, so hiding the list also shows that
    // hidden panels do not count.
    list->SetVisible(false);
    EXPECT_FALSE(toolbar->IsPointOverToolbar(kToolbarX + 20, kToolbarY + 20)) << "a hidden list";
    EXPECT_FALSE(hud::PointOverToolbar(kToolbarX - 10, kToolbarY + 20));
}

// ---- the check boxes and messages ----

TEST_F(ToolbarTest, TheCheckBoxesSwapTheListAndTheInventory) {
    Open(false, true, false);
    toolbar->ShowInventoryPanel();
    // The passes give the leaving panel time to go and the other time to come; visibility is
    // checked only after both.
    ToolbarFrames(40);
    EXPECT_TRUE(Inventory()->IsVisible());
    EXPECT_FALSE(list->IsVisible());
    toolbar->ShowFindPanel();
    ToolbarFrames(40);
    EXPECT_FALSE(Inventory()->IsVisible());
    EXPECT_TRUE(list->IsVisible());
    EXPECT_EQ(Plays("press_list_inv"), 3) << "the load's lock, then each box";
}

TEST_F(ToolbarTest, TheThreeMessagesShowOnePanelEach) {
    Open(true, true, true);
    // Message 60 brings the list, 59 the inventory and 61 the description panel. A nonzero int1
    // asks for the change at once, so the first two are checked without any pass.
    Msg showList = Msg::InitWithInts(60, 1, 0);
    toolbar->OnMessage(showList);
    EXPECT_TRUE(list->IsVisible());
    EXPECT_FALSE(Inventory()->IsVisible());
    EXPECT_FALSE(desc->IsVisible());
    EXPECT_TRUE(toolbar->IsPanelClosed(CToolbarPanel::kInventory)) << "int1: at once";

    toolbar->OnMessage(Msg::InitWithInts(59, 1, 0));
    EXPECT_TRUE(Inventory()->IsVisible());
    EXPECT_FALSE(list->IsVisible());
    EXPECT_FALSE(toolbar->IsPanelClosed(CToolbarPanel::kInventory));
    EXPECT_TRUE(toolbar->IsPanelClosed(CToolbarPanel::kFindList));

    Msg showDesc = Msg::InitWithStrings(61, "b", "");
    // The string form takes no integers, so int1 is set by hand to ask for a slide.
    showDesc.int1 = 0;
    toolbar->OnMessage(showDesc);
    EXPECT_TRUE(desc->IsVisible());
    EXPECT_FALSE(Inventory()->IsVisible());
    EXPECT_EQ(desc->GetControl("place_desc")->GetText(), L"Second") << "str1's text";
    // The inventory is already hidden here although its slide has just begun, since no pass has
    // run: visibility and place change separately.
    EXPECT_EQ(Inventory()->switchState, 1) << "without int1 the inventory slides";
}

// ---- the layout for a game ----

TEST_F(ToolbarTest, AnEmptyListShowsTheInventoryWithItsOwnButton) {
    MakeCurrentGame(0);
    // FillList was not called, so there is nothing to swap with: the inventory comes with
    // "InventoryBtn2", and the "SearchListBtn" and "InventoryBtn" boxes stay hidden.
    toolbar->SetGame(&game);
    EXPECT_FALSE(list->IsVisible());
    EXPECT_TRUE(Inventory()->IsVisible());
    EXPECT_TRUE(toolbar->m_pInventoryBtn2->IsVisible());
    EXPECT_FALSE(toolbar->m_pInventoryBtn->IsVisible());
    EXPECT_FALSE(toolbar->m_pSearchListBtn->IsVisible());

    // With the first-inventory step still to run: nothing of the inventory shows.
    GameParams().first_inventory_kill = true;
    // The layout is read afresh so that the visibility checked below comes from this SetGame and
    // is not left over from the one before.
    ResetGuiManagerForTest();
    ASSERT_TRUE(LoadToolbar());
    toolbar->SetGame(&game);
    EXPECT_FALSE(Inventory()->IsVisible());
    EXPECT_FALSE(toolbar->m_pInventoryBtn2->IsVisible());
    EXPECT_FALSE(toolbar->m_pLockBtn->IsVisible());

    // The saved game's first-inventory flag holds back the step itself, not this layout: only the
    // profile's first-kill flag brings the inventory.
    profile.GetActiveSaveLocation().m_bInventoryFlag = true;
    ResetGuiManagerForTest();
    ASSERT_TRUE(LoadToolbar());
    toolbar->SetGame(&game);
    EXPECT_FALSE(Inventory()->IsVisible());
    EXPECT_FALSE(toolbar->m_pInventoryBtn2->IsVisible());
    profile.GetActiveSaveLocation().m_bInventoryFlag = false;
}

TEST_F(ToolbarTest, AFilledListShowsFirstUnlessTheTutorialGivesAnItem) {
    FillList();
    MakeCurrentGame(0);
    // The filled list turns the empty-list layout round: the list shows with its box ticked, and
    // the inventory with both of its buttons' states gives way.
    toolbar->SetGame(&game);
    EXPECT_TRUE(list->IsVisible());
    EXPECT_FALSE(Inventory()->IsVisible());
    EXPECT_TRUE(toolbar->m_pSearchListBtn->GetCheck());
    EXPECT_FALSE(toolbar->m_pInventoryBtn->GetCheck());
    EXPECT_FALSE(toolbar->m_pInventoryBtn2->IsVisible());
}

TEST_F(ToolbarTest, AnArrivingItemShowsTheInventoryAndAUsedUpOneReturnsToTheList) {
    FillList();
    gameDesc.sub_game = true;
    MakeCurrentGame(0);
    toolbar->SetGame(&game);
    toolbar->OnObjectAddedToInventory();
    ToolbarFrames(40);
    EXPECT_TRUE(Inventory()->IsVisible());
    EXPECT_FALSE(list->IsVisible());
    EXPECT_TRUE(toolbar->m_pInventoryBtn->GetCheck());
    EXPECT_FALSE(toolbar->m_pSearchListBtn->GetCheck());

    // Event 6 tells of a used-up item. It reaches the toolbar through the event manager, not
    // through a direct call as the arriving item did.
    GetEventManager().SendMessage(1, 6, kAnySender);
    ToolbarFrames(40);
    EXPECT_TRUE(list->IsVisible()) << "event 6: the list returns";
    EXPECT_FALSE(Inventory()->IsVisible());
    EXPECT_TRUE(toolbar->m_pSearchListBtn->GetCheck());

    // The flight's end with the list hidden lays the game out again (the list first).
    toolbar->ShowInventoryPanel();
    ToolbarFrames(40);
    // The mouse is put clear of all panels and buttons, so that hovering has no part in the
    // result. No pass follows event 4: the new layout must stand when SendMessage returns.
    host.mouseX = 500, host.mouseY = -300;
    GetEventManager().SendMessage(1, 4, kAnySender);
    EXPECT_TRUE(list->IsVisible());
    EXPECT_FALSE(Inventory()->IsVisible());
}

// The refusals look at the last running parallel game of the main game: a search of type 43 keeps
// the panels when a taken item is used up and keeps the hover from closing the inventory; a type-2000
// game keeps them when its own find kind is 2 (a search in revert mode); a parallel game that is not
// running, or no control centre, refuses nothing.
TEST_F(ToolbarTest, AParallelSearchKeepsThePanelsWhenATakenItemIsUsedUp) {
    CGameControlCenter centre;
    TGame mainDesc, parallelDesc, idleDesc;
    // A parallel game that answers its own find kind (a hidden-object search answers 2 in revert mode).
    struct KindGame : FakeGame {
        using FakeGame::FakeGame;
        int GetInterfaceKind() override { return findKind; }
        // The tests set this between cases, so one running game can stand for all of them.
        int findKind = 0;
    } parallelGame(&parallelDesc);
    parallelDesc.m_pGame = &parallelGame;
    idleDesc.game_type = 43;  // listed last but not running
    // The order matters. Were the last listed game taken instead of the last running one, the idle
    // type 43 would refuse in every case with a centre, and {2000, 0, 0} could not bring the list
    // back.
    mainDesc.m_AddlyGames = {&parallelDesc, &idleDesc};
    g_pMainGameDesc = &mainDesc;
    FillList();
    gameDesc.sub_game = true;
    MakeCurrentGame(0);
    toolbar->SetGame(&game);
    struct Case {
        int parallelType, mainType, findKind;
        bool centreSet, listReturns;
    };
    // Types 43 and 157 refuse by themselves, 2000 only with find kind 2. {5, 0, 2} shows that the
    // find kind alone is not enough, and {2000, 43, 0} that the main game's own type does not
    // count.
    const Case cases[] = {{43, 0, 0, true, false},   {157, 0, 0, true, false}, {2000, 0, 2, true, false},
                          {2000, 0, 0, true, true},  {2000, 43, 0, true, true}, {43, 0, 0, false, true},
                          {5, 0, 2, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.parallelType) + " of find kind " + std::to_string(c.findKind) + " over " +
                     std::to_string(c.mainType) + (c.centreSet ? "" : " without a control centre"));
        parallelDesc.game_type = c.parallelType;
        parallelGame.findKind = c.findKind;
        mainDesc.game_type = c.mainType;
        toolbar->m_pControlCenter = c.centreSet ? &centre : nullptr;
        // Each case starts with the inventory up and the list hidden, which the assertion below
        // confirms; otherwise a list left visible by the previous case would pass for a returned
        // one.
        toolbar->ShowInventoryPanel();
        ToolbarFrames(40);
        ASSERT_FALSE(list->IsVisible());
        GetEventManager().SendMessage(1, 6, kAnySender);
        ToolbarFrames(40);
        EXPECT_EQ(list->IsVisible(), c.listReturns);
    }
    toolbar->m_pControlCenter = nullptr;
    g_pMainGameDesc = nullptr;
}

// The first-inventory step takes one unit of the first item of the player's list by the item's
// name, whatever data the item was given when it was added.
TEST_F(ToolbarTest, TheFirstInventoryStepTakesTheFirstItemByItsName) {
    GameParams().first_inventory_kill = true;
    // The last argument differs from the name on purpose: a step that searched by it would not
    // find "key". The key is added first and so is the one taken.
    AddItem(Items(), "key", -1, 1, 0, -1, 1, "key_on_table");
    AddItem(Items(), "rope", -1, 1, 0, -1, 1, "rope_on_hook");
    FillList();
    MakeCurrentGame(0);
    toolbar->SetGame(&game);
    // The step runs when an item arrives. One unit is taken, and as it is the key's last, the
    // entry disappears from the list.
    toolbar->OnObjectAddedToInventory();
    EXPECT_EQ(FindItem(Items(), "key"), nullptr) << "the first item leaves the list";
    EXPECT_NE(FindItem(Items(), "rope"), nullptr);
    EXPECT_TRUE(toolbar->m_bFirstKillDone);
    // The lock is hidden in the empty-list layout while the step is still to run; once the step is
    // done it must show.
    EXPECT_TRUE(toolbar->m_pLockBtn->IsVisible());
}

// A mini-game's progress state 1 shows its buttons; the difficulty buttons come with them when its
// description has difficulty phases or the game's phase value is not 0.
TEST_F(ToolbarTest, TheDifficultyButtonsFollowThePhasesOrThePhaseValue) {
    CGameControlCenter centre;
    CBaseGui rightMenu;
    g_pRightMenu = &rightMenu;
    TLocation location;
    TSubLocation& sub = location.Location.emplace_back();
    // The toolbar finds the game's progress through these numbers: sub-location 0 must match
    // m_nCurrentSubLocation below, and entry 5 must match miniDesc.n.
    sub.n = 0;
    TGame& entry = sub.Games.emplace_back();
    entry.n = 5;
    entry.free_play_game = true;  // its progress state reads 1
    g_pLoadedLocation = &location;
    m_nCurrentSubLocation = 0;
    TGame miniDesc;
    miniDesc.n = 5;
    miniDesc.game_type = 30;
    miniDesc.show_reset_info = true;
    FakeGame mini(&miniDesc, true);
    toolbar->m_pControlCenter = &centre;
    // The name lookup keeps what it has found, so the cache is emptied to make sure the button
    // comes from this test's layout.
    ClearGuiObjectCache();
    CBaseGui* difficulty = FindGuiObject("MiniGameDiffEasy");
    ASSERT_NE(difficulty, nullptr);
    struct Case {
        bool phases;
        int phaseValue;
        bool offered;
    } cases[] = {{false, 0, false}, {false, 2, true}, {true, 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.phases) + " phases, phase value " + std::to_string(c.phaseValue));
        // The description is shared by the cases, so the phases are cleared each time. A
        // default-made phase will do.
        miniDesc.diffuculty_phases.clear();
        if (c.phases) miniDesc.diffuculty_phases.emplace_back();
        mini.phaseValue = c.phaseValue;
        toolbar->OnGameStateChanged(&mini);
        EXPECT_EQ(difficulty->IsEnabled(), c.offered);
    }
    // The location, menu and centre are locals of this body, so every global and field that points
    // to them is reset before it ends.
    toolbar->m_pControlCenter = nullptr;
    g_pLoadedLocation = nullptr;
    m_nCurrentSubLocation = -1;
    g_pRightMenu = nullptr;
}

TEST_F(ToolbarTest, TheDescriptionPanelShowsTheSecondTokenOrThePicture) {
    struct Case {
        const char* text;
        std::wstring shown;
        bool picture;
    } cases[] = {{"a|b", L"Second", false}, {"a", L"First", false}, {"apple_icon", L"", true}};
    // A declared sprite of that name is what makes "apple_icon" a picture; the other two cases are
    // tokens of the string table.
    DeclareSprite("apple_icon");
    for (const Case& c : cases) {
        gameDesc.game_desc_local = c.text;
        MakeCurrentGame(3);
        auto* place = dynamic_cast<CTextBox*>(desc->GetControl("place_desc"));
        ASSERT_NE(place, nullptr);
        place->resources = &locationSprites;
        // The text is emptied so that one left by the previous case cannot satisfy the check.
        place->SetText(L"");
        // State 1 takes the second token: "a|b" gives b and so "Second", while "a" has no second
        // one and falls back to "First".
        EXPECT_TRUE(toolbar->ApplyGameDescription(&game, 1)) << c.text;
        EXPECT_TRUE(desc->IsVisible()) << c.text;
        if (!c.picture) EXPECT_EQ(place->GetText(), c.shown) << c.text;
        else EXPECT_TRUE(place->GetText().empty()) << "the picture, not a text";
    }
    // States 0 and 2: the top text (none here: refused), the inside text.
    gameDesc.game_desc_local_top.clear();
    EXPECT_FALSE(toolbar->ApplyGameDescription(&game, 0));
    gameDesc.game_desc_local_inside = "inside";
    EXPECT_TRUE(toolbar->ApplyGameDescription(&game, 2));
    EXPECT_EQ(desc->GetControl("place_desc")->GetText(), L"Inside");
    EXPECT_FALSE(Inventory()->IsVisible());
    gameDesc.game_desc_local_inside.clear();
    // Without an inside text state 2 still succeeds, but by bringing the inventory instead of the
    // description. State 0 without its text returns false.
    EXPECT_TRUE(toolbar->ApplyGameDescription(&game, 2));
    EXPECT_TRUE(Inventory()->IsVisible());
    EXPECT_FALSE(desc->IsVisible());
    EXPECT_FALSE(toolbar->ApplyGameDescription(&game, 3)) << "no state 3";

    // A description game enters description mode at SetGame: the buttons go.
    gameDesc.game_desc_local = "a";
    toolbar->SetGame(&game);
    EXPECT_TRUE(toolbar->m_bDescMode);
    EXPECT_FALSE(toolbar->m_pSearchListBtn->IsVisible());
    EXPECT_FALSE(toolbar->m_pInventoryBtn->IsVisible());
}

// The fixed-inventory mode (a match-3 main game) skips only the steps marked for it; the layout of a
// game's description marks none, so its panel still comes up and goes at once.
TEST_F(ToolbarTest, InTheFixedInventoryModeTheDescriptionPanelStillShowsAtOnce) {
    SetInventoryDialogMode(true);
    gameDesc.game_desc_local = "a";
    gameDesc.game_desc_local_top = "b";
    MakeCurrentGame(3);
    struct Case {
        int state;
        bool shown;
    };
    for (const Case& c : {Case{0, true}, Case{1, true}, Case{2, false}}) {
        // The panel starts in the opposite visibility, so a call that did nothing would fail in
        // every case. State 2 has no inside text here and therefore hides it.
        desc->SetVisible(!c.shown);
        EXPECT_TRUE(toolbar->ApplyGameDescription(&game, c.state)) << c.state;
        EXPECT_EQ(desc->IsVisible(), c.shown) << "state " << c.state;
    }
    SetInventoryDialogMode(false);
}

TEST_F(ToolbarTest, AClosedMiniGameOfTheExemptTypesLeavesThePanels) {
    Open(true, false, true);
    // A description whose running game has a parent mini-game leaves the panels, whichever game
    // (main, additional or another) it is.
    TGame child;
    // Type 20 is also the type that does clear the panels at the end of this test, so only the
    // parent parameter makes the difference here.
    child.game_type = 20;
    child.game_params = {"parent_minigame:1"};
    FakeGame childGame(&child, true);
    childGame.SetParams(child.game_params);  // as the flow gives them at set-up
    child.m_pGame = &childGame;
    // This checks the test's own setup: if the parameter were not understood, the calls below
    // would not be testing the exemption.
    ASSERT_TRUE(childGame.HasParentMiniGame());
    toolbar->OnMiniGameClosed(&child);
    ToolbarFrames(40);
    EXPECT_TRUE(desc->IsVisible());
    EXPECT_FALSE(toolbar->IsPanelClosed(CToolbarPanel::kDescription));
    // These descriptions have no running game, so the type alone must exempt them.
    for (int type : {64, 65, 2000}) {
        TGame closed;
        closed.game_type = type;
        toolbar->OnMiniGameClosed(&closed);
        EXPECT_TRUE(desc->IsVisible()) << type;
        EXPECT_FALSE(list->IsVisible()) << type;
    }
    // The same type 20 as the child, but without a running game or a parent: now the description
    // panel slides away and is hidden.
    TGame closed;
    closed.game_type = 20;
    toolbar->OnMiniGameClosed(&closed);
    ToolbarFrames(40);
    EXPECT_FALSE(desc->IsVisible());
    EXPECT_TRUE(toolbar->IsPanelClosed(CToolbarPanel::kDescription));
    EXPECT_TRUE(toolbar->m_bHoverToggle);
}

TEST_F(ToolbarTest, TheTutorialsEndEnablesAndTicksTheBoxes) {
    FillList();
    MakeCurrentGame(0);
    toolbar->SetGame(&game);
    // Both boxes are disabled by hand, so that finding them enabled afterwards is the work of
    // event 8.
    toolbar->m_pInventoryBtn->SetEnable(false);
    toolbar->m_pSearchListBtn->SetEnable(false);
    GetEventManager().SendMessage(1, 8, kAnySender);
    EXPECT_TRUE(toolbar->m_pInventoryBtn->IsEnabled());
    EXPECT_TRUE(toolbar->m_pSearchListBtn->IsEnabled());
    EXPECT_TRUE(toolbar->m_pSearchListBtn->GetCheck()) << "its list shows";
    EXPECT_EQ(toolbar->m_pInventoryBtn->GetButtonState(), CButton::Normal);
}

}  // namespace
