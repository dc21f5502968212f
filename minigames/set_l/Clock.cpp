/*
 * Runs a clock whose hands are dragged from one hour position to another. Loading and Reset go
 * through ShowStartTime, which picks the visible picture of each hand and takes the dial's centre
 * from the hour pictures. While a drag lasts, Update turns the pointer into a position with
 * PositionAt, writes it to the hour or minute and swaps the visible picture through
 * ShowHandPicture. The win is tested only when the button is released.
 */
#include "minigames/set_l/Clock.h"

#include <cmath>
#include <vector>

#include "data/MiniGameRecords.h"
#include "game/LocationHost.h"
#include "game/minigames/TemplateMiniGame.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateBodies.h"
#include "minigames/shared/TemplateSavers.h"

namespace {
constexpr int kClockLeftButton = 1;
constexpr float kClockPi = 3.1415927f;
constexpr float kClockRightUpper = 6.021386f, kClockRightLower = 0.2617994f;

// The integer part of a coordinate of the data, held to the hours' range of an int.
int ClockWhole(float value) {
    const float finite = SetTemplateGame::Finite(value);
    return static_cast<int>(finite);
}
}  // namespace

CClock::CClock() = default;

CClock::~CClock() = default;

bool CClock::Init() { return TemplateGameInit(*this); }

bool CClock::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

bool CClock::InitFromDescription(const std::string& fileName) {
    m_nState = kIdle;
    // The drag pointer refers into the sprite list, so it is dropped before the description is
    // read again.
    m_pDragHand = nullptr;
    m_nDragGroup = -1;
    m_nDragValue = 0;
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    ShowStartTime();
    return read;
}

void CClock::ShowStartTime() {
    const engVector start = SetTemplateGame::PointAt(words.points, 0);
    const int hour = ClockWhole(start.x), minute = ClockWhole(start.y);
    int hours = 0, minutes = 0;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (sprite.mutex == kHourHand) {
            m_vCentre = sprite.position;
            // The counter advances for every picture of the hand, shown or not, so hour 3 shows
            // the third one and hides the rest. A time with no matching picture leaves the hand
            // hidden.
            sprite.visible = ++hours == hour;
        } else if (sprite.mutex == kMinuteHand) {
            sprite.visible = ++minutes == minute;
        }
    }
    m_nHour = hour;
    m_nMinute = minute;
}

int CClock::PositionAt(const engVector& point) const {
    float c = std::atan2(point.y - m_vCentre.y, point.x - m_vCentre.x);
    // Only a non-finite direction lands here; a pointer exactly on the centre gives 0 and falls
    // under the next test but one, also 3.
    if (!std::isfinite(c)) return 3;
    if (c < 0.0f) c += 2.0f * kClockPi;
    if (c > kClockRightUpper || c < kClockRightLower) return 3;
    // Adding 15 degrees centres each sector on its hour. With y growing downwards, a point
    // straight below has c = 1.571, so (1.571 + 0.262) / 0.524 = 3.5 is cut to 3 and gives 6;
    // straight above, c = 4.712 gives 9 and so 12.
    int g = 3 + static_cast<int>((c + kClockPi / 12.0f) / (kClockPi / 6.0f));
    if (g > 12) g -= 12;
    return g;
}

TSpriteStates* CClock::FindHandAt(const engVector& point) {
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.visible && HitTestSprite(point, &sprite, nullptr)) return &sprite;
    return nullptr;
}

TSpriteStates* CClock::ShowHandPicture(int group, int position) {
    int count = 0;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        // The count grows only for pictures of this group, because the test of "mutex" comes
        // first. Hiding the old picture is left to the caller.
        if (sprite.mutex != group || ++count != position) continue;
        sprite.visible = true;
        return &sprite;
    }
    return nullptr;
}

bool CClock::CheckSolved() const {
    // The target is the second point, so one point alone is not enough.
    if (words.points.size() < 2) return false;
    return m_nHour == ClockWhole(words.points[1].x) && m_nMinute == ClockWhole(words.points[1].y);
}

void CClock::Update(float dt) {
    if (ModalDialogStops()) return;
    CTemplateMiniGame::Update(dt);
    engVector p;
    GetLocationHost().PointerPosition(&p.x, &p.y);
    LocationHost& host = GetLocationHost();
    SetCursorFromSprite(FindHandAt(p));
    if (m_nState == kIdle) {
        // Tests the held button, not the press, so a hand is also taken when the pointer slides
        // onto it with the button down.
        if (host.KeyHeld(kClockLeftButton)) {
            m_pDragHand = FindHandAt(p);
            if (m_pDragHand && m_pDragHand->visible) {
                m_nDragValue = PositionAt(p);
                m_nState = kDragging;
                m_nDragGroup = m_pDragHand->mutex;
            }
        }
    } else if (m_nState == kDragging) {
        const int b = PositionAt(p);
        // The time follows the pointer's sector even where the hand has no picture for it.
        if (m_nDragGroup != kHourHand) m_nMinute = b;
        else m_nHour = b;
        if (b != m_nDragValue) {
            // Null after a move to a position without a picture; the drag goes on, since
            // m_nDragGroup still names the hand.
            if (m_pDragHand) m_pDragHand->visible = false;
            m_pDragHand = ShowHandPicture(m_nDragGroup, b);
            m_nDragValue = b;
        }
        if (host.KeyWentUp(kClockLeftButton)) {
            m_nState = kIdle;
            m_pDragHand = nullptr;
            m_nDragGroup = -1;
            m_nDragValue = 0;
            completeFlag = CheckSolved();
        }
    }
}

void CClock::Reset() {
    // Positions go back first, because ShowStartTime reads the dial's centre from them.
    for (TSpriteStates& sprite : words.Sprites_Desc_States) sprite.position = sprite.m_vStartPosition;
    ShowStartTime();
    m_nState = kIdle;
    m_pDragHand = nullptr;
    m_nDragGroup = -1;
    m_nDragValue = 0;
}

std::optional<std::string> CClock::SaveState() { return SaveSpritePositions(words.Sprites_Desc_States); }

bool CClock::LoadState(const char* text) { return LoadSpritePositionsAndTargets(text, words.Sprites_Desc_States); }
