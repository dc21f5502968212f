// The word search (game type 11): a square grid of letter cells, a list of words to find in the
// location's find-list box, and a straight selection from one letter to another along a row, a
// column or a diagonal, ended by a second press. A selection that spells a listed word forwards or
// backwards, whatever its case, finds it: its letters stay lit with a line through them, each
// letter scores, and the word leaves the list; the game is complete once the list is empty. It
// also carries the description record and the own resources the template family builds on.
// Data keys of CFindWords:
//   the keys of CFieldMiniGame (game/minigames/FieldMiniGame.h), and in the description ("path"), element "TWordsDesc":
//     "Puzzle": the field, as in CPuzzleGame (game/minigames/PuzzleGame.h); required. Its "field_data"
//     gives the n x n letter cells; both pictures are cut cell by cell, its "active_image" showing the
//     letters lit (selected or found), its "inactive_image" the letters unlit.
//     "words": text; required: letter k of the grid (row by row) is its character k.
//     "color_stat": hexadecimal RGB colour (e.g. "FF2040"); default 0 (black). The selection line and the
//     line through a found word.
//     "mask_spt": sprite name; default none. The field's mask.
//     "user_sound1": sound name; default none. A word found.
//     "Resource": resource script; default none. Its sprites are looked up before the location's.
//   the game record's "game_params" (entries "key:value"):
//     "finds": list "word#1|word#1" of the words to find; required. An entry without "#" is left out.
//     "find_count": whole number; default 0. How many words the list shows at once.
//     "char_score": whole number; default 0. Points a letter of a found word.
//   the game's interface (layout 2):
//     "minigame_help_button": control name; default none. Shown while the game runs; a click opens the
//     dialog "minigame_help_dialog".
//   the location's resources:
//     "spt_word_line": sprite name; default none (no line through a found word).
//   Worked example: tests/minigames/harness/fixtures/FieldGameFixtures.cpp
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/Polygon.h"
#include "game/minigames/PuzzleGame.h"

class ResourceManager;

class CFindWords : public CPuzzleGame {
public:
    static constexpr float kPi = 3.1415927f;

    CFindWords();
    ~CFindWords() override;

    bool Init() override;
    void Update(float dt) override;
    void Render() override;
    bool IsComplete() override { return GetIsComplete(); }
    bool IsFinished() override { return GetIsComplete(); }
    std::string GetProgressText() override;
    void Reset() override {}
    void RefreshFindList() override;
    int PlayOperation(int a, int b, const TMiniGameField& field) override { return 0; }
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;
    bool IsShuffled() override { return false; }
    std::string GetExtraText() override { return {}; }
    bool InitFromDescription(const std::string& fileName) override;
    void LayoutWords() override;

    // The family's sprite lookup: the own resources first, else the location's; null when absent.
    virtual Sprite* GetResourceSprite(const std::string& name);

    // An angle (radians) along a row, a column or a diagonal of the cells, within 0.05.
    bool IsWordDirection(float angle) const;
    // The selection against the find list: a listed word it spells, forwards or backwards and
    // whatever its case, is found. The selection is emptied in any case.
    void CheckSelectedWord();
    // The letter of an id (its character of "words"); 0 beyond the text.
    wchar_t LetterOf(int id) const;

    TWordsDesc words;
    Sprite* wordLine = nullptr;
    int charScore = 0;
    std::unique_ptr<ResourceManager> ownResources;
    int selectionState = 0;
    int startLetter = -1;
    engVector selectionStart;
    engVector selectionEnd{-100.0f, -100.0f};
    std::vector<int> selection;
    std::map<std::string, std::set<int>> foundWords;
    std::vector<std::pair<int, VMPolygon>> letterPolygons;
    VMPolygon selectionPolygon;
    Sprite* fieldMask = nullptr;
    uint32_t dragColour = 0;
    uint32_t foundColour = 0;

protected:
    Sprite* PieceSource(const std::string& name) override { return GetResourceSprite(name); }
    // Any field is played: the letters are dealt in order.
    bool AcceptsField(const FieldGrid& grid, int segments) override { return true; }

private:
    // The centre of a cell of the n x n grid: its origin plus half its size (halves as integers).
    engVector CellCentre(const FieldCell& cell) const;
    void SelectAlongLine(const engVector& pointer);
    static void OnHelpButton(uintptr_t sender, uintptr_t data);
};
