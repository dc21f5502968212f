// Adding to the element panel: parts of a whole object, part counts and owned counts, the icon
// chosen by count, elements of another game's inventory, the hover picture beside the icon's file,
// the icons of a multi-picture item and a completed set.
#include <gtest/gtest.h>

#include "tests/hud/HudFixture.h"

namespace {

struct PanelAddTest : HudFixture {
    void SetUp() override {
        HudFixture::SetUp();
        ASSERT_NE(LoadPanel(), nullptr);
    }
    TOleContainers* Element(const std::string& name) { return panel->FindContainer(name); }
    std::wstring CountText(const std::string& name) {
        TOleContainers* element = Element(name);
        return element && !element->m_vIcons.empty() ? element->m_vIcons.front().countText : L"?";
    }
    Sprite* IconSprite(const std::string& name) {
        return registry.locationResources->GetSprite(name.c_str());
    }
};

// Parts of a whole object gather in one element of the whole's group until the last part comes;
// the whole object then replaces that element and joins the item list.
TEST_F(PanelAddTest, PartsGatherInOneGroupElementUntilTheWholeObjectReplacesIt) {
    THidingObjectDesc& vase = Describe("vase");
    vase.parts_names = {"shard_a", "shard_b", "shard_c"};
    vase.inventory_add_cnt = 1;
    for (const char* part : {"shard_a", "shard_b", "shard_c"}) Describe(part).general_object_name = "vase";

    AddOwned("shard_a");
    AddOwned("shard_b");
    ASSERT_EQ(panel->GetElementCount(), 1) << "one element for the parts";
    TOleContainers* group = panel->GetElement(0);
    EXPECT_EQ(group->m_strName, "shard_a") << "named after the first part added";
    EXPECT_EQ(group->m_strGroup, "vase");
    EXPECT_EQ(group->m_vIcons.size(), 2u);

    AddOwned("shard_c");
    ASSERT_EQ(panel->GetElementCount(), 1);
    EXPECT_EQ(panel->GetElementName(0), "vase");
    EXPECT_TRUE(panel->GetElement(0)->m_strGroup.empty());
    EXPECT_NE(FindItem(Items(), "vase"), nullptr) << "the whole object joins the item list";

    // Once the whole is owned, another part adds nothing.
    panel->AddInventoryObject("shard_a", 0, -1, 0, false, -1, "shard_a");
    EXPECT_EQ(panel->GetElementCount(), 1);
}

TEST_F(PanelAddTest, CountTextsAndTheRuleOfTakingAPartialItem) {
    struct Case {
        int maxParts;
        int owned;
        const wchar_t* text;
        bool takeable;
    };
    const Case cases[] = {
        {3, 2, L"2/3", false}, {3, 3, L"3/3", true}, {3, 4, L"", true},  // past its parts: no text
        {0, 4, L"x4", true},   {0, 2, L"x2", true},  {0, 1, L"", true},
    };
    int n = 0;
    for (const Case& c : cases) {
        const std::string name = "item" + std::to_string(n++);
        Describe(name).inventory_max_parts = c.maxParts;
        AddOwned(name, c.owned);
        ASSERT_NE(Element(name), nullptr) << name;
        EXPECT_EQ(CountText(name), c.text) << "max " << c.maxParts << ", owned " << c.owned;
        EXPECT_EQ(Element(name)->m_bTakeable, c.takeable) << "max " << c.maxParts << ", owned " << c.owned;
    }
}

TEST_F(PanelAddTest, TheIconListIsChosenByTheCount) {
    for (const char* sprite : {"one", "two", "three"}) DeclareSprite(sprite);
    struct Case {
        int owned;
        const char* icon;
    };
    const Case cases[] = {{5, "three"}, {2, "two"}, {1, "one"}, {0, "one"}};
    int n = 0;
    for (const Case& c : cases) {
        const std::string name = "gem" + std::to_string(n++);
        Describe(name).inventory_obj_sprite_icons = {"one", "two", "three"};
        if (c.owned > 0) Own(name, c.owned);
        panel->AddInventoryObject(name, 0, -1, 0, false, -1, name);
        ASSERT_NE(Element(name), nullptr) << c.owned;
        EXPECT_EQ(Element(name)->m_vIcons.front().sprite, IconSprite(c.icon)) << "count " << c.owned;
    }
}

TEST_F(PanelAddTest, AnElementNobodyTookAnswersMinusOne) {
    AddOwned("key");
    InventoryIcon icon;
    icon.sprite = IconSprite("key_icon");
    // An index that names no element.
    EXPECT_EQ(panel->AddElement(icon, "coin", 7, "", "", 0, true, false, 0, -1), -1);
    EXPECT_EQ(panel->AddElement(icon, "coin", -2, "", "", 0, true, false, 0, -1), -1);
    // Without a sprite.
    InventoryIcon bare;
    EXPECT_EQ(panel->AddElement(bare, "coin", -1, "", "", 0, true, false, 0, -1), -1);
    EXPECT_EQ(panel->GetElementCount(), 1);
    EXPECT_EQ(panel->GetElement(0)->m_vIcons.size(), 1u) << "the key's element got nothing";
    // The save trace has every try.
    ASSERT_FALSE(profiles.traces.empty());
    EXPECT_EQ(profiles.traces.back(), "CMultiElement::AddElement: name:coin, c:0, t:0, b:-1 ");
}

// While the match-3 board is the current game, an element of the location's inventory is made and
// dropped: it answers -1 (not the last element's index), and the multi-picture icons of step 11
// do not land in an unrelated element.
TEST_F(PanelAddTest, AnElementOfAnotherInventoryIsDropped) {
    AddOwned("key");
    MakeCurrentGame(14);
    InventoryIcon icon;
    icon.sprite = IconSprite("key_icon");
    EXPECT_EQ(panel->AddElement(icon, "coin", -1, "", "", 0, true, false, 0, -1), -1);
    EXPECT_EQ(panel->AddElement(icon, "coin", -1, "", "", 0, true, false, 1, -1), 1) << "its own kind joins";

    THidingObjectDesc& set = Describe("cards");
    set.inventory_obj_multisprite_icons = true;
    Describe("card_b");
    AddItem(Items(), "cards", -1, 1, 0, -1, 1, "card_a");
    AddItem(Items(), "cards", -1, 1, 0, -1, 1, "card_b");
    panel->AddInventoryObject("cards", 0, -1, 0, false, -1, "cards");
    EXPECT_EQ(panel->GetElementCount(), 2);
    EXPECT_EQ(panel->FindElementIndex("cards"), -1);
    EXPECT_EQ(panel->GetElement(1)->m_vIcons.size(), 1u) << "the last element got no stray icon";
}

TEST_F(PanelAddTest, AMultiPictureItemShowsEveryMembersIcon) {
    THidingObjectDesc& set = Describe("cards", "cards_icon");
    set.inventory_obj_multisprite_icons = true;
    Describe("card_b").name_desc = "b_desc";
    Describe("card_c");
    for (const char* card : {"card_a", "card_b", "card_c"}) AddItem(Items(), "cards", -1, 1, 0, -1, 1, card);
    panel->AddInventoryObject("cards", 0, -1, 0, false, -1, "cards");
    TOleContainers* element = Element("cards");
    ASSERT_NE(element, nullptr);
    ASSERT_EQ(element->m_vIcons.size(), 3u);
    EXPECT_EQ(element->m_vIcons[0].sprite, IconSprite("cards_icon"));
    EXPECT_EQ(element->m_vIcons[1].sprite, IconSprite("card_b_icon"));
    EXPECT_EQ(element->m_vIcons[2].sprite, IconSprite("card_c_icon"));
}

TEST_F(PanelAddTest, WithoutAnIconNothingIsAdded) {
    THidingObjectDesc& ghost = Describe("ghost");
    ghost.sprite_icon = "undeclared";
    AddOwned("ghost");
    EXPECT_EQ(panel->GetElementCount(), 0);
    panel->AddInventoryObject("not_described", 0, -1, 0, false, -1, "");
    EXPECT_EQ(panel->GetElementCount(), 0);
}

// The hover picture is the file, with "-hover" before the file name's extension, of the picture the
// main resources declare for the icon's sprite name (a dot in a folder name is no extension); the
// location's own declaration of that name, which gives the icon, names no hover file.
TEST_F(PanelAddTest, TheHoverPictureLiesBesideTheFileTheMainResourcesName) {
    struct Case {
        const char* mainFile;   // the main resources' picture of the sprite name, none when null
        const char* hoverFile;  // written when not null
        bool hover;
    };
    const Case cases[] = {
        {"gfx/key.png", "gfx/key-hover.png", true},
        {"gfx/lamp.png", nullptr, false},
        {"gfx/set.v2/ring", "gfx/set.v2/ring-hover", true},
        {"gfx/set.v2/coin", "gfx/set-hover.v2/coin", false},
        {nullptr, "gfx/icons-hover.png", false},  // beside the location's picture only
    };
    int n = 0;
    for (const Case& c : cases) {
        const std::string name = "thing" + std::to_string(n++);
        Describe(name);  // the icon: the location's sprite over gfx/icons.png
        if (c.mainFile) DeclareMainSprite(name + "_icon", c.mainFile);
        if (c.hoverFile) WritePng(c.hoverFile, 12, 6);
        AddOwned(name);
        TOleContainers* element = Element(name);
        ASSERT_NE(element, nullptr) << name;
        EXPECT_EQ(element->m_vIcons.front().sprite, IconSprite(name + "_icon")) << name;
        Sprite* hover = element->m_vIcons.front().hoverSprite;
        EXPECT_EQ(hover != nullptr, c.hover) << name;
        if (hover) EXPECT_EQ(hover->GetWidth(), 12) << "over the whole hover texture";
    }
}

// A set that reached its parts becomes its complete object, and the next input pass asks for the
// inventory's rebuild once.
TEST_F(PanelAddTest, ACompleteSetBecomesItsCompleteObject) {
    THidingObjectDesc& beads = Describe("beads");
    beads.inventory_max_parts = 3;
    beads.complete_inv_obj = "necklace";
    AddOwned("beads", 2);
    EXPECT_EQ(panel->m_nFlags & CMultiElement::kRefreshRequested, 0) << "two of three";
    AddItem(Items(), "beads", -1, 1, 0, -1, 1, "");
    panel->AddInventoryObject("beads", 0, -1, 0, false, -1, "beads");
    EXPECT_EQ(FindItem(Items(), "beads"), nullptr);
    EXPECT_NE(FindItem(Items(), "necklace"), nullptr);
    EXPECT_NE(panel->m_nFlags & CMultiElement::kRefreshRequested, 0);
    panel->UpdateInput(0.01f);
    panel->UpdateInput(0.01f);
    EXPECT_EQ(play.refreshes, 1);
}

}  // namespace

namespace {

// The reverse hidden-object game's inventory (kind 2) takes only the elements of its own game
// number; the other kinds never join it.
TEST_F(PanelAddTest, TheReverseGamesInventoryTakesOnlyItsOwnGamesElements) {
    MakeCurrentGame(43, 5);
    struct Case {
        int kind, gameNumber;
        bool added;
    };
    const Case cases[] = {{2, 5, true}, {2, 6, false}, {2, -1, false}, {0, 5, false}, {1, 5, false}};
    for (const Case& c : cases) {
        DeclareSprite("key_icon");
        InventoryIcon icon;
        icon.sprite = IconSprite("key_icon");
        const int before = panel->GetElementCount();
        const int index = panel->AddElement(icon, "coin", -1, "", "", 0, true, false, c.kind, c.gameNumber);
        EXPECT_EQ(index != -1, c.added) << "kind " << c.kind << ", game " << c.gameNumber;
        EXPECT_EQ(panel->GetElementCount(), before + (c.added ? 1 : 0));
    }
}

// The count an icon carries: what the player owns, less what is subtracted; the sum of the slot in
// the fixed inventory of slots; 0 for an owned morph object. The count also picks the description
// text of a multi-object item, up to its last text.
TEST_F(PanelAddTest, TheCountAnIconCarriesAndTheTextItPicks) {
    AddOwned("first");
    AddOwned("second");  // elements 0 and 1: the slots of the fixed inventory
    struct Case {
        const char* name;
        int owned, slot, subtract;
        int inventoryType;
        bool morph;
        int count;
        const char* text;  // of the description, from {"one", "two", "three"}
    };
    const Case cases[] = {
        {"plain3", 3, -1, 0, 0, false, 3, "three"},
        {"plain4", 4, -1, 0, 0, false, 4, ""},  // past the last text: none
        {"less", 3, -1, 1, 0, false, 2, "two"},
        {"none", 0, -1, 0, 0, false, 0, ""},
        {"morph", 3, -1, 0, 0, true, 0, ""},
        // Slot 1 holds "second" and this item, each counted with this item's units (2).
        {"slotted", 1, 1, 0, 2, false, 4, ""},
        {"slotless", 1, 1, 0, 0, false, 1, "one"},
    };
    for (const Case& c : cases) {
        GameParams().inventory_type = c.inventoryType;
        THidingObjectDesc& desc = Describe(c.name);
        desc.inventory_multiobj_desc = {"one", "two", "three"};
        desc.spec_morpho = c.morph;
        desc.inventory_slot = c.slot;
        desc.inventory_add_cnt = 2;
        GetDescriptionByName("second")->inventory_slot = c.slot;
        if (c.owned > 0) Own(c.name, c.owned);
        panel->AddInventoryObject(c.name, 0, c.slot, c.subtract, false, -1, c.name);
        TOleContainers* element = c.slot == -1 ? Element(c.name) : panel->GetElement(c.slot);
        ASSERT_NE(element, nullptr) << c.name;
        EXPECT_EQ(element->m_vIcons.back().count, c.count) << c.name;
        EXPECT_EQ(desc.text_inv_desc, c.text) << c.name;
    }
}

}  // namespace

namespace {

// An icon that joins an element (by index or by group) gives the element its own takeable flag.
TEST_F(PanelAddTest, AnIconJoiningAnElementSetsWhetherItIsTaken) {
    DeclareSprite("key_icon");
    InventoryIcon icon;
    icon.sprite = IconSprite("key_icon");
    ASSERT_EQ(panel->AddElement(icon, "key", -1, "", "", 0, true, false, 0, -1), 0);
    ASSERT_EQ(panel->AddElement(icon, "shard", -1, "vase", "", 0, true, false, 0, -1), 1);
    EXPECT_EQ(panel->AddElement(icon, "other", 0, "", "", 0, false, false, 0, -1), 0);
    EXPECT_FALSE(panel->GetElement(0)->m_bTakeable);
    EXPECT_EQ(panel->AddElement(icon, "shard2", -1, "vase", "", 0, false, false, 0, -1), 1);
    EXPECT_FALSE(panel->GetElement(1)->m_bTakeable);
    EXPECT_EQ(panel->AddElement(icon, "shard3", -1, "vase", "", 0, true, false, 0, -1), 1);
    EXPECT_TRUE(panel->GetElement(1)->m_bTakeable);
    EXPECT_EQ(panel->GetElement(1)->m_vIcons.size(), 3u);
}

}  // namespace
