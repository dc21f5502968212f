// The leaner match-3 game's shell: the frame frozen under a modal dialog, the hint button's state,
// the corner start, the change of type that always rebuilds, and bonuses that hit their cells at
// once and take one unit of the carried object.
#include "minigames/match3/Match3Mini.h"

#include "flow/GameScreenLookups.h"
#include "flow/HintButton.h"
#include "flow/ScoreCounter.h"
#include "gui/BaseGui.h"
#include "gui/GuiManager.h"
#include "hud/inventory/MultiElement.h"
#include "minigames/match3/Match3MiniBoard.h"
#include "player/ItemList.h"
#include "player/SaveLocation.h"
#include "world/Match3WorldObject.h"

namespace {

constexpr int kMiniHintDisabled = 4;
constexpr int kMiniHintNormal = 0;

}  // namespace

CMatch3Mini::CMatch3Mini() {
    board = std::make_unique<CMatch3MiniBoard>(this);
    shellStage = kShellPlay;
    leanBonuses = true;
    restoresHintButton = false;
}

bool CMatch3Mini::ModalDialogOpen() const { return GetGuiManager().IsModalDialogOpen() != 0; }

void CMatch3Mini::Update(float dt) {
    if (ModalDialogOpen()) return;
    CMatch3::Update(dt);
}

void CMatch3Mini::AfterBoardSteps() { SetHintButtonState(board->complete ? kMiniHintNormal : kMiniHintDisabled); }

void CMatch3Mini::PlaceStartPieces() {
    startPositions.clear();
    static_cast<CMatch3MiniBoard&>(*board).PlaceInCorners();
    // The pieces fade in with the board's piece alpha as they glide home.
    ctrlAlpha = 0.0f;
}

void CMatch3Mini::ChangeGameType(CBaseGui* sender) {
    int type = gameType;
    for (int k = 0; k < 5 && sender; ++k)
        if (sender == typeButtons[k] || sender->name == CMatch3::TypeButtonName(k)) type = k;
    RebuildForType(type);
}

// ---------------------------------------------------------------- bonuses

CBaseGui* CMatch3Mini::BonusInventory() const { return GetInventoryPanel(); }

bool CMatch3Mini::UseBonus(Match3Bonus kind, const engVector& mouse) {
    if (!CMatch3::UseBonus(kind, mouse)) return false;
    // The chosen cells are hit at once, with their points.
    RunRemovalQueues();
    return true;
}

void CMatch3Mini::TakeUsedBonus() {
    auto* panel = dynamic_cast<CMultiElement*>(BonusInventory());
    LocationState* state = CurrentLocationState();
    if (state && m_pTakenObjectDesc) {
        const std::string& item = m_pTakenObjectDesc->type;
        RemoveItemUnit(state->items, item, false);
        if (panel && !FindItem(state->items, item)) panel->RemoveElement(item);
    }
    RefreshKeepingSelection(panel);
    ConsumeHeldBonus();
}

void CMatch3Mini::RemoveTakenObjectFromInventory() {
    // The unit was taken with the use; this only rebuilds the panel.
    auto* panel = dynamic_cast<CMultiElement*>(BonusInventory());
    if (panel && m_pTakenObjectDesc) panel->RefreshState(nullptr);
}
