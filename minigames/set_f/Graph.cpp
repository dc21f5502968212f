/*
 * Runs a chart puzzle in which two slider handles move the selected node, one along x and the
 * other along y, until the required nodes lie near their target places. The selector's "brush" is
 * the shared index: it picks both the selector's own point and the current node in m_vNodes. Data
 * flows both ways, from the pointer through a handle to the node while dragging, and from the node
 * back to the handles after a selection change or reset. Update feeds input into these steps and
 * raises completeFlag in the solved phase; Render joins linked nodes with a stretch of one shared
 * line image.
 */
#include "minigames/set_f/Graph.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/DebugDraw.h"
#include "core/MediaServices.h"
#include "engine/gfx/Sprite.h"
#include "game/LocationHost.h"
#include "game/minigames/FieldMiniGame.h"
#include "minigames/shared/MiniGameMath.h"
#include "minigames/shared/SetMiniGame.h"

namespace {

constexpr float kGraphPi = 3.14159265f;

}  // namespace

CGraph::CGraph() = default;

CGraph::~CGraph() {
    IParticleService* particles = GetMediaServices().particles;
    if (particles && m_nEffectEmitter >= 0) particles->DestroyEmitter(m_nEffectEmitter);
    m_nEffectEmitter = -1;
}

// Gives the place of c between a and b as a percentage, so 150 between 100 and 300 gives 25. An
// empty or descending range gives 0, which also avoids a division by zero; c is not clamped.
float CGraph::Percent(float a, float b, float c) { return b - a > 0.0f ? (c - a) * 100.0f / (b - a) : 0.0f; }

// Takes p in percent, not as a fraction: from 10 to 50 at 25 gives 20. Paired with Percent it maps
// a value from one range to another.
float CGraph::Lerp(float a, float b, float p) { return a + (b - a) * p / 100.0f; }

TSpriteStates* CGraph::Indicator() { return m_pSelector ? GetSpriteById(m_pSelector->parent) : nullptr; }

// HandleHeld and StepSelector use these pointers unchecked, so Update must test this before
// calling them.
bool CGraph::HasItsSprites() const { return m_pLineImage && m_pSelector && m_pNode && m_pSliderX && m_pSliderY; }

bool CGraph::InitFromDescription(const std::string& fileName) {
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    m_pLineImage = SetMiniGame::LocationSprite(words.border_spt);
    m_pSelector = GetSpriteById(kSelectorId);
    m_pSliderX = GetSpriteById(kSliderXId);
    m_pSliderY = GetSpriteById(kSliderYId);
    m_pHoverSprite = nullptr;
    m_vNodes = SpritesListedBy(kListId);
    m_pNode = nullptr;
    if (TSpriteStates* indicator = Indicator()) indicator->position.x = m_pSelector->position.x;
    // An index outside the node list leaves m_pNode null here, and the chart then goes inert
    // below.
    if (m_pSelector && m_pSelector->brush >= 0 && static_cast<size_t>(m_pSelector->brush) < m_vNodes.size())
        m_pNode = m_vNodes[m_pSelector->brush];
    if (HasItsSprites()) {
        UpdateSliders();
        m_nPhase = kPhasePlay;
    } else {
        NoteBadData("the chart lacks its line image, selector, selected node or a handle; it takes no input");
        m_nPhase = kPhaseInert;
    }
    IParticleService* particles = GetMediaServices().particles;
    // The emitter is created just once, so a repeated initialisation restarts the one already held
    // instead of leaking it.
    if (particles && m_nEffectEmitter < 0 && !words.fire_anim.empty()) m_nEffectEmitter = particles->CreateEmitter(words.fire_anim);
    if (particles && m_nEffectEmitter >= 0) {
        particles->StartEmitter(m_nEffectEmitter);
        particles->SetEmitterPosition(m_nEffectEmitter, Finite(words.fire_position.x), Finite(words.fire_position.y), true);
    }
    StampGate();
    return read;
}

void CGraph::Reset() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) sprite.position = sprite.m_vStartPosition;
    if (m_pSelector) m_pSelector->brush = 0;
    // Must follow the restored positions, because the handles are placed from the node's position
    // and not from their own start.
    UpdateSliders();
    // Play again, also for a chart without its sprites: its update takes no input while it lacks them.
    m_nPhase = kPhasePlay;
}

// Selects the node for the current index and sets the handles to match it, the reverse of the
// mapping in HandleHeld. With a node range of 100 to 300, a node at 150 is 25 percent along, so a
// handle running from 10 to 50 goes to 20. An index outside the list keeps the earlier node.
void CGraph::UpdateSliders() {
    if (!m_pSelector) return;
    if (TSpriteStates* indicator = Indicator()) indicator->position.x = m_pSelector->position.x;
    if (m_pSelector->brush >= 0 && static_cast<size_t>(m_pSelector->brush) < m_vNodes.size())
        m_pNode = m_vNodes[m_pSelector->brush];
    if (!m_pNode) return;
    const TSpriteStates& node = *m_pNode;
    if (m_pSliderY)
        m_pSliderY->position.y = Lerp(m_pSliderY->m_vStartPosition.y, m_pSliderY->need_position.y,
                                      Percent(node.need_position.y, node.need_position2.y, node.position.y));
    if (m_pSliderX)
        m_pSliderX->position.x = Lerp(m_pSliderX->m_vStartPosition.x, m_pSliderX->need_position.x,
                                      Percent(node.need_position.x, node.need_position2.x, node.position.x));
}

bool CGraph::AllNodesPlaced() const {
    // Nodes with another mutex are ignored, so a list without any required node counts as placed.
    // "width" serves here as the distance tolerance.
    for (const TSpriteStates* node : m_vNodes)
        if (node->mutex == kNodeMutex && !IsPointWithinDistance(node->position, node->icon_position, static_cast<float>(words.width)))
            return false;
    return true;
}

void CGraph::StepSelector(int by) {
    const int next = m_pSelector->brush + by;
    // The selector stops at both ends instead of wrapping: with 4 points, a step on from index 3
    // is refused and nothing changes.
    if (next < 0 || static_cast<size_t>(next) >= m_pSelector->Points.size()) return;
    m_pSelector->brush = next;
    m_pSelector->position = m_pSelector->Points[next];
    UpdateSliders();
}

// Runs on each update while the button is held over a sprite in play. The pointer must be relative
// to the field origin, as the handle positions are.
void CGraph::HandleHeld(TSpriteStates* hovered, const engVector& pointer) {
    TSpriteStates& node = *m_pNode;
    if (hovered == m_pSliderY) {
        const float start = m_pSliderY->m_vStartPosition.y, end = m_pSliderY->need_position.y;
        // Both ends are excluded, so a pointer at or past a limit leaves the handle and node where
        // they last were.
        if (pointer.y > start && pointer.y < end) {
            m_pSliderY->position.y = pointer.y;
            node.position.y = Lerp(node.need_position.y, node.need_position2.y, Percent(start, end, pointer.y));
            PlaySoundOnce(m_pSliderY->press_sound, "pSpriteTest->m_srPressSound.c_str()");
        }
    } else if (hovered == m_pSliderX) {
        const float start = m_pSliderX->m_vStartPosition.x, end = m_pSliderX->need_position.x;
        if (pointer.x > start && pointer.x < end) {
            m_pSliderX->position.x = pointer.x;
            node.position.x = Lerp(node.need_position.x, node.need_position2.x, Percent(start, end, pointer.x));
            PlaySoundOnce(m_pSliderX->press_sound, "pSpriteTest->m_srPressSound.c_str()");
        }
    }
    // Checked whichever sprite is held, so the selector's image also follows a node that was just
    // selected by a button press.
    if (IsPointWithinDistance(node.position, node.icon_position, static_cast<float>(words.width))) {
        SetSpriteImage(m_pSelector, kImagePressed);
        PlaySoundOnce(words.sound_win, "m_Description.m_srSoundWin.c_str()");
    } else {
        SetSpriteImage(m_pSelector, kImageNormal);
    }
    if (AllNodesPlaced()) m_nPhase = kPhaseSolved;
}

void CGraph::Update(float dt) {
    if (ModalDialogStops()) return;
    IParticleService* particles = GetMediaServices().particles;
    // Advanced before the input gate, so the effect keeps moving while input is closed; a modal
    // dialog does stop it.
    if (particles && m_nEffectEmitter >= 0) particles->UpdateEmitter(m_nEffectEmitter, dt);
    if (!InputGateOpen()) return;
    LocationHost& host = GetLocationHost();
    const bool held = host.KeyHeld(CFieldMiniGame::kLeftButton);
    const bool pressed = host.KeyWentDown(CFieldMiniGame::kLeftButton);
    const bool released = host.KeyWentUp(CFieldMiniGame::kLeftButton);
    const engVector pointer = PointerNow();
    TSpriteStates* hovered = FindVisibleSpriteAt(pointer);
    SetCursorFromSprite(hovered);
    StepHover(hovered);
    // A chart without its sprites takes no input: its steps would read them.
    if (m_nPhase == kPhasePlay && hovered && HasItsSprites()) {
        if (pressed && (hovered->id == kBackId || hovered->id == kNextId)) {
            StepSelector(hovered->id == kBackId ? -1 : 1);
            PlaySoundOnce(hovered->press_sound, "pSpriteTest->m_srPressSound.c_str()");
        }
        if (released && (hovered == m_pSliderX || hovered == m_pSliderY))
            PlaySoundOnce(hovered->user_sound3, "pSpriteTest->m_srUserSound3.c_str()");
        // mend: the handles stand at the field origin plus their places; given the pointer's screen
        // place, as written, a handle would jump one origin away from the pointer dragging it.
        if (held) HandleHeld(hovered, pointer - m_vFieldOrigin);
    }
    // Tested after the input steps, so the drag that places the last node completes the game in
    // the same update.
    if (m_nPhase == kPhaseSolved) completeFlag = true;
    StepHintButton();
}

void CGraph::DrawLine(const TSpriteStates& from, const TSpriteStates& to, uint32_t colour) {
    Sprite& line = *m_pLineImage;
    const engVector span = to.position - from.position;
    float angle = std::atan2(span.y, span.x);
    // atan2 gives negative angles for upward lines; a full turn is added to bring them into 0 to 2
    // pi.
    if (angle < 0.0f) angle += 2.0f * kGraphPi;
    const float x = line.texX, y = line.texY, w = line.width, h = line.height;
    // The cut from the picture is made as wide as the distance, so the line is drawn at scale 1
    // without stretching. A span of (30, -40) takes 50 units of width.
    line.SetTextureRect(x, y, span.Length(), h);
    const engVector at = m_vFieldOrigin + from.position;
    RenderSprite(&line, at.x, at.y, angle, 1.0f, 1.0f, &colour);
    // The picture is shared by all the lines, so its own rectangle must be put back or the next
    // line would start from the altered width.
    line.SetTextureRect(x, y, w, h);
}

void CGraph::Render() {
    IParticleService* particles = GetMediaServices().particles;
    if (particles && m_nEffectEmitter >= 0 && particles->IsWorking(m_nEffectEmitter)) particles->RenderEmitter(m_nEffectEmitter);
    const uint32_t colour = DrawColour();
    std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    for (const TSpriteStates& sprite : sprites) {
        // parentIndex is a place in the sprite list, not an id; a negative or too large one means
        // no line.
        const bool linked = sprite.parentIndex >= 0 && static_cast<size_t>(sprite.parentIndex) < sprites.size();
        // Drawn before the sprite itself so that the node covers the line's start. The line does
        // not depend on "visible", so a hidden node still shows its link.
        if (m_pLineImage && sprite.mutex == kNodeMutex && linked)
            DrawLine(sprite, sprites[sprite.parentIndex], colour);
        if (sprite.visible) DrawSprite(sprite);
    }
}
