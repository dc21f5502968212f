/*
 * Polls the game and the player's profile and turns the answers into pictures, messages, sounds
 * and texts. LoadParams reads the settings and takes the current count as the starting value.
 * Update then does two jobs: every 0.3 seconds it asks whether an object wants the resource and
 * hands the answer to ApplyOpen, which also refreshes the dependent controls, and on each call it
 * reads the count for the sound, the tooltip and the counter. The previous count stays in
 * lastCount, which is overwritten only after the comparison.
 */
#include "gui/UsefullCtrl.h"

#include <algorithm>
#include <cctype>

#include "engine/text/Localization.h"
#include "engine/util/StringSplit.h"
#include "gui/GuiHost.h"
#include "gui/ScreenControlUtil.h"

namespace {

constexpr float kUsefulCheckPeriod = 0.3f;
constexpr int kUsefulPlayParticle = 40;  // "GBM_PLAY_PARTICLE_MANUAL"
constexpr int kUsefulStopParticle = 41;  // "GBM_STOP_PARTICLE_MANUAL"

// The pieces of the text cut at any of the delimiters, empty pieces dropped.
std::vector<std::string> UsefulPieces(const std::string& text, const char* delimiters) {
    std::vector<std::string> pieces;
    SplitString(pieces, text, delimiters);
    pieces.erase(std::remove(pieces.begin(), pieces.end(), std::string()), pieces.end());
    return pieces;
}

std::string UsefulNoSpace(std::string text) {
    // The lambda takes an unsigned char because std::isspace is undefined for negative values,
    // which a plain char can hold.
    text.erase(std::remove_if(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; }), text.end());
    return text;
}

// A name and its localised text from "name|token"; false with fewer than two pieces.
bool UsefulNamedText(const std::string& value, std::string* nameOut, std::wstring* textOut) {
    const std::vector<std::string> pieces = UsefulPieces(value, "|");
    if (pieces.size() < 2) return false;
    *nameOut = pieces[0];
    *textOut = GetLocalization().GetText(pieces[1].c_str());
    return true;
}

}  // namespace

bool CUsefullCtrl::LoadParams() {
    const bool loaded = CBackGround::LoadParams();
    IGuiHost& host = GetGuiHost();
    checkOnlyOpen = ScreenParamSwitch(GetParamValue("check_only_open"));
    resourceName = GetParamValue("check_resource");
    enabledParticle = GetParamValue("enabled_particle");
    m_srSoundFound = GetSoundParam("sound_found");
    m_srSoundClosed = GetSoundParam("sound_closed");
    // Seeding lastCount here keeps the first Update from playing the found sound for resources the
    // player already has.
    if (host.HasProfile()) host.ProfileCounter(resourceName, false, &lastCount);
    UsefulNamedText(GetParamValue("text_count_str"), &counterName, &counterText);
    UsefulNamedText(GetParamValue("tooltip_str"), &tooltipName, &tooltipText);
    if (resources) {
        const std::string opened = GetParamValue("opened_sprite");
        if (const std::string v = GetParamValue("disabled_spt"); !v.empty()) disabledPicture = resources->GetSprite(v);
        if (const std::string v = GetParamValue("enabled_spt"); !v.empty()) enabledPicture = resources->GetSprite(v);
        // Only the presence of "opened_sprite" counts: its text picks the starting picture but is
        // not used as a sprite name.
        RestartPicture(opened.empty() ? disabledPicture : enabledPicture);
    }
    dependents.clear();
    // The letter x separates entries, so names cannot contain it: "door|key x lamp|oil" gives door
    // the resource key and lamp the resource oil, with the spaces removed.
    for (const std::string& entry : UsefulPieces(GetParamValue("depend_gui"), "x")) {
        const std::vector<std::string> pair = UsefulPieces(entry, "|");
        if (pair.size() < 2) continue;
        dependents[UsefulNoSpace(pair[0])] = UsefulNoSpace(pair[1]);
    }
    return loaded;
}

void CUsefullCtrl::RestartPicture(Sprite* picture) {
    // Without a picture the one already shown stays, at its current frame.
    if (!picture) return;
    SetSprite(picture);
    frameIndex = 0;
}

bool CUsefullCtrl::GameHoldsResource(bool additionalGame) const {
    const std::vector<IGuiHost::ObjectState> objects = GetGuiHost().GameObjectStates(additionalGame);
    return std::any_of(objects.begin(), objects.end(),
                       [this](const IGuiHost::ObjectState& s) { return s.reviewText == resourceName; });
}

void CUsefullCtrl::ApplyOpen(bool nowOpen) {
    // Compared before open is overwritten, so the sound plays only on the step from open to
    // closed, although this method runs at each check.
    if (open && !nowOpen) ScreenPlaySound(m_srSoundClosed);
    open = nowOpen;
    RestartPicture(nowOpen ? enabledPicture : disabledPicture);
    OnMessage(Msg::InitWithStrings(nowOpen ? kUsefulPlayParticle : kUsefulStopParticle, enabledParticle, ""));
    UpdateDependents(nowOpen);
}

void CUsefullCtrl::UpdateDependents(bool nowOpen) {
    IGuiHost& host = GetGuiHost();
    if (!host.HasProfile() || !parentControl) return;
    for (const auto& [controlName, resource] : dependents) {
        CBaseGui* control = parentControl->GetControl(controlName.c_str());
        if (!control) continue;
        // Stays 0 while closed, which hides the control whatever the player holds.
        int held = 0;
        if (nowOpen) host.ProfileCounter(resource, false, &held);
        control->SetVisible(nowOpen && held > 0);
    }
}

void CUsefullCtrl::Update(float dt) {
    CBackGround::Update(dt);
    IGuiHost& host = GetGuiHost();
    checkClock -= dt;
    if (checkClock <= 0) {
        checkClock = kUsefulCheckPeriod;
        bool holds;
        // With the switch set only the game now running is asked; otherwise an object in either
        // game is enough.
        if (checkOnlyOpen) holds = GameHoldsResource(host.AdditionalGameRunning());
        else holds = GameHoldsResource(true) || GameHoldsResource(false);
        ApplyOpen(holds);
    }
    // Starting from lastCount means that without a profile nothing appears to grow and no sound
    // plays.
    int count = lastCount;
    if (host.HasProfile() && host.ProfileCounter(resourceName, true, &count))
        tooltipShown = WStringReplaceAll(tooltipText, L"RES_COUNT", IntToWString(count));
    if (count > lastCount) ScreenPlaySound(m_srSoundFound);
    if (!tooltipName.empty() && !tooltipShown.empty() && IsMouseOver()) host.ShowPopupText(tooltipName, tooltipShown);
    if (!counterName.empty() && !counterText.empty()) {
        // Searched again on each call until the right menu exists and has the control, then kept.
        if (!counterControl)
            if (CBaseGui* menu = host.RightMenu()) counterControl = menu->FindChild(counterName, true);
        if (counterControl) counterControl->SetText(WStringReplaceAll(counterText, L"RES_COUNT", IntToWString(count)));
    }
    lastCount = count;
}
