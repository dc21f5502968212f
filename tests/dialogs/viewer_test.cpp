// The picture viewer: its pages stop at both ends or wrap, its counter and buttons follow the
// page, and it draws the page with its texts at its own place or where its anchor is drawn.
#include <gtest/gtest.h>

#include "core/HandleRecords.h"
#include "dialogs/Viewer.h"
#include "gui/Button.h"
#include "tests/dialogs/WidgetDialogsFixture.h"

namespace {

// Each test loads its own dialog through LoadViewer, passing only the XML keys it varies, and must
// do so before Counter or State, which use `viewer` unchecked. The dialog sits at (100, 50) and
// the anchor text at (30, 40) inside it.
struct ViewerTest : WidgetDialogsFixture {
    Viewer* LoadViewer(const std::string& keys) {
        viewer = LoadDialog<Viewer>("Viewer",
                                    "<pos x=\"100\" y=\"50\"/><btn_prev>prev</btn_prev><btn_next>next</btn_next>"
                                    "<tb_number>count</tb_number>" + keys,
                                    Ctrl("prev", "<type>Button</type><id>1</id>", "CButton") +
                                        Ctrl("next", "<type>Button</type><id>2</id>", "CButton") +
                                        Ctrl("count", "<type>Text</type><id>3</id><default_text>%d / %d</default_text>",
                                             "CText") +
                                        Ctrl("anchor", "<type>Text</type><id>4</id><pos x=\"30\" y=\"40\"/>", "CText"));
        // A failed load skips the pictures and returns null, which the tests stop on with
        // ASSERT_NE. The list is emptied first, so the page count is exactly three.
        if (viewer) {
            viewer->ClearPictures();
            for (const char* p : {"pic_a", "pic_b", "pic_c"}) viewer->AddPicture(Pic(p));
        }
        return viewer;
    }
    std::wstring Counter() { return viewer->GetControl("count")->GetText(); }
    // The name must be that of a CButton: the result of the cast is used without a check.
    int State(const char* button) { return dynamic_cast<CButton*>(viewer->GetControl(button))->GetButtonState(); }
    Viewer* viewer = nullptr;
};

TEST_F(ViewerTest, WithoutLoopThePagesStopAtBothEndsAndTheButtonsSayIt) {
    ASSERT_NE(LoadViewer(""), nullptr);
    // Added before Show, so a null that took a slot would also turn the counter into "1 / 4".
    viewer->AddPicture(nullptr);
    EXPECT_EQ(viewer->pictures.size(), 3u) << "a missing picture is not added";
    viewer->Show();
    EXPECT_EQ(Counter(), L"1 / 3");
    EXPECT_EQ(State("prev"), 4);
    EXPECT_FALSE(viewer->GetControl("prev")->IsEnabled());
    EXPECT_EQ(State("next"), 0);
    Click(viewer->GetControl("prev"));
    EXPECT_EQ(viewer->current, 0) << "no page before the first";
    // From page 0 this goes to index 1, the only page of three with a neighbour on both sides.
    Click(viewer->GetControl("next"));
    EXPECT_EQ(State("prev"), 0) << "the middle page enables both";
    EXPECT_EQ(State("next"), 0);
    Click(viewer->GetControl("next"));
    EXPECT_EQ(Counter(), L"3 / 3");
    EXPECT_EQ(State("next"), 4);
    Click(viewer->GetControl("next"));
    EXPECT_EQ(viewer->current, 2) << "no page after the last";
    viewer->Close(0);
    EXPECT_TRUE(viewer->result) << "the viewer always closes with true";
}

TEST_F(ViewerTest, WithLoopThePagesWrapAndTheButtonsStayAsTheyAre) {
    ASSERT_NE(LoadViewer("<loop>1</loop>"), nullptr);
    viewer->Show();
    EXPECT_EQ(State("prev"), 0) << "loop leaves the buttons alone";
    // Backwards from index 0 lands on 2, the last of three pages; the next click leads from 2 to 0
    // again.
    Click(viewer->GetControl("prev"));
    EXPECT_EQ(viewer->current, 2);
    EXPECT_EQ(Counter(), L"3 / 3");
    Click(viewer->GetControl("next"));
    EXPECT_EQ(viewer->current, 0);
    EXPECT_EQ(Counter(), L"1 / 3");
}

TEST_F(ViewerTest, TheCounterFormatFromDataIsNoPrintfFormat) {
    ASSERT_NE(LoadViewer("<loop>FALSE</loop>"), nullptr);
    EXPECT_FALSE(viewer->loop);
    // Only the first two number fields are filled: %d with the page counted from 1, %i with the
    // page count. The third, %d, stays as text, as do %s and %n, and %% becomes one percent sign.
    // In a real printf call %s and %n would use arguments that nobody passed.
    viewer->GetControl("count")->SetParamValue("default_text", "%s %n %d of %i %d %%");
    viewer->Show();
    EXPECT_EQ(Counter(), L"%s %n 1 of 3 %d %");
}

TEST_F(ViewerTest, APageDrawsItsPictureAndTextsAtTheDialogOrAtTheAnchor) {
    ASSERT_NE(LoadViewer(""), nullptr);
    viewer->ClearPictures();
    viewer->AddPicture(Pic("pic_a"));
    viewer->AddPicture(Pic("wide"));
    // The viewer keeps the address of this list, so the vector has to live as long as pages are
    // drawn.
    std::vector<CTextBlock> blocks(1);
    viewer->ClearTexts();
    viewer->AddTexts(&blocks);
    viewer->Show();
    viewer->dialogState = CXDialog::Shown;
    auto drawn = Quads([&] { viewer->RenderContent({100, 50}); });
    ASSERT_EQ(drawn.size(), 1u) << "an empty text block is not drawn";
    EXPECT_FLOAT_EQ(drawn[0].x, 100);
    EXPECT_FLOAT_EQ(drawn[0].w, 8);
    Click(viewer->GetControl("next"));
    drawn = Quads([&] { viewer->RenderContent({100, 50}); });
    ASSERT_EQ(drawn.size(), 1u) << "the second page has a picture and no text list";
    EXPECT_FLOAT_EQ(drawn[0].w, 30);

    // Render draws the whole dialog, so the page's picture is looked for by its size of 30 x 10
    // and its place instead of by counting quads.
    auto wideAt = [&](float x, float y) {
        for (const WidgetQuad& q : Quads([&] { viewer->Render(); }))
            if (q.w == 30 && q.h == 10 && q.x == x && q.y == y) return true;
        return false;
    };
    EXPECT_TRUE(wideAt(100, 50)) << "without an anchor the page is drawn at the dialog";
}

TEST_F(ViewerTest, WithAnAnchorThePageIsDrawnWhereTheAnchorIs) {
    ASSERT_NE(LoadViewer("<render>anchor</render>"), nullptr);
    ASSERT_EQ(viewer->attachedObject, viewer->GetControl("anchor"));
    viewer->Show();
    Frame(viewer, 1);
    bool atDialog = false, atAnchor = false;
    for (const WidgetQuad& q : Quads([&] { viewer->Render(); })) {
        if (q.w != 8 || q.h != 8) continue;
        atDialog |= q.x == 100 && q.y == 50;
        // The dialog's (100, 50) plus the anchor's (30, 40) gives (130, 90). Both flags are
        // gathered over all quads, so a picture drawn at both places would fail too.
        atAnchor |= q.x == 130 && q.y == 90;
    }
    EXPECT_FALSE(atDialog);
    EXPECT_TRUE(atAnchor);
}

}  // namespace
