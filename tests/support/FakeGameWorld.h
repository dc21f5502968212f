// Fakes around a running game for the base game mode's tests: the registry and control-centre
// answers (objects per game, descriptions by type, held object, games, switches), the play host's
// panel, dialog and achievement hooks, and a GUI host that finds controls in a name table. Each
// installs itself while it lives; the shared `events` list records calls in order.
#pragma once
#include <map>
#include <set>
#include <string>
#include <vector>

#include "data/CommonRecords.h"
#include "flow/PlayHost.h"
#include "tests/support/NullPlayHost.h"
#include "game/BaseGame.h"
#include "game/GameWorldQueries.h"
#include "game/RegistryWorldQueries.h"
#include "tests/support/FakeGuiHost.h"
#include "world/WorldObject.h"

// Supplies a game mode under test with a world, a play host and a GUI host whose answers are
// fields and name tables. Lookups return null, empty or false for what the test did not enter, and
// requests such as deletion or dropping a game are logged without being carried out. The play host
// writes to a log it is given by reference; handing it this world's events puts the calls of both
// into one sequence. Each fake clears its global slot on destruction.
struct FakeGameWorld : NeutralWorldQueries {
    FakeGameWorld() { SetGameWorldQueries(this); }
    ~FakeGameWorld() override { SetGameWorldQueries(nullptr); }

    std::vector<CWorldObject*> ObjectsOfGame(CBaseGame* game) override {
        // Uses find so that asking about an unlisted game does not add it to the map, where
        // AllObjects would walk over it.
        auto found = objects.find(game);
        return found == objects.end() ? std::vector<CWorldObject*>{} : found->second;
    }
    std::vector<CWorldObject*> AllObjects() override {
        std::vector<CWorldObject*> all;
        // Games come in the order of their pointer keys, not of insertion, so a test should not
        // rely on the order between games. Within one game the list order is kept, and an object
        // listed under two games appears twice.
        for (auto& [game, list] : objects) all.insert(all.end(), list.begin(), list.end());
        return all;
    }
    bool AnyObjectOfType(const std::string& type) override {
        for (CWorldObject* object : AllObjects())
            if (object->GetTypeName() == type) return true;
        return false;
    }
    const THidingObjectDesc* DescriptionByType(const std::string& type) override {
        auto found = descriptions.find(type);
        return found == descriptions.end() ? nullptr : found->second;
    }
    // Shares its table with DescriptionByType: the same key serves as a type there and as a global
    // object's name here. A key mapped to null is still global, though its description is null.
    bool IsGlobalObject(const std::string& name) override { return descriptions.count(name) > 0; }
    // The object stays in objects, so later queries still return it until the test removes it.
    void QueueObjectDeletion(CWorldObject* object) override { deleted.push_back(object); }
    CWorldObject* ObjectAtPoint(float, float, CBaseGame*, int) override { return underPoint; }
    CWorldObject* HeldObject() override { return held; }
    bool HasControlCentre() override { return controlCentre; }
    void DropGame(CBaseGame*) override { events.push_back("drop game"); }
    CBaseGame* MainGame() override { return mainGame; }
    CBaseGame* AdditionalGame() override { return additionalGame; }
    int GameState(int) override { return gameState; }
    bool ModalDialogOpen() override { return modal; }
    bool SelectCursor(const std::string& name) override {
        cursors.push_back(name);
        return true;
    }
    void RemoveCloseButtonFromParent() override { events.push_back("close button removed"); }
    void SetRenderCursor(int kind, float angle) override { renderCursor = kind; }
    bool MiniWindowBusy() override { return miniWindowBusy; }
    // The presence of the key decides, so layer 0 is a valid answer. *layer is untouched on false.
    bool CloseButtonLayer(int gameNumber, int* layer) override {
        auto found = closeButtonLayers.find(gameNumber);
        if (found == closeButtonLayers.end()) return false;
        *layer = found->second;
        return true;
    }
    bool GameFieldShown(CBaseGame*) override { return fieldShown; }
    bool MiniGameInfoShown() override { return infoShown; }
    bool IsFirstFamilyGame(CBaseGame*) override { return firstFamily; }

    std::map<CBaseGame*, std::vector<CWorldObject*>> objects;
    std::map<std::string, THidingObjectDesc*> descriptions;
    std::vector<CWorldObject*> deleted;
    CWorldObject* underPoint = nullptr;
    CWorldObject* held = nullptr;
    CBaseGame* mainGame = nullptr;
    CBaseGame* additionalGame = nullptr;
    bool controlCentre = false, modal = false;
    // Given for whatever game number is asked.
    int gameState = 1;
    int renderCursor = -1;
    bool miniWindowBusy = false, fieldShown = false, infoShown = false, firstFamily = false;
    std::map<int, int> closeButtonLayers;  // game number -> the item's close-button layer
    std::vector<std::string> cursors;
    std::vector<std::string> events;
};

struct FakeBaseGamePlayHost : NullPlayHost {
    explicit FakeBaseGamePlayHost(std::vector<std::string>& log) : events(log) { SetPlayHost(this); }
    ~FakeBaseGamePlayHost() override { SetPlayHost(nullptr); }

    bool InventoryPanelExists() override { return panel; }
    // Both directions go into the ordered log, so a test can check that a block is later lifted
    // and what happened in between.
    void SetInventoryDragBlocked(bool blocked) override { events.push_back(blocked ? "drag blocked" : "drag allowed"); }
    bool GivePromptRecord(CBaseGui*, const TPromt& prompt) override {
        prompts.push_back(prompt.token);
        return true;
    }
    // Stored as name and number in one string: "x" with 3 becomes "x/3".
    void AwardAchievement(const std::string& name, int number) override {
        awards.push_back(name + "/" + std::to_string(number));
    }

    // A reference, not a copy: the vector passed to the constructor must outlive this host.
    std::vector<std::string>& events;
    bool panel = false;
    std::vector<std::string> prompts, awards;
};

// Controls found by name; hidden and shown through messages are recorded by the controls' own flags.
struct NamedControlsGuiHost : FakeGuiHost {
    // The table is the whole search. Unlike FakeGameScreenHost it has no fallback to the base
    // host, so an unlisted control is null even if it sits on a layer.
    CBaseGui* FindGuiObject(const std::string& name) override {
        auto found = controls.find(name);
        return found == controls.end() ? nullptr : found->second;
    }
    std::map<std::string, CBaseGui*> controls;
};
