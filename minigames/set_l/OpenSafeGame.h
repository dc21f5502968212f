// The safe of dials (type 17): every sprite is a part with one state per "States" image. A press
// (the button gone down since the last update) steps the part to its next state, wrapping, plays
// its state's movie from "Animations" (the part hidden and presses held until it ends), sounds
// "user_sound2" when the part reached a needed state ("need_states" "|" list, else "need_state")
// and then starts its "particle_fx" for 2 s, else "user_sound1", and turns each part whose "mutex"
// is in its "vector_int" one step along (backwards for a part with "accept_good_state"). A part with
// "accept_good_state" in a needed state cannot be pressed. Won when every part is in a needed state.
// Hovering draws the part's "States_Over" image and those of its linked parts ("type_no_demo" off).
// The state is every part's state index. The base of the energy chain and the door of slots.
// Data keys of COpenSafeGame:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//     "type_no_demo": flag 0/1; default 0. Set: no hover highlight.
//     "max_count": whole number, the highlight style; default 0 (the hovered part drawn as its over picture alone).
//     Not 0: the part is kept and every part's look set to normal.
//   each part (every sprite):
//     "States": sprite names, one a state; required: a press steps to the next, past the last back to 0.
//     "States_Over": sprite names, the hover picture of each state; default none.
//     "first_state": whole number, its state at the start and on a reset; default 0.
//     "need_state": whole number, its needed state; default 0.
//     "need_states": list "a|b" of needed states, in place of "need_state"; default empty.
//     "accept_good_state": flag 0/1; default 0. Set: it cannot be pressed in a needed state, and turns backwards when
//     another part turns it.
//     "vector_int": list of whole numbers, the "mutex" of the parts that turn one step with it; default empty.
//     "Animations": list of movie names, entry k played when it is pressed in state k; default empty.
//     "user_sound1", "user_sound2": sound names; default none. After a press that leaves the part outside, or inside,
//     its needed states.
//     "particle_fx", "particle_fx_delta": particle name and x,y offset played 2 s on reaching a needed state; default
//     none, 0,0.
//     "visible": flag 0/1; default 1.
//   Worked example: demo/generator/vault_safe.cpp; tests/minigames/harness/fixtures/SetLFixtures.cpp
#pragma once
#include <optional>
#include <string>

#include "minigames/shared/SetTemplateGame.h"

class COpenSafeGame : public SetTemplateGame {
public:
    static constexpr int kPlaying = 0, kMoviePlaying = 8;
    // Seconds a part's effect runs after a press brought it into a needed state.
    static constexpr float kEffectSeconds = 2.0f;

    COpenSafeGame();
    ~COpenSafeGame() override;

    bool Init() override;
    bool InitFromDescription(const std::string& fileName) override;
    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;
    bool IsSolved() override;

    // False for null; with "need_states" the state index is one of its "|" pieces (white space
    // removed, no number reads 0), else it equals "need_state".
    bool IsSpriteInNeedState(const TSpriteStates* sprite) const;
    // A part's state one step on (wrapping to 0) or back (wrapping to its last state).
    static void StepStateForward(TSpriteStates& sprite);
    static void StepStateBack(TSpriteStates& sprite);

    bool m_bWasButtonDown = false;
    TSpriteStates* m_pHovered = nullptr;
    TSpriteStates* m_pMovieSprite = nullptr;

protected:
    // Whether the game is won by every part standing in a needed state; the description's needed
    // states are checked (and their mistakes named) only then.
    virtual bool WonByNeededStates() const { return true; }
    // The parts' movies and emitters go (before the list is read again and with the game).
    void ReleasePartMedia();
    // The press on a part: movie, state step, sound, effect and the linked parts.
    void PressPart(TSpriteStates& part);
    // The movie of the pressed part: it plays with the part hidden; true while it still plays.
    void StepPartMovie(float dt);
    void StepPartEmitters(float dt);
};
