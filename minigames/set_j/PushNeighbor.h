// The lamps that put out their neighbours (type 83). Every sprite with a non-zero "mutex" is a
// piece; a click lights it (image 3) and puts out (image 1) every piece its "neighbors" names ("|"
// between "mutex" numbers, itself too when it names itself). Solved while every piece is lit. The
// state text keeps positions and angles, not the lights: a restored game shows every piece out.
// Data keys of CPushNeighbor:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the sprite records:
//   each piece (any "mutex" but 0; the "mutex" names it):
//     "neighbors": list "a|b|c" of "mutex" values; default none. The pieces a click on it puts out.
//     "States": sprite names; required: image 1 out, 2 under the pointer, 3 lit.
//     "user_sound1": sound name; default none. Clicked.
//   Worked example: demo/generator/study_push_neighbor.cpp; tests/minigames/harness/fixtures/SetJFixtures.cpp
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "data/MiniGameRecords.h"
#include "engine/util/engVector.h"
#include "minigames/shared/SetTemplateGame.h"

class CPushNeighbor : public SetTemplateGame {
public:
    static constexpr int kImageOut = 1, kImageHover = 2, kImageLit = 3;
    static constexpr uint32_t kGateMs = 300;

    CPushNeighbor();
    ~CPushNeighbor() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    bool InitFromDescription(const std::string& fileName) override;
    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;

    // Every piece shows image 3.
    bool AllLit() const;

    engVector m_vLastMouse;
    TSpriteStates* m_pOverSpt = nullptr;
};
