/*
 * Plays a two-sided path puzzle as a small state machine driven by Update: a click in the playing
 * state may extend a path, the beam then turns frame by frame, and the end of the turn either
 * solves the game or hands control back to the player. Each node's "paint" holds its owner (1
 * free, 2 or 3 a side) and "active_factor" marks the heads that can still grow, while
 * m_pCurrentSpt is the sprite clicked last. CountSides derives both weights from the paint, and
 * the beam and the drawn numbers use them. RefreshImages has to run before OfferNeighbours, since
 * it overwrites the offered images.
 */
#include "minigames/set_h/Maze3.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "core/DebugDraw.h"
#include "data/MiniGameDescription.h"
#include "data/StateRecords.h"
#include "engine/gfx/Sprite.h"
#include "engine/resources/BitmapFont.h"
#include "flow/HintButton.h"
#include "game/LocationHost.h"
#include "gui/BitmapFontText.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateSetUps.h"
#include "xml/XmlFiles.h"

namespace {

const char* const kMaze3Root = "Serialize";
constexpr int kMaze3LeftButton = 1;
constexpr double kMaze3Pi = 3.1415927;

bool Maze3IsStart(const TSpriteStates* sprite) { return sprite && sprite->mutex == CMaze_3::kStartMutex; }
bool Maze3IsNode(const TSpriteStates* sprite) { return sprite && sprite->mutex == CMaze_3::kNodeMutex; }

// Strictly between two values, whichever is the larger.
bool Maze3Between(float value, float a, float b) { return (a < value && value < b) || (b < value && value < a); }

}  // namespace

CMaze_3::CMaze_3() = default;

CMaze_3::~CMaze_3() { SetHintButtonState(0); }

bool CMaze_3::Init() { return TemplateGameInit(*this); }

bool CMaze_3::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

engVector CMaze_3::Absolute(const TSpriteStates& sprite) const { return AbsolutePosition(words.Sprites_Desc_States, sprite); }

// ---- looks and the rules ----

void CMaze_3::SetColourState(TSpriteStates* sprite, int k) {
    // The images lie in blocks of "sequence" per colour, and slot 0 is the one Render draws. With
    // "sequence" 4, brush 3 and k 2 the index is (3 - 1) * 4 + 2 = 10, so image 10 is copied to
    // slot 0. An index outside the list keeps the present image and m_nImage.
    if (!sprite) return;
    const long long index = (static_cast<long long>(sprite->brush) - 1) * sprite->sequence + k;
    std::vector<Sprite*>& states = sprite->m_vImages[TSpriteStates::kStatesList];
    if (index < 0 || index >= static_cast<long long>(states.size())) return;
    states[0] = states[static_cast<size_t>(index)];
    sprite->m_nImage = k;
}

// Both limits are strict and apply to each axis alone, so diagonal nodes count too. With limits 80
// and 60, an offset of (70, 50) is a neighbour and one of (80, 0) is not.
bool CMaze_3::IsNeighbour(const engVector& a, const engVector& b) const {
    return std::fabs(a.x - b.x) < words.divide_max_lim && std::fabs(a.y - b.y) < words.divide_min_lim;
}

// Returns the first segment in list order whose position lies between the two points, or null.
// Straight steps need exactly equal coordinates, with no tolerance. For two equal points nothing
// lies strictly between, so a start node joined to itself colours no segment.
TSpriteStates* CMaze_3::FindSegment(const engVector& p1, const engVector& p2) {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (sprite.mutex != kSegmentMutex) continue;
        const engVector p = Absolute(sprite);
        if (p.y == p1.y && p1.y == p2.y && Maze3Between(p.x, p1.x, p2.x)) return &sprite;
        if (p.x == p1.x && p1.x == p2.x && Maze3Between(p.y, p1.y, p2.y)) return &sprite;
        if (p1.x == p2.x || p1.y == p2.y) continue;
        if (!Maze3Between(p.x, p1.x, p2.x) || !Maze3Between(p.y, p1.y, p2.y)) continue;
        const bool falling = (p2.x > p1.x) != (p2.y > p1.y);  // x grows while y shrinks, or the reverse
        // Two crossing diagonals can both pass the between test, so the id decides: below 230 for
        // a falling step, above it for the other. A step from (0, 0) to (40, 40) grows on both
        // axes and therefore takes only an id above 230.
        if (falling ? sprite.id < kDiagonalSplit : sprite.id > kDiagonalSplit) return &sprite;
    }
    return nullptr;
}

void CMaze_3::RefreshImages() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        const bool current = sprite.active_factor && &sprite == m_pCurrentSpt;
        // A start node has no head image of its own: it shows image 2 while it is current and
        // still active, and image 1 otherwise.
        if (Maze3IsNode(&sprite))
            SetColourState(&sprite, current ? kImageCurrentHead : sprite.active_factor ? kImageHead : kImageNormal);
        else if (Maze3IsStart(&sprite))
            SetColourState(&sprite, current ? kImageOffered : kImageNormal);
    }
}

void CMaze_3::OfferNeighbours(TSpriteStates* node) {
    if (!node) return;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (sprite.paint == 1 && IsNeighbour(sprite.position, node->position)) SetColourState(&sprite, kImageOffered);
        // A path may leave its start through one fixed node only: start 12 offers node 105 and
        // start 11 offers node 107, whatever their distance.
        if (Maze3IsStart(&sprite) && sprite.active_factor && &sprite == m_pCurrentSpt) {
            TSpriteStates* first = GetSpriteById(sprite.id == kSide3Start ? kFirstOf3 : kFirstOf2);
            if (first && first->paint == 1) SetColourState(first, kImageOffered);
        }
    }
}

bool CMaze_3::CountSides() {
    int count = 0;
    long long weight2 = 0, weight3 = 0;
    for (const TSpriteStates& sprite : words.Sprites_Desc_States) {
        // Start nodes have another "mutex", so they add neither to the count nor to a weight.
        if (!Maze3IsNode(&sprite) || sprite.paint == 1) continue;
        ++count;
        if (sprite.paint == 2) weight2 += sprite.angles;
        if (sprite.paint == 3) weight3 += sprite.angles;
    }
    // A mend: the sums are held within ten million either way (the data's range): ints of the data
    // summed over many nodes could leave the int range.
    auto held = [](long long value) { return static_cast<int>(std::clamp(value, -10000000LL, 10000000LL)); };
    m_iWeight2 = held(weight2);
    m_iWeight3 = held(weight3);
    // Equal weights alone do not solve it: 5 against 5 with eight nodes taken goes on, and the
    // same weights with exactly 11 nodes end the game.
    return count == kNodesToSolve && m_iWeight2 == m_iWeight3;
}

// Makes the node the new head of the current path. It reads the side and the position of the old
// head from m_pCurrentSpt, so Click moves that pointer only afterwards. The old head loses
// "active_factor", which means a start node can begin its path once until the next reset.
void CMaze_3::JoinNode(TSpriteStates* node) {
    if (!node) return;
    if (m_pCurrentSpt) m_pCurrentSpt->active_factor = false;
    // When a start node is joined to itself on the first click, its side must stay as Reset set
    // it. A node gets the side in both fields: "paint" for the rules and "brush" for the colour of
    // its images.
    if (m_pCurrentSpt && !(Maze3IsStart(m_pCurrentSpt) && Maze3IsStart(node)))
        node->paint = node->brush = m_pCurrentSpt->paint;
    node->active_factor = true;
    SetColourState(node, kImageHead);
    if (!m_pCurrentSpt) return;
    TSpriteStates* segment = FindSegment(Absolute(*m_pCurrentSpt), Absolute(*node));
    if (segment && segment->mutex == kSegmentMutex) {
        segment->brush = m_pCurrentSpt->brush;
        SetColourState(segment, kImageNormal);
    }
}

// ---- set-up ----

bool CMaze_3::InitFromDescription(const std::string& fileName) {
    // These point into the sprite list, so they are dropped before the description is read again.
    // Reset finds the beam anew.
    m_pHoverSprite = m_pCurrentSpt = m_pScale = nullptr;
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.first_state == 1) sprite.visible = false;
    m_pWeight2Font = words.steam_def_anim.empty() ? nullptr : ::GetFont(words.steam_def_anim.c_str());
    m_pWeight3Font = words.steam_right_anim.empty() ? nullptr : ::GetFont(words.steam_right_anim.c_str());
    if (!m_pWeight2Text) m_pWeight2Text = std::make_unique<CBitmapFontText>(m_pWeight2Font, std::wstring());
    if (!m_pWeight3Text) m_pWeight3Text = std::make_unique<CBitmapFontText>(m_pWeight3Font, std::wstring());
    // The first deal is the same as a reset: it frees the nodes, gives the two starts their sides
    // and shows the normal images. It runs whether or not the description was read.
    Reset();
    m_iState = kPlaying;
    StampGate();
    return read;
}

void CMaze_3::Reset() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (Maze3IsNode(&sprite) || Maze3IsStart(&sprite)) sprite.active_factor = false;
        if (Maze3IsNode(&sprite)) sprite.paint = sprite.brush = 1;
        if (sprite.mutex == kSegmentMutex) sprite.brush = 1;
        // The brush must be back at 1 before this call, because it selects the colour block the
        // normal image comes from.
        SetColourState(&sprite, kImageNormal);
    }
    if (TSpriteStates* start = GetSpriteById(kSide2Start)) {
        start->paint = 2;
        start->active_factor = true;
    }
    if (TSpriteStates* start = GetSpriteById(kSide3Start)) {
        start->paint = 3;
        start->active_factor = true;
    }
    m_pScale = GetSpriteById(kBeam);
    if (m_pScale) m_pScale->m_fAngle = m_pScale->m_fTargetAngle = 0.0f;
    m_iWeight2 = m_iWeight3 = 0;
    // With no current sprite, the next click has an effect only on a start node.
    m_pCurrentSpt = nullptr;
    m_iState = kPlaying;
    for (const int id : {kPan303, kPan302})
        if (TSpriteStates* pan = GetSpriteById(id)) pan->position = pan->m_vStartPosition;
    StampGate();
}

// ---- the frame ----

void CMaze_3::Click(TSpriteStates& hovered) {
    // Extends a path or changes which one is being extended. The first click must hit a start
    // node. Later clicks join a free node if the rules allow it, and in every case the clicked
    // sprite becomes current, so clicking the other path's head or its unused start switches
    // sides. A sprite that is no head offers nothing, and no node can be joined from it until a
    // head is clicked.
    KeepDataSoundPlaying(hovered.press_sound, "pSpriteTest->m_srPressSound.c_str()");
    if (!m_pCurrentSpt) {
        if (!Maze3IsStart(&hovered)) return;
        m_pCurrentSpt = &hovered;
        JoinNode(&hovered);
        RefreshImages();
        OfferNeighbours(&hovered);
        return;
    }
    if (&hovered != m_pCurrentSpt) {
        TSpriteStates* current = m_pCurrentSpt;
        if (Maze3IsNode(&hovered) && hovered.paint == 1 && !Maze3IsStart(current) &&
            IsNeighbour(Absolute(hovered), Absolute(*current)) && current->active_factor)
            JoinNode(&hovered);
        if (Maze3IsNode(&hovered) && hovered.paint == 1 && Maze3IsStart(current) && current->active_factor &&
            ((current->id == kSide3Start && hovered.id == kFirstOf3) || (current->id == kSide2Start && hovered.id == kFirstOf2)))
            JoinNode(&hovered);
        // The tilt starts even if nothing was joined. The weights are then unchanged, and a beam
        // already at its target ends the tilt on the next frame.
        StartTilt();
    }
    m_pCurrentSpt = &hovered;
    RefreshImages();
    if (hovered.active_factor) OfferNeighbours(&hovered);
}

void CMaze_3::StartTilt() {
    CountSides();
    m_iState = kTilting;
    if (!m_pScale) return;
    // The beam tilts by "need_delta_first_angle" degrees per 10 of difference, turned into
    // radians. Weights 15 and 5 with a value of 9 give 10 * 0.1 * 9 = 9 degrees, about 0.157.
    const double target = static_cast<double>(m_iWeight2 - m_iWeight3) * 0.1 * m_pScale->need_delta_first_angle * kMaze3Pi / 180.0;
    m_pScale->m_fTargetAngle = Finite(static_cast<float>(target));
    m_bTurnDown = !(m_pScale->m_fAngle < m_pScale->m_fTargetAngle);
}

bool CMaze_3::StepTilt() {
    TSpriteStates* pan302 = GetSpriteById(kPan302);
    TSpriteStates* pan303 = GetSpriteById(kPan303);
    // (B): without the beam or a pan there is nothing to tilt; (D): a "rotate" of no speed takes
    // the target at once.
    if (!m_pScale || !pan302 || !pan303) return false;
    const float rotate = SpeedOf(m_pScale->rotate);
    float& angle = m_pScale->m_fAngle;
    const float target = m_pScale->m_fTargetAngle;
    // The direction was fixed when the tilt began, so a step past the target ends the turn instead
    // of reversing it.
    const bool turning = m_bTurnDown ? target < angle : target > angle;
    if (!turning) return false;
    if (rotate == 0.0f) {
        NoteBadData("the beam's \"rotate\" is not above 0: it takes its target at once");
        return false;
    }
    const float speed = Finite(pan303->speed);
    angle += m_bTurnDown ? -rotate : rotate;
    pan303->position.y += m_bTurnDown ? -speed : speed;
    const float speed302 = Finite(pan302->speed);
    pan302->position.y += m_bTurnDown ? speed302 : -speed302;
    KeepDataSoundPlaying(m_pScale->press_sound, "m_pScale->m_srPressSound.c_str()");
    return true;
}

void CMaze_3::EndTilt() {
    // The last step may overshoot by part of "rotate", so the angle is set exactly. Only now is
    // the solution tested, which lets the beam come to rest before the game ends.
    if (m_pScale) m_pScale->m_fAngle = m_pScale->m_fTargetAngle;
    m_iState = CountSides() ? kSolved : kPlaying;
}

void CMaze_3::Update(float /*dt*/) {
    // 300 ms from the start or the last reset.
    if (!InputGateOpen(kInputGateMs)) return;
    LocationHost& host = GetLocationHost();
    engVector mouse;
    host.PointerPosition(&mouse.x, &mouse.y);
    // (A): the update has no dialog gate; a mend: under a modal dialog no release counts as a click,
    // which would join the node under a button of the dialog. The beam turns on.
    const bool clicked = host.KeyWentUp(kMaze3LeftButton) && !ModalDialogStops();
    TSpriteStates* hovered = FindSpriteAtPixel(mouse);
    SetCursorFromSprite(hovered);
    m_pHoverSprite = hovered;
    switch (m_iState) {
        case kPlaying:
            // Clicks are taken in this state only, so no node can be joined while the beam turns.
            if (hovered && clicked && (Maze3IsStart(hovered) || Maze3IsNode(hovered))) Click(*hovered);
            break;
        case kTilting:
            if (!StepTilt()) EndTilt();
            break;
        case kSolved: completeFlag = true; break;
        default: break;
    }
    StepHintButton();
}

// ---- drawing ----

engVector CMaze_3::NumberPlace(int value, const engVector& place) const {
    engVector at{Finite(place.x), Finite(place.y)};
    // The shift is applied once, however long the number is: 9 stays in place, while 12 and 123
    // both move by one "step".
    if (value >= 10) at.x -= Finite(words.step);
    return at;
}

void CMaze_3::DrawNumber(CBitmapFontText* text, int value, const engVector& place) {
    if (!text) return;
    text->SetText(std::to_wstring(value));
    text->resetColour = 0xFFFFFFFF;
    if (text->GetFont()) text->Render(NumberPlace(value, place), 0.0f, 1.0f, 1.0f);
}

void CMaze_3::Render() {
    const uint32_t colour = DrawColour();
    // List order is drawing order, so later sprites cover earlier ones, and the two numbers come
    // last, on top of them all.
    for (const TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (!sprite.visible) continue;
        const std::vector<Sprite*>& images = sprite.m_vImages[TSpriteStates::kStatesList];
        if (images.empty() || !images[0]) continue;
        const engVector at = m_vFieldOrigin + sprite.position;
        RenderSprite(images[0], at.x, at.y, sprite.m_fAngle, 1.0f, 1.0f, &colour);
    }
    DrawNumber(m_pWeight2Text.get(), m_iWeight2, words.steam_position);
    DrawNumber(m_pWeight3Text.get(), m_iWeight3, words.fire_position);
}

// ---- state ----

std::optional<std::string> CMaze_3::SaveState() {
    // The progress is not kept: an empty list, and every restore starts over.
    return SaveObjectToXmlString(std::vector<TIntAndEngVector>{}, kMaze3Root);
}
