// A tutorial manager with a fake host, a stand-in splash and hint behaviours written as XML texts.
#pragma once
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/TutorialEvents.h"
#include "data/LocationRecords.h"
#include "engine/resources/ResourceManager.h"
#include "game/TutorialHost.h"
#include "game/TutorialManager.h"
#include "tests/support/FakeTutorialSplash.h"
#include "tests/support/NullTutorialHost.h"
#include "xml/XmlFiles.h"

// Supplies a tutorial manager with a scripted game around it. The fake host answers the manager's
// questions from plain public fields and keeps what it is told in maps, sets and lists, so a test
// steers through the fields and reads results back from them. The fixture registers the hosts,
// clears the shared tutorial events and releases the manager around each test. A test fills in the
// host, passes XML built by Step and Behaviour to Load, and then drives the manager.
class FakeTutorialHost : public NullTutorialHost {
public:
    bool ReplayMode() override { return replay; }
    bool HasProfile() override { return profile; }
    bool TutorialSwitch() override { return tutorialSwitch; }
    bool SpecialOnly() override { return specialOnly; }
    void SetSpecialOnly(bool on) override { specialOnly = on; }
    bool RelaxMode() override { return relax; }
    bool TutorialAnswer() override { return answer; }
    void SetTutorialAnswer(bool on) override { answer = on; }
    // The map's operator[] creates a missing entry, so a counter that was never set reads as 0 and
    // is present in the map afterwards.
    int Counter(const std::string& name) override { return counters[name]; }
    void SaveTutorialPosition(int game, int position) override { positions[game] = position; }
    std::vector<int> FinishedSteps(int game) override { return finished[game]; }
    void AddFinishedStep(int game, int index) override { finished[game].push_back(index); }
    bool HasSavedGameState(int game) override { return savedStates.count(game) != 0; }
    bool CrucibleCreated() override { return crucible; }
    // Presence of the key decides here, not its number: an entry with count 0 is still "in the
    // inventory" while InventoryCount gives 0. Erase the entry to make an item absent.
    bool IsInInventory(const std::string& item) override { return inventory.count(item) != 0; }
    int InventoryCount(const std::string& item) override { return inventory.count(item) ? inventory[item] : 0; }
    // For an item without a place, x and y stay as the caller left them, so only a true result
    // makes them usable.
    bool InventoryItemPosition(const std::string& item, float* x, float* y) override {
        auto found = itemPositions.find(item);
        if (found == itemPositions.end()) return false;
        *x = found->second.first;
        *y = found->second.second;
        return true;
    }
    // Existence and visibility are read from the same set, so a dialog that exists but is hidden
    // cannot be expressed with this host.
    bool DialogExists(const std::string& name) override { return visibleDialogs.count(name) != 0; }
    bool DialogEnabled(const std::string& name) override { return enabledDialogs.count(name) != 0; }
    bool DialogVisible(const std::string& name) override { return visibleDialogs.count(name) != 0; }
    std::string TopmostDialog() override { return topmost; }
    // Derived from the topmost dialog's name, so setting that one field changes both answers
    // together.
    bool ModalDialogOpen() override { return !topmost.empty(); }
    // The -1 for a control without an entry keeps "unknown" apart from a stored 0.
    int ControlUsable(const std::string& name) override { return controlUsable.count(name) ? controlUsable[name] : -1; }
    void EnableControl(const std::string& dialog, const std::string& control) override {
        // Dialog and control are joined into one key, so EnableControl("panel", "ok") is found as
        // "panel/ok".
        enabledControls.insert(dialog + "/" + control);
    }
    // Widens the token character by character without looking anything up, so a test can compare a
    // text with its own token. This suits plain ASCII tokens.
    std::wstring Localize(const std::string& token) override { return std::wstring(token.begin(), token.end()); }
    bool MorphCast(const std::string& item) override { return morphCast == item; }
    bool CrucibleDragging() override { return crucibleDrag; }
    // A mainGame of -1 stands for no main game. The default is 1, so a test has a main game unless
    // it says otherwise.
    bool HasMainGame() override { return mainGame != -1; }
    int MainGameNumber() override { return mainGame; }
    int AdditionalGameNumber() override { return additionalGame; }
    bool AdditionalGameIsHiddenMatch3() override { return match3; }
    int UpperGameNumber() override { return upperGame; }
    int GameState(int game) override { return gameStates.count(game) ? gameStates[game] : -1; }
    bool IsOnFindList(const std::string& name) override { return findList.count(name) != 0; }
    bool IsNameDone(const std::string& name) override { return doneNames.count(name) != 0; }
    bool MoviePlaying(const std::string& name) override { return movies.count(name) != 0; }
    void SendGameEvent(int id) override { events.push_back(id); }
    std::vector<ObjectState> ObjectsByType(const std::string& type) override { return byType[type]; }
    std::vector<ObjectState> ObjectsByName(const std::string& name) override { return byName[name]; }
    int GlobalObjectRequiredCount(const std::string& type) override {
        return required.count(type) ? required[type] : -1;
    }
    // Kind and name become one text to compare: FireTrigger(2, "door") is stored as "2:door", in
    // the order of the calls.
    void FireTrigger(int kind, const std::string& name) override { triggers.push_back(std::to_string(kind) + ":" + name); }
    bool LeftButtonDown() override { return leftDown; }
    bool LeftButtonUp() override { return leftUp; }
    bool LeftButtonHeld() override { return leftHeld; }
    void MousePosition(float* x, float* y) override { *x = mouseX, *y = mouseY; }
    float FrameDelta() override { return delta; }
    // An unknown path gives false before the parser is called, leaving the behaviour untouched. A
    // known path still fails if its text does not load under the root element hint_behavior.
    bool ReadBehaviour(const std::string& path, THintBehavior& behaviour) override {
        auto it = files.find(path);
        return it != files.end() && LoadObjectFromXmlString(behaviour, it->second, "hint_behavior");
    }
    std::unique_ptr<ResourceManager> MakeResources(const std::string&) override { return nullptr; }
    Sprite* FindSprite(ResourceManager*, const std::string&) override { return nullptr; }

    bool replay = false, profile = true, tutorialSwitch = true, specialOnly = false, relax = false, answer = true;
    bool crucible = false, crucibleDrag = false, match3 = false;
    bool leftDown = false, leftUp = false, leftHeld = false;
    float mouseX = 0, mouseY = 0, delta = 0.1f;
    int mainGame = 1, additionalGame = -1, upperGame = -1;
    std::map<std::string, int> counters, inventory, controlUsable, required;
    std::map<std::string, std::pair<float, float>> itemPositions;  // the panel's item places on screen
    std::map<int, int> positions, gameStates;
    std::map<int, std::vector<int>> finished;
    std::set<int> savedStates;
    std::set<std::string> enabledDialogs, visibleDialogs, enabledControls, findList, doneNames, movies;
    std::string topmost, morphCast;
    std::vector<int> events;
    std::vector<std::string> triggers;
    std::map<std::string, std::vector<ObjectState>> byType, byName;
    std::map<std::string, std::string> files;
};

class TutorialTest : public ::testing::Test {
protected:
    // The hosts are registered before Release, so it already runs against this test's fakes. The
    // events are shared between tests and must be replaced, or one test would see what another
    // left behind.
    void SetUp() override {
        SetTutorialHost(&host);
        SetPlayHost(&play);
        GetTutorialEvents() = TutorialEvents{};
        manager.Release();
        game.n = 1;
        game.hint_path_name = "hints.xml";
        game.hint_path_res = "hints.res";
    }
    // The manager is released while both hosts are still registered. The host pointers are then
    // cleared because they point into this fixture, which is destroyed right after.
    void TearDown() override {
        manager.Release();
        SetPlayHost(nullptr);
        SetTutorialHost(nullptr);
        GetTutorialEvents() = TutorialEvents{};
    }
    // A step element; extra is appended inside <step>.
    static std::string Step(const std::string& name, const std::string& open, const std::string& close,
                            const std::string& extra = "") {
        // The name serves both as the step's name and as its hint text, so either identifies the
        // step. Nothing is escaped: markup characters in the arguments become part of the XML.
        return "<step><name_step>" + name + "</name_step><type_action>" + open + "</type_action><close_type>" +
               close + "</close_type><sleep_step>-1</sleep_step>" + extra + "<hint_desc><text>" + name +
               "</text></hint_desc></step>";
    }
    // All block steps land in a single Block, which is why BlockStep looks only at block 0.
    static std::string Behaviour(const std::string& blockSteps, const std::string& commonSteps = "") {
        return "<hint_behavior><Blocks><Block><steps>" + blockSteps + "</steps></Block></Blocks><CommonHintSteps><steps>" +
               commonSteps + "</steps></CommonHintSteps></hint_behavior>";
    }
    // The text is stored under the path that SetUp gave the game; changing only one of the two
    // names makes the load miss the text. A second call replaces the first text.
    bool Load(const std::string& text, int position = 0) {
        host.files["hints.xml"] = text;
        return manager.LoadForGame(&game, position, false);
    }
    // The at() calls throw on a missing block or step, so a wrong index fails the test instead of
    // reading past the end.
    TStepHint& BlockStep(int index) { return manager.Behaviour(false).Blocks.at(0).steps.at(index); }

    // Members are destroyed in reverse order, so the manager goes before the two hosts declared
    // ahead of it.
    FakeTutorialHost host;
    FakeSplashPlayHost play;
    CTutorialManager manager;
    TGame game;
};
