// Tokens swapped and carried round a centre (type 523). The tokens stand around a centre object and
// always face it. A swap button exchanges the places of the two tokens nearest to its two points,
// passing each other about their midpoint; a control button turns the wheel and carries every token
// round the centre by its turn. Each token shows one state while off its target bearing and another
// while on it; the game is solved when every token is on target. No state text of its own; the
// skip is the framework's.
#pragma once
#include <string>
#include <vector>

#include "data/ParamRecords.h"
#include "engine/util/engVector.h"
#include "minigames/shared/SetMiniGame.h"

class CRotateSwapAround : public SetMiniGame {
public:
    static constexpr int kPlaying = 0, kSolved = 10;
    static constexpr int kLinear = 1, kWheelEasing = 20;  // ease_linear, ease_inOutSin
    static constexpr int kWheelTurnMs = 1000;
    static constexpr float kFinishDt = 0.1f;  // s
    // Passes of FinishTweens before it gives up on a tween that never ends.
    static constexpr int kMostFinishPasses = 100;

    void InitGame() override;
    void UpdateGame(float dt) override;
    void RenderInterface() override;
    void OnSkip() override;
    // The location lets go of the game: every running move is played to its end.
    void OnLocationRelease() override { FinishTweens(); }

    // Turns the token to face the centre: 0 straight above it, pi / 2 to its right.
    static void FaceCentre(CWorldObject* token, CWorldObject* centre);
    void OrientObjects();
    // Sets token i's state for its bearing; true while it is off target (a missing token is on).
    bool CheckObject(size_t index);
    int CountMisplaced();
    void SwapNearest(const engVector& first, const engVector& second, float swing);
    void OrbitObject(CWorldObject* token, CWorldObject* centre, size_t button);
    void FinishTweens();
    bool AnyTweenRunning() const;
    // The two points of swap entry i (the running game's offset added); false unless it gives two.
    bool SwapPoints(size_t index, engVector& first, engVector& second) const;
    CWorldObject* Centre() const;

    TParam swapObjects, swapButtons, controlButtons, addParam, circle;
    bool debug = false;
    bool skipHeld = false;  // the skip has stopped the game's own steps

private:
    void ReadGroups();
    void PressControl(size_t button);
    void HandleClick(CWorldObject* clicked);
    int SwapLegMs() const;
    int OrbitMs() const;
};
