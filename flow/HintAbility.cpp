/*
 * Steps, switches and draws the movies of the hint ability. Start, Scan and End choose a state and
 * rewind the movies it needs, Update advances that state's movies and makes the timed changes
 * between states, and Render draws at most one movie for it. The control found by
 * FindOculusAbility is read anew in Update and, while hidden, overrules the requested state. Setup
 * has to come first, since it makes the movies; a movie that is missing is simply skipped by the
 * helpers.
 */
#include "flow/HintAbility.h"

#include <string>

#include "core/MediaServices.h"
#include "flow/FlowGlobals.h"
#include "gui/BaseGui.h"
#include "gui/Button.h"

namespace {
// The step Start, Scan and End run at once, so that the new state is already under way at the next
// Render.
constexpr float kHintAbilityKickStep = 0.1f;
constexpr int kHintAbilityNormalLook = 0;
constexpr int kHintAbilityHoverLook = 1;
}  // namespace

CBaseGui* FindOculusAbility() { return g_pRightMenu ? g_pRightMenu->FindChild("OculusAbility", true) : nullptr; }

HintAbilityState::~HintAbilityState() { Release(); }

// The pointers are cleared even without a movie service, so a second call, as from Setup and later
// the destructor, destroys nothing twice. The state and the button stay as they are.
void HintAbilityState::Release() {
    IMovieService* movies = GetMediaServices().movies;
    for (IMoviePlayer** movie : {&startMovie, &idleMovie, &selectMovie, &scanMovie, &endMovie, &disabledMovie}) {
        if (*movie && movies) movies->DestroyMovie(*movie);
        *movie = nullptr;
    }
}

void HintAbilityState::Setup(CBaseGui* hintButton) {
    Release();
    button = hintButton;
    if (!button) return;
    IMovieService* movies = GetMediaServices().movies;
    const struct {
        const char* param;
        IMoviePlayer** field;
    } slots[] = {{"hint_start_anim", &startMovie}, {"hint_start_idle", &idleMovie},   {"hint_start_select", &selectMovie},
                 {"hint_start_scan", &scanMovie},  {"hint_start_end", &endMovie},     {"hint_disabled", &disabledMovie}};
    bool hasStart = false;
    for (const auto& slot : slots) {
        if (!button->params.count(slot.param)) continue;
        // The parameter's presence counts, not its value: with an empty name the machine still
        // becomes kDisabled, though startMovie is null.
        if (slot.field == &startMovie) hasStart = true;
        const std::string name = button->GetParamValue(slot.param);
        *slot.field = movies && !name.empty() ? movies->CreateMovie(name) : nullptr;
    }
    if (!hasStart) return;
    state = kDisabled;
    // With the control hidden at set-up, the first Start skips the intro and goes to kIdle.
    if (CBaseGui* oculus = FindOculusAbility()) resume = !oculus->IsVisible();
}

void HintAbilityState::ResetMovie(IMoviePlayer* movie) {
    if (movie) movie->Reset(false);
}

void HintAbilityState::Advance(IMoviePlayer* movie, float dt) {
    if (movie) movie->Update(dt);
}

// The end is tested before the step, so the last picture reached is drawn once and the rewind
// comes with the next call.
void HintAbilityState::Loop(IMoviePlayer* movie, float dt) {
    if (!movie) return;
    if (movie->IsFinished()) movie->Reset(false);
    movie->Update(dt);
}

void HintAbilityState::Draw(IMoviePlayer* movie, const engVector& offset) {
    if (movie) movie->RenderAt(offset, nullptr);
}

void HintAbilityState::Update(float dt) {
    // The switch: never drawn itself, it only says whether the ability exists.
    if (CBaseGui* oculus = FindOculusAbility()) {
        abilityOff = !oculus->IsVisible();
        // Set before the switch, so this same Update already runs the disabled case.
        if (abilityOff) state = kDisabled;
        oculus->SetAlpha(0);
    }
    // The ability's movies: the intro, then the idle and the select loops.
    switch (state) {
        // The dt isn't used here: Start's own step of 0.1 only rewinds and passes to kIntro, and
        // the next Update is the first to advance the intro.
        case kStartRequested:
            if (!startMovie) break;
            ResetMovie(startMovie);
            ResetMovie(idleMovie);
            ResetMovie(selectMovie);
            state = kIntro;
            break;
        case kIntro:
            if (!startMovie) break;
            Advance(startMovie, dt);
            if (!startMovie->IsFinished()) break;
            state = kIdle;
            // The idle loops get this dt too, so they have begun to move when Render first draws
            // them.
            Advance(idleMovie, dt);
            Advance(selectMovie, dt);
            break;
        case kIdle:
            // Both loops advance though Render draws one, so the other hasn't stood still when the
            // mouse enters or leaves the button.
            Loop(idleMovie, dt);
            Loop(selectMovie, dt);
            break;
        case kScanning:
            Loop(scanMovie, dt);
            break;
        case kEnding:
            // Without an end movie the state stays kEnding, drawing nothing, until Start, Scan or
            // the hidden control changes it.
            if (!endMovie) break;
            Advance(endMovie, dt);
            if (!endMovie->IsFinished()) break;
            ResetMovie(endMovie);
            ResetMovie(disabledMovie);
            Advance(disabledMovie, dt);
            state = kDisabled;
            break;
        case kDisabled:
            if (resume) break;
            if (CBaseGui* oculus = FindOculusAbility()) oculus->SetAlpha(0);
            Advance(disabledMovie, dt);
            break;
        default:
            break;
    }
}

void HintAbilityState::Start() {
    // UpdateHintAbility calls this every frame while the hint is ready; without this test the
    // intro would begin again each time.
    if (state == kStartRequested || state == kIntro || state == kIdle) return;
    state = resume ? kIdle : kStartRequested;
    resume = false;
    ResetMovie(startMovie);
    ResetMovie(idleMovie);
    ResetMovie(selectMovie);
    Update(kHintAbilityKickStep);
}

void HintAbilityState::Scan() {
    if (state == kScanning) return;
    state = kScanning;
    ResetMovie(scanMovie);
    Update(kHintAbilityKickStep);
}

void HintAbilityState::End() {
    if (state == kEnding || state == kDisabled) return;
    state = kEnding;
    ResetMovie(endMovie);
    ResetMovie(disabledMovie);
    Update(kHintAbilityKickStep);
}

void HintAbilityState::Render(const engVector& offset) {
    switch (state) {
        case kStartRequested:
        case kIntro:
            Draw(startMovie, offset);
            break;
        case kIdle:
            if (selectMovie && button && button->IsMouseOver()) {
                auto* look = dynamic_cast<CButton*>(button);
                // Only the normal look is raised to hover; a button in another look keeps it.
                if (look && look->GetButtonState() == kHintAbilityNormalLook) look->SetButtonState(kHintAbilityHoverLook);
                Draw(selectMovie, offset);
            } else {
                Draw(idleMovie, offset);
            }
            break;
        case kScanning:
            Draw(scanMovie, offset);
            break;
        case kEnding:
            Draw(endMovie, offset);
            break;
        case kDisabled:
            if (CBaseGui* oculus = FindOculusAbility(); oculus && oculus->IsVisible()) Draw(disabledMovie, offset);
            break;
        default:
            break;
    }
}
