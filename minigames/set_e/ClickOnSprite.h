// Staged right tiles (type 313). The field shows its tiles ("mutex" 100) stage by stage ("sequence":
// the stage, from 1, of "step" stages); a tile's "paint" is its value, 0 a wrong tile. A right tile
// turns (image 3, with every tile of its value); once every right tile of the stage is turned,
// "sound_win" plays, the stage's closing movie (the "particle_fx" of its "mutex" 400 sprite) runs
// unless it is the last stage, "pause_time" passes and the next stage begins; 1.5 s after the last
// stage the game is solved. A wrong tile turns, and "divide_life_Time" later the failure dialog
// "spec_obj_matrix" shows (its close resets) or the game resets. With an indicator ("mutex" 777,
// image count + 3) a click turns the tile over by its alpha ("coeff_swap" a second; 0 or no number:
// at once) and the tile must come next in the indicator's "vector_int"; out of order it turns back
// after "pause_time". Other roles: 200 turned back with a wrong stage, 300 a stage's scenery (image
// 3 once passed), 400 the stage's opening "movie", 50 a decoration's "movie" at "particle_fx_delta".
// The skip resets and plays "bonus_matrix" ("|"-separated values) with the cursor "gun_anim"
// ("fire_anim" pressed) moving at "max_time_limit" (5 when not above 0). State text: the stage and
// the indicator's count as the stage began, as a float list (a restore sets the stage up afresh,
// its tiles unturned); a stage outside 1 to "step" reads as 1.
// Data keys of CClickOnSprite:
//   the location's game record:
//     "path": file name of the game description (root "TWordsDesc"); required.
//   the game description:
//     "Resource": file name of a resource script with the game's own pictures; default none (the
//     location's pictures only).
//     "step": number, the stages; default 0 (won after the first stage's tiles).
//     "coeff_swap": number, alpha units a second while a tile turns over; default 0 (at once).
//     "pause_time": number, seconds of the wait after a wrong turn and of the pause between stages; default
//     0.
//     "divide_life_Time": number, seconds after a wrong tile ("paint" 0) before the try ends; default 0.
//     "max_time_limit": number, the speed of the skip's cursor (1 = 333 units a second); default 5 (0 or less
//     reads as 5).
//     "bonus_matrix": text "a|b|c", the solution the skip plays: "paint" values in order; default empty.
//     "gun_anim", "fire_anim": picture names of the skip's cursor, normal and pressed; default none.
//     "spec_obj_matrix": dialog name; default none. A dialog of the game screen shown when a try fails; its
//     close starts the game over.
//     "sound_win": sound name played when a stage is complete; default none.
//   the game description, "Puzzle" > "field_data":
//     "position": x,y pair (elements "x", "y"), the field origin on the screen; default 0,0.
//   each sprite record (the items of "Sprites_Desc_States"):
//     "States": list of picture names, one element each; required (a sprite without one is not drawn).
//     Image k is the name at place k counted from 0; the first shows until the game picks another.
//     "position": x,y pair, the sprite's centre from the field origin; default 0,0.
//     "mutex": whole number, the sprite's role (below); default 0 (drawn, plays no part).
//     "sequence": whole number, the stage the sprite belongs to, from 1; default 0.
//     "visible": flag 0/1; default 1 (0: neither drawn nor found under the pointer).
//     "user_sound_place": sound name of the hover (with a "mutex" not 0); default none.
//     "cursor": cursor name shown over the sprite; default none.
//     Images: 1 normal, 2 under the pointer, 3 turned.
//   each tile ("mutex" 100), turned over by a click:
//     "paint": whole number, its value; default 0 (a wrong tile: it ends the try). A stage is done when every
//     tile of it with a value is turned.
//     "user_sound1": sound name of a right tile; default none.
//     "user_sound2": sound name of a wrong tile; default none.
//   each sprite turned back with the tiles after a wrong tile ("mutex" 200), and each scenery ("mutex" 300):
//     "States": its images; required. Scenery is hidden while its stage's closing movie plays, and shows
//     image 3 once the stage is passed.
//   each stage's movie holder ("mutex" 400, "sequence" its stage):
//     "movie": movie name; default none. Played when its stage begins, at "particle_fx_highlight_delta" (x,y
//     pair; at "particle_fx_delta" after a reset or restore).
//     "particle_fx": movie name of its stage's closing, played at its "position"; default none.
//   each decoration ("mutex" 50):
//     "movie": movie name played at "particle_fx_delta" (x,y pair); default none.
//   the progress indicator (the first "mutex" 777), counting a stage's right tiles (image count + 3):
//     "vector_int": list of whole numbers, the "paint" values in the order they must be clicked; default
//     empty (any order).
//   Worked example: tests/minigames/harness/fixtures/ClickOnSpriteFixture.h
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "core/MediaServices.h"
#include "data/MiniGameRecords.h"
#include "minigames/shared/SetTemplateGame.h"

class CBaseGui;
class Sprite;

class CClickOnSprite : public SetTemplateGame {
public:
    static constexpr int kIdle = 0, kFadeBackIn = 2, kTurnOut = 3, kTurnIn = 5, kWrongWait = 7, kStageDone = 8,
                         kOrderWait = 9, kFinishing = 10, kTurnBack = 11;
    static constexpr int kTileMutex = 100, kBackMutex = 200, kSceneryMutex = 300, kMovieMutex = 400,
                         kDecorationMutex = 50, kIndicatorMutex = 777;
    static constexpr int kImageNormal = 1, kImageHover = 2, kImageTurned = 3;
    static constexpr float kFinishWait = 1.5f;
    static constexpr float kDefaultCursorSpeed = 5.0f;

    ~CClickOnSprite() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    void Update(float dt) override;
    void Render() override;
    bool Skip() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;
    bool InitFromDescription(const std::string& fileName) override;

    void SetUpStage(int stage);
    // The "mutex" 400 sprites' movies: the one of the current stage made anew, at its
    // "particle_fx_highlight_delta" when the stage begins, else at its "particle_fx_delta".
    void StartStageMovies(bool stageBegins);
    // Every right tile of the stage turned.
    bool StageComplete() const;
    // A click on the sprite, by the player or the solution's cursor.
    void ClickSprite(TSpriteStates& sprite);
    void RightTile(TSpriteStates& tile, const char* label);
    // The solution's next step; false when it waits for the cursor.
    void StepAutoPlay(float dt);

    TSpriteStates* m_pLastHover = nullptr;
    int m_nStage = 1;
    std::vector<TSpriteStates*> m_StageSprites;
    IMoviePlayer* m_pStageMovie = nullptr;
    TSpriteStates* m_pIndicator = nullptr;
    TSpriteStates* m_pPressSprite = nullptr;
    int m_nProgress = 0;
    float m_fTimer = 0.0f;
    float m_fPauseTimer = 0.0f;
    int m_nWrongStage = 0;
    bool m_bAutoPlay = false;
    size_t m_nAutoIndex = 0;
    Sprite* m_pCursorSprite = nullptr;
    Sprite* m_pCursorPressedSprite = nullptr;
    engVector m_CursorPos;
    bool m_bCursorPressed = false;
    std::vector<int> m_AutoList;
    float m_fFinishWait = 0.0f;
    CBaseGui* m_pDialog = nullptr;

private:
    int StageCount() const;
    // The pressed tile's alpha toward `target` at "coeff_swap"; true once there.
    bool FadePressed(float target, float dt);
    void StepStageDone(float dt);
    void StepMovies(float dt);
    void DestroySpriteMovies();
    void RenderSprite(const TSpriteStates& sprite) const;
};
