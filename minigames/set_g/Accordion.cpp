#include "minigames/set_g/Accordion.h"

#include <cctype>
#include <cstddef>
#include <cstdlib>

#include "flow/HintButton.h"
#include "game/LocationHost.h"
#include "game/minigames/FieldMiniGame.h"
#include "minigames/set_g/CirclesState.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateBodies.h"

namespace {
constexpr int kAccordionHintOff = 0;
constexpr int kAccordionLeftButton = 1;
}  // namespace

CAccordion::CAccordion() = default;

CAccordion::~CAccordion() { SetHintButtonState(kAccordionHintOff); }

bool CAccordion::Init() { return TemplateGameInit(*this); }

bool CAccordion::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

std::vector<int> CAccordion::ParseIds(const std::string& text) {
    std::string bare;
    for (char c : text)
        if (!std::isspace(static_cast<unsigned char>(c))) bare += c;
    std::vector<int> ids;
    size_t start = 0;
    while (start <= bare.size() && ids.size() < kMostListItems) {
        const size_t bar = bare.find('|', start);
        const std::string piece = bare.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
        ids.push_back(static_cast<int>(std::strtol(piece.c_str(), nullptr, 10)));
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
    return ids;
}

bool CAccordion::InitFromDescription(const std::string& fileName) {
    m_SavedBase = kStartBase;
    m_LevelDone = false;
    for (std::vector<int>& sequence : m_Sequences) sequence.clear();
    m_PlayerPlaces.clear();
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    m_pPlayer = m_pHoverSprite = m_pErrorSign = nullptr;
    m_NoteIndex = 0;
    m_iState = kPlaying;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (sprite.id == kPlayerId) {
            m_pPlayer = &sprite;
            break;
        }
        if (sprite.mutex > kHiddenMutex - 1) sprite.visible = false;
    }
    if (m_pPlayer) {
        const std::vector<std::string>& texts = m_pPlayer->strings;
        if (!texts.empty()) {
            m_Sequences[0] = ParseIds(texts.front());
            if (texts.size() > 1) m_Sequences[1] = ParseIds(texts[1]);
            m_Sequences[2] = ParseIds(texts.back());
        }
        m_PlayerPlaces = {m_pPlayer->position, m_pPlayer->need_position, m_pPlayer->need_position2};
    }
    StampGate();
    return read;
}

int CAccordion::Level() const { return m_pPlayer ? m_pPlayer->brush : 0; }

void CAccordion::ShowRowImage(TSpriteStates* sprite, int k) {
    if (!sprite) return;
    long index = k;
    if (sprite->id == kPlayerId)
        index += (static_cast<long>(sprite->brush) - 1) * static_cast<long>(sprite->sequence);
    std::vector<Sprite*>& states = sprite->m_vImages[TSpriteStates::kStatesList];
    if (index < 0 || index >= static_cast<long>(states.size())) return;
    states[0] = states[static_cast<size_t>(index)];
    sprite->m_nImage = k;
}

void CAccordion::ResetLevelImages() {
    const int mutex = 100 * Level();
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.mutex == mutex) ShowRowImage(&sprite, kImageNormal);
    m_NoteIndex = 0;
}

void CAccordion::Reset() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        sprite.visible = sprite.mutex < kHiddenMutex;
        if (&sprite == m_pPlayer) {
            sprite.position = sprite.m_vStartPosition;
            sprite.brush = 1;
        }
        ShowRowImage(&sprite, kImageNormal);
    }
    m_LevelDone = false;
    m_SavedBase = kResetBase;
    m_iState = kPlaying;
    ResetLevelImages();
}

bool CAccordion::CheckKey(TSpriteStates* sprite) {
    if (sprite->id > kLastKeyId) return true;
    m_LevelDone = false;
    const int level = Level();
    if (level < 1 || level > kLevels) return true;
    const std::vector<int>& sequence = m_Sequences[static_cast<size_t>(level - 1)];
    const int base = m_LevelBase[static_cast<size_t>(level - 1)].first;
    if (m_NoteIndex == static_cast<int>(sequence.size())) ResetLevelImages();
    if (m_NoteIndex < 0 || m_NoteIndex >= static_cast<int>(sequence.size())) {
        ResetLevelImages();
        return false;
    }
    if (sprite->id == sequence[static_cast<size_t>(m_NoteIndex)]) {
        ShowRowImage(GetSpriteById(base + m_NoteIndex), kImageLit);
        ++m_NoteIndex;
        m_LevelDone = m_NoteIndex == static_cast<int>(sequence.size());
        return true;
    }
    m_pErrorSign = GetSpriteById((base + m_NoteIndex) * 10);
    m_ErrorImage = sprite->id + 1;
    ShowRowImage(m_pErrorSign, m_ErrorImage);
    if (m_pErrorSign) m_pErrorSign->visible = true;
    m_iState = kErrorShown;
    return false;
}

void CAccordion::Update(float dt) {
    if (!InputAllowed()) return;
    LocationHost& host = GetLocationHost();
    engVector mouse;
    host.PointerPosition(&mouse.x, &mouse.y);
    const bool click = host.KeyWentDown(kAccordionLeftButton);
    // (N): the pointer as it is.
    TSpriteStates* hovered = FindVisibleSpriteAt(mouse);
    SetCursorFromSprite(hovered);
    StepHover(hovered);
    switch (m_iState) {
        case kPlaying:
            if (click && hovered) StepClick(hovered);
            break;
        case kLevelPassed: PassLevel(); break;
        case kErrorShown: EndError(dt); break;
        case kSolved: completeFlag = true; break;
        case kReady: EndReady(dt); break;
        default: break;
    }
    StepHintButton();
}

void CAccordion::StepHover(TSpriteStates* hovered) {
    if (hovered && hovered->id != kDisplayId && hovered->mutex != 0 && hovered->m_nImage < kImageHover)
        ShowRowImage(hovered, kImageHover);
    if (m_pHoverSprite && m_pHoverSprite->id != kDisplayId && m_pHoverSprite != hovered &&
        m_pHoverSprite->m_nImage < kImageKept)
        ShowRowImage(m_pHoverSprite, kImageNormal);
    m_pHoverSprite = hovered;
}

void CAccordion::StepClick(TSpriteStates* sprite) {
    m_Elapsed = 0.0f;
    PlayDataSound(sprite->press_sound, "pSpriteTest->m_srPressSound.c_str()");
    if (!CheckKey(sprite)) m_iState = kErrorShown;
    if (!m_LevelDone) return;
    ShowRowImage(m_pPlayer, kImageLit);
    m_iState = kReady;
    if (sprite != m_pPlayer) return;
    m_iState = kLevelPassed;
    switch (Level()) {
        case 1: PlayDataSound(sprite->user_sound1, "pSpriteTest->m_srUserSound1.c_str()"); break;
        case 2: PlayDataSound(sprite->user_sound2, "pSpriteTest->m_srUserSound2.c_str()"); break;
        case 3: PlayDataSound(sprite->user_sound3, "pSpriteTest->m_srUserSound3.c_str()"); break;
        default: break;
    }
}

void CAccordion::PassLevel() {
    const int level = Level();
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.mutex == 100 * level) sprite.visible = false;
    if (level >= kLevels) {
        m_iState = kSolved;
        return;
    }
    m_LevelDone = false;
    m_iState = kPlaying;
    ShowRowImage(GetSpriteById(kDisplayId), level + 1);
    if (m_pPlayer && level >= 0 && level < static_cast<int>(m_PlayerPlaces.size()))
        m_pPlayer->position = m_PlayerPlaces[static_cast<size_t>(level)];
    if (m_pPlayer) ++m_pPlayer->brush;
    ShowRowImage(m_pPlayer, kImageNormal);
    m_NoteIndex = 0;
}

void CAccordion::EndError(float dt) {
    if (m_Elapsed < PauseTime()) {
        m_Elapsed += dt;
        return;
    }
    if (m_pErrorSign) m_pErrorSign->visible = false;
    if (m_pPlayer) PlayDataSound(m_pPlayer->move_sound, "pSptPlay->m_srMoveSound.c_str()");
    ResetLevelImages();
    m_iState = kPlaying;
}

void CAccordion::EndReady(float dt) {
    if (m_Elapsed < PauseTime() * 0.5f) {
        m_Elapsed += dt;
        return;
    }
    ShowRowImage(m_pPlayer, kImageNormal);
    m_iState = kPlaying;
}

void CAccordion::Render() { RenderSpriteImages(*this); }

int CAccordion::SavedBaseText() const {
    for (const auto& [base, upper] : m_LevelBase)
        if (m_SavedBase >= base && m_SavedBase <= upper) return base;
    return 0;
}

std::optional<std::string> CAccordion::SaveState() {
    TCirclesDesc state;
    for (const TSpriteStates& sprite : words.Sprites_Desc_States)
        state.Circles1_pos.push_back({-1.0f, sprite.visible ? 1.0f : 0.0f});
    state.max_random_limit_play = static_cast<float>(Level());
    state.max_random_limit_wait = static_cast<float>(SavedBaseText());
    return SaveCirclesState(state);
}

bool CAccordion::LoadState(const char* text) {
    TCirclesDesc state;
    if (!LoadCirclesState(text, state)) return false;
    std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    int level = 1;
    // A level outside 1 to 3 could never be passed: it reads as the first.
    if (!CirclesWholeNumber(state.max_random_limit_play, level) || level < 1 || level > kLevels) {
        if (state.max_random_limit_play != 0.0f) NoteBadData("the saved level lies outside 1 to 3; the game starts at 1");
        level = 1;
    }
    if (m_pPlayer) m_pPlayer->brush = level;
    for (size_t i = 0; i < state.Circles1_pos.size() && i < sprites.size(); ++i) {
        sprites[i].visible = state.Circles1_pos[i].y == 1.0f;
        ShowRowImage(&sprites[i], kImageNormal);
    }
    ShowRowImage(GetSpriteById(kDisplayId), level);
    if (m_pPlayer && level - 1 < static_cast<int>(m_PlayerPlaces.size()))
        m_pPlayer->position = m_PlayerPlaces[static_cast<size_t>(level - 1)];
    int base = 0;
    m_SavedBase = CirclesWholeNumber(state.max_random_limit_wait, base) ? base : 0;
    m_NoteIndex = 0;
    return true;
}
