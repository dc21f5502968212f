// The pets screen; see PetsDialog.h.
#include "meta/pets/PetsDialog.h"

#include <algorithm>

#include <pugixml.hpp>

#include "core/DebugDraw.h"
#include "core/EventManager.h"
#include "core/Motion.h"
#include "data/Vocabulary.h"
#include "engine/files/DataPath.h"
#include "engine/files/GameLog.h"
#include "engine/gfx/Sprite.h"
#include "engine/resources/ResourceManager.h"
#include "flow/GameCursor.h"
#include "gui/Button.h"
#include "gui/GuiHost.h"
#include "gui/GuiManager.h"
#include "gui/Interface.h"
#include "meta/pets/BuyPetsDialogEx.h"
#include "player/ProfileQueries.h"
#include "player/SaveLocation.h"
#include "player/SaveLocationOwner.h"
#include "scenes/PopupController.h"
#include "xml/XmlFiles.h"

namespace {
// Runs the pets screen: it loads the pets from a data file, shows them in the scene or in a
// scrolling strip, and handles hovering, clicks and purchases. LoadParams builds the pets and
// connects the buttons; Show then reads each pet's progress from the save and loads its media, and
// Close releases the media, writes the progress back and saves the game. In between, Update finds
// the pet under the mouse, passes clicks to it, scrolls the strip and plays random sounds. Drawing
// happens either just before a chosen layer control or after all the controls. The button handlers
// are static functions that get the dialog back from the listener's data value.
constexpr int kPetsClickNote = 1;
constexpr int kPetsRenderPriority = 50;
constexpr int kPetsNoActivePriorityStep = 10;
constexpr int kPetsHandCursor = 8;
constexpr int kPetsMenuLayer = 1;
constexpr int kPetsLocationLayer = 2;
// The state index of an owned pet at rest; random sounds and the show-animation button both select
// pets by it.
constexpr uint32_t kPetsResting = 3;
const char* const kPetsWhat = "Pets file";

uintptr_t PetsData(const void* p) { return reinterpret_cast<uintptr_t>(p); }

SaveLocationOwner* PetsProfile() { return GetProfileQueries().CurrentProfile(); }

void PetsListen(CBaseGui* sender, CPetsDialog* dialog, void (*handler)(uintptr_t, uintptr_t)) {
    // A layout may lack a control: a null sender simply gets no listener.
    if (sender) GetEventManager().AddListener(0, kPetsClickNote, PetsData(sender), PetsData(dialog), handler, true);
}

void PetsShowDialogOf(int layer, const char* dialogName) {
    if (auto* dialog = dynamic_cast<CXDialog*>(GetGuiManager().GetDialog(layer, dialogName))) dialog->Show();
}
}  // namespace

CPetsDialog::CPetsDialog() { renderPriority = kPetsRenderPriority; }

CPetsDialog::~CPetsDialog() {
    // The listeners carry this dialog as a raw pointer, so they must be gone before the object is,
    // or a later click would reach freed memory.
    GetEventManager().RemoveListenersOf(PetsData(this));
    ForgetPetsDialogInPages(this);
}

CBaseGui* CPetsDialog::Clone() {
    auto* copy = new CPetsDialog();
    copy->CopyFrom(*this);
    copy->CopyDialogParams(*this);
    CopyChildrenTo(copy);
    return copy;
}

void CPetsDialog::ReleasePets() {
    // The shop pages are told first, while the pets still exist, because the list is about to be
    // destroyed.
    ForgetPetsDialogInPages(this);
    for (auto& pet : pets) pet->ReleaseStates(true);
    pets.clear();
    // These are raw pointers into the list just cleared and would dangle if kept.
    lastHovered = pendingPet = topPet = nullptr;
}

void CPetsDialog::Release() {
    CXDialog::Release();
    resourceManager.reset();
    ReleasePets();
    petsLayer = showAnimationButton = nullptr;
    resourceDisplays.clear();
}

bool CPetsDialog::LoadPetsFile(const std::string& path) {
    std::string bytes;
    if (!ReadPetsDataText(path, kPetsWhat, &bytes)) return false;
    pugi::xml_document doc;
    if (!ParseXmlText(doc, bytes, path.c_str())) return false;
    // The old pets are dropped only once the new text has been read and parsed, so a missing or
    // malformed file leaves them in place. A well-formed file without "Objects" fails later, when
    // they are already gone.
    ReleasePets();
    if (!ReadPetsDocument(doc, settings, pets, this)) {
        LogGame("%s %s has no \"Objects\"", kPetsWhat, path.c_str());
        return false;
    }
    return true;
}

bool CPetsDialog::LoadParams() {
    CXDialog::LoadParams();
    CBlackBlender::alpha = 0;
    // The layout's "data_file" parameter wins over the dialog's own dataFile. The load result is
    // not checked here, so the controls are connected even when no pets could be read.
    std::string path = GetParamValue("data_file");
    if (path.empty()) path = dataFile;
    LoadPetsFile(path);
    PetsListen(GetControl("Button_Close"), this, &OnCloseClicked);
    PetsListen(GetControl("Arrow_Left"), this, &OnArrowLeftClicked);
    PetsListen(GetControl("Arrow_Right"), this, &OnArrowRightClicked);
    showAnimationButton = GetControl("BtnShowAnimation");
    PetsListen(showAnimationButton, this, &OnShowAnimationClicked);
    const std::string layerName = GetParamValue("pets_layer_ctrl_name");
    petsLayer = layerName.empty() ? nullptr : GetControl(layerName.c_str());
    // The buy button belongs to another dialog, looked up on the current layer at this moment; if
    // that dialog is not there yet, no listener is added.
    if (CXDialog* buy = LayerDialog(GetParamValue("dlg_buy_pet"))) PetsListen(buy->GetControl("Button_Buy"), this, &OnBuyButtonClicked);
    // Collects the "TextResource" children that name a resource, so that Update can refresh their
    // texts without searching the controls again. The pointers are borrowed, and Release drops
    // them.
    resourceDisplays.clear();
    if (CInterface* children = GetChildInterface())
        for (CBaseGui* child : children->controls)
            if (child && child->name == "TextResource")
                if (std::string type = child->GetParamValue("type_resource"); !type.empty()) resourceDisplays.push_back({type, child});
    DrawSoundWait();
    return true;
}

void CPetsDialog::DrawSoundWait() { soundWait = PetRandomFloat(settings.soundWaitMin, settings.soundWaitMax); }

CXDialog* CPetsDialog::LayerDialog(const std::string& dialogName) {
    if (dialogName.empty()) return nullptr;
    CGuiManager& gui = GetGuiManager();
    return dynamic_cast<CXDialog*>(gui.GetDialog(gui.currentLayer, dialogName));
}

void CPetsDialog::Show() {
    if (LayoutUnread()) return;
    CXDialog::Show();
    // The gate is shared by all pets, so it is opened for each showing; if it stayed shut from
    // earlier, resting pets would not react to clicks.
    PetClickGate() = true;
    resourceManager.reset();
    // With no resource path, or one that is refused, the manager stays null and the pets are
    // handed that null below.
    if (!settings.resources.empty() && AdmitDataPath(settings.resources, kPetsWhat))
        resourceManager = std::make_unique<ResourceManager>(settings.resources.c_str());
    SaveLocationOwner* profile = PetsProfile();
    for (auto& pet : pets) {
        // Without a profile the pets keep the index they already have.
        if (profile) ReadPetProgress(*pet, profile->GetActiveSaveLocation());
        pet->infoDialogName = settings.dialogInfo;
        pet->LoadResources(resourceManager.get());
    }
    stripOrigin = {settings.stripX, settings.stripY};
    // The strip settings are relative to the "Inventory" control if there is one: a strip at (10,
    // 5) with the control at (200, 400) starts at (210, 405).
    if (CBaseGui* inventory = GetControl("Inventory")) stripOrigin = inventory->position + stripOrigin;
    if (showAnimationButton) showAnimationButton->SetEnable(HasActivePet());
    UpdateArrows();
}

void CPetsDialog::Close(int) {
    // The caller's result is ignored; this screen reports 1 however it was closed.
    CXDialog::Close(1);
    SaveLocationOwner* profile = PetsProfile();
    for (auto& pet : pets) {
        // False keeps the state objects, so the next Show can load their media again without
        // rereading the pets file.
        pet->ReleaseStates(false);
        if (profile) WritePetProgress(*pet, profile->GetActiveSaveLocation());
    }
    resourceManager.reset();
    // One save after the loop covers the progress of all pets.
    if (profile) profile->SaveGame();
}

bool CPetsDialog::PointerOver(CBaseGui* child) {
    engVector mouse;
    GetGuiHost().GetMousePos(&mouse.x, &mouse.y);
    // The mouse is brought into the children's coordinates by taking off the dialog's position and
    // then the child interface's. The qualified ContainsPoint call tests the area directly,
    // whatever override the control's class may have.
    engVector local = mouse - position;
    if (CInterface* children = GetChildInterface()) local = local - children->position;
    return child->IsVisible() && (child->IsMouseOver() || child->BaseObject::ContainsPoint(local));
}

bool CPetsDialog::HasActivePet() {
    // Index 2 and up means the pet has been bought, so a pet still reviving counts too.
    return std::any_of(pets.begin(), pets.end(), [](const auto& pet) { return pet->index > 1; });
}

CPet* CPetsDialog::FindPet(const std::string& petName) {
    for (auto& pet : pets)
        if (pet->name == petName) return pet.get();
    return nullptr;
}

void CPetsDialog::SetPetState(const std::string& petName, int newIndex) {
    if (CPet* pet = FindPet(petName)) pet->SetState(newIndex);
}

bool CPetsDialog::InStrip(const engVector& point) {
    const float left = position.x + stripOrigin.x, top = position.y + stripOrigin.y;
    // The left and top edges belong to the strip, the right and bottom ones do not: with left 100
    // and width 300, x = 100 is inside and x = 400 is outside.
    return point.x >= left && point.x < left + settings.stripW && point.y >= top && point.y < top + settings.stripH;
}

CPet* CPetsDialog::PetAtPoint() {
    engVector mouse;
    GetGuiHost().GetMousePos(&mouse.x, &mouse.y);
    CPet* found = nullptr;
    // Walks the list backwards. A strip pet that is hit wins at once, while a scene pet is only
    // remembered, so a strip pet further along can still take the mouse. Among scene pets the last
    // one remembered is returned, which is the one listed first.
    for (auto it = pets.rbegin(); it != pets.rend(); ++it) {
        CPet* pet = it->get();
        CPetState* state = pet->GetCurrentState();
        if (pet->name.empty() || pet->buyPreviewObject || !state) continue;
        if (state->inventory) {
            // The strip test comes first because a pet scrolled out of the strip still has a
            // position and must not be hit there.
            if (InStrip(mouse) && state->HitTest(mouse, position)) return pet;
        } else if (state->HitTest(mouse, position)) {
            found = pet;
        }
    }
    return found;
}

void CPetsDialog::StepHover(CPet* hovered) {
    if (hovered) {
        CPetState* state = hovered->GetCurrentState();
        // The sound plays only when the mouse enters a pet, while the popup and cursor below are
        // set again on each call. Leaving stores null as the last hovered pet, so coming back
        // plays it again.
        if (hovered != lastHovered && state) PlayPetSound(state->m_srSoundOver);
        if (!hovered->popupDialog.empty())
            if (PopupController* popups = GetPopupController()) popups->Show(hovered->popupDialog, hovered->GetPopupText());
        if (const std::string cursorName = hovered->GetCursorName(); !cursorName.empty())
            if (const int kind = FindGameCursorIndex(cursorName); kind >= 0) SetGameCursor(kind);
    }
    lastHovered = hovered;
}

void CPetsDialog::StepPets(float dt) {
    int k = 0;
    for (auto& pet : pets) {
        if (pet->buyPreviewObject) continue;
        // Updated before its state is fetched, since the update can move the pet to another state.
        pet->Update(dt);
        CPetState* state = pet->GetCurrentState();
        if (!state || !state->inventory || !state->stripPlacement) continue;
        // Pets stand side by side by their count in the strip, not by their place in the list.
        // With an offset of 100 and a scroll of -100, the first sits 100 left of the strip's
        // origin and the second exactly on it.
        state->x = stripOrigin.x + scrollPosition + settings.offsetPictures * static_cast<float>(k);
        state->y = stripOrigin.y;
        ++k;
    }
}

void CPetsDialog::StepRandomSound(float dt) {
    ISoundService* sounds = GetMediaServices().sound;
    // Only one random sound runs at a time: while it plays, the wait stands still, and a new wait
    // is drawn when it ends.
    if (randomChannel) {
        if (sounds && sounds->IsPlaying(randomChannel.get())) return;
        randomChannel = nullptr;
        DrawSoundWait();
        return;
    }
    // Reached after a wait ran out without a sound starting, for example because no pet was at
    // rest; it draws a new wait and tries again later.
    if (soundWait <= 0) {
        DrawSoundWait();
        return;
    }
    soundWait -= dt;
    // With 0.5 seconds left and steps of 0.3, the first call leaves 0.2 and returns, and the
    // second goes below zero and picks a pet.
    if (soundWait > 0) return;
    std::vector<CPet*> candidates;
    for (auto& pet : pets)
        if (CPetState* state = pet->GetCurrentState(); pet->index == kPetsResting && state && !state->m_srRandomSound.empty())
            candidates.push_back(pet.get());
    if (candidates.empty()) return;
    // The clamp keeps the index inside the list whatever the random source returns.
    const int pick = std::clamp(PetRandomInt(0, static_cast<int>(candidates.size()) - 1), 0, static_cast<int>(candidates.size()) - 1);
    randomChannel = PlayPetSound(candidates[static_cast<size_t>(pick)]->GetCurrentState()->m_srRandomSound);
}

void CPetsDialog::Update(float dt) {
    CXDialog::Update(dt);
    CBlackBlender::Update(dt);
    if (!IsVisible() && !IsEnabled()) return;
    IGuiHost& host = GetGuiHost();
    CPet* hovered = PetAtPoint();
    StepHover(hovered);
    const bool click = host.LeftButtonPressed();
    if (hovered && click) {
        hovered->OnClick(this);
        pendingPet = hovered;
    } else {
        pendingPet = nullptr;
    }
    // Show disables this button while no pet has been bought, so the mouse is tested here by hand
    // and a click explains why nothing can be shown.
    if (showAnimationButton && !HasActivePet() && PointerOver(showAnimationButton)) {
        SetGameCursor(kPetsHandCursor);
        if (click) ShowNoActivePet();
    }
    // The scroll moves before StepPets, which places the strip pets by the new position.
    ApproachValue(scrollPosition, scrollTarget, kStripScrollSpeed, &dt);
    StepPets(dt);
    if (SaveLocationOwner* profile = PetsProfile())
        for (ResourceDisplay& display : resourceDisplays)
            display.control->SetText(std::to_wstring(profile->GetActiveSaveLocation().GetCounter(display.resource, true)));
    StepRandomSound(dt);
}

bool CPetsDialog::ShouldRenderChild(CBaseGui* child) {
    // The pets are drawn as a side effect of asking about their layer control, which puts them
    // above the children drawn earlier and below the later ones.
    if (child && child == petsLayer) RenderPets();
    return CXDialog::ShouldRenderChild(child);
}

void CPetsDialog::RenderPets() {
    // Clamped before the cast, because converting a float outside the byte's range is undefined.
    const auto alphaByte = static_cast<uint8_t>(std::clamp(dialogAlpha, 0.0f, 255.0f));
    for (auto& pet : pets) {
        if (pet->buyPreviewObject) continue;
        pet->Render(position, alphaByte);
        if (pet->index == 2 && pet->renderTopRevive) topPet = pet.get();
    }
}

void CPetsDialog::Render() {
    CXDialog::Render();
    topPet = nullptr;
    if (CBaseGui* back = GetControl("MainBackGround")) back->SetVisible(true);
    if (!IsVisible()) return;
    const auto alphaByte = static_cast<uint8_t>(std::clamp(dialogAlpha, 0.0f, 255.0f));
    // Without a layer control the pets were not drawn among the children, so they go on top of
    // them here.
    if (!petsLayer) RenderPets();
    if (settings.statesRenderTop) {
        // The clip cuts off pets that are partly scrolled out of the strip; it must be reset after
        // the loop, or it would also cut what is drawn next.
        SetClipRect(position + stripOrigin, {settings.stripW, settings.stripH});
        for (auto& pet : pets)
            if (CPetState* state = pet->GetCurrentState(); state && !pet->buyPreviewObject) state->RenderInStrip(position, alphaByte);
        ResetClipping();
    }
    if (topPet)
        if (CPetState* state = topPet->GetCurrentState()) state->Render(position, alphaByte);
    CBlackBlender::Render();
}

int CPetsDialog::StripPetCount() {
    int n = 0;
    for (auto& pet : pets)
        if (CPetState* state = pet->GetCurrentState(); state && state->inventory) ++n;
    return n;
}

void CPetsDialog::UpdateArrows() {
    // The left edge of the last strip pet once scrolling ends. With an offset of 100, four pets
    // and a target of 0 it is 300, so a strip 300 wide still allows a step right; after that step
    // it is 200 and the right arrow goes off.
    const float reach = scrollTarget + settings.offsetPictures * static_cast<float>(StripPetCount() - 1);
    const std::pair<const char*, bool> arrows[] = {{"Arrow_Left", scrollTarget < 0}, {"Arrow_Right", settings.stripW <= reach}};
    for (const auto& [arrowName, on] : arrows) {
        CBaseGui* arrow = GetControl(arrowName);
        if (!arrow) continue;
        arrow->SetEnable(on);
        if (auto* button = dynamic_cast<CButton*>(arrow); button && !on) button->SetButtonState(0);
    }
}

void CPetsDialog::OnArrowLeft() {
    // The target starts from zero or below and moves by whole pets; zero is the leftmost view,
    // where this does nothing.
    if (scrollTarget < 0) scrollTarget += settings.offsetPictures;
    UpdateArrows();
}

void CPetsDialog::ScrollRight() {
    // The same test as in UpdateArrows, repeated so that a call cannot scroll past the last pet.
    if (settings.stripW <= scrollTarget + settings.offsetPictures * static_cast<float>(StripPetCount() - 1))
        scrollTarget -= settings.offsetPictures;
    UpdateArrows();
}

bool CPetsDialog::BuyPet(CPet* pet) {
    SaveLocationOwner* profile = PetsProfile();
    if (!pet || !profile) return false;
    // The price is checked and taken in one call; on failure the pet does not advance and the
    // player gets the sound and dialog for missing money.
    if (!profile->GetActiveSaveLocation().SpendCounter(pet->buyResource, pet->price, true)) {
        PlayPetSound(settings.m_srSoundNoMoney);
        if (CXDialog* noMoney = LayerDialog(GetParamValue("dlg_no_resource"))) {
            noMoney->SetRenderPriority(GetRenderPriority());
            noMoney->Show();
        }
        return false;
    }
    PlayPetSound(settings.m_srSoundBuy);
    // Advance comes before the state is fetched, so the purchase particles belong to the state the
    // pet has just entered.
    pet->Advance();
    CPetState* state = pet->GetCurrentState();
    IParticleService* particles = GetMediaServices().particles;
    if (state && particles && !state->buyParticle.empty()) {
        // The state holds a single emitter handle, so an earlier emitter is destroyed before the
        // handle is overwritten.
        if (state->buyEmitter != -1) particles->DestroyEmitter(state->buyEmitter);
        state->buyEmitter = particles->CreateEmitter(state->buyParticle);
        if (state->buyEmitter != -1) {
            engVector at = state->buyParticlePos;
            // Type 1 centers the effect on the state's picture and uses that picture as the
            // particle image: a position of (10, 20) with an 80 by 60 picture becomes (50, 50).
            if (state->buyParticleType == 1 && state->spritePicture) {
                at.x += state->spritePicture->GetWidth() / 2;
                at.y += state->spritePicture->GetHeight() / 2;
                particles->ChangeEmitterImage(state->buyEmitter, state->spritePicture);
            }
            particles->SetEmitterPosition(state->buyEmitter, at.x, at.y, true);
            particles->StartEmitter(state->buyEmitter);
        }
    }
    return true;
}

void CPetsDialog::OnBuyButton() {
    // A failed purchase leaves the buy dialog open.
    if (!BuyPet(pendingPet)) return;
    if (CXDialog* buy = LayerDialog(GetParamValue("dlg_buy_pet"))) buy->Close(1);
    if (showAnimationButton) showAnimationButton->SetEnable(true);
}

void CPetsDialog::ShowNoActivePet() {
    if (CXDialog* dialog = LayerDialog(GetParamValue("dlg_no_active_pet"))) {
        dialog->SetRenderPriority(GetRenderPriority() + kPetsNoActivePriorityStep);
        dialog->Show();
    }
}

void CPetsDialog::OnShowAnimation() {
    // Goes through the ordinary click, so the shared click gate still decides which pets start a
    // reaction.
    for (auto& pet : pets)
        if (pet->index == kPetsResting) pet->OnClick(this);
}

void CPetsDialog::OnCloseClicked(uintptr_t, uintptr_t dialog) { reinterpret_cast<CPetsDialog*>(dialog)->Close(1); }
void CPetsDialog::OnArrowLeftClicked(uintptr_t, uintptr_t dialog) { reinterpret_cast<CPetsDialog*>(dialog)->OnArrowLeft(); }
void CPetsDialog::OnArrowRightClicked(uintptr_t, uintptr_t dialog) { reinterpret_cast<CPetsDialog*>(dialog)->OnArrowRight(); }
void CPetsDialog::OnShowAnimationClicked(uintptr_t, uintptr_t dialog) {
    reinterpret_cast<CPetsDialog*>(dialog)->OnShowAnimation();
}
void CPetsDialog::OnBuyButtonClicked(uintptr_t, uintptr_t dialog) { reinterpret_cast<CPetsDialog*>(dialog)->OnBuyButton(); }

void OpenPetsDialog(uintptr_t, uintptr_t) { PetsShowDialogOf(kPetsMenuLayer, "PetsDialog"); }
void OpenGameShopDialog(uintptr_t, uintptr_t) { PetsShowDialogOf(kPetsMenuLayer, "GameShopDialog"); }

// False also when the location layer has no pets screen.
bool LocationPetsDialogHasPet(const std::string& petName) {
    auto* dialog = dynamic_cast<CPetsDialog*>(GetGuiManager().GetDialog(kPetsLocationLayer, "PetsDialog"));
    return dialog && dialog->HasPet(petName);
}

bool GiveDeveloperPets() {
    SaveLocationOwner* profile = PetsProfile();
    CGuiManager& gui = GetGuiManager();
    // The current layer's screen is preferred, with the location layer's as the fallback.
    auto* dialog = dynamic_cast<CPetsDialog*>(gui.GetDialog(gui.currentLayer, "PetsDialog"));
    if (!dialog) dialog = dynamic_cast<CPetsDialog*>(gui.GetDialog(kPetsLocationLayer, "PetsDialog"));
    if (!profile || !dialog) return false;
    TSaveLocation& save = profile->GetActiveSaveLocation();
    // Only the save changes here: a pet without a counter gets one of 1, found and for sale, and
    // an existing counter keeps its value. The screen's own pets pick this up at the next Show.
    for (auto& pet : dialog->pets) {
        if (pet->name.empty()) continue;
        auto it = save.m_mapCounters.find(pet->name);
        if (it == save.m_mapCounters.end())
            save.AddCounters(pet->name + ":1", false);
        else
            it->second.flag = true;
    }
    return true;
}
