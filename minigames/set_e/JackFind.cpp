/*
 * Runs a shell game as a loop of three states around one turn counter. kShowing waits, covers the
 * cups and shuffles them, kShuffling moves them until they land, and kPicking waits for a click. A
 * right pick raises m_nTurn and goes back to kShowing; a wrong one goes to Lose, which shows the
 * lose control or resets at once. The end is tested when a showing runs out, so the last found cup
 * is still shown before kDone sets completeFlag.
 */
#include "minigames/set_e/JackFind.h"

#include <vector>

#include "core/Motion.h"
#include "flow/HintButton.h"
#include "game/minigames/FieldMiniGame.h"
#include "gui/BaseGui.h"
#include "minigames/shared/MiniGameMath.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateBodies.h"
#include "minigames/shared/TemplateFrame.h"

namespace {
constexpr int kJackFindHintOff = 0;

bool JackFindIsCup(const TSpriteStates& sprite) { return sprite.mutex == CJackFind::kCupMutex; }
}  // namespace

CJackFind::~CJackFind() { SetHintButtonState(kJackFindHintOff); }

bool CJackFind::Init() { return TemplateGameInit(*this); }

bool CJackFind::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

bool CJackFind::InitFromDescription(const std::string& fileName) {
    m_pHovered = nullptr;
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    if (!m_pLoseControl) FindDialogOnce(m_pLoseControl, words.spec_obj_matrix, CallListenerReset);
    Reset();
    StampGate();
    return read;
}

void CJackFind::Reset() {
    m_fTimer = 0.0f;
    m_nTurn = 0;
    m_nState = kShowing;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        sprite.position = sprite.m_vStartPosition;
        sprite.m_vTargetPosition = sprite.m_vStartPosition;
        // Every sprite is covered first, found cups included: ShowItemCup leaves cups with an
        // image above 3 alone, so a cup still on 5 would stay found in the new game.
        SetSpriteImage(&sprite, kImageCovered);
        if (sprite.paint == 1) SetSpriteImage(&sprite, kImageItem);
    }
    ShowItemCup(kImageOther);
}

void CJackFind::ShowItemCup(int image) {
    const long next = static_cast<long>(m_nTurn) + 1;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        // Cups on image 4 or 5 are passed over, which keeps the found ones marked.
        if (JackFindIsCup(sprite) && sprite.m_nImage <= kImageItem && sprite.paint != next) SetSpriteImage(&sprite, image);
        if (sprite.paint == next) SetSpriteImage(&sprite, kImageItem);
    }
}

void CJackFind::CoverCups() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.m_nImage == kImageItem || sprite.m_nImage == kImageOther) SetSpriteImage(&sprite, kImageCovered);
}

// The targets are the places where the cups stand now, each handed out once, so a cup may draw its
// own and stay. Both loops use the same filter and order, which keeps next inside the list. Cups
// at x 0, 100 and 200 with the shuffled list 200, 0, 100 go to 200, 0 and 100.
void CJackFind::ShuffleCups() {
    std::vector<engVector> places;
    for (const TSpriteStates& sprite : words.Sprites_Desc_States)
        if (JackFindIsCup(sprite)) places.push_back(sprite.position);
    RandomShuffle(places.begin(), places.end());
    size_t next = 0;
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (JackFindIsCup(sprite)) sprite.m_vTargetPosition = places[next++];
}

void CJackFind::Lose() {
    if (m_pLoseControl) ShowFoundDialogOrReset(m_pLoseControl);
    else Reset();
}

bool CJackFind::MoveCups(float dt) {
    // mend: a shuffle of no speed or a negative one lands at once: as written the cups would never
    // arrive (or move away for ever) and the game, which waits on the shuffle, never go on.
    const float speed = SpeedOf(Finite(words.max_time_limit));
    bool moving = false;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (!JackFindIsCup(sprite)) continue;
        if (speed == 0.0f) {
            if (!(sprite.position == sprite.m_vTargetPosition))
                NoteBadData("\"max_time_limit\" gives the shuffle no speed: the cups land at once");
            sprite.position = sprite.m_vTargetPosition;
            continue;
        }
        // The call stands before the ||, so it runs for each cup; the other way round, one moving
        // cup would hold back those after it.
        moving = MoveTowards(sprite.position, sprite.m_vTargetPosition, speed, &dt) || moving;
    }
    return moving;
}

// ---- the frame ----

void CJackFind::Pick(TSpriteStates& cup) {
    PlayDataSound(cup.press_sound, "pSpriteTest->m_srPressSound.c_str()");
    if (cup.paint == static_cast<long>(m_nTurn) + 1) {
        PlayDataSound(cup.user_sound1, "pSpriteTest->m_srUserSound1.c_str()");
        // Raised before ShowItemCup, which reads it: after the pick of the cup with paint 1 the
        // cup with paint 2 is shown.
        ++m_nTurn;
        m_fTimer = 0.0f;
        m_nState = kShowing;
        ShowItemCup(kImageOther);
        // Replaces the image 4 that ShowItemCup has just given this cup. CoverCups turns back only
        // 3 and 4, so the mark lasts, but the cup is still shuffled and a later click on it counts
        // as wrong.
        SetSpriteImage(&cup, kImageFound);
    } else {
        PlayDataSound(cup.user_sound2, "pSpriteTest->m_srUserSound2.c_str()");
        Lose();
    }
}

void CJackFind::Update(float dt) {
    if (!InputAllowed()) return;
    const TemplatePointer pointer = ReadTemplatePointer();
    const bool click = pointer.pressed;
    TSpriteStates* under = FindVisibleSpriteAt(pointer.at);
    SetCursorFromSprite(under);
    // Only images 0 and 1 light up, so the pointer can't overwrite a shown or found cup; the next
    // line likewise resets only images below 3.
    if (under && under->mutex != 0 && under->m_nImage < kImageHover) SetSpriteImage(under, kImageHover);
    if (m_pHovered && m_pHovered != under && m_pHovered->m_nImage < kImageItem) SetSpriteImage(m_pHovered, kImageCovered);
    m_pHovered = under;
    switch (m_nState) {
        case kPicking:
            if (click && under && JackFindIsCup(*under)) Pick(*under);
            break;
        case kShowing:
            m_fTimer += dt;
            if (m_fTimer >= Finite(words.pause_time)) {
                CoverCups();
                // With "max_count" 2 the showings at m_nTurn 0 and 1 lead to a shuffle, and the
                // one after the second right pick ends the game.
                if (m_nTurn < words.max_count) {
                    ShuffleCups();
                    m_nState = kShuffling;
                } else {
                    m_nState = kDone;
                }
            }
            break;
        case kDone: completeFlag = true; break;
        case kShuffling:
            if (!MoveCups(dt)) m_nState = kPicking;
            break;
        default: break;
    }
    StepHintButton();
}

void CJackFind::Render() { RenderSpriteImages(*this); }
