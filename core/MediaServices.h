// Narrow interfaces through which the object model's handle records reach sound, particles,
// movies and fonts; the media subsystems implement them and register them at start-up.
#pragma once
#include <cstdint>
#include <string>

#include "core/RefCounter.h"
#include "engine/util/engVector.h"

struct CRenderContext;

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
};

class IParticleService {
public:
    virtual ~IParticleService() = default;
    virtual int CreateEmitter(const std::string& name) = 0;  // -1 when unknown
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
    virtual void RenderEmitter(int emitter) {}
};

class IMoviePlayer {
public:
    virtual ~IMoviePlayer() = default;
    virtual void Reset(bool rebuildLayers) = 0;
    virtual void Update(float dt) = 0;
    virtual void RenderWithContext(const CRenderContext* ctx) = 0;
    virtual bool IsFinished() = 0;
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
};

class IMovieService {
public:
    virtual ~IMovieService() = default;
    virtual IMoviePlayer* CreateMovie(const std::string& name) = 0;  // null for an unknown movie
    virtual void DestroyMovie(IMoviePlayer* player) = 0;
    virtual void ReleaseLater(IMoviePlayer* player) = 0;
    virtual IMoviePlayer* FindMovie(const std::string& name) = 0;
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

// The world objects of the running game, by name (the world-object layer fills it in).
class IWorldObjectService {
public:
    virtual ~IWorldObjectService() = default;
    // Makes the object of that name in the running game visible, and enabled too when asked;
    // an unknown name does nothing.
    virtual void ShowObjectInGame(const std::string& name, bool enable) = 0;
};

struct MediaServices {
    ISoundService* sound = nullptr;
    IParticleService* particles = nullptr;
    IMovieService* movies = nullptr;
    IWorldObjectService* worldObjects = nullptr;
    class IMaterial* appMaterial = nullptr;  // the application material of movie contexts
};
MediaServices& GetMediaServices();
