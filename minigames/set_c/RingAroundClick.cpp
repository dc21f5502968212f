#include "minigames/set_c/RingAroundClick.h"

#include <algorithm>
#include <cmath>

#include "core/CoreEngine.h"
#include "core/MediaServices.h"
#include "core/Motion.h"
#include "data/ParamLookup.h"
#include "data/StateRecords.h"
#include "flow/FlowGlobals.h"
#include "game/BaseGame.h"
#include "gui/GuiManager.h"
#include "minigames/shared/MiniGameTweens.h"
#include "world/WorldObject.h"
#include "xml/XmlFiles.h"

namespace {
constexpr int kRingEaseLinear = 1;
constexpr float kRingDefaultMoveMs = 1000.0f;
constexpr const char* kRingStateRoot = "Serialize";

bool RingStandsOn(CWorldObject* piece, const engVector& at) {
    const engVector* position = piece->GetPosition();
    return position && position->x == at.x && position->y == at.y;
}
}  // namespace

CClickAndMove::CClickAndMove() : constructedAt(CoreMilliseconds()) {}

engVector CClickAndMove::GameOrigin() const {
    return g_pAdditionalGame ? engVector{g_pAdditionalGame->x, g_pAdditionalGame->y} : engVector{};
}

CClickAndMove::ClickCell* CClickAndMove::CellNamed(const std::string& name) {
    for (ClickCell& cell : cells)
        if (cell.name == name) return &cell;
    return nullptr;
}

CClickAndMove::ClickCell* CClickAndMove::CellHolding(CWorldObject* piece) {
    for (ClickCell& cell : cells)
        if (cell.piece == piece) return &cell;
    return nullptr;
}

void CClickAndMove::BuildCells(bool withRestored) {
    // Paths are placed in the frame of the cells they join. The mini window places the game only when
    // it first draws it, after the set-up: the frame of the first build serves every later one, so
    // a reset does not carry the cells off by the window's place.
    if (!originTaken) {
        origin = GameOrigin();
        originTaken = true;
    }
    for (size_t i = 0; i < behavior.params.size(); ++i) {
        const TParam& entry = behavior.params[i];
        ClickCell cell;
        cell.name = entry.name;
        cell.wantedType = entry.value2;
        cell.neighbours = entry.actions;
        cell.position = engVector{entry.vec_val1.x + origin.x, entry.vec_val1.y + origin.y};
        const bool restored = withRestored && restoredNames.size() > i;
        cell.piece = FindObject(restored ? restoredNames[i] : entry.value);
        if (!cell.piece) {
            phase = kInert;
            continue;
        }
        cell.piece->SetPosition(cell.position.x, cell.position.y);
        cells.push_back(std::move(cell));
    }
}

bool CClickAndMove::ApplyCellStates() {
    bool all = true;
    for (ClickCell& cell : cells) {
        if (!cell.piece) continue;
        const bool inPlace = cell.piece->GetTypeName() == cell.wantedType;
        cell.piece->SetState(inPlace ? kInPlace : kOutOfPlace, false);
        all = all && inPlace;
    }
    return all;
}

std::vector<engVector> CClickAndMove::FindPath(const std::string& from, const std::string& to) const {
    std::vector<engVector> path;
    for (const TParam& entry : pathDefinitions) {
        if (entry.value == from && entry.value2 == to) path = entry.points;
        else if (entry.value == to && entry.value2 == from) path.assign(entry.points.rbegin(), entry.points.rend());
    }
    for (engVector& point : path) point = engVector{point.x + origin.x, point.y + origin.y};
    return path;
}

void CClickAndMove::InitGame() {
    cells.clear();
    skipStep = -1;
    finalMoved = false;
    pathDefinitions = behavior.params2;
    if (behavior.params.empty()) return;
    mainParam = soundParam = skipParam = TParam{};
    FindParamGroup(behavior.params2, "MainParam", mainParam);
    FindParamGroup(behavior.params2, "Sounds", soundParam);
    FindParamGroup(behavior.params2, "Skip", skipParam);
    BuildCells(true);
    ApplyCellStates();
}

void CClickAndMove::InitGameAgain() {
    cells.clear();
    restoredNames.clear();
    finalMoved = false;
    if (behavior.params.empty()) return;
    skipStep = -1;
    phase = kWaiting;
    mainParam = TParam{};
    FindParamGroup(behavior.params2, "MainParam", mainParam);
    BuildCells(false);
    ApplyCellStates();
}

void CClickAndMove::Hover(CWorldObject* hovered) {
    if (!hovered) return;
    ClickCell* last = nullptr;
    for (ClickCell& cell : cells)
        if (cell.piece == hovered) last = &cell;
    if (!last) return;
    for (const std::string& name : last->neighbours)
        if (ClickCell* neighbour = CellNamed(name); neighbour && neighbour->piece)
            neighbour->piece->SetState(kHovered, false);
}

void CClickAndMove::Click(ClickCell& cell) {
    if (ISoundService* sounds = GetMediaServices().sound; sounds && !soundParam.value.empty())
        sounds->Play(soundParam.value, false, "SoundParam.m_Value.c_str()");
    ApplyCellStates();
    phase = kTweening;
    const std::vector<std::string> ring = cell.neighbours;
    const int ms = static_cast<int>(mainParam.value.empty() ? kRingDefaultMoveMs : NumberOf(mainParam.value));
    for (size_t i = 0; i < ring.size(); ++i) {
        ClickCell* from = CellNamed(ring[i]);
        ClickCell* to = CellNamed(ring[(i + 1) % ring.size()]);
        if (!from || !from->piece || !to) continue;
        CWorldObject* piece = from->piece;
        to->incoming = piece;
        *piece->GetBasePosition() = to->position;
        std::vector<engVector> path = FindPath(from->name, to->name);
        if (path.empty()) {
            StartMoveToTween(piece, to->position.x, to->position.y, ms, 1, false, 0, kRingEaseLinear);
            continue;
        }
        to->path = std::move(path);
        to->progress = 0.0f;
        phase = kPaths;
    }
}

bool CClickAndMove::IncomingArrived() const {
    for (const ClickCell& cell : cells)
        if (cell.incoming && !RingStandsOn(cell.incoming, cell.position)) return false;
    return true;
}

void CClickAndMove::TakeIncoming() {
    // Each cell takes its arrival once. An arrival kept past its move would be waited for again:
    // when a ring names a cell that does not exist, the next cell's piece leaves without another
    // coming in, and the move would wait for ever for the kept piece to stand there.
    for (ClickCell& cell : cells)
        if (cell.incoming) {
            cell.piece = cell.incoming;
            cell.incoming = nullptr;
        }
}

void CClickAndMove::WinTest() {
    if (!ApplyCellStates()) return;
    Solve();
    if (g_bReplayMode) forcedPass = true;
    phase = kWon;
}

void CClickAndMove::StepPaths(float dt) {
    const float speed = NumberOf(mainParam.value6);
    for (ClickCell& cell : cells) {
        if (!cell.incoming || RingStandsOn(cell.incoming, cell.position) || cell.path.empty()) continue;
        // mend: without a speed the piece goes to its cell at once: as written a speed of 0 would
        // leave it drawn at the path's start while its cell holds it, and one below 0 would carry it
        // away along the curve for ever, the game waiting on it. A path's end is its cell whatever
        // its last point says.
        cell.progress = speed > 0.0f ? std::min(1.0f, cell.progress + speed * dt) : 1.0f;
        const engVector at = cell.progress >= 1.0f ? cell.position : EvaluateBezier(cell.path, &cell.progress);
        cell.incoming->SetPosition(at.x, at.y);
    }
    // Tweened pieces of the same click run on by themselves: the move ends when every piece is in.
    if (!IncomingArrived()) return;
    phase = kWaiting;
    for (ClickCell& cell : cells) cell.path.clear();
    TakeIncoming();
    WinTest();
}

CWorldObject* CClickAndMove::NextSkipClick() {
    if (skipStep < 0) return nullptr;
    const long count = static_cast<long>(skipParam.actions.size());
    CWorldObject* next = skipStep < count ? FindObject(skipParam.actions[static_cast<size_t>(skipStep)]) : nullptr;
    if (next) ++skipStep;
    return next;
}

void CClickAndMove::UpdateGame(float dt) {
    CGuiManager* gui = GuiManagerIfAlive();
    if ((gui && gui->IsModalDialogOpen()) || CoreMilliseconds() - constructedAt < kInputGateMs) return;
    const PointerFrame pointer = ReadPointer();
    ApplyCellStates();
    Hover(pointer.under);
    switch (phase) {
        case kWaiting: {
            // Once the skip's clicks are used up (or one names no object) the player's press counts.
            CWorldObject* object = NextSkipClick();
            if (!object && pointer.pressed) object = pointer.under;
            if (!object) return;
            clicked = object;
            if (ClickCell* cell = CellHolding(object)) Click(*cell);
            break;
        }
        case kTweening:
            if (!IncomingArrived()) return;
            phase = kWaiting;
            TakeIncoming();
            WinTest();
            break;
        case kPaths:
            StepPaths(dt);
            break;
        case kWon:
            solved = true;
            if (g_bReplayMode) forcedPass = true;
            break;
        default:
            break;
    }
}

bool CClickAndMove::Skip() {
    if (skipStep != -1 || skipParam.actions.empty()) return true;
    // A game without one of its pieces takes no click, its skip's neither: it ends solved.
    if (phase == kInert) {
        SolveForMissingData("a cell's piece is missing");
        phase = kWon;
        return true;
    }
    // The clicks are meant for the arrangement of the parameters, not a restored one.
    InitGameAgain();
    if (phase == kInert) {
        SolveForMissingData("a cell's piece is missing");
        phase = kWon;
        return true;
    }
    skipStep = 0;
    return false;
}

std::optional<std::string> CClickAndMove::SaveState() {
    TSVecStringSerialize state;
    // Restored names the cells have not taken yet are the arrangement the game stands for.
    if (cells.empty()) state.serialize_string = restoredNames;
    for (const ClickCell& cell : cells) state.serialize_string.push_back(cell.piece ? cell.piece->GetName() : "");
    return SaveObjectToXmlString(state, kRingStateRoot);
}

bool CClickAndMove::LoadState(const std::string& text) {
    TSVecStringSerialize state;
    if (text.empty() || !LoadObjectFromXmlString(state, text.c_str())) return false;
    if (!state.serialize_string.empty()) restoredNames = state.serialize_string;
    return true;
}
