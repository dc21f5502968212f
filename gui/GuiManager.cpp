// The GUI manager: layers, registry, focus, modal list, tween pools, lookups and the per-frame
// passes. The layout reader is in GuiLayoutReader.cpp.
#include "gui/GuiManager.h"

#include <algorithm>

#include "core/CoreEngine.h"
#include "engine/media/SoundManager.h"
#include "engine/system/Engine.h"
#include "gui/BaseGui.h"
#include "gui/GuiFactory.h"
#include "gui/GuiHost.h"
#include "gui/Interface.h"
#include "gui/XDialog.h"
#include "xml/XmlFiles.h"

namespace {
// Compared with a control's guiType, both to select what RenderDialogs draws and to leave dialogs
// out of a pick.
constexpr int kManagerTypeDialog = 2;
// Set by the first manager built and cleared only by that same manager's destructor.
CGuiManager* g_liveGuiManager = nullptr;
}  // namespace

const char* const kGuiTweensFile = "data/scripts/system/gui_tweens.xml";

CGuiManager::CGuiManager() {
    for (int i = 0; i < kGuiLayerCount; ++i) layers[i] = new CInterface();
    ResetControlMaker();
    // A second manager (a test's temporary) must not take the place of the live one, or controls
    // deleted later would no longer leave its registry.
    if (!g_liveGuiManager) g_liveGuiManager = this;
}

CGuiManager::~CGuiManager() {
    // Cleared before the layers are deleted, so code running during their deletion that asks
    // GuiManagerIfAlive gets null, not a half-destroyed manager.
    if (g_liveGuiManager == this) g_liveGuiManager = nullptr;
    for (CInterface*& layer : layers) {
        delete layer;
        layer = nullptr;
    }
}

// Built on the first call and destroyed at exit. Code that may run during exit has to go through
// GuiManagerIfAlive, which never builds a manager.
CGuiManager& GetGuiManager() {
    static CGuiManager manager;
    return manager;
}

CGuiManager* GuiManagerIfAlive() { return g_liveGuiManager; }

bool IsModelessDialog(CBaseGui* control) {
    auto* dialog = dynamic_cast<CXDialog*>(control);
    return dialog && dialog->IsModeless();
}

void CGuiManager::ResetControlMaker() {
    maker_.byClassName = CreateGuiByClassName;
    maker_.byType = CreateGuiByType;
}

CInterface* CGuiManager::GetLayer(int layer) { return LayerValid(layer) ? layers[layer] : nullptr; }

// ---- layouts and tween pools ----

bool CGuiManager::LoadInterface(int layer) {
    if (!LayerValid(layer)) {
        LogGame("Interface layer %d is outside 0-5; nothing loaded", layer);
        return false;
    }
    Engine* engine = GetCoreEngine();
    if (engine) engine->Input_SetEnabled(false);
    // RegisterChildInterface files child interfaces under currentLayer, so it is moved before the
    // read. This function does not move it back when the read fails.
    currentLayer = layer;
    // The result is held rather than returned at once, so that input is switched on again after a
    // failed read too.
    const bool read = LoadInterfaceFile(layer, InterfaceFiles[layer]);
    if (engine) engine->Input_SetEnabled(true);
    return read;
}

// Keeps the flag and the sound manager's suppression in step; each call with true needs a later
// one with false, or sounds stay suppressed.
void CGuiManager::SetLayoutLoading(bool on) {
    layoutLoading = on;
    GetSoundManager().SetPlaySuppressed(on);
}

void CGuiManager::ResetLayout() {
    CInterface* layer = GetCurrentInterface();
    if (!layer) return;
    // The index is in range here, because GetCurrentInterface has just returned a layer for it.
    // Counting before the release tells holders of this layer's control pointers to drop them.
    ++layoutGenerations[currentLayer];
    resetInProgress = true;
    layer->ReleaseControls();
    // The modal list holds plain pointers, which must not outlive the controls just released. The
    // whole list goes, whichever layer a dialog came from.
    modal.clear();
    resetInProgress = false;
}

bool CGuiManager::LoadTweens(const char* path) {
    if (!path) return false;
    // Read into a local first, so a failed read leaves the present pools untouched. A successful
    // one replaces them and invalidates pointers handed out by FindTweensPool.
    std::vector<TweensPool> pools;
    if (!LoadXmlRecord(pools, path, "tweens")) return false;
    tweenPools = std::move(pools);
    return true;
}

TweensPool* CGuiManager::FindTweensPool(const std::string& poolName) {
    for (TweensPool& pool : tweenPools)
        if (pool.name == poolName) return &pool;
    return nullptr;
}

// ---- lookups ----

CBaseGui* CGuiManager::GetDialog(int layer, const char* dialogName) {
    // Searches only the layer's own list, not child interfaces, and does not check the type: the
    // first control with the name is returned, dialog or not.
    CInterface* iface = GetLayer(layer);
    if (!iface || !dialogName) return nullptr;
    for (CBaseGui* control : iface->controls)
        if (control->name == dialogName) return control;
    return nullptr;
}

CBaseGui* CGuiManager::GetDialog(int layer, const std::string& dialogName) {
    // An empty name is refused here because the other overload would match it against a control
    // that has no name.
    return dialogName.empty() ? nullptr : GetDialog(layer, dialogName.c_str());
}

CBaseGui* CGuiManager::FindControl(int layer, const char* controlName) {
    CInterface* iface = GetLayer(layer);
    if (!iface || !controlName) return nullptr;
    // Goes depth first: a match inside an early control wins over a later top-level control of the
    // same name.
    for (CBaseGui* control : iface->controls) {
        if (control->name == controlName) return control;
        if (CBaseGui* child = control->GetControl(controlName)) return child;
    }
    return nullptr;
}

CInterface* CGuiManager::FindInterfaceById(int interfaceId) {
    // All layers are searched, not just the current one; ids come from one counter, so they do not
    // repeat between layers.
    for (CInterface* layer : layers) {
        if (!layer) continue;
        auto it = layer->childInterfaces.find(interfaceId);
        if (it != layer->childInterfaces.end()) return it->second;
    }
    return nullptr;
}

CBaseGui* CGuiManager::FindByUniqueName(const std::string& text) {
    if (text.empty()) return nullptr;
    // The map is ordered by serial, so among controls sharing a unique name the lowest serial
    // wins. SetVisibleByUniqueName changes all of them instead.
    for (auto& [serial, control] : registry)
        if (control->uniqueName == text) return control;
    return nullptr;
}

void CGuiManager::SetVisibleByUniqueName(const std::string& text, bool visible) {
    if (text.empty()) return;
    for (auto& [serial, control] : registry)
        if (control->uniqueName == text) control->SetVisible(visible);
}

void CGuiManager::CollectControlsOfType(int layer, int type, std::vector<CBaseGui*>& out) {
    CInterface* iface = GetLayer(layer);
    if (!iface) return;
    for (CBaseGui* control : iface->controls) {
        // Appends without clearing out, so results of several calls can be gathered; a control
        // comes before its children.
        if (control->guiType == type) out.push_back(control);
        control->CollectChildrenOfType(type, out);
    }
}

int CGuiManager::IsModalDialogOpen() {
    // Gives a count, not just yes or no: three listed dialogs give 3, while an empty list with the
    // host's task dialog shown gives 1.
    if (!modal.empty()) return static_cast<int>(modal.size());
    return IsTaskDialogShown() ? 1 : 0;
}

// ---- registry and focus ----

void CGuiManager::RegisterControl(CBaseGui* control) {
    if (!control) return;
    // Serials are not reused. Register a control once: a second call would give it a new serial
    // and leave the old entry behind.
    control->serial = serialCounter++;
    registry[control->serial] = control;
    ++controlsRevision;
}

void CGuiManager::UnregisterControl(int serial) {
    registry.erase(serial);
    ++controlsRevision;
}

bool CGuiManager::IsRegistered(const CBaseGui* control) const {
    if (!control) return false;
    auto it = registry.find(control->serial);
    // The pointer is compared as well, since the serial a control carries may belong to another
    // control's entry. The control is dereferenced, so it must still exist.
    return it != registry.end() && it->second == control;
}

void CGuiManager::SwapSerials(CBaseGui* a, CBaseGui* b) {
    ++controlsRevision;
    std::swap(a->serial, b->serial);
    // With a at 4 and b at 9, the swap leaves a holding 9 and b holding 4, so entry 9 is pointed
    // at a and entry 4 at b. An entry owned by a third control is left alone. If only b was
    // registered, its entry passes to a along with the number.
    for (CBaseGui* c : {a, b}) {
        auto it = registry.find(c->serial);
        if (it != registry.end() && (it->second == a || it->second == b)) it->second = c;
    }
}

int CGuiManager::RegisterChildInterface(CInterface* child) {
    const int childId = childInterfaceCounter++;
    CInterface* layer = GetCurrentInterface();
    // Before any layer is current the interface still needs a home that a reset releases.
    if (!layer) layer = layers[0];
    layer->childInterfaces[childId] = child;
    ++controlsRevision;
    return childId;
}

void CGuiManager::RemoveChildInterface(CInterface* child) {
    ++controlsRevision;
    // Drops the entries by pointer and does not delete the child interface.
    for (CInterface* layer : layers)
        if (layer) std::erase_if(layer->childInterfaces, [&](const auto& entry) { return entry.second == child; });
}

// ---- modal list ----

void CGuiManager::AddModalDialog(CBaseGui* dialog) {
    if (!dialog) return;
    if (!IsModelessDialog(dialog)) {
        // A dialog already listed moves to the top instead of being listed twice.
        modal.remove(dialog);
        modal.push_back(dialog);
    }
    // Get_Object is kept at the bottom and menu_dialog at the top, whatever the order of opening.
    // Adding Get_Object to A, menu_dialog gives Get_Object, A, menu_dialog. Both rules run on each
    // call, so a new dialog cannot stay above the menu.
    auto getObject = std::find_if(modal.begin(), modal.end(), [](CBaseGui* d) { return d->name == "Get_Object"; });
    if (getObject != modal.end()) modal.splice(modal.begin(), modal, getObject);
    auto menu = std::find_if(modal.begin(), modal.end(), [](CBaseGui* d) { return d->name == "menu_dialog"; });
    if (menu != modal.end()) modal.splice(modal.end(), modal, menu);
    // Focus goes to the dialog just added even when it is not the top entry, and also to a
    // modeless dialog, which is never listed.
    focused = dialog;
    dialog->SetVisible(true);
    dialog->SetEnable(true);
}

void CGuiManager::RemoveModalDialog(CBaseGui* dialog) {
    if (!dialog) return;
    dialog->SetVisible(false);
    dialog->SetEnable(false);
    // A modeless dialog was not listed, so neither the list nor the focus changes for it.
    if (IsModelessDialog(dialog)) return;
    auto it = std::find(modal.begin(), modal.end(), dialog);
    if (it != modal.end()) modal.erase(it);
    if (!modal.empty()) focused = modal.back();
}

void CGuiManager::CloseModalDialogs(CBaseGui* keep) {
    if (!keep) {
        // The list is taken out before any dialog is touched, so whatever these calls run sees an
        // empty modal list and cannot disturb this loop. The clear is needed because a moved-from
        // list has no guaranteed content.
        const std::list<CBaseGui*> all = std::move(modal);
        modal.clear();
        for (CBaseGui* dialog : all) {
            dialog->SetEnable(false);
            dialog->SetVisible(false);
        }
        return;
    }
    for (auto it = modal.begin(); it != modal.end();) {
        CBaseGui* dialog = *it;
        if (dialog == keep) {
            ++it;
            continue;
        }
        dialog->SetEnable(false);
        dialog->SetVisible(false);
        // erase returns the next entry, which keeps the walk valid. If keep is not in the list,
        // every entry is closed.
        it = modal.erase(it);
    }
}

void CGuiManager::ForgetControl(CBaseGui* control) {
    if (!control) return;
    if (focused == control) focused = nullptr;
    modal.remove(control);
    // Without this, a control deleted during a drawing pass would still be rendered when the pass
    // ends. The registry entry is separate and goes through UnregisterControl.
    std::erase(aboveControls_, control);
}

void CGuiManager::FocusTopmostDialog() {
    if (!focused) focused = GetTopmostDialog();
}

// ---- per frame ----

void CGuiManager::Update(float dt) {
    CInterface* layer = GetCurrentInterface();
    if (!layer) return;
    // The layer's input runs even under a modal dialog; after it, only one of the top dialog, the
    // task dialog or the layer is updated.
    layer->UpdateInput(dt);
    if (CBaseGui* top = GetTopmostDialog()) {
        // Repeated each frame, so hiding a listed top dialog does not last; it has to leave the
        // modal list.
        top->SetVisible(true);
        top->SetEnable(true);
        Engine* engine = GetCoreEngine();
        // A dialog runs on its own timer's delta; the frame's dt serves only when there is no
        // engine.
        top->Update(engine ? engine->Timer_GetDelta(top->timerId) : dt);
        return;
    }
    if (GetGuiHost().UpdateTaskDialogIfShown(dt)) return;
    layer->Update(dt);
}

void CGuiManager::EndDrawingPass() {
    // An inner pass only lowers the count, from 2 to 1 for example; the kept controls wait for the
    // outermost pass.
    if (--drawingPasses_ > 0) return;
    const std::vector<CBaseGui*> kept = std::move(aboveControls_);
    aboveControls_.clear();
    // The count is 0 by now, so a control that calls DrawAboveControls from its Render is told
    // false and draws itself instead of being kept again.
    for (CBaseGui* control : kept) control->Render();
}

bool CGuiManager::DrawAboveControls(CBaseGui* control) {
    if (!control || drawingPasses_ == 0) return false;
    // A control asked for twice in a pass is kept once, at its first place.
    if (std::find(aboveControls_.begin(), aboveControls_.end(), control) == aboveControls_.end())
        aboveControls_.push_back(control);
    return true;
}

void CGuiManager::Render() {
    CInterface* layer = GetCurrentInterface();
    if (!layer) return;
    BeginDrawingPass();
    layer->Render();
    EndDrawingPass();
}

void CGuiManager::RenderDialogs(int pass) {
    CInterface* layer = GetCurrentInterface();
    if (!layer) return;
    // Pass 1 takes the dialogs drawn over the scene; any other value takes the rest.
    const bool overScene = pass == 1;
    std::vector<CBaseGui*> collected;
    for (CBaseGui* control : layer->controls)
        if (control->IsVisible() && !control->manualRender && control->guiType == kManagerTypeDialog &&
            control->IsRenderOverScene() == overScene)
            collected.push_back(control);
    // Dialogs with a priority draw after the others, in ascending priority; equal priorities keep
    // their list order.
    std::vector<CBaseGui*> plain, prioritised;
    for (CBaseGui* dialog : collected) (dialog->GetRenderPriority() == -1 ? plain : prioritised).push_back(dialog);
    std::vector<CBaseGui*> order;
    // A lone prioritised dialog keeps its list place: A(5), B(-1) draws A, B. With a second one,
    // A(5), B(-1), C(2) draws B, C, A.
    if (prioritised.size() < 2) {
        order = collected;
    } else {
        std::stable_sort(prioritised.begin(), prioritised.end(),
                         [](CBaseGui* a, CBaseGui* b) { return a->GetRenderPriority() < b->GetRenderPriority(); });
        order = plain;
        order.insert(order.end(), prioritised.begin(), prioritised.end());
    }
    BeginDrawingPass();
    for (CBaseGui* dialog : order) {
        dialog->position += layer->position;
        dialog->Render();
        // The offset is subtracted rather than an old position restored, so a move the dialog
        // makes while rendering survives.
        dialog->position = dialog->position - layer->position;
    }
    EndDrawingPass();
}

void CGuiManager::OnChar(int character) {
    CInterface* layer = GetCurrentInterface();
    if (!layer) return;
    // The top modal dialog takes the character alone; the layer hears it only when no dialog is
    // listed.
    if (CBaseGui* top = GetTopmostDialog())
        top->OnChar(character);
    else
        layer->OnChar(character);
}

void CGuiManager::OnKeyDown(int key) {
    CInterface* layer = GetCurrentInterface();
    if (!layer) return;
    if (CBaseGui* top = GetTopmostDialog())
        top->OnKeyDown(key);
    else
        layer->OnKeyDown(key);
}

bool CGuiManager::PickOne(CBaseGui* control, bool allowDialogs, int hitArgument, CBaseGui** out) {
    if (!control->IsVisible() || (!allowDialogs && control->guiType == kManagerTypeDialog)) return false;
    // Children are tried first, so the innermost hit is the answer. A control rejected above takes
    // its children out of the pick as well.
    if (CInterface* children = control->GetChildInterface())
        if (PickInInterface(children, allowDialogs, hitArgument, out)) return true;
    const engVector saved = control->position;
    // The hit is tested where the control was last drawn, which can differ from its position; the
    // real position is put back before either return.
    control->position = control->lastDrawPosition;
    const bool hit = control->HitTest(hitArgument != 0);
    control->position = saved;
    if (!hit) return false;
    if (out) *out = control;
    return true;
}

bool CGuiManager::PickInInterface(CInterface* iface, bool allowDialogs, int hitArgument, CBaseGui** out) {
    // Walks a copy, so a change to the controls during a hit test cannot break the loop, and goes
    // backwards, so the later of two overlapping controls wins.
    const std::vector<CBaseGui*> list = iface->controls;
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if (PickOne(*it, allowDialogs, hitArgument, out)) return true;
    return false;
}

bool CGuiManager::PickControl(float, float, int layer, CBaseGui** out, int hitArgument) {
    if (!GetCurrentInterface()) return false;
    // Modal dialogs come before the layer, whatever layer was asked for. Only their child controls
    // are tested, not the dialog itself.
    const std::list<CBaseGui*> dialogs = modal;
    for (CBaseGui* dialog : dialogs)
        if (CInterface* children = dialog->GetChildInterface())
            if (PickInInterface(children, true, 0, out)) return true;
    // Reached only when no modal child was hit. With no current layer the function returns earlier
    // and leaves out untouched, so check the result first.
    if (out) *out = nullptr;
    CInterface* iface = GetLayer(layer);
    return iface && PickInInterface(iface, false, hitArgument, out);
}

bool CGuiManager::GetControlUnderMouse(float, float, int layer, int excludedType, CBaseGui** out) {
    CInterface* iface = GetLayer(layer);
    if (!iface) return false;
    // Unlike PickControl, this goes forward through the top-level controls only, tests them at
    // their present position, and leaves out unchanged on a miss.
    for (CBaseGui* control : iface->controls) {
        if (!control->IsVisible() || control->guiType == excludedType || !control->HitTest(false)) continue;
        if (out) *out = control;
        return true;
    }
    return false;
}

namespace {
// Every control of the list and of its controls' child interfaces, to any depth.
void StopSoundsOfControls(const std::vector<CBaseGui*>& controls) {
    for (CBaseGui* control : controls) {
        control->StopSoundList();
        if (CInterface* children = control->GetChildInterface()) StopSoundsOfControls(children->controls);
    }
}
}  // namespace

void CGuiManager::StopLayoutSounds() {
    if (CInterface* layer = GetCurrentInterface()) StopSoundsOfControls(layer->controls);
}
