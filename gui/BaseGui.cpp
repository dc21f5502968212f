// The base control's data, string parameters, child lookups, movie lists and style words.
#include "gui/BaseGui.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/MediaServices.h"
#include "engine/files/NameReport.h"
#include "engine/media/SoundManager.h"
#include "engine/util/StringSplit.h"
#include "gui/GuiHost.h"
#include "gui/GuiManager.h"
#include "gui/Interface.h"

CBaseGui::CBaseGui() {
    count = 1;  // the control's own count: counted references never delete it
    ownerKind = 1;
}

void CBaseGui::DeleteControl(CBaseGui* control) {
    if (control) intrusive_ptr_release(control);
}

void CBaseGui::SetPosition(float x, float y) {
    CAnimObject::SetPosition(x, y);
    startPosition = position;
}

void CBaseGui::SetParamValue(const char* paramName, const char* value) {
    if (!paramName || !value) return;
    params[paramName] = value;
}

std::string CBaseGui::GetParamValue(const std::string& paramName) const {
    if (paramName.empty()) return {};
    auto it = params.find(paramName);
    return it == params.end() ? std::string() : it->second;
}

std::string CBaseGui::GetSoundParam(const std::string& paramName) const {
    std::string value = GetParamValue(paramName);
    if (value.empty()) return value;
    const NamingFile namedIn(layoutFile);
    std::vector<std::string> names;
    SplitString(names, value, ";");
    for (const std::string& name : names) GetSoundManager().CheckNamedSound(name);
    return value;
}

bool CBaseGui::LayoutUnread() {
    // The reading of the layout named its file in the log when it refused it.
    return !GetParamValue("ext_path").empty() && !GetChildInterface();
}

CInterface* CBaseGui::GetChildInterface() {
    if (childInterfaceId == -1) return nullptr;
    if (!childInterface) childInterface = GetGuiManager().FindInterfaceById(childInterfaceId);
    return childInterface;
}

int CBaseGui::GetControlIdByName(const char* controlName) {
    if (!controlName || !*controlName) return -1;
    CInterface* children = GetChildInterface();
    return children ? children->GetControlIdByName(controlName) : -1;
}

CBaseGui* CBaseGui::GetControlById(int controlId) {
    if (controlId == -1) return nullptr;
    CInterface* children = GetChildInterface();
    return children ? children->GetControlById(controlId) : nullptr;
}

CBaseGui* CBaseGui::GetControl(const char* controlName) {
    if (!controlName || !*controlName) return nullptr;
    return GetControlById(GetControlIdByName(controlName));
}

CBaseGui* CBaseGui::FindChild(const std::string& childName, bool recursive) {
    CInterface* children = GetChildInterface();
    if (!children) return nullptr;
    for (CBaseGui* child : children->controls) {
        if (child->name == childName) return child;
        if (recursive)
            if (CBaseGui* found = child->FindChild(childName, true)) return found;
    }
    return nullptr;
}

void CBaseGui::CollectChildrenOfType(int type, std::vector<CBaseGui*>& out) {
    CInterface* children = GetChildInterface();
    if (!children) return;
    for (CBaseGui* child : children->controls) {
        if (child->guiType == type) out.push_back(child);
        child->CollectChildrenOfType(type, out);
    }
}

CBaseGui* CBaseGui::GetRootControl() {
    CBaseGui* top = this;
    // The chain is short; the bound keeps a malformed loop from hanging.
    for (int step = 0; top->parentControl && step < 1024; ++step) top = top->parentControl;
    return top;
}

bool CBaseGui::IsVisibleInTree(bool withParents) {
    if (!IsVisible()) return false;
    if (!withParents) return true;
    int step = 0;
    for (CBaseGui* up = parentControl; up && step < 1024; up = up->parentControl, ++step)
        if (!up->IsVisible()) return false;
    return true;
}

void CBaseGui::AddMovie(IMoviePlayer* player, bool beforeDraw) {
    if (!player) return;
    auto entry = std::make_unique<GuiMovieEntry>();
    entry->ref.SetPlayer(player);
    player->SetEnabled(true);
    entry->beforeDraw = beforeDraw;
    entry->ref.SetLayer(beforeDraw);
    entry->playType = player->GetPlayType();
    ownMovies.push_back(std::move(entry));
}

IMoviePlayer* CBaseGui::FindMovie(const std::string& movieName) {
    for (auto& entry : ownMovies)
        if (entry->ref.player && entry->ref.player->GetMovieName() == movieName) return entry->ref.player;
    return nullptr;
}

GuiMovieEntry* CBaseGui::FindPlayedMovie(const std::string& movieName) {
    for (auto& entry : playedMovies)
        if (entry->ref.player && entry->ref.player->GetMovieName() == movieName) return entry.get();
    return nullptr;
}

namespace {
void DetachGuiMovieList(std::vector<std::unique_ptr<GuiMovieEntry>>& list) {
    for (auto& entry : list) entry->ref.Detach();
    list.clear();
}
}  // namespace

void CBaseGui::ClearPlayedMovies() {
    if (lastDrawnMovie)
        for (auto& entry : playedMovies)
            if (entry.get() == lastDrawnMovie) lastDrawnMovie = nullptr;
    DetachGuiMovieList(playedMovies);
}

void CBaseGui::ClearMovies() {
    lastDrawnMovie = nullptr;
    DetachGuiMovieList(ownMovies);
    DetachGuiMovieList(playedMovies);
    hidingMovie = nullptr;
}

void CBaseGui::SetAlign(int vertical, int horizontal) {
    verticalAlign = vertical;
    horizontalAlign = horizontal;
}

void CBaseGui::SetStyle(const std::string& style) {
    if (style.empty()) return;
    horizontalAlign = verticalAlign = 0;
    auto has = [&](const char* word) { return style.find(word) != std::string::npos; };
    if (has("TS_ALIGNLEFT")) horizontalAlign = 0;
    if (has("TS_ALIGNHCENTER")) horizontalAlign = 1;
    if (has("TS_ALIGNRIGHT")) horizontalAlign = 2;
    if (has("TS_ALIGNTOP")) verticalAlign = 0;
    if (has("TS_ALIGNVCENTER")) verticalAlign = 1;
    if (has("TS_ALIGNBOTTOM")) verticalAlign = 2;
}

void CBaseGui::SetStyleFlags(const std::string& style) {
    if (style.empty()) return;
    styleFlags = 0;
    if (style.find("TS_MULTILINE") != std::string::npos) styleFlags |= kGuiStyleMultiline;
    if (style.find("TS_EDIT") != std::string::npos) styleFlags |= kGuiStyleEdit;
    if (style.find("BXS_OPENINTERSECTMOUSE") != std::string::npos) styleFlags |= kGuiStyleEdit;
    SetStyle(style);
}

void CBaseGui::StopSoundList() {
    for (size_t i = 0; i < soundSet.sounds.size(); ++i) {
        if (i < soundChannels.size()) soundChannels[i].Stop(0);
        soundSet.sounds[i].name.clear();
    }
}

bool ParseBool(const char* text) {
    if (!text || !*text) return false;
    for (const char* no : {"false", "False", "FALSE", "0"})
        if (std::strcmp(text, no) == 0) return false;
    return true;
}
