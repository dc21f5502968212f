/*
 * Each frame finds the button under the pointer, steps its highlight and turns a click into a
 * press. Press appends the button's number to m_Entered and compares the entry with m_Code: a
 * mismatch goes to ReleaseAll, a full match sets the solved state. StepHover has to run before
 * Press, because it withholds the buttons already entered. The entry is emptied with each new
 * sprite list, while a code once read is kept.
 */
#include "minigames/set_i/CodeOrderButtons.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "core/DebugDraw.h"
#include "core/Motion.h"
#include "data/StateRecords.h"
#include "flow/HintButton.h"
#include "game/LocationHost.h"
#include "game/minigames/FieldMiniGame.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateBodies.h"
#include "xml/XmlFiles.h"

namespace {
constexpr int kCodeOrderHintOff = 0;
constexpr float kCodeOrderOpaque = 255.0f;

// A part of the code as the usual decimal conversion reads it (an empty part is 0), held to int.
int CodeOrderNumber(const std::string& part) {
    // The value is clamped before the cast, so a long number cannot wrap: "12" gives 12, "" gives
    // 0 and "99999999999" gives 2147483647.
    const long long value = std::strtoll(part.c_str(), nullptr, 10);
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

// A picture of a look list at a place, or null.
Sprite* CodeOrderImageAt(const std::vector<Sprite*>& list, int index) {
    return index >= 0 && static_cast<size_t>(index) < list.size() ? list[static_cast<size_t>(index)] : nullptr;
}
}  // namespace

CGameCombinationLock_5::CGameCombinationLock_5() = default;

CGameCombinationLock_5::~CGameCombinationLock_5() { SetHintButtonState(kCodeOrderHintOff); }

bool CGameCombinationLock_5::Init() { return TemplateGameInit(*this); }

bool CGameCombinationLock_5::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

// ---- set-up ----

bool CGameCombinationLock_5::InitFromDescription(const std::string& fileName) {
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    // The list was read anew: pointers into the old one go, and so does the entry.
    m_pOverSprite = m_pLastPressed = nullptr;
    m_Entered.clear();
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.mutex != 0 && sprite.first_state != 0)
            sprite.position = {Finite(sprite.need_position.x), Finite(sprite.need_position.y)};
    if (m_Code.empty()) ReadCode();
    StampGate();
    return read;
}

void CGameCombinationLock_5::ReadCode() {
    if (words.words.empty()) {
        NoteBadData("the code (\"words\") is empty; the buttons can never solve the game");
        return;
    }
    size_t start = 0;
    // Each turn takes the text from start up to the next bar, or to the end: "3||12" gives 3, 0,
    // 12 and "3|" gives 3, 0. No button has the number 0, so a code with an empty part cannot be
    // completed.
    while (m_Code.size() < kMostListItems) {
        const size_t bar = words.words.find('|', start);
        m_Code.push_back(CodeOrderNumber(words.words.substr(start, bar == std::string::npos ? std::string::npos
                                                                                           : bar - start)));
        if (bar == std::string::npos) return;
        start = bar + 1;
    }
    // A code of exactly 4096 numbers returns inside the loop at its last part, so only a longer
    // one gets here.
    NoteBadData("the code has more than 4096 numbers; the rest are passed over");
}

void CGameCombinationLock_5::Reset() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (sprite.mutex == 0) continue;
        SetSpriteImage(&sprite, kImageNormal);
        sprite.drawAlpha = kCodeOrderOpaque;
        sprite.position = sprite.m_vStartPosition;
    }
    m_Entered.clear();
    m_nGameState = kPlaying;
}

// ---- the frame ----

bool CGameCombinationLock_5::IsCodePrefix() const {
    // With an empty code nothing is compared, so no press is ever released as wrong; the game is
    // not solved either, since the entry then holds at least one number.
    for (size_t i = 0; i < m_Entered.size() && i < m_Code.size(); ++i)
        if (m_Entered[i] != m_Code[i]) return false;
    return true;
}

void CGameCombinationLock_5::Update(float dt) {
    if (InputAllowed()) {
        LocationHost& host = GetLocationHost();
        engVector pointer;
        host.PointerPosition(&pointer.x, &pointer.y);
        TSpriteStates* button = StepHover(HitTestSprite(pointer, nullptr, nullptr));
        SetCursorFromSprite(button);
        if (m_nGameState == kPlaying && IsButton(button) && host.KeyWentUp(kLeftButton)) Press(*button);
        // Stands after the click, so the press that completes the code also ends the game in the
        // same frame. The test of completeFlag keeps the sound to one play.
        if (m_nGameState == kSolved && !completeFlag) {
            completeFlag = true;
            PlayDataSound(words.sound_win, "m_srSoundWin.c_str()");
        }
    }
    // Runs even while input is held back.
    StepHintButton();
}

// The looks under the pointer; answers the record under it, or null when that one is entered.
TSpriteStates* CGameCombinationLock_5::StepHover(TSpriteStates* hit) {
    // A pressed button has image 3, so it keeps its look under the pointer.
    if (hit && hit->mutex != 0 && hit->m_nImage < kImageHover) SetSpriteImage(hit, kImageHover);
    if (IsButton(hit) && hit->m_nImage == kImageHover) {
        const float target = Finite(hit->min_length);
        // A "speed" below 0 fades the highlight away from its "min_length".
        ApproachValueFrame(hit->drawAlpha, target, Finite(hit->speed));
    }
    // The old pointer is kept because the call moves m_pOverSprite on to the new record; the one
    // left behind gets its full alpha back.
    TSpriteStates* left = m_pOverSprite;
    if (StepHoverImages(*this, hit, m_pOverSprite)) left->drawAlpha = kCodeOrderOpaque;
    // The null hides an entered button from the cursor and from Press. Each number can thus be
    // entered once per attempt, and a code that repeats a number cannot be completed. A companion
    // is not put into m_Entered, so it can still be pressed itself although it already shows image
    // 3.
    if (hit && std::find(m_Entered.begin(), m_Entered.end(), hit->mutex) != m_Entered.end()) return nullptr;
    return hit;
}

// Looks and sounds come before the check, so a wrong press is heard and then undone. With the code
// 3, 12, 7, pressing 3 and then 7 fails at the second place and empties the entry. The 7 does not
// open a new attempt: the next press is compared with 3 again.
void CGameCombinationLock_5::Press(TSpriteStates& button) {
    SetSpriteImage(&button, kImagePressed);
    PlayDataSound(button.press_sound, "pSpriteTest->m_srPressSound.c_str()");
    if (button.sequence != 0)
        if (TSpriteStates* companion = FindSpriteByMutex(button.sequence); companion) {
            SetSpriteImage(companion, kImagePressed);
            PlayDataSound(companion->press_sound, "pSpriteTest->m_srPressSound.c_str()");
        }
    if (m_Entered.size() < kMostListItems) m_Entered.push_back(button.mutex);
    if (!IsCodePrefix())
        ReleaseAll();
    else if (m_Entered.size() == m_Code.size())
        m_nGameState = kSolved;
    m_pLastPressed = &button;
}

// Unlike Reset, this leaves the positions and the game's state alone, so play simply goes on.
void CGameCombinationLock_5::ReleaseAll() {
    m_Entered.clear();
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.mutex != 0) {
            SetSpriteImage(&sprite, kImageNormal);
            sprite.drawAlpha = kCodeOrderOpaque;
        }
}

// ---- drawing ----

void CGameCombinationLock_5::Render() {
    const uint32_t colour = DrawColour();
    const int gameAlpha = static_cast<int>(colour >> 24);
    for (const TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (!sprite.visible) continue;
        const engVector at = m_vFieldOrigin + sprite.position;
        const float scale = Finite(sprite.m_fScale, 1.0f), angle = Finite(sprite.m_fAngle);
        if (Sprite* image = CodeOrderImageAt(sprite.m_vImages[TSpriteStates::kStatesList], 0))
            RenderSprite(image, at.x, at.y, angle, scale, scale, &colour);
        if (Sprite* over = CodeOrderImageAt(sprite.m_vImages[TSpriteStates::kOverList], sprite.m_nImage)) {
            // The overlay is never more opaque than the game: a drawAlpha of 128 stays 128 under a
            // game alpha of 200 but becomes 90 under 90. The lower bound matters because
            // "min_length" may be negative, and -1 shifted into the top byte would come out as
            // 255, fully opaque.
            const float alpha = std::clamp(std::min(Finite(sprite.drawAlpha), static_cast<float>(gameAlpha)), 0.0f,
                                           kCodeOrderOpaque);
            const uint32_t overColour = (static_cast<uint32_t>(static_cast<int>(alpha)) << 24) | 0x00FFFFFFu;
            RenderSprite(over, at.x, at.y, angle, scale, scale, &overColour);
        }
    }
}

// ---- state ----

std::optional<std::string> CGameCombinationLock_5::SaveState() {
    TSerializeIntArray state;
    state.int_array.assign(words.Sprites_Desc_States.size(), 0);
    return SaveObjectToXmlString(state, "Serialize");
}

bool CGameCombinationLock_5::LoadState(const char* text) { return text && LoadEmptyIntState(text); }
