// The large achievements screen: lamps switching skins and showing a named achievement dark, the
// replay buttons (from the main menu, or their dialog inside a location), the counter gates, the
// quiz chosen by the player's twin, and the quiz closed with the screen.
#include <gtest/gtest.h>

#include "core/EventManager.h"
#include "engine/gfx/RecordingDevice.h"
#include "engine/gfx/Renderer.h"
#include "engine/system/Engine_Impl.h"
#include "flow/AchievementList.h"
#include "flow/ExtrasPlayRequest.h"
#include "flow/FlowGlobals.h"
#include "flow/SceneManager.h"
#include "gui/CheckBox.h"
#include "meta/achievements/AchievementsDialogMega.h"
#include "player/SaveLocation.h"
#include "scenes/AuthorizeScene.h"
#include "tests/meta/ExtrasFixture.h"

namespace {

// Builds a small copy of the screen from layouts and an achievement list written on the spot. Each
// state of the one achievement has a picture of its own height, so a test can tell from the
// recorded drawing which one was shown.
struct MegaScreenTest : ExtrasFixture {
    void SetUp() override {
        ExtrasFixture::SetUp();
        WritePng("pic.png", 64, 64);
        // Earned pictures are 20 x 30, dark ones 20 x 20, missing ones 20 x 10.
        Write("ach.res", "Texture tex_pic { filename = \"pic.png\" }\nSprite spt_big { texture = tex_pic rect = 0, 0, 20, 30 }\n"
                         "Sprite spt_dark { texture = tex_pic rect = 0, 0, 20, 20 }\n"
                         "Sprite spt_small { texture = tex_pic rect = 0, 0, 20, 10 }\n");
        // All three pictures are named, for earned, dark and not received, so each state draws
        // something and none can be mistaken for another.
        Write("list.xml", "<Achievements><Resources>ach.res</Resources><achievement><name>ach_b</name><sprite>spt_big</sprite>"
                          "<sprite_dark>spt_dark</sprite_dark><sprite_not_recieved>spt_small</sprite_not_recieved><group>1</group>"
                          "<degree>1</degree><position><x>100</x><y>200</y></position></achievement></Achievements>");
        ASSERT_TRUE(GetAchievementList().LoadFile("list.xml"));
        // The controls cover the well-formed and the short form of each setting: four fields
        // against three for the replay button, two against one for the counter gate. The padded
        // names and empty pieces in switch_skin test the splitting.
        const std::string kids =
            Ctrl("button_lamp_left", "<type>CheckBox</type><id>1</id><switch_skin> skinned | ach_b ||</switch_skin>", "CCheckBox") +
            Ctrl("skinned", "<type>BackGround</type><id>2</id><visible>0</visible><skins><skin id=\"1\"><sprites><spt>spt_dark</spt></sprites></skin></skins>") +
            Ctrl("replay", "<type>Button</type><id>3</id><start_minigame>garden | 0 | 1 | 2</start_minigame>"
                           "<btn_dialog_in_game>in_game</btn_dialog_in_game>", "CButton") +
            Ctrl("replay_short", "<type>Button</type><id>4</id><start_minigame>garden|0|1</start_minigame>"
                                 "<btn_dialog_in_game>in_game</btn_dialog_in_game>", "CButton") +
            Ctrl("gate", "<type>Button</type><id>5</id><enable_when_got_resource_count>garden_star | 2</enable_when_got_resource_count>",
                 "CButton") +
            Ctrl("gate_short", "<type>Button</type><id>6</id><enable_when_got_resource_count>garden_star</enable_when_got_resource_count>",
                 "CButton") +
            Ctrl("quiz_btn", "<type>Button</type><id>7</id><dlg_quiz>quiz_a</dlg_quiz><dlg_quiz_se>quiz_b</dlg_quiz_se>", "CButton");
        WriteLayout("mega_kids.xml", kids);
        // The screen takes its own controls from the file in ext_path. The dialogs it opens and
        // the Play button stand beside it at the top of the layout, so Kid finds the former and
        // Top the latter.
        WriteLayout("menu.xml", Ctrl("mega", "<type>Dialog</type><visible>0</visible><quiz>quiz_btn</quiz>"
                                             "<ext_path>mega_kids.xml</ext_path>", "CAchievementsDialogMega") +
                                    Ctrl("in_game", "<type>Dialog</type><visible>0</visible>", "TestDialog") +
                                    Ctrl("quiz_a", "<type>Dialog</type><visible>0</visible>", "TestDialog") +
                                    Ctrl("quiz_b", "<type>Dialog</type><visible>0</visible>", "TestDialog") +
                                    Ctrl("Play", "<type>Button</type>", "CButton"));
        WriteGroups({"<Group type=\"ET_EXTRA_GAMEPLAY\" enabled=\"1\"><element id=\"0\" enabled=\"1\" location=\"bonus\"/></Group>"});
        StartExtras();
        ASSERT_TRUE(Load(1, "menu.xml"));
        screen = dynamic_cast<CAchievementsDialogMega*>(Top(1, "mega"));
        ASSERT_NE(screen, nullptr);
        // The request is global, so one left by an earlier test would look like the result of a
        // click here.
        GetExtrasPlayRequest() = ExtrasPlayRequest{};
    }
    void TearDown() override {
        // Some tests hand the manager a scene that lives on their stack. It is gone by now, so the
        // manager's pointer is cleared before anything else is taken down.
        GetSceneManager().AdoptCreatingScene(nullptr, 0);
        GetExtrasPlayRequest() = ExtrasPlayRequest{};
        ReplayMode = false;
        g_bReplayMode = false;
        GetAchievementList().Release();
        ExtrasFixture::TearDown();
    }
    CBaseGui* Kid(const char* name) { return screen->GetControl(name); }
    // Sends the click message with the control itself as the sender. It does not toggle a check
    // box, so a test sets the lamp's state first and then clicks.
    void Click(const char* name) { GetEventManager().SendMessage(0, 1, reinterpret_cast<EventSender>(Kid(name))); }
    bool Shown(const char* name) { return Top(1, name)->IsVisible(); }
    // The heights of the pictures the screen draws.
    std::vector<float> DrawnHeights() {
        auto& device = dynamic_cast<RecordingDevice&>(static_cast<Engine_Impl*>(engine)->GfxRenderer()->Device());
        // Drawings made before this call are dropped, so the heights belong to this one rendering
        // of the screen.
        device.draws.clear();
        engine->Gfx_BeginScene();
        screen->Render();
        engine->Gfx_EndScene();
        std::vector<float> heights;
        // Vertices come in fours, one picture each, with the height taken between the first and
        // the third. Anything 100 or taller is left out, which keeps large surfaces from mixing
        // with pictures of 10 to 30.
        for (const RecordedDraw& d : device.draws)
            for (size_t q = 0; q + 3 < d.vertices.size(); q += 4)
                if (const float h = d.vertices[q + 2].y - d.vertices[q].y; h < 100) heights.push_back(h);
        return heights;
    }

    CAchievementsDialogMega* screen = nullptr;
};

TEST_F(MegaScreenTest, ALampSwitchesItsControlsSkinAndShowsANamedAchievementDark) {
    Profile* anna = Player(L"Anna");
    // The achievement must be earned, otherwise the screen would draw its not received picture, 10
    // high, and not the normal one.
    anna->GetActiveSaveLocation().m_mapAchievements["ach_b"] = 1;
    auto* lamp = dynamic_cast<CCheckBox*>(Kid("button_lamp_left"));
    screen->Show();
    EXPECT_EQ(Kid("skinned")->currentSkin, 0);
    EXPECT_EQ(DrawnHeights(), std::vector<float>{30}) << "unchecked: the normal picture";
    lamp->SetCheck(true);
    Click("button_lamp_left");
    EXPECT_EQ(Kid("skinned")->currentSkin, 1);
    EXPECT_EQ(screen->skinStates["ach_b"], 1);
    // The control "skinned" also uses the dark sprite but is hidden, so the single 20 is the
    // achievement's own picture.
    EXPECT_EQ(DrawnHeights(), std::vector<float>{20}) << "checked: the dark picture";
    EXPECT_EQ(screen->skinStates.size(), 1u) << "empty names are skipped";
    // No click follows this change. The normal picture can only return because showing the screen
    // reads the lamp again.
    lamp->SetCheck(false);
    screen->Close(0);
    screen->Show();
    EXPECT_EQ(DrawnHeights(), std::vector<float>{30}) << "the lamp is applied at every show";
}

TEST_F(MegaScreenTest, AReplayButtonAsksForItsGameFromTheMenuAndOpensItsDialogElsewhere) {
    ExtrasPlayRequest& request = GetExtrasPlayRequest();
    CAuthorizeScene menu;
    GetSceneManager().AdoptCreatingScene(&menu, kMainMenuSceneKind);
    screen->Show();
    // With the fourth field missing the whole setting is ignored, and the request is not filled
    // even in part.
    Click("replay_short");
    EXPECT_EQ(request.location, "") << "three fields: nothing";
    Click("replay");
    EXPECT_EQ(request.location, "garden");
    // "garden | 0 | 1 | 2" is read in order as the location, the place within it, the parent game
    // and the game, with the spaces around the bars removed.
    EXPECT_EQ(request.subLocation, 0);
    EXPECT_EQ(request.parentGame, 1);
    EXPECT_EQ(request.game, 2);
    EXPECT_EQ(request.state, ExtrasPlayRequest::kMiniGameRequested);
    EXPECT_TRUE(ReplayMode);
    EXPECT_FALSE(Shown("in_game"));

    // Cleared so that the game number checked at the end must come from the second click.
    request = ExtrasPlayRequest{};
    GetSceneManager().AdoptCreatingScene(nullptr, kHidingObjectsSceneKind);
    Click("replay");
    EXPECT_TRUE(Shown("in_game")) << "inside a location its dialog shows";
    EXPECT_EQ(request.state, ExtrasPlayRequest::kNone) << "and nothing starts";
    // A filled request therefore does not mean that a game was asked for; only its state tells.
    EXPECT_EQ(request.game, 2) << "the request is filled in every scene";
}

TEST_F(MegaScreenTest, CounterGatesEnableAtTheirNumberAndAOneFieldGateIsLeftAlone) {
    Profile* anna = Player(L"Anna");
    // Switched off by hand, so that a gate wrongly taken as open would show as enabled.
    Kid("gate_short")->SetEnable(false);
    const std::pair<int, bool> cases[] = {{1, false}, {2, true}};
    for (const auto& [stars, enabled] : cases) {
        // AddCounters adds to what is there. Without the removal the second pass would hold 1 + 2
        // = 3 stars and not stand exactly at the wanted 2.
        anna->GetActiveSaveLocation().m_mapCounters.erase("garden_star");
        anna->GetActiveSaveLocation().AddCounters("garden_star:" + std::to_string(stars), true);
        // The gates are judged as the screen is shown, so each number of stars needs a new show.
        screen->Show();
        EXPECT_EQ(Kid("gate")->IsEnabled(), enabled) << stars;
        EXPECT_FALSE(Kid("gate_short")->IsEnabled()) << "as the layout set it";
        screen->Close(0);
    }
}

TEST_F(MegaScreenTest, TheQuizFollowsTheTwinAndClosesWithTheScreen) {
    screen->Show();
    Click("quiz_btn");
    EXPECT_TRUE(Shown("quiz_a")) << "no profile";
    // Closed again so that seeing it later proves a new choice and not this first one.
    dynamic_cast<CXDialog*>(Top(1, "quiz_a"))->Close(0);
    Profile* anna = Player(L"Anna");
    Click("quiz_btn");
    EXPECT_TRUE(Shown("quiz_b")) << "no twin yet";
    // The end of the main game creates the twin. From then on the same button leads from quiz_b
    // back to quiz_a.
    RecordMainGameEnd();
    ASSERT_NE(GetProfileManager().FindExtraProfile(anna->m_wsName), nullptr);
    Click("quiz_btn");
    EXPECT_TRUE(Shown("quiz_a")) << "with the bonus chapter's twin";
    auto* quiz = dynamic_cast<CXDialog*>(Top(1, "quiz_a"));
    // Set to true beforehand, so that the false after closing must have been passed on by the
    // screen's Close(0).
    quiz->result = true;
    screen->Close(0);
    EXPECT_FALSE(Shown("quiz_a")) << "closed with the screen";
    EXPECT_FALSE(quiz->result) << "with the screen's result";
}

// The screen closes at once with the result it is given, and in the main menu its buttons, which
// the menu switched off to open it, come back.
TEST_F(MegaScreenTest, TheScreenClosesAtOnceWithItsResultAndGivesTheMenuItsButtonsBack) {
    CAuthorizeScene menu;
    GetSceneManager().AdoptCreatingScene(&menu, kMainMenuSceneKind);
    CBaseGui* play = Top(1, "Play");
    ASSERT_NE(play, nullptr);
    for (int result : {1, 0}) {
        SCOPED_TRACE(result);
        screen->Show();
        // Stands in for the menu, which switches its buttons off when it opens the screen.
        play->SetEnable(false);
        // The result is preset to the opposite of the one to be given: false before Close(1) and
        // true before Close(0). Either way the check below sees a change that Close itself made.
        screen->result = result == 0;
        screen->Close(result);
        EXPECT_FALSE(screen->IsVisible()) << "no fade first";
        EXPECT_EQ(screen->result, result != 0);
        EXPECT_TRUE(play->IsEnabled());
    }
}

}  // namespace
