/*
 * Plays a hint effect made of particle emitters that travel or sweep to a target point and then
 * burn there until they run out. Init creates the emitters from the hint button's parameters,
 * SetTargetObject or SetPoints fixes the target, and SetPhase starts the sequence. After that
 * Update moves the phase on from the emitters' working state and timers, and Render draws what the
 * phase calls for. Emitters are integer handles shared by all these steps, with -1 for none.
 * SetPoints must follow Init, because the travel curve is built only once the move emitter exists.
 */
#include "world/ParticleHint.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/CoreEngine.h"
#include "core/EventManager.h"
#include "core/Motion.h"
#include "data/CommonRecords.h"
#include "engine/gfx/Sprite.h"
#include "engine/system/Engine.h"
#include "flow/HintButton.h"
#include "flow/SceneScroll.h"
#include "game/BaseGame.h"
#include "game/ParticleHintHooks.h"
#include "gui/BaseGui.h"
#include "world/WorldObject.h"
#include "world/WorldObjectRegistry.h"

namespace {
constexpr int kHintGameEventType = 1;
constexpr int kHintEventEnded = 2;
constexpr int kHintEventFade = 9;
constexpr int kHintPlayMovieMessage = 36;  // GBM_PLAYMOVIE
constexpr const char* kHintEmptySprite = "spt_f-empty";

// Leading digits are enough: "12abc" gives 12, while "abc" and the empty text give the fallback.
float HintParamFloat(const std::string& text, float fallback) {
    if (text.empty()) return fallback;
    char* end = nullptr;
    const float value = std::strtof(text.c_str(), &end);
    return end == text.c_str() ? fallback : value;
}

// "XxY": two numbers separated by 'x'.
engVector HintParamPoint(const std::string& text) {
    // "100x200" gives (100, 200). Text without an 'x' sets only the first number, so "100" gives
    // (100, 0). Cutting first also keeps strtof from reading "0x10" as hexadecimal: it becomes (0,
    // 10).
    const size_t cut = text.find('x');
    if (cut == std::string::npos) return {HintParamFloat(text, 0), 0};
    return {HintParamFloat(text.substr(0, cut), 0), HintParamFloat(text.substr(cut + 1), 0)};
}

// The text of the control's named parameter record; null when it has none of that name.
const std::string* HintParamRecord(CBaseGui* control, const char* name) {
    // The first record of that name wins. The result points into the control's own record, so it
    // must not be kept past a change to that list.
    for (const CParams& record : control->additionalParams)
        if (record.parameter == name) return &record.value;
    return nullptr;
}

// Without an engine the result is the low bound, not the middle: a call with (-5, 5) gives -5.
float HintRandomFloat(float low, float high) {
    Engine* engine = GetCoreEngine();
    return engine ? engine->Random_Float(low, high) : low;
}

int HintRandomInt() {
    Engine* engine = GetCoreEngine();
    return engine ? engine->Random_Int(0, 0x7FFF) : 0;
}

// The object's picture for aiming: the state's mask sprite, the state's sprite, the description's
// sprite, the first that exists and is not the empty placeholder.
Sprite* HintTargetPicture(CWorldObject* object) {
    // Candidates in order of preference. A name is looked up among the location sprites and then
    // the instrument sprites before the next name gets its turn.
    std::vector<std::string> names;
    if (const TStateHidingObjDesc* state = object->GetCurrentState()) {
        names.push_back(state->mask_sprite);
        names.push_back(state->sprite);
    }
    if (const THidingObjectDesc* desc = object->GetDescription()) names.push_back(desc->sprite);
    CWorldObjectRegistry& registry = GetWorldObjectRegistry();
    for (const std::string& name : names) {
        if (name.empty() || name == kHintEmptySprite) continue;
        Sprite* sprite = registry.GetLocationSprite(name);
        if (!sprite) sprite = registry.GetInstrumentSprite(name);
        if (sprite) return sprite;
    }
    return nullptr;
}
}  // namespace

// One switch shared by every hint. It is read when an emitter is created, so a change leaves
// existing emitters as they are.
bool& CParticleHint::HintEmitterOption() {
    static bool option = false;
    return option;
}

// Returned by reference so that the lookup can be replaced. It may also be set to an empty
// function, which Init treats as having no button.
std::function<CBaseGui*()>& CParticleHint::HintButtonSource() {
    static std::function<CBaseGui*()> source = [] { return GetHintButton(); };
    return source;
}

// A null or empty name selects the default particle. No emitter exists until Init or one of the
// particle setters runs.
CParticleHint::CParticleHint(CBaseGame* ownerGame, const char* particleName)
    : owner(ownerGame), mainParticleName(particleName && *particleName ? particleName : kDefaultParticle) {}

// Release may already have run, as in the destroy hook. The second pass then finds only -1
// handles, no sound and no listener, and changes nothing.
CParticleHint::~CParticleHint() { Release(); }

int CParticleHint::MakeEmitter(const std::string& name) {
    IParticleService* particles = GetMediaServices().particles;
    if (!particles || name.empty()) return -1;
    return particles->CreateHintEmitter(name, HintEmitterOption());
}

void CParticleHint::StopEmitter(int emitter) {
    IParticleService* particles = GetMediaServices().particles;
    if (particles && emitter != -1) particles->StopEmitter(emitter, false);
}

bool CParticleHint::Working(int emitter) {
    IParticleService* particles = GetMediaServices().particles;
    return particles && emitter != -1 && particles->IsWorking(emitter);
}

void CParticleHint::Advance(int emitter, float dt) {
    IParticleService* particles = GetMediaServices().particles;
    if (particles && emitter != -1) particles->UpdateEmitter(emitter, dt);
}

void CParticleHint::Draw(int emitter, float x, float y, bool place) {
    IParticleService* particles = GetMediaServices().particles;
    if (!particles || emitter == -1) return;
    // Without place the emitter is drawn wherever it was last put, and x and y are ignored.
    if (place) particles->PlaceEmitter(emitter, x, y);
    const float a = fading ? alpha : 255.0f;
    // Clamped before the cast, since converting a float outside the range of uint8_t is undefined.
    // A half-faded 127.5 becomes 127.
    particles->RenderEmitterCapped(emitter, static_cast<uint8_t>(std::clamp(a, 0.0f, 255.0f)));
}

void CParticleHint::DrawHere(int emitter) { Draw(emitter, 0, 0, false); }

void CParticleHint::StopSound() {
    ISoundService* service = GetMediaServices().sound;
    if (service && sound) service->Stop(sound.get());
    sound.reset();
}

void CParticleHint::ReplaceSound(const char* name, bool loop) {
    // The old sound goes first, so the looping scanner sound ends when the arrival sound takes
    // over.
    StopSound();
    if (ISoundService* service = GetMediaServices().sound) sound = service->Play(name, loop, "CParticleHint");
}

void CParticleHint::StopAll() {
    for (int emitter : {mainEmitter, secondEmitter, moveEmitter, scannerHorizontal, scannerVertical, scannerBurst})
        StopEmitter(emitter);
}

// The emitter whose end finishes the hint: Update waits on this one alone, even when both arrival
// emitters are running.
int CParticleHint::ArrivalEmitter() const {
    return useSecondParticle && secondEmitter != -1 ? secondEmitter : mainEmitter;
}

// The data value is the hint's own address, given to AddListener in Init. This route fades over
// one second.
void CParticleHint::OnFadeEvent(uintptr_t, uintptr_t data) { reinterpret_cast<CParticleHint*>(data)->StartFade(1); }

// Handles are overwritten without destroying what they held, so a repeated Init needs a Release
// before it. secondEmitter is left alone, which is why SetSecondParticle may come first.
void CParticleHint::Init() {
    mainEmitter = MakeEmitter(mainParticleName);
    hintButton = HintButtonSource() ? HintButtonSource()() : nullptr;
    if (CBaseGui* button = hintButton) {
        moveEmitter = MakeEmitter(button->GetParamValue("move_particle_name"));
        if (moveEmitter != -1) {
            speed = HintParamFloat(button->GetParamValue("move_particle_speed"), 0);
            firstTarget = HintParamPoint(button->GetParamValue("move_particle_first_target_pos"));
            deviation = HintParamFloat(button->GetParamValue("move_particle_first_target_pos_deviation"), 0);
        }
        hintMovieName = button->GetParamValue("on_hint_movie");
        if (!hintMovieName.empty()) {
            const std::string controlName = button->GetParamValue("on_hint_movie_ctrl");
            // Without this control PhaseDelay has nothing to play and passes straight on to
            // PhaseTravel.
            if (!controlName.empty()) movieControl = button->FindChild(controlName, true);
        }
        // The scanners are an alternative to the travelling emitter, so they are created only when
        // that one is absent.
        if (moveEmitter == -1) {
            if (const std::string* text = HintParamRecord(button, "scanner_fx_hor")) scannerHorizontal = MakeEmitter(*text);
            if (const std::string* text = HintParamRecord(button, "scanner_fx_ver")) scannerVertical = MakeEmitter(*text);
            if (const std::string* text = HintParamRecord(button, "scanner_fx_explode")) scannerBurst = MakeEmitter(*text);
            auto number = [&](const char* name, float fallback) {
                const std::string* text = HintParamRecord(button, name);
                return text ? HintParamFloat(*text, fallback) : fallback;
            };
            scannerHorDeltaX = number("scanner_hor_deltax", 0);
            scannerHorDeltaY = number("scanner_hor_deltay", 0);
            scannerVerDeltaX = number("scanner_ver_deltax", 0);
            scannerVerDeltaY = number("scanner_ver_deltay", 0);
            scannerSpeed = number("scanner_speed", 1);
        }
    }
    // Guards against registering twice, which a repeated Init would otherwise do.
    if (!listening) {
        GetEventManager().AddListener(kHintGameEventType, kHintEventFade, kAnySender, reinterpret_cast<uintptr_t>(this),
                                      &CParticleHint::OnFadeEvent);
        listening = true;
    }
}

void CParticleHint::Release() {
    if (IParticleService* particles = GetMediaServices().particles)
        for (int* emitter :
             {&mainEmitter, &secondEmitter, &moveEmitter, &scannerHorizontal, &scannerVertical, &scannerBurst})
            if (*emitter != -1) particles->DestroyEmitter(*emitter);
    // Reset even when there is no particle service, so that no later call uses a stale handle.
    mainEmitter = secondEmitter = moveEmitter = scannerHorizontal = scannerVertical = scannerBurst = -1;
    StopSound();
    // The event manager holds this object's raw address. Left registered, a fade event after
    // deletion would call into freed memory.
    if (listening) GetEventManager().RemoveListenersOf(reinterpret_cast<uintptr_t>(this));
    listening = false;
}

// Always builds a new emitter, even for an unchanged name. An empty name just removes the current
// one.
void CParticleHint::SetSecondParticle(const std::string& name) {
    secondParticleName = name;
    if (IParticleService* particles = GetMediaServices().particles)
        if (secondEmitter != -1) particles->DestroyEmitter(secondEmitter);
    secondEmitter = MakeEmitter(name);
}

void CParticleHint::SetMainParticle(const std::string& name) {
    // An unchanged name keeps the current emitter and whatever it is playing.
    if (name == mainParticleName) return;
    mainParticleName = name;
    if (IParticleService* particles = GetMediaServices().particles)
        if (mainEmitter != -1) particles->DestroyEmitter(mainEmitter);
    mainEmitter = MakeEmitter(name);
}

CWorldObject* CParticleHint::GetTargetObject() {
    // The life token expires with the object, so a destroyed target is reported as null and never
    // as a dangling pointer.
    if (targetObject && targetAlive.expired()) targetObject = nullptr;
    return targetObject;
}

// Aims at the middle of the object's picture. An object at (100, 50) with a 40 by 20 picture and
// scale 2 gives (140, 70), to which the state's hint_delta is added unscaled. The point is
// computed once here; Update does not follow an object that moves later. A null object clears the
// target but leaves the points as they were.
void CParticleHint::SetTargetObject(CWorldObject* object, const engVector* start) {
    targetObject = object;
    targetAlive = object ? object->LifeToken() : std::weak_ptr<void>{};
    if (!object) return;
    engVector point = *object->GetPosition();
    if (Sprite* picture = HintTargetPicture(object)) {
        const float scale = owner ? owner->scale : 1.0f;
        point.x += scale * picture->GetWidth() * 0.5f;
        point.y += scale * picture->GetHeight() * 0.5f;
    }
    if (const TStateHidingObjDesc* state = object->GetCurrentState()) point += state->hint_delta;
    SetPoints(point, start);
}

// Five control points: start, a bend, the first target f, a second bend, and the target t. The
// bends are midpoints scaled about the coordinate origin, by 0.75 and 1.25. With start (0, 0), f
// (400, 200) and t (800, 400) they are (150, 75) and (750, 375). A Bezier curve is sure to pass
// only through its two ends, so f pulls the path towards itself rather than being a stop on it.
void CParticleHint::BuildCurve(const engVector& start) {
    const engVector f{firstTarget.x + HintRandomFloat(-deviation, deviation),
                      firstTarget.y + HintRandomFloat(-deviation, deviation)};
    const engVector& t = targetPoint;
    curve = {start,
             {0.75f * (start.x + f.x) * 0.5f, 0.75f * (start.y + f.y) * 0.5f},
             f,
             {1.25f * (f.x + t.x) * 0.5f, 1.25f * (f.y + t.y) * 0.5f},
             t};
}

void CParticleHint::SetPoints(const engVector& target, const engVector* start) {
    targetPoint = target;
    // Only the start gets the scene's scroll offset added; the target is used as given. Without a
    // start the previous startPoint is used again.
    if (start) {
        const engVector scroll = GetSceneScroll().offset;
        startPoint = {start->x + scroll.x, start->y + scroll.y};
    }
    if (moveEmitter == -1) return;
    BuildCurve(startPoint);
    progress = 0;
    if (IParticleService* particles = GetMediaServices().particles)
        particles->SetEmitterPosition(moveEmitter, startPoint.x, startPoint.y, false);
}

void CParticleHint::StartFade(float seconds) {
    // A fade already running keeps its rate, so a second request cannot stretch or shorten it.
    if (phase == PhaseIdle || fading) return;
    fading = true;
    // Alpha units per second: 2 seconds gives 127.5. Zero or negative durations use 3000, which
    // takes a full 255 to nothing in 0.085 seconds.
    fadeRate = seconds > 0 ? 255.0f / seconds : 3000.0f;
}

void CParticleHint::SetPhase(int n) {
    phase = n;
    IParticleService* particles = GetMediaServices().particles;
    switch (n) {
        // Emitters are stopped but not destroyed, so the same hint can be started again without
        // another Init.
        case PhaseIdle:
            StopAll();
            StopSound();
            targetObject = nullptr;
            targetAlive.reset();
            fading = false;
            break;
        case PhaseDelay:
            if (!movieControl) {
                SetPhase(PhaseTravel);
                return;
            }
            // The movie is requested only when the control does not already have it.
            if (!movieControl->FindMovie(hintMovieName)) {
                Msg message = Msg::InitWithCode(kHintPlayMovieMessage);
                message.str1 = hintMovieName;
                movieControl->OnMessage(message);
            }
            // A missing parameter gives 0, and the next Update then leaves the delay.
            if (hintButton) delayTimer = HintParamFloat(hintButton->GetParamValue("on_hint_particle_delay_timer"), 0);
            break;
        case PhaseTravel:
            if (moveEmitter != -1) {
                // A fade in progress carries its alpha over the phase change instead of jumping
                // back to full.
                if (!fading) alpha = 255;
                StopEmitter(mainEmitter);
                StopEmitter(secondEmitter);
                if (particles) particles->StartEmitter(moveEmitter);
            } else if (HasScanners()) {
                StopEmitter(mainEmitter);
                StopEmitter(secondEmitter);
                if (particles) {
                    particles->StartEmitter(scannerHorizontal);
                    particles->StartEmitter(scannerVertical);
                }
                ReplaceSound("ad_hint_hover", true);
                scannerPoint = {0, 0};
            } else {
                // With neither a move emitter nor scanners there is no journey, and the hint
                // starts at the target.
                SetPhase(PhaseAtTarget);
            }
            break;
        case PhaseAtTarget:
            if (!fading) alpha = 255;
            if (particles)
                for (int emitter : {mainEmitter, secondEmitter, scannerBurst})
                    if (emitter != -1) particles->StartEmitter(emitter);
            ReplaceSound("ad_hint", false);
            StopEmitter(moveEmitter);
            break;
        default:
            break;
    }
}

void CParticleHint::FinishHint() {
    // Idle comes before the message, so whoever handles it finds the hint already reset.
    SetPhase(PhaseIdle);
    GetEventManager().SendMessage(kHintGameEventType, kHintEventEnded, reinterpret_cast<EventSender>(this));
}

void CParticleHint::Update(float dt) {
    if (phase == PhaseIdle) return;
    if (!owner) {
        SetPhase(PhaseIdle);
        return;
    }
    // Only the pointer is dropped. targetPoint stays, so the effect plays out at the last known
    // place.
    if (targetObject && targetAlive.expired()) targetObject = nullptr;
    // fading stays set at zero alpha until PhaseIdle, so emitters that a later phase starts are
    // stopped again by the next Update.
    if (fading) {
        alpha -= fadeRate * dt;
        if (alpha <= 0) {
            alpha = 0;
            StopAll();
            StopSound();
        }
    }
    // Phase changes are decided first, from the state the last update left. The step below then
    // runs for the phase just entered, with the same dt.
    switch (phase) {
        case PhaseDelay:
            delayTimer -= dt;
            if (delayTimer <= 0) SetPhase(PhaseTravel);
            break;
        case PhaseTravel:
            if (moveEmitter != -1) {
                // The move emitter may run out before the end of the curve; the hint then goes to
                // the target at once.
                if (!Working(moveEmitter)) SetPhase(PhaseAtTarget);
            } else if (HasScanners() && !Working(scannerHorizontal) && !Working(scannerVertical)) {
                SetPhase(PhaseAtTarget);
            }
            break;
        case PhaseAtTarget:
            if (!Working(ArrivalEmitter())) {
                FinishHint();
                return;
            }
            break;
        case PhaseFinishing:
            if (!Working(moveEmitter)) StopEmitter(moveEmitter);
            if (!Working(ArrivalEmitter())) {
                FinishHint();
                return;
            }
            break;
        default:
            break;
    }
    // An else chain, so when UpdateMove switches to PhaseFinishing, UpdateAtTarget first runs on
    // the next update.
    if (phase == PhaseTravel) UpdateMove(dt);
    else if (phase == PhaseAtTarget) UpdateAtTarget(dt);
    else if (phase == PhaseFinishing) {
        UpdateMove(dt);
        UpdateAtTarget(dt);
    }
}

void CParticleHint::UpdateMove(float dt) {
    IParticleService* particles = GetMediaServices().particles;
    if (moveEmitter != -1) {
        // speed is the share of the curve covered per second: 0.5 takes two seconds.
        progress += speed * dt;
        if (progress > 1) {
            StopEmitter(moveEmitter);
            if (phase != PhaseFinishing) {
                if (particles)
                    for (int emitter : {mainEmitter, secondEmitter})
                        if (emitter != -1) particles->StartEmitter(emitter);
                // Set directly, not through SetPhase(PhaseAtTarget), so the arrival sound and the
                // scanner burst are not started on this route. The move emitter's remaining
                // particles go on being advanced beside the arrival emitters.
                phase = PhaseFinishing;
            }
        } else if (particles && curve.size() == 5) {
            const engVector at = EvaluateBezier(curve, &progress);
            particles->PlaceEmitter(moveEmitter, at.x, at.y);
        }
        Advance(moveEmitter, dt);
        Advance(secondEmitter, dt);
    }
    if (HasScanners()) {
        Advance(scannerHorizontal, dt);
        Advance(scannerVertical, dt);
        bool moving = false;
        for (int axis = 0; axis < 2; ++axis) {
            // Drawn anew for each axis and update, giving 0.75 to about 2.25 times scannerSpeed. A
            // random 250 gives 750 / 1000 * 1.5 = 1.125.
            const float axisSpeed = static_cast<float>(HintRandomInt() % 1000 + 500) / 1000.0f * 1.5f * scannerSpeed;
            engVector point{axis == 0 ? scannerPoint.x : scannerPoint.y, 0};
            const engVector goal{axis == 0 ? targetPoint.x : targetPoint.y, 0};
            // Each axis is moved as a one-dimensional point. The |= makes the call for both axes
            // even when the first is still moving.
            moving |= MoveTowards(point, goal, axisSpeed, &dt);
            (axis == 0 ? scannerPoint.x : scannerPoint.y) = point.x;
        }
        if (!moving) SetPhase(PhaseAtTarget);
    }
}

void CParticleHint::UpdateAtTarget(float dt) {
    IParticleService* particles = GetMediaServices().particles;
    if (!particles) return;
    const float scale = owner ? owner->scale : 1.0f;
    if (scannerBurst != -1) {
        particles->SetEmitterPosition(scannerBurst, targetPoint.x, targetPoint.y, true);
        particles->SetEmitterScale(scannerBurst, scale);
        Advance(scannerBurst, dt);
        // The scanners stay alive as long as the burst does, matching what Render draws in this
        // phase.
        if (Working(scannerBurst)) {
            Advance(scannerHorizontal, dt);
            Advance(scannerVertical, dt);
        }
    }
    // Place and scale are set on every update, so a change of the game's scale shows while the
    // emitters play.
    for (int emitter : {mainEmitter, secondEmitter}) {
        if (emitter == -1) continue;
        particles->PlaceEmitter(emitter, targetPoint.x, targetPoint.y);
        particles->SetEmitterScale(emitter, scale);
        Advance(emitter, dt);
    }
}

void CParticleHint::Render() {
    const float shown = fading ? alpha : 255.0f;
    switch (phase) {
        case PhaseTravel:
            if (shown > 0 && moveEmitter != -1) DrawHere(moveEmitter);
            if (HasScanners()) {
                // One line keeps its x and follows scannerPoint.y, the other keeps its y and
                // follows scannerPoint.x, so the two close in on the target from separate axes.
                Draw(scannerHorizontal, scannerHorDeltaX, scannerPoint.y + scannerHorDeltaY, true);
                Draw(scannerVertical, scannerPoint.x + scannerVerDeltaX, scannerVerDeltaY, true);
            }
            break;
        case PhaseAtTarget:
            DrawHere(ArrivalEmitter());
            DrawHere(scannerBurst);
            if (Working(scannerBurst)) {
                DrawHere(scannerHorizontal);
                DrawHere(scannerVertical);
            }
            break;
        case PhaseFinishing:
            if (shown > 0) DrawHere(moveEmitter);
            DrawHere(ArrivalEmitter());
            break;
        default:
            break;
    }
}

// Lets other code make, fade and destroy hints through plain function hooks. The pointer from make
// is owned by the caller, who gives it back through destroy.
void InstallParticleHintHooks() {
    ParticleHintHooks& hooks = GetParticleHintHooks();
    hooks.make = [](CBaseGame* game, const std::string& name, const std::string* secondName,
                    const std::string& particle) {
        auto* hint = new CParticleHint(game, name.empty() ? nullptr : name.c_str());
        if (secondName) hint->SetSecondParticle(*secondName);
        hint->Init();
        // Must follow Init, which creates the main emitter from the constructor's name and would
        // overwrite the handle of one made earlier.
        hint->SetMainParticle(particle);
        return hint;
    };
    hooks.fadeOut = [](CParticleHint* hint, float duration) { hint->StartFade(duration); };
    hooks.destroy = [](CParticleHint* hint) {
        hint->Release();
        delete hint;
    };
}
