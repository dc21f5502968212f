// What the main menu's player-dialog tests share: the dialog fixture with player data in a folder
// of the test, the game's publisher names and "Player" as the default name, the menu's layout in
// layer 1, and the profiles folder read back byte for byte.
#pragma once
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "core/EventManager.h"
#include "data/GameParamsGlobal.h"
#include "engine/files/SafeFile.h"
#include "gui/XDialog.h"
#include "player/ProfileManager.h"
#include "tests/dialogs/DialogsFixture.h"
#include "tests/support/ScratchPlayerData.h"

struct PlayerDialogsFixture : DialogsFixture {
    void SetUp() override {
        DialogsFixture::SetUp();
        home = root / "home";
        playerData.Enter(home);
        GameParams().default_player_name = "Player";
    }
    void TearDown() override {
        ResetFileOperations();
        playerData.Leave();
        DialogsFixture::TearDown();
    }
    // The menu's layer (1) with these controls.
    void LoadMenu(const std::string& ctrls) {
        WriteLayout("menu.xml", ctrls);
        ASSERT_TRUE(Load(1, "menu.xml"));
    }
    template <class T = CXDialog>
    T* Menu(const char* dialogName) {
        return dynamic_cast<T*>(Top(1, dialogName));
    }
    // The profiles folder (the parent of every profile's folder).
    std::filesystem::path Profiles() {
        return std::filesystem::path(GetProfileManager().GetProfileFolder(std::wstring(L"x"))).parent_path().parent_path();
    }
    // Every folder and file below the player data, with the files' bytes; the empty staging
    // folder of moves and deletes ("Removing", emptied at every start) left out.
    std::map<std::string, std::string> Snapshot() {
        std::map<std::string, std::string> seen;
        if (!std::filesystem::exists(home)) return seen;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(home)) {
            if (entry.path().filename() == "Removing" && std::filesystem::is_empty(entry.path())) continue;
            std::string bytes = "<folder>";
            if (entry.is_regular_file()) {
                std::ifstream in(entry.path(), std::ios::binary);
                std::ostringstream all;
                all << in.rdbuf();
                bytes = all.str();
            }
            seen[std::filesystem::relative(entry.path(), home).string()] = bytes;
        }
        return seen;
    }

    std::filesystem::path home;
    ScratchPlayerData playerData;
};

// A dialog of the menu's layout, hidden until shown, with its children in their own layout.
inline std::string PlayerDialogCtrl(const std::string& name, const std::string& cls, const std::string& kids = "") {
    return "<ctrl><class_name>" + cls + "</class_name><type>Dialog</type><name>" + name +
           "</name><visible>0</visible><enable>0</enable>" + (kids.empty() ? "" : "<ext_path>" + kids + "</ext_path>") +
           "</ctrl>";
}
inline std::string PlayerButtonCtrl(const std::string& name) {
    return "<ctrl><class_name>CButton</class_name><name>" + name + "</name><size x=\"40\" y=\"20\"/></ctrl>";
}
