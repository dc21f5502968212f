// The sliding inventory's set-up, frame and drawing: the name line, the opening and closing
// animation, the carried item's move effect, slot offsets, the description popup and centring.
#include "hud/inventory/Inventory.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/DebugDraw.h"
#include "core/MediaServices.h"
#include "data/GameParamsGlobal.h"
#include "data/WorldObjectRecords.h"
#include "engine/gfx/Sprite.h"
#include "engine/text/Localization.h"
#include "flow/FlowGlobals.h"
#include "flow/GameControlCenter.h"
#include "flow/GameScreenLookups.h"
#include "flow/PlayHost.h"
#include "game/BaseGame.h"
#include "game/GameWorldQueries.h"
#include "gui/GuiHost.h"
#include "gui/GuiManager.h"
#include "gui/Interface.h"
#include "hud/inventory/InventoryDescriptions.h"
#include "player/ItemList.h"
#include "player/ProfileQueries.h"
#include "player/SaveLocation.h"
#include "player/SaveLocationOwner.h"

namespace {

constexpr uint32_t kWhite = 0xFFFFFFu;
// The test on each axis is strict, so a step of exactly 1 still counts as standing still.
constexpr float kMouseStill = 1.0f;

IParticleService* InventoryParticles() { return GetMediaServices().particles; }
IAnimationService* InventoryAnimations() { return GetMediaServices().animations; }

// Text that does not start with a number, an empty one included, reads as 0, which leaves an
// offset without effect.
float ParamNumber(const CBaseGui& control, const char* key) {
    return static_cast<float>(std::atof(control.GetParamValue(key).c_str()));
}

engVector Mouse() {
    engVector at;
    GetGuiHost().GetMousePos(&at.x, &at.y);
    return at;
}

bool ModalOpen() { return GetGuiManager().IsModalDialogOpen() > 0; }

// An animation that does not exist counts as played out.
bool AnimationEnded(int animation, float dt) {
    // The checks before UpdateAnimation keep a missing handle or service from holding the panel in
    // Opening or Closing forever.
    IAnimationService* animations = InventoryAnimations();
    return animation == -1 || !animations || animations->UpdateAnimation(animation, dt);
}

void RestartAnimation(int animation) {
    if (IAnimationService* animations = InventoryAnimations(); animations && animation != -1)
        animations->RestartAnimation(animation);
}

// Looks in the current player's list in the active save, not in the panel's elements; null without
// a profile.
const Item* ListedItem(const std::string& name) {
    SaveLocationOwner* profile = GetProfileQueries().CurrentProfile();
    if (!profile) return nullptr;
    return FindItem(profile->GetActiveSaveLocation().GetLocationState(g_nCurrentPlayer).items, name);
}

}  // namespace

CInventory::~CInventory() {
    if (IAnimationService* animations = InventoryAnimations()) {
        animations->ReleaseAnimation(m_hOpenAnim, true);
        animations->ReleaseAnimation(m_hCloseAnim, true);
    }
    if (IParticleService* particles = InventoryParticles()) {
        if (m_hFx != -1) particles->DestroyEmitter(m_hFx);
        if (m_hMoveFx != -1) particles->DestroyEmitter(m_hMoveFx);
    }
    // The move sound is started looping, so the panel stops it before it goes.
    StopMoveSound();
}

// ---- set-up ----

bool CInventory::LoadParams() {
    CMultiElement::LoadParams();
    m_pDescName = GetControl("desc_name");
    IAnimationService* animations = InventoryAnimations();
    if (animations) {
        // A second set-up replaces what the first made.
        animations->ReleaseAnimation(m_hOpenAnim, true);
        animations->ReleaseAnimation(m_hCloseAnim, true);
        m_hCloseAnim = animations->CreateAnimation(GetParamValue("close_anim"));
        m_hOpenAnim = animations->CreateAnimation(GetParamValue("open_anim"));
    }
    const std::string closeSprite = GetParamValue("close_spt");
    // Cleared first, so the test after the resource lookup tells whether the panel's own resources
    // had the sprite; otherwise the common sprites are asked. It may end up null, which Render
    // checks.
    m_pCloseSprite = nullptr;
    if (CInterface* children = GetChildInterface(); children && children->resources && !closeSprite.empty())
        m_pCloseSprite = children->resources->GetSprite(closeSprite);
    if (!m_pCloseSprite) m_pCloseSprite = GetPlayHost().CommonSprite(closeSprite);
    m_vAnimDelta = {ParamNumber(*this, "delta_x_anim"), ParamNumber(*this, "delta_y_anim")};
    m_vFxDelta = {ParamNumber(*this, "delta_x_fx"), ParamNumber(*this, "delta_y_fx")};
    // Both animations are set playing once here; later state changes only restart them.
    if (animations) {
        if (m_hCloseAnim != -1) animations->PlayAnimation(m_hCloseAnim, true);
        if (m_hOpenAnim != -1) animations->PlayAnimation(m_hOpenAnim, true);
    }
    // The old emitter goes before its handle is overwritten, since nothing else keeps that handle.
    // Without a particle name the handle becomes -1, which the update and drawing code test for.
    if (IParticleService* particles = InventoryParticles()) {
        if (m_hFx != -1) particles->DestroyEmitter(m_hFx);
        const std::string fx = GetParamValue("particle_obj");
        m_hFx = fx.empty() ? -1 : particles->CreateEmitter(fx);
        if (m_hFx != -1) particles->StartEmitter(m_hFx);
    }
    return true;
}

// ---- the frame ----

void CInventory::Update(float dt) {
    PassScope pass(*this);
    CMultiElement::Update(dt);
    if (IParticleService* particles = InventoryParticles(); particles && m_hFx != -1) particles->UpdateEmitter(m_hFx, dt);
    if (CBaseGui* inventory = GetInventoryPanel())
        if (CBaseGui* text = inventory->FindChild("template_desc_text", false)) text->Update(dt);
    UpdateNameLine();
    m_fCastTimer -= dt;
    if (m_fCastTimer <= 0) {
        // The timer is set back to a full second, not increased by one, so a long frame of 2.5
        // seconds causes one check and not several.
        m_fCastTimer = 1.0f;
        UpdateCanCastFlags();
    }
    UpdateAnimState(dt);
}

void CInventory::UpdateNameLine() {
    if (!m_pDescName) return;
    if (m_vElements.empty()) {
        m_pDescName->SetText(GetLocalization().GetText("inventory_text_empty"));
        return;
    }
    // std::clamp needs a range that is not reversed, which the return for an empty panel ensures.
    // The scroll position itself is corrected: with 3 elements left, a first index of 4 becomes 2.
    m_nFirst = std::clamp(m_nFirst, 0, GetElementCount() - 1);
    const TOleContainers& first = *m_vElements[static_cast<size_t>(m_nFirst)];
    m_pDescName->SetText(GetLocalization().GetText(first.m_strDescKey.c_str()));
}

// Takes at most one transition per update. Filling or emptying the panel during an animation has
// no effect until that animation has ended, when the settled state looks at the contents again. No
// case here enters OpeningForItem; the switch only carries it on to OpenedForItem.
void CInventory::UpdateAnimState(float dt) {
    const bool empty = m_vElements.empty();
    switch (m_nAnimState) {
    case Opening:
        if (AnimationEnded(m_hOpenAnim, dt)) m_nAnimState = Open;
        break;
    case OpeningForItem:
        if (AnimationEnded(m_hOpenAnim, dt)) m_nAnimState = OpenedForItem;
        break;
    case Closing:
        if (AnimationEnded(m_hCloseAnim, dt)) m_nAnimState = Closed;
        break;
    case Open:
        if (empty) {
            // The state changes even when there is no closing animation; the next update then
            // finds it ended and goes to Closed.
            m_nAnimState = Closing;
            RestartAnimation(m_hCloseAnim);
        }
        break;
    case Closed:
        if (!empty) {
            m_nAnimState = Opening;
            if (ISoundService* sound = GetMediaServices().sound) sound->Play("open_inventory", false, "open_inventory");
            RestartAnimation(m_hOpenAnim);
        }
        break;
    // Unlike Open, this state does not close an empty panel: it waits for the first element and
    // then becomes an ordinary Open.
    case OpenedForItem:
        if (!empty) m_nAnimState = Open;
        break;
    default: break;
    }
}

void CInventory::UpdateInput(float dt) {
    PassScope pass(*this);
    CMultiElement::UpdateInput(dt);
    TrackCursor();
    if (IParticleService* particles = InventoryParticles(); particles && m_hMoveFx != -1)
        particles->UpdateEmitter(m_hMoveFx, dt);
    // Counted down after TrackCursor, which may just have set it to 0.3. With frames of 0.125
    // seconds it reads 0.175, 0.05 and -0.075 at the ends of successive frames, so the sound stops
    // in the third frame without movement.
    m_fMoveTimer -= dt;
    // Repeated on each input update because the number of elements or flights can change at any
    // time.
    if (m_bAutoCenter) AutoCentre();
}

// The last mouse position is stored only while an item is carried and no modal dialog is open, so
// the first frame of a new carry is compared with where the previous one left off.
void CInventory::TrackCursor() {
    m_bMoved = false;
    if (!ModalOpen() && GetTakenElement()) {
        const engVector mouse = Mouse();
        m_bMoved = std::fabs(mouse.x - m_vLastMouse.x) > kMouseStill || std::fabs(mouse.y - m_vLastMouse.y) > kMouseStill;
        m_vLastMouse = mouse;
    }
    // Called even when nothing is carried, so that the effect and its sound can be ended.
    UpdateMoveEffect();
}

// The carried item's move particle runs while it moves over an object that accepts it; its sound
// goes on until the item has been still there for a moment.
void CInventory::UpdateMoveEffect() {
    // The name depends on the taken index alone, not on the take state. The description is looked
    // up once and kept until the name is empty, which saves a lookup on each frame.
    if (GetActiveObjectName().empty())
        m_LastInvDesc = nullptr;
    else if (!m_LastInvDesc)
        m_LastInvDesc = InventoryGlobalObject(GetActiveObjectName());
    IParticleService* particles = InventoryParticles();
    if (particles) {
        if (!m_LastInvDesc && m_hMoveFx != -1) particles->DestroyEmitter(m_hMoveFx);
        if (m_LastInvDesc && m_hMoveFx == -1 && !m_LastInvDesc->inventory_move_fx.empty())
            m_hMoveFx = particles->CreateEmitter(m_LastInvDesc->inventory_move_fx);
    }
    // The sound depends on the emitter: an item without a move effect stays silent even if its
    // description names a move sound.
    if (!particles || m_hMoveFx == -1) {
        StopMoveSound();
        return;
    }
    if (m_bMoved && m_bOverTarget) {
        if (!particles->IsWorking(m_hMoveFx)) particles->StartEmitter(m_hMoveFx);
        // The held channel marks the sound as already running; without that test each moving frame
        // would start another loop.
        if (!m_LastInvDesc->inventory_move_sound.empty() && !m_pMoveSound)
            if (ISoundService* sound = GetMediaServices().sound)
                m_pMoveSound = sound->Play(m_LastInvDesc->inventory_move_sound, true, "inventory_move_sound");
        m_fMoveTimer = kMoveSoundLinger;
    } else {
        if (particles->IsWorking(m_hMoveFx)) particles->StopEmitter(m_hMoveFx, false);
        if (m_fMoveTimer < 0) StopMoveSound();
    }
    // Set in both branches, so the emitter is already at the cursor when the next movement starts
    // it.
    const engVector at = Mouse() + m_LastInvDesc->inventory_move_fx_delta;
    particles->SetEmitterPosition(m_hMoveFx, at.x, at.y);
}

// The handle is dropped even without a sound service, because UpdateMoveEffect starts a new sound
// only when it holds none.
void CInventory::StopMoveSound() {
    if (m_pMoveSound)
        if (ISoundService* sound = GetMediaServices().sound) sound->Stop(m_pMoveSound.get());
    m_pMoveSound.reset();
}

// ---- drawing ----

void CInventory::Render() {
    if (g_pGameControlCenter && g_pGameControlCenter->HasMiniWindow()) return;
    PassScope pass(*this);
    CMultiElement::Render();
    // The hover text is emptied only when no item is taken and the cursor is on no element.
    if (CBaseGui* inventory = GetInventoryPanel())
        if (CBaseGui* text = inventory->FindChild("template_desc_text", false); text && m_nTaken == -1)
            if (GetElementUnderCursor() == -1) text->SetText(L"");
    const engVector at = ScreenPosition() + m_vAnimDelta;
    const uint8_t alpha = GetAlpha();
    IAnimationService* animations = InventoryAnimations();
    switch (m_nAnimState) {
    case Opening:
    case OpeningForItem:
        if (animations && m_hOpenAnim != -1) animations->RenderAnimation(m_hOpenAnim, at.x, at.y, 0, 1, alpha);
        break;
    case Closing:
        if (animations && m_hCloseAnim != -1) animations->RenderAnimation(m_hCloseAnim, at.x, at.y, 0, 1, alpha);
        break;
    case Closed:
        if (m_pCloseSprite) {
            // Alpha fills the top byte above white, so 128 gives 0x80FFFFFF. The cast comes before
            // the shift to keep the top bit out of a signed int.
            const uint32_t colour = static_cast<uint32_t>(alpha) << 24 | kWhite;
            RenderSprite(m_pCloseSprite, at.x, at.y, 0, 1, 1, &colour);
        }
        break;
    // Open and OpenedForItem need no picture over the elements.
    default: break;
    }
}

void CInventory::RenderTakenEffect(const engVector& at) {
    IParticleService* particles = InventoryParticles();
    if (!particles || m_hFx == -1) return;
    // Placed before it is started, so the effect begins at the carried item and not at its last
    // position.
    particles->SetEmitterPosition(m_hFx, at.x + m_vFxDelta.x, at.y + m_vFxDelta.y, true);
    if (!particles->IsWorking(m_hFx)) particles->StartEmitter(m_hFx);
    particles->RenderEmitter(m_hFx);
}

// ---- slots, description and centring ----

void CInventory::GetSlotOffset(int index, engVector& out) {
    // An index that is negative or past the end of the table leaves the offset at zero.
    out = {};
    const TGameParams& params = GameParams();
    if (index < 0) return;
    const auto at = static_cast<size_t>(index);
    if (at < params.inventory_elements_shift.size()) out = params.inventory_elements_shift[at];
    CBaseGame* game = GetGameWorldQueries().MainGame();
    // For interface kind 2 the second table replaces the first shift and is not added to it. With
    // 3 entries in the first table and 2 in the second, index 2 keeps its shift from the first.
    if (game && game->GetInterfaceKind() == 2 && at < params.inventory_elements_shift_revert_xo.size())
        out = params.inventory_elements_shift_revert_xo[at];
}

void CInventory::ShowDescription(int index, const engVector&) {
    if (index == -1 || m_nTakeState != Idle || !IsElementAllowed(index)) return;
    // The cursor must be inside the clip area, edges included, so a slot scrolled partly out of it
    // shows no popup from its hidden part.
    const engVector corner = ScreenPosition() + m_vHotSpot;
    const engVector mouse = Mouse();
    if (mouse.x < corner.x || mouse.y < corner.y || mouse.x > corner.x + m_vClipSize.x ||
        mouse.y > corner.y + m_vClipSize.y)
        return;
    const TOleContainers* element = GetElement(index);
    if (!element) return;
    // The element's description key is tried first as an exact name; only then is the item name
    // tried, which may also match a type.
    const THidingObjectDesc* desc = InventoryGlobalObjectDesc(element->m_strDescKey);
    if (!desc) desc = InventoryGlobalObject(element->m_strName);
    if (!desc) return;
    std::wstring text;
    // The text stored with the player's item wins. The description's own text serves when the item
    // is not listed, has no text key or its key gives an empty text.
    if (const Item* item = ListedItem(element->m_strName); item && !item->text.empty())
        text = GetLocalization().GetText(item->text.c_str());
    if (text.empty() && !desc->text_inv_desc.empty()) text = GetLocalization().GetText(desc->text_inv_desc.c_str());
    if (!ModalOpen() && !text.empty()) GetGuiHost().ShowPopupText(GetParamValue("dlg_popup"), text);
}

void CInventory::AutoCentre() {
    CBaseGui* back = FindChild("back_inv", false);
    if (!back) return;
    int n = GetElementCount();
    // While items fly to the inventory, the number of flights replaces the element count.
    if (g_pGameControlCenter)
        if (CBaseGame* game = GetGameWorldQueries().MainGame(); game && game->HasFlightsToInventory())
            n = static_cast<int>(game->inventoryFlights.size());
    // Kept between 1 and the visible maximum, so an empty panel is centred as if it had one slot.
    n = std::max(std::min(n, m_nMaxVisible), 1);
    // Half the background's right bound minus half the row's width. With a bound of 800, segments
    // of 100, 3 elements and no extra offset this gives 400 - 150 = 250.
    m_vHotSpot.x = ParamNumber(*this, "auto_center_hotspot_x") + static_cast<float>(back->layoutBounds.right) / 2 -
                   static_cast<float>(n) * m_fWidthSegment / 2;
    // Built from the kept hot spot and not the current one, as repeated calls would otherwise add
    // the offset again and again.
    m_vHotSpot.y = m_vKeptHotSpot.y + ParamNumber(*this, "auto_center_hotspot_y");
}

void CInventory::SetAutoCenter(bool on) {
    // A second switch-on must not get past here: it would store the centred hot spot as the one to
    // restore.
    if (on == m_bAutoCenter) return;
    m_bAutoCenter = on;
    if (on) {
        // Saved before AutoCentre, which reads its y and overwrites the hot spot.
        m_vKeptHotSpot = m_vHotSpot;
        AutoCentre();
    } else {
        m_vHotSpot = m_vKeptHotSpot;
    }
}

// ---- lookups ----

std::string CInventory::GetActiveObjectName() const {
    return ValidIndex(m_nTaken) ? m_vElements[static_cast<size_t>(m_nTaken)]->m_strName : std::string();
}

TOleContainers* CInventory::GetTakenElement() const {
    // Null in the other take states even when the taken index is valid, so the result can differ
    // from what GetActiveObjectName reports.
    if (m_nTakeState != Taken && m_nTakeState != PutBack && m_nTakeState != Returning) return nullptr;
    return GetElement(m_nTaken);
}

// Asking for a position can scroll the panel, by just enough to show the item. With 4 visible
// slots, first index 2 and the item at 7, element 4 is selected, so the item takes the last slot.
engVector CInventory::GetItemPosition(const std::string& item, bool centre) {
    const int index = FindElementIndex(item);
    if (index == -1) return {-1000.0f, -1000.0f};
    if (index >= m_nFirst + GetMaxVisible())
        SelectElement(index - GetMaxVisible() + 1);
    else if (index < m_nFirst)
        SelectElement(index);
    engVector at = GetElementPosition(item, false);
    if (centre) at += GetSegmentSize() * 0.5f;
    return at;
}

// Matches the description key, whereas GetItemPosition finds its element by item name.
TOleContainers* CInventory::FindElementByName(const std::string& descKey) const { return FindByDescKey(descKey); }
