// The energy chain of turned pieces (293): pieces ("mutex" 100) whose ports ("direction:id" per
// orientation in "Animations") are turned a step a click; energy flows from the sources (ids 1000 to
// 1003) through ports that face each other; a source newly reaching the target (id 2000) plays its
// movie. Won when every source present reaches the target, complete one second later.
// Data keys of EnergyChain_5:
//   the location's game record:
//     "path": file name of the game description (root "TWordsDesc"); required.
//   the game description:
//     "Resource": file name of a resource script with the game's own pictures; default none (the
//     location's pictures only).
//     "user_sound1": sound name played when the pointer comes onto a sprite; default none.
//     "show_skip": flag 0/1; default 0 (the skip ends the game at once). 1: the skip turns every piece to
//     its "need_angle".
//     "CheckButtonNeed": flag 0/1; default 0 (1: every sprite's "id" and orientation are written).
//   the game description, "Puzzle" > "field_data":
//     "position": x,y pair (elements "x", "y"), the field origin on the screen; default 0,0.
//   each sprite record (the items of "Sprites_Desc_States"):
//     "States": list of picture names, one element each; required (a sprite without one is not drawn).
//     Image k is the name at place k counted from 0; the first shows until the game picks another.
//     "position": x,y pair, the sprite's centre from the field origin; default 0,0.
//     "mutex": whole number, the sprite's role (below); default 0 (drawn, plays no part).
//     Images: 1 normal, 2 under the pointer (with a "mutex" not 0), 3 pressed or turning, 4 powered.
//     "id": whole number, the name ports use; default 0. 1000 to 1003 are the sources, 2000 the target.
//     "parent": whole number, the "id" its place is relative to; default none.
//     "visible": flag 0/1; default 1 (0: not drawn).
//     "cursor": cursor name shown over the sprite; default none.
//     "States_Over": list of picture names; default empty. An overlay shown with the same image number,
//     at "need_position2" (x,y pair, on the screen).
//     "Animations": list of texts; default empty (no ports). The port sets, one per
//     orientation: "dir:id|dir:id" (a direction in degrees and the "id" of the neighbour it leads to). Energy flows
//     between two sprites whose ports name each other.
//     "first_angle": whole number, degrees, the start angle; its orientation is "first_angle" / 90; default
//     0.
//   each source ("id" 1000, 1001, 1002, 1003), feeding energy when "accept_good_state" is 1:
//     "accept_good_state": flag 0/1; default 0 (the source feeds nothing). The game is won when every source
//     present reaches the target.
//     "movie": movie name played when it newly reaches the target; default none. At "particle_fx_delta" (x,y
//     pair, on the screen: the field origin is not added).
//     "movie2": movie name; default none. Played in place of "movie" when source 1000's path is exactly
//     its "vector_int".
//     "vector_int": list of whole numbers, on source 1000 the path of "id"s that chooses "movie2"; default
//     empty.
//   each turnable piece ("mutex" 100), turned by a click:
//     "rotate": number, degrees per turn (the orientation moves on by one); default 0.
//     "speed": number, radians a second of the turn; default 1 (0: at once).
//     "need_angle": whole number, degrees, its solved angle for the skip; default 0.
//     "vector_int": list of whole numbers, the "id"s of pieces that turn with it; default empty.
//     "press_sound": sound name of the click; default none.
//     "user_sound_rotate": sound name played while it turns; default none.
//   Worked example: demo/generator/cellar_chain.cpp; tests/minigames/harness/fixtures/EnergyChain5Fixture.h
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/MiniGameRecords.h"
#include "engine/util/engVector.h"
#include "minigames/shared/SetTemplateGame.h"

class EnergyChain_5 : public SetTemplateGame {
public:
    // The base's m_nState: idle, turning, source movies, the skip's turn, solved.
    static constexpr int kIdle = 0, kTurning = 5, kMovies = 8, kSkipTurn = 9, kSolved = 10;
    static constexpr int kFirstSource = 1000, kLastSource = 1003, kTarget = 2000, kPiece = 100;
    static constexpr int kImageNormal = 1, kImageHover = 2, kImageTurning = 3, kImagePowered = 4;
    static constexpr uint32_t kGateMs = 501;  // more than 500 ms
    static constexpr float kSolvedWait = 1.0f;

    ~EnergyChain_5() override;

    bool Init() override;
    void Update(float dt) override;
    void Render() override;
    bool Skip() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;
    bool InitFromDescription(const std::string& fileName) override;

    // The (direction, id) ports of the sprite's current orientation ("brush").
    std::vector<std::pair<int, int>> GetPorts(const TSpriteStates& sprite) const;
    // Powers from every source present; true when each reaches the target (also with no source).
    bool RefreshConnections();
    // Whether the sprite is powered (its "accept_good_state").
    static bool Powered(const TSpriteStates& sprite) { return sprite.accept_good_state; }
    static bool IsSource(const TSpriteStates& sprite) { return sprite.id >= kFirstSource && sprite.id <= kLastSource; }

    uint32_t m_nConnected = 0;  // bit k: source 1000 + k reached the target at the last refresh
    float m_fSolvedTimer = 0.0f;
    TSpriteStates* m_pHovered = nullptr;
    TSpriteStates* m_pPressSpt = nullptr;
    std::vector<int> m_vPath;

private:
    void ClearPower();
    void ShowImage(TSpriteStates& sprite, int image);
    void RefreshImages();
    void Propagate(TSpriteStates& sprite, bool& reached);
    bool StartNewSourceMovies();
    void PlaceFromDescription();
    void StepHover(TSpriteStates* found);
    // Image 3, the target angle a "rotate" on, the next orientation.
    void StartTurn(TSpriteStates& piece);
    std::vector<TSpriteStates*> TurningGroup();
    void StepTurning();
    void StepMovies(float dt);
    void StepSkipTurn();
    // Turns the angle toward the target at the speed; true while it still moves (no speed: at once).
    bool TurnToward(TSpriteStates& sprite, float target);
    engVector AbsolutePosition(const TSpriteStates& sprite) const;
    void DrawIds(const TSpriteStates& sprite, const engVector& at) const;

    int m_nCurrentSource = 0;
    std::vector<std::pair<int, int>> m_vVisited;
};
