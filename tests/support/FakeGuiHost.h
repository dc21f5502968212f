// A GUI host for tests: the mouse where the test puts it, cheat mode as the test sets it, and a
// record of the task-panel updates; FindGuiObject keeps the null host's search of layer 2.
#pragma once
#include <array>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "gui/GuiHost.h"
#include "tests/support/NullGuiHost.h"

// Stands in for the GUI host with input, sizes and modes read from fields, and logs animations,
// cursors, hints, popups and triggers in vectors. It registers itself on construction and clears
// the slot on destruction, so it must outlive the controls' calls to the host. Animations follow a
// small life cycle: a listed name yields an id, the id is played and drawn, and releasing it
// resets the caller's variable. What is not overridden falls through to the null host.
struct FakeGuiHost : NullGuiHost {
    FakeGuiHost() { SetGuiHost(this); }
    ~FakeGuiHost() override { SetGuiHost(nullptr); }

    void GetMousePos(float* x, float* y) override {
        *x = mouseX;
        *y = mouseY;
    }
    void GetDesignSize(float* width, float* height) override {
        *width = designWidth;
        *height = designHeight;
    }
    bool CheatMode() override { return cheat; }
    bool DebugEndObjectMovies() override { return endObjectMovies; }
    // The three button flags are independent and nothing here clears them. To simulate a click,
    // the test sets and resets each one between updates.
    bool LeftButtonReleased() override { return released; }
    bool LeftButtonPressed() override { return pressed; }
    bool LeftButtonHeld() override { return held; }
    int CreateAnimation(const std::string& animationName) override {
        // A name must be in animationNames to get an id; an empty one is refused even if listed.
        // Failure returns -1, uses up no id and is not recorded.
        if (animationName.empty() || !animationNames.count(animationName)) return -1;
        createdAnimations.push_back(nextAnimation);
        return nextAnimation++;
    }
    void PlayAnimation(int animationId, bool) override { playedAnimations.push_back(animationId); }
    void RenderAnimation(int animationId, float x, float y, float, uint8_t a) override {
        // Id and alpha become floats so that one array holds the call: id 3 at (10, 20) with alpha
        // 255 is stored as {3, 10, 20, 255}.
        drawnAnimations.push_back({static_cast<float>(animationId), x, y, static_cast<float>(a)});
    }
    bool CurrentGameType(int* gameType) override {
        // Type 0 is valid, so only a negative value means no game, and *gameType is then left
        // alone.
        if (playedGameType < 0) return false;
        *gameType = playedGameType;
        return true;
    }
    int ChapterMapLevel() override { return mapLevel; }
    bool AdditionalGameRunning() override { return additionalGame; }
    void OpenHintDialogByName(const std::string& text) override { hints.push_back(text); }
    void ShowPopupAt(const std::string& popupName, CBaseGui*) override { popups.push_back(popupName); }
    bool UpdateTaskDialogIfShown(float dt) override {
        // Logged first, whether or not a dialog is shown; the result is still the null host's own
        // answer.
        taskUpdates.push_back(dt);
        return NullGuiHost::UpdateTaskDialogIfShown(dt);
    }
    void ReleaseAnimation(int& animationId, bool forced) override {
        // Setting the caller's id to -1 makes a second release through the same variable silent,
        // so each entry stands for an id that was really held.
        if (animationId != -1) releasedAnimations.push_back(animationId);
        animationId = -1;
    }

    bool ColourResetHolds(const std::string& name) override { return colourResets.count(name) > 0; }
    Sprite* GetResourceSprite(const std::string& spriteName) override {
        auto it = resourceSprites.find(spriteName);
        return it == resourceSprites.end() ? nullptr : it->second;
    }
    bool LocationSceneCurrent() override { return locationScene; }
    void FireWorldTrigger(int kind, const std::string& name, const std::string& text) override {
        // Name and text are joined without a separator: kind 4, "door" and "x" give "4:doorx".
        triggers.push_back(std::to_string(kind) + ":" + name + text);
    }
    void SetGameCursor(int index, float angle, bool withAngle) override {
        // The angle counts only when withAngle is set; otherwise -1 is stored whatever was passed.
        cursors.push_back({static_cast<float>(index), withAngle ? angle : -1.0f});
    }

    std::map<std::string, Sprite*> resourceSprites;  // the main resources' sprites by name
    float mouseX = 0, mouseY = 0;
    float designWidth = 1024, designHeight = 768;
    std::set<std::string> colourResets;  // the reset set of the active save location
    bool cheat = false;
    bool endObjectMovies = false;  // the developer key that ends object movies
    bool released = false;
    bool pressed = false;
    bool held = false;
    std::set<std::string> animationNames;
    int nextAnimation = 1;
    std::vector<int> createdAnimations, playedAnimations;
    std::vector<std::array<float, 4>> drawnAnimations;  // id, x, y, alpha
    int playedGameType = -1;  // -1: no game is being played
    int mapLevel = 0;
    bool additionalGame = false;
    std::vector<std::string> hints, popups;
    std::vector<float> taskUpdates;
    std::vector<int> releasedAnimations;
    bool locationScene = false;
    std::vector<std::string> triggers;  // "kind:name"
    std::vector<std::array<float, 2>> cursors;  // kind, angle (-1: none given)
};
