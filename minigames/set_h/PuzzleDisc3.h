// Discs turned by eighths of a turn (type 188): a click on a disc ("mutex" 100) turns it by 45
// degrees and sets the targets of the discs its "vector_int" pairs (id, degrees) link to their
// angles plus those degrees; the discs turn 6 degrees a frame toward their targets (a target below
// the angle is taken at once). Once every disc has arrived the game is solved when exactly five
// discs stand within 0.01 rad of their "need_angle". A disc starts on "first_angle" (degrees) and
// plays "press_sound" on every click; images 1 normal, 2 under the pointer. The description's
// "fire_anim" plays behind the discs at "fire_position". The state text is per disc (degrees, 0).
// Data keys of CPuzzleDisc_3:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//     "fire_anim": movie name; default none. Played behind the discs at "fire_position" (x,y, default 0,0).
//   each disc ("mutex" 100; a click turns it 45 degrees):
//     "first_angle": whole number, degrees; default 0. Its angle at the start and at a reset.
//     "need_angle": whole number, degrees; required: its solved angle (within 0.01 rad; five discs on
//     theirs solve).
//     "vector_int": list of pairs "id, degrees"; default none. A click also sets the disc "id" to turn to
//     its angle plus the degrees.
//     "States": sprite names; required: image 1 normal, 2 under the pointer.
//     "press_sound": sound name; default none. Every click.
//   Worked example: demo/generator/observatory_eighth_discs.cpp; tests/minigames/harness/fixtures/SetHTurningFixtures.cpp
#pragma once
#include <optional>
#include <string>

#include "data/MiniGameRecords.h"
#include "engine/util/engVector.h"
#include "minigames/shared/SetTemplateGame.h"

class IMoviePlayer;

class CPuzzleDisc_3 : public SetTemplateGame {
public:
    static constexpr int kWaiting = 0, kTurning = 2, kSolved = 10;
    static constexpr int kDiscMutex = 100;
    static constexpr int kImageNormal = 1, kImageHover = 2;
    static constexpr float kClickTurn = 0.7853982f;
    static constexpr float kFrameStep = 0.10471976f;
    static constexpr float kReached = 0.01f;
    static constexpr float kFullTurn = 6.2831855f;
    static constexpr int kSolvedDiscs = 5;
    // A mend: a linked turn of the data is held to ten full turns either way, far beyond any
    // sensible link, so that every turn ends (a link of millions of degrees would turn for hours,
    // the game taking no click meanwhile).
    static constexpr int kLargestLinkedDegrees = 3600;

    ~CPuzzleDisc_3() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    bool InitFromDescription(const std::string& fileName) override;
    void Update(float dt) override;
    void Render() override;
    // Every disc's angle and target back on its "first_angle"; the completion flag stays.
    void Reset() override;
    std::optional<std::string> SaveState() override;
    // Disc i takes entry i, rounded to whole degrees, as its angle and target; the state value is
    // not changed.
    bool LoadState(const char* text) override;

    // The click rule: the disc a 45 degree turn further, its linked discs their degrees further.
    void TurnDisc(TSpriteStates& disc);
    // Every disc within 0.01 rad of its target.
    bool AllDiscsAtTarget() const;
    // Every sprite's angle and target brought into [0, 2 pi); then exactly five discs within 0.01
    // rad of their "need_angle", round the circle.
    bool IsSolvedNow();
    static bool IsDisc(const TSpriteStates* sprite) { return sprite && sprite->mutex == kDiscMutex; }

    int m_iState = kWaiting;
    TSpriteStates* m_pHoverSprite = nullptr;
    IMoviePlayer* m_pMovie = nullptr;
    engVector m_vMoviePos;
};
