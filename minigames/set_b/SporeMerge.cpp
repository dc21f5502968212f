/*
 * Runs the spore board as a state machine that UpdateGame steps once a frame. InitGame turns the
 * data into Spore records; a click then leads through Press to an exchange, to at most two merges,
 * and back to selecting. Every slide works alike: the target goes into the object's base position,
 * Slide starts a tween toward it, and a later frame waits for SporeArrived. The rules and the
 * overlays read the record's place, not the live position, so during play place changes only when
 * a slide has ended.
 */
#include "minigames/set_b/SporeMerge.h"

#include <algorithm>
#include <cmath>

#include "core/CoreLog.h"
#include "core/DebugDraw.h"
#include "data/ParamLookup.h"
#include "engine/resources/ResourceManager.h"
#include "minigames/shared/MiniGameTweens.h"
#include "world/WorldObject.h"
#include "world/WorldObjectRegistry.h"

namespace {

float SporeDistance(const engVector& a, const engVector& b) {
    const engVector d = b - a;
    return std::sqrt(d.x * d.x + d.y * d.y);
}

// Exact comparison works because a place is copied from the data, swapped whole, or set to a
// midpoint that keeps the shared coordinate: (310 + 310) * 0.5 is 310 again.
bool SporeInLine(const engVector& a, const engVector& b) { return a.x == b.x || a.y == b.y; }

// Whether the object stands at its stored position. A slide that has ended may leave a rounding
// error: the object is then put on the position exactly.
bool SporeArrived(CWorldObject* object) {
    engVector* target = object->GetBasePosition();
    if (*object->GetPosition() == *target) return true;
    if (object->GetFirstTween()) return false;
    object->SetPosition(target->x, target->y);
    return true;
}

void SporeShiftState(CWorldObject* object, int by) { object->SetState(object->GetStateIndex() + by, false); }

void SporeLog(const TGame* game, const char* what, const std::string& name) {
    CoreLog("Mini-game %s: %s %s", game ? game->path_behavior.c_str() : "?", what, name.c_str());
}

}  // namespace

// ---- set-up ----

void CSpore::ReadGroups() {
    // Cleared first, so a group absent from the data does not keep the values of an earlier
    // set-up.
    for (TParam* group : {&addParams, &soundParams, &mainParams}) *group = TParam{};
    FindParamGroup(behavior.params, "AddParams", addParams);
    FindParamGroup(behavior.params, "Sounds", soundParams);
    FindParamGroup(behavior.params, "MainParam", mainParams);
}

Sprite* CSpore::LocationSprite(const std::string& name) const {
    ResourceManager* resources = GetWorldObjectRegistry().locationResources.get();
    return resources && !name.empty() ? resources->GetSprite(name.c_str()) : nullptr;
}

void CSpore::GatherSpores() {
    std::vector<CWorldObject*> gathered;
    for (const SpawnObject& entry : behavior.spawn_objects) {
        if (!FindWorldObjectByName(entry.name)) continue;
        std::vector<CWorldObject*> named;
        CollectObjectsNamed(entry.name, named, true);
        if (!named.empty() && std::find(gathered.begin(), gathered.end(), named.front()) != gathered.end())
            SporeLog(GetDescription(), "gathers its spores once though the spawn list names them twice:", entry.name);
        // A name listed twice gathers its objects once: no object becomes two spores.
        for (CWorldObject* object : named)
            if (std::find(gathered.begin(), gathered.end(), object) == gathered.end()) gathered.push_back(object);
    }
    Sprite* overlay = LocationSprite(mainParams.value2);
    // Each entry takes its object out of the gathered list, so the entries A, A, B need two
    // objects named A. The index counts entries, not spores: a skipped entry does not shift the
    // points of those after it.
    for (size_t i = 0; i < mainParams.actions.size(); ++i) {
        const auto found = std::find_if(gathered.begin(), gathered.end(), [&](CWorldObject* object) {
            return object->GetName() == mainParams.actions[i];
        });
        if (found == gathered.end()) {
            SporeLog(GetDescription(), "has no free spore object for the entry", mainParams.actions[i]);
            continue;
        }
        CWorldObject* object = *found;
        gathered.erase(found);
        const engVector at = PointAt(mainParams.points, static_cast<long>(i));
        object->SetState(1, false);
        object->SetVisible(true);
        object->SetPosition(at.x, at.y);
        *object->GetBasePosition() = at;
        auto spore = std::make_unique<Spore>();
        spore->object = object;
        spore->overlay = overlay;
        spore->place = at;
        spores.push_back(std::move(spore));
    }
}

void CSpore::InitGame() {
    BeginSetUp();
    phase = kSelecting;
    spores.clear();
    reaches.clear();
    merges.clear();
    first = second = nullptr;
    ReadGroups();
    GatherSpores();
    for (const std::string& text : mainParams.actions2) reaches.push_back(NumberOf(text));
}

int CSpore::SlideMs() const {
    return addParams.value.empty() ? kDefaultSlideMs : static_cast<int>(NumberOf(addParams.value));
}

// ---- the rules ----

std::optional<float> CSpore::ReachOf(int level) const {
    if (level < 0 || static_cast<size_t>(level) >= reaches.size()) return std::nullopt;
    return reaches[static_cast<size_t>(level)];
}

bool CSpore::MayExchange(const Spore& a, const Spore& r) const {
    const std::optional<float> reach = ReachOf(a.level);
    if (&a == &r || a.level != r.level || !reach) return false;
    // The reach is inclusive here but exclusive in MayMerge: with a reach of 100, spores 100 apart
    // may exchange but not merge.
    if (SporeDistance(a.place, r.place) > *reach) return false;
    return SporeInLine(a.place, r.place) && a.object->GetName() != r.object->GetName();
}

bool CSpore::MayMerge(const Spore& m, const Spore& s) const {
    const std::optional<float> reach = ReachOf(m.level);
    if (&m == &s || m.level != s.level || !reach || m.object->GetName() != s.object->GetName()) return false;
    if (ParityMode()) {
        const bool evenLevel = m.level % 2 == 0;
        if (evenLevel ? m.place.x != s.place.x : m.place.y != s.place.y) return false;
    }
    return SporeInLine(m.place, s.place) && SporeDistance(m.place, s.place) < *reach;
}

bool CSpore::AllAtTarget() const {
    const float target = NumberOf(mainParams.value);
    // True for an empty list too, so a board without spores counts as won.
    return std::all_of(spores.begin(), spores.end(),
                       [target](const std::unique_ptr<Spore>& spore) { return spore->level >= target; });
}

CSpore::Spore* CSpore::SporeOf(const CWorldObject* object) {
    for (const std::unique_ptr<Spore>& spore : spores)
        if (spore->object == object) return spore.get();
    return nullptr;
}

void CSpore::WinIfDone(int phaseWhenWon) {
    if (!AllAtTarget()) return;
    Solve();
    phase = phaseWhenWon;
}

// ---- play ----

void CSpore::ClearSelection() { first = second = nullptr; }

// Takes back the one state step that Press added, so it must run once for a selected spore.
void CSpore::Deselect(Spore& spore) { SporeShiftState(spore.object, -1); }

void CSpore::Slide(Spore& spore) {
    const engVector to = *spore.object->GetBasePosition();
    StartMoveToTween(spore.object, to.x, to.y, SlideMs(), 1, false, 0, kSlideEasing);
}

void CSpore::Press(CWorldObject* clicked) {
    Spore* r = SporeOf(clicked);
    if (!r) return;
    if (!first) {
        first = r;
        SporeShiftState(r->object, 1);
        return;
    }
    Spore& a = *first;
    // A second click that cannot exchange drops the selection; it does not select the clicked
    // spore instead.
    if (r == first || r->level != a.level || !MayExchange(a, *r)) {
        Deselect(a);
        ClearSelection();
        return;
    }
    // Both targets come from live positions, which do not change until the slides run, so the
    // order of the two assignments does not matter. The places stay as they are until StepExchange
    // swaps them. Only the first spore had its state raised, so only that one is deselected.
    second = r;
    *r->object->GetBasePosition() = *a.object->GetPosition();
    *a.object->GetBasePosition() = *r->object->GetPosition();
    Deselect(a);
    Slide(*r);
    Slide(a);
    phase = kExchanging;
}

void CSpore::StepExchange() {
    if (!first || !second) {
        ClearSelection();
        phase = kSelecting;
        return;
    }
    // The two slides start together and last alike: the first selection's arrival ends both.
    if (!SporeArrived(first->object)) return;
    SporeArrived(second->object);
    // The places must be swapped before the search, because MayMerge measures between them.
    std::swap(first->place, second->place);
    merges.clear();
    SearchMerges();
    if (merges.empty()) {
        ClearSelection();
        phase = kSelecting;
    } else {
        phase = kMerging;
    }
}

// Gives each moved spore at most one partner, the first that fits in list order; the moved spore
// is the one to vanish. The two moved spores have different names and a merge needs equal names,
// so no spore is in two merges, and Complete can erase one without leaving another merge pointing
// at it.
void CSpore::SearchMerges() {
    bool merged[2] = {false, false};
    Spore* moved[2] = {first, second};
    for (const std::unique_ptr<Spore>& s : spores)
        for (int k = 0; k < 2; ++k) {
            Spore& m = *moved[k];
            if (merged[k] || !MayMerge(m, *s)) continue;
            merged[k] = true;
            merges.push_back({&m, s.get()});
            // Spores at (100, 200) and (300, 200) both head for (200, 200).
            const engVector middle = (*m.object->GetPosition() + *s->object->GetPosition()) * 0.5f;
            *m.object->GetBasePosition() = middle;
            *s->object->GetBasePosition() = middle;
            Slide(m);
            Slide(*s);
        }
}

void CSpore::Complete(const Merge& merge) {
    Spore* vanishing = merge.vanishing;
    Spore* growing = merge.growing;
    vanishing->object->SetVisible(false);
    // The level is raised further down, so parity is tested on level + 1: growing from 0 to 1
    // picks value3.
    if (ParityMode())
        growing->overlay = LocationSprite((growing->level + 1) % 2 == 0 ? mainParams.value2 : mainParams.value3);
    growing->place = *growing->object->GetPosition();
    // States alternate between plain and selected: 1 and 2 at level 0, 3 and 4 at level 1, 5 and 6
    // at level 2.
    SporeShiftState(growing->object, 2);
    growing->level += 1;
    // The erase destroys the vanishing record, so selection pointers to it are cleared first.
    // Other Spore pointers stay valid, since the vector moves only its owning pointers.
    if (first == vanishing) first = nullptr;
    if (second == vanishing) second = nullptr;
    spores.erase(std::find_if(spores.begin(), spores.end(),
                              [vanishing](const std::unique_ptr<Spore>& s) { return s.get() == vanishing; }));
}

void CSpore::StepMerges() {
    // Grown spores are not searched again here; a further merge takes another exchange.
    if (merges.empty()) {
        ClearSelection();
        phase = kSelecting;
        WinIfDone(kSolved);
        return;
    }
    for (size_t i = 0; i < merges.size();) {
        if (!SporeArrived(merges[i].growing->object)) {
            ++i;
            continue;
        }
        SporeArrived(merges[i].vanishing->object);
        // Copied before the erase shifts the later merges down. The index stays, because the next
        // merge now sits in this slot.
        const Merge done = merges[i];
        merges.erase(merges.begin() + static_cast<std::ptrdiff_t>(i));
        Complete(done);
    }
}

void CSpore::UpdateGame(float) {
    const PointerFrame pointer = ReadPointer();
    if (!InputGateOpen() || phase == kSolvedAtStart || phase == kSolved) return;
    // Tested before the switch, so a win changes the phase and no click is handled in that frame.
    WinIfDone(kSolvedAtStart);
    switch (phase) {
        case kSelecting:
            if (pointer.pressed && !pointer.overInterface && pointer.under) Press(pointer.under);
            break;
        case kExchanging: StepExchange(); break;
        case kMerging: StepMerges(); break;
        default: break;
    }
}

// ---- drawing ----

void CSpore::RenderInterface() {
    CFindObject::RenderInterface();
    if (!AreConditionsMet()) return;
    // White with the game's alpha in the top byte: 128 gives 0x80FFFFFF, which fades the overlay
    // without tinting it.
    const uint32_t colour = (static_cast<uint32_t>(GetGameAlpha()) << 24) | 0x00FFFFFFu;
    for (const std::unique_ptr<Spore>& spore : spores) {
        if (!spore->overlay) continue;
        const engVector offset = spore->level >= 0 && static_cast<size_t>(spore->level) < addParams.points.size()
                                     ? addParams.points[static_cast<size_t>(spore->level)]
                                     : engVector{};
        // During a slide the overlay stays where the spore started, since place is updated only on
        // arrival.
        RenderSprite(spore->overlay, spore->place.x + offset.x, spore->place.y + offset.y, 0.0f, 1.0f, 1.0f, &colour);
    }
}
