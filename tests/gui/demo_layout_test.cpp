// The demo's interface data reads as the program reads it at start, without a log line.
#include <cstdlib>
#include <filesystem>

#include "engine/gfx/Sprite.h"
#include "gui/BackGround.h"
#include "gui/GuiFactory.h"
#include "tests/gui/GuiTestSupport.h"

namespace {

using DemoLayout = GuiFixture;

TEST_F(DemoLayout, TweensAndTheMainMenuLayerReadCleanly) {
    const char* demo = std::getenv("CORVANE_DEMO_DIR");
    // An unset variable and a folder without this layout file both skip the test, so it can run on
    // machines that do not have the demo data.
    if (!demo || !std::filesystem::exists(std::filesystem::path(demo) / "Data/Gui/Authorize/AuthorizeInterface.xml"))
        GTEST_SKIP() << "no demo game";
    // The data files are opened by relative paths, so the demo folder has to be the current one
    // before anything is loaded.
    std::filesystem::current_path(demo);
    // Taking the logs empties them; what is found at the end then comes from the loading and the
    // update below.
    TakeLog();
    TakeGameLog();
    CGuiManager& m = GetGuiManager();
    // The casts further down expect CXDialog and CBackGround, so the layer has to be built from
    // the real classes.
    m.ResetControlMaker();
    StandInForMenuDialogClasses();
    // The tween pools are read before the layer whose controls use them.
    ASSERT_TRUE(m.LoadTweens(kGuiTweensFile));
    m.LoadInterface(1);
    ASSERT_NE(m.FindTweensPool("menu_bob"), nullptr);
    EXPECT_EQ(m.FindTweensPool("menu_bob")->queue_array.at(0).size(), 2u);
    EXPECT_EQ(m.currentLayer, 1);
    CBaseGui* settings = m.GetDialog(1, "setting_dialog");
    ASSERT_NE(settings, nullptr);
    EXPECT_NE(dynamic_cast<CXDialog*>(settings), nullptr);
    EXPECT_EQ(settings->GetRenderPriority(), 4);
    EXPECT_FALSE(settings->IsVisible());
    EXPECT_NE(settings->GetCurrentFrameSprite(), nullptr) << "the frame sprite of the layout's resources";
    ASSERT_NE(settings->GetChildInterface(), nullptr);
    EXPECT_NE(settings->FindChild("music_status_check", true), nullptr);
    for (const char* dialog : {"profile_dialog", "new_profile_dialog", "edit_profile_dialog", "delete_profile_confirm_dialog",
                               "profile_already_exist_dialog", "max_profile_dialog"})
        EXPECT_NE(m.GetDialog(1, dialog), nullptr) << dialog;
    EXPECT_EQ(Layer(1)->parallaxLimit.x, 6.0f);
    for (const char* panel : {"menu_frame", "title_plate", "ornament"}) {
        CBaseGui* c = m.GetDialog(1, panel);
        ASSERT_NE(c, nullptr) << panel;
        EXPECT_NE(dynamic_cast<CBackGround*>(c), nullptr) << panel;
        ASSERT_NE(c->GetCurrentFrameSprite(), nullptr) << panel;
        EXPECT_NE(c->GetCurrentFrameSprite()->GetTexture(), nullptr) << panel;
    }
    CBaseGui* ornament = m.GetDialog(1, "ornament");
    // The looping tween is looked for after one update, when the ornament has had the chance to
    // start it.
    m.Update(0.1f);
    EXPECT_NE(ornament->FindTween("loop_tweens"), nullptr) << "the ornament loops its tween queue";
    // Both logs are checked last, so a complaint from any step above fails the test.
    EXPECT_EQ(TakeLog(), std::vector<std::string>{});
    EXPECT_EQ(TakeGameLog(), std::vector<std::string>{});
}

}  // namespace
