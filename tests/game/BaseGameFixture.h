// A concrete game over the base mode and the fakes around it: registry and control centre, play
// host, named controls, profiles and media. The game parameters are put back after each test.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/GameParamsGlobal.h"
#include "data/LocationRecords.h"
#include "game/BaseGame.h"
#include "engine/gfx/Sprite.h"
#include "gui/BaseGui.h"
#include "gui/ListBox.h"
#include "gui/GuiMessages.h"
#include "gui/Interface.h"
#include "tests/support/FakeGameWorld.h"
#include "tests/support/FakeMedia.h"
#include "tests/support/FakeProfiles.h"

// The base mode with the answers the abstract slots need; it logs its own deletion.
struct TestGame : CBaseGame {
    explicit TestGame(std::vector<std::string>* log = nullptr, std::string tag = "") : log(log), tag(std::move(tag)) {}
    ~TestGame() override {
        if (log) log->push_back("deleted " + tag);
    }
    bool IsComplete() override { return false; }
    bool IsFinished() override { return false; }
    bool GetBoardFlag() override { return false; }
    bool LoadSceneFile(TGame*) override { return false; }
    bool SetDescriptionFields(GameStateRecord&) override { return true; }
    bool ApplyDescriptionFields(GameStateRecord&, bool) override { return true; }
    bool IsMiniGame() override { return miniGame; }
    std::vector<std::string>* log;
    std::string tag;
    bool miniGame = false;
};

// A control whose visibility changes are logged.
struct LoggedControl : CBaseGui {
    LoggedControl(std::vector<std::string>& log, std::string controlName) : log(log) { name = std::move(controlName); }
    void SetVisible(bool v) override {
        log.push_back(name + (v ? " shown" : " hidden"));
        CBaseGui::SetVisible(v);
    }
    void Render() override { log.push_back(name + " drawn"); }
    std::vector<std::string>& log;
};

// Gives a control children (its child interface holds them).
struct ControlChildren {
    ControlChildren(CBaseGui& parent, std::vector<CBaseGui*> children) {
        iface.layer = 7;
        iface.controls = std::move(children);
        parent.childInterfaceId = 1;
        parent.childInterface = &iface;
    }
    CInterface iface;
};

struct BaseGameTest : ::testing::Test {
    void SetUp() override {
        savedParams = GameParams();
        InitGuiMessageTable();
    }
    void TearDown() override { GameParams() = savedParams; }

    // A world object of this description in the game's registry list.
    CWorldObject* AddObject(CBaseGame* game, THidingObjectDesc& desc, int state = 0) {
        objects.push_back(std::make_unique<CWorldObject>(game));
        CWorldObject* object = objects.back().get();
        object->description = &desc;
        object->stateIndex = state;
        world.objects[game].push_back(object);
        return object;
    }
    // A description of a type with a number of states, known to the registry's table.
    THidingObjectDesc& Describe(const std::string& type, int states = 2) {
        descriptions.push_back(std::make_unique<THidingObjectDesc>());
        THidingObjectDesc& desc = *descriptions.back();
        desc.name = type + "_obj";
        desc.type = type;
        desc.name_desc = type + "_desc";
        desc.states.resize(static_cast<size_t>(states));
        world.descriptions[type] = &desc;
        return desc;
    }

    TGameParams savedParams;
    FakeGameWorld world;
    NamedControlsGuiHost gui;
    FakeBaseGamePlayHost play{world.events};
    FakeProfileQueries profiles;
    FakeSaveLocationOwner profile;
    std::vector<std::unique_ptr<THidingObjectDesc>> descriptions;
    std::vector<std::unique_ptr<CWorldObject>> objects;
};
