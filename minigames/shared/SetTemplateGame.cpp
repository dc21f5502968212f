/*
 * Gives mini-games a shared base that decides when input counts, reads game data without leaving
 * its bounds, and moves values so that a motion without speed still ends. The settling flag links
 * the parts: SettleForSave raises it while it steps a move to rest, and the gate and dialog tests
 * then let that step through. A game stamps the gate in its set-up, asks for input each frame, and
 * calls the landing helpers until they answer true. Faults met by those helpers or the dialog
 * look-up go through NoteBadData, which remembers what it has logged.
 */
#include "minigames/shared/SetTemplateGame.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/CoreEngine.h"
#include "core/CoreLog.h"
#include "core/EventManager.h"
#include "core/Motion.h"
#include "data/LocationRecords.h"
#include "engine/files/NameReport.h"
#include "flow/HintButton.h"
#include "game/GameWorldQueries.h"
#include "game/HintTarget.h"
#include "game/LocationHost.h"
#include "gui/BaseGui.h"
#include "gui/GuiManager.h"
#include "gui/XDialog.h"
#include "minigames/shared/TemplateSetUps.h"
#include "world/ParticleHint.h"

namespace {
constexpr int kSetTemplateGuiEventType = 0;
constexpr int kSetTemplateDialogClosed = 9;
constexpr int kSetTemplateGameScreenLayout = 2;
constexpr int kSetTemplateHintUnsolved = 4;
constexpr int kSetTemplateHintOff = 0;
}  // namespace

SetTemplateGame::SetTemplateGame() : alive(std::make_shared<SetTemplateGame*>(this)) {}

SetTemplateGame::~SetTemplateGame() {
    // Released before anything else, so tokens from AliveToken have expired while the listeners
    // are removed and the base destructors run. Left to member destruction, it would go only after
    // this body.
    alive.reset();
    // The key is the same integer form of this pointer that ListenToDialogClose registers.
    GetEventManager().RemoveListenersOf(reinterpret_cast<uintptr_t>(this));
    // The hint button goes back to 0 in the family's base end (~CFindWords), whatever the frames did.
}

std::optional<std::string> SetTemplateGame::SaveState() { return std::nullopt; }

bool SetTemplateGame::LoadState(const char*) { return false; }

// ---- (A) ----

void SetTemplateGame::StampGate() { gateStart = CoreMilliseconds(); }

bool SetTemplateGame::InputGateOpen(uint32_t gateMs) const {
    // With a stamp at 5000 and a gate of 700, input is closed at 5699 and open at 5700.
    return settling || CoreMilliseconds() - gateStart >= gateMs;
}

bool SetTemplateGame::ModalDialogStops() const { return !settling && GetGameWorldQueries().ModalDialogOpen(); }

bool SetTemplateGame::InputAllowed(uint32_t gateMs) const { return InputGateOpen(gateMs) && !ModalDialogStops(); }

// The dialog is tested before the gate, so the button also steps under a dialog that opens during
// the gate. When the answer is false, pointer keeps its old value; when it is true, the button has
// not been stepped yet.
bool SetTemplateGame::BeginPointerStep(engVector& pointer, uint32_t gateMs) {
    if (ModalDialogStops()) {
        StepHintButton();
        return false;
    }
    if (!InputGateOpen(gateMs)) return false;
    GetLocationHost().PointerPosition(&pointer.x, &pointer.y);
    return true;
}


void SetTemplateGame::StepHintButton() {
    SetHintButtonState(GetIsComplete() ? kSetTemplateHintOff : kSetTemplateHintUnsolved);
}

// ---- (B), (C) ----

std::string SetTemplateGame::DescriptionName() const {
    const TGame* game = GetDescription();
    return game ? game->path : std::string("?");
}

void SetTemplateGame::NoteBadData(const std::string& what) {
    // The whole text is the key, so a message carrying a value that changes each frame would be
    // logged each frame.
    if (!notedFaults.insert(what).second) return;
    CoreLog("Mini-game %s: %s", DescriptionName().c_str(), what.c_str());
}

float SetTemplateGame::NumberOf(const std::string& text, float fallback) {
    // Text without a leading number reads as 0, not as the fallback: "abc" gives 0 and "12px"
    // gives 12. The fallback serves values such as "1e9" or "nan". The range is checked in double,
    // before narrowing to float.
    const double value = std::atof(text.c_str());
    return std::isfinite(value) && std::fabs(value) <= kLargestNumber ? static_cast<float>(value) : fallback;
}

float SetTemplateGame::Finite(float value, float fallback) {
    return std::isfinite(value) && std::fabs(value) <= kLargestNumber ? value : fallback;
}

// The bound most must not be negative, as clamp needs ordered limits. With most 4096, -3 gives 0
// and 5000 gives 4096.
int SetTemplateGame::CountOf(long value, long most) { return static_cast<int>(std::clamp(value, 0L, most)); }

const std::string& SetTemplateGame::TextAt(const std::vector<std::string>& list, long index) {
    // Static because the function returns a reference, which must outlive the call.
    static const std::string kNone;
    return index >= 0 && static_cast<size_t>(index) < list.size() ? list[static_cast<size_t>(index)] : kNone;
}

engVector SetTemplateGame::PointAt(const std::vector<engVector>& list, long index) {
    return index >= 0 && static_cast<size_t>(index) < list.size() ? list[static_cast<size_t>(index)] : engVector{};
}

int SetTemplateGame::IntAt(const std::vector<int>& list, long index) {
    return index >= 0 && static_cast<size_t>(index) < list.size() ? list[static_cast<size_t>(index)] : 0;
}

float SetTemplateGame::FloatAt(const std::vector<float>& list, long index) {
    return index >= 0 && static_cast<size_t>(index) < list.size() ? list[static_cast<size_t>(index)] : 0.0f;
}

// ---- (D) ----

float SetTemplateGame::SpeedOf(float value) { return std::isfinite(value) && value > 0.0f ? value : 0.0f; }

bool SetTemplateGame::GlideTowards(float& value, float target, float speed, float dt, const char* what) {
    const float step = SpeedOf(speed) * (std::isfinite(dt) && dt > 0.0f ? dt : 0.0f);
    // The speed is tested rather than the step: a frame of no time also has a step of 0, and it
    // must not land the motion.
    if (SpeedOf(speed) == 0.0f) {
        NoteBadData(std::string("no speed for ") + what + "; it ends on its target at once");
        value = target;
        return true;
    }
    // Landing within one step prevents overshoot: from 2 to 10 with a step of 3, the value goes 5,
    // 8, 10.
    if (std::fabs(target - value) <= step) {
        value = target;
        return true;
    }
    value += target > value ? step : -step;
    return false;
}

bool SetTemplateGame::GlideTowards(engVector& value, const engVector& target, float speed, float dt,
                                   const char* what) {
    const float step = SpeedOf(speed) * (std::isfinite(dt) && dt > 0.0f ? dt : 0.0f);
    if (SpeedOf(speed) == 0.0f) {
        NoteBadData(std::string("no speed for ") + what + "; it ends on its target at once");
        value = target;
        return true;
    }
    const engVector rest = target - value;
    const float length = rest.Length();
    // A length of 0 always lands here, so the division below never divides by zero.
    if (length <= step) {
        value = target;
        return true;
    }
    // From (0, 0) to (30, 40) with a step of 5, the length is 50 and the point moves a tenth of
    // the way, to (3, 4).
    value = value + rest * (step / length);
    return false;
}

float SetTemplateGame::TimesFrame(float speed, float dt) {
    return SpeedOf(speed) * (std::isfinite(dt) && dt > 0.0f ? dt : 0.0f);
}

bool SetTemplateGame::MoveTowardsOrLand(engVector& value, const engVector& target, float speed, float dt,
                                        const char* what, bool timesFrame) {
    // Passing a speed of 0 takes the branch of GlideTowards that logs and lands.
    if (SpeedOf(speed) == 0.0f) return GlideTowards(value, target, 0.0f, 0.0f, what);
    const float step = std::isfinite(dt) && dt > 0.0f ? dt : 0.0f;
    return !MoveTowards(value, target, timesFrame ? TimesFrame(speed, step) : SpeedOf(speed), &step);
}

bool SetTemplateGame::ApproachValueOrLand(float& value, float target, float speed, float dt, const char* what,
                                          bool timesFrame) {
    if (SpeedOf(speed) == 0.0f) return GlideTowards(value, target, 0.0f, 0.0f, what);
    const float step = std::isfinite(dt) && dt > 0.0f ? dt : 0.0f;
    return !ApproachValueLinear(value, target, timesFrame ? TimesFrame(speed, step) : SpeedOf(speed), step);
}

bool SetTemplateGame::ApproachAngleOrLand(float& angle, float target, float speed, float dt, const char* what) {
    constexpr float kWholeTurn = 6.2831855f;
    const float step = std::isfinite(dt) && dt > 0.0f ? dt : 0.0f;
    // The gap is in radians and measured afresh on each call. From 0 to 7 the angle glides until
    // less than 6.2831855 remains, and later calls go to ApproachAngle.
    if (SpeedOf(speed) == 0.0f || !(std::fabs(angle - target) < kWholeTurn))
        return GlideTowards(angle, target, speed, step, what);
    return !ApproachAngle(angle, target, SpeedOf(speed), &step);
}

// ---- (E), (F) ----

void SetTemplateGame::SolveForMissingData(const char* reason) {
    // Logged directly, so a repeated call logs again, unlike NoteBadData.
    CoreLog("Mini-game %s: %s; the skip ends it at once", DescriptionName().c_str(), reason);
    completeFlag = true;
}

// The step answers true while moving, the opposite of the glide and landing helpers, so a step
// built on them must negate their answer. It runs at least once and covers at most 60 seconds of
// game time.
bool SetTemplateGame::SettleForSave(const std::function<bool(float)>& step) {
    const bool wasSettling = settling;
    settling = true;
    bool moving = true;
    for (int i = 0; i < kMostSettleSteps && moving; ++i) moving = step(kSettleStep);
    // The earlier value is put back, so a nested settle does not end the outer one.
    settling = wasSettling;
    if (moving)
        CoreLog("Mini-game %s: a move did not end within %d steps; the save keeps where it stands",
                DescriptionName().c_str(), kMostSettleSteps);
    return !moving;
}

// ---- (H) ----

CBaseGui* SetTemplateGame::FindDialogOnce(CBaseGui*& held, const std::string& name,
                                          void (*callback)(uintptr_t, uintptr_t)) {
    // Returning early once held is set also keeps the close listener from being registered twice.
    // After a failed look-up held stays null, so the next call searches again, though the fault is
    // logged only once.
    if (held || name.empty()) return held;
    CGuiManager* gui = GuiManagerIfAlive();
    held = gui ? gui->GetDialog(kSetTemplateGameScreenLayout, name) : nullptr;
    if (!held) {
        NoteBadData("the game screen has no dialog \"" + name + "\"");
        return nullptr;
    }
    if (callback) ListenToDialogClose(held, callback);
    return held;
}

bool SetTemplateGame::ShowFoundDialog(CBaseGui* dialog) {
    // The cast gives null both for a null dialog and for another kind of gui, so the second test
    // tells those two apart.
    if (auto* shown = dynamic_cast<CXDialog*>(dialog))
        shown->Show();
    else if (dialog)
        dialog->SetVisible(true);
    return dialog != nullptr;
}

void SetTemplateGame::ShowFoundDialogOrReset(CBaseGui* dialog) {
    if (!ShowFoundDialog(dialog)) Reset();
}

void SetTemplateGame::ListenToDialogClose(CBaseGui* dialog, void (*callback)(uintptr_t, uintptr_t)) {
    if (!dialog || !callback) return;
    // The callback receives the address of the SetTemplateGame part, so it must cast the data to
    // that type before going on to a derived game.
    GetEventManager().AddListener(kSetTemplateGuiEventType, kSetTemplateDialogClosed,
                                  reinterpret_cast<EventSender>(dialog), reinterpret_cast<uintptr_t>(this), callback,
                                  true);
}

// ---- the games' own hints ----

void SetTemplateGame::BeginOwnHint() {
    for (CParticleHint* hint : {sceneHint, inventoryHint})
        if (hint) {
            hint->SetPhase(CParticleHint::PhaseIdle);
            hint->SetOwnerFlag(false);
        }
    HintButtonAnimationPending() = false;
    hintTime = kOwnHintSeconds;
    hintParticleState = 1;
}

void SetTemplateGame::ShowOwnHint(CParticleHint* hint, const engVector& at) {
    // Set before the null test, so the hint counts as given even without a particle. BeginOwnHint
    // must come first, as it clears this flag and idles the particles.
    HintButtonAnimationPending() = true;
    if (!hint) return;
    hint->SetPoints(at, nullptr);
    hint->SetPhase(CParticleHint::PhaseTravel);
}

// ---- (I), (J) ----

void SetTemplateGame::PlayDataSound(const std::string& name, const char* label) {
    // A named local, so that it lives until the sound call has returned.
    const NamingFile namedIn(descriptionFile);
    PlayDataSoundOnce(name, label);
}

uint32_t SetTemplateGame::DrawColour() const {
    // Clamped before the shift: an alpha of 128 gives 0x80FFFFFF, while an unclamped 256 would
    // shift out of the top byte and leave 0.
    return (static_cast<uint32_t>(std::clamp(GetGameAlpha(), 0, 255)) << 24) | 0x00FFFFFFu;
}
