/*
 * Steps a three-state machine from Update. While idle, a key-down on a disc makes StartTurn give
 * that disc and its linked discs target angles and put them in m_TurnList; while turning,
 * StepTurns moves the listed discs and drops each as it lands; once solved, the game completes.
 * The description holds degrees, while m_fAngle, m_fTurnStep and m_fTargetAngle are radians. The
 * disc pointers point into words.Sprites_Desc_States, so they hold only until that list is read
 * again.
 */
#include "minigames/set_i/LinkedDiscs.h"

#include <algorithm>
#include <cmath>

#include "core/Angles.h"
#include "core/MediaServices.h"
#include "flow/HintButton.h"
#include "game/LocationHost.h"
#include "game/minigames/FieldMiniGame.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateBodies.h"
#include "minigames/shared/TemplateSavers.h"
#include "minigames/shared/TemplateSetUps.h"

namespace {
constexpr int kLinkedDiscsHintOff = 0;
constexpr float kLinkedDiscsDegree = static_cast<float>(M_PI) / 180.0f;

bool LinkedDiscsIsDisc(const TSpriteStates& sprite) { return sprite.mutex != 0; }

// The "mutex" a link names: its x cut to a whole number; 0 (no disc) for no finite number.
int LinkedDiscsMutexOf(float x) {
    // Casting a float outside the int range is undefined, so the bound stays under the int maximum
    // of 2147483647. For the rest the cast cuts towards zero: 3.7 names disc 3.
    if (!std::isfinite(x) || std::fabs(x) > 2.0e9f) return 0;
    return static_cast<int>(x);
}

// The disc's angle plus its step, or minus it.
float LinkedDiscsTarget(const TSpriteStates& disc, bool negative) {
    return disc.m_fAngle + (negative ? -disc.m_fTurnStep : disc.m_fTurnStep);
}
}  // namespace

CRotationAround5::CRotationAround5() = default;

CRotationAround5::~CRotationAround5() {
    SetHintButtonState(kLinkedDiscsHintOff);
    DestroyRecordParticleEmitters(*this);
}

bool CRotationAround5::Init() { return TemplateGameInit(*this); }

bool CRotationAround5::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

// ---- set-up ----

bool CRotationAround5::InitFromDescription(const std::string& fileName) {
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    // The list was read anew: pointers into the old one go.
    m_pOverSprite = m_pTurnSpt = nullptr;
    m_TurnList.clear();
    m_nGameState = kIdle;
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (LinkedDiscsIsDisc(sprite)) {
            // Kept in radians from here on: a "first_angle" of 90 becomes about 1.571.
            sprite.m_fAngle = static_cast<float>(sprite.first_angle) * kLinkedDiscsDegree;
            sprite.m_fTurnStep = static_cast<float>(sprite.angles) * kLinkedDiscsDegree;
        }
    StampGate();
    return read;
}

void CRotationAround5::Reset() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        SetSpriteImage(&sprite, kImageNormal);
        sprite.position = sprite.m_vStartPosition;
        if (LinkedDiscsIsDisc(sprite)) sprite.m_fAngle = static_cast<float>(sprite.first_angle) * kLinkedDiscsDegree;
    }
    m_nGameState = kIdle;
    m_pTurnSpt = nullptr;
}

// ---- rules ----

bool CRotationAround5::IsInRange(TSpriteStates* disc) {
    // A question with a side effect: each failed check flips "active_factor", so a second call
    // with the same target flips it back. StartTurn relies on the flip to pick the other
    // direction.
    if (!disc) return false;
    const float target = disc->m_fTargetAngle;
    if (target >= Finite(disc->min_height) * kLinkedDiscsDegree && target <= Finite(disc->max_height) * kLinkedDiscsDegree)
        return true;
    disc->active_factor = !disc->active_factor;
    return false;
}

// Angles are compared as they stand: a "need_angle" of 90 accepts about 1.471 to 1.671 radians,
// and a disc at 450 degrees fails although it looks the same. Sprites that are no discs are passed
// over.
bool CRotationAround5::IsWon() const {
    return std::all_of(words.Sprites_Desc_States.begin(), words.Sprites_Desc_States.end(), [](const TSpriteStates& s) {
        return !LinkedDiscsIsDisc(s) ||
               std::fabs(s.m_fAngle - static_cast<float>(s.need_angle) * kLinkedDiscsDegree) <= kWinTolerance;
    });
}

// ---- the frame ----

void CRotationAround5::Update(float dt) {
    if (InputAllowed(kGateMs)) {
        LocationHost& host = GetLocationHost();
        engVector pointer;
        host.PointerPosition(&pointer.x, &pointer.y);
        TSpriteStates* hit = FindRotatedSpriteAtAny(pointer);
        SetCursorFromSprite(hit);
        StepHoverImages(*this, hit, m_pOverSprite);
        if (m_nGameState == kIdle) {
            if (hit && LinkedDiscsIsDisc(*hit) && host.KeyWentDown(kLeftButton)) StartTurn(*hit);
        } else if (m_nGameState == kTurning) {
            StepTurns(dt);
        } else if (m_nGameState == kSolved) {
            CompleteOnceWithWinSound(*this);
        }
    }
    StepHintButton();
}

void CRotationAround5::StartTurn(TSpriteStates& disc) {
    SetSpriteImage(&disc, kImageTurning);
    PlayDataSound(disc.press_sound, "m_pTurnSpt->m_srPressSound.c_str()");
    m_pTurnSpt = &disc;
    m_nGameState = kTurning;
    disc.m_fTargetAngle = LinkedDiscsTarget(disc, disc.active_factor);
    // With a disc at 60, a step of 30 and a range of 0 to 80, the target 90 is refused, the flag
    // flips and the disc heads for 30. The flag stays set, so its next click goes on downwards.
    if (!IsInRange(&disc)) disc.m_fTargetAngle = LinkedDiscsTarget(disc, disc.active_factor);
    m_TurnList.push_back(&disc);
    const size_t links = std::min(disc.Points.size(), kMostListItems);
    for (size_t i = 0; i < links; ++i) {
        const engVector link = disc.Points[i];
        TSpriteStates* linked = FindSpriteByMutex(LinkedDiscsMutexOf(link.x));
        if (!linked) continue;
        // The sign of the link's y picks the first direction, not the linked disc's own flag.
        // Targets start from m_fAngle, which does not move until StepTurns, so two links naming
        // one disc overwrite its target and do not add up.
        linked->m_fTargetAngle = LinkedDiscsTarget(*linked, link.y < 0.0f);
        if (!IsInRange(linked)) linked->m_fTargetAngle = LinkedDiscsTarget(*linked, linked->active_factor);
        m_TurnList.push_back(linked);
    }
}

void CRotationAround5::StepTurns(float dt) {
    ISoundService* sounds = GetMediaServices().sound;
    for (auto it = m_TurnList.begin(); it != m_TurnList.end();) {
        TSpriteStates& disc = **it;
        // The sound starts again only once it has run out, so discs sharing a name do not stack
        // copies. It is skipped while a save settles the turn.
        if (!Settling() && !disc.move_sound.empty() && sounds && !sounds->IsPlayingName(disc.move_sound))
            sounds->Play(disc.move_sound, false, "pSpt->m_srMoveSound.c_str()");
        // A linear approach of the angle at "speed" radians a second, which lands once within 1 of
        // the target. (D): a disc of no speed would hold the turn for good; it lands at once.
        if (ApproachValueOrLand(disc.m_fAngle, disc.m_fTargetAngle, disc.speed, dt, "a disc's turn"))
            it = m_TurnList.erase(it);
        else
            ++it;
    }
    // The clicked disc keeps its turning look, and the win is not judged, until the slowest disc
    // has landed.
    if (!m_TurnList.empty()) return;
    if (m_pTurnSpt) SetSpriteImage(m_pTurnSpt, kImageNormal);
    m_pTurnSpt = nullptr;
    m_nGameState = IsWon() ? kSolved : kIdle;
}

// ---- drawing and state ----

void CRotationAround5::Render() { RenderSpritesTurnedWithEmitters(*this); }

std::optional<std::string> CRotationAround5::SaveState() {
    // A turn still running ends first (a mend: a disc saved between two of its steps would stand
    // off its steps for good, and its turns could never bring it onto its "need_angle").
    if (m_nGameState == kTurning)
        SettleForSave([this](float step) {
            // StepTurns leaves kTurning by itself when the list runs empty, so the state tells
            // whether another step is due.
            StepTurns(step);
            return m_nGameState == kTurning;
        });
    return SaveSpritePositionsAndAngles(words.Sprites_Desc_States);
}

bool CRotationAround5::LoadState(const char* text) { return LoadSpritePositionsAndAngles(text, words.Sprites_Desc_States); }
