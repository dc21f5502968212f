/*
 * Plays a board game for three colours: the pointer moves colour 1, the computer colours 2 and 3,
 * and a chip that lands takes over the foreign chips next to it. BuildBoard reads the cells from
 * the data, links each to its near and far cells by index, and starts the player's turn. Update
 * then runs one handler per state: a turn or a computer's choice and wait, the flight, the
 * arrival, the conversion, and the next colour or the end. Cell owners change at once, while
 * previousOwner keeps the old colour until the conversion movies have ended, so Render can still
 * show the change. Cells are known by their index in the data list everywhere, the saved state
 * included, so that order must stay the same between saving and loading.
 */
#include "minigames/set_k/HexagonPuzzle.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cwchar>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/CoreEngine.h"
#include "core/DebugDraw.h"
#include "core/MediaServices.h"
#include "core/Motion.h"
#include "data/StateRecords.h"
#include "data/Vocabulary.h"
#include "engine/gfx/Sprite.h"
#include "engine/resources/BitmapFont.h"
#include "engine/system/Engine.h"
#include "engine/util/StringSplit.h"
#include "flow/GameCursor.h"
#include "flow/HintButton.h"
#include "game/FindObject.h"
#include "game/GameWorldQueries.h"
#include "game/minigames/SavedStateText.h"
#include "gui/BaseGui.h"
#include "gui/XDialog.h"
#include "minigames/shared/MiniGameMath.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateFrame.h"
#include "xml/XmlFiles.h"

namespace {
constexpr const char* kHexagonStateRoot = "Serialize";
constexpr const char* kHexagonLoseDialog = "MinigameHexagonLoseDialog";
constexpr const char* kHexagonWinDialog = "MinigameHexagonWinDialog";
constexpr float kHexagonDegreesPerRadian = 57.2957763671875f;
constexpr float kHexagonTwoPi = 6.2831853f;
// AdvanceFlyParticles moves a particle here once it has passed its target cell, far outside the
// field.
const engVector kHexagonParked{100000.0f, 100000.0f};

// Owner 0 is an empty cell, and the data may hold any other number. This test comes before an
// owner minus 1 is used as an index into the arrays of three.
bool HexagonIsColour(int owner) { return owner >= 1 && owner <= 3; }

// The number after the prefix as atoi reads it, when the entry begins with the prefix.
bool HexagonEntryValue(const std::string& entry, const char* prefix, int& value) {
    // An entry shorter than the prefix simply compares unequal. "x=120" with the prefix "x=" gives
    // 120, and a bare "x=" gives 0.
    const std::string_view head(prefix);
    if (entry.compare(0, head.size(), head) != 0) return false;
    value = std::atoi(entry.c_str() + head.size());
    return true;
}

// Both ends are included, and low must not be above high. Without an engine the result is low, and
// the clamp keeps it usable as a list index whatever the generator returns.
int HexagonRandom(int low, int high) {
    Engine* engine = GetCoreEngine();
    return std::clamp(engine ? engine->Random_Int(low, high) : low, low, high);
}

// Null for a missing record and for an index past its pictures alike, so a caller needs one test
// before drawing.
Sprite* HexagonImage(const TSpriteStates* record, size_t index) {
    if (!record) return nullptr;
    const std::vector<Sprite*>& images = record->m_vImages[TSpriteStates::kStatesList];
    return index < images.size() ? images[index] : nullptr;
}

// The second number is read back as a SetTemplateGame pointer, so the callback must be registered
// with exactly that type and not with a pointer to another base. A game of another class is
// ignored.
void HexagonCallWinClosed(uintptr_t, uintptr_t game) {
    if (auto* hexagon = dynamic_cast<CHexagonPuzzle*>(reinterpret_cast<SetTemplateGame*>(game))) hexagon->OnWinDialogClosed();
}
void HexagonCallLoseClosed(uintptr_t, uintptr_t game) {
    if (auto* hexagon = dynamic_cast<CHexagonPuzzle*>(reinterpret_cast<SetTemplateGame*>(game))) hexagon->OnLoseDialogClosed();
}

// A bucket of the neighbour search: cells whose positions fall in one tolerance-sized square.
using HexagonBucket = std::pair<int64_t, int64_t>;
// The floor keeps squares of equal size below 0 too: with a tolerance of 20, x = 45 falls in
// square 2 and x = -5 in square -1. Both tolerances must be above 0, which FindNeighbours tests
// first.
HexagonBucket HexagonBucketOf(const engVector& p, float tolX, float tolY) {
    return {static_cast<int64_t>(std::floor(p.x / tolX)), static_cast<int64_t>(std::floor(p.y / tolY))};
}
}  // namespace

// Until BuildBoard sets the player's turn, Update finds no handler for the state.
CHexagonPuzzle::CHexagonPuzzle() { m_nState = kNotBuilt; }

// A handle below 0 means no emitter. The emitters of flying particles are kept in their own list
// and are released separately.
CHexagonPuzzle::~CHexagonPuzzle() {
    if (IParticleService* particles = GetMediaServices().particles) {
        for (int* handle : {&m_hBackEmitter, &m_hSparkleEmitter, &m_hFinalEmitter})
            if (*handle >= 0) particles->DestroyEmitter(*handle);
    }
    DestroyMovies();
    DestroyFlyEmitters();
    SetHintButtonState(0);
}

void CHexagonPuzzle::DestroyMovies() {
    for (IMoviePlayer*& movie : m_pDropMovie) DestroyGameMovie(movie);
    for (auto& row : m_pConversionMovie)
        for (IMoviePlayer*& movie : row) DestroyGameMovie(movie);
    DestroyGameMovie(m_pOverlayMovie);
}

// The result is the template's alone: a dialog that is not found does not fail the start, because
// EndGame and UpdateGameOver test both pointers.
bool CHexagonPuzzle::Init() {
    const bool done = TemplateGameInit(*this);
    // (H): both dialogs once by name, their close heard for the life of the game.
    FindDialogOnce(m_pLoseDialog, words.back_counter_check_spt1.empty() ? kHexagonLoseDialog : words.back_counter_check_spt1,
                   HexagonCallLoseClosed);
    FindDialogOnce(m_pWinDialog, words.back_counter_check_spt2.empty() ? kHexagonWinDialog : words.back_counter_check_spt2,
                   HexagonCallWinClosed);
    return done;
}

// The board is built even when the read reports failure, from whatever the words then hold, so the
// game does not stay in the not-built state.
bool CHexagonPuzzle::InitFromDescription(const std::string& fileName) {
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    BuildBoard();
    return read;
}

bool CHexagonPuzzle::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    const bool applied = ForwardApplyDescriptionFields(*this, record, flag);
    // The order is the order of the colours: font k writes the count of colour k + 1 in
    // RenderCounts. An empty name leaves the font null, and that count is not drawn.
    const std::string* names[] = {&words.steam_def_anim, &words.steam_right_anim, &words.dynamic_border_spt};
    for (size_t k = 0; k < m_pCountFont.size(); ++k)
        m_pCountFont[k] = names[k]->empty() ? nullptr : ::GetFont(names[k]->c_str());
    return applied;
}

void CHexagonPuzzle::Reset() {
    if (IParticleService* particles = GetMediaServices().particles)
        if (m_hBackEmitter >= 0) particles->DestroyEmitter(m_hBackEmitter);
    // Must come before BuildBoard, which empties the list of flying particles without destroying
    // their emitters.
    DestroyFlyEmitters();
    BuildBoard();
}

// Null for an empty cell, for a number outside 1 to 3 and for a colour that has no record in the
// data.
TSpriteStates* CHexagonPuzzle::ChipRecord(int colour) const {
    switch (colour) {
        case 1: return m_pPlayerChip;
        case 2: return m_pChip2;
        case 3: return m_pChip3;
        default: return nullptr;
    }
}

// ---- the board ----

void CHexagonPuzzle::ReadCells() {
    // The place in the list is the cell's identity for neighbours, moves and saved owners. A
    // faulty entry therefore still makes a cell (a missing x or y counts as 0); skipping it would
    // shift the index of every later cell. "id=1|x=120|y=80" gives a cell of colour 1 with its
    // centre at 120,80.
    m_Cells.clear();
    const size_t count = std::min(words.random_objects.size(), kMostListItems);
    if (count < words.random_objects.size()) NoteBadData("more than 4096 cells in \"random_objects\": the rest are left out");
    for (size_t i = 0; i < count; ++i) {
        std::vector<std::string> entries;
        SplitString(entries, words.random_objects[i], "|");
        THexCell cell;
        int x = 0, y = 0;
        for (std::string entry : entries) {
            // Blanks go first, so that "x = 120" matches the prefix "x=". The unsigned char
            // matters: isspace is undefined for negative values.
            entry.erase(std::remove_if(entry.begin(), entry.end(), [](unsigned char c) { return std::isspace(c) != 0; }),
                        entry.end());
            int value = 0;
            if (HexagonEntryValue(entry, "id=", value)) cell.owner = value;
            else if (HexagonEntryValue(entry, "x=", value)) x = value;
            else if (HexagonEntryValue(entry, "y=", value)) y = value;
        }
        cell.position = {Finite(static_cast<float>(x)), Finite(static_cast<float>(y))};
        m_Cells.push_back(cell);
    }
}

// Near cells are those found around a cell at one step, far cells the near cells of those.
// ReadCells must have filled the list, and the cell size and tolerances must be set. With a cell
// of 60 by 40 the tolerances are 15 and 10: from a cell at 100,100 the probe to the right is
// 160,100, and a cell at 150,105 is accepted.
void CHexagonPuzzle::FindNeighbours() {
    const float w = m_fCellWidth, h = m_fCellHeight, tx = m_fNeighbourTolX, ty = m_fNeighbourTolY;
    // With a tolerance of 0 or below no difference is "less than" it: no cell has neighbours.
    if (!(tx > 0.0f) || !(ty > 0.0f)) {
        // Set on this path as well, because GetConversionMovie looks up the old colour by it. With
        // no links no colour can move, so a board with an empty cell ends at the first Update.
        for (THexCell& cell : m_Cells) cell.previousOwner = cell.owner;
        return;
    }
    // Cells by tolerance-sized squares: a cell within the tolerances of a probe lies in the probe's
    // square or one of its eight neighbours, so each probe looks at nine short lists.
    std::map<HexagonBucket, std::vector<int>> buckets;
    // Filled in index order, so every bucket's list is ascending; the early break in the search
    // below relies on it.
    for (size_t i = 0; i < m_Cells.size(); ++i)
        buckets[HexagonBucketOf(m_Cells[i].position, tx, ty)].push_back(static_cast<int>(i));
    // Gives the lowest index within the tolerances of the probe, or -1. When two cells share a
    // place, only the first of them becomes a neighbour.
    auto firstNear = [&](const engVector& probe) {
        int best = -1;
        const HexagonBucket centre = HexagonBucketOf(probe, tx, ty);
        for (int64_t bx = -1; bx <= 1; ++bx)
            for (int64_t by = -1; by <= 1; ++by) {
                const auto found = buckets.find({centre.first + bx, centre.second + by});
                if (found == buckets.end()) continue;
                for (int index : found->second) {
                    // The list ascends, so nothing after this point can beat the index already
                    // found in another bucket.
                    if (best >= 0 && index >= best) break;
                    const engVector& p = m_Cells[static_cast<size_t>(index)].position;
                    if (std::fabs(p.x - probe.x) < tx && std::fabs(p.y - probe.y) < ty) best = index;
                }
            }
        return best;
    };
    for (THexCell& cell : m_Cells) {
        const float x = cell.position.x, y = cell.position.y;
        // Two layouts are served at once: the first six probes fit rows shifted by half a width,
        // the last six columns shifted by half a height. The probes of the other layout miss by
        // half a cell, twice the tolerance. Each probe also lies at least half a cell from its own
        // centre, so a cell never becomes its own neighbour.
        const engVector probes[] = {{x + w / 2, y - h}, {x + w, y},         {x + w / 2, y + h}, {x - w / 2, y + h},
                                    {x - w, y},         {x - w / 2, y - h}, {x, y - h},         {x + w, y - h / 2},
                                    {x + w, y + h / 2}, {x, y + h},         {x - w, y + h / 2}, {x - w, y - h / 2}};
        for (const engVector& probe : probes) {
            const int found = firstNear(probe);
            // A set, so a cell met by several probes is held once and later counted once in the
            // scores.
            if (found >= 0) cell.nearCells.insert(found);
        }
        cell.previousOwner = cell.owner;
    }
    // A second pass, because it reads the near cells of other cells and those must all be
    // complete. The cell itself and its near cells are left out, so a target is either near or
    // far, never both.
    for (size_t i = 0; i < m_Cells.size(); ++i) {
        THexCell& cell = m_Cells[i];
        for (int n : cell.nearCells)
            for (int far : m_Cells[static_cast<size_t>(n)].nearCells)
                if (far != static_cast<int>(i) && !cell.nearCells.count(far)) cell.farCells.insert(far);
    }
}

// Starts a new game on the board of the data and may be called again: movies that exist are kept,
// cells are read anew. The record pointers point into Sprites_Desc_States, so that vector must not
// be resized while they are in use. When two records share a "mutex", the later one is taken.
void CHexagonPuzzle::BuildBoard() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        switch (sprite.mutex) {
            case 1: m_pPlayerChip = &sprite; break;
            case 2: m_pChip2 = &sprite; break;
            case 3: m_pChip3 = &sprite; break;
            case kFarHighlightMutex: m_pFarHighlight = &sprite; break;
            case kNearHighlightMutex: m_pNearHighlight = &sprite; break;
            case kBoardMutex: m_pBoardRecord = &sprite; break;
            default: break;
        }
    }
    for (int colour = 1; colour <= 3; ++colour) {
        const TSpriteStates* record = ChipRecord(colour);
        if (!record) continue;
        const size_t c = static_cast<size_t>(colour - 1);
        if (!m_pDropMovie[c]) m_pDropMovie[c] = MakeGameMovie(record->drop_spt);
        // "movie" turns a chip of colour 2 (for colour 1) or 1 (for 2 and 3), "movie2" one of the third colour.
        const size_t first = colour == 1 ? 1 : 0, second = colour == 3 ? 1 : 2;
        // The row is the colour that takes, the column the colour taken, both minus 1;
        // GetConversionMovie reads the table the same way. For colour 3, "movie" goes to column 0
        // (taking colour 1) and "movie2" to column 1 (taking colour 2). The diagonal gets no
        // movie.
        if (!m_pConversionMovie[c][first]) m_pConversionMovie[c][first] = MakeGameMovie(record->movie);
        if (!m_pConversionMovie[c][second]) m_pConversionMovie[c][second] = MakeGameMovie(record->movie2);
    }
    m_fCellWidth = Finite(static_cast<float>(words.width_segment));
    m_fCellHeight = Finite(static_cast<float>(words.height_segment));
    // A quarter of a cell stays below the half-cell shift of staggered rows or columns; at half or
    // more, the probes of the two layouts could start to mix. These must be set before
    // FindNeighbours runs.
    m_fNeighbourTolX = 0.25f * m_fCellWidth;
    m_fNeighbourTolY = 0.25f * m_fCellHeight;
    ReadCells();
    FindNeighbours();
    m_fOpponentDelay = 0;
    m_nState = kPlayerTurn;
    m_nCurrentColour = 1;
    // Both are indexes into the list just rebuilt, so the old values would point at cells of the
    // former game.
    m_nHoverCell = m_nSelectedCell = -1;
    m_ConversionCells.clear();
    m_FlyParticles.clear();
    PrepareMedia();
}

// The cell's position is its centre: with a width of 60, a centre at 100 and the field origin at
// 0, x from 70 up to but not including 130 hits. The boxes of staggered cells can overlap, and
// there the last cell in the list wins.
int CHexagonPuzzle::GetCellAt(const engVector& point) const {
    int found = -1;
    const float w = m_fCellWidth, h = m_fCellHeight;
    for (size_t i = 0; i < m_Cells.size(); ++i) {
        const float left = m_Cells[i].position.x - w / 2 + m_vFieldOrigin.x;
        const float top = m_Cells[i].position.y - h / 2 + m_vFieldOrigin.y;
        if (point.x >= left && point.x < left + w && point.y >= top && point.y < top + h) found = static_cast<int>(i);
    }
    return found;
}

// Only the first index needs an upper bound: a second one past the list is simply not in the set.
bool CHexagonPuzzle::IsNearNeighbour(int from, int to) const {
    if (from < 0 || to < 0 || static_cast<size_t>(from) >= m_Cells.size()) return false;
    return m_Cells[static_cast<size_t>(from)].nearCells.count(to) > 0;
}

// 1 is a near move, which leaves the source chip standing and so adds a chip; 2 is a jump to a far
// cell, which empties the source; 0 is no move. Whether the target is empty is not tested here.
int CHexagonPuzzle::GetMoveKind(int from, int to) const {
    if (from < 0 || to < 0 || from == to || static_cast<size_t>(from) >= m_Cells.size()) return 0;
    if (IsNearNeighbour(from, to)) return 1;
    return m_Cells[static_cast<size_t>(from)].farCells.count(to) ? 2 : 0;
}

int CHexagonPuzzle::CountNeighboursOfColour(int cell, int colour) const {
    if (cell < 0 || static_cast<size_t>(cell) >= m_Cells.size()) return 0;
    int count = 0;
    for (int n : m_Cells[static_cast<size_t>(cell)].nearCells)
        if (m_Cells[static_cast<size_t>(n)].owner == colour) ++count;
    return count;
}

// The mark does more than colour the cell: UpdatePlayerTurn treats a cell marked near or far as a
// legal target. So occupied cells must not be marked, and the marks must go when the selection
// changes.
void CHexagonPuzzle::HighlightDestinations(int cell) {
    if (cell < 0 || static_cast<size_t>(cell) >= m_Cells.size()) return;
    for (int n : m_Cells[static_cast<size_t>(cell)].nearCells)
        if (m_Cells[static_cast<size_t>(n)].owner == 0) m_Cells[static_cast<size_t>(n)].displayState = kShowNear;
    for (int n : m_Cells[static_cast<size_t>(cell)].farCells)
        if (m_Cells[static_cast<size_t>(n)].owner == 0) m_Cells[static_cast<size_t>(n)].displayState = kShowFar;
}

// Touches the two target marks alone, so a selected or hovered chip keeps its look.
void CHexagonPuzzle::ClearHighlights() {
    for (THexCell& cell : m_Cells)
        if (cell.displayState == kShowNear || cell.displayState == kShowFar) cell.displayState = kShowNormal;
}

int CHexagonPuzzle::CountChips(int colour) const {
    return static_cast<int>(std::count_if(m_Cells.begin(), m_Cells.end(), [&](const THexCell& c) { return c.owner == colour; }));
}

bool CHexagonPuzzle::HasEmptyCell() const {
    return std::any_of(m_Cells.begin(), m_Cells.end(), [](const THexCell& c) { return c.owner == 0; });
}

// A tie for the lead counts as a win for colour 1: counts of 10, 10 and 4 win.
bool CHexagonPuzzle::PlayerWins() const {
    const int n1 = CountChips(1);
    return n1 >= CountChips(2) && n1 >= CountChips(3);
}

// ---- the computer ----

void CHexagonPuzzle::CollectMoves(int from, MoveList& list) const {
    // Files each legal move under its score: the foreign chips beside the target, plus 1 for a
    // near move because it adds a chip. A near target beside two foes scores 3, a far one beside
    // the same two scores 2. With type_no_demo set, colours 2 and 3 count only chips of colour 1
    // as gain; that steers the choice alone, since ConvertNeighbours still turns every other
    // colour.
    if (from < 0 || static_cast<size_t>(from) >= m_Cells.size()) return;
    const THexCell& source = m_Cells[static_cast<size_t>(from)];
    const int a = source.owner;
    auto gain = [&](int t) {
        switch (a) {
            case 1: return CountNeighboursOfColour(t, 3) + CountNeighboursOfColour(t, 2);
            case 2: return CountNeighboursOfColour(t, 1) + (words.type_no_demo ? 0 : CountNeighboursOfColour(t, 3));
            case 3: return CountNeighboursOfColour(t, 1) + (words.type_no_demo ? 0 : CountNeighboursOfColour(t, 2));
            default: return 0;
        }
    };
    auto add = [&](int score, int t) { list[score].push_back(THexMove{a, from, t}); };
    for (int t : source.nearCells)
        if (m_Cells[static_cast<size_t>(t)].owner == 0) add(gain(t) + 1, t);
    for (int t : source.farCells)
        if (m_Cells[static_cast<size_t>(t)].owner == 0) add(gain(t), t);
}

// True as soon as one chip of the colour has an empty near or far cell. Also false when the colour
// has no chips left.
bool CHexagonPuzzle::CanMove(int colour) const {
    for (size_t i = 0; i < m_Cells.size(); ++i) {
        if (m_Cells[i].owner != colour) continue;
        for (int t : m_Cells[i].nearCells)
            if (m_Cells[static_cast<size_t>(t)].owner == 0) return true;
        for (int t : m_Cells[i].farCells)
            if (m_Cells[static_cast<size_t>(t)].owner == 0) return true;
    }
    return false;
}

void CHexagonPuzzle::ChooseOpponentMove() {
    // Once colour 1 is stuck, the two computer colours take turns by this toggle, which overrides
    // the colour that UpdateConversion or the player's turn had set.
    if (!CanMove(1)) {
        m_nState = kComputerChooses;
        m_bOpponentToggle = !m_bOpponentToggle;
        m_nCurrentColour = m_bOpponentToggle ? 3 : 2;
    }
    MoveList list;
    if (m_nCurrentColour == 2 || m_nCurrentColour == 3)
        for (size_t i = 0; i < m_Cells.size(); ++i)
            if (m_Cells[i].owner == m_nCurrentColour) CollectMoves(static_cast<int>(i), list);
    // A colour without a move passes: 2 hands on to 3, and 3 to the player. The next colour acts
    // at the next Update.
    if (list.empty()) {
        if (m_nCurrentColour == 2) {
            m_nState = kComputerChooses;
            m_nCurrentColour = 3;
        } else if (m_nCurrentColour == 3) {
            m_nState = kPlayerTurn;
            m_nCurrentColour = 1;
        }
        return;
    }
    // The list is sorted by score, so its last entry holds the best moves.
    int score = list.rbegin()->first;
    if (words.blink_mg_objects_particle) {
        // Scores are never below 0: the draw lies within the list's range.
        const int aim = HexagonRandom(0, score);
        // This flag makes the computer play less well. With moves scoring 0, 2 and 5, a draw of 2
        // plays a move worth 2, while a draw of 3 matches nothing and the best score of 5 stays.
        if (list.count(aim)) score = aim;
    }
    const std::vector<THexMove>& best = list[score];
    // Moves of equal score are drawn at random. The chosen list has at least one entry, as each
    // score was created by adding a move.
    m_OpponentMove = best[static_cast<size_t>(HexagonRandom(0, static_cast<int>(best.size()) - 1))];
    // Shows which chip will move during the wait; UpdateOpponentDelay sets it back to normal.
    m_Cells[static_cast<size_t>(m_OpponentMove.from)].displayState = kShowSelected;
    m_fOpponentDelay = 0;
    m_nState = kComputerWaits;
}

// ---- turns ----

void CHexagonPuzzle::PlayUnlessPlaying(const std::string& name, const char* label) {
    // Used by handlers that run every frame, such as the flight: without the test the sound would
    // start again on each of them.
    if (name.empty()) return;
    ISoundService* sound = GetMediaServices().sound;
    if (sound && sound->IsPlayingName(name)) return;
    PlayDataSound(name, label);
}

void CHexagonPuzzle::Update(float dt) {
    if (ModalDialogStops()) return;
    UpkeepMedia(dt);
    // Mended: empty cells no colour can reach would pass the turn round for ever; the game ends as
    // on a full board.
    if ((m_nState == kPlayerTurn || m_nState == kComputerChooses) && HasEmptyCell() && !CanMove(1) && !CanMove(2) &&
        !CanMove(3))
        EndGame();
    // A state set by a handler is acted on at the next call, so arrival and conversion fall in
    // different frames. The end-of-game test stands before the switch, so the state it sets is
    // handled in the same call.
    switch (m_nState) {
        case kPlayerTurn: UpdatePlayerTurn(dt); break;
        case kFlight: UpdateMovingChip(dt); break;
        case kArrival: ConvertNeighbours(); break;
        case kConversion: UpdateConversion(dt); break;
        case kComputerChooses: ChooseOpponentMove(); break;
        case kComputerWaits: UpdateOpponentDelay(dt); break;
        case kGameOver: UpdateGameOver(dt); break;
        case kFinalEffect: UpdateFinalEffect(dt); break;
        default: break;
    }
    StepHintButton();
}

// m_pPlayerChip must not be null here; the caller tests it.
void CHexagonPuzzle::SetCursorOfPlayerChip() {
    // Unlike SetCursorFromSprite, an empty name is set too.
    const int kind = FindGameCursorIndex(m_pPlayerChip->cursor);
    if (auto* main = dynamic_cast<CFindObject*>(GetGameWorldQueries().MainGame())) main->cursor = kind;
    m_nCursorKind = kind;
    SetGameCursor(kind);
}

void CHexagonPuzzle::UpdatePlayerTurn(float dt) {
    // With no move for colour 1 the turn passes to colour 2, which chooses at the next Update.
    if (!CanMove(1)) {
        m_nState = kComputerChooses;
        m_nCurrentColour = 2;
    }
    const TemplatePointer pointer = ReadTemplatePointer();
    const int c = GetCellAt(pointer.at);
    // The old cell goes back to normal only if it still has the hover look; otherwise leaving a
    // selected chip or a marked target would wipe that state.
    if (m_nHoverCell >= 0 && m_nHoverCell != c && static_cast<size_t>(m_nHoverCell) < m_Cells.size() &&
        m_Cells[static_cast<size_t>(m_nHoverCell)].displayState == kShowHover)
        m_Cells[static_cast<size_t>(m_nHoverCell)].displayState = kShowNormal;
    // Off the board the preview stands still and m_nHoverCell keeps its value, so returning to the
    // same cell does not repeat the sound.
    if (c < 0) return;
    THexCell& cell = m_Cells[static_cast<size_t>(c)];
    const bool destination = cell.displayState == kShowNear || cell.displayState == kShowFar;
    if (c != m_nHoverCell && ((cell.displayState == kShowNormal && cell.owner == 1) || destination) && m_pPlayerChip)
        PlayDataSound(m_pPlayerChip->user_sound3, "m_pPlayerChip->m_srUserSound3");
    m_nHoverCell = c;
    if (cell.owner == 1) {
        SetCursorFromSprite(m_pPlayerChip);
        // A selected chip keeps its look under the pointer, because the press below tells select
        // from deselect by it.
        if (cell.displayState != kShowSelected) cell.displayState = kShowHover;
    }
    if (destination && m_pPlayerChip) SetCursorOfPlayerChip();
    if (m_nSelectedCell >= 0 && destination) PreviewConversions(c);
    UpdatePreviewMovies(dt);
    if (!pointer.pressed) return;
    // A press on an own chip selects it and moves the marks to its targets; a press on the chip
    // already selected drops the selection. The old marks are cleared in both cases.
    if (cell.owner == 1) {
        ClearHighlights();
        if (m_nSelectedCell >= 0 && m_nSelectedCell != c) m_Cells[static_cast<size_t>(m_nSelectedCell)].displayState = kShowNormal;
        PlayDataSound(words.back_translate_1, "m_srAnimTranslate1");
        if (cell.displayState != kShowSelected) {
            cell.displayState = kShowSelected;
            m_nSelectedCell = c;
            HighlightDestinations(c);
        } else {
            cell.displayState = kShowNormal;
            m_nSelectedCell = -1;
        }
    } else if (cell.owner == 0 && m_nSelectedCell >= 0) {
        // The hover preview used this same list. ConvertNeighbours only appends to it, so
        // leftovers would be taken for converted cells.
        m_ConversionCells.clear();
        const int kind = GetMoveKind(m_nSelectedCell, c);
        // An empty cell out of reach ignores the press: the selection and its marks stay.
        if (kind == 0) return;
        ClearHighlights();
        const int from = m_nSelectedCell;
        StartMove(1, from, c, kind);
        m_Cells[static_cast<size_t>(from)].displayState = kShowNormal;
        m_nSelectedCell = -1;
    }
}

// The owners change before the flight, not after it: the target already belongs to the colour, and
// a jump has already emptied its source. RenderCells therefore leaves the target out during the
// flight, and SaveState can turn a flight into an arrival. An index outside the board changes
// nothing, the state included.
void CHexagonPuzzle::StartMove(int colour, int from, int to, int kind) {
    if (from < 0 || to < 0 || static_cast<size_t>(from) >= m_Cells.size() || static_cast<size_t>(to) >= m_Cells.size()) return;
    m_nMovingColour = colour;
    m_nMoveFrom = from;
    m_nMoveTo = to;
    m_vMovingChipPos = m_Cells[static_cast<size_t>(from)].position;
    if (kind == 2) m_Cells[static_cast<size_t>(from)].owner = 0;
    m_Cells[static_cast<size_t>(to)].owner = colour;
    m_nState = kFlight;
    PlayDataSound(words.back_translate_2, "m_srAnimTranslate2");
}

// The step uses the core's frame time, not the argument. Without a valid target the state still
// goes on to the arrival, so the turn is not stuck here.
void CHexagonPuzzle::UpdateMovingChip(float) {
    if (m_nMoveTo < 0 || static_cast<size_t>(m_nMoveTo) >= m_Cells.size()) {
        m_nState = kArrival;
        return;
    }
    if (const TSpriteStates* record = FindSpriteByMutex(m_nMovingColour))
        PlayUnlessPlaying(record->user_sound1, "pSpt->m_srUserSound1");
    const float frame = CoreFrameTime();
    if (!MoveTowards(m_vMovingChipPos, m_Cells[static_cast<size_t>(m_nMoveTo)].position, kFlightSpeed, &frame))
        m_nState = kArrival;
}

// The state is set first, so that every way out, even one with nothing to convert, reaches
// UpdateConversion, which passes the turn.
void CHexagonPuzzle::ConvertNeighbours() {
    m_nState = kConversion;
    if (m_nMoveTo < 0 || static_cast<size_t>(m_nMoveTo) >= m_Cells.size()) return;
    for (int n : m_Cells[static_cast<size_t>(m_nMoveTo)].nearCells) {
        THexCell& cell = m_Cells[static_cast<size_t>(n)];
        if (!HexagonIsColour(cell.owner) || cell.owner == m_nMovingColour) continue;
        // previousOwner is left alone here: it still names the old colour, by which the movie of
        // the change is found.
        cell.owner = m_nMovingColour;
        m_ConversionCells.push_back(cell.position);
        if (m_nMovingColour == 2 || m_nMovingColour == 3) PlayUnlessPlaying(words.user_sound2, "m_srUserSound2");
        StartFlyParticle(m_nMoveTo, n);
    }
    if (m_ConversionCells.empty()) return;
    PlayDataSound(words.back_translate_3, "m_srAnimTranslate3");
    if (m_nCurrentColour == 1) PlayUnlessPlaying(words.user_sound1, "m_srUserSound1");
    else PlayUnlessPlaying(words.user_sound2, "m_srUserSound2");
    // The hover preview may have played these movies to their end, and finished movies would make
    // UpdateConversion pass the turn at once.
    RewindConversionMovies();
}

// Waits until no conversion movie runs; with nothing converted or no movies it goes on at the
// first call. Flying particles do not hold up the turn: what is left of them is destroyed.
void CHexagonPuzzle::UpdateConversion(float dt) {
    AdvanceFlyParticles(dt);
    if (AdvanceConversionMovies(dt)) return;
    DestroyFlyEmitters();
    m_ConversionCells.clear();
    // The order of colours is 1, 2, 3 and back to 1. EndGame below may replace the state chosen
    // here.
    if (m_nCurrentColour == 1 || m_nCurrentColour == 2) {
        m_nState = kComputerChooses;
        ++m_nCurrentColour;
    } else {
        m_nState = kPlayerTurn;
        m_nCurrentColour = 1;
    }
    // The change has been shown, so the new owners now become the old ones for the next
    // conversion.
    for (THexCell& cell : m_Cells) cell.previousOwner = cell.owner;
    // Play goes on while there is an empty cell, colour 1 has a chip and at least one of the other
    // colours has one.
    if (HasEmptyCell() && CountChips(1) > 0 && (CountChips(2) > 0 || CountChips(3) > 0)) return;
    EndGame();
}

// Sets the state before showing a dialog, as the dialogs' close callbacks move on from it. With
// CheckButtonNeed set, a win shows no dialog and UpdateGameOver runs the final effect directly.
void CHexagonPuzzle::EndGame() {
    m_fEndTimer = 0;
    m_nState = kGameOver;
    if (PlayerWins()) {
        PlayDataSound(words.back_translate_5, "m_srAnimTranslate5");
        if (!words.CheckButtonNeed && m_pWinDialog && !DialogVisible(m_pWinDialog)) ShowDialog(m_pWinDialog);
    } else {
        PlayDataSound(words.back_translate_4, "m_srAnimTranslate4");
        if (m_pLoseDialog) ShowDialog(m_pLoseDialog);
    }
}

void CHexagonPuzzle::UpdateOpponentDelay(float dt) {
    // A copy, because the stored move is reset before StartMove uses it.
    const THexMove move = m_OpponentMove;
    // A restored wait has no chosen move of its own: the computer chooses again.
    if (move.from < 0 || move.to < 0 || static_cast<size_t>(move.from) >= m_Cells.size() ||
        static_cast<size_t>(move.to) >= m_Cells.size()) {
        m_nState = kComputerChooses;
        return;
    }
    m_fOpponentDelay += dt;
    if (m_fOpponentDelay < kComputerDelay) return;
    m_Cells[static_cast<size_t>(move.from)].displayState = kShowNormal;
    m_OpponentMove = THexMove{};
    // Near or far is looked up again here, since the chosen move holds only its colour and its two
    // cells.
    StartMove(m_nCurrentColour == 2 ? 2 : 3, move.from, move.to, IsNearNeighbour(move.from, move.to) ? 1 : 2);
}

bool CHexagonPuzzle::DialogVisible(CBaseGui* dialog) const { return dialog && dialog->IsVisible(); }

void CHexagonPuzzle::ShowDialog(CBaseGui* dialog) {
    if (auto* shown = dynamic_cast<CXDialog*>(dialog)) shown->Show();
    else if (dialog) dialog->SetVisible(true);
}

// Runs each frame while the game is over. Closing a dialog leaves this state through its callback,
// so a dialog found hidden here, as after a loaded state, is shown again.
void CHexagonPuzzle::UpdateGameOver(float dt) {
    if (PlayerWins()) {
        PlayUnlessPlaying(words.back_translate_5, "m_srAnimTranslate5");
        // Mended: without a win dialog (its name missing from the layout, logged once) the won game
        // goes on to its final effect instead of waiting for a close that never comes.
        if (words.CheckButtonNeed || !m_pWinDialog) UpdateFinalEffect(dt);
        else if (!DialogVisible(m_pWinDialog)) ShowDialog(m_pWinDialog);
    } else if (!m_pLoseDialog) {
        // Mended likewise: the lost game starts its new board where the dialog would have shown.
        OnLoseDialogClosed();
    } else if (!DialogVisible(m_pLoseDialog)) {
        PlayDataSound(words.back_translate_4, "m_srAnimTranslate4");
        ShowDialog(m_pLoseDialog);
    }
}

// The timer starts at the end of the game, or anew when the win dialog closes. Once max_time_limit
// seconds have passed, the final emitter is created, and the game is complete when it stops
// working.
void CHexagonPuzzle::UpdateFinalEffect(float dt) {
    m_fEndTimer += dt;
    if (m_fEndTimer < Finite(words.max_time_limit) || completeFlag) return;
    IParticleService* particles = GetMediaServices().particles;
    if (m_hFinalEmitter < 0) {
        m_hFinalEmitter = particles && !words.user_particle2.empty() ? particles->CreateEmitter(words.user_particle2) : -1;
        // No particle service, no name and a failed creation all end here: the game is complete at
        // once, without an effect.
        if (m_hFinalEmitter < 0) {
            completeFlag = true;
            return;
        }
        particles->StartEmitter(m_hFinalEmitter);
        particles->SetEmitterPosition(m_hFinalEmitter, words.back_fx_up_pos.x, words.back_fx_up_pos.y, true);
    }
    particles->UpdateEmitter(m_hFinalEmitter, dt);
    if (!particles->IsWorking(m_hFinalEmitter)) completeFlag = true;
}

void CHexagonPuzzle::OnWinDialogClosed() {
    m_fEndTimer = 0;
    m_nState = kFinalEffect;
}

// A lost game starts again from the data. The emitters go first, because BuildBoard only empties
// their list.
void CHexagonPuzzle::OnLoseDialogClosed() {
    DestroyFlyEmitters();
    BuildBoard();
}

// ---- the state text ----

std::optional<std::string> CHexagonPuzzle::SaveState() {
    // The record's fields are used as plain slots: Circles1_pos holds pairs of cell index and
    // owner, the limits hold state, colour and the move's two cells. Selection, marks and running
    // movies are not saved.
    TCirclesDesc state;
    state.Circle_Light1 = std::to_string(m_nMovingColour);
    state.Circle_Light2 = "0";
    state.Circle_Open = "0";
    for (size_t i = 0; i < m_Cells.size(); ++i)
        state.Circles1_pos.push_back({static_cast<float>(i), static_cast<float>(m_Cells[i].owner)});
    int resume = m_nState, colour = m_nCurrentColour;
    // States that depend on unsaved things are stored as ones that can be resumed. A flight
    // becomes an arrival, since the owners have already changed; a wait becomes a new choice; a
    // conversion counts as finished, so one by colour 2 is saved as colour 3 about to choose.
    if (m_nState == kFlight) resume = kArrival;
    else if (m_nState == kComputerWaits) resume = kComputerChooses;
    else if (m_nState == kConversion) {
        resume = m_nCurrentColour == 1 || m_nCurrentColour == 2 ? kComputerChooses : kPlayerTurn;
        colour = m_nCurrentColour == 1 ? 2 : m_nCurrentColour == 2 ? 3 : 1;
    }
    state.max_random_limit_wait = static_cast<float>(resume);
    state.min_random_limit_wait = static_cast<float>(colour);
    state.min_random_limit_play = static_cast<float>(m_nMoveFrom);
    state.max_random_limit_play = static_cast<float>(m_nMoveTo);
    return SaveObjectToXmlString(state, kHexagonStateRoot);
}

// The board must be built already: this sets the owners of existing cells and creates none. Text
// that cannot be read returns false before anything is changed.
bool CHexagonPuzzle::LoadState(const char* text) {
    TCirclesDesc state;
    if (!ReadSavedState(state, text, kHexagonStateRoot)) return false;
    // Every stored float truncated toward zero; what lies outside the board or the int range is none.
    auto whole = [](float value, int none) {
        return std::isfinite(value) && std::fabs(value) < kLargestNumber ? static_cast<int>(value) : none;
    };
    auto cellOf = [&](float value) {
        const int index = whole(value, -1);
        return index >= 0 && static_cast<size_t>(index) < m_Cells.size() ? index : -1;
    };
    m_nMovingColour = std::atoi(state.Circle_Light1.c_str());
    // A stored -1 keeps the present value, while any other number outside the board becomes -1: on
    // a board of 37 cells, 500 gives -1.
    if (whole(state.min_random_limit_play, -1) != -1) m_nMoveFrom = cellOf(state.min_random_limit_play);
    if (whole(state.max_random_limit_play, -1) != -1) m_nMoveTo = cellOf(state.max_random_limit_play);
    m_nState = whole(state.max_random_limit_wait, kPlayerTurn);
    m_nCurrentColour = whole(state.min_random_limit_wait, 1);
    // Mended: a state outside the turns, or a colour no turn belongs to, starts the player's turn (the
    // board is built, and in such a state nothing would ever happen again).
    if (m_nState < kPlayerTurn || m_nState > kFinalEffect || !HexagonIsColour(m_nCurrentColour)) {
        m_nState = kPlayerTurn;
        m_nCurrentColour = 1;
    }
    // Pairs with an index outside the board are skipped, and a cell without a pair keeps the owner
    // it had.
    for (const engVector& entry : state.Circles1_pos) {
        const int index = cellOf(entry.x);
        if (index >= 0) m_Cells[static_cast<size_t>(index)].owner = whole(entry.y, 0);
    }
    return true;
}

// ---- presentation ----

IMoviePlayer* CHexagonPuzzle::GetConversionMovie(int cell) const {
    // The movie belongs to a pair of colours, not to a cell: all cells turning from the same old
    // colour share one player. That is why the code that advances or restarts movies must not
    // treat it as one per cell.
    if (cell < 0 || static_cast<size_t>(cell) >= m_Cells.size()) return nullptr;
    const int previous = m_Cells[static_cast<size_t>(cell)].previousOwner;
    if (!HexagonIsColour(m_nCurrentColour) || !HexagonIsColour(previous)) return nullptr;
    return m_pConversionMovie[static_cast<size_t>(m_nCurrentColour - 1)][static_cast<size_t>(previous - 1)];
}

void CHexagonPuzzle::RewindConversionMovies() {
    for (auto& row : m_pConversionMovie)
        for (IMoviePlayer* movie : row)
            if (movie) movie->Reset(false);
}

// Exact comparison works because the positions in the conversion list are copies of the cells'
// own. If two cells share a position, the first is found.
int CHexagonPuzzle::CellAtPosition(const engVector& position) const {
    for (size_t i = 0; i < m_Cells.size(); ++i)
        if (m_Cells[i].position.x == position.x && m_Cells[i].position.y == position.y) return static_cast<int>(i);
    return -1;
}

// Lists the chips that a move to the pointed cell would take, without changing an owner. It runs
// every frame over a target, and restarting finished movies makes the preview loop.
void CHexagonPuzzle::PreviewConversions(int hovered) {
    m_ConversionCells.clear();
    m_nMoveTo = hovered;
    for (int n : m_Cells[static_cast<size_t>(hovered)].nearCells) {
        const int owner = m_Cells[static_cast<size_t>(n)].owner;
        if (owner == 2 || owner == 3) m_ConversionCells.push_back(m_Cells[static_cast<size_t>(n)].position);
    }
    for (const engVector& at : m_ConversionCells) {
        IMoviePlayer* movie = GetConversionMovie(CellAtPosition(at));
        if (movie && movie->IsFinished()) movie->Reset(false);
    }
}

// Row 0 holds the movies of colour 1, the only colour that previews. After the pointer has moved
// from a target to another cell, the movies play out, and only when neither is running is the list
// emptied.
void CHexagonPuzzle::UpdatePreviewMovies(float dt) {
    bool advanced = false;
    for (IMoviePlayer* movie : {m_pConversionMovie[0][1], m_pConversionMovie[0][2]})
        if (movie && !movie->IsFinished()) {
            movie->Update(dt);
            advanced = true;
        }
    if (!advanced) m_ConversionCells.clear();
}

// An emitter is made only while its handle is below 0, so the new board after a lost game goes on
// with the emitters it has. The overlay movie is made once and rewound on later calls.
void CHexagonPuzzle::PrepareMedia() {
    IParticleService* particles = GetMediaServices().particles;
    if (particles && m_hBackEmitter < 0 && !words.back_fx.empty()) {
        m_hBackEmitter = particles->CreateEmitter(words.back_fx);
        if (m_hBackEmitter >= 0) {
            particles->StartEmitter(m_hBackEmitter);
            particles->SetEmitterPosition(m_hBackEmitter, words.back_fx_pos.x, words.back_fx_pos.y, true);
        }
    }
    if (particles && m_hSparkleEmitter < 0 && !words.particle_effect.empty()) {
        m_hSparkleEmitter = particles->CreateEmitter(words.particle_effect);
        if (m_hSparkleEmitter >= 0) particles->StartEmitter(m_hSparkleEmitter);
    }
    m_fSparkleDelay = Finite(words.particle_effect_time);
    if (!m_pOverlayMovie) m_pOverlayMovie = MakeGameMovie(words.gun_anim);
    else m_pOverlayMovie->Reset(false);
}

void CHexagonPuzzle::UpkeepMedia(float dt) {
    IParticleService* particles = GetMediaServices().particles;
    if (particles && m_hFinalEmitter >= 0 && !particles->IsWorking(m_hFinalEmitter)) completeFlag = true;
    if (particles && m_hBackEmitter >= 0) particles->UpdateEmitter(m_hBackEmitter, dt);
    if (particles && m_hSparkleEmitter >= 0) {
        particles->UpdateEmitter(m_hSparkleEmitter, dt);
        // The sparkle works in cycles: while the emitter runs, one set of cells is kept; when it
        // stops, the delay counts down, then it starts again and the emptied list lets new cells
        // be picked.
        if (!particles->IsWorking(m_hSparkleEmitter)) {
            m_fSparkleDelay -= dt;
            if (m_fSparkleDelay < 0) {
                particles->StartEmitter(m_hSparkleEmitter);
                m_SparklePositions.clear();
                m_fSparkleDelay = Finite(words.particle_effect_time);
            }
        } else {
            PickSparkleCells();
        }
    }
    // The chips' movies loop, each shared by all chips of its colour, and are stepped here in
    // whatever state the game is.
    for (IMoviePlayer* movie : m_pDropMovie) {
        if (!movie) continue;
        if (!movie->IsFinished()) movie->Update(dt);
        else movie->Reset(dt != 0.0f);
    }
    if (m_pOverlayMovie) m_pOverlayMovie->Update(dt);
}

void CHexagonPuzzle::PickSparkleCells() {
    if (!m_SparklePositions.empty()) return;
    std::vector<const THexCell*> occupied;
    for (const THexCell& cell : m_Cells)
        if (cell.owner != 0) occupied.push_back(&cell);
    const size_t wanted = static_cast<size_t>(CountOf(words.max_count, static_cast<long>(kMostListItems)));
    // Must stand before the loop: with no chips there is nothing to draw from, and the loop would
    // index an empty list.
    if (occupied.empty()) return;
    // The engine's generator, not the C library's seeded with the time of day (I).
    while (m_SparklePositions.size() < wanted) {
        // Drawn with repeats, so the same chip may be taken twice and the loop ends even when more
        // places are wanted than there are chips.
        const THexCell* cell = occupied[static_cast<size_t>(HexagonRandom(0, static_cast<int>(occupied.size()) - 1))];
        m_SparklePositions.push_back(cell->position + words.user_particle_fx_delta);
    }
}

// Despite its name, target is where the particles start: the cell the chip landed on. They fly
// towards the converted cell.
void CHexagonPuzzle::StartFlyParticle(int target, int converted) {
    IParticleService* particles = GetMediaServices().particles;
    if (!particles || words.accept_particle.empty()) return;
    const int emitter = particles->CreateEmitter(words.accept_particle);
    if (emitter < 0) return;
    const engVector from = m_Cells[static_cast<size_t>(target)].position, to = m_Cells[static_cast<size_t>(converted)].position;
    particles->SetEmitterPosition(emitter, from.x, from.y, true);
    // The angle is brought into the range 0 to 360 degrees. For a converted cell straight along
    // positive y, atan2 gives 1.5708; negated and with a full turn added that is 4.712, or 270
    // degrees.
    float angle = -std::atan2(to.y - from.y, to.x - from.x);
    if (angle < 0) angle += kHexagonTwoPi;
    particles->SetEmitterDirectionMode(emitter, angle * kHexagonDegreesPerRadian, false);
    particles->StartEmitter(emitter);
    m_FlyParticles.push_back({emitter, from, to});
}

// Both axes must be passed, each in its own direction, and an axis without distance counts as
// passed. From 0,0 to 50,-30, a particle at 55,-20 has not arrived, one at 55,-31 has.
bool CHexagonPuzzle::ParticleReachedTarget(const engVector& start, const engVector& target, const engVector& particle) {
    auto passed = [](float s, float t, float p) { return t > s ? p >= t : t < s ? p <= t : true; };
    return passed(start.x, target.x, particle.x) && passed(start.y, target.y, particle.y);
}

bool CHexagonPuzzle::AdvanceFlyParticles(float dt) {
    IParticleService* particles = GetMediaServices().particles;
    if (!particles) return false;
    for (size_t i = 0; i < m_FlyParticles.size();) {
        THexFlyParticle& fly = m_FlyParticles[i];
        particles->UpdateEmitter(fly.emitter, dt);
        if (!particles->IsWorking(fly.emitter)) {
            particles->DestroyEmitter(fly.emitter);
            // The next entry moves into this index, so the loop goes on without counting up, and
            // fly must not be used after the erase.
            m_FlyParticles.erase(m_FlyParticles.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        const engVector start = fly.start, target = fly.target;
        particles->ForEachLiveParticle(fly.emitter, 0, [&](engVector& at) {
            // The particle is moved aside through the reference, so it no longer shows past its
            // target, while its emitter runs on until it stops by itself.
            if (ParticleReachedTarget(start, target, at)) at = kHexagonParked;
        });
        ++i;
    }
    return !m_FlyParticles.empty();
}

// Each movie is stepped once per call however many cells share it; otherwise three chips of one
// colour would play it at triple speed. A movie that ends in this call still counts as running, so
// the turn passes one call later.
bool CHexagonPuzzle::AdvanceConversionMovies(float dt) {
    std::vector<IMoviePlayer*> taken;
    bool running = false;
    for (const engVector& at : m_ConversionCells) {
        IMoviePlayer* movie = GetConversionMovie(CellAtPosition(at));
        if (!movie || std::find(taken.begin(), taken.end(), movie) != taken.end()) continue;
        taken.push_back(movie);
        if (movie->IsFinished()) continue;
        movie->Update(dt);
        running = true;
    }
    return running;
}

void CHexagonPuzzle::DestroyFlyEmitters() {
    if (IParticleService* particles = GetMediaServices().particles)
        for (THexFlyParticle& fly : m_FlyParticles) particles->DestroyEmitter(fly.emitter);
    m_FlyParticles.clear();
}

// Turns a cell's centre into the corner to draw at. An image of 60 by 40 without a hot spot, for a
// cell at 100,100 and a field origin of 0, is drawn at 70,80; with bonus_matrix set the halves
// change sign and it is drawn at 130,120. The image must not be null.
engVector CHexagonPuzzle::GetChipDrawPosition(const Sprite* image, const engVector& point) const {
    engVector half{image->GetWidth() * 0.5f, image->GetHeight() * 0.5f};
    if (!words.bonus_matrix.empty()) half = {-half.x, -half.y};
    return {point.x - half.x - image->hotX + m_vFieldOrigin.x, point.y - half.y - image->hotY + m_vFieldOrigin.y};
}

void CHexagonPuzzle::RenderMovieAt(IMoviePlayer* movie, const engVector& at) {
    if (!movie || movie->IsFinished()) return;
    // Limited to 0 to 255 before the narrowing, which would otherwise wrap: 256 would become 0.
    movie->SetAlpha(static_cast<uint8_t>(std::clamp(GetGameAlpha(), 0, 255)));
    movie->RenderAt(at, nullptr);
}

void CHexagonPuzzle::RenderCells(const engVector& pointer, uint32_t colour) {
    const int under = GetCellAt(pointer);
    for (size_t i = 0; i < m_Cells.size(); ++i) {
        const THexCell& cell = m_Cells[i];
        // The target already belongs to the moving colour, but its chip is still in the air and
        // Render draws it there.
        if (m_nState == kFlight && static_cast<int>(i) == m_nMoveTo) continue;
        const TSpriteStates* record = nullptr;
        Sprite* image = nullptr;
        if (cell.owner == 0) {
            record = cell.displayState == kShowNear ? m_pNearHighlight : cell.displayState == kShowFar ? m_pFarHighlight : nullptr;
            // An empty marked cell under the pointer takes picture 2, but only when the record has
            // at least four pictures; otherwise it keeps picture 0.
            const bool pointed = under == static_cast<int>(i) && record &&
                                 record->m_vImages[TSpriteStates::kStatesList].size() > 3;
            image = HexagonImage(record, pointed ? 2 : 0);
        } else if (HexagonIsColour(cell.owner)) {
            record = ChipRecord(cell.owner);
            // For a chip the display state is itself the picture's index, so the order of the
            // state constants must match the order of the pictures. A state without a picture
            // draws nothing.
            image = cell.displayState >= 0 ? HexagonImage(record, static_cast<size_t>(cell.displayState)) : nullptr;
        }
        if (!image) continue;
        const bool converting = !m_ConversionCells.empty();
        if (converting) {
            const bool listed = std::any_of(m_ConversionCells.begin(), m_ConversionCells.end(), [&](const engVector& at) {
                return at.x == cell.position.x && at.y == cell.position.y;
            });
            IMoviePlayer* movie = listed ? GetConversionMovie(static_cast<int>(i)) : nullptr;
            // The movie stands in for the chip while it plays; when it has finished, the picture
            // shows again.
            if (movie && !movie->IsFinished()) continue;
        }
        const engVector p = GetChipDrawPosition(image, cell.position);
        float rotation = 0.0f;
        if (!converting && !words.bonus_matrix.empty() && cell.owner != 1 && cell.displayState != kShowNear &&
            cell.displayState != kShowFar)
            rotation = PointerTurnAngleWithOffset(p, pointer, pointer, {0, 0});
        // The record cannot be null here, since an image was found in it. A chip whose record
        // names a drop_spt is drawn by its colour's movie instead of the picture.
        if (record->drop_spt.empty()) {
            RenderSprite(image, p.x, p.y, rotation, 1.0f, 1.0f, &colour);
        } else if (HexagonIsColour(cell.owner)) {
            RenderMovieAt(m_pDropMovie[static_cast<size_t>(cell.owner - 1)], p);
        }
    }
}

void CHexagonPuzzle::RenderCounts(uint32_t colour) {
    const engVector places[] = {words.fire_position, words.steam_position, words.dynamic_border_local_position};
    for (int k = 0; k < 3; ++k) {
        BitmapFont* font = m_pCountFont[static_cast<size_t>(k)];
        if (!font) continue;
        const std::wstring text = std::to_wstring(CountChips(k + 1));
        const BitmapGlyph* five = font->GetGlyph(L'5');
        // Centres the number by taking each digit to be as wide as a 5: "12" with a 5 of width 20
        // moves left by 20.
        const float shift = static_cast<float>(text.size()) * (five ? five->width : 0.0f) * 0.5f;
        const uint32_t saved = font->GetDrawColor();
        font->SetDrawColor(colour);
        font->RenderText(text, Finite(places[k].x) - shift, Finite(places[k].y), 0.0f);
        // The font may be in use elsewhere under the same name, so its former colour is put back.
        font->SetDrawColor(saved);
    }
}

void CHexagonPuzzle::Render() {
    const uint32_t colour = DrawColour();
    const engVector pointer = ReadTemplatePointer().at;
    if (Sprite* board = HexagonImage(m_pBoardRecord, 0))
        RenderSprite(board, m_pBoardRecord->position.x, m_pBoardRecord->position.y, 0.0f, 1.0f, 1.0f, &colour);
    RenderCells(pointer, colour);
    // Drawn after the cells, so the flying chip passes over them.
    if (m_nState == kFlight) {
        const TSpriteStates* record = ChipRecord(m_nMovingColour);
        if (Sprite* image = record && record->m_vImages[TSpriteStates::kStatesList].size() >= 2 ? HexagonImage(record, 1) : nullptr) {
            const engVector p = GetChipDrawPosition(image, m_vMovingChipPos);
            RenderSprite(image, p.x, p.y, 0.0f, 1.0f, 1.0f, &colour);
        }
    }
    IParticleService* particles = GetMediaServices().particles;
    if (m_nState == kConversion) {
        // The list holds field positions, so the origin is added here, and finished movies draw
        // nothing.
        for (const engVector& at : m_ConversionCells) RenderMovieAt(GetConversionMovie(CellAtPosition(at)), at + m_vFieldOrigin);
        if (particles)
            for (const THexFlyParticle& fly : m_FlyParticles) particles->RenderEmitter(fly.emitter);
    }
    RenderCounts(colour);
    if (particles && m_hBackEmitter >= 0 && particles->IsWorking(m_hBackEmitter)) particles->RenderEmitter(m_hBackEmitter);
    if (particles && m_hSparkleEmitter >= 0 && particles->IsWorking(m_hSparkleEmitter))
        for (const engVector& at : m_SparklePositions) {
            // One emitter serves all the sparkles: it is moved to each place and drawn there, so
            // every place shows the same moment of the effect.
            particles->SetEmitterPosition(m_hSparkleEmitter, at.x, at.y, true);
            particles->RenderEmitter(m_hSparkleEmitter);
        }
    if (particles && m_hFinalEmitter >= 0 && particles->IsWorking(m_hFinalEmitter)) particles->RenderEmitter(m_hFinalEmitter);
    // In the player's turn the same list holds the preview of the pointed target; it is drawn
    // after the counts and the other effects.
    if (m_nState == kPlayerTurn)
        for (const engVector& at : m_ConversionCells) RenderMovieAt(GetConversionMovie(CellAtPosition(at)), at + m_vFieldOrigin);
    RenderMovieAt(m_pOverlayMovie, {0, 0});
}
