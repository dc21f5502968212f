// The letter-swap word game: its description and letters, the shuffled rows and their layout, the
// frame with selection, swaps, fades and the word list, its drawing and its saved solved words.
#include "game/minigames/ReadWords.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>

#include "core/CoreEngine.h"
#include "core/DebugDraw.h"
#include "core/Motion.h"
#include "core/SpriteHitTest.h"
#include "data/StateRecords.h"
#include "engine/files/DataPath.h"
#include "engine/files/GameLog.h"
#include "engine/gfx/Sprite.h"
#include "engine/resources/ResourceManager.h"
#include "engine/system/Engine.h"
#include "engine/text/Utf8.h"
#include "flow/GameCursor.h"
#include "flow/HintButton.h"
#include "flow/ScoreCounter.h"
#include "game/GameWorldQueries.h"
#include "game/LocationHost.h"
#include "game/minigames/SavedStateText.h"
#include "gui/BaseGui.h"
#include "gui/ListBox.h"
#include "player/SaveRecords.h"
#include "player/VariantSet.h"
#include "xml/XmlFiles.h"

namespace {

// The pieces of a letter entry between its "|" (empty pieces kept).
std::vector<std::wstring> SplitAtBars(const std::wstring& text) {
    // The list starts with one empty piece and each bar opens another, so the result holds at
    // least one piece and callers may read the first without a check. "a||x" gives "a", "" and
    // "x".
    std::vector<std::wstring> pieces(1);
    for (wchar_t c : text) {
        if (c == L'|')
            pieces.emplace_back();
        else
            pieces.back() += c;
    }
    return pieces;
}

// A sprite name of a piece: the low byte of each character.
std::string LowBytes(const std::wstring& piece) {
    std::string name;
    for (wchar_t c : piece) name += static_cast<char>(c & 0xFF);
    return name;
}
}  // namespace

// Defined here and not in the header, where ResourceManager is merely declared: the unique_ptr
// member needs the full type to destroy it.
CReadWords::CReadWords() = default;

// The letters go before the resources because their sprite pointers lead into them. Update sets
// the hint button each frame, so it is put back to ready when the game goes away.
CReadWords::~CReadWords() {
    letters.clear();
    letterResources.reset();
    SetHintButtonState(kHintButtonReady);
}

// Both sides of a word comparison pass through here, so "Cat" equals "cAT". Letters outside A-Z,
// accented ones included, must match exactly.
std::wstring CReadWords::LowerLatin(const std::wstring& text) {
    std::wstring lower = text;
    for (wchar_t& c : lower)
        if (c >= L'A' && c <= L'Z') c = static_cast<wchar_t>(c - L'A' + L'a');
    return lower;
}

// ---- the files ----

bool CReadWords::ReadDescription(const std::string& path) {
    if (path.empty() || !AdmitDataPath(path, "Word game description")) return false;
    // Reading into a local record keeps the current description whole when the file fails to load.
    TReadWordsDesc read;
    if (!LoadXmlRecord(read, path.c_str(), "TReadWordsDesc")) return false;
    m_Description = std::move(read);
    return true;
}

// Clearing the map invalidates the tile pointers held by the rows, so a true result must be
// followed by BuildRows, as both callers do. The failing returns come before the clear and leave
// letters and rows as they were. Missing resources are no failure: the letters then load with null
// sprites.
bool CReadWords::LoadLetters() {
    const std::string& path = m_Description.Letters;
    if (path.empty() || !AdmitDataPath(path, "Word game letters")) return false;
    TLettersDesc read;
    if (!LoadXmlRecord(read, path.c_str(), "Letters_Desc")) return false;
    letters.clear();
    letterResources.reset();
    if (!read.Resources.empty() && AdmitDataPath(read.Resources, "Word game letter resources"))
        letterResources = std::make_unique<ResourceManager>(read.Resources.c_str());
    auto sprite = [this](const std::vector<std::wstring>& pieces, size_t at) -> Sprite* {
        if (at >= pieces.size() || pieces[at].empty() || !letterResources) return nullptr;
        return letterResources->GetSprite(LowBytes(pieces[at]).c_str());
    };
    for (const std::string& entry : read.Letters) {
        const std::vector<std::wstring> pieces = SplitAtBars(ToWide(entry));
        if (pieces.size() < 2 || pieces[0].empty()) continue;
        TLetterSprites tile;
        tile.letter = pieces[0][0];
        // An entry of two or three pieces leaves the missing tiles without a sprite.
        tile.normal = sprite(pieces, 1);
        tile.second = sprite(pieces, 2);
        tile.highlighted = sprite(pieces, 3);
        // Without any lit tile the cell size keeps its starting 0, and the hit tests then report
        // no letter at all.
        if (tile.highlighted) {
            cellWidth = tile.highlighted->GetWidth();
            cellHeight = tile.highlighted->GetHeight();
        }
        letters[tile.letter] = tile;
    }
    return true;
}

// Draws letters one by one from those still left, so the result has the same letters with the same
// repeats. Without an engine the pick is the first letter each time, which copies the word and
// leaves the mixing to the last step.
std::wstring CReadWords::ShuffleWord(const std::wstring& word) const {
    std::wstring left = word, shuffled;
    Engine* engine = GetCoreEngine();
    while (!left.empty()) {
        const int pick = engine ? engine->Random_Int(0, static_cast<int>(left.size()) - 1) : 0;
        shuffled += left[static_cast<size_t>(pick)];
        left.erase(static_cast<size_t>(pick), 1);
    }
    // A first letter equal to the word's own is traded with the second: "CAT" dealt as "CAT"
    // becomes "ACT". The result can still read as the word when both leading letters are the same,
    // or when the word has one letter; CollectSolvedRows picks up such rows.
    if (shuffled.size() > 1 && shuffled[0] == word[0]) std::swap(shuffled[0], shuffled[1]);
    return shuffled;
}

void CReadWords::BuildRows() {
    rows.clear();
    for (const std::string& text : m_Description.words) {
        TWordRow row;
        row.word = ToWide(text);
        row.text = text;
        bool complete = true;
        for (wchar_t c : ShuffleWord(row.word)) {
            // The lookup uses the lower-case letter, so "A" and "a" in a word share one tile
            // entry.
            auto found = letters.find(LowerLatin(std::wstring(1, c))[0]);
            if (found == letters.end()) {
                complete = false;
                break;
            }
            // The row points into the map. A std::map does not move its entries on insertion, so
            // the pointer holds until the letters are cleared.
            row.tiles.push_back(&found->second);
        }
        if (complete) rows.push_back(std::move(row));
    }
}

bool CReadWords::LoadSceneFile(TGame* record) {
    CFieldMiniGame::LoadSceneFile(record);
    if (!record) return false;
    const std::string path = TVariantSet(*record).GetName();
    if (path.empty() || !ReadDescription(path)) return false;
    // The result depends on the description alone: when the letters cannot be loaded, the scene
    // still counts as loaded but no rows are built.
    if (LoadLetters()) BuildRows();
    return true;
}

// ---- layout and hits ----

engVector CReadWords::GetCellOffset(int row, int column, int tiles) const {
    // Each row is centred by its own tile count. In a field 600 wide, five tiles of 60 start at
    // (600 - 300) / 2 = 150, and column 2 lies at 270. HitTestLetter repeats this sum, so the two
    // must change together.
    const float rowLeft = (m_Description.width - static_cast<float>(tiles) * cellWidth) * 0.5f;
    return {rowLeft + static_cast<float>(column) * cellWidth, static_cast<float>(row) * cellHeight};
}

int CReadWords::RowAtY(float y) const {
    const engVector& origin = m_Description.position;
    // The conversion to int cuts toward zero, so a point half a cell above the field would
    // otherwise count as row 0. The height check also prevents a division by zero.
    if (y < origin.y || cellHeight <= 0.0f) return -1;
    const int row = static_cast<int>((y - origin.y) / cellHeight);
    return row < static_cast<int>(rows.size()) ? row : -1;
}

// Gives the row and fills the column, or gives -1 for both. Rows from findCount on are not hit, in
// step with the drawing.
int CReadWords::HitTestLetter(float x, float y, int* column) const {
    if (column) *column = -1;
    const engVector& origin = m_Description.position;
    const int row = RowAtY(y);
    if (row < 0 || row >= findCount) return -1;
    if (x < origin.x || y < origin.y || x > origin.x + m_Description.width || y > origin.y + m_Description.height)
        return -1;
    const int tiles = static_cast<int>(rows[static_cast<size_t>(row)].tiles.size());
    const float dx = x - (origin.x + (m_Description.width - static_cast<float>(tiles) * cellWidth) * 0.5f);
    // Checked before the conversion, as a small negative distance would be cut to column 0. With a
    // row starting at 150 and tiles of 60, a point 280 into the field gives 130 / 60, column 2.
    if (dx < 0.0f || cellWidth <= 0.0f) return -1;
    const int hit = static_cast<int>(dx / cellWidth);
    if (hit >= tiles) return -1;
    if (column) *column = hit;
    return row;
}

// The letters come from the tile entries, not from the word's own spelling, so callers compare the
// text through LowerLatin. A row out of range gives an empty text.
std::wstring CReadWords::GetRowArrangement(int row) const {
    std::wstring text;
    if (row < 0 || row >= static_cast<int>(rows.size())) return text;
    for (const TLetterSprites* tile : rows[static_cast<size_t>(row)].tiles) text += tile->letter;
    return text;
}

// ---- play ----

bool CReadWords::Init() {
    CFieldMiniGame::Init();
    if (ProgressState() != 1) return true;
    // Rows dealt in solved order must be in solvedWords before the refresh, which removes rows by
    // that set. They earn no points.
    CollectSolvedRows();
    RefreshFindList();
    charScore = ParamNumber(GetParam("char_score"));
    // Without a speed a solved row would never fade, and the game would never end.
    const std::string fade = GetParam("fade_out_coeff");
    // A text that is no number reads as 0 and so falls back to the default speed, as does a
    // negative one.
    const float speed = fade.empty() ? 0.0f : static_cast<float>(std::atof(fade.c_str()));
    fadeSpeed = speed > 0.0f ? speed : kDefaultFadeSpeed;
    if (findCount <= 0)
        LogGame("Word game %d has no \"find_count\": no row of words is shown", GetGameNumber());
    placeText = sideMenu ? sideMenu->GetControl("place_desc") : nullptr;
    if (placeText) placeText->SetText(LocalDescription());
    return true;
}

void CReadWords::CollectSolvedRows() {
    for (size_t i = 0; i < rows.size(); ++i)
        if (LowerLatin(GetRowArrangement(static_cast<int>(i))) == LowerLatin(rows[i].word))
            solvedWords.insert(rows[i].text);
}

void CReadWords::Update(float dt) {
    GameWorldQueries& world = GetGameWorldQueries();
    // An open dialog stops play, fading and the completion test; the hint button below is still
    // set.
    if (!world.ModalDialogOpen()) {
        CFieldMiniGame::Update(dt);
        CBaseGame::Update(dt);
        LocationHost& host = GetLocationHost();
        float x = 0.0f, y = 0.0f;
        host.PointerPosition(&x, &y);
        const bool buttonDown = host.KeyHeld(kLeftButton);
        UpdateHoverCursor(x, y);
        if (findListBox) {
            completeFlag = findListBox->GetItemCount() == 0;
            // The achievement checks may leave a dialog open. The flag is then withdrawn, and
            // completion is decided again in a later frame with no dialog open.
            if (completeFlag) {
                CheckAchievements(kAchievementEnd);
                CheckAchievements(kAchievementSpeed);
                completeFlag = !world.ModalDialogOpen();
            }
        }
        if (placeText) placeText->SetVisible(true);
        // The hovered tile must be found before the release is handled, since OnClickRelease acts
        // on it. A click counts when the button goes up, whatever tile it went down on.
        hoveredRow = HitTestLetter(x, y, &hoveredColumn);
        if (buttonWasDown && !buttonDown) OnClickRelease();
        buttonWasDown = buttonDown;
        // The fade waits until the swap's flight has landed, when OnEffectsArrived resets
        // flightRow. From 255 at the default 1000 a second it lasts about a quarter of a second.
        // Then the refresh takes the row and its list entry away, so the last word fades out
        // before the game can complete.
        if (fadingRow != -1 && flightRow == -1 && !ApproachValue(fadeAlpha, 0.0f, fadeSpeed, &dt)) {
            fadingRow = -1;
            RefreshFindList();
        }
        if (remainingObjectsControl && findListBox)
            remainingObjectsControl->SetText(ToWide(std::to_string(rows.size())));
    }
    SetHintButtonState(completeFlag ? kHintButtonReady : kHintButtonDisabled);
}

// Trades the two pointers in the row; the letter entries themselves are shared between rows and
// stay unchanged.
void CReadWords::SwapLetters(int row, int a, int b) {
    PlaySoundNamed(kOperationSound);
    if (row < 0 || row >= static_cast<int>(rows.size())) return;
    std::vector<const TLetterSprites*>& tiles = rows[static_cast<size_t>(row)].tiles;
    if (a < 0 || b < 0 || a >= static_cast<int>(tiles.size()) || b >= static_cast<int>(tiles.size())) return;
    std::swap(tiles[static_cast<size_t>(a)], tiles[static_cast<size_t>(b)]);
}

void CReadWords::OnClickRelease() {
    const int row = hoveredRow, column = hoveredColumn;
    if (row < 0 || column < 0) {
        selectedRow = selectedColumn = -1;
        return;
    }
    // A tile of another row replaces the selection, since letters do not move between rows.
    if ((selectedRow == -1 && selectedColumn == -1) || selectedRow != row) {
        selectedRow = row;
        selectedColumn = column;
        return;
    }
    if (selectedColumn == column) {
        selectedRow = selectedColumn = -1;
        return;
    }
    const int other = selectedColumn;
    // A flight still running is dropped, its emitter with it.
    StopEffects();
    effects.clear();
    PlaySoundNamed(m_Description.user_sound1);
    // The swap takes effect at once and the flights just show it. Everything below therefore reads
    // the new order: the tile now at "other" came from "column".
    SwapLetters(row, column, other);
    const TWordRow& swapped = rows[static_cast<size_t>(row)];
    const int count = static_cast<int>(swapped.tiles.size());
    // Index 0 is the cell chosen first, index 1 the cell just clicked. Each flight starts at the
    // tile's old cell and ends at its new one.
    const engVector cellOf[2] = {m_Description.position + GetCellOffset(row, other, count),
                                 m_Description.position + GetCellOffset(row, column, count)};
    effects.push_back(MakeFlight(swapped.tiles[static_cast<size_t>(other)]->normal, -1, cellOf[1], cellOf[0],
                                 CreateEffectEmitter()));
    effects.push_back(MakeFlight(swapped.tiles[static_cast<size_t>(column)]->normal, -1, cellOf[0], cellOf[1],
                                 CreateEffectEmitter()));
    // These cells are left out of the drawing until the flights land, or each tile would show both
    // at its goal and in the air.
    flightRow = row;
    flightColumnA = column;
    flightColumnB = other;
    selectedRow = selectedColumn = -1;
    if (LowerLatin(GetRowArrangement(row)) != LowerLatin(swapped.word)) return;
    // Points go by length: at 10 a letter, a word of five earns 50.
    GetScoreCounter().Add(charScore * count, false);
    fadingRow = row;
    PlaySoundNamed(m_Description.user_sound2);
    fadeAlpha = 255.0f;
    // The word counts as solved from here on, while its row stays in the field until the fade
    // ends.
    solvedWords.insert(swapped.text);
}

// ---- the word list ----

void CReadWords::RefreshFindList() {
    if (ProgressState() != 1) {
        CBaseGame::RefreshFindList();
        return;
    }
    if (!findListBox) return;
    findListBox->ClearSelection();
    findListBox->items.clear();
    const size_t before = rows.size();
    // Rows leave by their text, so solving one of two identical words removes both. Removal moves
    // later rows up, which brings rows from beyond findCount into play.
    rows.erase(std::remove_if(rows.begin(), rows.end(),
                              [this](const TWordRow& row) { return solvedWords.count(row.text) > 0; }),
               rows.end());
    // The rows below moved up: a tile chosen or hovered in an old row means nothing now.
    if (rows.size() != before) hoveredRow = hoveredColumn = selectedRow = selectedColumn = -1;
    for (const TWordRow& row : rows) {
        const std::wstring lower = LowerLatin(row.word);
        bool solved = false;
        for (const std::string& text : solvedWords)
            if (LowerLatin(ToWide(text)) == lower) solved = true;
        if (solved) continue;
        findListBox->AddItem(row.word, nullptr);
        if (findListBox->GetItemCount() >= findCount) break;
    }
}

std::string CReadWords::GetProgressText() {
    char text[64];
    const int solved = static_cast<int>(solvedWords.size());
    // Once a refresh has removed the solved rows, the sum is solved plus remaining: 3 solved and 7
    // rows left give "(3/10)".
    std::snprintf(text, sizeof text, "(%d/%d)", solved, solved + static_cast<int>(rows.size()));
    return text;
}

// ---- drawing and the cursor ----

bool CReadWords::IsFlightTile(int row, int column) const {
    return row == flightRow && (column == flightColumnA || column == flightColumnB);
}

// Expects a row and column that exist. The sprite may be null, which ForEachShownTile skips.
const Sprite* CReadWords::ShownSprite(int row, int column) const {
    const TLetterSprites* tile = rows[static_cast<size_t>(row)].tiles[static_cast<size_t>(column)];
    const bool lit = (row == hoveredRow && column == hoveredColumn) || (row == selectedRow && column == selectedColumn);
    return lit ? tile->highlighted : tile->normal;
}

// Drawing and the hover cursor share this walk, so the cursor reacts to the same tiles at the same
// places as those drawn.
void CReadWords::ForEachShownTile(
    const std::function<void(int row, Sprite* sprite, const engVector& at)>& visit) const {
    for (int row = 0; IsRowShown(row); ++row) {
        const int count = static_cast<int>(rows[static_cast<size_t>(row)].tiles.size());
        for (int column = 0; column < count; ++column) {
            if (IsFlightTile(row, column)) continue;
            if (auto* sprite = const_cast<Sprite*>(ShownSprite(row, column)))
                visit(row, sprite, m_Description.position + GetCellOffset(row, column, count));
        }
    }
}

void CReadWords::Render() {
    CFieldMiniGame::Render();
    const int gameAlpha = GetGameAlpha();
    ForEachShownTile([&](int row, Sprite* sprite, const engVector& at) {
        // The smaller value wins, so a solved row does not stand out while the whole game is
        // faded.
        const int alpha = row == fadingRow ? std::min(gameAlpha, static_cast<int>(fadeAlpha)) : gameAlpha;
        // Alpha goes in the top byte over plain white, which leaves the sprite's colours as they
        // are: 128 gives 0x80FFFFFF.
        const uint32_t colour = (static_cast<uint32_t>(alpha) << 24) | 0x00FFFFFFu;
        RenderSprite(sprite, at.x, at.y, 0.0f, 1.0f, 1.0f, &colour);
    });
    // Drawn after the tiles, so the flying letters pass over the row.
    RenderEffects();
}

void CReadWords::UpdateHoverCursor(float x, float y) {
    if (m_Description.cursor.empty()) return;
    ForEachShownTile([&](int, Sprite* sprite, const engVector& at) {
        // The pointer is moved into the sprite's texture coordinates: a pointer 15 right of a tile
        // whose texX is 64 tests column 79.
        const engVector inside{x - at.x + sprite->texX, y - at.y + sprite->texY};
        if (!TestSpritePixelHitInRect(sprite, inside, 0.0f, 0.1f, false, 0, 0)) return;
        const int kind = GetLocationHost().CursorIndex(m_Description.cursor);
        cursor = kind;
        // The location gets the same cursor when the main game is a CFindObject; otherwise the
        // cast gives null and this step is skipped.
        if (auto* location = dynamic_cast<CFindObject*>(GetGameWorldQueries().MainGame())) location->cursor = kind;
        SetGameCursor(kind);
    });
}

// ---- the saved game record ----

bool CReadWords::SetDescriptionFields(GameStateRecord& record) { return WriteStateIntoRecord(record); }

// The rows are built from the description first, and the solved words are read last. Solved rows
// are still present on return; the next RefreshFindList in play removes them.
bool CReadWords::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    if (record.m_srNameDescGlobal.empty() || !ReadDescription(record.m_srNameDescGlobal)) return false;
    if (LoadLetters()) BuildRows();
    return LoadState(record.m_srText3.c_str());
}

// Just the solved words are saved, not the order of the letters, so a restore deals the unsolved
// rows anew.
std::optional<std::string> CReadWords::SaveState() {
    TSVecStringSerialize state;
    state.serialize_string.assign(solvedWords.begin(), solvedWords.end());
    return SaveObjectToXmlString(state, kStateRoot);
}

bool CReadWords::LoadState(const char* text) {
    if (!text) return false;
    // Cleared before the text is read, so a text that cannot be read leaves no solved words, while
    // a null text leaves the set untouched.
    solvedWords.clear();
    TSVecStringSerialize state;
    if (!ReadSavedState(state, text, kStateRoot)) return false;
    solvedWords.insert(state.serialize_string.begin(), state.serialize_string.end());
    return true;
}
