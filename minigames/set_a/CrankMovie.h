// The crank movie (type 543): a scripted movie advances only while the player works a control: a
// push button held down, or a knob turned by dragging round it. Letting go of a knob plays a
// reversed movie and the process runs back. While a knob turns, the average turning speed over
// the last N steps fills a too-fast or a too-slow gauge, or drains both inside the band; a full
// gauge fails the attempt (the fail dialog, then a restart). The forward movie's end finishes the
// game (the finished flag; its solved flag is never set). A progress bar shows how far it came.
// Groups: "AddParams" ("value3" the fail dialog), "Movies" ("actions"/"points" forward movies,
// "actions2"/"points2" reverse), "Indicator" (the gauge: sprites "value", "value2", "value4", rate
// "value5", window N "value6", "vec_val1" to "vec_val5"), "Indicator2" (the progress bar); every
// "Button" entry ("value" a control object, "value2" its speed factor, "value4" any text: a knob).
// Data keys of CPauseMovieMG_2:
//   the keys of PuzzleBase (game/minigames/PuzzleBase.h), and in the behaviour file, "params", each group "Button":
//     "value": object name of the game; required: a control (its highlight is set while it is worked).
//     "value2": number; default 0. The speed factor: while worked, the movie advances by this times the
//     frame's seconds (the last group's factor is also the rewind's; 1 without a "Button").
//     "value4": text; default empty (a push button, held down). Not empty: a knob, turned by dragging.
//   the behaviour file, "params", group "Movies":
//     "actions": list of movie names; required: the forward movies; their end finishes the game.
//     "points": x,y points, one a forward movie; default 0,0. Its place.
//     "actions2": list of movie names; default none. The reverse movies, played while a knob is let go.
//     "points2": x,y points, one a reverse movie; default 0,0.
//   the behaviour file, "params", group "Indicator" (the speed gauge of a knob):
//     "value", "value2", "value4": sprite names; default none. The gauge's frame, fill and overlay.
//     "value5": number, percent a second; default 0. How fast a gauge fills, and both drain.
//     "value6": whole number; default 0 (no gauge). How many speed samples are averaged.
//     "vec_val5": x,y point, radians a second; default 0,0. The allowed band of the average speed: above y
//     fills the too-fast gauge, below x the too-slow one; a full gauge fails.
//     "vec_val1", "vec_val2": x,y points; default 0,0. x: the fill's left and right edge; y: the top and
//     the bottom of the neutral band.
//     "vec_val3": x,y point; default 0,0. Where the sprites are drawn; y the fill's top when too fast.
//     "vec_val4": x,y point; default 0,0. Its y the fill's bottom when too slow.
//   the behaviour file, "params", group "Indicator2" (the progress bar):
//     "value", "value2": sprite names; default none. The bar's fill and background.
//     "value3": object name of the game; default none. The bar's end piece, drawn by the game.
//     "vec_val1": x,y point; default 0,0. The background's place.
//     "vec_val2": x,y point; default 0,0. The fill's top left.
//     "vec_val3": x,y point; default 0,0. x the fill's width at 100 %, y its height.
//   the behaviour file, "params", group "AddParams":
//     "value3": dialog name of the game screen's layout; default none (a full gauge restarts at once). The
//     fail dialog; its close restarts.
//   Worked example: tests/minigames/harness/fixtures/SetAFixtures.cpp
#pragma once
#include <deque>
#include <vector>

#include "data/ParamRecords.h"
#include "minigames/shared/SetMiniGame.h"

class CMoviePlayer;
class Sprite;

class CPauseMovieMG_2 : public SetMiniGame {
public:
    // Phases: 0 playing, 6 skipping, 10 finished.
    static constexpr int kPlaying = 0, kSkipping = 6, kDone = 10;
    static constexpr float kGaugeFull = 100.0f;

    CPauseMovieMG_2();
    ~CPauseMovieMG_2() override;

    void InitGame() override;
    void UpdateGame(float dt) override;
    void Render() override;
    void RenderInterface() override;
    bool Skip() override;

    void Clear();
    // Moves the movies by s (forward above 0, back otherwise); true when every forward movie has
    // ended (false going back).
    bool AdvanceMovies(float s);
    // One speed sample of a turn `angle` (not below 0) over dt; fills or drains the gauges.
    void TakeSpeedSample(float dt, float angle);

    TParam addParams, movieParams, gaugeParams, progressParams;
    std::vector<TParam> buttons;  // the "Button" entries, in list order
    std::vector<CMoviePlayer*> forward, reverse;
    CBaseGui* failDialog = nullptr;
    engVector lastPointer;  // (0, 0): not set
    CWorldObject* knob = nullptr;
    float progress = 0.0f;
    float tooFast = 1.0f, tooSlow = 1.0f;  // percent; 100 is full
    std::deque<float> samples;             // radians per second, oldest first
    Sprite* gaugeFrame = nullptr;
    Sprite* gaugeFill = nullptr;
    Sprite* gaugeOverlay = nullptr;
    Sprite* progressFill = nullptr;
    Sprite* progressBack = nullptr;
    CWorldObject* barEnd = nullptr;

private:
    void WorkControl(const PointerFrame& pointer, CWorldObject* control, float dt);
    void LetGo(float dt);
    void Fail();
    void Finish();
    float RewindFactor() const;
    void DrainGauges(float dt);
    void RenderGauge(uint32_t colour);
    void RenderProgress(uint32_t colour);
    std::vector<CMoviePlayer*> Live(const std::vector<CMoviePlayer*>& list) const;
};
