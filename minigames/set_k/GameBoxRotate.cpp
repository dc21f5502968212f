/*
 * Runs a cycle of four states: an idle frame picks the box under the pointer and gathers its turn
 * set, and later frames carry that set through lift, quarter turn and put-down before a new press
 * is taken. Orientation is kept twice in a sprite, as the whole number first_state for rules and
 * saves and as m_fAngle for drawing; first_state moves on when a turn ends. m_vTurnSet and
 * m_pHoverSprite point into words.Sprites_Desc_States, so that list must not be resized while they
 * are in use.
 */
#include "minigames/set_k/GameBoxRotate.h"

#include <cstddef>

#include "core/DebugDraw.h"
#include "data/MiniGameRecords.h"
#include "flow/HintButton.h"
#include "game/LocationHost.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateBodies.h"
#include "minigames/shared/TemplateSavers.h"
#include "minigames/shared/TemplateSetUps.h"

namespace {
constexpr int kGameBoxRotateHintOff = 0;
// At the default step of 50 a box gains 50 * 0.01 = 0.5 of scale per unit of dt, so the lift from
// 1.0 to 1.1 takes about 0.2.
constexpr float kGameBoxRotateScaleRate = 0.01f;
// Radians: at step 50 this is 2.615 per unit of dt, so a quarter turn of 1.5708 takes about 0.6.
constexpr float kGameBoxRotateTurnRate = 0.0523f;
constexpr float kGameBoxRotateSlowest = 0.001f;
}  // namespace

CGameBoxRotate::~CGameBoxRotate() {
    m_vTurnSet.clear();
    SetHintButtonState(kGameBoxRotateHintOff);
}

bool CGameBoxRotate::Init() { return TemplateGameInit(*this); }

bool CGameBoxRotate::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

bool CGameBoxRotate::InitFromDescription(const std::string& fileName) {
    // Both hold addresses inside the sprite list, so they are dropped before the base class reads
    // a new one.
    m_vTurnSet.clear();
    m_pHoverSprite = nullptr;
    m_nState = kIdle;
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    // The copy for Reset is taken before the angles are worked out, which is why Reset has to
    // derive them again.
    m_vInitialSprites = words.Sprites_Desc_States;
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        sprite.m_fAngle = static_cast<float>(sprite.first_state) * kQuarterTurn;
    // mend: a "step" below 0.001 (0 and below 0 included) reads as 50: as written a step below 0
    // would take the boxes away from their lift for ever, and the game would take no click again.
    // A step under 0.001 would take hours to lift a box: the bound against absurd data.
    if (SpeedOf(words.step) < kGameBoxRotateSlowest) words.step = kDefaultStep;
    StampGate();
    return read;
}

void CGameBoxRotate::ApplyBoxImages() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (IsBox(&sprite)) SetSpriteImage(&sprite, sprite.first_state == sprite.need_state ? kImageSolved : kImageNormal);
}

// A list without boxes counts as solved.
bool CGameBoxRotate::AllBoxesSolved() const {
    for (const TSpriteStates& sprite : words.Sprites_Desc_States)
        if (IsBox(&sprite) && sprite.first_state != sprite.need_state) return false;
    return true;
}

// An id that no sprite has is passed over, so a turn set can be shorter than its list of ids.
void CGameBoxRotate::AppendSpritesById(const std::vector<int>& ids) {
    for (int id : ids)
        if (TSpriteStates* sprite = GetSpriteById(id)) m_vTurnSet.push_back(sprite);
}

// Example with 16 sprites: 4 columns, half 2. Box 5 (row 1, column 1) is left and upper, so boxes
// 4 and 1 join it; box 10 (row 2, column 2) is right and lower, so 11 and 14 join. Box 0 is
// already in its corner and turns alone.
void CGameBoxRotate::CollectGridNeighbours(TSpriteStates& box) {
    std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    const int n = static_cast<int>(sprites.size());
    const int columns = n / 4;
    m_vTurnSet.push_back(&box);
    // Fewer than four sprites make no grid: the box turns alone.
    if (columns == 0) return;
    const int half = columns / 2;
    // The subtraction gives the list index only because box is a reference to an element of this
    // same list, never to a copy.
    const int i = static_cast<int>(&box - sprites.data());
    const int row = i / columns;
    const int column = i - row * columns;
    auto add = [&](int index) { m_vTurnSet.push_back(&sprites[static_cast<size_t>(index)]); };
    const bool left = column < half, upper = row < half;
    if (left) {
        if (column - 1 >= 0) add(i - 1);
    } else if (column + 1 < columns && i + 1 < n) {
        add(i + 1);
    }
    // Rows are limited by the column count, so the index needs its own test: 20 sprites give 5
    // columns but 4 rows, and row 3 would pass the first test and reach index 20 or more.
    if (upper) {
        if (row - 1 >= 0) add(column + (row - 1) * columns);
    } else if (row + 1 < columns && column + (row + 1) * columns < n) {
        add(column + (row + 1) * columns);
    }
}

void CGameBoxRotate::CollectTurnSet(TSpriteStates& box) {
    m_vTurnSet.clear();
    if (!box.neighbors.empty()) {
        std::vector<int> ids;
        SplitIds(box.neighbors, ids);
        if (ids.size() > kMostListItems) ids.resize(kMostListItems);
        AppendSpritesById(ids);
        m_vTurnSet.push_back(&box);
    } else {
        CollectGridNeighbours(box);
    }
    // The target is not wrapped at a full circle: a box in orientation 3 goes from 4.71 to 6.28
    // while its first_state goes back to 0.
    for (TSpriteStates* member : m_vTurnSet) member->m_fTargetAngle = member->m_fAngle + kQuarterTurn;
}

void CGameBoxRotate::Update(float dt) {
    // Input is ready once more than 700 ms have passed (and stays so), never under a modal dialog.
    if (!LatchedInputAllowed(*this)) {
        // While input is held back a turn in progress stands still too, since StepTurnSet is not
        // reached.
        StepHintButton();
        return;
    }
    const float s = words.step * dt;
    LocationHost& host = GetLocationHost();
    engVector pointer;
    host.PointerPosition(&pointer.x, &pointer.y);
    TSpriteStates* hovered = PickSpriteAt(pointer);
    SetCursorFromSprite(hovered);
    StepHoverImages(*this, hovered, m_pHoverSprite);
    if (m_nState == kIdle) {
        if (hovered && host.KeyWentDown(kLeftButton)) {
            CollectTurnSet(*hovered);
            if (!m_vTurnSet.empty()) {
                // The press only starts the lift; the first movement comes with the next frame's
                // StepTurnSet.
                m_nState = kLifting;
                SetSpriteImage(hovered, kImagePressed);
                PlayDataSound(hovered->press_sound, "pSpriteTest->m_srPressSound.c_str()");
            }
        }
    } else {
        StepTurnSet(s);
    }
    StepHintButton();
}

// The first member to arrive ends the phase for the whole set. m_nState changes only after the
// loop, so every member is handled in the same phase within one frame.
void CGameBoxRotate::StepTurnSet(float s) {
    bool arrived = false;
    for (TSpriteStates* box : m_vTurnSet) {
        switch (m_nState) {
            case kLifting:
                if (box->m_fScale >= kLiftedScale) {
                    arrived = true;
                } else {
                    box->m_fScale += s * kGameBoxRotateScaleRate;
                    KeepDataSoundPlaying(box->user_sound1, "pSpt->m_srUserSound1.c_str()");
                }
                break;
            case kTurning:
                // An angle so large that a step no longer changes it has arrived too.
                if (box->m_fTargetAngle <= box->m_fAngle || box->m_fAngle + s * kGameBoxRotateTurnRate == box->m_fAngle) {
                    // Landing exactly on the target removes the overshoot of the last step, which
                    // would otherwise add up from turn to turn.
                    box->m_fAngle = box->m_fTargetAngle;
                    box->first_state = box->first_state >= 3 ? 0 : box->first_state + 1;
                    arrived = true;
                } else {
                    box->m_fAngle += s * kGameBoxRotateTurnRate;
                    KeepDataSoundPlaying(box->user_sound_rotate, "pSpt->m_srRotateSound.c_str()");
                }
                break;
            case kPuttingDown:
                if (box->m_fScale < 1.0f) {
                    // The scale is taken down until it falls below 1 and is then set to exactly 1,
                    // so the next lift starts from the same size.
                    box->m_fScale = 1.0f;
                    arrived = true;
                } else {
                    box->m_fScale -= s * kGameBoxRotateScaleRate;
                    KeepDataSoundPlaying(box->user_sound2, "pSpt->m_srUserSound2.c_str()");
                }
                break;
            default: break;
        }
    }
    if (!arrived) return;
    switch (m_nState) {
        case kLifting: m_nState = kTurning; break;
        case kTurning:
            m_nState = kPuttingDown;
            // The result is known when the turn ends, before the boxes are down; the solved images
            // wait for the put-down.
            completeFlag = AllBoxesSolved();
            break;
        case kPuttingDown:
            ApplyBoxImages();
            m_nState = kIdle;
            m_vTurnSet.clear();
            break;
        default: break;
    }
}

void CGameBoxRotate::Render() {
    const uint32_t colour = DrawColour();
    auto draw = [&](const TSpriteStates& sprite) {
        const std::vector<Sprite*>& images = sprite.m_vImages[TSpriteStates::kStatesList];
        if (images.empty()) return;
        const engVector at = m_vFieldOrigin + sprite.position;
        RenderSprite(images[0], at.x, at.y, sprite.m_fAngle, sprite.m_fScale, sprite.m_fScale, &colour);
    };
    for (const TSpriteStates& sprite : words.Sprites_Desc_States) draw(sprite);
    // The turning boxes are drawn a second time so that they lie over the neighbours they overlap
    // while lifted.
    for (const TSpriteStates* box : m_vTurnSet) draw(*box);
}

void CGameBoxRotate::Reset() {
    m_nState = kIdle;
    // The list keeps its size, so the records stay where the id index and the turn set point.
    if (m_vInitialSprites.size() == words.Sprites_Desc_States.size()) words.Sprites_Desc_States = m_vInitialSprites;
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        sprite.m_fAngle = static_cast<float>(sprite.first_state) * kQuarterTurn;
}

// A save made in mid-turn holds the orientation from before the turn, because first_state changes
// only on arrival.
std::optional<std::string> CGameBoxRotate::SaveState() { return SaveSpriteFirstStates(words.Sprites_Desc_States); }

bool CGameBoxRotate::LoadState(const char* text) {
    const bool read = LoadSpriteInts(text, words.Sprites_Desc_States, [](TSpriteStates& sprite, int value) {
        sprite.first_state = value;
        // The angle is not part of the saved text and is derived here: 2 gives 3.14.
        sprite.m_fAngle = static_cast<float>(value) * kQuarterTurn;
    });
    ApplyBoxImages();
    return read;
}
