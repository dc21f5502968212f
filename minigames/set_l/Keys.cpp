/*
 * Takes clicks on a keypad and compares them, in order, with a code from the description. A press
 * in Update appends the key's mutex to m_vPressed, lights the light of that press number through
 * PressKey and then asks IsCodeRight. A wrong entry that has used up the lights starts the error
 * clock, and when that runs out ClearInput opens the next try.
 */
#include "minigames/set_l/Keys.h"

#include <cmath>

#include "core/CoreEngine.h"
#include "data/MiniGameRecords.h"
#include "game/LocationHost.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateBodies.h"
#include "minigames/shared/TemplateSavers.h"

namespace {
constexpr int kKeysLeftButton = 1;

size_t KeysImageCount(const TSpriteStates& sprite) { return sprite.m_vImages[TSpriteStates::kStatesList].size(); }
}  // namespace

CKeys::CKeys() = default;

CKeys::~CKeys() = default;

bool CKeys::Init() { return TemplateGameInit(*this); }

bool CKeys::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

bool CKeys::InitFromDescription(const std::string& fileName) {
    m_pErrorSprite = nullptr;
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    m_nLightCount = 0;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        // The error picture's mutex is above 100 too, so it is counted as well. With lights 101 to
        // 104 and the picture the count is 5; m_nPressCount starts at 1 and reaches 5 on the
        // fourth press, the one that lights 104.
        if (sprite.mutex > kLightMutexBase) ++m_nLightCount;
        if (sprite.mutex == kErrorMutex) {
            // This points into the sprite list itself, so adding or removing sprites later would
            // leave it dangling.
            m_pErrorSprite = &sprite;
            sprite.visible = false;
        }
    }
    return read;
}

void CKeys::ClearInput() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.mutex > kLightMutexBase) sprite.m_nStateIndex = 0;
    m_nPressCount = 1;
    m_vPressed.clear();
}

bool CKeys::IsCodeRight() const {
    const std::vector<engVector>& code = words.points;
    // Only the first presses are compared. For the code 3, 1 the presses 3, 1 are right, but 2, 3,
    // 1 are not: a wrong first key spoils the try until the presses are cleared.
    if (m_vPressed.size() < code.size()) return false;
    for (size_t i = 0; i < code.size(); ++i)
        if (static_cast<long>(Finite(code[i].x)) != m_vPressed[i]) return false;
    return true;
}

void CKeys::PressKey(int pressCount) {
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.mutex == pressCount + kLightMutexBase) ++sprite.m_nStateIndex;
}

void CKeys::Update(float dt) {
    if (ModalDialogStops()) return;
    CTemplateMiniGame::Update(dt);
    // Looks are set back each frame before the hovered sprite gets its own, so no earlier hover
    // has to be remembered. Sprites with fewer than three images are left alone.
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (KeysImageCount(sprite) >= 3) SetSpriteImage(&sprite, kLookNormal);
    // The unsigned difference stays right when the millisecond clock wraps round to 0. The frame
    // that clears the try returns early, so a click in it is not taken as a press.
    if (m_dwErrorTime != 0 && CoreMilliseconds() - m_dwErrorTime > kErrorMs) {
        ClearInput();
        m_dwErrorTime = 0;
        if (m_pErrorSprite) m_pErrorSprite->visible = false;
        return;
    }
    engVector p;
    GetLocationHost().PointerPosition(&p.x, &p.y);
    TSpriteStates* h = HitTestSprite(p, nullptr, nullptr);
    SetCursorFromSprite(h);
    if (h && KeysImageCount(*h) >= 3) SetSpriteImage(h, kLookOver);
    if (h && h->mutex < kKeyMutexLimit && GetLocationHost().KeyWentDown(kKeysLeftButton)) {
        m_vPressed.push_back(h->mutex);
        // Must run before the count is raised: the first press passes 1 and so lights mutex 101.
        PressKey(m_nPressCount);
        // The count is bounded by the presses a player makes; it never passes the light count by
        // more than the presses of one error second.
        ++m_nPressCount;
        PlayDataSound(h->user_sound1, "m_srUserSound1.c_str()");
        if (IsCodeRight()) {
            completeFlag = true;
        } else if (m_nPressCount >= m_nLightCount) {
            // The clock's 0 stands for "not shown": a start at 0 is taken as 1.
            const uint32_t now = CoreMilliseconds();
            m_dwErrorTime = now ? now : 1;
            if (m_pErrorSprite) m_pErrorSprite->visible = true;
        }
    }
}

void CKeys::Reset() { ClearInput(); }

std::optional<std::string> CKeys::SaveState() { return SaveSpritePositions(words.Sprites_Desc_States); }

bool CKeys::LoadState(const char* text) { return LoadSpritePositionsAndTargets(text, words.Sprites_Desc_States); }
