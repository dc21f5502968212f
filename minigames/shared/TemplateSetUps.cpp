#include "minigames/shared/TemplateSetUps.h"

#include <cstddef>
#include <vector>

#include "core/MediaServices.h"
#include "core/Motion.h"
#include "data/MiniGameRecords.h"
#include "engine/media/SoundManager.h"
#include "game/minigames/TemplateMiniGame.h"
#include "minigames/shared/SetTemplateGame.h"
#include "minigames/shared/TemplateBodies.h"

void RelinkParentsByMutex(CTemplateMiniGame& game) {
    std::vector<TSpriteStates>& sprites = game.words.Sprites_Desc_States;
    for (TSpriteStates& sprite : sprites) {
        if (sprite.parent == TSpriteStates{}.parent) continue;
        TSpriteStates* parent = game.FindSpriteByMutex(sprite.parent);
        sprite.parentIndex = parent && parent != &sprite ? static_cast<int>(parent - sprites.data()) : -1;
    }
}

void ForgetSpriteParents(CTemplateMiniGame& game) {
    for (TSpriteStates& sprite : game.words.Sprites_Desc_States) sprite.parentIndex = -1;
}

bool InitResetAndStartClock(SetTemplateGame& game, const std::string& description) {
    const bool read = InitFromDescriptionAndReset(game, description);
    game.m_nState = 0;
    game.StampGate();
    return read;
}

void SetSpriteAndOverlayImage(CTemplateMiniGame& game, TSpriteStates* sprite, int index) {
    if (!sprite) return;
    game.SetSpriteImage(sprite, index);
    std::vector<Sprite*>& over = sprite->m_vImages[TSpriteStates::kOverList];
    if (index >= 0 && static_cast<size_t>(index) < over.size()) over[0] = over[static_cast<size_t>(index)];
}

// mend: a slide of no speed (0, below 0 or no number) lands on its target at once: as written
// MoveTowards would leave it standing (or carry it away backwards), and every game that slides a
// sprite here waits on it (the sliding tiles' moving state, the layers' slide, the shutters, the
// spinners' sockets), so it would wait for ever. A speed below a thousandth (a third of a unit a
// second) is the bound against absurd data, far below any slide a level needs.
bool SlideSpriteToTarget(SetTemplateGame& game, TSpriteStates& sprite, const float* dt) {
    const float speed = SetTemplateGame::SpeedOf(sprite.speed) < kSlowestSlideSpeed ? 0.0f : sprite.speed;
    return game.MoveTowardsOrLand(sprite.position, sprite.m_vTargetPosition, speed, dt ? *dt : FrameTime(), "speed");
}

bool LatchedInputAllowed(SetTemplateGame& game) {
    if (!game.m_bGateOpened) game.m_bGateOpened = game.InputGateOpen(SetTemplateGame::kInputGateMs + 1);
    return game.m_bGateOpened && !game.ModalDialogStops();
}

namespace {
// A sound the description names that the sound list lacks is named once in the game log (with
// the file being played, when a scope marks one); it is then asked for as before, and plays nothing.
void CheckDescriptionSound(const std::string& name) {
    SoundManager& manager = GetSoundManager();
    if (!manager.HasSound(name)) manager.CheckNamedSound(name);
}
}  // namespace

void KeepDataSoundPlaying(const std::string& name, const char* label) {
    if (name.empty()) return;
    ISoundService* sounds = GetMediaServices().sound;
    if (!sounds) return;
    CheckDescriptionSound(name);
    if (!sounds->IsPlayingName(name)) sounds->Play(name, false, label);
}

void PlayDataSoundOnce(const std::string& name, const char* label) {
    if (name.empty()) return;
    ISoundService* sounds = GetMediaServices().sound;
    if (!sounds) return;
    CheckDescriptionSound(name);
    sounds->Play(name, false, label);
}

void CompleteOnceWithWinSound(SetTemplateGame& game) {
    if (game.completeFlag) return;
    game.completeFlag = true;
    game.PlayDataSound(game.words.sound_win, "m_Description.m_srSoundWin.c_str()");
}
