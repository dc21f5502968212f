// The scrolling slalom (type 314) on the slalom's track model: the player stands still on a track id
// ("sequence") while the buttons 701 and 702 step it and scroll the view, with a perspective that
// moves the horizon ("divide_min_lim") less than the front ("divide_max_lim"); a warm-up fills the
// tracks in the first frame; hits may play the obstacle's movie, three hits play the crash movie
// and show the lose dialog, whose close starts again; the time over slows the run to a stop and
// solves. No state of its own; the hint button is left alone while it runs.
// Data keys of CSlalom_2:
//   the keys of CSlalom (minigames/set_g/Slalom.h), and in the description, element "TWordsDesc":
//     "time_gun_spawn": number; default 0 (the run never moves). The run's top speed.
//     "min_time_limit": number, seconds; default 0. Above 0: nothing more spawns (the finish objects
//     included) once the time left is at or below it.
//     "arroy_rotation": number, seconds, at most 30; default 0. The warm-up run in the first frame.
//     "step": number, tenths of a track step a second; default 0 (a scroll ends at once, with one log
//     line). The sideways scroll of the view.
//     "divide_min_lim", "divide_max_lim": numbers, pixels; default 0. How far the top and the bottom of a
//     track move per track step of scroll (the horizon moves with the top).
//     "fire_anim": movie name; default none (three hits start again at once, with one log line). The
//     crash movie, played at the crash place.
//     "sound_lose": dialog name of the game screen's layout; default none (the run starts again at once).
//     The lose dialog after the crash movie; its close starts again.
//     "steam_def_anim": text; default empty. Not empty: every track is drawn as a debug line.
//     CSlalom's "coeff_swap" is not read here.
//   each track ("mutex" 10):
//     "velocity_angle": number, seconds; default 0. The delay before its first obstacle (CSlalom's
//     warm-up "first_state" is not read here).
//     "movie": movie name; default none. Played at the track's top.
//   each obstacle kind:
//     "icon_spt": movie name; default none. Its hit movie, at the player's place plus "icon_position" (x,y,
//     default 0,0); three hits wait for it before the crash.
//   the sprite record "mutex" 300 (the player, not moved):
//     "sequence": whole number; required: the "id" of its starting track. A step goes from track 2 to the
//     second-last; the player's track is the one of that "id".
//     "press_sound": sound name; default none. A hit.
//     CSlalom's "Points", "floats" and "move_sound" of the player are not read here.
//   the sprite records "mutex" 701 and 702 (the left and the right button):
//     "States": sprite names; required: image 1 normal, 2 under the pointer.
//     "press_sound": sound name; default none. The button clicked.
//   the sprite record "mutex" 5 (the horizon; the first one):
//     "position": x,y point; default 0,0. Its place; it moves with the top of the tracks.
//   the sprite record "mutex" 310 (the crash place):
//     "position": x,y point; default 0,0. Where the crash movie is drawn.
//   each other sprite record:
//     "movie": movie name; default none. Played at the sprite's place.
//   Worked example: tests/minigames/harness/fixtures/SetGFixtures.cpp
#pragma once
#include <string>

#include "core/MediaServices.h"
#include "data/MiniGameRecords.h"
#include "engine/util/engVector.h"
#include "minigames/set_g/Slalom.h"

class CBaseGui;

class CSlalom_2 : public CSlalom {
public:
    static constexpr int kScrolling = 5, kCrash = 8;
    static constexpr int kHorizonMutex = 5, kCrashPlaceMutex = 310;
    static constexpr int kLeftButtonMutex = 701, kRightButtonMutex = 702;
    static constexpr int kMostWarmUpSteps = 1800;
    // The description's warm-up ("arroy_rotation") is lowered to 30 s.
    static constexpr float kMostWarmUp = 30;
    static constexpr float kShortestWarmUpStep = 1.0f / 60.0f;

    CSlalom_2();
    ~CSlalom_2() override;

    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    bool InitFromDescription(const std::string& fileName) override;

    void TrackLeft();
    void TrackRight();
    bool SpawningHeld() const override;
    // m_fShift x the share of "divide_min_lim" (top) to "divide_max_lim" (bottom) at height y.
    float ShiftAt(const SlalomTrack& track, float y) const override;

    float m_fShift = 0;
    float m_fShiftTarget = 0;
    TSpriteStates* m_pHorizon = nullptr;
    IMoviePlayer* m_pHitMovie = nullptr;
    engVector m_vHitMoviePos;
    IMoviePlayer* m_pCrashMovie = nullptr;
    CBaseGui* m_pLoseDialog = nullptr;
    TSpriteStates* m_pHoverSprite = nullptr;
    float m_fWarmUpDone = 0;

protected:
    void DestroyRunMovies();
    void DestroySpriteMovies();
    // Steps 7 to 9 of a frame: the time once the warm-up is over, the run speed, the horizon.
    void StepClock(float dt);
    // Steps 1 to 9 of a frame: the hits indicator, the movies, the ambient sounds, the buttons and
    // the clock; false under a modal dialog, where the frame stops.
    bool StepFrameStart(float dt);
    // The warm-up in steps of at least 1/60 s, at most 1800 of them, each running the frame's start
    // again, within the frame; false when a modal dialog stopped it.
    bool RunWarmUp(float dt);
    void ReadButtons();
    void CountHits();
    void StepCrash(float dt);
    void DrawSprite(TSpriteStates& sprite, uint32_t colour);
    void DrawMovie(IMoviePlayer* movie, const engVector& at);
};
