// The letter-swap word game (game type 12): each word of the description is a row of letter tiles
// in shuffled order. A click selects a tile, a click on another tile of the same row swaps the two
// with a short flight. A row that reads its word again scores, fades out and leaves the field; the
// words still to rebuild are listed in the find-list box, and the game is complete when the list
// is empty. The solved words survive a save and restore. Texts are UTF-8 throughout.
// Data keys of CReadWords:
//   the keys of CFieldMiniGame (game/minigames/FieldMiniGame.h), and in the description, element "TReadWordsDesc":
//     "Letters": file name of the letters file (below); required (without it no row is built).
//     "words": list of words (UTF-8 texts, items "action"); required: one row of letter tiles each, in
//     this order. A word with a letter the letters file lacks is left out (letters A-Z match either case).
//     "position": x,y point; default 0,0. The field's top left.
//     "width", "height": numbers, pixels; default 0. The field's size; rows are centred in the width.
//     "cursor": cursor name of the game's cursors; default none (the cursor stays). Shown over a letter.
//     "user_sound1": sound name; default none. A swap.
//     "user_sound2": sound name; default none. A word solved.
//   the letters file, element "Letters_Desc":
//     "Resources": resource script; required: the tiles' sprites.
//     "Letters": list of entries "a|spt_normal|spt_second|spt_lit"; required. The letter (the first
//     character of the first piece), its tile, a second tile (kept, not drawn) and its lit tile; the
//     lit tile's size is the cell size (the last entry decides). An entry with no "|" is left out.
//   the game record's "game_params" (entries "key:value"):
//     "find_count": whole number; required: only the first that many rows are shown, listed and played
//     (0: no row, with one log line).
//     "char_score": whole number; default 0. Points a letter of a solved word.
//     "fade_out_coeff": number, alpha a second; default 1000. How fast a solved row fades out.
//   Worked example: tests/minigames/harness/fixtures/FieldGameFixtures.cpp
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "data/MiniGameRecords.h"
#include "game/minigames/FieldMiniGame.h"

class ResourceManager;

// One letter's tiles (sprites of the letters' resources; any may be null).
struct TLetterSprites {
    Sprite* normal = nullptr;
    Sprite* second = nullptr;  // kept with the letter, never drawn here
    Sprite* highlighted = nullptr;
    wchar_t letter = 0;
};

// A word still in play: its text and its tiles in their current order.
struct TWordRow {
    std::wstring word;
    std::string text;  // the word as the description writes it (UTF-8)
    std::vector<const TLetterSprites*> tiles;
};

class CReadWords : public CFieldMiniGame {
public:
    static constexpr float kDefaultFadeSpeed = 1000.0f;

    CReadWords();
    ~CReadWords() override;

    bool Init() override;
    void Update(float dt) override;
    void Render() override;
    bool IsComplete() override { return IsFinished(); }
    bool IsFinished() override { return GetIsComplete(); }
    bool LoadSceneFile(TGame* record) override;
    bool SetDescriptionFields(GameStateRecord& record) override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    std::string GetProgressText() override;
    // The word list (the find list's refresh slot): solved rows leave, the rest fill the box.
    void RefreshFindList() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;
    void OnEffectsArrived() override { flightRow = flightColumnA = flightColumnB = -1; }
    virtual void UpdateHoverCursor(float x, float y);

    // Reads the description file's "TReadWordsDesc"; false (and nothing changed) when it cannot.
    bool ReadDescription(const std::string& path);
    bool LoadLetters();
    void BuildRows();
    std::wstring ShuffleWord(const std::wstring& word) const;
    // A tile's place relative to the field's position.
    engVector GetCellOffset(int row, int column, int tiles) const;
    int RowAtY(float y) const;
    int HitTestLetter(float x, float y, int* column) const;
    std::wstring GetRowArrangement(int row) const;
    void SwapLetters(int row, int a, int b);
    void CollectSolvedRows();
    void OnClickRelease();
    // A-Z lower-cased, every other character as it is.
    static std::wstring LowerLatin(const std::wstring& text);

    TReadWordsDesc m_Description;
    std::unique_ptr<ResourceManager> letterResources;
    std::map<wchar_t, TLetterSprites> letters;
    std::vector<TWordRow> rows;
    float cellWidth = 0.0f;
    float cellHeight = 0.0f;
    int hoveredRow = -1;
    int hoveredColumn = -1;
    int selectedRow = -1;
    int selectedColumn = -1;
    bool buttonWasDown = false;
    int flightRow = -1;
    int flightColumnA = -1;
    int flightColumnB = -1;
    std::set<std::string> solvedWords;
    int charScore = 0;
    CBaseGui* placeText = nullptr;
    int fadingRow = -1;
    float fadeAlpha = 0.0f;
    float fadeSpeed = kDefaultFadeSpeed;

private:
    bool IsRowShown(int row) const { return row >= 0 && row < findCount && row < static_cast<int>(rows.size()); }
    bool IsFlightTile(int row, int column) const;
    const Sprite* ShownSprite(int row, int column) const;
    // Each tile drawn this frame (its row below the find count, not in flight, with a sprite), with
    // the place it is drawn at.
    void ForEachShownTile(const std::function<void(int row, Sprite* sprite, const engVector& at)>& visit) const;
};
