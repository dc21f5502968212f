// The demo menu's buttons as the program reads them: four buttons with five looks and a label each,
// the hover look drawn once the mouse rests on one, the panel that "About" shows and the settings
// dialog that "Options" opens and its "Cancel" button closes.
#include <cstdlib>
#include <filesystem>

#include "engine/gfx/RecordingDevice.h"
#include "engine/gfx/Sprite.h"
#include "gui/Button.h"
#include "gui/ButtonFrameFlags.h"
#include "tests/gui/GuiTestSupport.h"

namespace {

// Loads interface 1 from the demo game's own files and keeps pointers to four menu buttons, the
// panel and the dialog for the tests. A run without that game counts as skipped, not failed: a
// skip or a fatal assertion in SetUp keeps the test body from running, so the bodies use these
// pointers without checking them again.
struct ButtonDemo : GuiFixture {
    void SetUp() override {
        GuiFixture::SetUp();
        const char* demo = std::getenv("CORVANE_DEMO_DIR");
        if (!demo || !std::filesystem::exists(std::filesystem::path(demo) / "Data/Gui/Authorize/MenuButtons.xml"))
            GTEST_SKIP() << "no demo game";
        // The working directory belongs to the whole process. It is changed before the tweens and
        // the interface are loaded, so relative file names resolve inside the demo game.
        std::filesystem::current_path(demo);
        CGuiManager& m = GetGuiManager();
        m.ResetControlMaker();
        StandInForMenuDialogClasses();
        ASSERT_TRUE(m.LoadTweens(kGuiTweensFile));
        m.LoadInterface(1);
        CBaseGui* holder = m.GetDialog(1, "menu_buttons");
        ASSERT_NE(holder, nullptr);
        // The order here fixes the indexes used by the tests: 0 is "Play", 1 "btn_about", 2
        // "Settings" and 3 "ch_profile".
        for (const char* name : {"Play", "btn_about", "Settings", "ch_profile"}) {
            buttons.push_back(dynamic_cast<CButton*>(holder->GetControl(name)));
            ASSERT_NE(buttons.back(), nullptr) << name;
        }
        panel = holder->GetControl("about_panel");
        options = dynamic_cast<CXDialog*>(m.GetDialog(1, "setting_dialog"));
        ASSERT_TRUE(panel && options);
    }
    // One frame of the interface with the mouse at the centre of a button (or far off).
    void Frame(CButton* over, bool down, bool up) {
        // These are shared by all buttons and outlive a frame, so they are cleared by hand before
        // each update; a press or hover left from the previous call would otherwise count in this
        // one.
        ButtonPressTaken() = false;
        ButtonHovered() = false;
        ClickedButtonNames().clear();
        host.mouseX = over ? over->position.x + over->layoutBounds.right / 2.0f : 5;
        host.mouseY = over ? over->position.y + over->layoutBounds.bottom / 2.0f : 5;
        host.pressed = down;
        host.held = down;
        host.released = up;
        GetGuiManager().Update(1 / 60.0f);
    }
    // A click takes three updates with the mouse staying on the button: rest, press, release. The
    // first gives the button a frame of hovering before the press arrives.
    void Click(CButton* b) {
        Frame(b, false, false);
        Frame(b, true, false);
        Frame(b, false, true);
    }

    std::vector<CButton*> buttons;
    CBaseGui* panel = nullptr;
    CXDialog* options = nullptr;
};

TEST_F(ButtonDemo, FourButtonsWithFiveLooksLabelsSoundsAndTweens) {
    for (CButton* b : buttons) {
        EXPECT_EQ(b->states.size(), 5u) << b->name;
        // The emptiness check must come first, since it guards the access to frame 0.
        for (const AnimState& s : b->states) EXPECT_FALSE(s.frames.empty() || !s.frames[0]) << b->name;
        EXPECT_EQ(b->m_srOverSnd, "btn_over");
        EXPECT_NE(b->tweenTemplate, nullptr);
        EXPECT_NE(b->tweenOverTemplate, nullptr);
        ASSERT_NE(b->label.Label(), nullptr) << b->name;
        EXPECT_EQ(b->label.GetLookFont(CButton::Hover), "system");
        EXPECT_NE(b->label.looks[CButton::Normal].colour, b->label.looks[CButton::Hover].colour);
        EXPECT_EQ(b->cursor, "spt_cursor_hand-finger");
    }
    for (CButton* b : buttons) EXPECT_EQ(b->GetButtonState(), CButton::Normal) << b->name << " is enabled";
    EXPECT_EQ(TakeLog(), std::vector<std::string>{});
}

TEST_F(ButtonDemo, TheMouseOverAButtonDrawsItsHoverLook) {
    auto* device = dynamic_cast<RecordingDevice*>(&engine->GfxRenderer()->Device());
    ASSERT_NE(device, nullptr);
    CButton* start = buttons[0];
    Sprite* normal = start->states[CButton::Normal].frames[0];
    Sprite* hover = start->states[CButton::Hover].frames[0];
    // The lambda below recognises a look only by its texture. With one texture for both looks, a
    // single draw would be reported as both.
    ASSERT_NE(normal->GetTexture(), hover->GetTexture()) << "a picture per look";
    // The looks of a button drawn in one frame: 0 normal, 1 hover, 2 pressed, 4 disabled.
    auto looksDrawn = [&](CButton* b = nullptr) {
        // No argument means the first button, the one most checks are about.
        b = b ? b : start;
        std::vector<int> looks;
        EXPECT_TRUE(engine->Gfx_BeginScene());
        device->draws.clear();
        GetGuiManager().Render();
        engine->Gfx_EndScene();
        // The result follows the drawing order. Draws with other textures, such as labels or
        // backgrounds, add nothing, and look 3 is not compared at all.
        for (const RecordedDraw& d : device->draws)
            for (int look : {0, 1, 2, 4})
                if (d.call.handle == b->states[look].frames[0]->GetTexture()) looks.push_back(look);
        return looks;
    };
    Frame(nullptr, false, false);
    EXPECT_EQ(looksDrawn(), std::vector<int>{0});
    Frame(start, false, false);
    EXPECT_EQ(start->GetButtonState(), CButton::Hover);
    EXPECT_EQ(looksDrawn(), std::vector<int>{1});
    Frame(start, true, false);
    EXPECT_EQ(looksDrawn(), std::vector<int>{2});
    // Moves the mouse away and lets go of the button first, so the press on the first button has
    // no part in the check of the disabled one.
    Frame(nullptr, false, false);
    CButton* later = buttons[3];
    later->SetEnable(false);
    ASSERT_NE(later->states[CButton::Disabled].frames[0]->GetTexture(), later->states[CButton::Normal].frames[0]->GetTexture());
    EXPECT_EQ(looksDrawn(later), std::vector<int>{4});
    Frame(later, false, false);  // no hover look while disabled
    EXPECT_EQ(looksDrawn(later), std::vector<int>{4});
}

TEST_F(ButtonDemo, AboutShowsThePanelAndOptionsOpensAndClosesTheDialog) {
    EXPECT_FALSE(panel->IsVisible());
    Click(buttons[1]);
    EXPECT_TRUE(panel->IsVisible());
    EXPECT_EQ(options->dialogState, CXDialog::Closed);
    Click(buttons[2]);
    // Only "not closed" is asked for, because the dialog may still be on its way to open after the
    // three frames of the click.
    EXPECT_NE(options->dialogState, CXDialog::Closed);
    auto* cancel = dynamic_cast<CButton*>(options->FindChild("button_cancel", true));
    ASSERT_NE(cancel, nullptr);
    // Calls the handler directly, so the check depends neither on the mouse position nor on how
    // far the dialog has opened.
    cancel->OnClick();
    EXPECT_TRUE(options->dialogState == CXDialog::Closing || options->dialogState == CXDialog::Closed);
}

}  // namespace
