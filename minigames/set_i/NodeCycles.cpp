/*
 * Sends rings of tokens round their nodes, one press at a time. The sprite list is the whole
 * board: a token's "sequence" holds its node and "brush" the node it is gliding to, 0 while it
 * stands. Update refreshes the looks, then acts by m_nGameState: a press in kWaiting fills in
 * targets, kMoving glides until the last token lands, and CheckTokens then picks kSolved or
 * kWaiting. Skip goes through kSolving instead. The hover sprite and the depth order are raw
 * pointers into the sprite list, so InitFromDescription must drop them whenever that list is read
 * again.
 */
#include "minigames/set_i/NodeCycles.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "core/DebugDraw.h"
#include "core/MediaServices.h"
#include "data/StateRecords.h"
#include "engine/gfx/Sprite.h"
#include "engine/resources/Font.h"
#include "engine/resources/ResourceManager.h"
#include "engine/util/StringSplit.h"
#include "flow/GameStateQueries.h"
#include "flow/HintButton.h"
#include "game/FindObject.h"
#include "game/LocationHost.h"
#include "game/minigames/FieldMiniGame.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateSavers.h"
#include "world/WorldObjectRegistry.h"
#include "xml/XmlFiles.h"

namespace {
constexpr int kNodeCyclesHintOff = 0;
constexpr float kNodeCyclesPaintDrop = 10.0f;

bool NodeCyclesIsToken(const TSpriteStates& sprite) { return sprite.mutex == CMoveInPath::kToken; }
// Tokens and buttons both take their place from a node and can be pressed there, but only tokens
// travel.
bool NodeCyclesStands(const TSpriteStates& sprite) {
    return sprite.mutex == CMoveInPath::kToken || sprite.mutex == CMoveInPath::kButton;
}

// A cycle's node numbers: the "|"-separated numbers of the text, at most the lists' cap.
std::vector<int> NodeCyclesRead(const std::string& text) {
    std::vector<int> cycle;
    SplitToInts(cycle, text, "|");
    // Numbers past the cap are cut off, so in a plain turn the last kept node leads back to the
    // first.
    if (cycle.size() > SetTemplateGame::kMostListItems) cycle.resize(SetTemplateGame::kMostListItems);
    return cycle;
}

// Place 0 of the list is taken as the look on show; an empty list gives null and DrawSprites
// passes the sprite over.
Sprite* NodeCyclesShownImage(const TSpriteStates& sprite) {
    const std::vector<Sprite*>& states = sprite.m_vImages[TSpriteStates::kStatesList];
    return states.empty() ? nullptr : states[0];
}
}  // namespace

CMoveInPath::CMoveInPath() = default;

CMoveInPath::~CMoveInPath() {
    SetHintButtonState(kNodeCyclesHintOff);
    m_vStartNodes.clear();
    m_mapDepthOrder.clear();
}

bool CMoveInPath::Init() { return TemplateGameInit(*this); }

bool CMoveInPath::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

// ---- set-up ----

bool CMoveInPath::InitFromDescription(const std::string& fileName) {
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    // The list was read anew: pointers into the old one go.
    m_pHoverSprite = nullptr;
    m_mapDepthOrder.clear();
    m_vStartNodes.clear();
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        // Start nodes are kept in list order without naming their tokens, and Reset counts tokens
        // in the same order. Tokens starting on 103 and 101 are stored as 103, 101. Tokens beyond
        // the cap get no entry.
        if (NodeCyclesIsToken(sprite) && m_vStartNodes.size() < kMostListItems) m_vStartNodes.push_back(sprite.sequence);
        sprite.m_vNeighbourIds.clear();
        if (sprite.mutex >= kFirstNode && sprite.mutex <= kLastNode && !sprite.neighbors.empty())
            sprite.m_vNeighbourIds = NodeCyclesRead(sprite.neighbors);
    }
    PlaceOnNodes();
    // Needed before the first Update: in the depth mode most tokens are drawn from this map alone,
    // and an empty map would show none of them.
    if (words.type_no_demo) RebuildDepthOrder();
    m_nGameState = kWaiting;
    // Called for the looks only; the result is dropped, as a win is decided when a move or the
    // skip's glide ends.
    CheckTokens();
    return read;
}

void CMoveInPath::Reset() {
    size_t k = 0;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (!NodeCyclesIsToken(sprite)) continue;
        // k counts tokens, not sprites, to line up with m_vStartNodes. A token without a stored
        // start stays on its current node, yet its move is still cancelled below.
        if (k < m_vStartNodes.size()) sprite.sequence = m_vStartNodes[k];
        sprite.brush = 0;
        ++k;
    }
    PlaceOnNodes();
    m_nGameState = kWaiting;
    CheckTokens();
}

// ---- rules ----

TSpriteStates* CMoveInPath::NodeOf(int number) {
    // The range test keeps a "sequence" of 10 or 300 from finding a token or a button as if it
    // were a node.
    if (number < kFirstNode || number > kLastNode) return nullptr;
    return FindSpriteByMutex(number);
}

TSpriteStates* CMoveInPath::TokenOn(int number) {
    // Only tokens: a button standing on a node of the cycle would otherwise take the move of the
    // token there, never move itself, and leave that token on the node for good.
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (NodeCyclesIsToken(sprite) && sprite.sequence == number) return &sprite;
    return nullptr;
}

void CMoveInPath::PlaceOnNodes() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (!NodeCyclesStands(sprite)) continue;
        if (const TSpriteStates* node = NodeOf(sprite.sequence)) sprite.position = node->position;
    }
}

bool CMoveInPath::CheckTokens() {
    bool all = true;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (!NodeCyclesIsToken(sprite)) continue;
        const TSpriteStates* node = NodeOf(sprite.sequence);
        // A token whose node does not exist keeps its look and does not hold back the win.
        if (!node) continue;
        const bool fits = sprite.paint == node->paint;
        SetSpriteImage(&sprite, fits ? kLookFits : kLookNormal);
        all = all && fits;
    }
    return all;
}

// Lights only the node's own cycle, not those in "Animations". Fitting tokens keep look 3.
// StepLooks sets the others back to 1 on the next step, so Update has to call this after it each
// time.
void CMoveInPath::HighlightCycle(TSpriteStates* sprite) {
    const TSpriteStates* node = sprite ? NodeOf(sprite->sequence) : nullptr;
    if (!node || node->m_vNeighbourIds.size() < 2) return;
    for (int number : node->m_vNeighbourIds)
        if (TSpriteStates* token = TokenOn(number); token && token->m_nImage < kLookFits)
            SetSpriteImage(token, kLookLit);
}

// Only sets targets; AnimateMoves does the travelling. In the cycle 101, 102, 103 the token on 103
// has i = 2, and (2 + 1) % 3 = 0 sends it to 101. An empty cycle never reaches the modulo.
void CMoveInPath::RotateCycle(const std::vector<int>& cycle) {
    // The tokens keep their "sequence" until they arrive, so every look-up below sees the cycle as it
    // stood before the turn.
    for (size_t i = 0; i < cycle.size(); ++i) {
        TSpriteStates* token = TokenOn(cycle[i]);
        const TSpriteStates* next = NodeOf(cycle[(i + 1) % cycle.size()]);
        if (!token || !next) continue;
        token->brush = next->mutex;
        token->m_vTargetPosition = next->position;
    }
}

// Tokens that fit stay put and their nodes are left out as targets. A lone misfit finds no other
// and gets no target.
void CMoveInPath::ShiftMismatched(const std::vector<int>& cycle) {
    const size_t n = cycle.size();
    for (size_t p = 0; p < n; ++p) {
        TSpriteStates* token = TokenOn(cycle[p]);
        const TSpriteStates* node = NodeOf(cycle[p]);
        if (!token || !node || token->paint == node->paint) continue;
        // The loop runs to its end, so a later misfit overwrites an earlier one. With misfits on
        // 101, 102 and 104 of the cycle 101 to 104, the token on 101 is first given 102, then 104,
        // and keeps 104.
        for (size_t step = 1; step < n; ++step) {
            const int r = cycle[(p + step) % n];
            const TSpriteStates* other = TokenOn(r);
            const TSpriteStates* target = NodeOf(r);
            if (!other || !target || other->paint == target->paint) continue;
            token->brush = target->mutex;
            token->m_vTargetPosition = target->position;
        }
    }
}

void CMoveInPath::TurnCycle(const std::vector<int>& cycle) {
    if (words.CheckButtonNeed)
        ShiftMismatched(cycle);
    else
        RotateCycle(cycle);
}

void CMoveInPath::StartMove(TSpriteStates* sprite) {
    if (!sprite) return;
    const TSpriteStates* node = NodeOf(sprite->sequence);
    // This test comes before the further cycles, so a node with only "Animations" moves nothing.
    if (!node || node->m_vNeighbourIds.size() < 2) return;
    TurnCycle(node->m_vNeighbourIds);
    const size_t more = std::min(node->Animations.size(), kMostListItems);
    // A token whose node lies in several cycles gets a target from each, and the last one set
    // holds.
    for (size_t i = 0; i < more; ++i) TurnCycle(NodeCyclesRead(node->Animations[i]));
    PlayDataSound(sprite->press_sound, "pSpt->m_srPressSound.c_str()");
    // Entered even if no token received a target; AnimateMoves then reports true on the next step
    // and the looks are checked again.
    m_nGameState = kMoving;
}

bool CMoveInPath::AnimateMoves(float dt) {
    bool all = true;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (!NodeCyclesIsToken(sprite) || sprite.brush == 0) continue;
        // mend: a "coeff_swap" of 0 or below lands each token at once (one log line) - as written no
        // token would arrive and state 5 would never end.
        if (MoveTowardsOrLand(sprite.position, sprite.m_vTargetPosition, words.coeff_swap, dt, "a token's move")) {
            // The token changes node only on landing. Tokens land at different times, so two may
            // briefly share a number; Update looks tokens up by node only while waiting, when all
            // have landed.
            sprite.sequence = sprite.brush;
            sprite.brush = 0;
        } else {
            all = false;
        }
    }
    return all;
}

// ---- the frame ----

void CMoveInPath::StepLooks(TSpriteStates* hit) {
    LocationHost& host = GetLocationHost();
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (NodeCyclesIsToken(sprite) && sprite.m_nImage < kLookFits) SetSpriteImage(&sprite, kLookNormal);
    // Look 3 is left alone here, so hovering never hides that a token fits.
    if (hit && hit->mutex != 0 && hit->m_nImage < kLookLit) SetSpriteImage(hit, kLookLit);
    if (m_pHoverSprite && m_pHoverSprite != hit && m_pHoverSprite->m_nImage < kLookFits)
        SetSpriteImage(m_pHoverSprite, kLookNormal);
    // For a button look 3 means held down, so it is taken back once the key is up; a fitting token
    // keeps its own.
    if (!host.KeyHeld(CFieldMiniGame::kLeftButton)) {
        if (m_pHoverSprite && m_pHoverSprite->mutex == kButton && m_pHoverSprite->m_nImage == kLookFits)
            SetSpriteImage(m_pHoverSprite, kLookNormal);
    } else if (hit && hit->mutex == kButton) {
        SetSpriteImage(hit, kLookFits);
    }
    // Plays on entering a sprite, not while resting on it, and not while the same sound is still
    // running.
    if (hit && hit != m_pHoverSprite && !hit->user_sound_place.empty()) {
        ISoundService* sounds = GetMediaServices().sound;
        if (sounds && !sounds->IsPlayingName(hit->user_sound_place))
            sounds->Play(hit->user_sound_place, false, "pSpriteTest->m_srPlaceSound.c_str()");
    }
    // Must come last: the steps above compare the hit with the sprite hovered before.
    m_pHoverSprite = hit;
}

// Keyed by y in a multimap, so tokens at equal height are all kept. Flagged tokens are left out
// because DrawSprites gives them a later pass.
void CMoveInPath::RebuildDepthOrder() {
    m_mapDepthOrder.clear();
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (NodeCyclesIsToken(sprite) && !sprite.accept_good_state) m_mapDepthOrder.emplace(sprite.position.y, &sprite);
}

void CMoveInPath::Update(float dt) {
    engVector pointer;
    // When this answers false, glides pause along with the input; only the hint button is still
    // stepped.
    if (BeginPointerStep(pointer, 0)) {
        const bool pressed = GetLocationHost().KeyWentDown(CFieldMiniGame::kLeftButton);
        TSpriteStates* hit = PickSpriteAt(pointer);
        SetCursorFromSprite(hit);
        StepLooks(hit);
        // Rebuilt on each step because gliding changes y, which the map holds as a copied key.
        if (words.type_no_demo) RebuildDepthOrder();
        switch (m_nGameState) {
            case kWaiting:
                // Presses count only in this state, so a move under way cannot be given new
                // targets.
                if (hit && NodeCyclesStands(*hit)) {
                    HighlightCycle(hit);
                    if (pressed) StartMove(hit);
                }
                break;
            case kMoving:
                if (AnimateMoves(dt)) m_nGameState = CheckTokens() ? kSolved : kWaiting;
                break;
            case kSolving: {
                bool all = true;
                // mend: a "divide_life_Time" of 0 or below lands each token at once (one log line) - as
                // written no token would arrive, and state 6, the skip's solving, would never end.
                for (TSpriteStates& sprite : words.Sprites_Desc_States)
                    if (NodeCyclesIsToken(sprite) &&
                        !MoveTowardsOrLand(sprite.position, sprite.m_vTargetPosition, words.divide_life_Time, dt,
                                           "the skip's glide"))
                        all = false;
                if (all) {
                    m_nGameState = kSolved;
                    SetComplete(true);
                }
                break;
            }
            case kSolved:
                SetComplete(true);
                break;
            default:
                break;
        }
    }
    StepHintButton();
}

bool CMoveInPath::Skip() {
    if (!words.show_skip) return true;
    // Puts the tokens back on their start nodes and clears "brush"; the skip's glide then works
    // from m_vTargetPosition alone.
    Reset();
    std::vector<const TSpriteStates*> gathered;
    for (const TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.mutex > 99) gathered.push_back(&sprite);
    for (TSpriteStates& token : words.Sprites_Desc_States) {
        if (!NodeCyclesIsToken(token)) continue;
        const auto fit = std::find_if(gathered.begin(), gathered.end(),
                                      [&](const TSpriteStates* s) { return s->paint == token.paint; });
        if (fit == gathered.end()) continue;
        token.m_vTargetPosition = (*fit)->position;
        // Each place is handed out once: two tokens of paint 1 go to two different sprites of that
        // paint.
        gathered.erase(fit);
    }
    m_nGameState = kSolving;
    // False because the game is not over yet; Update completes it when the glide ends.
    return false;
}

// ---- drawing ----

void CMoveInPath::DrawSprites(bool upper) {
    const uint32_t colour = DrawColour();
    const auto draw = [&](const TSpriteStates& sprite) {
        if (sprite.render_up != upper) return;
        Sprite* picture = NodeCyclesShownImage(sprite);
        if (!picture) return;
        uint32_t tint = colour;
        const engVector at = m_vFieldOrigin + sprite.position;
        RenderSprite(picture, at.x, at.y, sprite.m_fAngle, 1.0f, 1.0f, &tint);
    };
    const std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    if (!words.type_no_demo) {
        for (const TSpriteStates& sprite : sprites) draw(sprite);
        return;
    }
    // Depth mode order: plain scenery and nodes, tokens by rising y, flagged sprites, then flagged
    // tokens and buttons on top.
    for (const TSpriteStates& sprite : sprites)
        if (!NodeCyclesIsToken(sprite) && !sprite.accept_good_state) draw(sprite);
    for (const auto& [y, token] : m_mapDepthOrder) draw(*token);
    for (const TSpriteStates& sprite : sprites)
        if (sprite.accept_good_state && !NodeCyclesIsToken(sprite)) draw(sprite);
    for (const TSpriteStates& sprite : sprites)
        if (sprite.accept_good_state && NodeCyclesStands(sprite)) draw(sprite);
}

void CMoveInPath::DrawPaints() {
    if (!words.blink_mg_objects_particle) return;
    ResourceManager* resources = GetWorldObjectRegistry().locationResources.get();
    Font* font = resources ? resources->GetFont("fnt_system") : nullptr;
    if (!font) return;
    // Sixteen characters hold any 32-bit number: the longest, -2147483648, needs 11 and the end
    // mark.
    char label[16];
    for (const TSpriteStates& sprite : words.Sprites_Desc_States) {
        std::snprintf(label, sizeof label, "%d", sprite.paint);
        const engVector at = m_vFieldOrigin + sprite.position;
        // A token shares its node's position, so its number is drawn 10 lower to keep both
        // readable.
        font->Render(at.x, at.y + (NodeCyclesIsToken(sprite) ? kNodeCyclesPaintDrop : 0.0f), 0,
                     std::string_view(label));
    }
}

void CMoveInPath::Render() {
    DrawSprites(false);
    DrawPaints();
}

void CMoveInPath::RenderInterface() {
    CFindObject::RenderInterface();
    if (!IsGameFieldShown(this)) return;
    DrawSprites(true);
    DrawPaints();
}

// ---- state ----

std::optional<std::string> CMoveInPath::SaveState() {
    TSerializeIntArray state;
    // A token gliding from 101 to 102 is saved as 102, so loading shows the move as finished.
    // During a skip "brush" is 0 and the start nodes are saved.
    for (const TSpriteStates& sprite : words.Sprites_Desc_States)
        if (NodeCyclesIsToken(sprite)) state.int_array.push_back(sprite.brush != 0 ? sprite.brush : sprite.sequence);
    return SaveObjectToXmlString(state, "Serialize");
}

bool CMoveInPath::LoadState(const char* text) {
    TSerializeIntArray state;
    if (!text || !*text || !LoadObjectFromXmlString(state, text)) return false;
    size_t k = 0;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (!NodeCyclesIsToken(sprite)) continue;
        // With too few numbers the remaining tokens keep their nodes; surplus numbers are ignored.
        // m_vStartNodes is untouched, so Reset still leads to the description's start.
        if (k >= state.int_array.size()) break;
        sprite.sequence = state.int_array[k++];
    }
    PlaceOnNodes();
    CheckTokens();
    return true;
}
