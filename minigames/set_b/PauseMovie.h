// Movie stops (type 526): a scripted movie (and a second one over it) halts at set times; at each
// halt one copy of an object is the right one, the copy standing at that halt's point. Clicking it
// plays the movie on to the next halt; clicking another copy sends an indicator there and back and
// opens a hint. The last halt solves the game; the skip replays the movies at a set speed.
// "Main": "value" the copies' description name, "points" their places, "value2"/"value3" the
// movies, "actions" the halt times (entry 0 unread), "vec_val1" the indicator's first base,
// "vec_val2" its offset. "AddParams": "value" the indicator, "value2" a leg's ms, "value4" the hint,
// "value7" the skip speed.
// Data keys of CPauseMovieMG:
//   the keys of PuzzleBase (game/minigames/PuzzleBase.h), and in the behaviour file, "params", group "Main":
//     "value": object description name; required: the copies (every object of the game of this
//     description, in the registry's order); a click counts on an object of this name. They take state 1.
//     "points": x,y points, one a copy; required: copy i is placed at point i, and the right copy at halt K
//     is the one standing exactly at point K. Another count of copies than of points: no movies, no
//     indicator.
//     "value2": movie name; default none. The main movie.
//     "value3": movie name; default none. The second movie, over it.
//     "actions": list of numbers, seconds; required: the halt times. Entry K is where the movie halts after
//     the K-th right click (entry 0 is not read); reaching the last wins (one entry more than "points").
//     "vec_val1": x,y point; default 0,0. Where the indicator starts before the first right click.
//     "vec_val2": x,y offset taken from both ends of the indicator's run; default 0,0.
//   the behaviour file, "params", group "AddParams":
//     "value": object name (in "puzzle_objects"); default none (a wrong click does nothing). The indicator:
//     state 2 at rest, 1 while it runs to a wrong copy and back.
//     "value2": number, ms; default 1000. Each leg of the indicator's run.
//     "value4": hint dialog name (a text, or an ".xml" file); default none. Opened by a wrong click.
//     "value7": number; default 1. The skip's speed factor.
//   Worked example: demo/generator/attic_movie_stops.cpp; tests/minigames/harness/fixtures/SetBFixtures.cpp
#pragma once
#include <vector>

#include "data/ParamRecords.h"
#include "minigames/shared/SetMiniGame.h"

class CMoviePlayer;

class CPauseMovieMG : public SetMiniGame {
public:
    // Phases: 0 halted, 6 playing to the next halt, 9 indicator moving, 5 indicator at the wrong
    // copy, 11 skipping, 10 solved.
    static constexpr int kHalted = 0, kPlaying = 6, kIndicatorMoving = 9, kIndicatorArrived = 5, kSkipping = 11,
                         kSolved = 10;
    static constexpr int kDefaultLegMs = 1000;
    static constexpr int kLongestLegMs = 3600 * 1000;
    static constexpr int kIndicatorEasing = 20;

    ~CPauseMovieMG() override;

    void InitGame() override;
    void UpdateGame(float dt) override;
    void RenderInterface() override;
    bool Skip() override;

    void Clear();
    // The movies that are still alive (the manager may have dropped them with the scene).
    CMoviePlayer* MainMovie() const;
    CMoviePlayer* SecondMovie() const;

    TParam addParams;
    TParam mainParams;
    int halt = 0;  // right clicks made
    std::vector<CWorldObject*> copies;
    CMoviePlayer* mainMovie = nullptr;
    CMoviePlayer* secondMovie = nullptr;
    float clock = 0.0f;  // seconds
    CWorldObject* indicator = nullptr;

private:
    void TakeClick(const PointerFrame& pointer);
    void SendIndicator(CWorldObject* clicked);
    void ReturnIndicator();
    void PlayToHalt(float dt);
    void SkipStep(float dt);
    void SolveHere();
    int LegMs() const;
    std::vector<CMoviePlayer*> Movies() const;
};
