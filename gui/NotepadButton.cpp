/*
 * A button that signals two things about world objects. Every 0.3 seconds it looks for a
 * qualifying object, and while there is one it plays a particle and, if set up so, shows its open
 * look. Separately, flight events keep a list of qualifying objects on their way, and while that
 * list isn't empty the button fades over to a half-open sprite. Update drives both, and Render
 * adds the sprite on top.
 */
#include "gui/NotepadButton.h"

#include <algorithm>
#include <cstdlib>

#include "core/DebugDraw.h"
#include "core/EventManager.h"
#include "core/Motion.h"
#include "gui/ScreenControlUtil.h"

namespace {

constexpr int kNotepadEventFlightStarted = 36;
constexpr int kNotepadEventFlightEnded = 37;
constexpr float kNotepadCheckPeriod = 0.3f;
constexpr int kNotepadPlayParticle = 40;  // "GBM_PLAY_PARTICLE_MANUAL"
constexpr int kNotepadStopParticle = 41;  // "GBM_STOP_PARTICLE_MANUAL"
constexpr float kNotepadFadeSpeed = 800;  // alpha units per second

void NotepadFlightStarted(EventSender, uintptr_t data) {
    reinterpret_cast<CNotepadButton*>(data)->OnFlightStarted(GetEventManager().GetMessageParam(0));
}

void NotepadFlightEnded(EventSender, uintptr_t data) {
    reinterpret_cast<CNotepadButton*>(data)->OnFlightEnded(GetEventManager().GetMessageParam(0));
}

}  // namespace

CNotepadButton::~CNotepadButton() { GetEventManager().RemoveListenersOf(reinterpret_cast<uintptr_t>(this)); }

bool CNotepadButton::LoadParams() {
    CButton::LoadParams();
    // The listeners hold this object's address and are removed in the destructor; a second load
    // must not add them again.
    if (!listening) {
        const auto self = reinterpret_cast<uintptr_t>(this);
        GetEventManager().AddListener(1, kNotepadEventFlightStarted, kAnySender, self, &NotepadFlightStarted, true);
        GetEventManager().AddListener(1, kNotepadEventFlightEnded, kAnySender, self, &NotepadFlightEnded, true);
        listening = true;
    }
    if (const std::string v = GetParamValue("ext_semi_open_sprite"); !v.empty() && resources)
        semiOpenSprite = resources->GetSprite(v);
    checkName = GetParamValue("ext_notepage_indication_check");
    indicationParticle = GetParamValue("ext_notepage_indication_particle");
    m_srSoundStartFly = GetSoundParam("sound_fly_begin");
    m_srSoundEndFly = GetSoundParam("sound_fly_end");
    // A missing parameter leaves openLook as it was; "0" or text that isn't a number turns it off.
    if (const std::string v = GetParamValue("open_state_spt"); !v.empty()) openLook = std::atoi(v.c_str()) != 0;
    return true;
}

// One match is enough: the review text equals checkName, or the object flies to the GUI with this
// button as its target.
bool CNotepadButton::Qualifies(const IGuiHost::ObjectState& state) const {
    // Exact comparisons, empty texts included.
    if (state.reviewText == checkName) return true;
    return state.actionType == "FlyToGUI" && state.modeParam == name;
}

bool CNotepadButton::AnyQualifies(const std::vector<IGuiHost::ObjectState>& objects) const {
    return std::any_of(objects.begin(), objects.end(), [this](const IGuiHost::ObjectState& s) { return Qualifies(s); });
}

bool CNotepadButton::ParticlePlaying() const {
    return std::any_of(particlesManual.begin(), particlesManual.end(), [this](const CParticleRef& p) {
        return p.emitterName == indicationParticle && p.IsPlaying();
    });
}

// Its own inverse: a second call restores the order. It must therefore run only when the
// indication changes, never on every check.
void CNotepadButton::SwapOpenLook() {
    if (states.size() < 4 || !openLook) return;
    std::swap(states[0], states[2]);
    std::swap(states[1], states[3]);
}

void CNotepadButton::CheckIndication(float dt) {
    checkClock -= dt;
    if (checkClock > 0) return;
    // Restarts from the full period and drops any overshoot, so a long frame leads to one check,
    // not several.
    checkClock = kNotepadCheckPeriod;
    IGuiHost& host = GetGuiHost();
    bool found = host.AdditionalGameRunning() && AnyQualifies(host.GameObjectStates(true));
    if (!found) found = AnyQualifies(host.GameObjectStates(false));
    if (found != indicating) SwapOpenLook();
    // Tests the particle itself, not the indicating flag, so one that has run out is started again
    // while an object still qualifies.
    if (found && !ParticlePlaying()) OnMessage(Msg::InitWithStrings(kNotepadPlayParticle, indicationParticle, ""));
    if (!found && ParticlePlaying()) OnMessage(Msg::InitWithStrings(kNotepadStopParticle, indicationParticle, ""));
    // Set last, because the swap above compares with the previous result.
    indicating = found;
}

void CNotepadButton::OnFlightStarted(const char* objectName) {
    ScreenPlaySound(m_srSoundStartFly);
    if (!objectName) return;
    const std::vector<IGuiHost::ObjectState> objects = GetGuiHost().WorldObjectStatesNamed(objectName);
    // Only the first object of that name is judged. Each start adds an entry and each end removes
    // one, so two starts need two ends.
    if (!objects.empty() && Qualifies(objects.front())) inFlight.push_back(objectName);
}

void CNotepadButton::OnFlightEnded(const char* objectName) {
    ScreenPlaySound(m_srSoundEndFly);
    if (!objectName) return;
    // Looks up the name without calling Qualifies again, so an object whose state changed during
    // the flight is still removed.
    auto found = std::find(inFlight.begin(), inFlight.end(), objectName);
    if (found != inFlight.end()) inFlight.erase(found);
}

void CNotepadButton::Update(float dt) {
    CButton::Update(dt);
    CheckIndication(dt);
    if (!semiOpenSprite) return;
    // At 800 units per second a full fade takes about 0.32 s.
    ApproachValue(semiOpenAlpha, inFlight.empty() ? 0.0f : 255.0f, kNotepadFadeSpeed, &dt);
    // The button fades out as the sprite fades in: a sprite alpha of 200 leaves 55 for the button.
    // Without a sprite, alpha isn't touched.
    alpha = static_cast<uint8_t>(255.0f - std::clamp(semiOpenAlpha, 0.0f, 255.0f));
}

void CNotepadButton::Render() {
    CButton::Render();
    if (semiOpenAlpha <= 0 || !semiOpenSprite) return;
    const uint32_t colour = static_cast<uint32_t>(std::clamp(semiOpenAlpha, 0.0f, 255.0f)) << 24 | 0xFFFFFF;
    RenderSprite(semiOpenSprite, position.x, position.y, 0, 1, 1, &colour);
}
