// The fixed inventory: reserved slots with their backgrounds, parts assembled into the complete
// object (and never with no part count), fill levels, and a refresh that keeps the slots.
#include <gtest/gtest.h>

#include "hud/inventory/OleContainers.h"
#include "hud/inventory/StaticInventory.h"
#include "hud/toolbar/ToolbarHooks.h"
#include "tests/hud/HudFixture.h"
#include "tests/support/FakeWorldObject.h"

namespace {

struct StaticInventoryTest : HudFixture {
    void SetUp() override {
        HudFixture::SetUp();
        SetInventoryDialogMode(true);
        MakeCurrentGame(0);
        g_pMainGame = &game;
        // Six slots, each with the background of its part object, which stands in a game that is
        // not running.
        for (int slot = 0; slot < 6; ++slot) {
            const std::string name = "part" + std::to_string(slot);
            THidingObjectDesc& desc = Describe(name);
            desc.inventory_slot = slot;
            desc.sprite_icon_back = "back" + std::to_string(slot);
            DeclareSprite(desc.sprite_icon_back);
            Place(&otherGame, name, slot, desc.sprite_icon_back);
        }
        WriteLayout("screen.xml", Ctrl("inventory",
                                       "<id>5</id>" + PanelParams() + "<reserve_elements>6</reserve_elements>",
                                       "CStaticInventory"));
        ASSERT_TRUE(Load(2, "screen.xml"));
        fixed = dynamic_cast<CStaticInventory*>(GetInventoryPanel());
        ASSERT_NE(fixed, nullptr);
        panel = fixed;
    }
    void TearDown() override {
        g_pMainGame = nullptr;
        SetInventoryDialogMode(false);
        HudFixture::TearDown();
    }
    // Three items that share slot 1, whose object becomes "whole" from `maxParts` parts.
    void ThreePartsOfSlotOne(int maxParts, const std::string& complete = "whole") {
        for (const char* name : {"shard_a", "shard_b", "shard_c"}) {
            THidingObjectDesc* found = GetDescriptionByName(name);
            THidingObjectDesc& desc = found ? *found : Describe(name);
            desc.inventory_slot = 1;
            desc.inventory_max_parts = maxParts;
            desc.complete_inv_obj = complete;
            Own(name);
        }
        if (!GetDescriptionByName("whole")) Describe("whole").inventory_slot = 1;
    }
    int CountOf(const std::string& name) {
        const Item* item = FindItem(Items(), name);
        return item ? item->count : 0;
    }

    // A world object of the game's registry entry whose description gives a slot and its background.
    FakeWorldObject& Place(CBaseGame* owner, const std::string& name, int slot, const std::string& back) {
        GameEntry* entry = registry.GetGameEntry(owner);
        if (!entry) entry = registry.RegisterGame(0, 0, 1024, 768, owner);
        auto* object = new FakeWorldObject(name, name, owner);
        object->desc.inventory_slot = slot;
        object->desc.sprite_icon_back = back;
        DeclareSprite(back);
        entry->objects.push_back(WorldObjectRef(object));
        return *object;
    }

    CStaticInventory* fixed = nullptr;
    FakeGame otherGame;
};

TEST_F(StaticInventoryTest, ReservedSlotsShowTheirBackgroundsAndSurviveARefresh) {
    ASSERT_EQ(fixed->GetElementCount(), 6);
    for (int slot = 0; slot < 6; ++slot) EXPECT_NE(fixed->m_vElements[slot]->m_pBackSprite, nullptr) << slot;

    Own("part2", 2);
    fixed->RefreshState(nullptr);
    ASSERT_EQ(fixed->GetElementCount(), 6) << "the refresh keeps the reserved slots";
    EXPECT_EQ(fixed->m_vElements[2]->m_strName, "part2") << "the item in its own slot";
    EXPECT_NE(fixed->m_vElements[5]->m_pBackSprite, nullptr);
}

// A slot's background comes from the objects of the games that are not running, in the registry's
// order: a running game's object and a description that no object shows are passed over.
TEST_F(StaticInventoryTest, ASlotsBackgroundComesFromTheFirstObjectOfAGameThatIsNotRunning) {
    registry.RemoveGame(&otherGame);
    FakeGame third;
    THidingObjectDesc& unplaced = Describe("aa_unplaced");  // first by name, but no object shows it
    unplaced.inventory_slot = 0;
    unplaced.sprite_icon_back = "back_unplaced";
    DeclareSprite(unplaced.sprite_icon_back);
    Place(&game, "in_play", 0, "back_running");  // the main game runs
    Place(&otherGame, "zz_first", 0, "back_first");
    Place(&third, "b_second", 0, "back_second");
    Sprite* first = registry.GetLocationSprite("back_first");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(fixed->SlotBackground(0), first);
    EXPECT_EQ(fixed->SlotBackground(1), nullptr) << "no object occupies slot 1";

    // Once its game runs as a mini-game, the next entry's object gives the slot's background.
    g_pAdditionalGame = &otherGame;
    EXPECT_EQ(fixed->SlotBackground(0), registry.GetLocationSprite("back_second"));
    g_pAdditionalGame = nullptr;
}

TEST_F(StaticInventoryTest, AFullSetOfPartsBecomesTheCompleteObjectOnceNoPartEffectRuns) {
    ThreePartsOfSlotOne(3);
    particles.known.insert("glow");
    fixed->OnContentChanged();
    ASSERT_EQ(CountOf("whole"), 1) << "three of three parts";
    EXPECT_EQ(CountOf("shard_a"), 0);

    // With a part's particle running the assembly waits for a later rebuild.
    Items().clear();
    ThreePartsOfSlotOne(3);
    fixed->OnContentChanged();
    Items().clear();
    ThreePartsOfSlotOne(3);
    InventoryIcon& icon = fixed->m_vElements[1]->m_vIcons.front();
    icon.idleParticle = particles.CreateEmitter("glow");
    particles.StartEmitter(icon.idleParticle);
    const int running = icon.idleParticle;
    fixed->OnContentChanged();
    EXPECT_EQ(CountOf("whole"), 0) << "the part's effect still runs";
    EXPECT_EQ(CountOf("shard_b"), 1);
    EXPECT_EQ(fixed->m_vElements[1]->m_vIcons.front().idleParticle, running) << "the running effect goes on";
}

// A rebuild hands a running idle effect to the new icon of the slot, which keeps its own hover picture.
TEST_F(StaticInventoryTest, ARebuildHandsOnTheRunningEffectAndKeepsTheNewIconsHoverPicture) {
    WritePng("gfx/icons-hover.png", static_cast<int>(kIcon), static_cast<int>(kIcon));
    DeclareMainSprite("part2_icon", "gfx/icons.png");
    Own("part2");
    fixed->OnContentChanged();
    particles.known.insert("glow");
    InventoryIcon& before = fixed->m_vElements[2]->m_vIcons.front();
    before.idleParticle = particles.CreateEmitter("glow");
    particles.StartEmitter(before.idleParticle);
    const int running = before.idleParticle;
    fixed->OnContentChanged();
    const InventoryIcon& after = fixed->m_vElements[2]->m_vIcons.front();
    EXPECT_EQ(after.idleParticle, running);
    EXPECT_NE(after.hoverSprite, nullptr) << "the slot's hover picture after the rebuild";
    EXPECT_TRUE(particles.IsWorking(running));
}

TEST_F(StaticInventoryTest, NoPartCountOrNoCompleteObjectAssemblesNothing) {
    struct Case {
        int maxParts;
        const char* complete;
        int wholes;
    } cases[] = {{0, "whole", 0}, {3, "", 0}, {4, "whole", 0}, {2, "whole", 1}};
    for (const Case& c : cases) {
        Items().clear();
        ThreePartsOfSlotOne(c.maxParts, c.complete);
        fixed->RebuildSlots();
        EXPECT_EQ(CountOf("whole"), c.wholes) << c.maxParts << " '" << c.complete << "'";
        EXPECT_EQ(CountOf("shard_a"), c.wholes ? 0 : 1) << c.maxParts;
        for (const Item& item : Items()) EXPECT_FALSE(item.name.empty()) << "no item of an empty name";
    }
}

TEST_F(StaticInventoryTest, TheFillFollowsCountOverNeedAndNeedZeroIsFull) {
    struct Case {
        int count, need;
        float fill;
    } cases[] = {{2, 4, 50}, {4, 4, 100}, {1, 0, 100}, {6, 4, 150}};
    for (const Case& c : cases) {
        Items().clear();
        GetDescriptionByName("part0")->inventory_need_cnt = c.need;
        Own("part0", c.count);
        fixed->OnContentChanged();
        EXPECT_FLOAT_EQ(fixed->GetFillPercent(0), c.fill) << c.count << "/" << c.need;
    }
    EXPECT_FLOAT_EQ(fixed->GetFillPercent(7), 0) << "no such slot";
}

// The developer fill switch over a match-3 board counts the slot's item as reserved in plenty, so
// the slot can be taken before its parts are all there; the fill still shows count over need.
TEST_F(StaticInventoryTest, TheDeveloperFillSwitchReservesTheItemOverAMatchThreeBoard) {
    GetDescriptionByName("part0")->inventory_need_cnt = 4;
    const struct {
        bool board, fillSwitch;
        int reserved;
    } cases[] = {{true, true, 10000}, {true, false, 0}, {false, true, 0}};
    for (const auto& c : cases) {
        Items().clear();
        Own("part0", 1);
        fixed->OnContentChanged();
        game.match3 = c.board;
        keys.switches.fillReserved = c.fillSwitch;
        EXPECT_FLOAT_EQ(fixed->GetFillPercent(0), 25) << c.board << c.fillSwitch;
        EXPECT_EQ(FindItem(Items(), "part0")->reserved, c.reserved) << c.board << c.fillSwitch;
        EXPECT_EQ(fixed->CanTake(0), c.reserved != 0) << c.board << c.fillSwitch;
    }
    game.match3 = false;
    keys.switches.fillReserved = false;
}

// The last step of the hint pass places each shown icon's idle particle at its slot: the panel's
// place, the slot's segments from the first visible one and the slot's own offset, taken once.
TEST_F(StaticInventoryTest, ASlotsIdleParticleStandsAtItsSegmentsPlusItsOffsetOnce) {
    GameParams().inventory_elements_shift = {{0, 0}, {0, 0}, {12, -30}};
    Own("part2");
    fixed->OnContentChanged();
    InventoryIcon& icon = fixed->m_vElements[2]->m_vIcons.front();
    particles.known.insert("glow");
    icon.idleParticle = particles.CreateEmitter("glow");
    icon.idleDelta = {3, 4};
    fixed->Render();
    ASSERT_TRUE(particles.positions.count(icon.idleParticle));
    const engVector at = particles.positions[icon.idleParticle];
    EXPECT_FLOAT_EQ(at.x, kPanelX + 2 * kSegment + 12 + 3);
    EXPECT_FLOAT_EQ(at.y, kPanelY - 30 + 4);
}

TEST_F(StaticInventoryTest, TheOwnDialogAnswersOnlyForTheFixedInventory) {
    float x = 0, y = 0;
    EXPECT_TRUE(hud::InventoryOwnDialog(nullptr, &x, &y));
    EXPECT_EQ(x, 100.0f);
    SetInventoryDialogMode(false);
    EXPECT_FALSE(hud::InventoryOwnDialog(nullptr, &x, &y));
}

}  // namespace
