// The bubble capture duel (type 281). A grid from "alpha_matrix" (x0|y0|dx|dy|columns|rows|-|-) of
// bubbles in the states of "iterations_matrix" (0 none, 1 the computer's, 2 neutral, 3 the player's,
// 4 removed; empty: all 2), each showing a look dealt from the sprites of ids 1 to "max_count"
// (image = its state; "States_Error" where the player aims). The player's gun ("mutex" 100) turns to
// the pointer and fires its shot ("mutex" 200, "speed" px/s) on the button; the computer's (101, 201)
// fires at a random bubble. A shot takes the first bubble whose box ("prompt_time_max_limit" x
// "prompt_time_min_limit" halves) it enters for its side; runs of three or more in that row and column
// vanish and score (short rows: the struck bubble with a like partner, or alone), the rows close up to
// the middle, the turn passes; a shot leaving the screen passes it ("sound_lose"). Won with no bubble
// left and the player ahead (not with "type_no_demo"). Counters "bonus_matrix" and "matrix_fill":
// font|x hundreds|x tens|x units|y; with "type_no_demo" debug texts in the "words" font. State text: the scores, the turn and every cell's state.
// Data keys of CBubblesSwap:
//   the location's game record:
//     "path": file name of the game description (root "TWordsDesc"); required.
//   the game description:
//     "Resource": file name of a resource script with the game's own pictures; default none (the
//     location's pictures only).
//     "alpha_matrix": text of eight whole numbers "x0|y0|dx|dy|columns|rows|a|b"; required (no grid without
//     it). The grid on the screen (the last two unused).
//     "iterations_matrix": text "a|b|c"; default empty (all 2). Each cell's start row by row: 0 no bubble, 1
//     the computer's, 2 neutral, 3 the player's.
//     "max_count": whole number, the looks: the sprites of "id" 1 to this; required (the bubbles have no look
//     without it).
//     "prompt_time_max_limit": number; default 0. Units, half the width of a bubble's hit box and the reach
//     of the aim line.
//     "prompt_time_min_limit": number, units, half the height of a bubble's hit box; default 0.
//     "bonus_matrix": text "font|x100|x10|x1|y"; default empty (none). The player's counter: font name and
//     the places of its three digits.
//     "matrix_fill": text, the computer's counter in the same form; default empty.
//     "type_no_demo": flag 0/1; default 0 (1: no win test, and debug texts in the "words" font).
//     "words": font name of the debug texts; default none.
//     "user_sound1", "user_sound2": sound names; default none. A removal of three or more on the player's and
//     on the computer's turn.
//     "sound_lose": sound name of a shot that leaves the screen; default none.
//   the game description, "Puzzle" > "field_data":
//     "position": x,y pair (elements "x", "y"), the field origin on the screen; default 0,0.
//   each sprite record (the items of "Sprites_Desc_States"):
//     "States": list of picture names, one element each; required (a sprite without one is not drawn).
//     Image k is the name at place k counted from 0; the first shows until the game picks another.
//     "position": x,y pair, the sprite's centre from the field origin; default 0,0.
//     "mutex": whole number, the sprite's role (below); default 0 (drawn, plays no part).
//     "id": whole number; default 0. 1 to "max_count" the looks, 100 and 101 the guns, 200 and 201 the shots.
//     "visible": flag 0/1; default 1 (0: not drawn).
//     "cursor": cursor name shown over the sprite; default none.
//   each look ("id" 1 to "max_count"), given to the cells at random:
//     "States": images 1 the computer's colour, 2 neutral, 3 the player's (four names at least); required.
//     "States_Error": images of a bubble under the aim; default empty.
//     "mutex": whole number; default 0 (10: the look itself is not drawn).
//   the player's and the computer's gun ("id" 100 and 101); the player's turns toward the pointer:
//     "States": its image; required.
//   the player's and the computer's shot ("id" 200 and 201); a press fires the player's:
//     "speed": number, units a second; default 1 (0: the shot misses at once; below 0 it flies backwards).
//     The player wins when no bubble is left and the player's counter is higher.
//     "press_sound": sound name of the shot; default none.
//     "user_sound1": sound name of the hit; default none.
//   Worked example: tests/minigames/harness/fixtures/BubblesSwapFixture.h
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "data/MiniGameRecords.h"
#include "minigames/shared/SetTemplateGame.h"

class BitmapFont;
class Font;

struct VirtSprite {
    TSpriteStates* pTemplate = nullptr;
    float x = 0.0f, y = 0.0f;
    int column = 0, row = 0;
    int mutex = 0;
    int nState = 0;
    bool bVisible = false;
    bool bHighlight = false;
};

class CBubblesSwap : public SetTemplateGame {
public:
    static constexpr int kAiming = 0, kResolving = 5, kFlying = 6, kWon = 10, kSettling = 11;
    static constexpr int kNone = 0, kComputer = 1, kNeutral = 2, kPlayer = 3, kRemoved = 4;
    static constexpr int kLookMutex = 10;

    ~CBubblesSwap() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;
    bool InitFromDescription(const std::string& fileName) override;
    virtual void SetupGame();

    bool BuildGrid();
    void AssignLooks();
    // The cells of row r or column c, in order.
    std::vector<VirtSprite*> Row(int r);
    std::vector<VirtSprite*> Column(int c);
    // The runs of three or more of the line appended to `matches`.
    void FindRuns(const std::vector<VirtSprite*>& line, bool isRow, std::vector<VirtSprite*>& matches) const;
    void RemoveMatches();
    void SettleRow(int r);
    void TraceAim(const engVector& from, const engVector& to);

    std::vector<VirtSprite> m_vCells;
    std::vector<VirtSprite*> m_vRowMatches, m_vColumnMatches;
    VirtSprite* m_pHitCell = nullptr;
    TSpriteStates* m_pHovered = nullptr;
    TSpriteStates *m_pPlayerGun = nullptr, *m_pComputerGun = nullptr, *m_pPlayerShot = nullptr,
                  *m_pComputerShot = nullptr, *m_pSpriteMainBub = nullptr;
    int m_nPlayerScore = 0, m_nOpponentScore = 0;
    Font* m_pDebugFont = nullptr;
    BitmapFont* m_pPlayerFont = nullptr;
    BitmapFont* m_pOpponentFont = nullptr;
    float m_fX0 = 0, m_fY0 = 0, m_fDX = 0, m_fDY = 0;
    int m_nColumns = 0, m_nRows = 0;
    engVector m_vShotDir;
    // Units x, tens x, hundreds x, y.
    int m_PlayerDigits[4] = {}, m_OpponentDigits[4] = {};
    bool m_bPlayerTurn = true;

private:
    void StepHover(TSpriteStates* under);
    void Aim(TSpriteStates* gun, const engVector& target);
    void Fire(TSpriteStates* shot, const engVector& target);
    // The shot back on its gun, "sound_lose", the turn passed.
    void Miss();
    void StepFlight(float dt);
    TSpriteStates* ShooterGun() const { return m_bPlayerTurn ? m_pPlayerGun : m_pComputerGun; }
    static void ReadCounter(const std::string& text, BitmapFont*& font, int (&digits)[4]);
    void DrawCounter(BitmapFont* font, const int (&digits)[4], int score) const;
    // With "type_no_demo": the cell under the pointer described at (50, 20), every cell's place on it.
    void DrawDebugTexts(const VirtSprite& cell, const engVector& pointer) const;
};
