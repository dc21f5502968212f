// The field mini-game's pieces: the two grids of a field, the piece map with its cut sprites, the
// swap with its two flights, the flights' frame and drawing, and the piece map's "Serialize" text.
#include <cmath>

#include "core/DebugDraw.h"
#include "core/MediaServices.h"
#include "core/Motion.h"
#include "data/StateRecords.h"
#include "engine/gfx/Sprite.h"
#include "game/minigames/FieldMiniGame.h"
#include "game/minigames/SavedStateText.h"
#include "xml/XmlFiles.h"

namespace {

IParticleService* Particles() { return GetMediaServices().particles; }
}  // namespace

// ---- the grids ----

FieldGrid::FieldGrid(const TMiniGameField& field) : origin(field.position) {
    if (field.segments < 1 || field.width <= 0 || field.height <= 0) return;
    // Widened before multiplying, so a large field cannot overflow int. The first grid has square
    // cells of about the area of one segment: 600 x 400 with 24 segments gives an area of 10000,
    // an edge of 100, 6 columns and 4 rows.
    const long long area = static_cast<long long>(field.width) * field.height / field.segments;
    edge = static_cast<int>(std::sqrt(static_cast<double>(area)));
    if (edge > 0) {
        columns = field.width / edge;
        rows = field.height / edge;
    }
    // The second grid has the same count of cells both ways, whatever the field's shape. The same
    // 600 x 400 field with 24 segments gives side 4 and cells of 150 x 100. Cutting the pictures
    // and finding the cell under a point use this grid; home cells and flight ends use the first
    // one.
    side = static_cast<int>(std::sqrt(static_cast<double>(field.segments)));
    if (side > 0) {
        cellWidth = field.width / side;
        cellHeight = field.height / side;
    }
}

engVector FieldGrid::CellOrigin(int column, int row) const {
    return {static_cast<float>(column * edge) + origin.x, static_cast<float>(row * edge) + origin.y};
}

// Both grids have to agree, since a picture is cut by side while its home is worked out by
// columns. 600 x 600 with 36 segments passes with 6 everywhere; 600 x 400 with 24 fails, as 4 x 4
// is not 24.
bool FieldGrid::IsWinnable(int segments) const {
    return edge > 0 && side > 0 && cellWidth > 0 && cellHeight > 0 && side * side == segments && columns == side &&
           rows == side;
}

FieldCell CFieldMiniGame::GridCellAtPoint(const engVector& point, const TMiniGameField& field) {
    const FieldGrid grid(field);
    const FieldCell none{-1, -1};
    // Tested before the division, because the cast cuts towards zero: a point half a cell left of
    // the field would otherwise land in column 0.
    if (point.x < field.position.x || point.y < field.position.y) return none;
    if (grid.cellWidth <= 0 || grid.cellHeight <= 0) return none;
    const int column = static_cast<int>((point.x - field.position.x) / static_cast<float>(grid.cellWidth));
    const int row = static_cast<int>((point.y - field.position.y) / static_cast<float>(grid.cellHeight));
    if (column < 0 || column >= grid.side || row < 0 || row >= grid.side) return none;
    return {column, row};
}

// Ids count along the rows: with 6 columns, id 8 is at home in column 2, row 1.
bool CFieldMiniGame::IsPieceHome(const FieldCell& cell, int id, const FieldGrid& grid) {
    if (grid.columns <= 0 || id < 0) return false;
    return cell.first == id % grid.columns && cell.second == id / grid.columns;
}

// ---- the piece map ----

void CFieldMiniGame::ClearPieces() { pieces.clear(); }

void CFieldMiniGame::BuildPieces(const TMiniGameField& field, const std::map<FieldCell, int>& arrangement, int layer,
                                 Sprite* source) {
    if (!source) return;
    const FieldGrid grid(field);
    if (grid.side <= 0 || grid.cellWidth <= 0 || grid.cellHeight <= 0) return;
    const int cells = grid.side * grid.side;
    int i = 0;
    for (const auto& [cell, id] : arrangement) {
        if (i >= cells) break;
        // The cell comes from the entry's rank in the map's order, which fills one column after
        // another: with side 3, entry 5 goes to column 1, row 2. The id alone chooses the picture,
        // so id 5 is cut from column 2, row 1. Entries beyond side x side are dropped. A call for
        // another layer finds the same pieces and adds to them.
        FieldPiece& piece = pieces[{i / grid.side, i % grid.side}];
        piece.id = id;
        const int column = grid.side > 0 && id >= 0 ? id % grid.side : 0;
        const int row = grid.side > 0 && id >= 0 ? id / grid.side : 0;
        // A copy is cut, so the source keeps its own rectangle and hot spot.
        auto cut = std::make_unique<Sprite>(*source);
        cut->SetTextureRect(static_cast<float>(column * grid.cellWidth) + source->texX,
                            static_cast<float>(row * grid.cellHeight) + source->texY,
                            static_cast<float>(grid.cellWidth), static_cast<float>(grid.cellHeight), true);
        cut->SetHotSpot(0.0f, 0.0f);
        piece.layers[layer] = std::move(cut);
        ++i;
    }
}

// ---- the swap ----

int CFieldMiniGame::CreateEffectEmitter() {
    IParticleService* particles = Particles();
    if (!particles || effectParticle.empty()) return -1;
    const int emitter = particles->CreateEmitter(effectParticle);
    if (emitter >= 0) particles->StartEmitter(emitter);
    return emitter;
}

TFieldEffect CFieldMiniGame::MakeFlight(Sprite* sprite, int tag, const engVector& from, const engVector& to,
                                        int emitter) {
    TFieldEffect flight;
    flight.sprite = sprite;
    flight.tag = tag;
    flight.start = flight.position = from;
    flight.target = to;
    flight.emitter = emitter;
    return flight;
}

int CFieldMiniGame::PlayOperation(int a, int b, const TMiniGameField& field) {
    // Has to come before the clear below, because the emitter numbers are held only in the
    // flights. Flights cut short lose nothing of the swap, which was made in the piece map at
    // once.
    StopEffects();
    PlaySoundNamed(kOperationSound);
    effects.clear();
    const FieldGrid grid(field);
    if (grid.edge <= 0) return 0;
    FieldPiece* cellA = nullptr;
    FieldPiece* cellB = nullptr;
    FieldCell whereA, whereB;
    for (auto& [cell, piece] : pieces) {
        if (piece.id == a) cellA = &piece, whereA = cell;
        if (piece.id == b) cellB = &piece, whereB = cell;
    }
    if (!cellA || !cellB) return 0;
    if (cellA != cellB) {
        std::swap(cellA->id, cellB->id);
        std::swap(cellA->layers, cellB->layers);
    }
    // Counted after the swap, so it tells how many of the two cells now hold their own piece. With
    // 3 columns, piece 1 at 0,0 and piece 0 at 1,0 change places and give 2.
    const int home = (IsPieceHome(whereA, cellA->id, grid) ? 1 : 0) + (IsPieceHome(whereB, cellB->id, grid) ? 1 : 0);
    const int first = CreateEffectEmitter();
    const int second = CreateEffectEmitter();
    const engVector fromA = grid.CellOrigin(whereA.first, whereA.second);
    const engVector fromB = grid.CellOrigin(whereB.first, whereB.second);
    auto layerZero = [](FieldPiece* piece) {
        auto found = piece->layers.find(0);
        return found == piece->layers.end() ? nullptr : found->second.get();
    };
    // The layers have already changed places, so cellB holds the picture that leaves whereA. The
    // flight only borrows the sprite; the piece owns it and has to outlive the flight.
    effects.push_back(MakeFlight(layerZero(cellB), b, fromA, fromB, second));
    effects.push_back(MakeFlight(layerZero(cellA), a, fromB, fromA, first));
    return home;
}

// ---- the flights ----

void CFieldMiniGame::StopEffects() {
    IParticleService* particles = Particles();
    for (TFieldEffect& flight : effects)
        if (flight.emitter >= 0) {
            if (particles) particles->DestroyEmitter(flight.emitter);
            // Marks the emitter as gone, so a second call does not destroy it again.
            flight.emitter = -1;
        }
}

float CFieldMiniGame::FlightProgress(const TFieldEffect& effect) {
    const float whole = (effect.target - effect.start).Length();
    // A flight with no distance counts as arrived, which also avoids dividing by zero. Otherwise
    // 50 of 200 units gives 25.
    if (whole <= 0.0f) return 100.0f;
    return (effect.position - effect.start).Length() / whole * 100.0f;
}

void CFieldMiniGame::StepFlights(float dt) {
    IParticleService* particles = Particles();
    // An empty list does not count as arrived, so idle frames do not call OnEffectsArrived.
    bool allArrived = !effects.empty();
    bool allFinished = allArrived;
    for (TFieldEffect& flight : effects) {
        if (flight.emitter >= 0 && particles) particles->UpdateEmitter(flight.emitter, dt);
        if (MoveTowards(flight.position, flight.target, effectSpeed, &dt)) {
            allArrived = allFinished = false;
        } else if (flight.emitter >= 0 && particles && particles->IsWorking(flight.emitter)) {
            // An arrived flight stays in the list while its emitter still works, so its last
            // particles can fade out after the stop.
            allFinished = false;
            particles->StopEmitter(flight.emitter, false);
        }
    }
    // The two flights of a swap cover the same distance at the same speed, so the first can stand
    // for both.
    if (!effects.empty()) flightProgress = FlightProgress(effects.front());
    effectsArrived = false;
    if (allArrived) {
        // Called on each frame in which all flights have arrived, so an override can run again
        // while the particles are still fading.
        OnEffectsArrived();
        effectsArrived = true;
    }
    if (allFinished) {
        StopEffects();
        effects.clear();
        effectsArrived = false;
    }
}

void CFieldMiniGame::RenderEffects() {
    const uint32_t colour = (static_cast<uint32_t>(GetGameAlpha()) << 24) | 0x00FFFFFFu;
    // 2.55 as single precision is a little below it, and the product is taken in double, so a
    // whole flight gives 254.
    const int particleAlpha = static_cast<int>(static_cast<double>(flightProgress) * static_cast<double>(2.55f));
    // Clamped before it is narrowed to a byte, where 300 would wrap to 44. Half a flight gives
    // 127.
    const uint8_t cap = static_cast<uint8_t>(particleAlpha < 0 ? 0 : particleAlpha > 255 ? 255 : particleAlpha);
    IParticleService* particles = Particles();
    for (TFieldEffect& flight : effects) {
        if (!effectsArrived && flight.sprite)
            RenderSprite(flight.sprite, flight.position.x, flight.position.y, 0.0f, 1.0f, 1.0f, &colour);
        if (flight.emitter < 0 || !particles) continue;
        particles->SetEmitterPosition(flight.emitter, flight.position.x + effectOffset.x,
                                      flight.position.y + effectOffset.y, false);
        particles->RenderEmitterCapped(flight.emitter, cap);
    }
}

// ---- the saved piece map ----

std::optional<std::string> CFieldMiniGame::SaveState() {
    std::vector<TMiniGameFieldSerialize> cells;
    cells.reserve(pieces.size());
    for (const auto& [cell, piece] : pieces) cells.push_back({cell.first, cell.second, piece.id});
    return SaveObjectToXmlString(cells, kStateRoot);
}

bool CFieldMiniGame::LoadState(const char* text) {
    std::vector<TMiniGameFieldSerialize> cells;
    if (!ReadSavedState(cells, text, kStateRoot)) return false;
    // The cells go to savedCells and leave the pieces as they are. A text that does not parse
    // changes neither.
    for (const TMiniGameFieldSerialize& cell : cells) savedCells[{cell.x, cell.y}] = cell.i;
    return true;
}
