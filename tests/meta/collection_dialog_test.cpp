// The collection album: which pages are open and in what order they stand after opening, the
// counter and the two buttons, a page's texts and pictures, the location filter, the open order
// with shared ordinals, and a data file outside the game folder.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/EventManager.h"
#include "engine/text/Localization.h"
#include "flow/GuiLookup.h"
#include "meta/MetaClasses.h"
#include "meta/shop/CollectionDialog.h"
#include "tests/gui/GuiTestSupport.h"
#include "tests/support/FakeProfiles.h"

namespace {

// A page opens when the player's record holds a counter with the page's name. The album takes such
// changes up when it is shown, so the tests change the counters, then close the album and show it
// again.
struct CollectionDialogTest : GuiFixture {
    void SetUp() override {
        GuiFixture::SetUp();
        RegisterMetaClasses();
        profiles.current = &player;
        WritePng("album/open.png", 40, 30);
        WritePng("album/closed.png", 20, 10);
        // The open picture is 40 wide and the closed one 20, so a control's bounds.right tells
        // which of them it holds.
        Write("gui.res", "Texture t_open { filename = \"album/open.png\" }\nSprite pic_open { texture = t_open rect = 0, 0, "
                         "40, 30 }\nTexture t_closed { filename = \"album/closed.png\" }\nSprite pic_closed { texture = "
                         "t_closed rect = 0, 0, 20, 10 }\n");
        const std::string texts = "<Localization><Element><Token>tok</Token><Text>a text</Text></Element></Localization>";
        GetLocalization().LoadFromMemory(texts.data(), texts.size(), "texts.xml");
    }
    void TearDown() override {
        GetEventManager().Clear();
        ClearGuiObjectCache();
        GetLocalization().LoadFromMemory("", 0, "none");
        GuiFixture::TearDown();
    }
    // The album in the location layer with the pages' file; `flags` are the root's attributes.
    CCollectionDialog* LoadAlbum(const std::string& flags, const std::string& collections,
                                 const std::string& dataFile = "Data/album.xml") {
        // The pages go to this path whatever `dataFile` says; that argument only changes the path
        // the layout names. A test can so point the album at another place.
        Write("Data/album.xml", "<Collections " + flags + ">" + collections + "</Collections>");
        // These are the controls the album and its pages refer to by name. The control not_image
        // is a Text, there for the case of an image aimed at a control of the wrong type.
        WriteLayout("album_kids.xml",
                    Ctrl("MainImage", "<type>BackGround</type><id>1</id>") +
                        Ctrl("title_desc", "<type>Text</type><id>2</id>") +
                        Ctrl("button_left", "<type>Button</type><id>3</id>") +
                        Ctrl("button_right", "<type>Button</type><id>4</id>") +
                        Ctrl("txt", "<type>Text</type><id>5</id>") + Ctrl("img", "<type>BackGround</type><id>6</id>") +
                        Ctrl("not_image", "<type>Text</type><id>7</id>"));
        WriteLayout("screen.xml", Ctrl("CollectionDialog",
                                       "<type>Dialog</type><visible>0</visible><data_file>" + dataFile +
                                           "</data_file><ext_path>album_kids.xml</ext_path>",
                                       "CCollectionDialog"));
        // This function returns a value, so it cannot use ASSERT; a failed load comes back as
        // null, as does a control of another class.
        if (!Load(2, "screen.xml")) return nullptr;
        return dynamic_cast<CCollectionDialog*>(Top(2, "CollectionDialog"));
    }
    // Pages with a name alone have no location filter, so they stay in whatever location the
    // player is.
    static std::string Pages(const std::vector<std::string>& names) {
        std::string body;
        for (const std::string& name : names) body += "<Collection name=\"" + name + "\"/>";
        return body;
    }
    // Gives the pages in their current order, with + for open and - for closed, so one comparison
    // checks both order and state.
    static std::vector<std::string> Order(const CCollectionDialog* album) {
        std::vector<std::string> names;
        for (const TCollectionPage& page : album->pages) names.push_back(page.name + (page.open ? "+" : "-"));
        return names;
    }
    static std::wstring Title(CCollectionDialog* album) { return album->GetControl("title_desc")->text; }
    static bool Enabled(CCollectionDialog* album, const char* button) { return album->GetControl(button)->IsEnabled(); }
    // Sends the button's message with the control as its sender, so the album is reached through
    // its event handling and not by a direct call.
    void Click(CCollectionDialog* album, const char* button) {
        GetEventManager().SendMessage(0, 1, reinterpret_cast<EventSender>(album->GetControl(button)));
    }

    FakeProfileQueries profiles;
    FakeSaveLocationOwner player;
};

TEST_F(CollectionDialogTest, OpenPagesComeFirstTheAskedOneLastAmongThemAndTheRightButtonStopsAtAClosedPage) {
    CCollectionDialog* album = LoadAlbum("", Pages({"a", "b", "c", "d", "e"}));
    ASSERT_NE(album, nullptr);
    // One string adds three counters, separated by bars.
    player.mainRecord.AddCounters("a|c|d", false);
    album->OpenCollection("a");
    EXPECT_TRUE(album->IsVisible());
    // Of the open pages a, c and d, the asked page a moves behind the others; the closed b and e
    // follow in file order. That puts a at index 2, the third page, and five pages minus one make
    // the 4 of the title.
    EXPECT_EQ(Order(album), (std::vector<std::string>{"c+", "d+", "a+", "b-", "e-"}));
    EXPECT_EQ(album->current, 2);
    EXPECT_EQ(Title(album), L"3/4") << "the page count minus one";
    EXPECT_TRUE(Enabled(album, "button_left"));
    EXPECT_FALSE(Enabled(album, "button_right")) << "the next page is closed";
    Click(album, "button_left");
    EXPECT_EQ(album->current, 1);
    EXPECT_EQ(Title(album), L"2/4");
    EXPECT_TRUE(Enabled(album, "button_right"));
    Click(album, "button_left");
    EXPECT_FALSE(Enabled(album, "button_left"));

    album->Close(0);
    // Page b has no counter, so the album opens at its first page instead.
    album->OpenCollection("b");
    EXPECT_EQ(album->current, 0) << "a closed page cannot be the target";
}

TEST_F(CollectionDialogTest, ThreeOpenPagesShowTwoOfTwoOnTheSecondAndAPageWhoseCountFellIsClosedAgain) {
    CCollectionDialog* album = LoadAlbum("", Pages({"a", "b", "c"}));
    player.mainRecord.AddCounters("a|b|c", false);
    album->Show();
    album->ShowPage(1, true);
    EXPECT_EQ(Title(album), L"2/2");
    EXPECT_FALSE(Enabled(album, "button_right") && album->current == 2);
    // Takes the counter of b from 1 to 0. The page moves behind the open ones at the next Show,
    // and a and c keep their order.
    player.mainRecord.SpendCounter("b", 1, false);
    album->Close(0);
    album->Show();
    EXPECT_EQ(Order(album), (std::vector<std::string>{"a+", "c+", "b-"}));
}

TEST_F(CollectionDialogTest, TheLastFoundPageOpensAndWithoutOpenPagesTheCounterIsEmpty) {
    CCollectionDialog* album = LoadAlbum("show_last_found=\"1\"", Pages({"a", "b", "c"}));
    // No counter exists yet, so there is no found page to go to: the album still opens, at index
    // 0.
    album->Show();
    EXPECT_EQ(album->current, 0);
    EXPECT_EQ(Title(album), L"");
    EXPECT_TRUE(album->IsVisible());
    player.mainRecord.AddCounters("a|b", false);
    album->Close(0);
    album->Show();
    // Both a and b are open, and b, the later of the two, is at index 1. The title follows as page
    // 2 of three minus one.
    EXPECT_EQ(album->current, 1);
    EXPECT_EQ(Title(album), L"2/2");
}

TEST_F(CollectionDialogTest, OpenOrderSortsByFirstCountAndKeepsPagesThatShareAnOrdinal) {
    CCollectionDialog* album = LoadAlbum("save_page_open_order=\"1\"", Pages({"x", "y", "z", "w"}));
    // z is counted before w, which gives it the lower ordinal.
    player.mainRecord.AddCounters("z", false);
    player.mainRecord.AddCounters("w", false);
    player.mainRecord.EnsureCounter("y", 1, false);  // ordinal 0, as one held by the paired profile only
    player.mainRecord.EnsureCounter("x", 1, false);
    album->Show();
    // x and y share ordinal 0 and come before z and w, in file order. Sorting through a map keyed
    // by the ordinal alone would lose one of the two.
    EXPECT_EQ(Order(album), (std::vector<std::string>{"x+", "y+", "z+", "w+"}));
}

TEST_F(CollectionDialogTest, APageShowsItsTextsOnlyWhenOpenOrMarkedAndItsPictureForItsState) {
    // The places of the text box and the image are relative to the page's own 100, 50, and the
    // checks below depend on that sum.
    const std::string page =
        "<Collection name=\"p\"><sprite_open>pic_open</sprite_open><sprite_close>pic_closed</sprite_close>"
        "<pos x=\"100\" y=\"50\"/><textbox><ctrl>txt</ctrl><text>tok</text><angle>90</angle><pos x=\"5\" y=\"6\"/>"
        "<size x=\"70.8\" y=\"20\"/><disabled>0</disabled></textbox>"
        "<image ctrl=\"img\" sprite_name=\"pic_open\"><pos><x>1</x><y>2</y></pos></image>"
        "<image ctrl=\"not_image\" sprite_name=\"pic_open\"/></Collection>";
    CCollectionDialog* album = LoadAlbum("", page);
    album->Show();
    // The pointer stays good over closing and showing again, since the album changes the same
    // control and makes no new one.
    CBaseGui* main = album->GetControl("MainImage");
    EXPECT_EQ(main->bounds.right, 20) << "the closed picture";
    EXPECT_FLOAT_EQ(main->position.x, 100);
    EXPECT_EQ(album->GetControl("txt")->text, L"") << "closed, not marked";
    EXPECT_EQ(album->pages[0].images[1].control, nullptr) << "only a BackGround control takes an image";
    player.mainRecord.AddCounters("p", false);
    album->Close(0);
    album->Show();
    EXPECT_EQ(main->bounds.right, 40);
    CBaseGui* text = album->GetControl("txt");
    EXPECT_EQ(text->text, L"a text");
    // The page's place plus the box's own: 100 + 5 = 105, and 50 + 6 = 56 for y. The image's y
    // below is 50 + 2 = 52 in the same way.
    EXPECT_FLOAT_EQ(text->position.x, 105);
    EXPECT_FLOAT_EQ(text->position.y, 56);
    // The width 70.8 is cut to a whole number, not rounded to 71.
    EXPECT_EQ(text->bounds.right, 70);
    // The file gives the angle in degrees and the control holds radians, so 90 becomes half of pi.
    EXPECT_NEAR(text->GetGuiRotation(), 3.14159f / 2, 1e-4);
    CBaseGui* image = album->GetControl("img");
    EXPECT_EQ(image->bounds.right, 40);
    EXPECT_FLOAT_EQ(image->position.y, 52);
}

TEST_F(CollectionDialogTest, InTheLocationLayerOnlyPagesOfTheCurrentLocationOrOfNoneStay) {
    const std::string pages = "<Collection name=\"a\"><location_show_filter>Location_001</location_show_filter></Collection>"
                              "<Collection name=\"b\"><location_show_filter>Location_002</location_show_filter></Collection>"
                              "<Collection name=\"c\"/>";
    // The player's record names no level here, so the filter works with the first location: a
    // matches, b does not, and c has no filter to fail.
    CCollectionDialog* album = LoadAlbum("", pages);
    EXPECT_TRUE(album->HasPage("a"));
    EXPECT_FALSE(album->HasPage("b")) << "no location: the first";
    EXPECT_TRUE(album->HasPage("c"));
    player.mainRecord.m_srLevel = "Location_002";
    // The filter is applied while the pages are read, so a new level needs the data loaded again
    // before HasPage can change.
    album->LoadParams();
    EXPECT_FALSE(album->HasPage("a"));
    EXPECT_TRUE(album->HasPage("b"));
}

TEST_F(CollectionDialogTest, ADataFileOutsideTheGameFolderIsRefusedWithALogLine) {
    CCollectionDialog* album = LoadAlbum("", Pages({"a"}), "../album.xml");
    // The refused file does not stop the dialog from being made; the album exists without the
    // page.
    ASSERT_NE(album, nullptr);
    EXPECT_FALSE(album->HasPage("a"));
    bool logged = false;
    for (const std::string& line : TakeGameLog()) logged |= line.find("../album.xml") != std::string::npos;
    EXPECT_TRUE(logged);
}

}  // namespace
