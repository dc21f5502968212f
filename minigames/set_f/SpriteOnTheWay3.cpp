/*
 * Runs a puzzle of sliding pieces, each moved along one axis. m_vSprites points at the sprite
 * records with a non-zero "mutex", and Update steps the phases over them: play, dragging through
 * DragStep, then Release, which starts a snap in the grid variant and otherwise goes back to play
 * or on to solved. A step is made only when CanPlace and the rules of the variant allow it. A
 * piece dragged out past its exit travels on by itself, and a skip alternates between StepSkip
 * choosing a sprite and Update moving it. The solved phase sets completeFlag.
 */
#include "minigames/set_f/SpriteOnTheWay3.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include "core/DebugDraw.h"
#include "core/SpriteHitTest.h"
#include "data/StateRecords.h"
#include "engine/gfx/Sprite.h"
#include "flow/HintButton.h"
#include "game/LocationHost.h"
#include "game/minigames/FieldMiniGame.h"
#include "game/minigames/SavedStateText.h"
#include "xml/XmlFiles.h"

namespace {
// True when `value` lies strictly between `a` and `b`, in either order.
bool SpriteOnTheWay3Between(float value, float a, float b) {
    // Both ends are excluded: 5 lies between 9 and 3, but 9 does not, so edges that merely touch
    // do not count in CanPlace.
    return std::min(a, b) < value && value < std::max(a, b);
}
}  // namespace

CSpriteOnTheWay_3::CSpriteOnTheWay_3() = default;

CSpriteOnTheWay_3::~CSpriteOnTheWay_3() {
    StopDragSound();
    m_vSprites.clear();
    m_vGrid.clear();
}

// Called from several places, among them every update once the game is complete; after the first
// call the handle is empty and the others return at once.
void CSpriteOnTheWay_3::StopDragSound() {
    if (!m_DragSound) return;
    if (ISoundService* sounds = GetMediaServices().sound) sounds->Stop(m_DragSound.get());
    m_DragSound = SoundChannelHandle();
}

// Null when the list of images is too short. Such a sprite blocks nobody and is never blocked:
// CanPlace and CheckLayer pass it, and HalfSize makes it a point.
Sprite* CSpriteOnTheWay_3::CollisionImage(const TSpriteStates& sprite) {
    const std::vector<Sprite*>& states = sprite.m_vImages[TSpriteStates::kStatesList];
    return states.size() > kCollisionImage ? states[kCollisionImage] : nullptr;
}

// Takes the hot spot as half the size, which holds only for images whose hot spot is their centre.
// All the edge tests below rest on this.
engVector CSpriteOnTheWay_3::HalfSize(const TSpriteStates& sprite) {
    const Sprite* image = CollisionImage(sprite);
    return image ? engVector{image->hotX, image->hotY} : engVector{};
}

// Both x values must be non-zero, so a window that starts at x 0 counts as not set.
bool CSpriteOnTheWay_3::WindowSet() const { return words.back_fx_pos.x != 0.0f && words.back_fx_up_pos.x != 0.0f; }

// mend (rule D): automatic moves at a "coeff_swap" of 0 or below move at 1: the game waits on
// their arrival, which such a speed never brings.
float CSpriteOnTheWay_3::AutoSpeed() const {
    const float speed = SpeedOf(words.coeff_swap);
    return speed > 0.0f ? speed : 1.0f;
}

// Fills m_vGrid[column][row] with one more point than "width" and "height" say, since these count
// cells and the points are their borders. With 6 columns, a "min_time_limit" of 60 and an origin
// at x 100, the columns stand at 100, 160 and so on to 460.
void CSpriteOnTheWay_3::BuildGrid() {
    m_vGrid.clear();
    if (!GridVariant()) return;
    const int columns = CountOf(words.width, kMostGridSide), rows = CountOf(words.height, kMostGridSide);
    const engVector origin{Finite(words.gun_delta_pos.x), Finite(words.gun_delta_pos.y)};
    const float dx = Finite(words.min_time_limit), dy = Finite(words.max_time_limit);
    std::vector<float> columnX;
    std::string item;
    // The added bar closes the last item, so the loop needs no extra step after its end.
    const std::string list = words.color_cast + "|";
    for (char c : list) {
        if (c == '|') {
            // Empty items are dropped and do not hold a place: "10||30" gives offsets for columns
            // 0 and 1, not 0 and 2.
            if (!item.empty()) columnX.push_back(NumberOf(item));
            item.clear();
        } else if (!std::isspace(static_cast<unsigned char>(c))) {
            item += c;
        }
    }
    for (int i = 0; i <= columns; ++i) {
        std::vector<engVector> column;
        for (int j = 0; j <= rows; ++j) {
            engVector point = origin + engVector{static_cast<float>(i) * dx, static_cast<float>(j) * dy};
            // A listed offset replaces the even spacing for its column only. With origin 100,
            // spacing 60 and the list "0|50|120", the columns are 100, 150, 220 and then 280,
            // which is 100 + 3 * 60 again.
            if (static_cast<size_t>(i) < columnX.size()) point.x = origin.x + columnX[static_cast<size_t>(i)];
            column.push_back(point);
        }
        m_vGrid.push_back(std::move(column));
    }
}

bool CSpriteOnTheWay_3::InitFromDescription(const std::string& fileName) {
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    // These are pointers into the description's sprite list, so they are dropped and collected
    // again after each read; adding or removing records later would leave them dangling.
    m_vSprites.clear();
    BuildGrid();
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.mutex != 0) m_vSprites.push_back(&sprite);
    // Sprites of equal "first_state" keep their data order. Render draws in this order and Update
    // takes the first hit in it, so a change here alters both.
    std::stable_sort(m_vSprites.begin(), m_vSprites.end(),
                     [](const TSpriteStates* a, const TSpriteStates* b) { return a->first_state < b->first_state; });
    m_pActiveSprite = m_pPointedSprite = m_pHoverSprite = nullptr;
    m_bInputArmed = false;
    StampGate();
    return read;
}

// Every sprite becomes visible again, whatever its record said. The solution step returns to 0 so
// that a skip plays its list from the start.
void CSpriteOnTheWay_3::Reset() {
    StopDragSound();
    m_bSkipping = false;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        sprite.position = sprite.m_vStartPosition;
        sprite.visible = true;
        ShowImageIfHas(&sprite, kImageNormal, 2);
    }
    m_pActiveSprite = nullptr;
    m_nPhase = kPhasePlay;
    m_nSolutionStep = 0;
}

// Without "show_skip" nothing changes and the answer is true. Otherwise the answer is false and
// Update plays the solution move by move until the solved phase.
bool CSpriteOnTheWay_3::Skip() {
    if (!words.show_skip) return true;
    Reset();
    // Set after Reset, which clears it.
    m_bSkipping = true;
    m_nPhase = kPhaseSkipPick;
    return false;
}

// Saves the places of all sprites in data order, those without a "mutex" included. While a skip
// runs the list stays empty, so loading that text moves nothing.
std::optional<std::string> CSpriteOnTheWay_3::SaveState() {
    TSerializeEngVectorArray state;
    if (m_nPhase != kPhaseSkipPick && m_nPhase != kPhaseSkipMove)
        for (const TSpriteStates& sprite : words.Sprites_Desc_States) state.eng_vec_array.push_back(sprite.position);
    return SaveObjectToXmlString(state, "Serialize");
}

bool CSpriteOnTheWay_3::LoadState(const char* text) {
    TSerializeEngVectorArray state;
    if (!ReadSavedState(state, text)) return false;
    std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    // Places are matched by index alone. With 5 sprites and 3 saved points the first three are
    // moved and the rest stay; surplus points are ignored.
    const size_t count = std::min(sprites.size(), state.eng_vec_array.size());
    for (size_t i = 0; i < count; ++i) {
        const engVector& point = state.eng_vec_array[i];
        // A point that is no finite number within the data's range keeps the sprite where it is.
        if (std::isfinite(point.x) && std::isfinite(point.y) && std::fabs(point.x) <= kLargestNumber &&
            std::fabs(point.y) <= kLargestNumber)
            sprites[i].position = point;
    }
    return true;
}

// Tells whether the piece can stand at x,y, given that the move runs along its own axis. Two
// stages: a cheap test of edges along that axis, then the mask test for the sprites that pass it.
// Sprites with "paint" 0 never block.
bool CSpriteOnTheWay_3::CanPlace(const TSpriteStates& piece, float x, float y) {
    Sprite* own = CollisionImage(piece);
    if (!own) return true;
    const engVector half = HalfSize(piece);
    const bool across = Horizontal(piece);
    const float now = across ? piece.position.x : piece.position.y;
    const float at = across ? x : y, h = across ? half.x : half.y;
    for (TSpriteStates* other : m_vSprites) {
        if (other == &piece || other->mutex == 0 || other->paint == 0) continue;
        Sprite* image = CollisionImage(*other);
        if (!image) continue;
        const engVector otherHalf = HalfSize(*other);
        const float o = across ? other->position.x : other->position.y, oh = across ? otherHalf.x : otherHalf.y;
        bool near = false;
        // Looks for an edge of the other sprite between the piece's present centre and its new
        // edges. A piece at 100 with half size 30 moving to 105 reaches from 75 to 135: a sprite
        // with an edge at 130 goes on to the mask test, one whose nearest edge is at 140 is passed
        // over.
        for (float edge : {o - oh, o + oh})
            near = near || SpriteOnTheWay3Between(edge, now, at - h) || SpriteOnTheWay3Between(edge, now, at + h);
        if (!near) continue;
        if (TestSpritesOverlap(image, other->position - otherHalf, own, engVector{x, y} - half, 0.0f, 255, 0, false))
            return false;
    }
    return true;
}

// Refuses a place wholly beyond a side of the frame, unless that side lies on the piece's axis and
// its "need_position" is beyond it too. A "need_position" of 0,0 means no exit. The phase changes
// only when startsLeaving is true; otherwise this is a plain question.
bool CSpriteOnTheWay_3::CheckExit(const TSpriteStates& piece, float x, float y, bool startsLeaving) {
    const engVector half = HalfSize(piece);
    const engVector low = words.gun_delta_pos, high = words.gun_delta_pos_kernel;
    const engVector need = piece.need_position, now = piece.position;
    const bool hasExit = need != engVector{};
    struct Side {
        bool beyond, exitBeyond, nowBeyond, alongAxis;
    };
    const bool across = Horizontal(piece);
    // In order left, right, top, bottom. With the right side at 500, half size 40 and an exit at
    // 700, a step from 538 to 543 is beyond for the first time and merely allowed; the next, from
    // 543 to 548, finds the piece already beyond and starts the leaving.
    const Side sides[] = {
        {x + half.x <= low.x, need.x <= low.x, now.x + half.x <= low.x, across},
        {x - half.x >= high.x, need.x >= high.x, now.x - half.x >= high.x, across},
        {y + half.y <= low.y, need.y <= low.y, now.y + half.y <= low.y, !across},
        {y - half.y >= high.y, need.y >= high.y, now.y - half.y >= high.y, !across},
    };
    for (const Side& side : sides) {
        if (!side.beyond) continue;
        if (!side.alongAxis || !hasExit || !side.exitBeyond) return false;
        if (side.nowBeyond && startsLeaving) m_nPhase = kPhaseLeaving;
    }
    return true;
}

// Compares the piece only with sprites of lower "first_state" and other "paint", and only across
// its axis: a piece running sideways needs its row free of them, wherever they stand along it.
bool CSpriteOnTheWay_3::CheckLayer(const TSpriteStates& piece, float x, float y) const {
    if (!CollisionImage(piece)) return true;
    const engVector half = HalfSize(piece);
    const float margin = Finite(words.divide_max_lim);
    const bool across = Horizontal(piece);
    for (const TSpriteStates* other : m_vSprites) {
        if (other == &piece || other->mutex == 0 || other->paint == piece.paint || other->first_state >= piece.first_state ||
            !CollisionImage(*other))
            continue;
        const engVector otherHalf = HalfSize(*other);
        const float at = across ? y : x, h = across ? half.y : half.x;
        const float o = across ? other->position.y : other->position.x, oh = across ? otherHalf.y : otherHalf.x;
        // The margin lets the two overlap a little. At 200 with half size 30 and margin 5 the
        // piece reaches to 225: a sprite whose near edge is at 230 is apart, one at 225 is not, as
        // the test is strict.
        const bool apart = at + h - margin < o - oh || o + oh < at - h + margin;
        if (!apart) return false;
    }
    return true;
}

bool CSpriteOnTheWay_3::LayersClear() const {
    for (const TSpriteStates* piece : m_vSprites)
        if (piece->mutex != 0 && !CheckLayer(*piece, piece->position.x, piece->position.y)) return false;
    return true;
}

// The first rule that applies decides alone: "spec_obj_matrix", then the grid variant, then the
// general rule at the end.
bool CSpriteOnTheWay_3::CheckGoal() {
    if (!words.spec_obj_matrix.empty()) {
        // Here "min_length" is each sprite's own radius round its target; a sprite with 0 is not
        // asked.
        for (const TSpriteStates* sprite : m_vSprites)
            if (sprite->min_length != 0.0f && !((sprite->position - sprite->need_position).Length() < sprite->min_length))
                return false;
        return true;
    }
    if (GridVariant()) {
        const TSpriteStates* key = GetSpriteById(kKeyId);
        if (!key) return false;
        if (!words.back_translate_5.empty()) return (key->position - key->need_position).Length() < kKeyNear;
        const bool alongY = !words.words.empty();
        const engVector keyHalf = HalfSize(*key);
        // A non-zero "need_state" replaces the half size taken from the key's picture.
        const float half = key->need_state != 0 ? static_cast<float>(key->need_state) : (alongY ? keyHalf.y : keyHalf.x);
        const float target = alongY ? key->need_position.y : key->need_position.x;
        for (const TSpriteStates* other : m_vSprites) {
            if (other == key) continue;
            const engVector h = HalfSize(*other);
            const float o = alongY ? other->position.y : other->position.x, oh = alongY ? h.y : h.x;
            // The stretch from the target to twice the half size beyond it must be empty. With
            // target 300 and half 40 it runs from 300 to 380: a sprite that ends at 300 or begins
            // at 380 is allowed. The key's own place is not asked.
            if (!(o + oh <= target || o - oh >= target + 2.0f * half)) return false;
        }
        return true;
    }
    for (const TSpriteStates* sprite : m_vSprites) {
        if (!words.blink_mg_objects_particle) {
            // Compared exactly, without any tolerance.
            if (sprite->position != sprite->need_position) return false;
        } else if (sprite->id != 0) {
            const float start = sprite->m_vStartPosition.x, target = sprite->need_position.x, x = sprite->position.x;
            // Passing the target counts, in the direction given by the start. From 100 to 300, x
            // 300 or 320 is enough and 299 is not; from 300 to 100, x must be 100 or less. Sprites
            // with "id" 0 are not asked.
            if (start <= target ? x < target : x > target) return false;
        }
    }
    return true;
}

// "icon_position" carries the link: x is the "brush" of the partner and y the ratio DragStep
// applies to its move. As x 0 means no link, a partner of "brush" 0 cannot be named. The link runs
// one way unless the partner's record names this piece in turn.
TSpriteStates* CSpriteOnTheWay_3::LinkedOf(const TSpriteStates& piece) {
    if (piece.icon_position.x == 0.0f) return nullptr;
    const float brush = piece.icon_position.x;
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (&sprite != &piece && static_cast<float>(sprite.brush) == brush) return &sprite;
    return nullptr;
}

void CSpriteOnTheWay_3::DragStep(const engVector& pointer) {
    TSpriteStates& piece = *m_pActiveSprite;
    // Played without looping and started again once it has ended, for as long as the drag lasts.
    if (ISoundService* sounds = GetMediaServices().sound; sounds && !words.user_sound1.empty())
        if (!m_DragSound || !sounds->IsPlaying(m_DragSound.get())) m_DragSound = sounds->Play(words.user_sound1, false, "");
    // A "step" of 0 means 7. mend: below 0 the bounds of the clamp would cross (below above above);
    // such a step reads as 0 too.
    const float limit = SpeedOf(words.step) > 0.0f ? SpeedOf(words.step) : kDefaultStep;
    const engVector step{std::clamp(pointer.x - m_vGrabPoint.x, -limit, limit),
                         std::clamp(pointer.y - m_vGrabPoint.y, -limit, limit)};
    // Moves on even when the step is cut or refused, so the rest is not made up later: a jump of
    // 20 with a limit of 7 moves the piece 7 and drops 13. Only differences of the pointer are
    // used, so the field origin plays no part.
    m_vGrabPoint = pointer;
    // The piece's move along its axis; a linked piece takes the ratio of it along its own axis.
    const float amount = Horizontal(piece) ? step.x : step.y;
    const auto moved = [amount](const TSpriteStates& sprite, float ratio) {
        return Horizontal(sprite) ? sprite.position + engVector{amount * ratio, 0.0f}
                                  : sprite.position + engVector{0.0f, amount * ratio};
    };
    const engVector candidate = moved(piece, 1.0f);
    if (words.type_no_demo) {
        // Keeps the piece on the target's side of its start. With start x 100 and target x 300, a
        // step to 98 is refused and one to 102 goes on.
        const engVector start = piece.m_vStartPosition, need = piece.need_position;
        const bool pastX = need.x >= start.x ? candidate.x < start.x : candidate.x > start.x;
        const bool pastY = need.y >= start.y ? candidate.y < start.y : candidate.y > start.y;
        if (pastX || pastY) return;
    }
    TSpriteStates* linked = LinkedOf(piece);
    const engVector linkedTo = linked ? moved(*linked, Finite(piece.icon_position.y)) : engVector{};
    // Both moves are tested before either is made, so a linked pair moves together or not at all.
    if (!CanPlace(piece, candidate.x, candidate.y) || (linked && !CanPlace(*linked, linkedTo.x, linkedTo.y))) return;
    if (GridVariant()) {
        const engVector half = HalfSize(piece);
        const engVector low = words.gun_delta_pos, high = words.gun_delta_pos_kernel;
        // The whole piece must stay strictly inside the frame; touching a side already refuses the
        // step. The goal is tested at each step, so the grid variant can be solved before the
        // release.
        if (candidate.x - half.x > low.x && candidate.x + half.x < high.x && candidate.y - half.y > low.y &&
            candidate.y + half.y < high.y) {
            piece.position = candidate;
            if (CheckGoal()) m_nPhase = kPhaseSolved;
        }
        return;
    }
    if (CheckExit(piece, candidate.x, candidate.y, false) && (!linked || CheckExit(*linked, linkedTo.x, linkedTo.y, false)) &&
        (!Layered() || CheckLayer(piece, candidate.x, candidate.y))) {
        // Asked again with true only now that every rule has agreed, and before the place changes,
        // because the test for leaving compares the old place with the new one.
        CheckExit(piece, candidate.x, candidate.y, true);
        piece.position = candidate;
        if (linked) linked->position = linkedTo;
    }
    if (Layered() && LayersClear()) m_nPhase = kPhaseSolved;
    if (words.blink_mg_objects_particle && CheckGoal()) m_nPhase = kPhaseSolved;
}

void CSpriteOnTheWay_3::Release() {
    TSpriteStates& piece = *m_pActiveSprite;
    PlaySoundOnce(piece.user_sound3, "m_pActiveObject->m_srUserSound3.c_str()");
    StopDragSound();
    // The default for all the ways out below; the goal or a snap may replace it.
    m_nPhase = kPhasePlay;
    if (!GridVariant()) {
        if (CheckGoal()) m_nPhase = kPhaseSolved;
        return;
    }
    // The snap: the nearer grid point behind the leading edge or ahead of the trailing edge, along
    // the row ("need_angle") of a piece running across or the column of one running up and down.
    const bool across = Horizontal(piece);
    const engVector half = HalfSize(piece);
    std::vector<float> stops;
    const long line = piece.need_angle;
    if (across) {
        // The grid is stored by columns, so a row is collected by taking one point from each
        // column. A "need_angle" outside the grid gives no stops.
        for (const std::vector<engVector>& column : m_vGrid)
            if (line >= 0 && static_cast<size_t>(line) < column.size()) stops.push_back(column[static_cast<size_t>(line)].x);
    } else if (line >= 0 && static_cast<size_t>(line) < m_vGrid.size()) {
        for (const engVector& point : m_vGrid[static_cast<size_t>(line)]) stops.push_back(point.y);
    }
    const float at = across ? piece.position.x : piece.position.y, h = across ? half.x : half.y;
    float behind = kNoGap, ahead = kNoGap;
    for (float stop : stops) {
        // A piece at 172 with half size 60 has edges at 112 and 232. With stops at 100, 160, 220
        // and 280, behind is 12 and ahead is 48, so it shifts back by 12 and its edges rest on 100
        // and 220. On a tie it goes back.
        if (at - h >= stop) behind = std::min(behind, at - h - stop);
        if (at + h <= stop) ahead = std::min(ahead, stop - (at + h));
    }
    engVector target = piece.position;
    if (behind < kNoGap || ahead < kNoGap) {
        const float shift = ahead < behind ? ahead : -behind;
        (across ? target.x : target.y) += shift;
    }
    // If another piece blocks the snapped place, the piece stays where it was dropped and play
    // goes on.
    if (CanPlace(piece, target.x, target.y)) {
        piece.m_vTargetPosition = target;
        m_nPhase = kPhaseSnapping;
    } else {
        piece.m_vTargetPosition = piece.position;
    }
}

// Chooses the next move of a skip. Without "points", each sprite in turn goes to its
// "need_position2"; with them, step k sends the sprite whose id is ints[k] to points[k]. The end
// of the list or an id that is not found leads to solved.
void CSpriteOnTheWay_3::StepSkip() {
    if (words.points.empty()) {
        for (TSpriteStates* sprite : m_vSprites)
            if (sprite->position != sprite->need_position2) {
                m_pActiveSprite = sprite;
                m_nPhase = kPhaseSkipMove;
                return;
            }
        m_nPhase = kPhaseSolved;
        return;
    }
    const size_t step = static_cast<size_t>(std::max(m_nSolutionStep, 0));
    if (step < words.points.size() && step < words.ints.size() && step < kMostListItems)
        if (TSpriteStates* sprite = GetSpriteById(words.ints[step])) {
            m_pActiveSprite = sprite;
            // The move phase reads its target from this field, so the listed point is written over
            // the record's own.
            sprite->need_position2 = {Finite(words.points[step].x), Finite(words.points[step].y)};
            ++m_nSolutionStep;
            m_nPhase = kPhaseSkipMove;
            return;
        }
    m_nPhase = kPhaseSolved;
}

void CSpriteOnTheWay_3::Update(float dt) {
    if (ModalDialogStops() || !InputGateOpen()) return;
    const bool held = GetLocationHost().KeyHeld(CFieldMiniGame::kLeftButton);
    const bool pressed = ClickedNow();
    const engVector pointer = PointerNow();
    TSpriteStates* hint = nullptr;
    // Searched from the end of the list, so the later sprite wins. A sprite with a "sequence" is
    // found even when it is not visible.
    for (auto it = words.Sprites_Desc_States.rbegin(); it != words.Sprites_Desc_States.rend() && !hint; ++it)
        if (((it->visible && it->mutex != 0) || it->sequence != 0) && HitTestSprite(pointer, &*it, nullptr)) hint = &*it;
    m_pPointedSprite = nullptr;
    for (TSpriteStates* sprite : m_vSprites)
        if (HitTestSprite(pointer, sprite, nullptr)) {
            m_pPointedSprite = sprite;
            break;
        }
    // Only x is tested. While the pointer is outside the window the phases stand still: a drag, a
    // snap or a skip goes on when it comes back, and a release out there is handled then.
    if (WindowSet() && (pointer.x < words.back_fx_pos.x || pointer.x > words.back_fx_pos.x + words.back_fx_up_pos.x)) {
        if (m_pHoverSprite && m_pHoverSprite != m_pPointedSprite && m_pHoverSprite->m_nImage < 3)
            SetSpriteImage(m_pHoverSprite, kImageNormal);
        m_pHoverSprite = m_pPointedSprite;
        return;
    }
    if (m_pPointedSprite && m_pPointedSprite->m_nImage < 2) {
        SetSpriteImage(m_pPointedSprite, kImageHover);
        PlayDataSound(m_pPointedSprite->user_sound2, "m_TestVSprite->m_srUserSound2.c_str()");
    }
    SetCursorFromSprite(m_pPointedSprite && m_pPointedSprite->mutex == kPieceMutex ? m_pPointedSprite : nullptr);
    // Images from 3 up are kept, so leaving a piece with the pointer does not wipe a later state.
    if (m_pHoverSprite && m_pHoverSprite != m_pPointedSprite && m_pHoverSprite->m_nImage < 3)
        SetSpriteImage(m_pHoverSprite, kImageNormal);
    if (completeFlag) StopDragSound();
    m_pHoverSprite = m_pPointedSprite;
    // The first click only arms the input and skips the phases for that frame. Play asks for a
    // held button, so one kept down still grabs on the next frame.
    if (pressed && !m_bInputArmed) {
        m_bInputArmed = true;
        return;
    }
    if (!completeFlag) {
        switch (m_nPhase) {
            case kPhasePlay:
                if (!held) break;
                // A piece that has left through its exit keeps that image and cannot be grabbed
                // again.
                if (m_pPointedSprite && m_pPointedSprite->mutex == kPieceMutex && m_pPointedSprite->m_nImage != kImageLeft) {
                    PlaySoundOnce(m_pPointedSprite->press_sound, "m_pActiveObject->m_srPressSound.c_str()");
                    m_pActiveSprite = m_pPointedSprite;
                    m_vGrabPoint = pointer;
                    m_nPhase = kPhaseDragging;
                } else if (!m_pPointedSprite && hint && hint->sequence != 0 && !hint->dialog.empty()) {
                    OpenHintDialogByName(hint->dialog);
                }
                break;
            case kPhaseDragging:
                if (!m_pActiveSprite) m_nPhase = kPhasePlay;
                else if (held) DragStep(pointer);
                else Release();
                break;
            case kPhaseSnapping:
            case kPhaseLeaving: {
                if (!m_pActiveSprite) {
                    m_nPhase = kPhasePlay;
                    break;
                }
                // Both automatic moves share this code and differ in the target and in what
                // happens on arrival; the goal is tested only once the piece is there.
                const bool leaving = m_nPhase == kPhaseLeaving;
                const engVector target = leaving ? m_pActiveSprite->need_position : m_pActiveSprite->m_vTargetPosition;
                if (MoveStep(m_pActiveSprite->position, target, AutoSpeed(), dt, "the automatic move")) break;
                if (leaving) {
                    SetSpriteImage(m_pActiveSprite, kImageLeft);
                    PlayDataSound(m_pActiveSprite->move_sound, "m_pActiveObject->m_srMoveSound.c_str()");
                }
                m_pActiveSprite = nullptr;
                m_nPhase = CheckGoal() ? kPhaseSolved : kPhasePlay;
                break;
            }
            case kPhaseSkipPick: StepSkip(); break;
            case kPhaseSkipMove: {
                if (!m_pActiveSprite) {
                    m_nPhase = kPhaseSkipPick;
                    break;
                }
                // At least 1, so that the move arrives and the skip can go on.
                const float speed = m_bSkipping ? std::max(1.0f, SpeedOf(words.time_gun_spawn)) : AutoSpeed();
                if (!MoveStep(m_pActiveSprite->position, m_pActiveSprite->need_position2, speed, dt, "the skip"))
                    m_nPhase = kPhaseSkipPick;
                break;
            }
            case kPhaseSolved:
                // A drag can reach the goal while the button is still down, without passing
                // through Release, so its sound is stopped here.
                StopDragSound();
                completeFlag = true;
                break;
            default: break;
        }
    }
    StepHintButton();
}

// Draws the sprites without a "mutex" first, then the pieces inside the window, then those without
// a "mutex" but with "brush" 1 a second time, so that they cover the pieces. The clipping must end
// before that last pass, or the window would cut them.
void CSpriteOnTheWay_3::Render() {
    for (const TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.mutex == 0 && sprite.visible) DrawSprite(sprite);
    if (WindowSet()) SetClipRect(words.back_fx_pos, words.back_fx_up_pos);
    for (const TSpriteStates* sprite : m_vSprites)
        if (sprite->visible) DrawSprite(*sprite);
    if (WindowSet()) ResetClipping();
    for (const TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.mutex == 0 && sprite.brush == 1 && sprite.visible) DrawSprite(sprite);
    if (!words.debug_info) return;
    // The frame is kept in field terms, so the origin is added to draw its four sides on the
    // screen.
    const engVector a = words.gun_delta_pos + m_vFieldOrigin, b = words.gun_delta_pos_kernel + m_vFieldOrigin;
    RenderThickLine(a.x, a.y, b.x, a.y, kDebugRed, 0.0f, 0.0f);
    RenderThickLine(b.x, a.y, b.x, b.y, kDebugRed, 0.0f, 0.0f);
    RenderThickLine(b.x, b.y, a.x, b.y, kDebugRed, 0.0f, 0.0f);
    RenderThickLine(a.x, b.y, a.x, a.y, kDebugRed, 0.0f, 0.0f);
}
