/*
 * Shows one page of a list at a time and turns it with two buttons. CollectPages picks the pages
 * and buttons out of the sprite list after each reading, and m_nPage then decides which page is
 * drawn, how the buttons look and whether they show. Presses reach it through OnSpritePressed.
 */
#include "minigames/set_l/NotePadGame.h"

#include "data/MiniGameRecords.h"
#include "game/LocationHost.h"
#include "minigames/shared/SharedBodies.h"

CNotePadGame::CNotePadGame() = default;

CNotePadGame::~CNotePadGame() = default;

bool CNotePadGame::Init() {
    ReinitFieldGame(*this);
    SetButtonLooks();
    return true;
}

bool CNotePadGame::InitFromDescription(const std::string& fileName) {
    const bool read = CPressButtonsGame::InitFromDescription(fileName);
    CollectPages();
    SetButtonLooks();
    return read;
}

// The pointers aim into words.Sprites_Desc_States, so they must be collected again whenever that
// list is replaced.
void CNotePadGame::CollectPages() {
    m_vPages.clear();
    m_pPrevButton = m_pNextButton = nullptr;
    m_nPage = 0;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (sprite.mutex == kPageMutex) m_vPages.push_back(&sprite);
        if (sprite.mutex == kPreviousMutex) m_pPrevButton = &sprite;
        if (sprite.mutex == kNextMutex) m_pNextButton = &sprite;
    }
}

void CNotePadGame::SetButtonLooks() {
    const int count = static_cast<int>(m_vPages.size());
    if (m_pPrevButton) m_pPrevButton->m_nLook = m_nPage < 1 ? kLookFinished : kLookNormal;
    // With 3 pages, page 2 gives 2 + 1 == 3 and the finished look.
    if (m_pNextButton) m_pNextButton->m_nLook = m_nPage + 1 == count ? kLookFinished : kLookNormal;
}

void CNotePadGame::OnSpritePressed(int index) {
    std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    if (index < 0 || static_cast<size_t>(index) >= sprites.size()) return;
    TSpriteStates& sprite = sprites[static_cast<size_t>(index)];
    // Without pages last is -1, and m_nPage stays 0 whichever button is pressed.
    const int last = static_cast<int>(m_vPages.size()) - 1;
    if (sprite.mutex == kPreviousMutex) {
        if (m_nPage > 0) --m_nPage;
    } else if (sprite.mutex == kNextMutex) {
        if (m_nPage < last) ++m_nPage;
    } else {
        return;
    }
    PlayDataSound(sprite.user_sound1, "state.m_srUserSound1.c_str()");
    SetButtonLooks();
}

bool CNotePadGame::IsSpriteIndexDrawn(int index) {
    const std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    if (index < 0 || static_cast<size_t>(index) >= sprites.size()) return false;
    const TSpriteStates& sprite = sprites[static_cast<size_t>(index)];
    if (sprite.mutex != kPageMutex) return true;
    // The page is matched by address, so its place among the other sprites does not matter.
    return m_nPage >= 0 && static_cast<size_t>(m_nPage) < m_vPages.size() && m_vPages[static_cast<size_t>(m_nPage)] == &sprite;
}

TSpriteStates* CNotePadGame::FindSpriteAt(const engVector& point, int skip) {
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.mutex != skip && HitTestSprite(point, &sprite, nullptr)) return &sprite;
    return nullptr;
}

void CNotePadGame::Update(float dt) {
    if (ModalDialogStops()) return;
    CTemplateMiniGame::Update(dt);
    engVector pointer;
    GetLocationHost().PointerPosition(&pointer.x, &pointer.y);
    // Pages are skipped, since the first hit in list order wins and a page listed earlier would
    // hide a button lying on it.
    TSpriteStates* sprite = FindSpriteAt(pointer, kPageMutex);
    if (sprite && sprite->visible) SetCursorFromSprite(sprite);
}

void CNotePadGame::Render() {
    const int count = static_cast<int>(m_vPages.size());
    // Set before the drawing, so a turn shows in the same frame: of 3 pages, the first hides the
    // previous button and the last the next one.
    if (m_pPrevButton) m_pPrevButton->visible = m_nPage != 0;
    if (m_pNextButton) m_pNextButton->visible = m_nPage < count - 1;
    CTemplateMiniGame::Render();
}
