// The program's extras seams: the profile hooks fill a new profile with the data's groups and
// rebuild them when a profile is selected; an entry of a world object's "extra_content_open", the
// location logic's unlock and counts reach the manager; the developer's U opens every chapter
// item and then makes the chapter's twin.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/GameServices.h"
#include "app/ShellPlayHost.h"
#include "engine/system/Engine_Impl.h"
#include "engine/system/InputEvent.h"
#include "flow/PlayHost.h"
#include "flow/SceneManager.h"
#include "gui/GuiManager.h"
#include "tests/meta/ExtrasFixture.h"
#include "tests/support/EngineFocus.h"
#include "tests/support/FakeGuiHost.h"

namespace {

struct ExtrasHostsTest : ExtrasFixture {
    void SetUp() override {
        ExtrasFixture::SetUp();
        ResetPlayerHost();
        services.InstallExtras();
        WriteGroups({"<Group type=\"ET_WALLPAPERS\" enabled=\"1\"><element id=\"1\" enabled=\"1\"/><element id=\"2\"/></Group>",
                     "<Group type=\"ET_OBJECTS\" enabled=\"1\"><element id=\"3\" name=\"Silver Key\"/><element id=\"4\"/></Group>",
                     "<Group type=\"ET_EXTRA_GAMEPLAY\" enabled=\"1\"><element id=\"1\" location=\"chapter2\"/>"
                     "<element id=\"2\"/></Group>"});
        services.LoadExtras();
        StartExtras();
    }
    GameServices services;
    ShellPlayHost host;
};

TEST_F(ExtrasHostsTest, ProfilesWorldObjectsAndTheDeveloperKeyReachTheManager) {
    EXPECT_TRUE(GetExtrasManager().IsLoaded());
    Profile* anna = Player(L"Anna");
    ASSERT_NE(anna, nullptr);
    EXPECT_EQ(anna->m_SaveLocation.m_vecExtras.size(), 3u) << "a new profile stores the data's groups";
    EXPECT_EQ(host.ExtraCount(ET_WALLPAPERS), 2);
    EXPECT_EQ(host.UnlockedExtraCount(ET_WALLPAPERS), 1);
    EXPECT_EQ(host.ExtraCount(ET_OBJECTS), 2);
    EXPECT_EQ(host.ExtraElementParam(ET_OBJECTS, 3, "name"), std::optional<std::string>("Silver Key"));
    EXPECT_EQ(host.ExtraElementParam(ET_OBJECTS, 4, "name"), std::nullopt) << "an element without a name";
    EXPECT_EQ(host.ExtraElementParam(ET_OBJECTS, 9, "name"), std::nullopt) << "no such element";

    host.OpenExtraContent("ET_WALLPAPERS", 2);
    EXPECT_EQ(host.UnlockedExtraCount(ET_WALLPAPERS), 2);
    host.UnlockExtra(ET_EXTRA_GAMEPLAY, 2);
    EXPECT_EQ(host.UnlockedExtraCount(ET_EXTRA_GAMEPLAY), 1);

    // Another profile selected: its own groups; back to Anna: hers, as stored.
    Player(L"Bea");
    EXPECT_EQ(host.UnlockedExtraCount(ET_WALLPAPERS), 1);
    GetProfileManager().SelectProfile(L"Anna");
    EXPECT_EQ(host.UnlockedExtraCount(ET_WALLPAPERS), 2);

    host.DeveloperOpenExtras();
    EXPECT_EQ(host.UnlockedExtraCount(ET_EXTRA_GAMEPLAY), 2);
    Profile* twin = GetProfileManager().FindProfile(L"Anna.extra");
    ASSERT_NE(twin, nullptr) << "then the chapter's twin is made";
    EXPECT_EQ(twin->m_SaveLocation.m_srLevel, "chapter2");
}

// The developer's U in the scene manager's frame: while the main menu's new-profile or
// edit-profile dialog is shown, the letter is the player's and opens nothing.
TEST_F(ExtrasHostsTest, TheDeveloperUOpensNothingWhileAProfileDialogIsShown) {
    ASSERT_NE(Player(L"Anna"), nullptr);
    FakeGuiHost gui;
    gui.cheat = true;
    SetPlayHost(&host);
    WriteLayout("menu.xml", Ctrl("new_profile_dialog", "<type>Dialog</type><visible>0</visible>", "TestDialog") +
                                Ctrl("edit_profile_dialog", "<type>Dialog</type><visible>0</visible>", "TestDialog"));
    ASSERT_TRUE(Load(1, "menu.xml"));
    // The window has the focus, so the engine takes key events.
    ASSERT_NO_FATAL_FAILURE(FocusEngineWindow(engine));
    auto* impl = static_cast<Engine_Impl*>(engine);
    // A switcher of its own: no scene switch that another test asked for is pending in it.
    CSceneManager scenes;
    const auto pressU = [&] {
        engine->Input_ClearKeys();
        impl->BuildInputEvent(INPUT_KEYDOWN, 'U', 0, 0, 0);
        scenes.Update(0.016f);
    };
    for (const char* name : {"new_profile_dialog", "edit_profile_dialog"}) {
        CBaseGui* dialog = GetGuiManager().GetDialog(1, name);
        ASSERT_NE(dialog, nullptr);
        dialog->SetVisible(true);
        pressU();
        EXPECT_EQ(host.UnlockedExtraCount(ET_EXTRA_GAMEPLAY), 0) << name;
        dialog->SetVisible(false);
    }
    pressU();
    EXPECT_EQ(host.UnlockedExtraCount(ET_EXTRA_GAMEPLAY), 2) << "no profile dialog shown";
    engine->Input_ClearKeys();
    SetPlayHost(nullptr);
}

}  // namespace
