// What the tests of the game screen's handlers share: a game screen (interface layout 2) built from
// a few lines of layout, a current profile, recording sound, animation and particle layers, and a
// control centre installed as the program's one instance.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/GameParams.h"
#include "data/GameParamsGlobal.h"
#include "flow/FlowGlobals.h"
#include "flow/GameControlCenter.h"
#include "flow/GameScreenLookups.h"
#include "flow/GuiLookup.h"
#include "flow/PlayHost.h"
#include "flow/ScreenHandlerHooks.h"
#include "gui/Button.h"
#include "gui/CheckBox.h"
#include "gui/XDialog.h"
#include "player/Profile.h"
#include "player/ProfileQueries.h"
#include "tests/gui/GuiTestSupport.h"
#include "tests/support/FakeMedia.h"

// A current profile that is a real Profile (its options are what the difficulty writes).
struct HandlerProfileQueries : ProfileQueries {
    HandlerProfileQueries() { SetProfileQueries(this); }
    ~HandlerProfileQueries() override { SetProfileQueries(nullptr); }
    HandlerProfileQueries(const HandlerProfileQueries&) = delete;
    HandlerProfileQueries& operator=(const HandlerProfileQueries&) = delete;
    SaveLocationOwner* CurrentProfile() override { return current; }
    bool ReplayMode() override { return replay; }
    Profile* current = nullptr;
    bool replay = false;
};

struct ScreenHandlerFixture : GuiFixture {
    void SetUp() override {
        GuiFixture::SetUp();
        ResetFlowGlobals();
        ResetScreenHandlerState();
        ClearGuiObjectCache();
        savedParams = GameParams();
        g_pGameControlCenter = &centre;
        profiles.current = &profile;
    }
    void TearDown() override {
        GameParams() = savedParams;
        SetPlayHost(nullptr);
        ResetScreenHandlerState();
        ClearGuiObjectCache();
        ResetFlowGlobals();
        GuiFixture::TearDown();
    }

    // A dialog (hidden and disabled) with the given children (a layout body of "ctrl" entries).
    static std::string Dialog(const std::string& dialogName, const std::string& children = "") {
        std::string body = "<type>Dialog</type><visible>0</visible>";
        if (!children.empty()) body += "<ext_path>" + dialogName + "_children.xml</ext_path>";
        return Ctrl(dialogName, body, "TestDialog");
    }
    // A real control of a class, with parameters as elements of its entry.
    static std::string Control(const std::string& controlName, const std::string& cls, const std::string& params = "") {
        return Ctrl(controlName, "<id>" + std::to_string(NextId()) + "</id>" + params, cls);
    }
    static int NextId() {
        static int id = 500;
        return id++;
    }
    // Loads layout 2 with the top-level entries; children[i] = {dialog, its children} are written
    // first. Every dialog starts closed, hidden and disabled.
    void LoadScreen(const std::string& top, const std::vector<std::pair<std::string, std::string>>& children = {}) {
        for (const auto& [dialogName, body] : children) WriteLayout(dialogName + "_children.xml", body);
        WriteLayout("screen.xml", top);
        ASSERT_TRUE(Load(2, "screen.xml"));
        for (CBaseGui* control : Layer(2)->controls)
            if (dynamic_cast<CXDialog*>(control)) {
                control->SetEnable(false);
                control->SetVisible(false);
            }
        ClearGuiObjectCache();
    }
    CXDialog* DialogNamed(const char* dialogName) { return dynamic_cast<CXDialog*>(Top(2, dialogName)); }
    // Shown: opening (its effect runs from the next frame on) or fully open.
    bool Shown(const char* dialogName) {
        CXDialog* dialog = DialogNamed(dialogName);
        return dialog && (dialog->dialogState == CXDialog::Opening || dialog->dialogState == CXDialog::Shown);
    }
    void Open(const char* dialogName) {
        DialogNamed(dialogName)->Show();
        ASSERT_TRUE(Shown(dialogName));
    }

    TGameParams savedParams;
    CGameControlCenter centre;
    HandlerProfileQueries profiles;
    Profile profile;
    FakeSoundService sounds;
    FakeAnimations animations;
    FakeParticles particles;
};
