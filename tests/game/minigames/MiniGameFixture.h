// A mini-game over the registry of the run with fake surroundings: the pointer and buttons, a
// modal-dialog switch, the progress state the flow reports, the additional game, a profile whose
// saved location has a state for the current sub-location, a recording sound service, game events
// 17 and 18 recorded, and the mini window's interface (skip and hint buttons, the toolbar's list).
#pragma once
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/CoreLog.h"
#include "data/GameParamsGlobal.h"
#include "data/LocationRecords.h"
#include "flow/FlowGlobals.h"
#include "flow/HintButton.h"
#include "game/GameWorldQueries.h"
#include "game/RegistryWorldQueries.h"
#include "gui/BaseGui.h"
#include "gui/GuiManager.h"
#include "gui/GuiMessages.h"
#include "gui/ListBox.h"
#include "player/ProfileManager.h"
#include "tests/game/BaseGameFixture.h"
#include "tests/support/FakeLocationHost.h"
#include "tests/support/FakeMedia.h"
#include "tests/support/FakeProfiles.h"
#include "tests/support/FakeWorldObject.h"
#include "tests/support/RecordingEvents.h"
#include "world/WorldObjectRegistry.h"

// The registry's objects with the test's switches around them; the object under a point is the
// last placed visible, hit-testable object whose rectangle holds the point.
struct MiniGameWorld : NeutralWorldQueries {
    MiniGameWorld() { SetGameWorldQueries(this); }
    ~MiniGameWorld() override { SetGameWorldQueries(nullptr); }
    CWorldObject* ObjectAtPoint(float x, float y, CBaseGame* game, int) override {
        if (underPoint) return underPoint;
        std::vector<CWorldObject*> objects = ObjectsOfGame(game);
        for (auto it = objects.rbegin(); it != objects.rend(); ++it)
            if ((*it)->IsVisible() && (*it)->hitTest && (*it)->ContainsPoint(engVector{x, y})) return *it;
        return nullptr;
    }
    bool ModalDialogOpen() override { return modal; }
    bool HasControlCentre() override { return controlCentre; }
    CBaseGame* MainGame() override { return main; }
    CBaseGame* AdditionalGame() override { return additional; }
    int GameState(int) override { return gameState; }

    CWorldObject* underPoint = nullptr;  // when set, the object under every point
    bool modal = false;
    bool controlCentre = true;
    CBaseGame* main = nullptr;
    CBaseGame* additional = nullptr;
    int gameState = 1;
};

// A world object whose sprite swap can be left pending.
struct SwappingObject : FakeWorldObject {
    using FakeWorldObject::FakeWorldObject;
    bool HasPendingSwap() override { return pendingSwap; }
    bool pendingSwap = false;
};

struct MiniGameTest : ::testing::Test {
    static constexpr int kLeft = 1;
    static constexpr int kSubLocation = 0;

    void SetUp() override {
        savedParams = GameParams();
        InitGuiMessageTable();
        ResetFlowGlobals();
        EmptyRegistry();
        m_nCurrentSubLocation = kSubLocation;
        profiles.current = &profile;
        profile.mainRecord.m_mapGames[kSubLocation] = GameStateRecord();
        list.name = "list_game";
        toolbar.name = "toolbar_panel";
        skip.name = "SkipMiniWindowBtn";
        menu.name = "right_menu";
        hint.name = "ButtonHint";
        gui.controls = {{"toolbar_panel", &toolbar}, {"SkipMiniWindowBtn", &skip}, {"right_menu", &menu}};
        g_pRightMenu = &menu;
        GetGuiManager();  // the hint button is kept only while the interface lives
        FindHintButton();
        desc.n = 1;
        desc.game_type = 300;
        SetCoreLogSink([this](const std::string& line) { logLines.push_back(line); });
    }
    void TearDown() override {
        SetCoreLogSink(nullptr);
        games.clear();
        EmptyRegistry();
        g_pRightMenu = nullptr;
        FindHintButton();
        ResetFlowGlobals();
        GameParams() = savedParams;
    }
    void EmptyRegistry() {
        registry.ReleaseAll();
        registry.ReleaseLocationData();
        registry.UpdateObjects(0);
    }

    // A game of the class with the test's description and its own registry entry.
    template <class Game>
    Game& Make() {
        auto made = std::make_unique<Game>();
        Game& game = *made;
        game.SetDescription(&desc);
        EntryOf(game);
        games.push_back(std::move(made));
        return game;
    }
    // The game's registry entry, made anew when the registry dropped it.
    GameEntry* EntryOf(CBaseGame& game) {
        GameEntry* entry = registry.GetGameEntry(&game);
        return entry ? entry : registry.RegisterGame(0, 0, 1024, 768, &game);
    }
    // An object with `states` states at state 0 in the game's entry, with a 10 x 10 hit square.
    FakeWorldObject* Place(CBaseGame& game, const std::string& name, int states = 2, float x = 0, float y = 0) {
        auto* object = new SwappingObject(name, name, &game);
        for (int i = 0; i < states; ++i) object->AddState();
        object->hitX = x;
        object->hitY = y;
        object->hitW = object->hitH = 10;
        EntryOf(game)->objects.push_back(WorldObjectRef(object));
        return object;
    }
    // One frame of the game with the pointer at (x, y) and the left button held or not.
    void Frame(CBaseGame& game, float x = 0, float y = 0, bool held = false, float dt = 0.1f) {
        host.NextFrame();
        host.pointerX = x;
        host.pointerY = y;
        host.Hold(kLeft, held);
        game.Update(dt);
    }
    int SoundsPlayed(const std::string& name) const {
        int count = 0;
        for (const auto& channel : sounds.channels) count += channel->name == name;
        return count;
    }
    GameStateRecord& LocationState() { return profile.mainRecord.m_mapGames[kSubLocation]; }
    // The log lines that contain the text.
    int Logged(const std::string& text) const {
        int count = 0;
        for (const std::string& line : logLines) count += line.find(text) != std::string::npos;
        return count;
    }

    TGameParams savedParams;
    CWorldObjectRegistry& registry = GetWorldObjectRegistry();
    FakeLocationHost host;
    NamedControlsGuiHost gui;
    CBaseGui toolbar, skip, menu, hint;
    CBaseListBox list;
    ControlChildren toolbarChildren{toolbar, {&list}};
    ControlChildren menuChildren{menu, {&hint}};
    MiniGameWorld world;
    FakeProfileQueries profiles;
    FakeSaveLocationOwner profile;
    FakeSoundService sounds;
    RecordingEvents events{{17, 18}};
    TGame desc;
    std::vector<std::unique_ptr<CBaseGame>> games;
    std::vector<std::string> logLines;
};
