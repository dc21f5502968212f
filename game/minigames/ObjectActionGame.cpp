// The mini-game base: the done test over the game's world objects, the frame that holds still under
// a modal dialog, and the drawing of the scene life and the top layer.
#include "game/minigames/ObjectActionGame.h"

#include <cstdio>

#include "data/LocationRecords.h"
#include "data/ParamRecords.h"
#include "data/Vocabulary.h"
#include "flow/GameCursor.h"
#include "game/GameWorldQueries.h"
#include "game/LocationHost.h"
#include "gui/BaseGui.h"
#include "gui/GuiHost.h"
#include "world/SpriteWorldObject.h"
#include "world/WorldObject.h"
#include "world/WorldObjectRegistry.h"

namespace {
// Additional games of these two types do not hold back the finish while swaps are pending; see
// Update.
constexpr int kStrangePuzzleGameType = 19;
constexpr int kHeightControlGameType = 28;

// The index of the description's last state, or -1 for an object the done test skips.
int LastStateToReach(CWorldObject* object) {
    // A null object, one without a description and a decorative one all answer -1. With three
    // states the answer is 2; an empty state list also gives -1, so such an object is skipped too.
    const THidingObjectDesc* desc = object ? object->GetDescription() : nullptr;
    if (!desc || desc->decorate) return -1;
    return static_cast<int>(desc->states.size()) - 1;
}
}  // namespace

CObjectActionGame::CObjectActionGame() = default;

CObjectActionGame::~CObjectActionGame() { actionDebugLines.clear(); }

bool CObjectActionGame::Init() {
    CFindObject::Init();
    return true;
}

bool CObjectActionGame::CheckActionsDone() {
    // The pass serves one call. Update and IsComplete both come through here, so whichever runs
    // first uses it up.
    if (forcedPass) {
        forcedPass = false;
        return true;
    }
    actionDebugLines.clear();
    const bool listing = GetLocationHost().DeveloperSwitches().debugLines;
    bool done = true;
    // A found object still in process already decides the answer. With the developer list on, the
    // walk goes on regardless, because the list has to name every object that is short of its last
    // state.
    if (!GetWorldObjectRegistry().FoundList().empty()) {
        if (!listing) return false;
        done = false;
    }
    for (CWorldObject* object : GetGameWorldQueries().ObjectsOfGame(this)) {
        const int last = LastStateToReach(object);
        if (last < 0 || object->GetStateIndex() >= last) continue;
        done = false;
        if (!listing) return false;
        const TStateHidingObjDesc* state = object->GetCurrentState();
        char line[512];
        // snprintf cuts a long name to fit the buffer. An object "gate" on layer 4, in state 1 of
        // three, reads "gate(4): 1::2".
        std::snprintf(line, sizeof line, "%s(%d): %i::%i", object->GetName().c_str(), state ? state->layer : 0,
                      object->GetStateIndex(), last);
        actionDebugLines.push_back(line);
    }
    return done;
}

bool CObjectActionGame::StepFirstPendingObject() {
    for (CWorldObject* object : GetGameWorldQueries().ObjectsOfGame(this)) {
        const int last = LastStateToReach(object);
        if (last < 0 || object->GetStateIndex() >= last) continue;
        // The actions run while the object still stands in its old state; the step to the next
        // state follows. Returning straight afterwards limits a call to one object and one step,
        // so a caller repeats the call until it answers true.
        ActionForObjects(object);
        object->IterateState(-1, false);
        return false;
    }
    return true;
}

std::string CObjectActionGame::FindParamValue(const std::vector<TParam>& groups, const std::string& name) {
    // The first match wins. A group with an empty value and a missing group look the same to the
    // caller.
    for (const TParam& group : groups)
        if (group.name == name) return group.value;
    return {};
}

void CObjectActionGame::SetCursorByName(const std::string& name) {
    if (name.empty()) return;
    const int kind = FindGameCursorIndex(name);
    if (auto* location = dynamic_cast<CFindObject*>(GetGameWorldQueries().MainGame())) location->cursor = kind;
    cursor = kind;
    SetGameCursor(kind);
}

void CObjectActionGame::Update(float dt) {
    GameWorldQueries& world = GetGameWorldQueries();
    // Under a modal dialog nothing of the game moves, not even the location's timers.
    if (world.ModalDialogOpen()) return;
    // The base update comes first, so the test below judges the objects as this frame leaves them.
    CFindObject::Update(dt);
    const bool actionsDone = CheckActionsDone();
    if (CBaseGui* place = GetGuiHost().FindGuiObject("place_desc")) place->SetVisible(true);
    // Pending swaps take the finish back while an additional game is present, unless its record
    // has one of the two excepted types. An additional game without a record counts as holding it
    // back.
    if (HasPendingSwaps()) {
        CBaseGame* additional = world.AdditionalGame();
        const TGame* record = additional ? additional->GetDescription() : nullptr;
        if (additional && (!record || (record->game_type != kStrangePuzzleGameType &&
                                       record->game_type != kHeightControlGameType)))
            finishedFlag = false;
    }
    // Computed after the swap check: a finish withdrawn there also keeps doneFlag false and the
    // game open.
    doneFlag = actionsDone && finishedFlag;
    if (finishedFlag && doneFlag) Close();
}

// The object test runs first, so the base is not asked while an object is pending. The call also
// uses up a forced pass and refreshes the developer list.
bool CObjectActionGame::IsComplete() { return CheckActionsDone() && CFindObject::IsComplete(); }

void CObjectActionGame::Render() {
    CFindObject::Render();
    // World objects of a game draw with the game's alpha for the rest of this draw.
    bool& gameAlpha = CSpriteWorldObject::GamesDrawOwnAlpha();
    // gameAlpha is a reference to a flag shared by the sprite objects. The old value is put back
    // at the end, otherwise objects drawn later would take over this setting.
    const bool before = gameAlpha;
    gameAlpha = true;
    if (GetGameWorldQueries().GameState(GetGameNumber()) == 1) {
        RenderSceneLife();
    } else {
        // This class answers false, so the scene life is drawn here; a derived class that answers
        // true leaves it to the stage.
        if (!IsSceneLifeDrawnByStage()) RenderSceneLife();
        GetWorldObjectRegistry().RenderGameOverlay(this, 0);
    }
    gameAlpha = before;
}
