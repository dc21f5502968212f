// Pieces covering the squares of a board by patterns of their own (type 127). Squares ("mutex"
// 1-99) stand in cells ("border_local_position" + "width_segment"/"height_segment" x cell); a piece
// ("mutex" 101-999) covers the squares at its "Points" (cell offsets) from the square it stands on.
// A click (release) takes a piece, the next puts it on the first square within "step" (or back on
// its start square when another piece stands there or no square is near); the covered squares light
// (image 3), also under a carried piece. Won when every square is lit. A piece away from its
// "need_position" shows its "particle_fx". Input waits more than 200 ms; Reset sends the pieces home
// at their "speed". The state text is every record's position.
// Data keys of CKnightsMove_2:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//     "border_local_position": x,y point, the place of cell 0,0; default 0,0.
//     "width_segment", "height_segment": whole numbers, units between cells across and down; default 0.
//     "step": number, units: a piece is put on the first square nearer than this; default 0.
//   each square ("mutex" 1 to 99):
//     "States": sprite names; required: look 3 covered, else 1.
//   each piece ("mutex" 101 to 999):
//     "position": x,y point, its start place (on a square); default 0,0.
//     "Points": list of x,y cell offsets, the squares it covers from the square it stands on; default empty.
//     "need_position": x,y point; default 0,0. Away from it the piece shows its particle.
//     "particle_fx", "particle_fx_delta": particle name and x,y offset; default none, 0,0.
//     "speed": number, the glide home on a reset (1 = 333 units a second); default 1.
//     "press_sound": sound name; default none. The piece taken.
//     "user_sound1": sound name; default none. The piece put on a square.
//     "visible": flag 0/1; default 1.
//   Worked example: tests/minigames/harness/fixtures/SetIPlacingFixtures.cpp
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/MiniGameRecords.h"
#include "engine/util/engVector.h"
#include "minigames/shared/SetTemplateGame.h"

class CKnightsMove_2 : public SetTemplateGame {
public:
    static constexpr int kIdle = 0, kCarrying = 1, kReturning = 6, kSolved = 10;
    static constexpr int kImageNormal = 1, kImageLit = 3;
    static constexpr uint32_t kGateMs = 201;  // more than 200 ms
    static constexpr float kSquareReach = 2.0f;

    ~CKnightsMove_2() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;
    bool InitFromDescription(const std::string& fileName) override;

    // Every square unlit, then lit where a piece's pattern reaches from its square (a carried piece's
    // square: the first within "step" of it; over none it covers nothing).
    void LightCoveredSquares();
    bool AllSquaresLit() const;
    // With a piece: its effect goes. Without: every piece 2 or more from its goal without a working
    // effect gets one.
    void ShowAwayEffects(TSpriteStates* piece);

    int m_nGameState = kIdle;
    bool m_bInputReady = false;
    TSpriteStates* m_pHoverSprite = nullptr;
    std::vector<TSpriteStates*> m_vReturning;
    engVector m_vGrabOffset;
    TSpriteStates* m_pDragObject = nullptr;

private:
    TSpriteStates* SquareNear(const engVector& point, float reach);
    void Drop();
    void StepReturning(float dt);
};
