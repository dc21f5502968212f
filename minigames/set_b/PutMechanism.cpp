/*
 * Builds a machine of buttons and hooks from the behaviour parameters, runs it, and keeps its
 * parts' places through saves. InitGame drops the old mechanisms and puts the parts back under the
 * stage before it applies the parameter groups in data order. UpdateGame follows the current
 * mechanism while one is busy; with all at rest it takes the next skip step and tests for the win.
 * A hung part's position is in its parent's space, so StagePosition converts it wherever the stage
 * place is needed. The savedPositions map links InitGame, SaveState and RestoreState.
 */
#include "minigames/set_b/PutMechanism.h"

#include <algorithm>
#include <cmath>

#include "core/CoreLog.h"
#include "core/DebugDraw.h"
#include "data/ParamLookup.h"
#include "data/StateRecords.h"
#include "flow/GameControlCenter.h"
#include "flow/GameStage.h"
#include "flow/TextUtils.h"
#include "player/SaveRecords.h"
#include "player/SceneSnapshots.h"
#include "world/WorldObject.h"
#include "world/WorldObjectRegistry.h"
#include "xml/XmlFiles.h"

namespace {

const char* const kMechanismStateRoot = "Serialize";
constexpr uint32_t kMechanismGuideColour = 0xFF00FF00u, kMechanismItemColour = 0xFFFF0000u;
constexpr float kMechanismGuideHalf = 10.0f, kMechanismGuideBottom = 800.0f, kMechanismDotRadius = 5.0f;
constexpr int kMechanismDotSegments = 10;
// Parts hang a few levels deep at most (a carriage, its hook, the hook's load).
constexpr int kMaxHangDepth = 16;

// May be null, and the raw pointer holds no reference. Without a stage HangUnderStage does nothing
// and StagePosition gives the object's own position.
BaseObject* MechanismStage(CBaseGame* game) {
    return g_pGameControlCenter ? g_pGameControlCenter->GetGameStage(game).get() : nullptr;
}

}  // namespace

CPutMechanism::~CPutMechanism() {
    // The registry may have deleted the objects already: they are looked up again, not taken from
    // the object map.
    DropMechanisms(false);
    BaseObject* stage = MechanismStage(this);
    if (!stage) return;
    for (const std::string& name : behavior.puzzle_objects) {
        CWorldObject* object = FindWorldObjectByName(name);
        // A part still hung under another goes back to the stage, so the chains built by "Parent"
        // do not outlast the game.
        if (object && object->GetParent() != stage) HangUnderStage(object);
    }
}

// ---- lookups the mechanisms use ----

CPutMechanism::CMechanism* CPutMechanism::FindMechanismByObject(const CWorldObject* object) const {
    // Without this test a null object would match a mechanism whose own object is null. When two
    // groups name one object, the mechanism built first is found.
    if (!object) return nullptr;
    for (const auto& mechanism : mechanisms)
        if (mechanism->object == object) return mechanism.get();
    return nullptr;
}

CWorldObject* CPutMechanism::FindByDescription(const std::string& name) {
    return GetWorldObjectRegistry().FindObjectByDescriptionName(name, this);
}

CPutMechanism::CMechanism* CPutMechanism::FindMechanismByName(const std::string& name) {
    return FindMechanismByObject(FindByDescription(name));
}

bool CPutMechanism::HasBusyMechanism() const {
    for (const auto& mechanism : mechanisms)
        if (!mechanism->IsIdle()) return true;
    return false;
}

// An object that cannot be found keeps its last noted place, so the number and order of saved
// points stay the same.
void CPutMechanism::UpdateSavedPositions() {
    // A part keeps its position in its parent's space; an item on a hook is saved where it hangs on
    // the stage (its place on the hook would say nothing of where the hook has carried it).
    for (auto& [name, at] : savedPositions)
        if (CWorldObject* object = FindObject(name)) at = IsOnHook(object) ? StagePosition(object) : *object->GetPosition();
}

bool CPutMechanism::IsOnHook(const CWorldObject* object) const {
    const BaseObject* parent = object ? object->GetParent() : nullptr;
    for (const auto& mechanism : mechanisms)
        if (parent && mechanism->object == parent && dynamic_cast<const CGrabber*>(mechanism.get())) return true;
    return false;
}

engVector CPutMechanism::StagePosition(BaseObject* object) {
    const BaseObject* stage = MechanismStage(this);
    const engVector own = *object->GetPosition();
    engVector at = own;
    int depth = 0;
    for (BaseObject* parent = object->GetParent(); parent && parent != stage; parent = parent->GetParent()) {
        // A chain that never reaches the stage (or loops) leaves the object's own position.
        if (!stage || ++depth > kMaxHangDepth) return own;
        // An item at 0,30 on a hook at 5,100 under a carriage at 200,50 comes out at 205,180.
        at = at + *parent->GetPosition();
    }
    return at;
}

void CPutMechanism::SetWinDebugFlag(const std::string& name, bool flag) {
    if (!winDebugOverlay) return;
    if (auto entry = winDebug.find(name); entry != winDebug.end()) entry->second = flag;
}

void CPutMechanism::HangUnderStage(CWorldObject* object) {
    const intrusive_ptr<BaseObject> stage(MechanismStage(this));
    if (!object || !stage) return;
    intrusive_ptr<BaseObject> keep(object);
    // Its place on the stage from the positions of the chain it hangs in, which "Parent" built: the
    // screen matrix would be off while the window is scaled or moved (opening, closing).
    const engVector at = StagePosition(object);
    // The stage place has to be worked out before this call, because it is read from the parent
    // chain. The local reference holds the object while no parent does.
    object->RemoveFromParent();
    object->SetPosition(at.x, at.y);
    object->AttachToRef(stage);
}

// ---- set-up ----

void CPutMechanism::DropMechanisms(bool objectsAlive) {
    // This points to an element the vector owns, so it is cleared along with it. The tweens are
    // stopped before the vector is emptied, while the mechanisms that know them still exist.
    current = nullptr;
    for (auto& mechanism : mechanisms) mechanism->StopTweens(objectsAlive);
    mechanisms.clear();
}

void CPutMechanism::NoteDroppedGroup(const TParam& group) const {
    const TGame* game = GetDescription();
    CoreLog("Mini-game %s: the \"%s\" group's object \"%s\" is not one of the game's; the group is left out",
            game ? game->path.c_str() : "?", group.name.c_str(), group.value.c_str());
}

void CPutMechanism::BuildButton(const TParam& group) {
    CWorldObject* object = FindObject(group.value);
    if (!object) return NoteDroppedGroup(group);
    auto button = std::make_unique<CMechButton>(*this, object);
    MechAction& action = button->action;
    action.action = group.value2;
    action.action2 = group.value4;
    action.target = group.value3;
    action.srActionSound = group.value6;
    action.srLoopActionSound = group.value7;
    action.actions = group.actions;
    action.step = group.vec_val1;
    action.limit = group.vec_val2;
    if (!group.value5.empty()) button->duration = NumberOf(group.value5);
    mechanisms.push_back(std::move(button));
}

void CPutMechanism::BuildGrabber(const TParam& group) {
    CWorldObject* object = FindObject(group.value);
    if (!object) return NoteDroppedGroup(group);
    auto grabber = std::make_unique<CGrabber>(*this, object);
    grabber->action.step = group.vec_val1;
    grabber->items = group.actions2;
    if (!group.value5.empty()) grabber->duration = NumberOf(group.value5);
    mechanisms.push_back(std::move(grabber));
}

void CPutMechanism::HangChildren(const TParam& group) {
    CWorldObject* parent = FindObject(group.value);
    BaseObject* stage = MechanismStage(this);
    if (!parent) return;
    for (const TParam& child : group.params) {
        if (child.name != "Child" && child.name != "ChildAfter") continue;
        CWorldObject* object = FindObject(child.value);
        // An object already hung is passed over, so if two groups list it the first one keeps it.
        if (!object || object == parent || object->GetParent() != stage) continue;
        intrusive_ptr<BaseObject> keep(object);
        // Both positions are read as stage positions: a child at 300,200 under a parent at 250,120
        // gets 50,80. In the data a hook's load therefore comes before the hook itself, since a
        // hung parent's position is no longer a stage one.
        const engVector at = *object->GetPosition() - *parent->GetPosition();
        object->RemoveFromParent();
        object->SetPosition(at.x, at.y);
        object->AttachTo(parent);
    }
}

void CPutMechanism::ApplyPositions(const TParam& group) {
    // Names and points pair by index and the shorter list ends the loop. The point is set in the
    // space the object is in at that moment: the stage's before a "Parent" group hangs it, the
    // parent's after.
    for (size_t i = 0; i < group.actions.size() && i < group.points.size(); ++i)
        if (CWorldObject* object = FindObject(group.actions[i])) object->SetPosition(group.points[i].x, group.points[i].y);
}

void CPutMechanism::InitGame() {
    // A reset made by the skip keeps the start time: the skip's moves do not wait for the gate again.
    if (!skipping) BeginSetUp();
    // The final object goes on once a set-up, however many frames the solved game lasts.
    finalMoved = false;
    skipScript.clear();
    DropMechanisms(true);
    BaseObject* stage = MechanismStage(this);
    // HangChildren takes only objects directly under the stage, so parts hung by an earlier set-up
    // must come back first or their groups would pass over them.
    for (const std::string& name : behavior.puzzle_objects) {
        CWorldObject* object = FindWorldObjectByName(name);
        if (object && object->GetParent() != stage) HangUnderStage(object);
    }
    winConditions = TParam{};
    FindParamGroup(behavior.params, "WinConditions", winConditions);
    for (const TParam& group : behavior.params) {
        if (group.name == "Positions") ApplyPositions(group);
        else if (group.name == "Button") BuildButton(group);
        else if (group.name == "Grabber") BuildGrabber(group);
        else if (group.name == "Parent") HangChildren(group);
        else if (group.name == "Debug") debugOverlay = true;
        else if (group.name == "WinDebug") {
            winDebugOverlay = true;
            for (const std::string& name : group.actions) winDebug.emplace(name, false);
        } else if (group.name == "Skip") {
            skipScript.insert(skipScript.end(), group.actions.begin(), group.actions.end());
        }
    }
    TParam save;
    FindParamGroup(behavior.params, "SaveData", save);
    saveNames = save.actions;
    // An entry from an earlier set-up stays as it is until UpdateSavedPositions reads the object
    // again. A name without an object gets no entry.
    for (const std::string& name : saveNames)
        if (CWorldObject* object = FindObject(name)) savedPositions.emplace(name, *object->GetPosition());
}

// ---- the frame ----

void CPutMechanism::UpdateGame(float dt) {
    if (!InputGateOpen()) return;
    pointer = ReadPointer();
    // With a mechanism running and one current, the pointer cannot choose another. If none is
    // current, as right after Skip, the frame goes on below and updates all of them.
    if (HasBusyMechanism() && current) {
        current->Update(dt);
        const std::vector<std::string> linked = current->action.actions;
        for (const std::string& name : linked)
            if (CMechanism* mechanism = FindMechanismByName(name)) mechanism->Update(dt);
        return;
    }
    current = FindMechanismByObject(pointer.under);
    if (current) current->Update(dt);
    for (size_t i = 0; i < mechanisms.size(); ++i) mechanisms[i]->Update(dt);
    // Skip steps and the win test wait until all parts are at rest, so a target merely passed
    // during a move does not win.
    if (HasBusyMechanism()) return;
    if (skipping) {
        if (skipScript.empty()) {
            Solve();
        } else {
            const std::string name = skipScript.front();
            // The name is used up whether or not a mechanism is found. With two names, one idle
            // frame runs the first button, the next idle frame the second, and the one after finds
            // the list empty and solves, unless the win conditions hold earlier.
            skipScript.pop_front();
            if (CMechanism* mechanism = FindMechanismByName(name)) mechanism->Run();
        }
    }
    if (CheckWinConditions()) Solve();
}

bool CPutMechanism::Skip() {
    if (skipping) return true;
    RequestReset();
    // InitGame reads this flag when the requested reset runs. A second call returns at the top, so
    // the script is not restarted half-way.
    skipping = true;
    current = nullptr;
    return false;
}

// ---- the state text ----

std::optional<std::string> CPutMechanism::SaveState() {
    // Before the first set-up the table is empty: a save then keeps the text it would restore.
    if (!started && !savedStateText.empty()) return savedStateText;
    // The places as they stand now: a carriage a button moved is saved where it went.
    if (started) UpdateSavedPositions();
    TSerializeEngVectorArray points;
    // The text holds points without names. The map gives them in name order, so objects listed as
    // B, A are saved as A's point, then B's.
    for (const auto& [name, at] : savedPositions) points.eng_vec_array.push_back(at);
    return SaveObjectToXmlString(points, kMechanismStateRoot);
}

bool CPutMechanism::RestoreState(const std::string& text) {
    if (text.empty()) return false;
    TSerializeEngVectorArray points;
    if (!LoadObjectFromXmlString(points, text.c_str()) || points.eng_vec_array.empty()) return false;
    size_t i = 0;
    // Point i goes to the i-th name of the map, so a text fits only the "SaveData" names it was
    // saved with. With fewer points than names, the names left over keep their set-up places.
    for (auto it = savedPositions.begin(); it != savedPositions.end() && i < points.eng_vec_array.size(); ++it, ++i) {
        const engVector at = points.eng_vec_array[i];
        // A point that is no number leaves its object where the set-up put it.
        if (!std::isfinite(at.x) || !std::isfinite(at.y)) continue;
        // Hung parts were saved in their parent's space and the set-up has hung them there again,
        // so the point fits as it is.
        if (CWorldObject* object = FindObject(it->first)) object->SetPosition(at.x, at.y);
    }
    // Runs after all positions are set, since it compares the places of hooks and items. The
    // refresh after it notes a new load by its stage place again.
    HangRestoredLoads();
    UpdateSavedPositions();
    return true;
}

void CPutMechanism::HangRestoredLoads() {
    BaseObject* stage = MechanismStage(this);
    for (const auto& mechanism : mechanisms) {
        auto* grabber = dynamic_cast<CGrabber*>(mechanism.get());
        if (!grabber || !grabber->object || !grabber->handEmpty || !grabber->object->GetParent()) continue;
        // A load sits at the hook's pivot, so its stage place is the hook's place plus the pivot.
        // A hook at 205,150 with pivot 10,40 searches around 215,190: an item at 225,185 is taken,
        // one at 235,190 is exactly 20 away and is not.
        const engVector hook = StagePosition(grabber->object) + grabber->object->pivot;
        for (const std::string& name : grabber->items) {
            CWorldObject* item = FindByDescription(name);
            // An item hung by an earlier hook in the list is no longer on the stage, so two hooks
            // cannot claim it.
            if (!item || item->GetParent() != stage) continue;
            const engVector at = *item->GetPosition();
            if (std::fabs(at.x - hook.x) >= CGrabber::kReach || std::fabs(at.y - hook.y) >= CGrabber::kReach) continue;
            intrusive_ptr<BaseObject> keep(item);
            item->RemoveFromParent();
            item->SetPosition(grabber->object->pivot.x, grabber->object->pivot.y);
            item->AttachTo(grabber->object);
            // The hook counts as loaded from here, so its next run drops the item rather than
            // taking one.
            grabber->handEmpty = false;
            break;
        }
    }
}

bool CPutMechanism::SetDescriptionFields(GameStateRecord& record) {
    if (!SetMiniGame::SetDescriptionFields(record)) return false;
    PlaceHungPartsInSceneText(record.m_srText1);
    PlaceHungPartsInSceneText(record.m_srText3);
    return true;
}

void CPutMechanism::PlaceHungPartsInSceneText(std::string& text) {
    BaseObject* stage = MechanismStage(this);
    THOScene scene;
    if (!stage || text.empty() || !LoadHOSceneFromXmlString(scene, text.c_str(), "Scene")) return;
    bool moved = false;
    for (TWorldField& field : scene.fields)
        for (THOObject& snapshot : field.objects) {
            CWorldObject* object = FindWorldObjectByName(snapshot.name);
            if (!object || !object->GetParent() || object->GetParent() == stage) continue;
            if (std::find(behavior.puzzle_objects.begin(), behavior.puzzle_objects.end(), snapshot.name) ==
                behavior.puzzle_objects.end())
                continue;
            snapshot.position = StagePosition(object);
            moved = true;
        }
    std::string placed;
    // Written to a separate string first, so a failed write leaves the old text whole.
    if (moved && WriteSceneSnapshot(scene, "Scene", placed)) text = std::move(placed);
}

// ---- drawing ----

void CPutMechanism::RenderInterface() {
    SetMiniGame::RenderInterface();
    if (debugOverlay) {
        for (const auto& mechanism : mechanisms) {
            auto* grabber = dynamic_cast<CGrabber*>(mechanism.get());
            BaseObject* parent = grabber && grabber->object ? grabber->object->GetParent() : nullptr;
            if (!parent) continue;
            // With the parent's centre at 200, the hook's own x at 5 and a right bound of 100 this
            // is 255, so the guides stand at 245 and 265.
            const float x = parent->GetCenter().x + grabber->object->GetX() + static_cast<float>(parent->bounds.right) / 2;
            for (float side : {kMechanismGuideHalf, -kMechanismGuideHalf})
                RenderThickLine(x + side, 0, x + side, kMechanismGuideBottom, kMechanismGuideColour, 1, 1);
            for (const std::string& name : grabber->items)
                if (CWorldObject* item = FindByDescription(name))
                    RenderFilledCircle(item->GetX(), item->GetY(), kMechanismDotRadius, kMechanismItemColour,
                                       kMechanismDotSegments);
        }
    }
    if (!winDebugOverlay) return;
    for (const auto& [name, flag] : winDebug) {
        CMechanism* mechanism = FindMechanismByName(name);
        if (!mechanism || !mechanism->object) continue;
        RenderFilledCircle(mechanism->object->GetX(), mechanism->object->GetY(), kMechanismDotRadius,
                           flag ? kMechanismGuideColour : kMechanismItemColour, kMechanismDotSegments);
    }
}
