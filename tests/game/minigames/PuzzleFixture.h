// A first-family game in the mini-game fixture: a behaviour file written into a scratch game folder,
// a game class that records the family's calls in order, and an object kind whose copies the
// spawn entries make.
#pragma once
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/minigames/PuzzleBase.h"
#include "tests/game/minigames/MiniGameFixture.h"
#include "world/ObjectLoading.h"

// Records the family's operations; its state text, when set, is what it saves.
struct ScriptedPuzzle : PuzzleBase {
    std::optional<std::string> SaveState() override { return stateText; }
    bool LoadState(const std::string& text) override {
        calls.push_back("LoadState:" + text);
        return true;
    }
    bool RestoreState(const std::string& text) override {
        calls.push_back("RestoreState:" + text);
        return true;
    }
    void UpdateGame(float) override {
        calls.push_back("UpdateGame");
        if (onUpdateGame) onUpdateGame();
    }
    void OnSkip() override { calls.push_back("OnSkip"); }
    void InitGame() override { calls.push_back("InitGame"); }
    bool UpdateAfterBehavior() override { return updateAfterBehavior; }
    void Update(float dt) override {
        ++updates;
        PuzzleBase::Update(dt);
    }
    void InitGameAgain() override {
        calls.push_back("InitGameAgain");
        if (againInitialises) InitGame();
    }
    void OnReset() override {
        calls.push_back("OnReset");
        if (onReset) onReset();
    }
    void OnBeforeReset() override { calls.push_back("OnBeforeReset"); }
    void OnStartSnapshot() override { calls.push_back("OnStartSnapshot"); }
    // The scene file: the test's layout of objects.
    bool LoadSceneFile(TGame*) override {
        calls.push_back("LoadSceneFile");
        return sceneFile && sceneFile();
    }
    // The calls of a kind so far.
    int Count(const std::string& call) const {
        int n = 0;
        for (const std::string& c : calls) n += c == call;
        return n;
    }

    std::vector<std::string> calls;
    std::optional<std::string> stateText;
    bool updateAfterBehavior = false;
    bool againInitialises = false;
    int updates = 0;
    std::function<void()> onUpdateGame, onReset;
    std::function<bool()> sceneFile;
};

// An object the spawn entries make from a description of the registry's table.
struct SpawnedObject : FakeWorldObject {
    explicit SpawnedObject(CBaseGame* owner) : FakeWorldObject("", "", owner) {}
    bool InitFromDescription(THidingObjectDesc* d) override {
        if (!d) return false;
        SetDescription(d);
        return true;
    }
};

struct PuzzleTest : MiniGameTest {
    void SetUp() override {
        MiniGameTest::SetUp();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder = std::filesystem::path(::testing::TempDir()) / ("puzzle_" + std::string(info->name()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        oldFolder = std::filesystem::current_path();
        std::filesystem::current_path(folder);
        RegisterWorldObjectKind(0, [](CBaseGame* owner) -> CWorldObject* { return new SpawnedObject(owner); });
        desc.path_behavior = "behavior.xml";
    }
    void TearDown() override {
        MiniGameTest::TearDown();
        ClearWorldObjectKinds();
        std::filesystem::current_path(oldFolder);
    }
    void Write(const std::string& path, const std::string& text) {
        std::filesystem::create_directories((folder / path).parent_path());
        std::ofstream(folder / path) << text;
    }
    // A behaviour file of the given inner elements.
    void WriteBehavior(const std::string& inner, const std::string& path = "behavior.xml") {
        Write(path, "<Behavior>" + inner + "</Behavior>");
    }
    static std::string ConditionXml(const std::string& object, int min, int max) {
        return "<condition><object>" + object + "</object><min_state>" + std::to_string(min) +
               "</min_state><max_state>" + std::to_string(max) + "</max_state></condition>";
    }
    // A description in the registry's table, so that copies of it can be made.
    THidingObjectDesc& Declare(const std::string& name, int states = 2) {
        auto entry = std::make_shared<WorldObjectDescEntry>();
        entry->description = std::make_unique<THidingObjectDesc>();
        entry->description->name = entry->description->type = name;
        entry->description->states.resize(static_cast<size_t>(states));
        registry.descriptionsByName.emplace(name, entry);
        return *entry->description;
    }
    // The objects of the game named so.
    int CountNamed(CBaseGame& game, const std::string& name) {
        int n = 0;
        for (CWorldObject* object : world.ObjectsOfGame(&game)) n += object->GetName() == name;
        return n;
    }

    std::filesystem::path folder, oldFolder;
};
