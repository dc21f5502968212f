// Reads arbitrary text as the extras list, as every group file it names (each "fuzz." path serves
// the same text) and as a saved group text; the groups read are written in their saved form and
// read back into a profile's groups, then sorted and opened. Nothing may crash, hang or leak.
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <pugixml.hpp>

#include "core/CoreEngine.h"
#include "flow/SceneManager.h"
#include "fuzz/FuzzTarget.h"
#include "fuzz/MemoryFileEngine.h"
#include "meta/extras/ExtrasManager.h"
#include "player/Profile.h"
#include "xml/XmlFiles.h"

CORVANE_FUZZ_TARGET(extras_groups) {
    static bool ready = [] {
        SetCoreEngine(fuzzing::MemoryFileEngine());
        SetXmlPackReader(fuzzing::ServeInputFile);
        // A location scene is current, so that no notice opens a dialog.
        GetSceneManager().AdoptCreatingScene(nullptr, kHidingObjectsSceneKind);
        return true;
    }();
    (void)ready;
    const std::string text(reinterpret_cast<const char*>(data), size);
    fuzzing::Input() = text;
    ExtrasManager extras;
    extras.loaded = extras.LoadMainFile("fuzz.main");
    pugi::xml_document doc;
    ExtraGroup saved;
    if (ParseXmlText(doc, text, "fuzz") && extras.ReadGroup(doc, saved)) extras.dataGroups[saved.type] = saved;
    extras.loaded = true;
    Profile profile;
    extras.InitProfile(profile);
    profile.GetActiveSaveLocation().m_vecExtras.push_back(text);
    extras.LoadFromProfile(profile);
    size_t seen = 0;
    std::vector<std::pair<int, int>> opened;
    for (auto& [type, group] : extras.currentGroups) {
        extras.PutEnabledFirst(type);
        seen += static_cast<size_t>(group.EnabledCount());
        for (const ExtraElement& element : group.elements) {
            extras.GetElementParam(type, element.id, "location");
            opened.emplace_back(type, element.id);
        }
    }
    for (const auto& [type, id] : opened) extras.UnlockElement(type, id);
    return seen == 12345 ? 0 : 0;
}
