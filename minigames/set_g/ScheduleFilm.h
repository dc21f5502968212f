// The scrolling columns (type 201): up to eleven columns of sprites ("mutex" 100 to 110); the
// button of column k (id 55 + k) moves every sprite of its column down by its "min_height", and a
// sprite that passes the button's "icon_position" y jumps to its x. Solved once every flagged
// sprite ("first_state" 1) stands exactly at its "max_height"; a reset puts each at its
// "min_length". The state is each column sprite's position with its (column, place).
// Data keys of CScheduleFilm:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the sprite records:
//   each column sprite ("mutex" 100 + k, column k from 0 to 10):
//     "first_state": whole number; default 0. 1: the solved test checks the sprite.
//     "max_height": number, pixels; default 0. Its y for the solution (exactly).
//     "min_length": number, pixels; default 0. Its y after a reset.
//   each column button ("id" 55 + k, column k):
//     "min_height": number, pixels; default 0. Added to the y of every sprite of its column a click.
//     "icon_position": x,y point; default 0,0. A sprite whose y passes y jumps to x (the top).
//     "States": sprite names; required: image 1 normal, 2 under the pointer.
//   Worked example: tests/minigames/harness/fixtures/SetGFixtures.cpp
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "data/MiniGameRecords.h"
#include "minigames/shared/SetTemplateGame.h"

class CScheduleFilm : public SetTemplateGame {
public:
    static constexpr int kPlaying = 0, kSolved = 10;
    static constexpr int kColumnCount = 11, kFirstColumnMutex = 100, kFirstButtonId = 55;
    static constexpr int kImageNormal = 1, kImageHover = 2, kImageKept = 3;

    CScheduleFilm();
    ~CScheduleFilm() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    // Each position goes to the sprite its (column, place) names; others are passed over.
    bool LoadState(const char* text) override;
    bool InitFromDescription(const std::string& fileName) override;

    void AdvanceColumn(const TSpriteStates& button, int column);
    bool FlaggedSpritesInPlace() const;

    int m_iState = kPlaying;
    TSpriteStates* m_pHoverSprite = nullptr;
    std::vector<std::vector<TSpriteStates*>> m_Columns;
};
