// The bar at the bottom of a location: it switches between the inventory (kind 0), the find list
// (1) and the description panel (2) of its child interface, reacts to its buttons, the lock and
// the mouse resting over the inventory, and lays itself out for each game and arriving object.
#pragma once
#include <cstdint>
#include <string>

#include "gui/BaseGui.h"

class CBaseGame;
class CButton;
class CCheckBox;
class CGameControlCenter;
struct TGame;

class CToolbarPanel : public CBaseGui {
public:
    enum Kind { kInventory = 0, kFindList = 1, kDescription = 2 };

    void Release() override;
    void Update(float dt) override;
    bool LoadParams() override;
    CBaseGui* Clone() override;
    void UpdateInput(float dt) override;
    bool OnMessage(const Msg& message) override;

    // Panel mechanics.
    CBaseGui* GetPanel(int kind);
    bool IsPanelClosed(int kind);
    bool IsPointOverToolbar(float x, float y);
    void OpenPanel(int kind, bool atOnce, bool ignoreGameParams);
    void ClosePanel(int kind, bool atOnce);
    void SetToolbarPanelVisible(int kind, bool visible, bool fade);
    void ApplyLock();
    void PlaceLockButton();
    void HoverToggle();
    bool IsMouseOverInventoryArea();
    void ToggleInventory();
    void ShowInventoryPanel();
    void ShowFindPanel();
    void OnTutorialStepsDone();
    void OnTutorialEnded();
    bool InDescriptionMode();

    // Layout for games and arriving objects.
    void SetGame(CBaseGame* game);
    // The game is destroyed: the panels are no longer laid out for it (until the next SetGame).
    void ForgetGame(const CBaseGame* game) {
        if (m_pGame == game) m_pGame = nullptr;
    }
    void OnGameStateChanged(CBaseGame* game);
    void OnMiniGameClosed(const TGame* desc);
    void OnObjectAddedToInventory();
    void ShowFindPanelIfHidden();
    void OnObjectFlyEnd();
    void OnTakenObjectUsedUp();
    bool EnterDescriptionMode(CBaseGame* game);
    bool CheckWordGamePanel(CBaseGame* game, int state);
    bool ApplyGameDescription(CBaseGame* game, int state);

    CGameControlCenter* m_pControlCenter = nullptr;
    CButton* m_pInventoryBtn2 = nullptr;
    CCheckBox* m_pInventoryBtn = nullptr;
    CCheckBox* m_pSearchListBtn = nullptr;
    CCheckBox* m_pLockBtn = nullptr;
    CBaseGui* m_pRemainingObj = nullptr;
    CBaseGame* m_pGame = nullptr;
    bool m_bFirstKillDone = false;
    bool m_bHoverToggle = true;
    bool m_bHoldOpen = false;
    bool m_bDescMode = true;
    bool m_bPinned = false;
    bool m_bPinPending = false;

    // The four step patterns, each skipped for a missing panel.
    static void ShowAtOnce(CBaseGui* panel);
    static void HideAtOnce(CBaseGui* panel);
    static void FadeIn(CBaseGui* panel);
    static void FadeOut(CBaseGui* panel);

private:
    void RegisterTutorialStepsDone();
    void LayOutFindList(CBaseGame* game);
    bool InventoryFirstForStep(CBaseGame* game);
    void PutTokenOnPlace(const std::string& token, bool offerPicture);
    void ShowMiniGameInfoButtons(bool shown, bool difficulty);
    static bool ParallelKeepsPanels();
};

// The toolbar panel of the game screen (GetToolbarPanel), null when there is none or it is another
// control.
CToolbarPanel* CurrentToolbarPanel();
// The parallel game the toolbar's refusals look at: the last running one of the main game's
// parallel games; null when none runs.
const TGame* ToolbarParallelGameDesc();
