/*
 * Turns the values of two sliders into shifts of the game's movable objects. Init takes the
 * sliders, restores their values, puts the movable objects back to their layout places and applies
 * the full shares as a first move. After that each slider event applies just the change since
 * m_fLastX and m_fLastY, so these two must match the shift the objects have already received.
 * MoveObjects also judges whether an object is in place and has ApplyInPlace switch the listed
 * objects when that changes.
 */
#include "game/hidden/FindCrossObject.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

#include "data/WorldObjectRecords.h"
#include "flow/GuiLookup.h"
#include "flow/HintButton.h"
#include "game/GameWorldQueries.h"
#include "game/LinkedObjects.h"
#include "game/LocationHost.h"
#include "game/hidden/HiddenShared.h"
#include "gui/StatusCheck.h"
#include "world/WorldObject.h"
#include "world/WorldObjectRegistry.h"

namespace {

constexpr int kCrossGuiEvents = 0;
constexpr int kCrossStatusCheckType = 4;
constexpr const char* kCrossPosX = "gametype_2010_slider_pos_x";
constexpr const char* kCrossPosY = "gametype_2010_slider_pos_y";

// The stream writes six significant digits, so 33.333332 is stored as "33.3333"; the slider comes
// back very close to where it was, not bit for bit.
std::string SliderText(float value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

}  // namespace

CStatusCheck* CFindCrossObject::TakeSlider(const char* parameter) {
    CBaseGui* control = FindGuiObject(GetParam(parameter));
    // Both the type number and the class must fit. Otherwise the result is null, and the other
    // methods treat that axis as standing at 0.
    auto* slider = control && control->guiType == kCrossStatusCheckType ? dynamic_cast<CStatusCheck*>(control) : nullptr;
    if (!slider) return nullptr;
    slider->SetVisible(true);
    // The listener is tied to this slider as sender, and the game's own address travels along as
    // the value that OnSliderEvent casts back.
    GetEventManager().AddListener(kCrossGuiEvents, kStatusNoteValueChanged, reinterpret_cast<EventSender>(slider),
                                  reinterpret_cast<uintptr_t>(this), OnSliderEvent, true);
    return slider;
}

void CFindCrossObject::RestoreSlider(CStatusCheck* slider, const char* key, const char* startParameter) {
    std::map<std::string, std::string>* texts = hidden::SavedTexts(this, true);
    if (!slider || !texts) return;
    std::string value;
    // A stored value wins over the start parameter. A start value is written to the record at
    // once, so the next visit finds it there. Text that is no number, or empty, reads as 0.
    auto stored = texts->find(key);
    if (stored != texts->end()) {
        value = stored->second;
    } else {
        value = GetParam(startParameter);
        (*texts)[key] = value;
    }
    slider->SetValue(static_cast<float>(std::atof(value.c_str())));
}

bool CFindCrossObject::Init() {
    CFindObject::Init();
    m_pSliderX = TakeSlider("gametype_2010_slider_x");
    m_pSliderY = TakeSlider("gametype_2010_slider_y");
    m_fMaxX = static_cast<float>(std::atof(GetParam("gametype_2010_max_x").c_str()));
    m_fMaxY = static_cast<float>(std::atof(GetParam("gametype_2010_max_y").c_str()));
    m_fMoveThreshold = static_cast<float>(std::atof(GetParam("gametype_2010_movecheck_trashhold").c_str()));
    // Without a record the sliders keep the value their controls already have, and StoreSliders
    // writes nothing.
    m_bSavedRecord = hidden::SavedTexts(this, true) != nullptr;
    if (m_bSavedRecord) {
        RestoreSlider(m_pSliderX, kCrossPosX, "gametype_2010_slider_x_proc");
        RestoreSlider(m_pSliderY, kCrossPosY, "gametype_2010_slider_y_proc");
    }
    // Must follow the restoring of the sliders, since later events are measured from these shares.
    m_fLastX = SliderShare(m_pSliderX);
    m_fLastY = SliderShare(m_pSliderY);
    // Moved positions are not kept: a restored scene's objects start again from their layout places.
    for (CWorldObject* object : GetGameWorldQueries().ObjectsOfGame(this))
        if (object && !hidden::StateParam(object->GetCurrentState(), "gametype_2010_moveable").empty())
            object->SetPosition(object->basePosition.x, object->basePosition.y);
    // The objects stand at their layout places here, so the whole share is applied, not a
    // difference: a slider at 50 with a travel of 200 and factor 1 moves an object 100 pixels.
    MoveObjects(m_fLastX, m_fLastY);
    return true;
}

// Maps 0 to 100 onto 0 to 1. A missing slider gives 0 each time, so its axis yields no shift.
float CFindCrossObject::SliderShare(CStatusCheck* slider) const { return slider ? slider->GetValue() / 100.0f : 0.0f; }

void CFindCrossObject::Update(float dt) {
    CFindObject::Update(dt);
    // Just the sliders marked for manual update are stepped here.
    for (CStatusCheck* slider : {m_pSliderX, m_pSliderY})
        if (slider && slider->manualUpdate) slider->Update(dt);
}

void CFindCrossObject::RenderAfterGui(int unused) {
    CFindObject::RenderAfterGui(unused);
    for (CStatusCheck* slider : {m_pSliderX, m_pSliderY})
        if (slider && slider->manualRender) slider->Render();
}

void CFindCrossObject::StoreSliders() {
    if (!m_bSavedRecord) return;
    std::map<std::string, std::string>* texts = hidden::SavedTexts(this, true);
    if (!texts) return;
    if (m_pSliderX) (*texts)[kCrossPosX] = SliderText(m_pSliderX->GetValue());
    if (m_pSliderY) (*texts)[kCrossPosY] = SliderText(m_pSliderY->GetValue());
}

void CFindCrossObject::OnSliderMoved() {
    const std::string sound = GetParam("move_slider");
    // One drag can send many value changes, so the sound is not started again while it is still
    // playing.
    if (ISoundService* sounds = GetMediaServices().sound; sounds && !sound.empty() && !sounds->IsPlayingName(sound))
        sounds->Play(sound, false, "move_slider");
    StoreSliders();
    const float a = SliderShare(m_pSliderX), b = SliderShare(m_pSliderY);
    // Passes differences: moving from 50 to 60 gives 0.1, which with a travel of 200 and factor
    // 0.5 is 10 pixels. The last shares are replaced afterwards, or the difference would be zero.
    MoveObjects(a - m_fLastX, b - m_fLastY);
    m_fLastX = a;
    m_fLastY = b;
}

void CFindCrossObject::OnSliderEvent(EventSender, uintptr_t self) { reinterpret_cast<CFindCrossObject*>(self)->OnSliderMoved(); }

void CFindCrossObject::MoveObjects(float dx, float dy) {
    const LocationDeveloperSwitches& switches = GetLocationHost().DeveloperSwitches();
    for (CWorldObject* object : GetGameWorldQueries().ObjectsOfGame(this)) {
        const TStateHidingObjDesc* state = object ? object->GetCurrentState() : nullptr;
        const std::string factorText = hidden::StateParam(state, "gametype_2010_moveable");
        // The factor belongs to the current state, so an object stops following the sliders when
        // it enters a state without one.
        if (factorText.empty()) continue;
        const float k = static_cast<float>(std::atof(factorText.c_str()));
        const engVector at = *object->GetPosition();
        const engVector moved{at.x + dx * k * m_fMaxX, at.y + dy * k * m_fMaxY};
        object->SetPosition(moved.x, moved.y);
        engVector needed;
        // Spaces are removed before parsing, so "120 x 80" reads like "120x80".
        ParseVector2(needed, hidden::WithoutSpaces(hidden::StateParam(state, "gametype_2010_need_pos")), "x");
        const float d = std::hypot(moved.x - needed.x, moved.y - needed.y);
        // The distance is measured in a straight line and the limit is included: 3 and 4 pixels
        // off make 5, which is in place at a threshold of 5.
        int flag = d <= m_fMoveThreshold ? kInPlace : kNotInPlace;
        if (switches.debugParticles && switches.debugParticlesDrop) flag = kInPlace;
        // An object not yet in the map gets its flag applied whatever it is, so the first move
        // from Init sets the listed objects' visibility. Later moves act on a change alone.
        auto known = m_mapInPlace.find(object);
        if (known != m_mapInPlace.end() && known->second == flag) continue;
        m_mapInPlace[object] = flag;
        ApplyInPlace(object);
    }
}

void CFindCrossObject::ApplyInPlace(CWorldObject* object) {
    const TStateHidingObjDesc* state = object ? object->GetCurrentState() : nullptr;
    if (!state) return;
    // MoveObjects must store the flag before calling this. An object missing from the map is added
    // with 0, which counts as not in place.
    const bool on = m_mapInPlace[object] == kInPlace;
    const std::string shown = hidden::WithoutSpaces(hidden::StateParam(state, "gametype_2010_visible_objs"));
    const std::string hiddenList = hidden::WithoutSpaces(hidden::StateParam(state, "gametype_2010_invisible_objs"));
    for (CWorldObject* other : GetGameWorldQueries().ObjectsOfGame(this)) {
        if (!other) continue;
        const std::string name = other->GetName();
        if (hidden::ListHolds(shown, "|", name)) other->SetVisible(on);
        // Runs after the visible list, so a name held by both lists follows this one.
        if (hidden::ListHolds(hiddenList, "|", name)) other->SetVisible(!on);
    }
}

// Takes back what TakeSlider did to the controls' visibility, so the controls must still exist
// here.
CFindCrossObject::~CFindCrossObject() {
    SetHintButtonState(0);
    for (CStatusCheck* slider : {m_pSliderX, m_pSliderY})
        if (slider) slider->SetVisible(false);
}
