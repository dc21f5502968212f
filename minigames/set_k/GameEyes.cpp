/*
 * Lets a press open a closed eye and then applies that eye's two lists to the others until the
 * whole set is open. The work is spread over updates: kWaiting opens the pressed eye and remembers
 * it, kReacting calls React, and kSolved sets completeFlag. Both lists are text in the records and
 * are parsed once by InitFromDescription, so React only looks up places in the sprite list.
 */
#include "minigames/set_k/GameEyes.h"

#include <cerrno>
#include <climits>
#include <cstddef>
#include <cstdlib>

#include "data/MiniGameRecords.h"
#include "flow/HintButton.h"
#include "game/LocationHost.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateBodies.h"
#include "minigames/shared/TemplateSavers.h"

namespace {
constexpr int kGameEyesHintOff = 0;

// atoi of one piece, held to the int range.
int GameEyesAtoi(const std::string& piece) {
    // Text that does not start with a number gives 0. strtol itself stops at the limits of long,
    // which the two tests below narrow to int where long is wider.
    const long value = std::strtol(piece.c_str(), nullptr, 10);
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}
}  // namespace

CGameEyes::~CGameEyes() { SetHintButtonState(kGameEyesHintOff); }

bool CGameEyes::Init() { return TemplateGameInit(*this); }

bool CGameEyes::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

std::vector<int> CGameEyes::ReadIndexList(const std::string& text) {
    std::vector<int> indexes;
    if (text.empty()) return indexes;
    size_t from = 0;
    while (indexes.size() < kMostListItems) {
        const size_t bar = text.find('|', from);
        // With "3|5|" the pieces read are 3, 5 and the empty one after the last bar, 0.
        indexes.push_back(GameEyesAtoi(text.substr(from, bar == std::string::npos ? std::string::npos : bar - from)));
        if (bar == std::string::npos) break;
        from = bar + 1;
    }
    return indexes;
}

bool CGameEyes::InitFromDescription(const std::string& fileName) {
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        // The eyes a press closes ("drop_spt") and those it opens ("neighbors").
        sprite.m_vInts = ReadIndexList(sprite.drop_spt);
        sprite.m_vNeighbourIds = ReadIndexList(sprite.neighbors);
    }
    // The pointer goes into the old sprite list and must not outlive the reading.
    m_pClickedSprite = nullptr;
    StampGate();
    return read;
}

bool CGameEyes::AllOpen() const {
    // A list without sprites counts as open.
    for (const TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.m_nImage != kImageOpen) return false;
    return true;
}

void CGameEyes::ShowListed(const std::vector<int>& indexes, int image) {
    std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    for (int index : indexes)
        if (index >= 0 && static_cast<size_t>(index) < sprites.size()) SetSpriteImage(&sprites[static_cast<size_t>(index)], image);
}

void CGameEyes::React() {
    if (m_pClickedSprite) {
        // Copies: the lists belong to a sprite whose record the image changes leave in place.
        const std::vector<int> drops = m_pClickedSprite->m_vInts;
        const std::vector<int> opens = m_pClickedSprite->m_vNeighbourIds;
        // Closing comes before opening, so an eye named in both lists ends open.
        ShowListed(drops, kImageClosed);
        ShowListed(opens, kImageOpen);
    }
    m_nState = kWaiting;
    m_pClickedSprite = nullptr;
    // Starts the rest that Update asks for by passing kGateMs to BeginPointerStep; a solved state
    // found below is therefore acted on after that rest.
    StampGate();
    if (AllOpen()) m_nState = kSolved;
}

void CGameEyes::Update(float dt) {
    engVector pointer;
    if (!BeginPointerStep(pointer, kGateMs)) return;
    const bool pressed = GetLocationHost().KeyWentDown(kLeftButton);
    TSpriteStates* eye = HitTestSprite(pointer, nullptr, nullptr);
    SetCursorFromSprite(eye);
    switch (m_nState) {
        case kWaiting:
            if (pressed && eye && eye->m_nImage != kImageOpen) {
                SetSpriteImage(eye, kImageOpen);
                m_pClickedSprite = eye;
                m_nState = kReacting;
            }
            break;
        case kReacting: React(); break;
        case kSolved: completeFlag = true; break;
        default: break;
    }
    StepHintButton();
}

void CGameEyes::Render() { RenderSpriteImagesScaled(*this, nullptr); }

void CGameEyes::Reset() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        SetSpriteImage(&sprite, kImageClosed);
        sprite.position = sprite.m_vStartPosition;
    }
    m_pClickedSprite = nullptr;
    m_nState = kWaiting;
}

std::optional<std::string> CGameEyes::SaveState() { return SaveSpriteImageIndexes(words.Sprites_Desc_States); }

bool CGameEyes::LoadState(const char* text) {
    return LoadSpriteInts(text, words.Sprites_Desc_States,
                          [this](TSpriteStates& sprite, int value) { SetSpriteImage(&sprite, value); });
}
