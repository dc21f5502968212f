/*
 * Turns the bar's value into a number factor for the emitters bound to it. AttachEmitter and
 * DetachEmitter look the bar up by control name and edit its `bindings`; ApplyValue then sends the
 * current value to the particle service, both when an entry is added and when the bar reports a
 * changed value. Each object listens to its own messages from construction on, so a clone has its
 * own listeners before it takes over the bindings.
 */
#include "gui/ParticleControllerStatusCheck.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "core/EventManager.h"
#include "core/MediaServices.h"
#include "engine/util/StringSplit.h"
#include "gui/GuiManager.h"

namespace {

constexpr int kParticleBarDiagramNumber = 1;

// The cast back is valid because Listen registers the object's own address, cast from this same
// type, as the sender.
void ParticleBarOnValue(EventSender sender, uintptr_t) {
    reinterpret_cast<CParticleControllerStatusCheck*>(sender)->ApplyValue();
}

// ApplyValue already ran on each value change during the drag, so its end needs no work.
void ParticleBarOnDragEnd(EventSender, uintptr_t) {}

}  // namespace

CParticleControllerStatusCheck::CParticleControllerStatusCheck() { Listen(); }

CParticleControllerStatusCheck::~CParticleControllerStatusCheck() {
    bindings.clear();
    // The event manager holds this object's raw address, so the listeners must go before the
    // memory does.
    GetEventManager().RemoveListenersOf(reinterpret_cast<uintptr_t>(this));
}

void CParticleControllerStatusCheck::Listen() {
    const auto self = reinterpret_cast<EventSender>(this);
    CEventManager& hub = GetEventManager();
    hub.AddListener(0, kStatusNoteValueChanged, self, reinterpret_cast<uintptr_t>(this), &ParticleBarOnValue, true);
    hub.AddListener(0, kStatusNoteDragEnd, self, reinterpret_cast<uintptr_t>(this), &ParticleBarOnDragEnd, true);
}

CBaseGui* CParticleControllerStatusCheck::Clone() {
    auto* copy = new CParticleControllerStatusCheck();
    copy->CopyFrom(*this);
    copy->CopyStatusSettings(*this);
    copy->bindings = bindings;
    CopyChildrenTo(copy);
    return copy;
}

CParticleControllerStatusCheck* CParticleControllerStatusCheck::FindBar(const std::string& controlName) {
    CGuiManager& manager = GetGuiManager();
    CBaseGui* control = manager.FindControl(manager.currentLayer, controlName.c_str());
    if (!control || control->guiType != kGuiTypeParticleControllerBar) return nullptr;
    return dynamic_cast<CParticleControllerStatusCheck*>(control);
}

void CParticleControllerStatusCheck::AttachEmitter(int emitter, const std::string& controlName,
                                                   const std::vector<std::string>& parameters) {
    if (emitter == -1) return;
    if (CParticleControllerStatusCheck* bar = FindBar(controlName))
        for (const std::string& text : parameters) bar->AddParameter(emitter, text);
}

void CParticleControllerStatusCheck::DetachEmitter(int emitter, const std::string& controlName) {
    if (emitter == -1) return;
    if (CParticleControllerStatusCheck* bar = FindBar(controlName)) bar->bindings.erase(emitter);
}

// "DIAGRAM_NUMBER:2,6" gives minimum 2 and maximum 6; a range of fewer than two numbers keeps the
// defaults 0 and 1. Text that does not split into a name and a range adds nothing. Entries are
// appended, so a repeated call does not replace an earlier one.
void CParticleControllerStatusCheck::AddParameter(int emitter, const std::string& text) {
    const size_t first = text.find_first_not_of(" \t\r\n");
    std::vector<std::string> pieces;
    SplitString(pieces, first == std::string::npos ? "" : text.substr(first), ":");
    if (pieces.size() < 2) return;
    ParticleBarParameter entry;
    if (pieces[0] == "DIAGRAM_NUMBER") {
        entry.kind = 1;
        std::vector<std::string> range;
        SplitString(range, pieces[1], ",");
        if (range.size() >= 2) {
            entry.minimum = static_cast<float>(std::atof(range[0].c_str()));
            entry.maximum = static_cast<float>(std::atof(range[1].c_str()));
        }
    }
    bindings[emitter].push_back(entry);
    ApplyValue();
}

void CParticleControllerStatusCheck::ApplyValue() {
    IParticleService* particles = GetMediaServices().particles;
    if (!particles) return;
    // GetValue gives the mirrored value of a reversed bar. With minimum 2, maximum 6 and a value
    // of 25 the factor is 2 + 25 * 4 / 100 = 3.
    const float v = GetValue();
    for (const auto& [emitter, entries] : bindings)
        for (const ParticleBarParameter& entry : entries)
            if (entry.kind == 1)
                particles->SetEmitterDiagramFactor(emitter, kParticleBarDiagramNumber,
                                                   entry.minimum + v * (entry.maximum - entry.minimum) / 100);
}
