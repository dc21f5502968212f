// Pieces sent along a network of paths (type 238): a piece ("mutex" 100) is picked, then a free node
// (210) it goes to along the shortest collected path of links ("vector_int") through waypoints, or
// through any sprites in the network mode ("CheckButtonNeed"), where a path through a held sprite
// is refused. In the flip mode ("type_no_demo") every move turns the piece over. Solved when every
// piece stands on a node of its colour ("paint"), face up in the flip mode. The state text is every
// sprite's "brush" (the node a piece stands on).
// Data keys of CMoveInPath_5:
//   the location's game record:
//     "path": file name of the game description (root "TWordsDesc"); required.
//   the game description:
//     "Resource": file name of a resource script with the game's own pictures; default none (the
//     location's pictures only).
//     "CheckButtonNeed": flag 0/1; default 0. 1: paths run through any sprites and one is refused while
//     a sprite on it holds a piece; 0: paths join two nodes through waypoints only.
//     "type_no_demo": flag 0/1; default 0 (1: the flip mode, every move turns the piece over and a
//     piece counts only face up).
//     "divide_min_lim": number, the travel speed (1 = 333 units a second); default 0 (a piece lands at
//     once).
//     "arroy_rotation": number, radians a second of the flip; default 0 (the flip ends at once). Below
//     0 the piece turns the other way round.
//     "steam_def_anim": movie name of the background, drawn at "arroy_pos" (x,y pair); default none.
//     "fire_anim": particle effect name of the win, at "fire_position" (x,y pair); default none.
//     "user_sound1": sound name played again while a piece travels; default none.
//     "back_translate_1": sound name played when the pointer comes onto a new sprite; default none.
//     "back_translate_2": sound name played when a piece sets off; default none.
//     "back_translate_3": sound name played when it arrives; default none.
//     "sound_win": sound name of the win and of a flip off its place; default none.
//     "sound_lose": sound name of a flip face down on its own colour; default none.
//   the game description, "Puzzle" > "field_data":
//     "position": x,y pair (elements "x", "y"), the field origin on the screen; default 0,0.
//   each sprite record (the items of "Sprites_Desc_States"):
//     "States": list of picture names, one element each; required (a sprite without one is not drawn).
//     Image k is the name at place k counted from 0; the first shows until the game picks another.
//     "position": x,y pair, the sprite's centre from the field origin; default 0,0.
//     "mutex": whole number, the sprite's role (below); default 0 (drawn, plays no part).
//     "id": whole number, the name the links and the pieces use; default 0.
//     "vector_int": list of whole numbers, the ids of the sprites this one links to; default empty.
//   each piece ("mutex" 100), chosen by a click, then sent to a free node by a click on it:
//     "sequence": whole number, the id of its start node (it starts on that node's place); default 0.
//     "paint": whole number, its colour; default 0.
//     "accept_good_state": flag 0/1; default 0 (1: the piece starts face down, turned half round).
//     "press_sound": sound name played when it is chosen; default none.
//     "States": images 1 normal, 2 under the pointer, 3 chosen, 4 on a node of its colour; required.
//     "visible": flag 0/1; default 1 (0: not drawn).
//   each node ("mutex" 210):
//     "paint": whole number, its colour; default 0. The game is won when every piece stands on a node
//     of its colour.
//     "press_sound": sound name played when a piece is sent to it; default none.
//     "States": images 1 normal, 2 under the pointer, 3 a possible target; required.
//   each other sprite, a waypoint:
//     "position": x,y pair, a point of the paths through it; default 0,0.
//   Worked example: tests/minigames/harness/fixtures/SetFFixtures.cpp
#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "core/MediaServices.h"
#include "engine/util/engVector.h"
#include "minigames/set_f/SetFGame.h"

class IMoviePlayer;

class CMoveInPath_5 : public SetFGame {
public:
    static constexpr int kPieceMutex = 100, kNodeMutex = 210;
    static constexpr int kPhaseChooseNode = 3, kPhaseMoving = 5, kPhaseTurning = 2;
    static constexpr int kImageOffered = 3, kImageInPlace = 4;
    static constexpr size_t kMostPaths = 10000, kMostSearchSteps = 200000, kLongestPath = 999;
    static constexpr float kPi = 3.1415927f, kFlipTolerance = 0.0872665f;

    // A path of the network: its first and last sprite and every sprite between, both included.
    struct PathRecord {
        TSpriteStates* start = nullptr;
        TSpriteStates* end = nullptr;
        std::vector<TSpriteStates*> chain;
    };

    CMoveInPath_5();
    ~CMoveInPath_5() override;

    bool InitFromDescription(const std::string& fileName) override;
    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;

    // Every piece on a node of its colour (face up in the flip mode); the looks of the normal mode.
    bool CheckPlaces();
    // Every path from the node, depth first in link order (at most 10,000 records in all).
    void CollectPaths(TSpriteStates& node);
    const PathRecord* FindPath(const TSpriteStates* from, const TSpriteStates* to) const;
    // Whether a sprite strictly inside the path holds a piece.
    bool PathBlocked(const PathRecord& path) const;
    static TSpriteStates*& Occupant(TSpriteStates& sprite) { return sprite.m_pTargetSprite; }

    std::vector<PathRecord> m_vPaths;
    TSpriteStates* m_pActiveItem = nullptr;
    const PathRecord* m_pPath = nullptr;
    size_t m_nPathStep = 0;
    TSpriteStates* m_pOnlyFreeNode = nullptr;
    int m_nParticle = -1;
    IMoviePlayer* m_pMovie = nullptr;
    SoundChannelHandle m_pMoveSound;
    size_t m_nSearchSteps = 0;

private:
    bool IsPiece(const TSpriteStates* s) const { return s && s->mutex == kPieceMutex; }
    bool IsNode(const TSpriteStates* s) const { return s && s->mutex == kNodeMutex; }
    bool IsFree(TSpriteStates& s) const { return IsNode(&s) && !Occupant(s); }
    bool Offered(const TSpriteStates& piece, TSpriteStates& node);
    void ShowFreeNodes(int image);
    void PutOnNode(TSpriteStates& piece);
    void Select(TSpriteStates& piece);
    void Deselect();
    void StepChoosePiece(TSpriteStates* pointed, bool click);
    void StepChooseNode(TSpriteStates* pointed, bool click, const engVector& pointer);
    void SendTo(TSpriteStates& node);
    void StepMoving(float dt);
    void StepTurning(float dt);
    void StepWon(float dt);
    void StopMoveSound();
    void CollectFrom(TSpriteStates& sprite, std::vector<TSpriteStates*>& chain, std::vector<bool>& onChain);
};
