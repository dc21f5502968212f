// The other-games dialogs: the scroll bounds and their buttons, the page boxes, the wheel, tiles
// out of the clip disabled, the grid, the clip set between its two markers, and the detail page's
// records (texts, pictures, the link button's looks and its address, refused unless http(s)).
#include <gtest/gtest.h>

#include <cmath>

#include "core/DebugDraw.h"
#include "engine/gfx/RecordingDevice.h"
#include "engine/gfx/Sprite.h"
#include "engine/system/Engine_Impl.h"
#include "engine/text/Localization.h"
#include "gui/Button.h"
#include "gui/CheckBox.h"
#include "gui/TextBox.h"
#include "meta/MetaClasses.h"
#include "meta/extras/MoreGamesDialog.h"
#include "tests/gui/GuiTestSupport.h"

namespace {

// Tests two dialogs loaded from one menu screen: a scrolling page of game tiles, and a detail page
// dressed from a data record. SetUp writes the layouts and records with the names and numbers the
// tests rely on; clicks are sent as events and wheel turns come from a host whose value the test
// sets. On the scrolling page, clicks change targetOffset at once, while offset, tile positions
// and the tiles' enabled state follow in Update. The detail page is shown by record name, and the
// tests read what its text box, picture and link button have become.
struct MoreGamesWheelHost : FakeGuiHost {
    int MouseWheel() override { return wheel; }
    int wheel = 0;
};

std::string MoreGamesTile(const char* name, int id, int x, int y) {
    return Ctrl(name,
                "<type>Button</type><id>" + std::to_string(id) + "</id><pos x=\"" + std::to_string(x) + "\" y=\"" +
                    std::to_string(y) + "\"/><scrollable>1</scrollable>",
                "CButton");
}

struct MoreGamesTest : GuiFixture {
    void SetUp() override {
        GuiFixture::SetUp();
        RegisterMetaClasses();
        wheelHost = std::make_unique<MoreGamesWheelHost>();
        WritePng("pics/small.png", 8, 8);
        // The sprites cut different sizes out of one 8 x 8 picture, so a test can tell which one
        // was applied: shot is 6 wide, and the picture's bounds must show that later.
        Write("gui.res", "Texture small_t { filename = \"pics/small.png\" }\nSprite small { texture = small_t rect = 0, 0, 8, 8 }\n"
                         "Sprite shot { texture = small_t rect = 0, 0, 6, 4 }\nSprite glow { texture = small_t rect = 0, 0, 2, 2 }\n");
        // The order of the kids matters for drawing: the page boxes come before the opening marker
        // and the tiles lie between the two markers. The clip runs from y 100 to 400, so the tiles
        // at 150 and 350 start inside it and the one at 600 starts outside.
        WriteLayout("more_kids.xml",
                    Ctrl("button_up", "<type>Button</type><id>1</id>", "CButton") +
                        Ctrl("button_down", "<type>Button</type><id>2</id>", "CButton") +
                        Ctrl("page0", "<type>CheckBox</type><id>3</id><slider_offset>0</slider_offset>", "CCheckBox") +
                        Ctrl("page1", "<type>CheckBox</type><id>4</id><slider_offset>1</slider_offset>", "CCheckBox") +
                        Ctrl("begin_render_clip", "<type>BackGround</type><id>5</id>") + MoreGamesTile("tile_a", 6, 10, 150) +
                        MoreGamesTile("tile_b", 7, 10, 350) + MoreGamesTile("tile_c", 8, 10, 600) +
                        Ctrl("end_render_clip", "<type>BackGround</type><id>9</id>"));
        // One record per tile, for three outcomes: tile_a fills a text, a link with two images and
        // a picture; tile_b gives an address that is not http(s); tile_c names the picture where a
        // button is expected.
        Write("Data/more.xml",
              "<list size=\"3\"><param name=\"tile_a\"><text_box_params size=\"1\"><text_box_param><ctrl_name>title"
              "</ctrl_name><text_token>promo</text_token></text_box_param></text_box_params><button_params><ctrl_name>link"
              "</ctrl_name><url>https://example.com/</url><images><a>small</a><b>glow</b></images><over_btn_sprite>glow"
              "</over_btn_sprite><over_btn_sprite_pos x=\"3\" y=\"4\"/></button_params><background_params size=\"2\">"
              "<background><ctrl_name>picture</ctrl_name><image_spt>shot</image_spt></background><background><ctrl_name>"
              "link</ctrl_name><image_spt>shot</image_spt></background></background_params></param>"
              "<param name=\"tile_b\"><button_params><ctrl_name>link</ctrl_name><url>file:///etc/passwd</url></button_params>"
              "</param><param name=\"tile_c\"><button_params><ctrl_name>picture</ctrl_name><url>https://x.org/</url>"
              "</button_params></param></list>");
        WriteLayout("detail_kids.xml", Ctrl("title", "<type>TextBox</type><id>1</id>", "CTextBox") +
                                           Ctrl("picture", "<type>BackGround</type><id>2</id>", "CBackGround") +
                                           Ctrl("link", "<type>Button</type><id>3</id>", "CButton"));
        // The scroll runs from 0 down to -500 in steps of 250, so the buttons stop at 0, -250 and
        // -500. Two of the four slider_buttons cannot serve as page boxes: missing is no control,
        // and tile_a is a plain button.
        WriteLayout("menu.xml",
                    Ctrl("more", "<type>Dialog</type><visible>0</visible><ext_path>more_kids.xml</ext_path>"
                                 "<btn_render_clip_pos>0 x 100</btn_render_clip_pos><btn_render_clip_size>400 x 300"
                                 "</btn_render_clip_size><scroll_speed_max>1000</scroll_speed_max><scroll_speed_min>100"
                                 "</scroll_speed_min><scroll_speed_slowdown>500</scroll_speed_slowdown><scroll_step>250"
                                 "</scroll_step><max_scroll>0</max_scroll><min_scroll>-500</min_scroll>"
                                 "<slider_buttons><i>page0</i><i>page1</i><i>missing</i><i>tile_a</i></slider_buttons>",
                         "CMoreGamesDialog") +
                        Ctrl("detail", "<type>Dialog</type><visible>0</visible><ext_path>detail_kids.xml</ext_path>"
                                       "<data_file>Data/more.xml</data_file>",
                             "MoreGamesDetailInfoDialog"));
        ASSERT_TRUE(Load(1, "menu.xml"));
        more = dynamic_cast<CMoreGamesDialog*>(Top(1, "more"));
        detail = dynamic_cast<MoreGamesDetailInfoDialog*>(Top(1, "detail"));
        ASSERT_NE(more, nullptr);
        ASSERT_NE(detail, nullptr);
        engine->Timer_SetDelta(0.05f, 0);
    }
    void TearDown() override {
        wheelHost.reset();
        GuiFixture::TearDown();
    }
    CBaseGui* Kid(const char* name) { return more->GetControl(name); }
    // The click goes straight to the event manager with the control as its sender. Mouse position
    // and enabled state are not looked at here, which lets a test press button_down again after it
    // has been disabled.
    void Click(const char* name) { GetEventManager().SendMessage(0, 1, reinterpret_cast<EventSender>(Kid(name))); }
    // Frames until the scroll has come to rest.
    void Settle() {
        // The floats are compared exactly, so this relies on the scroll landing on its target and
        // not merely near it. The limit of 200 frames, ten seconds at 0.05, ends the loop if that
        // never happens.
        for (int i = 0; i < 200 && more->offset != more->targetOffset; ++i) more->Update(0.05f);
        // One more frame lets the tiles settle at the final offset before a test reads them.
        more->Update(0.05f);
    }
    // The cast result is used directly, so the name must be that of a check box.
    bool Checked(const char* name) { return dynamic_cast<CCheckBox*>(Kid(name))->GetCheck(); }

    std::unique_ptr<MoreGamesWheelHost> wheelHost;
    CMoreGamesDialog* more = nullptr;
    MoreGamesDetailInfoDialog* detail = nullptr;
};

TEST_F(MoreGamesTest, TheScrollStopsAtItsBoundsAndTheButtonsFollow) {
    EXPECT_FALSE(Kid("button_up")->IsEnabled()) << "at max_scroll";
    EXPECT_TRUE(Kid("button_down")->IsEnabled());
    EXPECT_EQ(more->sliders.size(), 2u) << "a missing name and a tile that is not a check box are skipped";
    Click("button_down");
    // No frame has run since the click: the target moves at once, and the two buttons are judged
    // by the target, not by the offset reached so far.
    EXPECT_FLOAT_EQ(more->targetOffset, -250);
    EXPECT_TRUE(Kid("button_up")->IsEnabled());
    EXPECT_TRUE(Kid("button_down")->IsEnabled());
    Click("button_down");
    EXPECT_FLOAT_EQ(more->targetOffset, -500);
    EXPECT_FALSE(Kid("button_down")->IsEnabled());
    Click("button_down");
    EXPECT_FLOAT_EQ(more->targetOffset, -500) << "not past min_scroll";
    Click("button_up");
    Click("button_up");
    Click("button_up");
    EXPECT_FLOAT_EQ(more->targetOffset, 0) << "not past max_scroll";
}

TEST_F(MoreGamesTest, APageBoxIsCheckedOnlyNearItsPage) {
    // page1 has slider_offset 1 and belongs to the position one step of 250 below the top. A
    // distance of 19 from -250 still checks the box and a distance of 20 does not, on both sides.
    const struct {
        float target;
        bool page1;
    } cases[] = {{-250, true}, {-269, true}, {-231, true}, {-270, false}, {-230, false}};
    for (const auto& c : cases) {
        // Cleared for each case because a target near no page leaves the boxes as they are;
        // otherwise the check set at -231 would still be there at -270.
        dynamic_cast<CCheckBox*>(Kid("page1"))->SetCheck(false);
        more->targetOffset = c.target;
        more->RefreshScrollButtons();
        EXPECT_EQ(Checked("page1"), c.page1) << c.target;
    }
    more->targetOffset = -250;
    more->RefreshScrollButtons();
    more->targetOffset = -125;  // no page near: the boxes keep their state
    more->RefreshScrollButtons();
    EXPECT_TRUE(Checked("page1"));
    EXPECT_FALSE(Checked("page0"));
    // Clicking a page box sets the target from its slider_offset, here 0, and the check moves from
    // page1 to page0.
    Click("page0");
    EXPECT_FLOAT_EQ(more->targetOffset, 0);
    EXPECT_TRUE(Checked("page0"));
    EXPECT_FALSE(Checked("page1"));
}

TEST_F(MoreGamesTest, TilesMoveWithTheScrollAndThoseOutsideTheClipAreDisabled) {
    more->Update(0.05f);
    EXPECT_TRUE(Kid("tile_a")->IsEnabled());
    EXPECT_TRUE(Kid("tile_b")->IsEnabled());
    EXPECT_FALSE(Kid("tile_c")->IsEnabled()) << "below the clip";
    Click("button_down");
    Settle();
    EXPECT_FLOAT_EQ(more->offset, -250);
    // 600 - 250 = 350. By the same sum tile_a stands at -100, above the clip, and tile_b at 100,
    // exactly on the clip's upper edge, which still counts as inside.
    EXPECT_FLOAT_EQ(Kid("tile_c")->position.y, 350);
    EXPECT_FALSE(Kid("tile_a")->IsEnabled()) << "above the clip";
    EXPECT_TRUE(Kid("tile_b")->IsEnabled());
    EXPECT_TRUE(Kid("tile_c")->IsEnabled());
}

TEST_F(MoreGamesTest, TheWheelScrollsOneStepPerFrameWithinTheBounds) {
    // The value stays at -1 for the next three frames, so a turn is read in each of them: the
    // first goes to -250, the second to -500, and the third is held by min_scroll.
    wheelHost->wheel = -1;
    more->Update(0.05f);
    EXPECT_FLOAT_EQ(more->targetOffset, -250);
    more->Update(0.05f);
    more->Update(0.05f);
    EXPECT_FLOAT_EQ(more->targetOffset, -500) << "the bound holds";
    wheelHost->wheel = 0;
    more->Update(0.05f);
    EXPECT_FLOAT_EQ(more->targetOffset, -500);
    // Three steps up from -500 would end at 0, so -250 shows that the size of the turn is ignored
    // and its sign alone gives the direction.
    wheelHost->wheel = 3;
    more->Update(0.05f);
    EXPECT_FLOAT_EQ(more->targetOffset, -250) << "one step whatever the turn";
}

TEST_F(MoreGamesTest, TheGridPlacesTilesByColumnsAndZeroColumnsMakesOneColumnFromTheSecondRow) {
    // The arguments are the first place, the distance between places and the number of columns.
    // The controls before tile_a in the layout take no place, so tile_a gets the first one; tile_b
    // is one column on at 20 + 100, and tile_c wraps to the next row at 30 + 50.
    more->ArrangeGrid({20, 30}, {100, 50}, 2);
    EXPECT_EQ(more->basePositions[Kid("tile_a")], (engVector{20, 30}));
    EXPECT_EQ(more->basePositions[Kid("tile_b")], (engVector{120, 30}));
    EXPECT_EQ(more->basePositions[Kid("tile_c")], (engVector{20, 80}));
    // With 0 columns the first row stays empty: tile_a is already one row down at 30 + 50 = 80,
    // and the others follow below it, 50 apart.
    more->ArrangeGrid({20, 30}, {100, 50}, 0);
    EXPECT_EQ(more->basePositions[Kid("tile_a")], (engVector{20, 80}));
    EXPECT_EQ(more->basePositions[Kid("tile_b")], (engVector{20, 130}));
    EXPECT_EQ(more->basePositions[Kid("tile_c")], (engVector{20, 180}));
}

TEST_F(MoreGamesTest, TheClipHoldsOnlyBetweenItsTwoMarkers) {
    GetClipSettings().hasProfile = true;
    GetClipSettings().designWidth = 800;
    GetClipSettings().designHeight = 600;
    // One sprite before the opening marker, one between the markers and one on the closing marker
    // give three draws whose clips can be compared.
    for (const char* name : {"page0", "tile_b", "end_render_clip"}) Kid(name)->SetSpriteByName("small", false);
    more->Show();
    auto& device = dynamic_cast<RecordingDevice&>(static_cast<Engine_Impl*>(engine)->GfxRenderer()->Device());
    // Earlier draws are dropped, so what is recorded comes from the single Render below.
    device.draws.clear();
    engine->Gfx_BeginScene();
    more->Render();
    engine->Gfx_EndScene();
    std::vector<GfxRect> clips;
    // Vertices are read in fours, one group per quad. The first and third are opposite corners, so
    // their y difference is the quad's height, and the small sprites stay under the limit of 100.
    for (const RecordedDraw& d : device.draws)
        for (size_t q = 0; q + 3 < d.vertices.size(); q += 4)
            if (d.vertices[q + 2].y - d.vertices[q].y < 100) clips.push_back(d.call.clip);  // not the screen's shade
    ASSERT_EQ(clips.size(), 3u) << "the page box, the tile between the markers, the closing marker";
    EXPECT_NEAR(clips[1].y, 100, 2) << "the clip rectangle, mapped to the window";
    EXPECT_NEAR(clips[1].h, 300, 2);
    EXPECT_NE(clips[0].h, 300) << "before the first marker";
    // The closing marker's own sprite is drawn with the full clip, so the clip must be put back
    // before that control draws itself, not after.
    EXPECT_EQ(clips[2].h, clips[0].h) << "the second marker puts the full clip back";
    // The settings are global, so the defaults are put back for the tests that follow.
    GetClipSettings() = ClipSettings{};
}

TEST_F(MoreGamesTest, ATileOpensItsDetailPageDressedFromItsRecord) {
    ASSERT_EQ(detail->details.size(), 3u);
    // The texts are loaded after the records, so the title can show them only because the token is
    // looked up when the page is shown.
    const std::string texts = "<Localization><Element><Token>promo</Token><Text>Another game</Text></Element></Localization>";
    GetLocalization().LoadFromMemory(texts.data(), texts.size(), "texts.xml");
    auto* link = dynamic_cast<CButton*>(detail->GetControl("link"));
    EXPECT_TRUE(detail->ShowByCommand("tile_a"));
    EXPECT_TRUE(detail->IsVisible());
    EXPECT_EQ(link->GetParamValue("open_url_link_by_click"), "https://example.com/");
    EXPECT_EQ(link->states.size(), 2u) << "one look per image; the background record for a button is skipped";
    ASSERT_NE(link->overSprite, nullptr);
    EXPECT_EQ(link->overSpriteOffset, (engVector{3, 4}));
    EXPECT_EQ(detail->GetControl("picture")->bounds.right, 6) << "the picture takes the sprite's rectangle";
    EXPECT_EQ(detail->GetControl("title")->GetText(), L"Another game");
    detail->Close(0);

    TakeGameLog();
    detail->ShowByCommand("tile_b");
    // The button still held tile_a's address from the showing before. A refused address must empty
    // it, or a click would open the previous game's link.
    EXPECT_EQ(link->GetParamValue("open_url_link_by_click"), "") << "a file address is refused";
    const std::vector<std::string> lines = TakeGameLog();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("file:///etc/passwd"), std::string::npos) << lines[0];
    detail->Close(0);

    // This address is in no record, so finding it again after tile_c proves that the link was
    // neither overwritten nor emptied.
    link->SetParamValue("open_url_link_by_click", "https://kept/");
    detail->ShowByCommand("tile_c");  // its button names a picture: the link is left alone
    EXPECT_EQ(link->GetParamValue("open_url_link_by_click"), "https://kept/");
    detail->Close(0);
    EXPECT_TRUE(detail->ShowByCommand("nobody")) << "an unknown record still shows the page";
    EXPECT_TRUE(detail->IsVisible());
}

TEST_F(MoreGamesTest, DetailFilesThatCannotBeUsedLeaveTheListEmptyWithOneLine) {
    Write("Data/bad.xml", "<list><param");
    Write("outside.xml", "<list/>");
    const std::pair<const char*, const char*> cases[] = {
        {"Data/bad.xml", "is not used"}, {"Data/gone.xml", "is missing"}, {"../outside.xml", "leaves the game folder"}};
    for (const auto& [path, logged] : cases) {
        TakeGameLog();
        detail->LoadDetails(path);
        // SetUp has already loaded three records, so an empty list also shows that a failed load
        // drops the old ones.
        EXPECT_TRUE(detail->details.empty()) << path;
        const std::vector<std::string> lines = TakeGameLog();
        ASSERT_EQ(lines.size(), 1u) << path;
        EXPECT_NE(lines[0].find(logged), std::string::npos) << lines[0];
    }
}

}  // namespace
