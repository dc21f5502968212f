// The figure drawn in one stroke (type 269): nodes ("mutex" 100) of the level ("sequence") joined
// by segments ("mutex" 200); a click on a node joined to the current one by a segment not yet drawn
// draws it, any other click or a dead end starts again from level 0. Every segment drawn: the next
// level, after the last the win. The visiting mode asks for every node visited without crossings,
// ending on an allowed node. Skip may play the stroke of "ints". No state text (rule K).
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/util/engVector.h"
#include "minigames/set_f/SetFGame.h"

class CTextBox;
class Font;
class IMoviePlayer;

class COneTouchDraw : public SetFGame {
public:
    static constexpr int kNodeMutex = 100, kSegmentMutex = 200;
    static constexpr int kPhaseTarget = 3, kPhaseDraw = 5, kPhaseAutoPause = 9;
    static constexpr int kImageVisited = 4, kImageVisitedHover = 5;

    // A node of the level: its id, the ids it is joined to (an id twice for two segments) and
    // whether each of those entries has been drawn.
    struct Node {
        int id = 0;
        std::vector<int> neighbours;
        std::vector<bool> used;
    };

    COneTouchDraw();
    ~COneTouchDraw() override;

    bool InitFromDescription(const std::string& fileName) override;
    void Update(float dt) override;
    void Render() override;
    bool Skip() override;
    void Reset() override;

    void BuildLevel();
    // The topmost visible sprite of the level with a "mutex" under the point.
    TSpriteStates* FindNodeAt(const engVector& point);
    Node* FindNodeRecord(int id);
    bool CanReach(const TSpriteStates* sprite);
    // Marks the entry of the current node toward the target and the target's back to it.
    bool UseEdge();
    // Every segment of the level drawn (the next level is built) or, in the visiting mode, every
    // node visited; true once the last level is done.
    bool IsLevelDone();
    bool IsStuck();

    std::vector<std::unique_ptr<Node>> m_vNodes;
    TSpriteStates* m_pCurrentNode = nullptr;
    TSpriteStates* m_pTargetNode = nullptr;
    std::unique_ptr<CTextBox> m_pLevelText;
    IMoviePlayer* m_pMovie = nullptr;
    Font* m_pDebugFont = nullptr;
    int m_nLevel = 0;
    int m_nMaxLevel = 0;
    bool m_bAutoPlay = false;
    size_t m_nAutoStep = 0;
    float m_fTimer = 0.0f;

private:
    bool InLevel(const TSpriteStates& sprite) const;
    bool IsNode(const TSpriteStates* sprite) const { return sprite && sprite->mutex == kNodeMutex; }
    void StepHoverLooks(TSpriteStates* pointed, bool reachable);
    // Answers false when the update ends at once (the hint button untouched).
    bool StepWaiting(TSpriteStates* clicked);
    void StepTarget();
    void StepDraw();
    void JudgeLevel();
    void StepAutoPlay();
    void Restart();
    void Win();
    void DrawCaption(const TSpriteStates& sprite);
    void DrawDebugIds();
};
