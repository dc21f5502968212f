// What the tutorial manager asks of the rest of the game: the profile and its saved game, the
// interface's dialogs and controls, the location controller, the world objects and the input.
// One installed object; the default answers are those of a program without a location.
#pragma once
#include <memory>
#include <string>
#include <vector>

class ResourceManager;
class Sprite;
struct THintBehavior;

class ITutorialHost {
public:
    virtual ~ITutorialHost() = default;

    // --- program and profile ---
    virtual bool ReplayMode() { return false; }
    virtual bool HasProfile() { return false; }
    virtual bool TutorialSwitch() { return true; }        // the profile's tutorial switch
    virtual bool SpecialOnly() { return false; }          // its special-steps-only switch
    virtual void SetSpecialOnly(bool on) {}
    virtual bool RelaxMode() { return false; }
    virtual int Difficulty() { return 0; }
    virtual bool HiddenObjectSparkles() { return true; }  // the difficulty's sparkles on hidden objects
    virtual bool NewTutorialSettings() { return false; }  // the game parameter "new_tutorial_settings"

    // --- saved game (the profile's active record, current location entry) ---
    virtual bool TutorialAnswer() { return true; }
    virtual void SetTutorialAnswer(bool on) {}
    virtual int Counter(const std::string& name) { return 0; }
    virtual void SaveTutorialPosition(int game, int position) {}
    virtual std::vector<int> FinishedSteps(int game) { return {}; }
    virtual void AddFinishedStep(int game, int index) {}
    virtual bool HasSavedGameState(int game) { return false; }
    virtual bool CrucibleCreated() { return false; }
    virtual bool IsInInventory(const std::string& item) { return false; }
    virtual int InventoryCount(const std::string& item) { return 0; }

    // --- interface (layout 2) ---
    virtual bool DialogExists(const std::string& name) { return false; }
    virtual bool DialogEnabled(const std::string& name) { return false; }
    virtual bool DialogVisible(const std::string& name) { return false; }
    virtual std::string TopmostDialog() { return {}; }  // empty: no dialog open
    virtual bool ModalDialogOpen() { return false; }
    virtual bool TaskPanelShown() { return false; }
    // -1: no control of that name; else 1 when it is enabled and visible, 0 otherwise.
    virtual int ControlUsable(const std::string& name) { return -1; }
    virtual void EnableControl(const std::string& dialog, const std::string& control) {}
    virtual void PlaySound(const std::string& name) {}
    virtual std::wstring Localize(const std::string& token);
    virtual bool InventoryItemPosition(const std::string& item, float* x, float* y) { return false; }
    // The toolbar's inventory panel opens for a step ("open_toolbar") and is let go again.
    virtual void OpenToolbarForStep() {}
    virtual void ReleaseToolbarForStep() {}
    virtual bool MorphCast(const std::string& item) { return false; }
    virtual bool CrucibleDragging() { return false; }

    // --- location controller ---
    virtual bool InsideControlCentreUpdate() { return false; }
    virtual bool HasMainGame() { return false; }
    virtual int MainGameNumber() { return -1; }
    virtual int AdditionalGameNumber() { return -1; }
    virtual bool AdditionalGameIsHiddenMatch3() { return false; }
    virtual int UpperGameNumber() { return -1; }
    virtual int GameState(int game) { return -1; }
    virtual bool MiniWindowBusy() { return false; }
    virtual bool IsOnFindList(const std::string& name) { return false; }
    virtual bool IsNameDone(const std::string& name) { return false; }
    virtual bool MoviePlaying(const std::string& name) { return false; }
    virtual void SendGameEvent(int id) {}

    // --- world objects ---
    struct ObjectState {
        int state = 0;
        int previous = -1;
        int effectMode = 0;
    };
    virtual std::vector<ObjectState> ObjectsByType(const std::string& type) { return {}; }
    virtual std::vector<ObjectState> ObjectsByName(const std::string& name) { return {}; }
    // A global object description of that type exists; its required count (-1: none).
    virtual int GlobalObjectRequiredCount(const std::string& type) { return -1; }
    virtual void FireTrigger(int kind, const std::string& name) {}

    // --- input and time ---
    virtual bool LeftButtonDown() { return false; }
    virtual bool LeftButtonUp() { return false; }
    virtual bool LeftButtonHeld() { return false; }
    virtual void MousePosition(float* x, float* y) {}
    virtual float FrameDelta() { return 0.0f; }

    // --- hint files ---
    // Reads a hint behaviour file (root "hint_behavior"); a name leaving the game folder is refused.
    virtual bool ReadBehaviour(const std::string& path, THintBehavior& behaviour);
    virtual std::unique_ptr<ResourceManager> MakeResources(const std::string& script);
    virtual Sprite* FindSprite(ResourceManager* resources, const std::string& name);
};

ITutorialHost& GetTutorialHost();
void SetTutorialHost(ITutorialHost* host);  // null restores the default host

// Reads a hint behaviour from a text ("hint_behavior" root); false when it does not parse or has
// another root.
bool ParseHintBehaviour(const std::string& text, THintBehavior& behaviour);
