/*
 * While the game is playing, a click on an unselected piece adds it to m_vClicked, the list of
 * clicks in the group in progress. IsOrderKept then judges that list: a break sends every piece
 * back through Reset, and a completed group empties the list so that another may begin. The list
 * holds pointers into words.Sprites_Desc_States, so it must be emptied before the sprites are read
 * anew. SaveState writes it as one flag per sprite, and LoadState rebuilds it from those flags.
 */
#include "minigames/set_i/ClickGroupsInOrder.h"

#include <algorithm>
#include <cmath>

#include "core/DebugDraw.h"
#include "data/StateRecords.h"
#include "flow/HintButton.h"
#include "game/LocationHost.h"
#include "game/minigames/FieldMiniGame.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateBodies.h"
#include "xml/XmlFiles.h"

namespace {
constexpr int kClickInOrderHintOff = 0;
}  // namespace

CClickInOrder::CClickInOrder() = default;

CClickInOrder::~CClickInOrder() { SetHintButtonState(kClickInOrderHintOff); }

bool CClickInOrder::Init() { return TemplateGameInit(*this); }

bool CClickInOrder::InitFromDescription(const std::string& fileName) {
    // Both members point into the sprite list that the call below reads anew, so they are dropped
    // first.
    m_pHoverSprite = nullptr;
    m_vClicked.clear();
    return InitFromDescriptionAndReset(*this, fileName);
}

void CClickInOrder::Reset() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (IsPiece(&sprite)) SetSpriteImage(&sprite, kImageNormal);
    m_nGameState = kPlaying;
    m_vClicked.clear();
}

// ---- the rule ----

int CClickInOrder::CountGroup(int group) const {
    return static_cast<int>(std::count_if(words.Sprites_Desc_States.begin(), words.Sprites_Desc_States.end(),
                                          [group](const TSpriteStates& sprite) { return sprite.mutex == group; }));
}

bool CClickInOrder::AllSelected() const {
    return std::all_of(words.Sprites_Desc_States.begin(), words.Sprites_Desc_States.end(),
                       [](const TSpriteStates& sprite) { return !IsPiece(&sprite) || sprite.m_nImage == kImageSelected; });
}

// Counts the clicks of each group in turn and compares the count with the group's size when the
// group changes. With three pieces in group 11, the clicks 11, 11, 12 stop at the 12 with 2 < 3
// and answer false. A last group still unfinished is no break.
bool CClickInOrder::IsOrderKept() const {
    if (m_vClicked.empty()) return true;
    int group = m_vClicked.front()->mutex, count = 0;
    for (const TSpriteStates* piece : m_vClicked) {
        if (piece->mutex != group) {
            if (count < CountGroup(group)) return false;
            group = piece->mutex;
            count = 0;
        }
        ++count;
    }
    return true;
}

// ---- the frame ----

void CClickInOrder::Update(float) {
    if (ModalDialogStops()) return;
    LocationHost& host = GetLocationHost();
    engVector pointer;
    host.PointerPosition(&pointer.x, &pointer.y);
    TSpriteStates* hit = PickSpriteAt(pointer);
    // Taken before the hover step, which may change the image, so both looks of an unselected
    // piece count.
    const bool selectable =
        IsPiece(hit) && (hit->m_nImage == kImageNormal || hit->m_nImage == kImageHover);
    // Over a selected piece the cursor stays as it was.
    if (!hit || !IsPiece(hit) || selectable) SetCursorFromSprite(hit);
    // The record of the last frame came from the same look-up: it has a "mutex".
    StepHoverImages(*this, hit, m_pHoverSprite);
    if (m_nGameState == kSolved) {
        completeFlag = true;
        return;
    }
    if (m_nGameState != kPlaying || !selectable || !host.KeyWentUp(kLeftButton)) return;
    SetSpriteImage(hit, kImageSelected);
    // The piece joins before the check, so a click that breaks the order is undone by Reset along
    // with the others.
    m_vClicked.push_back(hit);
    if (!IsOrderKept()) {
        Reset();
        PlayDataSound(words.user_sound2, "m_Description.m_srUserSound2.c_str()");
        return;
    }
    PlayDataSound(hit->press_sound, "pSpriteTest->m_srPressSound.c_str()");
    // Emptying the list here also keeps finished groups out of the flags that SaveState writes.
    if (static_cast<int>(m_vClicked.size()) == CountGroup(hit->mutex)) m_vClicked.clear();
    if (AllSelected()) m_nGameState = kSolved;
}

// ---- drawing ----

void CClickInOrder::Render() {
    const uint32_t colour = DrawColour();
    for (const TSpriteStates& sprite : words.Sprites_Desc_States) {
        const std::vector<Sprite*>& states = sprite.m_vImages[TSpriteStates::kStatesList];
        if (states.empty() || !states[0]) continue;
        const engVector at = m_vFieldOrigin + sprite.position;
        RenderSprite(states[0], at.x, at.y, 0.0f, 1.0f, 1.0f, &colour);
    }
}

// ---- state ----

std::optional<std::string> CClickInOrder::SaveState() {
    TSerializeEngVectorArray state;
    for (const TSpriteStates& sprite : words.Sprites_Desc_States) {
        const bool inGroup = std::find(m_vClicked.begin(), m_vClicked.end(), &sprite) != m_vClicked.end();
        state.eng_vec_array.push_back({static_cast<float>(sprite.m_nImage), inGroup ? 1.0f : 0.0f});
    }
    return SaveObjectToXmlString(state, "Serialize");
}

bool CClickInOrder::LoadState(const char* text) {
    TSerializeEngVectorArray state;
    if (!text || !*text || !LoadObjectFromXmlString(state, text)) return false;
    std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    // A text with more or fewer entries than there are sprites is applied as far as both reach.
    const size_t count = std::min(sprites.size(), state.eng_vec_array.size());
    for (size_t i = 0; i < count; ++i) {
        const engVector& saved = state.eng_vec_array[i];
        // Converting NaN or a float outside the range of int is undefined, so such an entry leaves
        // the image as it is.
        if (std::isfinite(saved.x) && std::fabs(saved.x) <= kLargestNumber)
            SetSpriteImage(&sprites[i], static_cast<int>(saved.x));
        // A piece already listed is not added again: a double entry would let the list reach the
        // group's size one click early.
        if (saved.y == 1.0f && std::find(m_vClicked.begin(), m_vClicked.end(), &sprites[i]) == m_vClicked.end())
            m_vClicked.push_back(&sprites[i]);
    }
    return true;
}
