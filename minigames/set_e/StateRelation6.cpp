/*
 * Plays a puzzle in which a press moves a sprite's state on or back, under rules that tie sprites
 * together by their mutex numbers. Reset sets the starting states and fills m_vDrawList, which is
 * drawn from its front and hit-tested from its end. Update finds the sprite under the pointer,
 * refreshes the hover look and then acts by m_nState: playing, solved or skipping. StepSprite may
 * raise a sprite's paint, so SortDrawList has to run after it. One timer, m_fTimer, measures both
 * the final pause and the pauses of the skip.
 */
#include "minigames/set_e/StateRelation6.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

#include "core/DebugDraw.h"
#include "flow/HintButton.h"
#include "game/minigames/FieldMiniGame.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateBodies.h"
#include "minigames/shared/TemplateFrame.h"

namespace {
constexpr int kStateRelation6HintOff = 0;

bool StateRelation6IsStateSprite(const TSpriteStates& sprite) { return sprite.mutex != 0; }

// The image of a state's look (1 at rest, 2 under the pointer), in 64 bits so that no state of the
// data overflows; a place beyond int shows nothing new.
int StateRelation6ImageOf(int64_t state, int sequence, int look) {
    // With 2 images per state, state 3 under the pointer gives 3 * 2 + 2 = 8.
    const int64_t image = state * sequence + look;
    return image >= 0 && image <= INT_MAX ? static_cast<int>(image) : -1;
}

// The "mutex" a link or related entry names, or nothing for no number the game takes.
bool StateRelation6LinkMutex(float x, int& mutex) {
    // Checked before the cast, because converting NaN or a float beyond int's range is undefined.
    // The fraction is cut off, so 7.9 names mutex 7.
    if (!std::isfinite(x) || std::fabs(x) > SetTemplateGame::kLargestNumber) return false;
    mutex = static_cast<int>(x);
    return true;
}
}  // namespace

CStateRelation6::~CStateRelation6() { SetHintButtonState(kStateRelation6HintOff); }

bool CStateRelation6::Init() { return TemplateGameInit(*this); }

bool CStateRelation6::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

bool CStateRelation6::InitFromDescription(const std::string& fileName) {
    // Both hold addresses of sprites in words.Sprites_Desc_States, so they are dropped before the
    // new description is read.
    m_pHovered = nullptr;
    m_vDrawList.clear();
    const bool read = InitFromDescriptionAndReset(*this, fileName);
    StampGate();
    return read;
}

int CStateRelation6::SequenceOf(const TSpriteStates& sprite) { return sprite.sequence > 0 ? sprite.sequence : 1; }

int CStateRelation6::StateCountOf(const TSpriteStates& sprite) {
    // A partial last state does not count: 7 images at 2 per state make 3 states.
    const size_t images = sprite.m_vImages[TSpriteStates::kStatesList].size();
    const size_t count = images / static_cast<size_t>(SequenceOf(sprite));
    return count == 0 ? 1 : static_cast<int>(std::min<size_t>(count, INT_MAX));
}

void CStateRelation6::ShowState(TSpriteStates& sprite, int look) {
    const int image = StateRelation6IsStateSprite(sprite) ? StateRelation6ImageOf(sprite.brush, SequenceOf(sprite), look)
                                                          : look;
    SetSpriteImage(&sprite, image);
    sprite.m_nValue = look;
}

void CStateRelation6::Reset() {
    m_vDrawList.clear();
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        sprite.position = sprite.m_vStartPosition;
        sprite.brush = sprite.first_state;
        ShowState(sprite, kLookRest);
        if (sprite.paint != 0) m_vDrawList.push_back(&sprite);
    }
    SortDrawList();
    m_nState = kPlaying;
    m_fTimer = 0.0f;
}

// Stable, so sprites with equal paint keep their order from one sort to the next.
void CStateRelation6::SortDrawList() {
    std::stable_sort(m_vDrawList.begin(), m_vDrawList.end(),
                     [](const TSpriteStates* a, const TSpriteStates* b) { return a->paint < b->paint; });
}

float CStateRelation6::PauseTime() const { return Finite(words.pause_time); }

bool CStateRelation6::Skip() {
    m_nState = kSkipping;
    m_fTimer = 0.0f;
    return false;
}

// ---- the frame ----

TSpriteStates* CStateRelation6::TopStateSpriteAt(const engVector& point) {
    // Goes backwards through the ascending list, so the sprite drawn on top is met first. Sprites
    // without a mutex are passed over and do not block the ones below.
    for (auto it = m_vDrawList.rbegin(); it != m_vDrawList.rend(); ++it) {
        TSpriteStates* sprite = *it;
        if (StateRelation6IsStateSprite(*sprite) && sprite->visible && HitTestSprite(point, sprite, nullptr))
            return sprite;
    }
    return nullptr;
}

void CStateRelation6::StepHover(TSpriteStates* under) {
    // A press puts the sprite back to the rest look, so the next frame's call lights it again if
    // the pointer is still there.
    if (under && under->m_nValue < kLookHover) ShowState(*under, kLookHover);
    if (m_pHovered && m_pHovered != under && m_pHovered->m_nValue < kLookKept) ShowState(*m_pHovered, kLookRest);
    m_pHovered = under;
}

void CStateRelation6::StepSprite(TSpriteStates& sprite, int d, bool withLinks) {
    const int count = StateCountOf(sprite);
    const int64_t sequence = SequenceOf(sprite);
    int64_t next = static_cast<int64_t>(sprite.brush) + d;
    // With 6 images at 2 per state, going on from state 2 gives next = 3, and 2 * 4 = 8 exceeds 6,
    // so it wraps to 0. Going back from 0 gives -1, which gets past this test and becomes 2 below.
    if (static_cast<int64_t>(sprite.m_vImages[TSpriteStates::kStatesList].size()) < sequence * (next + 1)) next = 0;
    if (next < 0) next = count - 1;
    sprite.brush = static_cast<int>(next);
    // At most 4096 related and linked ids a sprite, a bound far above any puzzle.
    const size_t related = std::min(sprite.vector_int.size(), kMostListItems);
    // State 1 is entered on trial: one related sprite above it in state 0 sets the state to 0 and
    // returns, before any link is followed.
    if (sprite.brush == 1) {
        for (size_t i = 0; i < related; ++i) {
            const TSpriteStates* other = FindSpriteByMutex(sprite.vector_int[i]);
            if (other && sprite.paint < other->paint && other->brush == 0) {
                sprite.brush = 0;
                return;
            }
        }
    } else {
        for (size_t i = 0; i < related; ++i) {
            const TSpriteStates* other = FindSpriteByMutex(sprite.vector_int[i]);
            // Related sprites at 3 and 5 lift a paint of 2 to 4 and then to 6. The clamp keeps the
            // addition from overflowing.
            if (other && sprite.paint < other->paint) sprite.paint = std::min(other->paint, INT_MAX - 1) + 1;
        }
    }
    ShowState(sprite, kLookRest);
    // Linked sprites are stepped with withLinks false, so two sprites linked to each other cannot
    // recurse without end.
    if (!withLinks) return;
    const size_t links = std::min(sprite.Points.size(), kMostListItems);
    for (size_t i = 0; i < links; ++i) {
        int mutex = 0;
        if (!StateRelation6LinkMutex(sprite.Points[i].x, mutex)) {
            NoteBadData("a link names no sprite the game takes");
            continue;
        }
        // A linked sprite shows its new state even when the step into state 1 was refused.
        if (TSpriteStates* linked = FindSpriteByMutex(mutex)) {
            StepSprite(*linked, sprite.Points[i].y != 0.0f ? -1 : 1, false);
            ShowState(*linked, kLookRest);
        }
    }
}

bool CStateRelation6::AllAtNeedState() const {
    for (const TSpriteStates& sprite : words.Sprites_Desc_States)
        if (StateRelation6IsStateSprite(sprite) && sprite.brush != sprite.need_state) return false;
    return true;
}

void CStateRelation6::StepSkip(float dt) {
    m_fTimer += dt;
    if (m_fTimer <= PauseTime()) return;
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (StateRelation6IsStateSprite(sprite) && sprite.brush != sprite.need_state) {
            // Set directly, without StepSprite, so neither links nor related sprites disturb the
            // states already corrected.
            sprite.brush = sprite.need_state;
            ShowState(sprite, kLookRest);
            m_fTimer = 0.0f;
            return;
        }
    // The timer is left as it is, already past the pause, so the solved branch can finish the game
    // on the next update.
    m_nState = kSolved;
}

void CStateRelation6::Update(float dt) {
    if (!InputAllowed()) return;
    const TemplatePointer pointer = ReadTemplatePointer();
    const bool press = pointer.pressed;
    TSpriteStates* under = TopStateSpriteAt(pointer.at);
    SetCursorFromSprite(under);
    StepHover(under);
    switch (m_nState) {
        case kPlaying:
            if (press && under) {
                PlayDataSound(under->press_sound, "m_srPressSound");
                StepSprite(*under, under->max_height != 0.0f ? -1 : 1, true);
                SortDrawList();
                if (AllAtNeedState()) {
                    m_fTimer = 0.0f;
                    m_nState = kSolved;
                }
            }
            break;
        case kSolved:
            m_fTimer += dt;
            if (m_fTimer > PauseTime()) completeFlag = true;
            break;
        case kSkipping: StepSkip(dt); break;
        default: break;
    }
    StepHintButton();
}

// ---- drawing ----

void CStateRelation6::Render() {
    const uint32_t colour = DrawColour();
    auto draw = [&](const TSpriteStates& sprite) {
        const std::vector<Sprite*>& images = sprite.m_vImages[TSpriteStates::kStatesList];
        if (images.empty() || !images[0] || !sprite.visible) return;
        const engVector at = m_vFieldOrigin + sprite.position;
        RenderSprite(images[0], at.x, at.y, sprite.m_fAngle, 1.0f, 1.0f, &colour);
    };
    // Sprites without a mutex go first, in description order; the list is then drawn over them,
    // highest paint last.
    for (const TSpriteStates& sprite : words.Sprites_Desc_States)
        if (!StateRelation6IsStateSprite(sprite)) draw(sprite);
    for (const TSpriteStates* sprite : m_vDrawList) draw(*sprite);
}
