// The comics dialog over a small resource script: eight seconds a page without "button_ok" and
// only its clicks with it, the fade to black before the close with result true, a close while
// paging and a second one during its fade, a show without pages, and pages it cannot find.
#include <gtest/gtest.h>

#include <memory>

#include "core/EventManager.h"
#include "dialogs/ComicsDialog.h"
#include "dialogs/ConversationHooks.h"
#include "flow/GuiLookup.h"
#include "engine/resources/ResourceManager.h"
#include "tests/dialogs/DialogsFixture.h"

namespace {

// A dialog test with its own resource manager over two sprites, p1 and p2, cut from one 8 x 8
// texture. A page name other than these two is undeclared here.
struct ComicsTest : DialogsFixture {
    void SetUp() override {
        DialogsFixture::SetUp();
        WritePng("comics/page.png", 8, 8);
        Write("comics/comics.res", "Texture tex_page { filename = \"comics/page.png\" }\n"
                                   "Sprite p1 { texture = tex_page rect = 0, 0, 8, 8 }\n"
                                   "Sprite p2 { texture = tex_page rect = 0, 0, 8, 8 }\n");
        resources = std::make_unique<ResourceManager>("comics/comics.res");
    }
    void TearDown() override {
        // Let go before the base fixture tears down, in the reverse order of SetUp.
        resources.reset();
        DialogsFixture::TearDown();
    }
    // The layout file is written first because the screen names it in ext_path. With false it
    // holds a plain "frame" control instead of "button_ok", which is what makes the pages go by
    // time.
    CComicsDialog* LoadComics(bool withButton) {
        WriteLayout("comics_kids.xml", withButton ? Ctrl("button_ok", "<type>Button</type><id>1</id>") : Ctrl("frame", "<id>1</id>"));
        LoadScreen(Ctrl("comics_dialog",
                        "<type>Dialog</type><visible>0</visible><enable>0</enable><blackout>0</blackout>"
                        "<ext_path>comics_kids.xml</ext_path>",
                        "CComicsDialog"));
        return Dialog<CComicsDialog>("comics_dialog");
    }
    // One frame on the game clock, as the blender reads it.
    void Step(CComicsDialog* comics, float seconds) {
        // The same seconds go to the engine clock and to Update, so the page timer and the blender
        // move together.
        engine->Timer_SetDelta(seconds, 0);
        comics->Update(seconds);
        // Back to zero, so that a Show, Close or click between two steps happens without time
        // passing.
        engine->Timer_SetDelta(0, 0);
    }
    void ClickOk(CComicsDialog* comics) {
        // The click is a message with the button's address as its sender, so the dialog must have
        // been loaded with the button.
        GetEventManager().SendMessage(0, 1, reinterpret_cast<EventSender>(comics->buttonOk));
    }

    std::unique_ptr<ResourceManager> resources;
};

TEST_F(ComicsTest, WithoutTheButtonEachPageStaysEightSecondsAndWithItOnlyItsClicksTurnThem) {
    for (bool withButton : {false, true}) {
        SCOPED_TRACE(withButton);
        CComicsDialog* comics = LoadComics(withButton);
        // The unknown name stands in the middle, so p2 must close the gap and become page 1.
        comics->SetPages({"p1", "unknown", "p2"}, resources.get());
        ASSERT_EQ(comics->pages.size(), 2u) << "the undeclared page is left out";
        comics->Show();
        // 4 + 3.75 = 7.75 seconds, just short of the limit. These fractions are exact in a float,
        // so the next quarter gives 8 without rounding.
        Step(comics, 4);
        Step(comics, 3.75f);
        EXPECT_EQ(comics->pageIndex, 0);
        Step(comics, 0.25f);  // exactly eight seconds
        EXPECT_EQ(comics->pageIndex, withButton ? 0 : 1);
        if (withButton) {
            // The page turns inside the message, with no update in between, and the new page
            // starts with its timer at zero.
            ClickOk(comics);
            EXPECT_EQ(comics->pageIndex, 1);
            EXPECT_EQ(comics->pageTimer, 0);
        }
    }
}

TEST_F(ComicsTest, TheLastPageEndsInAFadeToBlackAndTheDialogClosesWithTrueWhenItIsBlack) {
    CComicsDialog* comics = LoadComics(true);
    comics->SetPages({"p1"}, resources.get());
    comics->Show();
    Step(comics, 1);  // the fade from black is over
    // On the last page the click only sets Finished. The blender is first touched by the next
    // update, which also puts the state back to Idle.
    ClickOk(comics);
    EXPECT_EQ(comics->comicsState, CComicsDialog::Finished);
    Step(comics, 0.1f);
    EXPECT_EQ(comics->blender.state, CBlackBlender::Darkening) << "the next update starts the fade";
    EXPECT_EQ(comics->comicsState, CComicsDialog::Idle);
    // At 300 alpha units a second, half a second adds 150 of the 255 needed for black. The next
    // half second takes it past 255.
    Step(comics, 0.5f);
    EXPECT_TRUE(comics->IsVisible()) << "not black yet";
    Step(comics, 0.5f);
    Step(comics, 0.01f);  // the dark event
    EXPECT_FALSE(comics->IsVisible());
    EXPECT_TRUE(comics->result);
}

TEST_F(ComicsTest, ACloseWhilePagingFadesOutAndASecondCloseDuringTheFadeChangesNothing) {
    CComicsDialog* comics = LoadComics(false);
    comics->SetPages({"p1", "p2"}, resources.get());
    comics->Show();
    // The fade from black takes 255 / 300 = 0.85 s, so after one second the close starts from a
    // clear screen.
    Step(comics, 1);
    comics->Close(0);
    EXPECT_EQ(comics->blender.state, CBlackBlender::Darkening);
    Step(comics, 0.5f);
    // No time passes between this reading and the check, so a second Close that restarted the fade
    // or jumped to black would show as a different alpha.
    const float alpha = comics->blender.alpha;
    comics->Close(0);
    EXPECT_EQ(comics->blender.alpha, alpha);
    EXPECT_EQ(comics->blender.state, CBlackBlender::Darkening);
    Step(comics, 0.5f);
    Step(comics, 0.01f);
    EXPECT_FALSE(comics->IsVisible());
    EXPECT_TRUE(comics->result) << "closed through the dark event, with true";
}

TEST_F(ComicsTest, ShownWithoutPagesTheOpeningBlendClosesItAtOnce) {
    CComicsDialog* comics = LoadComics(false);
    // No SetPages came before, and no step follows: the dialog is already closed when Show
    // returns.
    comics->Show();
    EXPECT_FALSE(comics->IsVisible());
    EXPECT_EQ(comics->dialogState, CXDialog::Closed);
}

TEST_F(ComicsTest, WithoutAResourceManagerThePagesEmptyAndTheStateStays) {
    CComicsDialog* comics = LoadComics(false);
    comics->SetPages({"p1", "p2"}, resources.get());
    // Moved off zero by hand, so that a reset of the index by the next SetPages would be noticed.
    comics->pageIndex = 1;
    // A null manager clears the pages but leaves the index, so pageIndex may point past the end of
    // an empty list afterwards.
    comics->SetPages({"p1"}, nullptr);
    EXPECT_TRUE(comics->pages.empty());
    EXPECT_EQ(comics->pageIndex, 1);
    EXPECT_EQ(comics->comicsState, CComicsDialog::Paging);
}

TEST_F(ComicsTest, ThePhaseComicsTakeTheirPagesAndShowWhenTheLocationHasTheDialog) {
    LoadScreen(Ctrl("other", "<id>1</id>"));
    // The cache is emptied after each change of screen, so that the lookup works on the screen
    // just loaded.
    ClearGuiObjectCache();
    EXPECT_FALSE(ShowPhaseComics({"p1"}, resources.get())) << "no comics dialog: the phase ends at once";
    CComicsDialog* comics = LoadComics(false);
    ClearGuiObjectCache();
    // Given in the reverse of the script's order, so that p2 as page 0 proves the caller's order
    // is kept.
    ASSERT_TRUE(ShowPhaseComics({"p2", "p1"}, resources.get()));
    EXPECT_TRUE(comics->IsVisible());
    ASSERT_EQ(comics->pages.size(), 2u);
    EXPECT_EQ(comics->pages[0], resources->GetSprite("p2"));
    EXPECT_EQ(comics->comicsState, CComicsDialog::Paging);
}

}  // namespace

namespace {

// Both fades run at 300 alpha units a second of the game clock: from black after the show, to
// black after a close.
TEST_F(ComicsTest, TheFadesRunAtThreeHundredAlphaUnitsASecond) {
    CComicsDialog* comics = LoadComics(false);
    comics->SetPages({"p1", "p2"}, resources.get());
    comics->Show();
    EXPECT_EQ(comics->blender.alpha, 255);
    // 255 - 0.25 * 300 = 180, and the half second after it takes off another 150, which leaves 30.
    Step(comics, 0.25f);
    EXPECT_NEAR(comics->blender.alpha, 180, 0.01f);
    Step(comics, 0.5f);
    EXPECT_NEAR(comics->blender.alpha, 30, 0.01f);
    // Only 30 units are left and the step is worth 150, so the alpha has to stop at 0 and not go
    // below.
    Step(comics, 0.5f);
    EXPECT_EQ(comics->blender.alpha, 0);
    comics->Close(0);
    // Darkening counts up from 0: 0.1 * 300 = 30, then 30 + 150 = 180, still short of black, so
    // the dialog stays visible.
    Step(comics, 0.1f);
    EXPECT_NEAR(comics->blender.alpha, 30, 0.01f);
    Step(comics, 0.5f);
    EXPECT_NEAR(comics->blender.alpha, 180, 0.01f);
    EXPECT_TRUE(comics->IsVisible());
}

}  // namespace
