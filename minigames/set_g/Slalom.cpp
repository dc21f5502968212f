/*
 * Runs the slalom frame by frame. Loading turns each track sprite into a SlalomTrack that points
 * back into the loaded sprite list, and Reset then warms the tracks up, lays the road and places
 * the player. After a short start delay, Update takes the click, counts the time down, moves the
 * run speed, advances roads and obstacles, spawns new ones and last tests for hits. The run speed
 * is the shared throttle: road movement, obstacle movement and part of the spawning scale with it,
 * so slowing it to 0 both halts the scene and solves the game.
 */
#include "minigames/set_g/Slalom.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <iterator>
#include <string>
#include <vector>

#include "core/CoreEngine.h"
#include "core/DebugDraw.h"
#include "core/MediaServices.h"
#include "core/Motion.h"
#include "engine/gfx/Sprite.h"
#include "engine/system/Engine.h"
#include "flow/HintButton.h"
#include "game/LocationHost.h"
#include "game/minigames/EmptyState.h"
#include "minigames/shared/MiniGameLists.h"
#include "minigames/shared/SharedBodies.h"

namespace {
constexpr int kSlalomHintOff = 0;
constexpr int kSlalomLeftButton = 1;
constexpr float kSlalomPlayerSpeed = 10;      // MoveTowards units: 3330 per second
constexpr float kSlalomAngleSpeed = 2;        // radians per second
// From 0 to the top speed of 15 this takes 7.5 s.
constexpr float kSlalomAcceleration = 2;      // run speed per second while the time runs
// From the top speed of 15 the run stops in 2.5 s.
constexpr float kSlalomDeceleration = 6;      // run speed per second once it is over
// At run speed 15 this gives 0.15 units, about 50 pixels a second.
constexpr float kSlalomLeadSpeed = 0.01f;     // MoveTowards units per unit of run speed
// At run speed 15 the leading segment gains 0.45 of scale a second.
constexpr float kSlalomLeadGrowth = 0.03f;    // scale per second per unit of run speed

// Needs a count of at least 1: with 0 the upper bound would be -1, below the lower one, which
// std::clamp does not allow. Without an engine the first index is chosen.
int SlalomRandomIndex(size_t count) {
    Engine* engine = GetCoreEngine();
    const int last = static_cast<int>(count) - 1;
    return std::clamp(engine ? engine->Random_Int(0, last) : 0, 0, last);
}

// Accepts null and a sprite without images, so callers can pass a failed id lookup straight in and
// test only the result.
Sprite* SlalomFirstImage(const TSpriteStates* sprite) {
    if (!sprite) return nullptr;
    const std::vector<Sprite*>& states = sprite->m_vImages[TSpriteStates::kStatesList];
    return states.empty() ? nullptr : states[0];
}

}  // namespace

// Without an engine the low bound comes back, so the spawn intervals all become the shortest one.
float CSlalom::RandomBetween(float low, float high) {
    Engine* engine = GetCoreEngine();
    return engine ? engine->Random_Float(low, high) : low;
}

// Called every frame it acts as a loop, since the sound starts again as soon as its channel falls
// silent. For single events it means a repeat that comes while the sound still plays is dropped.
void CSlalom::PlayUnlessPlaying(SoundChannelHandle& channel, const std::string& name, const char* label) {
    ISoundService* sound = GetMediaServices().sound;
    if (!sound || name.empty()) return;
    if (channel && sound->IsPlaying(channel.get())) return;
    channel = sound->Play(name, false, label);
}

CSlalom::CSlalom() = default;

CSlalom::~CSlalom() {
    // The channels are let go, not stopped: a sound still playing plays out.
    SetHintButtonState(kSlalomHintOff);
    m_vTracks.clear();
}

bool CSlalom::Init() { return TemplateGameInit(*this); }

bool CSlalom::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

SlalomTrack CSlalom::MakeTrack(const TSpriteStates& sprite) const {
    SlalomTrack track;
    track.id = sprite.id;
    track.top = {Finite(sprite.need_position.x), Finite(sprite.need_position.y)};
    track.bottom = {Finite(sprite.need_position2.x), Finite(sprite.need_position2.y)};
    // Only 0,0 keeps the never-spawns default. A point such as 0,5 is a real interval, from 0 to 5
    // s.
    if (sprite.position.x != 0 || sprite.position.y != 0) {
        track.spawnShortest = Finite(sprite.position.x);
        track.spawnLongest = Finite(sprite.position.y);
    }
    track.topScale = Finite(sprite.min_height);
    track.bottomScale = Finite(sprite.max_height);
    track.speed = static_cast<float>(sprite.brush);
    track.kinds = BarSeparatedInts(sprite.need_states, kMostListItems);
    track.roadIds = BarSeparatedInts(sprite.drop_spt, kMostListItems);
    // A value of 400 becomes 300 and a negative one 0, which bounds the number of warm-up steps
    // each reset has to run.
    track.warmUp = std::clamp(static_cast<float>(sprite.first_state), 0.0f, kMostTrackWarmUp);
    return track;
}

bool CSlalom::InitFromDescription(const std::string& fileName) {
    // The description's sprites are read anew: the tracks and the player point into them, so both
    // are found again.
    m_vTracks.clear();
    m_pPlayer = m_pTimeBar = nullptr;
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    // The stored pointers stay valid only while this list is neither resized nor reloaded. If
    // several players are listed, the last one is kept.
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (sprite.mutex == kTrackMutex) m_vTracks.push_back(MakeTrack(sprite));
        if (sprite.mutex == kPlayerMutex) m_pPlayer = &sprite;
    }
    // Must follow the loop, because the reset fills the tracks and places the player found there.
    Reset();
    return read;
}

// ---- the tracks ----

float CSlalom::SpeedRatio() const { return m_fMaxSpeed > 0 ? m_fSpeed * 100.0f / m_fMaxSpeed : 0.0f; }

float CSlalom::ShiftAt(const SlalomTrack&, float) const { return 0; }

// Spawns at most one obstacle a track in a call. A given track is the warm-up case: it skips the
// finish branch, so the time left over from the previous run has no effect on it.
void CSlalom::SpawnObstacles(float dt, SlalomTrack* only) {
    if (SpawningHeld()) return;
    const float scaled = dt * SpeedRatio() / 100.0f;
    // Once the time is below 0 both paths through this branch return, so ordinary obstacles stop
    // for good and the finish objects are added a single time.
    if (!only && m_fTimeLeft < 0) {
        if (m_bFinishSpawned) return;
        // The finish objects stand on the second and the fourth track; both must be there.
        TSpriteStates* first = GetSpriteById(kFinishFirstId);
        TSpriteStates* second = GetSpriteById(kFinishSecondId);
        if (m_vTracks.size() >= 4) {
            // Put at the front of the list, the finish object is drawn before the obstacles
            // already on the track.
            if (first) m_vTracks[1].obstacles.insert(m_vTracks[1].obstacles.begin(), {first, 0});
            if (second) m_vTracks[3].obstacles.insert(m_vTracks[3].obstacles.begin(), {second, 0});
        }
        m_bFinishSpawned = true;
        return;
    }
    for (SlalomTrack& track : m_vTracks) {
        if (only && &track != only) continue;
        if (!track.SpawnIntervalSet()) continue;
        // While the delay runs the spawn timer stands still. When it ends the first obstacle comes
        // at once, without waiting for the timer as well.
        if (track.delayed) {
            track.initialDelay -= dt;
            if (track.initialDelay > 0) continue;
            track.delayed = false;
        } else {
            // Scaled time makes these tracks spawn less often at low speed: at half the top speed
            // a frame of 0.02 s counts as 0.01 s. The warm-up needs plain time, as it runs before
            // Reset has set the speed.
            const bool plainTime = only || (track.id >= 1 && track.id <= 3);
            track.spawnTimer -= plainTime ? dt : scaled;
            if (track.spawnTimer > 0) continue;
        }
        // The timer is set again before the kind is looked up, so an empty list, an unknown id or
        // a full track costs one interval instead of a retry every frame.
        track.spawnTimer = RandomBetween(track.spawnShortest, track.spawnLongest);
        if (track.kinds.empty()) continue;
        TSpriteStates* kind = GetSpriteById(track.kinds[static_cast<size_t>(SlalomRandomIndex(track.kinds.size()))]);
        if (kind && track.obstacles.size() < SlalomTrack::kMostObstacles) track.obstacles.push_back({kind, 0});
    }
}

// The speed grows with progress, which gives the impression of nearing the viewer. With a track
// speed of 50, an own speed of 1 and progress 40 it is 20 + 1 = 21 percent a second at r = 100,
// and 10.5 at r = 50. At progress 0 only the sprite's own speed counts, so without it an obstacle
// would never leave the top.
void CSlalom::MoveObstacles(SlalomTrack& track, float r, float dt) {
    for (size_t i = 0; i < track.obstacles.size();) {
        SlalomTrack::Obstacle& obstacle = track.obstacles[i];
        // A speed below 0 moves the obstacle back up its track.
        const float speed = Finite((track.speed * obstacle.progress / 100.0f + Finite(obstacle.sprite->speed)) * r / 100.0f);
        if (ApproachValueLinear(obstacle.progress, 100.0f, speed, dt))
            ++i;
        else
            track.obstacles.erase(track.obstacles.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

// Here "min_height" serves as a segment's upper width and "max_height" as its lower one. The
// result may be partly filled when this returns false, so callers must use it on true alone.
bool CSlalom::SegmentBelow(const SlalomTrack::RoadSegment& above, TSpriteStates* sprite, SlalomTrack::RoadSegment& out) {
    const Sprite* picture = SlalomFirstImage(above.sprite);
    if (!picture || !sprite || !(sprite->min_height > 0)) return false;
    const float drop = picture->height * above.scale;
    if (!(drop > 0) || !std::isfinite(drop)) return false;
    out.joined = true;
    out.sprite = sprite;
    out.x = above.x;
    out.y = above.y + drop;
    // Makes the two touching edges equally wide. An upper segment of scale 0.5 and "max_height"
    // 200 has a lower edge of 100; over a "min_height" of 100 the new scale is 1.
    out.scale = above.sprite->max_height * above.scale / sprite->min_height;
    return std::isfinite(out.y) && std::isfinite(out.scale);
}

// Lays the road from the track's top down to kRoadEnd, all of it joined. It appends, so the road
// must be empty beforehand, as Reset makes sure.
void CSlalom::BuildRoad(SlalomTrack& track) {
    if (track.roadIds.empty()) return;
    TSpriteStates* sprite = GetSpriteById(track.roadIds[0]);
    // A segment picture without height or a sprite without "min_height" could never fill the track.
    const Sprite* picture = SlalomFirstImage(sprite);
    // The picture test comes first because it also covers an unknown id: a null sprite has no
    // picture, so "min_height" is never read through it.
    if (!picture || !(picture->height > 0) || !(sprite->min_height > 0)) {
        if (sprite) NoteBadData("road sprite " + std::to_string(sprite->id) + " has no height or \"min_height\"");
        return;
    }
    track.road.push_back({true, sprite, track.top.x, track.top.y, track.topScale});
    while (track.road.size() < SlalomTrack::kMostRoadSegments) {
        SlalomTrack::RoadSegment below;
        if (!SegmentBelow(track.road.back(), sprite, below) || below.y >= kRoadEnd) break;
        track.road.push_back(below);
    }
}

// Moves only the uppermost joined segment by speed and derives the others from it, so no gaps
// build up between segments over time.
void CSlalom::AdvanceRoad(SlalomTrack& track, float dt) {
    // 1: the first joined segment leads down the screen; every later joined one hangs under the
    // joined one before it.
    const SlalomTrack::RoadSegment* previous = nullptr;
    for (SlalomTrack::RoadSegment& segment : track.road) {
        // The waiting segment stays at the track's top until it joins; from the next call on it is
        // the one that leads.
        if (!segment.joined) continue;
        if (!previous) {
            engVector at{segment.x, segment.y};
            const float speed = kSlalomLeadSpeed * m_fSpeed;
            MoveTowards(at, {segment.x, kRoadEnd}, speed, &dt);
            segment.x = at.x;
            segment.y = at.y;
            segment.scale += dt * kSlalomLeadGrowth * m_fSpeed;
        } else {
            SlalomTrack::RoadSegment below;
            if (SegmentBelow(*previous, segment.sprite, below)) segment = below;
        }
        previous = &segment;
    }
    // Done after the loop, since erasing inside it would invalidate the pointer to the previous
    // segment.
    std::erase_if(track.road, [](const SlalomTrack::RoadSegment& s) { return s.joined && s.y >= kRoadEnd; });
    // 2: a new segment waits at the top once the first has moved down, and joins when its lower
    // edge is no wider than the upper edge of the one under it.
    if (track.road.empty()) return;
    // A waiting segment lies exactly at the top point, so this test fails while one is there and
    // no second one is added.
    if (track.top.y < track.road.front().y && track.road.size() < SlalomTrack::kMostRoadSegments && !track.roadIds.empty())
        if (TSpriteStates* sprite = GetSpriteById(track.roadIds[0]))
            track.road.insert(track.road.begin(), {false, sprite, track.top.x, track.top.y, track.topScale});
    if (track.road.size() < 2 || track.road[0].joined) return;
    // Taken only after the insertion above, which may move the whole list in memory.
    SlalomTrack::RoadSegment& first = track.road[0];
    const SlalomTrack::RoadSegment& next = track.road[1];
    const float nextWidth = next.sprite->min_height * next.scale;
    // Example: the lower segment has "min_height" 100 and scale 0.5, so a width of 50. A waiting
    // one of "max_height" 200 joins once its scale is 0.25 or less, and is then set to exactly 50
    // / 200 so that the edges meet.
    if (first.sprite->max_height * first.scale <= nextWidth) {
        first.joined = true;
        if (first.sprite->max_height > 0) first.scale = nextWidth / first.sprite->max_height;
    }
}

void CSlalom::AdvanceTracks(float dt) {
    const float r = SpeedRatio();
    for (SlalomTrack& track : m_vTracks) {
        AdvanceRoad(track, dt);
        MoveObstacles(track, r, dt);
    }
}

// A warm-up of 3 s makes 300 steps at full obstacle speed. The road is not advanced, as Reset
// builds it afterwards.
void CSlalom::WarmUp(SlalomTrack& track) {
    // Spawn timers and obstacles both count 0.01 s a step (the reading the run leaves open).
    const int steps = static_cast<int>(std::lround(track.warmUp / kWarmUpStep));
    for (int step = 0; step < steps; ++step) {
        SpawnObstacles(kWarmUpStep, &track);
        MoveObstacles(track, 100.0f, kWarmUpStep);
    }
}

// ---- the run ----

void CSlalom::Reset() {
    // The track loop needs none of the run values set below it: the warm-up works on plain time
    // and a fixed 100 percent.
    for (SlalomTrack& track : m_vTracks) {
        if (track.SpawnIntervalSet()) track.spawnTimer = RandomBetween(track.spawnShortest, track.spawnLongest);
        track.obstacles.clear();
        track.road.clear();
        if (track.warmUp > 0) WarmUp(track);
        BuildRoad(track);
    }
    m_nTrack = 1;
    m_fStartDelay = 2;
    m_fSpeed = 0;
    m_fMaxSpeed = 15;
    if (m_pPlayer) {
        m_pPlayer->active_factor = false;
        // With fewer than three points the player keeps the place it has.
        if (m_pPlayer->Points.size() >= 3) {
            m_pPlayer->position = m_pPlayer->Points[1];
            m_pPlayer->m_fAngle = 0;
        }
    }
    m_fTimeLeft = Finite(words.max_time_limit);
    m_bFinishSpawned = false;
    m_nLives = 3;
    m_nState = kRunning;
    m_pTimeBar = nullptr;
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.mutex == kTimeBarMutex) {
            m_pTimeBar = &sprite;
            break;
        }
    if (m_pTimeBar) m_pTimeBar->position = m_pTimeBar->m_vStartPosition + engVector{Finite(m_pTimeBar->max_height), 0};
}

// Ignores a step while one is under way and a step off either end: with three points, a step right
// from index 2 does nothing. The track index changes at once, the position only over the next
// frames, and active_factor marks the time between.
void CSlalom::StepTrack(int by) {
    if (!m_pPlayer || m_pPlayer->active_factor) return;
    const long next = static_cast<long>(m_nTrack) + by;
    if (next < 0 || next >= static_cast<long>(m_pPlayer->Points.size())) return;
    m_pPlayer->need_position = m_pPlayer->Points[static_cast<size_t>(next)];
    m_pPlayer->active_factor = true;
    m_nTrack = static_cast<int>(next);
}

// The offset shrinks with the time left: a "max_height" of 400 with 15 of 60 s left puts the bar
// 100 pixels from its start place. A limit of 0 gives offset 0 instead of a division by zero.
void CSlalom::PlaceTimeBar() {
    if (!m_pTimeBar) return;
    const float limit = Finite(words.max_time_limit);
    const float share = limit != 0 ? m_fTimeLeft / limit : 0.0f;
    m_pTimeBar->position = m_pTimeBar->m_vStartPosition + engVector{Finite(m_pTimeBar->max_height) * share, 0};
}

void CSlalom::StartAmbient() {
    PlayUnlessPlaying(m_AmbientChannel1, words.user_sound1, "m_Description.m_srUserSound1");
    PlayUnlessPlaying(m_AmbientChannel2, words.user_sound2, "m_Description.m_srUserSound2");
}

// Needs a player, which the caller checks. Every obstacle beyond the limit on the player's track
// costs a life and is removed, so it cannot count again next frame; progress of exactly 70 is no
// hit yet. Stepping onto a track with an obstacle already past the limit counts too.
void CSlalom::CheckHits() {
    for (SlalomTrack& track : m_vTracks) {
        if (track.id != m_nTrack + 1) continue;
        for (size_t i = 0; i < track.obstacles.size();) {
            if (track.obstacles[i].progress <= kHitProgress) {
                ++i;
                continue;
            }
            PlayUnlessPlaying(m_PressChannel, m_pPlayer->press_sound, "m_pPlayer->m_srPressSound");
            track.obstacles.erase(track.obstacles.begin() + static_cast<std::ptrdiff_t>(i));
            --m_nLives;
        }
    }
    // Kept outside the loops because the reset clears the very obstacle lists they walk through.
    if (m_nLives <= 0) Reset();
}

void CSlalom::Update(float dt) {
    // Runs before the early returns, so the lives picture is also right during a dialog and the
    // start delay. A life lost in this frame shows in the next.
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.mutex == kLivesMutex) SetSpriteImage(&sprite, m_nLives);
    if (ModalDialogStops()) return;
    // The frame that takes the delay below 0 still returns; play begins with the one after it.
    if (m_fStartDelay >= 0) {
        m_fStartDelay -= dt;
        return;
    }
    StartAmbient();
    LocationHost& host = GetLocationHost();
    const bool click = host.KeyWentDown(kSlalomLeftButton);
    engVector pointer;
    host.PointerPosition(&pointer.x, &pointer.y);
    // mend: the click is judged against the player where it is drawn, at the field origin plus its
    // place; as written (the pointer against the place alone) a click beside the drawn player would
    // step it the wrong way in a field of an origin.
    pointer = pointer - m_vFieldOrigin;
    if (m_nState == kRunning && m_pPlayer) {
        // With the player at 400 and "coeff_swap" 20 the dividing line is 420, so a click at 410
        // steps left.
        const float playerX = m_pPlayer->position.x + Finite(words.coeff_swap);
        // The step sound plays on every click off the player's line; a moving player takes no step.
        if (click && playerX != pointer.x) {
            PlayUnlessPlaying(m_MoveChannel, m_pPlayer->move_sound, "m_pPlayer->m_srMoveSound");
            if (playerX > pointer.x)
                MoveLeft();
            else
                MoveRight();
        }
        if (m_nTrack >= 0 && static_cast<size_t>(m_nTrack) < m_pPlayer->floats.size())
            ApproachValueLinear(m_pPlayer->m_fAngle, Finite(m_pPlayer->floats[static_cast<size_t>(m_nTrack)]),
                                kSlalomAngleSpeed, dt);
    }
    m_fTimeLeft -= dt;
    PlaceTimeBar();
    // With a time limit of 0 the speed is still 0 here, so the first played frame already solves
    // the game.
    if (m_fTimeLeft > 0) {
        ApproachValueLinear(m_fSpeed, m_fMaxSpeed, kSlalomAcceleration, dt);
    } else {
        ApproachValueLinear(m_fSpeed, 0.0f, kSlalomDeceleration, dt);
        if (m_fSpeed == 0) m_nState = kSolved;
    }
    if (m_nState == kSolved) {
        completeFlag = true;
        return;
    }
    if (m_nState != kRunning) return;
    // The player arrives before the hit test below, so a step that ends in this frame can be hit
    // in this frame. During a step the player cannot be hit at all.
    if (m_pPlayer && m_pPlayer->active_factor &&
        !MoveTowards(m_pPlayer->position, m_pPlayer->need_position, kSlalomPlayerSpeed, &dt))
        m_pPlayer->active_factor = false;
    AdvanceTracks(dt);
    // Spawning after the move lets a new obstacle start its first drawn frame at progress 0.
    SpawnObstacles(dt, nullptr);
    if (m_pPlayer && !m_pPlayer->active_factor) CheckHits();
}

// ---- drawing ----

void CSlalom::DrawRoads() {
    const uint32_t colour = DrawColour();
    for (const SlalomTrack& track : m_vTracks)
        for (const SlalomTrack::RoadSegment& segment : track.road)
            if (Sprite* image = SlalomFirstImage(segment.sprite))
                RenderSprite(image, segment.x, segment.y, 0.0f, segment.scale, segment.scale, &colour);
}

// The shift changes only where the obstacle is drawn; hits are judged by progress alone. A top
// scale of 0.2 and a bottom scale of 1 give 0.6 at progress 50.
void CSlalom::DrawTrackObstacles(const SlalomTrack& track) {
    const uint32_t colour = DrawColour();
    for (const SlalomTrack::Obstacle& obstacle : track.obstacles)
        if (Sprite* image = SlalomFirstImage(obstacle.sprite)) {
            engVector at = track.PlaceAt(obstacle.progress);
            at.x += ShiftAt(track, at.y);
            const float scale = track.ScaleAt(obstacle.progress);
            RenderSprite(image, at.x, at.y, 0.0f, scale, scale, &colour);
        }
}

// Draws in the order of the sprite list. All roads come at the first track record and each track's
// obstacles at its own record, so the place of these records in the data decides what is drawn
// before and after them.
void CSlalom::Render() {
    const uint32_t colour = DrawColour();
    bool roadsDrawn = false;
    for (const TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (sprite.mutex == kTrackMutex) {
            if (!roadsDrawn) DrawRoads();
            roadsDrawn = true;
            for (const SlalomTrack& track : m_vTracks)
                if (track.id == sprite.id) DrawTrackObstacles(track);
            continue;
        }
        // These sprites serve as patterns for obstacles and road segments and appear only through
        // the tracks that use them.
        if (std::find(std::begin(kTemplateMutexes), std::end(kTemplateMutexes), sprite.mutex) != std::end(kTemplateMutexes))
            continue;
        if (Sprite* image = SlalomFirstImage(&sprite)) {
            const engVector at = m_vFieldOrigin + sprite.position;
            RenderSprite(image, at.x, at.y, sprite.m_fAngle, 1.0f, 1.0f, &colour);
        }
    }
}

std::optional<std::string> CSlalom::SaveState() { return SaveEmptyState(); }
