// The extras browser controls' shared browsing and the two game browsers' replay; see
// ExtrasBrowser.h.
#include "meta/extras/ExtrasBrowser.h"

#include <cstdio>
#include <cstdlib>
#include <optional>

#include "core/CoreLog.h"
#include "core/EventManager.h"
#include "dialogs/DialogHelpers.h"
#include "engine/gfx/Sprite.h"
#include "flow/ExtrasPlayRequest.h"
#include "flow/SceneManager.h"
#include "gui/GuiManager.h"
#include "gui/Interface.h"
#include "gui/TextBox.h"
#include "gui/XDialog.h"
#include "meta/extras/ExtrasExport.h"
#include "meta/extras/ExtrasManager.h"
#include "scenes/AuthorizeScene.h"

namespace {
constexpr int kBrowserClickNote = 1;
constexpr int kBrowserConfirmedNote = 9;
constexpr int kBrowserMainMenuKind = 1;

void BrowserSetEnable(CBaseGui* control, bool enable) {
    if (control) control->SetEnable(enable);
}

CBaseGui* BrowserControlOf(CBaseGui& owner, const char* key) {
    const std::string name = owner.GetParamValue(key);
    return name.empty() ? nullptr : owner.GetControl(name.c_str());
}

ExtrasBrowser* BrowserOf(uintptr_t data) { return ListenerOf<ExtrasBrowser>(data); }
void BrowserLeftClicked(EventSender, uintptr_t data) { BrowserOf(data)->ShowPrevious(); }
void BrowserRightClicked(EventSender, uintptr_t data) { BrowserOf(data)->ShowNext(); }
void BrowserActionClicked(EventSender, uintptr_t data) { BrowserOf(data)->OnAction(); }

// The main menu scene while it is the current scene; null elsewhere.
CAuthorizeScene* BrowserMainMenu() {
    CSceneManager& scenes = GetSceneManager();
    if (scenes.GetCurrentKind() != kBrowserMainMenuKind) return nullptr;
    return dynamic_cast<CAuthorizeScene*>(scenes.GetCurrentScene());
}

bool BrowserReadInt(const ExtraElement& element, const char* name, int& value) {
    const std::optional<std::string> text = element.GetParam(name);
    if (!text) return false;
    value = std::atoi(text->c_str());
    return true;
}
}  // namespace

// ---- set-up ----

bool ExtrasBrowser::LoadParams() {
    CBaseGui::LoadParams();
    if (CInterface* children = GetChildInterface(); children && children->resources) resources = children->resources;
    mainImage = BrowserControlOf(*this, "main_image_ctrl_name");
    if (mainImage) imagePosition = mainImage->position;
    btnLeft = BrowserControlOf(*this, "btn_scroll_left_name");
    btnRight = BrowserControlOf(*this, "btn_scroll_right_name");
    btnAction = BrowserControlOf(*this, ActionKey());
    counterText = BrowserControlOf(*this, "text_counter_name");
    ListenToControl(btnLeft, kBrowserClickNote, this, &BrowserLeftClicked);
    ListenToControl(btnRight, kBrowserClickNote, this, &BrowserRightClicked);
    ListenToControl(btnAction, kBrowserClickNote, this, &BrowserActionClicked);
    LoadExtraParams();
    return true;
}

void ExtrasBrowser::CopyBrowserTo(ExtrasBrowser& copy) const {
    copy.CopyFrom(*this);
    copy.resources = resources;
    copy.currentIndex = currentIndex;
    const_cast<ExtrasBrowser*>(this)->CopyChildrenTo(&copy);
}

void ExtrasPictureBrowser::LoadExtraParams() {
    const std::string name = GetParamValue(ConfirmKey());
    if (name.empty()) return;
    CGuiManager& gui = GetGuiManager();
    confirmDialog = gui.GetDialog(gui.currentLayer, name.c_str());
    ListenToControl(confirmDialog, kBrowserConfirmedNote, this, [](EventSender, uintptr_t data) {
        ListenerOf<ExtrasPictureBrowser>(data)->OnConfirmed();
    });
}

// ---- browsing ----

ExtraGroup* ExtrasBrowser::Group() const { return GetExtrasManager().GetGroup(GroupType(), false); }

ExtraElement* ExtrasBrowser::FindIndexed(ExtraGroup& group, int index) const {
    if (IndexIsId()) return group.FindElement(index);
    if (static_cast<unsigned>(index) >= group.elements.size()) return nullptr;
    return &group.elements[static_cast<size_t>(index)];
}

void StretchExtrasImage(CBaseGui* image, GuiResources* resources, const std::string& spriteName, const engVector& at) {
    if (!image || !resources) return;
    Sprite* sprite = resources->GetSprite(spriteName);
    if (!sprite || sprite->GetWidth() <= 0 || sprite->GetHeight() <= 0) {
        image->ClearStates();
        return;
    }
    const float w = static_cast<float>(image->layoutBounds.right);
    const float h = static_cast<float>(image->layoutBounds.bottom);
    sprite->scaleX = w / sprite->GetWidth();
    sprite->scaleY = h / sprite->GetHeight();
    image->SetPosition(at.x, at.y);
    image->SetSprite(sprite);
    image->frameIndex = 0;
}

void ExtrasBrowser::SetMainImage(const std::string& spriteName) {
    StretchExtrasImage(mainImage, resources, spriteName, imagePosition);
}

void ExtrasBrowser::ShowElement(int index) {
    ExtraGroup* group = Group();
    if (!group) return;
    const ExtraElement* element = FindIndexed(*group, index);
    if (!element) return;
    currentIndex = index;
    SetMainImage(element->enabled ? element->spt_name : element->spt_name_disabled);
    BrowserSetEnable(btnAction, element->enabled);
    if (!counterText) return;
    char text[32];
    std::snprintf(text, sizeof text, "%d / %d", index + 1, static_cast<int>(group->elements.size()));
    counterText->SetText(std::wstring(text, text + std::char_traits<char>::length(text)));
}

void ExtrasBrowser::ShowPrevious() {
    if (!Group()) return;
    const int previous = currentIndex - 1;
    if (previous < 0) return;
    ShowElement(previous);
    BrowserSetEnable(btnRight, true);
    BrowserSetEnable(btnLeft, previous - 1 >= 0);
}

void ExtrasBrowser::ShowNext() {
    ExtraGroup* group = Group();
    if (!group) return;
    const int next = currentIndex + 1;
    if (next < 0) return;
    ShowElement(next);
    BrowserSetEnable(btnLeft, true);
    BrowserSetEnable(btnRight, next < static_cast<int>(group->elements.size()) - 1);
}

bool ExtrasBrowser::ShowOpeningElement(ExtraGroup*& group) {
    group = Group();
    if (!group) return false;
    if (!group->enabled) {
        SetMainImage(group->disabled_image_spt_name);
    } else if (!group->elements.empty()) {
        GetExtrasManager().PutEnabledFirst(group->type);
        ShowElement(0);
    } else {
        SetMainImage(group->enabled_image_spt_name);
    }
    return true;
}

void ExtrasBrowser::OnDialogShown(CBaseGui*) {
    ExtraGroup* group = nullptr;
    if (!ShowOpeningElement(group)) return;
    BrowserSetEnable(btnLeft, false);
    BrowserSetEnable(btnRight, group->elements.size() >= 2 && group->enabled);
}

void ExtrasGameBrowser::OnDialogShown(CBaseGui*) {
    ExtraGroup* group = nullptr;
    if (!ShowOpeningElement(group)) return;
    if (RememberedIndex() != -1) ShowElement(RememberedIndex());
    const int count = static_cast<int>(group->elements.size());
    BrowserSetEnable(btnLeft, currentIndex > 0);
    BrowserSetEnable(btnRight, currentIndex < count - 1);
}

void ExtrasBrowser::RenderOverlay() {
    CBaseGui::Render();
    ExtraGroup* group = Group();
    if (!group || !group->enabled) return;
    const uint8_t shade = static_cast<uint8_t>(static_cast<int>(GetAlpha()) & 0xFF);
    for (ExtraElement& element : group->elements) {
        if (element.id != currentIndex) continue;
        for (const ExtraTextBox& box : element.text_boxes) {
            if (!box) continue;
            box->SetAlpha(shade);
            box->Render();
        }
    }
}

// ---- saved pictures ----

void ExtrasPictureBrowser::OnAction() {
    if (auto* dialog = dynamic_cast<CXDialog*>(confirmDialog)) {
        dialog->Show();
        return;
    }
    SavePicture();
}

bool ExtrasPictureBrowser::SavePicture() {
    ExtraGroup* group = Group();
    if (!group || static_cast<unsigned>(currentIndex) >= group->elements.size()) return false;
    return ExportExtraPicture(resources, group->elements[static_cast<size_t>(currentIndex)]);
}

// ---- replay ----

int& CExtraMinigamesCtrl::RememberedIndex() const {
    static int remembered = -1;
    return remembered;
}

int& CExtraHiddenObjectsCtrl::RememberedIndex() const {
    static int remembered = -1;
    return remembered;
}

bool RequestExtraReplay(const ExtraElement& element, int state, bool withParentGame, const std::string& returnDialogs) {
    CAuthorizeScene* menu = BrowserMainMenu();
    if (!menu) return false;
    const std::optional<std::string> location = element.GetParam("location");
    int subLocation = 0, game = 0, parent = 0;
    if (!location || !BrowserReadInt(element, "sublocation", subLocation) || !BrowserReadInt(element, "game_n", game))
        return false;
    ExtrasPlayRequest& request = GetExtrasPlayRequest();
    if (withParentGame) {
        if (BrowserReadInt(element, "parent_game", parent)) {
            request.parentGame = parent;
        } else if (request.parentGame != -1 && request.location != *location) {
            // The kept parent game belongs to the earlier request's location and may not exist here.
            CoreLog("extras: mini-game %d has no parent_game; %d of location %s is kept", element.id,
                    request.parentGame, request.location.c_str());
        }
    }
    request.location = *location;
    request.subLocation = subLocation;
    request.game = game;
    request.state = state;
    request.SetReturnDialogs(returnDialogs);
    menu->StartReplayFromMainMenu();
    return true;
}

bool ExtrasGameBrowser::AskForReplay(const ExtraElement& element, int state) {
    if (!BrowserMainMenu()) return false;
    const int remembered = RememberedIndex();
    RememberedIndex() = currentIndex;
    if (RequestExtraReplay(element, state, state == ExtrasPlayRequest::kMiniGameRequested,
                           GetParamValue("return_to_dialogs")))
        return true;
    RememberedIndex() = remembered;
    return false;
}

void CExtraMinigamesCtrl::PlayMinigame() {
    ExtraGroup* group = Group();
    if (!group || static_cast<unsigned>(currentIndex) >= group->elements.size()) return;
    AskForReplay(group->elements[static_cast<size_t>(currentIndex)], ExtrasPlayRequest::kMiniGameRequested);
}

void CExtraHiddenObjectsCtrl::PlayScene() {
    ExtraGroup* group = Group();
    const ExtraElement* element = group ? group->FindElement(currentIndex) : nullptr;
    if (element) AskForReplay(*element, ExtrasPlayRequest::kSceneRequested);
}

// ---- copies for the control factory ----

CBaseGui* CExtraCutscenesCtrl::Clone() {
    auto* copy = new CExtraCutscenesCtrl();
    CopyBrowserTo(*copy);
    copy->videoRender = videoRender;
    return copy;
}

CBaseGui* CExtraConceptArtCtrl::Clone() {
    auto* copy = new CExtraConceptArtCtrl();
    CopyBrowserTo(*copy);
    copy->confirmDialog = confirmDialog;
    return copy;
}

CBaseGui* CExtraWallpapersCtrl::Clone() {
    auto* copy = new CExtraWallpapersCtrl();
    CopyBrowserTo(*copy);
    copy->confirmDialog = confirmDialog;
    return copy;
}

CBaseGui* CExtraMinigamesCtrl::Clone() {
    auto* copy = new CExtraMinigamesCtrl();
    CopyBrowserTo(*copy);
    return copy;
}

CBaseGui* CExtraHiddenObjectsCtrl::Clone() {
    auto* copy = new CExtraHiddenObjectsCtrl();
    CopyBrowserTo(*copy);
    return copy;
}
