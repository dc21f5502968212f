/*
 * Steers a camera picture through the levels of a labyrinth, unit by unit against wall masks.
 * Loading finds the camera, door and pointer sprites, StartLevel shows the sprites of the current
 * level, and Update runs one step for the phase in m_nPhase. In play the order is door press,
 * steering, objects under the camera, sounds; a helper that returns false ends the play step of
 * that frame. Sprites are placed in field coordinates while the pointer and the target are on the
 * screen, with m_vFieldOrigin between them. The camera's brush, filled by gates, decides which
 * locks open.
 */
#include "minigames/set_f/MoveInPath6.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/Angles.h"
#include "core/CoreEngine.h"
#include "core/DebugDraw.h"
#include "core/EventManager.h"
#include "core/MediaServices.h"
#include "core/Motion.h"
#include "core/RotatedSpriteOverlap.h"
#include "core/SpriteHitTest.h"
#include "data/StateRecords.h"
#include "engine/gfx/Sprite.h"
#include "engine/media/Bezier.h"
#include "engine/media/Mesh.h"
#include "engine/system/Engine.h"
#include "engine/video/AVIObject.h"
#include "flow/FlowGlobals.h"
#include "flow/GameControlCenter.h"
#include "flow/GameCursor.h"
#include "flow/GameStateQueries.h"
#include "game/LocationHost.h"
#include "game/minigames/FieldMiniGame.h"
#include "game/minigames/SavedStateText.h"
#include "gui/BaseGui.h"
#include "gui/GuiHost.h"
#include "gui/GuiManager.h"
#include "minigames/shared/MiniGameMath.h"
#include "minigames/shared/SpriteRecordOps.h"
#include "minigames/shared/TemplateBodies.h"
#include "minigames/shared/TemplateFrame.h"
#include "player/Profile.h"
#include "player/ProfileQueries.h"
#include "player/SaveLocation.h"
#include "player/SaveRecords.h"
#include "world/SceneEffectManager.h"
#include "xml/XmlFiles.h"

namespace {
constexpr float kCableDegrees = 3.1415927f / 180.0f;
// 15 degrees, about 0.2618 radians: the grain in which SearchFreeMove turns a blocked step aside.
constexpr float kCableTurnStep = 15.0f * kCableDegrees;
constexpr float kCableQuarter = 1.5707964f;
// The darkness rectangles' reach beyond the frame.
constexpr float kDarkWide = 1600.0f, kDarkTall = 800.0f, kDarkSide = 1280.0f, kDarkLeftTall = 2200.0f;

// The second argument is the game's address as an integer, handed to AddListener when the
// description was loaded. The destructor has to take the listener away, or a later event would
// reach an object that is gone.
void CableExtraGameDone(uintptr_t, uintptr_t game) { reinterpret_cast<CMoveInPath_6*>(game)->OnExtraGameDone(); }

// An empty handle and an absent sound service also give false, so the callers, which start a sound
// on false, need no test of their own for a first play.
bool CableChannelPlaying(const SoundChannelHandle& channel) {
    ISoundService* sounds = GetMediaServices().sound;
    return channel && sounds && sounds->IsPlaying(channel.get());
}

void CableRewind(IMoviePlayer* movie) {
    if (!movie) return;
    movie->Reset(false);
    movie->Update(0.0f);
}
}  // namespace

CMoveInPath_6::CMoveInPath_6() = default;

CMoveInPath_6::~CMoveInPath_6() {
    StopEffect();
    DestroyGameMovie(m_pLevelMovie);
    DestroyGameMovie(m_pFailMovie);
    DestroyGameMovie(m_pOpenMovie);
    m_pVideo.reset();
    StopChannel(m_DragLoopChannel);
    StopChannel(m_BackSoundChannel);
    StopChannel(m_MoveSoundChannel);
    if (IParticleService* particles = GetMediaServices().particles)
        if (m_nParticle >= 0) particles->DestroyEmitter(m_nParticle);
    DestroySpriteMovies();
    // The arguments repeat those of AddListener, so that the same entry is meant; a game that
    // never found its camera has registered nothing.
    if (m_bEventRegistered)
        GetEventManager().RemoveListener(kGameEventType, kExtraGameDoneEvent, kAnySender, reinterpret_cast<uintptr_t>(this),
                                         CableExtraGameDone);
}

void CMoveInPath_6::StopChannel(SoundChannelHandle& channel) {
    if (channel)
        if (ISoundService* sounds = GetMediaServices().sound) sounds->Stop(channel.get());
    channel.reset();
}

// SaveState calls this too. As the flag is cleared, the next Update starts the effect again while
// the game is not complete.
void CMoveInPath_6::StopEffect() {
    if (!words.words.empty() && m_bEffectStarted) GetSceneEffectManager().DeactivateEffect(words.words);
    m_bEffectStarted = false;
}

// ---- look-ups and small operations ----

void CMoveInPath_6::SetSpriteImageRow(TSpriteStates* sprite, int index) {
    if (!sprite) return;
    // The camera's pictures lie in rows of sequence items, one row for each value of brush. With
    // sequence 4, brush 2 and index 1 the item is 1 + 2 * 4 = 9. An item outside the list leaves
    // the picture as it was.
    const int item = sprite->id == kCameraId ? index + sprite->brush * sprite->sequence : index;
    if (item < 0 || static_cast<size_t>(item) >= sprite->m_vImages[TSpriteStates::kStatesList].size()) return;
    SetSpriteImage(sprite, item);
    // m_nImage keeps the index within the row and not the item, because callers compare it with
    // kImageHover and kImagePressed whatever the row.
    sprite->m_nImage = index;
}

void CMoveInPath_6::DestroySpriteMovies() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        DestroyGameMovie(sprite.m_pMovie);
        DestroyGameMovie(sprite.m_pMovie2);
    }
}

TSpriteStates* CMoveInPath_6::FindSpriteUnderPointer(const engVector& point) {
    std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    // From the last sprite back, so the one drawn later wins. The camera is tested whatever its
    // mutex, while other sprites need a mutex other than 0.
    for (size_t i = sprites.size(); i-- > 0;) {
        TSpriteStates& sprite = sprites[i];
        if (!sprite.visible) continue;
        if (sprite.id == kCameraId) {
            // The camera by the pixels of its turned picture, the pointer taken into the field's frame
            // (mend: the camera stands at the field origin plus its place; the screen pointer about
            // its place alone would miss it by one origin).
            if (TurnedPictureHit(ShownSpriteImage(&sprite), point - m_vFieldOrigin - sprite.position, sprite.m_fAngle))
                return &sprite;
            continue;
        }
        if (sprite.mutex != 0 && HitTestSprite(point, &sprite, nullptr)) return &sprite;
    }
    return nullptr;
}

// Walks along the step one unit at a time and returns the farthest offset that touches nothing.
// For a step of 5.7 it tries 1 to 5; with an overlap at 4 it returns 3 units, and the fraction is
// dropped. An overlap at the first unit gives the kBlocked pair.
engVector CMoveInPath_6::ProbeStep(Sprite* image, const engVector& start, const engVector& step, Sprite* obstacle,
                                   const engVector& obstacleAt, float obstacleAngle) {
    const float length = step.Length();
    // A step shorter than one unit counts as blocked: a speed of 60 in a frame of 0.016 s gives
    // 0.96 and no move. Written with a negation, the test also catches a length that is not a
    // number.
    if (!(length >= 1.0f) || !std::isfinite(length)) return {kBlocked, kBlocked};
    const engVector unit = step * (1.0f / length);
    engVector last{kBlocked, kBlocked};
    // The cap limits the number of overlap tests when a long frame or a high speed gives a huge
    // step.
    const int units = static_cast<int>(std::min(length, 4096.0f));
    for (int k = 1; k <= units; ++k) {
        const engVector offset = unit * static_cast<float>(k);
        if (TestRotatedSpritesOverlap(image, start + offset, obstacle, obstacleAt, 255, false, 0.0f, obstacleAngle, {}, {}))
            break;
        last = offset;
    }
    return last;
}

// Turns the camera and its video towards the target. It does nothing in a game with a door or with
// back_translate_1 set, which is why the callers store m_vTarget themselves before they call it.
void CMoveInPath_6::FaceTarget(const engVector& point) {
    if (!words.back_translate_1.empty() || m_pDoor) return;
    m_vTarget = point;
    const engVector from = m_pCamera->position + m_vFieldOrigin - m_vTarget;
    float angle = VectorAngle(from);
    WrapAngle(angle);
    m_pCamera->m_fAngle = angle;
    // first_angle is in degrees, the camera's own angle in radians.
    if (m_pVideo) m_pVideo->SetRotation(angle + static_cast<float>(m_pCamera->first_angle) * kCableDegrees);
}

// Builds the five points of a hanging cable from the camera to a fixed base. With the anchor at
// (0,0), the base at (100,0) and a sag of 30, the middle is (50,30) and the points beside it are
// (25,25) and (75,25): halfway, plus a third of the sag. The camera must exist, which Update
// checks before it calls this.
std::vector<engVector> CMoveInPath_6::CablePoints() const {
    engVector anchor = m_pCamera->position;
    if (m_pCamera->parentIndex >= 0 && static_cast<size_t>(m_pCamera->parentIndex) < words.Sprites_Desc_States.size())
        anchor = anchor + words.Sprites_Desc_States[static_cast<size_t>(m_pCamera->parentIndex)].position;
    anchor = anchor + m_pCamera->particle_fx_delta;
    const engVector base{Finite(words.gun_delta_pos_kernel.x), Finite(words.gun_delta_pos_kernel.y)};
    const float sag = Finite(words.arroy_rotation);
    const engVector middle = (anchor + base) * 0.5f + engVector{0.0f, sag};
    const engVector first = (anchor + middle) * 0.5f + engVector{0.0f, sag / 3.0f};
    const engVector second = (middle + base) * 0.5f + engVector{0.0f, sag / 3.0f};
    std::vector<engVector> points = {anchor, first, middle, second, base};
    // The points are worked out in the field and moved to the screen at the end, so the origin is
    // added once.
    for (engVector& point : points) point = point + m_vFieldOrigin;
    return points;
}

// Gives the areas above, below, right and left of the frame picture. With its corner at (300,200)
// and a size of 400 by 400, the area above covers y from -600 to 200 and the left one x from -980
// to 300, y from -600 to 1600. The four do not overlap, so a half-clear darkness is nowhere drawn
// twice. Without a frame, its picture or a camera the list is empty.
std::vector<std::vector<float>> CMoveInPath_6::DarknessRects() const {
    const TSpriteStates* frame = nullptr;
    for (const TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.id == kDarknessId && !frame) frame = &sprite;
    const Sprite* image = ShownSpriteImage(frame);
    if (!frame || !image || !m_pCamera) return {};
    const engVector c = m_pCamera->position - engVector{image->hotX, image->hotY};
    const float w = image->width, h = image->height;
    return {{c.x, c.y - kDarkTall, kDarkWide, kDarkTall},
            {c.x, c.y + h, kDarkWide, kDarkTall},
            {c.x + w, c.y, kDarkSide, h},
            {c.x - kDarkSide, c.y - kDarkTall, kDarkSide, kDarkLeftTall}};
}

// ints holds the gate ids in the order they must be passed and m_nGateIndex is the place of the
// next one. An empty list means that no order is asked for.
bool CMoveInPath_6::GatesPending() const {
    return !words.ints.empty() && static_cast<size_t>(m_nGateIndex) < words.ints.size();
}

// Called through the event when a lock's own game is done. A counter of 0 marks the lock as
// solved, and DrawSpriteTurn then hides it. The event is ignored while no lock is waiting.
void CMoveInPath_6::OnExtraGameDone() {
    if (!m_pExtraGameLock) return;
    m_pExtraGameLock->m_nCounter = 0;
    m_pExtraGameLock = nullptr;
    PlaySoundOnce(words.sound_win, "m_Description.m_srSoundWin.c_str()");
}

void CMoveInPath_6::ShowRetryDialog() {
    if (m_pRetryDialog) ShowFoundDialogOrReset(m_pRetryDialog);
}

// ---- the set-up ----

// The pictures the pixel tests read get their device textures now: the door's second mask and icon,
// the camera's mask and every wall's mask.
void CMoveInPath_6::RealizeTestedPictures() {
    Engine* engine = GetCoreEngine();
    if (!engine) return;
    const auto realize = [engine](const Sprite* picture) {
        if (picture) engine->Texture_Realize(picture->GetTexture());
    };
    if (m_pDoor) {
        realize(m_pDoor->m_pMask2Sprite);
        realize(m_pDoor->m_pIconSprite);
    }
    if (m_pCamera) realize(m_pCamera->m_pMaskSprite);
    for (const TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.mutex == kMapMutex) realize(sprite.m_pMaskSprite);
}

// Looks up the sprites after the base class has read the description, since the pointers lead into
// its list. The movie, mesh, emitter and listener are guarded, so a second load does not make them
// twice.
bool CMoveInPath_6::InitFromDescription(const std::string& fileName) {
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    m_pHoverSprite = nullptr;
    // The camera and the door must be found before RealizeTestedPictures, which reads both
    // pointers.
    m_pCamera = GetSpriteById(kCameraId);
    m_pDoor = FindSpriteByMutex(kDoorMutex);
    RealizeTestedPictures();
    if (!words.matrix_fill.empty() && !m_pTrailMesh)
        if (const TSpriteStates* ribbon = GetSpriteById(std::atoi(words.matrix_fill.c_str())))
            if (Sprite* image = ShownSpriteImage(ribbon)) {
                const int columns = CountOf(static_cast<long>(Finite(words.dynamic_border_local_position.x)), kMostMeshSide);
                const int rows = CountOf(static_cast<long>(Finite(words.dynamic_border_local_position.y)), kMostMeshSide);
                m_pTrailMesh = std::make_unique<CMeshImpl>(columns, rows);
                m_pTrailMesh->SetTexture(image->GetTexture(), image->width, image->height);
                m_pTrailMesh->type = 5;
                m_pTrailCurve = std::make_unique<CBezier>();
                // The mesh gets a bare pointer to the curve, so the curve has to live as long as
                // the mesh is used.
                m_pTrailMesh->bend = m_pTrailCurve.get();
            }
    IParticleService* particles = GetMediaServices().particles;
    // Only made here; StepEnd starts it when the last level is done.
    if (particles && m_nParticle < 0 && !words.fire_anim.empty()) m_nParticle = particles->CreateEmitter(words.fire_anim);
    FindDialogOnce(m_pRetryDialog, words.spec_obj_matrix, nullptr);
    // With false the counters go back to their first values, but the played games in the player's
    // profile stay.
    ResetLockCounters(false);
    m_pPointerSprite = FindSpriteByMutex(kPointerMutex);
    m_pCameraImage = m_pCamera ? MaskOrShownSpriteImage(m_pCamera) : nullptr;
    // Without a camera or its picture the game stays in the idle phase and no listener is added.
    // The note is made only when the description itself was read.
    if (!m_pCamera || !ShownSpriteImage(m_pCamera)) {
        if (read) NoteBadData("no camera (sprite 1) or no picture of it; the labyrinth stays still");
        m_nPhase = kPhaseIdle;
        StampGate();
        return read;
    }
    m_vCameraHotSpot = m_pCameraImage ? engVector{m_pCameraImage->hotX, m_pCameraImage->hotY} : engVector{};
    if (!m_pVideo && !m_pCamera->movie.empty()) {
        m_pVideo = std::make_unique<CAVIObject>();
        if (m_pVideo->Open(m_pCamera->movie) && m_pVideo->IsOpened()) {
            const engVector at = m_pCamera->position + m_pCamera->need_position2;
            m_pVideo->SetPosition(Finite(at.x), Finite(at.y));
            m_pVideo->SetRotation(static_cast<float>(m_pCamera->first_angle) * kCableDegrees);
            // When it is not 0, this angle replaces the rotation set just before; the two are not
            // added.
            if (m_pCamera->need_delta_first_angle != 0)
                m_pVideo->SetRotation(static_cast<float>(m_pCamera->need_delta_first_angle) * kCableDegrees);
            m_pVideo->SetHotSpot(m_pCamera->icon_position);
            m_pVideo->Restart();
            m_pVideo->Play();
        } else {
            NoteBadData("the camera's \"movie\" " + m_pCamera->movie + " does not open; no video in the camera");
            m_pVideo.reset();
        }
    }
    m_nPhase = kPhasePlay;
    // StartLevel takes the phase from whether there is a camera and puts it at the start point of
    // the level.
    StartLevel();
    if (!m_bEventRegistered) {
        GetEventManager().AddListener(kGameEventType, kExtraGameDoneEvent, kAnySender, reinterpret_cast<uintptr_t>(this),
                                      CableExtraGameDone, true);
        m_bEventRegistered = true;
    }
    StampGate();
    return read;
}

// Gives each lock its first counter, the number of the game that opens it, or 0 for a lock without
// a game. With forgetPlayed the results of that game are also erased from the player's profile, so
// it can be played again.
void CMoveInPath_6::ResetLockCounters(bool forgetPlayed) {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (sprite.mutex != kLockMutex) continue;
        sprite.m_nCounter = sprite.first_state;
        if (!forgetPlayed || sprite.first_state == 0) continue;
        // The lock's game counts as unplayed again: its records in this sub-location's entry go.
        auto* profile = dynamic_cast<Profile*>(GetProfileQueries().CurrentProfile());
        if (!profile) continue;
        // Only the entry of the current sub-location is touched, and in it only the records under
        // this game's number. Without a profile or an entry there is nothing to forget.
        GameStateRecord* entry = profile->GetActiveSaveLocation().FindObjectEntry(m_nCurrentSubLocation);
        if (!entry) continue;
        const int game = sprite.first_state;
        for (std::map<int, std::string>* texts :
             {&entry->m_mapTexts1, &entry->m_mapTexts2, &entry->m_mapTexts3, &entry->m_mapTexts4, &entry->m_mapTexts5})
            texts->erase(game);
        entry->m_mapGameInts.erase(game);
        entry->m_mapGameIdLists.erase(game);
        entry->m_mapTimes.erase(game);
        entry->m_setGameInts.erase(game);
        entry->m_mapExtraInts.erase(game);
    }
}

// Sets up the level in m_nLevel from its beginning. Gates already passed and locks already opened
// become visible again, because visibility is worked out afresh from paint, but m_nGateIndex keeps
// its value. Callers that want the order of the gates to start over have to clear it themselves,
// as Reset does.
void CMoveInPath_6::StartLevel() {
    StopSteering();
    if (m_pCamera) {
        m_pCamera->brush = 0;
        // Levels count from 1 and points from 0: level 2 starts at Points[1]. Without such a point
        // the camera stays where it is.
        const int item = m_nLevel - 1;
        if (item >= 0 && static_cast<size_t>(item) < m_pCamera->Points.size()) m_pCamera->position = m_pCamera->Points[static_cast<size_t>(item)];
        if (m_pVideo) {
            const engVector at = m_pCamera->position + m_pCamera->need_position2;
            m_pVideo->SetPosition(Finite(at.x), Finite(at.y));
        }
        m_pCamera->m_nCounter = 0;
    }
    // The movies of the last level go before new ones are made below, which would otherwise
    // overwrite the pointers to them.
    DestroySpriteMovies();
    m_pLevelMap = m_pLevelExit = nullptr;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        // A paint of 0 belongs to every level, any other value to the level of that number.
        sprite.visible = sprite.paint == m_nLevel || sprite.paint == 0;
        if (!sprite.visible) continue;
        // If several maps are visible, the last one in the list becomes the walls.
        if (sprite.mutex == kMapMutex) m_pLevelMap = &sprite;
        if (sprite.mutex == kExitMutex) m_pLevelExit = &sprite;
    }
    // A separate pass, because movies are made just for sprites the first pass left visible.
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (sprite.visible && sprite.mutex == kBlinkerMutex) {
            sprite.m_pMovie = MakeGameMovie(sprite.movie);
            sprite.m_pMovie2 = MakeGameMovie(sprite.movie2);
            for (IMoviePlayer* movie : {sprite.m_pMovie, sprite.m_pMovie2})
                if (movie) movie->SetPosition(sprite.position);
        } else if (sprite.visible && sprite.mutex == kLockMutex) {
            sprite.m_pMovie = MakeGameMovie(sprite.movie);
            if (sprite.m_pMovie) sprite.m_pMovie->SetPosition(sprite.position);
        }
        if (sprite.mutex == kFadeMutex) {
            sprite.visible = false;
            sprite.drawAlpha = 0.0f;
        }
        if (sprite.mutex == kPlainMutex) SetSpriteImageRow(&sprite, kImageNormal);
    }
    m_nPhase = m_pCamera ? kPhasePlay : kPhaseIdle;
}

// Starts the whole game over at level 1, with the order of the gates and the games of the locks
// forgotten as well.
void CMoveInPath_6::Reset() {
    m_nGateIndex = 0;
    m_pPointerSprite = nullptr;
    StopChannel(m_MoveSoundChannel);
    m_nLevel = 1;
    if (m_pCamera) {
        // Cleared before the images are set, since SetSpriteImageRow takes the camera's row from
        // brush.
        m_pCamera->brush = 0;
        for (TSpriteStates& sprite : words.Sprites_Desc_States) {
            sprite.m_fAngle = 0.0f;
            sprite.position = sprite.m_vStartPosition;
            SetSpriteImageRow(&sprite, kImageNormal);
        }
        ResetLockCounters(true);
        m_pPointerSprite = FindSpriteByMutex(kPointerMutex);
        // Comes after the loop, because it moves the camera from its own start position to the
        // point of level 1.
        StartLevel();
        if (m_pVideo) {
            const engVector at = m_pCamera->position + m_pCamera->need_position2;
            m_pVideo->SetPosition(Finite(at.x), Finite(at.y));
            if (m_pCamera->need_delta_first_angle != 0)
                m_pVideo->SetRotation(static_cast<float>(m_pCamera->need_delta_first_angle) * kCableDegrees);
        }
    }
    // With no lock waiting, the end of a game started before the reset changes nothing.
    m_pExtraGameLock = nullptr;
    StampGate();
}

bool CMoveInPath_6::Skip() {
    // Without a demonstration the answer is true at once; otherwise false, and the camera then
    // runs the demonstration in Update.
    if (!words.show_skip) return true;
    Reset();
    // mend (rule E): the demonstration steers the camera to its points, which a game without a camera
    // never reaches; its skip would never end.
    if (!m_pCamera) {
        SolveForMissingData("no camera for the demonstration");
        return false;
    }
    m_nDemoPoint = 0;
    // Set after Reset, which ends in the play phase.
    m_nPhase = kPhaseDemo;
    return false;
}

// The text is a list of whole numbers: the level first, then the counter of each sprite in list
// order. The camera's place, its brush and the gates passed are not in it, so a loaded game begins
// its level anew.
std::optional<std::string> CMoveInPath_6::SaveState() {
    StopEffect();
    TSerializeIntArray state;
    state.int_array.push_back(m_nLevel);
    // The level already fills one place, so testing with <= leaves room for kMostListItems
    // counters after it.
    for (const TSpriteStates& sprite : words.Sprites_Desc_States)
        if (state.int_array.size() <= kMostListItems) state.int_array.push_back(sprite.m_nCounter);
    return SaveObjectToXmlString(state, "Serialize");
}

bool CMoveInPath_6::LoadState(const char* text) {
    TSerializeIntArray state;
    if (!ReadSavedState(state, text)) return false;
    // Leaving the last level raises m_nLevel above max_count. With max_count 3 a saved 4 becomes
    // 3, so the last level is played again. The inner max keeps the upper bound from falling below
    // 1, which clamp does not allow.
    if (!state.int_array.empty()) m_nLevel = std::clamp(state.int_array.front(), 1, std::max(1, CountOf(words.max_count, kMostListItems)));
    std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    // Place i belongs to sprite i - 1: from 2, 0, 7 the level is 2, the first sprite gets 0 and
    // the second 7. A longer list than there are sprites is cut off.
    for (size_t i = 1; i < state.int_array.size() && i - 1 < sprites.size(); ++i) sprites[i - 1].m_nCounter = state.int_array[i];
    StartLevel();
    return true;
}

// ---- the frame ----

void CMoveInPath_6::StopSteering() { m_bMoving = false; }

// Moves what runs on its own clock: blinkers, which show and hide or swing the sprite named by
// their parent id, and the idle movies of locks. Update calls it before the input gate, so these
// go on while input is still held back.
void CMoveInPath_6::StepTimedObjects(float dt) {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (!sprite.visible) continue;
        if (sprite.mutex == kBlinkerMutex) {
            TSpriteStates* linked = GetSpriteById(sprite.parent);
            // A blinker with both movies plays them in turn; with one or none it steps through its
            // pictures by the timer.
            if (!(sprite.m_pMovie && sprite.m_pMovie2)) {
                sprite.timer -= dt;
                if (sprite.timer <= 0.0f) {
                    // Here speed is the time between two pictures, while for the movies below it
                    // scales the frame time.
                    sprite.timer = SpeedOf(sprite.speed);
                    const int count = static_cast<int>(sprite.m_vImages[TSpriteStates::kStatesList].size());
                    const int next = sprite.m_nImage + 1;
                    const bool wrapped = next >= count;
                    SetSpriteImageRow(&sprite, wrapped ? kImageNormal : next);
                    // The linked sprite changes twice in a round. With 6 pictures and a need_state
                    // of 3 it switches on the step to 3 and back when the step to 6 wraps round.
                    if ((next == sprite.need_state || wrapped) && linked) linked->visible = !linked->visible;
                }
            } else {
                // mend: as written a "speed" below 0 hands the movie a frame time below 0, stepping
                // its clock, its layers' videos and tweens backwards, which none of them takes; it
                // reads as 0 and the movie holds.
                (sprite.accept_good_state ? sprite.m_pMovie : sprite.m_pMovie2)->Update(dt * SpeedOf(sprite.speed));
                bool ended = false;
                if (sprite.m_pMovie->IsFinished()) {
                    // accept_good_state says which of the two movies is playing. Switching it
                    // hands over to the other one, and the rewind gets the finished one ready for
                    // its next turn.
                    sprite.accept_good_state = !sprite.accept_good_state;
                    CableRewind(sprite.m_pMovie);
                    ended = true;
                }
                if (sprite.m_pMovie2->IsFinished()) {
                    sprite.accept_good_state = !sprite.accept_good_state;
                    CableRewind(sprite.m_pMovie2);
                    ended = true;
                }
                if (ended && linked) linked->visible = !linked->visible;
            }
            // Swings the linked sprite between two angles given in degrees; equal angles mean no
            // swing. The linked sprite's active_factor holds the direction.
            if (sprite.first_angle != sprite.need_angle && linked) {
                const float goal = static_cast<float>(linked->active_factor ? sprite.first_angle : sprite.need_angle) *
                                   kCableDegrees * 1000.0f;
                // The approach works in thousandths of a radian: a goal of 90 degrees is about
                // 1570.8. The result is divided by 1000 again below, so kSwingSpeed has to be in
                // the same unit.
                float value = linked->m_fAngle * 1000.0f;
                const float step = dt;
                // False means the goal is reached, and the swing turns back.
                if (!ApproachValue(value, goal, kSwingSpeed, &step)) linked->active_factor = !linked->active_factor;
                linked->m_fAngle = value / 1000.0f;
            }
        } else if (sprite.mutex == kLockMutex && sprite.m_pMovie) {
            sprite.m_pMovie->Update(dt);
            if (sprite.m_pMovie->IsFinished()) CableRewind(sprite.m_pMovie);
        }
    }
}

// Starts a turn of the door, pressed on itself or through a button, by the degrees of the sprite
// that was pressed. True tells StepPlay that the press is used up; the camera cannot be steered
// until StepDoor brings the play phase back.
bool CMoveInPath_6::PressDoor(TSpriteStates* pressed) {
    if (!pressed || !m_pDoor || (pressed->mutex != kDoorMutex && pressed->mutex != kButtonMutex)) return false;
    const float turn = static_cast<float>(pressed->mutex == kDoorMutex ? m_pDoor->need_angle : pressed->need_angle);
    PlayDataSound(pressed->press_sound, "pSpriteTest->m_srPressSound.c_str()");
    m_pDoor->m_fTargetAngle = m_pDoor->m_fAngle + turn * kCableDegrees;
    m_nPhase = kPhaseDoor;
    // Decided once, at the press: a camera that stands on the door's icon picture is carried round
    // with it for the whole turn.
    m_bCameraOnDoor = m_pDoor->m_pIconSprite && m_pCameraImage &&
                      TestRotatedSpritesOverlap(m_pCameraImage, m_pCamera->position, m_pDoor->m_pIconSprite, m_pDoor->position,
                                                255, false, 0.0f, m_pDoor->m_fAngle, {}, {});
    return true;
}

// Tries the straight step first and then turns it aside by 15, -15, 30, -30 degrees and so on, up
// to kTurnPairs pairs. The first direction with at least one free unit wins, so the camera slides
// along a wall with the smallest detour.
engVector CMoveInPath_6::SearchFreeMove(const engVector& step, bool pointerStill, Sprite* obstacle,
                                        const engVector& obstacleAt, float angle, const engVector& from) {
    const engVector straight = ProbeStep(m_pCameraImage, from, step, obstacle, obstacleAt, angle);
    if (straight.x != kBlocked || straight.y != kBlocked) return straight;
    const float lastAngle = VectorAngle(m_vLastStep);
    const bool hasLast = m_vLastStep.x != 0.0f || m_vLastStep.y != 0.0f;
    for (int pair = 1; pair <= kTurnPairs; ++pair)
        for (const float sign : {1.0f, -1.0f}) {
            const engVector turned = RotateVector(step, sign * kCableTurnStep * static_cast<float>(pair), 0.0f, true);
            const engVector move = ProbeStep(m_pCameraImage, from, turned, obstacle, obstacleAt, angle);
            if (move.x == kBlocked && move.y == kBlocked) continue;
            // While the pointer rests, a detour more than a quarter turn from the last step is
            // passed over, which keeps the camera from going back the way it came.
            if (pointerStill && hasLast && AngularDistance(VectorAngle(move), lastAngle) > kCableQuarter) continue;
            return move;
        }
    return {kBlocked, kBlocked};
}

// A second chance after the map's walls have blocked the step: if the full step would bring the
// camera onto the door's icon picture, the walls of the door itself are tested instead, turned by
// the door's present angle.
engVector CMoveInPath_6::DoorWallsMove(const engVector& step, bool pointerStill) {
    if (!m_pDoor || !m_pDoor->m_pMask2Sprite || !m_pDoor->m_pIconSprite) return {kBlocked, kBlocked};
    if (!TestRotatedSpritesOverlap(m_pCameraImage, m_pCamera->position + step, m_pDoor->m_pIconSprite, m_pDoor->position,
                                   255, false, 0.0f, m_pDoor->m_fAngle, {}, {}))
        return {kBlocked, kBlocked};
    return SearchFreeMove(step, pointerStill, m_pDoor->m_pMask2Sprite, m_pDoor->position, m_pDoor->m_fAngle,
                          m_pCamera->position + m_vCameraHotSpot);
}

// True means the play step may go on, either because the level has no exit or because the camera
// does not touch it. False means the exit was reached and a level, a movie or a failure has been
// started.
bool CMoveInPath_6::TestExit() {
    if (!m_pLevelExit) return true;
    if (m_pVideo) {
        const engVector at = m_pCamera->position + m_pCamera->need_position2;
        m_pVideo->SetPosition(Finite(at.x), Finite(at.y));
    }
    Sprite* exitMask = m_pLevelExit->m_pMaskSprite;
    if (!exitMask || !m_pCameraImage) return true;
    // This overlap test gets the upper left corners, so the hot spots are taken off both places.
    const engVector exitAt = m_pLevelExit->position - engVector{exitMask->hotX, exitMask->hotY};
    if (!TestSpritesOverlap(m_pCameraImage, m_pCamera->position - m_vCameraHotSpot, exitMask, exitAt, 0.0f, 0, 0, false))
        return true;
    if (GatesPending()) {
        // No event sprite tells StepFailure that the exit was the cause; it then restarts the
        // level without the dialog and the full reset.
        m_pEventSprite = nullptr;
        m_nPhase = kPhaseFailure;
        return false;
    }
    m_pCamera->m_nCounter = 0;
    ++m_nLevel;
    // The level number has already been raised, so the movie is the one of the next level's map.
    // Update plays it to its end before that level starts.
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.mutex == kMapMutex && sprite.paint == m_nLevel && !m_pLevelMovie)
            m_pLevelMovie = MakeGameMovie(sprite.movie);
    if (m_pLevelMovie)
        m_nPhase = kPhaseLevelMovie;
    else if (m_nLevel > words.max_count)
        m_nPhase = kPhaseEnd;
    else
        StartLevel();
    return false;
}

// Moves the camera one frame towards m_vTarget. True lets StepPlay go on with the objects under
// the camera, also when the step was blocked; false ends its work for this frame, as on arrival or
// at the exit.
bool CMoveInPath_6::SteerCamera(float dt, const engVector& pointer) {
    CGuiManager& gui = GetGuiManager();
    CBaseGui* picked = nullptr;
    // A control of the interface under the pointer takes the pointer for itself, so the camera
    // stops.
    if (gui.PickControl(pointer.x, pointer.y, gui.currentLayer, &picked, 0) && picked) {
        StopSteering();
        return true;
    }
    if (m_pLevelMap && m_pCamera->move_sound.size() && !CableChannelPlaying(m_MoveSoundChannel))
        if (ISoundService* sounds = GetMediaServices().sound) m_MoveSoundChannel = sounds->Play(m_pCamera->move_sound, false, "");
    // The target comes from the pointer and is on the screen, so the camera's field place is moved
    // there before the two are compared.
    const engVector camera = m_pCamera->position + m_vFieldOrigin;
    if ((m_vTarget - camera).Length() < kArrived) {
        StopSteering();
        StopChannel(m_MoveSoundChannel);
        return false;
    }
    Sprite* walls = m_pLevelMap ? m_pLevelMap->m_pMaskSprite : nullptr;
    if (!walls || !m_pCameraImage) return false;
    if (words.bonus_matrix.empty())
        SetSpriteImageRow(m_pCamera, kImageNormal);
    else
        SetSpriteImageRow(m_pCamera, std::atoi(words.bonus_matrix.c_str()));
    m_vMoveDir = Vector2Normalize(m_vTarget - camera);
    // HandleObjectsUnderCamera puts the camera back here when it runs into a closed lock that acts
    // as a wall.
    m_vPrevCameraPos = m_pCamera->position;
    // The steering waits on nothing: a "speed" below 0 steps away from the target.
    const engVector step = m_vMoveDir * (Finite(m_pCamera->speed) * dt);
    const bool pointerStill = pointer == m_vLastMouse;
    // The walls of the map come first; those of the door are asked only when the map leaves no way
    // at all.
    engVector move = SearchFreeMove(step, pointerStill, walls, m_pLevelMap->position, 0.0f, m_pCamera->position);
    if (move.x == kBlocked && move.y == kBlocked) move = DoorWallsMove(step, pointerStill);
    if (move.x == kBlocked && move.y == kBlocked) return true;
    m_pCamera->position = m_pCamera->position + move;
    m_vLastStep = move;
    return TestExit();
}

// Deals with the gates and locks the camera stands on; with gatesOnly, as in the demonstration,
// locks are passed over. False means that the phase has changed and the caller has to stop.
bool CMoveInPath_6::HandleObjectsUnderCamera(bool gatesOnly) {
    // The rotated hit test takes field coordinates.
    const engVector at = m_pCamera->position;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (!sprite.visible || sprite.m_vImages[TSpriteStates::kStatesList].empty()) continue;
        if (sprite.mutex != kGateMutex && (gatesOnly || sprite.mutex != kLockMutex)) continue;
        if (!HitTestRotatedSprite(at, &sprite)) continue;
        if (sprite.mutex == kGateMutex) {
            if (GatesPending()) {
                // With ints 7, 4, 9 and one gate passed, gate 4 is right and gate 9 fails the
                // game. When back_translate_5 is set, a gate out of order is let through and still
                // moves the index on.
                if (sprite.id != words.ints[static_cast<size_t>(m_nGateIndex)] && words.back_translate_5.empty()) {
                    m_pEventSprite = &sprite;
                    m_nPhase = kPhaseFailure;
                    return false;
                }
                ++m_nGateIndex;
            }
            // A gate gives the camera its own brush value or adds it to what the camera has: after
            // gates of 1 and 2 the camera holds 2 in the first case and 3 in the second.
            m_pCamera->brush = words.back_counter_check_spt5.empty() ? sprite.brush : m_pCamera->brush + sprite.brush;
            PlaySoundOnce(sprite.user_sound1, "pSptCam->m_srUserSound1.c_str()");
            // Hidden at once, so that a camera still standing on it does not pass the gate again
            // in the next frame.
            sprite.visible = false;
            continue;
        }
        // A camera with 3 opens locks of 3 and below. A lock it cannot open does one of three
        // things: push the camera back, fail the game, or start a game of its own.
        if (m_pCamera->brush >= sprite.brush) {
            sprite.visible = false;
            PlaySoundOnce(sprite.user_sound2, "pSptCam->m_srUserSound2.c_str()");
            m_pEventSprite = &sprite;
            m_nPhase = kPhaseLockOpening;
            return false;
        }
        if (sprite.active_factor) {
            m_pCamera->position = m_vPrevCameraPos;
        } else if (sprite.first_state == 0) {
            PlaySoundOnce(sprite.user_sound3, "pSptCam->m_srUserSound3.c_str()");
            m_pEventSprite = &sprite;
            m_nPhase = kPhaseFailure;
            return false;
        } else if (sprite.m_nCounter != 0 && !m_pExtraGameLock && g_pGameControlCenter) {
            if (TSubGameDesc* item = g_pGameControlCenter->ActivateSceneItem(sprite.m_nCounter, CurrentSubLocationIndex())) {
                // The lock's game runs on top; this update goes on with the other objects.
                m_pExtraGameLock = &sprite;
                g_pGameControlCenter->PlayAddlyGame(sprite.m_nCounter, item, false, false);
            }
        }
    }
    return true;
}

// The loop channel also serves as the memory of whether the camera was moving: it is filled when a
// movement begins, with the starting sound, and emptied when it ends, with the stopping sound.
void CMoveInPath_6::StepSounds() {
    if (!m_bMoving) {
        if (!words.bonus_matrix.empty() && m_pCamera->m_nImage == std::atoi(words.bonus_matrix.c_str()))
            SetSpriteImageRow(m_pCamera, kImageNormal);
        if (m_DragLoopChannel) {
            StopChannel(m_DragLoopChannel);
            PlaySoundOnce(words.back_counter_check_spt2, "m_Description.m_srBackCounterCheckSpt2.c_str()");
        }
    } else if (!m_DragLoopChannel && !words.user_sound1.empty()) {
        if (ISoundService* sounds = GetMediaServices().sound) m_DragLoopChannel = sounds->Play(words.user_sound1, true, "");
        PlaySoundOnce(words.back_counter_check_spt1, "m_Description.m_srBackCounterCheckSpt1.c_str()");
    }
}

// Has two ways of steering. Without type_no_demo a released button sends the camera off to that
// point by itself; with it the camera follows the pointer just while the button is held.
void CMoveInPath_6::StepPlay(float dt, bool held, bool released, bool pressed, const engVector& pointer,
                             TSpriteStates* hovered) {
    if (pressed && PressDoor(hovered)) return;
    if (!words.type_no_demo) {
        if (released) {
            m_vTarget = pointer;
            m_bMoving = true;
            FaceTarget(pointer);
        }
    } else if (held) {
        if (m_pPointerSprite) {
            m_pPointerSprite->position = m_pCamera->position;
            m_pPointerSprite->visible = true;
        }
        // With back_translate_2 set, a held button is not enough: the pointer has to differ from
        // its place in the last frame, or the camera stops.
        if (words.back_translate_2.empty() || pointer != m_vLastMouse) {
            m_vTarget = pointer;
            m_bMoving = true;
            FaceTarget(pointer);
        } else {
            StopSteering();
        }
    } else {
        StopSteering();
    }
    // Steering comes before the objects, so gates and locks are tested at the camera's new place.
    if (m_bMoving && !SteerCamera(dt, pointer)) return;
    if (!HandleObjectsUnderCamera(false)) return;
    StepSounds();
}

void CMoveInPath_6::StepDoor(float dt) {
    (void)dt;
    if (!m_pDoor) {
        m_nPhase = kPhasePlay;
        return;
    }
    const float before = m_pDoor->m_fAngle;
    bool turning = true;
    // Without this case a speed of 0 would leave the game in the door phase, where the camera
    // cannot be steered.
    if (SpeedOf(m_pDoor->speed) <= 0.0f) {
        // No speed ends the turn at once (the turn never ended).
        NoteBadData("the door has no \"speed\"; it turns at once");
        m_pDoor->m_fAngle = m_pDoor->m_fTargetAngle;
        turning = false;
    } else {
        turning = ApproachAngle(m_pDoor->m_fAngle, m_pDoor->m_fTargetAngle, SpeedOf(m_pDoor->speed));
    }
    // Turns the camera about the door's centre by the same amount the door has turned in this
    // frame.
    if (m_bCameraOnDoor && m_pCamera)
        m_pCamera->position = RotatePoint(m_pDoor->position, m_pCamera->position, before - m_pDoor->m_fAngle);
    if (!turning) {
        // Brought back into range only when the turn is over: from 170 degrees a turn of 90 aims
        // at 260, and the target from PressDoor is not wrapped.
        WrapAngle(m_pDoor->m_fAngle);
        m_nPhase = kPhasePlay;
    }
}

// Plays the lock's opening movie, if it names one, in place of the lock, which is already hidden,
// and then goes back to play. Without a movie this takes one frame.
void CMoveInPath_6::StepLockOpening(float dt) {
    if (!m_pEventSprite) return;
    if (!m_pOpenMovie && !m_pEventSprite->particle_fx.empty()) m_pOpenMovie = MakeGameMovie(m_pEventSprite->particle_fx);
    if (m_pOpenMovie) {
        m_pOpenMovie->SetPosition(m_pEventSprite->position);
        m_pOpenMovie->Update(dt);
        if (!m_pOpenMovie->IsFinished()) return;
        DestroyGameMovie(m_pOpenMovie);
    }
    m_pEventSprite = nullptr;
    m_nPhase = kPhasePlay;
}

// Comes here from a wrong gate, a closed lock or an exit with gates still pending. The first two
// play the movie of the sprite at fault, show the retry dialog and start the whole game over.
void CMoveInPath_6::StepFailure(float dt) {
    if (!m_pEventSprite) {
        // The exit with gates pending: the level again, the gates passed still counting.
        StartLevel();
        return;
    }
    if (!m_pFailMovie && !m_pEventSprite->drop_spt.empty()) m_pFailMovie = MakeGameMovie(m_pEventSprite->drop_spt);
    if (m_pFailMovie) {
        m_pFailMovie->SetPosition(m_pEventSprite->position);
        m_pFailMovie->Update(dt);
        if (!m_pFailMovie->IsFinished()) return;
        DestroyGameMovie(m_pFailMovie);
    }
    // Cleared by hand, because Reset does not touch it.
    m_pEventSprite = nullptr;
    ShowRetryDialog();
    Reset();
}

// Leads the camera in straight lines from point to point without testing walls, collecting gates
// on the way. After the last point, or at once without any, the game counts as solved.
void CMoveInPath_6::StepDemo(float dt) {
    if (!HandleObjectsUnderCamera(true)) return;
    if (m_nDemoPoint >= words.points.size()) {
        m_nPhase = kPhaseSolvedCable;
        return;
    }
    if (m_pVideo) m_pVideo->SetPosition(m_pCamera->position.x, m_pCamera->position.y);
    const float step = dt > 0.0f ? dt : 0.0f;
    // False means the point is reached; the next one is taken up in the next frame.
    if (!MoveTowards(m_pCamera->position, words.points[m_nDemoPoint], kDemoSpeed, &step)) ++m_nDemoPoint;
}

// Called in the end phase, after the last level. Without an emitter the game is solved at once;
// otherwise the effect runs first and Update waits for pause_time.
void CMoveInPath_6::StepEnd() {
    IParticleService* particles = GetMediaServices().particles;
    PlaySoundOnce(words.sound_win, "m_Description.m_srSoundWin.c_str()");
    if (m_nParticle < 0 || !particles) {
        m_nPhase = kPhaseSolvedCable;
        return;
    }
    particles->StartEmitter(m_nParticle);
    particles->SetEmitterPosition(m_nParticle, Finite(words.fire_position.x), Finite(words.fire_position.y), true);
    m_nPhase = kPhaseParticle;
    completeFlag = false;
}

// The video, the cable, the scene effect and the background sound are stepped before the dialog
// test and so go on under a dialog; the timed objects wait for the dialog but not for the input
// gate. Input is read once and handed to the step of the phase.
void CMoveInPath_6::Update(float dt) {
    if (m_pVideo) {
        m_pVideo->Update(dt);
        if (m_pVideo->IsEnded()) m_pVideo->Restart();
    }
    if (m_pTrailCurve && m_pCamera) {
        m_pTrailCurve->SetPoints(CablePoints());
        m_pTrailMesh->Update(dt);
    }
    if (!m_bEffectStarted && !words.words.empty() && !completeFlag) {
        GetSceneEffectManager().ActivateEffect(words.words);
        m_bEffectStarted = true;
    }
    // Not played as a loop: it is started again whenever its channel has run out.
    if (!words.user_sound2.empty() && !CableChannelPlaying(m_BackSoundChannel))
        if (ISoundService* sounds = GetMediaServices().sound) m_BackSoundChannel = sounds->Play(words.user_sound2, false, "");
    if (ModalDialogStops()) return;
    if (!words.back_translate_2.empty() || (!words.back_translate_3.empty() && m_bMoving)) SetGameCursor(-1);
    StepTimedObjects(dt);
    if (!InputGateOpen()) return;
    LocationHost& host = GetLocationHost();
    const bool held = host.KeyHeld(CFieldMiniGame::kLeftButton);
    const bool released = host.KeyWentUp(CFieldMiniGame::kLeftButton);
    const bool pressed = host.KeyWentDown(CFieldMiniGame::kLeftButton);
    const engVector pointer = PointerNow();
    TSpriteStates* hovered = FindSpriteUnderPointer(pointer);
    auto lights = [](const TSpriteStates* s) { return s && (s->mutex == kDoorMutex || s->id == kCameraId); };
    // Only the door and the camera light up under the pointer, and an image above hover is left
    // alone.
    if (lights(hovered) && hovered->m_nImage < kImageHover) SetSpriteImageRow(hovered, kImageHover);
    if (m_pHoverSprite && m_pHoverSprite != hovered && lights(m_pHoverSprite) && m_pHoverSprite->m_nImage < kImagePressed)
        SetSpriteImageRow(m_pHoverSprite, kImageNormal);
    m_pHoverSprite = hovered;
    SetCursorFromSprite(hovered);
    // The pointer sprite follows the pointer inside the rectangle of back_fx_pos and
    // back_fx_up_pos; with an x of 0 there is no limit and it follows everywhere.
    if (m_pPointerSprite && (words.back_fx_pos.x == 0.0f ||
                             (pointer.x >= words.back_fx_pos.x && pointer.x <= words.back_fx_pos.x + words.back_fx_up_pos.x &&
                              pointer.y >= words.back_fx_pos.y && pointer.y <= words.back_fx_pos.y + words.back_fx_up_pos.y)))
        // mend: the sprite is drawn at the field origin plus its place; given the pointer as its
        // place, as written, it would follow one origin away from the pointer.
        m_pPointerSprite->position = pointer - m_vFieldOrigin + m_pPointerSprite->icon_position;
    IParticleService* particles = GetMediaServices().particles;
    switch (m_nPhase) {
        case kPhasePlay: StepPlay(dt, held, released, pressed, pointer, hovered); break;
        case kPhaseParticle:
            if (m_nParticle < 0 || !particles) {
                m_nPhase = kPhaseSolvedCable;
                break;
            }
            m_fParticleTime += dt;
            if (m_fParticleTime >= Finite(words.pause_time)) {
                m_nPhase = kPhaseSolvedCable;
            } else {
                particles->UpdateEmitter(m_nParticle, dt);
                completeFlag = false;
            }
            break;
        case kPhaseFailure: StepFailure(dt); break;
        case kPhaseEnd: StepEnd(); break;
        case kPhaseLevelMovie:
            if (m_pLevelMovie) m_pLevelMovie->Update(dt);
            if (!m_pLevelMovie || m_pLevelMovie->IsFinished()) {
                DestroyGameMovie(m_pLevelMovie);
                // The same choice as in TestExit, made here once the movie is over: with max_count
                // 2, leaving level 2 gives 3 and so the end.
                if (m_nLevel > words.max_count)
                    m_nPhase = kPhaseEnd;
                else
                    StartLevel();
            }
            break;
        case kPhaseDoor: StepDoor(dt); break;
        case kPhaseLockOpening: StepLockOpening(dt); break;
        case kPhaseDemo: StepDemo(dt); break;
        default: break;
    }
    // Tested after the switch, so a phase that ends in the solved state completes the game in the
    // same frame.
    if (m_nPhase == kPhaseSolvedCable) {
        StopChannel(m_BackSoundChannel);
        StopChannel(m_DragLoopChannel);
        completeFlag = true;
    }
    // Stored last, because the steps above compare the pointer with its place in the frame before.
    m_vLastMouse = pointer;
    StepHintButton();
}

// ---- drawing ----

void CMoveInPath_6::DrawMovie(IMoviePlayer* movie, const engVector& at) const {
    if (movie) DrawMovieAt(movie, at);
}

void CMoveInPath_6::DrawDarkness(const TSpriteStates& frame) {
    Sprite* image = ShownSpriteImage(&frame);
    if (!image || !m_pCamera) return;
    const uint32_t opaque = 0xFFFFFFFFu;
    const engVector at = m_pCamera->position + m_vFieldOrigin;
    RenderSprite(image, at.x, at.y, 0.0f, 1.0f, 1.0f, &opaque);
    // The low byte of need_angle is the strength of the darkness: 200 stays 200, while 300 becomes
    // 44.
    const float alpha = static_cast<float>(frame.need_angle & 0xFF);
    for (const std::vector<float>& rect : DarknessRects()) DrawDarkRect(rect[0], rect[1], rect[2], rect[3], alpha);
}

// Draws one sprite with the movies that belong to it. The darkness frame is left out here, as
// Render draws it after the other sprites.
void CMoveInPath_6::DrawSpriteTurn(TSpriteStates& sprite) {
    const uint32_t colour = DrawColour();
    // A lock that had a game and whose counter is now 0 is solved. Clearing visible does more than
    // hide it: the camera no longer meets it, since HandleObjectsUnderCamera skips sprites that
    // are not visible.
    if (sprite.mutex == kLockMutex && sprite.first_state != 0 && sprite.m_nCounter == 0 &&
        !sprite.m_vImages[TSpriteStates::kStatesList].empty())
        sprite.visible = false;
    if (sprite.visible && sprite.id != kDarknessId)
        if (Sprite* image = ShownSpriteImage(&sprite)) {
            // The developer's view: the collision pictures in place of the looks.
            if (m_bMaskView && sprite.m_pMaskSprite) image = sprite.m_pMaskSprite;
            uint32_t own = colour;
            // Keeps the red, green and blue of the common colour and puts the sprite's own
            // strength into the top byte: a drawAlpha of 128 gives 0x80 there.
            if (sprite.mutex == kFadeMutex)
                own = (colour & 0x00FFFFFFu) | (static_cast<uint32_t>(std::clamp(sprite.drawAlpha, 0.0f, 255.0f)) << 24);
            const engVector at = m_vFieldOrigin + sprite.position;
            RenderSprite(image, at.x, at.y, sprite.m_fAngle, 1.0f, 1.0f, &own);
        }
    if (sprite.visible && sprite.m_pMovie && sprite.m_pMovie2)
        DrawMovie(sprite.accept_good_state ? sprite.m_pMovie : sprite.m_pMovie2, sprite.position);
    else if (sprite.visible && sprite.mutex == kLockMutex && sprite.m_pMovie && &sprite != m_pEventSprite)
        DrawMovie(sprite.m_pMovie, sprite.position);
    // Does not ask whether the sprite is visible, because an opening lock has been hidden before
    // its movie starts.
    if (&sprite == m_pEventSprite) {
        DrawMovie(m_pFailMovie, sprite.position);
        DrawMovie(m_pOpenMovie, sprite.position);
    }
}

// Draws in the order of the sprite list, then the darkness, the camera's video, the movie between
// levels and the win effect, so these last three are not covered by the darkness.
void CMoveInPath_6::Render() {
    m_bMaskView = GetGuiHost().CheatMode() && GetLocationHost().KeyHeld(kTabKey);
    const bool clipped = words.back_fx_pos.x != 0.0f && words.back_fx_up_pos.x != 0.0f;
    if (clipped) SetClipRect(words.back_fx_pos, words.back_fx_up_pos);
    const int ribbon = words.matrix_fill.empty() ? -1 : std::atoi(words.matrix_fill.c_str());
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        // The ribbon comes just before the sprite that lent it its picture, so the place of that
        // sprite in the list decides what lies above and below it.
        if (sprite.id == ribbon && m_pTrailMesh) m_pTrailMesh->RenderAt(0.0f, 0.0f);
        DrawSpriteTurn(sprite);
    }
    // Last of the sprites, the darkness frame over them all.
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.id == kDarknessId && sprite.visible) DrawDarkness(sprite);
    if (m_pVideo && m_pVideo->IsOpened() && m_pCamera && m_pCamera->visible)
        m_pVideo->Render(static_cast<uint8_t>(std::clamp(GetGameAlpha(), 0, 255)));
    if (m_nPhase == kPhaseLevelMovie && m_pLevelMovie && !m_pLevelMovie->IsFinished()) DrawMovie(m_pLevelMovie, {});
    if (IParticleService* particles = GetMediaServices().particles)
        if (m_nParticle >= 0 && particles->IsWorking(m_nParticle)) particles->RenderEmitter(m_nParticle);
    // Undone only when it was set above, so that the clipping does not carry over to whatever is
    // drawn next.
    if (clipped) ResetClipping();
}
