#include "minigames/set_i/SteeredBallMaze.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "core/DebugDraw.h"
#include "core/Motion.h"
#include "core/SpriteHitTest.h"
#include "data/MiniGameDescription.h"
#include "data/StateRecords.h"
#include "data/Vocabulary.h"
#include "engine/gfx/Sprite.h"
#include "engine/util/StringSplit.h"
#include "flow/GameCursor.h"
#include "flow/HintButton.h"
#include "game/FindObject.h"
#include "game/GameWorldQueries.h"
#include "game/LocationHost.h"
#include "game/minigames/FieldMiniGame.h"
#include "gui/BaseGui.h"
#include "gui/GuiHost.h"
#include "minigames/shared/MiniGameMath.h"
#include "minigames/shared/SharedBodies.h"
#include "xml/XmlFiles.h"

namespace {
constexpr int kMazeHintOff = 0;
constexpr int kMazeLeftButton = 1;
constexpr float kMazeDegreesPerRadian = 57.2957763671875f;
constexpr float kMazeNoNode = 1000.0f;
constexpr size_t kMazeMostItems = 4096;

// A decimal whole number with an optional sign from the start of the text, held to the int range.
int MazeNumber(const std::string& text) {
    errno = 0;
    const long long value = std::strtoll(text.c_str(), nullptr, 10);
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

bool MazePrefix(const std::string& item, const char* prefix, std::string& rest) {
    const size_t n = std::char_traits<char>::length(prefix);
    if (item.compare(0, n, prefix) != 0) return false;
    rest = item.substr(n);
    return true;
}

std::vector<std::string> MazeItems(const std::string& text, const char* separator) {
    std::vector<std::string> items;
    SplitString(items, text, separator);
    items.erase(std::remove(items.begin(), items.end(), std::string()), items.end());
    return items;
}

Sprite* MazeShown(const TSpriteStates& sprite) {
    const std::vector<Sprite*>& states = sprite.m_vImages[TSpriteStates::kStatesList];
    return states.empty() ? nullptr : states[0];
}

Sprite* MazeImageAt(const TSpriteStates& sprite, size_t index) {
    const std::vector<Sprite*>& states = sprite.m_vImages[TSpriteStates::kStatesList];
    return index < states.size() ? states[index] : nullptr;
}

engVector MazeHotSpot(const Sprite* image) { return image ? engVector{image->hotX, image->hotY} : engVector{}; }

bool MazeIsPiece(const TSpriteStates& sprite) {
    return sprite.mutex == CControlledMaze::kFreePieceMutex || sprite.mutex == CControlledMaze::kFixedPieceMutex;
}
}  // namespace

MazeNodeText ReadMazeNodeText(const std::string& text) {
    MazeNodeText node;
    std::string compact;
    for (char c : text)
        if (!std::isspace(static_cast<unsigned char>(c))) compact += c;
    for (const std::string& item : MazeItems(compact, "|")) {
        std::string rest;
        if (MazePrefix(item, "id=", rest)) {
            node.id = MazeNumber(rest);
        } else if (MazePrefix(item, "x=", rest)) {
            node.x = MazeNumber(rest);
        } else if (MazePrefix(item, "y=", rest)) {
            node.y = MazeNumber(rest);
        } else if (MazePrefix(item, "type=", rest)) {
            node.type = MazeNumber(rest);
        } else if (MazePrefix(item, "near_id=", rest)) {
            for (const std::string& id : MazeItems(rest, ","))
                if (node.nearIds.size() < kMazeMostItems) node.nearIds.push_back(MazeNumber(id));
        } else if (MazePrefix(item, "forced_dir=", rest)) {
            for (const std::string& pair : MazeItems(rest, ";")) {
                std::vector<std::string> ids;
                SplitString(ids, pair, ",");
                if (ids.size() == 2 && node.forcedTurns.size() < kMazeMostItems)
                    node.forcedTurns.emplace_back(MazeNumber(ids[0]), MazeNumber(ids[1]));
            }
        }
    }
    return node;
}

CControlledMaze::~CControlledMaze() {
    SetHintButtonState(kMazeHintOff);
    StopRunSound();
}

bool CControlledMaze::Init() { return TemplateGameInit(*this); }

bool CControlledMaze::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

// ---- set-up ----

bool CControlledMaze::InitFromDescription(const std::string& fileName) {
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    // The list was read anew: what pointed into the old one goes.
    m_pOverSprite = m_pStartSpt = m_pStopSpt = m_pDragSpt = m_pBallSpt = nullptr;
    m_IndicatorSprites.clear();
    m_PiecePlaces.clear();
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (sprite.mutex == kBallMutex) m_pBallSpt = &sprite;
        if (sprite.mutex == kStartMutex) m_pStartSpt = &sprite;
        if (sprite.mutex == kStopMutex) m_pStopSpt = &sprite;
        if (MazeIsPiece(sprite) || sprite.mutex == kIndicatorMutex) sprite.m_vStartPosition = sprite.position;
        if (MazeIsPiece(sprite)) m_PiecePlaces[&sprite] = nullptr;
        if (sprite.mutex == kIndicatorMutex) m_IndicatorSprites.emplace(sprite.paint, &sprite);
    }
    ParseNodes();
    Reset();
    return read;
}

void CControlledMaze::ParseNodes() {
    // The old nodes go: nothing may point at them afterwards.
    m_pPrevNode = m_pTargetNode = nullptr;
    for (auto& place : m_PiecePlaces) place.second = nullptr;
    m_Nodes.clear();
    std::vector<std::pair<TMazeNode*, std::vector<int>>> named;
    const std::vector<std::string>& texts = words.random_objects;
    for (size_t i = 0; i < texts.size() && i < kMazeMostItems; ++i) {
        MazeNodeText text = ReadMazeNodeText(texts[i]);
        auto node = std::make_unique<TMazeNode>();
        node->id = text.id;
        node->type = text.type;
        node->pos = engVector{static_cast<float>(text.x), static_cast<float>(text.y)} + m_vFieldOrigin;
        node->forcedTurns = std::move(text.forcedTurns);
        std::unique_ptr<TMazeNode>& slot = m_Nodes[node->id];
        if (slot)
            named.erase(std::remove_if(named.begin(), named.end(), [&](const auto& n) { return n.first == slot.get(); }),
                        named.end());
        named.emplace_back(node.get(), std::move(text.nearIds));
        slot = std::move(node);
    }
    for (auto& [node, ids] : named)
        for (int id : ids)
            if (TMazeNode* neighbour = NodeById(id)) node->neighbours.push_back(neighbour);
}

TMazeNode* CControlledMaze::NodeById(int id) const {
    const auto found = m_Nodes.find(id);
    return found == m_Nodes.end() ? nullptr : found->second.get();
}

TMazeNode* CControlledMaze::FindNodeOfType(int type) const {
    for (const auto& [id, node] : m_Nodes)
        if (node->type == type) return node.get();
    return nullptr;
}

// ---- graph rules ----

int CControlledMaze::GetDirection(const TMazeNode* a, const TMazeNode* b) {
    if (!a || !b) return 0;
    const float theta = AngleBetween(b->pos - a->pos, {0.0f, 1.0f}) * kMazeDegreesPerRadian;
    if (theta < 45.0f) return 3;
    if (theta < 135.0f) return b->pos.x > a->pos.x ? 2 : 4;
    return 1;
}

bool CControlledMaze::HasNeighbourInDirection(const TMazeNode& node, int direction) {
    return std::any_of(node.neighbours.begin(), node.neighbours.end(),
                       [&](const TMazeNode* n) { return GetDirection(&node, n) == direction; });
}

void CControlledMaze::SetNodeDirection(TMazeNode* node, int direction, bool applyImage) {
    if (!node) return;
    node->direction = direction;
    if (!applyImage) return;
    for (auto& [piece, place] : m_PiecePlaces)
        if (place == node) {
            SetSpriteImageGroup(direction, piece);
            return;
        }
}

TMazeNode* CControlledMaze::NearestJunction(const engVector& point) const {
    TMazeNode* best = nullptr;
    float bestDistance = kMazeNoNode;
    for (const auto& [id, node] : m_Nodes) {
        if (node->type != kJunction && node->type != kIndicatorJunction) continue;
        const engVector d = node->pos - point;
        const float distance = std::sqrt(d.x * d.x + d.y * d.y);
        if (distance < kDropReach && distance < bestDistance) {
            bestDistance = distance;
            best = node.get();
        }
    }
    return best;
}

TMazeNode* CControlledMaze::PlaceOf(TSpriteStates* piece) const {
    const auto found = m_PiecePlaces.find(piece);
    return found == m_PiecePlaces.end() ? nullptr : found->second;
}

bool CControlledMaze::NoIndicatorJunctionLeft() const {
    return std::none_of(m_Nodes.begin(), m_Nodes.end(),
                        [](const auto& n) { return n.second->type == kIndicatorJunction && !n.second->visited; });
}

// ---- the ball ----

void CControlledMaze::StopRunSound() {
    if (m_RunSound)
        if (ISoundService* sounds = GetMediaServices().sound) sounds->Stop(m_RunSound.get());
    m_RunSound.reset();
}

void CControlledMaze::HeadFor(TMazeNode& from, TMazeNode* next) {
    if (!next) return;
    m_pPrevNode = &from;
    m_pTargetNode = next;
    if (m_pBallSpt) m_pBallSpt->m_vTargetPosition = next->pos;
}

void CControlledMaze::ResetBall() {
    if (!m_pBallSpt) return;
    StopRunSound();
    TMazeNode* start = FindNodeOfType(kStart);
    if (!start) return;
    m_pBallSpt->position = start->pos;
    if (!start->neighbours.empty()) HeadFor(*start, start->neighbours.front());
    if (!words.blink_mg_objects_particle) return;
    for (auto& [id, node] : m_Nodes) node->visited = false;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) sprite.visible = true;
}

void CControlledMaze::Fail(bool withSound) {
    if (withSound) PlayDataSound(words.sound_lose, "m_Description.m_srSoundLose.c_str()");
    CBaseGui* dialog = FindDialogOnce(m_pWrongDialog, "WrongDialog", nullptr);
    if (!dialog) {
        ResetBall();
        m_nGameState = kEditing;
        return;
    }
    StopRunSound();
    ShowFoundDialogOrReset(dialog);
    m_nGameState = words.CheckButtonNeed ? kFailedStrict : kFailed;
}

void CControlledMaze::StepBall() {
    if (!m_pBallSpt || !m_pPrevNode || !m_pTargetNode) return;
    TSpriteStates& ball = *m_pBallSpt;
    const bool moving = MoveTowards(ball.position, ball.m_vTargetPosition, 1.0f);
    if (!ball.move_sound.empty())
        if (ISoundService* sounds = GetMediaServices().sound)
            if (!sounds->IsPlayingName(ball.move_sound)) sounds->Play(ball.move_sound, false, "m_pBallSpt->m_srMoveSound.c_str()");
    std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    Sprite* ballImage = MazeShown(ball);
    const engVector ballAt = AbsolutePosition(sprites, ball) - MazeHotSpot(ballImage);
    // Every hazard the ball touches fails the run, and the frame goes on after them.
    for (TSpriteStates& hazard : sprites) {
        if (hazard.mutex != kHazardMutex) continue;
        Sprite* mask = hazard.m_pMaskSprite ? hazard.m_pMaskSprite : MazeShown(hazard);
        if (!ballImage || !mask) continue;
        const engVector at = AbsolutePosition(sprites, hazard) + m_vFieldOrigin - MazeHotSpot(mask);
        if (TestSpritesOverlap(ballImage, ballAt, mask, at, 0.0f, 0, 0, false)) Fail(true);
    }
    if (words.blink_mg_objects_particle && NoIndicatorJunctionLeft()) {
        m_nGameState = kSolved;
        return;
    }
    if (moving) return;
    ArriveAt(*m_pTargetNode);
}

void CControlledMaze::ArriveAt(TMazeNode& t) {
    for (auto& [piece, place] : m_PiecePlaces)
        if (place == &t) PlayDataSound(piece->user_sound3, "pPiece->m_srUserSound3.c_str()");
    const bool visitAll = words.blink_mg_objects_particle;
    if ((t.type == kJunction || t.type == kIndicatorJunction) && t.direction != 0 && !(visitAll && t.visited)) {
        t.visited = true;
        const auto next = std::find_if(t.neighbours.begin(), t.neighbours.end(),
                                       [&](const TMazeNode* n) { return GetDirection(&t, n) == t.direction; });
        if (next != t.neighbours.end()) HeadFor(t, *next);
        return;
    }
    if (t.type == kFinish) {
        t.visited = true;
        if (m_pBallSpt && !m_pBallSpt->move_sound.empty())
            if (ISoundService* sounds = GetMediaServices().sound) sounds->StopName(m_pBallSpt->move_sound);
        const bool checkpointLeft = std::any_of(m_Nodes.begin(), m_Nodes.end(), [](const auto& n) {
            return n.second->type == kCheckpoint && !n.second->visited;
        });
        if (words.CheckButtonNeed && checkpointLeft) Fail(false);
        else m_nGameState = kSolved;
        return;
    }
    if ((t.type == kForced || t.type == kIndicatorForced) && !(visitAll && t.visited)) {
        t.visited = true;
        for (const auto& [from, to] : t.forcedTurns) {
            if (!m_pPrevNode || from != m_pPrevNode->id) continue;
            const auto next = std::find_if(t.neighbours.begin(), t.neighbours.end(),
                                           [to = to](const TMazeNode* n) { return n->id == to; });
            if (next != t.neighbours.end()) {
                HeadFor(t, *next);
                return;
            }
        }
        return;
    }
    // Straight on: the last neighbour within 49.999 degrees of the travel.
    t.visited = true;
    const engVector travel = t.pos - m_pPrevNode->pos;
    TMazeNode* candidate = nullptr;
    for (TMazeNode* n : t.neighbours)
        if (AngleBetween(n->pos - t.pos, travel) * kMazeDegreesPerRadian <= kStraightOnDegrees) candidate = n;
    if (candidate) {
        HeadFor(t, candidate);
        return;
    }
    if (visitAll && NoIndicatorJunctionLeft()) m_nGameState = kSolved;
    else Fail(true);
}

// ---- the frame ----

void CControlledMaze::Update(float dt) {
    if (!ModalDialogStops()) {
        LocationHost& host = GetLocationHost();
        engVector mouse;
        host.PointerPosition(&mouse.x, &mouse.y);
        TSpriteStates* over = FindVisibleSpriteAt(mouse);
        SetCursorFromSprite(over);
        if (over && over->mutex != kIndicatorMutex && over->m_nImage < 2) {
            SetSpriteImage(over, 2);
            PlayDataSound(over->user_sound_place, "pOver->m_srUserSoundPlace.c_str()");
        }
        if (m_pOverSprite && m_pOverSprite != over && m_pOverSprite->mutex != 0 &&
            m_pOverSprite->mutex != kIndicatorMutex && m_pOverSprite->m_nImage < 3)
            SetSpriteImage(m_pOverSprite, 1);
        m_pOverSprite = over;
        const bool down = host.KeyWentDown(kMazeLeftButton), up = host.KeyWentUp(kMazeLeftButton);
        bool stepHint = true;
        switch (m_nGameState) {
            case kEditing: StepEditing(over, down, up, mouse); break;
            case kDragging: StepDragging(down, mouse); break;
            case kRunning: StepRunning(over, down); break;
            case kSkipping: stepHint = !StepSkipping(); break;
            case kFailed: StepFailedDialog(false); break;
            case kSolved:
                if (!completeFlag) {
                    completeFlag = true;
                    PlayDataSound(words.sound_win, "m_Description.m_srSoundWin.c_str()");
                }
                break;
            case kFailedStrict: StepFailedDialog(true); break;
            default: break;
        }
        if (!stepHint) return;
    }
    StepHintButton();
}

void CControlledMaze::ShowButtons(bool editing) {
    if (m_pStartSpt) m_pStartSpt->visible = editing;
    if (m_pStopSpt) m_pStopSpt->visible = !editing;
}

void CControlledMaze::StepEditing(TSpriteStates* over, bool down, bool up, const engVector& mouse) {
    ShowButtons(true);
    if (over && MazeIsPiece(*over) && !PlaceOf(over)) {
        const int kind = FindGameCursorIndex("spt_cursor_hand");
        if (auto* main = dynamic_cast<CFindObject*>(GetGameWorldQueries().MainGame())) main->cursor = kind;
        m_nCursorKind = kind;
        SetGameCursor(kind);
    }
    if (down && over) {
        if (over->mutex == kStartMutex) {
            PlayDataSound(over->user_sound1, "pOver->m_srUserSound1.c_str()");
            m_nGameState = kRunning;
        } else if (MazeIsPiece(*over)) {
            if (over->mutex == kFreePieceMutex) m_vPressPos = mouse;
            m_pDragSpt = over;
            if (!PlaceOf(over)) over->m_vStartPosition = over->position;
            PlayDataSound(over->user_sound1, "m_pDragSpt->m_srUserSound1.c_str()");
        }
    }
    if (up && m_pDragSpt) {
        TurnPlacedPiece(*m_pDragSpt);
        m_pDragSpt = nullptr;
    }
    if (m_pDragSpt) {
        const engVector d = mouse - m_vPressPos;
        if (std::sqrt(d.x * d.x + d.y * d.y) > kDragThreshold) m_nGameState = kDragging;
    }
}

void CControlledMaze::TurnPlacedPiece(TSpriteStates& piece) {
    TMazeNode* node = PlaceOf(&piece);
    if (!node) return;
    for (int step = 1; step <= 4; ++step) {
        const int direction = (node->direction + step - 1) % 4 + 1;
        if (HasNeighbourInDirection(*node, direction)) {
            SetNodeDirection(node, direction, true);
            return;
        }
    }
}

void CControlledMaze::StepDragging(bool down, const engVector& mouse) {
    if (!m_pDragSpt) {
        m_nGameState = kEditing;
        return;
    }
    TSpriteStates& piece = *m_pDragSpt;
    piece.position = mouse - m_vFieldOrigin;
    m_nCursorKind = -1;
    SetGameCursor(-1);
    if (!down) return;
    TMazeNode* before = PlaceOf(&piece);
    if (TMazeNode* node = NearestJunction(mouse)) {
        if (before) SetNodeDirection(before, 0, true);
        piece.position = node->pos - m_vFieldOrigin;
        m_PiecePlaces[&piece] = node;
        if (!node->neighbours.empty())
            SetNodeDirection(node, piece.mutex == kFreePieceMutex ? GetDirection(node, node->neighbours.front()) : piece.brush,
                             true);
    } else {
        piece.position = piece.m_vStartPosition;
        if (before) SetNodeDirection(before, 0, false);
        m_PiecePlaces[&piece] = nullptr;
    }
    PlayDataSound(piece.user_sound2, "m_pDragSpt->m_srUserSound2.c_str()");
    m_pDragSpt = nullptr;
    m_nGameState = kEditing;
}

void CControlledMaze::StepRunning(TSpriteStates* over, bool down) {
    ShowButtons(false);
    if (over && over->mutex == kStopMutex && down) {
        ResetBall();
        StopRunSound();
        m_nGameState = kEditing;
        return;
    }
    if (!m_RunSound && !words.user_sound1.empty())
        if (ISoundService* sounds = GetMediaServices().sound)
            m_RunSound = sounds->Play(words.user_sound1, true, "m_Description.m_srUserSound1.c_str()");
    StepBall();
}

void CControlledMaze::StepFailedDialog(bool strict) {
    CBaseGui* dialog = m_pWrongDialog;
    if (strict && !dialog) return;
    if (dialog) StopRunSound();
    if (dialog && dialog->IsVisible()) return;
    if (strict) {
        ParseNodes();
        Reset();
        return;
    }
    ResetBall();
    m_nGameState = kEditing;
}

bool CControlledMaze::StepSkipping() {
    bool moving = false;
    for (TSpriteStates& piece : words.Sprites_Desc_States)
        // (D): a skip of no "step" would never lay its pieces; they land at once.
        if (piece.mutex == kFixedPieceMutex &&
            !MoveTowardsOrLand(piece.position, piece.need_position2, words.step, FrameTime(), "the skip's \"step\""))
            moving = true;
    if (moving) return true;
    for (TSpriteStates& piece : words.Sprites_Desc_States) {
        if (piece.mutex != kFixedPieceMutex) continue;
        TMazeNode* node = NearestJunction(piece.position + m_vFieldOrigin);
        if (!node) continue;
        m_PiecePlaces[&piece] = node;
        if (!node->neighbours.empty()) SetNodeDirection(node, piece.brush, true);
    }
    m_nGameState = kRunning;
    return false;
}

bool CControlledMaze::Skip() {
    if (m_bSkipped) {
        completeFlag = true;
        return true;
    }
    Reset();
    m_bSkipped = true;
    m_nGameState = kSkipping;
    return false;
}

// ---- drawing ----

void CControlledMaze::DrawSprite(const TSpriteStates& sprite, const engVector& at, Sprite* image, uint32_t colour) const {
    if (image) RenderSprite(image, at.x, at.y, sprite.m_fAngle, sprite.m_fScale, sprite.m_fScale, &colour);
}

void CControlledMaze::DrawDebugDots() const {
    const std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    if (m_pBallSpt) {
        const engVector at = AbsolutePosition(sprites, *m_pBallSpt) - MazeHotSpot(MazeShown(*m_pBallSpt));
        RenderFilledCircle(at.x, at.y, 7, 0xFF00FF00, 16);
    }
    for (const TSpriteStates& hazard : sprites)
        if (hazard.mutex == kHazardMutex) {
            const engVector at = AbsolutePosition(sprites, hazard) + m_vFieldOrigin - MazeHotSpot(MazeShown(hazard));
            RenderFilledCircle(at.x, at.y, 5, 0xFF0000FF, 16);
        }
    for (const auto& [id, node] : m_Nodes) RenderFilledCircle(node->pos.x, node->pos.y, 3, 0xFFFF0000, 16);
}

void CControlledMaze::Render() {
    const uint32_t colour = DrawColour();
    std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    const auto shownAt = [&](const TSpriteStates& s) { return AbsolutePosition(sprites, s) + m_vFieldOrigin; };
    // The developer's mask view (cheat mode): a sprite with a "mask_spt" shows its mask.
    const bool maskView = GetGuiHost().CheatMode() && GetGuiHost().ShowHitMasks();
    const auto image = [maskView](const TSpriteStates& s) {
        return maskView && s.m_pMaskSprite ? s.m_pMaskSprite : MazeShown(s);
    };
    for (const TSpriteStates& sprite : sprites)
        if (sprite.mutex == kBackgroundMutex && sprite.visible) DrawSprite(sprite, shownAt(sprite), image(sprite), colour);
    int indicators = 0;
    for (const auto& [id, node] : m_Nodes) {
        if (node->type == kCheckpoint || node->type == kIndicatorJunction || node->type == kIndicatorForced) {
            ++indicators;
            const TSpriteStates* indicator = nullptr;
            if (words.blink_mg_objects_particle) {
                const auto found = m_IndicatorSprites.find(indicators);
                if (found != m_IndicatorSprites.end()) indicator = found->second;
            } else {
                indicator = FindSpriteByMutex(kIndicatorMutex);
            }
            if (indicator && indicator->visible)
                DrawSprite(*indicator, node->pos, MazeImageAt(*indicator, node->visited ? 2 : 0), colour);
        }
        if (words.blink_mg_objects_particle && node->visited)
            for (TSpriteStates& sprite : sprites)
                if (sprite.position == node->pos && sprite.mutex != kIndicatorMutex && sprite.mutex != kBallMutex)
                    sprite.visible = false;
        if (words.debug_info) DrawDebugDots();
    }
    for (const TSpriteStates& sprite : sprites)
        if (sprite.mutex != kBallMutex && sprite.mutex != kBackgroundMutex && sprite.visible)
            DrawSprite(sprite, shownAt(sprite), image(sprite), colour);
    if (m_pBallSpt && m_pBallSpt->visible)
        DrawSprite(*m_pBallSpt, AbsolutePosition(sprites, *m_pBallSpt), image(*m_pBallSpt), colour);
    if (m_pDragSpt) DrawSprite(*m_pDragSpt, shownAt(*m_pDragSpt), MazeShown(*m_pDragSpt), colour);
}

// ---- state ----

void CControlledMaze::Reset() {
    m_nGameState = kEditing;
    m_bSkipped = false;
    ResetBall();
    for (auto& [id, node] : m_Nodes) {
        node->visited = false;
        SetNodeDirection(node.get(), 0, true);
    }
    for (auto& place : m_PiecePlaces) place.second = nullptr;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        sprite.visible = true;
        if (!MazeIsPiece(sprite)) continue;
        sprite.position = sprite.m_vStartPosition;
        SetSpriteImageGroup(sprite.mutex == kFreePieceMutex ? 0 : sprite.brush, &sprite);
    }
}

std::optional<std::string> CControlledMaze::SaveState() {
    TSerializeEngVectorArray state;
    for (TSpriteStates& piece : words.Sprites_Desc_States) {
        if (piece.mutex != kFreePieceMutex) continue;
        state.eng_vec_array.push_back(piece.position);
        const TMazeNode* node = PlaceOf(&piece);
        state.eng_vec_array.push_back({static_cast<float>(piece.paint), node ? static_cast<float>(node->id) : -1.0f});
    }
    return SaveObjectToXmlString(state, "Serialize");
}

bool CControlledMaze::LoadState(const char* text) {
    for (auto& place : m_PiecePlaces) place.second = nullptr;
    TSerializeEngVectorArray state;
    if (!text || !*text || !LoadObjectFromXmlString(state, text)) return false;
    const std::vector<engVector>& items = state.eng_vec_array;
    const auto usable = [](float v) { return Finite(v, NAN) == v; };
    size_t k = 0;
    for (TSpriteStates& piece : words.Sprites_Desc_States) {
        if (piece.mutex != kFreePieceMutex) continue;
        const size_t at = 2 * k++;
        if (at < items.size() && usable(items[at].x) && usable(items[at].y)) piece.position = items[at];
        if (at + 1 >= items.size() || !usable(items[at + 1].x) || !usable(items[at + 1].y)) continue;
        const int group = static_cast<int>(items[at + 1].x);
        const int id = static_cast<int>(items[at + 1].y);
        if (id == -1) {
            SetSpriteImageGroup(0, &piece);
            piece.position = piece.m_vStartPosition;
            continue;
        }
        SetSpriteImageGroup(group, &piece);
        if (TMazeNode* node = NodeById(id)) {
            m_PiecePlaces[&piece] = node;
            SetNodeDirection(node, group, true);
        }
    }
    m_nGameState = kEditing;
    ResetBall();
    return true;
}
