// What the program's hooks ask of the inventory panel, answered from a real panel: "none" answers
// without a panel, and with one the take block, the visible range and scroll, the flight's target
// slot, the pending flag, the flight home cut short, the put back for an additional game, the held
// element, and the marked object's emitter. And which elements the tutorial's step lets through.
#include <gtest/gtest.h>

#include "game/TutorialManager.h"
#include "engine/gfx/Sprite.h"
#include "hud/inventory/InventoryHooks.h"
#include "tests/hud/HudFixture.h"
#include "tests/support/FakeWorldObject.h"

namespace {

using InventoryHooksTest = HudFixture;

TEST_F(InventoryHooksTest, WithoutAPanelEveryHookAnswersNone) {
    float x = 7, y = 7, w = 7, h = 7;
    int first = 7, visible = 7;
    EXPECT_FALSE(hud::InventoryPanelExists());
    EXPECT_EQ(hud::InventoryElementIndex("key"), -1);
    EXPECT_EQ(hud::InventoryElementCount(), 0);
    EXPECT_EQ(hud::InventoryPanelMode(), 0);
    EXPECT_FALSE(hud::InventoryPanelOffset(&x, &y));
    EXPECT_FALSE(hud::InventorySlotTarget(0, "key", &x, &y));
    EXPECT_FALSE(hud::InventoryDraggedIcon(&x, &y, &w, &h));
    EXPECT_FALSE(hud::InventoryPanelHolds("key"));
    EXPECT_FALSE(hud::InventoryHasActiveElement());
    EXPECT_FALSE(hud::InventoryHasContainer("key"));
    EXPECT_FALSE(hud::MarkInventoryObject("key", 3));
    hud::InventoryVisibleRange(&first, &visible);
    EXPECT_EQ(first, 7);
    EXPECT_EQ(hud::InventoryElementIcon("key"), nullptr);
    // The rest do nothing.
    hud::SetInventoryDragBlocked(true);
    hud::ScrollInventory(1);
    hud::AddInventoryElement("key", 0, -1, 0, "key");
    hud::ClearInventoryPending();
    hud::CloseInventoryPanel();
    hud::CloseInventoryPanelInMode(4);
    hud::CloseInventoryForAddlyGame();
    hud::CloseTakenInventoryElement();
    hud::MarkInventoryElementUsed("key", "door");
    hud::MarkInventoryElementForRemoval("key");
    hud::ReturnTakenInventoryItem();
    hud::SetInventoryAutoCenter(true);
    hud::ClearInventoryElements();
    hud::SetInventoryElementIcon("key", nullptr);
    hud::RemoveInventoryElement("key");
    hud::SetInventoryApplyWait(2);
    EXPECT_EQ(x, 7);
}

TEST_F(InventoryHooksTest, TheHooksReachTheToolbarsPanel) {
    ASSERT_NE(LoadPanel(), nullptr);
    EXPECT_TRUE(hud::InventoryPanelExists());
    Describe("key");
    Own("key");
    hud::AddInventoryElement("key", -1, -1, 0, "key");
    for (const char* item : {"a", "b", "c", "d", "e"}) AddOwned(item);
    EXPECT_EQ(hud::InventoryElementIndex("key"), 0);
    EXPECT_TRUE(hud::InventoryPanelHolds("e"));
    EXPECT_EQ(hud::InventoryElementCount(), 6);
    EXPECT_TRUE(hud::InventoryHasContainer("key"));

    hud::SetInventoryDragBlocked(true);
    EXPECT_TRUE(panel->m_bTakeBlocked);
    hud::SetInventoryDragBlocked(false);

    // A flight to slot 3 while the row slides by two: it aims where the slot comes to rest.
    hud::ScrollInventory(2);
    int first = 0, visible = 0;
    hud::InventoryVisibleRange(&first, &visible);
    EXPECT_EQ(first, 2);
    EXPECT_EQ(visible, 4);
    float x = 0, y = 0;
    ASSERT_TRUE(hud::InventorySlotTarget(3, "c", &x, &y));
    EXPECT_EQ(x, kPanelX + kSegment + kSegment / 2);
    EXPECT_EQ(y, kPanelY + 25);
    EXPECT_NE(panel->GetSlotPosition(3, true).x, kPanelX + kSegment) << "still sliding";

    float offsetX = 1, offsetY = 1;
    ASSERT_TRUE(hud::InventoryPanelOffset(&offsetX, &offsetY));
    EXPECT_EQ((engVector{offsetX, offsetY}), panel->GetSecondPositionOffset());

    panel->m_bApplyPending = true;
    hud::ClearInventoryPending();
    EXPECT_FALSE(panel->m_bApplyPending);
    hud::SetInventoryApplyWait(2.5f);
    EXPECT_EQ(panel->m_fApplyWait, 2.5f) << "the panel waits that long before it judges the element";
}

TEST_F(InventoryHooksTest, TakenElementsAreCarriedCutShortAndPutBack) {
    ASSERT_NE(LoadPanel(), nullptr);
    AddOwned("key");
    for (int i = 0; i < 40; ++i) Frame(false, 0.02f);
    ClickSlot(0);
    ASSERT_EQ(hud::InventoryPanelMode(), CMultiElement::Taken);
    EXPECT_FALSE(hud::InventoryHasActiveElement()) << "carried: the scene's presses use it";

    float x = 0, y = 0, w = 0, h = 0;
    host.mouseX = 500, host.mouseY = 300;
    ASSERT_TRUE(hud::InventoryDraggedIcon(&x, &y, &w, &h));
    EXPECT_EQ((engVector{x, y}), (engVector{500 - kIcon / 2, 300 - kIcon / 2}));
    EXPECT_EQ((engVector{w, h}), (engVector{kIcon, kIcon}));

    // An additional game starts: the element is put back and the panel idles at once.
    hud::CloseInventoryForAddlyGame();
    EXPECT_EQ(hud::InventoryPanelMode(), CMultiElement::Idle);
    EXPECT_FALSE(hud::InventoryHasActiveElement());

    // A flight home is cut short only in the mode asked for.
    // (A field mini-game's frame asks the flight home; with nothing taken it asks nothing.)
    hud::ReturnTakenInventoryItem();
    EXPECT_EQ(hud::InventoryPanelMode(), CMultiElement::Idle);
    PointAtSlot(0);
    ClickSlot(0);
    ASSERT_EQ(hud::InventoryPanelMode(), CMultiElement::Taken);
    hud::ReturnTakenInventoryItem();
    EXPECT_EQ(hud::InventoryPanelMode(), CMultiElement::PutBack);
    EXPECT_TRUE(panel->m_bReturnWanted);
    panel->m_vReturnPos = {700, 300};
    Frame(false);
    ASSERT_EQ(hud::InventoryPanelMode(), CMultiElement::Returning);
    hud::CloseInventoryPanelInMode(2);
    EXPECT_FALSE(panel->m_bReturnAtOnce);
    hud::CloseInventoryPanelInMode(4);
    EXPECT_TRUE(panel->m_bReturnAtOnce);
    Frame(false);
    EXPECT_EQ(hud::InventoryPanelMode(), CMultiElement::Idle);
}

TEST_F(InventoryHooksTest, AMarkedObjectsElementTakesTheEmitter) {
    particles.known = {"glow", "marker"};
    ASSERT_NE(LoadPanel(), nullptr);
    Describe("key").particle_to_inventory = "glow";
    Own("key");
    panel->AddInventoryObject("key", 0, -1, 0, true, -1, "key");
    InventoryIcon& icon = panel->GetElement(0)->m_vIcons.front();
    const int own = icon.idleParticle;
    ASSERT_NE(own, -1);
    icon.particleAlpha = 40;
    const int marker = particles.CreateEmitter("marker");
    EXPECT_TRUE(hud::MarkInventoryObject("key", marker));
    EXPECT_EQ(icon.idleParticle, marker);
    EXPECT_EQ(icon.particleAlpha, 255);
    EXPECT_EQ(particles.working.count(own), 0u) << "the icon's own emitter was given back";
    EXPECT_FALSE(hud::MarkInventoryObject("lamp", marker));
}

// The staged search's questions: an element's first icon set and read, one element taken out, the
// whole row emptied; a name the panel does not hold answers none.
TEST_F(InventoryHooksTest, TheSearchSetsAndReadsAnIconAndEmptiesTheRow) {
    ASSERT_NE(LoadPanel(), nullptr);
    for (const char* item : {"coin", "lamp", "key"}) AddOwned(item);
    Sprite other(0, 0, 0, 8, 8);
    Sprite* own = hud::InventoryElementIcon("lamp");
    ASSERT_NE(own, nullptr);
    hud::SetInventoryElementIcon("lamp", &other);
    EXPECT_EQ(hud::InventoryElementIcon("lamp"), &other);
    EXPECT_NE(hud::InventoryElementIcon("coin"), &other);
    hud::SetInventoryElementIcon("bell", &other);
    EXPECT_EQ(hud::InventoryElementIcon("bell"), nullptr);
    hud::SetInventoryElementIcon("lamp", own);
    hud::RemoveInventoryElement("coin");
    EXPECT_EQ(hud::InventoryElementCount(), 2);
    EXPECT_EQ(hud::InventoryElementIndex("coin"), -1);
    hud::ClearInventoryElements();
    EXPECT_EQ(hud::InventoryElementCount(), 0);
}

// Which element the tutorial's current step lets the player use.
TEST_F(InventoryHooksTest, TheTutorialsStepNamesTheElementsItAllows) {
    ASSERT_NE(LoadPanel(), nullptr);
    for (const char* item : {"coin", "lamp", "key"}) AddOwned(item);
    THintBehavior& behaviour = GetTutorialManager().Behaviour(false);
    behaviour.Blocks.emplace_back();
    behaviour.Blocks.back().steps.emplace_back();
    TStepHint& step = behaviour.Blocks.back().steps.back();
    step.active = true;
    step.param2 = "coin";
    step.param13 = "lamp";
    struct Case {
        int kind;
        bool done, noBlock;
        bool coin, lamp, key;
    };
    const Case cases[] = {
        {23, false, false, true, true, false},
        {19, false, false, true, false, false},
        {5, false, false, false, false, false},
        {5, true, false, true, true, true},   // a step that is done blocks nothing
        {5, false, true, true, true, true},   // nor one that does not restrict the inventory
    };
    for (const Case& c : cases) {
        step.closeKind = c.kind;
        step.done = c.done;
        step.no_block = c.noBlock;
        EXPECT_EQ(panel->IsElementAllowed(0), c.coin) << c.kind;
        EXPECT_EQ(panel->IsElementAllowed(1), c.lamp) << c.kind;
        EXPECT_EQ(panel->IsElementAllowed(2), c.key) << c.kind;
    }
    // A step that refuses the element: it is not taken.
    step.closeKind = 19;
    step.done = step.no_block = false;
    ClickSlot(2);
    EXPECT_EQ(panel->GetTakeState(), CMultiElement::Idle);
    ClickSlot(0);
    EXPECT_EQ(panel->GetTakeState(), CMultiElement::Taken);
    behaviour.Blocks.clear();
    EXPECT_TRUE(panel->IsElementAllowed(2)) << "no step, no restriction";
}

}  // namespace

namespace {

// With the fixed inventory the panel is the game screen's own "inventory": a flight aims at the
// item's element position, and an element is taken wherever the panel clips.
TEST_F(InventoryHooksTest, TheFixedInventoryAimsAtTheElementAndTakesWithoutAClip) {
    SetInventoryDialogMode(true);
    WriteLayout("panel_items.xml", Ctrl("left", "<id>1</id>") + Ctrl("right", "<id>2</id>"));
    const std::string params = PanelParams();
    const std::string unclipped = params.substr(0, params.find("<render_target>"));
    WriteLayout("screen.xml", Ctrl("inventory", "<ext_path>panel_items.xml</ext_path>" + unclipped, "CMultiElement"));
    ASSERT_TRUE(Load(2, "screen.xml"));
    panel = hud::InventoryPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->m_vClipSize, engVector{});
    for (const char* item : {"a", "b"}) AddOwned(item);
    float x = 0, y = 0;
    ASSERT_TRUE(hud::InventorySlotTarget(7, "b", &x, &y));
    EXPECT_EQ((engVector{x, y}), panel->GetElementPosition("b", false)) << "the index plays no part";
    ClickSlot(1);
    EXPECT_EQ(panel->GetTakeState(), CMultiElement::Taken);
    SetInventoryDialogMode(false);
}

}  // namespace

namespace {

// A tutorial step of kind 12 names an object: the element is allowed when that object's current
// state takes an item ("inventory_cast_obj") and lists the element among its events.
TEST_F(InventoryHooksTest, ATutorialStepOnAnObjectAllowsWhatItsStateTakes) {
    ASSERT_NE(LoadPanel(), nullptr);
    for (const char* item : {"coin", "lamp", "key"}) AddOwned(item);
    MakeCurrentGame(0);
    GameEntry* entry = registry.RegisterGame(0, 0, 1024, 768, &game);
    auto* door = new FakeWorldObject("door", "door", &game);
    door->AddState("coin|lamp");
    door->AddState("coin");
    door->desc.states[0].inventory_cast_obj = "coin:door;1";
    door->EnterState(0);
    entry->objects.push_back(WorldObjectRef(door));
    THintBehavior& behaviour = GetTutorialManager().Behaviour(false);
    behaviour.Blocks.emplace_back();
    behaviour.Blocks.back().steps.emplace_back();
    TStepHint& step = behaviour.Blocks.back().steps.back();
    step.active = true;
    step.closeKind = 12;
    step.param2 = "door";
    EXPECT_TRUE(panel->IsElementAllowed(0));
    EXPECT_TRUE(panel->IsElementAllowed(1));
    EXPECT_FALSE(panel->IsElementAllowed(2)) << "not among the state's events";
    door->EnterState(1);
    EXPECT_FALSE(panel->IsElementAllowed(0)) << "a state that takes no item";
    step.param2 = "gate";
    EXPECT_FALSE(panel->IsElementAllowed(0)) << "no such object";
    behaviour.Blocks.clear();
}

}  // namespace

namespace {

// An element counts as held only for a taken index that names an element: not -1, not one past
// the last (an index the removal of its element left behind).
TEST_F(InventoryHooksTest, OnlyATakenIndexThatNamesAnElementIsHeld) {
    ASSERT_NE(LoadPanel(), nullptr);
    for (const char* item : {"a", "b", "c"}) AddOwned(item);
    struct Case {
        int taken;
        bool held;
    };
    const Case cases[] = {{-1, false}, {0, true}, {2, true}, {3, false}};
    for (const Case& c : cases) {
        panel->SetTakenIndex(c.taken);
        EXPECT_EQ(hud::InventoryHasActiveElement(), c.held) << c.taken;
    }
    // While it is carried the scene's presses are what use it; once applied they wait.
    panel->SetTakenIndex(1);
    panel->m_nTakeState = CMultiElement::Taken;
    EXPECT_FALSE(hud::InventoryHasActiveElement());
    panel->m_nTakeState = CMultiElement::Applied;
    EXPECT_TRUE(hud::InventoryHasActiveElement());
}

// Marking an element with the emitter it already has keeps that emitter alive.
TEST_F(InventoryHooksTest, MarkingWithTheIconsOwnEmitterKeepsIt) {
    particles.known = {"glow"};
    ASSERT_NE(LoadPanel(), nullptr);
    Describe("key").particle_to_inventory = "glow";
    Own("key");
    panel->AddInventoryObject("key", 0, -1, 0, true, -1, "key");
    const int own = panel->GetElement(0)->m_vIcons.front().idleParticle;
    ASSERT_NE(own, -1);
    EXPECT_TRUE(hud::MarkInventoryObject("key", own));
    EXPECT_EQ(panel->GetElement(0)->m_vIcons.front().idleParticle, own);
    EXPECT_EQ(particles.working.count(own), 1u) << "not destroyed";
}

}  // namespace
