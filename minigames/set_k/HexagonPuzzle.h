// The hexagon board game (type 76): the player's chips (colour 1) against two computer colours (2, 3)
// on cells read from "random_objects". A chip copies itself one step or jumps two steps to an empty
// cell and every neighbouring chip of another colour takes its colour; the computer colours answer
// with the move of the greatest immediate gain. The game ends on a full board, without player chips
// or without computer chips, or when no colour can move; a tie or better wins.
// Data keys of CHexagonPuzzle:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//     "random_objects": list of texts; required. One a cell in board order: items "id=" the owner (0 empty, 1 to 3 a
//     colour), "x=", "y=" its place (whole numbers) joined by "|".
//     "width_segment", "height_segment": whole numbers, a cell's width and height; required (0: no cell has
//     neighbours).
//     "back_counter_check_spt1": dialog name of the lose dialog; default "MinigameHexagonLoseDialog".
//     "back_counter_check_spt2": dialog name of the win dialog; default "MinigameHexagonWinDialog".
//     "CheckButtonNeed": flag 0/1; default 0. Set: a won game shows no win dialog and goes to the final effect.
//     "max_time_limit": number, seconds from the win to the final effect; default 0.
//     "user_particle2": particle name of the final effect; default none (the game completes at once).
//     "back_fx_up_pos": x,y point, its place; default 0,0.
//     "type_no_demo": flag 0/1; default 0. Set: a computer colour scores only the player's chips around a cell.
//     "blink_mg_objects_particle": flag 0/1; default 0. Set: the computer aims at a random score.
//     "bonus_matrix": text; default empty. Not empty: chips drawn centred and turning.
//     "back_fx", "back_fx_pos": particle name and x,y point of a background effect; default none, 0,0.
//     "particle_effect": particle name of the sparkles on chips; default none.
//     "particle_effect_time": number, seconds between two sparkle runs; default 0.
//     "max_count": whole number, sparkle points a run; default 0.
//     "user_particle_fx_delta": x,y offset of a sparkle from its cell; default 0,0.
//     "accept_particle": particle name, one a converted chip; default none.
//     "gun_anim": movie name of an overlay movie; default none.
//     "steam_def_anim", "steam_right_anim", "dynamic_border_spt": font names; default none. The counts of colours 1,
//     2 and 3.
//     "fire_position", "steam_position", "dynamic_border_local_position": x,y points; default 0,0. Where those counts
//     are drawn.
//     "back_translate_1" to "back_translate_5": sound names; default none. In turn a chip selected, a move started,
//     chips converted, the game lost, the game won.
//     "user_sound1", "user_sound2": sound names of conversions by the player and by the computer; default none.
//   each chip record ("mutex" 1 the player's, 2 and 3 the computer's; the last of each is used):
//     "States": sprite names; required: looks 1 normal, 2 hovered, 3 selected.
//     "drop_spt": movie name; default none. Not empty: the colour's chips are drawn as this movie.
//     "movie", "movie2": movie names, the colour's conversion movies; default none.
//     "user_sound1": sound name; default none. The colour's chip in flight.
//     "user_sound3", "cursor": sound and cursor name of the player's chip under the pointer; default none.
//   the destination highlights ("mutex" 10 two steps away, 11 one step) and the board ("mutex" 666):
//     "States": sprite names; required: image 0 drawn (the board at its "position").
//   Worked example: demo/generator/boathouse_hexagon.cpp; tests/minigames/harness/fixtures/SetKFixtures.cpp
#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/util/engVector.h"
#include "minigames/shared/SetTemplateGame.h"

class BitmapFont;
class CBaseGui;
class IMoviePlayer;
class Sprite;

struct THexCell {
    int owner = 0;
    int previousOwner = 0;
    engVector position;
    int displayState = 1;
    std::set<int> nearCells;  // indexes in m_Cells
    std::set<int> farCells;
};

struct THexMove {
    int colour = 0;
    int from = -1;
    int to = -1;
};

struct THexFlyParticle {
    int emitter = -1;
    engVector start;
    engVector target;
};

class CHexagonPuzzle : public SetTemplateGame {
public:
    static constexpr int kNotBuilt = -1, kPlayerTurn = 0, kFlight = 1, kArrival = 2, kConversion = 3, kComputerChooses = 4,
                         kComputerWaits = 5, kGameOver = 6, kFinalEffect = 7;
    static constexpr int kShowNormal = 1, kShowHover = 2, kShowSelected = 3, kShowNear = 4, kShowFar = 5;
    static constexpr int kFarHighlightMutex = 10, kNearHighlightMutex = 11, kBoardMutex = 666;
    static constexpr float kFlightSpeed = 5.0f;
    static constexpr float kComputerDelay = 0.5f;

    CHexagonPuzzle();
    ~CHexagonPuzzle() override;

    bool Init() override;
    bool InitFromDescription(const std::string& fileName) override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    void Reset() override;
    void Update(float dt) override;
    void Render() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;

    // ---- the board ----
    void BuildBoard();
    int GetCellAt(const engVector& point) const;  // -1 none
    int GetMoveKind(int from, int to) const;       // 0 none, 1 a copy, 2 a jump
    bool IsNearNeighbour(int from, int to) const;
    int CountNeighboursOfColour(int cell, int colour) const;
    void HighlightDestinations(int cell);
    void ClearHighlights();
    int CountChips(int colour) const;
    bool HasEmptyCell() const;
    bool PlayerWins() const;

    // ---- the computer ----
    // The move list: moves by score (ascending), those of one score in the order they were added.
    using MoveList = std::map<int, std::vector<THexMove>>;
    // Every move of the chip on `from`, added to the list under its score.
    void CollectMoves(int from, MoveList& list) const;
    bool CanMove(int colour) const;
    void ChooseOpponentMove();

    // ---- turns ----
    void StartMove(int colour, int from, int to, int kind);
    void OnWinDialogClosed();
    void OnLoseDialogClosed();

    // ---- presentation ----
    IMoviePlayer* GetConversionMovie(int cell) const;
    void RewindConversionMovies();
    void PreviewConversions(int hovered);
    void UpdatePreviewMovies(float dt);
    void PickSparkleCells();
    void DestroyFlyEmitters();
    engVector GetChipDrawPosition(const Sprite* image, const engVector& point) const;
    // The cell standing at a listed position (-1 none).
    int CellAtPosition(const engVector& position) const;
    // Whether a particle of a fly from `start` toward `target` has reached the target in both axes.
    static bool ParticleReachedTarget(const engVector& start, const engVector& target, const engVector& particle);

    std::vector<THexCell> m_Cells;
    int m_nCurrentColour = 0;
    int m_nMovingColour = 0;
    int m_nMoveFrom = -1, m_nMoveTo = -1;
    engVector m_vMovingChipPos;
    float m_fCellWidth = 0, m_fCellHeight = 0, m_fNeighbourTolX = 0, m_fNeighbourTolY = 0;
    TSpriteStates* m_pPlayerChip = nullptr;
    TSpriteStates* m_pChip2 = nullptr;
    TSpriteStates* m_pChip3 = nullptr;
    TSpriteStates* m_pNearHighlight = nullptr;
    TSpriteStates* m_pFarHighlight = nullptr;
    TSpriteStates* m_pBoardRecord = nullptr;
    int m_nHoverCell = -1, m_nSelectedCell = -1;
    THexMove m_OpponentMove;
    float m_fOpponentDelay = 0;
    bool m_bOpponentToggle = false;
    float m_fEndTimer = 0;
    CBaseGui* m_pLoseDialog = nullptr;
    CBaseGui* m_pWinDialog = nullptr;

    std::vector<engVector> m_ConversionCells;
    std::vector<THexFlyParticle> m_FlyParticles;
    std::array<IMoviePlayer*, 3> m_pDropMovie{};
    // [new colour - 1][previous colour - 1]; the diagonal stays null.
    std::array<std::array<IMoviePlayer*, 3>, 3> m_pConversionMovie{};
    IMoviePlayer* m_pOverlayMovie = nullptr;
    std::array<BitmapFont*, 3> m_pCountFont{};
    int m_hBackEmitter = -1, m_hSparkleEmitter = -1, m_hFinalEmitter = -1;
    std::vector<engVector> m_SparklePositions;
    float m_fSparkleDelay = 0;

private:
    TSpriteStates* ChipRecord(int colour) const;
    void ReadCells();
    void FindNeighbours();
    void PrepareMedia();
    void UpkeepMedia(float dt);
    void UpdatePlayerTurn(float dt);
    void SetCursorOfPlayerChip();
    void UpdateMovingChip(float dt);
    void ConvertNeighbours();
    void UpdateConversion(float dt);
    bool AdvanceFlyParticles(float dt);
    bool AdvanceConversionMovies(float dt);
    void UpdateOpponentDelay(float dt);
    void EndGame();
    void UpdateGameOver(float dt);
    void UpdateFinalEffect(float dt);
    void StartFlyParticle(int target, int converted);
    void PlayUnlessPlaying(const std::string& name, const char* label);
    bool DialogVisible(CBaseGui* dialog) const;
    void ShowDialog(CBaseGui* dialog);
    void RenderCells(const engVector& pointer, uint32_t colour);
    void RenderMovieAt(IMoviePlayer* movie, const engVector& at);
    void RenderCounts(uint32_t colour);
    void DestroyMovies();
};
