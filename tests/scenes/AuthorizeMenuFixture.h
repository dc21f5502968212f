// The shared set-up of the main-menu scene tests over a real layout: player data in a folder of
// the test, the game's publisher names, no profiles, no listeners and a fresh run of the menu.
#pragma once
#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/EventManager.h"
#include "data/GameParamsGlobal.h"
#include "player/ProfileManager.h"
#include "scenes/AuthorizeScene.h"
#include "tests/gui/GuiTestSupport.h"

struct AuthorizeMenuFixture : GuiFixture {
    void SetUp() override {
        GuiFixture::SetUp();
        home = root / "home";
        const char* old = std::getenv("XDG_DATA_HOME");
        oldXdg = old ? old : "";
        setenv("XDG_DATA_HOME", home.c_str(), 1);
        GameParams().publisher = "Pub";
        GameParams().company = "Co";
        GameParams().game_tech_name = "Game";
        GetProfileManager().Reset();
        GetEventManager().Clear();
        CAuthorizeScene::ResetRun();
    }
    void TearDown() override {
        GetEventManager().Clear();
        GetProfileManager().Reset();
        GameParams() = TGameParams{};
        setenv("XDG_DATA_HOME", oldXdg.c_str(), 1);
        GuiFixture::TearDown();
    }

    std::filesystem::path home;
    std::string oldXdg;
};
