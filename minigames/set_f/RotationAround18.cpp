/*
 * Moves pieces by their angle and checks the layout after each move. Update finds the sprite under
 * the pointer and passes a click to ClickPiece, which turns a whole group at once or, on a second
 * pick, lets StartMove plan a swap or a shift. Both only set target angles and a phase; StepMoves
 * does the turning, and at the end CheckPieces chooses between play and solved. Angles are held in
 * radians, the description's in degrees. The picked pieces, linked pairs and arc point into
 * words.Sprites_Desc_States, which must keep its size and order during a move.
 */
#include "minigames/set_f/RotationAround18.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/Angles.h"
#include "core/MediaServices.h"
#include "data/MiniGameRecords.h"
#include "engine/gfx/Sprite.h"
#include "engine/resources/BitmapFont.h"
#include "engine/text/Localization.h"
#include "engine/text/Utf8.h"
#include "gui/TextBox.h"
#include "minigames/shared/MiniGameMath.h"
#include "minigames/shared/TemplateBodies.h"
#include "minigames/shared/TemplateFrame.h"
#include "minigames/shared/TemplateSavers.h"
#include "world/MovieManager.h"

namespace {
constexpr float kRotationAround18Radian = 3.1415927f / 180.0f;

float RotationAround18Radians(int degrees) { return static_cast<float>(degrees) * kRotationAround18Radian; }
}  // namespace

CRotationAround_18::CRotationAround_18() = default;

CRotationAround_18::~CRotationAround_18() {
    DestroyMovies();
    StopChannel(m_RotateSound);
    StopChannel(m_LoopSound);
}

// An empty handle is what lets a loop be started again, so it is cleared even when there is no
// sound service to stop it.
void CRotationAround_18::StopChannel(SoundChannelHandle& channel) {
    if (!channel) return;
    if (ISoundService* sounds = GetMediaServices().sound) sounds->Stop(channel.get());
    channel = SoundChannelHandle();
}

void CRotationAround_18::DestroyMovies() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) DestroyGameMovie(sprite.m_pMovie2);
}

// The old movie is destroyed before its pointer is overwritten, so calling this again from Reset
// leaves none behind.
void CRotationAround_18::RemakeMovies() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        DestroyGameMovie(sprite.m_pMovie2);
        sprite.m_pMovie2 = MakeGameMovie(sprite.movie2);
    }
}

// Gives a target that lies ahead of from, so that a piece turns toward larger angles. From 5 to 1
// it is 1 + 6.283 = 7.283; from 1 to 4 it is just 4. Equal angles give a full turn. The result can
// exceed one turn and has to be brought back once the piece has landed.
float CRotationAround_18::ForwardTarget(float from, float to) {
    if (from < to) return to;
    return to == 0.0f ? kTwoPi : to + kTwoPi;
}

bool CRotationAround_18::InitFromDescription(const std::string& fileName) {
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    m_pFont = words.words.empty() ? nullptr : ::GetFont(words.words.c_str());
    // The start angles must be set before CheckPieces below, which picks the images from them.
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (IsPiece(&sprite)) sprite.m_fAngle = RotationAround18Radians(sprite.first_angle);
    RemakeMovies();
    MakeMessageBox(m_pTitleBox);
    m_sTitle = words.bonus_matrix.empty() ? std::string() : ToNarrow(GetLocalization().GetText(words.bonus_matrix.c_str()));
    m_pActiveSprite = m_pSecondSprite = m_pHoverSprite = nullptr;
    m_nPhase = kPhasePlay;
    // Only the looks are wanted here. The result is dropped, so a layout that is already right
    // stays in play until a move has ended.
    CheckPieces();
    m_vLinkedPairs.clear();
    m_vTurningPieces.clear();
    m_mArc.clear();
    m_fTimer = Finite(words.pause_time);
    StampGate();
    return read;
}

// Returns the first hit in list order, and that can be a sprite of any role; Update checks for a
// piece before it passes a click on. The point is brought into field units first, as the sprites'
// places are.
TSpriteStates* CRotationAround_18::FindPieceAt(const engVector& point) {
    const engVector local = point - m_vFieldOrigin;
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.id != kNeverPickedId && HitTestRotatedSprite(local, &sprite)) return &sprite;
    return nullptr;
}

// Each point holds two sprite ids, so (3, 4) adds sprites 3 and 4. Ids that match no sprite are
// left out, and the result may then be shorter than twice the points.
std::vector<TSpriteStates*> CRotationAround_18::PairsOf(const TSpriteStates& piece) {
    std::vector<TSpriteStates*> pieces;
    for (size_t i = 0; i < piece.Points.size() && i < kMostListItems; ++i) {
        const engVector& pair = piece.Points[i];
        // Turning a float into an int is undefined when the value does not fit, so numbers that
        // are not finite or are too large are dropped before the cast.
        for (float id : {pair.x, pair.y})
            if (TSpriteStates* found = std::isfinite(id) && std::fabs(id) < kLargestNumber
                                           ? GetSpriteById(static_cast<int>(id))
                                           : nullptr)
                pieces.push_back(found);
    }
    return pieces;
}

// Relies on the order of the image constants: below hover means not yet lit, above pressed means
// in place. A pressed image matches neither test, so a picked piece keeps its look. Repeated calls
// change nothing further, which lets StepHoverLooks call this every frame.
void CRotationAround_18::LightForHover(TSpriteStates* sprite) {
    if (!sprite || sprite->mutex == 0) return;
    if (sprite->m_nImage < kImageHover) ShowImageIfHas(sprite, kImageHover, 3);
    else if (sprite->m_nImage > kImagePressed) SetSpriteImage(sprite, kImagePlacedHover);
}

// The counterpart of LightForHover: a piece in place goes back to its done image, others to
// normal, and a pressed one is left alone.
void CRotationAround_18::DimAfterHover(TSpriteStates* sprite) {
    if (!sprite) return;
    if (sprite->m_nImage < kImagePressed) SetSpriteImage(sprite, kImageNormal);
    else if (sprite->m_nImage > kImagePressed) SetSpriteImage(sprite, kImageDone);
}

// The sound plays only on the frame the pointer comes onto another sprite, while the lighting is
// repeated each frame, so a sprite that CheckPieces has just set back to normal lights up again.
void CRotationAround_18::StepHoverLooks(TSpriteStates* pointed) {
    const bool withPairs = !words.back_translate_1.empty();
    if (pointed && pointed != m_pHoverSprite)
        PlayDataSound(pointed->user_sound1, "pSpriteTest->m_srUserSound1.c_str()");
    if (pointed) {
        LightForHover(pointed);
        // Linked sprites are not lit while a piece is picked, so that the pick stands out. Dimming
        // has no such condition, since the pick may have been made after they were lit.
        if (withPairs && !m_pActiveSprite)
            for (TSpriteStates* linked : PairsOf(*pointed)) LightForHover(linked);
    }
    if (m_pHoverSprite && m_pHoverSprite != pointed) {
        DimAfterHover(m_pHoverSprite);
        if (withPairs)
            for (TSpriteStates* linked : PairsOf(*m_pHoverSprite)) DimAfterHover(linked);
    }
    // Stored last, because the sound and the dimming above both need the sprite of the frame
    // before.
    m_pHoverSprite = pointed;
    SetCursorFromSprite(pointed);
}

// In the group mode one click starts a turn at once. Otherwise the first click picks a piece, a
// second on the same piece puts it down, and a click on another piece hands both to StartMove.
void CRotationAround_18::ClickPiece(TSpriteStates& piece) {
    if (words.type_no_demo) {
        m_vTurningPieces.clear();
        for (TSpriteStates& sprite : words.Sprites_Desc_States) {
            if (!IsPiece(&sprite)) continue;
            // The group is every piece with the clicked one's "paint", itself included, and every
            // piece whose "paint" is in its "vector_int". When the clicked piece's "sequence" is
            // above 0 the listed ones turn the other way: with steps of 90 degrees its own group
            // goes +90 and the others -90.
            const bool own = sprite.paint == piece.paint;
            const bool listed = std::find(piece.vector_int.begin(), piece.vector_int.end(), sprite.paint) !=
                                piece.vector_int.end();
            if (!own && !listed) continue;
            float step = RotationAround18Radians(sprite.need_delta_first_angle);
            if (!own && piece.sequence > 0) step = -step;
            // The target may lie below zero or beyond a full turn; StepMoves wraps the angles
            // after the whole group has landed.
            sprite.m_fTargetAngle = sprite.m_fAngle + step;
            m_vTurningPieces.push_back(&sprite);
        }
        PlayDataSound(piece.press_sound, "pSpriteTest->m_srPressSound.c_str()");
        m_nPhase = kPhaseTurning;
        return;
    }
    if (!m_pActiveSprite) {
        m_pActiveSprite = &piece;
        SetSpriteImage(&piece, kImagePressed);
        PlayDataSound(piece.press_sound, "m_pActiveSprite->m_srPressSound.c_str()");
        return;
    }
    if (m_pActiveSprite == &piece) {
        SetSpriteImage(&piece, kImageNormal);
        PlayDataSound(piece.press_sound, "m_pActiveSprite->m_srPressSound.c_str()");
        m_pActiveSprite = nullptr;
        // The image was just set to normal, so the check is needed to give a piece that stands in
        // place its done look again.
        CheckPieces();
        return;
    }
    StartMove(piece);
}

// Both start angles are saved first, because the pieces' own angles change during the move and a
// swap ends by giving each the other's saved value.
void CRotationAround_18::StartMove(TSpriteStates& second) {
    PlaySoundOnce(m_pActiveSprite->move_sound, "m_pActiveSprite->m_srMoveSound.c_str()");
    m_pSecondSprite = &second;
    m_fActiveAngle = m_pActiveSprite->m_fAngle;
    m_fSecondAngle = second.m_fAngle;
    // Only pieces of the same "paint" can change places. Another pair is simply let go, and the
    // phase stays at play.
    if (m_pActiveSprite->paint != second.paint) {
        SetSpriteImage(m_pActiveSprite, kImageNormal);
        SetSpriteImage(&second, kImageNormal);
        m_pActiveSprite = m_pSecondSprite = nullptr;
        return;
    }
    // Both pieces turn forward. With the first at 1 and the second at 4, the first goes to 4 and
    // the second to 1 + 6.283 = 7.283.
    m_pActiveSprite->m_fTargetAngle = ForwardTarget(m_fActiveAngle, m_fSecondAngle);
    second.m_fTargetAngle = ForwardTarget(m_fSecondAngle, m_fActiveAngle);
    // Here each point of the first piece names two more sprites that change angles in the same
    // move. A pair that includes the second piece is left out, as that piece already has a target.
    // The "max_height" read from the data is overwritten to hold the final angle.
    if (words.alpha_matrix == "collective") {
        m_vLinkedPairs.clear();
        for (size_t i = 0; i < m_pActiveSprite->Points.size() && i < kMostListItems; ++i) {
            const engVector& pair = m_pActiveSprite->Points[i];
            if (!std::isfinite(pair.x) || !std::isfinite(pair.y) || std::fabs(pair.x) >= kLargestNumber ||
                std::fabs(pair.y) >= kLargestNumber)
                continue;
            TSpriteStates* a = GetSpriteById(static_cast<int>(pair.x));
            TSpriteStates* b = GetSpriteById(static_cast<int>(pair.y));
            if (!a || !b || a == m_pSecondSprite || b == m_pSecondSprite) continue;
            // Each keeps the other's angle as its final one (the partner's start in "max_height").
            a->max_height = b->m_fAngle;
            b->max_height = a->m_fAngle;
            a->m_fTargetAngle = ForwardTarget(a->m_fAngle, a->max_height);
            b->m_fTargetAngle = ForwardTarget(b->m_fAngle, b->max_height);
            m_vLinkedPairs.emplace_back(a, b);
        }
        m_nPhase = kPhaseSwapping;
        return;
    }
    // After this the active piece is the one at the larger angle, with a target of the smaller
    // angle plus a full turn, whichever was picked first. It goes round to the near end while the
    // pieces between move up.
    if (m_fSecondAngle > m_fActiveAngle) std::swap(m_pActiveSprite, m_pSecondSprite);
    const float lo = std::min(m_fActiveAngle, m_fSecondAngle);
    const float hi = lo + std::fabs(m_fSecondAngle - m_fActiveAngle);
    m_mArc.clear();
    size_t pieces = 0;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (!IsPiece(&sprite)) continue;
        ++pieces;
        // The upper end is left out because the far piece stands there and has its own target.
        if (sprite.m_fAngle >= lo && sprite.m_fAngle < hi) m_mArc.emplace(sprite.m_fAngle, &sprite);
    }
    // Each arc piece moves up one place, nearest first. With a step of 60 degrees and picks at 60
    // and 180, the pieces at 60 and 120 go to 120 and 180, and the far one goes to 420, which
    // wraps to 60.
    const float step = Finite(words.arroy_rotation) * kRotationAround18Radian;
    int k = 1;
    for (auto& [angle, piece] : m_mArc) piece->m_fTargetAngle = lo + static_cast<float>(k++) * step;
    // When the arc holds every piece but the far one, the two picks are neighbours across the
    // start of the circle. Then only they trade angles and the rest stay: with six pieces at 60 to
    // 360 and picks 60 and 360, the first goes to 360 and the last to 420.
    if (pieces > 0 && m_mArc.size() + 1 == pieces) {
        m_pSecondSprite->m_fTargetAngle = m_pActiveSprite->m_fAngle;
        m_mArc.clear();
        m_mArc.emplace(m_pSecondSprite->m_fAngle, m_pSecondSprite);
    }
    m_nPhase = kPhaseShifting;
}

// Returns true while the piece is still on its way, the reverse of GlideTowards; the phases in
// StepMoves add these answers up.
bool CRotationAround_18::TurnPiece(TSpriteStates& piece, float target, float dt) {
    // mend (rule D): every phase that turns pieces waits until none turns, which a "coeff_swap" of 0
    // never ends and one below 0 turns away from for ever; such a turn lands at once.
    return !GlideTowards(piece.m_fAngle, target, SpeedOf(words.coeff_swap), dt, "a piece's turn (\"coeff_swap\")");
}

void CRotationAround_18::EndMoveSounds() {
    StopChannel(m_RotateSound);
    PlayDataSound(words.user_sound1, "m_Description.m_srUserSound1.c_str()");
}

// Advances the current phase by one step and does nothing in play or solved. Update calls it with
// the frame's time, and SaveState calls it with a fixed step to finish a move early.
void CRotationAround_18::StepMoves(float dt) {
    // The handle doubles as the mark that the loop is already sounding, so calling this in each
    // frame starts it only once.
    auto loopTurnSound = [this] {
        if (!m_RotateSound && !words.user_sound2.empty())
            if (ISoundService* sounds = GetMediaServices().sound)
                m_RotateSound = sounds->Play(words.user_sound2, true, "m_Description.m_srUserSound2.c_str()");
    };
    switch (m_nPhase) {
        case kPhaseTurning: {
            loopTurnSound();
            bool turning = false;
            // Every piece is stepped before the flag is read, so the group moves together and
            // nobody waits for the one before.
            for (TSpriteStates* piece : m_vTurningPieces)
                if (TurnPiece(*piece, piece->m_fTargetAngle, dt)) turning = true;
            if (turning) break;
            StopChannel(m_RotateSound);
            for (TSpriteStates* piece : m_vTurningPieces) WrapAngle(piece->m_fAngle);
            m_vTurningPieces.clear();
            m_nPhase = CheckPieces() ? kPhaseSolved : kPhasePlay;
            break;
        }
        case kPhaseSwapping: {
            bool turning = false;
            if (m_pActiveSprite && TurnPiece(*m_pActiveSprite, m_pActiveSprite->m_fTargetAngle, dt)) turning = true;
            if (m_pSecondSprite && TurnPiece(*m_pSecondSprite, m_pSecondSprite->m_fTargetAngle, dt)) turning = true;
            for (auto& [a, b] : m_vLinkedPairs) {
                if (TurnPiece(*a, a->m_fTargetAngle, dt)) turning = true;
                if (TurnPiece(*b, b->m_fTargetAngle, dt)) turning = true;
            }
            loopTurnSound();
            if (turning) break;
            EndMoveSounds();
            if (m_pActiveSprite) {
                // The saved angles are written back exactly, since the targets may be a full turn
                // higher: a piece that turned to 7.283 is set to 1.
                m_pActiveSprite->m_fAngle = m_fSecondAngle;
                SetSpriteImage(m_pActiveSprite, kImageNormal);
            }
            if (m_pSecondSprite) {
                m_pSecondSprite->m_fAngle = m_fActiveAngle;
                SetSpriteImage(m_pSecondSprite, kImageNormal);
            }
            for (auto& [a, b] : m_vLinkedPairs) {
                a->m_fAngle = a->max_height;
                b->m_fAngle = b->max_height;
            }
            m_pActiveSprite = m_pSecondSprite = nullptr;
            m_vLinkedPairs.clear();
            m_nPhase = CheckPieces() ? kPhaseSolved : kPhasePlay;
            break;
        }
        case kPhaseShifting: {
            const bool activeTurning =
                m_pActiveSprite && TurnPiece(*m_pActiveSprite, m_pActiveSprite->m_fTargetAngle, dt);
            // The arc counts as arrived as soon as one of its pieces has landed, but the move
            // still waits for the far piece, and the arc pieces go on stepping meanwhile.
            bool arcTurning = !m_mArc.empty();
            for (auto& [angle, piece] : m_mArc)
                if (!TurnPiece(*piece, piece->m_fTargetAngle, dt)) arcTurning = false;
            loopTurnSound();
            // An arc without pieces does not hold the move: it ends once the far piece has arrived.
            if (activeTurning || arcTurning) break;
            EndMoveSounds();
            for (auto& [angle, piece] : m_mArc) {
                // A piece of the arc may still be short of its place here, so each is set on its
                // target before its angle is wrapped.
                piece->m_fAngle = piece->m_fTargetAngle;
                WrapAngle(piece->m_fAngle);
                SetSpriteImage(piece, kImageNormal);
            }
            if (m_pActiveSprite) {
                // The far piece's target was the near end plus a full turn; wrapping brings it
                // back into the first turn, where CheckPieces and the next arc expect it.
                WrapAngle(m_pActiveSprite->m_fAngle);
                SetSpriteImage(m_pActiveSprite, kImageNormal);
            }
            m_mArc.clear();
            m_pActiveSprite = m_pSecondSprite = nullptr;
            m_nPhase = CheckPieces() ? kPhaseSolved : kPhasePlay;
            break;
        }
        case kPhaseShowSolution: {
            bool turning = false;
            // Runs over every sprite, pieces or not, and turns each to its own "need_angle". The
            // phase ends when none is left turning.
            for (TSpriteStates& sprite : words.Sprites_Desc_States) {
                const float target = RotationAround18Radians(sprite.need_angle);
                if (sprite.m_fAngle != target && TurnPiece(sprite, target, dt)) turning = true;
            }
            if (!turning) m_nPhase = kPhaseSolved;
            break;
        }
        default: break;
    }
}

// While input is not allowed nothing here advances, movies and moves included. A frame time that
// is negative or not finite is read as 0.
void CRotationAround_18::Update(float dt) {
    dt = std::isfinite(dt) && dt > 0.0f ? dt : 0.0f;
    if (!InputAllowed()) return;
    const bool clicked = ClickedNow();
    TSpriteStates* pointed = FindPieceAt(PointerNow());
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (sprite.m_pMovie2) sprite.m_pMovie2->Update(dt);
        // A piece at 0 is treated as standing at a full turn, so it sorts after the others when
        // StartMove collects an arc. This must come before the click below. The solution phase is
        // left out: a piece whose target is 0 would be thrown back to a full turn on arrival and
        // never finish.
        if (m_nPhase != kPhaseShowSolution && sprite.m_fAngle == 0.0f && IsPiece(&sprite)) sprite.m_fAngle = kTwoPi;
    }
    StepHoverLooks(pointed);
    if (!m_LoopSound && !words.sound_win.empty())
        if (ISoundService* sounds = GetMediaServices().sound)
            m_LoopSound = sounds->Play(words.sound_win, true, "m_Description.m_srSoundWin.c_str()");
    if (m_nPhase == kPhasePlay && clicked && IsPiece(pointed)) ClickPiece(*pointed);
    // A move a click starts takes its first step in the same frame.
    StepMoves(dt);
    // The win is held back by "pause_time". With a pause of 1 and frames of 0.25, four frames
    // count it down and the fifth sets the flag; the hint button is not stepped during the wait.
    // The timer is refilled before the flag is set.
    if (m_nPhase == kPhaseSolved) {
        if (m_fTimer > 0.0f) {
            m_fTimer -= dt;
            return;
        }
        m_fTimer = Finite(words.pause_time);
        completeFlag = true;
    }
    StepHintButton();
}

// Sets the images and returns whether the layout is right, by one of three rules: pieces against
// slots, the order round the circle, or each piece's own angle. The loops do not stop at the first
// wrong piece, because the others still need their images. With no pieces the answer is true.
bool CRotationAround_18::CheckPieces() {
    bool solved = true;
    std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    if (words.type_no_demo) {
        for (TSpriteStates& piece : sprites) {
            if (!IsPiece(&piece)) continue;
            // A piece is compared only with slots of its own "paint" that it stands at, and both
            // light up when their "need_state" agree. A piece that stands at no such slot has no
            // say in the result.
            for (TSpriteStates& slot : sprites) {
                if (slot.mutex != kSlotMutex || slot.paint != piece.paint ||
                    !AnglesWithinTolerance(RotationAround18Radians(slot.need_angle), piece.m_fAngle, kPlaceTolerance))
                    continue;
                if (slot.need_state == piece.need_state) {
                    ShowImageIfHas(&piece, kImageDone, 5);
                    ShowImageIfHas(&slot, kImageDone, 5);
                } else {
                    ShowImageIfHas(&piece, kImageNormal, 2);
                    ShowImageIfHas(&slot, kImageNormal, 2);
                    solved = false;
                }
            }
        }
        return solved;
    }
    std::vector<TSpriteStates*> pieces;
    for (TSpriteStates& sprite : sprites)
        if (IsPiece(&sprite)) pieces.push_back(&sprite);
    if (words.CheckButtonNeed) {
        // Only the order round the circle matters here, so a layout turned as a whole is still
        // right. Each piece names the id before it in "need_position2" x and the id after it in y.
        std::stable_sort(pieces.begin(), pieces.end(),
                         [](const TSpriteStates* a, const TSpriteStates* b) { return a->m_fAngle < b->m_fAngle; });
        const size_t n = pieces.size();
        for (size_t i = 0; i < n; ++i) {
            TSpriteStates* piece = pieces[i];
            // Adding n before taking 1 away keeps the unsigned index from going below zero. With
            // six pieces the first one has number 5 before it and number 1 after it.
            const TSpriteStates* before = pieces[(i + n - 1) % n];
            const TSpriteStates* after = pieces[(i + 1) % n];
            const bool right = n > 1 && static_cast<float>(before->id) == piece->need_position2.x &&
                               static_cast<float>(after->id) == piece->need_position2.y;
            if (right) {
                ShowImageIfHas(piece, kImageDone, 5);
            } else {
                ShowImageIfHas(piece, kImageNormal, 2);
                solved = false;
            }
        }
        return solved;
    }
    for (TSpriteStates* piece : pieces) {
        if (AnglesWithinTolerance(piece->m_fAngle, RotationAround18Radians(piece->need_angle), kPlaceTolerance)) {
            // The sound belongs to a piece that has just come into place, so the image has to be
            // tested before it is changed.
            if (piece->m_nImage != kImageDone)
                PlayDataSound(words.back_translate_2, "m_Description.m_srAnimTranslate2.c_str()");
            ShowImageIfHas(piece, kImageDone, 5);
        } else {
            ShowImageIfHas(piece, kImageNormal, 2);
            solved = false;
        }
    }
    return solved;
}

void CRotationAround_18::Render() {
    const uint32_t colour = DrawColour();
    // The font's colour is put back after the title, so other text drawn with the same font is not
    // tinted. A scale of 0 leaves the font's own scale as it is.
    if (m_pFont && !words.bonus_matrix.empty()) {
        const uint32_t previous = m_pFont->GetDrawColor();
        m_pFont->SetDrawColor(colour);
        const float scale = Finite(words.step);
        if (scale != 0.0f) m_pFont->SetScale(scale, scale);
        m_pFont->RenderText(GetLocalization().GetText(words.bonus_matrix.c_str()), Finite(words.arroy_pos.x),
                            Finite(words.arroy_pos.y), 0.0f);
        m_pFont->SetDrawColor(previous);
    }
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (sprite.visible) DrawSprite(sprite);
        if (sprite.m_pMovie2 && !sprite.m_pMovie2->IsFinished())
            sprite.m_pMovie2->RenderAt(sprite.position + sprite.icon_position, nullptr);
    }
    DrawMessageBox(m_pTitleBox.get(), m_sTitle);
    // Linked pieces are drawn a second time so that they pass over sprites that come later in the
    // list while they turn.
    if (m_nPhase == kPhaseSwapping)
        for (auto& [a, b] : m_vLinkedPairs) {
            DrawSprite(*a);
            DrawSprite(*b);
        }
    // The two pieces of a move on top of every other sprite, the picked one too before its partner.
    if (words.spec_obj_matrix.empty())
        for (const TSpriteStates* piece : {m_pActiveSprite, m_pSecondSprite})
            if (piece && piece->visible) DrawSprite(*piece);
}

bool CRotationAround_18::Skip() { return SkipWithSolution(*this); }

// Returns the pieces to their start angles and the normal image, then lets CheckPieces light those
// that already stand right. Dropping the picks, pairs and arc ends a move that was under way.
void CRotationAround_18::Reset() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (IsPiece(&sprite)) {
            sprite.m_fAngle = RotationAround18Radians(sprite.first_angle);
            SetSpriteImage(&sprite, kImageNormal);
        }
    RemakeMovies();
    // The turn loop sounds on until the next turn's end stops it.
    m_nPhase = kPhasePlay;
    m_pActiveSprite = m_pSecondSprite = nullptr;
    CheckPieces();
    m_vLinkedPairs.clear();
    m_vTurningPieces.clear();
    m_mArc.clear();
}

// A move under way is run to its end first, in fixed steps, so that the text holds resting angles
// and not a piece halfway. The callback returns true as long as more steps are needed and stops at
// play or solved.
std::optional<std::string> CRotationAround_18::SaveState() {
    DestroyMovies();
    SettleForSave([this](float) {
        if (m_nPhase == kPhasePlay || m_nPhase == kPhaseSolved) return false;
        StepMoves(kSaveStep);
        return m_nPhase != kPhasePlay && m_nPhase != kPhaseSolved;
    });
    return SaveSpritePositionsAndAngles(words.Sprites_Desc_States);
}

bool CRotationAround_18::LoadState(const char* text) {
    const bool read = LoadSpritePositionsAndAngles(text, words.Sprites_Desc_States);
    // The images are worked out again from the loaded angles. After a failed read they are left as
    // they were.
    if (read) CheckPieces();
    return read;
}
