// The element panel's morph elements: whether the game an element starts can be played now, the
// requests to test that again, and the tutorial's question.
#include "data/WorldObjectRecords.h"
#include "game/FindObject.h"
#include "game/GameWorldQueries.h"
#include "hud/inventory/MultiElement.h"
#include "world/WorldObject.h"

namespace {

// The game's hint answer for another game, asked afresh.
bool GameHasHintFor(CBaseGame* game, int number) {
    auto* location = dynamic_cast<CFindObject*>(game);
    if (!location) return false;
    location->hintGamesAsked.clear();
    location->hintStoreValid = false;
    const bool answer = location->HasHintInGame(number);
    location->hintStoreValid = false;
    return answer;
}

// A visible object of the game, of the element's kind, with a state still to go to.
bool GameHasMorphObject(CBaseGame* game, const std::string& descKey) {
    for (CWorldObject* object : GetGameWorldQueries().ObjectsOfGame(game)) {
        const THidingObjectDesc* desc = object ? object->GetDescription() : nullptr;
        if (desc && desc->type == descKey && object->IsVisible() &&
            object->GetStateIndex() < static_cast<int>(desc->states.size()))
            return true;
    }
    return false;
}

}  // namespace

void CMultiElement::RequestMorphRefresh() {
    for (const intrusive_ptr<TOleContainers>& element : m_vElements)
        if (element->m_nStartGame != -1) element->m_bMorphCheck = true;
}

void CMultiElement::OnMorphStatesChanged(EventSender, uintptr_t panel) {
    reinterpret_cast<CMultiElement*>(panel)->RequestMorphRefresh();
}

bool CMultiElement::IsMorphReady(const std::string& elementName) {
    RequestMorphRefresh();
    for (const intrusive_ptr<TOleContainers>& element : m_vElements)
        if (element->m_strName == elementName) return element->m_bMorphReady;
    return false;
}

void CMultiElement::RefreshMorphReadiness(TOleContainers& element) {
    if (!element.m_bMorphCheck) return;
    GameWorldQueries& world = GetGameWorldQueries();
    CBaseGame* game = world.AdditionalGame();
    if (!game) game = world.MainGame();
    if (game) {
        element.m_bMorphReady = GameHasHintFor(game, element.m_nStartGame);
        if (element.m_bHasMorph && GameHasMorphObject(game, element.m_strDescKey)) element.m_bMorphReady = true;
        if (element.m_pMorphIcon) element.m_pMorphIcon->SetActive(element.m_bMorphReady);
    }
    element.m_bMorphCheck = false;
}
