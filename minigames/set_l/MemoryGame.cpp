/*
 * Deals pairs of cards as world objects and turns, matches and removes them as they are pressed.
 * m_vCards has one pointer a cell, null where no card lies, and its index gives the card's place
 * in the grid and in the saved state. A fresh deal and a loaded state both go through DealCards,
 * which must follow the reading of the description, since the board's size comes from there.
 * Update then plays by m_pSelected, the one card waiting for a partner, and reads the end of the
 * game off the cells.
 */
#include "minigames/set_l/MemoryGame.h"

#include <algorithm>
#include <cstddef>
#include <map>

#include "core/CoreEngine.h"
#include "core/Motion.h"
#include "data/MiniGameRecords.h"
#include "data/WorldObjectRecords.h"
#include "engine/system/Engine.h"
#include "engine/text/Utf8.h"
#include "flow/ScoreCounter.h"
#include "game/LocationHost.h"
#include "game/minigames/SavedStateText.h"
#include "gui/BaseGui.h"
#include "gui/GuiManager.h"
#include "player/SaveRecords.h"
#include "player/VariantSet.h"
#include "world/ObjectLoading.h"
#include "world/SpriteWorldObject.h"
#include "world/WorldObject.h"
#include "world/WorldObjectRegistry.h"
#include "xml/XmlFiles.h"

namespace {
constexpr int kMemoryLeftButton = 1;
constexpr int kMemorySpriteKind = 0;
constexpr char kMemoryStateRoot[] = "Serialize";
// A board of at most this many cards: a count of the data decides no more than this.
constexpr long kMemoryMostCards = 4096;
constexpr int kMemoryMostSide = 46340;
}  // namespace

CMemoryGame::CMemoryGame() = default;

CMemoryGame::~CMemoryGame() { m_vCards.clear(); }

bool CMemoryGame::Init() {
    CFindWords::Init();
    return true;
}

void CMemoryGame::Render() { CBaseGame::Render(); }

bool CMemoryGame::InitFromDescription(const std::string& fileName) { return CFindWords::InitFromDescription(fileName); }

bool CMemoryGame::LoadSceneFile(TGame* description) {
    if (!description) return false;
    const bool read = InitFromDescription(TVariantSet(*description).GetName());
    DealCards(nullptr);
    TurnAllCardsDown();
    return read;
}

bool CMemoryGame::ApplyDescriptionFields(GameStateRecord& record, bool) {
    if (!InitFromDescription(record.m_srNameDescGlobal)) return false;
    // A state that cannot be read deals no board and makes the result false. LoadState does not
    // turn the cards it deals, so that is done here.
    const bool loaded = LoadState(record.m_srText3.c_str());
    TurnAllCardsDown();
    return loaded;
}

void CMemoryGame::Reset() {
    DealCards(nullptr);
    TurnAllCardsDown();
    m_pSelected = nullptr;
}

// ---- cards ----

bool CMemoryGame::IsFaceUp(CWorldObject* card) {
    auto* sprite = dynamic_cast<CSpriteWorldObject*>(card);
    return sprite && sprite->requestedSide;
}

void CMemoryGame::SetFaceUp(CWorldObject* card, bool up) {
    if (auto* sprite = dynamic_cast<CSpriteWorldObject*>(card)) sprite->requestedSide = up;
}

// Null and a card without a description give an empty text, so two such cards would match each
// other.
std::string CMemoryGame::TypeOf(CWorldObject* card) {
    const THidingObjectDesc* desc = card ? card->GetDescription() : nullptr;
    return desc ? desc->type : std::string();
}

int CMemoryGame::CardsLeft() const {
    return static_cast<int>(std::count_if(m_vCards.begin(), m_vCards.end(), [](CWorldObject* c) { return c != nullptr; }));
}

// SaveState writes a card's type, but CreateObject is given an object name. A saved "rose" that
// names no object is looked up among the kinds, and the first whose description has the type
// "rose" gives its name.
std::string CMemoryGame::ObjectForSavedType(const std::string& type) {
    if (GetDescriptionByName(type)) return type;
    for (const TMemoryDesc& kind : words.Memory_Desc) {
        const THidingObjectDesc* desc = GetDescriptionByName(kind.name);
        if (desc && desc->type == type) return kind.name;
    }
    return {};
}

void CMemoryGame::DealCards(const std::vector<TMemoryCellSave>* saved) {
    long total = 0;
    // A negative count counts as none.
    for (const TMemoryDesc& kind : words.Memory_Desc) total += std::clamp<long>(kind.cnt, 0, kMemoryMostCards);
    // total counts pairs and the board has 2 * total cells: counts 3 and 5 give 8 pairs and 16
    // cells, while a lone count of 5000 is held at 4096 and then at 2048 pairs.
    total = std::min(total, kMemoryMostCards / 2);
    // The pointers are dropped before the registry entry, so none is left naming a card that went
    // with it.
    m_vCards.clear();
    m_pSelected = nullptr;
    // Only this game's entry is made anew (its earlier cards go with it): a mend, the location under
    // the window keeps its own objects (with every entry dropped, its objects would be neither drawn
    // nor found once the window closes).
    CWorldObjectRegistry& registry = GetWorldObjectRegistry();
    registry.RemoveGame(this);
    GameEntry* entry = registry.RegisterGame(0, 0, 1024, 768, this);
    m_vCards.assign(static_cast<size_t>(2 * total), nullptr);
    if (saved) {
        for (const TMemoryCellSave& cell : *saved) {
            // A saved cell outside the board is passed over; an item naming no object leaves its cell empty.
            if (cell.index < 0 || static_cast<size_t>(cell.index) >= m_vCards.size() || m_vCards[cell.index]) continue;
            const std::string name = ObjectForSavedType(cell.type_obj);
            if (!name.empty()) m_vCards[static_cast<size_t>(cell.index)] = CreateObject(name, kMemorySpriteKind, entry, 0, true);
        }
    } else {
        // Cells are drawn without putting them back: from {0, 1, 2, 3} a k of 2 takes cell 2, and
        // the same k next takes cell 3. A kind deals an even number of cards, so a capped board
        // that runs out of free cells still holds whole pairs.
        std::vector<int> free;
        for (int i = 0; i < 2 * total; ++i) free.push_back(i);
        for (const TMemoryDesc& kind : words.Memory_Desc) {
            const long cards = 2L * std::clamp<long>(kind.cnt, 0, kMemoryMostCards);
            for (long n = 0; n < cards && !free.empty(); ++n) {
                const int k = GetCoreEngine() ? GetCoreEngine()->Random_Int(0, static_cast<int>(free.size()) - 1) : 0;
                const size_t at = static_cast<size_t>(std::clamp(k, 0, static_cast<int>(free.size()) - 1));
                m_vCards[static_cast<size_t>(free[at])] = CreateObject(kind.name, kMemorySpriteKind, entry, 0, true);
                free.erase(free.begin() + static_cast<std::ptrdiff_t>(at));
            }
        }
    }
    PlaceCards();
}

void CMemoryGame::PlaceCards() {
    const engVector origin = words.Puzzle.field_data.position;
    for (size_t i = 0; i < m_vCards.size(); ++i) {
        if (!m_vCards[i]) continue;
        int cell[2] = {-1, -1};
        // Sides held where their product still fits an integer.
        GridCellOfIndex(cell, static_cast<int>(i), std::clamp(words.width, 0, kMemoryMostSide),
                        std::clamp(words.height, 0, kMemoryMostSide));
        // The products in integers wide enough for any segment of the data.
        const long long x = static_cast<long long>(cell[0]) * words.width_segment;
        const long long y = static_cast<long long>(cell[1]) * words.height_segment;
        // A cell[0] of 2 with a width_segment of 80 and an origin x of 100 puts the card at x 260.
        m_vCards[i]->SetPosition(static_cast<float>(x) + origin.x, static_cast<float>(y) + origin.y);
    }
}

void CMemoryGame::TurnAllCardsDown() {
    for (CWorldObject* card : m_vCards)
        if (card) SetFaceUp(card, false);
}

// The cell is emptied first, so the card is off the board when the registry takes it as found.
// m_pSelected is left alone: a caller removing the selected card must clear it.
void CMemoryGame::RemoveCard(CWorldObject* card) {
    if (!card) return;
    for (CWorldObject*& cell : m_vCards)
        if (cell == card) cell = nullptr;
    GetWorldObjectRegistry().OnObjectFound(card, false);
}

// ---- state ----

std::optional<std::string> CMemoryGame::SaveState() {
    std::vector<TMemoryCellSave> cells;
    // Empty cells are left out, and the index kept with each card brings back the same gaps on
    // loading.
    for (size_t i = 0; i < m_vCards.size(); ++i)
        if (m_vCards[i]) cells.push_back({TypeOf(m_vCards[i]), static_cast<int>(i)});
    return SaveObjectToXmlString(cells, kMemoryStateRoot);
}

bool CMemoryGame::LoadState(const char* text) {
    std::vector<TMemoryCellSave> cells;
    if (!ReadSavedState(cells, text)) return false;
    if (cells.size() > static_cast<size_t>(kMemoryMostCards)) cells.resize(static_cast<size_t>(kMemoryMostCards));
    DealCards(&cells);
    return true;
}

// ---- the frame ----

void CMemoryGame::Update(float dt) {
    if (GetGuiManager().IsModalDialogOpen()) return;
    CFindWords::Update(dt);
    LocationHost& host = GetLocationHost();
    float x = 0, y = 0;
    host.PointerPosition(&x, &y);
    const bool down = host.KeyHeld(kMemoryLeftButton);
    CWorldObject* card = GetObjectAtPoint(x, y, this, 0);
    if (card && std::find(m_vCards.begin(), m_vCards.end(), card) == m_vCards.end()) card = nullptr;
    // A press counts on the frame the button goes down; a held button would otherwise turn the
    // selected card over every frame.
    if (card && down && !m_bWasButtonDown) {
        // Turned face down again, the card stays selected, and the next card is still compared
        // with it.
        if (card == m_pSelected) {
            SetFaceUp(card, !IsFaceUp(card));
        } else {
            SetFaceUp(card, true);
            if (!m_pSelected) {
                m_pSelected = card;
            } else if (TypeOf(card) == TypeOf(m_pSelected)) {
                CWorldObject* selected = m_pSelected;
                m_pSelected = nullptr;
                RemoveCard(card);
                RemoveCard(selected);
                m_nScore += kPairPoints;
                GetScoreCounter().Add(kPairPoints, false);
            } else {
                SetFaceUp(m_pSelected, false);
                m_pSelected = card;
            }
        }
    }
    // Counted afresh each frame, so a board loaded with no cards left is complete at once.
    const int left = CardsLeft();
    completeFlag = left == 0;
    if (remainingObjectsControl) remainingObjectsControl->SetText(ToWide(std::to_string(left / 2)));
    m_bWasButtonDown = down;
}
