/*
 * Runs the piece exchange game as a state machine that Update steps: in kWaiting a click picks
 * pieces, covers or a lever, in kMoving the queued sprites glide, and kSolved completes the game.
 * StepWaiting only fills m_MovingSprites with targets set; StepMoving carries them there, settles
 * a lever delivery and then asks CheckSolved for the next state. Covers and levers find pieces by
 * position alone, so places must match exactly for covers and within kNear for levers. Visibility
 * does double duty: it hides what lies under a closed cover and marks delivered pieces and beaten
 * sliders as gone.
 */
#include "minigames/set_h/SwapObject6.h"

#include <algorithm>
#include <utility>

#include "core/DebugDraw.h"
#include "core/Motion.h"
#include "data/StateRecords.h"
#include "flow/GameStateQueries.h"
#include "flow/HintButton.h"
#include "game/LocationHost.h"
#include "game/minigames/SavedStateText.h"
#include "minigames/bases/Tag2.h"
#include "minigames/shared/MiniGameMath.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateFrame.h"
#include "minigames/shared/TemplateSetUps.h"
#include "xml/XmlFiles.h"

namespace {
// Empty because a loss has nothing left to do on closing: CheckSolved resets the game as soon as
// the dialog is asked for.
void SwapObject6DialogClosed(uintptr_t, uintptr_t) {}
}  // namespace

// The movies belong to the sprites of this game and may still be playing when it ends, so they are
// released here.
CSwapObject_6::~CSwapObject_6() {
    SetHintButtonState(0);
    for (TSpriteStates& sprite : words.Sprites_Desc_States) DestroyGameMovie(sprite.m_pMovie);
}

bool CSwapObject_6::Init() { return TemplateGameInit(*this); }

bool CSwapObject_6::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

bool CSwapObject_6::InitFromDescription(const std::string& fileName) {
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    // The parent is the first sprite whose "mutex" is the sprite's "parent" (the hit test adds it).
    RelinkParentsByMutex(*this);
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        sprite.m_fAngle = CTag2::StartAngle(sprite);
        if (sprite.mutex != kCoverMutex) continue;
        // Keeps the closed and open looks in two spare lists, since FlipCover swaps the working
        // ones and they no longer tell which is which. Reset copies them back, so this must run
        // before the first Reset.
        sprite.m_vImages[TSpriteStates::kErrorList] = sprite.m_vImages[TSpriteStates::kStatesList];
        sprite.m_vImages[TSpriteStates::kFinishedList] = sprite.m_vImages[TSpriteStates::kPressList];
    }
    Reset();
    StampGate();
    return read;
}

// Makes everything visible first and hides what lies under covers in a second pass. In one pass, a
// sprite listed after its cover would be shown again. Positions also have to be back at the start
// before the second pass compares them.
void CSwapObject_6::Reset() {
    std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    for (TSpriteStates& sprite : sprites) {
        SetSpriteImage(&sprite, kImageNormal);
        sprite.position = sprite.m_vStartPosition;
        sprite.m_fAngle = CTag2::StartAngle(sprite);
        sprite.visible = true;
    }
    for (TSpriteStates& cover : sprites) {
        if (cover.mutex != kCoverMutex) continue;
        cover.m_vImages[TSpriteStates::kStatesList] = cover.m_vImages[TSpriteStates::kErrorList];
        cover.m_vImages[TSpriteStates::kPressList] = cover.m_vImages[TSpriteStates::kFinishedList];
        // The comparison is exact: a sprite even slightly off the cover's spot stays visible
        // beside the closed cover.
        for (TSpriteStates& other : sprites)
            if (&other != &cover && other.position == cover.need_position2) other.visible = false;
    }
    m_iState = kWaiting;
    m_pFirst = m_pSecond = m_pHoverSprite = nullptr;
    m_MovingSprites.clear();
    m_OpenCovers.clear();
}

TSpriteStates* CSwapObject_6::FindCoverAt(const engVector& point) {
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.mutex == kCoverMutex && sprite.need_position2 == point) return &sprite;
    return nullptr;
}

// Returns the first piece in list order within kNear, or null. Visibility is not tested, so a
// piece under a closed cover is found too.
TSpriteStates* CSwapObject_6::PieceNear(const engVector& point) {
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (IsPiece(&sprite) && IsPointWithinDistance(sprite.position, point, kNear)) return &sprite;
    return nullptr;
}

// A plain toggle: a second call undoes the first. Visibility is inverted, not set, so a cover
// needs one call per opening and one per closing to stay in step with what it hides.
void CSwapObject_6::FlipCover(TSpriteStates* cover) {
    std::swap(cover->m_vImages[TSpriteStates::kStatesList], cover->m_vImages[TSpriteStates::kPressList]);
    for (TSpriteStates& other : words.Sprites_Desc_States)
        if (&other != cover && other.position == cover->need_position2) other.visible = !other.visible;
}

// Not a pure test: in slider mode a loss opens the dialog and resets the whole game before it
// returns false. With no visible slider it returns true at once.
bool CSwapObject_6::CheckSolved() {
    if (words.type_no_demo) {
        // Sprites with "mutex" 0 are included, so scenery must also stand exactly on its
        // "need_position" for a win.
        for (const TSpriteStates& sprite : words.Sprites_Desc_States)
            if (sprite.mutex < 100 && !(sprite.position == sprite.need_position)) return false;
        return true;
    }
    bool solved = true;
    for (const TSpriteStates& slider : words.Sprites_Desc_States) {
        if (!IsSlider(&slider) || !slider.visible) continue;
        solved = false;
        // A slider at its start is never a loss, which matters for a path whose last point is also
        // the starting place.
        if (IsPointWithinDistance(slider.position, slider.m_vStartPosition, kNear)) continue;
        if (!slider.Points.empty() && IsPointWithinDistance(slider.position, slider.Points.back(), kNear)) {
            if (!words.words.empty())
                if (CBaseGui* dialog = FindDialogOnce(m_pLoseDialog, words.words, SwapObject6DialogClosed))
                    ShowFoundDialogOrReset(dialog);
            Reset();
            return false;
        }
    }
    return solved;
}

// ---- the frame ----

void CSwapObject_6::Update(float dt) {
    // Input once more than 500 ms have passed and no dialog is open.
    if (InputGateOpen(kGateMs + 1) && !ModalDialogStops()) {
        LocationHost& host = GetLocationHost();
        const bool click = host.KeyWentUp(kLeftButton);
        engVector mouse;
        host.PointerPosition(&mouse.x, &mouse.y);
        TSpriteStates* hovered = FindRotatedVisibleSpriteAt(mouse);
        SetCursorFromSprite(hovered);
        // Sliders fall between the two ranges and get no hover image. An image already at
        // kImageClicked is left alone, so a selected piece keeps its look under the pointer.
        if (hovered && hovered->mutex != 0 && (hovered->mutex < 100 || hovered->mutex >= kLeverAbove) &&
            hovered->m_nImage < kImageHover)
            SetSpriteImage(hovered, kImageHover);
        // A piece in its clicked image keeps it when the pointer leaves, as the mark of the
        // selection. Levers hold no selection, so theirs goes back to normal from the clicked
        // image too.
        if (m_pHoverSprite && m_pHoverSprite != hovered &&
            (m_pHoverSprite->m_nImage < kImageClicked ||
             (m_pHoverSprite->mutex >= kLeverAbove && m_pHoverSprite->m_nImage <= kImageClicked)))
            SetSpriteImage(m_pHoverSprite, kImageNormal);
        m_pHoverSprite = hovered;
        if (m_iState == kWaiting) {
            // False ends the frame here, so movies and the hint button are not stepped in it.
            if (!StepWaiting(hovered, click)) return;
        } else if (m_iState == kMoving) {
            StepMoving(dt);
        } else if (m_iState == kSolved) {
            CompleteOnceWithWinSound(*this);
        }
    }
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.m_pMovie) sprite.m_pMovie->Update(dt);
    StepHintButton();
}

// Runs each waiting frame with the sprite under the pointer, clicked or not. A cover click is
// handled first and then falls through: with one cover open it acts as a lever click, with two
// open it turns into a click on a hidden piece.
bool CSwapObject_6::StepWaiting(TSpriteStates* clicked, bool click) {
    if (!clicked) return true;
    if (clicked->mutex == kCoverMutex && click) {
        const auto open = std::find(m_OpenCovers.begin(), m_OpenCovers.end(), clicked);
        // Clicking an open cover closes it again; only a third one is refused, before anything is
        // flipped.
        if (open != m_OpenCovers.end()) m_OpenCovers.erase(open);
        else if (m_OpenCovers.size() >= 2) return false;
        else m_OpenCovers.push_back(clicked);
        FlipCover(clicked);
        // Both spots are now uncovered. The piece under the second cover is made the first
        // selection and the one under the first cover replaces the clicked sprite, so the ordinary
        // two-click code below does the exchange.
        if (m_OpenCovers.size() == 2) {
            TSpriteStates* a = nullptr;
            TSpriteStates* b = nullptr;
            for (TSpriteStates& sprite : words.Sprites_Desc_States) {
                if (sprite.mutex >= 100) continue;
                if (!a && sprite.position == m_OpenCovers[0]->need_position2) a = &sprite;
                if (!b && sprite.position == m_OpenCovers[1]->need_position2) b = &sprite;
            }
            m_pFirst = b;
            // A spot with no piece gives no exchange. Both covers stay open until one is clicked
            // again.
            if (!a || !b) {
                m_pFirst = m_pSecond = nullptr;
                return false;
            }
            clicked = a;
        }
    }
    if (clicked->mutex == 0 || !click) return true;
    PlayDataSound(clicked->press_sound, "pSpriteTest->m_srPressSound.c_str()");
    SetSpriteImage(clicked, kImageClicked);
    if (IsPiece(clicked)) {
        if (!m_pFirst) {
            m_pFirst = clicked;
        } else if (!m_pSecond) {
            // The first piece may have been hidden since it was picked; a hidden piece is not
            // exchanged, and the selection is dropped.
            if (!m_pFirst->visible) {
                m_pFirst = nullptr;
                return true;
            }
            m_pSecond = clicked;
        }
        if (!m_pFirst || !m_pSecond) return true;
        // The same piece clicked twice cancels the selection.
        if (m_pFirst == m_pSecond) {
            SetSpriteImage(m_pFirst, kImageNormal);
            m_pFirst = m_pSecond = nullptr;
            return true;
        }
        // Targets are taken from both pieces before either moves: with pieces at (10,0) and
        // (50,0), the first heads for (50,0) and the second for (10,0).
        m_pFirst->m_vTargetPosition = m_pSecond->position;
        m_pSecond->m_vTargetPosition = m_pFirst->position;
        m_pFirst->m_fTargetAngle = m_pSecond->m_fAngle;
        m_pSecond->m_fTargetAngle = m_pFirst->m_fAngle;
        m_MovingSprites.push_back(m_pFirst);
        m_MovingSprites.push_back(m_pSecond);
        m_pFirst = m_pSecond = nullptr;
        m_iState = kMoving;
    } else if (clicked->mutex > kLeverAbove) {
        // A lever cancels a half-made selection, so a later piece click starts a new pair.
        SetSpriteImage(m_pFirst, kImageNormal);
        SetSpriteImage(m_pSecond, kImageNormal);
        m_pFirst = m_pSecond = nullptr;
        TSpriteStates* piece = PieceNear(clicked->need_position);
        TSpriteStates* target = piece ? FindSpriteByMutex(clicked->paint) : nullptr;
        if (!target) return true;
        piece->m_vTargetPosition = target->position;
        // From here "need_position" holds the way back: StepMoving sends the piece there if the
        // delivery proves wrong.
        piece->need_position = piece->position;
        m_MovingSprites.push_back(piece);
        m_pLever = clicked;
        m_iState = kMoving;
    }
    return true;
}

// Moves each queued sprite and drops it from the list on arrival. The state changes only when the
// list has emptied, so a fast piece waits for a slow one before anything is judged.
void CSwapObject_6::StepMoving(float dt) {
    bool allArrived = true;
    std::string arrival;
    for (auto it = m_MovingSprites.begin(); it != m_MovingSprites.end();) {
        TSpriteStates* sprite = *it;
        KeepDataSoundPlaying(sprite->move_sound, "pSpt->m_srMoveSound.c_str()");
        bool moving = false, turning = false;
        if (SpeedOf(sprite->speed) > 0.0f) {
            moving = MoveTowards(sprite->position, sprite->m_vTargetPosition, SpeedOf(sprite->speed), &dt);
        } else if (!(sprite->position == sprite->m_vTargetPosition)) {
            NoteBadData("a piece without \"speed\" glides; it lands on its target at once");
            sprite->position = sprite->m_vTargetPosition;
        }
        // Turning is separate from gliding, and a sprite has arrived only when both are done.
        if (SpeedOf(sprite->max_height) > 0.0f) {
            turning = ApproachAngle(sprite->m_fAngle, sprite->m_fTargetAngle, SpeedOf(sprite->max_height));
        } else if (sprite->m_fAngle != sprite->m_fTargetAngle) {
            NoteBadData("a piece without \"max_height\" turns; it takes its angle at once");
            sprite->m_fAngle = sprite->m_fTargetAngle;
        }
        if (moving || turning) {
            allArrived = false;
            ++it;
            continue;
        }
        if (!sprite->user_sound2.empty()) arrival = sprite->user_sound2;
        SetSpriteImage(sprite, kImageNormal);
        // Exact match again: the cover closes over the piece only if it ends precisely on the
        // cover's spot.
        if (TSpriteStates* cover = FindCoverAt(sprite->position)) {
            FlipCover(cover);
            SetSpriteImage(cover, kImageNormal);
        }
        it = m_MovingSprites.erase(it);
    }
    // Arrivals close the covers through FlipCover, so the list of open ones is emptied for the
    // next pair.
    m_OpenCovers.clear();
    if (!allArrived) return;
    // One sound for the whole group: the last one found among the sprites that landed in this
    // final frame.
    PlayDataSoundOnce(arrival, "srSound.c_str()");
    if (m_pLever) {
        TSpriteStates* target = FindSpriteByMutex(m_pLever->paint);
        TSpriteStates* piece = target ? PieceNear(target->position) : nullptr;
        if (target && piece) {
            // The right piece leaves with its target and lever. The target's movie still shows,
            // since DrawSprite draws it whatever the visibility.
            if (piece->mutex == target->sequence) {
                piece->visible = target->visible = m_pLever->visible = false;
                if (!target->movie.empty() && !target->m_pMovie) target->m_pMovie = MakeGameMovie(target->movie);
            } else {
                // The way back is a second glide in the same state: clearing allArrived holds
                // kMoving, and the sliders queued here travel along with the piece.
                piece->m_vTargetPosition = piece->need_position;
                allArrived = false;
                m_MovingSprites.push_back(piece);
                AdvanceSliders();
            }
        }
        // Cleared so that the piece's return is not judged as another delivery.
        m_pLever = nullptr;
    }
    if (allArrived) m_iState = CheckSolved() ? kSolved : kWaiting;
}

// Queues each visible slider for its next path point; StepMoving does the gliding. A slider off
// its path goes to the first point. With three points and a start away from them, three wrong
// levers bring it to the last one, where CheckSolved finds the loss.
void CSwapObject_6::AdvanceSliders() {
    for (TSpriteStates& slider : words.Sprites_Desc_States) {
        if (!IsSlider(&slider) || !slider.visible || slider.Points.empty()) continue;
        const std::vector<engVector>& path = slider.Points;
        const auto on = std::find_if(path.begin(), path.end(),
                                     [&](const engVector& p) { return IsPointWithinDistance(slider.position, p, kNear); });
        if (on == path.end()) slider.m_vTargetPosition = path.front();
        else if (on + 1 != path.end()) slider.m_vTargetPosition = *(on + 1);
        else continue;
        m_MovingSprites.push_back(&slider);
    }
}

// ---- drawing ----

void CSwapObject_6::DrawSprite(TSpriteStates& sprite) {
    const engVector at = m_vFieldOrigin + sprite.position;
    const std::vector<Sprite*>& images = sprite.m_vImages[TSpriteStates::kStatesList];
    if (sprite.visible && !images.empty() && images[0]) {
        uint32_t colour = DrawColour();
        RenderSprite(images[0], at.x, at.y, sprite.m_fAngle, sprite.m_fScale, sprite.m_fScale, &colour);
    }
    // The movie is outside the visibility test, because a right delivery hides the target just as
    // its movie starts.
    if (!sprite.m_pMovie) return;
    sprite.m_pMovie->RenderAt(at, nullptr);
    if (sprite.m_pMovie->IsFinished()) DestroyGameMovie(sprite.m_pMovie);
}

void CSwapObject_6::Render() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (!sprite.render_up) DrawSprite(sprite);
}

void CSwapObject_6::RenderInterface() {
    // The base interface comes first, so the "render_up" sprites land on top of it.
    CFindObject::RenderInterface();
    if (!IsGameFieldShown(this)) return;
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.render_up) DrawSprite(sprite);
}

// ---- state ----

std::optional<std::string> CSwapObject_6::SaveState() {
    // Saving ends running glides: each moving sprite jumps to its target, so no halfway place is
    // stored.
    for (TSpriteStates* sprite : m_MovingSprites) sprite->position = sprite->m_vTargetPosition;
    TSerializeEngVectorArray state;
    if (!words.type_no_demo)
        for (const TSpriteStates& sprite : words.Sprites_Desc_States) {
            // Two entries per sprite, in list order: the sprite at index 2 owns entries 4 and 5.
            // LoadState relies on this pairing.
            state.eng_vec_array.push_back(sprite.position);
            state.eng_vec_array.push_back({sprite.visible ? 1.0f : 0.0f, 0.0f});
        }
    return SaveObjectToXmlString(state, "Serialize");
}

bool CSwapObject_6::LoadState(const char* text) {
    TSerializeEngVectorArray state;
    const bool read = ReadSavedState(state, text);
    if (read) {
        const std::vector<engVector>& points = state.eng_vec_array;
        size_t next = 0;
        for (TSpriteStates& sprite : words.Sprites_Desc_States) {
            // A short list ends the restore quietly; the remaining sprites keep what they had.
            if (next >= points.size()) break;
            sprite.position = {Finite(points[next].x), Finite(points[next].y)};
            ++next;
            if (next >= points.size()) break;
            sprite.visible = points[next].x > 0.0f;
            ++next;
        }
    }
    // Tested even when nothing was read. In slider mode, a restored slider on its last point
    // resets the game here.
    completeFlag = CheckSolved();
    return read;
}
