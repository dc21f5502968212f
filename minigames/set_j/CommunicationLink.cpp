/*
 * Lets the player exchange neighbouring nodes on a grid until every link of every node is answered
 * by the node it points to. BuildLinks works out each node's link directions from the positions
 * and stores them in m_vInts; LinksClosed then checks them in pairs. The links are never saved or
 * moved by themselves, so BuildLinks must run after nodes have changed places and before
 * LinksClosed. Update drives picking and gliding, and the links are rebuilt only once both nodes
 * have landed.
 */
#include "minigames/set_j/CommunicationLink.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/DebugDraw.h"
#include "engine/gfx/Sprite.h"
#include "flow/HintButton.h"
#include "game/LocationHost.h"
#include "game/minigames/FieldMiniGame.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/SpriteRecordOps.h"
#include "minigames/shared/TemplateSavers.h"
#include "minigames/shared/TemplateSetUps.h"

namespace {

// Gives 0 for a number that is none of the four directions; LinksClosed takes that as a link that
// cannot be answered.
int CommunicationLinkOpposite(int direction) {
    switch (direction) {
        case CCommunicationLink::kLeft: return CCommunicationLink::kRight;
        case CCommunicationLink::kRight: return CCommunicationLink::kLeft;
        case CCommunicationLink::kUp: return CCommunicationLink::kDown;
        case CCommunicationLink::kDown: return CCommunicationLink::kUp;
        default: return 0;
    }
}

bool CommunicationLinkHas(const std::vector<int>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

CCommunicationLink::CCommunicationLink() = default;

CCommunicationLink::~CCommunicationLink() { SetHintButtonState(0); }

bool CCommunicationLink::Init() { return TemplateGameInit(*this); }

bool CCommunicationLink::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

// At most 16 links a node: a bound against absurd data, far above the 4 directions a node can link
// (5 or more already make a link that leads nowhere).
int CCommunicationLink::LinksNeeded(const TSpriteStates& node) { return std::clamp(node.sequence, 0, kMostLinks); }

bool CCommunicationLink::InitFromDescription(const std::string& fileName) {
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    // These point into the sprite list that has just been read again, so the old ones are dropped
    // before the loop fills in the new.
    m_vConnectorSprites.fill(nullptr);
    const float w = static_cast<float>(words.width_segment), h = static_cast<float>(words.height_segment);
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        // Records numbered kLeft to kDown are the pictures of the links, stored under their
        // direction for Render.
        if (sprite.mutex >= kLeft && sprite.mutex <= kDown) m_vConnectorSprites[static_cast<size_t>(sprite.mutex)] = &sprite;
        if (sprite.mutex == kNodeMutex || sprite.mutex == kGridMutex) {
            // The description gives nodes and grid pieces in cells, and this makes them pixels:
            // with cells 80 wide and a border at 100, column 2 lies at x = 260. The result is also
            // the start position to which Reset returns.
            sprite.position = {Finite(w * sprite.position.x + words.border_local_position.x),
                               Finite(h * sprite.position.y + words.border_local_position.y)};
            sprite.m_vStartPosition = sprite.m_vTargetPosition = sprite.position;
        }
        // BuildLinks skips nodes that need no links and leaves their lists alone, so the lists are
        // emptied here.
        sprite.m_vInts.clear();
    }
    ClearPicks();
    m_pHoverSprite = nullptr;
    m_nGameState = kStateIdle;
    BuildLinks();
    // A layout that is already closed counts as solved from the start.
    completeFlag = LinksClosed();
    StampGate();
    // Mend: a "step" below 0 lands the exchange at once (rule D); as written the nodes would glide
    // away from each other's places for ever and the game would take no input again.
    m_fSwapSpeed = words.step == 0.0f ? 1.0f : SpeedOf(words.step);
    return read;
}

// Upwards is the smaller y. Any other direction gives the starting point back, which LinksClosed
// rejects because such a direction has no opposite.
engVector CCommunicationLink::Neighbour(const engVector& from, int direction) const {
    const float w = static_cast<float>(words.width_segment), h = static_cast<float>(words.height_segment);
    switch (direction) {
        case kLeft: return {from.x - w, from.y};
        case kRight: return {from.x + w, from.y};
        case kUp: return {from.x, from.y - h};
        case kDown: return {from.x, from.y + h};
        default: return from;
    }
}

// Compares without tolerance, so a node still gliding between two cells is not found at either.
TSpriteStates* CCommunicationLink::NodeAt(const engVector& point) {
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.mutex == kNodeMutex && sprite.position.x == point.x && sprite.position.y == point.y) return &sprite;
    return nullptr;
}

void CCommunicationLink::BuildLinks() {
    for (TSpriteStates& node : words.Sprites_Desc_States) {
        if (node.mutex != kNodeMutex) continue;
        const size_t needed = static_cast<size_t>(LinksNeeded(node));
        if (needed == 0) continue;
        std::vector<int>& links = node.m_vInts;
        links.clear();
        // Takes the directions that have a node beside them, in order from kLeft to kDown, and
        // stops at the number needed. A node needing 1 link with 3 neighbours links only to the
        // first of them, so where it stands decides which way it links.
        for (int d = kLeft; d <= kDown && links.size() < needed; ++d) {
            const engVector at = Neighbour(node.position, d);
            for (const TSpriteStates& other : words.Sprites_Desc_States)
                if (&other != &node && other.mutex == kNodeMutex && other.position.x == at.x &&
                    other.position.y == at.y) {
                    links.push_back(d);
                    break;
                }
        }
        // Makes up a shortage with the lowest unused numbers. All four directions have been tried
        // by then, so these lead to no node and LinksClosed fails, as it must for a node with too
        // few neighbours. The cap in LinksNeeded bounds the loop.
        for (int d = 1; links.size() < needed; ++d)
            if (!CommunicationLinkHas(links, d)) links.push_back(d);
    }
}

// A link to the right needs a node there that itself links to the left; a neighbour that has spent
// its links elsewhere breaks it. A node without links asks for nothing, and with no nodes at all
// the answer is true.
bool CCommunicationLink::LinksClosed() {
    for (TSpriteStates& node : words.Sprites_Desc_States) {
        if (node.mutex != kNodeMutex) continue;
        for (int d : node.m_vInts) {
            const TSpriteStates* other = NodeAt(Neighbour(node.position, d));
            const int back = CommunicationLinkOpposite(d);
            if (!other || back == 0 || !CommunicationLinkHas(other->m_vInts, back)) return false;
        }
    }
    return true;
}

void CCommunicationLink::ClearPicks() { m_pSwapSprite1 = m_pSwapSprite2 = nullptr; }

void CCommunicationLink::Reset() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        SetSpriteImage(&sprite, kImageNormal);
        sprite.position = sprite.m_vStartPosition;
    }
    m_nGameState = kStateIdle;
    m_pHoverSprite = nullptr;
    BuildLinks();
}

void CCommunicationLink::Update(float dt) {
    engVector pointer;
    if (!BeginPointerStep(pointer, kGateMs)) {
        StepHintButton();
        return;
    }
    TSpriteStates* hit = PickSpriteAt(pointer);
    SetCursorFromSprite(hit);
    // Only images below kImageHover are changed, so a picked node keeps its picked look under the
    // pointer. The check for the sprite just left follows the same rule.
    if (hit && hit->mutex != 0 && hit->m_nImage < kImageHover) SetSpriteImage(hit, kImageHover);
    if (m_pHoverSprite && m_pHoverSprite != hit && m_pHoverSprite->m_nImage < kImagePicked)
        SetSpriteImage(m_pHoverSprite, kImageNormal);
    m_pHoverSprite = hit;

    if (m_nGameState == kStateIdle && hit && hit->mutex == kNodeMutex && GetLocationHost().KeyWentUp(kLeftButton)) {
        SetSpriteImage(hit, kImagePicked);
        if (!m_pSwapSprite1) {
            m_pSwapSprite1 = hit;
            KeepDataSoundPlaying(hit->user_sound1, "pSpriteTest->m_srUserSound1.c_str()");
        } else if (!m_pSwapSprite2) {
            m_pSwapSprite2 = hit;
            // The second pick sounds only when it is the first node again, which puts it down; an
            // accepted exchange plays "user_sound2" instead.
            if (hit == m_pSwapSprite1) KeepDataSoundPlaying(hit->user_sound1, "pSpriteTest->m_srUserSound1.c_str()");
        }
        if (m_pSwapSprite1 && m_pSwapSprite2) {
            const float w = static_cast<float>(words.width_segment), h = static_cast<float>(words.height_segment);
            // One cell diagonal plus 5 pixels, so diagonal neighbours may be exchanged too. With
            // cells of 80 by 60 the limit is 105: a diagonal neighbour at 100 passes, two rows
            // apart at 120 is refused.
            const float limit = std::sqrt(w * w + h * h) + 5.0f;
            if (m_pSwapSprite1 == m_pSwapSprite2) {
                SetSpriteImage(m_pSwapSprite1, kImageNormal);
                ClearPicks();
            } else if ((m_pSwapSprite1->position - m_pSwapSprite2->position).Length() >= limit) {
                SetSpriteImage(m_pSwapSprite1, kImageNormal);
                SetSpriteImage(m_pSwapSprite2, kImageNormal);
                ClearPicks();
            } else {
                m_nGameState = kStateSwapping;
                // Both targets are taken before either node moves, so each gets the other's cell
                // and not a point on the way.
                m_pSwapSprite1->m_vTargetPosition = m_pSwapSprite2->position;
                m_pSwapSprite2->m_vTargetPosition = m_pSwapSprite1->position;
                KeepDataSoundPlaying(m_pSwapSprite1->user_sound2, "m_pSwapSprite1->m_srUserSound2.c_str()");
            }
        }
    }

    if (m_nGameState == kStateSwapping) {
        if (!m_pSwapSprite1 || !m_pSwapSprite2) {
            m_nGameState = kStateIdle;
        } else {
            // Both moves run before their results are combined; joined in one condition, the
            // second node would stand still until the first had landed.
            const bool first = MoveTowardsOrLand(m_pSwapSprite1->position, m_pSwapSprite1->m_vTargetPosition,
                                                 m_fSwapSpeed, dt, "\"step\"");
            const bool second = MoveTowardsOrLand(m_pSwapSprite2->position, m_pSwapSprite2->m_vTargetPosition,
                                                  m_fSwapSpeed, dt, "\"step\"");
            if (first && second) {
                // The nodes are on their new cells only now. The links must be rebuilt before
                // LinksClosed, or it would judge the old directions at the new places.
                BuildLinks();
                SetSpriteImage(m_pSwapSprite1, kImageNormal);
                SetSpriteImage(m_pSwapSprite2, kImageNormal);
                ClearPicks();
                completeFlag = LinksClosed();
                m_nGameState = kStateIdle;
            }
        }
    }
    StepHintButton();
}

void CCommunicationLink::Render() {
    const uint32_t colour = DrawColour();
    for (const TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (sprite.mutex >= kLeft && sprite.mutex <= kDown) continue;
        const engVector at = m_vFieldOrigin + sprite.position;
        // The links are drawn at the node's place and under its own picture. During an exchange
        // the old links travel with the nodes until both land.
        if (sprite.mutex == kNodeMutex)
            for (int d : sprite.m_vInts) {
                // BuildLinks may have added numbers beyond kDown, which have no picture and must
                // not be used as an index.
                if (d < kLeft || d > kDown || !m_vConnectorSprites[static_cast<size_t>(d)]) continue;
                if (Sprite* image = ShownSpriteImage(m_vConnectorSprites[static_cast<size_t>(d)]))
                    RenderSprite(image, at.x, at.y, 0.0f, 1.0f, 1.0f, &colour);
            }
        if (Sprite* image = ShownSpriteImage(&sprite))
            RenderSprite(image, at.x, at.y, sprite.m_fAngle, sprite.m_fScale, sprite.m_fScale, &colour);
    }
    // Picked nodes are drawn a second time after everything else, so that sprites later in the
    // list do not cover them as they glide.
    for (const TSpriteStates* pick : {m_pSwapSprite1, m_pSwapSprite2})
        if (pick)
            if (Sprite* image = ShownSpriteImage(pick)) {
                const engVector at = m_vFieldOrigin + pick->position;
                RenderSprite(image, at.x, at.y, 0.0f, 1.0f, 1.0f, &colour);
            }
}

std::optional<std::string> CCommunicationLink::SaveState() { return SaveSpritePositions(words.Sprites_Desc_States); }

// The text holds positions only, so the links and completeFlag are worked out again from wherever
// the nodes now lie, even if loading failed.
bool CCommunicationLink::LoadState(const char* text) {
    const bool loaded = LoadSpritePositions(text, words.Sprites_Desc_States);
    BuildLinks();
    completeFlag = LinksClosed();
    return loaded;
}
