// The shared set-up of the main-menu scene tests over a real layout: player data in a folder of
// the test, the game's publisher names, no profiles, no listeners and a fresh run of the menu,
// with none of the location scene's loading-screen switches that leaving the menu sets.
#pragma once
#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/EventManager.h"
#include "data/GameParamsGlobal.h"
#include "player/ProfileManager.h"
#include "scenes/AuthorizeScene.h"
#include "scenes/HidingObjectsScene.h"
#include "tests/gui/GuiTestSupport.h"
#include "tests/support/ScratchPlayerData.h"

struct AuthorizeMenuFixture : GuiFixture {
    void SetUp() override {
        GuiFixture::SetUp();
        home = root / "home";
        playerData.Enter(home);
        CAuthorizeScene::ResetRun();
        ClearLoadingSwitches();
    }
    void TearDown() override {
        ClearLoadingSwitches();
        playerData.Leave();
        GameParams() = TGameParams{};
        GuiFixture::TearDown();
    }

    static void ClearLoadingSwitches() {
        CHidingObjectsScene::ShowLoadingScreenAfterLoad() = false;
        CHidingObjectsScene::SkipLoadingFadeIn() = false;
    }

    std::filesystem::path home;
    ScratchPlayerData playerData;
};
