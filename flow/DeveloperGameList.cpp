// The developer game list: drawn and handled in one call by the location interface layer while
// the game-list switch is on; a click on a row starts that game (a scene as the next main game, a
// mini-game in the mini window) and counts the start in the active saved game.
#include "flow/DeveloperGameList.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "core/CoreEngine.h"
#include "core/DebugDraw.h"
#include "data/LocationRecords.h"
#include "engine/gfx/Sprite.h"
#include "engine/resources/Font.h"
#include "engine/resources/ResourceManager.h"
#include "engine/system/Engine.h"
#include "engine/system/InputEvent.h"
#include "flow/FlowGlobals.h"
#include "flow/GameControlCenter.h"
#include "flow/PlayHost.h"
#include "flow/ScreenHandlerHooks.h"
#include "game/BaseGame.h"
#include "game/GameWorldQueries.h"
#include "game/LinkedObjects.h"
#include "gui/GuiHost.h"
#include "player/ProfileQueries.h"
#include "player/SaveLocation.h"
#include "player/SaveLocationOwner.h"
#include "player/SaveRecords.h"

namespace developer_game_list {

// One scrolled row moves the handle 2.5 units, so the handle's top at y 100 stands for row 40.
constexpr float kHandleWidth = 20.0f, kHandleHeight = 35.0f, kHandleStep = 2.5f;
constexpr uint32_t kHandleHover = 0xFFFF0000, kHandleIdle = 0xFF303030;
constexpr float kClipWidth = 1280.0f, kClipHeight = 800.0f;
constexpr float kTextIndent = 10.0f, kSecondLine = 22.0f;

namespace {

// Null when no profile is current, so callers must test the result.
TSaveLocation* ListSaveLocation() {
    SaveLocationOwner* owner = GetProfileQueries().CurrentProfile();
    return owner ? &owner->GetActiveSaveLocation() : nullptr;
}
}  // namespace

// The longest int has 11 characters, so with the prefix and the terminator 32 bytes suffice.
// StartedBefore reads and StartGameFromList raises the counter under this name, so another format
// would lose track of earlier starts.
std::string CounterName(int game) {
    char name[32];
    std::snprintf(name, sizeof name, "F9-%d", game);
    return name;
}

// Without a save every game counts as not started.
bool StartedBefore(int game) {
    const TSaveLocation* save = ListSaveLocation();
    return save && save->GetCounter(CounterName(game), false) >= 1;
}

// The added row leaves room for the headings: at scroll 0 the first game is at 30 + 50 = 80.
// Scrolled by 2, it is at 30 - 50 = -20, above the screen.
float RowTop(int row, int scroll) { return kHeadingY + kRowHeight * static_cast<float>(row + 1 - scroll); }

uint32_t RowColour(bool played, bool hovered) {
    if (hovered) return kHoverColour;
    return played ? kPlayedColour : kFreshColour;
}

}  // namespace developer_game_list

namespace dgl = developer_game_list;

namespace {
// The list's background: a sprite of the location's resources, else of the common ones.
Sprite* GameListBackSprite() {
    const char* name = "spt_game_list_back";
    Sprite* sprite = g_pLocationResources ? g_pLocationResources->GetSprite(name) : nullptr;
    return sprite ? sprite : GetPlayHost().CommonSprite(name);
}

// The right and bottom edges are excluded, so a pointer exactly on the border of two rows hits
// only the lower one.
bool GameListMouseIn(float mx, float my, float left, float top, float right, float bottom) {
    return mx >= left && mx < right && my >= top && my < bottom;
}

void GameListText(Font* font, float x, float y, uint32_t colour, const std::string& text) {
    if (!font) return;
    font->SetColor(colour);
    font->Render(x, y, 0, std::string_view(text));
}
}  // namespace

// Runs once per frame. It compares the switch with overlay.shown, which still holds an earlier
// frame's value, to notice the list being opened. Both early exits come before the clip is set, so
// neither has to reset it.
void CGameControlCenter::DumpGameList() {
    GameListOverlay& overlay = m_GameListOverlay;
    Sprite* back = GameListBackSprite();
    const bool on = DebugGameListShown();
    if (!on || !back) {
        // Recording the off state here makes the next opening rebuild the lists and scroll to the
        // top.
        overlay.shown = on;
        return;
    }
    TSaveLocation* save = nullptr;
    if (SaveLocationOwner* owner = GetProfileQueries().CurrentProfile()) save = &owner->GetActiveSaveLocation();
    // overlay.shown is left alone here, so the steps for a fresh opening still run on the first
    // frame that has both a sub-location and a save.
    if (!g_pCurrentSubLocation || !save) return;
    // The mouse, the clip and the lists of the sub-location's games, built once per sub-location.
    IGuiHost& gui = GetGuiHost();
    GetGameWorldQueries().SetRenderCursor(0, 0.0f);
    const bool leftHeld = gui.LeftButtonHeld();
    const bool leftReleased = gui.LeftButtonReleased();
    Engine* engine = GetCoreEngine();
    const bool rightReleased = engine && engine->Input_KeyUp(KEY_RBUTTON);
    SetClipRectXYWH(0, 0, static_cast<int>(dgl::kClipWidth), static_cast<int>(dgl::kClipHeight));
    if (!m_GameListCache.built || !overlay.shown || m_GameListCache.subLocation != g_pCurrentSubLocation) {
        // The location's own games (the scenes), the games of its mini-window sub-game records and
        // the sub-games, each in number order.
        std::set<int> subGames, miniWindowGames, locationGames;
        // The sets drop duplicates and sort the numbers, which gives the rows their order.
        CollectSubLocationGameSets(subGames, miniWindowGames, locationGames);
        // Each scene's own mini-window games and sub-game number, refreshed game by game.
        for (int n : locationGames) CollectGameSubGameSets(n, subGames, miniWindowGames);
        m_GameListCache.subLocation = g_pCurrentSubLocation;
        m_GameListCache.scenes.assign(locationGames.begin(), locationGames.end());
        m_GameListCache.miniGames.assign(miniWindowGames.begin(), miniWindowGames.end());
        m_GameListCache.others.assign(subGames.begin(), subGames.end());
        m_GameListCache.built = true;
    }
    // Switched on just now: back to the top.
    if (!overlay.shown) {
        // Clears a scene number that an earlier StartGameFromList may have left here.
        if (g_pMainGame) g_pMainGame->mapReturn = -1;
        SetHintDialogsState(1);
        overlay.firstVisible = 0;
        overlay.dragging = false;
    }
    // Set only after the two tests above, which need the earlier value.
    overlay.shown = true;
    // The wheel and the handle scroll; the background and the handle.
    float mx = 0, my = 0;
    gui.GetMousePos(&mx, &my);
    // A positive wheel value scrolls towards the top, and the clamp stops at row 0.
    overlay.firstVisible = std::max(0, overlay.firstVisible - gui.MouseWheel());
    const float handleX = back->GetWidth() - dgl::kHandleWidth;
    const float handleY = dgl::kHandleStep * static_cast<float>(overlay.firstVisible);
    const bool overHandle =
        GameListMouseIn(mx, my, handleX, handleY, handleX + dgl::kHandleWidth, handleY + dgl::kHandleHeight);
    // A drag begins only on the frame the button goes down over the handle. Moving onto it with
    // the button already held does nothing.
    if (leftHeld && !m_GameListCache.leftHeldBefore && overHandle) overlay.dragging = true;
    if (leftReleased || rightReleased || !leftHeld) overlay.dragging = false;
    // The inverse of the handleY formula: a pointer at y 100 gives row 40. handleY was computed
    // before this, so the handle is drawn at the new row on the next frame, while headings and
    // rows use it at once.
    if (overlay.dragging) overlay.firstVisible = std::max(0, static_cast<int>(my / dgl::kHandleStep));
    back->Render(0, 0);
    Quad handle{};
    const uint32_t handleColour = overHandle ? dgl::kHandleHover : dgl::kHandleIdle;
    // The corners run from the top left to the top right, bottom right and bottom left.
    const float hx[4] = {handleX, handleX + dgl::kHandleWidth, handleX + dgl::kHandleWidth, handleX};
    const float hy[4] = {handleY, handleY, handleY + dgl::kHandleHeight, handleY + dgl::kHandleHeight};
    for (int i = 0; i < 4; ++i) handle.v[i] = {hx[i], hy[i], 0.5f, handleColour, 0, 0};
    handle.blend = BLEND_DEFAULT;
    if (engine) engine->Gfx_RenderQuad(&handle);
    // The headings.
    const float headingY = dgl::kHeadingY - dgl::kRowHeight * static_cast<float>(overlay.firstVisible);
    GameListText(m_pDebugFont, 50, headingY, dgl::kFreshColour, "n_scenes");
    GameListText(m_pDebugFont, 250, headingY, dgl::kFreshColour, "HO Scenes");
    GameListText(m_pDebugFont, 750, headingY, dgl::kFreshColour, "Mini Games");
    // The two columns; a press on a row starts its game.
    const bool press = leftHeld && !m_GameListCache.leftHeldBefore && !overlay.dragging;
    m_GameListCache.leftHeldBefore = leftHeld;
    // The columns walk local copies, so a change to the cache while a game is being started cannot
    // disturb the loop.
    const std::vector<int> scenes = m_GameListCache.scenes;
    const std::vector<int> miniGames = m_GameListCache.miniGames;
    // Both columns get the same press, but their x ranges (0 to 450 and 570 to 1020) do not
    // overlap, so one press starts at most one game.
    DrawGameListColumn(scenes, dgl::kScenesLeft, dgl::kScenesRight, false, press);
    DrawGameListColumn(miniGames, dgl::kMiniGamesLeft, dgl::kMiniGamesRight, true, press);
    // The clip is lifted.
    ResetClipping();
}

// Draws one column and handles its click in the same pass. A number without a game record is
// skipped but keeps its row, which leaves a gap.
void CGameControlCenter::DrawGameListColumn(const std::vector<int>& games, float left, float right, bool miniGames,
                                            bool press) {
    if (!g_pCurrentSubLocation) return;
    float mx = 0, my = 0;
    GetGuiHost().GetMousePos(&mx, &my);
    for (size_t row = 0; row < games.size(); ++row) {
        const int n = games[row];
        const TGame* game = g_pCurrentSubLocation->FindGame(n);
        if (!game) continue;
        const float top = dgl::RowTop(static_cast<int>(row), m_GameListOverlay.firstVisible);
        // A row whose top is above the screen is dropped whole, even if its lower part would show,
        // and it cannot be clicked either.
        if (top < 0 || top > dgl::kScreenBottom) continue;
        const bool hovered = GameListMouseIn(mx, my, left, top, right, top + dgl::kRowHeight);
        const uint32_t colour = dgl::RowColour(dgl::StartedBefore(n), hovered);
        const std::string name = game->game_name.empty() ? game->m_RunTimeName : game->game_name;
        char line[512];
        // -1 means no hard variant. If the number has no record, the line falls back to the form
        // without GTH.
        const TGame* hard = game->hard_game != -1 ? g_pCurrentSubLocation->FindGame(game->hard_game) : nullptr;
        if (!miniGames)
            std::snprintf(line, sizeof line, "N = %d %s", n, name.c_str());
        else if (hard)
            std::snprintf(line, sizeof line, "N = %d, GT = %d, GTH = %d, %s", n, game->game_type, hard->game_type,
                          name.c_str());
        else
            std::snprintf(line, sizeof line, "N = %d, GT = %d,  %s", n, game->game_type, name.c_str());
        GameListText(m_pDebugFont, left + dgl::kTextIndent, top, colour, game->game_desc_cheat);
        GameListText(m_pDebugFont, left + dgl::kTextIndent, top + dgl::kSecondLine, colour, line);
        if (press && hovered) {
            StartGameFromList(n, miniGames);
            // Leaves at once, so the game records are not read again after the start; the
            // remaining rows are missing for this frame.
            return;
        }
    }
}

// Turning the switch off first makes the next DumpGameList call take its early exit. A scene is
// only noted in mapReturn for the main game, while a mini-game is started directly.
void CGameControlCenter::StartGameFromList(int game, bool miniGame) {
    DebugGameListShown() = false;
    SaveLocationOwner* owner = GetProfileQueries().CurrentProfile();
    TSaveLocation* save = owner ? &owner->GetActiveSaveLocation() : nullptr;
    if (!miniGame) {
        // The scene's entries in both maps are erased before it is requested; a missing record or
        // entry is no obstacle.
        if (GameStateRecord* state = save ? save->FindObjectEntry(m_nCurrentSubLocation) : nullptr) {
            state->m_mapTexts1.erase(game);
            state->m_mapTexts2.erase(game);
        }
        if (g_pMainGame) g_pMainGame->mapReturn = game;
    } else if (g_pCurrentSubLocation) {
        // The first record with this number wins. The pointer refers to the sub-location's own
        // record, not a copy, and stays null when none matches; the game is then started without
        // one.
        TSubGameDesc* sub = nullptr;
        for (TGame& owner : g_pCurrentSubLocation->Games)
            for (TSubGameDesc& entry : owner.subgames)
                if (!sub && entry.game == game) sub = &entry;
        if (sub) ApplyLocationItem(sub);
        PlayAddlyGame(game, sub, false, false);
    }
    // Raises the counter that StartedBefore tests, so the row takes the played colour the next
    // time the list is shown.
    if (save) save->AddCounters(dgl::CounterName(game), false);
}
