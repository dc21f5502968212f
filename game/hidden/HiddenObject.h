// The staged hidden-object search (game type 2000): a search in numbered stages, each naming its
// own objects in a parameter ("finds", "finds2", ...) and showing them its own way (pictures in the
// image box, names in the toolbar's list, or items handed to the inventory and used back on the
// scene), with the riddle of the next object, a counter, found sounds, and an end it announces a
// second after the last find. Clicks, actions and flights stay the location's (CFindObject).
#pragma once
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/EventManager.h"
#include "game/FindObject.h"

class CBaseGui;
class CBaseListBox;
class CImageBox;

class CHiddenObject : public CFindObject {
public:
    // The find modes of a stage ("_type" empty, "object_list", "revert_xo").
    enum FindMode { kPictureMode = 0, kListMode = 1, kRevertMode = 2 };
    static constexpr int kSearchPlaying = 0;
    static constexpr int kSearchDone = 10;
    // The layer bound that asks for the toolbar panel the game draws itself.
    static constexpr int kToolbarLayerBound = 18000;
    // Milliseconds between the end of the search and the game reported finished.
    static constexpr uint32_t kFinishDelay = 1000;

    CHiddenObject() = default;
    ~CHiddenObject() override;

    bool Init() override;
    void Update(float dt) override;
    void UpdateEffects(float dt) override;
    void RenderGuiLayerRange(int from, int to) override;
    bool IsFinished() override;
    void RefreshFindListBox() override;
    int GetInterfaceKind() override { return m_nFindMode == kRevertMode ? 2 : 0; }
    void GetObjectNameList(std::vector<std::string>& out) override { out = m_vDebugLines; }
    int CountDoneFinds() override;
    void RemoveFromInventory(const std::string& name) override;
    void CompleteFindList() override;
    int GetFindListSize() override;
    void RefreshFindList() override;
    bool AddFindListItem(const THidingObjectDesc* description, CBaseListBox* box, int count) override;
    bool UsesFindList() override { return false; }
    std::string GetFirstObjectToFind() override;
    void OnAllFound() override;
    // Finds everything there is to find, stage after stage (the control centre's forced completion).
    void CompleteAll() override { FinishAllFinds(); }
    void RefreshToolbar(CWorldObject* object) override {}

    // ---- stages ----
    void SetupStage(const std::string& key);
    bool StartNextStage();
    bool HasObjectListControls();
    // The game draws the toolbar panel (when it took its drawing) for a layer range that holds its
    // layer: from < layer <= to.
    bool DrawsToolbarIn(int from, int to) const;
    bool FinishAllFinds();
    // Revert mode: the stage's items go to the inventory once per stage and save.
    virtual void GiveStageItems();
    // An object moved to another state (game event 34).
    virtual void OnObjectIterated(const std::string& name);
    // An item of the stage left the inventory (game event 35).
    void OnRevertItemUsed(const std::string& name);
    void PlayFoundSound(CWorldObject* object);
    bool IsPartOfRemaining(CWorldObject* object);
    int CountRevertFound(int stage);
    void ClearObjectLists();

    // The parameter key of a stage: "finds" for 1, "finds%d" for the others.
    static std::string StageKey(int stage);
    // "finds_stage_count", cut at the last "finds%d" present (the mend against endless stages).
    int StageCount();
    // An object of this game that is still to find: it exists, has a description and is below its
    // last state.
    bool IsStillToFind(CWorldObject* object) const;

    // ---- data (the order of the design) ----
    int m_nFindMode = kPictureMode;
    int m_nSearchState = kSearchPlaying;
    int m_nStage = 0;
    uint32_t m_dwFinishTime = 0;
    std::vector<std::string> m_vStageNames;
    CImageBox* m_pImageBox = nullptr;
    CBaseGui* m_pCountCtrl = nullptr;
    CBaseGui* m_pTitleCtrl = nullptr;
    std::vector<int> m_vCounterStages;
    float m_fSavedImageOffset = 0.0f;
    float m_fSavedImageSpeed = 0.0f;
    int m_nSavedImageMax = 0;
    bool m_bVoiceMuted = false;
    int m_nSavedInventorySkin = 0;
    std::vector<std::string> m_vSoundedNames;
    int m_nToolbarLayer = -1;
    CBaseGui* m_pToolbarPanel = nullptr;
    std::set<CBaseListBox*> m_setObjectListCtrls;
    std::map<std::string, std::string> m_mapObjectListCtrl;
    std::vector<std::string> m_vDebugLines;
    // The cut stage count was logged (once per game).
    bool m_bStageCountLogged = false;

private:
    static void OnGameFinishedEvent(EventSender sender, uintptr_t self);
    static void OnObjectIteratedEvent(EventSender sender, uintptr_t self);
    static void OnItemLeftInventoryEvent(EventSender sender, uintptr_t self);
    void Listen(int event, HubCallback callback);
    void StopListening(int event, HubCallback callback);
    // Play items (HiddenObjectPlay.cpp).
    void UpdateCounter();
    // Sound group 3 (voices) takes its volumes again, and is muted again when asked.
    void ReapplyVoiceGroup(bool mute);
    void RebuildStageDebugLines();
    bool DetectFound();
    void ShowNextDescription(bool removedThisFrame);
    bool IsStageDone();
    void SetEndFlags(bool on);
    // The search is over (state 10): the location's steps read that in findListKind.
    void EndSearch();
    int RemainingFinds() const;
    int ShownPictureCount() const;
    CBaseListBox* ObjectListControl(const std::string& controlName);
};

// Makes the staged, slider and pair searches (types 2000, 2010 and 7) of the game factory.
void RegisterHiddenObjectGames();
