// The interface: per-frame passes over its controls, layout states, initialisation and release.
#include "gui/Interface.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "core/CoreEngine.h"
#include "core/MediaServices.h"
#include "core/Motion.h"
#include "engine/files/NameReport.h"
#include "engine/resources/ResDesc.h"
#include "engine/resources/ResourceManager.h"
#include "gui/BaseGui.h"
#include "gui/GuiHost.h"
#include "gui/GuiManager.h"

namespace {

constexpr int kGuiTypeButton = 1;
constexpr int kGuiTypeDialog = 2;

}  // namespace

GuiResources::GuiResources(const char* script) : manager_(std::make_unique<ResourceManager>(script)) {}

// Defined where ResourceManager is a complete type, which the unique_ptr needs to delete it.
GuiResources::~GuiResources() = default;

Sprite* GuiResources::GetSprite(const std::string& spriteName) { return manager_->GetSprite(spriteName.c_str()); }

bool GuiResources::DeclaresSprite(const std::string& spriteName) {
    return manager_->FindResource(RES_SPRITE, spriteName.c_str()) != nullptr;
}

engVector CInterface::GetOffset() const {
    engVector offset = position;
    int depth = 0;
    // Adds up the positions of the parent chain: a child at (5, 5) in a parent at (10, 0) gives
    // (15, 5). The depth bound ends the walk even if the chain leads back to itself.
    for (const CInterface* up = parent; up && depth < kMaxLayoutNesting * 4; up = up->parent, ++depth)
        offset += up->position;
    return offset;
}

// Picks out three buttons by name that Update and Render pass over unless cheat mode is on;
// controls of other types are not affected, even with the same name.
bool CInterface::SkippedOutsideCheatMode(CBaseGui* control) const {
    if (control->guiType != kGuiTypeButton || GetGuiHost().CheatMode()) return false;
    const std::string& n = control->name;
    return n == "button_scenes" || n == "button_active" || n == "button_next_location";
}

void CInterface::UpdateInput(float dt) {
    UpdateMouseParallax(dt);
    // A control may release others from inside its pass; walk a copy.
    const std::vector<CBaseGui*> list = controls;
    for (CBaseGui* control : list) {
        control->position += position;
        control->UpdateInput(dt);
        // Takes the offset off again instead of restoring a saved value, so a move the control
        // made during its own pass is kept.
        control->position = control->position - position;
    }
}

void CInterface::UpdateMouseParallax(float dt) {
    // With both limits at 0 the effect is off and the controls' positions are left alone.
    if (parallaxLimit.x == 0 && parallaxLimit.y == 0) return;
    engVector mouse;
    GetGuiHost().GetMousePos(&mouse.x, &mouse.y);
    // On the first call the old mouse place is still (9999, 9999); taking the present one makes
    // the first movement 0 instead of a huge jump.
    if (lastMouse.x == 9999 && lastMouse.y == 9999) lastMouse = mouse;
    engVector d = mouse - lastMouse;
    lastMouse = mouse;
    const float length = d.Length();
    // The main menu settles its controls with dt 0; there is no speed to measure then.
    if (dt <= 0) return;
    // The push grows with the square of the distance: 10 pixels in 0.02 seconds give the factor 10
    // / 0.02 * 0.00001 = 0.005, so 0.05 is added to the velocity.
    if (length > 0) d *= (length / dt) * 0.00001f;
    parallaxVelocity += d;
    parallaxVelocity.x = std::clamp(parallaxVelocity.x, -2.5f, 2.5f);
    parallaxVelocity.y = std::clamp(parallaxVelocity.y, -2.5f, 2.5f);
    parallaxOffset += parallaxVelocity;
    // Lets the velocity fade towards zero. It is enlarged a hundredfold for MoveTowards and
    // reduced again, so a speed of 1 there acts as 0.01 on the real velocity.
    engVector scaled = parallaxVelocity * 100.0f;
    const float frame = CoreFrameTime();
    MoveTowards(scaled, {0, 0}, 1.0f, &frame);
    parallaxVelocity = scaled * 0.01f;
    parallaxOffset.x = std::clamp(parallaxOffset.x, -parallaxLimit.x, parallaxLimit.x);
    parallaxOffset.y = std::clamp(parallaxOffset.y, -parallaxLimit.y, parallaxLimit.y);
    if (parallaxOffset.Length() <= 0) return;
    for (CBaseGui* control : controls) {
        const engVector start = control->startPosition;
        // Worked out from startPosition and not from the present position, so the offset does not
        // pile up from frame to frame.
        control->position = start + parallaxOffset * control->parallaxFactor;
        control->startPosition = start;
    }
}

void CInterface::Update(float dt) {
    const std::vector<CBaseGui*> list = controls;
    // Runs from last to first, the reverse of Render, so controls drawn on top are updated before
    // those beneath them.
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        CBaseGui* control = *it;
        if (!control->IsEnabled() || !control->IsVisible() || control->manualUpdate || control->hiddenByBox) continue;
        if (SkippedOutsideCheatMode(control)) continue;
        control->position += position;
        control->Update(dt);
        control->position = control->position - position;
    }
}

void CInterface::RenderControl(CBaseGui* control) {
    const engVector g = control->guiScale;
    const engVector k{control->scale.x * g.x, control->scale.y * g.y};
    const engVector saved = control->position;
    // Only the scale the parents hand down moves the place; the control's own scale (a pulse, a
    // hover) scales it about that place, where its hit test answers too.
    control->position = {position.x + saved.x * g.x, position.y + saved.y * g.y};
    if (control->IsVisible()) {
        // The owner can hold back a single child, and it hears through OnChildRendered only of
        // children that were drawn.
        if (!owner || owner->ShouldRenderChild(control)) {
            control->RenderParticlesUnder();
            control->Render();
            control->RenderParticles(control->position);
            if (owner) owner->OnChildRendered(control);
        }
    }
    // Runs for invisible and held-back controls too, and while the position is still the drawn
    // one.
    if (control->postDrawHook) control->postDrawHook(control);
    // Put back exactly; recomputing it from the scale drifts and fails for a zero scale.
    control->position = saved;
    control->SetScaleXY(k);
    control->guiScale = g;
}

void CInterface::Render() {
    const std::vector<CBaseGui*> list = controls;
    for (CBaseGui* control : list) {
        // Dialogs, controls marked for manual drawing and those hidden by a box are left out of
        // this pass.
        if (control->manualRender || control->guiType == kGuiTypeDialog || control->hiddenByBox) continue;
        if (SkippedOutsideCheatMode(control)) continue;
        RenderControl(control);
    }
}

void CInterface::OnChar(int character) {
    const std::vector<CBaseGui*> list = controls;
    for (CBaseGui* control : list)
        if (control->IsEnabled()) control->OnChar(character);
}

void CInterface::OnKeyDown(int key) {
    const std::vector<CBaseGui*> list = controls;
    for (CBaseGui* control : list)
        if (control->IsEnabled()) control->OnKeyDown(key);
}

void CInterface::SetAlpha(uint8_t a) {
    for (CBaseGui* control : controls) control->SetAlpha(a);
}

void CInterface::SetScale(float sx, float sy) {
    // Stored as well as passed on, so the interface keeps the scale it last handed to its
    // controls.
    scale = {sx, sy};
    for (CBaseGui* control : controls) control->SetScaleXY(scale);
}

void CInterface::SetState(int n) {
    // An interface without layout states hands the number to its controls' child interfaces. The
    // test against this one prevents endless recursion.
    if (states.empty()) {
        for (CBaseGui* control : controls)
            if (CInterface* children = control->GetChildInterface(); children && children != this) children->SetState(n);
        return;
    }
    // The first call makes list 0 the live one, so the swaps below work on the state 0 controls.
    if (currentState == -1 && states.count(0)) {
        controls = states[0];
        currentState = 0;
    }
    if (n == currentState) return;
    if (auto alt = states.find(1); alt != states.end()) {
        // Controls are paired by their place in the two lists, so the order of both matters; with
        // 5 and 3 entries, the last two of the longer list are not exchanged. The live list keeps
        // its pointers, as only the contents change hands, and going to state 1 and back to 0
        // passes the same pairs to SwapStateWith twice.
        const size_t pairs = std::min(controls.size(), alt->second.size());
        for (size_t i = 0; i < pairs; ++i) controls[i]->SwapStateWith(alt->second[i], n);
    }
    currentState = n;
}

void CInterface::InitAfterLoad() {
    if (initialised) return;
    initialised = true;  // set first: a control's set-up may reach this interface again
    // The names a control's parameters give are named with the layout file it was read from, not
    // the outer layout whose "ext_path" brought that file in.
    auto setUp = [](CBaseGui* control) {
        // Lives to the end of the lambda, so it covers both LoadParams and the first Update.
        const NamingFile namedIn(control->layoutFile);
        control->LoadParams();
        // A step of zero time lets the control settle its state before the first real frame.
        control->Update(0);
    };
    const std::vector<CBaseGui*> list = controls;
    for (CBaseGui* control : list) setUp(control);
    // List 1 is set up as well, since its controls are not in the live list and SetState later
    // swaps with them.
    if (auto alt = states.find(1); alt != states.end()) {
        const std::vector<CBaseGui*> altList = alt->second;
        for (CBaseGui* control : altList) setUp(control);
    }
}

// Drops the pointer from the lists without releasing the control; its lifetime stays with the
// caller.
void CInterface::ForgetControl(CBaseGui* control) {
    std::erase(controls, control);
    std::erase(unlisted, control);
    for (auto& [stateId, list] : states) std::erase(list, control);
}

void CInterface::ReleaseAndDelete(CBaseGui* control) {
    control->Release();
    CBaseGui::DeleteControl(control);
}

void CInterface::ReleaseControls() {
    // A control listed more than once (several state lists share it) is released once.
    std::unordered_set<CBaseGui*> done;
    auto releaseOnce = [&](CBaseGui* control) {
        // insert reports false for a pointer met before, which is how a shared control is kept
        // from a second delete.
        if (!control || !done.insert(control).second) return;
        ReleaseAndDelete(control);
    };
    // Each list is moved to a local before it is walked, so a Release that calls back, for example
    // into ForgetControl, cannot change the list under the loop.
    std::vector<CBaseGui*> list = std::move(controls);
    controls.clear();
    for (CBaseGui* control : list) {
        // Taken out of the state lists before it is deleted, so they hold no pointer to a freed
        // control while the others are released.
        for (auto& [stateId, stateList] : states) std::erase(stateList, control);
        releaseOnce(control);
    }
    std::map<int, std::vector<CBaseGui*>> leftInStates = std::move(states);
    states.clear();
    for (auto& [stateId, stateList] : leftInStates)
        for (CBaseGui* control : stateList) releaseOnce(control);
    std::vector<CBaseGui*> orphans = std::move(unlisted);
    unlisted.clear();
    for (CBaseGui* control : orphans) releaseOnce(control);
    currentState = -1;
    // Child interfaces go after the controls and release their own contents before they are
    // deleted.
    std::map<int, CInterface*> children = std::move(childInterfaces);
    childInterfaces.clear();
    for (auto& [childId, child] : children) {
        if (!child || child == this) continue;
        child->ReleaseControls();
        delete child;
    }
    // Freed last, since controls hold sprites from these resources without owning them; shared
    // resources are left to their owner.
    if (!sharesResources) delete resources;
    resources = nullptr;
}

CBaseGui* CInterface::FindControl(const std::string& controlName) const {
    // Searches this interface's live list only, not child interfaces or other state lists; the
    // first of several equal names wins.
    for (CBaseGui* control : controls)
        if (control->name == controlName) return control;
    return nullptr;
}

int CInterface::GetControlIdByName(const char* controlName) const {
    // Comparing a std::string with a null pointer is undefined, so null is answered with -1, just
    // like an unknown name.
    if (!controlName) return -1;
    for (CBaseGui* control : controls)
        if (control->name == controlName) return control->id;
    return -1;
}

CBaseGui* CInterface::GetControlById(int controlId) const {
    for (CBaseGui* control : controls)
        if (control->id == controlId) return control;
    return nullptr;
}

int CInterface::IndexOf(const CBaseGui* control) const {
    auto it = std::find(controls.begin(), controls.end(), control);
    return it == controls.end() ? -1 : static_cast<int>(it - controls.begin());
}

void CInterface::SwapControls(CBaseGui* a, CBaseGui* b) {
    const int ia = a ? IndexOf(a) : -1, ib = b ? IndexOf(b) : -1;
    // Both controls must be in the live list, otherwise the order stays as it is.
    if (ia < 0 || ib < 0) return;
    // List order is drawing order, so this also changes which of the two lies on top.
    std::swap(controls[ia], controls[ib]);
}

void CInterface::BroadcastSubState(int skin, int flag) {
    // Reaches disabled and hidden controls too; any nonzero flag counts as true.
    for (CBaseGui* control : controls) control->SetSubState(skin, flag != 0);
}
