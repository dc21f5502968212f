// The global-object search list of the location: drawn by the interface layer as "text count"
// with each entry's own font, and counted up when the location logic reports an object found.
#include <string>

#include "engine/resources/Font.h"
#include "flow/GameControlCenter.h"
#include "gui/GuiHost.h"

std::string CGameControlCenter::s_sFoundGlobalObject;

void CGameControlCenter::DrawGlobalObjectFindList() {
    IGuiHost& gui = GetGuiHost();
    for (const GlobalObjectFindEntry& entry : m_GlobalObjectFind) {
        Font* font = gui.GetResourceFont(entry.font);
        if (!font) continue;
        const std::string text = entry.text + " " + std::to_string(entry.found);
        font->Render(entry.x, entry.y, 0, std::string_view(text));
    }
}

int CGameControlCenter::CountGlobalObjectFound() {
    if (s_sFoundGlobalObject.empty()) return 0;
    const int grown = CountGlobalObjectFound(s_sFoundGlobalObject);
    s_sFoundGlobalObject.clear();
    return grown;
}

int CGameControlCenter::CountGlobalObjectFound(const std::string& objectName) {
    int grown = 0;
    for (GlobalObjectFindEntry& entry : m_GlobalObjectFind) {
        if (entry.object != objectName) continue;
        ++entry.found;
        ++grown;
    }
    return grown;
}
