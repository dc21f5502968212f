/*
 * Runs a puzzle in which pieces are clicked up, carried and dropped on target points. Update
 * drives it: it finds the sprite under the pointer, then steps a state machine from waiting
 * through carrying to a drop or a glide back, and in mechanism mode finishes the frame by turning
 * the active objects. Positions are the shared truth: occupancy, win, links and counters all
 * compare coordinates exactly, so a drop copies the target's point before anything is tested
 * again. Placed flags, visibility and the active list are derived from positions, which is why
 * setup, reset, drop and load recompute them after moving sprites. The pointer lists refer into
 * words.Sprites_Desc_States, so that vector must not be resized while they are in use.
 */
#include "minigames/set_j/LinkedObjects.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "core/DebugDraw.h"
#include "core/MediaServices.h"
#include "core/Motion.h"
#include "engine/gfx/Sprite.h"
#include "engine/resources/BitmapFont.h"
#include "engine/resources/Font.h"
#include "engine/resources/ResourceManager.h"
#include "engine/util/StringSplit.h"
#include "flow/HintButton.h"
#include "game/LocationHost.h"
#include "game/minigames/FieldMiniGame.h"
#include "minigames/shared/SetMiniGame.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateBodies.h"
#include "minigames/shared/TemplateSavers.h"
#include "minigames/shared/TemplateSetUps.h"
#include "world/MovieManager.h"
#include "world/WorldObjectRegistry.h"

namespace {
constexpr float kLinkedObjectsTwoPi = 6.2831855f;
constexpr float kLinkedObjectsDegree = 3.1415927f / 180.0f;

// Exact comparison without tolerance: it holds for a dropped piece because Drop copies the
// target's coordinates bit for bit. A piece merely close to a point does not count as lying on it.
bool LinkedObjectsSame(const engVector& a, const engVector& b) { return a.x == b.x && a.y == b.y; }

// Null for an empty list; the draw helper in Render skips a null image.
Sprite* LinkedObjectsFirst(const TSpriteStates& sprite, TSpriteStates::LookList list) {
    const std::vector<Sprite*>& images = sprite.m_vImages[list];
    return images.empty() ? nullptr : images[0];
}
}  // namespace

CLinkedObjects::CLinkedObjects() = default;

// Both sound channels are stopped here and the movie is handed back to the manager that made it,
// so nothing of the game plays on after it.
CLinkedObjects::~CLinkedObjects() {
    StopChannel(m_BackSoundChannel);
    StopChannel(m_ChainSoundChannel);
    if (m_pMovie) GetMovieManager().DestroyMovie(m_pMovie);
    m_pMovie = nullptr;
    SetHintButtonState(0);
}

bool CLinkedObjects::Init() { return TemplateGameInit(*this); }

bool CLinkedObjects::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

// The handle is emptied even without a sound service, since an empty handle is what Update and
// TurnObjects take as the sign to start a sound again.
void CLinkedObjects::StopChannel(SoundChannelHandle& channel) {
    if (channel)
        if (ISoundService* sound = GetMediaServices().sound) sound->Stop(channel.get());
    channel.reset();
}

bool CLinkedObjects::IsActive(const TSpriteStates* sprite) const {
    return std::find(m_vecActive.begin(), m_vecActive.end(), sprite) != m_vecActive.end();
}

void CLinkedObjects::RemoveActive(const TSpriteStates* sprite) {
    m_vecActive.erase(std::remove(m_vecActive.begin(), m_vecActive.end(), sprite), m_vecActive.end());
}

// Builds the pointer lists afresh after the base class has read the description, so a second call
// leaves no pointers from the first. The base's result is returned unchanged; the setup below runs
// whatever it is.
bool CLinkedObjects::InitFromDescription(const std::string& fileName) {
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    m_vecTargets.clear();
    m_vecActive.clear();
    m_vecChain.clear();
    m_pDragObject = m_pHoverSprite = nullptr;
    // Collecting the chain depends on this flag alone, but TurnObjects is called only in mechanism
    // mode, so "hide_hint" has no turning effect without "type_no_demo".
    if (words.hide_hint) m_bChainMode = true;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        sprite.m_bPlaced = false;
        sprite.visible = true;
        // Targets past the cap stay out of the list, so they are neither offered for a drop nor
        // counted in the fill test.
        if (sprite.mutex == kTarget && m_vecTargets.size() < kMostListItems) m_vecTargets.push_back(&sprite);
        if (IsPiece(sprite)) {
            sprite.need_position2 = sprite.m_vStartPosition;
            sprite.icon_spt.clear();
        }
        // Turning objects are active from the start; pieces join the list later, through
        // RefreshActiveSet or at the end of a skip.
        if (Mechanism() && sprite.mutex == kTurning) m_vecActive.push_back(&sprite);
        if (LinkedObjectsSame(sprite.position, sprite.need_position)) sprite.accept_good_state = true;
        if (m_bChainMode && sprite.mutex == kChainHolder) {
            // A step needs both a point and an expected "mutex", so the shorter list decides; a
            // missing turn is filled in. Three points, two floats and one turn give two steps, the
            // second with the object's own turn.
            const size_t steps = std::min({sprite.Points.size(), sprite.floats.size(), kMostListItems});
            for (size_t i = 0; i < steps; ++i) {
                TChainStep step;
                step.turn = i < sprite.vector_int.size() ? sprite.vector_int[i] : kOwnTurn;
                // Clamped before the cast because converting a float outside the range of int is
                // undefined; 1.0e7 fits well inside.
                step.mutex = static_cast<int>(std::clamp(Finite(sprite.floats[i]), -1.0e7f, 1.0e7f));
                step.x = sprite.Points[i].x;
                step.y = sprite.Points[i].y;
                m_vecChain.push_back(step);
            }
        }
    }
    // A movie made by an earlier call is kept, so repeated setup does not create a second one.
    if (!m_pMovie && !words.steam_right_anim.empty()) {
        m_pMovie = GetMovieManager().CreateMovie(words.steam_right_anim);
        if (m_pMovie) {
            m_vMoviePos = {Finite(words.steam_position.x), Finite(words.steam_position.y)};
            m_pMovie->SetPosition(m_vMoviePos);
            m_pMovie->Reset(false);
            m_pMovie->Update(0.0f);
        }
    }
    m_pCounterFont = words.bonus_matrix.empty() ? nullptr : ::GetFont(words.bonus_matrix.c_str());
    StampGate();
    // Mend: a "step" below 0 reads as 1, as 0 does; as written the piece sent back would glide away
    // from its rest point for ever and the game would take no input again.
    const float step = SpeedOf(words.step);
    m_fMoveSpeed = step == 0.0f ? 1.0f : step;
    // The result is dropped on purpose of no use here: the call is made for its side effects, the
    // placed flags and, in fill mode, the visibility of pieces and targets.
    CheckWin();
    return read;
}

// Puts every sprite back on its start point and derives the flags again. The target and chain
// lists stay, as they depend on the description and not on play; the active list is rebuilt with
// turning objects alone.
void CLinkedObjects::Reset() {
    m_vecActive.clear();
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        sprite.m_bPlaced = false;
        sprite.visible = true;
        SetSpriteImage(&sprite, kLookNormalImage);
        sprite.position = sprite.need_position2 = sprite.m_vStartPosition;
        // Mend: the on-point tag goes with the piece's place. As written a piece placed before the
        // reset would keep it, and a save while it is carried would put it back on that target,
        // where another piece may lie by then.
        if (IsPiece(sprite)) sprite.icon_spt.clear();
        sprite.accept_good_state = LinkedObjectsSame(sprite.m_vStartPosition, sprite.need_position);
        if (Mechanism() && sprite.mutex == kTurning) m_vecActive.push_back(&sprite);
    }
    m_fFinishTimer = 0.0f;
    m_nGameState = kWaiting;
    m_pHoverSprite = m_pDragObject = nullptr;
    // Has to follow the loop, since it reads the restored positions to set placed flags and fill
    // mode visibility.
    CheckWin();
}

// Without "show_skip" nothing changes and the result is true. Otherwise Reset comes first, because
// it sets the waiting state and would undo kSolving; Update then glides the pieces home over the
// next frames.
bool CLinkedObjects::Skip() {
    if (!words.show_skip) return true;
    Reset();
    m_nGameState = kSolving;
    return false;
}

// Searches from the end of the list because Render draws from the start, so the sprite drawn
// later, on top, wins. Scenery and hidden sprites are passed over.
TSpriteStates* CLinkedObjects::PickAt(const engVector& point) {
    std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    // The test compares before it decrements, so the unsigned index stops after 0 and an empty
    // list is not entered.
    for (size_t i = sprites.size(); i-- > 0;) {
        TSpriteStates& sprite = sprites[i];
        if (sprite.mutex != 0 && sprite.visible && HitTestSprite(point, &sprite, nullptr)) return &sprite;
    }
    return nullptr;
}

// Visibility is not tested, unlike in PickAt: this is how Update finds a piece hidden inside a
// filled target.
TSpriteStates* CLinkedObjects::PieceOnPoint(const engVector& point) {
    std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    for (size_t i = sprites.size(); i-- > 0;)
        if (IsPiece(sprites[i]) && LinkedObjectsSame(sprites[i].position, point)) return &sprites[i];
    return nullptr;
}

// Returns the first fitting target in list order, not the nearest. Null means no target, which
// Drop treats as a release in the open.
TSpriteStates* CLinkedObjects::FindDropTarget(TSpriteStates* piece) {
    if (!piece) return nullptr;
    const float reach = Finite(words.divide_min_lim);
    for (TSpriteStates* target : m_vecTargets) {
        const engVector d = target->position - piece->position;
        // The limit itself is out of reach, and a reach of 0 accepts nothing. With reach 30, an
        // offset of (18, 24) is exactly 30 and is refused, while (18, 23) is about 29.2 and
        // passes. Written as a negated "less than", it also refuses a distance that is not a
        // number.
        if (!(std::sqrt(d.x * d.x + d.y * d.y) < reach)) continue;
        if (!words.back_translate_4.empty() && !LinkedObjectsSame(target->position, piece->need_position)) continue;
        bool occupied = false;
        // The carried piece is left out of the test, or it would block a target whose point it
        // happens to match exactly.
        for (const TSpriteStates& other : words.Sprites_Desc_States)
            if (&other != piece && IsPiece(other) && LinkedObjectsSame(other.position, target->position)) occupied = true;
        if (!occupied) return target;
    }
    return nullptr;
}

// Sets the placed flag of the counted pieces as well as giving the verdict, so the first loop runs
// to its end instead of stopping at the first misplaced piece. With no counted piece the plain
// verdict is true.
bool CLinkedObjects::CheckWin() {
    bool result = true;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (!IsPiece(sprite)) continue;
        if (sprite.Points.empty()) {
            if (sprite.need_position.x == kNotCounted && sprite.need_position.y == kNotCounted) continue;
            sprite.m_bPlaced = LinkedObjectsSame(sprite.position, sprite.need_position);
        } else {
            // Any listed point will do: with points (100, 50) and (200, 50), a piece at (200, 50)
            // is placed whatever its "need_position" says.
            sprite.m_bPlaced = std::any_of(sprite.Points.begin(), sprite.Points.end(),
                                           [&](const engVector& p) { return LinkedObjectsSame(sprite.position, p); });
        }
        if (!sprite.m_bPlaced) result = false;
    }
    if (words.back_translate_2.empty()) return result;
    // Fill mode starts the verdict again and judges targets instead of pieces, using the placed
    // flags just set. A misplaced piece lying on no counted target therefore does not spoil the
    // win by itself.
    result = true;
    for (TSpriteStates* target : m_vecTargets) {
        if (!target->m_pIconSprite) continue;
        bool any = false;
        for (TSpriteStates& piece : words.Sprites_Desc_States) {
            if (!IsPiece(piece) || !LinkedObjectsSame(piece.position, target->position)) continue;
            any = true;
            // A right piece is hidden and its target shown, so the next click there hits the
            // target. A wrong piece stays visible and the target is hidden, so the click hits the
            // piece directly.
            if (piece.m_bPlaced) {
                piece.visible = false;
                target->m_bPlaced = true;
                target->visible = true;
            } else {
                piece.visible = true;
                result = false;
                target->m_bPlaced = false;
                target->visible = false;
            }
        }
        // The target's placed flag is not touched here; Update clears it when it takes a piece
        // out. Render can still show the drop image, as that does not depend on visibility.
        if (!any) {
            target->visible = false;
            result = false;
        }
    }
    return result;
}

// A piece on its right place is active when the pieces it links to are on theirs. If piece 3 links
// to 1 and 2 and only 1 is in place, 3 is removed. Links to anything but pieces do not count here.
// A piece off its own place is skipped, not removed, so Update takes it off the list at pick-up.
void CLinkedObjects::RefreshActiveSet() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (!IsPiece(sprite) || !LinkedObjectsSame(sprite.position, sprite.need_position)) continue;
        bool qualifies = true;
        for (int mutex : sprite.vector_int)
            for (const TSpriteStates& linked : words.Sprites_Desc_States)
                if (IsPiece(linked) && linked.mutex == mutex && !LinkedObjectsSame(linked.position, linked.need_position))
                    qualifies = false;
        if (qualifies && !IsActive(&sprite)) m_vecActive.push_back(&sprite);
        if (!qualifies) RemoveActive(&sprite);
    }
}

// Keeps the angle in radians from 0 up to a full turn, so it does not grow over a long game. The
// remainder keeps its sign, hence the added turn: 0.01 turned by -2 degrees gives about -0.0249,
// stored as about 6.2583.
void CLinkedObjects::Turn(TSpriteStates& sprite, int degrees) {
    float angle = sprite.m_fAngle + static_cast<float>(degrees) * kLinkedObjectsDegree;
    // An infinite or undefined angle would stay undefined in every later sum, so it starts again
    // from 0.
    if (!std::isfinite(angle)) angle = 0.0f;
    angle = std::fmod(angle, kLinkedObjectsTwoPi);
    if (angle < 0.0f) angle += kLinkedObjectsTwoPi;
    sprite.m_fAngle = angle;
}

void CLinkedObjects::LookPlacedWithWords(TSpriteStates& sprite) {
    if (!words.words.empty()) SetSpriteImage(&sprite, kLookPlaced);
}

void CLinkedObjects::StartChainSound(const std::string& name) {
    if (ISoundService* sound = GetMediaServices().sound) m_ChainSoundChannel = sound->Play(name, true, "");
}

// Called once a frame in mechanism mode. Chain mode walks its steps in order; otherwise each entry
// of the active list turns while its links are active too.
void CLinkedObjects::TurnObjects() {
    if (m_bChainMode) {
        int n = 0;
        // Stops at the first step without the expected object, leaving later ones still. With
        // steps expecting 5, 7 and 9 and no 7 in place, only the first turns and n is 1. Targets
        // are left out of the search because a placed piece shares its target's exact point.
        for (const TChainStep& step : m_vecChain) {
            TSpriteStates* object = nullptr;
            for (TSpriteStates& sprite : words.Sprites_Desc_States)
                if (sprite.mutex != 0 && sprite.mutex != kTarget && sprite.position.x == step.x &&
                    sprite.position.y == step.y) {
                    object = &sprite;
                    break;
                }
            if (!object || object->mutex != step.mutex) break;
            LookPlacedWithWords(*object);
            Turn(*object, step.turn == kOwnTurn ? object->need_delta_first_angle : step.turn);
            ++n;
        }
        std::vector<std::string> names;
        SplitString(names, words.user_sound1, "|");
        for (std::string& name : names) name = TrimWhiteSpace(name);
        // The count of turning links is the index: with "a|b|c", no link picks a, one picks b, and
        // three or more fall back to "none".
        const std::string chosen = static_cast<size_t>(n) < names.size() ? names[static_cast<size_t>(n)] : "none";
        // The sound is changed only when the length changes; otherwise it would start over every
        // frame.
        if (n != m_nChainSoundIndex) {
            StopChannel(m_ChainSoundChannel);
            StartChainSound(chosen);
        }
        // Covers the first frame: the stored index begins at 0, so a chain of length 0 is no
        // change although nothing plays yet. It also tries again whenever a start gave no channel.
        if (!m_ChainSoundChannel) StartChainSound(chosen);
        m_nChainSoundIndex = n;
        return;
    }
    // The index moves on only when an entry stays, because an erase slides the next entry into its
    // slot.
    for (size_t i = 0; i < m_vecActive.size();) {
        TSpriteStates* entry = m_vecActive[i];
        bool broken = false;
        for (int mutex : entry->vector_int) {
            // A link that matches no sprite does not break the entry. Removing an entry breaks
            // those that link to it: later ones in this same pass, earlier ones in the next frame.
            TSpriteStates* linked = FindSpriteByMutex(mutex);
            if (linked && !IsActive(linked)) broken = true;
        }
        if (broken) {
            m_vecActive.erase(m_vecActive.begin() + static_cast<long>(i));
            continue;
        }
        LookPlacedWithWords(*entry);
        Turn(*entry, entry->need_delta_first_angle);
        ++i;
    }
}

// Looks at the "need_position" of all sprites, not just the dropped piece's own, so the highlight
// also comes on at a place that is right for another piece.
bool CLinkedObjects::SomeNeedPositionIs(const engVector& point) const {
    for (const TSpriteStates& sprite : words.Sprites_Desc_States)
        if (LinkedObjectsSame(sprite.need_position, point)) return true;
    return false;
}

// Either settles the piece on the target or starts its way back. While it glides, m_pDragObject
// stays set, because the kReturning state moves that piece; only a settled piece lets go of it.
bool CLinkedObjects::Drop(TSpriteStates& piece, TSpriteStates* target) {
    if (target) {
        SetSpriteImage(&piece, kLookNormalImage);
        // The rest point is left as it was, so a refused piece glides to where it last rested.
        // Clearing the tag makes a save during the glide store the start point.
        if (words.CheckButtonNeed && !LinkedObjectsSame(target->position, piece.need_position)) {
            piece.icon_spt.clear();
            piece.accept_good_state = false;
            if (Mechanism()) {
                RefreshActiveSet();
                LookPlacedWithWords(piece);
            }
            PlayDataSound(piece.user_sound2, "m_pDragObject->m_srUserSound2.c_str()");
            m_nGameState = kReturning;
            return false;
        }
        if (words.CheckButtonNeed) LookPlacedWithWords(piece);
        piece.icon_spt = "on_point";
        // Position and rest point take the target's exact values. This must come before the active
        // set and the win are worked out, since both compare coordinates for equality.
        piece.position = piece.need_position2 = target->position;
        m_nGameState = kWaiting;
        piece.accept_good_state = SomeNeedPositionIs(piece.position) || !words.back_counter_check_spt3.empty();
        if (Mechanism()) {
            RefreshActiveSet();
            LookPlacedWithWords(piece);
        }
        if (LinkedObjectsSame(piece.position, piece.need_position))
            PlayDataSound(piece.user_sound3, "m_pDragObject->m_srUserSound3.c_str()");
        else
            PlayDataSound(piece.user_sound1, "m_pDragObject->m_srUserSound1.c_str()");
        // Remembers the last placed point, which SaveState falls back on if the piece is being
        // carried again when the game is saved.
        piece.particle_fx_highlight_delta = piece.position;
        m_pDragObject = nullptr;
        // A plain game reports completion at once. The mechanism goes to kFinished instead,
        // replacing the waiting state set above, so the machine can be seen running for
        // "steam_time" first.
        if (!Mechanism()) {
            completeFlag = CheckWin();
        } else if (CheckWin()) {
            KeepDataSoundPlaying(words.sound_win, "m_Description.m_srSoundWin.c_str()");
            m_nGameState = kFinished;
        }
        return true;
    }
    piece.icon_spt.clear();
    piece.accept_good_state = false;
    if (Mechanism()) {
        RefreshActiveSet();
        LookPlacedWithWords(piece);
    }
    // Dropped in the open, a piece goes to its start point even if it was picked up from a target.
    piece.need_position2 = piece.m_vStartPosition;
    PlayDataSound(piece.user_sound2, "m_pDragObject->m_srUserSound2.c_str()");
    m_nGameState = kReturning;
    return true;
}

void CLinkedObjects::Update(float dt) {
    // Input once more than 700 ms have passed.
    if (!InputAllowed(kInputGateMs + 1)) {
        StepHintButton();
        return;
    }
    LocationHost& host = GetLocationHost();
    engVector cursor;
    host.PointerPosition(&cursor.x, &cursor.y);
    TSpriteStates* hovered = PickAt(cursor);
    if (hovered) {
        if (hovered->mutex != kTurning) SetCursorFromSprite(hovered);
        // Only the normal image gives way to the hover image, so a carried or placed look survives
        // the pointer. The test below restores images 1 and 2 alone for the same reason.
        if (hovered->m_nImage < kLookHover) SetSpriteImage(hovered, kLookHover);
    }
    if (m_pHoverSprite && m_pHoverSprite != hovered && m_pHoverSprite->m_nImage < kLookCarried)
        SetSpriteImage(m_pHoverSprite, kLookNormalImage);
    m_pHoverSprite = hovered;
    if (m_pMovie) m_pMovie->Update(dt);
    // Tried each frame while the handle is empty, so the sound begins with the first frame past
    // the input gate.
    if (!m_BackSoundChannel && !words.user_sound2.empty())
        if (ISoundService* sound = GetMediaServices().sound) m_BackSoundChannel = sound->Play(words.user_sound2, true, "");
    // Both the pick and the drop happen on a button release, so a piece is carried between two
    // clicks rather than with the button held.
    const bool released = host.KeyWentUp(CFieldMiniGame::kLeftButton);
    switch (m_nGameState) {
        case kWaiting:
            // A finished game restored goes to its wait, and nothing else happens in this frame:
            // no turning, no hint button.
            if (m_bFinished) {
                m_nGameState = kFinished;
                return;
            }
            if (!released || !hovered) break;
            // In fill mode the click lands on the filled target that hides the piece. The target
            // is emptied and the piece shown and picked in its stead; a target with no piece on it
            // stays as hovered and nothing is picked.
            if (hovered->mutex == kTarget)
                if (TSpriteStates* inside = PieceOnPoint(hovered->position)) {
                    hovered->visible = false;
                    hovered->m_bPlaced = false;
                    inside->visible = true;
                    hovered = inside;
                }
            if (IsPiece(*hovered)) {
                SetSpriteImage(hovered, kLookCarried);
                PlayDataSound(hovered->press_sound, "pSpriteTest->m_srPressSound.c_str()");
                m_nGameState = kCarrying;
                m_pDragObject = hovered;
                // Keeps the grabbed spot under the pointer. Grabbed at (110, 60), a piece at (100,
                // 50) has offset (10, 10); with the pointer at (150, 80) it lies at (140, 70).
                m_vGrabOffset = cursor - hovered->position;
                hovered->accept_good_state = false;
                // Done here because RefreshActiveSet passes over pieces that are off their place.
                // TurnObjects then drops the entries linked to this one.
                if (Mechanism()) RemoveActive(hovered);
            }
            break;
        case kCarrying:
            if (!m_pDragObject) {
                m_nGameState = kWaiting;
                break;
            }
            m_pDragObject->position = cursor - m_vGrabOffset;
            {
                // Searched again every frame, so the highlight shows in advance whether a release
                // now would find a target.
                TSpriteStates* target = FindDropTarget(m_pDragObject);
                m_pDragObject->accept_good_state = target != nullptr;
                if (released) {
                    // A piece sent back from another's target ends the frame there.
                    if (!Drop(*m_pDragObject, target)) return;
                    m_vGrabOffset = {0.0f, 0.0f};
                }
            }
            break;
        case kReturning:
            if (!m_pDragObject) {
                m_nGameState = kWaiting;
                break;
            }
            // A false result means the piece has arrived; until then it stays in this state and no
            // other can be picked.
            if (!MoveTowards(m_pDragObject->position, m_pDragObject->need_position2, m_fMoveSpeed, &dt)) {
                TSpriteStates& piece = *m_pDragObject;
                m_nGameState = kWaiting;
                SetSpriteImage(&piece, kLookNormalImage);
                if (words.CheckButtonNeed && !words.words.empty() && LinkedObjectsSame(piece.position, piece.need_position))
                    SetSpriteImage(&piece, kLookPlaced);
                piece.accept_good_state = SomeNeedPositionIs(piece.position);
                m_pDragObject = nullptr;
            }
            break;
        case kSolving: {
            bool moving = false;
            for (TSpriteStates& sprite : words.Sprites_Desc_States) {
                if (!IsPiece(sprite)) continue;
                sprite.accept_good_state = true;
                // The flag is gathered without leaving the loop, so all pieces glide together, at
                // a third of the usual speed.
                if (MoveTowards(sprite.position, sprite.need_position, m_fMoveSpeed / 3.0f, &dt)) moving = true;
            }
            if (!moving) {
                m_nGameState = kFinished;
                KeepDataSoundPlaying(words.sound_win, "m_Description.m_srSoundWin.c_str()");
                m_fFinishTimer = 0.0f;
                // After a skip no drop has filled the active list, so the pieces are entered here,
                // all of them before TurnObjects checks their links later in this frame.
                for (TSpriteStates& sprite : words.Sprites_Desc_States)
                    if (IsPiece(sprite) && !IsActive(&sprite)) m_vecActive.push_back(&sprite);
            }
            break;
        }
        case kFinished:
            m_bFinished = true;
            m_fFinishTimer += dt;
            // Strictly greater, so with "steam_time" 0 the first frame of non-zero length
            // completes the game.
            if (m_fFinishTimer > Finite(words.steam_time)) completeFlag = true;
            break;
        default: break;
    }
    // Comes after the state step, so a piece picked or dropped in this frame already counts.
    if (Mechanism()) TurnObjects();
    StepHintButton();
}

void CLinkedObjects::RenderMovie() {
    if (!m_pMovie) return;
    // Clamped before narrowing to a byte, where 300 would wrap round to 44.
    m_pMovie->SetAlpha(static_cast<uint8_t>(std::clamp(GetGameAlpha(), 0, 255)));
    m_pMovie->RenderAt(m_vMoviePos, nullptr);
}

void CLinkedObjects::Render() {
    const uint32_t colour = DrawColour();
    // Clipping needs a non-zero x in both points; a y value alone does not switch it on.
    // ResetClipping at the end depends on the same flag, so a return in between would leave the
    // clip set.
    const bool clip = words.back_fx_pos.x != 0.0f && words.back_fx_up_pos.x != 0.0f;
    if (clip) SetClipRect(words.back_fx_pos, words.back_fx_up_pos);
    if (!words.back_translate_1.empty()) RenderMovie();
    auto draw = [&](Sprite* image, const TSpriteStates& sprite, const engVector& at) {
        if (image) RenderSprite(image, at.x, at.y, sprite.m_fAngle, 1.0f, 1.0f, &colour);
    };
    std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    // Highlights get a pass of their own so that they lie beneath all the sprites, not only their
    // own.
    for (const TSpriteStates& sprite : sprites)
        if (sprite.accept_good_state)
            draw(LinkedObjectsFirst(sprite, TSpriteStates::kPressList), sprite, m_vFieldOrigin + sprite.position);
    for (const TSpriteStates& sprite : sprites) {
        const engVector at = m_vFieldOrigin + sprite.position;
        if (sprite.mutex == kTarget) {
            if (m_nGameState == kCarrying && !sprite.m_bPlaced) draw(sprite.m_pDropSprite, sprite, at);
            if (sprite.m_bPlaced) draw(sprite.m_pIconSprite, sprite, at);
        }
        if (sprite.visible) draw(LinkedObjectsFirst(sprite, TSpriteStates::kStatesList), sprite, at);
    }
    // The moving piece is drawn a second time, after the list, so that sprites later in the list
    // do not cover it.
    if (m_pDragObject && m_pDragObject->visible) {
        const engVector at = m_vFieldOrigin + m_pDragObject->position;
        if (m_pDragObject->accept_good_state)
            draw(LinkedObjectsFirst(*m_pDragObject, TSpriteStates::kPressList), *m_pDragObject, at);
        draw(LinkedObjectsFirst(*m_pDragObject, TSpriteStates::kStatesList), *m_pDragObject, at);
    }
    if (words.back_translate_1.empty()) RenderMovie();
    // Needs as many places for text as counted points. All sprites lying exactly on a point count,
    // not only pieces: three there write "x3" at the matching cell, and none writes nothing.
    if (m_pCounterFont && !words.points.empty() && words.points.size() == words.final_cells.size()) {
        const uint32_t previous = m_pCounterFont->GetDrawColor();
        m_pCounterFont->SetDrawColor(colour);
        for (size_t i = 0; i < words.points.size() && i < kMostListItems; ++i) {
            int n = 0;
            for (const TSpriteStates& sprite : sprites)
                if (LinkedObjectsSame(sprite.position, words.points[i])) ++n;
            if (n <= 0) continue;
            wchar_t text[24];
            // The size is given in wide characters, not bytes, as swprintf expects.
            std::swprintf(text, sizeof text / sizeof text[0], L"x%d", n);
            const engVector at = m_vFieldOrigin + words.final_cells[i];
            m_pCounterFont->RenderText(std::wstring_view(text), at.x, at.y, 0.0f);
        }
        // Puts the font's former colour back, so other text drawn with it is not tinted.
        m_pCounterFont->SetDrawColor(previous);
    }
    if (GetLocationHost().DeveloperSwitches().debugText) {
        ResourceManager* resources = GetWorldObjectRegistry().locationResources.get();
        if (Font* font = resources ? resources->GetFont("fnt_system") : nullptr) {
            char label[48];
            for (const TSpriteStates* target : m_vecTargets) {
                std::snprintf(label, sizeof label, "%d, %d", static_cast<int>(Finite(target->position.x)),
                              static_cast<int>(Finite(target->position.y)));
                const engVector at = m_vFieldOrigin + target->position;
                font->Render(at.x, at.y, 2, std::string_view(label));
            }
        }
    }
    if (clip) ResetClipping();
}

// A piece in motion is first really moved to a resting point: its last placed one if it still has
// the tag, else its start. A carried piece jumps back under the pointer at the next Update; a
// returning one glides on from there.
std::optional<std::string> CLinkedObjects::SaveState() {
    if ((m_nGameState == kCarrying || m_nGameState == kReturning) && m_pDragObject)
        m_pDragObject->position = OnPoint(*m_pDragObject) ? m_pDragObject->particle_fx_highlight_delta
                                                          : m_pDragObject->m_vStartPosition;
    std::vector<engVector> points;
    for (const TSpriteStates& sprite : words.Sprites_Desc_States) points.push_back(sprite.position);
    // The finished flag travels as one more point after the sprites, and LoadState finds it by
    // that order.
    points.push_back({m_bFinished ? 1.0f : 0.0f, 0.0f});
    return SetMiniGame::SavePoints(points);
}

// Null, empty or unreadable text returns false before any sprite is touched. If there are fewer
// points than sprites, the remaining sprites keep their positions and the game counts as
// unfinished.
bool CLinkedObjects::LoadState(const char* text) {
    std::vector<engVector> points;
    if (!text || !*text || !SetMiniGame::LoadPoints(text, points)) return false;
    size_t k = 0;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (k < points.size()) {
            // The entry is used up even when its numbers are rejected, so the following sprites
            // still get their own points.
            const engVector& point = points[k++];
            if (std::isfinite(point.x) && std::isfinite(point.y) && std::fabs(point.x) <= kLargestNumber &&
                std::fabs(point.y) <= kLargestNumber)
                sprite.position = point;
        }
        if (IsPiece(sprite)) {
            sprite.need_position2 = sprite.position;
            // The tag is not saved, so it is inferred: a piece away from its start point is taken
            // as placed, and its last placed point is set to match.
            sprite.accept_good_state = !LinkedObjectsSame(sprite.position, sprite.m_vStartPosition);
            if (sprite.accept_good_state) {
                sprite.icon_spt = "on_point";
                sprite.particle_fx_highlight_delta = sprite.position;
            }
        }
        if (words.CheckButtonNeed && !words.words.empty() && LinkedObjectsSame(sprite.position, sprite.need_position))
            SetSpriteImage(&sprite, kLookPlaced);
    }
    // Must wait until all positions are loaded, since a link may point to a sprite later in the
    // list.
    if (Mechanism()) RefreshActiveSet();
    // After the loop k is the number of sprites read: with five sprites and six points, the flag
    // is points[5]. If set, Update moves on to kFinished.
    m_bFinished = k < points.size() && points[k].x != 0.0f;
    CheckWin();
    return true;
}
