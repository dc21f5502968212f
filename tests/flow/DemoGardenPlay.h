// The demo garden loaded in the test's process and played as the control centre plays it: the
// generated demo game's folder, the location with its resources and current sub-location, a
// stand-in main game, a profile whose saved location holds the sub-location's state, and the
// mini-game framework's classes with the sprite objects their scene files place. Tests own one
// beside their control centre and GUI fixture.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "data/LocationRecords.h"
#include "engine/resources/ResourceManager.h"
#include "flow/FlowGlobals.h"
#include "flow/GameControlCenter.h"
#include "flow/GameFactory.h"
#include "flow/GameStateQueries.h"
#include "flow/GuiLookup.h"
#include "flow/LocationLoading.h"
#include "game/minigames/MiniGameFramework.h"
#include "player/SaveRecords.h"
#include "player/SceneObjects.h"
#include "tests/support/FakeGame.h"
#include "tests/support/FakeProfiles.h"
#include "world/ObjectLoading.h"
#include "world/SpriteWorldObject.h"
#include "world/WorldObjectRegistry.h"
#include "world/WorldSceneObjects.h"

struct DemoGardenPlay {
    // In the test's set-up, after the GUI fixture's: the folder, the control centre and the
    // registrations.
    void Begin(CGameControlCenter& centre) {
        const char* binaryDir = std::getenv("CORVANE_BINARY_DIR");
        ASSERT_NE(binaryDir, nullptr);
        std::filesystem::current_path(std::filesystem::path(binaryDir) / "demo/game");
        ResetFlowGlobals();
        g_pGameControlCenter = &centre;
        ClearGuiObjectCache();
        GetWorldObjectRegistry().ReleaseAll();
        RegisterMiniGameFramework();
        RegisterSpriteWorldObjectKind();  // the games' scene files place sprite objects
        SetSceneObjects(&sceneObjects);
    }
    // Loads the garden and plays it with the stand-in main game.
    void Enter() {
        ASSERT_TRUE(LoadLocation(kLocationLoadPlay, "garden", "-1", 0, &garden));
        resources = std::make_unique<ResourceManager>(garden.Resources.c_str());
        g_pLocationResources = resources.get();
        g_pLoadedLocation = &garden;
        g_pCurrentSubLocation = &garden.Location[0];
        m_nCurrentSubLocation = garden.Location[0].n;
        profiles.current = &owner;
        owner.mainRecord.m_mapGames[m_nCurrentSubLocation] = GameStateRecord();
        TGame& mainDesc = *garden.Location[0].FindGame(0);
        mainGame = std::make_unique<FakeGame>(&mainDesc);
        g_pMainGame = mainGame.get();
        g_pMainGameDesc = &mainDesc;
    }
    // In the test's tear-down, before the GUI fixture's: what the test opened is closed first.
    void End(CGameControlCenter& centre) {
        if (g_pMainGameDesc && g_pLoadedLocation) centre.FinishAdditionalGame(nullptr);
        g_pMainGame = nullptr;
        for (const char* name : {"CObjectActionGame", "PuzzleBase", "CCheckYourStep"}) UnregisterGameClass(name);
        ResetGameFamilyTests();
        ClearWorldObjectKinds();
        SetSceneObjects(nullptr);
        GetLocationLoadHooks() = {};
        GetWorldObjectRegistry().ReleaseAll();
        GetWorldObjectRegistry().ReleaseLocationData();
        g_pLoadedLocation = nullptr;
        ResetFlowGlobals();
        ClearGuiObjectCache();
        resources.reset();
    }

    // The location outlives the test body: the tear-down still closes what the body opened in it.
    TLocation garden;
    CWorldSceneObjects sceneObjects;
    FakeProfileQueries profiles;
    FakeSaveLocationOwner owner;
    std::unique_ptr<ResourceManager> resources;
    std::unique_ptr<FakeGame> mainGame;
};
