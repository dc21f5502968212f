#include "minigames/set_j/ExchangeMirror.h"

#include <string>
#include <vector>

#include "core/MediaServices.h"
#include "engine/util/engVector.h"
#include "flow/HintButton.h"
#include "game/LocationHost.h"
#include "game/minigames/FieldMiniGame.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/SpriteFaces.h"
#include "minigames/shared/TemplateBodies.h"
#include "minigames/shared/TemplateFrame.h"
#include "minigames/shared/TemplateSavers.h"
#include "minigames/shared/TemplateSetUps.h"

CExchangeMirror::CExchangeMirror() = default;

// The tiles' running movies stay with the movie manager, which frees them with the location's.
CExchangeMirror::~CExchangeMirror() {
    SetHintButtonState(0);
    m_vPlayingSprites.clear();
}

bool CExchangeMirror::Init() { return TemplateGameInit(*this); }

bool CExchangeMirror::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

void CExchangeMirror::StopMovies() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) DestroyGameMovie(sprite.m_pMovie);
    if (m_pPressedSprite) {
        m_pPressedSprite->visible = true;
        if (TSpriteStates* partner = PartnerOf(*m_pPressedSprite)) partner->visible = true;
    }
    m_vPlayingSprites.clear();
    m_pPressedSprite = nullptr;
}

bool CExchangeMirror::InitFromDescription(const std::string& fileName) {
    StopMovies();
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (sprite.mutex == 0 || sprite.first_state == 0) continue;
        TurnSpriteOver(sprite);
        SetSpriteImage(&sprite, kImageNormal);
    }
    m_nGameState = kStateIdle;
    m_pHoverSprite = nullptr;
    StampGate();
    return read;
}

bool CExchangeMirror::AllFacesRight() const {
    for (const TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.mutex != 0 && sprite.m_nValue != sprite.need_state) return false;
    return true;
}

TSpriteStates* CExchangeMirror::PartnerOf(const TSpriteStates& tile) {
    return tile.sequence != 0 ? FindSpriteByMutex(tile.sequence) : nullptr;
}

void CExchangeMirror::Press(TSpriteStates& tile) {
    m_pPressedSprite = &tile;
    m_nGameState = kStateTurning;
    KeepDataSoundPlaying(tile.press_sound, "pSpriteTest->m_srPressSound.c_str()");
    DestroyGameMovie(tile.m_pMovie);
    tile.m_pMovie = MakeGameMovie(tile.m_nValue == 1 ? tile.need_states : tile.dialog);
    if (tile.m_pMovie) {
        tile.visible = false;
        m_vPlayingSprites.push_back(&tile);
    }
    if (TSpriteStates* partner = PartnerOf(tile)) partner->visible = false;
}

void CExchangeMirror::StepTurning(float dt) {
    std::vector<TSpriteStates*> still;
    for (TSpriteStates* sprite : m_vPlayingSprites) {
        if (!sprite->m_pMovie) continue;
        sprite->m_pMovie->Update(dt);
        if (sprite->m_pMovie->IsFinished()) DestroyGameMovie(sprite->m_pMovie);
        else still.push_back(sprite);
    }
    m_vPlayingSprites = still;
    if (!m_vPlayingSprites.empty() || !m_pPressedSprite) return;
    // A tile that is its own partner turns twice and ends on its old face.
    for (TSpriteStates* tile : {m_pPressedSprite, PartnerOf(*m_pPressedSprite)}) {
        if (!tile) continue;
        TurnSpriteOver(*tile);
        SetSpriteImage(tile, kImageHover);
        tile->visible = true;
    }
    completeFlag = AllFacesRight();
    m_pPressedSprite = nullptr;
    m_nGameState = kStateIdle;
}

void CExchangeMirror::Update(float dt) {
    engVector pointer;
    if (!BeginPointerStep(pointer, kGateMs)) {
        // A gated frame only sets the hint button.
        if (!ModalDialogStops()) StepHintButton();
        return;
    }
    TSpriteStates* hit = PickSpriteAt(pointer);
    SetCursorFromSprite(hit);
    StepHoverImages(*this, hit, m_pHoverSprite);
    if (m_nGameState == kStateIdle) {
        if (hit && GetLocationHost().KeyWentUp(kLeftButton)) Press(*hit);
    } else if (m_nGameState == kStateTurning) {
        StepTurning(dt);
    }
    StepHintButton();
}

void CExchangeMirror::Render() { RenderFacesAndMovies(*this); }

void CExchangeMirror::Reset() {
    // Mend: a turn under way ends without turning. As written its movies would stand still and the
    // tile and its partner they hid would stay hidden for good (nothing shows them again but a blind
    // click on the empty place), while the next turn forgets them.
    StopMovies();
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        // Mend: the face a "first_state" gives (any but 0: face 1). As written a "first_state" of 2
        // would differ from either face, and every reset would turn the tile over once more.
        if (sprite.mutex != 0 && sprite.m_nValue != (sprite.first_state != 0 ? 1 : 0)) TurnSpriteOver(sprite);
        SetSpriteImage(&sprite, kImageNormal);
    }
    m_nGameState = kStateIdle;
}

std::optional<std::string> CExchangeMirror::SaveState() { return SaveSpriteFaces(words.Sprites_Desc_States); }

bool CExchangeMirror::LoadState(const char* text) {
    const bool read = LoadSpriteInts(text, words.Sprites_Desc_States, [this](TSpriteStates& sprite, int face) {
        if (sprite.m_nValue == face) return;
        TurnSpriteOver(sprite);
        SetSpriteImage(&sprite, kImageNormal);
    });
    completeFlag = AllFacesRight();
    return read;
}
