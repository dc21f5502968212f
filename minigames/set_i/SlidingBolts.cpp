#include "minigames/set_i/SlidingBolts.h"

#include <algorithm>
#include <cmath>

#include "core/Motion.h"
#include "data/MiniGameDescription.h"
#include "data/MiniGameRecords.h"
#include "flow/HintButton.h"
#include "game/LocationHost.h"
#include "game/minigames/FieldMiniGame.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateBodies.h"
#include "minigames/shared/TemplateSavers.h"

namespace {
constexpr int kBoltsHintOff = 0;
constexpr int kBoltsLeftButton = 1;
constexpr float kBoltsPi = 3.14159265358979f;
}  // namespace

CGameCombinationLock_3::~CGameCombinationLock_3() { SetHintButtonState(kBoltsHintOff); }

bool CGameCombinationLock_3::Init() { return TemplateGameInit(*this); }

bool CGameCombinationLock_3::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

// ---- set-up ----

bool CGameCombinationLock_3::InitFromDescription(const std::string& fileName) {
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    // The list was read anew: what pointed into the old one goes.
    m_pHoverSprite = nullptr;
    m_vMoving.clear();
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        sprite.m_vStartPosition = sprite.position;
        if (sprite.mutex != 0 && sprite.first_angle != 0)
            sprite.m_fAngle = static_cast<float>(sprite.first_angle) * kBoltsPi / 180.0f;
    }
    StampGate();
    return read;
}

void CGameCombinationLock_3::Reset() {
    for (TSpriteStates& bolt : words.Sprites_Desc_States) {
        if (bolt.mutex == 0) continue;
        SetSpriteImage(&bolt, kImageNormal);
        bolt.position = bolt.m_vStartPosition;
        bolt.active_factor = false;
    }
    m_vMoving.clear();
    m_nGameState = kPlaying;
}

// ---- rules ----

engVector CGameCombinationLock_3::Along(const TSpriteStates& bolt, float distance) {
    const float d = Finite(distance);
    return bolt.m_vStartPosition + engVector{std::cos(bolt.m_fAngle) * d, std::sin(bolt.m_fAngle) * d};
}

void CGameCombinationLock_3::ToggleBolt(TSpriteStates& bolt) {
    bolt.m_vTargetPosition = bolt.position != bolt.m_vStartPosition ? bolt.m_vStartPosition : Along(bolt, bolt.max_height);
    bolt.active_factor = true;
    m_vMoving.push_back(&bolt);
}

bool CGameCombinationLock_3::AllBoltsOpen() const {
    return std::all_of(words.Sprites_Desc_States.begin(), words.Sprites_Desc_States.end(), [](const TSpriteStates& b) {
        if (b.mutex == 0) return true;
        const engVector d = b.position - Along(b, b.min_height);
        return std::sqrt(d.x * d.x + d.y * d.y) <= kOpenTolerance;
    });
}

// ---- the frame ----

void CGameCombinationLock_3::Update(float dt) {
    if (InputAllowed(kGateMs)) {
        LocationHost& host = GetLocationHost();
        engVector pointer;
        host.PointerPosition(&pointer.x, &pointer.y);
        TSpriteStates* pick = FindRotatedSpriteAtAny(pointer);
        SetCursorFromSprite(pick);
        StepHoverImages(*this, pick, m_pHoverSprite);
        if (m_nGameState == kSolved && !completeFlag) {
            completeFlag = true;
            PlayDataSound(words.sound_win, "m_Description.m_srSoundWin.c_str()");
        }
        if (m_nGameState == kPlaying && pick && pick->mutex != 0 && !pick->active_factor &&
            host.KeyWentDown(kBoltsLeftButton))
            Press(*pick);
        StepBolts(dt);
    }
    StepHintButton();
}

void CGameCombinationLock_3::Press(TSpriteStates& bolt) {
    SetSpriteImage(&bolt, kImagePressed);
    PlayDataSound(bolt.press_sound, "pBolt->m_srPressSound.c_str()");
    ToggleBolt(bolt);
    for (int mutex : bolt.vector_int) {
        TSpriteStates* other = mutex != 0 ? FindSpriteByMutex(mutex) : nullptr;
        if (other && !other->active_factor) ToggleBolt(*other);
    }
}

void CGameCombinationLock_3::StepBolts(float dt) {
    bool arrived = false;
    for (auto it = m_vMoving.begin(); it != m_vMoving.end();) {
        TSpriteStates& bolt = **it;
        // mend: a bolt of no "speed" lands on its target at once (one log line) - as written it would
        // slide for good, ignore every click and the lock could never open.
        if (!MoveTowardsOrLand(bolt.position, bolt.m_vTargetPosition, bolt.speed, dt, "a bolt's \"speed\"")) {
            ++it;
            continue;
        }
        bolt.active_factor = false;
        it = m_vMoving.erase(it);
        arrived = true;
    }
    if (arrived && m_nGameState == kPlaying && AllBoltsOpen()) m_nGameState = kSolved;
}

// ---- drawing and state ----

void CGameCombinationLock_3::Render() { RenderSpriteImages(*this); }

std::optional<std::string> CGameCombinationLock_3::SaveState() {
    for (TSpriteStates* bolt : m_vMoving) {
        bolt->position = bolt->m_vTargetPosition;
        // No longer sliding (a mend): left set, the bolt would ignore every click for good.
        bolt->active_factor = false;
    }
    m_vMoving.clear();
    return SaveSpritePositions(words.Sprites_Desc_States);
}

bool CGameCombinationLock_3::LoadState(const char* text) { return LoadSpritePositions(text, words.Sprites_Desc_States); }
