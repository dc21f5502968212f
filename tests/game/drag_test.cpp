// Dragging an object onto its target and using held inventory items: the target's states, where
// the dropped object stays, the glide back, the in-game menu dropping a held object, use counts,
// removal of items nothing needs, and the combination of two items.
#include "core/TutorialEvents.h"
#include "engine/gfx/Sprite.h"
#include "flow/GameScreenLookups.h"
#include "player/ItemList.h"
#include "tests/game/HintFixture.h"
#include "tests/support/FakeMedia.h"

namespace {

// The drop test over the targets' hit squares (the fixture's objects carry no textures).
struct DragLocation : CFindObject {
    bool DragPictureOverlaps(Sprite*, const engVector&, CWorldObject* target) override {
        return target->ContainsPoint(framePointerForTest);
    }
    engVector framePointerForTest;
};

struct DragTest : HintTest {
    void SetUp() override {
        HintTest::SetUp();
        auto location = std::make_unique<DragLocation>();
        drag = location.get();
        RemakeGame(std::move(location));
        game->SetParams({"wrong_object_use_sound:bad_use"});
        crank = Place("crank", 10, 10);
        SetMode(crank, 0, "ActiveDrag");
        crank->AddState();
        crank->desc.states[0].mode_param = "winch";
        crank->desc.states[0].mode_param2 = "1|2";
        crank->basePosition = {10, 10};
        winch = Place("winch", 500, 500);
        winch->AddState().AddState().AddState();
    }
    void TearDown() override {
        SetDraggedObject(nullptr);
        HintTest::TearDown();
    }
    void DropAt(float x, float y) {
        drag->framePointerForTest = {x, y};
        Frame(x, y, false);
        Frame(x, y, true);
    }
    DragLocation* drag = nullptr;
    FakeWorldObject* crank = nullptr;
    FakeWorldObject* winch = nullptr;
};

TEST_F(DragTest, DropOnTargetOutsideListedStatesFailsAndGlidesBack) {
    game->StartDrag(crank);
    EXPECT_EQ(GetDraggedObject(), crank);
    DropAt(505, 505);
    EXPECT_EQ(hintHost.sounds, (std::vector<std::string>{"bad_use"}));
    EXPECT_TRUE(winch->iterations.empty());
    EXPECT_TRUE(game->dragReturning);
    for (int i = 0; i < 600 && game->draggedObject; ++i) game->RenderAfterGui(0);
    EXPECT_EQ(game->draggedObject, nullptr);
    EXPECT_EQ(GetDraggedObject(), nullptr);
}

// A movie that hides the dragged object lets go of the drag at once: no glide back.
TEST_F(DragTest, ResettingTheDragPressLetsGoOfTheHeldObjectAtOnce) {
    game->StartDrag(crank);
    ILocationGame* location = game.get();
    location->ResetDragPress();
    EXPECT_EQ(game->draggedObject, nullptr);
    EXPECT_EQ(GetDraggedObject(), nullptr);
    EXPECT_FALSE(crank->beingDragged);
    EXPECT_FALSE(game->dragReturning);
}

TEST_F(DragTest, DropOnTargetInListedStateAdvancesBoth) {
    struct Case {
        std::string endRule;  // "mode_param4"
        engVector placed;
        bool returning;
    };
    const Case cases[] = {{"", {10, 10}, true}, {"1", {505, 505}, false}};
    for (const Case& c : cases) {
        crank->stateIndex = 0;
        crank->iterations.clear();
        crank->desc.states[0].mode_param4 = c.endRule;
        winch->stateIndex = 1;
        winch->iterations.clear();
        game->StartDrag(crank);
        DropAt(505, 505);
        EXPECT_EQ(winch->iterations, (std::vector<int>{-1})) << c.endRule;
        EXPECT_EQ(crank->iterations, (std::vector<int>{-1})) << c.endRule;
        EXPECT_EQ(crank->position.x, c.placed.x) << c.endRule;
        EXPECT_EQ(game->dragReturning, c.returning) << c.endRule;
        EXPECT_EQ(game->draggedObject != nullptr, c.returning) << c.endRule;
        game->StartDrag(nullptr);
        game->dragReturning = false;
    }
}

// The two debug particle switches together let a drop reach its target from anywhere.
TEST_F(DragTest, BothDebugParticleSwitchesSkipTheOverlapTest) {
    const struct {
        bool first, second, reached;
    } cases[] = {{true, false, false}, {false, true, false}, {true, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.first) + std::to_string(c.second));
        hintHost.switches.debugParticles = c.first;
        hintHost.switches.debugParticlesDrop = c.second;
        crank->stateIndex = 0;
        winch->stateIndex = 1;
        winch->iterations.clear();
        game->StartDrag(crank);
        DropAt(900, 20);  // far from the winch
        EXPECT_EQ(winch->iterations.size(), c.reached ? 1u : 0u);
        game->StartDrag(nullptr);
        game->dragReturning = false;
    }
}

TEST_F(DragTest, MenuOpenDropsTheHeldObject) {
    FakeParticles particles;
    particles.known = {"sparks"};
    crank->desc.particle_in_drag = "sparks";
    CBaseGui menu;
    gui.controls["menu_dialog"] = &menu;
    game->StartDrag(crank);
    const int sparks = game->dragEmitter;
    ASSERT_NE(sparks, -1);
    menu.SetVisible(false);
    game->UpdateEffects(0.1f);
    EXPECT_EQ(game->draggedObject, crank);
    menu.SetVisible(true);
    game->UpdateEffects(0.1f);
    EXPECT_EQ(game->draggedObject, nullptr);
    EXPECT_EQ(GetDraggedObject(), nullptr);
    EXPECT_EQ(particles.destroyed, std::vector<int>{sparks}) << "the drag's particle goes with it";
    EXPECT_EQ(game->dragEmitter, -1);
}

// An object entering an "ActiveDrag" state with "active_drag_auto_use" in the running location
// plays the press of a drag: its press sound, its drag particle and the tutorial's pressed-drag
// text; it is not taken into the hand.
TEST_F(DragTest, AnAutoUseDragStatePlaysThePressOfADrag) {
    FakeParticles particles;
    particles.known = {"sparks"};
    THidingObjectDesc lever;
    lever.name = "lever";
    lever.type = "lever";
    lever.particle_in_drag = "sparks";
    lever.states.resize(2);
    lever.states[0].mode = "Wait";
    lever.states[1].mode = "ActiveDrag";
    lever.states[1].active_drag_auto_use = true;
    lever.states[1].drag_obj_press_sound = "creak";
    auto* object = new CWorldObject(game.get());
    object->InitFromDescription(&lever);
    entry->objects.push_back(WorldObjectRef(object));
    g_pMainGame = game.get();
    GetTutorialEvents().pressedDragObject.clear();
    hintHost.sounds.clear();
    object->IterateState(-1, false);
    g_pMainGame = nullptr;
    EXPECT_EQ(object->GetStateIndex(), 1);
    EXPECT_EQ(hintHost.sounds, std::vector<std::string>{"creak"});
    EXPECT_NE(game->dragEmitter, -1);
    EXPECT_EQ(GetTutorialEvents().pressedDragObject, "lever");
    EXPECT_EQ(game->draggedObject, nullptr);
    GetTutorialEvents().pressedDragObject.clear();
}

struct InventoryUseTest : HintTest {
    void SetUp() override {
        HintTest::SetUp();
        play.panel = true;
        hinge = Place("hinge", 100, 100);
        hinge->SetPositionV({100, 100});
        for (int i = 0; i < 3; ++i) {
            hinge->AddState();
            hinge->desc.states[static_cast<size_t>(i)].inventory_cast_obj = "oil:door;1";
            hinge->desc.states[static_cast<size_t>(i)].iterate_obj = true;
        }
        for (auto& state : hinge->GetDescRuntime()->states) state.sprite = &picture;
        play.icon = {110, 110};
    }
    ItemList& Items() { return profile.mainRecord.GetLocationState(0).items; }
    Sprite picture{0, 0, 0, 50, 50};
    FakeWorldObject* hinge = nullptr;
};

TEST_F(InventoryUseTest, ItemWithTwoUsesLeavesAfterTheSecond) {
    GiveItem("oil");
    Known("oil", {}).inventory_use_cnt = 2;
    play.held = "oil";
    Click(110, 110);
    ASSERT_NE(FindItem(Items(), "oil"), nullptr);
    EXPECT_EQ(hinge->iterations.size(), 1u);
    Click(110, 110);
    EXPECT_EQ(FindItem(Items(), "oil"), nullptr);
    EXPECT_EQ(hinge->iterations.size(), 2u);
}

TEST_F(InventoryUseTest, ItemNoLaterStateNeedsIsMarkedForRemoval) {
    GiveItem("oil", 3);
    Known("oil", {});
    play.held = "oil";
    hinge->stateIndex = 1;
    Click(110, 110);
    EXPECT_EQ(std::count(play.log.begin(), play.log.end(), "remove oil"), 0);
    hinge->stateIndex = 2;  // the last state: nothing later needs oil
    play.log.clear();
    Click(110, 110);
    EXPECT_EQ(std::count(play.log.begin(), play.log.end(), "remove oil"), 1);
}

TEST_F(InventoryUseTest, ItemsThatDoNotCombinePlayTheClick) {
    GiveItem("rope");
    GiveItem("hook");
    play.held = "rope";
    play.under = "hook";
    THidingObjectDesc& rope = Known("rope", {});
    Known("hook", {});
    EXPECT_FALSE(game->TestInventoryCombination());
    EXPECT_EQ(hintHost.sounds, (std::vector<std::string>{"click_inv_obj"}));
    ASSERT_NE(FindItem(Items(), "rope"), nullptr);
    rope.inventory_combi = "hook";
    rope.combi_result = "grapple";
    EXPECT_TRUE(game->TestInventoryCombination());
    EXPECT_EQ(FindItem(Items(), "rope"), nullptr);
    EXPECT_EQ(FindItem(Items(), "hook"), nullptr);
    EXPECT_NE(FindItem(Items(), "grapple"), nullptr);
    EXPECT_EQ(play.log.front(), "combine rope+hook=grapple");
}

}  // namespace

namespace {

TEST_F(DragTest, PressOnTheDragObjectKeepsTheGrabOffset) {
    crank->SetPositionV({10, 10});
    Frame(14, 17, false);  // the pointer over the crank
    game->BeginDragOnPress(crank);
    EXPECT_EQ(game->grabOffsetX, 4.0f);
    EXPECT_EQ(game->grabOffsetY, 7.0f);
    game->RenderAfterGui(0);
    EXPECT_EQ(game->dragX, 10.0f);  // the picture starts where the object is
    Frame(54, 67, false);
    game->RenderAfterGui(0);
    EXPECT_EQ(game->dragX, 50.0f);
    EXPECT_EQ(game->dragY, 60.0f);
    game->StartDrag(nullptr);
    crank->desc.states[0].mode_param3 = "1";
    game->BeginDragOnPress(crank);
    EXPECT_EQ(game->grabOffsetX, 0.0f);
}

}  // namespace

namespace {

// A target that overlaps the drop and stands in a listed state still refuses the object while it is
// inactive or hidden: the wrong sound, the target keeps its state and the object glides back.
TEST_F(DragTest, InactiveOrHiddenTargetInAListedStateRefusesTheDrop) {
    const struct {
        const char* name;
        bool active, visible, taken;
    } cases[] = {{"active and shown", true, true, true}, {"inactive", false, true, false}, {"hidden", true, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        hintHost.sounds.clear();
        crank->stateIndex = 0;
        crank->iterations.clear();
        winch->stateIndex = 1;
        winch->iterations.clear();
        winch->active = c.active;
        winch->SetVisible(c.visible);
        game->StartDrag(crank);
        DropAt(505, 505);
        EXPECT_EQ(winch->iterations.size(), c.taken ? 1u : 0u);
        EXPECT_EQ(winch->stateIndex, c.taken ? 2 : 1);
        EXPECT_EQ(crank->iterations.size(), c.taken ? 1u : 0u);
        EXPECT_EQ(hintHost.sounds, c.taken ? std::vector<std::string>{} : std::vector<std::string>{"bad_use"});
        EXPECT_TRUE(game->dragReturning) << "back home either way, the refused one by the glide";
        game->StartDrag(nullptr);
        game->dragReturning = false;
    }
}

// The glide back covers a share of the rest of the way each frame: speed 4 per second of the
// frame's time, never less than a 60th of a second's share.
TEST_F(DragTest, TheGlideBackCoversFourTimesTheFramesTimeOfTheRestOfTheWay) {
    const struct {
        float dt, share;
    } cases[] = {{0.1f, 0.4f}, {0.05f, 0.2f}, {0.001f, 4.0f / 60.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dt);
        crank->stateIndex = 0;
        winch->stateIndex = 0;  // not listed: the drop is refused
        game->StartDrag(crank);
        drag->framePointerForTest = {505, 505};
        Frame(505, 505, false);
        game->RenderAfterGui(0);
        ASSERT_EQ(game->dragX, 505.0f);
        Frame(505, 505, true);
        ASSERT_TRUE(game->dragReturning);
        Frame(505, 505, false, c.dt);
        game->RenderAfterGui(0);
        const engVector home = *crank->GetPosition();
        EXPECT_NEAR(game->dragX, 505.0f + (home.x - 505.0f) * c.share, 0.01f);
        EXPECT_NEAR(game->dragY, 505.0f + (home.y - 505.0f) * c.share, 0.01f);
        game->StartDrag(nullptr);
        game->dragReturning = false;
    }
}

}  // namespace
