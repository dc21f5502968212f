// The lock opened in stages (type 246). The stage sprite id 1 lists its buttons ("mutex" 1000) in
// the order they must be pressed ("vector_int", also the buttons shown); a button held down shows
// image 3 and is judged at the release wherever the pointer is then. A right press plays
// "sound_win"; a wrong one plays "sound_lose", releases every pressed button and restarts the
// stage. A solved stage plays its "movie" at its position, then the stage its "parent" names
// follows; none: the lock is open. No sprite 1: open at once. No state text.
// Data keys of CCombinationLock_9:
//   the location's game record:
//     "path": file name of the game description (root "TWordsDesc"); required.
//   the game description:
//     "Resource": file name of a resource script with the game's own pictures; default none (the
//     location's pictures only).
//     "sound_win": sound name played after every right press; default none.
//     "sound_lose": sound name played after a wrong press (the stage starts over); default none.
//   the game description, "Puzzle" > "field_data":
//     "position": x,y pair (elements "x", "y"), the field origin on the screen; default 0,0.
//   each sprite record (the items of "Sprites_Desc_States"):
//     "States": list of picture names, one element each; required (a sprite without one is not drawn).
//     Image k is the name at place k counted from 0; the first shows until the game picks another.
//     "position": x,y pair, the sprite's centre from the field origin; default 0,0.
//     "mutex": whole number, the sprite's role (below); default 0 (drawn, plays no part).
//     "id": whole number, the name stages use; default 0 (1 is the first stage).
//     "visible": flag 0/1; default 1 (0: neither drawn nor found under the pointer).
//     "cursor": cursor name shown over the sprite; default none.
//   each stage (the sprite of "id" 1 first, then each one's "parent"):
//     "vector_int": list of whole numbers; required. The "id"s of its buttons in the order they are
//     pressed; only these buttons show during the stage.
//     "movie": movie name played at the stage's "position" when it is done; default none.
//     "parent": whole number, the "id" of the next stage; default none (the lock opens: the game is
//     won).
//   each button ("mutex" 1000), judged when the button is released over it:
//     "press_sound": sound name of the release; default none.
//     "States": images 1 normal, 2 under the pointer, 3 pressed; required.
//   Worked example: tests/minigames/harness/fixtures/SetFFixtures.cpp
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
