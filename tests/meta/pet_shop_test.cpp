// The pet shop page: its items centred in the panel, preview figures posed by the sold pets'
// progress, buying at once or after a confirmation, hover poses applied every frame and undone
// once, the panel moving back after the last purchase, the page forgetting a released pets screen,
// and its file read inside the game folder only.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/EventManager.h"
#include "flow/GuiLookup.h"
#include "meta/MetaClasses.h"
#include "meta/pets/BuyPetsDialogEx.h"
#include "meta/pets/PetsDialog.h"
#include "tests/gui/GuiTestSupport.h"
#include "tests/support/FakeMedia.h"
#include "tests/support/FakeProfiles.h"

namespace {

// Tests a shop page that sells pets: it shows the unbought items in a panel, poses preview
// figures, and buys on a click or after a confirmation. The helpers build pets with four states
// and shop items as XML, and the shared config puts p1, p2 and p3 on one page. The tests open the
// page with ShowForPet, move and click the mouse through Frame, then read the pets' state indexes
// and the star counter. The posed figures come from the pets screen, so the page can use them only
// until it closes or that screen is released.
std::string PetShopPet(const std::string& name, const std::string& extra = "") {
    return "<Object><name>" + name + "</name>" + extra +
           "<States><State><sprite>pic</sprite><animation>pose</animation></State><State><type>INVENTORY</type>"
           "<sprite>pic</sprite><animation>pose</animation></State><State/><State/></States></Object>";
}

// The first name is the pet sold, the second the figure that shows it; with an empty preview the
// item poses nothing while hovered.
std::string PetShopItem(const std::string& pet, const std::string& preview, const std::string& extra = "") {
    return "<item><item_name>" + pet + "</item_name><preview_item_name>" + preview + "</preview_item_name><sprite>pic</sprite>" +
           extra + "</item>";
}

// p1 has a preview, a hover pose (poser to 1, back to 0) and a purchase pose (poser to 3). p2 has
// just a preview. p3 has a hover pose but no preview, which separates applying new_state from
// applying norm_state.
const std::string kPetShopConfig =
    "<config><money_resource_name>star</money_resource_name><items size=\"1\"><item><item_name>page</item_name>"
    "<preview_item_name>hero</preview_item_name><cover_ctrl_name>cover</cover_ctrl_name>"
    "<close_button_offset x=\"10\" y=\"0\"/><buy_dialog_back_spt>pic</buy_dialog_back_spt>"
    "<buy_dialog_back_spt_pos x=\"40\" y=\"50\"/><sub_items size=\"3\">" +
    PetShopItem("p1", "v1",
                "<set_intersect_state size=\"1\"><item name=\"poser\" new_state=\"1\" norm_state=\"0\"/></set_intersect_state>"
                "<set_buy_state size=\"1\"><item name=\"poser\" buy_state=\"3\"/></set_buy_state>") +
    PetShopItem("p2", "v2") +
    PetShopItem("p3", "", "<set_intersect_state size=\"1\"><item name=\"poser\" new_state=\"2\" norm_state=\"0\"/></set_intersect_state>") +
    "</sub_items></item></items></config>";

struct PetShopTest : GuiFixture {
    void SetUp() override {
        GuiFixture::SetUp();
        RegisterMetaClasses();
        profiles.current = &player;
        animations.known = {"pose"};
        WritePng("pets/pic.png", 8, 8);
        Write("pets.res", "Texture t { filename = \"pets/pic.png\" }\nSprite pic { texture = t rect = 0, 0, 8, 8 }\n");
        Write("gui.res", "Texture t { filename = \"pets/pic.png\" }\nSprite pic { texture = t rect = 0, 0, 8, 8 }\n");
        std::string objects = PetShopPet("page");
        for (const char* name : {"p1", "p2", "p3", "poser"}) objects += PetShopPet(name);
        for (const char* name : {"hero", "v1", "v2"}) objects += PetShopPet(name, "<buy_preview_object>1</buy_preview_object>");
        Write("Data/pets.xml", "<Objects><resources>pets.res</resources>" + objects + "</Objects>");
        Write("Data/shop.xml", kPetShopConfig);
        // The placing tests count from these numbers: the item zone starts at x 100 + 10 and y 300
        // + 5, is 200 wide, and an item takes 40. The panel's second position is 50 higher.
        WriteLayout("shop_kids.xml",
                    Ctrl("panel", "<type>BackGround</type><id>1</id><pos x=\"100\" y=\"300\"/><delta_second x=\"0\" y=\"-50\"/>"
                                  "<item_zone_pos_x>10</item_zone_pos_x><item_zone_pos_y>5</item_zone_pos_y>"
                                  "<item_zone_size_x>200</item_zone_size_x><item_size_x>40</item_size_x>",
                         "CBuyPetsDialogExItemPanel") +
                        Ctrl("money", "<type>Text</type><id>2</id>") + Ctrl("close", "<type>Button</type><id>3</id>") +
                        Ctrl("back", "<type>BackGround</type><id>4</id>") +
                        Ctrl("cover", "<type>BackGround</type><id>5</id><visible>0</visible>") +
                        Ctrl("InfoImage", "<type>BackGround</type><id>6</id>"));
        // Both shop pages share this text. ShopConfirm adds dlg_buy_pet and so asks first, while
        // Shop buys at the click.
        const std::string page = "<type>Dialog</type><visible>0</visible><data_file>Data/shop.xml</data_file>"
                                 "<item_panel_ctrl>panel</item_panel_ctrl><money_ctrl_name>money</money_ctrl_name>"
                                 "<close_btn_ctrl_name>close</close_btn_ctrl_name><back_ctrl_name>back</back_ctrl_name>"
                                 "<ext_path>shop_kids.xml</ext_path>";
        WriteLayout("screen.xml",
                    Ctrl("PetsDialog", "<type>Dialog</type><visible>0</visible><data_file>Data/pets.xml</data_file>"
                                       "<dlg_buy_pet>Shop</dlg_buy_pet>",
                         "CPetsDialog") +
                        Ctrl("Confirm", "<type>Dialog</type><visible>0</visible>", "CBuyPetsDialog") +
                        Ctrl("Shop", page, "CBuyPetsDialogEx") +
                        Ctrl("ShopConfirm", page + "<dlg_buy_pet>Confirm</dlg_buy_pet>", "CBuyPetsDialogEx"));
        ASSERT_TRUE(Load(2, "screen.xml"));
        pets = dynamic_cast<CPetsDialog*>(Top(2, "PetsDialog"));
        shop = dynamic_cast<CBuyPetsDialogEx*>(Top(2, "Shop"));
        ASSERT_TRUE(pets && shop);
        for (const char* name : {"PetsDialog", "Confirm", "Shop", "ShopConfirm"}) Top(2, name)->LoadParams();
        // The counters go into the player's record before the pets screen is shown. With 3, p2
        // counts as bought; p1 and p3 with 1 are still for sale. The money is star, and there are
        // 5.
        player.mainRecord.AddCounters("page:1|p1:1|p2:3|p3:1|star:5", false);
        pets->Show();
    }
    void TearDown() override {
        GetEventManager().Clear();
        ClearGuiObjectCache();
        GuiFixture::TearDown();
    }
    CPet* Pet(const char* name) { return pets->FindPet(name); }
    // The mouse is placed before Update reads it, and a click lasts for this one frame.
    void Frame(CBuyPetsDialogEx* page, float x, float y, bool click = false) {
        host.mouseX = x, host.mouseY = y;
        host.pressed = click;
        page->Update(0.016f);
        host.pressed = false;
    }

    FakeAnimations animations;
    FakeParticles particles;
    guitest::FakeSounds sounds;
    FakeProfileQueries profiles;
    FakeSaveLocationOwner player;
    CPetsDialog* pets = nullptr;
    CBuyPetsDialogEx* shop = nullptr;
};

TEST_F(PetShopTest, APageShowsTheUnboughtItemsCentredWithTheirPreviews) {
    ASSERT_TRUE(shop->ShowForPet(pets, Pet("page")));
    CBuyPetsDialogExItemPanel* panel = shop->itemPanel;
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->items.size(), 2u) << "p2 is bought already";
    EXPECT_EQ(panel->items[0].record->item_name, "p1");
    EXPECT_EQ(panel->items[1].record->item_name, "p3");
    // Two items take 80 of the 200, which leaves 60 on either side: the first stands at 170 and
    // the second 40 further on, at 210.
    EXPECT_EQ(panel->items[0].x, 100 + 10 + 60) << "200/2 - 2*40/2 into the zone";
    EXPECT_EQ(panel->items[1].x, 100 + 10 + 100);
    // 300 + 5: the row is measured from the panel's base position, although the panel is set to
    // move to its second one.
    EXPECT_EQ(panel->items[0].y, 305);
    EXPECT_EQ(Pet("v1")->index, 0u);
    EXPECT_EQ(Pet("v2")->index, 1u) << "the bought one's preview";
    // hero, v1 and v2 are held, v2 even though its item is not in the panel; p3 has no preview to
    // add.
    EXPECT_EQ(shop->previews.size(), 3u) << "the page's hero and two item previews";
    EXPECT_EQ(panel->switchState, 1) << "moving to its second position";
    EXPECT_TRUE(shop->GetControl("cover")->IsVisible());
    EXPECT_EQ(shop->GetControl("close")->position.x, 10);
    EXPECT_EQ(shop->GetControl("back")->position, (engVector{40, 50}));
    Frame(shop, 0, 0);
    EXPECT_EQ(shop->moneyControl->GetText(), L"5");
    EXPECT_FALSE(shop->ShowForPet(nullptr, Pet("page")));
}

TEST_F(PetShopTest, ClickingAnItemBuysItAndTheLastPurchaseMovesThePanelBack) {
    // This adds nothing: the counter stays at 5, and two purchases at 1 each leave the 3 checked
    // at the end.
    player.mainRecord.AddCounters("star:0", false);
    Pet("p1")->price = 1, Pet("p1")->buyResource = "star";
    Pet("p3")->price = 1, Pet("p3")->buyResource = "star";
    shop->ShowForPet(pets, Pet("page"));
    // 172, 307 lies just inside the first item, whose corner is at 170, 305.
    Frame(shop, 172, 307, true);
    // One purchase changes three figures: the sold pet goes to 2, its preview from 0 to 1, and
    // poser to its buy_state of 3, although the mouse is over p1, whose hover pose is 1.
    EXPECT_EQ(Pet("p1")->index, 2u);
    EXPECT_EQ(Pet("v1")->index, 1u);
    EXPECT_EQ(Pet("poser")->index, 3u) << "set_buy_state";
    ASSERT_EQ(shop->itemPanel->items.size(), 1u);
    // A single item leaves 160 free, half of it is 80, so p3 moves from 210 to 190 and the next
    // click has to aim there.
    EXPECT_EQ(shop->itemPanel->items[0].x, 100 + 10 + 80) << "the one left is centred again";
    EXPECT_EQ(shop->itemPanel->switchState, 1);
    Frame(shop, 192, 307, true);
    EXPECT_EQ(Pet("p3")->index, 2u);
    EXPECT_TRUE(shop->itemPanel->items.empty());
    // The panel keeps its second position while something is left to buy and turns back when the
    // last item goes.
    EXPECT_EQ(shop->itemPanel->switchState, 2) << "back to its base position";
    EXPECT_EQ(player.mainRecord.GetCounter("star", false), 3);
}

TEST_F(PetShopTest, HoverPosesAreSetEveryFrameAndUndoneOnce) {
    shop->ShowForPet(pets, Pet("page"));
    CPet* poser = Pet("poser");
    for (int frame = 0; frame < 3; ++frame) Frame(shop, 172, 307);
    EXPECT_EQ(poser->index, 1u);
    int restarts = 0;
    // rfind starting at 0 can match only at the front, so this counts the calls that begin with
    // restart.
    for (const std::string& call : animations.calls) restarts += call.rfind("restart", 0) == 0;
    EXPECT_GE(restarts, 3) << "the pose is started again every frame";
    // 3 is neither the new_state nor the norm_state of p1, so a change away from it shows that the
    // page wrote to poser.
    poser->index = 3;
    Frame(shop, 600, 600);
    EXPECT_EQ(poser->index, 0u) << "leaving applies norm_state";
    // The mouse is still away. If norm_state were applied in every frame off the items, poser
    // would fall back to 0 here.
    poser->index = 3;
    Frame(shop, 600, 600);
    EXPECT_EQ(poser->index, 3u) << "once";
    // 212 falls on p3, which starts at 210. Its new_state of 2 is not applied, yet the page still
    // notes the item as hovered, so leaving it resets poser.
    Frame(shop, 212, 307);
    EXPECT_EQ(poser->index, 3u) << "an item without a preview poses nothing while hovered";
    Frame(shop, 600, 600);
    EXPECT_EQ(poser->index, 0u) << "but leaving it still applies norm_state";
}

TEST_F(PetShopTest, WithAConfirmationOnlyAPositiveCloseBuys) {
    auto* page = dynamic_cast<CBuyPetsDialogEx*>(Top(2, "ShopConfirm"));
    ASSERT_NE(page->confirmDialog, nullptr);
    // 4 out of 5 stars, so a single purchase leaves the 1 checked at the end; nothing may be paid
    // before the confirmation.
    Pet("p1")->price = 4, Pet("p1")->buyResource = "star";
    page->ShowForPet(pets, Pet("page"));
    Frame(page, 172, 307, true);
    EXPECT_TRUE(page->confirmDialog->IsVisible());
    EXPECT_EQ(Pet("p1")->index, 1u);
    page->confirmDialog->Close(0);
    // Lets the event manager work through what the closing left behind before the index is read.
    GetEventManager().Update(0);
    EXPECT_EQ(Pet("p1")->index, 1u) << "closed with 0 buys nothing";
    page->confirmDialog->Show();
    // Event 9 from the confirmation makes the page buy. No item was clicked again, so the choice
    // of p1 has outlived the refusal.
    GetEventManager().SendMessage(0, 9, reinterpret_cast<EventSender>(page->confirmDialog));
    EXPECT_EQ(Pet("p1")->index, 2u);
    EXPECT_EQ(player.mainRecord.GetCounter("star", false), 1);
}

TEST_F(PetShopTest, ClosingPutsThePageBackAndReleasingThePetsScreenIsForgotten) {
    shop->ShowForPet(pets, Pet("page"));
    shop->Close(0);
    // The result is true even though the page was closed with 0; for the confirmation, 0 means no
    // purchase.
    EXPECT_TRUE(shop->result);
    EXPECT_FALSE(shop->GetControl("cover")->IsVisible());
    EXPECT_EQ(shop->GetControl("close")->position.x, 0);
    EXPECT_TRUE(shop->itemPanel->items.empty());
    EXPECT_EQ(shop->petsDialog, nullptr);
    shop->ShowForPet(pets, Pet("page"));
    // Released while the page is open. The page has to drop the screen, its previews and its items
    // at once, or the next Update would work with figures that are gone.
    pets->Release();
    EXPECT_EQ(shop->petsDialog, nullptr) << "the page does not keep a released pets screen";
    EXPECT_TRUE(shop->previews.empty());
    EXPECT_TRUE(shop->itemPanel->items.empty());
    // p1 stood at this spot; with the panel empty, the click selects nothing and there is nothing
    // to buy.
    Frame(shop, 172, 307, true);
    EXPECT_FALSE(shop->BuySelectedItem());
}

TEST_F(PetShopTest, TheShopFileIsReadInsideTheGameFolderOnly) {
    EXPECT_EQ(shop->config.money_resource_name, "star");
    ASSERT_EQ(shop->config.items.size(), 1u);
    EXPECT_EQ(shop->config.items[0].sub_items.size(), 3u);
    EXPECT_EQ(shop->config.items[0].sub_items[0].set_intersect_state[0].new_state, 1);
    // A readable file beside the game folder is still refused.
    const std::string outside = "pet_shop_outside_" + std::to_string(::getpid()) + ".xml";
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before LoadConfig is called. As it exists and is well formed, its place is the reason it is
    // refused.
    std::ofstream(root.parent_path() / outside) << "<config><money_resource_name>coins</money_resource_name></config>";
    EXPECT_FALSE(shop->LoadConfig("../" + outside));
    std::filesystem::remove(root.parent_path() / outside);
    EXPECT_EQ(shop->config.money_resource_name, "star");
    EXPECT_FALSE(shop->LoadConfig("/etc/passwd"));
    EXPECT_FALSE(shop->LoadConfig("Data/none.xml"));
    EXPECT_EQ(shop->config.items.size(), 1u) << "a refused file changes nothing";
    // The search covers the pages at the top level; p1 is a sub item of one of them and is not
    // found.
    EXPECT_NE(shop->FindItemConfig("page"), nullptr);
    EXPECT_EQ(shop->FindItemConfig("p1"), nullptr);
}

}  // namespace
