// The hand-off to the inventory: the credit, the flight's sprite and list, the arrival with its
// element index, an additional game's flights in the main game's list, and the pickup display.
#include "tests/game/ObjectActionsFixture.h"

#include "core/HandleRecords.h"
#include "flow/SceneScroll.h"
#include "game/PickupDisplay.h"
#include "gui/XDialog.h"
#include "player/ItemList.h"
#include "world/CurveFly.h"

namespace {

// The index passed to AddToInventory picks the state whose sprite flies. An index past the end is
// pulled back to the last state, and a description without states gives its own sprite.
TEST_F(ObjectActionsTest, FlightSpriteComesFromTheClampedStateOrTheDescription) {
    DeclareSprite("spt_first");
    DeclareSprite("spt_last", 30, 30);
    DeclareSprite("spt_desc", 40, 40);
    THidingObjectDesc& ring = Declare("ring", "ring", "spt_desc");
    // The widths tell the sprites apart. With two states, index 7 is clamped to 1, whose
    // "spt_last" is 30 wide; with no states there is nothing to clamp to, so the 40 wide
    // "spt_desc" flies.
    const struct {
        int states;
        int index;
        float expectedWidth;
    } cases[] = {{2, 7, 30}, {0, 0, 40}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.states);
        // One description serves both cases, so the states of the case before must go first, or
        // the case without states would still find two.
        ring.states.clear();
        for (int i = 0; i < c.states; ++i) {
            ring.states.emplace_back();
            ring.states.back().sprite = i == 0 ? "spt_first" : "spt_last";
        }
        // The list is emptied so that the size check below counts the flight of this case alone.
        game->inventoryFlights.clear();
        EXPECT_EQ(CBaseGame::AddToInventory("ring", game.get(), nullptr, c.index, true, nullptr, 0, false, true, 0), 1);
        ASSERT_EQ(game->inventoryFlights.size(), 1u);
        EXPECT_EQ(game->inventoryFlights[0]->sprite->width, c.expectedWidth);
    }
}

// The credit depends on neither the panel nor a sprite; those decide only whether something flies.
// The return value tells whether an item was credited.
TEST_F(ObjectActionsTest, AnItemWithoutPanelOrSpriteIsStillCreditedAndShown) {
    Declare("coin", "coin");  // no sprite at all
    play.panel = false;
    EXPECT_EQ(CBaseGame::AddToInventory("coin", game.get(), nullptr, 0, false, nullptr, 0, false, true, 0), 1);
    ASSERT_NE(FindItem(Items(), "coin"), nullptr);
    EXPECT_EQ(FindItem(Items(), "coin")->count, 1);
    // The count is read before the two refused calls below, so it covers the one successful
    // credit.
    EXPECT_EQ(play.refreshes, 1);
    EXPECT_TRUE(game->inventoryFlights.empty());
    // A name that was not declared and an empty name both answer 0, while the known item above
    // answered 1.
    EXPECT_EQ(CBaseGame::AddToInventory("nothing", game.get(), nullptr, 0, false, nullptr, 0, false, true, 0), 0);
    EXPECT_EQ(CBaseGame::AddToInventory("", game.get(), nullptr, 0, false, nullptr, 0, false, true, 0), 0);
}

// A new item takes the name the player gave its type, with a flight or without one.
TEST_F(ObjectActionsTest, ANewItemTakesItsSavedDisplayNameWithOrWithoutAFlight) {
    // The saved names are keyed by the item's type and must be in the profile before the item is
    // added, because a new item takes its name at the credit.
    profile.mainRecord.m_mapRenamedObjects["coin"] = "Lucky penny";
    profile.mainRecord.m_mapRenamedObjects["ring"] = "Grandmother's ring";
    Declare("coin", "coin");  // no sprite: no flight
    DeclareSprite("spt_ring");
    Declare("ring", "ring").sprite_icon = "spt_ring";
    play.panel = true;
    EXPECT_EQ(CBaseGame::AddToInventory("coin", game.get(), nullptr, 0, false, nullptr, 0, false, true, 0), 1);
    EXPECT_EQ(CBaseGame::AddToInventory("ring", game.get(), nullptr, 0, false, nullptr, 0, false, true, 0), 1);
    // The coin has no sprite, so the single flight must be the ring's. The size is tested first in
    // the same expression, which keeps the index from reading an empty list.
    EXPECT_TRUE(game->inventoryFlights.size() == 1u && game->inventoryFlights[0]->sourceType == "ring");
    ASSERT_NE(FindItem(Items(), "coin"), nullptr);
    ASSERT_NE(FindItem(Items(), "ring"), nullptr);
    EXPECT_EQ(FindItem(Items(), "coin")->text, "Lucky penny");
    EXPECT_EQ(FindItem(Items(), "ring")->text, "Grandmother's ring");
}

// Two flights of one item are landed in reverse order. Each arrival should report the place its
// flight had among the item's flights: the second gives index 1 while the first is still flying,
// then the first gives index 0.
TEST_F(ObjectActionsTest, ArrivalsOfOneItemGetTheirIndexAmongItsFlights) {
    DeclareSprite("spt_gem");
    Declare("gem", "gem").sprite_icon = "spt_gem";
    RecordingEvents events({4});
    CBaseGame::AddToInventory("gem", game.get(), nullptr, 0, false, nullptr, 0, false, true, 0);
    CBaseGame::AddToInventory("gem", game.get(), nullptr, 0, false, nullptr, 0, false, true, 0);
    ASSERT_EQ(game->inventoryFlights.size(), 2u);
    // The count is already 2 with both gems in the air, because the credit is made when the item
    // is sent and not when it arrives.
    EXPECT_EQ(FindItem(Items(), "gem")->count, 2);
    game->inventoryFlights[1]->secondFlag = true;  // both stand for a new element
    // The pointer is taken while both flights are listed, since finishing one removes its entry
    // from the list.
    CSpriteEffect* first = game->inventoryFlights[0].get();
    EXPECT_TRUE(game->FinishProcessToInventory(game->inventoryFlights[1].get()));
    EXPECT_TRUE(game->FinishProcessToInventory(first));
    // The flight landed last was the first one sent, so index 0 ends the log. The other line is
    // searched for, which leaves its exact place in the log open.
    EXPECT_EQ(play.log.back(), "element gem index 0 object gem");
    EXPECT_NE(std::find(play.log.begin(), play.log.end(), "element gem index 1 object gem"), play.log.end());
    EXPECT_TRUE(game->inventoryFlights.empty());
    EXPECT_EQ(events.Ids(), (std::vector<int>{4, 4}));
    EXPECT_TRUE(Traced("CBaseGame::FinishProcessToInventory obj_name:gem"));
}

// A world that also answers with an additional game; with the pointer left null it has none.
struct AdditionalWorld : LocationWorld {
    CBaseGame* AdditionalGame() override { return additional; }
    CBaseGame* additional = nullptr;
};

TEST_F(ObjectActionsTest, AnAdditionalGamesFlightsAreDrawnAndFinishedByTheMainGame) {
    DeclareSprite("spt_gem");
    Declare("gem", "gem").sprite_icon = "spt_gem";
    TGame miniDesc;  // outlives the game, whose destructor reads it
    CFindObject minigame;
    miniDesc.n = 5;
    minigame.SetDescription(&miniDesc);
    {
    // The inner block ends this world before the minigame it points to is destroyed.
    AdditionalWorld both;
    both.main = game.get();
    both.additional = &minigame;
    CBaseGame::AddToInventory("gem", &minigame, nullptr, 0, false, nullptr, 0, false, true, 0);
    // The minigame sent the item, yet its own list stays empty: the main game holds the flight,
    // and FlightGame still leads from the flight back to the sender.
    EXPECT_TRUE(minigame.inventoryFlights.empty());
    ASSERT_EQ(game->inventoryFlights.size(), 1u);
    EXPECT_EQ(game->FlightGame(game->inventoryFlights[0].get()), &minigame);
    // The minigame finishing it (as its own close does) takes it out of the list that holds it.
    EXPECT_TRUE(minigame.FinishProcessToInventory(game->inventoryFlights[0].get()));
    EXPECT_TRUE(game->inventoryFlights.empty());
    // The record of the sender must go together with the flight, or it would keep an entry for a
    // flight that no longer exists.
    EXPECT_TRUE(game->flightGames.empty());
    }
    // The fixture's world is put in place again, so later queries do not go to the one that ended
    // with the block.
    SetGameWorldQueries(&world);
}

TEST_F(ObjectActionsTest, FlightsWaitForThePanelAndArriveThroughTheFrame) {
    DeclareSprite("spt_gem");
    Declare("gem", "gem").sprite_icon = "spt_gem";
    CBaseGame::AddToInventory("gem", game.get(), nullptr, 0, false, nullptr, 0, false, true, 0);
    play.panel = false;
    // Ten seconds of frames pass without a panel and the flight must still be there, so waiting
    // has no time limit within that span.
    for (int i = 0; i < 100; ++i) game->UpdateInventoryFlights(0.1f);
    EXPECT_EQ(game->inventoryFlights.size(), 1u);
    play.panel = true;
    // The cap of 200 steps, twenty seconds of game time, makes a flight that never arrives fail
    // the test below instead of looping forever.
    for (int i = 0; i < 200 && !game->inventoryFlights.empty(); ++i) game->UpdateInventoryFlights(0.1f);
    EXPECT_TRUE(game->inventoryFlights.empty());
    EXPECT_EQ(play.elements, std::vector<std::string>{"gem"});
}

// Ending a game's flights lands its flying objects only: an item on its way into the inventory
// flies on until the inventory flights are ended too, as the release's settling does, or until the
// game itself ends.
TEST_F(ObjectActionsTest, EndingTheFlightsLeavesTheItemsOnTheirWayIntoTheInventory) {
    DeclareSprite("spt_gem");
    Declare("gem", "gem").sprite_icon = "spt_gem";
    CBaseGame::AddToInventory("gem", game.get(), nullptr, 0, false, nullptr, 0, false, true, 0);
    ASSERT_EQ(game->inventoryFlights.size(), 1u);
    game->FinishAllFlights();
    EXPECT_EQ(game->inventoryFlights.size(), 1u) << "still on its way";
    EXPECT_TRUE(play.elements.empty());
    game->FinishInventoryFlights();
    EXPECT_TRUE(game->inventoryFlights.empty());
    EXPECT_EQ(play.elements, std::vector<std::string>{"gem"});
    DeclareSprite("spt_pearl");
    Declare("pearl", "pearl").sprite_icon = "spt_pearl";
    CBaseGame::AddToInventory("pearl", game.get(), nullptr, 0, false, nullptr, 0, false, true, 0);
    ASSERT_EQ(game->inventoryFlights.size(), 1u);
    // Destroying the game lands the pearl, so the arrival is read from the play fake, which
    // outlives it.
    game.reset();
    EXPECT_EQ(play.elements, (std::vector<std::string>{"gem", "pearl"})) << "a game that ends lands what it sent";
}

// An arrival that sends another item on its way (as an arrival's trigger or event may): ending the
// flights lands that one too, whatever the list's length did meanwhile.
TEST_F(ObjectActionsTest, EndingTheFlightsLandsAnItemSentByAnArrival) {
    DeclareSprite("spt_gem");
    Declare("gem", "gem").sprite_icon = "spt_gem";
    DeclareSprite("spt_pearl");
    Declare("pearl", "pearl").sprite_icon = "spt_pearl";
    play.onElement = [this](const std::string& item) {
        // Only the gem sends another item. Without the test on the name the pearl's own arrival
        // would send a further pearl, and ending the flights would have no end.
        if (item == "gem") CBaseGame::AddToInventory("pearl", game.get(), nullptr, 0, false, nullptr, 0, false, true, 0);
    };
    CBaseGame::AddToInventory("gem", game.get(), nullptr, 0, false, nullptr, 0, false, true, 0);
    ASSERT_EQ(game->inventoryFlights.size(), 1u);
    game->FinishInventoryFlights();
    // The callback uses the test's game, so it is taken away before later arrivals could call it.
    play.onElement = nullptr;
    EXPECT_EQ(play.elements, (std::vector<std::string>{"gem", "pearl"}));
    EXPECT_TRUE(game->inventoryFlights.empty());
}

// ---- The pickup display ----

struct PickupTest : ObjectActionsTest {
    // Builds the whole chain of a pickup: a chest whose click state gives the amulet, the amulet's
    // description with its title and picture object, and the dialog that displays them. The dialog
    // starts hidden, so a visible one later proves that the pickup opened it.
    void SetUp() override {
        ObjectActionsTest::SetUp();
        GameParams().show_object_pickup_dialog = true;
        dialog.name = "Get_Object";
        for (auto* control : {&background, &image, &title, &text}) dialogChildren.iface.controls.push_back(control);
        background.name = "MainBackGround";
        image.name = "MainImage";
        title.name = "title_desc";
        text.name = "text_desc";
        gui.controls["Get_Object"] = &dialog;
        dialog.SetVisible(false);
        amulet = &Declare("amulet", "amulet");
        amulet->window_spt = "amulet_window";
        amulet->on_get_title = "the golden amulet";
        window = Place("amulet_window", 900, 900);
        giver = PlaceWithMode("chest", "Click");
        giver->desc.states[0].inventory_add_obj = "amulet";
        host.pointerX = 300;
        host.pointerY = 200;
        // The pending object is global and outlives a test, so it is cleared here as well as in
        // TearDown.
        PendingGlobalObject() = nullptr;
    }
    void TearDown() override {
        // Cleared before the base teardown, because it may still point to a description this
        // fixture declared.
        PendingGlobalObject() = nullptr;
        ObjectActionsTest::TearDown();
    }
    CXDialog dialog;
    CBaseGui background, image, title, text;
    // Declared after the dialog and the four controls on purpose: it takes the dialog when it is
    // built, and members are destroyed in reverse order, so it goes before the controls it points
    // to.
    ControlChildren dialogChildren{dialog, {}};
    THidingObjectDesc* amulet = nullptr;
    FakeWorldObject* window = nullptr;
    FakeWorldObject* giver = nullptr;
};

// While the dialog is open the item is only pending: the chest is already hidden, but the
// inventory gets the amulet when FinishPickupDisplay runs, which also clears the pending object.
TEST_F(PickupTest, TheDisplayTakesTheItemUntilItCloses) {
    game->ActionForObjects(giver);
    EXPECT_EQ(PendingGlobalObject(), amulet);
    EXPECT_TRUE(dialog.IsVisible());
    EXPECT_EQ(title.text, L"The Golden Amulet");
    EXPECT_EQ(FindItem(Items(), "amulet"), nullptr);
    EXPECT_FALSE(giver->IsVisible());
    game->FinishPickupDisplay();
    EXPECT_NE(FindItem(Items(), "amulet"), nullptr);
    EXPECT_EQ(PendingGlobalObject(), nullptr);
}

// The item later flies from the picture's centre taken into the scrolled scene.
TEST_F(PickupTest, TheDisplayPositionIsThePictureCentreInTheScrolledScene) {
    const engVector savedScroll = GetSceneScroll().offset;
    GetSceneScroll().offset = engVector{50, 0};
    image.position = engVector{400, 300};
    game->ActionForObjects(giver);
    // The picture has no size set, so its centre is its position, and the scroll offset is added:
    // 400 + 50 gives 450, and 300 + 0 stays 300.
    EXPECT_EQ(PickupDisplayPosition(), (engVector{450, 300}));
    // The scroll is global state. The check above does not stop the test when it fails, so this
    // line still restores it.
    GetSceneScroll().offset = savedScroll;
}

TEST_F(PickupTest, CamelCapsOffKeepsTheTitle) {
    GameParams().camel_caps = false;
    game->ActionForObjects(giver);
    EXPECT_EQ(title.text, L"the golden amulet");
}

TEST_F(PickupTest, WithTheDisplayOffTheItemGoesStraightToTheInventory) {
    GameParams().show_object_pickup_dialog = false;
    game->Update(0.0f);  // the frame reads the pointer
    game->ActionForObjects(giver);
    EXPECT_FALSE(dialog.IsVisible());
    EXPECT_NE(FindItem(Items(), "amulet"), nullptr);
}

// The name in window_spt must match an object placed in the scene. When it does not, the display
// is skipped and the item is credited at once, so it is not lost.
TEST_F(PickupTest, WithoutAPictureObjectNothingIsDisplayed) {
    amulet->window_spt = "missing";
    game->ActionForObjects(giver);
    EXPECT_FALSE(dialog.IsVisible());
    EXPECT_NE(FindItem(Items(), "amulet"), nullptr);
}

// There is room for one pending object. A second pickup first finishes the amulet, which reaches
// the inventory, and then the crown takes its place and waits.
TEST_F(PickupTest, ASecondPendingObjectFinishesTheFirst) {
    THidingObjectDesc& crown = Declare("crown", "crown");
    crown.window_spt = "amulet_window";
    FakeWorldObject* second = PlaceWithMode("box", "Click");
    second->desc.states[0].inventory_add_obj = "crown";
    game->ActionForObjects(giver);
    game->ActionForObjects(second);
    EXPECT_NE(FindItem(Items(), "amulet"), nullptr);
    EXPECT_EQ(FindItem(Items(), "crown"), nullptr);
    EXPECT_EQ(PendingGlobalObject(), &crown);
}

}  // namespace

namespace {

// Unlike the gem flights above, which wait for the inventory panel, a flight to a control lands
// with the panel off.
TEST_F(ObjectActionsTest, AFlightToAControlArrivesWithoutAnInventoryPanel) {
    DeclareSprite("spt_letter");
    CBaseGui button;
    button.name = "NotepadBtn";
    FakeWorldObject* letter = PlaceWithMode("letter", "AddToNotepad");
    letter->desc.sprite = "spt_letter";
    play.panel = false;
    RecordingEvents events({36});
    ASSERT_NE(CBaseGame::FlyToControl(&button, letter, game.get(), 0.0f, false), nullptr);
    // The event is already recorded here, before any frame has run, so it belongs to the launch
    // and not to the arrival.
    EXPECT_EQ(events.Ids(), std::vector<int>{36});
    ASSERT_EQ(game->inventoryFlights.size(), 1u);
    // The scale-fade flight moves while it is drawn, by the engine's frame time (none here): it
    // is put at its end, as the drawing would.
    auto* flight = dynamic_cast<CScaleFadeEffect*>(game->inventoryFlights[0].get());
    ASSERT_NE(flight, nullptr);
    game->UpdateInventoryFlights(1.0f / 60);
    EXPECT_EQ(game->inventoryFlights.size(), 1u);
    // Phase 9 counts as the finished state: the same update that left the flight in the list
    // before now lands it and removes it.
    flight->phase = 9;
    game->UpdateInventoryFlights(1.0f / 60);
    EXPECT_TRUE(game->inventoryFlights.empty());
    EXPECT_TRUE(Traced("CBaseGame::FinishProcessToInventory obj_name:letter"));
}

}  // namespace

namespace {

// A flight to a control: the offset object moves its target, "mode_param3" gives its emitter the
// sprite's picture, and the state's laid-out texts travel with it until it arrives.
TEST_F(ObjectActionsTest, AFlightToAControlTakesTheOffsetThePictureAndTheStateTexts) {
    DeclareSprite("spt_note", 20, 10);
    FakeParticles particles;
    particles.known.insert("get_note");
    THidingObjectDesc& note = Declare("note", "note", "spt_note");
    note.states.emplace_back();
    note.states[0].mode = "AddToNotepad";
    auto loaded = std::make_shared<TDescLoadedParts>();
    loaded->states.resize(1);
    auto text = std::make_shared<CTextBlock>();
    loaded->states[0].staticTexts.push_back(text);
    // The laid-out texts are attached to the registered description, which must exist by now; the
    // Declare call above guarantees that the lookup finds it.
    registry.descriptionsByName.find("note")->second->loaded = loaded;
    FakeWorldObject* object = Place("note_obj", 0, 0);
    object->SetDescription(&note);
    object->EnterState(0);
    CBaseGui button, offset;
    button.position = engVector{100, 50};
    offset.position = engVector{7, -3};
    // The offset's position is added to the button's: 100 + 7 gives 107, and 50 - 3 gives 47.
    // Without an offset the target is the button's own position.
    const struct {
        bool withOffset;
        const char* param3;
        engVector target;
        bool picture;
    } cases[] = {{false, "", {100, 50}, false}, {true, "1", {107, 47}, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.withOffset);
        g_pFlightTargetOffset = c.withOffset ? &offset : nullptr;
        note.states[0].mode_param3 = c.param3;
        auto* flight = dynamic_cast<CScaleFadeEffect*>(CBaseGame::FlyToControl(&button, object, game.get(), 0, false));
        ASSERT_NE(flight, nullptr);
        EXPECT_EQ(flight->target, c.target);
        ASSERT_NE(flight->emitter, -1);
        // Looked up with count, because indexing the map would insert an entry for an emitter that
        // has no picture.
        EXPECT_EQ(particles.imageOf.count(flight->emitter) != 0, c.picture);
        if (c.picture) {
            EXPECT_EQ(particles.imageOf[flight->emitter], flight->sprite);
        }
        EXPECT_EQ(flight->texts, std::vector<CTextBlock*>{text.get()});
        // The three owners are the local pointer, the loaded description and the game. The flight
        // lists only a raw pointer, which does not count, so the game's share is what keeps the
        // text alive for it; landing gives that share up and leaves two.
        EXPECT_EQ(text.use_count(), 3) << "kept by the game while the flight lives";
        flight->phase = 9;
        play.panel = true;
        game->UpdateInventoryFlights(0);
        EXPECT_TRUE(game->inventoryFlights.empty());
        EXPECT_EQ(text.use_count(), 2);
    }
    // The global points to a control local to this test, so it must be cleared before that control
    // is destroyed.
    g_pFlightTargetOffset = nullptr;
}

}  // namespace
