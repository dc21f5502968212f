// Tutorial pages and the final dialog: the book read through the game folder, the first page of a
// game type, exact object names, a page without game type or with an undeclared animation, the
// page animation drawn with the dialog, a book read again giving its instances back; the final
// dialog's three seconds, its click and a second Show that keeps the time.
#include <gtest/gtest.h>

#include <algorithm>

#include "flow/SceneManager.h"
#include "hud/hints/TutorialDialog.h"
#include "tests/hud/hints/HintFixture.h"
#include "tests/support/SceneSwitchProbe.h"

namespace {

// Two pages share game type 5, and "key" is a prefix of "keyring", so neither a search by type nor
// a loose name match can pass unnoticed. The lamp page has no game type, no picture and an
// animation name that nothing declares.
const char* const kTutorialBook =
    "<Tutorial_Desc><Array size=\"3\">"
    "<tutorial><game_type>5</game_type><inventory_obj>key</inventory_obj><text_caption>Keys</text_caption>"
    "<text_description>A key opens</text_description><sprite_back>spt_page</sprite_back><anim_name>glow</anim_name></tutorial>"
    "<tutorial><game_type>5</game_type><inventory_obj>keyring</inventory_obj><text_caption>Rings</text_caption>"
    "<text_description>Many keys</text_description></tutorial>"
    "<tutorial><inventory_obj>lamp</inventory_obj><text_caption>Lamps</text_caption>"
    "<text_description>Light</text_description><anim_name>undeclared</anim_name></tutorial>"
    "</Array></Tutorial_Desc>";

struct TutorialDialogTest : HintFixture {
    void SetUp() override {
        HintFixture::SetUp();
        KindSwitchedToOnNextUpdates();  // a switch left pending by an earlier test is made and let go
        // The picture name spt_page is answered with the sprite of spt_pointer, which is why the
        // tests compare the page background with spt_pointer.
        host.resourceSprites["spt_page"] = SpriteOf("spt_pointer");
        // The book has to be in place before the layout is loaded: the first test finds three
        // pages without calling LoadPages itself.
        Write(CTutorialDialog::kBookPath, kTutorialBook);
        WriteLayout("page_kids.xml", Ctrl("MainBackGround", "<type>BackGround</type><id>1</id>", "CBackGround") +
                                         Ctrl("text_caption", "<type>Text</type><id>2</id>", "CTextBox") +
                                         Ctrl("text_desc", "<type>Text</type><id>3</id>", "CTextBox"));
        WriteLayout("pages.xml",
                    Ctrl("tutorial_splash", "<type>Dialog</type><pos x=\"50\" y=\"60\"/><size x=\"200\" y=\"100\"/>"
                                            "<visible>0</visible><ext_path>page_kids.xml</ext_path>",
                         "CTutorialDialog") +
                        Ctrl("final_dialog", "<type>Dialog</type><visible>0</visible><enable>0</enable>", "CFinalDialog"));
        // A fatal failure in SetUp makes gtest skip the test body, so the tests use both dialog
        // pointers without checking them again.
        ASSERT_TRUE(Load(2, "pages.xml"));
        pages = dynamic_cast<CTutorialDialog*>(Top(2, "tutorial_splash"));
        finalDialog = dynamic_cast<CFinalDialog*>(Top(2, "final_dialog"));
        ASSERT_NE(pages, nullptr);
        ASSERT_NE(finalDialog, nullptr);
    }
    std::wstring Caption() { return pages->GetControl("text_caption")->GetText(); }

    CTutorialDialog* pages = nullptr;
    CFinalDialog* finalDialog = nullptr;
};

TEST_F(TutorialDialogTest, PagesAreChosenByGameTypeAndByExactObjectName) {
    ASSERT_EQ(pages->m_vPages.size(), 3u);
    EXPECT_EQ(pages->m_vPages[2].record.game_type, -1) << "a page without a game type holds -1";
    EXPECT_NE(pages->m_vPages[0].animation, -1);
    EXPECT_EQ(pages->m_vPages[2].animation, -1) << "an undeclared animation runs nothing";

    EXPECT_TRUE(pages->ShowByGameType(5));
    EXPECT_EQ(pages->m_nCurrentPage, 0) << "the first of two pages of the type";
    EXPECT_EQ(Caption(), L"Keys");
    EXPECT_EQ(pages->GetControl("text_desc")->GetText(), L"A key opens");
    EXPECT_EQ(pages->GetControl("MainBackGround")->GetCurrentFrameSprite(), SpriteOf("spt_pointer"));
    // The book has no page for 4, and 0 must not pick the lamp page, whose missing type is held as
    // -1.
    for (int type : {0, 4}) EXPECT_FALSE(pages->ShowByGameType(type)) << type;
    EXPECT_EQ(pages->m_nCurrentPage, 0) << "no page leaves the page shown";

    struct ObjectCase {
        const char* name;
        int page;
    };
    // The misses come while page 1 is shown, so a wrong match with "key" would be seen as a move
    // to page 0. The page goes 0, 1, stays at 1 for three misses, then 0 and 2.
    for (const ObjectCase& c : {ObjectCase{"keyring", 1}, ObjectCase{"ke", -1}, ObjectCase{"KEY", -1},
                                ObjectCase{"keyrings", -1}, ObjectCase{"key", 0}, ObjectCase{"lamp", 2}}) {
        const int before = pages->m_nCurrentPage;
        EXPECT_EQ(pages->ShowByInventoryObject(c.name), c.page != -1) << c.name;
        EXPECT_EQ(pages->m_nCurrentPage, c.page == -1 ? before : c.page) << c.name;
    }
    EXPECT_EQ(Caption(), L"Lamps") << "a page with an undeclared animation shows its texts";
    EXPECT_EQ(pages->GetControl("MainBackGround")->GetCurrentFrameSprite(), SpriteOf("spt_pointer"))
        << "a page without picture keeps the previous one";
}

TEST_F(TutorialDialogTest, ThePagesAnimationIsDrawnWithTheDialogAndABookReadAgainGivesItsInstancesBack) {
    ASSERT_TRUE(pages->ShowByGameType(5));
    pages->Show();
    pages->UpdateTransition(0);
    // Position and width must match exactly, with no tolerance; (50, 60) is the dialog's own
    // position in the layout.
    auto glowAt = [&](float x, float y) {
        const std::vector<HintQuad> quads = DrawQuads(pages);
        return std::any_of(quads.begin(), quads.end(),
                           [&](const HintQuad& q) { return q.x == x && q.y == y && q.w == 16; });
    };
    EXPECT_TRUE(glowAt(50, 60));
    ASSERT_TRUE(pages->ShowByInventoryObject("lamp"));
    EXPECT_FALSE(glowAt(50, 60));

    // The instance number is kept aside because reading the book again replaces the page records
    // that hold it.
    const int first = pages->m_vPages[0].animation;
    ASSERT_NE(GetAnimationManager().GetInstanceEntry(first), nullptr);
    EXPECT_TRUE(pages->LoadPages(CTutorialDialog::kBookPath));
    EXPECT_EQ(GetAnimationManager().GetInstanceEntry(first), nullptr) << "the earlier pages' instances go";
    EXPECT_EQ(pages->m_nCurrentPage, -1);
    ASSERT_EQ(pages->m_vPages.size(), 3u);

    // This file holds the same valid book, so its refusal below comes from the path and not from
    // the contents.
    Write("../outside_book.xml", kTutorialBook);
    // A failed read leaves no pages at all rather than the earlier book: the first pass starts
    // with three pages and ends with none.
    for (const char* bad : {"missing.xml", "../outside_book.xml"}) {
        EXPECT_FALSE(pages->LoadPages(bad)) << bad;
        EXPECT_TRUE(pages->m_vPages.empty());
        EXPECT_FALSE(pages->ShowByGameType(5));
    }
    EXPECT_FALSE(pages->LoadPages(nullptr));
}

TEST_F(TutorialDialogTest, TheFinalDialogClosesAfterThreeSecondsOrAtAClick) {
    struct FinalCase {
        float clickAt;  // seconds; -1 never
        float closedAt;
    };
    // Both cases use the same dialog, so the second also proves that a Show after closing starts a
    // new count. Steps of 0.25 add up without rounding: twelve make 3.0, two make 0.5.
    for (const FinalCase& c : {FinalCase{-1, 3.0f}, FinalCase{0.5f, 0.5f}}) {
        finalDialog->Show();
        EXPECT_TRUE(finalDialog->m_bShown);
        float t = 0;
        // The limit of 10 ends the loop if the dialog never closes, and the time check then fails.
        while (finalDialog->m_bShown && t < 10) {
            keys.NextFrame();
            t += 0.25f;
            // Without the test for a negative clickAt, -1 would count as a click on the first
            // step.
            keys.Hold(1, c.clickAt >= 0 && t >= c.clickAt);
            finalDialog->Update(0.25f);
        }
        // The button is released here so that the next Show does not begin with it held.
        keys.Hold(1, false);
        keys.NextFrame();
        EXPECT_FLOAT_EQ(t, c.closedAt) << c.clickAt;
        EXPECT_EQ(finalDialog->dialogState, CXDialog::Closed);
    }
    // A second Show while shown keeps the time running.
    finalDialog->Show();
    // The updates add up to 2.0, 2.5 and 3.0 seconds. Had the second Show restarted the time, only
    // 1.0 would have passed at the end and the dialog would still be shown.
    finalDialog->Update(2.0f);
    finalDialog->Show();
    finalDialog->Update(0.5f);
    EXPECT_TRUE(finalDialog->m_bShown);
    finalDialog->Update(0.5f);
    EXPECT_FALSE(finalDialog->m_bShown) << "closed 3 s after the first Show";
}

TEST_F(TutorialDialogTest, TheMenuHandlerAsksForTheMainMenuLater) {
    // Null is the normal answer here and no sign of failure; the scene kind is known only once the
    // updates have run.
    EXPECT_EQ(RequestMainMenuScene(), nullptr) << "the switch comes on a later update";
    EXPECT_EQ(KindSwitchedToOnNextUpdates(), 1);
}

}  // namespace
