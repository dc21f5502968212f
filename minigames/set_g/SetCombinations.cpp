/*
 * Runs a puzzle in which buttons carry numbers and a combination is found when its buttons show
 * the right ones. A click steps a button and those linked to it, CheckCombinations looks for a
 * match, and the flight phase moves the matching flyer before play goes on. In sequence mode the
 * combinations must also be clicked in the order of words.ints, and a wrong click sends the
 * sequence flyers home to start again. m_nPhase decides what a click or an update may do, and
 * m_pFlyer is the one sprite in flight.
 */
#include "minigames/set_g/SetCombinations.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "core/DebugDraw.h"
#include "core/Motion.h"
#include "engine/text/Localization.h"
#include "flow/HintButton.h"
#include "game/LocationHost.h"
#include "game/minigames/FieldMiniGame.h"
#include "gui/TextBox.h"
#include "minigames/shared/SharedBodies.h"

namespace {
constexpr int kSetCombinationsHintOff = 0;
constexpr int kSetCombinationsLeftButton = 1;

// The first entry of the list is the image drawn. A sprite without images gives null, and Render
// then skips its picture.
Sprite* SetCombinationsShownImage(const TSpriteStates& sprite) {
    const std::vector<Sprite*>& states = sprite.m_vImages[TSpriteStates::kStatesList];
    return states.empty() ? nullptr : states[0];
}
}  // namespace

CSetCombinations::CSetCombinations() = default;

CSetCombinations::~CSetCombinations() { SetHintButtonState(kSetCombinationsHintOff); }

bool CSetCombinations::Init() { return TemplateGameInit(*this); }

bool CSetCombinations::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

bool CSetCombinations::InitFromDescription(const std::string& fileName) {
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    // Both point into the sprite list, so they are dropped after the read and before Reset sets up
    // play.
    m_pHoverSprite = m_pFlyer = nullptr;
    Reset();
    // The box is built once and kept through later reads. Without a font name in gun_anim there is
    // no box, and Render draws no text.
    if (!m_pTextBox && !words.gun_anim.empty()) {
        m_pTextBox = std::make_unique<CTextBox>();
        m_pTextBox->SetStyle(words.iterations_matrix);
        m_pTextBox->SetFont(words.gun_anim);
        const int width = static_cast<int>(Finite(words.fire_position.x));
        const int height = static_cast<int>(Finite(words.fire_position.y));
        m_pTextBox->layoutBounds.right = m_pTextBox->bounds.right = width;
        m_pTextBox->layoutBounds.bottom = m_pTextBox->bounds.bottom = height;
        m_pTextBox->SetPosition(Finite(words.arroy_pos.x), Finite(words.arroy_pos.y));
    }
    StampGate();
    return read;
}

void CSetCombinations::Reset() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        // "brush" is the number a button shows during play, and "first_state" is the number it
        // starts from.
        sprite.brush = sprite.first_state;
        SetSpriteImageIndex(&sprite, kImageNormal);
        sprite.position = sprite.m_vStartPosition;
        sprite.visible = true;
        // Must follow the normal image set above, since the waiting image is what marks a
        // combination as not yet found.
        if (sprite.mutex == kCombinationMutex) SetSpriteImage(&sprite, kImageWaiting);
    }
    m_pFlyer = nullptr;
    // Starts at 1, so the first combination found takes the flyer with id kFirstFlyerId + 1.
    m_nFound = 1;
    m_nSequenceStep = 0;
    m_nPhase = kSetting;
    m_sHintText.clear();
}

// Keeps the number within 1 to words.height, wrapping at both ends. With a height of 6, a step
// forward from 6 gives 1 and a step back from 1 gives 6.
void CSetCombinations::StepButton(TSpriteStates& button, bool forward) const {
    if (forward) {
        if (++button.brush > words.height) button.brush = 1;
    } else if (--button.brush < 1) {
        button.brush = words.height;
    }
}

// Finds at most one combination a call, the first waiting one in list order. One already found no
// longer has the waiting image, so it can't match twice.
bool CSetCombinations::CheckCombinations() {
    for (TSpriteStates& combination : words.Sprites_Desc_States) {
        if (combination.mutex != kCombinationMutex || combination.m_nImage != kImageWaiting) continue;
        bool matches = true;
        for (size_t i = 0; i < combination.vector_int.size() && matches; ++i) {
            const TSpriteStates* button = GetSpriteById(combination.vector_int[i]);
            // The two lists run in parallel, button id and wanted number. Ids 11 and 12 with
            // numbers 3 and 5 match when button 11 shows 3 and button 12 shows 5; an id without a
            // sprite is passed over.
            if (button && static_cast<float>(button->brush) != FloatAt(combination.floats, static_cast<long>(i)))
                matches = false;
        }
        if (!matches) continue;
        // The flyer depends on how many were found before, not on which combination matched.
        m_pFlyer = GetSpriteById(kFirstFlyerId + m_nFound);
        ++m_nFound;
        SetSpriteImage(&combination, kImageFound);
        PlayDataSound(combination.press_sound, "pSpt->m_srPressSound.c_str()");
        PlayDataSound(combination.user_sound1, "pSpt->m_srUserSound1.c_str()");
        m_sHintText = combination.dialog;
        return true;
    }
    // A click that finds nothing also takes away the text of the last find.
    m_sHintText.clear();
    return false;
}

bool CSetCombinations::AllDone() const {
    for (const TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.mutex == kCombinationMutex && sprite.m_nImage == kImageWaiting) return false;
    // In sequence mode finding every combination is not enough; every entry of words.ints must
    // have been clicked as well.
    return !SequenceMode() || m_nSequenceStep >= static_cast<int>(words.ints.size());
}

// ---- the frame ----

void CSetCombinations::Update(float dt) {
    // Flights run below this line, so they pause too while input is not allowed.
    if (!InputAllowed()) return;
    LocationHost& host = GetLocationHost();
    engVector mouse;
    host.PointerPosition(&mouse.x, &mouse.y);
    const bool click = host.KeyWentDown(kSetCombinationsLeftButton);
    TSpriteStates* picked = FindVisibleSpriteAt(mouse);
    SetCursorFromSprite(picked);
    if (picked && picked->mutex != 0 && picked->m_nImage < kImageHover) SetSpriteImageIndex(picked, kImageHover);
    if (m_pHoverSprite && m_pHoverSprite != picked && m_pHoverSprite->m_nImage < kImageKept)
        SetSpriteImageIndex(m_pHoverSprite, kImageNormal);
    m_pHoverSprite = picked;
    switch (m_nPhase) {
        case kSetting:
            if (click && picked && picked->mutex == kButtonMutex) ClickButton(*picked);
            break;
        case kSequence:
            // A combination already clicked is ignored instead of counting as a mistake. The step
            // is checked against the list because ClickCombination indexes words.ints with it.
            if (click && picked && picked->mutex == kCombinationMutex && picked->m_nImage != kImageClicked &&
                m_nSequenceStep < static_cast<int>(words.ints.size()))
                ClickCombination(*picked);
            break;
        case kFlying: StepFlight(dt); break;
        case kSequenceFailed: StepSendBack(dt); break;
        case kSolved: completeFlag = true; break;
        default: break;
    }
    StepHintButton();
}

void CSetCombinations::ClickButton(TSpriteStates& button) {
    PlayDataSound(button.press_sound, "pSpriteTest->m_srPressSound.c_str()");
    StepButton(button, true);
    const size_t links = std::min(button.Points.size(), kMostListItems);
    for (size_t i = 0; i < links; ++i) {
        const engVector& link = button.Points[i];
        // Checked before the cast below, because converting a float that doesn't fit an int is
        // undefined behaviour.
        if (!std::isfinite(link.x) || std::fabs(link.x) > kLargestNumber) continue;
        TSpriteStates* linked = GetSpriteById(static_cast<int>(link.x));
        if (!linked) continue;
        // The link's y gives the direction: 12,0 steps button 12 forward, and 12 with any other y
        // steps it back.
        StepButton(*linked, link.y == 0.0f);
        SetSpriteImageIndex(linked, kImageNormal);
    }
    SetSpriteImageIndex(&button, kImageNormal);
    // Checked once, after all linked buttons have moved, so a pattern that appears only halfway
    // through the click doesn't count.
    CheckCombinations();
    // The flying phase is also entered when nothing matched; with no flyer, StepFlight picks the
    // next phase on the following update.
    m_nPhase = SequenceDue() ? kSequence : kFlying;
}

void CSetCombinations::ClickCombination(TSpriteStates& combination) {
    // A wrong click only changes the phase. The step count and the images are put back by
    // StepSendBack once the flyers are home.
    if (combination.id != words.ints[static_cast<size_t>(m_nSequenceStep)]) {
        m_nPhase = kSequenceFailed;
        return;
    }
    SetSpriteImageIndex(&combination, kImageClicked);
    // Uses the step before it is raised, so the first right click takes id kFirstSequenceFlyerId +
    // 1 and the second the one after.
    m_pFlyer = GetSpriteById(kFirstSequenceFlyerId + 1 + m_nSequenceStep);
    ++m_nSequenceStep;
    m_nPhase = kFlying;
}

// Moves the sprite and returns true once it has arrived. The pace comes from FlyingSpeed and
// FrameTime, which is why the two callers leave their dt unused.
bool CSetCombinations::Fly(TSpriteStates& sprite, const engVector& to) {
    // mend (D): the game waits on the flights; with no "steam_time", or one below 0, they would never
    // end.
    return MoveTowardsOrLand(sprite.position, to, FlyingSpeed(), FrameTime(), "steam_time");
}

void CSetCombinations::StepFlight(float dt) {
    if (!m_pFlyer) {
        // A combination found without a flyer of its own still counts toward the end.
        m_nPhase = AllDone() ? kSolved : kSetting;
    } else if (Fly(*m_pFlyer, m_pFlyer->need_position)) {
        m_pFlyer = nullptr;
        m_nPhase = AllDone() ? kSolved : kSetting;
    }
    // Overrides the kSetting chosen above when the sequence is due, but never a solved game, and
    // not while a flyer is still on its way.
    if (SequenceDue() && !m_pFlyer && m_nPhase != kSolved) m_nPhase = kSequence;
    (void)dt;
}

void CSetCombinations::StepSendBack(float dt) {
    bool moving = false;
    // Every sequence flyer is moved in the same update, and one still on its way keeps the phase,
    // so no click is taken until all are home.
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.mutex == kSequenceFlyerMutex && !Fly(sprite, sprite.m_vStartPosition)) moving = true;
    if (moving) return;
    // Going back to the found image makes the combinations already clicked clickable again for the
    // new attempt.
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.mutex == kCombinationMutex) SetSpriteImageIndex(&sprite, kImageFound);
    m_nSequenceStep = 0;
    m_nPhase = kSequence;
    (void)dt;
}

// ---- drawing ----

void CSetCombinations::DrawText(const std::string& token, const engVector& at) {
    // Needs m_pTextBox, which both callers test first. One box serves every text, so its words and
    // place are set anew before each drawing.
    m_pTextBox->SetText(GetLocalization().GetText(token.c_str()));
    m_pTextBox->SetPosition(Finite(at.x), Finite(at.y));
    m_pTextBox->Render();
}

void CSetCombinations::Render() {
    const uint32_t colour = DrawColour();
    for (const TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (Sprite* image = SetCombinationsShownImage(sprite); image && sprite.visible) {
            // Sprites are placed relative to the field origin, while the texts are drawn at their
            // positions as given.
            const engVector at = m_vFieldOrigin + sprite.position;
            RenderSprite(image, at.x, at.y, sprite.m_fAngle, 1.0f, 1.0f, &colour);
        }
        // The text of a found combination is drawn within the sprite loop, so sprites later in the
        // list can cover it.
        if (m_pTextBox && sprite.mutex == kCombinationMutex && sprite.m_nImage != kImageWaiting && !sprite.dialog.empty())
            DrawText(sprite.dialog, sprite.need_position2);
    }
    // Drawn after the loop, so the hint text lies over all the sprites.
    if (m_pTextBox && !m_sHintText.empty()) DrawText(m_sHintText, words.arroy_pos);
}
