/*
 * Draws two columns of text lines over a dialog and turns clicks on them into game starts.
 * BuildGameList fills the quests and the left lines from the location records; a left click then
 * fills the right lines from the chosen quest, and a right click starts the game whose number is
 * stored with the line. Clicks and hover highlighting share HitCell, which needs the list area and
 * row height set by LoadParams, or the area by Show if the sprite was not ready. Close is refused
 * until closeAllowed is set, which CloseNow and the mini-game start do.
 */
#include "dialogs/ShowAllGameDialog.h"

#include <cstdio>

#include "core/CoreLog.h"
#include "core/EventManager.h"
#include "data/LocationRecords.h"
#include "dialogs/DialogHelpers.h"
#include "engine/gfx/Sprite.h"
#include "engine/resources/Font.h"
#include "engine/text/Utf8.h"
#include "flow/FlowGlobals.h"
#include "flow/GameControlCenter.h"
#include "flow/GameStateQueries.h"
#include "flow/PlayHost.h"
#include "game/BaseGame.h"
#include "gui/GuiHost.h"
#include "player/Profile.h"
#include "player/ProfileManager.h"
#include "player/SaveLocation.h"

namespace {
constexpr int kSelectorRenderPriority = 50;
constexpr int kSelectorClickNote = 1;
constexpr float kSelectorLeftMargin = 20;
constexpr float kSelectorTopMargin = 8;
// Added to the font's own scale, not multiplied: a scale of 1.0 becomes 1.1 under the pointer.
constexpr float kSelectorHoverScale = 0.1f;

// A quest is a game that lists sub-games; the blocks flagged for the mini window are mini-games.
bool SelectorIsQuest(const TGame& game) { return !game.subgames.empty(); }

// These words are more than display text: StartListedGame searches the row for "MiniGame" to
// choose how to start it, so changing that word changes what a click does.
const wchar_t* SelectorTypeWord(int type) {
    switch (type) {
    case GameListEntry::QuestGame: return L"QuestGame";
    case GameListEntry::HiddenGame: return L"HiddenGame";
    case GameListEntry::MiniGame: return L"MiniGame";
    default: return L"";
    }
}

// A current number of -1 is taken as sub-location 0. The result is null when no location is
// loaded.
const TSubLocation* SelectorSubLocation() {
    return g_pLoadedLocation ? g_pLoadedLocation->FindSubLocation(m_nCurrentSubLocation == -1 ? 0 : m_nCurrentSubLocation)
                             : nullptr;
}

// The const is cast away because the control centre is handed a modifiable block. The pointer
// leads into the loaded location's own data, and the first block with the number wins.
TSubGameDesc* SelectorFindSubGame(int number) {
    auto* sub = const_cast<TSubLocation*>(SelectorSubLocation());
    if (!sub) return nullptr;
    for (TGame& game : sub->Games)
        for (TSubGameDesc& block : game.subgames)
            if (block.game == number) return &block;
    return nullptr;
}
}  // namespace

CShowAllGameDialog::CShowAllGameDialog() { SetRenderPriority(kSelectorRenderPriority); }

CBaseGui* CShowAllGameDialog::Clone() { return CloneDialogAs(this); }

bool CShowAllGameDialog::LoadParams() {
    CXDialog::LoadParams();
    blender.ClearAlpha();
    if (CBaseGui* ok = GetControl("button_ok"))
        GetEventManager().AddListener(0, kSelectorClickNote, reinterpret_cast<EventSender>(ok),
                                      reinterpret_cast<uintptr_t>(this), &CShowAllGameDialog::OnOkClicked, true);
    font = GetGuiHost().GetResourceFont("fnt_zm_objectslist-active");
    ReadListArea();
    // Without the font the row height stays 0, and HitCell then reports every position as off the
    // list.
    if (font) rowHeight = font->GetHeight() * font->GetScale();
    leftMargin = kSelectorLeftMargin;
    topMargin = kSelectorTopMargin;
    return true;
}

void CShowAllGameDialog::ReadListArea() {
    CBaseGui* backdrop = GetControl("BgBackGround");
    Sprite* sprite = backdrop ? backdrop->GetCurrentFrameSprite() : nullptr;
    // The last two fields hold a width and a height. Without a sprite the old area stays, and a
    // zero one makes Show try again.
    if (sprite) listArea = {0, 0, static_cast<int32_t>(sprite->GetWidth()), static_cast<int32_t>(sprite->GetHeight())};
}

void CShowAllGameDialog::BuildGameList() { BuildGameList(SelectorSubLocation()); }

// Works in three passes: collect each quest with its sub-games, fill in names and types and drop
// nested quests, then number the left lines.
void CShowAllGameDialog::BuildGameList(const TSubLocation* sub) {
    quests.clear();
    leftLines.clear();
    if (!sub) return;
    for (const TGame& game : sub->Games) {
        if (!SelectorIsQuest(game)) continue;
        GameListEntry quest;
        quest.number = game.n;
        quest.type = GameListEntry::QuestGame;
        wchar_t text[512];
        std::swprintf(text, 512, L"Quest Game %d(%ls)", game.n, ToWide(game.game_name).c_str());
        quest.name = text;
        for (const TSubGameDesc& block : game.subgames) {
            // Keyed by game number, so a block listed twice in a quest gives one entry.
            GameListEntry& entry = quest.games[block.game];
            entry.number = block.game;
            // None is provisional; the second pass tries to find out what the game is.
            entry.type = block.mini_window ? GameListEntry::MiniGame : GameListEntry::None;
        }
        GameListEntry& self = quest.games[game.n];
        // The quest is listed among its own games, so the right column can start it too. Its empty
        // name is filled in by the second pass.
        self = {game.n, GameListEntry::QuestGame, L"", {}};
        quests[game.n] = std::move(quest);
    }
    const int gameCount = static_cast<int>(sub->Games.size());
    for (auto& [questNumber, quest] : quests) {
        // The loop has no step of its own because erase already returns the next entry; each path
        // through the body must advance the iterator itself.
        for (auto it = quest.games.begin(); it != quest.games.end();) {
            GameListEntry& entry = it->second;
            // Numbers from the game count up are kept without a lookup or an error. With 10 games,
            // an unflagged sub-game 12 keeps its empty name and type and is shown as " 12()".
            if (entry.number >= gameCount) {
                ++it;
                continue;
            }
            const TGame* game = sub->FindGame(entry.number);
            if (!game) {
                char text[64];
                std::snprintf(text, sizeof text, "Can't find game with n=%d", entry.number);
                // Logged first; the flow's box never stops the program.
                CoreLog("Error: %s", text);
                GetPlayHost().ShowErrorBox("Error", text);
                ++it;
                continue;
            }
            if (entry.name.empty()) entry.name = ToWide(game->game_name);
            if (entry.type == GameListEntry::None) {
                if (IsHiddenObjectGameDesc(game)) {
                    entry.type = GameListEntry::HiddenGame;
                } else if (SelectorIsQuest(*game) && game->n != questNumber) {
                    // A sub-game that is itself a quest has its own line on the left, so it is
                    // dropped from this quest's list.
                    it = quest.games.erase(it);
                    continue;
                }
            }
            ++it;
        }
    }
    int row = 0;
    // The map is ordered by number, so the rows follow the game numbers and not the order of the
    // records.
    for (const auto& [number, quest] : quests) leftLines[row++] = {number, quest.name};
}

std::pair<int, int> CShowAllGameDialog::HitCell() {
    CBaseGui* backdrop = GetControl("BgBackGround");
    if (!backdrop) return {-1, -1};
    engVector mouse;
    GetGuiHost().GetMousePos(&mouse.x, &mouse.y);
    // Brings the pointer into the backdrop's own coordinates by taking off the dialog's and the
    // backdrop's positions.
    const engVector local = mouse - position - backdrop->position;
    if (local.x < static_cast<float>(listArea.left) || local.y < static_cast<float>(listArea.top) ||
        local.x >= static_cast<float>(listArea.left + listArea.right) ||
        local.y >= static_cast<float>(listArea.top + listArea.bottom) || rowHeight == 0)
        return {-1, -1};
    // Splits the area in half: with a width of 800, x 399 is column 0 and x 400 is column 1. With
    // rows 24 high, y 50 gives row 2.
    const int column = local.x < static_cast<float>(listArea.right) / 2 ? 0 : 1;
    return {column, static_cast<int>(local.y / rowHeight)};
}

void CShowAllGameDialog::ListQuestGames(int row) {
    const auto line = leftLines.find(row);
    if (line == leftLines.end()) return;
    const auto quest = quests.find(line->second.first);
    if (quest == quests.end()) return;
    // Cleared only after both lookups succeed, so a click below the last quest leaves the right
    // column as it was.
    rightLines.clear();
    int index = 0;
    for (const auto& [number, entry] : quest->second.games) {
        wchar_t text[512];
        std::swprintf(text, 512, L"%ls %d(%ls)", SelectorTypeWord(entry.type), number, entry.name.c_str());
        rightLines[index++] = {number, text};
    }
}

void CShowAllGameDialog::StartListedGame(int row) {
    Profile* profile = GetProfileManager().GetCurrentProfile();
    const auto line = rightLines.find(row);
    if (!profile || line == rightLines.end()) return;
    const int number = line->second.first;
    if (line->second.second.find(L"MiniGame") == std::wstring::npos) {
        // Anything but a mini-game is handed over as a number in the main game's mapReturn.
        // Without a main game the dialog stays open.
        if (!g_pMainGame) return;
        CloseNow();
        g_pMainGame->mapReturn = number;
        return;
    }
    const TSubLocation* sub = SelectorSubLocation();
    const int subNumber = sub ? sub->n : m_nCurrentSubLocation;
    // The mini-game's entries in both maps are removed before it is started; a sub-location with
    // no saved record has nothing to remove.
    if (GameStateRecord* state = profile->GetActiveSaveLocation().FindObjectEntry(subNumber)) {
        state->m_mapTexts1.erase(number);
        state->m_mapTexts2.erase(number);
    }
    TSubGameDesc* block = SelectorFindSubGame(number);
    // Without a block there is nothing to start, and the dialog stays open.
    if (!block) return;
    closeAllowed = true;
    Close(1);
    if (!g_pGameControlCenter) return;
    // The dialog is closed by now; the same block is first applied as the location item and then
    // played.
    g_pGameControlCenter->ApplyLocationItem(block);
    g_pGameControlCenter->PlayAddlyGame(number, block, false, false);
}

void CShowAllGameDialog::Update(float dt) {
    CXDialog::Update(dt);
    blender.Update(dt);
    if (!GetGuiHost().LeftButtonPressed()) return;
    const auto [column, row] = HitCell();
    // Off the list the column is -1, so neither branch runs.
    if (column == 0) ListQuestGames(row);
    if (column == 1) StartListedGame(row);
}

void CShowAllGameDialog::RenderLines(const std::map<int, std::pair<int, std::wstring>>& lines, int column, float x,
                                     std::pair<int, int> hovered) {
    CBaseGui* backdrop = GetControl("BgBackGround");
    const engVector origin = position + (backdrop ? backdrop->position : engVector{});
    for (const auto& [row, line] : lines) {
        // Row 3 at a height of 24 with the margin of 8 is drawn 80 below the backdrop's top.
        const float y = static_cast<float>(row) * rowHeight + topMargin;
        const float scale = font->GetScale();
        if (hovered == std::make_pair(column, row)) font->SetScale(scale + kSelectorHoverScale);
        font->Render(origin.x + x, origin.y + y, 0, std::wstring_view(line.second));
        // The scale is set on the font object itself, so it is restored after each line; otherwise
        // the enlargement would carry over to the next line.
        font->SetScale(scale);
    }
}

void CShowAllGameDialog::Render() {
    RenderBackdropAtDialog(*this);
    CXDialog::Render();
    // The lines go over the dialog's children, whose pass draws the backdrop too.
    if (font) {
        // Found once and passed to both columns; the column number in the pair keeps the same row
        // in the other column from being enlarged.
        const std::pair<int, int> hovered = HitCell();
        RenderLines(leftLines, 0, leftMargin, hovered);
        // The right column starts at half the width plus the margin: 420 for an area 800 wide.
        RenderLines(rightLines, 1, static_cast<float>(listArea.right) / 2 + leftMargin, hovered);
    }
    blender.Render();
}

void CShowAllGameDialog::Show() {
    CXDialog::Show();
    // The backdrop's picture comes with its own keys, after the dialog's: read again while unknown.
    if (listArea.right == 0 && listArea.bottom == 0) ReadListArea();
    if (CBaseGui* backdrop = GetControl("BgBackGround")) backdrop->SetAlpha(0);
}

void CShowAllGameDialog::Close(int) {
    // A refused call has no effect, so whatever else tries to close the dialog leaves it open.
    if (closeAllowed) CXDialog::Close(1);
}

void CShowAllGameDialog::CloseNow() {
    closeAllowed = true;
    Close(1);
}

void CShowAllGameDialog::OnOkClicked(uintptr_t, uintptr_t dialog) { ListenerOf<CShowAllGameDialog>(dialog)->CloseNow(); }
