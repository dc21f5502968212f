// The scrolling credits over a small credits file: where each entry is drawn (title gap, entry
// gap, extra space, the description beside its title, the push-down by description lines),
// entries given no alpha shown all the same, scrolling on timer 1 while the game clock stands, the
// automatic close at the last title's passing with its game event, reopening from the bottom, and
// a file with no entries.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/EventManager.h"
#include "dialogs/Credits.h"
#include "engine/files/GameLog.h"
#include "engine/resources/BitmapFont.h"
#include "gui/Text.h"
#include "tests/dialogs/DialogsFixture.h"

namespace {

struct CreditsTest : DialogsFixture {
    void SetUp() override {
        DialogsFixture::SetUp();
        GetEventManager().AddListener(1, CCredits::kCreditsClosedEvent, kAnySender, reinterpret_cast<uintptr_t>(this),
                                      [](EventSender, uintptr_t d) { ++reinterpret_cast<CreditsTest*>(d)->closedEvents; });
    }
    void TearDown() override {
        GetEventManager().RemoveListenersOf(reinterpret_cast<uintptr_t>(this));
        GetEventManager().Update(0);
        DialogsFixture::TearDown();
    }
    // An entry with its own title and description controls and further elements.
    static std::string Entry(int n, const std::string& more = "") {
        const std::string i = std::to_string(n);
        return "<item><text_title>title" + i + "</text_title><text_desc>desc" + i + "</text_desc><ctrl_title>t" + i +
               "</ctrl_title><ctrl_desc>d" + i + "</ctrl_desc>" + more + "</item>";
    }
    // The credits file (area at (100, 50), 300 wide and 400 high; 60 pixels a second, title gap
    // 20, entry gap 30) and the dialog, with or without "button_ok".
    CCredits* LoadCredits(const std::string& entries, int count, bool withButton = false) {
        if (count >= 0)
            Write(CCredits::kCreditsFile,
                  "<Credits><rect><left>100</left><top>50</top><right>300</right><bottom>400</bottom></rect>"
                  "<rect_clip><left>100</left><top>50</top><right>400</right><bottom>450</bottom></rect_clip>"
                  "<params><int_value>60</int_value><float_value>20</float_value><float_value2>30</float_value2></params>"
                  "<pair_string_array size=\"" +
                      std::to_string(count) + "\">" + entries + "</pair_string_array></Credits>");
        std::string kids;
        int id = 0;
        for (int i = 1; i <= 3; ++i)
            for (const char* kind : {"t", "d"})
                kids += Ctrl(kind + std::to_string(i),
                             "<type>Text</type><id>" + std::to_string(++id) + "</id><size x=\"10\" y=\"10\"/>", "CText");
        if (withButton) kids += Ctrl("button_ok", "<type>Button</type><id>9</id>");
        kids += Ctrl("top_alpha_mask", "<type>BackGround</type><id>10</id><pos x=\"100\" y=\"40\"/><size x=\"300\" y=\"20\"/>");
        WriteLayout("credits_kids.xml", kids);
        LoadScreen(Ctrl("credits_dialog",
                        "<type>Dialog</type><visible>0</visible><enable>0</enable><blackout>0</blackout>"
                        "<ext_path>credits_kids.xml</ext_path>",
                        "CCredits"));
        return Dialog<CCredits>("credits_dialog");
    }
    void Render(CCredits* credits) {
        ASSERT_TRUE(engine->Gfx_BeginScene());
        credits->Render();
        engine->Gfx_EndScene();
    }
    engVector At(CCredits* credits, const char* control) { return credits->GetControl(control)->position; }

    int closedEvents = 0;
};

TEST_F(CreditsTest, EntriesFollowEachOtherByTheGapsTheExtraSpaceAndTheDescriptionsLines) {
    // The first entry's description stays on its title's line; the second's has two lines of 12.
    CCredits* credits = LoadCredits(Entry(1, "<float_value>0</float_value><bool_value2>1</bool_value2>"
                                             "<vec_value x=\"5\" y=\"0\"/>") +
                                        Entry(2) + Entry(3, "<float_value4>8</float_value4>"),
                                    3);
    ASSERT_NE(credits, nullptr);
    BitmapFont font("");
    font.lineHeight = 12;
    dynamic_cast<CText*>(credits->GetControl("d2"))->primaryListFont = &font;
    credits->Show();
    EXPECT_EQ(credits->scroll, 410) << "the area's height and ten below";
    credits->credits.pair_string_array[1].wideDesc = L"first\u2665second";
    Render(credits);
    // Entry 1 at 50 + 410; its description beside it; the title gap taken back for the rest.
    EXPECT_EQ(At(credits, "t1"), (engVector{100, 460}));
    EXPECT_EQ(At(credits, "d1"), (engVector{105, 460}));
    EXPECT_EQ(credits->GetControl("t1")->GetAlpha(), 255) << "opening gave it its alpha";
    // Entry 2 one entry step (50) below, less the title gap it did not use; its text under it.
    EXPECT_EQ(At(credits, "t2"), (engVector{100, 490}));
    EXPECT_EQ(At(credits, "d2"), (engVector{100, 510}));
    // Entry 3: its own 8, and one line of 12 more from entry 2's description.
    EXPECT_EQ(At(credits, "t3"), (engVector{100, 490 + 50 + 12 + 8}));
    EXPECT_EQ(credits->GetControl("t3")->layoutBounds.right, 300) << "the area's width";
    EXPECT_FALSE(credits->credits.pair_string_array[0].bool_value) << "below the area";
    dynamic_cast<CText*>(credits->GetControl("d2"))->primaryListFont = nullptr;
}

TEST_F(CreditsTest, TheCreditsScrollOnTimerOneAndCloseOnceTheLastTitleHasPassedTheTop) {
    CCredits* credits = LoadCredits(Entry(1) + Entry(2), 2);
    credits->Show();
    Timer1(0.5f);  // the game clock stands still
    credits->Update(0);
    Timer1(0);
    EXPECT_EQ(credits->scroll, 380) << "60 pixels a second";

    // The last title at 50 + 50 + scroll: at the top with a scroll of -50.
    credits->scroll = -49;
    Render(credits);
    EXPECT_TRUE(credits->IsVisible()) << "one pixel below the top";
    credits->scroll = -50;
    Render(credits);
    EXPECT_FALSE(credits->IsVisible());
    EXPECT_EQ(closedEvents, 1);
    EXPECT_EQ(credits->credits.pair_string_array[0].float_value, 0);

    credits->Show();
    EXPECT_EQ(credits->scroll, 410) << "reopened from the bottom";
    EXPECT_TRUE(credits->GetControl("t1")->IsVisible());
    credits->Close(0);
    EXPECT_EQ(closedEvents, 1) << "only a close with true sends it";
}

// The masks are drawn over the scrolling entries with their particles: a mask's emitter is drawn
// once with the dialog's controls and once more over the entries, at the mask's place.
TEST_F(CreditsTest, AMasksParticlesAreDrawnOverTheEntries) {
    CCredits* credits = LoadCredits(Entry(1), 1);
    credits->Show();
    CBaseGui* mask = credits->GetControl("top_alpha_mask");
    ASSERT_NE(mask, nullptr);
    ASSERT_TRUE(mask->IsVisible());
    particles.known.insert("mist");
    CParticleRef mist;
    mist.emitterName = "mist";
    mist.position = {5, 2};
    mist.Start();
    ASSERT_NE(mist.emitter, -1);
    mask->particles.push_back(mist);
    particles.rendered.clear();
    Render(credits);
    ASSERT_FALSE(particles.rendered.empty());
    EXPECT_EQ(particles.rendered.back(), mist.emitter) << "the last thing drawn over the entries";
    const int times = static_cast<int>(std::count(particles.rendered.begin(), particles.rendered.end(), mist.emitter));
    EXPECT_EQ(times, 2);
    EXPECT_EQ(particles.positions[mist.emitter].x, mask->position.x + 5);
    EXPECT_EQ(particles.positions[mist.emitter].y, mask->position.y + 2);
    mask->particles.clear();
}

TEST_F(CreditsTest, CreditsWithNothingToScrollGiveTheScreenBackUnlessTheyHaveAButton) {
    struct Case {
        const char* what;
        int count;  // -1: no file
        bool withButton;
        bool closes;
    } cases[] = {{"no file", -1, false, true},
                 {"no entries", 0, false, true},
                 {"no file, a button", -1, true, false},
                 {"no entries, a button", 0, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(CCredits::kCreditsFile);
        TakeGameLog();
        GetGameLog().SetPath(GetGameLog().Path());  // each case a run and a log of its own
        CCredits* credits = LoadCredits("", c.count, c.withButton);
        EXPECT_EQ(TakeGameLog().size(), 1u) << "one line names the file";
        credits->Show();
        for (int i = 0; i < 5; ++i) Frame(credits, 0.5f);
        EXPECT_EQ(credits->IsVisible(), !c.closes);
        EXPECT_EQ(closedEvents, 0);
    }
}

}  // namespace
