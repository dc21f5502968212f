// Elements sent along a net of cells (type 53). Cells ("mutex" 0, id "first_state", "neighbors")
// carry movable elements; a click sends an element to the first free cell next to its own, straight
// or along a curve through the "From%dto%d" group's points, and a chain of cells ("points") may then
// step every element on it one cell on. Solved when every counted element stands on a cell it
// belongs to ("need_state" / "need_states"); indicators ("mutex" 777) show the count, labels and a
// scene movie go with it, and the skip may play the "ints" demonstration. The state text is every
// sprite's position.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/MediaServices.h"
#include "engine/util/engVector.h"
#include "minigames/shared/SetTemplateGame.h"

class CTextBox;
struct TSpriteStates;

class CMotionElement : public SetTemplateGame {
public:
    static constexpr int kIdle = 0, kChainStep = 3, kMoving = 5, kSolved = 10;
    static constexpr int kCell = 0, kIndicator = 777, kCountedOnly = 778, kFree = 1000;
    static constexpr int kImageNormal = 1, kImageHover = 2, kImageMoving = 3, kImagePlaced = 4, kImagePlacedHover = 5;

    CMotionElement();
    ~CMotionElement() override;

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

    bool IsNeighbourCell(const TSpriteStates* element, int cellId) const;
    bool IsCellFree(const TSpriteStates* cell) const;
    TSpriteStates* FindCellOccupant(int cellId);
    bool CheckSolved();
    // The first cell standing exactly at the point, or null.
    TSpriteStates* CellAt(const engVector& at);

    TSpriteStates* m_SpriteMotion = nullptr;
    int m_nState = kIdle;
    SoundChannelHandle m_MoveLoopSound;
    int m_nCorrectCount = 0;
    bool m_bAutoSolve = false;
    size_t m_nAutoStep = 0;
    std::vector<TSpriteStates*> m_vChain;
    IMoviePlayer* m_pSceneMovie = nullptr;
    TSpriteStates* m_pHoverSprite = nullptr;
    SoundChannelHandle m_AmbientSound;
    std::vector<std::pair<std::unique_ptr<CTextBox>, const TSpriteStates*>> m_vLabels;
    float m_fCurveTime = 0.0f;
    std::vector<engVector> m_vCurvePoints;

private:
    void StepIdle(TSpriteStates* spriteTest, bool clicked);
    void StepMove(float dt);
    void StepChain(float dt);
    void PrepareChain();
    void Highlight();
    void Arrive(TSpriteStates& element);
    void StopMoveLoop();
    // A move step by speed at the frame time; no speed: there at once (one log line).
    bool MoveOn(engVector& position, const engVector& target, float speed, float dt);
    void DrawSprite(const TSpriteStates& sprite, uint32_t colour) const;
    void DrawLabelsOf(const TSpriteStates& sprite) const;
    void ReadCellsUnderElements(bool withAngles);
};
