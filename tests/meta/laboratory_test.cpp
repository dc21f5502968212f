// The laboratory: the offer list follows the dependencies and the bought objects, the buy button
// and the price text follow the money (exactly enough, one short), an artefact goes into the
// inventory each time, the selection stays or moves to the last element, two objects of one name
// are each bought for their own price, and a bought object is drawn in the picture.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "core/EventManager.h"
#include "engine/gfx/RecordingDevice.h"
#include "engine/system/Engine_Impl.h"
#include "flow/FlowGlobals.h"
#include "flow/GuiLookup.h"
#include "gui/Text.h"
#include "hud/HudClasses.h"
#include "hud/inventory/MultiElement.h"
#include "meta/MetaClasses.h"
#include "meta/shop/LaboratoryDialog.h"
#include "tests/gui/GuiTestSupport.h"
#include "tests/support/FakeProfiles.h"

namespace {

// flask: an artefact for 5; burner for 8 once a flask is bought; two lamps for 30 and 3.
const char* const kLabFile =
    "<Laboratory><Resources>lab.res</Resources><Objects_Descs>"
    "<object><name>flask</name><icon_spt>icon</icon_spt><element_spt>element</element_spt>"
    "<position x=\"40\" y=\"60\"/><money>5</money><artefact>1</artefact></object>"
    "<object><name>burner</name><icon_spt>icon</icon_spt><element_spt>element</element_spt>"
    "<position x=\"200\" y=\"120\"/><money>8</money><dependes_objects><item>flask</item></dependes_objects></object>"
    "<object><name>lamp</name><icon_spt>icon</icon_spt><element_spt>element</element_spt><money>30</money></object>"
    "<object><name>lamp</name><icon_spt>icon</icon_spt><element_spt>element</element_spt><money>3</money></object>"
    "</Objects_Descs></Laboratory>";

struct LaboratoryTest : GuiFixture {
    void SetUp() override {
        GuiFixture::SetUp();
        RegisterHudClasses();
        RegisterMetaClasses();
        profiles.current = &player;
        g_nCurrentPlayer = 0;
        WritePng("lab/pic.png", 24, 24);
        Write("lab.res",
              "Texture t { filename = \"lab/pic.png\" }\n"
              "Sprite icon { texture = t rect = 0, 0, 16, 16 }\n"
              "Sprite element { texture = t rect = 0, 0, 24, 24 }\n");
        Write(CLaboratoryDialog::kDataFile, kLabFile);
        WriteLayout("lab_kids.xml",
                    Ctrl("shoping", "<id>1</id><width_segment>80</width_segment><height_segment>50</height_segment>"
                                    "<horizontal>1</horizontal><max_visible>4</max_visible><selectable>1</selectable>",
                         "CMultiElement") +
                        Ctrl("button_buy", "<type>Button</type><id>2</id>") +
                        Ctrl("money_text", "<type>Text</type><id>3</id>") +
                        Ctrl("money_need_text", "<type>Text</type><id>4</id>", "CText"));
        WriteLayout("screen.xml", Ctrl("lab", "<type>Dialog</type><visible>0</visible><ext_path>lab_kids.xml</ext_path>",
                                       "CLaboratoryDialog"));
        ASSERT_TRUE(Load(2, "screen.xml"));
        lab = dynamic_cast<CLaboratoryDialog*>(Top(2, "lab"));
        ASSERT_NE(lab, nullptr);
        lab->LoadParams();
        list = dynamic_cast<CMultiElement*>(lab->GetControl("shoping"));
        ASSERT_NE(list, nullptr);
    }
    void TearDown() override {
        GetEventManager().Clear();
        ClearGuiObjectCache();
        GuiFixture::TearDown();
    }
    int& Money() { return player.mainRecord.m_nMoney; }
    std::map<std::string, int>& Bought() { return player.mainRecord.m_mapShopItems; }
    void Select(int element) {
        list->m_nSelected = element;
        lab->Update(0);
    }
    void ClickBuy() {
        GetEventManager().SendMessage(0, 1, reinterpret_cast<EventSender>(lab->GetControl("button_buy")));
        lab->Update(0);
    }
    // The offered objects by name and price, in list order.
    std::vector<std::string> Offer() {
        std::vector<std::string> names;
        for (int i = 0; i < list->GetElementCount(); ++i) {
            const CLaboratoryDialog::LabObject* object = lab->OfferedObject(i);
            names.push_back(object ? object->desc.name + ":" + std::to_string(object->desc.money) : "?");
        }
        return names;
    }
    bool BuyEnabled() { return lab->GetControl("button_buy")->IsEnabled(); }
    CText* NeedText() { return dynamic_cast<CText*>(lab->GetControl("money_need_text")); }
    int FlasksHeld() {
        for (const Item& item : player.mainRecord.GetLocationState(0).items)
            if (item.name == "flask") return item.count;
        return 0;
    }
    // The top left corners of the element pictures drawn (the list's icons are smaller).
    std::vector<std::array<float, 2>> DrawnQuads() {
        auto* device = dynamic_cast<RecordingDevice*>(&static_cast<Engine_Impl*>(engine)->GfxRenderer()->Device());
        if (!device) return {};
        device->draws.clear();
        engine->Gfx_BeginScene();
        lab->Render();
        engine->Gfx_EndScene();
        std::vector<std::array<float, 2>> quads;
        for (const RecordedDraw& d : device->draws)
            for (size_t q = 0; q + 3 < d.vertices.size(); q += 4)
                if (d.vertices[q + 2].y - d.vertices[q].y == 24) quads.push_back({d.vertices[q].x, d.vertices[q].y});
        return quads;
    }

    guitest::FakeSounds sounds;
    FakeProfileQueries profiles;
    FakeSaveLocationOwner player;
    CLaboratoryDialog* lab = nullptr;
    CMultiElement* list = nullptr;
};

TEST_F(LaboratoryTest, AnArtefactIsBoughtAgainAndAgainAndUnlocksWhatDependsOnIt) {
    Money() = 12;
    lab->Show();
    EXPECT_EQ(Offer(), (std::vector<std::string>{"flask:5", "lamp:30", "lamp:3"})) << "the burner waits for a flask";
    Select(0);
    ClickBuy();
    EXPECT_EQ(Money(), 7);
    EXPECT_EQ(Offer(), (std::vector<std::string>{"flask:5", "burner:8", "lamp:30", "lamp:3"}));
    EXPECT_EQ(list->m_nSelected, 0) << "the selection stays on its index";
    EXPECT_EQ(FlasksHeld(), 1);
    ClickBuy();
    EXPECT_EQ(Money(), 2);
    EXPECT_EQ(FlasksHeld(), 2) << "one more of the held item, not a second item";
    EXPECT_EQ(Bought(), (std::map<std::string, int>{{"flask", 2}}));
    EXPECT_EQ(sounds.started.back(), "buy_shop_artefact");
    EXPECT_TRUE(lab->objects[0].animating);
}

// The open laboratory is the top modal dialog, so its list does nothing of its own: a press on an
// offered icon selects it through the laboratory; a press beside the icons or without the button
// going down keeps the selection.
TEST_F(LaboratoryTest, APressOnAnOfferedIconSelectsIt) {
    Money() = 12;
    lab->Show();
    ASSERT_EQ(list->GetElementCount(), 3);
    const engVector second = list->GetSlotPosition(1, true);
    const auto press = [&](float x, float y, bool down) {
        host.mouseX = x;
        host.mouseY = y;
        host.pressed = down;
        lab->Update(0);
        host.pressed = false;
    };
    press(second.x + 8, second.y + 8, false);
    EXPECT_EQ(list->m_nSelected, -1) << "hovering selects nothing";
    press(second.x + 8, second.y + 8, true);
    EXPECT_EQ(list->m_nSelected, 1);
    EXPECT_EQ(NeedText()->text, L"30") << "the price of the lamp for 30";
    press(second.x + 300, second.y + 300, true);
    EXPECT_EQ(list->m_nSelected, 1) << "a press beside the icons keeps the selection";
}

TEST_F(LaboratoryTest, TheBuyButtonAndThePriceFollowTheMoney) {
    Bought()["flask"] = 1;
    struct Case {
        int money;
        bool enabled;
    };
    for (const Case c : {Case{8, true}, Case{7, false}}) {
        SCOPED_TRACE(c.money);
        Money() = c.money;
        lab->Show();
        Select(1);
        EXPECT_EQ(lab->GetControl("money_text")->text, std::to_wstring(c.money));
        EXPECT_EQ(NeedText()->text, L"8");
        EXPECT_EQ(NeedText()->usePrimaryFont, c.enabled);
        EXPECT_EQ(BuyEnabled(), c.enabled);
        ClickBuy();
        EXPECT_EQ(Money(), c.enabled ? 0 : c.money);
        EXPECT_EQ(Bought().count("burner"), c.enabled ? 1u : 0u);
        Bought().erase("burner");
    }
}

TEST_F(LaboratoryTest, BuyingThePlainObjectRemovesItAndTheSelectionMovesToTheLastElement) {
    Bought()["flask"] = 1;
    Money() = 8;
    lab->Show();
    Select(3);  // the lamp for 3, the last element
    ClickBuy();
    EXPECT_EQ(Money(), 5);
    EXPECT_EQ(Offer(), (std::vector<std::string>{"flask:5", "burner:8"})) << "both lamps share the bought name";
    EXPECT_EQ(list->m_nSelected, 1) << "past the end: the last element";
    EXPECT_FALSE(BuyEnabled()) << "the burner costs 8";
    EXPECT_EQ(NeedText()->text, L"8");
    EXPECT_EQ(sounds.started.back(), "buy_shop");
    EXPECT_TRUE(lab->objects[3].bought);
}

// Two objects of one name: the list shows both, FindObject answers with the first, and each
// element stands for its own object and price. Money never goes below 0.
TEST_F(LaboratoryTest, EachElementIsBoughtForItsOwnPriceAndMoneyNeverGoesBelowZero) {
    Money() = 10;
    lab->Show();
    EXPECT_EQ(lab->FindObject("lamp")->desc.money, 30);
    Select(1);  // the lamp for 30
    EXPECT_FALSE(BuyEnabled());
    ClickBuy();
    EXPECT_EQ(Money(), 10);
    EXPECT_TRUE(Bought().empty());

    Select(2);  // the lamp for 3
    EXPECT_TRUE(BuyEnabled());
    Money() = 2;  // spent elsewhere after the last update
    lab->OnBuy();
    EXPECT_EQ(Money(), 2);
    EXPECT_TRUE(Bought().empty());

    Money() = 3;
    Select(2);
    lab->OnBuy();
    EXPECT_EQ(Money(), 0);
    EXPECT_EQ(Bought(), (std::map<std::string, int>{{"lamp", 1}}));
}

TEST_F(LaboratoryTest, ABoughtObjectIsDrawnAtItsPlaceAndALockedOneIsNot) {
    lab->Show();
    EXPECT_TRUE(DrawnQuads().empty());
    Bought()["burner"] = 1;
    lab->Show();
    EXPECT_EQ(DrawnQuads(), (std::vector<std::array<float, 2>>{{200, 120}}));
}

TEST_F(LaboratoryTest, AMissingFileOrOneLeavingTheGameFolderLeavesTheLaboratoryEmpty) {
    for (const char* path : {"Data/none.xml", "../outside.xml"}) {
        SCOPED_TRACE(path);
        lab->LoadDescription(path);
        lab->Show();
        EXPECT_TRUE(lab->objects.empty());
        EXPECT_EQ(list->GetElementCount(), 0);
    }
}

}  // namespace
