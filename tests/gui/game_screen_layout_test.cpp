// The game-screen controls read from a layout file by the real reader and factory: each is made
// from its class or type name and reads its parameters.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "gui/CaseButton.h"
#include "gui/CinemaButton.h"
#include "gui/ClickerGui.h"
#include "gui/ClipButton.h"
#include "gui/MiniGameDialog.h"
#include "gui/NotepadButton.h"
#include "gui/UsefullCtrl.h"
#include "gui/XPalette.h"
#include "tests/gui/GuiTestSupport.h"

namespace {

// Without the environment variable the root is found from this source's own path: three
// parent_path steps lead from the file to tests/gui, then tests, then the root.
std::filesystem::path GameScreenFixture(const char* name) {
    const char* src = std::getenv("CORVANE_SOURCE_DIR");
    std::filesystem::path root = src ? std::filesystem::path(src)
                                     : std::filesystem::path(__FILE__).parent_path().parent_path().parent_path();
    return root / "tests" / "fixtures" / "gui" / name;
}

// Loads the layout into layer 2 before each test, the same layer that Get searches.
struct GameScreenLayout : GuiFixture {
    void SetUp() override {
        GuiFixture::SetUp();
        // This has to come before Load, because the makers in force during the load are the ones
        // that build the controls.
        GetGuiManager().ResetControlMaker();  // the real factory
        // copy_file throws when the source is missing or the target exists, so a wrong fixture
        // path shows here and not as a failed load.
        for (const char* file : {"game_screen.xml", "palette_desc.xml"})
            std::filesystem::copy_file(GameScreenFixture(file), root / file);
        // A fatal failure in SetUp keeps the test body from running on an empty layer.
        ASSERT_TRUE(Load(2, "game_screen.xml"));
    }
    // Returns null both when the name is not found and when the control has another class, so one
    // null check in the test covers both.
    template <class T>
    T* Get(const char* controlName) {
        return dynamic_cast<T*>(GetGuiManager().FindControl(2, controlName));
    }
};

// Each block asserts its pointer first, since the expectations after it dereference the control.
TEST_F(GameScreenLayout, EveryControlIsMadeAndReadsItsParameters) {
    auto* clicker = Get<CClickerGui>("clicker");
    ASSERT_NE(clicker, nullptr);
    EXPECT_EQ(clicker->idleMovies, (std::vector<std::string>{"idle_a", "idle_b"}));
    EXPECT_EQ(clicker->goMovies, (std::vector<std::string>{"shot_a", "shot_b"}));

    auto* hint = Get<CHintButton>("hint");
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->kind, CClipButton::KindHint);
    EXPECT_TRUE(hint->isReverse);
    EXPECT_EQ(hint->onHintMovie, "hint_movie");
    EXPECT_EQ(hint->hoverSound, "hint_hover");

    auto* skip = Get<CClipButton>("skip");
    ASSERT_NE(skip, nullptr);
    EXPECT_EQ(skip->kind, CClipButton::KindSkip);
    EXPECT_FALSE(skip->isHorizontal);
    EXPECT_EQ(skip->clipWidth, skip->layoutBounds.right);  // three numbers: the own rectangle

    auto* tape = Get<CCinemaButton>("tape1");
    ASSERT_NE(tape, nullptr);
    EXPECT_TRUE(tape->manualRender);
    EXPECT_EQ(tape->vhsMovies.size(), 3u);
    // The tape has three movies but a count of 2, so the count is not simply the length of the
    // list.
    EXPECT_EQ(tape->count, 2);

    auto* palette = Get<CXPalette>("main_palette");
    ASSERT_NE(palette, nullptr);
    // Asserted so that Brushes[0] below is a valid element.
    ASSERT_EQ(palette->desc.Brushes.size(), 1u);
    EXPECT_EQ(palette->desc.Brushes[0].paints.at(0).big_sprite, "brush_red");
    EXPECT_EQ(palette->desc.position_big, (engVector{0, -200}));

    auto* caseButton = Get<CCaseButton>("case");
    ASSERT_NE(caseButton, nullptr);
    // Current() needs neither layer nor name, and after the load it has to give this very button.
    EXPECT_EQ(CCaseButton::Current(), caseButton);
    EXPECT_FLOAT_EQ(caseButton->tagTime, 1.5f);
    EXPECT_EQ(caseButton->moviePosition, (engVector{5, 6}));
    // Starts at a value the layout does not hold, so the 4 must have been written by GameNumber.
    int game = -1;
    EXPECT_TRUE(caseButton->GameNumber(&game));
    EXPECT_EQ(game, 4);

    auto* notepad = Get<CNotepadButton>("notepad");
    ASSERT_NE(notepad, nullptr);
    EXPECT_TRUE(notepad->openLook);
    EXPECT_EQ(notepad->checkName, "journal");

    auto* gems = Get<CUsefullCtrl>("gems");
    ASSERT_NE(gems, nullptr);
    EXPECT_TRUE(gems->checkOnlyOpen);
    // at() throws for a missing key, where operator[] would quietly insert an empty entry.
    EXPECT_EQ(gems->dependents.at("lamp"), "oil");

    EXPECT_NE(Get<CMiniGameDialog>("mini_games"), nullptr);
}

}  // namespace
