// What the tutorial manager asks of the rest of the game: the profile and its saved game, the
// interface's dialogs and controls, the location controller, the world objects and the input.
// One installed object: the program's (app/GameServicesTutorial.cpp) fills every answer; the hint
// files' readers below are shared by every host.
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
    virtual bool ReplayMode() = 0;
    virtual bool HasProfile() = 0;
    virtual bool TutorialSwitch() = 0;        // the profile's tutorial switch
    virtual bool SpecialOnly() = 0;          // its special-steps-only switch
    virtual void SetSpecialOnly(bool on) = 0;
    virtual bool RelaxMode() = 0;
    virtual int Difficulty() = 0;
    virtual bool HiddenObjectSparkles() = 0;  // the difficulty's sparkles on hidden objects
    virtual bool NewTutorialSettings() = 0;  // the game parameter "new_tutorial_settings"

    // --- saved game (the profile's active record, current location entry) ---
    virtual bool TutorialAnswer() = 0;
    virtual void SetTutorialAnswer(bool on) = 0;
    virtual int Counter(const std::string& name) = 0;
    virtual void SaveTutorialPosition(int game, int position) = 0;
    virtual std::vector<int> FinishedSteps(int game) = 0;
    virtual void AddFinishedStep(int game, int index) = 0;
    virtual bool HasSavedGameState(int game) = 0;
    virtual bool CrucibleCreated() = 0;
    virtual bool IsInInventory(const std::string& item) = 0;
    virtual int InventoryCount(const std::string& item) = 0;

    // --- interface (layout 2) ---
    virtual bool DialogExists(const std::string& name) = 0;
    virtual bool DialogEnabled(const std::string& name) = 0;
    virtual bool DialogVisible(const std::string& name) = 0;
    virtual std::string TopmostDialog() = 0;  // empty: no dialog open
    virtual bool ModalDialogOpen() = 0;
    virtual bool TaskPanelShown() = 0;
    // -1: no control of that name; else 1 when it is enabled and visible, 0 otherwise.
    virtual int ControlUsable(const std::string& name) = 0;
    virtual void EnableControl(const std::string& dialog, const std::string& control) = 0;
    virtual void PlaySound(const std::string& name) = 0;
    virtual std::wstring Localize(const std::string& token);
    virtual bool InventoryItemPosition(const std::string& item, float* x, float* y) = 0;
    // The toolbar's inventory panel opens for a step ("open_toolbar") and is let go again.
    virtual void OpenToolbarForStep() = 0;
    virtual void ReleaseToolbarForStep() = 0;
    virtual bool MorphCast(const std::string& item) = 0;
    virtual bool CrucibleDragging() = 0;

    // --- location controller ---
    virtual bool InsideControlCentreUpdate() = 0;
    virtual bool HasMainGame() = 0;
    virtual int MainGameNumber() = 0;
    virtual int AdditionalGameNumber() = 0;
    virtual bool AdditionalGameIsHiddenMatch3() = 0;
    virtual int UpperGameNumber() = 0;
    virtual int GameState(int game) = 0;
    virtual bool MiniWindowBusy() = 0;
    virtual bool IsOnFindList(const std::string& name) = 0;
    virtual bool IsNameDone(const std::string& name) = 0;
    virtual bool MoviePlaying(const std::string& name) = 0;
    virtual void SendGameEvent(int id) = 0;

    // --- world objects ---
    struct ObjectState {
        int state = 0;
        int previous = -1;
        int effectMode = 0;
    };
    virtual std::vector<ObjectState> ObjectsByType(const std::string& type) = 0;
    virtual std::vector<ObjectState> ObjectsByName(const std::string& name) = 0;
    // A global object description of that type exists; its required count (-1: none).
    virtual int GlobalObjectRequiredCount(const std::string& type) = 0;
    virtual void FireTrigger(int kind, const std::string& name) = 0;

    // --- input and time ---
    virtual bool LeftButtonDown() = 0;
    virtual bool LeftButtonUp() = 0;
    virtual bool LeftButtonHeld() = 0;
    virtual void MousePosition(float* x, float* y) = 0;
    virtual float FrameDelta() = 0;

    // --- hint files ---
    // Reads a hint behaviour file (root "hint_behavior"); a name leaving the game folder is refused.
    virtual bool ReadBehaviour(const std::string& path, THintBehavior& behaviour);
    virtual std::unique_ptr<ResourceManager> MakeResources(const std::string& script);
    virtual Sprite* FindSprite(ResourceManager* resources, const std::string& name);
};

// The installed host. Asking before any host was installed is a fault of the program's start-up: it
// is reported and the program ends.
ITutorialHost& GetTutorialHost();
void SetTutorialHost(ITutorialHost* host);  // null goes back to the start-up host
// The host a test program installs once at start-up, which SetTutorialHost(nullptr) goes back to.
void SetStartupTutorialHost(ITutorialHost* host);

