/*
 * Turns numbered nodes and their ties into ropes, and tests after a drop whether two of them still
 * cross. BuildTies resolves the numbers to sprite pointers, UpdateCrossings makes m_vRopes from
 * those ties for Render to draw, and NoRopesCross judges the win from the sprites themselves. The
 * ropes hold copies of positions, so a moved node must be followed by UpdateCrossings, and a newly
 * read sprite list by BuildTies. Update drives the phases: Grab goes from kIdle to kDragging, and
 * StepDrag ends in kIdle or kSolved.
 */
#include "minigames/set_g/ConnectRope4.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "core/DebugDraw.h"
#include "core/MediaServices.h"
#include "core/PlaneGeometry.h"
#include "data/MiniGameDescription.h"
#include "engine/gfx/Sprite.h"
#include "flow/HintButton.h"
#include "game/LocationHost.h"
#include "game/minigames/FieldMiniGame.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateBodies.h"
#include "minigames/shared/TemplateFrame.h"
#include "minigames/shared/TemplateSavers.h"
#include "minigames/shared/TemplateSetUps.h"
#include "world/MovieManager.h"
#include "world/WorldObject.h"

namespace {
// The ends are compared exactly, which works because ropes tied to one node copy the same
// position. Ropes that meet at a node are kept out of the crossing test this way.
bool RopesShareAnEnd(const CConnectRope_4::TRope& a, const CConnectRope_4::TRope& b) {
    return a.from == b.from || a.from == b.to || a.to == b.from || a.to == b.to;
}
bool RopesCross(const CConnectRope_4::TRope& a, const CConnectRope_4::TRope& b) {
    engVector at;
    return !RopesShareAnEnd(a, b) && SegmentIntersection(a.from, a.to, b.from, b.to, at);
}
bool RopeShowsAnImage(const TSpriteStates& sprite) {
    const std::vector<Sprite*>& images = sprite.m_vImages[TSpriteStates::kStatesList];
    return !images.empty() && images[0];
}
}  // namespace

CConnectRope_4::CConnectRope_4() = default;

CConnectRope_4::~CConnectRope_4() {
    SetHintButtonState(0);
    // An id below 0 stands for no emitter, here and in the frame and drawing code.
    if (m_nParticle >= 0)
        if (IParticleService* particles = GetMediaServices().particles) particles->DestroyEmitter(m_nParticle);
    m_nParticle = -1;
    DestroyGameMovie(m_pIntroMovie);
    m_vTies.clear();
    m_vRopes.clear();
}

bool CConnectRope_4::Init() { return TemplateGameInit(*this); }

bool CConnectRope_4::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

// ---- set-up, state ----

bool CConnectRope_4::InitFromDescription(const std::string& fileName) {
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    StampGate();
    m_pHoverSprite = m_pDragSprite = nullptr;
    // The emitter and the movie are made once: a second read of a description keeps the ones
    // already there.
    if (m_nParticle < 0 && !words.fire_anim.empty())
        if (IParticleService* particles = GetMediaServices().particles) m_nParticle = particles->CreateEmitter(words.fire_anim);
    if (!m_pIntroMovie) {
        m_pIntroMovie = MakeGameMovie(words.steam_def_anim);
        if (m_pIntroMovie) m_pIntroMovie->SetPosition({Finite(words.steam_position.x), Finite(words.steam_position.y)});
    }
    // The ties point into the sprite list, so they can be built only after the base call has read
    // it.
    BuildTies();
    return read;
}

void CConnectRope_4::Reset() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) sprite.position = sprite.m_vStartPosition;
    // The positions must be back first, since this copies them into the ropes.
    BuildTies();
    m_nPhase = kIdle;
    m_pDragSprite = nullptr;
}

std::optional<std::string> CConnectRope_4::SaveState() {
    return SaveSpritePositionsKeepingHeld(words.Sprites_Desc_States, m_pDragSprite);
}

bool CConnectRope_4::LoadState(const char* text) {
    // A failed load returns before the ties and ropes are rebuilt, so they stay as they were.
    if (!LoadSpritePositions(text, words.Sprites_Desc_States)) return false;
    BuildTies();
    return true;
}

// ---- ties and ropes ----

void CConnectRope_4::BuildTies() {
    m_vTies.clear();
    for (TSpriteStates& node : words.Sprites_Desc_States) {
        if (!IsNode(node) || !node.visible || !RopeShowsAnImage(node)) continue;
        std::vector<TSpriteStates*> tied;
        for (int number : node.vector_int)
            if (TSpriteStates* other = FindSpriteByMutex(number)) tied.push_back(other);
        // A node with no ties of its own still gets an entry, so that markEnd can find it as the
        // far end of another node's rope.
        m_vTies.emplace_back(&node, std::move(tied));
    }
    UpdateCrossings();
}

// Rebuilds the ropes from the present positions in three passes: collect them with the nodes set
// to the normal look, mark the crossing ones and the nodes at their ends, then drop one of two
// ropes that join the same nodes in opposite directions.
void CConnectRope_4::UpdateCrossings() {
    m_vRopes.clear();
    for (auto& [node, tied] : m_vTies)
        for (TSpriteStates* other : tied) {
            SetSpriteImage(node, kImageNormal);
            m_vRopes.push_back({node->position, other->position, false});
        }
    std::vector<TRope> duplicates;
    const std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    // A rope does not know its nodes, so the node is found again by place: the first tie less than
    // kEndNear (10 pixels) from the end takes the crossed look, and the search stops there.
    auto markEnd = [&](const engVector& end) {
        for (auto& tie : m_vTies)
            if ((AbsolutePosition(sprites, *tie.first) - end).Length() < kEndNear) {
                SetSpriteImage(tie.first, kImageCrossed);
                return;
            }
    };
    for (size_t i = 0; i < m_vRopes.size(); ++i)
        for (size_t j = 0; j < m_vRopes.size(); ++j) {
            if (i == j) continue;
            TRope& a = m_vRopes[i];
            TRope& b = m_vRopes[j];
            const TRope reverse{a.to, a.from, false};
            // With ropes 1-2 and 2-1, the first pass lists 1-2. When 2-1 has its turn, its reverse
            // is already listed, so it is not added. Just 1-2 is erased and 2-1 stays to be drawn.
            if (b == reverse && std::find(duplicates.begin(), duplicates.end(), reverse) == duplicates.end())
                duplicates.push_back(a);
            if (RopesCross(a, b)) {
                a.crossed = b.crossed = true;
                for (const engVector& end : {a.from, a.to, b.from, b.to}) markEnd(end);
            }
        }
    // Erasing waits until the loops are done, as they work by index and hold references into
    // m_vRopes. The comparison ignores "crossed", so a rope marked after it was listed is still
    // found.
    std::erase_if(m_vRopes, [&](const TRope& rope) {
        return std::find(duplicates.begin(), duplicates.end(), rope) != duplicates.end();
    });
}

// Tests the sprites afresh without touching m_vRopes or the looks of the nodes. A tie given twice
// or from both ends is taken once. With fewer than two ropes the answer is true.
bool CConnectRope_4::NoRopesCross() {
    const std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    std::vector<TRope> ropes;
    for (TSpriteStates& node : words.Sprites_Desc_States) {
        if (!IsNode(node) || !node.visible || !RopeShowsAnImage(node)) continue;
        for (int number : node.vector_int) {
            const TSpriteStates* other = FindSpriteByMutex(number);
            if (!other) continue;
            const TRope rope{AbsolutePosition(sprites, node), AbsolutePosition(sprites, *other), false};
            const TRope reverse{rope.to, rope.from, false};
            if (std::find(ropes.begin(), ropes.end(), rope) != ropes.end() ||
                std::find(ropes.begin(), ropes.end(), reverse) != ropes.end())
                continue;
            ropes.push_back(rope);
        }
    }
    for (size_t i = 0; i < ropes.size(); ++i)
        for (size_t j = i + 1; j < ropes.size(); ++j)
            if (RopesCross(ropes[i], ropes[j])) return false;
    return true;
}

// ---- the frame ----

void CConnectRope_4::Update(float dt) {
    // Once open, the gate stays open for this object. Until then, and while a dialog stops the
    // game, the movie, the drag and the win timer all stand still; the hint button still steps.
    if (!m_bInputReady) m_bInputReady = InputGateOpen(kRopeGateMs + 1);
    if (!m_bInputReady || ModalDialogStops()) {
        StepHintButton();
        return;
    }
    if (m_pIntroMovie) m_pIntroMovie->Update(dt);
    const TemplatePointer pointer = ReadTemplatePointer();
    TSpriteStates* picked = FindRotatedLowMutexSpriteAt(pointer.at);
    SetCursorFromSprite(picked);
    StepHover(picked);
    // A grab and its first drag step fall in different frames, because of the "else" below.
    if (m_nPhase == kIdle && pointer.pressed && picked) Grab(picked, pointer.at);
    else if (m_nPhase == kDragging) StepDrag(picked, pointer.at, pointer.held);
    // This is not an "else" of the drag, so the frame of the winning drop already counts towards
    // the timer. With an effect of three seconds the game completes when it ends; with no emitter,
    // just after kWinSeconds.
    if (m_nPhase == kSolved) {
        m_fWinTimer += dt;
        IParticleService* particles = GetMediaServices().particles;
        if (particles && m_nParticle >= 0) particles->UpdateEmitter(m_nParticle, dt);
        if (m_fWinTimer > kWinSeconds && (!particles || m_nParticle < 0 || !particles->IsWorking(m_nParticle)))
            completeFlag = true;
    }
    StepHintButton();
}

// Images below 3 are the plain looks and those above 3 the crossed ones, so hovering changes 1 to
// 2 and 4 to 5, and leaving changes them back. Image 3, the grabbed look, is left alone in both
// cases.
void CConnectRope_4::StepHover(TSpriteStates* picked) {
    if (picked && picked->m_nImage < kImageGrabbed) SetSpriteImage(picked, kImageHover);
    else if (picked && picked->m_nImage > kImageGrabbed) SetSpriteImage(picked, kImageCrossedHover);
    if (m_pHoverSprite && m_pHoverSprite != picked) {
        if (m_pHoverSprite->m_nImage < kImageGrabbed) SetSpriteImage(m_pHoverSprite, kImageNormal);
        else if (m_pHoverSprite->m_nImage > kImageCrossed) SetSpriteImage(m_pHoverSprite, kImageCrossed);
    }
    m_pHoverSprite = picked;
}

void CConnectRope_4::Grab(TSpriteStates* node, const engVector& pointer) {
    if (node->mutex == kDialogNodeMutex) OpenHintDialogByName(node->dialog);
    m_nPhase = kDragging;
    m_pDragSprite = node;
    // Keeping the offset stops the node from jumping to the pointer: grabbed at 110,50 while
    // standing at 100,40, it stays 10,10 behind the pointer.
    m_vGrabOffset = pointer - node->position;
    // StepDrag sends the node back here when a drop is refused.
    node->m_vStoredPoint = node->position;
    PlayDataSound(node->press_sound, "pSpriteTest->m_srPressSound.c_str()");
    SetSpriteImage(node, kImageGrabbed);
}

// Takes off the hover or grabbed look: images up to 3 become 1, while 4 and 5 become 4.
void CConnectRope_4::SetLookKeepingCross(TSpriteStates* node) {
    if (node) SetSpriteImage(node, node->m_nImage <= kImageGrabbed ? kImageNormal : kImageCrossed);
}

// Takes the first place in list order, not the nearest: with "min_length" 30, a place 25 pixels
// away wins over a later one 5 pixels away. The result points into the sprite's own "Points", so
// it must be used before that list changes.
const engVector* CConnectRope_4::FreePlaceFor(const TSpriteStates& node) {
    const TSpriteStates* places = FindSpriteByMutex(kPlacesMutex);
    if (!places) return nullptr;
    for (const engVector& place : places->Points) {
        // The test is strict, so a "min_length" of 0 accepts no place. Written as a negation, it
        // also refuses a distance that is not a number.
        if (!((node.position - place).Length() < places->min_length)) continue;
        bool taken = false;
        // The node itself does not take the place it is dropped on.
        for (const TSpriteStates& other : words.Sprites_Desc_States)
            taken = taken || (&other != &node && IsNode(other) && other.position == place);
        if (!taken) return &place;
    }
    return nullptr;
}

// Moves the held node, and handles the drop when the button is let go or the pointer leaves the
// play area, even with the button still down.
void CConnectRope_4::StepDrag(TSpriteStates* picked, const engVector& pointer, bool held) {
    TSpriteStates* node = m_pDragSprite;
    if (!node) {
        m_nPhase = kIdle;
        return;
    }
    node->position = pointer - m_vGrabOffset;
    // Run on every drag frame, so the ropes and crossed looks follow the node as it moves.
    UpdateCrossings();
    const bool inArea = IsInPlayArea(*this, pointer);
    if (held && inArea) return;
    SetLookKeepingCross(picked);
    PlayDataSound(node->user_sound1, "m_pPressSpt->m_srUserSound1.c_str()");
    bool placed = true;
    if (!words.type_no_demo) {
        if (const engVector* place = FreePlaceFor(*node)) {
            node->position = *place;
        } else {
            node->position = node->m_vStoredPoint;
            placed = false;
        }
        UpdateCrossings();
    }
    // This comes last, so leaving the area overrides a free place found above.
    if (!inArea) {
        node->position = node->m_vStoredPoint;
        UpdateCrossings();
    }
    m_pDragSprite = nullptr;
    if (!placed) {
        // A refused drop ends the drag with the node back home; no win is tested.
        SetLookKeepingCross(node);
        m_nPhase = kIdle;
        return;
    }
    SetLookKeepingCross(node);
    // Reached with the node at its final position, since the test reads the positions from the
    // sprites.
    if (!NoRopesCross()) {
        m_nPhase = kIdle;
        return;
    }
    m_fWinTimer = 0.0f;
    if (IParticleService* particles = GetMediaServices().particles; particles && m_nParticle >= 0) {
        particles->StartEmitter(m_nParticle);
        particles->SetEmitterPosition(m_nParticle, words.fire_position.x, words.fire_position.y, true);
    }
    m_nPhase = kSolved;
    KeepDataSoundPlaying(words.sound_win, "m_Description.m_srSoundWin.c_str()");
}

// ---- drawing ----

Sprite* CConnectRope_4::RopeSprite(const std::string& name) {
    if (name.empty()) return nullptr;
    // The picture of the game's object of that name, as it stands.
    CWorldObject* object = FindObjectByName(name);
    return object ? object->GetCurrentSprite(nullptr) : nullptr;
}

void CConnectRope_4::DrawRope(Sprite* image, const TRope& rope) const {
    const engVector way = rope.to - rope.from;
    const float length = way.Length();
    // A broken position would otherwise reach the picture's width.
    if (!std::isfinite(length)) return;
    const float angle = AngleOfVector(way);
    const float ownWidth = image->width;
    // The picture's width is set to the rope's length for one draw: a rope from 0,0 to 30,40 is
    // drawn 50 wide. The picture belongs to a game object and serves the other ropes too, so its
    // own width is put back below.
    image->SetTextureRect(image->texX, image->texY, length, image->height);
    const uint32_t colour = DrawColour();
    const engVector at = m_vFieldOrigin + rope.from;
    RenderSprite(image, at.x, at.y, angle, 1.0f, 1.0f, &colour);
    image->SetTextureRect(image->texX, image->texY, ownWidth, image->height);
}

void CConnectRope_4::Render() {
    if (m_pIntroMovie) {
        // The top byte of the draw colour is its alpha, so the movie fades with the game.
        m_pIntroMovie->SetAlpha(static_cast<uint8_t>(DrawColour() >> 24));
        m_pIntroMovie->Render();
    }
    Sprite* rope = RopeSprite(words.border_spt);
    Sprite* crossed = RopeSprite(words.dynamic_border_spt);
    if (rope && crossed)
        for (const TRope& each : m_vRopes) DrawRope(each.crossed ? crossed : rope, each);
    // The order makes the layers: movie, ropes, nodes over the rope ends, then the win effect on
    // top.
    RenderVisibleSprites(*this);
    if (m_nPhase == kSolved)
        if (IParticleService* particles = GetMediaServices().particles)
            if (m_nParticle >= 0 && particles->IsWorking(m_nParticle)) particles->RenderEmitter(m_nParticle);
}
