// The resource popup: its text token by count, the four counts put in, the text position, the one
// button shown and what it opens, its life and press test, the queue's rule that it waits while
// any popup shows, and a copy that cannot open not holding up the queue.
#include <gtest/gtest.h>

#include <pugixml.hpp>
#include <string>
#include <vector>

#include "core/EventManager.h"
#include "data/GameParamsGlobal.h"
#include "engine/text/Localization.h"
#include "flow/AchievementList.h"
#include "flow/GuiLookup.h"
#include "meta/MetaClasses.h"
#include "meta/achievements/AchievementPopupManager.h"
#include "meta/shop/ResourceAnnounce.h"
#include "meta/shop/ResourceObtainDialog.h"
#include "tests/gui/GuiTestSupport.h"
#include "tests/meta/PopupQueueSupport.h"
#include "tests/support/FakeProfiles.h"

namespace {

// Drives the resource popup from a posted notice to its closing, with real layouts and a fake
// player profile. A test writes the description file, then loads the layer, then posts to the
// queue; the file comes first because the dialog reads it while loading its params. The queue
// opens a copy of the layout's dialog on its resource stack, and the tests read texts, buttons and
// age from that copy. Params, description tables, texts and the queue are global, so SetUp sets
// them and TearDown clears or restores them.
struct ResourcePopupTest : GuiFixture {
    void SetUp() override {
        GuiFixture::SetUp();
        RegisterMetaClasses();
        savedParams = GameParams();
        GameParams().achiev_dlg_life_time = 3;
        // The name is listed twice on purpose: texts must show 12, the later total, and not 10.
        GameParams().resource_count = {{"star", 10}, {"star", 12}};
        profiles.current = &player;
        // Both tables are static and outlive any one dialog, so records left by an earlier test
        // would otherwise still be found here.
        CResourceObtainDialog::DescTable().clear();
        CResourceObtainDialog::TotalTable().clear();
        ResetQueue();
        const std::string texts =
            "<Localization><Element><Token>star_got</Token><Text>one star</Text></Element>"
            "<Element><Token>star_got_multi</Token><Text>%NUM% stars of %TOTAL%, %LEFT% left, %CURRENT_NUM% held, %NUM%"
            "</Text></Element><Element><Token>star_count</Token><Text>[%CURRENT_NUM%/%TOTAL%]</Text></Element>"
            "</Localization>";
        GetLocalization().LoadFromMemory(texts.data(), texts.size(), "texts.xml");
    }
    void TearDown() override {
        // The stacks hold plain pointers to popups, so the queue is emptied before the base
        // fixture is torn down.
        ResetQueue();
        GetEventManager().Clear();
        GetAchievementList().Release();
        ClearGuiObjectCache();
        CResourceObtainDialog::DescTable().clear();
        CResourceObtainDialog::TotalTable().clear();
        GetLocalization().LoadFromMemory("", 0, "none");
        GameParams() = savedParams;
        GuiFixture::TearDown();
    }
    static void ResetQueue() { ResetPopupQueue(); }
    static AchievementPopupManager& Queue() { return GetAchievementPopupManager(); }
    // Several records can be passed joined together, since the wrapper adds just the two outer
    // elements.
    void WriteDescs(const std::string& resources) {
        Write(CResourceObtainDialog::kDescFile, "<Dialog_params><resources>" + resources + "</resources></Dialog_params>");
    }
    // The popup template and its children, an achievement popup and a dialog the button opens.
    void LoadPopupLayer() {
        WriteLayout("popup.xml",
                    Ctrl("text_desc", "<type>Text</type><id>1</id><pos x=\"5\" y=\"6\"/><font>plain</font>") +
                        Ctrl("resource_count", "<type>Text</type><id>2</id>", "CText") +
                        Ctrl("BtnShowDialogShop", "<type>Button</type><id>3</id><pos x=\"150\" y=\"0\"/><size x=\"20\" y=\"20\"/>",
                             "CButton") +
                        Ctrl("BtnShowDialogPets", "<type>Button</type><id>4</id>", "CButton"));
        // The dialog sits at (500, 10) and the shop button at (150, 0) inside it, so on screen the
        // button covers x 650 to 670 and y 10 to 30. The press test relies on these numbers.
        WriteLayout("screen.xml",
                    Ctrl("ResourceObtainDialog",
                         "<type>Dialog</type><visible>0</visible><pos x=\"500\" y=\"10\"/><size x=\"200\" y=\"50\"/>"
                         "<ext_path>popup.xml</ext_path>",
                         "CResourceObtainDialog") +
                        Ctrl("achiev_dialog", "<type>Dialog</type><visible>0</visible><size x=\"200\" y=\"50\"/>",
                             "CAchievementDialog") +
                        Ctrl("CollectionDialog", "<type>Dialog</type><visible>0</visible>", "TestDialog"));
        // ASSERT_TRUE returns without a value on failure, so this helper has to stay void.
        ASSERT_TRUE(Load(2, "screen.xml"));
        Queue().Init();
    }
    // Gives the newest popup of the resource stack, or null when the stack is empty or holds
    // another type. TextOf and Frame use the result unchecked, so a popup must be showing when
    // they are called.
    CResourceObtainDialog* Popup() {
        auto& shown = Queue().stacks[AchievementPopupManager::kResourceStack].shown;
        return shown.empty() ? nullptr : dynamic_cast<CResourceObtainDialog*>(shown.back());
    }
    std::wstring TextOf(const char* control) { return Popup()->GetControl(control)->text; }
    // The popup ages first and the queue runs after it, so the queue sees the popup's state from
    // the same frame.
    void Frame(float dt) {
        Popup()->UpdateTransition(dt);
        Queue().Update(dt);
    }

    TGameParams savedParams;
    FakeProfileQueries profiles;
    FakeSaveLocationOwner player;
};

const char* const kStarDesc =
    "<resource><resource_name>star</resource_name><localized_text>star_got</localized_text>"
    "<ctrl_resource_count_text>star_count</ctrl_resource_count_text><text_pos> 100 | 250 </text_pos>"
    "<show_button>BtnShowDialogShop</show_button><open_dialog_by_click>CollectionDialog</open_dialog_by_click></resource>";

TEST_F(ResourcePopupTest, ExactlyOneTakesThePlainTokenAndTheCountsGoInInTheirOrder) {
    WriteDescs(kStarDesc);
    LoadPopupLayer();
    player.mainRecord.AddCounters("star:7", false);
    // The two fives in the texts come from different sums: 12 in total less 7 received leaves 5,
    // and 7 received less 2 spent is 5 held. Spending does not raise the number left.
    player.mainRecord.SpendCounter("star", 2, false);  // 5 held, 7 received
    struct Case {
        int count;
        std::wstring text;
    };
    // Zero takes the "_multi" token just as 2 does, so the choice is whether the count is exactly
    // 1, not whether it is above 1.
    for (const Case& c : {Case{1, L"one star"}, Case{0, L"0 stars of 12, 5 left, 5 held, 0"},
                          Case{2, L"2 stars of 12, 5 left, 5 held, 2"}}) {
        SCOPED_TRACE(c.count);
        // Without the reset the popup of the previous case would still be showing and the next
        // notice would wait in the queue.
        ResetQueue();
        Queue().PostResourceObtained("star", c.count);
        ASSERT_NE(Popup(), nullptr);
        EXPECT_EQ(TextOf("text_desc"), c.text) << "the later total of a name wins; a placeholder twice is put in twice";
        EXPECT_EQ(TextOf("resource_count"), L"[5/12]");
        EXPECT_EQ(Popup()->GetControl("text_desc")->GetFont(), "plain");
        EXPECT_FLOAT_EQ(Popup()->GetControl("text_desc")->position.x, 100);
        EXPECT_FLOAT_EQ(Popup()->GetControl("text_desc")->position.y, 250);
        // The count line follows the y of text_pos as well, although the record names no position
        // for it.
        EXPECT_FLOAT_EQ(Popup()->GetControl("resource_count")->position.y, 250);
    }
}

TEST_F(ResourcePopupTest, WithoutATotalTheTotalIsEmptyAndTheLeftCountIsMinusTheReceived) {
    GameParams().resource_count.clear();
    WriteDescs(kStarDesc);
    LoadPopupLayer();
    player.mainRecord.AddCounters("star:7", false);
    Queue().PostResourceObtained("star", 3);
    ASSERT_NE(Popup(), nullptr);
    // With no total listed the sum starts from 0, so 0 - 7 gives -7, while the total itself is put
    // in as empty text and not as 0.
    EXPECT_EQ(TextOf("text_desc"), L"3 stars of , -7 left, 7 held, 3");
}

TEST_F(ResourcePopupTest, TheTextPositionTakesEachGivenNumberAndKeepsTheControlsOtherwise) {
    struct Case {
        const char* text;
        float x, y;
    };
    // A part that is missing leaves its coordinate alone, so "|40" turns (5, 6) into (5, 40). A
    // part that is there but is no number still writes: the "x" in "1.5|x" makes y 0 and does not
    // keep 6.
    for (const Case& c : {Case{" 100 | 250 ", 100, 250}, Case{"100", 100, 6}, Case{"|40", 5, 40}, Case{"", 5, 6},
                          Case{"1.5|x", 1.5f, 0}}) {
        SCOPED_TRACE(c.text);
        engVector pos{5, 6};
        ReadPopupTextPos(c.text, pos);
        EXPECT_FLOAT_EQ(pos.x, c.x);
        EXPECT_FLOAT_EQ(pos.y, c.y);
    }
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string("<Dialog_params><resources><resource><resource_name>a</resource_name><text_pos>100"
                                "</text_pos></resource><other><resource_name>b</resource_name></other>"
                                "<resource><localized_text>t</localized_text></resource></resources></Dialog_params>"));
    // The second argument is the position a record starts from, so "100" without a y yields (100,
    // 6).
    const auto table = ReadResourceObtainDescs(doc, {5, 6});
    ASSERT_EQ(table.size(), 1u) << "only named \"resource\" records with a name";
    EXPECT_FLOAT_EQ(table.at("a").text_pos.y, 6) << "the control's own y stays";
}

TEST_F(ResourcePopupTest, APressOutsideNeitherClosesNorAgesItAndOneInsideClosesAtOnce) {
    WriteDescs(kStarDesc);
    LoadPopupLayer();
    Queue().PostResourceObtained("star", 1);
    // The pointer is kept because Popup() turns null once the popup is retired, while its finished
    // flag is still read after that.
    CResourceObtainDialog* popup = Popup();
    ASSERT_NE(popup, nullptr);
    Frame(1);
    EXPECT_FLOAT_EQ(popup->elapsed, 1);
    host.pressed = true;
    host.mouseX = 10, host.mouseY = 300;
    Frame(1);
    EXPECT_FLOAT_EQ(popup->elapsed, 1) << "a press outside does not age it";
    EXPECT_FALSE(popup->finished);
    host.mouseX = 660, host.mouseY = 20;
    popup->UpdateTransition(1);
    EXPECT_FALSE(popup->finished) << "a press on its shown button is the button's";
    host.mouseX = 510, host.mouseY = 20;
    // At most 2.1 of the life of 3 can have passed by now, so it is the press inside the dialog
    // and off the button that ends it, not its age.
    popup->UpdateTransition(0.1f);
    EXPECT_TRUE(popup->finished);
    EXPECT_EQ(Popup(), nullptr) << "retired";
}

TEST_F(ResourcePopupTest, ItGoesWhenItsLifeIsOverNotBefore) {
    WriteDescs(kStarDesc);
    LoadPopupLayer();
    Queue().PostResourceObtained("star", 1);
    CResourceObtainDialog* popup = Popup();
    Frame(2.9f);
    EXPECT_FALSE(popup->finished);
    // 2.9 and 0.1 add up to the life of 3 set in SetUp, so reaching the limit is enough to end it.
    popup->UpdateTransition(0.1f);
    EXPECT_TRUE(popup->finished);
}

TEST_F(ResourcePopupTest, OnlyTheNamedButtonShowsAndItsClickHidesThePopupsAndOpensItsDialog) {
    // The coin's button name is a real one with a letter added, so a match on the beginning of the
    // name would wrongly show the shop button.
    WriteDescs(std::string(kStarDesc) +
               "<resource><resource_name>coin</resource_name><show_button>BtnShowDialogShopX</show_button></resource>");
    LoadPopupLayer();
    Queue().PostResourceObtained("coin", 1);
    ASSERT_NE(Popup(), nullptr);
    EXPECT_FALSE(Popup()->GetControl("BtnShowDialogShop")->IsVisible());
    EXPECT_FALSE(Popup()->GetControl("BtnShowDialogPets")->IsVisible()) << "a name that is neither hides both";
    ResetQueue();

    Queue().PostResourceObtained("star", 1);
    CResourceObtainDialog* popup = Popup();
    ASSERT_NE(popup, nullptr);
    CBaseGui* shop = popup->GetControl("BtnShowDialogShop");
    EXPECT_TRUE(shop->IsVisible());
    EXPECT_FALSE(popup->GetControl("BtnShowDialogPets")->IsVisible());
    auto* album = dynamic_cast<CXDialog*>(Top(2, "CollectionDialog"));
    ASSERT_FALSE(album->IsVisible());
    // The message stands in for a click: the button's own address is the sender, which ties the
    // event to this popup's copy of the button.
    GetEventManager().SendMessage(0, 1, reinterpret_cast<EventSender>(shop));
    EXPECT_TRUE(album->IsVisible());
    EXPECT_TRUE(Queue().stacks[AchievementPopupManager::kResourceStack].shown.empty()) << "every popup goes";
}

TEST_F(ResourcePopupTest, ItWaitsWhileAnyPopupShowsAndTheTemplateNeverDraws) {
    WriteDescs(kStarDesc);
    LoadPopupLayer();
    GetAchievementList().Entries() = {{"a"}};
    Queue().PostAchievement(GetAchievementList().FindByName("a"));
    // The resource stack is empty at this point, yet the notice waits, because the achievement
    // popup on stack 0 counts as well.
    Queue().PostResourceObtained("star", 1);
    EXPECT_EQ(Popup(), nullptr);
    ASSERT_EQ(Queue().resourceQueue.size(), 1u);
    Queue().ClosePopup(Queue().stacks[0].shown[0]);
    Queue().Update(0.1f);
    Queue().Update(0.1f);
    EXPECT_NE(Popup(), nullptr) << "shown once the stacks are empty";
    EXPECT_TRUE(Queue().resourceQueue.empty());
    EXPECT_TRUE(dynamic_cast<CResourceObtainDialog*>(Top(2, "ResourceObtainDialog"))->isTemplate);
}

TEST_F(ResourcePopupTest, WithoutDescriptionsNoPopupOpensAndNothingIsHeldUp) {
    LoadPopupLayer();
    Queue().PostResourceObtained("star", 1);
    EXPECT_EQ(Popup(), nullptr);
    // The notice is used up even though nothing could open; if it stayed at the head of the queue,
    // those behind it would wait for good.
    EXPECT_TRUE(Queue().resourceQueue.empty());
    Queue().Update(0.1f);
    EXPECT_TRUE(Queue().stacks[AchievementPopupManager::kResourceStack].shown.empty()) << "the copy left the stack";
    WriteDescs(kStarDesc);
    // The first load found no file and left the table empty, so the template has to load its
    // params again before a notice can open.
    Top(2, "ResourceObtainDialog")->LoadParams();
    Queue().PostResourceObtained("star", 1);
    EXPECT_NE(Popup(), nullptr) << "the file is tried again and the next notice shows";
}

TEST_F(ResourcePopupTest, TheDeveloperKeyGivesAHundredOfEveryListedResourceAndAnnouncesEach) {
    GameParams().resource_count = {{"star", 10}, {"coin", 5}};
    WriteDescs(kStarDesc);
    LoadPopupLayer();
    GiveDeveloperResources();
    EXPECT_EQ(player.mainRecord.GetCounter("star", false), 100);
    EXPECT_EQ(player.mainRecord.GetCounter("coin", false), 100);
    ASSERT_EQ(Queue().resourceQueue.size(), 1u) << "the star's popup made way for the coin's";
    EXPECT_EQ(Queue().resourceQueue[0].name, "coin");
    Queue().Update(0.1f);
    Queue().Update(0.1f);
    // The coin has no record of its own and its popup opens all the same; a table that holds the
    // star's record is enough.
    ASSERT_NE(Popup(), nullptr);
    EXPECT_EQ(Popup()->resourceName, "coin");
    EXPECT_EQ(Popup()->count, 100);
    profiles.current = nullptr;
    GiveDeveloperResources();
    // A second gift would have made it 200, so 100 shows that the call without a profile changed
    // nothing.
    EXPECT_EQ(player.mainRecord.GetCounter("star", false), 100) << "no profile, nothing given";
}

}  // namespace
