// The match-3 game's set-up: its parameters, the game types with their buttons and the remembered
// type, the reset and the change of type, and what it releases when it closes.
#include "minigames/match3/Match3Game.h"
#include "minigames/match3/Match3Mini.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/CoreEngine.h"
#include "core/EventManager.h"
#include "core/MediaServices.h"
#include "core/TutorialEvents.h"
#include "data/GameParamsGlobal.h"
#include "engine/system/Engine.h"
#include "flow/FlowGlobals.h"
#include "flow/GameControlCenter.h"
#include "flow/GameFactory.h"
#include "flow/GuiLookup.h"
#include "flow/PlayHost.h"
#include "flow/SceneScroll.h"
#include "flow/ScoreCounter.h"
#include "game/SceneScroller.h"
#include "gui/BaseGui.h"
#include "gui/CheckBox.h"
#include "player/ProfileQueries.h"
#include "player/SaveLocation.h"
#include "player/SaveLocationOwner.h"
#include "world/AnimationManager.h"
#include "world/Match3WorldObject.h"
#include "world/WorldObjectRegistry.h"

namespace {

constexpr int kMatch3GuiEvents = 0;
constexpr int kMatch3Click = 1;
// The circle around (512, 384) that PlaceStartPieces scatters the first pieces on. Its x runs from
// 0 to 1024 and its y from -128 to 896.
constexpr float kIntroRadius = 512.0f;
constexpr float kScreenCentreX = 512.0f, kScreenCentreY = 384.0f;
constexpr float kFullTurn = 6.2831855f;
// Keys of oldBoard below this value are cell indices, so a board must stay under 10000 cells for
// the wrapped copies not to overwrite them.
constexpr int kWrappedCopyBase = 10000;
// The leaner game's pieces still falling into the first board arrive at once.
constexpr float kMatch3LeanSpeed = 1000.0f;

// The index is the game type, and typeButtons, TypeButtonName and ChangeGameType rely on this
// order. The skip words follow the same order but stop before the gun, so "skip_types" cannot name
// type 4 and its typeOffered entry stays true.
const char* const kMatch3TypeButtonNames[5] = {"classic_btn", "group_btn", "spend_btn", "stretch_btn", "gun_btn"};
const char* const kMatch3SkipWords[4] = {"classic", "group", "spend", "stretch"};

// A number parameter's value, or the default when it is 0.
int Match3NonZero(int value, int fallback) { return value != 0 ? value : fallback; }

}  // namespace

// The board is the first declared field of the class, so its constructor gets the game while
// gameType and the other fields are still uninitialised. It may keep the pointer but must not read
// those fields.
CMatch3::CMatch3() : board(std::make_unique<CMatch3Board>(this)) {}

CMatch3::~CMatch3() {
    if (CBaseGui* hint = restoresHintButton ? FindGuiObject("ButtonHint") : nullptr) {
        hint->SetVisible(true);
        hint->SetEnable(true);
    }
    // An index of -1 means Init never ran or CreateAnimation gave no animation, so there is
    // nothing to release.
    if (arrowSpend != -1) GetAnimationManager().ReleaseAnimation(arrowSpend, false);
    // The listeners carry this object's address as their data. One left registered would call a
    // handler on a destroyed game.
    GetEventManager().RemoveListenersOf(reinterpret_cast<uintptr_t>(this));
    // The board releases its animations and emitters; its pieces leave with the game's objects.
    board.reset();
    // The registry drops the game only after the board is gone, so the board does its releasing
    // while the game is still registered.
    CWorldObjectRegistry& registry = GetWorldObjectRegistry();
    registry.RemoveGame(this);
    registry.ForgetGameObjects(this);
}

// ---------------------------------------------------------------- the player's data

SaveLocationOwner* CMatch3::Player() { return GetProfileQueries().CurrentProfile(); }

LocationState* CMatch3::CurrentLocationState() const {
    SaveLocationOwner* player = Player();
    return player ? &player->GetActiveSaveLocation().GetLocationState(g_nCurrentPlayer) : nullptr;
}

// Changes only the entry in memory, and does nothing without a profile. The callers see to the
// SaveGame that follows: RebuildForType directly, ApplyAvailability through the later call in
// Init.
void CMatch3::StoreGameType() {
    if (LocationState* state = CurrentLocationState()) state->nMatch3GameType = gameType;
}

// Without an engine the result is the lower bound, which makes set-up repeatable:
// ApplyAvailability then takes the first offered type and PlaceStartPieces uses angle 0 for each
// piece.
int CMatch3::RandomInt(int low, int high) const {
    Engine* engine = GetCoreEngine();
    return engine ? engine->Random_Int(low, high) : low;
}

float CMatch3::RandomFloat(float low, float high) const {
    Engine* engine = GetCoreEngine();
    return engine ? engine->Random_Float(low, high) : low;
}

bool CMatch3::LevelEndPhase() const {
    constexpr int kLevelEndState = 4;
    return g_pGameControlCenter && g_pGameControlCenter->m_nPlayState == kLevelEndState;
}

const char* CMatch3::TypeButtonName(int type) { return type >= 0 && type < 5 ? kMatch3TypeButtonNames[type] : ""; }

// ---------------------------------------------------------------- set-up

void CMatch3::ReadParameters() {
    // The goal and its threshold go straight to the board. gameType is only the level's proposal
    // here, and Init may replace it with the remembered type right after.
    board->goal = Match3GoalFromName(GetParam("game_accept"));
    goalParam = ParamNumber(GetParam("game_accept_param"));
    board->goalParam = goalParam;
    gameType = ParamNumber(GetParam("game_type"));
}

// The order matters: the type is settled before the board is populated, the pieces exist before
// PlaceStartPieces moves them, and the buttons are looked up before ApplySkipTypes and
// ApplyAvailability use them.
bool CMatch3::Init() {
    CPuzzleGame::Init();
    GetTutorialEvents().acceptLevel = false;
    board->speedMultiplier = board->lean ? kMatch3LeanSpeed : 1.0f;
    ReadParameters();
    if (LocationState* state = CurrentLocationState()) {
        // -1 marks an entry without a chosen type. With "game_type" 2 the first visit stores 2; if
        // the player then switches to 1, the next Init takes 1 and ignores the parameter.
        if (state->nMatch3GameType == -1)
            state->nMatch3GameType = gameType;
        else
            gameType = state->nMatch3GameType;
    }
    // The game's own parameters.
    noSpawn = ParamNumber(GetParam("no_spawn")) != 0;
    board->noSpawn = noSpawn;
    clickLimit = ParamNumber(GetParam("click_limit"));
    board->clickLimit = clickLimit;
    bonusArtefact = GetParam("bonus_artefact");
    // A parameter of 0 keeps the value already held, so none of these three coefficients can be
    // set to 0 from the data.
    board->bonusScoreCoeff = Match3NonZero(ParamNumber(GetParam("bonus_score_coeff")), board->bonusScoreCoeff);
    board->onePieceScore = Match3NonZero(ParamNumber(GetParam("one_counter_score")), board->onePieceScore);
    retryScoreCoeff = Match3NonZero(ParamNumber(GetParam("retry_score_coeff")), retryScoreCoeff);
    disableRotate = ParamNumber(GetParam("disable_rotate")) != 0;
    if (CBaseGui* splash = FindGuiObject("exit_splash"))
        if (CBaseGui* ok = splash->GetControl("button_ok")) ok->SetEnable(!(description && description->no_active_continue));
    CAnimationManager& animations = GetAnimationManager();
    arrowSpend = animations.CreateAnimation("arrow_spend");
    if (arrowSpend != -1) animations.PlayAnimation(arrowSpend, true, false, true);
    for (const char* name : {"left_rotate_btn", "right_rotate_btn"})
        if (CBaseGui* rotate = FindGuiObject(name)) {
            // This stays right when ApplyAvailability changes the type later: it leaves a gun game
            // alone and otherwise picks only among types 0 to 3, so the game never moves into or
            // out of the gun type there.
            rotate->SetVisible(gameType != kModeGun);
            rotate->SetEnable(false);
        }
    // The mode is in place before PopulateBoard runs, as it is in RebuildBoard.
    board->mode = gameType;
    PopulateBoard();
    PlaceStartPieces();
    // For example, 3 strings give 2 refill passes.
    board->refillPasses = board->desc.gun_default_strings - 1;
    SetUpTypeButtons();
    // Counters that already exist are kept with their progress; "finds" is read only when there
    // are none.
    if (board->findCounters.empty()) {
        SetFindList(GetParam("finds"));
        RefreshFindList();
    }
    // One view per interface item in the same order, so both lists can be walked with one index.
    board->findCounterViews.clear();
    for (const TCellCounterGui& item : board->desc.find_counters_interface_pos)
        board->findCounterViews.push_back(
            {board->backCounterSprite, GetWorldObjectRegistry().GetLocationSprite(item.counter_type)});
    // ApplyAvailability reads the enabled state that ApplySkipTypes writes to the buttons, so
    // these two calls cannot be swapped.
    ApplySkipTypes();
    ApplyAvailability();
    CWorldObjectRegistry& registry = GetWorldObjectRegistry();
    board->borderSprite =
        board->desc.border_spt.empty() ? nullptr : registry.GetLocationSprite(board->desc.border_spt);
    board->dynamicBorderSprite =
        board->desc.dynamic_border_spt.empty() ? nullptr : registry.GetLocationSprite(board->desc.dynamic_border_spt);
    // Comes after ApplyAvailability, so a type replaced there is part of this save.
    if (SaveLocationOwner* player = Player()) player->SaveGame();
    PlaySoundNamed("level_start");
    RaiseGoalTutorials();
    noActiveCellSprites.clear();
    // An item without a sprite still adds a null entry, which keeps the index equal to the item's
    // index in bonus_special_array.
    for (const TBonusesSpecArray& item : board->desc.bonus_special_array)
        noActiveCellSprites.push_back(item.no_active_cell_spt.empty() ? nullptr
                                                                      : GetPlayHost().GlobalSprite(item.no_active_cell_spt));
    // The y is negated: an origin of (10, 20) gives the offset (10, -20).
    boardOffset = {board->desc.start_origin.x, -board->desc.start_origin.y};
    if (!board->lean) {
        board->CreateBackEffects();
        TakeScrollArrows();
    }
    return true;
}

void CMatch3::TakeScrollArrows() {
    // The scene scroll's four arrows are the edge sprites of "edge_field_mask" at their positions,
    // with the sprites "..._spt_on" while they scroll (left, up, right, down).
    const TEdgeFieldMask& mask = GameParams().edge_field_mask;
    const std::string* normal[4] = {&mask.left_spt, &mask.top_spt, &mask.right_spt, &mask.bottom_spt};
    const std::string* hovered[4] = {&mask.left_spt_on, &mask.top_spt_on, &mask.right_spt_on, &mask.bottom_spt_on};
    const engVector* positions[4] = {&mask.pos_left, &mask.pos_top, &mask.pos_right, &mask.pos_bottom};
    PlayHost& host = GetPlayHost();
    for (int side = 0; side < 4; ++side) {
        CMatch3Board::ScrollArrow& arrow = board->scrollArrows[side];
        arrow.normal = normal[side]->empty() ? nullptr : host.GlobalSprite(*normal[side]);
        arrow.hovered = hovered[side]->empty() ? nullptr : host.GlobalSprite(*hovered[side]);
        arrow.position = *positions[side];
    }
}

// Records where each piece belongs, then moves it out to the circle. Empty cells add no entry, so
// startPositions is indexed by the running count of pieces and not by cell: with only cells 0 and
// 2 filled, cell 2's target is entry 1. Code that reads the list must skip empty cells in the same
// way.
void CMatch3::PlaceStartPieces() {
    startPositions.clear();
    for (const Match3PieceRef& piece : board->cells) {
        if (!piece) continue;
        startPositions.push_back({piece->GetX(), piece->GetY()});
        const float a = RandomFloat(0.0f, kFullTurn);
        // Angle 0 puts a piece at (1024, 384), and a quarter turn puts it at (512, 896).
        piece->SetPositionV({kScreenCentreX + kIntroRadius * std::cos(a), kScreenCentreY + kIntroRadius * std::sin(a)});
    }
}

void CMatch3::SetUpTypeButtons() {
    const auto self = reinterpret_cast<uintptr_t>(this);
    CEventManager& events = GetEventManager();
    // Clearing this game's listeners first lets the method run again without one click being
    // handled twice.
    events.RemoveListenersOf(self);
    for (int type = 0; type < 5; ++type) {
        // A screen may lack some of the buttons. Their entries are then null, so each later use
        // has to test for it.
        typeButtons[type] = FindGuiObject(kMatch3TypeButtonNames[type]);
        if (typeButtons[type])
            events.AddListener(kMatch3GuiEvents, kMatch3Click, reinterpret_cast<EventSender>(typeButtons[type]), self,
                               &CMatch3::OnTypeButtonClicked);
    }
    // The leaner game skips the lookup and so never listens to this button.
    if (CBaseGui* splash = board->lean ? nullptr : FindGuiObject("restart_splash"))
        if (CBaseGui* replay = splash->GetControl("button_replay"))
            events.AddListener(kMatch3GuiEvents, kMatch3Click, reinterpret_cast<EventSender>(replay), self,
                               &CMatch3::OnReplayClicked);
    ShowModeButtons(true);
}

void CMatch3::ApplySkipTypes() {
    const std::string skip = GetParam("skip_types");
    for (int type = 0; type < 4; ++type) {
        // A plain, case-sensitive substring search, so the separator does not matter:
        // "classic,group" leaves only spend and stretch offered.
        typeOffered[static_cast<size_t>(type)] = skip.find(kMatch3SkipWords[type]) == std::string::npos;
        if (typeButtons[type]) typeButtons[type]->SetEnable(typeOffered[static_cast<size_t>(type)]);
    }
}

void CMatch3::ApplyAvailability() {
    // The gun is never offered, yet a remembered gun stays.
    if (gameType == kModeGun) return;
    std::vector<int> offered;
    for (int type = 0; type < 4; ++type)
        if (typeButtons[type] && typeButtons[type]->IsEnabled()) offered.push_back(type);
    // A type counts as offered only if its button exists and is enabled. With 1 and 3 offered and
    // type 0 remembered, the random index 0 or 1 picks type 1 or 3. If nothing is offered the type
    // stays as it is.
    if (!offered.empty() && std::find(offered.begin(), offered.end(), gameType) == offered.end()) {
        const int last = static_cast<int>(offered.size()) - 1;
        // The clamp keeps the index inside the list whatever RandomInt returns, as subclasses can
        // override it.
        gameType = offered[static_cast<size_t>(std::clamp(RandomInt(0, last), 0, last))];
        StoreGameType();
        board->mode = gameType;
    }
    // Only the check mark is set here; a button that is not a check box is left alone.
    if (gameType >= 0 && gameType < 4 && typeButtons[gameType])
        if (auto* box = dynamic_cast<CCheckBox*>(typeButtons[gameType])) box->SetCheck(true);
}

void CMatch3::RaiseGoalTutorials() {
    SaveLocationOwner* player = Player();
    if (!player) return;
    TSaveLocation& save = player->GetActiveSaveLocation();
    TutorialEvents& events = GetTutorialEvents();
    // The seen flags live in the active saved game, so each of the two tutorials is raised at most
    // once per save.
    if (board->goal == kGoalPairCells && !save.m_bMatch3Event6Seen) {
        save.m_bMatch3Event6Seen = true;
        events.firstPairGame = true;
    } else if (board->goal == kGoalFallenCells && !save.m_bMatch3Event5Seen) {
        save.m_bMatch3Event5Seen = true;
        events.firstFallenGame = true;
    }
}

// ---------------------------------------------------------------- types, reset

void CMatch3::OnTypeButtonClicked(uintptr_t sender, uintptr_t data) {
    // The data value is the game pointer that SetUpTypeButtons registered as the listener, and the
    // sender is the button's own address.
    reinterpret_cast<CMatch3*>(data)->ChangeGameType(reinterpret_cast<CBaseGui*>(sender));
}

void CMatch3::OnReplayClicked(uintptr_t, uintptr_t data) {
    // The no-move splash's replay starts the board again in its type.
    reinterpret_cast<CMatch3*>(data)->Reset();
}

void CMatch3::ChangeGameType(CBaseGui* sender) {
    int type = gameType;
    // The name is compared as well as the pointer, so a control that is not in typeButtons but
    // bears a type button's name also works. A null or unknown sender leaves the type unchanged,
    // and the method returns without touching the board.
    for (int k = 0; k < 5 && sender; ++k)
        if (sender == typeButtons[k] || sender->name == kMatch3TypeButtonNames[k]) type = k;
    if (type == gameType) return;
    RebuildForType(type);
}

void CMatch3::RebuildForType(int type) {
    // The new board's start is what the save keeps: no restore, no no-move flag, no moves used.
    ClearBoardStart();
    // Set before RebuildBoard, which copies gameType into the board's mode.
    gameType = type;
    StoreGameType();
    if (SaveLocationOwner* player = Player()) player->SaveGame();
    RebuildBoard();
    PlaySoundNamed("change_game_type");
}

void CMatch3::Reset() {
    // The save is written before the start flags are cleared, the reverse of the order in
    // RebuildForType.
    if (SaveLocationOwner* player = Player()) player->SaveGame();
    ClearBoardStart();
    RebuildBoard();
}

void CMatch3::ClearBoardStart() {
    board->restoreFlag = false;
    board->noMove = false;
    board->moves = 0;
}

// Hands the current pieces to oldBoard, clears the progress of the last round and populates the
// board anew in gameType. The counted references in oldBoard keep the old pieces alive once the
// cells take new ones, so it must be filled before PopulateBoard.
void CMatch3::RebuildBoard() {
    CMatch3Board& b = *board;
    b.selected = nullptr;
    if (b.shot) {
        // Detached while the reference is still held, because the call needs the shot's pointer.
        GetWorldObjectRegistry().DetachObjectFromInactiveGames(b.shot.get(), this);
        b.shot = nullptr;
    }
    b.scoring = true;
    std::fill(b.savedColours.begin(), b.savedColours.end(), -1);
    // The current pieces become the old board; the wrapped copies of mode 3 keep apart from 10000 on.
    b.oldBoard.clear();
    // The key is the cell index, and empty cells get no entry.
    for (int i = 0; i < b.CellCount(); ++i)
        if (CMatch3WorldObject* piece = b.GetPieceAt(i)) b.oldBoard[i] = piece;
    int copy = kWrappedCopyBase;
    // The copies are numbered in map order, 10000, 10001 and so on; the cell each one belonged to
    // is not kept.
    for (const auto& [cell, piece] : b.shadowPieces)
        if (piece) b.oldBoard[copy++] = piece;
    b.shadowPieces.clear();
    b.mode = gameType;
    b.hintList.clear();
    b.hintPair[0] = b.hintPair[1] = -1;
    std::fill(b.layout.hitsTaken.begin(), b.layout.hitsTaken.end(), 0);
    // UpdateShellStage takes the change of board from this stage on, instead of the intro that the
    // first board starts with.
    shellStage = kShellFlyOff;
    for (TCellCounterGui& item : b.desc.find_counters_interface_pos) item.runtimeValue = 0;
    // Only the found counts return to 0. The entries themselves stay, so "finds" need not be read
    // again.
    for (auto& [name, counter] : b.findCounters) counter.found = 0;
    GetScoreCounter().Reset();
    PopulateBoard();
}

std::string CMatch3::GetProgressText() {
    char text[64];
    std::snprintf(text, sizeof text, "(%d)", board->removedPieces);
    return text;
}

bool CMatch3::GetScrollSnap(engVector& point) {
    // Returning false leaves the point untouched.
    if (board->lean) return false;
    return board->GetScrollSnap(GetSceneScroll().offset, GetSceneScroller().direction, point);
}

// ---------------------------------------------------------------- registration

void RegisterMatch3Games() {
    RegisterGameClassOf<CMatch3>("CMatch3");
    RegisterGameClassOf<CMatch3Mini>("CMatch3Mini");
}

bool Match3GameDeletesPieces(CBaseGame* game) {
    // The cast gives null for another kind of game and for a null pointer, and both answer true.
    auto* match3 = dynamic_cast<CMatch3*>(game);
    return !match3 || match3->deletesPieces;
}

void Match3GameForgetPiece(CBaseGame* game, CWorldObject* piece) {
    // The board holds its pieces (cells, old board, leaving pieces, shot, selection) by counted
    // references, so a piece being destroyed is on none of its lists and nothing is left to forget.
    (void)game;
    (void)piece;
}
