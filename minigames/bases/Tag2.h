// The sliding-tile puzzle (type 162) and the base of the sliding games that turn their tiles: tiles
// next to an empty cell ("mutex" 1000) glide into it, the cell gliding to the tile's old place, in one
// click or, in the two-click mode, by choosing the tile and then an offered cell. Solved when every
// tested tile stands on its "need_position" at its "need_angle". The state is every position.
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
    void StepHover(TSpriteStates* hovered);
    void StepOneClick(TSpriteStates* hovered, bool click);
    void StepTwoClicks(TSpriteStates* hovered, bool click);
    void StepGlide();
    void StartMove(TSpriteStates* tile, TSpriteStates* cell);
    // One sprite's glide toward its move target; true once there. No speed: at once, logged.
    bool GlideSprite(TSpriteStates& sprite);
};
