/*
 * Runs a gate of planks that slide down when pressed and are tested as a pattern. Each plank goes
 * through up, sliding down, down and sliding up, and Update drives this in a fixed order: accept a
 * press, move planks down, test, move planks up. The states steer the sliding, while the pattern
 * test reads sprite positions, so the two must be kept in step.
 */
#include "minigames/set_l/BarnGate.h"

#include "data/MiniGameRecords.h"
#include "game/LocationHost.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateBodies.h"
#include "minigames/shared/TemplateSavers.h"

namespace {
constexpr int kBarnGateLeftButton = 1;
}  // namespace

CBarnGate::CBarnGate() = default;

CBarnGate::~CBarnGate() = default;

bool CBarnGate::Init() { return TemplateGameInit(*this); }

bool CBarnGate::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    const bool applied = ForwardApplyDescriptionFields(*this, record, flag);
    // Only positions are saved, so the states are worked out from them. A plank saved in
    // mid-slide, say 20 below its start, becomes down and stays at that height.
    for (Plank& plank : m_vPlanks) {
        const TSpriteStates& sprite = SpriteOf(plank);
        plank.state = sprite.position == sprite.m_vStartPosition ? kUp : kDown;
    }
    return applied;
}

bool CBarnGate::InitFromDescription(const std::string& fileName) {
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    // The list read is a new one: its planks are taken afresh.
    m_vPlanks.clear();
    m_nLastPlank = -1;
    CollectPlanks();
    return read;
}

void CBarnGate::CollectPlanks() {
    const std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    for (size_t i = 0; i < sprites.size(); ++i)
        if (sprites[i].mutex == kPlankMutex) m_vPlanks.push_back({i, kUp});
}

int CBarnGate::CountPlanksInState(int state) const {
    int count = 0;
    for (const Plank& plank : m_vPlanks)
        if (plank.state == state) ++count;
    return count;
}

bool CBarnGate::IsPatternRight() const {
    if (words.points.size() != m_vPlanks.size()) return false;
    for (size_t i = 0; i < m_vPlanks.size(); ++i) {
        const TSpriteStates& sprite = SpriteOf(m_vPlanks[i]);
        const bool away = sprite.position != sprite.m_vStartPosition;
        // The cast drops the fraction, so an x of 0.5 counts as 0 and asks for the plank to be up.
        const bool wanted = static_cast<long>(Finite(words.points[i].x)) != 0;
        if (away != wanted) return false;
    }
    return true;
}

void CBarnGate::Update(float dt) {
    if (ModalDialogStops()) return;
    CTemplateMiniGame::Update(dt);
    engVector p;
    GetLocationHost().PointerPosition(&p.x, &p.y);
    TSpriteStates* h = HitTestSprite(p, nullptr, nullptr);
    SetCursorFromSprite(h);
    const bool sliding = CountPlanksInState(kSlidingDown) > 0 || CountPlanksInState(kSlidingUp) > 0;
    // The button is read as held, not as a new press, so the sliding check is what stops a second
    // plank from starting. With five planks, presses are taken at five, four and three up and
    // refused at two.
    if (GetLocationHost().KeyHeld(kBarnGateLeftButton) && !sliding && h && h->mutex == kPlankMutex &&
        CountPlanksInState(kUp) > 2 && !m_vPlanks.empty()) {
        for (Plank& plank : m_vPlanks)
            if (&SpriteOf(plank) == h) {
                plank.state = kSlidingDown;
                m_nLastPlank = static_cast<int>(plank.sprite);
            }
    }
    SlideDown();
    TestPattern();
    if (!completeFlag && !m_vPlanks.empty()) SlideUp();
}

void CBarnGate::SlideDown() {
    for (Plank& plank : m_vPlanks) {
        if (plank.state != kSlidingDown) continue;
        TSpriteStates& sprite = SpriteOf(plank);
        // The step is per call and not scaled by dt. From a start of 0 the plank reaches 48 after
        // 24 calls; the next finds 50 > 50 false and marks it down there.
        if (sprite.m_vStartPosition.y + kSlideDepth > sprite.position.y + kSlideStep)
            sprite.position.y += kSlideStep;
        else
            plank.state = kDown;
    }
}

void CBarnGate::TestPattern() {
    if (m_vPlanks.empty() || CountPlanksInState(kDown) != 3) return;
    if (CountPlanksInState(kSlidingDown) > 0 || CountPlanksInState(kSlidingUp) > 0) return;
    if (IsPatternRight()) completeFlag = true;
    // Also runs after a right pattern, but Update then skips SlideUp, so the planks stay down and
    // their sliding state blocks further presses. After a wrong one the last plank stays, and two
    // more make the next test. With m_nLastPlank at -1 all three go up.
    for (Plank& plank : m_vPlanks)
        if (plank.state == kDown && static_cast<int>(plank.sprite) != m_nLastPlank) plank.state = kSlidingUp;
}

void CBarnGate::SlideUp() {
    for (Plank& plank : m_vPlanks) {
        if (plank.state != kSlidingUp) continue;
        TSpriteStates& sprite = SpriteOf(plank);
        if (sprite.m_vStartPosition.y < sprite.position.y - kSlideStep) {
            sprite.position.y -= kSlideStep;
        } else {
            // Sets the exact start, because the pattern test and the restored states compare
            // positions for equality.
            sprite.position = sprite.m_vStartPosition;
            plank.state = kUp;
        }
    }
}

void CBarnGate::Reset() {
    // CollectPlanks only appends, so without this each plank would be listed twice.
    m_vPlanks.clear();
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        SetSpriteImage(&sprite, kLookNormal);
        sprite.position = sprite.m_vStartPosition;
    }
    CollectPlanks();
}

std::optional<std::string> CBarnGate::SaveState() { return SaveSpritePositions(words.Sprites_Desc_States); }

bool CBarnGate::LoadState(const char* text) { return LoadSpritePositionsAndTargets(text, words.Sprites_Desc_States); }
