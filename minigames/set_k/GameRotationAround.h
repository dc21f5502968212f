// Rings round buttons (type 63): a button ("mutex" 5) moves every piece within its ring radius one
// place round it (the pieces' neighbours by angle), straight or along arcs, and up to two linked
// buttons' rings move with it. Solved when every checked piece ("mutex" 15) stands exactly on its
// "need_position" or on one of its "Points". Skip plays the "bonus_matrix" presses by itself. The
// state text is every sprite's position.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/util/engVector.h"
#include "minigames/shared/SetTemplateGame.h"

class CGameRotationAround : public SetTemplateGame {
public:
    static constexpr int kIdle = 0, kMoving = 2, kSolved = 10;
    static constexpr int kButton = 5, kCheckedPiece = 15, kLowestPiece = 10;
    static constexpr float kDefaultRadius = 60.0f;
    static constexpr int kDefaultRingSize = 4;
    static constexpr int kPlain = 1, kLit = 2, kPressed = 3;

    ~CGameRotationAround() override;
    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    bool InitFromDescription(const std::string& fileName) override;
    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    bool Skip() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;

    bool CheckSolution();
    // One step of the ring's move about the button; true once it is finished.
    bool MoveRing(TSpriteStates& button, std::vector<TSpriteStates*>& ring, float dt, float& progress);
    static engVector QuadraticBezierPoint(float t, const engVector& a, const engVector& b, const engVector& c);

    bool m_bAutoPlay = false;
    std::vector<int> m_vAutoPlayIds;
    size_t m_nAutoPlayIndex = 0;
    std::vector<TSpriteStates*> m_vRing1, m_vRing2, m_vRing3;
    int m_nMode = kIdle;
    TSpriteStates* m_pPressBtn = nullptr;
    TSpriteStates* m_pLinkedBtn1 = nullptr;
    TSpriteStates* m_pLinkedBtn2 = nullptr;
    float m_fRingRadius = kDefaultRadius;
    TSpriteStates* m_pHoverSprite = nullptr;
    float m_fArcProgress1 = 0.0f, m_fArcProgress2 = 0.0f, m_fArcProgress3 = 0.0f;
    bool m_bSaving = false;

private:
    void Step(float dt, bool clicked, const engVector& pointer);
    void StepIdle(TSpriteStates* pointed, bool clicked);
    void StepMoving(TSpriteStates* pointed, float dt);
    void CollectRing(const TSpriteStates& button, std::vector<TSpriteStates*>& ring, bool linked) const;
    bool OrderRing(const TSpriteStates& button, std::vector<TSpriteStates*>& ring) const;
    void SetUpArcs(const TSpriteStates& button, std::vector<TSpriteStates*>& ring) const;
    TSpriteStates* LinkedButton(const TSpriteStates& button, size_t which);
    void ReleaseMovies();
    void ClearRings();
};
