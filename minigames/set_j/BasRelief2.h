// The relief of turning pieces (type 90). A click turns a piece (any sprite with a "mutex" but 999)
// and the pieces its "neighbors" name by one "step" (degrees, 0: 90), backwards when its
// "accept_good_state" is set. Solved when every piece shows its "angles" (or one of its "floats"),
// when all show one common angle ("CheckButtonNeed"), or, with "type_no_demo", once the trigger
// records (999) have all fired, each when its "Points" (piece, degrees) hold and each playing its
// movie. The flag follows "max_time_limit" seconds after the solution. A piece may carry a movie,
// a second movie a click starts and a hint dialog a click opens. The state text is per sprite its
// position and (target angle, target angle).
// Data keys of CBasRelief2:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//     "step": number, degrees; default 0 (read as 90). A click's turn.
//     "arroy_rotation": number, "ApproachAngle" speed; default 0 (read as 5). The turning speed; below 0 a turn lands
//     at once.
//     "CheckButtonNeed": flag 0/1; default 0. Set: solved when every piece shows one common angle.
//     "type_no_demo": flag 0/1; default 0. Set: solved once every trigger ("mutex" 999) has fired.
//     "max_time_limit": number, seconds; default 0. The wait between the solution and the end.
//     "pause_time": number; default 0 (0 or below: "arroy_rotation"). The turning speed of the skip.
//     "show_skip": flag 0/1; default 0. Set: the skip turns the pieces into place.
//     "user_sound2": sound name; default none. More pieces in place than before.
//     "mask_boiler": text; default empty. Not empty: the angles are written (debug).
//   each piece (any "mutex" but 0 and 999):
//     "first_angle": whole number, degrees; default 0. Its start angle.
//     "accept_good_state": flag 0/1; default 0. Set: a click turns it backwards.
//     "neighbors": list "a|b|c" of "mutex" values; default none. The pieces that turn with it.
//     "angles": whole number, degrees; default 1. Its required angle, unless "floats" lists several.
//     "floats": list of numbers, degrees; default none. Its accepted angles.
//     "States": sprite names; required: image 1 normal, 2 under the pointer, 4 in place, 5 in place under
//     the pointer.
//     "movie": movie name; default none. Drawn at its place. "movie2": started by a click, drawn in place
//     of its image while it plays.
//     "dialog": dialog name; default none. A hint a click opens.
//     "user_sound1": sound name; default none. Clicked. "user_sound2": looped while it turns; "user_sound3": the
//     pointer comes onto it.
//   each trigger ("mutex" 999):
//     "Points": list of x,y points; required: x a piece's "mutex", y the angle (degrees) it must show.
//     "particle_fx": movie name; default none. Played once it fires, at "particle_fx_delta" (x,y).
//     "paint": whole number; default 0. The look offset of the sprite "id" 123.
//   the sprite record "id" 123 (drawn last, without the field's origin):
//     "need_state": whole number; default 0. Its image once every trigger has fired (after each: "paint"
//     + 3).
//   Worked example: demo/generator/study_bas_relief.cpp; tests/minigames/harness/fixtures/SetJFixtures.cpp
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "core/MediaServices.h"
#include "data/MiniGameRecords.h"
#include "engine/util/engVector.h"
#include "minigames/shared/SetTemplateGame.h"

class CBasRelief2 : public SetTemplateGame {
public:
    static constexpr int kIdle = 0, kTurning = 2, kTriggerMovie = 8, kSolved = 10, kSkipping = 11;
    static constexpr int kTriggerMutex = 999, kTopSpriteId = 123;
    static constexpr int kLookNormal = 1, kLookHover = 2, kLookFired = 3, kLookInPlace = 4, kLookInPlaceHover = 5;
    static constexpr float kDefaultTurnSpeed = 5.0f;
    static constexpr float kInPlaceTolerance = 0.1f;
    static constexpr float kTriggerTolerance = 0.08f;

    CBasRelief2();
    ~CBasRelief2() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    bool InitFromDescription(const std::string& fileName) override;
    void Update(float dt) override;
    void Render() override;
    void RenderInterface() override;
    bool Skip() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;

    // Every piece in place (looks 4 and 1; the description's "user_sound2" when the count grew),
    // or, with "CheckButtonNeed", every piece within 0.1 of the first one's angle.
    bool CheckAngles();
    // Fires the first trigger not yet fired whose "Points" all hold: its movie starts, state 8.
    bool CheckTriggers();
    static bool IsPiece(const TSpriteStates* sprite) {
        return sprite && sprite->mutex != 0 && sprite->mutex != kTriggerMutex;
    }

    TSpriteStates* m_pHoverSprite = nullptr;
    float m_fStepAngle = 3.1415927f / 2.0f;
    TSpriteStates* m_pTurnPiece = nullptr;
    float m_fTurnSpeed = kDefaultTurnSpeed;
    int m_nPiecesInPlace = 1;
    IMoviePlayer* m_pTriggerMovie = nullptr;
    float m_fWinTimer = 0.0f;
    int m_nTriggerLook = 0;
    SoundChannelHandle m_TurnSound;
    // Per sprite: its second movie plays (it then stands for the sprite's image).
    std::vector<bool> m_vMovie2Playing;

private:
    void StepHover(TSpriteStates* found);
    void StepClick(TSpriteStates& found);
    void StepTurn();
    void StepTriggerMovie();
    void StepSkip();
    void AdvanceMovies(float dt);
    // The piece and the pieces it links with that exist, the piece first.
    std::vector<TSpriteStates*> TurningGroup(TSpriteStates& piece);
    // ApproachAngle at the speed; a speed of 0 lands on the target at once (one log line).
    bool TurnTowards(float& angle, float target, float speed);
    void DrawSprite(TSpriteStates& sprite, size_t index, bool fieldOrigin);
    void DrawSprites(bool up);
    void DestroyMovies();
    void StopTurnSound();
    void DestroyTriggerMovie();
    void SolveNow();
};
