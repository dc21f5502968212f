// The word search: its description and resources, the selection along a line, the word check
// against the find list, the drawing of letters and lines, and its saved state.
#include "game/minigames/FindWords.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "core/DebugDraw.h"
#include "core/EventManager.h"
#include "core/TimeText.h"
#include "data/MiniGameDescription.h"
#include "data/StateRecords.h"
#include "engine/files/DataPath.h"
#include "engine/files/NameReport.h"
#include "engine/resources/ResourceManager.h"
#include "engine/text/Utf8.h"
#include "flow/HintButton.h"
#include "flow/ScoreCounter.h"
#include "game/GameWorldQueries.h"
#include "game/LocationHost.h"
#include "game/minigames/SavedStateText.h"
#include "gui/BaseGui.h"
#include "gui/GuiManager.h"
#include "gui/ListBox.h"
#include "gui/ListBoxItem.h"
#include "gui/XDialog.h"
#include "scenes/LocationSceneHost.h"
#include "world/WorldObjectRegistry.h"
#include "xml/XmlFiles.h"

namespace {
constexpr int kFindWordsGuiEventType = 0;
constexpr int kGuiClick = 1;
// Each letter's hit polygon is shrunk by this many pixels on every side. A diagonal selection
// passes exactly through the corners of the cells beside it, and the gap keeps those neighbours
// out of the word. A cell must be more than 8 pixels wide and high to keep any area.
constexpr float kInset = 4.0f;
constexpr float kSelectionWidth = 0.1f;
const char* const kHelpButton = "minigame_help_button";
const char* const kHelpDialog = "minigame_help_dialog";
// Marks a selection end with no cell under the pointer. Render compares the x value with it to
// leave the line out, and the header gives selectionEnd the same starting value.
const engVector kOffGrid{-100.0f, -100.0f};

std::wstring Reversed(std::wstring text) {
    std::reverse(text.begin(), text.end());
    return text;
}

// Parsing stops at the first character that is not a hexadecimal digit, and text with no leading
// digits gives 0, so an empty colour is black.
uint32_t HexColour(const std::string& text) { return static_cast<uint32_t>(std::strtoul(text.c_str(), nullptr, 16)); }

// Replaces the top byte and keeps the RGB part: 0x00FF2040 with alpha 128 becomes 0x80FF2040.
// Alpha has to be within 0 to 255, since higher bits are shifted out.
uint32_t WithAlpha(uint32_t colour, int alpha) {
    return (static_cast<uint32_t>(alpha) << 24) | (colour & 0x00FFFFFFu);
}
}  // namespace

CFindWords::CFindWords() = default;

CFindWords::~CFindWords() {
    // Update disables the hint button during play, so it is handed back as ready here, even when
    // the game is left unfinished.
    SetHintButtonState(kHintButtonReady);
    if (CBaseGui* help = GetGuiManager().GetDialog(kInterfaceLayout, kHelpButton)) help->SetVisible(false);
    // The listener was registered with this object's address, which must not stay in the event
    // manager once the object is gone.
    GetEventManager().RemoveListenersOf(reinterpret_cast<uintptr_t>(this));
}

bool CFindWords::Init() {
    CPuzzleGame::Init();
    charScore = ParamNumber(GetParam("char_score"));
    if (!IsHiddenObjectMode()) SetFindList(GetParam("finds"));
    ResourceManager* global = GetLocationSceneHost().GlobalResources();
    wordLine = global ? global->GetSprite("spt_word_line") : nullptr;
    // The description must have been read by now, because both colours come from it. The selection
    // line and the found lines have separate fields but start out equal.
    dragColour = HexColour(words.color_stat);
    foundColour = HexColour(words.color_stat);
    if (CBaseGui* help = GetGuiManager().GetDialog(kInterfaceLayout, kHelpButton)) {
        help->SetVisible(true);
        // Only the button's own registration: the hub keeps one of it however often the game is set up.
        GetEventManager().AddListener(kFindWordsGuiEventType, kGuiClick, reinterpret_cast<EventSender>(help),
                                      reinterpret_cast<uintptr_t>(this), &CFindWords::OnHelpButton);
    }
    return true;
}

void CFindWords::OnHelpButton(uintptr_t, uintptr_t) {
    // The cast gives null both for an absent dialog and for one of another type, and the click
    // then does nothing.
    if (auto* dialog = dynamic_cast<CXDialog*>(GetGuiManager().GetDialog(kInterfaceLayout, kHelpDialog)))
        dialog->Show();
}

// ---- the description ----

Sprite* CFindWords::GetResourceSprite(const std::string& name) {
    // An empty name means that no sprite was asked for, so it returns null without a report,
    // unlike a name that cannot be resolved.
    if (name.empty()) return nullptr;
    if (ownResources)
        if (Sprite* own = ownResources->GetSprite(name.c_str())) return own;
    if (Sprite* located = GetWorldObjectRegistry().GetLocationSprite(name)) return located;
    const std::string where = ownResources ? "neither " + words.Resource + " nor the location's objects declare"
                                           : std::string("the location's objects do not declare");
    ReportUnresolvedName("sprite", name, "is unknown: " + where + " it; it is not drawn", descriptionFile);
    return nullptr;
}

bool CFindWords::InitFromDescription(const std::string& fileName) {
    if (fileName.empty()) return false;
    // Reading into a local keeps the current description intact when the file cannot be read. A
    // refusal by the later piece count check comes after the new description has already been
    // stored.
    TWordsDesc read;
    if (!ReadWordsDesc(read, fileName.c_str())) return false;
    words = std::move(read);
    descriptionFile = fileName;
    // A grid without a place of its own stands where the game stands.
    engVector& origin = words.Puzzle.field_data.position;
    // The origin is a reference into words.Puzzle, so this has to run before the copy into puzzle
    // below. Otherwise the hit test and the drawing, which use the copy, would miss the new place.
    if (origin.x == 0.0f && origin.y == 0.0f) origin = {x, y};
    puzzle = words.Puzzle;
    if (!AdmitsPieceCount(fileName)) return false;
    fieldMask = GetWorldObjectRegistry().GetLocationSprite(words.mask_spt);
    if (!words.Resource.empty() && AdmitDataPath(words.Resource, "Word game resources"))
        ownResources = std::make_unique<ResourceManager>(words.Resource.c_str());
    return true;
}

void CFindWords::LayoutWords() {
    // Rebuilt from the piece map, so it has to run again whenever pieces change cells. With 50
    // pixel cells and the field at (100, 100), cell (1, 2) starts at (150, 200) and its polygon
    // spans (154, 204) to (196, 246).
    letterPolygons.clear();
    const FieldGrid grid(puzzle.field_data);
    const float width = static_cast<float>(grid.cellWidth), height = static_cast<float>(grid.cellHeight);
    for (const auto& [cell, piece] : pieces) {
        const float left = static_cast<float>(cell.first) * width + puzzle.field_data.position.x;
        const float top = static_cast<float>(cell.second) * height + puzzle.field_data.position.y;
        VMPolygon polygon;
        polygon.AddPoint(left + kInset, top + kInset);
        polygon.AddPoint(left + width - kInset, top + kInset);
        polygon.AddPoint(left + width - kInset, top + height - kInset);
        polygon.AddPoint(left + kInset, top + height - kInset);
        polygon.Sync();
        letterPolygons.emplace_back(piece.id, std::move(polygon));
    }
}

wchar_t CFindWords::LetterOf(int id) const {
    // The text is widened first so that an id counts characters and not UTF-8 bytes.
    const std::wstring text = ToWide(words.words);
    return id >= 0 && static_cast<size_t>(id) < text.size() ? text[static_cast<size_t>(id)] : L'\0';
}

engVector CFindWords::CellCentre(const FieldCell& cell) const {
    const FieldGrid grid(puzzle.field_data);
    // For a cell width of 45, column 2 has its centre at 90 + 22 = 112 from the field's left edge.
    // The same cell gives the same value each time, which lets SelectAlongLine compare two centres
    // with ==.
    return {static_cast<float>(cell.first * grid.cellWidth + grid.cellWidth / 2) + puzzle.field_data.position.x,
            static_cast<float>(cell.second * grid.cellHeight + grid.cellHeight / 2) + puzzle.field_data.position.y};
}

// ---- the frame ----

bool CFindWords::IsWordDirection(float angle) const {
    const FieldGrid grid(puzzle.field_data);
    const engVector across{static_cast<float>(grid.cellWidth), 0.0f};
    const engVector diagonal{static_cast<float>(grid.cellWidth), static_cast<float>(grid.cellHeight)};
    // The diagonal's angle depends on the cell's proportions: about 0.785 for square cells, less
    // for wide ones. The eight centres below are the two row directions, the two column directions
    // and the four diagonals.
    const float d = across.Angle(&diagonal);
    const float centres[] = {0.0f, d, 1.57f, kPi - d, 3.14f, -(kPi - d), -1.57f, -d};
    for (float centre : centres)
        if (angle > centre - 0.05f && angle < centre + 0.05f) return true;
    return false;
}

void CFindWords::Update(float dt) {
    GameWorldQueries& world = GetGameWorldQueries();
    if (!world.ModalDialogOpen()) {
        // Calls CBaseGame directly, so the field family's own Update step is not run for this
        // game.
        CBaseGame::Update(dt);
        LocationHost& host = GetLocationHost();
        const bool buttonDown = host.KeyHeld(kLeftButton);
        // True just in the frame the button goes down, so holding it cannot both start and end a
        // selection.
        const bool press = buttonDown && !buttonWasDown;
        if (findListBox) {
            // Recomputed every frame from the list box, so whatever empties or refills the list
            // decides completion. Without a list box the flag is left alone here.
            completeFlag = findListBox->GetItemCount() == 0;
            if (completeFlag) {
                CheckFinishAchievements();
                // The achievement check may open a dialog. Completion is then withheld, and the
                // test above skips this block until the dialog has closed, after which it is made
                // again.
                completeFlag = !world.ModalDialogOpen();
            }
        }
        if (placeText) placeText->SetVisible(false);
        float px = 0.0f, py = 0.0f;
        host.PointerPosition(&px, &py);
        const FieldCell cell = GridCellAtPoint({px, py}, puzzle.field_data);
        const int side = FieldGrid(puzzle.field_data).side;
        if (selectionState == 0) {
            if (auto found = pieces.find(cell); press && found != pieces.end()) {
                // The start cell is kept as one row-by-row index: with 5 cells a side, cell (2, 1)
                // gives 1 * 5 + 2 = 7. SelectAlongLine undoes it with 7 % 5 = 2 and 7 / 5 = 1.
                startLetter = cell.second * side + cell.first;
                selectionState = 1;
                selection = {found->second.id};
                selectionStart = selectionEnd = CellCentre(cell);
            }
        } else if (selectionState == 1) {
            if (startLetter < 0) {
                selectionState = 0;
            } else {
                // The selection is brought up to the current pointer before the press is handled,
                // so the word checked is the one under the pointer in this frame.
                SelectAlongLine({px, py});
                if (press) {
                    CheckSelectedWord();
                    selectionState = 2;
                }
            }
        } else {
            // State 2 lasts one frame and takes no input, which separates the press that ended a
            // word from the next start.
            selectionState = 0;
        }
        // Counts every word not yet found, including those the box has no room to show: 12 words
        // with 5 found gives 7.
        if (remainingObjectsControl && findListBox)
            remainingObjectsControl->SetText(
                ToWide(std::to_string(static_cast<int>(findItems.size()) - static_cast<int>(foundWords.size()))));
        buttonWasDown = buttonDown;
    }
    // Runs even while a dialog is open, so the hint button's look follows completeFlag in every
    // frame.
    SetHintButtonState(completeFlag ? kHintButtonReady : kHintButtonDisabled);
}

void CFindWords::SelectAlongLine(const engVector& pointer) {
    const int side = FieldGrid(puzzle.field_data).side;
    // Guards the division and remainder by side just below.
    if (side <= 0) return;
    selectionStart = CellCentre({startLetter % side, startLetter / side});
    // Cleared before the early returns, so a pointer off the grid, on the start cell or in a
    // crooked direction leaves no letters selected. In the crooked case selectionEnd is still set,
    // so Render goes on drawing the line.
    selection.clear();
    selectionEnd = kOffGrid;
    const FieldCell cell = GridCellAtPoint(pointer, puzzle.field_data);
    if (cell.first < 0) return;
    selectionEnd = CellCentre(cell);
    // A line needs two ends: on its own start cell the selection stays empty.
    if (selectionEnd.x == selectionStart.x && selectionEnd.y == selectionStart.y) return;
    if (!IsWordDirection((selectionEnd - selectionStart).Angle())) return;
    selectionPolygon = VMPolygon(selectionStart, selectionEnd, kSelectionWidth);
    selectionPolygon.Sync();
    std::vector<std::pair<float, int>> hits;
    for (const auto& [id, polygon] : letterPolygons) {
        engVector at;
        if (polygon.Intersects(selectionPolygon, &at, true, &selectionStart))
            hits.emplace_back((at - selectionStart).Length(), id);
    }
    // The polygons are stored column by column, which is not the order of the drag. Going left
    // from column 4 to column 2 meets them as 2, 3, 4, and sorting by distance from the start
    // restores 4, 3, 2.
    std::stable_sort(hits.begin(), hits.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& hit : hits) selection.push_back(hit.second);
}

void CFindWords::CheckSelectedWord() {
    if (!findListBox) return;
    std::wstring word;
    for (int id : selection)
        if (const wchar_t letter = LetterOf(id)) word += letter;
    const std::wstring lower = ToLowerW(word), reversed = Reversed(lower);
    bool matched = false;
    // Compares with the rows now in the box, so a word still waiting for a free row cannot be
    // found yet.
    for (const std::unique_ptr<CListBoxBaseElement>& item : findListBox->items) {
        if (!item) continue;
        const std::wstring listed = ToLowerW(item->text);
        if (listed == lower || listed == reversed) {
            matched = true;
            break;
        }
    }
    if (matched) {
        // The key is the word as it was dragged, possibly reversed, which is why RefreshFindList
        // compares both directions. The set puts the ids in ascending order, so the drag order is
        // lost.
        foundWords[ToNarrow(word)] = std::set<int>(selection.begin(), selection.end());
        GetScoreCounter().Add(static_cast<int>(selection.size()) * charScore, false);
        // Has to stay outside the loop above, because it clears the very items that loop walks
        // through.
        RefreshFindList();
        PlaySoundNamed(words.user_sound1);
    }
    selection.clear();
}

void CFindWords::RefreshFindList() {
    if (!findListBox) return;
    findListBox->ClearSelection();
    findListBox->items.clear();
    const int limit = findListBox->maxVisible;
    // Rebuilds the rows from the full list minus the found words, in list order, so a freed row
    // goes to the next waiting word.
    for (const FindListEntry& entry : findItems) {
        const std::wstring name = ToWide(entry.name), lower = ToLowerW(name), reversed = Reversed(lower);
        bool found = false;
        for (const auto& [text, letters] : foundWords) {
            const std::wstring foundLower = ToLowerW(ToWide(text));
            if (foundLower == lower || foundLower == reversed) found = true;
        }
        if (found) continue;
        findListBox->AddItem(name, nullptr);
        const int count = findListBox->GetItemCount();
        // Tested after adding, so one unfound word is listed even when findCount is 0. This
        // matters because Update takes an empty box as a finished game. With findCount 6 and
        // maxVisible 4, four rows are shown; a maxVisible of 0 sets no limit.
        if (count >= findCount || (limit > 0 && count >= limit)) break;
    }
}

std::string CFindWords::GetProgressText() {
    char text[64];
    std::snprintf(text, sizeof text, "(%d/%d)", static_cast<int>(foundWords.size()), findCount);
    return text;
}

// ---- drawing ----

void CFindWords::Render() {
    CFieldMiniGame::Render();
    const FieldGrid grid(puzzle.field_data);
    const int alpha = GetGameAlpha();
    const uint32_t white = WithAlpha(0x00FFFFFFu, alpha);
    // Letters of the current selection and of all found words share one set, so a letter used by
    // several words is simply lit.
    std::set<int> lit(selection.begin(), selection.end());
    for (const auto& [text, letters] : foundWords) lit.insert(letters.begin(), letters.end());
    for (const auto& [cell, piece] : pieces) {
        if (IsFlightTag(piece.id)) continue;
        // Layer 0 holds the lit picture and layer 1 the unlit one.
        auto sprite = piece.layers.find(lit.count(piece.id) ? 0 : 1);
        if (sprite == piece.layers.end() || !sprite->second) continue;
        const float left = static_cast<float>(cell.first * grid.cellWidth) + puzzle.field_data.position.x;
        const float top = static_cast<float>(cell.second * grid.cellHeight) + puzzle.field_data.position.y;
        RenderSprite(sprite->second.get(), left, top, 0.0f, 1.0f, 1.0f, &white);
    }
    if (selectionState == 1 && wordLine && selectionEnd.x != kOffGrid.x) {
        float px = 0.0f, py = 0.0f;
        GetLocationHost().PointerPosition(&px, &py);
        const uint32_t colour = WithAlpha(dragColour, alpha);
        // The line runs to the pointer itself, not to the centre of the cell below it, so it
        // follows the mouse smoothly.
        RenderSpriteSegment(wordLine, selectionStart.x, selectionStart.y, px, py, &colour);
    }
    if (wordLine && grid.side > 0) {
        const uint32_t colour = WithAlpha(foundColour, alpha);
        for (const auto& [text, letters] : foundWords) {
            if (letters.empty()) continue;
            // Ids grow steadily along any row, column or diagonal, so the smallest one is an end
            // of the word. With 5 cells a side, ids 2, 6, 10 run from cell (2, 0) to (0, 2). This
            // relies on each id also being its cell's row-by-row index.
            const int first = *letters.begin();
            const engVector from = CellCentre({first % grid.side, first / grid.side});
            for (int id : letters) {
                const engVector to = CellCentre({id % grid.side, id / grid.side});
                RenderSpriteSegment(wordLine, from.x, from.y, to.x, to.y, &colour);
            }
        }
    }
    CBaseGui* help = GetGuiManager().GetDialog(kInterfaceLayout, kHelpButton);
    if (help && help->IsVisible()) help->Render();
}

// ---- the saved state ----

std::optional<std::string> CFindWords::SaveState() {
    TMiniGameWordsSerialize state;
    for (const auto& [cell, piece] : pieces) state.fields.push_back({cell.first, cell.second, piece.id});
    // The two lists are filled in step: entry j of indicies belongs to entry j of findings, and
    // LoadState pairs them by that position. A selection in progress is not saved.
    for (const auto& [text, letters] : foundWords) {
        state.findings.push_back(text);
        state.indicies.push_back({std::vector<int>(letters.begin(), letters.end())});
    }
    return SaveObjectToXmlString(state, kStateRoot);
}

bool CFindWords::LoadState(const char* text) {
    TMiniGameWordsSerialize state;
    // Text that cannot be read leaves savedCells and foundWords as they were.
    if (!ReadSavedState(state, text)) return false;
    for (const TMiniGameFieldSerialize& cell : state.fields) savedCells[{cell.x, cell.y}] = cell.i;
    for (size_t j = 0; j < state.findings.size(); ++j) {
        std::set<int> letters;
        // A word without its list of letters is still restored as found. Its set stays empty, and
        // Render then draws no line for it.
        if (j < state.indicies.size()) {
            const std::vector<int>& ids = state.indicies[j].indicies;
            letters.insert(ids.begin(), ids.end());
        }
        foundWords[state.findings[j]] = std::move(letters);
    }
    return true;
}
