// Recording fakes of the media services (core/MediaServices.h) for the play tier's tests: frame
// animations that end when told, emitters that work until finished, movie players and sound
// channels, each keeping a log of the calls it got. Each installs itself while it lives.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/MediaServices.h"

struct FakeAnimations : IAnimationService {
    FakeAnimations() { GetMediaServices().animations = this; }
    ~FakeAnimations() override { GetMediaServices().animations = nullptr; }
    int CreateAnimation(const std::string& name) override {
        if (!known.count(name)) return -1;
        live.insert(next);
        names[next] = name;
        return next++;
    }
    void PlayAnimation(int id, bool fromStart) override { calls.push_back("play " + std::to_string(id)); }
    bool UpdateAnimation(int id, float dt) override {
        calls.push_back("update " + std::to_string(id));
        if (!endNext.erase(id)) return false;
        finished.insert(id);
        return true;
    }
    void RestartAnimation(int id) override {
        calls.push_back("restart " + std::to_string(id));
        finished.erase(id);
    }
    void StopAnimation(int id) override { calls.push_back("stop " + std::to_string(id)); }
    bool IsAnimationFinished(int id) override { return finished.count(id) > 0; }
    void RenderAnimation(int id, float x, float y, float angle, float scale, uint8_t alpha) override {
        calls.push_back("render " + std::to_string(id));
    }
    void ReleaseAnimation(int& id, bool forced) override {
        live.erase(id);
        id = -1;
    }
    int Updates(int id) const {
        int n = 0;
        for (const std::string& call : calls) n += call == "update " + std::to_string(id);
        return n;
    }
    std::set<std::string> known;
    std::set<int> endNext;  // instances whose next update reports the end
    std::set<int> finished;  // instances that report themselves finished (until restarted)
    std::set<int> live;
    std::map<int, std::string> names;
    std::vector<std::string> calls;
    int next = 1;
};

struct FakeParticles : IParticleService {
    FakeParticles() { GetMediaServices().particles = this; }
    ~FakeParticles() override { GetMediaServices().particles = nullptr; }
    int CreateEmitter(const std::string& name) override {
        if (!known.count(name)) return -1;
        working[next] = false;
        names[next] = name;
        return next++;
    }
    // The last live emitter made of the named particle; -1 when none lives.
    int Named(const std::string& name) const {
        int found = -1;
        for (const auto& [emitter, made] : names)
            if (made == name && working.count(emitter)) found = emitter;
        return found;
    }
    void StartEmitter(int emitter) override {
        working[emitter] = true;
        ++starts[emitter];
    }
    void SetEmitterLoopMode(int emitter, int mode) override { loopMode[emitter] = mode; }
    void StopEmitter(int emitter, bool immediately) override {
        working[emitter] = false;
        ++stops[emitter];
        if (immediately) particles.erase(emitter);
    }
    void DestroyEmitter(int& emitter) override {
        working.erase(emitter);
        particles.erase(emitter);
        destroyed.push_back(emitter);
        emitter = -1;
    }
    bool IsWorking(int emitter) override { return working.count(emitter) && working[emitter]; }
    void UpdateEmitter(int emitter, float) override { ++updates[emitter]; }
    void SetEmitterPosition(int emitter, float x, float y) override { positions[emitter] = {x, y}; }
    bool GetEmitterPosition(int emitter, engVector* at) override {
        if (!working.count(emitter)) return false;
        *at = positions.count(emitter) ? positions[emitter] : engVector{};
        return true;
    }
    void RenderEmitter(int emitter) override { rendered.push_back(emitter); }
    void RenderEmitterDirect(int emitter, const CRenderContext&) override { rendered.push_back(emitter); }
    void Finish(int emitter) { working[emitter] = false; }
    std::set<std::string> known;
    std::map<int, std::string> names;  // the particle each emitter was made of
    std::map<int, bool> working;  // live emitters
    std::map<int, int> starts, loopMode, stops, updates;
    std::vector<int> destroyed;  // every handle given back, in order
    std::map<int, engVector> positions;
    std::vector<int> rendered;
    int next = 1;

    // Sprite effects: the sprite an emitter's image came from, its scale, carried moves and the
    // alpha cap of each capped draw.
    bool ChangeEmitterImage(int emitter, Sprite* sprite) override {
        imageOf[emitter] = sprite;
        return working.count(emitter) > 0;
    }
    void SetEmitterScale(int emitter, float scale) override { scales[emitter] = scale; }
    void SetEmitterDirectionMode(int emitter, float degrees, bool mode) override {
        directions[emitter] = degrees;
        directionModes[emitter] = mode;
    }
    std::map<int, float> directions;
    std::map<int, bool> directionModes;
    void SetEmitterPosition(int emitter, float x, float y, bool carryParticles) override {
        positions[emitter] = {x, y};
        carried[emitter] = carryParticles;
        placedPlainly.erase(emitter);
    }
    // The plain placement: the last placement of the emitter was this one.
    void PlaceEmitter(int emitter, float x, float y) override {
        positions[emitter] = {x, y};
        carried.erase(emitter);
        placedPlainly.insert(emitter);
    }
    std::set<int> placedPlainly;
    void RenderEmitterCapped(int emitter, uint8_t alphaCap) override {
        rendered.push_back(emitter);
        caps[emitter] = alphaCap;
    }
    std::map<int, Sprite*> imageOf;
    std::map<int, float> scales;
    std::map<int, bool> carried;
    std::map<int, int> caps;

    // World-object state emitters: live emitters per name (counted only when a test sets one),
    // names not shown now, need levels and the names flagged to hide under a hint's splash.
    int CountEmitters(const std::string& name) override { return counts.count(name) ? counts[name] : 1; }
    bool IsParticleShown(const std::string& name) override { return !hiddenNames.count(name); }
    int GetNeedLevel(const std::string& name) override { return needLevels.count(name) ? needLevels[name] : 2; }
    bool HidesOnActiveHint(const std::string& name) override { return hintHidden.count(name) > 0; }
    std::map<std::string, int> counts, needLevels;
    std::set<std::string> hiddenNames, hintHidden;

    // Live particles: the places a test gives an emitter's particle types; the walk moves them where
    // the visitor leaves them, a stop at once or the emitter's end takes them away.
    int LiveParticleCount(int emitter) override {
        int count = 0;
        if (auto found = particles.find(emitter); found != particles.end())
            for (const auto& [type, places] : found->second) count += static_cast<int>(places.size());
        return count;
    }
    void ForEachLiveParticle(int emitter, int type, const std::function<void(engVector&)>& visit) override {
        auto found = particles.find(emitter);
        if (found == particles.end() || !found->second.count(type)) return;
        for (engVector& place : found->second[type]) visit(place);
    }
    std::map<int, std::map<int, std::vector<engVector>>> particles;
};

struct FakeMoviePlayer : IMoviePlayer {
    explicit FakeMoviePlayer(std::string n) : name(std::move(n)) {}
    void Reset(bool) override {}
    void Update(float dt) override { ++updates; }
    void RenderWithContext(const CRenderContext*) override {}
    bool IsFinished() override { return finished; }
    void SetInUse(bool) override {}
    const std::string& GetMovieName() override { return name; }
    void SetLoop(bool on) override { loop = on; }
    void SetPosition(const engVector& p) override { position = p; }
    void Render() override {
        ++renders;
        if (onRender) onRender();
    }
    void RenderAt(const engVector& p, const float*) override {
        ++rendersAt;
        renderedAt = p;
    }
    void SetAlpha(uint8_t a) override { alpha = a; }
    void ReleaseLayers() override { layersReleased = true; }
    void StartNextTimedLayer() override { ++nextLayers; }
    float TimeLeft() override { return timeLeft; }
    std::string name;
    float timeLeft = 0;  // what TimeLeft answers
    bool loop = false, layersReleased = false;
    bool finished = false;  // what IsFinished answers
    engVector position;
    int updates = 0, renders = 0;
    int rendersAt = 0;   // drawn at a position (the last one)
    engVector renderedAt;
    uint8_t alpha = 255;  // the alpha drawn with
    int nextLayers = 0;  // skips to the next timed layer
    std::function<void()> onRender;  // called by each Render, after the count
};

struct FakeMovieService : IMovieService {
    FakeMovieService() { GetMediaServices().movies = this; }
    ~FakeMovieService() override { GetMediaServices().movies = nullptr; }
    IMoviePlayer* CreateMovie(const std::string& name) override {
        if (!known.count(name)) return nullptr;
        players.push_back(std::make_unique<FakeMoviePlayer>(name));
        players.back()->timeLeft = length;
        live.insert(players.back().get());
        return players.back().get();
    }
    void DestroyMovie(IMoviePlayer* player) override { live.erase(player); }
    void ReleaseLater(IMoviePlayer* player) override { live.erase(player); }
    IMoviePlayer* FindMovie(const std::string&) override { return nullptr; }
    void DestroyQueuedMovies() override { ++queueFlushes; }
    void ClearPlayedMovies() override { played.clear(); }
    bool IsMoviePlayed(const std::string& name) override { return played.count(name) != 0; }
    std::set<std::string> known;
    float length = 0;  // the time left of every player made
    std::set<std::string> played;  // the main menu's set of played movie names
    std::vector<std::unique_ptr<FakeMoviePlayer>> players;
    std::set<IMoviePlayer*> live;
    int queueFlushes = 0;
};

// Sound channels that play until stopped.
struct FakeSoundService : ISoundService {
    struct Channel : ref_counter {
        std::string name;
        bool playing = true;
        bool loop = false;
    };
    FakeSoundService() { GetMediaServices().sound = this; }
    ~FakeSoundService() override { GetMediaServices().sound = nullptr; }
    SoundChannelHandle Play(const std::string& name, bool loop, const char*) override {
        auto* channel = new Channel;
        channel->name = name;
        channel->loop = loop;
        channels.push_back(channel);
        return SoundChannelHandle(channel);
    }
    void SetChannelVolume(ref_counter*, int) override {}
    void Stop(ref_counter* c) override { static_cast<Channel*>(c)->playing = false; }
    void FadeOutAndStop(ref_counter* c) override { Stop(c); }
    bool IsPlaying(ref_counter* c) override { return static_cast<Channel*>(c)->playing; }
    bool IsPaused(ref_counter*) override { return false; }
    void Pause(ref_counter*) override {}
    void Resume(ref_counter*) override {}
    // --- by name (world objects) ---
    bool IsPlayingName(const std::string& name) override { return Playing(name) > 0; }
    void StopName(const std::string& name) override {
        for (auto& c : channels)
            if (c->name == name) c->playing = false;
    }
    void MuteGroup(int group) override { mutedGroups.push_back(group); }
    void PlayBackMusic(const std::string& name) override { backMusic.push_back(name); }
    std::vector<int> mutedGroups;
    std::vector<std::string> backMusic;

    int Playing(const std::string& name) const {
        int n = 0;
        for (const auto& c : channels) n += c->name == name && c->playing;
        return n;
    }
    std::vector<intrusive_ptr<Channel>> channels;
};
