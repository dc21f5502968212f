// The game-screen items together on the layout of tests/fixtures/game_items, driven through the
// interface's passes over a fake world: the hint box opens for the lock that waits for its key,
// the key is carried to the lock and opens it, the box closes itself once nothing waits; the
// container sends its gem to the altar; the hidden turn button appears and turns the wheel.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "gui/Box.h"
#include "gui/ButtonFrameFlags.h"
#include "gui/ClickIterateGuiObject.h"
#include "gui/ImageBox.h"
#include "gui/Interface.h"
#include "gui/IterateGuiObjectContainer.h"
#include "tests/gui/GameItemsFixture.h"

namespace {

std::filesystem::path GameItemsFixtureDir() {
    const char* src = std::getenv("CORVANE_SOURCE_DIR");
    const std::filesystem::path root =
        src ? std::filesystem::path(src) : std::filesystem::path(__FILE__).parent_path().parent_path().parent_path();
    return root / "tests" / "fixtures" / "game_items";
}

struct GameItemsLayoutTest : GameItemsFixture {
    void SetUp() override {
        GameItemsFixture::SetUp();
        media.knownEmitters = {"fx_hint"};
        for (const char* file : {"screen.xml", "gems.xml", "gems_data.xml"})
            std::filesystem::copy_file(GameItemsFixtureDir() / file, root / file);
    }
    // One frame of the interface: input pass, update pass, drawing.
    void Frame(float x, float y, bool down = false, bool up = false) {
        ButtonPressTaken() = false;
        ButtonHovered() = false;
        Mouse(x, y, down, up);
        Layer(2)->UpdateInput(0.1f);
        Layer(2)->Update(0.1f);
        Layer(2)->Render();
    }
    template <class T>
    T* Get(const char* n) {
        auto* control = dynamic_cast<T*>(Control(n));
        EXPECT_NE(control, nullptr) << n;
        return control;
    }
};

TEST_F(GameItemsLayoutTest, TheItemsPlayTogetherOnTheGameScreen) {
    GuiFakeObject& lock = Target(world.mainGame, "lock", {100, 100});
    lock.desc.states[0].iterate_gui_item = "key";
    lock.desc.states[0].sprite_inventory = "spt_w40";
    lock.desc.states[1].sprite_inventory = "spt_w60";
    GuiFakeObject& altar = Target(world.mainGame, "altar", {700, 100});
    altar.desc.states[0].iterate_gui_item = "u_gem_a";
    GuiFakeObject& wheel = world.AddObject(world.mainGame, "wheel", 2);
    world.counters = {{"gem_a", 0}, {"turn_counter", 0}};
    ASSERT_TRUE(Load(2, "screen.xml"));

    auto* row = Get<CImageBox>("find_row");
    auto* drawer = Get<CHintBox>("drawer");
    auto* key = Get<CIterateGuiObject>("key");
    auto* gems = Get<IterateGuiObjectContainerCtr>("gems");
    auto* turn = Get<CClickIterateGuiObject>("turn");
    ASSERT_TRUE(row && drawer && key && gems && turn);

    // The find row shows the first two objects still to find.
    for (GuiFakeObject* o : {&lock, &altar, &wheel}) row->AddObject(FakeGuiWorldHost::Handle(o));
    row->ArrangeItems();
    EXPECT_FALSE(row->IsObjectShown("wheel"));

    // The drawer holds the key out of the passes until the lock is seen waiting for it.
    EXPECT_TRUE(key->hiddenByBox);
    for (int i = 0; i < 6; ++i) Frame(0, 0);
    ASSERT_EQ(drawer->boxState, CBox::Open);
    EXPECT_FALSE(key->hiddenByBox);
    EXPECT_EQ(media.emitters.size(), 1u);  // the hint particle over the key

    // The key is carried to the lock and opens it.
    Frame(305, 305, true);
    ASSERT_EQ(key->dragState, CIterateGuiObject::Carried);
    EXPECT_EQ(DraggedIterateItem(), key);
    Frame(200, 200);
    Frame(115, 115, true);
    EXPECT_EQ(lock.state, 1);
    EXPECT_EQ(DraggedIterateItem(), nullptr);
    GetEventManager().PushMessageParam("lock");
    GetEventManager().SendMessage(1, 34, 0);  // the lock announces its new state
    EXPECT_EQ(row->FindItem("lock")->sprite, SpriteNamed("spt_w60"));
    row->RemoveObject("lock", false);

    // The drawer waits for the key to come home, then closes itself.
    for (int i = 0; i < 20 && key->dragState != CIterateGuiObject::Idle; ++i) {
        Frame(0, 0);
        EXPECT_EQ(drawer->boxState, CBox::Open);
    }
    for (int i = 0; i < 6; ++i) Frame(0, 0);
    EXPECT_EQ(drawer->boxState, CBox::Closed);
    EXPECT_TRUE(key->hiddenByBox);
    EXPECT_EQ(row->FindItem("lock"), nullptr);
    row->ArrangeItems();
    EXPECT_TRUE(row->IsObjectShown("wheel"));

    // The gem shows once its counter moves on, and flies to the altar that waits for it.
    CBaseGui* gem = gems->GetControl("gem_a");
    ASSERT_NE(gem, nullptr);
    EXPECT_FALSE(gem->IsVisible());
    for (int i = 0; i < 6; ++i) Frame(0, 0);
    EXPECT_EQ(altar.state, 0);
    world.AddSavedCounter("gem_a");
    EXPECT_TRUE(gem->IsVisible());
    for (int i = 0; i < 30 && altar.state == 0; ++i) Frame(0, 0);
    EXPECT_EQ(altar.state, 1);
    EXPECT_TRUE(gem->IsVisible());

    // The turn button appears on its counter and turns the wheel.
    Frame(0, 0);
    EXPECT_FALSE(turn->IsVisible());
    world.AddSavedCounter("turn_counter");
    Frame(0, 0);
    Frame(0, 0);
    ASSERT_TRUE(turn->IsVisible());
    EXPECT_TRUE(turn->IsEnabled());
    Frame(810, 610, true);
    Frame(810, 610, false, true);
    EXPECT_EQ(wheel.state, 1);
    EXPECT_EQ(world.iterated, (std::vector<std::string>{"lock", "altar", "wheel"}));
}

}  // namespace
