// Pieces on overlapping rings turned by buttons (type 240): a button ("mutex" 7) takes the pieces
// ("mutex" 15) in reach of its ring whose image overlaps the ring's, and when they are exactly the
// ring's "sequence" each moves one place on, along the circle, turning about the ring's centre or
// straight. Solved when every piece lies within 5 of a point of its target set (id "paint" + 100).
// The background movie is drawn between the sprites with a "dialog" and the others. The state text
// lists every piece's position in list order.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/util/engVector.h"
#include "minigames/set_f/SetFGame.h"

class IMoviePlayer;

class CRotationAround_16 : public SetFGame {
public:
    static constexpr int kButtonMutex = 7, kRingMutex = 5, kPieceMutex = 15;
    static constexpr int kPhaseTurning = 2;
    static constexpr int kTargetSetOffset = 100;
    static constexpr int kDefaultSequence = 4;
    static constexpr float kDefaultGrabRadius = 60.0f;
    // A piece lies on a target point when nearer than this.
    static constexpr float kOnPointReach = 5.0f;

    CRotationAround_16();
    ~CRotationAround_16() override;

    bool InitFromDescription(const std::string& fileName) override;
    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;

    // Every piece on a point of its target set (looks and sounds as it checks).
    bool CheckWin();
    // The pieces ring R takes: in reach and overlapping its image (or mask).
    void CollectGroup(TSpriteStates& ring);
    bool IsPieceOnPoint(TSpriteStates& piece);

    std::vector<TSpriteStates*> m_vGroup;
    TSpriteStates* m_pPressBtn = nullptr;
    float m_fGrabRadius = kDefaultGrabRadius;
    float m_fTurned = 0.0f;
    float m_fStep = 1.0f;
    bool m_bHoverSoundPlayed = false;
    bool m_bAscending = true;
    IMoviePlayer* m_pMovie = nullptr;

private:
    bool IsButton(const TSpriteStates* s) const { return s && s->mutex == kButtonMutex; }
    bool IsPiece(const TSpriteStates* s) const { return s && s->mutex == kPieceMutex; }
    void StartTurn(TSpriteStates& button);
    void StepTurn(TSpriteStates* pointed, float dt);
    void EndTurn(TSpriteStates* pointed);
    void StepButtonHover(TSpriteStates* pointed);
};
