// The linked state-cycling puzzle with stages and entered values (type 154): a click steps a state
// sprite ("mutex" 1-99, state "paint" from 1, images 3p + 1 to 3p + 3) to its next state and its
// "Points" sprites forward or back with it; step buttons (50) step another sprite, digit keys (70)
// enter values into a sorted list shown on display slots (98). Solved when every counted sprite
// stands in its target state and the entered values equal "final_cells"; staged, the targets change
// per stage ("vector_int") and the last stage solves. Steps may play movies and sounds; the skip can
// set one wrong sprite right per pause. The state text is every sprite's "paint".
// Data keys of CStateRelation2:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//     "CheckButtonNeed": flag 0/1; default 0. Set: the button mode (sprites of "mutex" 100 and more are
//     counted too; a state sprite rests on image 3p + 2 and shows 3p + 3 under the pointer; no indicators).
//     "type_no_demo": flag 0/1; default 0. Set: a sprite reacts only while its group ("mutex") is not all
//     right, and a group that comes right starts its "particle_fx_highlight".
//     "hide_hint": flag 0/1; default 0. Unset: the "Points" sprites of the sprite under the pointer show
//     image 2, every other sprite below "mutex" 100 image 1.
//     "max_count": whole number; default 0 (states wrap). Not 0: no step past state "max_count" nor below
//     1, and steps play the sprite's "movie" and "movie2".
//     "gun_default_strings": whole number; default 0 (no stages). The number of stages.
//     "final_cells": list of x,y points; default none. The x of each: the entered values wanted, in order.
//     "pause_time": number, seconds; default 0. The pause between two steps of the skip.
//     "show_skip": flag 0/1; default 0. Set: the skip plays the solution.
//     "back_fx_pos", "back_fx_up_pos": x,y points; default 0,0. Both x not 0: drawing is clipped to that
//     place and size.
//     "wall_spt": text; default empty. "HeightSounds": a step plays entry "paint" of "sound_lose" (a list "a|b|c"
//     of sound names).
//     "bonus_matrix": list "a|b|c" of localisation keys; default none. The texts of the text line.
//     "gun_anim": font name; default none (no text line). "iterations_matrix": its style name;
//     "fire_position": its width and height; "arroy_pos": its place (x,y, default 0,0).
//     "back_translate_1": dialog name; default none. The hint opened by the sprite "id" 40.
//     "back_translate_3": text; default empty. Not empty: a step movie hides the stepped sprite and the
//     sprite "id" 400 and is drawn below the sprites.
//     "blink_mg_objects_particle": flag 0/1; default 0. Set: the highlight effect is drawn above.
//     "user_sound1": sound name; default none. A stage completed. "user_sound2": the ambient loop.
//     "sound_win": sound name; default none. The game solved.
//   every sprite record:
//     "mutex": whole number; default 0. 0 scenery, 1 to 99 state sprites, a group a value, 50 step buttons, 70
//     digit keys, 98 display slots, 100 and more counted only in the button mode, 210 stage indicators.
//     "first_state": whole number, from 1; default 0. Its state at the start.
//     "need_state": whole number; default 0 (no target). Its target state.
//     "vector_int": list of whole numbers, one a stage; default none. Staged: its target state a stage.
//     "sequence": whole number; default 0. A state sprite: the "mutex" of its indicator (image 3 while it
//     is right, else 1); a step button: the "mutex" of the sprite it steps; a display slot: images a value.
//     "brush": whole number; default 0. A digit key: the value it enters.
//     "need_angle": whole number; default 0. A step button: 1 steps back, any other forward.
//     "Points": list of x,y points; default none. The sprites stepped with it: x a "mutex", y 0 forward,
//     else back.
//     "neighbors": list "a+b+c" of "mutex" values; default none. With "States_Finished": the groups that
//     must be right for its finished looks.
//     "icon_position": x,y point; default 0,0 (always visible). Visible only while the sprite "id" x is
//     visible and in state y.
//     "first_angle": whole number; default 0. 100: any sprite can be pointed at; not 0: its cursor shows.
//     "min_height": number; default 0. 11: its "particle_fx" runs from the start; a click on a sprite of
//     any value but 0 stops its own effect, 12 also the click effect.
//     "max_height": number; default 0. The "id" of a sprite whose "particle_fx" a click starts.
//     "States": sprite names; required: state p shows names 3p, 3p + 1, 3p + 2 (normal, under the
//     pointer, lit), counted from 0.
//     "States_Over": sprite names; default none. Hit masks, entry 3(p - 1) for state p.
//     "States_Press": movie names; default none. A movie a state. "States_Finished": drawn over a "render_up"
//     sprite that is finished.
//     "Animations": movie names; default none. The step movie, by the state it leaves.
//     "dialog": dialog name; default none. Opened by a click.
//     "error_dialog": movie name; default none. Looped while it stands in its target state, at "need_position2"
//     from it.
//     "movie", "movie2": movie names; default none. Played by forward and backward steps (with "max_count").
//     "user_sound1": sound name; default none. The pointer comes over it. "user_sound2": clicked.
//     "press_sound", "user_sound3": sound names; default none. A step that made nothing right, or one that
//     did.
//   the sprite record "id" 777:
//     "particle_fx": particle name; default none. Runs for the whole game.
//   each display slot ("mutex" 98, "id" 1000 + i):
//     "States": sprite names; required: value v shows images from (v - 1) x "sequence"; a click removes
//     entry i.
//   Worked example: demo/generator/observatory_state_lamps.cpp; tests/minigames/harness/fixtures/SetHStateFixtures.cpp
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/MiniGameRecords.h"
#include "engine/util/engVector.h"
#include "minigames/shared/SetTemplateGame.h"

class CTextBox;
class IMoviePlayer;

class CStateRelation2 : public SetTemplateGame {
public:
    static constexpr int kWaiting = 0, kSkipPause = 6, kStepMovie = 8, kStepping = 9, kSolved = 10, kSkipStep = 11;
    static constexpr int kStepButtonMutex = 50, kDigitKeyMutex = 70, kDisplaySlotMutex = 98, kCountedMutex = 100,
                         kStageIndicatorMutex = 210;
    static constexpr int kFxSpriteId = 777, kHiddenInMovieId = 400, kHintSpriteId = 40, kFirstSlotId = 1000;
    static constexpr uint32_t kInputGateMs = 500;

    CStateRelation2();
    ~CStateRelation2() override;

    bool Init() override;
    void Update(float dt) override;
    void Render() override;
    void RenderInterface() override;
    bool Skip() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    bool InitFromDescription(const std::string& fileName) override;
    TSpriteStates* SetSpriteImage(TSpriteStates* sprite, int a) override;

    TSpriteStates* PickStateSpriteAt(const engVector& point);
    void UpdateVisibilityLinks();
    bool CheckSolved();
    // The completion rule: the solved test (and, staged, the last stage passed) makes state 10 with
    // the win sound; else state 0.
    void RunCompletionTest();
    void StepSpriteState(TSpriteStates* sprite, int direction);
    void SortEnteredValues();
    void HighlightLinkedSprites(const TSpriteStates& sprite);
    void CreateStateMovies(const TSpriteStates& sprite);
    static bool IsStateSprite(const TSpriteStates& sprite) { return sprite.mutex >= 1 && sprite.mutex <= 99; }
    static bool IsRight(const TSpriteStates& sprite) { return sprite.paint == sprite.need_state; }

    bool m_bInputEnabled = false;
    TSpriteStates* m_pHoverSprite = nullptr;
    TSpriteStates* m_pPressSpt = nullptr;
    int m_hHighlightEmitter = -1;
    std::unique_ptr<CTextBox> m_pTextBox;
    std::vector<std::string> m_StageTexts;
    TSpriteStates* m_pFxSprite = nullptr;
    std::map<std::pair<float, float>, IMoviePlayer*> m_StateMovies;
    int m_iStage = -1;
    int m_iEntryCount = 0;
    std::vector<int> m_EnteredValues;
    int m_hClickEmitter = -1;
    SoundChannelHandle m_AmbientSound;
    IMoviePlayer* m_pStepMovie = nullptr;
    int m_iStepDirection = 1;
    float m_fSkipTimer = 0.0f;
    // The "error_dialog" loop of each sprite, by list place.
    std::vector<IMoviePlayer*> m_ErrorMovies;

private:
    void DestroyMovies();
    void SetUpSprites();
    void StepPointer(float dt);
    void StepStateHover(TSpriteStates* hovered, bool reacts);
    void TakeClick(TSpriteStates& clicked, bool reacts);
    void StopClickEffects(TSpriteStates& clicked);
    void EnterDigit(const TSpriteStates& key);
    void PlayHeightSound(const TSpriteStates& target);
    void ApplyStep(float dt);
    void EndStepMovie();
    void StepSkip();
    void AdvanceMovies(float dt);
    void AdvanceEmitters(float dt);
    void DrawSprites(bool upper);
    void DrawTextLine();
    IMoviePlayer* StateMovie(const TSpriteStates& sprite) const;
    IMoviePlayer*& ErrorMovie(const TSpriteStates& sprite);
    bool ClipField() const;
};
