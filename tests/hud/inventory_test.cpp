// The sliding inventory: its name line, lid and opening, the carried item's growth and move effect,
// item positions and centring, the description popup, the rebuild from the player's item list
// (flights, kinds, repeated names, the scroll) and the inventory messages of the control centre.
#include <gtest/gtest.h>

#include <utility>

#include "core/CoreEngine.h"
#include "engine/gfx/RecordingDevice.h"
#include "engine/system/Engine.h"
#include "engine/text/Localization.h"
#include "flow/GameControlCenter.h"
#include "hud/inventory/Inventory.h"
#include "hud/inventory/InventoryHooks.h"
#include "data/LocationRecords.h"
#include "flow/FlowGlobals.h"
#include "flow/GameStateQueries.h"
#include "game/HintSearch.h"
#include "tests/hud/HudFixture.h"
#include "tests/support/FakeWorldObject.h"
#include "world/SpriteEffect.h"
#include "xml/XmlFiles.h"

namespace {

// A play host that sends the control centre's inventory hooks to the real panel.
struct PanelPlayHost : HudPlayHost {
    // The hud:: prefix is needed here: the bare name would find this member first and the call
    // would recurse without end.
    bool InventoryPanelExists() override { return hud::InventoryPanelExists(); }
    bool InventoryPanelHolds(const std::string& name) override { return hud::InventoryPanelHolds(name); }
    // The base version runs first, so what the fixture's host does on a refresh still happens
    // before the real panel is rebuilt.
    void RefreshInventory() override {
        HudPlayHost::RefreshInventory();
        hud::RefreshInventory();
    }
    // Unlike the refresh, this one passes over the base version: the swap goes to the panel alone.
    void ReplaceInventoryElement(const std::string& oldName, const std::string& newName) override {
        hud::ReplaceInventoryElement(oldName, newName);
    }
};

// Each test starts with a small string table and a freshly loaded screen. The panel and inventory
// pointers are two views of the same element, so a test that loads a screen again has to fetch
// both again before it uses either.
struct InventoryTest : HudFixture {
    // A fatal failure in SetUp keeps gtest from running the test body, so the tests can use
    // inventory without checking it for null.
    void SetUp() override {
        HudFixture::SetUp();
        GetLocalization().LoadFromMemory(kStrings, std::strlen(kStrings), "strings.xml");
        ASSERT_TRUE(LoadInventory());
    }
    void TearDown() override {
        GetLocalization().LoadFromMemory("", 0, "none");
        HudFixture::TearDown();
    }
    // The name line shows the first text while nothing is owned and a_desc for the item "a". The
    // popup test uses the other two: a_text as the description's text and named as the item's own.
    static constexpr const char* kStrings =
        "<Localization><Element><Token>inventory_text_empty</Token><Text>Empty</Text></Element>"
        "<Element><Token>a_desc</Token><Text>Apple</Text></Element>"
        "<Element><Token>a_text</Token><Text>A red apple</Text></Element>"
        "<Element><Token>named</Token><Text>Granny's apple</Text></Element></Localization>";
    // Nests three layouts: screen.xml holds the toolbar panel, toolbar.xml the inventory, and
    // panel_items.xml its arrows, count, name line and back. The extra text goes inside the
    // inventory's own control, so a test can add a setting and load again. The result is false
    // when the screen does not load or its panel is not a CInventory.
    bool LoadInventory(const std::string& extra = "") {
        // The width of 30 comes back in the first test, which measures the drawn lid; the two
        // numbers have to change together.
        DeclareSprite("lid", 30, 10);
        // The back's width of 300 is the base of the centring test, whose sums start from its
        // middle at 150.
        WriteLayout("panel_items.xml", Ctrl("left", "<id>1</id>") + Ctrl("right", "<id>2</id>") +
                                           Ctrl("count", "<id>3</id>") + Ctrl("desc_name", "<id>4</id>") +
                                           Ctrl("back_inv", "<id>6</id><size x=\"300\" y=\"40\"/>"));
        WriteLayout("toolbar.xml", Ctrl("inventory", "<id>5</id><ext_path>panel_items.xml</ext_path>" + PanelParams() +
                                                         "<dlg_popup>inv_popup</dlg_popup>" + extra,
                                        "CInventory"));
        WriteLayout("screen.xml", Ctrl("toolbar_panel", "<id>9</id><ext_path>toolbar.xml</ext_path>"));
        if (!Load(2, "screen.xml")) return false;
        // A dynamic_cast of null gives null, so an absent panel and one of another class both end
        // in the same false below.
        panel = dynamic_cast<CMultiElement*>(GetInventoryPanel());
        inventory = dynamic_cast<CInventory*>(panel);
        return inventory != nullptr;
    }
    std::wstring NameLine() { return inventory->m_pDescName->GetText(); }
    // Collects the names in element order. The tests compare the whole vector, so a swapped pair
    // fails as well as a missing or surplus element.
    std::vector<std::string> Shown() {
        std::vector<std::string> names;
        for (int i = 0; i < inventory->GetElementCount(); ++i) names.push_back(inventory->GetElementName(i));
        return names;
    }
    // Appends straight to the saved list and does not tell the panel, so nothing shows until the
    // test calls RefreshState. A second push of the same name makes a second entry, not a higher
    // count. The object name lands in firstData, where the flight test pairs it with a flight's
    // sourceName.
    void PushItem(const std::string& name, int count, int kind = 0, int game = -1, const std::string& object = "") {
        // A description that the test has prepared beforehand is left as it is.
        if (!GetDescriptionByName(name)) Describe(name);
        Item item;
        item.name = name;
        item.firstData = object;
        item.count = count;
        item.originKind = kind;
        item.originGame = game;
        Items().push_back(item);
    }

    guitest::FakeSounds sounds;
    CInventory* inventory = nullptr;
};

// One pass through closed, open, closed again and opened for an arriving object. Each part starts
// from the state that the part before it left, so the steps cannot be reordered or split without a
// new setup.
TEST_F(InventoryTest, AnEmptyInventoryShowsItsEmptyLineAndLidAndTheFirstItemOpensIt) {
    inventory->m_pCloseSprite = registry.GetLocationSprite("lid");
    Frame(false);
    EXPECT_EQ(NameLine(), L"Empty");
    EXPECT_EQ(inventory->m_nAnimState, CInventory::Closed);
    auto* device = dynamic_cast<RecordingDevice*>(&engine->GfxRenderer()->Device());
    ASSERT_TRUE(engine->Gfx_BeginScene());
    // Cleared after the scene has begun, so the count below covers the GUI pass alone: one quad
    // means the lid and nothing of the strip behind it.
    device->draws.clear();
    GetGuiManager().Render();
    engine->Gfx_EndScene();
    ASSERT_EQ(device->draws.size(), 1u);
    EXPECT_FLOAT_EQ(device->draws[0].vertices[0].x, kPanelX) << "the lid, at the panel";
    EXPECT_FLOAT_EQ(device->draws[0].vertices[2].x - device->draws[0].vertices[0].x, 30);

    // The first frame after this starts the opening with its sound and already shows the item's
    // name; the second one finds the panel open.
    AddOwned("a");
    Frame(false);
    EXPECT_EQ(sounds.started, std::vector<std::string>{"open_inventory"});
    EXPECT_EQ(NameLine(), L"Apple");
    Frame(false);
    EXPECT_EQ(inventory->m_nAnimState, CInventory::Open) << "without an animation the opening ends at once";

    // Emptied, it closes again; an arriving object then opens it without the sound.
    RemoveItemUnit(Items(), "a", true);
    // The unit was taken from the saved list only, so the panel has to be rebuilt before the next
    // two frames can close it. Null names no item that should show ahead of its flight.
    inventory->RefreshState(nullptr);
    Frame(false);
    Frame(false);
    EXPECT_EQ(inventory->m_nAnimState, CInventory::Closed);
    // Requested while the panel is closed, the state holds at once, before any frame has run.
    hud::SetInventoryPanelState(CInventory::OpeningForItem);
    EXPECT_EQ(inventory->m_nAnimState, CInventory::OpeningForItem);
    AddOwned("a");
    Frame(false);
    Frame(false);
    EXPECT_EQ(inventory->m_nAnimState, CInventory::Open);
    // The one sound is still that of the first opening, as the log has not been cleared in
    // between.
    EXPECT_EQ(sounds.started.size(), 1u);
    // Only a closed inventory opens for an arriving object.
    hud::SetInventoryPanelState(CInventory::OpeningForItem);
    EXPECT_EQ(inventory->m_nAnimState, CInventory::Open);
}

TEST_F(InventoryTest, TheCarriedItemGrowsSmoothlyFromItsIconsSize) {
    // The growth is behind this game parameter, so it has to be on before the item is taken.
    GameParams().smooth_increase_invobject = true;
    // Render takes no time argument, so the frame's length is fixed on the engine's timer instead.
    engine->Timer_SetDelta(0.05f, 0);
    Describe("a").drag_spt = "a_drag";
    // The picture is 80 wide, so the starting scale of 0.5 asserted below puts it on the screen at
    // 80 * 0.5 = 40.
    DeclareSprite("a_drag", 80, 80);
    AddOwned("a");
    ClickSlot(0);
    ASSERT_EQ(inventory->GetActiveObjectName(), "a");
    EXPECT_FLOAT_EQ(inventory->m_vDragScale.x, 0.5f);
    float last = inventory->m_vDragScale.x;
    // Forty frames of 0.05 s make 2 s, enough to reach full size. The comparison allows equality
    // because the scale stays at 1 once it has arrived there.
    for (int frame = 0; frame < 40; ++frame) {
        GetGuiManager().Render();
        EXPECT_GE(inventory->m_vDragScale.x, last);
        last = inventory->m_vDragScale.x;
    }
    EXPECT_FLOAT_EQ(last, 1.0f);
    EXPECT_EQ(inventory->m_vGrabOffset, (engVector{0, 0}));
}

// While a location runs, its frames draw the carried item (over the scene's layers) and the panel's
// own pass only moves it: one picture a frame, still grown by two steps a frame.
TEST_F(InventoryTest, WhileALocationRunsTheCarriedItemIsDrawnOnceAFrameAtTheSamePace) {
    GameParams().smooth_increase_invobject = true;
    engine->Timer_SetDelta(0.05f, 0);
    Describe("a").drag_spt = "a_drag";
    DeclareSprite("a_drag", 80, 80);
    AddOwned("a");
    ClickSlot(0);
    // The pointer goes far to the right of the strip, so the carried picture can be told from the
    // icons by its x alone.
    host.mouseX = 400;
    host.mouseY = 300;
    auto* device = dynamic_cast<RecordingDevice*>(&engine->GfxRenderer()->Device());
    // Takes the recorded vertices in groups of four, one group a picture, and counts those whose
    // first x lies beyond 300. A picture that touches the pointer at 400 and is at most 80 wide
    // starts at 320 or later, so the limit holds at any stage of the growth.
    auto carriedPictures = [&] {
        int n = 0;
        for (const RecordedDraw& d : device->draws)
            for (size_t i = 0; i + 3 < d.vertices.size(); i += 4) n += d.vertices[i].x > 300;  // near the pointer, away from the strip
        return n;
    };
    // Clears the record inside the scene, so each count covers one frame only. The lambda has to
    // return void, since ASSERT_TRUE leaves it with a plain return.
    auto frame = [&](bool location) {
        ASSERT_TRUE(engine->Gfx_BeginScene());
        device->draws.clear();
        GetGuiManager().Render();
        if (location) hud::RenderHeldInventoryItem();
        engine->Gfx_EndScene();
    };
    frame(false);
    EXPECT_EQ(carriedPictures(), 1) << "no location: the panel's pass draws it";
    // The step is measured from a frame without a location and not written as a number, so the
    // test does not depend on the speed of the growth.
    const float oneStep = inventory->m_vDragScale.x - 0.5f;
    ASSERT_GT(oneStep, 0.0f);
    // Back to the starting scale, so the next frame's growth can be read as a multiple of the same
    // step.
    inventory->m_vDragScale = {0.5f, 0.5f};
    {
        // A control centre that merely exists is enough for a location to count as running. The
        // braces end its life before the fixture is taken down.
        CGameControlCenter centre;
        frame(true);
        EXPECT_EQ(carriedPictures(), 1) << "once, by the location's frames";
        EXPECT_FLOAT_EQ(inventory->m_vDragScale.x, 0.5f + 2 * oneStep) << "two steps a frame";
    }
}

// The pointer's movement and the accepting object are switched separately: first movement alone,
// then both, then an object without movement. The effect needs both at once.
TEST_F(InventoryTest, TheMoveParticleAndSoundRunOverAnAcceptingObjectAndTheSoundLingers) {
    particles.known.insert("sparks");
    THidingObjectDesc& desc = Describe("a");
    desc.inventory_move_fx = "sparks";
    desc.inventory_move_sound = "scrape";
    AddOwned("a");
    ClickSlot(0);
    ASSERT_NE(inventory->GetTakenElement(), nullptr);
    const float dt = 0.1f;
    // Moving, but over nothing that takes it.
    host.mouseX += 20;
    Frame(false, dt);
    // The effect already has a handle at this point but is not running; the same handle is asked
    // again below, once an object accepts the item.
    const int fx = inventory->m_hMoveFx;
    ASSERT_NE(fx, -1);
    EXPECT_FALSE(particles.IsWorking(fx));
    // Drops what taking the item may have started, so that "scrape" is the only entry and
    // channels[0] is its channel.
    sounds.started.clear();
    sounds.channels.clear();

    hud::SetInventoryCasting(true);
    host.mouseX += 20;
    Frame(false, dt);
    EXPECT_TRUE(particles.IsWorking(fx));
    ASSERT_EQ(sounds.started, std::vector<std::string>{"scrape"});
    // Still: the particle stops at once, the sound 0.3 s later (and not a frame before).
    Frame(false, dt);
    EXPECT_FALSE(particles.IsWorking(fx));
    // With frames of 0.1 s, counted from the one that stopped the particle, these two bring the
    // wait to 0.2 s, and the sound still plays. The third brings it to 0.3 s and ends it.
    Frame(false, dt);
    Frame(false, dt);
    EXPECT_TRUE(sounds.channels[0]->playing);
    Frame(false, dt);
    EXPECT_FALSE(sounds.channels[0]->playing);
    // Still one start: the sound was kept alive through the wait, not started anew.
    EXPECT_EQ(sounds.started.size(), 1u);
}

// Asking for a position is not a mere query: an element outside the visible slots is scrolled into
// view first, so the order of the questions decides the numbers.
TEST_F(InventoryTest, AnItemsPositionScrollsItIntoViewAndAnAbsentOneHasNone) {
    for (const char* name : {"a", "b", "c", "d", "e", "f"}) AddOwned(name);
    float x = 0, y = 0;
    ASSERT_TRUE(hud::InventoryItemPosition("f", &x, &y));
    EXPECT_EQ(inventory->GetFirstVisible(), 2) << "f becomes the last visible";
    // "f" has index 5 and the first visible element is 2, so it stands in slot 5 - 2 = 3. The hook
    // answers with the slot's centre, half a segment to the right and 25 down.
    EXPECT_FLOAT_EQ(x, kPanelX + 3 * kSegment + kSegment / 2);
    EXPECT_FLOAT_EQ(y, kPanelY + 25);
    // With false the panel's own method gives the slot's corner, not its centre.
    EXPECT_EQ(inventory->GetItemPosition("a", false), (engVector{kPanelX, kPanelY}));
    EXPECT_EQ(inventory->GetFirstVisible(), 0) << "a becomes the first";
    // "c" has index 2 and the slots show 0 to 3, so nothing scrolls and the slot number equals the
    // index.
    EXPECT_EQ(inventory->GetItemPosition("c", false), (engVector{kPanelX + 2 * kSegment, kPanelY})) << "in view";
    EXPECT_FALSE(hud::InventoryItemPosition("zzz", &x, &y));
    // The failing call writes to both outputs, so x and y no longer hold the position of "f".
    EXPECT_EQ((engVector{x, y}), (engVector{-1000, -1000}));
}

TEST_F(InventoryTest, AutoCentringCentresTheElementsOnTheBack) {
    ASSERT_TRUE(LoadInventory("<auto_center_hotspot_y>2</auto_center_hotspot_y>"));
    // With a segment of 50 each centred element moves the start 25 to the left of the back's
    // middle. These values replace the layout's so that the sums below come out round.
    inventory->m_fWidthSegment = 50;
    inventory->m_vHotSpot = {7, 3};
    for (const char* name : {"a", "b", "c"}) AddOwned(name);
    inventory->SetAutoCenter(true);
    // Three elements: 150 - 3 * 25 = 75. The y is the hot spot's 3 plus the 2 of the setting.
    EXPECT_EQ(inventory->m_vHotSpot, (engVector{75, 5}));
    // More elements than the slots centre only the visible ones; none counts as one.
    for (const char* name : {"d", "e"}) AddOwned(name);
    Frame(false);
    // Five elements count as the four visible ones: 150 - 4 * 25 = 50, where all five would have
    // given 25.
    EXPECT_FLOAT_EQ(inventory->m_vHotSpot.x, 150 - 4 * 25);
    inventory->SetAutoCenter(false);
    // The earlier hot spot has to be kept apart while centring is on, because m_vHotSpot itself is
    // overwritten by the centred value.
    EXPECT_EQ(inventory->m_vHotSpot, (engVector{7, 3}));
}

TEST_F(InventoryTest, TheHoveredItemsPopupShowsItsGivenNameOrItsDescription) {
    Describe("a").text_inv_desc = "a_text";
    AddOwned("a");
    // Records each popup request in order, so the test can see both the text and how many passes
    // asked for one.
    struct Popups : FakeGuiHost {
        void ShowPopupText(const std::string& popupName, const std::wstring& text) override {
            shown.push_back({popupName, text});
        }
        std::vector<std::pair<std::string, std::wstring>> shown;
    } popups;
    SetGuiHost(&popups);
    popups.mouseX = kPanelX + 20;
    popups.mouseY = kPanelY + 20;
    // The request comes from the drawing pass, without an Update, and is made once in each pass
    // while the pointer is over the item.
    GetGuiManager().Render();
    ASSERT_EQ(popups.shown.size(), 1u);
    EXPECT_EQ(popups.shown[0], (std::pair<std::string, std::wstring>{"inv_popup", L"A red apple"}));
    // The item's own text is a token too and goes through the string table. It wins over the
    // description's text, which is still set.
    FindItem(Items(), "a")->text = "named";
    GetGuiManager().Render();
    EXPECT_EQ(popups.shown.back().second, L"Granny's apple");
    // Outside the element area (the clip rectangle) nothing shows.
    popups.mouseY = kPanelY + 70;
    GetGuiManager().Render();
    // Two passes over the item made two requests; the third pass, outside the area, added none.
    EXPECT_EQ(popups.shown.size(), 2u);
    // The popup host is a local of this test, so the global pointer must return to the fixture's
    // host before it is destroyed.
    SetGuiHost(&host);
}

// The strip inside a toolbar that stands elsewhere on the screen: the layout's passes and the
// location's questions from outside them see the same slots.
TEST_F(InventoryTest, InAToolbarAwayFromTheCornerTheSlotsAreWhereTheyAreDrawn) {
    WriteLayout("screen.xml", Ctrl("toolbar_panel", "<id>9</id><pos x=\"40\" y=\"-500\"/><ext_path>toolbar.xml</ext_path>"));
    ASSERT_TRUE(Load(2, "screen.xml"));
    // The screen was loaded anew, so the pointers that SetUp stored are replaced before they are
    // used.
    inventory = dynamic_cast<CInventory*>(GetInventoryPanel());
    panel = inventory;
    ASSERT_NE(inventory, nullptr);
    AddOwned("a");
    AddOwned("b");
    // The toolbar's offset of 40 and -500 is added to the usual place, and "b" stands one segment
    // further right. The click, the hook's answer and the drawing are all measured against this
    // one corner.
    const engVector slotB{kPanelX + 40 + kSegment, kPanelY - 500};
    float x = 0, y = 0;
    ASSERT_TRUE(hud::InventoryItemPosition("b", &x, &y));
    const engVector centre = slotB + engVector{kSegment / 2, 25};
    EXPECT_EQ((engVector{x, y}), centre);
    // A click through the layout takes b.
    host.mouseX = slotB.x + 20;
    host.mouseY = slotB.y + 20;
    // The button's press and release each need an Update of their own, since the layout sees only
    // the state that holds when it is updated.
    host.held = true;
    GetGuiManager().Update(0.05f);
    host.held = false;
    GetGuiManager().Update(0.05f);
    EXPECT_EQ(hud::HeldInventoryItem(), "b");
    EXPECT_EQ(hud::InventoryElementUnderPointer(), "b") << "asked from outside the layout's pass";
    // Drawn there too.
    GetGuiManager().Render();
    EXPECT_EQ(inventory->GetElement(1)->m_vDrawnAt, slotB);
}

// ---- the rebuild from the item list ----

TEST_F(InventoryTest, AnItemInFlightShowsOnceItArrivesOrAtOnceByName) {
    MakeCurrentGame(0);
    // Only "a" names an object, the one the flight below starts from; "b" has none and so cannot
    // be held back.
    PushItem("a", 1, 0, -1, "a_object");
    PushItem("b", 1);
    auto flight = std::make_unique<CSpriteEffect>();
    flight->sourceName = "a_object";
    // The game owns the flight from here on; clearing its list later is what ends the flight.
    game.inventoryFlights.push_back(std::move(flight));
    inventory->RefreshState(nullptr);
    EXPECT_EQ(Shown(), std::vector<std::string>{"b"});
    const std::string name = "a";
    // Naming the item shows it although its flight is still listed, and it takes its place from
    // the item list, ahead of "b".
    inventory->RefreshState(&name);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"a", "b"}));
    game.inventoryFlights.clear();
    inventory->RefreshState(nullptr);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"a", "b"}));
    const std::vector<std::string> trace = {"CInventory::RefreshState start", "CInventory::RefreshState end"};
    // Three is exactly the number of refreshes written above, so a rebuild set off by anything
    // else in this test would fail here.
    EXPECT_EQ(std::count(profiles.traces.begin(), profiles.traces.end(), trace[0]), 3);
    EXPECT_EQ(profiles.traces.back(), trace[1]);
}

TEST_F(InventoryTest, TwoItemsOfOneNameShowAsOneElementWithOneIcon) {
    PushItem("a", 1);
    PushItem("b", 1);
    PushItem("a", 2);
    inventory->RefreshState(nullptr);
    // The later entry of "a" joins the element that the first one made, which keeps its place in
    // front of "b".
    EXPECT_EQ(Shown(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(inventory->GetElement(0)->m_vIcons.size(), 1u) << "the earlier icon leaves";
}

// The five items differ in kind and game number, so each of the three situations below can let
// exactly one of them through.
TEST_F(InventoryTest, ItemsOfTheOtherKindsShowOnlyInTheirGames) {
    PushItem("plain", 1);
    PushItem("board", 1, 1);
    PushItem("mine", 1, 2, 7);
    PushItem("other", 1, 2, 8);
    PushItem("unowned", 1, 2, -1);
    inventory->RefreshState(nullptr);
    EXPECT_EQ(Shown(), std::vector<std::string>{"plain"});
    // Kind 1 takes the place of the plain items here and does not join them: "plain" disappears in
    // the same rebuild.
    MakeCurrentGame(14);
    inventory->RefreshState(nullptr);
    EXPECT_EQ(Shown(), std::vector<std::string>{"board"});
    // The second argument is the number that "mine" carries. "other" with 8 and "unowned" with -1
    // do not match 7 and stay out.
    MakeCurrentGame(43, 7);
    inventory->RefreshState(nullptr);
    EXPECT_EQ(Shown(), std::vector<std::string>{"mine"}) << "only the revert game whose number it carries";
}

TEST_F(InventoryTest, TheScrollPositionSurvivesARebuildWhileItIsNeeded) {
    for (const char* name : {"a", "b", "c", "d", "e", "f"}) PushItem(name, 1);
    inventory->RefreshState(nullptr);
    // Six elements in four slots make 6 - 4 = 2 the furthest first element, so the scroll stands
    // at its limit when the list is rebuilt.
    inventory->Scroll(2);
    inventory->RefreshState(nullptr);
    EXPECT_EQ(inventory->GetFirstVisible(), 2);
    // Once everything fits, the strip's next frame starts it at its first element again.
    Items().resize(4);
    inventory->RefreshState(nullptr);
    Frame(false);
    EXPECT_EQ(inventory->GetFirstVisible(), 0);
}

TEST_F(InventoryTest, TheCarriedElementStaysCarriedThroughARebuildThatKeepsIt) {
    AddOwned("a");
    AddOwned("b");
    // The second item is taken on purpose: a hold that fell back to the first element after the
    // rebuild would answer "a".
    ClickSlot(1);
    ASSERT_EQ(hud::HeldInventoryItem(), "b");
    hud::RefreshTakenInventoryElement();
    EXPECT_EQ(Shown(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(hud::HeldInventoryItem(), "b");
}

// ---- the control centre's inventory messages ----

struct InventoryMessagesTest : InventoryTest {
    // The base setup comes first, so the forwarding host is the one in force when the test begins.
    void SetUp() override {
        InventoryTest::SetUp();
        SetPlayHost(&forwarding);
    }
    // The forwarding host is a member and dies with the fixture, so the global pointer goes back
    // to the base's host before that.
    void TearDown() override {
        SetPlayHost(&play);
        InventoryTest::TearDown();
    }
    // Adding and deleting read only the first string; the swap reads both, the old name first and
    // the new one second.
    static Msg Message(int code, const std::string& str1, const std::string& str2 = "") {
        Msg msg = Msg::InitWithCode(code);
        msg.str1 = str1;
        msg.str2 = str2;
        return msg;
    }
    PanelPlayHost forwarding;
    CGameControlCenter centre;
};

TEST_F(InventoryMessagesTest, AddDeleteAndReplaceReachTheRealPanel) {
    // Message 70 depends on this entry: "coin" is accepted, while "pebble", which has none, is
    // refused further down.
    registry.globalObjects.push_back({});
    registry.globalObjects.back().name = "coin";
    // The swap finds elements by their description key: here the items' own names.
    THidingObjectDesc& coin = Describe("coin");
    coin.inventory_add_cnt = 3;
    coin.name_desc = "coin";
    ASSERT_TRUE(centre.ProcessMessage(Message(70, "coin")));
    EXPECT_EQ(Shown(), std::vector<std::string>{"coin"});
    EXPECT_EQ(FindItem(Items(), "coin")->count, 3) << "the object's own units";
    EXPECT_FALSE(centre.ProcessMessage(Message(70, "pebble"))) << "no global object";

    // One message removes the item with all its three units, not a single unit.
    ASSERT_TRUE(centre.ProcessMessage(Message(69, "coin")));
    EXPECT_EQ(FindItem(Items(), "coin"), nullptr);
    EXPECT_TRUE(Shown().empty());
    EXPECT_FALSE(centre.ProcessMessage(Message(69, "coin"))) << "not shown";
    ASSERT_TRUE(centre.ProcessMessage(Message(70, "coin")));

    // The swap: the old element shrinks, the panel is rebuilt, the new element grows in.
    Describe("gold").name_desc = "gold";
    ASSERT_TRUE(centre.ProcessMessage(Message(68, "coin", "gold")));
    // The saved list changes at once, while the panel goes on showing the old element, so for a
    // while the two disagree.
    EXPECT_NE(FindItem(Items(), "gold"), nullptr);
    EXPECT_EQ(Shown(), std::vector<std::string>{"coin"}) << "shown until it has shrunk";
    // 250 ms of shrinking; a tween reports its end on the frame after.
    for (int frame = 0; frame < 5; ++frame) Frame(false, 0.05f);
    // Five frames of 50 ms are the whole 250 ms, yet the old element is still there; the sixth
    // frame brings the rebuild.
    EXPECT_EQ(Shown(), std::vector<std::string>{"coin"});
    Frame(false, 0.05f);
    ASSERT_EQ(Shown(), std::vector<std::string>{"gold"});
    TOleContainers* gold = inventory->GetElement(0);
    EXPECT_LT(gold->m_vScale.x, 1.0f);
    EXPECT_NE(gold->FindTween("swap_tween"), nullptr);
    // Set to false by hand, so that the true found after the growth can only have been written
    // when it ended.
    gold->m_bMorphCheck = false;
    // Eight frames of 50 ms give the growth 400 ms to finish and to report its end.
    for (int frame = 0; frame < 8; ++frame) Frame(false, 0.05f);
    EXPECT_FLOAT_EQ(gold->m_vScale.x, 1.0f);
    EXPECT_TRUE(gold->m_bMorphCheck) << "tested again once grown";

    // A replacement of an item whose element is not found by its key shows the list at once.
    Describe("silver");
    // No frame runs between the two messages or after them, so the final element can only come
    // from an immediate rebuild, not from the end of a tween.
    ASSERT_TRUE(centre.ProcessMessage(Message(68, "gold", "silver")));
    Describe("copper");
    ASSERT_TRUE(centre.ProcessMessage(Message(68, "silver", "copper")));
    EXPECT_EQ(Shown(), std::vector<std::string>{"copper"});
}

}  // namespace

namespace {

// The objects' list names the items they can take; an element is marked when its description key
// ("name_desc") is such a name, whatever its item is called.
TEST_F(InventoryTest, AnElementIsMarkedWhenItsDescriptionKeyIsANameTheObjectsCanTake) {
    // The pairs are an item's name and its description key. "coin" and "token" are crossed, so
    // marking by the item's name would give the opposite answer for both.
    const std::pair<const char*, const char*> keys[] = {{"key", "key"}, {"coin", "coin_desc"}, {"token", "coin"}};
    for (const auto& [name, key] : keys) {
        THidingObjectDesc& desc = Describe(name);
        // Given to all three items, so the movie cannot be what tells them apart.
        desc.inventory_obj_can_cast_movie = "glint";
        desc.name_desc = key;
        AddOwned(name);
    }
    MakeCurrentGame(0);
    FakeWorldObject till("till", "till", &game);
    // The state has to be added before the next line can index states[0].
    till.AddState().EnterState(0);
    till.desc.states[0].inventory_cast_obj = "coin:coin;1|key:key;1";
    world.objects[&game] = {&till};
    // Called directly, so the test does not have to wait for the panel's once-a-second turn.
    inventory->UpdateCanCastFlags();
    // Use it only with names the panel shows: FindElementIndex gives -1 for an absent one, which
    // must not be used as an index.
    auto marked = [&](const char* name) { return panel->m_vElements[panel->FindElementIndex(name)]->m_bCanCast; };
    EXPECT_TRUE(marked("key")) << "its key is its name";
    EXPECT_FALSE(marked("coin")) << "its key is \"coin_desc\"";
    EXPECT_TRUE(marked("token")) << "its key is \"coin\"";
    // The world's list holds a pointer to the local object, so it is emptied before that object
    // goes out of scope.
    world.objects.clear();
}

// Once a second the items that an object can take now are marked: the main game's objects count,
// and while a parallel game runs so do the objects of the main game's running sub-games and the
// saved scene of a mini-window sub-game that is not running (its scene file while nothing is saved).
TEST_F(InventoryTest, ItemsTheRunningSubGamesCanTakeAreMarkedWhileAParallelGameRuns) {
    // Each item has one taker in a different place: the key in the main game, the rope in a
    // running sub-game, the lamp only in a saved scene.
    for (const char* name : {"key", "rope", "lamp"}) {
        THidingObjectDesc& desc = Describe(name);
        desc.inventory_obj_can_cast_movie = "glint";
        desc.name_desc = name;  // the description key the panel marks by
    }
    AddOwned("key");
    AddOwned("rope");
    AddOwned("lamp");
    Describe("crate").states.resize(1);
    GetDescriptionByName("crate")->states[0].inventory_cast_obj = "lamp:lamp;1";
    THOScene cellar;
    THOObject crate;
    crate.name = "crate";
    cellar.fields.emplace_back().objects = {crate};
    // The scene goes through the same XML form that the game reads, with the crate named only;
    // what it takes comes from its description.
    Write("cellar_scene.xml", SaveObjectToXmlString(cellar, "Scene"));
    MakeCurrentGame(0);
    FakeWorldObject door("door", "door", &game);
    door.AddState().EnterState(0);
    door.desc.states[0].inventory_cast_obj = "key:key;1";
    world.objects[&game] = {&door};
    FakeGame shed;
    FakeWorldObject hook("hook", "hook", &shed);
    hook.AddState().EnterState(0);
    hook.desc.states[0].inventory_cast_obj = "rope:rope;1";
    world.objects[&shed] = {&hook};
    TLocation location;
    TSubLocation& sub = location.Location.emplace_back();
    // The number matches the current sub-location set below, which is how these games are found.
    sub.n = 0;
    TGame& shedDesc = sub.Games.emplace_back();
    shedDesc.n = 7;
    // The game pointer marks the shed as running. The cellar gets only a path, so its objects have
    // to come from the scene file.
    shedDesc.m_pGame = &shed;
    TGame& cellarDesc = sub.Games.emplace_back();
    cellarDesc.n = 8;
    cellarDesc.path = "cellar_scene.xml";
    g_pLoadedLocation = &location;
    m_nCurrentSubLocation = 0;
    TGame mainDesc, parallelDesc;
    // The main game lists its sub-games by number; 7 and 8 are the shed and the cellar entered
    // above.
    mainDesc.subgames.emplace_back().game = 7;
    TSubGameDesc& cellarEntry = mainDesc.subgames.emplace_back();
    cellarEntry.game = 8;
    cellarEntry.mini_window = true;
    g_pMainGameDesc = &mainDesc;
    auto marked = [&](const char* name) { return panel->m_vElements[panel->FindElementIndex(name)]->m_bCanCast; };

    inventory->UpdateCanCastFlags();
    EXPECT_TRUE(marked("key")) << "the main game's door takes the key";
    EXPECT_FALSE(marked("rope")) << "no parallel game: the sub-games are not asked";
    EXPECT_FALSE(marked("lamp"));

    FakeGame parallel(&parallelDesc);
    parallelDesc.m_pGame = &parallel;
    // This entry is the only difference between the two rounds of checks, so the newly marked rope
    // and lamp are due to the parallel game.
    mainDesc.m_AddlyGames = {&parallelDesc};
    inventory->UpdateCanCastFlags();
    EXPECT_TRUE(marked("key"));
    EXPECT_TRUE(marked("rope")) << "the running sub-game's hook takes the rope";
    EXPECT_TRUE(marked("lamp")) << "the saved scene's crate takes the lamp";
    // These globals point at locals of the test, so they are reset before the locals are
    // destroyed.
    g_pMainGameDesc = nullptr;
    g_pLoadedLocation = nullptr;
    m_nCurrentSubLocation = -1;
    world.objects.clear();
    ClearGameSceneFileCache();
}

TEST_F(InventoryTest, ACaseObjectLeavesTheSavedListAndThePanelOrUsesUpItsReservedUnit) {
    AddOwned("a");
    AddOwned("b");
    // The list keeps the order of adding, so index 1 is "b"; this holds only until "a" has been
    // taken out.
    Items()[1].reserved = 1;  // "b" holds a reserved unit
    Own("c");                 // held, but the panel has no container of it
    hud::TakeCaseObjectFromInventory("a");
    EXPECT_EQ(FindItem(Items(), "a"), nullptr) << "out of the saved list";
    EXPECT_EQ(panel->FindElementIndex("a"), -1) << "and out of the rebuilt panel";
    hud::TakeCaseObjectFromInventory("b");
    ASSERT_NE(FindItem(Items(), "b"), nullptr) << "the reserved unit goes instead";
    EXPECT_EQ(FindItem(Items(), "b")->reserved, 0);
    EXPECT_NE(panel->FindElementIndex("b"), -1);
    hud::TakeCaseObjectFromInventory("c");
    EXPECT_NE(FindItem(Items(), "c"), nullptr) << "without its container the list stays";
}

}  // namespace
