/*
 * Ferries characters between two banks by boat, under the rule that a guarded one may not stand
 * ashore without its guard. Three sets of sprite pointers (left, right, aboard) hold who is where,
 * while the boat's "vector_int" holds the seats; Board and Unload have to change set, seat,
 * position and parent together. Update turns clicks into those moves or into a crossing and tests
 * for the win after each. A refused move only starts a countdown on the sprite at fault, which
 * Render shows as an error image. The set-up has to run again whenever the sprite list is read.
 */
#include "minigames/set_h/PuzzleGame1.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

#include "core/DebugDraw.h"
#include "core/Motion.h"
#include "data/MiniGameDescription.h"
#include "engine/gfx/Sprite.h"
#include "flow/HintButton.h"
#include "game/LocationHost.h"
#include "game/minigames/EmptyState.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateSetUps.h"

namespace {

constexpr int kPuzzleGame1LeftButton = 1;
constexpr float kPuzzleGame1Pi = 3.1415927f, kPuzzleGame1TwoPi = 6.2831855f;
constexpr size_t kPuzzleGame1FacingImages = 5;

}  // namespace

CPuzzleGame1::~CPuzzleGame1() { SetHintButtonState(0); }

bool CPuzzleGame1::Init() { return TemplateGameInit(*this); }

bool CPuzzleGame1::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

engVector CPuzzleGame1::Absolute(const TSpriteStates& sprite) const {
    return AbsolutePosition(words.Sprites_Desc_States, sprite);
}

// ---- banks and seats ----

void CPuzzleGame1::Into(int bank, TSpriteStates* sprite) {
    // A null sprite or one already in the set is ignored, so a repeated call does no harm. With
    // sprites 2, 5 and 9 in the set, sprite 4 goes in before 5. FindConflict relies on this order
    // to name the first offender of the list.
    std::vector<TSpriteStates*>& set = m_vBanks[bank];
    if (!sprite || std::find(set.begin(), set.end(), sprite) != set.end()) return;
    // Kept in the order of the sprite list.
    auto at = std::find_if(set.begin(), set.end(),
                           [sprite](const TSpriteStates* s) { return s->m_nRunningNumber > sprite->m_nRunningNumber; });
    set.insert(at, sprite);
}

bool CPuzzleGame1::OutOf(int bank, TSpriteStates* sprite) {
    std::vector<TSpriteStates*>& set = m_vBanks[bank];
    auto at = std::find(set.begin(), set.end(), sprite);
    if (at == set.end()) return false;
    set.erase(at);
    return true;
}

// Exact comparison works only for a boat at rest; in mid-crossing this is false, as it is on the
// right. Without a boat it is true.
bool CPuzzleGame1::BoatOnLeft() const { return !m_pBoat || Absolute(*m_pBoat) == m_pBoat->m_vStartPosition; }

// Goes by position, not by the sets: a character standing on neither of its two places counts as
// aboard. So Unload has to put it exactly on its start or need position.
int CPuzzleGame1::BankOf(const TSpriteStates& sprite) const {
    const engVector at = Absolute(sprite);
    if (at == sprite.m_vStartPosition) return kLeftBank;
    if (at == sprite.need_position) return kRightBank;
    return kAboard;
}

int CPuzzleGame1::SeatsTaken() const {
    if (!m_pBoat) return 0;
    // A seat holds the passenger's running number plus 1, and 0 means free; without the plus 1,
    // sprite 0 would look like an empty seat.
    return static_cast<int>(std::count_if(m_pBoat->vector_int.begin(), m_pBoat->vector_int.end(), [](int s) { return s != 0; }));
}

// Passengers are not examined, so a guarded character may ride without its guard. Guard and
// guarded are matched by equal "sequence". Board and Unload change the sets first and then ask
// here, undoing the change if a sprite comes back.
TSpriteStates* CPuzzleGame1::FindConflict() const {
    for (const int bank : {kLeftBank, kRightBank})
        for (TSpriteStates* sprite : m_vBanks[bank]) {
            if (sprite->mutex != kGuardedMutex) continue;
            const bool guarded = std::any_of(m_vBanks[bank].begin(), m_vBanks[bank].end(), [sprite](const TSpriteStates* g) {
                return g->mutex == kGuardMutex && g->sequence == sprite->sequence;
            });
            if (!guarded) return sprite;
        }
    return nullptr;
}

// One passenger may remain because Unload never lets the last one off; asking for an empty boat
// would make the game unwinnable.
bool CPuzzleGame1::IsSolvedNow() const { return m_vBanks[kLeftBank].empty() && SeatsTaken() <= 1; }

// ---- set-up ----

void CPuzzleGame1::SetUpBanks() {
    for (std::vector<TSpriteStates*>& bank : m_vBanks) bank.clear();
    RelinkParentsByMutex(*this);
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        sprite.m_fAngle = FirstAngle(sprite);
        if (IsCharacter(sprite)) Into(kLeftBank, &sprite);
    }
    m_pBoat = FindSpriteByMutex(kBoatMutex);
}

float CPuzzleGame1::FirstAngle(const TSpriteStates& sprite) {
    // Degrees to radians within one turn: 450 gives about 1.571. fmod keeps the sign, so -90 gives
    // -1.571 and the next line lifts it to 4.712.
    float angle = std::fmod(static_cast<float>(sprite.first_angle) * kPuzzleGame1Pi / 180.0f, kPuzzleGame1TwoPi);
    if (angle < 0.0f) angle += kPuzzleGame1TwoPi;
    return angle;
}

bool CPuzzleGame1::InitFromDescription(const std::string& fileName) {
    // The sprites may be read anew: nothing points into the old list.
    m_pHoverSprite = m_pBoat = nullptr;
    for (std::vector<TSpriteStates*>& bank : m_vBanks) bank.clear();
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    SetUpBanks();
    StampGate();
    return read;
}

void CPuzzleGame1::FaceOtherWay(TSpriteStates& character) {
    std::vector<Sprite*>& images = character.m_vImages[TSpriteStates::kStatesList];
    // Images 1 and 2 face one way, 3 and 4 the other, so a shorter list cannot be turned. Callers
    // test the same size before they flip "active_factor", which keeps the flag and the images in
    // step.
    if (images.size() < kPuzzleGame1FacingImages) return;
    std::swap(images[1], images[3]);
    std::swap(images[2], images[4]);
    // The image number stays the same but now means another picture, so it is set again.
    SetSpriteImage(&character, character.m_nImage);
}

void CPuzzleGame1::Reset() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        SetSpriteImage(&sprite, 1);
        sprite.position = sprite.m_vStartPosition;
        sprite.m_fAngle = FirstAngle(sprite);
        sprite.active_factor = false;
        // A seated character's parent is the boat: without a "parent" of its own it has none again
        // (the set-up below looks the given ones up).
        if (sprite.parent == TSpriteStates{}.parent) sprite.parentIndex = -1;
    }
    m_iState = kWaiting;
    m_pHoverSprite = nullptr;
    // Seats left filled would count passengers who are back on the left bank.
    if (m_pBoat) m_pBoat->vector_int.clear();
    // An empty text reads nothing: the template's part builds every image list from the description
    // again (the images exchanged on the right bank in their first order) and this game's part sets
    // up the banks, the angles, the boat and the clock.
    InitFromDescription("");
}

// ---- moves ----

void CPuzzleGame1::Refuse(TSpriteStates* sprite) {
    // Render needs a countdown above 0, so a "pause_time" of 0 shows no error image. A second
    // refusal starts the time afresh.
    if (sprite) sprite->m_fCountdown = Finite(words.pause_time);
}

void CPuzzleGame1::ClickBoat() {
    // Only a guarded character can drive. A boat whose seat list is still empty ignores the click
    // without an error image.
    const bool driver = std::any_of(m_vBanks[kAboard].begin(), m_vBanks[kAboard].end(),
                                    [](const TSpriteStates* s) { return s->mutex == kGuardedMutex; });
    if (!driver) {
        if (!m_pBoat->vector_int.empty()) Refuse(m_pBoat);
        return;
    }
    m_vBoatTarget = BoatOnLeft() ? m_pBoat->need_position : m_pBoat->m_vStartPosition;
    m_iState = kCrossing;
}

void CPuzzleGame1::Board(TSpriteStates& character) {
    const int bank = BankOf(character);
    // Taken off the bank before the test, so that FindConflict sees the bank as it would be left
    // behind. Each failure below has to put the character back.
    const bool was = OutOf(bank, &character);
    if (was) {
        if (TSpriteStates* alone = FindConflict()) {
            Refuse(alone);
            Into(bank, &character);
            return;
        }
    }
    std::vector<int>& seats = m_pBoat->vector_int;
    const int seated = character.m_nRunningNumber + 1;
    size_t seat = seats.size();
    // The seat list is made at the first boarding, and only if the boat has "Points" to seat
    // anyone on; otherwise the search finds no seat and the character stays ashore.
    if (seats.empty() && !m_pBoat->Points.empty()) {
        seats.assign(kSeatsOfAnEmptyList, 0);
        seat = 0;
    } else {
        seat = static_cast<size_t>(std::find(seats.begin(), seats.end(), 0) - seats.begin());
    }
    // The search ends at the list's size when no seat is 0: the boat is full.
    if (seat >= seats.size()) {
        if (was) Into(bank, &character);
        return;
    }
    seats[seat] = seated;
    character.position = PointAt(m_pBoat->Points, static_cast<long>(seat));
    // From here the position counts from the boat, so a crossing moves only the boat and the
    // passengers follow.
    character.parentIndex = m_pBoat->m_nRunningNumber;
    Into(kAboard, &character);
}

void CPuzzleGame1::Unload(TSpriteStates& character) {
    if (SeatsTaken() <= 1) {
        Refuse(m_pBoat);
        return;
    }
    const bool left = BoatOnLeft();
    const int bank = left ? kLeftBank : kRightBank;
    // For the test the character is in both sets; it leaves the aboard set only once the landing
    // is accepted.
    Into(bank, &character);
    if (TSpriteStates* alone = FindConflict()) {
        Refuse(alone);
        OutOf(bank, &character);
        return;
    }
    if (left) {
        character.position = character.m_vStartPosition;
        // The flag tells which way the character faces now, so one that boards and gets off on the
        // same bank is not turned.
        if (character.active_factor && character.m_vImages[TSpriteStates::kStatesList].size() >= kPuzzleGame1FacingImages) {
            character.active_factor = false;
            FaceOtherWay(character);
        }
    } else {
        character.position = character.need_position;
        if (!character.active_factor && character.m_vImages[TSpriteStates::kStatesList].size() >= kPuzzleGame1FacingImages) {
            character.active_factor = true;
            FaceOtherWay(character);
        }
    }
    character.parentIndex = -1;
    OutOf(kAboard, &character);
    std::vector<int>& seats = m_pBoat->vector_int;
    // The seat is freed in place, as the others sit at the point of their index: with sprites 2
    // and 4 aboard, {3, 5} becomes {0, 5} when sprite 2 leaves, and the next to board takes seat
    // 0.
    std::replace(seats.begin(), seats.end(), character.m_nRunningNumber + 1, 0);
    if (SeatsTaken() == 0) seats.clear();
}

// ---- the frame ----

void CPuzzleGame1::Update(float dt) {
    // Input once more than 700 ms have passed since the set-up; the gate stays open through the
    // resets. Before it and under a modal dialog only the hint button is set.
    if (!LatchedInputAllowed(*this)) {
        StepHintButton();
        return;
    }
    engVector mouse;
    GetLocationHost().PointerPosition(&mouse.x, &mouse.y);
    TSpriteStates* hovered = FindNestedSpriteAt(mouse);
    SetCursorFromSprite(hovered);
    if (hovered && hovered->mutex != 0 && hovered->m_nImage < 2) SetSpriteImage(hovered, 2);
    // Only images below 3 go back to normal, so a sprite set to a higher image keeps it when the
    // pointer leaves.
    if (m_pHoverSprite && m_pHoverSprite != hovered && m_pHoverSprite->m_nImage < 3) SetSpriteImage(m_pHoverSprite, 1);
    m_pHoverSprite = hovered;
    switch (m_iState) {
        case kWaiting: {
            if (!hovered || hovered->mutex == 0 || !GetLocationHost().KeyWentDown(kPuzzleGame1LeftButton)) break;
            PlayDataSound(hovered->press_sound, "pSpriteTest->m_srPressSound.c_str()");
            // (B): without the boat neither its click nor boarding does anything.
            if (!m_pBoat) break;
            if (hovered->mutex == kBoatMutex) {
                ClickBoat();
                break;
            }
            if (!IsCharacter(*hovered)) break;
            const int bank = BankOf(*hovered);
            // Boarding needs the character and the boat on the same side; a click on one across
            // the water moves nothing.
            if (bank == kAboard) Unload(*hovered);
            else if ((bank == kLeftBank) == BoatOnLeft()) Board(*hovered);
            m_iState = IsSolvedNow() ? kSolved : kWaiting;
            break;
        }
        case kCrossing: {
            if (!m_pBoat) {
                m_iState = kWaiting;
                break;
            }
            // (D): a boat of no speed would never arrive; it lands at once.
            if (MoveTowardsOrLand(m_pBoat->position, m_vBoatTarget, m_pBoat->speed, dt, "the boat's speed"))
                m_iState = IsSolvedNow() ? kSolved : kWaiting;
            break;
        }
        case kSolved:
            // The flag makes the win sound play once, although this state is entered again every
            // frame.
            if (!completeFlag) {
                completeFlag = true;
                PlayDataSound(words.sound_win, "m_Description.m_srSoundWin.c_str()");
            }
            break;
        default: break;
    }
    // Runs in every state, but not while input is barred above: an error image then stays until
    // play goes on.
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.m_fCountdown > 0.0f) sprite.m_fCountdown -= dt;
    m_vLastMousePos = mouse;
    StepHintButton();
}

void CPuzzleGame1::Render() {
    const uint32_t colour = DrawColour();
    for (const TSpriteStates& sprite : words.Sprites_Desc_States) {
        const engVector p = m_vFieldOrigin + Absolute(sprite);
        const std::vector<Sprite*>& images = sprite.m_vImages[TSpriteStates::kStatesList];
        if (sprite.visible && !images.empty() && images[0])
            RenderSprite(images[0], p.x, p.y, sprite.m_fAngle, sprite.m_fScale, sprite.m_fScale, &colour);
        const std::vector<Sprite*>& errors = sprite.m_vImages[TSpriteStates::kErrorList];
        if (sprite.m_fCountdown > 0.0f && sprite.visible && !errors.empty()) {
            // Facing right, the second error image; a list of one has none to show then.
            Sprite* error = !sprite.active_factor ? errors[0] : errors.size() >= 2 ? errors[1] : nullptr;
            if (error) RenderSprite(error, p.x, p.y, sprite.m_fAngle, sprite.m_fScale, sprite.m_fScale, &colour);
        }
        if (sprite.m_pMovie) sprite.m_pMovie->RenderAt(p, nullptr);
    }
}

std::optional<std::string> CPuzzleGame1::SaveState() { return SaveEmptyState(); }

// Only the text is handed on, so loading moves no character and leaves the banks as the set-up
// made them. Null text gives false.
bool CPuzzleGame1::LoadState(const char* text) { return text && LoadEmptyVectorState(text); }
