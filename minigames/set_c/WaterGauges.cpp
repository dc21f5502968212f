#include "minigames/set_c/WaterGauges.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "core/DebugDraw.h"
#include "core/EventDispatcher.h"
#include "data/ParamLookup.h"
#include "data/WorldObjectRecords.h"
#include "engine/gfx/Sprite.h"
#include "engine/util/StringSplit.h"
#include "game/GameWorldQueries.h"
#include "minigames/shared/MiniGameTweens.h"
#include "minigames/shared/SharedBodies.h"
#include "world/WorldObject.h"
#include "world/WorldObjectRegistry.h"

namespace {
constexpr const char* kGaugePairsName = "watergauges";

int GaugeInt(const std::string& text) {
    const float value = SetMiniGame::NumberOf(text);
    return static_cast<int>(std::fmax(std::fmin(value, 1.0e6f), -1.0e6f));
}

int GaugeInt(float value) { return static_cast<int>(std::fmax(std::fmin(SetMiniGame::CoordinateOf(value), 1.0e6f), -1.0e6f)); }

void PlaySound(const std::string& name, const char* label, bool unlessPlaying) {
    if (name.empty()) return;
    ISoundService* sounds = GetMediaServices().sound;
    if (!sounds || (unlessPlaying && sounds->IsPlayingName(name))) return;
    sounds->Play(name, false, label);
}

// The reset dialog closed with its confirming result: a fresh set-up, idle.
void StartOverOnDialog(uintptr_t, uintptr_t game) {
    auto* self = reinterpret_cast<CHeightControl_3*>(reinterpret_cast<SetMiniGame*>(game));
    CallResolveObjects(*self);
    self->phase = CHeightControl_3::kIdle;
}
}  // namespace

// ---- set-up ----

CWorldObject* CHeightControl_3::GameObject(const std::string& name) {
    return name.empty() ? nullptr : GetWorldObjectRegistry().FindObjectInGame(name, this);
}

void CHeightControl_3::ResolveObjects() {
    PuzzleBase::ResolveObjects();
    moving = false;
    phase = kIdle;
    clickedValve = nullptr;
    gauges = valves = m_AdditionalParams = TParam{};
    FindParamGroup(behavior.params, "WaterGauges", gauges);
    FindParamGroup(behavior.params, "Valves", valves);
    FindParamGroup(behavior.params, "Conditions", m_AdditionalParams);
    // A dialog not found now is looked up again at the next set-up.
    KeepLoseDialog(resetDialog, valves.value2, StartOverOnDialog);
    stateMode = !m_AdditionalParams.value2.empty();
    for (size_t i = 0; i < gauges.actions.size(); ++i) {
        CWorldObject* gauge = GameObject(gauges.actions[i]);
        if (!gauge) continue;
        if (stateMode) {
            gauge->IterateState(GaugeInt(TextAt(m_AdditionalParams.actions2, static_cast<long>(i))), false);
        } else {
            const engVector at = PointAt(m_AdditionalParams.points, static_cast<long>(i));
            gauge->SetPosition(CoordinateOf(at.x), CoordinateOf(at.y));
            gauge->SetVisible(false);
        }
    }
    for (const std::string& name : m_AdditionalParams.actions)
        if (CWorldObject* liquid = GameObject(name)) liquid->SetVisible(false);
    m_srSoundRotateName = valves.value4;
    ambientSound = valves.value5;
}

void CHeightControl_3::InitGameAgain() { CallResolveObjects(*this); }

// ---- the valve data and its moves ----

std::vector<std::pair<int, float>> CHeightControl_3::ReadValvePairs(CWorldObject* valve) {
    std::vector<std::pair<int, float>> pairs;
    const TStateHidingObjDesc* state = valve ? valve->GetCurrentState() : nullptr;
    if (!state) return pairs;
    for (const CParams& entry : state->additional_params) {
        if (entry.parameter != kGaugePairsName) continue;
        std::vector<std::string> pieces;
        SplitString(pieces, entry.value, "|");
        for (const std::string& piece : pieces) {
            const size_t colon = piece.find(':');
            if (colon == std::string::npos) continue;
            const std::string gauge = TrimWhiteSpace(piece.substr(0, colon));
            const std::string amount = TrimWhiteSpace(piece.substr(colon + 1));
            pairs.emplace_back(GaugeInt(gauge), NumberOf(amount));
        }
        break;
    }
    return pairs;
}

int CHeightControl_3::DurationMs() const {
    const double ms = static_cast<double>(NumberOf(gauges.value3)) * 100.0;
    return static_cast<int>(std::fmax(std::fmin(ms, 1.0e7), 0.0));
}

int CHeightControl_3::Easing() const { return GaugeInt(gauges.value2); }

float CHeightControl_3::AxisOf(CWorldObject* object) const {
    const engVector* at = object->GetPosition();
    return GaugeInt(m_AdditionalParams.value) > 0 ? at->x : at->y;
}

void CHeightControl_3::RotateValve() {
    if (!clickedValve) return;
    StartRotationTween(clickedValve, kWiggleAngle, DurationMs(), 1, true, 0, Easing());
}

void CHeightControl_3::StartGaugeMoves(CWorldObject* valve) {
    const bool alongX = GaugeInt(m_AdditionalParams.value) > 0;
    for (const auto& [number, amount] : ReadValvePairs(valve)) {
        CWorldObject* gauge = number >= 1 ? GameObject(TextAt(gauges.actions, number - 1)) : nullptr;
        if (!gauge) continue;
        engVector to = *gauge->GetPosition();
        (alongX ? to.x : to.y) = CoordinateOf((alongX ? to.x : to.y) + amount);
        std::weak_ptr<SetMiniGame*> alive = AliveToken();
        StartMoveToTween(gauge, to.x, to.y, DurationMs(), 1, false, 0, Easing(), [alive](Event*) {
            if (auto held = alive.lock()) static_cast<CHeightControl_3*>(*held)->moving = false;
        });
        moving = true;
    }
    clickedValve = nullptr;
}

void CHeightControl_3::BuildGaugeSteps(CWorldObject* valve) {
    pendingSteps.clear();
    for (const auto& [number, amount] : ReadValvePairs(valve)) pendingSteps.emplace(number, GaugeInt(amount));
    clickedValve = nullptr;
}

// ---- checks ----

bool CHeightControl_3::CheckOverflow() {
    for (size_t i = 0; i < gauges.actions.size(); ++i) {
        CWorldObject* gauge = GameObject(gauges.actions[i]);
        if (!gauge) continue;
        const float at = AxisOf(gauge);
        const long index = static_cast<long>(i);
        if (at > static_cast<float>(GaugeInt(TextAt(valves.actions2, index))) ||
            at < static_cast<float>(GaugeInt(TextAt(valves.actions3, index))))
            return true;
    }
    return false;
}

bool CHeightControl_3::CheckPositions() {
    const int right = GaugeInt(valves.value3);
    const float tolerance = static_cast<float>(GaugeInt(gauges.value4));
    for (size_t i = 0; i < gauges.actions.size(); ++i) {
        CWorldObject* gauge = GameObject(gauges.actions[i]);
        CWorldObject* indicator = GameObject(TextAt(gauges.actions3, static_cast<long>(i)));
        if (!gauge || !indicator) continue;
        const float target = static_cast<float>(GaugeInt(TextAt(gauges.actions2, static_cast<long>(i))));
        indicator->IterateState(std::fabs(AxisOf(gauge) - target) < tolerance ? right : 0, false);
    }
    size_t count = 0;
    for (const std::string& name : gauges.actions3)
        if (CWorldObject* indicator = GameObject(name); indicator && indicator->GetStateIndex() == right) ++count;
    return count == gauges.actions.size();
}

bool CHeightControl_3::CheckStates() {
    const int right = GaugeInt(valves.value3);
    bool all = true;
    int count = 0;
    for (size_t i = 0; i < gauges.actions.size(); ++i) {
        CWorldObject* gauge = GameObject(gauges.actions[i]);
        if (!gauge) continue;
        CWorldObject* indicator = GameObject(TextAt(gauges.actions3, static_cast<long>(i)));
        const bool good = gauge->GetStateIndex() == GaugeInt(TextAt(gauges.actions2, static_cast<long>(i)));
        if (good) ++count;
        else all = false;
        if (indicator) indicator->IterateState(good ? right : 0, false);
    }
    if (count > previousCorrect) PlayCondition(1, "m_AdditionalParams.m_Actions3[1].c_str()");
    else if (count < previousCorrect) PlayCondition(2, "m_AdditionalParams.m_Actions3[2].c_str()");
    previousCorrect = count;
    return all;
}

void CHeightControl_3::RequestGameReset() {
    if (resetDialog) ShowResultDialogOrReinit(*this);
    else CallResolveObjects(*this);
}

void CHeightControl_3::PlayCondition(size_t index, const char* label) {
    PlaySound(TextAt(m_AdditionalParams.actions3, static_cast<long>(index)), label, true);
}

// ---- the frame ----

void CHeightControl_3::UpdateGame(float dt) {
    if (GetGameWorldQueries().ModalDialogOpen()) return;
    const PointerFrame pointer = ReadPointer();
    if (!ambientSound.empty())
        if (ISoundService* sounds = GetMediaServices().sound;
            sounds && (!ambientChannel || !sounds->IsPlaying(ambientChannel.get())))
            ambientChannel = sounds->Play(ambientSound, false, "");
    switch (phase) {
        case kIdle:
            if (resetRequested && stateMode) {
                resetRequested = false;
                RequestGameReset();
                break;
            }
            if (pointer.pressed) Click(pointer.under);
            break;
        case kStepping: StepGauges(dt); break;
        case kMoving:
            if (moving) break;
            if (GaugeInt(valves.value) != 0 && CheckOverflow()) RequestGameReset();
            phase = CheckPositions() ? kSolved : kIdle;
            break;
        case kSolved: SolvedFrame(); break;
        default: break;
    }
}

void CHeightControl_3::Click(CWorldObject* under) {
    if (!under) return;
    if (std::find(valves.actions.begin(), valves.actions.end(), under->GetName()) == valves.actions.end()) return;
    clickedValve = under;
    if (!stateMode) {
        PlayCondition(1, "m_AdditionalParams.m_Actions3[1].c_str()");
        RotateValve();
        StartGaugeMoves(under);
        PlaySound(m_srSoundRotateName, "m_srSoundRotateName.c_str()", false);
        phase = kMoving;
        return;
    }
    PlayCondition(0, "m_AdditionalParams.m_Actions3[0].c_str()");
    RotateValve();
    BuildGaugeSteps(under);
    stepTimer = NumberOf(m_AdditionalParams.value3);
    phase = kStepping;
}

void CHeightControl_3::StepGauges(float dt) {
    stepTimer -= dt;
    if (!(stepTimer < 0.0f)) return;
    bool allDone = true;
    for (auto& [number, steps] : pendingSteps) {
        CWorldObject* gauge = number >= 1 ? GameObject(TextAt(gauges.actions, number - 1)) : nullptr;
        if (!gauge || steps == 0) continue;
        const int count = gauge->GetStateCount();
        const int current = gauge->GetStateIndex();
        const long next = static_cast<long>(current) + steps;
        if (next > count || next < 0) {
            resetRequested = true;
            continue;
        }
        gauge->IterateState(steps < 0 ? current - 1 : -1, false);
        allDone = false;
        steps += steps < 0 ? 1 : -1;
    }
    stepTimer = NumberOf(m_AdditionalParams.value3);
    if (allDone) phase = CheckStates() ? kSolved : kIdle;
}

void CHeightControl_3::SolvedFrame() {
    for (const std::string& name : behavior.puzzle_objects)
        if (CWorldObject* object = GameObject(name)) object->IterateState(object->GetStateCount(), false);
    AdvanceConditionStates(true, true);
    if (!solved) {
        solved = true;
        if (finalObject) finalObject->IterateState(finalObject->GetStateCount(), false);
    }
}

void CHeightControl_3::OnSkip() {
    phase = kSolved;
    PuzzleBase::Update(kSkipFrameSeconds);
}

// ---- drawing and state ----

void CHeightControl_3::RenderSceneLayer() {
    if (stateMode || !AreConditionsMet()) return;
    const uint32_t colour = (static_cast<uint32_t>(std::clamp(GetGameAlpha(), 0, 255)) << 24) | 0x00FFFFFFu;
    for (size_t i = 0; i < gauges.actions.size() && i < m_AdditionalParams.actions.size(); ++i) {
        CWorldObject* gauge = GameObject(gauges.actions[i]);
        CWorldObject* liquid = GameObject(m_AdditionalParams.actions[i]);
        Sprite* window = gauge ? StateSprite(gauge) : nullptr;
        Sprite* picture = liquid ? StateSprite(liquid) : nullptr;
        if (!window || !picture) continue;
        SetClipRect(*gauge->GetPosition(), {window->GetWidth(), window->GetHeight()});
        RenderSpriteScreen(picture, liquid->GetX(), liquid->GetY(), 0.0f, 1.0f, 1.0f, &colour);
        ResetClipping();
    }
}

std::optional<std::string> CHeightControl_3::SaveState() { return SaveNumbers(carried); }

bool CHeightControl_3::LoadState(const std::string& text) {
    std::vector<int> read;
    if (text.empty() || !LoadNumbers(text, read)) return false;
    if (carried.empty()) carried = read;
    return true;
}
