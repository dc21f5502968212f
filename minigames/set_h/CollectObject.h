// Sorting objects off a moving path into catchers (type 169): objects ("mutex" 100, "paint" their
// kind) travel without end along the closed curve of "points" (3n + 1 control points); a click on
// a catcher ("mutex" 1000) takes the first object within its "min_length" of its catch point
// ("need_position") onto its pile, where it glides to its place. An object of another kind that
// reaches a pile starts the game over; solved once no object is left on the curve. No state is
// kept.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "core/BezierPath.h"
#include "data/MiniGameRecords.h"
#include "engine/util/engVector.h"
#include "minigames/shared/SetTemplateGame.h"

class CCollectObject : public SetTemplateGame {
public:
    static constexpr int kPlaying = 0, kSolved = 10;
    static constexpr int kObjectMutex = 100, kCatcherMutex = 1000;
    static constexpr float kPileGlideSpeed = 1.0f;

    ~CCollectObject() override;

    bool Init() override;
    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    bool InitFromDescription(const std::string& fileName) override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;

    TSpriteStates* HitTestCatchers(const engVector& point);
    void MoveFreeObjects();
    // The length of the segment at t (reduced once by the segment count when at least that count)
    // over the path's shortest segment length; 1 where no length can be told.
    float SegmentFactor(float t) const;
    void Catch(TSpriteStates& catcher);

    int m_iState = kPlaying;
    engVector m_vLastMousePos;
    TSpriteStates* m_pHoverSprite = nullptr;
    BezierPath m_Path;
    std::vector<TSpriteStates*> m_FreeObjects;
    std::map<int, std::vector<TSpriteStates*>> m_Piles;

private:
    void PlaceAtFirstAngles();
    // The pile step; false when a wrong object arrived and the game started over.
    bool StepPiles(float dt);
};
