/*
 * Steps a carry-the-number puzzle once a frame: Update reads the pointer, finds the sprite under
 * it and hands both to the step of the current state. Take begins a drag, DropOnMain and DropOnSub
 * append the carried number to a sequence, and StepResultMovie settles the outcome when a drop's
 * movie ends. The sequences so far sit in m_Main and m_Subs and are judged as prefixes of their
 * targets. The sprite pointers kept as members point into words.Sprites_Desc_States, so that list
 * must not be reallocated between two calls of InitFromDescription.
 */
#include "minigames/set_e/DragInSequence.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/DebugDraw.h"
#include "core/MediaServices.h"
#include "core/Motion.h"
#include "data/StateRecords.h"
#include "engine/gfx/Sprite.h"
#include "engine/util/StringSplit.h"
#include "flow/FlowGlobals.h"
#include "flow/GameControlCenter.h"
#include "flow/GameCursor.h"
#include "flow/HintButton.h"
#include "game/LocationHost.h"
#include "game/minigames/FieldMiniGame.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/SpriteRecordOps.h"
#include "minigames/shared/TemplateBodies.h"
#include "minigames/shared/TemplateFrame.h"
#include "minigames/shared/TemplateSetUps.h"
#include "xml/XmlFiles.h"

namespace {
constexpr int kDragInSequenceHintOff = 0;
constexpr int kDragInSequenceNoCursor = -1;
constexpr int kDragInSequenceHintDialogsDone = 1;
constexpr float kDragInSequenceFlySpeed = 5.0f;

// The names of the text at "|", each without its surrounding blanks.
void DragInSequenceNames(std::vector<std::string>& out, const std::string& text) {
    SplitString(out, text, "|");
    for (std::string& name : out) name = TrimWhiteSpace(name);
    // At most 4096 names, receivers and numbers of a sequence (here and below), a bound far above any
    // game.
    if (out.size() > SetTemplateGame::kMostListItems) out.resize(SetTemplateGame::kMostListItems);
}

// The other roles show the bare look as their picture, so their m_nValue has no effect on it.
bool DragInSequenceShowsNumber(const TSpriteStates& sprite) {
    return sprite.mutex == CDragInSequence::kToken || sprite.mutex == CDragInSequence::kMain ||
           sprite.mutex == CDragInSequence::kSub;
}
}  // namespace

CDragInSequence::~CDragInSequence() {
    SetHintButtonState(kDragInSequenceHintOff);
    DestroyMovies();
}

void CDragInSequence::DestroyMovies() {
    DestroyGameMovie(m_pStateMovie);
    DestroyGameMovie(m_pResultMovie);
}

bool CDragInSequence::Init() { return TemplateGameInit(*this); }

bool CDragInSequence::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

// The token and the receivers add their number to the look: look 3 with m_nValue 4 shows image 7,
// while a source under the pointer shows image 2. Set m_nValue before calling this, as the picture
// is worked out here and nowhere follows a later change.
void CDragInSequence::SetLook(TSpriteStates& sprite, int look) {
    // The sum is made in long long so that a huge number from the data cannot overflow an int.
    const long long number = DragInSequenceShowsNumber(sprite) ? sprite.m_nValue : 0;
    const long long index = look + number;
    if (index >= 0 && index <= (1 << 20)) SetSpriteImage(&sprite, static_cast<int>(index));
    // The look is kept without the number, and even when the index was out of range, because
    // StepHover compares it with the kLook values.
    sprite.m_nCounter = look;
}

// An empty sequence is a prefix of anything. With the target 2, 5, 1 the sequence 2, 5 passes and
// 2, 1 fails. The size test must come first, since std::equal reads as many target entries as
// current has.
bool CDragInSequence::IsPrefix(const std::vector<int>& current, const std::vector<int>& target) {
    return current.size() <= target.size() && std::equal(current.begin(), current.end(), target.begin());
}

// The count of numbers given so far is also the index of the next one wanted: with the target 3,
// 1, 2 and only 3 given, this reads entry 1, which is 1.
int CDragInSequence::GetNextValue() const { return IntAt(m_MainTarget, static_cast<long>(m_Main.size())); }

// An index with no name leaves the movie that is already running in place. The position must be
// set beforehand, as it is applied here.
void CDragInSequence::MakeStateMovie(size_t index) {
    if (index >= m_StateMovies.size()) return;
    DestroyGameMovie(m_pStateMovie);
    m_pStateMovie = MakeGameMovie(m_StateMovies[index]);
    if (m_pStateMovie) m_pStateMovie->SetPosition(m_vStateMoviePosition);
}

bool CDragInSequence::InitFromDescription(const std::string& fileName) {
    DestroyMovies();
    // Cleared before the description is read, because these point at sprites of the list that was
    // loaded before.
    m_pLastHover = m_pHeld = m_pLastDropped = m_pLastSub = nullptr;
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    StampGate();
    m_Main.clear();
    m_MainTarget.clear();
    m_Subs.clear();
    m_StateMovies.clear();
    m_ResultMovies.clear();
    m_nStateMovie = 0;
    m_pToken = FindSpriteByMutex(kToken);
    m_pMainReceiver = FindSpriteByMutex(kMain);
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        sprite.position = {Finite(sprite.position.x), Finite(sprite.position.y)};
        // Reset and PutHeldBack return sprites to this place, so it is recorded after the
        // coordinates have been through Finite.
        sprite.m_vStartPosition = sprite.position;
        if (sprite.mutex == kSub) {
            SetLook(sprite, kLookShown);
            TDragInSequenceSub sub;
            SplitToInts(sub.target, sprite.need_states, "|");
            DragInSequenceNames(sub.movies, sprite.movie2);
            sub.position = sprite.particle_fx_highlight_delta;
            // Entries are stored in the order of the records, but SubOf finds them by "id". The
            // first sub-receiver in the list therefore has to carry id 1, the second id 2 and so
            // on.
            if (m_Subs.size() < kMostListItems) m_Subs.push_back(std::move(sub));
        } else if (sprite.mutex == kMain) {
            SetLook(sprite, kLookShown);
            SplitToInts(m_MainTarget, sprite.need_states, "|");
            DragInSequenceNames(m_StateMovies, sprite.movie);
            m_vStateMoviePosition = sprite.particle_fx_delta;
            DragInSequenceNames(m_ResultMovies, sprite.movie2);
            m_vResultMoviePosition = sprite.particle_fx_highlight_delta;
            // Comes after the names and the position have been read, since MakeStateMovie uses
            // both.
            if (!m_pStateMovie) MakeStateMovie(m_nStateMovie);
        }
    }
    return read;
}

// Puts the game back to its first move, both when asked from outside and after a number out of
// order. Sprites of role 0 are left as they are; all others become visible again, which also
// undoes the hide button.
void CDragInSequence::Reset() {
    m_Main.clear();
    m_nCarried = 0;
    m_nState = kIdle;
    m_bHide = false;
    m_pHeld = nullptr;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (sprite.mutex == 0) continue;
        sprite.position = sprite.m_vStartPosition;
        sprite.visible = true;
        // Zeroed before SetLook, so that the picture chosen is the look without any number.
        sprite.m_nValue = 0;
        SetLook(sprite, kLookNormal);
        if (sprite.mutex == kSub) {
            if (TDragInSequenceSub* sub = SubOf(sprite)) sub->current.clear();
            sprite.need_state = 0;
            SetLook(sprite, kLookShown);
        }
        if (sprite.mutex == kMain) SetLook(sprite, kLookShown);
    }
    m_nStateMovie = 0;
    if (m_pStateMovie && !m_StateMovies.empty()) MakeStateMovie(0);
    DestroyGameMovie(m_pResultMovie);
    // A new round starts with the first sub-receiver locked and the token free. The sub-receiver
    // is unlocked again by the check in Update or by UnlockWhenNeeded.
    if (TSpriteStates* first = FindSpriteByMutex(kSub)) first->accept_good_state = true;
    if (m_pToken) m_pToken->accept_good_state = false;
}

// Id 1 gives entry 0. An id below 1 or above the number of entries gives null, which callers have
// to test; the check for less than 1 comes before the cast, where a negative id would turn into a
// huge index.
TDragInSequenceSub* CDragInSequence::SubOf(const TSpriteStates& sprite) {
    if (sprite.id < 1 || static_cast<size_t>(sprite.id) > m_Subs.size()) return nullptr;
    return &m_Subs[static_cast<size_t>(sprite.id - 1)];
}

// The list is walked from its end because Render draws it from the front, so the sprite drawn
// later wins where two overlap. Hidden sprites and those of role 0 are passed over. `skip` keeps
// the held piece, which follows the pointer, from hiding the receiver below it.
TSpriteStates* CDragInSequence::FindSpriteAt(const engVector& point, const TSpriteStates* skip) {
    std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    for (size_t i = sprites.size(); i-- > 0;) {
        TSpriteStates& sprite = sprites[i];
        if (sprite.mutex == 0 || !sprite.visible || &sprite == skip) continue;
        // Positions are screen positions, drawn by DrawSprite without the field origin, so the
        // point is shifted by the origin for the test.
        if (HitTestSprite(point + m_vFieldOrigin, &sprite, nullptr)) return &sprite;
    }
    return nullptr;
}

// Numbers count from 1 here: number 3 plays names[2]. False means that no movie was started,
// because one is already there, the number has no name or the movie could not be made; the drop
// then takes effect at once instead of at the movie's end.
bool CDragInSequence::StartResultMovie(const std::vector<std::string>& names, int number, const engVector& at) {
    if (m_pResultMovie || number < 1 || static_cast<size_t>(number) > names.size()) return false;
    m_pResultMovie = MakeGameMovie(names[static_cast<size_t>(number - 1)]);
    if (!m_pResultMovie) return false;
    m_pResultMovie->SetPosition(at);
    // StepResultMovie measures its delays from here, and the flag lets the state movie change once
    // per result movie.
    m_fResultTimer = 0.0f;
    m_bSwitched = false;
    return true;
}

// ---- carrying ----

void CDragInSequence::Take(TSpriteStates& sprite, const engVector& pointer) {
    m_nState = kDragging;
    m_pHeld = &sprite;
    // Remembers where the pointer was before it is moved onto the sprite. While the input still
    // reports this place, Update uses the piece's own position, so the piece does not jump to the
    // click point.
    m_vPickPointer = pointer;
    GetLocationHost().MovePointer(sprite.position.x, sprite.position.y, false);
}

// The lock is lifted when the main sequence wants this sprite's "paint" next and the first
// sub-receiver has no wrong number. With the target 4, 9 and 4 already given, a sprite of paint 9
// is freed.
void CDragInSequence::UnlockWhenNeeded(TSpriteStates& sprite) {
    if (GetNextValue() == sprite.paint && !m_Subs.empty() && IsPrefix(m_Subs.front().current, m_Subs.front().target))
        sprite.accept_good_state = false;
}

void CDragInSequence::PutHeldBack(bool hidden) {
    if (!m_pHeld) return;
    // StepResultMovie puts this piece back in hand after the movie, and Render looks at whether it
    // is visible.
    m_pLastDropped = m_pHeld;
    m_nCarried = 0;
    // The token loses its number, a carried sub-receiver keeps its own. This precedes SetLook,
    // which adds the number to the picture index.
    m_pHeld->m_nValue = m_pHeld->mutex == kToken ? 0 : m_pHeld->m_nValue;
    SetLook(*m_pHeld, kLookNormal);
    m_pHeld->visible = !hidden;
    m_pHeld->position = m_pHeld->m_vStartPosition;
    m_pHeld = nullptr;
}

// Adds the number first and judges the sequence afterwards. A wrong number without a movie resets
// at once; with a movie the reset waits for its end.
void CDragInSequence::DropOnMain(int number) {
    if (m_Main.size() < kMostListItems) m_Main.push_back(number);
    if (m_pMainReceiver) {
        m_pMainReceiver->m_nValue = number;
        SetLook(*m_pMainReceiver, kLookShown);
    }
    const bool prefix = IsPrefix(m_Main, m_MainTarget);
    // A result movie started on the next line replaces kComplete by kMainMovie, so the last movie
    // is still seen; StepResultMovie tests for completion again.
    if (prefix && IsSequenceComplete()) m_nState = kComplete;
    if (StartResultMovie(m_ResultMovies, number, m_vResultMoviePosition)) m_nState = kMainMovie;
    TSpriteStates* held = m_pHeld;
    if (!prefix) {
        if (m_nState == kMainMovie) {
            // The empty sequence is the mark by which StepResultMovie knows that the number was
            // wrong. It also brings back state movie 0.
            m_Main.clear();
        } else {
            Reset();
            return;
        }
    }
    // While a movie plays or the game is won the piece stays invisible; otherwise it is back at
    // its start and can be taken again.
    const bool hidden = m_nState == kMainMovie || m_nState == kComplete;
    if (!hidden) m_nState = kIdle;
    m_pHeld = held;
    PutHeldBack(hidden);
}

void CDragInSequence::DropOnSub(TSpriteStates& sprite, int number) {
    TDragInSequenceSub* sub = SubOf(sprite);
    if (!sub) return;
    if (sub->current.size() < kMostListItems) sub->current.push_back(number);
    // need_state 1 means solved: StepDragging then drops no more numbers here, and StepIdle lets
    // the piece be carried once it is unlocked.
    if (IsPrefix(sub->current, sub->target) && sub->current == sub->target) sprite.need_state = 1;
    if (!m_Subs.empty() && StartResultMovie(m_Subs.back().movies, number, sub->position)) m_nState = kSubMovie;
    const bool hidden = m_nState == kSubMovie;
    // Kept for StepResultMovie, which changes the picture of this sub-receiver only after its
    // timer.
    m_nLastGiven = number;
    m_pLastSub = &sprite;
    if (!hidden) {
        m_nState = kIdle;
        if (!IsPrefix(sub->current, sub->target)) {
            Reset();
            return;
        }
    }
    PutHeldBack(hidden);
}

// ---- the frame ----

void CDragInSequence::Update(float dt) {
    if (!InputAllowed()) return;
    const TemplatePointer input = ReadTemplatePointer();
    engVector pointer = input.at;
    TSpriteStates* hovered = FindSpriteAt(pointer, m_nState == kDragging ? m_pHeld : nullptr);
    StepHover(hovered);
    // Lasts until the first frame in which the pointer reports a new place; after that the real
    // pointer is used.
    if (m_nState == kDragging && m_vPickPointer) {
        if (*m_vPickPointer == pointer && m_pHeld)
            pointer = m_pHeld->position;
        else
            m_vPickPointer.reset();
    }
    if (m_pStateMovie) m_pStateMovie->Update(dt);
    // Checked each frame, so the lock opens as soon as the main sequence reaches the
    // sub-receiver's number, whichever way it got there, a loaded state included.
    if (TSpriteStates* firstSub = FindSpriteByMutex(kSub))
        if (GetNextValue() == firstSub->paint && !m_Subs.empty() &&
            IsPrefix(m_Subs.front().current, m_Subs.front().target)) {
            firstSub->accept_good_state = false;
            if (m_pToken) m_pToken->accept_good_state = false;
        }
    switch (m_nState) {
        // The first argument is null both without a press and for a press on empty ground, so
        // StepIdle needs only one test.
        case kIdle: StepIdle(input.pressed ? hovered : nullptr, hovered, pointer); break;
        case kDragging: StepDragging(input.pressed, hovered, pointer); break;
        case kFlyingBack:
            // The flight goes on while MoveTowards returns true; the first false ends it and lets
            // go of the piece.
            if (!m_pHeld || !MoveTowards(m_pHeld->position, m_pHeld->m_vStartPosition, kDragInSequenceFlySpeed, &dt)) {
                if (m_pHeld) SetSpriteImage(m_pHeld, kLookNormal);
                m_nState = kIdle;
                m_pHeld = nullptr;
            }
            break;
        case kMainMovie:
        case kSubMovie: StepResultMovie(dt); break;
        case kComplete:
            if (g_pGameControlCenter) g_pGameControlCenter->SetHintDialogsState(kDragInSequenceHintDialogsDone);
            completeFlag = true;
            break;
        default: break;
    }
    StepHintButton();
}

void CDragInSequence::StepHover(TSpriteStates* hovered) {
    // A sprite that shows look 3 is left alone, so hovering does not wipe a picture chosen by the
    // game. Receivers are left out because they stay on look 3.
    if (hovered && hovered->mutex != kMain && hovered->mutex != kSub && hovered->m_nCounter < kLookHover)
        SetLook(*hovered, kLookHover);
    if (m_pLastHover && m_pLastHover != hovered && m_pLastHover->m_nCounter < kLookShown)
        SetLook(*m_pLastHover, kLookNormal);
    m_pLastHover = hovered;
    if (hovered && hovered->mutex != 0 && hovered->mutex != kSource && hovered->mutex != kMain && hovered->mutex != kSub)
        SetCursorFromSprite(hovered);
}

// Idle: a press (`pressed`, the sprite under it) takes the token or an open sub piece, opens a
// piece's hint or toggles the hide button; the token's and the sub pieces' cursors follow `hovered`.
void CDragInSequence::StepIdle(TSpriteStates* pressed, TSpriteStates* hovered, const engVector& pointer) {
    if (pressed) {
        // The order of these branches matters: the tests for a free token and a free sub-receiver
        // come first, so the later branches for the same sprites deal with locked or unsolved
        // ones.
        if (pressed == m_pToken && !pressed->accept_good_state && !m_bHide) {
            Take(*pressed, pointer);
            SetLook(*pressed, kLookShown);
        } else if (pressed->mutex == kSub && pressed->need_state && !pressed->accept_good_state) {
            if (m_pToken) m_pToken->visible = false;
            // Chooses the value that makes SetLook land on the last picture: with 8 pictures the
            // last index is 7, the value becomes 4 and 3 + 4 is 7. With fewer than four pictures
            // the value stays 0.
            const long last = static_cast<long>(pressed->m_vImages[TSpriteStates::kStatesList].size()) - 1;
            pressed->m_nValue = static_cast<int>(std::max(0L, last - kLookShown));
            SetLook(*pressed, kLookShown);
            Take(*pressed, pointer);
            // A sub-receiver has its number from the start and needs no source, unlike the token,
            // which is taken with nothing loaded.
            m_nCarried = pressed->paint;
        } else if (pressed == m_pToken && pressed->accept_good_state) {
            if (!pressed->error_dialog.empty()) OpenHintDialogByName(pressed->error_dialog);
        } else if (pressed->mutex == kSub) {
            const std::string& dialog = pressed->need_state ? pressed->error_dialog : pressed->dialog;
            if (!dialog.empty()) OpenHintDialogByName(dialog);
        } else if (pressed->mutex == kHide) {
            m_bHide = !m_bHide;
            SetLook(*pressed, m_bHide ? kLookShown : kLookNormal);
            for (TSpriteStates& sprite : words.Sprites_Desc_States)
                if (&sprite != pressed) sprite.visible = !m_bHide;
        }
    }
    // The second test guards against both pointers being null, which would compare equal. The two
    // cursor names swap meaning: "neighbors" is for a locked token but for a free sub-receiver.
    if (hovered == m_pToken && hovered)
        SetCursorByName(hovered->accept_good_state ? hovered->neighbors : hovered->cursor);
    else if (hovered && hovered->mutex == kSub)
        SetCursorByName(hovered->need_state && !hovered->accept_good_state ? hovered->neighbors : hovered->cursor);
}

// Dragging: the held piece follows the pointer; a press fills the token at a source, drops on the
// main piece or an open sub piece, or, over nothing with nothing carried, sends the piece back.
void CDragInSequence::StepDragging(bool pressed, TSpriteStates* hovered, const engVector& pointer) {
    if (!m_pHeld) {
        m_nState = kIdle;
        return;
    }
    if (!pressed) {
        m_pHeld->position = pointer;
    } else if (!hovered) {
        // With a number in hand a press on empty ground does nothing and the drag goes on.
        if (m_nCarried == 0) m_nState = kFlyingBack;
    } else {
        UnlockWhenNeeded(*hovered);
        if (hovered->mutex == kSource && m_pHeld == m_pToken) {
            // Replaces a number loaded earlier. As 0 stands for nothing carried, a source of paint
            // 0 leaves the token empty.
            m_nCarried = hovered->paint;
            m_pToken->m_nValue = m_nCarried;
            SetLook(*m_pToken, kLookShown);
            KeepDataSoundPlaying(hovered->press_sound, "pSpriteTest->m_srPressSound.c_str()");
        } else if (hovered->mutex == kMain && m_nCarried != 0) {
            DropOnMain(m_nCarried);
        } else if (hovered->mutex == kSub && !hovered->need_state && m_nCarried != 0) {
            DropOnSub(*hovered, m_nCarried);
        }
    }
    // The state is tested again because a drop above may have ended the drag.
    if (m_nState == kDragging && words.back_translate_1.empty()) {
        m_nCursorKind = kDragInSequenceNoCursor;
        SetGameCursor(kDragInSequenceNoCursor);
    }
}

// A drop's movie: the main piece switches its state movie after "max_count" seconds, a sub piece
// shows its value after its timer; at the movie's end the piece is held again, and an emptied main
// sequence or a wrong sub sequence resets the game, a complete one wins.
void CDragInSequence::StepResultMovie(float dt) {
    if (m_pResultMovie) m_pResultMovie->Update(dt);
    m_fResultTimer += dt;
    if (m_nState == kMainMovie && !m_bSwitched && m_fResultTimer > static_cast<float>(words.max_count)) {
        m_bSwitched = true;
        // The last number given is the index itself: after 2, 5 movie 5 is made, counted from 0,
        // while result movies count from 1. Negative numbers are raised to 0 before the cast.
        m_nStateMovie = m_Main.empty() ? 0 : static_cast<size_t>(std::max(0, m_Main.back()));
        MakeStateMovie(m_nStateMovie);
    }
    TDragInSequenceSub* sub = m_pLastSub ? SubOf(*m_pLastSub) : nullptr;
    if (m_nState == kSubMovie && m_pLastSub && m_pLastSub->timer != 0.0f && m_fResultTimer > m_pLastSub->timer) {
        // A right number appears on the sub-receiver, a wrong one shows as 0.
        m_pLastSub->m_nValue = sub && IsPrefix(sub->current, sub->target) ? m_nLastGiven : 0;
        SetLook(*m_pLastSub, kLookShown);
    }
    if (m_pResultMovie && !m_pResultMovie->IsFinished()) return;
    DestroyGameMovie(m_pResultMovie);
    // Read before the state is overwritten. Dragging is set first as the ordinary outcome, and the
    // tests at the end may replace it by a reset or the win.
    const bool main = m_nState == kMainMovie;
    m_nState = kDragging;
    m_pHeld = m_pLastDropped;
    if (m_pHeld) m_pHeld->visible = true;
    m_fResultTimer = 0.0f;
    if (main && m_Main.empty()) Reset();
    else if (main && IsSequenceComplete()) m_nState = kComplete;
    else if (!main && sub && !IsPrefix(sub->current, sub->target)) Reset();
}

// ---- the state text ----

std::optional<std::string> CDragInSequence::SaveState() {
    // The text has no room for a running movie, so frames are stepped until it is over; the step
    // returns true while more are needed.
    SettleForSave([this](float step) {
        if (m_nState != kMainMovie && m_nState != kSubMovie) return false;
        Update(step);
        return m_nState == kMainMovie || m_nState == kSubMovie;
    });
    std::vector<TIntAndVector> items;
    // Every sprite gets an item, even an empty one, because LoadState pairs items and sprites by
    // their index.
    for (const TSpriteStates& sprite : words.Sprites_Desc_States) {
        TIntAndVector item;
        if (sprite.mutex == kMain) {
            item.int_ = m_pStateMovie ? static_cast<int>(m_nStateMovie) : 0;
            item.path = m_Main;
        } else if (sprite.mutex == kSub) {
            if (const TDragInSequenceSub* sub = SubOf(sprite)) {
                item.int_ = sub->current.empty() ? 0 : sub->current.back();
                item.path = sub->current;
            }
        }
        items.push_back(std::move(item));
    }
    return SaveObjectToXmlString(items, "Serialize");
}

// Null, empty or unreadable text returns false before anything is changed. If the counts differ,
// the extra sprites or items are ignored.
bool CDragInSequence::LoadState(const char* text) {
    std::vector<TIntAndVector> items;
    if (!text || !*text || !LoadObjectFromXmlString(items, text)) return false;
    std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    for (size_t i = 0; i < sprites.size() && i < items.size(); ++i) {
        TSpriteStates& sprite = sprites[i];
        std::vector<int> path = items[i].path;
        if (path.size() > kMostListItems) path.resize(kMostListItems);
        if (sprite.mutex == kMain) {
            m_Main = path;
            m_nStateMovie = static_cast<size_t>(std::max(0, items[i].int_));
            MakeStateMovie(m_nStateMovie);
        } else if (sprite.mutex == kSub) {
            TDragInSequenceSub* sub = SubOf(sprite);
            if (!sub) continue;
            sub->current = path;
            sprite.m_nValue = items[i].int_;
            SetLook(sprite, kLookShown);
            // Solved or not is worked out from the sequences, as the text does not hold it.
            sprite.need_state = sub->current == sub->target ? 1 : 0;
        }
    }
    return true;
}

// ---- drawing ----

void CDragInSequence::DrawSprite(const TSpriteStates& sprite, uint32_t colour) {
    Sprite* image = ShownSpriteImage(&sprite);
    if (!image || !sprite.visible) return;
    RenderSprite(image, sprite.position.x, sprite.position.y, sprite.m_fAngle, 1.0f, 1.0f, &colour);
}

void CDragInSequence::Render() {
    const uint32_t colour = DrawColour();
    // Clamped before the narrowing cast, which would turn 300 into 44.
    const uint8_t alpha = static_cast<uint8_t>(std::clamp(GetGameAlpha(), 0, 255));
    // Tokens are held back so that they can be drawn above the state movie.
    for (const TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.mutex != kToken) DrawSprite(sprite, colour);
    if (m_pStateMovie) {
        m_pStateMovie->SetAlpha(alpha);
        m_pStateMovie->RenderAt(m_vStateMoviePosition, nullptr);
    }
    // A dropped piece that is still invisible means that its movie is playing or the game is won,
    // so the token is not drawn either.
    if ((m_nState == kIdle || m_nState == kDragging) && (!m_pLastDropped || m_pLastDropped->visible)) {
        const TSpriteStates* lastToken = nullptr;
        for (const TSpriteStates& sprite : words.Sprites_Desc_States)
            if (sprite.mutex == kToken) lastToken = &sprite;
        if (lastToken) DrawSprite(*lastToken, colour);
    }
    // Drawn once more to lie above the rest; during the flight back this is what draws the token.
    if (m_pHeld) DrawSprite(*m_pHeld, colour);
    if (m_bHide)
        if (const TSpriteStates* hide = FindSpriteByMutex(kHide)) DrawSprite(*hide, colour);
    if ((m_nState == kMainMovie || m_nState == kSubMovie) && m_pResultMovie && !m_pResultMovie->IsFinished()) {
        m_pResultMovie->SetAlpha(alpha);
        m_pResultMovie->Render();
    }
}
