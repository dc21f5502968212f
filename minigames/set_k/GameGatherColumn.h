// Pieces gathered where checkers want them (type 61): two pieces clicked in turn glide to each
// other's places (with their linked sprites and "need_states" pairs), or, with rotation handles
// ("mutex" 777), every piece within a handle's radius turns a quarter about it or shifts one place
// along its ring. Solved when the groups stand in columns left to right, when every piece stands on
// its "need_position2", or when every checker ("mutex" 1000) finds its wanted values. The state
// text is per sprite its position and then (its image for a checker, else 1, 0).
#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/util/engVector.h"
#include "minigames/shared/MiniGameMath.h"
#include "minigames/shared/SetTemplateGame.h"

class IMoviePlayer;

class CGameGatherColumn : public SetTemplateGame {
public:
    static constexpr int kIdle = 0, kGroupMove = 2, kSwapMove = 7, kSkipMove = 9;
    static constexpr int kScenery = 0, kOverlay = 666, kHandle = 777, kChecker = 1000;
    static constexpr uint32_t kGateMs = 300;
    static constexpr float kQuarterTarget = 1.57f;
    static constexpr int kPlain = 1, kHovered = 2, kSelected = 3, kMatched = 4, kMatchedHovered = 5;

    ~CGameGatherColumn() override;
    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    bool InitFromDescription(const std::string& fileName) override;
    void Update(float dt) override;
    void Render() override;
    void RenderInterface() override;
    void Reset() override;
    bool Skip() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;

    bool CheckSolution();
    bool IsCheckerSolved(TSpriteStates& checker);
    bool IsCheckerMatchedAtPoints(const TSpriteStates& checker) const;
    TSpriteStates* FindSpriteAt(const engVector& point);
    bool CollectRotateGroup();
    void UpdateMovies(float dt);
    void DestroyMovies();

    TSpriteStates* m_pSwapSprite1 = nullptr;
    TSpriteStates* m_pSwapSprite2 = nullptr;
    TSpriteStates* m_pLinkedSprite1 = nullptr;
    TSpriteStates* m_pLinkedSprite2 = nullptr;
    TSpriteStates* m_pHoverSprite = nullptr;
    int m_nMode = kIdle;
    std::vector<TSpriteStates*> m_vExtraMovers;
    std::map<float, TSpriteStates*> m_mapRotateGroup;
    std::vector<TSpriteStates*> m_vRenderList;
    engVector m_vRotateCenter;
    engVector m_vRingLastPosition;
    bool m_bRingTargetsPending = true;
    float m_fRotateAngle = 0.0f;
    std::vector<std::vector<TSpriteStates*>> m_vSolvedGroups;
    std::map<engVector, bool, PointOrder> m_mapDebugPoints;
    std::function<bool(const TSpriteStates*, const TSpriteStates*)> m_fnRenderOrder;
    IMoviePlayer* m_pOverlayMovie = nullptr;
    bool m_bRotateMode = false;

private:
    void StepHover(TSpriteStates* pointed);
    void StepIdleSwap(TSpriteStates* pointed, bool clicked);
    void StepIdleRotate(TSpriteStates* pointed, bool clicked);
    void StepGroupMove();
    void StepSwapMove(float dt);
    void StepSkipMove();
    void FinishGroupMove();
    void DrawListed(bool up);
    bool CheckPlainColumns() const;
};
