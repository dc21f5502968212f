/*
 * Runs a one-stroke drawing puzzle over nodes joined by links that are used up as the stroke
 * passes. BuildLevel turns the current level's node sprites into records of neighbour ids and used
 * flags. A click then takes several updates: StepWaiting picks the target, StepTarget spends the
 * link, and StepDraw shows the segment, moves the current node on and calls JudgeLevel to win,
 * restart or continue. Skip feeds the ids of "ints" through the same phases. Sprite images double
 * as progress, since several checks read m_nImage.
 */
#include "minigames/set_f/OneTouchDraw.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "core/MediaServices.h"
#include "core/RotatedSpriteOverlap.h"
#include "data/MiniGameRecords.h"
#include "engine/resources/Font.h"
#include "engine/resources/ResourceManager.h"
#include "engine/text/Localization.h"
#include "engine/text/Utf8.h"
#include "engine/util/Format.h"
#include "engine/util/StringSplit.h"
#include "gui/TextBox.h"
#include "minigames/shared/TemplateFrame.h"
#include "world/WorldObjectRegistry.h"

namespace {
constexpr float kOneTouchDrawRadian = 3.1415927f / 180.0f;
}  // namespace

COneTouchDraw::COneTouchDraw() = default;

COneTouchDraw::~COneTouchDraw() {
    m_pLevelText.reset();
    m_vNodes.clear();
    DestroyGameMovie(m_pMovie);
}

bool COneTouchDraw::InitFromDescription(const std::string& fileName) {
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    BuildLevel();
    StampGate();
    return read;
}

bool COneTouchDraw::InLevel(const TSpriteStates& sprite) const { return sprite.sequence == m_nLevel; }

// Called on load, on Reset and by IsLevelDone after m_nLevel has moved, so it must work
// repeatedly: the records are rebuilt with all links unused, while the text box and movie are kept
// once made.
void COneTouchDraw::BuildLevel() {
    m_vNodes.clear();
    m_pCurrentNode = nullptr;
    ResourceManager* resources = GetWorldObjectRegistry().locationResources.get();
    m_pDebugFont = resources ? resources->GetFont("fnt_system") : nullptr;
    m_nMaxLevel = words.max_count;
    if (!m_pLevelText && !words.words.empty())
        MakeTextBox(m_pLevelText, words.words, words.back_counter_check_spt1, words.fire_position, words.arroy_pos);
    if (!m_pMovie) m_pMovie = MakeGameMovie(words.divide_anim_arroy);
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (!IsNode(&sprite) || !InLevel(sprite)) continue;
        auto node = std::make_unique<Node>();
        node->id = sprite.id;
        SplitToInts(node->neighbours, sprite.neighbors, "|");
        if (node->neighbours.size() > kMostListItems) node->neighbours.resize(kMostListItems);
        node->used.assign(node->neighbours.size(), false);
        m_vNodes.push_back(std::move(node));
        // A marked node starts the stroke without a click; if several are marked, the last in the
        // list stays current.
        if (sprite.first_state != 0) {
            m_pCurrentNode = &sprite;
            ShowImageIfHas(&sprite, kImageVisited, 5);
        }
    }
}

TSpriteStates* COneTouchDraw::FindNodeAt(const engVector& point) {
    std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    // Searched backwards because Render draws forwards, so the sprite on top wins. Any sprite with
    // a non-zero mutex can be returned, not just a node, hence the IsNode tests in the callers.
    for (size_t i = sprites.size(); i-- > 0;) {
        TSpriteStates& sprite = sprites[i];
        if (sprite.mutex == 0 || !sprite.visible || !InLevel(sprite)) continue;
        if (HitTestSprite(point, &sprite, nullptr)) return &sprite;
    }
    return nullptr;
}

COneTouchDraw::Node* COneTouchDraw::FindNodeRecord(int id) {
    for (const std::unique_ptr<Node>& node : m_vNodes)
        if (node->id == id) return node.get();
    return nullptr;
}

bool COneTouchDraw::CanReach(const TSpriteStates* sprite) {
    if (!sprite || !m_pCurrentNode) return false;
    const Node* current = FindNodeRecord(m_pCurrentNode->id);
    if (!current) return false;
    for (size_t i = 0; i < current->neighbours.size(); ++i)
        if (current->neighbours[i] == sprite->id && !current->used[i]) return true;
    return false;
}

// Spends one link in both records. With node 1 listing "2|3" and node 2 listing "1|3", a move from
// 1 to 2 sets used[0] in each, closing the way back too. If the target does not list the link
// back, the answer is false; the flag already set does no harm, because StepTarget then restarts
// and the records are rebuilt.
bool COneTouchDraw::UseEdge() {
    if (!m_pCurrentNode || !m_pTargetNode) return false;
    Node* current = FindNodeRecord(m_pCurrentNode->id);
    if (!current) return false;
    for (size_t i = 0; i < current->neighbours.size(); ++i) {
        if (current->neighbours[i] != m_pTargetNode->id || current->used[i]) continue;
        current->used[i] = true;
        Node* target = FindNodeRecord(m_pTargetNode->id);
        if (!target) continue;
        for (size_t k = 0; k < target->neighbours.size(); ++k) {
            if (target->neighbours[k] != m_pCurrentNode->id || target->used[k]) continue;
            target->used[k] = true;
            return true;
        }
    }
    return false;
}

// Not a plain query: outside type_no_demo a finished level raises m_nLevel and loads the next one,
// so the answer is true only after the last.
bool COneTouchDraw::IsLevelDone() {
    if (words.type_no_demo) {
        for (const TSpriteStates& sprite : words.Sprites_Desc_States)
            if (IsNode(&sprite) && sprite.m_nImage < kImagePressed) return false;
        return true;
    }
    for (const std::unique_ptr<Node>& node : m_vNodes)
        if (std::find(node->used.begin(), node->used.end(), false) != node->used.end()) return false;
    ++m_nLevel;
    // max_count acts as the highest level number, counted from 0: with 1, finishing level 0 gives
    // 1 and loads that level, and finishing level 1 gives 2, which ends the game.
    if (m_nLevel > m_nMaxLevel) return true;
    BuildLevel();
    return false;
}

// The stroke is stuck when two drawn segments overlap (type_no_demo only), or when the current
// node has no unused link and its need_state is 0. A non-zero need_state marks a node where the
// stroke may end.
bool COneTouchDraw::IsStuck() {
    if (!m_pCurrentNode) return false;
    if (words.type_no_demo) {
        std::vector<TSpriteStates*> drawn;
        for (TSpriteStates& sprite : words.Sprites_Desc_States)
            if (sprite.mutex == kSegmentMutex && sprite.m_nImage == kImageVisited) drawn.push_back(&sprite);
        for (size_t a = 0; a < drawn.size(); ++a)
            for (size_t b = a + 1; b < drawn.size(); ++b)
                if (TestRotatedSpritesOverlap(drawn[a]->m_pMaskSprite, drawn[a]->position, drawn[b]->m_pMaskSprite,
                                              drawn[b]->position, 255, false, 0.0f, 0.0f, {}, {}))
                    return true;
    }
    const Node* current = FindNodeRecord(m_pCurrentNode->id);
    if (current && std::find(current->used.begin(), current->used.end(), false) != current->used.end()) return false;
    return m_pCurrentNode->need_state == 0;
}

void COneTouchDraw::StepHoverLooks(TSpriteStates* pointed, bool reachable) {
    // A sprite showing exactly kImagePressed matches no test here or below, so hovering leaves it
    // alone. Sprites past it have their own hover image and return to kImageVisited, not to
    // normal.
    if (pointed && pointed->mutex != 0) {
        if (pointed->m_nImage < kImageHover && reachable) SetSpriteImage(pointed, kImageHover);
        if (pointed->m_nImage > kImagePressed) SetSpriteImage(pointed, kImageVisitedHover);
    }
    if (m_pHoverSprite && m_pHoverSprite != pointed) {
        if (m_pHoverSprite->m_nImage < kImagePressed) SetSpriteImage(m_pHoverSprite, kImageNormal);
        if (m_pHoverSprite->m_nImage > kImagePressed) SetSpriteImage(m_pHoverSprite, kImageVisited);
    }
    m_pHoverSprite = pointed;
    if (IsNode(pointed) && reachable) SetCursorFromSprite(pointed);
}

// A failure goes back to level 0, not to the start of the current level, because Reset clears
// m_nLevel.
void COneTouchDraw::Restart() {
    PlaySoundOnce(words.sound_lose, "m_Description.m_srSoundLose.c_str()");
    m_nPhase = kPhasePlay;
    Reset();
}

void COneTouchDraw::Win() {
    m_nPhase = kPhaseSolved;
    m_fTimer = 0.0f;
}

// False tells Update to end the frame at once. With no current node a click only sets the start;
// the next one names a target.
bool COneTouchDraw::StepWaiting(TSpriteStates* clicked) {
    if (!IsNode(clicked)) return true;
    if (!m_pCurrentNode) {
        m_pCurrentNode = clicked;
        PlaySoundOnce(clicked->press_sound, "pSprite->m_srPressSound.c_str()");
        SetSpriteImage(clicked, kImagePressed);
        return false;
    }
    if (clicked == m_pCurrentNode) return false;
    m_pTargetNode = clicked;
    PlaySoundOnce(clicked->press_sound, "pSprite->m_srPressSound.c_str()");
    m_nPhase = kPhaseTarget;
    return true;
}

void COneTouchDraw::StepTarget() {
    if (UseEdge()) {
        SetSpriteImage(m_pTargetNode, kImagePressed);
        PlaySoundOnce(words.sound_win, "m_Description.m_srSoundWin.c_str()");
        m_nPhase = kPhaseDraw;
        return;
    }
    Restart();
}

void COneTouchDraw::StepDraw() {
    if (!m_pCurrentNode || !m_pTargetNode) {
        m_nPhase = kPhasePlay;
        return;
    }
    const int from = m_pCurrentNode->id, to = m_pTargetNode->id;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (sprite.mutex != kSegmentMutex || !InLevel(sprite)) continue;
        // need_position2 holds the ids of the segment's two ends, in either order: (3, 7) serves
        // the moves 3 to 7 and 7 to 3.
        const int a = static_cast<int>(sprite.need_position2.x), b = static_cast<int>(sprite.need_position2.y);
        if ((a == from && b == to) || (a == to && b == from)) {
            SetSpriteImage(&sprite, kImageVisited);
            break;
        }
    }
    // A pair without a segment sprite moves on all the same: nothing is drawn, the stroke goes on.
    SetSpriteImage(m_pCurrentNode, kImageVisited);
    m_pCurrentNode = m_pTargetNode;
    m_pTargetNode = nullptr;
    if (m_bAutoPlay) {
        m_nPhase = kPhaseAutoPause;
        m_fTimer = 0.0f;
    } else {
        m_nPhase = kPhasePlay;
    }
    // This has to come last: it reads the new current node, may replace it by loading a level, and
    // Win or Restart must be able to overwrite the phase chosen above.
    JudgeLevel();
}

void COneTouchDraw::JudgeLevel() {
    if (!IsLevelDone()) {
        if (!IsLevelDone() && IsStuck()) Restart();
        return;
    }
    // In type_no_demo reaching every node is not enough: the stroke must also end on a node with a
    // non-zero need_state and without overlapping segments.
    if (!words.type_no_demo || (m_pCurrentNode && m_pCurrentNode->need_state != 0 && !IsStuck())) {
        Win();
        return;
    }
    Restart();
}

// Takes one id per call. With "ints" 1, 2, 3 and no start node, 1 becomes current, the next update
// makes 2 the target, and 3 waits until the target, draw and pause phases are over.
void COneTouchDraw::StepAutoPlay() {
    const std::vector<int>& ids = words.ints;
    if (m_nAutoStep >= ids.size() || m_nAutoStep >= kMostListItems) {
        m_nPhase = kPhaseSolved;
        completeFlag = true;
        return;
    }
    // mend (rule E): an id naming no sprite is passed over; left unchanged, as written, the play would
    // take the same id every frame and the skip would never end.
    TSpriteStates* sprite = GetSpriteById(ids[m_nAutoStep++]);
    if (!sprite) {
        NoteBadData("an id of \"ints\" names no sprite; the play passes it over");
        return;
    }
    if (!m_pCurrentNode) {
        m_pCurrentNode = sprite;
        PlaySoundOnce(sprite->press_sound, "pSprite->m_srPressSound.c_str()");
        SetSpriteImage(sprite, kImageVisited);
    } else {
        m_pTargetNode = sprite;
        m_nPhase = kPhaseTarget;
    }
    PlaySoundOnce(sprite->press_sound, "pSprite->m_srPressSound.c_str()");
}

void COneTouchDraw::Update(float dt) {
    dt = std::isfinite(dt) && dt > 0.0f ? dt : 0.0f;
    if (ModalDialogStops()) return;
    // Clicks in the first 700 ms are ignored; the rest of the frame runs.
    const bool click = ClickedNow() && InputGateOpen();
    TSpriteStates* pointed = FindNodeAt(PointerNow());
    // With back_translate_4 set, only unused neighbours of the current node react, so the level
    // needs a first_state node to begin. With it empty any sprite found is accepted, and a wrong
    // node costs a restart.
    const bool reachable = pointed && (words.back_translate_4.empty() || CanReach(pointed));
    StepHoverLooks(pointed, reachable);
    if (m_pMovie) m_pMovie->Update(dt);
    TSpriteStates* clicked = click && reachable ? pointed : nullptr;
    const float pause = SpeedOf(words.pause_time);
    switch (m_nPhase) {
        case kPhasePlay:
            if (clicked && !StepWaiting(clicked)) return;
            break;
        case kPhaseTarget: StepTarget(); break;
        case kPhaseDraw: StepDraw(); break;
        case kPhaseAutoPause:
            m_fTimer += dt;
            if (m_fTimer > pause) m_nPhase = kPhaseShowSolution;
            break;
        case kPhaseSolved:
            m_fTimer += dt;
            if (m_fTimer > pause) completeFlag = true;
            break;
        case kPhaseShowSolution: StepAutoPlay(); break;
        default: break;
    }
    StepHintButton();
}

// One text box serves every caption, so text and rotation are set again each time; min_height is
// in degrees. A max_height of 0 or less keeps the scale already in the box.
void COneTouchDraw::DrawCaption(const TSpriteStates& sprite) {
    if (!(Finite(sprite.velocity_angle) > 0.0f) || !m_pLevelText || words.iterations_matrix.empty()) return;
    // The token's text is itself a token: it is looked up once more.
    const Localization& texts = GetLocalization();
    const std::string first = ToNarrow(texts.GetText(words.iterations_matrix.c_str()));
    m_pLevelText->SetText(texts.GetText(first.c_str()));
    const float scale = Finite(sprite.max_height);
    if (scale > 0.0f) m_pLevelText->SetScale(scale);
    m_pLevelText->SetRotation(Finite(sprite.min_height) * kOneTouchDrawRadian);
    m_pLevelText->Render();
}

void COneTouchDraw::DrawDebugIds() {
    if (!words.debug_info || !m_pDebugFont) return;
    for (const TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (!IsNode(&sprite)) continue;
        const engVector at = m_vFieldOrigin + sprite.position;
        m_pDebugFont->Render(at.x, at.y, FONT_ALIGN_CENTER, FormatWide(L"id %d", sprite.id));
    }
}

void COneTouchDraw::Render() {
    if (m_pMovie && !m_pMovie->IsFinished()) m_pMovie->RenderAt({Finite(words.arroy_pos.x), Finite(words.arroy_pos.y)}, nullptr);
    for (const TSpriteStates& sprite : words.Sprites_Desc_States) {
        // Outside type_no_demo, winning leaves m_nLevel above max_count, where the level filter
        // would hide the finished picture, so the solved phase drops the filter.
        if (m_nPhase != kPhaseSolved && !InLevel(sprite)) continue;
        DrawCaption(sprite);
        if (sprite.visible) DrawSprite(sprite);
    }
    DrawDebugIds();
}

bool COneTouchDraw::Skip() {
    if (!words.show_skip) return true;
    // Reset comes first because it sets the play phase, which would undo the phase chosen next.
    // The solution then runs through Update.
    Reset();
    m_nPhase = kPhaseShowSolution;
    m_bAutoPlay = true;
    m_nAutoStep = 0;
    return false;
}

// Order matters: images return to normal before BuildLevel marks the start node as visited, and
// m_nLevel is 0 before BuildLevel picks sprites by it. Sprites with a single image are left alone.
void COneTouchDraw::Reset() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.m_vImages[TSpriteStates::kStatesList].size() > 1) SetSpriteImage(&sprite, kImageNormal);
    m_pCurrentNode = m_pTargetNode = nullptr;
    m_nMaxLevel = words.max_count;
    m_nLevel = 0;
    BuildLevel();
    m_nPhase = kPhasePlay;
}
