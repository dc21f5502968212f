/*
 * Runs a puzzle of points pressed in a set order, where each right press after a level's first
 * adds a line from the point before. Update finds the point under the pointer and hands a press to
 * Press, which checks it against m_Order at m_nStep and only changes m_nState; a later Update then
 * builds the next level, restarts this one or ends the game. SetUpLevel refills the points and the
 * order for m_nLevel and may itself set kSolved, so Reset and the kSetUp step store kPlaying
 * before calling it, never after.
 */
#include "minigames/set_e/OneTouchDraw2.h"

#include <cmath>
#include <cstdlib>

#include "core/DebugDraw.h"
#include "core/PlaneGeometry.h"
#include "engine/gfx/Sprite.h"
#include "engine/util/StringSplit.h"
#include "flow/HintButton.h"
#include "game/minigames/FieldMiniGame.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateBodies.h"
#include "minigames/shared/TemplateFrame.h"

namespace {
constexpr int kOneTouchDrawHintOff = 0;
constexpr float kOneTouchDrawHalfTurn = 3.1415927f;

// The image at place `index` of the record's "States" images; null when it has none there.
Sprite* OneTouchDrawImage(const TSpriteStates* sprite, size_t index) {
    if (!sprite) return nullptr;
    const std::vector<Sprite*>& images = sprite->m_vImages[TSpriteStates::kStatesList];
    return index < images.size() ? images[index] : nullptr;
}
}  // namespace

COneTouchDraw_2::~COneTouchDraw_2() { SetHintButtonState(kOneTouchDrawHintOff); }

bool COneTouchDraw_2::Init() { return TemplateGameInit(*this); }

bool COneTouchDraw_2::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

bool COneTouchDraw_2::InitFromDescription(const std::string& fileName) {
    // The pointer refers to a sprite record, and the records are about to be read anew.
    m_pLastHover = nullptr;
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    // The dialog gets CallListenerReset as its listener, which is how a wrong press shown in a
    // dialog still leads to a reset.
    FindDialogOnce(m_pLoseDialog, words.bonus_matrix, CallListenerReset);
    SetUpLevel();
    StampGate();
    return read;
}

void COneTouchDraw_2::SetUpLevel() {
    m_Order.clear();
    m_Points.clear();
    m_Lines.clear();
    // These two point into m_Points, whose elements were just destroyed, so they must not outlive
    // the clear.
    m_pUnder = m_pLastUnder = nullptr;
    m_pPointSet = m_pPen = nullptr;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        // With several records for the same level the first one wins; the pen below follows the
        // same rule.
        if (sprite.mutex == kPointSet && sprite.id == m_nLevel && !m_pPointSet) m_pPointSet = &sprite;
        if (sprite.mutex == kDecoration) sprite.visible = sprite.id == m_nLevel;
        if (sprite.mutex == kPen && sprite.id == m_nLevel && !m_pPen) m_pPen = &sprite;
    }
    // This also ends a game without a level count: after the last level m_nLevel names a level
    // with no point set, and the next Update that gets through completes the game.
    if (!m_pPointSet || m_pPointSet->Points.empty()) {
        NoteBadData("level " + std::to_string(m_nLevel) + " has no point set or no points: solved there");
        m_nState = kSolved;
        return;
    }
    // At most 4096 points and order entries a level, a bound far above any figure.
    const size_t count = std::min(m_pPointSet->Points.size(), kMostListItems);
    for (size_t i = 0; i < count; ++i) {
        const engVector& corner = m_pPointSet->Points[i];
        // Point numbers start at 1 to match "need_states", while m_nPrevious is an index from 0.
        m_Points.push_back({m_pPointSet, Finite(corner.x), Finite(corner.y), static_cast<int>(i) + 1, kLookNormal});
    }
    std::vector<std::string> order;
    SplitString(order, m_pPointSet->need_states, "|");
    std::string firstUnknown;
    size_t unknown = 0;
    for (const std::string& entry : order) {
        if (m_Order.size() >= kMostListItems) break;
        // An entry naming no point could never be pressed: it is left out of the order.
        const long number = std::atol(entry.c_str());
        // Text that is not a number gives 0 from atol and is dropped here as well. With three
        // points, "2|9|1" becomes the order 2, 1.
        if (number < 1 || number > static_cast<long>(m_Points.size())) {
            // Only the first unknown entry is quoted, cut to 32 characters; the others are
            // counted, so three unknown entries give one quoted "and 2 more".
            if (unknown++ == 0) firstUnknown = entry.substr(0, 32);
            continue;
        }
        m_Order.push_back(static_cast<int>(number));
    }
    if (unknown > 0)
        NoteBadData("the entry \"" + firstUnknown + "\" of \"need_states\"" +
                    (unknown > 1 ? " and " + std::to_string(unknown - 1) + " more" : std::string()) +
                    " names no point: left out of the order");
    if (m_Order.empty()) {
        NoteBadData("level " + std::to_string(m_nLevel) + " has no order (\"need_states\"): solved there");
        m_nState = kSolved;
    }
}

void COneTouchDraw_2::Reset() {
    m_Points.clear();
    m_Lines.clear();
    // m_nLevel is left alone, so a reset restarts the current level and not the whole game.
    m_nStep = 0;
    m_nPrevious.reset();
    m_nState = kPlaying;
    SetUpLevel();
}

// Points are stored by their top left corners, so half the point image moves the start to the
// centre and half the pen height shifts it to suit the line's direction. From (100,100) to
// (200,100), with a 40 by 40 point image and a pen 10 high, the start is (115,115) and the length
// 100.
TOneTouchDraw_Line COneTouchDraw_2::MakeLine(const TOneTouchDraw_Point& from, const TOneTouchDraw_Point& to) const {
    const engVector a{from.m_fX, from.m_fY}, b{to.m_fX, to.m_fY};
    const engVector d = a - b;
    const Sprite* point = OneTouchDrawImage(from.m_pSet, 0);
    const Sprite* pen = OneTouchDrawImage(m_pPen, 0);
    const float hw = point ? point->width / 2.0f : 0.0f, hh = point ? point->height / 2.0f : 0.0f;
    const float t = pen ? pen->height / 2.0f : 0.0f;
    TOneTouchDraw_Line line;
    line.m_pPen = m_pPen;
    line.m_fX = a.x + (b.y <= a.y ? hw - t : hw + t);
    line.m_fY = a.y + (b.x <= a.x ? hh + t : hh - t);
    line.m_fFrom = static_cast<float>(to.m_nNumber);
    line.m_fTo = static_cast<float>(from.m_nNumber);
    line.m_nImage = kLineImage;
    // d runs from the end back to the start, so the half turn makes the line face its end.
    line.m_fAngle = DirectedAngle(d, {1.0f, 0.0f}) + kOneTouchDrawHalfTurn;
    line.m_fLength = std::sqrt(d.x * d.x + d.y * d.y);
    return line;
}

// ---- the frame ----

void COneTouchDraw_2::StepPointHover(const engVector& at) {
    m_pUnder = nullptr;
    const Sprite* area = OneTouchDrawImage(m_pPointSet, 0);
    const float width = area ? area->width : 0.0f, height = area ? area->height : 0.0f;
    // The bounds are strict, so a point's edge does not count, and without an image the area is
    // empty and nothing is hit. Where areas overlap, the earlier point wins.
    for (TOneTouchDraw_Point& point : m_Points)
        if (point.m_fX < at.x && at.x < point.m_fX + width && point.m_fY < at.y && at.y < point.m_fY + height) {
            m_pUnder = &point;
            break;
        }
    auto setLook = [this](const TOneTouchDraw_Point& which, int look) {
        for (TOneTouchDraw_Point& point : m_Points)
            if (point.m_fX == which.m_fX && point.m_fY == which.m_fY && point.m_nNumber == which.m_nNumber)
                point.m_nLook = look;
    };
    if (m_pUnder) {
        // Only a look below hover is raised, so a pressed point keeps its pressed look under the
        // pointer.
        if (m_pUnder->m_nLook < kLookHover) setLook(*m_pUnder, kLookHover);
        SetCursorFromSprite(m_pUnder->m_pSet);
    }
    // The same care on leaving: a hovered point returns to normal, a pressed one stays pressed.
    if (m_pLastUnder && m_pLastUnder != m_pUnder && m_pLastUnder->m_nLook < kLookPressed) setLook(*m_pLastUnder, kLookNormal);
    m_pLastUnder = m_pUnder;
}

void COneTouchDraw_2::Press() {
    TOneTouchDraw_Point& pressed = *m_pUnder;
    // Only the entry at m_nStep counts, so a point listed twice in the order can be pressed again
    // when its turn comes.
    if (m_nStep >= m_Order.size() || pressed.m_nNumber != m_Order[m_nStep]) {
        m_nState = kWrong;
        return;
    }
    PlayDataSound(pressed.m_pSet->press_sound, "m_pPointSet->m_srPressSound.c_str()");
    ++m_nStep;
    if (m_nStep >= m_Order.size()) {
        PlayDataSound(words.sound_win, "m_srSoundWin.c_str()");
        ++m_nLevel;
        // With "max_count" 3, finishing level 3 makes m_nLevel 4 and the game is solved; with 0
        // this test never ends it.
        m_nState = words.max_count != 0 && m_nLevel > words.max_count ? kSolved : kSetUp;
    } else {
        pressed.m_nLook = kLookPressed;
    }
    // The subtraction holds because m_Points is not rebuilt during a press; the next level is set
    // up in a later Update. An index is kept because pointers would not survive that rebuild.
    const size_t index = static_cast<size_t>(&pressed - m_Points.data());
    if (m_nPrevious && *m_nPrevious < m_Points.size()) m_Lines.push_back(MakeLine(m_Points[*m_nPrevious], pressed));
    m_nPrevious = index;
}

void COneTouchDraw_2::Update(float dt) {
    // While input is not allowed the whole step is skipped, so a pending level set-up or
    // completion waits too.
    if (!InputAllowed()) return;
    const TemplatePointer pointer = ReadTemplatePointer();
    // mend (rule N): the screen-point look-up hands the pointer to the hit test as it is: the pointer
    // less the field origin would miss every sprite by one origin.
    StepHoverImages(*this, FindVisibleSpriteAt(pointer.at), m_pLastHover);
    // Must come before the switch, since Press dereferences the point found here.
    StepPointHover(pointer.at);
    switch (m_nState) {
        case kPlaying:
            if (pointer.pressed && m_bDialogShown) {
                // This press is used up by clearing the flag, so it cannot also count as a press
                // on a point.
                m_bDialogShown = false;
            } else if (pointer.pressed && m_pUnder) {
                Press();
            }
            break;
        case kSetUp:
            m_nStep = 0;
            m_nPrevious.reset();
            m_nState = kPlaying;
            SetUpLevel();
            break;
        case kSolved: completeFlag = true; break;
        case kWrong:
            PlayDataSound(words.sound_lose, "m_srSoundLose.c_str()");
            if (m_pLoseDialog) {
                m_bDialogShown = true;
                // m_nState stays kWrong here; it returns to play through Reset.
                ShowFoundDialogOrReset(m_pLoseDialog);
            } else {
                Reset();
            }
            break;
        default: break;
    }
    StepHintButton();
}

// ---- drawing ----

void COneTouchDraw_2::Render() {
    const uint32_t colour = DrawColour();
    RenderSpriteImages(*this);
    for (const TOneTouchDraw_Line& line : m_Lines) {
        Sprite* image = OneTouchDrawImage(line.m_pPen, static_cast<size_t>(line.m_nImage));
        if (!image) continue;
        // The lines of a level share one pen image, so its texture width is set to each line's
        // length just before that line is drawn.
        image->SetTextureRect(image->texX, image->texY, line.m_fLength, image->height);
        RenderSprite(image, line.m_fX, line.m_fY, line.m_fAngle, 1.0f, 1.0f, &colour);
    }
    // Points are drawn after the lines so that they cover the line ends.
    for (const TOneTouchDraw_Point& point : m_Points) {
        Sprite* image = OneTouchDrawImage(point.m_pSet, static_cast<size_t>(point.m_nLook));
        if (image) RenderSprite(image, point.m_fX, point.m_fY, point.m_pSet->m_fAngle, 1.0f, 1.0f, &colour);
    }
}
