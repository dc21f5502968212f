// The match-3 game's inventory bonuses: an object carried from the inventory over the board lights
// up the pieces it would take (a bomb's area, a rocket's line, a colour, a destroyer's area, every
// plain piece for the shuffle); dropped, it queues them for removal, keeps a random part of them,
// or shuffles them, and the object leaves the player's item list (one reserved unit, when it holds any).
#include <algorithm>
#include <cmath>

#include "core/MediaServices.h"
#include "flow/FlowGlobals.h"
#include "flow/GuiLookup.h"
#include "gui/BaseGui.h"
#include "hud/inventory/Inventory.h"
#include "hud/inventory/InventoryDescriptions.h"
#include "minigames/match3/Match3Game.h"
#include "player/ItemList.h"
#include "player/SaveLocation.h"
#include "world/Match3WorldObject.h"
#include "world/ObjectLoading.h"

namespace {

const char* BonusSound(Match3Bonus kind, const THidingObjectDesc& desc) {
    switch (kind) {
        case kBonusBomb: return desc.type == "bomb" ? "bomb_explode" : nullptr;
        case kBonusRocket: return "rocket_explode";
        case kBonusTri: return "tri_explode";
        case kBonusDestroyer: return "dynamit_explode";
        case kBonusShuffle: return "color_random";
        default: return nullptr;
    }
}

}  // namespace

bool CMatch3::IsArtefactOrFallenDown(const THidingObjectDesc* desc) { return CMatch3Board::IsArtefactOrFallenDown(desc); }

CBaseGui* CMatch3::BonusInventory() const { return FindGuiObject("inventory"); }

std::string CMatch3::SelectedInventoryName() const {
    auto* panel = dynamic_cast<CMultiElement*>(BonusInventory());
    const TOleContainers* element = panel ? panel->GetSelectedContainer() : nullptr;
    return element ? element->m_strName : std::string();
}

// ---------------------------------------------------------------- the preview

void CMatch3::ReplaceBonusPreview(std::map<int, Match3PieceRef>& pieces, std::set<int>& layers) {
    CMatch3Board& b = *board;
    for (const auto& [cell, piece] : bonusPreview) {
        auto kept = pieces.find(cell);
        if ((kept == pieces.end() || kept->second != piece) && b.GetCellOfPiece(piece.get()) == cell)
            b.ResetPieceLook(cell, piece.get());
    }
    bonusPreview = std::move(pieces);
    bonusLayers = std::move(layers);
}

// ---------------------------------------------------------------- the frame's step

bool CMatch3::ApplyInventoryBonus() {
    CMatch3Board& b = *board;
    auto* inventory = dynamic_cast<CMultiElement*>(BonusInventory());
    if (!inventory) return false;
    if (inventory->GetTakeState() == CMultiElement::Taken && b.buttonDown && !b.buttonWasDown && m_pTakenObjectDesc) {
        // A press lets the carried object go: the panel takes it back, and the release drops the
        // bonus. Nothing else answers the press while the board plays in the mini window.
        inventory->ReturnTaken(true);
        inventory->m_bReturnWanted = true;
    }
    if (inventory->GetTakeState() == CMultiElement::Taken) {
        if (!m_pTakenObjectDesc) {
            auto* sliding = dynamic_cast<CInventory*>(inventory);
            const std::string name =
                sliding ? sliding->GetActiveObjectName() : inventory->GetElementName(inventory->GetTakenIndex());
            m_pTakenObjectDesc = InventoryGlobalObject(name);
            if (!m_pTakenObjectDesc) return true;
        }
        if (!b.pointAnimations.empty()) return true;  // the preview stays as it is
        std::map<int, Match3PieceRef> pieces;
        std::set<int> layers;
        const engVector point = b.mouse + boardOffset;
        if (!b.IsPointOverBorder(point))
            b.CollectBonusCells(CMatch3Board::BonusOf(*m_pTakenObjectDesc), m_pTakenObjectDesc->radius_effect, point,
                                leanBonuses, pieces, layers);
        ReplaceBonusPreview(pieces, layers);  // d, e
        return true;
    }
    if (b.buttonDown) return false;
    if (!m_pTakenObjectDesc) return false;
    if (UseBonus(CMatch3Board::BonusOf(*m_pTakenObjectDesc), b.mouse))
        TakeUsedBonus();
    else
        PlaySoundNamed("give_artefact");
    bonusPreview.clear();
    bonusLayers.clear();
    m_pTakenObjectDesc = nullptr;
    return false;
}

bool CMatch3::UseBonus(Match3Bonus kind, const engVector& mouse) {
    CMatch3Board& b = *board;
    if (bonusPreview.empty() && bonusLayers.empty()) return false;
    if (!bonusPreview.empty())
        if (const char* sound = BonusSound(kind, *m_pTakenObjectDesc)) PlaySoundNamed(sound);
    if (kind == kBonusShuffle) {
        shuffling = shuffleStarted = b.ShuffleCells(bonusPreview);
    } else if (!bonusPreview.empty()) {
        if (kind == kBonusDestroyer) b.KeepRandomPart(bonusPreview);
        for (const auto& [cell, piece] : bonusPreview) {
            const THidingObjectDesc* d = piece ? piece->GetDescription() : nullptr;
            removalQueue.emplace_back(cell, d ? d->name : std::string());
        }
    }
    layerHitQueue.insert(layerHitQueue.end(), bonusLayers.begin(), bonusLayers.end());
    if (!leanBonuses) b.PlayBonusUseEffects(m_pTakenObjectDesc, mouse);
    return true;
}

void CMatch3::RefreshKeepingSelection(CMultiElement* panel) {
    if (!panel) return;
    const int selected = panel->m_nSelected;
    panel->RefreshState(nullptr);
    if (selected >= panel->GetElementCount()) panel->m_nSelected = panel->GetElementCount() - 1;
}

void CMatch3::TakeUsedBonus() {
    RefreshKeepingSelection(dynamic_cast<CMultiElement*>(BonusInventory()));
    ConsumeHeldBonus();
}

void CMatch3::RemoveTakenObjectFromInventory() {
    auto* inventory = dynamic_cast<CMultiElement*>(BonusInventory());
    LocationState* state = CurrentLocationState();
    if (!inventory || !m_pTakenObjectDesc) return;
    // A use gives up one reserved unit when the entry holds any; otherwise the entry leaves the
    // list whatever its count.
    if (state) RemoveItemUnit(state->items, m_pTakenObjectDesc->type, true);
    inventory->RefreshState(nullptr);
}

void CMatch3::ForgetBonusUnlessHeld(bool held) {
    if (held || board->buttonDown) return;
    bonusPreview.clear();
    bonusLayers.clear();
    m_pTakenObjectDesc = nullptr;
}
