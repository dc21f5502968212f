// What the playable location asks of its surroundings besides the registry and the interface: the
// pointer and the mouse buttons, the tutorial's current step, the control centre's switches, the
// score, the developer switches and the saved location's records. One installed object; the
// defaults read the engine's input and the current profile, and answer "no tutorial step", "play
// allowed" and "nothing to add" where the owning subsystem installs its own answers later.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CBaseGui;
class Sprite;
class CWorldObject;
struct PcmData;
struct TStateHidingObjDesc;
struct engVector;

// The tutorial step the location's gates read: its close-condition kind and three parameters.
struct TutorialStepView {
    int kind = -1;
    std::string param1, param2, param3;
    int game1 = -1, game2 = -1;
    bool freePlay = false;
    bool locksScene = false;
};

// Cheat-mode switches set by developer keys.
struct LocationDeveloperSwitches {
    bool freeze = false;
    bool debugLines = false;
    bool debugText = false;
    bool fillInventory = false;
    bool replayEdit = false;
    bool developerPick = false;
    bool allFound = false;
    // The two debug particle switches: with both on, a drop on a target skips the picture overlap
    // test (developer drops from anywhere).
    bool debugParticles = false;
    bool debugParticlesDrop = false;
};

class LocationHost {
public:
    virtual ~LocationHost() = default;

    // --- input (virtual keys: 1 left button, 2 right button, 0x24 Home, 0x21 Page Up, 0x22 Page Down) ---
    virtual void PointerPosition(float* x, float* y);
    // Puts the pointer at a point of the game's space (window coordinates when `window`), and the
    // screen's scale factors; the difference search keeps the pointer on its own picture.
    virtual void MovePointer(float x, float y, bool window);
    virtual void PointerScale(float* sx, float* sy) { *sx = 1.0f, *sy = 1.0f; }
    virtual bool KeyHeld(int key);
    virtual bool KeyWentDown(int key);
    virtual bool KeyWentUp(int key);

    // --- tutorial: the tutorial manager's current step and its event board by default
    // (TutorialLocationHooks.cpp) ---
    // The current step; false when none is current.
    virtual bool CurrentTutorialStep(TutorialStepView* step);
    virtual void TutorialRecordFoundObject(const std::string& type);
    virtual void TutorialRecordClickedObject(const std::string& name);
    virtual void TutorialRecordClickedActive(const std::string& type);

    // --- the control centre's switches ---
    virtual bool InteractionEnabled() { return true; }
    virtual bool GamePaused() { return false; }
    // The control centre's transition timer runs outside its state 3.
    virtual bool TransitionRunning() { return false; }
    // The control centre's state (3 and 4 block the object text).
    virtual int ControlCentreState() { return 0; }
    // The control centre's last-clicked type text.
    virtual void SetLastClickedType(const std::string& type) {}
    // A blocking dialog is shown (the hover cursor and the person dialog wait for it).
    virtual bool DialogBlocking() { return false; }
    // The object is a transition of the current sub-location usable in its state.
    virtual bool IsTransitionObject(CWorldObject* object) { return false; }
    // The registry holds a deferred entry that is not yet done.
    virtual bool DeferredEntryPending() { return false; }
    // The inventory combination window is open; the inventory drag flag of the frame is cleared.
    virtual bool CombinationWindowOpen() { return false; }
    virtual void ClearInventoryDragFlag() {}
    // The index of a cursor name among the game cursors; -1 when unknown.
    virtual int CursorIndex(const std::string& name) { return -1; }
    // The profile's object-cursor option.
    virtual bool ObjectCursorOption() { return true; }
    // The image box of a description panel accepts the picture name.
    virtual bool ImageBoxAccepts(CBaseGui* imageBox, const std::string& picture) { return true; }
    // The inventory panel's state (1 open) and whether an item is held over the scene.
    virtual int InventoryPanelState() { return 0; }
    virtual bool InventoryItemHeld() { return false; }
    virtual bool InventoryHasActiveElement() { return false; }

    // --- the developer switches ---
    virtual LocationDeveloperSwitches& DeveloperSwitches();

    // --- score: the saved state's score and the score counter; a collection's reward ---
    virtual void AddScore(int amount);
    virtual void AddCollectionScore(int amount);
    // The profile's option to score without time left.
    virtual bool AlwaysScore() { return false; }

    // --- the saved location ---
    virtual void ApplySavedFoundObjects() {}
    virtual void MarkSubLocationCompleted();
    virtual bool HasCurrentSubLocation();
    virtual void AddCollectedPart(const std::string& type) {}
    virtual void AddMoney(int amount);
    // The saved texts of a game's scene (first and second) for the current sub-location.
    virtual bool SavedSceneTexts(int game, std::string* first, std::string* second);
    // A value of the game's saved value list of the active saved location; empty when none.
    virtual std::string SavedGameValue(int game, const std::string& key);
    // The folder the program writes its logs into (with a trailing '/').
    virtual std::string LogsFolder();

    // --- sounds and scene effects ---
    virtual void PlaySound(const std::string& name, const char* label);
    // Plays a sound the game rendered itself (its own tones) once on the engine's mixer; the
    // channel, 0 when the engine plays no sound.
    virtual uint32_t PlayRenderedSound(std::shared_ptr<const PcmData> pcm);
    virtual void ActivateSceneEffect(const std::string& name);
    virtual void DeactivateSceneEffect(const std::string& name);

    // --- movies: a live player of that name blocks the scene; a scripted movie that blocks the
    // scene plays (not finished, not paused) ---
    virtual bool MovieBlocksScene(const std::string& name);
    virtual bool BlockingMoviePlaying();

    // --- drawing: a sprite of the interface's resources (the location's by default) and drawing a
    // sprite scaled about its hot spot ---
    virtual Sprite* InterfaceSprite(const std::string& name);
    virtual void DrawSprite(Sprite* sprite, float x, float y, float hscale, float vscale);

    // --- the toolbar panel and dialogs that other subsystems own ---
    virtual void RefreshToolbar() {}
    virtual void NotepadRecordObject(const std::string& name) {}
    virtual void HandStateListsToNotepad(const TStateHidingObjDesc* state) {}
};

LocationHost& GetLocationHost();
void SetLocationHost(LocationHost* host);  // null restores the default answers
