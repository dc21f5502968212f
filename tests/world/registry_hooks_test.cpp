// The registry seen from below: player data's counter trigger and the interface host's world-object
// hooks of the program's services.
#include <string>
#include <vector>

#include "app/GameServices.h"
#include "flow/FlowGlobals.h"
#include "gui/GuiMessages.h"
#include "player/PlayerHost.h"
#include "tests/world/registry_test_support.h"

namespace {

// Puts the player hooks and flow globals back before the registry is emptied. The base TearDown
// has to be called by hand because this override replaces it. Without that call the registry would
// keep the objects, and the fixture's count of living objects would fail.
struct RegistryHooksTest : RegistryFixture {
    void TearDown() override {
        ResetPlayerHost();
        ResetFlowGlobals();
        RegistryFixture::TearDown();
    }
};

TEST_F(RegistryHooksTest, CounterChangesReachTheResourceTrigger) {
    FakeWorldObject* chest = Make(Register(nullptr), "chest");
    // State 0 waits for the counter "gold" at 5, and the second state gives the object somewhere
    // to go. A count of 4 leaves it waiting, and 5 iterates it once.
    chest->AddState("RESOURCE_CHECK", "gold|5").AddState();
    chest->EnterState(0);
    GetPlayerHost().fireTriggerInt(TriggerResourceCheck, "gold", 5);
    EXPECT_TRUE(chest->iterations.empty()) << "the default hook reaches no registry";
    InstallRegistryPlayerHooks();
    GetPlayerHost().fireTriggerInt(TriggerResourceCheck, "gold", 4);
    EXPECT_TRUE(chest->iterations.empty());
    GetPlayerHost().fireTriggerInt(TriggerResourceCheck, "gold", 5);
    EXPECT_EQ(chest->iterations.size(), 1u);
}

TEST_F(RegistryHooksTest, InterfaceHostFindsFiresAndDescribesWorldObjects) {
    GameServices services;
    RegistryTestGame main;
    GameEntry* entry = Register(&main);
    FakeWorldObject* lamp = Make(entry, "lamp");
    lamp->AddState("CLICK_BUTTON", "switch|").AddState();
    lamp->desc.states[1].review_text = "lit";
    lamp->desc.states[1].mode = "Click";
    lamp->EnterState(0);
    // The same name in a second entry, one without a game, so the lookups below show which of them
    // stop at the first match and which gather both.
    FakeWorldObject* other = Make(Register(nullptr), "lamp");

    services.FireWorldTrigger(TriggerClickButton, "switch", "");
    EXPECT_EQ(lamp->GetStateIndex(), 1);
    // The lamp now stands in state 1, which was added without a trigger. The iteration count of 2
    // further down confirms that this call added none.
    services.FireObjectTrigger(TriggerClickButton, "switch", "");  // nothing waits any more

    EXPECT_EQ(services.FindObjectInAnyGame("lamp"), lamp);
    EXPECT_EQ(services.FindObjectInAnyGame("none"), nullptr);
    EXPECT_EQ(services.GameObjects(&main), std::vector<CWorldObject*>{lamp});
    EXPECT_TRUE(services.GameObjects(nullptr).size() == 1u);  // the entry without game
    std::vector<IGuiHost::ObjectState> named = services.WorldObjectStatesNamed("lamp");
    // Both lamps are listed, the first registered one first. The second has no states and still
    // gets its record.
    ASSERT_EQ(named.size(), 2u);
    EXPECT_EQ(named[0].reviewText, "lit");
    EXPECT_EQ(named[0].actionType, "Click");
    EXPECT_TRUE(services.GameObjectStates(false).empty()) << "no main game runs";
    // Once a main game is set its own objects are listed, which leaves out the second lamp.
    g_pMainGame = &main;
    EXPECT_EQ(services.GameObjectStates(false).size(), 1u);
    EXPECT_EQ(services.WorldObjectName(other), "lamp");
    EXPECT_EQ(services.WorldObjectStateIndex(lamp), 1);
    EXPECT_EQ(services.WorldObjectCurrentState(lamp), &lamp->desc.states[1]);
    EXPECT_EQ(services.WorldObjectStateIndex(nullptr), -1);
    services.IterateWorldObject(lamp, -1, false);
    // One iteration came from the trigger and one from the direct call above.
    EXPECT_EQ(lamp->iterations.size(), 2u);
    EXPECT_EQ(services.FindRegistrySprite("any"), nullptr);
}

TEST_F(RegistryHooksTest, NamedWorldObjectsReceiveMessagesWhileRegistered) {
    GameServices services;
    RegistryTestGame inactive;
    // With this flag false the game does not count as active, so its door answers false below
    // while the door without a game answers true.
    inactive.unusedFlag = false;
    GameEntry* entry = Register(nullptr);
    FakeWorldObject* door = Make(entry, "door");
    door->AddState();
    door->desc.states[0].messages.resize(2);
    FakeWorldObject* asleep = Make(entry, "door");
    // Make takes the owner from the entry, which has no game here, so the owner is set by hand.
    asleep->ownerGame = &inactive;

    std::vector<IGuiMessageWorldObject*> found = services.FindWorldObjectsByName("door");
    ASSERT_EQ(found.size(), 2u);
    // The receiver hands out the address of the state's own message list, not a copy.
    EXPECT_EQ(found[0]->CurrentStateMessages(), &door->desc.states[0].messages);
    EXPECT_EQ(found[1]->CurrentStateMessages(), nullptr);  // no states
    EXPECT_TRUE(found[0]->InActiveGameOrNone());
    EXPECT_FALSE(found[1]->InActiveGameOrNone());
    EXPECT_EQ(services.FindWorldObjectsByName("door")[0], found[0]) << "one receiver per object";
    EXPECT_TRUE(services.FindWorldObjectsByName("window").empty());

    // A receiver whose object was deleted meanwhile does nothing.
    CWorldObject* ref = door;
    // DeleteObject takes a reference to a CWorldObject pointer, which a FakeWorldObject pointer
    // cannot bind to, hence the extra variable. The door must not be used after this call, but its
    // receiver may still be asked.
    registry.DeleteObject(ref);
    EXPECT_EQ(found[0]->CurrentStateMessages(), nullptr);
    EXPECT_FALSE(found[0]->InActiveGameOrNone());
    EXPECT_FALSE(found[0]->OnMessage(Msg{}));
}

}  // namespace
