// A playable location over the registry of the run, with fake input, interface and profile: the
// test places objects with hit rectangles in the location's registry entry, moves the pointer and
// presses the left button frame by frame.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/GameParamsGlobal.h"
#include "data/LocationRecords.h"
#include "game/FindObject.h"
#include "game/GameWorldQueries.h"
#include "game/RegistryWorldQueries.h"
#include "gui/GuiMessages.h"
#include "gui/ListBox.h"
#include "tests/game/BaseGameFixture.h"
#include "tests/support/FakeLocationHost.h"
#include "tests/support/FakeMedia.h"
#include "tests/support/FakeProfiles.h"
#include "tests/support/FakeWorldObject.h"
#include "tests/support/RecordingEvents.h"
#include "world/WorldObjectRegistry.h"

// Registry answers, with the point lookup over the hit rectangles of visible objects (the last
// placed on top) and the location as the main game.
struct LocationWorld : NeutralWorldQueries {
    LocationWorld() { SetGameWorldQueries(this); }
    ~LocationWorld() override { SetGameWorldQueries(nullptr); }
    CWorldObject* ObjectAtPoint(float x, float y, CBaseGame* game, int) override {
        std::vector<CWorldObject*> objects = ObjectsOfGame(game);
        for (auto it = objects.rbegin(); it != objects.rend(); ++it)
            if ((*it)->IsVisible() && (*it)->ContainsPoint(engVector{x, y})) return *it;
        return nullptr;
    }
    // The description table keeps the descriptions of found objects too.
    const THidingObjectDesc* DescriptionByType(const std::string& type) override {
        for (CWorldObject* object : AllObjects())
            if (object->GetDescription() && object->GetDescription()->type == type) known[type] = object->GetDescription();
        auto found = known.find(type);
        return found == known.end() ? nullptr : found->second;
    }
    std::map<std::string, const THidingObjectDesc*> known;
    CBaseGame* MainGame() override { return main; }
    CBaseGame* main = nullptr;
};

struct FindObjectTest : ::testing::Test {
    static constexpr int kLeft = 1;

    void SetUp() override {
        savedParams = GameParams();
        GameParams().random_list = false;
        GameParams().vertical_toolbar = false;
        GameParams().remove_findobject_list = true;
        InitGuiMessageTable();
        EmptyRegistry();
        list.name = "list_game";
        toolbar.name = "toolbar_panel";
        gui.controls["toolbar_panel"] = &toolbar;
        profiles.current = &profile;
        desc.n = 0;
        desc.game_type = 0;
        game = std::make_unique<CFindObject>();
        game->SetDescription(&desc);
        world.main = game.get();
        entry = registry.RegisterGame(0, 0, 1024, 768, game.get());
    }
    void TearDown() override {
        game.reset();
        EmptyRegistry();
        GameParams() = savedParams;
    }
    void EmptyRegistry() {
        registry.ReleaseAll();
        registry.ReleaseLocationData();
        registry.UpdateObjects(0);
    }
    // An object of that type with a 10 x 10 hit square at (x, y), in the location's entry.
    FakeWorldObject* Place(const std::string& type, float x, float y) {
        auto* object = new FakeWorldObject(type, type, game.get());
        object->AddState();
        object->desc.name_desc = type + "_desc";
        object->hitX = x;
        object->hitY = y;
        object->hitW = object->hitH = 10;
        entry->objects.push_back(WorldObjectRef(object));
        return object;
    }
    // Gives a state its mode word; the runtime keeps the action type, as an initialised object does.
    static void SetMode(FakeWorldObject* object, size_t state, const std::string& mode) {
        while (object->desc.states.size() <= state) object->AddState();
        object->desc.states[state].mode = mode;
        object->GetDescRuntime()->states[state].actionType = CWorldObject::GetActionTypeIndex(mode);
    }
    // One frame with the pointer at (x, y) and the left button held or not.
    void Frame(float x, float y, bool held, float dt = 0.1f) {
        host.NextFrame();
        host.pointerX = x;
        host.pointerY = y;
        host.Hold(kLeft, held);
        game->Update(dt);
    }
    // A press and a release over the point.
    void Click(float x, float y, float dt = 0.1f) {
        Frame(x, y, true, dt);
        Frame(x, y, false, dt);
    }
    bool InEntry(CWorldObject* object) { return entry->objects.contains(object); }

    TGameParams savedParams;
    CWorldObjectRegistry& registry = GetWorldObjectRegistry();
    FakeLocationHost host;
    NamedControlsGuiHost gui;
    CBaseGui toolbar;
    CBaseListBox list;
    ControlChildren toolbarChildren{toolbar, {&list}};
    LocationWorld world;
    FakeProfileQueries profiles;
    FakeSaveLocationOwner profile;
    TGame desc;
    std::unique_ptr<CFindObject> game;
    GameEntry* entry = nullptr;
};
