/*
 * Runs a lock puzzle in which clicks lift pieces, drop them into sockets and send them home, one
 * state step per Update. A socket and the piece in it trade visibility: filling shows the socket's
 * picture and hides the piece, and m_vPlaced keeps the pair so that a later click can undo it. The
 * carried, placed and returning records are raw pointers into words.Sprites_Desc_States, so they
 * must be cleared whenever that list is rebuilt. A win ends in completeFlag, set either directly
 * by Fill or by StepClosing once the finishing animation is over.
 */
#include "minigames/set_l/OpenLockGame.h"

#include <algorithm>
#include <cmath>

#include "core/DebugDraw.h"
#include "core/MediaServices.h"
#include "core/Motion.h"
#include "core/SpriteHitTest.h"
#include "data/MiniGameRecords.h"
#include "engine/gfx/Sprite.h"
#include "flow/GameCursor.h"
#include "game/LocationHost.h"
#include "minigames/shared/SharedBodies.h"

namespace {
// Image entry 0 of the sprite's "States" (the shown one), or null.
Sprite* OpenLockShownImage(const TSpriteStates& sprite) {
    const std::vector<Sprite*>& states = sprite.m_vImages[TSpriteStates::kStatesList];
    return states.empty() ? nullptr : states[0];
}

constexpr float kOpenLockOverlapAlpha = 0.2f;
constexpr int kOpenLockResetImage = 1;
}  // namespace

engVector COpenLockGame::s_vLastMiss;

COpenLockGame::COpenLockGame() = default;

COpenLockGame::~COpenLockGame() { ReleaseAnimation(); }

bool COpenLockGame::Init() {
    TemplateGameInit(*this);
    // A repeated Init would otherwise overwrite the id of an instance still held. After this the
    // id is negative, and it stays so when there is no animation service.
    ReleaseAnimation();
    if (IAnimationService* animations = GetMediaServices().animations)
        m_nFinishAnim = words.fire_anim.empty() ? -1 : animations->CreateAnimation(words.fire_anim);
    return true;
}

void COpenLockGame::ReleaseAnimation() {
    if (m_nFinishAnim < 0) return;
    if (IAnimationService* animations = GetMediaServices().animations) animations->ReleaseAnimation(m_nFinishAnim, true);
    // Forgetting the id makes a second call harmless, as when the destructor follows an earlier
    // release.
    m_nFinishAnim = -1;
}

bool COpenLockGame::InitFromDescription(const std::string& fileName) {
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    // The list was read again: nothing of the last one stays carried, placed or on its way.
    m_pDragSprite = nullptr;
    m_vReturning.clear();
    m_vPlaced.clear();
    m_nState = kIdle;
    m_nHoleCount = 0;
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (IsSocket(sprite)) {
            // For a socket, "visible" doubles as the occupied flag that StepIdle and StepCarrying
            // test, so each one has to start hidden.
            sprite.visible = false;
            ++m_nHoleCount;
        }
    return read;
}

bool COpenLockGame::IsSpriteIndexDrawn(int index) {
    const std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    if (index < 0 || static_cast<size_t>(index) >= sprites.size()) return false;
    // The base draws a sprite lying within its "min_length" of its "need_position" whatever its
    // "visible" (a mend: an empty socket would show its picture, which is the filled socket, and a
    // piece set in a socket would show at its place as well).
    const TSpriteStates& sprite = sprites[static_cast<size_t>(index)];
    return &sprite != m_pDragSprite && sprite.visible;
}

// ---- the look-ups ----

TSpriteStates* COpenLockGame::FindSocketAt(const engVector& point) {
    // The point is in screen coordinates while sprite positions count from the field origin, hence
    // the added origin. Empty sockets are found too, so callers check "visible" themselves.
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (IsSocket(sprite) && PictureHit(OpenLockShownImage(sprite), m_vFieldOrigin + sprite.position, point)) return &sprite;
    return nullptr;
}

TSpriteStates* COpenLockGame::FindSocketUnder(const TSpriteStates& piece) {
    Sprite* own = OpenLockShownImage(piece);
    if (!own) return nullptr;
    // Subtracting the hot spot gives the picture's corner: a piece at (300, 200) with hot spot
    // (40, 30) has its corner at (260, 170). Both pictures are compared in field coordinates, so
    // the origin is not needed here.
    const engVector pieceCorner{piece.position.x - own->hotX, piece.position.y - own->hotY};
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (!IsSocket(sprite)) continue;
        Sprite* socket = OpenLockShownImage(sprite);
        if (!socket) continue;
        if (TestSpritesPixelOverlap(socket, sprite.position.x - socket->hotX, sprite.position.y - socket->hotY, own,
                                    pieceCorner.x, pieceCorner.y, 0.0f, kOpenLockOverlapAlpha, 0))
            return &sprite;
    }
    return nullptr;
}

bool COpenLockGame::AreAllSocketsFilled() const {
    // The empty test also guards front() below, and keeps a lock without sockets from counting as
    // filled.
    if (m_vPlaced.empty() || static_cast<int>(m_vPlaced.size()) != m_nHoleCount) return false;
    const int group = m_vPlaced.front().second->mutex;
    if (group == 0) return false;
    // With three sockets, pieces of groups 5, 5, 5 pass, while 5, 5, 6 fail and leave the game
    // running.
    return std::all_of(m_vPlaced.begin(), m_vPlaced.end(), [group](const auto& placed) { return placed.second->mutex == group; });
}

// ---- the frame ----

void COpenLockGame::Update(float dt) {
    if (ModalDialogStops()) return;
    CTemplateMiniGame::Update(dt);
    LocationHost& host = GetLocationHost();
    engVector pointer;
    host.PointerPosition(&pointer.x, &pointer.y);
    TSpriteStates* hit = HitTestSprite(pointer, nullptr, nullptr);
    // The order sets the priority: a socket under the pointer, even an empty one, overrides the
    // cursor of the hit sprite, and carrying a piece overrides both.
    if (hit && hit->visible) SetCursorFromSprite(hit);
    if (TSpriteStates* socket = FindSocketAt(pointer)) SetCursorFromSprite(socket);
    if (m_pDragSprite) {
        m_nCursorKind = -1;
        SetGameCursor(-1);
    }
    const bool wentDown = host.KeyWentDown(kLeftButton);
    // One state runs per frame, so the press that lifts a piece in StepIdle cannot also drop it in
    // StepCarrying.
    switch (m_nState) {
        case kIdle:
            if (wentDown) StepIdle(pointer, hit);
            break;
        case kCarrying: StepCarrying(pointer, wentDown); break;
        case kReturning: StepReturning(dt); break;
        case kClosing: StepClosing(dt); break;
        default: m_nState = kIdle; break;
    }
}

void COpenLockGame::StepIdle(const engVector& pointer, TSpriteStates* hit) {
    TSpriteStates* socket = FindSocketAt(pointer);
    if (socket && socket->visible) {
        auto placed = std::find_if(m_vPlaced.begin(), m_vPlaced.end(), [socket](const auto& pair) { return pair.first == socket; });
        socket->visible = false;
        if (placed != m_vPlaced.end()) {
            // Fill left the piece's position alone, so it reappears where it was dropped and flies
            // home from there. The pointer is copied to m_vReturning before the erase invalidates
            // the iterator.
            placed->second->visible = true;
            m_vReturning.push_back(placed->second);
            m_vPlaced.erase(placed);
        }
        // If the socket had no recorded piece, the returning list is empty and StepReturning goes
        // back to idle on the next frame.
        m_nState = kReturning;
        return;
    }
    if (hit && hit->visible && IsPiece(*hit)) {
        m_pDragSprite = hit;
        // The offset mixes screen and field coordinates, but StepCarrying subtracts it from a
        // screen point again, so the origin cancels out. Pointer (510, 300) on a piece at (400,
        // 250) gives (110, 50); moving to (530, 300) puts the piece at (420, 250).
        m_vGrabOffset = pointer - hit->position;
        m_nState = kCarrying;
    }
}

void COpenLockGame::StepCarrying(const engVector& pointer, bool wentDown) {
    if (!m_pDragSprite) {
        m_nState = kIdle;
        return;
    }
    TSpriteStates& piece = *m_pDragSprite;
    piece.position = pointer - m_vGrabOffset;
    if (!wentDown) return;
    TSpriteStates* socket = FindSocketUnder(piece);
    if (!socket || socket->visible) {
        m_vReturning.push_back(&piece);
        s_vLastMiss = piece.position;
        m_pDragSprite = nullptr;
        m_nState = kReturning;
        return;
    }
    Fill(*socket, piece);
}

void COpenLockGame::Fill(TSpriteStates& socket, TSpriteStates& piece) {
    PlayDataSound(piece.user_sound1, "pSpriteTest->m_srUserSound1.c_str()");
    socket.visible = true;
    piece.visible = false;
    // The pair must be recorded before AreAllSocketsFilled runs, or the last piece would not
    // count.
    m_vPlaced.emplace_back(&socket, &piece);
    m_pDragSprite = nullptr;
    m_nState = kIdle;
    if (!AreAllSocketsFilled()) return;
    IAnimationService* animations = GetMediaServices().animations;
    if (m_nFinishAnim >= 0 && animations) {
        m_nState = kClosing;
        animations->PlayAnimation(m_nFinishAnim, true);
    } else {
        completeFlag = true;
    }
}

void COpenLockGame::StepReturning(float dt) {
    for (auto it = m_vReturning.begin(); it != m_vReturning.end(); ++it) {
        TSpriteStates& piece = **it;
        // Measured from the miss point rather than the moving piece, so the turn per frame stays
        // constant during a flight: 200 units give 25.132742 / 100, about 0.25 radians.
        const float distance = (piece.m_vStartPosition - s_vLastMiss).Length();
        // A flight that starts where the piece lives has no length to share the turn over: it
        // does not turn.
        if (std::isfinite(distance) && distance > 0.0f) piece.m_fAngle += kReturnTurn / (distance * 0.5f);
        if (!std::isfinite(piece.m_fAngle)) piece.m_fAngle = 0.0f;
        if (MoveTowards(piece.position, piece.m_vStartPosition, kReturnSpeed, &dt)) continue;
        PlayDataSound(piece.user_sound2, "pSpriteTest->m_srUserSound2.c_str()");
        // Snapping to the exact home and upright angle leaves no remainder of the flight or spin
        // behind.
        piece.position = piece.m_vStartPosition;
        piece.m_fAngle = 0.0f;
        m_vReturning.erase(it);
        // The erase invalidates the iterator, so the loop has to stop; pieces further on wait for
        // the next frame.
        break;
    }
    if (m_vReturning.empty()) m_nState = kIdle;
}

void COpenLockGame::StepClosing(float dt) {
    IAnimationService* animations = GetMediaServices().animations;
    // A lost service or instance also completes the game, so it cannot hang in the closing state.
    if (!animations || m_nFinishAnim < 0 || animations->UpdateAnimation(m_nFinishAnim, dt)) completeFlag = true;
}

// ---- drawing ----

void COpenLockGame::Render() {
    CTemplateMiniGame::Render();
    if (m_pDragSprite)
        if (Sprite* image = OpenLockShownImage(*m_pDragSprite)) {
            const uint32_t colour = DrawColour();
            const engVector at = m_pDragSprite->position + m_vFieldOrigin;
            RenderSprite(image, at.x, at.y, m_pDragSprite->m_fAngle, m_pDragSprite->m_fScale, m_pDragSprite->m_fScale,
                         &colour);
        }
    if (m_nState == kClosing && m_nFinishAnim >= 0)
        if (IAnimationService* animations = GetMediaServices().animations) {
            const engVector at = words.fire_position + m_vFieldOrigin;
            // Clamping comes before the narrowing cast, since an alpha of 300 would otherwise wrap
            // to 44.
            animations->RenderAnimation(m_nFinishAnim, at.x, at.y, 0.0f, 1.0f,
                                        static_cast<uint8_t>(std::clamp(GetGameAlpha(), 0, 255)));
        }
}

void COpenLockGame::Reset() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        SetSpriteImage(&sprite, kOpenLockResetImage);
        sprite.position = sprite.m_vStartPosition;
        sprite.visible = !IsSocket(sprite);
    }
    // Carried and placed records go together with the restored visibility; a leftover pair would
    // still count towards the win. The socket count stays, because the sprite list itself is
    // unchanged.
    m_pDragSprite = nullptr;
    m_nState = kIdle;
    m_vReturning.clear();
    m_vPlaced.clear();
}
