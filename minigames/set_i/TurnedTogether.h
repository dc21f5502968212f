// Pieces and switches turned together (type 137). Records of "mutex" 0 are scenery, 100 switches,
// 666 indicators (image 4 while the record whose "mutex" is their "paint" shows image 4), any other
// "mutex" pieces. A key-down on a piece turns it by "step" degrees and each record its "Points"
// name (x its "mutex") by y degrees, at each one's "speed" (radians a second); a piece with one of
// its right angles ("vector_int", degrees) shows image 4. A key-down on a switch moves its state
// ("brush", 1 to n - 1, n its "States" names over "sequence") on by one and each switch its
// "Points" name (x an "id") by y; a switch in its "need_state" shows look 3. Won when every piece
// with right angles is right and every switch wanted: the completion flag. The skip turns every
// piece to its first right angle and gives every switch its wanted state, then completes. Input
// waits 500 ms. The state text is every record's angle, a turn first ended.
// Data keys of CRotateObject:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//     "step": number, degrees a clicked piece turns by; default 0.
//   each piece (a sprite whose "mutex" is neither 0, 100 nor 666):
//     "first_angle": whole number, degrees, its start angle; default 0.
//     "vector_int": list of whole numbers, degrees, its right angles (within 0.2 radian); default empty (it takes no
//     part in the win test).
//     "Points": list of x,y pairs, the records that turn with it: x their "mutex", y their turn in degrees; default
//     empty.
//     "speed": number, radians a second of its turn; default 1.
//     "user_sound_rotate": sound name; default none. The piece clicked.
//     "States": sprite names; required: looks 1 normal, 2 hovered, 3 turning, 4 right.
//   each switch ("mutex" 100):
//     "first_state": whole number, its start state (from 1); default 0.
//     "sequence": whole number, images a state (the states are its "States" names over it); required (at least 1).
//     State s shows image (s - 1) x "sequence" + k, k 1 normal, 2 hovered, 3 right.
//     "need_state": whole number, its wanted state; default 0.
//     "Points": list of x,y pairs, the switches moved with it: x their "id", y the change of their state; default
//     empty.
//     "press_sound": sound name; default none. The switch clicked.
//   each indicator ("mutex" 666):
//     "paint": whole number, the "mutex" of the piece it watches (image 4 while that piece is right, else 1); default
//     0.
//   Worked example: tests/minigames/harness/fixtures/SetIFixtures.cpp
#pragma once
#include <optional>
#include <string>

#include "data/MiniGameRecords.h"
#include "minigames/shared/SetTemplateGame.h"

class CRotateObject : public SetTemplateGame {
public:
    static constexpr int kWaiting = 0, kTurning = 5, kSolved = 10, kSkipping = 11;
    static constexpr int kSceneryMutex = 0, kSwitchMutex = 100, kIndicatorMutex = 666;
    static constexpr int kImageNormal = 1, kImageHover = 2, kImageTurning = 3, kImageRight = 4;
    static constexpr int kLookNormal = 1, kLookHover = 2, kLookRight = 3;
    // Input waits until more than 500 ms have passed.
    static constexpr uint32_t kGateMs = 501;

    CRotateObject();
    ~CRotateObject() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    void Update(float dt) override;
    void Render() override;
    // Reset, then the skip's turn (state 11); false: the game completes itself when it has ended.
    bool Skip() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;
    bool InitFromDescription(const std::string& fileName) override;

    static bool IsSwitch(const TSpriteStates* s) { return s && s->mutex == kSwitchMutex; }
    static bool IsIndicator(const TSpriteStates* s) { return s && s->mutex == kIndicatorMutex; }
    static bool IsPiece(const TSpriteStates* s) {
        return s && s->mutex != kSceneryMutex && !IsSwitch(s) && !IsIndicator(s);
    }
    // A switch's number of states: its "States" names over its "sequence".
    static int StatesOf(const TSpriteStates& sw);
    // Look k of the switch's state.
    void ShowSwitchLook(TSpriteStates* sw, int look);
    // Sets the looks of pieces, switches and indicators; true when every piece with right angles is
    // right and every switch stands in its wanted state.
    bool CheckSolved();

    int m_nGameState = kWaiting;
    TSpriteStates* m_pOverSprite = nullptr;
    TSpriteStates* m_pPressSpt = nullptr;
    float m_fStepAngle = 0.0f;

private:
    void StartRecords();
    void StepHover(TSpriteStates* hit);
    void PressSwitch(TSpriteStates& sw);
    void PressPiece(TSpriteStates& piece);
    // One step of the running turn; false once it has ended.
    bool StepTurn(float dt);
    // One step of the skip's turn; false once every piece stands on its first right angle.
    bool StepSkip(float dt);
};
