// Pieces sent along a network of paths (type 238): a piece ("mutex" 100) is picked, then a free node
// (210) it goes to along the shortest collected path of links ("vector_int") through waypoints, or
// through any sprites in the network mode ("CheckButtonNeed"), where a path through a held sprite
// is refused. In the flip mode ("type_no_demo") every move turns the piece over. Solved when every
// piece stands on a node of its colour ("paint"), face up in the flip mode. The state text is every
// sprite's "brush" (the node a piece stands on).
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
