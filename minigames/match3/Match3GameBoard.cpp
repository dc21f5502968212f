// The match-3 game's board: its population (special cells by their kind's candidates, the rest
// without a run at the start, saved colours on a restore, an empty gun board) and its state text
// (the cells' hits, hidden bonuses and colours, the find counters and the move counters).
#include <algorithm>

#include "data/MiniGameDescription.h"
#include "data/StateRecords.h"
#include "engine/files/GameLog.h"
#include "minigames/match3/Match3Game.h"
#include "player/SaveRecords.h"
#include "player/VariantSet.h"
#include "world/Match3WorldObject.h"
#include "world/ObjectLoading.h"
#include "world/WorldObjectRegistry.h"
#include "xml/XmlFiles.h"

namespace {

constexpr int kMatch3ScreenWidth = 1024, kMatch3ScreenHeight = 768;

bool Match3KindIsPlayable(int kind) { return kind > kCellHole && kind != kCellGap; }

// The kinds whose pieces come only from their own candidates, never from the general ones.
bool Match3KindIsSpecial(int kind) {
    return kind == kCellCover || kind == kCellCoverSpawn || kind == kCellStone || kind == kCellPlain7 ||
           kind == kCellPlain9;
}

}  // namespace

// ---------------------------------------------------------------- population

bool CMatch3::CollectKindCandidates(std::vector<std::string>& names, int kind) const {
    names.clear();
    for (const std::string& name : board->desc.random_objects) {
        const THidingObjectDesc* d = GetDescriptionByName(name);
        if (!d) continue;
        bool fits = false;
        switch (kind) {
            case kCellCover: fits = d->blocked; break;
            case kCellCoverSpawn: fits = d->hard_blocked; break;
            case kCellStone: fits = d->wall; break;
            case kCellPlain7: fits = d->fallen_down && !d->artefact; break;
            case kCellPlain9: fits = d->artefact; break;
            default: break;
        }
        if (fits) names.push_back(name);
    }
    return !names.empty();
}

void CMatch3::PlanCellTypes(std::vector<int>& colours, std::vector<int>& kinds, bool firstPass) {
    CMatch3Board& b = *board;
    for (int i = 0; i < b.CellCount(); ++i) {
        int kind = b.StoredKind(i);
        engVector at;
        if (!Match3KindIsPlayable(kind) || b.IsBonusShown(i) || !b.CellToPosition(i, at)) continue;
        // A layer worn away plans as a plain cell.
        if ((kind == kCellCover || kind == kCellCoverSpawn || kind == kCellStone) && b.GetRemainingHits(i) <= 0)
            kind = kCellPlain;
        kinds[static_cast<size_t>(i)] = kind;
        std::string counterType;
        if (Match3KindIsSpecial(kind)) {
            std::vector<std::string> names;
            if (!CollectKindCandidates(names, kind)) continue;
            const int last = static_cast<int>(names.size()) - 1;
            colours[static_cast<size_t>(i)] =
                b.ColourOfType(names[static_cast<size_t>(std::clamp(RandomInt(0, last), 0, last))]);
        } else if (b.GetSpecialCounterType(i, counterType)) {
            colours[static_cast<size_t>(i)] = b.ColourOfType(counterType);
        }
    }
    (void)firstPass;
}

void CMatch3::PopulateBoard() {
    CMatch3Board& b = *board;
    CWorldObjectRegistry& registry = GetWorldObjectRegistry();
    // The global object "animation2" is the registry's to use; the pieces' group covers the screen.
    (void)GetDescriptionByName("animation2");
    if (!registry.FindGameEntry(0, 0, this)) registry.RegisterGame(0, 0, kMatch3ScreenWidth, kMatch3ScreenHeight, this);
    // The cells are emptied; a board that is not flying off forgets its old pieces.
    std::fill(b.cells.begin(), b.cells.end(), nullptr);
    b.cells.resize(static_cast<size_t>(b.CellCount()));
    if (shellStage != kShellFlyOff) b.oldBoard.clear();
    // Each playable cell gets a colour that makes no run at the start.
    const size_t count = static_cast<size_t>(b.CellCount());
    std::vector<int> colours(count, -1), kinds(count, 0);
    for (size_t i = 0; i < count; ++i) kinds[i] = b.StoredKind(static_cast<int>(i));
    PlanCellTypes(colours, kinds, true);
    const std::vector<std::string> general = b.SpawnCandidates();
    for (size_t i = 0; i < count; ++i) {
        if (colours[i] != -1 || !Match3KindIsPlayable(kinds[i]) || Match3KindIsSpecial(kinds[i])) continue;
        std::vector<int> fitting;
        for (const std::string& name : general) {
            const int colour = b.ColourOfType(name);
            if (b.HasNoStartRun(colours, static_cast<int>(i), colour)) fitting.push_back(colour);
        }
        if (fitting.empty()) continue;
        const int last = static_cast<int>(fitting.size()) - 1;
        colours[i] = fitting[static_cast<size_t>(std::clamp(RandomInt(0, last), 0, last))];
    }
    // The pieces are made; a restored board takes its saved colours, a fresh one leaves the cells
    // of its start fill ("matrix_fill") that hold 0 empty.
    const bool restoring = b.restoreFlag && !b.savedColours.empty();
    const bool savedFits = b.savedColours.size() == count;
    const std::vector<int>& fill = b.layout.fill;
    for (size_t i = 0; i < count; ++i) {
        const int cell = static_cast<int>(i);
        engVector at;
        if (colours[i] == -1 || !Match3KindIsPlayable(b.StoredKind(cell)) || !b.CellToPosition(cell, at)) continue;
        if (!restoring && i < fill.size() && fill[i] == 0) continue;
        int colour = colours[i];
        int savedColour = -1;
        if (restoring && savedFits) savedColour = std::max(b.savedColours[i], -1);
        if (restoring) {
            if (savedFits && savedColour == -1) continue;
            if (savedFits) colour = savedColour;
        }
        if (gameType == kModeGun && savedColour == -1) continue;
        // A saved colour outside "random_objects" names no type: the cell gets no piece.
        if (colour < 0 || static_cast<size_t>(colour) >= b.desc.random_objects.size()) continue;
        b.SpawnPiece(cell, b.desc.random_objects[static_cast<size_t>(colour)]);
    }
    // The special objects of the cells that still take hits.
    for (int i = 0; i < b.CellCount(); ++i) {
        std::string name;
        if (b.GetRemainingHits(i) > 0 && b.GetSpecialObjectName(i, name) && !name.empty()) {
            if (GameEntry* entry = registry.FindGameEntry(0, 0, this)) {
                if (CWorldObject* object = CreateObject(name, 0, entry, 0, true)) object->SetPositionV(b.CellCentre(i));
            }
        }
    }
}

// ---------------------------------------------------------------- the state text

std::optional<std::string> CMatch3::SaveState() {
    Match3SavedBoard cells;
    board->SetDescriptionFields(cells);
    saved.iteration_matrix = cells.hitsTaken;
    saved.bonus_iteration_matrix = cells.bonusStates;
    saved.objects_matrix = cells.colours;
    saved.counters_finding.clear();
    saved.counters_finding_int.clear();
    for (const auto& [name, counter] : board->findCounters) {
        saved.counters_finding.push_back(name);
        saved.counters_finding_int.push_back(counter.found);
    }
    saved.current_clicks = board->moves;
    saved.accepted_counters = board->removedPieces;
    saved.open_hints.clear();
    return SaveObjectToXmlString(saved, kStateRoot);
}

bool CMatch3::LoadState(const char* text) {
    if (!text || !*text) return false;
    TMatch3Serialize read;
    if (!LoadObjectFromXmlString(read, text)) return false;
    saved = std::move(read);
    board->moves = saved.current_clicks;
    board->removedPieces = saved.accepted_counters;
    return true;
}

void CMatch3::RefreshFindList() {
    board->findCounters.clear();
    for (const FindListEntry& entry : findItems) {
        int found = 0;
        for (size_t k = 0; k < saved.counters_finding.size() && k < saved.counters_finding_int.size(); ++k)
            if (saved.counters_finding[k] == entry.name) {
                found = saved.counters_finding_int[k];
                break;
            }
        board->findCounters[entry.name] = {found, entry.count};
    }
}

bool CMatch3::InitFromDescription(const std::string& fileName) {
    if (fileName.empty() || !board->LoadSceneFile(fileName.c_str())) return false;
    descriptionFile = fileName;
    puzzle = board->desc.Puzzle;
    return true;
}

bool CMatch3::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    const std::string path =
        !record.m_srNameDescGlobal.empty() ? record.m_srNameDescGlobal
                                           : (description ? TVariantSet(*description).GetName() : std::string());
    if (record.m_srText3.empty() || path.empty() || !LoadState(record.m_srText3.c_str())) return false;
    descriptionFile = path;
    Match3SavedBoard cells{saved.iteration_matrix, saved.bonus_iteration_matrix, saved.objects_matrix};
    // The three matrices hold one entry per cell, or nothing of the board is restored.
    TWordsDesc words;
    const bool read = ReadWordsDesc(words, path.c_str());
    const long long cellCount = read ? static_cast<long long>(words.width) * words.height : -1;
    const auto fits = [&](const std::vector<int>& list) { return static_cast<long long>(list.size()) == cellCount; };
    if (!read || !fits(cells.hitsTaken) || !fits(cells.bonusStates) || !fits(cells.colours)) {
        LogGame("Match-3 game %s: the saved board does not hold one entry per cell; the board starts fresh",
                path.c_str());
        board->LoadSceneFile(path.c_str());
        board->savedColours.clear();
    } else {
        board->ApplyDescriptionFields(&cells, path.c_str());
    }
    puzzle = board->desc.Puzzle;
    return true;
}
