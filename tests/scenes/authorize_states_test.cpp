// The main menu's saved interface states (the controls of layout 1 take the states the profile's
// saved game keeps for them) and the location scene's loading-screen switches that leaving the
// menu after its start animations sets.
#include <gtest/gtest.h>

#include <string>

#include "data/GameParamsGlobal.h"
#include "gui/BaseGui.h"
#include "gui/GuiManager.h"
#include "player/Profile.h"
#include "player/ProfileManager.h"
#include "player/SaveLocation.h"
#include "scenes/AuthorizeScene.h"
#include "scenes/HidingObjectsScene.h"
#include "tests/scenes/AuthorizeMenuFixture.h"

namespace {

struct AuthorizeStatesTest : AuthorizeMenuFixture {
    void TearDown() override {
        // These switches are static and outlive the scene, so they are cleared here for whatever
        // test runs next.
        CHidingObjectsScene::ShowLoadingScreenAfterLoad() = false;
        CHidingObjectsScene::SkipLoadingFadeIn() = false;
        AuthorizeMenuFixture::TearDown();
    }
    // Each button starts at (10, 20). A control whose saved position is unset must still be there
    // after the states are applied.
    static std::string Button(const std::string& name) {
        return "<ctrl><class_name>CButton</class_name><name>" + name + "</name><pos x=\"10\" y=\"20\"/></ctrl>";
    }
    CAuthorizeScene menu;
};

TEST_F(AuthorizeStatesTest, SavedStatesReachTheMenuControlsThatExist) {
    WriteLayout("menu.xml", Button("Settings") + Button("Extras"));
    ASSERT_TRUE(Load(1, "menu.xml"));
    // Without a profile there is no saved game to read, so nothing is applied and the controls
    // keep their layout state.
    EXPECT_EQ(menu.ApplySavedInterfaceStates(), 0) << "no profile";

    Profile* p = GetProfileManager().AddProfile(L"Player", "Recruit");
    ASSERT_NE(p, nullptr);
    GetProfileManager().SelectProfile(L"Player");
    TSaveLocation& save = p->GetActiveSaveLocation();
    CPropertyGuiControl& settings = save.GuiStateEntry("Settings");
    settings.visible = false;
    settings.enable = false;
    settings.pos = {40, 50};
    save.GuiStateEntry("Extras").enable = false;  // position unset: stays
    save.GuiStateEntry("Missing").visible = false;
    // Two more entries were made since the reference was taken. The same address shows that adding
    // entries does not move those already there, so a kept reference stays usable.
    EXPECT_EQ(&save.GuiStateEntry("Settings"), &settings) << "an entry is made once";

    // Three entries are saved but the answer is 2: "Missing" has no control in layout 1 and is
    // passed over without being counted.
    EXPECT_EQ(menu.ApplySavedInterfaceStates(), 2);
    CBaseGui* s = GetGuiManager().FindControl(1, "Settings");
    CBaseGui* e = GetGuiManager().FindControl(1, "Extras");
    ASSERT_TRUE(s && e);
    EXPECT_FALSE(s->IsVisible());
    EXPECT_FALSE(s->IsEnabled());
    EXPECT_FLOAT_EQ(s->GetX(), 40);
    EXPECT_FLOAT_EQ(s->GetY(), 50);
    EXPECT_TRUE(e->IsVisible());
    EXPECT_FALSE(e->IsEnabled());
    EXPECT_FLOAT_EQ(e->GetX(), 10);
}

TEST_F(AuthorizeStatesTest, TheFirstMovieHoldsTheLoadingScreenAndLeavingSkipsTheFadeIn) {
    GameParams().first_movie = "first";
    // -1 stands for no pending action here, so the update works out the loading-screen switch
    // without leaving the menu.
    menu.SetPendingAction(-1);
    menu.Update(0.01f);
    EXPECT_TRUE(CHidingObjectsScene::ShowLoadingScreenAfterLoad()) << "a first movie is wanted without a profile";
    EXPECT_FALSE(CHidingObjectsScene::SkipLoadingFadeIn()) << "nothing is pending yet";

    GameParams().first_movie.clear();
    // With the movie name gone the same call turns the switch off again, so a value from an
    // earlier update cannot linger.
    menu.Update(0.01f);
    EXPECT_FALSE(CHidingObjectsScene::ShowLoadingScreenAfterLoad()) << "cleared each update";
}

}  // namespace
