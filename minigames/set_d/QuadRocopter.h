// The flyer through the clouds (type 311): a field of rows of cloud objects ("field"), each row with
// a start object and an indicator; slowing objects placed on some cells ("cloud_object") and ghosts
// wandering the field ("ghost"). A fresh press on an available start sends the flyer ("flyer") from
// 200 units left of the row to its last cell's centre: clouds it passes turn, a slowing object slows
// it, a ghost puts the row back (or the whole game, "field" "value4"). A finished flight advances
// the row's indicator and the end object ("end_control"); the conditions decide the win. The game
// keeps no state text.
// Data keys of QuadRocopter:
//   the keys of PuzzleBase (game/minigames/PuzzleBase.h); the solve moves "final_object" one state on. And these:
//   the behaviour file, list "params", group "field":
//     "value2", "value3": whole numbers, the grid's columns and rows; required.
//     "vec_val1": x,y pair, the top left of cell 0,0; default 0,0.
//     "vec_val2": x,y pair, a cell's width and height; default 0,0.
//     "actions": list of object names; required. One per row: every object of that name is the row's cloud of
//     a column, in order. Clouds the flyer passes go to state 1; the "conditions" decide the win.
//     "actions2": list of object names, each row's start object (a click flies the row); required.
//     "actions3": list of object names, each row's indicator, moved on by a done flight; default empty.
//     "value4": whole number; default 0 (touching a ghost puts the row back). Not 0: it resets the whole
//     game.
//   the behaviour file, list "params", group "flyer":
//     "value": object name of the flyer, flying from 200 units left of a row to its last cell; required.
//     "value2": number, its speed (1 = 333 units a second); required (with 0 it never arrives).
//   the behaviour file, list "params", group "cloud_object":
//     "value": object name shared by the slowing objects placed on cells; default none.
//     "value2": whole number, the highest random start state of one; default 0.
//     "value3": number, the speed factor while the flyer touches one; default 0 (it stops).
//   the behaviour file, list "params", group "ghost":
//     "value": object name shared by the ghosts wandering over the field; default none.
//     "value2": number, their speed (1 = 333 units a second); default 0.
//   the behaviour file, list "params", group "crazy_control":
//     "value": whole number; default 0 (no ghost turns crazy). A ghost turns crazy for a second when a random
//     number modulo it is 2.
//   the behaviour file, list "params", group "end_control":
//     "value": object name of the end object, moved on by a done flight; default none.
//     "value2": whole number, its state after a reset; default 0.
//   the behaviour file, list "params", group "Sounds":
//     "value", "value2", "value3": sound names of a flight (looped), a crash and a done row; default none.
//   Worked example: tests/minigames/harness/fixtures/QuadRocopterFixture.h
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "data/ParamRecords.h"
#include "core/MediaServices.h"
#include "engine/util/engVector.h"
#include "minigames/shared/SetMiniGame.h"

class QuadRocopter : public SetMiniGame {
public:
    static constexpr int kWaiting = 0, kFlying = 1;
    static constexpr float kLaunchLeft = 200.0f, kFadeSpeed = 240.0f;
    // Passes of the slowing objects' placement that may place none before the rest stay put.
    static constexpr int kFruitlessPasses = 100;

    struct TSkyCell {
        CWorldObject* cloud = nullptr;
        CWorldObject* companion = nullptr;
    };
    struct TGhost {
        CWorldObject* object = nullptr;
        engVector direction;
        bool crazy = false;
        float crazyTime = 0;
    };

    ~QuadRocopter() override;
    void Update(float dt) override;
    void Reset() override { InitGameAgain(); }
    void OnDifficultyChanged() override;
    void ResolveObjects() override {}
    void InitGame() override;
    // The reset: the flyer waiting, starts, indicators and clouds to 0, the end object to its reset
    // state, the flight sound stopped.
    void InitGameAgain() override;
    void UpdateGame(float dt) override;
    void OnSkip() override;
    bool IsComplete() override { return CObjectActionGame::IsComplete(); }
    // No state text: the saved game keeps the one it had.
    std::optional<std::string> SaveState() override { return PuzzleBase::SaveState(); }
    bool LoadState(const std::string& text) override { return PuzzleBase::LoadState(text); }

    engVector CellPosition(int column, int row) const;
    // The start's index when it is available (state 0), else -1.
    int FindStartIndex(CWorldObject* object) const;
    void ResetRow();
    // False when the flight met a ghost (the row or the game is put back).
    bool CheckFlight();
    void BuildSky(const TParam& field);
    void PlaceCompanions(const TParam& cloudGroup);
    void BuildGhosts(const std::string& name);
    void SteerGhost(TGhost& ghost, float dt);

    std::vector<std::vector<TSkyCell>> rows;
    engVector origin, cellSize;
    bool heldLast = false;
    std::vector<CWorldObject*> starts, indicators;
    int columns = 0, rowCount = 0;
    int flightRow = -1;
    engVector flightTarget;
    int flyerState = kWaiting;
    CWorldObject* flyer = nullptr;
    float flyerSpeed = 1.0f, speedFactor = 1.0f;
    std::vector<TGhost> ghosts;
    float ghostFade = 0;
    bool restartAll = false;
    float ghostSpeed = 0.1f, slowFactor = 0.5f;
    CWorldObject* endObject = nullptr;
    int endState = 0;
    int crazyDivisor = 20;
    TParam soundsParam;
    SoundChannelHandle flightSound;

private:
    void StopFlightSound();
    std::vector<CWorldObject*> Collect(const std::string& name);
};
