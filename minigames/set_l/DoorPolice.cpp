/*
 * Runs a board of sticks that are dragged or turned by clicks until the win test passes. Each play
 * update goes through StepPlay, which moves the held stick and refreshes m_vTouchedPegs; letting
 * go leads to Release, the one place that asks IsBoardSolved and enters kSolved. From then on
 * Update leaves the sticks alone and counts time until it sets completeFlag. The held, hovered and
 * touched pointers refer to elements of words.Sprites_Desc_States, so they hold only while that
 * list stays in place.
 */
#include "minigames/set_l/DoorPolice.h"

#include <algorithm>
#include <cmath>

#include "core/DebugDraw.h"
#include "core/MediaServices.h"
#include "data/MiniGameRecords.h"
#include "data/StateRecords.h"
#include "engine/gfx/Sprite.h"
#include "flow/GameCursor.h"
#include "flow/HintButton.h"
#include "game/LocationHost.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateBodies.h"
#include "minigames/shared/TemplateSavers.h"

namespace {
constexpr int kDoorPoliceLeftButton = 1;
constexpr float kDoorPolicePi = 3.1415927f;
// Room for the rounding of a computed crossing point on a box edge (a level stick's box has no
// height).
constexpr float kDoorPoliceBoxSlack = 0.001f;

// The first picture gives the size for all geometry, whatever look is showing, so a hover or press
// cannot change what a stick touches. Null without pictures; callers skip such a sprite.
Sprite* DoorPoliceImage(const TSpriteStates& sprite) {
    const std::vector<Sprite*>& images = sprite.m_vImages[TSpriteStates::kStatesList];
    return images.empty() ? nullptr : images.front();
}

float DoorPoliceStartAngle(const TSpriteStates& sprite) { return SetTemplateGame::Finite(sprite.rotate); }

bool DoorPoliceInBox(const engVector& p, const engVector& a, const engVector& b) {
    return p.x >= std::min(a.x, b.x) - kDoorPoliceBoxSlack && p.x <= std::max(a.x, b.x) + kDoorPoliceBoxSlack &&
           p.y >= std::min(a.y, b.y) - kDoorPoliceBoxSlack && p.y <= std::max(a.y, b.y) + kDoorPoliceBoxSlack;
}
}  // namespace

CDoorPolice::CDoorPolice() = default;

CDoorPolice::~CDoorPolice() {
    m_vTouchedPegs.clear();
    DestroyWinEmitter();
    SetHintButtonState(0);
}

// Setting the handle to -1 makes a second call do nothing and lets InitFromDescription create an
// emitter again.
void CDoorPolice::DestroyWinEmitter() {
    IParticleService* particles = GetMediaServices().particles;
    if (particles && m_nWinEmitter >= 0) particles->DestroyEmitter(m_nWinEmitter);
    m_nWinEmitter = -1;
}

bool CDoorPolice::Init() { return TemplateGameInit(*this); }

bool CDoorPolice::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

bool CDoorPolice::InitFromDescription(const std::string& fileName) {
    // A list read again holds new records: nothing of the old one stays held or touched.
    m_SpriteStick = m_pHovered = nullptr;
    m_vTouchedPegs.clear();
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    // Counted after the read, since the pegs come from the new list; IsBoardSolved compares this
    // number with the touched list.
    m_nPegCount = 0;
    for (const TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.mutex == kPegMutex) ++m_nPegCount;
    IParticleService* particles = GetMediaServices().particles;
    // Created only while no handle is held, so reading a description again does not leave a second
    // emitter behind.
    if (m_nWinEmitter == -1 && particles && !words.accept_particle.empty())
        m_nWinEmitter = particles->CreateEmitter(words.accept_particle);
    return read;
}

TSpriteStates* CDoorPolice::FindStickAt(const engVector& point) {
    for (TSpriteStates& stick : words.Sprites_Desc_States) {
        if (stick.mutex != kStickMutex) continue;
        // The pointer is turned about the stick's position instead of turning the picture. The
        // field origin comes off first because positions are relative to the field, and goes back
        // on for the hit test.
        const engVector turned = RotatePoint(stick.position, point - m_vFieldOrigin, stick.m_fAngle) + m_vFieldOrigin;
        if (HitTestSprite(turned, &stick, nullptr)) return &stick;
    }
    return nullptr;
}

bool CDoorPolice::StickEnds(const TSpriteStates& stick, engVector& a, engVector& b) {
    Sprite* image = DoorPoliceImage(stick);
    if (!image) return false;
    const float half = image->width / 2.0f;
    const float c = std::cos(stick.m_fAngle), s = std::sin(stick.m_fAngle);
    // The position is the middle of the stick: at 200,50 with a width of 100 and angle 0 the ends
    // are 150,50 and 250,50.
    a = {stick.position.x - c * half, stick.position.y - s * half};
    b = {stick.position.x + c * half, stick.position.y + s * half};
    return true;
}

void CDoorPolice::RecomputeTouchedPegs() {
    m_vTouchedPegs.clear();
    for (const TSpriteStates& stick : words.Sprites_Desc_States) {
        engVector a, b;
        if (stick.mutex != kStickMutex || !StickEnds(stick, a, b)) continue;
        for (TSpriteStates& peg : words.Sprites_Desc_States) {
            Sprite* image = DoorPoliceImage(peg);
            if (peg.mutex != kPegMutex || !image) continue;
            // The picture's corner is the position less the hot spot, so the centre is half a size
            // further: position 100, hot spot 10 and width 40 give 110.
            const engVector centre{peg.position.x - image->hotX + image->width / 2.0f,
                                   peg.position.y - image->hotY + image->height / 2.0f};
            const float radius = std::min(image->width, image->height) / 2.0f;
            const engVector ab = b - a, ac = centre - a;
            float phi = std::atan2(ab.y, ab.x) - std::atan2(ac.y, ac.x);
            if (phi < 0.0f) phi += 2.0f * kDoorPolicePi;
            // Distance from the peg's centre to the stick's endless line, so a peg beyond the
            // stick's ends can count too. With a at 0,0, b at 10,0 and the centre at 3,4, the
            // length 5 times the sine 0.8 gives 4.
            const float dist = std::fabs(std::sin(phi)) * ac.Length();
            // A peg on the lines of several sticks is entered once; otherwise the list's size
            // could not be compared with m_nPegCount.
            if (dist <= radius && std::find(m_vTouchedPegs.begin(), m_vTouchedPegs.end(), &peg) == m_vTouchedPegs.end())
                m_vTouchedPegs.push_back(&peg);
        }
    }
}

bool CDoorPolice::SegmentsCross(const engVector& a1, const engVector& b1, const engVector& a2, const engVector& b2) {
    // Each line as p x + q y = r.
    const float p1 = b1.y - a1.y, q1 = a1.x - b1.x, r1 = p1 * a1.x + q1 * a1.y;
    const float p2 = b2.y - a2.y, q2 = a2.x - b2.x, r2 = p2 * a2.x + q2 * a2.y;
    const float det = p1 * q2 - p2 * q1;
    // Parallel lines have no single crossing point, so they count as not crossing, even when they
    // lie on each other.
    if (det == 0.0f) return false;
    // Cramer's rule. The segments 0,0 to 4,4 and 0,4 to 4,0 give a determinant of -32 and the
    // point 2,2.
    const engVector x{(q2 * r1 - q1 * r2) / det, (p1 * r2 - p2 * r1) / det};
    if (!std::isfinite(x.x) || !std::isfinite(x.y)) return false;
    if (std::fabs(p1 * x.x + q1 * x.y - r1) > kCrossTolerance || std::fabs(p2 * x.x + q2 * x.y - r2) > kCrossTolerance)
        return false;
    return DoorPoliceInBox(x, a1, b1) && DoorPoliceInBox(x, a2, b2);
}

bool CDoorPolice::IsBoardSolved() const {
    // Reads the stored list and does not measure again, so RecomputeTouchedPegs must have run
    // since a stick last moved or turned.
    if (static_cast<int>(m_vTouchedPegs.size()) != m_nPegCount) return false;
    const std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    for (size_t i = 0; i < sprites.size(); ++i) {
        engVector a1, b1;
        if (sprites[i].mutex != kStickMutex || !StickEnds(sprites[i], a1, b1)) continue;
        for (size_t j = 0; j < sprites.size(); ++j) {
            engVector a2, b2;
            if (j == i || sprites[j].mutex != kStickMutex || !StickEnds(sprites[j], a2, b2)) continue;
            if (SegmentsCross(a1, b1, a2, b2)) return false;
        }
    }
    return true;
}

void CDoorPolice::Update(float dt) {
    if (!ModalDialogStops()) {
        IParticleService* particles = GetMediaServices().particles;
        if (particles && m_nWinEmitter >= 0) particles->UpdateEmitter(m_nWinEmitter, dt);
        if (m_nState == kSolved) {
            m_fWinTimer += dt;
            // The comparison is strict: with a steam_time of 0 the game completes on the first
            // update after solving that has a positive dt.
            if (m_fWinTimer > Finite(words.steam_time)) completeFlag = true;
        } else if (m_nState == kPlaying) {
            StepPlay();
        }
    }
    StepHintButton();
}

void CDoorPolice::StepPlay() {
    LocationHost& host = GetLocationHost();
    engVector p;
    host.PointerPosition(&p.x, &p.y);
    TSpriteStates* h = FindStickAt(p);
    // Comparing with less-than raises a normal stick to the hover look but never lowers a held
    // one, whose look is higher.
    if (h && h->m_nImage < kLookOver) SetSpriteImage(h, kLookOver);
    if (m_pHovered && m_pHovered != h && m_pHovered->m_nImage < kLookHeld) SetSpriteImage(m_pHovered, kLookNormal);
    m_pHovered = h;
    // The held stick moves by the pointer's step since the last play update, which keeps the spot
    // where it was grabbed under the pointer.
    engVector d = p - m_vLastMouse;
    if (host.KeyWentDown(kDoorPoliceLeftButton) && h) {
        // The pointer may have come onto the stick in this very frame (a click from afar): the
        // stick follows the pointer from its press on (a mend: moved by this frame's way there, the
        // stick would leap off the pointer by the whole approach and stay that far from it).
        d = {};
        m_SpriteStick = h;
        m_vDragStart = h->position;
        PlayDataSound(h->press_sound, "m_SpriteStick->m_srPressSound.c_str()");
        SetSpriteImage(h, kLookHeld);
    }
    // Release comes before the move and clears m_SpriteStick, so the step made in the frame of
    // letting go is not applied.
    if (host.KeyWentUp(kDoorPoliceLeftButton) && m_SpriteStick) Release();
    if (m_SpriteStick) {
        m_nCursorKind = -1;
        SetGameCursor(-1);
        if (d.x != 0.0f || d.y != 0.0f) {
            m_SpriteStick->position += d;
            RecomputeTouchedPegs();
        }
    } else {
        SetCursorFromSprite(FindStickAt(p));
    }
    // Stored with or without a held stick, so the next step covers one play update only.
    m_vLastMouse = p;
}

void CDoorPolice::Release() {
    TSpriteStates& stick = *m_SpriteStick;
    // Exact comparison works because a stick is not written to while the pointer rests. One
    // carried away and brought back to exactly its start also counts as a click.
    if (stick.position == m_vDragStart && words.type_no_demo) {
        stick.m_fAngle += kTurnStep;
        // Keeps the angle within one turn: 6.0 plus an eighth is 6.785, which becomes 0.502.
        if (stick.m_fAngle >= kFullTurn) stick.m_fAngle -= kFullTurn;
        PlayDataSound(stick.user_sound_rotate, "m_SpriteStick->m_srRotateSound.c_str()");
        // A turn changes the stick's line without a drag step, so the list must be renewed before
        // the test below.
        RecomputeTouchedPegs();
    } else {
        PlayDataSound(stick.user_sound_place, "m_SpriteStick->m_srPlaceSound.c_str()");
    }
    // Tested only on letting go: carrying a stick through a solving place does not win.
    if (IsBoardSolved()) {
        m_nState = kSolved;
        IParticleService* particles = GetMediaServices().particles;
        if (particles && m_nWinEmitter >= 0) {
            particles->SetEmitterPosition(m_nWinEmitter, words.arroy_pos.x, words.arroy_pos.y);
            particles->StartEmitter(m_nWinEmitter);
        }
    }
    SetSpriteImage(&stick, kLookNormal);
    m_SpriteStick = nullptr;
    m_nCursorKind = 0;
    SetGameCursor(0);
}

void CDoorPolice::Render() {
    CTemplateMiniGame::Render();
    const uint32_t colour = DrawColour();
    // Touched pegs are drawn once more over the template's picture, with their first image.
    for (const TSpriteStates* peg : m_vTouchedPegs) {
        Sprite* image = DoorPoliceImage(*peg);
        if (!image) continue;
        const engVector at = peg->position + m_vFieldOrigin;
        RenderSprite(image, at.x, at.y, 0.0f, 1.0f, 1.0f, &colour);
    }
    IParticleService* particles = GetMediaServices().particles;
    // Clamped before the cast, which would otherwise wrap an alpha of 300 to 44.
    if (particles && m_nWinEmitter >= 0)
        particles->RenderEmitterCapped(m_nWinEmitter, static_cast<uint8_t>(std::clamp(GetGameAlpha(), 0, 255)));
}

void CDoorPolice::Reset() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        SetSpriteImage(&sprite, kLookNormal);
        sprite.position = sprite.m_vStartPosition;
        sprite.m_fAngle = DoorPoliceStartAngle(sprite);
    }
    m_SpriteStick = nullptr;
    m_nState = kPlaying;
}

std::optional<std::string> CDoorPolice::SaveState() {
    std::vector<TSpriteFlower> records;
    // One record for each sprite in list order, pegs included, because LoadState matches records
    // by index and does not read the name.
    for (const TSpriteStates& sprite : words.Sprites_Desc_States) {
        TSpriteFlower record;
        record.spt_name = sprite.States.empty() ? std::string() : sprite.States.front();
        record.coord = sprite.position;
        record.angle = sprite.m_fAngle;
        records.push_back(record);
    }
    return SaveSpriteFlowerList(records);
}

bool CDoorPolice::LoadState(const char* text) {
    std::vector<TSpriteFlower> records;
    // A text that cannot be read leaves the board as it was.
    if (!LoadSpriteFlowerList(text, records)) return false;
    std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    // Surplus records are ignored, and sprites without a record keep their place.
    for (size_t i = 0; i < std::min(records.size(), sprites.size()); ++i) {
        // NAN equals nothing, itself included, so one coordinate that is not finite rejects the
        // whole point and the sprite stays where it is.
        if (Finite(records[i].coord.x, NAN) == records[i].coord.x && Finite(records[i].coord.y, NAN) == records[i].coord.y)
            sprites[i].position = records[i].coord;
        sprites[i].m_fAngle = Finite(records[i].angle, sprites[i].m_fAngle);
    }
    // The touched list is not part of the saved text and has to be derived from the restored
    // places.
    RecomputeTouchedPegs();
    return true;
}
