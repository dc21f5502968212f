// The turning-carrier puzzle with pushers (type 173): sprites are split into stages and only the
// current stage is drawn and played. In stage 1 a click on a turning object turns it by its step
// and carries the pieces within its reach; once every piece of the stage stands on its target,
// stage 2 begins: pressing a row or column pusher moves every piece on the row or column of its
// target one step toward it, snapping it on when near. Solved when stage 2's pieces are placed.
// The state text holds per sprite its place and (polar angle, angle), then the stage; a save
// during a turn stores, and ends, the finished turn.
// Description: "sound_win". Sprites: "sequence" (the stage; 0 none, never drawn), "mutex" (100 a
// turning object, 200 a piece, 300 a row pusher, 400 a column pusher); a turning object's
// "angles" (the step in degrees, default 1, held to a full turn), "min_length" (the carry radius),
// "speed" (radians a second, default 1; none ends a turn at once), "user_sound_rotate",
// "press_sound"; a piece's "need_position" (its target; within 2 of (0, 0) none) and "min_length"
// (its snap distance); a pusher's "min_length" (its step) and "press_sound"; "first_angle"
// (degrees), "position", "parent"; images 1 normal, 2 under the pointer, 3 pressed.
// Data keys of CRotationAround7:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//     "sound_win": sound name; default none. Stage 2's pieces all placed.
//   every sprite record:
//     "mutex": whole number; default 0. 100 a turning object, 200 a piece, 300 a row pusher, 400 a column pusher.
//     "sequence": whole number; default 0 (never drawn nor hit). Its stage, 1 or 2.
//     "first_angle": whole number, degrees; default 0. Its angle.
//     "States": sprite names; required: image 1 normal, 2 under the pointer, 3 pressed.
//     "press_sound": sound name; default none. Clicked.
//   each turning object:
//     "angles": whole number, degrees; default 1. Its turn a click (at most a full turn).
//     "min_length": number, pixels; default 0. How near it a piece is carried.
//     "speed": number, radians a second; default 1 (0: a turn lands at once).
//     "user_sound_rotate": sound name; default none. Played while it turns.
//   each piece:
//     "need_position": x,y point; default 0,0 (within 2 of 0,0: no target). Its target.
//     "min_length": number, pixels; default 0. How near its target it snaps on in stage 2.
//   each pusher:
//     "min_length": number, pixels; default 0. Its push step (below 0, away from the targets).
//   Worked example: tests/minigames/harness/fixtures/SetHFixtures.cpp
#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "data/MiniGameRecords.h"
#include "engine/util/engVector.h"
#include "minigames/shared/SetTemplateGame.h"

class CRotationAround7 : public SetTemplateGame {
public:
    static constexpr int kWaiting = 0, kTurning = 2, kPusherHeld = 9, kSolved = 10;
    static constexpr int kTurnerMutex = 100, kPieceMutex = 200, kRowPusherMutex = 300, kColumnPusherMutex = 400;
    static constexpr int kImageNormal = 1, kImageHover = 2, kImagePressed = 3;
    // A target this close to (0, 0) is none; a piece this close to its target is placed.
    static constexpr float kPlacedDistance = 2.0f;
    // A turn step of the data is held to one full turn either way (a larger one could not end).
    static constexpr int kLargestTurnStep = 360;

    ~CRotationAround7() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;
    bool InitFromDescription(const std::string& fileName) override;

    // Every piece of the current stage with a target stands less than 2 from it; true without the
    // stage's group.
    bool CheckStagePlaced();
    const std::vector<TSpriteStates*>* CurrentGroup() const;
    // A carried piece's angle about the turning object (kept in the sprite's spare member); its
    // distance is kept in "max_height".
    static float& PolarAngle(TSpriteStates& sprite) { return sprite.m_fSpare; }

    std::vector<TSpriteStates*> m_vCarried;
    int m_iState = kWaiting;
    TSpriteStates* m_pPressObject = nullptr;
    TSpriteStates* m_pHoverSprite = nullptr;
    std::map<int, std::vector<TSpriteStates*>> m_Groups;
    int m_iStage = 1;

private:
    void StartTurn(TSpriteStates& object);
    void StepTurn();
    // The carried pieces moved round the object by the angle it turned.
    void CarryBy(const TSpriteStates& object, float delta);
    // The turn's end: the object's angle into [0, 2 pi), its image 1, the object and its pieces let
    // go; the next stage once the pieces are placed.
    void FinishTurn();
    void Push(const TSpriteStates& pusher);
};
