// The title card of a starting game: the game start's tokens become its texts, "button_close" and
// any close end it with true, and it hides while a second modal dialog is open over it.
#include <gtest/gtest.h>

#include "core/EventManager.h"
#include "dialogs/TitleGame.h"
#include "engine/text/Localization.h"
#include "flow/GuiLookup.h"
#include "tests/dialogs/DialogsFixture.h"

namespace {

// Fixture with the title dialog and a second plain dialog, both hidden at first. The title's
// children sit in a layout file of their own, pulled in through ext_path, so that file is written
// before the screen is loaded.
struct TitleTest : DialogsFixture {
    void SetUp() override {
        DialogsFixture::SetUp();
        const std::string texts = "<Localization><Element><Token>t_title</Token><Text>The Garden</Text></Element>"
                                  "<Element><Token>t_text</Token><Text>Find what was lost</Text></Element></Localization>";
        GetLocalization().LoadFromMemory(texts.data(), texts.size(), "texts.xml");
        // The default text "x" gives the set-up something to empty; without it the check for an
        // empty title would prove nothing.
        WriteLayout("title_kids.xml", Ctrl("title", "<type>Text</type><id>1</id><default_text>x</default_text>") +
                                          Ctrl("text", "<type>Text</type><id>2</id>") +
                                          Ctrl("button_close", "<type>Button</type><id>3</id>") +
                                          Ctrl("BgBackGround", "<type>BackGround</type><id>4</id>"));
        LoadScreen(Ctrl("title_game_dialog", "<type>Dialog</type><visible>0</visible><ext_path>title_kids.xml</ext_path>",
                        "CTitleGame") +
                   Ctrl("other", "<type>Dialog</type><visible>0</visible>", "CXDialog"));
        // Lookups are cached across tests, so the cache is cleared after each new screen, or a
        // name could lead to a dialog of the previous one.
        ClearGuiObjectCache();
        title = Dialog<CTitleGame>("title_game_dialog");
        ASSERT_NE(title, nullptr);
    }
    void TearDown() override {
        // The localization table and the lookup cache are global and outlive the fixture, so both
        // are reset here.
        GetLocalization().LoadFromMemory("", 0, "none");
        ClearGuiObjectCache();
        DialogsFixture::TearDown();
    }
    CTitleGame* title = nullptr;
};

TEST_F(TitleTest, TheGameStartGivesItsLocalizedTextsAndShowsIt) {
    EXPECT_EQ(title->GetRenderPriority(), 50);
    EXPECT_EQ(title->title->GetText(), L"") << "emptied at the set-up";
    EXPECT_TRUE(ShowTitleGameDialog("t_title", "t_text"));
    EXPECT_EQ(title->title->GetText(), L"The Garden");
    EXPECT_EQ(title->text->GetText(), L"Find what was lost");
    EXPECT_EQ(title->dialogState, CXDialog::Opening);
    EXPECT_EQ(title->GetControl("BgBackGround")->GetAlpha(), 0);

    // The manager and the cache go together: with only the manager reset, the cache could still
    // hand out the old dialog.
    ResetGuiManagerForTest();
    ClearGuiObjectCache();
    EXPECT_FALSE(ShowTitleGameDialog("t_title", "t_text")) << "no title dialog in the layout";
}

TEST_F(TitleTest, ItsCloseButtonAndAnyCloseEndItWithTrue) {
    for (bool byButton : {true, false}) {
        title->Show();
        // The close button listens to event 1 of group 0.
        if (byButton)
            GetEventManager().SendMessage(0, 1, reinterpret_cast<EventSender>(title->GetControl("button_close")));
        else
            title->Close(0);
        // Closed already, with no frame stepped in between, so this dialog skips any closing
        // phase.
        EXPECT_EQ(title->dialogState, CXDialog::Closed) << byButton;
        EXPECT_TRUE(title->result) << byButton;
    }
}

TEST_F(TitleTest, ItHidesUnderASecondModalDialogAndComesBackWhenThatCloses) {
    title->Show();
    // Clears the call list, renders once and returns a copy, so each use sees a single render.
    auto drawn = [&] {
        guitest::Calls().clear();
        title->Render();
        return guitest::Calls();
    };
    // BgBackGround appears twice: first as the backdrop, then in its layout place as the last
    // child.
    const std::vector<std::string> whole = {"BgBackGround:render", "title:render", "text:render", "button_close:render",
                                            "BgBackGround:render"};
    EXPECT_EQ(drawn(), whole) << "the backdrop first, standing still, then the dialog";
    auto* other = Dialog<CXDialog>("other");
    other->Show();
    // Nothing at all may be drawn, not even the backdrop.
    EXPECT_TRUE(drawn().empty());
    other->Close(1);
    EXPECT_EQ(drawn(), whole);
}

}  // namespace
