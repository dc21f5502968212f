// The start of an additional game on top of the running main game: the partner variant, the
// display pair, the record on the main game's additional list, the bookkeeping in the saved
// location, the window's sprites, placement and exit points, the restore, the initialisation,
// the buttons, the start announcement and the open effect. Each step leaves a save-trace line.
#include <pugixml.hpp>

#include <cstdio>
#include <string>
#include <vector>

#include "core/CoreLog.h"
#include "core/EventManager.h"
#include "core/HandleRecords.h"
#include "core/MediaServices.h"
#include "data/GameParamsGlobal.h"
#include "data/LocationRecords.h"
#include "data/ParamLookup.h"
#include "engine/gfx/Sprite.h"
#include "engine/files/NameReport.h"
#include "engine/resources/ResourceManager.h"
#include "engine/system/Engine.h"
#include "core/CoreEngine.h"
#include "engine/text/Utf8.h"
#include "engine/util/StringSplit.h"
#include "engine/files/GameLog.h"
#include "flow/FlowGlobals.h"
#include "flow/GameControlCenter.h"
#include "flow/GameFactory.h"
#include "flow/GameScreenLookups.h"
#include "flow/GameStage.h"
#include "flow/GameStateQueries.h"
#include "flow/GuiLookup.h"
#include "flow/PlayHost.h"
#include "flow/TutorialPlayHooks.h"
#include "game/BaseGame.h"
#include "gui/BaseGui.h"
#include "gui/CheckBox.h"
#include "gui/GuiHost.h"
#include "gui/GuiManager.h"
#include "gui/ListBox.h"
#include "player/Profile.h"
#include "player/ProfileQueries.h"
#include "player/SaveLocation.h"
#include "player/SaveLocationOwner.h"
#include "player/SaveRecords.h"
#include "player/VariantSet.h"
#include "world/MovieManager.h"
#include "world/WorldObject.h"
#include "world/WorldObjectRegistry.h"
#include "xml/XmlFiles.h"

namespace {

constexpr int kAddlyStartedEvent = 17;
constexpr int kAddlyPartnerSkipType = 18;  // the object-action game keeps the inventory open
constexpr int kAddlyUpdatedOnStartType = 3000;
// Stands for "not given" in the frame records: the before and after frames are built only when
// their width lies below this value, so a width of 10000 leaves the frame out and 9999 still
// builds it.
constexpr float kAddlyPositionLimit = 10000.0f;
// Fallback size, used when the game parameters hold no positive window size. The width and height
// fall back separately.
constexpr float kAddlyDesignWidth = 1024.0f;
constexpr float kAddlyDesignHeight = 768.0f;

// Gives the saved entry of the current sub-location, whose maps are keyed by game number. The
// result is null without a current profile or without such an entry, so a caller has to test it
// before use.
GameStateRecord* AddlySubLocationRecord() {
    SaveLocationOwner* profile = GetProfileQueries().CurrentProfile();
    return profile ? profile->GetActiveSaveLocation().FindObjectEntry(m_nCurrentSubLocation) : nullptr;
}

// The side anchor of a frame of size (w, h): 0 top, 1 right, 2 bottom, 3 left.
engVector AddlyFrameSideAnchor(int side, float w, float h) {
    // For a frame of 200 by 100, side 1 gives (200, 50) and side 2 gives (100, 100). A side
    // outside 0 to 3 falls back to the top left corner instead of failing.
    switch (side) {
        case 0: return {w / 2, 0};
        case 1: return {w, h / 2};
        case 2: return {w / 2, h};
        case 3: return {0, h / 2};
        default: return {0, 0};
    }
}

// The description file a game reads: that of its current variant, else its "path".
std::string AddlyDescriptionPath(TGame& game) {
    const std::string variant = TVariantSet(game).GetName();
    return variant.empty() ? game.path : variant;
}

// Writes w and h only when it returns true. Without a sprite, an engine or a texture both keep the
// caller's values, so the caller must heed the result.
bool AddlyTextureSize(Sprite* sprite, float* w, float* h) {
    Engine* engine = GetCoreEngine();
    if (!sprite || !engine || !sprite->GetTexture()) return false;
    *w = static_cast<float>(engine->Texture_GetWidth(sprite->GetTexture(), true));
    *h = static_cast<float>(engine->Texture_GetHeight(sprite->GetTexture(), true));
    return true;
}

void AddlyPlaySound(const char* name) {
    if (ISoundService* sounds = GetMediaServices().sound) sounds->Play(name, false, name);
}

}  // namespace

// ---- helpers shared by the start and the close ----

std::string CGameControlCenter::AddlyGameName(CBaseGame* game) {
    // A game without an id goes by its number: n = 12 with an empty id gives "12". A null game or
    // one without a description gives an empty name, so the description has to be set before the
    // name is of use in triggers and traces.
    TGame* desc = game ? game->GetDescription() : nullptr;
    if (!desc) return std::string();
    return desc->id.empty() ? std::to_string(desc->n) : desc->id;
}

// The game's own trigger goes out before its partner's. A null game is accepted and fires nothing,
// which lets callers pass the current additional game untested.
void CGameControlCenter::FireForGameAndPartner(int kind, CBaseGame* game) {
    if (!game) return;
    CWorldObjectRegistry& registry = GetWorldObjectRegistry();
    registry.FireTrigger(kind, AddlyGameName(game), std::string());
    if (game->linkedGame) registry.FireTrigger(kind, AddlyGameName(game->linkedGame), std::string());
}

void CGameControlCenter::ApplyInterfaceStateOf(int game) { ApplyInterfaceState(m_InterfaceStateRecords, game); }

// The steps of one start are not all traced by PlayAddlyGame itself: "9_1" comes from
// RestoreAddlyGame and thus follows "8", and "12" comes from InitAddlyGame. A partner start writes
// its own run of steps between "3" and "4" of the outer start.
void CGameControlCenter::TraceAddlyStep(const char* step) {
    GetProfileQueries().WriteSaveTrace(std::string("CGameControlCenter::PlayAddlyGame step ") + step);
}

// The sub-game records know a variant pair by its easy number. A game with n = 7 and easy_game = 5
// is therefore looked up as 5, while one with easy_game = -1 is looked up as 7. The first match
// wins, and the pointer leads into the sub-location's own records, so it must not be deleted.
TSubGameDesc* CGameControlCenter::FindSubGameDescOf(TGame& game) {
    if (!g_pCurrentSubLocation) return nullptr;
    const int wanted = game.easy_game != -1 ? game.easy_game : game.n;
    for (TGame& owner : g_pCurrentSubLocation->Games)
        for (TSubGameDesc& sub : owner.subgames)
            if (sub.game == wanted) return &sub;
    return nullptr;
}

// ---- the start, step by step ----

void CGameControlCenter::PlayAddlyGame(int n, TSubGameDesc* desc, bool noCloseByClick, bool asPartner) {
    // Runs twice for a game with a partner variant: the outer call reaches step 3 and calls itself
    // with asPartner set, and the inner call runs all its steps before the outer one goes on.
    // Anything added here that must happen once per window needs an asPartner test.
    ProfileQueries& trace = GetProfileQueries();
    // Preconditions, the running test and the save before the start.
    TraceAddlyStep("1");
    // Later steps append to the main game's list without testing the pointer again, so both
    // globals must be set before anything else happens.
    if (!g_pCurrentSubLocation || !g_pMainGameDesc) return;
    if (desc) desc->runtimeFlag = false;
    // A game that is already open is not started a second time. Partners are not put on this list,
    // so the scan sees only games registered in their own right.
    for (TGame* entry : g_pMainGameDesc->m_AddlyGames)
        if (entry && entry->m_pGame && entry->m_pGame->GetGameNumber() == n) return;
    g_bAutoSkip = false;
    trace.WriteSaveTrace("CGameControlCenter::PlayAddlyGame game_n=" + std::to_string(n));
    // The running texts and the find counts are stored first and the progress is saved after them.
    // The partner's nested call leaves this out because the outer call has already passed this
    // point.
    if (!asPartner && (!g_pMainGame || !IsMainGameFlightActive())) {
        StoreRunningGameTexts(-1);
        StoreGlobalObjectFindCounts();
        SaveGameProgress(0);
    }
    // Requests left from an earlier window must not act on the new one. The skipping flag matters
    // most at the close: while it is set, CloseTopAddlyGame does not hand the result to the main
    // game.
    m_bMiniCloseRequest = false;
    m_bMiniHideRequest = false;
    m_bMiniWindowSkipping = false;

    // The description, the back sounds and the single morphing game.
    TraceAddlyStep("2");
    TGame* game = g_pCurrentSubLocation->FindGame(n);
    if (!game) return;
    // The window's sprites and the game's entry are named in the location file.
    const NamingFile namedIn(game->m_LocationFile);
    if (HasParamSwitch(game->game_params, "Disable_Back_Sound")) {
        StopGameBackSounds();
        m_pLastMusicGame = game;
    }
    if (game->game_type == kMorphObjectGameType && HasMorphObjectGame()) return;

    // The game object and its partner variant.
    TraceAddlyStep("3");
    // Nothing is registered yet, so an unknown type can simply return. Once RegisterAddlyGame has
    // run, the failures of steps 5 and 8 have to go through UndoAddlyRegistration.
    CBaseGame* created = CreateGameByType(game->game_type);
    if (!created) return;
    // The partner has to start before this game is registered, because its start also writes the
    // current additional game, and the last one written must be this game. The asPartner test
    // stops the recursion after one level, even when the partner's record names a variant in turn.
    if (!asPartner && !StartPartnerVariant(*game, desc, noCloseByClick, created)) return;
    created->subGameDesc = desc;
    created->SetGameAlpha(asPartner ? 255.0f : 0.0f);
    created->SetSceneLife(game->scene_common_life);
    if (const std::string skip = game->GetGameParam("skip_process"); !skip.empty())
        created->skipProcess = CBaseGame::ParamNumber(skip);

    // Registration: the current game, its display pair and its record on the main game's list.
    TraceAddlyStep("4");
    // Both values are overwritten by RegisterAddlyGame, so they are taken beforehand for the two
    // undo paths.
    CBaseGame* previousAdditional = g_pAdditionalGame;
    const bool previousRunning = g_bAddlyGameRunning;
    RegisterAddlyGame(created, *game, noCloseByClick, asPartner);

    // The saved state of the game; without it the start is undone whole.
    TraceAddlyStep("5");
    // Read once here and used again in step 8, where RestoreAddlyGame applies it to the game.
    GameStateRecord first;
    if (!ReadGameStateRecord(n, first)) {
        CoreLog("PlayAddlyGame: game %d has no saved state in sub-location %d; the start is undone", n,
                m_nCurrentSubLocation);
        // The undo clears the globals on its way, so the previous values can be put back only
        // after it.
        UndoAddlyRegistration(created, *game, asPartner);
        g_pAdditionalGame = previousAdditional;
        g_bAddlyGameRunning = previousRunning;
        return;
    }

    // Bookkeeping in the saved location.
    TraceAddlyStep("6");
    BookAddlyGameState(n, created, asPartner);

    // Sprites, placement and exit points.
    TraceAddlyStep("7");
    PlaceAddlyGameWindow(created, *game, desc);

    // The restore from the saved texts, else the scene file. A game that can read neither has
    // nothing to play: it would count as solved at its first frame, so it is not opened.
    TraceAddlyStep("8");
    // Declared outside the braces because the result is needed after them, while the naming file
    // inside lasts only for the restore itself.
    bool readable = true;
    {
        // The game's own names (its sprites, sounds, texts) are in its description file.
        const NamingFile gameFile(game->path);
        readable = RestoreAddlyGame(created, *game, first);
    }
    if (!readable) {
        LogGameOnce("Game " + std::to_string(n) + " named in " + game->m_LocationFile + " is not opened: its description " +
                    AddlyDescriptionPath(*game) + " cannot be read");
        UndoAddlyRegistration(created, *game, asPartner);
        g_pAdditionalGame = previousAdditional;
        g_bAddlyGameRunning = previousRunning;
        return;
    }

    // The buttons of the window.
    TraceAddlyStep("9");
    // The state is taken once and handed on to InitAddlyGame, so the handling of state 2 here and
    // the choice between Reinit and Init rest on the same value.
    const int state = GetGameState(n);
    if (state == 2) {
        created->SetClosed(false);
        // The selection is cleared in the list itself and in the list boxes directly below it.
        // Deeper levels are not visited.
        if (auto* list = dynamic_cast<CBaseListBox*>(GetGameListControl())) {
            list->ClearSelection();
            for (intrusive_ptr<BaseObject> child = list->GetFirstChild(); child; child = child->GetNextSibling())
                if (auto* inner = dynamic_cast<CBaseListBox*>(child.get())) inner->ClearSelection();
        }
    }
    if (FindGuiObject("SkipMiniWindowBtn")) m_bMiniHideRequest = false;
    PlaceMiniWindowButtons(desc, true);

    // Interface objects and world objects hidden while the game is open; replay limits.
    TraceAddlyStep("10");
    HideForOpenGame(created, g_bReplayMode);

    // Initialisation and the skip charge.
    TraceAddlyStep("11");
    // False comes back only in replay mode with a current profile, when one of the two difficulty
    // check boxes is not found. The announcement and the open effect are then left out.
    if (!InitAddlyGame(created, *game, state, asPartner)) return;

    // The start announcement, the inventory and the hint path.
    TraceAddlyStep("13");
    AnnounceAddlyGame(created, *game, asPartner);

    // The open effect and the interface refreshes.
    TraceAddlyStep("14");
    StartAddlyOpenEffect(created, *game, asPartner);
}

// The hard variant is preferred: hard_game = 12 with easy_game = 9 starts 12, hard_game = -1
// starts 9, and -1 in both means there is no partner. Each path returns true, so a partner that
// does not start leaves the game to open alone.
bool CGameControlCenter::StartPartnerVariant(TGame& game, TSubGameDesc* desc, bool noCloseByClick, CBaseGame* created) {
    const int partnerNumber = game.hard_game != -1 ? game.hard_game : game.easy_game;
    if (partnerNumber == -1) return true;
    PlayAddlyGame(partnerNumber, desc, noCloseByClick, true);
    CBaseGame* partner = g_pAdditionalGame;
    // When the nested start gives up early, the current additional game may still be an older one
    // or null. Comparing the number keeps an unrelated game from being linked as the partner.
    if (!partner || partner->GetGameNumber() != partnerNumber) return true;
    RenderMiniWindows();
    // The link is kept on both sides, since either game can be the one from which the pair is
    // followed. RemoveGameWithPartner clears both ends before it drops the games.
    created->linkedGame = partner;
    partner->linkedGame = created;
    partner->alphaOverride = -1.0f;
    // From here on the partner is reached through linkedGame. The global is free until
    // RegisterAddlyGame enters the game itself.
    g_pAdditionalGame = nullptr;
    return true;
}

// Makes the new game the current one and ties it to its description, its display pair and its
// parameters. UndoAddlyRegistration is the way back, so a new registration made here needs its
// counterpart there.
void CGameControlCenter::RegisterAddlyGame(CBaseGame* created, TGame& game, bool noCloseByClick, bool asPartner) {
    g_bAddlyGameRunning = true;
    g_pAdditionalGame = created;
    created->noCloseByClick = noCloseByClick;
    m_bFinishMiniGame = false;
    game.m_pGame = created;
    AddlyStageEntry entry;
    entry.stage = intrusive_ptr<GameStage>(new GameStage(created));
    entry.stageAfterGui = intrusive_ptr<GameStageAfterGui>(new GameStageAfterGui(created));
    entry.game = created;
    m_AddlyStages.push_back(std::move(entry));
    // A pair takes one entry on the main game's list, held by the game and not by its partner. The
    // close loops and the check of the list size count windows this way.
    if (asPartner)
        created->partnerFlag = true;
    else
        g_pMainGameDesc->m_AddlyGames.push_back(&game);
    PlayHost& host = GetPlayHost();
    if (host.InventoryPanelMode() == 1) host.ClearInventoryPending();
    created->SetDescription(&game);
    created->SetParams(game.game_params);
    // The prompts come from the block of the current player. Without a loaded location or such a
    // block the game keeps the prompts it has.
    if (const TPlayerBlockDesc* block = g_pLoadedLocation ? g_pLoadedLocation->FindPlayerBlock(g_nCurrentPlayer) : nullptr)
        created->SetPromptRecords(block->m_Promts);
    created->subGames = game.subgames;
    created->subGameFlag = game.sub_game;
    created->localDescription = ToWide(game.game_desc_local);
    created->levelTime = static_cast<float>(game.level_time);
    g_bFieldBusy = false;
}

// The entry is popped only when this game is the last one on the list, so an entry of another game
// is not removed by mistake. Clearing m_pGame matters too: the running test at the start reads it,
// and a stale pointer there would be followed.
void CGameControlCenter::UndoAddlyRegistration(CBaseGame* created, TGame& game, bool asPartner) {
    if (!asPartner && g_pMainGameDesc) {
        std::vector<TGame*>& list = g_pMainGameDesc->m_AddlyGames;
        if (!list.empty() && list.back() == &game) list.pop_back();
    }
    RemoveGameWithPartner(created);  // drops the display pairs, the running-game value and the globals
    game.m_pGame = nullptr;
}

// Makes the first entries for a game in the saved location. An existing entry is kept, except in
// replay step 4, which sets the value to 1 each time.
void CGameControlCenter::BookAddlyGameState(int n, CBaseGame* created, bool asPartner) {
    GameStateRecord* record = AddlySubLocationRecord();
    if (!record) return;
    // The variant is chosen at the first start and then kept, so a later change of difficulty does
    // not alter it here. Difficulty 0 or no profile gives 0, and any other difficulty, such as 2,
    // gives 1.
    if (!record->m_mapVariantChoice.count(n)) {
        SaveLocationOwner* profile = GetProfileQueries().CurrentProfile();
        record->m_mapVariantChoice[n] = profile && GetProfileQueries().Difficulty(*profile) != 0 ? 1 : 0;
    }
    if (g_bReplayMode && g_nReplayStep == 4) {
        record->m_mapGameInts[n] = 1;
        return;
    }
    // The presence of the entry counts, not its value: a stored 0 also ends here, so the increment
    // below is tried only on the first start.
    if (record->m_mapGameInts.count(n)) return;
    record->m_mapGameInts[n] = 0;
    TGame* desc = created->GetDescription();
    if (GetGameFamilyTests().isFirstFamilyPuzzle(created) || asPartner || !desc) return;
    // Reached on a first start by a game that is neither a partner nor a puzzle of the first
    // family. It moves on from 0 at once only when its variant has no second text.
    if (TVariantSet(*desc).GetSecondText().empty()) IncrementGameState(n, false);
}

void CGameControlCenter::PlaceAddlyGameWindow(CBaseGame* created, TGame& game, TSubGameDesc* desc) {
    // Without a sub-game record a default block stands in, so the code below can read positions
    // and sprite names with no null test.
    static const TSubGameBlock kNoBlock;
    const TSubGameBlock& block = desc ? desc->sub_game_block : kNoBlock;
    // The win sprite may also come from the interface's resources when it is drawn: no report here.
    if (!game.sprite_win.empty() && g_pLocationResources)
        game.m_pSpriteWin = g_pLocationResources->GetSprite(game.sprite_win.c_str());
    created->windowBack = LocationSpriteNamed(block.back_spt);
    created->windowMask = LocationSpriteNamed(block.back_spt_mask);
    created->windowOver = LocationSpriteNamed(block.back_over_spt);
    created->windowOverSpecial = LocationSpriteNamed(block.back_over_mg_special_spt);
    created->windowBlur = LocationSpriteNamed(block.blur_back_spt);
    created->miniGameBack = LocationSpriteNamed(block.spt_back_minigame);
    created->windowOffset = block.window_offset;
    // The offset is added once for the window: a position of (100, 80) with an offset of (12, -5)
    // gives (112, 75).
    created->windowPosition = {block.window_pos.x + block.window_offset.x, block.window_pos.y + block.window_offset.y};
    ResourceManager* resources = g_pLocationResources;
    const int layer = block.expanding_sprite_layer;
    // Slot 0 is set for every window, while slots 1 and 2 depend on their widths. All three share
    // the sprite, the delta and the layer, and UpdateFrame comes after the last of them.
    created->SetFrameSprite(0, block.expanding_sprite, resources, block.frame_width, block.frame_height,
                            block.delta_expanding_sprite, layer);
    if (block.frame_before_width < kAddlyPositionLimit)
        created->SetFrameSprite(1, block.expanding_sprite, resources, block.frame_before_width,
                                block.frame_before_height, block.delta_expanding_sprite, layer);
    if (block.frame_after_width < kAddlyPositionLimit)
        created->SetFrameSprite(2, block.expanding_sprite, resources, block.frame_after_width,
                                block.frame_after_height, block.delta_expanding_sprite, layer);
    created->UpdateFrame();

    game.mask_exit_pos.x += block.window_offset.x;
    game.mask_exit_pos.y += block.window_offset.y;
    // A point of (0, 0) counts as not given and takes the main exit point. This has to follow the
    // shift above: (40, 30) with an offset of (10, 0) is copied as (50, 30).
    if (game.mask_exit_pos_before.x == 0 && game.mask_exit_pos_before.y == 0) game.mask_exit_pos_before = game.mask_exit_pos;
    if (game.mask_exit_pos_after.x == 0 && game.mask_exit_pos_after.y == 0) game.mask_exit_pos_after = game.mask_exit_pos;

    const TGameParams& params = GameParams();
    float w = 0, h = 0;
    // The computed exit points need the size of the back texture. If it is missing, or no points
    // are configured, those of the description stay.
    if (params.frame_hint_exit_points.empty() || !AddlyTextureSize(created->windowBack, &w, &h)) return;
    const float designW = params.window_width_f > 0 ? params.window_width_f : kAddlyDesignWidth;
    const float designH = params.window_height_f > 0 ? params.window_height_f : kAddlyDesignHeight;
    // Type 1 is a back picture of exactly the design size, type 0 is any other. With 1024 by 768,
    // a picture of 1000 by 768 is already type 0.
    const int frameType = (w == designW && h == designH) ? 1 : 0;
    for (const CFrameHintExitPoint& point : params.frame_hint_exit_points) {
        if (point.frame_type != frameType) continue;
        // A deciding entry with another point type changes nothing, and later entries of the same
        // frame type are still not looked at.
        if (point.point_type == 1) {
            // Traced for a back of 400 by 300, side 2, a point offset of (0, -10), a window at
            // (300, 200) and a window offset of (5, 5): the anchor is (200, 300) and the exit
            // point (505, 495).
            const engVector anchor = AddlyFrameSideAnchor(point.frame_side, w, h);
            const engVector exit = {anchor.x + point.position_offset.x + block.window_pos.x + block.window_offset.x,
                                    anchor.y + point.position_offset.y + block.window_pos.y + block.window_offset.y};
            game.exit_pos = game.exit_pos_before = game.exit_pos_after = exit;
        }
        break;  // the first entry of the frame type decides
    }
}

// Tries the saved record and texts first and the scene file after them. The result is false only
// when all of these fail and the named description cannot be loaded either.
bool CGameControlCenter::RestoreAddlyGame(CBaseGame* created, TGame& game, GameStateRecord& first) {
    GameStateRecord second;
    // In replay step 4 the second record stays empty, so neither the saved text nor the variant's
    // first text reaches the game.
    if (!(g_bReplayMode && g_nReplayStep == 4)) {
        if (const GameStateRecord* saved = AddlySubLocationRecord()) {
            auto it = saved->m_mapTexts2.find(game.n);
            const std::string text = it == saved->m_mapTexts2.end() ? std::string() : it->second;
            second.m_srText1 = second.m_srText2 = second.m_srText3 = second.m_srText7 = text;
        }
        second.m_srNameDescGlobal = TVariantSet(game).GetFirstText();
    }
    const bool applied = created->ApplyDescriptionFields(first, true);
    // Kept apart from the line above on purpose of effect: both calls must run, and joining them
    // with || would skip this one whenever the first succeeds.
    const bool loaded = created->LoadIfAllowed(second, true);
    if (applied || loaded) return true;
    TraceAddlyStep("9_1");
    if (created->LoadSceneFile(&game)) return true;
    // A game may load nothing for reasons of its own; only a description it names that is missing
    // or is no XML leaves it without anything to play.
    const std::string path = AddlyDescriptionPath(game);
    pugi::xml_document doc;
    // A game that names no description passes as readable, since there is no file that could be
    // missing.
    return path.empty() || LoadXmlDocument(doc, path.c_str());
}

// Serves both the start of a window and the return to the game below after a close, so it sets the
// positions anew from the block it is given.
void CGameControlCenter::PlaceMiniWindowButtons(TSubGameDesc* desc, bool withSkip) {
    static const TSubGameBlock kNoBlock;
    const TSubGameBlock& block = desc ? desc->sub_game_block : kNoBlock;
    CBaseGui* close = g_pCloseMiniWindowBtn ? g_pCloseMiniWindowBtn : FindGuiObject("CloseMiniWindowBtn");
    if (close) {
        close->SetEnable(true);
        close->SetVisible(true);
        close->SetPosition(block.window_pos.x + block.button_delta.x + block.window_offset.x,
                           block.window_pos.y + block.button_delta.y + block.window_offset.y);
    }
    if (!withSkip) return;
    CBaseGui* skip = FindGuiObject("SkipMiniWindowBtn");
    if (!skip) return;
    auto* profile = dynamic_cast<Profile*>(GetProfileQueries().CurrentProfile());
    // The player's option decides whether skipping is possible, and without a profile of this type
    // the button is enabled. Visibility is not touched here: AnnounceAddlyGame shows the button
    // for a mini-game in state 1.
    skip->SetEnable(profile ? profile->m_Options.m_bSkipEnabled : true);
    // A delta of (0, 0) means that no place is given, and the button stays where it is. One
    // non-zero coordinate is enough to move it.
    if (block.button_skip_delta.x != 0 || block.button_skip_delta.y != 0)
        skip->SetPosition(block.window_pos.x + block.button_skip_delta.x + block.window_offset.x,
                          block.window_pos.y + block.button_skip_delta.y + block.window_offset.y);
}

void CGameControlCenter::HideForOpenGame(CBaseGame* created, bool replay) {
    CWorldObjectRegistry& registry = GetWorldObjectRegistry();
    // The parameter is a list such as "a|b", and empty pieces are passed over. Each name is tried
    // both as a control and as a world object of the main game, so one name can hide two things.
    if (const std::string names = created->GetParam("on_open_hide_button"); !names.empty()) {
        std::vector<std::string> split;
        SplitString(split, names, "|");
        for (const std::string& name : split) {
            if (name.empty()) continue;
            if (CBaseGui* control = FindGuiObject(name)) {
                control->SetVisible(false);
                for (CParticleRef& particle : control->particles) particle.Stop();
            }
            if (CWorldObject* object = registry.FindObjectByDescriptionName(name, g_pMainGame)) {
                object->SetVisible(false);
                object->SetEnabled(false);
            }
        }
    }
    if (!replay) return;
    GetMovieManager().StopAllMovies();
    created->skipChargeMax = 0;
    const std::string& disabled = GameParams().disable_in_extra;
    if (!disabled.empty() && GetGuiManager().layers[2] != nullptr) {
        std::vector<std::string> names;
        SplitString(names, disabled, "|");
        HideNamedControls(names.begin(), names.end(), true);
    }
}

bool CGameControlCenter::InitAddlyGame(CBaseGame* created, TGame& game, int state, bool asPartner) {
    {
        const NamingFile gameFile(game.path);
        if (state == 2) {
            created->Reinit();
        } else {
            created->Init();
            if (created->GetGameFlag()) created->SetComplete(false);
        }
        created->LoadBehavior();
    }
    AddlyPlaySound("mini_game_open");
    // A game inside a parent mini-game leaves the two global charge values alone, so the parent's
    // charge is not overwritten.
    if (!created->HasParentMiniGame()) {
        if (g_pMainGame) {
            if (auto it = g_pMainGame->chargesA.find(game.n); it != g_pMainGame->chargesA.end())
                created->skipCharge = static_cast<float>(it->second);
            if (auto it = g_pMainGame->chargesB.find(game.n); it != g_pMainGame->chargesB.end())
                created->skipChargeMax = static_cast<float>(it->second);
        }
        // CloseTopAddlyGame writes these globals back to the main game's charge maps as whole
        // numbers, which the lookups above read at the next start. A value of 37.8 at the close
        // thus comes back as 37.
        g_fSkipChargeDelay = created->skipCharge;
        g_fSkipChargePercent = created->skipChargeMax;
    }

    // The inventory flag, the tutorial, the difficulty indication and the window's look.
    TraceAddlyStep("12");
    PlayHost& host = GetPlayHost();
    if (host.InventoryPanelMode() == 1) g_bInventoryWasOpen = true;
    if (!asPartner) {
        RestoreMiniGameDifficulty(false);
        g_nTutorialMiniGame = game.n;
        TutorialStartMiniGame(game.n);
        created->UpdateMiniWindow(0);
    }
    LayoutMiniWindowFrame(g_pAdditionalGame);
    if (!g_bReplayMode) return true;
    created->ApplyStartStates();
    if (!GetProfileQueries().CurrentProfile()) return true;
    auto* easy = dynamic_cast<CCheckBox*>(FindGuiObject("MiniGameDiffEasy"));
    auto* hard = dynamic_cast<CCheckBox*>(FindGuiObject("MiniGameDiffHard"));
    if (!easy || !hard) return false;
    // Exactly one box ends up checked. A game that names a hard variant is itself the easy one:
    // hard_game = 12 checks easy, and -1 checks hard.
    easy->SetCheck(game.hard_game != -1);
    hard->SetCheck(game.hard_game == -1);
    return true;
}

void CGameControlCenter::AnnounceAddlyGame(CBaseGame* created, TGame& game, bool asPartner) {
    PlayHost& host = GetPlayHost();
    // The state is read afresh here instead of using the value from step 9, so a change made
    // during the initialisation counts.
    if (GetGameState(game.n) == 1 && created->IsMiniGame()) {
        if (CBaseGui* skip = FindGuiObject("SkipMiniWindowBtn")) skip->SetVisible(true);
        if (!created->HasParentMiniGame()) {
            GetEventManager().SendMessage(1, kAddlyStartedEvent, kAnySender);
            SetHintDialogsState(1);
        }
    }
    if (host.InventoryPanelExists() && game.game_type != kAddlyPartnerSkipType) host.CloseInventoryForAddlyGame();
    if (!asPartner && !game.hint_path_name.empty()) LoadGameHintPath(&game);
    if (CBaseGui* move = FindGuiObject("ShowMoveLocation")) move->SetEnable(false);
    m_bQueuedStart = false;
}

void CGameControlCenter::StartAddlyOpenEffect(CBaseGame* created, TGame& game, bool asPartner) {
    PlayHost& host = GetPlayHost();
    const TGameParams& params = GameParams();
    // The effect starts as 1, becomes 2 for a special scale and 0 when the scaling is disabled.
    // The order of the tests matters: the disabling one comes last and overrides both others.
    m_nMiniOpenEffect = 1;
    m_nMiniEffectState = 1;
    GetGuiHost().GetMousePos(&created->openPoint.x, &created->openPoint.y);
    if (game.special_scale_effect.up_max != 1.0f) {
        m_nMiniOpenEffect = 2;
        created->specialScaleProgress = 0;
        created->specialScalePhase = 1;
    }
    // The mouse position is the default origin. A configured point replaces it unless both
    // coordinates are -1, so (-1, 50) counts as given.
    if (game.activation_scale_pos.x != -1.0f || game.activation_scale_pos.y != -1.0f)
        created->openPoint = game.activation_scale_pos;
    if (params.disable_frame_scale_from_point_effect || game.disable_activation_scale_effect) {
        m_nMiniOpenEffect = 0;
        m_nMiniEffectState = 0;
        // With no effect to play, the open trigger is fired at once for the game and its partner.
        FireForGameAndPartner(TriggerOpenFrame, g_pAdditionalGame);
    }
    StartLocationMusic();
    // The list already holds the game being started, so a size below 2 means that no other
    // additional game lies under it.
    if (params.scene_scale_effect_enabled && g_pMainGameDesc->m_AddlyGames.size() < 2 && g_pLoadedLocation) {
        TSubGameDesc* item = ActivateSceneItem(game.n, CurrentSubLocationIndex());
        TGame* current = g_pAdditionalGame ? g_pAdditionalGame->GetDescription() : nullptr;
        if (item && !item->scene_scale_effect_disabled && current && !current->scene_scale_effect_disabled &&
            host.LocationSceneCurrent() && host.LocationZoomAllowed())
        {
            host.SetLocationZoomPoint(created->openPoint.x, created->openPoint.y);
            host.SetLocationZoomMode(1);
        }
    }
    if (!asPartner) {
        if (GetToolbarPanel()) host.RefreshToolbarForGame(g_pAdditionalGame);
        ApplyInterfaceStateOf(game.n);
        if (GetGameFamilyTests().isFirstFamilyPuzzle(created)) RefreshPuzzleToolbar();
        if (g_pMainGame && g_pMainGame->IsHiddenObjectMode()) g_pMainGame->RefreshFindListBox();
        if (g_pAdditionalGame && game.game_type == kAddlyUpdatedOnStartType) g_pAdditionalGame->Update(0);
    }
    CWorldObjectRegistry& registry = GetWorldObjectRegistry();
    if (GameEntry* entry = g_pAdditionalGame ? registry.GetGameEntry(g_pAdditionalGame) : nullptr) {
        ProfileQueries& trace = GetProfileQueries();
        trace.WriteSaveTrace("Field objects:");
        entry->objects.for_each([&trace](const WorldObjectRef& object) {
            if (!object) return;
            const THidingObjectDesc* description = object->GetDescription();
            // A long type name is cut to fit the buffer, as snprintf writes no more than its size,
            // including the end mark.
            char line[256];
            std::snprintf(line, sizeof line, "Obj: %s State: %d", description ? description->type.c_str() : "",
                          object->stateIndex);
            trace.WriteSaveTrace(line);
        });
    }
    TSubGameDesc* sub = g_pAdditionalGame ? g_pAdditionalGame->subGameDesc : nullptr;
    if (!sub || sub->clk_object.empty()) return;
    CWorldObject* clicked = registry.FindObjectInGame(sub->clk_object, nullptr);
    const THidingObjectDesc* clickedDesc = clicked ? clicked->GetDescription() : nullptr;
    if (clicked && clicked->GetName() == sub->clk_object && clickedDesc && clickedDesc->hide_in_open_frame) {
        // Only an object that was visible gets the mark, so the mark tells objects hidden by this
        // window from those that were already hidden.
        if (clicked->visible && !clicked->hiddenWhileFrameOpen) {
            clicked->hiddenWhileFrameOpen = true;
            clicked->SetVisible(false);
        }
    }
}
