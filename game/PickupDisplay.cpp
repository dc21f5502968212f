// The pickup display: a global object handed out by a processed object shows in "Get_Object" with
// its picture, particle, title and description before it flies to the inventory.
#include "game/PickupDisplay.h"

#include <cwctype>

#include "core/EventManager.h"
#include "core/MediaServices.h"
#include "data/GameParamsGlobal.h"
#include "data/WorldObjectRecords.h"
#include "engine/gfx/Sprite.h"
#include "engine/text/Localization.h"
#include "flow/PlayHost.h"
#include "flow/SceneScroll.h"
#include "game/FindObject.h"
#include "gui/BaseGui.h"
#include "gui/CaseButton.h"
#include "gui/GuiHost.h"
#include "gui/XDialog.h"
#include "world/WorldObject.h"
#include "world/WorldObjectRegistry.h"

namespace {

// A global object waits in one static slot while the dialog "Get_Object" shows it.
// OfferPickupDisplay fills the dialog from the waiting description and stores the picture's centre
// in scene coordinates. The put-away later uses that point as the start of the flight to the
// inventory, or sends the object to an open case button from a point of its own. The slot must be
// set before the offer, and the offer must run before the put-away, or the start point is left
// from an earlier display.
constexpr int kPickupEventType = 1;
constexpr int kPickupItemGivenEvent = 3;

CBaseGui* PickupDialog() { return GetGuiHost().FindGuiObject("Get_Object"); }

CWorldObject* PickupObjectNamed(const std::string& name) {
    return name.empty() ? nullptr : GetWorldObjectRegistry().FindObjectInGame(name, nullptr);
}

// Half the sprite's size, used to turn a centre into a top left corner: 80 by 60 gives (40, 30).
// Without an object or a sprite it is the zero vector, so the corner then falls on the centre
// itself.
engVector PickupHalfSize(CWorldObject* object) {
    Sprite* sprite = object ? object->GetCurrentSprite(nullptr) : nullptr;
    return sprite ? engVector{sprite->width / 2.0f, sprite->height / 2.0f} : engVector{};
}

// The first letter and every letter after a space upper-cased.
std::wstring CamelCaps(std::wstring text) {
    bool start = true;
    for (wchar_t& c : text) {
        // Only a space starts a new word, so "old red-gold key" becomes "Old Red-gold Key". The
        // flag is set again after every letter, which also carries it over double spaces.
        if (start) c = static_cast<wchar_t>(std::towupper(c));
        start = c == L' ';
    }
    return text;
}

// The name is pushed before the message is sent, so that it is already waiting as the parameter
// when the message goes out.
void SendItemGiven(const std::string& name) {
    CEventManager& events = GetEventManager();
    events.PushMessageParam(name);
    events.SendMessage(kPickupEventType, kPickupItemGivenEvent, 0);
}

}  // namespace

// Returns a reference to the pointer, so callers both read the slot and assign it. The slot does
// not own the description, which must outlive the display.
const THidingObjectDesc*& PendingGlobalObject() {
    static const THidingObjectDesc* pending = nullptr;
    return pending;
}

engVector& PickupDisplayPosition() {
    static engVector position;
    return position;
}

// Does nothing when the dialog is missing or already hidden, so the put-away can call it without
// asking how the display ended.
void CloseGetObjectDialog() {
    CBaseGui* dialog = PickupDialog();
    if (!dialog || !dialog->IsVisible()) return;
    if (auto* xdialog = dynamic_cast<CXDialog*>(dialog))
        xdialog->Close(1);
    else
        dialog->SetVisible(false);
}

// False means that the dialog was not opened. The picture test comes before the emitter is made
// and the object is hidden, so a refused offer leaves both the dialog and the scene as they were.
bool CFindObject::OfferPickupDisplay(CWorldObject* object) {
    const THidingObjectDesc* pending = PendingGlobalObject();
    CBaseGui* dialog = PickupDialog();
    if (!pending || !dialog || !GameParams().show_object_pickup_dialog) return false;
    CBaseGui* background = dialog->FindChild("MainBackGround", true);
    CBaseGui* image = dialog->FindChild("MainImage", true);
    if (background && image) {
        // The picture is sought under the window sprite's name, then the icon's, then the object's
        // drag sprite. An empty name gives null and so falls through to the next.
        CWorldObject* picture = PickupObjectNamed(pending->window_spt);
        if (!picture) picture = PickupObjectNamed(pending->sprite_icon);
        if (!picture && object) picture = PickupObjectNamed(object->GetDragSpriteName());
        if (!picture) return false;
        IParticleService* particles = GetMediaServices().particles;
        const int emitter = particles && !pending->gui_get_object_particle.empty()
                                ? particles->CreateEmitter(pending->gui_get_object_particle)
                                : -1;
        image->BindWorldObject(picture->GetName());
        picture->animationOffset = engVector{};
        const engVector half = PickupHalfSize(picture);
        // The image's position is taken as the picture's centre: at (400, 300) an 80 by 60 sprite
        // gets the corner (360, 270). The emitter's offset counts from that corner, so an offset
        // of (40, 30) puts it back in the centre.
        const engVector corner{image->position.x - half.x, image->position.y - half.y};
        picture->position = corner;
        if (emitter != -1) {
            particles->SetEmitterPosition(emitter, corner.x + pending->get_object_particle_pos.x,
                                          corner.y + pending->get_object_particle_pos.y);
            particles->StartEmitter(emitter);
            GetPlayHost().AttachDialogEmitter(dialog, emitter, pending->particle_get_scale);
        }
        // The picture's centre on the screen, taken into the scene (the item flies from there).
        PickupDisplayPosition() = image->GetScreenPosition(true) + GetSceneScroll().offset;
        // The object is hidden only once its picture stands in the dialog. A dialog lacking either
        // image control skips this whole block and opens with its texts alone.
        if (object) object->SetVisible(false);
    }
    Localization& texts = GetLocalization();
    if (CBaseGui* title = dialog->FindChild("title_desc", true)) {
        std::wstring text = texts.GetText(pending->on_get_title.c_str());
        title->SetText(GameParams().camel_caps ? CamelCaps(text) : text);
    }
    if (CBaseGui* body = dialog->FindChild("text_desc", true)) body->SetText(texts.GetText(pending->on_get_desc.c_str()));
    if (auto* xdialog = dynamic_cast<CXDialog*>(dialog))
        xdialog->Show();
    else
        dialog->SetVisible(true);
    return true;
}

void CFindObject::PutAwayHeldObject() { PutAwayPickupItem(); }

// Returns true only when the object flew to a case button; FinishPickupDisplay then leaves the
// waiting target's action undone. The inventory paths return false.
bool CFindObject::PutAwayPickupItem() {
    CloseGetObjectDialog();
    const THidingObjectDesc* pending = PendingGlobalObject();
    CWorldObject* registryObject = pending ? PickupObjectNamed(pending->name) : nullptr;
    const TStateHidingObjDesc* state = registryObject ? registryObject->GetCurrentState() : nullptr;
    if (state && !state->fly_from_GetObj.empty()) {
        // Only a case button has an open flag (it is open while lit).
        auto* caseButton = dynamic_cast<CCaseButton*>(GetGuiHost().FindGuiObject(state->fly_from_GetObj));
        if (caseButton && caseButton->lit) {
            // This flight starts at the point given by the object's state, not at the displayed
            // picture's centre.
            registryObject->position = state->first_fly_pos;
            FlyToControl(caseButton, registryObject, this, 1.0f, false);
            registryObject->IterateState(-1, false);
            caseButton->lit = false;
            caseButton->pendingTriggerName = registryObject->GetName();
            caseButton->SetState(2);
            // With the slot empty and no objectToPut, a further put-away delivers nothing.
            PendingGlobalObject() = nullptr;
            return true;
        }
    }
    if (!objectToPut) {
        if (pending) {
            CWorldObject* window = PickupObjectNamed(pending->window_spt);
            const engVector from = PickupDisplayPosition();
            AddToInventory(pending->name, this, &from, 0, false, window ? window->GetCurrentSprite(nullptr) : nullptr, 0,
                           false, true, 0);
            SendItemGiven(pending->name);
        }
        PendingGlobalObject() = nullptr;
    } else {
        // The held object must be moved to the display point before it is put away, so that its
        // way to the inventory begins there.
        objectToPut->position = PickupDisplayPosition();
        PutObjToInventory();
        objectToPut = nullptr;
    }
    return false;
}

void CFindObject::FinishPickupDisplay() {
    if (PutAwayPickupItem()) return;  // it went to its case button
    if (CWorldObject* target = getObjectTarget) {
        // The target is cleared before its action runs, so a nested call from that action finds
        // none and cannot run it twice.
        getObjectTarget = nullptr;
        ActionForObjects(target);
        target->IterateState(-1, false);
    }
}

// A click counts only when an extended dialog is fully shown and allows closing; earlier clicks
// are dropped and the object keeps waiting. A plain dialog has no such stages and is finished at
// once.
void CFindObject::OnGetObjectPicture() {
    CBaseGui* dialog = PickupDialog();
    if (!dialog || !dialog->IsVisible()) return;
    // Ready to close: fully shown and closable; it closes after its pause.
    if (auto* xdialog = dynamic_cast<CXDialog*>(dialog)) {
        if (!xdialog->IsFullyShown() || !xdialog->AllowsOutsideClickClose()) return;
        xdialog->CloseAfterPause(true, true);
    }
    FinishPickupDisplay();
    if (CBaseGui* image = dialog->FindChild("MainImage", true)) image->BindWorldObject("");
}

// A waiting target takes precedence: its action runs and the put-away is skipped. Without one,
// closing the dialog delivers the object.
void CFindObject::OnGetObjectClosed() {
    if (CWorldObject* target = getObjectTarget) {
        getObjectTarget = nullptr;
        ActionForObjects(target);
        target->IterateState(-1, false);
        return;
    }
    FinishPickupDisplay();
}
