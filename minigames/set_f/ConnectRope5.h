// The plugs on ropes (type 271): a press picks up a plug ("mutex" 100), the next drops it; the first
// free socket ("mutex" 150) of its kind ("brush") whose image overlaps the plug takes it at the
// socket's "need_position", else it flies back at 333 units a second. The recount (at a pick and
// after an acceptance) gives each socket to the first overlapping plug within 50 of its drop point,
// which takes the socket's "paint". Ropes join the plugs of a group ("sequence"), drawn stretched
// with the group's "strings" image or the one "border_spt" image. Solved when every counter ("mutex"
// 200) sums its group's values to its "paint". No state text (rule K).
#pragma once
#include <string>
#include <vector>

#include "data/MiniGameRecords.h"
#include "engine/util/engVector.h"
#include "minigames/set_f/SetFGame.h"

class Sprite;

class CConnectRope_5 : public SetFGame {
public:
    static constexpr int kPlugMutex = 100, kSocketMutex = 150, kCounterMutex = 200;
    static constexpr int kPhaseCarry = 1, kPhaseCheck = 3, kPhaseReturn = 6;
    static constexpr int kImageCarried = 3, kImageMet = 3;
    static constexpr float kReturnSpeed = 1.0f, kRecountReach = 50.0f, kOverlapAlpha = 0.2f;

    struct TRope {
        engVector from, to;
        int group = 0;
    };

    CConnectRope_5();
    ~CConnectRope_5() override;

    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    bool InitFromDescription(const std::string& fileName) override;

    void UpdateHover(TSpriteStates* sprite);
    // Each socket free, then taken by the first plug in list order whose image overlaps it, when
    // that plug lies within 50 of the socket's drop point (the plug takes its value).
    void UpdateSockets();
    // Every counter's group sum (the running sum into each plug's "parent") against its "paint".
    bool CheckSums();
    void BuildRopes();
    // The socket's and plug's shown images overlap where both are solid (alpha above 0.2).
    static bool ImagesOverlap(const TSpriteStates& a, const TSpriteStates& b);

    engVector m_vDragOffset;
    TSpriteStates* m_pDragObj = nullptr;
    Sprite* m_pRopeImage = nullptr;
    std::vector<TRope> m_vRopes;
    std::vector<Sprite*> m_vRopeImages;

private:
    void Drop();
    void DrawRope(Sprite* image, const TRope& rope, uint32_t colour) const;
    void RenderTuningTexts(const TSpriteStates& plug) const;
};
