/*
 * Runs a button that follows the state of one game and works through a queue of timed inventory
 * removals. UpdateInput polls the host at intervals to set `lit`, queues a removal per object pair
 * on a click and keeps the loop sound going, while Update and Render turn `lit` into the look and
 * the movie. Two event listeners, registered by LoadParams with the object's address as data,
 * reach back in when a flight ends or an object goes to the inventory. The destructor must take
 * them off again.
 */
#include "gui/CaseButton.h"

#include <algorithm>
#include <cstdlib>

#include "core/EventManager.h"
#include "engine/media/SoundManager.h"
#include "gui/GuiHost.h"
#include "gui/ScreenControlUtil.h"

namespace {

constexpr int kCaseEventToInventory = 3;
constexpr int kCaseEventFlightEnded = 37;
constexpr int kCaseTriggerKind = 4;

// The pointer lives in a function static, so it is ready whenever the first button is constructed.
// The latest button constructed takes the slot.
CCaseButton*& CaseButtonSlot() {
    static CCaseButton* current = nullptr;
    return current;
}

void CaseButtonArrived(EventSender, uintptr_t data) { reinterpret_cast<CCaseButton*>(data)->OnObjectArrived(); }

void CaseButtonToInventory(EventSender, uintptr_t data) {
    reinterpret_cast<CCaseButton*>(data)->OnObjectToInventory(GetEventManager().GetMessageParam(1));
}

}  // namespace

CCaseButton::CCaseButton() { CaseButtonSlot() = this; }

CCaseButton::~CCaseButton() {
    // The listeners carry this address as their data, so one left registered would call into a
    // deleted button.
    GetEventManager().RemoveListenersOf(reinterpret_cast<uintptr_t>(this));
    if (movie)
        if (IMovieService* movies = GetMediaServices().movies) movies->DestroyMovie(movie);
    movie = nullptr;
    // Another button may have been constructed since and taken the slot; its entry must survive
    // this destructor.
    if (CaseButtonSlot() == this) CaseButtonSlot() = nullptr;
}

CCaseButton* CCaseButton::Current() { return CaseButtonSlot(); }

bool CCaseButton::LoadParams() {
    CButton::LoadParams();
    killParticle = GetParamValue("kill_case_paricle");
    inventoryObjects = ScreenParamList(GetParamValue("inventory_case_objects"));
    iteratedObjects = ScreenParamList(GetParamValue("iterated_case_objects"));
    iterateCounts = ScreenParamInts(GetParamValue("iterated_case_N"));
    // An absent value keeps the default of 2 seconds, while text that is not a number becomes 0
    // through atof.
    if (const std::string v = GetParamValue("timer_case"); !v.empty()) tagTime = static_cast<float>(std::atof(v.c_str()));
    usefulGames = ScreenParamInts(GetParamValue("useful_games"));
    // The player is created only once, so a second load keeps the movie already owned instead of
    // losing the pointer to it.
    if (!movie)
        if (const std::string v = GetParamValue("useful_movie"); !v.empty())
            if (IMovieService* movies = GetMediaServices().movies)
                if ((movie = movies->CreateMovie(v))) movie->Reset(false);
    // Anything but exactly two entries leaves the position as it was.
    if (const std::vector<std::string> xy = ScreenParamList(GetParamValue("useful_movie_pos")); xy.size() == 2)
        moviePosition = {static_cast<float>(std::atof(xy[0].c_str())), static_cast<float>(std::atof(xy[1].c_str()))};
    m_srLoopSound = GetSoundParam("sound_activated");
    if (const std::string v = GetParamValue("hint_check_timer"); !v.empty())
        checkPeriod = static_cast<float>(std::atof(v.c_str()));
    // The flag keeps a repeated load from registering the same callbacks twice.
    if (!listening) {
        const auto self = reinterpret_cast<uintptr_t>(this);
        GetEventManager().AddListener(1, kCaseEventFlightEnded, kAnySender, self, &CaseButtonArrived, true);
        GetEventManager().AddListener(1, kCaseEventToInventory, kAnySender, self, &CaseButtonToInventory, true);
        listening = true;
    }
    return true;
}

// A "game_n" of -1 counts as not given and falls through to the first useful game. On false,
// *number is left untouched, so callers set it beforehand.
bool CCaseButton::GameNumber(int* number) const {
    std::string value;
    if (GetActionParam("StartGame", "game_n", &value) && std::atoi(value.c_str()) != -1) {
        *number = std::atoi(value.c_str());
        return true;
    }
    if (!usefulGames.empty() && usefulGames.front() != -1) {
        *number = usefulGames.front();
        return true;
    }
    return false;
}

bool CCaseButton::ShowsPressed() const {
    return buttonState == CButton::Pressed || buttonState == CButton::PressedHover;
}

engVector CCaseButton::HintPoint() const {
    return position + engVector{static_cast<float>(std::atof(GetParamValue("hint_delta_x").c_str())),
                                static_cast<float>(std::atof(GetParamValue("hint_delta_y").c_str()))};
}

void CCaseButton::Render() {
    CButton::Render();
    if (lit && movie) movie->RenderAt(moviePosition, nullptr);
}

// Sets the look after the base update, so these states win over what CButton chose. While lit the
// button shows 3 under the pointer and 2 elsewhere. Unlit and under the pointer, it keeps the base
// look. Unlit and away from the pointer, it goes to 0 unless a pending name is waiting for its
// object to arrive.
void CCaseButton::Update(float dt) {
    if (!IsEnabled()) return;
    CButton::Update(dt);
    engVector mouse;
    GetGuiHost().GetMousePos(&mouse.x, &mouse.y);
    if (HitTestPoint(mouse.x, mouse.y, true)) {
        if (lit) SetState(3);
    } else if (lit) {
        SetState(2);
    } else if (pendingTriggerName.empty()) {
        SetState(0);
    }
    if (lit && movie) movie->Update(dt);
}

void CCaseButton::UpdateInput(float dt) {
    IGuiHost& host = GetGuiHost();
    if (IsEnabled()) {
        CButton::UpdateInput(dt);
        // Removals advance only while the button is enabled; on a disabled button they wait with
        // their elapsed time kept.
        AdvanceRemovals(dt);
        if (IsVisible()) checkClock += dt;
        // The period must be exceeded, not just reached: at 2 seconds and steps of 0.5 the fourth
        // step does nothing and the fifth asks the host. If no main game runs or the button has no
        // number, `lit` keeps its last value.
        if (checkClock > checkPeriod) {
            checkClock = 0;
            int number = -1;
            if (host.MainGameRunning() && GameNumber(&number)) lit = host.MainGameHasHintOrAction(number);
        }
    }
    // A click tags the case objects whether or not the button is lit or enabled; a hidden button
    // is never clicked.
    engVector mouse;
    host.GetMousePos(&mouse.x, &mouse.y);
    // The two lists are paired by index, so lists of different length tag nothing at all.
    if (IsVisible() && host.LeftButtonReleased() && HitTestPoint(mouse.x, mouse.y, true) &&
        !inventoryObjects.empty() && inventoryObjects.size() == iteratedObjects.size())
        for (size_t i = 0; i < inventoryObjects.size(); ++i)
            TagInventoryObject(inventoryObjects[i], iteratedObjects[i], killParticle);
    if (lit && !m_srLoopSound.empty() && !GetSoundManager().IsPlaying(m_srLoopSound)) {
        int additional = -1;
        const bool additionalRuns = host.AdditionalGameNumber(&additional);
        // With first useful game 7, the sound stays silent while additional game 7 runs, and
        // during additional game 5 it starts only if the button is visible. With no additional
        // game running, visibility is not asked.
        if (!additionalRuns || usefulGames.empty() || (additional != usefulGames.front() && IsVisible()))
            ScreenPlaySound(m_srLoopSound);
    }
}

void CCaseButton::TagInventoryObject(const std::string& inventoryObject, const std::string& iteratedObject,
                                     const std::string& particle) {
    // The paired object identifies a waiting record, so repeated clicks neither queue it twice nor
    // restart its time.
    if (std::any_of(removals.begin(), removals.end(),
                    [&](const CaseRemoval& r) { return r.m_srObjectName == iteratedObject; }))
        return;
    IGuiHost& host = GetGuiHost();
    if (!host.InventoryHasContainer(inventoryObject)) return;
    CaseRemoval removal;
    removal.m_srItemName = inventoryObject;
    removal.m_srObjectName = iteratedObject;
    IParticleService* particles = GetMediaServices().particles;
    const int emitter = particles ? particles->CreateEmitter(particle) : -1;
    // Without a particle service the emitter is -1, but the object is still marked and its removal
    // still queued.
    if (host.MarkInventoryObject(inventoryObject, emitter) && particles) particles->StartEmitter(emitter);
    removals.push_back(removal);
}

// Elapsed time must pass the limit before the work runs, and the false answer makes
// AdvanceRemovals drop the record, so the work is done once.
bool CaseRemoval::Advance(float dt, float limit) {
    m_fElapsed += dt;
    if (m_fElapsed <= limit) return true;
    IGuiHost& host = GetGuiHost();
    if (host.InventoryHasContainer(m_srItemName)) host.TakeCaseObjectFromInventory(m_srItemName);
    // Asked whether or not the item was found.
    if (host.MainGameRunning()) host.MainGameIterate(m_nTargetGame, m_srObjectName);
    return false;
}

void CCaseButton::AdvanceRemovals(float dt) {
    std::erase_if(removals, [&](CaseRemoval& removal) { return !removal.Advance(dt, tagTime); });
}

// Looks and enabling are restored even with no name pending. The name is cleared only after the
// trigger call that uses it, so a later arrival does not fire it again.
void CCaseButton::OnObjectArrived() {
    SetState(0);
    SetEnable(true);
    if (pendingTriggerName.empty()) return;
    GetGuiHost().FireWorldTrigger(kCaseTriggerKind, pendingTriggerName, "");
    pendingTriggerName.clear();
}

// Puts the light out at once for this button's own game instead of waiting for the next timed
// check; a null text or another number changes nothing.
void CCaseButton::OnObjectToInventory(const char* gameNumberText) {
    int number = -1;
    if (!IsEnabled() || !GetGuiHost().MainGameRunning() || !GameNumber(&number)) return;
    if (gameNumberText && std::atoi(gameNumberText) == number) lit = false;
}
