/*
 * Holds the installed tutorial host and carries out the host interface's own text, file and sprite
 * helpers. A host must be set through one of the two setters before GetTutorialHost is called. The
 * helpers that take a path ask AdmitDataPath first and give up when it refuses.
 */
#include "game/TutorialHost.h"

#include "core/InstalledHost.h"
#include "data/HintRecords.h"
#include "engine/files/DataPath.h"
#include "engine/files/GameLog.h"
#include "engine/resources/ResourceManager.h"
#include "engine/text/Localization.h"
#include "xml/XmlFiles.h"

namespace {
constinit InstalledHost<ITutorialHost> g_installed{
    "The tutorial host was asked for before the program installed one.\n"};
}  // namespace

ITutorialHost& GetTutorialHost() { return g_installed.Get(); }

void SetTutorialHost(ITutorialHost* host) { g_installed.Set(host); }

void SetStartupTutorialHost(ITutorialHost* host) { g_installed.SetStartup(host); }

std::wstring ITutorialHost::Localize(const std::string& token) { return GetLocalization().GetText(token.c_str()); }

bool ITutorialHost::ReadBehaviour(const std::string& path, THintBehavior& behaviour) {
    if (!AdmitDataPath(path, "Hint behaviour file")) return false;
    // Read into a local record so that a failed load leaves the caller's behaviour as it was.
    THintBehavior read;
    if (!LoadXmlRecord(read, path.c_str(), "hint_behavior")) return false;
    behaviour = std::move(read);
    return true;
}

std::unique_ptr<ResourceManager> ITutorialHost::MakeResources(const std::string& script) {
    if (!AdmitDataPath(script, "Hint resources")) return nullptr;
    return std::make_unique<ResourceManager>(script.c_str());
}

// Null for missing resources or an empty name, without a lookup.
Sprite* ITutorialHost::FindSprite(ResourceManager* resources, const std::string& name) {
    return resources && !name.empty() ? resources->GetSprite(name.c_str()) : nullptr;
}
