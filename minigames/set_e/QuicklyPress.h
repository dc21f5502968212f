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
