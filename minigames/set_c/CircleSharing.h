// The rotating disc and its slot groups (type 326): a button turns the disc by a step, carrying the
// pieces on it; with the disc facing a slot group a click on the group's first piece moves it onto
// the disc's last free place, and a click on the disc's first piece moves it into the group's last
// free slot. Won when every slot holds its expected tag ("none" for an empty one); a complete group
// plays its movie. Groups: every "Slot", the last "Circle", "Rotate", "AddParams", "Sounds". The
// state text holds each slot's tag and piece name, then each disc place's.
// Data keys of CCircleSharing:
//   the keys of PuzzleBase (game/minigames/PuzzleBase.h), and in the behaviour file, "params", group "Circle":
//     "value": object name (in "puzzle_objects"); required (without it one log line: no disc). The disc.
//     "value2": whole number, degrees; default 0. Its start angle.
//     "value3": whole number, degrees; default 0. Added to its angle to find the slot group it faces.
//     "value4": object name (in "puzzle_objects"); default none. A companion that turns with it.
//     "actions": list of piece names (in "puzzle_objects"); default none. The pieces on the disc at the
//     start; each name is also its place's tag.
//     "points": x,y points, one a place; required with "actions": the disc's places.
//   the behaviour file, "params", each group "Slot" (a slot group):
//     "value": whole number, degrees; default 0. The disc angle at which it trades pieces; also its
//     pieces' angle.
//     "actions": list of piece names (in "puzzle_objects"); default none. One a slot: the piece standing in
//     it at the start (a name of no object leaves the slot empty).
//     "actions2": list of tags, one a slot; required: its start tag ("none" for an empty slot).
//     "actions3": list of tags, one a slot; required: its expected tag; all slots right win.
//     "points": x,y points, one a slot; required: its place.
//     "value2": movie name; default none. Played at "vec_val1" (x,y) when the group is complete.
//   the behaviour file, "params", group "Rotate":
//     "value": object name; required: the button that turns the disc.
//     "value2": number, degrees; default 0. One turn's step.
//     "value3": whole number, ms; default 1000. One turn.
//   the behaviour file, "params", group "AddParams":
//     "value": number, ms; default 1000. A piece's move between a group and the disc.
//   the behaviour file, "params", group "Sounds":
//     "value": sound name; default none. A turn.
//     "value2": sound name; default none. Looped while a piece moves.
//   Worked example: tests/minigames/harness/fixtures/SetCFixtures.cpp
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/MediaServices.h"
#include "data/ParamRecords.h"
#include "engine/util/engVector.h"
#include "minigames/shared/SetMiniGame.h"

class CMoviePlayer;

class CCircleSharing : public SetMiniGame {
public:
    // Phases: 0 waiting, 2 the disc turns, 3 a piece moves, 4 a turn ended, 7 a move ended (and
    // solved), 9 no parameters.
    static constexpr int kWaiting = 0, kTurning = 2, kMoving = 3, kTurnEnded = 4, kMoveEnded = 7, kNoParameters = 9;
    static constexpr const char* kNone = "none";

    struct Piece {
        std::string tag;
        std::string expected;
        CWorldObject* object = nullptr;
        engVector point;
    };
    struct SlotGroup {
        int angle = 0;  // degrees
        std::vector<Piece> slots;
        CMoviePlayer* movie = nullptr;
        bool complete = false;
        engVector movieOffset;
    };
    struct Disc {
        CWorldObject* object = nullptr;
        CWorldObject* companion = nullptr;
        int angleOffset = 0;  // degrees
        int angle = 0;        // degrees
        float trackedAngle = 0.0f;
        std::vector<Piece> places;
    };

    ~CCircleSharing() override;
    void InitGame() override;
    void InitGameAgain() override {}
    void OnReset() override { restored.clear(); }
    void UpdateGame(float dt) override;
    void RenderInterface() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const std::string& text) override;

    void ReadGroup(const TParam& group);
    void CarryDiscPieces();
    bool TestArrangement();
    void PlayCompleteGroupMovie(SlotGroup& group, float dt);
    // The facing angle for a move onto the disc (first normalisation) and into a group (second).
    int FacingOntoDisc() const;
    int FacingIntoGroup() const;

    std::vector<std::unique_ptr<SlotGroup>> groups;
    std::unique_ptr<Disc> disc;
    std::vector<TParam> parameterCopy;
    float startAngle = 0.0f;
    TParam addParams, soundParam;
    std::vector<std::string> restored;
    SoundChannelHandle moveSound;

private:
    void ClearGroups();
    bool Turn(CWorldObject* clicked);
    bool MoveOntoDisc(CWorldObject* clicked);
    bool MoveIntoGroup(CWorldObject* clicked);
    void ApplyRestored();
};
