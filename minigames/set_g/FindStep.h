// The stepping-stone walk (type 226): a click on a stone ("mutex" 100) turns the walker (id 1)
// toward it and walks it there. A good stone ("accept_good_state") is finished on arrival; on any
// other the steam starts and a click on a clue sprite ("mutex" 300, hidden then) finishes it.
// A finished stone shows its sign (id kind + 200) for "pause_time"; one of the right kind
// ("max_count") moves the counter (id 777) on, and "gun_default_strings" of them solve with the win
// effect. A wrong stone finished with no clue left fails: the game resets after a pause. The
// toolbar panel stays hidden while the game runs. No state.
// Data keys of CFindStep:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//     "max_count": whole number; required: the right kind; a finished stone whose "paint" is this counts.
//     "gun_default_strings": whole number; default 0 (the first right stone solves). How many right stones
//     solve the game.
//     "pause_time": number, seconds; default 0. How long a sign is shown (a click after 0.2 s hides it).
//     "min_time_limit", "max_time_limit": numbers, seconds; default 0. After a failure a click restarts the
//     game once more than the first have passed; after the second it restarts by itself.
//     "steam_def_anim": particle name; default none. Started at "steam_position" (x,y, screen, default 0,0)
//     when the walker lands on a stone that is not good.
//     "fire_anim": particle name; default none (the game completes at once). The win effect at
//     "fire_position" (x,y, screen, default 0,0); the game completes once it has died out.
//     "sound_win": sound name; default none. Played again and again until the win effect has died out.
//   every sprite record:
//     "first_angle": whole number, radians; default 0. Its angle at every reset.
//     "States": sprite names; required: image 1 normal, 2 under the pointer (not the counter), 3 a stone
//     done (four images or more).
//   the sprite record "id" 1 (the walker; none: no stone can be clicked):
//     "particle_fx_delta": x,y point; default 0,0. From a stone's place to where the walker stops.
//     "speed": number, "MoveTowards" speed (1 = 333 units a second); default 1. The walk.
//     "move_sound": sound name; default none. Played while it walks.
//   each stone ("mutex" 100; used once):
//     "paint": whole number; required: its kind.
//     "accept_good_state": flag 0/1; default 0. Set: the stone is done on arrival; else the steam starts
//     and a click on a clue finishes it.
//     "need_position": x,y point; default 0,0. Where its sign is shown.
//     "press_sound": sound name; default none. A clue finishes it.
//   each sign ("id" 200 + the kind of its stones, "mutex" 200):
//     "position": x,y point; default 0,0. Where it is parked while not shown.
//   each clue ("mutex" 300):
//     "visible": flag 0/1; default 1. A clicked clue is hidden; a wrong stone finished with none left fails.
//   the sprite record "id" 777 (the counter):
//     "States": sprite names; default none. Its image steps on by one per right stone from 1.
//   Worked example: tests/minigames/harness/fixtures/SetGFixtures.cpp
#pragma once
#include <optional>
#include <string>

#include "core/MediaServices.h"
#include "data/MiniGameRecords.h"
#include "engine/util/engVector.h"
#include "minigames/shared/SetTemplateGame.h"

class CFindStep : public SetTemplateGame {
public:
    static constexpr int kChoosing = 0, kWalking = 5, kSolved = 10, kFailed = 11;
    static constexpr int kWalkerId = 1, kCounterId = 777, kStoneMutex = 100, kSignMutex = 200, kClueMutex = 300;
    static constexpr int kSignOffset = 200, kDoneImage = 3;
    static constexpr float kSignLeastSeconds = 0.2f;

    CFindStep();
    ~CFindStep() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;
    bool InitFromDescription(const std::string& fileName) override;

    void TurnWalker(const engVector& target);
    void FinishStone();
    void HideSigns();
    bool NoClueLeft() const;

    int m_nPhase = kChoosing;
    TSpriteStates* m_pHoverSprite = nullptr;
    TSpriteStates* m_pWalker = nullptr;
    TSpriteStates* m_pStone = nullptr;
    TSpriteStates* m_pSign = nullptr;
    bool m_bWrongStone = false;
    bool m_bSignShown = false;
    bool m_bSteamOn = false;
    int m_nWinParticle = -1;
    int m_nSteamParticle = -1;
    SoundChannelHandle m_WalkSound;
    float m_fTimer = 0;
    // The win effect was asked for (its first frame of phase 10 is over).
    bool m_bWinStarted = false;

protected:
    void StopWalkSound();
    void ClickStone(TSpriteStates& stone);
    void ClickClue(TSpriteStates& clue);
    void StepWalk(float dt);
    void StepWin(float dt);
};
