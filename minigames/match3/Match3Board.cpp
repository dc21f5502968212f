/*
 * Builds a match-3 board from its description and gives back what the board holds. Reading a file,
 * loading a fresh scene and restoring a saved state all lead to InitFromWords, which fixes the
 * geometry first, then parses the layout and sizes the per-cell lists. A restore puts the saved
 * hits and bonus states into the layout beforehand, with restoreFlag telling the parse to keep
 * them. The set-up can run again on a board in use, so old animations are released before their
 * ids are overwritten.
 */
#include "minigames/match3/Match3Board.h"

#include "core/CoreEngine.h"
#include "core/MediaServices.h"
#include "data/MiniGameDescription.h"
#include "engine/files/GameLog.h"
#include "engine/system/Engine.h"
#include "flow/ScoreCounter.h"
#include "game/BaseGame.h"
#include "player/ProfileQueries.h"
#include "world/AnimationManager.h"
#include "world/Match3WorldObject.h"
#include "world/WorldObjectRegistry.h"

namespace {

// A declared animation, started and looping; -1 for an empty or undeclared name.
int Match3LoopedAnimation(const std::string& name) {
    CAnimationManager& animations = GetAnimationManager();
    int id = animations.CreateAnimation(name.c_str());
    // The caller owns a valid id; -1 is stored as it is and skipped at release.
    if (id == -1) return -1;
    animations.PlayAnimation(id, true, false, true);
    animations.SetAnimationLoop(id, true);
    return id;
}

Sprite* Match3LocationSprite(const std::string& name) {
    return name.empty() ? nullptr : GetWorldObjectRegistry().GetLocationSprite(name);
}

}  // namespace

CMatch3Board::CMatch3Board(CBaseGame* owner) : game(owner) {}

CMatch3Board::~CMatch3Board() {
    ReleaseBoardAnimations();
    // ReleaseBoardAnimations leaves emitters alone, so they are given back here.
    if (IParticleService* particles = GetMediaServices().particles) {
        for (int& emitter : runningEmitters) particles->DestroyEmitter(emitter);
        for (int* emitter : {&backFx, &backFxUp})
            if (*emitter != -1) particles->DestroyEmitter(*emitter);
    }
}

void CMatch3Board::ReleaseBoardAnimations() {
    CAnimationManager& animations = GetAnimationManager();
    for (int* id : {&hintAnimation, &dividerAnimation, &gunAnimation, &trapAnimation})
        if (*id != -1) animations.ReleaseAnimation(*id, false);
    for (BonusSlot& slot : bonusSlots)
        if (slot.animation != -1) animations.ReleaseAnimation(slot.animation, false);
    bonusSlots.clear();
    for (auto& [cell, id] : layerAnimations)
        if (id != -1) animations.ReleaseAnimation(id, false);
    layerAnimations.clear();
    for (PointAnimation& point : pointAnimations)
        if (point.animation != -1) animations.ReleaseAnimation(point.animation, false);
    pointAnimations.clear();
    // With the ids at -1 and the lists empty, a second call finds nothing to release; both a
    // rebuild and the destructor come through here.
    hintAnimation = dividerAnimation = gunAnimation = trapAnimation = -1;
}

// ---------------------------------------------------------------- set-up

bool CMatch3Board::InitFromDescription(const char* path) {
    // Read into a local record, so a failed read leaves desc and all that was built from it
    // untouched.
    TWordsDesc read;
    if (!path || !ReadWordsDesc(read, path)) return false;
    InitFromWords(read, path);
    return true;
}

void CMatch3Board::InitFromWords(const TWordsDesc& words, const char* source) {
    desc = words;
    sourcePath = source ? source : "";
    ReleaseBoardAnimations();
    hintAnimation = Match3LoopedAnimation(desc.hint_anim);
    fixedCounters.clear();
    for (const TSpecialCounter& counter : desc.special_counters_pos)
        if (!counter.random) fixedCounters.push_back(counter);
    fieldSprite = Match3LocationSprite(desc.Puzzle.over_back_image);
    CheckGeometry(sourcePath.c_str());
    ParseLayout(desc.words, desc.iterations_matrix, desc.bonus_matrix, desc.alpha_matrix, desc.spec_obj_matrix,
                desc.matrix_fill);
    // A mismatch is logged but not refused: an 8 x 8 board with 60 layout cells is played with
    // cells 60 to 63 as holes.
    if (hasBoard && layout.Count() != CellCount())
        LogGame("Match-3 board %s: the layout has %d cells for a board of %d x %d; %s", sourcePath.c_str(),
                layout.Count(), width, height,
                layout.Count() < CellCount() ? "the missing cells are holes" : "the extra cells are ignored");

    backCounterSprite = Match3LocationSprite(desc.back_counter_spt);
    promptCellSprite = Match3LocationSprite("spt_prompt_cell");
    hintWink = CWinkingEffect{};
    hintWink.sprite = promptCellSprite;
    hintWink.lowAlpha = 0;
    hintWink.highAlpha = 255;
    hintWink.currentAlpha = 0;
    hintWink.speed = 300;
    hintWink.direction = 0;
    wallSprite = Match3LocationSprite(desc.wall_spt);
    const std::string* checks[5] = {&desc.back_counter_check_spt1, &desc.back_counter_check_spt2,
                                    &desc.back_counter_check_spt3, &desc.back_counter_check_spt4,
                                    &desc.back_counter_check_spt5};
    for (int k = 0; k < 5; ++k) checkSprites[k] = Match3LocationSprite(*checks[k]);

    dividerAnimation = Match3LoopedAnimation(desc.divide_anim_arroy);
    gunAnimation = Match3LoopedAnimation(desc.gun_anim);
    trapAnimation = Match3LoopedAnimation(desc.trap_anim);

    dividerWait = RandomFloat(desc.divide_min_lim, desc.divide_max_lim);
    dividerOn = false;
    ResetHint();

    // Needs both the cell count from CheckGeometry and the bonus ids from ParseLayout.
    RebuildBonusSlots();
    cellWidthF = static_cast<float>(desc.width_segment);
    spawnCountdown = desc.time_spawn_period;

    // Pieces stay through a set-up that keeps the cell count. With another count the pieces,
    // planned falls and claimed targets go together, since they are keyed by cell index and an old
    // index could lie outside the new board.
    if (static_cast<int>(cells.size()) != CellCount()) {
        cells.assign(static_cast<size_t>(CellCount()), nullptr);
        shadowPieces.clear();
        moving.clear();
        claimedTargets.clear();
    }
}

void CMatch3Board::CheckGeometry(const char* source) {
    // Widened before multiplying: 70000 x 70000 is 4.9 billion, which overflows an int and could
    // slip under kMaxCells.
    const long long cellsWanted = static_cast<long long>(desc.width) * desc.height;
    const bool sized = desc.width >= 1 && desc.height >= 1 && desc.width_segment >= 1 && desc.height_segment >= 1;
    hasBoard = sized && cellsWanted <= kMaxCells;
    if (!hasBoard) {
        LogGame("Match-3 board %s: %d x %d cells of %d x %d pixels is no board (each at least 1, at most %d cells)",
                source, desc.width, desc.height, desc.width_segment, desc.height_segment, kMaxCells);
        // Zero sizes make CellCount 0, so no index is valid and the loops over cells do nothing.
        width = height = cellWidth = cellHeight = 0;
    } else {
        width = desc.width;
        height = desc.height;
        cellWidth = desc.width_segment;
        cellHeight = desc.height_segment;
    }
    origin = desc.Puzzle.field_data.position;
}

void CMatch3Board::ParseLayout(const std::string& words, const std::string& iterations, const std::string& bonus,
                               const std::string& alpha, const std::string& special, const std::string& fill) {
    layout.Parse(words, iterations, bonus, alpha, special, fill, restoreFlag);
    // Restored lists that do not fit the layout are cut or padded, so every lookup stays inside.
    layout.hitsTaken.resize(layout.kinds.size(), 0);
    layout.bonusState.resize(layout.kinds.size(), 0);
}

void CMatch3Board::RebuildBonusSlots() {
    CAnimationManager& animations = GetAnimationManager();
    for (BonusSlot& slot : bonusSlots)
        if (slot.animation != -1) animations.ReleaseAnimation(slot.animation, false);
    bonusSlots.assign(static_cast<size_t>(CellCount()), BonusSlot{});
    for (int i = 0; i < CellCount(); ++i) {
        const int id = BonusId(i);
        if (id == 0) continue;
        for (const TBonusDesc& bonus : desc.bonuses_desc_array) {
            // The first description with this index wins; an id that none of them names leaves the
            // slot without an animation.
            if (bonus.index != id) continue;
            bonusSlots[static_cast<size_t>(i)].animation = Match3LoopedAnimation(bonus.animation);
            break;
        }
    }
}

bool CMatch3Board::LoadSceneFile(const char* path) {
    // Left set by an earlier restore, the flag would carry that board's hits and bonus states into
    // the new one.
    restoreFlag = false;
    return InitFromDescription(path);
}

bool CMatch3Board::ApplyDescriptionFields(const Match3SavedBoard* saved, const char* path) {
    restoredFlag = true;
    if (saved) {
        // Has to come before InitFromDescription, whose parse works on these lists.
        layout.hitsTaken = saved->hitsTaken;
        layout.bonusState = saved->bonusStates;
        savedColours = saved->colours;
    }
    restoreFlag = true;
    const bool read = InitFromDescription(path);
    // A board rebuilt from a saved state starts the gun's refill passes from nothing.
    if (read) desc.gun_default_strings = 0;
    const size_t cellCount = layout.kinds.size();
    // Tests the saved lists, not those in the layout: ParseLayout has already resized the latter,
    // so they would match every time. After a misfit the result is false, yet the board stays
    // rebuilt from the cut or padded lists.
    const bool fits = saved && saved->hitsTaken.size() == cellCount && saved->bonusStates.size() == cellCount;
    return saved && read && fits;
}

void CMatch3Board::SetDescriptionFields(Match3SavedBoard& out) const {
    out.hitsTaken = layout.hitsTaken;
    out.bonusStates = layout.bonusState;
    WriteColourMatrix(out.colours);
}

// ---------------------------------------------------------------- small services

bool CMatch3Board::HasPlayer() const { return GetProfileQueries().CurrentProfile() != nullptr; }

// Difficulty is clamped to 0 to 3, so a run is 3 to 6 pieces: difficulty 2 asks for 5, a stray 7
// for 6, and no profile for 3.
int CMatch3Board::MinRun() const {
    ProfileQueries& profiles = GetProfileQueries();
    SaveLocationOwner* profile = profiles.CurrentProfile();
    int difficulty = profile ? profiles.Difficulty(*profile) : 0;
    if (difficulty < 0) difficulty = 0;
    if (difficulty > 3) difficulty = 3;
    return 3 + difficulty;
}

// Without an engine the draw is not random: the low bound comes back each time, so a divider wait
// between 5 and 10 is 5.
float CMatch3Board::RandomFloat(float low, float high) const {
    Engine* engine = GetCoreEngine();
    return engine ? engine->Random_Float(low, high) : low;
}

int CMatch3Board::RandomInt(int low, int high) const {
    Engine* engine = GetCoreEngine();
    return engine ? engine->Random_Int(low, high) : low;
}

void CMatch3Board::AddScore(int points) {
    // Points that arrive before scoring is on are lost, not saved for later.
    if (!scoring || points == 0) return;
    GetScoreCounter().Add(points, false);
    score += points;
}

void CMatch3Board::GiveInventoryObject(const std::string& name, const engVector& from) {
    CBaseGame::AddToInventory(name, game, &from, 0, false, nullptr, 0, false, true, 1);
}
