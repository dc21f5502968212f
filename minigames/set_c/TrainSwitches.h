// Trains sent through track switches (type 327). Numbered points carry exits and a heading per
// exit; a switch object moves its point on to the next exit when clicked (not while a train lies
// over it). Trains wait for their delays, then run from point to point along the exits in use,
// turning to each exit's heading. A train at the end named as its destination disappears; any
// other end loses the attempt (the lose dialog or a new start). Solved when every train has
// reached its own end. A counter shows the trains not yet departed. No state of its own is saved.
// Data keys of CTrainsMove:
//   the keys of PuzzleBase (game/minigames/PuzzleBase.h), and in the behaviour file, "params", each group "Point":
//     "value2": whole number; required: the point's id.
//     "vec_val1": x,y point; default 0,0. Its place.
//     "actions": list of point ids; default none. Its exits.
//     "actions2": list of whole numbers, degrees, one an exit; default 0. The heading a train takes on it.
//     "value3": whole number; default 0. The exit in use at the start.
//     "value4": object name (in "puzzle_objects"); default none. Its switch, clicked to move on to the next
//     exit (not while a train lies over it).
//     "value": text; default a plain point. "Final" (exactly): an end.
//     "value5": text; default none. At an end, the destination it accepts; a train at another end loses.
//   the behaviour file, "params", each group "Train":
//     "value": object description name; required: every object of the game of it is one train.
//     "value2": whole number; required: the point id it starts running to.
//     "value3": text; required: its destination; every train at its own end wins.
//     "vec_val1": x,y point; default 0,0. The start place of the group's trains.
//     "value5": number, degrees; default 0. Their start heading.
//     "actions": list of numbers, seconds; default 3. The i-th train's departure delay.
//   the behaviour file, "params", group "AddParams":
//     "value": number, pixels a millisecond; default 1000 (also for 0; below 0 every run is the shortest).
//     The trains' speed.
//     "value2": number, ms; default 1000. A turn.
//     "value3": dialog name of the game screen's layout; default none (a lost attempt restarts at once).
//   the behaviour file, "params", group "Sounds":
//     "value", "value2", "value3", "value4": sound names; default none. A switch click, a train at its end,
//     a lost attempt, a departure.
//   the behaviour file, "params", group "Font":
//     "value": font name; default none (no counter). The counter of trains not yet departed.
//     "vec_val1", "vec_val2": x,y points; default 0,0. Its place below 10 and from 10 on.
//   Worked example: tests/minigames/harness/fixtures/SetCFixtures.cpp
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/ParamRecords.h"
#include "minigames/shared/SetMiniGame.h"

class CBaseGui;
class Font;

class CTrainsMove : public SetMiniGame {
public:
    static constexpr int kPlaying = 0, kNoParameters = 9;
    static constexpr float kDefaultSpeed = 1000.0f;
    static constexpr int kDefaultTurnMs = 1000;
    static constexpr float kDefaultDelay = 3.0f;

    struct TTrackPoint {
        int id = 0;
        std::string kind;
        std::string endName;
        CWorldObject* switchObject = nullptr;
        std::vector<int> exits;
        std::vector<int> headings;
        int exitIndex = 0;
        engVector at;
        bool IsFinal() const { return kind == "Final"; }
    };
    struct TTrain {
        static constexpr int kWaiting = 0, kRunning = 1, kTurning = 2, kArrived = 3;
        int phase = kWaiting;
        CWorldObject* object = nullptr;
        std::string destination;
        int nextPointId = 0;
        float timer = 0.0f;
        float delay = kDefaultDelay;
        float heading = 0.0f;
        CTrainsMove* m_pGame = nullptr;
        // False when the train stands at an end that is not its own.
        bool Step(float dt);
    };

    void InitGame() override;
    void UpdateGame(float dt) override;
    void RenderInterface() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const std::string& text) override;

    void ReadGroup(const TParam& group);
    TTrackPoint* FindPoint(int id);
    bool IsTrainOverSwitch(const TTrackPoint& point) const;
    void StartRun(TTrain& train);
    // Trains whose timer is below their delay.
    int TrainsWaiting() const;
    // Design units per millisecond ("AddParams" "value"; empty or 0: 1000).
    float Speed() const;
    int TurnMs() const;

    std::vector<TParam> paramList;
    std::vector<std::unique_ptr<TTrackPoint>> points;
    std::vector<std::unique_ptr<TTrain>> trains;
    TParam settings;
    TParam m_SoundParam;
    TParam fontParams;
    Font* font = nullptr;
    CBaseGui* loseDialogControl = nullptr;

private:
    void PlaySound(const std::string& name, const char* label) const;
    friend struct TTrain;
};
