// What the playable location asks of its surroundings besides the registry and the interface: the
// pointer and the mouse buttons, the tutorial's current step, the control centre's switches, the
// score, the developer switches, the saved location's records and the interface panels. One
// installed object: the play tier answers what it keeps itself (PlayLocationHost), the program
// adds the interface panels' answers and installs its host at start-up.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CBaseGui;
class Sprite;
class CWorldObject;
struct PcmData;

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
    // The developer fill switch: a fixed inventory over a match-3 board counts its items as reserved
    // in plenty.
    bool fillReserved = false;
    bool replayEdit = false;
    bool developerPick = false;
    bool allFound = false;
    // The two debug particle switches: with both on, a drop on a target skips the picture overlap
    // test (developer drops from anywhere).
    bool debugParticles = false;
    bool debugParticlesDrop = false;
    // The developer's mini-window interface switch (F11): the staged search leaves its toolbar panel
    // undrawn in its game layers.
    bool miniInterfaceHidden = false;
};

class LocationHost {
public:
    virtual ~LocationHost() = default;

    // --- input (virtual keys: 1 left button, 2 right button, 0x24 Home, 0x21 Page Up, 0x22 Page Down) ---
    virtual void PointerPosition(float* x, float* y) = 0;
    // Puts the pointer at a point of the game's space (window coordinates when `window`), and the
    // screen's scale factors; the difference search keeps the pointer on its own picture.
    virtual void MovePointer(float x, float y, bool window) = 0;
    virtual void PointerScale(float* sx, float* sy) = 0;
    virtual bool KeyHeld(int key) = 0;
    virtual bool KeyWentDown(int key) = 0;
    virtual bool KeyWentUp(int key) = 0;

    // --- tutorial: the tutorial manager's current step and its event board ---
    // The current step; false when none is current.
    virtual bool CurrentTutorialStep(TutorialStepView* step) = 0;
    virtual void TutorialRecordFoundObject(const std::string& type) = 0;
    virtual void TutorialRecordClickedObject(const std::string& name) = 0;
    virtual void TutorialRecordClickedActive(const std::string& type) = 0;

    // --- the control centre's switches ---
    // The pause request of "ButtonPause".
    virtual bool GamePaused() = 0;
    // The control centre's play state (3 a change of location pending and 4 the level's end
    // block the object text; 4 blocks the object actions).
    virtual int ControlCentreState() = 0;
    // A blocking dialog is shown (the hover cursor and the person dialog wait for it).
    virtual bool DialogBlocking() = 0;
    // The object is a transition of the current sub-location usable in its state.
    virtual bool IsTransitionObject(CWorldObject* object) = 0;
    // The registry still holds found objects that are not yet killed.
    virtual bool DeferredEntryPending() = 0;
    // The index of a cursor name among the game cursors; -1 when unknown.
    virtual int CursorIndex(const std::string& name) = 0;
    // The profile's object-cursor option (true without a profile).
    virtual bool ObjectCursorOption() = 0;
    // The image box of a description panel accepts the picture name.
    virtual bool ImageBoxAccepts(CBaseGui* imageBox, const std::string& picture) = 0;
    // The inventory panel's state (1 open) and whether an item is held over the scene.
    virtual int InventoryPanelState() = 0;
    virtual bool InventoryItemHeld() = 0;
    virtual bool InventoryHasActiveElement() = 0;

    // --- the developer switches ---
    virtual LocationDeveloperSwitches& DeveloperSwitches() = 0;

    // --- score: the saved state's score and the score counter; a collection's reward ---
    virtual void AddScore(int amount) = 0;
    virtual void AddCollectionScore(int amount) = 0;
    // The profile's option to score without time left.
    virtual bool AlwaysScore() = 0;

    // --- the saved location ---
    virtual void MarkSubLocationCompleted() = 0;
    virtual bool HasCurrentSubLocation() = 0;
    virtual void AddMoney(int amount) = 0;
    // The saved texts of a game's scene (first and second) for the current sub-location.
    virtual bool SavedSceneTexts(int game, std::string* first, std::string* second) = 0;
    // A value of the game's saved value list of the active saved location; empty when none.
    virtual std::string SavedGameValue(int game, const std::string& key) = 0;
    // The folder the program writes its logs into (with a trailing '/').
    virtual std::string LogsFolder() = 0;

    // --- sounds and scene effects ---
    virtual void PlaySound(const std::string& name, const char* label) = 0;
    // Plays a sound the game rendered itself (its own tones) once on the engine's mixer; the
    // channel, 0 when the engine plays no sound.
    virtual uint32_t PlayRenderedSound(std::shared_ptr<const PcmData> pcm) = 0;
    virtual void ActivateSceneEffect(const std::string& name) = 0;
    virtual void DeactivateSceneEffect(const std::string& name) = 0;

    // --- movies: a live player of that name blocks the scene; a scripted movie that blocks the
    // scene plays (not finished, not paused) ---
    virtual bool MovieBlocksScene(const std::string& name) = 0;
    virtual bool BlockingMoviePlaying() = 0;

    // --- drawing: a sprite of the interface's resources (the location's by default) and drawing a
    // sprite scaled about its hot spot ---
    virtual Sprite* InterfaceSprite(const std::string& name) = 0;
    virtual void DrawSprite(Sprite* sprite, float x, float y, float hscale, float vscale) = 0;

    // --- the chapter map ---
    // The caption the chapter map ("map_levels_dialog") gives the game of that number in the
    // current location; false without the map or such a game.
    virtual bool MapGameCaption(int game, std::wstring* caption) = 0;

    // --- the toolbar panel and the notepad ---
    virtual void RefreshToolbar() = 0;
    virtual void NotepadRecordObject(const std::string& name) = 0;
    // The toolbar panel's hold-open flag is cleared; with `showPanels` its inventory and find-list
    // panels show again and its search-list box is ticked.
    virtual void RestoreToolbarPanels(bool showPanels) = 0;
};

LocationHost& GetLocationHost();
// Null puts back the play tier's own answers with no interface panels (before the program installs
// its host: tests and tools).
void SetLocationHost(LocationHost* host);
