/*
 * Runs a chase in which the hero walks between clicked targets while pursuers patrol, and a catch
 * sends it back to its last hiding place. InitGame builds the movers, points, targets and paths
 * from the behaviour groups; UpdateGame then steps the phase, moves the movers and tests for a
 * catch, in that order. Arriving at a hiding target records progress in `safe`, which is also what
 * the state text holds. A restart parks a copy in pendingRestart across the reset, and
 * InitGameAgain replays it through ApplySafeData. The carried item lives in the location's game
 * record, not in this class.
 */
#include "minigames/set_d/LabirintAndCops2.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/AnimObject.h"
#include "core/DebugDraw.h"
#include "core/CoreLog.h"
#include "core/PlaneGeometry.h"
#include "core/SpriteHitTest.h"
#include "data/LocationRecords.h"
#include "engine/gfx/Sprite.h"
#include "engine/media/Bezier.h"
#include "engine/resources/Font.h"
#include "engine/resources/ResourceManager.h"
#include "flow/FlowGlobals.h"
#include "game/FindObject.h"
#include "game/GameWorldQueries.h"
#include "game/minigames/SavedStateText.h"
#include "gui/XDialog.h"
#include "minigames/shared/MiniGameLists.h"
#include "minigames/shared/TemplateSetUps.h"
#include "player/SaveRecords.h"
#include "world/WorldObject.h"
#include "world/WorldObjectRegistry.h"
#include "xml/XmlFiles.h"

// The element names here are the format of the saved text: after a rename, texts written earlier
// would no longer give that value back.
void pugi::XmlRecord<CLabirintAndCops_2::TSaveObjectParams>::Declare(
    pugi::MemberPuXmlBinding<CLabirintAndCops_2::TSaveObjectParams>& b) {
    b.AddElementMember("name", &CLabirintAndCops_2::TSaveObjectParams::name);
    b.AddElementMember("state", &CLabirintAndCops_2::TSaveObjectParams::state);
    b.AddElementMember("pos", &CLabirintAndCops_2::TSaveObjectParams::pos);
}
CORVANE_XML_RECORD_BINDING(CLabirintAndCops_2::TSaveObjectParams);

void pugi::XmlRecord<CLabirintAndCops_2::TSaveData>::Declare(pugi::MemberPuXmlBinding<CLabirintAndCops_2::TSaveData>& b) {
    b.AddElementMember("last_safe_point", &CLabirintAndCops_2::TSaveData::last_safe_point);
    b.AddElementMember("current_item", &CLabirintAndCops_2::TSaveData::current_item);
    b.AddElementMember("obj_params", &CLabirintAndCops_2::TSaveData::obj_params);
}
CORVANE_XML_RECORD_BINDING(CLabirintAndCops_2::TSaveData);

namespace {
// Key of the carried item's text in the game record. The target action "get_item" is spelt the
// same but is compared as its own literal in StepMoving.
constexpr const char* kCopsItemKey = "get_item";
constexpr const char* kCopsStateRoot = "Serialize";
constexpr uint32_t kCopsPointColour = 0xFF0000FF;
constexpr int kCopsCircleSegments = 10;
constexpr float kCopsPointRadius = 5.0f;
// Saved object entries kept from a state text at most.
constexpr size_t kCopsMostSavedObjects = 4096;

// The dialog hands back plain integers, so the second one carries the game's address and is cast
// back to the class.
void CopsRestartOnDialog(uintptr_t, uintptr_t game) { reinterpret_cast<CLabirintAndCops_2*>(game)->RestartFromSafePoint(); }

// Moves the object (none: nothing) to the state of that index.
void CopsIterateTo(CWorldObject* object, int state, bool silent) {
    if (object) object->IterateState(state, silent);
}

// The facing states of "actions": entry i gives direction i.
std::map<int, int> CopsFacingMap(const std::vector<std::string>& actions) {
    // Entries "3", "5" give {0: 3, 1: 5}. An entry that is no number reads as 0, as atoi does.
    std::map<int, int> facing;
    for (size_t i = 0; i < actions.size(); ++i) facing[static_cast<int>(i)] = std::atoi(actions[i].c_str());
    return facing;
}

// Whole seconds of a data text, as the C library reads an integer ("1.9" is 1).
float CopsWholeSeconds(const std::string& text) { return static_cast<float>(std::atoi(text.c_str())); }

// The sprite the catch tests: the current state's "mg_sprite" resource, else the drawn sprite.
Sprite* CopsCatchSprite(CWorldObject* object) {
    // A named "mg_sprite" is final: if that resource is not found the result is null, with no fall
    // back to the drawn sprite, and IsHeroCaughtBy then reports no catch.
    if (object->GetCurrentState())
        if (std::optional<std::string> name = GetCurrentUnregisteredStateParams(object, "mg_sprite"))
            return SetMiniGame::LocationSprite(*name);
    return object->GetCurrentSprite(nullptr);
}

// Turns an object's position into the corner its picture starts from, by taking off the sprite's
// hot spot and the object's pivot. Position 300,200 with hot spot 20,40 and pivot 0,0 gives
// 280,160. Both sprites of a catch test must go through this to be comparable.
engVector CopsCatchPlace(CWorldObject* object, Sprite* sprite) {
    const engVector at = *object->GetPosition();
    const float hotX = sprite ? sprite->hotX : 0.0f, hotY = sprite ? sprite->hotY : 0.0f;
    return {at.x - hotX - object->pivot.x, at.y - hotY - object->pivot.y};
}
}  // namespace

CLabirintAndCops_2::CLabirintAndCops_2() = default;

CLabirintAndCops_2::~CLabirintAndCops_2() {
    ClearPathPreview();
    DeleteMovers();
    GetBezierManager().Reset();
}

// `movers` owns every mover, the hero's included, and `hero` is a second pointer to one of them;
// it is nulled here so that it cannot outlive the deleted object.
void CLabirintAndCops_2::DeleteMovers() {
    for (TMoveWorldObject* mover : movers) delete mover;
    movers.clear();
    hero = nullptr;
}

// An empty name means "none" in the data and gives null without a search.
CWorldObject* CLabirintAndCops_2::ObjectNamed(const std::string& name) {
    return name.empty() ? nullptr : GetWorldObjectRegistry().FindObjectInGame(name, this);
}

GameStateRecord* CLabirintAndCops_2::ItemRecord() { return GetLocationGameRecord(true); }

// -1 stands both for a missing description and for a game marked -1. Callers read it as "keeps no
// progress": no state text is written or read, and a restart begins from scratch.
int CLabirintAndCops_2::HardGame() const {
    const TGame* game = GetDescription();
    return game ? game->hard_game : -1;
}

// ---- set-up ----

void CLabirintAndCops_2::ClearGame() {
    // The pointer's object is forgotten, so the next hover counts as new and StepWaiting clears
    // previewBuilt. `pursuers` holds borrowed pointers and needs no deletion. The carried text
    // must be emptied, because TakeItem refuses a new item while one is there, and ApplySafeData
    // relies on it to give the saved item back.
    hovered = nullptr;
    ClearPathPreview();
    DeleteMovers();
    pursuers.clear();
    if (GameStateRecord* record = ItemRecord()) record->m_mapNamedTexts[kCopsItemKey].clear();
}

void CLabirintAndCops_2::InitGame() {
    BeginSetUp();
    phase = kWaiting;
    ClearGame();
    if (!initialisedOnce) {
        // Set before Reset, so that a set-up run from within the reset passes this branch and
        // builds the game instead of resetting again.
        initialisedOnce = true;
        // The safe data a restore read from the saved game outlives this first reset (whose end
        // clears it), so that the next restart after a catch still finds the last hiding place.
        const TSaveData restored = safe;
        Reset();
        safe = restored;
        return;
    }
    // Assigned afresh before the search, as are pathSteps and saveGroup below, so that a group
    // absent from the data leaves defaults and not the values of the previous set-up.
    developer = TParam{};
    FindParamGroup(behavior.params, "AddParam", developer);
    // Read before the pursuers, which puts the hero first in `movers`: in a frame it moves before
    // they do.
    ReadHero();
    TParam type;
    if (FindParamGroup(behavior.params, "target_point_type", type)) targetType = type.value;
    ReadNaviPoints();
    ReadTargets();
    pathSteps = TParam{};
    FindParamGroup(behavior.params, "config_path_steps", pathSteps);
    saveGroup = TParam{};
    FindParamGroup(behavior.params, "config_save", saveGroup);
    naviPaths.clear();
    fullPaths.clear();
    layered.clear();
    layerStops.clear();
    // Path, pursuer and layer groups may be repeated and add up; of several "sounds" groups the
    // last one wins.
    for (const TParam& group : behavior.params) {
        if (group.name == "navi_path")
            AddNaviPath(group);
        else if (group.name == "full_navi_path")
            AddFullNaviPath(group);
        else if (group.name == "sounds") {
            m_srSoundMove = group.value;
            m_srSoundCatch = group.value2;
            m_srSoundHide = group.value3;
        } else if (group.name == "mao_path")
            ReadPursuer(group);
        else
            ReadLayerGroups(group);
    }
    // Joined after the loop, when all path groups have been read, so their order in the data does
    // not matter.
    JoinFullNaviPaths();
    PlaceHeroAtStart();
    UpdateDynamicLayers();
    KeepLoseDialog(wrongDialog, "WrongDialog", &CopsRestartOnDialog);
}

void CLabirintAndCops_2::ReadHero() {
    TParam group;
    // Without a group, a name or a found object `hero` stays null, and StepWaiting, StepMoving,
    // StepCaught and TestCatch each return early on that.
    if (!FindParamGroup(behavior.params, "hero_obj_name", group) || group.value.empty()) return;
    CWorldObject* object = GetWorldObjectRegistry().FindObjectInGame(group.value, this);
    if (!object) return;
    hero = new THeroMoveWorldObject(object);
    // mend: a speed of 0 or below would never bring the hero to its goal, and the game could not
    // be finished: it reads as the movers' own.
    hero->speed = NumberOf(group.value2);
    // Written as a negation so that a not-a-number speed would also be replaced; a plain "<= 0"
    // test would let it through.
    if (!(hero->speed > 0.0f)) hero->speed = kMoverSpeed;
    hero->goalPoint = group.value4;
    hero->startPosition = {CoordinateOf(group.vec_val1.x), CoordinateOf(group.vec_val1.y)};
    hero->facing = CopsFacingMap(group.actions);
    hero->game = this;
    movers.push_back(hero);
}

void CLabirintAndCops_2::ReadPursuer(const TParam& group) {
    CWorldObject* object = group.value.empty() ? nullptr : GetWorldObjectRegistry().FindObjectInGame(group.value, this);
    // An object not in its state 0 at set-up becomes no pursuer at all: it gets no mover and is
    // not tested for catches. On a restart this test comes before ApplySafeData puts the saved
    // states back.
    if (!object || object->stateIndex != 0) return;
    auto* pursuer = new TMaoMoveWorldObject(object);
    pursuer->speed = NumberOf(group.value2);
    for (const engVector& p : group.points) pursuer->patrol.push_back({CoordinateOf(p.x), CoordinateOf(p.y)});
    pursuer->waitTimer = CopsWholeSeconds(group.value3);
    pursuer->pause = CopsWholeSeconds(group.value4);
    pursuer->facing = CopsFacingMap(group.actions);
    pursuer->game = this;
    // The patrol starts at its first point. With no points the object stays where it stands, yet
    // it is still listed as a pursuer and can catch.
    if (!pursuer->patrol.empty()) object->SetPosition(pursuer->patrol.front().x, pursuer->patrol.front().y);
    movers.push_back(pursuer);
    pursuers.push_back(object);
}

void CLabirintAndCops_2::ReadLayerGroups(const TParam& group) {
    if (group.name == "objects_with_dynamic_layer") {
        for (const std::string& name : group.actions)
            if (CWorldObject* object = name.empty() ? nullptr : GetWorldObjectRegistry().FindObjectInGame(name, this))
                layered.push_back(object);
    } else if (group.name == "objects_stop_dynamic_layer") {
        for (const std::string& entry : group.actions) {
            // The entry "guard:2,5" adds states 2 and 5 to the stops of "guard". Entries naming
            // the same object add to one list, and an entry without both parts is skipped.
            const std::vector<std::string> pieces = CutDroppingEmpty(entry, ':');
            if (pieces.size() < 2) continue;
            std::vector<int>& stops = layerStops[pieces[0]];
            for (const std::string& state : CutDroppingEmpty(pieces[1], ',')) stops.push_back(std::atoi(state.c_str()));
        }
    }
}

void CLabirintAndCops_2::InitGameAgain() {
    hovered = nullptr;
    phase = kWaiting;
    currentTargetName.clear();
    // Dropped before any restore, since it points into `targets`, whose records the set-up reads
    // anew.
    currentTarget = nullptr;
    safe = TSaveData{};
    if (pendingRestart) {
        // Copied out and emptied first, so one restart uses the data once and a later plain reset
        // starts clean.
        const TSaveData restart = *pendingRestart;
        pendingRestart.reset();
        if (HardGame() != -1) {
            // Must be in place before the call, which reads its entries from `safe` and, through
            // HideHeroAt, writes to it again.
            safe = restart;
            ApplySafeData();
        }
    }
}

// ---- play ----

void CLabirintAndCops_2::UpdateGame(float dt) {
    const PointerFrame pointer = ReadPointer();
    cursor = pointer.at;
    // Sampled before the phase step, so the move sound begins the frame after the click that
    // started the walk.
    const bool heroMoving = hero && hero->moving;
    if (heroMoving) KeepDataSoundPlaying(m_srSoundMove, "m_srSoundMove.c_str()");
    if (hidePending) KeepDataSoundPlaying(m_srSoundHide, "m_srSoundHide.c_str()");
    // StepMoving raises the flag on arrival; the next frame requests the hiding sound once, just
    // above, and lowers the flag here.
    if (!heroMoving) hidePending = false;
    switch (phase) {
        case kWaiting: StepWaiting(pointer); break;
        case kMoving: StepMoving(); break;
        case kDialog:
            // With no dialog there is no close to wait for, so the restart comes at once. The
            // phase is set here as well because RestartFromSafePoint does nothing when another
            // game is the current additional one.
            if (!wrongDialog) {
                RestartFromSafePoint();
                phase = kWaiting;
            }
            break;
        case kCaught: StepCaught(dt); break;
        case kWon: Solve(); break;
        default: break;
    }
    // Movers run after the phase step, so a walk begun by this frame's click already advances, and
    // the catch test below sees the places reached in this frame.
    UpdateMovers(dt);
    UpdateDynamicLayers();
    TestCatch();
}

void CLabirintAndCops_2::StepWaiting(const PointerFrame& pointer) {
    // The preview is built once per hovered object. A click clears the steps but leaves
    // previewBuilt set, so they do not come back until the pointer has moved to something else.
    if (pointer.under != hovered) {
        previewBuilt = false;
        ClearPathPreview();
    }
    hovered = pointer.under;
    if (!hovered || hovered->GetTypeName() != targetType || !hero) return;
    // An unseen hero may set out only if it is unseen because it hides at its current target.
    if (hero->object && !hero->object->visible && !(currentTarget && currentTarget->action == "hide")) return;
    auto record = targets.find(hovered->GetName());
    if (record == targets.end()) return;
    // An empty path means the target cannot be reached from here: no preview and no walk.
    const std::vector<engVector> path = GetPathBetween(hero->currentPoint, record->second.point);
    if (path.empty()) return;
    if (!previewBuilt) {
        previewBuilt = true;
        BuildPreview(path);
    }
    if (!pointer.pressed || record->second.point == hero->currentPoint) return;
    // Leaving a hiding place moves its object to the state in `argument`, the counterpart of the
    // `secondArgument` state HideHeroAt gave it on arrival.
    if (!currentTargetName.empty()) {
        auto left = targets.find(currentTargetName);
        if (left != targets.end() && left->second.action == "hide")
            CopsIterateTo(ObjectNamed(currentTargetName), std::atoi(left->second.argument.c_str()), false);
    }
    if (hero->object) {
        hero->object->SetVisible(true);
        hero->object->SetAlpha(255);
    }
    // Stays null for the whole walk and is set again on arrival, so a catch on the way runs no
    // onLose list.
    currentTarget = nullptr;
    currentTargetName = hovered->GetName();
    hero->StartMove(path);
    // Already the destination while the hero is still walking; StepMoving compares it with the
    // goal only once the walk has ended.
    hero->currentPoint = record->second.point;
    phase = kMoving;
    ClearPathPreview();
}

void CLabirintAndCops_2::StepMoving() {
    // Arrival is noticed through the mover's `moving` flag, which is raised by the walk that
    // StepWaiting starts.
    if (!hero || hero->moving) return;
    hidePending = true;
    auto record = targets.find(currentTargetName);
    if (record != targets.end()) {
        currentTarget = &record->second;
        const TTargetInfo& target = record->second;
        if (target.action == "hide") {
            HideHeroAt(currentTargetName);
        } else if (target.action == "iterate") {
            if (CWorldObject* object = target.argument.empty() ? nullptr : ObjectNamed(target.argument)) {
                ActionForObjects(object);
                object->IterateState(-1, false);
            }
        } else if (target.action == "get_item" || target.action == "use_item") {
            // The item is named by the target's argument, but the object moved on is the target
            // itself. It stays as it is when the item was refused, for instance when the hero
            // already carries one.
            const bool done = target.action == "get_item" ? TakeItem(target.argument) : UseItem(target.argument);
            if (CWorldObject* object = done ? ObjectNamed(currentTargetName) : nullptr) {
                ActionForObjects(object);
                object->IterateState(-1, false);
            }
        }
    }
    phase = kWaiting;
    // Tested after the target's action, so the goal's own action still runs. TestCatch ignores the
    // kWon phase, so the hero cannot be caught between arriving and the Solve call of the next
    // frame.
    if (hero->currentPoint == hero->goalPoint) phase = kWon;
}

void CLabirintAndCops_2::StepCaught(float dt) {
    if (!hero) return;
    hero->blinkTimer -= dt;
    // The timer restarts from a full interval and carries nothing over, so a long frame makes one
    // flip at most.
    if (hero->blinkTimer < 0.0f) {
        hero->blinkTimer = kBlinkSeconds;
        ++hero->blinkCount;
        if (hero->object) hero->object->SetVisible(!hero->object->visible);
    }
    // Each count is one flip of visibility, not a full off-and-on. Were kLastBlink 6, the seventh
    // flip would end the blinking.
    if (hero->blinkCount > kLastBlink) {
        phase = kDialog;
        if (loseDialog) loseDialog->Show();
    }
}

void CLabirintAndCops_2::UpdateMovers(float dt) {
    CWorldObject* heroObject = hero ? hero->object : nullptr;
    // The index advances only when nothing is erased, because the next mover slides into the freed
    // place. The hero's mover is exempt from deletion, which keeps `hero` valid.
    for (size_t i = 0; i < movers.size();) {
        TMoveWorldObject* mover = movers[i];
        const bool pursuer = heroObject && mover->object && mover->object != heroObject;
        if (pursuer && !mover->facing.count(mover->object->stateIndex)) {
            // A pursuer whose state leaves its facing states stops for good.
            delete mover;
            movers.erase(movers.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        mover->Update(dt);
        ++i;
    }
}

void CLabirintAndCops_2::TestCatch() {
    if (!hero) return;
    // The hero is at risk while walking and while standing at a target that is no hiding place. At
    // its start, with no current target, or when hidden, it is not.
    const bool exposed = phase == kMoving || (phase == kWaiting && currentTarget && currentTarget->action != "hide");
    if (!exposed) return;
    for (CWorldObject* pursuer : pursuers) {
        if (!IsHeroCaughtBy(hero->object, pursuer)) continue;
        // Set only when the hero was caught standing at a target; the objects listed there go
        // silently to their losing states.
        if (currentTarget)
            for (const auto& [name, state] : currentTarget->onLose)
                CopsIterateTo(name.empty() ? nullptr : ObjectNamed(name), state, true);
        KeepDataSoundPlaying(m_srSoundCatch, "m_srSoundCatch.c_str()");
        hero->blinkTimer = kBlinkSeconds;
        hero->blinkCount = 0;
        // Ends the walk, and with it the repeated move sound in UpdateGame.
        hero->moving = false;
        // Leaving the exposed phases makes this one catch count once, however long the sprites go
        // on overlapping.
        phase = kCaught;
        return;
    }
}

bool CLabirintAndCops_2::IsHeroCaughtBy(CWorldObject* heroObject, CWorldObject* pursuer) {
    if (!heroObject || !pursuer) return false;
    Sprite* a = CopsCatchSprite(heroObject);
    Sprite* b = CopsCatchSprite(pursuer);
    if (!a || !b) return false;
    return TestSpritesOverlap(a, CopsCatchPlace(heroObject, a), b, CopsCatchPlace(pursuer, b), 0.0f, 0, 0, false);
}

void CLabirintAndCops_2::BuildPreview(const std::vector<engVector>& path) {
    // The steps hang on this object; without it the preview is simply not drawn, and the click
    // still works.
    CWorldObject* carrier = pathSteps.value.empty() ? nullptr : ObjectNamed(pathSteps.value);
    if (!carrier) return;
    Sprite* sprite = LocationSprite(pathSteps.value2);
    if (!sprite) {
        // A preview is tried for each newly hovered target, so the flag keeps the log to one line.
        if (!stepSpriteMissingNoted) {
            stepSpriteMissingNoted = true;
            CoreLog("CLabirintAndCops_2: the step sprite \"%s\" cannot be found; no steps are shown",
                    pathSteps.value2.c_str());
        }
        return;
    }
    float spacing = NumberOf(pathSteps.value3);
    // A spacing of 0 would leave the walk below on the spot, piling up steps until the limit.
    if (spacing < 1.0f) spacing = kDefaultStepSpacing;
    std::vector<engVector> points = path;
    // Neighbouring equal points would give segments without length or direction; the length test
    // in the loop guards the division for what remains.
    points.erase(std::unique(points.begin(), points.end(),
                             [](const engVector& a, const engVector& b) { return a.x == b.x && a.y == b.y; }),
                 points.end());
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        const engVector a = points[i], b = points[i + 1];
        const float length = PointDistance(a, b);
        if (!(length > 0.0f)) continue;
        const engVector d{(b.x - a.x) / length, (b.y - a.y) / length};
        const float angle = DirectedAngle(d, {0.0f, -1.0f});
        engVector p = a;
        // On a segment of 100 with spacing 30 the steps stand at 30, 60 and 90. At a length of 90
        // they stand at 30 and 60, as the remaining 30 is not more than the spacing. No step lands
        // on the segment's end, and the leftover is not carried into the next one.
        while (spacing < PointDistance(p, b)) {
            // The limit ends the whole preview, not just this segment.
            if (stepSprites.size() >= kMostStepSprites) return;
            p = {p.x + d.x * spacing, p.y + d.y * spacing};
            intrusive_ptr<CAnimObject> step(new CAnimObject(nullptr));
            step->AddSpriteState(sprite);
            step->SetPosition(p.x, p.y);
            step->SetRotation(angle);
            step->AttachTo(carrier);
            stepSprites.push_back(step);
        }
    }
}

void CLabirintAndCops_2::ClearPathPreview() {
    // Taken off the carrier before the references are dropped, as this list may hold the last one.
    // With no steps shown the call does nothing, so it can be made at any time.
    for (const intrusive_ptr<CAnimObject>& step : stepSprites)
        if (step) step->RemoveFromParent();
    stepSprites.clear();
}

void CLabirintAndCops_2::UpdateDynamicLayers() {
    for (CWorldObject* object : layered) {
        auto stops = layerStops.find(object->GetName());
        // In one of its stop states an object keeps the layer it had last.
        if (stops != layerStops.end() &&
            std::find(stops->second.begin(), stops->second.end(), object->stateIndex) != stops->second.end())
            continue;
        // Clamped to the range of int16_t before the casts, since converting a float outside it is
        // undefined. A y of 250.7 gives layer 250, and 40000 gives 32767.
        const float y = std::clamp(object->GetPosition()->y, -32768.0f, 32767.0f);
        object->layer = object->secondLayer = static_cast<int>(y);
        object->SetZOrder(static_cast<int16_t>(y));
    }
}

// Serves both an arrival and a restore. The callers pass currentTargetName or safe.last_safe_point
// by reference, and both are assigned here, so neither may be cleared before `name` has been used
// for the last time. A name that is no target leaves the hero where set-up put it.
void CLabirintAndCops_2::HideHeroAt(const std::string& name) {
    if (!hero) return;
    auto record = targets.find(name);
    if (record == targets.end()) return;
    currentTarget = &record->second;
    if (record->second.action != "hide") return;
    safe.last_safe_point = name;
    if (GameStateRecord* item = ItemRecord()) {
        auto carried = item->m_mapNamedTexts.find(kCopsItemKey);
        if (carried != item->m_mapNamedTexts.end()) safe.current_item = carried->second;
    }
    // For these objects the state is recorded and the position is not touched.
    for (const std::string& saved : saveGroup.actions)
        if (CWorldObject* object = saved.empty() ? nullptr : ObjectNamed(saved))
            FindOrAddObjParams(saved).state = object->stateIndex;
    for (CWorldObject* pursuer : pursuers) {
        // Pursuers still on patrol are left out, as a restart sends them off from their first
        // point again. One that has lost its mover is kept with state and place.
        const bool moves = std::any_of(movers.begin(), movers.end(),
                                       [pursuer](const TMoveWorldObject* mover) { return mover->object == pursuer; });
        const std::string pursuerName = pursuer->GetName();
        if (moves || pursuerName.empty()) continue;
        TSaveObjectParams& entry = FindOrAddObjParams(pursuerName);
        entry.state = pursuer->stateIndex;
        entry.pos = *pursuer->GetPosition();
    }
    currentTargetName = name;
    hero->currentPoint = record->second.point;
    if (hero->object) {
        if (auto point = naviPoints.find(hero->currentPoint); point != naviPoints.end())
            hero->object->SetPosition(point->second.x, point->second.y);
        // Visibility and alpha are both switched off here and both restored in StepWaiting when
        // the hero sets out.
        hero->object->SetVisible(false);
        hero->object->SetAlpha(0);
    }
    if (CWorldObject* place = name.empty() ? nullptr : ObjectNamed(name)) {
        ActionForObjects(place);
        CopsIterateTo(place, std::atoi(record->second.secondArgument.c_str()), false);
    }
}

// The reference points into a vector and holds only until the next entry is added. An entry
// already there keeps the fields the caller does not set.
CLabirintAndCops_2::TSaveObjectParams& CLabirintAndCops_2::FindOrAddObjParams(const std::string& name) {
    for (TSaveObjectParams& entry : safe.obj_params)
        if (entry.name == name) return entry;
    safe.obj_params.push_back(TSaveObjectParams{name});
    return safe.obj_params.back();
}

bool CLabirintAndCops_2::TakeItem(const std::string& item) {
    GameStateRecord* record = ItemRecord();
    if (!record) return false;
    std::string& carried = record->m_mapNamedTexts[kCopsItemKey];
    // One item at a time: a second is refused until UseItem has emptied the text.
    if (!carried.empty()) return false;
    carried = item;
    // The item counts as taken even if no object of that name is found; the object merely travels
    // with the hero.
    if (hero && hero->object)
        if (CWorldObject* object = item.empty() ? nullptr : ObjectNamed(item)) object->AttachTo(hero->object);
    return true;
}

bool CLabirintAndCops_2::UseItem(const std::string& item) {
    GameStateRecord* record = ItemRecord();
    if (!record) return false;
    auto carried = record->m_mapNamedTexts.find(kCopsItemKey);
    // The carried item must be exactly the one asked for; otherwise nothing changes and the
    // target's object is not moved on.
    if (carried == record->m_mapNamedTexts.end() || carried->second != item) return false;
    carried->second.clear();
    if (hero && hero->object)
        if (CWorldObject* object = item.empty() ? nullptr : ObjectNamed(item)) object->RemoveFromParent();
    return true;
}

void CLabirintAndCops_2::ApplySafeData() {
    for (const TSaveObjectParams& entry : safe.obj_params) {
        CWorldObject* object = entry.name.empty() ? nullptr : ObjectNamed(entry.name);
        if (!object) continue;
        // -1 marks an entry without a saved state, and kUnsavedCoordinate in both coordinates one
        // without a place. If just one coordinate equals the marker, the position is still
        // applied.
        if (entry.state != -1) object->SetState(entry.state, false);
        if (entry.pos.x != kUnsavedCoordinate || entry.pos.y != kUnsavedCoordinate)
            object->SetPosition(CoordinateOf(entry.pos.x), CoordinateOf(entry.pos.y));
    }
    // Has to come before HideHeroAt, which copies the carried text into safe.current_item: the
    // other way round, the text ClearGame emptied would overwrite the saved item.
    if (!safe.current_item.empty()) TakeItem(safe.current_item);
    HideHeroAt(safe.last_safe_point);
}

void CLabirintAndCops_2::RestartFromSafePoint() {
    if (GetGameWorldQueries().AdditionalGame() != this) return;
    // The reset clears the safe data (InitGameAgain); the copy is put back there once the game is
    // built anew.
    pendingRestart = safe;
    Reset();
    // InitGameAgain has normally emptied it by now; this covers a reset that did not get there, so
    // that old data cannot leak into a later one.
    pendingRestart.reset();
}

// ---- drawing and the state text ----

void CLabirintAndCops_2::RenderInterface() {
    // The base draws first, so the developer marks lie on top.
    CFindObject::RenderInterface();
    if (!DeveloperMode()) return;
    Font* font = LocationFont("fnt_system");
    if (!font) return;
    for (const auto& [name, point] : naviPoints) font->Render(point.x, point.y, 0, std::string_view("Navi: " + name));
    char mouse[96];
    std::snprintf(mouse, sizeof mouse, "Mouse: %f, %f", cursor.x, cursor.y);
    font->Render(cursor.x, cursor.y, 0, std::string_view(mouse));
    // A second pass, so the dots are drawn over all the labels. Without the font neither is shown.
    for (const auto& [name, point] : naviPoints)
        RenderFilledCircle(point.x, point.y, kCopsPointRadius, kCopsPointColour, kCopsCircleSegments);
}

std::optional<std::string> CLabirintAndCops_2::SaveState() {
    // What is written is the last hiding place's record, not the present moment: progress made
    // since then is not in the text.
    if (HardGame() == -1) return std::nullopt;
    return SaveObjectToXmlString(safe, kCopsStateRoot);
}

bool CLabirintAndCops_2::LoadState(const std::string& text) {
    if (HardGame() == -1 || text.empty()) return false;
    // Emptied first, so that values the text lacks come out as defaults and not as leftovers.
    safe = TSaveData{};
    ReadSavedState(safe, text.c_str());
    // A longer list is cut at the end: of 5000 entries the first 4096 stay.
    if (safe.obj_params.size() > kCopsMostSavedObjects) safe.obj_params.resize(kCopsMostSavedObjects);
    // Loading moves nothing: the safe data stands for the next restart after a catch.
    return false;
}
