// The height sliders (type 28): every sprite slides up and down, its y kept strictly between its
// "min_height" and "max_height"; let go closer than "min_length" to its "need_position" it takes
// its placed look (image 3) with "user_sound2". "user_sound1" sounds in every drag frame. Won when
// every sprite is placed. Input waits 300 ms; the state is every sprite's position.
// Data keys of CHeightControlGame:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//   each slider (every sprite):
//     "min_height", "max_height": numbers, the open range of its y; default 0 (it cannot move).
//     "need_position": x,y point, its target; required.
//     "min_length": number, units: it is placed nearer its target than this; default 0.
//     "user_sound1": sound name; default none. Every frame of a drag.
//     "user_sound2": sound name; default none. Let go placed.
//     "States": sprite names; required: looks 1 normal, 2 hovered, 3 placed.
//   Worked example: tests/minigames/harness/fixtures/SetLFixtures.cpp
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "engine/util/engVector.h"
#include "minigames/shared/SetTemplateGame.h"

class CHeightControlGame : public SetTemplateGame {
public:
    static constexpr int kIdle = 0, kDragging = 1, kLetGo = 10;
    static constexpr uint32_t kGateMs = 300;
    static constexpr int kLookNormal = 1, kLookOver = 2, kLookPlaced = 3;

    CHeightControlGame();
    ~CHeightControlGame() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    bool InitFromDescription(const std::string& fileName) override;
    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;

    static bool IsPlaced(const TSpriteStates* sprite);
    bool AreAllPlaced() const;

    TSpriteStates* m_pSprite = nullptr;
    TSpriteStates* m_pHovered = nullptr;
    engVector m_vLastMouse;
};
