#include "minigames/set_i/WheelsIntoZones.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/MediaServices.h"
#include "data/MiniGameRecords.h"
#include "game/LocationHost.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateBodies.h"
#include "minigames/shared/TemplateSavers.h"
#include "minigames/shared/TemplateSetUps.h"

namespace {
constexpr int kWheelsLeftButton = 1;
constexpr float kWheelsTwoPi = 6.2831853f;

float WheelsDistance(const engVector& a, const engVector& b) { return (a - b).Length(); }

// The angle of the offset in [0, 2 pi).
float WheelsAngleOf(const engVector& offset) {
    float angle = std::atan2(offset.y, offset.x);
    if (angle < 0.0f) angle += kWheelsTwoPi;
    return angle >= kWheelsTwoPi ? 0.0f : angle;
}
}  // namespace

CRotationAround3::~CRotationAround3() {
    IParticleService* particles = GetMediaServices().particles;
    if (particles && m_nWinParticle >= 0) particles->DestroyEmitter(m_nWinParticle);
}

bool CRotationAround3::Init() { return TemplateGameInit(*this); }

bool CRotationAround3::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

// ---- set-up ----

bool CRotationAround3::InitFromDescription(const std::string& fileName) {
    // The list is read anew: what pointed into it goes.
    m_vecTurnPieces.clear();
    m_pWheel = m_pHoverSprite = nullptr;
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    CheckZones();
    StampGate();
    if (words.coeff_swap == 0.0f) words.coeff_swap = 1.0f;
    // "step" of 0 turns at a radian a second. mend: a "step" below 0 (or no number) is taken as 0,
    // so also 1: as written a turn below 0 runs away from its target, and the wheel's turn, which
    // the game waits on before it takes the next click, would never end.
    words.step = SpeedOf(words.step);
    if (words.step == 0.0f) words.step = 1.0f;
    IParticleService* particles = GetMediaServices().particles;
    if (particles && m_nWinParticle >= 0) particles->DestroyEmitter(m_nWinParticle);
    if (particles && !words.back_fx.empty()) {
        m_nWinParticle = particles->CreateEmitter(words.back_fx);
        if (m_nWinParticle < 0) NoteBadData("the win effect \"" + words.back_fx + "\" is not declared");
    }
    return read;
}

void CRotationAround3::Reset() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        SetSpriteImage(&sprite, kLookNormal);
        sprite.position = sprite.m_vStartPosition;
    }
    m_vecTurnPieces.clear();
    m_pWheel = nullptr;
    m_nGameState = kWaiting;
    CheckZones();
}

// ---- look-ups and tests ----

TSpriteStates* CRotationAround3::WheelAt(const engVector& point) {
    std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    for (auto it = sprites.rbegin(); it != sprites.rend(); ++it)
        if (IsWheel(*it) && HitTestSprite(point, &*it, nullptr)) return &*it;
    return nullptr;
}

std::vector<TSpriteStates*> CRotationAround3::PiecesWithin(const engVector& centre, float radius) {
    std::vector<TSpriteStates*> pieces;
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (IsPiece(sprite) && WheelsDistance(sprite.position, centre) < radius) pieces.push_back(&sprite);
    return pieces;
}

bool CRotationAround3::CheckZones() {
    bool all = true;
    for (TSpriteStates& zone : words.Sprites_Desc_States) {
        if (!IsZone(zone)) continue;
        long long sum = 0;
        for (const TSpriteStates* piece : PiecesWithin(zone.position, zone.min_length)) sum += piece->need_state;
        TSpriteStates* indicator = FindSpriteByMutex(zone.sequence);
        if (sum != zone.need_state) {
            all = false;
            SetSpriteImage(indicator, kLookNormal);
            continue;
        }
        if (indicator && indicator->m_nImage != kLookLit)
            PlayDataSound(indicator->press_sound, "pIndicator->m_srPressSound.c_str()");
        SetSpriteImage(indicator, kLookLit);
    }
    return all;
}

void CRotationAround3::SetupTurn(const engVector& centre, std::vector<TSpriteStates*>& pieces) {
    for (TSpriteStates* piece : pieces) {
        piece->rotate = WheelsAngleOf(piece->position - centre);
        piece->min_height = WheelsDistance(piece->position, centre);
    }
    // Increasing angles; of pieces at one angle the later in the list stays.
    std::vector<TSpriteStates*> ordered;
    for (TSpriteStates* piece : pieces) {
        auto same = std::find_if(ordered.begin(), ordered.end(), [&](const TSpriteStates* o) { return o->rotate == piece->rotate; });
        if (same != ordered.end()) *same = piece;
        else ordered.push_back(piece);
    }
    std::stable_sort(ordered.begin(), ordered.end(), [](const TSpriteStates* a, const TSpriteStates* b) { return a->rotate < b->rotate; });
    pieces = ordered;
    const size_t n = pieces.size();
    std::vector<engVector> places(n);
    std::vector<float> angles(n);
    for (size_t i = 0; i < n; ++i) places[i] = pieces[i]->position, angles[i] = pieces[i]->rotate;
    for (size_t i = 0; i < n; ++i) {
        TSpriteStates& piece = *pieces[i];
        const size_t from = words.type_no_demo ? (i + n - 1) % n : (i + 1) % n;
        piece.m_vTargetPosition = places[from];
        piece.m_fTargetAngle = angles[from];
        if (!words.type_no_demo) {
            if (piece.m_fTargetAngle < piece.rotate) piece.m_fTargetAngle += kWheelsTwoPi;
        } else if (piece.m_fTargetAngle > piece.rotate) {
            piece.rotate += kWheelsTwoPi;
        }
    }
}

// ---- the frame ----

void CRotationAround3::StepHover(TSpriteStates* hit) {
    if (hit && hit->mutex != 0 && hit->m_nImage < kLookHover) SetSpriteImage(hit, kLookHover);
    if (m_pHoverSprite && m_pHoverSprite->mutex != 0 && m_pHoverSprite != hit && m_pHoverSprite->m_nImage < kLookLit)
        SetSpriteImage(m_pHoverSprite, kLookNormal);
    m_pHoverSprite = hit;
}

void CRotationAround3::Update(float dt) {
    // Input once more than 700 ms have passed.
    if (!m_bInputReady) m_bInputReady = InputGateOpen(kInputGateMs + 1);
    if (!m_bInputReady || ModalDialogStops()) {
        StepHintButton();
        return;
    }
    LocationHost& host = GetLocationHost();
    engVector pointer;
    host.PointerPosition(&pointer.x, &pointer.y);
    TSpriteStates* hovered = WheelAt(pointer);
    SetCursorFromSprite(hovered);
    StepHover(hovered);
    if (m_nGameState == kWaiting && hovered && host.KeyWentUp(kWheelsLeftButton)) StartTurn(*hovered);
    else if (m_nGameState == kTurning) StepTurn(dt);
    else if (m_nGameState == kWon) {
        IParticleService* particles = GetMediaServices().particles;
        if (particles && m_nWinParticle >= 0) particles->UpdateEmitter(m_nWinParticle, dt);
        if (!particles || m_nWinParticle < 0 || !particles->IsWorking(m_nWinParticle)) completeFlag = true;
    }
    StepHintButton();
}

void CRotationAround3::StartTurn(TSpriteStates& wheel) {
    SetSpriteImage(&wheel, kLookLit);
    PlayDataSound(wheel.press_sound, "pSpriteTest->m_srPressSound.c_str()");
    m_pWheel = &wheel;
    m_nGameState = kTurning;
    m_vecTurnPieces = PiecesWithin(wheel.position, wheel.min_length);
    SetupTurn(wheel.position, m_vecTurnPieces);
}

void CRotationAround3::StepTurn(float dt) {
    if (!m_pWheel) {
        m_nGameState = kWaiting;
        return;
    }
    const float step = words.step * dt;
    bool moved = false;
    for (TSpriteStates* piece : m_vecTurnPieces) {
        if (piece->rotate == piece->m_fTargetAngle) continue;
        moved = true;
        piece->rotate += words.type_no_demo ? -step : step;
        piece->position = m_pWheel->position + engVector{std::cos(piece->rotate), std::sin(piece->rotate)} * piece->min_height;
        KeepDataSoundPlaying(piece->user_sound_rotate, "pSpt->m_srRotateSound.c_str()");
        if (words.type_no_demo) {
            // The stop comes before the wrap: a piece turning down to angle 0 would else pass it,
            // come back near 2 pi and circle for ever.
            if (piece->rotate < piece->m_fTargetAngle) piece->rotate = piece->m_fTargetAngle;
            if (piece->rotate < 0.0f) piece->rotate += kWheelsTwoPi;
        } else if (piece->rotate > piece->m_fTargetAngle) {
            piece->rotate = piece->m_fTargetAngle;
        }
    }
    if (!moved) EndTurn();
}

void CRotationAround3::EndTurn() {
    for (TSpriteStates* piece : m_vecTurnPieces) piece->position = piece->m_vTargetPosition;
    m_vecTurnPieces.clear();
    SetSpriteImage(m_pWheel, kLookNormal);
    m_pWheel = nullptr;
    if (CheckZones()) {
        m_nGameState = kWon;
        StartWin();
    } else {
        m_nGameState = kWaiting;
    }
}

void CRotationAround3::StartWin() {
    KeepDataSoundPlaying(words.user_sound1, "m_Description.m_srUserSound1.c_str()");
    IParticleService* particles = GetMediaServices().particles;
    if (particles && m_nWinParticle >= 0) particles->StartEmitter(m_nWinParticle);
}

// A turn still running ends on its places (a save never catches pieces between them).
void CRotationAround3::SettleTurn() {
    for (TSpriteStates* piece : m_vecTurnPieces) {
        piece->position = piece->m_vTargetPosition;
        piece->rotate = piece->m_fTargetAngle;
    }
}

bool CRotationAround3::Skip() {
    std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    for (TSpriteStates& zone : sprites) {
        if (!IsZone(zone)) continue;
        const std::vector<TSpriteStates*> within = PiecesWithin(zone.position, zone.min_length);
        for (size_t i = 0; i < within.size() && i < zone.vector_int.size(); ++i) {
            TSpriteStates* wanted = FindSpriteByMutex(zone.vector_int[i]);
            if (wanted && IsPiece(*wanted) && wanted != within[i]) std::swap(wanted->position, within[i]->position);
        }
    }
    CheckZones();
    m_nGameState = kWon;
    StartWin();
    return false;
}

// ---- drawing and state ----

void CRotationAround3::Render() {
    RenderAllSpriteImages(*this);
    IParticleService* particles = GetMediaServices().particles;
    if (!particles || m_nWinParticle < 0) return;
    particles->SetEmitterPosition(m_nWinParticle, words.back_fx_pos.x, words.back_fx_pos.y, true);
    particles->RenderEmitter(m_nWinParticle);
}

// Rule (L): every position, the body other games save with. Mended: a running turn first ends on its
// places; saved half way, its pieces would come back between places, and as a turn only moves pieces
// onto each other's places they would never stand in the zones again.
std::optional<std::string> CRotationAround3::SaveState() {
    if (m_nGameState == kTurning) SettleTurn();
    return SaveSpritePositions(words.Sprites_Desc_States);
}

bool CRotationAround3::LoadState(const char* text) {
    const bool read = LoadSpritePositions(text, words.Sprites_Desc_States);
    CheckZones();
    return read;
}
