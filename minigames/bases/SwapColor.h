// The colour-swapping puzzle (type 104) and the base of the games that swap states between pieces:
// every piece ("mutex" not 0) wears a colour ("paint", from "first_state"); two clicked pieces
// exchange their colours, and the game is solved when each wears its "need_state". A colour c of a
// piece with "sequence" n is its images c*n + 1 to c*n + n, shown in places 1 to n (1 normal, 2 under
// the pointer, 3 picked, 4 done). A piece's indicator (the sprite whose "mutex" is the piece's
// "min_length") shows image 2 once the piece wears its colour; with "gun_default_strings" 1 such a
// piece is frozen and shows image 4. The state is every sprite's "paint".
// Data keys of CSwapColor:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//     "gun_default_strings": whole number; default 0. 1: a piece wearing its colour is frozen, and then it
//     and every sprite of "mutex" 0 show image 4.
//   each sprite record ("mutex" not 0 a piece; 0 scenery):
//     "first_state": whole number, from 1; default 0. The colour it wears at the start.
//     "need_state": whole number; required: the colour it must wear; every piece wearing its colour wins.
//     "sequence": whole number; required: images a colour. Colour c shows images (c - 1) x n + 1 to c x n
//     of "States" (n the sequence): 1 normal, 2 under the pointer, 3 picked, 4 done.
//     "States": sprite names; required: the images of every colour, in order.
//     "min_length": number; default 0 (none). The "mutex" of the piece's indicator, which shows image 2
//     once the piece wears its colour.
//     "press_sound": sound name; default none. The piece picked first.
//     "user_sound3": sound name; default none. A swap puts the piece in its colour.
//     "user_sound1": sound name; default none. A swap puts neither piece in its colour.
//   Worked example: demo/generator/study_swap_color.cpp; tests/minigames/harness/fixtures/BaseFixtures.cpp
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "data/MiniGameRecords.h"
#include "engine/util/engVector.h"
#include "minigames/shared/SetTemplateGame.h"

class Sprite;

class CSwapColor : public SetTemplateGame {
public:
    // m_nGameState: waiting for picks, two pieces picked (they swap at the next update).
    static constexpr int kIdle = 0, kSwapping = 7;
    static constexpr uint32_t kGateMs = 500;
    static constexpr int kImageNormal = 1, kImageHover = 2, kImagePicked = 3, kImageDone = 4;
    static constexpr int kIndicatorLit = 2;
    static constexpr int kFreezeDone = 1;  // "gun_default_strings" that freezes pieces in place

    CSwapColor();
    ~CSwapColor() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;
    bool InitFromDescription(const std::string& fileName) override;

    // Shows colour `colour` of the piece: its images c*n + 1 ... c*n + n copied over places 1 ... n,
    // then image 1. Nothing for no piece, scenery, a colour below 0 or one whose images the list
    // lacks. Places 1 ... n are colour 0's own images: after another colour, colour 0 keeps that
    // colour's images in place (data that swaps colours back and forth leaves colour 0 unused).
    virtual void ApplyColour(int colour, TSpriteStates* sprite);
    // True when every piece wears its "need_state"; with the freeze on, every sprite but the pieces
    // off their colour shows image 4 on the way.
    bool CheckColours();
    static bool IsPiece(const TSpriteStates* sprite) { return sprite && sprite->mutex != 0; }
    static bool WearsNeeded(const TSpriteStates& sprite) { return sprite.paint == sprite.need_state; }
    // The freeze on and the piece wearing its colour: no hover, no pick.
    bool IsFrozen(const TSpriteStates& sprite) const;

    int m_nGameState = kIdle;
    engVector m_vLastMousePos;
    TSpriteStates* m_pHoverSprite = nullptr;
    TSpriteStates* m_pSwapObject1 = nullptr;
    TSpriteStates* m_pSwapObject2 = nullptr;

protected:
    void StepHover(TSpriteStates* hit);
    void StepPick(TSpriteStates* hit);
    void StepSwap();
    // The piece's arrival when it wears its colour now: its sound and its indicator; true then.
    bool ArriveIfNeeded(TSpriteStates& piece, const char* soundLabel);
    void LightIndicator(const TSpriteStates& piece);
    // Every piece in its start colour.
    void ApplyStartColours();
};
