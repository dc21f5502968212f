// The shop: its catalogue (the first price by name, the first of two equal ids, groups left out),
// buying with enough and too little, a purchase whose spending fails, switching bought items, the
// skins and openables applied, and the mini window hiding and showing openables.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "core/EventManager.h"
#include "engine/system/Engine_Impl.h"
#include "engine/gfx/RecordingDevice.h"
#include "flow/GuiLookup.h"
#include "meta/MetaClasses.h"
#include "meta/shop/GameShopDialog.h"
#include "tests/gui/FormsTestSupport.h"
#include "tests/gui/GuiTestSupport.h"
#include "tests/support/FakeProfiles.h"

namespace {

// Each test leans on particular entries here. Item 1 lists stars before coins, so reading its
// first price as coins 1 shows that the order is by name, not by position in the file. Id 4 occurs
// twice, at 2 and 99 stars, and item 3 carries a price but no sprites. The last two groups are
// meant to be dropped: one has an unknown type, the other is a skin group without gui_unique_name.
// Changing a price or id here changes the expected values below.
const char* const kCatalogue =
    "<game_shop_items><sound_buy>buy</sound_buy><sound_no_money>no_money</sound_no_money>"
    "<sound_choice_buy_item>choice</sound_choice_buy_item>"
    "<group type=\"gui_object_skin\"><gui_unique_name>bag</gui_unique_name>"
    "<item unique_id=\"1\"><buy_resource count=\"5\">stars</buy_resource><buy_resource count=\"1\">coins</buy_resource>"
    "<spt>red</spt><spt_mask>red</spt_mask></item>"
    "<item unique_id=\"2\"><buy_resource count=\"3\">stars</buy_resource><spt_icon>blue</spt_icon><spt>blue</spt></item>"
    "<item unique_id=\"3\"><buy_resource count=\"1\">stars</buy_resource></item></group>"
    "<group type=\"gui_object_group_openable\"><item unique_id=\"4\"><buy_resource count=\"2\">stars</buy_resource>"
    "<gui_unique_name>extra_btn</gui_unique_name></item>"
    "<item unique_id=\"4\"><buy_resource count=\"99\">stars</buy_resource></item></group>"
    "<group type=\"nonsense\"><item unique_id=\"7\"><buy_resource count=\"1\">stars</buy_resource></item></group>"
    "<group type=\"gui_object_skin\"><item unique_id=\"8\"><buy_resource count=\"1\">stars</buy_resource></item></group>"
    "</game_shop_items>";

// SetUp writes the sprites, catalogue and layouts to files, loads the screen into layer 2 and
// keeps a pointer to its shop. The tests then drive the shop through messages sent in the name of
// its controls, set or read the purchases straight in the player's record, and judge the result by
// the bag's sprite, the sounds and the recorded quads.
struct GameShopTest : GuiFixture {
    void SetUp() override {
        GuiFixture::SetUp();
        RegisterMetaClasses();
        profiles.current = &player;
        WritePng("shop/pic.png", 8, 8);
        std::string script = "Texture t { filename = \"shop/pic.png\" }\n";
        // The three sprites cut the same rectangle from one texture, so their pixels cannot tell
        // them apart; tests compare Sprite pointers instead. Their height of 8 also matters,
        // because the drawing test uses it to tell the sign from a glyph of height 10.
        for (const char* name : {"plain", "red", "blue"}) script += std::string("Sprite ") + name + " { texture = t rect = 0, 0, 8, 8 }\n";
        Write("gui.res", script);
        Write("Data/shop.xml", kCatalogue);
        // ClickItem builds the control name from the catalogue id, so "itemN" must carry
        // shop_item_unique_id N. The control's own id is a different number, N + 1. Only item1 has
        // a position, which keeps its price apart from the others when drawn.
        WriteLayout("shop_kids.xml",
                    Ctrl("MoneyCount", "<type>Text</type><id>1</id>") +
                        Ctrl("item1", "<type>Button</type><id>2</id><pos x=\"100\" y=\"50\"/><shop_item_unique_id>1"
                                      "</shop_item_unique_id><price_pos_x>10</price_pos_x><price_pos_y>5</price_pos_y>") +
                        Ctrl("item2", "<type>Button</type><id>3</id><shop_item_unique_id>2</shop_item_unique_id>") +
                        Ctrl("item3", "<type>Button</type><id>4</id><shop_item_unique_id>3</shop_item_unique_id>") +
                        Ctrl("item4", "<type>Button</type><id>5</id><shop_item_unique_id>4</shop_item_unique_id>"));
        WriteLayout("buy_kids.xml", Ctrl("IconImage", "<type>BackGround</type><id>1</id>"));
        // The unique names tie this layout to the catalogue: "bag" is the skin group's target and
        // "extra_btn" is the control of openable 4. That button starts hidden, so seeing it proves
        // the purchase was applied.
        WriteLayout("screen.xml",
                    Ctrl("shop", "<type>Dialog</type><visible>0</visible><shop_xml>Data/shop.xml</shop_xml>"
                                 "<font_name>engfont</font_name><v_sign_spt>red</v_sign_spt>"
                                 "<ext_path>shop_kids.xml</ext_path>",
                         "CGameShopDialog") +
                        Ctrl("GameShopBuyDialog", "<type>Dialog</type><visible>0</visible><ext_path>buy_kids.xml</ext_path>",
                             "TestDialog") +
                        Ctrl("GameShopNoMoneyDialog", "<type>Dialog</type><visible>0</visible>", "TestDialog") +
                        Ctrl("bag_ctrl", "<type>BackGround</type><unique_name>bag</unique_name><sprites><spt>plain</spt>"
                                         "</sprites>") +
                        Ctrl("extra", "<type>Button</type><unique_name>extra_btn</unique_name><visible>0</visible>"));
        // A failed ASSERT leaves SetUp at once, and googletest then skips the test body, so no
        // test runs with a null shop.
        ASSERT_TRUE(Load(2, "screen.xml"));
        shop = dynamic_cast<CGameShopDialog*>(Top(2, "shop"));
        ASSERT_NE(shop, nullptr);
        shop->LoadParams();
    }
    void TearDown() override {
        GetEventManager().Clear();
        ClearGuiObjectCache();
        GuiFixture::TearDown();
    }
    void ClickItem(int id) {
        GetEventManager().SendMessage(0, 1, reinterpret_cast<EventSender>(shop->GetControl(("item" + std::to_string(id)).c_str())));
    }
    void ConfirmBuy() { GetEventManager().SendMessage(0, 9, reinterpret_cast<EventSender>(Top(2, "GameShopBuyDialog"))); }
    // A key in this map means the item is bought, and its value says whether it is active. The
    // reference lets a test assign a whole state without spending anything.
    std::map<int, bool>& Bought() { return player.mainRecord.m_mapMetaGameFlags; }
    // The shop closes; the hub drops the closed shop's item listeners at its next frame.
    void CloseShop() {
        shop->Close(1);
        GetEventManager().Update(0);
    }
    std::vector<std::string> ShopSounds() {
        std::vector<std::string> played;
        for (const std::string& sound : sounds.started)
            if (sound != "splash_apear") played.push_back(sound);
        return played;
    }
    Sprite* BagLook() { return Top(2, "bag_ctrl")->GetCurrentFrameSprite(); }
    Sprite* Named(const char* sprite) { return Layer(2)->resources->GetSprite(sprite); }

    // The top left corner and height of every quad the shop draws, leaving out the screen-wide shade.
    std::vector<std::array<float, 3>> DrawnQuads() {
        auto* device = dynamic_cast<RecordingDevice*>(&static_cast<Engine_Impl*>(engine)->GfxRenderer()->Device());
        if (!device) return {};
        // Draws recorded earlier are dropped, so the result holds this one frame only.
        device->draws.clear();
        engine->Gfx_BeginScene();
        shop->Render();
        engine->Gfx_EndScene();
        std::vector<std::array<float, 3>> quads;
        // Vertices come in fours, with the top left corner first and the opposite corner at q + 2.
        // Eight vertices give q = 0 and q = 4; an incomplete last group is skipped.
        for (const RecordedDraw& d : device->draws)
            for (size_t q = 0; q + 3 < d.vertices.size(); q += 4)
                if (const float h = d.vertices[q + 2].y - d.vertices[q].y; h < 700) quads.push_back({d.vertices[q].x, d.vertices[q].y, h});
        return quads;
    }

    FormsFontHost fontHost;
    guitest::FakeSounds sounds;
    FakeProfileQueries profiles;
    FakeSaveLocationOwner player;
    CGameShopDialog* shop = nullptr;
};

TEST_F(GameShopTest, TheCatalogueUsesTheFirstPriceByNameAndTheFirstOfTwoEqualIds) {
    EXPECT_EQ(shop->currency, "coins") << "coins sort before stars";
    ASSERT_EQ(shop->catalogue.groups.size(), 2u) << "an unknown type and a skin group without a control name drop out";
    // The parentheses around the pair keep the preprocessor from splitting the macro's arguments
    // at the comma in the template list.
    EXPECT_EQ(FirstPrice(*shop->FindItem(1).item), (std::pair<std::string, int>{"coins", 1}));
    EXPECT_EQ(FirstPrice(*shop->FindItem(4).item).second, 2);
    EXPECT_EQ(shop->FindItem(4).type, sShopGroup::kOpenables);
    EXPECT_EQ(shop->FindItem(7).item, nullptr);
    EXPECT_EQ(shop->FindItem(8).item, nullptr);
}

TEST_F(GameShopTest, EnoughMoneyOffersThePurchaseAndTooLittleShowsTheNoMoneyDialog) {
    // Three stars are exactly item 2's price, while no coins leaves item 1 one short.
    player.mainRecord.AddCounters("stars:3|coins:0", false);
    shop->Show();
    shop->Update(0);
    EXPECT_EQ(shop->moneyControl->text, L"0") << "the currency's count";
    ClickItem(1);
    EXPECT_TRUE(Top(2, "GameShopNoMoneyDialog")->IsVisible()) << "priced in coins, none held";
    EXPECT_EQ(ShopSounds(), std::vector<std::string>{"no_money"});
    EXPECT_EQ(shop->pendingItem, -1);
    ClickItem(2);
    EXPECT_TRUE(Top(2, "GameShopBuyDialog")->IsVisible()) << "exactly enough";
    EXPECT_EQ(shop->pendingItem, 2);
    ConfirmBuy();
    EXPECT_EQ(player.mainRecord.GetCounter("stars", false), 0);
    EXPECT_EQ(Bought(), (std::map<int, bool>{{2, true}}));
    EXPECT_EQ(ShopSounds().back(), "buy");
    CloseShop();
    EXPECT_EQ(BagLook(), Named("blue")) << "the bought skin applied on close";
    EXPECT_EQ(player.saves, 1);
}

TEST_F(GameShopTest, APurchaseWhoseSpendingFailsBuysNothing) {
    player.mainRecord.AddCounters("stars:3", false);
    shop->Show();
    ClickItem(2);
    // The click was accepted with 3 stars; taking one now leaves 2 for a price of 3, so the
    // spending fails only at the confirmation.
    player.mainRecord.SpendCounter("stars", 1, false);
    // Dropping the sounds so far makes the later check cover the confirmation alone.
    sounds.started.clear();
    ConfirmBuy();
    EXPECT_TRUE(Bought().empty());
    EXPECT_TRUE(ShopSounds().empty());
    EXPECT_EQ(player.mainRecord.GetCounter("stars", false), 2);
}

TEST_F(GameShopTest, ABoughtItemSwitchesOnAndOffAndOneActiveItemSwitchesTheOthersOff) {
    Bought() = {{1, true}, {2, false}};
    shop->Show();
    CloseShop();
    EXPECT_EQ(BagLook(), Named("red"));
    shop->Show();
    ClickItem(1);
    // Switching item 1 off keeps its key, so it stays bought, and item 2 is not switched on in its
    // place.
    EXPECT_EQ(Bought(), (std::map<int, bool>{{1, false}, {2, false}}));
    EXPECT_EQ(ShopSounds().back(), "choice");
    CloseShop();
    EXPECT_EQ(BagLook(), Named("plain")) << "back to the layout's look";
    shop->Show();
    ClickItem(2);
    // Item 2 is active at this point, so the click on item 1 must both switch 1 on and switch 2
    // off.
    ClickItem(1);
    EXPECT_EQ(Bought(), (std::map<int, bool>{{1, true}, {2, false}}));
}

TEST_F(GameShopTest, AnActiveSkinWithoutSpritesKeepsTheLayoutsLook) {
    Bought() = {{3, true}};
    shop->ApplyPurchases();
    EXPECT_EQ(BagLook(), Named("plain"));
}

TEST_F(GameShopTest, AnActiveOpenableShowsItsControlsAndTheMiniWindowHidesThemMeanwhile) {
    CBaseGui* extra = Top(2, "extra");
    shop->ApplyPurchases();
    EXPECT_FALSE(extra->IsVisible()) << "not bought: as the layout has it";
    Bought() = {{4, true}};
    shop->ApplyPurchases();
    EXPECT_TRUE(extra->IsVisible());
    // The purchase stays active in the record throughout: message 27 only hides the control, and
    // 28 brings it back.
    GetEventManager().SendMessage(0, 27, 0);
    EXPECT_FALSE(extra->IsVisible());
    GetEventManager().SendMessage(0, 28, 0);
    EXPECT_TRUE(extra->IsVisible());
    Bought() = {{4, false}};
    GetEventManager().SendMessage(1, 21, 0);
    EXPECT_FALSE(extra->IsVisible()) << "a location scene applies the purchases";
}

TEST_F(GameShopTest, AnItemShowsItsPriceUntilBoughtThenTheSignWhileActiveAndNothingWhileInactive) {
    shop->Show();
    // The first item's button stands at (100, 50), its price point 10 and 5 further; the others at 0.
    auto atFirstItem = [this] {
        // Item 1's price point lies at x = 100 + 10 = 110 and the other buttons stand at 0, so a
        // limit of 50 separates them.
        std::vector<std::array<float, 3>> quads;
        for (const auto& quad : DrawnQuads())
            if (quad[0] > 50) quads.push_back(quad);
        return quads;
    };
    std::vector<std::array<float, 3>> quads = atFirstItem();
    ASSERT_EQ(quads.size(), 1u) << "the price \"1\"";
    EXPECT_FLOAT_EQ(quads[0][2], 10) << "a glyph";
    // Only the record changes here, with no Update before the next drawing, so Render has to
    // follow the current flags.
    Bought() = {{1, true}};
    quads = atFirstItem();
    ASSERT_EQ(quads.size(), 1u) << "the bought sign alone";
    EXPECT_FLOAT_EQ(quads[0][0], 110);
    EXPECT_FLOAT_EQ(quads[0][1], 55);
    EXPECT_FLOAT_EQ(quads[0][2], 8);
    Bought() = {{1, false}};
    EXPECT_TRUE(atFirstItem().empty());
}

TEST_F(GameShopTest, ACatalogueOutsideTheGameFolderIsRefusedWithALogLine) {
    // Taking the log first discards lines from SetUp, so a match below comes from this load.
    TakeGameLog();
    shop->LoadShopFile("../shop.xml");
    // SetUp left two groups and the currency "coins", so the refused load must also clear what was
    // loaded before.
    EXPECT_TRUE(shop->catalogue.groups.empty());
    EXPECT_TRUE(shop->currency.empty());
    bool logged = false;
    for (const std::string& line : TakeGameLog()) logged |= line.find("../shop.xml") != std::string::npos;
    EXPECT_TRUE(logged);
}

}  // namespace
