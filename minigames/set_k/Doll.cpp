#include "minigames/set_k/Doll.h"

#include <cstddef>
#include <vector>

#include "core/DebugDraw.h"
#include "core/MediaServices.h"
#include "engine/gfx/Sprite.h"
#include "flow/HintButton.h"
#include "game/LocationHost.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateSavers.h"

namespace {
constexpr int kDollHintOff = 0;
}  // namespace

CDoll::~CDoll() { SetHintButtonState(kDollHintOff); }

bool CDoll::Init() { return TemplateGameInit(*this); }

bool CDoll::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

bool CDoll::InitFromDescription(const std::string& fileName) {
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.mutex != 0) sprite.m_nStateIndex = sprite.first_state;
    StampGate();
    return read;
}

bool CDoll::AllPartsInPlace() const {
    for (const TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.mutex != 0 && sprite.m_nStateIndex != sprite.need_state) return false;
    return true;
}

int CDoll::NextState(const TSpriteStates& part) {
    const int count = static_cast<int>(part.m_vImages[TSpriteStates::kStatesList].size());
    // One past the last picture (or a saved index at the top of the range) starts again at 0.
    return part.m_nStateIndex >= count - 1 ? 0 : part.m_nStateIndex + 1;
}

void CDoll::Update(float dt) {
    engVector pointer;
    if (!BeginPointerStep(pointer)) return;
    TSpriteStates* part = PickSpriteAt(pointer);
    if (part) {
        SetCursorFromSprite(part);
        if (GetLocationHost().KeyWentDown(kLeftButton)) {
            part->m_nStateIndex = NextState(*part);
            PlayDataSound(part->user_sound1, "SpriteTest->m_srUserSound1.c_str()");
            completeFlag = AllPartsInPlace();
        }
    }
    StepHintButton();
}

void CDoll::Render() {
    const uint32_t colour = DrawColour();
    for (const TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (!sprite.visible) continue;
        Sprite* picture = StateImage(sprite);
        if (!picture) continue;
        const engVector at = m_vFieldOrigin + sprite.position;
        RenderSprite(picture, at.x, at.y, sprite.m_fAngle, 1.0f, 1.0f, &colour);
    }
}

void CDoll::Reset() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) sprite.m_nStateIndex = sprite.first_state;
}

std::optional<std::string> CDoll::SaveState() { return SaveSpriteStateIndexes(words.Sprites_Desc_States); }

bool CDoll::LoadState(const char* text) {
    // A value outside the part's pictures is passed over and the part keeps its picture (a mend:
    // the pick tests the picture shown, so such a part could never be clicked back into range, and
    // a doll that needs it could never be won).
    return LoadSpriteInts(text, words.Sprites_Desc_States, [](TSpriteStates& sprite, int value) {
        if (value >= 0 && static_cast<size_t>(value) < sprite.m_vImages[TSpriteStates::kStatesList].size())
            sprite.m_nStateIndex = value;
    });
}
