// The colour capture duel (type 305). A board of "width" x "height" cells of "width_segment" x
// "height_segment" at "arroy_pos" is dealt at random from the colour tiles ("mutex" 100, "sequence"
// the computer's button of that colour). The player picks a colour button (a visible sprite whose
// "paint" sprite 50's "floats" list; not one last used by either side, image 4), then clicks a cell
// not of the computer's colour: its patch (same "States", side by side in a row or column) takes the
// button's colour and a player chip (from sprite 11: "paint" chips "max_height" apart) shrinks away
// ("steam_time" per frame). The computer picks the colour of its largest own patch (sprite 60's
// "floats"), thinks "divide_life_Time" seconds and repaints the largest patch of the colours sprite 50
// lists, using a chip of sprite 12. When its chips run out or it finds nothing to take, the game is
// won with fewer cells of its colours than others; else the dialog "words" shows and the board is
// dealt anew (when the last computer chip goes, only once the dialog closes or at the computer's
// next chip step). A computer that finds no colour or no button to pick ends the game so too. Counts in "%.2d" at "steam_position" and "fire_position" ("steam_def_anim" font).
// The skip ends at once; no state text.
// Data keys of CColorflood:
//   the location's game record:
//     "path": file name of the game description (root "TWordsDesc"); required.
//   the game description:
//     "Resource": file name of a resource script with the game's own pictures; default none (the
//     location's pictures only).
//     "width", "height": whole numbers, the board's columns and rows (at most 4096 cells); default 0 (no board).
//     "width_segment", "height_segment": whole numbers, a cell's width and height; default 0.
//     "arroy_pos": x,y pair, the board's top left on the screen (no field origin); default 0,0.
//     "divide_life_Time": number, seconds the computer thinks before its move; default 0.
//     "steam_time": number, how much a used move chip shrinks a frame; default 0.001 (0 or below reads as
//     0.001).
//     "steam_def_anim": font name of the two counters; default none (no counters).
//     "steam_position": x,y pair, where the count of the other cells is written; default 0,0.
//     "fire_position": x,y pair, where the count of the computer's cells is written; default 0,0.
//     "words": dialog name; default none. A dialog of the game screen shown when the game is lost; its close
//     deals the board anew.
//   each sprite record (the items of "Sprites_Desc_States"):
//     "States": list of picture names, one element each; required (a sprite without one is not drawn).
//     Image k is the name at place k counted from 0; the first shows until the game picks another.
//     "position": x,y pair (elements "x", "y"), the sprite's centre on the screen (no field origin); default 0,0.
//     "mutex": whole number, the sprite's role (below); default 0 (drawn, plays no part).
//     "id": whole number; default 0 (11 and 12 the chip templates, 50 and 60 the colour lists).
//     "paint": whole number, the colour value the turn rules compare; default 0.
//     "visible": flag 0/1; default 1 (0: neither drawn nor found under the pointer).
//     "cursor": cursor name shown over the sprite; default none.
//     Images: 1 normal, 2 under the pointer, 3 chosen, 4 used (with five names or more).
//   each colour tile ("mutex" 100), the board being dealt from them at random:
//     "sequence": whole number, the "id" of the computer's colour button for this colour; required.
//     Two cells are of one colour for a patch when their "States" hold the same names in the same order.
//   the player's and the computer's chip template ("id" 11 and 12):
//     "paint": whole number, the moves of that side (one chip each); default 0.
//     "max_height": number, units between two chips down the screen; default 0.
//     "position": x,y pair, the first chip's place; default 0,0.
//   the colour lists ("id" 50 the player's colours, also the cells the computer takes; 60 the computer's):
//     "floats": list of numbers, those "paint" values; required. The game is won, once the computer's chips
//     are used, when fewer cells carry its colours than the others.
//   each player colour button (a visible sprite whose "paint" sprite 50 lists), chosen before a click on a cell:
//     "press_sound": sound name of the choice; default none.
//     "move_sound": sound name of the repaint; default none.
//   Worked example: tests/minigames/harness/fixtures/ColorfloodFixture.h
#pragma once
#include <string>
#include <vector>

#include "data/MiniGameRecords.h"
#include "minigames/shared/SetTemplateGame.h"

class BitmapFont;
class CBaseGui;

struct TColorflood_Cell {
    TSpriteStates* TSprite = nullptr;
    float m_fX = 0.0f, m_fY = 0.0f;
    int m_nId = 0;
    int m_nImage = 1;
    float m_fScale = 1.0f;
};

struct TColorflood_Pick {
    TSpriteStates* TSprite = nullptr;
    engVector position;
    int id = 0;
    int image = 0;
};

class CColorflood : public SetTemplateGame {
public:
    static constexpr int kPlayerTurn = 0, kPlayerChip = 6, kComputerPicks = 11, kThinking = 3, kComputerChip = 7,
                         kSolved = 10;
    static constexpr int kTileMutex = 100, kPlayerChips = 11, kComputerChips = 12, kPlayerColours = 50,
                         kComputerColours = 60;
    static constexpr int kImageNormal = 1, kImageHover = 2, kImageSelected = 3, kImageUsed = 4;
    static constexpr uint32_t kFloodGateMs = 1000;
    static constexpr int kMostCells = 4096;

    ~CColorflood() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    bool InitFromDescription(const std::string& fileName) override;

    void Deal();
    void Count();
    // The indexes of the cells of the patch around the cell (itself first).
    std::vector<size_t> PatchOf(size_t cell) const;
    // The cell under the point (first in order); -1 none.
    int CellAt(const engVector& at) const;

    std::vector<TSpriteStates*> m_Palette;
    std::vector<TColorflood_Cell> m_Cells, m_PlayerChips, m_AIChips;
    int m_nOtherCount = 0, m_nAICount = 0;
    int m_nLastCell = -1;
    TSpriteStates* m_pLastSprite = nullptr;
    BitmapFont* m_pFont = nullptr;
    CBaseGui* m_pDialog = nullptr;
    TColorflood_Pick m_pPlayerPressSpt, m_pAIPressSpt;
    float m_fThinkTime = 0.0f;

private:
    TSpriteStates* SpriteOfId(int id);
    bool Listed(int spriteId, int paint);
    bool HasFloats(int spriteId);
    void ShowPatch(int cell, int image);
    bool StepHover(const engVector& at);
    void PlayerClick(TSpriteStates* sprite, int cell);
    void ComputerPicks();
    void ComputerMoves();
    // The qualifying cell with the largest patch (first on ties); -1 none.
    int LargestPatch(int listedBy, const TColorflood_Pick& unlike);
    // Shrinks the last chip; true when it is gone.
    bool ShrinkLastChip(std::vector<TColorflood_Cell>& chips);
    void EndGame(bool reset);
    void Paint(const std::vector<size_t>& patch, TSpriteStates* colour);
};
