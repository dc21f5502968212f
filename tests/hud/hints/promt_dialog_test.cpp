// The prompt dialog and the global-object dialog with a real profile: a prompt's texts shown as
// stored and its place; the pictures of gathered parts, each once, grown and shrunk about the
// dialog's centre; the list read through the game folder (and read again); the menu button; the
// two button hooks of the achievements and the notepad.
#include <gtest/gtest.h>

#include "core/EventManager.h"
#include "flow/PlayHost.h"
#include "flow/SceneManager.h"
#include "hud/hints/HintHooks.h"
#include "hud/hints/PromtDialog.h"
#include "player/Profile.h"
#include "tests/hud/hints/HintFixture.h"
#include "tests/support/SceneSwitchProbe.h"
#include "tests/support/ScratchPlayerData.h"

namespace {

// Runs the prompt dialog and the dialog of gathered parts against a scratch profile, a picture
// list written for the test and a play host that counts how often the popups are hidden. Loading
// the layout makes the global-object dialog read its list; the parts found come from the active
// save when it is shown. The tests change the save or the scale directly, then compare the
// dialog's set of shown indices and the quads it draws. The play host is a program-wide pointer,
// which SetUp redirects and TearDown must restore.
struct PromtDialogTest : HintFixture {
    void SetUp() override {
        HintFixture::SetUp();
        SetPlayHost(&promtHost);
        KindSwitchedToOnNextUpdates();  // a switch left pending by an earlier test is made and let go
        playerData.Enter(root / "home");
        host.resourceSprites["spt_wing"] = SpriteOf("spt_pointer");
        // The list must exist before the layout is loaded, since the dialog is expected to hold
        // its three pictures straight after. The entries cover three cases: wing has a known
        // sprite, tail names one the host does not have, and beak is never gathered, so index 2
        // must stay out of the shown set.
        Write(CGlobalObjectDialog::kListPath,
              "<Global_Object><Images size=\"3\"><image><part_name>wing</part_name><sprite>spt_wing</sprite>"
              "<pos x=\"10\" y=\"20\"/></image><image><part_name>tail</part_name><sprite>undeclared</sprite></image>"
              "<image><part_name>beak</part_name><sprite>spt_wing</sprite><pos x=\"30\" y=\"40\"/></image></Images></Global_Object>");
        WriteLayout("promt_kids.xml", Ctrl("desc_text", "<type>Text</type><id>1</id>", "CTextBox") +
                                          Ctrl("caption_text", "<type>Text</type><id>2</id>", "CTextBox"));
        WriteLayout("global_kids.xml", Ctrl("button_Menu", "<type>Button</type><id>1</id>", "CButton"));
        WriteLayout("promt.xml",
                    Ctrl("promt_dialog", "<type>Dialog</type><visible>0</visible><ext_path>promt_kids.xml</ext_path>",
                         "CPromtDialog") +
                        Ctrl("global_object_dialog", "<type>Dialog</type><pos x=\"100\" y=\"50\"/><size x=\"200\" y=\"100\"/>"
                                                     "<visible>0</visible><ext_path>global_kids.xml</ext_path>",
                             "CGlobalObjectDialog") +
                        Ctrl("achievements_dialog", "<type>Dialog</type><visible>0</visible><enable>0</enable>", "CXDialog"));
        ASSERT_TRUE(Load(2, "promt.xml"));
        promt = dynamic_cast<CPromtDialog*>(Top(2, "promt_dialog"));
        global = dynamic_cast<CGlobalObjectDialog*>(Top(2, "global_object_dialog"));
        ASSERT_NE(promt, nullptr);
        ASSERT_NE(global, nullptr);
        player = GetProfileManager().AddProfile(L"Ann", "Seeker");
        ASSERT_NE(player, nullptr);
        GetProfileManager().SelectProfile(L"Ann");
    }
    void TearDown() override {
        playerData.Leave();
        // promtHost is a member of the fixture and dies with it, so the global pointer has to go
        // back to the base fixture's host first.
        SetPlayHost(&play);
        HintFixture::TearDown();
    }
    // The left edges of every quad drawn.
    std::vector<float> DrawnPictures() {
        std::vector<float> xs;
        for (const HintQuad& quad : DrawQuads(global)) xs.push_back(quad.x);
        return xs;
    }

    HintPopupsPlayHost promtHost;
    ScratchPlayerData playerData;
    Profile* player = nullptr;
    CPromtDialog* promt = nullptr;
    CGlobalObjectDialog* global = nullptr;
};

TEST_F(PromtDialogTest, APromptShowsItsStoredTextsAtItsPlace) {
    TPromt prompt;
    prompt.token = "HintFindCoin";
    // The two bytes c3 a9 are one character in UTF-8, so a byte-by-byte widening would give five
    // characters instead of four.
    prompt.caption = "Caf\xc3\xa9";
    prompt.text = "HintFindCoin";
    prompt.position = {120, 80};
    ASSERT_TRUE(GivePromptRecord(promt, prompt));
    EXPECT_EQ(promt->GetControl("caption_text")->GetText(), L"Caf\u00e9") << "the stored bytes, converted";
    EXPECT_EQ(promt->GetControl("desc_text")->GetText(), L"HintFindCoin") << "not looked up as a token";
    EXPECT_EQ(promt->position, (engVector{120, 80}));
    // Without a dialog the record is refused through the return value.
    EXPECT_FALSE(GivePromptRecord(nullptr, prompt));
}

TEST_F(PromtDialogTest, GatheredPartsShowOnceEachAndGrowAboutTheCentre) {
    ASSERT_EQ(global->m_vImages.size(), 3u);
    global->Show();
    EXPECT_TRUE(global->m_setShown.empty()) << "nothing gathered yet";
    global->Close(0);
    global->UpdateTransition(0);
    auto& gathered = player->GetActiveSaveLocation().m_mapGlobalObjectsFound;
    // Naming the key is enough to insert an entry with a default value; the dialog goes by the
    // presence of the part, not by what is stored for it.
    gathered["wing"];
    gathered["tail"];
    for (int shows = 0; shows < 2; ++shows) {
        global->Show();
        global->UpdateTransition(0);
        // The set holds indices into m_vImages, here wing and tail. The second round shows that
        // opening again neither adds to it nor loses from it.
        EXPECT_EQ(global->m_setShown, (std::set<size_t>{0, 1})) << "once each, show " << shows;
        EXPECT_EQ(global->m_vImages[0].sprite, SpriteOf("spt_pointer"));
        EXPECT_EQ(global->m_vImages[1].sprite, nullptr) << "a picture without sprite is listed, not drawn";
        global->Close(0);
        global->UpdateTransition(0);
    }
    global->Show();
    global->UpdateTransition(0);
    // Set by hand once the opening transition has ended, so the drawing is measured at a fixed
    // scale.
    global->scalePercent = 100;
    std::vector<float> xs = DrawnPictures();
    // 100 + 10 = 110. The list of edges covers whatever quads the dialog draws, so the test counts
    // one value and does not compare the whole list. One hit after several showings means that the
    // picture is not drawn twice.
    EXPECT_EQ(std::count(xs.begin(), xs.end(), 110.0f), 1) << "at full size: the dialog's place plus the picture's";
    // The first 0.5 is the scale, the second is one minus the scale, which pulls the picture
    // towards the centre. At 100 the second term is 0 and the result is the 110 above; at 50 it is
    // 100 + 5 + 50 = 155.
    global->scalePercent = 50;  // half size: pos x 0.5 + 200 / 2 x 0.5, plus the dialog's place
    xs = DrawnPictures();
    EXPECT_EQ(std::count(xs.begin(), xs.end(), 100 + 5 + 50.0f), 1);
    EXPECT_EQ(global->m_vImages[0].image.pos, (engVector{10, 20})) << "its stored place is unchanged";

    // A list read again forgets the pictures shown from the old one; a list outside the folder is refused.
    Write("../global_outside.xml", "<Global_Object><Images><image><part_name>wing</part_name></image></Images></Global_Object>");
    // The file is well formed and lists a gathered part, so an empty list can only come from
    // refusing the path. The shown set must be emptied along with it, because its indices would
    // point past the end of the new list.
    global->ReadPictures("../global_outside.xml");
    EXPECT_TRUE(global->m_vImages.empty());
    EXPECT_TRUE(global->m_setShown.empty());
    xs = DrawnPictures();
    // The scale is still 50, so 155 is where the wing would appear if it were still drawn.
    EXPECT_EQ(std::count(xs.begin(), xs.end(), 155.0f), 0);
}

TEST_F(PromtDialogTest, TheMenuButtonAsksForTheMainMenu) {
    // The message pair 0, 1 is a button's click, with the control itself as sender. The dialog has
    // not been shown in this test, so the handler works without it being open.
    GetEventManager().SendMessage(0, 1, reinterpret_cast<EventSender>(global->GetControl("button_Menu")));
    EXPECT_EQ(KindSwitchedToOnNextUpdates(), 1);
}

TEST_F(PromtDialogTest, TheAchievementsButtonTakesThePopupsAwayEvenWithoutTheList) {
    CXDialog* shown = OnShowAchievementsDialogClicked();
    EXPECT_EQ(promtHost.popupsHidden, 1);
    ASSERT_EQ(shown, Top(2, "achievements_dialog"));
    EXPECT_TRUE(shown->IsVisible());
    WriteLayout("no_list.xml", Ctrl("other", "<type>Dialog</type>", "CXDialog"));
    // Loading again replaces the dialogs, so promt and global from SetUp must not be used from
    // here on.
    ASSERT_TRUE(Load(2, "no_list.xml"));
    EXPECT_EQ(OnShowAchievementsDialogClicked(), nullptr);
    EXPECT_EQ(promtHost.popupsHidden, 2) << "the popups go all the same";
}

}  // namespace
