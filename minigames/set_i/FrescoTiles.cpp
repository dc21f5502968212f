#include "minigames/set_i/FrescoTiles.h"

#include <algorithm>
#include <cmath>

#include "core/MediaServices.h"
#include "flow/HintButton.h"
#include "game/LocationHost.h"
#include "game/minigames/FieldMiniGame.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateBodies.h"
#include "minigames/shared/TemplateSavers.h"

namespace {
constexpr int kFrescoHintOff = 0;
constexpr float kFrescoDegree = 3.1415927f / 180.0f;

bool FrescoIsTile(const TSpriteStates& sprite) { return sprite.mutex != 0; }

// The "mutex" a stored swap names: the number cut to a whole one; 0 (no tile) for none.
int FrescoMutexOf(float value) {
    if (!std::isfinite(value) || std::fabs(value) > 2.0e9f) return 0;
    return static_cast<int>(value);
}
}  // namespace

CFresco::CFresco() = default;

CFresco::~CFresco() {
    StopMoveSound();
    SetHintButtonState(kFrescoHintOff);
}

bool CFresco::Init() { return TemplateGameInit(*this); }

bool CFresco::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

void CFresco::StopMoveSound() {
    if (m_pMoveSound)
        if (ISoundService* sounds = GetMediaServices().sound) sounds->Stop(m_pMoveSound.get());
    m_pMoveSound.reset();
}

// ---- set-up ----

bool CFresco::InitFromDescription(const std::string& fileName) {
    StopMoveSound();
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    // The list was read anew: pointers into the old one go.
    m_pHoverSprite = m_pSwapObject1 = m_pSwapObject2 = nullptr;
    m_nGameState = kIdle;
    m_bSkipping = false;
    m_nSkipStep = 0;
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (FrescoIsTile(sprite)) sprite.m_fAngle = static_cast<float>(sprite.first_angle) * kFrescoDegree;
    if (words.coeff_swap == 0.0f) words.coeff_swap = 1.0f;
    StampGate();
    return read;
}

void CFresco::Reset() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        SetSpriteImage(&sprite, kImageNormal);
        sprite.position = sprite.m_vStartPosition;
        if (FrescoIsTile(sprite)) sprite.m_fAngle = static_cast<float>(sprite.first_angle) * kFrescoDegree;
    }
    m_nGameState = kIdle;
    m_pSwapObject1 = m_pSwapObject2 = nullptr;
    // A replay the reset cut short stays marked: the next swap that ends goes on with it.
    Evaluate();
    StopMoveSound();
}

// ---- rules ----

bool CFresco::Evaluate() {
    bool all = true;
    for (TSpriteStates& tile : words.Sprites_Desc_States) {
        if (!FrescoIsTile(tile)) continue;
        const bool placed = (tile.position - tile.need_position).Length() < kPlaceTolerance &&
                            std::fabs(tile.m_fAngle - static_cast<float>(tile.angles) * kFrescoDegree) < kAngleTolerance;
        SetSpriteImage(&tile, placed ? kImageInPlace : kImageNormal);
        all = all && placed;
    }
    return all;
}

bool CFresco::Skip() {
    if (words.final_cells.empty()) return true;
    if (m_bSkipping) return false;
    Reset();
    m_nGameState = kReplaying;
    m_bSkipping = true;
    m_nSkipStep = 0;
    return false;
}

// ---- the frame ----

void CFresco::Update(float dt) {
    if (InputAllowed(kGateMs)) {
        LocationHost& host = GetLocationHost();
        engVector pointer;
        host.PointerPosition(&pointer.x, &pointer.y);
        TSpriteStates* hit = FindRotatedSpriteAtAny(pointer);
        SetCursorFromSprite(hit);
        StepHoverImages(*this, hit, m_pHoverSprite);
        if (m_nGameState == kIdle) {
            // mend: only tiles are picked. The pick finds scenery too, and a backdrop picked with a
            // tile of its group within "step" would glide onto the tile's place, tearing the picture.
            if (hit && FrescoIsTile(*hit) && host.KeyWentDown(kLeftButton)) Pick(*hit);
        } else if (m_nGameState == kSwapping) {
            StepSwap(dt);
        } else if (m_nGameState == kSolved) {
            completeFlag = true;
        } else if (m_nGameState == kReplaying) {
            StepReplay();
        }
    }
    StepHintButton();
}

void CFresco::Pick(TSpriteStates& tile) {
    SetSpriteImage(&tile, kImagePicked);
    PlayDataSound(tile.press_sound, "pSpt->m_srPressSound.c_str()");
    if (!m_pSwapObject1)
        m_pSwapObject1 = &tile;
    else if (!m_pSwapObject2)
        m_pSwapObject2 = &tile;
    if (m_pSwapObject1 && m_pSwapObject2) {
        TSpriteStates& first = *m_pSwapObject1;
        TSpriteStates& second = *m_pSwapObject2;
        if (&first == &second || first.sequence != second.sequence ||
            !((first.position - second.position).Length() <= words.step)) {
            SetSpriteImage(&first, kImageNormal);
            SetSpriteImage(&second, kImageNormal);
            m_pSwapObject1 = m_pSwapObject2 = nullptr;
        } else {
            StartSwap(first, second);
        }
    }
    Evaluate();
}

void CFresco::StartSwap(TSpriteStates& first, TSpriteStates& second) {
    first.m_fTargetAngle = second.m_fAngle;
    second.m_fTargetAngle = first.m_fAngle;
    first.m_vTargetPosition = second.position;
    second.m_vTargetPosition = first.position;
    m_nGameState = kSwapping;
    PlayDataSound(first.user_sound1, "m_pSwapObject1->m_srUserSound1.c_str()");
}

void CFresco::StepSwap(float dt) {
    if (!m_pSwapObject1 || !m_pSwapObject2) {
        m_nGameState = kIdle;
        return;
    }
    TSpriteStates& first = *m_pSwapObject1;
    TSpriteStates& second = *m_pSwapObject2;
    if (!m_pMoveSound && !first.move_sound.empty() && !Settling())
        if (ISoundService* sounds = GetMediaServices().sound)
            m_pMoveSound = sounds->Play(first.move_sound, true, "m_pSwapObject1->m_srMoveSound.c_str()");
    const float turn = words.coeff_swap;
    bool there = ApproachAngleOrLand(first.m_fAngle, first.m_fTargetAngle, turn, dt, "a tile's turn");
    there = ApproachAngleOrLand(second.m_fAngle, second.m_fTargetAngle, turn, dt, "a tile's turn") && there;
    // mend: a tile of no "speed" lands on its target at once (one log line) - as written it would
    // never arrive and state 5 would never end.
    there = MoveTowardsOrLand(first.position, first.m_vTargetPosition, first.speed, dt,
                              "a tile's glide") && there;
    there = MoveTowardsOrLand(second.position, second.m_vTargetPosition, second.speed, dt,
                              "a tile's glide") && there;
    if (!there) return;
    StopMoveSound();
    first.position = first.m_vTargetPosition;
    second.position = second.m_vTargetPosition;
    first.m_fAngle = first.m_fTargetAngle;
    second.m_fAngle = second.m_fTargetAngle;
    SetSpriteImage(&first, kImageNormal);
    SetSpriteImage(&second, kImageNormal);
    m_pSwapObject1 = m_pSwapObject2 = nullptr;
    m_nGameState = Evaluate() ? kSolved : (m_bSkipping ? kReplaying : kIdle);
}

// One stored swap a frame: a pair naming a missing tile passes its frame over.
void CFresco::StepReplay() {
    const int count = static_cast<int>(std::min(words.final_cells.size(), kMostListItems));
    if (m_nSkipStep >= count) {
        m_nGameState = kSolved;
        return;
    }
    const engVector pair = words.final_cells[static_cast<size_t>(m_nSkipStep++)];
    TSpriteStates* first = FindSpriteByMutex(FrescoMutexOf(pair.x));
    TSpriteStates* second = FindSpriteByMutex(FrescoMutexOf(pair.y));
    // Only tiles swap (a mend, as for a pick): a pair naming "mutex" 0 would move the scenery.
    if (!first || !second || !FrescoIsTile(*first) || !FrescoIsTile(*second)) return;
    m_pSwapObject1 = first;
    m_pSwapObject2 = second;
    first->speed = second->speed = kReplaySpeed;
    StartSwap(*first, *second);
}

// ---- drawing and state ----

void CFresco::Render() { RenderAllSpriteImages(*this); }

std::optional<std::string> CFresco::SaveState() {
    // A swap still running ends first, so that no tile is saved half way.
    if (m_nGameState == kSwapping)
        SettleForSave([this](float step) {
            StepSwap(step);
            return m_nGameState == kSwapping;
        });
    return SaveSpritePositionsAndAngles(words.Sprites_Desc_States);
}

bool CFresco::LoadState(const char* text) {
    const bool read = LoadSpritePositionsAndAngles(text, words.Sprites_Desc_States);
    Evaluate();
    return read;
}
