// The word search (game type 11): a square grid of letter cells, a list of words to find in the
// location's find-list box, and a straight selection from one letter to another along a row, a
// column or a diagonal, ended by a second press. A selection that spells a listed word forwards or
// backwards, whatever its case, finds it: its letters stay lit with a line through them, each
// letter scores, and the word leaves the list; the game is complete once the list is empty. It
// also carries the description record and the own resources the template family builds on.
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
