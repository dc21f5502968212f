// The instruction display (type 260): the description's sprites, lit by the pointer (image 2 with
// three images, the one left image 1 again with two) and nothing more. Nothing solves it: it ends
// when the player skips it. No state text.
#pragma once
#include <string>

#include "data/MiniGameRecords.h"
#include "minigames/set_f/SetFGame.h"

class CMoveOnInstruction : public SetFGame {
public:
    CMoveOnInstruction();
    ~CMoveOnInstruction() override;

    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    bool InitFromDescription(const std::string& fileName) override;

    void UpdateHover(TSpriteStates* sprite);
};
