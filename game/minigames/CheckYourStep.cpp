/*
 * Lays the step objects out on the map and moves one held highlight between clicked objects.
 * InitGame reads the parameter groups, listens for the map dialog's close and gives the step
 * objects their places and states. UpdateGame, once the input pause is over and no modal dialog is
 * open, hands the object under a released left button to Pick. The map dialog's close calls Reset,
 * and OnBeforeReset gives up the pick and the object pointers.
 */
#include "game/minigames/CheckYourStep.h"

#include "core/CoreEngine.h"
#include "core/EventManager.h"
#include "game/GameWorldQueries.h"
#include "game/LocationHost.h"
#include "game/minigames/EmptyState.h"
#include "gui/BaseGui.h"
#include "gui/GuiManager.h"
#include "world/SpriteWorldObject.h"
#include "world/WorldObject.h"

namespace {
constexpr int kGuiEventType = 0;
constexpr int kStepMapDialogClosed = 9;
constexpr int kGameScreenLayout = 2;
constexpr int kStepLeftButton = 1;

// A sprite object with the hold set keeps its hover highlight fully faded in.
void SetHighlightHold(CWorldObject* object, bool on) {
    // The cast gives null for a null pointer and for an object of another kind, so callers need
    // not test first.
    if (auto* sprite = dynamic_cast<CSpriteWorldObject*>(object)) sprite->forcedHover = on;
}
}  // namespace

CCheckYourStep::CCheckYourStep() = default;

CCheckYourStep::~CCheckYourStep() {
    stepObjects.clear();
    picked.reset();
}

void CCheckYourStep::InitGame() {
    startTime = CoreMilliseconds();
    mapGroup = TParam{};
    soundsGroup = TParam{};
    FindParamGroup(behavior.params, "Map", mapGroup);
    FindParamGroup(behavior.params, "Sounds", soundsGroup);

    CGuiManager* gui = GuiManagerIfAlive();
    mapDialog = gui && !mapGroup.value7.empty() ? gui->GetDialog(kGameScreenLayout, mapGroup.value7) : nullptr;
    if (mapDialog)
        GetEventManager().AddListener(kGuiEventType, kStepMapDialogClosed, reinterpret_cast<EventSender>(mapDialog),
                                      reinterpret_cast<uintptr_t>(this), OnMapDialogClosed, true);

    CollectObjectsNamed(mapGroup.value2, stepObjects, true);
    for (size_t i = 0; i < stepObjects.size(); ++i) {
        CWorldObject* step = stepObjects[i];
        // Object, point and action are paired by index. With three objects and two points, the
        // third object goes to 0,0.
        const engVector place = i < mapGroup.points.size() ? mapGroup.points[i] : engVector{};
        step->SetPosition(place.x, place.y);
        step->SetState(i < mapGroup.actions.size() ? ParamNumber(mapGroup.actions[i]) : 0, false);
        // Clicks pass through the map to the objects beneath.
        step->hitTest = false;
    }
}

void CCheckYourStep::OnMapDialogClosed(uintptr_t, uintptr_t data) { reinterpret_cast<CCheckYourStep*>(data)->Reset(); }

bool CCheckYourStep::LoadState(const std::string& text) { return LoadEmptyState(text); }

std::optional<std::string> CCheckYourStep::SaveState() { return SaveEmptyState(); }

void CCheckYourStep::UpdateGame(float) {
    if (CoreMilliseconds() - startTime < kInputPauseMs) return;
    GameWorldQueries& world = GetGameWorldQueries();
    if (world.ModalDialogOpen()) return;
    LocationHost& host = GetLocationHost();
    const bool released = host.KeyWentUp(kStepLeftButton);
    float x = 0.0f, y = 0.0f;
    host.PointerPosition(&x, &y);
    CWorldObject* object = world.ObjectAtPoint(x, y, this, 0);
    if (object && released) Pick(object);
}

void CCheckYourStep::Pick(CWorldObject* object) {
    // Off comes before on: if the same object is clicked again, the reverse order would leave it
    // without its hold.
    SetHighlightHold(picked.get(), false);
    picked = WorldObjectRef(object);
    SetHighlightHold(object, true);
}

void CCheckYourStep::OnBeforeReset() {
    SetHighlightHold(picked.get(), false);
    picked.reset();
    stepObjects.clear();
}
