// The task card: it reads the named task's picture and texts at each opening by command, draws
// the texts only for a task with a font, takes clicks on the release and goes back to its base
// position on closing.
#include <gtest/gtest.h>

#include "dialogs/TaskInfoDialog.h"
#include "engine/system/Engine_Impl.h"
#include "tests/dialogs/WidgetDialogsFixture.h"

namespace {

// SetUp writes three tasks and loads the card: "lamp" has a picture, texts and a font, "key" has
// no font, and "last" has nothing but a name, which makes visible what is read beyond the task
// asked for.
struct TaskInfoTest : WidgetDialogsFixture {
    void SetUp() override {
        WidgetDialogsFixture::SetUp();
        Write("Data/tasks.xml",
              "<Tasks><Resources>pics/pics.res</Resources>"
              "<task><name>lamp</name><sprite x=\"300\" y=\"200\">wide</sprite><desc>d_lamp</desc><desc_name>t_lamp</desc_name>"
              "<desc_name_text_font>font_a</desc_name_text_font><desc_name_text_font_color>FF00FF00</desc_name_text_font_color></task>"
              "<task><name>key</name><sprite x=\"10\" y=\"20\">pic_b</sprite><desc>d_key</desc></task>"
              "<task><name>last</name></task></Tasks>");
        card = LoadDialog<CTaskInfoDialog>("CTaskInfoDialog",
                                           "<pos x=\"100\" y=\"100\"/><size x=\"200\" y=\"150\"/><data_file>Data/tasks.xml</data_file>" +
                                               keys,
                                           Ctrl("desc_name", "<type>Text</type><id>1</id><pos x=\"5\" y=\"6\"/>", "CText") +
                                               Ctrl("desc", "<type>Text</type><id>2</id><pos x=\"5\" y=\"30\"/>", "CText"));
        ASSERT_NE(card, nullptr);
    }
    // Renders the card anew at each call and compares exactly, which works because sizes and
    // places are whole numbers. The rendering also fills the text controls, so checks on their
    // text have to come after a call to this.
    bool Drawn(float w, float h, float x, float y) {
        for (const WidgetQuad& q : Quads([&] { card->Render(); }))
            if (q.w == w && q.h == h && q.x == x && q.y == y) return true;
        return false;
    }
    // Extra settings for the card. They are read in SetUp, so a derived fixture must fill them
    // before calling it.
    std::string keys;
    CTaskInfoDialog* card = nullptr;
};

TEST_F(TaskInfoTest, EachOpeningReadsItsTaskAndReplacesTheLastRecord) {
    ASSERT_TRUE(card->ShowByCommand("lamp"));
    ASSERT_NE(card->task, nullptr);
    EXPECT_EQ(card->task->name, "last") << "every task's name is read into the record, as the file goes on";
    // The place stays that of "lamp" although the name has moved on to "last": the other fields
    // are taken from the task asked for alone.
    EXPECT_FLOAT_EQ(card->task->x, 300);
    EXPECT_EQ(card->task->font, "font_a");
    // The place in the file counts as it stands; the card's own 100, 100 is not added.
    EXPECT_TRUE(Drawn(30, 10, 300, 200)) << "the picture at its place";
    EXPECT_EQ(card->GetControl("desc_name")->GetText(), L"t_lamp") << "a task with a font draws its texts";
    EXPECT_EQ(card->GetControl("desc")->GetText(), L"d_lamp");
    // Drawing shifts the label for the moment. Without the way back the shift would add up from
    // frame to frame.
    EXPECT_EQ(card->GetControl("desc_name")->position.x, 5) << "moved back after drawing";
    ResourceManager* firstSet = card->taskResources.get();
    ASSERT_NE(firstSet, nullptr);

    ASSERT_TRUE(card->ShowByCommand("key"));
    EXPECT_FLOAT_EQ(card->task->x, 10);
    EXPECT_TRUE(card->task->font.empty());
    // Blanks the text left by "lamp", so that any writing during the next render would show.
    card->GetControl("desc")->SetText(L"");
    EXPECT_TRUE(Drawn(10, 10, 10, 20));
    EXPECT_FALSE(Drawn(30, 10, 300, 200)) << "the previous record is gone";
    EXPECT_EQ(card->GetControl("desc")->GetText(), L"") << "no font: the dialog draws neither text";

    ASSERT_TRUE(card->ShowByCommand("nobody")) << "an unknown task still opens";
    EXPECT_EQ(card->task->sprite, nullptr);
    EXPECT_EQ(card->task->name, "last") << "the record keeps the last name read";
    EXPECT_FALSE(Drawn(10, 10, 10, 20));
}

TEST_F(TaskInfoTest, FilesThatCannotServeAnswerFalseWithALogLine) {
    const struct {
        const char* body;
        const char* why;
    } files[] = {{"<Tasks><task><name>lamp</name></task></Tasks>", "no Resources"},
                 {"<Tasks><Resources></Resources></Tasks>", "empty Resources"},
                 {"<Tasks><Resources>pics/pics.res", "not XML"},
                 {"<Other/>", "no Tasks"}};
    for (const auto& f : files) {
        // Overwriting the file is enough, with no new card, because it is read afresh at each
        // opening.
        Write("Data/tasks.xml", f.body);
        TakeGameLog();
        EXPECT_FALSE(card->ShowByCommand("lamp")) << f.why;
        EXPECT_EQ(TakeGameLog().size(), 1u) << f.why;
    }
    card->dataFile = "../outside.xml";
    EXPECT_FALSE(card->ShowByCommand("lamp")) << "a file outside the game folder is refused";
}

// The key has to be in place before the base SetUp, since that is where the card is loaded; the
// other way round the card would not know the setting.
struct TaskInfoAnyClickTest : TaskInfoTest {
    void SetUp() override {
        keys = "<close_on_any_click>1</close_on_any_click>";
        TaskInfoTest::SetUp();
    }
};

TEST_F(TaskInfoAnyClickTest, AReleaseOutsideClosesWithTrueAndAPressDoesNothing) {
    card->ShowByCommand("lamp");
    // One second brings the opening to its end, which the assertion below confirms before any
    // click is tried.
    Frame(card, 1);
    ASSERT_TRUE(card->IsFullyShown());
    // The card covers x 100 to 300 and y 100 to 250, so this point is well outside it.
    host.mouseX = 900, host.mouseY = 700;
    host.pressed = true;
    card->Update(0.01f);
    EXPECT_NE(card->dialogState, CXDialog::Closed) << "a press alone does nothing";
    host.pressed = false;
    // Press and release go into separate updates, so the closing can be put down to the release.
    // The flag is cleared by hand after that one update.
    host.released = true;
    card->Update(0.01f);
    host.released = false;
    EXPECT_EQ(card->dialogState, CXDialog::Closed);
    EXPECT_TRUE(card->result);
}

}  // namespace
