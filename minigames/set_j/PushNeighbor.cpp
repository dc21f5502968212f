/*
 * Plays a lamp puzzle in which the image number of a sprite is its whole light state, with no
 * separate flag. InitFromDescription turns each piece's neighbour text into numbers, Update uses
 * them on a click to put lamps out, and AllLit then reads the images to decide whether the game is
 * solved. The description has to be read before the first Update.
 */
#include "minigames/set_j/PushNeighbor.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/util/StringSplit.h"
#include "flow/HintButton.h"
#include "game/minigames/FieldMiniGame.h"
#include "game/LocationHost.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateBodies.h"
#include "minigames/shared/TemplateSavers.h"
#include "minigames/shared/TemplateSetUps.h"

CPushNeighbor::CPushNeighbor() = default;

CPushNeighbor::~CPushNeighbor() { SetHintButtonState(0); }

bool CPushNeighbor::Init() { return TemplateGameInit(*this); }

bool CPushNeighbor::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

bool CPushNeighbor::InitFromDescription(const std::string& fileName) {
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        // Cleared before the skip below, so a record without neighbours ends with an empty list.
        sprite.m_vNeighbourIds.clear();
        if (sprite.mutex == 0 || sprite.neighbors.empty()) continue;
        std::vector<std::string> parts;
        SplitString(parts, sprite.neighbors, "|");
        // Empty parts are dropped: "2||5" gives 2 and 5. Entries past kMostListItems are ignored.
        for (const std::string& part : parts)
            if (!part.empty() && sprite.m_vNeighbourIds.size() < kMostListItems)
                sprite.m_vNeighbourIds.push_back(std::atoi(part.c_str()));
    }
    m_pOverSpt = nullptr;
    StampGate();
    return read;
}

void CPushNeighbor::Reset() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        SetSpriteImage(&sprite, kImageOut);
        sprite.position = sprite.m_vStartPosition;
    }
    m_pOverSpt = nullptr;
    // Update takes clicks in state 0 alone.
    m_nState = 0;
}

bool CPushNeighbor::AllLit() const {
    for (const TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.mutex != 0 && sprite.m_nImage != kImageLit) return false;
    return true;
}

void CPushNeighbor::Update(float) {
    engVector pointer;
    if (!BeginPointerStep(pointer, kGateMs)) return;
    TSpriteStates* hit = PickSpriteAt(pointer);
    SetCursorFromSprite(hit);
    // Image numbers rise from out to lit, so the "less than" tests here and below keep the pointer
    // from changing a lit lamp.
    if (hit && hit->m_nImage < kImageHover) SetSpriteImage(hit, kImageHover);
    if (m_pOverSpt && m_pOverSpt->mutex != 0 && m_pOverSpt != hit && m_pOverSpt->m_nImage < kImageLit)
        SetSpriteImage(m_pOverSpt, kImageOut);
    m_pOverSpt = hit;
    if (m_nState == 0 && hit && GetLocationHost().KeyWentUp(kLeftButton)) {
        // The clicked piece is lit before its neighbours go out, so one that names itself ends
        // dark. With pieces 1, 2 and 3 lit, a click on 1 naming "2|3" leaves just 1 lit.
        SetSpriteImage(hit, kImageLit);
        KeepDataSoundPlaying(hit->user_sound1, "pSpriteTest->m_srUserSound1.c_str()");
        const std::vector<int> named = hit->m_vNeighbourIds;
        for (int mutex : named)
            for (TSpriteStates& sprite : words.Sprites_Desc_States)
                if (sprite.mutex == mutex) SetSpriteImage(&sprite, kImageOut);
        completeFlag = AllLit();
    }
    m_vLastMouse = pointer;
    StepHintButton();
}

void CPushNeighbor::Render() { RenderSpriteImagesScaled(*this, nullptr); }

std::optional<std::string> CPushNeighbor::SaveState() { return SaveSpritePositionsAndAngles(words.Sprites_Desc_States); }

bool CPushNeighbor::LoadState(const char* text) { return LoadSpritePositionsAndAngles(text, words.Sprites_Desc_States, true); }
