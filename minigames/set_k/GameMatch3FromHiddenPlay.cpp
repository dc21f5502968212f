// The play of the match-3 helper board: the frame's input, swaps, runs, clearing, falls, bonus
// pieces, the hint and the drawing.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "core/CoreEngine.h"
#include "core/DebugDraw.h"
#include "core/MediaServices.h"
#include "core/Motion.h"
#include "engine/gfx/Sprite.h"
#include "engine/system/Engine.h"
#include "flow/HintButton.h"
#include "game/BaseGame.h"
#include "game/FindObject.h"
#include "game/LocationHost.h"
#include "gui/BaseGui.h"
#include "gui/GuiHost.h"
#include "minigames/set_k/GameMatch3FromHidden.h"
#include "minigames/set_k/HelperGameLinks.h"
#include "scenes/PopupController.h"

namespace {
constexpr int kMatch3PlayLeftButton = 1;
constexpr int kMatch3PlayPageUp = 0x21;
constexpr int kMatch3PlayPageDown = 0x22;
// Compared with the distance from the press point; a shorter move still counts as a click.
constexpr float kMatch3PlayDragReach = 10.0f;
constexpr float kMatch3PlayHoverScale = 1.1f;
// Bonus pieces have no image list here: BonusLook finds the sprite of each kind by its mutex
// value.
constexpr int kMatch3PlayBombMutex = 2050, kMatch3PlayRowMutex = 2100, kMatch3PlayColumnMutex = 2200,
              kMatch3PlayCrossMutex = 2300;
// Slots of a piece's m_nAnim. The same number is given to CreatePieceAnimation, so slot and
// animation must stay in the same order.
constexpr size_t kMatch3PlayIdle = 0, kMatch3PlayDestroy = 1, kMatch3PlayLanding = 2, kMatch3PlaySelected = 3;
}  // namespace

// Null means that the board has no sprite for this bonus. The callers check that before they hand
// out a bonus, so a board can leave kinds out.
TSpriteStates* CGameMatch3FromHidden::BonusLook(int kind) {
    switch (kind) {
    case kBonusBomb: return FindSpriteByMutex(kMatch3PlayBombMutex);
    case kBonusRow: return FindSpriteByMutex(kMatch3PlayRowMutex);
    case kBonusColumn: return FindSpriteByMutex(kMatch3PlayColumnMutex);
    case kBonusCross: return FindSpriteByMutex(kMatch3PlayCrossMutex);
    default: return nullptr;
    }
}

// Moves the piece and keeps m_bMoving true until it arrives. StepSwapping and StepFalling wait on
// that flag, so a piece needs both a target and the flag set to travel.
void TMatch3Piece::Step(float dt, float speed) {
    if (m_bMoving) m_bMoving = MoveTowards(m_vPos, m_vTarget, speed);
    m_fIdleTime += dt;
    IAnimationService* animations = GetMediaServices().animations;
    // Replays the idle animation once per interval; StepCells stops it when it has run through,
    // and it then rests until the next interval.
    if (m_fIdleTime >= m_fIdleInterval) {
        m_fIdleTime = 0.0f;
        if (animations && m_nAnim[kMatch3PlayIdle] >= 0) {
            animations->RestartAnimation(m_nAnim[kMatch3PlayIdle]);
            animations->PlayAnimation(m_nAnim[kMatch3PlayIdle], true);
        }
    }
    if (m_hBonusParticle >= 0)
        if (IParticleService* particles = GetMediaServices().particles) {
            // The emitter follows m_vPos, not the cell, so a bonus effect stays on its piece
            // during swaps and falls.
            particles->SetEmitterPosition(m_hBonusParticle, m_vPos.x, m_vPos.y, true);
            particles->UpdateEmitter(m_hBonusParticle, dt);
        }
}

void CGameMatch3FromHidden::PlayPieceSound(const std::string& name, const char* label) {
    if (m_bSoundsOn) PlayDataSound(name, label);
}

// Many pieces can ask for the same sound in one frame, as when a whole column drops; this keeps
// the copies from piling up.
void CGameMatch3FromHidden::PlayUnlessPlaying(const std::string& name, const char* label) {
    ISoundService* sound = GetMediaServices().sound;
    if (sound && sound->IsPlayingName(name)) return;
    PlayDataSound(name, label);
}

// Steps one animation and tells whether it has finished. A negative id or a missing service gives
// false, so callers never release or restart something that does not exist.
bool CGameMatch3FromHidden::Advance(int& animation, float dt) const {
    IAnimationService* animations = GetMediaServices().animations;
    if (!animations || animation < 0) return false;
    animations->UpdateAnimation(animation, dt);
    return animations->IsAnimationFinished(animation);
}

// ---- the frame ----

void CGameMatch3FromHidden::Update(float dt) {
    UpdateStep(dt);
}

// Runs one frame: the checks that can stop it, then input, lamps, buttons and pieces, then the
// step of the current state. A swap goes from kIdle to kSwapping, then kResolving and kFalling,
// which repeat until no run is left. False means the board was held back this frame.
bool CGameMatch3FromHidden::UpdateStep(float dt) {
    IParticleService* particles = GetMediaServices().particles;
    // Work that goes on even under a modal dialog, so that match particles finish instead of
    // freezing.
    auto closing = [&]() {
        if (particles)
            for (int emitter : m_lstMatchParticles) particles->UpdateEmitter(emitter, dt);
        if (!Settling()) StepHintButton();
    };
    if (ModalDialogStops()) {
        closing();
        return false;
    }
    if (!InputGateOpen() || (!Settling() && HelperGameHelpShown())) return false;
    m_LightPanel.Update(dt);
    if (particles && m_hBonusButtonParticle >= 0) particles->UpdateEmitter(m_hBonusButtonParticle, dt);
    LocationHost& host = GetLocationHost();
    // While the board settles, the mouse reads below are all forced to false and no cell is
    // hovered, so a click in that time is dropped and not kept for later.
    const bool settling = Settling();
    const bool went = !settling && host.KeyWentDown(kMatch3PlayLeftButton);
    const bool wentUp = !settling && host.KeyWentUp(kMatch3PlayLeftButton);
    const bool held = !settling && host.KeyHeld(kMatch3PlayLeftButton);
    if (!held) m_pPressedCell = nullptr;
    engVector pointer;
    host.PointerPosition(&pointer.x, &pointer.y);
    TMatch3Cell* hovered = settling ? nullptr : CellAtPoint(pointer);
    // Set on the first held frame over a cell. If the button went down off the board, m_bWasHeld
    // is already true when the pointer arrives, so sliding in does not start a drag. m_bWasHeld
    // must be updated after this test.
    if (hovered && !m_bWasHeld && held) m_pPressedCell = hovered;
    m_bWasHeld = held;
    const int hoverIndex = IndexOf(hovered);
    // The sound plays when the pointer enters another cell. Leaving the board does not reset the
    // index, so coming back to the same cell is silent.
    if (hovered && hoverIndex != s_nLastHoverCell) {
        s_nLastHoverCell = hoverIndex;
        if (hovered->m_Piece.m_pSprite)
            PlayPieceSound(hovered->m_Piece.m_pSprite->user_sound_rotate, "pState->m_srRotateSound.c_str()");
    }
    if (went && hovered) m_vPressPos = pointer;
    if (!settling) ShowHoverPopup(pointer);
    RefreshBonusButtons();
    // Pieces move before the state step, so the waiting states see the moving flags of this frame.
    StepCells(dt);
    switch (m_nState) {
    case kIdle:
        // StepIdle returns false when a selected bonus could not be used; the particles and the
        // hint button then skip this frame.
        if (!StepIdle(dt, hovered, went, wentUp, held, pointer)) return true;
        break;
    case kSwapping: StepSwapping(); break;
    case kResolving: StepResolving(dt); break;
    case kFalling: StepFalling(); break;
    case kSolved: completeFlag = true; break;
    default: break;
    }
    closing();
    return true;
}

void CGameMatch3FromHidden::ShowHoverPopup(const engVector& pointer) {
    TSpriteStates* under = FindVisibleSpriteAt(pointer);
    if (!under) return;
    if (PopupController* popups = GetPopupController())
        popups->ShowAtPosition(under->error_dialog, under->icon_position.x, under->icon_position.y);
}

// Steps the pieces and the animations that need no waiting. The destroy slot is missing on
// purpose: StepResolving advances it and would otherwise share it with this loop, playing it at
// double speed.
void CGameMatch3FromHidden::StepCells(float dt) {
    IAnimationService* animations = GetMediaServices().animations;
    for (auto& holder : m_vCells) {
        TMatch3Cell& cell = *holder;
        cell.m_Piece.Step(dt, s_fPieceSpeed);
        if (!animations) continue;
        int& idle = cell.m_Piece.m_nAnim[kMatch3PlayIdle];
        if (Advance(idle, dt)) {
            animations->RestartAnimation(idle);
            animations->StopAnimation(idle);
        }
        int& selected = cell.m_Piece.m_nAnim[kMatch3PlaySelected];
        // The selection animation loops until ReplaceAnimation takes it away, while the clear and
        // landing animations below play once and are released.
        if (Advance(selected, dt)) {
            animations->RestartAnimation(selected);
            animations->PlayAnimation(selected, true);
        }
        if (Advance(cell.m_nClearAnim, dt)) animations->ReleaseAnimation(cell.m_nClearAnim, true);
        if (Advance(cell.m_Piece.m_nAnim[kMatch3PlayLanding], dt))
            animations->ReleaseAnimation(cell.m_Piece.m_nAnim[kMatch3PlayLanding], true);
    }
}

// Moves the selection and its animation to the given cell. Null just removes the selection.
void CGameMatch3FromHidden::SelectCell(TMatch3Cell* cell) {
    if (m_pFirstCell) ReplaceAnimation(m_pFirstCell->m_Piece.m_nAnim[kMatch3PlaySelected], -1);
    m_pFirstCell = cell;
    if (!cell) return;
    ReplaceAnimation(cell->m_Piece.m_nAnim[kMatch3PlaySelected],
                     CreatePieceAnimation(cell->m_Piece.m_nKind, kMatch3PlaySelected));
    PlayCellAnimation(cell, kMatch3PlaySelected);
}

// Handles input on a resting board. The order matters: a drag may replace the hovered cell and
// fake a press, the bonus button may take the press, and what remains selects or swaps. False
// comes back only when UseBonusButton fails.
bool CGameMatch3FromHidden::StepIdle(float dt, TMatch3Cell* hovered, bool went, bool wentUp, bool held,
                                     const engVector& pointer) {
    LocationHost& host = GetLocationHost();
    if (hovered && hovered->m_Piece.m_nKind >= 0 && !m_vPieceKinds.empty() && GetGuiHost().CheatMode()) {
        const int count = static_cast<int>(m_vPieceKinds.size());
        int kind = hovered->m_Piece.m_nKind;
        const bool down = host.KeyWentDown(kMatch3PlayPageDown), up = host.KeyWentDown(kMatch3PlayPageUp);
        if (down) kind = (kind + 1) % count;
        // The count is added before subtracting so the left side stays positive: with 5 kinds,
        // going up from 0 gives (0 + 4) % 5 = 4.
        if (up) kind = (kind + count - 1) % count;
        if (down || up) {
            hovered->m_Piece.m_nKind = kind;
            hovered->m_Piece.m_pSprite = m_vPieceKinds[static_cast<size_t>(kind)];
            ReplaceAnimation(hovered->m_Piece.m_nAnim[kMatch3PlayIdle], CreatePieceAnimation(kind, kMatch3PlayIdle));
        }
    }
    // A chain of falls is counted within one move. Back at rest it starts over, so separate moves
    // do not add up to a bomb.
    m_nCascade = 0;
    StepHint(dt);
    bool press = went;
    // A drag must begin on the selected cell with the button still down. It triggers past the
    // reach of 10 or as soon as the pointer enters another cell.
    if (m_pFirstCell && !m_pSecondCell && m_pFirstCell == m_pPressedCell && held) {
        const engVector d = pointer - m_vPressPos;
        const float reach = std::sqrt(d.x * d.x + d.y * d.y);
        if (reach > kMatch3PlayDragReach || (hovered && hovered != m_pPressedCell)) {
            const engVector home = m_pFirstCell->m_vHome;
            engVector target;
            // The longer axis picks the neighbour, and a tie goes to the vertical one. The target
            // is the neighbour's middle along that axis: with home.x 120 and cellWidth 60, right
            // gives 120 + 30 + 60 = 210, halfway between 180 and 240, and left gives 90. Off the
            // board CellAtPoint finds no cell, and the drag does nothing.
            if (std::fabs(d.x) > std::fabs(d.y))
                target = {d.x > 0 ? home.x + cellWidth * 0.5f + cellWidth : home.x + cellWidth * 0.5f - cellWidth, home.y};
            else
                target = {home.x, d.y > 0 ? home.y + cellHeight * 0.5f + cellHeight : home.y + cellHeight * 0.5f - cellHeight};
            hovered = CellAtPoint(target);
            press = true;
        }
    }
    BonusButtonPress(press);
    if (m_pSelectedBonusButton) ShowBonusPreview(hovered);
    // Pressing the selected cell again deselects it on release and not on the press, because the
    // same press may still turn into a drag that swaps.
    if (wentUp && m_bReleaseDeselects) {
        m_bReleaseDeselects = false;
        if (m_pFirstCell == hovered && !m_pSecondCell) {
            ReplaceAnimation(m_pFirstCell->m_Piece.m_nAnim[kMatch3PlaySelected], -1);
            m_pFirstCell = m_pSecondCell = nullptr;
        }
    }
    if (press && hovered) {
        if (m_pSelectedBonusButton) {
            if (!UseBonusButton(hovered)) return false;
        } else if (!m_pFirstCell) {
            SelectCell(hovered);
            if (hovered->m_Piece.m_pSprite)
                PlayPieceSound(hovered->m_Piece.m_pSprite->press_sound, "pState->m_srPressSound.c_str()");
        } else if (!m_pSecondCell) {
            const engVector a = m_pFirstCell->m_vHome, b = hovered->m_vHome;
            const float dx = std::fabs(a.x - b.x), dy = std::fabs(a.y - b.y);
            if (hovered == m_pFirstCell) {
                // Remembers the second press; the block above acts on it when the button comes up
                // over the same cell.
                m_bReleaseDeselects = true;
            } else if (dx <= cellWidth && dy <= cellHeight && (a.x == b.x || a.y == b.y)) {
                StartSwap(hovered);
            } else {
                // A cell that is not a direct neighbour becomes the new first cell, so the player
                // need not deselect before choosing elsewhere. Diagonal cells end here too: they
                // pass the distance test but share neither x nor y.
                TMatch3Cell* old = m_pFirstCell;
                ReplaceAnimation(old->m_Piece.m_nAnim[kMatch3PlaySelected], -1);
                m_pFirstCell = hovered;
                ReplaceAnimation(hovered->m_Piece.m_nAnim[kMatch3PlaySelected],
                                 CreatePieceAnimation(hovered->m_Piece.m_nKind, kMatch3PlaySelected));
                PlayCellAnimation(hovered, kMatch3PlaySelected);
            }
        }
    }
    // StartSwap sets m_fIdleTime to zero, which keeps a hint from starting in the very frame a
    // swap begins.
    if (m_fIdleTime > m_fHintDelay && !m_bHintShown) {
        if (FindPossibleMove(m_pHintCell1, m_pHintCell2)) {
            m_bHintShown = true;
            if (IAnimationService* animations = GetMediaServices().animations; animations && m_nHintAnim >= 0) {
                animations->RestartAnimation(m_nHintAnim);
                animations->PlayAnimation(m_nHintAnim, true);
            }
        } else {
            // No swap can make a run, so the whole board is dealt anew. The idle time stays above
            // the delay, so the next idle frame searches again and deals again until a move
            // exists.
            for (auto& cell : m_vCells) AssignRandomPiece(cell.get(), 1);
        }
    }
    return true;
}

// Counts the idle time up to a hint, then the plays of a hint that is showing. With
// m_nHintMaxPlays at 3, the animation restarts after plays 1 and 2, and after play 3 the hint goes
// away and the waiting starts from zero.
void CGameMatch3FromHidden::StepHint(float dt) {
    if (!m_bHintShown) {
        m_fIdleTime += dt;
        return;
    }
    IAnimationService* animations = GetMediaServices().animations;
    // Without an animation each call counts as one finished play.
    bool finished = true;
    if (animations && m_nHintAnim >= 0) {
        animations->UpdateAnimation(m_nHintAnim, dt);
        finished = animations->IsAnimationFinished(m_nHintAnim);
    }
    if (!finished) return;
    ++m_nHintPlays;
    if (m_nHintPlays >= m_nHintMaxPlays) {
        ClearHint();
        m_fIdleTime = 0.0f;
    } else if (animations && m_nHintAnim >= 0) {
        animations->RestartAnimation(m_nHintAnim);
        animations->PlayAnimation(m_nHintAnim, true);
    }
}

// Leaves m_fIdleTime alone; both callers reset it themselves, or the hint would come straight
// back.
void CGameMatch3FromHidden::ClearHint() {
    m_bHintShown = false;
    m_nHintPlays = 0;
    m_pHintCell1 = m_pHintCell2 = nullptr;
    if (IAnimationService* animations = GetMediaServices().animations; animations && m_nHintAnim >= 0) {
        animations->RestartAnimation(m_nHintAnim);
        animations->StopAnimation(m_nHintAnim);
    }
}

// Needs m_pFirstCell to be set. Each piece is sent to the other cell's home, but the pieces stay
// in their own cells until StepSwapping sees both arrive and exchanges them.
void CGameMatch3FromHidden::StartSwap(TMatch3Cell* second) {
    m_pSecondCell = second;
    m_nState = kSwapping;
    m_pFirstCell->m_Piece.m_vTarget = second->m_vHome;
    second->m_Piece.m_vTarget = m_pFirstCell->m_vHome;
    m_pFirstCell->m_Piece.m_bMoving = second->m_Piece.m_bMoving = true;
    IAnimationService* animations = GetMediaServices().animations;
    for (TMatch3Cell* cell : {m_pFirstCell, second})
        if (animations && cell->m_Piece.m_nAnim[kMatch3PlayIdle] >= 0) {
            animations->RestartAnimation(cell->m_Piece.m_nAnim[kMatch3PlayIdle]);
            animations->StopAnimation(cell->m_Piece.m_nAnim[kMatch3PlayIdle]);
        }
    ReplaceAnimation(m_pFirstCell->m_Piece.m_nAnim[kMatch3PlaySelected], -1);
    ClearHint();
    m_fIdleTime = 0.0f;
    if (second->m_Piece.m_pSprite)
        PlayPieceSound(second->m_Piece.m_pSprite->user_sound1, "pState->m_srUserSound1.c_str()");
}

// SpawnMatchParticle creates emitters without starting them. This must follow before the next
// Render, which destroys any emitter that is not working.
void CGameMatch3FromHidden::StartIdleMatchEmitters() {
    IParticleService* particles = GetMediaServices().particles;
    if (!particles) return;
    for (int emitter : m_lstMatchParticles)
        if (!particles->IsWorking(emitter)) particles->StartEmitter(emitter);
}

// Ends a swap in one or two legs. If the exchange makes a run, the board resolves it; if not, the
// pieces are sent home with s_bSwapBack set, and the second arrival exchanges them again and
// returns to kIdle.
void CGameMatch3FromHidden::StepSwapping() {
    m_fIdleTime = 0.0f;
    if (!m_pFirstCell || !m_pSecondCell) {
        m_nState = kIdle;
        return;
    }
    PlayPieceSound(words.user_sound1, "m_Description.m_srUserSound1.c_str()");
    if (m_pFirstCell->m_Piece.m_bMoving || m_pSecondCell->m_Piece.m_bMoving) return;
    // Exchanges whole pieces, positions and animations included, so each piece now belongs to the
    // cell it stands on and FindMatches sees the new order.
    std::swap(m_pFirstCell->m_Piece, m_pSecondCell->m_Piece);
    if (FindMatches()) {
        // The swap's own run is number 1 of the chain; DropAndRefill counts on from there.
        m_nCascade = 1;
        // Must come after FindMatches, since the run counts look at m_setMatched.
        if (words.type_no_demo) MakeBonusFromRuns(m_pFirstCell, m_pSecondCell);
        m_pFirstCell = m_pSecondCell = nullptr;
        m_nState = kResolving;
        StartIdleMatchEmitters();
        return;
    }
    if (s_bSwapBack) {
        m_nState = kIdle;
        s_bSwapBack = false;
        m_pFirstCell = m_pSecondCell = nullptr;
        return;
    }
    // After the exchange each piece sits in the wrong cell, so its way back leads to the other
    // cell's home.
    m_pFirstCell->m_Piece.m_vTarget = m_pSecondCell->m_vHome;
    m_pSecondCell->m_Piece.m_vTarget = m_pFirstCell->m_vHome;
    m_pFirstCell->m_Piece.m_bMoving = m_pSecondCell->m_Piece.m_bMoving = true;
    s_bSwapBack = true;
    if (m_pFirstCell->m_Piece.m_pSprite)
        PlayPieceSound(m_pFirstCell->m_Piece.m_pSprite->user_sound1, "pState->m_srUserSound1.c_str()");
}

// ---- runs ----

bool CGameMatch3FromHidden::FindMatches() {
    // Fills m_setMatched with the cells of all runs, sets off the bonuses among them, then counts
    // a hit and starts the destroy animation for each cell. It changes the board's state, so it is
    // no plain query and must run once per settled board.
    m_setMatched.clear();
    auto scan = [&](int lines, int length, bool vertical) {
        for (int line = 0; line < lines; ++line) {
            std::vector<int> run;
            Sprite* picture = nullptr;
            // Ends the current run: three or more cells are recorded, fewer are forgotten. It runs
            // at a change of picture, at an empty cell and at the end of the line, or a run
            // touching the edge would be lost.
            auto close = [&]() {
                if (run.size() >= 3) {
                    engVector sum;
                    for (int index : run) {
                        m_setMatched.insert(index);
                        sum = sum + m_vCells[static_cast<size_t>(index)]->m_vHome;
                    }
                    const float n = static_cast<float>(run.size());
                    // The mean of the homes plus half a cell is the middle of the run. Homes at x
                    // 0, 60 and 120 with cellWidth 60 give 60 + 30 = 90, the centre of the second
                    // cell.
                    SpawnMatchParticle({sum.x / n + cellWidth * 0.5f, sum.y / n + cellHeight * 0.5f}, vertical);
                }
                run.clear();
            };
            for (int at = 0; at < length; ++at) {
                TMatch3Cell* cell = vertical ? CellAt(line, at) : CellAt(at, line);
                Sprite* image = GetPieceImage(cell);
                // Pieces match when they show the same Sprite object, not when their kinds are
                // equal.
                if (image && image == picture) {
                    run.push_back(IndexOf(cell));
                    continue;
                }
                close();
                picture = image;
                if (image) run.push_back(IndexOf(cell));
            }
            close();
        }
    };
    scan(rows, columns, false);
    // A cell in both a row run and a column run enters the set once, so it takes one hit.
    scan(columns, rows, true);
    // The bonuses are listed first because DestroyCell adds cells to m_setMatched while the next
    // loop runs.
    std::vector<int> bonuses;
    for (int index : m_setMatched)
        if (m_vCells[static_cast<size_t>(index)]->m_Piece.m_nBonus != kBonusNone) bonuses.push_back(index);
    const bool setOff = !bonuses.empty();
    for (int index : bonuses) DestroyCell(m_vCells[static_cast<size_t>(index)].get());
    std::string sound;
    // Runs after the bonuses, so the cells they caught also get their hit and animation.
    for (int index : m_setMatched) {
        TMatch3Cell* cell = m_vCells[static_cast<size_t>(index)].get();
        ++cell->m_nHits;
        const int kind = cell->m_Piece.m_nKind;
        if (kind >= 0 && static_cast<size_t>(kind) < m_vPieceKinds.size() &&
            m_vPieceKinds[static_cast<size_t>(kind)]->Animations.size() >= 2) {
            // Without a destroy animation the slot is left as it is.
            const int destroy = CreatePieceAnimation(kind, kMatch3PlayDestroy);
            if (destroy >= 0) {
                ReplaceAnimation(cell->m_Piece.m_nAnim[kMatch3PlayDestroy], destroy);
                PlayCellAnimation(cell, kMatch3PlayDestroy);
            }
        }
        // One sound stands for the whole match, and none plays when a bonus went off, as that has
        // its own.
        if (m_bSoundsOn && !setOff && cell->m_Piece.m_pSprite) sound = cell->m_Piece.m_pSprite->user_sound2;
    }
    if (!sound.empty()) PlayDataSound(sound, "srPlayCellSound.c_str()");
    return !m_setMatched.empty();
}

// Adds a cell to m_setMatched and, if it holds a bonus, spreads to the cells the bonus reaches.
// Nothing is removed from the board yet; ClearLayer does that when the animations are over.
void CGameMatch3FromHidden::DestroyCell(TMatch3Cell* cell) {
    if (!cell) return;
    const int index = IndexOf(cell);
    // A cell that is already matched gets no particle of its own, because its run or an earlier
    // hit has made one.
    if (!m_setMatched.count(index)) {
        m_setMatched.insert(index);
        SpawnMatchParticle({cell->m_vHome.x + cellWidth * 0.5f, cell->m_vHome.y + cellHeight * 0.5f}, false);
    }
    const int bonus = cell->m_Piece.m_nBonus;
    if (IParticleService* particles = GetMediaServices().particles; particles && cell->m_Piece.m_hBonusParticle >= 0)
        particles->DestroyEmitter(cell->m_Piece.m_hBonusParticle);
    cell->m_Piece.m_hBonusParticle = -1;
    // The bonus is taken off before it spreads. Two bonuses in reach of each other would otherwise
    // set each other off without end: a row piece hits a column piece, whose column comes back to
    // the same cell and now finds kBonusNone.
    cell->m_Piece.m_nBonus = kBonusNone;
    const engVector at = CellCoords(cell);
    const int column = static_cast<int>(at.x), row = static_cast<int>(at.y);
    auto destroyRow = [&]() {
        for (int c = 0; c < columns; ++c) DestroyCellAt(c, row);
    };
    auto destroyColumn = [&]() {
        for (int r = 0; r < rows; ++r) DestroyCellAt(column, r);
    };
    switch (bonus) {
    case kBonusBomb:
        PlayUnlessPlaying("bonus_effect_bomb", "\"bonus_effect_bomb\"");
        for (int r = row - 1; r <= row + 1; ++r)
            for (int c = column - 1; c <= column + 1; ++c) DestroyCellAt(c, r);
        break;
    case kBonusRow:
        PlayUnlessPlaying("bonus_effect_horizontal", "\"bonus_effect_horizontal\"");
        destroyRow();
        break;
    case kBonusColumn:
        PlayUnlessPlaying("bonus_effect_vertical", "\"bonus_effect_vertical\"");
        destroyColumn();
        break;
    case kBonusCross:
        PlayUnlessPlaying("bonus_effect_cross", "\"bonus_effect_cross\"");
        destroyRow();
        destroyColumn();
        break;
    default: break;
    }
}

void CGameMatch3FromHidden::SpawnMatchParticle(const engVector& point, bool vertical) {
    IParticleService* particles = GetMediaServices().particles;
    if (!particles || words.fire_anim.empty()) return;
    const int emitter = particles->CreateEmitter(words.fire_anim);
    if (emitter < 0) return;
    const engVector at = point + words.fire_position;
    particles->SetEmitterPosition(emitter, at.x, at.y, true);
    m_lstMatchParticles.push_back(emitter);
    // Emitters are turned by 90 degrees for column runs; row runs and single cells keep the
    // default direction.
    if (vertical) particles->SetEmitterDirectionMode(emitter, 90.0f, false);
}

// Counts the cell itself plus the neighbours left and right that show its picture and are in
// m_setMatched. With equal matched pieces in columns 2 to 5, asking at column 3 gives 1 + 2 + 1 =
// 4. A different picture or the board's edge ends each side.
int CGameMatch3FromHidden::CountRowRun(TMatch3Cell* cell) {
    const engVector at = CellCoords(cell);
    const int column = static_cast<int>(at.x), row = static_cast<int>(at.y);
    Sprite* picture = GetPieceImage(cell);
    int count = 1;
    for (int step : {1, -1})
        for (int c = column + step; TMatch3Cell* next = CellAt(c, row); c += step) {
            if (GetPieceImage(next) != picture) break;
            count += m_setMatched.count(IndexOf(next)) ? 1 : 0;
        }
    return count;
}

// The same count along the column. A cell outside any column run gets 1 or a small number, since
// unmatched neighbours add nothing.
int CGameMatch3FromHidden::CountColumnRun(TMatch3Cell* cell) {
    const engVector at = CellCoords(cell);
    const int column = static_cast<int>(at.x), row = static_cast<int>(at.y);
    Sprite* picture = GetPieceImage(cell);
    int count = 1;
    for (int step : {1, -1})
        for (int r = row + step; TMatch3Cell* next = CellAt(column, r); r += step) {
            if (GetPieceImage(next) != picture) break;
            count += m_setMatched.count(IndexOf(next)) ? 1 : 0;
        }
    return count;
}

// Turns long runs through the given cells into bonuses. A run of five or more in either direction
// gives a cross, four in a row gives the row bonus and four in a column the column bonus; if both
// are four, the row wins. Three give nothing.
void CGameMatch3FromHidden::MakeBonusFromRuns(TMatch3Cell* a, TMatch3Cell* b) {
    for (TMatch3Cell* cell : {a, b}) {
        if (!cell) continue;
        const int h = CountRowRun(cell), v = CountColumnRun(cell);
        int kind = kBonusNone;
        if (h > 4 || v > 4) kind = kBonusCross;
        else if (h == 4) kind = kBonusRow;
        else if (v == 4) kind = kBonusColumn;
        if (kind == kBonusNone) continue;
        if (IParticleService* particles = GetMediaServices().particles; particles && cell->m_Piece.m_hBonusParticle >= 0)
            particles->DestroyEmitter(cell->m_Piece.m_hBonusParticle);
        // The old emitter's handle is dropped before SetBonus gives the piece its new bonus.
        cell->m_Piece.m_hBonusParticle = -1;
        if (!BonusLook(kind)) continue;
        cell->m_Piece.SetBonus(kind, *this);
        // Tells ClearLayer to leave this piece standing although its cell was matched.
        cell->m_bNewBonus = true;
    }
}

// ---- clearing and falling ----

void CGameMatch3FromHidden::StepResolving(float dt) {
    // Called each frame until the matched set is empty. One call clears the cells once their
    // animations are done, and the following call starts the fall.
    if (m_setMatched.empty()) {
        // The state is set before DropAndRefill, because that call puts it back to kResolving when
        // it finds new runs at once.
        m_nState = kFalling;
        DropAndRefill();
        return;
    }
    bool playing = false;
    // The loop does not stop at the first animation still playing: Advance is also what steps
    // them, so the rest would stand still.
    for (int index : m_setMatched) {
        TMatch3Cell* cell = m_vCells[static_cast<size_t>(index)].get();
        int& destroy = cell->m_Piece.m_nAnim[kMatch3PlayDestroy];
        if (destroy >= 0 && !Advance(destroy, dt)) playing = true;
    }
    if (playing) return;
    for (int index : m_setMatched) ClearLayer(m_vCells[static_cast<size_t>(index)].get());
    m_setMatched.clear();
}

void CGameMatch3FromHidden::ClearLayer(TMatch3Cell* cell) {
    // A mark can need several matches. With m_nHitsNeeded 2, the first match removes the piece and
    // leaves the background; the second takes one layer off and starts the hits from zero.
    const bool layerOff = cell->m_nHits >= cell->m_nHitsNeeded;
    if (layerOff && cell->m_nBack != 0 && m_pBackGroundCellSprite) {
        if (IAnimationService* animations = GetMediaServices().animations) {
            ReplaceAnimation(cell->m_nClearAnim, m_pBackGroundCellSprite->dialog.empty()
                                                     ? -1
                                                     : animations->CreateAnimation(m_pBackGroundCellSprite->dialog));
            if (cell->m_nClearAnim >= 0) animations->PlayAnimation(cell->m_nClearAnim, true);
        }
        PlayPieceSound(m_pBackGroundCellSprite->user_sound1, "m_pBackGroundCellSprite->m_srUserSound1.c_str()");
    }
    if (cell->m_bNewBonus)
        cell->m_bNewBonus = false;
    else
        ResetCell(cell);
    if (!layerOff) return;
    // Read before the layer goes down, since a cell with its last layer gone looks like one that
    // never had a mark.
    const bool wasMarked = cell->m_nBack != 0;
    cell->m_nHits = 0;
    cell->m_nBack -= 1;
    // An unmarked cell would go from 0 to -1 here and is brought back to 0.
    if (cell->m_nBack < 0 || cell->m_nSavedBack < 0) cell->m_nBack = 0;
    // The saved background follows the real one, so that undoing a bonus preview cannot bring back
    // a removed layer.
    cell->m_nSavedBack = cell->m_nBack;
    if (!wasMarked) return;
    const bool counts = !m_pLinkedGame || m_pLinkedGame->GetParam("no_linked_helper_minigame").empty();
    // The count is refreshed even when the linked game wants no lamps or finds, and before the
    // test below reads m_nMarkedCells.
    CountMarkedCells();
    if (!counts) return;
    m_LightPanel.LightNext();
    // With m_nMaxCount 5 an object is awarded at 10, 5 and 0 marks left, but not at 11.
    // m_nMaxCount must not be zero.
    if (static_cast<uint32_t>(m_nMarkedCells) % static_cast<uint32_t>(m_nMaxCount) == 0) AwardFoundObject();
}

// Pieces fall one row at a time: this waits until none is moving, then DropAndRefill sends the
// next ones. The board comes to rest when that call finds nothing more to do.
void CGameMatch3FromHidden::StepFalling() {
    m_fIdleTime = 0.0f;
    bool moving = false;
    for (size_t i = 0; i < m_vCells.size(); ++i)
        if (m_vCells[i]->m_Piece.m_bMoving) {
            m_setLanded.insert(static_cast<int>(i));
            moving = true;
        }
    if (moving) return;
    // Returning here matters: DropAndRefill may have set kResolving for new runs, and the last
    // line of this method would overwrite it.
    if (DropAndRefill()) {
        m_setLanded.clear();
        return;
    }
    for (int index : m_setLanded) {
        TMatch3Cell* cell = m_vCells[static_cast<size_t>(index)].get();
        // DropAndRefill may already have started the landing animation for this cell.
        if (cell->m_Piece.m_nAnim[kMatch3PlayLanding] >= 0) continue;
        cell->m_Piece.m_nAnim[kMatch3PlayLanding] = CreatePieceAnimation(cell->m_Piece.m_nKind, kMatch3PlayLanding);
        PlayCellAnimation(cell, kMatch3PlayLanding);
    }
    m_setLanded.clear();
    m_nState = AllCellsSettled() ? kSolved : kIdle;
}

// Lets pieces fall by one row, deals new ones at the top and, when nothing moved, looks for new
// runs. True means the board is not at rest yet.
bool CGameMatch3FromHidden::DropAndRefill() {
    bool moved = false;
    auto emptyCell = [](const TMatch3Cell* cell) { return GetPieceImage(cell) == nullptr; };
    // Going from the bottom up moves a whole column in one pass. With a gap in row 3, row 3 takes
    // the piece of row 2, row 2 that of row 1 and row 1 that of row 0. Two gaps below each other
    // take two passes.
    for (int row = rows - 1; row >= 0; --row)
        for (int column = 0; column < columns; ++column) {
            TMatch3Cell* cell = CellAt(column, row);
            TMatch3Cell* upper = CellAt(column, row - 1);
            if (!cell || !emptyCell(cell) || !upper || !upper->m_Piece.m_pSprite) continue;
            TMatch3Piece& low = cell->m_Piece;
            TMatch3Piece& high = upper->m_Piece;
            if (high.m_nBonus != kBonusNone) {
                low.m_hBonusParticle = -1;
                low.SetBonus(high.m_nBonus, *this);
                high.SetBonus(kBonusNone, *this);
            }
            low.m_pSprite = high.m_pSprite;
            low.m_nKind = high.m_nKind;
            // The piece keeps the place where it is drawn and slides from there to its new home;
            // taking m_vHome at once would make it jump.
            low.m_vPos = high.m_vPos;
            high.m_pSprite = nullptr;
            high.m_nKind = -1;
            low.m_vTarget = cell->m_vHome;
            low.m_bMoving = true;
            PlayUnlessPlaying(low.m_pSprite->move_sound, "pState->m_srMoveSound.c_str()");
            moved = true;
        }
    for (int column = 0; column < columns; ++column) {
        TMatch3Cell* top = CellAt(column, 0);
        TMatch3Cell* below = CellAt(column, 1);
        if (!top || top->m_Piece.m_pSprite || !below) continue;
        // A new piece waits until the one below has arrived, or the two would overlap at the top.
        if (!below->m_Piece.m_bMoving) {
            AssignRandomPiece(top, 1);
            top->m_Piece.m_vPos = top->m_vHome;
        }
        // mend: a top cell no piece can be dealt to (no kind of class 1) keeps no fall going. As
        // written its empty neighbour below sets the move flag in every call, and the board would
        // fall for ever, taking no input again.
        if (!below->m_Piece.m_pSprite && top->m_Piece.m_pSprite) moved = true;
    }
    bool runs = false;
    // The search runs only when nothing moved, because FindMatches counts hits and makes
    // particles, which must not happen on a board still falling.
    if (!moved && FindMatches()) {
        runs = true;
        ++m_nCascade;
        if (words.type_no_demo) {
            if (m_setMatched.size() >= 4) {
                const std::vector<int> list(m_setMatched.begin(), m_setMatched.end());
                // Asks every third matched cell for a bonus: with 7 cells, entries 0 and 3 are
                // tried, and 6 fails because 9 is more than 7.
                for (size_t i = 0; i + 3 <= list.size(); i += 3) {
                    TMatch3Cell* cell = m_vCells[static_cast<size_t>(list[i])].get();
                    MakeBonusFromRuns(cell, cell);
                }
                // Cells that received a bonus leave the set, so their pieces survive this round.
                for (int index : list)
                    if (m_vCells[static_cast<size_t>(index)]->m_bNewBonus) m_setMatched.erase(index);
            }
            // The swap is 1, the first run after a fall 2 and the second 3, so a long chain earns
            // a bomb there. The set can be empty after the erasing above, and the random pick
            // needs at least one cell.
            if (m_nCascade >= 3 && !m_setMatched.empty()) {
                m_nCascade = 0;
                auto it = m_setMatched.begin();
                std::advance(it, RandomInt(0, static_cast<int>(m_setMatched.size()) - 1));
                TMatch3Cell* cell = m_vCells[static_cast<size_t>(*it)].get();
                if (BonusLook(kBonusBomb)) {
                    cell->m_Piece.SetBonus(kBonusBomb, *this);
                    m_setMatched.erase(it);
                } else if (IParticleService* particles = GetMediaServices().particles;
                           particles && cell->m_Piece.m_hBonusParticle >= 0) {
                    particles->DestroyEmitter(cell->m_Piece.m_hBonusParticle);
                }
            }
        }
        // This holds even if every matched cell became a bonus: StepResolving then finds an empty
        // set and goes on to the fall.
        m_nState = kResolving;
        StartIdleMatchEmitters();
    }
    for (int index : m_setLanded) {
        TMatch3Cell* cell = m_vCells[static_cast<size_t>(index)].get();
        // Cells that are about to be destroyed, still move or are empty get no landing animation.
        if (m_setMatched.count(index) || cell->m_Piece.m_bMoving || !cell->m_Piece.m_pSprite) continue;
        ReplaceAnimation(cell->m_Piece.m_nAnim[kMatch3PlayLanding],
                         CreatePieceAnimation(cell->m_Piece.m_nKind, kMatch3PlayLanding));
        PlayCellAnimation(cell, kMatch3PlayLanding);
    }
    return moved || runs;
}

// ---- the hint ----

bool CGameMatch3FromHidden::FindPossibleMove(TMatch3Cell*& first, TMatch3Cell*& second) {
    // Collects the swaps that would complete a run and picks one at random. The two results stay
    // untouched when there is none, and StepIdle then deals the board anew.
    std::vector<std::pair<TMatch3Cell*, TMatch3Cell*>> candidates;
    // Looks at three cells in a line where two show one picture and the third another. If a
    // neighbour of the odd cell outside the window shows the doubled picture, swapping the two
    // makes three in a line.
    auto window = [&](bool vertical, int line, int start) {
        TMatch3Cell* cells[3];
        std::map<Sprite*, int> counts;
        for (int k = 0; k < 3; ++k) {
            cells[k] = vertical ? CellAt(line, start + k) : CellAt(start + k, line);
            if (Sprite* image = GetPieceImage(cells[k])) ++counts[image];
        }
        // Three equal or three different pictures give nothing. Two different ones beside an empty
        // cell pass here, but then no picture occurs twice and the next test stops them.
        if (counts.size() != 2) return;
        Sprite* twice = nullptr;
        for (const auto& [image, count] : counts)
            if (count == 2) twice = image;
        if (!twice) return;
        for (int k = 0; k < 3; ++k) {
            Sprite* image = GetPieceImage(cells[k]);
            if (!image || image == twice) continue;
            const engVector at = CellCoords(cells[k]);
            const int c = static_cast<int>(at.x), r = static_cast<int>(at.y);
            std::vector<TMatch3Cell*> near;
            if (!vertical) {
                // The neighbour along the line counts for an end cell alone. For the middle cell
                // both are in the window, and swapping with them would only reorder it. In A A B
                // A, the B at k = 2 finds the A to its right.
                if (k == 0) near.push_back(CellAt(c - 1, r));
                if (k == 2) near.push_back(CellAt(c + 1, r));
                near.push_back(CellAt(c, r - 1));
                near.push_back(CellAt(c, r + 1));
            } else {
                if (k == 0) near.push_back(CellAt(c, r - 1));
                if (k == 2) near.push_back(CellAt(c, r + 1));
                near.push_back(CellAt(c - 1, r));
                near.push_back(CellAt(c + 1, r));
            }
            for (TMatch3Cell* other : near)
                if (other && GetPieceImage(other) == twice) candidates.emplace_back(cells[k], other);
        }
    };
    for (int row = 0; row < rows; ++row)
        for (int j = 0; j + 3 <= columns; ++j) window(false, row, j);
    for (int column = 0; column < columns; ++column)
        for (int j = 0; j + 3 <= rows; ++j) window(true, column, j);
    if (candidates.empty()) return false;
    const auto& pick = candidates[static_cast<size_t>(RandomInt(0, static_cast<int>(candidates.size()) - 1))];
    first = pick.first;
    second = pick.second;
    return true;
}

// ---- drawing ----

void CGameMatch3FromHidden::Render() {
    // Draws from back to front: border, lamps, cells, match particles, hint and the bonus overlays
    // on top.
    const uint32_t colour = DrawColour();
    m_nCursorKind = 0;
    engVector pointer;
    GetLocationHost().PointerPosition(&pointer.x, &pointer.y);
    TMatch3Cell* hovered = CellAtPoint(pointer);
    if (m_pDynamicBorderSprite) {
        const engVector at = m_vFieldOrigin + words.dynamic_border_local_position;
        RenderSprite(m_pDynamicBorderSprite, at.x, at.y, 0.0f, 1.0f, 1.0f, &colour);
    }
    // The help button is drawn in the game's pass too, with its own look.
    if (m_pHelpButton) m_pHelpButton->Render();
    m_LightPanel.Render(m_vFieldOrigin, colour);
    RenderCells(hovered, colour);
    IParticleService* particles = GetMediaServices().particles;
    if (particles)
        for (size_t i = 0; i < m_lstMatchParticles.size();) {
            int& emitter = m_lstMatchParticles[i];
            // Finished match emitters are removed here. The index stays put after an erase, since
            // the next emitter has moved into this place.
            if (!particles->IsWorking(emitter)) {
                particles->DestroyEmitter(emitter);
                m_lstMatchParticles.erase(m_lstMatchParticles.begin() + static_cast<std::ptrdiff_t>(i));
                continue;
            }
            particles->RenderEmitter(emitter);
            ++i;
        }
    if (m_bHintShown) {
        Engine* engine = GetCoreEngine();
        // Without a hint animation, the two pieces are drawn over themselves at a random size each
        // frame, which makes them tremble.
        const bool pulse = m_nHintAnim < 0;
        const float scale = pulse && engine ? engine->Random_Float(0.9f, 1.1f) : 1.0f;
        IAnimationService* animations = GetMediaServices().animations;
        for (TMatch3Cell* cell : {m_pHintCell1, m_pHintCell2}) {
            if (!cell) continue;
            if (pulse) {
                if (Sprite* image = GetPieceImage(cell))
                    RenderSprite(image, cell->m_vHome.x, cell->m_vHome.y, 0.0f, scale, scale, &colour);
            } else if (animations) {
                animations->RenderAnimation(m_nHintAnim, cell->m_vHome.x, cell->m_vHome.y, 0.0f, 1.0f,
                                            static_cast<uint8_t>(colour >> 24));
            }
        }
    }
    RenderOverlays(m_vFieldOrigin, colour);
}

// Draws all backgrounds first and the pieces in a second pass, so a piece on its way between cells
// is not covered by a neighbour's background.
void CGameMatch3FromHidden::RenderCells(TMatch3Cell* hovered, uint32_t colour) {
    IAnimationService* animations = GetMediaServices().animations;
    // The top byte of the colour is the opacity: 0x80FFFFFF gives 128. Animations take just this
    // part.
    const uint8_t alpha = static_cast<uint8_t>(colour >> 24);
    auto playing = [&](int id) { return animations && id >= 0 && !animations->IsAnimationFinished(id); };
    auto draw = [&](int id, const engVector& at) {
        if (animations && id >= 0) animations->RenderAnimation(id, at.x, at.y, 0.0f, 1.0f, alpha);
    };
    if (m_pBackGroundCellSprite) {
        const std::vector<Sprite*>& backs = m_pBackGroundCellSprite->m_vImages[TSpriteStates::kStatesList];
        for (auto& cell : m_vCells) {
            // m_nBack is used directly as the picture number, so the preview value 3 shows the
            // fourth background. A number without a picture draws nothing.
            if (cell->m_nBack >= 0 && static_cast<size_t>(cell->m_nBack) < backs.size() && backs[static_cast<size_t>(cell->m_nBack)])
                RenderSprite(backs[static_cast<size_t>(cell->m_nBack)], cell->m_vHome.x, cell->m_vHome.y, 0.0f, 1.0f, 1.0f,
                             &colour);
            draw(cell->m_nClearAnim, cell->m_vHome);
        }
    } else {
        for (auto& cell : m_vCells) draw(cell->m_nClearAnim, cell->m_vHome);
    }
    IParticleService* particles = GetMediaServices().particles;
    for (size_t i = 0; i < m_vCells.size(); ++i) {
        TMatch3Cell& cell = *m_vCells[i];
        const TMatch3Piece& piece = cell.m_Piece;
        const float s = &cell == hovered ? kMatch3PlayHoverScale : 1.0f;
        // One look is chosen per piece, in the order destroy, selected, landing. A finished
        // animation no longer counts as playing, and the piece falls back to its still picture
        // with the idle animation over it.
        if (m_setMatched.count(static_cast<int>(i)) && playing(piece.m_nAnim[kMatch3PlayDestroy])) {
            draw(piece.m_nAnim[kMatch3PlayDestroy], piece.m_vPos);
        } else if (playing(piece.m_nAnim[kMatch3PlaySelected])) {
            draw(piece.m_nAnim[kMatch3PlaySelected], piece.m_vPos);
        } else if (playing(piece.m_nAnim[kMatch3PlayLanding])) {
            draw(piece.m_nAnim[kMatch3PlayLanding], piece.m_vPos);
        } else {
            if (Sprite* image = GetPieceImage(&cell)) {
                const float w = image->GetWidth(), h = image->GetHeight();
                // Half the growth is taken off each coordinate so the hovered piece grows around
                // its middle: a width of 50 at 1.1 becomes 55, and the picture starts 2.5 further
                // left.
                RenderSprite(image, piece.m_vPos.x - (s * w - w) * 0.5f, piece.m_vPos.y - (s * h - h) * 0.5f, 0.0f, s, s,
                             &colour);
            }
            if (piece.m_pSprite) draw(piece.m_nAnim[kMatch3PlayIdle], piece.m_vPos);
        }
        if (particles && piece.m_hBonusParticle >= 0) particles->RenderEmitter(piece.m_hBonusParticle);
    }
}
