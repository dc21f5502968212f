// The swap into place (type 241): a click picks a piece ("mutex" 100; image 3 when it has four
// images), a second click swaps the two pieces' places and angles ("first_angle" degrees at the
// start). After every swap, one with itself too, every piece shows image 1 and the game is won when
// each stands exactly on one of its "Points" (a piece without points never does). "press_sound" on
// every click of a piece and the second piece's "user_sound2", each unless playing already. The
// "fire_anim" emitter is made with the game and never started. No state text.
#pragma once
#include <string>

#include "data/MiniGameRecords.h"
#include "minigames/set_f/SetFGame.h"

class CAssembleSprites : public SetFGame {
public:
    static constexpr int kPieceMutex = 100;
    static constexpr float kPi = 3.1415927f;

    CAssembleSprites();
    ~CAssembleSprites() override;

    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    bool InitFromDescription(const std::string& fileName) override;

    // The piece picked, or the swap with the one picked before and the win test after it.
    void ClickPiece(TSpriteStates& piece);
    // Every piece shows image 1; true when each stands on one of its "Points".
    bool WinTest();
    static float StartAngle(const TSpriteStates& sprite) { return static_cast<float>(sprite.first_angle) * kPi / 180.0f; }

    TSpriteStates* m_pSelected = nullptr;
    int m_nFireEmitter = -1;

private:
    void DestroyFireEmitter();
};
