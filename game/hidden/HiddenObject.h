// The staged hidden-object search (game type 2000): a search in numbered stages, each naming its
// own objects in a parameter ("finds", "finds2", ...) and showing them its own way (pictures in the
// image box, names in the toolbar's list, or items handed to the inventory and used back on the
// scene), with the riddle of the next object, a counter, found sounds, and an end it announces a
// second after the last find. Clicks, actions and flights stay the location's (CFindObject).
// Data keys of CHiddenObject:
//   the keys of CFindObject (game/FindObject.h), and in the game record's "game_params" (entries "key:value"):
//     "finds": list "name|name" (or "type#count" entries); required: the objects of stage 1.
//     "finds2", "finds3", ...: the same for stage 2, 3, ...; default none (one stage).
//     "finds_stage_count": whole number; default 0 (one stage). The number of stages.
//     "finds_type", "finds2_type", ...: text; default the stage before's. A stage's mode: empty shows
//     pictures in the "imagebox" control, "object_list" names in the toolbar's list, "revert_xo" hands the
//     objects to the inventory to be used back on the scene.
//     "finds_toolbar_panel_layer", "finds2_toolbar_panel_layer", ...: whole number; default none. The game
//     layer at which the game draws the toolbar panel in that stage.
//     "imagebox": control name; default none. The picture box of the picture mode.
//     "speed_image", "offset_image": numbers; default the box's own. Its speed and its spacing (pixels).
//     "max_image": whole number; default the box's own. How many pictures it shows.
//     "countctrl": control name; default none. The counter of finds left.
//     "counter_active_on_levels": list "n|n" of stage numbers; default none. The stages that show it.
//     "title_control": control name; default none. Its text is "title_text" (a localisation key), else its own.
//     "place_desc_font": font name; default the control's "default_font". The riddle text's font.
//     "count_token": text; default none. Replaced in a riddle by the number of finds left in the stage.
//     "typewriter": text; default empty. Not empty: the riddle is typed in the stages "typewriter_level"
//     lists ("n|n") at the speed "typewriter_speed" (number; 0 or none: 10).
//     "set_inventory_skin": whole number; default the panel's own. The inventory panel's skin meanwhile.
//     "play_find_sound": text; default empty. "1": no found sound.
//     "dont_kill_event_items", "match3_ignore_items": lists "a;b"; default none. Revert mode: items used
//     back that send no found event, and that are not recorded.
//     "special_vo": text; default empty. Not empty: every paused sound resumes at the start.
//   each object description to find:
//     "global_desc": localisation key or sprite name; default none. The riddle shown for the next object (a
//     sprite name shows that sprite instead); coloured by its state's "global_desc_text_color" (hexadecimal).
//   Worked example: demo/generator/garden_search.cpp; tests/minigames/harness/fixtures/HiddenObjectFixtures.cpp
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
    // layer: from < layer <= to; not while the developer's mini-window interface switch is on.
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
    // "finds_stage_count", cut at the last "finds%d" present (the mend against endless stages); an
    // absent stage below it is played, empty.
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
