// The scene base and its decor; see BaseScene.h.
#include "scenes/BaseScene.h"

#include <memory>

#include "core/CoreEngine.h"
#include "core/MediaServices.h"
#include "core/Motion.h"
#include "data/MovieRecords.h"
#include "engine/files/GameLog.h"
#include "engine/resources/ResourceManager.h"
#include "engine/resources/ScriptCache.h"
#include "engine/system/Engine.h"
#include "gui/GuiManager.h"
#include "player/PlayerName.h"
#include "xml/XmlFiles.h"

namespace {

// Decor reaches its services through these lookups on each use instead of keeping pointers.
// Callers treat a null answer as "this kind of decor is absent", so a scene can still be created,
// stepped and released without the service.
IParticleService* DecorParticles() { return GetMediaServices().particles; }
IMovieService* DecorMovies() { return GetMediaServices().movies; }
IAnimationService* DecorAnimations() { return GetMediaServices().animations; }

// Turns parsed records into run-time entries, emptying the layer first. The records are moved out,
// so the caller's vector holds moved-from values afterwards. Nothing is stopped or destroyed here:
// a layer with live emitters or players must be released before it is filled again.
void FillDecorLayer(SceneDecorLayer& layer, std::vector<TMagicParticleDescStruct>& read) {
    layer.clear();
    layer.reserve(read.size());
    for (TMagicParticleDescStruct& desc : read) {
        SceneDecorEntry& entry = layer.emplace_back();
        entry.desc = std::move(desc);
        // The sound settings are taken from entry.desc, because desc was moved from just above.
        entry.sound.soundName = entry.desc.sound.name;
        entry.sound.loop = entry.desc.sound.loop;
        entry.sound.randomMin = entry.desc.sound.period_min;
        entry.sound.randomMax = entry.desc.sound.period_max;
    }
}

// The script must be there to make a scene from it; the engine's loader finds it in the game
// folder or the packs. What was read is held until the scene's resource manager has parsed it, so
// that the manager takes it as read instead of reading the file again.
bool SceneScriptReadable(const char* script, std::shared_ptr<const ScannedScript>* read) {
    Engine* engine = GetCoreEngine();
    // Without an engine the answer is true with nothing read, so Create still goes on to make its
    // resource manager.
    if (!engine) return true;
    *read = ReadScannedScript(*engine, script);
    return *read != nullptr;
}

float DecorRandom(float min, float max) {
    Engine* engine = GetCoreEngine();
    return engine ? engine->Random_Float(min, max) : min;
}

// One finished or working emitter of a particle entry, once a frame.
void StepParticleEntry(SceneDecorEntry& entry, float dt) {
    // An entry moves from working to waiting and back to working. A one-shot entry, or one asked
    // to stop, ends with its emitter destroyed instead.
    IParticleService* particles = DecorParticles();
    if (!particles || entry.emitter == -1) return;
    particles->UpdateEmitter(entry.emitter, dt);
    // A sound that does not loop counts its delay down and plays once it has run.
    PlaySoundRef(entry.sound, dt);
    if (particles->IsWorking(entry.emitter)) return;
    // Tested only once the emitter has stopped working, so a stop request lets the current run
    // finish. The -1 written below makes later updates and draws skip the entry.
    if (entry.stopRequest || !entry.desc.loop) {
        particles->DestroyEmitter(entry.emitter);
        entry.emitter = -1;
        entry.stopRequest = false;
        return;
    }
    // The first frame after a run only silences the sound and picks the pause; counting starts on
    // the next call. With a pause of 3 seconds and a dt of 0.5, the sixth call after this one
    // brings the timer to 0 and restarts the emitter.
    if (!entry.waiting) {
        entry.sound.Stop(0);
        entry.waiting = true;
        entry.pauseTimer = DecorRandom(entry.desc.period_time_min_limit, entry.desc.period_time_max_limit);
        return;
    }
    entry.pauseTimer -= dt;
    if (entry.pauseTimer > 0) return;
    particles->StartEmitter(entry.emitter);
    entry.waiting = false;
    entry.sound.Start();
}

}  // namespace

// Overwrites each emitter handle without destroying an old one, so the list must hold no live
// emitters when this is called.
void StartParticleList(SceneDecorLayer& list) {
    IParticleService* particles = DecorParticles();
    for (SceneDecorEntry& entry : list) {
        entry.emitter = particles ? particles->CreateEmitter(entry.desc.name) : -1;
        if (particles && entry.emitter != -1) {
            particles->StartEmitter(entry.emitter);
            particles->SetEmitterLoopMode(entry.emitter, entry.desc.loop ? 1 : 0);
        }
        entry.sound.Start();
    }
}

void UpdateParticleList(SceneDecorLayer& list, float dt) {
    for (SceneDecorEntry& entry : list) StepParticleEntry(entry, dt);
}

void RenderParticleList(SceneDecorLayer& list, const engVector* offset) {
    IParticleService* particles = DecorParticles();
    if (!particles) return;
    for (SceneDecorEntry& entry : list) {
        if (entry.emitter == -1 || !particles->IsWorking(entry.emitter)) continue;
        // The offset is added to a copy, so the record keeps its own position and a changing
        // offset does not pile up from frame to frame.
        engVector at = entry.desc.position;
        if (offset) at += *offset;
        particles->SetEmitterPosition(entry.emitter, at.x, at.y, true);
        particles->RenderEmitter(entry.emitter);
    }
}

// Sounds are stopped and entries dropped even when the particle service is gone. The list ends
// empty, so a second call does nothing.
void ReleaseParticleList(SceneDecorLayer& list) {
    IParticleService* particles = DecorParticles();
    for (SceneDecorEntry& entry : list) {
        if (particles && entry.emitter != -1) particles->DestroyEmitter(entry.emitter);
        entry.emitter = -1;
        entry.sound.Stop(0);
    }
    list.clear();
}

CBaseScene::CBaseScene() = default;

CBaseScene::~CBaseScene() = default;

bool CBaseScene::LoadSceneAnimations(const std::string& path) {
    if (path.empty()) return false;
    // Parsing into a local record keeps the present objects untouched when the file cannot be
    // read.
    TSceneAnimations read;
    if (!LoadXmlRecord(read, path.c_str(), "Animations")) return false;
    // Instances refer to these objects by index, so replacing the vector while instances from an
    // earlier load are alive would leave them pointing at the wrong objects. Release comes before
    // another load.
    animationObjects_ = std::move(read.Objects);
    IAnimationService* animations = DecorAnimations();
    IMovieService* movies = DecorMovies();
    for (size_t i = 0; i < animationObjects_.size(); ++i) {
        const THOObject& object = animationObjects_[i];
        if (object.type == 1 && animations) {
            const int handle = animations->CreateAnimation(object.name);
            if (handle == -1) continue;
            // Objects of other types and failed creations get no instance, so positions in the two
            // vectors differ and the object's index i is stored with the handle. The instance
            // starts out waiting for anim_begin seconds.
            animInstances_.push_back({handle, kAnimWaiting, object.anim_begin, object.under_gui, i});
            animations->PlayAnimation(handle, true);
        } else if (object.type == 3 && movies) {
            IMoviePlayer* player = movies->CreateMovie(object.name);
            if (!player) continue;
            if (object.loop) player->SetLoop(true);
            player->SetPosition(object.position);
            moviePlayers_.push_back(player);
        }
    }
    return true;
}

// The layer indices fix the drawing pass: 0 goes to the background, 1 to the scene and 2 to the
// front. Emitters start as soon as the file is read.
bool CBaseScene::LoadSceneParticles(const std::string& path) {
    if (path.empty()) return false;
    TSceneMagicParticles read;
    if (!LoadXmlRecord(read, path.c_str(), "ParticlesScene")) return false;
    FillDecorLayer(particleLayers_[0], read.lower_layer);
    FillDecorLayer(particleLayers_[1], read.middle_layer);
    FillDecorLayer(particleLayers_[2], read.upper_layer);
    for (SceneDecorLayer& layer : particleLayers_) StartParticleList(layer);
    return true;
}

// Uses the same record type as the particles under another root element. An entry whose movie
// could not be made stays in its layer with a null player, which updating, drawing and releasing
// skip.
bool CBaseScene::LoadSceneMovies(const std::string& path) {
    if (path.empty()) return false;
    TSceneMagicParticles read;
    if (!LoadXmlRecord(read, path.c_str(), "MoviesScene")) return false;
    FillDecorLayer(movieLayers_[0], read.lower_layer);
    FillDecorLayer(movieLayers_[1], read.middle_layer);
    FillDecorLayer(movieLayers_[2], read.upper_layer);
    IMovieService* movies = DecorMovies();
    for (SceneDecorLayer& layer : movieLayers_)
        for (SceneDecorEntry& entry : layer) entry.player = movies ? movies->CreateMovie(entry.desc.name) : nullptr;
    return true;
}

bool CBaseScene::Create(const char* script) {
    createProblem_.clear();
    // This early exit leaves the resource manager as it was and gives no problem text. A script
    // that cannot be read, by contrast, leaves the scene without a manager.
    if (!script || !*script) return false;
    resources_.reset();
    std::shared_ptr<const ScannedScript> read;
    if (!SceneScriptReadable(script, &read)) {
        createProblem_ = "its scene script " + std::string(script) + " cannot be read";
        LogGame("Scene script %s cannot be read", script);
        return false;
    }
    resources_ = std::make_unique<ResourceManager>(script);
    if (IMovieService* movies = DecorMovies()) movies->DestroyQueuedMovies();
    return true;
}

void CBaseScene::Update(float dt) {
    IAnimationService* animations = DecorAnimations();
    for (AnimInstance& instance : animInstances_) {
        if (instance.state == kAnimWaiting) {
            const float zero = 0;
            // The delay falls by one per second. The test for 0 below relies on ApproachValue
            // stopping exactly on its target.
            ApproachValue(instance.delay, zero, 1.0f, &dt);
            if (instance.delay == 0) instance.state = kAnimPlaying;
        } else if (animations && animations->UpdateAnimation(instance.handle, dt)) {
            // When UpdateAnimation answers true, the animation is rewound and rests for its
            // object's anim_idle seconds. With an anim_idle of 2 it is still drawn, but not
            // stepped, for about two seconds.
            animations->RestartAnimation(instance.handle);
            instance.state = kAnimWaiting;
            instance.delay = animationObjects_[instance.object].anim_idle;
        }
    }
    for (SceneDecorLayer& layer : particleLayers_) UpdateParticleList(layer, dt);
    for (SceneDecorLayer& layer : movieLayers_)
        for (SceneDecorEntry& entry : layer)
            if (entry.player) entry.player->Update(dt);
    // No null test is needed, since LoadSceneAnimations adds only players that were really made.
    for (IMoviePlayer* player : moviePlayers_) player->Update(dt);
}

void CBaseScene::RenderMovieLayer(SceneDecorLayer& layer) {
    for (SceneDecorEntry& entry : layer)
        if (entry.player) entry.player->Render();
}

// Draws just the instances whose flag matches, so the scene pass and the front pass together draw
// each instance once. Waiting instances are drawn too.
void CBaseScene::RenderAnimInstances(bool underGui) {
    IAnimationService* animations = DecorAnimations();
    if (!animations) return;
    for (const AnimInstance& instance : animInstances_) {
        if (instance.underGui != underGui) continue;
        const THOObject& object = animationObjects_[instance.object];
        animations->RenderAnimation(instance.handle, object.position.x, object.position.y, object.rotation, 1.0f, 255);
    }
}

void CBaseScene::RenderBackgroundLayer() {
    RenderMovieLayer(movieLayers_[0]);
    RenderParticleList(particleLayers_[0], nullptr);
}

void CBaseScene::RenderSceneLayer() {
    RenderAnimInstances(true);
    RenderMovieLayer(movieLayers_[1]);
    RenderParticleList(particleLayers_[1], nullptr);
}

// The call order is the stacking order: animations lie lowest, then the movies from the animations
// file, then the upper movie layer, with the upper particles on top.
void CBaseScene::RenderFrontLayer() {
    RenderAnimInstances(false);
    for (IMoviePlayer* player : moviePlayers_) player->Render();
    RenderMovieLayer(movieLayers_[2]);
    RenderParticleList(particleLayers_[2], nullptr);
}

// Each list is emptied once its handles are given back, so calling this again destroys nothing
// twice.
void CBaseScene::Release() {
    resources_.reset();
    if (CGuiManager* gui = GuiManagerIfAlive()) gui->ResetLayout();
    IAnimationService* animations = DecorAnimations();
    for (AnimInstance& instance : animInstances_)
        if (animations) animations->ReleaseAnimation(instance.handle, true);
    animInstances_.clear();
    IMovieService* movies = DecorMovies();
    for (IMoviePlayer* player : moviePlayers_) {
        // A player gives up its layers while it still exists; after DestroyMovie the pointer must
        // not be used.
        player->ReleaseLayers();
        if (movies) movies->DestroyMovie(player);
    }
    moviePlayers_.clear();
    for (SceneDecorLayer& layer : particleLayers_) ReleaseParticleList(layer);
    for (SceneDecorLayer& layer : movieLayers_) {
        for (SceneDecorEntry& entry : layer)
            if (entry.player && movies) movies->DestroyMovie(entry.player);
        layer.clear();
    }
}
