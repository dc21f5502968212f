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
// the indicator's count as a float list; a stage outside 1 to "step" reads as 1.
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
