// The turn-and-eject dial (type 235): turn buttons ("mutex" 100) turn themselves and the tokens
// ("mutex" 200) of their group ("paint" = id - 100) by steps from "neighbors" or "need_angle"; a gate
// ("mutex" 300) pushes out the token of its group that points its way, and a token whose shape fits
// the receiver (id 102) is placed, else it slides back. "max_count" placed tokens win. The state
// text keeps seven values of every button and token.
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
