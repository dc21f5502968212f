// The objects a finished game takes away and hands out: the dialog "Get_Object_After_Level" that
// presents the objects given (they fly into the inventory when the player picks the picture up),
// and "FinalDialog" with a final picture when nothing is given.
#include <string>

#include "core/MediaServices.h"
#include "data/GameParams.h"
#include "data/GameParamsGlobal.h"
#include "data/LocationRecords.h"
#include "engine/gfx/Sprite.h"
#include "engine/resources/ResourceManager.h"
#include "engine/text/Localization.h"
#include "engine/text/Utf8.h"
#include "engine/util/engVector.h"
#include "flow/FlowGlobals.h"
#include "flow/GameControlCenter.h"
#include "flow/GameScreenLookups.h"
#include "flow/GuiLookup.h"
#include "flow/PlayHost.h"
#include "game/BaseGame.h"
#include "gui/XDialog.h"
#include "player/ItemList.h"
#include "player/ProfileQueries.h"
#include "player/SaveLocation.h"
#include "player/SaveLocationOwner.h"
#include "world/WorldObjectRegistry.h"

namespace {

const TGlobalObject* RewardGlobalObject(const std::string& name) {
    for (const TGlobalObject& global : GetWorldObjectRegistry().globalObjects)
        if (global.name == name) return &global;
    return nullptr;
}

// The current player's item list; null without a profile.
ItemList* RewardItems() {
    SaveLocationOwner* owner = GetProfileQueries().CurrentProfile();
    return owner ? &owner->GetActiveSaveLocation().GetLocationState(g_nCurrentPlayer).items : nullptr;
}

// "FinalDialog" with the final picture centred in it; false when anything is missing.
bool RewardShowFinalPicture(const std::string& picture) {
    auto* dialog = dynamic_cast<CXDialog*>(FindGuiObject("FinalDialog"));
    CBaseGui* back = dialog ? dialog->GetControl("MainBackGround") : nullptr;
    Sprite* sprite = back ? LocationSpriteNamed(picture) : nullptr;
    if (!sprite) return false;
    back->SetSprite(sprite);
    back->stateIndex = 0;
    back->frameIndex = 0;
    back->SetPosition((static_cast<float>(dialog->bounds.right) - sprite->GetWidth()) / 2.0f,
                      (static_cast<float>(dialog->bounds.bottom) - sprite->GetHeight()) / 2.0f);
    dialog->Show();
    return true;
}

// The main game already handed out its objects here once (its saved record holds it).
bool RewardAlreadyGiven() {
    if (!g_pMainGame || !g_pMainGame->recordFlag || !g_pMainGame->GetDescription()) return false;
    SaveLocationOwner* owner = GetProfileQueries().CurrentProfile();
    const GameStateRecord* record = owner ? owner->GetActiveSaveLocation().FindObjectEntry(m_nCurrentSubLocation) : nullptr;
    return record && record->m_mapTexts1.count(g_pMainGame->GetDescription()->n) > 0;
}

}  // namespace

void CGameControlCenter::ShowGameRewardDialog(TGame* desc, bool addToItemList) {
    if (!desc || g_bReplayMode) return;
    ItemList* items = RewardItems();
    for (const std::string& name : desc->kill_inventory.list) {
        if (!GetInventoryPanel() || !items) continue;
        RemoveItemUnit(*items, name, false);
        GetPlayHost().RefreshInventory();
    }
    const TInventoryFinish& given = desc->inventory_finish;
    if (given.list.empty()) {
        if (!desc->final_image.empty()) RewardShowFinalPicture(desc->final_image);
        return;
    }
    if (RewardAlreadyGiven()) return;
    auto* dialog = dynamic_cast<CXDialog*>(FindGuiObject("Get_Object_After_Level"));
    if (dialog) {
        if (ISoundService* sounds = GetMediaServices().sound)
            sounds->Play("get_inventory_obj_after_hiden", false, "get_inventory_obj_after_hiden");
        if (CBaseGui* image = dialog->GetControl("MainImage"); image && g_pLocationResources) {
            if (Sprite* sprite = LocationSpriteNamed(given.image)) image->SetSprite(sprite);
            image->SetPosition(given.delta_obj.x, given.delta_obj.y);
        }
        if (CBaseGui* title = dialog->GetControl("title_desc")) {
            const std::string& first = given.list.front();
            const TGlobalObject* global = RewardGlobalObject(first);
            title->SetText(global ? GetLocalization().GetText(global->name_desc.c_str()) : ToWide(first));
        }
        if (CBaseGui* text = dialog->GetControl("text_desc")) text->SetText(GetLocalization().GetText(given.desc_text.c_str()));
    }
    // The objects are given even when the layout has no dialog to present them.
    if (addToItemList && items)
        for (const std::string& name : given.list)
            if (GetInventoryPanel()) AddItem(*items, name, -1, 1, 0, -1, 1, "");
    if (dialog) dialog->Show();
}

void CGameControlCenter::OnRewardPictureClicked(CBaseGui*) {
    if (auto* dialog = dynamic_cast<CXDialog*>(FindGuiObject("Get_Object_After_Level"))) dialog->Close(1);
}

void CGameControlCenter::OnRewardDialogAccepted(CBaseGui*) {
    CBaseGui* dialog = FindGuiObject("Get_Object_After_Level");
    CBaseGui* image = dialog ? dialog->GetControl("MainImage") : nullptr;
    if (!image || !g_pMainGame || !g_pMainGameDesc) return;
    const TInventoryFinish& given = g_pMainGameDesc->inventory_finish;
    if (given.list.empty() && GetInventoryPanel()) GetPlayHost().RefreshInventory();
    Sprite* sprite = LocationSpriteNamed(given.image);
    float x = image->GetX(), y = image->GetY();
    if (sprite) {
        x += sprite->GetWidth() / 2.0f - sprite->hotX;
        y += sprite->GetHeight() / 2.0f - sprite->hotY;
    }
    // Each object flies from the picture's centre, drawn with the picture, as a dialog hands it out.
    const engVector start{x, y};
    for (const std::string& name : given.list)
        if (RewardGlobalObject(name))
            CBaseGame::AddToInventory(name, g_pMainGame, &start, 0, false, sprite, 0, false, true, 0);
}
