// A playable location with a current sub-location, a loaded location record, a profile with a
// saved inventory, saved scene texts per game, object descriptions known by name, and a play host
// that records what the hint and the item use ask of the inventory panel, the toolbar and the map.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/LocationRecords.h"
#include "flow/FlowGlobals.h"
#include "flow/GameStateQueries.h"
#include "flow/PlayHost.h"
#include "tests/support/NullPlayHost.h"
#include "game/HintSearch.h"
#include "player/SaveLocation.h"
#include "tests/game/FindObjectFixture.h"
#include "world/ObjectLoading.h"

// Saved scene texts (the first and the second) by game number.
struct HintLocationHost : FakeLocationHost {
    bool SavedSceneTexts(int game, std::string* a, std::string* b) override {
        auto found = scenes.find(game);
        *a = found == scenes.end() ? std::string() : found->second;
        auto second = seconds.find(game);
        *b = second == seconds.end() ? std::string() : second->second;
        return true;
    }
    std::map<int, std::string> scenes, seconds;
};

struct HintPlayHost : NullPlayHost {
    HintPlayHost() { SetPlayHost(this); }
    ~HintPlayHost() override { SetPlayHost(nullptr); }
    bool HintRunningGameElement(int game) override { return runningElementGame == game; }
    bool InventoryPanelExists() override { return panel; }
    bool InventoryItemPosition(const std::string& item, float* x, float* y) override {
        auto found = itemPositions.find(item);
        if (found == itemPositions.end()) {
            *x = *y = -1000.0f;
            return false;
        }
        *x = found->second.x;
        *y = found->second.y;
        return true;
    }
    void OpenToolbarInventory(bool) override { log.push_back("open inventory"); }
    bool MapDialogExists() override { return mapDialog; }
    void ShowMapDialogAtGame(int game) override { log.push_back("map " + std::to_string(game)); }
    std::string HeldInventoryItem() override { return held; }
    bool InventoryDraggedIcon(float* x, float* y, float* w, float* h) override {
        *x = icon.x;
        *y = icon.y;
        *w = *h = 10;
        return !held.empty();
    }
    int InventoryPanelMode() override { return panelMode; }
    void CloseTakenInventoryElement() override { log.push_back("close taken"); }
    void RefreshTakenInventoryElement() override { log.push_back("refresh taken"); }
    void MarkInventoryElementUsed(const std::string& item, const std::string& target) override {
        log.push_back("used " + item + " on " + target);
    }
    void MarkInventoryElementForRemoval(const std::string& item) override { log.push_back("remove " + item); }
    std::string InventoryElementUnderPointer() override { return under; }
    void CombineInventoryElements(const std::string& a, const std::string& b, const std::string& r) override {
        log.push_back("combine " + a + "+" + b + "=" + r);
    }
    void RefreshInventory() override { log.push_back("refresh inventory"); }

    int runningElementGame = -2;
    bool panel = false, mapDialog = false;
    std::map<std::string, engVector> itemPositions;
    std::string held, under;
    engVector icon;
    int panelMode = 1;
    std::vector<std::string> log;
};

struct HintTest : FindObjectTest {
    void SetUp() override {
        FindObjectTest::SetUp();
        SetLocationHost(&hintHost);
        ClearGameSceneFileCache();
        desc.n = 1;
        location.Location.resize(1);
        sub = &location.Location[0];
        sub->Games.reserve(32);
        sub->n = 0;
        TGame own;
        own.n = 1;
        sub->Games.push_back(own);
        g_pCurrentSubLocation = sub;
        g_pLoadedLocation = &location;
        m_nCurrentSubLocation = 0;
        profile.mainRecord.m_mapGames[0];
    }
    void TearDown() override {
        g_pCurrentSubLocation = nullptr;
        g_pLoadedLocation = nullptr;
        m_nCurrentSubLocation = -1;
        SetLocationHost(&host);
        for (const std::string& name : knownNames) registry.descriptionsByName.erase(name);
        for (const std::string& type : knownTypes) registry.descriptionsByType.erase(type);
        FindObjectTest::TearDown();
    }
    // A game of the sub-location (the location record holds the same sub-location).
    TGame& AddGame(int n, int type, bool isLocation = false) {
        TGame game;
        game.n = n;
        game.game_type = type;
        game.Location = isLocation;
        sub->Games.push_back(game);
        return sub->Games.back();
    }
    TGame& OwnGame() { return *sub->FindGame(1); }
    // A mini-window sub-game of this game, opened by objects of that type.
    TSubGameDesc& MiniWindowEntry(const std::string& opener, int game) {
        TSubGameDesc window;
        window.clk_object = opener;
        window.game = game;
        window.mini_window = true;
        OwnGame().subgames.push_back(window);
        return OwnGame().subgames.back();
    }
    // An object of this game with one state of that mode.
    FakeWorldObject* Obj(const std::string& type, const std::string& mode = "", bool visible = true) {
        FakeWorldObject* object = Place(type, 0, 0);
        SetMode(object, 0, mode);
        object->SetVisible(visible);
        return object;
    }
    // A description known by name, with one state per mode.
    THidingObjectDesc& Known(const std::string& name, const std::vector<std::string>& modes, const std::string& type = "") {
        auto entry = std::make_shared<WorldObjectDescEntry>();
        entry->description = std::make_unique<THidingObjectDesc>();
        entry->description->name = name;
        entry->description->type = type.empty() ? name : type;
        for (const std::string& mode : modes) {
            TStateHidingObjDesc state;
            state.mode = mode;
            entry->description->states.push_back(state);
        }
        registry.descriptionsByName.emplace(name, entry);
        knownNames.push_back(name);
        return *entry->description;
    }
    // An inventory item's global object, known by name and by type as the loaded objects are.
    THidingObjectDesc& KnownItem(const std::string& name) {
        THidingObjectDesc& item = Known(name, {});
        auto entry = registry.descriptionsByName.find(name)->second;
        registry.descriptionsByType.emplace(name, entry);
        knownTypes.push_back(name);
        return item;
    }
    // A saved scene text with the objects (name, state).
    static std::string Scene(const std::vector<std::pair<std::string, int>>& objects) {
        std::string text = "<Scene><fields size='1'><field><objects size='" + std::to_string(objects.size()) + "'>";
        for (const auto& [name, state] : objects)
            text += "<object><name>" + name + "</name><current_state>" + std::to_string(state) + "</current_state></object>";
        return text + "</objects></field></fields></Scene>";
    }
    // Frames through this fixture's location host (the base fixture's host is not installed).
    void Frame(float x, float y, bool held, float dt = 0.1f) {
        hintHost.NextFrame();
        hintHost.pointerX = x;
        hintHost.pointerY = y;
        hintHost.Hold(kLeft, held);
        game->Update(dt);
    }
    void Click(float x, float y, float dt = 0.1f) {
        Frame(x, y, true, dt);
        Frame(x, y, false, dt);
    }
    // Makes the location anew (after hooks that the constructor reads were installed).
    void RemakeGame(std::unique_ptr<CFindObject> location) {
        registry.RemoveGame(game.get());
        game = std::move(location);
        game->SetDescription(&desc);
        world.main = game.get();
        entry = registry.RegisterGame(0, 0, 1024, 768, game.get());
    }
    void GiveItem(const std::string& name, int count = 1) {
        Item item;
        item.name = name;
        item.count = count;
        profile.mainRecord.GetLocationState(0).items.push_back(item);
    }

    HintLocationHost hintHost;
    HintPlayHost play;
    TLocation location;
    TSubLocation* sub = nullptr;
    std::vector<std::string> knownNames, knownTypes;
};
