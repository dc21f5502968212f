// The rotating disc and its slot groups (type 326): a button turns the disc by a step, carrying the
// pieces on it; with the disc facing a slot group a click on the group's first piece moves it onto
// the disc's last free place, and a click on the disc's first piece moves it into the group's last
// free slot. Won when every slot holds its expected tag ("none" for an empty one); a complete group
// plays its movie. Groups: every "Slot", the last "Circle", "Rotate", "AddParams", "Sounds". The
// state text holds each slot's tag and piece name, then each disc place's.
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
