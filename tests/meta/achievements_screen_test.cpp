// The achievements screen: the page view's group representatives and pages, the scrolling list's
// bounds, the tooltip under the pointer, the close through the dark, and a list loaded again
// while the screen holds its entries.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "core/EventManager.h"
#include "engine/gfx/RecordingDevice.h"
#include "engine/gfx/Renderer.h"
#include "engine/system/Engine_Impl.h"
#include "flow/AchievementList.h"
#include "flow/SceneManager.h"
#include "gui/ToolTip.h"
#include "meta/MetaClasses.h"
#include "meta/achievements/AchievementsDialog.h"
#include "scenes/BaseScene.h"
#include "tests/gui/GuiTestSupport.h"
#include "tests/support/FakeProfiles.h"

namespace {

// One list entry of the screen's tests: a name, its group and degree, and where it stands.
struct ScreenEntryRow {
    const char* name;
    int group;
    int degree;
    int x, y;
};

// DrawnQuads drops quads of this height or more. The pictures in these tests are at most 30 high,
// so they stay well below it.
constexpr float kScreenShadeHeight = 700;

// A test writes a list, marks entries earned, loads the screen and calls Show, which is where the
// screen builds its pages, group representatives or scroll items. The list may also be written
// after the screen is loaded, as long as a Show follows.
struct ScreenTest : GuiFixture {
    void SetUp() override {
        GuiFixture::SetUp();
        RegisterMetaClasses();
        // Earned state comes from this player's mainRecord, the map that Earn writes to. Both
        // objects are members, so the pointer holds for the whole test.
        profiles.current = &player;
        WritePng("pic.png", 64, 64);
        // Earned pictures are 20 x 30, missing ones 20 x 10.
        Write("ach.res", "Texture tex_pic\n{\n  filename = \"pic.png\"\n}\n\nSprite spt_big\n{\n  texture = tex_pic\n"
                         "  rect = 0, 0, 20, 30\n}\n\nSprite spt_small\n{\n  texture = tex_pic\n  rect = 0, 0, 20, 10\n}\n");
    }
    void TearDown() override {
        // The event manager, the achievement list and the scene manager are reached through global
        // getters and outlive the test, so what a test left in them is taken out before the base
        // fixture goes down.
        GetEventManager().Clear();
        GetAchievementList().Release();
        // A test may have had a local CBaseScene adopted, and its address must not stay behind.
        GetSceneManager().AdoptCreatingScene(nullptr, 0);
        GuiFixture::TearDown();
    }
    // The entries share the two pictures of ach.res, so the height of a drawn quad tells the
    // state: 30 is earned, 10 is missing. Group -1 stands for an entry without a group, which gets
    // a page of its own.
    void WriteList(const std::vector<ScreenEntryRow>& rows) {
        std::string body;
        for (const ScreenEntryRow& s : rows)
            body += std::string("<achievement><name>") + s.name + "</name><sprite>spt_big</sprite>"
                    "<sprite_not_recieved>spt_small</sprite_not_recieved><group>" + std::to_string(s.group) +
                    "</group><degree>" + std::to_string(s.degree) + "</degree><position><x>" + std::to_string(s.x) +
                    "</x><y>" + std::to_string(s.y) + "</y></position><desc_name>T_" + s.name + "</desc_name></achievement>";
        Write("list.xml", "<Achievements><Resources>ach.res</Resources>" + body + "</Achievements>");
        // A failing ASSERT leaves this helper only; the test body goes on after the call.
        ASSERT_TRUE(GetAchievementList().LoadFile("list.xml"));
    }
    // `count` missing entries of the list's 10-high picture; the last one set `lastOffsetY` below
    // its place.
    void WriteColumn(int count, int lastOffsetY) {
        // The entries carry no group and no position, since the scrolling list lays them out
        // itself. With the area starting at 100, entry i stands at 100 + 10 * i, so eleven entries
        // end at 210 plus lastOffsetY.
        std::string body;
        for (int i = 0; i < count; ++i)
            body += "<achievement><name>e" + std::to_string(i) + "</name><sprite>spt_big</sprite>"
                    "<sprite_not_recieved>spt_small</sprite_not_recieved>" +
                    (i == count - 1 ? "<position_offset><x>0</x><y>" + std::to_string(lastOffsetY) + "</y></position_offset>" : "") +
                    "</achievement>";
        Write("list.xml", "<Achievements><Resources>ach.res</Resources>" + body + "</Achievements>");
        ASSERT_TRUE(GetAchievementList().LoadFile("list.xml"));
    }
    // The screen in layer 1, with the scroll buttons and a list area when `scroll`.
    void LoadScreen(bool scroll, const std::string& extraChildren = "") {
        // The tests fetch these controls by name, so the names are part of what is tested. The
        // tooltip starts hidden and becomes visible once the pointer is over an entry.
        std::string children = extraChildren + Ctrl("btn_arrow_prev_achievement", "<type>Button</type><id>1</id>", "CButton") +
                               Ctrl("btn_arrow_next_achievement", "<type>Button</type><id>2</id>", "CButton") +
                               Ctrl("tool_tip", "<type>ToolTip</type><id>3</id><visible>0</visible>", "CToolTip");
        std::string params;
        if (scroll) {
            children += Ctrl("btn_arrow_up", "<type>Button</type><id>4</id>", "CButton") +
                        Ctrl("btn_arrow_down", "<type>Button</type><id>5</id>", "CButton");
            // The area begins at y 100 and is 100 high, so it ends at 200 and holds exactly ten
            // missing pictures of 10. The scroll tests count on these numbers; a change here moves
            // their limits.
            params = "<achievements_list_pos_x>0</achievements_list_pos_x><achievements_list_pos_y>100</achievements_list_pos_y>"
                     "<achievements_list_size_x>200</achievements_list_size_x>"
                     "<achievements_list_size_y>100</achievements_list_size_y>";
        }
        WriteLayout("screen_children.xml", children);
        // The dialog starts hidden and takes its children from the file written above. The button
        // Achievments stands beside the dialog in the layer, not among its children, so the
        // closing test gets it with Top rather than GetControl.
        WriteLayout("menu.xml", Ctrl("achievements_dialog",
                                     "<type>Dialog</type><visible>0</visible><size x=\"640\" y=\"480\"/>"
                                     "<ext_path>screen_children.xml</ext_path>" + params,
                                     "CAchievementsDialog") +
                                    Ctrl("Achievments", "<type>Button</type><id>9</id>", "CButton"));
        ASSERT_TRUE(Load(1, "menu.xml"));
        // ASSERT macros need a function that returns void, so the loaded screen is handed over in
        // a field. A control of another class gives null here and fails on the next line.
        screen = dynamic_cast<CAchievementsDialog*>(Top(1, "achievements_dialog"));
        ASSERT_NE(screen, nullptr);
    }
    // The screen takes this up at its next Show. An entry stays earned for the rest of the test,
    // so cases with missing entries have to come first.
    void Earn(const char* name) { player.mainRecord.m_mapAchievements[name] = 1; }
    bool Enabled(const char* control) { return screen->GetControl(control)->IsEnabled(); }
    // The position in the loaded list is the key of `pages` and `groupShown` and the `entry` of a
    // scroll item. Loading another list makes earlier results stale. A name the list does not hold
    // gives -1.
    int Index(const char* name) {
        const auto& entries = GetAchievementList().Entries();
        for (size_t i = 0; i < entries.size(); ++i)
            if (entries[i].name == name) return static_cast<int>(i);
        return -1;
    }
    // The top left corner and height of every quad the screen draws, leaving out the dialog's
    // screen-wide shade.
    struct Quad {
        float x, y, h;
        uint32_t col;
    };
    // Renders one frame and reads it back from the recording device. The quads keep their drawing
    // order, which lets the tests check what is drawn first. With another kind of device the
    // result is empty.
    std::vector<Quad> DrawnQuads() {
        auto* device = dynamic_cast<RecordingDevice*>(&static_cast<Engine_Impl*>(engine)->GfxRenderer()->Device());
        if (!device) return {};
        // Draws recorded before this frame would otherwise be counted with it.
        device->draws.clear();
        engine->Gfx_BeginScene();
        screen->Render();
        engine->Gfx_EndScene();
        std::vector<Quad> quads;
        // A quad is four vertices in a row, and corners 0 and 2 lie opposite each other: y 100 and
        // y 130 give a height of 30. The condition on q leaves out an incomplete tail, so 6
        // vertices yield one quad and 8 yield two.
        for (const RecordedDraw& d : device->draws)
            for (size_t q = 0; q + 3 < d.vertices.size(); q += 4)
                if (const float h = d.vertices[q + 2].y - d.vertices[q].y; h < kScreenShadeHeight)
                    quads.push_back({d.vertices[q].x, d.vertices[q].y, h, d.vertices[q].col});
        return quads;
    }

    FakeProfileQueries profiles;
    FakeSaveLocationOwner player;
    // Set by LoadScreen and null before it. The fixture does not delete it.
    CAchievementsDialog* screen = nullptr;
};

TEST_F(ScreenTest, AGroupShowsItsHighestEarnedDegreeElseItsLowestAsMissing) {
    // The degrees stand out of order on purpose of the check: g1 is the lowest but comes second,
    // so the result cannot come from list order. The different x values tell which entry was
    // drawn.
    WriteList({{"g2", 5, 2, 100, 10}, {"g1", 5, 1, 200, 10}, {"g3", 5, 3, 300, 10}, {"solo", -1, 0, 400, 10}});
    LoadScreen(false);
    screen->Show();
    // The key is the entry that stands for the group, the value whether it is earned. Nothing is
    // earned yet, so the lowest degree appears as missing.
    EXPECT_EQ(screen->groupShown, (std::map<int, bool>{{Index("g1"), false}}));
    std::vector<Quad> quads = DrawnQuads();
    ASSERT_GE(quads.size(), 2u);
    EXPECT_FLOAT_EQ(quads[0].x, 200);
    EXPECT_FLOAT_EQ(quads[0].h, 10) << "the missing picture";
    EXPECT_FLOAT_EQ(quads[1].x, 400) << "the page's entry";
    // The qualified call goes straight to the base class and passes by the screen's own Close,
    // which would first run its fade and leave the dialog visible.
    screen->CXDialog::Close(1);

    Earn("g1");
    Earn("g2");
    Earn("solo");
    screen->Show();
    // Degrees 1 and 2 are earned and 3 is not, so the group stops at g2 although g3 ranks higher.
    EXPECT_EQ(screen->groupShown, (std::map<int, bool>{{Index("g2"), true}}));
    EXPECT_EQ(screen->pages, (std::map<int, bool>{{Index("solo"), true}}));
    quads = DrawnQuads();
    ASSERT_GE(quads.size(), 2u);
    EXPECT_FLOAT_EQ(quads[0].x, 100);
    EXPECT_FLOAT_EQ(quads[0].h, 30) << "the earned picture";
    EXPECT_FLOAT_EQ(quads[1].h, 30);
}

// Degrees earned in rising list order: the higher one stands for the group.
TEST_F(ScreenTest, AGroupEarnedInRisingOrderShowsItsHigherDegree) {
    // In the test before, g2 stands ahead of g1, so taking the first earned entry would also give
    // the right answer there. Here that shortcut would give g1.
    WriteList({{"g1", 5, 1, 100, 10}, {"g2", 5, 2, 200, 10}, {"g3", 5, 3, 300, 10}});
    Earn("g1");
    Earn("g2");
    LoadScreen(false);
    screen->Show();
    EXPECT_EQ(screen->groupShown, (std::map<int, bool>{{Index("g2"), true}}));
}

TEST_F(ScreenTest, PagesTurnWithinTheirRangeAndDoNothingWithoutUngroupedEntries) {
    // Three entries without a group make three pages, numbered 0 to 2, with one entry on each.
    WriteList({{"a", -1, 0, 10, 10}, {"b", -1, 0, 10, 10}, {"c", -1, 0, 10, 10}});
    LoadScreen(false);
    screen->Show();
    EXPECT_FALSE(Enabled("btn_arrow_prev_achievement"));
    EXPECT_TRUE(Enabled("btn_arrow_next_achievement"));
    const auto next = screen->GetControl("btn_arrow_next_achievement");
    // Stands in for a click: the message carries the control's own pointer as its sender, which is
    // how the screen tells its buttons apart.
    GetEventManager().SendMessage(0, 1, reinterpret_cast<EventSender>(next));
    EXPECT_EQ(screen->page, 1);
    EXPECT_TRUE(Enabled("btn_arrow_prev_achievement"));
    // From page 1 the first call reaches page 2 and the second has to stay there. The three calls
    // back below go to 1, to 0, and then stay at 0.
    screen->NextPage();
    screen->NextPage();
    EXPECT_EQ(screen->page, 2);
    EXPECT_FALSE(Enabled("btn_arrow_next_achievement"));
    screen->PreviousPage();
    screen->PreviousPage();
    screen->PreviousPage();
    EXPECT_EQ(screen->page, 0);
    screen->CXDialog::Close(1);

    // Both entries belong to group 2, so no page is built, and turning must neither move `page`
    // off 0 nor reach into the empty map.
    WriteList({{"g1", 2, 1, 10, 10}, {"g2", 2, 2, 10, 10}});
    screen->Show();
    EXPECT_TRUE(screen->pages.empty());
    screen->NextPage();
    screen->PreviousPage();
    EXPECT_EQ(screen->page, 0);
    EXPECT_EQ(DrawnQuads().size(), 1u) << "the group's picture alone";
}

TEST_F(ScreenTest, AShortListDoesNotScrollThoughItsUpButtonStartsEnabled) {
    WriteList({{"a", -1, 0, 0, 0}, {"b", -1, 0, 0, 0}, {"c", -1, 0, 0, 0}});
    Earn("b");
    LoadScreen(true);
    screen->Show();
    ASSERT_TRUE(screen->scrollMode);
    ASSERT_EQ(screen->items.size(), 3u);
    EXPECT_EQ(screen->items[0].entry, Index("b")) << "earned first";
    const auto& entries = GetAchievementList().Entries();
    // Show writes the laid-out place into the global list's own entries; the y of 0 from the file
    // is gone. The column runs b at 100, a at 100 + 30 = 130, c at 130 + 10 = 140.
    EXPECT_FLOAT_EQ(entries[static_cast<size_t>(Index("b"))].position.y, 100);
    EXPECT_FLOAT_EQ(entries[static_cast<size_t>(Index("a"))].position.y, 130) << "below the earned picture's 30";
    EXPECT_FLOAT_EQ(entries[static_cast<size_t>(Index("c"))].position.y, 140);
    EXPECT_TRUE(Enabled("btn_arrow_up"));
    EXPECT_FALSE(Enabled("btn_arrow_down"));
    screen->ScrollTowardEnd();
    EXPECT_FALSE(screen->scrolling) << "the last bottom, 150, is above the area's end, 200";
    // The first row is already at the top, so there is nothing to go back to either.
    screen->ScrollTowardStart();
    EXPECT_FALSE(screen->scrolling);
}

TEST_F(ScreenTest, ALongListScrollsOneRowAtATimeAndStopsAtItsEnd) {
    WriteList({{"a", -1, 0, 0, 0}, {"b", -1, 0, 0, 0}, {"c", -1, 0, 0, 0}, {"d", -1, 0, 0, 0}, {"e", -1, 0, 0, 0},
               {"f", -1, 0, 0, 0}, {"g", -1, 0, 0, 0}, {"h", -1, 0, 0, 0}, {"i", -1, 0, 0, 0}, {"j", -1, 0, 0, 0},
               {"k", -1, 0, 0, 0}});
    LoadScreen(true);
    screen->Show();
    const auto& entries = GetAchievementList().Entries();
    // Eleven missing pictures of 10: the last bottom at 210, the area's end at 200.
    screen->ScrollTowardEnd();
    EXPECT_TRUE(screen->scrolling);
    // The row number changes when the scroll starts, not when it ends. The pictures move
    // afterwards, during Update.
    EXPECT_EQ(screen->scrollRow, 1);
    screen->ScrollTowardEnd();
    EXPECT_EQ(screen->scrollRow, 1) << "not while scrolling";
    // The limit of ten steps makes a scroll that never ends fail the next check instead of hanging
    // the test.
    for (int i = 0; i < 10 && screen->scrolling; ++i) screen->Update(0.004f);
    EXPECT_FALSE(screen->scrolling);
    EXPECT_FLOAT_EQ(entries[1].position.y, 100) << "the second row at the top";
    // The arrows pair with the directions in an unexpected way: btn_arrow_up is enabled while the
    // list can go on toward its end, btn_arrow_down while it can go back toward its start. At the
    // start the two states are swapped, as checked below.
    EXPECT_TRUE(Enabled("btn_arrow_down"));
    EXPECT_FALSE(Enabled("btn_arrow_up")) << "the last bottom, 200, is not beyond 202";
    screen->ScrollTowardStart();
    for (int i = 0; i < 10 && screen->scrolling; ++i) screen->Update(0.004f);
    EXPECT_EQ(screen->scrollRow, 0);
    EXPECT_FLOAT_EQ(entries[0].position.y, 100);
    EXPECT_FALSE(Enabled("btn_arrow_down"));
    EXPECT_TRUE(Enabled("btn_arrow_up"));
}

TEST_F(ScreenTest, TheTooltipFollowsThePointerOverAnEntry) {
    const guitest::DefaultWindow window(1024, 768);  // the tooltip stays inside the default window
    WriteList({{"a", 1, 1, 100, 100}, {"solo", -1, 0, 300, 100}});
    // Needed for the pointer position used below: the earned picture covers y 100 to 130, so 120
    // lies on it. The missing picture would end at 110.
    Earn("a");
    LoadScreen(false);
    screen->Show();
    host.mouseX = 110;
    host.mouseY = 120;
    screen->Update(0.01f);
    ASSERT_NE(screen->toolTip, nullptr);
    EXPECT_TRUE(screen->toolTip->IsVisible());
    // The tooltip stands 40 right of and 40 below the pointer: 110 + 40 = 150 and 120 + 40 = 160.
    EXPECT_FLOAT_EQ(screen->toolTip->position.x, 150);
    EXPECT_FLOAT_EQ(screen->toolTip->position.y, 160);
    // The entry solo is not earned, so its picture covers 300 to 320 by 100 to 110, and the point
    // lies inside.
    EXPECT_EQ(screen->EntryAt({305, 105}), &GetAchievementList().Entries()[1]);
    // Puts solo on top of a, so that both cover the point asked for next and the order of the
    // search decides.
    GetAchievementList().Entries()[1].position = {100, 100};
    EXPECT_EQ(screen->EntryAt({105, 105}), &GetAchievementList().Entries()[1]) << "the page's entry before the group's";
    // Both entries now begin at x 100, so 50 is over neither.
    host.mouseX = 50;
    screen->Update(0.01f);
    EXPECT_FALSE(screen->toolTip->IsVisible());
}

TEST_F(ScreenTest, ClosingInTheMainMenuEnablesItsButtonsOnlyOnceDark) {
    CBaseScene menu;
    // The screen enables the menu's buttons for this kind of scene. The scene is a local object
    // and has to be given back before the test returns.
    GetSceneManager().AdoptCreatingScene(&menu, kMainMenuSceneKind);
    WriteList({{"a", -1, 0, 10, 10}});
    LoadScreen(false);
    CBaseGui* button = Top(1, "Achievments");
    // Disabled by hand, so if it is enabled later, the closing did it.
    button->SetEnable(false);
    engine->Timer_SetDelta(0.1f, 0);
    screen->Show();
    // The screen's own Close this time, not the base class's: it starts the fade, and Update
    // carries it on until the dialog is hidden.
    screen->Close(1);
    EXPECT_TRUE(screen->IsVisible()) << "the fade first";
    EXPECT_FALSE(button->IsEnabled());
    // At most 200 steps of 0.02, so a fade that never finishes fails the check below rather than
    // looping forever.
    for (int i = 0; i < 200 && screen->IsVisible(); ++i) screen->Update(0.02f);
    EXPECT_FALSE(screen->IsVisible());
    EXPECT_TRUE(button->IsEnabled());
    engine->Timer_SetDelta(0, 0);
    GetSceneManager().AdoptCreatingScene(nullptr, 0);
}

TEST_F(ScreenTest, AListLoadedAgainDropsTheScreensEntriesUntilItsNextShow) {
    WriteList({{"a", -1, 0, 10, 10}, {"b", 1, 1, 50, 10}});
    Earn("a");
    LoadScreen(false);
    screen->Show();
    ASSERT_EQ(screen->pages.size(), 1u);
    // The screen is still open here, and the indices in its maps belong to the list that has just
    // been replaced.
    WriteList({{"c", -1, 0, 10, 10}});
    // The pointer lies on the new entry c at 10, 10, so Update has to look for an entry under it
    // while the screen holds none.
    host.mouseX = 12;
    host.mouseY = 12;
    screen->Update(0.01f);
    EXPECT_TRUE(screen->pages.empty());
    EXPECT_TRUE(screen->groupShown.empty());
    EXPECT_TRUE(DrawnQuads().empty());
    screen->CXDialog::Close(1);
    screen->Show();
    EXPECT_EQ(screen->pages, (std::map<int, bool>{{0, false}}));
}

// The area ends at 200: a last bottom there scrolls, one row short of it does not.
TEST_F(ScreenTest, TheListScrollsOnceItsLastBottomReachesTheAreasEnd) {
    // The screen is loaded once, before there is a list. Show lays out whatever list is loaded by
    // then, so each round writes its column first and shows the screen again.
    LoadScreen(true);
    for (const auto& [count, scrolls] : {std::pair{9, false}, std::pair{10, true}}) {
        SCOPED_TRACE(count);
        WriteColumn(count, 0);
        screen->Show();
        screen->ScrollTowardEnd();
        EXPECT_EQ(screen->scrolling, scrolls);
        screen->CXDialog::Close(1);
    }
}

// After one row the last bottom is 200 plus the last entry's offset; the up arrow stays enabled
// from 202 on.
TEST_F(ScreenTest, AfterAScrollTheUpArrowStaysEnabledFromTwoUnitsBeyondTheArea) {
    LoadScreen(true);
    for (const auto& [offset, enabled] : {std::pair{1, false}, std::pair{2, true}}) {
        SCOPED_TRACE(offset);
        // The last of eleven entries ends at 210 plus the offset, and a scroll of one row takes 10
        // off: offset 1 gives 201, offset 2 gives 202, the first value at which the arrow stays
        // enabled.
        WriteColumn(11, offset);
        screen->Show();
        screen->ScrollTowardEnd();
        for (int i = 0; i < 10 && screen->scrolling; ++i) screen->Update(0.004f);
        ASSERT_FALSE(screen->scrolling);
        EXPECT_EQ(Enabled("btn_arrow_up"), enabled);
        screen->CXDialog::Close(1);
    }
}

// Earned: the picture and icon; missing: the not-received picture and icon, or without one the
// picture at half alpha.
TEST_F(ScreenTest, TheListDrawsEachItemInTheLookOfItsState) {
    // Replaces the resource file from SetUp. The four pictures are 30, 10, 5 and 7 high, so a
    // quad's height alone names its picture.
    Write("ach.res", "Texture tex_pic\n{\n  filename = \"pic.png\"\n}\n\nSprite spt_big\n{\n  texture = tex_pic\n"
                     "  rect = 0, 0, 20, 30\n}\n\nSprite spt_small\n{\n  texture = tex_pic\n  rect = 0, 0, 20, 10\n}\n\n"
                     "Sprite spt_icon\n{\n  texture = tex_pic\n  rect = 0, 0, 5, 5\n}\n\n"
                     "Sprite spt_icon_off\n{\n  texture = tex_pic\n  rect = 0, 0, 7, 7\n}\n");
    const std::string icons = "<sprite_icon>spt_icon</sprite_icon><sprite_icon_not_recieved>spt_icon_off</sprite_icon_not_recieved>";
    Write("list.xml", "<Achievements><Resources>ach.res</Resources>"
                      "<achievement><name>lost</name><sprite>spt_big</sprite><sprite_not_recieved>spt_small</sprite_not_recieved>" +
                          icons + "</achievement>"
                      "<achievement><name>bare</name><sprite>spt_big</sprite></achievement>"
                      "<achievement><name>won</name><sprite>spt_big</sprite><sprite_not_recieved>spt_small</sprite_not_recieved>" +
                          icons + "</achievement></Achievements>");
    ASSERT_TRUE(GetAchievementList().LoadFile("list.xml"));
    // The last entry in the file, yet the list draws it first because it is earned.
    Earn("won");
    LoadScreen(true);
    screen->Show();
    const std::vector<Quad> quads = DrawnQuads();
    ASSERT_EQ(quads.size(), 5u);
    // In drawing order: won with its picture and icon at 100, lost at 100 + 30 = 130, bare at 130
    // + 10 = 140. Since bare has no not-received picture, its normal one is used with 0x80 in the
    // alpha byte, and without icons it adds a single quad.
    const struct {
        float y, h;
        uint32_t col;
    } expected[] = {{100, 30, 0xFFFFFFFF}, {100, 5, 0xFFFFFFFF}, {130, 10, 0xFFFFFFFF}, {130, 7, 0xFFFFFFFF}, {140, 30, 0x80FFFFFF}};
    for (size_t i = 0; i < quads.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(quads[i].y, expected[i].y);
        EXPECT_FLOAT_EQ(quads[i].h, expected[i].h);
        EXPECT_EQ(quads[i].col, expected[i].col);
    }
}

// The list's title and description controls take the entry's font for its state for each item's
// drawing, and go back to their place.
TEST_F(ScreenTest, EachItemsTextsTakeTheFontsOfItsState) {
    const std::string fonts = "<desc_name_text_locked_font>title_off</desc_name_text_locked_font>"
                              "<desc_name_text_unlocked_font>title_on</desc_name_text_unlocked_font>"
                              "<desc_text_locked_font>desc_off</desc_text_locked_font>"
                              "<desc_text_unlocked_font>desc_on</desc_text_unlocked_font>";
    Write("list.xml", "<Achievements><Resources>ach.res</Resources><achievement><name>a</name><sprite>spt_big</sprite>"
                      "<desc_name>T_a</desc_name>" + fonts + "</achievement></Achievements>");
    ASSERT_TRUE(GetAchievementList().LoadFile("list.xml"));
    // The title's own y of 3 differs from any place in the list area, so a control left at an
    // item's place would show up in the last check.
    LoadScreen(true, Ctrl("desc_name_text", "<type>Text</type><id>6</id><pos x=\"5\" y=\"3\"/>") +
                         Ctrl("desc_text", "<type>Text</type><id>7</id>"));
    // The missing state has to come first, because Earn is not undone between the rounds.
    for (const auto& [earnedNow, title, desc] : {std::tuple{false, "title_off", "desc_off"}, std::tuple{true, "title_on", "desc_on"}}) {
        SCOPED_TRACE(title);
        if (earnedNow) Earn("a");
        screen->Show();
        // Called for the drawing alone: the controls get their font and text while an item is
        // drawn, so the checks need a rendered frame.
        DrawnQuads();
        CBaseGui* titleText = screen->GetControl("desc_name_text");
        EXPECT_EQ(titleText->GetFont(), title);
        EXPECT_EQ(screen->GetControl("desc_text")->GetFont(), desc);
        EXPECT_EQ(titleText->GetText(), L"T_a");
        EXPECT_FLOAT_EQ(titleText->position.y, 3) << "moved back";
        screen->CXDialog::Close(1);
    }
}

}  // namespace
