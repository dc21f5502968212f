/*
 * Connects the games and the interface to the harness's input while its objects live. Each host
 * installs itself as the global one in its constructor and clears that place in its destructor, so
 * only one of a kind should exist at a time. The interface host keeps no pointer state of its own:
 * it reads the input object it was given, which must outlive it. Other questions go on to the flow
 * and the world object registry.
 */
#include "tests/minigames/harness/HarnessHosts.h"

#include "data/CommonRecords.h"
#include "engine/resources/ResourceManager.h"
#include "flow/FlowGlobals.h"
#include "flow/GameControlCenter.h"
#include "flow/GameStateQueries.h"
#include "flow/GuiLookup.h"
#include "world/WorldObject.h"
#include "world/WorldObjectRegistry.h"

HarnessInput::HarnessInput() { SetLocationHost(this); }

HarnessInput::~HarnessInput() { SetLocationHost(nullptr); }

// Changes only the current state; the edge shows until the next frame copies it. A key pressed and
// released within one frame therefore leaves no edge.
void HarnessInput::Hold(int key, bool on) {
    if (on)
        held_.insert(key);
    else
        held_.erase(key);
}

void HarnessInput::PointerPosition(float* x, float* y) {
    *x = x_;
    *y = y_;
}

HarnessGuiHost::HarnessGuiHost(const HarnessInput& input) : input_(input) { SetGuiHost(this); }

HarnessGuiHost::~HarnessGuiHost() { SetGuiHost(nullptr); }

void HarnessGuiHost::GetMousePos(float* x, float* y) {
    *x = input_.X();
    *y = input_.Y();
}

// The leading :: reaches the free function; without it the method would call itself.
CBaseGui* HarnessGuiHost::FindGuiObject(const std::string& name) { return ::FindGuiObject(name); }

Font* HarnessGuiHost::GetResourceFont(const std::string& fontName) {
    if (fontName.empty()) return nullptr;
    // The current location's resources are asked before the registry's, so the first wins when
    // both have the font. Either may be null.
    for (ResourceManager* location : {g_pLocationResources, GetWorldObjectRegistry().locationResources.get()})
        if (Font* font = location ? location->GetFont(fontName.c_str()) : nullptr) return font;
    return nullptr;
}

bool HarnessGuiHost::HasControlCentre() { return g_pGameControlCenter != nullptr; }

bool HarnessGuiHost::CurrentGameType(int* gameType) { return GetPlayedGameType(gameType); }

CWorldObject* HarnessGuiHost::FindObjectInAnyGame(const std::string& name) {
    return GetWorldObjectRegistry().FindObjectInGame(name, nullptr);
}

std::string HarnessGuiHost::WorldObjectName(CWorldObject* object) { return object ? object->GetName() : std::string(); }

const TStateHidingObjDesc* HarnessGuiHost::WorldObjectCurrentState(CWorldObject* object) {
    return object ? object->GetCurrentState() : nullptr;
}

int HarnessGuiHost::WorldObjectStateIndex(CWorldObject* object) {
    // -1 stands for no object as well as for an object without a current state.
    return object && object->GetCurrentState() ? object->GetStateIndex() : -1;
}

void HarnessGuiHost::FireWorldTrigger(int kind, const std::string& name, const std::string& text) {
    GetWorldObjectRegistry().FireTrigger(kind, name, text);
}

// Object triggers take the same path as world triggers here.
void HarnessGuiHost::FireObjectTrigger(int kind, const std::string& text1, const std::string& text2) {
    GetWorldObjectRegistry().FireTrigger(kind, text1, text2);
}

void HarnessGuiHost::ProcessControlCentreMessage(const Msg& message) {
    // Recorded before it is handed on, so messages sent while this one is processed come after it
    // in the list, and it is kept even when there is no control centre.
    messages.push_back(std::to_string(message.code) + ":" + message.str1 + ":" + message.str2);
    if (g_pGameControlCenter) g_pGameControlCenter->ProcessMessage(message);
}

std::vector<std::string> RecordingSounds::Names() const {
    std::vector<std::string> names;
    for (const auto& channel : channels) names.push_back(channel->name);
    return names;
}
