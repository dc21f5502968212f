/*
 * Runs a board where pieces are carried by the pointer and each lights the squares at its listed
 * offsets. One click picks a piece up and a second one calls Drop, which snaps it to a square or
 * sends it to its start. LightCoveredSquares works out the lit squares afresh from the positions,
 * and Drop is the one place that tests them for a win. Reset lists the pieces in m_vReturning, and
 * StepReturning moves them until the list is empty. The hover, drag and returning pointers lead
 * into words.Sprites_Desc_States, so they are dropped when that list is read anew.
 */
#include "minigames/set_i/KnightCoverage.h"

#include <algorithm>
#include <vector>

#include "core/DebugDraw.h"
#include "core/MediaServices.h"
#include "data/MiniGameDescription.h"
#include "engine/gfx/Sprite.h"
#include "flow/HintButton.h"
#include "game/LocationHost.h"
#include "game/minigames/FieldMiniGame.h"
#include "minigames/shared/MiniGameMath.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateBodies.h"
#include "minigames/shared/TemplateSavers.h"

namespace {
constexpr int kKnightsHintOff = 0;
constexpr int kKnightsLeftButton = 1;

bool KnightsIsSquare(const TSpriteStates& sprite) { return sprite.mutex >= 1 && sprite.mutex <= 99; }
bool KnightsIsPiece(const TSpriteStates& sprite) { return sprite.mutex >= 101 && sprite.mutex <= 999; }
}  // namespace

CKnightsMove_2::~CKnightsMove_2() {
    SetHintButtonState(kKnightsHintOff);
    DestroyRecordParticleEmitters(*this);
}

bool CKnightsMove_2::Init() { return TemplateGameInit(*this); }

bool CKnightsMove_2::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

bool CKnightsMove_2::InitFromDescription(const std::string& fileName) {
    DestroyRecordParticleEmitters(*this);
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    // The list was read anew: pointers into the old one go.
    m_pHoverSprite = m_pDragObject = nullptr;
    m_vReturning.clear();
    m_nGameState = kIdle;
    // Closes input again; StampGate below restarts the wait, and once Update finds the gate open
    // it is not asked again.
    m_bInputReady = false;
    const engVector cell{static_cast<float>(words.width_segment), static_cast<float>(words.height_segment)};
    for (TSpriteStates& square : words.Sprites_Desc_States) {
        if (!KnightsIsSquare(square)) continue;
        // Squares are given as column and row. With cells of 60 by 60 and a border at 100,50, the
        // square 2,1 lands at 220,110. The result overwrites the input, so this may run only once
        // per read.
        square.position = words.border_local_position + engVector{cell.x * square.position.x, cell.y * square.position.y};
        square.m_vStartPosition = square.position;
    }
    StampGate();
    return read;
}

void CKnightsMove_2::Reset() {
    m_nGameState = kIdle;
    m_pDragObject = nullptr;
    DestroyRecordParticleEmitters(*this);
    // Appended: a reset while pieces return lists them again, and each entry moves its piece.
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (sprite.mutex == 0) continue;
        // Squares go back to the unlit look too; they are lit again by the next
        // LightCoveredSquares.
        SetSpriteImage(&sprite, kImageNormal);
        sprite.active_factor = false;
        if (!KnightsIsPiece(sprite)) continue;
        sprite.m_vTargetPosition = sprite.m_vStartPosition;
        m_vReturning.push_back(&sprite);
    }
    if (!m_vReturning.empty()) m_nGameState = kReturning;
}

// ---- rules ----

TSpriteStates* CKnightsMove_2::SquareNear(const engVector& point, float reach) {
    // Gives the first square in list order within reach, not the nearest, so where the reach spans
    // two squares the order of the records decides. A distance equal to the reach still counts.
    for (TSpriteStates& square : words.Sprites_Desc_States)
        if (KnightsIsSquare(square) && (square.position - point).Length() <= reach) return &square;
    return nullptr;
}

void CKnightsMove_2::LightCoveredSquares() {
    // All squares are cleared before any is lit, since one square may be covered by several pieces
    // and clearing per piece would undo the others.
    for (TSpriteStates& square : words.Sprites_Desc_States)
        if (KnightsIsSquare(square)) SetSpriteImage(&square, kImageNormal);
    const engVector cell{static_cast<float>(words.width_segment), static_cast<float>(words.height_segment)};
    for (TSpriteStates& piece : words.Sprites_Desc_States) {
        if (!KnightsIsPiece(piece)) continue;
        engVector base = piece.position;
        // A carried piece counts from the square it would snap to, which previews the drop. Away
        // from every square it lights nothing.
        if (&piece == m_pDragObject) {
            const TSpriteStates* under = SquareNear(piece.position, words.step);
            if (!under) continue;
            base = under->position;
        }
        const size_t offsets = std::min(piece.Points.size(), kMostListItems);
        for (size_t i = 0; i < offsets; ++i) {
            const engVector& offset = piece.Points[i];
            // With cells of 60 by 60, a piece at 220,170 and offset 1,2 looks for a square at
            // 280,290. An offset that leads off the board finds none and is passed over. The
            // piece's own square stays unlit unless 0,0 is listed or another piece covers it.
            if (TSpriteStates* square = SquareNear(base + engVector{cell.x * offset.x, cell.y * offset.y}, kSquareReach))
                SetSpriteImage(square, kImageLit);
        }
    }
}

// Reads the looks, so LightCoveredSquares must have run since the last move. True also when there
// are no squares.
bool CKnightsMove_2::AllSquaresLit() const {
    return std::none_of(words.Sprites_Desc_States.begin(), words.Sprites_Desc_States.end(),
                        [](const TSpriteStates& s) { return KnightsIsSquare(s) && s.m_nImage < kImageLit; });
}

// Does two jobs. Given a piece, it removes that piece's emitter; given null, it makes sure that
// each piece with an effect and away from its need_position has one running.
void CKnightsMove_2::ShowAwayEffects(TSpriteStates* piece) {
    IParticleService* particles = GetMediaServices().particles;
    if (!particles) return;
    if (piece) {
        if (piece->particleFxEmitter >= 0) particles->DestroyEmitter(piece->particleFxEmitter);
        // The id is cleared with the emitter, so Render and later calls do not use a destroyed
        // one.
        piece->particleFxEmitter = -1;
        return;
    }
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (!KnightsIsPiece(sprite) || sprite.particle_fx.empty()) continue;
        if ((sprite.position - sprite.need_position).Length() < kSquareReach) continue;
        // A running effect is left alone, so repeated calls do not restart it; one that has ended
        // is destroyed and made anew.
        if (sprite.particleFxEmitter >= 0 && particles->IsWorking(sprite.particleFxEmitter)) continue;
        if (sprite.particleFxEmitter >= 0) particles->DestroyEmitter(sprite.particleFxEmitter);
        sprite.particleFxEmitter = particles->CreateEmitter(sprite.particle_fx);
        if (sprite.particleFxEmitter < 0) continue;
        particles->StartEmitter(sprite.particleFxEmitter);
        const engVector at =
            AbsolutePosition(words.Sprites_Desc_States, sprite) + m_vFieldOrigin + sprite.particle_fx_delta;
        particles->SetEmitterPosition(sprite.particleFxEmitter, at.x, at.y, true);
    }
}

// ---- the frame ----

void CKnightsMove_2::Update(float dt) {
    if (!m_bInputReady) m_bInputReady = InputGateOpen(kGateMs);
    if (m_bInputReady && !ModalDialogStops()) {
        LocationHost& host = GetLocationHost();
        engVector pointer;
        host.PointerPosition(&pointer.x, &pointer.y);
        TSpriteStates* pick = FindAnySpriteAt(pointer);
        SetCursorFromSprite(pick);
        StepHoverImages(*this, pick, m_pHoverSprite);
        // Read once and used in one branch of the chain below, so the click that picks a piece up
        // cannot also drop it.
        const bool click = host.KeyWentUp(kKnightsLeftButton);
        if (m_nGameState == kIdle) {
            if (pick && KnightsIsPiece(*pick) && click) {
                SetSpriteImage(pick, kImageLit);
                PlayDataSound(pick->press_sound, "m_pDragObject->m_srPressSound.c_str()");
                m_nGameState = kCarrying;
                m_pDragObject = pick;
                // Keeps the piece from jumping to the pointer. Grabbed at 300,200 while it stands
                // at 280,190, the offset is 20,10; with the pointer at 310,200 the piece goes to
                // 290,190.
                m_vGrabOffset = pointer - pick->position;
                pick->active_factor = true;
                LightCoveredSquares();
                ShowAwayEffects(pick);
            }
        } else if (m_nGameState == kCarrying) {
            if (!m_pDragObject) {
                m_nGameState = kIdle;
            } else {
                const engVector before = m_pDragObject->position;
                m_pDragObject->position = pointer - m_vGrabOffset;
                // The squares are worked out again only when the piece has really moved.
                if (m_pDragObject->position != before) LightCoveredSquares();
                if (click) Drop();
            }
        } else if (m_nGameState == kReturning) {
            StepReturning(dt);
        } else if (m_nGameState == kSolved) {
            completeFlag = true;
        }
        AdvanceRecordParticleEmitters(*this, dt);
    }
    StepHintButton();
}

void CKnightsMove_2::Drop() {
    TSpriteStates& piece = *m_pDragObject;
    piece.active_factor = false;
    if (const TSpriteStates* square = SquareNear(piece.position, words.step)) {
        piece.position = square->position;
        // Tested after the snap, so it compares with the square's own position. A taken square
        // sends the piece to its start at once, without a flight.
        const bool taken = std::any_of(words.Sprites_Desc_States.begin(), words.Sprites_Desc_States.end(),
                                       [&piece](const TSpriteStates& other) {
                                           return &other != &piece && KnightsIsPiece(other) &&
                                                  (other.position - piece.position).Length() <= kSquareReach;
                                       });
        if (taken)
            piece.position = piece.m_vStartPosition;
        else
            PlayDataSound(piece.user_sound1, "m_pDragObject->m_srUserSound1.c_str()");
    } else {
        piece.position = piece.m_vStartPosition;
    }
    SetSpriteImage(&piece, kImageNormal);
    // Cleared before the squares are lit, so the piece now counts from where it stands, like the
    // others. The reference above still names the record.
    m_pDragObject = nullptr;
    m_vGrabOffset = {};
    LightCoveredSquares();
    ShowAwayEffects(nullptr);
    // Must follow LightCoveredSquares, whose looks it reads. completeFlag is set by a later
    // Update.
    m_nGameState = AllSquaresLit() ? kSolved : kIdle;
}

void CKnightsMove_2::StepReturning(float dt) {
    for (auto it = m_vReturning.begin(); it != m_vReturning.end();) {
        TSpriteStates& piece = **it;
        // mend: a piece of no "speed" is home at once (one log line) - as written it would never
        // leave the list and state 6 would never end.
        if (MoveTowardsOrLand(piece.position, piece.m_vTargetPosition, piece.speed, dt,
                              "a piece's way home"))
            it = m_vReturning.erase(it);
        else
            ++it;
    }
    if (m_vReturning.empty()) m_nGameState = kIdle;
}

// ---- drawing and state ----

void CKnightsMove_2::Render() {
    const uint32_t colour = DrawColour();
    IParticleService* particles = GetMediaServices().particles;
    const auto draw = [&](const TSpriteStates& sprite, bool withEmitter) {
        const std::vector<Sprite*>& states = sprite.m_vImages[TSpriteStates::kStatesList];
        if (sprite.visible && !states.empty() && states[0]) {
            const engVector at = m_vFieldOrigin + sprite.position;
            RenderSprite(states[0], at.x, at.y, sprite.m_fAngle, 1.0f, 1.0f, &colour);
        }
        if (withEmitter && particles && sprite.particleFxEmitter >= 0) particles->RenderEmitter(sprite.particleFxEmitter);
    };
    for (const TSpriteStates& sprite : words.Sprites_Desc_States) draw(sprite, true);
    // Drawn a second time so that the carried piece lies over all other records; its emitter is
    // left out because the first pass has already drawn it.
    if (m_pDragObject) draw(*m_pDragObject, false);
}

std::optional<std::string> CKnightsMove_2::SaveState() {
    // A carried piece is put back on its start square (it follows the pointer again in the next
    // frame), returning ones on their targets (they leave the list in the next frame).
    if (m_pDragObject) m_pDragObject->position = m_pDragObject->m_vStartPosition;
    for (TSpriteStates* piece : m_vReturning) piece->position = piece->m_vTargetPosition;
    return SaveSpritePositions(words.Sprites_Desc_States);
}

bool CKnightsMove_2::LoadState(const char* text) {
    const bool read = LoadSpritePositions(text, words.Sprites_Desc_States);
    // Lit squares are not saved as such but follow from the restored positions. After a failed
    // read they stay as they were, while the effects are refreshed in both cases.
    if (read) LightCoveredSquares();
    ShowAwayEffects(nullptr);
    return read;
}
