// The sliding-tile puzzle (type 162) and the base of the sliding games that turn their tiles: tiles
// next to an empty cell ("mutex" 1000) glide into it, the cell gliding to the tile's old place, in one
// click or, in the two-click mode, by choosing the tile and then an offered cell. Solved when every
// tested tile stands on its "need_position" at its "need_angle". The state is every position.
// Data keys of CTag2:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//     "width_segment": whole number, pixels; default 0. A tile and an empty cell in one row are neighbours
//     at most this far apart.
//     "height_segment": whole number, pixels; default 0. The same for one column.
//     "type_no_demo": flag 0/1; default 0 (one click moves a tile next to the first empty cell). Set: the
//     two-click mode, a click on a tile offers its neighbouring cells and a click on one moves it.
//     "sound_win": sound name; default none. The game solved.
//   each sprite record ("mutex" 1000 an empty cell; any other non-zero "mutex" a tile; 0 is neither):
//     "States": sprite names; required: image 1 normal, 2 hovered (or an offered cell), 3 chosen, 4 chosen
//     and hovered, 5 in place.
//     "position": x,y point; default 0,0. Its place.
//     "need_position": x,y point; default 0,0 (not tested). A tile's target: every tested tile within 2
//     pixels of it, at its angle within 0.08 rad, solves the game.
//     "first_angle": whole number, degrees; default 0. Its angle.
//     "need_angle": whole number, degrees; default 0. Its target angle.
//     "speed": number, the glide speed (1 = 333 pixels a second); default 1.
//     "parent": a "mutex" value; default none. The sprite is placed relative to the first sprite whose
//     kind is that value.
//     "press_sound": sound name; default none. A click on the tile (or, two-click mode, the cell).
//     "move_sound": sound name; default none. Kept playing while the tile glides.
//   Worked example: demo/generator/observatory_sliding_tiles.cpp; tests/minigames/harness/fixtures/BaseFixtures.cpp
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "data/MiniGameRecords.h"
#include "engine/util/engVector.h"
#include "minigames/shared/SetTemplateGame.h"

class CTag2 : public SetTemplateGame {
public:
    // m_iState: playing, a move gliding, solved.
    static constexpr int kPlaying = 0, kGliding = 5, kSolved = 10;
    static constexpr int kEmptyMutex = 1000;
    static constexpr int kImageNormal = 1, kImageHover = 2, kImageChosen = 3, kImageChosenHover = 4,
                         kImageInPlace = 5;
    static constexpr float kPlaceTolerance = 2.0f;
    static constexpr float kAngleTolerance = 0.08f;
    static constexpr float kLineTolerance = 0.000001f;
    static constexpr float kSlowestSpeed = 0.001f;

    CTag2();
    ~CTag2() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;
    bool InitFromDescription(const std::string& fileName) override;

    // Every tested tile within 2 units of its place and 0.08 rad of its angle; sets images 5 and 1.
    bool CheckSolved();
    // The same column within 1e-6 and at most "height_segment" apart, or the same row and at most
    // "width_segment" apart; positions as stored.
    bool AreNeighbours(const TSpriteStates& tile, const TSpriteStates& cell) const;
    static bool IsTile(const TSpriteStates* sprite) {
        return sprite && sprite->mutex != 0 && sprite->mutex != kEmptyMutex;
    }
    // "first_angle" in radians, brought into [0, 2 pi).
    static float StartAngle(const TSpriteStates& sprite);

    int m_iState = kPlaying;
    engVector m_vLastMousePos;
    TSpriteStates* m_pHoverSprite = nullptr;
    TSpriteStates* m_pEmptySprite = nullptr;
    std::vector<TSpriteStates*> m_EmptySprites;
    TSpriteStates* m_pPressSprite = nullptr;

protected:
    // The sliding game's step of a frame past the input gate: cursor and hover looks, the click rules
    // of the mode, the glide and the completion (the frame's shared steps and the hint button aside).
    void StepSliding();
    void StepHover(TSpriteStates* hovered);
    void StepOneClick(TSpriteStates* hovered, bool click);
    void StepTwoClicks(TSpriteStates* hovered, bool click);
    void StepGlide();
    void StartMove(TSpriteStates* tile, TSpriteStates* cell);
    // One sprite's glide toward its move target; true once there. No speed: at once, logged.
    bool GlideSprite(TSpriteStates& sprite);
};
