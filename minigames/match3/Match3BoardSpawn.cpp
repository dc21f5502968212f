// New pieces: the refill of each line from the side opposite gravity, the choice of a new piece's
// type with its special-bonus effect, the start-run test of a new board, the special-bonus limit,
// the timed spawns and the rising step of the gun's mode.
#include <algorithm>

#include "core/MediaServices.h"
#include "engine/files/GameLog.h"
#include "minigames/match3/Match3Board.h"
#include "player/ProfileQueries.h"
#include "world/Match3WorldObject.h"
#include "world/ObjectLoading.h"

namespace {

// Keeps the board supplied with pieces. Refill finds the entry cell of each line and hands it to
// SpawnPiece when it is empty; SpawnPiece draws a type from SpawnCandidates unless the caller
// names one, places the piece and attaches its effects. In the gun's mode Refill waits for a pass
// that UpdateTimedSpawns grants, and that grant is held back while a shot flies or RaisePieces
// reports movement through rising. HasNoStartRun and GetSpecialBonusLimit are queries that leave
// the board unchanged.
constexpr int kSpecialBonusLimitWithSprite = 10000;

}  // namespace

// ---------------------------------------------------------------- refill

void CMatch3Board::Refill() {
    // In the gun's mode new pieces come in only while refill passes are left.
    if (noSpawn || !hasBoard || (mode == kModeGun && refillPasses < 1)) return;
    const int o = orientation & 3;
    const bool columns = o == 0 || o == 2;
    const int lines = columns ? width : height, length = columns ? height : width;
    for (int line = 0; line < lines; ++line) {
        for (int k = 0; k < length; ++k) {
            // From the side opposite gravity: 0 from row 0 down, 2 from the last row up, 1 from the
            // last column left, 3 from column 0 right.
            const int step = o == 0 || o == 3 ? k : length - 1 - k;
            // With orientation 2 and a height of 8, k = 0 gives step 7, so the search for the
            // entry cell begins in the last row.
            const int i = columns ? IndexOf(line, step) : IndexOf(step, line);
            const int kind = StoredKind(i);
            // Cells that cannot take a piece are passed over, so the first usable cell is the
            // entry, and the break ends the line there even when it is occupied. A line therefore
            // gains at most one piece per call.
            if (kind <= 0 || kind == kCellGap || IsBonusShown(i)) continue;
            if (!GetPieceAt(i)) SpawnPiece(i, "");
            break;
        }
    }
}

// ---------------------------------------------------------------- one new piece

std::vector<std::string> CMatch3Board::SpawnCandidates() const {
    ProfileQueries& profiles = GetProfileQueries();
    SaveLocationOwner* profile = profiles.CurrentProfile();
    // The difficulty serves as a start index: at 2 the first two names are left out, so the order
    // of random_objects matters. A value at or past the end leaves no candidates, and SpawnPiece
    // then logs and returns null.
    const int first = lean ? 0 : std::max(profile ? profiles.Difficulty(*profile) : 0, 0);
    std::vector<std::string> candidates;
    for (size_t k = static_cast<size_t>(first); k < desc.random_objects.size(); ++k) {
        const std::string& name = desc.random_objects[k];
        const THidingObjectDesc* d = GetDescriptionByName(name);
        if (!d || d->fallen_down || d->artefact || d->wall || d->hard_blocked) continue;
        const bool counterType = std::any_of(desc.special_counters_pos.begin(), desc.special_counters_pos.end(),
                                             [&](const TSpecialCounter& counter) { return counter.type_name == name; });
        if (!counterType) candidates.push_back(name);
    }
    return candidates;
}

CMatch3WorldObject* CMatch3Board::SpawnPiece(int cell, const std::string& type) {
    std::string name = type;
    if (name.empty()) {
        const std::vector<std::string> candidates = SpawnCandidates();
        if (candidates.empty()) {
            LogGameOnce("Match-3 board " + sourcePath + ": no \"random_objects\" type may spawn; the cell stays empty");
            return nullptr;
        }
        const int last = static_cast<int>(candidates.size()) - 1;
        name = candidates[static_cast<size_t>(std::clamp(RandomInt(0, last), 0, last))];
    }
    CMatch3WorldObject* piece = PlacePiece(name, cell);
    if (!piece) return nullptr;
    IParticleService* particles = GetMediaServices().particles;
    const THidingObjectDesc* d = piece->GetDescription();
    // The break makes the first entry of the matching type the only one applied. Its cell effect
    // does not depend on the percent roll, which decides only about the start timer.
    for (const TBonusesSpecArray& bonus : desc.bonus_special_array) {
        if (!d || bonus.type_bonus != d->type) continue;
        if (particles && !bonus.special_bonus_cell_fx.empty() && piece->specialBonusEmitter == -1) {
            piece->specialBonusEmitter = particles->CreateEmitter(bonus.special_bonus_cell_fx);
            const engVector at = CellCentre(cell) + bonus.special_bonus_cell_fx_delta;
            if (piece->specialBonusEmitter != -1) particles->SetEmitterPosition(piece->specialBonusEmitter, at.x, at.y);
        }
        if (RandomFloat(0.0f, 100.0f) < bonus.percent)
            piece->specialBonusStartTimer = RandomFloat(bonus.min_limit_start, bonus.max_limit_start);
        break;
    }
    if (!desc.accept_particle.empty()) piece->CreateParticle(desc.accept_particle);
    return piece;
}

// Tests value against a layout held in a plain vector, so no pieces need to exist yet; positions
// past its end count as different. It counts equal values within two cells each way without asking
// that they touch: equal values at r - 2 and r + 2 already refuse the cell.
bool CMatch3Board::HasNoStartRun(const std::vector<int>& values, int index, int value) const {
    if (!IsValidIndex(index)) return false;
    const int c = index % width, r = index / width;
    const auto same = [&](int cc, int rr) {
        const int i = IndexOf(cc, rr);
        return i != -1 && static_cast<size_t>(i) < values.size() && values[static_cast<size_t>(i)] == value;
    };
    const int inColumn = same(c, r - 2) + same(c, r - 1) + same(c, r + 1) + same(c, r + 2);
    const int inRow = same(c - 2, r) + same(c - 1, r) + same(c + 1, r) + same(c + 2, r);
    return inColumn < 2 && inRow < 2;
}

bool CMatch3Board::GetSpecialBonusLimit(CMatch3WorldObject* piece, int& limit) const {
    const THidingObjectDesc* d = piece ? piece->GetDescription() : nullptr;
    if (!d) return false;
    for (const TBonusesSpecArray& bonus : desc.bonus_special_array) {
        if (bonus.type_bonus != d->type) continue;
        // Later settings override earlier ones: a maximum of 3 becomes 0 with no_active_collect,
        // and 10000 if a sprite is named as well. Without a matching entry limit keeps the
        // caller's value.
        limit = bonus.max;
        if (lean) return true;
        if (bonus.no_active_collect) limit = 0;
        if (!bonus.no_active_cell_spt.empty()) limit = kSpecialBonusLimitWithSprite;
        return true;
    }
    return false;
}

// ---------------------------------------------------------------- timed spawns and rising

void CMatch3Board::UpdateTimedSpawns(float dt) {
    // The countdown runs on below zero while a shot or a rise blocks it, so the pass comes on the
    // first free call.
    spawnCountdown -= dt;
    if (spawnCountdown > 0 || shotFlying || rising) return;
    refillPasses = 1;
    spawnCountdown = desc.time_spawn_period;
}

void CMatch3Board::RaisePieces() {
    rising = false;
    // Moves are gathered before any is made. Moving at once would free a cell for the piece below
    // it in the same scan, and a whole stack would climb in one call.
    std::vector<std::pair<CMatch3WorldObject*, int>> moves;
    for (int i = 0; i < CellCount(); ++i) {
        CMatch3WorldObject* piece = GetPieceAt(i);
        int c = 0, r = 0;
        if (!piece || !PointToCell(piece->GetX(), piece->GetY(), c, r)) continue;
        // The cell above the piece's own cell: the piece climbs one cell of the map per frame
        // while settling carries it up on screen.
        const int upper = IndexOf(i % width, i / width - 1);
        if (upper == -1 || GetCellKind(upper) != kCellPlain || GetPieceAt(upper)) continue;
        moves.emplace_back(piece, upper);
        rising = true;
    }
    for (const auto& [piece, upper] : moves) {
        ClearCell(GetCellOfPiece(piece));
        SetPieceAt(upper, piece);
    }
}
