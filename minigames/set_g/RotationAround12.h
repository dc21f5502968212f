// Two parts turned opposite ways by a held lever (type 212): while the left button is held on the
// lever (id 101) the turning sprite 201 goes forward and 202 backward, each at its "speed" x 5 degrees a
// second, with the lever's "press_sound" looping. The check button (id 100) tests every part of
// "mutex" 200 against its "need_angle" within "divide_min_lim" / 2 degrees: in place, the success
// movie "steam_right_anim" plays and the game is solved; else the error movie "steam_wrong_anim"
// plays and play goes on. Both movies stand at "steam_position". No state text.
// Data keys of CRotationAround_12:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//     "steam_right_anim": movie name; required (without it a right check does nothing and the game is never
//     won): the success movie; the game is solved when it ends.
//     "steam_wrong_anim": movie name; default none (a wrong check does nothing). The error movie.
//     "steam_position": x,y point; default 0,0. Where both movies are drawn.
//     "divide_min_lim": number, degrees; default 0. A part is in place within half this of its target.
//   the sprite records "id" 201 and 202 (the turning parts; both required):
//     "speed": number, 5 degrees a second (1 = 5 degrees a second); default 1. While the lever is held 201
//     turns forward and 202 backward at its speed. Without both parts only a skip ends the game (one log
//     line).
//   each tested part ("mutex" 200; hidden on success):
//     "first_angle": whole number, degrees; default 0. Its angle at every reset.
//     "need_angle": whole number, degrees; default 0. Its target.
//   the sprite record "id" 101 (the lever, a non-zero "mutex"):
//     "States": sprite names; required: image 1 normal, 2 under the pointer, 3 held.
//     "press_sound": sound name; default none. Looped while it is held.
//   the sprite record "id" 100 (the check button, a non-zero "mutex"):
//     "States": sprite names; required: image 1 normal, 2 under the pointer, 3 pressed.
//   the sprite record "id" 102 (the idle picture):
//     "visible": flag 0/1; default 1. Hidden while a movie plays, and after the success.
//   Worked example: tests/minigames/harness/fixtures/SetGFixtures.cpp
#pragma once
#include <string>

#include "core/MediaServices.h"
#include "engine/util/engVector.h"
#include "minigames/shared/SetTemplateGame.h"

class IMoviePlayer;

class CRotationAround_12 : public SetTemplateGame {
public:
    static constexpr int kPlaying = 0, kNoParts = 3, kSuccessMovie = 5, kSolved = 10, kErrorMovie = 11;
    static constexpr int kCheckId = 100, kLeverId = 101, kIdleId = 102, kFirstPartId = 201, kSecondPartId = 202;
    static constexpr int kTestedMutex = 200;

    CRotationAround_12();
    ~CRotationAround_12() override;

    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    bool InitFromDescription(const std::string& fileName) override;

    // Every part of "mutex" 200 within the tolerance of its target (true when there is none); the
    // angle is wrapped into [0, 2 pi), the target is not and the difference is taken as it is.
    bool AreAnglesInPlace() const;

    int m_nPhase = kPlaying;
    TSpriteStates* m_pHoverSprite = nullptr;
    TSpriteStates* m_pFirstPart = nullptr;
    TSpriteStates* m_pSecondPart = nullptr;
    TSpriteStates* m_pIdlePicture = nullptr;
    IMoviePlayer* m_pSuccessMovie = nullptr;
    IMoviePlayer* m_pErrorMovie = nullptr;
    engVector m_vMoviePos;
    bool m_bSuccessShown = false;

private:
    void StopLeverSound();
    void StepPlaying(float dt, TSpriteStates* pointed, bool held, bool pressed);
    void ShowIdlePicture(bool shown);

    SoundChannelHandle m_LeverSound;
};
