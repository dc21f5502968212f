// Linked state switches (type 275). Switches ("mutex" 1-99) show one of their states ("paint",
// three "States" images a state behind four empty places, so state k lies at places 3k+1 to 3k+3);
// a release click steps the switch forward and each switch its "Points" name one state forward
// (y 0) or back. Relay buttons (50) act on the switch their "sequence" names; indicators show
// image 3 while their switch is at its "need_state". Solved when every switch is on target, or in
// the level variant ("gun_default_strings" levels, targets per level in "vector_int") after the
// last level. The grouped variant ("type_no_demo") lets a solved group ignore the pointer. A
// movie sprite (111) plays "movie" from the start and "movie2" on a click, hint buttons (228) open
// their "dialog", level signs (210) light on their level. The skip may turn the switches to their
// targets one by one. State: every sprite's "paint".
// Data keys of CStateRelation4:
//   the location's game record:
//     "path": file name of the game description (root "TWordsDesc"); required.
//   the game description:
//     "Resource": file name of a resource script with the game's own pictures; default none (the
//     location's pictures only).
//     "gun_default_strings": whole number, the levels; default 0 (no levels: every switch at its "need_state"
//     wins).
//     "pause_time": number, seconds between two steps of the self-solving after a skip; default 0.
//     "user_sound1": sound name played when a level is done (and, grouped, when a group is solved); default
//     none.
//     "sound_win": sound name of the win; default none.
//     "type_no_demo": flag 0/1; default 0 (1: the grouped variant, a solved group's switches take no more
//     clicks).
//     "show_skip": flag 0/1; default 0 (the skip ends the game at once). 1: the skip turns the switches home
//     one by one.
//   the game description, "Puzzle" > "field_data":
//     "position": x,y pair (elements "x", "y"), the field origin on the screen; default 0,0.
//   each sprite record (the items of "Sprites_Desc_States"):
//     "States": list of picture names, one element each; required (a sprite without one is not drawn).
//     Image k is the name at place k counted from 0; the first shows until the game picks another.
//     "position": x,y pair, the sprite's centre from the field origin; default 0,0.
//     "mutex": whole number, the sprite's role (below); default 0 (drawn, plays no part).
//     "id": whole number; default 0 (777 carries the game's effect).
//     "visible": flag 0/1; default 1 (0: neither drawn nor found under the pointer).
//     "render_up": flag 0/1; default 0 (1: drawn in the interface pass, above the game).
//     "cursor": cursor name shown over the sprite; default none.
//   each switch ("mutex" 1 to 99; one "mutex" is one group), a click moves it to its next state:
//     "States": list of picture names; required. Three per state (normal, pointed at, pressed), state 1
//     first.
//     "States_Over": list of picture names, the hit mask of state k at place 3(k - 1); default empty (its
//     image).
//     "first_state": whole number, its state at the start, from 1; default 0.
//     "need_state": whole number, its target state; default 0.
//     "vector_int": list of whole numbers, its target state in each level (level variant); default empty.
//     "Points": list of x,y pairs, its links; default empty. Each moves the first switch of "mutex" x one
//     state on (y 0) or back (y not 0).
//     "sequence": whole number, the "mutex" of its indicator; default 0 (none).
//     "user_sound1": sound name played when it is pointed at; default none.
//     "press_sound": sound name of the click; default none.
//     "user_sound3": sound name of every step on that does not wrap round; default none.
//     "particle_fx_highlight": particle effect name shown when its group is solved (grouped); default none.
//     "particle_fx_highlight_delta": x,y pair, that effect's place; default 0,0.
//   each relay button ("mutex" 50), a click on which acts on the switch of "mutex" its "sequence":
//     "sequence": whole number; default 0 (it acts on itself).
//   each indicator (the sprite whose "mutex" a switch's "sequence" names):
//     "States": images 1 the switch off target, 3 on target; required.
//   the movie sprite ("mutex" 111):
//     "movie": movie name played from the start, at "particle_fx_delta" (x,y pair); default none.
//     "movie2": movie name a click on it starts, at "particle_fx_highlight_delta" (x,y pair); default none.
//   each level sign ("mutex" 210):
//     "paint": whole number, its level, from 0; default 0. It shows image 2 in its level, else 1.
//   each hint button ("mutex" 228):
//     "dialog": hint dialog name a click opens; default none.
//   the effect sprite ("id" 777):
//     "particle_fx": particle effect name run at its place from the start; default none.
//   Worked example: tests/minigames/harness/fixtures/SetFFixtures.cpp
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "data/MiniGameRecords.h"
#include "engine/util/engVector.h"
#include "minigames/set_f/SetFGame.h"

class IMoviePlayer;

class CStateRelation4 : public SetFGame {
public:
    static constexpr int kPhaseSkipWait = 8, kPhaseApply = 9;
    static constexpr int kRelayMutex = 50, kMovieMutex = 111, kLevelSignMutex = 210, kHintMutex = 228;
    static constexpr int kEffectSpriteId = 777;
    // Input waits until more than 500 ms have passed.
    static constexpr uint32_t kGateMs = 501;
    // The empty places in front of a switch's images, and the images of one state.
    static constexpr size_t kEmptyPlaces = 4, kStateImages = 3;

    CStateRelation4();
    ~CStateRelation4() override;

    void Update(float dt) override;
    void Render() override;
    void RenderInterface() override;
    bool Skip() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;
    bool InitFromDescription(const std::string& fileName) override;

    static bool IsSwitch(const TSpriteStates& sprite) {
        return sprite.mutex > 0 && sprite.mutex < 100 && sprite.mutex != kRelayMutex;
    }
    // The topmost sprite under the point (turned into its frame) among the switches, relay buttons,
    // the movie sprite and the hint buttons.
    TSpriteStates* FindSwitchAt(const engVector& point);
    // Steps the switch's state by `direction` (-1, 0, +1) and shows its images; nothing for no
    // switch.
    void StepSwitch(TSpriteStates* sprite, int direction);
    // The indicators follow their switches; true when every switch is on target (the level
    // variant then moves to the next level).
    bool CheckSwitches();
    // The switches set up from their names and "first_state", the movie and the effect sprite, the
    // level; the gate stamped.
    void SetUpSwitches();

    bool m_bInputOpen = false;
    TSpriteStates* m_pActiveSprite = nullptr;
    int m_nGroupEmitter = -1;
    TSpriteStates* m_pEffectSprite = nullptr;
    int m_nLevel = -1;
    IMoviePlayer* m_pMovie = nullptr;
    engVector m_vMovieOffset;
    IMoviePlayer* m_pClickMovie = nullptr;
    engVector m_vClickMovieOffset;
    float m_fTimer = 0.0f;

private:
    int LevelCount() const;
    bool Counts(const TSpriteStates* sprite);
    void ApplyClick();
    void StepSkip(float dt);
    void StepMovies(TSpriteStates* hit, bool click, float dt);
    void DrawSwitchSprite(const TSpriteStates& sprite) const;
};
