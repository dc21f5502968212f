/*
 * Drives a crane that hooks a rack, shifts it sideways and drops its pieces on slots, rack after
 * rack. Press turns a control into a target and a mode in m_iCraneMode; StepCrane then moves
 * towards the target each frame and picks the next mode on arrival. Lowering leads to a drop, and
 * a drop to a placed piece or to its return and a raised crane. When a rack has no piece left, the
 * crane rises and StepRackChange brings the next rack or solves the game. m_pDragSprite is the
 * crane at work, m_pCarried the hooked rack and m_pDropPiece the falling piece.
 */
#include "minigames/set_h/GameCombinationLock6.h"

#include <cmath>
#include <cstdio>
#include <string_view>
#include <vector>

#include "core/DebugDraw.h"
#include "core/Motion.h"
#include "data/MiniGameDescription.h"
#include "data/StateRecords.h"
#include "engine/gfx/Sprite.h"
#include "engine/resources/Font.h"
#include "engine/resources/ResourceManager.h"
#include "flow/GameStateQueries.h"
#include "flow/HintButton.h"
#include "game/LocationHost.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateSetUps.h"
#include "world/WorldObjectRegistry.h"
#include "xml/XmlFiles.h"

namespace {

const char* const kCombinationLock6Root = "Serialize";
constexpr int kCombinationLock6LeftButton = 1;
constexpr int kCombinationLock6RunningState = 1;
constexpr float kCombinationLock6TwoPi = 6.2831855f;
constexpr float kCombinationLock6Pi = 3.1415927f;
constexpr float kCombinationLock6EdgeY = 150.0f, kCombinationLock6RightEdge = 1250.0f;

}  // namespace

CGameCombinationLock_6::~CGameCombinationLock_6() { SetHintButtonState(0); }

bool CGameCombinationLock_6::Init() { return TemplateGameInit(*this); }

bool CGameCombinationLock_6::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

engVector CGameCombinationLock_6::Absolute(const TSpriteStates& sprite) const {
    return AbsolutePosition(words.Sprites_Desc_States, sprite);
}

// A negative parentIndex means no parent and is ruled out before the numbers are compared.
bool CGameCombinationLock_6::IsChildOf(const TSpriteStates& sprite, const TSpriteStates& parent) const {
    return sprite.parentIndex >= 0 && sprite.parentIndex == parent.m_nRunningNumber;
}

// The crane's vector_int lists the racks by "mutex" in the order they are played, and m_nRack is
// the place in that list. Gives null without a crane or past the end of the list, so callers have
// to test the result.
TSpriteStates* CGameCombinationLock_6::CurrentRack() {
    TSpriteStates* crane = FindSpriteByMutex(kCraneMutex);
    if (!crane || m_nRack >= crane->vector_int.size()) return nullptr;
    return FindSpriteByMutex(crane->vector_int[m_nRack]);
}

void CGameCombinationLock_6::PlaceAtFirstAngles() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        float angle = std::fmod(static_cast<float>(sprite.first_angle) * kCombinationLock6Pi / 180.0f, kCombinationLock6TwoPi);
        // fmod keeps the sign of the angle: -90 degrees gives -1.571 and becomes 4.712 here, while
        // 450 degrees is already 1.571. The angle ends up from 0 to below a full turn.
        if (angle < 0.0f) angle += kCombinationLock6TwoPi;
        sprite.m_fAngle = angle;
    }
}

bool CGameCombinationLock_6::InitFromDescription(const std::string& fileName) {
    // These point at sprites of the description, so they are dropped before it is read again.
    m_pHoverSprite = m_pDragSprite = m_pCarried = m_pDropPiece = nullptr;
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    RelinkParentsByMutex(*this);
    PlaceAtFirstAngles();
    StampGate();
    return read;
}

// m_bSkipped and completeFlag are not touched here.
void CGameCombinationLock_6::Reset() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        SetSpriteImage(&sprite, 1);
        sprite.position = sprite.m_vStartPosition;
    }
    PlaceAtFirstAngles();
    m_iState = kWaiting;
    m_pHoverSprite = m_pDropPiece = m_pDragSprite = m_pCarried = nullptr;
    m_iCraneMode = 0;
    m_nRack = 0;
}

bool CGameCombinationLock_6::Skip() {
    if (!m_bSkipped) {
        m_pDragSprite = FindSpriteByMutex(kCraneMutex);
        if (m_pDragSprite) RaiseCrane();
        // Set after RaiseCrane, which leaves kMoving behind. In kSolved the crane is not stepped
        // any more, so it stays where the skip found it.
        m_iState = kSolved;
        m_bSkipped = true;
    }
    // The completion is left to Update: in kSolved it finds the flag down, raises it and plays
    // "sound_win".
    completeFlag = false;
    return false;
}

bool CGameCombinationLock_6::PointerInControlArea() {
    const engVector& from = words.gun_delta_pos;
    const engVector& to = words.gun_delta_pos_kernel;
    // A left border not above 0 turns the area off. The pointer is compared as the host gives it,
    // without taking the field origin away, and the borders themselves lie outside.
    if (!(from.x > 0.0f) || GetGameState(GetGameNumber()) != kCombinationLock6RunningState) return false;
    engVector pointer;
    GetLocationHost().PointerPosition(&pointer.x, &pointer.y);
    return pointer.x > from.x && pointer.x < to.x && pointer.y > from.y && pointer.y < to.y;
}

bool CGameCombinationLock_6::IsCursorOverGui() { return CBaseGame::IsCursorOverGui() || PointerInControlArea(); }

bool CGameCombinationLock_6::KeepsOpenOnClick() { return PointerInControlArea(); }

// ---- the crane ----

void CGameCombinationLock_6::RaiseCrane() {
    // The rack is let go before the crane moves; a rack still in m_pCarried would be lifted along
    // with it.
    m_pCarried = nullptr;
    m_iState = kMoving;
    // The sideways mode serves the way up too, because on arrival it does nothing but go back to
    // waiting. A caller that wants more has to set its own mode after this call.
    m_iCraneMode = kSideways;
    // Without a crane the state is already kMoving; StepCrane turns it back to kWaiting.
    if (!m_pDragSprite) return;
    // Only the height comes from the rack's entry in Points; without an entry the target is the
    // place where the crane already is.
    m_pDragSprite->m_vTargetPosition = m_pDragSprite->position;
    if (m_nRack < m_pDragSprite->Points.size())
        m_pDragSprite->m_vTargetPosition.y = Finite(m_pDragSprite->Points[m_nRack].y, m_pDragSprite->position.y);
}

// Looks at the sprites whose "id" is the rack's place counted from 1 and which stand lower than y
// 150. The move is blocked when there are such sprites and each of them would leave the range from
// 0 to 1250. With a step of 100 to the right, one at 1200 would reach 1300 and blocks, but another
// at 1100 would reach 1200 and frees the move.
bool CGameCombinationLock_6::IsMoveBlocked(bool right) {
    TSpriteStates* rack = CurrentRack();
    const float step = rack ? static_cast<float>(rack->sequence) : 0.0f;
    bool blocked = false;
    for (const TSpriteStates& sprite : words.Sprites_Desc_States) {
        // Compared in 64 bits, so a negative id is not taken for a large unsigned number and the +
        // 1 cannot wrap.
        if (static_cast<long long>(sprite.id) != static_cast<long long>(m_nRack) + 1) continue;
        const engVector at = Absolute(sprite);
        if (!(at.y > kCombinationLock6EdgeY)) continue;
        if (right ? at.x + step > kCombinationLock6RightEdge : at.x - step < 0.0f) blocked = true;
        else return false;
    }
    return blocked;
}

// The crane stops on lines that lie "sequence" apart, counted from the rack's x plus its
// icon_position.x. The method looks for the next line on the wanted side and starts the move only
// if the limits allow it; a refused press has still changed the button's image and played its
// sound. On the crane and on the rack, min_height and max_height are limits of x, and the rack's
// count only while it is carried.
void CGameCombinationLock_6::MoveSideways(TSpriteStates& button, TSpriteStates& rack, bool right) {
    SetSpriteImage(&button, 3);
    PlayDataSound(button.press_sound, "pSpriteTest->m_srPressSound.c_str()");
    const float rackX = Absolute(rack).x;
    float g = rackX + Finite(rack.icon_position.x);
    const float step = static_cast<float>(rack.sequence);
    const float cx = m_pDragSprite->position.x;
    if (!right) {
        if (m_pCarried && rack.min_height >= rackX) return;
        // A step of 0 or less would never pass the crane: the line stays where it is.
        if (cx > g && step > 0.0f)
            while (cx > g) g += step;
        // The loop stops on the first line not left of the crane, so one step back is the line to
        // its left. With lines from 120 every 50 and the crane at 220 it stops at 220, and the
        // target is 170.
        g -= step;
        // A crane resting just right of a line would get that same line as its target; the extra
        // step takes it to the one before.
        if (std::fabs(g - cx) < kNearLine) g -= step;
        if (g <= m_pDragSprite->min_height || (m_pCarried && IsMoveBlocked(false))) return;
    } else {
        if (m_pCarried && rack.max_height <= rackX) return;
        Sprite* image = GetSpriteImage(&rack);
        if (image) {
            const float edge = rackX + static_cast<float>(image->width);
            if (edge > g) {
                g += step;
                // Skips the lines the crane has reached or passed: with lines from 120 every 50
                // and the crane at 170, g goes from 170 to 220. It ends at the rack's right edge,
                // and a step of 0 must not enter it, as g would never grow.
                if (step > 0.0f)
                    while (cx >= g && g < edge) g += step;
            }
            if (std::fabs(g - cx) < kNearLine) g += step;
        }
        if (g >= m_pDragSprite->max_height || (m_pCarried && IsMoveBlocked(true))) return;
    }
    // The height is kept, so the move is level; StepCrane shifts a carried rack by the same
    // amount.
    m_pDragSprite->m_vTargetPosition = {g, m_pDragSprite->position.y};
    m_iState = kMoving;
    m_iCraneMode = kSideways;
}

// Called only while waiting, so a running move is not redirected. Sprites other than the four
// controls fall through to the default and do nothing.
void CGameCombinationLock_6::Press(TSpriteStates& button) {
    m_pDragSprite = FindSpriteByMutex(kCraneMutex);
    if (!m_pDragSprite) return;
    TSpriteStates* rack = CurrentRack();
    if (!rack) return;
    switch (button.mutex) {
        case kLeftButton: MoveSideways(button, *rack, false); break;
        case kRightButton: MoveSideways(button, *rack, true); break;
        case kLowerButton: {
            // A rack already hooked has to be released with the raise control before the crane can
            // be lowered again.
            if (m_pCarried) break;
            PlayDataSound(button.press_sound, "pSpriteTest->m_srPressSound.c_str()");
            Sprite* image = GetSpriteImage(rack);
            if (!image) break;
            // Straight down to the rack's lower edge plus the crane's velocity_angle, which serves
            // as a distance here: a rack at y 100 with an image 80 high and a value of -10 gives
            // 170.
            m_pDragSprite->m_vTargetPosition = {m_pDragSprite->position.x, Absolute(*rack).y + static_cast<float>(image->height) +
                                                                               Finite(m_pDragSprite->velocity_angle)};
            m_iState = kMoving;
            m_iCraneMode = kLowering;
            break;
        }
        case kRaiseButton:
            PlayDataSound(button.press_sound, "pSpriteTest->m_srPressSound.c_str()");
            RaiseCrane();
            break;
        default: break;
    }
}

// A placed piece is parked at kPlacedX, so a child of the rack standing left of that is still to
// be placed.
bool CGameCombinationLock_6::RackHasPieceLeft(const TSpriteStates& rack) {
    for (const TSpriteStates& sprite : words.Sprites_Desc_States)
        if (IsChildOf(sprite, rack) && sprite.position.x < kPlacedX) return true;
    return false;
}

// The slot's image counts the pieces on it: the first shows image 2, the second image 3, and
// further ones change nothing.
void CGameCombinationLock_6::PlaceOnSlot(TSpriteStates& slot) {
    if (slot.m_nImage == 0 || slot.m_nImage == 1) SetSpriteImage(&slot, 2);
    else if (slot.m_nImage == 2) SetSpriteImage(&slot, 3);
}

void CGameCombinationLock_6::StepCrane(float dt) {
    if (!m_pDragSprite) {
        m_iState = kWaiting;
        return;
    }
    TSpriteStates& crane = *m_pDragSprite;
    if (m_iCraneMode == kLowering || m_iCraneMode == kSideways || m_iCraneMode == kRisingAfterRack) {
        // The carried rack gets the distance the crane really covered, shortened last step
        // included, so the two do not drift apart.
        const engVector before = crane.position;
        const bool moving =
            !MoveTowardsOrLand(crane.position, crane.m_vTargetPosition, crane.speed, dt, "the crane's speed");
        if (m_pCarried) m_pCarried->position += crane.position - before;
        if (moving) return;
        if (m_iCraneMode == kLowering) {
            m_pCarried = CurrentRack();
            // Cleared before the search; otherwise a piece from an earlier drop could fall again
            // when none is near the crane. The first child in list order closer than words.step
            // wins.
            m_pDropPiece = nullptr;
            if (m_pCarried)
                for (TSpriteStates& sprite : words.Sprites_Desc_States)
                    if (IsChildOf(sprite, *m_pCarried) && std::fabs(Absolute(sprite).x - crane.position.x) < words.step) {
                        m_pDropPiece = &sprite;
                        break;
                    }
            if (m_pDropPiece) {
                m_iCraneMode = kDropping;
                PlayDataSound(crane.move_sound, "m_pDragSprite->m_srMoveSound.c_str()");
                // The target is relative: need_position is added to the piece's own place on its
                // rack.
                m_pDropPiece->m_vTargetPosition = m_pDropPiece->position + m_pDropPiece->need_position;
            } else {
                // With no piece under the crane the rack stays hooked, so the left and right
                // controls now shift it together with the crane.
                m_iCraneMode = 0;
                m_pDragSprite = nullptr;
                m_iState = kWaiting;
            }
        } else if (m_iCraneMode == kRisingAfterRack) {
            m_iState = kChangingRacks;
            m_iCraneMode = 0;
        } else {
            m_iCraneMode = 0;
            m_pDragSprite = nullptr;
            m_iState = kWaiting;
        }
        return;
    }
    // Dropping and returning need a piece; without one the crane just goes up.
    if (!m_pDropPiece) {
        RaiseCrane();
        return;
    }
    TSpriteStates& piece = *m_pDropPiece;
    if (!MoveTowardsOrLand(piece.position, piece.m_vTargetPosition, piece.speed, dt, "a piece's speed")) return;
    if (m_iCraneMode == kDropping) {
        // A piece's first_state names its slot by "mutex". It counts as placed when it lands
        // within min_length of the slot: 3 across and 4 down is a distance of 5 and fits a
        // min_length of 5.
        TSpriteStates* slot = FindSpriteByMutex(piece.first_state);
        const engVector d = slot ? Absolute(*slot) - Absolute(piece) : engVector{};
        if (slot && std::sqrt(d.x * d.x + d.y * d.y) <= piece.min_length) {
            PlaceOnSlot(*slot);
            // Parking the piece is what marks it as placed, for RackHasPieceLeft just below and
            // for LoadState, so it comes before both the count and the save.
            piece.position = {kPlacedX, kPlacedY};
            m_pDropPiece = nullptr;
            PlayDataSound(crane.user_sound_place, "m_pDragSprite->m_srPlaceSound.c_str()");
            if (!m_pCarried || RackHasPieceLeft(*m_pCarried)) {
                m_iState = kWaiting;
            } else {
                RaiseCrane();
                // Set after RaiseCrane, which writes kSideways; with that mode the crane would go
                // back to waiting and the rack would not be changed.
                m_iCraneMode = kRisingAfterRack;
            }
        } else {
            // The piece missed its slot, so it travels back to its start place; once it is there,
            // the crane lets go of the rack and rises.
            piece.m_vTargetPosition = piece.m_vStartPosition;
            m_iCraneMode = kReturning;
        }
    } else {
        PlayDataSound(crane.user_sound_rotate, "m_pDragSprite->m_srRotateSound.c_str()");
        m_pDropPiece = nullptr;
        RaiseCrane();
    }
}

void CGameCombinationLock_6::StepRackChange(float dt) {
    TSpriteStates* rack = CurrentRack();
    TSpriteStates* crane = FindSpriteByMutex(kCraneMutex);
    // Nothing is left to change, so the game counts as solved.
    if (!rack || !crane) {
        m_iState = kSolved;
        return;
    }
    // The rack and the crane keep moving in every frame of the change, also while the next rack
    // comes in.
    const float speed = SpeedOf(rack->speed);
    if (speed > 0.0f) {
        rack->position.x += speed * dt;
    } else if (!(rack->position.x > kWindowWidth)) {
        // (D): a rack of no speed would never leave; it is out at once.
        NoteBadData("a rack's \"speed\" is not above 0: it leaves at once");
        rack->position.x = kWindowWidth + 1.0f;
    }
    // The crane goes left while the rack goes right, at 400 pixels a second for a speed of 1:
    // speed 0.5 and dt 0.02 move it by 4.
    crane->position.x = Finite(crane->position.x - Finite(crane->speed) * dt * 400.0f);
    if (!(rack->position.x > kWindowWidth)) return;
    // The last rack has left the window: with two racks listed this is reached at m_nRack 1.
    if (m_nRack + 1 >= crane->vector_int.size()) {
        m_iState = kSolved;
        return;
    }
    TSpriteStates* next = FindSpriteByMutex(crane->vector_int[m_nRack + 1]);
    // The next rack keeps its own x and moves to the height of the one that left. m_nRack goes up
    // only after it has arrived, so until then CurrentRack is still the old rack.
    if (next && MoveTowards(next->position, {next->position.x, rack->position.y}, 1.0f, &dt)) return;
    ++m_nRack;
    m_iState = kWaiting;
    m_pDragSprite = nullptr;
}

bool CGameCombinationLock_6::StepMoves(float dt) {
    if (m_iState == kMoving) StepCrane(dt);
    else if (m_iState == kChangingRacks) StepRackChange(dt);
    // Tested after the step: a crane that has just finished rising from an empty rack is now
    // changing racks, so the settling in SaveState runs on through that change too.
    return m_iState == kMoving || m_iState == kChangingRacks;
}

void CGameCombinationLock_6::Update(float dt) {
    engVector mouse;
    // Input once more than 700 ms have passed.
    if (!BeginPointerStep(mouse, kInputGateMs + 1)) {
        // Moves stand still as well while the pointer step is held back.
        StepHintButton();
        return;
    }
    TSpriteStates* hovered = FindNestedSpriteAt(mouse);
    SetCursorFromSprite(hovered);
    // The looks change only with nothing, the crane or a control under the pointer; the sprite under
    // it is remembered whatever it is.
    if (!hovered || hovered->mutex == kCraneMutex || (hovered->mutex >= kLeftButton && hovered->mutex <= kRaiseButton)) {
        if (hovered && hovered->mutex != 0 && hovered->m_nImage < 2) SetSpriteImage(hovered, 2);
        if (m_pHoverSprite && m_pHoverSprite != hovered && m_pHoverSprite->m_nImage < 3) SetSpriteImage(m_pHoverSprite, 1);
    }
    m_pHoverSprite = hovered;
    // Reacts when the button goes down, and only while nothing moves.
    if (m_iState == kWaiting && hovered && GetLocationHost().KeyWentDown(kCombinationLock6LeftButton)) Press(*hovered);
    // An accepted press moves the crane in the same frame.
    switch (m_iState) {
        case kMoving: StepCrane(dt); break;
        case kChangingRacks: StepRackChange(dt); break;
        case kSolved:
            if (!completeFlag) {
                completeFlag = true;
                PlayDataSound(words.sound_win, "m_Description.m_srSoundWin.c_str()");
            }
            break;
        default: break;
    }
    m_vLastMousePos = mouse;
    StepHintButton();
}

// ---- drawing ----

void CGameCombinationLock_6::Render() {
    const uint32_t colour = DrawColour();
    const bool clip = words.back_fx_pos.x != 0.0f && words.back_fx_up_pos.x != 0.0f;
    for (const TSpriteStates& sprite : words.Sprites_Desc_States) {
        // Sprites with "mutex" 0 are drawn whole. The others are cut to the rectangle, which is in
        // force only when the x of both its corners is not 0.
        const bool clipped = clip && sprite.mutex != 0;
        if (clipped) SetClipRect(words.back_fx_pos, words.back_fx_up_pos);
        const std::vector<Sprite*>& images = sprite.m_vImages[TSpriteStates::kStatesList];
        if (sprite.visible && !images.empty() && images[0]) {
            const engVector at = m_vFieldOrigin + Absolute(sprite);
            RenderSprite(images[0], at.x, at.y, sprite.m_fAngle, sprite.m_fScale, sprite.m_fScale, &colour);
        }
        if (clipped) ResetClipping();
    }
    if (!words.debug_info) return;
    ResourceManager* resources = GetWorldObjectRegistry().locationResources.get();
    Font* font = resources ? resources->GetFont("fnt_system") : nullptr;
    if (!font) return;
    char line[64];
    for (const TSpriteStates& sprite : words.Sprites_Desc_States) {
        const engVector at = Absolute(sprite);
        const engVector on = m_vFieldOrigin + at;
        // Prints the place inside the field, while the text and the dot are drawn with the field
        // origin added.
        std::snprintf(line, sizeof line, "paint:%d,%d", static_cast<int>(Finite(at.x)), static_cast<int>(Finite(at.y)));
        font->Render(on.x - 30.0f, on.y - 30.0f, 0, std::string_view(line));
        RenderFilledCircle(on.x, on.y, 3.0f, 0xFFFFFFFFu, 10);
    }
}

// ---- state ----

std::optional<std::string> CGameCombinationLock_6::SaveState() {
    // (F): a running move is played to its end first; a dropping or returning piece stands on its
    // target.
    if (m_iState == kMoving || m_iState == kChangingRacks) SettleForSave([this](float dt) { return StepMoves(dt); });
    if ((m_iCraneMode == kDropping || m_iCraneMode == kReturning) && m_pDropPiece)
        m_pDropPiece->position = m_pDropPiece->m_vTargetPosition;
    TSerializeEngVectorArray state;
    // Entry 0 carries the solved flag, then comes one position for each sprite in list order, then
    // the rack's place: three sprites make five entries. LoadState finds its values by these
    // positions, so the order and number of the sprites must stay the same between saving and
    // loading.
    state.eng_vec_array.push_back({m_iState == kSolved ? 1.0f : 0.0f, 0.0f});
    for (const TSpriteStates& sprite : words.Sprites_Desc_States) state.eng_vec_array.push_back(sprite.position);
    state.eng_vec_array.push_back({static_cast<float>(m_nRack), 0.0f});
    return SaveObjectToXmlString(state, kCombinationLock6Root);
}

bool CGameCombinationLock_6::LoadState(const char* text) {
    // No text, or an empty one, is a game that never stored a state: nothing to read.
    TSerializeEngVectorArray state;
    if (!text || !*text || !LoadObjectFromXmlString(state, text)) return false;
    const std::vector<engVector>& entries = state.eng_vec_array;
    // Only ever sets the solved state; a text without the flag leaves m_iState as it was.
    if (!entries.empty() && entries[0].x == 1.0f) m_iState = kSolved;
    std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    // A text with fewer entries fills the first sprites and leaves the rest where they stand; a
    // number that is not finite keeps the old coordinate.
    for (size_t i = 0; i < sprites.size() && i + 1 < entries.size(); ++i)
        sprites[i].position = {Finite(entries[i + 1].x, sprites[i].position.x), Finite(entries[i + 1].y, sprites[i].position.y)};
    if (sprites.size() + 1 < entries.size()) {
        const float rack = Finite(entries[sprites.size() + 1].x);
        // A negative number must not be cast to an unsigned one, so it becomes rack 0.
        m_nRack = rack > 0.0f ? static_cast<uint32_t>(rack) : 0u;
    }
    // The slots' images are not in the text; they are built up again by placing each parked piece
    // once more. Two pieces with the same slot take it from image 1 to 2 and then 3. This counts
    // on from the image the slot shows and needs the positions read above.
    for (const TSpriteStates& sprite : sprites)
        if (sprite.position.x >= kPlacedX)
            if (TSpriteStates* slot = FindSpriteByMutex(sprite.first_state)) PlaceOnSlot(*slot);
    return true;
}
