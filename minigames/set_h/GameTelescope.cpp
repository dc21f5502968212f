/*
 * Runs a game of clicking objects group by group, with buttons that pan a view sprite. The
 * sequence sprite's "vector_int" lists the groups in order, and m_iStep is the index of the group
 * now asked for. Each Update handles hover first and then runs one state: a press may lead to
 * kPanning, kClearing or kSolved, and the new state is acted on in the next step. Clicked images
 * are themselves the record of which objects are done, so AdvanceStep reads them, StepClear wipes
 * them and the neighbour lines are drawn from them.
 */
#include "minigames/set_h/GameTelescope.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "core/DebugDraw.h"
#include "data/MiniGameDescription.h"
#include "data/StateRecords.h"
#include "engine/gfx/Sprite.h"
#include "game/LocationHost.h"
#include "minigames/bases/Tag2.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateBodies.h"
#include "minigames/shared/TemplateSetUps.h"
#include "xml/XmlFiles.h"

namespace {

// The "neighbors" numbers: white space removed, the pieces at "|" read as integers.
std::vector<int> TelescopeNeighbours(const std::string& text) {
    std::string packed;
    // "3 | 12" is packed to "3|12" and gives 3 and 12. The cast matters because isspace is
    // undefined for negative char values.
    for (char c : text)
        if (!std::isspace(static_cast<unsigned char>(c))) packed += c;
    std::vector<int> numbers;
    if (!packed.empty()) CTemplateMiniGame::SplitIds(packed, numbers);
    if (numbers.size() > SetTemplateGame::kMostListItems) numbers.resize(SetTemplateGame::kMostListItems);
    return numbers;
}

// Null when the sprite has no state pictures, which both callers check for.
Sprite* TelescopeShownImage(const TSpriteStates& sprite) {
    const std::vector<Sprite*>& states = sprite.m_vImages[TSpriteStates::kStatesList];
    return states.empty() ? nullptr : states[0];
}

}  // namespace

bool CGameTelescope::Init() { return TemplateGameInit(*this); }

bool CGameTelescope::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

bool CGameTelescope::InitFromDescription(const std::string& fileName) {
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    RelinkParentsByMutex(*this);
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        sprite.m_fAngle = CTag2::StartAngle(sprite);
        sprite.m_vNeighbourIds = TelescopeNeighbours(sprite.neighbors);
    }
    // This pointer refers into the sprite list, so it is looked up only after the description has
    // been read.
    m_pSequenceSprite = FindSpriteByMutex(kSequenceMutex);
    m_pHoverSprite = nullptr;
    m_pHeldButton = nullptr;
    StampGate();
    return read;
}

void CGameTelescope::Reset() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        // Sprites with "mutex" 0 take no part in the game and keep their image, place and angle.
        if (sprite.mutex == 0) continue;
        SetSpriteImage(&sprite, kImageNormal);
        sprite.position = sprite.m_vStartPosition;
        sprite.m_fAngle = CTag2::StartAngle(sprite);
    }
    m_pHeldButton = nullptr;
    m_pHoverSprite = nullptr;
    m_pSequenceSprite = FindSpriteByMutex(kSequenceMutex);
    m_iStep = 0;
    m_iState = kWaiting;
    if (m_pSequenceSprite && !m_pSequenceSprite->vector_int.empty()) SetSpriteImage(m_pSequenceSprite, kImageNormal);
}

// ---- the rules ----

int CGameTelescope::SequenceLength() const {
    if (!m_pSequenceSprite) return 0;
    // Every index into "vector_int" is checked against this length, which is 0 without a sequence
    // sprite.
    return static_cast<int>(std::min(m_pSequenceSprite->vector_int.size(), kMostListItems));
}

// Returns the state to go to and leaves storing it to the caller. With the groups 5, 7, the last
// click in group 5 raises the step to 1, shows sequence image 2 and asks for a clear; the last
// click in group 7 raises it to 2, the length, and solves the game with its clicked images left
// on.
int CGameTelescope::AdvanceStep() {
    if (!m_pSequenceSprite) return kWaiting;
    const int length = SequenceLength();
    if (m_iStep >= 0 && m_iStep < length) {
        // One object of the group not yet clicked is enough to keep the step where it is.
        const int group = m_pSequenceSprite->vector_int[static_cast<size_t>(m_iStep)];
        for (const TSpriteStates& sprite : words.Sprites_Desc_States)
            if (sprite.mutex == kObjectMutex && sprite.sequence == group && sprite.m_nImage != kImageClicked)
                return kWaiting;
    }
    ++m_iStep;
    if (m_iStep >= length) return kSolved;
    SetSpriteImage(m_pSequenceSprite, m_iStep + 1);
    return kClearing;
}

engVector CGameTelescope::ImageCentre(const TSpriteStates* sprite) const {
    if (!sprite) return {};
    engVector centre = m_vFieldOrigin + AbsolutePosition(words.Sprites_Desc_States, *sprite);
    if (const Sprite* picture = TelescopeShownImage(*sprite)) {
        // A sprite's position is where its hot spot lies, so the centre is half the size less the
        // hot spot away: a picture 40 wide with hotX 10, placed at x 200, has its centre at 210.
        centre.x += picture->width / 2 - picture->hotX;
        centre.y += picture->height / 2 - picture->hotY;
    }
    return centre;
}

// ---- the frame ----

void CGameTelescope::Update(float dt) {
    // Input once more than the gate's time has passed: at exactly 700 ms it still waits.
    engVector mouse;
    if (BeginPointerStep(mouse, kInputGateMs + 1)) {
        LocationHost& host = GetLocationHost();
        TSpriteStates* hovered = FindNestedSpriteAt(mouse);
        SetCursorFromSprite(hovered);
        // Runs before the state's own step, so an image set by a press or a release is not changed
        // again in the same step.
        StepHover(hovered);
        switch (m_iState) {
            case kWaiting:
                if (hovered && hovered->mutex != 0 && host.KeyWentDown(kLeftButton)) StepPress(hovered);
                break;
            case kPanning: StepPan(dt); break;
            case kClearing: StepClear(); break;
            case kSolved: CompleteOnceWithWinSound(*this); break;
            default: break;
        }
    }
    StepHintButton();
}

void CGameTelescope::StepHover(TSpriteStates* hovered) {
    // The sequence sprite never takes the pointer's images.
    auto takesHover = [](const TSpriteStates* s) { return s && s->mutex != 0 && s->mutex != kSequenceMutex; };
    if (takesHover(hovered) && hovered->m_nImage < kImageHover) SetSpriteImage(hovered, kImageHover);
    // Clicked images are left alone, so objects stay marked, and a held button stays down, when
    // the pointer moves off.
    if (takesHover(m_pHoverSprite) && m_pHoverSprite != hovered && m_pHoverSprite->m_nImage < kImageClicked)
        SetSpriteImage(m_pHoverSprite, kImageNormal);
    m_pHoverSprite = hovered;
}

void CGameTelescope::StepPress(TSpriteStates* pressed) {
    if (pressed->mutex == kObjectMutex) {
        SetSpriteImage(pressed, kImageClicked);
        PlayDataSound(pressed->press_sound, "pSpriteTest->m_srPressSound.c_str()");
        const bool asked = m_pSequenceSprite && m_iStep >= 0 && m_iStep < SequenceLength() &&
                           pressed->sequence == m_pSequenceSprite->vector_int[static_cast<size_t>(m_iStep)];
        // An object of the asked group may complete it. Any other object sends the game to
        // StepClear, which undoes the clicks made so far in this group but leaves m_iStep, so
        // finished groups still count.
        if (asked) {
            m_iState = AdvanceStep();
        } else {
            m_pHeldButton = pressed;
            m_iState = kClearing;
        }
    } else if (pressed->mutex == kButtonMutex) {
        SetSpriteImage(pressed, kImageClicked);
        PlayDataSound(pressed->press_sound, "pSpriteTest->m_srPressSound.c_str()");
        m_pHeldButton = pressed;
        m_iState = kPanning;
    }
}

void CGameTelescope::StepPan(float dt) {
    // The release below only clears the held button; this branch returns to kWaiting one step
    // later, so no new press starts in the step of the release.
    if (!m_pHeldButton) {
        m_iState = kWaiting;
        return;
    }
    if (TSpriteStates* view = FindSpriteByMutex(kViewMutex)) {
        // The held button's "icon_position" serves as the view's velocity, not as a place. At x 95
        // with velocity 40 and a dt of 0.25 the view would reach 105, and a limit x2 of 100 stops
        // it there.
        const engVector velocity{Finite(m_pHeldButton->icon_position.x), Finite(m_pHeldButton->icon_position.y)};
        const float step = Finite(dt);
        const engRect& limits = view->rect;
        // At least x1, then at most x2 (and so for y): an inverted pair holds the view at the second.
        view->position.x = std::min(std::max(Finite(view->position.x) + velocity.x * step, Finite(limits.x1)),
                                    Finite(limits.x2));
        view->position.y = std::min(std::max(Finite(view->position.y) + velocity.y * step, Finite(limits.y1)),
                                    Finite(limits.y2));
    }
    if (GetLocationHost().KeyWentUp(kLeftButton)) {
        SetSpriteImage(m_pHeldButton, kImageNormal);
        PlayDataSound(m_pHeldButton->press_sound, "pSpriteTest->m_srPressSound.c_str()");
        m_pHeldButton = nullptr;
    }
}

void CGameTelescope::StepClear() {
    // Wipes the objects of all groups, after a completed group as well as after a wrong click, so
    // the next group starts with none marked.
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.mutex == kObjectMutex) SetSpriteImage(&sprite, kImageNormal);
    SetSpriteImage(m_pHeldButton, kImageNormal);
    m_pHeldButton = nullptr;
    m_iState = kWaiting;
}

// ---- drawing ----

void CGameTelescope::RenderNeighbourLines() {
    const uint32_t colour = DrawColour();
    const std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    for (const TSpriteStates& from : sprites) {
        if (from.m_nImage != kImageClicked) continue;
        for (int number : from.m_vNeighbourIds) {
            // "neighbors" numbers are matched with the other sprite's "paint", and the first match
            // in the list is taken. It is enough that one of the two sprites names the other, but
            // both must be clicked.
            const auto to = std::find_if(sprites.begin(), sprites.end(),
                                         [number](const TSpriteStates& s) { return s.paint == number; });
            if (to == sprites.end() || to->m_nImage != kImageClicked) continue;
            const engVector a = ImageCentre(&from), b = ImageCentre(&*to);
            RenderThickLine(a.x, a.y, b.x, b.y, colour, 0.0f, 0.0f);
        }
    }
}

void CGameTelescope::Render() {
    const uint32_t colour = DrawColour();
    const std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    bool linesDrawn = false;
    for (const TSpriteStates& sprite : sprites) {
        // The lines are drawn once, just before the first clicked sprite: sprites earlier in the
        // list lie under them, that sprite and later ones over them.
        if (!linesDrawn && sprite.m_nImage == kImageClicked) {
            RenderNeighbourLines();
            linesDrawn = true;
        }
        Sprite* picture = TelescopeShownImage(sprite);
        if (!sprite.visible || !picture) continue;
        const engVector at = m_vFieldOrigin + AbsolutePosition(sprites, sprite);
        RenderSprite(picture, at.x, at.y, sprite.m_fAngle, sprite.m_fScale, sprite.m_fScale, &colour);
    }
}

// ---- state ----

std::optional<std::string> CGameTelescope::SaveState() {
    TSerializeIntArray state;
    // One entry for each sprite, all holding the step: three sprites at step 2 give 2, 2, 2.
    // Clicks within an unfinished group are not kept.
    state.int_array.assign(words.Sprites_Desc_States.size(), m_iStep);
    return SaveObjectToXmlString(state, "Serialize");
}

bool CGameTelescope::LoadState(const char* text) {
    TSerializeIntArray state;
    if (!text || !*text || !LoadObjectFromXmlString(state, text)) return false;
    // A list without entries, as saved when there are no sprites, is accepted and changes nothing.
    if (state.int_array.empty()) return true;
    const int step = state.int_array.front();
    // A mend: a step outside the sequence is passed over. Taken, no group could ever be asked again
    // (every click would count as wrong) and the game could not be finished.
    if (step < 0 || step > SequenceLength()) {
        NoteBadData("a restored step outside the sequence is passed over");
        return true;
    }
    m_iStep = step;
    // Same numbering as in AdvanceStep: step 1 shows image 2. A step equal to the length has no
    // group left to show, so the image stays.
    if (m_pSequenceSprite && m_iStep < SequenceLength()) SetSpriteImage(m_pSequenceSprite, m_iStep + 1);
    return true;
}
