#include "minigames/set_l/MagicCircles.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "core/DebugDraw.h"
#include "core/Motion.h"
#include "data/MiniGameRecords.h"
#include "engine/gfx/Sprite.h"
#include "game/LocationHost.h"
#include "game/minigames/FieldMiniGame.h"
#include "game/minigames/TemplateMiniGame.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateBodies.h"
#include "minigames/shared/TemplateSavers.h"

namespace {
constexpr int kMagicCirclesLeftButton = 1;
constexpr float kMagicCirclesFullTurn = 6.2831855f;
constexpr float kMagicCirclesFullTurnNear = 0.01f;
constexpr float kMagicCirclesDragScale = 1.28f;
}  // namespace

CMagicCircles::CMagicCircles() = default;

CMagicCircles::~CMagicCircles() { StopLoopSound(); }

bool CMagicCircles::Init() { return TemplateGameInit(*this); }

bool CMagicCircles::ApplyDescriptionFields(GameStateRecord& record, bool) {
    return ApplyDescriptionFieldsAndComplete(*this, &record);
}

float CMagicCircles::StepOf(const TSpriteStates& circle) {
    return circle.angles > 0 ? kMagicCirclesFullTurn / static_cast<float>(circle.angles) : 0.0f;
}

void CMagicCircles::SnapFullTurn(float& angle) {
    if (std::fabs(kMagicCirclesFullTurn - angle) < kMagicCirclesFullTurnNear) angle = 0.0f;
}

void CMagicCircles::SetStartAngles() {
    for (TSpriteStates& circle : words.Sprites_Desc_States) {
        circle.m_fAngle = StepOf(circle) * static_cast<float>(circle.first_angle);
        SnapFullTurn(circle.m_fAngle);
        circle.m_fTargetAngle = circle.m_fAngle;
    }
}

bool CMagicCircles::InitFromDescription(const std::string& fileName) {
    m_nDragState = kIdle;
    m_pNeedSpt = nullptr;
    m_bSolved = false;
    m_fEffectTimer = 0.0f;
    CTemplateMiniGame::InitFromDescription(fileName);
    m_pCoverSprite = GetResourceSprite(words.Puzzle.over_back_image);
    SetStartAngles();
    return true;
}

TSpriteStates* CMagicCircles::PartnerOf(const TSpriteStates* circle) {
    if (!circle || !IsLinkedMode()) return nullptr;
    std::vector<TSpriteStates>& circles = words.Sprites_Desc_States;
    if (circle->mutex < 0 || static_cast<size_t>(circle->mutex) >= circles.size()) return nullptr;
    TSpriteStates* partner = &circles[static_cast<size_t>(circle->mutex)];
    return partner == circle ? nullptr : partner;
}

void CMagicCircles::DragRotate(const engVector& d) {
    TSpriteStates* circle = m_pNeedSpt;
    if (!circle || circle->m_vImages[TSpriteStates::kStatesList].empty() || StepOf(*circle) == 0.0f) return;
    const float moved = d.Length();
    if (moved == 0.0f || !std::isfinite(moved)) return;
    const engVector c = m_vFieldOrigin + circle->position;
    engVector p;
    GetLocationHost().PointerPosition(&p.x, &p.y);
    const float radius = (c - p).Length();
    // On the centre the motion has no sense of turning.
    if (radius == 0.0f) return;
    const float k = moved / (radius * kMagicCirclesDragScale);
    const engVector unit = d * (1.0f / moved);
    float turn = 0.0f;
    if (p.y > c.y) turn += k * unit.x;
    else if (p.y < c.y) turn -= k * unit.x;
    if (p.x < c.x) turn += k * unit.y;
    else if (p.x > c.x) turn -= k * unit.y;
    TSpriteStates* partner = PartnerOf(circle);
    circle->m_fAngle += turn;
    if (partner) partner->m_fAngle -= turn;
    if (circle->m_fAngle > kMagicCirclesFullTurn) {
        circle->m_fAngle -= kMagicCirclesFullTurn;
        if (partner) partner->m_fAngle += kMagicCirclesFullTurn;
    } else if (circle->m_fAngle < 0.0f) {
        circle->m_fAngle += kMagicCirclesFullTurn;
        if (partner) partner->m_fAngle -= kMagicCirclesFullTurn;
    }
    circle->m_fTargetAngle = circle->m_fAngle;
}

void CMagicCircles::SnapToStep() {
    TSpriteStates* circle = m_pNeedSpt;
    if (!circle) return;
    const float s = StepOf(*circle);
    if (s == 0.0f) return;
    const float a = circle->m_fAngle;
    float c = 0.0f, b = s;
    while (true) {
        if (c < a && a < b) {
            circle->m_fTargetAngle = a - c < b - a ? c : b;
            return;
        }
        if (b > kMagicCirclesFullTurn) return;
        c = b;
        b += s;
    }
}

void CMagicCircles::QuantizeAngles() {
    for (TSpriteStates& circle : words.Sprites_Desc_States) {
        float& angle = circle.m_fAngle;
        if (angle >= kMagicCirclesFullTurn) angle -= kMagicCirclesFullTurn;
        if (angle < 0.0f) angle += kMagicCirclesFullTurn;
        const float s = StepOf(circle);
        if (s == 0.0f || !std::isfinite(angle)) continue;
        const float q = angle / s;
        const float whole = std::trunc(q);
        long k = static_cast<long>(whole);
        if (static_cast<long>((q - whole) * 10.0f) > 4) {
            ++k;
            if (k == circle.angles) k = 0;
        }
        angle = std::trunc(static_cast<float>(k) * s * 100.0f) / 100.0f;
    }
}

float CMagicCircles::SolvedAngleOf(const TSpriteStates& circle) const {
    float a = words.Sprites_Desc_States.front().m_fAngle;
    const float s = StepOf(circle);
    // A bound against an absurd "need_delta_first_angle": the test runs every frame, and ten
    // million steps a circle would stall it; a circle needs fewer steps than its "angles".
    const int steps = CountOf(circle.need_delta_first_angle, static_cast<long>(kMostListItems));
    for (int n = 0; n < steps; ++n) {
        a += s;
        SnapFullTurn(a);
    }
    return a;
}

// Settled angles are cut to hundredths of a radian, the first circle's as well, while the angle a
// circle must reach adds whole steps without cutting: an exact comparison would match a circle that
// stands ahead of the first only by chance, and the game could not be won by play. Once the circles
// are settled (no drag, no settle under way), a circle stands at an angle when it lies within those
// two cuts of it, measured around the circle, and never as much as half its own step away. While a
// circle moves, only an exact match counts, so a turn passing by does not win the game.
bool CMagicCircles::StandsAt(const TSpriteStates& circle, float wanted, bool settled) {
    if (!settled) return circle.m_fAngle == wanted;
    float d = std::fabs(circle.m_fAngle - wanted);
    d = std::fmod(d, kMagicCirclesFullTurn);
    d = std::min(d, kMagicCirclesFullTurn - d);
    const float step = StepOf(circle);
    const float near = 2.0f * kMagicCirclesFullTurnNear;
    return d < (step > 0.0f ? std::min(near, 0.5f * step) : near);
}

bool CMagicCircles::IsSolved() {
    std::vector<TSpriteStates>& circles = words.Sprites_Desc_States;
    bool solved = true;
    for (size_t i = 1; i < circles.size() && solved; ++i)
        if (!StandsAt(circles[i], SolvedAngleOf(circles[i]), m_nDragState == kIdle)) solved = false;
    m_bSolved = solved;
    IParticleService* particles = GetMediaServices().particles;
    if (solved && particles && m_nUserEmitter2 >= 0 && !particles->IsWorking(m_nUserEmitter2)) {
        particles->StartEmitter(m_nUserEmitter2);
        m_fEffectTimer = kEffectSeconds;
    }
    return solved;
}

void CMagicCircles::StopLoopSound() {
    if (!m_LoopSound) return;
    if (ISoundService* sound = GetMediaServices().sound) sound->Stop(m_LoopSound.get());
    m_LoopSound = nullptr;
}

void CMagicCircles::Update(float dt) {
    if (ModalDialogStops()) {
        StepHintButton();
        return;
    }
    LocationHost& host = GetLocationHost();
    const bool held = host.KeyHeld(kMagicCirclesLeftButton);
    engVector p;
    host.PointerPosition(&p.x, &p.y);
    SetCursorFromSprite(HitTestSprite(p, nullptr, nullptr));
    IParticleService* particles = GetMediaServices().particles;
    m_fEffectTimer -= dt;
    if (m_fEffectTimer <= 0.0f && particles && m_nUserEmitter2 >= 0) particles->StopEmitter(m_nUserEmitter2, false);
    if (m_bSolved) {
        if (particles && m_nUserEmitter2 >= 0) particles->UpdateEmitter(m_nUserEmitter2, dt);
        return;
    }
    if (m_nDragState == kIdle) {
        if (held) {
            m_pNeedSpt = HitTestSprite(p, nullptr, nullptr);
            if (m_pNeedSpt) {
                m_nDragState = kDragging;
                StopLoopSound();
                if (ISoundService* sound = GetMediaServices().sound; sound && !m_pNeedSpt->press_sound.empty())
                    m_LoopSound = sound->Play(m_pNeedSpt->press_sound, true, "m_pNeedSpt->m_srPressSound.c_str()");
            }
        }
    } else if (m_nDragState == kDragging) {
        DragRotate(m_vLastMouse - p);
        if (!held) {
            SnapToStep();
            if (TSpriteStates* partner = PartnerOf(m_pNeedSpt))
                partner->m_fTargetAngle = partner->m_fAngle - (m_pNeedSpt->m_fTargetAngle - m_pNeedSpt->m_fAngle);
            m_nDragState = kSettling;
        }
    } else if (m_nDragState == kSettling) {
        TSpriteStates* circle = m_pNeedSpt;
        TSpriteStates* partner = PartnerOf(circle);
        bool moving = false;
        for (TSpriteStates* turning : {circle, partner}) {
            if (!turning) continue;
            float thousandths = turning->m_fAngle * 1000.0f;
            if (ApproachValueLinear(thousandths, turning->m_fTargetAngle * 1000.0f, kSettleSpeed, dt)) moving = true;
            turning->m_fAngle = thousandths / 1000.0f;
        }
        if (!moving) {
            for (TSpriteStates* turning : {circle, partner})
                if (turning) SnapFullTurn(turning->m_fAngle);
            m_pNeedSpt = nullptr;
            m_nDragState = kIdle;
            StopLoopSound();
            QuantizeAngles();
        }
    }
    m_vLastMouse = p;
    CTemplateMiniGame::Update(dt);
    StepHintButton();
}

void CMagicCircles::Render() {
    CFieldMiniGame::Render();
    CTemplateMiniGame::Render();
    IParticleService* particles = GetMediaServices().particles;
    const engVector effect = m_vFieldOrigin + words.user_particle_fx_delta;
    if (particles && m_nUserEmitter2 >= 0) particles->SetEmitterPosition(m_nUserEmitter2, effect.x, effect.y, true);
    if (m_pCoverSprite) {
        const uint32_t colour = DrawColour();
        const engVector at = m_vFieldOrigin + words.Puzzle.over_back_position;
        RenderSprite(m_pCoverSprite, at.x, at.y, 0.0f, 1.0f, 1.0f, &colour);
    }
    if (particles && m_nUserEmitter2 >= 0) particles->RenderEmitterCapped(m_nUserEmitter2, static_cast<uint8_t>(GetGameAlpha()));
}

bool CMagicCircles::Skip() {
    if (IsSolved()) return true;
    std::vector<TSpriteStates>& circles = words.Sprites_Desc_States;
    // mend: the solved angles are the targets too, and a drag or a settle under way ends as a settle
    // ends (no circle dragged, the loop stopped): as written a settle going on would carry its circle
    // from the solved angle to the step it was settling to, and the skip would leave the game unsolved.
    for (size_t i = 1; i < circles.size(); ++i) circles[i].m_fAngle = circles[i].m_fTargetAngle = SolvedAngleOf(circles[i]);
    m_pNeedSpt = nullptr;
    m_nDragState = kIdle;
    StopLoopSound();
    return false;
}

void CMagicCircles::Reset() {
    for (TSpriteStates& circle : words.Sprites_Desc_States) {
        SetSpriteImage(&circle, kLookNormal);
        circle.position = circle.m_vStartPosition;
    }
    SetStartAngles();
    // The dragged circle and its loop are left as they are: the loop sounds on until the next
    // drag's settle ends (or the next drag starts its own).
    m_nDragState = kIdle;
}

std::optional<std::string> CMagicCircles::SaveState() { return SaveSpriteAngles(words.Sprites_Desc_States); }

bool CMagicCircles::LoadState(const char* text) {
    if (!LoadSpriteAngles(text, words.Sprites_Desc_States)) return false;
    for (TSpriteStates& circle : words.Sprites_Desc_States) circle.m_fTargetAngle = circle.m_fAngle;
    return true;
}

void CSuperMagicCircles::Update(float dt) {
    if (ModalDialogStops()) return;
    CMagicCircles::Update(dt);
    engVector p;
    GetLocationHost().PointerPosition(&p.x, &p.y);
    SetCursorFromSprite(HitTestSprite(p, nullptr, nullptr));
}
