// The push into a field (type 242): the pointer resting on a piece ("mutex" 100, no button) pushes
// it straight away from the pointer at 2 x "speed" units a second, until it has gone "max_height"
// from where the push began or its next step would enter the obstacle ("mutex" 999). A step whose
// place enters the field ("mutex" 777) hides the piece and shows the field's next image; no piece
// left solves. Each piece's "particle_fx" follows it at "particle_fx_delta"; the "steam_def_anim"
// movie plays behind everything at "steam_position". No state text.
#pragma once
#include <string>

#include "data/MiniGameRecords.h"
#include "engine/util/engVector.h"
#include "minigames/set_f/SetFGame.h"

class IMoviePlayer;

class CMoveSptToField : public SetFGame {
public:
    static constexpr int kPieceMutex = 100, kFieldMutex = 777, kObstacleMutex = 999;
    static constexpr int kPhaseMoving = 3;

    CMoveSptToField();
    ~CMoveSptToField() override;

    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    bool InitFromDescription(const std::string& fileName) override;

    // A push of the piece away from the pointer (a field point); one that cannot move it (the
    // pointer on its very place, or no speed) ends at once.
    void StartPush(TSpriteStates& piece, const engVector& pointer);
    // One step of the moving piece: refused past "max_height" or into the obstacle, either way the
    // push ends; a step whose place enters the field hands the piece to it.
    void StepPush(float dt);

    engVector m_vDirection;
    engVector m_vLaunchPos;
    TSpriteStates* m_pMovingSprite = nullptr;
    IMoviePlayer* m_pMovie = nullptr;

private:
    void PlaceEmitterOf(const TSpriteStates& piece, const engVector& at) const;
};
