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
