// The menu's other player dialogs over real profiles: the custom difficulty's boxes, sliders and
// times, the records table's order and texts, and the play confirmation's buttons and saved-scene
// picture (read whole up to its bound, released at every close).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "dialogs/DifficultyDialogs.h"
#include "dialogs/PlayGameConfirmDialogs.h"
#include "dialogs/RecordsDialog.h"
#include "gui/CheckBox.h"
#include "gui/StatusCheck.h"
#include "player/Profile.h"
#include "tests/dialogs/PlayerDialogsFixture.h"

namespace {
namespace fs = std::filesystem;

std::string ChoiceBox(const std::string& name) {
    return "<ctrl><class_name>CCheckBox</class_name><name>" + name + "</name><size x=\"20\" y=\"20\"/><standart>1</standart></ctrl>";
}
std::string ChoiceText(const std::string& name) {
    return "<ctrl><class_name>CText</class_name><name>" + name + "</name><size x=\"80\" y=\"20\"/></ctrl>";
}

using MenuChoiceTest = PlayerDialogsFixture;

TEST_F(MenuChoiceTest, TheCustomDifficultyMapsSlidersToSecondsAndTheTutorialBoxesExcludeEachOther) {
    struct {
        float slider;
        int seconds;
    } const sliderCases[] = {{0, 15}, {50, 53}, {100, 90}, {20, 30}};
    for (const auto& c : sliderCases) EXPECT_EQ(RechargeSecondsOfSlider(c.slider), c.seconds) << c.slider;
    EXPECT_FLOAT_EQ(SliderOfRechargeSeconds(90), 100);
    EXPECT_FLOAT_EQ(SliderOfRechargeSeconds(30), 20);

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
    record.hintRechargeTime = 90;
    record.hint = 0;
    dialog->SetSwitches(record);
    dialog->Show();
    EXPECT_FLOAT_EQ(slider->GetValue(), 100);
    EXPECT_EQ(dialog->FindChild("hint_recharge_value_text", true)->GetText(), L"90");
    EXPECT_FALSE(box("button_hint")->GetCheck());
    EXPECT_TRUE(box("button_tutorial")->GetCheck());

    box("button_tutorial_only_special")->SetCheck(true);
    box("button_tutorial_only_special")->SendGuiMessage(1);
    EXPECT_FALSE(box("button_tutorial")->GetCheck());
    EXPECT_EQ(dialog->Switches().tutorial, 0);
    EXPECT_EQ(dialog->Switches().tutorialOnlySpecial, 1);
    box("button_tutorial")->SetCheck(true);
    box("button_tutorial")->SendGuiMessage(1);
    EXPECT_FALSE(box("button_tutorial_only_special")->GetCheck());
    slider->SetValue(50);
    slider->SendGuiMessage(kStatusNoteValueChanged);
    EXPECT_EQ(dialog->Switches().hintRechargeTime, 53);
    EXPECT_EQ(dialog->FindChild("hint_recharge_value_text", true)->GetText(), L"53");

    // Shown again without a new record: the values left by the editing.
    dialog->Close(1);
    dialog->Show();
    EXPECT_EQ(dialog->FindChild("hint_recharge_value_text", true)->GetText(), L"53");
    EXPECT_TRUE(box("button_tutorial")->GetCheck());
}

TEST_F(MenuChoiceTest, TheRecordsSortByTotalsAloneAndNumberAndFormatTheirTexts) {
    WriteLayout("records.xml", ChoiceText("num") + ChoiceText("name") + ChoiceText("rank") + ChoiceText("score") +
                                   ChoiceText("left_time"));
    LoadMenu(PlayerDialogCtrl("records", "CRecordsDialog", "records.xml"));
    auto* dialog = Menu<CRecordsDialog>("records");
    ASSERT_NE(dialog, nullptr);
    dialog->Show();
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
    for (const Player& p : players) {
        Profile* profile = GetProfileManager().AddProfile(p.name, "Recruit");
        TSaveLocation& saved = profile->GetActiveSaveLocation();
        saved.m_nGlobalObjectPoints = p.total;
        saved.m_fPlayTime = p.playTime;
        if (p.firstScore) saved.m_mapGames[0].m_nScore = p.firstScore;
        profile->SaveGame();
    }
    GetProfileManager().AddProfile(L"Cid.extra", "Recruit");
    GetProfileManager().SelectProfile(L"Ann");
    dialog->Show();
    ASSERT_EQ(dialog->rows.size(), 12u) << "the twin has no row";
    std::vector<std::wstring> order, positions;
    for (const auto& row : dialog->rows) order.push_back(row.name), positions.push_back(row.position);
    EXPECT_EQ(order, (std::vector<std::wstring>{L"Cid", L"Ann", L"Ben", L"Dee", L"Eve", L"Fay", L"Gus", L"Hal", L"Ivy",
                                                L"Jo", L"Kim", L"Lu"}))
        << "equal totals keep their order; a first sub-location's score is no key";
    EXPECT_EQ(positions[0], L"01");
    EXPECT_EQ(positions[8], L"09");
    EXPECT_EQ(positions[9], L"10");
    EXPECT_EQ(positions[11], L"12");
    EXPECT_EQ(dialog->rows[0].score, L"1,234,567");
    EXPECT_EQ(dialog->rows[2].score, L"1,000");

    // Drawn with only Cid's row left, the templates hold its texts.
    dialog->rows.resize(1);
    dialog->Render();
    EXPECT_EQ(dialog->FindChild("left_time", true)->GetText(), L"01:02:05");
    EXPECT_EQ(dialog->FindChild("num", true)->GetText(), L"01");
    EXPECT_EQ(dialog->FindChild("rank", true)->GetText(), L"Recruit");
}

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
    fs::path Screen() { return Profiles() / "Anna" / "screen"; }

    CPlayGameConfirmDialog* main = nullptr;
    CPlayGameConfirmDialogExtra* extra = nullptr;
    Profile* anna = nullptr;
};

TEST_F(PlayConfirmTest, AFinishedStoryOffersARestartInPlaceOfANewGame) {
    for (const bool finished : {false, true}) {
        SCOPED_TRACE(finished);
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
    twin->GetActiveSaveLocation().m_bGameFinished = true;
    extra->Show();
    ASSERT_TRUE(extra->IsVisible());
    EXPECT_FALSE(Child(extra, "button_new_game_extra")->IsEnabled()) << "the bonus chapter has no saved game";
    EXPECT_FALSE(Child(extra, "button_continue_game_extra")->IsEnabled()) << "its story is finished";
    EXPECT_TRUE(Child(extra, "button_continue_game")->IsEnabled());
}

TEST_F(PlayConfirmTest, TheScenePictureIsReadWholeWithinItsBoundAndReleasedAtEveryClose) {
    struct {
        const char* what;
        size_t bytes;  // 0: an empty file; else a picture padded to that size
        bool shown;
    } const cases[] = {{"a picture", 1, true}, {"an empty file", 0, false}, {"a file over the bound", kScenePictureMaxBytes + 1, false}};
    WritePng("pic.png", 8, 4);
    std::ifstream in(root / "pic.png", std::ios::binary);
    const std::string png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string bytes = c.bytes == 0 ? std::string() : png;
        if (bytes.size() < c.bytes) bytes.resize(c.bytes, '\0');
        std::ofstream(Screen(), std::ios::binary | std::ios::trunc) << bytes;
        TakeGameLog();
        main->Show();
        EXPECT_EQ(main->picture.texture != nullptr, c.shown);
        EXPECT_EQ(main->picture.sprite != nullptr, c.shown);
        if (c.bytes == 0) EXPECT_TRUE(TakeGameLog().empty()) << "an empty picture is no fault";
        main->Close(0);
        EXPECT_EQ(main->picture.texture, nullptr) << "released at the close";
        EXPECT_EQ(main->picture.sprite, nullptr);
    }
}

}  // namespace
