// Narrow interfaces through which the object model's handle records reach sound, particles,
// movies and fonts; the media subsystems implement them and register them at start-up.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "core/RefCounter.h"
#include "engine/util/engVector.h"

struct CRenderContext;
class Sprite;

// A playing sound channel, counted; the sound layer's channel type derives from ref_counter.
using SoundChannelHandle = intrusive_ptr<ref_counter>;

class ISoundService {
public:
    virtual ~ISoundService() = default;
    virtual SoundChannelHandle Play(const std::string& name, bool loop, const char* label) = 0;
    virtual void SetChannelVolume(ref_counter* channel, int volume) = 0;
    virtual void Stop(ref_counter* channel) = 0;
    virtual void FadeOutAndStop(ref_counter* channel) = 0;
    virtual bool IsPlaying(ref_counter* channel) = 0;
    virtual bool IsPaused(ref_counter* channel) = 0;
    virtual void Pause(ref_counter* channel) = 0;
    virtual void Resume(ref_counter* channel) = 0;
    // The channel plays silenced because its sound group was muted.
    virtual bool IsMuted(ref_counter* channel) { return false; }

    // --- what world objects ask by sound name: a channel of the name plays; every channel of the
    // name stops; a sound group is re-applied and muted; the back music is requested ---
    virtual bool IsPlayingName(const std::string& name) { return false; }
    virtual void StopName(const std::string& name) {}
    virtual void MuteGroup(int group) {}
    // Every playing channel pauses (a movie over the game).
    virtual void PauseAll() {}
    // Every paused channel resumes (rewound when asked); a group's volumes are applied again.
    virtual void ResumeAll(bool rewind) {}
    virtual void ReapplyGroupVolume(int group) {}
    virtual void PlayBackMusic(const std::string& name) {}
    // --- what dialogs ask: every playing channel of a name pauses or resumes; the name of the
    // back music requested last ---
    virtual void PauseName(const std::string& name) {}
    virtual void ResumeName(const std::string& name) {}
    virtual std::string BackMusicName() { return {}; }
};

class IParticleService {
public:
    virtual ~IParticleService() = default;
    virtual int CreateEmitter(const std::string& name) = 0;  // -1 when unknown
    // An emitter made with the program's hint-emitter option (forced: made whatever the particle's
    // difficulty level). Services without levels make it as any other.
    virtual int CreateHintEmitter(const std::string& name, bool forced) { return CreateEmitter(name); }
    virtual void StartEmitter(int emitter) = 0;
    virtual void SetEmitterLoopMode(int emitter, int mode) = 0;
    virtual void StopEmitter(int emitter, bool immediately) = 0;
    virtual void DestroyEmitter(int& emitter) = 0;  // sets it to -1
    virtual bool IsWorking(int emitter) = 0;
    // Interface controls move, advance and draw their emitters themselves.
    virtual void UpdateEmitter(int emitter, float dt) {}
    virtual void SetEmitterPosition(int emitter, float x, float y) {}
    // With carryParticles the particles already emitted move along with the emitter; without it
    // they stay where they are (the plain form above). Services that do not tell the two apart
    // need not override this one.
    virtual void SetEmitterPosition(int emitter, float x, float y, bool carryParticles) {
        SetEmitterPosition(emitter, x, y);
    }
    // The plain placement: the emitter's own file decides whether its live particles go along
    // (its position mode). Services without position modes place it as the plain form above.
    virtual void PlaceEmitter(int emitter, float x, float y) { SetEmitterPosition(emitter, x, y); }
    // Where the emitter stands now; false (and `at` left alone) for an emitter the service does not
    // know.
    virtual bool GetEmitterPosition(int emitter, engVector* at) { return false; }
    virtual void RenderEmitter(int emitter) {}
    // Drawn through a render context: every particle corner mapped by the context's matrix, its
    // alpha times the context's.
    virtual void RenderEmitterDirect(int emitter, const CRenderContext& ctx) {}
    // Sets the factor of a diagram (1: the particle number) on every particle type of the emitter
    // that has the diagram enabled.
    virtual void SetEmitterDiagramFactor(int emitter, int diagram, float factor) {}
    // The direction particles leave in (degrees, 0 right, 90 down); with the mode on, a change also
    // turns the particles already out about the emitter.
    virtual void SetEmitterDirectionMode(int emitter, float degrees, bool mode) {}

    // Sprite effects: the emission area becomes the sprite's opaque pixels (false when the emitter,
    // the sprite or its texture is missing); the emitter's scale; drawing where the emitter stands
    // (a place the effect has already mapped to the screen) with every particle's alpha lowered to a
    // cap.
    virtual bool ChangeEmitterImage(int emitter, Sprite* sprite) { return false; }
    virtual void SetEmitterScale(int emitter, float scale) {}
    virtual void RenderEmitterCapped(int emitter, uint8_t alphaCap) { RenderEmitter(emitter); }

    // World-object state emitters: how many live emitters were made of the name; whether the
    // particle of the name is shown now (the profile's switches and difficulty); the name's need
    // level (-1 unknown, 2 every difficulty); its flag to hide while a hint's splash is up. Services
    // without levels or switches answer one, allowed, every difficulty and no flag.
    virtual int CountEmitters(const std::string& name) { return 1; }
    virtual bool IsParticleShown(const std::string& name) { return true; }
    virtual int GetNeedLevel(const std::string& name) { return 2; }
    virtual bool HidesOnActiveHint(const std::string& name) { return false; }

    // Games that follow an emitter's particles: how many are alive (every type together; 0 for no
    // such emitter), and a walk over the live particles of one type in which each particle's place
    // is handed over and the particle moves to where the visitor leaves it. Services without
    // particles of their own answer 0 and walk nothing.
    virtual int LiveParticleCount(int emitter) { return 0; }
    virtual void ForEachLiveParticle(int emitter, int type, const std::function<void(engVector&)>& visit) {}
};

class IMoviePlayer {
public:
    virtual ~IMoviePlayer() = default;
    virtual void Reset(bool rebuildLayers) = 0;
    virtual void Update(float dt) = 0;
    virtual void RenderWithContext(const CRenderContext* ctx) = 0;
    virtual bool IsFinished() = 0;
    // Marks the movie ended (or not) where it stands: the inventory stops the movies of the element
    // the player carries so.
    virtual void SetFinished(bool finished) {}
    virtual void SetInUse(bool inUse) = 0;
    // What interface controls read and set on their players: the declared movie's name, the
    // enabled flag (a disabled player is neither advanced nor drawn), the play type ("type_play")
    // and the stop request; and drawing at a position with an optional scale.
    virtual const std::string& GetMovieName() {
        static const std::string none;
        return none;
    }
    virtual bool IsEnabled() { return true; }
    virtual void SetEnabled(bool enabled) {}
    virtual int GetPlayType() { return 0; }
    virtual void SetPlayType(int type) {}
    virtual bool StopRequested() { return false; }
    virtual void RequestStop() {}
    virtual void RenderAt(const engVector& position, const float* scale) {}
    // Stops the sounds of every layer (a control that holds its movies still).
    virtual void StopLayerSounds() {}
    // The alpha the whole movie is drawn with (a control hides a movie it keeps advancing).
    virtual void SetAlpha(uint8_t alpha) {}
    // Pauses and resumes the sounds of every layer (an interface item holding its animation).
    virtual void PauseLayerSounds() {}
    virtual void ResumeLayerSounds() {}
    // What a scene's decor sets and calls: the loop flag, the position it is drawn at, drawing
    // there, and freeing the layers before the player is deleted.
    virtual void SetLoop(bool loop) {}
    virtual void SetPosition(const engVector& position) {}
    virtual void Render() {}
    virtual void ReleaseLayers() {}

    // --- what world objects ask of a state's movie: dropping a finished part when a queued
    // follow-up part waits (true: the follow-up goes on); the skip and continue flags; preparing
    // the layer sounds; the kind of the current layer; whether its current part may be skipped;
    // starting the next timed layer; the layers'
    // placement (rotation, position, scale) ---
    virtual bool DropFinishedPart() { return false; }
    virtual void SetSkipped(bool skipped) {}
    virtual void SetContinue(bool on) {}
    virtual void PrepareLayerSounds() {}
    virtual int CurrentLayerKind() { return 0; }
    // The movie has run and its current part, a running layer that waits, may be skipped.
    virtual bool CanSkipCurrentPart() { return false; }
    virtual void StartNextTimedLayer() {}
    // Seconds from the current time to the movie's end (0 when unknown); whether the movie's own
    // skip button is shown under the mouse (a button state above normal).
    virtual float TimeLeft() { return 0; }
    virtual bool IsSkipButtonHovered() { return false; }
    struct LayerPlacement {
        float rotation = 0;
        engVector position;
        engVector scale{1, 1};
    };
    virtual int LayerCount() { return 0; }
    virtual bool GetLayerPlacement(int index, LayerPlacement& out) { return false; }
    virtual void SetLayerPlacement(int index, const LayerPlacement& placement) {}
    // The horizontal and vertical flips the layers' videos are drawn with (a world object hands
    // its own to the movies it draws).
    virtual void SetVideoFlips(bool horizontal, bool vertical) {}
};

class IMovieService {
public:
    virtual ~IMovieService() = default;
    virtual IMoviePlayer* CreateMovie(const std::string& name) = 0;  // null for an unknown movie
    virtual void DestroyMovie(IMoviePlayer* player) = 0;
    virtual void ReleaseLater(IMoviePlayer* player) = 0;
    virtual IMoviePlayer* FindMovie(const std::string& name) = 0;
    // Deletes the players queued by ReleaseLater (a scene does it once its resources are made).
    virtual void DestroyQueuedMovies() {}
    // World objects: the declared movie of that name has "hide_frame" set.
    virtual bool DeclaredMovieHidesFrame(const std::string& name) { return false; }

    // The main menu: the set of movie names played since the menu was last made (a player adds
    // its name each time it is reset while named), emptied when the menu is made.
    virtual void ClearPlayedMovies() {}
    virtual bool IsMoviePlayed(const std::string& name) { return false; }
};

// Instances of the declared frame animations, by id (-1 none; every call ignores -1). The
// animation layer implements it; without one no instance is made.
class IAnimationService {
public:
    virtual ~IAnimationService() = default;
    virtual int CreateAnimation(const std::string& name) { return -1; }  // -1 when not declared
    virtual void PlayAnimation(int id, bool fromStart) {}
    // Advances the instance; true when its animation ended in this update.
    virtual bool UpdateAnimation(int id, float dt) { return false; }
    virtual void RestartAnimation(int id) {}
    // Stops the instance where it is; it is finished once a non-looping sequence played through.
    virtual void StopAnimation(int id) {}
    virtual bool IsAnimationFinished(int id) { return false; }
    virtual void RenderAnimation(int id, float x, float y, float angle, float scale, uint8_t alpha) {}
    // Drops the instance (forced: at once) and sets the id to -1.
    virtual void ReleaseAnimation(int& id, bool forced) { id = -1; }
};

// A bitmap font as the text blocks use it.
class ITextFont {
public:
    virtual ~ITextFont() = default;
    virtual void Render(float x, float y, const std::wstring& text) = 0;
    virtual uint32_t GetColor() = 0;
    virtual void SetColor(uint32_t colour) = 0;
    virtual float GetScale() = 0;
    virtual void SetScale(float scale) = 0;
    virtual float GetRotation() = 0;
    virtual void SetRotation(float rotation) = 0;
};

struct MediaServices {
    ISoundService* sound = nullptr;
    IParticleService* particles = nullptr;
    IMovieService* movies = nullptr;
    IAnimationService* animations = nullptr;
    class IMaterial* appMaterial = nullptr;  // the application material of movie contexts
};
// The one table of the program, read by every frame of every world object: inline, so that a
// read is a load and not a call.
inline MediaServices& GetMediaServices() {
    static MediaServices services;
    return services;
}
