/*
 * Gives the mini-games their shared set-up clock, solve step, pointer reading, dialog listeners,
 * resource lookups and saved-state texts. A game calls BeginSetUp first, which restarts the input
 * gate and allows the final object one more move; Solve later raises the flag that IsComplete
 * passes on and makes that move. Two ties to the outside end with the object: the alive token that
 * tween listeners test, and the event listeners registered under its address.
 */
#include "minigames/shared/SetMiniGame.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "core/CoreEngine.h"
#include "core/CoreLog.h"
#include "core/EventManager.h"
#include "data/LocationRecords.h"
#include "data/StateRecords.h"
#include "engine/resources/ResourceManager.h"
#include "flow/FlowGlobals.h"
#include "flow/TextUtils.h"
#include "game/GameWorldQueries.h"
#include "game/LocationHost.h"
#include "game/minigames/SavedStateText.h"
#include "gui/GuiHost.h"
#include "gui/GuiManager.h"
#include "gui/XDialog.h"
#include "minigames/shared/SharedBodies.h"
#include "world/StateRuntime.h"
#include "world/WorldObject.h"
#include "world/WorldObjectRegistry.h"
#include "xml/XmlFiles.h"

namespace {
constexpr int kLeftButton = 1;
constexpr int kGuiEventType = 0;
constexpr int kDialogClosedPositive = 9;
constexpr int kGameScreenLayout = 2;
const char* const kSetNumbersRoot = "Serialize";
}  // namespace

// The token is a small shared cell holding this object's address. It owns the cell and not the
// game, so a listener that locks it cannot keep the game alive.
SetMiniGame::SetMiniGame() : alive(std::make_shared<SetMiniGame*>(this)) {}

SetMiniGame::~SetMiniGame() {
    alive.reset();
    // Dialog listeners are registered with this address as their data, so the same value finds
    // them. Left behind, they would call back with the address of a destroyed game.
    GetEventManager().RemoveListenersOf(reinterpret_cast<uintptr_t>(this));
}

bool SetMiniGame::IsComplete() { return IsSolvedAndComplete(*this, solved); }
bool SetMiniGame::IsFinished() { return ForwardIsFinished(*this); }
std::optional<std::string> SetMiniGame::SaveState() { return SaveEmptyState(); }
bool SetMiniGame::LoadState(const std::string& text) { return LoadEmptyState(text); }
void SetMiniGame::InitGameAgain() { CallInitGame(*this); }

void SetMiniGame::BeginSetUp() {
    // Leaves the phase and the solved flag as they are; only the clock and the final object's move
    // start over.
    startTime = CoreMilliseconds();
    finalMoved = false;
}

bool SetMiniGame::InputGateOpen() const { return CoreMilliseconds() - startTime >= kInputGateMs; }

void SetMiniGame::Solve() {
    solved = true;
    MoveFinalObjectOnce();
}

void SetMiniGame::MoveFinalObjectOnce() {
    if (finalMoved) return;
    // Set before the move, so a call that comes back here during it does nothing. It is set
    // without a final object too, so one assigned later waits for the next set-up.
    finalMoved = true;
    if (finalObject) finalObject->IterateState(-1, false);
}

void SetMiniGame::NoteMissingData(const char* reason) const {
    const TGame* game = GetDescription();
    CoreLog("Mini-game %s: %s; the skip ends it at once", game ? game->path.c_str() : "?", reason);
}

void SetMiniGame::SolveForMissingData(const char* reason) {
    NoteMissingData(reason);
    Solve();
}

const std::string& SetMiniGame::TextAt(const std::vector<std::string>& list, long index) {
    // Static because the function returns a reference, which must outlive the call.
    static const std::string kNone;
    return index >= 0 && static_cast<size_t>(index) < list.size() ? list[static_cast<size_t>(index)] : kNone;
}

engVector SetMiniGame::PointAt(const std::vector<engVector>& list, long index) {
    return index >= 0 && static_cast<size_t>(index) < list.size() ? list[static_cast<size_t>(index)] : engVector{};
}

float SetMiniGame::NumberOf(const std::string& text) {
    const double value = std::atof(text.c_str());
    // Tested before the clamp, which would turn an infinity into the bound instead of 0. The clamp
    // runs in double, so a text like 1e300 becomes ten million before it is narrowed to float.
    if (!std::isfinite(value)) return 0.0f;
    return static_cast<float>(std::clamp(value, -kLargestNumber, kLargestNumber));
}

float SetMiniGame::CoordinateOf(float value) {
    if (!std::isfinite(value)) return 0.0f;
    const float bound = static_cast<float>(kLargestNumber);
    return std::clamp(value, -bound, bound);
}

PointerFrame SetMiniGame::ReadPointer() {
    PointerFrame frame;
    LocationHost& host = GetLocationHost();
    host.PointerPosition(&frame.at.x, &frame.at.y);
    frame.pressed = host.KeyWentDown(kLeftButton);
    frame.held = host.KeyHeld(kLeftButton);
    frame.overInterface = IsCursorOverInterface(false);
    frame.under = GetGameWorldQueries().ObjectAtPoint(frame.at.x, frame.at.y, this, 0);
    return frame;
}

void SetMiniGame::KeepLoseDialog(CBaseGui*& held, const std::string& name, void (*callback)(uintptr_t, uintptr_t)) {
    // A dialog already held ends the call, so repeated calls do not register the listener twice.
    // After a failed lookup `held` stays null and the next call looks again.
    if (held || name.empty()) return;
    CGuiManager* gui = GuiManagerIfAlive();
    held = gui ? gui->GetDialog(kGameScreenLayout, name) : nullptr;
    if (gui && !held) {
        const TGame* game = GetDescription();
        CoreLog("Mini-game %s: the game screen has no dialog \"%s\"; a loss starts the game again",
                game ? game->path.c_str() : "?", name.c_str());
    }
    // Null when the dialog is of another type, though `held` keeps it and its close is still
    // listened to.
    loseDialog = dynamic_cast<CXDialog*>(held);
    ListenToDialogClose(held, callback);
}

void SetMiniGame::ListenToDialogClose(CBaseGui* dialog, void (*callback)(uintptr_t, uintptr_t)) {
    if (!dialog) return;
    // The dialog's address as sender limits the callback to this dialog; `this` is both the data
    // it receives and the key the destructor removes by.
    GetEventManager().AddListener(kGuiEventType, kDialogClosedPositive, reinterpret_cast<EventSender>(dialog),
                                  reinterpret_cast<uintptr_t>(this), callback, true);
}

bool SetMiniGame::StartPlaceOf(const std::string& name, engVector& at) const {
    float rotation = 0.0f;
    return StartPlaceAndTurnOf(name, at, rotation);
}

bool SetMiniGame::StartPlaceAndTurnOf(const std::string& name, engVector& at, float& rotation) const {
    THOScene scene;
    // Each call parses the whole scene text again, which makes this a lookup for set-up rather
    // than for every frame.
    if (GetSceneText().empty() || !LoadHOSceneFromXmlString(scene, GetSceneText().c_str(), "Scene")) return false;
    for (const TWorldField& field : scene.fields)
        for (const THOObject& snapshot : field.objects)
            if (snapshot.name == name) {
                // The first object of that name wins. With no match neither output is written, so
                // a caller's default stands.
                at = snapshot.position;
                rotation = snapshot.rotation;
                return true;
            }
    return false;
}

std::string SetMiniGame::SaveNumbers(const std::vector<int>& numbers) {
    TSerializeIntArray list;
    list.int_array = numbers;
    return SaveObjectToXmlString(list, kSetNumbersRoot);
}

bool SetMiniGame::LoadNumbers(const std::string& text, std::vector<int>& numbers) {
    TSerializeIntArray list;
    if (!ReadSavedState(list, text.c_str())) return false;
    // Replaced only after a successful read, so a text that fails leaves the caller's list as it
    // was. LoadPoints works the same way.
    numbers = std::move(list.int_array);
    return true;
}

std::string SetMiniGame::SavePoints(const std::vector<engVector>& points) {
    TSerializeEngVectorArray list;
    list.eng_vec_array = points;
    return SaveObjectToXmlString(list, kSetNumbersRoot);
}

bool SetMiniGame::LoadPoints(const std::string& text, std::vector<engVector>& points) {
    TSerializeEngVectorArray list;
    if (!ReadSavedState(list, text.c_str())) return false;
    points = std::move(list.eng_vec_array);
    return true;
}

bool SetMiniGame::PointsInRange(const std::vector<engVector>& points) {
    // The finite test is needed because NaN would pass both size comparisons. An empty list
    // passes. LoadPoints does not run this check, so a game restoring places has to ask for it.
    for (const engVector& point : points)
        if (!std::isfinite(point.x) || !std::isfinite(point.y) || std::abs(point.x) > kLargestNumber ||
            std::abs(point.y) > kLargestNumber)
            return false;
    return true;
}

Font* SetMiniGame::LocationFont(const std::string& name) {
    if (name.empty()) return nullptr;
    // The first set that knows the name wins and a null set is skipped. LocationSprite asks the
    // same two sets in the opposite order, so the loops are not interchangeable when both hold a
    // name.
    for (ResourceManager* location : {g_pLocationResources, GetWorldObjectRegistry().locationResources.get()})
        if (Font* font = location ? location->GetFont(name.c_str()) : nullptr) return font;
    return GetGuiHost().GetResourceFont(name);
}

Sprite* SetMiniGame::LocationSprite(const std::string& name) {
    if (name.empty()) return nullptr;
    for (ResourceManager* location : {GetWorldObjectRegistry().locationResources.get(), g_pLocationResources})
        if (Sprite* sprite = location ? location->GetSprite(name.c_str()) : nullptr) return sprite;
    return nullptr;
}

Sprite* SetMiniGame::StateSprite(CWorldObject* object) {
    if (!object) return nullptr;
    // The display sprite hides the one of the current state, so touch tests compare what this call
    // answers first.
    if (Sprite* display = object->GetActiveSpriteState()) return display;
    TStateRuntime* runtime = object->GetCurrentStateRuntime();
    return runtime ? runtime->sprite : nullptr;
}

Sprite* SetMiniGame::LocationSpriteLogged(const std::string& name) {
    Sprite* sprite = LocationSprite(name);
    // insert reports true only for a new name, so a sprite asked for in every frame is logged once
    // in the game's lifetime. The set is touched only after a lookup has failed.
    if (!sprite && !name.empty() && missingSprites.insert(name).second) {
        const TGame* game = GetDescription();
        CoreLog("Mini-game %s: sprite \"%s\" is not among the location's sprites; it is not drawn",
                game ? game->path.c_str() : "?", name.c_str());
    }
    return sprite;
}
