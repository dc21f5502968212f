/*
 * Runs a scrolling slalom as a small state machine. Each Update first steps the movies, the
 * buttons and the clock, then works off any warm-up still owed, and last acts on m_nState. A
 * button click changes the player's track id and scrolls the view until the shift reaches its
 * target; lost lives lead through the hit movie and the crash movie to a new start, while the end
 * of the time brakes the run and completes the game. Update relies on Render here, because Render
 * destroys the finished hit movie that the crash waits for.
 */
#include "minigames/set_g/Slalom2.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "core/DebugDraw.h"
#include "core/MediaServices.h"
#include "core/Motion.h"
#include "game/LocationHost.h"
#include "minigames/shared/TemplateBodies.h"
#include "world/MovieManager.h"

namespace {
constexpr int kSlalom2LeftButton = 1;
// A sprite at image 3 or above keeps it when the pointer leaves; lower images go back to plain.
constexpr int kSlalom2ButtonHover = 2, kSlalom2ButtonPlain = 1, kSlalom2HoverKept = 3;
constexpr uint32_t kSlalom2DebugLine = 0xFFFF00FFu;  // opaque magenta
// Changes of m_fSpeed per second: a run at speed 12 takes 2 s to stop once the time is up.
constexpr float kSlalom2Acceleration = 2, kSlalom2Deceleration = 6;

Sprite* Slalom2FirstImage(const TSpriteStates& sprite) {
    const std::vector<Sprite*>& states = sprite.m_vImages[TSpriteStates::kStatesList];
    return states.empty() ? nullptr : states[0];
}

bool Slalom2IsButton(const TSpriteStates* sprite) {
    return sprite && (sprite->mutex == CSlalom_2::kLeftButtonMutex || sprite->mutex == CSlalom_2::kRightButtonMutex);
}

// A movie made from the name, rewound and advanced by 0; null for no name or an unknown one.
IMoviePlayer* Slalom2StartMovie(const std::string& name) {
    if (name.empty()) return nullptr;
    IMoviePlayer* movie = GetMovieManager().CreateMovie(name);
    if (!movie) return nullptr;
    movie->Reset(false);
    movie->Update(0);
    return movie;
}

// Clears the caller's pointer as well, so a second call does nothing and a null test means that no
// movie exists.
void Slalom2DestroyMovie(IMoviePlayer*& movie) {
    if (movie) GetMovieManager().DestroyMovie(movie);
    movie = nullptr;
}
}  // namespace

CSlalom_2::CSlalom_2() = default;

CSlalom_2::~CSlalom_2() {
    DestroySpriteMovies();
    DestroyRunMovies();
}

void CSlalom_2::DestroyRunMovies() {
    Slalom2DestroyMovie(m_pHitMovie);
    Slalom2DestroyMovie(m_pCrashMovie);
}

void CSlalom_2::DestroySpriteMovies() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) Slalom2DestroyMovie(sprite.m_pMovie);
}

bool CSlalom_2::InitFromDescription(const std::string& fileName) {
    DestroySpriteMovies();
    // Both point into the sprite list, which the load below may fill anew; the horizon is looked
    // up again after it.
    m_pHoverSprite = m_pHorizon = nullptr;
    const bool read = CSlalom::InitFromDescription(fileName);
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (!sprite.movie.empty() && !sprite.m_pMovie) {
            sprite.m_pMovie = GetMovieManager().CreateMovie(sprite.movie);
            if (!sprite.m_pMovie) NoteBadData("the movie \"" + sprite.movie + "\" is not declared");
        }
        if (!m_pHorizon && sprite.mutex == kHorizonMutex) m_pHorizon = &sprite;
    }
    FindDialogOnce(m_pLoseDialog, words.sound_lose, CallListenerReset);
    Reset();
    return read;
}

void CSlalom_2::Reset() {
    // At zero the next Update owes the whole warm-up again, so a restart begins like the first
    // run.
    m_fWarmUpDone = 0;
    for (SlalomTrack& track : m_vTracks) {
        // A track whose sprite is not found keeps the initialDelay it had.
        if (const TSpriteStates* sprite = GetSpriteById(track.id)) track.initialDelay = Finite(sprite->velocity_angle);
        track.delayed = true;
        if (track.SpawnIntervalSet()) track.spawnTimer = RandomBetween(track.spawnShortest, track.spawnLongest);
        track.obstacles.clear();
        track.road.clear();
        BuildRoad(track);
    }
    m_nTrack = m_pPlayer ? m_pPlayer->sequence : -1;
    m_fShift = m_fShiftTarget = 0;
    m_bFinishSpawned = false;
    m_nLives = 3;
    m_fSpeed = 0;
    m_fMaxSpeed = Finite(words.time_gun_spawn);
    m_fTimeLeft = Finite(words.max_time_limit);
    DestroyRunMovies();
    m_pTimeBar = nullptr;
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.mutex == kTimeBarMutex) {
            m_pTimeBar = &sprite;
            break;
        }
    if (m_pTimeBar) m_pTimeBar->position = m_pTimeBar->m_vStartPosition + engVector{Finite(m_pTimeBar->max_height), 0};
    m_nState = kRunning;
}

void CSlalom_2::TrackLeft() {
    // The lowest id a step can reach is 1, from 2. The test also turns away the -1 that stands for
    // no player.
    if (m_nTrack < 2) return;
    --m_nTrack;
    m_nState = kScrolling;
    m_fShiftTarget = m_fShift + 1;
}

void CSlalom_2::TrackRight() {
    // With track ids 0 to 4 the second-last is 3: a step from 2 to 3 is taken, one from 3 is
    // refused. The size test also keeps size() - 2 from wrapping. Ids must rise by one along the
    // list, because m_nTrack is stepped by one and compared with them.
    if (m_vTracks.size() < 3 || m_nTrack >= m_vTracks[m_vTracks.size() - 2].id) return;
    ++m_nTrack;
    m_nState = kScrolling;
    m_fShiftTarget = m_fShift - 1;
}

bool CSlalom_2::SpawningHeld() const {
    const float limit = Finite(words.min_time_limit);
    return limit > 0 && m_fTimeLeft <= limit;
}

float CSlalom_2::ShiftAt(const SlalomTrack& track, float y) const {
    const float height = track.bottom.y - track.top.y;
    // A track without height has no direction to share the shift along.
    if (height == 0) return 0;
    // k is the percentage of the way from top to bottom. With top 100, bottom 500 and y 300 it is
    // 50; limits of 20 and 100 then give 10 + 50 = 60 pixels for a shift of 1.
    const float k = (y - track.top.y) * 100.0f / height;
    return m_fShift * ((100.0f - k) * Finite(words.divide_min_lim) / 100.0f + k * Finite(words.divide_max_lim) / 100.0f);
}

// ---- the frame ----

void CSlalom_2::StepClock(float dt) {
    // The time stands still until the warm-up is done, though the speed below already builds up
    // during it.
    if (words.arroy_rotation <= m_fWarmUpDone) m_fTimeLeft -= dt;
    PlaceTimeBar();
    if (m_fTimeLeft > 0) {
        ApproachValueLinear(m_fSpeed, m_fMaxSpeed, kSlalom2Acceleration, dt);
    } else {
        ApproachValueLinear(m_fSpeed, 0.0f, kSlalom2Deceleration, dt);
        // The exact comparison works only because the approach lands on its target of 0. The run
        // is solved when it stands still, not at the moment the time ends.
        if (m_fSpeed == 0) m_nState = kSolved;
    }
    if (!m_vTracks.empty() && m_pHorizon)
        m_pHorizon->position = m_pHorizon->m_vStartPosition + engVector{m_fShift * Finite(words.divide_min_lim), 0};
}

bool CSlalom_2::StepFrameStart(float dt) {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (sprite.mutex == kLivesMutex) SetSpriteImage(&sprite, m_nLives);
        if (sprite.m_pMovie) sprite.m_pMovie->Update(dt);
    }
    if (m_pHitMovie) m_pHitMovie->Update(dt);
    // The sprite and hit movies above have already been updated, so they play on under a modal
    // dialog while buttons, clock and tracks wait.
    if (ModalDialogStops()) return false;
    StartAmbient();
    ReadButtons();
    StepClock(dt);
    // Capped here, before RunWarmUp reads it: 30 s in steps of 1/60 s is 1800 steps, the loop's
    // own limit.
    words.arroy_rotation = std::min(Finite(words.arroy_rotation), kMostWarmUp);
    return true;
}

bool CSlalom_2::RunWarmUp(float dt) {
    // The frame runs again from its start for each step of the warm-up, so the tracks fill within
    // the first frame: steps of the frame's time, yet at least 1/60 s, and at most 1800 of them.
    const float step = std::max(dt, kShortestWarmUpStep);
    // At a frame time of 0.05 s, a 2 s warm-up takes about 40 steps. m_fWarmUpDone is a member, so
    // a warm-up cut short by a dialog goes on from there in a later frame.
    for (int steps = 0; steps < kMostWarmUpSteps && words.arroy_rotation > m_fWarmUpDone; ++steps) {
        m_fWarmUpDone += step;
        AdvanceTracks(step);
        SpawnObstacles(step, nullptr);
        if (!StepFrameStart(step)) return false;
    }
    return true;
}

void CSlalom_2::ReadButtons() {
    LocationHost& host = GetLocationHost();
    const bool click = host.KeyWentDown(kSlalom2LeftButton);
    engVector pointer;
    host.PointerPosition(&pointer.x, &pointer.y);
    TSpriteStates* picked = FindVisibleSpriteAt(pointer);
    // Sprites with mutex 0 count as background: they set no cursor and no hover.
    if (picked && picked->mutex == 0) picked = nullptr;
    SetCursorFromSprite(picked);
    if (Slalom2IsButton(picked) && picked->m_nImage < kSlalom2ButtonHover) SetSpriteImage(picked, kSlalom2ButtonHover);
    if (m_pHoverSprite && m_pHoverSprite != picked && m_pHoverSprite->m_nImage < kSlalom2HoverKept)
        SetSpriteImage(m_pHoverSprite, kSlalom2ButtonPlain);
    m_pHoverSprite = picked;
    // Clicks during a scroll are dropped, not queued. This also keeps a click seen again by the
    // repeated frame starts of the warm-up from moving the player more than one track.
    if (!click || m_nState != kRunning || !m_pPlayer || !Slalom2IsButton(picked)) return;
    if (picked->mutex == kLeftButtonMutex) {
        TrackLeft();
        PlayDataSound(picked->press_sound, "pSpriteTest->m_srPressSound.c_str()");
    } else {
        PlayDataSound(picked->press_sound, "pSpriteTest->m_srPressSound.c_str()");
        TrackRight();
    }
}

// Takes a life for each obstacle on the player's track that is past kHitProgress, and removes it
// so that it cannot count twice. Two in one frame bring 3 lives to 1. m_pPlayer must not be null;
// Update checks it.
void CSlalom_2::CountHits() {
    for (SlalomTrack& track : m_vTracks) {
        if (track.id != m_nTrack) continue;
        for (size_t i = 0; i < track.obstacles.size();) {
            TSpriteStates* sprite = track.obstacles[i].sprite;
            if (track.obstacles[i].progress <= kHitProgress) {
                ++i;
                continue;
            }
            PlayUnlessPlaying(m_PressChannel, m_pPlayer->press_sound, "m_pPlayer->m_srPressSound");
            // One hit movie plays at a time: a further hit meanwhile still costs a life but starts
            // no movie.
            if (!m_pHitMovie && !sprite->icon_spt.empty()) {
                m_pHitMovie = Slalom2StartMovie(sprite->icon_spt);
                if (!m_pHitMovie) NoteBadData("the hit movie \"" + sprite->icon_spt + "\" is not declared");
                m_vHitMoviePos = m_pPlayer->position + sprite->icon_position;
            }
            // The next obstacle moves into index i, so i is not raised here.
            track.obstacles.erase(track.obstacles.begin() + static_cast<std::ptrdiff_t>(i));
            --m_nLives;
        }
    }
    if (m_nLives <= 0) m_nState = kCrash;
}

// Moves the crash on by one stage per frame: wait for the hit movie, start the crash movie, play
// it, then show the dialog or reset. The tracks are not advanced in this state.
void CSlalom_2::StepCrash(float dt) {
    if (m_pCrashMovie) {
        if (!m_pCrashMovie->IsFinished())
            m_pCrashMovie->Update(dt);
        else
            ShowFoundDialogOrReset(m_pLoseDialog);
        return;
    }
    // The crash waits for the hit movie's end.
    if (m_pHitMovie) return;
    m_pCrashMovie = Slalom2StartMovie(words.fire_anim);
    if (!m_pCrashMovie) {
        NoteBadData("the crash movie \"" + words.fire_anim + "\" is not declared: the run starts again");
        Reset();
    }
}

void CSlalom_2::Update(float dt) {
    if (!StepFrameStart(dt) || !RunWarmUp(dt)) return;
    switch (m_nState) {
        case kRunning:
            AdvanceTracks(dt);
            SpawnObstacles(dt, nullptr);
            if (m_pPlayer) CountHits();
            break;
        case kScrolling: {
            AdvanceTracks(dt);
            SpawnObstacles(dt, nullptr);
            // "step" counts tenths of a track step, so the shift is scaled by 10 for the move and
            // back after it. A step of 20 covers one track, 0 to 10, in half a second.
            float shift = m_fShift * 10;
            // mend (D): the run waits in its scroll; with a "step" of 0 or below the view would
            // never arrive, and no button or hit would count for the rest of the run.
            if (ApproachValueOrLand(shift, m_fShiftTarget * 10, words.step, dt, "the view's scroll (\"step\")"))
                m_nState = kRunning;
            m_fShift = shift / 10;
            break;
        }
        case kCrash: StepCrash(dt); break;
        case kSolved: completeFlag = true; break;
        default: break;
    }
}

// ---- drawing ----

void CSlalom_2::DrawMovie(IMoviePlayer* movie, const engVector& at) {
    if (!movie) return;
    // Clamped before the cast, as a uint8_t would wrap 256 round to 0.
    movie->SetAlpha(static_cast<uint8_t>(std::clamp(GetGameAlpha(), 0, 255)));
    movie->RenderAt(at, nullptr);
}

void CSlalom_2::DrawSprite(TSpriteStates& sprite, uint32_t colour) {
    const engVector at = m_vFieldOrigin + sprite.position;
    if (Sprite* image = Slalom2FirstImage(sprite)) RenderSprite(image, at.x, at.y, sprite.m_fAngle, 1.0f, 1.0f, &colour);
}

// Draws in list order, so the description decides what covers what; the tracks' sprites mark where
// roads and obstacles come in.
void CSlalom_2::Render() {
    const uint32_t colour = DrawColour();
    bool roadsDrawn = false;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (sprite.mutex == kTrackMutex) {
            const SlalomTrack* track = nullptr;
            for (const SlalomTrack& each : m_vTracks)
                if (each.id == sprite.id) track = &each;
            if (sprite.m_pMovie && track)
                DrawMovie(sprite.m_pMovie, track->top + engVector{ShiftAt(*track, track->top.y), 0});
            // All roads are drawn at the first track's sprite, before the obstacles of any track,
            // so no road covers an obstacle of a neighbouring track.
            if (!roadsDrawn) DrawRoads();
            roadsDrawn = true;
            if (!track) continue;
            if (!words.steam_def_anim.empty()) {
                const engVector top = track->top + engVector{ShiftAt(*track, track->top.y), 0};
                const engVector bottom = track->bottom + engVector{ShiftAt(*track, track->bottom.y), 0};
                RenderThickLine(top.x, top.y, bottom.x, bottom.y, kSlalom2DebugLine, 0, 0);
            }
            DrawTrackObstacles(*track);
            continue;
        }
        // Sprites of these mutexes are not drawn at their own place in the list.
        if (std::find(std::begin(kTemplateMutexes), std::end(kTemplateMutexes), sprite.mutex) != std::end(kTemplateMutexes))
            continue;
        if (sprite.mutex == kPlayerMutex) {
            if (m_pHitMovie) {
                // mend: the hit movie stands at its offset from the player as the player is drawn, at
                // the field origin plus its place; as written (the offset from the place alone) it
                // would play one origin away from the player it hit.
                DrawMovie(m_pHitMovie, m_vFieldOrigin + m_vHitMoviePos);
                // Clearing the pointer lets StepCrash go on and lets a later hit start its own
                // movie.
                if (m_pHitMovie->IsFinished()) Slalom2DestroyMovie(m_pHitMovie);
            }
            DrawSprite(sprite, colour);
            continue;
        }
        DrawSprite(sprite, colour);
        const engVector at = m_vFieldOrigin + sprite.position;
        // The crash movie takes the place of this sprite's own movie for as long as it exists.
        if (sprite.mutex == kCrashPlaceMutex && m_pCrashMovie)
            DrawMovie(m_pCrashMovie, at);
        else if (sprite.m_pMovie)
            DrawMovie(sprite.m_pMovie, at);
    }
}
