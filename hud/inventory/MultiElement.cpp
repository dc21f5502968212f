// The element panel's set-up from the layout, its copy and its release, and the apply and return
// of a taken element.
#include "hud/inventory/MultiElement.h"

#include <algorithm>
#include <cstdlib>

#include "core/EventManager.h"
#include "core/MediaServices.h"
#include "engine/resources/RenderTargetManager.h"
#include "flow/GameScreenLookups.h"
#include "flow/PlayHost.h"
#include "gui/Interface.h"

namespace {

// The first two values choose the event group in AddListener and the next three the event within a
// group, so kPanelGameEvents and kPanelClick can both be 1 without clashing.
constexpr int kPanelGuiEvents = 0;
constexpr int kPanelGameEvents = 1;
constexpr int kPanelClick = 1;
constexpr int kObjectStateChanged = 34;
constexpr int kObjectFlightEnded = 4;
constexpr int kMultiElementGuiType = 9;

IParticleService* PanelParticles() { return GetMediaServices().particles; }

}  // namespace

CMultiElement::CMultiElement() { guiType = kMultiElementGuiType; }

CMultiElement::~CMultiElement() {
    // Listeners go first: they are registered under this object's address, and an event arriving
    // later would call into a destroyed panel. The elements are only dropped by reference, since a
    // clone may share them.
    GetEventManager().RemoveListenersOf(reinterpret_cast<uintptr_t>(this));
    DestroyEmitters();
    for (auto& [key, effect] : m_vAttachedFx) effect.Release();
    m_vAttachedFx.clear();
    m_vElements.clear();
}

// ---- set-up ----

bool CMultiElement::LoadParams() {
    // The linked controls are read before Listen, which registers on the buttons found there.
    CBaseGui::LoadParams();
    ReadParams();
    ReadLinkedControls();
    // A second set-up (a control two layout states share) replaces the emitters of the first.
    DestroyEmitters();
    // The names are kept as well as used, so that Clone can make its own emitters from them.
    m_EmitterNames = {GetParamValue("return_fx"), GetParamValue("hint_particle"), GetParamValue("item_slot_back_emitter")};
    MakeEmitters();
    if (CInterface* children = GetChildInterface(); children && children->resources) {
        GuiResources* sprites = children->resources;
        const std::pair<Sprite**, const char*> morph[] = {
            {&m_pMorphOff, "icon_morph_disable"}, {&m_pMorphOn, "icon_morph_enable"}, {&m_pMorphPlain, "icon_morph"}};
        // Only a sprite that is still null is looked up, so a repeated set-up, or a clone that
        // copied the pointers, keeps the ones it has.
        for (const auto& [sprite, key] : morph)
            if (!*sprite) *sprite = sprites->GetSprite(GetParamValue(key));
    }
    // The backlight is searched for under the current inventory panel, which need not be this
    // object. When it is not found, the earlier pointer stays.
    if (CBaseGui* inventory = GetInventoryPanel())
        if (CBaseGui* backlight = inventory->FindChild("backlight_inventory_element", false))
            m_pBacklight = backlight->GetCurrentFrameSprite();
    Listen();
    return true;
}

void CMultiElement::ReadParams() {
    // atof and atoi give 0 for text that does not start with a number. A flag is therefore on for
    // "1" but off for "true".
    auto number = [this](const char* key) { return static_cast<float>(std::atof(GetParamValue(key).c_str())); };
    auto flag = [this](const char* key) { return std::atoi(GetParamValue(key).c_str()) != 0; };
    m_fWidthSegment = number("width_segment");
    m_fHeightSegment = number("height_segment");
    m_vHotSpot = {number("hos_spot_x"), number("hos_spot_y")};
    m_vClipHotSpot = {number("hos_spot_rt_x"), number("hos_spot_rt_y")};
    m_vTextDelta = {number("text_delta_x"), number("text_delta_y")};
    m_vHintDelta = {number("hint_delta_x"), number("hint_delta_y")};
    m_fHintAlphaMin = number("min_alpha_hint");
    m_fHintAlphaMax = number("max_alpha_hint");
    m_fHintAlphaSpeed = number("coeff_alpha_hint");
    m_bDraggable = flag("drugable");
    m_bHorizontal = flag("horizontal");
    // The lower limit keeps at least one slot visible: "0", "-2" and unreadable text all become 1.
    m_nMaxVisible = std::max(1, std::atoi(GetParamValue("max_visible").c_str()));
    m_bSelectable = flag("selectable");
    m_bFirstIsHover = flag("test_per_first_shift");
    m_strScrollSound = GetSoundParam("scroll_sound");
    m_strTakeSound = GetSoundParam("take_sound");
    m_strGiveSound = GetSoundParam("give_sound");
    m_vMorphDelta = {number("delta_icon_morph_x"), number("delta_icon_morph_y")};
    // Reset first, so that a second set-up without a known render target does not keep the size
    // from the one before.
    m_vClipSize = {};
    const std::string target = GetParamValue("render_target");
    if (RenderTargetEntry* entry = target.empty() ? nullptr : GetPlayHost().FindRenderTarget(target))
        m_vClipSize = {static_cast<float>(entry->width), static_cast<float>(entry->height)};
}

// The scroll buttons and the count text's control, among the panel's own children; an absent id
// names no button.
void CMultiElement::ReadLinkedControls() {
    // The id is written as a number, so "12" asks for control 12. The count text further down is
    // found by the parameter's text itself. All three pointers are overwritten on each call, which
    // lets a clone call this again to bind to its own children.
    auto byId = [this](const char* key) {
        const std::string id = GetParamValue(key);
        return id.empty() ? nullptr : GetControlById(std::atoi(id.c_str()));
    };
    m_pLeftButton = byId("left_button_id");
    m_pRightButton = byId("right_button_id");
    m_pTemplateText = GetControl(GetParamValue("template_text_id").c_str());
    // The count text is drawn for each element by the panel, never on its own.
    if (m_pTemplateText) m_pTemplateText->manualRender = true;
}

// Handles are overwritten without being destroyed, so none may be live here: LoadParams calls
// DestroyEmitters first, and Clone calls this on a new object. Without a particle service the
// handles keep their values.
void CMultiElement::MakeEmitters() {
    IParticleService* particles = PanelParticles();
    if (!particles) return;
    auto make = [particles](const std::string& name) { return name.empty() ? -1 : particles->CreateEmitter(name); };
    m_hReturnFx = make(m_EmitterNames.returnFx);
    m_hHintFx1 = make(m_EmitterNames.hintParticle);
    m_hHintFx2 = make(m_EmitterNames.hintParticle);
    // The two hint emitters share one name, one for each element of a hinted pair. They are
    // stopped at once and wait for a hint, whereas the slot background starts running right here.
    for (int hint : {m_hHintFx1, m_hHintFx2})
        if (hint != -1) particles->StopEmitter(hint, true);
    m_hSlotBackFx = make(m_EmitterNames.slotBack);
    if (m_hSlotBackFx != -1) particles->StartEmitter(m_hSlotBackFx);
}

// Each handle returns to -1 even when the particle service is gone, so set-up and the destructor
// can both call this and a repeated call does nothing.
void CMultiElement::DestroyEmitters() {
    IParticleService* particles = PanelParticles();
    for (int* emitter : {&m_hHintFx1, &m_hHintFx2, &m_hReturnFx, &m_hSlotBackFx}) {
        if (*emitter != -1 && particles) particles->DestroyEmitter(*emitter);
        *emitter = -1;
    }
}

// The scroll buttons' clicks and the game events 34 and 4, for as long as the scene lasts.
void CMultiElement::Listen() {
    // Without this guard a second set-up would register the same handlers again, and one click
    // could scroll twice.
    if (m_bListening) return;
    m_bListening = true;
    CEventManager& events = GetEventManager();
    // This address is the key by which the destructor removes the listeners, so both places have
    // to form it in the same way.
    const auto self = reinterpret_cast<uintptr_t>(this);
    if (m_pLeftButton)
        events.AddListener(kPanelGuiEvents, kPanelClick, reinterpret_cast<EventSender>(m_pLeftButton), self,
                           &CMultiElement::ScrollBackClicked, true);
    if (m_pRightButton)
        events.AddListener(kPanelGuiEvents, kPanelClick, reinterpret_cast<EventSender>(m_pRightButton), self,
                           &CMultiElement::ScrollForwardClicked, true);
    events.AddListener(kPanelGameEvents, kObjectStateChanged, kAnySender, self, &CMultiElement::OnMorphStatesChanged,
                       true);
    events.AddListener(kPanelGameEvents, kObjectFlightEnded, kAnySender, self, &CMultiElement::OnObjectFlyEnd, true);
}

// ---- copy ----

// The copy shares the source's elements; its emitters and its attached effects' emitters are its
// own (the source destroys its own), its scroll buttons and count text control are its own
// children, and it registers for no event until its own set-up.
CBaseGui* CMultiElement::Clone() {
    auto* copy = new CMultiElement();
    copy->CopyFrom(*this);
    // State is carried over field by field, so a new field that a clone needs has to be added to
    // this list. The emitter handles are left out on purpose, because two panels would otherwise
    // destroy the same emitters.
    copy->m_nTakeState = m_nTakeState;
    copy->m_vElements = m_vElements;
    copy->m_strApplyTarget = m_strApplyTarget;
    copy->m_fApplyWait = m_fApplyWait;
    copy->m_bApplyPending = m_bApplyPending;
    copy->m_vReturnPos = m_vReturnPos;
    copy->m_bReturnWanted = m_bReturnWanted;
    copy->m_bReturnAtOnce = m_bReturnAtOnce;
    copy->m_bLeftWasDown = m_bLeftWasDown;
    copy->m_nLastFirst = m_nLastFirst;
    copy->m_vAttachedFx = m_vAttachedFx;
    // The map copy brings the source's handles along. They are reset so that releasing the copy's
    // effects cannot end those still running in the source; the keys and the rest of each entry
    // stay.
    for (auto& [key, effect] : copy->m_vAttachedFx) {
        effect.emitter = -1;
        effect.sound.channel.reset();
        effect.sound.secondChannel.reset();
    }
    copy->m_nTaken = m_nTaken;
    copy->m_vTextDelta = m_vTextDelta;
    copy->m_strHighlight = m_strHighlight;
    copy->m_pCombineSprite = m_pCombineSprite;
    copy->m_pBacklight = m_pBacklight;
    copy->m_strCombineSource = m_strCombineSource;
    copy->m_strCombineResult = m_strCombineResult;
    copy->m_nFirst = m_nFirst;
    copy->m_fWidthSegment = m_fWidthSegment;
    copy->m_fHeightSegment = m_fHeightSegment;
    copy->m_vHotSpot = m_vHotSpot;
    copy->m_vClipHotSpot = m_vClipHotSpot;
    copy->m_bDraggable = m_bDraggable;
    copy->m_vGrabOffset = m_vGrabOffset;
    copy->m_bHorizontal = m_bHorizontal;
    copy->m_nMaxVisible = m_nMaxVisible;
    copy->m_vScroll = m_vScroll;
    copy->m_nSelected = m_nSelected;
    copy->m_bSelectable = m_bSelectable;
    copy->m_strScrollSound = m_strScrollSound;
    copy->m_strGiveSound = m_strGiveSound;
    copy->m_strTakeSound = m_strTakeSound;
    copy->m_bFirstIsHover = m_bFirstIsHover;
    copy->m_mapFade = m_mapFade;
    copy->m_HintWink = m_HintWink;
    copy->m_vHintDelta = m_vHintDelta;
    copy->m_fHintAlphaMin = m_fHintAlphaMin;
    copy->m_fHintAlphaMax = m_fHintAlphaMax;
    copy->m_fHintAlphaSpeed = m_fHintAlphaSpeed;
    copy->m_vClipSize = m_vClipSize;
    copy->m_vDragScale = m_vDragScale;
    copy->m_pMorphOff = m_pMorphOff;
    copy->m_pMorphOn = m_pMorphOn;
    copy->m_pMorphPlain = m_pMorphPlain;
    copy->m_vMorphDelta = m_vMorphDelta;
    copy->m_bTakeBlocked = m_bTakeBlocked;
    copy->m_fHintTime = m_fHintTime;
    copy->m_nHint1 = m_nHint1;
    copy->m_nHint2 = m_nHint2;
    copy->m_nFlags = m_nFlags;
    copy->m_EmitterNames = m_EmitterNames;
    // Needs the names copied just above. In the same way the children have to be copied before
    // ReadLinkedControls, which searches among them.
    copy->MakeEmitters();
    CopyChildrenTo(copy);
    copy->ReadLinkedControls();
    return copy;
}

void CMultiElement::CloneWithName(const char* cloneName, CBaseGui** clone) {
    CBaseGui::CloneWithName(cloneName, clone);
    // The buttons and the count text are looked up again once the base call has finished, so the
    // pointers match the children the clone then has. A null output pointer or a clone of another
    // class is skipped.
    if (auto* copy = clone ? dynamic_cast<CMultiElement*>(*clone) : nullptr) copy->ReadLinkedControls();
}

// ---- the panel's own operations ----

void CMultiElement::Clear() {
    m_nSelected = -1;
    // The icons have no destructor that frees their handles, so dropping the elements alone would
    // leave emitters and movies behind. A clone sharing these elements sees the same icons
    // released. m_nTaken is not reset, so readers have to compare it with the element count, as
    // InventoryHasActiveElement does.
    for (const intrusive_ptr<TOleContainers>& element : m_vElements)
        for (InventoryIcon& icon : element->m_vIcons) icon.Release();
    m_vElements.clear();
}

// What ApplyTaken and ReturnTaken begin with: the return effect stops at once, and a loud call
// tells the panel's listeners.
void CMultiElement::EndCarry(bool quiet) {
    if (IParticleService* particles = PanelParticles(); particles && m_hReturnFx != -1)
        particles->StopEmitter(m_hReturnFx, true);
    // Sent before ApplyTaken or ReturnTaken writes its fields, so what a listener changes in them
    // during the message is overwritten afterwards.
    if (!quiet) SendGuiMessage(kTakeNotification);
}

// Does not check that an element is taken; callers decide that. Clearing m_bReturnWanted drops an
// earlier request to fly back, which would conflict with the apply.
void CMultiElement::ApplyTaken(bool quiet) {
    EndCarry(quiet);
    m_bApplyPending = true;
    m_nTakeState = Applied;
    m_bReturnWanted = false;
}

// Leaves m_bApplyPending and m_bReturnAtOnce alone, so a caller that wants an immediate return
// raises the second flag itself, as CloseInventoryPanelAtOnce does.
void CMultiElement::ReturnTaken(bool quiet) {
    EndCarry(quiet);
    m_bReturnWanted = false;
    m_nTakeState = PutBack;
}
