// Rings of pieces turned around buttons (type 164): a click on a button ("mutex" 5) gathers the
// pieces ("mutex" 10 or more) closer to it than "arroy_rotation" (0: 60); when they are its
// "sequence" (0: 4), each moves to its neighbour's place round the button ("type_no_demo": the
// direction), straight at the "step" speed or, with "CheckButtonNeed", along the circle at "step"
// radians a second ("step" 0 or below: 1). Key pieces ("mutex" 15) show image 2 on one of their
// "Points" (within 2) and play "user_sound1"; solved with every key piece on a target ("sound_win").
// Drawn unturned; the state text is every sprite's position.
// Data keys of CRotationAround6:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//     "arroy_rotation": number, pixels; default 0 (read as 60). How near a button a piece is gathered.
//     "step": number; default 0 (read as 1). The "MoveTowards" speed (1 = 333 units a second) of the
//     straight move, or radians a second of the circular one.
//     "CheckButtonNeed": flag 0/1; default 0. Set: the pieces move along the circle.
//     "type_no_demo": flag 0/1; default 0. The turning direction.
//     "sound_win": sound name; default none. Every key piece on a target.
//   each button ("mutex" 5):
//     "sequence": whole number; default 0 (read as 4). The ring's size: it turns only when it gathers as
//     many pieces.
//     "States": sprite names; required: image 1 normal, 2 under the pointer, 3 pressed.
//     "press_sound": sound name; default none. Clicked. "user_sound_rotate": played while its ring turns.
//   each piece ("mutex" 10 or more):
//     "position": x,y point; default 0,0. Its start place.
//   each key piece ("mutex" 15):
//     "Points": list of x,y points; required: its targets (within 2 pixels).
//     "States": sprite names; required: image 1 normal, 2 on a target.
//     "user_sound1": sound name; default none. It comes onto a target.
//   Worked example: tests/minigames/harness/fixtures/SetHTurningFixtures.cpp
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "data/MiniGameRecords.h"
#include "minigames/shared/SetTemplateGame.h"

class CRotationAround6 : public SetTemplateGame {
public:
    static constexpr int kWaiting = 0, kTurning = 2, kSolved = 10;
    static constexpr int kButtonMutex = 5, kPieceMutex = 10, kKeyMutex = 15;
    static constexpr int kImageNormal = 1, kImageHover = 2, kImagePressed = 3;
    static constexpr float kDefaultRadius = 60.0f;
    static constexpr float kOnTarget = 2.0f;

    ~CRotationAround6() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    bool InitFromDescription(const std::string& fileName) override;
    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;

    static bool IsOnTarget(const TSpriteStates* sprite);
    // Key pieces on a target show image 2 (with their sound); true when every key piece is on one.
    bool CheckSolved();

    std::vector<TSpriteStates*> m_Ring;
    int m_iState = kWaiting;
    TSpriteStates* m_pPressBtn = nullptr;
    float m_fRadius = kDefaultRadius;
    TSpriteStates* m_pHoverSprite = nullptr;
    float m_fTurned = 0.0f;

private:
    void Gather(TSpriteStates& button);
    void StepTurn(float dt);
};
