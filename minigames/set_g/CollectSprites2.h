// The turn-and-eject dial (type 235): turn buttons ("mutex" 100) turn themselves and the tokens
// ("mutex" 200) of their group ("paint" = id - 100) by steps from "neighbors" or "need_angle"; a gate
// ("mutex" 300) pushes out the token of its group that points its way, and a token whose shape fits
// the receiver (id 102) is placed, else it slides back. "max_count" placed tokens win. The state
// text keeps seven values of every button and token.
// Data keys of CCollectSprites_2:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//     "step": number; default 0 (every turn and slide ends at once, with one log line). The speed: a turn
//     runs at "step" x 10 degrees a second, a slide at "step" / 10 (1 = 333 units a second).
//     "max_count": whole number; required (below 1 the game is never won): the placed tokens that win.
//     "sound_win": sound name; default none. A token placed.
//     "sound_lose": sound name; default none. A pushed-out token that does not fit (it slides back).
//   each sprite record ("mutex" 100 a turn button, 200 a token, 300 a gate, another only a look):
//     "States": sprite names; required: image 1 normal, 2 under the pointer, 3 placed.
//     "press_sound": sound name; default none. The sprite clicked.
//     "user_sound_place": sound name; default none. The pointer comes onto the sprite.
//   each turn button ("mutex" 100):
//     "id": whole number; required: 100 + its group. A click turns it and every token of the group.
//     "neighbors": list "a|b|c" of numbers, degrees; default none. The steps of its turns, used in turn
//     and round again.
//     "need_angle": whole number, degrees; default 0. The step of every turn when "neighbors" is empty.
//     "move_sound": sound name; default none. A turn starts.
//   each token ("mutex" 200):
//     "paint": whole number; required: its group (the turn button's "id" - 100).
//     "first_angle": whole number, degrees; default 0. Its angle at the start.
//     "need_angle": whole number, degrees; default 0. The orientation of its shape.
//     "min_height": number, pixels; default 0. How far a gate pushes it out along x.
//     "need_position": x,y point; default 0,0. Its place once placed.
//   each gate ("mutex" 300):
//     "vector_int": list of whole numbers, at least two; required (else the gate does nothing): the first
//     is the group it serves.
//     "first_angle": whole number, degrees; default 0. Its direction: a click pushes out the token of its
//     group that points this way.
//     "need_angle": whole number, degrees; default 0. The angle a placed token takes. A token fits when
//     its shape matches this plus the receiver's angle.
//   the sprite record "id" 102 (the receiver; none: no token fits, with one log line):
//     "rotate": number, radians; default 0. Its angle; a receiver that is a turn button or a token ("mutex"
//     100 or 200) starts at its "first_angle" instead and turns with its group.
//   Worked example: tests/minigames/harness/fixtures/SetGFixtures.cpp
#pragma once
#include <optional>
#include <string>

#include "minigames/shared/SetTemplateGame.h"

class CCollectSprites_2 : public SetTemplateGame {
public:
    static constexpr int kWaiting = 0, kTurning = 2, kSliding = 5, kSolved = 10;
    static constexpr int kButtonMutex = 100, kTokenMutex = 200, kGateMutex = 300;
    static constexpr int kReceiverId = 102;
    static constexpr int kPlacedGroup = 2;
    static constexpr int kImageNormal = 1, kImageHover = 2, kImagePlaced = 3;
    static constexpr int kValuesPerSprite = 7;

    CCollectSprites_2();
    ~CCollectSprites_2() override;

    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;
    bool InitFromDescription(const std::string& fileName) override;

    static bool IsSaved(const TSpriteStates& sprite) {
        return sprite.mutex == kButtonMutex || sprite.mutex == kTokenMutex;
    }
    // True once the tokens with "paint" 2 reach a "max_count" of at least 1.
    bool EnoughPlaced() const;
    // The step of the next turn of the button, in degrees: its "neighbors" entry at "brush" (the
    // list cycling, "brush" moving on), else its "need_angle".
    float NextTurnStep(TSpriteStates& button);
    // The button's click: the turn of its group, or the gate's push.
    void StartTurn(TSpriteStates& button);
    void StartPush(TSpriteStates& gate);
    // One frame of the turn; true while a sprite still turned.
    bool StepTurn(float dt);
    // One frame of the slide out or back.
    void StepSlide(float dt);

    int m_nPhase = kWaiting;
    TSpriteStates* m_pHoverSprite = nullptr;
    TSpriteStates* m_pSlideSprite = nullptr;
    TSpriteStates* m_pGateButton = nullptr;
    float m_fTurnStep = 0.0f;
    bool m_bSlidingOut = true;
};
