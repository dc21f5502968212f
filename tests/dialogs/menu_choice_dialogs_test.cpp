// The menu's other player dialogs over real profiles: the custom difficulty's boxes, sliders and
// times, the records table's order and texts, and the play confirmation's buttons and saved-scene
// picture (read whole up to its bound, released at every close).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "dialogs/DifficultyDialogs.h"
#include "dialogs/PlayGameConfirmDialogs.h"
#include "dialogs/RecordsDialog.h"
#include "engine/gfx/Sprite.h"
#include "engine/resources/BitmapFont.h"
#include "gui/CheckBox.h"
#include "gui/GuiFactory.h"
#include "gui/Text.h"
#include "gui/StatusCheck.h"
#include "player/Profile.h"
#include "tests/dialogs/PlayerDialogsFixture.h"

namespace {
namespace fs = std::filesystem;

// Checks the custom difficulty, records and play confirmation dialogs by building layouts from
// small XML helpers, loading them as a menu and working the controls. Input is imitated in two
// steps: a control's state is set, then its message is sent so that the dialog reacts. The records
// and confirmation tests first create profiles and set their active save locations, because the
// dialogs take rows, button states and the scene picture from them when shown. Results are read
// back from switches, rows, control texts, logged draws or the loaded picture.
std::string ChoiceBox(const std::string& name) {
    return "<ctrl><class_name>CCheckBox</class_name><name>" + name + "</name><size x=\"20\" y=\"20\"/><standart>1</standart></ctrl>";
}
std::string ChoiceText(const std::string& name) {
    return "<ctrl><class_name>CText</class_name><name>" + name + "</name><size x=\"80\" y=\"20\"/></ctrl>";
}

using MenuChoiceTest = PlayerDialogsFixture;

TEST_F(MenuChoiceTest, TheCustomDifficultyMapsSlidersToSecondsAndTheTutorialBoxesExcludeEachOther) {
    // The slider's 0 to 100 covers 15 to 90 seconds, 0.75 s a step. Slider 50 gives 15 + 37.5 =
    // 52.5, which rounds up to 53, and slider 20 gives 15 + 15 = 30.
    struct {
        float slider;
        int seconds;
    } const sliderCases[] = {{0, 15}, {50, 53}, {100, 90}, {20, 30}};
    for (const auto& c : sliderCases) EXPECT_EQ(RechargeSecondsOfSlider(c.slider), c.seconds) << c.slider;
    EXPECT_FLOAT_EQ(SliderOfRechargeSeconds(90), 100);
    EXPECT_FLOAT_EQ(SliderOfRechargeSeconds(30), 20);

    // Three of the boxes and one of the two sliders are laid out, so this also runs the dialog
    // with the remaining controls absent.
    WriteLayout("custom.xml", ChoiceBox("button_tutorial") + ChoiceBox("button_tutorial_only_special") +
                                  ChoiceBox("button_hint") +
                                  "<ctrl><class_name>CStatusCheck</class_name><name>hint_recharge_status_check</name>"
                                  "<size x=\"100\" y=\"10\"/></ctrl>" +
                                  ChoiceText("hint_recharge_value_text"));
    LoadMenu(PlayerDialogCtrl("CustomDifficlutyDialog", "CCustomDifficultyDialog", "custom.xml"));
    auto* dialog = Menu<CCustomDifficultyDialog>("CustomDifficlutyDialog");
    ASSERT_NE(dialog, nullptr);
    auto box = [&](const char* name) { return dynamic_cast<CCheckBox*>(dialog->FindChild(name, true)); };
    auto* slider = dynamic_cast<CStatusCheck*>(dialog->FindChild("hint_recharge_status_check", true));
    DifficultySwitches record;
    // The record's other fields keep their defaults, which is where the ticked tutorial box below
    // comes from.
    record.hintRechargeTime = 90;
    record.hint = 0;
    dialog->SetSwitches(record);
    dialog->Show();
    EXPECT_FLOAT_EQ(slider->GetValue(), 100);
    EXPECT_EQ(dialog->FindChild("hint_recharge_value_text", true)->GetText(), L"90");
    EXPECT_FALSE(box("button_hint")->GetCheck());
    EXPECT_TRUE(box("button_tutorial")->GetCheck());

    box("button_tutorial_only_special")->SetCheck(true);
    // Setting the tick alone models the box's new state; the message is what makes the dialog
    // clear the other tutorial box and update its switches.
    box("button_tutorial_only_special")->SendGuiMessage(1);
    EXPECT_FALSE(box("button_tutorial")->GetCheck());
    EXPECT_EQ(dialog->Switches().tutorial, 0);
    EXPECT_EQ(dialog->Switches().tutorialOnlySpecial, 1);
    box("button_tutorial")->SetCheck(true);
    box("button_tutorial")->SendGuiMessage(1);
    EXPECT_FALSE(box("button_tutorial_only_special")->GetCheck());
    slider->SetValue(50);
    // The value has to be set before the notification, since the seconds and the text are worked
    // out from it: 50 becomes 53 again.
    slider->SendGuiMessage(kStatusNoteValueChanged);
    EXPECT_EQ(dialog->Switches().hintRechargeTime, 53);
    EXPECT_EQ(dialog->FindChild("hint_recharge_value_text", true)->GetText(), L"53");

    // Shown again without a new record: the values left by the editing.
    dialog->Close(1);
    dialog->Show();
    EXPECT_EQ(dialog->FindChild("hint_recharge_value_text", true)->GetText(), L"53");
    EXPECT_TRUE(box("button_tutorial")->GetCheck());
}

TEST_F(MenuChoiceTest, EachCustomBoxAndSliderStandsForItsOwnFieldAndTimesRoundTrip) {
    // Every time of the range comes back from the slider it is shown at; the slider is not rounded.
    for (int seconds = 15; seconds <= 90; ++seconds)
        EXPECT_EQ(RechargeSecondsOfSlider(SliderOfRechargeSeconds(seconds)), seconds) << seconds;
    // (53 - 15) / 0.75 = 50.6667. The slider keeps the fraction, and only the way back to seconds
    // rounds.
    EXPECT_NEAR(SliderOfRechargeSeconds(53), 50.6667f, 1e-3f);
    // 15 + 2 x 0.75 = 16.5 rounds up to 17, while 15 + 1.9 x 0.75 = 16.425 goes down to 16.
    EXPECT_EQ(RechargeSecondsOfSlider(2), 17) << "16.5 goes up";
    EXPECT_EQ(RechargeSecondsOfSlider(1.9f), 16);

    // Pairs each box name with a pointer to the record field it stands for. The first two rows
    // must stay the tutorial pair in this order, because the checks below refer to them by index.
    const struct {
        const char* name;
        uint8_t DifficultySwitches::*field;
    } boxes[] = {
        {"button_tutorial", &DifficultySwitches::tutorial},
        {"button_tutorial_only_special", &DifficultySwitches::tutorialOnlySpecial},
        {"button_active_task_indication", &DifficultySwitches::activeTaskIndication},
        {"button_sparkles_on_active_areas", &DifficultySwitches::sparklesOnActiveAreas},
        {"button_sparkles_on_hidden_objects", &DifficultySwitches::sparklesOnHiddenObjects},
        {"button_hint", &DifficultySwitches::hint},
        {"button_skip_puzzle", &DifficultySwitches::skipPuzzle},
        {"button_active_morph_indication", &DifficultySwitches::activeMorphIndication},
        {"button_change_cursor_on_active_zone", &DifficultySwitches::changeCursorOnActiveZone},
        {"button_show_help_bbt_on_active_zone", &DifficultySwitches::showHelpOnActiveZone},
    };
    std::string kids;
    for (const auto& b : boxes) kids += ChoiceBox(b.name);
    for (const char* slider : {"hint_recharge_status_check", "skip_recharge_status_check"})
        kids += std::string("<ctrl><class_name>CStatusCheck</class_name><name>") + slider + "</name><size x=\"100\" y=\"10\"/></ctrl>";
    kids += ChoiceText("hint_recharge_value_text") + ChoiceText("skip_puzzle_recharge_value_text");
    WriteLayout("custom_all.xml", kids);
    LoadMenu(PlayerDialogCtrl("CustomDifficlutyDialog", "CCustomDifficultyDialog", "custom_all.xml"));
    auto* dialog = Menu<CCustomDifficultyDialog>("CustomDifficlutyDialog");
    ASSERT_NE(dialog, nullptr);
    auto box = [&](const char* name) { return dynamic_cast<CCheckBox*>(dialog->FindChild(name, true)); };
    for (const auto& only : boxes) {
        SCOPED_TRACE(only.name);
        DifficultySwitches record;
        // With one field set and the others cleared, a box tied to the wrong field shows up as a
        // tick in the wrong place.
        for (const auto& b : boxes) record.*b.field = 0;
        record.*only.field = 1;
        dialog->SetSwitches(record);
        dialog->Show();
        // Both references point into the same table, so comparing addresses tells whether this is
        // the row under test.
        for (const auto& b : boxes) EXPECT_EQ(box(b.name)->GetCheck(), &b == &only) << b.name;
        // Unticked and ticked again by the player: only its own field follows, and a box outside
        // the tutorial pair leaves the tutorial alone.
        dialog->SetSwitches([&] { DifficultySwitches r = record; r.tutorial = 1; r.*only.field = 0; return r; }());
        // The record just handed over sets the tutorial first and clears the tested field second.
        // In the tutorial's own row the clearing wins, so there the tick below has to bring the
        // field back.
        dialog->Show();
        box(only.name)->SetCheck(true);
        box(only.name)->SendGuiMessage(1);
        // The tested field and the tutorial are left out here because each has its own check
        // below.
        for (const auto& b : boxes)
            if (&b != &only && &b != &boxes[0]) EXPECT_EQ(dialog->Switches().*b.field, 0) << b.name;
        EXPECT_EQ(dialog->Switches().*only.field, 1);
        // Ticking the second box of the pair clears the tutorial. In the other rows it stays 1,
        // either untouched or, in its own row, just ticked.
        EXPECT_EQ(dialog->Switches().tutorial, &only == &boxes[1] ? 0 : 1);
        dialog->Close(1);
    }

    DifficultySwitches record;
    // The two times differ, so swapped sliders or texts would be noticed.
    record.hintRechargeTime = 30;
    record.skipRechargeTime = 60;
    dialog->SetSwitches(record);
    dialog->Show();
    auto* skip = dynamic_cast<CStatusCheck*>(dialog->FindChild("skip_recharge_status_check", true));
    // (60 - 15) / 0.75 = 60, so this time and its slider position happen to be the same number.
    EXPECT_FLOAT_EQ(skip->GetValue(), 60);
    EXPECT_EQ(dialog->FindChild("hint_recharge_value_text", true)->GetText(), L"30");
    EXPECT_EQ(dialog->FindChild("skip_puzzle_recharge_value_text", true)->GetText(), L"60");
    skip->SetValue(100);
    skip->SendGuiMessage(kStatusNoteValueChanged);
    EXPECT_EQ(dialog->Switches().skipRechargeTime, 90);
    // Moving the skip slider to its end gives 90 there and must leave the hint's 30 alone.
    EXPECT_EQ(dialog->Switches().hintRechargeTime, 30);
}

TEST_F(MenuChoiceTest, TheRecordsSortByTotalsAloneAndNumberAndFormatTheirTexts) {
    WriteLayout("records.xml", ChoiceText("num") + ChoiceText("name") + ChoiceText("rank") + ChoiceText("score") +
                                   ChoiceText("left_time"));
    LoadMenu(PlayerDialogCtrl("records", "CRecordsDialog", "records.xml"));
    auto* dialog = Menu<CRecordsDialog>("records");
    ASSERT_NE(dialog, nullptr);
    dialog->Show();
    // No profile exists yet, and the dialog opens with an empty table.
    EXPECT_TRUE(dialog->rows.empty());

    // name, saved total, first sub-location's score, play time
    struct Player {
        const wchar_t* name;
        int total, firstScore;
        float playTime;
    } const players[] = {{L"Ann", 100, 0, 0},   {L"Ben", 100, 900, 0}, {L"Cid", 1234000, 567, 3725.9f},
                         {L"Dee", 50, 5000, 0}, {L"Eve", 7, 0, 0},     {L"Fay", 6, 0, 0},
                         {L"Gus", 5, 0, 0},     {L"Hal", 4, 0, 0},     {L"Ivy", 3, 0, 0},
                         {L"Jo", 2, 0, 0},      {L"Kim", 1, 0, 0},     {L"Lu", 0, 0, 0}};
    // Ann and Ben tie at 100, and Ben's and Dee's first scores would lift them if they counted in
    // the order: Ben would pass Ann, and Dee, with 5050, would pass both. Twelve players carry the
    // numbering from 09 to 10.
    for (const Player& p : players) {
        Profile* profile = GetProfileManager().AddProfile(p.name, "Recruit");
        TSaveLocation& saved = profile->GetActiveSaveLocation();
        saved.m_nGlobalObjectPoints = p.total;
        saved.m_fPlayTime = p.playTime;
        if (p.firstScore) saved.m_mapGames[0].m_nScore = p.firstScore;
        profile->SaveGame();
    }
    // A profile named after another with ".extra" added is that player's twin. It makes 13
    // profiles but must not add a thirteenth row.
    GetProfileManager().AddProfile(L"Cid.extra", "Recruit");
    GetProfileManager().SelectProfile(L"Ann");
    dialog->Show();
    ASSERT_EQ(dialog->rows.size(), 12u) << "the twin has no row";
    std::vector<std::wstring> order, positions;
    // The comma joins both calls into the one loop body, so names and positions stay in step.
    for (const auto& row : dialog->rows) order.push_back(row.name), positions.push_back(row.position);
    EXPECT_EQ(order, (std::vector<std::wstring>{L"Cid", L"Ann", L"Ben", L"Dee", L"Eve", L"Fay", L"Gus", L"Hal", L"Ivy",
                                                L"Jo", L"Kim", L"Lu"}))
        << "equal totals keep their order; a first sub-location's score is no key";
    EXPECT_EQ(positions[0], L"01");
    EXPECT_EQ(positions[8], L"09");
    EXPECT_EQ(positions[9], L"10");
    EXPECT_EQ(positions[11], L"12");
    // The text adds the first sub-location's score that the order leaves out: 1234000 + 567. Ben's
    // text below is 100 + 900 in the same way.
    EXPECT_EQ(dialog->rows[0].score, L"1,234,567");
    EXPECT_EQ(dialog->rows[2].score, L"1,000");

    // Drawn with only Cid's row left, the templates hold its texts.
    dialog->rows.resize(1);
    // The rows are drawn through the same template controls, so afterwards these hold the texts of
    // the last row drawn, here the remaining one.
    dialog->Render();
    // 3725.9 s is 1 hour, 2 minutes and 5.9 seconds, and the fraction is dropped, not rounded up.
    EXPECT_EQ(dialog->FindChild("left_time", true)->GetText(), L"01:02:05");
    EXPECT_EQ(dialog->FindChild("num", true)->GetText(), L"01");
    EXPECT_EQ(dialog->FindChild("rank", true)->GetText(), L"Recruit");
}

// A records template that notes where it is drawn and with which text.
struct RecordsProbeText : CText {
    struct Drawn {
        std::string name;
        float x, y;
        std::wstring text;
    };
    // One list serves all probes, because the instances are made by the GUI factory or by Clone
    // and the test has no other hold on them.
    static std::vector<Drawn>& Log() {
        static std::vector<Drawn> log;
        return log;
    }
    // A clone has to be a probe as well, or its drawing would be missing from the log. The general
    // settings and the text settings are copied by separate calls.
    CBaseGui* Clone() override {
        auto* copy = new RecordsProbeText();
        copy->CopyFrom(*this);
        copy->CopyTextSettings(*this);
        return copy;
    }
    void Render() override {
        // The position is noted at the moment of drawing, since the dialog moves a template for
        // each row and puts it back afterwards.
        Log().push_back({name, position.x, position.y, GetText()});
        CText::Render();
    }
};

TEST_F(MenuChoiceTest, TheRecordsRowsAreDrawnOneLineAndDeltaApartAboutTheDialogsCentre) {
    WriteEvenFont({"fonts/even.fnt"});  // 20 pixels a line
    Write("Data/Scripts/fonts/fonts.xml", "<fonts><font name=\"even\" path=\"fonts/even.fnt\"/></fonts>");
    // The list is created once both the font and the file naming it are written, and before any
    // control asks for the font by name.
    FontList::Create();
    // The class has to be registered before the menu is loaded, because the layouts name it as
    // text.
    RegisterGuiClass("RecordsProbeText", [] { return static_cast<CBaseGui*>(new RecordsProbeText()); });
    auto probe = [](const std::string& name, int x, int y) {
        return "<ctrl><class_name>RecordsProbeText</class_name><name>" + name + "</name><pos x=\"" + std::to_string(x) +
               "\" y=\"" + std::to_string(y) + "\"/><size x=\"80\" y=\"20\"/><font_name>even</font_name><delta_h>5</delta_h></ctrl>";
    };
    WriteLayout("records.xml", probe("num", 0, 10) + probe("name", 20, 10) + probe("rank", 40, 10) + probe("score", 60, 10) +
                                   probe("left_time", 80, 10));
    WriteLayout("records_short.xml", probe("num", 0, 10) + probe("name", 20, 10) + probe("rank", 40, 10) + probe("score", 60, 10));
    // The place and size are given here because the half-size check needs a known centre: (100 +
    // 200 / 2, 100 + 100 / 2) = (200, 150).
    LoadMenu("<ctrl><class_name>CRecordsDialog</class_name><type>Dialog</type><name>records</name><pos x=\"100\" y=\"100\"/>"
             "<size x=\"200\" y=\"100\"/><visible>0</visible><ext_path>records.xml</ext_path></ctrl>" +
             PlayerDialogCtrl("records_short", "CRecordsDialog", "records_short.xml"));
    auto* dialog = Menu<CRecordsDialog>("records");
    ASSERT_NE(dialog, nullptr);
    const struct {
        const wchar_t* name;
        int total;
    } players[] = {{L"Ann", 10}, {L"Ben", 30}, {L"Cid", 20}};
    // The totals are not in order of creation, so the expected Ben, Cid, Ann can come only from
    // sorting.
    for (const auto& p : players) {
        Profile* profile = GetProfileManager().AddProfile(p.name, "Recruit");
        profile->GetActiveSaveLocation().m_nGlobalObjectPoints = p.total;
        profile->SaveGame();
    }
    GetProfileManager().SelectProfile(L"Ann");
    dialog->Show();
    EXPECT_EQ(GetProfileManager().FindProfile(L"Ann")->m_nGlobalObjectPoints, 10) << "the current profile keeps its own total";
    EXPECT_EQ(GetProfileManager().FindProfile(L"Cid")->m_nGlobalObjectPoints, 20);

    // Drawn at full size: each row 20 + 5 below the one before, every template with its own text.
    dialog->scalePercent = 100;
    // Anything drawn earlier is dropped, so each template's entries are the rows of this one
    // Render.
    RecordsProbeText::Log().clear();
    dialog->Render();
    // Picks one template's entries in drawing order, so the position in the result is the row
    // number.
    auto drawn = [&](const std::string& name) {
        std::vector<std::tuple<float, float, std::wstring>> seen;
        for (const auto& d : RecordsProbeText::Log())
            if (d.name == name) seen.emplace_back(d.x, d.y, d.text);
        return seen;
    };
    using Seen = std::vector<std::tuple<float, float, std::wstring>>;
    // The dialog's 100, 100 plus the template's 20, 10 gives 120, 110. Each further row adds the
    // 20 pixel line and the delta of 5: 135, then 160.
    EXPECT_EQ(drawn("name"), (Seen{{120, 110, L"Ben"}, {120, 135, L"Cid"}, {120, 160, L"Ann"}}));
    EXPECT_EQ(drawn("num"), (Seen{{100, 110, L"01"}, {100, 135, L"02"}, {100, 160, L"03"}}));
    EXPECT_EQ(drawn("score"), (Seen{{160, 110, L"30"}, {160, 135, L"20"}, {160, 160, L"10"}}));
    EXPECT_EQ(std::get<2>(drawn("rank")[0]), L"Recruit");
    // A profile whose play time was not set still gets a full clock text.
    EXPECT_EQ(std::get<2>(drawn("left_time")[0]), L"00:00:00");
    EXPECT_EQ(dialog->FindChild("name", true)->position, (engVector{20, 10})) << "the templates go back to their places";

    // At half size the table shrinks about the dialog's centre (200 x 100 at 100, 100).
    dialog->scalePercent = 50;
    RecordsProbeText::Log().clear();
    dialog->Render();
    // Distances from the centre 200, 150 are halved: x is 200 - 80 / 2 = 160 and the first y is
    // 150 - 40 / 2 = 130. The step between rows shrinks from 25 to 12.5.
    EXPECT_EQ(drawn("name"), (Seen{{160, 130, L"Ben"}, {160, 142.5f, L"Cid"}, {160, 155, L"Ann"}}));

    // Without one of the five templates no row is drawn, the others only as plain children.
    auto* partial = Menu<CRecordsDialog>("records_short");
    partial->Show();
    // The rows are still collected without the left_time template, so what is missing below is
    // their drawing and not the data.
    ASSERT_EQ(partial->rows.size(), 3u);
    RecordsProbeText::Log().clear();
    partial->Render();
    // Three rows would have logged three entries, while a template drawn as an ordinary child logs
    // at most one.
    EXPECT_LE(drawn("name").size(), 1u);
    // The font list is global, so it is removed again for the tests that follow.
    FontList::Destroy();
}

// Loads both confirmation dialogs over one shared layout, so each finds the full set of buttons
// and their differences come from their classes. Anna is created and selected here because the
// dialogs work on the current profile.
struct PlayConfirmTest : PlayerDialogsFixture {
    void SetUp() override {
        PlayerDialogsFixture::SetUp();
        WriteLayout("confirm.xml", ChoiceText("screen_image") + ChoiceText("screen_image_extra") +
                                       PlayerButtonCtrl("button_continue_game") + PlayerButtonCtrl("button_new_game") +
                                       PlayerButtonCtrl("button_restart_ok") + ChoiceText("restart_game_text") +
                                       PlayerButtonCtrl("button_continue_game_extra") +
                                       PlayerButtonCtrl("button_new_game_extra"));
        LoadMenu(PlayerDialogCtrl("play_game_confirm_dialog", "CPlayGameConfirmDialog", "confirm.xml") +
                 PlayerDialogCtrl("play_game_confirm_dialog_extra", "CPlayGameConfirmDialogExtra", "confirm.xml"));
        main = Menu<CPlayGameConfirmDialog>("play_game_confirm_dialog");
        extra = Menu<CPlayGameConfirmDialogExtra>("play_game_confirm_dialog_extra");
        ASSERT_TRUE(main && extra);
        anna = GetProfileManager().AddProfile(L"Anna", "Recruit");
        GetProfileManager().SelectProfile(L"Anna");
    }
    CBaseGui* Child(CXDialog* dialog, const char* name) { return dialog->FindChild(name, true); }
    // The saved scene is a file named "screen", without an extension, in the profile's own folder.
    fs::path Screen() { return Profiles() / "Anna" / "screen"; }

    CPlayGameConfirmDialog* main = nullptr;
    CPlayGameConfirmDialogExtra* extra = nullptr;
    Profile* anna = nullptr;
};

TEST_F(PlayConfirmTest, AFinishedStoryOffersARestartInPlaceOfANewGame) {
    for (const bool finished : {false, true}) {
        SCOPED_TRACE(finished);
        // The flag is changed in memory without saving, and the dialog picks it up at the next
        // Show. That is why each pass ends with a Close.
        anna->GetActiveSaveLocation().m_bGameFinished = finished;
        main->Show();
        EXPECT_EQ(Child(main, "button_restart_ok")->IsVisible(), finished);
        EXPECT_EQ(Child(main, "restart_game_text")->IsVisible(), finished);
        EXPECT_EQ(Child(main, "button_new_game")->IsVisible(), !finished);
        EXPECT_EQ(Child(main, "button_continue_game")->IsEnabled(), !finished);
        main->Close(0);
    }
}

TEST_F(PlayConfirmTest, TheExtraDialogNeedsTheTwinAndItsSavedGame) {
    extra->Show();
    EXPECT_FALSE(extra->IsVisible()) << "no twin: the dialog does not open";
    Profile* twin = GetProfileManager().AddProfile(L"Anna.extra", "Recruit");
    anna = GetProfileManager().FindProfile(L"Anna");
    // Only the twin's story is finished while Anna's is not, so the two continue buttons must come
    // out differently.
    twin->GetActiveSaveLocation().m_bGameFinished = true;
    extra->Show();
    ASSERT_TRUE(extra->IsVisible());
    EXPECT_FALSE(Child(extra, "button_new_game_extra")->IsEnabled()) << "the bonus chapter has no saved game";
    EXPECT_FALSE(Child(extra, "button_continue_game_extra")->IsEnabled()) << "its story is finished";
    EXPECT_TRUE(Child(extra, "button_continue_game")->IsEnabled());
}

TEST_F(PlayConfirmTest, TheScenePictureIsReadWholeWithinItsBoundAndReleasedAtEveryClose) {
    // A size of 1 stands for the picture as it is: the PNG is already longer than one byte, so no
    // padding is added.
    struct {
        const char* what;
        size_t bytes;  // 0: an empty file; else a picture padded to that size
        bool shown;
    } const cases[] = {{"a picture", 1, true}, {"an empty file", 0, false}, {"a file over the bound", kScenePictureMaxBytes + 1, false}};
    WritePng("pic.png", 8, 4);
    std::ifstream in(root / "pic.png", std::ios::binary);
    // The extra parentheses around the first iterator keep the line from being read as a function
    // declaration.
    const std::string png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string bytes = c.bytes == 0 ? std::string() : png;
        // The padding follows a complete picture, so the size is the one difference from the file
        // that is accepted.
        if (bytes.size() < c.bytes) bytes.resize(c.bytes, '\0');
        // The stream is a temporary and closes at the end of this statement, so the whole file is
        // on disk before Show reads it. Truncating removes the previous case's bytes, which the
        // empty case depends on.
        std::ofstream(Screen(), std::ios::binary | std::ios::trunc) << bytes;
        // The log is emptied after the file is prepared, so the check for the empty picture sees
        // only what showing the dialog writes.
        TakeGameLog();
        main->Show();
        EXPECT_EQ(main->picture.texture != nullptr, c.shown);
        EXPECT_EQ(main->picture.sprite != nullptr, c.shown);
        if (main->picture.sprite) {
            // The 8 x 4 picture fills the 80 x 20 control.
            EXPECT_FLOAT_EQ(main->picture.sprite->scaleX, 10);
            // 80 / 8 = 10 across and 20 / 4 = 5 down: each axis is stretched by itself and the
            // picture's proportions are not kept.
            EXPECT_FLOAT_EQ(main->picture.sprite->scaleY, 5);
        }
        if (c.bytes == 0) EXPECT_TRUE(TakeGameLog().empty()) << "an empty picture is no fault";
        main->Close(0);
        // This is checked in the refused cases as well, so a close with nothing loaded must also
        // leave both pointers null.
        EXPECT_EQ(main->picture.texture, nullptr) << "released at the close";
        EXPECT_EQ(main->picture.sprite, nullptr);
    }
}

}  // namespace
