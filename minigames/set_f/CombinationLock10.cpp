/*
 * Runs a lock whose rings are rows of integers turned one place at a time. A click either rotates
 * a ring or starts a timed try, which moves the rings to their test place and back, compares the
 * rows with their codes, and then solves the game or hands play back. m_nPhase carries this flow
 * from Click through StepTry to Update, which sets completeFlag. InitFromDescription has to run
 * before Reset, because Reset restores the rows saved there.
 */
#include "minigames/set_f/CombinationLock10.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>

#include "core/DebugDraw.h"
#include "engine/gfx/Sprite.h"
#include "engine/util/StringSplit.h"
#include "game/LocationHost.h"
#include "game/minigames/FieldMiniGame.h"

namespace {

// A code written as "3 | 0 | 5" becomes "3|0|5" before it is split. The cast to unsigned char is
// needed because std::isspace is undefined for negative char values.
std::string CombinationLock10WithoutBlanks(const std::string& text) {
    std::string kept;
    for (char c : text)
        if (!std::isspace(static_cast<unsigned char>(c))) kept += c;
    return kept;
}
}  // namespace

CCombinationLock_10::CCombinationLock_10() = default;

CCombinationLock_10::~CCombinationLock_10() = default;

bool CCombinationLock_10::InitFromDescription(const std::string& fileName) {
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    m_pHoverSprite = nullptr;
    m_vStartRings.clear();
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        // A turn button's "parent" names the ring it turns, not a sprite its place is relative to.
        if (sprite.mutex == kTurnMutex) sprite.parentIndex = -1;
        if (sprite.mutex != kRingMutex) continue;
        // Turning changes vector_int itself, so the starting row is copied here for Reset.
        m_vStartRings.push_back(sprite.vector_int);
        // The code is kept in the ring's run-time integers.
        sprite.m_vInts.clear();
        if (!sprite.neighbors.empty()) SplitToInts(sprite.m_vInts, CombinationLock10WithoutBlanks(sprite.neighbors), "|");
    }
    StampGate();
    return read;
}

void CCombinationLock_10::Reset() {
    size_t ring = 0;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        // The index moves on only at a ring, which matches the order in which the rows were saved.
        if (sprite.mutex == kRingMutex && ring < m_vStartRings.size()) sprite.vector_int = m_vStartRings[ring++];
        sprite.position = sprite.m_vStartPosition;
    }
    m_nPhase = kPhasePlay;
}

bool CCombinationLock_10::IsCodeOpen() const {
    for (const TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (sprite.mutex != kRingMutex) continue;
        // Only the places both lists have are compared: code 3|0 accepts the row 3,0,5, and an
        // empty code accepts any row.
        const size_t common = std::min(sprite.m_vInts.size(), sprite.vector_int.size());
        if (!std::equal(sprite.m_vInts.begin(), sprite.m_vInts.begin() + static_cast<long>(common), sprite.vector_int.begin()))
            return false;
    }
    return true;
}

void CCombinationLock_10::TurnRing(TSpriteStates& ring) {
    std::vector<int>& row = ring.vector_int;
    // Row 3,0,5 becomes 0,5,3. The empty test is needed because begin() + 1 would run past the
    // end.
    if (!row.empty()) std::rotate(row.begin(), row.begin() + 1, row.end());
}

void CCombinationLock_10::Click(TSpriteStates& sprite) {
    if (sprite.mutex == kTurnMutex) {
        TSpriteStates* ring = GetSpriteById(sprite.parent);
        if (ring && ring->mutex == kRingMutex && !ring->vector_int.empty()) {
            TurnRing(*ring);
            PlayDataSound(sprite.press_sound, "pSpriteTest->m_srPressSound.c_str()");
        }
    }
    if (sprite.id == kCheckId) {
        SetSpriteImage(&sprite, kImagePressed);
        m_nPhase = kPhaseTrying;
        PlayDataSound(sprite.press_sound, "pSpriteTest->m_srPressSound.c_str()");
    }
}

void CCombinationLock_10::StepTry(float dt) {
    m_fCheckTime += dt;
    // With a pause of 1.5 the rings stand at need_position once the time passes 1.5, and the
    // verdict falls once it passes 3. With a pause of 0 a positive time gets through both tests in
    // one call, so the move out is undone at once.
    const float pause = std::max(0.0f, Finite(words.pause_time));
    if (m_fCheckTime > pause)
        for (TSpriteStates& sprite : words.Sprites_Desc_States)
            if (sprite.mutex == kRingMutex) sprite.position = sprite.need_position;
    if (m_fCheckTime <= 2.0f * pause) return;
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.mutex == kRingMutex) sprite.position = sprite.m_vStartPosition;
    ShowImageIfHas(GetSpriteById(kCheckId), kImageNormal, 2);
    m_fCheckTime = 0.0f;
    if (IsCodeOpen()) {
        PlayDataSound(words.sound_win, "m_Description.m_srSoundWin.c_str()");
        m_nPhase = kPhaseSolved;
    } else {
        PlayDataSound(words.sound_lose, "m_Description.m_srSoundLose.c_str()");
        m_nPhase = kPhasePlay;
    }
}

void CCombinationLock_10::Update(float dt) {
    if (!InputAllowed()) return;
    const bool click = GetLocationHost().KeyWentUp(CFieldMiniGame::kLeftButton);
    TSpriteStates* hovered = FindVisibleSpriteAt(PointerNow());
    SetCursorFromSprite(hovered);
    StepHover(hovered);
    // Click can start a try and StepTry can solve the game, so with this order a new phase is
    // acted on in the same call. Clicks during a try are ignored.
    if (m_nPhase == kPhasePlay && click && hovered) Click(*hovered);
    if (m_nPhase == kPhaseTrying) StepTry(dt);
    if (m_nPhase == kPhaseSolved) completeFlag = true;
    StepHintButton();
}

void CCombinationLock_10::DrawPins(const TSpriteStates& ring) const {
    if (!ring.m_pDropSprite) return;
    const uint32_t colour = DrawColour();
    // A pin for each of the first "max_count" values that are not 0, at its place in the row; the
    // first one is drawn whatever the count (0 draws one as 1 does).
    const float pitch = Finite(ring.min_height);
    const int most = std::max(1, words.max_count);
    int drawn = 0;
    for (size_t i = 0; i < ring.vector_int.size() && drawn < most; ++i) {
        // A zero leaves a gap without using up the count: row 0,4,0,7 with a pitch of 20 and
        // max_count 2 puts pins 20 and 60 from the ring.
        if (ring.vector_int[i] == 0) continue;
        RenderSprite(ring.m_pDropSprite, ring.position.x + static_cast<float>(i) * pitch, ring.position.y, ring.m_fAngle,
                     1.0f, 1.0f, &colour);
        ++drawn;
    }
}

void CCombinationLock_10::Render() {
    for (const TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (sprite.mutex == kRingMutex) DrawPins(sprite);
        if (sprite.visible) DrawSprite(sprite);
    }
}
