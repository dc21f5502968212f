// The sliding hint message: a file read through the game folder, its text picked and shown without
// the part after "|", the resting time from the text's length, the slide in, rest and out with the
// click rule, the layout's position offset, a second message taking over from where the first
// stands, a slide that could never arrive, a file without a picture, and the custom text table.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/text/Localization.h"
#include "hud/hints/HintHooks.h"
#include "hud/hints/HintObjectDialog.h"
#include "tests/hud/hints/HintFixture.h"

namespace {

// Builds a bare message dialog from layouts and message files written by each test. A test writes
// a file, opens it with Open, then drives the slide by hand with Frame; nothing moves between
// those calls. It stands on the plain interface fixture and loads no inventory panel.
struct HintObjectDialogTest : HudFixture {
    void SetUp() override {
        HudFixture::SetUp();
        SetPlayHost(&messageHost);
        static constexpr const char* kStrings =
            "<Localization><Element><Token>msg_coin</Token><Text>A coin shines</Text></Element>"
            "<Element><Token>msg_long</Token><Text>abcdefghijabcdefghijabcdefghij</Text></Element></Localization>";
        GetLocalization().LoadFromMemory(kStrings, std::strlen(kStrings), "strings.xml");
        Write("hint.res", "Texture msg_tex { filename = \"gfx/icons.png\" }\nSprite spt_msg { texture = msg_tex rect = 0, 0, 40, 40 }\n");
        savedParams.dialog_timeByText_coeff = GameParams().dialog_timeByText_coeff;
        // Coefficient 0 gives the default 0.1 s per character. This and the click switch are
        // undone by the base TearDown, which puts the saved parameters back whole.
        GameParams().dialog_timeByText_coeff = 0;
        GameParams().allow_hide_object_dialog_by_lbm = false;
        LoadMessageDialog("");
    }
    void TearDown() override {
        GetLocalization().LoadFromMemory("", 0, "none");
        // Hands the role back to the base fixture's host, so that its teardown runs with the host
        // it was set up with.
        SetPlayHost(&play);
        HudFixture::TearDown();
    }
    // Can be called again in a test to load the dialog with other parameters; `dialog` then points
    // at the new one and older pointers must not be used. A failed ASSERT in here leaves only this
    // helper, not the calling test.
    void LoadMessageDialog(const std::string& params) {
        WriteLayout("msg_kids.xml", Ctrl("MainBackGround", "<type>BackGround</type><id>1</id>", "CBackGround") +
                                        Ctrl("text_desc", "<type>Text</type><id>2</id>", "CTextBox"));
        WriteLayout("msg_screen.xml", Ctrl("hint_obj_dialog", "<type>Dialog</type><visible>0</visible><enable>0</enable>" +
                                                                  params + "<ext_path>msg_kids.xml</ext_path>",
                                           "CHintObjectDialog"));
        ASSERT_TRUE(Load(2, "msg_screen.xml"));
        dialog = dynamic_cast<CHintObjectDialog*>(Top(2, "hint_obj_dialog"));
        ASSERT_NE(dialog, nullptr);
    }
    // A message file: from (-300, 100) to (20, 100) at the speed, resting `rest` seconds.
    void WriteMessage(const std::string& path, const std::string& texts, float speed = 1, float rest = 2,
                      const std::string& sprite = "spt_msg", float viewX = 20) {
        // The width 200.7 is deliberately not whole, so that the tests can see it cut to 200. The
        // resting time given here counts only when the message has no text.
        Write(path, "<Desc><Resources>hint.res</Resources><Dialog><Sprite_Back>" + sprite +
                        "</Sprite_Back><first_position x=\"-300\" y=\"100\"/><view_position x=\"" + std::to_string(viewX) +
                        "\" y=\"100\"/><interpolate_coeff>" + std::to_string(speed) + "</interpolate_coeff><time_view>" +
                        std::to_string(rest) + "</time_view><text_position x=\"10\" y=\"12\"/><list_text>" + texts +
                        "</list_text><width_text>200.7</width_text><height_text>40</height_text></Dialog></Desc>");
    }
    // Opened as the hint press opens it.
    bool Open(const std::string& path) {
        // Show comes only after a successful load, since it starts the slide from the places the
        // file gave. A refused file leaves the dialog as it was shown before.
        if (!LoadHintObjectDialog(dialog, path)) return false;
        dialog->Show();
        return true;
    }
    // Hides the base fixture's Frame, which drives the inventory panel; that pointer is null here.
    void Frame(bool held, float dt = 0.1f) {
        host.held = held;
        dialog->UpdateTransition(dt);
    }
    CBaseGui* Child(const char* name) { return dialog->GetControl(name); }

    HintPopupsPlayHost messageHost;
    CHintObjectDialog* dialog = nullptr;
};

// Loading picks the token, fills the child controls and works out the resting time. Showing is
// what hides the achievement popups.
TEST_F(HintObjectDialogTest, TheTokenBeforeTheBarIsShownAndItsLengthSetsTheRestingTime) {
    WriteMessage("coin.xml", "<action>msg_coin|second</action>");
    ASSERT_TRUE(Open("coin.xml"));
    EXPECT_EQ(Child("text_desc")->GetText(), L"A coin shines");
    // The part after the bar is kept in the description, though it does not appear in the text.
    EXPECT_EQ(dialog->m_Desc.secondParts, (std::vector<std::string>{"second"}));
    EXPECT_EQ(Child("text_desc")->position, (engVector{10, 12}));
    // The file's 200.7 is cut to a whole 200.
    EXPECT_EQ(Child("text_desc")->bounds.right, 200);
    EXPECT_EQ(Child("MainBackGround")->GetCurrentFrameSprite(), dialog->m_Desc.backSprite);
    EXPECT_NE(dialog->m_Desc.backSprite, nullptr);
    EXPECT_EQ(messageHost.popupsHidden, 1) << "the achievement popups go";
    EXPECT_TRUE(dialog->IsModeless());
    EXPECT_FALSE(dialog->PlaysSplashSound());

    // 30 characters rest 30 x 0.1 s with the coefficient 0, 30 x 0.5 s with 0.5; no text keeps the file's.
    struct TimeCase {
        const char* texts;
        float coeff;
        float rest;
    };
    for (const TimeCase& c : {TimeCase{"<action>msg_long</action>", 0, 3}, TimeCase{"<action>msg_long</action>", 0.5f, 15},
                              TimeCase{"", 0, 2}}) {
        // Set before loading, because the resting time is worked out while the file is read and
        // not when the message rests.
        GameParams().dialog_timeByText_coeff = c.coeff;
        WriteMessage("time.xml", c.texts);
        // The same name is written anew for each case, so the loader must read the file again each
        // time. No Show is needed to see the time.
        ASSERT_TRUE(dialog->LoadFromFile("time.xml"));
        EXPECT_FLOAT_EQ(dialog->m_Desc.record.Dialog.time_view, c.rest) << c.texts << " " << c.coeff;
    }
    EXPECT_EQ(Child("text_desc")->GetText(), L"") << "an empty list shows an empty text";
}

// Follows one message through SlidingIn, Resting, SlidingOut and Idle, where the last step also
// closes and hides the dialog.
TEST_F(HintObjectDialogTest, TheMessageSlidesInRestsAndSlidesOutThenCloses) {
    WriteMessage("coin.xml", "<action>msg_coin</action>", 1, 1);  // 333 units a second, 1 s rest
    ASSERT_TRUE(Open("coin.xml"));
    EXPECT_EQ(dialog->position, (engVector{-300, 100})) << "a closed message starts outside the view";
    EXPECT_EQ(dialog->m_nSlideState, CHintObjectDialog::SlidingIn);
    Frame(false);
    // One frame of 0.1 s moves it 33.3 units: -300 + 33.3 = -266.7.
    EXPECT_NEAR(dialog->position.x, -266.7f, 0.1f);
    int frames = 1;
    while (dialog->m_nSlideState == CHintObjectDialog::SlidingIn && frames < 100) Frame(false), ++frames;
    // 320 / 33.3 is about 9.6, so the tenth step would pass the goal and is cut to land exactly on
    // 20. The limit of 100 in the loop turns a slide that never ends into a failure.
    EXPECT_EQ(frames, 10) << "320 units at 33.3 a frame";
    EXPECT_EQ(dialog->position, (engVector{20, 100}));
    // The 1 s in the file gives way to the text's 1.3 s. The timer is still full on the frame of
    // arrival, so the countdown begins with the next one.
    EXPECT_NEAR(dialog->m_fViewTimer, 1.3f, 1e-4) << "13 characters x 0.1 s";
    // Twelve frames use 1.2 of the 1.3 s. The next step of 0.2 s goes clearly past the rest, so
    // rounding in the sum cannot decide the result.
    for (int i = 0; i < 12; ++i) Frame(false);
    EXPECT_EQ(dialog->m_nSlideState, CHintObjectDialog::Resting);
    Frame(false, 0.2f);
    EXPECT_EQ(dialog->m_nSlideState, CHintObjectDialog::SlidingOut);
    while (dialog->m_nSlideState != CHintObjectDialog::Idle && frames < 200) Frame(false), ++frames;
    EXPECT_EQ(dialog->position, (engVector{-300, 100}));
    EXPECT_EQ(dialog->dialogState, CXDialog::Closed);
    EXPECT_FALSE(dialog->IsVisible());
}

// A press is a change from released to held, seen between two updates. Both settings of the switch
// run the same steps, so only the switch can explain the different end.
TEST_F(HintObjectDialogTest, OnlyAFreshPressHidesTheMessageAndOnlyWithTheSwitch) {
    WriteMessage("coin.xml", "<action>msg_coin</action>");
    for (bool allowed : {false, true}) {
        GameParams().allow_hide_object_dialog_by_lbm = allowed;
        // The button is down before the message opens, as it is when the click that opened it has
        // not been let go yet.
        host.held = true;  // held while it is shown
        ASSERT_TRUE(Open("coin.xml"));
        for (int i = 0; i < 3; ++i) Frame(true);
        EXPECT_EQ(dialog->m_nSlideState, CHintObjectDialog::SlidingIn) << "a held button is no click";
        Frame(false);
        // At most five frames have passed, about 167 of the 320 units, so without the switch the
        // message is certainly still sliding in.
        Frame(true);
        EXPECT_EQ(dialog->m_nSlideState, allowed ? CHintObjectDialog::SlidingOut : CHintObjectDialog::SlidingIn) << allowed;
        while (dialog->m_nSlideState != CHintObjectDialog::Idle) Frame(false, 1);
    }
}

// The layout's offset is added to the outside place and the resting place of every message the
// dialog loads, so it must hold for the second file too.
TEST_F(HintObjectDialogTest, TheLayoutsOffsetMovesBothPlacesAndASecondMessageSlidesFromWhereTheFirstStands) {
    LoadMessageDialog("<position_offset_x>100</position_offset_x><position_offset_y>-5.5</position_offset_y>");
    EXPECT_EQ(dialog->m_vPositionOffset, (engVector{100, -5.5f}));
    WriteMessage("coin.xml", "<action>msg_coin</action>");
    ASSERT_TRUE(Open("coin.xml"));
    // -300 + 100 = -200 and 100 - 5.5 = 94.5.
    EXPECT_EQ(dialog->position, (engVector{-200, 94.5f}));
    while (dialog->m_nSlideState == CHintObjectDialog::SlidingIn) Frame(false);
    EXPECT_EQ(dialog->position, (engVector{120, 94.5f}));

    // Resting: a second message keeps the place and slides toward its own resting place.
    WriteMessage("second.xml", "<action>msg_long</action>", 1, 2, "spt_msg", 220);
    ASSERT_TRUE(Open("second.xml"));
    // Opening while another message stands must not jump back to the outside place at -200; only a
    // closed dialog starts there.
    EXPECT_EQ(dialog->position, (engVector{120, 94.5f}));
    EXPECT_EQ(dialog->m_nSlideState, CHintObjectDialog::SlidingIn);
    Frame(false);
    // 120 + 33.3 = 153.3, the first step from the old resting place toward 220 + 100 = 320.
    EXPECT_NEAR(dialog->position.x, 153.3f, 0.1f);
    EXPECT_EQ(Child("text_desc")->GetText(), L"abcdefghijabcdefghijabcdefghij");
    while (dialog->m_nSlideState == CHintObjectDialog::SlidingIn) Frame(false);
    EXPECT_EQ(dialog->position, (engVector{320, 94.5f}));
    while (dialog->m_nSlideState != CHintObjectDialog::Idle) Frame(false, 1);
    EXPECT_EQ(dialog->position, (engVector{-200, 94.5f})) << "it leaves toward the offset outside place";
}

// With speed 0 the message would stand still and with -1 it would move away from its goal, so
// neither could reach the resting state by sliding.
TEST_F(HintObjectDialogTest, ASlideThatWouldNeverArriveIsPlacedAtOnce) {
    for (float speed : {0.0f, -1.0f}) {
        WriteMessage("still.xml", "<action>msg_coin</action>", speed, 0.05f);
        ASSERT_TRUE(Open("still.xml"));
        Frame(false);
        EXPECT_EQ(dialog->position, (engVector{20, 100})) << speed;
        EXPECT_EQ(dialog->m_nSlideState, CHintObjectDialog::Resting);
        // The text's 13 characters rest 1.3 s in spite of the file's 0.05, so 20 frames of 0.1 s
        // are enough for the rest and the equally immediate way out. The limit keeps a stuck slide
        // from hanging the test.
        for (int i = 0; i < 20 && dialog->m_nSlideState != CHintObjectDialog::Idle; ++i) Frame(false);
        EXPECT_EQ(dialog->m_nSlideState, CHintObjectDialog::Idle) << speed;
        EXPECT_EQ(dialog->position, (engVector{-300, 100}));
    }
}

// A missing picture is no reason to refuse a file, while a missing file, a wrong root element or a
// path out of the game folder is.
TEST_F(HintObjectDialogTest, BadFilesAreRefusedAndAFileWithoutPictureLeavesNoneDrawn) {
    WriteMessage("coin.xml", "<action>msg_coin</action>");
    ASSERT_TRUE(Open("coin.xml"));
    ASSERT_NE(Child("MainBackGround")->GetCurrentFrameSprite(), nullptr);
    // The old picture goes before its resources do.
    WriteMessage("bare.xml", "<action>msg_coin</action>", 1, 2, "undeclared");
    ASSERT_TRUE(dialog->LoadFromFile("bare.xml"));
    // The control must let go of the first message's sprite, or it would keep pointing at a
    // picture whose resources have been replaced.
    EXPECT_EQ(Child("MainBackGround")->GetCurrentFrameSprite(), nullptr);
    EXPECT_EQ(dialog->m_Desc.backSprite, nullptr);

    Write("norootdesc.xml", "<Other/>");
    // This file does exist and has the right root, so its refusal comes from the path and not from
    // a failed read.
    Write("../outside_msg.xml", "<Desc><Resources>hint.res</Resources></Desc>");
    for (const char* bad : {"", "missing.xml", "norootdesc.xml", "../outside_msg.xml"}) {
        EXPECT_FALSE(dialog->LoadFromFile(bad)) << bad;
        // The hook must pass the dialog's refusal on, since Open relies on its answer to decide
        // whether to show.
        EXPECT_FALSE(LoadHintObjectDialog(dialog, bad)) << bad;
    }
    const std::vector<std::string> log = TakeGameLog();
    EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const std::string& line) {
        return line.find("outside_msg.xml") != std::string::npos && line.find("outside") != std::string::npos;
    })) << "a name outside the game folder is refused with a line";
    // "coin.xml" loaded earlier in this test, so only the null dialog can be the reason here.
    EXPECT_FALSE(LoadHintObjectDialog(nullptr, "coin.xml"));
}

TEST_F(HintObjectDialogTest, TheDataFileGivesTextPlacesByLineCount) {
    Write("Data/msg_params.xml",
          "<Params><custom_text_positions><position><line_count>1</line_count><pos x=\"5\" y=\"6\"/></position>"
          "<position><line_count>2</line_count><pos x=\"7\"/></position>"
          "<position><line_count>1</line_count><pos x=\"8\" y=\"9\"/></position></custom_text_positions></Params>");
    LoadMessageDialog("<data_file>Data/msg_params.xml</data_file>");
    // Three entries give two keys, because two of them share line count 1. The size is checked
    // before indexing, since indexing a standard map adds a missing key.
    EXPECT_EQ(dialog->m_mapCustomTextPositions.size(), 2u);
    EXPECT_EQ(dialog->m_mapCustomTextPositions[1], (engVector{8, 9})) << "the last one wins";
    // The second entry has no y attribute, which reads as 0.
    EXPECT_EQ(dialog->m_mapCustomTextPositions[2], (engVector{7, 0}));
    LoadMessageDialog("<data_file>../elsewhere.xml</data_file>");
    // The freshly loaded dialog starts with no places, and the path that leads out of the game
    // folder adds none.
    EXPECT_TRUE(dialog->m_mapCustomTextPositions.empty());
}

}  // namespace
