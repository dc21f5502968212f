// The world editor scene over a real layout 0: its buttons run and stop the level, the exit splash
// leads on to the next level and from the last to the main menu, and its release resets the choice.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/EventManager.h"
#include "core/ScreenTransform.h"
#include "engine/gfx/RecordingDevice.h"
#include "engine/gfx/TextureRecord.h"
#include "flow/PlayHost.h"
#include "tests/support/NullPlayHost.h"
#include "tests/support/SceneSwitchProbe.h"
#include "flow/SceneManager.h"
#include "gui/Button.h"
#include "gui/GuiManager.h"
#include "gui/ListBox.h"
#include "gui/ListBoxItem.h"
#include "player/Profile.h"
#include "player/ProfileManager.h"
#include "scenes/BaseGameScene.h"
#include "scenes/WorldLevels.h"
#include "tests/gui/GuiTestSupport.h"
#include "tests/scenes/WorldEditorObjects.h"
#include "world/AnimationManager.h"

namespace {

// Runs a CBaseGameScene over a layout, two levels and scene files written to disk, drives it with
// control messages and timed updates, and reads the result from control texts, the panel's state
// and recorded draws. The play host feeds in a score bonus and notes what the scene reports back
// to it. The world, the level choice, the events, the scene requests and the profiles are global,
// so the fixture resets them around a test. A test creates its scene after the files are written
// and releases it before the fixture tears down.
struct EditorLayoutHost : NullPlayHost {
    int LevelScoreBonus() override { return bonus; }
    void ResetLevelScore() override { ++scoreResets; }
    void SetExitSplashScores(CBaseGui* dialog, int points, int second) override { splashScores = {points, second}; }
    int bonus = 0;
    std::vector<int> splashScores;
    int scoreResets = 0;
};

// Builds a control with nothing but a class and a name. The strings go in unescaped, so they must
// be plain XML text; the dialogs need a type and hidden, disabled flags as well and are therefore
// spelled out in SetUp.
std::string EditorCtrl(const std::string& cls, const std::string& name) {
    return "<ctrl><class_name>" + cls + "</class_name><name>" + name + "</name></ctrl>";
}

// Holds what the tests share: the files a scene reads while it is created, lookups of controls in
// layout 0, and the play host. The control names written here are the ones the tests search for,
// so renaming one means changing both places.
struct WorldEditorLayoutTest : GuiFixture {
    void SetUp() override {
        GuiFixture::SetUp();
        SetPlayHost(&editorHost);
        // Both managers outlive a test; without this, a scene request left by an earlier one could
        // be taken for a switch made by the scene under test.
        GetEventManager().Clear();
        GetSceneManager().RequestScene(0, false);
        std::string ctrls;
        for (const char* button :
             {"ButtonGo", "ButtonStop", "ButtonPause", "ButtonMenu", "ButtonRefresh", "ButtonSettings"})
            ctrls += EditorCtrl("CButton", button);
        for (const char* text : {"left_time", "level", "score"}) ctrls += EditorCtrl("CText", text);
        ctrls += EditorCtrl("CBaseListBox", "list_comp");
        ctrls += "<ctrl><class_name>CXDialog</class_name><type>Dialog</type><name>exit_splash</name>"
                 "<visible>0</visible><enable>0</enable></ctrl>"
                 "<ctrl><class_name>CXDialog</class_name><type>Dialog</type><name>setting_dialog</name>"
                 "<visible>0</visible><enable>0</enable></ctrl>";
        WriteLayout("Data/Gui/Base/MainIntarface.xml", ctrls);
        Write("Data/Scripts/Scenes/BaseGameScene.res", "; nothing declared\n");
        // The first level's 90 seconds appear as 00:01:30 in the tests; the second level has no
        // limit.
        Write("Data/Maps/World.xml",
              "<Scene><levels><level><title>first</title><scene>a.xml</scene><time_limit>90</time_limit></level>"
              "<level><title>second</title><scene>b.xml</scene></level></levels></Scene>");
        // Only the first level's scene has a lamp, so the number of lamps tells which level's
        // scene is loaded.
        Write("a.xml", WorldEditorObjects::SceneWithLampAt(40, 30));
        Write("b.xml", "<Scene/>");
        Write("game.xml", "<Scene/>");
    }
    void TearDown() override {
        GetEventManager().Clear();
        GetSceneManager().RequestScene(0, false);
        // The choice holds a pointer into WorldLevels(), so it is emptied rather than carried over
        // to the next test.
        CurrentWorld() = {};
        WorldChoice() = {};
        GetProfileManager().m_mapProfiles.clear();
        GetProfileManager().m_wsCurrentName.clear();
        // The host is a member of this fixture, so the global pointer to it has to go before the
        // fixture is destroyed.
        SetPlayHost(nullptr);
        GuiFixture::TearDown();
    }
    // A current profile of that name (forgotten at the end of the test).
    Profile& UseProfile(const std::wstring& name) {
        ProfileManager& profiles = GetProfileManager();
        // Assigning a fresh Profile wipes options kept under the same name. The entry goes in
        // before its name becomes current, so GetCurrentProfile has something to find.
        profiles.m_mapProfiles[name] = Profile();
        profiles.m_wsCurrentName = name;
        return *profiles.GetCurrentProfile();
    }
    // The cast gives null both for a control that was not found and for one of another class, so a
    // null result covers either mistake in the layout.
    CButton* Button(const char* name) { return dynamic_cast<CButton*>(GetGuiManager().FindControl(0, name)); }
    CBaseListBox* EditorList() { return dynamic_cast<CBaseListBox*>(GetGuiManager().FindControl(0, "list_comp")); }
    // Sends the message straight to the listeners with the control's pointer as the sender, so
    // neither the mouse nor the control's position plays a part. The tests use code 1 for a button
    // and the CXDialog close codes for a dialog.
    void Send(int code, const char* control) {
        GetEventManager().SendMessage(0, code, reinterpret_cast<EventSender>(GetGuiManager().FindControl(0, control)));
    }
    EditorLayoutHost editorHost;
};

TEST_F(WorldEditorLayoutTest, GoStopAndTheExitSplashWalkTheLevels) {
    // Declared before the scene, and so destroyed after it: the objects stay registered for as
    // long as the scene can refer to them.
    WorldEditorObjects objects;
    CBaseGameScene scene;
    ASSERT_TRUE(scene.Create("Data/Scripts/Scenes/BaseGameScene.res"));
    ASSERT_EQ(WorldLevels().size(), 2u);
    EXPECT_EQ(WorldChoice().current, &WorldLevels()[0]);
    EXPECT_TRUE(WorldEditorObjects::LampStandsAt({40, 30})) << "the first level's scene file places its lamp";
    // The editor list: its selected item is inactive while the level runs.
    ASSERT_NE(EditorList(), nullptr);
    EditorList()->AddItem(L"lamp", nullptr);
    EditorList()->AddItem(L"chair", nullptr);
    // Item 0 is switched off by hand so that ActivateAllEditorItems has something to undo; item 1
    // is then selected, and Go must switch off that one alone.
    EditorList()->GetItem(0)->active = false;
    GameScenePanel::ActivateAllEditorItems();
    EXPECT_TRUE(EditorList()->GetItem(0)->active);
    EditorList()->selected = 1;
    ASSERT_NE(Button("ButtonPause"), nullptr);
    EXPECT_FALSE(Button("ButtonPause")->IsEnabled());
    EXPECT_EQ(Button("ButtonPause")->GetButtonState(), 2);
    EXPECT_EQ(GetGuiManager().FindControl(0, "level")->GetText(), L"first");
    EXPECT_NE(GetGuiManager().FindControl(0, "left_time")->GetText().find(L"00:01:30"), std::wstring::npos);

    // An old game.xml with a marker element is put in place first. Finding "<Scene" alone would
    // not prove that Go wrote the file; the marker's absence does.
    Write("game.xml", "<Scene><stale/></Scene>");
    Send(1, "ButtonGo");
    EXPECT_TRUE(scene.Panel().Running());
    EXPECT_FALSE(Button("ButtonGo")->IsVisible());
    EXPECT_TRUE(Button("ButtonStop")->IsVisible());
    EXPECT_TRUE(Button("ButtonPause")->IsEnabled());
    std::ifstream edited("game.xml");
    const std::string text((std::istreambuf_iterator<char>(edited)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("<Scene"), std::string::npos) << "Go keeps the edited scene in game.xml";
    EXPECT_EQ(text.find("stale"), std::string::npos);
    EXPECT_FALSE(EditorList()->GetItem(1)->active);
    EXPECT_TRUE(EditorList()->GetItem(0)->active);

    // Stop does not return to idle directly: it enters the transition, and the next update
    // finishes it and brings the edited scene back.
    Send(1, "ButtonStop");
    EXPECT_EQ(scene.Panel().State(), GameScenePanel::kTransition);
    EXPECT_TRUE(Button("ButtonGo")->IsVisible());
    EXPECT_FALSE(Button("ButtonStop")->IsVisible());
    EXPECT_EQ(Button("ButtonPause")->GetButtonState(), 2);
    EXPECT_TRUE(EditorList()->GetItem(1)->active);
    scene.Update(0.016f);  // a transition without steps ends at once
    EXPECT_EQ(scene.Panel().State(), GameScenePanel::kIdle);
    // Go saved a scene with one lamp. Two lamps here would mean that the reload added to the
    // placed objects instead of replacing them.
    EXPECT_EQ(WorldEditorObjects::Lamps().size(), 1u) << "the edited scene in place of the one placed before";

    // A passed level ends in the exit splash with the level's points.
    scene.Panel().SetLevelPassed(true);
    scene.Panel().EndLevel();
    EXPECT_EQ(EditorList()->selected, -1) << "the end of a level clears the editor list's selection";
    EXPECT_TRUE(GetGuiManager().FindControl(0, "exit_splash")->IsVisible());
    EXPECT_EQ(editorHost.splashScores, (std::vector<int>{100, 0}));
    // Both messages come from the same dialog and differ only in the code, so this pair shows that
    // the code decides whether the level advances.
    Send(CXDialog::kDialogClosedWithoutResult, "exit_splash");
    EXPECT_EQ(WorldChoice().current, &WorldLevels()[0]) << "closed without a result: nothing";
    Send(CXDialog::kDialogClosedWithResult, "exit_splash");
    EXPECT_EQ(WorldChoice().current, &WorldLevels()[1]);
    EXPECT_EQ(GetGuiManager().FindControl(0, "level")->GetText(), L"second");
    EXPECT_TRUE(WorldEditorObjects::Lamps().empty()) << "the second level's scene has no lamp; the first's went";
    // The second level is the last in the list, so the same message that moved from the first
    // level to the second now asks for scene kind 1.
    Send(CXDialog::kDialogClosedWithResult, "exit_splash");
    EXPECT_EQ(KindSwitchedToOnNextUpdates(), 1) << "the last level's exit splash: the main menu";

    // Any value other than -1 will do here; it makes the reset by Release visible.
    WorldChoice().groupKey = 3;
    scene.Release();
    // The counter runs over the whole test, so starting, stopping and changing levels must not add
    // resets of their own.
    EXPECT_EQ(editorHost.scoreResets, 1);
    EXPECT_EQ(WorldChoice().groupKey, -1);
    EXPECT_EQ(scene.Panel().LevelResources(), nullptr);
}

// A switch drops the scene's listeners, so the menu button is tried on a scene of its own.
TEST_F(WorldEditorLayoutTest, TheMenuButtonLeavesForTheMainMenu) {
    CBaseGameScene scene;
    ASSERT_TRUE(scene.Create("Data/Scripts/Scenes/BaseGameScene.res"));
    Send(1, "ButtonMenu");
    EXPECT_EQ(KindSwitchedToOnNextUpdates(), 1);
    scene.Release();
}

TEST_F(WorldEditorLayoutTest, TheViewTakesTheWindowSize) {
    const int width = engine->System_GetStateInt(StateScreenWidth);
    const int height = engine->System_GetStateInt(StateScreenHeight);
    engine->System_SetStateInt(StateScreenWidth, 1280);
    engine->System_SetStateInt(StateScreenHeight, 720);
    const CScreenTransform before = GetScreenTransform();
    // A default transform replaces the current one, so the 1280 by 720 read below must have been
    // set while the scene was created.
    GetScreenTransform() = CScreenTransform{};
    CBaseGameScene scene;
    ASSERT_TRUE(scene.Create("Data/Scripts/Scenes/BaseGameScene.res"));
    EXPECT_EQ(GetScreenTransform().screenWidth, 1280);
    EXPECT_EQ(GetScreenTransform().screenHeight, 720);
    scene.Release();
    // The transform and the engine's screen size are shared state; both are put back so that later
    // tests see the size they started with.
    GetScreenTransform() = before;
    engine->System_SetStateInt(StateScreenWidth, width);
    engine->System_SetStateInt(StateScreenHeight, height);
}

// A level that loads shows its time; a relax-mode player's word takes its place in the update.
TEST_F(WorldEditorLayoutTest, ALoadedLevelShowsItsTimeAndARelaxedPlayerSeesTheRelaxWordAfterTheUpdate) {
    // The option is set before the scene exists, so the time seen right after loading shows that
    // the load writes it even for a relaxed player; only the update replaces it.
    UseProfile(L"wel_relaxer").m_Options.m_bRelaxMode = true;
    CBaseGameScene scene;
    ASSERT_TRUE(scene.Create("Data/Scripts/Scenes/BaseGameScene.res"));
    CBaseGui* leftTime = GetGuiManager().FindControl(0, "left_time");
    ASSERT_NE(leftTime, nullptr);
    // Reads the control anew on each call, because the text changes between load and update.
    const auto showsTime = [&] { return leftTime->GetText().find(L"00:01:30") != std::wstring::npos; };
    EXPECT_TRUE(showsTime()) << "the first level loaded: " << std::string(leftTime->GetText().begin(), leftTime->GetText().end());
    scene.Update(0.01f);
    EXPECT_NE(leftTime->GetText().find(L"Relax Mode"), std::wstring::npos);
    // The text reads "Relax Mode" at this point, so the time can come back only if the button
    // really reloaded the level.
    Send(1, "ButtonRefresh");
    EXPECT_TRUE(showsTime()) << "the level reloaded";
    scene.Update(0.01f);
    EXPECT_NE(leftTime->GetText().find(L"Relax Mode"), std::wstring::npos);
    scene.Release();
}

// Help or settings open over the editor stop its arrows, not the level's end. The arrows fade out
// over the last second of their time, so their drawn alpha tells how much of it is left; the score
// counts on in "score".
TEST_F(WorldEditorLayoutTest, UnderAModalDialogThePanelRunsOnWithoutTheArrows) {
    WritePng("Textures/wel_arrow.png", 16, 16);
    // Overwrites the empty script from SetUp, and must do so before Create, which reads it;
    // otherwise the arrows would have no sprite to draw.
    Write("Data/Scripts/Scenes/BaseGameScene.res",
          "Texture wel_arrow { filename = \"Textures/wel_arrow.png\" }\n"
          "Sprite spt_arroy { texture = wel_arrow rect = 0, 0, 16, 16 }\n");
    UseProfile(L"wel_scorer");
    CBaseGameScene scene;
    ASSERT_TRUE(scene.Create("Data/Scripts/Scenes/BaseGameScene.res"));
    GameScenePanel::ArrowRecord arrow;
    arrow.point = {100, 200};
    scene.Panel().arrows.push_back(arrow);
    auto* device = dynamic_cast<RecordingDevice*>(&engine->GfxRenderer()->Device());
    ASSERT_NE(device, nullptr);
    // The alpha of the arrow drawn, or -1 when none is.
    auto arrowAlpha = [&] {
        // Old draws are cleared first, so an arrow from an earlier frame cannot be reported. The
        // arrow is recognised by its texture's file name, and its alpha is the top byte of the
        // vertex colour.
        device->draws.clear();
        EXPECT_TRUE(engine->Gfx_BeginScene());
        scene.RenderSceneLayer();
        engine->Gfx_EndScene();
        for (const RecordedDraw& draw : device->draws)
            if (draw.call.handle && draw.call.handle->name.find("wel_arrow.png") != std::string::npos &&
                !draw.vertices.empty())
                return static_cast<int>(draw.vertices[0].col >> 24);
        // Kept apart from 0, which would mean an arrow drawn fully transparent.
        return -1;
    };
    CBaseGui* score = GetGuiManager().FindControl(0, "score");
    ASSERT_NE(score, nullptr);
    auto scoreShows = [&](const std::wstring& number) {
        arrowAlpha();  // the text is set as the panel draws
        // The colon and space before the number stop a longer one from matching by its tail: 1300
        // does not pass for 300.
        return score->GetText().find(L": " + number) != std::wstring::npos;
    };
    EXPECT_EQ(arrowAlpha(), 255) << "the arrows show after the load";
    // After 2.5 seconds half a second is left, and 255 * 0.5 = 127.5 is cut to 127.
    scene.Update(2.5f);
    EXPECT_EQ(arrowAlpha(), 127) << "half a second left";

    Send(1, "ButtonSettings");
    ASSERT_TRUE(GetGuiManager().IsModalDialogOpen());
    // The bonus is set before the state changes, so the count has its goal from the first update.
    // It shows 300, then 600, and on reaching 600 the panel moves on to the end countdown.
    editorHost.bonus = 600;
    scene.Panel().SetState(GameScenePanel::kScoreCount);
    scene.Update(0.01f);
    EXPECT_TRUE(scoreShows(L"300")) << "the score counts on";
    scene.Update(0.05f);
    EXPECT_TRUE(scoreShows(L"600"));
    EXPECT_EQ(scene.Panel().State(), GameScenePanel::kEndCountdown);
    // Two steps enclose the countdown's length: it still runs after 0.3 seconds and is over after
    // 0.6.
    scene.Update(0.3f);
    EXPECT_EQ(scene.Panel().State(), GameScenePanel::kEndCountdown);
    scene.Update(0.3f);
    EXPECT_EQ(scene.Panel().State(), GameScenePanel::kTransition) << "the end countdown ran out: not passed";
    scene.Panel().SetState(GameScenePanel::kIdle);
    // The updates under the dialog add up to 0.01 + 0.05 + 0.3 + 0.3 = 0.66 seconds, more than the
    // half second the arrows had left. Had their time run on, the result would be -1.
    EXPECT_EQ(arrowAlpha(), 127) << "the arrows wait for the dialog";

    auto* settings = dynamic_cast<CXDialog*>(GetGuiManager().GetDialog(0, "setting_dialog"));
    ASSERT_NE(settings, nullptr);
    settings->Close(CXDialog::kDialogClosedWithoutResult);
    ASSERT_FALSE(GetGuiManager().IsModalDialogOpen());
    // With the dialog closed the time runs again: a quarter second is left, and 255 * 0.25 = 63.75
    // is cut to 63. The next quarter uses it up.
    scene.Update(0.25f);
    EXPECT_EQ(arrowAlpha(), 63);
    scene.Update(0.25f);
    EXPECT_EQ(arrowAlpha(), -1) << "their time is up";
    scene.Release();
}

TEST_F(WorldEditorLayoutTest, TheShadeDarkensDuringTheTransitionAndClearsAfter) {
    CBaseGameScene scene;
    ASSERT_TRUE(scene.Create("Data/Scripts/Scenes/BaseGameScene.res"));
    // The shade moves by the engine timer's delta while the layer is drawn, not by Update, so the
    // test sets the delta and never updates the scene.
    engine->Timer_SetDelta(0.1f);
    // Each draw of 0.1 seconds moves the alpha by 50 and keeps it between 0 and 76.8. Rising: 50,
    // then 100 held at 76.8, where it stays. Falling: 76.8 - 50 = 26.8, then -23.2 held at 0.
    const struct {
        int state;
        float alpha;
    } steps[] = {{GameScenePanel::kTransition, 50}, {GameScenePanel::kTransition, 76.8f},
                 {GameScenePanel::kTransition, 76.8f}, {GameScenePanel::kIdle, 26.8f}, {GameScenePanel::kIdle, 0}};
    for (const auto& step : steps) {
        scene.Panel().SetState(step.state);
        scene.RenderSceneLayer();
        EXPECT_NEAR(scene.ShadeAlpha(), step.alpha, 1e-3);
    }
    // The delta belongs to the fixture's engine rather than the scene, so it is set to 0 again by
    // hand.
    engine->Timer_SetDelta(0);
    scene.Release();
}

// The layer has the animation manager draw its queue (the self-updated instances) in every state
// but the transition.
TEST_F(WorldEditorLayoutTest, TheLayerDrawsTheAnimationQueueOutsideTheTransition) {
    // 64 by 16 pixels hold exactly the four 16-pixel frames declared below.
    WritePng("Textures/coin.png", 64, 16);
    Write("anims.res",
          "Texture coin { filename = \"Textures/coin.png\" }\n"
          "Animation spin { texture = coin rect = 0, 0, 16, 16 frames = 4 fps = 10 mode = LOOP }\n");
    // The name is resolved in steps: anims.xml maps "coin" to coin.xml, which names the script
    // anims.res and its animation "spin", which in turn uses the texture.
    Write("coin.xml", "<Animation><Resource path=\"anims.res\"><part><name>spin</name></part></Resource></Animation>");
    Write("anims.xml", "<Animations><Animation><name>coin</name><path>coin.xml</path></Animation></Animations>");
    CAnimationManager& animations = GetAnimationManager();
    ASSERT_TRUE(animations.LoadAnimationList("anims.xml"));
    // The instance is queued before the scene is created, so the test also relies on Create
    // leaving the queue alone. A result of -1 would mean nothing was queued.
    ASSERT_NE(animations.AddSelfUpdated("coin", 40, 30, 0), -1);
    CBaseGameScene scene;
    ASSERT_TRUE(scene.Create("Data/Scripts/Scenes/BaseGameScene.res"));
    auto* device = dynamic_cast<RecordingDevice*>(&engine->GfxRenderer()->Device());
    ASSERT_NE(device, nullptr);
    // Sets the state, draws one frame and adds up the primitive counts of the draws that use the
    // coin's texture, so other things drawn by the layer do not matter.
    auto coinDraws = [&](int state) {
        scene.Panel().SetState(state);
        device->draws.clear();
        EXPECT_TRUE(engine->Gfx_BeginScene());
        scene.RenderSceneLayer();
        engine->Gfx_EndScene();
        int drawn = 0;
        for (const RecordedDraw& draw : device->draws)
            if (draw.call.handle && draw.call.handle->name.find("coin.png") != std::string::npos) drawn += draw.call.count;
        return drawn;
    };
    EXPECT_EQ(coinDraws(GameScenePanel::kIdle), 1);
    EXPECT_EQ(coinDraws(GameScenePanel::kTransition), 0);
    // Drawing again after the transition shows that the transition only skips the queue and does
    // not empty it.
    EXPECT_EQ(coinDraws(GameScenePanel::kScoreCount), 1);
    scene.Release();
    // The animation manager is global and outlives the scene, so the coin is unloaded here.
    animations.UnloadAll();
}

}  // namespace
