// The universal popup: the dialog each type opens, the button each type shows and its click, the
// counter put into the main or the count text, the press test and the life (cut short by a
// scripted movie), and the announced list emptied on close.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/EventManager.h"
#include "data/GameParamsGlobal.h"
#include "dialogs/DialogClasses.h"
#include "dialogs/TaskDialog.h"
#include "engine/text/Localization.h"
#include "flow/GuiLookup.h"
#include "meta/MetaClasses.h"
#include "meta/achievements/AchievementPopupManager.h"
#include "meta/shop/UniversalAchievementDialog.h"
#include "tests/gui/GuiTestSupport.h"
#include "tests/meta/PopupQueueSupport.h"
#include "tests/support/FakeProfiles.h"

namespace {

// Drives the universal popup through the achievement queue: an item name and a type number are
// posted, and the copy that opens takes its texts from the item file and its button from the type.
// SetUp writes that file before a test loads the layer, since the template reads it while loading
// its params. A click is sent as an event with the button as sender, and the tests then look at
// which dialog became visible. Params, item table, texts and queue are global and are put back or
// cleared in TearDown.
struct UniversalPopupTest : GuiFixture {
    void SetUp() override {
        GuiFixture::SetUp();
        RegisterMetaClasses();
        savedParams = GameParams();
        GameParams().achiev_dlg_life_time = 3;
        GameParams().achiev_dlg_pos = {10, 20};
        profiles.current = &player;
        // The table is static, so items read by an earlier test would still be in it.
        CUniversalAchievementDialog::ItemDescTable().clear();
        ResetQueue();
        const std::string texts =
            "<Localization><Element><Token>found</Token><Text>found %CURRENT_NUM%</Text></Element>"
            "<Element><Token>count</Token><Text>[%CURRENT_NUM%]</Text></Element>"
            "<Element><Token>extra</Token><Text>more %CURRENT_NUM%</Text></Element></Localization>";
        GetLocalization().LoadFromMemory(texts.data(), texts.size(), "texts.xml");
        // Each item covers one path: shell has a counter type, an extra text line and the
        // universal mark, letter names its own button, the owl has a separate count text, and pin
        // has a text position and no text at all.
        Write("Data/items.xml",
              "<Dialog_params><items>"
              "<item><name>shell</name><localized_text>found</localized_text><type>shells</type>"
              "<texts><text ctrl_name=\"extra_line\" localized_text=\"extra\"/></texts><universal>1</universal></item>"
              "<item><name>letter</name><localized_text>found</localized_text><button_name>BtnLetters</button_name></item>"
              "<item><name>extra_statuette_owl</name><localized_text>found</localized_text>"
              "<localized_count_text>count</localized_count_text><type>shells</type></item>"
              "<item><name>pin</name><text_pos> 40 | 7 </text_pos></item>"
              "</items></Dialog_params>");
    }
    void TearDown() override {
        ResetQueue();
        GetEventManager().Clear();
        ClearGuiObjectCache();
        CUniversalAchievementDialog::ItemDescTable().clear();
        GetLocalization().LoadFromMemory("", 0, "none");
        GameParams() = savedParams;
        GuiFixture::TearDown();
    }
    static void ResetQueue() { ResetPopupQueue(); }
    static AchievementPopupManager& Queue() { return GetAchievementPopupManager(); }
    // The first argument adds controls inside the popup, the second adds controls beside it on the
    // screen layer.
    void LoadPopupLayer(const std::string& kids = "", const std::string& extra = "") {
        WriteLayout("popup.xml",
                    Ctrl("text_desc", "<type>Text</type><id>1</id>") + Ctrl("extra_line", "<type>Text</type><id>2</id>") +
                        Ctrl("b_note", "<type>Button</type><id>3</id><pos x=\"150\" y=\"0\"/><size x=\"20\" y=\"20\"/>"
                                       "<visible>0</visible>",
                             "CButton") +
                        Ctrl("BtnLetters", "<type>Button</type><id>4</id><visible>0</visible>", "CButton") + kids);
        // The template's params say which control serves as the button, here b_note for both
        // names. No button is named for type 6, which the life test relies on.
        std::string screen = Ctrl("UniversalAchievementDialog",
                                  "<type>Dialog</type><visible>0</visible><size x=\"200\" y=\"50\"/>"
                                  "<data_file>Data/items.xml</data_file><btn_notepad>b_note</btn_notepad>"
                                  "<btn_mosaica>b_note</btn_mosaica><ext_path>popup.xml</ext_path>",
                                  "CUniversalAchievementDialog");
        for (const char* target : {"notepad_dialog", "CollectionDialog", "CollectionInfo_dialog", "CollectionInfo_dialog2"})
            screen += Ctrl(target, "<type>Dialog</type><visible>0</visible>", "TestDialog");
        WriteLayout("screen.xml", screen + extra);
        ASSERT_TRUE(Load(2, "screen.xml"));
        // One test loads the layer twice, and a cached lookup could still point to a control of
        // the earlier one.
        ClearGuiObjectCache();
        Queue().Init();
    }
    // Universal popups share the achievement stack; the resource stack is not looked at here.
    CUniversalAchievementDialog* Popup() {
        auto& shown = Queue().stacks[AchievementPopupManager::kAchievementStack].shown;
        return shown.empty() ? nullptr : dynamic_cast<CUniversalAchievementDialog*>(shown.back());
    }
    bool Shown(const char* dialog) { return Top(2, dialog)->IsVisible(); }

    TGameParams savedParams;
    FakeProfileQueries profiles;
    FakeSaveLocationOwner player;
};

TEST_F(UniversalPopupTest, EachTypeOpensItsDialog) {
    struct Case {
        const char* item;
        int type;
        const char* dialog;
    };
    // For type 5 the item's name decides: "extra_animals_cat" goes to the album,
    // "extra_statuette_owl" to the first collection view, and "extra_other" nowhere. For the other
    // types listed the plain name "x" is enough. Types 0 and 9 have no target and give an empty
    // name.
    for (const Case& c : {Case{"x", 0, ""}, Case{"x", 1, "notepad_dialog"}, Case{"x", 2, "notepad_dialog"},
                          Case{"x", 3, "notepad_dialog"}, Case{"x", 4, "PetsDialog"},
                          Case{"extra_animals_cat", 5, "CollectionDialog"},
                          Case{"extra_statuette_owl", 5, "CollectionInfo_dialog"}, Case{"extra_other", 5, ""},
                          Case{"x", 6, "CollectionInfo_dialog"}, Case{"x", 7, "CollectionInfo_dialog2"},
                          Case{"x", 8, "CollectionDialog"}, Case{"x", 9, ""}})
        EXPECT_EQ(CUniversalAchievementDialog::TargetDialogName(c.item, c.type), c.dialog) << c.item << " " << c.type;
}

TEST_F(UniversalPopupTest, AnItemsTextPlaceMovesTheTextAlsoWithoutATextOfItsOwn) {
    LoadPopupLayer();
    // The item has no localized text, so a popup that placed its text only while filling it in
    // would leave the control where the layout put it.
    Queue().PostUniversalAchievement("pin", 1);
    CUniversalAchievementDialog* popup = Popup();
    ASSERT_NE(popup, nullptr);
    const engVector at = popup->GetControl("text_desc")->position;
    EXPECT_FLOAT_EQ(at.x, 40);
    EXPECT_FLOAT_EQ(at.y, 7);
}

TEST_F(UniversalPopupTest, TheTypesButtonShowsAndItsClickHidesThePopupsAndOpensTheTarget) {
    LoadPopupLayer();
    Queue().PostUniversalAchievement("shell", 1);
    CUniversalAchievementDialog* popup = Popup();
    ASSERT_NE(popup, nullptr);
    // The type 1 button starts hidden in the layout, so its being visible below is the popup's
    // doing.
    ASSERT_NE(popup->currentButton, nullptr);
    EXPECT_EQ(popup->currentButton->name, "b_note");
    EXPECT_TRUE(popup->currentButton->IsVisible());
    EXPECT_EQ(Queue().universalShown, std::vector<std::string>{"shell"});
    Queue().PostUniversalAchievement("shell", 1);
    EXPECT_TRUE(Queue().queue.empty()) << "an item on screen is not queued again";
    GetEventManager().SendMessage(0, 1, reinterpret_cast<EventSender>(popup->currentButton));
    EXPECT_TRUE(Shown("notepad_dialog"));
    EXPECT_EQ(Popup(), nullptr) << "every popup goes";
    EXPECT_TRUE(Queue().universalShown.empty()) << "closing empties the announced list";
}

TEST_F(UniversalPopupTest, TheCounterGoesIntoTheCountTextOrElseTheMainTextForItsTypesOnly) {
    player.mainRecord.AddCounters("shells:4", false);
    // After this 1 is held and 4 were received, so a text with 4 in it can only come from the
    // received total. The counter goes by the item's type field, "shells", not by its name.
    player.mainRecord.SpendCounter("shells", 3, false);
    LoadPopupLayer();
    struct Case {
        const char* item;
        int type;
        std::wstring main;
    };
    // Type 1 does not count, so its placeholder is replaced by nothing and "found " keeps its
    // trailing space. The extra line shows 4 in all three cases, as it does not depend on the
    // type.
    for (const Case& c : {Case{"shell", 5, L"found 4"}, Case{"shell", 6, L"found 4"}, Case{"shell", 1, L"found "}}) {
        SCOPED_TRACE(c.type);
        ResetQueue();
        Queue().PostUniversalAchievement(c.item, c.type);
        ASSERT_NE(Popup(), nullptr);
        EXPECT_EQ(Popup()->GetControl("text_desc")->text, c.main) << "the total received, not what is held";
        EXPECT_EQ(Popup()->GetControl("extra_line")->text, L"more 4");
    }
    // The queue is emptied first so that no popup of the old layer is still on a stack when the
    // new layer loads.
    ResetQueue();
    LoadPopupLayer(Ctrl("count_text_desc", "<type>Text</type><id>9</id>"));
    Queue().PostUniversalAchievement("extra_statuette_owl", 5);
    ASSERT_NE(Popup(), nullptr);
    // Once the count has its own control and text, the main text is left untouched and its
    // placeholder stays readable.
    EXPECT_EQ(Popup()->GetControl("text_desc")->text, L"found %CURRENT_NUM%");
    EXPECT_EQ(Popup()->GetControl("count_text_desc")->text, L"[4]");
}

TEST_F(UniversalPopupTest, APressOnItsButtonIsTheButtonsAPressElsewhereInsideEndsItAndAMovieEndsItAtOnce) {
    LoadPopupLayer();
    Queue().PostUniversalAchievement("shell", 1);
    CUniversalAchievementDialog* popup = Popup();
    ASSERT_NE(popup, nullptr);
    // The place is read from the popup itself, so the mouse points below are offsets: 160 falls on
    // the button, which spans 150 to 170, 300 lies beyond the width of 200, and 20 is inside but
    // off the button.
    const engVector at = popup->position;
    host.pressed = true;
    host.mouseX = at.x + 160, host.mouseY = at.y + 10;
    popup->UpdateTransition(1);
    EXPECT_FALSE(popup->finished);
    host.mouseX = at.x + 300;
    popup->UpdateTransition(1);
    EXPECT_FALSE(popup->finished) << "outside";
    // Two updates of 1 have gone by and the age is still 0, so neither the press on the button nor
    // the one outside aged it.
    EXPECT_FLOAT_EQ(popup->elapsed, 0);
    host.mouseX = at.x + 20;
    popup->UpdateTransition(0.1f);
    EXPECT_TRUE(popup->finished);

    ResetQueue();
    // The press has to be released, or the new popup would not age and its life could not be
    // measured.
    host.pressed = false;
    Queue().PostUniversalAchievement("shell", 6);
    popup = Popup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->currentButton, nullptr) << "no button named for type 6";
    popup->UpdateTransition(2.9f);
    EXPECT_FALSE(popup->finished);
    Queue().movieActive = true;
    // The age is about 2.91 here, still short of the life of 3, so it is the movie that ends the
    // popup.
    popup->UpdateTransition(0.01f);
    EXPECT_TRUE(popup->finished);
}

TEST_F(UniversalPopupTest, TheLettersButtonNeedsAUsableTaskButton) {
    LoadPopupLayer("", Ctrl("TaskBtn", "<type>Button</type><visible>0</visible><enable>0</enable>", "CButton"));
    Queue().PostUniversalAchievement("letter", 9);
    ASSERT_NE(Popup(), nullptr);
    EXPECT_EQ(Popup()->currentButton, nullptr);
    ResetQueue();
    // The test enables the task button and leaves its visible setting as it was, so being enabled
    // is enough to count as usable.
    Top(2, "TaskBtn")->SetEnable(true);
    Queue().PostUniversalAchievement("letter", 9);
    ASSERT_NE(Popup()->currentButton, nullptr);
    EXPECT_EQ(Popup()->currentButton->name, "BtnLetters");
    EXPECT_TRUE(IsUniversalItem("shell"));
    // This item is in the file but has no universal mark, so being listed is not enough.
    EXPECT_FALSE(IsUniversalItem("letter"));
    EXPECT_FALSE(IsUniversalItem("nothing"));
}

// A click on "BtnLetters" opens the task journal on its notes group.
TEST_F(UniversalPopupTest, TheLettersButtonOpensTheTaskJournalOnItsNotes) {
    // The layout below contains a CTaskDialog, whose class has to be known before the layer is
    // loaded.
    RegisterDialogClasses();
    LoadPopupLayer("", Ctrl("TaskBtn", "<type>Button</type><size x=\"40\" y=\"20\"/>", "CButton") +
                           Ctrl("task_dialog",
                                "<type>BackGround</type><visible>0</visible><enable>0</enable><pos x=\"100\" y=\"100\"/>"
                                "<delta_second x=\"0\" y=\"50\"/><default_group>EG_TASKS</default_group>",
                                "CTaskDialog"));
    auto* journal = dynamic_cast<CTaskDialog*>(Top(2, "task_dialog"));
    ASSERT_NE(journal, nullptr);
    ASSERT_FALSE(journal->IsVisible());
    Queue().PostUniversalAchievement("letter", 9);
    ASSERT_NE(Popup(), nullptr);
    ASSERT_NE(Popup()->currentButton, nullptr);
    ASSERT_EQ(Popup()->currentButton->name, "BtnLetters");
    GetEventManager().SendMessage(0, 1, reinterpret_cast<EventSender>(Popup()->currentButton));
    EXPECT_EQ(Popup(), nullptr) << "every popup goes";
    EXPECT_TRUE(journal->IsVisible()) << "the journal opens";
    // The layout's default group is EG_TASKS, so the notes group must have been chosen by the
    // click.
    EXPECT_EQ(journal->group, CTaskDialog::kGroupNotes);
}

TEST_F(UniversalPopupTest, KindsOutsideOneToNineAndAFullStackWait) {
    LoadPopupLayer();
    // Both ends are tested just outside the range, and a refused call takes up no place: the same
    // item is accepted with 9 right after.
    EXPECT_FALSE(Queue().ShowUniversalAchievement("shell", 0));
    EXPECT_FALSE(Queue().ShowUniversalAchievement("shell", 10));
    EXPECT_TRUE(Queue().ShowUniversalAchievement("shell", 9));
    EXPECT_TRUE(Queue().ShowUniversalAchievement("letter", 9));
    EXPECT_FALSE(Queue().ShowUniversalAchievement("extra_statuette_owl", 9)) << "two popups fill the stack";
}

TEST_F(UniversalPopupTest, AnItemFileOutsideTheGameFolderIsRefusedWithALogLine) {
    LoadPopupLayer();
    ASSERT_FALSE(CUniversalAchievementDialog::ItemDescTable().empty());
    // Loading the layer has already filled the table, so it is cleared to let any item read from
    // the other path show up.
    CUniversalAchievementDialog::ItemDescTable().clear();
    auto* dialog = dynamic_cast<CUniversalAchievementDialog*>(Top(2, "UniversalAchievementDialog"));
    dialog->SetParamValue("data_file", "../items.xml");
    // Taking the log here drops the earlier lines, so the search below covers what LoadParams
    // wrote.
    TakeGameLog();
    dialog->LoadParams();
    EXPECT_TRUE(CUniversalAchievementDialog::ItemDescTable().empty());
    bool logged = false;
    for (const std::string& line : TakeGameLog()) logged |= line.find("../items.xml") != std::string::npos;
    EXPECT_TRUE(logged);
}

}  // namespace
