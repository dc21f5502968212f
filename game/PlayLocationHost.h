// The location host's answers that the play tier gives itself: the engine's pointer and keys, the
// tutorial manager, the control centre's pause and play state, the registry, the movies, the
// current profile and its saved location, the sounds and the scene effects. The interface panels
// (the toolbar, the inventory, the notepad), the screen's scale and the pointer's warp through it
// are the program's to add.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "game/LocationHost.h"

class PlayLocationHost : public LocationHost {
public:
    void PointerPosition(float* x, float* y) override;
    bool KeyHeld(int key) override;
    bool KeyWentDown(int key) override;
    bool KeyWentUp(int key) override;

    bool CurrentTutorialStep(TutorialStepView* step) override;
    void TutorialRecordFoundObject(const std::string& type) override;
    void TutorialRecordClickedObject(const std::string& name) override;
    void TutorialRecordClickedActive(const std::string& type) override;

    bool GamePaused() override;
    int ControlCentreState() override;
    bool DialogBlocking() override;
    bool IsTransitionObject(CWorldObject* object) override;
    bool DeferredEntryPending() override;
    int CursorIndex(const std::string& name) override;
    bool ObjectCursorOption() override;
    bool ImageBoxAccepts(CBaseGui* imageBox, const std::string& picture) override;

    LocationDeveloperSwitches& DeveloperSwitches() override;

    void AddScore(int amount) override;
    void AddCollectionScore(int amount) override;
    bool AlwaysScore() override;

    void MarkSubLocationCompleted() override;
    bool HasCurrentSubLocation() override;
    void AddMoney(int amount) override;
    bool SavedSceneTexts(int game, std::string* first, std::string* second) override;
    std::string SavedGameValue(int game, const std::string& key) override;
    std::string LogsFolder() override;

    void PlaySound(const std::string& name, const char* label) override;
    uint32_t PlayRenderedSound(std::shared_ptr<const PcmData> pcm) override;
    void ActivateSceneEffect(const std::string& name) override;
    void DeactivateSceneEffect(const std::string& name) override;

    bool MovieBlocksScene(const std::string& name) override;
    bool BlockingMoviePlaying() override;

    Sprite* InterfaceSprite(const std::string& name) override;
    void DrawSprite(Sprite* sprite, float x, float y, float hscale, float vscale) override;
};

// The play tier's answers with no interface panels (a scale of 1, no inventory, nothing to tell the
// toolbar or the notepad): what the location sees before the program installs its host, as tests
// and tools run it.
class PanelFreeLocationHost : public PlayLocationHost {
public:
    void PointerScale(float* sx, float* sy) override;
    void MovePointer(float x, float y, bool window) override;
    int InventoryPanelState() override { return 0; }
    bool InventoryItemHeld() override { return false; }
    bool InventoryHasActiveElement() override { return false; }
    bool MapGameCaption(int, std::wstring*) override { return false; }
    void RefreshToolbar() override {}
    void NotepadRecordObject(const std::string&) override {}
    void RestoreToolbarPanels(bool) override {}
};
