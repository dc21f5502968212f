// Hits on the board's cells: the removal of one cell's piece or a hit on the layer that holds it,
// the pieces' looks with the new piece of a spawning layer, the collector cells, the wearing away
// of covering layers, layer animations, the area around a point, the bonus-use effects, and the
// objects the board uncovers or that pieces stand on.
#include <algorithm>

#include "core/MediaServices.h"
#include "core/ScreenTransform.h"
#include "minigames/match3/Match3Board.h"
#include "world/AnimationManager.h"
#include "world/Match3WorldObject.h"
#include "world/WorldObjectRegistry.h"

namespace {

// These values go to a piece's SetMode, and IsPieceHeld reads some of them back through
// CurrentMode, so a change of number must suit both uses.
constexpr int kLookBase = 0;
constexpr int kLookBlocked = 1;
constexpr int kLookNoImage = 2;
constexpr int kLookHover = 4;
constexpr int kLookOverArtefact = 6;
constexpr int kLookBlockedFree = 9;
constexpr int kLookNoImageFree = 11;
constexpr int kLookRemoved = 12;
constexpr int kStateFreed = 13;
constexpr int kHeldPiecePoints = 100;

// Takes a snapshot of the entry's objects: the references go into keep and the raw pointers into
// the result, in the same order. Callers hold both for their whole loop, so the registry calls
// made there do not run inside a walk of the entry's own list. Without an entry the result is
// empty.
std::vector<CWorldObject*> Match3EntryObjects(CBaseGame* game, std::vector<WorldObjectRef>& keep) {
    std::vector<CWorldObject*> objects;
    GameEntry* entry = GetWorldObjectRegistry().FindGameEntry(0, 0, game);
    if (!entry) return objects;
    entry->objects.for_each([&](const WorldObjectRef& object) {
        keep.push_back(object);
        objects.push_back(object.get());
    });
    return objects;
}

}  // namespace

// The answer depends on when the kind is read: HitHeldPiece asks after the hit, so a cell that has
// become plain gives the removed look, while ErodeLayers asks before it and gets the layer's own
// look.
int CMatch3Board::HitLookOfKind(int kind) const {
    if (kind == kCellPlain) return kLookRemoved;
    if (kind == kCellCover || kind == kCellStone) return kLookBlockedFree;
    if (kind == kCellCoverSpawn) return kLookNoImageFree;
    return kLookBase;
}

// Looks 9, 11 and 12 count as held, and so does the flag SetPieceLook sets when a layer's copy
// passes to its piece. Null is not held.
bool CMatch3Board::IsPieceHeld(CMatch3WorldObject* piece) const {
    if (!piece) return false;
    const int look = piece->CurrentMode();
    return look == kLookBlockedFree || look == kLookNoImageFree || look == kLookRemoved || piece->held;
}

// ---------------------------------------------------------------- looks

void CMatch3Board::SetPieceLook(int i, CMatch3WorldObject* piece, int look, int hitsLeft) {
    if (!IsPieceLive(piece)) return;
    piece->SetMode(look, hitsLeft);
    auto copy = shadowPieces.find(i);
    // The hover, artefact and removed looks stay with the piece alone; a shadow copy in the cell
    // keeps the look it had.
    if (copy != shadowPieces.end() && look != kLookHover && look != kLookOverArtefact && look != kLookRemoved) {
        if ((look == kLookBlockedFree || look == kLookNoImageFree) && hitsLeft == 0) {
            // The copy goes with its layer; the piece keeps it, and stays put for the fall planner.
            copy->second->SetMode(kLookRemoved, hitsLeft);
            // The copy moves from the map keyed by cell to the one keyed by piece. It has to be
            // linked before the erase, which ends the entry the iterator points to.
            shadowLinks[piece] = copy->second;
            piece->held = true;
            shadowPieces.erase(copy);
        } else {
            copy->second->SetMode(look, hitsLeft);
        }
    }
    // The look itself triggers the spawn, with or without a shadow copy, so whoever sets the
    // removed look on such a cell also brings in the new piece.
    if (look == kLookRemoved && IsCellKind3(i)) {
        std::string type;
        GetSpecialCounterType(i, type);
        SpawnPiece(i, type);
    }
}

void CMatch3Board::HighlightPiece(CMatch3WorldObject* piece) {
    const int cell = GetCellOfPiece(piece);
    SetPieceLook(cell, piece, kLookHover, GetHitsLeftAfterHit(cell));
}

// The look is worked out afresh from the cell's kind, not restored from an earlier one: a hovered
// piece under a stone returns to look 1, one under a spawning cover to 2 and one in a plain cell
// to 0.
void CMatch3Board::ResetPieceLook(int i, CMatch3WorldObject* piece) {
    const int kind = GetCellKind(i);
    const int look = kind == kCellCover || kind == kCellStone ? kLookBlocked : kind == kCellCoverSpawn ? kLookNoImage : kLookBase;
    SetPieceLook(i, piece, look, GetHitsLeftAfterHit(i));
}

// ---------------------------------------------------------------- one cell

void CMatch3Board::RemoveCell(int i, bool force) {
    ResetHint();
    Match3PieceRef piece = GetPieceAt(i);
    // A piece that is no longer live is dropped from its cell, and the cell then counts as empty:
    // it takes no hit and goes straight on to its bonus.
    if (piece && !IsPieceLive(piece.get())) {
        ClearCell(i);
        piece = nullptr;
    }
    if (piece) {
        // Without force the pieces that never match survive (the inventory bonuses).
        if (!force && IsSpecialPiece(piece.get())) return;
        if (const THidingObjectDesc* d = piece->GetDescription()) CountFoundPiece(d->type);
        if (!IsCellKind5(i) && !IsCoveringLayer(i)) {
            // Read while the piece is still in place. A collector is not hit below, because
            // CollectArtefacts has already hit it before calling here.
            const bool collector = IsCollectorCell(i);
            // The hits left are asked for as they will stand after the coming hit, so this has to
            // run before HitCell.
            SetPieceLook(i, piece.get(), kLookRemoved, GetHitsLeftAfterHit(i));
            if (GetCellKind(i) == kCellUnder) PlayLayerAnimation(i);
            if (scoring) ++removedPieces;
            ClearCell(i);
            if (!collector) HitCell(i);
        } else {
            HitHeldPiece(i, piece.get());
        }
    }
    RevealCellBonus(i);
    // Either reference may be to the piece just removed, so both are dropped; the next idle step
    // finds the hovered piece again.
    hovered = nullptr;
    selected = nullptr;
}

// The layer holding the piece takes the hit; the piece shows it, and goes with the layer's last hit.
void CMatch3Board::HitHeldPiece(int i, CMatch3WorldObject* piece) {
    // The hit comes first, so that the kind and the remaining hits read below already include it.
    if (!IsCollectorCell(i)) HitCell(i);
    SetPieceLook(i, piece, HitLookOfKind(GetCellKind(i)), GetRemainingHits(i));
    // If the cell still covers or holds after the hit, the piece stays in it with its new look;
    // otherwise it is freed and leaves the cell. The points are given for the hit in both cases.
    if (!IsCellKind5(i) && !IsCoveringLayer(i)) {
        piece->SetMode(kStateFreed);
        ClearCell(i);
    }
    AddScore(kHeldPiecePoints);
}

void CMatch3Board::CountFoundPiece(const std::string& type) {
    // Nothing is counted before scoring starts, so matches that form while the start board settles
    // do not help the player. A type without a counter is passed over, and no counter is made for
    // it.
    if (!scoring) return;
    auto counter = findCounters.find(type);
    if (counter != findCounters.end()) ++counter->second.found;
}

// ---------------------------------------------------------------- collectors and layers

void CMatch3Board::CollectArtefacts() {
    for (int i = 0; i < CellCount(); ++i) {
        CMatch3WorldObject* piece = GetPieceAt(i);
        const THidingObjectDesc* d = piece ? piece->GetDescription() : nullptr;
        if (!IsCollectorCell(i) || !d || !d->artefact) continue;
        // The hit has to be given here, since RemoveCell leaves collector cells unhit. Force is
        // passed so that an artefact which counts as a special piece is removed too.
        HitCell(i);
        RemoveCell(i, true);
    }
}

void CMatch3Board::ErodeLayers() {
    for (int i = 0; i < CellCount(); ++i) {
        // A layer wears only while it has taken fewer hits than the least of its neighbours, and
        // by one HitCell a call: with 1 taken against a minimum of 2 it is hit, with 2 against 2
        // it is left alone.
        if (!IsCoveringLayer(i) || HitsTaken(i) >= GetMinNeighbourHits(i)) continue;
        // The layer's own hit look: the piece it covers is freed, not removed.
        const int look = HitLookOfKind(GetCellKind(i));
        HitCell(i);
        CMatch3WorldObject* piece = GetPieceAt(i);
        if (!piece) continue;
        if (!IsPieceHeld(piece)) SetPieceLook(i, piece, look, GetRemainingHits(i));
        // Once the layer no longer covers the cell, the piece goes to its base look directly, past
        // SetPieceLook, so no shadow copy is touched and nothing is spawned.
        if (!IsCoveringLayer(i)) piece->SetMode(kLookBase);
    }
}

void CMatch3Board::PlayLayerAnimation(int i) {
    const int kind = StoredKind(i);
    // The range test relies on the order of the cell kinds: those from kCellCover to kCellStone
    // have layer animations.
    if (kind < kCellCover || kind > kCellStone) return;
    const int left = GetHitsLeftAfterHit(i);
    // The name follows the hits that will be left: 0 plays back_translate_1, 1 plays
    // back_translate_2, 3 plays back_translate_3, and 5 plays nothing.
    const std::string* name = left == 0   ? &desc.back_translate_1
                              : left == 1 ? &desc.back_translate_2
                              : left <= 4 ? &desc.back_translate_3
                                          : nullptr;
    if (!name) return;
    CAnimationManager& animations = GetAnimationManager();
    const int id = animations.CreateAnimation(name->c_str());
    if (id == -1) return;
    animations.PlayAnimation(id, true, false, true);
    // emplace does not overwrite, so if the cell already has an animation the old one is released
    // before its id is replaced; otherwise that id would be lost while still in use.
    auto [slot, added] = layerAnimations.emplace(i, id);
    if (!added) {
        animations.ReleaseAnimation(slot->second, false);
        slot->second = id;
    }
}

// ---------------------------------------------------------------- areas and effects

bool CMatch3Board::CollectPiecesAround(const engVector& point, int radius, std::map<int, CMatch3WorldObject*>& pieces,
                                       std::set<int>& layerCells) {
    // Both results are emptied first, so a point off the board leaves them empty as well as
    // returning false.
    pieces.clear();
    layerCells.clear();
    int c = 0, r = 0;
    if (!PointToCell(point.x, point.y, c, r)) return false;
    // A negative radius becomes 0, the pointed cell alone, and a large one stops at the longer
    // side: on an 8 by 6 board 50 becomes 8, which still reaches every cell. The area is a square,
    // so radius 1 covers up to 9 cells.
    radius = std::clamp(radius, 0, std::max(width, height));
    for (int dr = -radius; dr <= radius; ++dr) {
        for (int dc = -radius; dc <= radius; ++dc) {
            const int i = IndexOf(c + dc, r + dr);
            if (i == -1) continue;
            if (CMatch3WorldObject* piece = GetPieceAt(i)) pieces[i] = piece;
            else if (i > 0 && i < CellCount() - 1 && HasRemainingLayer(i)) layerCells.insert(i);
        }
    }
    return !pieces.empty() || !layerCells.empty();
}

void CMatch3Board::PlayBonusUseEffects(const THidingObjectDesc* d, const engVector& screenPoint) {
    if (!d) return;
    const engVector at = GetScreenTransform().ScreenToDesign(screenPoint);
    for (const TWorldAnimBind& bind : d->animation_descs) {
        // The first "accepted" bind that has a state is the one played; the break below ends the
        // search even if its animation could not be created.
        if (bind.name != "accepted" || bind.states.empty()) continue;
        CAnimationManager& animations = GetAnimationManager();
        const int id = animations.CreateAnimation(bind.states.front().c_str());
        if (id != -1) {
            animations.PlayAnimation(id, true, false, true);
            animations.SetAnimationLoop(id, false);
            pointAnimations.push_back({id, at});
        }
        break;
    }
    // The particles do not depend on the animation above: they come from the first entry of the
    // description's first state.
    if (d->states.empty() || d->states.front().particles_array.empty()) return;
    const std::string& particle = d->states.front().particles_array.front().particle;
    IParticleService* particles = GetMediaServices().particles;
    if (particle.empty() || !particles) return;
    const int emitter = particles->CreateEmitter(particle);
    if (emitter == -1) return;
    // The emitter is placed before it starts, so that no particle appears elsewhere, and its id is
    // kept in runningEmitters.
    particles->SetEmitterPosition(emitter, at.x, at.y);
    particles->StartEmitter(emitter);
    runningEmitters.push_back(emitter);
}

// ---------------------------------------------------------------- objects found on the board

void CMatch3Board::ReportUncoveredObjects() {
    std::vector<WorldObjectRef> keep;
    std::vector<CWorldObject*> objects = Match3EntryObjects(game, keep);
    std::erase_if(objects, [](CWorldObject* object) { return object->layer <= 1; });
    // Lower layers are reported first; the stable sort keeps the entry's order among objects of
    // one layer.
    std::stable_sort(objects.begin(), objects.end(),
                     [](CWorldObject* a, CWorldObject* b) { return a->layer < b->layer; });
    CWorldObjectRegistry& registry = GetWorldObjectRegistry();
    for (CWorldObject* object : objects) {
        int c = 0, r = 0;
        if (!PointToCell(object->GetX(), object->GetY(), c, r) || IsCoveringLayer(IndexOf(c, r))) continue;
        if (auto* piece = dynamic_cast<CMatch3WorldObject*>(object)) {
            const int look = piece->CurrentMode();
            if (look == kLookNoImage || look == kLookBlockedFree || look == kLookRemoved) continue;
        }
        registry.AddToFoundList(object);
        // An object reported as found stops being a cell's shadow copy, so later looks set on that
        // cell no longer reach it.
        std::erase_if(shadowPieces, [&](const auto& copy) { return copy.second.get() == object; });
    }
}

void CMatch3Board::ReportPiecesOverObjects() {
    // While a line is dragged or pieces settle, positions are passing ones and would give false
    // finds.
    if (lineState == 1 || settling) return;
    std::vector<WorldObjectRef> keep;
    std::vector<CWorldObject*> objects = Match3EntryObjects(game, keep);
    CWorldObjectRegistry& registry = GetWorldObjectRegistry();
    for (CWorldObject* object : objects) {
        if (object->hidden || !object->IsVisible()) continue;
        if (auto* own = dynamic_cast<CMatch3WorldObject*>(object); own && own->outOfFindSweep) continue;
        const engVector at{object->GetX(), object->GetY()};
        for (const Match3PieceRef& piece : cells) {
            // The positions must be exactly equal, so a piece that is merely passing near an
            // object does not find it. A piece is not tested against itself, as the board's own
            // pieces can be among the entry's objects.
            if (!piece || piece.get() == object || engVector{piece->GetX(), piece->GetY()} != at) continue;
            registry.OnObjectFound(object, false);
            break;
        }
    }
}
