// A match-3 board from an arbitrary description: the input's first eight bytes choose the game
// mode, the player's difficulty, the board's quarter turns and whether it is the leaner game's
// board, the seed of the player's input and of the board's random numbers, the move limit, the
// divider, the no-spawn switch and the goal; the rest is the description file (its layout matrices
// included). The board is filled with pieces and played for 100 frames of random mouse moves and
// presses with the real falls, refills, cascades, turns and gun, with shots, bonus hits, inventory
// bonuses dropped at the mouse, board changes, drawing and the reports of found objects in between.
// Nothing may crash, hang or leak; no piece may stand in two cells, nor in a cell while it falls out
// of the board or flies as the gun's shot; every planned fall goes between two cells of the board.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "core/CoreEngine.h"
#include "fuzz/FuzzTarget.h"
#include "fuzz/MemoryFileEngine.h"
#include "minigames/match3/Match3Board.h"
#include "minigames/match3/Match3MiniBoard.h"
#include "tests/support/BareMatch3Object.h"
#include "tests/support/FakeGame.h"
#include "tests/support/FakeProfiles.h"
#include "tests/support/Match3BoardFrame.h"
#include "world/Match3WorldObject.h"
#include "world/ObjectLoading.h"
#include "world/WorldObjectRegistry.h"
#include "xml/XmlFiles.h"

namespace {

constexpr const char* kMatch3FuzzPath = "fuzz.match3_board.xml";
constexpr const char* kMatch3FuzzTypes[] = {"red", "green", "blue", "yellow", "stone", "faller", "relic", "twin"};
constexpr int kMatch3FuzzFrames = 100;

uint32_t& Match3FuzzSeed() {
    static uint32_t seed = 1;
    return seed;
}
uint32_t Match3FuzzNext() {
    uint32_t& seed = Match3FuzzSeed();
    seed = seed * 1664525u + 1013904223u;
    return seed >> 8;
}

// The board with its random numbers drawn from the input's seed, so a run repeats.
template <class Board>
struct Match3FuzzBoard : Board {
    using Board::Board;
    int RandomInt(int low, int high) const override {
        if (high <= low) return low;
        const uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(high) - low + 1);
        return static_cast<int>(low + static_cast<int64_t>(Match3FuzzNext() % span));
    }
    float RandomFloat(float low, float high) const override {
        return low + (high - low) * static_cast<float>(Match3FuzzNext() % 1001) / 1000.0f;
    }
};

std::string& Match3FuzzText() {
    static std::string text;
    return text;
}

std::unique_ptr<char[]> ServeMatch3Fuzz(const char* path, std::size_t* size) {
    if (!path || std::strcmp(path, kMatch3FuzzPath) != 0) return nullptr;
    const std::string& text = Match3FuzzText();
    auto copy = std::make_unique<char[]>(text.size() + 1);
    std::memcpy(copy.get(), text.data(), text.size());
    copy[text.size()] = '\0';
    *size = text.size();
    return copy;
}

void Match3FuzzRequire(bool holds) {
    if (!holds) std::abort();
}

void DeclareMatch3FuzzTypes() {
    CWorldObjectRegistry& registry = GetWorldObjectRegistry();
    for (int k = 0; k < 8; ++k) {
        auto entry = std::make_shared<WorldObjectDescEntry>();
        entry->description = std::make_unique<THidingObjectDesc>();
        THidingObjectDesc& desc = *entry->description;
        desc.name = desc.type = kMatch3FuzzTypes[k];
        desc.wall = k == 4;
        desc.fallen_down = k == 5;
        desc.artefact = k == 6;
        desc.mutex = k == 7 ? 2 : 0;
        desc.layer = k == 3 ? 2 : 1;
        desc.animation_descs = {{"accepted", {"none"}, {}}};
        registry.descriptionsByName.emplace(desc.name, entry);
    }
}

// An inventory bonus of a random kind and radius dropped at the point: its pieces are removed (the
// destroyer's random remainder) or shuffled, and the layers it names take a hit.
void DropMatch3FuzzBonus(CMatch3Board& board, const engVector& point) {
    const auto kind = static_cast<Match3Bonus>(Match3FuzzNext() % 6);
    std::map<int, Match3PieceRef> pieces;
    std::set<int> layers;
    board.CollectBonusCells(kind, static_cast<int>(Match3FuzzNext() % 5) - 1, point, board.lean, pieces, layers);
    if (kind == kBonusShuffle) {
        board.ShuffleCells(pieces);
    } else {
        if (kind == kBonusDestroyer) board.KeepRandomPart(pieces);
        for (const auto& [cell, piece] : pieces) board.RemoveCell(cell, true);
    }
    for (int cell : layers)
        if (board.HasRemainingLayer(cell)) board.HitCell(cell);
}

void CheckMatch3FuzzBoard(const CMatch3Board& board) {
    std::set<const CMatch3WorldObject*> seen;
    for (int i = 0; i < board.CellCount(); ++i)
        if (const CMatch3WorldObject* piece = board.GetPieceAt(i)) Match3FuzzRequire(seen.insert(piece).second);
    for (const Match3PieceRef& piece : board.leaving) Match3FuzzRequire(!seen.count(piece.get()));
    if (board.shotFlying) Match3FuzzRequire(board.shot && !seen.count(board.shot.get()));
    for (const auto& [from, to] : board.moving) Match3FuzzRequire(board.IsValidIndex(from) && board.IsValidIndex(to));
}

}  // namespace

CORVANE_FUZZ_TARGET(match3_board) {
    static FakeProfileQueries profiles;
    static FakeSaveLocationOwner player;
    static const bool ready = [] {
        SetCoreEngine(fuzzing::MemoryFileEngine());
        SetXmlPackReader(ServeMatch3Fuzz);
        profiles.current = &player;
        BareMatch3Object::RegisterKind();
        return true;
    }();
    (void)ready;
    if (size < 8) return 0;
    player.difficulty = data[1] % 4;
    Match3FuzzSeed() = static_cast<uint32_t>(data[3]) | data[4] << 8 | data[5] << 16 | static_cast<uint32_t>(data[6]) << 24;
    Match3FuzzText().assign(reinterpret_cast<const char*>(data) + 8, size - 8);

    FakeGame game;
    CWorldObjectRegistry& registry = GetWorldObjectRegistry();
    DeclareMatch3FuzzTypes();
    registry.RegisterGame(0, 0, 1024, 768, &game);
    {
        std::unique_ptr<CMatch3Board> owned;
        if (data[2] & 0x80)
            owned = std::make_unique<Match3FuzzBoard<CMatch3MiniBoard>>(&game);
        else
            owned = std::make_unique<Match3FuzzBoard<CMatch3Board>>(&game);
        CMatch3Board& board = *owned;
        board.mode = data[0] % 5;
        board.clickLimit = data[7] % 3;
        board.dividerAlpha = data[7] & 0x80 ? 255.0f : 0.0f;
        board.noSpawn = data[7] & 0x40;
        board.goal = static_cast<int>(data[7] >> 2 & 0x0F) % 10 - 1;
        board.InitFromDescription(kMatch3FuzzPath);
        board.refillPasses = board.desc.gun_default_strings - 1;
        board.orientation = data[2] % 4;
        board.angle = board.targetAngle = -1.5707964f * static_cast<float>(board.orientation);
        for (int i = 0; i < board.CellCount(); ++i) {
            const int kind = board.GetCellKind(i);
            if (kind > 0 && kind != kCellGap) board.PlacePiece(kMatch3FuzzTypes[Match3FuzzNext() % 8], i);
        }
        // The mouse wanders over the board and a margin around it, the button held for a while.
        const engVector span{board.Width() * static_cast<float>(board.cellWidth) + 80.0f,
                             board.Height() * static_cast<float>(board.cellHeight) + 80.0f};
        Match3Input input;
        for (int frame = 0; frame < kMatch3FuzzFrames; ++frame) {
            const uint32_t roll = Match3FuzzNext();
            if (roll % 3 == 0) input.leftDown = !input.leftDown;
            engVector step{static_cast<float>(Match3FuzzNext() % 81) - 40.0f, static_cast<float>(Match3FuzzNext() % 81) - 40.0f};
            if (roll % 5 == 0) {
                const engVector local{static_cast<float>(Match3FuzzNext() % 1000) / 1000.0f * span.x - 40.0f,
                                      static_cast<float>(Match3FuzzNext() % 1000) / 1000.0f * span.y - 40.0f};
                input.mouse = board.origin + local;
            } else {
                input.mouse += step;
            }
            input.rightDown = roll & 0x200;
            input.ctrlDown = roll & 0x400;
            // Mostly steady frames, now and then a long one.
            const float dt = roll % 7 == 0 ? 0.25f : roll % 5 == 1 ? 0.05f : 1.0f / 60.0f;
            RunMatch3BoardFrame(board, dt, input);
            const int cell = board.CellCount() > 0 ? static_cast<int>(Match3FuzzNext() % board.CellCount()) : -1;
            switch (roll % 17) {
                case 0:
                    board.ResolveShot(cell);
                    break;
                case 1:
                    board.RemoveCell(cell, roll & 0x100);
                    break;
                case 2: {
                    std::map<int, CMatch3WorldObject*> pieces;
                    std::set<int> layers;
                    board.CollectPiecesAround(input.mouse, static_cast<int>(Match3FuzzNext() % 6) - 1, pieces, layers);
                    break;
                }
                case 3:
                    board.ReportUncoveredObjects();
                    board.ReportPiecesOverObjects();
                    break;
                case 4: {
                    engVector snap;
                    board.GetScrollSnap(input.mouse, step, snap);
                    board.SyncShadowPieces();
                    break;
                }
                case 5:
                    if (board.mode != kModeGun) board.RotateField(roll & 0x800);
                    break;
                case 6:
                    board.Render();
                    board.RenderInterface();
                    break;
                case 7:
                    board.IsInputHeld();
                    board.ShowTutorialSplash();
                    break;
                case 8:
                    board.FlyPiecesOff(200, false, roll & 0x1000);
                    board.FadeBoards();
                    break;
                case 9:
                    board.FlyPiecesIn();
                    break;
                case 10:
                    board.FindHint();
                    board.CheckGoal();
                    break;
                case 11:
                case 12:
                    DropMatch3FuzzBonus(board, input.mouse);
                    break;
                default:
                    break;
            }
            CheckMatch3FuzzBoard(board);
        }
        Match3SavedBoard saved;
        board.SetDescriptionFields(saved);
        Match3FuzzBoard<CMatch3Board> restored(&game);
        restored.ApplyDescriptionFields(&saved, kMatch3FuzzPath);
    }
    registry.ReleaseAll();
    registry.ReleaseLocationData();
    return 0;
}
