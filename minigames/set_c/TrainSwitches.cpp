/*
 * Drives trains along numbered points, each train a state machine in TTrain::Step: wait, run,
 * turn, run again, arrive. InitGame reads the groups into points and trains; UpdateGame steps the
 * trains, then looks for the win and for a click on a switch. StartRun writes the destination into
 * the object's base position and starts the tween, and Step takes position equal to base position
 * as arrival. Points are looked up by id during play, so their groups may stand after the trains'.
 */
#include "minigames/set_c/TrainSwitches.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/Angles.h"
#include "core/MediaServices.h"
#include "core/PlaneGeometry.h"
#include "core/Tween.h"
#include "engine/resources/Font.h"
#include "engine/util/Format.h"
#include "game/GameWorldQueries.h"
#include "gui/XDialog.h"
#include "minigames/shared/MiniGameTweens.h"
#include "minigames/shared/SharedBodies.h"
#include "world/ParticleManager.h"
#include "world/StateRuntime.h"
#include "world/WorldObject.h"
#include "world/WorldObjectRegistry.h"
#include "data/ParamLookup.h"

namespace {

constexpr float kTrainSwitchesPi = 3.1415927f;
constexpr int kTrainSwitchesEaseInOutSin = 20;
constexpr int kTrainSwitchesLinear = 1;

int TrainSwitchesWhole(const std::string& text) { return static_cast<int>(SetMiniGame::NumberOf(text)); }

std::vector<int> TrainSwitchesWholes(const std::vector<std::string>& texts) {
    std::vector<int> out;
    out.reserve(texts.size());
    for (const std::string& text : texts) out.push_back(TrainSwitchesWhole(text));
    return out;
}

}  // namespace

std::optional<std::string> CTrainsMove::SaveState() { return SaveEmptyIntState(); }
bool CTrainsMove::LoadState(const std::string& text) { return LoadEmptyIntState(text); }

void CTrainsMove::PlaySound(const std::string& name, const char* label) const {
    if (name.empty()) return;
    if (ISoundService* sounds = GetMediaServices().sound) sounds->Play(name, false, label);
}

// mend: a speed of 0 would divide a run by 0, and the train would never reach its point: it reads as
// the default. A speed below 0 gives a run below 0 ms, which the tween runs as its shortest.
float CTrainsMove::Speed() const {
    const float speed = settings.value.empty() ? kDefaultSpeed : NumberOf(settings.value);
    return speed != 0.0f ? speed : kDefaultSpeed;
}

int CTrainsMove::TurnMs() const {
    return settings.value2.empty() ? kDefaultTurnMs : static_cast<int>(NumberOf(settings.value2));
}

void CTrainsMove::InitGame() {
    BeginSetUp();
    points.clear();
    trains.clear();
    paramList = behavior.params;
    if (paramList.empty()) {
        phase = kNoParameters;
        return;
    }
    settings = m_SoundParam = fontParams = TParam{};
    FindParamGroup(paramList, "AddParams", settings);
    FindParamGroup(paramList, "Sounds", m_SoundParam);
    FindParamGroup(paramList, "Font", fontParams);
    font = LocationFont(fontParams.value);
    KeepLoseDialog(loseDialogControl, settings.value3, AfterResetOnLoseDialog);
    for (const TParam& group : paramList) ReadGroup(group);
}

void CTrainsMove::ReadGroup(const TParam& group) {
    if (group.name == "Point") {
        auto point = std::make_unique<TTrackPoint>();
        point->exitIndex = TrainSwitchesWhole(group.value3);
        point->switchObject = group.value4.empty() ? nullptr : FindObject(group.value4);
        // States count from 1 and exits from 0, so exit 0 shows state 1; a click in UpdateGame
        // keeps the same offset.
        if (point->switchObject) point->switchObject->SetState(point->exitIndex + 1, false);
        point->id = TrainSwitchesWhole(group.value2);
        point->endName = group.value5;
        point->kind = group.value;
        point->at = {CoordinateOf(group.vec_val1.x), CoordinateOf(group.vec_val1.y)};
        point->exits = TrainSwitchesWholes(group.actions);
        point->headings = TrainSwitchesWholes(group.actions2);
        points.push_back(std::move(point));
    } else if (group.name == "Train") {
        std::vector<CWorldObject*> objects;
        GetWorldObjectRegistry().CollectObjectsByDescriptionName(group.value, objects, this);
        // Each object found becomes a train with the group's start and first point; only the delay
        // is its own. Delays "2" and "5" with three objects give 2, 5 and the default 3 seconds.
        for (size_t i = 0; i < objects.size(); ++i) {
            auto train = std::make_unique<TTrain>();
            train->object = objects[i];
            train->destination = group.value3;
            train->nextPointId = TrainSwitchesWhole(group.value2);
            train->delay = i < group.actions.size() ? NumberOf(group.actions[i]) : kDefaultDelay;
            train->heading = NumberOf(group.value5) * kTrainSwitchesPi / 180.0f;
            train->m_pGame = this;
            if (CWorldObject* object = train->object) {
                // Tweens left from an earlier attempt are stopped first, or they could carry the
                // object off its start place.
                object->StopAllTweens(false);
                object->SetRotationWrapped(train->heading);
                object->SetPosition(CoordinateOf(group.vec_val1.x), CoordinateOf(group.vec_val1.y));
                object->SetVisible(false);
                object->SetState(1, false);
            }
            trains.push_back(std::move(train));
        }
    }
}

// The first point wins if an id is given twice; an unknown id gives null, which the callers check.
CTrainsMove::TTrackPoint* CTrainsMove::FindPoint(int id) {
    for (const auto& point : points)
        if (point->id == id) return point.get();
    return nullptr;
}

bool CTrainsMove::IsTrainOverSwitch(const TTrackPoint& point) const {
    if (!point.switchObject) return false;
    for (const auto& train : trains)
        if (train->object && CWorldObject::TestObjectOverObject(train->object, point.switchObject, 0.0f, 0.0f)) return true;
    return false;
}

void CTrainsMove::StartRun(TTrain& train) {
    CWorldObject* object = train.object;
    TTrackPoint* point = FindPoint(train.nextPointId);
    // A point id that names no point: the train stands where it is.
    if (!object || !point) return;
    // Has to change before Step next compares it with the position: with the old value still there
    // the train would count as arrived at once.
    engVector* base = object->GetBasePosition();
    *base = point->at;
    const float speed = Speed();
    const engVector at = *object->GetPosition();
    // Time is distance over speed: 300 units at 0.15 a millisecond take 2000 ms. With no distance
    // the speed's own number serves as the time.
    const float d = PointDistance(at, *base);
    // Held within ten million ms either way: a tiny speed's quotient would not fit the tween's whole ms.
    const int ms = static_cast<int>(std::clamp(d > 0.0f ? d / speed : speed, -1.0e7f, 1.0e7f));
    object->SetVisible(true);
    // The tween is given start minus destination: from (100, 200) to (400, 200) that is (-300, 0).
    StartMoveTween(object, at.x - base->x, at.y - base->y, ms, 1, false, 0, kTrainSwitchesLinear);
}

bool CTrainsMove::TTrain::Step(float dt) {
    if (!object || !m_pGame) return true;
    // Keeps the emitter in line with the train through its turns, in degrees with the sign
    // reversed. Only the copy r is wrapped.
    if (TStateRuntime* runtime = object->GetCurrentStateRuntime(); runtime && runtime->emitter != -1) {
        float r = object->GetRotation();
        WrapAngle(r);
        GetParticleManager().SetEmitterDirection(runtime->emitter, -(r * 180.0f / kTrainSwitchesPi));
    }
    switch (phase) {
        case kWaiting:
            timer += dt;
            if (timer >= delay) {
                m_pGame->PlaySound(m_pGame->m_SoundParam.value4, "m_pGame->m_SoundParam.m_Value4.c_str()");
                phase = kRunning;
                // The first point serves as the place of departure: with exits 5 and 8 and
                // exitIndex 1 the train makes for 8. Without an exit in use it runs to the point
                // itself.
                if (TTrackPoint* p = m_pGame->FindPoint(nextPointId);
                    p && p->exitIndex >= 0 && static_cast<size_t>(p->exitIndex) < p->exits.size())
                    nextPointId = p->exits[static_cast<size_t>(p->exitIndex)];
                m_pGame->StartRun(*this);
            }
            break;
        case kRunning: {
            const engVector at = *object->GetPosition(), base = *object->GetBasePosition();
            if (at.x != base.x || at.y != base.y) break;
            TTrackPoint* p = m_pGame->FindPoint(nextPointId);
            if (!p) break;
            const bool exitInUse = p->exitIndex >= 0 && static_cast<size_t>(p->exitIndex) < p->exits.size();
            // Chosen on arrival, together with the heading below, so a click during the turn no
            // longer alters this train's next run.
            if (exitInUse) nextPointId = p->exits[static_cast<size_t>(p->exitIndex)];
            if (p->IsFinal()) {
                if (destination != p->endName) return false;
                m_pGame->PlaySound(m_pGame->m_SoundParam.value2, "m_pGame->m_SoundParam.m_Value2.c_str()");
                phase = kArrived;
                break;
            }
            // A missing heading reads as 0; a heading outside [0, 360) ends the turn on that value.
            const int degrees = p->exitIndex >= 0 && static_cast<size_t>(p->exitIndex) < p->headings.size()
                                    ? p->headings[static_cast<size_t>(p->exitIndex)]
                                    : 0;
            // Degrees to radians: 90 becomes about 1.571. kTurning waits until the rotation equals
            // this very value.
            heading = static_cast<float>(degrees) * kTrainSwitchesPi / 180.0f;
            StartRotationTween(object, heading, m_pGame->TurnMs(), 1, false, 0, kTrainSwitchesEaseInOutSin);
            phase = kTurning;
            break;
        }
        case kTurning:
            if (object->GetRotation() == heading) {
                m_pGame->StartRun(*this);
                phase = kRunning;
            }
            break;
        case kArrived:
            object->SetVisible(false);
            break;
        default:
            break;
    }
    return true;
}

// Step raises timer only while a train waits, so after departure it stays at or above delay and
// the train is no longer counted.
int CTrainsMove::TrainsWaiting() const {
    return static_cast<int>(std::count_if(trains.begin(), trains.end(), [](const auto& t) { return t->timer < t->delay; }));
}

void CTrainsMove::UpdateGame(float dt) {
    const PointerFrame pointer = ReadPointer();
    for (const auto& train : trains) {
        // Step comes first in the condition, so trains are still stepped while a modal dialog is
        // open; only the handling of a loss is held back.
        if (train->Step(dt) || GetGameWorldQueries().ModalDialogOpen()) continue;
        PlaySound(m_SoundParam.value3, "m_SoundParam.m_Value3.c_str()");
        if (loseDialog) loseDialog->Show();
        else InitGameAgain();
        // InitGame clears trains, so after a new start the loop must not go on with its old
        // iterator.
        return;
    }
    // all_of is true for an empty list: without the first test a game with no trains would be
    // solved at once.
    if (!trains.empty() &&
        std::all_of(trains.begin(), trains.end(), [](const auto& t) { return t->phase == TTrain::kArrived; }))
        Solve();
    if (phase != kPlaying || !pointer.pressed || !pointer.under) return;
    // The loop does not stop at the first match, so points that share one switch object all move
    // on with a click.
    for (const auto& point : points) {
        if (point->switchObject != pointer.under || IsTrainOverSwitch(*point)) continue;
        ++point->exitIndex;
        // With three exits the index goes 0, 1, 2, 0. A start index beyond the list also comes
        // back to 0 here.
        if (point->exitIndex < 0 || static_cast<size_t>(point->exitIndex) >= point->exits.size()) point->exitIndex = 0;
        point->switchObject->IterateState(point->exitIndex + 1, false);
        PlaySound(m_SoundParam.value, "m_SoundParam.m_Value.c_str()");
    }
}

void CTrainsMove::RenderInterface() {
    CFindObject::RenderInterface();
    if (!font) return;
    const int waiting = TrainsWaiting();
    const engVector at = waiting < 10 ? fontParams.vec_val1 : fontParams.vec_val2;
    const uint32_t saved = font->GetColor();
    // Alpha fills the top byte: 128 gives 0x80FFFFFF. The clamp keeps a larger value from losing
    // its upper bits in the shift.
    font->SetColor((static_cast<uint32_t>(std::clamp(GetGameAlpha(), 0, 255)) << 24) | 0x00FFFFFFu);
    font->Render(at.x, at.y, 0, std::wstring_view(FormatWide(L"%d", waiting)));
    font->SetColor(saved);
}
