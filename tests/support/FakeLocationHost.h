// A location host for tests of the playable location: the pointer and the buttons where the test
// puts them (a key goes down or up when its held state changes between frames), a tutorial step
// when the test sets one (the clicks go to the tutorial's event board), a logs folder of the
// test's choosing, and a record of scores, sounds, scene effects, completed sub-locations, drawn
// sprites and what the toolbar and the notepad were told. Everything else answers as a location
// without a control centre, a profile or interface panels. Installed while it lives.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/TutorialEvents.h"
#include "game/LocationHost.h"

struct FakeLocationHost : LocationHost {
    FakeLocationHost() { SetLocationHost(this); }
    ~FakeLocationHost() override { SetLocationHost(nullptr); }

    // Starts a new frame: what was held becomes what was held before.
    void NextFrame() { before = keys; }
    void Hold(int key, bool on) {
        if (on)
            keys.insert(key);
        else
            keys.erase(key);
    }

    void PointerPosition(float* x, float* y) override {
        *x = pointerX;
        *y = pointerY;
    }
    void MovePointer(float x, float y, bool) override {
        pointerX = x;
        pointerY = y;
    }
    void PointerScale(float* sx, float* sy) override { *sx = 1.0f, *sy = 1.0f; }
    bool KeyHeld(int key) override { return keys.count(key) > 0; }
    bool KeyWentDown(int key) override { return keys.count(key) && !before.count(key); }
    bool KeyWentUp(int key) override { return !keys.count(key) && before.count(key); }
    bool CurrentTutorialStep(TutorialStepView* view) override {
        if (!hasStep) return false;
        *view = step;
        return true;
    }
    void TutorialRecordFoundObject(const std::string& type) override { log.push_back("tutorial found " + type); }
    void TutorialRecordClickedObject(const std::string& name) override { ::TutorialRecordClickedObject(name); }
    void TutorialRecordClickedActive(const std::string& type) override { GetTutorialEvents().clickedActiveObject = type; }
    bool GamePaused() override { return paused; }
    int ControlCentreState() override { return 0; }
    bool DialogBlocking() override { return false; }
    bool IsTransitionObject(CWorldObject*) override { return false; }
    bool DeferredEntryPending() override { return false; }
    int CursorIndex(const std::string& name) override {
        auto found = cursorIndexes.find(name);
        return found == cursorIndexes.end() ? -1 : found->second;
    }
    bool ObjectCursorOption() override { return true; }
    bool ImageBoxAccepts(CBaseGui*, const std::string&) override { return true; }
    int InventoryPanelState() override { return 0; }
    bool InventoryItemHeld() override { return false; }
    bool InventoryHasActiveElement() override { return inventoryActive; }
    LocationDeveloperSwitches& DeveloperSwitches() override { return switches; }
    void AddScore(int amount) override { scores.push_back(amount); }
    void AddCollectionScore(int amount) override { collectionScores.push_back(amount); }
    bool AlwaysScore() override { return alwaysScore; }
    void MarkSubLocationCompleted() override { ++completedMarks; }
    bool HasCurrentSubLocation() override { return true; }
    void AddMoney(int amount) override { money += amount; }
    bool SavedSceneTexts(int, std::string* a, std::string* b) override {
        *a = firstText;
        *b = secondText;
        return true;
    }
    std::string SavedGameValue(int, const std::string& key) override {
        auto found = gameValues.find(key);
        return found == gameValues.end() ? std::string() : found->second;
    }
    std::string LogsFolder() override { return logsFolder; }
    void PlaySound(const std::string& name, const char*) override { sounds.push_back(name); }
    uint32_t PlayRenderedSound(std::shared_ptr<const PcmData>) override { return 0; }
    void ActivateSceneEffect(const std::string& name) override { log.push_back("effect on " + name); }
    void DeactivateSceneEffect(const std::string& name) override { log.push_back("effect off " + name); }
    bool MovieBlocksScene(const std::string& name) override { return blockingMovieNames.count(name) > 0; }
    bool BlockingMoviePlaying() override { return false; }
    Sprite* InterfaceSprite(const std::string& name) override {
        auto found = sprites.find(name);
        return found == sprites.end() ? nullptr : found->second;
    }
    void DrawSprite(Sprite*, float x, float y, float hscale, float vscale) override {
        drawn.push_back({x, y, hscale, vscale});
    }
    bool MapGameCaption(int, std::wstring*) override { return false; }
    void RefreshToolbar() override { log.push_back("toolbar refreshed"); }
    void NotepadRecordObject(const std::string& name) override { log.push_back("notepad " + name); }
    void RestoreToolbarPanels(bool showPanels) override {
        log.push_back(showPanels ? "toolbar panels shown" : "toolbar hold let go");
    }

    struct Drawn {
        float x, y, hscale, vscale;
    };
    float pointerX = 0, pointerY = 0;
    std::set<int> keys, before;
    bool hasStep = false;
    TutorialStepView step;
    bool paused = false, inventoryActive = false, alwaysScore = true;
    std::map<std::string, int> cursorIndexes;
    LocationDeveloperSwitches switches;
    std::vector<int> scores, collectionScores;
    int completedMarks = 0, money = 0;
    std::string firstText, secondText, logsFolder;
    std::map<std::string, std::string> gameValues;
    std::set<std::string> blockingMovieNames;
    std::map<std::string, Sprite*> sprites;
    std::vector<Drawn> drawn;
    std::vector<std::string> sounds, log;
};
