// The hint shown when the player uses a hint: after an optional movie on the hint button and a
// delay, a particle flies from the start point to the target along a randomised five-point curve,
// or two scanner lines close in on it; at the target an arrival emitter and a burst play with a
// sound, and when they have run out the hint sends game event 2. Game event 9 (or StartFade)
// fades it out wherever it is. Phases: 0 idle, 1 delay, 2 travel, 3 at target, 4 finishing the
// travel.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/MediaServices.h"
#include "engine/util/engVector.h"

class CBaseGame;
class CBaseGui;
class CWorldObject;

class CParticleHint {
public:
    enum Phase { PhaseIdle = 0, PhaseDelay = 1, PhaseTravel = 2, PhaseAtTarget = 3, PhaseFinishing = 4 };
    static constexpr const char* kDefaultParticle = "Get_Hint";

    // A null or empty particle name takes "Get_Hint".
    CParticleHint(CBaseGame* owner, const char* particleName);
    virtual ~CParticleHint();
    CParticleHint(const CParticleHint&) = delete;
    CParticleHint& operator=(const CParticleHint&) = delete;

    virtual void Init();
    virtual void SetSecondParticle(const std::string& name);
    // Destroys the six emitters, stops and drops the sound and leaves the message hub.
    virtual void Release();
    virtual void Update(float dt);
    virtual void Render();
    // The target point; a given start point is taken with the scene scroll added. With a move
    // emitter the travel curve is drawn anew and the emitter jumps to the start.
    virtual void SetPoints(const engVector& target, const engVector* start);
    // Aims at the object: its position, plus the owner's scale times half its picture, plus its
    // state's "hint_delta". The object is only remembered weakly: once it is freed the hint forgets
    // it and keeps flying to the point.
    virtual void SetTargetObject(CWorldObject* object, const engVector* start);
    virtual CWorldObject* GetTargetObject();
    virtual void SetOwnerFlag(bool on) { ownerFlag = on; }
    virtual bool GetOwnerFlag() { return ownerFlag; }
    virtual void SetPhase(int n);
    virtual int GetPhase() { return phase; }
    virtual engVector GetTargetPoint() { return targetPoint; }
    virtual void SetMainParticle(const std::string& name);
    // Fades out over the seconds (0: at 3000 alpha units per second); only while the hint runs
    // and no fade does.
    virtual void StartFade(float seconds);
    virtual void UpdateMove(float dt);
    virtual void UpdateAtTarget(float dt);
    void SetUseSecondParticle(bool on) { useSecondParticle = on; }

    // Read-outs for the owner and tests.
    float Alpha() const { return alpha; }
    bool IsFading() const { return fading; }
    float Progress() const { return progress; }
    int MoveEmitter() const { return moveEmitter; }

    // The program's hint-emitter option, passed to every emitter the hints create.
    static bool& HintEmitterOption();
    // Where Init finds the program's hint button: the location interface's hint button by default.
    static std::function<CBaseGui*()>& HintButtonSource();

private:
    static void OnFadeEvent(uintptr_t sender, uintptr_t data);
    int MakeEmitter(const std::string& name);
    void StopEmitter(int emitter);
    bool Working(int emitter);
    void Advance(int emitter, float dt);
    void Draw(int emitter, float x, float y, bool place);
    void DrawHere(int emitter);
    void ReplaceSound(const char* name, bool loop);
    void StopSound();
    void StopAll();
    int ArrivalEmitter() const;
    void FinishHint();
    void BuildCurve(const engVector& start);
    bool HasScanners() const { return scannerHorizontal != -1 && scannerVertical != -1; }

    std::string hintMovieName;
    CBaseGui* movieControl = nullptr;
    CBaseGame* owner = nullptr;
    CBaseGui* hintButton = nullptr;
    int scannerHorizontal = -1, scannerVertical = -1, scannerBurst = -1;
    engVector scannerPoint;
    float scannerHorDeltaX = 0, scannerHorDeltaY = 0, scannerVerDeltaX = 0, scannerVerDeltaY = 0;
    int mainEmitter = -1;
    int secondEmitter = -1;
    std::string secondParticleName;
    int phase = PhaseIdle;
    float alpha = 255;
    CWorldObject* targetObject = nullptr;
    std::weak_ptr<void> targetAlive;  // expires when the target object is freed
    engVector startPoint;
    engVector targetPoint;
    int moveEmitter = -1;
    float progress = 0;
    float speed = 0;
    engVector firstTarget;
    float deviation = 0;
    std::vector<engVector> curve;
    float delayTimer = 0;
    bool ownerFlag = false;
    bool fading = false;
    float fadeRate = 100;
    std::string mainParticleName;
    float scannerSpeed = 1;
    SoundChannelHandle sound;
    bool useSecondParticle = false;
    bool listening = false;
};

// Installs the hint particles into the game modes' hooks (game/ParticleHintHooks.h).
void InstallParticleHintHooks();
