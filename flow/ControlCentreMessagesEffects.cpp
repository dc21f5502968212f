// The scene effects the location play switched on, with the main game each belongs to: data turns
// them on and off by message, a game restores its stored ones, a game switch releases the outgoing
// game's and the release of the location all of them.
#include <string>
#include <utility>
#include <vector>

#include "flow/FlowGlobals.h"
#include "flow/GameControlCenter.h"
#include "game/BaseGame.h"
#include "world/SceneEffectManager.h"

void CGameControlCenter::ActivateSceneEffect(const std::string& name) {
    GetSceneEffectManager().ActivateEffect(name);
    m_ActiveSceneEffects.emplace_back(name, g_pMainGame ? g_pMainGame->GetGameNumber() : -1);
}

void CGameControlCenter::DeactivateSceneEffect(const std::string& name) {
    GetSceneEffectManager().DeactivateEffect(name);
    for (auto it = m_ActiveSceneEffects.begin(); it != m_ActiveSceneEffects.end(); ++it)
        if (it->first == name) {
            m_ActiveSceneEffects.erase(it);
            return;
        }
}

void CGameControlCenter::ReleaseGameSceneEffects(int game) {
    std::vector<std::string> released;
    for (auto it = m_ActiveSceneEffects.begin(); it != m_ActiveSceneEffects.end();) {
        if (it->second != game) {
            ++it;
            continue;
        }
        released.push_back(it->first);
        it = m_ActiveSceneEffects.erase(it);
    }
    // An effect another game still holds stays on.
    for (const std::string& name : released) {
        bool held = false;
        for (const auto& [other, owner] : m_ActiveSceneEffects) held = held || other == name;
        if (!held) GetSceneEffectManager().DeactivateEffect(name);
    }
}
