// The lock opened in stages (type 246). The stage sprite id 1 lists its buttons ("mutex" 1000) in
// the order they must be pressed ("vector_int", also the buttons shown); a button held down shows
// image 3 and is judged at the release wherever the pointer is then. A right press plays
// "sound_win"; a wrong one plays "sound_lose", releases every pressed button and restarts the
// stage. A solved stage plays its "movie" at its position, then the stage its "parent" names
// follows; none: the lock is open. No sprite 1: open at once. No state text.
#pragma once
#include <string>

#include "data/MiniGameRecords.h"
#include "minigames/set_f/SetFGame.h"

class IMoviePlayer;

class CCombinationLock_9 : public SetFGame {
public:
    static constexpr int kPhaseMovie = 8;
    static constexpr int kButtonMutex = 1000, kFirstStageId = 1;

    CCombinationLock_9();
    ~CCombinationLock_9() override;

    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    bool InitFromDescription(const std::string& fileName) override;

    // The stage sprite of the id becomes the current one: its buttons alone shown, phase 0; none:
    // the lock is open (phase 10).
    void EnterStage(int id);

    TSpriteStates* m_pActivSpt = nullptr;
    TSpriteStates* m_pStage = nullptr;
    int m_iStep = 0;
    bool m_bSequenceOk = true;
    IMoviePlayer* m_pMovie = nullptr;

private:
    void Release();
    void StageSolved();
};
