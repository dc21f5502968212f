/*
 * Turns clicks into one-slot shifts of symbols along a path and judges the path once they have
 * landed. A move takes effect in two parts: the slots and each symbol's base position change at
 * once, while its current position follows by tween. In between, the phase is kMoving, clicks are
 * ignored, and AfterMoves compares the two positions each frame. Filled slots run from index 0
 * without gaps, a rule PushSymbol and UndoStep both rely on and keep.
 */
#include "minigames/set_c/SymbolsOnPath.h"

#include <algorithm>

#include "core/MediaServices.h"
#include "data/ParamLookup.h"
#include "minigames/shared/MiniGameTweens.h"
#include "minigames/shared/SharedBodies.h"
#include "world/WorldObject.h"

namespace {
constexpr int kSymbolsEaseLinear = 1;
constexpr int kSymbolsHolderAtHome = 1, kSymbolsHolderEmpty = 2;

// Compares exactly, with no tolerance: a symbol a fraction short of the point counts as still on
// its way. An object without a position stands nowhere.
bool SymbolsStandsOn(CWorldObject* object, const engVector& at) {
    const engVector* position = object->GetPosition();
    return position && position->x == at.x && position->y == at.y;
}
}  // namespace

int CSymbolsOnPath::MoveMs() const {
    const float ms = addParams.value.empty() ? kDefaultMoveMs : NumberOf(addParams.value);
    return static_cast<int>(ms);
}

void CSymbolsOnPath::InitGame() {
    BeginSetUp();
    path.clear();
    clicked = nullptr;
    paramList = behavior.params;
    if (paramList.empty()) {
        // UpdateGame has no step for this phase, so clicks do nothing.
        phase = kNoParameters;
        return;
    }
    addParams = elements = soundParams = TParam{};
    FindParamGroup(paramList, "AddParams", addParams);
    FindParamGroup(paramList, "Elements", elements);
    // Holder, symbol and home point are paired by the same index i; Click and UndoStep look them
    // up the same way.
    for (size_t i = 0; i < elements.actions.size(); ++i) {
        if (CWorldObject* holder = FindObject(elements.actions[i])) holder->SetState(kSymbolsHolderAtHome, false);
        CWorldObject* symbol = FindObject(TextAt(elements.actions2, static_cast<long>(i)));
        if (!symbol) continue;
        symbol->SetState(kSymbolsHolderAtHome, false);
        const engVector home = PointAt(elements.points, static_cast<long>(i));
        symbol->SetPosition(home.x, home.y);
    }
    FindParamGroup(paramList, "sound", soundParams);
    TParam points;
    FindParamGroup(paramList, "Points", points);
    for (size_t i = 0; i < points.actions.size(); ++i)
        path.push_back(PathSlot{points.actions[i], nullptr, PointAt(points.points, static_cast<long>(i))});
}

// The slot is taken before the symbol gets there. Its base position holds the target while the
// tween runs, and AfterMoves takes the symbol as landed when its position equals it.
void CSymbolsOnPath::MoveSymbolTo(CWorldObject* symbol, PathSlot& slot) {
    slot.symbol = symbol;
    *symbol->GetBasePosition() = slot.at;
    StartMoveToTween(symbol, slot.at.x, slot.at.y, MoveMs(), 1, false, 0, kSymbolsEaseLinear);
}

void CSymbolsOnPath::PushSymbol(CWorldObject* symbol) {
    pushMoving = true;
    // Runs from the last slot to the first, so each slot has handed its symbol on before it is
    // overwritten. With A, B in slots 0, 1 and C pushed: B goes to 2, A to 1, C to 0. A symbol in
    // the last slot would be lost from the path, which is why Click first asks for a free slot.
    for (size_t i = path.size(); i-- > 0;)
        if (path[i].symbol && i + 1 < path.size()) MoveSymbolTo(path[i].symbol, path[i + 1]);
    if (!path.empty()) MoveSymbolTo(symbol, path[0]);
}

void CSymbolsOnPath::UndoStep() {
    undoMoving = true;
    // Runs from the first slot up, so slot e - 1 is already empty when the symbol of slot e moves
    // in. With C, A, B in slots 0 to 2: C goes home, A to 0, B to 1, and slot 2 stays empty.
    for (size_t e = 0; e < path.size(); ++e) {
        CWorldObject* symbol = path[e].symbol;
        if (!symbol) continue;
        path[e].symbol = nullptr;
        if (e > 0) {
            MoveSymbolTo(symbol, path[e - 1]);
            continue;
        }
        // The symbol's name leads back to its holder and home. A symbol not listed leaves the slot
        // but is not moved.
        const auto named = std::find(elements.actions2.begin(), elements.actions2.end(), symbol->GetName());
        if (named == elements.actions2.end()) continue;
        const long a = named - elements.actions2.begin();
        if (CWorldObject* holder = FindObject(TextAt(elements.actions, a))) holder->SetState(kSymbolsHolderAtHome, false);
        const engVector home = PointAt(elements.points, a);
        *symbol->GetBasePosition() = home;
        StartMoveToTween(symbol, home.x, home.y, MoveMs(), 1, false, 0, kSymbolsEaseLinear);
    }
}

bool CSymbolsOnPath::CheckPathSolved() const {
    return std::all_of(path.begin(), path.end(),
                       [](const PathSlot& slot) { return slot.symbol && slot.symbol->GetName() == slot.name; });
}

bool CSymbolsOnPath::IsUndoButton(const std::string& name) const {
    return std::any_of(paramList.begin(), paramList.end(),
                       [&](const TParam& group) { return group.name == "Undo" && group.value == name; });
}

void CSymbolsOnPath::Click(CWorldObject* object) {
    clicked = object;
    const std::string name = object->GetName();
    const bool roomOnPath =
        std::any_of(path.begin(), path.end(), [](const PathSlot& slot) { return slot.symbol == nullptr; });
    const auto holder = std::find(elements.actions.begin(), elements.actions.end(), name);
    if (holder != elements.actions.end() && roomOnPath) {
        const long i = holder - elements.actions.begin();
        CWorldObject* symbol = FindObject(TextAt(elements.actions2, i));
        // A symbol on the path or still flying home is refused here. AfterMoves does not wait for
        // the one going home, since no slot holds it any more.
        if (symbol && SymbolsStandsOn(symbol, PointAt(elements.points, i))) {
            PushSymbol(symbol);
            object->SetState(kSymbolsHolderEmpty, false);
            phase = kMoving;
            return;
        }
    }
    if (IsUndoButton(name)) {
        UndoStep();
        phase = kMoving;
    }
}

void CSymbolsOnPath::AfterMoves() {
    // One symbol still under way keeps the phase at kMoving; the next frame asks again.
    for (const PathSlot& slot : path)
        if (slot.symbol && !SymbolsStandsOn(slot.symbol, *slot.symbol->GetBasePosition())) return;
    pushMoving = undoMoving = false;
    // The final object goes on once however long the solved game stays here.
    if (CheckPathSolved()) Solve();
    else phase = kWaiting;
}

void CSymbolsOnPath::KeepSoundPlaying(bool moving, const std::string& name, const char* label) {
    ISoundService* sounds = GetMediaServices().sound;
    // Called every frame, so a sound that ends before the move does is started again, and one
    // still playing is not doubled.
    if (!moving || name.empty() || !sounds || sounds->IsPlayingName(name)) return;
    sounds->Play(name, false, label);
}

void CSymbolsOnPath::UpdateGame(float) {
    const PointerFrame pointer = ReadPointer();
    KeepSoundPlaying(pushMoving, soundParams.value, "m_Sounds.m_Value.c_str()");
    KeepSoundPlaying(undoMoving, soundParams.value2, "m_Sounds.m_Value2.c_str()");
    if (phase == kWaiting && pointer.pressed && pointer.under) Click(pointer.under);
    else if (phase == kMoving) AfterMoves();
}

std::optional<std::string> CSymbolsOnPath::SaveState() { return SaveEmptyIntState(); }
bool CSymbolsOnPath::LoadState(const std::string& text) { return LoadEmptyIntState(text); }
