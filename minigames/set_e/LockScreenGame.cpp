/*
 * Runs a lock whose nodes are joined by dragging or clicking until the entered ids equal a target
 * list. Update drives a state machine: a press in kIdle enters the first node, kDrawing follows
 * the held pointer and adds nodes through Join, and a full match leads to kOpen, which sets
 * completeFlag. CheckForError judges m_Entered against m_Target and so picks looks, sounds and
 * line pictures and opens the way to kErrorWait, which ends in Reset. Skip fills the same sequence
 * and lines, with kDemoStep and kDemoPause taking turns. Node pointers aim into
 * words.Sprites_Desc_States and hold only while that list stays put.
 */
#include "minigames/set_e/LockScreenGame.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/MediaServices.h"
#include "data/MiniGameRecords.h"
#include "engine/gfx/Sprite.h"
#include "engine/util/StringSplit.h"
#include "flow/GameCursor.h"
#include "game/minigames/FieldMiniGame.h"
#include "core/DebugDraw.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/SpriteRecordOps.h"
#include "minigames/shared/TemplateBodies.h"
#include "minigames/shared/TemplateFrame.h"
#include "minigames/shared/TemplateSetUps.h"

namespace {
constexpr int kLockScreenNoCursor = -1;
}  // namespace

CLockScreenGame::~CLockScreenGame() { DestroyMovies(); }

// The movies are made in InitFromDescription and belong to this game, so the destructor and the
// next read both release them here.
void CLockScreenGame::DestroyMovies() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) DestroyGameMovie(sprite.m_pMovie);
}

bool CLockScreenGame::Init() { return TemplateGameInit(*this); }

bool CLockScreenGame::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

bool CLockScreenGame::InitFromDescription(const std::string& fileName) {
    // The movie pointers sit in the sprite records, so they are released before the base class
    // reads a description into those records.
    DestroyMovies();
    m_pLastNode = nullptr;
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    m_pRightLine = words.border_spt.empty() ? nullptr : GetResourceSprite(words.border_spt);
    m_pWrongLine = words.back_counter_spt.empty() ? nullptr : GetResourceSprite(words.back_counter_spt);
    m_pPointer = FindSpriteByMutex(kPointerSprite);
    StampGate();
    m_nState = kIdle;
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (!sprite.movie.empty()) sprite.m_pMovie = MakeGameMovie(sprite.movie);
    if (!words.words.empty() && m_Target.empty()) {
        SplitToInts(m_Target, words.words, "|");
        // At most 4096 ids in the target and the entered sequence, a bound far above any pattern.
        if (m_Target.size() > kMostListItems) m_Target.resize(kMostListItems);
    }
    return read;
}

// Clears the try but keeps m_Target. With m_pLastNode null the next press starts a new drawing
// instead of drawing a line from the old node, and the fresh stamp holds input back for the pause
// again.
void CLockScreenGame::Reset() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.mutex == kNode) SetSpriteImage(&sprite, kImageIdle);
    m_nState = kIdle;
    m_Entered.clear();
    m_Segments.clear();
    StampGate();
    m_pLastNode = nullptr;
}

bool CLockScreenGame::Skip() {
    if (!words.show_skip) return true;
    Reset();
    // Set after Reset, which would put the state back to kIdle. Returning false keeps the game
    // running while Update enters the target step by step.
    m_nState = kDemoStep;
    return false;
}

// ---- the pattern ----

bool CLockScreenGame::CheckForError() const {
    // With the target 1|2|3, entered 1,2 gives false and 1,3 gives true. The size test catches a
    // fourth id and also keeps std::equal from reading past the end of the target.
    if (m_Entered.empty() && m_Target.empty()) return true;
    if (m_Entered.size() > m_Target.size()) return true;
    return !std::equal(m_Entered.begin(), m_Entered.end(), m_Target.begin());
}

// With the target 1|2|3, entered 1,3 gives 1, the place of the 3; entered 1,2 has no differing
// value and gives 2, the length of the shorter list.
size_t CLockScreenGame::FirstMismatch() const {
    const size_t common = std::min(m_Entered.size(), m_Target.size());
    for (size_t i = 0; i < common; ++i)
        if (m_Entered[i] != m_Target[i]) return i;
    return m_Entered.size() == m_Target.size() ? 0 : common;
}

bool CLockScreenGame::IsEntered(int id) const {
    return std::find(m_Entered.begin(), m_Entered.end(), id) != m_Entered.end();
}

// The look comes from the whole sequence, so the node's id has to be in m_Entered before this is
// called.
void CLockScreenGame::SetJoinedLook(TSpriteStates& node) {
    SetSpriteImage(&node, CheckForError() ? kImageWrong : kImageRight);
}

void CLockScreenGame::Join(TSpriteStates& node) {
    if (m_Entered.size() >= kMostListItems) return;
    m_Entered.push_back(node.id);
    // The line starts at the node before, so it is stored before m_vLastPosition moves on to this
    // node.
    m_Segments.push_back({m_vLastPosition, node.position});
    SetJoinedLook(node);
    m_vLastPosition = node.position;
    m_pLastNode = &node;
}

void CLockScreenGame::PlayJoinSound() {
    const bool wrong = CheckForError();
    KeepDataSoundPlaying(wrong ? words.user_sound2 : words.user_sound1,
                         "CheckForError() ? m_Description.m_srUserSound2.c_str() : m_Description.m_srUserSound1.c_str()");
}

TSpriteStates* CLockScreenGame::FindNodeAt(const engVector& at) {
    std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    // Render draws the list from front to back, so the search runs backwards to find the node
    // lying on top.
    for (size_t i = sprites.size(); i-- > 0;) {
        TSpriteStates& sprite = sprites[i];
        if (sprite.mutex != kNode || !sprite.visible || &sprite == m_pPointer) continue;
        if (HitTestSprite(at, &sprite, nullptr)) return &sprite;
    }
    return nullptr;
}

uint32_t CLockScreenGame::InputPauseMs() const {
    // Input waits while fewer milliseconds than "coeff_swap" have passed.
    const float pause = SpeedOf(Finite(words.coeff_swap));
    // Rounding up keeps a part of a millisecond as a wait: a pause of 0.5 gives 1, where a plain
    // cast would give 0.
    return static_cast<uint32_t>(std::ceil(pause));
}

// ---- the frame ----

void CLockScreenGame::Update(float dt) {
    // A closed gate stops the whole frame, so the movies, the error timer and the demonstration
    // stand still along with the input.
    if (ModalDialogStops() || !InputGateOpen(InputPauseMs())) return;
    const TemplatePointer pointer = ReadTemplatePointer();
    TSpriteStates* hovered = FindVisibleSpriteAt(pointer.at);
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.m_pMovie) sprite.m_pMovie->Update(dt);
    switch (m_nState) {
        case kIdle: {
            SetCursorFromSprite(hovered);
            if (!pointer.pressed || !hovered || hovered->mutex != kNode) break;
            TSpriteStates& node = *hovered;
            // A node is already entered and another one is clicked: the line is joined here
            // without a drag. The state stays kIdle for the next click unless the pattern has gone
            // wrong or is complete.
            if (m_pLastNode && &node != m_pLastNode && !IsEntered(node.id)) {
                Join(node);
                PlayDataSound(CheckForError() ? words.user_sound2 : words.user_sound1,
                              "CheckForError() ? m_Description.m_srUserSound2.c_str() : "
                              "m_Description.m_srUserSound1.c_str()");
                if (CheckForError()) {
                    m_fErrorTimer = Finite(words.pause_time);
                    m_nState = kErrorWait;
                }
                if (IsPatternEntered()) m_nState = kOpen;
                return;
            }
            m_vLastPosition = node.position;
            // Pressing the last node again takes up the drawing from it without entering its id
            // twice.
            if (&node != m_pLastNode && m_Entered.size() < kMostListItems) m_Entered.push_back(node.id);
            SetJoinedLook(node);
            m_nState = kDrawing;
            KeepDataSoundPlaying(words.user_sound1, "m_Description.m_srUserSound1.c_str()");
            m_pLastNode = &node;
            break;
        }
        case kDrawing: {
            m_nCursorKind = kLockScreenNoCursor;
            SetGameCursor(kLockScreenNoCursor);
            // The rubber band is drawn in field terms (the line adds the origin); the pointer sprite
            // stands at the pointer and is drawn at its own position.
            m_vPointer = pointer.at - m_vFieldOrigin;
            if (m_pPointer) m_pPointer->position = pointer.at;
            if (!pointer.held) {
                m_fErrorTimer = Finite(words.pause_time);
                m_nState = IsPatternEntered() ? kOpen : kIdle;
                // Runs after the state was chosen, because Reset has to win: a wrong sequence goes
                // back to kIdle with nothing entered, while a right but unfinished one stays and
                // can be continued.
                if (CheckForError()) Reset();
                break;
            }
            if (IsPatternEntered()) {
                m_nState = kOpen;
                break;
            }
            TSpriteStates* node = FindNodeAt(pointer.at);
            if (!node) break;
            // Outside check mode a wrong node is still joined once, so that its look and line
            // appear. The next frame with the pointer over a node then finds the error and starts
            // the wait.
            if (!CheckForError() || words.CheckButtonNeed) {
                if (!IsEntered(node->id)) {
                    Join(*node);
                    PlayJoinSound();
                }
            } else {
                m_fErrorTimer = Finite(words.pause_time);
                m_nState = kErrorWait;
            }
            break;
        }
        case kErrorWait:
            KeepDataSoundPlaying(words.sound_lose, "m_Description.m_srSoundLose.c_str()");
            m_fErrorTimer -= dt;
            if (m_fErrorTimer < 0.0f) Reset();
            break;
        case kDemoStep: {
            // Ids that are already entered are passed over, so a target 1|2|1 shows 1, then 2, and
            // then opens.
            auto next = std::find_if(m_Target.begin(), m_Target.end(), [this](int id) { return !IsEntered(id); });
            if (next == m_Target.end()) {
                m_nState = kOpen;
                break;
            }
            TSpriteStates* node = GetSpriteById(*next);
            if (!node) {
                // A target value naming no node ends the demonstration.
                m_nState = kOpen;
                break;
            }
            if (!m_Entered.empty()) m_Segments.push_back({m_vLastPosition, node->position});
            m_vLastPosition = node->position;
            m_Entered.push_back(node->id);
            SetJoinedLook(*node);
            m_pLastNode = node;
            m_fDemoTimer = 0.0f;
            m_nState = kDemoPause;
            break;
        }
        case kDemoPause:
            m_fDemoTimer += dt;
            if (m_fDemoTimer > Finite(words.steam_time)) m_nState = kDemoStep;
            break;
        case kOpen:
            KeepDataSoundPlaying(words.sound_win, "m_Description.m_srSoundWin.c_str()");
            completeFlag = true;
            break;
        default: break;
    }
    StepHintButton();
}

// ---- drawing ----

void CLockScreenGame::Render() {
    const uint32_t colour = DrawColour();
    // Clamped before the narrowing, since a value such as 256 would otherwise wrap round to 0 and
    // make the movies vanish.
    const uint8_t alpha = static_cast<uint8_t>(std::clamp(GetGameAlpha(), 0, 255));
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        Sprite* image = ShownSpriteImage(&sprite);
        if (image && sprite.visible && sprite.mutex != kPointerSprite) {
            const engVector at = m_vFieldOrigin + sprite.position;
            RenderSprite(image, at.x, at.y, sprite.m_fAngle, 1.0f, 1.0f, &colour);
        }
        if (sprite.m_pMovie) {
            sprite.m_pMovie->SetAlpha(alpha);
            sprite.m_pMovie->RenderAt({Finite(sprite.particle_fx_delta.x), Finite(sprite.particle_fx_delta.y)}, nullptr);
        }
    }
    const bool wrong = CheckForError();
    const size_t mismatch = FirstMismatch();
    // For nodes entered through Join, line i ends at entered id i + 1. In check mode, with the
    // target 1|2|3 and 1,3,2 entered, the mismatch is 1 and both lines show wrong. Outside check
    // mode only the newest line does, and only during the error wait.
    for (size_t i = 0; i < m_Segments.size(); ++i) {
        bool wrongLine = false;
        if (words.CheckButtonNeed)
            wrongLine = wrong && i + 1 >= mismatch;
        else
            wrongLine = m_nState == kErrorWait && i + 1 == m_Segments.size();
        DrawSpriteLine(wrongLine ? m_pWrongLine : m_pRightLine, m_Segments[i].from, m_Segments[i].to, colour, {});
    }
    if (m_nState == kDrawing)
        DrawSpriteLine(wrong ? m_pWrongLine : m_pRightLine, m_vLastPosition, m_vPointer, colour, {});
    if (m_pPointer)
        if (Sprite* image = ShownSpriteImage(m_pPointer))
            RenderSprite(image, m_pPointer->position.x, m_pPointer->position.y, m_pPointer->m_fAngle, 1.0f, 1.0f,
                         &colour);
}
