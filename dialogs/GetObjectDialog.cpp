/*
 * Shows the received object with a particle emitter over it and owns that emitter.
 * AttachGetObjectEmitter hands the handle in, UpdateTransition runs it, Render draws it after the
 * dialog, and SetParticle, Release and the destructor give it back. A handle of -1 stands for no
 * emitter.
 */
#include "dialogs/GetObjectDialog.h"

#include "core/EventManager.h"
#include "core/MediaServices.h"
#include "flow/FlowGlobals.h"
#include "flow/GuiLookup.h"
#include "game/FindObject.h"

namespace {
constexpr int kGetObjectClickNote = 1;
}  // namespace

GetObjectDialog::~GetObjectDialog() { ReleaseParticle(); }

CBaseGui* GetObjectDialog::Clone() {
    // The copy keeps emitter at -1, since a handle held by two dialogs would be destroyed twice.
    auto* copy = new GetObjectDialog();
    copy->CopyFrom(*this);
    copy->CopyDialogParams(*this);
    // The object's emitter is the location game's gift to this dialog only.
    copy->extraScale = extraScale;
    CopyChildrenTo(copy);
    return copy;
}

void GetObjectDialog::Release() {
    CXDialog::Release();
    ReleaseParticle();
}

bool GetObjectDialog::LoadParams() {
    const bool loaded = CXDialog::LoadParams();
    if (CBaseGui* ok = GetOkControl()) {
        CEventManager& events = GetEventManager();
        const auto sender = reinterpret_cast<EventSender>(ok);
        const auto self = reinterpret_cast<uintptr_t>(this);
        // The base class listener goes first, otherwise one click would run both handlers.
        events.RemoveListener(0, kGetObjectClickNote, sender, self, &CXDialog::OnOkClicked);
        events.AddListener(0, kGetObjectClickNote, sender, self, &GetObjectDialog::OnOkClicked, true);
    }
    return loaded;
}

void GetObjectDialog::OnOkClicked(uintptr_t, uintptr_t) {
    // The location game closes the dialog (when it is ready) and finishes the pickup display.
    if (auto* location = dynamic_cast<CFindObject*>(g_pMainGame)) location->OnGetObjectPicture();
}

bool GetObjectDialog::AllowsOutsideClickClose() {
    // A missing screen counts as not visible, so the click may close.
    CBaseGui* extras = FindGuiObject("extra_boudoir");
    return !(extras && extras->IsVisible());
}

void GetObjectDialog::UpdateTransition(float dt) {
    CXDialog::UpdateTransition(dt);
    if (IParticleService* particles = GetMediaServices().particles; particles && emitter != -1)
        particles->UpdateEmitter(emitter, dt);
}

void GetObjectDialog::Render() {
    CXDialog::Render();
    IParticleService* particles = GetMediaServices().particles;
    if (!particles || emitter == -1) return;
    // An extraScale of 0.5 sets the scale to 1.5; 0 leaves the emitter's own scale alone.
    if (extraScale != 0) particles->SetEmitterScale(emitter, extraScale + 1);
    particles->RenderEmitter(emitter);
}

void GetObjectDialog::SetParticle(int handle, float scale) {
    // The old handle is destroyed before it is overwritten, so the new one must be a different
    // emitter.
    ReleaseParticle();
    emitter = handle;
    extraScale = scale;
}

void GetObjectDialog::ReleaseParticle() {
    if (emitter == -1) return;
    if (IParticleService* particles = GetMediaServices().particles) particles->DestroyEmitter(emitter);
    emitter = -1;  // released twice: nothing more
}

void AttachGetObjectEmitter(CBaseGui* dialog, int emitter, float scale) {
    // Either way the caller gives the emitter up: a GetObjectDialog owns it from here on,
    // otherwise it is destroyed at once.
    if (auto* getObject = dynamic_cast<GetObjectDialog*>(dialog)) {
        getObject->SetParticle(emitter, scale);
        return;
    }
    // No dialog to own it: the emitter would never be given back.
    if (IParticleService* particles = GetMediaServices().particles; particles && emitter != -1)
        particles->DestroyEmitter(emitter);
}
