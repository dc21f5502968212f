// The buttons pressed in the order shown (type 280). Each level lights its order of buttons
// ("mutex" 100, "id"; images 1 normal, 2 hover, 3 lit, 4 wrong, 5 right; a "paint" the last level
// shown), "steam_time" seconds each: "bonus_matrix" gives fixed orders ("x" between levels, "|"
// between ids), else "gun_default_strings" buttons in random order cut to the level's count of
// "words". The player repeats it: a right press shows image 5, fills the next place of "points"
// with the button's image 1 and draws a beam (the button's "brush" sprite) from the level's start
// point (600) or the button before, and at the end on to the end point (610). A wrong press shows
// image 4, plays the trap movie and shows the "spec_obj_matrix" dialog or resets. A level done
// lights its lamps (200, level "paint", emitter "particle_fx"), plays its "hint_anim" movie and the
// next begins; past "max_count" the game is won. With "type_no_demo" a movie from "strings" shows
// instead of the demonstration. Order entries naming no button are left out. The skip ends at
// once; no state text.
// Data keys of CQuicklyPress:
//   the location's game record:
//     "path": file name of the game description (root "TWordsDesc"); required.
//   the game description:
//     "Resource": file name of a resource script with the game's own pictures; default none (the
//     location's pictures only).
//     "max_count": whole number, the levels; default 0 (won after the first level).
//     "gun_default_strings": whole number, the buttons of a random order ("id"s 1 to this); default 0.
//     "words": text "a|b|c", per level (level 1 first) the entries of its random order; default empty (all
//     buttons).
//     "bonus_matrix": text; default empty (random). Per level an order of its own: levels cut by "x", "id"s
//     by "|" (e.g. "1|2x2|3|1"). Entries naming no button are left out.
//     "steam_time": number; default 0. Seconds of the pause before the demonstration, of each lit button and
//     after a wrong press.
//     "points": list of x,y pairs; default empty. The screen places of the slot tokens and of the pressed
//     buttons' images, in order.
//     "fire_anim": movie name of the idle movie, at "fire_position" (x,y pair); default none.
//     "gun_anim": movie name looped at "gun_delta_pos" (x,y pair); default none.
//     "trap_anim": movie name played after a wrong press, at "arroy_pos" (x,y pair); default none.
//     "hint_anim": text, per level the movie played at its end, levels cut by "x"; default empty.
//     "strings": list of movie names, per level the intro of the variant without demonstration; default
//     empty.
//     "type_no_demo": flag 0/1; default 0 (the order is shown by lighting the buttons). 1: each level's intro
//     movie is played instead.
//     "back_translate_1": text; default empty. Any text: the idle movie is drawn over everything too.
//     "CheckButtonNeed": flag 0/1; default 0 (1: a pressed button shows image 1 again once the pointer leaves
//     it).
//     "spec_obj_matrix": dialog name of the game screen shown after a wrong press; default none (the game
//     starts over).
//     "user_sound2": sound name played once at the set-up; default none.
//     "sound_lose": sound name of a wrong press; default none.
//     "sound_win": sound name played at the end of a level; default none.
//   the game description, "params" (groups "param" with "name" and "value"):
//     "trap_anim_layer": "value" a whole number; default 0. The sprite (by its place in the list) before
//     which the trap movie is drawn.
//     "idle_anim_layer": "value" a whole number, the same for the idle movie; default none (the idle movie is
//     drawn first).
//   the game description, "Puzzle" > "field_data":
//     "position": x,y pair (elements "x", "y"), the field origin on the screen; default 0,0.
//   each sprite record (the items of "Sprites_Desc_States"):
//     "States": list of picture names, one element each; required (a sprite without one is not drawn).
//     Image k is the name at place k counted from 0; the first shows until the game picks another.
//     "position": x,y pair, the sprite's centre from the field origin; default 0,0.
//     "mutex": whole number, the sprite's role (below); default 0 (drawn, plays no part).
//     "id": whole number, the name the orders use; default 0.
//     "sequence": whole number; default 0. Not 0: the sprite shows only in that level (a beam's level
//     for "mutex" 600 and 610).
//     "Animations": list of movie names, one per image index (empty: none), played on the sprite; default
//     empty.
//     "render_up": flag 0/1; default 0 (1: drawn in the interface pass).
//     "visible": flag 0/1; default 1 (0: neither drawn nor found under the pointer).
//     "cursor": cursor name shown over the sprite; default none.
//   each button ("mutex" 100), pressed in the order shown:
//     "paint": whole number; default 0. Not 0: shown only in levels up to it.
//     "brush": whole number, the "id" of its beam sprite; default 0 (no beam).
//     "press_sound": sound name of a right press; default none.
//     "user_sound_place": sound name played when it lights in the demonstration; default none.
//     "States": images 1 normal, 2 under the pointer, 3 lit, 4 wrong press, 5 right press; required.
//   each level lamp ("mutex" 200):
//     "paint": whole number, its level; default 0.
//     "particle_fx": particle effect name shown until its level is done; default none. At "particle_fx_delta"
//     (x,y pair).
//     "States": images 1 dark, 2 lighting (its movie plays), 3 lit; required.
//   the slot token ("mutex" 300):
//     "States": its image, drawn at each of the order's "points"; required.
//   the beam ends ("mutex" 600 the start, 610 the end):
//     "sequence": whole number, the level whose beams run between them; default 0.
//   Worked example: tests/minigames/harness/fixtures/QuicklyPressFixture.h
#pragma once
#include <string>
#include <vector>

#include "data/MiniGameRecords.h"
#include "engine/util/engVector.h"
#include "minigames/shared/SetTemplateGame.h"

class CBaseGui;
class IMoviePlayer;
class Sprite;

struct QuicklyPressBeam {
    TSpriteStates* m_pSprite = nullptr;
    float m_fX = 0.0f, m_fY = 0.0f;
    float m_fRotation = 0.0f;
    float m_fScaleX = 1.0f, m_fScaleY = 1.0f;
};

class CQuicklyPress : public SetTemplateGame {
public:
    static constexpr int kPause = 0, kLevelEndMovie = 2, kDemonstration = 3, kPlayerTurn = 5, kLost = 6,
                         kIntroMovie = 7, kLevelEnd = 8, kWon = 10, kLightNext = 11;
    static constexpr int kButton = 100, kLamp = 200, kSlotToken = 300, kBeamStart = 600, kBeamEnd = 610;
    static constexpr int kImageNormal = 1, kImageHover = 2, kImageLit = 3, kImageWrong = 4, kImageRight = 5;
    static constexpr int kLampDark = 1, kLampLighting = 2, kLampLit = 3;

    ~CQuicklyPress() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    void Update(float dt) override;
    void Render() override;
    void RenderInterface() override;
    bool Skip() override;
    void Reset() override;
    void OnDifficultyChanged() override;
    bool InitFromDescription(const std::string& fileName) override;

    void SetupLevel(int level);
    void LightLevelLamps();

    int m_nGameState = kPause;
    float m_fTimer = 0.0f;
    std::vector<int> m_vOrder;
    size_t m_nOrderIndex = 0;
    TSpriteStates* m_pSptPress = nullptr;
    int m_nTargetId = 0;
    TSpriteStates* m_pPrevPressed = nullptr;
    TSpriteStates* m_pLastHover = nullptr;
    int m_nLevelNo = 1;
    std::vector<int> m_vCounts;
    std::vector<QuicklyPressBeam> m_vBeams;
    std::vector<Sprite*> m_vPressedImages;
    IMoviePlayer* m_pIdleMovie = nullptr;
    IMoviePlayer* m_pGunMovie = nullptr;
    IMoviePlayer* m_pTrapMovie = nullptr;
    IMoviePlayer* m_pIntroMovie = nullptr;
    IMoviePlayer* m_pLevelEndMovie = nullptr;
    int m_nIdleLayer = -1;
    int m_nTrapLayer = 0;
    CBaseGui* m_pLoseDialog = nullptr;
    bool m_bFinished = false;

private:
    // The steps of a frame: the hover looks, the pause, the demonstration, the lost wait, a level's
    // end and a level's intro movie.
    void StepHover(TSpriteStates* under);
    void StepPause(float dt, float stepTime);
    void StepDemonstration(float dt, float stepTime);
    void StepLost(float dt, float stepTime);
    void StepLevelEnd();
    void StepIntroMovie(float dt);
    void Press(TSpriteStates& button);
    void AddBeam(TSpriteStates& beam, const TSpriteStates& from, const TSpriteStates& to);
    TSpriteStates* LevelSprite(int mutex);
    void StepSpriteMovies(float dt);
    void DrawSprite(TSpriteStates& sprite, uint32_t colour);
    void DestroyMovies();
};
