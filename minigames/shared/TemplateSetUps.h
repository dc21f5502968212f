// Set-up bodies of the template games of the later sets: the parents relinked to the first sprite
// of their "mutex" or forgotten, the set-up that resets the game and starts its clock, the image
// selector that sets one index in both the "States" and the "States_Over" lists, the slide of a
// sprite to its move target, the input gate that stays open once it has opened, the sound kept
// playing and the completion with the win sound.
#pragma once
#include <string>

class CTemplateMiniGame;
class SetTemplateGame;
struct TSpriteStates;

// Every sprite whose "parent" is given is drawn relative to the first sprite whose "mutex" equals
// it (not itself); no such sprite leaves it without a parent.
void RelinkParentsByMutex(CTemplateMiniGame& game);
// Every sprite without a parent: the games that resolve no "parent" draw and hit each sprite at its
// own "position", whatever the description reader linked by "id".
void ForgetSpriteParents(CTemplateMiniGame& game);
// The template base's InitFromDescription, then the game's Reset; then its state value (m_nState)
// becomes 0 and the input gate starts. The base's result.
bool InitResetAndStartClock(SetTemplateGame& game, const std::string& description);
// Image `index` of the sprite's "States" becomes the drawn one and its index is recorded, when the
// list holds it; image `index` of its "States_Over" becomes the current over-image, when that list
// holds it. No sprite: nothing.
void SetSpriteAndOverlayImage(CTemplateMiniGame& game, TSpriteStates* sprite, int index);
// One step of the sprite toward its move target at its "speed" (1: 333 units a second) over the
// frame time `dt` (null: the engine's); true once it is there. A speed below a thousandth, none or
// no number ends the slide on the target at once, with the game's one log line.
constexpr float kSlowestSlideSpeed = 0.001f;
bool SlideSpriteToTarget(SetTemplateGame& game, TSpriteStates& sprite, const float* dt = nullptr);
// Input for games whose gate, once open, stays open through their resets (which start their clock
// again): true from the first call after more than 700 ms since the gate's start on (the game's
// m_bGateOpened keeps it), and no modal dialog over the game.
bool LatchedInputAllowed(SetTemplateGame& game);
// A sound of the data (nothing for an empty name) played once more whenever no channel of it is
// playing, under the label.
void KeepDataSoundPlaying(const std::string& name, const char* label);
// A sound of the data played once under the label, whether or not a channel of it plays (nothing
// for an empty name).
void PlayDataSoundOnce(const std::string& name, const char* label);
// The completion flag, once: set with "sound_win" played when it was clear.
void CompleteOnceWithWinSound(SetTemplateGame& game);
